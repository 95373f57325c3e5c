// The scroll item window: its window class, the item style taken at
// creation or subclassing, bars of item, pixel and virtual axes, scroll
// codes on virtual axes, the scroll-state record and its veto, the cells
// the painting walk visits, colours and brushes, and that nothing leaks.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtScrollItemWnd.h"
#include "WindowTestSupport.h"

#include <climits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace controlstest;

namespace {

// The veto callback gets two of these, and the test of the record's own rules needs no window, so
// the short name serves both.
typedef CExtScrollItemWnd::SCROLL_STATE_DATA StateData;

// The pixel tests ask for this exact colour inside a cell and for anything else in its margins.
const COLORREF kCellFill = RGB(30, 160, 90);

// An item window with fixed item sizes, totals and a fixed view
// rectangle, with its two bar controls at the right and the bottom outside
// the view. It records the cells it is asked to paint and the scroll
// information it gives its bars, and can veto scroll-state changes.
class CTestItemWnd : public CExtScrollItemWnd {
public:
    // Counted in items, columns by rows. GetTotalExtent hands it out just for axes in item mode.
    CSize m_sizeItems = CSize(100, 50);
    CSize m_sizeItem = CSize(20, 16);
    // With items of 20 by 16 this view holds exactly 10 columns and 10 rows, so no cell is cut off
    // until a test changes the width.
    CRect m_rcView = CRect(0, 0, 200, 160);
    // The indexes match SB_HORZ (0) and SB_VERT (1). A virtual axis has no total, so these answers
    // decide where its thumb goes.
    bool m_bAtStart[2] = {false, false}; // horizontal, vertical
    bool m_bAtEnd[2] = {false, false};
    // While set, OnScrollStateChanging refuses the change. Tests set it after creation, so the
    // first bar update still goes through.
    bool m_bVeto = false;
    int m_nStateChanges = 0;
    CScrollBar m_barH, m_barV;
    // Pairs sort by column first and then by row, and a cell painted twice counts once, so
    // comparing sets checks coverage and not the order of the walk.
    std::set<std::pair<LONG, LONG>> m_cells; // (column, row)
    std::vector<CRect> m_cellRects;
    // One list per bar with each record as it was asked for. Windows may clamp what a bar really
    // holds, so the request has to be kept apart.
    std::vector<SCROLLINFO> m_infos[2];

