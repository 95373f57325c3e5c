// Item texts, captions, headers, panels, grips, state boxes, disabled icons
// and the floating-frame metrics of the base and the default look.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtCmdIcon.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "WindowTestSupport.h"

#include <algorithm>
#include <climits>

namespace {

// The colour the canvases start with. The tests take a pixel of this colour as not painted, so no
// colour that is being checked may equal it.
const COLORREF kPaper = RGB(1, 2, 3);

// The bounding box of the pixels that differ between two canvases of the
// same size; empty when none do.
CRect DifferenceBox(const mfctest::Canvas& a, const mfctest::Canvas& b, int cx, int cy)
{
    // Starts inside out, so that the first pixel found sets all four edges. Right and bottom are
    // one past the last pixel, as usual for a CRect: a single difference at (5, 3) gives 5,3,6,4.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                box.left = std::min(box.left, (LONG)x);
                box.top = std::min(box.top, (LONG)y);
                box.right = std::max(box.right, (LONG)x + 1);
                box.bottom = std::max(box.bottom, (LONG)y + 1);
            }
    // If left was never lowered no pixel was found. The inside-out start values must not get out,
    // so an empty rectangle is returned.
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// The bounding box of the pixels of one colour.
CRect ColorBoxOfSize(const mfctest::Canvas& canvas, COLORREF color, int cx, int cy)
{
    // Same scheme as DifferenceBox, but for an exact colour: pixels of a blended shade, such as
    // smoothed letter edges, do not count. cx and cy must be the size of the canvas.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (canvas.Pixel(x, y) == color) {
                box.left = std::min(box.left, (LONG)x);
                box.top = std::min(box.top, (LONG)y);
                box.right = std::max(box.right, (LONG)x + 1);
                box.bottom = std::max(box.bottom, (LONG)y + 1);
            }
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// The manager of the process-wide holder, shared by all tests that call this. They must leave it
// as they found it, and they get whichever look is installed there.
CExtPaintManager& Installed() { return *g_PaintManagerHolder.GetPaintManager(); }

// A base-look manager built as the holder builds one.
class CReadyBase : public CExtPaintManager {
public:
    // Fills in what a bare constructor leaves empty: fonts and system colours, translated colours,
    // blend brushes. Without these calls GetColor would have no colours to answer from.
    CReadyBase()
    {
        InitFontsAndSysColors();
        InitTranslatedColors();
        InitBlendBrushes();
    }
};
class CReadyXP : public CExtPaintManagerXP {
public:
    // The XP part is complete before this body runs, so the Init calls reach XP's own versions.
    // Overrides in a class derived from this one, such as CSpyXP, are not reached from here.
    CReadyXP()
    {
        InitFontsAndSysColors();
        InitTranslatedColors();
        InitBlendBrushes();
    }
};

// Text and arrow are measured by comparing canvases that differ in one thing only. Plain against
// arrow leaves the glyph, arrow against arrowText leaves the shortened text, and plain against
// text leaves the text at full length.
TEST(ItemHeader, ArrowEndsSixPixelsBeforeTheRightEdgeAndCutsTheText)
{
    CExtPaintManager& pm = Installed();
    const int cx = 100, cy = 20;
    const CRect rc(0, 0, cx, cy);
    const PaintGlyph& down = ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_DOWN);
    const PaintGlyph& up = ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_UP);
    ASSERT_GT(down.GetWidth(), 0u);
    ASSERT_GT(up.GetWidth(), 0u);
    LPCTSTR lpszLong = L"A header text far too long for its header";

    mfctest::Canvas plain(cx, cy, kPaper), arrow(cx, cy, kPaper), arrowText(cx, cy, kPaper), text(cx, cy, kPaper);
    pm.PaintItemHeader(plain.DC(), rc, L"", 0, 0, false, false);
    pm.PaintItemHeader(arrow.DC(), rc, L"", 0, 0, true, true);
    pm.PaintItemHeader(arrowText.DC(), rc, lpszLong, 0, 0, true, true);
    pm.PaintItemHeader(text.DC(), rc, lpszLong, 0, 0, false, false);

    // The header: the face colour and a shadow row at the bottom.
    EXPECT_EQ(pm.GetColor(COLOR_3DFACE), plain.Pixel(50, 5));
    EXPECT_EQ(std::string(cx, '#'), plain.Row(cy - 1, pm.GetColor(COLOR_3DSHADOW)));

    // The glyph's box is 2 pixels wider than the glyph and ends at 94.
    int glyphLeft = 94 - 1 - (int)down.GetWidth();
    CRect glyph = DifferenceBox(plain, arrow, cx, cy);
    EXPECT_EQ(CRect(glyphLeft, (cy - (int)down.GetHeight()) / 2, 93, (cy - (int)down.GetHeight()) / 2 + (int)down.GetHeight()),
              glyph);
    // Painted in the dark shadow colour only.
    for (int y = glyph.top; y < glyph.bottom; ++y) {
        for (int x = glyph.left; x < glyph.right; ++x) {
            // Pixels inside the bounding box that the glyph leaves open still show the header, so
            // only the changed ones are checked for colour.
            if (arrow.Pixel(x, y) != plain.Pixel(x, y)) {
                EXPECT_EQ(pm.GetColor(COLOR_3DDKSHADOW), arrow.Pixel(x, y)) << x << "," << y;
            }
        }
    }

    // The text stops where the glyph's box starts; without an arrow it runs on.
    CRect textWithArrow = DifferenceBox(arrow, arrowText, cx, cy);
    EXPECT_GE(textWithArrow.left, 7);
    EXPECT_LE(textWithArrow.right, glyphLeft - 1);
    // A lower bound as well, so that a text that vanished or was cut far too early does not pass
    // as being clear of the arrow.
    EXPECT_GT(textWithArrow.right, 40);
    CRect textAlone = DifferenceBox(plain, text, cx, cy);
    EXPECT_GT(textAlone.right, glyphLeft - 1);

    // The up arrow sits in the same place.
    mfctest::Canvas arrowUp(cx, cy, kPaper);
    pm.PaintItemHeader(arrowUp.DC(), rc, L"", 0, 0, true, false);
    // Only the right edge is compared, so the up arrow may have another size than the down arrow.
    EXPECT_EQ(93, DifferenceBox(plain, arrowUp, cx, cy).right);
}

