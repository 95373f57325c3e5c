// Popup menus and separators under the Office 2007 skins: the frame image of
// menus opened from a menu bar in every edition (the Office 2003 drawing
// where an edition has no image), margins, the split highlight's rows, the
// skinned check mark, the icon column's edge lines, grooved separators of
// toolbars and status bars, the resize gripper and the caption band, and
// which objects use the flat menu look.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtBarNcAreaButton.h"
#include "ExtCmdIcon.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtStatusControlBar.h"
#include "ExtToolControlBar.h"
#include "GdiObjectCount.h"
#include "Office2007PaintTest.h"

#include <memory>

namespace {

using mfctest::Canvas;
using skintest::DifferingPixels;
using skintest::Drawn;
using skintest::InstallOffice2007;
using PAINTMENUITEMDATA = CExtPaintManager::PAINTMENUITEMDATA;

// Checks the menu drawing by comparing pictures: a skin method paints onto a memory canvas, and
// the expected picture comes from the skin's own image members or from a base class method called
// by its qualified name. Every test installs the edition it needs and checks the returned pointer
// before painting. Several then overwrite the skin's public fields, so a colour or margin in the
// result can be traced to a known value. The menu class below supplies flags and direction, and
// MenuItemAt supplies the item record whose remaining flags a test sets before painting. Canvases
// filled with an odd colour show by counting which pixels were left alone.
class Office2007Menus : public skintest::Office2007PaintTest {};

// A menu whose track flags and layout direction the test sets.
class Office2007TestMenu : public CExtPopupMenuWnd {
public:
    // Sets only the flags and the direction. No window is created, so the skin methods under test
    // have to work from the menu object alone.
    explicit Office2007TestMenu(DWORD dwFlags, bool bRightToLeft = false) : m_bRightToLeft(bRightToLeft)
    {
        SetTrackFlags(dwFlags);
    }
    // Answers from the stored flag, so a right-to-left menu can be tested without a mirrored
    // window behind it.
    bool IsRightToLeft() const override { return m_bRightToLeft; }

private:
    bool m_bRightToLeft;
};

// Marks a menu as opened from a menu bar. With 0 in its place and no parent menu, the tests below
// expect the base look.
const DWORD kBarMenu = CExtPopupMenuWnd::trackBarMenu;

// Uses one rectangle for both rectangle arguments and an icon column 24 pixels wide, the width
// that the coordinates in the icon tests are worked out from. The single true among the literals
// is the enabled state. Flags such as m_bChecked, m_bPopup and m_bSplitPopup are set by the
// callers afterwards.
PAINTMENUITEMDATA MenuItemAt(CObject* pMenu, const CRect& rc, bool bSelected)
{
    return PAINTMENUITEMDATA(pMenu, rc, rc, 24, L"Item", L"", NULL, false, bSelected, false, false, false, true,
                             false, false, false, 1);
}

}  // namespace

// Runs three kinds of menu through every edition: opened from a bar, the ribbon file menu, and
// neither. The expected picture is chosen at run time from whether the edition's image is loaded,
// so an edition without one tests the fallback instead of failing.
TEST_F(Office2007Menus, SkinnedMenusGetTheFrameImageInEveryEditionAndOthersTheBaseFrame)
{
    const CRect rc(0, 0, 120, 80);
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        // Built anew for each edition, because the rows point into that edition's skin object. The
        // file menu takes its margins as the padding of its frame image. The last row has no image
        // at all and stands for a menu that is not skinned.
        struct Case {
            DWORD dwFlags;
            CExtBitmapCache* pImage;
            RECT rcPadding;
        } cases[] = {
            {kBarMenu, &pSkin->m_bmpMenuFrame, pSkin->m_rcMenuFramePadding},
            {kBarMenu | CExtPopupMenuWnd::trackRibbonFileMenu, &pSkin->m_bmpMenuFrameFile, pSkin->m_rcMenuMarginsFile},
            {0, NULL, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.dwFlags);
            Office2007TestMenu menu(c.dwFlags);
            const auto drawn = Drawn(rc.Width(), rc.Height(), [&](CDC& dc) { pSkin->PaintMenuFrame(dc, rc, &menu); });
            // A missing pointer and an empty image both lead to the base frame, so the two have to
            // be told apart from a loaded image before the pointer is used.
            const bool bImage = c.pImage != NULL && !c.pImage->IsEmpty();
            const auto expected = Drawn(rc.Width(), rc.Height(), [&](CDC& dc) {
                // The qualified call in the else branch bypasses virtual dispatch. Without the
                // class name it would run the skin's own override and compare the method with
                // itself.
                if (bImage)
                    c.pImage->AlphaBlendSkinWhole(dc.GetSafeHdc(), rc, c.rcPadding, 2);
                else
                    pSkin->CExtPaintManagerOffice2003::PaintMenuFrame(dc, rc, &menu);
            });
            EXPECT_EQ(0, DifferingPixels(expected, drawn));
        }
    }
}

