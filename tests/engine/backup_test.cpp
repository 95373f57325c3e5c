// The backup engine on real folders: scans of several sources, copies into
// several destinations, time-stamped folders, ZIP archives, exceptions, skip
// and cancel. A recording stand-in for the backup tab runs the jobs in the
// tab's order and keeps every callback.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Backup.h"
#include "CallbackLog.h"
#include "RecordingBackupTab.h"
#include "FolderTree.h"
#include "TestSupport.h"
#include "TextConvert.h"
#include "TimeFormat.h"
#include "ZipTestReader.h"

namespace {

using qlmtest::FolderTree;

// Drives the backup engine through CRecordingBackupTab on real folders below a temporary one. A
// test writes its source trees, sets up the shared Task, builds a tab from it, fills in Sources
// and Destinations and calls Run. It then compares the folders or archives on disk with the
// expected content, and the tab's log lines with the expected callbacks. Tests of skip, cancel and
// vanished folders hook into the run through OnProgress or BetweenSteps, which must be set before
// Run.
bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Content that compresses, of a given size.
std::string Text(size_t size, char seed = 'a')
{
    std::string text;
    for (int i = 0; text.size() < size; i++)
        text += std::string("line ") + seed + std::to_string(i % 1000) + " of a backed-up file\r\n";
    // Whole lines are added until the size is reached, then the surplus is cut. For 300 bytes, ten
    // lines of 29 make 290, an eleventh of 30 makes 320, and the last 20 bytes go.
    text.resize(size);
    return text;
}

// The expected time stamp of a run, worked out here from the local time.
std::wstring ExpectedStamp(int64_t seconds)
{
    ULARGE_INTEGER t;
    // Unix seconds become FILETIME ticks: ten million 100-nanosecond ticks a second, plus the
    // ticks between 1601 and 1970.
    t.QuadPart = static_cast<uint64_t>(seconds) * 10000000ull + 116444736000000000ull;
    FILETIME ft = {t.LowPart, t.HighPart};
    SYSTEMTIME utc, local;
    FileTimeToSystemTime(&ft, &utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    // The twelve-hour clock has no hour 0: 0 and 12 both show as 12, while 13 shows as 1.
    int hour = local.wHour % 12 == 0 ? 12 : local.wHour % 12;
    wchar_t text[64];
    // Only minutes and seconds are padded to two digits. The fixture's run time, 1765400000, is
    // 20:53:20 UTC on 10 December 2025, so in a UTC time zone the stamp reads
    // 12-10-2025_8-53-20_PM.
    swprintf(text, 64, L"%d-%d-%d_%d-%02d-%02d_%ls", local.wMonth, local.wDay, local.wYear, hour, local.wMinute,
             local.wSecond, local.wHour < 12 ? L"AM" : L"PM");
    return text;
}

// GoogleTest builds a new fixture for each test, so changes to Task or to the temporary folder do
// not carry over to another test. Within one test they do, which matters to the tests that loop
// over several cases.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Task.LastRun = 1765400000;  // a fixed run time: the stamps are known
        // On by default because the Documents tree holds an empty folder that full comparisons
        // expect to find again.
        Task.EmptyFolders = true;
    }
    // CreateDirectoryW makes one level only, so a parent must be made first, as with A before
    // A\Data. Its result is ignored: a folder that already exists is simply used again.
    std::wstring Folder(const std::wstring& relative)
    {
        std::wstring path = Dir / relative;
        CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }
    // Returns the path without a trailing backslash. Tests that want the folder's contents rather
    // than the folder itself append one.
    std::wstring Source(const std::wstring& relative, const FolderTree& tree)
    {
        std::wstring path = Folder(relative);
        EXPECT_TRUE(qlmtest::WriteTree(path, tree));
        return path;
    }
    // Entry name -> content of an archive written by the engine.
    std::map<std::string, std::string> ArchiveContent(const std::wstring& path, size_t* entryCount = nullptr)
    {
        std::map<std::string, std::string> content;
        std::vector<qlmtest::SReadEntry> entries = qlmtest::ReadArchive(path);
        // Entries that share a name collapse into one key here, the later one winning. The raw
        // number is therefore handed out separately for tests that must notice repeats.
        for (const auto& entry : entries)
            content[entry.Name] = entry.Data;
        if (entryCount)
            *entryCount = entries.size();
        return content;
    }

    qlmtest::TempDir Dir;
    SBackupTask Task;
    // Keys are paths relative to the tree's root; one ending in a backslash is a folder and has
    // empty content. The files add up to 5000 + 300 + 6 = 5306 bytes, and the accented name
    // exercises paths beyond ASCII.
    const FolderTree Documents = {{L"a.txt", Text(5000)},
                                  {L"sub\\", ""},
                                  {L"sub\\b.txt", Text(300, 'b')},
                                  {L"sub\\deeper\\", ""},
                                  {L"sub\\deeper\\\u00e9t\u00e9.txt", "summer"},
                                  {L"empty\\", ""}};
    // Two files of 1000 and 4 bytes, used next to Documents where a test needs a second source.
    const FolderTree Photos = {{L"beach.jpg", Text(1000, 'p')}, {L"2024\\", ""}, {L"2024\\hill.jpg", "hill"}};
};

