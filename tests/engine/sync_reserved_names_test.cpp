// Whole sync runs between a local folder and a server folder, where the local
// folder holds files of the user's named as the program names the old
// versions it sets aside on a server ("~qlm", eight hexadecimal digits,
// ".old.", a name). Sent to the server, the server's next scan would take
// each for a broken run's copy: delete it beside its own name, or rename it
// to that name. They stay on the local side as they are, never reach the
// server, and are reported; everything else syncs and settles.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RemoteSyncFixture.h"

namespace {

// The local files named like set-aside copies: one beside the file its name
// ends with, one in a folder both sides have without it, one in a folder only
// the local side has.
const char* const kReservedFiles[] = {"~qlm0123abcd.old.report.txt", "d/~qlm89abcdef.old.gone.txt",
                                      "only/~qlm00000000.old.x.txt"};
const size_t kReservedCount = sizeof kReservedFiles / sizeof kReservedFiles[0];

std::wstring LocalPathOf(const std::wstring& root, const std::string& relative)
{
    std::wstring path = root + L"\\" + Utf8ToWide(relative);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

class SyncReservedNamesTest : public RemoteSyncFixture {
protected:
    // Content and last-write time of each reserved file on the local side.
    std::string ReservedFilesState()
    {
        std::string state;
        for (const char* file : kReservedFiles) {
            const std::wstring path = LocalPathOf(left, file);
            WIN32_FILE_ATTRIBUTE_DATA facts = {};
            if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &facts))
                return state + file + " <missing>";
            state += std::string(file) + " " + Read(path) + " " + std::to_string(facts.ftLastWriteTime.dwHighDateTime) +
                     ":" + std::to_string(facts.ftLastWriteTime.dwLowDateTime) + "\n";
        }
        return state;
    }

    // Each reserved file was reported once, and nothing else failed.
    void ExpectOnlyTheReservedFilesReported(CRemoteSync& sync)
    {
        const std::wstring report = L"error 0 Not synced, a name the other side keeps for the program's own files: \"";
        for (const char* file : kReservedFiles) {
            const std::wstring end = LocalPathOf(L"", file) + L"\"";
            size_t reports = 0;
            for (const std::wstring& line : sync.Log())
                reports += line.compare(0, report.size(), report) == 0 && line.size() >= end.size() &&
                           line.compare(line.size() - end.size(), end.size(), end) == 0;
            EXPECT_EQ(1u, reports) << file << "\n" << Lines(sync);
        }
        EXPECT_EQ(kReservedCount, sync.Errors()) << Lines(sync);
    }

    // On OpenSSH, pyftpdlib and vsftpd: the local folder (the reserved files, report.txt and
    // plain.txt) against a server folder holding server.txt and the folder d,
    // two-way or a mirror that deletes. The task runs twice: the first run
    // leaves both sides as given, the second changes nothing; both leave the
    // reserved files as they were, off the server, and report each once.
    void SyncOnEveryServer(const std::string& test, EMode mode, std::set<std::string> localAfter,
                           const std::set<std::string>& serverAfter)
    {
        localAfter.insert(std::begin(kReservedFiles), std::end(kReservedFiles));
        std::vector<SServer> servers = MainServers();
        servers.push_back(VsftpdServers().front());
        for (const SServer& server : servers) {
            SCOPED_TRACE(server.Name);
            qlmtest::RemoveTree(left);
            for (const char* file : kReservedFiles)
                Put(LocalPathOf(left, file), std::string("mine, named ") + file);
            Put(L(L"report.txt"), "the report");
            Put(L(L"plain.txt"), "plain");
            const std::string folder = MakeFolder(server, test);
            ServerFile(server, folder, "server.txt", "from the server", Seconds(1));
            ASSERT_TRUE(RunLinuxShell("mkdir -p " + ShellQuote(server.UnixRoot + "/" + folder + "/d") +
                                      " && chown -R qlmtest: " + ShellQuote(server.UnixRoot + "/" + folder)));
            auto sync = Between(server, folder);
            SetMode(*sync, mode);
            const std::string before = ReservedFilesState();
            for (int run = 1; run <= 2; ++run) {
                SCOPED_TRACE("run " + std::to_string(run));
                sync->ClearLog();
                sync->RunOnce();
                ExpectOnlyTheReservedFilesReported(*sync);
                if (run == 2) {
                    EXPECT_EQ(0u, Changes(*sync)) << Lines(*sync);
                    // What is left is a difference for each reserved file.
                    EXPECT_EQ(static_cast<int64_t>(kReservedCount), sync->Counters.DiffCount);
                }
                EXPECT_EQ(before, ReservedFilesState());
                EXPECT_EQ(localAfter, LocalFiles(left));
                EXPECT_EQ(serverAfter, ServerFiles(server, folder));
            }
            for (const std::string& file : serverAfter)
                EXPECT_EQ(ServerRead(server, folder, file), Read(LocalPathOf(left, file))) << file;
        }
    }
};

}  // namespace

TEST_F(SyncReservedNamesTest, TwoWayRunsSyncEverythingElseAndSettle)
{
    SyncOnEveryServer("two-way-reserved", TWO_WAY, {"report.txt", "plain.txt", "server.txt"},
                      {"report.txt", "plain.txt", "server.txt"});
}

TEST_F(SyncReservedNamesTest, MirrorToTheServerSendsEverythingElse)
{
    SyncOnEveryServer("mirror-to-reserved", MIRROR_TO_SERVER, {"report.txt", "plain.txt"}, {"report.txt", "plain.txt"});
}

TEST_F(SyncReservedNamesTest, MirrorFromTheServerDeletesEverythingElseButKeepsThemAndTheirFolders)
{
    SyncOnEveryServer("mirror-from-reserved", MIRROR_FROM_SERVER, {"server.txt"}, {"server.txt"});
}
