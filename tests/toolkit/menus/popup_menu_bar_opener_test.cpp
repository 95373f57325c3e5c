// Test runs alone: presses toolbar buttons and menu items with SendInput, which the menu's thread hooks see.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "bars/ToolbarTestFrame.h"

using namespace bartest;
using controlstest::Click;
using controlstest::KeyPress;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

// A toolbar that counts the menu-closed calls it gets.
class CCountingToolBar : public CExtToolControlBar {
public:
    int m_nMenuClosed = 0;
    void OnMenuClosed() override { ++m_nMenuClosed; }
};

const int kMenuButton = 0;
const CRect kHostRect(100, 80, 500, 300);

// The area menus are placed in (the work area and the monitor alike).
CRect g_rcMenuArea;
void MenuAreaBounds(const RECT& rcNear, RECT& rcMonitor, RECT& rcWorkArea)
{
    (void)rcNear;
    rcMonitor = rcWorkArea = g_rcMenuArea;
}

// Makes the button's menu open away from it: the only room for menus
// starts a gap below the button, so the menu cannot be drawn attached.
class MenuAreaBelowButton {
public:
    explicit MenuAreaBelowButton(const CRect& rcButton) : m_pfnOld(CExtPopupMenuWnd::g_pfnGetMonitorBounds)
    {
        g_rcMenuArea.SetRect(rcButton.left - 40, rcButton.bottom + 40, rcButton.left + 700, rcButton.bottom + 600);
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = &MenuAreaBounds;
    }
    ~MenuAreaBelowButton() { CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOld; }
    MenuAreaBelowButton(const MenuAreaBelowButton&) = delete;
    MenuAreaBelowButton& operator=(const MenuAreaBelowButton&) = delete;

private:
    const CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOld;
};

class MenuBarOpener : public ::testing::Test {
protected:
    static CToolbarTestFrame* s_pHost;
    static CCountingToolBar* s_pBar;

    static void SetUpTestSuite()
    {
        s_pBar = new CCountingToolBar;
        s_pHost = NewToolbarHost(kHostRect, s_pBar);
        ASSERT_NE(s_pHost, nullptr);
        // A popup-style button menu is the first sub-menu of its menu.
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuW(hPopup, MF_STRING, kCmdFirst + 5, L"&Paste");
        ::AppendMenuW(hPopup, MF_STRING, kCmdFirst + 6, L"&Undo");
        HMENU hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hPopup, L"&Edit");
        s_pBar->GetButton(kMenuButton)->SetMenu(hMenu, true, true);
        s_pHost->LayoutNow();
        ::SetForegroundWindow(s_pHost->m_hWnd);
        ::SetActiveWindow(s_pHost->m_hWnd);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        HostHolder holder(s_pHost);
        s_pHost = NULL;
        holder.Reset();
        delete s_pBar;
        s_pBar = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pHost, nullptr);
        MoveHost(kHostRect);
        MoveTo(CPoint(kHostRect.right - 20, kHostRect.bottom - 20));
        PumpFor(30);
        s_pHost->ResetSpy();
        s_pBar->m_nMenuClosed = 0;
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            LeftUp(CPoint(kHostRect.right - 20, kHostRect.bottom - 20));
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    }
    static void MoveHost(const CRect& rc)
    {
        s_pHost->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        s_pHost->LayoutNow();
    }
    static CPoint ButtonCenter() { return s_pHost->ButtonScreenRect(kMenuButton).CenterPoint(); }
    // Clicks the menu button and waits for its menu.
    static bool OpenByClick()
    {
        const CPoint pt = ButtonCenter();
        Click(pt);
        return PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1000);
    }
    static CPoint ItemCenter(int nIndex)
    {
        CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
        CRect rc = pMenu->GetItemRect(nIndex);
        pMenu->ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    static void ExpectBarsLeftMenuTracking()
    {
        EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
        EXPECT_EQ(-1, s_pBar->m_nTrackingButtonIndex);
        EXPECT_EQ(0u, s_pBar->GetButton(kMenuButton)->GetStyle() & CExtBarButton::stylePressed);
    }
};
CToolbarTestFrame* MenuBarOpener::s_pHost = NULL;
CCountingToolBar* MenuBarOpener::s_pBar = NULL;

