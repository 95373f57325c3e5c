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

    static size_t Changes(CRemoteSync& sync)
    {
        size_t changes = 0;
        for (const std::wstring& line : sync.Log())
            for (const std::wstring step : {L"copy ", L"delete ", L"rmdir ", L"create "})
                changes += line.compare(0, step.size(), step) == 0;
        return changes;
    }

    // Runs the task twice: the first run leaves the ordinary files as
    // expected, the second changes nothing; both leave the odd entries as
    // they were and report each once.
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
            }
            EXPECT_EQ(localAfter, LocalFiles(left));
            EXPECT_EQ(serverAfter, ServerFiles(server, folder));
            EXPECT_EQ(before, OddEntriesState(server, folder));
        }
    }
};

const std::set<std::string> kOddFilesOnTheServer = {"caf\xE9.txt", "d\xE9j\xE0/inner.txt", "sub/na\xEFve.txt",
                                                     "gone/caf\xE9.txt"};

std::set<std::string> WithOddFiles(std::set<std::string> files)
{
    files.insert(kOddFilesOnTheServer.begin(), kOddFilesOnTheServer.end());
    return files;
}

}  // namespace

TEST_F(SyncNamesNotUtf8Test, TwoWayRunsSyncEverythingElseAndSettle)
{
    for (const SServer& server : ServersToTry()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"local.txt"), "local");
        const std::string folder = LayOut(server, "two-way-names");
        auto sync = Between(server, folder);
        RunTwice(server, folder, *sync, {"local.txt", "plain.txt", "sub/keep.txt", "gone/x.txt"},
                 WithOddFiles({"local.txt", "plain.txt", "sub/keep.txt", "gone/x.txt"}));
        EXPECT_EQ("plain", Read(L(L"plain.txt")));
        EXPECT_EQ("local", ServerRead(server, folder, "local.txt"));
    }
}

TEST_F(SyncNamesNotUtf8Test, MirrorToTheServerDeletesEverythingElseButKeepsTheirFolders)
{
    for (const SServer& server : ServersToTry()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"local.txt"), "local");
        const std::string folder = LayOut(server, "mirror-to-names");
        auto sync = Between(server, folder);
        sync->task.RuleOnlyLeft = ACTION_COPY_TO_RIGHT;
        sync->task.RuleOnlyRight = ACTION_DELETE_RIGHT;
        sync->task.RuleNewerLeft = ACTION_COPY_TO_RIGHT;
        sync->task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
        sync->task.DeleteType = kDeleteFinally;
        sync->task.EmptyFolders = true;
        // The folders that hold an odd entry stay, without a failed removal.
        RunTwice(server, folder, *sync, {"local.txt"}, WithOddFiles({"local.txt"}));
    }
}

TEST_F(SyncNamesNotUtf8Test, MirrorFromTheServerBringsEverythingElse)
{
    for (const SServer& server : ServersToTry()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"local.txt"), "local");
        const std::string folder = LayOut(server, "mirror-from-names");
        auto sync = Between(server, folder);
        sync->task.RuleOnlyLeft = ACTION_DELETE_LEFT;
        sync->task.RuleOnlyRight = ACTION_COPY_TO_LEFT;
        sync->task.RuleNewerLeft = ACTION_COPY_TO_LEFT;
        sync->task.RuleNewerRight = ACTION_COPY_TO_LEFT;
        sync->task.DeleteType = kDeleteFinally;
        sync->task.EmptyFolders = true;
        RunTwice(server, folder, *sync, {"plain.txt", "sub/keep.txt", "gone/x.txt"},
                 WithOddFiles({"plain.txt", "sub/keep.txt", "gone/x.txt"}));
        EXPECT_EQ("beside it", Read(L(L"sub\\keep.txt")));
    }
}
