// Control-bar painting in the classic and the flat look: toolbar grippers,
// pane and floating captions, bar borders, separators, caption buttons,
// system-command glyphs, client areas and the customize-mode marks.
#include "BarPaintTestSupport.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintManagerButtonParts.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

namespace {

using namespace buttontest;
using namespace bartest;
// The painters take their arguments as one structure filled by position. From the calls here a
// gripper gets the helper object, the rectangle, the text rectangle, then active, floating,
// vertical, caption, the text and right-to-left. Swapping two of the flags still compiles, so
// check their order when adding a case.
typedef CExtPaintManager::GripperPaintData GripperData;
typedef CExtPaintManager::ControlBarBordersPaintData BordersData;
typedef CExtPaintManager::ControlBarSeparatorPaintData SeparatorData;
// The flags after the glyph number are hover, pressed, enabled, bar resizable, bar active and
// floating.
typedef CExtPaintManager::NcAreaButtonPaintData NcButtonData;

// Stands in for the glyph colour where a table row below gives -1.
const COLORREF kBlack = RGB(0, 0, 0);

// Gradient ends may round by a few steps.
void ExpectNearColor(COLORREF actual, COLORREF expected, const char* what)
{
    // Each channel is compared by itself, so a colour may be 8 off in all three at once and still
    // pass. This suits gradient ends only; solid fills are compared exactly.
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 8) << what;
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 8) << what;
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 8) << what;
}

// Each test of this suite runs once per entry of kAllModes and asks IsXp() which set of expected
// colours and positions applies. A new test has to hold in both looks or return early for one of
// them.
class ControlBarPaint : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, ControlBarPaint, testing::ValuesIn(kAllModes), ModeName);

// ---------------------------------------------------------------- grippers

TEST_P(ControlBarPaint, FixedToolbarGripperIsTwoRidgesOrAFlatFill)
{
    // Both directions share one set of expectations, so a mix-up of rows and columns in the
    // painter shows in one of the two passes.
    for (bool bVertical : {false, true}) {
        mfctest::Canvas canvas(40, 40, kPaper);
        GripperData data(NULL, CRect(0, 0, 40, 40), CRect(0, 0, 0, 0), true, false, bVertical);
        pm().PaintGripper(canvas.DC(), data);
        if (IsXp()) {
            EXPECT_EQ(canvas.Pixel(0, 0), kPaper);
            EXPECT_EQ(canvas.Pixel(1, 1), Color(1000));
            EXPECT_EQ(canvas.Pixel(38, 38), Color(1000));
            EXPECT_EQ(canvas.Pixel(39, 20), kPaper);
            EXPECT_EQ(CountOther(canvas, Color(1000), CRect(1, 1, 39, 39)), 0);
            continue;
        }
        // Bands of 3 pixels: rows (or columns) 4-6 and 7-9.
        for (int nBand = 0; nBand < 2; ++nBand) {
            // Band 0 gives a = 4 and b = 6, band 1 gives a = 7 and b = 9, so the second band
            // starts right after the first with no gap.
            const int a = 4 + 3 * nBand, b = a + 2; // first and last line of the band
            // Turns a position along and across the ridge into x and y, which lets the checks
            // below serve the horizontal and the vertical gripper alike.
            auto at = [&](int along, int across) {
                return bVertical ? canvas.Pixel(across, along) : canvas.Pixel(along, across);
            };
            // A band is the outline of a box 39 long and 3 wide: 1006 on the first line and the
            // near end, 1009 on the last line and the far end. Position 0 and the middle line
            // between the ends stay paper.
            EXPECT_EQ(at(1, a), Color(1006)) << bVertical << nBand;
            EXPECT_EQ(at(20, a), Color(1006)) << bVertical << nBand;
            EXPECT_EQ(at(20, b), Color(1009)) << bVertical << nBand;
            EXPECT_EQ(at(39, a + 1), Color(1009)) << bVertical << nBand;
            EXPECT_EQ(at(1, a + 1), Color(1006)) << bVertical << nBand;
            EXPECT_EQ(at(0, a), kPaper) << bVertical << nBand;
            EXPECT_EQ(at(20, a + 1), kPaper) << bVertical << nBand;
        }
        // One outline has two lines of 39 pixels plus one pixel at each end of the middle line, 2
        // * 39 + 2 = 80. Two bands make 160, so 1440 of the 1600 pixels must be untouched; this
        // catches stray pixels which the samples above miss.
        EXPECT_EQ(canvas.Count(kPaper), 40 * 40 - 2 * (2 * 39 + 2)) << bVertical;
    }
}

TEST_P(ControlBarPaint, ToolbarOnInheritedBackgroundKeepsItsGripperUnpainted)
{
    CInheritingToolbar bar;
    mfctest::Canvas canvas(30, 30, kPaper);
    // Apart from the canvas size, only the helper object differs from the fixed horizontal gripper
    // above. There it was NULL and the flat look filled; here the bar itself makes the painter
    // hold the fill back.
    GripperData data(&bar, CRect(0, 0, 30, 30), CRect(0, 0, 0, 0), true, false, false);
    pm().PaintGripper(canvas.DC(), data);
    // The classic ridges stay; the flat fill is left to the parents.
    if (IsXp())
        EXPECT_EQ(canvas.Count(kPaper), 30 * 30);
    else
        EXPECT_EQ(canvas.Pixel(1, 4), Color(1006));
}

TEST_P(ControlBarPaint, CaptionBackgroundPerState)
{
    // The rows are a docked active, a docked inactive and a floating active caption, then a
    // floating bar without caption. The last one is solid in the classic look, so both its
    // gradient ends name the same system colour.
    struct Case {
        bool bActive, bFloating, bCaption;
        int nBaseFrom, nBaseTo; // gradient ends of the classic look; equal: solid
        int nXp;
    } cases[] = {
        {true, false, true, COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION, COLOR_HIGHLIGHT},
        {false, false, true, COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, 2000},
        {true, true, true, COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION, COLOR_HIGHLIGHT},
        {true, true, false, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, COLOR_3DSHADOW},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(120, 20, kPaper);
        GripperData data(NULL, CRect(0, 0, 120, 20), CRect(0, 0, 0, 0), c.bActive, c.bFloating, false, c.bCaption);
        pm().PaintGripper(canvas.DC(), data);
        // A docked classic caption shrinks by one pixel on every side.
        const int nInset = (!IsXp() && !c.bFloating) ? 1 : 0;
        // Floating captions reach the canvas edge, so the corner is only expected to be paper when
        // the rectangle was shrunk.
        if (nInset != 0) {
            EXPECT_EQ(canvas.Pixel(0, 0), kPaper);
        }
        // The flat look has no gradient and no inset: the whole 120 x 20 rectangle must be one
        // exact colour, docked or floating.
        if (IsXp()) {
            EXPECT_EQ(canvas.Pixel(0, 0), Color(c.nXp));
            EXPECT_EQ(CountOther(canvas, Color(c.nXp), CRect(0, 0, 120, 20)), 0);
            continue;
        }
        // The samples lie in the outermost painted columns, 0 and 119 when floating, 1 and 118
        // when docked. Further in, the gradient would already have moved away from its end
        // colours.
        ExpectNearColor(canvas.Pixel(nInset, 10), Color(c.nBaseFrom), "left");
        ExpectNearColor(canvas.Pixel(119 - nInset, 10), Color(c.nBaseTo), "right");
    }
}

