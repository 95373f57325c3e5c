// Test runs alone: a tip hides when its program loses the activation, which
// other programs on a shared desktop take.
// Tip windows: the tip list, showing for the same item again, the show
// delays, where balloons and rectangles go near the screen edges, key tips
// and their alpha, and hiding on WM_ACTIVATEAPP.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupScreenTipWnd.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;

namespace {

// Gives each test an owner window that is never shown, the work area of the primary screen and one
// tip that is created on first use.
class TipWindow : public testing::Test {
protected:
    void SetUp() override
    {
        m_hOwner = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 300, 300, 200, 100, NULL, NULL,
                                     ::GetModuleHandleW(NULL), NULL);
        // The CWnd only borrows the handle. TearDown detaches it and destroys the window itself.
        m_owner.Attach(m_hOwner);
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_rcWork, 0);
    }
    void TearDown() override
    {
        // The tip goes first, while the owner of its window still exists.
        m_tip.reset();
        m_owner.Detach();
        ::DestroyWindow(m_hOwner);
    }
    CExtPopupMenuTipWnd& Tip()
    {
        // Created on demand, so tests that build their own tips do not have this one in the list
        // of all tips as well.
        if (!m_tip) {
            m_tip.reset(new CExtPopupMenuTipWnd);
            m_tip->m_nFlags |= CExtPopupMenuTipWnd::flagKeepOutsideItem; // the cursor is elsewhere
            m_tip->SetText(L"Tip text");
        }
        return *m_tip;
    }
    // Milliseconds until the tip's window is visible (or the limit).
    DWORD TimeUntilVisible(CExtPopupMenuTipWnd& tip, DWORD dwLimit = 3000)
    {
        const DWORD dwStart = ::GetTickCount();
        // The delays run on timers, so messages must be pumped for the tip to appear. If it never
        // does, the result is about dwLimit.
        PumpUntil([&] { return tip.GetSafeHwnd() != NULL && ::IsWindowVisible(tip.m_hWnd); }, dwLimit);
        return ::GetTickCount() - dwStart;
    }
    CRect TipRect(CExtPopupMenuTipWnd& tip)
    {
        CRect rc;
        ::GetWindowRect(tip.m_hWnd, &rc);
        return rc;
    }
    HWND m_hOwner = NULL;
    CWnd m_owner;
    CRect m_rcWork;
    std::unique_ptr<CExtPopupMenuTipWnd> m_tip;
};

TEST_F(TipWindow, EveryTipIsListedWhileItLives)
{
    // Compared with the count before rather than with zero, so tips that are alive elsewhere do
    // not matter.
    const INT_PTR nBefore = CExtPopupMenuTipWnd::g_listAllTips.GetCount();
    {
        CExtPopupMenuTipWnd tip;
        CExtPopupKeyTipWnd keyTip;
        // The key tip enters the same list as the plain tip, and both leave it when the block
        // ends.
        EXPECT_EQ(CExtPopupMenuTipWnd::g_listAllTips.GetCount(), nBefore + 2);
        EXPECT_NE(CExtPopupMenuTipWnd::g_listAllTips.Find(&keyTip), nullptr);
    }
    EXPECT_EQ(CExtPopupMenuTipWnd::g_listAllTips.GetCount(), nBefore);
}

TEST_F(TipWindow, DefaultsOfTheThreeKinds)
{
    // None of the three tips is shown here, so the values are those the constructors leave.
    CExtPopupMenuTipWnd tip;
    EXPECT_EQ(tip.GetTipStyle(), 1);
    EXPECT_EQ(tip.GetTipShadowSize(), -1);
    EXPECT_EQ(tip.m_nQuickShowDelay, 20u);
    EXPECT_EQ(tip.m_nNormalShowDelay, 500u);
    EXPECT_FALSE(tip.m_icon.IsEmpty());
    EXPECT_EQ(tip.m_icon.m_bmpNormal.GetSize(), CSize(16, 16));
    CExtPopupKeyTipWnd keyTip;
    EXPECT_EQ(keyTip.GetTipStyle(), 4);
    EXPECT_EQ(keyTip.GetTipShadowSize(), 0);
    EXPECT_EQ(keyTip.m_nLayeredFlags & 1, 1);
    CExtPopupScreenTipWnd screenTip;
    EXPECT_EQ(screenTip.m_nQuickShowDelay, 500u);
    EXPECT_EQ(screenTip.m_nNormalShowDelay, 900u);
    EXPECT_EQ(screenTip.m_sizeTextMargins, CSize(0, 0));
}

