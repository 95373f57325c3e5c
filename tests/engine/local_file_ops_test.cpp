// Local file operations on real files under Wine: the chunked copy with its
// progress, cancel and safe replacement, times, security, moves across
// drives, folder trees, free names and deletion by delete type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocalFileOps.h"
#include "SameBytes.h"
#include "TestSupport.h"
#include "UnixSide.h"
#include "WalkFolder.h"

namespace {

using qlmtest::ReadFileBytes;
using qlmtest::WriteFileBytes;

// Runs each operation on real files and then reads back contents, times, attributes and the sorted
// list of names in the folder. That list matters as much as the content, because a leftover
// temporary file shows up in it as an extra entry. Progress and notify callbacks write into log
// structs passed as untyped pointers, so a test can see how far an operation got and stop it at a
// chosen point. Checks that depend on the clock or on a Linux program repeat or wait, since
// neither runs in step with the test.
std::string ReadAll(const std::wstring& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << "cannot read";
    return bytes;
}

// Folders count too. Any failure to read the attributes counts as absent, not only a missing file.
bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The lambda captures nothing and gets the vector through the context pointer instead. Subfolders
// are listed by name like files.
std::vector<std::wstring> FolderNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WalkFolder(
        [](const std::wstring&, const WIN32_FIND_DATAW& data, void* context) {
            static_cast<std::vector<std::wstring>*>(context)->push_back(data.cFileName);
            return true;
        },
        &names, folder, L"*", false);
    // The order of enumeration depends on the file system, so without sorting the exact list
    // comparisons could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
}

FILETIME LastWrite(const std::wstring& path)
{
    // Zeroed first, so a file that cannot be read yields time 0, which does not match the times
    // the tests set.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
uint64_t Units(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// In units of 100 ns this is exactly 13,000,000,000 seconds, so a file system that stores only
// whole seconds keeps it unchanged.
const uint64_t kSomeTime = 130000000000000000ull;  // 2012

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    // The first term alone repeats every 256 bytes, so i / 4099 is added to tell chunks apart.
    // Byte 0 is 0, while the byte at 1 MiB is 255 (1048576 / 4099 = 255, the first term being 0
    // modulo 256). A chunk written at the wrong offset therefore shows.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
    return bytes;
}

struct SProgressLog {
    std::vector<int64_t> Done;
    // Stays -1 if the callback is never called.
    int64_t Total = -1;
    // The largest size_t, a count of calls no test reaches, so by default nothing is cancelled.
    size_t CancelAtCall = static_cast<size_t>(-1);
};

// The call is logged before the decision, so it counts itself: with CancelAtCall = 2 the second
// call already returns the cancel code.
int RecordProgress(const int64_t* total, const int64_t* done, void* data)
{
    auto* log = static_cast<SProgressLog*>(data);
    log->Total = *total;
    log->Done.push_back(*done);
    return log->Done.size() >= log->CancelAtCall ? kProgressCancel : kProgressContinue;
}

class LocalFileOpsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with its own folder
    // and the name lists can be compared in full.
    qlmtest::TempDir dir;
};