// The comparison over all editions would also hold if no frame image were ever loaded, so this
// test demands the image and a visible difference from the base frame.
TEST_F(Office2007Menus, TheFirstReleaseHasAFrameImageAndAWhiteFaceDrawsTheBaseFrame)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpMenuFrame.IsEmpty());
    const CRect rc(0, 0, 60, 40);
    Office2007TestMenu menu(kBarMenu);
    const auto skinned = Drawn(60, 40, [&](CDC& dc) { pSkin->PaintMenuFrame(dc, rc, &menu); });
    const auto base = Drawn(60, 40, [&](CDC& dc) { pSkin->CExtPaintManagerOffice2003::PaintMenuFrame(dc, rc, &menu); });
    // A one-pixel outline of a 60 by 40 menu has 2 * (60 + 40) - 4 = 196 pixels, so a difference
    // of more than 100 is a change of look and not a few stray pixels.
    EXPECT_GT(DifferingPixels(base, skinned), 100);
    // From here on the skin must ignore its image although it is still loaded. The two pictures
    // above have to be taken before this call.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    const auto white = Drawn(60, 40, [&](CDC& dc) { pSkin->PaintMenuFrame(dc, rc, &menu); });
    // The base frame is drawn again under the white face, so that both pictures of the comparison
    // are made with the same system colours.
    const auto whiteBase =
        Drawn(60, 40, [&](CDC& dc) { pSkin->CExtPaintManagerOffice2003::PaintMenuFrame(dc, rc, &menu); });
    EXPECT_EQ(0, DifferingPixels(whiteBase, white));
}

