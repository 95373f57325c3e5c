// Whole sync runs against Debian's vsftpd, the FTP server without MLSD:
// LIST gives times to the minute (to the day for files older than six
// months), no dot-files unless asked, a success with no entries for a
// folder it cannot open; times are set with MDTM's write form; with
// use_localtime=YES its times are its own zone's. Each case runs on vsftpd
// with its defaults, with use_localtime=YES, and an hour ahead of UTC; the
// case of files of one second runs on pyftpdlib (MLSD) and SFTP as well.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RemoteSyncFixture.h"

namespace {

// 2019-03-05 10:00:00 UTC: LIST shows it to the day.
const int64_t kOldSeconds = 1551780000;

int64_t LocalSeconds(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return UnitsToSeconds((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime);
}

int64_t ServerSeconds(const SServer& server, const std::string& folder, const std::string& relative)
{
    std::string out;
    if (!RunLinuxShell("stat -c %Y " + ShellQuote(server.UnixRoot + "/" + folder + "/" + relative), &out))
        return -1;
    return std::stoll("0" + out);
}

class SyncVsftpdTest : public RemoteSyncFixture {
protected:
    void SetUp() override
    {
        RemoteSyncFixture::SetUp();
        ASSERT_FALSE(qlmtest::PeerValue("vsftpd", "PORT").empty());
    }
    // Runs the settled sync twice more the same way (RunAll or RunOnce):
    // neither run changes anything or reports an error.
    static void ExpectLaterRunsChangeNothing(CRemoteSync& sync, void (CRecordingSync::*run)())
    {
        for (int again = 2; again <= 3; ++again) {
            SCOPED_TRACE("run " + std::to_string(again));
            sync.ClearLog();
            (sync.*run)();
            EXPECT_EQ(0u, Changes(sync)) << Lines(sync);
            EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        }
    }
};

}  // namespace

TEST_F(SyncVsftpdTest, TwoWayRunsBringDotFilesAndTildeFoldersAndSettle)
{
    const int64_t recent = RecentSeconds();
    for (const SServer& server : VsftpdServersWithTimes()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"old.txt"), "old local file", SecondsToUnits(kOldSeconds));
        Put(L(L"recent.txt"), "recent local file", SecondsToUnits(recent));
        Put(L(L".htaccess"), "local rules", SecondsToUnits(recent - 3600));
        Put(L(L"in folder\\.hidden"), "hidden", SecondsToUnits(recent + 5));
        const std::string folder = MakeFolder(server, "twoway");
        ServerFile(server, folder, ".htaccess", "server rules, newer", recent);
        ServerFile(server, folder, ".htpasswd", "user:hash", recent - 60);
        ServerFile(server, folder, ".well-known/acme-challenge/token", "token", recent - 120);
        ServerFile(server, folder, "~/note.txt", "in a folder named ~", recent - 180);
        ServerFile(server, folder, "sub/~/deep.txt", "deeper", recent - 240);

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        sync.RunAll();
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        EXPECT_EQ("server rules, newer", Read(L(L".htaccess")));
        EXPECT_EQ("user:hash", Read(L(L".htpasswd")));
        EXPECT_EQ("token", Read(L(L".well-known\\acme-challenge\\token")));
        EXPECT_EQ("in a folder named ~", Read(L(L"~\\note.txt")));
        EXPECT_EQ("deeper", Read(L(L"sub\\~\\deep.txt")));
        EXPECT_EQ("hidden", ServerRead(server, folder, "in folder/.hidden"));
        // Uploaded files keep their times on the server, whatever zone it
        // lists in; downloaded ones get the server's.
        EXPECT_EQ(kOldSeconds, ServerSeconds(server, folder, "old.txt"));
        EXPECT_EQ(recent, ServerSeconds(server, folder, "recent.txt"));
        EXPECT_EQ(recent, LocalSeconds(L(L".htaccess")));
        EXPECT_EQ(recent - 180, LocalSeconds(L(L"~\\note.txt")));
        EXPECT_EQ((std::set<std::string>{".htaccess", ".htpasswd", ".well-known/acme-challenge/token", "~/note.txt",
                                         "sub/~/deep.txt", "old.txt", "recent.txt", "in folder/.hidden"}),
                  ServerFiles(server, folder));
        ExpectLaterRunsChangeNothing(sync, &CRecordingSync::RunAll);
    }
}