TEST_F(BackupTest, TwoSourcesIntoTwoDestinationsGiveEqualTrees)
{
    std::wstring docs = Source(L"Documents", Documents);
    std::wstring photos = Source(L"Photos", Photos);
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs, photos};
    tab.Destinations = {Folder(L"First"), Folder(L"Second")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());

    for (const std::wstring& destination : tab.Destinations) {
        EXPECT_EQ(Documents, qlmtest::ReadTree(destination + L"\\Documents"));
        EXPECT_EQ(Photos, qlmtest::ReadTree(destination + L"\\Photos"));
    }
    // The total covers the sources once, 6310 bytes, and is not doubled for the second
    // destination.
    EXPECT_EQ(int64_t(5000 + 300 + 6 + 1000 + 4), tab.TotalBytes);
    EXPECT_TRUE(tab.HasLine(L"copy done " + docs + L"\\sub\\b.txt -> " + tab.Destinations[1] +
                            L"\\Documents\\sub\\b.txt"));
    EXPECT_TRUE(tab.HasLine(L"folder done " + tab.Destinations[0] + L"\\Documents\\empty"));
    // Three files from Documents and two from Photos, each copied to two destinations, make ten.
    EXPECT_EQ(10u, tab.CountLines(L"copy done "));
    EXPECT_EQ(0u, tab.CountLines(L"error "));
    // The last destination's pass marked what it copied; the run's end cleared it.
    for (SFileItem* root : tab.Items())
        EXPECT_FALSE(static_cast<SBackupItem*>(root)->Done);
}

