// The sync tab's counts whatever the user does with the results: a view
// change shows each item once, an excluded folder takes everything inside it
// out of every count and of the run, Exclude All reaches into folders never
// opened; and in any order of Process, View, Exclude, Exclude All and Use
// Current Settings the banner, every folder row, the view menu's counts and
// what Sync then does agree.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SyncTabTestSupport.h"

namespace {

using namespace synctabtest;

class SyncTabCounts : public SyncTabTest {
protected:
    // The banner's number of differences.
    int64_t BannerDifferences()
    {
        const std::wstring head = L"Differences: ";
        EXPECT_EQ(0u, Hint().find(head)) << WideToUtf8(Hint());
        return _wtoi64(Hint().c_str() + head.size());
    }
    // A view menu entry's count, -1 when it shows none.
    int64_t MenuCount(UINT id)
    {
        bool enabled = false;
        const std::wstring text = tab->ViewFilterText(id, enabled);
        const size_t open = text.rfind(L'(');
        return open == std::wstring::npos ? -1 : _wtoi64(text.c_str() + open + 1);
    }
    void View(UINT id)
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        tab->SendMessage(WM_COMMAND, id, 0);
        WaitViewJob(finished);
    }
    void ExcludeAll(const SRow& row)
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Command(row, ID_RESULT_EXCLUDE_ALL);
        WaitViewJob(finished);
    }
    // Every row below a row (the root when null), folders opened.
    std::vector<HTREEITEM> AllRows(HTREEITEM parent = NULL)
    {
        std::vector<HTREEITEM> rows;
        for (HTREEITEM h = Tree().GetChildItem(parent ? parent : Root()); h != NULL; h = Tree().GetNextSiblingItem(h)) {
            if (Tree().GetItemData(h) == 0)
                continue;
            rows.push_back(h);
            Tree().Expand(h, TVE_EXPAND);
            tasktabtest::PumpPending();
            for (HTREEITEM below : AllRows(h)) rows.push_back(below);
        }
        return rows;
    }
    const SSyncItem* ItemOf(HTREEITEM h) { return reinterpret_cast<const SSyncItem*>(Tree().GetItemData(h)); }
};

// A right-only file of a folder of both sides: once, inside its folder,
// whatever the view; excluded from where a filter shows it, the banner and
// its folder agree.
TEST_F(SyncTabCounts, AViewChangeShowsARightOnlyFileOfASubfolderOnce)
{
    Put(Left() + L"\\pics\\p1.jpg", "on both");
    Put(Right() + L"\\pics\\p1.jpg", "on both");
    Put(Right() + L"\\pics\\p2.jpg", "right only");
    Put(Left() + L"\\top.txt", "left only");
    Open();
    Process();
    const std::vector<std::wstring> top = {L"pics", L"top.txt"};
    EXPECT_EQ(top, Children());
    for (UINT view : {ID_VIEW_DIFFERENCES, ID_VIEW_ALL}) {
        View(view);
        EXPECT_EQ(top, Children()) << "p2.jpg shows in pics, not a second time at the top: view " << view;
        EXPECT_TRUE(Find(L"pics\\p2.jpg")) << view;
    }
    EXPECT_EQ(2, BannerDifferences());
    EXPECT_EQ(L"1", Find(L"pics").Field(kColumnDiffs));

    // Where a filter shows it at the top (its folder is not shown), its
    // exclusion settles its folder as well.
    View(ID_VIEW_COPY_TO_LEFT);
    EXPECT_EQ(std::vector<std::wstring>{L"p2.jpg"}, Children());
    Command(Find(L"p2.jpg"), ID_RESULT_EXCLUDE);
    EXPECT_EQ(1, BannerDifferences());
    EXPECT_EQ(1, MenuCount(ID_VIEW_DIFFERENCES));
    EXPECT_EQ(0, MenuCount(ID_VIEW_COPY_TO_LEFT));
    View(ID_VIEW_ALL);
    EXPECT_EQ(L"0", Find(L"pics").Field(kColumnDiffs)) << "the folder agrees with the banner";
    Sync();
    EXPECT_FALSE(qlmtest::ReadTree(Left()).count(L"pics\\p2.jpg")) << "the sync follows the item";
}

