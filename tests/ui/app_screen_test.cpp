// Test runs alone: starts the program itself, clicks its menu bar with the
// pointer and reads what the screen shows.
//
// What a person sees of the program's menus and dialogs, read back from the
// screen (not from pictures drawn into memory): the open menu-bar item keeps
// its text, and nothing casts a black band where the look darkens what lies
// behind a menu, on a screen that may or may not blend translucent windows.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MainFrame.h"
#include "PointerPosition.h"
#include "ProgramWindows.h"
#include "ProgramResourceIds.h"
#include "StartedProgramTestSupport.h"
#include "SyncTabIds.h"
#include "TabToolBar.h"
#include "TaskStore.h"
#include "TextConvert.h"
#include "controls/WindowTestSupport.h"

namespace {

using namespace programwindows;
using controlstest::PumpFor;
using controlstest::PumpUntil;

using startedtest::kStartTimeout;

// The program from a fresh folder, and the windows it shows.
class Program {
public:
    Program() : m_started(m_folder.Exe(), nullptr) {}
    bool Started() const { return m_folder.copied && m_started.bStarted; }
    // The main window, once it is shown; null after the time.
    HWND Window(DWORD dwTimeout = 0) const { return m_started.Window(dwTimeout, true); }
    const startedtest::Started& Process() const { return m_started; }
    // A query of the program's settings.dat, read from outside.
    std::string Query(const std::string& sql) const { return m_folder.Query(sql); }
    // The program's visible top-level windows other than the main window
    // (menus, their shadows, dialogs).
    std::vector<HWND> Popups(HWND hMain) const
    {
        struct Search {
            const startedtest::Started* pStarted;
            HWND hMain;
            std::vector<HWND> found;
        } search = {&m_started, hMain, {}};
        ::EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                Search& s = *reinterpret_cast<Search*>(lParam);
                RECT rc;
                ::GetWindowRect(hWnd, &rc);
                if (hWnd != s.hMain && s.pStarted->Owns(hWnd) && ::IsWindowVisible(hWnd) && rc.right - rc.left > 8
                    && rc.bottom - rc.top > 8)
                    s.found.push_back(hWnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

private:
    // The folder is made (and the program copied) before the start.
    startedtest::ProgramFolder m_folder;
    startedtest::Started m_started;
};

// The screen's pixels of a rectangle, as 0x00RRGGBB rows.
struct Pixels {
    RECT rc = {};
    std::vector<DWORD> data;
    int Width() const { return rc.right - rc.left; }
    int Height() const { return rc.bottom - rc.top; }
    // The pixel at screen point (x, y); the rectangle must hold it.
    DWORD At(int x, int y) const { return data[size_t(y - rc.top) * Width() + size_t(x - rc.left)]; }
    bool Holds(int x, int y) const { return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom; }
};

Pixels ReadScreen(const RECT& rc)
{
    Pixels pixels;
    pixels.rc = rc;
    const int cx = pixels.Width(), cy = pixels.Height();
    pixels.data.assign(size_t(cx) * cy, 0);
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::BitBlt(hDC, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY | CAPTUREBLT);
    ::GdiFlush();
    const DWORD* pSource = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < pixels.data.size(); i++)
        pixels.data[i] = pSource[i] & 0xFFFFFF;
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

// Waits until the rectangle shows the same pixels twice, a little apart
// (open animations and first paintings have ended).
Pixels ReadSettled(const RECT& rc)
{
    Pixels last = ReadScreen(rc);
    PumpUntil([&] {
        PumpFor(150);
        Pixels now = ReadScreen(rc);
        const bool bSame = now.data == last.data;
        last = std::move(now);
        return bSame;
    }, 10000);
    return last;
}

int Channel(DWORD p, int nShift) { return int((p >> nShift) & 0xFF); }
bool IsBlackish(DWORD p) { return Channel(p, 0) < 48 && Channel(p, 8) < 48 && Channel(p, 16) < 48; }
bool IsLight(DWORD p) { return Channel(p, 0) > 96 && Channel(p, 8) > 96 && Channel(p, 16) > 96; }

// The points of a band a window casts to its right and below, in screen
// coordinates: the outer nWidth columns of the right edge (below the first
// nSkip rows, where a shadow fades in) and the outer nWidth rows of the
// bottom edge (right of the first nSkip columns).
std::vector<POINT> OuterBands(const RECT& rc, int nWidth, int nSkip)
{
    std::vector<POINT> points;
    for (int y = rc.top + nSkip; y < rc.bottom; y++)
        for (int x = rc.right - nWidth; x < rc.right; x++)
            points.push_back({x, y});
    for (int y = rc.bottom - nWidth; y < rc.bottom; y++)
        for (int x = rc.left + nSkip; x < rc.right - nWidth; x++)
            points.push_back({x, y});
    return points;
}

// Of the points that were light before: how many there were, and how many
// turned (nearly) black. A shadow only darkens what lies behind.
struct Blackening {
    int nRead = 0;  // in both pictures
    int nLight = 0;
    int nBlackened = 0;
};

Blackening BlackenedPoints(const std::vector<POINT>& points, const Pixels& before, const Pixels& after)
{
    Blackening result;
    for (const POINT& pt : points)
        if (before.Holds(pt.x, pt.y) && after.Holds(pt.x, pt.y)) {
            result.nRead++;
            if (IsLight(before.At(pt.x, pt.y))) {
                result.nLight++;
                result.nBlackened += IsBlackish(after.At(pt.x, pt.y)) ? 1 : 0;
            }
        }
    return result;
}

// The band was mostly light before (the check means something) and none of
// it turned black.
void ExpectNoBlackBand(const std::vector<POINT>& band, const Pixels& before, const Pixels& after)
{
    const Blackening b = BlackenedPoints(band, before, after);
    EXPECT_GT(b.nRead * 2, int(band.size())) << "the band lies over the program's window";
    EXPECT_GT(b.nLight * 2, b.nRead) << "the screen behind the band was read and is mostly light";
    EXPECT_EQ(b.nBlackened, 0) << "no black band";
}

// The menu bar: the program's highest tool bar, a row along the top of the
// main window's client area.
HWND MenuBar(HWND hMain)
{
    HWND hBar = NULL;
    RECT rcBar = {};
    struct Search {
        HWND* phBar;
        RECT* prcBar;
    } search = {&hBar, &rcBar};
    ::EnumChildWindows(
        hMain,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            RECT rc;
            ::GetWindowRect(hWnd, &rc);
            if (std::wstring(szClass) == L"DaraVUD-ControlBar" && ::IsWindowVisible(hWnd)
                && rc.right - rc.left > 100 && rc.bottom - rc.top < 60
                && (*s.phBar == NULL || rc.top < s.prcBar->top)) {
                *s.phBar = hWnd;
                *s.prcBar = rc;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return hBar;
}

// The task tree of the "Tasks" pane: the tree control left of the tabs.
HWND TaskTree(HWND hMain)
{
    const RECT rcMain = WindowRect(hMain);
    const std::vector<HWND> trees = VisibleChildren(hMain, [&](HWND hWnd) {
        return ClassOf(hWnd) == L"SysTreeView32" && WindowRect(hWnd).right < (rcMain.left + rcMain.right) / 2;
    });
    return trees.empty() ? NULL : trees.front();
}

class AppScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Started());
        m_hMain = m_program.Window(kStartTimeout);
        ASSERT_NE(m_hMain, (HWND)NULL);
        ::SetForegroundWindow(m_hMain);
        ::GetWindowRect(m_hMain, &m_rcMain);
        // The pointer rests outside the window, where it lights nothing up.
        qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
        m_before = ReadSettled(m_rcMain);
    }
    // Waits for the program's popups to open (more than nBefore of them) and
    // settle; their rectangle.
    // The program's popup that holds the point, with the popups touching it
    // (a shadow may be windows of its own); empty while there is none.
    RECT PopupAt(POINT pt) const
    {
        const std::vector<HWND> popups = m_program.Popups(m_hMain);
        RECT rcHit = {};
        for (HWND hWnd : popups) {
            RECT rc;
            ::GetWindowRect(hWnd, &rc);
            if (::PtInRect(&rc, pt))
                rcHit = rc;
        }
        if (::IsRectEmpty(&rcHit))
            return rcHit;
        RECT rcNear = rcHit, rcAll = rcHit;
        ::InflateRect(&rcNear, 16, 16);
        for (HWND hWnd : popups) {
            RECT rc, rcCommon;
            ::GetWindowRect(hWnd, &rc);
            if (::IntersectRect(&rcCommon, &rc, &rcNear))
                ::UnionRect(&rcAll, &rcAll, &rc);
        }
        return rcAll;
    }
    // Waits for a popup at the point to open and settle; its rectangle.
    RECT WaitForPopupAt(POINT pt)
    {
        RECT rc = {};
        EXPECT_TRUE(PumpUntil([&] {
            rc = PopupAt(pt);
            return !::IsRectEmpty(&rc);
        }, 10000));
        ReadSettled(rc);
        return PopupAt(pt);
    }
    void WaitUntilNoPopups()
    {
        EXPECT_TRUE(PumpUntil([&] { return m_program.Popups(m_hMain).empty(); }, 10000));
    }

    Program m_program;
    HWND m_hMain = NULL;
    RECT m_rcMain = {};
    Pixels m_before;
};

TEST_F(AppScreen, TheOpenMenuBarItemKeepsItsTextAndTheMenuCastsNoBlackBand)
{
    HWND hBar = MenuBar(m_hMain);
    ASSERT_NE(hBar, (HWND)NULL);
    RECT rcBar;
    ::GetWindowRect(hBar, &rcBar);
    // The first item, "File", starts near the bar's left end.
    const int yItem = (rcBar.top + rcBar.bottom) / 2;
    ClickAt(rcBar.left + 16, yItem);
    // The menu opens below the item.
    const RECT rcMenu = WaitForPopupAt({rcBar.left + 16, rcBar.bottom + 6});
    ASSERT_GT(rcMenu.bottom, rcBar.bottom) << "the menu drops below the bar";
    const Pixels after = ReadSettled(m_rcMain);

    // The open item: its text in the look's pressed colours, not one colour.
    std::vector<DWORD> item;
    int nBlack = 0;
    for (int y = yItem - 4; y <= yItem + 4; y++)
        for (int x = rcBar.left + 8; x < rcBar.left + 30; x++) {
            item.push_back(after.At(x, y));
            nBlack += IsBlackish(after.At(x, y)) ? 1 : 0;
        }
    EXPECT_FALSE(std::all_of(item.begin(), item.end(), [&](DWORD p) { return p == item.front(); }))
        << "the open item shows its text";
    EXPECT_LT(nBlack, int(item.size()) / 2) << "the open item is not painted black";

    // The menu's right and bottom edges (with its shadow, whichever way it
    // is made) only darken what was behind them.
    ExpectNoBlackBand(OuterBands(rcMenu, 4, 12), m_before, after);

    ::SetCursorPos(rcBar.left + 16, yItem);
    PressKey(VK_ESCAPE);
    WaitUntilNoPopups();
}

TEST_F(AppScreen, ADialogCastsNoBlackBandAndHasNoBlackArea)
{
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(ID_EDIT_OPTIONS, 0), 0);
    // The dialog opens over the middle of the main window.
    const RECT rcDialog = WaitForPopupAt({(m_rcMain.left + m_rcMain.right) / 2, (m_rcMain.top + m_rcMain.bottom) / 2});
    ASSERT_FALSE(::IsRectEmpty(&rcDialog));
    const Pixels after = ReadSettled(m_rcMain);
    // Beside the dialog, outside it: nothing turned black.
    RECT rcAround = rcDialog;
    ::InflateRect(&rcAround, 6, 6);
    ExpectNoBlackBand(OuterBands(rcAround, 6, 0), m_before, after);
    // Inside it: no black area (texts and frames are thin).
    int nBlack = 0, nAll = 0;
    for (int y = rcDialog.top; y < rcDialog.bottom; y++)
        for (int x = rcDialog.left; x < rcDialog.right; x++)
            if (after.Holds(x, y)) {
                nAll++;
                nBlack += IsBlackish(after.At(x, y)) ? 1 : 0;
            }
    EXPECT_LT(nBlack * 20, nAll) << "less than a twentieth of the dialog is black";
    for (HWND hWnd : m_program.Popups(m_hMain))
        ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
    WaitUntilNoPopups();
}

// A drop-down of a tool-bar button shows its items: taller than an empty
// box, and the keyboard moves among them.
const int kEmptyBoxHeight = 60;

TEST_F(AppScreen, TheFolderButtonOpensTheLocationKindsAndTheKeyboardChoosesOne)
{
    const std::vector<HWND> bars = PathBars(m_hMain);
    ASSERT_EQ(2u, bars.size()) << "the shown sync tab's two path bars";
    const RECT rcLeft = WindowRect(bars[0]);
    // The folder button lies right of the left path bar.
    const POINT ptButton = {rcLeft.right + 14, (rcLeft.top + rcLeft.bottom) / 2};
    ClickAt(ptButton.x, ptButton.y);
    const RECT rcMenu = WaitForPopupAt({ptButton.x + 8, rcLeft.bottom + 12});
    // Six kinds: local, SFTP, FTP, Dropbox, Google Drive, OneDrive.
    EXPECT_GT(rcMenu.bottom - rcMenu.top, 6 * 18) << "the menu shows its six items";
    // Down twice from no item chosen: SFTP, whose dialog Enter opens. Each
    // step is let show first (a pointer leaving the menu late, as on a busy
    // machine, took back the item the keys had chosen).
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    ReadSettled(rcMenu);
    for (int i = 0; i < 2; i++) {
        PressKey(VK_DOWN);
        ReadSettled(rcMenu);
    }
    PressKey(VK_RETURN);
    HWND hDialog = NULL;
    EXPECT_TRUE(PumpUntil([&] { return (hDialog = WindowTitled(m_program.Process(), L"SFTP")) != NULL; }, 10000));
    PressKey(VK_ESCAPE);
    WaitUntilNoPopups();
}

// The shown sync tab's path bars given two folders (a click on a bar edits
// its path; Enter commits it), and a compare run; the tab, null when that
// failed.
HWND CompareInShownSyncTab(HWND hMain, const std::string& left, const std::string& right)
{
    const std::vector<HWND> bars = PathBars(hMain);
    if (bars.size() != 2)
        return NULL;
    const std::string paths[] = {left, right};
    for (int i = 0; i < 2; i++) {
        const RECT rcBar = WindowRect(bars[i]);
        ClickAt(rcBar.left + 60, (rcBar.top + rcBar.bottom) / 2);
        PumpFor(400);
        PressKeyWith(VK_CONTROL, 'A');
        TypeText(qlmtest::UnixToWindowsPath(paths[i]));
        PressKey(VK_RETURN);
        PumpFor(400);
    }
    // Process, as its button does (sent, so that the test knows it arrived).
    const HWND hTab = TabFrameOf(bars[0]);
    DWORD_PTR nResult = 0;
    if (hTab == NULL ||
        !::SendMessageTimeoutW(hTab, WM_COMMAND, MAKEWPARAM(ID_SYNC_PROCESS, 0), 0, SMTO_NORMAL, 10000, &nResult))
        return NULL;
    return hTab;
}

TEST_F(AppScreen, TheViewButtonOpensTheFiltersAfterACompare)
{
    settingstest::LinuxFolder left, right;
    ASSERT_TRUE(qlmtest::RunLinuxShell("echo left > " + qlmtest::ShellQuote(left.unixPath + "/only-left.txt")));
    const HWND hTab = CompareInShownSyncTab(m_hMain, left.unixPath, right.unixPath);
    ASSERT_NE(hTab, (HWND)NULL);
    const HWND hViewBar = ViewBar(hTab);
    ASSERT_NE(hViewBar, (HWND)NULL);
    const RECT rcView = WindowRect(hViewBar);
    // The bar holds the one button.
    const POINT ptView = {(rcView.left + rcView.right) / 2, (rcView.top + rcView.bottom) / 2};
    // The button waits for the compare to end: clicked until its menu opens.
    RECT rcMenu = {};
    EXPECT_TRUE(PumpUntil([&] {
        qlmtest::MovePointerTo(ptView.x, ptView.y);
        ClickAt(ptView.x, ptView.y);
        PumpFor(500);
        const std::vector<HWND> popups = m_program.Popups(m_hMain);
        for (HWND hWnd : popups)
            if (WindowRect(hWnd).bottom - WindowRect(hWnd).top > kEmptyBoxHeight)
                rcMenu = WindowRect(hWnd);
        return !::IsRectEmpty(&rcMenu);
    }, 30000));
    // Eight filters.
    EXPECT_GT(rcMenu.bottom - rcMenu.top, 8 * 18) << "the view menu shows its eight filters";
    PressKey(VK_ESCAPE);
    WaitUntilNoPopups();
}

TEST_F(AppScreen, AltFOpensTheFileMenuWithTheFocusInTheTaskTree)
{
    const HWND hTree = TaskTree(m_hMain);
    ASSERT_NE(hTree, (HWND)NULL);
    const RECT rcTree = WindowRect(hTree);
    ClickAt(rcTree.left + 40, rcTree.top + 12);
    PumpFor(300);
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    PressKeyWith(VK_MENU, 'F');
    HWND hBar = MenuBar(m_hMain);
    ASSERT_NE(hBar, (HWND)NULL);
    const RECT rcBar = WindowRect(hBar);
    const RECT rcMenu = WaitForPopupAt({rcBar.left + 16, rcBar.bottom + 6});
    EXPECT_GT(rcMenu.bottom - rcMenu.top, kEmptyBoxHeight) << "the File menu, open";
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);
    WaitUntilNoPopups();
}

