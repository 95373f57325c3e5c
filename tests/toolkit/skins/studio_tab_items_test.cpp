// Tab items under the Studio 2005 skin: the sloped look's outline for the
// first, middle, last and selected items on the four sides, the erased
// strip border under the selection, group mode's reversed shapes, the
// separators of docking style 3, and the XP item for a white face or an
// unknown docking style.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "TabSides.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtSystemColors.h"
#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"
#include "Office2003TestSkin.h"
#include "PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

using skintest::kUnpainted;
// A COLORREF holds its bytes as 0x00BBGGRR, so this is red 252, green 252, blue 254, a white with
// a trace of blue. Written with RGB() it would be RGB(252, 252, 254), not RGB(254, 252, 252).
const COLORREF kSelectedFace = 0xFEFCFC;

using namespace tabsides;

// The outline points of a sloped item before any adjustment, by side.
void BaseOutline(TabSide side, const CRect& rc, CPoint E[10])
{
    // The points run from the trailing end of the item to its leading end: E0 and E9 lie on the
    // base, E1 to E4 form the trailing corner and E5 to E8 the leading one. For the top item 30,
    // 40, 90, 60 that gives E0 = (96, 60), E1 = (90, 46), E4 = (83, 40), E5 = (37, 40), E8 = (30,
    // 46) and E9 = (24, 60), so the base is 6 pixels wider than the item at both ends.
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // The rows are indexed by the TabSide value, so they must stay in the order top, bottom, left,
    // right. The bottom row mirrors the top one in y, and the right row mirrors the left one in x;
    // on the vertical sides "trailing" means the lower end.
    const CPoint points[4][10] = {
        {{R + 6, B}, {R, T + 6}, {R - 5, T + 1}, {R - 6, T + 1}, {R - 7, T}, {L + 7, T}, {L + 6, T + 1}, {L + 5, T + 1}, {L, T + 6}, {L - 6, B}},
        {{R + 6, T}, {R, B - 6}, {R - 5, B - 1}, {R - 6, B - 1}, {R - 7, B}, {L + 7, B}, {L + 6, B - 1}, {L + 5, B - 1}, {L, B - 6}, {L - 6, T}},
        {{R, B + 6}, {L + 6, B}, {L + 1, B - 5}, {L + 1, B - 6}, {L, B - 7}, {L, T + 7}, {L + 1, T + 6}, {L + 1, T + 5}, {L + 6, T}, {R, T - 6}},
        {{L, B + 6}, {R - 6, B}, {R - 1, B - 5}, {R - 1, B - 6}, {R, B - 7}, {R, T + 7}, {R - 1, T + 6}, {R - 1, T + 5}, {R - 6, T}, {L, T - 6}},
    };
    for (int i = 0; i < 10; ++i)
        E[i] = points[side][i];
}

// Shared state for the tests: a strip of three items with the middle one selected, so that item 0
// is both first and before the selection, and item 2 both last and after it. Tests that need
// another docking style, face colour, depth or selection change it themselves and call BuildColors
// again where the colours depend on it.
class StudioTabItems : public testing::Test {
protected:
    void SetUp() override
    {
        // The system colours and the colour depth are process-wide test values, so they are
        // cleared first and then fixed before BuildColors reads them. That keeps the expected
        // colours independent of the desktop the tests run on.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
        CExtSystemColors::SetTestScreenColorDepth(32);
        m_skin.BuildColors();
        // The items have no text or icon; tests that want text pass it to the paint call instead.
        // They must exist before SetCurSel(1) can pick the middle one.
        for (int i = 0; i < 3; ++i)
            m_strip.InsertItem(NULL, NULL, 0, -1, 0, false);
        m_strip.SetCurSel(1);
    }
    void TearDown() override
    {
        // The test values outlive the fixture, so they are dropped here, and the global paint
        // manager holder then detects its theme name again without them. Otherwise a later test
        // would start with this test's face colour and depth.
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.DetectThemeName();
    }
    // The item rectangle well inside a 120 x 120 canvas.
    static CRect ItemRect(TabSide side)
    {
        // Top and bottom share one 60 x 20 rectangle, left and right one 20 x 60 rectangle. At
        // least 30 pixels stay free on every side, which leaves room for slopes that reach 6
        // pixels past the item and for samples taken just outside it.
        return side == top || side == bottom ? CRect(30, 40, 90, 60) : CRect(40, 30, 60, 90);
    }
    // In group mode the shapes point away from the strip's side.
    void Paint(CExtPaintManager& pm, Canvas& canvas, TabSide side, int nIndex, bool bGrouped = false,
               LPCTSTR lpszText = NULL)
    {
        // The painter takes the side as two flags: top is (top-left, horizontal), bottom is (not
        // top-left, horizontal), left is (top-left, vertical) and right is (not top-left,
        // vertical). The selected flag comes from the strip's current selection, so it agrees with
        // nIndex; tests that need the two to differ call PaintTabItem directly.
        const bool bHorizontal = side == top || side == bottom;
        const bool bTopLeft = side == top || side == left;
        pm.PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), bTopLeft, bHorizontal, nIndex == m_strip.GetCurSel(),
                        false, bGrouped, false, false, ItemRect(side), CSize(0, 0), NULL, lpszText, NULL, &m_strip,
                        nIndex);
    }
    KindProbe<CExtPaintManagerStudio2005> m_skin{1};
    CExtTabWnd m_strip;
};

