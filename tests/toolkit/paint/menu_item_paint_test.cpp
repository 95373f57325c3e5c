// Popup-menu items in the classic and the flat look: selection, icon
// column, check marks on their background, right-to-left layout, and no
// leaks.
#include "ButtonPaintTestSupport.h"

#include "ExtCmdIcon.h"
#include "ExtPopupMenuWnd.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

namespace {

using namespace buttontest;
// The record's constructor takes a long run of bare flags, so the tests mostly start from Item()
// and then set named members such as m_bChecked. They call the constructor themselves where the
// menu or the rectangle has to differ.
typedef CExtPaintManager::PAINTMENUITEMDATA ItemData;

// The icon column is as wide as the item is high, so a 16 x 16 box in it has (24 - 16) / 2 = 4
// free pixels on each side. The pixel checks rely on this: x 2 lies in the column beside the box,
// x kWidth - 3 = 197 in the text part near the far edge, and y 12 on the middle row.
const int kWidth = 200, kHeight = 24, kIconArea = 24;

// A menu that answers its own right-to-left query.
class CItemMenuStub : public CExtPopupMenuWnd {
public:
    explicit CItemMenuStub(bool bRightToLeft) : m_bRightToLeft(bRightToLeft) {}
    // The painters reach the menu through the record's helper pointer and lay the item out by this
    // answer. Taking it from a flag means that no menu window has to exist.
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    bool m_bRightToLeft;
};

// One solid colour lets ColorBox find the icon's exact extent on a canvas. Callers should pick a
// colour that no other part of the item uses, and keep the icon alive while a record holds its
// address.
CExtCmdIcon SolidItemIcon(COLORREF clr)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clr, CSize(16, 16));
    return icon;
}