TEST_F(AppScreen, EscapeAndEnterInTheTaskTreeLeaveItShown)
{
    const HWND hTree = TaskTree(m_hMain);
    ASSERT_NE(hTree, (HWND)NULL);
    const LRESULT nItems = ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0);
    ASSERT_GE(nItems, 3) << "All and the two labels";
    const RECT rcTree = WindowRect(hTree);
    ClickAt(rcTree.left + 40, rcTree.top + 12);
    PumpFor(300);
    for (WORD wKey : {(WORD)VK_ESCAPE, (WORD)VK_RETURN}) {
        PressKey(wKey);
        PumpFor(500);
        EXPECT_TRUE(::IsWindowVisible(hTree)) << "key " << wKey;
        EXPECT_TRUE(::IsWindowVisible(::GetParent(hTree))) << "the tree's dialog, key " << wKey;
        EXPECT_EQ(nItems, ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0));
    }
}

TEST_F(AppScreen, AClosedTasksPaneComesBackFromTheToolBarsMenu)
{
    const HWND hTree = TaskTree(m_hMain);
    ASSERT_NE(hTree, (HWND)NULL);
    // Closed, as its caption's close button does.
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(CMainFrame::kTasksPaneId, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(hTree); }, 5000));
    // The tool bar's menu: its one item shows the pane again.
    HWND hBar = MenuBar(m_hMain);
    ASSERT_NE(hBar, (HWND)NULL);
    const RECT rcBar = WindowRect(hBar);
    const POINT ptClick = {rcBar.right - 30, (rcBar.top + rcBar.bottom) / 2};
    RightClickAt(ptClick.x, ptClick.y);
    const RECT rcMenu = WaitForPopupAt({ptClick.x + 10, ptClick.y + 10});
    ASSERT_FALSE(::IsRectEmpty(&rcMenu));
    ClickAt((rcMenu.left + rcMenu.right) / 2, (rcMenu.top + rcMenu.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(hTree) != FALSE; }, 5000)) << "the pane shows again";
    WaitUntilNoPopups();
}