TEST_F(TipWindow, SettingTheSameShadowSizeKeepsThePaintedShadow)
{
    CExtPopupMenuTipWnd tip;
    tip.SetTipShadowSize(3);
    // A made-up area that marks the shadow as painted. It survives setting size 3 again and is
    // emptied by the change to 4.
    tip.m_ShadowMain.m_rcWndArea.SetRect(0, 0, 10, 10);
    tip.SetTipShadowSize(3);
    EXPECT_FALSE(tip.m_ShadowMain.m_rcWndArea.IsRectEmpty());
    tip.SetTipShadowSize(4);
    EXPECT_TRUE(tip.m_ShadowMain.m_rcWndArea.IsRectEmpty());
}

TEST_F(TipWindow, HiddenTipShowsAfterTheNormalDelayAndAVisibleOneAfterTheQuickDelay)
{
    Tip().SetTipStyle(4);
    // Without the third argument ShowTip succeeds and creates the window, but leaves it hidden
    // until the delay is over.
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330)));
    ASSERT_NE(Tip().GetSafeHwnd(), (HWND)NULL);
    EXPECT_FALSE(::IsWindowVisible(Tip().m_hWnd));
    const DWORD dwSlow = TimeUntilVisible(Tip());
    // The clock starts after ShowTip has returned, so a little less than the nominal 500 ms may be
    // measured.
    EXPECT_GE(dwSlow, 400u);
    EXPECT_LT(dwSlow, 1500u);
    ASSERT_TRUE(::IsWindowVisible(Tip().m_hWnd));
    // Another item while visible: the quick delay.
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(390, 310, 450, 330)));
    // Moving to another item hides the tip first, even though it comes back after the quick delay.
    EXPECT_FALSE(::IsWindowVisible(Tip().m_hWnd));
    const DWORD dwQuick = TimeUntilVisible(Tip());
    // 20 ms against 500: under load a timer comes late, never that late.
    EXPECT_LT(dwQuick, 400u);
    EXPECT_TRUE(::IsWindowVisible(Tip().m_hWnd));
}

TEST_F(TipWindow, SameItemAgainChangesNothingAndShowNowShowsAtOnce)
{
    Tip().SetTipStyle(4);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    EXPECT_TRUE(::IsWindowVisible(Tip().m_hWnd));
    EXPECT_EQ(Tip().GetOwnerHwnd(), m_hOwner);
    const CRect rcBefore = TipRect(Tip());
    // The longer text would need a wider window, so an unchanged rectangle shows that the second
    // ShowTip did not lay the tip out again.
    Tip().SetText(L"A much longer text than before");
    EXPECT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330)));
    EXPECT_EQ(TipRect(Tip()), rcBefore);
    EXPECT_TRUE(::IsWindowVisible(Tip().m_hWnd));
}

TEST_F(TipWindow, RectangularTipGoesBelowTheItemWhenTheCursorIsElsewhere)
{
    Tip().SetTipStyle(4);
    POINT ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rcItem(320, 310, 380, 330);
    // The item is 60 pixels wide, so a shift by 200 is sure to move it off the cursor.
    if (rcItem.PtInRect(ptCursor))
        rcItem.OffsetRect(200, 0);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, rcItem, true));
    const CRect rc = TipRect(Tip());
    // For the unshifted item the top is 330 + 13 = 343 and the left edge is the item's centre,
    // 350.
    EXPECT_EQ(rc.top, rcItem.bottom + 13);
    EXPECT_EQ(rc.left, rcItem.CenterPoint().x);
    // Styles 5 and 6 go above the item.
    Tip().HideTip();
    // The tip was hidden first because showing it again for the same item would change nothing,
    // and the new style would have no effect.
    Tip().SetTipStyle(6);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, rcItem, true));
    // The bottom edge is at 310 - 3 = 307, so the gap above the item is smaller than the one
    // below.
    EXPECT_EQ(TipRect(Tip()).bottom, rcItem.top - 3);
}

