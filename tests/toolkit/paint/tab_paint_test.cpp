// Tab-strip painting: the selected item's outline per orientation, item
// colours per state, ellipsis and icon rules, vertical text with its
// mnemonic line, client area and strip border per orientation, the strip
// buttons' glyphs and frames, separators, spacing and the page frame.
#include "ButtonPaintTestSupport.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtControlBar.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtTabWnd.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

namespace {

using namespace buttontest;
using namespace qlmtest;

// CRect's right and bottom are exclusive, so the item's last column is 59 and its last row 29. The
// sample points and boxes in the tests below are worked out from this rectangle. Its content area,
// two pixels in on each side, is (22, 12, 58, 28).
const CRect kItem(20, 10, 60, 30);

// One flat colour lets a test find the icon by searching the canvas for that colour, so pick one
// that the painted item does not use itself.
CExtCmdIcon SolidTabIcon(COLORREF clr)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(clr, CSize(16, 16));
    return icon;
}

class CDisabledBarButton : public CExtBarButton {
public:
    bool IsEnabled() const override { return false; }
};

// The override only switches custom colours on. The colours themselves are the bar's m_clrTabText
// and m_clrTabBk, which the test sets.
class CColoredBar : public CExtDynamicControlBar {
public:
    bool QueryCustomTabColors(bool& bUseCustom) const override
    {
        bUseCustom = true;
        return true;
    }
};

