// Test runs alone: one case makes a window inside a shown menu window while
// the menus track; beside other programs' windows that creation failed (seen
// only in parallel runs).
// The scroll window: bars from the total and the full client size, scroll
// codes, the wheel as the window's handler takes it, painting shifted by
// the position, invalidation that leaves visible bar controls alone, the
// corner square, disabling, fonts and erasing, and that nothing leaks.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "ScrollWndTestSupport.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;
using namespace scrollwndtest;

namespace {

// The framework's system bar size: the metric plus one border.
int BarWidth() { return ::GetSystemMetrics(SM_CXVSCROLL) + 1; }
// One pixel over the metric, as for the width. With a metric of 17 a 200-pixel client would keep a
// page of 182.
int BarHeight() { return ::GetSystemMetrics(SM_CYHSCROLL) + 1; }

// The tests share one visible host and each makes its own child in it, mostly through Make. The
// unique pointer owns the C++ object, while some tests destroy the window themselves inside their
// loops.
class ScrollWindow : public ::testing::Test {
protected:
    // One host for the whole suite: top-level windows are slow to make.
    static void SetUpTestSuite()
    {
        s_pHost = new CWnd;
        // IsWindowVisible on a bar control is true just when the parents are visible too, so the
        // host has to be shown. SetUp checks that it was made.
        s_pHost->CreateEx(0, NULL, L"ScrollWindow", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 600, 450, NULL, NULL);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pHost->DestroyWindow();
        delete s_pHost;
        s_pHost = NULL;
        PumpPending();
    }
    // If the host has no window, the test body is skipped instead of failing in odd places.
    void SetUp() override { ASSERT_TRUE(::IsWindow(m_host.GetSafeHwnd())); }
    void TearDown() override { PumpPending(); }
    // A scroll window with the client size (no bars yet).
    std::unique_ptr<CTestScrollWnd> Make(CSize sizeTotal, CSize sizeClient, DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        std::unique_ptr<CTestScrollWnd> pWnd(new CTestScrollWnd);
        // The total is set before Create, so code that runs during creation already finds it.
        pWnd->m_sizeTotal = sizeTotal;
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // reported here and the object is still returned.
        EXPECT_TRUE(pWnd->Create(&m_host, CRect(CPoint(10, 10), sizeClient), dwStyle));
        return pWnd;
    }
    static CWnd* s_pHost;
    // The fixture object is made after SetUpTestSuite has run, so the pointer is valid when the
    // reference is bound.
    CWnd& m_host = *s_pHost;
};
CWnd* ScrollWindow::s_pHost = NULL;

// True just when each bit asked for is present. Tests that want both bars gone therefore ask for
// one style at a time, since a false answer for the pair could mean that one is still there.
bool HasStyle(CWnd& wnd, DWORD dwStyle) { return (wnd.GetStyle() & dwStyle) == dwStyle; }

// ---------------------------------------------------------------- bar state

struct BarCase {
    const char* pszName;
    // The full client is the area before any bar takes its share.
    CSize sizeTotal, sizeFullClient;
    bool bNeedH, bNeedV;
    // The bar that shortens a page is the one of the other axis: a vertical bar costs the
    // horizontal page its width.
    int nPageHLess, nPageVLess; // page = full client less this many bars
};

TEST_F(ScrollWindow, BarsFollowTheTotalAndTheFullClientSize)
{
    // In the second case 1000 rows do not fit in 200, so the vertical bar appears. It takes 18
    // pixels or so of the 310, less than 300 stay, and the horizontal bar is needed as well.
    const BarCase cases[] = {
        {"both needed", {1000, 1000}, {300, 200}, true, true, 1, 1},
        {"the vertical bar's width makes the horizontal one needed", {300, 1000}, {310, 200}, true, true, 1, 1},
        {"only horizontal", {1000, 100}, {300, 200}, true, false, 0, 1},
        {"only vertical", {100, 1000}, {300, 200}, false, true, 1, 0},
        {"none", {200, 100}, {300, 200}, false, false, 0, 0},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CTestScrollWnd> pWnd = Make(c.sizeTotal, c.sizeFullClient);
        // Handing the full client size to the window keeps the expected pages free of what the
        // real window measures.
        pWnd->m_sizeFullClient = c.sizeFullClient;
        pWnd->UpdateScrollBars();
        PumpPending();
        // These windows have no bar controls, so the window styles tell whether the system bars
        // are on.
        EXPECT_EQ(c.bNeedH, HasStyle(*pWnd, WS_HSCROLL));
        EXPECT_EQ(c.bNeedV, HasStyle(*pWnd, WS_VSCROLL));
        if (c.bNeedH) {
            const SCROLLINFO si = pWnd->BarInfo(SB_HORZ);
            EXPECT_EQ(0, si.nMin);
            EXPECT_EQ(c.sizeTotal.cx - 1, si.nMax);
            // With a metric of 17 the first case gives 300 - 18 = 282. The cast matches the
            // unsigned nPage.
            EXPECT_EQ(UINT(c.sizeFullClient.cx - c.nPageHLess * BarWidth()), si.nPage);
        }
        if (c.bNeedV) {
            const SCROLLINFO si = pWnd->BarInfo(SB_VERT);
            EXPECT_EQ(c.sizeTotal.cy - 1, si.nMax);
            EXPECT_EQ(UINT(c.sizeFullClient.cy - c.nPageVLess * BarHeight()), si.nPage);
        }
        pWnd->DestroyWindow();
    }
}

TEST_F(ScrollWindow, TheEdgeCaseOfTheSeventeenPixelBars)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->m_sizeFullClient = CSize(300, 200);
    // A fixed bar size replaces the system's metric, so the expected numbers hold on each desktop:
    // 300 - 17 = 283 and 200 - 17 = 183.
    pWnd->m_sizeSystemBars = CSize(17, 17);
    pWnd->UpdateScrollBars();
    EXPECT_EQ(283u, pWnd->BarInfo(SB_HORZ).nPage);
    EXPECT_EQ(183u, pWnd->BarInfo(SB_VERT).nPage);
    EXPECT_EQ(999, pWnd->BarInfo(SB_HORZ).nMax);
    EXPECT_EQ(999, pWnd->BarInfo(SB_VERT).nMax);
}