TEST_F(StudioTabItems, SlopedOutlinesOfFirstMiddleAndLastItems)
{
    // Docking style 2 is the sloped look. It has to be set here because the fixture leaves the
    // skin at style 3, which draws separators instead of outlines.
    m_skin.m_nDockingStyle = 2;
    const COLORREF clrDark = m_skin.GetColor(COLOR_BTNSHADOW);
    for (TabSide side : {top, bottom, left, right}) {
        const bool bAlongX = side == top || side == bottom;
        const CRect rc = ItemRect(side);
        // Item 1 is the selection and keeps the base outline as it is; the other two get the
        // adjustments below, which repeat the painter's geometry independently of it.
        for (int nIndex : {0, 1, 2}) {
            SCOPED_TRACE(std::string(kTabSideNames[side]) + " item " + std::to_string(nIndex));
            CPoint E[10];
            BaseOutline(side, rc, E);
            // Both helpers work on the coordinate that runs along the strip, x for top and bottom
            // and y for left and right, so one set of adjustments serves all four sides.
            auto along = [&](CPoint& pt, int n) { (bAlongX ? pt.x : pt.y) += n; };
            auto setAlong = [&](CPoint& pt, int n) { (bAlongX ? pt.x : pt.y) = n; };
            const int nEnd = bAlongX ? rc.right : rc.bottom;
            if (nIndex == 0) {
                // Before the selection: the trailing slope turns inward;
                // first: the leading corner moves 6 pixels along.
                const CPoint inward[4] = {{rc.right - 6, rc.bottom}, {rc.right - 6, rc.top}, {rc.right, rc.bottom - 6},
                                          {rc.left, rc.bottom - 6}};
                // For the top side E0 goes from (96, 60) to (84, 60), so the trailing slope leans
                // under the item instead of out over the selection. The loop then shifts the whole
                // leading corner: E5 from x = 37 to 43, E8 from 30 to 36 and E9 from 24 to 30.
                E[0] = inward[side];
                for (int i = 5; i <= 9; ++i)
                    along(E[i], 6);
            } else if (nIndex == 2) {
                // After the selection: the leading slope turns inward; last:
                // the trailing corner moves 6 pixels back.
                const CPoint inward[4] = {{rc.left + 6, rc.bottom}, {rc.left + 6, rc.top}, {rc.right, rc.top + 6},
                                          {rc.left, rc.top + 6}};
                // For the top side E9 goes from (24, 60) to (36, 60), the mirror of the first
                // item's E0.
                E[9] = inward[side];
                along(E[0], -6);
                along(E[1], -6);
                // The positions are set from the item's end rather than shifted: with an end of
                // 90, E2, E3 and E4 land on 79, 78 and 77. That is 6 less than their base values
                // 85, 84 and 83, so the corner keeps its shape.
                for (int i = 2; i <= 4; ++i)
                    setAlong(E[i], nEnd - (9 + i));
            }
            Canvas canvas(120, 120, kUnpainted);
            Paint(m_skin, canvas, side, nIndex);
            // The points both lines of the outline meet at lie on it.
            for (int i : {1, 2, 3, 4, 5, 6, 7})
                EXPECT_EQ(ColorText(clrDark), ColorText(canvas.Pixel(E[i].x, E[i].y))) << "E" << i;
            if (nIndex == 0) {
                EXPECT_EQ(ColorText(clrDark), ColorText(canvas.Pixel(E[8].x, E[8].y))) << "E8";
            }
        }
    }
}