// The painter comes from pm(), so each TEST_P below runs against the look of the current mode, and
// expectations that differ between looks branch on IsXp().
class TabPaint : public ModeTest {
protected:
    // One item of a strip of the given orientation (0 top, 1 bottom, 2 left,
    // 3 right), in the look's colours.
    void PaintItem(mfctest::Canvas& canvas, int nOrientation, bool bSelected, LPCTSTR pszText,
                   CObject* pHelper = NULL, LPARAM lParam = 0, const CRect& rcItem = kItem,
                   CExtCmdIcon* pIcon = NULL, bool bCentered = false, bool bGroupMode = false)
    {
        // The painter takes two flags rather than a number. For example, 1 (bottom) becomes
        // horizontal and not top-left, while 2 (left) becomes vertical and top-left.
        const bool bHorizontal = nOrientation < 2;
        const bool bTopLeft = nOrientation == 0 || nOrientation == 2;
        // The flags form a row of plain bools, so a swapped pair still compiles. The last one
        // before rcItem, the inverted vertical text layout, is fixed to false here, and the font
        // is NULL. Tests that need either of them call PaintTabItem directly.
        pm().PaintTabItem(canvas.DC(), CRect(0, 0, 200, 100), bTopLeft, bHorizontal, bSelected, bCentered, bGroupMode,
                          false, false, rcItem, CSize(0, 0), NULL, pszText, pIcon, pHelper, lParam);
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, TabPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(TabPaint, SelectedItemOutlineHasItsLightAndShadowLinesPerOrientation)
{
    struct Case {
        int nOrientation;
        // The light line on the left lies at x = 19, one pixel outside kItem. Each inside point
        // also lies one pixel beyond the item on its page side: row 30 for top, row 9 for bottom,
        // column 60 for left and column 19 for right.
        POINT light[2], shadow[2], inside;
    } cases[] = {
        // Top: left column and top row light, right column shadow, open below.
        {0, {{19, 20}, {30, 10}}, {{59, 20}, {59, 12}}, {40, 30}},
        // Bottom: left column light, bottom row and right column shadow.
        {1, {{19, 20}, {19, 8}}, {{40, 29}, {59, 20}}, {40, 9}},
        // Left: top row and left column light, bottom row shadow.
        {2, {{40, 9}, {20, 20}}, {{40, 29}, {25, 29}}, {60, 20}},
        // Right: top row light, right column and bottom row shadow.
        {3, {{40, 9}, {25, 9}}, {{59, 20}, {40, 29}}, {19, 20}},
    };
    const COLORREF clrBk = Color(IsXp() ? 2000 : COLOR_3DFACE);
    for (const Case& c : cases) {
        mfctest::Canvas canvas(80, 40, kPaper);
        // With empty text no letter can cover one of the sampled pixels.
        PaintItem(canvas, c.nOrientation, true, L"");
        for (const POINT& pt : c.light)
            EXPECT_EQ(canvas.Pixel(pt.x, pt.y), Color(COLOR_3DHILIGHT)) << c.nOrientation << " " << pt.x << "," << pt.y;
        for (const POINT& pt : c.shadow)
            EXPECT_EQ(canvas.Pixel(pt.x, pt.y), Color(COLOR_3DDKSHADOW)) << c.nOrientation << " " << pt.x << ","
                                                                          << pt.y;
        // The inside reaches the page side, merging with the page.
        EXPECT_EQ(canvas.Pixel(c.inside.x, c.inside.y), clrBk) << c.nOrientation;
        // Nothing outside the outline.
        EXPECT_EQ(canvas.Pixel(5, 5), kPaper);
    }
}

TEST_P(TabPaint, OtherItemsGetTheDarkSeparatorAtTheirFarEdgeShortenedByTwo)
{
    const COLORREF clrDark = Color(IsXp() ? COLOR_3DSHADOW : COLOR_3DLIGHT);
    mfctest::Canvas horizontal(80, 40, kPaper);
    PaintItem(horizontal, 0, false, L"");
    // The box is compared over the whole canvas, so a pixel of this colour anywhere else would
    // enlarge it and fail the test. The line is column 59, and its rows run from 10 + 2 = 12 up
    // to, but not including, 30 - 2 = 28.
    EXPECT_EQ(ColorBox(horizontal, clrDark, CRect(0, 0, 80, 40)), CRect(59, 12, 60, 28));
    mfctest::Canvas vertical(80, 40, kPaper);
    PaintItem(vertical, 2, false, L"");
    // On a vertical strip the far edge is the bottom one: row 29, with columns from 20 + 2 = 22 up
    // to, but not including, 60 - 2 = 58.
    EXPECT_EQ(ColorBox(vertical, clrDark, CRect(0, 0, 80, 40)), CRect(22, 29, 58, 30));
}

TEST_P(TabPaint, TextColourFollowsStateAndDisabledSelectedKeepsItsOutline)
{
    CExtTabWnd strip;
    // The insertion order gives the indices used in the table: 0 is selected and disabled, 1 is
    // disabled, 2 is plain. The painter gets the strip as the helper and the index as lParam, and
    // reads the item's state through them.
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleSelected | CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleDisabled);
    strip.InsertItem(0);
    // Item 2 appears twice with the same style and differs only in the bSelected argument, so the
    // argument decides the text colour there. Item 0 shows that the disabled colour wins over the
    // selected one.
    struct Case {
        int nItem;
        bool bSelected;
        int nText;
    } cases[] = {
        {0, true, 1017},
        {1, false, IsXp() ? 1017 : COLOR_3DFACE},
        {2, false, IsXp() ? COLOR_3DSHADOW : COLOR_3DHILIGHT},
        {2, true, COLOR_BTNTEXT},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(80, 40, kPaper);
        PaintItem(canvas, 0, c.bSelected, L"WWW", &strip, c.nItem);
        // The search stays inside the content area because the edges can share the text's colour.
        // In the XP look the separator of an unselected item is COLOR_3DSHADOW, just like its
        // text, but it lies in column 59 and this box ends before 58.
        EXPECT_FALSE(ColorBox(canvas, Color(c.nText), CRect(22, 12, 58, 28)).IsRectEmpty()) << c.nItem;
        if (c.bSelected) {
            EXPECT_EQ(canvas.Pixel(30, 10), Color(COLOR_3DHILIGHT)) << c.nItem;
        }
    }
}

TEST_P(TabPaint, ABarWithItsOwnTabColoursDrawsItsItemSelectedInThem)
{
    // Declared before the strip, the bar is destroyed after it, so the item's attached object
    // stays valid for the strip's whole life.
    CColoredBar bar;
    bar.m_clrTabText = RGB(200, 0, 0);
    bar.m_clrTabBk = RGB(0, 0, 200);
    CExtTabWnd strip;
    strip.InsertItem(0)->SetAttachedObject(&bar);
    mfctest::Canvas canvas(80, 40, kPaper);
    // The item is painted with bSelected false, so the light outline checked below can only come
    // from the bar's custom colours.
    PaintItem(canvas, 0, false, L"WWW", &strip, 0);
    // This pixel is in the item's bottom left corner, outside the content area, so it shows the
    // background and not part of a letter.
    EXPECT_EQ(canvas.Pixel(21, 29), RGB(0, 0, 200));
    EXPECT_EQ(canvas.Pixel(30, 10), Color(COLOR_3DHILIGHT));
    EXPECT_FALSE(ColorBox(canvas, RGB(200, 0, 0), CRect(22, 12, 58, 28)).IsRectEmpty());
}

TEST_P(TabPaint, LongTextIsCutWithAnEllipsisExceptOnBarButtons)
{
    LPCTSTR pszText = L"A very long tab caption";
    // The content area is 36 pixels wide, far too narrow for the caption, so the choice between an
    // ellipsis and a plain cut is visible.
    const CRect rcText(kItem.left + 2, kItem.top + 2, kItem.right - 2, kItem.bottom - 2);
    CExtTabWnd strip;
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleSelected);
    CExtBarButton button;
    // The type of the helper object decides: a strip's caption ends in an ellipsis, a bar button's
    // is simply clipped at the rectangle.
    for (bool bBarButton : {false, true}) {
        mfctest::Canvas canvas(80, 40, kPaper);
        // Both branches are cast to CObject* because the conditional operator needs a common type
        // for two unrelated pointers.
        PaintItem(canvas, 0, true, pszText, bBarButton ? (CObject*)&button : (CObject*)&strip, 0);
        mfctest::Canvas expected(80, 40, kPaper);
        // The reference picture starts as the same item without text, and DrawText then adds the
        // caption directly. Fill and outline are thus equal on both canvases, and a difference can
        // only come from the text.
        PaintItem(expected, 0, true, L"");
        {
            // PaintItem passes no font, so the comparison also requires that the painter falls
            // back to FontAt(3) for a selected item.
            HGDIOBJ hOld = ::SelectObject(expected.Handle(), pm().FontAt(3).GetSafeHandle());
            ::SetBkMode(expected.Handle(), TRANSPARENT);
            ::SetTextColor(expected.Handle(), Color(COLOR_BTNTEXT));
            // DrawText takes a non-const rectangle, so it is given a copy.
            CRect rc = rcText;
            ::DrawText(expected.Handle(), pszText, -1, &rc,
                       DT_SINGLELINE | DT_VCENTER | (bBarButton ? 0 : DT_END_ELLIPSIS));
            ::SelectObject(expected.Handle(), hOld);
        }
        EXPECT_TRUE(DifferenceBox(canvas, expected, 80, 40).IsRectEmpty()) << bBarButton;
    }
}