TEST(ItemGrip, DotsFourPixelsApart)
{
    CExtPaintManager& pm = Installed();
    const COLORREF dot = RGB(200, 0, 0), shadow = RGB(0, 0, 200);
    mfctest::Canvas canvas(40, 12, kPaper);
    pm.PaintDotGrip(canvas.DC(), CRect(0, 0, 40, 9), dot, shadow, 0, 9);
    // (40 - 36) / 2 = 2 from the left; (9 - 3) / 2 + 1 = 4 from the top.
    std::string dots;
    // Each dot takes four columns, two painted and two open, so nine dots fill 36 of the 40 and
    // leave 2 at each end.
    for (int i = 0; i < 9; ++i)
        dots += "##..";
    dots = ".." + dots + "..";
    // Rows 3 and 6 hold nothing in the dot colour, which fixes the dot at exactly two rows, 4 and
    // 5.
    EXPECT_EQ(std::string(40, '.'), canvas.Row(3, dot));
    EXPECT_EQ(dots, canvas.Row(4, dot));
    EXPECT_EQ(dots, canvas.Row(5, dot));
    EXPECT_EQ(std::string(40, '.'), canvas.Row(6, dot));
    // x is the left edge of each dot. Its shadow is a 2 x 2 square one pixel to the right and
    // down, and the dot covers the shadow's first pixel, so three remain visible. Painting the
    // shadow after the dot would swap these counts.
    for (int x = 2; x <= 34; x += 4) {
        EXPECT_EQ(shadow, canvas.Pixel(x + 2, 5)) << x;
        EXPECT_EQ(shadow, canvas.Pixel(x + 1, 6)) << x;
        EXPECT_EQ(shadow, canvas.Pixel(x + 2, 6)) << x;
    }
    // Four pixels for each dot and three for each shadow, 36 and 27 in all. Counting the whole
    // canvas also shows that nothing was painted elsewhere.
    EXPECT_EQ(9 * 2 * 2, canvas.Count(dot));
    EXPECT_EQ(9 * 3, canvas.Count(shadow));

    // The vertical offset moves the dots down.
    mfctest::Canvas moved(40, 12, kPaper);
    pm.PaintDotGrip(moved.DC(), CRect(0, 0, 40, 9), dot, shadow, 2, 9);
    // An offset of 2 moves the first dot row from 4 to 6. The canvas is 12 high, so the moved dots
    // and their shadows still fit.
    EXPECT_EQ(dots, moved.Row(6, dot));

    // The item grip: nine dots in the dark shadow with a light shadow.
    mfctest::Canvas grip(40, 12, kPaper);
    pm.PaintItemGrip(grip.DC(), CRect(0, 0, 40, 9), 0);
    EXPECT_EQ(dots, grip.Row(4, pm.GetColor(COLOR_3DDKSHADOW)));
    // The first dot starts at x = 2, so (4, 6) is the lower right pixel of its shadow.
    EXPECT_EQ(pm.GetColor(COLOR_WINDOW), grip.Pixel(4, 6));
}

