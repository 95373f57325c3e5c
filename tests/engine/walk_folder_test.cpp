// Folder enumeration under scans and folder moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "UnixSide.h"
#include "WalkFolder.h"

namespace {

// Handed to the walk as its context: the callback collects the paths in the order they are
// reported, and a test reads them afterwards.
struct Visit {
    std::vector<std::wstring> paths;
    // The largest size_t, so by default the callback does not ask to stop.
    size_t stopAfter = static_cast<size_t>(-1);
};

bool RecordVisit(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context)
{
    Visit* visit = static_cast<Visit*>(context);
    // Folders get a trailing backslash, so the expected lists tell them from files.
    visit->paths.push_back(path + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? L"\\" : L""));
    // The path is recorded before the check: with stopAfter 3 the third call returns false and
    // three paths are kept.
    return visit->paths.size() < visit->stopAfter;
}

class WalkFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateDirectoryW makes one level only, so "sub" has to exist before "sub\deep". The tree
        // ends up with three folders and four files.
        CreateDirectoryW((dir / L"sub").c_str(), nullptr);
        CreateDirectoryW((dir / L"sub\\deep").c_str(), nullptr);
        CreateDirectoryW((dir / L"empty").c_str(), nullptr);
        qlmtest::WriteFileBytes(dir / L"a.txt", "a");
        qlmtest::WriteFileBytes(dir / L"b.dat", "b");
        qlmtest::WriteFileBytes(dir / L"sub\\c.txt", "c");
        qlmtest::WriteFileBytes(dir / L"sub\\deep\\d.txt", "d");
    }
    qlmtest::TempDir dir;
};

TEST_F(WalkFolderTest, FlatListingSkipsDotEntries)
{
    Visit visit;
    // In Windows masks "*.*" also matches names without a dot, which is why both folders are
    // expected.
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir.Path(), L"*.*", false));
    // The order of enumeration is up to the file system, so the paths are sorted before they are
    // compared.
    std::sort(visit.paths.begin(), visit.paths.end());
    EXPECT_EQ((std::vector<std::wstring>{dir / L"a.txt", dir / L"b.dat", dir / L"empty\\", dir / L"sub\\"}),
              visit.paths);
}

TEST_F(WalkFolderTest, RecursiveReportsFolderBeforeItsContent)
{
    Visit visit;
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir.Path(), L"*", true));
    EXPECT_EQ(7u, visit.paths.size());
    auto at = [&](const std::wstring& p) {
        return std::find(visit.paths.begin(), visit.paths.end(), p) - visit.paths.begin();
    };
    EXPECT_LT(at(dir / L"sub\\"), at(dir / L"sub\\c.txt"));
    EXPECT_LT(at(dir / L"sub\\deep\\"), at(dir / L"sub\\deep\\d.txt"));
    // at() gives the size of the list for a path that is missing. Being below it proves that the
    // deepest file was reported, and with the line above its folder too.
    EXPECT_LT(at(dir / L"sub\\deep\\d.txt"), static_cast<ptrdiff_t>(visit.paths.size()));
}

TEST_F(WalkFolderTest, MaskAppliesAtEveryDepth)
{
    Visit visit;
    // c.txt and d.txt match the mask as well, but both lie below "sub", which does not.
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir.Path(), L"*.txt", true));
    std::sort(visit.paths.begin(), visit.paths.end());
    // Folders that do not match the mask are not entered.
    EXPECT_EQ((std::vector<std::wstring>{dir / L"a.txt"}), visit.paths);
}

TEST_F(WalkFolderTest, CallbackStopsTheWholeWalkAtAnyDepth)
{
    // With seven entries, stop = 7 refuses at the very last one, and the walk still has to return
    // false. A refusal inside "sub\deep" has to end the outer levels too, or more paths than stop
    // would be recorded.
    for (size_t stop = 1; stop <= 7; ++stop) {
        Visit visit;
        visit.stopAfter = stop;
        EXPECT_FALSE(WalkFolder(RecordVisit, &visit, dir.Path(), L"*", true)) << stop;
        EXPECT_EQ(stop, visit.paths.size());
    }
}

TEST_F(WalkFolderTest, EmptyOrMissingFolderCallsNothing)
{
    Visit visit;
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir / L"empty", L"*.*", true));
    // A missing folder gives the same result as an empty one, so a caller cannot tell them apart
    // by it.
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir / L"missing", L"*.*", true));
    EXPECT_TRUE(visit.paths.empty());
}


// A folder link that points back up its own tree, made from the Linux side:
// the walk reports it and does not go round in it.
TEST(WalkFolderLinks, LinkLoopIsReportedButNotEntered)
{
    UnixTempDir dir;
    ASSERT_TRUE(qlmtest::WriteFileBytes(dir.Path() + L"\\a.txt", "a"));
    const std::wstring loop = dir.Path() + L"\\loop";
    ASSERT_TRUE(MakeLinuxLink(dir.UnixPath(), dir.UnixPath() + "/loop", loop));
    const DWORD attributes = GetFileAttributesW(loop.c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    // If the link did not look like a folder here, the walk would have no reason to enter it and
    // the test would prove nothing.
    ASSERT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);

    Visit visit;
    visit.stopAfter = 100;  // an endless walk would be stopped here
    // True also shows that the limit of 100 was not reached.
    EXPECT_TRUE(WalkFolder(RecordVisit, &visit, dir.Path(), L"*", true));
    std::sort(visit.paths.begin(), visit.paths.end());
    EXPECT_EQ((std::vector<std::wstring>{dir.Path() + L"\\a.txt", loop + L"\\"}), visit.paths);
}

}  // namespace
