// Test runs alone: tracked menus close when their program loses the
// activation, which other programs on a shared desktop take.
// Menus are placed against the monitor that a seam reports: above a button
// that has no room below, cut and scrollable when taller than the bounds,
// flipped left of their item at the right edge, inside the work area or the
// whole monitor; system-command items take their states from the window.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

const RECT kMonitor = {0, 0, 800, 600};
// The work area ends 40 pixels above the monitor's bottom, so a menu's bottom edge tells which of
// the two bounded it.
const RECT kWorkArea = {0, 0, 800, 560};

// Gives the same answer whatever rectangle is asked about, so the expected coordinates do not
// depend on the real screen.
void FixedMonitor(const RECT&, RECT& rcMonitor, RECT& rcWorkArea)
{
    rcMonitor = kMonitor;
    rcWorkArea = kWorkArea;
}

// Swaps in the fixed monitor for each test and gives the menus a small hidden receiver. The seam
// is a global, so it has to be set before a menu is tracked and put back afterwards.
class MenuPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOld = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = &FixedMonitor;
        m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, 0, 0, 50, 50, NULL, NULL);
    }
    void TearDown() override
    {
        // Menus are closed while their receiver still exists and the fixed monitor is still in
        // place; the hook check at the end relies on this too.
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOld;
        // Set to true outright, not to a saved value, because one test clears it.
        CExtPopupMenuWnd::g_bMenuInWorkArea = true;
        m_receiver.DestroyWindow();
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    }
    // Builds a menu without tracking it. Item i gets command id 200 + i, and a count of 0 gives an
    // empty menu for the caller to fill.
    CExtPopupMenuWnd* NewMenu(int nItems)
    {
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(m_receiver.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(m_receiver.m_hWnd);
        for (int i = 0; i < nItems; ++i) {
            CString s;
            s.Format(L"Item %d", i);
            pMenu->InsertItemEx(200 + i, -1, s);
        }
        return pMenu;
    }
    static CRect WindowRect(CExtPopupMenuWnd* pMenu)
    {
        CRect rc;
        ::GetWindowRect(pMenu->GetSafeHwnd(), &rc);
        return rc;
    }

    CWnd m_receiver;
    CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOld = NULL;
    QuietMenuOpening m_quiet;
};

TEST_F(MenuPlacement, BelowAButtonWithRoomTheMenuOpensUnderIt)
{
    CExtPopupMenuWnd* pMenu = NewMenu(3);
    const CRect rcButton(100, 100, 160, 120);
    ASSERT_TRUE(pMenu->TrackPopupMenu(4, 100, 120, &rcButton));
    const CRect rc = WindowRect(pMenu);
    EXPECT_EQ(rc.TopLeft(), CPoint(100, 120));
    // The low four bits of the track flags tell the direction. The 4 that was passed in stays,
    // because the menu did open below.
    EXPECT_EQ(pMenu->GetTrackFlags() & 0xF, 4u);
}

// Only 40 pixels lie between the button's bottom at 520 and the work area's end at 560, too few
// for five items. The menu's bottom therefore lands on the button's top, 500, and the direction
// changes from 4 to 6.
TEST_F(MenuPlacement, AButtonNearTheBottomOpensTheMenuAboveIt)
{
    CExtPopupMenuWnd* pMenu = NewMenu(5);
    const CRect rcButton(100, 500, 160, 520);
    ASSERT_TRUE(pMenu->TrackPopupMenu(4, 100, 520, &rcButton));
    const CRect rc = WindowRect(pMenu);
    EXPECT_EQ(rc.bottom, rcButton.top);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(pMenu->GetTrackFlags() & 0xF, 6u);
}

TEST_F(MenuPlacement, AMenuTallerThanTheWorkAreaIsCutAndScrolls)
{
    CExtPopupMenuWnd* pMenu = NewMenu(60);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 10, 10));
    const CRect rc = WindowRect(pMenu);
    // The menu was asked for at y = 10 but starts at 0: it takes the full height of 560 before the
    // rest is left to scrolling.
    EXPECT_EQ(rc.top, kWorkArea.top);
    EXPECT_EQ(rc.bottom, kWorkArea.bottom);
    EXPECT_TRUE(pMenu->IsScrollable());
    EXPECT_LT(pMenu->GetMinScrollPos(), 0);
}

