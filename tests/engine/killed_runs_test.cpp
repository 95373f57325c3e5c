// Runs ended at seeded random moments as a crash or a forced shutdown ends
// them (the process that runs the task killed at once): two-way syncs between
// local folders and with an SFTP and an FTP server, backups into folders and
// into ZIP archives, and an SFTP replace caught between its two renames.
// Seen from outside at each kill, every file holds its old or its new version
// and none is lost; after the next run none of the program's own files is
// left anywhere and everything is as a run that was never broken leaves it.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "LinuxShell.h"
#include "OwnServer.h"
#include "RecordingBackupTab.h"
#include "RemoteSyncFixture.h"
#include "TemporaryName.h"

namespace {

using qlmtest::FolderTree;

// What the child process is told through its environment.
const wchar_t kChildKind[] = L"QLM_KILLED_RUN_KIND";        // the kind's name; the child runs only when set
const wchar_t kChildEvents[] = L"QLM_KILLED_RUN_EVENTS";    // its events: "<name>-started", "<name>-ended"
const wchar_t kChildBase[] = L"QLM_KILLED_RUN_BASE";        // the test's folder
const wchar_t kChildPort[] = L"QLM_KILLED_RUN_PORT";        // the server's port
const wchar_t kChildFolder[] = L"QLM_KILLED_RUN_FOLDER";    // the folder on the server

const int kKills = 4;                  // random kills per kind
const int kPlacings = 8;               // tries to place one kill inside its run
const size_t kBigSize = 2u << 20;      // files whose copies take several progress reports
const DWORD kChildWaitMs = 120000;

enum class EKind { LocalSync, SftpSync, FtpSync, FolderBackup, ZipBackup };

struct SKind {
    const char* Name;
    EKind Kind;
    uint32_t Seed;
};

const SKind kKinds[] = {
    {"local", EKind::LocalSync, 20261},   {"sftp", EKind::SftpSync, 20262},
    {"ftp", EKind::FtpSync, 20263},       {"backup", EKind::FolderBackup, 20264},
    {"zip", EKind::ZipBackup, 20265},
};

const SKind& KindNamed(const std::string& name)
{
    for (const SKind& kind : kKinds)
        if (name == kind.Name)
            return kind;
    ADD_FAILURE() << "no kind " << name;
    return kKinds[0];
}

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(value, length) : std::wstring();
}

bool IsServer(EKind kind) { return kind == EKind::SftpSync || kind == EKind::FtpSync; }
bool IsBackup(EKind kind) { return kind == EKind::FolderBackup || kind == EKind::ZipBackup; }

bool IsArchive(const std::wstring& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, L".zip") == 0; }

// Content of a given size from the generator.
std::string Content(std::mt19937& random, size_t size)
{
    std::string content(size, '\0');
    for (char& c : content) c = static_cast<char>(random() >> 24);
    return content;
}

// The places of one run and where they lie: for a sync its two sides, for a
// backup its source and its destination. Both are folders below one Linux
// folder of the test, so that the host's own tools can read them.
class CKilledRun {
public:
    // unixBase: the test's Linux folder; folder: the run's folder on the
    // server; port: the server's, when not the shared server's.
    CKilledRun(const SKind& kind, const std::string& unixBase, const std::string& folder, const std::string& port)
        : m_kind(kind), m_unixBase(unixBase), m_base(qlmtest::UnixToWindowsPath(unixBase)), m_port(port),
          m_folder(folder)
    {
        if (IsServer(kind.Kind))
            m_server = MainServer(kind.Kind == EKind::SftpSync ? "sftp" : "ftp");
    }

    const SKind& Kind() const { return m_kind; }
    const std::string& UnixBase() const { return m_unixBase; }
    const std::string& Folder() const { return m_folder; }
    std::wstring Left() const { return m_base + (IsBackup(m_kind.Kind) ? L"\\S" : L"\\L"); }
    // The right side or the destination, as the test reads it.
    std::wstring Right() const
    {
        if (IsServer(m_kind.Kind))
            return qlmtest::UnixToWindowsPath(ServerUnixFolder());
        return m_base + (IsBackup(m_kind.Kind) ? L"\\D" : L"\\R");
    }
    std::string ServerUnixFolder() const { return m_server.UnixRoot + "/" + m_folder; }
    std::string LeftUnix() const { return m_unixBase + (IsBackup(m_kind.Kind) ? "/S" : "/L"); }