TEST_F(Office2007Menus, MarginsOfSkinnedFileAndOtherMenus)
{
    // The rectangles hold four widths and not coordinates: CRect(8, 8, 8, 26) is 8 pixels at the
    // left, top and right, and 26 at the bottom.
    struct Row {
        const char* name;
        DWORD dwFlags;
        CRect expected;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R1", kBarMenu, CRect(1, 1, 1, 1)},
        {"CExtPaintManagerOffice2007_R1", kBarMenu | CExtPopupMenuWnd::trackRibbonFileMenu, CRect(8, 8, 8, 26)},
        {"CExtPaintManagerOffice2007_R3_Obsidian", kBarMenu | CExtPopupMenuWnd::trackRibbonFileMenu,
         CRect(6, 18, 6, 29)},
        {"CExtPaintManagerOffice2010_R1", kBarMenu, CRect(1, 1, 1, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(row.name);
        ASSERT_NE(nullptr, pSkin);
        // Gives the ordinary margins a known value in every row. The file menu rows still expect
        // other numbers, such as 6, 18, 6, 29, which shows that a file menu does not read this
        // field.
        pSkin->m_rcMenuMargins = {1, 1, 1, 1};
        Office2007TestMenu menu(row.dwFlags);
        RECT rc = {};
        EXPECT_EQ(row.expected, CRect(pSkin->GetMenuMargins(rc, &menu)));
        // A menu not opened from a menu bar keeps the base margins.
        Office2007TestMenu plain(row.dwFlags & ~kBarMenu);
        // Two separate rectangles, so the result of the base call cannot pass for that of the
        // skin. In the file menu rows the plain menu still carries the file menu flag, which alone
        // must not bring the skinned margins.
        RECT rcBase = {}, rcPlain = {};
        pSkin->CExtPaintManagerOffice2003::GetMenuMargins(rcBase, &plain);
        EXPECT_EQ(CRect(rcBase), CRect(pSkin->GetMenuMargins(rcPlain, &plain)));
    }
    // A sub-menu of a bar menu is skinned too.
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    // Four different numbers, so that two swapped sides would show.
    pSkin->m_rcMenuMargins = {4, 5, 6, 7};
    Office2007TestMenu parent(kBarMenu), child(0);
    // The child has no flags of its own. The only thing that ties it to a bar menu is this parent
    // pointer, which the skin has to follow.
    child.m_pWndParentMenu = &parent;
    RECT rc = {};
    EXPECT_EQ(CRect(4, 5, 6, 7), CRect(pSkin->GetMenuMargins(rc, &child)));
    // Drops the link that was set by hand before the two menus are destroyed.
    child.m_pWndParentMenu = NULL;
}

// Paints a hot item and compares sample pixels with the image rows named in the table, once for
// the part that runs the command and once for the part with the arrow.
TEST_F(Office2007Menus, SplitHighlightRowsByEditionPointerAndDirection)
{
    // The first release has the images; a later edition gets copies of them
    // to show its own rows.
    CExtPaintManagerOffice2007_Impl* pR1 = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pR1);
    ASSERT_FALSE(pR1->m_bmpMenuSplitLeft.IsEmpty());
    // Created by class name and not installed, so the first release stays the installed skin while
    // both are painted with. The unique_ptr owns the object.
    std::unique_ptr<CExtPaintManagerOffice2007_Impl> pLater(dynamic_cast<CExtPaintManagerOffice2007_Impl*>(
        CRuntimeClass::CreateObject("CExtPaintManagerOffice2007_R2_LunaBlue")));
    ASSERT_NE(nullptr, pLater);
    // The arrow image is part of the list because a skin without it does not claim the highlight,
    // as the next test shows, and nothing would be painted.
    for (auto member : {&CExtPaintManagerOffice2007_Impl::m_bmpMenuSplitLeft,
                        &CExtPaintManagerOffice2007_Impl::m_bmpMenuSplitRight,
                        &CExtPaintManagerOffice2007_Impl::m_bmpMenuSplitLargeLeft,
                        &CExtPaintManagerOffice2007_Impl::m_bmpMenuSplitLargeRight,
                        &CExtPaintManagerOffice2007_Impl::m_bmpMenuSplitArrow})
        (pLater.get()->*member) = (pR1->*member);

    // An unsplit item shows one row in both parts, 2 in the first release and 1 later. A closed
    // split item shows 2 and 1. With its menu open the arrow part takes row 2, while the command
    // part stays at 2 in the first release and drops to 1 later. Direction moves the parts but
    // does not change their rows.
    struct Row {
        bool bR1, bSplit, bPopupOpen, bRightToLeft;
        int nRowCommand, nRowArrow;
    } rows[] = {
        {true, false, false, false, 2, 2},  {false, false, false, false, 1, 1},
        {true, true, false, false, 2, 1},   {true, true, true, false, 2, 2},
        {false, true, false, false, 2, 1},  {false, true, true, false, 1, 2},
        {false, true, false, true, 2, 1},   {true, false, false, true, 2, 2},
    };
    const CRect rcItem(0, 0, 120, 22);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "R1 " << row.bR1 << " split " << row.bSplit << " open "
                                        << row.bPopupOpen << " rtl " << row.bRightToLeft);
        CExtPaintManagerOffice2007_Impl* pSkin = row.bR1 ? pR1 : pLater.get();
        Office2007TestMenu menu(kBarMenu, row.bRightToLeft);
        PAINTMENUITEMDATA data = MenuItemAt(&menu, rcItem, true);
        data.m_bPopup = true;
        data.m_bSplitPopup = row.bSplit;
        data.m_bPopupOpen = row.bPopupOpen;
        bool bClaimed = false;
        Canvas canvas(120, 22);
        bClaimed = pSkin->ClaimMenuItemSelection(canvas.DC(), data);
        EXPECT_TRUE(bClaimed);
        // The middle of each part shows the row the table names.
        const CRect rcCommand = row.bRightToLeft ? CRect(16, 0, 120, 22) : CRect(0, 0, 104, 22);
        // The arrow part is 16 pixels wide, so a 120-pixel item is divided at 104, or at 16 when
        // it runs from right to left.
        const CRect rcArrow = row.bRightToLeft ? CRect(0, 0, 16, 22) : CRect(104, 0, 120, 22);
        Canvas expected(120, 22);
        // Rows are 22 pixels high: row 2 of the command image is the strip from y = 44 to 66. This
        // picture has the two highlights but no arrow, which the count further down relies on.
        pSkin->m_bmpMenuSplitLeft.AlphaBlendSkin(expected.Handle(), rcCommand, CRect(0, row.nRowCommand * 22, 90,
                                                 row.nRowCommand * 22 + 22), pSkin->m_rcMenuSplitPadding[2], 2);
        pSkin->m_bmpMenuSplitRight.AlphaBlendSkin(expected.Handle(), rcArrow,
                                                  CRect(0, row.nRowArrow * 22, 24, row.nRowArrow * 22 + 22),
                                                  pSkin->m_rcMenuSplitPadding[3], 2);
        // The command part is sampled at its centre. The arrow part is sampled near its outer
        // edge, away from the arrow in the middle: column 13 of 16 from left to right, and its
        // mirror image, column 2, from right to left.
        const CPoint ptCommand = rcCommand.CenterPoint(), ptArrowEdge(rcArrow.left + (row.bRightToLeft ? 2 : 13), 11);
        EXPECT_EQ(expected.Pixel(ptCommand.x, ptCommand.y), canvas.Pixel(ptCommand.x, ptCommand.y));
        // Read at y = 3, above the arrow. The y of ptArrowEdge is not used.
        EXPECT_EQ(expected.Pixel(ptArrowEdge.x, 3), canvas.Pixel(ptArrowEdge.x, 3));
        // The sub-menu arrow sits in the middle of the arrow part.
        int nArrowPixels = 0;
        // Compares the whole arrow part with the picture that lacks the arrow, so each differing
        // pixel belongs to what the skin drew on top of the highlight.
        for (int y = 0; y < 22; ++y)
            for (int x = rcArrow.left; x < rcArrow.right; ++x)
                nArrowPixels += canvas.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_GT(nArrowPixels, 4);
    }
}

