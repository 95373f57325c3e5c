// Whole sync runs with an SFTP or FTP server on a side (the loopback OpenSSH
// server and pyftpdlib), connected through ConnectLocation as the sync tab
// connects before its first scan.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "OwnServer.h"
#include "RemoteSyncFixture.h"
#include "SameBytes.h"

class SyncRemoteTest : public RemoteSyncFixture {
protected:
    // Random trees on both sides, synced while a server of the test's own
    // is switched off and loses its connections in the middle of transfers;
    // read back from outside, both sides end with the newer version of
    // every file.
    void SeededRandomTreesEndEqual(const SServer& shared, unsigned seed);
};

TEST_F(SyncRemoteTest, TwoWayRunsMakeEverySideEqualAndASecondRunCopiesNothing)
{
    const std::string big = BigContent('u');
    for (const SServer& server : MainServers()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"top.txt"), "top");
        Put(L(L"nested\\deeper\\\x00fcn\x00ef \x540d.txt"), "nested", kBaseTime + kOneHour);
        Put(L(L"empty.txt"), "");
        Put(L(L"big.bin"), big);
        const std::string folder = MakeFolder(server, "twoway");
        ServerFile(server, folder, "from server.txt", "made there", Seconds(5));
        ServerFile(server, folder, "srv folder/inner \xC3\xA9.txt", "inner", Seconds(6));
        // A link on the server is never entered, copied or deleted through
        // (pyftpdlib's MLSD describes a link as its target: SFTP only).
        if (server.ShowsLinks) {
            ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                                      " && ln -s 'srv folder' link && chown -h qlmtest: link"));
        }

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        sync.RunAll();
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        ExpectAllEqual(sync.Items(), L"left");
        ExpectAllEqual(sync.RightItems, L"right");
        EXPECT_TRUE(qlmtest::SameBytes(big, ServerRead(server, folder, "big.bin")));
        EXPECT_EQ("", ServerRead(server, folder, "empty.txt"));
        EXPECT_EQ("nested", ServerRead(server, folder, "nested/deeper/\xC3\xBCn\xC3\xAF \xE5\x90\x8D.txt"));
        EXPECT_EQ("inner", Read(L(L"srv folder\\inner \x00e9.txt")));
        EXPECT_EQ("made there", Read(L(L"from server.txt")));
        std::set<std::string> serverNames = {"top.txt", "nested", "empty.txt", "big.bin", "from server.txt", "srv folder"};
        if (server.ShowsLinks)
            serverNames.insert("link");
        EXPECT_EQ(serverNames, UnixNames(server.UnixRoot + "/" + folder));
        EXPECT_FALSE(Exists(L(L"link")));

        // A second whole run finds nothing to do.
        sync.ClearLog();
        sync.RunAll();
        EXPECT_EQ(0u, Copies(sync)) << Lines(sync);
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    }
}

TEST_F(SyncRemoteTest, OneWayRulesDeleteOnTheServerOnlyWhenTheDeleteTypeSaysSo)
{
    for (const SServer& server : MainServers()) {
        for (uint8_t deleteType : {uint8_t(0), uint8_t(2)}) {
            SCOPED_TRACE(server.Name + " delete type " + std::to_string(deleteType));
            qlmtest::RemoveTree(left);
            Put(L(L"keep.txt"), "same");
            const std::string folder = MakeFolder(server, "oneway" + std::to_string(deleteType));
            ServerFile(server, folder, "keep.txt", "same", Seconds(0));
            ServerFile(server, folder, "only right.txt", "right", Seconds(1));
            ServerFile(server, folder, "gone/inner.txt", "inner", Seconds(1));

            CRemoteSync sync(dir.Path(), dir / L"known_hosts");
            sync.task.RuleOnlyLeft = ACTION_COPY_TO_RIGHT;
            sync.task.RuleOnlyRight = ACTION_DELETE_RIGHT;
            sync.task.RuleNewerLeft = ACTION_COPY_TO_RIGHT;
            sync.task.RuleNewerRight = ACTION_COPY_TO_RIGHT;
            sync.task.DeleteType = deleteType;
            sync.task.EmptyFolders = true;
            sync.LeftPath = left;
            sync.SetRemote(false, server, folder);
            sync.RunOnce();
            EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
            const std::set<std::string> expected =
                deleteType == 0 ? std::set<std::string>{"keep.txt", "only right.txt", "gone"}
                                : std::set<std::string>{"keep.txt"};
            EXPECT_EQ(expected, UnixNames(server.UnixRoot + "/" + folder)) << Lines(sync);
            EXPECT_EQ((std::vector<std::wstring>{L"keep.txt"}), Paths(left));
        }
    }
}

