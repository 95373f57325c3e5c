// The Office 2003 skin's plain drawing into a 32-bit canvas: the gradient
// behind bars, toolbar bands, frames and spin buttons, and the XP drawing
// with a white or black face.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtStatusControlBar.h"
#include "ExtSystemColors.h"
#include "ExtToolControlBar.h"
#include "Office2003TestSkin.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

// Gradient ends may be off by a step of the system's gradient fill.
bool NearDrawn(COLORREF a, COLORREF b, int nTolerance = 4)
{
    // The channels are compared one by one, so a large error in one cannot be hidden by the
    // others. The limit is inclusive: with the default of 4, 100 against 104 passes and 100
    // against 105 does not.
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// A gradient over n pixels may differ from its end colours by one step.
bool NearEnd(COLORREF a, COLORREF b, COLORREF other, int n)
{
    // The largest channel difference between the two ends sets the size of one gradient step. From
    // RGB(200, 0, 0) to RGB(0, 0, 200) over 44 pixels it is 200 / 44 = 4 in whole numbers, which
    // with the basic 4 gives a tolerance of 8.
    int nDelta = 0;
    for (int shift : {0, 8, 16})
        nDelta = std::max(nDelta, std::abs(int((a >> shift) & 0xFF) - int((other >> shift) & 0xFF)));
    return NearDrawn(a, b, nDelta / n + 4);
}

// As a macro, a failure is reported at the line of the check itself, with both colours as text.
#define EXPECT_NEAR_COLOR(expected, actual) \
    EXPECT_TRUE(NearDrawn(expected, actual)) << ColorText(expected) << " against " << ColorText(actual)

// The fixture holds one skin built for a 32-bit screen and a beige face. Tests that need another
// kind, face or colour depth at build time make their own skin after changing the setting, as
// m_skin keeps the colours built in SetUp.
class Office2003Drawing : public testing::Test {
protected:
    void SetUp() override
    {
        // Order matters here: the reset clears earlier values, then face and depth are set, and
        // only then are the colours built from them.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
        CExtSystemColors::SetTestScreenColorDepth(32);
        m_skin.BuildColors();
    }
    void TearDown() override
    {
        // Drop the test colours first, so that the shared holder detects the theme without them.
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.DetectThemeName();
    }
    // Kind 5: the fixed base colours of later systems.
    KindProbe<CExtPaintManagerOffice2003> m_skin{5};
};

}  // namespace

TEST_F(Office2003Drawing, WideFramesHaveTheGradientOnlyAtTheirLeadingEdge)
{
    const COLORREF c3000 = m_skin.GetColor(3000), c3001 = m_skin.GetColor(3001);
    ASSERT_NE(c3000, c3001);
    // The three widths are one beyond the gradient's limit, one below it and one exactly at it.
    for (int nWidth : {1000, 400, 686}) {
        SCOPED_TRACE(nWidth);
        Canvas canvas(nWidth, 4, RGB(1, 2, 3));
        EXPECT_TRUE(m_skin.PaintDefaultBackground(false, canvas.DC(), CRect(0, 0, nWidth, 4)));
        // The gradient is at most 686 pixels wide: a frame of 1000 has it in columns 0 to 685 and
        // plain colour from 686 to 999, while a frame of 400 is gradient throughout.
        const int nGradient = nWidth > 685 ? 686 : nWidth;
        // 3001 at the leading edge, 3000 at the gradient's end and beyond.
        EXPECT_NEAR_COLOR(c3001, canvas.Pixel(0, 2));
        EXPECT_NEAR_COLOR(c3000, canvas.Pixel(nGradient - 1, 2));
        const COLORREF mid = canvas.Pixel(nGradient / 2, 2);
        // The middle must be clearly neither end colour, which rules out a plain fill or a hard
        // edge. The tolerance is 1 here because a wider one could take a real blend for an end.
        EXPECT_FALSE(NearDrawn(mid, c3000, 1) || NearDrawn(mid, c3001, 1)) << ColorText(mid);
        // Beyond the gradient the colour has to match exactly, as no blending is involved. For 400
        // and 686 this loop has no columns to visit.
        for (int x = nGradient; x < nWidth; ++x)
            ASSERT_EQ(ColorText(c3000), ColorText(canvas.Pixel(x, 2))) << "x " << x;
    }
}