TEST_F(TipWindow, BalloonPointsItsTailAtTheItem)
{
    Tip().SetTipStyle(2);
    const CRect rcItem(600, 400, 700, 420);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, rcItem, true));
    // With room on all sides the balloon lies above and to the left of the item, and no placement
    // flag is set.
    EXPECT_EQ(Tip().GetPlacementFlags(), 0);
    const CRect rc = TipRect(Tip());
    // The tail's tip lies 6 pixels right of and below the item's top-left.
    EXPECT_EQ(rc.right - 12, rcItem.left + 6);
    EXPECT_EQ(rc.bottom - 10, rcItem.top + 6);
}

TEST_F(TipWindow, BalloonNearTheLeftEdgeGetsItsTailLeftAndNearTheTopOnTop)
{
    Tip().SetTipStyle(2);
    // Two pixels from the corner of the work area there is no room above or to the left, so the
    // balloon has to turn both ways.
    const CRect rcItem(m_rcWork.left + 2, m_rcWork.top + 2, m_rcWork.left + 60, m_rcWork.top + 20);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, rcItem, true));
    EXPECT_EQ(Tip().GetPlacementFlags(), 3);
    const CRect rc = TipRect(Tip());
    EXPECT_GE(rc.left, m_rcWork.left);
    EXPECT_GE(rc.top, m_rcWork.top);
    // The body lies 25 pixels lower: the window's region starts at the tail.
    CRgn rgn;
    // GetWindowRgn copies into a region that must already exist. It returns ERROR if the window
    // has no region.
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(Tip().m_hWnd, rgn), ERROR);
    // At half the width, 37 pixels down is inside the body, while 5 pixels down is in the band
    // that only the tail reaches into.
    EXPECT_TRUE(::PtInRegion(rgn, rc.Width() / 2, 25 + 12));
    EXPECT_FALSE(::PtInRegion(rgn, rc.Width() / 2, 5));
}

TEST_F(TipWindow, StyleWithoutShapeFailsAndStyleZeroHides)
{
    Tip().SetTipStyle(4);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    Tip().SetTipStyle(0);
    // Style 0 counts as success although it hides the tip, while style 7 below makes ShowTip fail.
    EXPECT_TRUE(Tip().ShowTip(&m_owner, CRect(0, 0, 5, 5)));
    EXPECT_FALSE(Tip().IsTipVisible());
    EXPECT_FALSE(::IsWindowVisible(Tip().m_hWnd));
    Tip().SetTipStyle(7);
    EXPECT_FALSE(Tip().ShowTip(&m_owner, CRect(0, 0, 5, 5)));
    EXPECT_FALSE(Tip().IsTipVisible());
}

TEST_F(TipWindow, ActivateAppHidesTheTip)
{
    Tip().SetTipStyle(4);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    ASSERT_TRUE(::IsWindowVisible(Tip().m_hWnd));
    // Sent straight to the tip, so the test needs no real change of activation.
    Tip().SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(::IsWindowVisible(Tip().m_hWnd));
    EXPECT_FALSE(Tip().IsTipVisible());
    // The tip forgets its item too, rather than only hiding its window.
    EXPECT_TRUE(CRect(Tip().GetItemRect()).IsRectEmpty());
}

TEST_F(TipWindow, TipShownForAnotherOwnerGetsANewWindow)
{
    Tip().SetTipStyle(4);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    HWND hFirst = Tip().m_hWnd;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    ASSERT_TRUE(Tip().ShowTip(&other, CRect(320, 340, 380, 360), true));
    // The first window is destroyed, not hidden and reused for the new owner.
    EXPECT_FALSE(::IsWindow(hFirst));
    // For a popup window GetParent returns the owner.
    EXPECT_EQ(::GetParent(Tip().m_hWnd), other.m_hWnd);
    Tip().HideTip();
    // Windows destroys owned windows with their owner, so the tip's window goes here, while the
    // tip object lives on until TearDown.
    other.DestroyWindow();
}

