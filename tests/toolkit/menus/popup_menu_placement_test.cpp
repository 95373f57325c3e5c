// Menus are placed against the monitor that a seam reports: above a button
// that has no room below, cut and scrollable when taller than the bounds,
// flipped left of their item at the right edge, inside the work area or the
// whole monitor; system-command items take their states from the window.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;

namespace {

const RECT kMonitor = {0, 0, 800, 600};
const RECT kWorkArea = {0, 0, 800, 560};

void FixedMonitor(const RECT&, RECT& rcMonitor, RECT& rcWorkArea)
{
    rcMonitor = kMonitor;
    rcWorkArea = kWorkArea;
}

class MenuPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOld = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = &FixedMonitor;
        m_nOldAnimation = CExtPopupBaseWnd::g_nDefaultAnimation;
        CExtPopupBaseWnd::g_nDefaultAnimation = 0;
        m_pfnOldSound = CExtPopupBaseWnd::g_pfnPlayOpenSound;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = NULL;
        m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, 0, 0, 50, 50, NULL, NULL);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOld;
        CExtPopupMenuWnd::g_bMenuInWorkArea = true;
        CExtPopupBaseWnd::g_nDefaultAnimation = m_nOldAnimation;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
        m_receiver.DestroyWindow();
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    }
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
    int m_nOldAnimation = 0;
    CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound = NULL;
};

TEST_F(MenuPlacement, BelowAButtonWithRoomTheMenuOpensUnderIt)
{
    CExtPopupMenuWnd* pMenu = NewMenu(3);
    const CRect rcButton(100, 100, 160, 120);
    ASSERT_TRUE(pMenu->TrackPopupMenu(4, 100, 120, &rcButton));
    const CRect rc = WindowRect(pMenu);
    EXPECT_EQ(rc.TopLeft(), CPoint(100, 120));
    EXPECT_EQ(pMenu->GetTrackFlags() & 0xF, 4u);
}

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
    EXPECT_EQ(rc.top, kWorkArea.top);
    EXPECT_EQ(rc.bottom, kWorkArea.bottom);
    EXPECT_TRUE(pMenu->IsScrollable());
    EXPECT_LT(pMenu->GetMinScrollPos(), 0);
}

TEST_F(MenuPlacement, WithoutTheWorkAreaOptionTheMonitorIsTheBound)
{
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
    EXPECT_EQ(rc.right, 790);
    EXPECT_LE(rc.right, kWorkArea.right);
}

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
    PumpFor(30);
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(target.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
    pMenu->CreatePopupMenu(target.m_hWnd);
    pMenu->InsertItemEx(SC_SIZE, -1, L"Size");
    pMenu->InsertItemEx(SC_MOVE, -1, L"Move");
    pMenu->InsertItemEx(SC_MINIMIZE, -1, L"Minimize");
    pMenu->InsertItemEx(SC_MAXIMIZE, -1, L"Maximize");
    pMenu->InsertItemEx(SC_RESTORE, -1, L"Restore");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    EXPECT_FALSE(pMenu->IsItemEnabled(0));
    EXPECT_FALSE(pMenu->IsItemEnabled(1));
    EXPECT_TRUE(pMenu->IsItemEnabled(2));
    EXPECT_FALSE(pMenu->IsItemEnabled(3));
    EXPECT_TRUE(pMenu->IsItemEnabled(4));
    CExtPopupMenuWnd::CloseTrackedMenus();
    target.ShowWindow(SW_HIDE);
    target.DestroyWindow();
}

} // namespace