TEST_P(TabPaint, AnItemTooNarrowForItsIconShowsNone)
{
    const COLORREF clrIcon = RGB(0, 200, 0);
    CExtCmdIcon icon = SolidTabIcon(clrIcon);
    // The widths sit around the limit. With two pixels taken off each side, 19 leaves 15, one too
    // few for the 16-pixel icon, while 20 leaves exactly 16 and the icon appears.
    for (int nWidth : {19, 20, 40}) {
        mfctest::Canvas canvas(80, 40, kPaper);
        const CRect rcItem(10, 10, 10 + nWidth, 30);
        PaintItem(canvas, 0, true, L"", NULL, 0, rcItem, &icon);
        const bool bFits = nWidth - 4 >= 16;
        EXPECT_EQ(ColorBox(canvas, clrIcon, CRect(0, 0, 80, 40)).IsRectEmpty(), !bFits) << nWidth;
    }
    // A strip that hides icons shows none either.
    CExtTabWnd strip;
    strip.InsertItem(0);
    strip.ModifyTabStyle(0, CExtTabWnd::tabNoIcons);
    mfctest::Canvas canvas(80, 40, kPaper);
    // kItem leaves 36 pixels for content, so the icon would fit, and its absence is due to the
    // strip's style.
    PaintItem(canvas, 0, true, L"", &strip, 0, kItem, &icon);
    EXPECT_TRUE(ColorBox(canvas, clrIcon, CRect(0, 0, 80, 40)).IsRectEmpty());
}