TEST_F(AppScreen, AboutStartsWithTheFocusOnOkAndEnterCloses)
{
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(ID_HELP_ABOUT, 0), 0);
    HWND hAbout = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (hAbout = WindowTitled(m_program.Process(), L"About")) != NULL; }, 10000));
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    EXPECT_TRUE(PumpUntil([&] {
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(hAbout, NULL), &info) && info.hwndFocus != NULL;
    }, 5000));
    EXPECT_EQ(IDOK, ::GetDlgCtrlID(info.hwndFocus));
    ::SetForegroundWindow(hAbout);
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hAbout) || !::IsWindowVisible(hAbout); }, 5000));
}

// The window that has the keyboard focus in the program's thread.
HWND FocusOf(HWND hMain)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(hMain, NULL), &info))
        return NULL;
    return info.hwndFocus;
}

bool Within(HWND hArea, HWND hWnd) { return hWnd != NULL && (hWnd == hArea || ::IsChild(hArea, hWnd)); }

// The in-place edit of a path bar (made on its first editing), null before.
HWND PathEdit(HWND hBar) { return ::FindWindowExW(hBar, NULL, L"Edit", NULL); }

void PressKeyShifted(WORD wKey) { PressKeyWith(VK_SHIFT, wKey); }

TEST_F(AppScreen, TabLeavesTheLeftPathForTheNextControlAndTheKeysReachThePathsAndButtons)
{
    const std::vector<HWND> bars = PathBars(m_hMain);
    ASSERT_EQ(2u, bars.size());
    const RECT rcLeft = WindowRect(bars[0]);
    ClickAt(rcLeft.left + 60, (rcLeft.top + rcLeft.bottom) / 2);
    HWND hLeftEdit = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (hLeftEdit = PathEdit(bars[0])) != NULL && FocusOf(m_hMain) == hLeftEdit; },
                          5000))
        << "a click opens the left path for editing";
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    const std::wstring strLeft = TextOf(hLeftEdit);

    // Tab: the focus goes on to the folder button beside the path (its tool
    // bar), and what is typed next does not reach the left path.
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return !Within(bars[0], FocusOf(m_hMain)); }, 5000)) << "Tab left the left path";
    EXPECT_EQ(::GetParent(bars[0]), FocusOf(m_hMain)) << "the folder button's bar has the focus";
    TypeText(L"zq");
    PumpFor(300);
    EXPECT_EQ(strLeft, TextOf(hLeftEdit)) << "the typed text reached the left path";
    EXPECT_FALSE(::IsWindowVisible(hLeftEdit)) << "the left path is not being edited";

    // Tab again: the right path, open for editing, takes what is typed in
    // place of its path; Enter takes it.
    PressKey(VK_TAB);
    HWND hRightEdit = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (hRightEdit = PathEdit(bars[1])) != NULL && FocusOf(m_hMain) == hRightEdit; },
                          5000))
        << "the second Tab reaches the right path";
    settingstest::LinuxFolder right;
    const std::wstring strRight = qlmtest::UnixToWindowsPath(right.unixPath);
    TypeText(strRight);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(hRightEdit) == strRight; }, 5000))
        << "typed into the right path: " << WideToUtf8(TextOf(hRightEdit));
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(hRightEdit); }, 5000)) << "Enter took the right path";

    // Shift+Tab twice from the right bar: back in the left path.
    PressKeyShifted(VK_TAB);
    PressKeyShifted(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return FocusOf(m_hMain) == hLeftEdit && ::IsWindowVisible(hLeftEdit); }, 5000))
        << "Shift+Tab came back to the left path";
    PressKey(VK_ESCAPE);
    PumpFor(300);
}

