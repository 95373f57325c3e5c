// Ribbon painting in the base look: collapsed and expanded groups, the page
// background, separators, tabs, caption-area buttons, bar buttons drawn as
// push buttons, the dialog launcher and the gallery's background, view
// rectangle and in-place scroll buttons.
#include "ButtonPaintTestSupport.h"
#include "RibbonTestSupport.h"

#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace buttontest;
using ribbontest::SolidIcon;
using ribbontest::StubBarButton;
using ribbontest::StubGroup;
typedef CExtPaintManager::PushButtonPaintData ButtonData;
typedef CExtRibbonGalleryInplaceScrollBar GalleryBar;

// Tests find an icon by searching a canvas for exactly this colour, so it must differ from the
// paper and from the system colours the looks paint with.
const COLORREF kRibbonIconColor = RGB(200, 30, 30);

// Colours a base-look skin answers, and the two ribbon answers a skin may
// change.
class CRibbonSkin : public CReadyBase {
public:
    // Both answers ignore their arguments, so one flag settles the matter for every group painted
    // with this skin.
    bool RibbonIsGroupCaptionAtTop(CExtBarButton*, LPARAM) override { return m_bCaptionAtTop; }
    bool RibbonIsGroupCollapsedSkinned(CObject*, LPARAM) override { return m_bCollapsedSkinned; }
    // Tests that need the band at the bottom clear this before painting, and a test that paints
    // more groups afterwards has to set it again.
    bool m_bCaptionAtTop = true;
    // With false, the ribbon bar's own caption flag decides whether a group shows its band. With
    // true, the band stays even when that flag is off.
    bool m_bCollapsedSkinned = false;
};

// A gallery whose owner button keyboard navigation highlights when asked.
// An in-place gallery makes its scroll bar as it is created, but a hidden
// gallery lays it out nowhere: with bScrollBar the bar is put at the right
// edge here (a gallery out of place gets one made there); without it an
// in-place gallery's bar is destroyed.
class CGallery : public CExtRibbonGalleryWnd {
public:
    // Ends in one of two states whatever bInplace says: with bScrollBar there is a bar at (65,
    // 0)-(80, 60), without it there is no bar window at all.
    CGallery(bool bInplace, bool bOwnerKeyboardHot, bool bScrollBar = false) : m_bOwnerKeyboardHot(bOwnerKeyboardHot)
    {
        // Has to come before CreateEx, because the gallery looks at this flag during creation to
        // decide whether it makes its own bar.
        if (bInplace)
            m_dwGalleryFlags |= galleryInplace;
        // A popup without WS_VISIBLE or border styles stays hidden, and its client area is the
        // full 80 by 60 that the background test counts on.
        CreateEx(0, NULL, L"gallery", WS_POPUP, 0, 0, 80, 60, NULL, NULL);
        // Recorded before the branches below create or destroy anything, so it tells what the
        // gallery did by itself.
        m_bMadeItsScrollBar = m_wndScrollBarInplace.GetSafeHwnd() != NULL;
        const CRect rcBar(65, 0, 80, 60);
        if (!bScrollBar) {
            if (m_bMadeItsScrollBar)
                m_wndScrollBarInplace.DestroyWindow();
        } else if (m_bMadeItsScrollBar) {
            // FALSE skips the repaint, since the tests paint the bar themselves through the paint
            // manager.
            m_wndScrollBarInplace.MoveWindow(rcBar, FALSE);
        } else {
            m_wndScrollBarInplace.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rcBar, this, 1);
        }
    }
    // The bar goes first, while its parent window still exists. The handle is checked because a
    // gallery built without bScrollBar has no bar window left to destroy.
    ~CGallery() override
    {
        if (m_wndScrollBarInplace.GetSafeHwnd() != NULL)
            m_wndScrollBarInplace.DestroyWindow();
        DestroyWindow();
    }
    bool IsOwnerKeyboardHot() const override { return m_bOwnerKeyboardHot; }
    bool m_bOwnerKeyboardHot;
    bool m_bMadeItsScrollBar = false;
};

// Compares channel by channel. The channel values are bytes that promote to int, so the difference
// may go negative before abs takes it: 243 against 250 gives 7 and passes, 241 against 250 gives 9
// and fails.
bool Near(COLORREF a, COLORREF b, int nTolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// The difference box encloses every pixel that differs, so an empty box means the two canvases
// match over the whole cx by cy area.
bool SameCanvas(const mfctest::Canvas& a, const mfctest::Canvas& b, int cx, int cy)
{
    return DifferenceBox(a, b, cx, cy).IsRectEmpty();
}

class RibbonPaint : public testing::Test {
protected:
    // m_bindings is declared ahead of m_pm, so the absent bindings are in place before the skin is
    // constructed and outlast its destruction. Swapping the two members would break that.
    RibbonPaint() : m_bindings(painttest::AbsentBindings()) {}
    COLORREF Color(int n) { return m_pm.GetColor(n); }
    painttest::ScopedBindings m_bindings;
    CRibbonSkin m_pm;
};

// The parts painted through push buttons, tabs and separators, in both
// looks with the visual-styles bindings present and absent.
class RibbonPartsInEveryMode : public ModeTest {};
// Runs each TEST_P of this suite once for every entry of kAllModes, so those tests must take their
// manager from pm() and not build one.
INSTANTIATE_TEST_SUITE_P(Modes, RibbonPartsInEveryMode, testing::ValuesIn(kAllModes), ModeName);

// ---- collapsed groups --------------------------------------------------

// A collapsed group with a large icon of one colour and a caption.
struct CollapsedGroup {
    CollapsedGroup(LPCTSTR lpszText, bool bIcon) : group(lpszText, &node)
    {
        group.m_dwGroupFlags = CExtRibbonButtonGroup::groupFlagCollapsed;
        if (bIcon)
            node.m_iconBig = SolidIcon(kRibbonIconColor, 32);
    }
    // Must stay above group: the group is constructed with this node's address, and members are
    // destroyed in reverse order, so the node outlives the group that points to it.
    CExtRibbonNode node;
    StubGroup group;
};

// Paints the group on one canvas and a plain push button in the expected state on another. What
// differs between the two can then only be what the group adds to the button face.
TEST_F(RibbonPaint, ACollapsedGroupIsAPushButtonGrownByOnePixelWithItsIconAndCaption)
{
    struct Case {
        // What the group is given.
        bool bHover, bPressed, bEnabled, bTracking;
        // The state the push button face is expected to be drawn in, which is not always the state
        // the group was given.
        bool bPaintedHover, bPaintedPressed;
    };
    // Hover and pressed pass through for an enabled group. The fourth case loses its hover because
    // a menu is being tracked on the bar, and the last loses both hover and pressed because the
    // group is disabled.
    const Case cases[] = {
        {false, false, true, false, false, false}, {true, false, true, false, true, false},
        {false, true, true, false, false, true},   {true, false, true, true, false, false},
        {true, true, false, false, false, false},
    };
    const CRect rc(10, 10, 70, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hover " << c.bHover << " pressed " << c.bPressed << " enabled "
                                        << c.bEnabled << " tracking " << c.bTracking);
        CollapsedGroup collapsed(_T("Clipboard"), true);
        CExtToolControlBar bar;
        // An index of -1 means that no button of the bar has a menu open; 0 stands for the first
        // button having one.
        bar.m_nTrackingButtonIndex = c.bTracking ? 0 : -1;
        // The bar is a local of this pass, as is the group, so the pointer never outlives it.
        collapsed.group.m_pBar = &bar;
        collapsed.group.m_nStateFlags = c.bHover ? CExtBarButton::stateHover : 0;
        collapsed.group.m_bPressed = c.bPressed;
        collapsed.group.m_bEnabled = c.bEnabled;
        mfctest::Canvas canvas(100, 120, kPaper), face(100, 120, kPaper);
        m_pm.PaintRibbonGroupButton(canvas.DC(), rc, &collapsed.group);

        ButtonData data;
        data.m_pHelper = &collapsed.group;
        // The rectangle (10, 10)-(70, 100) grown by one at the right and bottom, which makes the
        // face 61 wide and 91 high.
        data.m_rcButton = CRect(10, 10, 71, 101);
        data.m_bHorizontal = true;
        data.m_bHover = c.bPaintedHover;
        data.m_bPressed = c.bPaintedPressed;
        data.m_bEnabled = c.bEnabled;
        m_pm.PaintPushButton(face.DC(), data);

        // The icon: centred across, (height - 32) / 2 - 6 from the top, then
        // 10 higher.
        const int xIcon = 10 + (61 - 32) / 2, yIcon = 10 + (91 - 32) / 2 - 6 - 10;
        // Nothing is asserted about the icon's colours in a disabled group.
        if (c.bEnabled) {
            EXPECT_EQ(ColorBox(canvas, kRibbonIconColor, CRect(0, 0, 100, 120)),
                      CRect(xIcon, yIcon, xIcon + 32, yIcon + 32));
        }
        // Everything else is the face, but for the caption and its arrow
        // below the icon.
        const CRect diff = DifferenceBox(canvas, face, 100, 120);
        // The difference box spans every differing pixel, so these four bounds together show that
        // the group changes nothing outside the grown rectangle or above the icon.
        EXPECT_GE(diff.left, 10);
        EXPECT_LE(diff.right, 71);
        EXPECT_GE(diff.top, yIcon);
        EXPECT_LE(diff.bottom, 101);
        // With the icon's top at 23 this gives 67, twelve pixels below the icon's last row.
        const int nTextTop = yIcon + 10 + 32 + 7 - 5;
        // The search starts below the icon and leaves out the outermost columns and rows of the
        // face, so that only the caption and its arrow are found.
        const CRect text = ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(11, yIcon + 32, 70, 100));
        EXPECT_FALSE(text.IsRectEmpty());
        EXPECT_GE(text.top, nTextTop);
        // The face's own pixels stay where the face is.
        EXPECT_EQ(canvas.Pixel(10, 100), face.Pixel(10, 100));
        // The bottom left and top right corners lie in the row and the column added by the growth,
        // so a face painted at the original size would fail here.
        EXPECT_EQ(canvas.Pixel(70, 10), face.Pixel(70, 10));
    }
}