TEST(FloatingFrame, MetricsAndCaptionRectangle)
{
    CExtPaintManager& pm = Installed();
    int bx = 0, by = 0, ch = 0;
    EXPECT_TRUE(pm.GetFloatingFrameMetrics(bx, by, ch));
    EXPECT_EQ(3, bx);
    EXPECT_EQ(3, by);
    EXPECT_EQ(17, ch);
    CWnd frame;
    // The popup is created without being shown. Its position, 30 and 40, must not appear in the
    // answer: the rectangle is counted from the window's own corner. It runs from 3 to 200 - 3 =
    // 197 across and from 3 to 3 + 17 = 20 down.
    ASSERT_TRUE(frame.CreateEx(WS_EX_TOOLWINDOW, NULL, L"mini", WS_POPUP | WS_BORDER, 30, 40, 200, 100, NULL, NULL));
    RECT rc = {};
    EXPECT_TRUE(pm.GetFloatingFrameCaptionRect(rc, &frame));
    EXPECT_EQ(CRect(3, 3, 197, 20), CRect(rc));
    frame.DestroyWindow();
    // No window at all and a CWnd without a handle are both refused with FALSE, so callers must
    // look at the result before they use the rectangle.
    EXPECT_FALSE(pm.GetFloatingFrameCaptionRect(rc, NULL));
    CWnd noHandle;
    EXPECT_FALSE(pm.GetFloatingFrameCaptionRect(rc, &noHandle));
}

TEST(BoldCaption, NullDrawsNothingShortTextStartsFourPixelsInCentred)
{
    CExtPaintManager& pm = Installed();
    const CRect band(10, 5, 150, 35);
    mfctest::Canvas empty(160, 40, kPaper);
    pm.PaintBoldCaptionText(empty.DC(), band, NULL);
    EXPECT_EQ(160 * 40, empty.Count(kPaper));

    mfctest::Canvas canvas(160, 40, kPaper);
    // Sets a colour and a mode that the painting would hardly choose by itself, so that a missing
    // restore shows afterwards.
    COLORREF oldText = canvas.DC().SetTextColor(RGB(9, 9, 9));
    int oldMode = canvas.DC().SetBkMode(OPAQUE);
    pm.PaintBoldCaptionText(canvas.DC(), band, L"Hi");
    // Colour and mode are put back.
    EXPECT_EQ(RGB(9, 9, 9), canvas.DC().GetTextColor());
    EXPECT_EQ(OPAQUE, canvas.DC().GetBkMode());
    canvas.DC().SetTextColor(oldText);
    canvas.DC().SetBkMode(oldMode);
    COLORREF caption = pm.GetColor(1031);
    CRect ink = ColorBoxOfSize(canvas, caption, 160, 40);
    ASSERT_FALSE(ink.IsRectEmpty());
    // "H" starts at its cell's left edge or one pixel in.
    EXPECT_GE(ink.left, band.left + 4);
    EXPECT_LE(ink.left, band.left + 6);
    // Centred: the ink lies in the middle of the band.
    EXPECT_GT(ink.top, band.top + 3);
    EXPECT_LT(ink.bottom, band.bottom - 3);
    // The margins above and below the ink may differ by up to 8 pixels, because it is the text
    // line that is centred and the letters do not fill it evenly.
    EXPECT_LE(abs((ink.top - band.top) - (band.bottom - ink.bottom)), 8);
    // Transparent: the paper shows around the letters.
    EXPECT_EQ(kPaper, canvas.Pixel(band.left + 1, band.top + 1));

    // The caption band fills with the shadow colour first.
    mfctest::Canvas filled(160, 40, kPaper);
    pm.PaintBoldCaption(filled.DC(), band, NULL);
    // With a null text the band is still filled, 140 * 30 = 4200 pixels. The exact count also
    // shows that the fill stays inside the band.
    EXPECT_EQ(band.Width() * band.Height(), filled.Count(pm.GetColor(COLOR_3DSHADOW)));
}

TEST(ItemText, PlainTextSevenPixelsInInTheWindowTextColour)
{
    CExtPaintManager& pm = Installed();
    // The rectangle starts at 20 and not at 0, so that the inset is measured from its left edge
    // and not from the canvas: the ink has to begin between 27 and 29.
    const CRect rc(20, 0, 150, 24);
    mfctest::Canvas canvas(160, 24, kPaper);
    pm.PaintItemText(canvas.DC(), rc, L"Item");
    CRect ink = ColorBoxOfSize(canvas, pm.GetColor(COLOR_WINDOWTEXT), 160, 24);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, rc.left + 7);
    EXPECT_LE(ink.left, rc.left + 9);
    mfctest::Canvas none(160, 24, kPaper);
    pm.PaintItemText(none.DC(), rc, NULL);
    EXPECT_EQ(160 * 24, none.Count(kPaper));
}