TEST_F(LocalFileOpsTest, CopyReportsProgressAfterEveryChunkAndKeepsTimeAndAttributes)
{
    // 3,158,073 bytes: three full chunks of 1 MiB and a short one, so the last, partial chunk is
    // tested as well.
    const std::string content = Pattern(3 * 1024 * 1024 + 12345);
    ASSERT_TRUE(WriteFileBytes(dir / L"big.bin", content));
    ASSERT_TRUE(qlmtest::SetLastWriteTime(dir / L"big.bin", kSomeTime));
    SetFileAttributesW((dir / L"big.bin").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);

    SProgressLog log;
    ASSERT_TRUE(CopyFileWithProgress(dir / L"big.bin", dir / L"copy.bin", RecordProgress, &log));
    EXPECT_TRUE(qlmtest::SameBytes(content, ReadAll(dir / L"copy.bin")));
    EXPECT_EQ(kSomeTime, Units(LastWrite(dir / L"copy.bin")));
    EXPECT_TRUE(GetFileAttributesW((dir / L"copy.bin").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(static_cast<int64_t>(content.size()), log.Total);
    // Five reports for four chunks: one with 0 before any data, one after each full MiB, and the
    // last with the exact size.
    EXPECT_EQ((std::vector<int64_t>{0, 1 << 20, 2 << 20, 3 << 20, static_cast<int64_t>(content.size())}), log.Done);
    EXPECT_EQ((std::vector<std::wstring>{L"big.bin", L"copy.bin"}), FolderNames(dir.Path()));
}

TEST_F(LocalFileOpsTest, CopyOverReadOnlyDestinationLeavesItReadOnly)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"new.txt", "new content"));
    ASSERT_TRUE(WriteFileBytes(dir / L"old.txt", "old"));
    SetFileAttributesW((dir / L"old.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    ASSERT_TRUE(CopyFileWithProgress(dir / L"new.txt", dir / L"old.txt", nullptr, nullptr));
    EXPECT_EQ("new content", ReadAll(dir / L"old.txt"));
    // new.txt was not read-only, so the flag found here comes from the file that was replaced, not
    // from the source.
    EXPECT_TRUE(GetFileAttributesW((dir / L"old.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(LocalFileOpsTest, CancelledCopyLeavesTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"source.bin", Pattern(3 * 1024 * 1024)));
    ASSERT_TRUE(WriteFileBytes(dir / L"target.bin", "the old version"));
    // The first call reports 0 bytes and the second 1 MiB, so the copy is stopped with two of its
    // three MiB still to come.
    SProgressLog log;
    log.CancelAtCall = 2;  // after the first chunk

    EXPECT_FALSE(CopyFileWithProgress(dir / L"source.bin", dir / L"target.bin", RecordProgress, &log));
    // Read before anything else touches the system, since the next Windows call may overwrite the
    // last error.
    EXPECT_EQ(static_cast<DWORD>(ERROR_REQUEST_ABORTED), GetLastError());
    EXPECT_EQ("the old version", ReadAll(dir / L"target.bin"));
    EXPECT_EQ((std::vector<std::wstring>{L"source.bin", L"target.bin"}), FolderNames(dir.Path()));
}

TEST_F(LocalFileOpsTest, FailedCopiesLeaveTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"source.txt", "source"));
    ASSERT_TRUE(WriteFileBytes(dir / L"target.txt", "old"));

    // The source is missing.
    EXPECT_FALSE(CopyFileWithProgress(dir / L"missing.txt", dir / L"target.txt", nullptr, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // The destination is a folder.
    ASSERT_TRUE(CreateDirectoryW((dir / L"folder").c_str(), nullptr));
    EXPECT_FALSE(CopyFileWithProgress(dir / L"source.txt", dir / L"folder", nullptr, nullptr));
    // The destination's folder is missing.
    EXPECT_FALSE(CopyFileWithProgress(dir / L"source.txt", dir / L"nowhere\\target.txt", nullptr, nullptr));

    EXPECT_EQ("old", ReadAll(dir / L"target.txt"));
    EXPECT_EQ((std::vector<std::wstring>{L"folder", L"source.txt", L"target.txt"}), FolderNames(dir.Path()));
    // A copy aimed at a folder's name has to fail, not drop the file inside that folder.
    EXPECT_TRUE(FolderNames(dir / L"folder").empty());
}

TEST_F(LocalFileOpsTest, CopyIntoAFileThatIsInUseFailsWithTheOldFileIntact)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"source.txt", "source"));
    ASSERT_TRUE(WriteFileBytes(dir / L"target.txt", "old"));
    // Sharing is for reading only, so as long as this handle is open nobody else can write, delete
    // or rename over the target.
    HANDLE held = CreateFileW((dir / L"target.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const bool copied = CopyFileWithProgress(dir / L"source.txt", dir / L"target.txt", nullptr, nullptr);
    // The result is already kept in copied. The handle has to go first because it would also block
    // a later deletion of the target.
    CloseHandle(held);
    EXPECT_FALSE(copied);
    EXPECT_EQ("old", ReadAll(dir / L"target.txt"));
    EXPECT_EQ((std::vector<std::wstring>{L"source.txt", L"target.txt"}), FolderNames(dir.Path()));
}

TEST_F(LocalFileOpsTest, ATemporaryFileWhoseFlushOrCloseFailsNeverTakesTheFilesPlace)
{
    // A flush that fails (as on a share whose delayed write failed: here a
    // handle without write access, which cannot be flushed) or a close that
    // fails leaves content that may be short: the copy fails with a reason,
    // its temporary file goes, an old version stays, no new file is left.
    struct SCase {
        const char* What;
        // False swaps the writing handle for one on which FlushFileBuffers fails.
        bool Flushable;
        // What the close callback reports. The handle itself is really closed in either case.
        bool Closes;
        bool OldVersion;
    };
    const SCase cases[] = {
        {"flush fails over an old version", false, true, true},
        {"close fails over an old version", true, false, true},
        {"close fails on a new file", true, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::wstring target = dir / L"target.txt";
        // The rows share one folder, so whatever the row before left under this name has to go. On
        // the first pass there is nothing to delete and the failure does not matter.
        DeleteFileW(target.c_str());
        if (c.OldVersion) {
            ASSERT_TRUE(WriteFileBytes(target, "the old version"));
        }
        std::wstring tempPath;
        // Returns an open handle and puts the name it chose into tempPath. Both are handed to
        // PlaceOpenTemporary later.
        HANDLE written = CreateTemporaryFileBeside(target, tempPath);
        ASSERT_NE(INVALID_HANDLE_VALUE, written);
        DWORD count = 0;
        ASSERT_TRUE(WriteFile(written, "new", 3, &count, nullptr));
        HANDLE file = written;
        if (!c.Flushable) {
            // The writing handle must be closed before the reopening, which asks for share mode 0
            // and would be refused while another handle is open.
            CloseHandle(written);
            // FlushFileBuffers needs write access, which this handle lacks. DELETE is asked for so
            // that the file can still be renamed or deleted through it.
            file = CreateFileW(tempPath.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file);
            ASSERT_FALSE(FlushFileBuffers(file)) << "this handle was meant to be one that cannot be flushed";
        }
        // The callback closes the handle before it reports failure. A handle left open would keep
        // the temporary file from being deleted, and the test would fail for the wrong reason.
        const bool placed = PlaceOpenTemporary(file, tempPath, target, FILE_ATTRIBUTE_NORMAL, [&] {
            CloseHandle(file);
            return c.Closes;
        });
        // Saved at once, because the reading and listing below make Windows calls of their own
        // that can change it.
        const DWORD error = GetLastError();
        EXPECT_FALSE(placed);
        EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), error);
        if (c.OldVersion) {
            EXPECT_EQ("the old version", ReadAll(target));
        }
        // With an old version only that file may remain, and without one the folder must be empty:
        // neither the temporary file nor a new target.
        const std::vector<std::wstring> left =
            c.OldVersion ? std::vector<std::wstring>{L"target.txt"} : std::vector<std::wstring>{};
        EXPECT_EQ(left, FolderNames(dir.Path()));
    }
}

TEST_F(LocalFileOpsTest, ANewCopyOfAReadOnlyFileWhoseCloseFailsIsRemovedAndNoCutCopyStays)
{
    // The copy takes the source's attributes, read-only too. Set before a
    // close that then fails, read-only kept the cut copy from being deleted:
    // it stayed under the file's name with the source's time, where the next
    // compare could take it for an equal copy.
    const std::wstring target = dir / L"target.txt";
    // The failing round comes with a successful one, which proves that the attributes and time do
    // arrive when the close works.
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the close succeeds" : "the close fails");
        std::wstring tempPath;
        HANDLE file = CreateTemporaryFileBeside(target, tempPath);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD count = 0;
        ASSERT_TRUE(WriteFile(file, "cut", 3, &count, nullptr));
        // FILETIME holds the low half first. The cast keeps the lower 32 bits and the shift brings
        // down the upper ones.
        FILETIME sourceTime = {static_cast<DWORD>(kSomeTime), static_cast<DWORD>(kSomeTime >> 32)};
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &sourceTime));
        // CloseHandle stands on the left of && so that it runs in both rounds. With closes first,
        // the failing round would skip it and leave the file open.
        const bool placed = PlaceOpenTemporary(file, tempPath, target, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
                                               [&] { return CloseHandle(file) && closes; });
        const DWORD error = GetLastError();
        if (!closes) {
            EXPECT_FALSE(placed);
            EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), error);
            EXPECT_EQ(std::vector<std::wstring>{}, FolderNames(dir.Path()));
        } else {
            // Whole: it keeps the source's attributes and time.
            EXPECT_TRUE(placed);
            EXPECT_EQ((std::vector<std::wstring>{L"target.txt"}), FolderNames(dir.Path()));
            EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
            EXPECT_EQ(kSomeTime, Units(LastWrite(target)));
        }
        // Windows refuses to delete a read-only file, so the flag is cleared first. After the
        // failing round there is no target, and both calls simply fail.
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(target.c_str());
    }
}

