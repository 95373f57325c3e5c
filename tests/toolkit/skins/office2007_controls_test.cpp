// The Office 2007 skins' check-box and radio glyphs (rows by state),
// control-bar caption buttons and borders, edit frames, combo drop-down
// buttons, group boxes and backgrounds: pixels against the skin's images
// and colours, the Office 2003 drawing wherever an image is missing, and
// every Office 2007 and 2010 edition drawing its image or that fallback.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtBarNcAreaButton.h"
#include "ExtControlBar.h"
#include "ExtPaintManagerSkins.h"
#include "GdiObjectCount.h"
#include "GreyFaceColors.h"
#include "Office2007PaintTest.h"

#include <functional>
#include <memory>

namespace {

using mfctest::Canvas;
using skintest::ColorText;

using skintest::Built;

// Pairs a label for the failure trace with a factory, so that one loop can build each skin in turn
// and name the one that failed.
struct Edition {
    const char* name;
    // Returns a new skin that the caller owns; the loop over the table puts it straight into a
    // unique_ptr.
    std::function<CExtPaintManagerOffice2007_Impl*()> make;
};
template <class TSkin>
Edition EditionOf(const char* name)
{
    // The lambda captures nothing and builds a fresh skin on each call, so what one pass does to a
    // skin cannot reach the next. The cast to the common base lets skins of different types share
    // one table.
    return {name, [] { return static_cast<CExtPaintManagerOffice2007_Impl*>(new Built<TSkin>); }};
}
// A skin added here is picked up by EveryEditionDrawsItsGlyphImagesOrTheOffice2003Glyphs, the test
// that walks this table; the other tests name their skins directly.
const Edition kEditions[] = {
    EditionOf<CExtPaintManagerOffice2007_R1>("2007 R1"),
    EditionOf<CExtPaintManagerOffice2007_R2_LunaBlue>("2007 R2 Luna Blue"),
    EditionOf<CExtPaintManagerOffice2007_R2_Obsidian>("2007 R2 Obsidian"),
    EditionOf<CExtPaintManagerOffice2007_R2_Silver>("2007 R2 Silver"),
    EditionOf<CExtPaintManagerOffice2007_R3_LunaBlue>("2007 R3 Luna Blue"),
    EditionOf<CExtPaintManagerOffice2007_R3_Obsidian>("2007 R3 Obsidian"),
    EditionOf<CExtPaintManagerOffice2007_R3_Silver>("2007 R3 Silver"),
    EditionOf<CExtPaintManagerOffice2010_R1>("2010 R1"),
    EditionOf<CExtPaintManagerOffice2010_R2_Blue>("2010 Blue"),
    EditionOf<CExtPaintManagerOffice2010_R2_Silver>("2010 Silver"),
    EditionOf<CExtPaintManagerOffice2010_R2_Black>("2010 Black"),
};

using mfctest::Differences;

// A 13 x 13 row of a glyph image drawn as the skin draws it.
void DrawGlyphRow(CExtBitmap& bmp, Canvas& canvas, const CRect& rc, int nRow)
{
    // Rows are stacked downwards without gaps, so row 4 is the source rectangle (0, 52, 13, 65).
    // The empty padding means that no border is kept apart from the middle when the row is drawn.
    bmp.AlphaBlendSkin(canvas.Handle(), rc, CRect(0, nRow * 13, 13, nRow * 13 + 13), CRect(0, 0, 0, 0), 2, true,
                       true, 255);
}

// A pane whose fixed mode the test sets.
class ControlPane : public CExtControlBar {
public:
    // Answers from the flag instead of the base class, so a test can switch the mode of one pane
    // between two paints.
    bool IsFixedMode() const override { return m_bFixed; }
    bool m_bFixed = false;
};

class Office2007Controls : public skintest::GreyFaceTest {};

// Exactly 13 x 13, the size of one glyph row, so a row is drawn at its own size, ten pixels clear
// of the canvas's left and top edges.
const CRect kGlyph(10, 10, 23, 23);

}  // namespace

