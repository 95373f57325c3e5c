// The Office 2007 skins' framed state boxes, captions, item headers,
// panels, grips and item texts; tip regions, backgrounds and colours; the
// scroll-bar skin each scroll bar gets and the zoom bar's sizes; progress
// bars cut from the skin's strip.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "PlainColors.h"
#include "ColorText.h"
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtPaintManagerSkins.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtProgressWnd.h"
#include "ExtScrollBar.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"

#include <set>

namespace {

using mfctest::Canvas;
using skintest::ColorText;

// Paints parts of the Office 2007 look onto small canvases and checks chosen pixels, colour counts
// and the columns that differ between two paintings. The tests use a skin object that lives on the
// stack and is not installed; many overwrite its colours, images and flags before painting, so
// that an expected value can be traced to one member. Progress bars are compared with a canvas
// holding just the channel, which leaves the bar itself as the difference. A white button face
// makes the skin step back, so the tests that set it do so near their end.
class Skin : public CExtPaintManagerOffice2007_R1 {
public:
    Skin()
    {
        InitSystemColorTables();
        InitTranslatedColors();
    }
};

// Whether two colours differ by at most a few steps per channel (gradient
// ends).
bool Near(COLORREF a, COLORREF b, int nSteps = 8)
{
    // Each channel is judged alone and the subtraction is done in int, so it may go negative: 243
    // against 250 passes with 8 steps, 240 does not.
    return std::abs(GetRValue(a) - GetRValue(b)) <= nSteps && std::abs(GetGValue(a) - GetGValue(b)) <= nSteps &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nSteps;
}

using mfctest::Differences;

// The columns of a row in which two canvases differ.
std::set<int> DifferentColumns(const Canvas& a, const Canvas& b, int y, int cx)
{
    // The set is ordered, so callers read the first and last differing column from begin and
    // rbegin; both need a set that is not empty.
    std::set<int> columns;
    for (int x = 0; x < cx; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y))
            columns.insert(x);
    return columns;
}

class Office2007Texts : public skintest::GreyFaceTest {};

using plaincolors::kWhite;

}  // namespace

TEST_F(Office2007Texts, StateBoxesWithoutImagesInTheirGradients)
{
    Skin skin;
    // Sixteen colours make four sets of four. Neighbours differ by 16 in red and green but by 255
    // in blue, so the tolerance of 16 below still catches the wrong colour of a pair; entry 5, for
    // one, is RGB(80, 175, 255).
    for (int i = 0; i < 16; ++i)
        skin.m_clrStateBoxGradient[i] = RGB(i * 16, 255 - i * 16, (i % 2) * 255);
    // Framed: the 3027 frame; the set's first pair over the top two fifths
    // (top to bottom), the second below.
    const struct {
        const char* name;
        bool bHover, bPressed, bChecked;
        int nSet;
    } cases[] = {{"normal", false, false, false, 0},
                 {"hovered", true, false, false, 1},
                 {"pressed", false, true, false, 1},
                 {"checked", false, false, true, 2},
                 {"checked and hovered", true, false, true, 3}};
    const CRect rc(0, 0, 40, 52);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(40, 52);
        skin.PaintFramedStateBox(canvas.DC(), rc, NULL, NULL, true, c.bHover, c.bPressed, c.bChecked);
        // A checked box, set 2, starts at entry 8: entries 8 and 9 fill the upper part, 10 and 11
        // the lower.
        const COLORREF* pSet = skin.m_clrStateBoxGradient + 4 * c.nSet;
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(canvas.Pixel(20, 0)));
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(canvas.Pixel(0, 30)));
        // Inside the frame: 50 rows, the first 20 in the first pair (a
        // gradient's last row may lie one step short of its colour).
        EXPECT_TRUE(Near(pSet[0], canvas.Pixel(20, 1), 16)) << ColorText(canvas.Pixel(20, 1));
        EXPECT_TRUE(Near(pSet[1], canvas.Pixel(20, 20), 16)) << ColorText(canvas.Pixel(20, 20));
        EXPECT_TRUE(Near(pSet[2], canvas.Pixel(20, 21), 16)) << ColorText(canvas.Pixel(20, 21));
        EXPECT_TRUE(Near(pSet[3], canvas.Pixel(20, 50), 16)) << ColorText(canvas.Pixel(20, 50));
    }
}