    // The default rectangle is 216 by 176, which leaves strips 16 pixels thick beside the 200 by
    // 160 view. Values that influence the bars must be set before this call, because it ends with
    // an update of them.
    bool CreateWithBars(CWnd* pParent, DWORD dwItemStyle, const CRect& rc = CRect(10, 10, 226, 186))
    {
        // The window has to exist before the bars, which are its children. Until they exist
        // GetScrollBarCtrl answers NULL.
        if (!Create(pParent, rc, 100, dwItemStyle, WS_CHILD | WS_VISIBLE))
            return false;
        const CRect rcClient(0, 0, rc.Width(), rc.Height());
        // Both bars stop at 200 and 160, so they touch the view without covering it and leave the
        // corner square free.
        if (!m_barH.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 160, 200, rcClient.bottom), this, 1) ||
            !m_barV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(200, 0, rcClient.right, 160), this, 2))
            return false;
        // The update during creation, if there was one, could not see the bars, so the ranges are
        // set here.
        UpdateScrollBars();
        return true;
    }
    CScrollBar* GetScrollBarCtrl(int nBar) const override
    {
        // A bar object without a window counts as no bar, which covers calls made while the window
        // is still being created. Other bar codes get NULL. The cast is needed because the method
        // is const but hands out a bar that can be changed.
        const CScrollBar* pBar = nBar == SB_HORZ ? &m_barH : (nBar == SB_VERT ? &m_barV : NULL);
        return pBar != NULL && pBar->m_hWnd != NULL ? const_cast<CScrollBar*>(pBar) : NULL;
    }
    CRect& CalcViewRect(CRect& rcView, bool bMove, const RECT* pRectIn) override
    {
        // The base runs first, and its result is replaced just when a window exists, so a call
        // without a window keeps the base answer.
        CExtScrollItemWnd::CalcViewRect(rcView, bMove, pRectIn);
        if (m_hWnd != NULL)
            rcView = m_rcView;
        return rcView;
    }
    CSize& GetItemSize(CSize& size) override { return size = m_sizeItem; }
    CSize& GetTotalExtent(CSize& size) override
    {
        // The base fills both axes first. Just the axes in item mode are overwritten, so a pixel
        // or virtual axis keeps the base's value.
        CExtScrollItemWnd::GetTotalExtent(size);
        if (GetScrollMode(true) == scrollModeItems)
            size.cx = m_sizeItems.cx;
        if (GetScrollMode(false) == scrollModeItems)
            size.cy = m_sizeItems.cy;
        return size;
    }
    bool IsVirtualAtStart(bool bHorz) override
    {
        // An axis that is not virtual answers true here and in IsVirtualAtEnd, so the test flags
        // have no effect on it.
        return GetScrollMode(bHorz) == scrollModeVirtual ? m_bAtStart[bHorz ? 0 : 1] : true;
    }
    bool IsVirtualAtEnd(bool bHorz) override
    {
        return GetScrollMode(bHorz) == scrollModeVirtual ? m_bAtEnd[bHorz ? 0 : 1] : true;
    }
    INT GetColumnExtent(LONG, INT* pBefore, INT* pAfter) override
    {
        *pBefore = 1;
        *pAfter = 2;
        // The 20 pixels include the space before and after: the inner part runs from 1 to 18, the
        // right edge excluded.
        return m_sizeItem.cx;
    }
    INT GetRowExtent(LONG, INT* pBefore, INT* pAfter) override
    {
        *pBefore = 3;
        *pAfter = 1;
        // Rows have other margins than columns, so a mix-up of the axes shows: of 16 pixels the
        // inner part runs from 3 to 15.
        return m_sizeItem.cy;
    }
    bool PaintCell(CDC& dc, const CRect& rcCell, const CRect& rcInner, LONG nColNo, LONG nRowNo, LONG, LONG,
                   const CRect&, bool&, bool) override
    {
        m_cells.insert(std::make_pair(nColNo, nRowNo));
        // The cell is already in the set, so begin() is valid. When the lowest recorded cell is
        // painted again, the rectangles start over with it, so a repeated walk does not pile them
        // up.
        if (nColNo == m_cells.begin()->first && nRowNo == m_cells.begin()->second)
            m_cellRects.clear();
        m_cellRects.push_back(rcCell);
        // Just the inner rectangle is filled. The margins keep the background, which lets the
        // pixel checks find the exact edges.
        dc.FillSolidRect(&rcInner, kCellFill);
        return true;
    }
    bool SetBarScrollInfo(int nBar, SCROLLINFO* pInfo, bool bRedraw) override
    {
        // The list array has two entries, so any other bar code must not index it. The copy is
        // taken before the base call, which receives the same record.
        if (nBar == SB_HORZ || nBar == SB_VERT)
            m_infos[nBar].push_back(*pInfo);
        return CExtScrollItemWnd::SetBarScrollInfo(nBar, pInfo, bRedraw);
    }
    // The vertical position the last ScrollBy aimed at.
    long long m_nLastTargetV = -1;
    bool ScrollBy(CSize sizeDelta, bool bDoScroll) override
    {
        // The position is read before the base moves it. The target is then the old position plus
        // the step, even if the base clamps or refuses the move.
        CPoint pt;
        GetScrollPosition(pt);
        // Widened before the addition, so a step past INT_MAX would show up as a larger number
        // instead of wrapping round.
        m_nLastTargetV = (long long)pt.y + sizeDelta.cy;
        return CExtScrollItemWnd::ScrollBy(sizeDelta, bDoScroll);
    }
    bool OnScrollStateChanging(const StateData&, const StateData&) override
    {
        // Counted before the answer, so a vetoed change counts as well.
        m_nStateChanges++;
        return !m_bVeto;
    }
    SCROLLINFO BarInfo(CScrollBar& bar)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        bar.GetScrollInfo(&si, SIF_ALL);
        return si;
    }
};