// The return value tells the caller whether the highlight has been drawn. When it is false the
// canvas must be untouched, or the caller's own highlight would land on top of half-finished
// painting.
TEST_F(Office2007Menus, SplitHighlightIsLeftToTheCallerWhereTheSkinDoesNotDrawIt)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    const CRect rcItem(0, 0, 100, 22);
    // The fourth row shows that bEverywhere replaces the need for a bar menu. The last shows that
    // a missing arrow image alone is enough to refuse an item that would otherwise be claimed.
    struct Row {
        const char* what;
        DWORD dwFlags;
        bool bSelected, bEverywhere, bEmptyArrow, bClaimed;
    } rows[] = {
        {"hot item of a bar menu", kBarMenu, true, false, false, true},
        {"item that is not hot", kBarMenu, false, false, false, false},
        {"menu not opened from a bar", 0, true, false, false, false},
        {"everywhere", 0, true, true, false, true},
        {"no arrow image", kBarMenu, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Keeps a copy of the image, since a row may empty the skin's own. It is put back at the
        // end of each pass, so the rows do not depend on their order.
        CExtBitmapCache arrow(pSkin->m_bmpMenuSplitArrow);
        if (row.bEmptyArrow)
            pSkin->m_bmpMenuSplitArrow.Empty();
        pSkin->m_bSplitMenuItemsEverywhere = row.bEverywhere;
        Office2007TestMenu menu(row.dwFlags);
        PAINTMENUITEMDATA data = MenuItemAt(&menu, rcItem, row.bSelected);
        // The fill is a colour unlikely to come from the skin, so one painted pixel brings the
        // count below 100 * 22 = 2200.
        Canvas canvas(100, 22, RGB(1, 2, 3));
        EXPECT_EQ(row.bClaimed, pSkin->ClaimMenuItemSelection(canvas.DC(), data));
        // What is not claimed is not painted.
        if (!row.bClaimed) {
            EXPECT_EQ(100 * 22, canvas.Count(RGB(1, 2, 3)));
        }
        pSkin->m_bmpMenuSplitArrow = arrow;
    }
    pSkin->m_bSplitMenuItemsEverywhere = false;
}

