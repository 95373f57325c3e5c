// The skins' answers to the bars' and tab strips' layout questions and
// their slider parts: the native skin's caption-button place, chevron size,
// "TRACKBAR" channel and thumb and tab hover repaint; the Office 2003
// family's toolbar offset; the Studio skins' strip buttons and hover
// repaint. Themed answers come from a recording theme; without themed
// controls the native skin answers as the base.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerOffice2003.h"
#include "ExtPaintManagerStudio.h"
#include "ExtTabWnd.h"
#include "GreyFaceColors.h"
#include "NativeThemeRecorder.h"

#include <memory>

namespace {

using mfctest::Canvas;
using nativetest::CallsOf;
using nativetest::g_log;
using nativetest::RecordingTheme;

// A caption 200 pixels wide and 18 high, starting at the origin so that the expected button places
// can be worked out by hand.
const CRect kCaptionSlot(0, 0, 200, 18);

TEST(NativeLayoutSlots, CaptionButtonsTakeTheSmallCloseButtonsSizeThreePixelsApart)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // Width and height differ so that swapping them would show.
    g_log.sizePart = {13, 11};
    CRect rc;
    // Without a previous button the right edge is 200 - 2 = 198 and the left edge 198 - 13 = 185;
    // the top is 3 and the bottom 3 + 11 = 14.
    ASSERT_TRUE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, NULL));
    // Right-aligned, then 2 left and 3 down.
    EXPECT_EQ(CRect(185, 3, 198, 14), rc);
    // The next button goes to the left of the previous one: its right edge is 150 - 3 = 147 and
    // its left edge 147 - 13 = 134.
    const CRect rcPrevious(150, 3, 163, 14);
    ASSERT_TRUE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, &rcPrevious));
    EXPECT_EQ(CRect(134, 3, 147, 14), rc);
    EXPECT_EQ(L"WINDOW", g_log.strOpenClass);
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    // A size that cannot be read would give a button nobody can see or
    // click: the bar places it itself.
    g_log.sizePart = {0, 0};
    // An odd rectangle that no placement would give, so the check after the call shows that a
    // refusal leaves the caller's rectangle alone.
    rc.SetRect(1, 2, 3, 4);
    EXPECT_FALSE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, NULL));
    EXPECT_EQ(CRect(1, 2, 3, 4), rc);
    // The second way to refuse is a theme that does not open; there is then nothing to close, and
    // the counts must still match.
    g_log.bOpens = false;
    EXPECT_FALSE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, NULL));
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

// With the system's own theme the button has the theme's size, stands in
// the caption's top right, and no theme stays open.
TEST(NativeLayoutSlots, CaptionButtonsWithTheSystemsTheme)
{
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    CExtPaintManagerNativeXP skin;
    CRect rc;
    ASSERT_TRUE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, NULL));
    // The size is up to the system's theme, so only the distances from the caption's edges are
    // fixed and the size need only be positive.
    EXPECT_EQ(kCaptionSlot.right - 2, rc.right);
    EXPECT_EQ(kCaptionSlot.top + 3, rc.top);
    EXPECT_GT(rc.Width(), 0);
    EXPECT_GT(rc.Height(), 0);
    EXPECT_EQ(NULL, g_PaintManagerHolder.m_UxTheme.GetCachedTheme());
}

TEST(NativeLayoutSlots, TheThemedChevronIsFifteenPixelsAlongTheBar)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // Only the extent along the bar becomes 15: cx for a horizontal bar, here 11 to 15, and cy for
    // a vertical one, while the 22 across it stays.
    CSize size(11, 22);
    EXPECT_TRUE(skin.GetToolbarExpandButtonSize(size, true));
    EXPECT_EQ(CSize(15, 22), size);
    size = CSize(22, 11);
    EXPECT_TRUE(skin.GetToolbarExpandButtonSize(size, false));
    EXPECT_EQ(CSize(22, 15), size);
}