TEST_F(RibbonPaint, ACollapsedGroupWithoutIconStartsItsCaptionElevenPixelsBelowTheTop)
{
    CollapsedGroup collapsed(_T("Font"), false);
    mfctest::Canvas canvas(100, 120, kPaper);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 70, 100), &collapsed.group);
    // Searching two pixels inside the edges keeps the frame from being taken for text.
    const CRect text = ColorBox(canvas, Color(COLOR_BTNTEXT), CRect(12, 12, 68, 98));
    ASSERT_FALSE(text.IsRectEmpty());
    // The text may start at 10 + 16 - 5 = 21 at the earliest.
    EXPECT_GE(text.top, 10 + 16 - 5);
    // Glyphs rarely fill their line to the top, so up to seven blank rows are allowed: the first
    // text pixel has to lie in rows 21 to 28.
    EXPECT_LT(text.top, 10 + 16 - 5 + 8);
}

// All calls share one canvas, so the single count at the end covers them all; any pixel painted by
// any of them fails the test.
TEST_F(RibbonPaint, GroupsInsideOtherButtonsAndEmptyOrHiddenRectanglesPaintNothing)
{
    CollapsedGroup collapsed(_T("Font"), true);
    StubGroup expanded(_T("Font"));
    StubGroup parent;
    mfctest::Canvas canvas(100, 120, kPaper);
    // Both groups have a parent button here, which alone must keep them from painting, as their
    // rectangle is valid and on the canvas.
    collapsed.group.m_pParent = &parent;
    expanded.m_pParent = &parent;
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 70, 100), &collapsed.group);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 70, 100), &expanded);
    // Without a parent the group would paint again, so the next two calls are stopped by their
    // rectangles: one has no width, the other lies wholly to the right of the 100 pixel wide
    // canvas.
    collapsed.group.m_pParent = NULL;
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 10, 100), &collapsed.group);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(200, 10, 260, 100), &collapsed.group);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 70, 100), NULL);
    EXPECT_EQ(canvas.Count(kPaper), 100 * 120);
}

// ---- expanded groups ---------------------------------------------------

TEST_F(RibbonPaint, AnExpandedGroupHasAFrameAndACaptionBandInTheShadowColour)
{
    StubGroup group(_T("Font"));
    const int h = m_pm.GetRibbonGroupCaptionTextHeight(&group);
    // The checks below sample the middle of the band, its last row and the row after it. A band of
    // only a few pixels would let these points fall on its frame or on each other.
    ASSERT_GT(h, 10);
    mfctest::Canvas canvas(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 110, 100), &group);
    const COLORREF shadow = Color(COLOR_3DSHADOW);
    // The frame around the rectangle grown by one at the right and bottom.
    EXPECT_EQ(canvas.Pixel(10, 60), shadow);
    // The right edge given is 110, exclusive; after the growth column 110 and row 100 are the last
    // ones painted, and column 111 and row 101 are paper again.
    EXPECT_EQ(canvas.Pixel(110, 60), shadow);
    EXPECT_EQ(canvas.Pixel(60, 100), shadow);
    EXPECT_EQ(canvas.Pixel(111, 60), kPaper);
    EXPECT_EQ(canvas.Pixel(60, 101), kPaper);
    // Inside, a group that is not hot keeps what was there.
    EXPECT_EQ(canvas.Pixel(60, 60), kPaper);
    // The band at the top, filled and framed, with the caption in the
    // highlight colour over its dark shadow.
    EXPECT_EQ(canvas.Pixel(13, 10 + h / 2), shadow);
    // The band is h rows high starting at row 10, so 10 + h - 1 is its last row and the next one
    // already belongs to the untouched inside.
    EXPECT_EQ(canvas.Pixel(60, 10 + h - 1), shadow);
    EXPECT_EQ(canvas.Pixel(60, 10 + h), kPaper);
    // The inside of the band without its one pixel frame, so that the frame cannot count as text.
    const CRect band(11, 11, 110, 10 + h - 1);
    EXPECT_FALSE(ColorBox(canvas, Color(COLOR_3DHIGHLIGHT), band).IsRectEmpty());
    EXPECT_FALSE(ColorBox(canvas, Color(COLOR_3DDKSHADOW), band).IsRectEmpty());
}

