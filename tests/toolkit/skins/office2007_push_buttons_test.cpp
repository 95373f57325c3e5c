// Push buttons, popup-menu items and menu scroll buttons of the Office 2007
// and 2010 skins: the button image rows by state (split buttons with their
// "other part" row), the drop-down part and its arrow, the dotted focus
// frame, the XP look for buttons the skin does not draw, the editions'
// default text colours, and the ribbon-menu text colour.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtBarButton.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuWnd.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <functional>
#include <memory>

namespace {

using mfctest::Canvas;

using skintest::Built;

// Paints a button record onto a canvas and compares the result with a picture made directly from
// one row of the skin's button image, or with the XP method called by its qualified name. Record
// supplies a plain button, and the tests switch on drop-down, default or focus flags before
// painting. The skin also writes to the record it is given, so some tests read fields back from
// it, and comparisons of two painters give each its own copy. The tests that install a skin put
// the default one back at their end.
class Office2007PushButtons : public skintest::GreyFaceTest {};

// An 80 by 26 button. On the 90 by 36 canvas it leaves 4 pixels free at the left and top and 6 at
// the right and bottom, so comparing the whole canvas also catches painting outside the button.
const CRect kButton(4, 4, 84, 30);
// The drop-down part of a button in kButton: the arrow's 5 plus 6.
const int kDropDown = 11;

// The text is empty and there is no focus, so nothing but the button face reaches the canvas
// unless a test adds to it. Hover, pressed and enabled are the only states passed in.
CExtPaintManager::PushButtonPaintData Record(CObject* pHelper, bool bHover, bool bPressed, bool bEnabled)
{
    CExtPaintManager::PushButtonPaintData data(pHelper, true, kButton, _T(""), NULL, false, bHover, bPressed, false,
                                               bEnabled, true, false, false, 1 | 8);
    return data;
}

// Pixels that differ inside a rectangle; rows [nSkipFrom, nSkipTo) left out.
int DifferencesOutsideRows(const Canvas& a, const Canvas& b, const CRect& rc, int nSkipFrom = 0, int nSkipTo = 0)
{
    // With the default arguments no row is left out, as every y is either below 0 or at least 0.
    // With 14 and 20, rows 14 to 19 are skipped.
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        if (y < nSkipFrom || y >= nSkipTo)
            for (int x = rc.left; x < rc.right; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// One state row of a button image stretched over a rectangle, as the skin
// draws it.
void DrawRow(CExtPaintManagerOffice2007_Impl& skin, int nImage, Canvas& canvas, const CRect& rc, int nRow)
{
    CExtBitmap& bmp = skin.m_bmpPushButton[nImage];
    // Two neighbouring images share one row height: 0 and 1 use entry 0, 2 and 3 entry 1, 4 and 5
    // entry 2. Row n of an image is the strip from n to n + 1 times that height.
    const int nHeight = skin.m_nPushButtonRowHeight[nImage / 2];
    // The stretch mode belongs to the DC and changes the pixels of a stretched image. It has to
    // match the skin's own drawing for an exact comparison, and the old mode is put back
    // afterwards.
    const int nOldMode = ::SetStretchBltMode(canvas.Handle(), HALFTONE);
    bmp.AlphaBlendSkin(canvas.Handle(), rc, CRect(0, nRow * nHeight, bmp.GetSize().cx, (nRow + 1) * nHeight),
                       skin.m_rcPushButtonPadding[nImage], 2, true, true, 255);
    ::SetStretchBltMode(canvas.Handle(), nOldMode);
}

}  // namespace

// Compares the whole canvas with the expected row for every combination in the table, then makes
// sure that the comparison could have failed.
TEST_F(Office2007PushButtons, PlainButtonsTakeTheRowOfTheirState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Without this image the skin falls back to the XP look and the row numbers would mean
    // nothing.
    ASSERT_FALSE(skin.m_bmpPushButton[0].IsEmpty());
    CWnd wnd;
    // The table fixes which state wins. Disabled gives row 4 even when hovered and pressed;
    // pressed gives 2 with or without hover; hover gives 1 even on a default button; only an idle
    // default button gets row 3.
    const struct {
        bool bHover, bPressed, bDefault, bEnabled;
        int nRow;
    } rows[] = {{false, false, false, true, 0}, {true, false, false, true, 1}, {true, true, false, true, 2},
                {false, true, false, true, 2},  {false, false, true, true, 3}, {true, false, true, true, 1},
                {true, true, false, false, 4},  {false, false, false, false, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bHover << row.bPressed << row.bDefault << row.bEnabled);
        auto data = Record(&wnd, row.bHover, row.bPressed, row.bEnabled);
        data.m_bDefault = row.bDefault;
        Canvas ours(90, 36), expected(90, 36);
        skin.PaintPushButton(ours.DC(), data);
        Canvas otherRow(90, 36);
        DrawRow(skin, 0, expected, kButton, row.nRow);
        // The next row, with row 4 wrapping round to 0. If two rows looked alike, the check above
        // could not tell a wrong row from the right one.
        DrawRow(skin, 0, otherRow, kButton, (row.nRow + 1) % 5);
        EXPECT_EQ(0, DifferencesOutsideRows(ours, expected, CRect(0, 0, 90, 36)));
        // The rows are told apart by their pictures.
        EXPECT_LT(0, DifferencesOutsideRows(otherRow, expected, kButton));
    }
}

// Each part of a split button is drawn from its own image, 2 for the main part and 4 for the
// drop-down part. The part the pointer is not acting on takes row 5.
TEST_F(Office2007PushButtons, SplitButtonsShowTheOtherPartRow)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpPushButton[2].IsEmpty());
    ASSERT_FALSE(skin.m_bmpPushButton[4].IsEmpty());
    CWnd wnd;
    // Main part hovered: 1 and 5; drop-down part pushed: 5 and the state's.
    const struct {
        // The drop-down flag only chooses which part takes the state's row. Hover without it gives
        // 1 and 5, with it 5 and 1. When the button is neither hovered nor pressed the flag
        // changes nothing, and a disabled button shows row 4 in both parts.
        bool bHover, bPressed, bDropDownPressed, bEnabled;
        int nMainRow, nDropDownRow;
    } rows[] = {{false, false, false, true, 0, 0}, {true, false, false, true, 1, 5}, {false, true, false, true, 2, 5},
                {true, false, true, true, 5, 1},   {false, true, true, true, 5, 2},  {false, false, true, true, 0, 0},
                {true, true, false, false, 4, 4}};
    // The button is divided at x = 84 - 11 = 73, so the main part is 69 pixels wide and the two
    // parts do not overlap.
    const CRect rcMain(kButton.left, kButton.top, kButton.right - kDropDown, kButton.bottom);
    const CRect rcDropDown(rcMain.right, kButton.top, kButton.right, kButton.bottom);
    // The centre is at y = 17, so rows 14 to 19 may differ from the plain image row because of the
    // arrow.
    const int nArrowTop = rcDropDown.CenterPoint().y - 3, nArrowBottom = rcDropDown.CenterPoint().y + 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nMainRow << "/" << row.nDropDownRow);
        auto data = Record(&wnd, row.bHover, row.bPressed, row.bEnabled);
        data.m_bDropDown = true;
        data.m_bSeparatedDropDown = true;
        data.m_bDropDownPressed = row.bDropDownPressed;
        Canvas ours(90, 36), expected(90, 36);
        skin.PaintPushButton(ours.DC(), data);
        DrawRow(skin, 4, expected, rcDropDown, row.nDropDownRow);
        DrawRow(skin, 2, expected, rcMain, row.nMainRow);
        EXPECT_EQ(0, DifferencesOutsideRows(ours, expected, rcMain));
        // The drop-down part is its row but for the arrow in its middle.
        EXPECT_EQ(0, DifferencesOutsideRows(ours, expected, rcDropDown, nArrowTop, nArrowBottom));
        // The same comparison with no rows left out must find a difference, which shows that the
        // arrow was drawn at all.
        EXPECT_LT(0, DifferencesOutsideRows(ours, expected, rcDropDown));
    }
}