    // The state before a run, the same each time: files new, newer, older
    // and the same on either side, some in folders of one side only, and two
    // large ones copied one each way.
    void LayOut()
    {
        ASSERT_TRUE(qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(m_unixBase) + " && mkdir -p " +
                                           qlmtest::ShellQuote(m_unixBase)));
        if (IsServer(m_kind.Kind)) {
            ASSERT_TRUE(qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(ServerUnixFolder()) + " && mkdir -p " +
                                               qlmtest::ShellQuote(ServerUnixFolder())));
        }
        CreateDirectoryW(Left().c_str(), nullptr);
        CreateDirectoryW(Right().c_str(), nullptr);
        std::mt19937 random(m_kind.Seed);
        // Compressing takes longer than copying.
        const size_t big = m_kind.Kind == EKind::ZipBackup ? kBigSize / 2 : kBigSize;
        const uint64_t old = kBaseTime, newer = kBaseTime + 2 * kOneHour;
        const bool backup = IsBackup(m_kind.Kind);
        // A backup's destination holds the source's root folder.
        const std::wstring mirror = backup ? Right() + L"\\S" : Right();
        for (int i = 0; i < 12; ++i) {
            const std::wstring folder = i % 6 == 5 ? L"only left " + std::to_wstring(i % 4) : L"docs " + std::to_wstring(i % 3);
            const std::wstring name = folder + L"\\f" + std::to_wstring(i) + L".txt";
            const std::string oldContent = Content(random, 1 + random() % 40000);
            const std::string newContent = Content(random, 1 + random() % 40000);
            switch (i % 6) {
            case 0:  // the same on both sides
                Put(Left() + L"\\" + name, oldContent, old);
                Put(mirror + L"\\" + name, oldContent, old);
                break;
            case 1:  // newer on the left
                Put(Left() + L"\\" + name, newContent, newer);
                Put(mirror + L"\\" + name, oldContent, old);
                break;
            case 2:  // newer on the right (a backup copies the source's all the same)
                Put(Left() + L"\\" + name, oldContent, old);
                Put(mirror + L"\\" + name, newContent, newer);
                break;
            case 3:  // on the left only
            case 5:
                Put(Left() + L"\\" + name, newContent, newer);
                break;
            case 4:  // on the right only
                Put(mirror + L"\\" + name, newContent, newer);
                break;
            }
        }
        Put(Left() + L"\\big\\left.bin", Content(random, big), newer);
        Put(mirror + L"\\big\\left.bin", "old left", old);
        Put(Left() + L"\\big\\right.bin", "old right", old);
        Put(mirror + L"\\big\\right.bin", Content(random, big), newer);
        if (backup)
            Put(Right() + L"\\keep.txt", "a file of the user's in the destination");
        if (m_kind.Kind == EKind::ZipBackup)
            Put(Right() + L"\\Z.zip", "an archive of an earlier run");
        if (IsServer(m_kind.Kind)) {
            ASSERT_TRUE(qlmtest::RunLinuxShell("chown -R qlmtest: " + qlmtest::ShellQuote(ServerUnixFolder())));
        }
    }

    // Runs the task to its end in this process; the engine's log on failure.
    void Run(std::string* log)
    {
        if (IsBackup(m_kind.Kind)) {
            SBackupTask task;
            task.Compress = m_kind.Kind == EKind::ZipBackup;
            CRecordingBackupTab backup(task);
            backup.Sources = {Left()};
            backup.Destinations = {task.Compress ? Right() + L"\\Z" : Right()};
            if (task.Compress)
                backup.Destinations.push_back(Right() + L"\\new\\Y");  // a folder that does not exist yet
            EXPECT_EQ(JOB_RESULT_OK, backup.Run());
            for (const std::wstring& line : backup.Lines())
                if (line.compare(0, 6, L"error ") == 0)
                    *log += WideToUtf8(line) + "\n";
            return;
        }
        CRemoteSync sync(m_base, m_base + L"\\known_hosts");
        sync.LeftPath = Left();
        if (IsServer(m_kind.Kind)) {
            SServer server = m_server;
            server.Port = m_port.empty() ? server.Port : m_port;
            server.UrlRoot = std::string(server.Sftp ? "sftp" : "ftp") + "://127.0.0.1:" + server.Port +
                             (server.Sftp ? server.UnixRoot : std::string());
            sync.SetRemote(false, server, m_folder);
        } else {
            sync.RightPath = Right();
        }
        sync.RunOnce();
        if (sync.Errors() > 0)
            *log += Lines(sync);
        Log = sync.Log();
    }

    // Everything below both places, each path marked with its place.
    FolderTree State() const
    {
        FolderTree state;
        for (const auto& entry : qlmtest::ReadTree(Left())) state[L"<" + entry.first] = entry.second;
        for (const auto& entry : qlmtest::ReadTree(Right()))
            if (entry.first != L"known_hosts")
                state[L">" + entry.first] = entry.second;
        return state;
    }

    // An archive the host's reader finds whole, holding exactly the source
    // as the state had it before the run.
    bool WholeArchive(const std::wstring& path) const
    {
        const std::string unix = m_unixBase + "/" + WideToUtf8(path.substr(m_base.size() + 1));
        std::string fixedUnix = unix;
        for (char& c : fixedUnix)
            if (c == '\\')
                c = '/';
        const std::string out = m_unixBase + "-unzipped";
        return qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(out) + " && unzip -tqq " +
                                      qlmtest::ShellQuote(fixedUnix) + " && 7z t " + qlmtest::ShellQuote(fixedUnix) +
                                      " >/dev/null && unzip -qo " + qlmtest::ShellQuote(fixedUnix) + " -d " +
                                      qlmtest::ShellQuote(out) + " && diff -r " + qlmtest::ShellQuote(out + "/S") + " " +
                                      qlmtest::ShellQuote(m_sourceCopy) + " && rm -rf " + qlmtest::ShellQuote(out));
    }
    // Keeps a copy of the source as laid out, for the archives' checks.
    void KeepSource()
    {
        m_sourceCopy = m_unixBase + "-source";
        ASSERT_TRUE(qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(m_sourceCopy) + " && cp -a " +
                                           qlmtest::ShellQuote(LeftUnix()) + " " + qlmtest::ShellQuote(m_sourceCopy)));
    }
    void Clean() const
    {
        qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(m_unixBase) + " " +
                               qlmtest::ShellQuote(m_unixBase + "-source") +
                               (IsServer(m_kind.Kind) ? " " + qlmtest::ShellQuote(ServerUnixFolder()) : std::string()));
    }
    // The path a state entry stands for.
    std::wstring PathOf(const std::wstring& entry) const
    {
        return (entry[0] == L'<' ? Left() : Right()) + L"\\" + entry.substr(1);
    }

    std::vector<std::wstring> Log;  // the last run's engine log (syncs)