// Each state is painted through the skin and compared, over the whole canvas, with its expected
// image row drawn directly. A wrong row and stray pixels outside the glyph therefore both fail.
TEST_F(Office2007Controls, CheckAndRadioGlyphsTakeTheRowOfTheirState)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Without the images there are no rows to compare with, so the test stops here instead of
    // reporting a difference for each state.
    ASSERT_FALSE(skin.m_bmpCheckBox.IsEmpty());
    ASSERT_FALSE(skin.m_bmpRadioButton.IsEmpty());
    // Never created as a real window: for these glyphs the record needs a non-null helper, not a
    // window handle.
    CWnd wnd;
    // State (check + 3 x look) to row: unchecked, checked, indeterminate,
    // each normal, hovered, pressed, disabled.
    const struct {
        // The looks 0, 1, 2, 3 in a state map to the row offsets 0, 2, 1, 3, because the image
        // keeps the middle two the other way round. The check-box row is 4 x check + offset: state
        // 7 is 1 + 3 x 2, which gives 4 + 1 = row 5. The radio image has eight rows in use here,
        // so check value 2 falls back to row 0 in each look.
        int nState, nCheckRow, nRadioRow;
    } rows[] = {{0, 0, 0}, {6, 1, 1}, {3, 2, 2}, {9, 3, 3}, {1, 4, 4},  {7, 5, 5},
                {4, 6, 6}, {10, 7, 7}, {2, 8, 0}, {8, 9, 0}, {5, 10, 0}, {11, 11, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nState);
        CExtPaintManager::CheckRadioPaintData data;
        data.m_pHelper = &wnd;
        data.m_nState = row.nState;
        data.m_rcGlyph = kGlyph;
        // Fresh canvases for each state, because a glyph blended over an earlier one would mix the
        // two pictures.
        Canvas check(40, 40), radio(40, 40), checkRow(40, 40), radioRow(40, 40), otherRow(40, 40);
        skin.PaintCheckBoxGlyph(check.DC(), data);
        skin.PaintRadioButtonGlyph(radio.DC(), data);
        DrawGlyphRow(skin.m_bmpCheckBox, checkRow, kGlyph, row.nCheckRow);
        DrawGlyphRow(skin.m_bmpRadioButton, radioRow, kGlyph, row.nRadioRow);
        // The following row, with row 11 wrapping round to row 0. It must differ from the expected
        // row, or the comparison could not tell a right choice from a neighbouring one.
        DrawGlyphRow(skin.m_bmpCheckBox, otherRow, kGlyph, (row.nCheckRow + 1) % 12);
        EXPECT_EQ(0, Differences(check, checkRow, CRect(0, 0, 40, 40)));
        EXPECT_EQ(0, Differences(radio, radioRow, CRect(0, 0, 40, 40)));
        // The rows are told apart by their pictures.
        EXPECT_LT(0, Differences(checkRow, otherRow, kGlyph));
    }
    // No window in the record, or no glyph rectangle: nothing.
    CExtPaintManager::CheckRadioPaintData data;
    // The state and rectangle are valid here, so the missing helper alone has to stop the check
    // box from being drawn.
    data.m_pHelper = NULL;
    data.m_nState = 1;
    data.m_rcGlyph = kGlyph;
    Canvas none(40, 40);
    skin.PaintCheckBoxGlyph(none.DC(), data);
    data.m_pHelper = &wnd;
    // Left and right are both 10, so the rectangle has height but no width. The helper is set
    // again, which leaves the rectangle as the sole reason to draw nothing.
    data.m_rcGlyph = CRect(10, 10, 10, 23);
    skin.PaintRadioButtonGlyph(none.DC(), data);
    // Both refused paints went to this one canvas, so its 1600 pixels must all still be white.
    EXPECT_EQ(40 * 40, none.Count(RGB(255, 255, 255)));
}

// The size follows the holder's DPI and rounds as MulDiv does, to the nearest whole pixel: 13 at
// 96 DPI, 16 at 120 (from 16.25) and 20 at 144 (from 19.5).
TEST_F(Office2007Controls, GlyphsAre13PixelsScaled)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtPaintManager::CheckRadioPaintData data;
    // Supplies a device context for the size calls; nothing is painted on it, so its size does not
    // matter.
    Canvas canvas(4, 4);
    // The DPI lives in a global holder that other tests share, so the values found here are kept
    // to be put back at the end.
    const int nDpiX = g_PaintManagerHolder.GetDpiX(), nDpiY = g_PaintManagerHolder.GetDpiY();
    for (int nDpi : {96, 120, 144}) {
        SCOPED_TRACE(nDpi);
        g_PaintManagerHolder.SetDpi(nDpi, nDpi);
        CSize size, sizeRadio;
        skin.GetCheckBoxGlyphSize(size, canvas.DC(), data);
        skin.GetRadioButtonGlyphSize(sizeRadio, canvas.DC(), data);
        EXPECT_EQ(::MulDiv(13, nDpi, 96), size.cx);
        EXPECT_EQ(::MulDiv(13, nDpi, 96), size.cy);
        EXPECT_EQ(size, sizeRadio);
    }
    // Reached even when a size is wrong, since EXPECT failures do not leave the test. An ASSERT in
    // the loop would skip this line and leave the changed DPI to later tests.
    g_PaintManagerHolder.SetDpi(nDpiX, nDpiY);
}

