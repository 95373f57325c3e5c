// The notebook-style strip: automatic colour pairs from a counter that
// never goes back, the longer first visible item, the fixed thickness and
// spacing, the subclassed start style, and pixels: the fixed outline, the
// band in the selected item's colour, hover colours, the selected item over
// its neighbours and printing equal to painting.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtTabOneNoteWnd.h"
#include "../controls/WindowTestSupport.h"

#include <string>

namespace {

using Item = CExtTabWnd::TAB_ITEM_INFO;
using Note = CExtTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE;

// GetItem returns the base item type, so the cast is needed to reach the two colours. It gives
// null for any other kind of item, and the tests dereference the result directly, so i must name
// an item already inserted.
Note* NoteItem(CExtTabOneNoteWnd& strip, int i) { return dynamic_cast<Note*>(strip.GetItem(i)); }

// Asks for the first colour of a pair alone; NULL in the other place means that half is not
// wanted. Dark does the same for the second half.
COLORREF Light(int i)
{
    COLORREF c = 0;
    CExtTabWnd::GetNotebookItemColors(i, &c, NULL);
    return c;
}
COLORREF Dark(int i)
{
    COLORREF c = 0;
    CExtTabWnd::GetNotebookItemColors(i, NULL, &c);
    return c;
}

TEST(NotebookStrip, TheDefaultPairsRepeatEverySevenItems)
{
    // A COLORREF holds its bytes as blue, green, red from the top, so 0xF7E6DD is red 0xDD, green
    // 0xE6, blue 0xF7.
    EXPECT_EQ(COLORREF(0xF7E6DD), Light(0));
    EXPECT_EQ(COLORREF(0xE4A88A), Dark(0));
    EXPECT_EQ(COLORREF(0x78B0F6), Dark(6));
    // The index wraps at seven: 7 falls on pair 0, and 10 on pair 3.
    EXPECT_EQ(Light(0), Light(7));
    EXPECT_EQ(Dark(3), Dark(10));
    // A negative index does not wrap; it gives the system's button face colour instead of a pair.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), Light(-1));
}

TEST(NotebookStrip, AutomaticColoursComeFromACounterThatNeverGoesBack)
{
    CExtTabOneNoteWnd strip;
    for (int i = 0; i < 3; ++i)
        strip.InsertItem(L"x");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Light(i), NoteItem(strip, i)->m_clr1) << i;
        EXPECT_EQ(Dark(i), NoteItem(strip, i)->m_clr2) << i;
    }
    // The three inserts have moved the counter to 3. Emptying the strip leaves it there, so the
    // next item gets pair 3 although its own index is 0.
    strip.DeleteAllItems();
    strip.InsertItem(L"y");
    EXPECT_EQ(Light(3), NoteItem(strip, 0)->m_clr1);
    // Only colour 1 given: the automatic pair replaces both.
    strip.InsertItem(L"z", NULL, 0, -1, 0, RGB(1, 2, 3), COLORREF(-1));
    // COLORREF(-1) stands for a colour not given. The item sits at index 1 but takes pair 4,
    // because the counter and not the position picks the pair.
    EXPECT_EQ(Light(4), NoteItem(strip, 1)->m_clr1);
    EXPECT_EQ(Dark(4), NoteItem(strip, 1)->m_clr2);
    // Both given: kept, and the counter stays.
    strip.InsertItem(L"w", NULL, 0, -1, 0, RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(RGB(4, 5, 6), NoteItem(strip, 2)->m_clr2);
    // Three items, then "y", then "z" drew a pair each, which makes 5; "w" brought both of its
    // colours and drew none.
    EXPECT_EQ(5u, strip.GetColorCounter());
}

TEST(NotebookStrip, HoveredEnabledItemsTakeTheSkinsColoursOthersTheirOwnPair)
{
    CExtTabOneNoteWnd strip;
    strip.InsertItem(L"x", NULL, 0, -1, 0, RGB(10, 20, 30), RGB(40, 50, 60));
    COLORREF f1 = 0, f2 = 0;
    // The third argument is the hover flag and the fourth the enabled flag. Results that are not
    // wanted are passed as NULL.
    strip.GetItemColors(0, false, false, true, NULL, NULL, &f1, &f2, NULL);
    EXPECT_EQ(RGB(10, 20, 30), f1);
    EXPECT_EQ(RGB(40, 50, 60), f2);
    COLORREF h1 = 0, h2 = 0;
    strip.GetItemColors(0, false, true, true, NULL, NULL, &h1, &h2, NULL);
    COLORREF s1, s2, s3, s4, s5;
    // The expected hover colours are asked of the installed paint manager rather than written as
    // numbers, so the test holds for whichever skin is active. Of the five results, the third and
    // fourth are the item's pair.
    g_PaintManagerHolder.GetPaintManager()->GetOneNoteTabItemColors(false, true, true, s1, s2, s3, s4, s5);
    EXPECT_EQ(s3, h1);
    EXPECT_EQ(s4, h2);
    // Hovered but disabled: its own pair again.
    strip.GetItemColors(0, false, true, false, NULL, NULL, &h1, &h2, NULL);
    // h1 still held the skin's colour from the call before, so this also shows that the disabled
    // case writes its result anew.
    EXPECT_EQ(RGB(10, 20, 30), h1);
}