TEST_F(MenuPlacement, WithoutTheWorkAreaOptionTheMonitorIsTheBound)
{
    // Has to be cleared before tracking, which places the menu. The bottom edge is then 600
    // instead of 560.
    CExtPopupMenuWnd::g_bMenuInWorkArea = false;
    CExtPopupMenuWnd* pMenu = NewMenu(60);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 10, 10));
    const CRect rc = WindowRect(pMenu);
    EXPECT_EQ(rc.bottom, kMonitor.bottom);
}

TEST_F(MenuPlacement, AMenuPastTheRightEdgeMovesLeftOfThePoint)
{
    CExtPopupMenuWnd* pMenu = NewMenu(3);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 790, 200));
    const CRect rc = WindowRect(pMenu);
    // Only 10 pixels are left right of x = 790. The menu flips to end at the point itself; merely
    // pushing it back inside would have put its right edge at 800.
    EXPECT_EQ(rc.right, 790);
    EXPECT_LE(rc.right, kWorkArea.right);
}

// No window is opened here. The test fills in by hand the parent, direction, excluded item and
// track point, then asks CalcWindowRect for the result. The item ends at 780, so 20 pixels remain
// on its right and the sub-menu has to end at the item's left edge, 600.
TEST_F(MenuPlacement, ASubMenuAtTheRightEdgeOpensLeftOfItsItem)
{
    CExtPopupMenuWnd parent;
    ASSERT_TRUE(parent.CreateRootMenu(m_receiver.m_hWnd));
    CExtPopupMenuWnd sub;
    sub.SetCommandReceiver(m_receiver.m_hWnd);
    sub.InsertItemEx(301, -1, L"A rather long sub-menu item");
    sub.UpdateDisplayedItems();
    sub.m_pWndParentMenu = &parent;
    sub.SetTrackFlags(1);
    const CRect rcItem(600, 200, 780, 220);
    sub.m_rcExclude = rcItem;
    sub.m_bHasExclude = true;
    sub.m_ptTrack = CPoint(rcItem.right, rcItem.top);
    const CRect rc = sub.CalcWindowRect();
    // The link is cut before either local menu is destroyed, so no destructor runs with it in
    // place.
    sub.m_pWndParentMenu = NULL;
    EXPECT_EQ(rc.right, rcItem.left);
    EXPECT_FALSE(rc.IsRectEmpty());
}

TEST_F(MenuPlacement, SystemCommandsOfAMaximisedWindowDisableSizeAndMove)
{
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), L"target",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 100, 100, NULL,
                                NULL));
    target.ShowWindow(SW_SHOWMAXIMIZED);
    // Wine maps, sizes and activates a maximised window in steps; a menu
    // opened before the last step would be closed by it.
    ASSERT_TRUE(PumpUntil([&] { return target.IsZoomed() && ::GetForegroundWindow() == target.m_hWnd; }, 5000));
    PumpFor(100);
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(target.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
    pMenu->CreatePopupMenu(target.m_hWnd);
    pMenu->InsertItemEx(SC_SIZE, -1, L"Size");
    pMenu->InsertItemEx(SC_MOVE, -1, L"Move");
    pMenu->InsertItemEx(SC_MINIMIZE, -1, L"Minimize");
    pMenu->InsertItemEx(SC_MAXIMIZE, -1, L"Maximize");
    pMenu->InsertItemEx(SC_RESTORE, -1, L"Restore");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    // Indexes follow the order of insertion. Maximize is disabled as well, since the window is
    // already maximised, while Minimize and Restore stay available.
    EXPECT_FALSE(pMenu->IsItemEnabled(0));
    EXPECT_FALSE(pMenu->IsItemEnabled(1));
    EXPECT_TRUE(pMenu->IsItemEnabled(2));
    EXPECT_FALSE(pMenu->IsItemEnabled(3));
    EXPECT_TRUE(pMenu->IsItemEnabled(4));
    // The target is local to this test, so the menu is closed here, before its window goes;
    // TearDown would come too late.
    CExtPopupMenuWnd::CloseTrackedMenus();
    target.ShowWindow(SW_HIDE);
    target.DestroyWindow();
}