// Which drawing is expected depends on whether the edition has a check-box image, so an edition
// without one passes as long as it matches the Office 2003 glyph.
TEST_F(Office2007Controls, EveryEditionDrawsItsGlyphImagesOrTheOffice2003Glyphs)
{
    CWnd wnd;
    for (const Edition& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        std::unique_ptr<CExtPaintManagerOffice2007_Impl> skin(edition.make());
        // A sample of the states that touches each check value and three of the looks: unchecked
        // and checked normal, indeterminate with look 1, checked with look 2.
        for (int nState : {0, 1, 5, 7}) {
            SCOPED_TRACE(nState);
            CExtPaintManager::CheckRadioPaintData data;
            data.m_pHelper = &wnd;
            data.m_nState = nState;
            data.m_rcGlyph = kGlyph;
            // The same record is also handed to the Office 2003 drawing below, so the item
            // rectangle and the enabled flag are filled in as well.
            data.m_rcItem = CRect(10, 10, 100, 30);
            data.m_bEnabled = true;
            Canvas ours(40, 40), expected(40, 40);
            skin->PaintCheckBoxGlyph(ours.DC(), data);
            // The state-to-row mapping of the first test as an array indexed by state: entry 5 is
            // row 10 and entry 7 is row 5.
            const int nRow[12] = {0, 4, 8, 2, 6, 10, 1, 5, 9, 3, 7, 11};
            // The class-qualified call in the other branch bypasses the override, so the inherited
            // drawing comes from the same object with the same colours.
            if (!skin->m_bmpCheckBox.IsEmpty())
                DrawGlyphRow(skin->m_bmpCheckBox, expected, kGlyph, nRow[nState]);
            else
                skin->CExtPaintManagerOffice2003::PaintCheckBoxGlyph(expected.DC(), data);
            EXPECT_EQ(0, Differences(ours, expected, CRect(0, 0, 40, 40)));
        }
    }
}

// Covers all twelve states of both glyphs once their images are gone, where the table of editions
// tries four check-box states on unchanged skins.
TEST_F(Office2007Controls, AnEmptyGlyphImageDrawsAsOffice2003)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    skin.m_bmpCheckBox.Empty();
    skin.m_bmpRadioButton.Empty();
    CWnd wnd;
    for (int nState = 0; nState < 12; ++nState) {
        SCOPED_TRACE(nState);
        CExtPaintManager::CheckRadioPaintData data;
        data.m_pHelper = &wnd;
        data.m_nState = nState;
        data.m_rcGlyph = kGlyph;
        data.m_rcItem = CRect(10, 10, 100, 30);
        // States 9 to 11 carry look 3, disabled, so the flag is kept in step with the state.
        data.m_bEnabled = nState < 9;
        Canvas ours(40, 40), theirs(40, 40);
        // Both glyphs land on the same rectangle, the radio over the check box. The two canvases
        // must be painted in the same order, or the overlap would differ.
        skin.PaintCheckBoxGlyph(ours.DC(), data);
        skin.PaintRadioButtonGlyph(ours.DC(), data);
        skin.CExtPaintManagerOffice2003::PaintCheckBoxGlyph(theirs.DC(), data);
        skin.CExtPaintManagerOffice2003::PaintRadioButtonGlyph(theirs.DC(), data);
        EXPECT_EQ(0, Differences(ours, theirs, CRect(0, 0, 40, 40)));
        // Fewer than 1600 white pixels means that something was drawn; otherwise two blank
        // canvases would count as a match.
        EXPECT_GT(40 * 40, ours.Count(RGB(255, 255, 255)));
    }
}