TEST_F(Office2003Drawing, RightToLeftTheGradientIsAtTheLogicalRight)
{
    // A mirrored DC: the logical right end lies at the physical left. The
    // area keeps a pixel clear of both canvas edges, as mirroring may shift
    // a column.
    const COLORREF c3000 = m_skin.GetColor(3000), c3001 = m_skin.GetColor(3001);
    // Two columns more than the painted width of 1000 leave the one clear pixel on each side.
    Canvas canvas(1002, 4, RGB(1, 2, 3));
    ::SetLayout(canvas.Handle(), LAYOUT_RTL);
    EXPECT_TRUE(m_skin.PaintDefaultBackground(false, canvas.DC(), CRect(1, 0, 1001, 4)));
    EXPECT_NEAR_COLOR(c3001, canvas.Pixel(2, 2));
    // About half of the 686 gradient columns, counted from the physical left.
    const COLORREF mid = canvas.Pixel(343, 2);
    EXPECT_FALSE(NearDrawn(mid, c3000, 1) || NearDrawn(mid, c3001, 1)) << ColorText(mid);
    // The gradient covers about columns 1 to 686. Starting at 690 leaves a few columns for the
    // mirroring shift, and stopping before 1000 does the same at the far edge.
    for (int x = 690; x < 1000; ++x)
        ASSERT_EQ(ColorText(c3000), ColorText(canvas.Pixel(x, 2))) << "x " << x;
}

TEST_F(Office2003Drawing, OneColourMeansAPlainFill)
{
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    // Both ends of the gradient now give the same colour. This comes after BuildColors because it
    // reads the built colour 3000.
    skin.m_mapColorTranslate.SetAt(3001, skin.AddOrSetColor(skin.GetColor(3000)));
    Canvas canvas(900, 2, RGB(1, 2, 3));
    EXPECT_TRUE(skin.PaintDefaultBackground(false, canvas.DC(), CRect(0, 0, 900, 2)));
    // At 900 pixels the frame is wider than the gradient's limit, so the count of 1800 covers both
    // the gradient's part and the rest, without a single pixel off.
    EXPECT_EQ(900 * 2, canvas.Count(skin.GetColor(3000)));
}

