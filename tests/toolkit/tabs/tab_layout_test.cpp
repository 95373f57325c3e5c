// The tab strip's layout: scroll range and the scroll buttons' enabled
// bits, equal lengths with the shortened flag, the vertical measure, rows
// stacked with the selected row nearest the page, EnsureVisible's margin,
// hit codes, the band taken in the parent's layout (also right to left),
// and a layout whose count does not match still painting later.
#include <gtest/gtest.h>

#include "ExtTabWnd.h"
#include "../controls/WindowTestSupport.h"

#include <string>

namespace {

using Item = CExtTabWnd::TAB_ITEM_INFO;

// Items of a fixed measured size when asked.
class CSizedStrip : public CExtTabWnd {
public:
    // A width of 0 leaves the normal measurement in force. Tests set this before inserting items.
    CSize sizeForced = CSize(0, 0);
    void OnMeasureItem(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size) override
    {
        // The base class still measures first, so whatever it works out for the item is done; only
        // the resulting size is replaced.
        CExtTabWnd::OnMeasureItem(pItem, dc, size);
        if (sizeForced.cx > 0)
            size = sizeForced;
    }
};

// No strip is created in SetUp, since its style and size differ from test to test. Tests call
// Make, or Create directly when they set up the items themselves.
class TabLayout : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 800, 400), NULL, 0));
    }
    void TearDown() override
    {
        // Some tests use a strip of their own and leave m_strip without a window.
        if (m_strip.GetSafeHwnd() != NULL)
            m_strip.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Creates the strip, adds the numbered items and lays them out. To call it twice in a test,
    // destroy the window and delete the items in between, or the new items join the old ones.
    void Make(DWORD dwTabStyle, const CRect& rc, int nItems, const wchar_t* pszPrefix = L"Item number ")
    {
        ASSERT_TRUE(m_strip.Create(&m_parent, rc, 10, WS_CHILD, dwTabStyle));
        for (int i = 0; i < nItems; ++i)
            m_strip.InsertItem((pszPrefix + std::to_wstring(i)).c_str());
        Layout();
    }
    // Marks the layout as due and then runs it at once, so that a test reads current rectangles
    // without waiting for a paint.
    void Layout()
    {
        m_strip.InvalidateLayout(false);
        m_strip.RecalcLayout();
    }
    int StartSpacing()
    {
        int nStart = 0, nEnd = 0, nEdge = 0;
        m_strip.QueryItemSpacing(nStart, nEnd, nEdge);
        return nStart;
    }
    CWnd m_parent;
    CSizedStrip m_strip;
};

TEST_F(TabLayout, OverflowEnablesNextAndEndAtTheStartAndPreviousAndHomeAtTheEnd)
{
    // Orientations 0 and 1 are horizontal, 2 and 3 vertical. The value is passed in the low bits
    // of the tab style, and the long side of the rectangle turns with it.
    for (int nOrientation = 0; nOrientation < 4; ++nOrientation) {
        const bool bHorizontal = nOrientation < 2;
        const CRect rc = bHorizontal ? CRect(0, 0, 300, 40) : CRect(0, 0, 40, 300);
        Make(DWORD(nOrientation) | CExtTabWnd::tabShowHome | CExtTabWnd::tabShowEnd, rc, 12);
        m_strip.SetScrollPos(0);
        Layout();
        const CRect area(m_strip.GetItemAreaRect());
        const int nAreaLength = bHorizontal ? area.Width() : area.Height();
        EXPECT_GT(m_strip.GetScrollMaxPos(), 0) << nOrientation;
        // The last scroll position is the one that brings the end of the items to the end of the
        // area: with items 1000 long in an area of 220 it would be 780.
        EXPECT_EQ(m_strip.GetTotalItemLength() - nAreaLength, m_strip.GetScrollMaxPos()) << nOrientation;
        // The layout writes the enabled bits into the tab style, so the style is read again after
        // each scroll and layout.
        const DWORD dwStart = m_strip.GetTabStyle();
        EXPECT_NE(0u, dwStart & CExtTabWnd::tabNextEnabled);
        EXPECT_NE(0u, dwStart & CExtTabWnd::tabEndEnabled);
        EXPECT_EQ(0u, dwStart & (CExtTabWnd::tabPrevEnabled | CExtTabWnd::tabHomeEnabled));
        m_strip.SetScrollPos(m_strip.GetScrollMaxPos());
        Layout();
        const DWORD dwEnd = m_strip.GetTabStyle();
        EXPECT_NE(0u, dwEnd & CExtTabWnd::tabPrevEnabled);
        EXPECT_NE(0u, dwEnd & CExtTabWnd::tabHomeEnabled);
        EXPECT_EQ(0u, dwEnd & (CExtTabWnd::tabNextEnabled | CExtTabWnd::tabEndEnabled));
        // From the far end: End, Next, Previous, Home.
        const CRect rcEnd(m_strip.GetButtonRect(CExtTabWnd::hitEnd)), rcNext(m_strip.GetButtonRect(CExtTabWnd::hitNext));
        const CRect rcPrev(m_strip.GetButtonRect(CExtTabWnd::hitPrevious)),
            rcHome(m_strip.GetButtonRect(CExtTabWnd::hitHome));
        if (bHorizontal) {
            EXPECT_LT(rcNext.left, rcEnd.left);
            EXPECT_LT(rcPrev.left, rcNext.left);
            EXPECT_LT(rcHome.left, rcPrev.left);
        } else {
            EXPECT_LT(rcNext.top, rcEnd.top);
            EXPECT_LT(rcHome.top, rcPrev.top);
        }
        // Destroying the window is followed by deleting the items, so that the next orientation
        // starts with 12 items and not 24.
        m_strip.DestroyWindow();
        m_strip.DeleteAllItems();
    }
}