private:
    SKind m_kind;
    std::string m_unixBase;
    std::wstring m_base;
    std::string m_port;
    std::string m_folder;
    SServer m_server;
    std::string m_sourceCopy;
};

bool IsFolderEntry(const std::wstring& entry) { return entry.back() == L'\\'; }

// The file name part of a state entry and its folder part (with the place mark).
std::wstring NameOf(const std::wstring& entry) { return entry.substr(entry.find_last_of(L"<>\\") + 1); }
std::wstring FolderOf(const std::wstring& entry) { return entry.substr(0, entry.find_last_of(L"<>\\") + 1); }

class KilledRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PeersRunning());
        UseOwnTemporaryFolder(dir);
    }

    // The run of the kind in this test's own places.
    static CKilledRun RunOf(const SKind& kind)
    {
        return CKilledRun(kind, "/tmp/qlm-killed-" + std::string(kind.Name) + "-" + qlmtest::ProcessTag(),
                          "killed-" + std::string(kind.Name) + "-" + qlmtest::ProcessTag(), "");
    }

    // Starts the child that runs the task; false when it could not start.
    bool StartChild(const CKilledRun& run, const std::string& port, PROCESS_INFORMATION& child)
    {
        const std::wstring events = L"qlm-killed-run-" + std::to_wstring(GetCurrentProcessId());
        for (HANDLE* event : {&m_started, &m_ended}) {
            if (!*event)
                *event = CreateEventW(nullptr, TRUE, FALSE, (events + (event == &m_started ? L"-started" : L"-ended")).c_str());
            ResetEvent(*event);
        }
        wchar_t program[MAX_PATH];
        if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0)
            return false;
        std::wstring command = std::wstring(L"\"") + program + L"\" --gtest_filter=KilledRunChild.*";
        SetEnvironmentVariableW(kChildKind, Utf8ToWide(run.Kind().Name).c_str());
        SetEnvironmentVariableW(kChildEvents, events.c_str());
        SetEnvironmentVariableW(kChildBase, Utf8ToWide(run.UnixBase()).c_str());
        SetEnvironmentVariableW(kChildFolder, Utf8ToWide(run.Folder()).c_str());
        SetEnvironmentVariableW(kChildPort, Utf8ToWide(port).c_str());
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        const BOOL made = CreateProcessW(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                         &child);
        SetEnvironmentVariableW(kChildKind, nullptr);
        return made != FALSE;
    }

    // Every file of the state at a kill holds its version before the run or
    // after it; none that was there is lost (on a server, an old version may
    // wait under its set-aside name); anything else is one of the program's
    // own files. An archive is its earlier one or a whole new one.
    void ExpectOldOrNew(const CKilledRun& run, const FolderTree& before, const FolderTree& after,
                        const FolderTree& now)
    {
        for (const auto& entry : now) {
            if (IsFolderEntry(entry.first))
                continue;
            const std::wstring& path = entry.first;
            const auto old = before.find(path);
            const auto done = after.find(path);
            std::wstring own;
            if (old != before.end() || done != after.end()) {
                const bool isOld = old != before.end() && old->second == entry.second;
                const bool isNew = done != after.end() &&
                                   (IsArchive(path) ? run.WholeArchive(run.PathOf(path)) : done->second == entry.second);
                EXPECT_TRUE(isOld || isNew) << WideToUtf8(path) << " holds " << entry.second.size()
                                            << " bytes, neither its old nor its new version";
            } else if (IsSetAsideName(NameOf(path), &own)) {
                // The old version of a file, waiting under its set-aside name.
                const auto of = before.find(FolderOf(path) + own);
                EXPECT_TRUE(of != before.end() && of->second == entry.second) << WideToUtf8(path);
            } else {
                EXPECT_TRUE(IsTemporaryName(NameOf(path))) << "a file neither before nor after: " << WideToUtf8(path);
            }
        }
        for (const auto& entry : before) {
            if (IsFolderEntry(entry.first) || now.count(entry.first))
                continue;
            // Gone from its name: only into a set-aside copy of it.
            bool aside = false;
            for (const auto& other : now) {
                std::wstring own;
                aside = aside || (FolderOf(other.first) == FolderOf(entry.first) &&
                                  IsSetAsideName(NameOf(other.first), &own) && own == NameOf(entry.first) &&
                                  other.second == entry.second);
            }
            EXPECT_TRUE(aside) << "lost: " << WideToUtf8(entry.first);
        }
    }

    // After the next run: exactly what an unbroken run leaves, and none of
    // the program's own files anywhere.
    void ExpectAsUnbroken(const CKilledRun& run, const FolderTree& after, const FolderTree& now)
    {
        for (const auto& entry : now) {
            const std::wstring name = NameOf(entry.first.back() == L'\\' ? entry.first.substr(0, entry.first.size() - 1)
                                                                         : entry.first);
            EXPECT_NE(0u, name.find(L"~qlm")) << "left after the next run: " << WideToUtf8(entry.first);
        }
        std::vector<std::wstring> missing, different, extra;
        for (const auto& entry : after) {
            const auto found = now.find(entry.first);
            if (found == now.end())
                missing.push_back(entry.first);
            else if (IsArchive(entry.first) ? !run.WholeArchive(run.PathOf(entry.first)) : found->second != entry.second)
                different.push_back(entry.first);
        }
        for (const auto& entry : now)
            if (!after.count(entry.first))
                extra.push_back(entry.first);
        auto text = [](const std::vector<std::wstring>& paths) {
            std::string all;
            for (const std::wstring& path : paths) all += " " + WideToUtf8(path);
            return all;
        };
        EXPECT_TRUE(missing.empty()) << "missing:" << text(missing);
        EXPECT_TRUE(different.empty()) << "different:" << text(different);
        EXPECT_TRUE(extra.empty()) << "extra:" << text(extra);
    }

    // The run broken by kill, checked at the kill, then run again (by this
    // process, through the port the run was made with) and checked. kill
    // gets the started child and returns false when it came too late; the
    // kill counts only when it came before the run had ended (Killed).
    void BreakAndRunAgain(CKilledRun& run, const FolderTree& before, const FolderTree& after, const std::string& port,
                          const std::function<bool(PROCESS_INFORMATION&)>& kill)
    {
        PROCESS_INFORMATION child = {};
        ASSERT_TRUE(StartChild(run, port, child));
        const HANDLE waits[] = {m_started, child.hProcess};
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, kChildWaitMs);
        const bool killed = woken == WAIT_OBJECT_0 && kill(child);
        TerminateProcess(child.hProcess, 9);
        WaitForSingleObject(child.hProcess, kChildWaitMs);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        ASSERT_EQ(WAIT_OBJECT_0, woken) << "the child ended or hung before its run started";
        Killed = killed && WaitForSingleObject(m_ended, 0) == WAIT_TIMEOUT;
        if (!Killed)
            return;  // placed again by the caller
        ExpectOldOrNew(run, before, after, run.State());

        std::string log;
        run.Run(&log);
        EXPECT_TRUE(log.empty()) << log;
        ExpectAsUnbroken(run, after, run.State());
    }

    // The run in a child, to its end: how long the run took, and the state
    // it left.
    DWORD RunUnbroken(CKilledRun& run, FolderTree& after)
    {
        PROCESS_INFORMATION child = {};
        EXPECT_TRUE(StartChild(run, "", child));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_started, kChildWaitMs));
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_ended, kChildWaitMs));
        const DWORD took = static_cast<DWORD>(GetTickCount64() - start);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.hProcess, kChildWaitMs));
        DWORD code = 1;
        GetExitCodeProcess(child.hProcess, &code);
        EXPECT_EQ(0u, code) << "the unbroken run failed";
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        after = run.State();
        return took;
    }

    void TearDown() override
    {
        for (HANDLE event : {m_started, m_ended})
            if (event)
                CloseHandle(event);
    }

    // Kills at seeded random moments of the run, each followed by the next
    // run; a kill that would come after the run's end is placed again,
    // earlier.
    void KillAtRandom(const SKind& kind)
    {
        SCOPED_TRACE(std::string(kind.Name) + ", seed " + std::to_string(kind.Seed));
        CKilledRun run = RunOf(kind);
        run.LayOut();
        if (kind.Kind == EKind::ZipBackup)
            run.KeepSource();
        const FolderTree before = run.State();
        FolderTree after;
        DWORD took = RunUnbroken(run, after);
        ExpectAsUnbroken(run, after, after);
        std::mt19937 random(kind.Seed);
        std::uniform_real_distribution<double> share(0.02, 0.98);
        for (int k = 0; k < kKills; ++k) {
            double at = share(random);
            for (int placing = 0; placing < kPlacings; ++placing) {
                SCOPED_TRACE("kill " + std::to_string(k) + " at " + std::to_string(at) + " of " + std::to_string(took) +
                             " ms");
                run.LayOut();
                const DWORD delay = static_cast<DWORD>(at * took);
                BreakAndRunAgain(run, before, after, "", [&](PROCESS_INFORMATION& child) {
                    const HANDLE ends[] = {m_ended, child.hProcess};
                    return WaitForMultipleObjects(2, ends, FALSE, delay) == WAIT_TIMEOUT;
                });
                if (HasFatalFailure() || Killed)
                    break;
                at *= share(random);  // the run was quicker this time: earlier
            }
            EXPECT_TRUE(Killed) << "kill " << k << " never came before the run's end";
            if (HasFatalFailure())
                break;
        }
        run.Clean();
    }

    qlmtest::TempDir dir;
    bool Killed = false;