class ScrollItemWindow : public ::testing::Test {
protected:
    // One host for the whole suite: top-level windows are slow to make.
    static void SetUpTestSuite()
    {
        s_pHost = new CWnd;
        // The host must be visible, because IsWindowVisible on a bar also looks at the parents.
        // The result is not checked here: SetUp does that for each test.
        s_pHost->CreateEx(0, NULL, L"ScrollItemWindow", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 500, 400, NULL, NULL);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pHost->DestroyWindow();
        delete s_pHost;
        s_pHost = NULL;
        PumpPending();
    }
    // A failed assertion in SetUp keeps the test body from running, so no test works with a host
    // that has no window.
    void SetUp() override { ASSERT_TRUE(::IsWindow(m_host.GetSafeHwnd())); }
    void TearDown() override { PumpPending(); }
    static CWnd* s_pHost;
    // Bound when the fixture object is made. GoogleTest does that after SetUpTestSuite, so the
    // pointer is already set.
    CWnd& m_host = *s_pHost;
};
CWnd* ScrollItemWindow::s_pHost = NULL;

// ---------------------------------------------------------------- class

TEST_F(ScrollItemWindow, TheWindowClassIsRegisteredOnceWithItsStyle)
{
    ASSERT_TRUE(CExtScrollItemWnd::RegisterItemWindowClass());
    // The second call finds the class in place and must still report success.
    ASSERT_TRUE(CExtScrollItemWnd::RegisterItemWindowClass());
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-ScrollItemWindow", &wc));
    // The whole style word is compared, so an extra bit fails as well as a missing one.
    EXPECT_EQ(0x400Bu, wc.style);
    // Without a class brush Windows erases nothing by itself, and the window has to fill its
    // background when it paints.
    EXPECT_EQ(nullptr, wc.hbrBackground);
    // System cursors are shared, so loading the arrow again gives the same handle and the two can
    // be compared.
    EXPECT_EQ(::LoadCursorW(NULL, IDC_ARROW), wc.hCursor);

    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(0, 0, 100, 100), 5, 0x0A, WS_CHILD | WS_VISIBLE));
    wchar_t szClass[64] = {};
    ::GetClassNameW(wnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-ScrollItemWindow", szClass);
    EXPECT_TRUE(wnd.m_bCreatedWithStyle);
    EXPECT_EQ(0x0Au, wnd.GetItemStyle());
    // The caller passed neither clip style, so both must have been added during creation.
    EXPECT_EQ(WS_CLIPSIBLINGS | WS_CLIPCHILDREN, wnd.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CExtScrollWnd)));
}

TEST_F(ScrollItemWindow, SubclassingTakesTheItemStyleFromTheWindowStyle)
{
    ASSERT_TRUE(CExtScrollItemWnd::RegisterItemWindowClass());
    // The low 16 bits of a window style belong to the window class. The item style 0x010A travels
    // there, as it would from a dialog template.
    HWND hWnd = ::CreateWindowExW(0, L"DaraVUD-ScrollItemWindow", L"", WS_CHILD | WS_VISIBLE | 0x010A, 0, 0, 100,
                                  100, m_host, NULL, AfxGetInstanceHandle(), NULL);
    ASSERT_NE(nullptr, hWnd);
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    // Subclassing moves the low word into the item style and then clears it in the window style,
    // so the bits are not held in two places.
    EXPECT_EQ(0x010Au, wnd.GetItemStyle());
    EXPECT_EQ(0u, wnd.GetStyle() & 0xFFFF);
    wnd.DestroyWindow();

    HWND hWnd2 = ::CreateWindowExW(0, L"DaraVUD-ScrollItemWindow", L"", WS_CHILD | 0x0A, 0, 0, 100, 100, m_host,
                                   NULL, AfxGetInstanceHandle(), NULL);
    CTestItemWnd kept;
    // Must be set before SubclassWindow, which is when the window style is read. The item style
    // then stays 0 and the low word stays with the window.
    kept.m_bStyleFromWindowStyle = false;
    ASSERT_TRUE(kept.SubclassWindow(hWnd2));
    EXPECT_EQ(0u, kept.GetItemStyle());
    EXPECT_EQ(0x0Au, kept.GetStyle() & 0xFFFF);
    kept.DestroyWindow();
}

