// Sync runs from start to end on real folders under Wine: scan both sides,
// compare, apply both directions and compare afresh, with a recording stand-in
// for the sync tab that notes every callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "LocalFileOps.h"
#include "RecordingSync.h"
#include "Sync.h"
#include "TestCloud.h"
#include "FolderTree.h"
#include "TestSupport.h"
#include "UnixSide.h"
#include "WalkFolder.h"

namespace {

// Gives each test a fresh temporary folder with an empty L and R in it and a recording sync
// pointed at both. A test puts files on the two sides, runs the jobs, then checks the files on
// disk and the lines the recorder noted. Members are built in the order they are declared, so dir
// has to stay above sync, whose initializer reads dir.Path().
class SyncApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        left = dir / L"L";
        right = dir / L"R";
        CreateDirectoryW(left.c_str(), nullptr);
        CreateDirectoryW(right.c_str(), nullptr);
        // The engine keeps its own copies of the two roots. A test that changes left or right
        // later has to set LeftPath or RightPath as well, or L() and R() would point elsewhere
        // than the sync.
        sync.LeftPath = left;
        sync.RightPath = right;
    }
    // The root is read at the time of the call, so after a test reassigns left or right these
    // helpers follow the new folder.
    std::wstring L(const std::wstring& relative) const { return left + L"\\" + relative; }
    std::wstring R(const std::wstring& relative) const { return right + L"\\" + relative; }

    qlmtest::TempDir dir;
    std::wstring left;
    std::wstring right;
    CRecordingSync sync{dir.Path()};
};

