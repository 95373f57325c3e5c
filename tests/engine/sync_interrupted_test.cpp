// Transfers broken in the middle: a server switched off during an upload or
// a download and back for the next run, a connection lost with the server
// still there, and a local copy whose process is killed. Afterwards both
// sides hold exactly the user's files and no temporary file stays anywhere.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "OwnServer.h"
#include "RemoteSyncFixture.h"
#include "SameBytes.h"
#include "TemporaryName.h"

namespace {

// A file whose copy is broken: several progress reports long (an upload
// reports after each 2 MB, a local copy after each megabyte).
const size_t kBrokenSize = 12u << 20;
// What a held download still gets: far less than that file.
const size_t kHeldBytes = 4u << 20;

const wchar_t kChildVariable[] = L"QLM_KILLED_COPY_CHILD";  // the name of the event the child sets mid-copy
const wchar_t kChildLeft[] = L"QLM_KILLED_COPY_LEFT";
const wchar_t kChildRight[] = L"QLM_KILLED_COPY_RIGHT";

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(value, length) : std::wstring();
}

// The names among these that the program makes for its temporary files.
std::vector<std::string> TemporaryNames(const std::set<std::string>& names)
{
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (IsTemporaryName(Utf8ToWide(name)))
            found.push_back(name);
    return found;
}
std::vector<std::string> TemporaryNames(const std::vector<std::wstring>& names)
{
    std::vector<std::string> found;
    for (const std::wstring& name : names)
        if (IsTemporaryName(name))
            found.push_back(WideToUtf8(name));
    return found;
}

class SyncInterruptedTest : public RemoteSyncFixture {
protected:
    std::set<std::string> ServerNames(const SServer& server, const std::string& folder)
    {
        return UnixNames(server.UnixRoot + "/" + folder);
    }

    // big.bin newer on one side is copied to the other; in the middle of
    // that copy the server goes away (and comes back only for the next run)
    // or every connection to it is lost (the server stays). Then a second
    // run. Between and after them, what each side holds is looked at from
    // outside.
    void BreakTheCopyAndRunAgain(const SServer& shared, bool upload, bool serverGoes)
    {
        SCOPED_TRACE(shared.Name + (upload ? " upload" : " download") +
                     (serverGoes ? ", server gone" : ", connection lost"));
        const std::string big = BigContent(upload ? 'u' : 'd', kBrokenSize);
        COwnServer own(shared);
        ASSERT_TRUE(own.Start());
        const SServer& server = own.Server();
        qlmtest::RemoveTree(left);
        const std::string folder = MakeFolder(server, std::string(serverGoes ? "gone" : "lost") + (upload ? "up" : "down"));
        PutBigNewerAtTheSource(server, folder, upload, big);

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        bool broken = false;
        sync.BreakDuring = L"big.bin";
        if (!upload)
            sync.BeforeBreak = [&] { own.HoldDownloadAfter(kHeldBytes); };
        sync.Break = [&] { broken = serverGoes ? own.Stop() : own.DropConnections(); };
        sync.RunOnce();
        ASSERT_TRUE(broken) << Lines(sync);

        // The failure is reported; both old files are whole. What a download
        // received went with it; what an upload sent went too when a new
        // connection could still remove it (before the failure was
        // reported), and otherwise lies beside the old copy.
        EXPECT_GE(sync.Errors(), 1u) << Lines(sync);
        EXPECT_FALSE(sync.LoggedWith(upload ? L"copy 70 1 " : L"copy 71 1 ", L"big.bin")) << Lines(sync);
        EXPECT_EQ(upload ? "old" : big, ServerRead(server, folder, "big.bin"));
        EXPECT_EQ(upload ? big : "old", Read(L(L"big.bin")));
        EXPECT_EQ((std::vector<std::wstring>{L"big.bin"}), Paths(left));
        const std::vector<std::string> debris = TemporaryNames(ServerNames(server, folder));
        EXPECT_EQ(upload && serverGoes ? 1u : 0u, debris.size()) << Lines(sync);
        EXPECT_EQ(1u + debris.size(), ServerNames(server, folder).size());
        for (const std::string& name : debris) EXPECT_LT(ServerRead(server, folder, name).size(), big.size());

        // The next run, with the server back, removes the debris, says so,
        // and copies the file.
        if (serverGoes) {
            ASSERT_TRUE(own.Start());
        }
        sync.ClearLog();
        sync.RunAll();
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        for (const std::string& name : debris) {
            EXPECT_TRUE(sync.LoggedWith(L"delete -1 0 ", Utf8ToWide(name))) << Lines(sync);
            EXPECT_TRUE(sync.LoggedWith(L"delete -1 1 ", Utf8ToWide(name))) << Lines(sync);
            EXPECT_FALSE(sync.LoggedWith(L"copy ", Utf8ToWide(name))) << Lines(sync);
        }
        if (debris.empty()) {
            EXPECT_FALSE(sync.LoggedWith(L"delete ", L"")) << Lines(sync);
        }
        EXPECT_EQ(std::set<std::string>{"big.bin"}, ServerNames(server, folder));
        EXPECT_TRUE(qlmtest::SameBytes(big, ServerRead(server, folder, "big.bin")));
        EXPECT_EQ((std::vector<std::wstring>{L"big.bin"}), Paths(left));
        EXPECT_TRUE(qlmtest::SameBytes(big, Read(L(L"big.bin"))));
        ExpectAllEqual(sync.Items(), L"left");
        ExpectAllEqual(sync.RightItems, L"right");
    }
};

