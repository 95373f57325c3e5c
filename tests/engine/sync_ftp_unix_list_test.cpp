// Whole sync runs against a test's own FTP server that lists as Unix servers
// without MLSD do (LIST with ls's options, dot-files only with "-a"):
// - "LIST -a" refused for one folder once the form is settled fails that
//   folder only: it is held back, every other folder is still listed with
//   its dot-files, so a mirror from the server never deletes local
//   dot-files;
// - a read-only account, whose server cannot store the file that would show
//   its clock: a server listing its own zone ahead of UTC while MDTM gives
//   UTC has its offset learned from a listed file; where nothing shows it,
//   the run says once that listed times are taken as UTC.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OwnServer.h"
#include "RemoteSyncFixture.h"

namespace {

const wchar_t kOffsetNotice[] = L"cannot learn the server's clock offset: its listed times are taken as UTC";

class SyncFtpUnixListTest : public RemoteSyncFixture {
protected:
    void SetUp() override
    {
        RemoteSyncFixture::SetUp();
        own.reset(new COwnServer(MainServer("ftp")));
        ASSERT_TRUE(own->Start());
        ASSERT_TRUE(own->ListAsUnix());
    }
    // The same file on both sides with the same time.
    void PutOnBoth(const std::string& folder, const std::string& relative, const std::string& content,
                   int64_t seconds)
    {
        std::wstring local = L(Utf8ToWide(relative));
        for (wchar_t& c : local)
            if (c == L'/')
                c = L'\\';
        Put(local, content, SecondsToUnits(seconds));
        ServerFile(own->Server(), folder, relative, content, seconds);
    }

    std::unique_ptr<COwnServer> own;
};

}  // namespace

TEST_F(SyncFtpUnixListTest, AListingRefusedForOneFolderFailsThatFolderAndHidesNoDotFilesElsewhere)
{
    ASSERT_TRUE(own->RefuseListAllOf("a-refused"));
    const std::string folder = MakeFolder(own->Server(), "refused");
    const int64_t recent = RecentSeconds();
    PutOnBoth(folder, ".top", "top dot-file", recent);
    PutOnBoth(folder, "a-refused/in.txt", "in", recent);
    PutOnBoth(folder, "z/.hidden", "hidden", recent);
    PutOnBoth(folder, "z/deeper/.hidden too", "hidden too", recent);
    PutOnBoth(folder, "z/plain.txt", "plain", recent);
    Put(L(L"z\\extra.txt"), "only here");

    // A mirror of the server onto the left side, deleting what the server
    // does not have.
    auto sync = Between(own->Server(), folder);
    sync->task.RuleOnlyLeft = ACTION_DELETE_LEFT;
    sync->task.RuleOnlyRight = ACTION_COPY_TO_LEFT;
    sync->task.RuleNewerLeft = ACTION_COPY_TO_LEFT;
    sync->task.RuleNewerRight = ACTION_COPY_TO_LEFT;
    sync->task.DeleteType = kDeleteFinally;
    sync->RunOnce();
    EXPECT_EQ(1u, sync->Errors()) << Lines(*sync);
    EXPECT_NE(std::string::npos, Lines(*sync).find("a-refused")) << Lines(*sync);
    // The rest is mirrored: only what the server does not have goes.
    EXPECT_TRUE(sync->LoggedWith(L"delete ", L"extra.txt")) << Lines(*sync);
    const std::set<std::string> files = {".top", "a-refused/in.txt", "z/.hidden", "z/deeper/.hidden too",
                                         "z/plain.txt"};
    EXPECT_EQ(files, LocalFiles(left));
    EXPECT_EQ(files, ServerFiles(own->Server(), folder));
}

TEST_F(SyncFtpUnixListTest, AReadOnlyServerListingItsOwnZoneHasItsOffsetLearnedFromAListedFile)
{
    ASSERT_TRUE(own->MakeReadOnly());
    ASSERT_TRUE(own->ListHoursAhead(2));
    const std::string folder = MakeFolder(own->Server(), "ahead");
    const int64_t recent = RecentSeconds();
    PutOnBoth(folder, "same.txt", "the same on both sides", recent);
    PutOnBoth(folder, "sub/also.txt", "also the same", recent - 600);
    // Newer on the server by an hour: it comes here, and only it (the
    // others, taken two hours ahead, would come too).
    Put(L(L"changed.txt"), "old here", SecondsToUnits(recent - 3600));
    ServerFile(own->Server(), folder, "changed.txt", "newer there", recent);

    auto sync = Between(own->Server(), folder);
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

TEST_F(SyncFtpUnixListTest, AReadOnlyServerWhoseOffsetNothingShowsIsNamedOnceAndTakenAsUtc)
{
    // LIST and MDTM give the same times: nothing tells whether they are
    // UTC; the run says so once, however many folders it lists.
    ASSERT_TRUE(own->MakeReadOnly());
    const std::string folder = MakeFolder(own->Server(), "unknown");
    const int64_t recent = RecentSeconds();
    PutOnBoth(folder, "same.txt", "the same on both sides", recent);
    PutOnBoth(folder, "a/b/deep.txt", "deep", recent);

    auto sync = Between(own->Server(), folder);
    sync->RunAll();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
    EXPECT_EQ(1u, Notices(*sync, kOffsetNotice)) << Lines(*sync);
}