TEST(BoldItemText, DefaultColourFollowsTheFlags)
{
    CExtPaintManager& pm = Installed();
    // The window colour needs f1 or f2, together with both f3 and f4. The first two rows meet
    // that, and each of the other three breaks one part of it and gets the button text colour.
    struct Case {
        bool f1, f2, f3, f4;
        int nColor;
    } cases[] = {
        {true, false, true, true, COLOR_WINDOW},   {false, true, true, true, COLOR_WINDOW},
        {false, false, true, true, COLOR_BTNTEXT}, {true, true, false, true, COLOR_BTNTEXT},
        {true, true, true, false, COLOR_BTNTEXT},
    };
    for (const Case& c : cases) {
        COLORREF expected = pm.GetColor(c.nColor);
        // The letters are found by their colour, so the background must differ from it. If the
        // expected colour happens to be this purple, the usual paper is taken.
        mfctest::Canvas canvas(120, 24, expected == RGB(128, 0, 128) ? kPaper : RGB(128, 0, 128));
        pm.PaintBoldItemText(canvas.DC(), CRect(0, 0, 120, 24), L"Bold", c.f1, c.f2, c.f3, c.f4);
        CRect ink = ColorBoxOfSize(canvas, expected, 120, 24);
        EXPECT_FALSE(ink.IsRectEmpty()) << c.f1 << c.f2 << c.f3 << c.f4;
        EXPECT_LE(ink.left, 2);
    }
    mfctest::Canvas given(120, 24, kPaper);
    // With all flags false the text would come out in the button text colour. A colour that is
    // passed in wins over the flags.
    pm.PaintBoldItemText(given.DC(), CRect(0, 0, 120, 24), L"Bold", false, false, false, false, RGB(0, 150, 0));
    EXPECT_LT(0, given.Count(RGB(0, 150, 0)));
}

TEST(Panels, PanelLinesAndGrip)
{
    CExtPaintManager& pm = Installed();
    mfctest::Canvas canvas(60, 20, kPaper);
    pm.PaintItemPanel(canvas.DC(), CRect(0, 0, 60, 20), false);
    // A shadow line on top, a light line below it, and a light left column that begins under the
    // shadow line. There is no line at the right or the bottom: the fill in colour 1000 reaches
    // (59, 19).
    EXPECT_EQ(std::string(60, '#'), canvas.Row(0, pm.GetColor(COLOR_3DSHADOW)));
    EXPECT_EQ(std::string(60, '#'), canvas.Row(1, pm.GetColor(COLOR_WINDOW)));
    EXPECT_EQ(pm.GetColor(COLOR_WINDOW), canvas.Pixel(0, 19));
    EXPECT_EQ(pm.GetColor(COLOR_3DSHADOW), canvas.Pixel(0, 0));
    EXPECT_EQ(pm.GetColor(1000), canvas.Pixel(1, 2));
    EXPECT_EQ(pm.GetColor(1000), canvas.Pixel(59, 19));
    mfctest::Canvas grip(60, 20, kPaper);
    pm.PaintItemPanel(grip.DC(), CRect(0, 0, 60, 20), true);
    // (60 - 36) / 2 = 12; (20 - 3) / 2 + 1 = 9.
    EXPECT_EQ(pm.GetColor(COLOR_3DDKSHADOW), grip.Pixel(12, 9));
    // The ninth dot starts at 12 + 8 * 4 = 44, and row 10 is the second row of the dots.
    EXPECT_EQ(pm.GetColor(COLOR_3DDKSHADOW), grip.Pixel(44, 10));
}

TEST(Panels, FramesInBothLooks)
{
    CReadyBase base;
    CReadyXP xp;
    // Right and bottom lie outside the rectangle, so its last pixel is (19, 11), the corner
    // checked below. The base frames in two colours, XP in one, and both leave the inside alone.
    const CRect rc(2, 2, 20, 12);
    mfctest::Canvas b(24, 16, kPaper), x(24, 16, kPaper), w(24, 16, kPaper);
    base.PaintFrameRect(b.DC(), rc);
    xp.PaintFrameRect(x.DC(), rc);
    EXPECT_EQ(base.GetColor(COLOR_3DSHADOW), b.Pixel(2, 2));
    EXPECT_EQ(base.GetColor(COLOR_WINDOW), b.Pixel(19, 11));
    EXPECT_EQ(kPaper, b.Pixel(3, 3));
    EXPECT_EQ(xp.GetColor(COLOR_3DSHADOW), x.Pixel(2, 2));
    EXPECT_EQ(xp.GetColor(COLOR_3DSHADOW), x.Pixel(19, 11));
    EXPECT_EQ(kPaper, x.Pixel(3, 3));
    xp.PaintWindowColorRect(w.DC(), rc);
    // The rectangle is 18 x 10. An exact count means that it is filled completely and that nothing
    // spills over.
    EXPECT_EQ(18 * 10, w.Count(xp.GetColor(COLOR_WINDOW)));
    // Nothing outside the clip.
    mfctest::Canvas clipped(24, 16, kPaper);
    // The clip leaves only the pixel at (0, 0), which the rectangle does not touch, so any change
    // on the canvas would be painting past the clip.
    clipped.DC().IntersectClipRect(0, 0, 1, 1);
    xp.PaintWindowColorRect(clipped.DC(), rc);
    EXPECT_EQ(24 * 16, clipped.Count(kPaper));
}