TEST_F(StudioTabItems, TheSelectionErasesTheStripBorderUnderIt)
{
    m_skin.m_nDockingStyle = 2;
    for (TabSide side : {top, bottom, left, right}) {
        SCOPED_TRACE(kTabSideNames[side]);
        const CRect rc = ItemRect(side);
        // Each item gets its own fresh canvas, so a pixel that still has the unpainted colour
        // proves that this item did not touch it.
        Canvas selected(120, 120, kUnpainted), other(120, 120, kUnpainted);
        Paint(m_skin, selected, side, 1);
        Paint(m_skin, other, side, 2);
        // Just outside the item's base, half way along it.
        const CPoint base[4] = {{rc.CenterPoint().x, rc.bottom + 1}, {rc.CenterPoint().x, rc.top - 1},
                                {rc.right + 1, rc.CenterPoint().y}, {rc.left - 1, rc.CenterPoint().y}};
        EXPECT_EQ(ColorText(kSelectedFace), ColorText(selected.Pixel(base[side].x, base[side].y)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(other.Pixel(base[side].x, base[side].y)));
        // The selected face is plain; other items have a gradient.
        const CPoint centre = rc.CenterPoint();
        EXPECT_EQ(ColorText(kSelectedFace), ColorText(selected.Pixel(centre.x, centre.y)));
        // Both comparisons are needed: the centre of item 2 must differ from the selected face and
        // also from the canvas colour, which would mean that nothing was filled.
        EXPECT_NE(ColorText(kSelectedFace), ColorText(other.Pixel(centre.x, centre.y)));
        EXPECT_NE(ColorText(kUnpainted), ColorText(other.Pixel(centre.x, centre.y)));
        // Nothing is left clipped or changed in the DC.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn returns 0 when the DC has no clip region, 1 when it has one and -1 on
        // failure, so 0 is the one good answer. The region handle must already exist, as the call
        // copies into it.
        EXPECT_EQ(0, ::GetClipRgn(selected.Handle(), hRgn));
        ::DeleteObject(hRgn);
    }
}

TEST_F(StudioTabItems, GroupModeTurnsTheShapes)
{
    m_skin.m_nDockingStyle = 2;
    // Group mode is given twice, as a style of the strip and as the bGrouped argument of Paint
    // below, so that both sources agree.
    m_strip.ModifyTabStyle(0, CExtTabWnd::tabGroupMode);
    const COLORREF clrDark = m_skin.GetColor(COLOR_BTNSHADOW);
    const struct {
        TabSide stripSide, shapeSide;
    } rows[] = {{top, bottom}, {bottom, top}, {left, right}, {right, left}};
    for (const auto& row : rows) {
        SCOPED_TRACE(kTabSideNames[row.stripSide]);
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas, row.stripSide, 1, true);
        CPoint E[10];
        // The expected shape is that of the opposite side laid over the same rectangle, which
        // works because opposite sides share theirs. For a top strip the bottom row applies: E1 =
        // (90, 54), E4 = (83, 60) and E5 = (37, 60). Item 1 is used because its outline needs no
        // adjustment for first or last.
        BaseOutline(row.shapeSide, ItemRect(row.stripSide), E);
        for (int i : {1, 4, 5})
            EXPECT_EQ(ColorText(clrDark), ColorText(canvas.Pixel(E[i].x, E[i].y))) << "E" << i;
        // No item counts as the selection in group mode: no plain face.
        const CPoint centre = ItemRect(row.stripSide).CenterPoint();
        EXPECT_NE(ColorText(kSelectedFace), ColorText(canvas.Pixel(centre.x, centre.y)));
    }
}

TEST_F(StudioTabItems, DockingStyleThreeDrawsSeparatorsOnlyAndNoneAfterTheLast)
{
    // The fixture never sets the docking style, so this pins the skin's default as well. The
    // assertion stops the test early, since the counts below make sense for style 3 alone.
    ASSERT_EQ(3, m_skin.m_nDockingStyle);
    const COLORREF clrLine = m_skin.GetColor(COLOR_BTNSHADOW);
    for (TabSide side : {top, bottom, left, right}) {
        const CRect rc = ItemRect(side);
        const bool bAlongX = side == top || side == bottom;
        SCOPED_TRACE(kTabSideNames[side]);
        Canvas first(120, 120, kUnpainted), last(120, 120, kUnpainted), selected(120, 120, kUnpainted);
        Paint(m_skin, first, side, 0);
        Paint(m_skin, last, side, 2);
        Paint(m_skin, selected, side, 1);
        // The separator runs across the strip and is 5 pixels shorter than the item is thick. Both
        // rectangles are 20 thick, so it is 15 pixels long on each side.
        const int nSeparator = bAlongX ? rc.Height() - 5 : rc.Width() - 5;
        EXPECT_EQ(nSeparator, first.Count(clrLine));
        // Together with the count above this accounts for the whole canvas: 15 line pixels and
        // 14400 - 15 = 14385 untouched ones, so the item has no fill, outline or stray pixel.
        EXPECT_EQ(120 * 120 - nSeparator, first.Count(kUnpainted));
        EXPECT_EQ(120 * 120, last.Count(kUnpainted));
        // The selected item is checked loosely: more than 600 of its 1200 pixels have the plain
        // face, and there are more line pixels than a single separator would give, so it has an
        // outline of its own.
        EXPECT_GT(selected.Count(kSelectedFace), rc.Width() * rc.Height() / 2);
        EXPECT_GT(selected.Count(clrLine), nSeparator);
    }
}