TEST_F(Office2007PushButtons, TheArrowIsDrawnEvenWhenTheRecordAsksForNone)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    auto data = Record(&wnd, false, false, true);
    data.m_bDropDown = true;
    Canvas withArrow(90, 36), without(90, 36);
    skin.PaintPushButton(withArrow.DC(), data);
    data.m_bNoDropDownArrow = true;
    skin.PaintPushButton(without.DC(), data);
    // The flag set between the two paints must make no difference to the picture.
    EXPECT_EQ(0, DifferencesOutsideRows(withArrow, without, CRect(0, 0, 90, 36)));
    // The arrow in colour 18 sits in the last 11 pixels.
    const COLORREF clrArrow = skin.GetColor(COLOR_BTNTEXT);
    int nArrow = 0, nElsewhere = 0;
    // The conditional picks which counter is raised: columns from x = 73 on belong to the
    // drop-down part and the rest to the button face.
    for (int y = kButton.top; y < kButton.bottom; ++y)
        for (int x = kButton.left; x < kButton.right; ++x)
            (x >= kButton.right - kDropDown ? nArrow : nElsewhere) += withArrow.Pixel(x, y) == clrArrow;
    // The rows of the triangle are 5, 3 and 1 pixels wide, which makes 9.
    EXPECT_EQ(9, nArrow);  // the 5 x 3 triangle
    EXPECT_EQ(0, nElsewhere);
}