private:
    HANDLE m_started = nullptr;  // set by a child as its run starts
    HANDLE m_ended = nullptr;    // and as it ends
};

}  // namespace

// Runs in a child process only: the task run to its end, unless killed.
TEST(KilledRunChild, RunsTheTask)
{
    const std::wstring kind = Environment(kChildKind);
    if (kind.empty())
        GTEST_SKIP() << "runs as a child process of the killed runs";
    CKilledRun run(KindNamed(WideToUtf8(kind)), WideToUtf8(Environment(kChildBase)),
                   WideToUtf8(Environment(kChildFolder)), WideToUtf8(Environment(kChildPort)));
    const std::wstring events = Environment(kChildEvents);
    HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L"-started").c_str());
    HANDLE ended = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L"-ended").c_str());
    ASSERT_NE(nullptr, started);
    ASSERT_NE(nullptr, ended);
    SetEvent(started);
    std::string log;
    run.Run(&log);
    EXPECT_TRUE(log.empty()) << log;
    SetEvent(ended);
}

TEST_F(KilledRunTest, LocalTwoWaySync) { KillAtRandom(KindNamed("local")); }
TEST_F(KilledRunTest, SftpTwoWaySync) { KillAtRandom(KindNamed("sftp")); }
TEST_F(KilledRunTest, FtpTwoWaySync) { KillAtRandom(KindNamed("ftp")); }
TEST_F(KilledRunTest, BackupToFolders) { KillAtRandom(KindNamed("backup")); }
TEST_F(KilledRunTest, BackupToZipArchives) { KillAtRandom(KindNamed("zip")); }