// Unselected items: a gradient on deep screens, the face colour at 256
// colours; docking style 1 fills the selected item with the light border
// colour.
TEST_F(StudioTabItems, FillsByDockingStyleAndScreenDepth)
{
    const CPoint centre = ItemRect(top).CenterPoint();
    const struct {
        const char* what;
        int nDockingStyle, nDepth, nIndex;
        // A gradient has no single expected colour at the centre, so -1 asks for two inequalities
        // instead of a match.
        int nColorId;  // -1: a gradient, neither the face nor the background
    } rows[] = {
        {"sloped, 32 bits", 2, 32, 2, -1},
        {"sloped, 8 bits", 2, 8, 2, COLOR_BTNFACE},
        {"rectangular, 32 bits", 1, 32, 2, -1},
        {"rectangular, 8 bits", 1, 8, 2, COLOR_BTNFACE},
        {"rectangular, selected", 1, 32, 1, COLOR_BTNHIGHLIGHT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The depth must change before BuildColors runs, so that colours and fills both belong to
        // the row's depth. The docking style is set last and read when the item is painted.
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        m_skin.BuildColors();
        m_skin.m_nDockingStyle = row.nDockingStyle;
        Canvas canvas(120, 120, kUnpainted);
        Paint(m_skin, canvas, top, row.nIndex);
        const COLORREF clr = canvas.Pixel(centre.x, centre.y);
        if (row.nColorId == -1) {
            EXPECT_NE(ColorText(kUnpainted), ColorText(clr));
            EXPECT_NE(ColorText(m_skin.GetColor(COLOR_BTNFACE)), ColorText(clr));
        } else
            EXPECT_EQ(ColorText(m_skin.GetColor(row.nColorId)), ColorText(clr));
    }
}

TEST_F(StudioTabItems, WhiteFacesAndUnknownDockingStylesDrawTheXPItem)
{
    const struct {
        // Each row changes one condition. The white face keeps the valid style 2, so the fallback
        // there is due to the colour; styles 7 and 0 keep the ordinary face, so there it is due to
        // the style.
        const char* what;
        COLORREF clrFace;
        int nDockingStyle;
    } rows[] = {{"white face", RGB(255, 255, 255), 2}, {"docking style 7", RGB(212, 208, 200), 7},
                {"docking style 0", RGB(212, 208, 200), 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.clrFace);
        m_skin.BuildColors();
        m_skin.m_nDockingStyle = row.nDockingStyle;
        for (TabSide side : {top, left}) {
            Canvas ours(120, 120, kUnpainted), theirs(120, 120, kUnpainted);
            EXPECT_NO_THROW(Paint(m_skin, ours, side, 1, false, L"Tab"));
            const bool bHorizontal = side == top;
            // The qualified call skips the virtual override and runs the XP painter on the same
            // object, so both pictures use the same palette. Its arguments must repeat what Paint
            // passes for item 1: top-left is true for both sides tested, and the item is selected.
            m_skin.CExtPaintManagerXP::PaintTabItem(theirs.DC(), CRect(0, 0, 120, 120), true, bHorizontal, true,
                                                    false, false, false, false, ItemRect(side), CSize(0, 0), NULL,
                                                    L"Tab", NULL, &m_strip, 1);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x)
                    ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
        }
    }
}

// Adds the Studio 2008 skin to the same strip and colours. SetUp does not build its colours, so a
// test that paints with it first chooses its system bindings or face colour and then calls
// m_skin2008.BuildColors() itself.
class Studio2008TabItems : public StudioTabItems {
protected:
    void Paint2008(Canvas& canvas, int nIndex, bool bGrouped = false)
    {
        m_skin2008.PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), true, true, nIndex == m_strip.GetCurSel(), false,
                                bGrouped, false, false, ItemRect(top), CSize(0, 0), NULL, NULL, NULL, &m_strip,
                                nIndex);
    }
    KindProbe<CExtPaintManagerStudio2008> m_skin2008{1};
};

// Without visual styles: flat tabs open toward the page.
TEST_F(Studio2008TabItems, FlatTopItemsSelectedWidenedUnselectedLower)
{
    // With no system libraries to bind to, the theme API reports unthemed controls, which selects
    // the flat look. The object restores nothing until it leaves scope, so it must live as long as
    // the painting it governs.
    painttest::ScopedBindings absent(CExtSystemLibrarySource::Nothing());
    ASSERT_FALSE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
    m_skin2008.BuildColors();
    const COLORREF clrLine = m_skin2008.GetColor(COLOR_BTNSHADOW);
    const CRect rc = ItemRect(top);  // 30, 40, 90, 60
    // nLeft, nTop and nRight are the pixels where the outline itself must lie, the right one
    // included. A selected item grows 2 pixels over each neighbour but not past an end of the
    // strip: the middle one spans 28 to 92, the first 30 to 92 and the last 28 to 90. An
    // unselected item keeps 30 to 90 and starts 2 pixels lower, at 42.
    struct Row {
        const char* what;
        int nSelection, nIndex;
        int nLeft, nTop, nRight;
        bool bFilled;
    } rows[] = {
        {"selected middle item", 1, 1, rc.left - 2, rc.top, rc.right + 2, true},
        {"selected first item", 0, 0, rc.left, rc.top, rc.right + 2, true},
        {"selected last item", 2, 2, rc.left - 2, rc.top, rc.right, true},
        {"unselected item", 0, 1, rc.left, rc.top + 2, rc.right, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_strip.SetCurSel(row.nSelection);
        Canvas canvas(120, 120, kUnpainted);
        Paint2008(canvas, row.nIndex);
        const int yMiddle = rc.top + 10, xMiddle = rc.CenterPoint().x;
        EXPECT_EQ(ColorText(clrLine), ColorText(canvas.Pixel(row.nLeft, yMiddle)));
        EXPECT_EQ(ColorText(clrLine), ColorText(canvas.Pixel(row.nRight, yMiddle)));
        EXPECT_EQ(ColorText(clrLine), ColorText(canvas.Pixel(xMiddle, row.nTop)));
        // One pixel further out must be untouched, which fixes the edge exactly; without this a
        // wider or taller item with a thick border would pass too.
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(row.nLeft - 1, yMiddle)));
        EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(xMiddle, row.nTop - 1)));
        EXPECT_EQ(ColorText(row.bFilled ? kSelectedFace : kUnpainted), ColorText(canvas.Pixel(xMiddle, yMiddle)));
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hRgn));
        ::DeleteObject(hRgn);
    }
    // Group mode: nothing is drawn as selected.
    m_strip.SetCurSel(1);
    Canvas grouped(120, 120, kUnpainted);
    // Item 1 is the current selection and is passed as selected, and the strip does not have the
    // group style here, so the bGrouped argument alone must suppress the selected face.
    Paint2008(grouped, 1, true);
    EXPECT_EQ(0, grouped.Count(kSelectedFace));
}