// The same hot group is painted three times: free, with a menu tracked on its bar, and disabled.
// Only the first may show the fill.
TEST_F(RibbonPaint, AHotExpandedGroupIsFilledWithTheBlendBrushAndFramedInTheDarkShadow)
{
    StubGroup group(_T("Font"));
    group.m_nStateFlags = CExtBarButton::stateHover;
    // The second canvas gets the bare brush over the same rectangle at the same coordinates, so
    // that even a patterned brush can be compared point by point.
    mfctest::Canvas canvas(140, 120, kPaper), blend(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 110, 100), &group);
    const CRect rc(10, 10, 111, 101);
    ::FillRect(blend.Handle(), &rc, (HBRUSH)m_pm.m_brushBlend[4].GetSafeHandle());
    const int h = m_pm.GetRibbonGroupCaptionTextHeight(&group);
    EXPECT_EQ(canvas.Pixel(10, 60), Color(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.Pixel(60, 10), Color(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.Pixel(60, 10 + h - 1), Color(COLOR_3DDKSHADOW));
    // Samples a grid starting below the band's last row and staying clear of the frame on the
    // other three sides.
    for (int y = 10 + h + 1; y < 99; y += 7)
        for (int x = 12; x < 108; x += 5)
            ASSERT_EQ(canvas.Pixel(x, y), blend.Pixel(x, y)) << x << "," << y;

    // Not hot while a button of its bar shows a menu, nor when disabled.
    CExtToolControlBar bar;
    // The group keeps its hover state from above, so the tracked menu alone accounts for the plain
    // look.
    bar.m_nTrackingButtonIndex = 2;
    group.m_pBar = &bar;
    mfctest::Canvas tracking(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(tracking.DC(), CRect(10, 10, 110, 100), &group);
    EXPECT_EQ(tracking.Pixel(10, 60), Color(COLOR_3DSHADOW));
    EXPECT_EQ(tracking.Pixel(60, 60), kPaper);
    // Detached from the tracking bar first, otherwise the group would be plain for that reason and
    // the disabled state would go untested.
    group.m_pBar = NULL;
    group.m_bEnabled = false;
    mfctest::Canvas disabled(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(disabled.DC(), CRect(10, 10, 110, 100), &group);
    EXPECT_EQ(disabled.Pixel(60, 60), kPaper);
}

TEST_F(RibbonPaint, TheCaptionBandGoesToTheBottomWhenTheSkinSaysSo)
{
    StubGroup group(_T("Font"));
    m_pm.m_bCaptionAtTop = false;
    const int h = m_pm.GetRibbonGroupCaptionTextHeight(&group);
    mfctest::Canvas canvas(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 110, 100), &group);
    // At the bottom the band takes rows 101 - h to 100, the end of the grown rectangle. This point
    // is in its middle, near the left where no text is expected.
    EXPECT_EQ(canvas.Pixel(13, 101 - h / 2), Color(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.Pixel(60, 101 - h), Color(COLOR_3DSHADOW));
    // The row above the band and the place the band would have at the top are both paper, so the
    // band moved and was not painted twice.
    EXPECT_EQ(canvas.Pixel(60, 101 - h - 1), kPaper);
    EXPECT_EQ(canvas.Pixel(13, 10 + h / 2), kPaper);
}

TEST_F(RibbonPaint, TheCaptionTextStaysInsideTheGroupsCaptionRectangle)
{
    StubGroup group(_T("A caption far too long for its place"));
    // Only 40 pixels wide, far less than the text needs, so the painter has to cut the caption off
    // to stay inside.
    group.m_rcCaption = CRect(40, 10, 80, 30);
    mfctest::Canvas canvas(140, 120, kPaper);
    m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 110, 100), &group);
    const int h = m_pm.GetRibbonGroupCaptionTextHeight(&group);
    const CRect band(11, 11, 110, 10 + h - 1);
    const CRect text = ColorBox(canvas, Color(COLOR_3DHIGHLIGHT), band);
    const CRect shadow = ColorBox(canvas, Color(COLOR_3DDKSHADOW), band);
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_GE(text.left, 40);
    EXPECT_LE(text.right, 80);
    // The dark copy of the text is allowed 41 to 81 where the light one has 40 to 80, which is the
    // same range moved one pixel to the right.
    EXPECT_GE(shadow.left, 41);
    EXPECT_LE(shadow.right, 81);
}

// A ribbon bar window with a page window inside, as groups find them.
class RibbonWindows {
public:
    // The qualified calls pick CWnd's own CreateEx, whatever creation functions the bar and page
    // classes declare. The ribbon comes first because the page needs its handle as parent.
    RibbonWindows()
    {
        m_ribbon.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 300, 120, NULL, NULL);
        m_page.CWnd::CreateEx(0, NULL, L"page", WS_CHILD, 0, 0, 300, 100, m_ribbon.GetSafeHwnd(), NULL);
    }
    ~RibbonWindows()
    {
        // Child before parent: destroying the ribbon window first would take the page window with
        // it.
        m_page.DestroyWindow();
        m_ribbon.DestroyWindow();
    }
    CExtRibbonBar m_ribbon;
    CExtRibbonPage m_page;
};

TEST_F(RibbonPaint, ARibbonBarWithoutGroupCaptionsHidesTheBandUnlessTheSkinKeepsIt)
{
    RibbonWindows windows;
    ASSERT_NE(windows.m_page.GetSafeHwnd(), (HWND)NULL);
    StubGroup group(_T("Font"));
    // The group's bar is the page, not the ribbon, so the painter has to go from the page to its
    // parent window to find the caption flag.
    group.m_pBar = &windows.m_page;
    struct Case {
        bool bCaptionsShown, bSkinned, bBand;
    };
    // The whole truth table: the band is there when the captions are shown or the skin keeps it,
    // and missing only when neither holds.
    const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.bCaptionsShown << " skinned " << c.bSkinned);
        // Replaces all the flags, so the caption flag is the only one that can be set in any case.
        windows.m_ribbon.m_dwRibbonBarFlags = c.bCaptionsShown ? DWORD(CExtRibbonBar::barFlagGroupCaptions) : 0u;
        m_pm.m_bCollapsedSkinned = c.bSkinned;
        // Asked anew in each case, after the flags are set. It only places the sample point where
        // the band would be.
        const int h = m_pm.GetRibbonGroupCaptionTextHeight(&group);
        mfctest::Canvas canvas(140, 120, kPaper);
        m_pm.PaintRibbonGroupButton(canvas.DC(), CRect(10, 10, 110, 100), &group);
        // Comparing two truth values lets one line check both the band's presence and its absence.
        EXPECT_EQ(canvas.Pixel(13, 10 + h / 2) == Color(COLOR_3DSHADOW), c.bBand);
        // The frame is there either way.
        EXPECT_EQ(canvas.Pixel(10, 60), Color(COLOR_3DSHADOW));
    }
}

// ---- page, separator, tabs ---------------------------------------------