TEST_F(AppScreen, TheWindowMadeSmallKeepsItsBarsBannerAndRowsAndTheGripSizesFromTheCorner)
{
    const std::vector<HWND> bars = PathBars(m_hMain);
    ASSERT_EQ(2u, bars.size());
    const HWND hTab = TabFrameOf(bars[0]);
    ASSERT_NE(hTab, (HWND)NULL);
    const HWND hClient = ::GetDlgItem(hTab, AFX_IDW_PANE_FIRST);
    ASSERT_NE(hClient, (HWND)NULL) << "the results' pane with its banner";

    // Made as small as the window: it keeps a least size instead.
    ::SetWindowPos(m_hMain, NULL, 0, 0, 520, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(500);
    const RECT rcSmall = WindowRect(m_hMain);
    EXPECT_GT(rcSmall.right - rcSmall.left, 520) << "the window keeps a least width";
    EXPECT_GT(rcSmall.bottom - rcSmall.top, 360) << "the window keeps a least height";
    ReadSettled(rcSmall);
    for (HWND hBar : bars) {
        const RECT rcBar = WindowRect(hBar);
        EXPECT_GE(rcBar.right - rcBar.left, 120) << "a path bar shows a path, not a stub";
        EXPECT_LE(rcBar.right, rcSmall.right) << "the path bar lies inside the window";
    }
    const RECT rcClient = WindowRect(hClient);
    EXPECT_GE(rcClient.bottom - rcClient.top, 120) << "the banner and a few result rows show";
    EXPECT_LE(rcClient.bottom, rcSmall.bottom);

    // The status bar's size grip, dragged, moves the right and bottom
    // edges; the left and top edges stay.
    const HWND hStatus = ::GetDlgItem(m_hMain, AFX_IDW_STATUS_BAR);
    ASSERT_NE(hStatus, (HWND)NULL);
    const RECT rcStatus = WindowRect(hStatus);
    const POINT ptGrip = {rcStatus.right - 5, rcStatus.bottom - 5};
    ::SetCursorPos(ptGrip.x, ptGrip.y);
    PumpFor(200);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &input, sizeof input);
    PumpFor(200);
    const int dx = 90, dy = 60;
    for (int i = 1; i <= 6; i++) {
        ::SetCursorPos(ptGrip.x + dx * i / 6, ptGrip.y + dy * i / 6);
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        ::SendInput(1, &input, sizeof input);
        PumpFor(100);
    }
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof input);
    PumpFor(500);
    const RECT rcDragged = WindowRect(m_hMain);
    EXPECT_EQ(rcSmall.left, rcDragged.left) << "the left edge stays";
    EXPECT_EQ(rcSmall.top, rcDragged.top) << "the top edge stays";
    EXPECT_NEAR(rcSmall.right + dx, rcDragged.right, 6) << "the right edge follows the grip";
    EXPECT_NEAR(rcSmall.bottom + dy, rcDragged.bottom, 6) << "the bottom edge follows the grip";
    ::SetWindowPos(m_hMain, NULL, m_rcMain.left, m_rcMain.top, m_rcMain.right - m_rcMain.left,
                   m_rcMain.bottom - m_rcMain.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(300);
}