// The glyph is recognised by a colour unique to its state, while the face and the frame are each
// sampled at one pixel.
TEST_F(Office2007Controls, CaptionButtonsOfPanes)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Distinct glyph colours: fixed-mode pane, other pane, for disabled,
    // pressed, hovered, normal.
    const COLORREF glyphs[8] = {0x000011, 0x000022, 0x000033, 0x000044,
                                0x000055, 0x000066, 0x000077, 0x000088};
    for (int i = 0; i < 8; ++i)
        skin.m_clrBarNcGlyph[i] = glyphs[i];
    ControlPane pane;
    CExtBarNcAreaButton button(&pane);
    // Some rows set flags that compete. Pressed wins over hovered in the fixed pressed row, and
    // disabled wins over hovered in the plain disabled row, which gets neither face nor frame.
    // Being active changes the frame of a hovered button from 2004 to 2003 and leaves its face
    // alone.
    const struct {
        const char* name;
        bool bFixed, bHover, bPressed, bEnabled, bActive;
        COLORREF clrGlyph;
        int nFill;  // colour id of the face, -1: untouched
        int nFrame;
    } cases[] = {
        {"normal", false, false, false, true, false, glyphs[7], -1, -1},
        {"normal, fixed", true, false, false, true, false, glyphs[6], -1, -1},
        {"hovered", false, true, false, true, false, glyphs[5], 1001, 2004},
        {"hovered, active", false, true, false, true, true, glyphs[5], 1001, 2003},
        {"pressed", false, false, true, true, false, glyphs[3], 2003, 2004},
        {"pressed, fixed", true, true, true, true, false, glyphs[2], 2003, 2004},
        {"disabled", false, true, false, false, false, glyphs[1], -1, -1},
        {"disabled, fixed", true, false, false, false, false, glyphs[0], -1, -1},
    };
    const CRect rc(10, 10, 26, 26);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The button was built on this pane, so the flag has to be set before the paint that
        // depends on it.
        pane.m_bFixed = c.bFixed;
        CExtPaintManager::NcAreaButtonPaintData data(&button, rc, CExtBarNcAreaButton::glyphOptions, c.bHover,
                                                      c.bPressed, c.bEnabled, false, c.bActive, false);
        Canvas canvas(40, 40);
        skin.PaintNcAreaButton(canvas.DC(), data);
        EXPECT_LT(0, canvas.Count(c.clrGlyph));
        // The other seven colours must be absent, which catches a glyph drawn twice or in a mix of
        // states.
        for (int i = 0; i < 8; ++i) {
            if (glyphs[i] != c.clrGlyph) {
                EXPECT_EQ(0, canvas.Count(glyphs[i])) << i;
            }
        }
        // The corner pixel lies inside the rectangle but clear of the glyph, so it shows the face,
        // or the white canvas if none was filled.
        const COLORREF clrCorner = canvas.Pixel(rc.left, rc.top);
        EXPECT_EQ(ColorText(c.nFill < 0 ? RGB(255, 255, 255) : skin.GetColor(c.nFill)), ColorText(clrCorner));
        // Sampled at (9, 15), one pixel left of the rectangle, because the frame is drawn around
        // the face and not on its edge.
        const COLORREF clrFrame = canvas.Pixel(rc.left - 1, rc.top + 5);
        EXPECT_EQ(ColorText(c.nFrame < 0 ? RGB(255, 255, 255) : skin.GetColor(c.nFrame)), ColorText(clrFrame));
    }
    // Another requester gets the XP skin's button.
    CExtPaintManager::NcAreaButtonPaintData other(&pane, rc, CExtBarNcAreaButton::glyphClose, true, false, true,
                                                   false, false, false);
    Canvas ours(40, 40), xp(40, 40);
    skin.PaintNcAreaButton(ours.DC(), other);
    // Names the XP class itself and so also bypasses any drawing of the skins in between.
    skin.CExtPaintManagerXP::PaintNcAreaButton(xp.DC(), other);
    EXPECT_EQ(0, Differences(ours, xp, CRect(0, 0, 40, 40)));
}

// The borders are read ring by ring from single pixels, numbered inwards from the bar's edge, and
// a pixel in the middle shows that the client area was left out.
TEST_F(Office2007Controls, FloatingPanesGetRoundedFramesDockedOnesAPlainOne)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ControlPane pane;
    // The client rectangle is 6 pixels in on each side, which leaves a band wide enough for three
    // one-pixel rings and some fill.
    const CRect rcBar(0, 0, 60, 40), rcClient(6, 6, 54, 34);
    const COLORREF clrOuter = skin.m_clrFloatingBarFrame;
    // Floating, resizable and not: two frames in the skin's colour, a third
    // in 2009 or 2010, whose corners take the outer colour.
    for (bool bResizable : {true, false}) {
        SCOPED_TRACE(bResizable);
        // The last two arguments are floating and resizable; the docked cases below pass false for
        // the first of them.
        CExtPaintManager::ControlBarBordersPaintData data(&pane, rcBar, rcClient, false, true, bResizable);
        Canvas canvas(60, 40);
        skin.PaintControlBarBorders(canvas.DC(), data);
        const COLORREF clrThird = skin.GetColor(bResizable ? 2009 : 2010);
        EXPECT_EQ(ColorText(clrOuter), ColorText(canvas.Pixel(30, 0)));
        EXPECT_EQ(ColorText(clrOuter), ColorText(canvas.Pixel(0, 20)));
        EXPECT_EQ(ColorText(clrOuter), ColorText(canvas.Pixel(30, 1)));
        EXPECT_EQ(ColorText(clrThird), ColorText(canvas.Pixel(30, 2)));
        // The third ring on the right side: in a bar 60 wide, two pixels in from the last column
        // 59 is 57.
        EXPECT_EQ(ColorText(clrThird), ColorText(canvas.Pixel(57, 20)));
        // This and (57, 37) are two opposite corners of the third ring. They carry the outer
        // colour instead of the ring's own, which is what makes the frame look rounded.
        EXPECT_EQ(ColorText(clrOuter), ColorText(canvas.Pixel(2, 2)));
        EXPECT_EQ(ColorText(clrOuter), ColorText(canvas.Pixel(57, 37)));
        // The client area stays.
        EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(canvas.Pixel(30, 20)));
    }
    // Docked: filled with 1000, framed in 15 unless resizable.
    for (bool bResizable : {true, false}) {
        SCOPED_TRACE(bResizable);
        CExtPaintManager::ControlBarBordersPaintData data(&pane, rcBar, rcClient, false, false, bResizable);
        Canvas canvas(60, 40);
        skin.PaintControlBarBorders(canvas.DC(), data);
        // COLOR_3DFACE has the value 15 and serves here as a skin colour id. A resizable bar shows
        // the fill right up to its corner.
        EXPECT_EQ(ColorText(skin.GetColor(bResizable ? 1000 : COLOR_3DFACE)), ColorText(canvas.Pixel(0, 0)));
        // Three pixels in from both edges lies between the frame and the client area, so it shows
        // the fill whether or not there is a frame.
        EXPECT_EQ(ColorText(skin.GetColor(1000)), ColorText(canvas.Pixel(3, 3)));
        EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(canvas.Pixel(30, 20)));
    }
    // A fixed-mode bar keeps the Office 2003 borders.
    pane.m_bFixed = true;
    // The pane is passed as floating, so this also shows that fixed mode is decided before
    // floating.
    CExtPaintManager::ControlBarBordersPaintData data(&pane, rcBar, rcClient, false, true, false);
    Canvas ours(60, 40), theirs(60, 40);
    skin.PaintControlBarBorders(ours.DC(), data);
    skin.CExtPaintManagerOffice2003::PaintControlBarBorders(theirs.DC(), data);
    EXPECT_EQ(0, Differences(ours, theirs, rcBar));
    // The clip region is given back.
    EXPECT_EQ(0, ::GetClipRgn(ours.Handle(), ::CreateRectRgn(0, 0, 0, 0)));
}

