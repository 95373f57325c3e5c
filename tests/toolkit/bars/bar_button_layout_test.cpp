// How a bar button measures itself (separator, no command record, the
// drop-down part, text cut at a TAB, large icons), which parts it exposes,
// and that its drawing is the paint manager's push-button drawing of the
// record it fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "CanvasTestSupport.h"
#include "ExtBarButton.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ToolbarTestFrame.h"
#include "paint/ButtonPaintTestSupport.h"

using namespace bartest;

namespace {

// The default button size handed to the measuring. It is also the complete result for a button
// without a command record.
const CSize kDefault(23, 22);

// Measures buttons that are built over the shared bar but not inserted, so no layout of the bar
// itself changes their size or place.
class BarButtonLayout : public SharedHostTest {
protected:
    // The size of a button measured in one orientation.
    CSize Measure(CExtBarButton& button, bool bHorz)
    {
        // The device context is only needed to measure text and is released when this object
        // leaves scope.
        CClientDC dc(Bar());
        return button.CalculateLayout(dc, kDefault, bHorz);
    }
};

TEST_F(BarButtonLayout, SeparatorIsSixAlongTheBar)
{
    CExtBarButton separator(Bar(), 0, 0);
    // The 6 pixels lie along the bar and the other side keeps the default: 6 x 22 on a horizontal
    // bar, 23 x 6 on a vertical one.
    EXPECT_EQ(Measure(separator, true), CSize(6, 22));
    EXPECT_EQ(Measure(separator, false), CSize(23, 6));
    // GetSize returns the latest measurement, which was the vertical one.
    EXPECT_EQ(separator.GetSize(), CSize(23, 6));
}

TEST_F(BarButtonLayout, NoCommandRecordGivesExactlyTheDefaultSizeEvenWithAMenu)
{
    CExtBarButton button(Bar(), 0x7777, 0);
    EXPECT_EQ(Measure(button, true), kDefault);
    button.SetMenu(::CreatePopupMenu(), true, true);
    // The 11 pixels of a menu are not added here: without a record the default is returned as it
    // is.
    EXPECT_EQ(Measure(button, true), kDefault);
}

TEST_F(BarButtonLayout, AMenuAddsElevenPixelsAlongTheBar)
{
    CExtBarButton plain(Bar(), kCmdFirst, 0), withMenu(Bar(), kCmdFirst, 0);
    withMenu.SetMenu(::CreatePopupMenu(), true, true);
    // Compares differences and not absolute sizes, since the width of the text depends on the
    // bar's font.
    const CSize horzPlain = Measure(plain, true), horzMenu = Measure(withMenu, true);
    EXPECT_EQ(horzMenu.cx - horzPlain.cx, 11);
    EXPECT_EQ(horzMenu.cy, horzPlain.cy);
    const CSize vertPlain = Measure(plain, false), vertMenu = Measure(withMenu, false);
    EXPECT_EQ(vertMenu.cy - vertPlain.cy, 11);
    EXPECT_EQ(vertMenu.cx, vertPlain.cx);
    // Without rotation the vertical bar keeps the horizontal measures.
    withMenu.SetNoRotateVerticalLayout(true);
    EXPECT_EQ(Measure(withMenu, false), horzMenu);
}

TEST_F(BarButtonLayout, TextAfterATabIsNeitherShownNorMeasured)
{
    // The record is shared by every button with this command, so the changed text must be put back
    // at the end.
    CExtCmdItem* pItem = g_CmdManager->GetCommand(kToolbarProfile, kCmdFirst + 1);
    ASSERT_NE(pItem, nullptr);
    CExtBarButton button(Bar(), kCmdFirst + 1, 0);
    const CSize sizePlain = Measure(button, true);
    const CString strOld = pItem->m_sToolbarText;
    // The part before the TAB equals the text measured above, so both the shown text and the size
    // must stay the same.
    pItem->m_sToolbarText = L"Open\tCtrl+O";
    EXPECT_EQ(button.GetText(), CString(L"Open"));
    EXPECT_EQ(Measure(button, true), sizePlain);
    pItem->m_sToolbarText = strOld;
}

TEST_F(BarButtonLayout, LargeIconsDoubleTheIcon)
{
    CExtBarButton button(Bar(), kCmdFirst + 2, 0);
    const CSize sizeSmall = Measure(button, true);
    const bool bOld = CExtToolControlBar::LargeToolbarIconsOption;
    CExtToolControlBar::LargeToolbarIconsOption = true;
    const CSize sizeLarge = Measure(button, true);
    // The option is static, so it is restored before the checks.
    CExtToolControlBar::LargeToolbarIconsOption = bOld;
    // The icon grows from 16 to 32 pixels while margins and text stay the same, so the width grows
    // by exactly 16.
    EXPECT_EQ(sizeLarge.cx - sizeSmall.cx, 16);
    // 32 pixels of icon, its margins (2 + 2) and the content margins (1 + 1).
    EXPECT_GE(sizeLarge.cy, 38);
}

TEST_F(BarButtonLayout, IconAndTextSitSideBySide)
{
    CExtBarButton button(Bar(), kCmdFirst + 3, 0);
    CClientDC dc(Bar());
    // Text is measured with the same bar font the layout uses; with the context's own default font
    // the expected width would not match.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), Bar()->GetBarFont(false, true));
    const CSize sizeText = dc.GetTextExtent(L"Cut");
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // The default size is chosen smaller than the content, so it cannot hide the measured numbers.
    // With a text of 18 x 13, for example, the result would be 20 + 18 + 4 + 2 = 44 wide and
    // max(20, 17) + 2 = 22 high.
    const CSize size = button.CalculateLayout(dc, CSize(10, 10), true);
    // Icon 16 + 4, text + 4, content margins 2; the height is the larger box.
    EXPECT_EQ(size.cx, 20 + sizeText.cx + 4 + 2);
    EXPECT_EQ(size.cy, std::max<int>(20, sizeText.cy + 4) + 2);
}

TEST_F(BarButtonLayout, DropDownPartIsElevenPixelsAtTheRightEnd)
{
    CExtBarButton button(Bar(), kCmdFirst, 0);
    button.SetMenu(::CreatePopupMenu(), true, true);
    button.SetRect(CRect(10, 2, 60, 24));
    // The right edge is 60, so the part starts at 60 - 11 = 49.
    EXPECT_EQ(button.GetDropDownRect(), CRect(49, 2, 60, 24));
    // Until the drop-down is separated the main part covers the whole button and overlaps the
    // drop-down part; afterwards it ends where that part begins.
    EXPECT_EQ(button.GetMainPartRect(), CRect(10, 2, 60, 24));
    button.SetSeparatedDropDown(true);
    EXPECT_EQ(button.GetMainPartRect(), CRect(10, 2, 49, 24));
}

TEST_F(BarButtonLayout, RightToLeftBarPutsTheDropDownPartAtTheLeft)
{
    CExtBarButton button(Bar(), kCmdFirst, 0);
    button.SetMenu(::CreatePopupMenu(), true, true);
    button.SetSeparatedDropDown(true);
    button.SetRect(CRect(10, 2, 60, 24));
    // The bar is shared, so the mirrored style is on only while the two rectangles are read; the
    // checks come after it is removed.
    Bar()->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const CRect rcDropDown = button.GetDropDownRect(), rcMain = button.GetMainPartRect();
    Bar()->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    // Mirrored, the part starts at the left edge and ends at 10 + 11 = 21, where the main part
    // begins.
    EXPECT_EQ(rcDropDown, CRect(10, 2, 21, 24));
    EXPECT_EQ(rcMain, CRect(21, 2, 60, 24));
}

// ---- painting equals the paint manager's push-button drawing ----

struct PaintCase {
    const char* name;
    UINT nStyle;
    bool bHover;
    bool bMenu;
    bool bSeparated;
    // Selects text and icon through the command record; 0x7777 has none, which covers a button
    // with neither.
    UINT nCmdID;
};

const PaintCase kPaintCases[] = {
    {"Normal", 0, false, false, false, kCmdFirst},
    {"Hover", 0, true, false, false, kCmdFirst + 1},
    {"Pressed", 0x20000, true, false, false, kCmdFirst + 2},
    {"Checked", 0x10000, false, false, false, kCmdFirst + 3},
    {"Disabled", 0x40000, false, false, false, kCmdFirst + 4},
    {"Indeterminate", 0x100000, false, false, false, kCmdFirst + 5},
    {"WithMenu", 0, true, true, false, kCmdFirst + 6},
    {"SplitPressed", 0x20000, true, true, true, kCmdFirst + 7},
    {"NoRecord", 0, true, false, false, 0x7777},
};

class BarButtonPaint : public BarButtonLayout, public ::testing::WithParamInterface<PaintCase> {};

// Paints the button on one canvas and, on a second one, calls the paint manager with a record
// filled in by hand. Equal pixels show that the button fills its own record in the same way,
// whatever the manager makes of it.
TEST_P(BarButtonPaint, DrawingEqualsThePushButtonSlotWithTheExpectedRecord)
{
    const PaintCase& c = GetParam();
    CExtBarButton button(Bar(), c.nCmdID, 0);
    if (c.bMenu)
        button.SetMenu(::CreatePopupMenu(), true, true);
    if (c.bSeparated)
        button.SetSeparatedDropDown(true);
    // Set after the menu, because SetMenu enables the button and would clear a disabled bit given
    // earlier.
    button.SetStyle(c.nStyle);
    const CRect rc(2, 3, 2 + 40, 3 + 22);
    button.SetRect(rc);
    // Writes the hover bit directly and keeps the other state bits, so the look needs neither a
    // mouse nor an animation.
    button.m_nStateFlags = (BYTE)((button.m_nStateFlags & ~CExtBarButton::stateHover) |
                                  (c.bHover ? CExtBarButton::stateHover : 0));

    // Larger than the 40 x 22 button at (2, 3), so drawing outside its rectangle would be noticed
    // as well.
    mfctest::Canvas painted(48, 30), expected(48, 30);
    button.Paint(painted.DC());

    // Covers 0x20000 (pressed) and 0x10000 (checked): a checked button is drawn with the pressed
    // look and is also marked as checked further down.
    const bool bPressed = (c.nStyle & 0x30000) != 0;
    const bool bEnabled = (c.nStyle & 0x40000) == 0;
    const CString strText = button.GetText();
    // The last argument is false only for an enabled button that is hovered or pressed. Normal and
    // Disabled therefore pass true, Hover and Checked pass false.
    CExtPaintManager::PushButtonPaintData data(&button, true, rc, strText.IsEmpty() ? NULL : (LPCTSTR)strText,
                                               button.GetIconImpl(), true, c.bHover, bPressed,
                                               (c.nStyle & 0x100000) != 0, bEnabled, true, false, false, 0,
                                               Bar()->GetBarFont(false, true), c.bMenu, 0,
                                               !(bEnabled && (c.bHover || bPressed)));
    data.m_rcContentPadding = CRect(1, 1, 1, 1);
    // A button with text uses alignment 8 for both parts, one without text uses 9.
    data.m_nTextAlign = strText.IsEmpty() ? 9 : 8;
    data.m_nIconAlign = strText.IsEmpty() ? 9 : 8;
    data.m_rcIconMargins = CRect(2, 2, 2, 2);
    data.m_rcTextMargins = CRect(2, 2, 2, 2);
    data.m_bWordBreak = false;
    data.m_clrIconTint = COLORREF(-1);
    data.m_bChecked = (c.nStyle & 0x10000) != 0;
    if (c.bSeparated) {
        data.m_bSeparatedDropDown = true;
        data.m_bDropDownPressed = false;
    }
    g_PaintManagerHolder->PaintPushButton(expected.DC(), data);

    // An empty box means that no pixel differs.
    EXPECT_EQ(buttontest::DifferenceBox(painted, expected, 48, 30), CRect(0, 0, 0, 0));
    // Something was drawn inside the button.
    EXPECT_LT(painted.Count(RGB(255, 255, 255)), 48 * 30);
}

INSTANTIATE_TEST_SUITE_P(Table, BarButtonPaint, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

// A button showing its text has room measured for icon and text: the icon
// goes to the start and the text after it (an icon centred both ways would
// leave the text no room at all).
TEST_F(BarButtonLayout, ATextButtonShowsItsIconAtTheStartAndItsTextAfterIt)
{
    CExtBarButton button(Bar(), kCmdFirst + 1, 0);  // "Open", a green square
    ASSERT_EQ(button.GetText(), CString(L"Open"));
    EXPECT_EQ(button.GetIconAlignment(), 8);
    const CSize size = Measure(button, true);
    ASSERT_GT(size.cx, kDefault.cx + 10);
    button.SetRect(CRect(CPoint(0, 0), size));
    mfctest::Canvas canvas(size.cx, size.cy);
    button.Paint(canvas.DC());
    // The left edges start at the far right and the right edge at 0, so the first matching pixel
    // sets them. If no icon pixel is found the width comes out negative and the ASSERT below
    // fails.
    int nIconLeft = size.cx, nIconRight = 0, nTextPixels = 0, nTextLeft = size.cx;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
            const COLORREF clr = canvas.Pixel(x, y);
            if (clr == CommandColor(kCmdFirst + 1)) {
                nIconLeft = std::min(nIconLeft, x);
                // One past the last icon pixel, so that right minus left is the width.
                nIconRight = std::max(nIconRight, x + 1);
            } else if (GetRValue(clr) < 96 && GetGValue(clr) < 96 && GetBValue(clr) < 96) {
                nTextPixels++;
                nTextLeft = std::min(nTextLeft, x);
            }
        }
    ASSERT_EQ(nIconRight - nIconLeft, 12);
    EXPECT_LT(nIconLeft, 8);
    EXPECT_GT(nTextPixels, 10);
    EXPECT_GE(nTextLeft, nIconRight);
    // Without a text the icon stays centred.
    CExtCmdItem* pItem = g_CmdManager->GetCommand(kToolbarProfile, kCmdFirst + 1);
    ASSERT_NE(pItem, nullptr);
    const CString strOld = pItem->m_sToolbarText;
    // Empties the shared record for one check. That check is an EXPECT, which does not leave the
    // test, so the text is restored even if it fails.
    pItem->m_sToolbarText.Empty();
    EXPECT_EQ(button.GetIconAlignment(), 9);
    pItem->m_sToolbarText = strOld;
}

// Hidden, invisible, empty and clipped buttons paint nothing.
TEST_F(BarButtonLayout, ButtonsThatAreNotPaintAblePaintNothing)
{
    // Starts pressed, so that it has a visible look as soon as it is painted.
    CExtBarButton button(Bar(), kCmdFirst, 0x20000);
    mfctest::Canvas canvas(48, 30);
    button.SetRect(CRect(0, 0, 0, 0));
    button.Paint(canvas.DC());
    // Lies completely outside the 48 x 30 canvas and so outside its clip area.
    button.SetRect(CRect(100, 100, 130, 122));
    button.Paint(canvas.DC());
    button.SetRect(CRect(2, 2, 30, 24));
    button.ModifyStyle(0x80000, 0);
    button.Paint(canvas.DC());
    // Takes the hidden style away again, so that only SetVisible(false) can stop the next
    // painting.
    button.ModifyStyle(0, 0x80000);
    button.SetVisible(false);
    button.Paint(canvas.DC());
    // One count is enough for all four attempts, as any of them would have left its pixels on the
    // canvas.
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 48 * 30);
    button.SetVisible(true);
    // The counter-check: the same button paints once nothing holds it back.
    button.Paint(canvas.DC());
    EXPECT_LT(canvas.Count(RGB(255, 255, 255)), 48 * 30);
}

} // namespace