TEST(StateBoxes, BaseLookFillsAndFrames)
{
    CReadyBase pm;
    const CRect rc(0, 0, 30, 20);
    COLORREF face = pm.GetColor(COLOR_3DFACE), shadow = pm.GetColor(COLOR_3DSHADOW),
             dark = pm.GetColor(COLOR_3DDKSHADOW), light = pm.GetColor(COLOR_WINDOW);
    // An idle box has no edge, only the face colour. Hover or pressed gives a dark top left and a
    // light bottom right, and selected alone gives the reverse. In the last row hover and selected
    // meet, and hover decides the edge.
    struct Case {
        bool bFramed, bHover, bPressed, bSelected;
        COLORREF inside, topLeft, bottomRight;
    } cases[] = {
        {false, false, false, false, face, face, face},
        {false, true, false, false, shadow, dark, light},
        {false, false, true, false, shadow, dark, light},
        {false, false, false, true, shadow, light, dark},
        {false, true, false, true, shadow, dark, light},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(30, 20, kPaper);
        pm.PaintFramedStateBox(canvas.DC(), rc, NULL, NULL, c.bFramed, c.bHover, c.bPressed, c.bSelected);
        EXPECT_EQ(c.inside, canvas.Pixel(15, 10)) << c.bHover << c.bPressed << c.bSelected;
        EXPECT_EQ(c.topLeft, canvas.Pixel(0, 0)) << c.bHover << c.bPressed << c.bSelected;
        EXPECT_EQ(c.bottomRight, canvas.Pixel(29, 19)) << c.bHover << c.bPressed << c.bSelected;
    }
    // Framed: the box is one pixel narrower at the sides and the bottom,
    // under a dark line at the top.
    mfctest::Canvas framed(30, 20, kPaper);
    pm.PaintFramedStateBox(framed.DC(), rc, NULL, NULL, true, false, false, false);
    EXPECT_EQ(std::string(30, '#'), framed.Row(0, dark));
    EXPECT_EQ(kPaper, framed.Pixel(0, 10));
    EXPECT_EQ(kPaper, framed.Pixel(29, 10));
    EXPECT_EQ(kPaper, framed.Pixel(15, 19));
    // With the frame the box covers columns 1 to 28 and ends at row 18, so this is its lower left
    // pixel.
    EXPECT_EQ(face, framed.Pixel(1, 18));
}

TEST(StateBoxes, DefaultLookFrameAndIdleFill)
{
    CReadyXP pm;
    const CRect rc(0, 0, 30, 20);
    mfctest::Canvas canvas(30, 20, kPaper);
    pm.PaintFramedStateBox(canvas.DC(), rc, NULL, NULL, true, false, false, false);
    COLORREF frame = pm.GetColor(COLOR_3DSHADOW);
    EXPECT_EQ(std::string(30, '#'), canvas.Row(0, frame));
    EXPECT_EQ(std::string(30, '#'), canvas.Row(19, frame));
    EXPECT_EQ(frame, canvas.Pixel(0, 10));
    EXPECT_EQ(frame, canvas.Pixel(29, 10));
    EXPECT_EQ(pm.GetColor(1000), canvas.Pixel(1, 1));
    EXPECT_EQ(pm.GetColor(1000), canvas.Pixel(28, 18));

    // On a display of 256 colours the idle box takes the look's own face.
    CExtSystemColors::SetTestScreenColorDepth(8);
    mfctest::Canvas low(30, 20, kPaper);
    pm.PaintFramedStateBox(low.DC(), rc, NULL, NULL, false, false, false, false);
    CExtSystemColors::ResetTestValues();
    // Without a frame the fill reaches the corners, so both ends of the box can be checked.
    EXPECT_EQ(pm.GetColor(2001), low.Pixel(0, 0));
    EXPECT_EQ(pm.GetColor(2001), low.Pixel(29, 19));
}