TEST_F(TabLayout, NoScrollingShortensTwentyItemsToTheMinimumLength)
{
    // 300 pixels of item area: the start spacing before, 2 after.
    Make(CExtTabWnd::tabNoScrolling, CRect(0, 0, 306, 40), 20);
    // The width of 306 less 4 of start spacing and 2 at the end.
    EXPECT_EQ(300, m_strip.GetItemAreaRect().right - m_strip.GetItemAreaRect().left);
    for (int i = 0; i < 20; ++i) {
        // An equal share would be 300 / 20 = 15 pixels, below the minimum of 24, so each item gets
        // 24 and is marked as shortened. Together they need 480 pixels and run past the area, yet
        // the scroll range stays 0 and the Next button gets no rectangle.
        EXPECT_EQ(24, CRect(m_strip.GetItem(i)->GetRect()).Width()) << i;
        EXPECT_TRUE(m_strip.GetItem(i)->IsTextShortened()) << i;
    }
    EXPECT_TRUE(m_strip.IsAnyItemShortened());
    EXPECT_EQ(0, m_strip.GetScrollMaxPos());
    EXPECT_TRUE(CRect(m_strip.GetButtonRect(CExtTabWnd::hitNext)).IsRectEmpty());
}

TEST_F(TabLayout, EqualLengthsSpreadThreeShortItemsOverTheArea)
{
    Make(CExtTabWnd::tabNoScrolling | CExtTabWnd::tabEqualLengths, CRect(0, 0, 306, 40), 3, L"A");
    for (int i = 0; i < 3; ++i) {
        // 300 / 3 = 100 pixels for each item. The short texts fit, so widening or equalising alone
        // must not set the shortened flag.
        EXPECT_EQ(100, CRect(m_strip.GetItem(i)->GetRect()).Width()) << i;
        EXPECT_FALSE(m_strip.GetItem(i)->IsTextShortened());
    }
}

TEST_F(TabLayout, VerticalItemsMeasureAcrossFromTheTextHeight)
{
    Make(2, CRect(0, 0, 40, 300), 1, L"Some");
    Item* pItem = m_strip.GetItem(0);
    const CSize text = pItem->GetTextExtent(); // already grown by 10 x 2
    const CSize size = pItem->GetSize();
    // In a vertical strip cx lies across the strip and comes from the text height, while cy runs
    // along it and comes from the text width. A text extent of 40 x 16 gives max(20, 4 + 16) = 20
    // across and max(24, 4 + 40 + 3) = 47 along. The horizontal strip below gives the same two
    // numbers with the axes exchanged.
    EXPECT_EQ(std::max<LONG>(20, 4 + text.cy), size.cx);
    EXPECT_EQ(std::max<LONG>(24, 4 + text.cx + 3), size.cy);
    m_strip.DestroyWindow();
    m_strip.DeleteAllItems();
    Make(0, CRect(0, 0, 300, 40), 1, L"Some");
    const CSize textH = m_strip.GetItem(0)->GetTextExtent();
    EXPECT_EQ(std::max<LONG>(24, 4 + textH.cx + 3), m_strip.GetItem(0)->GetSize().cx);
    EXPECT_EQ(std::max<LONG>(20, 4 + textH.cy), m_strip.GetItem(0)->GetSize().cy);
}