TEST_F(ScrollWindow, BarsSettleOnTheRealClientArea)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    // No full client size is given here, so the window has to work from its real one, which
    // shrinks as the bars appear.
    pWnd->UpdateScrollBars();
    PumpPending();
    CRect rcClient;
    // Read after the update: the pages must match the area that is left once both bars are on, not
    // an estimate made before.
    pWnd->GetClientRect(&rcClient);
    EXPECT_TRUE(HasStyle(*pWnd, WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(UINT(rcClient.Width()), pWnd->BarInfo(SB_HORZ).nPage);
    EXPECT_EQ(UINT(rcClient.Height()), pWnd->BarInfo(SB_VERT).nPage);
}

TEST_F(ScrollWindow, ShrinkingTheTotalHidesTheBarsAndResetsThePositions)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    // The positions must be away from zero first, or their reset could not be seen.
    pWnd->MoveToPosition(CPoint(100, 200));
    EXPECT_EQ(100, pWnd->HorzPos());
    EXPECT_EQ(200, pWnd->VertPos());
    pWnd->m_sizeTotal = CSize(0, 0);
    pWnd->UpdateScrollBars();
    PumpPending();
    EXPECT_FALSE(HasStyle(*pWnd, WS_HSCROLL));
    EXPECT_FALSE(HasStyle(*pWnd, WS_VSCROLL));
    // Hiding a bar is not enough. A position left at 100 would keep shifting content that can no
    // longer be scrolled back.
    EXPECT_EQ(0, pWnd->HorzPos());
    EXPECT_EQ(0, pWnd->VertPos());
}

// ---------------------------------------------------------------- scroll codes

struct CodeCase {
    const char* pszName;
    UINT nMessage;
    WORD nCode;
    // Goes into the high word of wParam, which has room for just 16 bits.
    WORD nPos;
    bool bLive;
    int nExpectedX, nExpectedY; // from (100, 100); -1: the limit
};

