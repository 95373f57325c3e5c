// Test runs alone: starts the program itself, right-clicks its results and
// clicks its View button with the pointer.
//
// The sync tab's results through the window, read back from outside: a
// folder renamed after the compare is never made again by Process or Sync;
// the banner, the rows and the View menu agree through a sequence of view
// changes, exclusions and Use Current Settings, and Sync does what they say.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramWindows.h"

// A namespace of its own: the test programs are built from unified sources,
// where names brought into an unnamed namespace would reach other files.
namespace screenresults {

using namespace programwindows;
using controlstest::PumpFor;
using controlstest::PumpUntil;

// The results tree of another process, read through memory lent by that
// process: rows, their texts (the columns joined by tabs) and places.
class CRemoteTree {
public:
    CRemoteTree(HANDLE hProcess, HWND hTree) : m_hProcess(hProcess), m_hTree(hTree)
    {
        m_pMemory = static_cast<char*>(::VirtualAllocEx(hProcess, NULL, kMemory, MEM_COMMIT, PAGE_READWRITE));
    }
    ~CRemoteTree()
    {
        if (m_pMemory != nullptr)
            ::VirtualFreeEx(m_hProcess, m_pMemory, 0, MEM_RELEASE);
    }
    HTREEITEM Root() const { return Next(NULL, TVGN_ROOT); }
    std::vector<HTREEITEM> Children(HTREEITEM hParent) const
    {
        std::vector<HTREEITEM> rows;
        for (HTREEITEM h = Next(hParent, TVGN_CHILD); h != NULL; h = Next(h, TVGN_NEXT)) rows.push_back(h);
        return rows;
    }
    std::wstring Text(HTREEITEM hItem) const
    {
        TVITEMW item = {};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.pszText = reinterpret_cast<LPWSTR>(m_pMemory + kTextAt);
        item.cchTextMax = (kMemory - kTextAt) / sizeof(wchar_t);
        std::vector<wchar_t> text(item.cchTextMax, L'\0');
        if (!::WriteProcessMemory(m_hProcess, m_pMemory, &item, sizeof item, NULL) ||
            !::WriteProcessMemory(m_hProcess, m_pMemory + kTextAt, text.data(), sizeof(wchar_t), NULL) ||
            !Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(m_pMemory)) ||
            !::ReadProcessMemory(m_hProcess, m_pMemory + kTextAt, text.data(), text.size() * sizeof(wchar_t), NULL))
            return std::wstring();
        text.back() = L'\0';
        return text.data();
    }
    // A column of the row's text (0: the name).
    std::wstring Field(HTREEITEM hItem, int column) const
    {
        std::wstring text = Text(hItem);
        for (int i = 0; i < column; ++i) {
            const size_t tab = text.find(L'\t');
            text = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
        }
        return text.substr(0, text.find(L'\t'));
    }
    // The row at a path below the root ("a\b.txt"), its folders opened on
    // the way; null when it is not shown.
    HTREEITEM Find(const std::wstring& path) const
    {
        HTREEITEM hParent = Root();
        size_t start = 0;
        for (;;) {
            const size_t slash = path.find(L'\\', start);
            const std::wstring name = path.substr(start, slash == std::wstring::npos ? slash : slash - start);
            HTREEITEM hFound = NULL;
            for (HTREEITEM h : Children(hParent))
                if (Field(h, 0) == name)
                    hFound = h;
            if (hFound == NULL || slash == std::wstring::npos)
                return hFound;
            Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(hFound));
            hParent = hFound;
            start = slash + 1;
        }
    }
    std::vector<std::wstring> TopNames() const
    {
        std::vector<std::wstring> names;
        for (HTREEITEM h : Children(Root())) names.push_back(Field(h, 0));
        return names;
    }
    // The middle of the row's text on the screen.
    POINT PointOf(HTREEITEM hItem) const
    {
        RECT rc = {};
        POINT pt = {};
        if (::WriteProcessMemory(m_hProcess, m_pMemory, &hItem, sizeof hItem, NULL) &&
            Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(m_pMemory)) &&
            ::ReadProcessMemory(m_hProcess, m_pMemory, &rc, sizeof rc, NULL)) {
            pt = {rc.left + 12, (rc.top + rc.bottom) / 2};
            ::ClientToScreen(m_hTree, &pt);
        }
        return pt;
    }