TEST_F(Studio2008TabItems, WhiteFacesDrawTheXPItem)
{
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    m_skin2008.BuildColors();
    Canvas ours(120, 120, kUnpainted), theirs(120, 120, kUnpainted);
    // Paint2008 passes a selected top item, and the direct call below repeats those flags on the
    // same object, so any differing pixel comes from the 2008 override.
    Paint2008(ours, 1);
    m_skin2008.CExtPaintManagerXP::PaintTabItem(theirs.DC(), CRect(0, 0, 120, 120), true, true, true, false, false,
                                                false, false, ItemRect(top), CSize(0, 0), NULL, NULL, NULL, &m_strip,
                                                1);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
}

// With the system's visual style: the tab part, on each side, without
// leaving the DC clipped; the forced colour of a docking strip tints it.
TEST_F(Studio2008TabItems, ThemedItemsOnEverySide)
{
    // Wine's own visual style, with the common controls 6 reported.
    painttest::ScopedBindings themed(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000));
    m_skin2008.BuildColors();
    ASSERT_TRUE(g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true));
    // Collects one picture of all four sides in frames 120 pixels wide, while the checks use a
    // separate canvas for each side.
    Canvas sides(480, 120, RGB(255, 255, 255));
    for (TabSide side : {top, bottom, left, right}) {
        SCOPED_TRACE(kTabSideNames[side]);
        Canvas canvas(120, 120, kUnpainted);
        const bool bHorizontal = side == top || side == bottom;
        m_skin2008.PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), side == top || side == left, bHorizontal, true,
                                false, false, false, false, ItemRect(side), CSize(0, 0), NULL, NULL, NULL, &m_strip,
                                1);
        // The side's value picks the frame, and the area and the item move by the same offset: for
        // left, value 2, the frame starts at x = 240 and the item becomes 280, 30, 300, 90. The
        // selected flag is false here although item 1 is the strip's selection, because the flag
        // passed is what the picture should show.
        m_skin2008.PaintTabItem(sides.DC(), CRect(120 * side, 0, 120 * side + 120, 120), side == top || side == left,
                                bHorizontal, false, false, false, false, false, ItemRect(side) + CPoint(120 * side, 0),
                                CSize(0, 0), NULL, NULL, NULL, &m_strip, 1);
        // The theme decides the actual pixels, so the test asks just for some change to the
        // canvas.
        EXPECT_LT(canvas.Count(kUnpainted), 120 * 120);
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(0, ::GetClipRgn(canvas.Handle(), hRgn));
        ::DeleteObject(hRgn);
    }
    // For a person to look at: an unselected themed item on each side, its
    // open edge toward the page.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"studio2008_themed_tab_sides.png"),
                                        sides.Handle(), 480, 120, 2));
}

// For a person to look at: three items of a top strip in each look, the
// middle one selected.
TEST_F(Studio2008TabItems, PictureOfTheLooks)
{
    Canvas canvas(200, 200, RGB(255, 255, 255));
    m_strip.SetCurSel(1);
    // Paints one band 40 pixels high; the five calls at y = 0, 40, 80, 120 and 160 fill the 200
    // pixel canvas.
    auto strip = [&](CExtPaintManager& pm, int y) {
        const CRect rcArea(0, y, 200, y + 40);
        ::FillRect(canvas.Handle(), &rcArea, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        // The selected item comes last because its shape reaches beyond its rectangle. The three
        // rectangles touch, 10 to 70, 70 to 130 and 130 to 190, so a neighbour painted later would
        // cover its edges.
        for (int nIndex : {0, 2, 1})
            pm.PaintTabItem(canvas.DC(), rcArea, true, true, nIndex == 1, false, false, false, false,
                            CRect(10 + 60 * nIndex, y + 10, 70 + 60 * nIndex, y + 34), CSize(0, 0), NULL,
                            nIndex == 1 ? L"Selected" : L"Item", NULL, &m_strip, nIndex);
    };
    m_skin.m_nDockingStyle = 2;
    strip(m_skin, 0);
    m_skin.m_nDockingStyle = 3;
    strip(m_skin, 40);
    m_skin.m_nDockingStyle = 1;
    strip(m_skin, 80);
    {
        // The inner block ends these bindings before the themed ones are made. The colours are
        // built once under each, so the two bands show the same skin in its flat and its themed
        // look.
        painttest::ScopedBindings absent(CExtSystemLibrarySource::Nothing());
        m_skin2008.BuildColors();
        strip(m_skin2008, 120);
    }
    painttest::ScopedBindings themed(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000));
    m_skin2008.BuildColors();
    strip(m_skin2008, 160);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"studio_tab_items.png"), canvas.Handle(), 200,
                                        200, 2));
}

