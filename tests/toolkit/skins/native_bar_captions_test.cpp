// Bar captions of the native visual-styles skin: the caption colours and
// their gradients (active and inactive, right to left, vertical, at 256
// colours), the forced colours, the floating frame's caption that lies on
// the frame the theme drew, the caption text in the caption or bold font,
// and the classic captions without visual styles.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "UnpaintedColor.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"
#include "NativeThemeRecorder.h"
#include "PngWriter.h"

#include <cstdlib>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;

using skintest::kUnpainted;
// Each start and end pair lies far apart in at least one channel, so a corner pixel tells which
// end of a gradient it belongs to: halfway between kActive and kActiveTo is about RGB(100, 0,
// 100), near neither.
const COLORREF kActive = RGB(200, 0, 0), kActiveTo = RGB(0, 0, 200), kActiveText = RGB(255, 255, 0);
const COLORREF kInactive = RGB(0, 160, 0), kInactiveTo = RGB(160, 160, 160), kInactiveText = RGB(0, 0, 90);
// Differs from both caption text colours above, so a floating caption written in a docked
// caption's colour would not be counted as correct.
const COLORREF kCaptionHighlightText = RGB(250, 250, 250);

// Within a few steps of a colour.
bool NearCaption(COLORREF a, COLORREF b)
{
    // The macros give bytes that are promoted to int, so the differences may be negative and need
    // abs. Against a channel of 200, 193 passes with a difference of 7 and 191 fails with 9. The
    // slack is for gradient ends, whose last pixel need not reach the end colour exactly.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// Holds a recording theme and the skin under test. Members are built in order of declaration, so
// m_recording is in place before m_skin is constructed and outlives it at the end; keep the two in
// this order.
class NativeBarCaptions : public testing::Test {
protected:
    void SetUp() override
    {
        // Values left by an earlier test are dropped first, then the test colours are set, and
        // last the skin is initialised, so that its fonts and colours are set up with the test
        // values already in force.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
        CExtSystemColors::SetTestColor(COLOR_ACTIVECAPTION, kActive);
        CExtSystemColors::SetTestColor(COLOR_GRADIENTACTIVECAPTION, kActiveTo);
        CExtSystemColors::SetTestColor(COLOR_CAPTIONTEXT, kActiveText);
        CExtSystemColors::SetTestColor(COLOR_INACTIVECAPTION, kInactive);
        CExtSystemColors::SetTestColor(COLOR_GRADIENTINACTIVECAPTION, kInactiveTo);
        CExtSystemColors::SetTestColor(COLOR_INACTIVECAPTIONTEXT, kInactiveText);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHTTEXT, kCaptionHighlightText);
        m_skin.InitFontsAndSysColors();
        m_skin.InitTranslatedColors();
    }
    // The test values are static state shared with other tests in the process, so they must not
    // outlive this one.
    void TearDown() override { CExtSystemColors::ResetTestValues(); }
    RecordingTheme m_recording;
    CExtPaintManagerNativeXP m_skin;
};

// A caption record over a 120 x 18 strip (18 x 120 when vertical) with
// its text at the start.
CExtPaintManager::GripperPaintData Caption(bool bVertical, bool bActive, bool bFloating, bool bCaption,
                                           bool bRightToLeft, LPCTSTR pszText = _T("Pane"))
{
    // The strip is 18 pixels thick and 120 long either way round. The text rectangle is two pixels
    // shorter at both ends of the long side, which keeps the strip's end pixels free of text for
    // the colour samples.
    const CRect rcGripper = bVertical ? CRect(0, 0, 18, 120) : CRect(0, 0, 120, 18);
    const CRect rcText = bVertical ? CRect(0, 2, 18, 118) : CRect(2, 0, 118, 18);
    // The record takes active, floating, vertical, caption, while this helper takes vertical,
    // active, floating, caption. All are bool, so a swapped argument would compile without a word.
    return CExtPaintManager::GripperPaintData(NULL, rcGripper, rcText, bActive, bFloating, bVertical, bCaption,
                                              pszText, bRightToLeft);
}

}  // namespace