TEST_F(ScrollItemWindow, ModifyingStylesAnswersTheOldOnes)
{
    CTestItemWnd wnd;
    // The first argument adds bits and the second removes them, the reverse of CWnd::ModifyStyle.
    // The answer is the style before the change, here 0.
    EXPECT_EQ(0u, wnd.ModifyItemStyle(0x0A, 0, false));
    // From 0x0A, adding 0x100 and removing 0x02 gives 0x108, which the next line reads back.
    EXPECT_EQ(0x0Au, wnd.ModifyItemStyle(0x100, 0x02, false));
    EXPECT_EQ(0x108u, wnd.GetItemStyle());
    // With nothing to add or remove the call just reads the style.
    EXPECT_EQ(0x108u, wnd.ModifyItemStyle(0, 0, false));
    EXPECT_EQ(0u, wnd.ModifyItemStyleEx(0x80000000, 0, false));
    EXPECT_EQ(0x80000000u, wnd.ModifyItemStyleEx(0, 0x80000000, false));
    EXPECT_EQ(0u, wnd.GetItemStyleEx());
}

// ---------------------------------------------------------------- bars

TEST_F(ScrollItemWindow, ItemAxesGiveRangesInItems)
{
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    CSize sizePage;
    // The view divided by the item size: 200 / 20 columns and 160 / 16 rows.
    EXPECT_EQ(CSize(10, 10), wnd.GetPageItemCount(sizePage, 0));
    const SCROLLINFO siH = wnd.BarInfo(wnd.m_barH), siV = wnd.BarInfo(wnd.m_barV);
    // The range runs from 0 to the last index, so 100 columns give 99. With a page of 10 the
    // furthest position is 99 - 10 + 1 = 90.
    EXPECT_EQ(99, siH.nMax);
    EXPECT_EQ(10u, siH.nPage);
    EXPECT_EQ(49, siV.nMax);
    EXPECT_EQ(10u, siV.nPage);
    EXPECT_TRUE(wnd.m_barH.IsWindowVisible() && wnd.m_barH.IsWindowEnabled());
    EXPECT_TRUE(wnd.m_barV.IsWindowVisible() && wnd.m_barV.IsWindowEnabled());
    CSize sizeLine;
    // On an item axis a line step is one item, whatever its size in pixels.
    EXPECT_EQ(CSize(1, 1), wnd.GetLineExtent(sizeLine, 1));
}

TEST_F(ScrollItemWindow, AnUnneededItemAxisHidesOrKeepsItsBar)
{
    CTestItemWnd wnd;
    // Eight columns fit in a page of ten, so the horizontal axis has nothing to scroll, while 50
    // rows still need their bar.
    wnd.m_sizeItems = CSize(8, 50);
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    EXPECT_FALSE(wnd.m_barH.IsWindowVisible());
    EXPECT_TRUE(wnd.m_barV.IsWindowVisible());

    CTestItemWnd kept;
    kept.m_sizeItems = CSize(8, 50);
    // With the 0x40 bit the unneeded bar stays in sight but is disabled.
    ASSERT_TRUE(kept.CreateWithBars(&m_host, 0x0A | 0x40));
    EXPECT_TRUE(kept.m_barH.IsWindowVisible());
    EXPECT_FALSE(kept.m_barH.IsWindowEnabled());
}