TEST_F(StudioTabItems, StripBorderIsOneShadowLineOutsideTheItems)
{
    const CRect rcClient(0, 0, 100, 60), rcItems(10, 10, 90, 50);
    const COLORREF clrLine = m_skin.GetColor(COLOR_BTNSHADOW), clrFace = m_skin.GetColor(1000);
    // The line lies just outside the item area, on the side facing the page. As a CRect excludes
    // its right and bottom, orientation 0 has it at y = 50 and orientation 2 at x = 90, while 1
    // and 3 have it at 9, one before the top and left of 10. The neighbouring inside pixel must
    // have the background colour, so the line is one pixel thick toward the items.
    const struct {
        DWORD dwOrientation;
        CPoint ptLine, ptInside;
    } rows[] = {{0, {50, 50}, {50, 49}}, {1, {50, 9}, {50, 10}}, {2, {90, 30}, {89, 30}}, {3, {9, 30}, {10, 30}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dwOrientation);
        Canvas canvas(100, 60, kUnpainted);
        m_skin.PaintTabStripBorder(canvas.DC(), rcClient, rcItems, rcItems, row.dwOrientation, false, &m_strip);
        EXPECT_EQ(ColorText(clrLine), ColorText(canvas.Pixel(row.ptLine.x, row.ptLine.y)));
        EXPECT_EQ(ColorText(clrFace), ColorText(canvas.Pixel(row.ptInside.x, row.ptInside.y)));
        EXPECT_EQ(ColorText(clrFace), ColorText(canvas.Pixel(0, 0)));
    }
    // Only tab strips get a border.
    Canvas none(100, 60, kUnpainted);
    // Without a window there is no strip to recognise, so neither line nor background is drawn and
    // all 6000 pixels stay as they were.
    m_skin.PaintTabStripBorder(none.DC(), rcClient, rcItems, rcItems, 0, false, NULL);
    EXPECT_EQ(100 * 60, none.Count(kUnpainted));
}