TEST_F(SyncVsftpdTest, MirrorRunsSettle)
{
    const int64_t recent = RecentSeconds();
    for (const SServer& server : VsftpdServersWithTimes()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"old.txt"), "old", SecondsToUnits(kOldSeconds));
        Put(L(L"a\\recent.txt"), "recent", SecondsToUnits(recent));
        Put(L(L"a\\.env"), "dot", SecondsToUnits(recent - 30));
        Put(L(L"~\\t.txt"), "tilde", SecondsToUnits(recent - 50));
        const std::string folder = MakeFolder(server, "mirror");
        ServerFile(server, folder, "stale.txt", "to go", recent);
        ServerFile(server, folder, ".stale", "to go too", recent);

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        MirrorToServer(sync);
        sync.RunOnce();
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        EXPECT_EQ((std::set<std::string>{"old.txt", "a/recent.txt", "a/.env", "~/t.txt"}), ServerFiles(server, folder));
        ExpectLaterRunsChangeNothing(sync, &CRecordingSync::RunOnce);
    }
}

// Pairs of files whose times LIST gives less precisely than they are kept.
TEST_F(SyncVsftpdTest, TimesAgreeingAtTheListedPrecisionNeverReplaceANewerFile)
{
    const int64_t recent = RecentSeconds();
    struct SCase {
        const char* Name;
        int64_t LocalSeconds;
        int64_t ServerSeconds;  // UTC, as the server's file system keeps it
        const char* LocalContent;
        const char* ServerContent;
        const char* LocalAfter;
        const char* ServerAfter;
        bool Conflict;  // reported, neither replaced
    };
    const SCase cases[] = {
        // The server's file 40 s newer in the same minute: asked to the second.
        {"newer-in-the-minute.txt", recent, recent + 40, "older", "newer one", "newer one", "newer one", false},
        {"older-in-the-minute.txt", recent + 40, recent, "newer one", "older", "newer one", "newer one", false},
        // Six hours newer on one day of 2019, listed to the day.
        {"newer-on-the-day.txt", kOldSeconds, kOldSeconds + 6 * 3600, "older", "newer one", "newer one", "newer one",
         false},
        // Equal old files are equal, run after run.
        {"equal-old.txt", kOldSeconds, kOldSeconds, "same", "same", "same", "same", false},
        // The same second (asked with MDTM) and other sizes: the larger wins.
        {"same-second.txt", recent + 20, recent + 20, "local", "server's", "server's", "server's", false},
        // Half an hour newer on the local side: the server's zone is no excuse.
        {"local-half-hour-newer.txt", recent + 1800, recent, "newer one", "older", "newer one", "newer one", false},
        // Half an hour newer on the server.
        {"server-half-hour-newer.txt", recent, recent + 1800, "older", "newer one", "newer one", "newer one", false},
    };
    for (const SServer& server : VsftpdServersWithTimes()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        const std::string folder = MakeFolder(server, "precision");
        for (const SCase& c : cases) {
            Put(L(Utf8ToWide(c.Name)), c.LocalContent, SecondsToUnits(c.LocalSeconds));
            ServerFile(server, folder, c.Name, c.ServerContent, c.ServerSeconds);
        }
        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            sync.ClearLog();
            sync.RunOnce();
            size_t conflicts = 0;
            for (const SCase& c : cases) {
                SCOPED_TRACE(c.Name);
                EXPECT_EQ(c.LocalAfter, Read(L(Utf8ToWide(c.Name))));
                EXPECT_EQ(c.ServerAfter, ServerRead(server, folder, c.Name));
                if (c.Conflict) {
                    ++conflicts;
                    EXPECT_TRUE(sync.LoggedWith(L"error ", Utf8ToWide(c.Name))) << Lines(sync);
                }
            }
            EXPECT_EQ(conflicts, sync.Errors()) << Lines(sync);
            if (run == 2) {
                EXPECT_EQ(0u, Copies(sync)) << Lines(sync);
            }
        }
    }
}