// Each case takes away one condition for the skinned look and expects exactly the XP picture, idle
// and hovered.
TEST_F(Office2007PushButtons, ButtonsTheSkinDoesNotDrawKeepTheXpLook)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    CExtBarButton barButton;
    CExtPopupMenuWnd menu;
    // A second skin whose images are emptied, so that the other cases keep the first one complete.
    Built<CExtPaintManagerOffice2007_R1> emptied;
    for (CExtBitmapCache& bmp : emptied.m_bmpPushButton)
        bmp.Empty();
    const struct {
        const char* sCase;
        CExtPaintManagerOffice2007_Impl* pSkin;
        CObject* pHelper;
    } cases[] = {{"no helper", &skin, NULL},
                 {"toolbar button off a ribbon page", &skin, &barButton},
                 {"popup menu", &skin, &menu},
                 {"no button images", &emptied, &wnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sCase);
        for (bool bHover : {false, true}) {
            // Two records, since painting can change the one it is given. A shared record could
            // carry changes from the first painter into the second.
            auto data = Record(c.pHelper, bHover, false, true), xpData = data;
            data.m_bDropDown = xpData.m_bDropDown = true;
            Canvas ours(90, 36), xp(90, 36);
            c.pSkin->PaintPushButton(ours.DC(), data);
            // The class name keeps the call from going to the skin's override, which is the method
            // being checked.
            c.pSkin->CExtPaintManagerXP::PaintPushButton(xp.DC(), xpData);
            EXPECT_EQ(0, DifferencesOutsideRows(ours, xp, CRect(0, 0, 90, 36)));
        }
    }
    // An 8-bit screen as well.
    CExtSystemColors::SetTestScreenColorDepth(8);
    // The helper and the hover state are ones the skin draws from its image at full colour depth,
    // so the depth set just above is what brings the XP look here.
    auto data = Record(&wnd, true, false, true), xpData = data;
    Canvas ours(90, 36), xp(90, 36);
    skin.PaintPushButton(ours.DC(), data);
    skin.CExtPaintManagerXP::PaintPushButton(xp.DC(), xpData);
    EXPECT_EQ(0, DifferencesOutsideRows(ours, xp, CRect(0, 0, 90, 36)));
}