TEST_P(TabPaint, IconGoesToTheContentStartAndTextAfterItWithAGap)
{
    const COLORREF clrIcon = RGB(0, 200, 0);
    CExtCmdIcon icon = SolidTabIcon(clrIcon);
    // At 80 pixels wide the item has room for both the icon and the three letters, so neither is
    // dropped or cut.
    const CRect rcItem(10, 10, 90, 32);
    mfctest::Canvas canvas(100, 40, kPaper);
    PaintItem(canvas, 0, true, L"WWW", NULL, 0, rcItem, &icon);
    // The flat look rests its icons one pixel right and down.
    const int nRest = IsXp() ? 1 : 0;
    const CRect rcIcon = ColorBox(canvas, clrIcon, CRect(0, 0, 100, 40));
    // The content starts at 10 + 2 = 12 in both directions. The XP look therefore puts the icon at
    // (13, 13), the other look at (12, 12).
    EXPECT_EQ(rcIcon.TopLeft(), CPoint(12 + nRest, 12 + nRest));
    EXPECT_EQ(rcIcon.Size(), CSize(16, 16));
    const CRect rcText = ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(12, 12, 88, 30));
    // The bound is 31: content start 12, icon width 16 and a gap of at least 3. It is a lower
    // bound because a letter's first inked column may lie a little to the right of where the text
    // starts.
    EXPECT_GE(rcText.left, 12 + 16 + 3);
}

TEST_P(TabPaint, VerticalTextDrawsItsMnemonicAsALineBesideTheMarkedLetter)
{
    const CRect rcItem(10, 10, 34, 90);
    for (bool bInverted : {false, true}) {
        // PaintTabItem is called directly to vary the inverted layout and to name the font, which
        // must be the one that measures "c" further down.
        auto paint = [&](mfctest::Canvas& canvas, LPCTSTR pszText) {
            pm().PaintTabItem(canvas.DC(), CRect(0, 0, 40, 100), true, false, true, false, false, false, bInverted,
                              rcItem, CSize(0, 0), &pm().FontAt(3), pszText, NULL, NULL, 0);
        };
        // Both captions show the same letters. Only the "&" differs, so comparing the canvases
        // isolates the mnemonic line.
        mfctest::Canvas marked(40, 100, kPaper), plain(40, 100, kPaper);
        paint(marked, L"Ab&cd");
        paint(plain, L"Abcd");
        // The text was drawn, turned.
        const CRect rcInk = ColorBox(plain, Color(COLOR_BTNTEXT), CRect(0, 0, 40, 100));
        ASSERT_FALSE(rcInk.IsRectEmpty()) << bInverted;
        // Four letters side by side are wider than they are tall, so ink that is taller than wide
        // means the text was turned.
        EXPECT_GT(rcInk.Height(), rcInk.Width()) << bInverted;
        // The line is the only difference: one pixel wide, as long as "c".
        SIZE sizeC = {0, 0};
        // The font is selected only to measure. The width of "c" in horizontal text becomes the
        // height of the line in turned text, and one pixel of rounding is allowed.
        HGDIOBJ hOld = ::SelectObject(plain.Handle(), pm().FontAt(3).GetSafeHandle());
        ::GetTextExtentPoint32W(plain.Handle(), L"c", 1, &sizeC);
        ::SelectObject(plain.Handle(), hOld);
        const CRect rcLine = DifferenceBox(marked, plain, 40, 100);
        EXPECT_EQ(rcLine.Width(), 1) << bInverted;
        EXPECT_NEAR(rcLine.Height(), sizeC.cx, 1) << bInverted;
        // The middle of the line is sampled, which keeps clear of its ends, where the length may
        // be off by a pixel.
        EXPECT_EQ(marked.Pixel(rcLine.left, rcLine.CenterPoint().y), Color(COLOR_BTNTEXT)) << bInverted;
    }
}