// Runs every TEST_P below once for each mode in kAllModes. A test paints a record through pm() on
// a paper-coloured canvas, then reads single pixels or searches a rectangle with ColorBox.
// Expected colours go through Color() as numbers, so a test needs a branch on the look only where
// the layout or the number differs.
class MenuItemPaint : public ModeTest {
protected:
    CItemMenuStub m_menu{false};
    // Gives a left-to-right item without an accelerator, and without an icon unless pIcon is
    // passed. It is enabled and unselected, which is why tests that change neither expect the
    // plain text colour 1018. The record holds the address of m_menu and must not outlive the
    // fixture.
    ItemData Item(LPCTSTR pszText, CExtCmdIcon* pIcon = NULL)
    {
        const CRect rc(0, 0, kWidth, kHeight);
        return ItemData(&m_menu, rc, rc, kIconArea, pszText, L"", pIcon, false, false, false, false, false, true,
                        false, false, false, 100);
    }
    // The check box of a 16 x 16 icon or mark in the icon column.
    CRect Box() const { return CRect(CPoint((kIconArea - 16) / 2 - (GetParam().bXp ? 1 : 0), 4), CSize(16, 16)); }
};
INSTANTIATE_TEST_SUITE_P(Modes, MenuItemPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(MenuItemPaint, EmptyItemDrawsNothingNotEvenItsIcon)
{
    CExtCmdIcon icon = SolidItemIcon(RGB(0, 0, 200));
    mfctest::Canvas canvas(kWidth, kHeight, kPaper);
    ItemData data = Item(L"Open", &icon);
    // Zero width with the full height is enough to make the rectangle empty. The record still asks
    // for text, an icon, a check, a selection and a popup arrow, so a painter that tested the
    // rectangle too late would leave pixels behind.
    data.m_rcItem.SetRect(0, 0, 0, kHeight);
    data.m_bChecked = data.m_bSelected = data.m_bPopup = true;
    pm().PaintMenuItem(canvas.DC(), data);
    EXPECT_EQ(canvas.Count(kPaper), kWidth * kHeight);
}

TEST_P(MenuItemPaint, SelectionAndIconColumn)
{
    struct Case {
        const char* name;
        bool bSelected, bEnabled, bRarelyUsed;
    } cases[] = {{"normal", false, true, false},
                 {"selected", true, true, false},
                 {"disabled selected", true, false, false},
                 {"rarely used", false, true, true}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Item text");
        data.m_bSelected = c.bSelected;
        data.m_bEnabled = c.bEnabled;
        data.m_bRarelyUsed = c.bRarelyUsed;
        // The neighbours count as rarely used in all four cases, so the column colour has to
        // follow the item's own flag: 2006 in the last case and 1000 in the normal one.
        data.m_bRarelyUsedPrev = data.m_bRarelyUsedNext = true;
        pm().PaintMenuItem(canvas.DC(), data);
        // Runs from x 32 to 180. It leaves out the icon column and the right edge, so a frame or a
        // column pixel can't be taken for text.
        CRect rcText(kIconArea + 8, 0, kWidth - 20, kHeight);
        if (IsXp()) {
            if (c.bSelected) {
                // Two opposite corners show that the selection frame goes round the whole item,
                // and the two inner pixels that one fill covers column and text part alike. A
                // disabled item that is selected has to pass the same four checks.
                EXPECT_EQ(canvas.Pixel(0, 0), Color(2004)) << c.name;
                EXPECT_EQ(canvas.Pixel(kWidth - 1, kHeight - 1), Color(2004)) << c.name;
                EXPECT_EQ(canvas.Pixel(2, 12), Color(1001)) << c.name;
                EXPECT_EQ(canvas.Pixel(kWidth - 3, 12), Color(1001)) << c.name;
            } else {
                EXPECT_EQ(canvas.Pixel(2, 12), Color(c.bRarelyUsed ? 2006 : 1000)) << c.name;
                EXPECT_EQ(canvas.Pixel(kWidth - 3, 12), Color(2001)) << c.name;
            }
            // Disabled wins over selected: the third case is both and expects 1020, not 1019.
            int nText = !c.bEnabled ? 1020 : (c.bSelected ? 1019 : 1018);
            EXPECT_FALSE(ColorBox(canvas, Color(nText), rcText).IsRectEmpty()) << c.name;
        } else {
            if (c.bSelected) {
                // Without an icon the selection covers the icon column too.
                EXPECT_EQ(canvas.Pixel(2, 12), Color(COLOR_HIGHLIGHT)) << c.name;
                EXPECT_EQ(canvas.Pixel(kWidth - 3, 12), Color(COLOR_HIGHLIGHT)) << c.name;
            } else if (!c.bRarelyUsed) {
                EXPECT_EQ(canvas.Pixel(kWidth - 3, 12), Color(1000)) << c.name;
            }
            if (c.bEnabled) {
                EXPECT_FALSE(ColorBox(canvas, Color(c.bSelected ? 1019 : 1018), rcText).IsRectEmpty()) << c.name;
            }
        }
    }
}

TEST_P(MenuItemPaint, CheckedItemWithoutIconShowsTheMark)
{
    for (bool bRadio : {false, true}) {
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Checked");
        // Exactly one of the two flags is set in each round, so the mark that appears can be
        // traced to that flag.
        data.m_bChecked = !bRadio;
        data.m_bRadio = bRadio;
        pm().PaintMenuItem(canvas.DC(), data);
        CRect box = Box();
        // With the classic box at (4, 4) the centre is (12, 12) and the mark's cell starts at (9,
        // 9). The tick must then colour (9, 11) at its left end and (15, 9) at its right end. The
        // flat box starts one pixel further left, and the mark moves with it.
        CPoint mark = box.CenterPoint() - CSize(3, 3);
        COLORREF clrMark = Color(1018);
        if (bRadio) {
            // The dot fills the middle of its 7 x 7 cell.
            EXPECT_EQ(canvas.Pixel(mark.x + 3, mark.y + 3), clrMark);
        } else {
            EXPECT_EQ(canvas.Pixel(mark.x, mark.y + 2), clrMark);
            EXPECT_EQ(canvas.Pixel(mark.x + 6, mark.y), clrMark);
        }
        // The mark's frame, the box grown by 2.
        if (IsXp())
            EXPECT_EQ(canvas.Pixel(box.left - 2, box.top + 8), Color(2004));
        else {
            // In the classic look the grown box covers x 2 to 21, and these two checks read its
            // first and last column on the middle row. Different colours on the two sides give the
            // frame its sunken or raised edge.
            EXPECT_EQ(canvas.Pixel(box.left - 2, box.top + 8), Color(1009));
            EXPECT_EQ(canvas.Pixel(box.right + 1, box.top + 8), Color(1006));
        }
    }
}

TEST_P(MenuItemPaint, CheckedItemWithIconShowsTheIconOnTheCheckBackground)
{
    const COLORREF clrIcon = RGB(0, 0, 200);
    CExtCmdIcon icon = SolidItemIcon(clrIcon);
    mfctest::Canvas canvas(kWidth, kHeight, kPaper);
    ItemData data = Item(L"Checked", &icon);
    data.m_bChecked = true;
    pm().PaintMenuItem(canvas.DC(), data);
    CRect box = Box();
    CRect mark = box;
    mark.InflateRect(2, 2);
    EXPECT_EQ(canvas.Pixel(mark.left, box.top + 8), IsXp() ? Color(2004) : Color(1009));
    if (IsXp()) {
        EXPECT_EQ(canvas.Pixel(mark.left + 1, box.top + 8), Color(1001));
    }
    // The icon, and no mark.
    EXPECT_FALSE(ColorBox(canvas, clrIcon, mark).IsRectEmpty());
    // The frame ring is left out, so that the search sees just the inside of the check background.
    // The search can't be wider, because the item's text has the same colour 1018 as a mark.
    CRect inner = mark;
    inner.DeflateRect(1, 1);
    EXPECT_TRUE(ColorBox(canvas, Color(1018), inner).IsRectEmpty());
}

TEST_P(MenuItemPaint, RightToLeftMirrorsColumnAcceleratorAndArrow)
{
    // The fixture's own menu is left-to-right, so this test builds its record by hand with another
    // menu. The first true after the icon argument is what asks for the arrow.
    CItemMenuStub menu(true);
    const CRect rc(0, 0, kWidth, kHeight);
    mfctest::Canvas canvas(kWidth, kHeight, kPaper);
    ItemData data(&menu, rc, rc, kIconArea, L"Open", L"Ctrl+O", NULL, true, false, false, false, false, true, false,
                  false, false, 100);
    pm().PaintMenuItem(canvas.DC(), data);
    COLORREF clrText = Color(1018);
    if (IsXp()) {
        // These are the colours of an unselected item with the sides exchanged: left to right,
        // 1000 is expected at x 2 and 2001 at x 197.
        EXPECT_EQ(canvas.Pixel(kWidth - 3, 12), Color(1000));
        EXPECT_EQ(canvas.Pixel(2, 12), Color(2001));
    }
    // The arrow in the first 16 pixels, the accelerator after it, nothing
    // in the last 16.
    EXPECT_FALSE(ColorBox(canvas, clrText, CRect(0, 0, 16, kHeight)).IsRectEmpty());
    // Arrow, accelerator and main text share one colour, so they are told apart by where they lie:
    // x 0 to 16, 16 to 100 and 100 to 184. The ASSERTs stop the test when a part is absent, since
    // the edges of an empty box would mean nothing.
    CRect accel = ColorBox(canvas, clrText, CRect(16, 0, kWidth / 2, kHeight));
    ASSERT_FALSE(accel.IsRectEmpty());
    EXPECT_GE(accel.left, IsXp() ? 3 + 21 : 6 + 16);
    EXPECT_TRUE(ColorBox(canvas, clrText, CRect(kWidth - 16, 0, kWidth, kHeight)).IsRectEmpty());
    // The main text at the right, before the icon column.
    CRect text = ColorBox(canvas, clrText, CRect(kWidth / 2, 0, kWidth - 16, kHeight));
    ASSERT_FALSE(text.IsRectEmpty());
    // The column starts at 200 - 24 = 176. The search ran on to 184, so text that reached up to 8
    // pixels into the column would be found and fail here.
    EXPECT_LE(text.right, kWidth - kIconArea);
}

TEST_P(MenuItemPaint, LeavesTheDcAndTheObjectCountAsItFoundThem)
{
    CExtCmdIcon icon = SolidItemIcon(RGB(0, 120, 0));
    CItemMenuStub rtl(true);
    mfctest::Canvas canvas(kWidth, kHeight, kPaper);
    // Walks through 16 states. The bits of nState choose icon (1), selection (2), check (4) and
    // right-to-left menu (8), and remainders spread the other flags over them. State 10, for
    // example, is a selected, enabled right-to-left item with a popup and an in-place field; state
    // 9 is disabled, with an icon and an extended text.
    auto paintAll = [&](int nRounds) {
        for (int i = 0; i < nRounds; ++i)
            for (int nState = 0; nState < 16; ++nState) {
                ItemData data = Item(L"&Item", (nState & 1) ? &icon : NULL);
                data.m_pHelper = (nState & 8) ? (CObject*)&rtl : (CObject*)&m_menu;
                data.m_pszAccelText = L"Ctrl+I";
                data.m_bSelected = (nState & 2) != 0;
                data.m_bChecked = (nState & 4) != 0;
                data.m_bEnabled = nState % 3 != 0;
                data.m_bPopup = data.m_bSplitPopup = nState % 5 == 0;
                data.m_bRarelyUsed = nState % 7 == 0;
                data.m_pszExtendedText = nState == 9 ? L"More" : L"";
                data.m_rcInPlace = nState == 10 ? CRect(60, 4, 150, 20) : CRect();
                data.m_strInPlaceText = L"field";
                pm().PaintMenuItem(canvas.DC(), data);
            }
    };
    // The DC gets unusual settings before the snapshot is taken. A painter that put back default
    // values instead of the ones it found would then be noticed.
    SetOddDcState(canvas.Handle());
    DcState before(canvas.Handle());
    paintAll(1);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    // The count is taken after one full round, so objects created once on first use are already in
    // it. The next call makes 500 / 16 = 31 rounds, or 496 items, and even one object lost in a
    // single state would add 31.
    int nObjects = qlmtest::CountGdiObjects();
    paintAll(500 / 16);
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
}

TEST_P(MenuItemPaint, InPlaceFieldWithListShowsItsDropDownButton)
{
    const CRect rcInPlace(60, 4, 150, 20);
    const int nWidth = pm().GetDropDownButtonWidth();
    struct Case {
        bool bSelected, bOpen;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.bSelected << " open " << c.bOpen);
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Find");
        data.m_rcInPlace = rcInPlace;
        data.m_bPopup = true;
        data.m_bSelected = c.bSelected;
        data.m_bPopupOpen = c.bOpen;
        // Calls the field's painter directly, so the rest of the item stays paper and the pixels
        // read below come from the field alone.
        pm().PaintMenuItemInPlaceControl(canvas.DC(), data);
        if (GetParam().bXp) {
            // The field grown by 1 and 2; the button at its right edge.
            CRect rcField(59, 2, 151, 22);
            CRect rcButton(rcField.right - nWidth + 1, rcField.top + 1, rcField.right - 1, rcField.bottom - 1);
            COLORREF clrArrow = c.bOpen ? Color(COLOR_3DDKSHADOW) : Color(COLOR_BTNTEXT);
            EXPECT_FALSE(ColorBox(canvas, clrArrow, rcButton).IsRectEmpty());
            // Selected: the button's hot ring; otherwise the field's frame.
            EXPECT_EQ(canvas.Pixel(rcField.left, 12), Color(c.bSelected ? 2004 : 2011));
        } else {
            // Grown by 2 (3 at the bottom) and widened by the button.
            CRect rcField(58, 2, 152 + nWidth, 23);
            // The width cancels out: (152 + nWidth) - 1 - nWidth + 1 = 152. The button therefore
            // starts where the field would have ended without a list, whatever width the paint
            // manager gives.
            CRect rcButton(rcField.right - 1 - nWidth + 1, rcField.top + 2, rcField.right - 2, rcField.bottom - 2);
            EXPECT_FALSE(ColorBox(canvas, ::GetSysColor(COLOR_BTNTEXT), rcButton).IsRectEmpty());
            EXPECT_EQ(canvas.Pixel(rcField.left, 12), Color(c.bSelected ? 1010 : 1000));
            EXPECT_EQ(canvas.Pixel(rcField.right - 1, 12), Color(c.bSelected ? 1007 : 1000));
        }
    }
}

