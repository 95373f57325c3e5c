// The ribbon bar in a skinned frame's caption: the caption band's height and
// its cache, the caption buttons hidden by a long quick access toolbar, the
// caption text and part rectangles, the mouse messages passed to the frame,
// and the neutral answers without a frame.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPopupMenuWnd.h"
#include "PointerPosition.h"
#include "RibbonCaptionFrame.h"
#include "RibbonGlassTestSupport.h"

#include <vector>

using namespace ribbonharness;
using controlstest::PumpPending;

namespace {

// A hidden caption part is recognised by exactly this one-pixel rectangle. IsFarOff compares all
// four edges, so a part that merely lies outside the screen does not count as hidden.
const RECT kFarOff = {-32761, -32761, -32760, -32760};

class RibbonCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skinned frame answers a hit test where the pointer is, not at
        // the point asked: the pointer stays off the frame, wherever an
        // earlier program left it (over the caption, a right press would
        // open the frame's system menu).
        qlmtest::MovePointerTo(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        // Only the class of the earlier paint manager is kept, not the object. TearDown installs a
        // fresh instance of that class, so settings made on the earlier instance do not come back.
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        m_pSkin = new CCaptionSkin;
        // The skin goes in before the frame is made, so the first layout already uses its metrics.
        // The bar caches the band height, and a skin installed later would need
        // OnPaintManagerChanged to take effect.
        g_PaintManagerHolder.InstallPaintManager(m_pSkin);
        m_pFrame = new CSkinnedRibbonFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
    }
    void TearDown() override
    {
        // googletest runs TearDown even when the ASSERT in SetUp fails, so the frame may exist
        // without a window.
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        // Messages left over from the destruction are handled while the skin is still installed;
        // the swap to another manager comes last.
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CExtRibbonBar& Bar() { return m_pFrame->m_wndRibbon; }
    static bool IsFarOff(const RECT& rc) { return ::EqualRect(&rc, &kFarOff) != FALSE; }

    CRuntimeClass* m_pPrevious = NULL;
    // Tests change its fields in mid-test to alter the skin's answers. Some changes show at the
    // next question, others only after a new layout or a paint manager change. The pointer is for
    // use only until TearDown installs another manager.
    CCaptionSkin* m_pSkin = NULL;
    CSkinnedRibbonFrame* m_pFrame = NULL;
};

TEST_F(RibbonCaption, TheBandHeightComesFromTheSkinAndIsCachedUntilAPaintManagerChange)
{
    CExtRibbonBar& bar = Bar();
    ASSERT_TRUE(bar.IsInFrameCaption());
    EXPECT_FALSE(bar.IsFrameCaptionComposited());
    // The -1 is no possible answer, so a query that fails to write the extra height is noticed.
    int nExtra = -1;
    EXPECT_EQ(kCaptionMetric, bar.QueryCaptionBand(&nExtra));
    EXPECT_EQ(kBorderTop, nExtra);
    // The skin now says 44, but the bar must go on giving the cached kCaptionMetric. Only the
    // OnPaintManagerChanged call below drops the cache; the extra height stays the same because
    // the border was not changed.
    m_pSkin->m_nCaption = 44;
    EXPECT_EQ(kCaptionMetric, bar.GetCaptionBandHeight());
    bar.OnPaintManagerChanged(m_pSkin);
    EXPECT_EQ(44, bar.GetCaptionBandHeight());
    EXPECT_EQ(kBorderTop, bar.GetCaptionBandExtraHeight());
}

TEST_F(RibbonCaption, TheQuickAccessToolbarSitsInTheCaptionBandRightOfTheFileButton)
{
    CExtRibbonBar& bar = Bar();
    ASSERT_TRUE(bar.IsQatbAboveRibbon());
    const CRect rcQatb = bar.m_rcCaptionQatb;
    ASSERT_FALSE(rcQatb.IsRectEmpty());
    EXPECT_EQ(bar.GetFileButton()->GetRect().right + 2, rcQatb.left);
    // The band is kCaptionMetric high and starts one pixel above kCaptionMetric + kBorderTop,
    // measured in the bar's client coordinates.
    EXPECT_EQ(kCaptionMetric + kBorderTop - 1, rcQatb.top);
    EXPECT_EQ(2 * kCaptionMetric + kBorderTop - 1, rcQatb.bottom);
    // Carries the right edge of the last shown button, starting at the toolbar's own left edge. If
    // the file button ends at 50, the toolbar and its first button both start at 52, and each
    // later button starts where the one before it ended.
    int nRight = rcQatb.left;
    for (int i = 0; i < bar.GetQatbButtonCount(false); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        // Buttons that are not shown take no room, so they are skipped without moving the running
        // edge.
        if (!pButton->IsVisible() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        const CRect rc = pButton->GetRect();
        EXPECT_EQ(nRight, rc.left) << i;
        EXPECT_GE(rc.top, rcQatb.top) << i;
        EXPECT_LE(rc.bottom, rcQatb.bottom) << i;
        nRight = rc.right;
    }
    // Two pixels are left free after the last shown button, so a last button ending at 120 gives a
    // toolbar ending at 122.
    EXPECT_EQ(nRight + 2, rcQatb.right);
}

TEST_F(RibbonCaption, ALongToolbarHidesTheCaptionButtonsAndAShortOneKeepsThem)
{
    CExtRibbonBar& bar = Bar();
    const CRect rcQatb = bar.m_rcCaptionQatb;
    ASSERT_FALSE(rcQatb.IsRectEmpty());
    // The cases run hidden, shown, hidden on the same bar, so each one must undo the outcome of
    // the one before. A state that could only be switched on, or only off, would fail here.
    struct Case {
        const char* name;
        int nTextRight;
        bool bHidden;
    } const cases[] = {
        {"text area ends inside the toolbar", rcQatb.right - 10, true},
        {"text area reaches past the toolbar", rcQatb.right + 200, false},
        {"a long toolbar again", rcQatb.left + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text area starts 40 pixels left of the toolbar, and the bar moves that edge to the
        // toolbar's right end. In the first case the area then ends 10 pixels before it starts, so
        // there is no room and the buttons go; in the second 200 pixels remain and they stay.
        RECT rcText = {rcQatb.left - 40, 4, c.nTextRight, 34};
        UINT nFormat = 0;
        // This call has a lasting effect besides the adjusted rectangle: the bar's later answers
        // about the caption buttons follow from the room it found here. It must therefore come
        // before the questions below.
        EXPECT_FALSE(bar.NcFrameImplBridge_AdjustTextRect(rcText, nFormat));
        EXPECT_EQ(UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE), nFormat);
        EXPECT_EQ(rcQatb.right, rcText.left);
        // The frame's next caption layout asks the bar again.
        m_pFrame->RecalcCaptionLayout();
        for (UINT nCmd : {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
            RECT rc = {0, 0, 0, 0};
            EXPECT_EQ(c.bHidden, bar.NcFrameImplBridge_OverrideCaptionButtonRect(nCmd, rc)) << nCmd;
            // The bar's answer alone is not enough: the frame's own rectangle for the button must
            // have moved to the far-off place, or stayed away from it, after the layout.
            EXPECT_EQ(c.bHidden, IsFarOff(m_pFrame->GetCaptionButtonRect(nCmd))) << nCmd;
        }
        RECT rcHelp = {0, 0, 0, 0};
        EXPECT_EQ(c.bHidden, bar.NcFrameImplBridge_OverrideCaptionButtonRect(SC_CONTEXTHELP, rcHelp));
        // The hit areas must agree with the button rectangles, otherwise a button that is not
        // drawn could still be hit, or a drawn one could not.
        for (UINT nHit : {UINT(HTMINBUTTON), UINT(HTMAXBUTTON), UINT(HTCLOSE)}) {
            RECT rc = {0, 0, 0, 0};
            EXPECT_EQ(c.bHidden, bar.NcFrameImplBridge_OverrideHitAreaRect(nHit, false, true, false, NULL, NULL, rc));
        }
    }
}

TEST_F(RibbonCaption, WithTheToolbarBelowTheTextIsNotNarrowedAndTheButtonsStay)
{
    CExtRibbonBar& bar = Bar();
    bar.SetQatbAboveRibbon(false);
    // The layout is run again so that the questions below are answered for the toolbar's new
    // place.
    bar.RecalcButtonsLayout();
    // Only 10 pixels wide, from 10 to 20. Even so little room must not hide the buttons when the
    // toolbar is not in the caption, and the left edge must stay at 10.
    RECT rcText = {10, 4, 20, 34};
    UINT nFormat = 0;
    EXPECT_FALSE(bar.NcFrameImplBridge_AdjustTextRect(rcText, nFormat));
    EXPECT_EQ(10, rcText.left);
    RECT rc = {0, 0, 0, 0};
    EXPECT_FALSE(bar.NcFrameImplBridge_OverrideCaptionButtonRect(SC_CLOSE, rc));
    m_pFrame->RecalcCaptionLayout();
    EXPECT_FALSE(IsFarOff(m_pFrame->GetCaptionButtonRect(SC_CLOSE)));
}

TEST_F(RibbonCaption, TheCaptionPartStartsRightOfTheToolbarAndTheSystemMenuIsHidden)
{
    CExtRibbonBar& bar = Bar();
    RECT rc = {0, 0, 0, 0};
    ASSERT_TRUE(bar.NcFrameImplBridge_OverrideHitAreaRect(HTCAPTION, true, true, false, NULL, NULL, rc));
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    // The hit area comes back in screen coordinates, so the client rectangle, and the toolbar's
    // rectangle further down, are converted before comparing.
    bar.ClientToScreen(&rcClient);
    EXPECT_EQ(rcClient.top + kCaptionMetric, rc.top);
    EXPECT_EQ(rcClient.top + 2 * kCaptionMetric + kBorderTop, rc.bottom);
    CRect rcQatb = bar.m_rcCaptionQatb;
    bar.ClientToScreen(&rcQatb);
    // The left edge of the caption part is compared with the toolbar's left edge, so the part
    // spans the toolbar's place as well.
    EXPECT_EQ(rcQatb.left, rc.left);
    // The skin shows no icon unless m_bIconShown is set, so the bar takes the system menu's area
    // away by moving it far off. The icon answer at the end of the test is false for the same
    // reason.
    EXPECT_TRUE(bar.NcFrameImplBridge_OverrideHitAreaRect(HTSYSMENU, true, true, false, NULL, NULL, rc));
    EXPECT_TRUE(IsFarOff(rc));
    // A border code is not the bar's concern: false leaves the area to the frame.
    EXPECT_FALSE(bar.NcFrameImplBridge_OverrideHitAreaRect(HTBOTTOM, true, true, false, NULL, NULL, rc));
    RECT rcIcon = {0, 0, 16, 16};
    EXPECT_FALSE(bar.NcFrameImplBridge_AdjustIconRect(rcIcon));
}

// What the skin answers for the caption reaches the bar: the room after the
// toolbar, each toolbar button's place, the frame's icon, the caption text's
// format, the glass over the tab band and the second frame region.
TEST_F(RibbonCaption, TheSkinsCaptionAnswersReachTheBar)
{
    CExtRibbonBar& bar = Bar();
    const CRect rcQatbBefore = bar.m_rcCaptionQatb;
    CExtBarButton* pFirst = NULL;
    for (int i = 0; i < bar.GetQatbButtonCount(false) && pFirst == NULL; i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i, false);
        if (pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0)
            pFirst = pButton;
    }
    ASSERT_NE(nullptr, pFirst);
    const CRect rcFirstBefore = pFirst->GetRect();
    // Neither value reaches the rectangles until LayoutCaptionItems runs below; the earlier
    // rectangles were copied first for comparison. A toolbar ending at 200 must then end at 207.
    m_pSkin->m_nQatbEndWidth = 7;
    m_pSkin->m_nQatbButtonShift = 1;
    {
        CClientDC dc(&bar);
        ASSERT_TRUE(bar.LayoutCaptionItems(dc));
    }
    EXPECT_EQ(rcQatbBefore.right + 7, bar.m_rcCaptionQatb.right);
    // The shift is purely vertical: top and bottom both grow by 1, while left and right stay, so
    // the button keeps its size.
    EXPECT_EQ(rcFirstBefore + CPoint(0, 1), pFirst->GetRect());

    RECT rc = {0, 0, 0, 0};
    RECT rcIcon = {0, 0, 16, 16};
    // With the icon shown both answers flip: the system menu's area is no longer overridden and
    // the icon rectangle is accepted. No new layout is needed for this.
    m_pSkin->m_bIconShown = true;
    EXPECT_FALSE(bar.NcFrameImplBridge_OverrideHitAreaRect(HTSYSMENU, true, true, false, NULL, NULL, rc));
    EXPECT_TRUE(bar.NcFrameImplBridge_AdjustIconRect(rcIcon));

    m_pSkin->m_nTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    RECT rcText = {30, 4, 300, 34};
    UINT nFormat = 0;
    EXPECT_FALSE(bar.NcFrameImplBridge_AdjustTextRect(rcText, nFormat));
    EXPECT_EQ(UINT(DT_LEFT | DT_VCENTER | DT_SINGLELINE), nFormat);

    for (const bool bOverTabs : {false, true}) {
        m_pSkin->m_bGlassOverTabs = bOverTabs;
        // The third member is the top margin. The bar adds to the 5 already there and does not
        // replace it: with a tab band of 24 the result is 29 when the glass covers the tabs, and 5
        // when it does not.
        MARGINS margins = {0, 0, 5, 0};
        bar.NcFrameImplBridge_AdjustDwmMargins(margins);
        EXPECT_EQ(bOverTabs ? 5 + bar.GetTabBandHeight() : 5, margins.cyTopHeight) << bOverTabs;
    }

    m_pSkin->m_bSecondRegion = true;
    const int nRegionsBefore = m_pSkin->m_nSecondRegions;
    HRGN hRgn = bar.NcFrameImplBridge_GetHitTestRegion();
    EXPECT_NE(nullptr, hRgn);
    EXPECT_EQ(nRegionsBefore + 1, m_pSkin->m_nSecondRegions);
    // The region belongs to the caller. The check for null is needed because the EXPECT above does
    // not end the test.
    if (hRgn != NULL)
        ::DeleteObject(hRgn);
}

TEST_F(RibbonCaption, TheCaptionTextIsPaintedOnlyWhenThereIsTextAndItsPlaceShows)
{
    CExtRibbonBar& bar = Bar();
    mfctest::Canvas canvas(300, 40);
    ::IntersectClipRect(canvas.Handle(), 0, 0, 300, 40);
    struct Case {
        const char* name;
        LPCTSTR lpszText;
        RECT rcText;
        bool bPainted;
    } const cases[] = {
        {"no text", NULL, {0, 0, 200, 30}, false},
        {"an empty text", L"", {0, 0, 200, 30}, false},
        {"a place outside the clip", L"Title", {400, 0, 600, 30}, false},
        {"a text in view", L"Title", {0, 0, 200, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count starts from zero in each case, so the expected value is 1 or 0 and does not
        // depend on the cases before.
        m_pSkin->m_nCaptionTextCalls = 0;
        // The clip covers x from 0 to 300, so the place from 400 to 600 cannot show and the skin
        // must not be called for it. Null and empty texts stop the call too, although their place
        // is in view.
        bar.NcFrameImplBridge_PaintCaptionText(canvas.DC(), c.lpszText, c.rcText);
        EXPECT_EQ(c.bPainted ? 1 : 0, m_pSkin->m_nCaptionTextCalls);
        if (c.bPainted) {
            EXPECT_EQ(CString(c.lpszText), m_pSkin->m_strLastCaptionText);
        }
    }
}

TEST_F(RibbonCaption, AMaximizedFrameGetsNoShapeRegion)
{
    CExtRibbonBar& bar = Bar();
    HRGN hRgn = bar.NcFrameImplBridge_GetRegionToMerge();
    ASSERT_NE(nullptr, hRgn);
    RECT rcBox = {0, 0, 0, 0};
    ::GetRgnBox(hRgn, &rcBox);
    ::DeleteObject(hRgn);
    CRect rcWnd;
    m_pFrame->GetWindowRect(&rcWnd);
    // The region is in window coordinates, with its origin at the window's corner, so only the
    // width and height of the screen rectangle are used.
    EXPECT_EQ(CRect(0, 0, rcWnd.Width(), rcWnd.Height()), CRect(rcBox));
    // Checked at once: without a window manager Wine restores the window
    // from its X state once messages are pumped.
    m_pFrame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(m_pFrame->IsZoomed());
    EXPECT_EQ(nullptr, bar.NcFrameImplBridge_GetRegionToMerge());
    int nExtra = -1;
    EXPECT_EQ(kCaptionMetric, bar.QueryCaptionBand(&nExtra));
    // A maximized frame has no extra height for the top border, while the band height itself is
    // unchanged.
    EXPECT_EQ(0, nExtra);
}

TEST_F(RibbonCaption, MovesInTheCaptionBandReachTheFrameOutsideTheToolbarButtons)
{
    CExtRibbonBar& bar = Bar();
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    const int nBandTop = kCaptionMetric + kBorderTop;
    CExtBarButton* pQatb = NULL;
    for (int i = 0; i < bar.GetQatbButtonCount(false) && pQatb == NULL; i++)
        if (bar.GetQatbButton(i, false)->IsVisibleLeaf())
            pQatb = bar.GetQatbButton(i, false);
    ASSERT_NE(nullptr, pQatb);
    // The second point lies within the band but on a button, which keeps the move for the bar. The
    // third is 3 pixels past a full band and border below nBandTop, so it belongs to the page.
    struct Case {
        const char* name;
        CPoint point;
        bool bForwarded;
    } const cases[] = {
        {"caption band right of the toolbar", CPoint(rcClient.right - 60, nBandTop + 5), true},
        {"on a quick access button", pQatb->GetRect().CenterPoint(), false},
        {"below the caption band", CPoint(rcClient.right - 60, nBandTop + kCaptionMetric + kBorderTop + 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pFrame->m_ncMoves.clear();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.point.x, c.point.y));
        CPoint ptScreen = c.point;
        bar.ClientToScreen(&ptScreen);
        // The frame answers for the real pointer, which does not move between the two messages, so
        // this hit code must equal the one the forwarded move carried.
        const LRESULT nHit = m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        if (c.bForwarded) {
            // ASSERT, because the next line reads the first entry.
            ASSERT_EQ(1u, m_pFrame->m_ncMoves.size());
            EXPECT_EQ(WPARAM(nHit), m_pFrame->m_ncMoves[0]);
        } else {
            EXPECT_TRUE(m_pFrame->m_ncMoves.empty());
        }
    }
}

TEST_F(RibbonCaption, OnGlassTheBandFollowsTheSystemMetricsAndTheBordersPassThroughTheBar)
{
    // The frame already exists when the glass is switched on, so the bar must find out about
    // composition when asked, not once at creation.
    ScopedFakeWindowManager glass;
    CExtRibbonBar& bar = Bar();
    ASSERT_TRUE(bar.IsFrameCaptionComposited());
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME), nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    int nExtra = -1;
    EXPECT_EQ(nFrame + nCaption, bar.QueryCaptionBand(&nExtra));
    EXPECT_EQ(nFrame, nExtra);

    CRect rcHost;
    m_pFrame->GetWindowRect(&rcHost);
    const auto hitAt = [&](int x, int y) {
        return (LRESULT)bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y));
    };
    // A zero nDwmHit stands for no answer from the window manager, and the bar then decides by
    // height: 0 is the border strip, nFrame + 1 the caption. HTTRANSPARENT makes Windows ask the
    // window underneath, which lets the frame handle its borders and buttons.
    struct Case {
        const char* name;
        LRESULT nDwmHit;
        int dy;
        LRESULT nExpected;
    } const cases[] = {
        {"the window manager's left border", HTLEFT, 100, HTTRANSPARENT},
        {"the window manager's close button", HTCLOSE, 5, HTTRANSPARENT},
        {"the window manager's bottom-right corner", HTBOTTOMRIGHT, 100, HTTRANSPARENT},
        {"the top border strip", 0, 0, HTTOP},
        {"the caption strip", 0, nFrame + 1, HTCAPTION},
        {"the window manager's caption answer is the bar's own", HTCAPTION, nFrame + 1, HTCAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindowManager::Get().nHitTest = c.nDwmHit;
        EXPECT_EQ(c.nExpected, hitAt(rcHost.left + 300, rcHost.top + c.dy));
    }
    FakeWindowManager::Get().nHitTest = 0;

    // Moves on glass belong to the window manager: nothing goes to the frame.
    m_pFrame->m_ncMoves.clear();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(700, nFrame + 3));
    EXPECT_TRUE(m_pFrame->m_ncMoves.empty());

    m_pFrame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(m_pFrame->IsZoomed());
    // When maximized the frame height counts twice and the extra height drops to 0. With a frame
    // of 4 and a caption of 19 the band goes from 23 to 27.
    EXPECT_EQ(2 * nFrame + nCaption, bar.QueryCaptionBand(&nExtra));
    EXPECT_EQ(0, nExtra);
}

TEST_F(RibbonCaption, ARightClickInTheBandGoesToTheFrameWithItsHitCodesAndOpensNoBarMenu)
{
    CExtRibbonBar& bar = Bar();
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    const CPoint ptBand(rcClient.right - 150, kCaptionMetric + kBorderTop + 8);
    CPoint ptScreen = ptBand;
    bar.ClientToScreen(&ptScreen);
    const WPARAM nHit = (WPARAM)m_pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    const LPARAM lParam = MAKELPARAM(ptBand.x, ptBand.y);
    bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lParam);
    // Checked between press and release, as either message could open a menu. The expected list
    // below also fixes the order: the press first, then the release, both with the hit code asked
    // for beforehand.
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    bar.SendMessage(WM_RBUTTONUP, 0, lParam);
    const std::vector<std::pair<UINT, WPARAM>> expected = {{UINT(WM_NCRBUTTONDOWN), nHit},
                                                           {UINT(WM_NCRBUTTONUP), nHit}};
    EXPECT_EQ(expected, m_pFrame->m_ncRightButton);
    // Closes a menu that a failed expectation may have left open, so that it cannot disturb the
    // second half.
    CExtPopupMenuWnd::CloseTrackedMenus();