TEST(NotebookStrip, MovingCarriesTheColoursWithTheItem)
{
    CExtTabOneNoteWnd strip;
    for (int i = 0; i < 4; ++i)
        strip.InsertItem((L"n" + std::to_wstring(i)).c_str());
    strip.SetCurSel(0);
    // The order becomes n1, n2, n3, n0. The selection belongs to the item and not to the position,
    // so the selected index goes from 0 to 3.
    ASSERT_TRUE(strip.MoveItem(0, 3));
    EXPECT_EQ(L"n0", std::wstring(strip.GetItemText(3)));
    EXPECT_EQ(Dark(0), NoteItem(strip, 3)->m_clr2);
    EXPECT_EQ(3, strip.GetCurSel());
    // Moving back to the middle gives n1, n0, n2, n3, again with colours and selection following
    // n0.
    ASSERT_TRUE(strip.MoveItem(3, 1));
    EXPECT_EQ(Dark(0), NoteItem(strip, 1)->m_clr2);
    EXPECT_EQ(1, strip.GetCurSel());
    // Four inserts drew four pairs; a move that inserted the item afresh with automatic colours
    // would have raised the counter.
    EXPECT_EQ(4u, strip.GetColorCounter());
}

// Gives each test a 600 by 40 strip in a popup parent that starts hidden. Most tests print the
// strip into a canvas and so need nothing on the screen; the one that reads screen pixels shows
// the parent itself.
class NotebookWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 600, 100), NULL, 0));
        ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 600, 40), 10, WS_CHILD | WS_VISIBLE,
                                   CExtTabWnd::tabBoldSelection | CExtTabWnd::tabShowClose));
    }
    void TearDown() override
    {
        m_strip.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The tests read item rectangles straight after inserting or hiding items, before any
    // painting, so the layout is marked stale and worked out at once.
    void Layout()
    {
        m_strip.InvalidateLayout(false);
        m_strip.RecalcLayout();
    }
    CWnd m_parent;
    CExtTabOneNoteWnd m_strip;
};