TEST(MenuItemPictures, SheetOfItems)
{
    const int cellX = 220, cellY = 24, rows = 9;
    mfctest::Canvas canvas(cellX * 2, cellY * rows, RGB(255, 255, 255));
    CExtCmdIcon icon = SolidItemIcon(RGB(30, 120, 200));
    CItemMenuStub menu(false), rtl(true);
    for (int col = 0; col < 2; ++col) {
        // One manager is made for each column of the sheet, so both looks show the same nine rows
        // side by side. The test checks no pixels and fails only if the file can't be written; the
        // picture is meant for the eye.
        std::unique_ptr<CExtPaintManager> pPm = MakeManager(col == 1);
        for (int row = 0; row < rows; ++row) {
            CRect rc(col * cellX, row * cellY, (col + 1) * cellX, (row + 1) * cellY);
            // Odd rows carry an icon and rows 6 to 8 a popup arrow. Row 7 also gets the split
            // popup set below, and row 8 uses the right-to-left menu.
            ItemData data(row == 8 ? &rtl : &menu, rc, rc, kIconArea, L"&Item text", L"Ctrl+I",
                          (row % 2) ? &icon : NULL, row >= 6, row == 2 || row == 3, row == 4 || row == 5, row == 7,
                          false, row != 1, false, false, false, 100);
            data.m_bSplitPopup = row == 7;
            pPm->PaintMenuItem(canvas.DC(), data);
        }
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"menus.png"), canvas.Handle(), cellX * 2,
                                        cellY * rows, 2));
}

