// Scroll windows with two toolkit scroll-bar children: the bars take their
// strips of the layout and leave the corner square between them, the view
// is what they leave free, the pages follow it, the bars' own steps come
// from the window, and an item window pages from a held bar's track
// position and tracks a virtual thumb live only with a skinned bar.
#include <gtest/gtest.h>

#include "ExtScrollItemWnd.h"
#include "GdiObjectCount.h"
#include "ScrollWndTestSupport.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <climits>
#include <memory>

using namespace controlstest;
using namespace scrollwndtest;

namespace {

// Creates the two bars of a scroll window: vertical id 1, horizontal id 2.
bool CreateBars(CWnd* pParent, CExtScrollBar& barH, CExtScrollBar& barV)
{
    return barV.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0),
                       pParent, 1) &&
           barH.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ | SBS_BOTTOMALIGN, CRect(0, 0, 0, 0),
                       pParent, 2);
}

CRect BarChildRect(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

class ScrollWindowBars : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pHost = new CWnd;
        s_pHost->CreateEx(0, NULL, L"ScrollWindowBars", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 500, 400,
                          NULL, NULL);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pHost->DestroyWindow();
        delete s_pHost;
        s_pHost = NULL;
        PumpPending();
    }
    void TearDown() override { PumpPending(); }
    static CWnd* s_pHost;
};
CWnd* ScrollWindowBars::s_pHost = NULL;

TEST_F(ScrollWindowBars, TheBarsTakeTheirStripsAndLeaveTheCorner)
{
    CTestScrollWnd wnd;
    CExtScrollBar barH, barV;
    // The bars come before the content, as a derived class makes them while
    // its window is created: the window's own bars never show.
    ASSERT_TRUE(wnd.Create(s_pHost, CRect(10, 10, 310, 210), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    ASSERT_TRUE(CreateBars(&wnd, barH, barV));
    wnd.m_pBarH = &barH;
    wnd.m_pBarV = &barV;
    wnd.m_sizeTotal = CSize(1000, 1000);
    wnd.UpdateScrollBars();
    UpdateNow(*s_pHost);

    const CRect rcH = BarChildRect(wnd, barH), rcV = BarChildRect(wnd, barV);
    ASSERT_TRUE(barH.IsWindowVisible());
    ASSERT_TRUE(barV.IsWindowVisible());
    EXPECT_EQ(300, rcV.right);
    EXPECT_EQ(0, rcV.top);
    EXPECT_EQ(200, rcH.bottom);
    EXPECT_EQ(0, rcH.left);
    // Exactly one of the bars leaves the corner free, and the window knows
    // the square between them.
    EXPECT_TRUE(rcH.right == rcV.left || rcV.bottom == rcH.top);
    EXPECT_EQ(CRect(rcV.left, rcH.top, rcV.right, rcH.bottom), wnd.GetCornerRect());
    EXPECT_TRUE(barH.m_bCornerAtEnd || barV.m_bCornerAtEnd);

    // The view is what the strips leave; the pages follow it.
    CRect rcView;
    wnd.GetViewRect(rcView);
    EXPECT_EQ(CRect(0, 0, rcV.left, rcH.top), rcView);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    ASSERT_TRUE(barH.GetScrollInfo(&si, SIF_ALL));
    EXPECT_EQ(999, si.nMax);
    EXPECT_EQ(UINT(rcView.Width()), si.nPage);
    ASSERT_TRUE(barV.GetScrollInfo(&si, SIF_ALL));
    EXPECT_EQ(UINT(rcView.Height()), si.nPage);
    EXPECT_FALSE(wnd.GetStyle() & (WS_HSCROLL | WS_VSCROLL));

    // The corner square shows the paint manager's face colour.
    WindowPixels pixels(wnd);
    const CRect rcCorner = wnd.GetCornerRect();
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager()->GetColor(1000, &wnd),
              pixels.Pixel(rcCorner.CenterPoint().x, rcCorner.CenterPoint().y));

    // Scrolling goes through the bars.
    wnd.ScrollBy(CSize(40, 50));
    EXPECT_EQ(40, barH.GetScrollPos());
    EXPECT_EQ(50, barV.GetScrollPos());

    // Without anything to scroll both bars go, and so does the corner.
    wnd.m_sizeTotal = CSize(10, 10);
    wnd.UpdateScrollBars();
    PumpPending();
    EXPECT_FALSE(barH.IsWindowVisible());
    EXPECT_FALSE(barV.IsWindowVisible());
    EXPECT_TRUE(wnd.GetCornerRect().IsRectEmpty());
    EXPECT_EQ(0, wnd.HorzPos());
    EXPECT_EQ(0, wnd.VertPos());
    wnd.DestroyWindow();
}

// An item window with toolkit bars and a fixed item size.
class CBarItemWnd : public CExtScrollItemWnd {
public:
    CSize m_sizeItems = CSize(100, 100);
    CExtScrollBar m_barH, m_barV;

    bool CreateWithBars(CWnd* pParent, DWORD dwItemStyle)
    {
        return Create(pParent, CRect(10, 10, 226, 186), 100, dwItemStyle, WS_CHILD | WS_VISIBLE) &&
               CreateBars(this, m_barH, m_barV);
    }
    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        const CScrollBar* pBar = nBar == SB_HORZ ? &m_barH : (nBar == SB_VERT ? &m_barV : NULL);
        return pBar != NULL && pBar->m_hWnd != NULL ? const_cast<CScrollBar*>(pBar) : NULL;
    }
    CSize& GetItemSize(CSize& size) override { return size = CSize(20, 16); }
    CSize& GetTotalExtent(CSize& size) override
    {
        CExtScrollItemWnd::GetTotalExtent(size);
        if (GetScrollMode(true) == scrollModeItems)
            size.cx = m_sizeItems.cx;
        if (GetScrollMode(false) == scrollModeItems)
            size.cy = m_sizeItems.cy;
        return size;
    }
    bool IsVirtualAtStart(bool) override { return false; }
    bool IsVirtualAtEnd(bool) override { return false; }
};