// The rows y = 5, 6 and 7 are the outer, middle and inner ring on the top edge, and y = 16 lies in
// the interior, which must not be painted.
TEST_F(Office2007Controls, EditFramesInThreeRings)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const CRect rc(5, 5, 75, 27);
    // Hover and focus give the same middle ring. The disabled row is also hovered, so it shows
    // that a disabled frame ignores the mouse and changes its inner ring instead.
    const struct {
        const char* name;
        bool bHover, bEnabled, bFocus;
        COLORREF clrMiddle, clrInner;
    } cases[] = {
        {"idle", false, true, false, skin.GetColor(COLOR_WINDOW), skin.GetColor(COLOR_WINDOW)},
        {"hovered", true, true, false, skin.m_clrComboButtonFrame[1], skin.GetColor(COLOR_WINDOW)},
        {"focused", false, true, true, skin.m_clrComboButtonFrame[1], skin.GetColor(COLOR_WINDOW)},
        {"disabled", true, false, false, skin.GetColor(COLOR_WINDOW), skin.GetColor(COLOR_3DFACE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExtPaintManager::ControlFramePaintData data(NULL, rc, true, c.bHover, c.bEnabled, c.bFocus, false);
        // An unusual background tells an untouched pixel from one painted in a light window
        // colour, which a white canvas could hide.
        Canvas canvas(80, 32, RGB(1, 2, 3));
        skin.PaintControlFrame(canvas.DC(), data);
        // No outer colour and no window: the outer ring is left alone.
        EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(canvas.Pixel(40, 5)));
        EXPECT_EQ(ColorText(c.clrMiddle), ColorText(canvas.Pixel(40, 6)));
        EXPECT_EQ(ColorText(c.clrInner), ColorText(canvas.Pixel(40, 7)));
        EXPECT_EQ(ColorText(RGB(1, 2, 3)), ColorText(canvas.Pixel(40, 16)));
    }
}

