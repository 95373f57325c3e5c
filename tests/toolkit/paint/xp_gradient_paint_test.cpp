// The flat look's colour ids that a derived skin may set: gradients of
// push buttons per state, the drop-down arrow's colours, the gradient of a
// popup menu's icon column and of its check background, and the hook that
// paints a check background instead of the skin. Unset, as in the flat
// look itself, everything stays solid.
#include "BarPaintTestSupport.h"

#include "ExtColor.h"
#include "ExtPopupMenuWnd.h"

#include <cstdlib>

namespace {

using namespace buttontest;
// Paints push buttons, menu items and separators into off-screen canvases and reads single pixels
// or whole areas back. The fixture holds two skins: one fills in the gradient and arrow ids in its
// constructor, the other leaves them as the base class set them. A test builds its paint data
// through a helper, changes a few fields by name, calls the skin's paint method and compares the
// result with colours asked from the same skin. Gradient ends are compared with a tolerance, solid
// areas by an exact pixel count. Menu items also carry a stub menu, which supplies the reading
// direction.
typedef CExtPaintManager::PushButtonPaintData PushData;
typedef CExtPaintManager::PAINTMENUITEMDATA ItemData;

// Colour-table entries far enough apart to tell the ends of a gradient.
const int kBlackId = COLOR_WINDOWTEXT, kWhiteId = COLOR_WINDOW, kBlueId = COLOR_HIGHLIGHT;

// The flat look with gradients for everything.
class CGradientSkin : public CReadyXP {
public:
    // The base constructor has finished by the time this body runs, so these assignments replace
    // whatever ids it set.
    CGradientSkin()
    {
        // One row per button state: hovered, pressed, then both together. The first id is the top
        // or left end and the second the bottom or right end. An idle default button also draws on
        // the first row, lightened.
        const int pairs[3][2] = {{kBlackId, kWhiteId}, {kWhiteId, kBlackId}, {kBlueId, kWhiteId}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                m_nButtonGradientIds[i][j] = pairs[i][j];
        // Index 0 colours the arrow of an enabled button, index 1 that of a disabled one.
        m_nButtonArrowIds[0] = kBlueId;
        m_nButtonArrowIds[1] = kWhiteId;
        // Row 0 is for ordinary items and row 1 for rarely used ones. The ids run from the menu's
        // outer edge through the middle to the inner edge, so a right-to-left menu shows them
        // mirrored.
        const int columns[2][3] = {{kBlackId, kBlueId, kWhiteId}, {kWhiteId, kBlueId, kBlackId}};
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                m_nMenuColumnIds[i][j] = columns[i][j];
        // Top end first, then bottom. The mark's box and the toggle's box both use this pair.
        m_nMenuCheckGradientIds[0] = kBlackId;
        m_nMenuCheckGradientIds[1] = kWhiteId;
    }
    // Returning true claims the background as painted. Nothing is drawn here on purpose of the
    // claim, so the pixels already in the column stay visible and a test can tell that the skin
    // did not paint over them.
    bool PaintMenuCheckBackground(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rc) override
    {
        if (!m_bClaimCheckBackground)
            return CReadyXP::PaintMenuCheckBackground(dc, data, rc);
        ++m_nClaims;
        return true;
    }
    // Off at first, so the gradient checks reach the base implementation; a test switches it on
    // when it wants the hook to answer.
    bool m_bClaimCheckBackground = false;
    // Counts claimed calls only; calls passed on to the base class leave it unchanged.
    int m_nClaims = 0;
};

// A menu that answers its own right-to-left query.
class CGradientMenuStub : public CExtPopupMenuWnd {
public:
    // The menu is never created as a window. The paint code receives it as a plain object pointer,
    // through the item data or a separator argument.
    explicit CGradientMenuStub(bool bRightToLeft) : m_bRightToLeft(bRightToLeft) {}
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    bool m_bRightToLeft;
};

// Gradient steps and rounding move the ends by a few levels.
bool NearGradient(COLORREF a, COLORREF b, int nTolerance = 24)
{
    // All three channels must be within the tolerance, limits included: with 24, levels 0 and 24
    // match but 0 and 25 do not. The channel values widen to int before the subtraction, so a
    // negative difference is handled by abs.
    return abs(GetRValue(a) - GetRValue(b)) <= nTolerance && abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}
// The message prints a COLORREF in hex, which reads blue, green, red from left to right: pure red
// appears as ff, pure blue as ff0000.
#define EXPECT_NEAR_COLOR(expected, actual) \
    EXPECT_TRUE(NearGradient(expected, actual)) << std::hex << "expected " << (expected) << ", got " << (actual)
// Short gradients (a 20-pixel box) move by more per pixel.
#define EXPECT_NEAR_COLOR_SHORT(expected, actual) \
    EXPECT_TRUE(NearGradient(expected, actual, 40)) << std::hex << "expected " << (expected) << ", got " << (actual)

// Googletest builds a new fixture for each test and parameter value, so the claim flag and counter
// of m_skin never carry over from one test to the next.
class XpGradients : public BindingsTest {
protected:
    // Looks ids up in the gradient skin only. Checks on m_plain have to ask m_plain itself.
    COLORREF Color(int n) { return m_skin.GetColor(n); }
    CGradientSkin m_skin;
    CReadyXP m_plain;
};
// testing::Bool() runs the tests of this fixture twice, once with false and once with true.
INSTANTIATE_TEST_SUITE_P(Bindings, XpGradients, testing::Bool(), BindingsName);

// The constructor takes its flags by position, which is hard to read at a call. Tests therefore
// start from this fixed set and assign the fields they vary by name on the returned object.
PushData GradientButton(const RECT& rc, bool bHorizontal = true)
{
    return PushData(NULL, bHorizontal, rc, L"", NULL, true, false, false, false, true, true, false, false, 9);
}

TEST_P(XpGradients, HorizontalButtonsRunTheirStatesPairFromTopToBottom)
{
    // Hover and press together select a pair of their own; neither single state wins over the
    // other.
    struct Case {
        const char* pszState;
        bool bHover, bPressed;
        int nTop, nBottom;
    } cases[] = {
        {"hovered", true, false, kBlackId, kWhiteId},
        {"pressed", false, true, kWhiteId, kBlackId},
        {"hovered and pressed", true, true, kBlueId, kWhiteId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszState);
        // A new canvas per state, so no pixel left by the previous one can satisfy a check.
        mfctest::Canvas canvas(60, 40, kPaper);
        PushData data = GradientButton(CRect(0, 0, 60, 40));
        data.m_bHover = c.bHover;
        data.m_bPressed = c.bPressed;
        m_skin.PaintPushButton(canvas.DC(), data);
        // Inside the one-pixel frame.
        EXPECT_NEAR_COLOR(Color(c.nTop), canvas.Pixel(30, 1));
        // The canvas is 40 high and the frame takes rows 0 and 39, so the gradient ends at row 38.
        EXPECT_NEAR_COLOR(Color(c.nBottom), canvas.Pixel(30, 38));
        // The same colour along each row.
        EXPECT_EQ(canvas.Pixel(2, 20), canvas.Pixel(57, 20));
        // The frame is a solid line, so its corner is compared exactly, without the gradient
        // tolerance.
        EXPECT_EQ(canvas.Pixel(0, 0), Color(2004));
    }
}

TEST_P(XpGradients, VerticalButtonsRunTheirPairFromLeftToRight)
{
    // The orientation flag turns the gradient's axis. The size is swapped as well, so the ends lie
    // in columns 1 and 38 and the colour must be constant down a column instead of along a row.
    mfctest::Canvas canvas(40, 60, kPaper);
    PushData data = GradientButton(CRect(0, 0, 40, 60), false);
    data.m_bHover = true;
    m_skin.PaintPushButton(canvas.DC(), data);
    EXPECT_NEAR_COLOR(Color(kBlackId), canvas.Pixel(1, 30));
    EXPECT_NEAR_COLOR(Color(kWhiteId), canvas.Pixel(38, 30));
    EXPECT_EQ(canvas.Pixel(20, 2), canvas.Pixel(20, 57));
}

TEST_P(XpGradients, IdleDefaultButtonLightensItsPair)
{
    mfctest::Canvas canvas(60, 40, kPaper);
    PushData data = GradientButton(CRect(0, 0, 60, 40));
    // Neither hover nor press is set, so the default flag alone has to bring the gradient in.
    // Without that flag the same idle button is filled solid, as the next test checks.
    data.m_bFlat = false;
    data.m_bDefault = true;
    m_skin.PaintPushButton(canvas.DC(), data);
    // The expected ends are made by the same kind of adjustment, 0.2 on the lightness argument
    // alone. GetNearestColor then maps the result to a colour the canvas can really hold.
    const COLORREF clrTop = canvas.DC().GetNearestColor(ColorAdjustHLS(Color(kBlackId), 0.0, 0.2, 0.0));
    const COLORREF clrBottom = canvas.DC().GetNearestColor(ColorAdjustHLS(Color(kWhiteId), 0.0, 0.2, 0.0));
    EXPECT_NEAR_COLOR(clrTop, canvas.Pixel(30, 1));
    EXPECT_NEAR_COLOR(clrBottom, canvas.Pixel(30, 38));
}

TEST_P(XpGradients, IdleButtonsAndOwnBackgroundsStaySolid)
{
    {
        // An idle button that is not the default one ignores the pairs. The rectangle from 1, 1 to
        // 59, 39 leaves out the frame, and a count of 0 means no pixel inside differs from the
        // face colour.
        mfctest::Canvas canvas(60, 40, kPaper);
        PushData data = GradientButton(CRect(0, 0, 60, 40));
        data.m_bFlat = false;
        m_skin.PaintPushButton(canvas.DC(), data);
        EXPECT_EQ(CountOther(canvas, Color(COLOR_3DFACE), CRect(1, 1, 59, 39)), 0);
    }
    {
        mfctest::Canvas canvas(60, 40, kPaper);
        PushData data = GradientButton(CRect(0, 0, 60, 40));
        data.m_bHover = true;
        // A background colour given with the button takes precedence over the hover pair, although
        // the skin has one set.
        data.m_clrBackground = RGB(10, 120, 10);
        m_skin.PaintPushButton(canvas.DC(), data);
        EXPECT_EQ(CountOther(canvas, RGB(10, 120, 10), CRect(1, 1, 59, 39)), 0);
    }
}

TEST_P(XpGradients, UnsetPairsFillSolid)
{
    // Hover stays on in both rounds, so the second one is hovered and pressed together; that
    // combination must fall back to the pressed colour 2003, not to the hover colour 1001.
    for (bool bPressed : {false, true}) {
        mfctest::Canvas canvas(60, 40, kPaper);
        PushData data = GradientButton(CRect(0, 0, 60, 40));
        data.m_bHover = true;
        data.m_bPressed = bPressed;
        m_plain.PaintPushButton(canvas.DC(), data);
        const COLORREF clrFill = m_plain.GetColor(bPressed ? 2003 : 1001);
        EXPECT_EQ(CountOther(canvas, clrFill, CRect(1, 1, 59, 39)), 0) << bPressed;
    }
}

TEST_P(XpGradients, DropDownArrowTakesTheSkinsColours)
{
    // Covers both entries of the arrow ids: blue when enabled, white when disabled.
    for (bool bEnabled : {true, false}) {
        mfctest::Canvas canvas(60, 24, kPaper);
        PushData data = GradientButton(CRect(0, 0, 60, 24));
        data.m_bFlat = false;
        data.m_bEnabled = bEnabled;
        data.m_bDropDown = true;
        m_skin.PaintPushButton(canvas.DC(), data);
        // The last ten columns inside the frame, 10 x 22 = 220 pixels. The triangle has rows of 5,
        // 3 and 1 pixels, so 220 - 9 = 211 pixels must have some other colour.
        const CRect rcDropDown(49, 1, 59, 23);
        const COLORREF clrArrow = Color(bEnabled ? kBlueId : kWhiteId);
        // The 5 x 3 triangle: 9 pixels.
        EXPECT_EQ(CountOther(canvas, clrArrow, rcDropDown), rcDropDown.Width() * rcDropDown.Height() - 9)
            << bEnabled;

        // The same button in the plain skin, where the arrow falls back to the button text colour,
        // or to the shadow colour when disabled. The pixel count shows that the shape does not
        // change with the colours.
        mfctest::Canvas plain(60, 24, kPaper);
        PushData plainData = GradientButton(CRect(0, 0, 60, 24));
        plainData.m_bFlat = false;
        plainData.m_bEnabled = bEnabled;
        plainData.m_bDropDown = true;
        m_plain.PaintPushButton(plain.DC(), plainData);
        const COLORREF clrPlain = m_plain.GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_3DSHADOW);
        EXPECT_EQ(CountOther(plain, clrPlain, rcDropDown), rcDropDown.Width() * rcDropDown.Height() - 9) << bEnabled;
    }
}

// The icon column covers x 0 to 23 of a left-to-right item; x 24 and beyond belong to the text
// part.
const int kGradientWidth = 200, kGradientHeight = 24, kGradientIconArea = 24;

// The same rectangle is passed twice, so the item fills the whole canvas. Marks and toggles are
// switched on later by field name.
ItemData Item(CObject* pMenu, bool bRarelyUsed = false)
{
    const CRect rc(0, 0, kGradientWidth, kGradientHeight);
    return ItemData(pMenu, rc, rc, kGradientIconArea, L"Item", L"", NULL, false, false, false, false, false, true,
                    bRarelyUsed, false, false, 100);
}

TEST_P(XpGradients, MenuIconColumnRunsFromTheOuterEdgeInward)
{
    // The right-to-left case expects the same ids as the ordinary one, because the positions are
    // measured from the outer edge.
    struct Case {
        bool bRarelyUsed, bRightToLeft;
        int nOuter, nMiddle, nInner;
    } cases[] = {
        {false, false, kBlackId, kBlueId, kWhiteId},
        {true, false, kWhiteId, kBlueId, kBlackId},
        {false, true, kBlackId, kBlueId, kWhiteId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bRightToLeft ? "right to left" : (c.bRarelyUsed ? "rarely used" : "ordinary"));
        CGradientMenuStub menu(c.bRightToLeft);
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        ItemData data = Item(&menu, c.bRarelyUsed);
        m_skin.PaintMenuItem(canvas.DC(), data);
        // Turns a distance from the outer edge into a canvas x. Right to left, distance 0 is x
        // 199, 23 is x 176 and 25 is x 174, so one set of checks serves both directions.
        auto at = [&](int x) { return canvas.Pixel(c.bRightToLeft ? kGradientWidth - 1 - x : x, 12); };
        EXPECT_NEAR_COLOR(Color(c.nOuter), at(0));
        EXPECT_NEAR_COLOR(Color(c.nMiddle), at(kGradientIconArea / 2));
        EXPECT_NEAR_COLOR(Color(c.nInner), at(kGradientIconArea - 1));
        // The rest of the item stays in its own colour.
        EXPECT_EQ(at(kGradientIconArea + 1), Color(2001));
    }
}

TEST_P(XpGradients, MenuIconColumnIsSolidOnLowColourDisplaysAndWhenUnset)
{
    CGradientMenuStub menu(false);
    {
        // Declared before the canvas in a block of its own, so it is in force while the item is
        // painted and destroyed before the second half of the test.
        bartest::ScopedScreenDepth depth(8);
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        ItemData data = Item(&menu);
        m_skin.PaintMenuItem(canvas.DC(), data);
        // The skin has column ids set, yet at 8 bits per pixel the whole column must be the plain
        // colour 1000.
        EXPECT_EQ(CountOther(canvas, Color(1000), CRect(0, 0, kGradientIconArea, kGradientHeight)), 0);
    }
    mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
    // At the normal depth it is the unset ids that keep the column solid. A rarely used item is
    // taken, so the expected colour is 2006 and not 1000.
    ItemData data = Item(&menu, true);
    m_plain.PaintMenuItem(canvas.DC(), data);
    EXPECT_EQ(CountOther(canvas, m_plain.GetColor(2006), CRect(0, 0, kGradientIconArea, kGradientHeight)), 0);
}

TEST_P(XpGradients, SeparatorItemsShareTheColumnGradient)
{
    CGradientMenuStub menu(false);
    mfctest::Canvas canvas(kGradientWidth, 9, kPaper);
    // Separators have a paint call of their own, with the icon width and the menu passed directly.
    // Their column must show the same ends as the items', or the strip would break at a separator.
    m_skin.PaintMenuSeparatorItem(canvas.DC(), CRect(0, 0, kGradientWidth, 9), kGradientIconArea, false, false, &menu);
    EXPECT_NEAR_COLOR(Color(kBlackId), canvas.Pixel(0, 1));
    EXPECT_NEAR_COLOR(Color(kWhiteId), canvas.Pixel(kGradientIconArea - 1, 1));
}

TEST_P(XpGradients, CheckBackgroundRunsFromTopToBottomUnlessTheHookPaintsIt)
{
    CGradientMenuStub menu(false);
    // The check box of a mark: 16 x 16 in the column, grown by 2.
    const CRect rcMark(CPoint((kGradientIconArea - 16) / 2 - 1 - 2, 4 - 2), CSize(20, 20));
    {
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        ItemData data = Item(&menu);
        data.m_bChecked = true;
        m_skin.PaintMenuItem(canvas.DC(), data);
        // The rectangle works out as left 1, top 2, right 21, bottom 22. The frame corner is
        // therefore at 1, 2 and the gradient's ends are read just inside it, at 2, 3 and 2, 20.
        EXPECT_EQ(canvas.Pixel(rcMark.left, rcMark.top), Color(2004));
        EXPECT_NEAR_COLOR_SHORT(Color(kBlackId), canvas.Pixel(rcMark.left + 1, rcMark.top + 1));
        EXPECT_NEAR_COLOR_SHORT(Color(kWhiteId), canvas.Pixel(rcMark.left + 1, rcMark.bottom - 2));
    }
    {
        // The toggle box too.
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        ItemData data = Item(&menu);
        // Twice the usual column width. The toggle's box is then read at 2, 2 and 2, 21.
        data.m_nIconAreaWidth = 48;
        data.m_bHasToggle = true;
        data.m_bToggleChecked = true;
        m_skin.PaintMenuItem(canvas.DC(), data);
        EXPECT_NEAR_COLOR_SHORT(Color(kBlackId), canvas.Pixel(2, 2));
        EXPECT_NEAR_COLOR_SHORT(Color(kWhiteId), canvas.Pixel(2, kGradientHeight - 3));
    }
    {
        // Stays on for the rest of the test, which does no harm because the last block paints with
        // m_plain.
        m_skin.m_bClaimCheckBackground = true;
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        ItemData data = Item(&menu);
        data.m_bChecked = true;
        m_skin.PaintMenuItem(canvas.DC(), data);
        // One checked item asks the hook once. The two blocks above also painted checks, but with
        // the claim off they were not counted.
        EXPECT_EQ(m_skin.m_nClaims, 1);
        // The column's gradient shows through; the frame is still drawn.
        EXPECT_EQ(canvas.Pixel(rcMark.left, rcMark.top), Color(2004));
        // A check gradient would be near its white end here, while the column's own gradient at x
        // 2 is still close to its black end.
        EXPECT_NE(canvas.Pixel(rcMark.left + 1, rcMark.bottom - 2), Color(kWhiteId));
    }
    {
        // Unset, the solid check background of the flat look.
        mfctest::Canvas canvas(kGradientWidth, kGradientHeight, kPaper);
        // Both ends are read again and must be the same colour, so a leftover gradient would show.
        ItemData data = Item(&menu);
        data.m_bChecked = true;
        m_plain.PaintMenuItem(canvas.DC(), data);
        EXPECT_EQ(canvas.Pixel(rcMark.left + 1, rcMark.top + 1), m_plain.GetColor(1001));
        EXPECT_EQ(canvas.Pixel(rcMark.left + 1, rcMark.bottom - 2), m_plain.GetColor(1001));
    }
}

}  // namespace