// The default look, recording the push button and the icon and text it is
// asked to paint instead of painting them.
class CSpyXP : public CReadyXP {
public:
    // Copies the fields out one by one, because the data belongs to the caller and need not live
    // on after the call.
    void PaintPushButton(CDC&, PushButtonPaintData& data) override
    {
        ++m_nButtons;
        m_rcButton = data.m_rcButton;
        m_bFlat = data.m_bFlat;
        m_bHover = data.m_bHover;
        m_bPressed = data.m_bPressed;
    }
    void PaintIconOnButton(CDC&, bool, CExtCmdIcon*, const RECT& rcArea, bool bPressed, bool bEnabled, bool bHover,
                           UINT nAlign, bool, RECT*, RECT*, const RECT*, COLORREF) override
    {
        ++m_nIcons;
        m_rcIconArea = rcArea;
        m_nIconAlign = nAlign;
        m_bIconPressed = bPressed;
        m_bIconEnabled = bEnabled;
        m_bIconHover = bHover;
    }
    // The signature repeats the base's without default arguments, so a direct call on a CSpyXP has
    // to pass every one. The override keeps the real text from being painted and keeps the colour
    // as it was handed over.
    void PaintBoldItemText(CDC&, const RECT& rc, LPCTSTR lpszText, bool, bool, bool, bool, COLORREF clrText) override
    {
        ++m_nTexts;
        m_rcText = rc;
        m_strText = lpszText;
        m_clrText = clrText;
    }
    // The counters only grow and are never reset, so the tests below build a new spy for each
    // case.
    int m_nButtons = 0, m_nIcons = 0, m_nTexts = 0;
    CRect m_rcButton, m_rcIconArea, m_rcText;
    bool m_bFlat = false, m_bHover = false, m_bPressed = false;
    bool m_bIconPressed = false, m_bIconEnabled = false, m_bIconHover = false;
    UINT m_nIconAlign = 0;
    CString m_strText;
    COLORREF m_clrText = 0;
};

TEST(StateBoxes, DefaultLookPaintsAStateAsAFlatButton)
{
    // The flags do not go through unchanged. Hover becomes a button both hovered and pressed,
    // pressed becomes pressed only, and selected becomes hovered only. The idle row expects no
    // button.
    struct Case {
        bool bHover, bPressed, bSelected;
        bool bButtonHover, bButtonPressed;
    } cases[] = {
        {true, false, false, true, true},
        {false, true, false, false, true},
        {false, false, true, true, false},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CSpyXP pm;
        mfctest::Canvas canvas(30, 20, kPaper);
        pm.PaintFramedStateBox(canvas.DC(), CRect(0, 0, 30, 20), L"Box", NULL, true, c.bHover, c.bPressed,
                               c.bSelected);
        bool bState = c.bHover || c.bPressed || c.bSelected;
        EXPECT_EQ(bState ? 1 : 0, pm.m_nButtons);
        if (bState) {
            // The 30 x 20 box loses one pixel on each side to the frame, and the button gets what
            // remains.
            EXPECT_EQ(CRect(1, 1, 29, 19), pm.m_rcButton);
            EXPECT_TRUE(pm.m_bFlat);
            EXPECT_EQ(c.bButtonHover, pm.m_bHover) << c.bHover << c.bPressed << c.bSelected;
            EXPECT_EQ(c.bButtonPressed, pm.m_bPressed) << c.bHover << c.bPressed << c.bSelected;
        }
        // The text follows in the box inside the frame, in the state's colour.
        EXPECT_EQ(1, pm.m_nTexts);
        EXPECT_EQ(CRect(1, 1, 29, 19), pm.m_rcText);
        EXPECT_EQ(COLORREF(-1), pm.m_clrText);
    }
}

TEST(ItemIconAndText, IconTakesItsWidthAndHalfAgain)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(RGB(0, 128, 0), CSize(16, 16));
    const CRect rc(10, 0, 110, 30);
    // A 16 pixel icon takes 16 + 8 = 24, so its area ends at 10 + 24 = 34, where the text begins.
    // The text needs both the flag and a string. If either is missing the icon gets the whole
    // rectangle, and without an icon the text does.
    struct Case {
        CExtCmdIcon* pIcon;
        bool bText;
        LPCTSTR lpszText;
        int nTexts, nIcons;
        CRect rcText, rcIconArea;
    } cases[] = {
        {&icon, true, L"Name", 1, 1, CRect(34, 0, 110, 30), CRect(10, 0, 34, 30)},
        {&icon, false, L"Name", 0, 1, CRect(), CRect(10, 0, 110, 30)},
        {&icon, true, NULL, 0, 1, CRect(), CRect(10, 0, 110, 30)},
        {NULL, true, L"Name", 1, 0, CRect(10, 0, 110, 30), CRect()},
    };
    for (const Case& c : cases) {
        CSpyXP pm;
        mfctest::Canvas canvas(120, 30, kPaper);
        pm.PaintItemIconAndText(canvas.DC(), rc, c.lpszText, c.pIcon, c.bText, true, false, true, false, RGB(1, 1, 1));
        EXPECT_EQ(c.nTexts, pm.m_nTexts);
        EXPECT_EQ(c.nIcons, pm.m_nIcons);
        // The empty rectangles in the table only fill the place of a part that is not painted, so
        // they are not compared.
        if (c.nTexts) {
            EXPECT_EQ(c.rcText, pm.m_rcText);
            EXPECT_EQ(RGB(1, 1, 1), pm.m_clrText);
        }
        if (c.nIcons) {
            EXPECT_EQ(c.rcIconArea, pm.m_rcIconArea);
            // Centred both ways.
            EXPECT_EQ(1u | 8u, pm.m_nIconAlign);
        }
    }
}