// The expected button is one row of the image drawn directly, with the frame checked separately
// because the skin lays it over the image's edge.
TEST_F(Office2007Controls, ComboButtonsFromTheirStateRows)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpComboButton.IsEmpty());
    CComboBox combo;
    const CRect rc(0, 0, 100, 22);
    const int nWidth = skin.GetDropDownButtonWidth(&combo);
    // The button inside the control's one-pixel edge, at its right.
    const CRect rcButton(rc.right - 1 - nWidth, 1, rc.right - 1, rc.bottom - 1);
    // Pushed wins over hover, and disabled wins over both: the last row sets hover and pushed but
    // still takes row 3.
    const struct {
        const char* name;
        bool bHover, bPushed, bEnabled;
        int nRow;
    } cases[] = {{"normal", false, false, true, 0},
                 {"hovered", true, false, true, 1},
                 {"pressed", true, true, true, 2},
                 {"disabled", true, true, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExtPaintManager::ComboBoxButtonPaintData data(&combo, rc, c.bHover, c.bPushed, c.bEnabled, false);
        Canvas canvas(100, 22), row(100, 22);
        skin.PaintComboBoxButton(canvas.DC(), data);
        const int h = skin.m_nComboButtonRowHeight;
        // Rows are stacked downwards at the skin's own row height h, so the pressed row spans 2h
        // to 3h. The skin's padding must be passed too, or the stretched borders would not line
        // up.
        skin.m_bmpComboButton.AlphaBlendSkin(row.Handle(), rcButton,
                                             CRect(0, c.nRow * h, skin.m_nComboButtonWidth, (c.nRow + 1) * h),
                                             skin.m_rcComboButtonPadding, 2, true, true, 255);
        // The outermost pixel ring holds the frame colour and not the image, so it is left out of
        // the comparison and checked on its own at the top edge.
        CRect rcInside(rcButton);
        rcInside.DeflateRect(1, 1);
        EXPECT_EQ(0, Differences(canvas, row, rcInside));
        EXPECT_EQ(ColorText(skin.m_clrComboButtonFrame[c.nRow]), ColorText(canvas.Pixel(rcButton.left + 3, 1)));
        // The text part stays the control's.
        EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(canvas.Pixel(20, 11)));
    }
    // Any custom colour, or an empty image: the Office 2003 button.
    for (int nCase = 0; nCase < 4; ++nCase) {
        SCOPED_TRACE(nCase);
        // A new skin for each case, because the last case empties the image and must not affect
        // the others.
        Built<CExtPaintManagerOffice2007_R1> other;
        // Hovered and enabled, a state that would use row 1 of the image if nothing forced the
        // fallback.
        CExtPaintManager::ComboBoxButtonPaintData data(&combo, rc, true, false, true, false);
        // The first three cases change one colour in the record and the last one changes the skin,
        // so each cause of the fallback is tried by itself.
        if (nCase == 0)
            data.m_clrButtonFace = RGB(10, 20, 30);
        else if (nCase == 1)
            data.m_clrBorder = RGB(10, 20, 30);
        else if (nCase == 2)
            data.m_clrHotBorder = RGB(10, 20, 30);
        else
            other.m_bmpComboButton.Empty();
        Canvas ours(100, 22), theirs(100, 22);
        other.PaintComboBoxButton(ours.DC(), data);
        other.CExtPaintManagerOffice2003::PaintComboBoxButton(theirs.DC(), data);
        EXPECT_EQ(0, Differences(ours, theirs, rc));
    }
}

TEST_F(Office2007Controls, GroupBoxFramesAreRounded)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    const CRect rc(2, 2, 60, 40);
    // COLORREF(-1) stands for no colour given and selects the skin's colour 1032; a real colour is
    // used as it is.
    for (COLORREF clr : {COLORREF(-1), RGB(200, 0, 0)}) {
        Canvas canvas(64, 44);
        EXPECT_TRUE(skin.PaintGroupBoxFrame(canvas.DC(), rc, clr));
        const COLORREF clrExpected = clr == COLORREF(-1) ? skin.GetColor(1032) : clr;
        // Taken from the middle of the top edge, and next from the left edge, away from the
        // rounded corners.
        EXPECT_EQ(ColorText(clrExpected), ColorText(canvas.Pixel(30, 2)));
        EXPECT_EQ(ColorText(clrExpected), ColorText(canvas.Pixel(2, 20)));
        // The corners are cut round, and the inside is not filled.
        EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(canvas.Pixel(2, 2)));
        EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(canvas.Pixel(30, 20)));
    }
}

// The background is the inner part of the active window-frame image, stretched over the target
// rectangle.
TEST_F(Office2007Controls, DefaultBackgroundFromTheFrameImage)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_TRUE(skin.m_bFrameImageAsBackground);
    ASSERT_FALSE(skin.m_bmpNcFrameActive.IsEmpty());
    const CRect rc(0, 0, 90, 50);
    const CSize size = skin.m_bmpNcFrameActive.GetSize();
    const RECT& pad = skin.m_rcNcFramePaddingActive;
    // The caption height is taken off the top as well as the padding. For a 100 x 60 image with
    // padding 4 on each side and a caption of 20, the source would be (4, 24, 96, 56).
    const CRect rcSrc(pad.left, pad.top + skin.m_nNcCaptionHeightActive, size.cx - pad.right, size.cy - pad.bottom);
    Canvas ours(90, 50), expected(90, 50);
    EXPECT_TRUE(skin.PaintDefaultBackground(false, ours.DC(), rc));
    skin.m_bmpNcFrameActive.DrawSkin(expected.Handle(), rc, rcSrc, CRect(0, 0, 0, 0), 2, true, true, SRCCOPY);
    EXPECT_EQ(0, Differences(ours, expected, rc));
    // Without the flag, or without the image: the Office 2003 background.
    for (int nCase = 0; nCase < 2; ++nCase) {
        SCOPED_TRACE(nCase);
        // Each case spoils its own skin, so the missing flag and the missing image are tested one
        // at a time.
        Built<CExtPaintManagerOffice2007_R1> other;
        if (nCase == 0)
            other.m_bFrameImageAsBackground = false;
        else
            other.m_bmpNcFrameActive.Empty();
        Canvas mine(90, 50), theirs(90, 50);
        other.PaintDefaultBackground(false, mine.DC(), rc);
        other.CExtPaintManagerOffice2003::PaintDefaultBackground(false, theirs.DC(), rc);
        EXPECT_EQ(0, Differences(mine, theirs, rc));
    }
}