// Exclude All by a folder's name: the files inside are out of every count
// and of the run; the folder keeps no differences of its own.
TEST_F(SyncTabCounts, ExcludeAllByAFoldersNameTakesItsFilesOutOfEveryCountAndTheRun)
{
    for (const wchar_t* folder : {L"a", L"b"}) {
        Put(Left() + L"\\" + folder + L"\\build\\x.o", "left only");
        Put(Left() + L"\\" + folder + L"\\build\\y.o", "newer", kNewer);
        Put(Right() + L"\\" + folder + L"\\build\\y.o", "older");
        Put(Left() + L"\\" + folder + L"\\keep.txt", "left only");
    }
    Put(Left() + L"\\fresh\\build\\z.o", "in a folder on the left only");
    Put(Left() + L"\\fresh\\keep.txt", "left only");
    Open();
    Process();
    EXPECT_EQ(8, BannerDifferences());
    EXPECT_EQ(8, MenuCount(ID_VIEW_COPY_TO_RIGHT));
    ExcludeAll(Find(L"a\\build"));
    // keep.txt three times.
    EXPECT_EQ(3, BannerDifferences());
    EXPECT_EQ(3, MenuCount(ID_VIEW_DIFFERENCES));
    EXPECT_EQ(3, MenuCount(ID_VIEW_COPY_TO_RIGHT)) << "the files inside keep no copy action";
    EXPECT_EQ(5, MenuCount(ID_VIEW_EXCEPTIONS));
    for (const wchar_t* path : {L"a", L"b", L"fresh"})
        EXPECT_EQ(L"1", Find(path).Field(kColumnDiffs)) << WideToUtf8(path);
    for (const wchar_t* path : {L"a\\build", L"b\\build", L"fresh\\build"}) {
        const SRow row = Find(path);
        ASSERT_TRUE(row) << WideToUtf8(path);
        EXPECT_EQ(L"0", row.Field(kColumnDiffs)) << WideToUtf8(path) << ": no differences of its own";
        EXPECT_EQ(L"Exception", row.Field(kColumnAction)) << WideToUtf8(path);
        EXPECT_EQ(L"Exception", Find(std::wstring(path) + L"\\" + (path[0] == L'f' ? L"z.o" : L"x.o")).Field(kColumnAction));
    }
    Sync();
    const qlmtest::FolderTree right = qlmtest::ReadTree(Right());
    EXPECT_TRUE(right.count(L"a\\keep.txt") && right.count(L"b\\keep.txt") && right.count(L"fresh\\keep.txt"));
    for (const wchar_t* path : {L"a\\build\\x.o", L"b\\build\\x.o", L"fresh\\build\\z.o", L"fresh\\build\\"})
        EXPECT_FALSE(right.count(path)) << WideToUtf8(path);
    std::string content;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Right() + L"\\a\\build\\y.o", content));
    EXPECT_EQ("older", content);
}

// Exclude All by a name that lies in a folder on one side only, never
// opened: its items were never compared, yet they count and leave.
TEST_F(SyncTabCounts, ExcludeAllReachesIntoAOneSideFolderNeverOpened)
{
    Put(Left() + L"\\e.txt", "left only");
    Put(Left() + L"\\new\\e.txt", "left only");
    Put(Left() + L"\\new\\f.txt", "left only");
    Put(Left() + L"\\new\\deeper\\e.txt", "left only");
    Open();
    Process();
    EXPECT_EQ(4, BannerDifferences());
    EXPECT_EQ(L"3", Find(L"new").Field(kColumnDiffs));
    Tree().Expand(Find(L"new").Item, TVE_COLLAPSE);
    ExcludeAll(Find(L"e.txt"));
    EXPECT_EQ(1, BannerDifferences()) << "f.txt";
    EXPECT_EQ(1, MenuCount(ID_VIEW_DIFFERENCES));
    EXPECT_EQ(1, MenuCount(ID_VIEW_COPY_TO_RIGHT));
    EXPECT_EQ(L"1", Find(L"new").Field(kColumnDiffs));
    EXPECT_EQ(L"1", Find(L"new\\deeper").Field(kColumnDiffs)) << "the folder is still made";
    Sync();
    const qlmtest::FolderTree right = qlmtest::ReadTree(Right());
    EXPECT_TRUE(right.count(L"new\\f.txt"));
    EXPECT_FALSE(right.count(L"e.txt") || right.count(L"new\\e.txt") || right.count(L"new\\deeper\\e.txt"));
}