TEST_F(TabLayout, RowsStackWithTheSelectedRowNearestThePage)
{
    // Set before the items exist, so their first measurement already uses it. At 100 pixels each,
    // three items fit into the 330 pixel width and a fourth would not.
    m_strip.sizeForced = CSize(100, 20);
    ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 330, 200), 10, WS_CHILD, CExtTabWnd::tabMultiRow));
    for (int i = 0; i < 9; ++i)
        m_strip.InsertItem(L"x");
    // Selected before the layout, because the layout decides the order of the rows.
    m_strip.SetCurSel(4);
    Layout();
    // Three rows of three; the selected item's row (the second) is placed
    // last, nearest the page below a top strip.
    const int nTop0 = m_strip.GetItem(0)->GetRect().top, nTop3 = m_strip.GetItem(3)->GetRect().top,
              nTop6 = m_strip.GetItem(6)->GetRect().top;
    // From the top the rows are items 6 to 8, then 0 to 2, then 3 to 5: the row after the selected
    // one comes first and the order wraps round.
    EXPECT_LT(nTop6, nTop0);
    EXPECT_LT(nTop0, nTop3);
    EXPECT_EQ(nTop0 + 20, nTop3);
    EXPECT_TRUE(m_strip.GetItem(2)->IsRowEnd());
    EXPECT_TRUE(m_strip.GetItem(5)->IsRowEnd());
    // All rows count as in view, from the first item to the last of the nine.
    EXPECT_EQ(0, m_strip.GetFirstInView());
    EXPECT_EQ(8, m_strip.GetLastInView());
}

TEST_F(TabLayout, EnsureVisibleScrollsOnlyPastASixPixelMargin)
{
    m_strip.sizeForced = CSize(100, 20);
    ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 400, 40), 10, WS_CHILD, 0));
    for (int i = 0; i < 10; ++i)
        m_strip.InsertItem(L"x");
    Layout();
    // The visible length along the strip. At scroll position p the view covers p to p + L.
    const int L = m_strip.GetItemAreaRect().right - m_strip.GetItemAreaRect().left;
    // Item 4 ends at 500: choose positions where its far edge sticks out
    // by 5 and by 7 pixels.
    ASSERT_LT(L, 490);
    // L below 490 keeps this position and the next one above 0. The position is read back
    // afterwards to make sure that the layout did not change it.
    m_strip.SetScrollPos(500 - L - 5);
    Layout();
    const int nBefore = m_strip.GetScrollPos();
    EXPECT_EQ(500 - L - 5, nBefore);
    // Five pixels of item 4 are cut off, which is within the margin, so nothing moves.
    m_strip.EnsureVisible(4);
    EXPECT_EQ(nBefore, m_strip.GetScrollPos());
    m_strip.SetScrollPos(500 - L - 7);
    Layout();
    // Seven pixels are cut off, so the strip scrolls until the item's end at 500 meets the end of
    // the view exactly, with no margin added.
    m_strip.EnsureVisible(4);
    EXPECT_EQ(500 - L, m_strip.GetScrollPos());
    // An item before the view: its start lands 6 pixels inside.
    m_strip.SetScrollPos(450);
    Layout();
    // Item 3 covers 300 to 400 and lies before the view. Its start at 300 less the 6 pixel margin
    // gives 294.
    m_strip.EnsureVisible(3);
    EXPECT_EQ(294, m_strip.GetScrollPos());
}

TEST_F(TabLayout, HitTestPrefersButtonsAndReportsTheEmptyItemArea)
{
    m_strip.sizeForced = CSize(60, 20);
    ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 400, 40), 10, WS_CHILD,
                               CExtTabWnd::tabShowClose | CExtTabWnd::tabCloseEnabled));
    for (int i = 0; i < 3; ++i)
        m_strip.InsertItem(L"x");
    Layout();
    const CRect rcClose(m_strip.GetButtonRect(CExtTabWnd::hitClose));
    // Needed before the centre is used: an empty rectangle would give a point that says nothing
    // about the button.
    ASSERT_FALSE(rcClose.IsRectEmpty());
    EXPECT_EQ(CExtTabWnd::hitClose, m_strip.HitTest(rcClose.CenterPoint()));
    const CRect area(m_strip.GetItemAreaRect());
    EXPECT_EQ(0, m_strip.HitTest(CPoint(area.left + 10, area.top + 5)));
    // Items are 60 pixels wide, so 130 falls into the third one, 120 to 180, while 200 lies past
    // the last item but still inside the item area.
    EXPECT_EQ(2, m_strip.HitTest(CPoint(area.left + 130, area.top + 5)));
    EXPECT_EQ(CExtTabWnd::hitItemArea, m_strip.HitTest(CPoint(area.left + 200, area.top + 5)));
    EXPECT_EQ(CExtTabWnd::hitNowhere, m_strip.HitTest(CPoint(-5, 5)));
    const CRect frame(m_strip.GetFrameRect());
    // The frame rectangle may be empty, and then there is no point to test.
    if (!frame.IsRectEmpty()) {
        EXPECT_EQ(CExtTabWnd::hitFrame, m_strip.HitTest(frame.CenterPoint()));
    }
}