TEST_F(ScrollWindow, ScrollCodesMoveThePosition)
{
    // Each case starts at (100, 100) with a line of 20 and a page of 50, so line down gives 120
    // and page up gives 50. The axis that the message does not name must stay at 100.
    const CodeCase cases[] = {
        {"line down", WM_VSCROLL, SB_LINEDOWN, 0, true, 100, 120},
        {"line up", WM_VSCROLL, SB_LINEUP, 0, true, 100, 80},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 0, true, 100, 150},
        {"page up", WM_VSCROLL, SB_PAGEUP, 0, true, 100, 50},
        {"line right", WM_HSCROLL, SB_LINEDOWN, 0, true, 120, 100},
        {"top", WM_VSCROLL, SB_TOP, 0, true, 100, 0},
        {"bottom reaches the limit", WM_VSCROLL, SB_BOTTOM, 0, true, 100, -1},
        {"left", WM_HSCROLL, SB_TOP, 0, true, 0, 100},
        {"end of scroll changes nothing", WM_VSCROLL, SB_ENDSCROLL, 0, true, 100, 100},
        {"live thumb tracking", WM_VSCROLL, SB_THUMBTRACK, 40, true, 100, 40},
        {"thumb tracking waits when not live", WM_VSCROLL, SB_THUMBTRACK, 40, false, 100, 100},
        {"thumb position", WM_VSCROLL, SB_THUMBPOSITION, 40, false, 100, 40},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
        // Line and page get fixed sizes, so the results do not depend on the client area.
        pWnd->m_sizeLine = CSize(20, 20);
        pWnd->m_sizePage = CSize(50, 50);
        pWnd->m_bLiveTracking = c.bLive;
        // The message's own position counts (16-bit scroll calls).
        pWnd->m_bUse32BitScrollInfo = false;
        pWnd->UpdateScrollBars();
        pWnd->MoveToPosition(CPoint(100, 100));
        // A zero lParam means that the message comes from the window's own bar and not from a
        // control.
        pWnd->SendMessage(c.nMessage, MAKEWPARAM(c.nCode, c.nPos), 0);
        SCROLLINFO si = pWnd->BarInfo(SB_VERT);
        // The furthest position is the maximum less the page plus one: with 999 and a page of 183
        // it would be 817. The page is unsigned, so it is cast before the subtraction.
        const int nLimitY = si.nMax - (int)si.nPage + 1;
        EXPECT_EQ(c.nExpectedX, pWnd->HorzPos());
        // The limit depends on the real client height, so the table marks it with -1 and it is
        // worked out here.
        EXPECT_EQ(c.nExpectedY < 0 ? nLimitY : c.nExpectedY, pWnd->VertPos());
        pWnd->DestroyWindow();
    }
}

TEST_F(ScrollWindow, ThumbPositionsComeFromTheTrackPositionWith32BitInfo)
{
    // The 32-bit switch keeps its default here, unlike in the test above, so the 40 in the message
    // must not move the window.
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    pWnd->MoveToPosition(CPoint(0, 100));
    // Outside a drag the system bar's track position is its position: the
    // message's 16-bit position is not used.
    pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    EXPECT_EQ(100, pWnd->VertPos());
}

TEST_F(ScrollWindow, ScrollByClampsToTheLimitAndAnswersWhetherItMoved)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    // The window is at (0, 0), so the negative step is clamped to nothing and the answer is false.
    EXPECT_FALSE(pWnd->ScrollBy(CSize(-10, -10)));
    // With false as the second argument the call tells whether a move would happen and leaves the
    // position alone, as the next line checks.
    EXPECT_TRUE(pWnd->ScrollBy(CSize(5000, 0), false));
    EXPECT_EQ(0, pWnd->HorzPos());
    // Steps far past the range stop at the limit and still count as a move.
    EXPECT_TRUE(pWnd->ScrollBy(CSize(5000, 5000)));
    EXPECT_EQ(pWnd->GetBarScrollLimit(SB_HORZ), pWnd->HorzPos());
    EXPECT_EQ(pWnd->GetBarScrollLimit(SB_VERT), pWnd->VertPos());
    const SCROLLINFO si = pWnd->BarInfo(SB_HORZ);
    // The limit is checked against the bar's own numbers too, so a wrong GetBarScrollLimit cannot
    // confirm itself.
    EXPECT_EQ(si.nMax - (int)si.nPage + 1, pWnd->HorzPos());
}