// Works down the choices: a plain colour, a picture tiled or as a top band, and last the inherited
// background. The same R1 skin is changed step by step, so the later parts depend on what the
// earlier ones set.
TEST_F(Office2007Controls, ClientAreasInPictureGradientOrPlainColour)
{
    CWnd wnd;
    // A real window is created here, hidden and 120 x 90 in size, matching the canvases so that
    // the sampled positions fit the client area.
    ASSERT_TRUE(wnd.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 120, 90), NULL, 0));
    // An edition without a picture but with a plain colour fills plainly.
    {
        Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
        skin.m_bmpClientBackground.Empty();
        skin.m_clrClientPlain = RGB(12, 34, 56);
        Canvas canvas(120, 90);
        EXPECT_TRUE(skin.PaintClientAreaBackground(canvas.DC(), &wnd));
        // All 10800 pixels have the one colour, so no gradient or picture shows through.
        EXPECT_EQ(120 * 90, canvas.Count(RGB(12, 34, 56)));
    }
    // A picture over the three-colour gradient: the gradient's last colour
    // at the bottom; the picture tiled from the top left.
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtBitmap picture;
    ASSERT_TRUE(picture.CreateFilled(RGB(200, 0, 0), CSize(16, 10)));
    // Only the top row varies, with blue falling by one per column, so a pixel from it tells which
    // source column it came from. The other nine rows stay red.
    for (int x = 0; x < 16; ++x)
        picture.SetPixelColorAndAlpha(x, 0, RGB(0, 0, 200 - x), 255);
    skin.m_bmpClientBackground.AssignFromBitmap(picture);
    // Three pure colours, so each part of the gradient can be recognised by its strongest channel.
    // The picture's red is 200 and not 255, which keeps it distinct from the first of them.
    skin.m_clrClientGradient[0] = RGB(255, 0, 0);
    skin.m_clrClientGradient[1] = RGB(0, 255, 0);
    skin.m_clrClientGradient[2] = RGB(0, 0, 255);
    skin.m_bClientPictureOnTop = false;
    Canvas tiled(120, 90);
    EXPECT_TRUE(skin.PaintClientAreaBackground(tiled.DC(), &wnd));
    EXPECT_EQ(ColorText(RGB(200, 0, 0)), ColorText(tiled.Pixel(50, 85)));
    // Position (35, 40) is column 3 and row 0 of a tile, since 35 = 2 x 16 + 3 and 40 = 4 x 10.
    // The expected blue is therefore 197.
    EXPECT_EQ(ColorText(RGB(0, 0, 200 - 3)), ColorText(tiled.Pixel(16 * 2 + 3, 10 * 4)));
    // The picture as a band at the top, its last 8 columns stretched; the
    // gradient below, split at two thirds.
    skin.m_bClientPictureOnTop = true;
    Canvas band(120, 90);
    EXPECT_TRUE(skin.PaintClientAreaBackground(band.DC(), &wnd));
    EXPECT_EQ(ColorText(RGB(0, 0, 200 - 3)), ColorText(band.Pixel(3, 0)));
    // Far to the right of the 16 picture columns but still in its last row, so the red here comes
    // from the stretched part.
    EXPECT_EQ(ColorText(RGB(200, 0, 0)), ColorText(band.Pixel(100, 9)));
    // The gradient fills the 80 lines from y = 10 to y = 89. The limits here and below leave room
    // for its last step not being a pure colour.
    const COLORREF clrBottom = band.Pixel(60, 89);
    EXPECT_LE(GetRValue(clrBottom) + GetGValue(clrBottom), 16) << ColorText(clrBottom);
    const COLORREF clrTop = band.Pixel(60, 10);
    EXPECT_GE(GetRValue(clrTop), 200) << ColorText(clrTop);
    // Integer arithmetic gives 10 + 160 / 3 = 63, the line where the middle colour, green, is
    // reached.
    const COLORREF clrSplit = band.Pixel(60, 10 + 80 * 2 / 3);
    EXPECT_GE(GetGValue(clrSplit), 200) << ColorText(clrSplit);
    // Neither a picture nor a plain colour: the Office 2003 answer.
    skin.m_bmpClientBackground.Empty();
    // The gradient colours are still set at this point, so the test also shows that they do not
    // suffice without a picture.
    skin.m_clrClientPlain = COLORREF(-1);
    Canvas ours(120, 90), theirs(120, 90);
    // Kept for comparison, since the skin has to hand on the inherited return value as well as the
    // inherited drawing.
    const bool bOurs = skin.PaintClientAreaBackground(ours.DC(), &wnd);
    EXPECT_EQ(skin.CExtPaintManagerOffice2003::PaintClientAreaBackground(theirs.DC(), &wnd), bOurs);
    EXPECT_EQ(0, Differences(ours, theirs, CRect(0, 0, 120, 90)));
    wnd.DestroyWindow();
}