TEST_P(TabPaint, NoMnemonicStripDrawsAmpersandsLiterally)
{
    CExtTabWnd strip;
    strip.InsertItem(CExtTabWnd::TAB_ITEM_INFO::styleSelected);
    const CRect rcItem(10, 10, 90, 32);
    // The lambda holds the strip by reference, so each call paints with the style the strip has at
    // that moment.
    auto paint = [&](mfctest::Canvas& canvas, LPCTSTR pszText) {
        PaintItem(canvas, 0, true, pszText, &strip, 0, rcItem);
    };
    mfctest::Canvas withMnemonic(100, 40, kPaper), plain(100, 40, kPaper);
    paint(withMnemonic, L"A&b");
    // The style must change between the two paints: the first canvas shows "Ab" with a mnemonic,
    // the second all three characters of "A&b".
    strip.ModifyTabStyleEx(0, CExtTabWnd::tabExNoMnemonics);
    paint(plain, L"A&b");
    // With mnemonics the "&" is not drawn: the text is narrower.
    const COLORREF clrText = Color(COLOR_BTNTEXT);
    EXPECT_LT(ColorBox(withMnemonic, clrText, rcItem).Width(), ColorBox(plain, clrText, rcItem).Width());
}

TEST_P(TabPaint, CompositedTextIsDrawnInTheItemsTextColour)
{
    mfctest::Canvas canvas(100, 40, kPaper);
    // The trailing true selects composited text. The colours before it have to be spelled out
    // because it is the last parameter.
    pm().PaintTabItem(canvas.DC(), CRect(0, 0, 100, 40), true, true, true, false, false, false, false,
                      CRect(10, 10, 90, 32), CSize(0, 0), &pm().FontAt(3), L"WWW", NULL, NULL, 0, RGB(0, 0, 0),
                      COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), true);
    // Some ink inside the content rectangle, none outside the item.
    EXPECT_GT(CountOther(canvas, Color(IsXp() ? 2000 : COLOR_3DFACE), CRect(12, 12, 88, 30)), 0);
    EXPECT_EQ(canvas.Pixel(95, 35), kPaper);
}