TEST_F(RibbonPaint, APageGetsAGradientFromTheFaceDownToTheHighlightInsideA3dFrame)
{
    // A null page and a page inside a ribbon window have to give the same picture.
    for (bool bWindow : {false, true}) {
        SCOPED_TRACE(bWindow ? "page window" : "no page");
        RibbonWindows windows;
        mfctest::Canvas canvas(120, 80, kPaper);
        m_pm.PaintRibbonPage(canvas.DC(), CRect(10, 10, 110, 70), bWindow ? &windows.m_page : NULL);
        // Inset by two at the left and right.
        EXPECT_EQ(canvas.Pixel(11, 40), kPaper);
        // The width 10 to 110 shrinks to 12 to 108, so columns 11 and 108 are paper while 12 and
        // 107 carry the frame. The height is not inset: the frame lies on rows 10 and 69.
        EXPECT_EQ(canvas.Pixel(108, 40), kPaper);
        EXPECT_EQ(canvas.Pixel(12, 40), Color(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(canvas.Pixel(60, 10), Color(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(canvas.Pixel(107, 40), Color(COLOR_3DSHADOW));
        EXPECT_EQ(canvas.Pixel(60, 69), Color(COLOR_3DSHADOW));
        // Rows 11 and 68 are the first and last inside the frame. The gradient need not hit its
        // end colours exactly there, hence the tolerance.
        EXPECT_TRUE(Near(canvas.Pixel(60, 11), Color(COLOR_3DFACE)));
        EXPECT_TRUE(Near(canvas.Pixel(60, 68), Color(COLOR_3DHIGHLIGHT)));
    }
}

TEST_F(RibbonPaint, APageInsideAPopupMenuGetsNoBackground)
{
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.CWnd::CreateEx(0, NULL, L"menu", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
    CExtRibbonPage page;
    // The menu window as parent is what makes the difference from the page test above; the
    // rectangle and the canvas are the same.
    ASSERT_TRUE(page.CWnd::CreateEx(0, NULL, L"page", WS_CHILD, 0, 0, 200, 80, menu.GetSafeHwnd(), NULL));
    mfctest::Canvas canvas(120, 80, kPaper);
    m_pm.PaintRibbonPage(canvas.DC(), CRect(10, 10, 110, 70), &page);
    EXPECT_EQ(canvas.Count(kPaper), 120 * 80);
    // Windows are destroyed by hand, child first, before their local objects go out of scope.
    page.DestroyWindow();
    menu.CWnd::DestroyWindow();
}

TEST_P(RibbonPartsInEveryMode, SeparatorsGrowToThreePixelsAndPaintAsMenuSeparatorsAcrossTheirLongSide)
{
    struct Case {
        // The rectangle passed in, and the one the separator is expected to end up with.
        CRect rc, rcGrown;
        bool bVertical;
    };
    // A side of one pixel grows by one on both sides, 20 to 21 becoming 19 to 22, while a side of
    // four stays as it is. A separator is vertical when it is higher than wide, so the single
    // pixel, grown both ways to three by three, counts as horizontal.
    const Case cases[] = {
        {CRect(20, 10, 21, 50), CRect(19, 10, 22, 50), true},
        {CRect(10, 30, 70, 31), CRect(10, 29, 70, 32), false},
        {CRect(10, 30, 70, 34), CRect(10, 30, 70, 34), false},
        {CRect(10, 10, 14, 50), CRect(10, 10, 14, 50), true},
        {CRect(40, 40, 41, 41), CRect(39, 39, 42, 42), false},
    };
    {
        CExtPaintManager* const pm = &(ModeTest::pm());
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rc.left << "," << c.rc.top << ","
                                            << c.rc.right << "," << c.rc.bottom);
            mfctest::Canvas canvas(90, 60, kPaper), direct(90, 60, kPaper);
            pm->PaintRibbonSeparator(canvas.DC(), c.rc);
            pm->PaintMenuSeparator(direct.DC(), c.rcGrown, c.bVertical, false);
            EXPECT_TRUE(SameCanvas(canvas, direct, 90, 60));
            // Without this, two canvases that were both left blank would pass as equal.
            EXPECT_NE(canvas.Count(kPaper), 90 * 60);
        }
        // An empty rectangle is not visible.
        mfctest::Canvas canvas(90, 60, kPaper);
        // Its width is 0, not 1, so it must not be grown to three pixels and painted.
        pm->PaintRibbonSeparator(canvas.DC(), CRect(20, 10, 20, 50));
        EXPECT_EQ(canvas.Count(kPaper), 90 * 60);
    }
}

TEST_P(RibbonPartsInEveryMode, ATabIsATopTabItemTwoPixelsLowerAndShorterUnlessSelected)
{
    StubBarButton button(_T("Home"));
    HFONT hFont = (HFONT)pm().m_FontAuxiliary0.GetSafeHandle();
    const CRect rcStrip(0, 0, 200, 30), rcItem(20, 4, 80, 30);
    for (bool bSelected : {false, true}) {
        SCOPED_TRACE(bSelected ? "selected" : "not selected");
        mfctest::Canvas canvas(200, 40, kPaper), direct(200, 40, kPaper);
        pm().PaintRibbonTabPage(canvas.DC(), rcStrip, bSelected, rcItem, hFont, _T("Home"), NULL, &button);
        // The item spans rows 4 to 30. A selected tab is expected at 6 to 30 and any other at 6 to
        // 28.
        CRect rcExpected(rcItem);
        rcExpected.top += 2;
        if (!bSelected)
            rcExpected.bottom -= 2;
        // The reference call needs the text size handed to it, so it is measured with the tab's
        // font. The old font goes back in at once, as the same DC is painted on next.
        CSize sizeText;
        {
            HGDIOBJ hOld = ::SelectObject(direct.Handle(), hFont);
            ::GetTextExtentPoint32W(direct.Handle(), L"Home", 4, &sizeText);
            ::SelectObject(direct.Handle(), hOld);
        }
        pm().PaintTabItem(direct.DC(), rcStrip, true, true, bSelected, false, false, false, false, rcExpected,
                          sizeText, CFont::FromHandle(hFont), _T("Home"), NULL, &button, 0,
                          Color(COLOR_BTNTEXT), COLORREF(-1), COLORREF(-1), COLORREF(-1), Color(COLOR_BTNTEXT));
        EXPECT_TRUE(SameCanvas(canvas, direct, 200, 40));
        // Guards against both canvases being blank, which would also count as equal.
        EXPECT_NE(canvas.Count(kPaper), 200 * 40);
    }
}

// ---- caption-area buttons, bar buttons, launcher -----------------------

TEST_F(RibbonPaint, ACaptionButtonWithoutDcIsMeasuredFromItsIconAndText)
{
    CExtCmdIcon icon = SolidIcon(kRibbonIconColor, 16);
    // A memory DC is enough for measuring. The skin's normal font must be the one selected,
    // because the expected widths are built on its text width, and it is selected out again before
    // the DC is deleted.
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, m_pm.m_FontNormal.GetSafeHandle());
    SIZE size;
    ::GetTextExtentPoint32W(hDC, L"Quick", 5, &size);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    struct Case {
        CExtCmdIcon* pIcon;
        LPCTSTR lpszText;
        int nWidth;
    };
    CExtCmdIcon empty;
    // Text alone costs its width plus 10; an icon adds its 16 pixels and 5 more. An icon object
    // without an image counts as no icon, an icon with empty text gives 16 + 15 = 31, and nothing
    // at all still gives 10.
    const Case cases[] = {{&icon, _T("Quick"), 16 + size.cx + 15},
                          {NULL, _T("Quick"), size.cx + 10},
                          {&empty, _T("Quick"), size.cx + 10},
                          {&icon, _T(""), 16 + 15},
                          {NULL, NULL, 10}};
    for (const Case& c : cases) {
        CExtPaintManager::RibbonCaptionButtonData data;
        // Set beforehand to show that measuring adds its own flag and keeps those already there.
        data.m_nFlags = CExtPaintManager::RibbonCaptionButtonData::flagHover;
        m_pm.LayoutRibbonFrameCaption(data, c.pIcon, c.lpszText);
        EXPECT_EQ(data.m_nWidth, c.nWidth);
        EXPECT_EQ(data.m_nFlags, CExtPaintManager::RibbonCaptionButtonData::flagHover |
                                     CExtPaintManager::RibbonCaptionButtonData::flagLaidOut);
    }
}

// The same call as in the measuring test, but a DC in the data turns it into painting. The result
// is compared with a push button described by hand.
TEST_P(RibbonPartsInEveryMode, ACaptionButtonWithDcPaintsAsABorderedPushButton)
{
    typedef CExtPaintManager::RibbonCaptionButtonData Data;
    CExtCmdIcon icon = SolidIcon(kRibbonIconColor, 16);
    StubBarButton helper;
    // The casts give the list one element type, which the loop over a braced list needs.
    for (BYTE nFlags : {BYTE(0), BYTE(Data::flagHover), BYTE(Data::flagPressed)}) {
        SCOPED_TRACE(testing::Message() << "flags " << int(nFlags));
        mfctest::Canvas canvas(120, 40, kPaper), direct(120, 40, kPaper);
        Data data;
        data.m_pHelper = &helper;
        data.m_pDC = &canvas.DC();
        data.m_rcButton = CRect(5, 5, 105, 30);
        data.m_nFlags = nFlags;
        // The 7 has to reach the push button as its m_lParam, which is why the reference sets the
        // same value.
        pm().LayoutRibbonFrameCaption(data, &icon, _T("Save"), 7);
        EXPECT_EQ(data.m_nFlags, nFlags | Data::flagLaidOut);
        // The width keeps its initial 0: with a DC the call paints and does not measure.
        EXPECT_EQ(data.m_nWidth, 0);
        ButtonData pb(&helper, true, data.m_rcButton, _T("Save"), &icon, false, (nFlags & Data::flagHover) != 0,
                      (nFlags & Data::flagPressed) != 0, false, true, true, false, false, 9);
        pb.m_lParam = 7;
        pm().PaintPushButton(direct.DC(), pb);
        EXPECT_TRUE(SameCanvas(canvas, direct, 120, 40));
        // Shows that the icon really was painted, which equality with the reference alone would
        // not.
        EXPECT_FALSE(ColorBox(canvas, kRibbonIconColor, CRect(0, 0, 120, 40)).IsRectEmpty());
    }
}

// The states shared by the bar button and the launcher tests.
struct BarButtonState {
    bool bHover, bPressed, bEnabled;
};
// Hover and pressed are also given together, since both are expected to be passed on as they are.
// The disabled button comes last.
const BarButtonState kBarButtonStates[] = {
    {false, false, true}, {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};

TEST_P(RibbonPartsInEveryMode, ABarButtonPaintsAsAFlatTransparentDropDownPushButton)
{
    {
        CExtPaintManager* const pm = &(ModeTest::pm());
        for (const BarButtonState& s : kBarButtonStates) {
            SCOPED_TRACE(testing::Message() << "hover " << s.bHover << " pressed "
                                            << s.bPressed << " enabled " << s.bEnabled);
            StubBarButton button;
            button.m_rc = CRect(10, 5, 40, 30);
            button.m_nStateFlags = s.bHover ? CExtBarButton::stateHover : 0;
            button.m_bPressed = s.bPressed;
            button.m_bEnabled = s.bEnabled;
            mfctest::Canvas canvas(60, 40, kPaper), direct(60, 40, kPaper);
            // The return value tells the caller whether the button was painted; the null button
            // below gets false.
            EXPECT_TRUE(pm->PaintBarButtonAsPushButton(canvas.DC(), &button, 3));
            // Built from the button's own rectangle and state, with no text and no icon, so
            // nothing but the state changes from case to case.
            ButtonData pb(&button, true, button.m_rc, _T(""), NULL, true, s.bHover, s.bPressed, false, s.bEnabled,
                          true, false, false, 9, NULL, true, 0, true);
            pb.m_lParam = 3;
            pm->PaintPushButton(direct.DC(), pb);
            EXPECT_TRUE(SameCanvas(canvas, direct, 60, 40));
        }
        mfctest::Canvas canvas(60, 40, kPaper);
        // A null button must be refused before anything is drawn, as the count that follows
        // checks.
        EXPECT_FALSE(pm->PaintBarButtonAsPushButton(canvas.DC(), NULL));
        EXPECT_EQ(canvas.Count(kPaper), 60 * 40);
    }
}

TEST_P(RibbonPartsInEveryMode, TheDialogLauncherIsAnOpaqueBorderedPushButtonWithThreeDots)
{
    {
        CExtPaintManager* const pm = &(ModeTest::pm());
        for (const BarButtonState& s : kBarButtonStates) {
            SCOPED_TRACE(testing::Message() << "hover " << s.bHover << " pressed "
                                            << s.bPressed << " enabled " << s.bEnabled);
            StubBarButton button;
            button.m_rc = CRect(10, 5, 37, 30);
            button.m_nStateFlags = s.bHover ? CExtBarButton::stateHover : 0;
            button.m_bPressed = s.bPressed;
            button.m_bEnabled = s.bEnabled;
            mfctest::Canvas canvas(60, 40, kPaper), direct(60, 40, kPaper), dotless(60, 40, kPaper);
            pm->PaintRibbonDialogLauncher(canvas.DC(), &button);
            // The dots are ordinary button text. Otherwise the button differs from the flat bar
            // button above in being opaque and bordered.
            ButtonData pb(&button, true, button.m_rc, _T("..."), NULL, false, s.bHover, s.bPressed, false,
                          s.bEnabled, true, false, false, 9);
            pm->PaintPushButton(direct.DC(), pb);
            EXPECT_TRUE(SameCanvas(canvas, direct, 60, 40));
            // The dots are there.
            ButtonData plain(pb);
            // The same button with empty text, so any difference from the launcher can come only
            // from the dots.
            plain.m_pszText = _T("");
            pm->PaintPushButton(dotless.DC(), plain);
            EXPECT_FALSE(DifferenceBox(canvas, dotless, 60, 40).IsRectEmpty());
            // Opaque: nothing of the paper shows inside.
            EXPECT_EQ(CountOther(canvas, kPaper, CRect(12, 7, 35, 28)), 23 * 21);
        }
        mfctest::Canvas canvas(60, 40, kPaper);
        pm->PaintRibbonDialogLauncher(canvas.DC(), NULL);
        EXPECT_EQ(canvas.Count(kPaper), 60 * 40);
    }
}

// ---- galleries ---------------------------------------------------------

TEST_P(RibbonPartsInEveryMode, AGalleryBackgroundIsTheWindowColourOrTheHighlightInPlaceWithAHotOwner)
{
    struct Case {
        bool bInplace, bHot;
        int nColor;
    };
    // Both conditions are needed for the highlight; a hot owner alone changes nothing for a
    // gallery that is not in place.
    const Case cases[] = {{false, false, COLOR_WINDOW},
                          {false, true, COLOR_WINDOW},
                          {true, false, COLOR_WINDOW},
                          {true, true, COLOR_HIGHLIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in place " << c.bInplace << " hot " << c.bHot);
        CGallery gallery(c.bInplace, c.bHot);
        ASSERT_NE(gallery.GetSafeHwnd(), (HWND)NULL);
        mfctest::Canvas canvas(100, 80, kPaper);
        EXPECT_TRUE(pm().PaintRibbonGalleryBackground(canvas.DC(), &gallery));
        // A bounding box alone would also fit a hollow frame. The count on the next line closes
        // that gap: only 8000 - 4800 = 3200 pixels may remain paper, so the whole 80 by 60 is
        // filled.
        EXPECT_EQ(ColorBox(canvas, Color(c.nColor), CRect(0, 0, 100, 80)), CRect(0, 0, 80, 60));
        EXPECT_EQ(canvas.Count(kPaper), 100 * 80 - 80 * 60);
    }
    // A gallery object whose window was never created has no client area to fill, so it is refused
    // just like a null one.
    CExtRibbonGalleryWnd windowless;
    mfctest::Canvas canvas(100, 80, kPaper);
    EXPECT_FALSE(pm().PaintRibbonGalleryBackground(canvas.DC(), &windowless));
    EXPECT_FALSE(pm().PaintRibbonGalleryBackground(canvas.DC(), NULL));
    EXPECT_EQ(canvas.Count(kPaper), 100 * 80);
}

TEST_F(RibbonPaint, AnInPlaceGalleryWithItsScrollBarLosesAPixelAtTheLeftTopAndBottom)
{
    struct Case {
        bool bInplace, bScrollBar;
        CRect rcExpected;
    };
    // Only the first row changes: left, top and bottom move in by one, the right side stays at 70
    // next to the bar.
    const Case cases[] = {{true, true, CRect(11, 21, 70, 59)},
                          {true, false, CRect(10, 20, 70, 60)},
                          {false, true, CRect(10, 20, 70, 60)},
                          {false, false, CRect(10, 20, 70, 60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in place " << c.bInplace << " scroll bar " << c.bScrollBar);
        CGallery gallery(c.bInplace, false, c.bScrollBar);
        // Checks the ground the helper stands on: the gallery makes a bar by itself exactly when
        // it is in place.
        EXPECT_EQ(gallery.m_bMadeItsScrollBar, c.bInplace);
        CRect rc(10, 20, 70, 60);
        m_pm.AdjustRibbonGalleryRect(&rc, &gallery);
        EXPECT_EQ(rc, c.rcExpected);
    }
    CRect rc(10, 20, 70, 60);
    m_pm.AdjustRibbonGalleryRect(&rc, NULL);
    EXPECT_EQ(rc, CRect(10, 20, 70, 60));
    // Nothing to compare here; the call only has to return when both pointers are null.
    m_pm.AdjustRibbonGalleryRect(NULL, NULL);
}

TEST(RibbonGalleryScrollBar, ItsButtonsAreThreeBandsOfAThirdOfItsHeight)
{
    CGallery gallery(true, false, true);
    GalleryBar& bar = gallery.m_wndScrollBarInplace;
    ASSERT_NE(bar.GetSafeHwnd(), (HWND)NULL);
    // The bar is 15 by 60, so each band is 20 high. Coordinates are relative to the bar, not to
    // the gallery.
    EXPECT_EQ(bar.GetButtonRect(0), CRect(0, 0, 15, 20));
    EXPECT_EQ(bar.GetButtonRect(1), CRect(0, 20, 15, 40));
    EXPECT_EQ(bar.GetButtonRect(2), CRect(0, 40, 15, 60));
    // Indices outside 0 to 2 give an empty rectangle, and so does a bar without a window further
    // down.
    EXPECT_TRUE(bar.GetButtonRect(3).IsRectEmpty());
    EXPECT_TRUE(bar.GetButtonRect(-1).IsRectEmpty());
    // A height that three does not divide: 62 / 3 is 20, and the two rows left over go to the last
    // band, which ends at 62 so that no gap remains.
    bar.MoveWindow(0, 0, 15, 62, FALSE);
    EXPECT_EQ(bar.GetButtonRect(1), CRect(0, 20, 15, 40));
    EXPECT_EQ(bar.GetButtonRect(2), CRect(0, 40, 15, 62));
    GalleryBar windowless;
    EXPECT_TRUE(windowless.GetButtonRect(0).IsRectEmpty());
    // The gallery hands out its in-place bar for vertical scrolling and has none for horizontal.
    EXPECT_EQ(gallery.GetScrollBarCtrl(SB_VERT), &bar);
    EXPECT_EQ(gallery.GetScrollBarCtrl(SB_HORZ), (CScrollBar*)NULL);
}

TEST_P(RibbonPartsInEveryMode, TheGalleryScrollButtonsAreFlatSymbolButtonsInTheirStates)
{
    struct Case {
        // One state for each button from top to bottom, as the reference below reads them: 0 is
        // disabled, 1 normal, 2 hover and 3 pressed.
        int nStates[3];
        bool bHotOwner;
        // Whether the third button is expected to hover, be it through its own state or through
        // the hot owner.
        bool bPopupHover;
    };
    // The fourth case hovers the third button by its state 2. The last has all states normal, so
    // its hover can only come from the hot owner.
    const Case cases[] = {
        {{0, 0, 1}, false, false}, {{1, 1, 1}, false, false}, {{2, 3, 1}, false, false},
        {{1, 0, 2}, false, true},  {{1, 1, 3}, false, false}, {{1, 1, 1}, true, true},
    };
    // Letters that the Marlett font shows as symbols, in the order of the buttons.
    const LPCTSTR texts[] = {_T("t"), _T("u"), _T("7")};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStates[0] << c.nStates[1] << c.nStates[2] << " hot owner "
                                        << c.bHotOwner);
        CGallery gallery(true, c.bHotOwner, true);
        GalleryBar& bar = gallery.m_wndScrollBarInplace;
        // The states are written straight into the bar, so no mouse input is needed.
        for (int i = 0; i < 3; ++i)
            bar.m_arrButtonStates[i] = c.nStates[i];
        mfctest::Canvas canvas(20, 70, kPaper), direct(20, 70, kPaper);
        pm().PaintRibbonGalleryScrollBar(canvas.DC(), &bar, 5);
        for (int i = 0; i < 3; ++i) {
            const int s = c.nStates[i];
            // The hot owner affects the third button only. In the last case i = 2 has s = 1, yet
            // is expected to be drawn hovering, while the two above it stay normal.
            const bool bHover = s == 2 || (i == 2 && c.bPopupHover);
            ButtonData pb(&bar, true, bar.GetButtonRect(i), texts[i], NULL, true, bHover, s == 3, false, s != 0,
                          true, false, false, 9, (HFONT)pm().m_FontMarlett.GetSafeHandle());
            pb.m_lParam = 5;
            pm().PaintPushButton(direct.DC(), pb);
        }
        EXPECT_TRUE(SameCanvas(canvas, direct, 20, 70));
        // Each button shows its arrow.
        for (int i = 0; i < 3; ++i) {
            CRect rc = bar.GetButtonRect(i);
            rc.DeflateRect(2, 2);
            // Two pixels in from the corner is taken as plain face. Any other colour inside the
            // deflated rectangle is then the symbol, which proves that equality was not reached
            // with blank buttons.
            const COLORREF clrFace = canvas.Pixel(rc.left, rc.top);
            EXPECT_GT(CountOther(canvas, clrFace, rc), 0) << "button " << i;
        }
    }
    // A hot owner does not make the popup button hover when the gallery is
    // not in place.
    CGallery popupGallery(false, true, false);
    // A gallery that is not in place makes no bar, and the helper was told not to add one, so it
    // is created here. The helper's destructor destroys it.
    popupGallery.m_wndScrollBarInplace.Create(WS_CHILD | SBS_VERT, CRect(65, 0, 80, 60), &popupGallery, 1);
    GalleryBar& bar = popupGallery.m_wndScrollBarInplace;
    // All normal, so that a hover could come only from the owner.
    for (int& s : bar.m_arrButtonStates)
        s = 1;
    mfctest::Canvas canvas(20, 70, kPaper), direct(20, 70, kPaper);
    pm().PaintRibbonGalleryScrollBar(canvas.DC(), &bar);
    for (int i = 0; i < 3; ++i) {
        ButtonData pb(&bar, true, bar.GetButtonRect(i), texts[i], NULL, true, false, false, false, true, true, false,
                      false, 9, (HFONT)pm().m_FontMarlett.GetSafeHandle());
        pm().PaintPushButton(direct.DC(), pb);
    }
    EXPECT_TRUE(SameCanvas(canvas, direct, 20, 70));
    // Made after the comparison, because only its safe return matters here.
    pm().PaintRibbonGalleryScrollBar(canvas.DC(), NULL);
}

// ---- DC state and GDI objects --------------------------------------------

// Every operation of this file, in a few states, each with its name.
struct NamedOperation {
    const char* pszName;
    // Takes the manager as an argument, so one list can be run against any look.
    std::function<void(CExtPaintManager&, CDC&)> paint;
};

class AllOperations {
public:
    // Keeps a reference to the gallery, which has to outlive this object and every operation taken
    // from it.
    explicit AllOperations(CGallery& gallery) : m_gallery(gallery), m_collapsed(_T("Clipboard"), &m_node),
                                                 m_expanded(_T("Font\nsettings")), m_button(_T("Home"))
    {
        m_node.m_iconBig = SolidIcon(kRibbonIconColor, 32);
        m_icon = SolidIcon(kRibbonIconColor, 16);
        m_collapsed.m_dwGroupFlags = CExtRibbonButtonGroup::groupFlagCollapsed;
        m_button.m_rc = CRect(5, 5, 30, 25);
    }
    // The operations capture this and draw with its members, so the object must stay alive and in
    // place as long as the list is used.
    std::vector<NamedOperation> List()
    {
        std::vector<NamedOperation> ops;
        // Paints each of these five kinds normal and hovering. For the tab, which takes no hover
        // here, the second state means selected.
        for (UINT nState : {0u, UINT(CExtBarButton::stateHover)}) {
            ops.push_back({"collapsed group", [this, nState](CExtPaintManager& pm, CDC& dc) {
                               // Set when the operation runs, not when it is listed, because both
                               // entries of a kind share one object and can be repeated in any
                               // order.
                               m_collapsed.m_nStateFlags = nState;
                               pm.PaintRibbonGroupButton(dc, CRect(5, 5, 60, 90), &m_collapsed);
                           }});
            ops.push_back({"expanded group", [this, nState](CExtPaintManager& pm, CDC& dc) {
                               m_expanded.m_nStateFlags = nState;
                               pm.PaintRibbonGroupButton(dc, CRect(5, 5, 100, 90), &m_expanded);
                           }});
            ops.push_back({"bar button", [this, nState](CExtPaintManager& pm, CDC& dc) {
                               m_button.m_nStateFlags = nState;
                               pm.PaintBarButtonAsPushButton(dc, &m_button);
                           }});
            ops.push_back({"launcher", [this, nState](CExtPaintManager& pm, CDC& dc) {
                               m_button.m_nStateFlags = nState;
                               pm.PaintRibbonDialogLauncher(dc, &m_button);
                           }});
            ops.push_back({"tab", [this, nState](CExtPaintManager& pm, CDC& dc) {
                               pm.PaintRibbonTabPage(dc, CRect(0, 0, 100, 30), nState != 0, CRect(10, 2, 60, 30),
                                                     (HFONT)pm.m_FontAuxiliary0.GetSafeHandle(), _T("Home"), NULL,
                                                     &m_button);
                           }});
        }
        ops.push_back({"page", [](CExtPaintManager& pm, CDC& dc) { pm.PaintRibbonPage(dc, CRect(0, 0, 100, 90), NULL); }});
        ops.push_back({"separator",
                       [](CExtPaintManager& pm, CDC& dc) { pm.PaintRibbonSeparator(dc, CRect(20, 5, 21, 60)); }});
        // Goes both ways through the call: the first, without a DC, measures, and the second, with
        // the DC filled in, paints.
        ops.push_back({"caption button", [this](CExtPaintManager& pm, CDC& dc) {
                           CExtPaintManager::RibbonCaptionButtonData data;
                           pm.LayoutRibbonFrameCaption(data, &m_icon, _T("Quick"));
                           data.m_pDC = &dc;
                           data.m_rcButton = CRect(0, 0, 60, 20);
                           pm.LayoutRibbonFrameCaption(data, &m_icon, _T("Quick"));
                       }});
        ops.push_back({"gallery background",
                       [this](CExtPaintManager& pm, CDC& dc) { pm.PaintRibbonGalleryBackground(dc, &m_gallery); }});
        ops.push_back({"gallery scroll bar", [this](CExtPaintManager& pm, CDC& dc) {
                           pm.PaintRibbonGalleryScrollBar(dc, &m_gallery.m_wndScrollBarInplace);
                           // Moves each button on to its next state after painting, 0, 1, 2, 3 and
                           // back to 0, so four runs in a row cover all of them.
                           for (int& s : m_gallery.m_wndScrollBarInplace.m_arrButtonStates)
                               s = (s + 1) % 4;
                       }});
        return ops;
    }

private:
    CGallery& m_gallery;
    // Declared before m_collapsed, which is constructed with its address.
    CExtRibbonNode m_node;
    StubGroup m_collapsed, m_expanded;
    StubBarButton m_button;
    CExtCmdIcon m_icon;
};

TEST_P(RibbonPartsInEveryMode, EveryOperationLeavesTheDcAsItFoundIt)
{
    CGallery gallery(true, true, true);
    AllOperations all(gallery);
    {
        CExtPaintManager* const pm = &(ModeTest::pm());
        for (const NamedOperation& op : all.List()) {
            SCOPED_TRACE(testing::Message() << op.pszName);
            // A new canvas for each operation, so that one that leaves its DC changed cannot spoil
            // the check of the next.
            mfctest::Canvas canvas(120, 100, kPaper);
            // Starts from unusual settings, so that an operation which puts back the defaults and
            // not what it found is caught as well.
            SetOddDcState(canvas.Handle());
            const DcState before(canvas.Handle());
            op.paint(*pm, canvas.DC());
            EXPECT_TRUE(DcState(canvas.Handle()) == before);
        }
    }
}

TEST_F(RibbonPaint, TwoHundredRoundsOfEveryOperationLeaveNoGdiObjects)
{
    CGallery gallery(true, true, true);
    AllOperations all(gallery);
    const std::vector<NamedOperation> ops = all.List();
    mfctest::Canvas canvas(120, 100, kPaper);
    // Four passes make one round because the scroll bar operation steps its buttons through four
    // states.
    auto round = [&] {
        for (int i = 0; i < 4; ++i)
            for (const NamedOperation& op : ops)
                op.paint(m_pm, canvas.DC());
    };
    // A first round outside the count lets objects that are made on first use and then kept come
    // into being, so they are not taken for leaks.
    round();
    const int before = qlmtest::CountGdiObjects();
    // A count of 0 would mean that counting does not work here, and the difference below would
    // then prove nothing.
    ASSERT_GT(before, 0);
    // With four passes to a round this makes 800 passes, so even one object lost per pass shows up
    // as 800.
    for (int i = 0; i < 200; ++i)
        round();
    EXPECT_EQ(qlmtest::CountGdiObjects() - before, 0);
}
// ---- the picture ---------------------------------------------------------

TEST_F(RibbonPaint, PictureOfButtonKindsGroupsPageTabsLauncherAndGalleryParts)
{
    const int cx = 520, cy = 420;
    mfctest::Canvas canvas(cx, cy, RGB(225, 225, 225));
    CDC& dc = canvas.DC();
    // Page with its groups.
    m_pm.PaintRibbonPage(dc, CRect(0, 40, cx, 150), NULL);
    CExtRibbonNode node;
    node.m_iconBig = SolidIcon(RGB(40, 120, 220), 32);
    StubGroup collapsed(_T("Clipboard"), &node), expanded(_T("Font")), hot(_T("Paragraph")), bottom(_T("Styles"));
    collapsed.m_dwGroupFlags = CExtRibbonButtonGroup::groupFlagCollapsed;
    hot.m_nStateFlags = CExtBarButton::stateHover;
    m_pm.PaintRibbonGroupButton(dc, CRect(6, 44, 66, 144), &collapsed);
    m_pm.PaintRibbonGroupButton(dc, CRect(72, 44, 192, 144), &expanded);
    m_pm.PaintRibbonGroupButton(dc, CRect(198, 44, 318, 144), &hot);
    // The skin answers for all groups alike, so the flag is turned for this one group and turned
    // back right after.
    m_pm.m_bCaptionAtTop = false;
    m_pm.PaintRibbonGroupButton(dc, CRect(324, 44, 444, 144), &bottom);
    m_pm.m_bCaptionAtTop = true;
    m_pm.PaintRibbonSeparator(dc, CRect(450, 50, 451, 138));
    // Launchers in the groups' corners.
    StubBarButton launcher;
    // Three pixels in from the right and bottom of the second group, which ends at (192, 144). The
    // next launcher sits the same way in the hot group.
    launcher.m_rc = CRect(172, 126, 189, 141);
    m_pm.PaintRibbonDialogLauncher(dc, &launcher);
    launcher.m_rc = CRect(298, 126, 315, 141);
    launcher.m_nStateFlags = CExtBarButton::stateHover;
    m_pm.PaintRibbonDialogLauncher(dc, &launcher);
    // Tabs above the page.
    HFONT hFont = (HFONT)m_pm.m_FontAuxiliary0.GetSafeHandle();
    // The strip ends at 41, one row into the page that starts at 40, so the tabs must be painted
    // after the page. The selected tab covers the page's top row, while the others end two rows
    // higher and leave it visible.
    const CRect rcStrip(0, 10, cx, 41);
    StubBarButton tab;
    m_pm.PaintRibbonTabPage(dc, rcStrip, true, CRect(10, 14, 70, 41), hFont, _T("Home"), NULL, &tab);
    m_pm.PaintRibbonTabPage(dc, rcStrip, false, CRect(74, 14, 134, 41), hFont, _T("Insert"), NULL, &tab);
    m_pm.PaintRibbonTabPage(dc, rcStrip, false, CRect(138, 14, 198, 41), hFont, _T("View"), NULL, &tab);
    // Caption-area buttons.
    CExtCmdIcon icon = SolidIcon(RGB(220, 120, 40), 16);
    CExtPaintManager::RibbonCaptionButtonData caption;
    // With the DC set from the start, both calls paint into the rectangle given and neither
    // measures.
    caption.m_pDC = &dc;
    caption.m_rcButton = CRect(300, 12, 380, 36);
    m_pm.LayoutRibbonFrameCaption(caption, &icon, _T("Save"));
    caption.m_rcButton = CRect(384, 12, 464, 36);
    // Assigned, not added, so nothing the first call left in the flags carries over to the second
    // button.
    caption.m_nFlags = CExtPaintManager::RibbonCaptionButtonData::flagHover;
    m_pm.LayoutRibbonFrameCaption(caption, NULL, _T("Undo"));
    StubBarButton overflow;
    overflow.m_rc = CRect(470, 12, 490, 36);
    m_pm.PaintBarButtonAsPushButton(dc, &overflow);
    // Gallery parts: the background in place, hot, and the scroll buttons.
    CGallery gallery(true, false, true), hotGallery(true, true, true);
    // Each of the two bars shows a different mix: disabled, hover and normal here, normal, pressed
    // and normal in the hot gallery.
    gallery.m_wndScrollBarInplace.m_arrButtonStates[0] = 0;
    gallery.m_wndScrollBarInplace.m_arrButtonStates[1] = 2;
    gallery.m_wndScrollBarInplace.m_arrButtonStates[2] = 1;
    hotGallery.m_wndScrollBarInplace.m_arrButtonStates[0] = 1;
    hotGallery.m_wndScrollBarInplace.m_arrButtonStates[1] = 3;
    hotGallery.m_wndScrollBarInplace.m_arrButtonStates[2] = 1;
    int x = 10;
    for (CGallery* pGallery : {&gallery, &hotGallery}) {
        // The background is painted from the origin in the gallery's own coordinates, so each
        // gallery gets a canvas of its own size and is copied into the picture afterwards.
        mfctest::Canvas part(80, 60, RGB(255, 255, 255));
        m_pm.PaintRibbonGalleryBackground(part.DC(), pGallery);
        ::SetViewportOrgEx(part.Handle(), 65, 0, NULL);
        // The bar paints in its own coordinates, so the origin is moved 65 to the right to put it
        // at the gallery's right edge. It is set back before the copy, whose source coordinates
        // would otherwise be shifted too.
        m_pm.PaintRibbonGalleryScrollBar(part.DC(), &pGallery->m_wndScrollBarInplace);
        ::SetViewportOrgEx(part.Handle(), 0, 0, NULL);
        ::BitBlt(canvas.Handle(), x, 160, 80, 60, part.Handle(), 0, 0, SRCCOPY);
        // The 80 of a gallery and a gap of 10.
        x += 90;
    }
    // The ribbon button kinds below.
    ribbontest::PaintRibbonButtonKinds(m_pm, dc, 10, 230);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"ribbon.png"), canvas.Handle(), cx, cy, 2));
}

}  // namespace
