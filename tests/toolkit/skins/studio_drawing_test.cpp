// What the Studio 2005 and 2008 skins answer and draw: toolbar separators,
// floating-bar borders, the menu's icon-column edge lines and the nine-part
// highlight of selected menu items, with the fallbacks of a white or black
// face.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtBarButton.h"
#include "ExtColor.h"
#include "ExtMenuControlBar.h"
#include "ExtStatusControlBar.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"
#include "ExtToolControlBar.h"
#include "Office2003TestSkin.h"
#include "PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

// Goes through ColorText so that a failed comparison prints colours instead of bare numbers.
#define EXPECT_COLOR(expected, actual) EXPECT_EQ(ColorText(expected), ColorText(actual))

using skintest::kUnpainted;

// Compares the top left cx by cy pixels, so both canvases must be at least that large. ASSERT_EQ
// leaves this helper at the first difference: a wrong drawing gives one message with its position
// rather than hundreds, and the calling test goes on with its next row.
void ExpectSameStudioPixels(const Canvas& expected, const Canvas& actual, int cx, int cy)
{
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            ASSERT_EQ(ColorText(expected.Pixel(x, y)), ColorText(actual.Pixel(x, y))) << x << "," << y;
}

bool HasClipRegion(HDC hDC)
{
    // GetClipRgn copies into a region that must already exist, so an empty one is made to receive
    // the copy and deleted before the return.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nResult = ::GetClipRgn(hDC, hRgn);
    ::DeleteObject(hRgn);
    // The call gives 1 for a clip region, 0 for none and -1 for an error, so an error reads as no
    // region.
    return nResult == 1;
}

// Gives each test a 2008 skin of kind 1, built under an ordinary face at 32 bits. The other system
// colours are not set here, so many tests ask the skin for the expected colour, or let a base
// class draw the same thing on a second canvas and compare the pixels.
class StudioDrawing : public testing::Test {
protected:
    BYTE m_nSavedVersionFlags = 0;

    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
        CExtSystemColors::SetTestScreenColorDepth(32);
        m_nSavedVersionFlags = g_PaintManagerHolder.m_nVersionFlags;
        // The skin is a member and is constructed before SetUp runs, so its colours are built
        // here, once the face and the depth are in place.
        m_skin.BuildColors();
    }
    void TearDown() override
    {
        // The holder is global: a version bit left changed would alter the answers of later tests.
        // The theme name is detected again only after the flags and system values are back.
        g_PaintManagerHolder.m_nVersionFlags = m_nSavedVersionFlags;
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.DetectThemeName();
    }
    // Takes any face colour, not just white or black: tests also pass the ordinary face to build a
    // row afresh. The rebuild is needed because the skin's table was made from the earlier face.
    void SetHighContrast(COLORREF clrFace)
    {
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, clrFace);
        m_skin.BuildColors();
    }
    KindProbe<CExtPaintManagerStudio2008> m_skin{1};
};