TEST_F(KilledRunTest, SftpReplaceKilledBetweenItsRenamesIsPutBackByTheNextRun)
{
    const SKind& kind = KindNamed("sftp");
    COwnServer own(MainServer("sftp"));
    ASSERT_TRUE(own.Start());
    // Only the child goes through the own server; the next run through the
    // shared one (the own one holds the broken session for good).
    CKilledRun run = RunOf(kind);
    run.LayOut();
    const FolderTree before = run.State();
    FolderTree after;
    RunUnbroken(run, after);
    run.LayOut();
    ASSERT_TRUE(own.HoldAfterSetAside());
    std::vector<std::wstring> asides;
    BreakAndRunAgain(run, before, after, own.Server().Port, [&](PROCESS_INFORMATION& child) {
        for (DWORD waited = 0; waited < kChildWaitMs; waited += 10) {
            if (own.HeldAfterSetAside()) {
                for (const auto& entry : run.State())
                    if (IsSetAsideName(NameOf(entry.first)))
                        asides.push_back(entry.first);
                return true;
            }
            if (WaitForSingleObject(child.hProcess, 10) != WAIT_TIMEOUT)
                return false;
        }
        return false;
    });
    ASSERT_TRUE(Killed) << "the run ended before a replace set a file aside";
    ASSERT_EQ(1u, asides.size());
    // The next run said it put the old version back before it replaced it.
    std::wstring ownName;
    ASSERT_TRUE(IsSetAsideName(NameOf(asides[0]), &ownName));
    bool restored = false;
    for (const std::wstring& line : run.Log)
        restored = restored || (line.compare(0, 9, L"move -1 1") == 0 && line.find(NameOf(asides[0])) != std::wstring::npos &&
                                line.size() > ownName.size() &&
                                line.compare(line.size() - ownName.size(), ownName.size(), ownName) == 0);
    EXPECT_TRUE(restored) << WideToUtf8(asides[0]);
    run.Clean();
}