TEST_F(ScrollWindowBars, PageDownFollowsTheTrackPositionOfAHeldBar)
{
    CBarItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(s_pHost, 0x0A));
    wnd.UpdateScrollBars();
    PumpPending();
    CSize sizePage;
    wnd.GetPageExtent(sizePage, 1);
    ASSERT_GT(sizePage.cy, 0);
    wnd.SetItemScrollPos(0, 5, true);
    ASSERT_EQ(5, wnd.GetBarScrollPos(SB_VERT));

    // The bar holds the (simulated) capture while a page area is pressed,
    // and its track position runs ahead of the position.
    wnd.m_barV.m_bHookSpyMode = true;
    wnd.m_barV.m_bCaptured = true;
    wnd.m_barV.m_nTrackPos = 30;
    wnd.m_barV.m_nTrackState = BYTE(wnd.m_barV.m_nTrackState | CExtScrollBar::trackPosValid);
    ASSERT_EQ(wnd.m_barV.m_hWnd, wnd.m_barV.GetCaptureWnd());
    EXPECT_TRUE(wnd.ScrollByCode(0x03FF, 0));
    EXPECT_EQ(30 + sizePage.cy, wnd.GetBarScrollPos(SB_VERT));
    // Page up starts from the position.
    const int nPos = wnd.GetBarScrollPos(SB_VERT);
    EXPECT_TRUE(wnd.ScrollByCode(0x02FF, 0));
    EXPECT_EQ(nPos - sizePage.cy, wnd.GetBarScrollPos(SB_VERT));

    wnd.m_barV.m_nTrackState = BYTE(wnd.m_barV.m_nTrackState & ~CExtScrollBar::trackPosValid);
    wnd.m_barV.m_bCaptured = false;
    wnd.m_barV.m_bHookSpyMode = false;
    // Without the press, page down starts from the position again.
    const int nFrom = wnd.GetBarScrollPos(SB_VERT);
    EXPECT_TRUE(wnd.ScrollByCode(0x03FF, 0));
    EXPECT_EQ(nFrom + sizePage.cy, wnd.GetBarScrollPos(SB_VERT));
    wnd.DestroyWindow();
}

TEST_F(ScrollWindowBars, AVirtualThumbTracksLiveOnlyWithASkinnedBar)
{
    CBarItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(s_pHost, 0x0C));
    wnd.UpdateScrollBars();
    EXPECT_TRUE(wnd.IsThumbTrackingLive(false));
    wnd.m_barV.m_bSkinned = false;
    EXPECT_FALSE(wnd.IsThumbTrackingLive(false));
    wnd.m_barV.m_bSkinned = true;
    // The no-track bit wins.
    wnd.ModifyItemStyle(0x20, 0, false);
    EXPECT_FALSE(wnd.IsThumbTrackingLive(false));
    wnd.DestroyWindow();
}

TEST(ScrollWindowBarsLeaks, TwoHundredRoundsLeaveNothingBehind)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Leaks", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 400, 300, NULL, NULL));
    auto round = [&host]() {
        CTestScrollWnd wnd;
        CExtScrollBar barH, barV;
        wnd.m_sizeTotal = CSize(1000, 1000);
        wnd.m_bBufferWholeClient = true;
        ASSERT_TRUE(wnd.Create(&host, CRect(10, 10, 310, 210), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
        ASSERT_TRUE(CreateBars(&wnd, barH, barV));
        wnd.m_pBarH = &barH;
        wnd.m_pBarV = &barV;
        wnd.UpdateScrollBars();
        wnd.ScrollBy(CSize(15, 25));
        wnd.SendMessage(WM_PAINT);
        wnd.m_pBarH = wnd.m_pBarV = NULL;
        wnd.DestroyWindow();
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
    host.DestroyWindow();
}

} // namespace
