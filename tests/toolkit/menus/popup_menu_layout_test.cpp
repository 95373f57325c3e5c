// Popup menu geometry: item measuring, displayed items, sizes, row breaks
// of the button layout, special areas and hit testing.
#include <gtest/gtest.h>

#include <algorithm>

#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

namespace {

CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }

// Width of a text in the paint manager's normal font, the one the expected item widths are based
// on. DT_CALCRECT only fills the rectangle and draws nothing. The ampersand of an access key is no
// part of the shown width, so callers pass the text without it.
int TextWidth(LPCTSTR s)
{
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, PM()->m_FontNormal.GetSafeHandle());
    RECT rc = {0, 0, 0, 0};
    ::DrawTextW(hDC, s, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return rc.right - rc.left;
}

TEST(MenuLayout, ItemWidthJoinsTextAndAcceleratorWithoutGap)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    ASSERT_TRUE(popup.InsertItemEx(1, -1, L"&Open", L"Ctrl+O"));
    // A reference, not a copy: after the second measuring below it shows the new icon area width.
    const CExtPopupMenuWnd::MENUITEMDATA& item = popup.GetItemData(0);
    // Text and accelerator are measured as one string, so no gap is added between them; the fixed
    // parts come to 46, plus the icon area.
    EXPECT_EQ(item.m_nWidth, TextWidth(L"OpenCtrl+O") + 4 + 26 + 16 + item.m_nIconAreaWidth);
    EXPECT_GE(item.m_nHeight, PM()->ScaleDpi(22, 1));
    popup.SetTrackFlags(CExtPopupMenuWnd::trackNoAccelTexts);
    // Measured again explicitly, because m_nWidth still holds the width with the accelerator.
    popup.GetItemData(0).MeasureItem();
    EXPECT_EQ(popup.GetItemData(0).m_nWidth, TextWidth(L"Open") + 4 + 26 + 16 + item.m_nIconAreaWidth);
}

TEST(MenuLayout, SeparatorsAtTheEdgesAndInARowAreHidden)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    popup.InsertItem(0);
    popup.InsertItemEx(1, -1, L"one");
    popup.InsertItem(0);
    popup.InsertItem(0);
    popup.InsertItemEx(2, -1, L"two");
    popup.InsertItem(0);
    // The indices are 0 separator, 1 one, 2 and 3 separators, 4 two, 5 separator. Of a run only
    // the first stays, so 2 is displayed and 3 is not; 0 and 5 have no item on their outer side.
    EXPECT_FALSE(popup.IsItemDisplayed(0));
    EXPECT_TRUE(popup.IsItemDisplayed(2));
    EXPECT_FALSE(popup.IsItemDisplayed(3));
    EXPECT_FALSE(popup.IsItemDisplayed(5));
    EXPECT_TRUE(popup.HasHiddenItems());
    // A separator hidden only at the bottom gives no expand button.
    CExtPopupMenuWnd tail;
    ASSERT_TRUE(tail.CreateRootMenu(NULL));
    tail.InsertItemEx(1, -1, L"one");
    tail.InsertItem(0);
    EXPECT_FALSE(tail.IsItemDisplayed(1));
    EXPECT_FALSE(tail.HasHiddenItems());
    // The hidden separator adds no height: one item and its single pixel of spacing remain.
    EXPECT_EQ(tail.m_sizeContent.cy, tail.GetItemData(0).m_nHeight + 1);
}

TEST(MenuLayout, SeparatorsOnlyMenu)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    popup.InsertItem(0);
    popup.InsertItem(0);
    EXPECT_TRUE(popup.HasHiddenItems());
    // With no separator displayed the content has no height, while the width still keeps its
    // minimum of 80.
    EXPECT_EQ(popup.m_sizeContent, CSize(80, 0));
    const CRect M = popup.GetBorderMargins();
    const int S = popup.GetShadowSize();
    const int E = PM()->GetMenuCheckHeight(&popup);
    // Hidden items bring the expand button, so its height E counts although the content is empty.
    // With margins of 3 and 3, S of 4 and E of 16, for example, 26 beats the lower limit of 18,
    // and the menu is 28 high. The cast gives std::max two arguments of the same type.
    const int nHeight = std::max((int)(M.top + M.bottom) + S + E, 2 * S + 10);
    EXPECT_EQ(popup.CalcMenuSize().cy, nHeight + 2);
    EXPECT_GE(popup.CalcMenuSize().cx, 2 * S + 10);
}

TEST(MenuLayout, ShowAllDisplaysEverything)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    // With this flag even a leading separator is displayed, so nothing is left for an expand
    // button.
    popup.SetTrackFlags(CExtPopupMenuWnd::trackShowAll);
    popup.InsertItem(0);
    popup.InsertItemEx(1, -1, L"one");
    EXPECT_TRUE(popup.IsItemDisplayed(0));
    EXPECT_FALSE(popup.HasHiddenItems());
}

TEST(MenuLayout, TenButtonsFormRowsOfFourFourAndTwo)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    for (int i = 0; i < 10; ++i)
        popup.InsertItemEx(100 + i, -1, L"x");
    popup.SetTrackFlags(CExtPopupMenuWnd::trackButtonLayout);
    // Fixed widths make the result independent of the font: 400 in total, split into rows of 160,
    // 160 and 80. They are set after the flags so that measuring cannot replace them.
    for (int i = 0; i < 10; ++i)
        popup.GetItemData(i).m_nWidth = 40;
    popup.CalcRowBreaks(true);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(popup.IsRowEndAfter(i), i == 3 || i == 7) << i;
    // A range narrower than 150 gets no breaks.
    popup.CalcRowBreaks(true, 0, 2);
    // Items 0 to 2 are 120 wide together, below the limit of 150.
    EXPECT_FALSE(popup.IsItemRowBreak(0) || popup.IsItemRowBreak(1) || popup.IsItemRowBreak(2));
}