// Files whose times agree to the second and whose sizes differ: on servers
// that give times to the second (MLSD, MDTM, SFTP) the larger one wins in a
// two-way task, and a mirror acts by its rules; neither is ever held back.
TEST_F(SyncVsftpdTest, FilesOfOneSecondAndOtherSizesFollowTheRulesAndSettle)
{
    const int64_t recent = RecentSeconds() + 20;
    std::vector<SServer> servers = {MainServer("sftp"), MainServer("ftp")};
    for (const SServer& server : VsftpdServersWithTimes()) servers.push_back(server);
    for (const SServer& server : servers) {
        for (EMode mode : kModes) {
            SCOPED_TRACE(server.Name + ", " + ModeName(mode));
            qlmtest::RemoveTree(left);
            const std::string folder = MakeFolder(server, std::string("one-second-") + std::to_string(mode));
            // The local times lie inside the server's second.
            Put(L(L"larger-here.txt"), "larger here", SecondsToUnits(recent) + kUnitsInASecond / 2);
            ServerFile(server, folder, "larger-here.txt", "small", recent);
            Put(L(L"larger-there.txt"), "small", SecondsToUnits(recent));
            ServerFile(server, folder, "larger-there.txt", "larger there", recent);
            auto owned = Between(server, folder);
            CRemoteSync& sync = *owned;
            SetMode(sync, mode);
            sync.RunOnce();
            EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
            EXPECT_TRUE(sync.LoggedWith(L"copy ", L"larger-here.txt")) << Lines(sync);
            EXPECT_TRUE(sync.LoggedWith(L"copy ", L"larger-there.txt")) << Lines(sync);
            const char* here = mode == MIRROR_FROM_SERVER ? "small" : "larger here";
            const char* there = mode == MIRROR_TO_SERVER ? "small" : "larger there";
            EXPECT_EQ(here, ServerRead(server, folder, "larger-here.txt"));
            EXPECT_EQ(here, Read(L(L"larger-here.txt")));
            EXPECT_EQ(there, ServerRead(server, folder, "larger-there.txt"));
            EXPECT_EQ(there, Read(L(L"larger-there.txt")));
            ExpectLaterRunsChangeNothing(sync, &CRecordingSync::RunOnce);
            const std::set<std::string> files = {"larger-here.txt", "larger-there.txt"};
            EXPECT_EQ(files, LocalFiles(left));
            EXPECT_EQ(files, ServerFiles(server, folder));
        }
    }
}

TEST_F(SyncVsftpdTest, AFolderThatCanBeEnteredButNotListedHoldsBackDeletes)
{
    for (const SServer& server : VsftpdServersWithTimes()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"locked\\mine.txt"), "kept");
        Put(L(L"empty\\gone.txt"), "goes");
        Put(L(L"extra.txt"), "goes too");
        const std::string folder = MakeFolder(server, "unlistable");
        ServerFile(server, folder, "locked/theirs.txt", "unseen", Seconds(1));
        ServerFile(server, folder, "top.txt", "top", Seconds(1));
        ASSERT_TRUE(RunLinuxShell("mkdir " + ShellQuote(server.UnixRoot + "/" + folder + "/empty") + " && chown qlmtest: " +
                                  ShellQuote(server.UnixRoot + "/" + folder + "/empty") + " && chmod 311 " +
                                  ShellQuote(server.UnixRoot + "/" + folder + "/locked")));

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        MirrorFromServer(sync);
        sync.RunOnce();
        EXPECT_EQ("kept", Read(L(L"locked\\mine.txt")));
        EXPECT_FALSE(Exists(L(L"empty\\gone.txt"))) << Lines(sync);
        EXPECT_FALSE(Exists(L(L"extra.txt")));
        EXPECT_EQ("top", Read(L(L"top.txt")));
        EXPECT_EQ(1u, sync.Errors()) << Lines(sync);
        EXPECT_TRUE(sync.LoggedWith(L"error ", L"locked")) << Lines(sync);
        RunLinuxShell("chmod 755 " + ShellQuote(server.UnixRoot + "/" + folder + "/locked"));
    }
}