TEST_F(ScrollItemWindow, AVirtualAxisPutsItsThumbByTheReportedEnds)
{
    // The range of a virtual axis goes up to INT_MAX. The middle is INT_MAX / 2 = 0x3FFFFFFF, the
    // last item asks for INT_MAX - 1, and both ends together mean that everything is in view.
    struct Case {
        const char* pszName;
        bool bAtStart, bAtEnd;
        bool bEnabled;
        int nPos;
    } cases[] = {
        {"in between: the middle", false, false, true, 0x3FFFFFFF},
        {"at the first item", true, false, true, 0},
        {"at the last item", false, true, true, 0x7FFFFFFE},
        {"both ends: disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestItemWnd wnd;
        // The ends are set before creation, because CreateWithBars already places the thumb by
        // them.
        wnd.m_bAtStart[1] = c.bAtStart;
        wnd.m_bAtEnd[1] = c.bAtEnd;
        ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0C | 0x80));
        EXPECT_EQ(c.bEnabled, wnd.m_barV.IsWindowEnabled() != FALSE);
        if (c.bEnabled) {
            // Stops the test before back() would be called on an empty list.
            ASSERT_FALSE(wnd.m_infos[SB_VERT].empty());
            const SCROLLINFO& asked = wnd.m_infos[SB_VERT].back();
            EXPECT_EQ(UINT(SIF_RANGE | SIF_PAGE | SIF_POS), asked.fMask);
            EXPECT_EQ(INT_MAX, asked.nMax);
            EXPECT_EQ(c.nPos, asked.nPos);
            EXPECT_EQ(10u, asked.nPage);
            // The bar holds the thumb there, or (Windows) at its last place.
            const SCROLLINFO si = wnd.BarInfo(wnd.m_barV);
            EXPECT_EQ(INT_MAX, si.nMax);
            // A Windows bar goes no further than its maximum less the page plus one: INT_MAX - 10
            // + 1 = INT_MAX - 9. A request for INT_MAX - 1 may therefore end there.
            EXPECT_TRUE(si.nPos == c.nPos || si.nPos == INT_MAX - 9) << si.nPos;
        }
        wnd.DestroyWindow();
    }
}

TEST_F(ScrollItemWindow, AVirtualThumbAsksForTheFirstOrTheLastItem)
{
    CTestItemWnd wnd;
    // The message's own thumb position counts (16-bit scroll calls).
    wnd.m_bUse32BitScrollInfo = false;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0C));
    // Neither end is reported by default, so the thumb starts in the middle and a move either way
    // can be seen.
    ASSERT_EQ(0x3FFFFFFF, wnd.GetBarScrollPos(SB_VERT));
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), (LPARAM)wnd.m_barV.m_hWnd);
    // The recorded target is the position plus the step, so 0 means the step covered the whole way
    // back from the middle.
    EXPECT_EQ(0, wnd.m_nLastTargetV);
    EXPECT_EQ(0, wnd.GetBarScrollPos(SB_VERT));
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), (LPARAM)wnd.m_barV.m_hWnd);
    // From position 0 a thumb at 1 already asks for the far end, not for item 1.
    EXPECT_EQ(INT_MAX, wnd.m_nLastTargetV);
    // Page down near the end saturates instead of overflowing.
    wnd.m_bUse32BitScrollInfo = true;
    wnd.SetBarScrollPos(SB_VERT, INT_MAX - 3);
    ASSERT_EQ(INT_MAX - 3, wnd.GetBarScrollPos(SB_VERT));
    // The high byte holds the vertical scroll code, here SB_PAGEDOWN, and 0xFF in the low byte
    // leaves the horizontal axis alone. A page of ten or more from INT_MAX - 3 would pass INT_MAX,
    // so the step must be cut to 3.
    wnd.ScrollByCode(0x03FF, 0);
    EXPECT_EQ(INT_MAX, wnd.m_nLastTargetV);
}

TEST_F(ScrollItemWindow, ThumbTrackingWithoutLiveTrackingEndsAtOnce)
{
    CTestItemWnd wnd;
    wnd.m_bUse32BitScrollInfo = false;
    // The 0x20 bit turns live tracking off for the vertical axis, while the horizontal one keeps
    // it.
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A | 0x20));
    EXPECT_FALSE(wnd.IsThumbTrackingLive(false));
    EXPECT_TRUE(wnd.IsThumbTrackingLive(true));
    // SB_THUMBTRACK is refused and moves nothing. SB_THUMBPOSITION with the same 20, as sent when
    // the thumb is let go, does the move.
    EXPECT_FALSE(wnd.ScrollByCode(0x05FF, 20));
    EXPECT_EQ(0, wnd.GetBarScrollPos(SB_VERT));
    EXPECT_TRUE(wnd.ScrollByCode(0x04FF, 20));
    EXPECT_EQ(20, wnd.GetBarScrollPos(SB_VERT));
    // A virtual axis tracks live only with a skinned toolkit bar.
    CTestItemWnd virt;
    // The bars here are plain CScrollBar controls, so the virtual axis has no skinned bar to track
    // with.
    ASSERT_TRUE(virt.CreateWithBars(&m_host, 0x0C));
    EXPECT_FALSE(virt.IsThumbTrackingLive(false));
}