TEST_F(Office2003Drawing, ToolbarBandsRunAlongTheBarThickness)
{
    struct Row {
        const char* what;
        int nKind;
        bool bHorizontal;
        COLORREF clrFirst, clrSecond;
        int nStartId, nEndId;  // -1: the given colours
    } rows[] = {
        {"themed horizontal", 5, true, COLORREF(-1), COLORREF(-1), 3039, 3041},
        {"themed vertical", 5, false, COLORREF(-1), COLORREF(-1), 3039, 3041},
        {"classic horizontal", 0, true, COLORREF(-1), COLORREF(-1), 3015, 3017},
        {"classic vertical", 0, false, COLORREF(-1), COLORREF(-1), 3015, 3017},
        {"given horizontal", 1, true, RGB(200, 0, 0), RGB(0, 0, 200), -1, -1},
        {"given vertical", 1, false, RGB(200, 0, 0), RGB(0, 0, 200), -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        KindProbe<CExtPaintManagerOffice2003> skin(row.nKind);
        skin.BuildColors();
        // A square canvas lets the same offsets, 0 to 43, be used along and across the bar in both
        // directions.
        Canvas canvas(44, 44, RGB(1, 2, 3));
        skin.PaintToolbarGradient(canvas.DC(), CRect(0, 0, 44, 44), row.bHorizontal, NULL, 0, row.clrFirst,
                                  row.clrSecond);
        // Start: top (horizontal bar) or left; end: bottom or right.
        COLORREF clrStart, clrEnd;
        if (row.nStartId == -1) {
            // Given colours swap ends with the direction: a horizontal bar has the second colour
            // at the top, a vertical one has the first colour at the left. The skin's own colours
            // keep their order in both.
            clrStart = row.bHorizontal ? row.clrSecond : row.clrFirst;
            clrEnd = row.bHorizontal ? row.clrFirst : row.clrSecond;
        } else {
            clrStart = skin.GetColor(row.nStartId);
            clrEnd = skin.GetColor(row.nEndId);
        }
        // Walks through the bar's thickness: down column 20 for a horizontal bar, along row 20 for
        // a vertical one.
        auto along = [&](int n) { return row.bHorizontal ? canvas.Pixel(20, n) : canvas.Pixel(n, 20); };
        EXPECT_TRUE(NearEnd(clrStart, along(0), clrEnd, 44)) << ColorText(along(0));
        EXPECT_TRUE(NearEnd(clrEnd, along(43), clrStart, 44)) << ColorText(along(43));
        // Across the bar nothing changes.
        EXPECT_EQ(row.bHorizontal ? canvas.Pixel(0, 30) : canvas.Pixel(30, 0),
                  row.bHorizontal ? canvas.Pixel(43, 30) : canvas.Pixel(30, 43));
        // Only the themed bands have a third colour. Over 44 pixels, 5/11 falls on pixel 20.
        if (row.nStartId == 3039) {  // the middle colour at 5/11
            EXPECT_NEAR_COLOR(skin.GetColor(3040), along(20));
        }
    }
}

TEST_F(Office2003Drawing, SpinButtonsByState)
{
    // Each row pairs a button state with its gradient and frame. Hover and press together have
    // colours of their own, and a disabled button keeps the plain face even when hovered, though
    // its frame still takes the hover colour.
    struct Row {
        const char* what;
        bool bHorizontal, bEnabled, bPressed, bHover;
        int nStartId, nEndId;  // -1: plain face
        int nFrameId;
    } rows[] = {
        {"hovered pressed horizontal", true, true, true, true, 3025, 3026, 2004},
        {"hovered pressed vertical", false, true, true, true, 3025, 3026, 2004},
        {"hovered", false, true, false, true, 3021, 3022, 2004},
        {"pressed", true, true, true, false, 3023, 3024, 2004},
        {"idle", false, true, false, false, -1, -1, COLOR_BTNSHADOW},
        {"disabled hovered", false, false, false, true, -1, -1, 2004},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(40, 40, RGB(1, 2, 3));
        m_skin.PaintSpinButton(canvas.DC(), CRect(0, 0, 40, 40), true, row.bHorizontal, row.bEnabled, false,
                               false, row.bPressed, row.bHover, COLORREF(-1));
        // The outermost columns on both sides belong to the frame, so the fill starts at pixel 1
        // and ends at pixel 38.
        EXPECT_EQ(ColorText(m_skin.GetColor(row.nFrameId)), ColorText(canvas.Pixel(0, 20)));
        EXPECT_EQ(ColorText(m_skin.GetColor(row.nFrameId)), ColorText(canvas.Pixel(39, 20)));
        // Inside the frame and away from the arrow in the middle.
        auto along = [&](int n) { return row.bHorizontal ? canvas.Pixel(n, 3) : canvas.Pixel(3, n); };
        if (row.nStartId == -1) {
            EXPECT_EQ(ColorText(m_skin.GetColor(COLOR_BTNFACE)), ColorText(along(2)));
            EXPECT_EQ(ColorText(m_skin.GetColor(COLOR_BTNFACE)), ColorText(along(37)));
        } else {
            const COLORREF clrStart = m_skin.GetColor(row.nStartId), clrEnd = m_skin.GetColor(row.nEndId);
            // The end check divides by 20 and not by the 38 pixels inside the frame, which makes
            // it a little wider: a difference of 60 between the ends allows 60 / 20 + 4 = 7.
            EXPECT_TRUE(NearEnd(clrStart, along(1), clrEnd, 20)) << ColorText(along(1));
            EXPECT_TRUE(NearEnd(clrEnd, along(38), clrStart, 20)) << ColorText(along(38));
        }
    }
}

TEST_F(Office2003Drawing, FrameRectIn3027)
{
    Canvas canvas(20, 10, RGB(1, 2, 3));
    m_skin.PaintFrameRect(canvas.DC(), CRect(2, 2, 18, 8));
    EXPECT_EQ(ColorText(m_skin.GetColor(3027)), ColorText(canvas.Pixel(2, 5)));
    // Right and bottom are exclusive in a CRect, so the last framed pixel is (17, 7) and not (18,
    // 8).
    EXPECT_EQ(ColorText(m_skin.GetColor(3027)), ColorText(canvas.Pixel(17, 7)));
    EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(canvas.Pixel(5, 5)));
    // The frame is one pixel thick: two rows of 16, and two columns of 4 between them, 40 pixels
    // in all. The corners count once.
    EXPECT_EQ(2 * 16 + 2 * 4, canvas.Count(m_skin.GetColor(3027)));
}