// Row 0 of the box and mark images is for enabled items and row 1 for disabled ones. The
// indeterminate state has no row of its own: it uses row 0 at alpha 64, about a quarter of full
// strength.
TEST_F(Office2007Menus, CheckMarkRowsAndFaintAlpha)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpMenuCheckMark.IsEmpty());
    const CRect rcItem(0, 0, 100, 22);
    struct Row {
        bool bEnabled, bIndeterminate;
        int nRow;
        BYTE nAlpha;
    } rows[] = {{true, false, 0, 255}, {false, false, 1, 255}, {true, true, 0, 64}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bEnabled << row.bIndeterminate);
        Office2007TestMenu menu(kBarMenu);
        PAINTMENUITEMDATA data = MenuItemAt(&menu, rcItem, false);
        data.m_bChecked = true;
        data.m_bEnabled = row.bEnabled;
        data.m_bIndeterminate = row.bIndeterminate;
        const auto drawn = Drawn(100, 22, [&](CDC& dc) { pSkin->PaintMenuItemIcon(dc, data); });
        // Box and mark at their own sizes in the middle of the 24-pixel
        // icon column, both faint for an item in the indeterminate state.
        const auto expected = Drawn(100, 22, [&](CDC& dc) {
            // The box is 20 pixels square in a 24 by 22 area, so it starts at ((24 - 20) / 2, (22
            // - 20) / 2) = (2, 1); the 16-pixel mark starts at (4, 3) in the same way. For a
            // disabled item the sources begin at y = 20 and y = 16. The box goes first, as the
            // mark is blended over it.
            pSkin->m_bmpMenuCheckBackground.AlphaBlendStretch(dc.GetSafeHdc(), 2, 1, 20, 20, 0, row.nRow * 20, 20, 20,
                                                              row.nAlpha);
            pSkin->m_bmpMenuCheckMark.AlphaBlendStretch(dc.GetSafeHdc(), 4, 3, 16, 16, 0, row.nRow * 16, 16, 16,
                                                        row.nAlpha);
        });
        EXPECT_EQ(0, DifferingPixels(expected, drawn));
    }
    // A radio item keeps the base look.
    Office2007TestMenu menu(kBarMenu);
    PAINTMENUITEMDATA data = MenuItemAt(&menu, rcItem, false);
    data.m_bChecked = data.m_bRadio = true;
    const auto radio = Drawn(100, 22, [&](CDC& dc) { pSkin->PaintMenuItemIcon(dc, data); });
    // The comparison is with the XP class, further up than the Office 2003 class that serves as
    // the base look in the frame, margin and caption tests.
    const auto base = Drawn(100, 22, [&](CDC& dc) { pSkin->CExtPaintManagerXP::PaintMenuItemIcon(dc, data); });
    EXPECT_EQ(0, DifferingPixels(base, radio));
}