// ---------------------------------------------------------------- scroll state

TEST(ScrollStateData, EqualityIgnoresTheFlagsAndClearingIsPerAxis)
{
    // The two records have the same six numbers and opposite flags, so a comparison can differ by
    // the flags alone.
    StateData a(1, 2, 3, 4, 5, 6, true, false, false, true);
    StateData b(1, 2, 3, 4, 5, 6, false, true, true, false);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.CompareFields(b, StateData::fieldFlags));
    EXPECT_TRUE(a.IsHorzAtStart());
    EXPECT_TRUE(a.IsVertAtEnd());
    StateData c = a;
    // Clearing the horizontal half takes its flags along and leaves the vertical numbers and flags
    // as they were.
    c.Clear(true, false);
    EXPECT_EQ(0, c.m_nPosH);
    EXPECT_EQ(0, c.m_nPageH);
    EXPECT_FALSE(c.IsHorzAtStart());
    EXPECT_EQ(4, c.m_nPosV);
    EXPECT_TRUE(c.IsVertAtEnd());
    // Just the horizontal half comes from b. The vertical end flag is still the one from a,
    // although b has it off.
    c.AssignH(b);
    EXPECT_EQ(1, c.m_nPosH);
    EXPECT_TRUE(c.IsHorzAtEnd());
    EXPECT_TRUE(c.IsVertAtEnd());
    c.Clear();
    EXPECT_TRUE(c == StateData());
    // Equality ignores the flags, so they need a check of their own after clearing.
    EXPECT_EQ(0, c.m_nFlags);
    c.Assign(a);
    EXPECT_TRUE(c.CompareFields(a, StateData::fieldValues | StateData::fieldFlags));
}

TEST_F(ScrollItemWindow, AVetoBlocksTheWheelAndTheBars)
{
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    wnd.m_bVeto = true;
    // SB_LINEDOWN for the vertical axis. A vetoed scroll answers false, and the bars must not move
    // ahead of the window.
    EXPECT_FALSE(wnd.ScrollByCode(0x01FF, 0));
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)wnd.m_barV.m_hWnd);
    EXPECT_FALSE(wnd.DoMouseWheelScroll(0, -120, CPoint(0, 0)));
    EXPECT_EQ(0, wnd.GetBarScrollPos(SB_VERT));
    EXPECT_EQ(0, wnd.GetBarScrollPos(SB_HORZ));

    wnd.m_bVeto = false;
    // The same code now succeeds, which shows that the veto alone had stopped it.
    EXPECT_TRUE(wnd.ScrollByCode(0x01FF, 0));
    EXPECT_EQ(1, wnd.GetBarScrollPos(SB_VERT));
    EXPECT_EQ(1, wnd.m_scrollState.m_nPosV);
    // The limit is the last index less the page plus one: 49 - 10 + 1 = 40.
    EXPECT_EQ(40, wnd.m_scrollState.m_nLimitV);
    // The vertical page of an item axis counts the partly visible item.
    EXPECT_EQ(11, wnd.m_scrollState.m_nPageV);
    EXPECT_EQ(10, wnd.m_scrollState.m_nPageH);
    EXPECT_FALSE(wnd.m_scrollState.IsVertAtStart());
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), (LPARAM)wnd.m_barV.m_hWnd);
    EXPECT_EQ(40, wnd.GetBarScrollPos(SB_VERT));
    EXPECT_TRUE(wnd.m_scrollState.IsVertAtEnd());
    // At position 40 rows 40 to 49 are the last ones, so there is no further row to count and the
    // page drops from 11 to 10.
    EXPECT_EQ(10, wnd.m_scrollState.m_nPageV);
}