TEST_F(ScrollWindow, EnsurePointVisibleScrollsTheLeastNeeded)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    CRect rcClient;
    // Read after the bars are on, because the visible area ends where they begin.
    pWnd->GetClientRect(&rcClient);
    // The point lies 30 and 40 pixels past the far edges, so the window scrolls by just that much.
    pWnd->EnsurePointVisible(CPoint(rcClient.Width() + 30, rcClient.Height() + 40));
    EXPECT_EQ(30, pWnd->HorzPos());
    EXPECT_EQ(40, pWnd->VertPos());
    // The point counts from the visible corner, not from the start of the content: -10 moves x
    // from 30 back to 20, and a y of 10 is already in view.
    pWnd->EnsurePointVisible(CPoint(-10, 10));
    EXPECT_EQ(20, pWnd->HorzPos());
    EXPECT_EQ(40, pWnd->VertPos());
}

// ---------------------------------------------------------------- wheel

struct WheelCase {
    const char* pszName;
    UINT nKeys;
    short nDelta;
    // Lines per notch. -1 asks for a page per notch.
    int nLines;
    // The change from the start position and not the position itself. Zero for both also means
    // that the message must answer 0.
    int nExpectedDx, nExpectedDy;
};

TEST_F(ScrollWindow, TheWheelScrollsByLinesUpToAPageDownwards)
{
    // Three lines of 20 make 60. Towards the user that is cut to the page of 50, away from the
    // user it stays 60. Half a notch towards the user with two lines gives 60 * 2 / 120 = 1 line.
    const WheelCase cases[] = {
        {"a notch towards the user stops at a page", 0, -120, 3, 0, 50},
        {"a notch away is not limited", 0, 120, 3, 0, -60},
        {"one line", 0, -120, 2, 0, 40},
        {"Shift scrolls horizontally", MK_SHIFT, -120, 3, 50, 0},
        {"Ctrl does nothing", MK_CONTROL, -120, 3, 0, 0},
        {"a page per notch down", 0, -120, -1, 0, 50},
        {"a page per notch up", 0, 120, -1, 0, -50},
        {"half a notch away with two lines is a page", 0, 60, 2, 0, -50},
        {"half a notch towards the user with two lines is one line", 0, -60, 2, 0, 20},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
        pWnd->m_sizeLine = CSize(20, 20);
        pWnd->m_sizePage = CSize(50, 50);
        pWnd->m_nWheelLines = c.nLines;
        pWnd->UpdateScrollBars();
        pWnd->MoveToPosition(CPoint(100, 100));
        // The message must answer non-zero just when the window moved.
        const bool bExpected = c.nExpectedDx != 0 || c.nExpectedDy != 0;
        // The cast to WORD keeps the bit pattern of a negative delta, so the handler can read it
        // from the high word as a signed number.
        EXPECT_EQ(bExpected, pWnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.nKeys, (WORD)c.nDelta), 0) != 0);
        EXPECT_EQ(100 + c.nExpectedDx, pWnd->HorzPos());
        EXPECT_EQ(100 + c.nExpectedDy, pWnd->VertPos());
        pWnd->DestroyWindow();
    }
}

TEST_F(ScrollWindow, TheWheelNeedsShiftForAHorizontalOnlyWindow)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 100), CSize(300, 200));
    pWnd->m_sizeLine = CSize(20, 20);
    pWnd->m_sizePage = CSize(50, 50);
    pWnd->UpdateScrollBars();
    ASSERT_TRUE(HasStyle(*pWnd, WS_HSCROLL));
    ASSERT_FALSE(HasStyle(*pWnd, WS_VSCROLL));
    // Without Shift the wheel works on the vertical axis. It has no range here, and the horizontal
    // one must not step in for it.
    EXPECT_FALSE(pWnd->DoMouseWheelScroll(0, -120, CPoint(0, 0)));
    EXPECT_EQ(0, pWnd->HorzPos());
    EXPECT_TRUE(pWnd->DoMouseWheelScroll(MK_SHIFT, -120, CPoint(0, 0)));
    EXPECT_EQ(50, pWnd->HorzPos());
}