TEST_P(TabPaint, ClientAreaAndStripBorderColoursAndLinesPerOrientation)
{
    // The same three rectangles serve every orientation, so the expected lines follow from their
    // edges. The border line is at rcBorder's top 35, bottom 55 - 1 = 54, left 5 or right 55 - 1 =
    // 54. The strip line lies just outside rcItems: row 30, row 10 - 1 = 9, column 50 or column 10
    // - 1 = 9.
    const CRect rcClient(0, 0, 60, 60), rcItems(10, 10, 50, 30), rcBorder(5, 35, 55, 55);
    struct Case {
        DWORD dwOrientation;
        POINT borderLine; // line of the border rectangle
        POINT stripLine; // the strip border's line outside the items
        int nStripLine;
    } cases[] = {
        {0, {30, 35}, {30, 30}, COLOR_3DHILIGHT},
        {1, {30, 54}, {30, 9}, COLOR_3DSHADOW},
        {2, {5, 45}, {50, 45}, COLOR_3DHILIGHT},
        {3, {54, 45}, {9, 45}, COLOR_3DSHADOW},
    };
    for (const Case& c : cases) {
        mfctest::Canvas client(60, 60, kPaper);
        pm().PaintTabClientArea(client.DC(), rcClient, rcItems, rcBorder, c.dwOrientation, false);
        // Bottom and right strips have their line on the far side of the border rectangle and draw
        // it in a shadow colour. Top and left strips use the highlight.
        const bool bFar = c.dwOrientation == 1 || c.dwOrientation == 3;
        const COLORREF clrClient = Color(IsXp() ? 2000 : COLOR_3DSHADOW);
        const COLORREF clrBorder = Color(IsXp() ? 2000 : COLOR_3DFACE);
        const COLORREF clrLine =
            Color(bFar ? (IsXp() ? COLOR_3DSHADOW : COLOR_3DDKSHADOW) : COLOR_3DHILIGHT);
        // Point (2, 2) is outside rcBorder and shows the client fill. Point (30, 45) is inside it,
        // away from all four lines, and shows the border's fill.
        EXPECT_EQ(client.Pixel(2, 2), clrClient) << c.dwOrientation;
        EXPECT_EQ(client.Pixel(30, 45), clrBorder) << c.dwOrientation;
        EXPECT_EQ(client.Pixel(c.borderLine.x, c.borderLine.y), clrLine) << c.dwOrientation;

        // Grouped: the client only, in the face colour for the classic look.
        mfctest::Canvas grouped(60, 60, kPaper);
        pm().PaintTabClientArea(grouped.DC(), rcClient, rcItems, rcBorder, c.dwOrientation, true);
        // A count of zero over the whole client means that neither the border rectangle nor its
        // line was drawn.
        EXPECT_EQ(CountOther(grouped, Color(IsXp() ? 2000 : COLOR_3DFACE), rcClient), 0) << c.dwOrientation;

        CExtTabWnd strip;
        mfctest::Canvas border(60, 60, kPaper);
        pm().PaintTabStripBorder(border.DC(), rcClient, rcItems, rcBorder, c.dwOrientation, false, &strip);
        EXPECT_EQ(border.Pixel(c.stripLine.x, c.stripLine.y), Color(c.nStripLine)) << c.dwOrientation;
        EXPECT_EQ(border.Pixel(30, 20), Color(1000)) << c.dwOrientation;
        // Exactly 60 pixels differ from the background, as many as one line across the full
        // 60-pixel client, so the line does not stop at the items or the border rectangle.
        EXPECT_EQ(CountOther(border, Color(1000), rcClient), c.dwOrientation < 2 ? 60 : 60) << c.dwOrientation;
    }
    // Only strips get a border.
    mfctest::Canvas none(60, 60, kPaper);
    // With a NULL helper there is no strip to draw for, and the canvas must stay untouched,
    // background included.
    pm().PaintTabStripBorder(none.DC(), rcClient, rcItems, rcBorder, 0, false, NULL);
    EXPECT_EQ(CountOther(none, kPaper, rcClient), 0);
}

TEST_P(TabPaint, StripButtonCodesMapToTheirCaptionGlyphs)
{
    // The orientation and the enabled flag both choose the glyph. For -4 and -5 the disabled glyph
    // is the enabled one plus 15: 4 becomes 19 and 2 becomes 17.
    struct Case {
        LONG nCode;
        bool bHorizontal, bEnabled;
        int nGlyph;
    } cases[] = {
        {-4, true, true, 4},   {-4, false, true, 2},  {-4, true, false, 19}, {-4, false, false, 17},
        {-5, true, true, 5},   {-5, false, true, 3},  {-5, true, false, 20}, {-5, false, false, 18},
        {-6, true, true, 9},   {-7, true, true, 1},   {-8, true, true, 45},  {-9, true, true, 53},
        {-9, false, true, 52}, {-10, true, true, 55}, {-10, false, true, 54},
    };
    const CRect rc(0, 0, 15, 15);
    for (const Case& c : cases) {
        const COLORREF clr = Color(c.bEnabled ? COLOR_BTNTEXT : 1017);
        mfctest::Canvas canvas(15, 15, kPaper);
        // Hovered and pressed are both false, so no frame is drawn and the canvas can be compared
        // with the bare glyph.
        pm().PaintTabButton(canvas.DC(), rc, c.nCode, true, c.bHorizontal, c.bEnabled, false, false, false);
        mfctest::Canvas expected(15, 15, kPaper);
        // The lookup result is dereferenced at once, so a glyph number added to the table must be
        // one that ExtFindCaptionGlyph knows.
        ExtPaintGlyphCenteredInColor(pm(), expected.DC(), rc, *ExtFindCaptionGlyph(c.nGlyph), clr);
        EXPECT_TRUE(DifferenceBox(canvas, expected, 15, 15).IsRectEmpty()) << c.nCode << " " << c.nGlyph;
        // Two blank canvases would also compare equal. This check makes sure that something was
        // drawn in the expected colour.
        EXPECT_FALSE(ColorBox(canvas, clr, rc).IsRectEmpty()) << c.nCode;
    }
    mfctest::Canvas unknown(15, 15, kPaper);
    pm().PaintTabButton(unknown.DC(), rc, -3, true, true, true, true, false, false);
    // The button is painted as hovered, so the outermost pixels, where a frame may lie, are left
    // out. Inside them an unknown code must draw nothing.
    EXPECT_EQ(CountOther(unknown, kPaper, CRect(1, 1, 14, 14)), 0);
}