TEST_F(Office2003Drawing, AWhiteOrBlackFaceDrawsAsTheXPSkin)
{
    for (COLORREF face : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        SCOPED_TRACE(ColorText(face));
        // The face is replaced before both skins are built, so each derives its colours from the
        // extreme value. The fixture's m_skin still has the beige face and is not used here.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, face);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        KindProbe<CExtPaintManagerXP> xp(1);
        xp.BuildColors();
        Canvas ours(60, 30, RGB(1, 2, 3)), theirs(60, 30, RGB(1, 2, 3));
        // The five areas do not overlap, so no drawing can cover a difference in another.
        const CRect rcSpin(2, 2, 20, 20), rcFrame(24, 2, 40, 20), rcBack(42, 0, 60, 30);
        skin.PaintSpinButton(ours.DC(), rcSpin, true, true, true, false, false, true, true, COLORREF(-1));
        xp.PaintSpinButton(theirs.DC(), rcSpin, true, true, true, false, false, true, true, COLORREF(-1));
        skin.PaintFrameRect(ours.DC(), rcFrame);
        xp.PaintFrameRect(theirs.DC(), rcFrame);
        skin.PaintDefaultBackground(false, ours.DC(), rcBack);
        xp.PaintDefaultBackground(false, theirs.DC(), rcBack);
        const CRect rcGrip(2, 22, 20, 30), rcPanel(24, 22, 40, 30);
        skin.PaintResizingGrip(ours.DC(), rcGrip);
        xp.PaintResizingGrip(theirs.DC(), rcGrip);
        skin.PaintItemPanel(ours.DC(), rcPanel, false);
        xp.PaintItemPanel(theirs.DC(), rcPanel, false);
        // The whole canvas is compared, gaps included, so drawing outside the given rectangle
        // counts as a difference too.
        int nDifferent = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
    }
}

TEST_F(Office2003Drawing, SizeGripDotPairsThreeTwoOne)
{
    Canvas canvas(20, 20, RGB(1, 2, 3));
    m_skin.PaintResizingGrip(canvas.DC(), CRect(0, 0, 20, 20));
    const COLORREF dark = m_skin.GetColor(3003), light = m_skin.GetColor(3002);
    // With equal colours the rows and counts below could not tell a dark dot from its light twin.
    ASSERT_NE(dark, light);
    // Dark dots of 2 by 2 every 4 pixels, light twins one pixel right and
    // down; the light twin of the bottom-right dot ends at the corner.
    EXPECT_EQ(".........##..##..##.", canvas.Row(17, dark));
    EXPECT_EQ(".............##..##.", canvas.Row(13, dark));
    EXPECT_EQ(".................##.", canvas.Row(9, dark));
    EXPECT_EQ("..........##..##..##", canvas.Row(19, light));
    // Six dots, 3 + 2 + 1 from the bottom row up, with all 4 dark pixels each showing.
    EXPECT_EQ(6 * 4, canvas.Count(dark));
    // A light twin shifted by one pixel shares one pixel with its dark dot. The dark one wins
    // there: the bottom-left pair meets at (10, 18), which leaves 3 light pixels of 4.
    EXPECT_EQ(6 * 3, canvas.Count(light));
    // The upper left stays untouched, as the grip fills only a triangle at the bottom right.
    EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(canvas.Pixel(2, 2)));
}

