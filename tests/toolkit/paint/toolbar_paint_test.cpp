// Toolbar painting: the expand button (chevron) with its arrow and double
// chevron per orientation and state, and the toolbar's leading space.
#include "BarPaintTestSupport.h"

#include "GdiObjectCount.h"

namespace {

using namespace buttontest;
using namespace bartest;

class ToolbarPaint : public ModeTest {
protected:
    // The glyph areas are inside the button's frame.
    static CRect Inside(const CRect& rc)
    {
        CRect r = rc;
        r.DeflateRect(1, 1);
        return r;
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, ToolbarPaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(ToolbarPaint, EnabledChevronShowsArrowAndDoubleChevronInPlace)
{
    struct Case {
        bool bHorizontal;
        CRect rcButton;
        CRect arrow; // where the arrow goes
        CRect chevron, chevronXp; // where the double chevron goes
    } cases[] = {
        // Horizontal bar: the 5 x 3 arrow centred 3 px above the bottom, the
        // 8 x 5 chevron centred 3 px below the top (flat look: 1 px right).
        {true, CRect(0, 0, 13, 22), CRect(4, 16, 9, 19), CRect(2, 3, 10, 8), CRect(3, 3, 11, 8)},
        // Vertical bar: the 3 x 5 arrow 3 px right of the left edge, the
        // 5 x 8 chevron 3 px left of the right edge (flat look: 1 px lower).
        {false, CRect(0, 0, 22, 13), CRect(3, 4, 6, 9), CRect(14, 2, 19, 10), CRect(14, 3, 19, 11)},
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(c.rcButton.right, c.rcButton.bottom, kPaper);
        pm().PaintToolbarExpandButton(canvas.DC(), c.rcButton, c.bHorizontal, false, true, false, false);
        const COLORREF clr = Color(1015);
        const CRect& chevron = IsXp() ? c.chevronXp : c.chevron;
        CRect rcArrowArea = c.bHorizontal ? CRect(1, 12, 12, 21) : CRect(1, 1, 10, 12);
        CRect rcChevronArea = c.bHorizontal ? CRect(1, 1, 12, 12) : CRect(10, 1, 21, 12);
        EXPECT_EQ(ColorBox(canvas, clr, rcArrowArea), c.arrow) << c.bHorizontal;
        EXPECT_EQ(ColorBox(canvas, clr, rcChevronArea), chevron) << c.bHorizontal;
        // Idle and flat: the bar's face, no frame.
        EXPECT_EQ(canvas.Pixel(0, 0), Color(1000));

        // Without hidden buttons only the arrow.
        mfctest::Canvas arrowOnly(c.rcButton.right, c.rcButton.bottom, kPaper);
        pm().PaintToolbarExpandButton(arrowOnly.DC(), c.rcButton, c.bHorizontal, true, true, false, false);
        EXPECT_EQ(ColorBox(arrowOnly, clr, Inside(c.rcButton)), c.arrow) << c.bHorizontal;
    }
}

class ToolbarPaintXP : public BindingsTest {};
INSTANTIATE_TEST_SUITE_P(Bindings, ToolbarPaintXP, testing::Bool(), BindingsName);

TEST_P(ToolbarPaintXP, SwapOptionExchangesTheArrowAndTheChevronPlaces)
{
    CReadyXP pm;
    pm.m_nXpFlags |= CExtPaintManagerXP::xpChevronOption;
    mfctest::Canvas canvas(13, 22, kPaper);
    pm.PaintToolbarExpandButton(canvas.DC(), CRect(0, 0, 13, 22), true, false, true, false, false);
    const COLORREF clr = pm.GetColor(1015);
    // The arrow where the chevron was, the chevron at the arrow's corner.
    EXPECT_EQ(ColorBox(canvas, clr, CRect(1, 1, 12, 8)), CRect(3, 3, 8, 6));
    EXPECT_EQ(ColorBox(canvas, clr, CRect(1, 12, 12, 21)), CRect(4, 16, 12, 21));
}

TEST_P(ToolbarPaint, PressedChevronGlyphsMoveByThePressedTextOffset)
{
    const CRect rcButton(0, 0, 13, 22);
    mfctest::Canvas canvas(13, 22, kPaper);
    pm().PaintToolbarExpandButton(canvas.DC(), rcButton, true, false, true, true, true);
    const CSize offset = pm().GetPushButtonTextOffset();
    EXPECT_EQ(offset, IsXp() ? CSize(0, 0) : CSize(1, 1));
    CRect arrow(4, 16, 9, 19);
    arrow.OffsetRect(offset);
    EXPECT_EQ(ColorBox(canvas, Color(1015), CRect(2, 13, 11, 21)), arrow);
}

TEST_P(ToolbarPaint, DisabledChevronPaintsOnlyTheArrow)
{
    for (bool bHorizontal : {true, false}) {
        const CRect rcButton = bHorizontal ? CRect(0, 0, 13, 22) : CRect(0, 0, 22, 13);
        const CRect arrow = bHorizontal ? CRect(4, 16, 9, 19) : CRect(3, 4, 6, 9);
        mfctest::Canvas canvas(rcButton.right, rcButton.bottom, kPaper);
        pm().PaintToolbarExpandButton(canvas.DC(), rcButton, bHorizontal, false, false, false, true);
        EXPECT_EQ(ColorBox(canvas, Color(1015), Inside(rcButton)), CRect(0, 0, 0, 0)) << bHorizontal;
        EXPECT_EQ(ColorBox(canvas, Color(COLOR_3DSHADOW), Inside(rcButton)), arrow) << bHorizontal;
        const CRect relief = ColorBox(canvas, Color(COLOR_3DHILIGHT), Inside(rcButton));
        if (IsXp())
            EXPECT_TRUE(relief.IsRectEmpty()) << bHorizontal;
        else {
            // The relief copy one pixel right and down shows below and right.
            EXPECT_FALSE(relief.IsRectEmpty());
            EXPECT_EQ(relief.right, arrow.right + 1) << bHorizontal;
            EXPECT_EQ(relief.bottom, arrow.bottom + 1) << bHorizontal;
        }
    }
}

TEST_P(ToolbarPaint, HoveredChevronIsAFramedFlatButton)
{
    const CRect rcButton(0, 0, 13, 22);
    mfctest::Canvas canvas(13, 22, kPaper);
    pm().PaintToolbarExpandButton(canvas.DC(), rcButton, true, false, true, false, true);
    if (IsXp()) {
        EXPECT_EQ(canvas.Pixel(0, 10), Color(2004));
        EXPECT_EQ(canvas.Pixel(1, 10), Color(1001));
    } else {
        EXPECT_EQ(canvas.Pixel(0, 10), Color(1006));
        EXPECT_EQ(canvas.Pixel(12, 10), Color(1009));
    }
    // Transparent and idle: the background is left alone.
    mfctest::Canvas transparent(13, 22, kPaper);
    pm().PaintToolbarExpandButton(transparent.DC(), rcButton, true, true, true, false, false, NULL, 0, true);
    EXPECT_EQ(transparent.Pixel(1, 1), kPaper);
    // An inverted rectangle is turned round first.
    mfctest::Canvas inverted(13, 22, kPaper);
    pm().PaintToolbarExpandButton(inverted.DC(), CRect(13, 22, 0, 0), true, false, true, false, false);
    EXPECT_EQ(ColorBox(inverted, Color(1015), CRect(1, 12, 12, 21)), CRect(4, 16, 9, 19));
}

TEST_P(ToolbarPaint, LeadingSpaceIsZeroForTheMenuBarOnly)
{
    CExtMenuControlBar menuBar;
    CExtToolControlBar toolbar;
    CExtControlBar pane;
    EXPECT_EQ(pm().GetToolbarLeadingSpace(&menuBar), 0);
    EXPECT_EQ(pm().GetToolbarLeadingSpace(&toolbar), 6);
    EXPECT_EQ(pm().GetToolbarLeadingSpace(&pane), 6);
    EXPECT_EQ(pm().GetToolbarLeadingSpace(NULL), 6);
}

TEST_P(ToolbarPaint, ToolbarClientAreaAsksTheParentsOnlyWithTheOption)
{
    // With the switch off nothing answers, so both fill the face colour.
    CInheritingToolbar inheriting;
    CExtToolControlBar plain;
    for (CObject* pBar : {(CObject*)&inheriting, (CObject*)&plain}) {
        mfctest::Canvas canvas(20, 20, kPaper);
        pm().PaintControlBarClientArea(canvas.DC(), CRect(0, 0, 20, 20), pBar);
        EXPECT_EQ(CountOther(canvas, Color(1000), CRect(0, 0, 20, 20)), 0);
    }
}

TEST_P(ToolbarPaint, ChevronLeavesTheDcAndGdiObjectsAsFound)
{
    mfctest::Canvas canvas(22, 22, kPaper);
    SetOddDcState(canvas.Handle());
    const DcState before(canvas.Handle());
    const int nObjects = qlmtest::CountGdiObjects();
    for (int i = 0; i < 100; ++i)
        pm().PaintToolbarExpandButton(canvas.DC(), CRect(0, 0, 22, 22), i & 1, i & 2, i & 4, i & 8, i & 16);
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
}

}  // namespace