// Neither part has a look of its own to compare with, so the expected pictures are put together
// from the skin's own push button, plus its arrow for the spin button.
TEST_F(Office2007Controls, SpinButtonsAndSliderThumbsArePushButtons)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    // Leaves two pixels free on each side of the 20 x 14 canvas, so the full-canvas comparison
    // also notices paint outside the rectangle.
    const CRect rc(2, 2, 18, 12);
    for (bool bHover : {false, true}) {
        Canvas ours(20, 14), expected(20, 14);
        skin.PaintSpinButton(ours.DC(), rc, true, false, true, true, false, false, bHover, COLORREF(-1));
        CExtPaintManager::PushButtonPaintData pb(NULL, true, rc, _T(""), NULL, true, bHover, false, false, true,
                                                 true, false, false, ExtAlign::Center | ExtAlign::Middle);
        skin.PaintPushButton(expected.DC(), pb);
        // Drawn after the button, whose face would otherwise cover the arrow. The slider thumb
        // below has no such second step.
        skin.PaintSpinArrow(expected.DC(), rc, true, false, true, false, bHover, COLORREF(-1));
        EXPECT_EQ(0, Differences(ours, expected, CRect(0, 0, 20, 14)));
        Canvas thumb(20, 14), thumbExpected(20, 14);
        EXPECT_TRUE(skin.PaintSliderThumb(thumb.DC(), rc, true, true, false, true, false, false, bHover));
        CExtPaintManager::PushButtonPaintData pbThumb(NULL, true, rc, _T(""), NULL, true, bHover, false, false,
                                                      true, true, false, false, ExtAlign::Center | ExtAlign::Middle);
        skin.PaintPushButton(thumbExpected.DC(), pbThumb);
        EXPECT_EQ(0, Differences(thumb, thumbExpected, CRect(0, 0, 20, 14)));
    }
}

// The images are present and yet the inherited drawing is expected, so here the white button face
// is the cause of the fallback.
TEST_F(Office2007Controls, AWhiteFaceDrawsAsTheSkinBelow)
{
    // Set before the skin is built, so the skin sees the white face from its construction on.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    CExtPaintManager::CheckRadioPaintData data;
    data.m_pHelper = &wnd;
    data.m_nState = 1;
    data.m_rcGlyph = kGlyph;
    data.m_bEnabled = true;
    Canvas ours(40, 40), theirs(40, 40);
    skin.PaintCheckBoxGlyph(ours.DC(), data);
    skin.CExtPaintManagerOffice2003::PaintCheckBoxGlyph(theirs.DC(), data);
    // Drawn over the glyph on the same pair of canvases, so the one comparison at the end covers
    // both kinds of paint.
    EXPECT_TRUE(skin.PaintGroupBoxFrame(ours.DC(), CRect(1, 1, 39, 39)));
    EXPECT_TRUE(skin.CExtPaintManagerOffice2003::PaintGroupBoxFrame(theirs.DC(), CRect(1, 1, 39, 39)));
    EXPECT_EQ(0, Differences(ours, theirs, CRect(0, 0, 40, 40)));
}

// Paints the same things over and over with one skin and compares the GDI object count before and
// after, which reveals a brush, pen, region or bitmap that a paint fails to release.
TEST_F(Office2007Controls, ManyPaintsKeepTheGdiCountFlat)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CWnd wnd;
    CComboBox combo;
    ControlPane pane;
    // The skin and controls outlive the calls while the canvas is local, so the canvas's own
    // objects are gone before each count.
    auto paintAll = [&] {
        Canvas canvas(100, 40);
        CExtPaintManager::CheckRadioPaintData data;
        data.m_pHelper = &wnd;
        // State 4 is 1 + 3 x 1 and takes row 6 in both glyph images.
        data.m_nState = 4;
        data.m_rcGlyph = kGlyph;
        skin.PaintCheckBoxGlyph(canvas.DC(), data);
        skin.PaintRadioButtonGlyph(canvas.DC(), data);
        CExtPaintManager::ComboBoxButtonPaintData combodata(&combo, CRect(0, 0, 100, 22), true, false, true, false);
        skin.PaintComboBoxButton(canvas.DC(), combodata);
        CExtPaintManager::ControlBarBordersPaintData borders(&pane, CRect(0, 0, 60, 40), CRect(6, 6, 54, 34), false,
                                                             true, true);
        skin.PaintControlBarBorders(canvas.DC(), borders);
        skin.PaintGroupBoxFrame(canvas.DC(), CRect(2, 2, 60, 30));
        skin.PaintDefaultBackground(false, canvas.DC(), CRect(0, 0, 100, 40));
    };
    // One round before the count, so that objects made once on first use and then kept are not
    // mistaken for a leak.
    paintAll();
    const int nBefore = qlmtest::CountGdiObjects();
    // A single object lost in each round would raise the count by 200.
    for (int i = 0; i < 200; ++i)
        paintAll();
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}