TEST_F(Office2007Texts, StateBoxesWithImagesPerState)
{
    Skin skin;
    const COLORREF colors[5] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0), RGB(50, 0, 0)};
    for (int i = 0; i < 5; ++i) {
        skin.m_bmpStateBoxFramed[i].CreateFilled(colors[i], CSize(6, 6));
        skin.m_bmpStateBox[i].CreateFilled(colors[i], CSize(6, 6));
    }
    // States: normal, checked, hovered, pressed, pressed and checked.
    const struct {
        bool bHover, bPressed, bChecked;
        // The last row sets all three flags: pressed with checked wins over hover.
        int nState;
    } cases[] = {{false, false, false, 0}, {false, false, true, 1}, {true, false, false, 2},
                 {false, true, false, 3},  {true, true, true, 4}};
    // The box starts at row 2, which leaves room on the canvas for the unframed image to reach row
    // 1. Its bottom of 30 is exclusive, so row 29 is its last row, and both forms leave that row
    // white.
    const CRect rc(0, 2, 40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        Canvas framed(40, 32), plain(40, 32);
        skin.PaintFramedStateBox(framed.DC(), rc, NULL, NULL, true, c.bHover, c.bPressed, c.bChecked);
        skin.PaintFramedStateBox(plain.DC(), rc, NULL, NULL, false, c.bHover, c.bPressed, c.bChecked);
        // Framed: the image one pixel shorter, lines of 3027 at the sides.
        EXPECT_EQ(ColorText(colors[c.nState]), ColorText(framed.Pixel(20, 2)));
        EXPECT_EQ(ColorText(colors[c.nState]), ColorText(framed.Pixel(20, 28)));
        EXPECT_EQ(ColorText(kWhite), ColorText(framed.Pixel(20, 29)));
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(framed.Pixel(0, 15)));
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(framed.Pixel(39, 15)));
        // Unframed: the image one pixel higher.
        EXPECT_EQ(ColorText(colors[c.nState]), ColorText(plain.Pixel(20, 1)));
        EXPECT_EQ(ColorText(colors[c.nState]), ColorText(plain.Pixel(0, 15)));
        EXPECT_EQ(ColorText(kWhite), ColorText(plain.Pixel(20, 29)));
    }
}