// The button with the id in the dialog is checked (asked of the button).
bool IsChecked(HWND hDialog, int nId)
{
    DWORD_PTR nResult = 0;
    ::SendMessageTimeoutW(::GetDlgItem(hDialog, nId), BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &nResult);
    return nResult == BST_CHECKED;
}

// A new sync task from the New Task dialog, one-way: its second kind chosen
// with the mouse, and then with the arrow keys; what settings.dat stores.
TEST_F(AppScreen, OneWayChosenInTheNewTaskDialogWithTheMouseOrTheKeysMakesAOneWayTask)
{
    for (bool bKeys : {false, true}) {
        ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW_SYNC, 0), 0);
        HWND hDialog = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (hDialog = WindowTitled(m_program.Process(), L"New Task")) != NULL; }, 10000));
        ReadSettled(WindowRect(hDialog));
        const HWND hOneWay = ::GetDlgItem(hDialog, IDC_NEW_TASK_ONE_WAY);
        if (bKeys) {
            // The focus starts in the name; Tab goes on to the chosen kind.
            PressKey(VK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return FocusOf(hDialog) == ::GetDlgItem(hDialog, IDC_NEW_TASK_TWO_WAY); }, 5000))
                << "Tab reaches the kinds";
            PressKey(VK_DOWN);
            EXPECT_TRUE(PumpUntil([&] { return FocusOf(hDialog) == hOneWay; }, 5000)) << "Down goes to One-Way";
        } else {
            const RECT rc = WindowRect(hOneWay);
            ClickAt(rc.left + 40, (rc.top + rc.bottom) / 2);
        }
        EXPECT_TRUE(PumpUntil([&] { return IsChecked(hDialog, IDC_NEW_TASK_ONE_WAY); }, 5000));
        EXPECT_FALSE(IsChecked(hDialog, IDC_NEW_TASK_TWO_WAY)) << "Two-Way is no longer chosen beside it";
        PressKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hDialog); }, 5000)) << "Enter took the dialog";
        qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    }
    // The two default tasks, then the two new ones: kind 1, one-way.
    std::string kinds;
    EXPECT_TRUE(PumpUntil([&] {
        kinds = m_program.Query("select n from a order by j");
        return kinds == "[(3,), (0,), (1,), (1,)]";
    }, 10000)) << kinds;
}