// A parent that lays its children out through the framework's layout.
class CLayoutParent : public CWnd {
public:
    // RepositionBars offers the client area to the children with ids from 0 to 0xFFFF in turn, and
    // each takes its band from it. The strip's id of 100 is in that range; no child here has the
    // id that would receive the rest.
    void Layout() { RepositionBars(0, 0xFFFF, 0xE900); }
};

TEST_F(TabLayout, TheStripTakesItsBandOnItsSideAndTheOppositeOneRightToLeft)
{
    for (bool bRtl : {false, true}) {
        CLayoutParent parent;
        ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW | (bRtl ? WS_EX_LAYOUTRTL : 0), AfxRegisterWndClass(0), L"P",
                                    WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
        CExtTabWnd strip;
        // Created with an empty rectangle, so any size found later comes from the parent's layout.
        // Style 2 makes it a vertical strip.
        ASSERT_TRUE(strip.Create(&parent, CRect(0, 0, 0, 0), 100, WS_CHILD | WS_VISIBLE, 2));
        strip.InsertItem(L"One");
        parent.Layout();
        CRect rc;
        strip.GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        // Client coordinates of a right-to-left window are mirrored, so left and right can come
        // out exchanged; they are put in order before the edges are compared.
        rc.NormalizeRect();
        CRect rcClient;
        parent.GetClientRect(&rcClient);
        EXPECT_EQ(rcClient.Height(), rc.Height()) << bRtl;
        EXPECT_GT(rc.Width(), 20) << bRtl;
        if (bRtl)
            EXPECT_EQ(rcClient.right, rc.right) << "band from the right";
        else
            EXPECT_EQ(0, rc.left) << "band from the left";
        // The band holds the item area plus the margin.
        EXPECT_EQ(strip.GetItemAreaRect().right - strip.GetItemAreaRect().left + strip.GetStripMargin(2) +
                      (bRtl ? 2 : 0),
                  rc.Width());
        strip.DestroyWindow();
        parent.DestroyWindow();
    }
}

// Hides an item behind the strip's back, so that the count differs.
class CMismatchStrip : public CExtTabWnd {
public:
    bool bHideFirst = false;
    // Adds the hidden bit to the answer alone. The item itself is unchanged and the strip gets no
    // notice.
    void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override
    {
        if (bHideFirst && pItem == GetItem(0))
            dwStyle |= TAB_ITEM_INFO::styleHidden;
    }
};

TEST_F(TabLayout, AMismatchedCountFailsTheLayoutYetTheNextPaintStillPaints)
{
    CMismatchStrip strip;
    ASSERT_TRUE(strip.Create(&m_parent, CRect(0, 0, 300, 40), 11, WS_CHILD | WS_VISIBLE, 0));
    strip.InsertItem(L"One");
    strip.InsertItem(L"Two");
    // Switched on after both insertions, so the items were added while both counted as visible.
    strip.bHideFirst = true;
    strip.InvalidateLayout(false);
    EXPECT_FALSE(strip.RecalcLayout());
    // The failed layout still clears the dirty mark.
    EXPECT_FALSE(strip.IsLayoutDirty());
    std::unique_ptr<mfctest::Canvas> canvas = controlstest::PrintClientCanvas(strip.m_hWnd);
    ASSERT_TRUE(canvas != nullptr);
    // The second item's place shows something other than the background.
    const CRect rcItem = strip.GetItemClientRect(1);
    // The last pixel of the 300 x 40 client area serves as the background colour; both loops stop
    // at the first pixel that differs from it.
    const COLORREF clrCorner = canvas->Pixel(299, 39);
    bool bPainted = false;
    for (int x = rcItem.left; x < rcItem.right && !bPainted; ++x)
        for (int y = rcItem.top; y < rcItem.bottom && !bPainted; ++y)
            bPainted = canvas->Pixel(x, y) != clrCorner;
    EXPECT_TRUE(bPainted);
    // TearDown looks after m_strip alone, so this local strip destroys its own window.
    strip.DestroyWindow();
}

TEST_F(TabLayout, CalcLayoutInRectLeavesTheLayoutDirty)
{
    Make(0, CRect(0, 0, 300, 40), 3);
    CRect rcOut;
    // A trial layout in a rectangle larger than the 300 x 40 window. The layout stays due
    // afterwards, so the trial's positions don't pass for the window's real ones.
    m_strip.CalcLayoutInRect(rcOut, CRect(0, 0, 500, 60));
    EXPECT_FALSE(rcOut.IsRectEmpty());
    EXPECT_TRUE(m_strip.IsLayoutDirty());
}

} // namespace