TEST_F(Office2003Drawing, PanelsCaptionsRowsAndDatePickerParts)
{
    const COLORREF bg = RGB(1, 2, 3);
    const COLORREF c3028 = m_skin.GetColor(3028), c3029 = m_skin.GetColor(3029);
    {
        Canvas canvas(30, 30, bg);
        m_skin.PaintItemPanel(canvas.DC(), CRect(0, 0, 30, 30), false);
        EXPECT_TRUE(NearEnd(c3028, canvas.Pixel(15, 0), c3029, 30)) << ColorText(canvas.Pixel(15, 0));
        EXPECT_TRUE(NearEnd(c3029, canvas.Pixel(15, 29), c3028, 30)) << ColorText(canvas.Pixel(15, 29));
    }
    {
        // Themed: the panel gradient; without a style: button shadow.
        Canvas canvas(30, 30, bg);
        m_skin.PaintBoldCaption(canvas.DC(), CRect(0, 0, 30, 30), L"");
        EXPECT_TRUE(NearEnd(c3028, canvas.Pixel(15, 0), c3029, 30)) << ColorText(canvas.Pixel(15, 0));
        // Kind 0 needs its own skin, because the kind is given at construction and the colours are
        // built for it.
        KindProbe<CExtPaintManagerOffice2003> classic(0);
        classic.BuildColors();
        Canvas plain(30, 30, bg);
        classic.PaintBoldCaption(plain.DC(), CRect(0, 0, 30, 30), L"");
        // The caption text is empty, so every one of the 900 pixels must be the plain fill.
        EXPECT_EQ(30 * 30, plain.Count(classic.GetColor(COLOR_BTNSHADOW)));
    }
    {
        Canvas canvas(30, 30, bg), band(30, 30, bg);
        m_skin.PaintToolbarRowBackground(canvas.DC(), CRect(0, 0, 30, 30));
        // The row background should equal a horizontal toolbar band with default colours, so the
        // band is drawn separately as the reference and sampled at every third row.
        m_skin.PaintToolbarGradient(band.DC(), CRect(0, 0, 30, 30), true);
        for (int y = 0; y < 30; y += 3)
            EXPECT_EQ(band.Pixel(10, y), canvas.Pixel(10, y)) << y;
    }
    {
        Canvas canvas(30, 30, bg);
        m_skin.PaintDatePickerFrame(canvas.DC(), CRect(0, 0, 30, 30));
        // A one-pixel frame around 30 by 30 has 2 * 30 + 2 * 28 = 116 pixels, which is 4 * 29.
        EXPECT_EQ(4 * 29, canvas.Count(m_skin.GetColor(COLOR_BTNSHADOW)));
        EXPECT_EQ(ColorText(bg), ColorText(canvas.Pixel(15, 15)));
        m_skin.PaintDatePickerCell(2026, 12, 14, 0, canvas.DC(), CRect(5, 5, 10, 10), CRect(6, 6, 9, 9));
        // The cell fills the outer rectangle, 5 by 5 pixels, and not the inner one of 3 by 3,
        // which would give 9.
        EXPECT_EQ(25, canvas.Count(m_skin.GetColor(1000)));
    }
}

TEST_F(Office2003Drawing, AtEightBitsGripsAndPanelsAreTheXPSkins)
{
    // SetUp built m_skin at 32 bits, so the depth is lowered first and both skins are then built
    // under it.
    CExtSystemColors::SetTestScreenColorDepth(8);
    KindProbe<CExtPaintManagerOffice2003> skin(5);
    skin.BuildColors();
    KindProbe<CExtPaintManagerXP> xp(5);
    xp.BuildColors();
    Canvas ours(40, 20, RGB(1, 2, 3)), theirs(40, 20, RGB(1, 2, 3));
    // Grip and panel take one half of the canvas each, and the XP skin draws the same calls on a
    // second canvas for comparison.
    skin.PaintResizingGrip(ours.DC(), CRect(0, 0, 20, 20));
    xp.PaintResizingGrip(theirs.DC(), CRect(0, 0, 20, 20));
    skin.PaintItemPanel(ours.DC(), CRect(20, 0, 40, 20), false);
    xp.PaintItemPanel(theirs.DC(), CRect(20, 0, 40, 20), false);
    int nDifferent = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
}

TEST_F(Office2003Drawing, TearOffBarsShowARowOfDots)
{
    struct Row {
        const char* what;
        int nWidth;
        bool bHover;
        // Dots repeat every 4 pixels and are 2 wide, so 12 of them span 48 pixels: centred in 120
        // they begin at (120 - 48) / 2 = 36.
        int nFirstDot, nDots;
    } rows[] = {
        {"wide", 120, false, 36, 12},   // 36 to 84: dots at 36, 40, ... 80
        {"narrow", 60, true, 10, 10},   // 60 - 72 < 10: 10 in, dots at 10 ... 46
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(row.nWidth, 12, RGB(1, 2, 3));
        m_skin.PaintMenuTearOffBar(canvas.DC(), CRect(0, 0, row.nWidth, 12), row.bHover, false);
        const COLORREF dark = m_skin.GetColor(3003);
        // The band is 3 pixels high, centred: dark dots on rows 4 and 5.
        std::string expected(row.nWidth, '.');
        for (int i = 0; i < row.nDots; ++i)
            expected[row.nFirstDot + 4 * i] = expected[row.nFirstDot + 4 * i + 1] = '#';
        EXPECT_EQ(expected, canvas.Row(4, dark));
        // Hovering shows at the corner pixel, which changes from colour 2000 to 2004.
        EXPECT_EQ(ColorText(m_skin.GetColor(row.bHover ? 2004 : 2000)), ColorText(canvas.Pixel(0, 0)));
        EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(canvas.Pixel(5, 11)));
    }
}

