// Test needs a quiet machine: it checks delays of a few hundred milliseconds.
// Test runs alone: injects mouse input that the menu's thread hooks see.
// The mouse over a tracked menu: sub-menus open and close on their delays,
// scroll buttons scroll, the expand button expands, a click invokes.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

void TinyWorkArea(const RECT& rcNear, RECT& rcMonitor, RECT& rcWorkArea)
{
    (void)rcNear;
    ::SetRect(&rcMonitor, 0, 0, 1000, 700);
    ::SetRect(&rcWorkArea, 0, 0, 1000, 260);
}

// Each test tracks a real menu, moves the mouse with MoveTo and pumps messages for a measured
// time, because the menu reacts only while messages are dispatched. The receiver window is shared
// by the whole suite; the three static menu settings are saved in SetUp and put back in TearDown,
// so a test may change them freely.
class MenuHover : public ::testing::Test {
protected:
    static CCommandRecorderWnd* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CCommandRecorderWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW)), L"hover receiver", WS_POPUP,
                              0, 0, 10, 10, NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        // Menus go first, since they were created with the receiver's window handle.
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        // The receiver outlives the single test, so commands recorded earlier would otherwise be
        // counted again.
        s_pReceiver->m_commands.clear();
        m_pfnOldBounds = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
        m_bOldHide = CExtPopupMenuWnd::g_bMenuHideRarelyUsed;
        m_nOldAutoExpand = CExtPopupMenuWnd::g_nAutoExpandDelay;
        // Parks the cursor far from (200, 150), where the menus open. A cursor left there by the
        // previous test would hover an item before the test has begun.
        MoveTo(CPoint(900, 650));
        PumpFor(20);
    }
    void TearDown() override
    {
        // The menus are closed and their messages pumped before the settings are restored, so no
        // open menu sees them change.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOldBounds;
        CExtPopupMenuWnd::g_bMenuHideRarelyUsed = m_bOldHide;
        CExtPopupMenuWnd::g_nAutoExpandDelay = m_nOldAutoExpand;
    }
    // Open, Save, a sub-menu with two items, Close.
    CExtPopupMenuWnd* TrackMenu()
    {
        // The item indexes used throughout the tests follow from this order: 0 Open, 1 Save, 2
        // More, 3 Close. In the sub-menu, First is 0 and Second is 1.
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&Open");
        pMenu->InsertItemEx(102, -1, L"&Save");
        CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
        pSub->InsertItemEx(201, -1, L"&First");
        pSub->InsertItemEx(202, -1, L"S&econd");
        pMenu->InsertSubMenu(pSub, -1, L"&More");
        pMenu->InsertItemEx(103, -1, L"&Close");
        return Track(pMenu);
    }
    // Deletes the menu and returns NULL when tracking fails, so the caller's own pointer is
    // dangling then and the result must be tested before it is used. After success the tests do
    // not delete the menu; CloseTrackedMenus ends it.
    CExtPopupMenuWnd* Track(CExtPopupMenuWnd* pMenu)
    {
        if (!pMenu->TrackPopupMenu(0, 200, 150)) {
            delete pMenu;
            return NULL;
        }
        // Item rectangles are read only after the opening animation has ended and the last
        // messages are handled.
        PumpUntil([&] { return pMenu->IsAnimationFinished(); });
        PumpFor(20);
        return pMenu;
    }
    // Gives the screen point that MoveTo and Click take; GetItemRect answers in client
    // coordinates. The menu must have its window, so a sub-menu can be asked only once it is open.
    static CPoint ItemCentre(CExtPopupMenuWnd* pMenu, int nIndex)
    {
        CRect rc = pMenu->GetItemRect(nIndex, true);
        CPoint pt = rc.CenterPoint();
        ::ClientToScreen(pMenu->m_hWnd, &pt);
        return pt;
    }

    // A member rather than a local, so it is in force for the whole test, including the sub-menus
    // opened later by hovering.
    QuietMenuOpening m_quiet;
    CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOldBounds = NULL;
    bool m_bOldHide = false;
    int m_nOldAutoExpand = 0;
};
CCommandRecorderWnd* MenuHover::s_pReceiver = NULL;