TEST_F(Office2007Texts, CaptionsHeadersPanelsAndGrips)
{
    Skin skin;
    const CRect rc(0, 0, 60, 24);
    {
        SCOPED_TRACE("bold caption");
        // The dark filling lets the white edge lines checked below be told from pixels that were
        // not painted.
        Canvas canvas(60, 24, RGB(1, 2, 3));
        skin.PaintBoldCaption(canvas.DC(), rc, NULL);
        EXPECT_EQ(ColorText(kWhite), ColorText(canvas.Pixel(30, 0)));
        EXPECT_EQ(ColorText(kWhite), ColorText(canvas.Pixel(0, 10)));
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(canvas.Pixel(30, 23)));
        EXPECT_TRUE(Near(skin.GetColor(3028), canvas.Pixel(30, 1))) << ColorText(canvas.Pixel(30, 1));
        EXPECT_TRUE(Near(skin.GetColor(3029), canvas.Pixel(30, 22))) << ColorText(canvas.Pixel(30, 22));
    }
    {
        SCOPED_TRACE("item header");
        Canvas canvas(60, 24, RGB(1, 2, 3));
        skin.PaintItemHeader(canvas.DC(), rc, NULL, 0, 0, false, false);
        EXPECT_EQ(ColorText(skin.GetColor(3034)), ColorText(canvas.Pixel(30, 23)));
        // The gradient runs sideways and is symmetric: 3031 at both ends and 3030 in the middle.
        EXPECT_TRUE(Near(skin.GetColor(3031), canvas.Pixel(0, 10))) << ColorText(canvas.Pixel(0, 10));
        EXPECT_TRUE(Near(skin.GetColor(3030), canvas.Pixel(30, 10))) << ColorText(canvas.Pixel(30, 10));
        EXPECT_TRUE(Near(skin.GetColor(3031), canvas.Pixel(59, 10))) << ColorText(canvas.Pixel(59, 10));
    }
    {
        SCOPED_TRACE("item panel with grip");
        // The ends lie 150 steps apart, far beyond the tolerance of 8, so a gradient drawn upside
        // down would fail. The pure blue of the grip does not occur between these greys, which
        // lets its pixels be counted.
        skin.m_clrItemPanel[0] = RGB(250, 250, 250);
        skin.m_clrItemPanel[1] = RGB(100, 100, 100);
        skin.m_clrItemGrip = RGB(0, 0, 255);
        Canvas canvas(60, 24, RGB(1, 2, 3));
        skin.PaintItemPanel(canvas.DC(), rc, true);
        EXPECT_EQ(ColorText(skin.GetColor(3027)), ColorText(canvas.Pixel(5, 0)));
        EXPECT_TRUE(Near(RGB(250, 250, 250), canvas.Pixel(5, 1))) << ColorText(canvas.Pixel(5, 1));
        EXPECT_TRUE(Near(RGB(100, 100, 100), canvas.Pixel(5, 23))) << ColorText(canvas.Pixel(5, 23));
        // Five grip dots of 2 x 2.
        EXPECT_EQ(5 * 4, canvas.Count(RGB(0, 0, 255)));
    }
    {
        SCOPED_TRACE("item glyph");
        skin.m_clrItemGlyph = RGB(0, 128, 0);
        Canvas canvas(60, 24, RGB(1, 2, 3));
        skin.PaintItemGlyph(canvas.DC(), rc);
        EXPECT_LT(0, canvas.Count(RGB(0, 128, 0)));
        EXPECT_LT(0, canvas.Count(skin.GetColor(COLOR_WINDOW)));
    }
}