private:
    static const size_t kMemory = 16384;
    static const size_t kTextAt = 256;
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        DWORD_PTR nResult = 0;
        return ::SendMessageTimeoutW(m_hTree, message, wParam, lParam, SMTO_NORMAL, 5000, &nResult) ? nResult : 0;
    }
    HTREEITEM Next(HTREEITEM hItem, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hItem)));
    }
    HANDLE m_hProcess;
    HWND m_hTree;
    char* m_pMemory = nullptr;
};

// The sync tab's results and menus of a started program.
class AppScreenResults : public ::testing::Test {
protected:
    // Waits until the banner starts with the text.
    bool BannerBecomes(const SProgramWithSyncTask& with, const std::wstring& start, DWORD timeout = 30000)
    {
        return PumpUntil([&] { return with.Banner().find(start) == 0; }, timeout);
    }
    // The program's visible top-level windows of a class.
    static std::vector<HWND> OwnWindows(const startedtest::Started& program, const wchar_t* className)
    {
        struct Search {
            const startedtest::Started* pProgram;
            const wchar_t* pszClass;
            std::vector<HWND> found;
        } search = {&program, className, {}};
        ::EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                Search& s = *reinterpret_cast<Search*>(lParam);
                if (s.pProgram->Owns(hWnd) && ::IsWindowVisible(hWnd) && ClassOf(hWnd) == s.pszClass)
                    s.found.push_back(hWnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The View button's menu opened with the pointer, its text read (one
    // entry a line), and closed again.
    std::wstring ViewMenu(const SProgramWithSyncTask& with)
    {
        const HWND hViewBar = ViewBar(with.hTab);
        if (hViewBar == NULL)
            return L"<no View button>";
        const RECT rc = WindowRect(hViewBar);
        std::wstring text;
        PumpUntil([&] {
            ClickAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            return PumpUntil([&] {
                for (const HWND hWnd : TopLevelTexts(with))
                    if ((text = TextOf(hWnd)).find(L"&Differences") != std::wstring::npos)
                        return true;
                return false;
            }, 2000);
        }, 10000);
        PressKey(VK_ESCAPE);
        PumpUntil([&] { return TopLevelTexts(with).empty(); }, 5000);
        PumpFor(300);  // the menu's hooks let go
        return text;
    }
    // The program's top-level windows other than the main window that say
    // something (its open menus).
    static std::vector<HWND> TopLevelTexts(const SProgramWithSyncTask& with)
    {
        struct Search {
            const SProgramWithSyncTask* pWith;
            std::vector<HWND> found;
        } search = {&with, {}};
        ::EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                Search& s = *reinterpret_cast<Search*>(lParam);
                if (hWnd != s.pWith->hMain && s.pWith->program->Owns(hWnd) && ::IsWindowVisible(hWnd) &&
                    !TextOf(hWnd).empty() && TextOf(hWnd).find(L"&All") != std::wstring::npos)
                    s.found.push_back(hWnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // A right click on the row, then the entry of the results menu that many
    // places up from its end (1 Exclude All, 2 Exclude, 3 Use Current
    // Settings), chosen with the keys.
    void ResultsMenuEntry(const SProgramWithSyncTask& with, const CRemoteTree& tree, const std::wstring& path,
                          int upFromTheEnd)
    {
        const HTREEITEM hRow = tree.Find(path);
        ASSERT_NE(hRow, (HTREEITEM)NULL) << WideToUtf8(path);
        const POINT pt = tree.PointOf(hRow);
        RightClickAt(pt.x, pt.y);
        std::vector<HWND> menus;
        ASSERT_TRUE(PumpUntil([&] { return !(menus = OwnWindows(*with.program, L"#32768")).empty(); }, 10000))
            << "the results menu opens";
        // The keys go to the menu's own queue, which its loop reads when it
        // is ready (typed keys could come before it holds the focus).
        auto key = [&](WORD wKey) {
            ::PostMessageW(menus.front(), WM_KEYDOWN, wKey, 1);
            ::PostMessageW(menus.front(), WM_KEYUP, wKey, 0xC0000001);
        };
        for (int i = 0; i < upFromTheEnd; ++i) key(VK_UP);
        key(VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return OwnWindows(*with.program, L"#32768").empty(); }, 10000));
    }
    static bool UnixExists(const std::string& path) { return qlmtest::RunLinuxShell("test -e " + qlmtest::ShellQuote(path)); }
};

// Compare, the right folder renamed, Process, Sync: the folder stays gone;
// and Sync after it was renamed again since a compare stops and says so.
TEST_F(AppScreenResults, AFolderRenamedAfterTheCompareIsNeverMadeAgain)
{
    SProgramWithSyncTask with("echo new > left/new.txt; echo right > right/right.txt");
    ASSERT_TRUE(with.Ready());
    ASSERT_TRUE(with.Press(ID_SYNC_PROCESS));
    ASSERT_TRUE(BannerBecomes(with, L"Differences: 2 ")) << WideToUtf8(with.Banner());
    ASSERT_TRUE(qlmtest::RunLinuxShell("mv " + qlmtest::ShellQuote(with.Unix("right")) + " " +
                                       qlmtest::ShellQuote(with.Unix("right-moved"))));

    // Process: the folder is not there, said in a box (answered), the banner
    // and the log; the old results go.
    ::PostMessageW(with.hTab, WM_COMMAND, MAKEWPARAM(ID_SYNC_PROCESS, 0), 0);
    std::vector<HWND> boxes;
    ASSERT_TRUE(PumpUntil([&] { return !(boxes = OwnWindows(*with.program, L"#32770")).empty(); }, 10000));
    ::PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(BannerBecomes(with, L"Right Folder: ")) << WideToUtf8(with.Banner());
    const HWND hTree = ResultsTree(with.hTab);
    EXPECT_TRUE(hTree == NULL || ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) == 0) << "no results to sync";
    // Sync: nothing is run.
    ASSERT_TRUE(with.Press(ID_SYNC_APPLY));
    PumpFor(1500);
    EXPECT_FALSE(UnixExists(with.Unix("right"))) << "the old plan made the right folder again";
    EXPECT_EQ(0u, with.Banner().find(L"Right Folder: ")) << WideToUtf8(with.Banner());

    // Back, compared, renamed again: Sync stops before it does anything.
    ASSERT_TRUE(qlmtest::RunLinuxShell("mv " + qlmtest::ShellQuote(with.Unix("right-moved")) + " " +
                                       qlmtest::ShellQuote(with.Unix("right"))));
    ASSERT_TRUE(with.Press(ID_SYNC_PROCESS));
    ASSERT_TRUE(BannerBecomes(with, L"Differences: 2 ")) << WideToUtf8(with.Banner());
    ASSERT_TRUE(qlmtest::RunLinuxShell("mv " + qlmtest::ShellQuote(with.Unix("right")) + " " +
                                       qlmtest::ShellQuote(with.Unix("right-moved"))));
    ASSERT_TRUE(with.Press(ID_SYNC_APPLY));
    EXPECT_TRUE(BannerBecomes(with, L"The right folder is gone since the compare, nothing was changed: \""))
        << WideToUtf8(with.Banner());
    EXPECT_FALSE(UnixExists(with.Unix("right")));
    EXPECT_FALSE(UnixExists(with.Unix("left/right.txt"))) << "nothing copied the other way either";
}

// View changes, Exclude All by a folder's name, Exclude and Use Current
// Settings through the results menu: the banner, the rows and the View menu
// agree at each step, and Sync does what they say.
TEST_F(AppScreenResults, TheBannerRowsAndViewMenuAgreeThroughViewsAndExclusions)
{
    SProgramWithSyncTask with(
        "mkdir -p left/pics right/pics left/a/build left/b/build right/b/build;"
        " echo p1 > left/pics/p1.jpg; cp -p left/pics/p1.jpg right/pics/; echo p2 > right/pics/p2.jpg;"
        " echo top > left/top.txt; echo x > left/a/build/x.o; echo keep > left/a/keep.txt;"
        " echo older > right/b/build/y.o; touch -d '2020-01-01' right/b/build/y.o; echo newer > left/b/build/y.o");
    ASSERT_TRUE(with.Ready());
    ASSERT_TRUE(with.Press(ID_SYNC_PROCESS));
    // pics (p2.jpg), top.txt, a (two files), b (y.o).
    ASSERT_TRUE(BannerBecomes(with, L"Differences: 5 ")) << WideToUtf8(with.Banner());
    std::wstring menu = ViewMenu(with);
    EXPECT_NE(std::wstring::npos, menu.find(L"&Differences (5)\n")) << WideToUtf8(menu);
    EXPECT_NE(std::wstring::npos, menu.find(L"Copy &Left to Right (4)\n")) << WideToUtf8(menu);
    EXPECT_NE(std::wstring::npos, menu.find(L"Copy &Right to Left (1)\n")) << WideToUtf8(menu);

    const HWND hTree = ResultsTree(with.hTab);
    ASSERT_NE(hTree, (HWND)NULL);
    const CRemoteTree tree(with.program->pi.hProcess, hTree);
    const std::vector<std::wstring> top = {L"a", L"b", L"pics", L"top.txt"};
    for (const UINT view : {ID_VIEW_DIFFERENCES, ID_VIEW_ALL}) {
        ASSERT_TRUE(with.Press(view));
        EXPECT_TRUE(PumpUntil([&] { return tree.TopNames() == top; }, 10000))
            << "each item once, p2.jpg inside pics: view " << view;
        EXPECT_NE(tree.Find(L"pics\\p2.jpg"), (HTREEITEM)NULL);
    }

    ResultsMenuEntry(with, tree, L"a\\build", 1);  // Exclude All
    EXPECT_TRUE(BannerBecomes(with, L"Differences: 3 ")) << WideToUtf8(with.Banner());
    EXPECT_EQ(L"1", tree.Field(tree.Find(L"a"), 1)) << "a: keep.txt";
    EXPECT_EQ(L"0", tree.Field(tree.Find(L"a\\build"), 1)) << "an excluded folder counts nothing";
    EXPECT_EQ(L"Exception", tree.Field(tree.Find(L"a\\build\\x.o"), 6));
    EXPECT_EQ(L"0", tree.Field(tree.Find(L"b"), 1));
    menu = ViewMenu(with);
    EXPECT_NE(std::wstring::npos, menu.find(L"&Differences (3)\n")) << WideToUtf8(menu);
    EXPECT_NE(std::wstring::npos, menu.find(L"Copy &Left to Right (2)\n")) << WideToUtf8(menu);
    EXPECT_NE(std::wstring::npos, menu.find(L"&Exceptions (2)\n")) << WideToUtf8(menu);

    ResultsMenuEntry(with, tree, L"pics\\p2.jpg", 2);  // Exclude
    EXPECT_TRUE(BannerBecomes(with, L"Differences: 2 ")) << WideToUtf8(with.Banner());
    EXPECT_EQ(L"0", tree.Field(tree.Find(L"pics"), 1));
    menu = ViewMenu(with);
    EXPECT_NE(std::wstring::npos, menu.find(L"Copy &Right to Left (0)\n")) << WideToUtf8(menu);

    ResultsMenuEntry(with, tree, L"a\\build", 3);  // Use Current Settings
    EXPECT_TRUE(BannerBecomes(with, L"Differences: 3 ")) << WideToUtf8(with.Banner());
    EXPECT_EQ(L"2", tree.Field(tree.Find(L"a"), 1));
    menu = ViewMenu(with);
    EXPECT_NE(std::wstring::npos, menu.find(L"Copy &Left to Right (3)\n")) << WideToUtf8(menu);

    // Sync does what the counts said: a's files and top.txt go right; b's
    // y.o and p2.jpg stay where they are.
    ASSERT_TRUE(with.Press(ID_SYNC_APPLY));
    ASSERT_TRUE(PumpUntil([&] { return UnixExists(with.Unix("right/top.txt")) && with.Banner().find(L"Differences: 2 ") == 0; },
                          30000))
        << WideToUtf8(with.Banner());
    std::string listing;
    ASSERT_TRUE(qlmtest::RunLinuxShell("cd " + qlmtest::ShellQuote(with.folder.folder.unixPath) +
                                           " && find left right -type f | sort && cat right/b/build/y.o",
                                       &listing));
    EXPECT_EQ("left/a/build/x.o\nleft/a/keep.txt\nleft/b/build/y.o\nleft/pics/p1.jpg\nleft/top.txt\n"
              "right/a/build/x.o\nright/a/keep.txt\nright/b/build/y.o\nright/pics/p1.jpg\nright/pics/p2.jpg\n"
              "right/top.txt\nolder\n",
              listing);
}

}  // namespace screenresults