// Sets the two line colours by hand and checks where the lines fall, that they run the full
// height, and that nothing else is painted.
TEST_F(Office2007Menus, IconColumnEdgeLines)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    struct Row {
        // A COLORREF has red in its lowest byte, so 0x0000FF is red and 0x00FF00 is green. The
        // value -1 stands for no line.
        COLORREF clrInner, clrOuter;
        bool bRightToLeft;
    } rows[] = {{0x0000FF, 0x00FF00, false}, {COLORREF(-1), 0x00FF00, false}, {0x0000FF, 0x00FF00, true}};
    const COLORREF clrFill = RGB(9, 9, 9);
    for (const Row& row : rows) {
        pSkin->m_clrMenuIconColumnLine[0] = row.clrInner;
        pSkin->m_clrMenuIconColumnLine[1] = row.clrOuter;
        Office2007TestMenu menu(kBarMenu, row.bRightToLeft);
        PAINTMENUITEMDATA data = MenuItemAt(&menu, CRect(0, 0, 100, 22), false);
        Canvas canvas(100, 22, clrFill);
        pSkin->PaintMenuItemAfterBackground(canvas.DC(), data);
        // From left to right the icon column covers x = 0 to 23, so the inner line is its last
        // column, 23, and the outer line is 24. Mirrored, the column covers 76 to 99 and the lines
        // are at 76 and 75.
        const int xInner = row.bRightToLeft ? 100 - 24 : 23, xOuter = row.bRightToLeft ? 100 - 25 : 24;
        EXPECT_EQ(row.clrInner == COLORREF(-1) ? clrFill : row.clrInner, canvas.Pixel(xInner, 10));
        EXPECT_EQ(row.clrOuter, canvas.Pixel(xOuter, 0));
        EXPECT_EQ(row.clrOuter, canvas.Pixel(xOuter, 21));
        // Two lines leave 98 of 100 columns, or 22 * 98 = 2156 pixels, in the fill colour. Without
        // the inner line its 22 pixels are added, which gives 2178.
        EXPECT_EQ(22 * 98 + (row.clrInner == COLORREF(-1) ? 22 : 0), canvas.Count(clrFill));
    }
}

TEST_F(Office2007Menus, SeparatorsOfStatusBarsKeepTheirLengthAndToolbarsShortenThem)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtStatusControlBar status;
    CExtToolControlBar toolbar;
    // The groove is two pixels thick and centred: at x = 4 to 6 in a width of 10, or y = 9 to 11
    // in a height of 20. A toolbar takes one pixel off each end of a vertical line and two off
    // each end of a horizontal one; a status bar takes none.
    struct Row {
        CObject* pHelper;
        bool bVertical;
        CRect expectedLine;
    } rows[] = {
        {&status, true, CRect(4, 0, 6, 20)},  {&toolbar, true, CRect(4, 1, 6, 19)},
        {&status, false, CRect(0, 9, 10, 11)}, {&toolbar, false, CRect(2, 9, 8, 11)},
    };
    const COLORREF clrLight = pSkin->GetColor(3011), clrDark = pSkin->GetColor(3010);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bVertical << (row.pHelper == &status ? " status" : " toolbar"));
        // Both directions use the same rectangle, so only the bVertical argument decides which way
        // the line runs.
        const CRect rc = row.bVertical ? CRect(0, 0, 10, 20) : CRect(0, 0, 10, 20);
        Canvas canvas(10, 20, RGB(1, 2, 3));
        pSkin->PaintMenuSeparator(canvas.DC(), rc, row.bVertical, true, row.pHelper);
        const CRect& l = row.expectedLine;
        // The light line is the left or upper one and the dark line the right or lower one, so
        // opposite corners of the groove identify both.
        EXPECT_EQ(clrLight, canvas.Pixel(l.left, l.top));
        EXPECT_EQ(clrDark, canvas.Pixel(l.right - 1, l.bottom - 1));
        // For a vertical toolbar separator the groove is 2 * 18 = 36 pixels, which must leave 164
        // of the 200 untouched.
        EXPECT_EQ(10 * 20 - l.Width() * l.Height(), canvas.Count(RGB(1, 2, 3)));
    }
}