TEST_F(StudioTabItems, StripButtonsArePushButtonsWhenHovered)
{
    const CRect rc(0, 0, 16, 16);
    for (bool bHover : {false, true}) {
        SCOPED_TRACE(bHover ? "hovered" : "idle");
        Canvas ours(16, 16, kUnpainted), glyph(16, 16, kUnpainted);
        m_skin.PaintTabButton(ours.DC(), rc, -5, true, true, true, bHover, false, false, &m_strip);
        // The base class version draws the bare glyph, which is the whole of an idle button.
        // Calling it by its qualified name gives the reference picture from the same object and
        // colours.
        m_skin.CExtPaintManager::PaintTabButton(glyph.DC(), rc, -5, true, true, true, bHover, false, false, &m_strip,
                                                0, true);
        if (!bHover) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(ColorText(glyph.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
            continue;
        }
        // The push button's hover frame, and no background left.
        EXPECT_EQ(ColorText(m_skin.GetColor(2004)), ColorText(ours.Pixel(0, 8)));
        EXPECT_EQ(0, ours.Count(kUnpainted));
    }
}

TEST_F(StudioTabItems, FloatingResizableBarsHaveClassicCaptionButtons)
{
    // Both conditions have to hold for the classic button: the second row drops floating and the
    // third drops resizable, and each alone falls back to the XP button.
    const struct {
        const char* what;
        bool bFloating, bResizable, bClassic;
    } rows[] = {{"floating resizable", true, true, true}, {"docked", false, true, false}, {"fixed", true, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas ours(16, 16, kUnpainted), theirs(16, 16, kUnpainted);
        CExtPaintManager::NcAreaButtonPaintData data(NULL, CRect(0, 0, 16, 16), 1, true, false, true, row.bResizable,
                                                     true, row.bFloating);
        // The copy is taken before the first paint call, so the reference painter gets the same
        // input whatever that call does to its argument.
        CExtPaintManager::NcAreaButtonPaintData copy = data;
        m_skin.PaintNcAreaButton(ours.DC(), data);
        if (row.bClassic)
            m_skin.CExtPaintManager::PaintNcAreaButton(theirs.DC(), copy);
        else
            m_skin.CExtPaintManagerXP::PaintNcAreaButton(theirs.DC(), copy);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(ColorText(theirs.Pixel(x, y)), ColorText(ours.Pixel(x, y))) << x << "," << y;
    }
}

TEST_F(Studio2008TabItems, ItemSizesAndStripMetricsFollowTheVisualStyle)
{
    Canvas canvas(4, 4);
    CExtTabWnd grouped;
    grouped.ModifyTabStyle(0, CExtTabWnd::tabGroupMode);
    CExtTabOneNoteWnd notebook;
    {
        painttest::ScopedBindings absent(CExtSystemLibrarySource::Nothing());
        // The flat look adds 4 to the width and replaces the height: 50 x 30 becomes 54 x 21. A
        // strip in group mode keeps its size.
        CSize size(50, 30);
        m_skin2008.AdjustTabItemSize(&m_strip, NULL, canvas.DC(), size);
        EXPECT_EQ(CSize(54, 21), size);
        size = CSize(50, 30);
        m_skin2008.AdjustTabItemSize(&grouped, NULL, canvas.DC(), size);
        EXPECT_EQ(CSize(50, 30), size);
        // The return value tells whether the skin supplies the metric; under the flat look it does
        // not, and under the visual style below it answers 1 for an ordinary strip but declines
        // for a OneNote strip.
        int nValue = -1;
        EXPECT_FALSE(m_skin2008.QueryTabStripMetric(0, nValue, &m_strip));
    }
    painttest::ScopedBindings themed(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000));
    int nValue = -1;
    EXPECT_TRUE(m_skin2008.QueryTabStripMetric(0, nValue, &m_strip));
    EXPECT_EQ(1, nValue);
    EXPECT_FALSE(m_skin2008.QueryTabStripMetric(0, nValue, &notebook));
    CSize size(50, 30);
    m_skin2008.AdjustTabItemSize(&m_strip, NULL, canvas.DC(), size);
    // The extra width is the same as in the flat look, but the height comes from the visual style.
    // It is therefore not fixed to a number: it must be positive and differ from the 30 passed in,
    // which shows that it was replaced.
    EXPECT_EQ(54, size.cx);
    EXPECT_GT(size.cy, 0);
    EXPECT_NE(30, size.cy);
}

TEST_F(StudioTabItems, NearBorderAreaIsWhiteWithASelection)
{
    // A strip without items has no selection, which gives the second row its case.
    CExtTabWnd empty;
    const CRect rcClient(0, 0, 100, 60), rcItems(0, 0, 100, 20), rcNear(0, 20, 100, 24);
    const struct {
        const char* what;
        CExtTabWnd* pStrip;
        COLORREF clr;
    } rows[] = {{"selection", &m_strip, kSelectedFace}, {"no selection", &empty, m_skin.GetColor(1000)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Canvas canvas(100, 60, kUnpainted);
        m_skin.PaintTabClientArea(canvas.DC(), rcClient, rcItems, rcNear, 0, false, row.pStrip);
        // The near-border area covers rows 20 to 23. The two samples, one in the middle and one in
        // the lower left corner, show that the fill reaches its edges and is not limited to the
        // part under an item.
        EXPECT_EQ(ColorText(row.clr), ColorText(canvas.Pixel(50, 21)));
        EXPECT_EQ(ColorText(row.clr), ColorText(canvas.Pixel(0, 23)));
    }
}

TEST_F(StudioTabItems, RibbonPagesAreAFramedGradient)
{
    Canvas canvas(40, 30, kUnpainted);
    m_skin.PaintRibbonPage(canvas.DC(), CRect(0, 0, 40, 30), NULL);
    const COLORREF clrFrame = m_skin.GetColor(COLOR_BTNSHADOW);
    // The frame is inset 2 pixels at the left and right, so columns 2 and 37 carry the line and
    // columns 1 and 38 stay untouched. At the top it is not inset and starts in row 0.
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(1, 15)));
    EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(38, 15)));
    EXPECT_EQ(ColorText(clrFrame), ColorText(canvas.Pixel(2, 15)));
    EXPECT_EQ(ColorText(clrFrame), ColorText(canvas.Pixel(37, 15)));
    EXPECT_EQ(ColorText(clrFrame), ColorText(canvas.Pixel(20, 0)));
    // The gradient's first and last rows may be a few steps away from its end colours, so each
    // channel may differ by up to 6. The channel values are promoted to int before the
    // subtraction, so a negative difference reaches std::abs intact.
    auto isNear = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 6;
    };
    EXPECT_TRUE(isNear(m_skin.GetColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(20, 1))) << ColorText(canvas.Pixel(20, 1));
    EXPECT_TRUE(isNear(m_skin.GetColor(COLOR_BTNFACE), canvas.Pixel(20, 28))) << ColorText(canvas.Pixel(20, 28));
}

