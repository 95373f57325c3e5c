// Whole sync runs against servers whose folders hold names that are not
// UTF-8 (Latin-1, made from Linux), beside ordinary files: OpenSSH, pyftpdlib
// with MLSD and with LIST only, and vsftpd. Only those entries are left out,
// each reported once a scan; everything else syncs and settles.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RemoteSyncFixture.h"

namespace {

// 2019-03-05 10:00:00 UTC: LIST shows it to the day.
const int64_t kListedSeconds = 1551780000;

// The entries with names that are not UTF-8 ("café", "déjà", "naïve" and
// "café" again in Latin-1), as the server's file system holds them, and the
// readable forms the reports name them by.
struct SOddEntry {
    std::string Path;  // below the test's folder, '/' between names
    const wchar_t* Reported;  // the same as the report names it
};
const SOddEntry kOddEntries[] = {
    {"caf\xE9.txt", L"caf\\xE9.txt"},
    {"d\xE9j\xE0", L"d\\xE9j\\xE0"},  // a folder, with a file inside
    {"sub/na\xEFve.txt", L"sub/na\\xEFve.txt"},
    {"gone/caf\xE9.txt", L"gone/caf\\xE9.txt"},  // in a folder only the server has
};

// The files of the odd entries.
const char* const kOddFilesOnTheServer[] = {"caf\xE9.txt", "d\xE9j\xE0/inner.txt", "sub/na\xEFve.txt",
                                            "gone/caf\xE9.txt"};

class SyncNamesNotUtf8Test : public RemoteSyncFixture {
protected:
    // Every server kind once: OpenSSH, pyftpdlib with MLSD and with LIST
    // only (which announce UTF8 in FEAT), and vsftpd (which does not).
    static std::vector<SServer> ServersToTry()
    {
        std::vector<SServer> servers;
        for (const SServer& server : Servers(false))
            if (server.Name == "sftp" || server.Name == "ftp" || server.Name == "ftp-list-only")
                servers.push_back(server);
        servers.push_back(VsftpdServers().front());
        return servers;
    }

    // The server's folder: ordinary files beside the odd entries, all made
    // from Linux, owned by the server's user.
    static std::string LayOut(const SServer& server, const std::string& test)
    {
        const std::string folder = MakeFolder(server, test);
        const std::map<std::string, std::string> files = {
            {"plain.txt", "plain"},
            {"caf\xE9.txt", "a Latin-1 name"},
            {"d\xE9j\xE0/inner.txt", "inside a folder of a Latin-1 name"},
            {"sub/na\xEFve.txt", "a Latin-1 name in a folder"},
            {"sub/keep.txt", "beside it"},
            {"gone/caf\xE9.txt", "a Latin-1 name in a folder only the server has"},
            {"gone/x.txt", "x"},
        };
        const std::string root = server.UnixRoot + "/" + folder;
        std::string script = "cd " + ShellQuote(root) + " && mkdir -p sub gone " + ShellQuote("d\xE9j\xE0");
        for (const auto& file : files)
            script += " && printf %s " + ShellQuote(file.second) + " > " + ShellQuote(file.first);
        script += " && find . -mindepth 1 -exec touch -d @" + std::to_string(kListedSeconds) +
                  " {} + && chown -R qlmtest: .";
        EXPECT_TRUE(RunLinuxShell(script));
        return folder;
    }

    // Kind, size, time and content of each odd entry on the server.
    static std::string OddEntriesState(const SServer& server, const std::string& folder)
    {
        std::string script = "cd " + ShellQuote(server.UnixRoot + "/" + folder);
        for (const SOddEntry& odd : kOddEntries)
            script += " && stat -c '%F %s %Y' " + ShellQuote(odd.Path) + " && find " + ShellQuote(odd.Path) +
                      " -type f -exec cat {} +";
        std::string state;
        EXPECT_TRUE(RunLinuxShell(script, &state));
        return state;
    }