TEST_F(Office2007Texts, ItemTexts)
{
    Skin skin;
    const CRect rc(0, 0, 120, 24);
    // A null text draws nothing.
    Canvas none(120, 24);
    skin.PaintItemText(none.DC(), rc, NULL);
    skin.PaintBoldItemText(none.DC(), rc, NULL, true, true, true, true);
    EXPECT_EQ(120 * 24, none.Count(kWhite));
    skin.m_clrItemText = RGB(200, 0, 0);
    skin.m_clrBoldItemText = RGB(0, 200, 0);
    skin.m_clrBoldItemTextSelected = RGB(0, 0, 200);
    const struct {
        const char* name;
        bool bBold, bSelected;
        // COLORREF(-1) stands for no colour given. The last row is also selected, to show that a
        // given colour goes before the selected one.
        COLORREF clrGiven, clrExpected;
    } cases[] = {
        {"item", false, false, COLORREF(-1), RGB(200, 0, 0)},
        {"bold", true, false, COLORREF(-1), RGB(0, 200, 0)},
        {"bold selected", true, true, COLORREF(-1), RGB(0, 0, 200)},
        {"bold in a given colour", true, true, RGB(90, 90, 0), RGB(90, 90, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(120, 24);
        if (c.bBold)
            skin.PaintBoldItemText(canvas.DC(), rc, _T("Wide text"), c.bSelected, false, true, false, c.clrGiven);
        else
            skin.PaintItemText(canvas.DC(), rc, _T("Wide text"));
        EXPECT_LT(0, canvas.Count(c.clrExpected));
    }
    // The item font's weight follows the skin's flag.
    Canvas bold(120, 24), normal(120, 24);
    // The flag changes between two paints of the same skin, so the font has to follow it at paint
    // time; a font kept from the first paint would make the two counts below equal.
    skin.m_bItemTextBold = true;
    skin.PaintItemText(bold.DC(), rc, _T("Wide text"));
    skin.m_bItemTextBold = false;
    skin.PaintItemText(normal.DC(), rc, _T("Wide text"));
    EXPECT_GT(bold.Count(RGB(200, 0, 0)), normal.Count(RGB(200, 0, 0)));
}

TEST_F(Office2007Texts, ScrollBarsGetTheirSkin)
{
    Skin skin;
    // Every skin filled, so that it is answered.
    for (int i = 0; i < CExtPaintManagerOffice2007_Impl::kScrollBarSkinCount; ++i)
        skin.m_scrollBarSkin[i].m_images[9].CreateFilled(RGB(i, 0, 0), CSize(4, 4));
    CExtZoomScrollBar zoom;
    // A zoom bar at the top, bottom, left and right.
    const int zoomSkins[4] = {1, 3, 0, 2};
    for (int nPlace = 0; nPlace < 4; ++nPlace) {
        SCOPED_TRACE(nPlace);
        zoom.m_nOrientationCode = nPlace;
        EXPECT_EQ(&skin.m_scrollBarSkin[zoomSkins[nPlace]], skin.GetScrollBarSkinData(nPlace <= 1, &zoom));
    }
    CExtScrollBar plain;
    // Plain bars use entries 4 to 7: start at 4, add 1 when the first argument is false and 2 when
    // the last one is. So false and false give 4 + 1 + 2 = 7.
    EXPECT_EQ(&skin.m_scrollBarSkin[4], skin.GetScrollBarSkinData(true, &plain, 0, true));
    EXPECT_EQ(&skin.m_scrollBarSkin[5], skin.GetScrollBarSkinData(false, &plain, 0, true));
    EXPECT_EQ(&skin.m_scrollBarSkin[6], skin.GetScrollBarSkinData(true, &plain, 0, false));
    EXPECT_EQ(&skin.m_scrollBarSkin[7], skin.GetScrollBarSkinData(false, NULL, 0, false));
    // A skin the edition left empty: none, so the bar keeps its own look.
    skin.m_scrollBarSkin[6].Empty();
    EXPECT_EQ(NULL, skin.GetScrollBarSkinData(true, &plain, 0, false));
    // A white face: none.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, kWhite);
    // Entry 4 is still filled, so the null answer comes from the face colour and not from an empty
    // skin.
    EXPECT_EQ(NULL, skin.GetScrollBarSkinData(true, &plain, 0, true));
}

TEST_F(Office2007Texts, ZoomBarSizesFromTheTopZoomSkin)
{
    Skin skin;
    CExtZoomScrollBar zoom;
    CExtScrollBar plain;
    CExtPaintManager::SCROLLBARSKINDATA& top = skin.m_scrollBarSkin[1];
    // Images are laid out as state * 9 + part, as the test of the first release below spells out:
    // 20 is 2 * 9 + 2, a zoom button, and 21 is the thumb beside it. Width and height differ in
    // both, so a swap would show.
    top.m_images[20].CreateFilled(0, CSize(18, 16));
    top.m_images[21].CreateFilled(0, CSize(11, 45));
    // -7 is no possible size, so a value that was not stored can be recognised.
    int v[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_TRUE(skin.GetZoomScrollBarMetrics(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &zoom));
    // The order of the values: button height plus 2, button width plus 2, then button width and
    // height as they are, then thumb width and height.
    const int expected[6] = {16 + 2, 18 + 2, 18, 16, 11, 45};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], v[i]) << i;
    // Not a zoom bar, or an out value missing: false, nothing stored.
    int w[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_FALSE(skin.GetZoomScrollBarMetrics(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &plain));
    EXPECT_FALSE(skin.GetZoomScrollBarMetrics(&w[0], &w[1], &w[2], &w[3], &w[4], NULL, &zoom));
    EXPECT_EQ(-7, w[0]);
    // The thumb image missing: its raw size stored, and false.
    top.m_images[21].Empty();
    EXPECT_FALSE(skin.GetZoomScrollBarMetrics(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &zoom));
    EXPECT_EQ(18, w[2]);
    // The sizes are stored one after another and the call stops at the zero width: w[4] holds the
    // 0 of the empty image while w[5] still holds -7. After a false answer the values may thus be
    // half filled, so callers must look at the result first.
    EXPECT_EQ(0, w[4]);
    EXPECT_EQ(-7, w[5]);
}

TEST_F(Office2007Texts, TheFirstReleaseFillsItsScrollBarSkins)
{
    Skin skin;
    typedef CExtPaintManager::SCROLLBARSKINDATA Data;
    // Zoom bars: the arrows' 18 x 18 rows and the thumb's 11 x 15, turned
    // for the bars docked at the left and right.
    const struct {
        int nEntry;
        CSize sizeThumb;
    } zooms[] = {{0, CSize(11, 15)}, {1, CSize(11, 15)}, {2, CSize(15, 11)}, {3, CSize(15, 11)}};
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.nEntry);
        Data& data = skin.m_scrollBarSkin[zoom.nEntry];
        EXPECT_EQ(CSize(18, 18), data.m_images[Data::stateBarHovered * 9 + 2].GetSize());
        EXPECT_EQ(zoom.sizeThumb, data.m_images[Data::stateBarHovered * 9 + 3].GetSize());
        EXPECT_FALSE(data.m_images[Data::stateDisabled * 9 + 3].IsEmpty());
        EXPECT_EQ(ColorText(0xCBAFA3), ColorText(data.m_clrZoomLine));
    }
    // Plain bars: buttons of 17-pixel rows, the tracks as background, the
    // part margins of one pixel.
    for (int nEntry = 4; nEntry < 8; ++nEntry) {
        SCOPED_TRACE(nEntry);
        Data& data = skin.m_scrollBarSkin[nEntry];
        const CSize sizeButton = data.m_images[Data::stateHot * 9 + 1].GetSize();
        EXPECT_EQ(nEntry % 2 == 0 ? CSize(21, 17) : CSize(17, 17), sizeButton);
        EXPECT_FALSE(data.m_bmpBackground.IsEmpty());
        EXPECT_FALSE(data.m_images[Data::stateNormal * 9 + 6].IsEmpty());
        EXPECT_EQ(1, data.m_rcPartMargins.left);
    }
    CExtZoomScrollBar zoom;
    int v[6] = {};
    EXPECT_TRUE(skin.GetZoomScrollBarMetrics(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &zoom));
    const int expected[6] = {20, 20, 18, 18, 11, 15};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], v[i]) << i;
}

