// Whole sync runs between a local folder and a folder on the loopback SFTP
// or FTP server, connected through ConnectLocation as the sync tab connects
// before its first scan; the helpers that lay files out on the server and
// read them back from outside.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CloudFactory.h"
#include "RecordingSync.h"
#include "RemotePeers.h"
#include "TextConvert.h"

using namespace qlmtest::peers;
using qlmtest::RunLinuxShell;
using qlmtest::ShellQuote;

const size_t kBigSize = 50u << 20;  // a file whose transfer takes many progress reports

// The tab's stand-in that connects both sides before the first scan.
class CRemoteSync : public CRecordingSync {
public:
    CRemoteSync(const std::wstring& base, const std::wstring& knownHosts) : CRecordingSync(base)
    {
        ConnectorFactory = [knownHosts](uint8_t kind) { return CreateCloudConnector(kind, knownHosts); };
    }
    ~CRemoteSync() override { StopWorker(); }

    bool PrepareJob(STaskJob* job) override
    {
        if (job->Kind == JOB_SCAN_LEFT) {
            if (!Connect(true, job) || !Connect(false, job))
                return false;
            job->Path = LeftPath;
            job->Connection = LeftConnection;
        }
        return CSync::PrepareJob(job);
    }
    void OnNotice(const std::wstring& text) override { Note(L"notice " + text); }

    // Sets a side to a server's folder.
    void SetRemote(bool left, const SServer& server, const std::string& folder)
    {
        (left ? task.LeftKind : task.RightKind) = server.Sftp ? LOCATION_SFTP : LOCATION_FTP;
        (left ? task.LeftCred1 : task.RightCred1) = server.User;
        (left ? task.LeftCred2 : task.RightCred2) = server.Password;
        (left ? LeftPath : RightPath) = Url(server, folder);
    }

private:
    bool Connect(bool left, STaskJob* job)
    {
        const uint8_t kind = left ? task.LeftKind : task.RightKind;
        CCloud*& connection = left ? LeftConnection : RightConnection;
        std::wstring& path = left ? LeftPath : RightPath;
        STaskJob side(job->Kind);
        side.Path = path;
        side.Unattended = job->Unattended;
        if (connection) {
            side.NormalizeRemotePath(kind);
            connection->AbortEvent = &CancelEvent();
        } else {
            const int32_t result = ConnectLocation(&side, kind, left ? task.LeftCred1 : task.RightCred1,
                                                   left ? task.LeftCred2 : task.RightCred2, connection, left);
            if (result != CLOUD_OK) {
                job->Result = result;
                return false;
            }
        }
        path = side.Path;
        return true;
    }
};

inline std::vector<SServer> MainServers()
{
    std::vector<SServer> servers;
    for (const SServer& server : Servers(false))
        if (server.Name == "sftp" || server.Name == "ftp")
            servers.push_back(server);
    return servers;
}

// The one of them of that name ("sftp" or "ftp").
inline SServer MainServer(const std::string& name)
{
    for (const SServer& server : MainServers())
        if (server.Name == name)
            return server;
    ADD_FAILURE() << "no server " << name;
    return SServer();
}

inline std::string BigContent(char seed, size_t size = kBigSize)
{
    std::string content(size, '\0');
    uint32_t x = static_cast<uint8_t>(seed);
    for (char& c : content) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return content;
}

// Lays out files on the server's own file system, owned by its user, with
// the time given (seconds since 1970).
inline void ServerFile(const SServer& server, const std::string& folder, const std::string& relative,
                const std::string& content, int64_t seconds)
{
    const std::string path = server.UnixRoot + "/" + folder + "/" + relative;
    ASSERT_TRUE(RunLinuxShell("mkdir -p " + ShellQuote(path.substr(0, path.rfind('/')))));
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(path), content));
    ASSERT_TRUE(RunLinuxShell("touch -d @" + std::to_string(seconds) + " " + ShellQuote(path) + " && chown -R qlmtest: " +
                              ShellQuote(server.UnixRoot + "/" + folder)));
}

inline std::string ServerRead(const SServer& server, const std::string& folder, const std::string& relative)
{
    std::string content;
    if (!qlmtest::ReadFileBytes(qlmtest::UnixToWindowsPath(server.UnixRoot + "/" + folder + "/" + relative), content))
        return "<missing>";
    return content;
}

// Seconds since 1970 of kBaseTime plus some hours.
inline int64_t Seconds(int hours) { return static_cast<int64_t>(kBaseTime / 10000000ull) - 11644473600ll + hours * 3600; }

const uint64_t kUnitsInASecond = 10000000ull;
const int64_t kSecondsFrom1601 = 11644473600ll;

inline int64_t UnitsToSeconds(uint64_t units)
{
    return static_cast<int64_t>(units / kUnitsInASecond) - kSecondsFrom1601;
}
inline uint64_t SecondsToUnits(int64_t seconds)
{
    return static_cast<uint64_t>(seconds + kSecondsFrom1601) * kUnitsInASecond;
}