    // The release over a quick access button stays with the bar.
    CExtBarButton* pQatb = NULL;
    for (int i = 0; i < bar.GetQatbButtonCount(false) && pQatb == NULL; i++)
        if (bar.GetQatbButton(i, false)->IsVisibleLeaf())
            pQatb = bar.GetQatbButton(i, false);
    ASSERT_NE(nullptr, pQatb);
    m_pFrame->m_ncRightButton.clear();
    const CPoint ptQatb = pQatb->GetRect().CenterPoint();
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptQatb.x, ptQatb.y));
    EXPECT_TRUE(m_pFrame->m_ncRightButton.empty());
}

TEST(RibbonCaptionWithoutFrame, EveryAnswerIsNeutralAndTheBarIsAPlainPage)
{
    RibbonTestPaintManagerScope scope;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost());
    CExtRibbonBar& bar = pFrame->m_wndRibbon;
    EXPECT_FALSE(bar.IsInFrameCaption());
    EXPECT_FALSE(bar.IsFrameCaptionComposited());
    int nExtra = -1;
    EXPECT_EQ(0, bar.QueryCaptionBand(&nExtra));
    EXPECT_EQ(0, nExtra);
    EXPECT_EQ(nullptr, bar.NcFrameImplBridge_GetRegionToMerge());
    EXPECT_EQ(nullptr, bar.NcFrameImplBridge_GetHitTestRegion());
    RECT rc = {1, 2, 3, 4};
    EXPECT_FALSE(bar.NcFrameImplBridge_OverrideCaptionButtonRect(SC_CLOSE, rc));
    EXPECT_FALSE(bar.NcFrameImplBridge_OverrideHitAreaRect(HTCAPTION, true, true, false, NULL, NULL, rc));
    // An arbitrary value that must survive: without a caption the bar returns true and leaves the
    // format alone, whereas in a caption it returns false and fills the format in.
    UINT nFormat = 36;
    EXPECT_TRUE(bar.NcFrameImplBridge_AdjustTextRect(rc, nFormat));
    EXPECT_EQ(36u, nFormat);
    EXPECT_TRUE(bar.NcFrameImplBridge_AdjustIconRect(rc));
    CPoint pt(5, 5);
    bar.ClientToScreen(&pt);
    EXPECT_EQ(LRESULT(HTCLIENT), bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    pFrame->DestroyWindow();
    PumpPending();
}

} // namespace