// A task whose exception leaves out its .tmp files, through the window: the
// banner's count of differences is what View > Differences shows, before and
// after a sync, and the excepted files stay where they are.
TEST(AppScreenCounts, TheBannersDifferencesAreWhatTheDifferencesViewShows)
{
    SProgramWithSyncTask with("mkdir -p left/sub right/sub; echo a > left/a.txt; echo b > left/b.tmp;"
                              " echo same > left/sub/same.txt; cp -p left/sub/same.txt right/sub/;"
                              " echo c > left/sub/c.tmp; echo d > right/sub/d.tmp",
                              {SException(L".tmp", false)});
    ASSERT_TRUE(with.Ready());
    const startedtest::Started& program = *with.program;
    const HWND hTab = with.hTab;
    auto press = [&](UINT nCommand) { ASSERT_TRUE(with.Press(nCommand)); };
    // The rows under the root of the results tree, once the tree shows them.
    auto waitForRows = [&](LRESULT nRows) {
        return PumpUntil([&] {
            const HWND hTree = ResultsTree(hTab);
            return hTree != NULL && ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) == nRows + 1;
        }, 20000);
    };

    press(ID_SYNC_PROCESS);
    // a.txt only: b.tmp, c.tmp and d.tmp are left out.
    EXPECT_TRUE(PumpUntil([&] { return BandText(hTab).find(L"Differences: 1 ") == 0; }, 30000))
        << WindowTexts(program, hTab);
    press(ID_VIEW_DIFFERENCES);
    EXPECT_TRUE(waitForRows(1)) << "the differences view shows the one difference";

    press(ID_SYNC_APPLY);
    EXPECT_TRUE(PumpUntil([&] { return BandText(hTab).find(L"Differences: 0 ") == 0; }, 30000))
        << WindowTexts(program, hTab);
    EXPECT_TRUE(waitForRows(0)) << "and nothing once synced";
    std::string listing;
    ASSERT_TRUE(qlmtest::RunLinuxShell("cd " + qlmtest::ShellQuote(with.Unix("right")) + " && find . -type f | sort",
                                       &listing));
    EXPECT_EQ("./a.txt\n./sub/d.tmp\n./sub/same.txt\n", listing);
}