TEST_F(StudioDrawing, AnswersAndTheirHighContrastFallbacks)
{
    // A dock marker style of 0 marks the white and black rows, and the checks below use it as
    // their high-contrast test. In clrTint, COLORREF(-1) is the answer expected from the skin,
    // while COLORREF(-2) is only a mark of this table.
    struct Row {
        const char* what;
        COLORREF clrFace;
        int nKind;
        int nDockMarker, nAutoHideTab;
        double fAlpha;
        COLORREF clrTint;
    } rows[] = {
        {"Luna blue", RGB(212, 208, 200), 1, 1, 1, -0.7, 0x800000},
        {"Luna olive", RGB(212, 208, 200), 2, 1, 1, -0.7, 0x90A4A4},
        {"later system", RGB(212, 208, 200), 6, 1, 1, -0.7, 0x800000},
        {"no style", RGB(212, 208, 200), 0, 1, 1, -0.5, COLORREF(-2)},
        {"white face", RGB(255, 255, 255), 1, 0, 0, 0.0, COLORREF(-1)},
        {"black face", RGB(0, 0, 0), 1, 0, 0, 0.0, COLORREF(-1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.clrFace);
        KindProbe<CExtPaintManagerStudio2005> skin(row.nKind);
        // A local 2005 skin is made for each row, since the kind is given at construction and the
        // face must be set before the build.
        skin.BuildColors();
        EXPECT_EQ(row.nDockMarker, skin.GetDockMarkerStyle());
        EXPECT_EQ(row.nAutoHideTab, skin.GetAutoHideTabStyle());
        EXPECT_DOUBLE_EQ(row.fAlpha, skin.GetDisabledIconAlphaFactor());
        // -2: the Office 2003 answer, the face colour.
        EXPECT_COLOR(row.clrTint == COLORREF(-2) ? skin.GetColor(COLOR_BTNFACE) : row.clrTint,
                     skin.GetDisabledIconTintColor());
        if (row.nDockMarker == 0) {
            EXPECT_EQ(COLORREF(-1), skin.GetShadowColor());
        }

        COLORREF clrText = 0, clrBk = 0, clrHighlight = 0, clrDark = 0;
        // In the ordinary case the third and fourth colours are both COLOR_BTNSHADOW. Under high
        // contrast the background is the skin's 1000, and the two edges become the button
        // highlight and the dark shadow.
        skin.GetControlColors(&clrText, &clrBk, &clrHighlight, &clrDark);
        const bool bHighContrast = row.nDockMarker == 0;
        EXPECT_COLOR(skin.GetColor(COLOR_BTNTEXT), clrText);
        EXPECT_COLOR(skin.GetColor(bHighContrast ? 1000 : COLOR_BTNHIGHLIGHT), clrBk);
        EXPECT_COLOR(skin.GetColor(bHighContrast ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW), clrHighlight);
        EXPECT_COLOR(skin.GetColor(bHighContrast ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), clrDark);
    }
}

TEST_F(StudioDrawing, Studio2008DockMarkersMenusAndTabSpacing)
{
    const BYTE n2000 = CExtPaintManager::CExtPaintManagerAutoPtr::version2000OrLater;
    // The 2008 markers need three things together: the Windows 2000 flag, more than 16 bits of
    // colour and a face that is not high contrast. Each of the last three rows takes one of them
    // away.
    const struct {
        const char* what;
        bool b2000;
        int nDepth;
        COLORREF clrFace;
        bool bStudio2008Markers;
    } markers[] = {
        {"Windows 2000, 32 bits", true, 32, RGB(212, 208, 200), true},
        {"Windows 2000, 24 bits", true, 24, RGB(212, 208, 200), true},
        {"Windows 2000, 16 bits", true, 16, RGB(212, 208, 200), false},
        {"before Windows 2000", false, 32, RGB(212, 208, 200), false},
        {"white face", true, 32, RGB(255, 255, 255), false},
    };
    for (const auto& row : markers) {
        SCOPED_TRACE(row.what);
        // Starts from the saved flags in each row, so a bit cleared for one row does not carry
        // over into the next.
        g_PaintManagerHolder.m_nVersionFlags =
            BYTE(row.b2000 ? m_nSavedVersionFlags | n2000 : m_nSavedVersionFlags & ~n2000);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.clrFace);
        const bool bHighContrast = row.clrFace == RGB(255, 255, 255);
        // The loop does not build m_skin again, so these answers have to follow the flags, depth
        // and face in force when they are asked. Without the 2008 markers the style falls back to
        // 0 for a white face and to 1 otherwise.
        EXPECT_EQ(row.bStudio2008Markers ? 4 : bHighContrast ? 0 : 1, m_skin.GetDockMarkerStyle());
        EXPECT_EQ(bHighContrast ? 0 : 1, m_skin.GetAutoHideTabStyle());
        EXPECT_EQ(255, m_skin.GetDockMarkerAlpha(true));
        // The argument matters only with the 2008 markers, where false gives 144; in the other
        // rows both calls give 255.
        EXPECT_EQ(row.bStudio2008Markers ? 144 : 255, m_skin.GetDockMarkerAlpha(false));
        EXPECT_EQ(row.bStudio2008Markers ? false : m_skin.m_nDockingStyle == 1, m_skin.IsDockMarkerTinted());
    }
    // The last row left a white face behind; the menu and tab answers below are those of the
    // ordinary face.
    CExtSystemColors::SetTestScreenColorDepth(32);
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
    EXPECT_EQ(28, m_skin.GetMenuItemMinHeight());
    EXPECT_FALSE(m_skin.IsFlatMenuStyle());

    CExtTabWnd strip, grouped;
    grouped.ModifyTabStyle(0, CExtTabWnd::tabGroupMode);
    // The third spacing of a plain 2008 strip depends on whether the machine running the test has
    // themed controls, so the expected value is asked for at run time: 0 with themes, 2 without.
    const int nUnthemedEnd = g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true) ? 0 : 2;
    const struct {
        const char* what;
        CExtPaintManager* pSkin;
        CObject* pStrip;
        int nFirst, nSecond, nThird;
    } rows[] = {
        {"2008, plain strip", &m_skin, &strip, 0, 0, nUnthemedEnd},
        {"2008, grouped strip", &m_skin, &grouped, 0, 0, 0},
    };
    KindProbe<CExtPaintManagerStudio2005> studio2005(1);
    studio2005.BuildColors();
    const struct {
        const char* what;
        CObject* pStrip;
        int nFirst;
    } rows2005[] = {{"2005, plain strip", &strip, 0}, {"2005, grouped strip", &grouped, 3}, {"2005, none", NULL, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // No expected spacing is negative, so an output the skin left unset shows up as -1 and
        // fails.
        int a = -1, b = -1, c = -1;
        row.pSkin->GetTabItemSpacing(row.pStrip, a, b, c);
        EXPECT_EQ(row.nFirst, a);
        EXPECT_EQ(row.nSecond, b);
        EXPECT_EQ(row.nThird, c);
    }
    for (const auto& row : rows2005) {
        SCOPED_TRACE(row.what);
        int a = -1, b = -1, c = -1;
        // The second and third spacing are 2 for each strip given here; only the first changes, to
        // 3 for a grouped strip. A NULL strip is answered like a plain one.
        studio2005.GetTabItemSpacing(row.pStrip, a, b, c);
        EXPECT_EQ(row.nFirst, a);
        EXPECT_EQ(2, b);
        EXPECT_EQ(2, c);
    }
}