// Two days ago at ten seconds past a whole minute (UTC seconds): LIST shows
// such a time to the minute.
inline int64_t RecentSeconds()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const int64_t seconds = UnitsToSeconds((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    return (seconds - 2 * 86400) / 60 * 60 + 10;
}

// The notices of the log that hold part (all of them without one).
inline size_t Notices(CRecordingSync& sync, const std::wstring& part = std::wstring())
{
    size_t count = 0;
    for (const auto& line : sync.Log())
        count += line.compare(0, 7, L"notice ") == 0 && line.find(part) != std::wstring::npos;
    return count;
}

inline size_t Copies(CRecordingSync& sync)
{
    size_t copies = 0;
    for (const auto& line : sync.Log()) copies += line.compare(0, 5, L"copy ") == 0;
    return copies;
}

// The steps of the log that change a side.
inline size_t Changes(CRecordingSync& sync)
{
    size_t changes = 0;
    for (const std::wstring& line : sync.Log())
        for (const std::wstring step : {L"copy ", L"delete ", L"rmdir ", L"create "})
            changes += line.compare(0, step.size(), step) == 0;
    return changes;
}

inline std::string Lines(CRecordingSync& sync)
{
    std::string all;
    for (const auto& line : sync.Log()) all += WideToUtf8(line) + "\n";
    return all;
}

// The files (not folders) below a server folder, seen from the server's own
// file system, as paths relative to it with '/'.
inline std::set<std::string> ServerFiles(const SServer& server, const std::string& folder)
{
    std::string found;
    EXPECT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && find . -type f -printf '%P\\n'",
                              &found));
    return LineSet(found);
}

// The same for a local folder.
inline std::set<std::string> LocalFiles(const std::wstring& folder)
{
    std::set<std::string> files;
    for (const std::wstring& entry : Paths(folder)) {
        if (entry.back() == L'\\')
            continue;
        std::string path = WideToUtf8(entry);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        files.insert(path);
    }
    return files;
}

// Makes a folder below dir this process's temporary folder (TMP, TEMP) and
// returns it: remote-to-remote copies go through the temporary folder, and a
// test sees there what they leave.
inline std::wstring UseOwnTemporaryFolder(const qlmtest::TempDir& dir)
{
    const std::wstring temp = dir / L"temp";
    CreateDirectoryW(temp.c_str(), nullptr);
    SetEnvironmentVariableW(L"TMP", temp.c_str());
    SetEnvironmentVariableW(L"TEMP", temp.c_str());
    return temp;
}

class RemoteSyncFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PeersRunning());
        left = dir / L"L";
        CreateDirectoryW(left.c_str(), nullptr);
        temp = UseOwnTemporaryFolder(dir);
    }
    std::wstring L(const std::wstring& relative) const { return left + L"\\" + relative; }
    // A mirror of the left side onto the server, deleting there.
    static void MirrorToServer(CRemoteSync& sync)
    {
        sync.task.RuleOnlyLeft = ACTION_COPY_TO_RIGHT;
        sync.task.RuleOnlyRight = ACTION_DELETE_RIGHT;
        sync.task.RuleNewerLeft = ACTION_COPY_TO_RIGHT;
        sync.task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
        sync.task.DeleteType = kDeleteFinally;
        sync.task.EmptyFolders = true;
    }
    // A mirror of the server onto the left side, deleting there.
    static void MirrorFromServer(CRemoteSync& sync)
    {
        sync.task.RuleOnlyLeft = ACTION_DELETE_LEFT;
        sync.task.RuleOnlyRight = ACTION_COPY_TO_LEFT;
        sync.task.RuleNewerLeft = ACTION_COPY_TO_LEFT;
        sync.task.RuleNewerRight = ACTION_COPY_TO_LEFT;
        sync.task.DeleteType = kDeleteFinally;
        sync.task.EmptyFolders = true;
    }
    // How a task between the local folder and the server runs: two-way (the
    // task's own rules) or a mirror that deletes, to or from the server.
    enum EMode { TWO_WAY, MIRROR_TO_SERVER, MIRROR_FROM_SERVER };
    static constexpr EMode kModes[] = {TWO_WAY, MIRROR_TO_SERVER, MIRROR_FROM_SERVER};
    static std::string ModeName(EMode mode)
    {
        return mode == TWO_WAY ? "two-way" : mode == MIRROR_TO_SERVER ? "mirror to the server" : "mirror from the server";
    }
    static void SetMode(CRemoteSync& sync, EMode mode)
    {
        if (mode == MIRROR_TO_SERVER)
            MirrorToServer(sync);
        else if (mode == MIRROR_FROM_SERVER)
            MirrorFromServer(sync);
    }
    // Runs the task twice: each run reports errors failures and passes
    // check (given the run's number), the second changes nothing.
    static void RunTwiceSettling(CRemoteSync& sync, size_t errors, const std::function<void(int)>& check = nullptr)
    {
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            sync.ClearLog();
            sync.RunOnce();
            EXPECT_EQ(errors, sync.Errors()) << Lines(sync);
            if (run == 2) {
                EXPECT_EQ(0u, Changes(sync)) << Lines(sync);
            }
            if (check)
                check(run);
        }
    }
    // big.bin on both sides, the newer one holding big on the side a
    // transfer starts from (here for an upload, the server for a download),
    // the other the text "old".
    void PutBigNewerAtTheSource(const SServer& server, const std::string& folder, bool upload, const std::string& big)
    {
        if (upload) {
            Put(L(L"big.bin"), big, kBaseTime + 2 * kOneHour);
            ServerFile(server, folder, "big.bin", "old", Seconds(0));
        } else {
            Put(L(L"big.bin"), "old", kBaseTime);
            ServerFile(server, folder, "big.bin", big, Seconds(2));
        }
    }
    // The tab's stand-in between the local folder (left) and a server folder (right).
    std::unique_ptr<CRemoteSync> Between(const SServer& server, const std::string& folder)
    {
        auto sync = std::make_unique<CRemoteSync>(dir.Path(), dir / L"known_hosts");
        sync->LeftPath = left;
        sync->SetRemote(false, server, folder);
        return sync;
    }

    qlmtest::TempDir dir;
    std::wstring left, temp;
};