// A row of another process's tree: its rectangle on the screen (the text
// only), empty when it is not shown.
RECT TreeRowOnScreen(HWND hTree, HTREEITEM hItem)
{
    RECT rc = {};
    std::memcpy(&rc, &hItem, sizeof hItem);
    // The rectangle travels to the other process through a buffer of its
    // own: the tree writes into the caller's memory only in its own process.
    HANDLE hProcess = NULL;
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hTree, &dwProcess);
    hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    void* pRemote = hProcess != NULL ? ::VirtualAllocEx(hProcess, NULL, sizeof rc, MEM_COMMIT, PAGE_READWRITE) : NULL;
    DWORD_PTR nResult = 0;
    if (pRemote != NULL && ::WriteProcessMemory(hProcess, pRemote, &rc, sizeof rc, NULL) &&
        ::SendMessageTimeoutW(hTree, TVM_GETITEMRECT, TRUE, (LPARAM)pRemote, SMTO_NORMAL, 5000, &nResult) &&
        nResult != 0 && ::ReadProcessMemory(hProcess, pRemote, &rc, sizeof rc, NULL))
        ::MapWindowPoints(hTree, NULL, reinterpret_cast<POINT*>(&rc), 2);
    else
        rc = RECT{};
    if (pRemote != NULL)
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    if (hProcess != NULL)
        ::CloseHandle(hProcess);
    return rc;
}