// Of the shapes tried, only 2 changes the size: it takes 3 pixels off the height, so 50 by 22
// becomes 50 by 19. Shape 7 stands for a value with no rule of its own and leaves the size as it
// was.
TEST_F(StudioDrawing, TabItemSizeFollowsTheTabShape)
{
    KindProbe<CExtPaintManagerStudio2005> skin(1);
    skin.BuildColors();
    Canvas canvas(4, 4);
    const struct {
        int nShape;
        CSize expected;
    } rows[] = {{3, CSize(50, 22)}, {1, CSize(50, 22)}, {2, CSize(50, 19)}, {7, CSize(50, 22)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nShape);
        skin.m_nTabShape = row.nShape;
        CSize size(50, 22);
        // No tab window or item is passed, so the shape and the incoming size alone decide the
        // result; the small canvas is there only to supply a device context.
        skin.AdjustTabItemSize(NULL, NULL, canvas.DC(), size);
        EXPECT_EQ(row.expected, size);
    }
    // The default shape leaves measured sizes alone.
    EXPECT_EQ(3, CExtPaintManagerStudio2005().m_nTabShape);
}

TEST_F(StudioDrawing, ToolbarSeparatorsAreOneThinLine)
{
    CExtToolControlBar toolbar;
    CExtStatusControlBar statusBar;
    // The line is neither the face nor the shadow but a mix of the two with an alpha of 144,
    // worked out here by the same colour function the toolkit offers.
    const COLORREF clrLine = ColorMixByAlpha(m_skin.GetColor(COLOR_BTNFACE), m_skin.GetColor(COLOR_BTNSHADOW), 144);
    const COLORREF clrFill = m_skin.GetColor(1000);
    // Right and bottom edges are exclusive, so the vertical line is column 5 of 10, rows 1 to 18.
    // The horizontal one is row 10 of 20, columns 1 to 6, which leaves one pixel free on the left
    // and three on the right.
    struct Row {
        const char* what;
        bool bVertical, bNoFill;
        CRect rcLine;
    } rows[] = {
        {"vertical", true, false, CRect(5, 1, 6, 19)},
        {"horizontal, no fill", false, true, CRect(1, 10, 7, 11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(10, 20, kUnpainted);
        m_skin.PaintMenuSeparator(canvas.DC(), CRect(0, 0, 10, 20), row.bVertical, row.bNoFill, &toolbar);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x) {
                // Checks the whole canvas, not just the line: around it there must be the bar
                // colour 1000, or the untouched canvas colour when no fill was asked for.
                const COLORREF expected =
                    row.rcLine.PtInRect(CPoint(x, y)) ? clrLine : (row.bNoFill ? kUnpainted : clrFill);
                ASSERT_EQ(ColorText(expected), ColorText(canvas.Pixel(x, y))) << x << "," << y;
            }
    }
    // Other bars: the Office 2003 grooves.
    for (CObject* pHelper : {(CObject*)&statusBar, (CObject*)NULL}) {
        Canvas ours(10, 20, kUnpainted), theirs(10, 20, kUnpainted);
        m_skin.PaintMenuSeparator(ours.DC(), CRect(0, 0, 10, 20), true, false, pHelper);
        // The qualified name bypasses virtual dispatch, so the base class draws with this same
        // skin object and its colours. Any difference in pixels then comes from the override.
        m_skin.CExtPaintManagerOffice2003::PaintMenuSeparator(theirs.DC(), CRect(0, 0, 10, 20), true, false, pHelper);
        ExpectSameStudioPixels(theirs, ours, 10, 20);
    }
}

TEST_F(StudioDrawing, FloatingResizableBarsGetATwoLineFrame)
{
    Canvas canvas(30, 20, kUnpainted);
    // The outer rectangle is 30 by 20 and the inner one starts 4 pixels in on each side, so the
    // frame has room for two lines and a 2-pixel band of fill.
    CExtPaintManager::ControlBarBordersPaintData data(NULL, CRect(0, 0, 30, 20), CRect(4, 4, 26, 16), true, true,
                                                      true);
    m_skin.PaintControlBarBorders(canvas.DC(), data);
    // Asked straight after the drawing: a clip region left on the device context would cut off
    // whatever the caller draws next.
    EXPECT_FALSE(HasClipRegion(canvas.Handle()));
    // Points run from the outside in: the outer line at 0 and at 29 or 19, the inner line at 1 and
    // at 28 or 18, then the fill at 2 and 3. The last two, (4, 4) and (25, 15), are opposite
    // corners of the inner rectangle, which must stay unpainted.
    const struct {
        int x, y;
        COLORREF clr;
    } points[] = {
        {0, 0, m_skin.GetColor(1000)},          {15, 0, m_skin.GetColor(1000)},
        {29, 19, m_skin.GetColor(COLOR_3DDKSHADOW)}, {29, 10, m_skin.GetColor(COLOR_3DDKSHADOW)},
        {1, 1, m_skin.GetColor(COLOR_WINDOW)},  {1, 10, m_skin.GetColor(COLOR_WINDOW)},
        {28, 18, m_skin.GetColor(COLOR_BTNSHADOW)}, {15, 18, m_skin.GetColor(COLOR_BTNSHADOW)},
        {2, 2, m_skin.GetColor(1000)},          {3, 10, m_skin.GetColor(1000)},
        {4, 4, kUnpainted},                    {25, 15, kUnpainted},
    };
    for (const auto& p : points)
        EXPECT_COLOR(p.clr, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;

    // Toolbars, docked or fixed-size bars: the Office 2003 drawing.
    CExtToolControlBar toolbar;
    // Each row breaks one condition of the two-line frame: the bar is a toolbar, is not floating,
    // or is not resizable. One is enough to get the Office 2003 drawing.
    const struct {
        const char* what;
        CObject* pHelper;
        bool bFloating, bResizable;
    } others[] = {{"toolbar", &toolbar, true, true}, {"docked", NULL, false, true}, {"fixed", NULL, true, false}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        Canvas ours(30, 20, kUnpainted), theirs(30, 20, kUnpainted);
        CExtPaintManager::ControlBarBordersPaintData record(other.pHelper, CRect(0, 0, 30, 20), CRect(4, 4, 26, 16),
                                                            true, other.bFloating, other.bResizable);
        m_skin.PaintControlBarBorders(ours.DC(), record);
        m_skin.CExtPaintManagerOffice2003::PaintControlBarBorders(theirs.DC(), record);
        ExpectSameStudioPixels(theirs, ours, 30, 20);
    }
}

TEST_F(StudioDrawing, IconColumnEdgeLines)
{
    // The lines need both a column and an ordinary face; a width of 0 or a white face must leave
    // the canvas untouched.
    const struct {
        const char* what;
        COLORREF clrFace;
        int nIconAreaWidth;
        bool bLines;
    } rows[] = {
        {"column 24", RGB(212, 208, 200), 24, true},
        {"column 16", RGB(212, 208, 200), 16, true},
        {"no column", RGB(212, 208, 200), 0, false},
        {"white face", RGB(255, 255, 255), 24, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Builds the colours for each row, since m_skin is shared by the whole loop and the face
        // changes in the last row.
        SetHighContrast(row.clrFace);
        Canvas canvas(60, 20, kUnpainted);
        CExtPaintManager::PAINTMENUITEMDATA data;
        data.m_rcItem = data.m_rcBackground = CRect(0, 0, 60, 20);
        data.m_nIconAreaWidth = row.nIconAreaWidth;
        m_skin.PaintMenuItemAfterBackground(canvas.DC(), data);
        if (!row.bLines) {
            EXPECT_EQ(60 * 20, canvas.Count(kUnpainted));
            continue;
        }
        // The two lines meet at the column's right edge: for a width of 24 the 5000 line is at x =
        // 23, the last pixel of the column, and the 5001 line at x = 24.
        const int x = row.nIconAreaWidth;
        for (int y : {0, 10, 19}) {
            EXPECT_COLOR(m_skin.GetColor(5000), canvas.Pixel(x - 1, y));
            EXPECT_COLOR(m_skin.GetColor(5001), canvas.Pixel(x, y));
        }
        // Two lines of 20 pixels are the only drawing allowed: 1200 - 40 = 1160 pixels keep the
        // canvas colour. This also catches strokes away from the three rows sampled above.
        EXPECT_EQ(60 * 20 - 2 * 20, canvas.Count(kUnpainted));
    }
}

// A 7x22 image: 3-pixel corners red, edges blue, the middle column green.
void MakeNinePartImage(CExtBitmapCache& bmp)
{
    // The fill makes the edges blue, so the loop sets only the corners and the centre. An ASSERT
    // here leaves just this helper, not the test that called it.
    ASSERT_TRUE(bmp.CreateFilled(RGB(0, 0, 255), CSize(7, 22)));
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 7; ++x) {
            // With 7 by 22 pixels and 3-pixel corners, the centre is the single column x = 3 and
            // the 16 rows from 3 to 18; rows 19 to 21 are the bottom corners.
            const bool bCornerX = x < 3 || x > 3, bCornerY = y < 3 || y > 18;
            if (bCornerX && bCornerY)
                bmp.SetPixelColorAndAlpha(x, y, RGB(255, 0, 0), 255);
            else if (!bCornerX && !bCornerY)
                bmp.SetPixelColorAndAlpha(x, y, RGB(0, 255, 0), 255);
        }
}

TEST_F(StudioDrawing, SelectedMenuItemsTakeTheNinePartHighlight)
{
    // Puts the test image in the slot the skin would choose on this machine, so the test depends
    // neither on the Windows version nor on the images present in the build.
    MakeNinePartImage(m_skin.HighlightImageAt(m_skin.SelectedItemImagePosition()));
    Canvas canvas(50, 40, kUnpainted);
    CExtPaintManager::PAINTMENUITEMDATA data;
    data.m_bSelected = true;
    const CRect rc(5, 5, 45, 35);
    ASSERT_TRUE(m_skin.PaintMenuItemSelection(canvas.DC(), data, rc));
    // The target is 40 by 30 at (5, 5). Corners keep their size, covering 5 to 7 and 42 to 44
    // across, while the centre stretches from one column to the 34 from 8 to 41 and from 16 rows
    // to the 24 from 8 to 31. So (8, 8) and (41, 31) are the first and last green pixels, and (4,
    // 4) and (45, 35) lie just outside.
    const struct {
        int x, y;
        COLORREF clr;
    } points[] = {
        {5, 5, RGB(255, 0, 0)},   {7, 7, RGB(255, 0, 0)},   {44, 34, RGB(255, 0, 0)}, {42, 5, RGB(255, 0, 0)},
        {25, 5, RGB(0, 0, 255)},  {25, 34, RGB(0, 0, 255)}, {5, 20, RGB(0, 0, 255)},  {44, 20, RGB(0, 0, 255)},
        {8, 8, RGB(0, 255, 0)},   {25, 20, RGB(0, 255, 0)}, {41, 31, RGB(0, 255, 0)}, {4, 4, kUnpainted},
        {45, 35, kUnpainted},
    };
    for (const auto& p : points)
        EXPECT_COLOR(p.clr, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;

    // Not selected, or a white face: the XP skin's highlight instead.
    data.m_bSelected = false;
    EXPECT_FALSE(m_skin.PaintMenuItemSelection(canvas.DC(), data, rc));
    // Selected again before the face changes, so that the white face alone is the reason for the
    // second refusal.
    data.m_bSelected = true;
    SetHighContrast(RGB(255, 255, 255));
    EXPECT_FALSE(m_skin.PaintMenuItemSelection(canvas.DC(), data, rc));
}

TEST_F(StudioDrawing, AnEmptyHighlightImageIsStillPainted)
{
    // Stands for a build without the image. The call must still answer true, which tells the
    // caller that the selection is dealt with, although no pixel of the canvas changes.
    m_skin.HighlightImageAt(m_skin.SelectedItemImagePosition()).Empty();
    Canvas canvas(50, 40, kUnpainted);
    CExtPaintManager::PAINTMENUITEMDATA data;
    data.m_bSelected = true;
    EXPECT_TRUE(m_skin.PaintMenuItemSelection(canvas.DC(), data, CRect(5, 5, 45, 35)));
    EXPECT_EQ(50 * 40, canvas.Count(kUnpainted));
}

// Gradient ends may be off by a step of the system's gradient fill.
bool NearStudio(COLORREF a, COLORREF b)
{
    // Allows 4 steps in each channel separately: 0xED against 0xE9 passes, against 0xE8 it does
    // not. The channel values are bytes that widen to int before the subtraction, so a negative
    // difference reaches abs intact.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 4;
}

TEST_F(StudioDrawing, BarCaptionsInTheCaptionColours)
{
    const CRect rcGripper(0, 0, 60, 40);
    // A vertical caption runs the other way: 4002 is on the left and 4001 on the right. The
    // inactive, forced and 8-bit rows expect one flat colour. The colours are read from m_skin
    // here, before the loop changes the depth.
    struct Row {
        const char* what;
        bool bActive, bVertical, bCustom;
        int nDepth;
        COLORREF clrFirst, clrLast;  // top and bottom, or left and right
    } rows[] = {
        {"active", true, false, false, 32, m_skin.GetColor(4001), m_skin.GetColor(4002)},
        {"active, vertical", true, true, false, 32, m_skin.GetColor(4002), m_skin.GetColor(4001)},
        {"inactive", false, false, false, 32, m_skin.GetColor(4000), m_skin.GetColor(4000)},
        {"forced colour", true, false, true, 32, RGB(10, 200, 30), RGB(10, 200, 30)},
        {"8 bits, active", true, false, false, 8, m_skin.GetColor(COLOR_ACTIVECAPTION),
         m_skin.GetColor(COLOR_ACTIVECAPTION)},
        {"8 bits, inactive", false, false, false, 8, m_skin.GetColor(COLOR_INACTIVECAPTION),
         m_skin.GetColor(COLOR_INACTIVECAPTION)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The skin is not built again after this, so the painter itself has to notice the 8-bit
        // depth and turn to the system caption colours.
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        Canvas canvas(60, 40, kUnpainted);
        CExtPaintManager::GripperPaintData data(NULL, rcGripper, rcGripper, row.bActive, false, row.bVertical, true);
        // The custom colour is filled in for each row but counts only when this flag is set; there
        // it wins over the active caption colours.
        data.m_bCustomColors = row.bCustom;
        data.m_clrCustomBackground = RGB(10, 200, 30);
        m_skin.PaintGripper(canvas.DC(), data);
        // Part of what the painter hands back: the record must say afterwards that no further
        // background is wanted.
        EXPECT_TRUE(data.m_bNoBackground);
        // Samples the two ends of the gradient halfway along the other axis: left and right at y =
        // 20 for a vertical caption, otherwise top and bottom at x = 30.
        const COLORREF first = row.bVertical ? canvas.Pixel(0, 20) : canvas.Pixel(30, 0);
        const COLORREF last = row.bVertical ? canvas.Pixel(59, 20) : canvas.Pixel(30, 39);
        EXPECT_TRUE(NearStudio(row.clrFirst, first)) << ColorText(row.clrFirst) << " against " << ColorText(first);
        EXPECT_TRUE(NearStudio(row.clrLast, last)) << ColorText(row.clrLast) << " against " << ColorText(last);
    }
}

TEST_F(StudioDrawing, GrippersFallBackByDockingStyleAndFace)
{
    const CRect rcGripper(0, 0, 60, 40);
    // The face is looked at first: a white one gives the XP drawing even for style 3. With an
    // ordinary face a caption in style 1 goes to the base class, toolbar grippers in styles 1 and
    // 3 go to Office 2003, and the unknown style 7 ends at XP.
    struct Row {
        const char* what;
        int nDockingStyle;
        COLORREF clrFace;
        bool bCaption;
        int nExpected;  // 0 base, 1 XP, 2 Office 2003
    } rows[] = {
        {"style 1 caption", 1, RGB(212, 208, 200), true, 0},
        {"style 1 toolbar gripper", 1, RGB(212, 208, 200), false, 2},
        {"style 3 toolbar gripper", 3, RGB(212, 208, 200), false, 2},
        {"white face", 3, RGB(255, 255, 255), true, 1},
        {"style 7", 7, RGB(212, 208, 200), true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetHighContrast(row.clrFace);
        m_skin.m_nDockingStyle = row.nDockingStyle;
        Canvas ours(60, 40, kUnpainted), theirs(60, 40, kUnpainted);
        CExtPaintManager::GripperPaintData data(NULL, rcGripper, rcGripper, true, false, false, row.bCaption);
        // Taken before the first drawing, because painting a gripper can write to its record; the
        // second drawing must start from the same values as the first.
        CExtPaintManager::GripperPaintData copy = data;
        EXPECT_NO_THROW(m_skin.PaintGripper(ours.DC(), data));
        // Each qualified call runs exactly the named class's version on the same skin object, so
        // the row shows which ancestor the override handed the work to.
        if (row.nExpected == 0)
            m_skin.CExtPaintManager::PaintGripper(theirs.DC(), copy);
        else if (row.nExpected == 1)
            m_skin.CExtPaintManagerXP::PaintGripper(theirs.DC(), copy);
        else
            m_skin.CExtPaintManagerOffice2003::PaintGripper(theirs.DC(), copy);
        ExpectSameStudioPixels(theirs, ours, 60, 40);
    }
    m_skin.m_nDockingStyle = 3;
}

TEST_F(StudioDrawing, DisabledButtonsLoseFocusHoverAndIndeterminate)
{
    CExtMenuControlBar menuBar;
    CExtBarButton menuButton(&menuBar);
    // Runs once without a helper object and once with a menu-bar button, because a menu-bar button
    // has a drawing of its own and the flags must be cleared there too.
    for (CObject* pHelper : {(CObject*)NULL, (CObject*)&menuButton}) {
        Canvas canvas(40, 20, kUnpainted);
        CExtPaintManager::PushButtonPaintData data(pHelper, true, CRect(0, 0, 40, 20), L"", NULL, true, true, false,
                                                   true, false, true, true, false, 0);
        m_skin.PaintPushButton(canvas.DC(), data);
        // The painter clears the flags in the caller's own record, not in a private copy, so code
        // that reads the record after the call sees them cleared.
        EXPECT_FALSE(data.m_bFocused);
        EXPECT_FALSE(data.m_bHover);
        EXPECT_FALSE(data.m_bIndeterminate);
    }
}

TEST_F(StudioDrawing, MenuBarButtonsAreRounded)
{
    CExtMenuControlBar menuBar;
    CExtBarButton menuButton(&menuBar);
    const COLORREF white = RGB(255, 255, 255);
    // Being pressed outranks being hovered: both pressed rows expect the gradient. A transparent
    // button is left undrawn even when hovered, as is an idle one.
    struct Row {
        const char* what;
        bool bHover, bPressed, bTransparent;
    } rows[] = {
        {"hovered", true, false, false},
        {"hovered and pressed", true, true, false},
        {"pressed", false, true, false},
        {"idle", false, false, false},
        {"transparent", true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(40, 20, kUnpainted);
        CExtPaintManager::PushButtonPaintData data(&menuButton, true, CRect(0, 0, 40, 20), L"", NULL, true, row.bHover,
                                                   row.bPressed, false, true, false, false, false, 0, NULL, false, 0,
                                                   row.bTransparent);
        m_skin.PaintPushButton(canvas.DC(), data);
        // Nothing at all may be drawn, not even the bar's background: all 800 pixels keep the
        // canvas colour.
        if (row.bTransparent || (!row.bHover && !row.bPressed)) {
            EXPECT_EQ(40 * 20, canvas.Count(kUnpainted));
            continue;
        }
        // The button has two rings: white on the outermost pixels, then the border colour 2004 one
        // pixel further in, so the left border is at x = 1 and the bottom one at y = 18.
        const COLORREF clrBorder = m_skin.GetColor(2004);
        EXPECT_COLOR(white, canvas.Pixel(0, 10));
        EXPECT_COLOR(white, canvas.Pixel(20, 0));
        EXPECT_COLOR(clrBorder, canvas.Pixel(1, 10));
        EXPECT_COLOR(clrBorder, canvas.Pixel(20, 18));
        // Hovered only: the inside is the plain colour 1001, so one pixel in the middle is enough
        // and the gradient checks are skipped.
        if (!row.bPressed) {
            EXPECT_COLOR(m_skin.GetColor(1001), canvas.Pixel(20, 10));
            continue;
        }
        // Pressed: the menu's gradient from 3043 at the top to 3044 at the bottom.
        EXPECT_TRUE(NearStudio(m_skin.GetColor(3043), canvas.Pixel(20, 2))) << ColorText(canvas.Pixel(20, 2));
        // Row 17 is the last one above the border at 18, hence the gradient's lower end. The
        // comparison is a near one because the system's fill need not reach the end colour
        // exactly.
        EXPECT_TRUE(NearStudio(m_skin.GetColor(3044), canvas.Pixel(20, 17))) << ColorText(canvas.Pixel(20, 17));
    }
}

TEST_F(StudioDrawing, OtherButtonsAreTheXPSkins)
{
    CExtToolControlBar toolbar;
    CExtBarButton toolButton(&toolbar);
    // Neither a missing helper nor a button on a toolbar counts as a menu-bar button, so both must
    // pass by the rounded drawing, pressed or not.
    for (CObject* pHelper : {(CObject*)NULL, (CObject*)&toolButton}) {
        for (bool bPressed : {false, true}) {
            Canvas ours(40, 20, kUnpainted), theirs(40, 20, kUnpainted);
            CExtPaintManager::PushButtonPaintData data(pHelper, true, CRect(0, 0, 40, 20), L"", NULL, true, true,
                                                       bPressed, false, true, true, false, false, 0);
            // Push-button drawing can change the record, as the disabled-button test shows, so the
            // second drawing gets a copy made beforehand.
            CExtPaintManager::PushButtonPaintData copy = data;
            m_skin.PaintPushButton(ours.DC(), data);
            // Names the XP class directly, skipping the Office 2003 level between it and the
            // Studio skins.
            m_skin.CExtPaintManagerXP::PaintPushButton(theirs.DC(), copy);
            ExpectSameStudioPixels(theirs, ours, 40, 20);
        }
    }
}

// For a person to look at: a selected and a plain menu item under each
// visual-style kind before Vista (kind 0 tinted in the highlight colour).
TEST_F(StudioDrawing, PictureOfMenuItemsByKind)
{
    // With the Vista bit set the kinds would share one image; clearing it lets each show its own.
    // TearDown puts the flags back.
    g_PaintManagerHolder.m_nVersionFlags &= BYTE(~CExtPaintManager::CExtPaintManagerAutoPtr::versionVistaOrLater);
    const int nKinds = 7, nRowHeight = 48, nWidth = 220;
    Canvas canvas(nWidth, nKinds * nRowHeight, RGB(255, 255, 255));
    for (int nKind = 0; nKind < nKinds; ++nKind) {
        // The skin lives for one turn of the loop, because the kind is set at construction; all of
        // them draw on the one canvas.
        KindProbe<CExtPaintManagerStudio2008> skin(nKind);
        skin.BuildColors();
        for (int nRow = 0; nRow < 2; ++nRow) {
            // Each kind takes 48 pixels, the selected item above the plain one: the plain item of
            // kind 3 starts at 3 * 48 + 24 = 168.
            const int y = nKind * nRowHeight + nRow * 24;
            // The icon column is 26 wide, so the light edge line falls at x = 26. The check after
            // the two items reads it at 36 pixels into the kind's block, the middle of the plain
            // item, where no highlight covers it.
            CExtPaintManager::PAINTMENUITEMDATA data(NULL, CRect(0, y, nWidth, y + 24), CRect(0, y, nWidth, y + 24), 26,
                                                    nRow == 0 ? L"Selected item" : L"Plain item", L"Ctrl+S", NULL,
                                                    false, nRow == 0, false, false, false, true, false, false, false,
                                                    100);
            skin.PaintMenuItem(canvas.DC(), data);
        }
        // The selected item shows its kind's image (or none, when the
        // build has no such image) and the column edge lines.
        EXPECT_EQ(ColorText(skin.GetColor(5001)), ColorText(canvas.Pixel(26, nKind * nRowHeight + 36))) << nKind;
    }
    // Written once, after all seven kinds are drawn; a picture that cannot be saved fails the
    // test.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"studio2008_menu_items.png"), canvas.Handle(),
                                        nWidth, nKinds * nRowHeight, 2));
}

}  // namespace