// The background: where it starts and ends, or that nothing is filled; and
// the text in its colour.
TEST_F(NativeBarCaptions, CaptionColoursAndGradients)
{
    // A gradient is compared with tolerance and must have a middle colour of its own; solid and
    // none are compared exactly at both ends.
    enum Fill { gradient, solid, none };
    // Right to left swaps the ends of a horizontal gradient, but the vertical right-to-left row
    // still expects kInactive at its start. At a depth of 8 both ends are kActive. Rows without a
    // fill expect the canvas's own colour, and the floating one also changes its text colour.
    const struct {
        const char* what;
        bool bVertical, bActive, bFloating, bRightToLeft, bNoBackground;
        int nDepth;
        Fill fill;
        COLORREF clrStart, clrEnd, clrText;
    } cases[] = {
        {"active", false, true, false, false, false, 32, gradient, kActive, kActiveTo, kActiveText},
        {"inactive", false, false, false, false, false, 32, gradient, kInactive, kInactiveTo, kInactiveText},
        {"active, right to left", false, true, false, true, false, 32, gradient, kActiveTo, kActive, kActiveText},
        {"active, vertical", true, true, false, false, false, 32, gradient, kActive, kActiveTo, kActiveText},
        {"vertical, right to left", true, false, false, true, false, 32, gradient, kInactive, kInactiveTo,
         kInactiveText},
        {"active, 256 colours", false, true, false, false, false, 8, solid, kActive, kActive, kActiveText},
        {"inactive, not filled", false, false, false, false, true, 32, none, kUnpainted, kUnpainted, kInactiveText},
        {"floating", false, true, true, false, false, 32, none, kUnpainted, kUnpainted, kCaptionHighlightText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, so the 8 of the 256-colour row does not carry over to the next.
        // The skin is not initialised again, so painting has to follow the depth that holds at
        // that moment.
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        auto data = Caption(c.bVertical, c.bActive, c.bFloating, true, c.bRightToLeft);
        // Caption has no parameter for this flag, so it is set on the finished record before
        // painting.
        data.m_bNoBackground = c.bNoBackground;
        const int cx = data.m_rcGripper.Width(), cy = data.m_rcGripper.Height();
        // The canvas starts in kUnpainted, which is how a pixel that nobody filled is recognised
        // later.
        Canvas canvas(cx, cy, kUnpainted);
        m_skin.PaintGripper(canvas.DC(), data);
        // Horizontal gradients run left to right, vertical ones upward.
        const COLORREF clrStart = c.bVertical ? canvas.Pixel(0, cy - 1) : canvas.Pixel(0, 0);
        // For the horizontal strip the samples are x 0 and x 119, and for the vertical one y 119
        // and y 0. The text rectangle covers 2 to 118, so no glyph can stand on a sample.
        const COLORREF clrEnd = c.bVertical ? canvas.Pixel(0, 0) : canvas.Pixel(cx - 1, 0);
        if (c.fill == gradient) {
            EXPECT_TRUE(NearCaption(c.clrStart, clrStart)) << ColorText(clrStart);
            EXPECT_TRUE(NearCaption(c.clrEnd, clrEnd)) << ColorText(clrEnd);
            // The middle pixel must be near neither end. Two plain halves would pass the checks of
            // the ends but fail here, since their middle pixel would have the colour of one of
            // them.
            const COLORREF clrMiddle = c.bVertical ? canvas.Pixel(0, cy / 2) : canvas.Pixel(cx / 2, 0);
            EXPECT_FALSE(NearCaption(c.clrStart, clrMiddle) || NearCaption(c.clrEnd, clrMiddle)) << ColorText(clrMiddle);
        } else {
            // Compared as text so that a failure prints readable colours. For an unfilled caption
            // both corners must still be exactly kUnpainted.
            EXPECT_EQ(ColorText(c.clrStart), ColorText(clrStart));
            EXPECT_EQ(ColorText(c.clrEnd), ColorText(clrEnd));
        }
        // Counts pixels of exactly the text colour; more than 5 is enough to show that a text was
        // written, whatever the font.
        EXPECT_GT(canvas.Count(c.clrText), 5) << ColorText(c.clrText);
        // No theme part may be drawn for a caption, floating or docked. The log is not cleared
        // between rows, so a part drawn for one row also fails the rows after it.
        EXPECT_TRUE(g_log.calls.empty());
    }
}

// Forced colours fill the whole caption, floating or not, and colour the
// text.
TEST_F(NativeBarCaptions, ForcedColoursWin)
{
    // Neither colour is used in SetUp, so pixels of them can come from the record alone.
    const COLORREF kForcedBack = RGB(30, 90, 150), kForcedText = RGB(240, 200, 10);
    // The floating pass matters most: without forced colours such a caption leaves its background
    // alone, and here it has to fill it.
    for (bool bFloating : {false, true}) {
        SCOPED_TRACE(bFloating);
        auto data = Caption(false, true, bFloating, true, false);
        data.m_bCustomColors = true;
        data.m_clrCustomBackground = kForcedBack;
        data.m_clrCustomText = kForcedText;
        Canvas canvas(120, 18, kUnpainted);
        m_skin.PaintGripper(canvas.DC(), data);
        EXPECT_GT(canvas.Count(kForcedText), 5);
        // The two counts must add up to all 2160 pixels, so no gradient step and no unpainted
        // pixel is left. Text with smoothed edges would fail too, because blended pixels are
        // neither colour.
        EXPECT_EQ(120 * 18, canvas.Count(kForcedBack) + canvas.Count(kForcedText));
    }
}

// A floating frame's caption text takes the theme's text colour of the
// small caption, else of the window caption, else the highlight text
// colour; the theme is closed again.
HRESULT WINAPI SmallCaptionTextColor(HTHEME, int nPart, int nState, int nProp, COLORREF* pColor)
{
    // Answers property 3803 of parts 1 and 2 and refuses anything else, so a painter that asks for
    // another part or property gets no colour from here.
    if (nProp != 3803 || (nPart != 1 && nPart != 2))
        return E_FAIL;
    *pColor = nPart == 2 ? RGB(0, 0, 100 + nState) : RGB(100 + nState, 0, 0);
    return S_OK;
}
HRESULT WINAPI CaptionTextColorOnly(HTHEME h, int nPart, int nState, int nProp, COLORREF* pColor)
{
    // Refuses part 2, which forces the painter on to its second choice, part 1, and leaves the
    // answer for that to the function above.
    return nPart == 1 ? SmallCaptionTextColor(h, nPart, nState, nProp, pColor) : E_FAIL;
}

TEST_F(NativeBarCaptions, FloatingCaptionTextTakesTheThemesCaptionTextColour)
{
    // Blue 101 and 102 stand for states 1 and 2 of part 2, active and inactive. Red 101 can come
    // only from part 1, after part 2 was refused. The last row expects the highlight text colour
    // from SetUp.
    const struct {
        const char* what;
        decltype(&SmallCaptionTextColor) pfnColor;
        bool bActive;
        COLORREF clrText;
    } cases[] = {
        {"small caption, active", &SmallCaptionTextColor, true, RGB(0, 0, 101)},
        {"small caption, inactive", &SmallCaptionTextColor, false, RGB(0, 0, 102)},
        {"window caption", &CaptionTextColorOnly, true, RGB(101, 0, 0)},
        {"none", &FakeGetThemeColor, true, kCaptionHighlightText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the entry in the shared theme table, where it stays until the next row puts in
        // its own.
        g_PaintManagerHolder.m_UxTheme.m_pfnGetThemeColor = c.pfnColor;
        auto data = Caption(false, c.bActive, true, true, false);
        Canvas canvas(120, 18, kUnpainted);
        m_skin.PaintGripper(canvas.DC(), data);
        EXPECT_GT(canvas.Count(c.clrText), 5);
        // Text and untouched pixels make up the whole strip, so the floating caption painted no
        // background of its own.
        EXPECT_EQ(120 * 18, canvas.Count(c.clrText) + canvas.Count(kUnpainted));
        // The counts run on over the rows, so a theme left open by one row shows there and in the
        // rows that follow.
        EXPECT_EQ(g_log.nOpens, g_log.nCloses);
    }
}

// The text is the caption text of the classic look, in the caption font
// for bar captions and in the bold caption font for other grippers, turned
// for vertical records; a long text ends with an ellipsis.
TEST_F(NativeBarCaptions, TextInTheCaptionOrBoldFont)
{
    // nFont goes to ExtPaintCaptionText for the expected picture. The vertical form of each font
    // is two higher than the level one: 15 and 17 for bar captions, 18 and 20 for the bold ones.
    const struct {
        const char* what;
        bool bVertical, bCaption;
        int nFont;
    } cases[] = {
        {"bar caption", false, true, 15},
        {"vertical bar caption", true, true, 17},
        {"floating gripper", false, false, 18},
        {"vertical floating gripper", true, false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A gripper that is no bar caption is made floating here, so the rows cover two of the
        // four combinations of these flags. The text is far wider than the 116 pixels it gets,
        // which brings the ellipsis into the comparison.
        auto data = Caption(c.bVertical, true, !c.bCaption, c.bCaption, false,
                            _T("A pane with a caption much longer than its strip"));
        // Without a background the two canvases can be compared pixel by pixel, since the expected
        // one receives text only.
        data.m_bNoBackground = true;
        const int cx = data.m_rcGripper.Width(), cy = data.m_rcGripper.Height();
        Canvas ours(cx, cy, kUnpainted), expected(cx, cy, kUnpainted);
        m_skin.PaintGripper(ours.DC(), data);
        const COLORREF clrText = c.bCaption ? kActiveText : kCaptionHighlightText;
        // The expected text is drawn from the same record with the font and colour named outright,
        // so the comparison tests the choice PaintGripper makes and not the shape of the glyphs.
        ExtPaintCaptionText(m_skin, expected.DC(), data, c.nFont, clrText);
        int nDifferent = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                nDifferent += ours.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
        // Two empty canvases would also be equal, so some text must really be there.
        EXPECT_GT(ours.Count(clrText), 10);
    }
    // The two fonts differ: the bold caption is not the plain one.
    Canvas plain(120, 18, kUnpainted), bold(120, 18, kUnpainted);
    auto data = Caption(false, true, false, true, false);
    ExtPaintCaptionText(m_skin, plain.DC(), data, 15, kActiveText);
    ExtPaintCaptionText(m_skin, bold.DC(), data, 18, kActiveText);
    // If both fonts gave the same picture, the rows above could not tell a wrong choice from a
    // right one.
    EXPECT_NE(plain.Count(kActiveText), bold.Count(kActiveText));
}

// Without visual styles (and with common controls 5) captions and
// grippers are the classic ones, pixel for pixel.
TEST_F(NativeBarCaptions, WithoutVisualStylesTheClassicCaptions)
{
    // Uses the skin and the classic painter handed to the callback, not the fixture's m_skin.
    ForEachUnthemedSetUp([&](CExtPaintManagerNativeXP& skin, CExtPaintManager& base) {
        // The four low bits are vertical 1, active 2, floating 4 and caption 8, so 5 is a vertical
        // floating gripper that is inactive and no bar caption. Right to left is tried in state 2
        // alone, a level, docked, active gripper.
        for (int nState = 0; nState < 16; ++nState) {
            SCOPED_TRACE(nState);
            auto data = Caption((nState & 1) != 0, (nState & 2) != 0, (nState & 4) != 0, (nState & 8) != 0,
                                nState == 2);
            // Each painter gets a record of its own, so nothing one of them writes into it can
            // reach the other.
            auto same = data;
            const int cx = data.m_rcGripper.Width(), cy = data.m_rcGripper.Height();
            Canvas ours(cx, cy, kUnpainted), theirs(cx, cy, kUnpainted);
            skin.PaintGripper(ours.DC(), data);
            base.PaintGripper(theirs.DC(), same);
            int nDifferent = 0;
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
            EXPECT_EQ(0, nDifferent);
        }
    });
}

// For a person to look at: with the system's theme, an active and an
// inactive floating frame with their captions, docked pane captions both
// ways, and push buttons with normal, disabled and turned captions.
TEST(NativeBarsPicture, FramesCaptionsAndButtonCaptions)
{
    // Declared before the skin, so the skin is built under these bindings and destroyed while they
    // are still in force.
    painttest::ScopedBindings bindings(painttest::PresentBindings());
    CExtSystemColors::ResetTestValues();
    CExtPaintManagerNativeXP skin;
    skin.InitFontsAndSysColors();
    skin.InitTranslatedColors();
    const int cx = 420, cy = 260;
    Canvas canvas(cx, cy, ::GetSysColor(COLOR_BTNFACE));
    // The second column is shifted by 210 pixels: the frames span 10 to 200 and 220 to 410 on a
    // canvas 420 wide.
    for (int i = 0; i < 2; ++i) {
        const bool bActive = i == 0;
        const CRect rcOuter(10 + 210 * i, 10, 200 + 210 * i, 100), rcInner(rcOuter.left + 4, 30, rcOuter.right - 4, 96);
        CExtPaintManager::ControlBarBordersPaintData borders(NULL, rcOuter, rcInner, bActive, true, true);
        skin.PaintControlBarBorders(canvas.DC(), borders);
        canvas.DC().FillSolidRect(&rcInner, ::GetSysColor(COLOR_BTNFACE));
        const CRect rcCaption(rcOuter.left + 4, 12, rcOuter.right - 4, 28);
        CExtPaintManager::GripperPaintData floating(NULL, rcCaption, rcCaption, bActive, true, false, true,
                                                    bActive ? _T("Floating, active") : _T("Floating, inactive"));
        // Has to follow the frame, because a floating caption fills no background and its text
        // lies on whatever is there already.
        skin.PaintGripper(canvas.DC(), floating);
        const CRect rcPane(10 + 210 * i, 110, 200 + 210 * i, 128);
        CExtPaintManager::GripperPaintData pane(NULL, rcPane, CRect(rcPane.left + 2, rcPane.top, rcPane.right - 2,
                                                                    rcPane.bottom),
                                                bActive, false, false, true, bActive ? _T("Pane, active")
                                                                                     : _T("Pane, inactive"));
        skin.PaintGripper(canvas.DC(), pane);
        // The turned strips end at x 52, clear of the first button at x 70.
        const CRect rcTurned(10 + 24 * i, 140, 28 + 24 * i, 250);
        CExtPaintManager::GripperPaintData turned(NULL, rcTurned, CRect(rcTurned.left, rcTurned.top + 2,
                                                                        rcTurned.right, rcTurned.bottom - 2),
                                                  bActive, false, true, true, _T("Turned pane"));
        skin.PaintGripper(canvas.DC(), turned);
    }
    const struct {
        CRect rc;
        LPCTSTR pszText;
        bool bEnabled, bHover;
    } buttons[] = {
        {CRect(70, 140, 150, 164), _T("&OK"), true, false},     {CRect(160, 140, 240, 164), _T("&Help"), false, false},
        {CRect(250, 140, 330, 164), _T("&Apply"), true, true},  {CRect(340, 140, 364, 250), _T("&File"), true, false},
        {CRect(372, 140, 396, 250), _T("&Edit"), false, false},
    };
    for (const auto& b : buttons) {
        // The orientation follows from the shape: 80 x 24 is level, 24 x 110 is turned.
        CExtPaintManager::PushButtonPaintData data(NULL, b.rc.Width() > b.rc.Height(), b.rc, b.pszText, NULL, false,
                                                   b.bHover, false, false, b.bEnabled, true, false, false, 1 | 8);
        skin.PaintPushButton(canvas.DC(), data);
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", L"native-bars.png"), canvas.Handle(), cx, cy,
                                        2));
}

// Painting captions and button captions many times, with the system's
// theme and without visual styles, leaves the GDI object count where it
// was.
TEST(NativeBarCaptionObjects, PaintingLeavesNoObjectsBehind)
{
    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"Tahoma");
    // Created before the objects are counted and kept to the end, so the font is part of both
    // counts.
    font.CreateFontIndirect(&lf);
    Canvas canvas(140, 140, kUnpainted);
    for (bool bPresent : {true, false}) {
        SCOPED_TRACE(bPresent);
        painttest::ScopedBindings bindings(bPresent ? painttest::PresentBindings() : painttest::AbsentBindings());
        CExtPaintManagerNativeXP skin;
        skin.InitFontsAndSysColors();
        skin.InitTranslatedColors();
        // One round paints the 16 gripper states and a button for each. The same bits serve both,
        // so states with bit 4 paint a floating gripper and a button that brings its own font.
        auto round = [&]() {
            for (int nState = 0; nState < 16; ++nState) {
                auto data = Caption((nState & 1) != 0, (nState & 2) != 0, (nState & 4) != 0, (nState & 8) != 0,
                                    nState == 2);
                skin.PaintGripper(canvas.DC(), data);
                const CRect rc = (nState & 1) ? CRect(0, 0, 24, 120) : CRect(0, 0, 120, 24);
                CExtPaintManager::PushButtonPaintData button(NULL, (nState & 1) == 0, rc, _T("&Edit"), NULL, false,
                                                             (nState & 2) != 0, (nState & 4) != 0, false,
                                                             (nState & 8) != 0, true, false, false, 1 | 8,
                                                             (nState & 4) ? (HFONT)font : NULL);
                skin.PaintPushButton(canvas.DC(), button);
            }
        };
        // A first round runs uncounted, so objects that are made once and then kept do not look
        // like a leak.
        round();
        const int nBefore = qlmtest::CountGdiObjects();
        // Over 200 rounds 3200 captions and as many buttons are painted, so even one object left
        // behind per round would raise the count by 200.
        for (int i = 0; i < 200; ++i)
            round();
        EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
    }
}