// After a compare, Shift+F10 and the menu key open the results' menu under
// the row selected, as a right click there would.
TEST_F(AppScreen, ShiftF10AndTheMenuKeyOpenTheResultsMenuAtTheSelectedRow)
{
    settingstest::LinuxFolder left, right;
    ASSERT_TRUE(qlmtest::RunLinuxShell("echo left > " + qlmtest::ShellQuote(left.unixPath + "/only-left.txt") +
                                       "; echo right > " + qlmtest::ShellQuote(right.unixPath + "/only-right.txt")));
    const HWND hTab = CompareInShownSyncTab(m_hMain, left.unixPath, right.unixPath);
    ASSERT_NE(hTab, (HWND)NULL);
    HWND hTree = NULL;
    ASSERT_TRUE(PumpUntil([&] {
        hTree = ResultsTree(hTab);
        return hTree != NULL && ::SendMessageW(hTree, TVM_GETCOUNT, 0, 0) >= 3;
    }, 30000)) << "the compare shows its two rows";
    const HTREEITEM hRoot = (HTREEITEM)::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    const HTREEITEM hFirst = (HTREEITEM)::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)hRoot);
    const HTREEITEM hSecond = (HTREEITEM)::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)hFirst);
    const RECT rcRow = TreeRowOnScreen(hTree, hSecond);
    ASSERT_FALSE(::IsRectEmpty(&rcRow));
    // A click selects the second row and gives the tree the focus.
    ClickAt(rcRow.left + 10, (rcRow.top + rcRow.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return FocusOf(m_hMain) == hTree; }, 5000));
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    ReadSettled(m_rcMain);
    for (bool bMenuKey : {false, true}) {
        if (bMenuKey)
            PressKey(VK_APPS);
        else
            PressKeyWith(VK_SHIFT, VK_F10);
        // The menu opens just under the row, from its text.
        const RECT rcMenu = WaitForPopupAt({rcRow.left + 20, rcRow.bottom + 12});
        EXPECT_GT(rcMenu.bottom - rcMenu.top, 8 * 16) << "the results menu, open; menu key: " << bMenuKey;
        EXPECT_NEAR(rcRow.left, rcMenu.left, 4) << "menu key: " << bMenuKey;
        EXPECT_NEAR(rcRow.bottom, rcMenu.top, 4) << "menu key: " << bMenuKey;
        PressKey(VK_ESCAPE);
        WaitUntilNoPopups();
    }
}

// The settings opened from their focused button: closed, the focus is on
// the button again (Tab goes on to Process, not into the left path).
TEST_F(AppScreen, AfterTheSettingsDialogTheFocusIsBackOnItsButton)
{
    const std::vector<HWND> bars = PathBars(m_hMain);
    ASSERT_EQ(2u, bars.size());
    const RECT rcLeft = WindowRect(bars[0]);
    ClickAt(rcLeft.left + 60, (rcLeft.top + rcLeft.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return PathEdit(bars[0]) != NULL && FocusOf(m_hMain) == PathEdit(bars[0]); }, 5000));
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    // The left folder button, the right path, its folder button, Settings.
    for (int i = 0; i < 4; i++) {
        PressKey(VK_TAB);
        PumpFor(200);
    }
    const HWND hToolBar = ::GetParent(bars[0]);
    ASSERT_EQ(hToolBar, FocusOf(m_hMain)) << "a button of the tab's bar has the focus";
    PressKey(VK_SPACE);
    HWND hSettings = NULL;
    ASSERT_TRUE(PumpUntil([&] { return (hSettings = WindowTitled(m_program.Process(), L"Settings")) != NULL; }, 10000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hSettings) || !::IsWindowVisible(hSettings); }, 5000));
    EXPECT_TRUE(PumpUntil([&] { return FocusOf(m_hMain) == hToolBar; }, 5000)) << "the focus is back on the bar";
    PressKey(VK_TAB);
    PumpFor(400);
    EXPECT_EQ(hToolBar, FocusOf(m_hMain)) << "Tab went on to Process";
    EXPECT_FALSE(::IsWindowVisible(PathEdit(bars[0]))) << "not into the left path";
}

// Ctrl+Tab shows the other task tab, Ctrl+Shift+Tab this one again.
TEST_F(AppScreen, CtrlTabShowsTheNextTaskTabAndCtrlShiftTabThePreviousOne)
{
    const std::vector<HWND> bars = PathBars(m_hMain);
    ASSERT_EQ(2u, bars.size()) << "the sync tab shows";
    // The focus in the left path bar (its path opened, then left as it was).
    const RECT rcLeft = WindowRect(bars[0]);
    ClickAt(rcLeft.left + 60, (rcLeft.top + rcLeft.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return Within(bars[0], FocusOf(m_hMain)); }, 5000));
    PressKey(VK_ESCAPE);
    PumpFor(300);
    qlmtest::MovePointerTo(m_rcMain.right + 20, m_rcMain.bottom + 20);
    PressKeyWith(VK_CONTROL, VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(bars[0]); }, 5000)) << "the backup tab shows";
    INPUT input[6] = {};
    const WORD keys[] = {VK_CONTROL, VK_SHIFT, VK_TAB};
    for (int i = 0; i < 3; i++) {
        input[i].type = input[5 - i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = input[5 - i].ki.wVk = keys[i];
        input[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ::SendInput(6, input, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(bars[0]) != FALSE; }, 5000)) << "the sync tab again";
}

}  // namespace