TEST_F(ScrollItemWindow, DirectPositioningAlwaysAsksTheVeto)
{
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    // Creating the bars may already have asked for a state change, so the count is compared with
    // this value and not with zero.
    const int nBefore = wnd.m_nStateChanges;
    // A position of -1 leaves that axis where it is.
    EXPECT_TRUE(wnd.SetItemScrollPos(5, -1, true));
    EXPECT_GT(wnd.m_nStateChanges, nBefore);
    EXPECT_EQ(5, wnd.GetBarScrollPos(SB_HORZ));
    EXPECT_EQ(0, wnd.GetBarScrollPos(SB_VERT));
    EXPECT_TRUE(wnd.SetItemScrollPos(500, 7, true));
    // 500 is cut to the limit of 90, while 7 lies in range and is taken as given.
    EXPECT_EQ(90, wnd.GetBarScrollPos(SB_HORZ));
    EXPECT_EQ(7, wnd.GetBarScrollPos(SB_VERT));
    wnd.m_bVeto = true;
    EXPECT_FALSE(wnd.SetItemScrollPos(1, 1, false));
}

// ---------------------------------------------------------------- painting

TEST_F(ScrollItemWindow, PaintCellIsCalledForExactlyTheVisibleCells)
{
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    // Drops cells recorded while the window was being created, so the set holds just the forced
    // paint below.
    wnd.m_cells.clear();
    // RDW_UPDATENOW paints before the call returns, so the cells can be checked on the next lines.
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    std::set<std::pair<LONG, LONG>> expected;
    for (LONG c = 0; c < 10; c++)
        for (LONG r = 0; r < 10; r++)
            expected.insert(std::make_pair(c, r));
    EXPECT_EQ(expected, wnd.m_cells);

    // Scrolled by items, the first visible cell sits at the view's corner.
    wnd.SetItemScrollPos(5, 3, true);
    wnd.m_cells.clear();
    wnd.m_cellRects.clear();
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    expected.clear();
    for (LONG c = 5; c < 15; c++)
        for (LONG r = 3; r < 13; r++)
            expected.insert(std::make_pair(c, r));
    EXPECT_EQ(expected, wnd.m_cells);
    WindowPixels pixels(wnd);
    // Cell (5, 3): inner rectangle from (1, 3) to (18, 15).
    EXPECT_EQ(kCellFill, pixels.Pixel(1, 3));
    // The right and bottom edges are excluded, so (17, 14) is the last filled pixel and x = 18 is
    // already margin.
    EXPECT_EQ(kCellFill, pixels.Pixel(17, 14));
    EXPECT_NE(kCellFill, pixels.Pixel(0, 3));
    EXPECT_NE(kCellFill, pixels.Pixel(18, 3));
    EXPECT_NE(kCellFill, pixels.Pixel(1, 2));

    // A partly visible column is painted too.
    wnd.m_rcView = CRect(0, 0, 205, 160);
    // The page depends on the view, so the bars are updated after the view is widened.
    wnd.UpdateScrollBars();
    wnd.m_cells.clear();
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // 205 pixels show ten whole columns and 5 pixels of an eleventh, column 15: 11 columns by 10
    // rows.
    EXPECT_EQ(110u, wnd.m_cells.size());
    EXPECT_EQ(1u, wnd.m_cells.count(std::make_pair(15L, 3L)));
}

TEST_F(ScrollItemWindow, AColumnWalkVisitsTheSameCells)
{
    CTestItemWnd wnd;
    // The 0x100 bit makes the walk go column by column. The set compares equal whatever the order,
    // and the pixel checks show that the margins stay with their own axes.
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x10A));
    wnd.SetItemScrollPos(2, 1, true);
    wnd.m_cells.clear();
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    std::set<std::pair<LONG, LONG>> expected;
    for (LONG c = 2; c < 12; c++)
        for (LONG r = 1; r < 11; r++)
            expected.insert(std::make_pair(c, r));
    EXPECT_EQ(expected, wnd.m_cells);
    WindowPixels pixels(wnd);
    EXPECT_EQ(kCellFill, pixels.Pixel(1, 3));
    EXPECT_NE(kCellFill, pixels.Pixel(0, 3));
}