TEST(NativeLayoutSlots, SliderChannelAndThumbPartsAndStates)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    Canvas canvas(100, 40);
    const CRect rc(10, 10, 60, 30);
    for (bool bHorizontal : {true, false}) {
        // The log is emptied before each painting so that the single call expected, calls[0], is
        // the one just made.
        g_log.calls.clear();
        EXPECT_TRUE(skin.PaintSliderChannel(canvas.DC(), rc, bHorizontal));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(L"TRACKBAR", g_log.calls[0].strClass);
        // The channel is part 1 when horizontal and part 2 when vertical, in state 1 either way.
        EXPECT_EQ(bHorizontal ? 1 : 2, g_log.calls[0].nPart);
        EXPECT_EQ(1, g_log.calls[0].nState);
        EXPECT_EQ(rc, g_log.calls[0].rc);
    }
    // The thumb's part follows the sides that have ticks. Ticks on both sides give 3 or 6, and
    // ticks only at the top or left give 5 or 7. All else gives 4 or 8, so a slider without ticks
    // gets the same thumb as one with ticks at the bottom or right.
    const struct {
        bool bHorizontal, bTicksTopLeft, bTicksBottomRight;
        int nPart;
    } shapes[] = {{true, true, true, 3},  {true, true, false, 5},  {true, false, true, 4},  {true, false, false, 4},
                  {false, true, true, 6}, {false, true, false, 7}, {false, false, true, 8}, {false, false, false, 8}};
    for (const auto& s : shapes) {
        g_log.calls.clear();
        EXPECT_TRUE(skin.PaintSliderThumb(canvas.DC(), rc, s.bHorizontal, s.bTicksTopLeft, s.bTicksBottomRight, true,
                                          false, false, false));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(s.nPart, g_log.calls[0].nPart) << s.bHorizontal << s.bTicksTopLeft << s.bTicksBottomRight;
        EXPECT_EQ(rc, g_log.calls[0].rc);
    }
    // The rows set several flags at once to fix which one wins: disabled (5) over pressed (3),
    // pressed over hovered (2), hovered over focused (4), and 1 when none applies. An enabled
    // thumb that is both focused and hovered is therefore drawn in state 2.
    const struct {
        bool bEnabled, bPressed, bFocused, bHover;
        int nState;
    } states[] = {{false, true, true, true, 5}, {true, true, true, true, 3}, {true, false, true, true, 2},
                  {true, false, true, false, 4}, {true, false, false, false, 1}};
    for (const auto& s : states) {
        g_log.calls.clear();
        EXPECT_TRUE(skin.PaintSliderThumb(canvas.DC(), rc, true, true, true, s.bEnabled, s.bPressed, s.bFocused,
                                          s.bHover));
        ASSERT_EQ(1u, g_log.calls.size());
        EXPECT_EQ(s.nState, g_log.calls[0].nState) << s.bEnabled << s.bPressed << s.bFocused << s.bHover;
    }
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    // Refused, or out of sight: false, so the slider draws the part itself.
    g_log.calls.clear();
    g_log.hrDraw = E_FAIL;
    EXPECT_FALSE(skin.PaintSliderChannel(canvas.DC(), rc, true));
    EXPECT_FALSE(skin.PaintSliderThumb(canvas.DC(), rc, true, true, true, true, false, false, false));
    // Drawing is made to succeed again, so the refusals that follow can only come from the
    // rectangle.
    g_log.hrDraw = S_OK;
    g_log.calls.clear();
    // The canvas is 100 by 40, so this rectangle lies wholly outside it. The empty log below shows
    // that the skin gave up before asking the theme to draw.
    const CRect rcOutside(200, 200, 220, 220);
    EXPECT_FALSE(skin.PaintSliderChannel(canvas.DC(), rcOutside, true));
    EXPECT_FALSE(skin.PaintSliderThumb(canvas.DC(), rcOutside, true, true, true, true, false, false, false));
    EXPECT_TRUE(g_log.calls.empty());
    g_log.bOpens = false;
    EXPECT_FALSE(skin.PaintSliderChannel(canvas.DC(), rc, true));
    EXPECT_FALSE(skin.PaintSliderThumb(canvas.DC(), rc, true, true, true, true, false, false, false));
    EXPECT_EQ(g_log.nOpens, g_log.nCloses);
}