TEST_F(ScrollWindow, TheWheelDoesNothingWithoutScrollableAxesOrWhileAToolbarMenuTracks)
{
    // The content is smaller than the client, so neither axis can move.
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(100, 100), CSize(300, 200));
    pWnd->m_sizeLine = CSize(20, 20);
    pWnd->m_sizePage = CSize(50, 50);
    pWnd->UpdateScrollBars();
    EXPECT_FALSE(pWnd->DoMouseWheelScroll(0, -120, CPoint(0, 0)));

    pWnd->m_sizeTotal = CSize(1000, 1000);
    pWnd->UpdateScrollBars();
    // A static shared by the whole program, so it has to be put back below or later wheel tests
    // would see a tracking menu.
    CExtToolControlBar::g_bMenuTracking = true;
    EXPECT_FALSE(pWnd->DoMouseWheelScroll(0, -120, CPoint(0, 0)));
    CExtToolControlBar::g_bMenuTracking = false;
    // The same call now works, which shows that the flag alone had stopped it.
    EXPECT_TRUE(pWnd->DoMouseWheelScroll(0, -120, CPoint(0, 0)));
}

TEST_F(ScrollWindow, WhileAMenuTracksOnlyAWindowInsideItScrolls)
{
    // A tracked menu with a window of its own; the site holds it as its top
    // menu while it "tracks".
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateEx(0, AfxRegisterWndClass(0), L"Menu", WS_POPUP | WS_VISIBLE, 700, 40, 320, 220, NULL,
                                NULL));
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    // The site is shared by all menus, so its old top menu is kept and put back at the end.
    CExtPopupMenuWnd* pOldTop = site.m_pTopMenu;
    site.m_pTopMenu = pMenu;
    // Setting the top menu is enough for the menus to count as tracking. If it were not, the
    // refusals below would prove nothing.
    ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());

    std::unique_ptr<CTestScrollWnd> pOutside = Make(CSize(1000, 1000), CSize(300, 200));
    std::unique_ptr<CTestScrollWnd> pInside(new CTestScrollWnd);
    pInside->m_sizeTotal = CSize(1000, 1000);
    // A child of the menu window, while the other window belongs to the host. The parent is the
    // one difference that matters here, because both get the same sizes in the loop.
    ASSERT_TRUE(pInside->Create(pMenu, CRect(0, 0, 300, 200)));
    for (CTestScrollWnd* pWnd : {pOutside.get(), pInside.get()}) {
        pWnd->m_sizeLine = CSize(20, 20);
        pWnd->m_sizePage = CSize(50, 50);
        pWnd->UpdateScrollBars();
    }
    // Ctrl does not stop a window inside the menu.
    EXPECT_FALSE(pOutside->DoMouseWheelScroll(0, -120, CPoint(0, 0)));
    EXPECT_EQ(0, pOutside->VertPos());
    EXPECT_TRUE(pInside->DoMouseWheelScroll(MK_CONTROL, -120, CPoint(0, 0)));
    EXPECT_EQ(50, pInside->VertPos());

    // Put back before the menu is destroyed, so the site does not hold a pointer to a deleted
    // object.
    site.m_pTopMenu = pOldTop;
    // The child goes before its parent, while its own object can still handle the messages.
    pInside->DestroyWindow();
    pMenu->DestroyWindow();
    delete pMenu;
}

// ---------------------------------------------------------------- painting

TEST_F(ScrollWindow, TheContentIsPaintedShiftedByThePosition)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    // The marker starts at (100, 100) in the content, so at position (60, 70) it appears at (40,
    // 30).
    pWnd->MoveToPosition(CPoint(60, 70));
    UpdateNow(m_host);
    {
        WindowPixels pixels(*pWnd);
        // A pixel inside the marker, then its first corner. The two background checks lie just
        // left of it and just past its far corner, so the marker covers 40 to 49 and 30 to 39.
        EXPECT_EQ(kMarker, pixels.Pixel(45, 35));
        EXPECT_EQ(kMarker, pixels.Pixel(40, 30));
        EXPECT_EQ(kContentBack, pixels.Pixel(39, 30));
        EXPECT_EQ(kContentBack, pixels.Pixel(50, 40));
    }
    // A scroll moves it at once on the next paint.
    pWnd->ScrollBy(CSize(-20, 10));
    UpdateNow(m_host);
    {
        WindowPixels pixels(*pWnd);
        // The position is now (40, 80), which puts the marker at (100 - 40, 100 - 80) = (60, 20).
        EXPECT_EQ(kMarker, pixels.Pixel(60, 20));
        EXPECT_EQ(kContentBack, pixels.Pixel(59, 20));
    }
    // Printing paints the content where it is, unshifted.
    std::unique_ptr<mfctest::Canvas> pCanvas = PrintClientCanvas(*pWnd);
    // The scroll position is left out when printing, so the marker is at its content place.
    EXPECT_EQ(kMarker, pCanvas->Pixel(100, 100));
    EXPECT_EQ(kContentBack, pCanvas->Pixel(99, 100));
}