TEST_P(ControlBarPaint, CaptionGradientTurnsForRightToLeftAndIsSolidAtLowDepth)
{
    // The flat look fills captions with one colour, so there is no gradient whose direction could
    // turn.
    if (IsXp())
        return;
    const COLORREF from = Color(COLOR_ACTIVECAPTION), to = Color(COLOR_GRADIENTACTIVECAPTION);
    {
        mfctest::Canvas canvas(120, 20, kPaper);
        // The last argument asks for right-to-left, which swaps the ends: the first colour is now
        // expected at column 119 and the second at column 0.
        GripperData data(NULL, CRect(0, 0, 120, 20), CRect(0, 0, 0, 0), true, true, false, true, L"", true);
        pm().PaintGripper(canvas.DC(), data);
        ExpectNearColor(canvas.Pixel(119, 10), from, "right");
        ExpectNearColor(canvas.Pixel(0, 10), to, "left");
    }
    {
        // A vertical caption reads upward: the first colour at the bottom.
        mfctest::Canvas canvas(20, 120, kPaper);
        GripperData data(NULL, CRect(0, 0, 20, 120), CRect(0, 0, 0, 0), true, true, true, true);
        pm().PaintGripper(canvas.DC(), data);
        ExpectNearColor(canvas.Pixel(10, 119), from, "bottom");
        ExpectNearColor(canvas.Pixel(10, 0), to, "top");
    }
    {
        // The depth object has to live through the PaintGripper call, as the painter chooses
        // between gradient and solid fill while it paints.
        ScopedScreenDepth depth(8);
        mfctest::Canvas canvas(120, 20, kPaper);
        GripperData data(NULL, CRect(0, 0, 120, 20), CRect(0, 0, 0, 0), true, true, false, true);
        pm().PaintGripper(canvas.DC(), data);
        // At 8 bits the first gradient colour fills everything. The comparison is exact here,
        // without the tolerance, since a solid fill has nothing to round.
        EXPECT_EQ(CountOther(canvas, from, CRect(0, 0, 120, 20)), 0);
    }
}

TEST_P(ControlBarPaint, CaptionTextColourPerState)
{
    // The rows are active and inactive with a caption, then active without one. All are painted as
    // floating, so the docked inset plays no part.
    struct Case {
        bool bActive, bCaption;
        int nBase, nXp;
    } cases[] = {
        {true, true, COLOR_CAPTIONTEXT, COLOR_HIGHLIGHTTEXT},
        {false, true, COLOR_INACTIVECAPTIONTEXT, COLOR_BTNTEXT},
        {true, false, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHTTEXT},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(120, 20, kPaper);
        // The text rectangle starts two pixels in and the text starts with wide letters, which
        // gives enough solid strokes to count.
        GripperData data(NULL, CRect(0, 0, 120, 20), CRect(2, 0, 118, 20), c.bActive, true, false, c.bCaption,
                         L"MMMM Caption");
        // A background no text colour equals, so that text pixels are seen.
        data.m_bNoBackground = true;
        pm().PaintGripper(canvas.DC(), data);
        COLORREF clrText = Color(IsXp() ? c.nXp : c.nBase);
        // The text colour still differs by role from the background drawn here, which is
        // COLOR_HIGHLIGHT in the classic look and COLOR_3DSHADOW in the flat one. One pixel is
        // enough as proof.
        if (!c.bCaption) {
            // No caption: the background is drawn anyway; count on it.
            EXPECT_GT(canvas.Count(clrText), 0) << c.bActive;
            continue;
        }
        // Counting pixels of the pure colour, rather than comparing shapes, lets the check hold
        // when font smoothing blends the edges of the letters.
        EXPECT_GT(canvas.Count(clrText), 10) << c.bActive << c.bCaption;
    }
    // Custom colours win.
    mfctest::Canvas canvas(120, 20, kPaper);
    GripperData data(NULL, CRect(0, 0, 120, 20), CRect(2, 0, 118, 20), true, true, false, true, L"MMMM Caption");
    // The colours are set only after construction, and both looks must take them in place of their
    // state colours. As the caption floats, the background reaches pixel (0, 0) in the classic
    // look too.
    data.m_bCustomColors = true;
    data.m_clrCustomBackground = RGB(10, 200, 30);
    data.m_clrCustomText = RGB(200, 10, 130);
    pm().PaintGripper(canvas.DC(), data);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(10, 200, 30));
    EXPECT_GT(canvas.Count(RGB(200, 10, 130)), 10);
}

// The caption's text drawn by hand: the background, then the text with the
// given flags in the given font.
void DrawReferenceCaption(CExtPaintManager& pm, mfctest::Canvas& canvas, const CRect& rcBackground,
                          const CRect& rcText, int nFont, LPCTSTR pszText, UINT nFormat)
{
    // This background and the text colour below must equal the custom colours set by the calling
    // test, or every comparison with the painted caption fails.
    ExtFillSolid(canvas.Handle(), rcBackground, RGB(10, 200, 30));
    // The font belongs to the manager, so it is only borrowed: the previous font is kept and
    // selected back before the function returns.
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pm.FontAt(nFont).GetSafeHandle());
    ::SetBkMode(canvas.Handle(), TRANSPARENT);
    ::SetTextColor(canvas.Handle(), RGB(200, 10, 130));
    // DrawTextW takes a rectangle it may write to, so it gets a copy and the caller's constant one
    // stays as it is.
    CRect rc = rcText;
    ::DrawTextW(canvas.Handle(), pszText, -1, &rc, nFormat);
    ::SelectObject(canvas.Handle(), hOld);
}