TEST_F(MenuHover, ASubMenuOpensAfterItsDelayAndClosesAfterLeaving)
{
    CExtPopupMenuWnd* pMenu = TrackMenu();
    ASSERT_NE(pMenu, nullptr);
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(2);
    // Starting on a plain item makes the next move a real change of item, from 0 to 2.
    MoveTo(ItemCentre(pMenu, 0));
    PumpFor(30);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 0);
    // Taken before the move, so the measured time includes the 30 ms pumped below. GetTickCount
    // advances in steps of roughly 10 to 16 ms, which is why the limits are wide.
    const DWORD dwStart = ::GetTickCount();
    MoveTo(ItemCentre(pMenu, 2));
    PumpFor(30);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 2);
    // The highlight follows the mouse at once, the sub-menu does not: after 30 ms it still has no
    // window.
    EXPECT_EQ(pSub->GetSafeHwnd(), (HWND)NULL);
    ASSERT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() != NULL; }, 2000));
    const DWORD dwOpened = ::GetTickCount() - dwStart;
    EXPECT_GE(dwOpened, 240u);
    EXPECT_LE(dwOpened, 600u);
    PumpUntil([&] { return pSub->IsAnimationFinished(); });
    PumpFor(50);
    // The move the system sends under the motionless cursor changes nothing.
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 2);
    // Opening by hovering selects nothing in the sub-menu; -1 means no current item.
    EXPECT_EQ(pSub->GetCurrentItemIndex(), -1);
    EXPECT_NE(pSub->GetSafeHwnd(), (HWND)NULL);

    // Away to Save: the sub-menu stays for its close delay; back in time keeps it.
    MoveTo(ItemCentre(pMenu, 1));
    PumpFor(100);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 1);
    EXPECT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    MoveTo(ItemCentre(pMenu, 2));
    // 500 ms is longer than the close delay. If returning to the item had not cancelled the
    // pending close, the sub-menu would be gone by now.
    PumpFor(500);
    EXPECT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 2);
    // Away for good: closed after about 300 ms.
    MoveTo(ItemCentre(pMenu, 1));
    const DWORD dwLeft = ::GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() == NULL; }, 2000));
    // The lower limit lies 60 ms under the nominal 300 to absorb the clock's coarse steps.
    EXPECT_GE(::GetTickCount() - dwLeft, 240u);
    // Only the sub-menu closed; the root menu is still tracked.
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(MenuHover, ASubMenuDoesNotOpenWhenTheCursorLeftInTime)
{
    CExtPopupMenuWnd* pMenu = TrackMenu();
    ASSERT_NE(pMenu, nullptr);
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(2);
    MoveTo(ItemCentre(pMenu, 2));
    PumpFor(100);
    // Leaves after 100 ms, well before the 240 ms that the previous test takes as the earliest
    // opening. The 600 ms that follow would reveal an opening that was not cancelled.
    MoveTo(ItemCentre(pMenu, 3));
    PumpFor(600);
    EXPECT_EQ(pSub->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 3);
}

TEST_F(MenuHover, TheMouseMovesIntoTheSubMenuAndClicksItsItem)
{
    CExtPopupMenuWnd* pMenu = TrackMenu();
    ASSERT_NE(pMenu, nullptr);
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(2);
    MoveTo(ItemCentre(pMenu, 2));
    // The window handle is tested first, so the animation is asked about only once the sub-menu
    // exists.
    ASSERT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); }, 2000));
    PumpFor(30);
    MoveTo(ItemCentre(pSub, 1));
    PumpFor(50);
    EXPECT_EQ(pSub->GetCurrentItemIndex(), 1);
    EXPECT_EQ(CExtPopupMenuWnd::GetInputMenu(), pSub);
    // The parent keeps the item that owns the sub-menu highlighted while the input belongs to the
    // sub-menu.
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 2);
    // Back on the parent's other item: the parent takes the input again.
    MoveTo(ItemCentre(pMenu, 0));
    PumpFor(50);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 0);
    EXPECT_EQ(CExtPopupMenuWnd::GetInputMenu(), pMenu);
    MoveTo(ItemCentre(pMenu, 2));
    PumpFor(50);
    // The cursor was away for only about 50 ms, less than the close delay, so the sub-menu never
    // closed. Had it closed, the 50 ms since the return would be too short to open it again.
    ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    MoveTo(ItemCentre(pSub, 0));
    PumpFor(50);
    Click(ItemCentre(pSub, 0));
    PumpFor(50);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    // One click on First gives exactly one command, 201, and ends the tracking of both menus.
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 201u);
}