// Nothing below an excluded folder can be given an action: the run passes
// over it whatever its rows say.
TEST_F(SyncTabCounts, NothingBelowAnExcludedFolderTakesAnAction)
{
    Put(Left() + L"\\f\\a.txt", "left only");
    Open();
    Process();
    Command(Find(L"f"), ID_RESULT_EXCLUDE);
    const SRow inside = Find(L"f\\a.txt");
    ASSERT_TRUE(inside);
    for (UINT command : {ID_RESULT_COPY_TO_RIGHT, ID_RESULT_USE_SETTINGS, ID_RESULT_EXCLUDE, ID_RESULT_DELETE_LEFT})
        EXPECT_EQ((UINT)MF_DISABLED, MenuState(inside, command)) << command;
    Command(inside, ID_RESULT_USE_SETTINGS);
    EXPECT_EQ(L"Exception", Find(L"f\\a.txt").Field(kColumnAction));
    EXPECT_EQ(0, BannerDifferences());
    Command(Find(L"f"), ID_RESULT_USE_SETTINGS);
    EXPECT_EQ(1, BannerDifferences());
    EXPECT_EQ(L"\x00BB | -", Find(L"f\\a.txt").Field(kColumnAction));
}

// --- any order of the commands ---

// One file of the walk's trees: on which sides, and which copy is newer.
struct SFile {
    bool Left = false;
    bool Right = false;
    int Newer = 0;  // 0 the same, 1 the left copy, 2 the right copy
    bool Differs() const { return !(Left && Right && Newer == 0); }
};

// What the tab should show and do, worked out from the files and the
// exclusions the user made: an item is left out when it or a folder above it
// was excluded; Process forgets the exclusions.
class CCountsModel {
public:
    std::map<std::wstring, SFile> Files;  // relative path, lower case
    std::set<std::wstring> Excluded;

    bool LeftOut(const std::wstring& path) const
    {
        for (size_t at = 0;; ++at) {
            at = path.find(L'\\', at);
            const std::wstring prefix = at == std::wstring::npos ? path : path.substr(0, at);
            if (Excluded.count(prefix))
                return true;
            if (at == std::wstring::npos)
                return false;
        }
    }
    bool OnSide(const std::wstring& folder, bool left) const
    {
        for (const auto& file : Files)
            if (Below(file.first, folder) && (left ? file.second.Left : file.second.Right))
                return true;
        return false;
    }
    // The differences a folder's row counts.
    int64_t Diffs(const std::wstring& folder) const
    {
        if (LeftOut(folder))
            return 0;
        if (OnSide(folder, true) != OnSide(folder, false)) {
            int64_t files = 0;
            for (const auto& file : Files) files += Below(file.first, folder) && !LeftOut(file.first) ? 1 : 0;
            return files > 0 ? files : 1;
        }
        return Level(folder + L"\\");
    }
    // The differences at the top, as the banner counts them.
    int64_t Banner() const { return Level(L""); }
    int64_t CopiesTo(bool right) const
    {
        int64_t count = 0;
        for (const auto& file : Files) {
            const SFile& f = file.second;
            const bool from = right ? f.Left : f.Right;
            const bool to = right ? f.Right : f.Left;
            count += from && (!to || f.Newer == (right ? 1 : 2)) && !LeftOut(file.first) ? 1 : 0;
        }
        return count;
    }
    int64_t LeftOutFiles() const
    {
        int64_t count = 0;
        for (const auto& file : Files) count += LeftOut(file.first) ? 1 : 0;
        return count;
    }

private:
    static bool Below(const std::wstring& path, const std::wstring& folder)
    {
        return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == L'\\';
    }
    // The sum over the entries directly in a folder (prefix: its path and a
    // backslash, empty for the top).
    int64_t Level(const std::wstring& prefix) const
    {
        std::set<std::wstring> folders;
        int64_t diffs = 0;
        for (const auto& file : Files) {
            if (file.first.compare(0, prefix.size(), prefix) != 0)
                continue;
            const size_t slash = file.first.find(L'\\', prefix.size());
            if (slash == std::wstring::npos)
                diffs += file.second.Differs() && !LeftOut(file.first) ? 1 : 0;
            else
                folders.insert(file.first.substr(0, slash));
        }
        for (const std::wstring& folder : folders) diffs += Diffs(folder);
        return diffs;
    }
};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