TEST_F(SyncApplyTest, TwoWaySyncMakesBothSidesEqualAndReportsEveryStepWithItsDirection)
{
    Put(L(L"onlyleft.txt"), "left only");
    Put(R(L"onlyright.txt"), "right only");
    // Put without a time dates the file kBaseTime, so one extra hour makes this side the newer one
    // and decides the direction of the copy.
    Put(L(L"newer-left.txt"), "new left", kBaseTime + kOneHour);
    Put(R(L"newer-left.txt"), "old right");
    Put(L(L"newer-right.txt"), "old left");
    Put(R(L"newer-right.txt"), "new right", kBaseTime + kOneHour);
    // Two and three levels of folders that the other side lacks have to be made there before the
    // file in them can be copied.
    Put(L(L"n1\\n2\\deep.txt"), "nested left");
    Put(R(L"r1\\r2\\r3\\x.txt"), "nested right");
    Put(L(L"common\\c1.txt"), "c1");
    Put(R(L"common\\c2.txt"), "c2");
    Put(L(L"\u00fcn\u00efc\u00f8d\u00e9-\u65e5\u672c.txt"), "non-ascii");
    Put(R(L"Ordner-\u00df\\Stra\u00dfe.txt"), "strasse");
    Put(L(L"readonly.txt"), "read-only left only");
    // The attribute is set after the content is written, because a read-only file cannot be opened
    // for writing. This one tests that the mark travels with a copy, ro-replaced.txt that a
    // read-only target can be overwritten.
    SetFileAttributesW(L(L"readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    Put(L(L"ro-replaced.txt"), "newer", kBaseTime + kOneHour);
    Put(R(L"ro-replaced.txt"), "older, read-only");
    SetFileAttributesW(R(L"ro-replaced.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    sync.RunAll();

    EXPECT_EQ(qlmtest::ReadTree(left), qlmtest::ReadTree(right));
    EXPECT_EQ(0u, sync.Errors());
    ExpectAllEqual(sync.Items(), L"left");
    ExpectAllEqual(sync.RightItems, L"right");
    EXPECT_EQ("left only", Read(R(L"onlyleft.txt")));
    EXPECT_EQ("right only", Read(L(L"onlyright.txt")));
    EXPECT_EQ("new left", Read(R(L"newer-left.txt")));
    EXPECT_EQ("new right", Read(L(L"newer-right.txt")));
    EXPECT_EQ("nested left", Read(R(L"n1\\n2\\deep.txt")));
    EXPECT_EQ("nested right", Read(L(L"r1\\r2\\r3\\x.txt")));
    EXPECT_EQ("non-ascii", Read(R(L"\u00fcn\u00efc\u00f8d\u00e9-\u65e5\u672c.txt")));
    EXPECT_EQ("strasse", Read(L(L"Ordner-\u00df\\Stra\u00dfe.txt")));
    EXPECT_EQ("newer", Read(R(L"ro-replaced.txt")));
    EXPECT_TRUE(GetFileAttributesW(R(L"readonly.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    // The left file was never marked read-only, so the mark seen here comes from the file that was
    // replaced: new content, old attribute.
    EXPECT_TRUE(GetFileAttributesW(R(L"ro-replaced.txt").c_str()) & FILE_ATTRIBUTE_READONLY);

    // Paths in the log are relative to the folder the recorder was given, hence the bare L and R.
    // The table is a selection: further lines in the log do not fail the test, and the loop checks
    // presence, not order.
    const struct {
        const wchar_t* Line;
    } expected[] = {
        {L"copy 69 0 L\\onlyleft.txt > R\\onlyleft.txt"},
        {L"copy 69 1 L\\onlyleft.txt > R\\onlyleft.txt"},
        {L"copy 68 1 R\\onlyright.txt > L\\onlyright.txt"},
        {L"copy 70 1 L\\newer-left.txt > R\\newer-left.txt"},
        {L"copy 71 1 R\\newer-right.txt > L\\newer-right.txt"},
        {L"create 1 R\\n1"},
        {L"create 1 R\\n1\\n2"},
        {L"copy 69 1 L\\n1\\n2\\deep.txt > R\\n1\\n2\\deep.txt"},
        {L"create 1 L\\r1\\r2\\r3"},
        {L"copy 68 1 R\\r1\\r2\\r3\\x.txt > L\\r1\\r2\\r3\\x.txt"},
        {L"copy 69 1 L\\common\\c1.txt > R\\common\\c1.txt"},
        {L"copy 68 1 R\\common\\c2.txt > L\\common\\c2.txt"},
        {L"copy 70 1 L\\ro-replaced.txt > R\\ro-replaced.txt"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(sync.Logged(e.Line)) << std::string(e.Line, e.Line + wcslen(e.Line));
    // Each copy is announced before it is reported done.
    auto log = sync.Log();
    // Gives the position of a line in the log, or the size of the log when the line is missing.
    // The comparison below therefore means something only because both of its lines were already
    // required by the table above.
    auto at = [&](const std::wstring& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at(L"copy 69 0 L\\onlyleft.txt > R\\onlyleft.txt"), at(L"copy 69 1 L\\onlyleft.txt > R\\onlyleft.txt"));
}

// A target path over the limit must give an error for that item while the rest is still synced.
// Cutting the path to fit would put the file under a wrong name, which the last loop looks for.
TEST_F(SyncApplyTest, APathTooLongOnTheOtherSideIsAnErrorAndNeverCutShort)
{
    // The right root is longer, so a path that fits on the left does not fit on the right.
    right = dir / std::wstring(120, L'r');
    CreateDirectoryW(right.c_str(), nullptr);
    sync.RightPath = right;
    std::wstring deep = L"d1234567890123456789\\d1234567890123456789\\d1234567890123456789";
    while (L(deep).size() < 200)
        deep += L"\\d1234567890";
    ASSERT_LT(L(deep + L"\\file.txt").size(), kMaxLocalPathLength);
    ASSERT_GT(R(deep + L"\\file.txt").size(), kMaxLocalPathLength);
    Put(L(deep + L"\\file.txt"), "deep");
    Put(L(L"short.txt"), "short");
    // Too long already on the left (Wine can make it): the scan reports it.
    std::wstring deeper = deep;
    // Here the folder path itself passes the limit, by at least 10 characters, so the scan meets a
    // folder that is too long before it could reach toolong.txt.
    while (L(deeper).size() < kMaxLocalPathLength + 10)
        deeper += L"\\e1234567890";
    Put(L(deeper + L"\\toolong.txt"), "too long");

    sync.RunAll();
    // The first folder of it that is too long is reported, and nothing below.
    bool scanReported = false;
    // The prefix "error 206 " is 10 characters and "L\" two more, which makes the 12 compared.
    // What follows the first 10 is the path without the temporary folder, so its length is held
    // against the limit less the length of that folder.
    for (const auto& line : sync.Log())
        scanReported |= line.compare(0, 12, L"error 206 L\\") == 0 && line.size() - 10 > kMaxLocalPathLength - dir.Path().size();
    EXPECT_TRUE(scanReported);

    EXPECT_EQ("short", Read(R(L"short.txt")));
    // The short file arrives although errors were counted, so one path that is too long does not
    // end the run.
    EXPECT_GT(sync.Errors(), 0u);
    EXPECT_TRUE(sync.LoggedWith(L"error 206 " + std::wstring(120, L'r'), L"\\d1234567890"));
    // Nothing under a cut name either.
    for (const auto& path : Paths(right))
        EXPECT_TRUE(path.find(L"file.tx") == std::wstring::npos && path.find(L"toolong") == std::wstring::npos)
            << std::string(path.begin(), path.end());
}

// With MoveToOld the replaced file goes into the folder ~fr_old under the root of its own side
// instead of being overwritten. One old version is kept per name: the second round loses version
// 1.
TEST_F(SyncApplyTest, MoveToOldKeepsTheReplacedVersion)
{
    sync.task.MoveToOld = true;
    Put(L(L"doc.txt"), "version 2", kBaseTime + kOneHour);
    Put(R(L"doc.txt"), "version 1");
    sync.RunAll();
    EXPECT_EQ("version 2", Read(R(L"doc.txt")));
    EXPECT_EQ("version 1", Read(R(L"~fr_old\\doc.txt")));
    EXPECT_TRUE(sync.Logged(L"move 70 1 R\\doc.txt > R\\~fr_old\\doc.txt"));

    // The next replacement moves the next old version over the first.
    Put(L(L"doc.txt"), "version 3", kBaseTime + 2 * kOneHour);
    // Version 3 is dated two hours after the base time because version 2 already has one hour.
    // With the same time the left file would not count as newer.
    sync.RunAll();
    EXPECT_EQ("version 3", Read(R(L"doc.txt")));
    EXPECT_EQ("version 2", Read(R(L"~fr_old\\doc.txt")));
}

// Runs the same one-way sync with the three delete types. With 0 the right-only file stays, with 1
// it leaves the side and turns up in the trash, with 2 it is in neither place.
TEST_F(SyncApplyTest, DeleteTypeDecidesWhatBecomesOfAFileOnlyOnTheRight)
{
    UnixTempDir trashHome;
    ASSERT_TRUE(CreateDirectoryW((trashHome.Path() + L"\\data").c_str(), nullptr));
    // Moves the trash into a folder of this test, so that the check below can look in
    // data\Trash\files and the user's own trash is left alone.
    _putenv(("XDG_DATA_HOME=" + trashHome.UnixPath() + "/data").c_str());

    struct SCase {
        uint8_t DeleteType;
        bool StaysOnRight;
        bool InTrash;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.DeleteType);
        // One-way rules: left to right, right-only items deleted.
        sync.task.RuleNewerLeft = 1;
        sync.task.RuleNewerRight = 1;
        sync.task.RuleOnlyLeft = 1;
        sync.task.RuleOnlyRight = 4;
        sync.task.DeleteType = c.DeleteType;
        // On the Unix side, beside the trash, for the recycle bin.
        UnixTempDir sides;
        // Both sides are new in each case, as the file deleted in one case must exist again in the
        // next. Put makes the right folder on the way to its first file.
        sync.LeftPath = sides.Path() + L"\\L";
        sync.RightPath = sides.Path() + L"\\R";
        CreateDirectoryW(sync.LeftPath.c_str(), nullptr);
        // The trash is shared by the three cases, so the delete type is part of the name. A file
        // left there by case 1 cannot be taken for the one of case 2.
        const std::wstring lonely = sync.RightPath + L"\\lonely-" + std::to_wstring(c.DeleteType) + L".txt";
        Put(lonely, "right only");
        Put(sync.LeftPath + L"\\kept.txt", "left");
        // The recorder is shared too. Without this, lines of an earlier case could answer the
        // questions asked of the log below.
        sync.ClearLog();

        sync.RunOnce();

        EXPECT_EQ(c.StaysOnRight, Exists(lonely));
        EXPECT_EQ(c.InTrash, Exists(trashHome.Path() + L"\\data\\Trash\\files\\lonely-" +
                                    std::to_wstring(c.DeleteType) + L".txt"));
        EXPECT_EQ("left", Read(sync.RightPath + L"\\kept.txt"));
        EXPECT_EQ(0u, sync.Errors());
        // The path stands in the log in full, since these sides lie outside the folder the
        // recorder was given. With type 0 there must be no deletion line at all, while types 1 and
        // 2 log the same kind of line.
        EXPECT_EQ(!c.StaysOnRight, sync.Logged(L"delete 68 1 " + lonely));
    }
}

TEST_F(SyncApplyTest, SkipDuringALargeCopyGivesUpThatFileAndTheRunGoesOn)
{
    // Six megabytes give the copy a middle in which the skip can arrive. The small file sorts
    // after it, so its arrival shows that the walk went on.
    Put(L(L"a-big.bin"), std::string(6 * 1024 * 1024, 'b'));
    Put(L(L"b-small.txt"), "small");
    Put(R(L"a-big.bin"), "older right version");
    // Makes the left file the newer one, so that the copy would replace an existing version. That
    // version must survive the skip.
    qlmtest::SetLastWriteTime(L(L"a-big.bin"), kBaseTime + kOneHour);
    sync.SkipDuring = L"a-big.bin";

    // The jobs are run one by one so that the result of each can be checked. The order is fixed:
    // the compare needs the left scan, and the applying works on what the compare decided.
    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    // A skipped file does not change the result of the pass, which is still 0, and it is not
    // counted as an error below.
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));

    EXPECT_TRUE(sync.Logged(L"skipped L\\a-big.bin"));
    EXPECT_FALSE(sync.Logged(L"copy 70 1 L\\a-big.bin > R\\a-big.bin"));
    EXPECT_EQ("older right version", Read(R(L"a-big.bin")));
    EXPECT_EQ("small", Read(R(L"b-small.txt")));
    // The full listing also shows that no partly written file was left under another name.
    EXPECT_EQ((std::vector<std::wstring>{L"a-big.bin", L"b-small.txt"}), Paths(right));
    EXPECT_EQ(0u, sync.Errors());
}

// The counterpart of the skip test with the same large file: here the pass itself ends with
// JOB_RESULT_CANCELLED and b-small.txt is not copied. In both tests the old right version stays
// whole.
TEST_F(SyncApplyTest, CancelEndsTheJobWithTheTargetUntouched)
{
    Put(L(L"a-big.bin"), std::string(6 * 1024 * 1024, 'b'), kBaseTime + kOneHour);
    Put(L(L"b-small.txt"), "small");
    Put(R(L"a-big.bin"), "older right version");
    sync.CancelDuring = L"a-big.bin";

    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    EXPECT_EQ(JOB_RESULT_CANCELLED, sync.Run(JOB_APPLY_FIRST));

    EXPECT_EQ("older right version", Read(R(L"a-big.bin")));
    EXPECT_EQ((std::vector<std::wstring>{L"a-big.bin"}), Paths(right));  // nothing after it, no temporary file
    // A cancelled copy must not be reported as a skipped one, and the next line shows that it is
    // not counted as an error either.
    EXPECT_FALSE(sync.Logged(L"skipped L\\a-big.bin"));
    EXPECT_EQ(0u, sync.Errors());
}

// The name is needed for the file, but delete type 0 does not delete, so the folder has to give
// way by a rename before the copy.
TEST_F(SyncApplyTest, AFileReplacesAFolderOfTheSameNameWhichIsRenamedWithDeleteTypeZero)
{
    Put(L(L"thing"), "a file on the left");
    Put(R(L"thing\\inside.txt"), "a folder on the right");
    sync.RunAll();
    EXPECT_EQ("a file on the left", Read(R(L"thing")));
    EXPECT_TRUE(sync.Logged(L"renamefolder 73 1 R\\thing"));
    // The folder moved to a free name, with its content.
    bool kept = false;
    // The exact new name is left open: it must begin with "thing_" and still hold inside.txt, as
    // in thing_ plus some suffix, then \inside.txt.
    for (const auto& path : Paths(right))
        kept |= path.find(L"thing_") == 0 && path.find(L"\\inside.txt") != std::wstring::npos;
    EXPECT_TRUE(kept);
}

// The reverse case: the file on the right has to go before a folder of that name can be made for
// inside.txt. Because the file is deleted for good and not renamed, the two trees can be compared
// as equal at the end.
TEST_F(SyncApplyTest, AFolderReplacesAFileOfTheSameNameWhichIsDeletedWithDeleteTypeTwo)
{
    sync.task.DeleteType = kDeleteFinally;
    Put(L(L"thing\\inside.txt"), "a folder on the left");
    Put(R(L"thing"), "a file on the right");
    sync.RunAll();
    EXPECT_EQ("a folder on the left", Read(R(L"thing\\inside.txt")));
    EXPECT_TRUE(sync.Logged(L"delete 74 1 R\\thing"));
    EXPECT_TRUE(sync.Logged(L"copy 74 1 L\\thing\\inside.txt > R\\thing\\inside.txt"));
    EXPECT_EQ(qlmtest::ReadTree(left), qlmtest::ReadTree(right));
}

// Makes the left side the master: newer files on the right are overwritten too, and files found
// only on the right are deleted. Deletion is final, so a file wrongly deleted is missing in the
// checks and not merely moved.
void SetOneWayWithDeletion(SSyncTask& task)
{
    task.RuleNewerLeft = 1;
    task.RuleNewerRight = 1;
    task.RuleOnlyLeft = 1;
    task.RuleOnlyRight = 4;
    task.DeleteType = kDeleteFinally;
}

// A folder that cannot be listed looks empty, and under these rules its files on the right would
// then count as right-only and be deleted. The failed listing must protect all that lies below it
// on the other side, here at two depths.
TEST_F(SyncApplyTest, AnUnreadableFolderLeavesTheOtherSidesFilesInPlace)
{
    SetOneWayWithDeletion(sync.task);
    Put(L(L"locked\\unseen.txt"), "left, cannot be listed");
    Put(R(L"locked\\x.txt"), "right x");
    Put(R(L"locked\\deeper\\y.txt"), "right y");
    Put(R(L"stray.txt"), "right only, deleted by the rules");
    // The recorder makes the listing of the left folder fail. The file put there is never seen by
    // the scan.
    sync.UnreadableFolder = L"\\L\\locked";

    sync.RunOnce();

    EXPECT_TRUE(sync.Logged(L"error 5 L\\locked"));
    EXPECT_EQ("right x", Read(R(L"locked\\x.txt")));
    EXPECT_EQ("right y", Read(R(L"locked\\deeper\\y.txt")));
    // The control: stray.txt is deleted in the same run, so the files above stayed because of the
    // failed listing and not because deletion was off.
    EXPECT_FALSE(Exists(R(L"stray.txt")));
}

// The link exists only on the right, where the rules delete. Entering it as a normal folder would
// delete precious.txt, which lies outside both sides.
TEST_F(SyncApplyTest, AFolderLinkIsNeitherEnteredNorDeletedThrough)
{
    // On the Unix side, where a link can be made (Wine reports it as a
    // folder with the reparse-point mark).
    UnixTempDir unixDir;
    sync.LeftPath = unixDir.Path() + L"\\L";
    sync.RightPath = unixDir.Path() + L"\\R";
    CreateDirectoryW(sync.LeftPath.c_str(), nullptr);
    CreateDirectoryW(sync.RightPath.c_str(), nullptr);
    Put(unixDir.Path() + L"\\outside\\precious.txt", "must stay");
    // The target is relative to the folder holding the link, so from R it leads to outside, next
    // to L and R.
    ASSERT_TRUE(StartLinuxProgram("/bin/ln -s ../outside " + unixDir.UnixPath() + "/R/link"));
    const std::wstring link = sync.RightPath + L"\\link";
    // The program runs on its own, so the link may not be there yet when the call returns. The
    // loop waits up to 500 times 10 ms, about 5 seconds, until the file can be seen through the
    // link.
    for (int wait = 0; wait < 500 && !Exists(link + L"\\precious.txt"); ++wait)
        Sleep(10);
    // Without the reparse mark the link would look like an ordinary folder and the test would
    // prove nothing, so it stops here.
    ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    SetOneWayWithDeletion(sync.task);

    sync.RunOnce();

    EXPECT_EQ("must stay", Read(unixDir.Path() + L"\\outside\\precious.txt"));
    EXPECT_FALSE(Exists(sync.LeftPath + L"\\link"));  // not copied through either
}

// Splits a 64-bit time into the two halves of a FILETIME. For example 0x0000000500000007 gives low
// part 7 and high part 5. The remote test below joins them again to compare with kBaseTime.
FILETIME Time(uint64_t units) { return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)}; }

// Uploads, downloads and one download that fails, all in one run. The first pass writes on the
// remote side and the second on the left, so both have to run before the checks.
TEST_F(SyncApplyTest, ARemoteSideIsUploadedToAndDownloadedFromWithoutLosingTheOldFileOnFailure)
{
    auto* cloud = new CTestCloud();
    sync.RightConnection = cloud;  // the engine owns it
    sync.task.RightKind = LOCATION_SFTP;
    sync.RightPath = L"/remote";
    cloud->AddFolder(L"/", L"remote");
    Put(L(L"a.txt"), "left only");
    Put(L(L"sub\\b.txt"), "left only, in a folder");
    cloud->AddFile(L"/remote", L"c.txt", "right only", Time(kBaseTime));
    Put(L(L"d.txt"), "old left");
    cloud->AddFile(L"/remote", L"d.txt", "newer right", Time(kBaseTime + kOneHour));
    Put(L(L"e.txt"), "old left e");
    cloud->AddFile(L"/remote", L"e.txt", "newer right e", Time(kBaseTime + kOneHour));
    // A read-only file is replaced by the download and stays read-only.
    Put(L(L"f.txt"), "old left f");
    SetFileAttributesW(L(L"f.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    cloud->AddFile(L"/remote", L"f.txt", "newer right f", Time(kBaseTime + kOneHour));

    sync.ResetCancel();
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    // Deleted between compare and apply, so the plan still holds a download whose source no longer
    // exists. Before the compare it would simply have been a left-only file.
    cloud->Delete(nullptr, L"/remote/e.txt", false, false);  // its download will fail
    EXPECT_EQ(0, sync.Run(JOB_APPLY_FIRST));
    // The failed download of e.txt does not make the pass fail: the other files still arrive and
    // the result is 0.
    EXPECT_EQ(0, sync.Run(JOB_APPLY_SECOND));

    ASSERT_NE(nullptr, cloud->Find(L"/remote/a.txt"));
    EXPECT_EQ("left only", cloud->Find(L"/remote/a.txt")->Content);
    ASSERT_NE(nullptr, cloud->Find(L"/remote/sub/b.txt"));
    // The upload has to carry the time of the local file. Were it the time of the upload, the next
    // compare would find the two sides different.
    EXPECT_EQ(kBaseTime, (static_cast<uint64_t>(cloud->Find(L"/remote/sub/b.txt")->Modified.dwHighDateTime) << 32) |
                             cloud->Find(L"/remote/sub/b.txt")->Modified.dwLowDateTime);
    EXPECT_EQ("right only", Read(L(L"c.txt")));
    EXPECT_EQ("newer right", Read(L(L"d.txt")));
    EXPECT_EQ("old left e", Read(L(L"e.txt")));
    EXPECT_EQ("newer right f", Read(L(L"f.txt")));
    EXPECT_TRUE(GetFileAttributesW(L(L"f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(sync.Logged(L"copy 69 1 L\\a.txt > /remote/a.txt"));
    EXPECT_TRUE(sync.Logged(L"create 1 /remote/sub"));
    EXPECT_TRUE(sync.Logged(L"copy 68 1 /remote/c.txt > L\\c.txt"));
    EXPECT_TRUE(sync.Logged(L"copy 71 1 /remote/d.txt > L\\d.txt"));
    EXPECT_FALSE(sync.Logged(L"copy 71 1 /remote/e.txt > L\\e.txt"));
    // No temporary file stayed behind.
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt", L"c.txt", L"d.txt", L"e.txt", L"f.txt", L"sub\\", L"sub\\b.txt"}), Paths(left));

    // A fresh compare finds the uploaded and downloaded files equal.
    EXPECT_EQ(0, sync.Run(JOB_SCAN_LEFT));
    EXPECT_EQ(0, sync.Run(JOB_SCAN_COMPARE));
    for (SFileItem* item : sync.Items()) {
        // e.txt now exists on the left alone, so it cannot be equal. The folder sub has its own
        // result, COMPARE_BOTH_FOLDERS, which is why two values are accepted.
        if (item->Name != L"e.txt") {
            EXPECT_TRUE(static_cast<SSyncItem*>(item)->Result == COMPARE_EQUAL ||
                        static_cast<SSyncItem*>(item)->Result == COMPARE_BOTH_FOLDERS)
                << std::string(item->Name.begin(), item->Name.end());
        }
    }
}

// A side's top folder gone since the compare (renamed, its drive removed, a
// share offline), or another folder in its place: the first pass does
// nothing and says which; the second pass, which writes on the left, does
// nothing when the left one went after the first. A gone folder is never
// made again.
TEST_F(SyncApplyTest, ATopFolderGoneSinceTheCompareIsNeverMadeAgainAndNothingIsDone)
{
    struct SCase {
        const char* What;
        bool Left;            // the left folder goes, else the right one
        bool AnotherInPlace;  // a new empty folder made under its name
        bool AfterTheFirstPass;
        const wchar_t* Says;
    };
    const SCase cases[] = {
        {"right renamed", false, false, false, L"is gone since the compare"},
        {"right replaced", false, true, false, L"is not the folder the compare saw"},
        {"left renamed", true, false, false, L"is gone since the compare"},
        {"left renamed after the first pass", true, false, true, L"is gone since the compare"},
    };
    int round = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case has its own folder and its own recorder, so neither the renamed folders nor
        // the error count reach the next case.
        const std::wstring base = dir / (L"case" + std::to_wstring(++round));
        CRecordingSync run(base);
        run.LeftPath = base + L"\\L";
        run.RightPath = base + L"\\R";
        Put(run.LeftPath + L"\\onlyleft.txt", "left only");
        Put(run.LeftPath + L"\\sub\\deep.txt", "left only, in a folder");
        Put(run.RightPath + L"\\onlyright.txt", "right only");
        Put(run.RightPath + L"\\right\\deeper.txt", "right only, in a folder");
        run.ResetCancel();
        ASSERT_EQ(0, run.Run(JOB_SCAN_LEFT));
        ASSERT_EQ(0, run.Run(JOB_SCAN_COMPARE));
        if (c.AfterTheFirstPass) {
            ASSERT_EQ(0, run.Run(JOB_APPLY_FIRST));
            // The first pass has rightly logged copies and new folders. They are cleared because
            // the last check of the case demands a log without any.
            run.ClearLog();
        }
        const std::wstring gone = c.Left ? run.LeftPath : run.RightPath;
        const std::wstring kept = c.Left ? run.RightPath : run.LeftPath;
        // Taken right before the rename, so in the case after the first pass it includes what that
        // pass has written.
        const std::vector<std::wstring> keptBefore = Paths(kept);
        ASSERT_TRUE(MoveFileW(gone.c_str(), (gone + L"-moved").c_str()));
        if (c.AnotherInPlace) {
            // The path exists again but is another folder, and empty. A check for mere existence
            // would pass and the sync would treat the new folder as the one compared.
            ASSERT_TRUE(CreateDirectoryW(gone.c_str(), nullptr));
        }

        EXPECT_EQ(JOB_RESULT_FAILED, run.Run(c.AfterTheFirstPass ? JOB_APPLY_SECOND : JOB_APPLY_FIRST));
        EXPECT_EQ(c.AnotherInPlace, Exists(gone)) << "the gone folder is not made again";
        if (c.AnotherInPlace) {
            EXPECT_TRUE(Paths(gone).empty());
        }
        EXPECT_EQ(keptBefore, Paths(kept)) << "nothing done on the other side";
        EXPECT_EQ(1u, run.Errors()) << "the pass says why";
        // The text is built from the case, for example: error 0 The right folder is gone since the
        // compare, nothing was changed: followed by the full path in quotes. What stands in the
        // bracket after it is left open.
        EXPECT_TRUE(run.LoggedWith(L"error 0 The " + std::wstring(c.Left ? L"left" : L"right") + L" folder " + c.Says +
                                       L", nothing was changed: \"" + gone + L"\" (",
                                   L""));
        EXPECT_FALSE(run.LoggedWith(L"copy", L"") || run.LoggedWith(L"create", L""));
    }
}

// The same for a server side whose folder cannot be listed since the
// compare; a server that lists a folder it does not have as empty (the
// first sync into a new folder) is synced as before.
TEST_F(SyncApplyTest, ARemoteTopFolderThatNoLongerListsIsNeverWrittenTo)
{
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "gone" : "listed");
        const std::wstring base = dir / (gone ? L"gone" : L"listed");
        CRecordingSync run(base);
        auto* cloud = new CTestCloud();
        // The folder /remote is not added to the cloud. Its listing is empty and succeeds, which
        // is the first sync into a new folder that must keep working.
        run.RightConnection = cloud;  // the engine owns it
        run.task.RightKind = LOCATION_SFTP;
        run.LeftPath = base + L"\\L";
        run.RightPath = L"/remote";
        Put(run.LeftPath + L"\\a.txt", "left only");
        Put(run.LeftPath + L"\\sub\\b.txt", "left only, in a folder");
        run.ResetCancel();
        ASSERT_EQ(0, run.Run(JOB_SCAN_LEFT));
        ASSERT_EQ(0, run.Run(JOB_SCAN_COMPARE));
        if (gone)
            cloud->FailListing(L"/remote");
        EXPECT_EQ(gone ? JOB_RESULT_FAILED : JOB_RESULT_OK, run.Run(JOB_APPLY_FIRST));
        size_t writes = 0;
        // Counts the calls that write, by the start of their names. The listed case expects three:
        // the uploads of a.txt and b.txt and the creation of sub.
        for (const std::wstring& call : cloud->Calls())
            writes += call.compare(0, 6, L"Upload") == 0 || call.compare(0, 12, L"CreateFolder") == 0;
        EXPECT_EQ(gone ? 0u : 3u, writes);
        EXPECT_EQ(gone, run.LoggedWith(L"error 0 The right folder cannot be listed now", L"\"/remote"));
    }
}

// One option governs both directions: with it on, an empty folder is copied and a folder emptied
// by deletion is removed. With it off, the empty folder is not copied and the emptied one stays,
// though its file is deleted.
TEST_F(SyncApplyTest, EmptyFoldersAreCreatedAndRemovedOnlyWhenAskedFor)
{
    struct SCase {
        bool EmptyFolders;
        bool EmptyCopied;
        bool RightFolderRemoved;
    } cases[] = {{true, true, true}, {false, false, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.EmptyFolders);
        // Both sides are built anew, because the first case leaves a copied folder and a removed
        // one behind.
        qlmtest::RemoveTree(left);
        qlmtest::RemoveTree(right);
        CreateDirectoryW(left.c_str(), nullptr);
        CreateDirectoryW(right.c_str(), nullptr);
        SetOneWayWithDeletion(sync.task);
        sync.task.EmptyFolders = c.EmptyFolders;
        ASSERT_TRUE(CreateDirectoryW(L(L"empty").c_str(), nullptr));
        Put(R(L"gone\\x.txt"), "right only");
        sync.ClearLog();

        sync.RunOnce();

        EXPECT_EQ(c.EmptyCopied, Exists(R(L"empty")));
        EXPECT_FALSE(Exists(R(L"gone\\x.txt")));  // its file goes either way
        EXPECT_EQ(c.RightFolderRemoved, !Exists(R(L"gone")));
        EXPECT_EQ(c.RightFolderRemoved, sync.Logged(L"rmdir -1 1 R\\gone"));
        EXPECT_EQ(0u, sync.Errors());
    }
}

TEST_F(SyncApplyTest, WithCopyAclCopiesAndNewFoldersTakeTheSecurityWithoutErrors)
{
    // Covers a file in a folder that has to be made on the right and a plain file going the other
    // way. The test asks for correct content and no errors, and does not compare the security
    // itself.
    sync.task.CopyACL = true;
    Put(L(L"f\\a.txt"), "a");
    Put(R(L"b.txt"), "b");
    sync.RunAll();
    EXPECT_EQ("a", Read(R(L"f\\a.txt")));
    EXPECT_EQ("b", Read(L(L"b.txt")));
    EXPECT_EQ(0u, sync.Errors());
    ExpectAllEqual(sync.Items(), L"left");
}

// Entries of the temporary folder itself whose names begin with prefix.
// Only its top level is looked at: the folders in it belong to tests running
// in other processes at the same time, and under Wine a folder that is being
// listed cannot be removed (its removal there would fail with a sharing
// violation).
size_t TemporaryFilesNamed(const std::wstring& prefix)
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    size_t count = 0;
    WIN32_FIND_DATAW data;
    // GetTempPathW returns the folder with a backslash at the end, so the prefix can follow
    // directly.
    const HANDLE find = FindFirstFileW((std::wstring(folder) + prefix + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        // The name is compared again because a wildcard search can also match short 8.3 names. The
        // comparison adds 1 for a match and 0 otherwise.
        count += std::wstring(data.cFileName).compare(0, prefix.size(), prefix) == 0;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

TEST_F(SyncApplyTest, ARemoteToRemoteCopyGoesThroughATemporaryFileThatNeverStays)
{
    auto* leftCloud = new CTestCloud();
    auto* rightCloud = new CTestCloud();
    sync.LeftConnection = leftCloud;
    sync.RightConnection = rightCloud;
    sync.task.LeftKind = LOCATION_SFTP;
    sync.task.RightKind = LOCATION_FTP;
    sync.LeftPath = L"/a";
    sync.RightPath = L"/b";
    leftCloud->AddFolder(L"/", L"a");
    rightCloud->AddFolder(L"/", L"b");
    // The process id keeps the names apart from those of another run of this test at the same
    // time, whose temporary files would otherwise be counted in the shared temporary folder.
    const std::wstring copied = L"r2r-copied-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const std::wstring skipped = L"r2r-skipped-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    leftCloud->AddFile(L"/a", copied, "goes across", Time(kBaseTime));
    leftCloud->AddFile(L"/a", skipped, "skipped on its way up", Time(kBaseTime));
    // The temporary file is named after the source with an underscore behind it. Matching that
    // longer name lets the download finish and skips the upload, the moment when a temporary file
    // exists and could be left behind.
    sync.SkipAtStart = skipped + L"_";  // the upload from the temporary file

    sync.RunOnce();

    ASSERT_NE(nullptr, rightCloud->Find(L"/b/" + copied));
    EXPECT_EQ("goes across", rightCloud->Find(L"/b/" + copied)->Content);
    EXPECT_EQ(nullptr, rightCloud->Find(L"/b/" + skipped));
    EXPECT_TRUE(sync.LoggedWith(L"skipped ", skipped));
    EXPECT_TRUE(sync.LoggedWith(L"copy 69 1 ", L"> /b/" + copied));  // from the temporary file
    EXPECT_EQ(0u, TemporaryFilesNamed(copied));
    EXPECT_EQ(0u, TemporaryFilesNamed(skipped));
    EXPECT_EQ(0u, sync.Errors());
}

// A deletion chosen in the results view after the compare, on a server
// that gives no folder identities: a folder that lists exactly like one that
// stays may be a link to it, and nothing is deleted in it.
TEST_F(SyncApplyTest, ADeletionChosenAfterTheCompareNeverGoesThroughAServerFolderListingLikeOneThatStays)
{
    // Adds a record of notices to the recorder. A refused deletion is told through OnNotice, and
    // the test needs its exact text.
    class CNoticingSync : public CRecordingSync {
    public:
        using CRecordingSync::CRecordingSync;
        void OnNotice(const std::wstring& text) override { Notices.push_back(text); }
        std::vector<std::wstring> Notices;
    } noticing{dir.Path()};
    auto* cloud = new CTestCloud();
    noticing.RightConnection = cloud;
    noticing.task.RightKind = LOCATION_FTP;
    noticing.task.DeleteType = kDeleteFinally;
    noticing.LeftPath = left;
    noticing.RightPath = L"/remote";
    cloud->AddFolder(L"/", L"remote");
    for (const wchar_t* folder : {L"docs", L"copy", L"other"}) {
        cloud->AddFolder(L"/remote", folder);
        // folder is a pointer, so one side is made a wstring to compare the text and not the
        // addresses. The contents differ in length, 5 characters against 6, so other lists
        // differently from docs and copy, which are alike in name, size and time.
        const std::string content = folder == std::wstring(L"other") ? "other" : "report";
        cloud->AddFile(std::wstring(L"/remote/") + folder, L"report.txt", content, Time(kBaseTime));
        // The left side holds the same files, so the compare plans no deletion of its own. The
        // deletions come from the loop below alone.
        Put(L(std::wstring(folder) + L"\\report.txt"), content);
    }

    noticing.ResetCancel();
    ASSERT_EQ(0, noticing.Run(JOB_SCAN_LEFT));
    ASSERT_EQ(0, noticing.Run(JOB_SCAN_COMPARE));
    EXPECT_TRUE(noticing.Notices.empty());
    // "Delete right" on the folders copy and other, as the results view
    // sets it.
    for (SFileItem* raw : noticing.RightItems) {
        auto* folder = static_cast<SSyncItem*>(raw);
        if (folder->Name == L"docs")
            continue;
        folder->Action = ACTION_DELETE_RIGHT;
        // The files in the folder carry actions of their own, so they are set along with the
        // folder.
        for (SFileItem* file : *folder->Children) static_cast<SSyncItem*>(file)->Action = ACTION_DELETE_RIGHT;
    }
    EXPECT_EQ(0, noticing.Run(JOB_APPLY_FIRST));
    EXPECT_EQ(0, noticing.Run(JOB_APPLY_SECOND));

    EXPECT_NE(nullptr, cloud->Find(L"/remote/copy/report.txt"));
    EXPECT_NE(nullptr, cloud->Find(L"/remote/docs/report.txt"));
    EXPECT_EQ(nullptr, cloud->Find(L"/remote/other/report.txt"));  // like no folder that stays
    // One notice for the whole folder, not one for each entry in it, and none for other, which was
    // deleted.
    ASSERT_EQ(1u, noticing.Notices.size());
    EXPECT_EQ(L"Not deleted, a folder that cannot be told from a link to the folder \"/remote/docs\", which stays "
              L"(the same entries, sizes and times): \"/remote/copy\"",
              noticing.Notices[0]);
}

TEST_F(SyncApplyTest, ASkippedUploadIsReportedAndTheWalkGoesOnWithTheNextFile)
{
    auto* cloud = new CTestCloud();
    sync.RightConnection = cloud;
    sync.task.RightKind = LOCATION_FTP;
    sync.RightPath = L"/up";
    cloud->AddFolder(L"/", L"up");
    Put(L(L"1-skipped.txt"), "skipped");
    Put(L(L"2-sent.txt"), "sent");
    // The skip comes before anything is sent, so the server must have no trace of the first file.
    // The second sorts after it and shows that the walk continued.
    sync.SkipAtStart = L"1-skipped.txt";

    sync.RunOnce();

    EXPECT_TRUE(sync.Logged(L"skipped L\\1-skipped.txt"));
    EXPECT_EQ(nullptr, cloud->Find(L"/up/1-skipped.txt"));
    ASSERT_NE(nullptr, cloud->Find(L"/up/2-sent.txt"));
    EXPECT_EQ("sent", cloud->Find(L"/up/2-sent.txt")->Content);
    EXPECT_EQ(0u, sync.Errors());
}

}  // namespace