TEST_F(ScrollWindow, UnbufferedPaintingShiftsTheSame)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    // The shift must not depend on the off-screen copy, so the same pixels are expected when
    // painting goes straight to the window.
    pWnd->m_bBufferedPaint = false;
    pWnd->UpdateScrollBars();
    pWnd->MoveToPosition(CPoint(60, 70));
    UpdateNow(m_host);
    WindowPixels pixels(*pWnd);
    EXPECT_EQ(kMarker, pixels.Pixel(45, 35));
    EXPECT_EQ(kContentBack, pixels.Pixel(39, 30));
}

TEST_F(ScrollWindow, ContentMovedWithTheWindowOrUpdatedAtOnce)
{
    // Moved with ScrollWindow and not invalidated: only the uncovered strip
    // is painted, and the marker arrives where the scroll put it.
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    pWnd->MoveToPosition(CPoint(60, 70));
    // The old picture has to be on the screen first, because the scroll below moves pixels that
    // are already there.
    UpdateNow(m_host);
    pWnd->m_bScrollWindowContent = true;
    // With invalidation off, a marker in the right place must have come from the moved pixels and
    // not from a full repaint.
    pWnd->m_bInvalidateOnScroll = false;
    pWnd->ScrollBy(CSize(-20, 10));
    UpdateNow(m_host);
    {
        WindowPixels pixels(*pWnd);
        EXPECT_EQ(kMarker, pixels.Pixel(60, 20));
        EXPECT_EQ(kContentBack, pixels.Pixel(59, 20));
        // Ten pixels below the marker's top is just past its lower edge, so the move left no smear
        // there.
        EXPECT_EQ(kContentBack, pixels.Pixel(60, 30));
    }
    // Updated at once: nothing is left waiting for a paint.
    pWnd->m_bScrollWindowContent = false;
    pWnd->m_bInvalidateOnScroll = true;
    pWnd->m_bUpdateOnScroll = true;
    // Taken right before the scroll, so a higher count afterwards means that the paint ran inside
    // ScrollBy.
    const int nPaints = pWnd->m_nPaintContentCalls;
    pWnd->ScrollBy(CSize(10, 10));
    EXPECT_GT(pWnd->m_nPaintContentCalls, nPaints);
    // No region waits for a later paint, so the update really finished before the call returned.
    EXPECT_FALSE(::GetUpdateRect(*pWnd, NULL, FALSE));
}

TEST_F(ScrollWindow, AScrollRepaintsNoVisibleBarControl)
{
    // Without WS_CLIPCHILDREN an invalidated parent would repaint its
    // children too.
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200), WS_CHILD | WS_VISIBLE);
    CCountingScrollBar barH, barV;
    // The bars leave a view of 284 by 184 in a client of 300 by 200, and a free square of 16 by 16
    // between them.
    ASSERT_TRUE(barH.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 184, 284, 200), pWnd.get(), 1));
    ASSERT_TRUE(barV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(284, 0, 300, 184), pWnd.get(), 2));
    pWnd->m_pBarH = &barH;
    pWnd->m_pBarV = &barV;
    pWnd->UpdateScrollBars();
    // The first paint of both bars must be over before the counters are cleared, or it would be
    // counted as a repaint.
    UpdateNow(m_host);
    ASSERT_TRUE(barH.IsWindowVisible());
    ASSERT_TRUE(barV.IsWindowVisible());

    barH.m_nPaints = barV.m_nPaints = 0;
    const int nContentBefore = pWnd->m_nPaintContentCalls;
    EXPECT_TRUE(pWnd->ScrollBy(CSize(0, 30)));
    UpdateNow(m_host);
    EXPECT_EQ(30, pWnd->VertPos());
    // Just the other axis's bar is checked. The vertical one has to draw its moved thumb, so its
    // paints say nothing.
    EXPECT_EQ(0, barH.m_nPaints);
    EXPECT_GT(pWnd->m_nPaintContentCalls, nContentBefore);

    barH.m_nPaints = barV.m_nPaints = 0;
    // The same the other way round: a horizontal scroll must leave the vertical bar alone.
    EXPECT_TRUE(pWnd->ScrollBy(CSize(30, 0)));
    UpdateNow(m_host);
    EXPECT_EQ(0, barV.m_nPaints);

    // The check would see it: invalidating the whole window repaints them.
    pWnd->Invalidate(FALSE);
    UpdateNow(m_host);
    EXPECT_GT(barH.m_nPaints + barV.m_nPaints, 0);

    // The corner square between the two bars gets the paint manager's face.
    const CRect rcCorner = pWnd->GetCornerRect();
    // Right of the horizontal bar and below the vertical one.
    EXPECT_EQ(CRect(284, 184, 300, 200), rcCorner);
    WindowPixels pixels(*pWnd);
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager()->GetColor(1000, pWnd.get()), pixels.Pixel(290, 190));

    // The window lets go of the bars before they are destroyed, so nothing it does later can reach
    // them.
    pWnd->m_pBarH = pWnd->m_pBarV = NULL;
    barH.DestroyWindow();
    barV.DestroyWindow();
}

