// The organize engine on real folders: rules and categories, grouping of
// folders by their files, moves on one drive and across drives (a second
// drive letter made in the Wine prefix), skip, and destinations that already
// hold a file of the same name. A recording stand-in for the organize tab
// runs the jobs and keeps every callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "Organize.h"
#include "QueuedEngine.h"
#include "RecordedFileCallbacks.h"
#include "TestSupport.h"
#include "UnixSide.h"
#include "WineDrive.h"

namespace {

using qlmtest::FolderTree;

class CRecordingOrganizeTab : public CRecordedFileCallbacks<CQueuedEngine<COrganize>> {
public:
    ~CRecordingOrganizeTab() override { StopWorker(); }

    // Queues one job on the source folder and waits for its end; its result.
    int32_t Run(int32_t kind, const std::wstring& source)
    {
        STaskJob* job = new STaskJob(kind);
        job->Path = source;
        return Queue(job, 60000);
    }
    int32_t Scan(const std::wstring& source) { return Run(0, source); }
    int32_t Move(const std::wstring& source) { return Run(kOrganizeMoveJob, source); }

    // The category name of the top-level item of that name ("-" for none).
    std::wstring CategoryOf(const std::wstring& name)
    {
        for (SFileItem* item : Items())
            if (item->Name == name) {
                auto* organized = static_cast<SOrganizeItem*>(item);
                return organized->CategoryId == kNoCategory ? L"-" : organized->CategoryName;
            }
        return L"?";
    }

    std::function<void(CRecordingOrganizeTab&)> OnProgress;

    void FinishJob(STaskJob* job) override
    {
        // The tab groups after every job that was not cancelled.
        if (job->Result != JOB_RESULT_CANCELLED)
            COrganize::FinishJob(job);
        JobEnded(job);
    }
    void OnMoveProgress(const int64_t* total, const int64_t* done) override
    {
        EXPECT_LE(*done, *total);
        if (OnProgress)
            OnProgress(*this);
    }
    void OnMoveFile(const wchar_t* source, const wchar_t* destination, bool done) override
    {
        RecordPair(L"move file", source, destination, done);
    }
    void OnMoveItem(const wchar_t* source, const wchar_t* destination, bool done) override
    {
        RecordPair(L"move folder", source, destination, done);
    }
};

class OrganizeTest : public ::testing::Test {
protected:
    std::wstring Folder(const std::wstring& path)
    {
        CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }
    // The source folder with these entries.
    std::wstring Source(const FolderTree& tree)
    {
        std::wstring source = Folder(Dir / L"Source");
        EXPECT_TRUE(qlmtest::WriteTree(source, tree));
        return source;
    }

    qlmtest::TempDir Dir;
    CRecordingOrganizeTab Tab;
};

TEST_F(OrganizeTest, FilesTakeTheCategoryOfTheirExtension)
{
    Tab.AddRule(L"mp3", 60, L"Music", Dir / L"Music");
    Tab.AddRule(L"jpg", 60, L"Pictures", Dir / L"Pictures");
    Tab.AddRule(L"jpeg", 0, L"Pictures", Dir / L"Elsewhere");  // an existing category keeps its settings
    Tab.AddRule(L"MP4", 60, L"Video", Dir / L"Video");           // extensions are looked up in lower case
    Tab.AddRule(L"mp3", 60, L"Other", Dir / L"Other");           // a mapped extension keeps its category
    Tab.AddRule(L"toolong", 60, L"Long", Dir / L"Long");
    std::wstring source = Source({{L"song.MP3", "s"},
                                  {L"photo.jpeg", "p"},
                                  {L"clip.mp4", "c"},
                                  {L"notes.txt", "n"},
                                  {L"README", "r"},
                                  {L"data.toolong", "l"}});
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));

    struct {
        const wchar_t* Name;
        const wchar_t* Category;
    } cases[] = {{L"song.MP3", L"Music"},  {L"photo.jpeg", L"Pictures"}, {L"clip.mp4", L"-"}, {L"notes.txt", L"-"},
                 {L"README", L"-"},        {L"data.toolong", L"-"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Category, Tab.CategoryOf(c.Name)) << testing::PrintToString(std::wstring(c.Name));

    ASSERT_EQ(5u, Tab.Categories().size());
    EXPECT_EQ(L"Pictures", Tab.Categories().at(1).Name);
    EXPECT_EQ(Dir / L"Pictures", Tab.Categories().at(1).Destination);
    EXPECT_EQ(60, Tab.Categories().at(1).Threshold);
    EXPECT_EQ(0, Tab.Extensions().at(L"mp3"));
}