namespace {

// A tip whose shadow the test sets.
class ShadowedTip : public CExtPopupMenuTipWnd {
public:
    // Replaces the window's own answer, so that AdjustTipWindowRegion can be tried with a chosen
    // shadow size without creating a window.
    int GetEffectiveShadowSize() const override { return m_nShadow; }
    int m_nShadow = 0;
};

}  // namespace

TEST_F(Office2007Texts, TipRegionsLoseTheirCorners)
{
    Skin skin;
    ShadowedTip tip;
    const struct {
        const char* name;
        int nShadow;
        LPARAM lParam;
        bool bBottomRightCut;
    } cases[] = {{"no shadow", 0, 0, true}, {"layered shadow", 0, 1, false}, {"shadow of 4", 4, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tip.m_nShadow = c.nShadow;
        // The region stays the test's: it is changed in place, not handed to a window, and deleted
        // at the end of the round.
        HRGN hRgn = ::CreateRectRgn(0, 0, 50, 30);
        skin.AdjustTipWindowRegion(&tip, hRgn, c.lParam);
        // The body ends where the shadow begins: with a shadow of 4 its right and bottom edges are
        // 46 and 26, so its corners lie at (45, 0) and (0, 25).
        const int r = 50 - c.nShadow, b = 30 - c.nShadow;
        EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
        EXPECT_FALSE(::PtInRegion(hRgn, r - 1, 0));
        EXPECT_FALSE(::PtInRegion(hRgn, 0, b - 1));
        EXPECT_TRUE(::PtInRegion(hRgn, 1, 0));
        EXPECT_TRUE(::PtInRegion(hRgn, 0, 1));
        // The bottom right corner is cut just when there is neither a shadow nor the layered flag.
        // PtInRegion returns a BOOL, so it is compared with FALSE before it meets a bool.
        EXPECT_EQ(!c.bBottomRightCut, ::PtInRegion(hRgn, r - 1, b - 1) != FALSE);
        // The shadow's own corner stays as it was.
        if (c.nShadow > 0) {
            EXPECT_TRUE(::PtInRegion(hRgn, 49, 29));
        }
        ::DeleteObject(hRgn);
    }
    // Square tips keep their region.
    skin.m_bTipRoundedRegion = false;
    HRGN hRgn = ::CreateRectRgn(0, 0, 50, 30);
    skin.AdjustTipWindowRegion(&tip, hRgn, 0);
    EXPECT_TRUE(::PtInRegion(hRgn, 0, 0));
    ::DeleteObject(hRgn);
}

TEST_F(Office2007Texts, TipBackgroundsAndColours)
{
    Skin skin;
    skin.m_clrTipGradientTop = RGB(250, 250, 250);
    skin.m_clrTipGradientBottom = RGB(150, 150, 250);
    skin.m_clrTipText = RGB(1, 2, 3);
    skin.m_clrRibbonGroupCollapsedText = RGB(4, 5, 6);
    const CRect rc(0, 0, 80, 40);
    Canvas canvas(80, 40, RGB(0, 0, 0)), screen(80, 40, RGB(0, 0, 0));
    EXPECT_TRUE(skin.PaintTipBackground(canvas.DC(), rc));
    // The gradient inside the inset, the frame image over the edges.
    EXPECT_TRUE(Near(RGB(250, 250, 250), canvas.Pixel(40, skin.m_rcTipFramePadding.top + 1), 12))
        << ColorText(canvas.Pixel(40, 4));
    EXPECT_TRUE(Near(RGB(150, 150, 250), canvas.Pixel(40, 39 - skin.m_rcTipFramePadding.bottom - 1), 12))
        << ColorText(canvas.Pixel(40, 35));
    EXPECT_NE(ColorText(RGB(0, 0, 0)), ColorText(canvas.Pixel(40, 0)));
    CExtCustomizeCmdScreenTip tip;
    skin.PaintScreenTipBackground(screen.DC(), rc, tip);
    EXPECT_EQ(0, Differences(canvas, screen, rc));
    EXPECT_EQ(NULL, skin.GetTipFont());
    EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(skin.GetTipTextColor()));
    // Screen tips take the text colour of collapsed ribbon groups and not that of plain tips,
    // hence the two different values.
    EXPECT_EQ(ColorText(RGB(4, 5, 6)), ColorText(skin.GetScreenTipTextColor(true, true, tip)));
    // A white face: the base answers.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, kWhite);
    Canvas white(80, 40);
    EXPECT_FALSE(skin.PaintTipBackground(white.DC(), rc));
    EXPECT_EQ(80 * 40, white.Count(kWhite));
    EXPECT_EQ(ColorText(COLORREF(-1)), ColorText(skin.GetTipTextColor()));
}