TEST_F(Office2003Drawing, IdleStateBoxesAndItemHeadersInTheirGradients)
{
    const COLORREF bg = RGB(1, 2, 3);
    {
        Canvas canvas(30, 30, bg);
        m_skin.PaintFramedStateBox(canvas.DC(), CRect(0, 0, 30, 30), L"", NULL, true, false, false, false);
        EXPECT_EQ(ColorText(m_skin.GetColor(3027)), ColorText(canvas.Pixel(0, 15)));
        EXPECT_EQ(ColorText(m_skin.GetColor(3027)), ColorText(canvas.Pixel(29, 29)));
        const COLORREF top = m_skin.GetColor(3035), bottom = m_skin.GetColor(3036);
        // The one-pixel frame leaves rows 1 to 28 for the gradient, hence 28 as its length. Column
        // 3 is just inside the frame.
        EXPECT_TRUE(NearEnd(top, canvas.Pixel(3, 1), bottom, 28)) << ColorText(canvas.Pixel(3, 1));
        EXPECT_TRUE(NearEnd(bottom, canvas.Pixel(3, 28), top, 28)) << ColorText(canvas.Pixel(3, 28));
    }
    {
        // A hovered box is a hovered and pressed flat button: as the XP
        // skin's box, only its frame in 3027.
        Canvas canvas(30, 30, bg);
        m_skin.PaintFramedStateBox(canvas.DC(), CRect(0, 0, 30, 30), L"", NULL, false, true, false, false);
        EXPECT_NE(ColorText(bg), ColorText(canvas.Pixel(15, 15)));
    }
    {
        Canvas canvas(60, 20, bg);
        m_skin.PaintItemHeader(canvas.DC(), CRect(0, 0, 60, 20), L"", 0, 0, true, true);
        // The header has different colours on its top and bottom lines, and its gradient starts on
        // row 1, below the top line.
        EXPECT_EQ(ColorText(m_skin.GetColor(3031)), ColorText(canvas.Pixel(5, 0)));
        EXPECT_EQ(ColorText(m_skin.GetColor(3034)), ColorText(canvas.Pixel(5, 19)));
        const COLORREF top = m_skin.GetColor(3030), bottom = m_skin.GetColor(3031);
        EXPECT_TRUE(NearEnd(top, canvas.Pixel(5, 1), bottom, 20)) << ColorText(canvas.Pixel(5, 1));
        // The arrow in the dark shadow colour, ending 6 pixels in from the right.
        const COLORREF arrow = m_skin.GetColor(COLOR_3DDKSHADOW);
        // Stays at -1 when no pixel has the arrow's colour, so the first check below also fails if
        // the arrow is absent altogether.
        int nRightmost = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (canvas.Pixel(x, y) == arrow)
                    nRightmost = std::max(nRightmost, x);
        EXPECT_GT(nRightmost, 40);
        // The rightmost allowed column is 53, which leaves columns 54 to 59 free, 6 pixels.
        EXPECT_LE(nRightmost, 60 - 6 - 1);
    }
}