// Gives the menu a real window without tracking it, so geometry can be checked with no input or
// timers involved. Twelve items of at least 22 pixels need 264 or more, far above the window's
// 120, which makes scrolling necessary.
class MenuWindowLayout : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_popup.CreateRootMenu(NULL));
        for (int i = 0; i < 12; ++i)
            m_popup.InsertItemEx(100 + i, -1, L"Item");
        ASSERT_TRUE(m_popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 150, 120, NULL,
                                     0));
        // Set by hand, and before RecalcLayout, because the layout places the scroll buttons only
        // for a scrollable menu.
        m_popup.SetScrollable(true);
        m_popup.RecalcLayout();
    }
    // The window is destroyed while the member object is still whole.
    void TearDown() override { m_popup.DestroyWindow(); }
    CExtPopupMenuWnd m_popup;
};

TEST_F(MenuWindowLayout, ScrollButtonsHitOnlyWhereTheyLead)
{
    const CRect rcUp = m_popup.GetItemRect(CExtPopupMenuWnd::areaScrollUp);
    const CRect rcDown = m_popup.GetItemRect(CExtPopupMenuWnd::areaScrollDown);
    ASSERT_FALSE(rcUp.IsRectEmpty());
    ASSERT_FALSE(rcDown.IsRectEmpty());
    EXPECT_LT(rcUp.bottom, rcDown.top);
    EXPECT_LE(rcDown.bottom, m_popup.GetAnimationRect().bottom);
    // At position 0 there is nothing above, so the upper button has a rectangle but is not
    // reported as hit.
    EXPECT_NE(m_popup.HitTest(rcUp.CenterPoint()), CExtPopupMenuWnd::areaScrollUp);
    EXPECT_EQ(m_popup.HitTest(rcDown.CenterPoint()), CExtPopupMenuWnd::areaScrollDown);
    ASSERT_LT(m_popup.GetMinScrollPos(), 0);
    m_popup.SetScrollPos(m_popup.GetMinScrollPos());
    // Needed after a direct change of the position, so that the displayed items match it before
    // the hit tests; now the roles of the two buttons are swapped.
    m_popup.UpdateDisplayedItems();
    EXPECT_EQ(m_popup.HitTest(rcUp.CenterPoint()), CExtPopupMenuWnd::areaScrollUp);
    EXPECT_NE(m_popup.HitTest(rcDown.CenterPoint()), CExtPopupMenuWnd::areaScrollDown);
    // Outside the content: nothing.
    EXPECT_EQ(m_popup.HitTest(CPoint(-5, 5)), -1);
}

TEST_F(MenuWindowLayout, ItemsStackInsideTheMargins)
{
    const CRect M = m_popup.GetBorderMargins();
    const CRect rc0 = m_popup.GetItemRect(0);
    const CRect rc1 = m_popup.GetItemRect(1);
    EXPECT_EQ(rc0.left, M.left + 1);
    EXPECT_EQ(rc0.top, M.top + 1);
    // Each item starts one pixel below the end of the one before.
    EXPECT_EQ(rc1.top, rc0.top + m_popup.GetItemData(0).m_nHeight + 1);
    EXPECT_EQ(m_popup.HitTest(rc1.CenterPoint()), 1);
    EXPECT_TRUE(m_popup.GetItemRect(CExtPopupMenuWnd::areaExpand).IsRectEmpty());
    // An index that is neither an item nor a special area gives an empty rectangle instead of
    // failing.
    EXPECT_TRUE(m_popup.GetItemRect(-9).IsRectEmpty());
}

} // namespace

namespace {

TEST_F(MenuWindowLayout, AbsentAreasKeepNoStaleRectangles)
{
    // SetUp has already laid out the buttons, so this layout without scrolling has to clear their
    // rectangles.
    m_popup.SetScrollable(false);
    m_popup.RecalcLayout();
    m_popup.SetScrollable(true);
    // Asked without a new layout, the buttons give what the last layout left: nothing.
    EXPECT_TRUE(m_popup.GetItemRect(CExtPopupMenuWnd::areaScrollDown).IsRectEmpty());
    EXPECT_TRUE(m_popup.GetItemRect(CExtPopupMenuWnd::areaScrollUp).IsRectEmpty());
}

TEST(MenuLayoutNavigation, HiddenItemsLeadToTheExpandButton)
{
    CExtPopupMenuWnd popup;
    ASSERT_TRUE(popup.CreateRootMenu(NULL));
    popup.InsertItem(0); // hidden at the top
    popup.InsertItemEx(1, -1, L"one");
    popup.InsertItemEx(2, -1, L"two");
    ASSERT_TRUE(popup.HasHiddenItems());
    // Index 2 is the last item, where moving on would normally wrap to the start.
    popup.SetCurrentItemIndex(2);
    EXPECT_EQ(popup.GetNextItem(CExtPopupMenuWnd::navNext), CExtPopupMenuWnd::areaExpand);
    popup.SetExpanded(true);
    popup.UpdateDisplayedItems();
    // With nothing hidden the move wraps. Separator 0 is displayed now but cannot be selected, so
    // the next item is 1.
    EXPECT_EQ(popup.GetNextItem(CExtPopupMenuWnd::navNext), 1);
}

} // namespace