TEST_P(TabPaint, StripButtonFramesAreRaisedWhenHoveredAndSunkenWhenPressed)
{
    const CRect rc(0, 0, 15, 15);
    const COLORREF clrLight = Color(COLOR_3DHILIGHT), clrDark = Color(COLOR_3DDKSHADOW);
    mfctest::Canvas hover(15, 15, kPaper), pressed(15, 15, kPaper), idle(15, 15, kPaper), noFrame(15, 15, kPaper);
    pm().PaintTabButton(hover.DC(), rc, -7, true, true, true, true, false, false);
    pm().PaintTabButton(pressed.DC(), rc, -7, true, true, true, false, true, false);
    pm().PaintTabButton(idle.DC(), rc, -7, true, true, true, false, false, false);
    // Hovered and pressed are both set here, so only the final argument, which turns the frame
    // off, can keep the corner blank.
    pm().PaintTabButton(noFrame.DC(), rc, -7, true, true, true, true, true, false, NULL, 0, true);
    // The top left and bottom right corners are enough to tell the frames apart, since raised and
    // sunken swap the light and dark colours between them.
    EXPECT_EQ(hover.Pixel(0, 0), clrLight);
    EXPECT_EQ(hover.Pixel(14, 14), clrDark);
    EXPECT_EQ(pressed.Pixel(0, 0), clrDark);
    EXPECT_EQ(pressed.Pixel(14, 14), clrLight);
    EXPECT_EQ(idle.Pixel(0, 0), kPaper);
    EXPECT_EQ(noFrame.Pixel(0, 0), kPaper);
}

TEST_P(TabPaint, SeparatorAndPageContainerFrameColours)
{
    const CRect rc(0, 0, 10, 10);
    mfctest::Canvas separator(10, 10, kPaper), frame(10, 10, kPaper);
    pm().PaintTabSeparator(separator.DC(), rc, true, false);
    pm().PaintTabPageContainerFrame(frame.DC(), rc);
    // Opposite corners show the two colours of the frame. The XP look uses one colour for both,
    // and the centre pixel must stay unpainted in either look.
    EXPECT_EQ(separator.Pixel(0, 0), Color(COLOR_3DSHADOW));
    EXPECT_EQ(separator.Pixel(9, 9), Color(IsXp() ? COLOR_3DSHADOW : COLOR_3DHILIGHT));
    EXPECT_EQ(separator.Pixel(5, 5), kPaper);
    EXPECT_EQ(frame.Pixel(0, 5), Color(1033));
    EXPECT_EQ(frame.Pixel(9, 5), Color(IsXp() ? 1033 : COLOR_3DHILIGHT));
    EXPECT_EQ(frame.Pixel(5, 5), kPaper);
}