// Painting changes the caller's record: a disabled button comes back with these three flags
// cleared. Code that paints from one record again after enabling the button has to set them anew.
TEST_F(Office2007PushButtons, ADisabledRecordLosesFocusHoverAndIndeterminate)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    auto data = Record(&wnd, true, false, false);
    data.m_bFocused = true;
    data.m_bIndeterminate = true;
    Canvas canvas(90, 36);
    skin.PaintPushButton(canvas.DC(), data);
    EXPECT_FALSE(data.m_bFocused);
    EXPECT_FALSE(data.m_bHover);
    EXPECT_FALSE(data.m_bIndeterminate);
}

TEST_F(Office2007PushButtons, TheFocusIsADottedBlackFrame)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CWnd wnd;
    // Built in full because Record passes false for the focus argument. That argument is the only
    // difference from an idle, enabled button made by Record.
    CExtPaintManager::PushButtonPaintData data(&wnd, true, kButton, _T(""), NULL, false, false, false, false, true,
                                               true, true, false, 1 | 8);
    data.m_nFocusMode = 1;
    Canvas canvas(90, 36);
    pSkin->PaintPushButton(canvas.DC(), data);
    // The content less 2 pixels on each side: every second pixel black.
    const CRect rcFocus(kButton.left + 2, kButton.top + 2, kButton.right - 2, kButton.bottom - 2);
    const COLORREF black = RGB(0, 0, 0);
    // The frame is (6, 6) to (82, 28) and its dots are counted along each side from the left or
    // top end. So (6, 6) is black and (7, 6) is not, while (8, 27) on the bottom side and (81, 8)
    // on the right side are black, although their coordinates add up to odd numbers.
    EXPECT_EQ(black, canvas.Pixel(rcFocus.left, rcFocus.top));
    EXPECT_NE(black, canvas.Pixel(rcFocus.left + 1, rcFocus.top));
    EXPECT_EQ(black, canvas.Pixel(rcFocus.left + 2, rcFocus.bottom - 1));
    EXPECT_EQ(black, canvas.Pixel(rcFocus.left, rcFocus.top + 2));
    EXPECT_EQ(black, canvas.Pixel(rcFocus.right - 1, rcFocus.top + 2));
    // Without the focus flag the frame is not there.
    data.m_bFocused = false;
    // A fresh canvas, as the first one still carries the dotted frame.
    Canvas unfocused(90, 36);
    pSkin->PaintPushButton(unfocused.DC(), data);
    EXPECT_NE(black, unfocused.Pixel(rcFocus.left, rcFocus.top));
    // Puts the default skin back. The skin pointer is not used after this.
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