TEST_F(ScrollWindow, BarControlsAreHiddenWhenNotNeededAndTheOwnBarsStayOff)
{
    // The 100 pixels of width fit in 300 and the 1000 of height do not fit in 200, so just the
    // vertical control is needed.
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(100, 1000), CSize(300, 200));
    CScrollBar barH, barV;
    ASSERT_TRUE(barH.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 184, 284, 200), pWnd.get(), 1));
    ASSERT_TRUE(barV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(284, 0, 300, 184), pWnd.get(), 2));
    pWnd->m_pBarH = &barH;
    pWnd->m_pBarV = &barV;
    pWnd->UpdateScrollBars();
    PumpPending();
    EXPECT_FALSE(barH.IsWindowVisible());
    // An unneeded control is disabled as well as hidden.
    EXPECT_FALSE(barH.IsWindowEnabled());
    EXPECT_TRUE(barV.IsWindowVisible());
    EXPECT_TRUE(barV.IsWindowEnabled());
    // With controls in charge of both axes the system bars must stay off, even for the axis that
    // scrolls.
    EXPECT_FALSE(HasStyle(*pWnd, WS_HSCROLL));
    EXPECT_FALSE(HasStyle(*pWnd, WS_VSCROLL));
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    ASSERT_TRUE(barV.GetScrollInfo(&si, SIF_ALL));
    EXPECT_EQ(999, si.nMax);
    EXPECT_EQ(200u, si.nPage); // no system bar room with controls
    // Scrolling goes to the control.
    pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), (LPARAM)barV.m_hWnd);
    pWnd->m_sizeLine = CSize(7, 7);
    // The lParam names the control, which has to be the bar of this axis for the message to count.
    // The position goes from 0 to one line, 7.
    pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)barV.m_hWnd);
    EXPECT_EQ(7, barV.GetScrollPos());
    // A message from a bar that is not the axis's bar is ignored.
    pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(7, barV.GetScrollPos());
    // The bars are declared after the window and so are destroyed before it. The window must not
    // keep pointers to them.
    pWnd->m_pBarH = pWnd->m_pBarV = NULL;
}

TEST_F(ScrollWindow, DisablingResetsThePositionsAndHidesTheBars)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    pWnd->UpdateScrollBars();
    pWnd->MoveToPosition(CPoint(30, 40));
    // Disabling reaches the window as a message, which drops the bars and the positions with no
    // call to UpdateScrollBars.
    pWnd->EnableWindow(FALSE);
    PumpPending();
    EXPECT_EQ(0, pWnd->HorzPos());
    EXPECT_EQ(0, pWnd->VertPos());
    EXPECT_FALSE(HasStyle(*pWnd, WS_HSCROLL));
    EXPECT_FALSE(HasStyle(*pWnd, WS_VSCROLL));
    pWnd->EnableWindow(TRUE);
    PumpPending();
    // Enabling brings the bars back from the total, which was not touched.
    EXPECT_TRUE(HasStyle(*pWnd, WS_HSCROLL | WS_VSCROLL));
}