namespace {

CExtProgressWnd::PROGRESS_PAINT_DATA ProgressData(int nPos, int nRange, const CRect& rc, bool bHorizontal,
                                                  bool bFramed = false)
{
    // The record travels to the skin as an LPARAM holding its address, so the caller has to keep
    // it in a variable for the whole call.
    CExtProgressWnd::PROGRESS_PAINT_DATA data;
    data.m_nPos = nPos;
    data.m_nRange = nRange;
    data.m_rcClient = rc;
    data.m_dwFlags = (bHorizontal ? DWORD(CExtProgressWnd::PROGRESS_PAINT_DATA::flagHorizontal) : 0u) |
                     (bFramed ? DWORD(CExtProgressWnd::PROGRESS_PAINT_DATA::flagFramed) : 0u);
    return data;
}

// The channel alone, as the skin draws it before the bar.
void DrawChannel(Skin& skin, Canvas& canvas, const CRect& rc, bool bHorizontal)
{
    // Each direction has its own strip, source rectangle and padding. The drawing has to match
    // what PaintProgressBar does first, since the tests take a pixel that differs from this canvas
    // as part of the bar.
    CExtBitmap& strip = bHorizontal ? skin.m_bmpProgressBar : skin.m_bmpProgressBarV;
    strip.AlphaBlendSkin(canvas.Handle(), rc, bHorizontal ? skin.m_rcProgressChannelSrc : skin.m_rcProgressChannelSrcV,
                         bHorizontal ? skin.m_rcProgressChannelPadding : skin.m_rcProgressChannelPaddingV, 2, true,
                         true, 255);
}

}  // namespace