TEST_F(SyncRemoteTest, ServerToServerGoesThroughATemporaryFileThatNeverStays)
{
    const std::vector<SServer> servers = MainServers();
    const SServer& sftp = servers[0];
    const SServer& ftp = servers[1];
    const std::string from = MakeFolder(sftp, "fromsftp");
    const std::string to = MakeFolder(ftp, "toftp");
    ServerFile(sftp, from, "a.txt", "alpha", Seconds(1));
    ServerFile(sftp, from, "sub/b \xC3\xA9.txt", "beta", Seconds(2));

    CRemoteSync sync(dir.Path(), dir / L"known_hosts");
    sync.SetRemote(true, sftp, from);
    sync.SetRemote(false, ftp, to);
    sync.RunAll();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
    EXPECT_EQ("alpha", ServerRead(ftp, to, "a.txt"));
    EXPECT_EQ("beta", ServerRead(ftp, to, "sub/b \xC3\xA9.txt"));
    EXPECT_TRUE(Paths(temp).empty());

    // The destination folder goes after the compare: the sync stops before
    // it copies anything, says so, leaves nothing behind and does not make
    // the folder again.
    ServerFile(sftp, from, "c.txt", "gamma", Seconds(3));
    sync.ClearLog();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    ASSERT_TRUE(RunLinuxShell("rm -rf " + ShellQuote(ftp.UnixRoot + "/" + to)));
    EXPECT_EQ(JOB_RESULT_FAILED, sync.Run(JOB_APPLY_FIRST));
    EXPECT_TRUE(RunLinuxShell("test ! -e " + ShellQuote(ftp.UnixRoot + "/" + to)));
    EXPECT_GE(sync.Errors(), 1u) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"copy 69 1", L"c.txt")) << Lines(sync);
    EXPECT_TRUE(Paths(temp).empty());
    EXPECT_EQ((std::set<std::string>{"a.txt", "sub", "c.txt"}), UnixNames(sftp.UnixRoot + "/" + from));
}

TEST_F(SyncRemoteTest, CancelDuringABigTransferKeepsBothOldFilesWhole)
{
    const std::string big = BigContent('c');
    for (const SServer& server : MainServers()) {
        for (bool upload : {true, false}) {
            SCOPED_TRACE(server.Name + (upload ? " upload" : " download"));
            qlmtest::RemoveTree(left);
            const std::string folder = MakeFolder(server, upload ? "cancelup" : "canceldown");
            PutBigNewerAtTheSource(server, folder, upload, big);
            auto owned = Between(server, folder);
            CRemoteSync& sync = *owned;
            sync.CancelDuring = L"big.bin";
            EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
            EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
            EXPECT_EQ(1, sync.Run(upload ? JOB_APPLY_FIRST : JOB_APPLY_SECOND)) << Lines(sync);
            EXPECT_TRUE(qlmtest::SameBytes(upload ? "old" : big, ServerRead(server, folder, "big.bin")));
            EXPECT_TRUE(qlmtest::SameBytes(upload ? big : "old", Read(L(L"big.bin"))));
            EXPECT_EQ(std::set<std::string>{"big.bin"}, UnixNames(server.UnixRoot + "/" + folder));
            EXPECT_EQ((std::vector<std::wstring>{L"big.bin"}), Paths(left));
            EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        }
    }
}

void SyncRemoteTest::SeededRandomTreesEndEqual(const SServer& shared, unsigned seed)
{
    const char* const folders[] = {"", "a/", "a/b c/", "d\xC3\xA9/"};
    SCOPED_TRACE(shared.Name);
    COwnServer own(shared);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const int round = static_cast<int>(seed - 1511u);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    qlmtest::RemoveTree(left);
    CreateDirectoryW(left.c_str(), nullptr);
    const std::string folder = MakeFolder(server, "random");
    std::map<std::string, std::string> expected;  // relative path -> content after the run
    for (int i = 0; i < 40; ++i) {
        const std::string path = folders[random() % 4] + std::string("f") + std::to_string(i) + ".txt";
        const std::string mine = "local " + std::to_string(random()) + std::string(random() % 3000, 'l');
        const std::string theirs = "server " + std::to_string(random()) + std::string(random() % 3000, 's');
        const int localHours = static_cast<int>(random() % 50);
        const int serverHours = localHours + (random() % 2 ? 1 : -1) * (1 + static_cast<int>(random() % 50));
        const int where = static_cast<int>(random() % 3);  // 0 here only, 1 there only, 2 both
        std::wstring local = left + L"\\" + Utf8ToWide(path);
        for (auto& c : local)
            if (c == L'/')
                c = L'\\';
        if (where != 1)
            Put(local, mine, kBaseTime + localHours * kOneHour);
        if (where != 0)
            ServerFile(server, folder, path, theirs, Seconds(serverHours));
        expected[path] = where == 0 ? mine : where == 1 ? theirs : (localHours > serverHours ? mine : theirs);
    }
    // Two big files whose transfers break: one newer here, one newer there.
    const size_t bigSize = 6u << 20;  // an upload reports after each 2 MB
    const std::string upload = BigContent(static_cast<char>('U' + round), bigSize);
    const std::string download = BigContent(static_cast<char>('D' + round), bigSize);
    Put(left + L"\\a\\up.bin", upload, kBaseTime + 60 * kOneHour);
    ServerFile(server, folder, "a/up.bin", "old up", Seconds(0));
    expected["a/up.bin"] = upload;
    Put(left + L"\\down.bin", "old down", kBaseTime);
    ServerFile(server, folder, "down.bin", download, Seconds(60));
    expected["down.bin"] = download;

    // The first run loses the server in the middle of the upload; the
    // uploads still to come fail. The server is back for the downloads,
    // and loses its connections in the middle of one.
    auto owned = Between(server, folder);
    CRemoteSync& sync = *owned;
    bool stopped = false, dropped = false;
    sync.BreakDuring = L"up.bin";
    sync.Break = [&] { stopped = own.Stop(); };
    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));
    ASSERT_TRUE(stopped) << Lines(sync);
    ASSERT_TRUE(own.Start());
    sync.BreakDuring = L"down.bin";
    sync.BeforeBreak = [&] { own.HoldDownloadAfter(2u << 20); };
    sync.Break = [&] { dropped = own.DropConnections(); };
    EXPECT_EQ(0, sync.Run(JOB_APPLY_SECOND));
    ASSERT_TRUE(dropped) << Lines(sync);
    EXPECT_GE(sync.Errors(), 2u) << Lines(sync);
    // The next run removes the upload's debris and ends it.
    sync.ClearLog();
    sync.RunAll();
    EXPECT_TRUE(sync.LoggedWith(L"delete -1 1 ", L"/a/~qlm")) << Lines(sync);
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    ExpectAllEqual(sync.Items(), L"left");

    // Seen from outside: both trees hold exactly the expected files.
    std::set<std::string> expectedFiles;
    for (const auto& entry : expected) {
        expectedFiles.insert(entry.first);
        std::wstring local = left + L"\\" + Utf8ToWide(entry.first);
        for (auto& c : local)
            if (c == L'/')
                c = L'\\';
        EXPECT_EQ(entry.second, Read(local)) << entry.first;
        EXPECT_EQ(entry.second, ServerRead(server, folder, entry.first)) << entry.first;
    }
    EXPECT_EQ(expectedFiles, ServerFiles(server, folder));
    EXPECT_EQ(expectedFiles, LocalFiles(left));
}