TEST(NativeLayoutSlots, ThemedTabItemsRepaintOnHoverButNotInGroupedStrips)
{
    RecordingTheme recording;
    CExtPaintManagerNativeXP skin;
    // Only the C++ object is made, with no window behind it; the answer depends on the strip's
    // style, which the object holds.
    CExtTabWnd strip;
    EXPECT_TRUE(skin.QueryTabStripSkin(&strip, 1));
    // A missing strip cannot be in group mode, so the themed answer stays true.
    EXPECT_TRUE(skin.QueryTabStripSkin(NULL, 1));
    // Adds the group mode and removes nothing, so the changed answer of the same skin and strip
    // comes from that style alone.
    strip.ModifyTabStyle(0, CExtTabWnd::tabGroupMode, false);
    EXPECT_FALSE(skin.QueryTabStripSkin(&strip, 1));
}

TEST(NativeLayoutSlots, WithoutThemedControlsEveryAnswerIsTheBases)
{
    // The lambda runs once for each unthemed set-up with the native skin and a base skin to
    // compare with. It covers the same questions as the tests above, and a refusal must leave the
    // caller's rectangle and size as they were.
    nativetest::ForEachUnthemedSetUp([](CExtPaintManagerNativeXP& skin, CExtPaintManager& base) {
        CRect rc(1, 2, 3, 4);
        EXPECT_FALSE(skin.GetBarCaptionButtonRect(rc, kCaptionSlot, NULL));
        EXPECT_EQ(CRect(1, 2, 3, 4), rc);
        CSize size(11, 22);
        EXPECT_FALSE(skin.GetToolbarExpandButtonSize(size, true));
        EXPECT_EQ(CSize(11, 22), size);
        Canvas canvas(40, 40);
        EXPECT_FALSE(skin.PaintSliderChannel(canvas.DC(), CRect(0, 0, 30, 10), true));
        EXPECT_FALSE(skin.PaintSliderThumb(canvas.DC(), CRect(0, 0, 10, 10), true, true, true, true, false, false,
                                           false));
        // The canvas starts white, so 1600 white pixels mean that the refused slider parts drew
        // nothing.
        EXPECT_EQ(40 * 40, canvas.Count(RGB(255, 255, 255)));
        CExtTabWnd strip;
        // Equality alone would still hold if both answers changed together, so the next line also
        // fixes the value as false.
        EXPECT_EQ(base.QueryTabStripSkin(&strip, 1), skin.QueryTabStripSkin(&strip, 1));
        EXPECT_FALSE(skin.QueryTabStripSkin(&strip, 1));
    });
}