TEST(Spacing, ScaledGapsAndFixedAnswers)
{
    CExtPaintManager& pm = Installed();
    // The DPI belongs to the shared holder, so the old values are kept here and set back at the
    // end for the other tests.
    int dpiX = g_PaintManagerHolder.GetDpiX(), dpiY = g_PaintManagerHolder.GetDpiY();
    g_PaintManagerHolder.SetDpi(96, 96);
    EXPECT_EQ(6, pm.GetScaledGapSmall());
    EXPECT_EQ(24, pm.GetScaledGapLarge());
    EXPECT_EQ(19, pm.GetScaledGapMedium());
    g_PaintManagerHolder.SetDpi(120, 120);
    // 120 / 96 is 1.25, and the results are rounded to the nearest: 6 becomes 7.5 and then 8, 19
    // becomes 23.75 and then 24. Cutting off the fraction would give 7 and 23.
    EXPECT_EQ(8, pm.GetScaledGapSmall());
    EXPECT_EQ(30, pm.GetScaledGapLarge());
    EXPECT_EQ(24, pm.GetScaledGapMedium());
    g_PaintManagerHolder.SetDpi(dpiX, dpiY);
}

// A 4 x 1 icon: white, near-white at the tolerance's edge, just past it,
// and red.
CExtCmdIcon MakeIcon()
{
    CExtCmdIcon icon;
    icon.m_bmpNormal.CreateFilled(RGB(255, 0, 0), CSize(4, 1));
    icon.m_bmpNormal.SetPixelColorAndAlpha(0, 0, RGB(255, 255, 255), 255);
    // The tolerance is 32 for each channel. 0xDF is 223, exactly 32 below 255, and still counts as
    // near-white. The next pixel has 0xDE, 33 below, in red alone, and that one channel is enough
    // to keep it.
    icon.m_bmpNormal.SetPixelColorAndAlpha(1, 0, RGB(0xDF, 0xF0, 0xE0), 255);
    icon.m_bmpNormal.SetPixelColorAndAlpha(2, 0, RGB(0xDE, 0xFF, 0xFF), 255);
    return icon;
}

TEST(DisabledIcon, DefaultLookClearsNearWhiteAndHalvesAlpha)
{
    CReadyXP pm;
    CExtCmdIcon icon = MakeIcon();
    // The disabled picture is built into the same icon, beside the normal one.
    ASSERT_TRUE(pm.MakeDisabledIcon(&icon));
    const CExtBitmap& disabled = icon.m_bmpDisabled;
    ASSERT_EQ(CSize(4, 1), disabled.GetSize());
    BYTE alpha[4];
    COLORREF color[4];
    for (int x = 0; x < 4; ++x)
        color[x] = disabled.GetPixelColor(x, 0, &alpha[x]);
    EXPECT_EQ(0, alpha[0]);
    EXPECT_EQ(0, alpha[1]);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_GE(alpha[2], 127);
    EXPECT_LE(alpha[2], 128);
    EXPECT_GE(alpha[3], 127);
    EXPECT_LE(alpha[3], 128);
    // What stays visible is a flat mid grey.
    for (int x = 2; x < 4; ++x) {
        EXPECT_EQ(GetRValue(color[x]), GetGValue(color[x])) << x;
        EXPECT_EQ(GetGValue(color[x]), GetBValue(color[x])) << x;
        EXPECT_NEAR(127, GetRValue(color[x]), 1) << x;
    }
    // The main image is untouched; a supplied disabled image is kept.
    EXPECT_EQ(RGB(255, 0, 0), icon.m_bmpNormal.GetPixelColor(3, 0));
    CExtCmdIcon supplied = MakeIcon();
    supplied.m_dwFlags |= CExtCmdIcon::flagDisabledSupplied;
    // An icon that brings its own disabled picture is refused and nothing is built. FALSE
    // therefore does not always mean that an icon has no disabled picture.
    EXPECT_FALSE(pm.MakeDisabledIcon(&supplied));
    EXPECT_TRUE(supplied.m_bmpDisabled.IsEmpty());
    EXPECT_FALSE(pm.MakeDisabledIcon(NULL));

    // The base look keeps near-white visible.
    CReadyBase base;
    CExtCmdIcon plain = MakeIcon();
    ASSERT_TRUE(base.MakeDisabledIcon(&plain));
    BYTE a = 0;
    plain.m_bmpDisabled.GetPixelColor(1, 0, &a);
    // The same pixel that came out with alpha 0 in the default look. The base has to leave some of
    // it visible.
    EXPECT_LT(0, a);
}