// One break: the server, the direction of the copy, and whether the server
// goes away (back only for the next run) or only every connection to it is
// lost.
struct SBreak {
    const char* Server;
    bool Upload;
    bool ServerGoes;
};

std::string BreakName(const ::testing::TestParamInfo<SBreak>& info)
{
    return std::string(info.param.Server) + (info.param.Upload ? "Upload" : "Download") +
           (info.param.ServerGoes ? "ServerGone" : "ConnectionLost");
}

void PrintTo(const SBreak& one, std::ostream* out)
{
    *out << one.Server << (one.Upload ? " upload" : " download") << (one.ServerGoes ? ", server gone" : ", connection lost");
}

class SyncTransferBreakTest : public SyncInterruptedTest, public ::testing::WithParamInterface<SBreak> {};

}  // namespace

TEST_P(SyncTransferBreakTest, LeavesBothOldFilesWholeAndNoDebrisOnceTheNextRunHasEnded)
{
    BreakTheCopyAndRunAgain(MainServer(GetParam().Server), GetParam().Upload, GetParam().ServerGoes);
}

INSTANTIATE_TEST_SUITE_P(Breaks, SyncTransferBreakTest,
                         ::testing::Values(SBreak{"sftp", true, true}, SBreak{"sftp", false, true},
                                           SBreak{"ftp", true, true}, SBreak{"ftp", false, true},
                                           SBreak{"sftp", true, false}, SBreak{"sftp", false, false},
                                           SBreak{"ftp", true, false}, SBreak{"ftp", false, false}),
                         BreakName);

// Runs in a child process only: a sync run that, in the middle of copying
// big.bin, tells the parent so and waits for its end.
TEST(SyncInterruptedChild, CopiesUntilKilled)
{
    const std::wstring event = Environment(kChildVariable);
    if (event.empty())
        GTEST_SKIP() << "runs as a child process of ALocalCopyKilledMidWayLeavesNothingTheNextRunDoesNotClearUp";
    CRecordingSync sync(Environment(kChildLeft));
    sync.LeftPath = Environment(kChildLeft);
    sync.RightPath = Environment(kChildRight);
    sync.BreakDuring = L"big.bin";
    sync.Break = [&] {
        HANDLE midCopy = OpenEventW(EVENT_MODIFY_STATE, FALSE, event.c_str());
        SetEvent(midCopy);
        // The parent ends this process now.
        Sleep(INFINITE);
    };
    sync.RunOnce();
    ADD_FAILURE() << "the copy was not killed";
}

TEST_F(SyncInterruptedTest, ALocalCopyKilledMidWayLeavesNothingTheNextRunDoesNotClearUp)
{
    const std::string big = BigContent('k', kBrokenSize);
    const std::wstring right = dir / L"R";
    Put(L(L"big.bin"), big, kBaseTime + kOneHour);
    Put(L(L"keep.txt"), "keep");
    Put(right + L"\\big.bin", "old", kBaseTime);
    Put(right + L"\\keep.txt", "keep");

    // The child copies from left to right until killed.
    const std::wstring eventName = L"qlm-killed-copy-" + std::to_wstring(GetCurrentProcessId());
    HANDLE midCopy = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(nullptr, midCopy);
    wchar_t program[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameW(nullptr, program, MAX_PATH));
    std::wstring command = std::wstring(L"\"") + program + L"\" --gtest_filter=SyncInterruptedChild.*";
    SetEnvironmentVariableW(kChildVariable, eventName.c_str());
    SetEnvironmentVariableW(kChildLeft, left.c_str());
    SetEnvironmentVariableW(kChildRight, right.c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    const BOOL started = CreateProcessW(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                        &child);
    SetEnvironmentVariableW(kChildVariable, nullptr);
    ASSERT_TRUE(started);
    const HANDLE waits[] = {midCopy, child.hProcess};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, 120000);
    EXPECT_EQ(WAIT_OBJECT_0, woken) << "the child ended or hung before the middle of its copy";
    TerminateProcess(child.hProcess, 9);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.hProcess, 30000));
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(midCopy);
    ASSERT_EQ(WAIT_OBJECT_0, woken);

    // The target is the old file, whole; the partial copy lies beside it.
    EXPECT_EQ("old", Read(right + L"\\big.bin"));
    const std::vector<std::string> debris = TemporaryNames(Paths(right));
    ASSERT_EQ(1u, debris.size());
    EXPECT_EQ(3u, Paths(right).size());
    EXPECT_LT(Read(right + L"\\" + Utf8ToWide(debris[0])).size(), big.size());

    // The next run removes it, says so, and copies the file.
    CRecordingSync sync(dir.Path());
    sync.LeftPath = left;
    sync.RightPath = right;
    sync.RunAll();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    EXPECT_TRUE(sync.Logged(L"delete -1 0 R\\" + Utf8ToWide(debris[0]))) << Lines(sync);
    EXPECT_TRUE(sync.Logged(L"delete -1 1 R\\" + Utf8ToWide(debris[0]))) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"copy ", Utf8ToWide(debris[0]))) << Lines(sync);
    EXPECT_EQ((std::vector<std::wstring>{L"big.bin", L"keep.txt"}), Paths(right));
    EXPECT_EQ((std::vector<std::wstring>{L"big.bin", L"keep.txt"}), Paths(left));
    EXPECT_TRUE(qlmtest::SameBytes(big, Read(right + L"\\big.bin")));
    EXPECT_TRUE(qlmtest::SameBytes(big, Read(L(L"big.bin"))));
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
}