TEST_F(Office2007Menus, GripperOfAMenuWithoutBarImagesIsTheDotsInItsCorner)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    // The expected picture below holds only when there is no bar image and the dots are loaded, so
    // both conditions are checked first.
    ASSERT_TRUE(pSkin->m_bmpMenuGripperBarV.IsEmpty());
    ASSERT_FALSE(pSkin->m_bmpMenuGripperDots.IsEmpty());
    const CSize sizeDots = pSkin->m_bmpMenuGripperDots.GetSize();
    // A menu that resizes one way reports a fixed width of 10, and one that resizes both ways
    // reports the width of the dots. The height is that of the dots in both cases.
    struct Row {
        DWORD dwFlags;
        int nWidth, nHeight;
    } rows[] = {
        {CExtPopupMenuWnd::trackResizable | CExtPopupMenuWnd::trackResizableOneWay, 10, sizeDots.cy},
        {CExtPopupMenuWnd::trackResizable, sizeDots.cx, sizeDots.cy},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dwFlags);
        Office2007TestMenu menu(kBarMenu | row.dwFlags);
        int nWidth = 0, nHeight = 0;
        pSkin->GetMenuResizingGripperSize(nWidth, nHeight, &menu);
        EXPECT_EQ(row.nWidth, nWidth);
        EXPECT_EQ(row.nHeight, nHeight);
        // The strip is as high as the reported size but 80 pixels wide, so the dots have to be
        // placed against its right edge and not merely at its origin.
        const CRect rc(0, 0, 80, nHeight);
        const auto drawn = Drawn(80, nHeight, [&](CDC& dc) { pSkin->PaintMenuResizingGripper(dc, rc, &menu); });
        const auto expected = Drawn(80, nHeight, [&](CDC& dc) {
            pSkin->m_bmpMenuGripperDots.AlphaBlendWhole(dc.GetSafeHdc(),
                                                        CRect(80 - sizeDots.cx, nHeight - sizeDots.cy, 80, nHeight));
        });
        EXPECT_EQ(0, DifferingPixels(expected, drawn));
    }
}

TEST_F(Office2007Menus, CaptionBandAndText)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpMenuCaption.IsEmpty());
    // A red chosen by the test, so that pixels of the text can be told from the band by their
    // exact colour.
    pSkin->m_clrMenuCaptionText = RGB(200, 0, 0);
    Office2007TestMenu menu(kBarMenu);
    const CRect rc(0, 0, 120, 23);
    const auto band = Drawn(120, 23, [&](CDC& dc) {
        pSkin->m_bmpMenuCaption.AlphaBlendSkinWhole(dc.GetSafeHdc(), rc, pSkin->m_rcMenuCaptionPadding, 2);
    });
    // With an empty text the caption must be the bare band, which checks the image and its padding
    // separately from the text.
    const auto empty = Drawn(120, 23, [&](CDC& dc) { pSkin->PaintMenuCaption(dc, rc, L"", &menu); });
    EXPECT_EQ(0, DifferingPixels(band, empty));
    Canvas canvas(120, 23);
    pSkin->PaintMenuCaption(canvas.DC(), rc, L"Recent", &menu);
    // Only pixels of exactly this colour count. Smoothed glyph edges, mixed with the band, would
    // not add to the number.
    EXPECT_GT(canvas.Count(RGB(200, 0, 0)), 10);
    // Text starts ten pixels in.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_NE(RGB(200, 0, 0), canvas.Pixel(x, y));
    // Without its image the caption is the base one.
    pSkin->m_bmpMenuCaption.Empty();
    // Taken after the image has been emptied, so this part has to stay behind the checks that need
    // the band.
    const auto fallback = Drawn(120, 23, [&](CDC& dc) { pSkin->PaintMenuCaption(dc, rc, L"Recent", &menu); });
    const auto base = Drawn(120, 23, [&](CDC& dc) {
        pSkin->CExtPaintManagerOffice2003::PaintMenuCaption(dc, rc, L"Recent", &menu);
    });
    EXPECT_EQ(0, DifferingPixels(base, fallback));
}