// Every drawing of this kind that makes fonts or brushes frees them again.
TEST(ItemParts, LeaveNoGdiObjectsBehind)
{
    CReadyBase base;
    CReadyXP xp;
    mfctest::Canvas canvas(200, 60, kPaper);
    // The managers and the canvas live outside the lambda, so their own GDI objects are in both
    // counts. The icon is made and destroyed inside the loop, so its bitmaps must be gone after
    // each pass.
    auto paintAll = [&]() {
        for (CExtPaintManager* pm : {(CExtPaintManager*)&base, (CExtPaintManager*)&xp}) {
            CDC& dc = canvas.DC();
            pm->PaintBoldCaption(dc, CRect(0, 0, 200, 30), L"Caption\twith tab");
            pm->PaintItemHeader(dc, CRect(0, 0, 200, 20), L"Header", 0, 0, true, true);
            pm->PaintItemText(dc, CRect(0, 20, 200, 40), L"Item");
            pm->PaintBoldItemText(dc, CRect(0, 40, 200, 60), L"Bold", true, false, true, true);
            pm->PaintItemPanel(dc, CRect(0, 0, 200, 20), true);
            pm->PaintFramedStateBox(dc, CRect(0, 0, 60, 30), L"Box", NULL, true, true, false, true);
            pm->PaintFrameRect(dc, CRect(0, 0, 60, 30));
            CExtCmdIcon icon = MakeIcon();
            pm->MakeDisabledIcon(&icon);
        }
    };
    // One pass before counting, so that objects made once on first use and kept are not mistaken
    // for leaks.
    paintAll();
    int nBefore = qlmtest::CountGdiObjects();
    // A count of zero would make the comparison at the end meaningless, so it stops the test here.
    ASSERT_GT(nBefore, 0);
    // With 300 rounds even one object left behind per round moves the count far from its start
    // value.
    for (int i = 0; i < 300; ++i)
        paintAll();
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}

// Every part in both looks, for a person to look at.
TEST(ItemTextPictures, ItemParts)
{
    CReadyBase base;
    CReadyXP xp;
    const int cx = 420, cy = 260;
    mfctest::Canvas canvas(cx, cy, RGB(255, 255, 255));
    CExtPaintManager* looks[2] = {&base, &xp};
    for (int n = 0; n < 2; ++n) {
        CExtPaintManager& pm = *looks[n];
        CDC& dc = canvas.DC();
        // Two columns, at 10 and 215, each 195 wide. The second ends at 410, inside the canvas of
        // 420, so a wider column needs a wider canvas.
        int x = 10 + n * 205;
        pm.PaintBoldCaption(dc, CRect(x, 5, x + 195, 35), n == 0 ? L"Base look" : L"Default look");
        pm.PaintItemHeader(dc, CRect(x, 40, x + 195, 60), L"Header with arrow", 0, 0, true, n == 0);
        pm.PaintItemText(dc, CRect(x, 62, x + 195, 80), L"Item text");
        pm.PaintBoldItemText(dc, CRect(x, 82, x + 195, 100), L"Bold item text", false, false, false, false);
        pm.PaintItemGlyph(dc, CRect(x, 102, x + 20, 118));
        pm.PaintItemPanel(dc, CRect(x, 122, x + 195, 142), true);
        pm.PaintDotGrip(dc, CRect(x, 146, x + 40, 155), pm.GetColor(COLOR_3DDKSHADOW), pm.GetColor(COLOR_WINDOW), 0, 9);
        pm.PaintFrameRect(dc, CRect(x + 50, 146, x + 90, 158));
        pm.PaintWindowColorRect(dc, CRect(x + 100, 146, x + 140, 158));
        // The columns are framed, hover, pressed and selected, in the order of the call's last
        // four arguments.
        const bool states[4][4] = {
            {false, false, false, false}, {true, true, false, false}, {true, false, true, false}, {true, false, false, true}};
        // The boxes are 45 wide and start 48 apart, so the fourth ends at 3 * 48 + 45 = 189 and
        // stays within its column.
        for (int s = 0; s < 4; ++s)
            pm.PaintFramedStateBox(dc, CRect(x + s * 48, 165, x + s * 48 + 45, 195), L"Box", NULL, states[s][0],
                                   states[s][1], states[s][2], states[s][3]);
    }
    std::wstring path = qlmtest::PicturePath(L"paint", L"item-parts.png");
    // Only the writing of the file is checked. How the parts look is left to the person who opens
    // the picture.
    EXPECT_TRUE(qlmtest::WritePngFromDC(path, canvas.Handle(), cx, cy, 2));
}

}  // namespace