// Calls the step that fills in default colours directly, without painting, and reads the two
// colours back from the record.
TEST_F(Office2007PushButtons, EditionsGiveTheirDefaultTextColours)
{
    CWnd wnd;
    CButton button;
    // The value -1 means that no colour has been set. It is also how the method recognises a
    // normal colour that it may fill in.
    const COLORREF none = COLORREF(-1), white = RGB(255, 255, 255), grey = RGB(0xDC, 0xDC, 0xDC),
                   disabled = RGB(0x8D, 0x8D, 0x8D);
    // The disabled colour is given whether or not the button is enabled. A normal colour is filled
    // in only by the dark editions, white in 2007 and grey in 2010, and only when the button is
    // not hovered and the caller gave none. The other 2010 editions in the table set neither.
    const struct {
        const char* sClass;
        CObject* pHelper;
        bool bHover, bEnabled;
        COLORREF clrGivenNormal;
        COLORREF clrNormal, clrDisabled;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R1", NULL, false, false, none, none, disabled},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", NULL, false, true, none, none, disabled},
        {"CExtPaintManagerOffice2007_R3_Silver", NULL, false, true, none, none, disabled},
        {"CExtPaintManagerOffice2007_Blue", &wnd, false, true, none, none, disabled},
        {"CExtPaintManagerOffice2007_R2_Obsidian", NULL, false, true, none, white, disabled},
        {"CExtPaintManagerOffice2007_R3_Obsidian", &wnd, false, true, none, white, disabled},
        {"CExtPaintManagerOffice2007_Black", &wnd, false, true, none, white, disabled},
        // A hovered button keeps the record's colour; a caller's stays.
        {"CExtPaintManagerOffice2007_R2_Obsidian", &wnd, true, true, none, none, disabled},
        {"CExtPaintManagerOffice2007_R2_Obsidian", &wnd, false, true, RGB(1, 2, 3), RGB(1, 2, 3), disabled},
        // A plain dialog button gets nothing.
        {"CExtPaintManagerOffice2007_R2_Obsidian", &button, false, true, none, none, none},
        {"CExtPaintManagerOffice2010_R2_Black", &wnd, false, true, none, grey, disabled},
        {"CExtPaintManagerOffice2010_R2_Black", &button, false, true, none, none, none},
        {"CExtPaintManagerOffice2010_R1", &wnd, false, false, none, none, none},
        {"CExtPaintManagerOffice2010_R2_Blue", NULL, false, true, none, none, none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.sClass << " " << (row.pHelper == NULL ? "no helper" : "helper")
                                        << (row.bHover ? " hovered" : ""));
        // Created by class name without being installed, so each row starts from a new skin that
        // the unique_ptr deletes.
        std::unique_ptr<CExtPaintManagerOffice2007_Impl> pSkin(
            dynamic_cast<CExtPaintManagerOffice2007_Impl*>(CRuntimeClass::CreateObject(row.sClass)));
        ASSERT_NE(nullptr, pSkin);
        auto data = Record(row.pHelper, row.bHover, false, row.bEnabled);
        data.m_clrTextNormal = row.clrGivenNormal;
        pSkin->ApplyPushButtonTextDefaults(data);
        EXPECT_EQ(row.clrNormal, data.m_clrTextNormal);
        // The test does not set this field beforehand, so the rows that expect none also rely on a
        // new record starting with -1.
        EXPECT_EQ(row.clrDisabled, data.m_clrTextDisabled);
    }
}

// The colour is chosen while the item is painted and written into the record, which is where the
// test reads it.
TEST_F(Office2007PushButtons, RibbonMenusTakeTheEditionsTextColour)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // As a COLORREF this is a dark blue, RGB(0, 0, 128), because the highest of the three bytes is
    // blue.
    ASSERT_EQ(COLORREF(0x800000), skin.m_clrRibbonMenuText);
    CExtPopupMenuWnd ribbonMenu, plainMenu, subMenu;
    ribbonMenu.SetTrackFlags(CExtPopupMenuWnd::trackBarMenu);
    // The sub-menu has no flag of its own and counts as a ribbon menu only through this parent
    // pointer.
    subMenu.m_pWndParentMenu = &ribbonMenu;
    const COLORREF none = COLORREF(-1);
    // The edition's colour is used only for an enabled item without a colour of its own. A
    // disabled item keeps -1, and a colour set by the caller wins.
    const struct {
        const char* sCase;
        CExtPopupMenuWnd* pMenu;
        bool bEnabled;
        COLORREF clrGiven, clrText;
    } rows[] = {{"ribbon menu", &ribbonMenu, true, none, 0x800000},
                {"its sub-menu", &subMenu, true, none, 0x800000},
                {"disabled item", &ribbonMenu, false, none, none},
                {"forced colour", &ribbonMenu, true, RGB(1, 2, 3), RGB(1, 2, 3)},
                {"plain menu", &plainMenu, true, none, none}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sCase);
        CExtPaintManager::PAINTMENUITEMDATA data(row.pMenu, CRect(0, 0, 120, 22), CRect(0, 0, 120, 22), 24,
                                                 _T("Item"), _T(""), NULL, false, false, false, false, false,
                                                 row.bEnabled, false, false, false, 100);
        data.m_clrText = row.clrGiven;
        Canvas canvas(130, 30);
        skin.PaintMenuItem(canvas.DC(), data);
        EXPECT_EQ(row.clrText, data.m_clrText);
    }
    // Removes the hand-made link before the menus are destroyed.
    subMenu.m_pWndParentMenu = NULL;
}