TEST_F(ScrollWindow, ErasingFontsAndThePrintAnswer)
{
    std::unique_ptr<CTestScrollWnd> pWnd = Make(CSize(1000, 1000), CSize(300, 200));
    HDC hDC = ::GetDC(*pWnd);
    // A non-zero answer tells Windows that the background needs no more erasing, so it is left to
    // the paint.
    EXPECT_EQ(1, pWnd->SendMessage(WM_ERASEBKGND, (WPARAM)hDC, 0));
    ::ReleaseDC(*pWnd, hDC);
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    // Zero means that no font was set yet and the system font counts.
    EXPECT_EQ(0, pWnd->SendMessage(WM_GETFONT));
    pWnd->SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    EXPECT_EQ((LRESULT)hFont, pWnd->SendMessage(WM_GETFONT));
    EXPECT_EQ(hFont, pWnd->m_hFont);
    mfctest::Canvas canvas(300, 200);
    EXPECT_EQ(1, pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT));
    // The marker runs from (100, 100) to (109, 109) in the content, and a print is not shifted.
    EXPECT_EQ(kMarker, canvas.Pixel(105, 105));
    // Children are printed at their places only when asked.
    CTestScrollWnd child;
    // The child has a marker of its own at (100, 100), so at (150, 50) it prints at (250, 150) in
    // the parent. (255, 155) lies inside it, where the parent has just background.
    ASSERT_TRUE(child.Create(pWnd.get(), CRect(150, 50, 270, 170), WS_CHILD | WS_VISIBLE, 9));
    mfctest::Canvas alone(300, 200), withChildren(300, 200);
    pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)alone.Handle(), PRF_CLIENT);
    pWnd->SendMessage(WM_PRINTCLIENT, (WPARAM)withChildren.Handle(), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(kContentBack, alone.Pixel(255, 155));
    EXPECT_EQ(kMarker, withChildren.Pixel(255, 155));
    child.DestroyWindow();
    // Without the client flags nothing is painted, and the answer stays 1.
    mfctest::Canvas blank(300, 200);
    // The colour is read first, so the check does not depend on what a new canvas holds.
    const COLORREF clrBefore = blank.Pixel(105, 105);
    EXPECT_EQ(1, pWnd->SendMessage(WM_PRINT, (WPARAM)blank.Handle(), PRF_NONCLIENT));
    EXPECT_EQ(clrBefore, blank.Pixel(105, 105));
}

// ---------------------------------------------------------------- lifetime

TEST(ScrollWindowLifetime, TheBridgeIsListedForTheObjectsLifetime)
{
    CTestScrollWnd* pWnd = new CTestScrollWnd;
    // Listed from construction on: no window was ever created for this object.
    EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pWnd));
    delete pWnd;
    // The pointer serves as a plain value to look up here, since the object is gone.
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pWnd));
    CRuntimeClass* pClass = RUNTIME_CLASS(CExtScrollWnd);
    // Made through the run-time class alone, as the framework does it, so the class must support
    // dynamic creation.
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    delete pObject;
}

TEST(ScrollWindowLeaks, TwoHundredRoundsLeaveNothingBehind)
{
    // A hidden host keeps the rounds quick; each round still paints through
    // the off-screen copy of its whole client area and prints itself.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Leaks", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 400, 300, NULL, NULL));
    // Made outside the rounds, so its own handles do not count as something a round leaves behind.
    mfctest::Canvas canvas(300, 200);
    auto round = [&host, &canvas]() {
        CTestScrollWnd wnd;
        wnd.m_sizeTotal = CSize(1000, 1000);
        wnd.m_sizeLine = CSize(20, 20);
        wnd.m_sizePage = CSize(50, 50);
        wnd.m_bBufferWholeClient = true;
        ASSERT_TRUE(wnd.Create(&host, CRect(10, 10, 310, 210)));
        wnd.UpdateScrollBars();
        wnd.ScrollBy(CSize(15, 25));
        // A hidden window gets no paint from Windows, so the message is sent directly.
        wnd.SendMessage(WM_PAINT);
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT | PRF_CHILDREN);
        // Invalidating right before the window goes checks that a waiting update leaves nothing
        // behind either.
        wnd.InvalidateView(false);
        wnd.DestroyWindow();
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
    host.DestroyWindow();
}

} // namespace