TEST_F(OrganizeTest, FoldersTakeTheCategoryThatDominatesTheirFiles)
{
    // Categories are made in this order: Music 0, Pictures 1, Documents 2.
    struct SCase {
        int32_t MusicThreshold, PicturesThreshold;
        int Mp3, Jpg, Txt;  // files in the folder (txt has no rule)
        const wchar_t* Category;
    } cases[] = {
        {60, 60, 3, 2, 0, L"Music"},      // share 60 reaches 60
        {70, 60, 3, 2, 0, L"Music"},      // nothing reaches its threshold: the largest share
        {50, 10, 2, 3, 0, L"Pictures"},   // Music 40 < 50; Pictures 60 >= 10
        {10, 10, 2, 3, 0, L"Music"},      // the first category in id order that reaches its threshold
        {70, 70, 2, 2, 0, L"Music"},      // equal shares: the first one
        {30, 5, 1, 1, 8, L"Pictures"},    // files of no category count in the shares: Music 10 < 30, Pictures 10 >= 5
        {30, 90, 1, 1, 8, L"Music"},      // none reaches: the largest share, the first of equal ones
        {60, 60, 0, 0, 3, L"-"},          // no categorized file: no category
    };
    for (const SCase& c : cases) {
        qlmtest::TempDir dir;
        CRecordingOrganizeTab tab;
        tab.AddRule(L"mp3", c.MusicThreshold, L"Music", dir / L"Music");
        tab.AddRule(L"jpg", c.PicturesThreshold, L"Pictures", dir / L"Pictures");
        tab.AddRule(L"doc", 50, L"Documents", dir / L"Documents");
        FolderTree tree;
        for (int i = 0; i < c.Mp3; i++) tree[L"Album\\deep\\s" + std::to_wstring(i) + L".mp3"] = "m";
        for (int i = 0; i < c.Jpg; i++) tree[L"Album\\p" + std::to_wstring(i) + L".jpg"] = "p";
        for (int i = 0; i < c.Txt; i++) tree[L"Album\\t" + std::to_wstring(i) + L".txt"] = "t";
        std::wstring source = dir / L"Source";
        CreateDirectoryW(source.c_str(), nullptr);
        ASSERT_TRUE(qlmtest::WriteTree(source, tree));
        ASSERT_EQ(JOB_RESULT_OK, tab.Scan(source));
        EXPECT_EQ(c.Category, tab.CategoryOf(L"Album"))
            << c.MusicThreshold << "/" << c.PicturesThreshold << " " << c.Mp3 << " mp3, " << c.Jpg << " jpg, "
            << c.Txt << " txt";
    }
}

TEST_F(OrganizeTest, MovesOnOneDriveRenameFilesAndWholeFolders)
{
    std::wstring music = Dir / L"Music";
    Tab.AddRule(L"mp3", 60, L"Music", music);
    std::wstring source = Source({{L"song.mp3", "song"},
                                  {L"Album\\a.mp3", "a"},
                                  {L"Album\\cd2\\b.mp3", "b"},
                                  {L"Album\\empty\\", ""},
                                  {L"notes.txt", "stays"}});
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));

    FolderTree moved = {{L"song.mp3", "song"},
                        {L"Album\\", ""},
                        {L"Album\\a.mp3", "a"},
                        {L"Album\\cd2\\", ""},
                        {L"Album\\cd2\\b.mp3", "b"},
                        {L"Album\\empty\\", ""}};
    EXPECT_EQ(moved, qlmtest::ReadTree(music));
    EXPECT_EQ(FolderTree({{L"notes.txt", "stays"}}), qlmtest::ReadTree(source));
    EXPECT_TRUE(Tab.HasLine(L"move folder done " + source + L"\\Album -> " + music + L"\\Album"));
    EXPECT_TRUE(Tab.HasLine(L"move file done " + source + L"\\song.mp3 -> " + music + L"\\song.mp3"));
    EXPECT_TRUE(Tab.HasLine(L"folder done " + music));
    EXPECT_EQ(0u, Tab.CountLines(L"error "));
}