TEST_F(MenuBarOpener, ButtonOpensItsMenuAndTheBarsTrackIt)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);
    EXPECT_EQ(kMenuButton, s_pBar->m_nTrackingButtonIndex);
    EXPECT_EQ(s_pBar->GetButton(kMenuButton), CExtBarButton::g_pTrackedMenuButton);
    EXPECT_EQ(2, CExtPopupMenuWnd::GetTrackedMenu()->GetItemCount());
}

TEST_F(MenuBarOpener, ChosenCommandReachesTheFrameAndEndsBarTracking)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    const CPoint ptItem = ItemCenter(1);
    MoveTo(ptItem);
    Click(ptItem);
    EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    PumpFor(30);
    EXPECT_EQ(s_pHost->m_commands, (std::vector<UINT>{kCmdFirst + 6}));
    ExpectBarsLeftMenuTracking();
    EXPECT_GE(s_pBar->m_nMenuClosed, 1);
    // The cursor is off the button of an attached menu: forgotten.
    EXPECT_EQ(CExtBarButton::g_pTrackedMenuButton, nullptr);
}

TEST_F(MenuBarOpener, EscapeEndsBarTrackingAndTellsTheBars)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    // At once: a key pressed while the menu's opening runs is handled too.
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    EXPECT_TRUE(s_pHost->m_commands.empty());
    ExpectBarsLeftMenuTracking();
    EXPECT_GE(s_pBar->m_nMenuClosed, 1);
}

TEST_F(MenuBarOpener, CancelModeEndsBarTrackingAndTellsTheBars)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    CExtPopupMenuWnd::GetTrackedMenu()->SendMessage(WM_CANCELMODE);
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ExpectBarsLeftMenuTracking();
    EXPECT_GE(s_pBar->m_nMenuClosed, 1);
}

// The menu drawn attached to its button covers the button: the press lands
// on the menu window and closes it.
TEST_F(MenuBarOpener, PressOnTheOpenerOfAnAttachedMenuClosesWithoutReopening)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    ASSERT_NE(0, CExtPopupMenuWnd::GetTrackedMenu()->m_nAttachedSide);
    const CPoint pt = ButtonCenter();
    LeftDown(pt);
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    LeftUp(pt);
    PumpFor(50);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ExpectBarsLeftMenuTracking();
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

// A menu pushed off its button leaves the button uncovered: the hook
// recognises the press on the opener, closes the menu and keeps the press
// from the bar, which would open the menu again.
TEST_F(MenuBarOpener, PressOnTheOpenerOfAnUnattachedMenuClosesWithoutReopening)
{
    popupmenutest::QuietMenuOpening quiet;
    MenuAreaBelowButton area(s_pHost->ButtonScreenRect(kMenuButton));
    ASSERT_TRUE(OpenByClick());
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
    ASSERT_EQ(0, pMenu->m_nAttachedSide);
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    EXPECT_GE(rcMenu.top, g_rcMenuArea.top);
    const CPoint pt = ButtonCenter();
    ASSERT_FALSE(rcMenu.PtInRect(pt));
    ASSERT_EQ(CExtPopupMenuSite::BarButtonAt(pt), s_pBar->GetButton(kMenuButton));
    LeftDown(pt);
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    LeftUp(pt);
    PumpFor(50);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ExpectBarsLeftMenuTracking();
    // The next click opens the menu again.
    Click(pt);
    EXPECT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
}

TEST_F(MenuBarOpener, PressElsewhereOnTheBarClosesAndReachesTheBar)
{
    popupmenutest::QuietMenuOpening quiet;
    ASSERT_TRUE(OpenByClick());
    const CPoint ptPlain = s_pHost->ButtonScreenRect(3).CenterPoint();
    Click(ptPlain);
    PumpFor(50);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ExpectBarsLeftMenuTracking();
    EXPECT_EQ(s_pHost->m_commands, (std::vector<UINT>{kCmdFirst + 3}));
}

} // namespace