TEST_F(NotebookWindow, OnlyTheFirstVisibleItemIsLongerAndAllAreNineteenThick)
{
    for (int i = 0; i < 3; ++i)
        m_strip.InsertItem(L"Same");
    Layout();
    // The captions are equal, so the text gives no difference in width and what remains is the
    // extra length of the leading item.
    const int w0 = CRect(m_strip.GetItem(0)->GetRect()).Width();
    const int w1 = CRect(m_strip.GetItem(1)->GetRect()).Width();
    EXPECT_EQ(w1 + 16, w0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(19, CRect(m_strip.GetItem(i)->GetRect()).Height());
    // With item 0 hidden, item 1 leads and must take the longer width w0, while item 2 keeps w1.
    // The extra length therefore goes by visibility and not by index 0.
    m_strip.GetItem(0)->ModifyStyle(0, Item::styleHidden);
    Layout();
    EXPECT_EQ(w0, CRect(m_strip.GetItem(1)->GetRect()).Width());
    EXPECT_EQ(w1, CRect(m_strip.GetItem(2)->GetRect()).Width());
    int nStart = 0, nEnd = 0, nEdge = 0;
    m_strip.QueryItemSpacing(nStart, nEnd, nEdge);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(2, nEnd);
    EXPECT_EQ(3, nEdge);
    EXPECT_EQ(3, m_strip.GetItemAreaRect().top);
    EXPECT_TRUE(m_strip.IsNotebookStyle());
    EXPECT_TRUE(m_strip.IsHoverRepaintNeeded());
}

TEST_F(NotebookWindow, TheBandTakesTheSelectedItemsSecondColour)
{
    // Both colours are given, so the expected band does not depend on the automatic pairs.
    m_strip.InsertItem(L"One", NULL, 0, -1, 0, RGB(250, 240, 230), RGB(200, 100, 50));
    m_strip.InsertItem(L"Two", NULL, 0, -1, 0, RGB(230, 240, 250), RGB(50, 100, 200));
    m_strip.SetCurSel(1);
    std::unique_ptr<mfctest::Canvas> canvas = controlstest::PrintClientCanvas(m_strip.m_hWnd);
    ASSERT_TRUE(canvas != nullptr);
    const CRect frame(m_strip.GetFrameRect());
    ASSERT_FALSE(frame.IsRectEmpty());
    // Column 590 of the 600 pixel wide strip lies far to the right of two short captions, so the
    // pixel shows the band and not an item.
    EXPECT_EQ(RGB(50, 100, 200), canvas->Pixel(590, frame.top + 2));
    m_strip.SetCurSel(0);
    // A canvas is a snapshot, so the strip has to be printed again after the selection changes.
    canvas = controlstest::PrintClientCanvas(m_strip.m_hWnd);
    EXPECT_EQ(RGB(200, 100, 50), canvas->Pixel(590, frame.top + 2));
}

TEST_F(NotebookWindow, TheOutlineAndInnerLineHaveTheirFixedColours)
{
    m_strip.InsertItem(L"One");
    m_strip.InsertItem(L"Two");
    m_strip.InsertItem(L"Three");
    m_strip.SetCurSel(0);
    std::unique_ptr<mfctest::Canvas> canvas = controlstest::PrintClientCanvas(m_strip.m_hWnd);
    ASSERT_TRUE(canvas != nullptr);
    // Item 1 (not selected, not first): top edge from its start + 6 to the
    // chamfer, the inner line one pixel below.
    const CRect rc = m_strip.GetItemClientRect(1);
    // The middle column keeps clear of the slant at one end and the chamfer at the other, where
    // the top edge is not a straight line.
    const int x = rc.left + rc.Width() / 2;
    EXPECT_EQ(COLORREF(0xBEBEBE), canvas->Pixel(x, rc.top));
    EXPECT_EQ(COLORREF(0xF0F0F0), canvas->Pixel(x, rc.top + 1));
    // The far side's outline column (the last column of the shape).
    EXPECT_EQ(COLORREF(0xBEBEBE), canvas->Pixel(rc.right - 1, rc.top + 8));
}

TEST_F(NotebookWindow, TheSelectedItemIsPaintedOverBothNeighbours)
{
    m_strip.InsertItem(L"One");
    m_strip.InsertItem(L"Two");
    m_strip.InsertItem(L"Three");
    m_strip.SetCurSel(1);
    std::unique_ptr<mfctest::Canvas> canvas = controlstest::PrintClientCanvas(m_strip.m_hWnd);
    ASSERT_TRUE(canvas != nullptr);
    // The selected item's slant lies over item 0's far end: the pixel just
    // inside item 0 near the bottom belongs to the selected item's fill,
    // which is not item 0's own gradient colour at that point.
    const CRect rc0 = m_strip.GetItemClientRect(0), rc1 = m_strip.GetItemClientRect(1);
    // Six pixels left of the selected item's rectangle is still item 0's ground, so a different
    // colour here shows that the selected shape reaches beyond its own rectangle and was painted
    // later.
    const COLORREF clrOverlap = canvas->Pixel(rc1.left - 6, rc1.bottom - 2);
    // Taken from the same row as the overlap pixel, so a gradient running from top to bottom
    // cannot account for the difference.
    const COLORREF clrOwn0 = canvas->Pixel(rc0.left + rc0.Width() / 2, rc1.bottom - 2);
    EXPECT_NE(clrOwn0, clrOverlap);
}

TEST_F(NotebookWindow, PrintingGivesWhatPaintingPutOnTheScreen)
{
    m_strip.InsertItem(L"One");
    m_strip.InsertItem(L"Two");
    m_strip.SetCurSel(1);
    // Screen pixels can be read only from a visible window; this shows the parent without
    // activating it.
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    controlstest::UpdateNow(m_strip.m_hWnd);
    controlstest::PumpFor(50);
    std::unique_ptr<mfctest::Canvas> canvas = controlstest::PrintClientCanvas(m_strip.m_hWnd);
    ASSERT_TRUE(canvas != nullptr);
    int nDiffer = 0;
    // Samples a grid of 86 columns by 14 rows, 1204 points. Counting the differences gives one
    // failure with a total instead of one for each point.
    for (int x = 0; x < 600; x += 7)
        for (int y = 0; y < 40; y += 3)
            if (controlstest::ScreenPixel(m_strip.m_hWnd, x, y) != canvas->Pixel(x, y))
                ++nDiffer;
    EXPECT_EQ(0, nDiffer);
    m_parent.ShowWindow(SW_HIDE);
}

TEST(NotebookStripSubclass, StartsAtTheTopWithBoldSelectionAndNoButtonsShown)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                CRect(0, 0, 200, 100), NULL, 0));
    // A plain STATIC window stands in for a control that already exists. It is given no strip
    // styles by name, so the style read after subclassing shows what the strip sets up for itself.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | 0x0011, 0, 0, 200, 30, parent.m_hWnd, NULL,
                                  AfxGetInstanceHandle(), NULL);
    {
        // The inner scope ends the strip object, its window already destroyed, before the parent
        // window goes.
        CExtTabOneNoteWnd strip;
        ASSERT_TRUE(strip.SubclassWindow(hWnd));
        EXPECT_EQ(DWORD(0x405340), strip.GetTabStyle());
        EXPECT_EQ(0, strip.GetOrientation());
        EXPECT_TRUE(strip.IsBoldSelectionActive());
        EXPECT_EQ(0u, strip.GetTabStyle() & (CExtTabWnd::tabShowClose | CExtTabWnd::tabShowHelp |
                                             CExtTabWnd::tabShowTabList));
        strip.DestroyWindow();
    }
    parent.DestroyWindow();
}

} // namespace