TEST_F(LocalFileOpsTest, CopyFileTimesCarriesOnlyTheLastWriteTimeAlsoOntoReadOnlyFiles)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"a.txt", "a"));
    ASSERT_TRUE(WriteFileBytes(dir / L"b.txt", "b"));
    ASSERT_TRUE(qlmtest::SetLastWriteTime(dir / L"a.txt", kSomeTime));
    SetFileAttributesW((dir / L"b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(CopyFileTimes(dir / L"a.txt", dir / L"b.txt", false));
    EXPECT_EQ(kSomeTime, Units(LastWrite(dir / L"b.txt")));

    ASSERT_TRUE(CreateDirectoryW((dir / L"f1").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((dir / L"f2").c_str(), nullptr));
    // One second later than the file's time (10,000,000 units of 100 ns), so the folder check
    // cannot pass on the value used above.
    ASSERT_TRUE(qlmtest::SetLastWriteTime(dir / L"f1", kSomeTime + 10000000));
    // The last argument is true for folders and false for files.
    EXPECT_TRUE(CopyFileTimes(dir / L"f1", dir / L"f2", true));
    EXPECT_EQ(kSomeTime + 10000000, Units(LastWrite(dir / L"f2")));

    EXPECT_FALSE(CopyFileTimes(dir / L"a.txt", dir / L"missing.txt", false));
}

TEST_F(LocalFileOpsTest, CopyFileSecurityReportsFailure)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"a.txt", "a"));
    ASSERT_TRUE(WriteFileBytes(dir / L"b.txt", "b"));
    EXPECT_TRUE(CopyFileSecurity(dir / L"a.txt", dir / L"b.txt", false)) << GetLastError();
    // Each side is missing once, the destination here and the source below, and both must be
    // reported as a failure. Here the last error must also give a reason.
    EXPECT_FALSE(CopyFileSecurity(dir / L"a.txt", dir / L"missing.txt", false));
    EXPECT_NE(0u, GetLastError());
    EXPECT_FALSE(CopyFileSecurity(dir / L"missing.txt", dir / L"b.txt", false));
}