TEST_F(OrganizeTest, TemporaryFilesOfBrokenCopiesAreRemovedAndNeverOrganized)
{
    const std::wstring temp = Dir / L"Temp";
    Tab.AddRule(L"tmp", 60, L"Temporary", temp);
    std::wstring source = Source({{L"~qlm0123abcd.tmp", "debris"},
                                  {L"Old\\~qlm89abcdef.tmp", "debris"},
                                  {L"Old\\notes.txt", "stays"},
                                  {L"~qlm.tmp", "mine"},
                                  {L"report.tmp", "mine too"}});
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));

    EXPECT_EQ(FolderTree({{L"~qlm.tmp", "mine"}, {L"report.tmp", "mine too"}}), qlmtest::ReadTree(temp));
    EXPECT_EQ(FolderTree({{L"Old\\", ""}, {L"Old\\notes.txt", "stays"}}), qlmtest::ReadTree(source));
    EXPECT_TRUE(Tab.HasLine(L"removed " + source + L"\\~qlm0123abcd.tmp"));
    EXPECT_TRUE(Tab.HasLine(L"removed " + source + L"\\Old\\~qlm89abcdef.tmp"));
    EXPECT_EQ(0u, Tab.CountLines(L"error "));
}

TEST_F(OrganizeTest, DestinationWhoseParentIsMissingFailsEveryItemOfItsCategory)
{
    std::wstring music = Dir / L"missing\\Music";
    Tab.AddRule(L"mp3", 60, L"Music", music);
    FolderTree tree = {{L"song.mp3", "song"}, {L"Album\\", ""}, {L"Album\\a.mp3", "a"}};
    std::wstring source = Source(tree);
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));
    EXPECT_EQ(tree, qlmtest::ReadTree(source));
    EXPECT_EQ(2u, Tab.CountLines(L"error " + music + L" " + std::to_wstring(ERROR_PATH_NOT_FOUND)));
}