TEST_F(Office2007Texts, ProgressBarsFillFromTheirStart)
{
    Skin skin;
    ASSERT_FALSE(skin.m_bmpProgressBar.IsEmpty());
    const CRect rc(0, 0, 120, 12);
    Canvas channel(120, 12);
    DrawChannel(skin, channel, rc, true);
    // Position 0 still draws the bar's fixed right part: 10 pixels.
    const struct {
        int nPos;
        // The filled length is 120 * pos / 100, followed by the fixed 10 pixels: position 50 gives
        // 60 + 10 = 70, so column 69 is the last. At 100 the bar is cut at the last column of the
        // box, 119.
        int nLastColumn;
    } cases[] = {{0, 9}, {50, 59 + 10}, {100, 119}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPos);
        auto data = ProgressData(c.nPos, 100, rc, true);
        Canvas canvas(120, 12);
        EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), rc, NULL, (LPARAM)&data));
        const std::set<int> columns = DifferentColumns(canvas, channel, 6, 120);
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(c.nLastColumn, *columns.rbegin());
        EXPECT_GE(2, *columns.begin());
    }
    // Vertical bars fill from the bottom, the fixed part on top.
    const CRect rcV(0, 0, 12, 120);
    Canvas channelV(12, 120);
    DrawChannel(skin, channelV, rcV, false);
    auto data = ProgressData(0, 100, rcV, false);
    Canvas vertical(12, 120);
    EXPECT_TRUE(skin.PaintProgressBar(vertical.DC(), rcV, NULL, (LPARAM)&data));
    // 120 lies outside the canvas and stays if no row differs, so an undrawn bar fails the check
    // for row 110, which is 120 less the fixed 10 pixels.
    int nTop = 120;
    for (int y = 0; y < 120; ++y)
        if (vertical.Pixel(6, y) != channelV.Pixel(6, y)) {
            nTop = y;
            break;
        }
    EXPECT_EQ(110, nTop);
}

TEST_F(Office2007Texts, MarqueeBlocksKeepTheirLength)
{
    Skin skin;
    const CRect rc(0, 0, 120, 12);
    Canvas channel(120, 12);
    DrawChannel(skin, channel, rc, true);
    const struct {
        // A block takes 1/3 of 120, so 40 pixels, and travels over the remaining 80: position 50
        // starts at 80 * 50 / 100 = 40, position 100 at 80, where the block ends flush with the
        // box.
        int nPos, nFirst;
    } cases[] = {{0, 0}, {50, 40}, {100, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nPos);
        auto data = ProgressData(c.nPos, 100, rc, true);
        data.m_bEndless = true;
        data.m_nEndlessNominator = 1;
        data.m_nEndlessDenominator = 3;
        Canvas canvas(120, 12);
        EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), rc, NULL, (LPARAM)&data));
        const std::set<int> columns = DifferentColumns(canvas, channel, 6, 120);
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(c.nFirst + 1, *columns.begin());
        // The block's last column may be one short of its length: starting at 40 it ends in column
        // 78 or 79.
        EXPECT_LE(c.nFirst + 40 - 2, *columns.rbegin());
        EXPECT_GE(c.nFirst + 40 - 1, *columns.rbegin());
    }
}

