// Whole sync runs against FTP servers without MLSD: a test's own server that
// lists as Unix servers do (LIST with ls's options, dot-files only with
// "-a"), and vsftpd:
// - "LIST -a" refused for one folder once the form is settled fails that
//   folder only: it is held back, every other folder is still listed with
//   its dot-files, so a mirror from the server never deletes local
//   dot-files;
// - a read-only account, whose server cannot store the file that would show
//   its clock: a server listing its own zone ahead of UTC while MDTM gives
//   UTC has its offset learned from a listed file; where nothing shows it
//   (LIST and MDTM agree, as on vsftpd in its own zone), the run says once
//   that listed times are taken as UTC.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "OwnServer.h"
#include "RemoteSyncFixture.h"

namespace {

const wchar_t kOffsetNotice[] = L"cannot learn the server's clock offset: its listed times are taken as UTC";

class SyncFtpWithoutMlsdTest : public RemoteSyncFixture {
protected:
    // The test's own server, listing as Unix servers do.
    const SServer& StartUnixServer()
    {
        own.reset(new COwnServer(MainServer("ftp")));
        EXPECT_TRUE(own->Start());
        EXPECT_TRUE(own->ListAsUnix());
        return own->Server();
    }
    // The same file on both sides with the same time.
    void PutOnBoth(const SServer& server, const std::string& folder, const std::string& relative,
                   const std::string& content, int64_t seconds)
    {
        std::wstring local = L(Utf8ToWide(relative));
        for (wchar_t& c : local)
            if (c == L'/')
                c = L'\\';
        Put(local, content, SecondsToUnits(seconds));
        ServerFile(server, folder, relative, content, seconds);
    }

    std::unique_ptr<COwnServer> own;
};

}  // namespace

TEST_F(SyncFtpWithoutMlsdTest, AListingRefusedForOneFolderFailsThatFolderAndHidesNoDotFilesElsewhere)
{
    const SServer& server = StartUnixServer();
    ASSERT_TRUE(own->RefuseListAllOf("a-refused"));
    for (EMode mode : kModes) {
        SCOPED_TRACE(ModeName(mode));
        qlmtest::RemoveTree(left);
        const std::string folder = MakeFolder(server, "refused-" + std::to_string(mode));
        const int64_t recent = RecentSeconds();
        PutOnBoth(server, folder, ".top", "top dot-file", recent);
        PutOnBoth(server, folder, "a-refused/in.txt", "in", recent);
        PutOnBoth(server, folder, "z/.hidden", "hidden", recent);
        PutOnBoth(server, folder, "z/deeper/.hidden too", "hidden too", recent);
        PutOnBoth(server, folder, "z/plain.txt", "plain", recent);
        Put(L(L"z\\extra.txt"), "only here");
        ServerFile(server, folder, "z/theirs.txt", "only there", recent);
        // Inside the folder that cannot be listed, nothing moves.
        Put(L(L"a-refused\\mine.txt"), "only here, in it");
        ServerFile(server, folder, "a-refused/unseen.txt", "only there, in it", recent);

        auto sync = Between(server, folder);
        SetMode(*sync, mode);
        RunTwiceSettling(*sync, 1, [&](int run) {
            EXPECT_NE(std::string::npos, Lines(*sync).find("a-refused")) << Lines(*sync);
            if (run == 1) {
                // The rest follows the rules: what only one side has is copied
                // or deleted.
                EXPECT_EQ(mode == MIRROR_FROM_SERVER, sync->LoggedWith(L"delete ", L"extra.txt")) << Lines(*sync);
                EXPECT_EQ(mode == MIRROR_TO_SERVER, sync->LoggedWith(L"delete ", L"theirs.txt")) << Lines(*sync);
            }
        });
        std::set<std::string> files = {".top", "a-refused/in.txt", "z/.hidden", "z/deeper/.hidden too", "z/plain.txt"};
        if (mode != MIRROR_FROM_SERVER)
            files.insert("z/extra.txt");
        if (mode != MIRROR_TO_SERVER)
            files.insert("z/theirs.txt");
        std::set<std::string> localFiles = files, serverFiles = files;
        localFiles.insert("a-refused/mine.txt");
        serverFiles.insert("a-refused/unseen.txt");
        EXPECT_EQ(localFiles, LocalFiles(left));
        EXPECT_EQ(serverFiles, ServerFiles(server, folder));
        for (const std::string& file : files)
            EXPECT_EQ(ServerRead(server, folder, file), Read(L(Utf8ToWide(file)))) << file;
    }
}