// The Office 2003 family moves a horizontal toolbar's buttons one pixel up;
// a high-contrast face keeps the XP answer.
TEST(OfficeLayoutSlots, HorizontalToolbarButtonsMoveOnePixelUp)
{
    // Only a grey face with a horizontal bar moves the buttons; a vertical bar, or a white or
    // black face, gives no offset.
    const struct {
        COLORREF clrFace;
        bool bHorizontal;
        CSize sizeOffset;
    } cases[] = {{RGB(212, 208, 200), true, CSize(0, -1)},
                 {RGB(212, 208, 200), false, CSize(0, 0)},
                 {RGB(255, 255, 255), true, CSize(0, 0)},
                 {RGB(0, 0, 0), true, CSize(0, 0)}};
    for (const auto& c : cases) {
        // The colours are set before the skins are made, and the case's face replaces the grey one
        // that this call puts in place.
        skintest::UseGreyFaceAt32Bits();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.clrFace);
        std::unique_ptr<CExtPaintManager> skins[] = {
            std::make_unique<CExtPaintManagerOffice2003>(), std::make_unique<CExtPaintManagerOffice2003NoThemes>(),
            std::make_unique<CExtPaintManagerStudio2005>(), std::make_unique<CExtPaintManagerStudio2008>()};
        for (auto& pSkin : skins)
            EXPECT_EQ(c.sizeOffset, pSkin->GetToolbarBackgroundOffset(c.bHorizontal, NULL))
                << pSkin->GetRuntimeClass()->m_lpszClassName << " face " << c.clrFace << " horizontal "
                << c.bHorizontal;
        // The program's skin leaves the buttons where layout put them.
        CExtPaintManagerXP xp;
        EXPECT_EQ(CSize(0, 0), xp.GetToolbarBackgroundOffset(c.bHorizontal, NULL));
    }
    // The test colours are global and there is no fixture to undo them, so they are given back
    // here. The checks above are EXPECTs, which do not return early; an ASSERT could skip this
    // line and leave the colours to later tests.
    skintest::GiveBackSystemColors();
}

TEST(StudioLayoutSlots, StripButtonsStandOnePixelFurtherRightAlsoInHighContrast)
{
    for (COLORREF clrFace : {RGB(212, 208, 200), RGB(255, 255, 255)}) {
        skintest::UseGreyFaceAt32Bits();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, clrFace);
        CExtPaintManagerStudio2005 studio2005;
        CExtPaintManagerStudio2008 studio2008;
        CExtPaintManagerOffice2003 office2003;
        // The casts give the braced list one element type; with two different pointer types the
        // loop would not compile.
        for (CExtPaintManager* pm : {(CExtPaintManager*)&studio2005, (CExtPaintManager*)&studio2008}) {
            // AdjustTabButtonRect changes the rectangle in place, so each skin starts from a new
            // one. Left 10 becomes 11 and right 24 becomes 25: the button moves and keeps its
            // width of 14.
            RECT rc = {10, 4, 24, 18};
            pm->AdjustTabButtonRect(rc, NULL, CExtTabWnd::hitClose);
            EXPECT_EQ(CRect(11, 4, 25, 18), CRect(rc)) << pm->GetRuntimeClass()->m_lpszClassName;
        }
        RECT rc = {10, 4, 24, 18};
        // Office 2003 serves as the contrast: the same call leaves its rectangle unchanged.
        office2003.AdjustTabButtonRect(rc, NULL, CExtTabWnd::hitClose);
        EXPECT_EQ(CRect(10, 4, 24, 18), CRect(rc));
    }
    skintest::GiveBackSystemColors();
}

TEST(StudioLayoutSlots, Studio2008TabItemsRepaintOnHoverOnlyWithThemedControls)
{
    CExtTabWnd strip;
    {
        // The inner block ends the recording before the loop below puts other bindings in place,
        // so the two set-ups do not overlap.
        RecordingTheme recording;
        CExtPaintManagerStudio2008 skin;
        EXPECT_TRUE(skin.QueryTabStripSkin(&strip, 1));
        // Studio 2005 keeps the base's still strips.
        CExtPaintManagerStudio2005 studio2005;
        EXPECT_FALSE(studio2005.QueryTabStripSkin(&strip, 1));
    }
    for (int nBinding = 0; nBinding < 2; ++nBinding) {
        // Controls go unthemed in two ways: no theme functions at all, or functions present beside
        // a comctl32 whose version has 5 in the high word, while themed controls need version 6.
        painttest::ScopedBindings bindings(nBinding == 0
                                               ? painttest::AbsentBindings()
                                               : painttest::PresentBindings().WithComCtl32Version(0x00050000));
        CExtPaintManagerStudio2008 skin;
        EXPECT_FALSE(skin.QueryTabStripSkin(&strip, 1)) << nBinding;
    }
}

} // namespace