TEST_F(MenuPlacement, TheCloseCommandOfAnMdiChildShowsCtrlF4)
{
    // MFC frame windows delete themselves when their window is destroyed, so neither the frame nor
    // the child is deleted here. Destroying the frame destroys the child with it.
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, L"MDI", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300)));
    CMDIChildWnd* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, L"Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CMDIChildWnd::rectDefault, pFrame));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP | WS_SYSMENU, 0, 0, 100, 100, NULL,
                               NULL));
    // Tracks a one-item menu for the given window and returns the item's accelerator text. The
    // text is read while the menu is still open, because closing comes next and the pointer is not
    // used after that.
    auto closeAccelFor = [](HWND hWnd) {
        CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(hWnd);
        pMenu->InsertItemEx(SC_CLOSE, -1, L"Close");
        CString sAccel;
        if (pMenu->TrackPopupMenu(0, 100, 100)) {
            sAccel = pMenu->GetItemAccelText(0);
            EXPECT_EQ(pMenu->GetItemText(0).IsEmpty(), false);
            CExtPopupMenuWnd::CloseTrackedMenus();
        } else {
            // A menu that could not be tracked is not closed by CloseTrackedMenus, so it is
            // deleted here and the result stays empty.
            delete pMenu;
        }
        return sAccel;
    };
    EXPECT_EQ(CString(closeAccelFor(pChild->m_hWnd)), CString(L"Ctrl+F4"));
    EXPECT_NE(CString(closeAccelFor(plain.m_hWnd)), CString(L"Ctrl+F4"));
    plain.DestroyWindow();
    pFrame->DestroyWindow();
    PumpPending();
}

TEST_F(MenuPlacement, ASubMenuJoinedToTheRightSideOfItsItemMovesLeftOverTheFrameLine)
{
    CExtPopupMenuWnd parent;
    ASSERT_TRUE(parent.CreateRootMenu(m_receiver.m_hWnd));
    CExtPopupMenuWnd sub;
    sub.SetCommandReceiver(m_receiver.m_hWnd);
    sub.InsertItemEx(301, -1, L"Joined");
    sub.UpdateDisplayedItems();
    sub.m_pWndParentMenu = &parent;
    // Direction 1 is the rightward one, and the attach flag goes with m_bAttachedFrame, set below.
    // As in the other sub-menu test, CalcWindowRect works from these hand-set fields without a
    // window.
    sub.SetTrackFlags(1 | CExtPopupMenuWnd::trackAttachFrame);
    const CRect rcItem(100, 200, 180, 220);
    sub.m_rcExclude = rcItem;
    sub.m_bHasExclude = true;
    sub.m_bAttachedFrame = true;
    sub.m_ptTrack = CPoint(rcItem.right, rcItem.top);
    const CRect rc = sub.CalcWindowRect();
    const int nSide = sub.m_nAttachedSide;
    sub.m_pWndParentMenu = NULL;
    EXPECT_EQ(nSide, 4);
    // The union of item and menu, moved left by 2.
    EXPECT_EQ(rc.left, rcItem.left - 2);
}

// Opens three real levels in turn, each by selecting the item that holds the next. The first turn
// to the left is forced by lack of room; the last check is that the third level keeps that
// direction.
TEST_F(MenuPlacement, ACascadeKeepsGoingLeftOnceItTurnedLeft)
{
    CExtPopupMenuWnd* pMenu = NewMenu(0);
    pMenu->InsertItemEx(200, -1, L"Root item");
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    pSub->SetCommandReceiver(m_receiver.m_hWnd);
    CExtPopupMenuWnd* pSubSub = new CExtPopupMenuWnd;
    pSubSub->SetCommandReceiver(m_receiver.m_hWnd);
    pSubSub->InsertItemEx(400, -1, L"Third level item");
    pSub->InsertSubMenu(pSubSub, -1, L"A long second level item that needs room");
    pMenu->InsertSubMenu(pSub, -1, L"Second level");
    // Near the right edge: the second level has to open to the left.
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 640, 100));
    // Index 1 is the sub-menu item, after "Root item". Passing true opens the sub-menu, where the
    // scrolling tests pass false just to select.
    pMenu->SelectItem(1, true);
    PumpFor(20);
    ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // The 8 pixels allow for a slight overlap of the two windows.
    EXPECT_LE(WindowRect(pSub).right, WindowRect(pMenu).left + 8);
    pSub->SelectItem(0, true);
    PumpFor(20);
    ASSERT_NE(pSubSub->GetSafeHwnd(), (HWND)NULL);
    // The third level continues to the left.
    EXPECT_EQ(pSubSub->GetTrackFlags() & 0xF, 3u);
}

} // namespace