TEST_F(TipWindow, DisabledKeyTipIsHalfTransparentAndCentredOnItsPoint)
{
    // The alpha needs layered windows, so without them the test is skipped rather than failed.
    if (g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes == NULL || !g_PaintManagerHolder.IsWin2000OrLater())
        GTEST_SKIP() << "no layered windows here";
    CExtPopupKeyTipWnd keyTip;
    // The last argument is the enabled state: false gives alpha 128, true gives 255 for the second
    // tip below.
    ASSERT_TRUE(keyTip.ShowKeyTip(&m_owner, CPoint(400, 350), L"F", false));
    ASSERT_NE(keyTip.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(keyTip.m_nAlpha, 128);
    EXPECT_NE(::GetWindowLongW(keyTip.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_FALSE(::IsWindowEnabled(keyTip.m_hWnd));
    const CRect rc = TipRect(keyTip);
    // An odd width or height cannot be centred exactly, so one pixel of rounding is allowed.
    EXPECT_LE(std::abs(rc.CenterPoint().x - 400), 1);
    EXPECT_LE(std::abs(rc.CenterPoint().y - 350), 1);
    CExtPopupBaseWnd::ReapplyLayeredAlphaToAll(RUNTIME_CLASS(CExtPopupKeyTipWnd));
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    // The system's own value is compared only if it can be read. Reapplying the alpha must leave
    // it at 128.
    if (::GetLayeredWindowAttributes(keyTip.m_hWnd, NULL, &nAlpha, &dwFlags)) {
        EXPECT_EQ(nAlpha, 128);
    }
    CExtPopupKeyTipWnd enabledTip;
    ASSERT_TRUE(enabledTip.ShowKeyTip(&m_owner, CPoint(450, 350), L"G", true));
    EXPECT_EQ(enabledTip.m_nAlpha, 255);
}

} // namespace

namespace {

TEST_F(TipWindow, ShowingPaintingAndDeletingTipsLeavesNothingBehind)
{
    // Each round creates and destroys its own tips inside the lambda, so whatever remains after it
    // was left behind by them.
    ExpectRoundsLeaveNothingBehind([&] {
        for (int nStyle : {1, 3}) {
            CExtPopupMenuTipWnd tip;
            tip.m_nFlags |= CExtPopupMenuTipWnd::flagKeepOutsideItem;
            tip.SetText(L"Leak check");
            tip.SetTipStyle(nStyle);
            tip.SetTipShadowSize(3);
            // A failed ASSERT leaves only the lambda, not the whole test.
            ASSERT_TRUE(tip.ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
            ::UpdateWindow(tip.m_hWnd);
            tip.HideTip();
        }
        CExtPopupKeyTipWnd keyTip;
        ASSERT_TRUE(keyTip.ShowKeyTip(&m_owner, CPoint(400, 350), L"K", false));
        CExtPopupBaseWnd::ReapplyLayeredAlphaToAll();
        // Handles messages still waiting for the key tip while its window exists.
        PumpPending();
    });
}

} // namespace

namespace {

TEST_F(TipWindow, OneShotPlacementPutsTheTipsCornerThereOnce)
{
    Tip().SetTipStyle(4);
    Tip().m_rcOneShotPlacement = CRect(500, 200, 560, 220);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    // The corner comes from the left and bottom of the placement rectangle, (500, 220), and the
    // item's position plays no part.
    EXPECT_EQ(TipRect(Tip()).TopLeft(), CPoint(500, 220));
    // Showing the tip uses the rectangle up, so the next item gets the usual place, 13 pixels
    // below its bottom edge.
    EXPECT_TRUE(::IsRectEmpty(&Tip().m_rcOneShotPlacement));
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 340, 380, 360), true));
    EXPECT_EQ(TipRect(Tip()).top, 360 + 13);
}

} // namespace

namespace {

TEST_F(TipWindow, TrackedMenuHidesATipOfAnotherWindowWithinItsCheck)
{
    Tip().SetTipStyle(4);
    ASSERT_TRUE(Tip().ShowTip(&m_owner, CRect(320, 310, 380, 330), true));
    // Gives the tip's repeated check time to run without a menu, so that the hiding below can be
    // put down to the menu.
    PumpFor(300);
    ASSERT_TRUE(::IsWindowVisible(Tip().m_hWnd)); // nothing hides it on its own
    CExtPopupMenuWnd menu;
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    // The site gets a bare pointer to a menu that was never opened, which is enough for the tip to
    // see one as tracked.
    site.m_pTopMenu = &menu;
    const bool bHidden = PumpUntil([&] { return !::IsWindowVisible(Tip().m_hWnd); }, 1000);
    // Cleared before the result is checked and before menu goes out of scope, so the site does not
    // keep a dangling pointer.
    site.m_pTopMenu = NULL;
    EXPECT_TRUE(bHidden);
    EXPECT_FALSE(Tip().IsTipVisible());
}

} // namespace