// Vertical text: "&File" shows "File" with the F underlined; with the
// strip's no-mnemonic style the text is drawn as it is.
TEST_F(StudioTabItems, VerticalTextUnderlinesItsMnemonic)
{
    m_skin.m_nDockingStyle = 2;
    // All three pictures use the same unselected item on the left side, so their backgrounds match
    // pixel for pixel and every difference comes from the text.
    auto paint = [&](Canvas& canvas, LPCTSTR lpszText) {
        m_skin.PaintTabItem(canvas.DC(), CRect(0, 0, 120, 120), true, false, false, false, false, false, false,
                            ItemRect(left), CSize(0, 0), NULL, lpszText, NULL, &m_strip, 2);
    };
    const COLORREF clrText = m_skin.GetColor(COLOR_BTNTEXT);
    Canvas marked(120, 120, kUnpainted), plain(120, 120, kUnpainted), unchanged(120, 120, kUnpainted);
    paint(marked, L"&File");
    paint(plain, L"File");
    m_strip.ModifyTabStyleEx(0, CExtTabWnd::tabExNoMnemonics);
    paint(unchanged, L"&File");
    // The style is taken off again, so the strip is back in its initial state for anything added
    // after this.
    m_strip.ModifyTabStyleEx(CExtTabWnd::tabExNoMnemonics, 0);
    // The marked text is the plain text plus an underline in the text colour.
    int nUnderline = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (marked.Pixel(x, y) != plain.Pixel(x, y)) {
                // Any differing pixel must have the text colour, which shows that the ampersand
                // was neither drawn nor allowed to move the letters: shifted text would leave
                // background pixels where the plain picture has text.
                ASSERT_EQ(ColorText(clrText), ColorText(marked.Pixel(x, y))) << x << "," << y;
                ++nUnderline;
            }
    EXPECT_GT(nUnderline, 2);
    // Guards the comparison itself, as two pictures without text would also match.
    EXPECT_GT(plain.Count(clrText), 0);
    // Unchanged: an ampersand more, and no underline of the F.
    int nDifferent = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            nDifferent += unchanged.Pixel(x, y) != marked.Pixel(x, y);
    EXPECT_GT(nDifferent, nUnderline);
}

// A strip of document windows: its forced tab colour replaces the look's.
class StudioMdiStrip : public CExtTabWnd {
public:
    // The painters ask the strip this question to decide whether a forced colour applies; the loop
    // in the test below paints the same item for this strip and an ordinary one to show the
    // difference.
    bool IsMdiTabStrip() const override { return true; }
};

TEST_F(Studio2008TabItems, ForcedColoursOfDocumentStrips)
{
    StudioMdiStrip mdi;
    for (int i = 0; i < 3; ++i)
        mdi.InsertItem(NULL, NULL, 0, -1, 0, false);
    // Item 0 is selected in both strips, so the two pictures of the loop differ in the kind of
    // strip alone.
    mdi.SetCurSel(0);
    const COLORREF clrForced = RGB(200, 30, 30);
    const CPoint centre = ItemRect(top).CenterPoint();
    // Studio 2005, sloped: even the selected item takes the colour.
    m_skin.m_nDockingStyle = 2;
    m_strip.SetCurSel(0);
    // The cast gives both elements the type CExtTabWnd*, which a braced list in a range-based for
    // needs in order to deduce its element type.
    for (CExtTabWnd* pStrip : {(CExtTabWnd*)&mdi, &m_strip}) {
        Canvas sloped(120, 120, kUnpainted);
        m_skin.PaintTabItem(sloped.DC(), CRect(0, 0, 120, 120), true, true, true, false, false, false, false,
                            ItemRect(top), CSize(0, 0), NULL, NULL, NULL, pStrip, 0, COLORREF(-1), clrForced);
        // An ordinary strip keeps the plain selected face.
        EXPECT_EQ(ColorText(pStrip == &mdi ? clrForced : kSelectedFace), ColorText(sloped.Pixel(centre.x, centre.y)));
    }

    // Studio 2008, themed: a faint tab of the colour's hue, a quarter over
    // the background.
    painttest::ScopedBindings themed(CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000));
    m_skin2008.BuildColors();
    Canvas plain(120, 120, kUnpainted), tinted(120, 120, kUnpainted);
    m_skin2008.PaintTabItem(plain.DC(), CRect(0, 0, 120, 120), true, true, false, false, false, false, false,
                            ItemRect(top), CSize(0, 0), NULL, NULL, NULL, &mdi, 1);
    m_skin2008.PaintTabItem(tinted.DC(), CRect(0, 0, 120, 120), true, true, false, false, false, false, false,
                            ItemRect(top), CSize(0, 0), NULL, NULL, NULL, &mdi, 1, COLORREF(-1), clrForced);
    const COLORREF clrPlain = plain.Pixel(centre.x, centre.y), clrTinted = tinted.Pixel(centre.x, centre.y);
    // The untinted tab is light, which makes the dark values below a result of the forced colour.
    EXPECT_GT(GetGValue(clrPlain), 150) << ColorText(clrPlain);
    // The theme's own pixels go into the result, so the channels are held to bounds and not to
    // exact values. The last two checks rule out a tab that was not painted at all and keep the
    // order of the forced colour, whose red of 200 exceeds its blue of 30.
    EXPECT_LE(GetRValue(clrTinted), 70) << ColorText(clrTinted);
    EXPECT_LE(GetGValue(clrTinted), 70) << ColorText(clrTinted);
    EXPECT_NE(ColorText(kUnpainted), ColorText(clrTinted));
    EXPECT_GE(GetRValue(clrTinted), GetBValue(clrTinted)) << ColorText(clrTinted);
}

}  // namespace