// ---------------------------------------------------------------- in-place fields and toggle boxes

TEST_P(MenuItemPaint, InPlaceFieldWithoutListIsFilledFramedAndShowsItsText)
{
    struct Case {
        bool bEnabled, bSelected;
    } cases[] = {{true, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.bEnabled << " selected " << c.bSelected);
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Field");
        data.m_bEnabled = c.bEnabled;
        data.m_bSelected = c.bSelected;
        data.m_rcInPlace = CRect(100, 5, 180, 19);
        data.m_strInPlaceText = L"Typed";
        pm().PaintMenuItem(canvas.DC(), data);
        // Fill and text colour depend on the enabled state alone; selection shows in the frame.
        const COLORREF clrFill = Color(c.bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
        const COLORREF clrText = Color(c.bEnabled ? COLOR_WINDOWTEXT : COLOR_3DSHADOW);
        CRect rcField;
        if (IsXp()) {
            // Grown by 1 and 2, one frame by state.
            rcField.SetRect(99, 3, 181, 21);
            // Selection is tested first, then the enabled state, so the three cases give three
            // different frame colours.
            const COLORREF clrFrame = Color(c.bSelected ? 2004 : (c.bEnabled ? 2011 : 2012));
            EXPECT_EQ(canvas.Pixel(rcField.left, rcField.top), clrFrame);
            EXPECT_EQ(canvas.Pixel(rcField.right - 1, rcField.bottom - 1), clrFrame);
            EXPECT_EQ(canvas.Pixel(rcField.left + 1, rcField.top + 1), clrFill);
        } else {
            // Grown by 2 at the left, top and right and 3 at the bottom.
            rcField.SetRect(98, 3, 182, 22);
            const COLORREF clrFace = Color(COLOR_3DFACE);
            if (c.bEnabled) {
                // An enabled classic field has two rings before its fill. The outer one keeps the
                // face colour, and the second turns to shadow at the top left and highlight at the
                // bottom right when the item is selected.
                EXPECT_EQ(canvas.Pixel(rcField.left, rcField.top), clrFace);
                EXPECT_EQ(canvas.Pixel(rcField.right - 1, rcField.bottom - 1), clrFace);
                EXPECT_EQ(canvas.Pixel(rcField.left + 1, rcField.top + 1),
                          c.bSelected ? Color(COLOR_3DSHADOW) : clrFace);
                EXPECT_EQ(canvas.Pixel(rcField.right - 2, rcField.bottom - 2),
                          c.bSelected ? Color(COLOR_3DHILIGHT) : clrFace);
                EXPECT_EQ(canvas.Pixel(rcField.left + 2, rcField.top + 2), clrFill);
            } else {
                // A frame in the window colour two pixels inside.
                EXPECT_EQ(canvas.Pixel(rcField.left, rcField.top), clrFill);
                EXPECT_EQ(canvas.Pixel(rcField.left + 2, rcField.top + 2), Color(COLOR_WINDOW));
                EXPECT_EQ(canvas.Pixel(rcField.right - 3, rcField.bottom - 3), Color(COLOR_WINDOW));
            }
        }
        // The text starts 5 pixels into the field.
        CRect box = ColorBox(canvas, clrText, CRect(rcField.left + 3, rcField.top + 2, rcField.right - 2,
                                                     rcField.bottom - 2));
        EXPECT_FALSE(box.IsRectEmpty());
        // The search began 3 pixels into the field, so text that started too early would be seen.
        // The 2 pixels of play allow for the blank space that a font leaves before a glyph.
        EXPECT_GE(box.left, rcField.left + 5);
        EXPECT_LE(box.left, rcField.left + 7);
    }
}

TEST_P(MenuItemPaint, InPlaceFieldNeedsBothRectangles)
{
    mfctest::Canvas plain(kWidth, kHeight, kPaper), painted(kWidth, kHeight, kPaper);
    ItemData reference = Item(L"Field");
    pm().PaintMenuItem(plain.DC(), reference);
    ItemData data = Item(L"Field");
    data.m_strInPlaceText = L"Typed";
    pm().PaintMenuItemInPlaceControl(painted.DC(), data);
    EXPECT_EQ(painted.Count(kPaper), kWidth * kHeight);
    // The missing rectangle is now the item's instead of the field's. Both calls draw on the same
    // canvas, so an all-paper result here covers the two of them.
    data.m_rcInPlace = CRect(100, 5, 180, 19);
    data.m_rcItem.SetRectEmpty();
    pm().PaintMenuItemInPlaceControl(painted.DC(), data);
    EXPECT_EQ(painted.Count(kPaper), kWidth * kHeight);
}

TEST_P(MenuItemPaint, DisabledClassicFieldWithListShowsItsArrow)
{
    if (IsXp())
        return;
    mfctest::Canvas canvas(kWidth, kHeight, kPaper);
    ItemData data = Item(L"Field");
    data.m_bEnabled = false;
    data.m_bPopup = true;
    data.m_rcInPlace = CRect(100, 5, 160, 19);
    pm().PaintMenuItem(canvas.DC(), data);
    const int nDropDown = pm().GetDropDownButtonWidth();
    // The field reaches past the drop-down width; the 5 x 3 arrow is
    // centred in its last part.
    const CRect rcDrop(162, 3, 162 + nDropDown, 22);
    CRect box = ColorBox(canvas, Color(1018), rcDrop);
    EXPECT_EQ(box.Size(), CSize(5, 3));
    EXPECT_NEAR(box.CenterPoint().x, rcDrop.CenterPoint().x, 1);
    // This pixel lies two inside the field, whose corner is at (98, 3), on the frame of a disabled
    // classic field.
    EXPECT_EQ(canvas.Pixel(100, 5), Color(COLOR_WINDOW));
}

TEST_P(MenuItemPaint, CheckedToggleBoxIsASquareWithAMarkAtTheNearEdge)
{
    for (bool bSelected : {false, true}) {
        SCOPED_TRACE(bSelected ? "selected" : "not selected");
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Toggle");
        // A column of 48 has two halves of 24: the toggle takes the first and leaves the second to
        // an icon.
        data.m_nIconAreaWidth = 48;
        data.m_bHasToggle = true;
        data.m_bToggleChecked = true;
        data.m_bSelected = bSelected;
        pm().PaintMenuItem(canvas.DC(), data);
        // One pixel inside the item, as wide as the item is high.
        const CRect rcToggle(1, 1, kHeight - 1, kHeight - 1);
        if (IsXp()) {
            const COLORREF clrFrame = Color(bSelected ? 2005 : 2004);
            EXPECT_EQ(canvas.Pixel(rcToggle.left, rcToggle.top), clrFrame);
            EXPECT_EQ(canvas.Pixel(rcToggle.right - 1, rcToggle.bottom - 1), clrFrame);
            EXPECT_EQ(canvas.Pixel(rcToggle.left + 1, rcToggle.top + 1), Color(bSelected ? 2003 : 1001));
        } else {
            EXPECT_EQ(canvas.Pixel(rcToggle.left, rcToggle.top), Color(1009));
            EXPECT_EQ(canvas.Pixel(rcToggle.right - 1, rcToggle.bottom - 1), Color(1006));
        }
        // The check mark at the centre less 3.
        CRect box = ColorBox(canvas, Color(1018), CRect(rcToggle.left + 1, rcToggle.top + 1, rcToggle.right - 1,
                                                        rcToggle.bottom - 1));
        EXPECT_FALSE(box.IsRectEmpty());
        // The toggle square runs from 1 to 23, so its centre is (12, 12) and the mark may start at
        // 9. A 7-pixel mark then ends at 16, one short of the limit of 17.
        EXPECT_GE(box.left, rcToggle.CenterPoint().x - 3);
        EXPECT_GE(box.top, rcToggle.CenterPoint().y - 3);
        EXPECT_LE(box.right, rcToggle.CenterPoint().x + 5);
    }
}

TEST_P(MenuItemPaint, ToggleMovesTheIconToTheColumnsFarHalf)
{
    CExtCmdIcon icon = SolidItemIcon(RGB(200, 20, 20));
    for (bool bChecked : {false, true}) {
        mfctest::Canvas canvas(kWidth, kHeight, kPaper);
        ItemData data = Item(L"Toggle", &icon);
        data.m_nIconAreaWidth = 48;
        data.m_bHasToggle = true;
        data.m_bToggleChecked = bChecked;
        pm().PaintMenuItem(canvas.DC(), data);
        // Offset (24 - 16) / 2 - 2 + 24 = 26 in the classic look; the flat
        // look's box is one pixel further left and its icon rests one
        // pixel right and down.
        CRect box = ColorBox(canvas, RGB(200, 20, 20), CRect(0, 0, kWidth, kHeight));
        // The size is compared as well as the place, so an icon cut off by the toggle or the
        // column edge would fail. The checked state must not move it.
        EXPECT_EQ(box, CRect(CPoint(26, IsXp() ? 5 : 4), CSize(16, 16))) << bChecked;
        // An unchecked toggle draws no box.
        if (!bChecked) {
            // This is the corner where a checked toggle has its frame; unchecked, it must show the
            // plain column colour.
            EXPECT_EQ(canvas.Pixel(1, 1), Color(1000));
        }
    }
}

}  // namespace