TEST_F(OrganizeTest, FileWithoutAFreeNameAtTheDestinationStaysWithAnError)
{
    std::wstring music = Folder(Dir / L"Music");
    ASSERT_TRUE(qlmtest::WriteTree(music, {{L"song.mp3", "already there"}}));
    // Every free name the move could take in the next seconds is taken. Wine
    // makes folders slowly, so a Linux shell makes the thousands of them.
    auto secondsNow = [] {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER t = {{now.dwLowDateTime, now.dwHighDateTime}};
        return (t.QuadPart - 116444736000000000ull) / 10000000ull;
    };
    const std::string unixMusic = qlmtest::UnixPathOf(music);
    if (unixMusic.empty())
        GTEST_SKIP() << "needs Wine's view of this machine's folders";
    const uint64_t first = secondsNow(), seconds = 30;
    std::string script = "cd '" + unixMusic + "' || exit 1\n";
    for (uint64_t s = first; s < first + seconds; s++) {
        char suffix[32];
        snprintf(suffix, sizeof suffix, "_%llX", static_cast<unsigned long long>(s));
        const std::string taken = std::string("song") + suffix;
        script += "mkdir " + taken + ".mp3";
        for (int i = 0; i < 500; i++)
            script += " " + taken + std::to_string(i) + ".mp3";
        script += " || exit 1\n";
    }
    script += "mkdir all-taken\n";
    const std::wstring scriptPath = Dir / L"take-names.sh";
    ASSERT_TRUE(qlmtest::WriteFileBytes(scriptPath, script));
    ASSERT_TRUE(StartLinuxProgram("/bin/sh \"" + qlmtest::UnixPathOf(scriptPath) + "\""));
    const std::wstring allTaken = music + L"\\all-taken";
    for (int i = 0; i < 1000 && GetFileAttributesW(allTaken.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(allTaken.c_str()));
    if (secondsNow() + 10 >= first + seconds)
        GTEST_SKIP() << "the machine took too long to take the names";
    Tab.AddRule(L"mp3", 60, L"Music", music);
    std::wstring source = Source({{L"song.mp3", "new song"}});
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));
    EXPECT_TRUE(Tab.HasLine(L"error " + source + L"\\song.mp3 " + std::to_wstring(ERROR_FILE_EXISTS)));
    EXPECT_EQ(FolderTree({{L"song.mp3", "new song"}}), qlmtest::ReadTree(source));
    std::string old;
    ASSERT_TRUE(qlmtest::ReadFileBytes(music + L"\\song.mp3", old));
    EXPECT_EQ("already there", old);
    // Wine would take as long to remove the taken names as to make them.
    ASSERT_TRUE(StartLinuxProgram("/bin/rm -rf \"" + unixMusic + "\""));
    for (int i = 0; i < 1000 && GetFileAttributesW(music.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
}

// Files of the tree named as a moved file that found its name taken:
// folder + stem + "_" + upper-case hexadecimal digits + ending, with the
// given content.
size_t CountFreeNames(const FolderTree& tree, const std::wstring& folderAndStem, const std::wstring& ending,
                      const std::string& content)
{
    const std::wstring start = folderAndStem + L"_";
    size_t n = 0;
    for (const auto& entry : tree) {
        const std::wstring& name = entry.first;
        if (entry.second != content || name.size() <= start.size() + ending.size() ||
            name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        const std::wstring middle = name.substr(start.size(), name.size() - start.size() - ending.size());
        n += middle.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
    }
    return n;
}

// Files already at the destination are never replaced, on one drive or across
// drives: the moved file takes a free name beside them.
class OrganizeAcrossDrivesTest : public OrganizeTest {
protected:
    void SetUp() override
    {
        if (qlmtest::UnixPathOf(L"C:\\").empty())
            GTEST_SKIP() << "needs Wine's mount manager";
        ASSERT_TRUE(Letters.Held());
        Drive.reset(new qlmtest::TestDrive(Other.Path(), DRIVE_FIXED));
        ASSERT_NE(0, Drive->Letter());
    }
    void TearDown() override { Drive.reset(); }

    qlmtest::DriveLettersLock Letters;
    qlmtest::TempDir Other;  // the second drive's root
    std::unique_ptr<qlmtest::TestDrive> Drive;
};

TEST_F(OrganizeAcrossDrivesTest, FoldersAreRecreatedFileByFileAndEmptyFoldersStay)
{
    std::wstring music = Folder(Drive->Root() + L"Music");
    Tab.AddRule(L"mp3", 60, L"Music", music);
    std::wstring source = Source({{L"song.mp3", "song"},
                                  {L"Album\\a.mp3", "a"},
                                  {L"Album\\cover.png", "png"},
                                  {L"Album\\cd2\\b.mp3", "b"},
                                  {L"Album\\empty\\", ""}});
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));

    // Everything of the folder goes with it in its category, png included.
    FolderTree moved = {{L"song.mp3", "song"},       {L"Album\\", ""},
                        {L"Album\\a.mp3", "a"},      {L"Album\\cover.png", "png"},
                        {L"Album\\cd2\\", ""},       {L"Album\\cd2\\b.mp3", "b"}};
    EXPECT_EQ(moved, qlmtest::ReadTree(music));
    FolderTree left = {{L"Album\\", ""}, {L"Album\\empty\\", ""}};
    EXPECT_EQ(left, qlmtest::ReadTree(source));
    EXPECT_TRUE(Tab.HasLine(L"move file done " + source + L"\\Album\\cd2\\b.mp3 -> " + music + L"\\Album\\cd2\\b.mp3"));
    EXPECT_EQ(0u, Tab.CountLines(L"move folder "));
    EXPECT_EQ(0u, Tab.CountLines(L"error "));
}