TEST_F(Office2007Menus, ManyPaintsKeepTheGdiObjectCountFlat)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    // The first menu serves the frame, caption and gripper; the second takes the item through the
    // right-to-left path.
    Office2007TestMenu menu(kBarMenu | CExtPopupMenuWnd::trackResizable), rtl(kBarMenu, true);
    Canvas canvas(120, 80);
    auto paint = [&]() {
        pSkin->PaintMenuFrame(canvas.DC(), CRect(0, 0, 120, 80), &menu);
        PAINTMENUITEMDATA data = MenuItemAt(&rtl, CRect(0, 0, 120, 22), true);
        // An item with a sub-menu brings in the arrow part of the highlight, and a checked one
        // brings in the box and the mark.
        data.m_bPopup = data.m_bChecked = true;
        pSkin->ClaimMenuItemSelection(canvas.DC(), data);
        pSkin->PaintMenuItemIcon(canvas.DC(), data);
        pSkin->PaintMenuCaption(canvas.DC(), CRect(0, 0, 120, 23), L"Caption", &menu);
        pSkin->PaintMenuResizingGripper(canvas.DC(), CRect(0, 60, 120, 80), &menu);
    };
    // One round before counting, so that objects created on first use and then kept are already
    // part of the starting number.
    paint();
    const int nBefore = qlmtest::CountLiveGdiHandleTableEntries();
    for (int i = 0; i < 300; ++i)
        paint();
    // The count must be exactly equal: a single handle lost per round would raise it by 300.
    EXPECT_EQ(nBefore, qlmtest::CountLiveGdiHandleTableEntries());
}

// The answer is asked for each kind of object in every edition, then once more with a white button
// face, where the object no longer matters.
TEST_F(Office2007Menus, FlatMenuLookForBarsTheirButtonsFloatingFramesAndMenusOnly)
{
    // None of these objects gets a window, so the skin has to decide from the objects themselves.
    CExtToolControlBar toolbar;
    CExtMenuControlBar menuBar;
    CExtBarButton button;
    CExtBarNcAreaButton captionButton;
    CExtMiniDockFrameWnd floatingFrame;
    Office2007TestMenu menu(kBarMenu);
    CExtStatusControlBar statusBar;
    CExtControlBar pane;
    CWnd plainWindow;
    struct Case {
        const char* strName;
        CObject* pObject;
        bool bFlat;
    };
    // The menu bar counts through its toolbar base. The status bar and the pane are control bars
    // too and still answer false, so being a control bar is not enough. The last row passes a null
    // pointer, which each of the three classes asked below must also accept.
    const Case cases[] = {
        {"toolbar", &toolbar, true},
        {"menu bar (a toolbar)", &menuBar, true},
        {"bar button", &button, true},
        {"bar caption button", &captionButton, true},
        {"floating frame", &floatingFrame, true},
        {"popup menu", &menu, true},
        {"status bar", &statusBar, false},
        {"docking pane", &pane, false},
        {"plain window", &plainWindow, false},
        {"no object", NULL, false},
    };
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.strName);
            EXPECT_EQ(c.bFlat, pSkin->IsFlatMenuStyle(c.pObject));
        }
    }
    // In high contrast every object is flat; the XP look answers so for
    // any object, the base look for none.
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R2_LunaBlue");
    ASSERT_NE(nullptr, pSkin);
    // Has to follow the loop over the editions, because it turns every answer of the skin to true.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    CExtPaintManagerXP xp;
    CExtPaintManager base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        EXPECT_TRUE(pSkin->IsFlatMenuStyle(c.pObject));
        EXPECT_TRUE(xp.IsFlatMenuStyle(c.pObject));
        EXPECT_FALSE(base.IsFlatMenuStyle(c.pObject));
    }
}