TEST_F(LocalFileOpsTest, MoveOnOneDriveIsASystemMoveWhateverTheLetterCase)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"a.txt", "moved"));
    ASSERT_TRUE(WriteFileBytes(dir / L"b.txt", "replaced"));
    SetFileAttributesW((dir / L"b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    // The two paths differ in the case of the drive letter. Comparing the letters as they stand
    // would take one drive for two and copy instead of renaming.
    std::wstring lower = dir / L"a.txt";
    lower[0] = static_cast<wchar_t>(towlower(lower[0]));
    std::wstring upper = dir / L"b.txt";
    upper[0] = static_cast<wchar_t>(towupper(upper[0]));

    SProgressLog log;
    ASSERT_TRUE(MoveFileOrCopy(lower, upper, RecordProgress, &log));
    EXPECT_FALSE(PathExists(dir / L"a.txt"));
    EXPECT_EQ("moved", ReadAll(dir / L"b.txt"));
    EXPECT_TRUE(log.Done.empty());  // a rename copies nothing
}

TEST_F(LocalFileOpsTest, MoveToAnotherDriveCopiesThenDeletesTheSource)
{
    UnixTempDir other;  // on Z:, while the temporary folder is on C:
    // Checks the premise of the test: on a single drive the move would be a rename and the copy
    // path would not run.
    ASSERT_NE(towupper(dir.Path()[0]), towupper(other.Path()[0]));
    ASSERT_TRUE(WriteFileBytes(dir / L"a.txt", "moved across"));
    SProgressLog log;
    ASSERT_TRUE(MoveFileOrCopy(dir / L"a.txt", other.Path() + L"\\a.txt", RecordProgress, &log));
    EXPECT_FALSE(PathExists(dir / L"a.txt"));
    EXPECT_EQ("moved across", ReadAll(other.Path() + L"\\a.txt"));
    // Progress calls show that the data was copied. A rename on one drive makes none, as the test
    // above checks.
    EXPECT_FALSE(log.Done.empty());

    // A failed copy leaves the source where it is.
    ASSERT_TRUE(WriteFileBytes(dir / L"b.txt", "stays"));
    // The folder "nowhere" does not exist, so the copy cannot even start, and the source must not
    // be deleted.
    EXPECT_FALSE(MoveFileOrCopy(dir / L"b.txt", other.Path() + L"\\nowhere\\b.txt", nullptr, nullptr));
    EXPECT_EQ("stays", ReadAll(dir / L"b.txt"));
}

struct SNotifyLog {
    std::vector<std::wstring> Finished;
    std::vector<std::wstring> Failed;
    // Matched as a part of the path. Empty means no stop and has to be tested for, since an empty
    // string is found in every path.
    std::wstring StopAtCopyOf;
};

// One callback carries three kinds of message, told apart by the numbers: 0 and 0 for an item that
// is finished, -1 and -1 for one that failed, and anything else for progress within a file.
// Returning 1 stops the move and 0 lets it go on.
int RecordNotify(const std::wstring& path, const int64_t* total, const int64_t* done, bool, void* data)
{
    auto* log = static_cast<SNotifyLog*>(data);
    if (*total == 0 && *done == 0)
        log->Finished.push_back(path);
    else if (*total == -1 && *done == -1)
        log->Failed.push_back(path);
    else if (!log->StopAtCopyOf.empty() && path.find(log->StopAtCopyOf) != std::wstring::npos)
        return 1;
    return 0;
}

class MoveFolderTest : public LocalFileOpsTest {
protected:
    // Builds the tree on the temporary folder's drive and only names the target on the other one,
    // so that each test decides what exists there. If an ASSERT fails here, GoogleTest skips the
    // test body.
    void SetUp() override
    {
        source = dir / L"tree";
        ASSERT_TRUE(CreateDirectoryW(source.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((source + L"\\sub").c_str(), nullptr));
        ASSERT_TRUE(WriteFileBytes(source + L"\\a.txt", "a"));
        ASSERT_TRUE(WriteFileBytes(source + L"\\sub\\b.txt", "b"));
        // At 2 MiB this file takes more than one chunk, which gives the cancel test a progress
        // call to stop at.
        ASSERT_TRUE(WriteFileBytes(source + L"\\sub\\c.txt", Pattern(2 * 1024 * 1024)));
        target = other.Path() + L"\\tree";
    }
    UnixTempDir other;
    std::wstring source;
    std::wstring target;
};

TEST_F(MoveFolderTest, AcrossDrivesMovesEverythingAndRemovesTheSource)
{
    SNotifyLog log;
    ASSERT_TRUE(MoveFolder(source, target, false, RecordNotify, &log));
    EXPECT_FALSE(PathExists(source));
    EXPECT_EQ("a", ReadAll(target + L"\\a.txt"));
    EXPECT_EQ("b", ReadAll(target + L"\\sub\\b.txt"));
    EXPECT_EQ(Pattern(2 * 1024 * 1024), ReadAll(target + L"\\sub\\c.txt"));
    EXPECT_TRUE(log.Failed.empty());
    // Finished items are reported by their destination path, and subfolders are reported as well
    // as files.
    EXPECT_NE(log.Finished.end(), std::find(log.Finished.begin(), log.Finished.end(), target + L"\\sub"));
}

TEST_F(MoveFolderTest, AcrossDrivesASourceFileIsDeletedOnlyAfterItsCopySucceeded)
{
    // Puts a different b.txt in the way before the move, so one run covers both reasons for a file
    // to stay: its name is taken, or its copy was cancelled.
    ASSERT_TRUE(CreateFolderTree(target + L"\\sub"));
    ASSERT_TRUE(WriteFileBytes(target + L"\\sub\\b.txt", "already there"));
    SNotifyLog log;
    log.StopAtCopyOf = L"c.txt";  // cancelled halfway

    // The third argument is false, so files already at the target are not replaced.
    EXPECT_FALSE(MoveFolder(source, target, false, RecordNotify, &log));
    EXPECT_EQ("b", ReadAll(source + L"\\sub\\b.txt"));  // not copied: no replace
    EXPECT_EQ("already there", ReadAll(target + L"\\sub\\b.txt"));
    EXPECT_EQ(Pattern(2 * 1024 * 1024), ReadAll(source + L"\\sub\\c.txt"));
    // The cancelled file must not leave a partial copy under its final name, where it could pass
    // for a complete one.
    EXPECT_FALSE(PathExists(target + L"\\sub\\c.txt"));
}

TEST_F(MoveFolderTest, OnOneDriveIsOneMove)
{
    SNotifyLog log;
    ASSERT_TRUE(MoveFolder(source, dir / L"moved", false, RecordNotify, &log));
    EXPECT_FALSE(PathExists(source));
    EXPECT_EQ("b", ReadAll(dir / L"moved\\sub\\b.txt"));
    // Exactly one entry, for the folder as a whole. A move item by item would have reported the
    // files too.
    EXPECT_EQ((std::vector<std::wstring>{dir / L"moved"}), log.Finished);
}

TEST_F(LocalFileOpsTest, CreateFolderTreeCreatesEveryMissingParent)
{
    // The trailing backslash is accepted and does not add an empty part.
    EXPECT_TRUE(CreateFolderTree(dir / L"a\\b\\c\\"));
    EXPECT_TRUE(GetFileAttributesW((dir / L"a\\b\\c").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // A folder that already exists is a failure with its own error code, so a caller that only
    // needs the folder to be there has to check for that code.
    EXPECT_FALSE(CreateFolderTree(dir / L"a\\b"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
}

TEST_F(LocalFileOpsTest, MakeUniqueNameAppendsTheTimeAndThenANumber)
{
    // The name contains the time, so a check can be spoilt when the second changes between the two
    // calls. Three attempts make that very unlikely to matter.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::wstring path1, name1, path2, name2;
        ASSERT_TRUE(MakeUniqueName(dir.Path(), path1, L"report.txt", name1));
        EXPECT_EQ(0u, name1.find(L"report.txt_"));
        EXPECT_EQ(dir / name1, path1);
        ASSERT_TRUE(WriteFileBytes(path1, "x"));
        // The folder is passed with a trailing backslash this time, and the resulting path must
        // not contain a double one.
        ASSERT_TRUE(MakeUniqueName(dir.Path() + L"\\", path2, L"report.txt", name2));
        // A number makes the name one character longer. An equal length means the second name
        // simply took a newer time, so it says nothing about numbering.
        if (name2.size() != name1.size() + 1)
            continue;  // the second changed between the calls
        EXPECT_EQ(name1 + L"0", name2);
        EXPECT_EQ(dir / name2, path2);
        return;
    }
    ADD_FAILURE() << "the clock kept changing";
}

TEST_F(LocalFileOpsTest, MakeUniqueFileNameKeepsEverythingFromTheFirstDot)
{
    // The split is at the first dot, not the last: live.set.mp3 gives "live" and ".set.mp3". For
    // .profile the stem is empty and the whole name is the ending.
    struct {
        const wchar_t* Name;
        const wchar_t* Stem;
        const wchar_t* Ending;
    } cases[] = {{L"song.mp3", L"song", L".mp3"},
                 {L"live.set.mp3", L"live", L".set.mp3"},
                 {L"README", L"README", L""},
                 {L".profile", L"", L".profile"}};
    int tries = 0;
    for (const auto& c : cases) {
        bool checked = false;
        for (int attempt = 0; attempt < 3 && !checked; ++attempt) {
            // Each attempt in a folder of its own, so that names left by an
            // attempt the clock spoilt do not spoil the next one.
            const std::wstring folder = dir / (L"try" + std::to_wstring(++tries));
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
            // With an ending, the free name of the stem alone is taken: only
            // the whole new name has to be free.
            std::wstring plainPath, plainName, path1, name1, path2, name2;
            // Fetches the stem with the current time added, such as song_T, from which the
            // expected names are built: song_T.mp3 first, then song_T0.mp3.
            ASSERT_TRUE(MakeUniqueName(folder, plainPath, c.Stem, plainName));
            // Without an ending the stem's free name is the very name the next call should return,
            // so taking it would force a number onto README.
            if (*c.Ending) {
                ASSERT_TRUE(CreateDirectoryW(plainPath.c_str(), nullptr));
            }
            ASSERT_TRUE(MakeUniqueFileName(folder, path1, c.Name, name1));
            ASSERT_TRUE(WriteFileBytes(path1, "x"));
            ASSERT_TRUE(MakeUniqueFileName(folder + L"\\", path2, c.Name, name2));
            // Also retries when the first name does not carry the time seen in plainName.
            if (name1 != plainName + c.Ending || name2.size() != name1.size() + 1)
                continue;  // the second changed between the calls
            EXPECT_EQ(folder + L"\\" + name1, path1) << c.Name;
            EXPECT_EQ(plainName + L"0" + c.Ending, name2) << c.Name;
            EXPECT_EQ(folder + L"\\" + name2, path2) << c.Name;
            checked = true;
        }
        EXPECT_TRUE(checked) << "the clock kept changing for " << testing::PrintToString(std::wstring(c.Name));
    }
}

TEST(GetLastPathPartTest, Table)
{
    // Separators at the end are skipped before the last part is taken, so "C:\Data\\" gives
    // "Data". Text without a separator, empty text and null all give false.
    struct SCase {
        const wchar_t* Path;
        wchar_t Separator;
        bool Found;
        const wchar_t* Text;
    } cases[] = {
        {L"/a/b/", L'/', true, L"b"},         {L"C:\\Data\\Photos", L'\\', true, L"Photos"},
        {L"C:\\Data\\\\", L'\\', true, L"Data"}, {L"plain", L'\\', false, L""},
        {L"", L'/', false, L""},              {nullptr, L'/', false, L""},
    };
    for (const SCase& c : cases) {
        // Filled beforehand to show that a call that finds nothing clears the text and does not
        // leave the old value.
        std::wstring text = L"left over";
        EXPECT_EQ(c.Found, GetLastPathPart(c.Path, text, c.Separator)) << (c.Path ? c.Path : L"(null)");
        EXPECT_EQ(c.Text, text);
    }
}

TEST(FormatSystemErrorTest, GivesTheSystemText)
{
    std::wstring text;
    EXPECT_FALSE(FormatSystemError(ERROR_FILE_NOT_FOUND, text).empty());
    // Comparing addresses proves that the result is the caller's own string and not a temporary,
    // so it can be used directly in an expression.
    EXPECT_EQ(&text, &FormatSystemError(ERROR_ACCESS_DENIED, text));
}

TEST_F(LocalFileOpsTest, DeleteTypeZeroKeepsTwoDeletesFinally)
{
    ASSERT_TRUE(WriteFileBytes(dir / L"keep.txt", "k"));
    ASSERT_TRUE(WriteFileBytes(dir / L"gone.txt", "g"));
    // Final deletion has to get past the read-only flag, which makes a plain DeleteFileW fail.
    SetFileAttributesW((dir / L"gone.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    // Type 0 returns success although the file stays, so a result of 0 does not prove that the
    // file is gone.
    EXPECT_EQ(0u, DeleteLocalFile(dir / L"keep.txt", 0));
    EXPECT_EQ(0u, DeleteLocalFile(dir / L"gone.txt", 2));
    EXPECT_EQ((std::vector<std::wstring>{L"keep.txt"}), FolderNames(dir.Path()));
    // The error code is the return value itself, so there is no need to ask GetLastError.
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), DeleteLocalFile(dir / L"gone.txt", 2));
}

TEST_F(LocalFileOpsTest, DeleteTypeOneSendsTheFileToTheRecycleBin)
{
    UnixTempDir unixDir;  // the trash is on the same file system as the file
    ASSERT_TRUE(CreateDirectoryW((unixDir.Path() + L"\\data").c_str(), nullptr));
    // Through the runtime library, whose copy of the environment the shell reads.
    _putenv(("XDG_DATA_HOME=" + unixDir.UnixPath() + "/data").c_str());
    const std::wstring path = unixDir.Path() + L"\\recycled.txt";
    ASSERT_TRUE(WriteFileBytes(path, "in the bin"));

    EXPECT_EQ(0u, DeleteLocalFile(path, 1));
    EXPECT_FALSE(PathExists(path));
    // Finding the content here shows that the file was moved to the trash and not deleted for
    // good.
    EXPECT_EQ("in the bin", ReadAll(unixDir.Path() + L"\\data\\Trash\\files\\recycled.txt"));

    // A path this long must be refused with an error of its own. The file does not exist, yet the
    // answer is about the length.
    std::wstring tooLong = unixDir.Path() + L"\\" + std::wstring(4100, L'x');
    EXPECT_EQ(static_cast<DWORD>(ERROR_BUFFER_OVERFLOW), DeleteLocalFile(tooLong, 1));
}

}  // namespace

namespace {

// Wine 8 cannot remove a link to a folder at all (it reports the target as
// not empty); Windows removes the link. Either way the target stays whole.
TEST(DeleteLocalFileLinkTest, DeletingAFolderLinkNeverTouchesWhatItPointsTo)
{
    UnixTempDir unixDir;
    ASSERT_TRUE(CreateDirectoryW((unixDir.Path() + L"\\target").c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(unixDir.Path() + L"\\target\\kept.txt", "kept"));
    const std::wstring link = unixDir.Path() + L"\\link";
    // The link target is relative, so it resolves from the folder that holds the link.
    ASSERT_TRUE(StartLinuxProgram("/bin/ln -s target " + unixDir.UnixPath() + "/link"));
    // The Linux program runs on its own, so the link is polled for, at most 500 times 10 ms or
    // about 5 seconds.
    for (int wait = 0; wait < 500 && !PathExists(link); ++wait)
        Sleep(10);
    // Makes sure there is a real link. On an ordinary folder the test would prove nothing about
    // links.
    ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

    const DWORD result = DeleteLocalFile(link, 2);
    // Holds on both systems: success must mean that the link is gone, and an error that it is
    // still there.
    EXPECT_EQ(result == 0, !PathExists(link)) << result;
    EXPECT_EQ("kept", ReadAll(unixDir.Path() + L"\\target\\kept.txt"));
}

}  // namespace