TEST_F(ScrollItemWindow, TheBackgroundFillsTheViewAndTheRestOfTheClient)
{
    CTestItemWnd wnd;
    // A zero item size must end the walk with no cells, so the pixels below show nothing but
    // background.
    wnd.m_sizeItem = CSize(0, 0); // no cells
    // The client is 230 by 190 and the view still 200 by 160, so (220, 180) lies outside the view.
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A, CRect(10, 10, 240, 200)));
    wnd.m_barH.ShowWindow(SW_HIDE);
    wnd.m_barV.ShowWindow(SW_HIDE);
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowPixels pixels(wnd);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), pixels.Pixel(100, 100));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), pixels.Pixel(220, 180));
    wnd.EnableWindow(FALSE);
    // The window is painted again before the second capture, which would otherwise show the
    // enabled colours.
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowPixels disabled(wnd);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), disabled.Pixel(100, 100));
}

TEST_F(ScrollItemWindow, ColoursBrushesAndFontFollowTheExtendedStyle)
{
    CTestItemWnd wnd;
    ASSERT_TRUE(wnd.CreateWithBars(&m_host, 0x0A));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), wnd.GetShadowColor());
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), wnd.GetWindowColor());
    // Each kind maps to a pair of neighbouring brushes. Without the extended bit the second of the
    // pair is used: kind 1 gives brush 1, and brush 0 once the bit is set. The unknown kinds 0 and
    // 7 share one pair.
    const struct {
        int nKind, nBrush;
    } brushes[] = {{1, 0}, {-1, 2}, {2, 4}, {-2, 6}, {-3, 10}, {0, 8}, {7, 8}};
    for (const auto& b : brushes) {
        SCOPED_TRACE(b.nKind);
        EXPECT_EQ(&pPM->m_brushBlend[b.nBrush + 1], wnd.GetItemBrush(b.nKind));
    }
    // From here on colours come from the paint manager instead of straight from the system.
    wnd.ModifyItemStyleEx(0x80000000, 0, false);
    EXPECT_EQ(pPM->GetColor(COLOR_BTNSHADOW, &wnd), wnd.GetShadowColor());
    EXPECT_EQ(pPM->GetColor(COLOR_WINDOW, &wnd), wnd.GetItemColor(COLOR_WINDOW));
    for (const auto& b : brushes)
        EXPECT_EQ(&pPM->m_brushBlend[b.nBrush], wnd.GetItemBrush(b.nKind));
    EXPECT_EQ(&pPM->m_FontNormal, wnd.GetItemFont());
    wnd.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(ANSI_VAR_FONT), FALSE);
    // Handles are compared, because two CFont objects can wrap the same font.
    EXPECT_EQ((HFONT)::GetStockObject(ANSI_VAR_FONT), (HFONT)wnd.GetItemFont()->GetSafeHandle());

    mfctest::Canvas canvas(20, 20);
    CDC* pDC = CDC::FromHandle(canvas.Handle());
    // Two unusual colours, so a focus rectangle that left its own colours in the device context
    // would be noticed.
    pDC->SetTextColor(RGB(1, 2, 3));
    pDC->SetBkColor(RGB(4, 5, 6));
    wnd.PaintFocusRect(*pDC, CRect(2, 2, 18, 18));
    EXPECT_EQ(RGB(1, 2, 3), pDC->GetTextColor());
    EXPECT_EQ(RGB(4, 5, 6), pDC->GetBkColor());
}

// ---------------------------------------------------------------- lifetime

TEST(ScrollItemWindowLeaks, TwoHundredRoundsLeaveNothingBehind)
{
    // A hidden host keeps the rounds quick; each round still paints its
    // cells through the off-screen copy of its whole client area.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Leaks", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 400, 300, NULL, NULL));
    auto round = [&host]() {
        CTestItemWnd wnd;
        wnd.m_bBufferWholeClient = true;
        ASSERT_TRUE(wnd.CreateWithBars(&host, 0x0A));
        wnd.SetItemScrollPos(3, 4, true);
        // Windows posts no paint to a hidden window, so the message is sent by hand.
        wnd.SendMessage(WM_PAINT);
        // Destroyed inside the round, so each round gives back its own window and bars before the
        // next one starts.
        wnd.DestroyWindow();
        PumpPending();
    };
    ExpectRoundsLeaveNothingBehind(round);
    host.DestroyWindow();
}

} // namespace