    // Each odd entry was reported once, and nothing else failed.
    static void ExpectOnlyTheOddEntriesReported(CRemoteSync& sync, const std::string& folder)
    {
        const std::wstring report = L"error 0 Not synced, a name that is not UTF-8: \"";
        for (const SOddEntry& odd : kOddEntries) {
            const std::wstring end = L"/" + Utf8ToWide(folder) + L"/" + odd.Reported + L"\"";
            size_t reports = 0;
            for (const std::wstring& line : sync.Log())
                reports += line.compare(0, report.size(), report) == 0 && line.size() >= end.size() &&
                           line.compare(line.size() - end.size(), end.size(), end) == 0;
            EXPECT_EQ(1u, reports) << WideToUtf8(end) << "\n" << Lines(sync);
        }
        EXPECT_EQ(sizeof kOddEntries / sizeof kOddEntries[0], sync.Errors()) << Lines(sync);
    }

    // On every server: the local folder holding local.txt against a server
    // folder laid out as above, two-way or a mirror that deletes. The task
    // runs twice: the first run leaves the local files and the server's
    // ordinary files as given, the second changes nothing; both leave the
    // odd entries as they were and report each once.
    void SyncOnEveryServer(const std::string& test, EMode mode, const std::set<std::string>& localAfter,
                           std::set<std::string> serverAfter)
    {
        serverAfter.insert(std::begin(kOddFilesOnTheServer), std::end(kOddFilesOnTheServer));
        for (const SServer& server : ServersToTry()) {
            SCOPED_TRACE(server.Name);
            qlmtest::RemoveTree(left);
            Put(L(L"local.txt"), "local");
            const std::string folder = LayOut(server, test);
            auto sync = Between(server, folder);
            SetMode(*sync, mode);
            RunTwice(server, folder, *sync, localAfter, serverAfter);
            for (const std::string& file : localAfter)
                EXPECT_EQ(ServerRead(server, folder, file), Read(left + L"\\" + Utf8ToWide(file))) << file;
        }
    }

    void RunTwice(const SServer& server, const std::string& folder, CRemoteSync& sync,
                  const std::set<std::string>& localAfter, const std::set<std::string>& serverAfter)
    {
        const std::string before = OddEntriesState(server, folder);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            sync.ClearLog();
            sync.RunOnce();
            ExpectOnlyTheOddEntriesReported(sync, folder);
            if (run == 2) {
                EXPECT_EQ(0u, Changes(sync)) << Lines(sync);
                // What is left is a difference for each odd entry.
                EXPECT_EQ(static_cast<int64_t>(sizeof kOddEntries / sizeof kOddEntries[0]), sync.Counters.DiffCount);
            }
            EXPECT_EQ(localAfter, LocalFiles(left));
            EXPECT_EQ(serverAfter, ServerFiles(server, folder));
            EXPECT_EQ(before, OddEntriesState(server, folder));
        }
    }
};

}  // namespace

TEST_F(SyncNamesNotUtf8Test, TwoWayRunsSyncEverythingElseAndSettle)
{
    SyncOnEveryServer("two-way-names", TWO_WAY, {"local.txt", "plain.txt", "sub/keep.txt", "gone/x.txt"},
                      {"local.txt", "plain.txt", "sub/keep.txt", "gone/x.txt"});
}

TEST_F(SyncNamesNotUtf8Test, MirrorToTheServerDeletesEverythingElseButKeepsTheirFolders)
{
    // The folders that hold an odd entry stay, without a failed removal.
    SyncOnEveryServer("mirror-to-names", MIRROR_TO_SERVER, {"local.txt"}, {"local.txt"});
}

TEST_F(SyncNamesNotUtf8Test, MirrorFromTheServerBringsEverythingElse)
{
    SyncOnEveryServer("mirror-from-names", MIRROR_FROM_SERVER, {"plain.txt", "sub/keep.txt", "gone/x.txt"},
                      {"plain.txt", "sub/keep.txt", "gone/x.txt"});
}