TEST_F(OrganizeAcrossDrivesTest, ExistingDestinationFilesAreNeverReplacedAndMovedOnesKeepTheirExtension)
{
    for (bool otherDrive : {false, true}) {
        qlmtest::TempDir dir;
        std::wstring music = otherDrive ? Drive->Root() + L"Music" + std::to_wstring(GetTickCount()) : dir / L"Music";
        CreateDirectoryW(music.c_str(), nullptr);
        ASSERT_TRUE(qlmtest::WriteTree(
            music, {{L"song.mp3", "already there"}, {L"live.set.mp3", "old live"}, {L"Album\\a.mp3", "old a"}}));
        CRecordingOrganizeTab tab;
        tab.AddRule(L"mp3", 60, L"Music", music);
        std::wstring source = dir / L"Source";
        CreateDirectoryW(source.c_str(), nullptr);
        ASSERT_TRUE(qlmtest::WriteTree(
            source, {{L"song.mp3", "new song"}, {L"live.set.mp3", "new live"}, {L"Album\\a.mp3", "new a"}}));
        ASSERT_EQ(JOB_RESULT_OK, tab.Scan(source));
        ASSERT_EQ(JOB_RESULT_OK, tab.Move(source));

        FolderTree after = qlmtest::ReadTree(music);
        EXPECT_EQ("already there", after[L"song.mp3"]);
        EXPECT_EQ("old live", after[L"live.set.mp3"]);
        EXPECT_EQ("old a", after[L"Album\\a.mp3"]);
        // The new files moved beside the old ones under free names that keep
        // everything from the first '.'.
        EXPECT_EQ(1u, CountFreeNames(after, L"song", L".mp3", "new song")) << "other drive " << otherDrive;
        EXPECT_EQ(1u, CountFreeNames(after, L"live", L".set.mp3", "new live")) << "other drive " << otherDrive;
        FolderTree left = qlmtest::ReadTree(source);
        EXPECT_EQ(0u, left.count(L"song.mp3"));
        EXPECT_EQ(0u, left.count(L"live.set.mp3"));
        if (otherDrive) {
            // Across drives the folder merges file by file: its file moves
            // under a free name too.
            EXPECT_EQ(1u, CountFreeNames(after, L"Album\\a", L".mp3", "new a"));
        } else {
            // On one drive the folder cannot be moved over the one there:
            // it stays, with an error.
            EXPECT_EQ("new a", left[L"Album\\a.mp3"]);
            EXPECT_EQ(1u, tab.CountLines(L"error " + source + L"\\Album "));
        }
        // A later run still knows the moved files by their extension.
        ASSERT_EQ(JOB_RESULT_OK, tab.Scan(music));
        for (SFileItem* item : tab.Items()) {
            if (!item->IsFolder()) {
                EXPECT_EQ(L"Music", tab.CategoryOf(item->Name)) << testing::PrintToString(item->Name);
            }
        }
        EXPECT_EQ(5u, tab.Items().size()) << "other drive " << otherDrive;
        qlmtest::RemoveTree(music);
    }
}

TEST_F(OrganizeAcrossDrivesTest, SkippedFileStaysInTheSourceAndTheMoveGoesOn)
{
    std::wstring music = Folder(Drive->Root() + L"Music");
    Tab.AddRule(L"mp3", 60, L"Music", music);
    std::wstring source = Source({{L"a.mp3", "a"}, {L"big.mp3", std::string(8 << 20, 'b')}, {L"z.mp3", "z"}});
    Tab.OnProgress = [](CRecordingOrganizeTab& t) {
        if (t.Busy(L"big.mp3"))
            t.SkipEvent().Set();
    };
    ASSERT_EQ(JOB_RESULT_OK, Tab.Scan(source));
    ASSERT_EQ(JOB_RESULT_OK, Tab.Move(source));
    EXPECT_TRUE(Tab.HasLine(L"skipped " + source + L"\\big.mp3"));
    EXPECT_EQ(FolderTree({{L"a.mp3", "a"}, {L"z.mp3", "z"}}), qlmtest::ReadTree(music));
    EXPECT_EQ(std::string(8 << 20, 'b'), qlmtest::ReadTree(source)[L"big.mp3"]);
}

}  // namespace