TEST_F(SyncVsftpdTest, AServerThatCannotKeepTimesIsNamedOnceAndTheCopiesAreDone)
{
    const SServer server = VsftpdWithoutTimes();
    const std::string folder = MakeFolder(server, "no-times");
    Put(L(L"a.txt"), "a");
    Put(L(L"b.txt"), "b");
    Put(L(L"c\\d.txt"), "d");
    auto owned = Between(server, folder);
    CRemoteSync& sync = *owned;
    MirrorToServer(sync);
    sync.RunOnce();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    EXPECT_TRUE(sync.LoggedWith(L"copy ", L"a.txt")) << Lines(sync);
    EXPECT_EQ(1u, Notices(sync, L"cannot keep file times")) << Lines(sync);
    EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt", "c/d.txt"}), ServerFiles(server, folder));
}

TEST_F(SyncVsftpdTest, AnOldVersionPutBackKeepsItsListedPrecisionAndNeverLosesToAnOlderFile)
{
    // A replace on the server broken between its renames left the newer
    // version aside; put back, its time is still the listing's minute, so
    // the local file of the same minute does not count as newer.
    const int64_t recent = RecentSeconds();
    for (const SServer& server : VsftpdServersWithTimes()) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        const std::string folder = MakeFolder(server, "aside-precision");
        Put(L(L"A.txt"), "older", SecondsToUnits(recent));
        ServerFile(server, folder, "~qlm0a9d662c.old.A.txt", "newer one", recent + 40);
        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        sync.RunOnce();
        EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
        EXPECT_EQ(std::set<std::string>{"A.txt"}, ServerFiles(server, folder));
        EXPECT_EQ("newer one", ServerRead(server, folder, "A.txt"));
        EXPECT_EQ("newer one", Read(L(L"A.txt")));
    }
}

namespace {

// A server folder gone since the compare (renamed on the server, as a share
// goes offline): the sync stops before its first step and the folder is not
// made again; on SFTP, on FTP with MLSD and on vsftpd, whose listing of a
// folder it cannot open is a success with no entries.
TEST_F(SyncVsftpdTest, AServerFolderGoneSinceTheCompareIsNeverMadeAgain)
{
    std::vector<SServer> servers = MainServers();
    servers.push_back(VsftpdServers().front());
    for (const SServer& server : servers) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        Put(L(L"new.txt"), "left only");
        Put(L(L"sub\\deep.txt"), "left only, in a folder");
        const std::string folder = MakeFolder(server, "gone");
        ServerFile(server, folder, "there.txt", "on the server", Seconds(1));
        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        sync.ResetCancel();
        ASSERT_EQ(0, sync.Run(JOB_SCAN_LEFT));
        ASSERT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
        const std::string unix = server.UnixRoot + "/" + folder;
        ASSERT_TRUE(RunLinuxShell("mv " + ShellQuote(unix) + " " + ShellQuote(unix + "-moved")));

        EXPECT_EQ(JOB_RESULT_FAILED, sync.Run(JOB_APPLY_FIRST)) << Lines(sync);
        EXPECT_TRUE(RunLinuxShell("test ! -e " + ShellQuote(unix))) << "the server folder is not made again";
        EXPECT_EQ(std::set<std::string>{"there.txt"}, ServerFiles(server, folder + "-moved"));
        EXPECT_FALSE(Exists(L(L"there.txt")));
        EXPECT_EQ(0u, Changes(sync)) << Lines(sync);
        EXPECT_TRUE(sync.LoggedWith(L"error 0 The right folder cannot be listed now", L"")) << Lines(sync);
    }
}

}  // namespace
