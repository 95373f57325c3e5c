// Test runs alone: makes the main window the foreground window and reads
// its menus from the screen.
//
// The "Completed" balloon is not shown while the main window is the
// foreground window; pictures of the task tree's three menus.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "MainFrameTestSupport.h"
#include "PngWriter.h"
#include "PointerPosition.h"

namespace {

using namespace mainframetest;

// Brings a main frame to the front and checks what depends on that: a finished task sets no
// balloon text until the window is hidden, and the tree's popup menus can be copied from the
// screen. A popup menu runs its own loop inside the call that opens it, so MenuPicture starts a
// timer beforehand. The timer's callback, run by that loop, copies the menu's pixels into a PNG
// and ends the menu, which lets the opening call return.
TEST(MainFrameForeground, NoBalloonWhileTheWindowIsInFront)
{
    SettingsFile file;
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == frame->m_hWnd; }, 5000));
    frame->m_trayIcon.szInfo[0] = 0;
    frame->SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
    EXPECT_EQ(std::wstring(L""), frame->m_trayIcon.szInfo);
    frame->ShowWindow(SW_HIDE);
    PumpUntil([&] { return ::GetForegroundWindow() != frame->m_hWnd; }, 5000);
    frame->SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
    EXPECT_EQ(std::wstring(L"Photos"), frame->m_trayIcon.szInfo) << "once in the background it is shown";
}

// Writes the popup menu fn opens, as the screen shows it, then closes it.
bool MenuPicture(const wchar_t* pszName, const std::function<void()>& fn)
{
    // A TIMERPROC gets no context of the caller's, and a lambda with captures would not convert to
    // one, so the name and the result pass through statics; this allows one picture at a time.
    static const wchar_t* s_pszName = nullptr;
    static bool s_bWritten = false;
    s_pszName = pszName;
    s_bWritten = false;
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
        // The timer repeats, so a tick before the menu is visible just waits for the next, and a
        // tick after the picture finds the name cleared.
        if (s_pszName == nullptr || hMenuWnd == nullptr || !::IsWindowVisible(hMenuWnd))
            return;
        RECT rc;
        ::GetWindowRect(hMenuWnd, &rc);
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        HDC hScreen = ::GetDC(NULL);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::BitBlt(hDC, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
        s_bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(L"main", s_pszName), hDC, cx, cy);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        ::ReleaseDC(NULL, hScreen);
        s_pszName = nullptr;
        ::EndMenu();
    });
    // Returns once the menu has closed; if no menu came up, the result stays false.
    fn();
    ::KillTimer(nullptr, idTimer);
    s_pszName = nullptr;
    return s_bWritten;
}

TEST(MainFrameForeground, PicturesOfTheTaskTreeMenus)
{
    SettingsFile file;
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    PumpFor(300);
    CTreeCtrl& tree = frame->Tree();
    HTREEITEM hRoot = frame->m_dlgTree.m_hRootItem;
    HTREEITEM hLabel = FindChild(tree, hRoot, L"Synchronize");
    HTREEITEM hTask = FindChild(tree, hLabel, L"Synchronize - Untitled2");
    const std::pair<const wchar_t*, HTREEITEM> menus[] = {
        {L"tree-menu-root.png", hRoot}, {L"tree-menu-label.png", hLabel}, {L"tree-menu-task.png", hTask}};
    for (const auto& menu : menus) {
        qlmtest::MovePointerTo(300, 300);
        EXPECT_TRUE(MenuPicture(menu.first, [&] { frame->SendMessage(WM_TREE_RCLICK, 0, (LPARAM)menu.second); }))
            << menu.first;
    }
}

}  // namespace