class SyncTabCountsInAnyOrder : public SyncTabCounts {
protected:
    // Random files on both sides in folders a, b and c up to two deep,
    // whose names repeat in other folders (for Exclude All).
    void WriteRandomSides(std::mt19937& random)
    {
        const wchar_t* const folders[] = {L"a", L"b", L"c"};
        for (int i = 0; i < 24; ++i) {
            std::wstring path = L"f" + std::to_wstring(random() % 5) + L".txt";
            for (int depth = random() % 3; depth > 0; --depth)
                path = std::wstring(folders[random() % 3]) + L"\\" + path;
            if (model.Files.count(path))
                continue;
            SFile file;
            switch (random() % 5) {
            case 0:
                file.Left = true;
                break;
            case 1:
                file.Right = true;
                break;
            default:
                file.Left = file.Right = true;
                file.Newer = static_cast<int>(random() % 3);
                break;
            }
            model.Files[path] = file;
            if (file.Left)
                Put(Left() + L"\\" + path, "left " + WideToUtf8(path), file.Newer == 1 ? kNewer : kBaseTime);
            if (file.Right)
                Put(Right() + L"\\" + path, file.Newer == 0 ? "left " + WideToUtf8(path) : "right " + WideToUtf8(path),
                    file.Newer == 2 ? kNewer : kBaseTime);
        }
    }
    // Item -> its path below its side's root (lower case).
    void NoteItemPaths(const SFileItemVector* items, const std::wstring& prefix)
    {
        if (items == nullptr)
            return;
        for (const SFileItem* item : *items) {
            paths[static_cast<const SSyncItem*>(item)] = Lower(prefix + item->Name.str());
            NoteItemPaths(item->Children, prefix + item->Name.str() + L"\\");
        }
    }
    std::wstring PathOf(HTREEITEM h)
    {
        paths.clear();
        NoteItemPaths(&tab->Items(), L"");
        NoteItemPaths(&tab->RightItems, L"");
        return paths[ItemOf(h)];
    }
    // The banner, the view menu and every row against the model; each item
    // shown once.
    void ExpectAgreement(const std::string& step)
    {
        EXPECT_EQ(model.Banner(), BannerDifferences()) << step;
        EXPECT_EQ(model.Banner(), MenuCount(ID_VIEW_DIFFERENCES)) << step;
        EXPECT_EQ(model.CopiesTo(true), MenuCount(ID_VIEW_COPY_TO_RIGHT)) << step;
        EXPECT_EQ(model.CopiesTo(false), MenuCount(ID_VIEW_COPY_TO_LEFT)) << step;
        EXPECT_EQ(model.LeftOutFiles(), MenuCount(ID_VIEW_EXCEPTIONS)) << step;
        std::set<std::wstring> shown;
        for (HTREEITEM h : AllRows()) {
            const std::wstring path = PathOf(h);
            EXPECT_TRUE(shown.insert(path).second) << step << ": " << WideToUtf8(path) << " shown twice";
            const SRow row = RowOf(h);
            if (ItemOf(h)->IsFolder()) {
                EXPECT_EQ(std::to_wstring(model.Diffs(path)), row.Field(kColumnDiffs)) << step << ": " << WideToUtf8(path);
            } else if (model.LeftOut(path)) {
                EXPECT_EQ(L"Exception", row.Field(kColumnAction)) << step << ": " << WideToUtf8(path);
            }
        }
    }
    CCountsModel model;
    std::map<const SSyncItem*, std::wstring> paths;
};