TEST_F(SyncFtpWithoutMlsdTest, AReadOnlyServerListingItsOwnZoneHasItsOffsetLearnedFromAListedFile)
{
    const SServer& server = StartUnixServer();
    ASSERT_TRUE(own->MakeReadOnly());
    ASSERT_TRUE(own->ListHoursAhead(2));
    const std::string folder = MakeFolder(server, "ahead");
    const int64_t recent = RecentSeconds();
    PutOnBoth(server, folder, "same.txt", "the same on both sides", recent);
    PutOnBoth(server, folder, "sub/also.txt", "also the same", recent - 600);
    // Newer on the server by an hour: it comes here, and only it (the
    // others, taken two hours ahead, would come too).
    Put(L(L"changed.txt"), "old here", SecondsToUnits(recent - 3600));
    ServerFile(server, folder, "changed.txt", "newer there", recent);

    auto sync = Between(server, folder);
    sync->RunAll();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(0u, Notices(*sync, kOffsetNotice)) << Lines(*sync);
    EXPECT_TRUE(sync->LoggedWith(L"copy ", L"changed.txt")) << Lines(*sync);
    EXPECT_FALSE(sync->LoggedWith(L"copy ", L"same.txt")) << Lines(*sync);
    EXPECT_FALSE(sync->LoggedWith(L"copy ", L"also.txt")) << Lines(*sync);
    EXPECT_EQ("newer there", Read(L(L"changed.txt")));
    EXPECT_EQ("the same on both sides", Read(L(L"same.txt")));

    sync->ClearLog();
    sync->RunAll();
    EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
}

TEST_F(SyncFtpWithoutMlsdTest, AReadOnlyServerWhoseOffsetNothingShowsSaysOnceThatItsTimesAreTakenAsUtc)
{
    // LIST and MDTM give the same times: nothing tells whether they are
    // UTC; the run says so once, however many folders it lists.
    const SServer& server = StartUnixServer();
    ASSERT_TRUE(own->MakeReadOnly());
    const std::string folder = MakeFolder(server, "unknown");
    const int64_t recent = RecentSeconds();
    PutOnBoth(server, folder, "same.txt", "the same on both sides", recent);
    PutOnBoth(server, folder, "a/b/deep.txt", "deep", recent);

    auto sync = Between(server, folder);
    sync->RunAll();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
    EXPECT_EQ(1u, Notices(*sync, kOffsetNotice)) << Lines(*sync);
}

TEST_F(SyncFtpWithoutMlsdTest, VsftpdInItsOwnZoneOnAReadOnlyAccountSaysOnceThatItsTimesAreTakenAsUtc)
{
    // vsftpd gives its own zone's time in LIST and MDTM alike: where it
    // cannot store a file, nothing shows how far that zone is ahead.
    const SServer server = VsftpdReadOnly();
    ASSERT_FALSE(server.Port.empty());
    const std::string folder = MakeFolder(server, "read-only");
    ServerFile(server, folder, "a.txt", "a", RecentSeconds());
    ServerFile(server, folder, "b/c/d.txt", "d", RecentSeconds());

    auto sync = Between(server, folder);
    sync->RunOnce();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(1u, Notices(*sync, kOffsetNotice)) << Lines(*sync);
    EXPECT_EQ("d", Read(L(L"b\\c\\d.txt")));
}