TEST_F(SyncRemoteTest, SeededRandomTreesEndEqualWithTheNewerVersionOfEveryFileOverSftp)
{
    SeededRandomTreesEndEqual(MainServer("sftp"), 1512u);
}

TEST_F(SyncRemoteTest, SeededRandomTreesEndEqualWithTheNewerVersionOfEveryFileOverFtp)
{
    SeededRandomTreesEndEqual(MainServer("ftp"), 1513u);
}

// A server that holds names differing only in case (files Report.txt and
// report.txt, folders Dir and dir, a pair inside a folder the local side
// lacks) synced with a local folder, which cannot hold both: neither goes
// over the other on either side, the local file of their name stays as it
// was, each group is reported once a compare, and a second run copies
// nothing.
TEST_F(SyncRemoteTest, NamesThatDifferOnlyInCaseOnTheServerAreReportedAndNeitherIsCopied)
{
    for (const SServer& server : MainServers()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"REPORT.TXT"), "local", kBaseTime + 2 * kOneHour);
        Put(L(L"plain.txt"), "plain");
        const std::string folder = MakeFolder(server, "casepairs");
        const std::wstring root = qlmtest::UnixToWindowsPath(server.UnixRoot + "/" + folder);
        const std::map<std::wstring, std::string> made = {
            {L"Report.txt", "upper"}, {L"report.txt", "lower"}, {L"Dir\\a.txt", "in Dir"},
            {L"dir\\b.txt", "in dir"}, {L"new\\x.txt", "x"},   {L"new\\X.txt", "X"}, {L"new\\y.txt", "y"}};
        for (const auto& entry : made)
            PutFromLinux(root, entry.first, entry.second, kBaseTime + kOneHour);
        ASSERT_TRUE(RunLinuxShell("chown -R qlmtest: " + ShellQuote(server.UnixRoot + "/" + folder)));

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            sync.ClearLog();
            sync.RunAll();
            // Three groups, each reported at both compares of a run.
            EXPECT_EQ(6u, sync.Errors()) << Lines(sync);
            EXPECT_TRUE(sync.LoggedWith(L"error 0 Not synced, names that differ only in case: ", L"/report.txt\""))
                << Lines(sync);
            // The first run copies plain.txt up and new/y.txt down; the second nothing.
            EXPECT_EQ(run == 0 ? 4u : 0u, Copies(sync)) << Lines(sync);
            EXPECT_EQ((std::set<std::string>{"Report.txt", "report.txt", "Dir/a.txt", "dir/b.txt", "new/x.txt",
                                             "new/X.txt", "new/y.txt", "plain.txt"}),
                      ServerFiles(server, folder));
            for (const auto& entry : made) {
                std::string relative = WideToUtf8(entry.first);
                for (char& c : relative)
                    c = c == '\\' ? '/' : c;
                EXPECT_EQ(entry.second, ServerRead(server, folder, relative)) << relative;
            }
            EXPECT_EQ((std::set<std::string>{"REPORT.TXT", "plain.txt", "new/y.txt"}), LocalFiles(left));
            EXPECT_EQ("local", Read(L(L"REPORT.TXT")));
        }
    }
}