TEST_F(SyncTabCountsInAnyOrder, TheBannerRowsMenuAndTheSyncAgree)
{
    const UINT views[] = {ID_VIEW_ALL, ID_VIEW_DIFFERENCES, ID_VIEW_COPY_TO_RIGHT, ID_VIEW_COPY_TO_LEFT,
                          ID_VIEW_EXCEPTIONS};
    for (const unsigned seed : {871u, 872u, 873u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        model = CCountsModel();
        WriteRandomSides(random);
        Open();
        Process();
        ExpectAgreement("compared");
        for (int step = 0; step < 30 && !HasFailure(); ++step) {
            const std::vector<HTREEITEM> rows = AllRows();
            std::string what;
            const int roll = static_cast<int>(random() % 10);
            if (roll == 0) {
                what = "Process";
                Process();
                model.Excluded.clear();
            } else if (roll < 3 || rows.empty()) {
                const UINT view = views[random() % 5];
                bool enabled = false;
                tab->ViewFilterText(view, enabled);
                if (!enabled)
                    continue;  // not to be chosen in the menu
                what = "View " + std::to_string(view);
                View(view);
            } else {
                const HTREEITEM h = rows[random() % rows.size()];
                const std::wstring path = PathOf(h);
                const SRow row = RowOf(h);
                const bool inside = [&] {
                    const size_t slash = path.rfind(L'\\');
                    return slash != std::wstring::npos && model.LeftOut(path.substr(0, slash));
                }();
                if (roll < 6) {
                    what = "Exclude " + WideToUtf8(path);
                    Command(row, ID_RESULT_EXCLUDE);
                    if (!inside)
                        model.Excluded.insert(path);
                } else if (roll < 8) {
                    what = "Exclude All " + WideToUtf8(path);
                    ExcludeAll(row);
                    const std::wstring name = path.substr(path.rfind(L'\\') + 1);
                    std::set<std::wstring> every;
                    for (const auto& file : model.Files)
                        for (size_t at = 0; at != std::wstring::npos;) {
                            const size_t end = file.first.find(L'\\', at);
                            const std::wstring part = file.first.substr(at, end == std::wstring::npos ? end : end - at);
                            if (part == name)
                                every.insert(file.first.substr(0, end));
                            at = end == std::wstring::npos ? end : end + 1;
                        }
                    for (const std::wstring& named : every)
                        if (!model.LeftOut(named))
                            model.Excluded.insert(named);
                } else {
                    what = "Use Current Settings " + WideToUtf8(path);
                    Command(row, ID_RESULT_USE_SETTINGS);
                    if (!inside)
                        for (auto it = model.Excluded.begin(); it != model.Excluded.end();)
                            it = *it == path || it->compare(0, path.size() + 1, path + L"\\") == 0
                                     ? model.Excluded.erase(it)
                                     : std::next(it);
                }
            }
            ExpectAgreement("step " + std::to_string(step) + ": " + what);
        }
        // What Sync does: every file not left out ends equal on both sides,
        // the newer copy winning; every file left out stays as it was.
        const int64_t toRight = model.CopiesTo(true), toLeft = model.CopiesTo(false);
        const qlmtest::FolderTree leftBefore = qlmtest::ReadTree(Left()), rightBefore = qlmtest::ReadTree(Right());
        Sync();
        const qlmtest::FolderTree left = qlmtest::ReadTree(Left()), right = qlmtest::ReadTree(Right());
        int64_t copiedRight = 0, copiedLeft = 0;
        for (const auto& file : model.Files) {
            const std::wstring& path = file.first;
            auto content = [](const qlmtest::FolderTree& tree, const std::wstring& p) {
                const auto found = tree.find(p);
                return found == tree.end() ? std::string("<none>") : found->second;
            };
            if (model.LeftOut(path)) {
                EXPECT_EQ(content(leftBefore, path), content(left, path)) << WideToUtf8(path);
                EXPECT_EQ(content(rightBefore, path), content(right, path)) << WideToUtf8(path);
                continue;
            }
            EXPECT_EQ(content(left, path), content(right, path)) << WideToUtf8(path);
            copiedRight += content(rightBefore, path) != content(right, path) ? 1 : 0;
            copiedLeft += content(leftBefore, path) != content(left, path) ? 1 : 0;
        }
        EXPECT_EQ(toRight, copiedRight) << "Copy Left to Right counted what Sync copied";
        EXPECT_EQ(toLeft, copiedLeft) << "Copy Right to Left counted what Sync copied";
        CloseTab();
        qlmtest::RemoveTree(Left());
        qlmtest::RemoveTree(Right());
        ::CreateDirectoryW(Left().c_str(), nullptr);
        ::CreateDirectoryW(Right().c_str(), nullptr);
    }
}

}  // namespace