TEST_F(BackupTest, EmptyFoldersAreCreatedOnlyWhenAsked)
{
    Task.EmptyFolders = false;
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    tab.Destinations = {Folder(L"Out")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    FolderTree expected = Documents;
    // Only the folder with nothing in it disappears. The folders sub and sub\deeper stay, because
    // files are copied into them.
    expected.erase(L"empty\\");
    EXPECT_EQ(expected, qlmtest::ReadTree(tab.Destinations[0] + L"\\Documents"));
}

TEST_F(BackupTest, NewFoldersPutsEachRunIntoATimeStampedSibling)
{
    Task.NewFolders = true;
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    std::wstring destination = Folder(L"Backup");
    tab.Destinations = {destination};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    std::wstring stamped = destination + L"_" + ExpectedStamp(Task.LastRun);
    // TargetPath must name the stamped folder, not the destination as the user entered it.
    EXPECT_EQ(stamped, tab.TargetPath);
    EXPECT_EQ(Documents, qlmtest::ReadTree(stamped + L"\\Documents"));
    // The plain destination was made beforehand and must stay empty, which shows that the run
    // wrote beside it and not into it.
    EXPECT_TRUE(qlmtest::ReadTree(destination).empty());
}

TEST_F(BackupTest, CompressWritesOneArchiveBesideEachDestination)
{
    // A null Suffix stands for the stamped name, which can't be a constant because it depends on
    // the local time zone.
    struct {
        bool NewFolders;
        const wchar_t* Suffix;
    } cases[] = {{false, L".zip"}, {true, nullptr}};
    for (const auto& c : cases) {
        Task.Compress = true;
        Task.NewFolders = c.NewFolders;
        CRecordingBackupTab tab(Task);
        tab.Sources = {Source(L"Documents", Documents)};
        // This folder is never created: for an archive, the destination serves only as the base of
        // the file name.
        std::wstring destination = Dir / (c.NewFolders ? L"Stamped" : L"Plain");
        tab.Destinations = {destination};
        EXPECT_EQ(JOB_RESULT_OK, tab.Run());
        std::wstring archive = destination + (c.Suffix ? c.Suffix : L"_" + ExpectedStamp(Task.LastRun) + L".zip");
        EXPECT_EQ(archive, tab.ArchivePath());
        EXPECT_TRUE(tab.HasLine(L"zip " + archive));
        EXPECT_TRUE(tab.HasLine(L"zip done " + archive));

        size_t entryCount = 0;
        std::map<std::string, std::string> content = ArchiveContent(archive, &entryCount);
        // Entry names use forward slashes and UTF-8, so each accented letter is the two bytes C3
        // A9. Folder entries end in a slash and have no data.
        std::map<std::string, std::string> expected = {
            {"Documents/", ""},
            {"Documents/a.txt", Documents.at(L"a.txt")},
            {"Documents/sub/", ""},
            {"Documents/sub/b.txt", Documents.at(L"sub\\b.txt")},
            {"Documents/sub/deeper/", ""},
            {"Documents/sub/deeper/\xc3\xa9t\xc3\xa9.txt", "summer"},
            {"Documents/empty/", ""},
        };
        EXPECT_EQ(expected, content);
        // One folder entry per file placed in a folder, one for the empty folder.
        EXPECT_EQ(3u + 3u + 1u, entryCount);
        // The compress callback gives the full source path on the left but the path inside the
        // archive, still with backslashes, on the right.
        EXPECT_TRUE(tab.HasLine(L"compress done " + Dir.Path() + L"\\Documents\\sub\\b.txt -> Documents\\sub\\b.txt"));
    }
}

TEST_F(BackupTest, ExcludedItemsAreNotCopiedAndAreCounted)
{
    FolderTree tree = Documents;
    // These three additions are what the exceptions must filter out again, leaving exactly the
    // Documents tree.
    tree[L"SkipMe\\x.bin"] = std::string(100, 'x');
    tree[L"SkipMe\\inner\\y.bin"] = std::string(200, 'y');
    tree[L"old.tmp"] = std::string(50, 't');
    // The flag tells regular expressions from plain names. The plain name skipme has to match the
    // folder SkipMe despite the different case, and the broken pattern stands in the middle to
    // show that the one after it still works.
    Task.Exceptions = {SException(L"skipme", false), SException(L"([", true), SException(L".*\\.tmp", true)};
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", tree)};
    tab.Destinations = {Folder(L"Out")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    EXPECT_EQ(Documents, qlmtest::ReadTree(tab.Destinations[0] + L"\\Documents"));
    // 100 + 200 bytes from the SkipMe folder, including its inner folder, and 50 from old.tmp.
    EXPECT_EQ(350, tab.ExcludedBytes);
    // The pattern that is no regular expression is reported once and skipped.
    EXPECT_EQ(1u, tab.CountLines(L"error Invalid Regex: ([ 0"));
}

TEST_F(BackupTest, TemporaryFilesOfBrokenCopiesAreRemovedAndNeverBackedUp)
{
    // The names to be removed have eight lowercase hexadecimal digits between ~qlm and .tmp. One
    // lies at the top and one in a subfolder, so the clean-up has to reach below the root.
    FolderTree tree = Documents;
    tree[L"~qlm0123abcd.tmp"] = "debris";
    tree[L"sub\\~qlmffff0000.tmp"] = "debris";
    // Names that only look like the program's own are the user's.
    tree[L"~qlm.tmp"] = "mine";
    // Capital letters among the digits are enough to make this a user's file.
    tree[L"~qlm4567ABCD.tmp"] = "mine too";
    // The name fits the pattern exactly, but it belongs to a folder; both the folder and the file
    // in it must be backed up.
    tree[L"~qlm89abcdef.tmp\\"] = "";
    tree[L"~qlm89abcdef.tmp\\in.txt"] = "in a folder";
    const std::wstring docs = Source(L"Documents", tree);
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {Folder(L"Out")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());

    FolderTree expected = tree;
    expected.erase(L"~qlm0123abcd.tmp");
    expected.erase(L"sub\\~qlmffff0000.tmp");
    EXPECT_EQ(expected, qlmtest::ReadTree(tab.Destinations[0] + L"\\Documents"));
    // The debris is deleted from the source itself, not just left out of the copy, while the
    // look-alikes remain there too.
    EXPECT_EQ(expected, qlmtest::ReadTree(docs));
    EXPECT_TRUE(tab.HasLine(L"removed " + docs + L"\\~qlm0123abcd.tmp"));
    EXPECT_TRUE(tab.HasLine(L"removed " + docs + L"\\sub\\~qlmffff0000.tmp"));
    EXPECT_EQ(2u, tab.CountLines(L"removed "));
    EXPECT_EQ(0u, tab.CountLines(L"error "));
}

TEST_F(BackupTest, WithoutExceptionsTheScanIsLeftAsItIs)
{
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    tab.Destinations = {Folder(L"Out")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    // With no exceptions in the task nothing may be counted as excluded, and the whole tree must
    // arrive.
    EXPECT_EQ(0, tab.ExcludedBytes);
    EXPECT_EQ(Documents, qlmtest::ReadTree(tab.Destinations[0] + L"\\Documents"));
}

TEST_F(BackupTest, SourcesSharingAFolderMergeAndTheFirstKeepsEachPath)
{
    // The parents come first because Folder makes a single level.
    Folder(L"A");
    Folder(L"B");
    // The name notes is a file here and a folder in the second source, so the two can't both exist
    // in the merged tree.
    std::wstring first = Source(L"A\\Data", {{L"same.txt", "from A"},
                                             {L"onlyA.txt", "a"},
                                             {L"notes", "A notes"},
                                             {L"sub\\x.txt", "A x"}});
    // Same.TXT differs from the first source's same.txt only in case and must count as the same
    // path. The folder sub exists in both sources without a clash, so its files are merged.
    std::wstring second = Source(L"B\\Data", {{L"Same.TXT", "from B"},
                                              {L"onlyB.txt", "b"},
                                              {L"notes\\n.txt", "B n"},
                                              {L"sub\\y.txt", "B y"}});
    // A source ending in a backslash puts its contents beside the others.
    std::wstring third = Source(L"C", {{L"Data\\onlyA.txt", "from C"}, {L"top.txt", "c"}}) + L"\\";
    // What each source left out, reported with the path of its file.
    const std::vector<std::wstring> leftOut = {second + L"\\Same.TXT", second + L"\\notes",
                                               third + L"Data\\onlyA.txt"};
    // Both kinds of backup must settle the clashes alike, so the same sources and the same error
    // list serve for folders and for an archive.
    for (bool compress : {false, true}) {
        Task.Compress = compress;
        CRecordingBackupTab tab(Task);
        tab.Sources = {first, second, third};
        std::wstring destination = Dir / (compress ? L"Zipped" : L"Out");
        CreateDirectoryW(destination.c_str(), nullptr);
        // Files of an earlier run are replaced by this run's.
        if (!compress) {
            // These two files clash only with what is already in the destination, which is no
            // error: both must end up with this run's content.
            ASSERT_TRUE(
                qlmtest::WriteTree(destination, {{L"Data\\same.txt", "earlier"}, {L"Data\\onlyB.txt", "earlier"}}));
        }
        tab.Destinations = {destination};
        EXPECT_EQ(JOB_RESULT_OK, tab.Run());
        for (const std::wstring& path : leftOut) {
            EXPECT_EQ(1u, tab.CountLines(L"error " + path + L" " + std::to_wstring(ERROR_ALREADY_EXISTS)))
                << testing::PrintToString(path) << " compress " << compress;
        }
        // Together with the check of each path this rules out further errors: exactly three in
        // all.
        EXPECT_EQ(leftOut.size(), tab.CountLines(L"error ")) << "compress " << compress;
        if (compress) {
            std::vector<qlmtest::SReadEntry> entries = qlmtest::ReadArchive(destination + L".zip");
            std::map<std::string, std::string> files;
            for (const qlmtest::SReadEntry& entry : entries) {
                // Folder entries can occur more than once in an archive, so only files are held to
                // be unique; emplace reports a repeated name by returning false.
                if (entry.Name.back() != '/') {
                    EXPECT_TRUE(files.emplace(entry.Name, entry.Data).second) << "twice: " << entry.Name;
                }
            }
            std::map<std::string, std::string> expected = {
                {"Data/same.txt", "from A"}, {"Data/onlyA.txt", "a"}, {"Data/notes", "A notes"},
                {"Data/sub/x.txt", "A x"},   {"Data/onlyB.txt", "b"}, {"Data/sub/y.txt", "B y"},
                {"top.txt", "c"}};
            EXPECT_EQ(expected, files);
        } else {
            // The kept files appear under the spelling of the first source, same.txt, and
            // Data\notes is a file without any trace of the second source's folder.
            FolderTree expected = {{L"Data\\", ""},           {L"Data\\same.txt", "from A"},
                                   {L"Data\\onlyA.txt", "a"},  {L"Data\\notes", "A notes"},
                                   {L"Data\\sub\\", ""},       {L"Data\\sub\\x.txt", "A x"},
                                   {L"Data\\onlyB.txt", "b"},  {L"Data\\sub\\y.txt", "B y"},
                                   {L"top.txt", "c"}};
            EXPECT_EQ(expected, qlmtest::ReadTree(destination));
        }
    }
}

TEST_F(BackupTest, SourceEndingInABackslashLandsDirectlyInTheDestination)
{
    std::wstring docs = Source(L"Documents", Documents);
    CRecordingBackupTab tab(Task);
    // The trailing backslash drops the folder's own name, so there is no Documents level between
    // the destination and the files.
    tab.Sources = {docs + L"\\"};
    tab.Destinations = {Folder(L"Out")};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    EXPECT_EQ(Documents, qlmtest::ReadTree(tab.Destinations[0]));
}

TEST_F(BackupTest, CancelledRunLeavesThePreviousArchiveIntact)
{
    Task.Compress = true;
    FolderTree tree = Documents;
    std::wstring docs = Source(L"Documents", tree);
    std::wstring destination = Dir / L"Backup";
    {
        // The first tab lives in its own block and is gone before the second run starts. Its run
        // must finish, as it makes the archive that the cancelled run could damage.
        CRecordingBackupTab tab(Task);
        tab.Sources = {docs};
        tab.Destinations = {destination};
        ASSERT_EQ(JOB_RESULT_OK, tab.Run());
    }
    std::string before;
    ASSERT_TRUE(qlmtest::ReadFileBytes(destination + L".zip", before));

    // A file of three million bytes is added to give the second run something to be cancelled in.
    ASSERT_TRUE(qlmtest::WriteFileBytes(docs + L"\\big.txt", Text(3000000, 'z')));
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {destination};
    // Cancelling only when big.txt is the busy file places the cancel in the middle of the run,
    // after work on the new archive has begun.
    tab.OnProgress = [](CRecordingBackupTab& t) {
        if (t.Busy(L"big.txt"))
            t.CancelEvent().Set();
    };
    EXPECT_EQ(JOB_RESULT_CANCELLED, tab.Run());
    std::string after;
    ASSERT_TRUE(qlmtest::ReadFileBytes(destination + L".zip", after));
    // Compared byte for byte, so even an archive that is still readable but was rewritten would
    // fail.
    EXPECT_EQ(before, after);
    // Nothing but the archive stays beside it.
    FolderTree beside = qlmtest::ReadTree(Dir.Path());
    for (const auto& entry : beside)
        EXPECT_TRUE(entry.first.compare(0, 10, L"Documents\\") == 0 || entry.first == L"Backup.zip")
            << testing::PrintToString(entry.first);
}

TEST_F(BackupTest, CancelledRunIntoANewStampedArchiveKeepsWhatWasComplete)
{
    Task.Compress = true;
    Task.NewFolders = true;
    // The names put one file before the big one and one after it: a.txt is complete when the
    // cancel comes, and z.txt must not have been added.
    std::wstring docs = Source(L"Documents", {{L"a.txt", "first"}, {L"big.txt", Text(3000000, 'z')}, {L"z.txt", "last"}});
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {Dir / L"Backup"};
    tab.OnProgress = [](CRecordingBackupTab& t) {
        if (t.Busy(L"big.txt"))
            t.CancelEvent().Set();
    };
    EXPECT_EQ(JOB_RESULT_CANCELLED, tab.Run());
    // No earlier archive has this name: the one of this run stays, readable,
    // with the files completed before the cancel and nothing of the big one.
    std::map<std::string, std::string> expected = {{"Documents/", ""}, {"Documents/a.txt", "first"}};
    // ReadArchive checks the structure and every CRC on the way, so this also proves that the
    // cancelled archive was properly closed.
    EXPECT_EQ(expected, ArchiveContent(Dir / (L"Backup_" + ExpectedStamp(Task.LastRun) + L".zip")));
}

TEST_F(BackupTest, CancelledFirstArchiveKeepsWhatWasFinishedAndALaterCancelLeavesIt)
{
    Task.Compress = true;
    std::wstring docs =
        Source(L"Documents", {{L"a.txt", "first"}, {L"big.txt", Text(32 << 20, 'z')}, {L"z.txt", "last"}});
    std::wstring archive = Dir / L"Backup.zip";
    // Waits until at least half of the reported total is done. Doubling the amount done avoids the
    // rounding of a division.
    auto cancelHalfway = [](CRecordingBackupTab& t) {
        if (t.Busy(L"big.txt") && t.ProgressDone * 2 >= t.ProgressTotal)
            t.CancelEvent().Set();
    };
    {
        CRecordingBackupTab tab(Task);
        tab.Sources = {docs};
        tab.Destinations = {Dir / L"Backup"};
        tab.OnProgress = cancelHalfway;
        EXPECT_EQ(JOB_RESULT_CANCELLED, tab.Run());
        // Makes sure the cancel really fell inside the work, neither before the first progress nor
        // after the last.
        EXPECT_GT(tab.ProgressDone, 0);
        EXPECT_LT(tab.ProgressDone, tab.ProgressTotal);
    }
    // No archive had this name: this run's stays under it, readable, with the
    // files finished before the cancel and nothing of the unfinished one.
    std::map<std::string, std::string> expected = {{"Documents/", ""}, {"Documents/a.txt", "first"}};
    // The unfinished big.txt must leave neither an entry nor stray bytes that would upset the
    // reader.
    EXPECT_EQ(expected, ArchiveContent(archive));
    std::string first;
    ASSERT_TRUE(qlmtest::ReadFileBytes(archive, first));

    // A cancelled run that would replace it leaves it as it was.
    ASSERT_TRUE(qlmtest::WriteFileBytes(docs + L"\\b.txt", "second run"));
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {Dir / L"Backup"};
    tab.OnProgress = cancelHalfway;
    // The hook is the same as before, but now an archive of this name exists. That alone decides
    // that the partial result is thrown away and not kept.
    EXPECT_EQ(JOB_RESULT_CANCELLED, tab.Run());
    std::string second;
    ASSERT_TRUE(qlmtest::ReadFileBytes(archive, second));
    EXPECT_EQ(first, second);
    // Nothing but the archive stays beside the sources.
    for (const auto& entry : qlmtest::ReadTree(Dir.Path())) {
        EXPECT_TRUE(entry.first.compare(0, 10, L"Documents\\") == 0 || entry.first == L"Backup.zip")
            << testing::PrintToString(entry.first);
    }
}

TEST_F(BackupTest, SkippedFileLeavesNoPartialEntryAndTheRunGoesOn)
{
    Task.Compress = true;
    FolderTree tree = {{L"a.txt", "first"}, {L"big.txt", Text(3000000, 'z')}, {L"z.txt", "last"}};
    std::wstring docs = Source(L"Documents", tree);
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {Dir / L"Backup"};
    // Skip the big file once its compression has begun.
    tab.OnProgress = [](CRecordingBackupTab& t) {
        if (t.Busy(L"big.txt"))
            t.SkipEvent().Set();
    };
    // Skipping a file is the user's choice and not a failure, so the run still ends as OK.
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    EXPECT_TRUE(tab.HasLine(L"skipped " + docs + L"\\big.txt"));
    std::map<std::string, std::string> expected = {
        {"Documents/", ""}, {"Documents/a.txt", "first"}, {"Documents/z.txt", "last"}};
    // z.txt comes after the skipped file; reading it back shows that the archive goes on at the
    // right place once the partial entry is gone.
    EXPECT_EQ(expected, ArchiveContent(Dir / L"Backup.zip"));
}

TEST_F(BackupTest, SkipAndCancelOfAPlainCopyLeaveNoPartialFile)
{
    // 24 << 20 is 25165824 bytes, large enough for progress to be reported while the file is still
    // being copied.
    FolderTree tree = {{L"a.txt", "first"}, {L"big.bin", std::string(24 << 20, 'q')}, {L"z.txt", "last"}};
    std::wstring docs = Source(L"Documents", tree);
    std::wstring out = Folder(L"Out");
    // An older copy is already in place, so the test can tell a partial overwrite from a file left
    // alone.
    ASSERT_TRUE(qlmtest::WriteTree(out, {{L"Documents\\big.bin", "previous copy"}}));
    {
        CRecordingBackupTab tab(Task);
        tab.Sources = {docs};
        tab.Destinations = {out};
        tab.OnProgress = [](CRecordingBackupTab& t) {
            if (t.Busy(L"big.bin"))
                t.SkipEvent().Set();
        };
        EXPECT_EQ(JOB_RESULT_OK, tab.Run());
        EXPECT_TRUE(tab.HasLine(L"skipped " + docs + L"\\big.bin"));
        // The skipped file keeps its older content and the file after it is still copied.
        FolderTree expected = {{L"a.txt", "first"}, {L"big.bin", "previous copy"}, {L"z.txt", "last"}};
        EXPECT_EQ(expected, qlmtest::ReadTree(out + L"\\Documents"));
    }
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {out};
    tab.OnProgress = [](CRecordingBackupTab& t) {
        if (t.Busy(L"big.bin"))
            t.CancelEvent().Set();
    };
    // The second run uses the same folders, so the older copy has now been through a skip as well
    // as a cancel.
    EXPECT_EQ(JOB_RESULT_CANCELLED, tab.Run());
    // If the file were missing, the map would yield an empty string here, which fails the
    // comparison too.
    EXPECT_EQ("previous copy", qlmtest::ReadTree(out + L"\\Documents")[L"big.bin"]);
}

TEST_F(BackupTest, FileTooLargeForAnArchiveIsReportedAndTheRestArchived)
{
    Task.Compress = true;
    std::wstring docs = Source(L"Documents", {{L"small.txt", "small"}});
    // A sparse file of 4 GiB: its size does not fit the archive's 32-bit fields.
    HANDLE huge = CreateFileW((docs + L"\\huge.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, huge);
    LARGE_INTEGER size;
    // 4294967296 bytes, one more than the largest value an unsigned 32-bit field can hold.
    size.QuadPart = 0x100000000LL;
    // Moving the end of the file sets its size without writing four gigabytes of content.
    ASSERT_TRUE(SetFilePointerEx(huge, size, nullptr, FILE_BEGIN) && SetEndOfFile(huge));
    // The handle was opened without sharing, so it has to be closed before the engine can open the
    // file.
    CloseHandle(huge);
    CRecordingBackupTab tab(Task);
    tab.Sources = {docs};
    tab.Destinations = {Dir / L"Backup"};
    // A file that can't be archived is reported as an error line but does not turn the whole run
    // into a failure.
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    EXPECT_TRUE(tab.HasLine(L"error " + docs + L"\\huge.bin " + std::to_wstring(ERROR_FILE_TOO_LARGE)));
    std::map<std::string, std::string> expected = {{"Documents/", ""}, {"Documents/small.txt", "small"}};
    EXPECT_EQ(expected, ArchiveContent(Dir / L"Backup.zip"));
}

TEST_F(BackupTest, ArchiveThatCannotBeMadeFailsItsJobWithAnErrorAndTheNextDestinationGoesOn)
{
    Task.Compress = true;
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    // A file where the archive's folder would be.
    ASSERT_TRUE(qlmtest::WriteFileBytes(Dir / L"blocker", "a file"));
    // Since blocker is a file, no folder can be made at that path and the archive can't be opened
    // below it.
    const std::wstring destination = Dir / L"blocker\\Backup";
    tab.Destinations = {destination, Dir / L"Second"};
    tab.Run();
    // One result for each destination, in their order; the first failure must not keep the second
    // from being written.
    EXPECT_EQ((std::vector<int32_t>{JOB_RESULT_FAILED, JOB_RESULT_OK}), tab.CopyResults);
    // The start of the archive is announced even though it then fails, and only the closing line
    // is absent.
    EXPECT_TRUE(tab.HasLine(L"zip " + destination + L".zip"));
    EXPECT_FALSE(tab.HasLine(L"zip done " + destination + L".zip"));
    // The path ends in a space and the error code is left open, so the test does not depend on
    // which code the system gives.
    EXPECT_EQ(1u, tab.CountLines(L"error " + destination + L".zip "));
    EXPECT_EQ(1u, tab.CountLines(L"error "));
    EXPECT_EQ(Text(5000), ArchiveContent(Dir / L"Second.zip")["Documents/a.txt"]);
}

TEST_F(BackupTest, ArchiveWhoseFolderIsMissingGetsItMadeAsAPlainBackupDoes)
{
    Task.Compress = true;
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    // Neither out nor deeper exists, so two levels have to be made before the archive can be
    // opened.
    const std::wstring folder = Dir / L"out\\deeper";
    tab.Destinations = {folder + L"\\Backup"};
    EXPECT_EQ(JOB_RESULT_OK, tab.Run());
    EXPECT_EQ((std::vector<int32_t>{JOB_RESULT_OK}), tab.CopyResults);
    // The archive's parent folder is reported through the same pair of folder callbacks that a
    // plain backup uses.
    EXPECT_TRUE(tab.HasLine(L"folder " + folder));
    EXPECT_TRUE(tab.HasLine(L"folder done " + folder));
    EXPECT_TRUE(tab.HasLine(L"zip done " + folder + L"\\Backup.zip"));
    EXPECT_EQ(0u, tab.CountLines(L"error "));
    EXPECT_EQ("summer", ArchiveContent(folder + L"\\Backup.zip")["Documents/sub/deeper/\xc3\xa9t\xc3\xa9.txt"]);
}

// A source or destination gone since the scan step (renamed, its drive
// removed, a share offline), or another folder in its place: the backup step
// copies nothing into any destination and never makes the gone one again.
TEST_F(BackupTest, AFolderGoneSinceTheScanStopsTheBackupBeforeItCopiesAnything)
{
    struct SCase {
        const char* What;
        bool Source;        // else the second destination
        bool AnotherInPlace;  // a new empty folder made under the old name
        bool Compress;
        const wchar_t* Says;
    };
    // In the rows with Source false it is the second destination that vanishes. The first one
    // stays usable, so leaving it empty shows that everything is checked before anything is
    // copied.
    const SCase cases[] = {
        {"destination renamed", false, false, false, L"is gone since the scan"},
        {"destination replaced", false, true, false, L"is not the folder the scan saw"},
        {"destination renamed, archives", false, false, true, L"is gone since the scan"},
        {"source renamed", true, false, false, L"is gone since the scan"},
    };
    int round = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Every case gets a parent folder of its own, case1, case2 and so on, so the renamed
        // folders of one case can't disturb the next.
        Folder(L"case" + std::to_wstring(++round));
        Task.Compress = c.Compress;
        CRecordingBackupTab tab(Task);
        tab.Sources = {Source(L"case" + std::to_wstring(round) + L"\\Documents", Documents)};
        tab.Destinations = {Folder(L"case" + std::to_wstring(round) + L"\\First"),
                            Folder(L"case" + std::to_wstring(round) + L"\\Second")};
        // Taken as a copy before the run, for use in the hook and in the checks afterwards.
        const std::wstring gone = c.Source ? tab.Sources[0] : tab.Destinations[1];
        // Runs after the scan and before the backup step. The folder is renamed and not deleted,
        // so its content survives under the name with -moved added.
        tab.BetweenSteps = [&] {
            ASSERT_TRUE(MoveFileW(gone.c_str(), (gone + L"-moved").c_str()));
            if (c.AnotherInPlace) {
                // The path exists again but leads to a different folder, so a check for mere
                // existence would not notice the change.
                ASSERT_TRUE(CreateDirectoryW(gone.c_str(), nullptr));
            }
        };
        tab.Run();
        // There is a single result although there are two destinations: the step is refused as a
        // whole and the second is not tried.
        EXPECT_EQ((std::vector<int32_t>{JOB_RESULT_FAILED}), tab.CopyResults) << "the step ends at once";
        EXPECT_TRUE(tab.StepRefused());
        EXPECT_EQ(1u, tab.CountLines(L"error "));
        // Builds, for example, The source folder is gone since the scan, nothing was backed up,
        // then the quoted path. The expected text stops at the opening bracket, leaving the rest
        // of the message open.
        const std::wstring said = std::wstring(c.Source ? L"The source folder " : L"The destination folder ") + c.Says +
                                  L", nothing was backed up: \"" + gone + L"\" (";
        EXPECT_EQ(1u, tab.CountLines(L"error " + said)) << WideToUtf8(tab.Lines().back());
        // The four counts are added up, so one stray line of any of these kinds is enough to fail.
        EXPECT_EQ(0u, tab.CountLines(L"copy ") + tab.CountLines(L"compress ") + tab.CountLines(L"zip ") +
                          tab.CountLines(L"folder "));
        EXPECT_TRUE(qlmtest::ReadTree(tab.Destinations[0]).empty()) << "nothing in the first destination either";
        EXPECT_EQ(c.AnotherInPlace, PathExists(gone)) << "the gone folder is not made again";
        if (c.AnotherInPlace) {
            EXPECT_TRUE(qlmtest::ReadTree(gone).empty());
        }
        // Matters for the archive case, where output would appear beside the destinations and not
        // in them.
        EXPECT_FALSE(PathExists(tab.Destinations[0] + L".zip") || PathExists(tab.Destinations[1] + L".zip"));
    }
}

// A later destination gone while an earlier one is written: the earlier
// one is whole, the gone one is not made again.
TEST_F(BackupTest, ADestinationGoneDuringTheStepIsNeverMadeAgain)
{
    CRecordingBackupTab tab(Task);
    tab.Sources = {Source(L"Documents", Documents)};
    tab.Destinations = {Folder(L"First"), Folder(L"Second")};
    const std::wstring second = tab.Destinations[1];
    bool moved = false;
    // Renames the second destination at the first progress report of the first one, after the
    // check at the start of the step has passed. The flag stops further attempts once the rename
    // has worked.
    tab.OnProgress = [&](CRecordingBackupTab& running) {
        if (running.DestIndex == 0 && !moved)
            moved = MoveFileW(second.c_str(), (second + L"-moved").c_str()) != FALSE;
    };
    tab.Run();
    // Without the rename the checks below would prove nothing, so the test ends here if it never
    // happened.
    ASSERT_TRUE(moved);
    // Unlike a folder missing at the start of the step, this one fails only its own destination
    // and leaves the first result at OK.
    EXPECT_EQ((std::vector<int32_t>{JOB_RESULT_OK, JOB_RESULT_FAILED}), tab.CopyResults);
    EXPECT_EQ(Documents, qlmtest::ReadTree(tab.Destinations[0] + L"\\Documents"));
    EXPECT_FALSE(PathExists(second)) << "the gone destination is not made again";
    // The message says nothing more was backed up, not nothing was backed up, since the first
    // destination is already complete.
    EXPECT_EQ(1u, tab.CountLines(L"error The destination folder is gone since the scan, nothing more was backed up: \"" +
                                 second + L"\""));
}

TEST_F(BackupTest, TemporaryFilesOfBrokenRunsInTheDestinationAreRemovedWhereItWrites)
{
    for (const bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "archive" : "folders");
        Task.Compress = compress;
        const std::wstring out = Folder(compress ? L"Zipped" : L"Out");
        // Debris of broken copies where this run writes, one still being
        // written (held open as a running transfer holds it), and debris in
        // a folder the run never writes into.
        const FolderTree debris = {{L"Documents\\~qlm00000001.tmp", "broken copy"},
                                   {L"Documents\\sub\\~qlm00000002.tmp", "broken copy"},
                                   {L"~qlm0000000a.tmp", "half an archive"},
                                   {L"elsewhere\\~qlm00000003.tmp", "not where the run writes"}};
        ASSERT_TRUE(qlmtest::WriteTree(out, debris));
        // Opened without sharing, so nobody else can delete the file while the handle is held. It
        // has to stay open for the whole run.
        HANDLE writing = CreateFileW((out + L"\\Documents\\~qlm0badf00d.tmp").c_str(), GENERIC_WRITE | DELETE, 0,
                                     nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, writing);
        CRecordingBackupTab tab(Task);
        tab.Sources = {Source(L"Documents", Documents)};
        // The archive becomes Backup.zip inside the folder out, which makes out the one folder
        // this run writes into.
        tab.Destinations = {compress ? out + L"\\Backup" : out};
        EXPECT_EQ(JOB_RESULT_OK, tab.Run());
        // Closed only after the run; closing it earlier would make the file look like the debris
        // around it.
        CloseHandle(writing);
        EXPECT_EQ(0u, tab.CountLines(L"error "));
        // Plain: the folders files were copied into; an archive: its own folder.
        const std::vector<std::wstring> removed =
            compress ? std::vector<std::wstring>{L"~qlm0000000a.tmp"}
                     : std::vector<std::wstring>{L"Documents\\~qlm00000001.tmp", L"Documents\\sub\\~qlm00000002.tmp"};
        for (const std::wstring& name : removed) {
            EXPECT_TRUE(tab.HasLine(L"removed " + out + L"\\" + name)) << WideToUtf8(name);
            EXPECT_FALSE(PathExists(out + L"\\" + name)) << WideToUtf8(name);
        }
        // An exact count, so in the archive case the debris below Documents must have been left
        // alone as well.
        EXPECT_EQ(removed.size(), tab.CountLines(L"removed "));
        // The file in use survives and, as the error count above shows, failing to remove it is
        // not reported.
        EXPECT_TRUE(PathExists(out + L"\\Documents\\~qlm0badf00d.tmp"));
        EXPECT_TRUE(PathExists(out + L"\\elsewhere\\~qlm00000003.tmp"));
    }
}

// Files compressed ahead on worker threads give the archive a single thread
// writes: same entries in the same places with the same data (folder entries
// carry the time they were added, so their times are left out), also when a
// file is skipped on the way.
TEST_F(BackupTest, ArchiveIsTheSameWithOneAndManyCompressingThreads)
{
    Task.Compress = true;
    FolderTree tree = Documents;
    // Thirty files from 1000 to 88029 bytes, in steps of 3001, so that they take different times
    // to compress and may finish out of order.
    for (int i = 0; i < 30; ++i)
        tree[L"many\\file" + std::to_wstring(i) + L".txt"] = Text(1000 + 3001 * static_cast<size_t>(i), 'm');
    // Larger than the others, so that the skip can arrive while it is being worked on.
    tree[L"many\\skipped.txt"] = Text(900000, 's');
    tree[L"many\\packed.gz"] = Text(3000, 'g');
    std::wstring docs = Source(L"Documents", tree);
    std::vector<std::vector<qlmtest::SReadEntry>> archives;
    // Both runs read the same untouched sources, so file times are equal and any difference comes
    // from the number of threads.
    for (unsigned threads : {1u, 4u}) {
        CRecordingBackupTab tab(Task);
        tab.ZipThreads = threads;
        tab.Sources = {docs};
        tab.Destinations = {Dir / (L"Backup" + std::to_wstring(threads))};
        tab.OnProgress = [](CRecordingBackupTab& t) {
            if (t.Busy(L"skipped.txt"))
                t.SkipEvent().Set();
        };
        EXPECT_EQ(JOB_RESULT_OK, tab.Run());
        // Confirms that the skip took effect in both runs; otherwise the archives could agree
        // without having tested it.
        EXPECT_TRUE(tab.HasLine(L"skipped " + docs + L"\\many\\skipped.txt"));
        archives.push_back(qlmtest::ReadArchive(Dir / (L"Backup" + std::to_wstring(threads) + L".zip")));
    }
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(archives[0].size(), archives[1].size());
    EXPECT_GT(archives[0].size(), 30u);
    for (size_t i = 0; i < archives[0].size(); ++i) {
        const qlmtest::SReadEntry &one = archives[0][i], &many = archives[1][i];
        SCOPED_TRACE(one.Name);
        EXPECT_EQ(one.Name, many.Name);
        // An entry's offset depends on the size of everything written before it, so equal offsets
        // also rule out leftovers of the skipped file.
        EXPECT_EQ(one.Offset, many.Offset);
        EXPECT_EQ(one.Method, many.Method);
        EXPECT_EQ(one.Flags, many.Flags);
        EXPECT_EQ(one.Crc, many.Crc);
        EXPECT_EQ(one.CompressedSize, many.CompressedSize);
        EXPECT_EQ(one.External, many.External);
        EXPECT_EQ(one.Data, many.Data);
        if (one.Name.back() != '/') {
            EXPECT_EQ(one.DosTime, many.DosTime);
        }
    }
}

}  // namespace