TEST_F(Office2003Drawing, SunkenSeparatorBoxesBecomeFlatFrames)
{
    for (int nKind : {2, 0, 1}) {
        SCOPED_TRACE(nKind);
        KindProbe<CExtPaintManagerXP> xp(5);
        xp.BuildColors();
        Canvas ours(30, 20, RGB(1, 2, 3)), theirs(30, 20, RGB(1, 2, 3));
        // Only the kind changes between the rounds. The rectangle leaves 2 pixels free on every
        // side, where stray drawing would show.
        CExtPaintManager::ControlBarSeparatorPaintData data(NULL, nKind, 0, CRect(2, 2, 28, 18));
        m_skin.PaintControlBarSeparator(ours.DC(), data);
        xp.PaintControlBarSeparator(theirs.DC(), data);
        if (nKind == 2) {
            const COLORREF frame = m_skin.GetColor(3014);
            // A one-pixel frame around 26 by 16: two rows of 26 and two columns of 14, 80 pixels
            // together.
            EXPECT_EQ(2 * 26 + 2 * 14, ours.Count(frame));
            EXPECT_EQ(ColorText(frame), ColorText(ours.Pixel(2, 10)));
            EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(ours.Pixel(10, 10)));
        } else {
            // Other kinds are the XP skin's.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(theirs.Pixel(x, y), ours.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Office2003Drawing, BarSeparatorsAreGroovesThroughTheMiddle)
{
    // The bars serve only as helper objects passed to the skin, which draws its groove for them
    // and leaves the separator without a bar to the XP drawing.
    CExtToolControlBar toolbar;
    CExtStatusControlBar statusBar;
    const COLORREF bg = RGB(1, 2, 3);
    // Grooves are 2 pixels thick and centred, columns 4 and 5 of 10 or rows 9 and 10 of 20. Their
    // ends differ: 2 pixels short on a vertical toolbar separator, 3 on a horizontal one, and none
    // in a status bar.
    struct Row {
        const char* what;
        CObject* pHelper;
        bool bVertical, bNoFill;
        CRect rcGroove;  // empty: the XP skin's drawing
    } rows[] = {
        {"toolbar, vertical", &toolbar, true, false, CRect(4, 2, 6, 18)},
        {"toolbar, horizontal", &toolbar, false, true, CRect(3, 9, 7, 11)},
        {"status bar, vertical", &statusBar, true, false, CRect(4, 0, 6, 20)},
        {"no bar", NULL, true, false, CRect()},
    };
    const COLORREF dark = m_skin.GetColor(3011), light = m_skin.GetColor(3010);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(10, 20, bg);
        m_skin.PaintMenuSeparator(canvas.DC(), CRect(0, 0, 10, 20), row.bVertical, row.bNoFill, row.pHelper);
        // Without a bar there is no groove to measure, so the absence of its dark colour is the
        // whole check.
        if (row.rcGroove.IsRectEmpty()) {
            EXPECT_EQ(0, canvas.Count(dark));
            continue;
        }
        const CRect& g = row.rcGroove;
        EXPECT_EQ(ColorText(dark), ColorText(canvas.Pixel(g.left, g.top)));
        EXPECT_EQ(ColorText(light), ColorText(canvas.Pixel(g.right - 1, g.bottom - 1)));
        // Outside the groove: the fill, or what was there.
        const COLORREF outside = row.bNoFill ? bg : m_skin.GetColor(1000);
        EXPECT_EQ(ColorText(outside), ColorText(canvas.Pixel(g.left - 1, g.top)));
        // The status bar's groove starts at row 0 and has no pixel above it to read.
        if (g.top > 0) {
            EXPECT_EQ(ColorText(outside), ColorText(canvas.Pixel(g.left, g.top - 1)));
        }
        // Dark and light together fill the groove exactly: 2 * 16 = 32 pixels for the vertical
        // toolbar separator, 4 * 2 = 8 for the horizontal one and 2 * 20 = 40 for the status bar.
        EXPECT_EQ(g.Width() * g.Height(), canvas.Count(dark) + canvas.Count(light));
    }
}

TEST_F(Office2003Drawing, DockedBarsHaveNoBorders)
{
    CExtToolControlBar toolbar;
    // Borders are left out only when all three conditions meet: a toolbar is given, it is docked,
    // and the screen has 32 bits. Each further row changes one of them.
    struct Row {
        const char* what;
        CObject* pHelper;
        bool bFloating;
        int nDepth;
        bool bNothing;
    } rows[] = {
        {"docked bar", &toolbar, false, 32, true},
        {"floating bar", &toolbar, true, 32, false},
        {"no bar", NULL, false, 32, false},
        {"docked bar at 8 bits", &toolbar, false, 8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set anew for every row, while m_skin keeps its colours from SetUp. The 8-bit row
        // therefore relies on the depth being looked at during painting.
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        Canvas ours(40, 30, RGB(1, 2, 3));
        CExtPaintManager::ControlBarBordersPaintData data(row.pHelper, CRect(0, 0, 40, 30), CRect(3, 3, 37, 27),
                                                          true, row.bFloating, false);
        m_skin.PaintControlBarBorders(ours.DC(), data);
        // Otherwise the XP skin's borders are drawn.
        if (row.bNothing) {
            // All 1200 pixels keep the canvas colour, so nothing at all was drawn.
            EXPECT_EQ(40 * 30, ours.Count(RGB(1, 2, 3)));
        } else {
            EXPECT_LT(ours.Count(RGB(1, 2, 3)), 40 * 30);
        }
    }
}