TEST_F(Office2007Texts, ProgressBarsRefuseWhatTheyCannotDraw)
{
    Skin skin;
    const CRect rc(0, 0, 120, 12);
    // No range, a negative position, a zero denominator: the channel and
    // at most the fixed part, never a division by zero.
    for (int nCase = 0; nCase < 3; ++nCase) {
        SCOPED_TRACE(nCase);
        // Case 0 has a range of 0, case 1 a position of -40 and case 2 a usable position whose
        // block length would divide by 0.
        auto data = ProgressData(nCase == 1 ? -40 : 30, nCase == 0 ? 0 : 100, rc, true);
        if (nCase == 2) {
            data.m_bEndless = true;
            data.m_nEndlessDenominator = 0;
        }
        Canvas canvas(120, 12);
        EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), rc, NULL, (LPARAM)&data));
        Canvas channel(120, 12);
        DrawChannel(skin, channel, rc, true);
        const std::set<int> columns = DifferentColumns(canvas, channel, 6, 120);
        // Columns 0 to 9 are the fixed part, so a last column above 9 would mean a filled length
        // came out of unusable numbers.
        EXPECT_TRUE(columns.empty() || *columns.rbegin() <= 9);
    }
    // Framed: the frame image around a channel inset by its padding.
    auto framed = ProgressData(100, 100, rc, true, true);
    Canvas canvas(120, 12, RGB(0, 0, 0));
    EXPECT_TRUE(skin.PaintProgressBar(canvas.DC(), rc, NULL, (LPARAM)&framed));
    EXPECT_NE(ColorText(RGB(0, 0, 0)), ColorText(canvas.Pixel(60, 0)));
    // No strip, an empty rectangle, no record: false, nothing drawn.
    auto data = ProgressData(50, 100, rc, true);
    Canvas untouched(120, 12);
    EXPECT_FALSE(skin.PaintProgressBar(untouched.DC(), CRect(0, 0, 0, 12), NULL, (LPARAM)&data));
    EXPECT_FALSE(skin.PaintProgressBar(untouched.DC(), rc, NULL, 0));
    // The strip is emptied last, since the two calls before must fail for their own reasons while
    // it is still there.
    skin.m_bmpProgressBar.Empty();
    EXPECT_FALSE(skin.PaintProgressBar(untouched.DC(), rc, NULL, (LPARAM)&data));
    EXPECT_EQ(120 * 12, untouched.Count(kWhite));
}

TEST_F(Office2007Texts, ManyPaintsKeepTheGdiCountFlat)
{
    Skin skin;
    auto paintAll = [&] {
        Canvas canvas(120, 40);
        auto data = ProgressData(40, 100, CRect(0, 0, 120, 12), true, true);
        skin.PaintProgressBar(canvas.DC(), CRect(0, 0, 120, 12), NULL, (LPARAM)&data);
        skin.PaintTipBackground(canvas.DC(), CRect(0, 0, 80, 40));
        skin.PaintItemText(canvas.DC(), CRect(0, 0, 120, 20), _T("Text"));
        skin.PaintBoldItemText(canvas.DC(), CRect(0, 0, 120, 20), _T("Text"), true, false, true, true);
        skin.PaintFramedStateBox(canvas.DC(), CRect(0, 0, 60, 20), _T("Box"), NULL, true, true, false, false);
        skin.PaintItemHeader(canvas.DC(), CRect(0, 0, 120, 20), _T("Header"), 0, 0, true, true);
        HRGN hRgn = ::CreateRectRgn(0, 0, 50, 30);
        skin.AdjustTipWindowRegion(NULL, hRgn, 0);
        ::DeleteObject(hRgn);
    };
    // The first round lets the skin create what it keeps before the counting starts.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 200; ++i)
        paintAll();
    // The count has to match exactly here: a single object left over from the 200 rounds fails.
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}