// The painted caption is compared pixel by pixel with one drawn by hand. A docked pane and a
// floating pane end in an ellipsis; only a frame that holds a toolbar has its text cut without
// one.
TEST_P(ControlBarPaint, LongCaptionEndsWithEllipsisWhenDockedAndIsCutWhenFloatingToolbar)
{
    const LPCTSTR pszText = L"A rather long caption of a pane that does not fit";
    const CRect rcCaption(0, 0, 100, 20), rcText(4, 1, 90, 19);
    CFixedBar toolbar;
    CFloatingFrame frame(&toolbar);
    CExtControlBar pane;
    CFloatingFrame paneFrame(&pane);
    // The helper decides between cut and ellipsis: both frames are floating and have the same
    // rectangles and text, and differ only in the bar they hold.
    struct Case {
        CObject* pHelper;
        bool bFloating;
        bool bCut;
    } cases[] = {{&pane, false, false}, {&frame, true, true}, {&paneFrame, true, false}};
    for (const Case& c : cases) {
        mfctest::Canvas painted(100, 20, kPaper), reference(100, 20, kPaper);
        GripperData data(c.pHelper, rcCaption, rcText, true, c.bFloating, false, true, pszText);
        // Custom colours take the gradient and the state colours out of the picture, so that a
        // plain fill and a single text colour can reproduce the caption exactly.
        data.m_bCustomColors = true;
        data.m_clrCustomBackground = RGB(10, 200, 30);
        data.m_clrCustomText = RGB(200, 10, 130);
        pm().PaintGripper(painted.DC(), data);

        // For the docked classic caption the reference fill shrinks to (1, 1, 99, 19), leaving the
        // same paper border as the painter does.
        CRect rcBackground = rcCaption;
        if (!c.bFloating && !IsXp())
            rcBackground.DeflateRect(1, 1);
        // The classic look writes floating captions in bold.
        const int nFont = (c.bFloating && !IsXp()) ? 18 : 15;
        // An empty difference box means that every pixel agrees, which needs the same font, text
        // rectangle and format flags on both sides.
        if (!c.bCut) {
            DrawReferenceCaption(pm(), reference, rcBackground, rcText, nFont, pszText,
                                 DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            EXPECT_TRUE(DifferenceBox(painted, reference, 100, 20).IsRectEmpty()) << c.bFloating;
            continue;
        }
        // The longest start of the text that fits, without an ellipsis.
        CString strText(pszText);
        {
            // The width depends on the font, so the measuring canvas needs the same font selected
            // as the drawing. With DT_CALCRECT nothing is drawn, and its small size does not
            // matter.
            mfctest::Canvas measure(10, 10);
            HGDIOBJ hOld = ::SelectObject(measure.Handle(), pm().FontAt(nFont).GetSafeHandle());
            // Drops one character at a time from the end until the text is at most 86 wide, the
            // width from 4 to 90. The loop also ends when nothing is left, so it cannot run on
            // with a text that never fits.
            while (!strText.IsEmpty()) {
                CRect rcCalc(0, 0, 0, 0);
                ::DrawTextW(measure.Handle(), strText, -1, &rcCalc, DT_SINGLELINE | DT_CALCRECT);
                if (rcCalc.Width() <= rcText.Width())
                    break;
                strText = strText.Left(strText.GetLength() - 1);
            }
            ::SelectObject(measure.Handle(), hOld);
        }
        // If the whole text fitted, there would be nothing to cut and the comparison would prove
        // nothing, so the test stops here.
        ASSERT_LT(strText.GetLength(), (int)wcslen(pszText));
        // The text was already shortened to fit, so neither clipping nor an ellipsis is wanted in
        // this reference.
        DrawReferenceCaption(pm(), reference, rcBackground, rcText, nFont, strText,
                             DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        EXPECT_TRUE(DifferenceBox(painted, reference, 100, 20).IsRectEmpty());
        // The counter-check: the same caption with an ellipsis must look different, otherwise the
        // match above could not tell the two ways of shortening apart.
        mfctest::Canvas ellipsis(100, 20, kPaper);
        DrawReferenceCaption(pm(), ellipsis, rcBackground, rcText, nFont, pszText,
                             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        EXPECT_FALSE(DifferenceBox(painted, ellipsis, 100, 20).IsRectEmpty());
    }
}

TEST_P(ControlBarPaint, VerticalCaptionTextStaysInItsColumnBelowTheTextTop)
{
    CExtControlBar pane;
    const CRect rcCaption(0, 0, 20, 120), rcText(1, 30, 19, 118);
    mfctest::Canvas canvas(20, 120, kPaper);
    // The third flag makes the caption vertical. The text rectangle starts at row 30, well below
    // the caption's top, so text that ignores it shows up in the bounds below.
    GripperData data(&pane, rcCaption, rcText, true, false, true, true, L"Vertical text");
    data.m_bCustomColors = true;
    data.m_clrCustomBackground = RGB(10, 200, 30);
    data.m_clrCustomText = RGB(200, 10, 130);
    pm().PaintGripper(canvas.DC(), data);
    // The box encloses the pixels of the pure text colour. The custom colours make that colour
    // unlike the background, so nothing else enters the box.
    CRect box = ColorBox(canvas, RGB(200, 10, 130), CRect(0, 0, 20, 120));
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_GE(box.top, rcText.top);
    EXPECT_LE(box.bottom, rcText.bottom);
    EXPECT_GE(box.left, rcText.left);
    EXPECT_LE(box.right, rcText.right);
    // Taller than wide: the text runs along the column.
    EXPECT_GT(box.Height(), box.Width());
    // The clip region is as it was: none.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 0 when the device context has no clip region and 1 when it has one. A
    // clip that the painter set for the column and left behind would give 1.
    EXPECT_EQ(::GetClipRgn(canvas.Handle(), hRgn), 0);
    ::DeleteObject(hRgn);
}

// ---------------------------------------------------------------- borders

TEST_P(ControlBarPaint, BordersPerLook)
{
    // The client rectangle leaves a border of 6 pixels on every side, wide enough to tell nested
    // frames from the fill between them.
    const CRect rcBar(0, 0, 40, 30), rcClient(6, 6, 34, 24);
    struct Case {
        bool bFloating, bResizable;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        mfctest::Canvas canvas(40, 30, kPaper);
        BordersData data(NULL, rcBar, rcClient, true, c.bFloating, c.bResizable);
        pm().PaintControlBarBorders(canvas.DC(), data);
        // The client area is never painted.
        EXPECT_EQ(CountOther(canvas, kPaper, rcClient), 0) << c.bFloating << c.bResizable;
        // In the classic look the border is filled with 1000 in each case, and the edges differ:
        // two nested edges for a floating bar, one raised edge for a docked resizable bar, none
        // for a docked fixed one.
        if (!IsXp()) {
            EXPECT_EQ(canvas.Pixel(3, 15), Color(1000));
            if (c.bFloating) {
                EXPECT_EQ(canvas.Pixel(0, 0), Color(1000));
                // The rectangle's right and bottom are exclusive, so its last pixel is (39, 29)
                // and that of the second edge (38, 28).
                EXPECT_EQ(canvas.Pixel(39, 29), Color(1012));
                EXPECT_EQ(canvas.Pixel(1, 1), Color(1006));
                EXPECT_EQ(canvas.Pixel(38, 28), Color(1009));
            } else if (c.bResizable) {
                EXPECT_EQ(canvas.Pixel(0, 0), Color(1006));
                EXPECT_EQ(canvas.Pixel(39, 29), Color(1009));
                EXPECT_EQ(canvas.Pixel(1, 1), Color(1000));
            } else
                EXPECT_EQ(CountOther(canvas, Color(1000), CRect(0, 0, 40, 6)), 0);
            continue;
        }
        if (c.bFloating) {
            // Of a floating bar's three frames the outer two are in the shadow colour. The third
            // is in this colour, which depends on whether the bar can be resized.
            const COLORREF bk = Color(c.bResizable ? 2009 : 2010);
            // i walks the two outer frames from the left, the right and the top: columns 0 and 1,
            // columns 39 and 38, rows 0 and 1.
            for (int i : {0, 1}) {
                EXPECT_EQ(canvas.Pixel(i, 15), Color(COLOR_3DSHADOW));
                EXPECT_EQ(canvas.Pixel(39 - i, 15), Color(COLOR_3DSHADOW));
                EXPECT_EQ(canvas.Pixel(20, i), Color(COLOR_3DSHADOW));
            }
            EXPECT_EQ(canvas.Pixel(2, 15), bk);
            EXPECT_EQ(canvas.Pixel(20, 27), bk);
            // The corners of the third frame.
            EXPECT_EQ(canvas.Pixel(2, 2), Color(COLOR_3DSHADOW));
            // The third frame lies two pixels in, so its far corner is (39 - 2, 29 - 2) = (37,
            // 27).
            EXPECT_EQ(canvas.Pixel(37, 27), Color(COLOR_3DSHADOW));
            // Inside the frames nothing is filled.
            EXPECT_EQ(canvas.Pixel(4, 15), kPaper);
            continue;
        }
        EXPECT_EQ(canvas.Pixel(3, 15), Color(1000));
        // A docked bar keeps the 1000 fill up to the corner when it is resizable; a fixed one has
        // COLOR_3DFACE there.
        EXPECT_EQ(canvas.Pixel(0, 0), Color(c.bResizable ? 1000 : COLOR_3DFACE));
    }
}

TEST_P(ControlBarPaint, EmptyBarAndInheritingToolbarGetNoBorders)
{
    {
        mfctest::Canvas canvas(40, 30, kPaper);
        // Left and right are both 10, so the bar has no width although it is 20 high. Any border
        // drawn from it would lie outside the bar.
        BordersData data(NULL, CRect(10, 10, 10, 30), CRect(0, 0, 0, 0), true, false, true);
        pm().PaintControlBarBorders(canvas.DC(), data);
        EXPECT_EQ(canvas.Count(kPaper), 40 * 30);
    }
    CInheritingToolbar bar;
    for (bool bFloating : {false, true}) {
        mfctest::Canvas canvas(40, 30, kPaper);
        BordersData data(&bar, CRect(0, 0, 40, 30), CRect(5, 5, 35, 25), true, bFloating, false);
        pm().PaintControlBarBorders(canvas.DC(), data);
        // The flat look still frames a floating one.
        const bool bPainted = IsXp() && bFloating;
        // Compares two truth values: the canvas is all paper exactly when nothing was to be
        // painted. Of the four combinations only the flat look with a floating bar paints.
        EXPECT_EQ(canvas.Count(kPaper) == 40 * 30, !bPainted) << bFloating;
    }
}

TEST_P(ControlBarPaint, BordersLeaveTheClipRegionAsFound)
{
    mfctest::Canvas canvas(40, 30, kPaper);
    // The clip ends at column 30 of a 40 wide canvas, so a painter that widens or drops it would
    // mark columns 30 to 39. SelectClipRgn works with a copy, so this region stays the test's own
    // to compare and delete.
    HRGN hClip = ::CreateRectRgn(0, 0, 30, 30);
    ::SelectClipRgn(canvas.Handle(), hClip);
    BordersData data(NULL, CRect(0, 0, 40, 30), CRect(5, 5, 35, 25), true, false, true);
    pm().PaintControlBarBorders(canvas.DC(), data);
    HRGN hAfter = ::CreateRectRgn(0, 0, 0, 0);
    // A result of 1 says that a clip region is still set; without it, the comparison of the two
    // regions would have no meaning.
    ASSERT_EQ(::GetClipRgn(canvas.Handle(), hAfter), 1);
    EXPECT_TRUE(::EqualRgn(hAfter, hClip));
    // Nothing was painted outside the caller's clip.
    EXPECT_EQ(canvas.Pixel(35, 0), kPaper);
    ::DeleteObject(hAfter);
    ::DeleteObject(hClip);
}

// A flat look that sees a high-contrast face.
class CHighContrastXP : public CReadyXP {
public:
    // Answers the query with a fixed result, so the test does not depend on the colour scheme of
    // the desktop it runs on.
    bool IsHighContrastFace() const override { return true; }
};

// Runs with both values of its flag but only covers the flat look. These tests build their own
// manager, so they can change its options or replace one of its queries.
class ControlBarPaintXP : public BindingsTest {};
INSTANTIATE_TEST_SUITE_P(Bindings, ControlBarPaintXP, testing::Bool(), BindingsName);

TEST_P(ControlBarPaintXP, HighContrastToolbarGetsADottedFrameButNotTheMenuBar)
{
    CHighContrastXP pm;
    CExtToolControlBar toolbar;
    CExtMenuControlBar menuBar;
    // The two bars have different types, and a braced list in a range loop needs one, hence the
    // casts to the common base.
    for (CObject* pBar : {(CObject*)&toolbar, (CObject*)&menuBar}) {
        mfctest::Canvas canvas(40, 30, kPaper);
        BordersData data(pBar, CRect(0, 0, 40, 30), CRect(5, 5, 35, 25), true, false, true);
        pm.PaintControlBarBorders(canvas.DC(), data);
        const COLORREF line = pm.GetColor(COLOR_3DSHADOW);
        // On the top row line and face alternate: 0 is line, 1 is face, 2 is line. The right
        // column has a dot at row 2, so the pattern is not a checkerboard over x + y: 0 + 0 is
        // even, 39 + 2 is odd.
        if (pBar == &toolbar) {
            EXPECT_EQ(canvas.Pixel(0, 0), line);
            EXPECT_EQ(canvas.Pixel(1, 0), pm.GetColor(1000));
            EXPECT_EQ(canvas.Pixel(2, 0), line);
            EXPECT_EQ(canvas.Pixel(39, 2), line);
        } else
            EXPECT_EQ(canvas.Count(line), 0);
    }
}

TEST_P(ControlBarPaintXP, LowColourDisplayOutlinesDockedBars)
{
    CReadyXP pm;
    ScopedScreenDepth depth(8);
    // Both passes have the same bar and depth, so the last constructor argument alone decides
    // whether the outline appears.
    for (bool bNoOutline : {false, true}) {
        mfctest::Canvas canvas(40, 30, kPaper);
        BordersData data(NULL, CRect(0, 0, 40, 30), CRect(5, 5, 35, 25), true, false, true, bNoOutline);
        pm.PaintControlBarBorders(canvas.DC(), data);
        const COLORREF line = pm.GetColor(COLOR_3DSHADOW), bk = pm.GetColor(1000);
        // The top row is counted rather than checked by position, so the test holds for a solid
        // outline as well as for a dotted one. A colour that is neither line nor face makes nOther
        // non-zero.
        int nLine = 0, nOther = 0;
        for (int x = 0; x < 40; ++x) {
            COLORREF c = canvas.Pixel(x, 0);
            nLine += c == line;
            nOther += c != line && c != bk;
        }
        EXPECT_EQ(nLine > 0, !bNoOutline);
        EXPECT_EQ(nOther, 0);
        // Square corners.
        if (!bNoOutline) {
            // One of the two pixels at the corner is enough, because a pattern with gaps may leave
            // out the corner pixel itself.
            EXPECT_TRUE(canvas.Pixel(0, 0) == line || canvas.Pixel(0, 1) == line);
        }
    }
}

TEST_P(ControlBarPaintXP, LowColourOutlineCutsItsCornersWithoutTheSquareOption)
{
    CReadyXP pm;
    // Nothing else that matters here differs from the outlined pass of the test above, so the cut
    // corners come from this flag alone.
    pm.m_nXpFlags &= ~CExtPaintManagerXP::xpSquareToolbars;
    ScopedScreenDepth depth(8);
    mfctest::Canvas canvas(40, 30, kPaper);
    BordersData data(NULL, CRect(0, 0, 40, 30), CRect(5, 5, 35, 25), true, false, true);
    pm.PaintControlBarBorders(canvas.DC(), data);
    const COLORREF line = pm.GetColor(COLOR_3DSHADOW);
    // The corners are cut by two pixels: nothing of the outline there.
    for (int i = 0; i < 2; ++i) {
        // For i = 0 and 1 this looks at (0, 0) and (1, 0), (0, 0) and (0, 1), and (39, 29) and
        // (38, 29): the top left corner both ways and the bottom right along its row.
        EXPECT_NE(canvas.Pixel(i, 0), line) << i;
        EXPECT_NE(canvas.Pixel(0, i), line) << i;
        EXPECT_NE(canvas.Pixel(39 - i, 29), line) << i;
    }
    int nLine = 0;
    // Leaves out the two cut pixels at either end, columns 0, 1, 38 and 39. Finding line pixels
    // between them shows that the outline was cut and not dropped.
    for (int x = 2; x < 38; ++x)
        nLine += canvas.Pixel(x, 0) == line;
    EXPECT_GT(nLine, 0);
}

// ---------------------------------------------------------------- separators

TEST_P(ControlBarPaint, SeparatorWithoutBorderFlagsPaintsNothingAndKindTwoIsASunkenBox)
{
    {
        mfctest::Canvas canvas(30, 20, kPaper);
        // The second argument is the kind and the third the CBRS_BORDER flags. Kind 1 without
        // flags must leave the canvas alone, while kind 2 below draws its box without needing any
        // flag.
        SeparatorData data(NULL, 1, 0, CRect(0, 0, 30, 20));
        pm().PaintControlBarSeparator(canvas.DC(), data);
        EXPECT_EQ(canvas.Count(kPaper), 30 * 20);
    }
    mfctest::Canvas canvas(30, 20, kPaper);
    SeparatorData data(NULL, 2, 0, CRect(2, 3, 28, 17));
    pm().PaintControlBarSeparator(canvas.DC(), data);
    // The classic box looks sunken by the dark colour at the top left and the light one at the
    // bottom right. The flat box has one colour all round, so both names hold the same value
    // there.
    const COLORREF topLeft = IsXp() ? Color(COLOR_3DSHADOW) : Color(1009);
    const COLORREF bottomRight = IsXp() ? Color(COLOR_3DSHADOW) : Color(1006);
    EXPECT_EQ(canvas.Pixel(2, 3), topLeft);
    EXPECT_EQ(canvas.Pixel(2, 10), topLeft);
    // The box (2, 3, 28, 17) excludes its right and bottom, which makes (27, 16) its last pixel.
    EXPECT_EQ(canvas.Pixel(27, 16), bottomRight);
    EXPECT_EQ(canvas.Pixel(27, 10), bottomRight);
    EXPECT_EQ(canvas.Pixel(10, 10), kPaper);
}

TEST_P(ControlBarPaint, SeparatorBorderLinesInTheFaceColour)
{
    const COLORREF line = Color(1000);
    // Two border heights down is clear of the top line, so the sample at this row belongs to the
    // left line alone.
    const int b = ::GetSystemMetrics(SM_CYBORDER) * 2;
    {
        mfctest::Canvas canvas(30, 20, kPaper);
        SeparatorData data(NULL, 0, CBRS_BORDER_LEFT | CBRS_BORDER_TOP, CRect(0, 0, 30, 20));
        pm().PaintControlBarSeparator(canvas.DC(), data);
        EXPECT_EQ(canvas.Pixel(0, b), line);
        EXPECT_EQ(canvas.Pixel(0, 19), line);
        EXPECT_EQ(canvas.Pixel(15, 0), line);
        // Without the 3-D bit a side is a single line, so column 1 is paper again. The right and
        // bottom sides have no flag and must stay empty.
        EXPECT_EQ(canvas.Pixel(1, 10), kPaper);
        EXPECT_EQ(canvas.Pixel(29, 10), kPaper);
        EXPECT_EQ(canvas.Pixel(15, 19), kPaper);
    }
    {
        mfctest::Canvas canvas(30, 20, kPaper);
        // Uses the two sides left out above, so the two blocks together cover all four flags.
        SeparatorData data(NULL, 0, CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM | CBRS_BORDER_3D, CRect(0, 0, 30, 20));
        pm().PaintControlBarSeparator(canvas.DC(), data);
        // With the 3-D bit both the edge and the line inside it.
        EXPECT_EQ(canvas.Pixel(29, 5), line);
        EXPECT_EQ(canvas.Pixel(28, 5), line);
        EXPECT_EQ(canvas.Pixel(15, 19), line);
        EXPECT_EQ(canvas.Pixel(15, 18), line);
        EXPECT_EQ(canvas.Pixel(27, 5), kPaper);
    }
}

// ---------------------------------------------------------------- caption buttons

// The glyph drawn alone, centred in the rectangle, in one colour.
void DrawReferenceGlyph(CExtPaintManager& pm, mfctest::Canvas& canvas, const RECT& rc, int nGlyph, COLORREF clr)
{
    // The glyph painter takes four colours. Giving it the same one four times makes the reference
    // a plain silhouette, whichever of them the glyph uses.
    COLORREF colors[4] = {clr, clr, clr, clr};
    pm.PaintGlyphCentered(canvas.DC(), rc, ExtCaptionGlyph(nGlyph), colors);
}

// Pixels of one colour equal in both canvases inside rc, and present.
void ExpectSameGlyphPixels(const mfctest::Canvas& a, const mfctest::Canvas& b, COLORREF clr, const RECT& rc)
{
    // Only the mask of one colour is compared, so the frame and fill of a real button do not
    // disturb the match with a glyph on bare paper. The count rejects the case where both masks
    // are empty.
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const bool bA = a.Pixel(x, y) == clr, bB = b.Pixel(x, y) == clr;
            EXPECT_EQ(bA, bB) << x << "," << y;
            nCount += bA;
        }
    EXPECT_GT(nCount, 0);
}

// The counterpart for the classic look alone, for checks whose numbers have no equal in the flat
// look.
class ControlBarPaintBase : public BindingsTest {};
INSTANTIATE_TEST_SUITE_P(Bindings, ControlBarPaintBase, testing::Bool(), BindingsName);

TEST_P(ControlBarPaintBase, CaptionButtonFramesAndGlyphs)
{
    CReadyBase pm;
    // The rows are idle, hot, pressed and disabled. Only the hot button has a second frame. The
    // disabled one is given hover and pressed as well, and must still have the idle frame.
    struct Case {
        bool bHover, bPressed, bEnabled;
        int nOuterTopLeft, nOuterBottomRight, nInnerTopLeft; // -1: no second frame
        int nGlyphColor;
    } cases[] = {
        {false, false, true, COLOR_3DHILIGHT, COLOR_3DSHADOW, -1, COLOR_BTNTEXT},
        {true, false, true, COLOR_3DFACE, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_BTNTEXT},
        {true, true, true, COLOR_3DSHADOW, COLOR_3DHILIGHT, -1, COLOR_BTNTEXT},
        {true, true, false, COLOR_3DHILIGHT, COLOR_3DSHADOW, -1, COLOR_GRAYTEXT},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(30, 30, kPaper), reference(30, 30, kPaper);
        // Docked: 9 x 9 grows to (8, 8, 20, 20).
        NcButtonData data(NULL, CRect(10, 10, 19, 19), 1, c.bHover, c.bPressed, c.bEnabled, true, true, false);
        pm.PaintNcAreaButton(canvas.DC(), data);
        // The structure goes in with glyph 1 and comes back with 21: the painter writes the glyph
        // it really drew into the caller's data, so a structure used twice would not start from 1
        // again.
        EXPECT_EQ(data.m_nGlyph, 21);
        // The grown button covers 8 to 19 both ways, so (7, 7) and (20, 20) are the nearest
        // diagonal pixels outside and must be untouched.
        EXPECT_EQ(canvas.Pixel(7, 7), kPaper);
        EXPECT_EQ(canvas.Pixel(8, 8), pm.GetColor(c.nOuterTopLeft)) << c.bHover << c.bPressed << c.bEnabled;
        EXPECT_EQ(canvas.Pixel(19, 19), pm.GetColor(c.nOuterBottomRight)) << c.bHover << c.bPressed;
        EXPECT_EQ(canvas.Pixel(20, 20), kPaper);
        if (c.nInnerTopLeft >= 0) {
            EXPECT_EQ(canvas.Pixel(9, 9), pm.GetColor(c.nInnerTopLeft));
        }
        CRect rcGlyph(8, 8, 20, 20);
        // The glyph moves from (8, 8, 20, 20) to (9, 9, 21, 21). The shift follows the pressed
        // flag alone: the disabled row has it set and is shifted too, although its frame stays
        // raised.
        if (c.bPressed)
            rcGlyph.OffsetRect(1, 1);
        DrawReferenceGlyph(pm, reference, rcGlyph, 21, pm.GetColor(c.nGlyphColor));
        // Only the inner part from 10 to 17 is compared, because under some colour schemes a frame
        // has the same colour as the glyph and would count as part of it.
        ExpectSameGlyphPixels(canvas, reference, pm.GetColor(c.nGlyphColor), CRect(10, 10, 18, 18));
    }
}

TEST_P(ControlBarPaintXP, HotCaptionButtonIsFilledAndFramedOutside)
{
    CReadyXP pm;
    // Hovered or pressed buttons get a fill and a frame, and an active bar changes the frame from
    // 2004 to 2003. Idle buttons only vary the glyph colour: an inactive resizable bar has the
    // dark one. The disabled row shows that hover then has no effect.
    struct Case {
        bool bHover, bPressed, bEnabled, bBarActive, bBarResizable;
        int nFill, nFrame; // -1: neither
        int nGlyphColor; // -1: black
    } cases[] = {
        {true, false, true, false, true, 1001, 2004, -1},
        {true, false, true, true, true, 1001, 2003, -1},
        {false, true, true, false, true, 2003, 2004, -1},
        {false, false, true, false, true, -1, -1, COLOR_3DDKSHADOW},
        {false, false, true, true, true, -1, -1, COLOR_HIGHLIGHTTEXT},
        {false, false, true, false, false, -1, -1, COLOR_HIGHLIGHTTEXT},
        {true, false, false, false, true, -1, -1, COLOR_3DSHADOW},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(30, 30, kPaper), reference(30, 30, kPaper);
        NcButtonData data(NULL, CRect(10, 10, 20, 20), 1, c.bHover, c.bPressed, c.bEnabled, c.bBarResizable,
                          c.bBarActive, true);
        pm.PaintNcAreaButton(canvas.DC(), data);
        // Unlike the docked classic button, which comes back with 21, a floating one leaves the
        // number in the structure as it was.
        EXPECT_EQ(data.m_nGlyph, 1);
        if (c.nFill >= 0) {
            // The fill covers the button from 10 to 19 and the frame lies one pixel outside it, at
            // 9 and 20. A caller therefore needs a free pixel around the button.
            EXPECT_EQ(canvas.Pixel(9, 9), pm.GetColor(c.nFrame));
            EXPECT_EQ(canvas.Pixel(20, 20), pm.GetColor(c.nFrame));
            EXPECT_EQ(canvas.Pixel(10, 10), pm.GetColor(c.nFill));
        } else
            EXPECT_EQ(canvas.Pixel(9, 9), kPaper);
        const COLORREF clrGlyph = c.nGlyphColor < 0 ? kBlack : pm.GetColor(c.nGlyphColor);
        // Even 10 x 10: no edge moves; a floating button keeps glyph 1.
        DrawReferenceGlyph(pm, reference, CRect(10, 10, 20, 20), 1, clrGlyph);
        ExpectSameGlyphPixels(canvas, reference, clrGlyph, CRect(10, 10, 20, 20));
    }
}

TEST_P(ControlBarPaintXP, DockedResizableBarCloseButtonUsesTheThinCrossAndOddSizesMoveIn)
{
    CReadyXP pm;
    mfctest::Canvas canvas(30, 30, kPaper), reference(30, 30, kPaper);
    // 11 x 11 is odd, so the left and top edges move in by one and the glyph is centred in the 10
    // x 10 rectangle (11, 11, 21, 21). Docked and resizable together turn glyph 1 into 16.
    NcButtonData data(NULL, CRect(10, 10, 21, 21), 1, false, false, true, true, true, false);
    pm.PaintNcAreaButton(canvas.DC(), data);
    const COLORREF clr = pm.GetColor(COLOR_HIGHLIGHTTEXT);
    DrawReferenceGlyph(pm, reference, CRect(11, 11, 21, 21), 16, clr);
    // The area looked at is larger than the button, so a glyph drawn off its place fails on both
    // the missing and the extra pixels.
    ExpectSameGlyphPixels(canvas, reference, clr, CRect(5, 5, 25, 25));
}

TEST_P(ControlBarPaint, CaptionButtonGlyphOutsideTheTablePaintsNoGlyph)
{
    // The first number past the end, one far beyond it, and a negative one, which a check of the
    // upper bound alone would let through.
    for (int nGlyph : {(int)EXT_CAPTION_GLYPH_COUNT, 1000, -1}) {
        mfctest::Canvas canvas(30, 30, kPaper), empty(30, 30, kPaper);
        NcButtonData data(NULL, CRect(10, 10, 20, 20), nGlyph, true, false, true, true, true, true);
        pm().PaintNcAreaButton(canvas.DC(), data);
        // Glyph 0 serves as the button without a glyph. The hover state gives both a fill and a
        // frame, so the comparison also shows that a bad number does not stop the rest of the
        // button from being painted.
        NcButtonData blank(NULL, CRect(10, 10, 20, 20), 0, true, false, true, true, true, true);
        pm().PaintNcAreaButton(empty.DC(), blank);
        EXPECT_TRUE(DifferenceBox(canvas, empty, 30, 30).IsRectEmpty()) << nGlyph;
    }
    // An empty rectangle: nothing at all.
    mfctest::Canvas canvas(30, 30, kPaper);
    // The rectangle has no width, while hover and pressed ask for as much painting as possible.
    // Growing the docked button before testing for empty would leave marks here.
    NcButtonData data(NULL, CRect(10, 10, 10, 20), 1, true, true, true, true, true, false);
    pm().PaintNcAreaButton(canvas.DC(), data);
    EXPECT_EQ(canvas.Count(kPaper), 30 * 30);
}

// ---------------------------------------------------------------- system-command glyphs

TEST_P(ControlBarPaint, SystemCommandsMapToTheirCaptionGlyphs)
{
    // Commands without a caption glyph, including 0, must paint nothing at all rather than fall
    // back to some glyph.
    struct Case {
        UINT nCmd;
        int nGlyph; // -1: nothing
    } cases[] = {{SC_MINIMIZE, 6}, {SC_MAXIMIZE, 8}, {SC_CLOSE, 1},     {SC_RESTORE, 7},
                 {SC_CONTEXTHELP, 9}, {SC_MOVE, -1}, {SC_KEYMENU, -1}, {0, -1}};
    const COLORREF clr = RGB(200, 10, 130);
    const CRect rc(5, 5, 25, 25);
    for (const Case& c : cases) {
        mfctest::Canvas canvas(30, 30, kPaper), reference(30, 30, kPaper);
        // The flags are selected, pressed and enabled. The colour given last replaces the state
        // colour, so the result can be compared with a reference in that same colour.
        pm().PaintSysCommandGlyph(canvas.DC(), c.nCmd, rc, false, false, true, clr);
        if (c.nGlyph < 0) {
            EXPECT_EQ(canvas.Count(kPaper), 30 * 30) << c.nCmd;
            continue;
        }
        DrawReferenceGlyph(pm(), reference, rc, c.nGlyph, clr);
        EXPECT_TRUE(DifferenceBox(canvas, reference, 30, 30).IsRectEmpty()) << c.nCmd;
        // The state colours, when none is given.
        mfctest::Canvas normal(30, 30, kPaper), selected(30, 30, kPaper);
        // Without the last argument the painter picks the colour itself: 1018 for the normal state
        // and 1019 for the selected one.
        pm().PaintSysCommandGlyph(normal.DC(), c.nCmd, rc, false, false, true);
        EXPECT_GT(normal.Count(Color(1018)), 0) << c.nCmd;
        // Pressed is set together with selected to avoid the raised drawing of the flat look,
        // which adds a shadow and moves the glyph.
        pm().PaintSysCommandGlyph(selected.DC(), c.nCmd, rc, true, true, true);
        EXPECT_GT(selected.Count(Color(1019)), 0) << c.nCmd;
    }
}

TEST_P(ControlBarPaint, DisabledAndRaisedSystemCommandGlyphs)
{
    const CRect rc(5, 5, 25, 25);
    mfctest::Canvas canvas(30, 30, kPaper), reference(30, 30, kPaper);
    pm().PaintSysCommandGlyph(canvas.DC(), SC_CLOSE, rc, false, false, false);
    if (IsXp()) {
        DrawReferenceGlyph(pm(), reference, rc, 1, Color(1020));
    } else {
        // In relief.
        DrawReferenceGlyph(pm(), reference, CRect(6, 6, 26, 26), 1, Color(1006));
        DrawReferenceGlyph(pm(), reference, rc, 1, Color(1009));
    }
    EXPECT_TRUE(DifferenceBox(canvas, reference, 30, 30).IsRectEmpty());
    if (!IsXp())
        return;
    // Selected and not pressed: a shadow in place, the glyph 2 px up-left.
    mfctest::Canvas raised(30, 30, kPaper), raisedReference(30, 30, kPaper);
    pm().PaintSysCommandGlyph(raised.DC(), SC_CLOSE, rc, true, false, true);
    DrawReferenceGlyph(pm(), raisedReference, rc, 1, Color(COLOR_3DSHADOW));
    // Drawn after the shadow so that the glyph wins where they overlap. Two pixels up and left
    // turns (5, 5, 25, 25) into (3, 3, 23, 23).
    DrawReferenceGlyph(pm(), raisedReference, CRect(3, 3, 23, 23), 1, Color(1019));
    EXPECT_TRUE(DifferenceBox(raised, raisedReference, 30, 30).IsRectEmpty());
}

// ---------------------------------------------------------------- client areas, marks, queries

TEST_P(ControlBarPaint, ClientAreasFillTheFaceColour)
{
    CExtControlBar bar;
    for (bool bDockBar : {false, true}) {
        mfctest::Canvas canvas(30, 20, kPaper);
        if (bDockBar)
            pm().PaintDockBarClientArea(canvas.DC(), CRect(2, 2, 28, 18), &bar);
        else
            pm().PaintControlBarClientArea(canvas.DC(), CRect(2, 2, 28, 18), &bar);
        EXPECT_EQ(CountOther(canvas, Color(1000), CRect(2, 2, 28, 18)), 0);
        // The fill must start exactly at (2, 2) and not spill over the given rectangle.
        EXPECT_EQ(canvas.Pixel(1, 1), kPaper);
        mfctest::Canvas empty(30, 20, kPaper);
        // One rectangle has no width, the other has its left edge at 28 and its right edge at 2.
        // Neither may be painted, not even by swapping the edges.
        pm().PaintControlBarClientArea(empty.DC(), CRect(2, 2, 2, 18), &bar);
        pm().PaintDockBarClientArea(empty.DC(), CRect(28, 2, 2, 18), &bar);
        EXPECT_EQ(empty.Count(kPaper), 30 * 20);
    }
}

TEST_P(ControlBarPaint, DoubleFrameAndInsertionMarker)
{
    const COLORREF clr = Color(COLOR_BTNTEXT);
    {
        mfctest::Canvas canvas(30, 30, kPaper);
        pm().PaintDoubleFrame(canvas.DC(), CRect(5, 5, 25, 25));
        // Two frames of one pixel lie directly inside each other: 5 and 6 at the top left, 24 and
        // 23 at the bottom right. Pixels 4 and 7 show that there is neither an outer nor a third
        // frame.
        EXPECT_EQ(canvas.Pixel(5, 5), clr);
        EXPECT_EQ(canvas.Pixel(6, 6), clr);
        EXPECT_EQ(canvas.Pixel(24, 24), clr);
        EXPECT_EQ(canvas.Pixel(23, 23), clr);
        EXPECT_EQ(canvas.Pixel(7, 7), kPaper);
        EXPECT_EQ(canvas.Pixel(4, 4), kPaper);
    }
    {
        // Vertical, at the start: an I-beam at columns 10-11 over rows 9-30.
        mfctest::Canvas canvas(40, 40, kPaper);
        pm().PaintDragInsertMarker(canvas.DC(), CRect(10, 10, 20, 30), true, true);
        // The strings show columns 8 to 13 here and 7 to 14 below. The stem is two wide, at 10 and
        // 11, and each cap widens it to four and then six pixels.
        EXPECT_EQ(canvas.Row(20, clr).substr(8, 6), "..##..");
        // The caps reach over the rectangle, whose rows are 10 to 29: the six wide lines are at
        // rows 9 and 30. A caller that erases the marker has to clear more than the rectangle.
        EXPECT_EQ(canvas.Row(9, clr).substr(7, 8), ".######.");
        EXPECT_EQ(canvas.Row(10, clr).substr(7, 8), "..####..");
        EXPECT_EQ(canvas.Row(30, clr).substr(7, 8), ".######.");
        EXPECT_EQ(canvas.Row(31, clr).substr(7, 8), "........");
    }
    {
        // Horizontal, at the end: rows 27-28, the caps at columns 9 and 20.
        mfctest::Canvas canvas(40, 40, kPaper);
        pm().PaintDragInsertMarker(canvas.DC(), CRect(10, 10, 20, 30), false, false);
        // The same I-beam lying on its side. The stem at rows 27 and 28 ends one row short of the
        // rectangle's last row, 29.
        EXPECT_EQ(canvas.Pixel(15, 27), clr);
        EXPECT_EQ(canvas.Pixel(15, 28), clr);
        EXPECT_EQ(canvas.Pixel(15, 29), kPaper);
        EXPECT_EQ(canvas.Pixel(15, 26), kPaper);
        // The outer cap line at column 9 runs over rows 25 to 30, six pixels around the stem, and
        // the next one at column 10 starts one row later, at 26.
        EXPECT_EQ(canvas.Pixel(9, 25), clr);
        EXPECT_EQ(canvas.Pixel(9, 30), clr);
        EXPECT_EQ(canvas.Pixel(10, 26), clr);
        EXPECT_EQ(canvas.Pixel(20, 30), clr);
        EXPECT_EQ(canvas.Pixel(8, 27), kPaper);
    }
}

TEST_P(ControlBarPaint, NonClientRectangleShrinksByTheLooksBorders)
{
    CExtControlBar horizontal;
    CVerticalBar vertical;
    // From (10, 10, 100, 50) the classic look takes 2 pixels off both ends along the bar and 1
    // across, so a horizontal bar gives (12, 11, 98, 49) and a vertical one swaps the two. The
    // flat look takes 1 everywhere. A missing bar counts as horizontal.
    struct Case {
        CObject* pBar;
        CRect base, xp;
    } cases[] = {{&horizontal, CRect(12, 11, 98, 49), CRect(11, 11, 99, 49)},
                 {&vertical, CRect(11, 12, 99, 48), CRect(11, 11, 99, 49)},
                 {NULL, CRect(12, 11, 98, 49), CRect(11, 11, 99, 49)}};
    for (const Case& c : cases) {
        CRect rc(10, 10, 100, 50);
        pm().AdjustControlBarNcRect(rc, c.pBar);
        EXPECT_EQ(rc, IsXp() ? c.xp : c.base);
    }
}

TEST_P(ControlBarPaint, PaintingLeavesTheDcAndGdiObjectsAsFound)
{
    CFixedBar toolbar;
    CFloatingFrame frame(&toolbar);
    mfctest::Canvas canvas(120, 60, kPaper);
    // The device context starts out with unusual settings, because a painter that resets to
    // defaults instead of restoring what it found would go unnoticed on a fresh one.
    SetOddDcState(canvas.Handle());
    const DcState before(canvas.Handle());
    // Counted before the first paint of this test, so an object that a painter makes here and
    // keeps counts as a difference too, not only one lost on each call.
    const int nObjects = qlmtest::CountGdiObjects();
    // Fifty rounds let a small leak add up, and i & 1 switches between two states so that both
    // branches of several painters run.
    for (int i = 0; i < 50; ++i) {
        GripperData caption(&frame, CRect(0, 0, 120, 20), CRect(2, 0, 110, 20), i & 1, true, false, true,
                            L"A long floating caption text");
        pm().PaintGripper(canvas.DC(), caption);
        GripperData vertical(NULL, CRect(0, 0, 20, 60), CRect(1, 10, 19, 58), true, false, true, true, L"Pane");
        pm().PaintGripper(canvas.DC(), vertical);
        GripperData gripper(NULL, CRect(0, 0, 10, 40), CRect(0, 0, 0, 0), true, false, true);
        pm().PaintGripper(canvas.DC(), gripper);
        BordersData borders(NULL, CRect(0, 0, 120, 60), CRect(5, 5, 115, 55), true, i & 1, true);
        pm().PaintControlBarBorders(canvas.DC(), borders);
        NcButtonData button(NULL, CRect(10, 10, 21, 21), 1, true, i & 1, true, true, true, false);
        pm().PaintNcAreaButton(canvas.DC(), button);
        pm().PaintSysCommandGlyph(canvas.DC(), SC_CLOSE, CRect(0, 0, 20, 20), true, false, i & 1);
        SeparatorData separator(NULL, 0, CBRS_BORDER_ANY | CBRS_BORDER_3D, CRect(0, 0, 120, 60));
        pm().PaintControlBarSeparator(canvas.DC(), separator);
        pm().PaintDragInsertMarker(canvas.DC(), CRect(10, 10, 20, 30), i & 1, true);
        pm().PaintDoubleFrame(canvas.DC(), CRect(10, 10, 20, 30));
    }
    {
        // The low-colour outline and the solid caption are separate paths which the loop above
        // does not reach, so they are run once before the final count.
        ScopedScreenDepth depth(8);
        BordersData borders(NULL, CRect(0, 0, 120, 60), CRect(5, 5, 115, 55), true, false, true);
        pm().PaintControlBarBorders(canvas.DC(), borders);
        GripperData caption(NULL, CRect(0, 0, 120, 20), CRect(2, 0, 110, 20), true, false, false, true, L"Text");
        pm().PaintGripper(canvas.DC(), caption);
    }
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
    // The comparison covers what DcState records; the clip region is asked for separately below.
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(canvas.Handle(), hRgn), 0);
    ::DeleteObject(hRgn);
}

// Paints both looks into one picture for viewing. It makes no statement about the pixels: the test
// fails only if the file cannot be written.
TEST(ControlBarPicture, WritesBarsPicture)
{
    mfctest::Canvas canvas(260, 140, RGB(255, 255, 255));
    CFixedBar toolbar;
    CFloatingFrame frame(&toolbar);
    int nTop = 0;
    // The classic look takes the upper 70 rows and the flat one the lower 70, which fills the
    // canvas height of 140. A further look needs a taller canvas.
    for (bool bXp : {false, true}) {
        std::unique_ptr<CExtPaintManager> pm = MakeManager(bXp);
        CDC& dc = canvas.DC();
        GripperData gripper(NULL, CRect(2, nTop + 2, 12, nTop + 30), CRect(0, 0, 0, 0), true, false, true);
        pm->PaintGripper(dc, gripper);
        GripperData active(NULL, CRect(16, nTop + 2, 130, nTop + 20), CRect(20, nTop + 2, 110, nTop + 20), true,
                           false, false, true, L"Tasks pane caption");
        pm->PaintGripper(dc, active);
        GripperData inactive(NULL, CRect(134, nTop + 2, 256, nTop + 20), CRect(138, nTop + 2, 236, nTop + 20),
                             false, true, false, true, L"Floating toolbar caption", false);
        // The frame is set after construction but before the paint, so the caption is drawn as
        // that of a floating toolbar.
        inactive.m_pHelper = &frame;
        pm->PaintGripper(dc, inactive);
        BordersData borders(NULL, CRect(16, nTop + 24, 130, nTop + 66), CRect(20, nTop + 28, 126, nTop + 62), true,
                            true, true);
        pm->PaintControlBarBorders(dc, borders);
        int x = 134;
        // State 0 is idle, 1 hot and 2 pressed. The buttons are 11 wide and start at 134, 150 and
        // 166, which leaves room between them for frames drawn outside.
        for (int nState = 0; nState < 3; ++nState, x += 16) {
            NcButtonData button(NULL, CRect(x, nTop + 26, x + 11, nTop + 37), 1, nState == 1, nState == 2, true, true,
                                false, false);
            pm->PaintNcAreaButton(dc, button);
        }
        pm->PaintToolbarExpandButton(dc, CRect(200, nTop + 24, 213, nTop + 46), true, false, true, false, true);
        pm->PaintToolbarExpandButton(dc, CRect(220, nTop + 24, 242, nTop + 37), false, false, true, false, false);
        nTop += 70;
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"bars.png"), canvas.Handle(), 260, 140, 3));
}

}  // namespace