TEST_P(TabPaint, PaintingLeavesTheDcAsItWasAndNoGdiObjectBehind)
{
    CExtCmdIcon icon = SolidTabIcon(RGB(0, 200, 0));
    mfctest::Canvas canvas(100, 100, kPaper);
    // The calls cover different drawing paths: vertical text with an icon, inverted and centred
    // vertical text, a horizontal item with the default font, and a hovered button with its frame.
    auto paintAll = [&] {
        pm().PaintTabItem(canvas.DC(), CRect(0, 0, 40, 100), true, false, true, false, false, false, false,
                          CRect(10, 10, 34, 90), CSize(0, 0), &pm().FontAt(3), L"Ab&cd", &icon, NULL, 0);
        pm().PaintTabItem(canvas.DC(), CRect(0, 0, 40, 100), false, false, true, true, false, false, true,
                          CRect(10, 10, 34, 90), CSize(0, 0), &pm().FontAt(3), L"Ab&cd", NULL, NULL, 0);
        pm().PaintTabItem(canvas.DC(), CRect(0, 0, 100, 40), true, true, false, true, false, false, false,
                          CRect(10, 10, 90, 32), CSize(0, 0), NULL, L"Text", &icon, NULL, 0);
        pm().PaintTabButton(canvas.DC(), CRect(0, 0, 15, 15), -4, true, true, true, true, false, false);
    };
    // The DC starts in an unusual state on purpose. Painting code that reset it to the defaults,
    // rather than restoring what it found, would go unnoticed on a fresh DC.
    SetOddDcState(canvas.Handle());
    const DcState before(canvas.Handle());
    // The first round comes before the count, so objects that are created once and then kept are
    // already part of the baseline.
    paintAll();
    const int nObjects = CountGdiObjects();
    // Repeating the round makes a leak unmistakable: one object lost per round would raise the
    // count by 100.
    for (int i = 0; i < 100; ++i)
        paintAll();
    EXPECT_EQ(CountGdiObjects(), nObjects);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
}

TEST(TabPaintSpacing, FourTwoTwoAndGroupModeStripsKeepTheirThird)
{
    CReadyXP pm;
    // The 99 is a marker that no spacing uses, so it shows whether the third value was written.
    int a = 0, b = 0, c = 99;
    pm.GetTabItemSpacing(NULL, a, b, c);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    CExtTabWnd strip;
    strip.ModifyTabStyle(0, CExtTabWnd::tabGroupMode);
    // The first call stored 2 here, so the marker must be set again before checking that a
    // group-mode strip leaves the value alone.
    c = 99;
    pm.GetTabItemSpacing(&strip, a, b, c);
    EXPECT_EQ(c, 99);
}

TEST(TabPaintPicture, WritesATabStripInBothLooks)
{
    CExtCmdIcon icon = SolidTabIcon(RGB(40, 140, 220));
    mfctest::Canvas canvas(260, 100, RGB(255, 255, 255));
    for (int nLook = 0; nLook < 2; ++nLook) {
        std::unique_ptr<CExtPaintManager> pm = MakeManager(nLook == 1);
        // Each look gets its own 50-pixel band of the 100-pixel canvas, one starting at 0 and the
        // other at 50.
        const int y = nLook * 50;
        const CRect rcClient(0, y, 260, y + 48), rcItems(2, y + 4, 258, y + 26), rcBorder(0, y + 27, 260, y + 48);
        pm->PaintTabClientArea(canvas.DC(), rcClient, rcItems, rcBorder, 0, false);
        LPCTSTR texts[] = {L"&Sync", L"Backup", L"A long caption here"};
        int x = 4;
        for (int i = 0; i < 3; ++i) {
            // Items are 70 wide and 72 apart, so they cover 4 to 74, 76 to 146 and 148 to 218,
            // which leaves room for the buttons from 226 on.
            const CRect rcItem(x, y + 4, x + 70, y + 26);
            pm->PaintTabItem(canvas.DC(), rcItems, true, true, i == 0, false, false, false, false, rcItem,
                             CSize(0, 0), NULL, texts[i], &icon, NULL, i);
            x += 72;
        }
        pm->PaintTabButton(canvas.DC(), CRect(226, y + 8, 240, y + 22), -4, true, true, true, true, false, false);
        pm->PaintTabButton(canvas.DC(), CRect(242, y + 8, 256, y + 22), -5, true, true, false, false, false, false);
    }
    // The test checks only that the file could be written. How the strips look is left to whoever
    // opens the picture.
    EXPECT_TRUE(WritePngFromDC(PicturePath(L"paint", L"tabs.png"), canvas.Handle(), 260, 100, 2));
}

}  // namespace