TEST_F(MenuHover, ClicksOnDisabledItemsAndTheSubMenuItemInvokeNothing)
{
    CExtPopupMenuWnd* pMenu = TrackMenu();
    ASSERT_NE(pMenu, nullptr);
    pMenu->SetItemEnabled(1, false);
    MoveTo(ItemCentre(pMenu, 1));
    PumpFor(30);
    Click(ItemCentre(pMenu, 1));
    PumpFor(30);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    // Clicking opens the sub-menu without the hover delay: 50 ms later it has its window, where
    // hovering needs at least 240 ms.
    Click(ItemCentre(pMenu, 2));
    PumpFor(50);
    EXPECT_NE(pMenu->GetItemSubMenu(2)->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
}

TEST_F(MenuHover, TheReleaseOfThePressThatOpenedTheMenuInvokesNothing)
{
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
    pMenu->InsertItemEx(101, -1, L"&Open");
    pMenu->InsertItemEx(102, -1, L"&Save");
    // The press happens at the point where the menu's first item will be.
    const CPoint ptPress(230, 162);
    MoveTo(ptPress);
    PumpFor(20);
    // The button goes down before the menu exists, so the menu gets to see only the release.
    LeftDown(ptPress);
    PumpFor(20);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 200, 150));
    PumpUntil([&] { return pMenu->IsAnimationFinished(); });
    PumpFor(30);
    // Confirms that the press point, 30 pixels right of and 12 below the tracking position, really
    // lies on item 0. Otherwise the release could invoke nothing merely because it missed the
    // items. The lambda is called on the spot to convert the point.
    ASSERT_EQ(pMenu->HitTest([&] {
        CPoint pt = ptPress;
        ::ScreenToClient(pMenu->m_hWnd, &pt);
        return pt;
    }()), 0);
    LeftUp(ptPress);
    PumpFor(50);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
    // After moving, a click invokes.
    MoveTo(ItemCentre(pMenu, 1));
    PumpFor(30);
    Click(ItemCentre(pMenu, 1));
    PumpFor(50);
    // Exactly one command, and it is Save: the ignored release added nothing, and the next full
    // click works normally.
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 102u);
}

TEST_F(MenuHover, HoldingTheCursorOnTheScrollButtonScrollsToTheEndAndStops)
{
    // Set before tracking, as the menu is placed and sized when it opens.
    CExtPopupMenuWnd::g_pfnGetMonitorBounds = &TinyWorkArea;
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
    for (int i = 0; i < 20; ++i) {
        CString s;
        s.Format(L"Item %d", i);
        pMenu->InsertItemEx(300 + i, -1, s);
    }
    ASSERT_NE(Track(pMenu), nullptr);
    ASSERT_TRUE(pMenu->IsScrollable());
    // The area constants go in where an item index would, and the result is again in client
    // coordinates.
    CRect rcDown = pMenu->GetItemRect(CExtPopupMenuWnd::areaScrollDown);
    CPoint pt = rcDown.CenterPoint();
    ::ClientToScreen(pMenu->m_hWnd, &pt);
    MoveTo(pt);
    PumpFor(120);
    // The position is 0 at the top and becomes negative on the way down. Two 50 ms ticks fit into
    // 120 ms, giving about -10; the limit of -40 leaves room for eight steps on a slow run.
    const int nEarly = pMenu->GetScrollPos();
    EXPECT_LT(nEarly, 0);
    EXPECT_GE(nEarly, -40); // 5 pixels per 50 ms, never a page at once
    ASSERT_TRUE(PumpUntil([&] { return pMenu->GetScrollPos() == pMenu->GetMinScrollPos(); }, 8000));
    // Three more ticks with the cursor still on the button. A scroll that did not stop would run
    // up to 15 pixels past the end.
    PumpFor(150);
    EXPECT_EQ(pMenu->GetScrollPos(), pMenu->GetMinScrollPos());
    EXPECT_EQ(pMenu->GetScrollDirection(), 0);
    // And back up: never above 0.
    CRect rcUp = pMenu->GetItemRect(CExtPopupMenuWnd::areaScrollUp);
    pt = rcUp.CenterPoint();
    ::ClientToScreen(pMenu->m_hWnd, &pt);
    MoveTo(pt);
    ASSERT_TRUE(PumpUntil([&] { return pMenu->GetScrollPos() == 0; }, 8000));
    PumpFor(150);
    EXPECT_EQ(pMenu->GetScrollPos(), 0);
}

TEST_F(MenuHover, HoveringTheExpandButtonExpandsOnTheThirtyFirstTick)
{
    // Both settings are static, so they would affect later menus too if TearDown did not restore
    // them.
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd::g_nAutoExpandDelay = 0;
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
    pMenu->InsertItem(0);
    pMenu->InsertItemEx(101, -1, L"&Open");
    ASSERT_NE(Track(pMenu), nullptr);
    // Without hidden items there would be no expand button to hover, and the wait below would only
    // time out.
    ASSERT_TRUE(pMenu->HasHiddenItems());
    CRect rc = pMenu->GetItemRect(CExtPopupMenuWnd::areaExpand);
    CPoint pt = rc.CenterPoint();
    ::ClientToScreen(pMenu->m_hWnd, &pt);
    const DWORD dwStart = ::GetTickCount();
    MoveTo(pt);
    ASSERT_TRUE(PumpUntil([&] { return pMenu->IsExpanded(); }, 4000));
    const DWORD dwTook = ::GetTickCount() - dwStart;
    // The lower limit rules out an expansion on the first touch of the button; the upper one
    // leaves time for delayed timer messages.
    EXPECT_GE(dwTook, 850u);
    EXPECT_LE(dwTook, 2500u);
}

} // namespace