TEST_F(Office2007PushButtons, EachEditionHasItsRibbonMenuTextColour)
{
    const COLORREF none = COLORREF(-1);
    // The literals have blue first: 0x5A1414 is RGB(0x14, 0x14, 0x5A). An edition listed with none
    // leaves the item's colour unset.
    const struct {
        const char* sClass;
        COLORREF clrText;
    } rows[] = {{"CExtPaintManagerOffice2007_R1", 0x800000},
                {"CExtPaintManagerOffice2007_R2_LunaBlue", 0x5A1414},
                {"CExtPaintManagerOffice2007_R2_Silver", none},
                {"CExtPaintManagerOffice2007_R2_Obsidian", none},
                {"CExtPaintManagerOffice2010_R1", 0x3F3C39},
                {"CExtPaintManagerOffice2010_R2_Blue", 0x3F3C39},
                {"CExtPaintManagerOffice2010_R2_Silver", 0x3F3C39},
                {"CExtPaintManagerOffice2010_R2_Black", 0x3F3C39}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sClass);
        auto* pSkin = skintest::InstallOffice2007(row.sClass);
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(row.clrText, pSkin->m_clrRibbonMenuText);
    }
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

TEST_F(Office2007PushButtons, AHoveredMenuScrollButtonIsDrawnPushed)
{
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtPopupMenuWnd menu;
    const CRect rc(2, 2, 60, 16);
    Canvas hovered(64, 20), pressed(64, 20), idle(64, 20);
    // The first flag is hover and the second pressed, so the three pictures differ only in these
    // two arguments.
    pSkin->PaintMenuScrollButton(hovered.DC(), true, false, true, rc, &menu);
    pSkin->PaintMenuScrollButton(pressed.DC(), false, true, true, rc, &menu);
    pSkin->PaintMenuScrollButton(idle.DC(), false, false, true, rc, &menu);
    EXPECT_EQ(0, DifferencesOutsideRows(hovered, pressed, CRect(0, 0, 64, 20)));
    // Without this check a button that ignored its state altogether would pass the comparison
    // above.
    EXPECT_LT(0, DifferencesOutsideRows(hovered, idle, CRect(0, 0, 64, 20)));
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

TEST_F(Office2007PushButtons, ManyPaintsKeepTheGdiCountFlat)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    // Each round makes its own canvas and paints a hovered split button and a pressed plain one,
    // so both the divided and the undivided drawing are covered.
    auto paintAll = [&] {
        Canvas canvas(90, 36);
        auto data = Record(&wnd, true, false, true);
        data.m_bDropDown = data.m_bSeparatedDropDown = true;
        skin.PaintPushButton(canvas.DC(), data);
        auto plain = Record(&wnd, false, true, true);
        skin.PaintPushButton(canvas.DC(), plain);
    };
    paintAll();
    // Counted after one full round, when objects that are created once and kept already exist.
    const int nBefore = qlmtest::CountGdiObjects();
    const int nPaints = 200;
    for (int i = 0; i < nPaints; ++i)
        paintAll();
    // Allows fewer than 200 / 10 = 20 extra objects, unlike an exact comparison. One object lost
    // per round would add 200 and still fail clearly.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, nPaints / 10);
}
