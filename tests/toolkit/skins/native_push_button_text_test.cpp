// Push-button captions and icons of the native visual-styles skin: disabled
// text embossed (or plain), vertical text turned with its mnemonic line,
// the highlight text colour of a highlighted menu-bar button, pushed text,
// a system-command glyph that keeps its default colour, and the classic
// drawing without visual styles.
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtBarMdiRightButton.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerSkins.h"
#include "NativeThemeRecorder.h"

#include <algorithm>
#include <climits>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using namespace nativetest;

const COLORREF kPaper = RGB(250, 250, 240);
const COLORREF kMask = RGB(255, 0, 0);
const CRect kHorizontal(0, 0, 80, 24);
const CRect kVertical(0, 0, 24, 80);

using TextRecord = CExtPaintManager::PushButtonPaintData;

TextRecord Button(CObject* pHelper, const CRect& rc, LPCTSTR pszText)
{
    TextRecord data(pHelper, rc.Width() >= rc.Height(), rc, pszText, NULL, true, false, false, false, true, false, false,
                false, 1 | 8);
    return data;
}

// The skin's caption alone, on paper.
void PaintText(CExtPaintManager& pm, Canvas& canvas, TextRecord data)
{
    CRect rcText = data.m_rcButton;
    pm.PaintPushButtonText(canvas.DC(), rcText, data);
}

// Every pixel that differs between two canvases of one size.
int CountDifferent(const Canvas& a, const Canvas& b, int cx, int cy)
{
    int n = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

class NativePushButtonText : public testing::Test {
protected:
    RecordingTheme m_recording;
    CExtPaintManagerNativeXP m_skin;
    void SetUp() override
    {
        m_skin.InitFontsAndSysColors();
        m_skin.InitTranslatedColors();
    }
};

}  // namespace

// A disabled caption without a colour of its own is embossed: the letters
// in the shadow colour over a copy in the highlight colour one pixel right
// and down. The plain-disabled flag draws them once in the shadow colour
// (vertical captions too), a given disabled colour once in that colour.
TEST_F(NativePushButtonText, DisabledCaptionsAreEmbossedUnlessPlainOrColoured)
{
    const COLORREF clrShadow = m_skin.GetColor(COLOR_3DSHADOW), clrLight = m_skin.GetColor(COLOR_3DHILIGHT);
    const COLORREF clrGiven = RGB(0, 120, 0);
    enum class Look { embossed, plain, given };
    const struct {
        const char* what;
        CRect rc;
        Look look;
    } cases[] = {
        {"horizontal", kHorizontal, Look::embossed}, {"horizontal plain", kHorizontal, Look::plain},
        {"horizontal given", kHorizontal, Look::given}, {"vertical", kVertical, Look::embossed},
        {"vertical plain", kVertical, Look::plain},     {"vertical given", kVertical, Look::given},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int cx = c.rc.Width(), cy = c.rc.Height();
        // The letters' pixels: the enabled caption in one colour.
        Canvas mask(cx, cy, kPaper), ours(cx, cy, kPaper);
        TextRecord data = Button(NULL, c.rc, _T("Hi&de"));
        data.m_clrTextNormal = kMask;
        PaintText(m_skin, mask, data);
        data.m_bEnabled = false;
        data.m_bPlainDisabledText = c.look == Look::plain;
        if (c.look == Look::given)
            data.m_clrTextDisabled = clrGiven;
        PaintText(m_skin, ours, data);
        ASSERT_GT(mask.Count(kMask), 10);
        const COLORREF clrLetters = c.look == Look::given ? clrGiven : clrShadow;
        int nWrong = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                COLORREF expected = kPaper;
                if (mask.Pixel(x, y) == kMask)
                    expected = clrLetters;
                else if (c.look == Look::embossed && x > 0 && y > 0 && mask.Pixel(x - 1, y - 1) == kMask)
                    expected = clrLight;
                if (ours.Pixel(x, y) != expected && ++nWrong <= 3)
                    ADD_FAILURE() << x << "," << y << ": " << ColorText(ours.Pixel(x, y)) << " instead of "
                                  << ColorText(expected);
            }
        EXPECT_EQ(0, nWrong);
    }
}

// "&File" on a vertical button: the text turned to run downward, the block
// as tall as the horizontal text is wide, and beside the F a line in the
// text colour, which is all that differs from "File".
TEST_F(NativePushButtonText, VerticalCaptionIsTurnedWithItsMnemonicLine)
{
    Canvas marked(24, 80, kPaper), plain(24, 80, kPaper), across(80, 24, kPaper);
    TextRecord data = Button(NULL, kVertical, _T("&File"));
    data.m_clrTextNormal = kMask;
    PaintText(m_skin, marked, data);
    data.m_pszText = _T("File");
    PaintText(m_skin, plain, data);
    TextRecord flat = Button(NULL, kHorizontal, _T("File"));
    flat.m_clrTextNormal = kMask;
    PaintText(m_skin, across, flat);

    HGDIOBJ hOld = ::SelectObject(plain.Handle(), (HFONT)m_skin.FontAt(3));
    SIZE text, letterF;
    ::GetTextExtentPoint32W(plain.Handle(), L"File", 4, &text);
    ::GetTextExtentPoint32W(plain.Handle(), L"F", 1, &letterF);
    ::SelectObject(plain.Handle(), hOld);
    // Centred both ways, one pixel right; the line runs along the block's
    // left edge beside the F.
    const int nLineX = (24 - text.cy) / 2 + 1, nTop = (80 - text.cx) / 2;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool bLine = x == nLineX && y >= nTop && y < nTop + letterF.cx;
            if (marked.Pixel(x, y) != plain.Pixel(x, y)) {
                EXPECT_TRUE(bLine) << x << "," << y;
            } else if (bLine) {
                EXPECT_EQ(ColorText(kMask), ColorText(marked.Pixel(x, y))) << x << "," << y;
            }
        }
    // Turned: the horizontal caption's letters run along x, these along y.
    CRect rcVertical(INT_MAX, INT_MAX, INT_MIN, INT_MIN), rcHorizontal(rcVertical);
    auto grow = [](CRect& rc, int x, int y) {
        rc.left = std::min<LONG>(rc.left, x);
        rc.top = std::min<LONG>(rc.top, y);
        rc.right = std::max<LONG>(rc.right, x + 1);
        rc.bottom = std::max<LONG>(rc.bottom, y + 1);
    };
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 24; ++x) {
            if (plain.Pixel(x, y) == kMask)
                grow(rcVertical, x, y);
            if (across.Pixel(y, x) == kMask)
                grow(rcHorizontal, y, x);
        }
    // The letters lie in the turned block beside the line (turned glyphs
    // may reach a pixel further).
    EXPECT_GE(rcVertical.top, nTop - 1);
    EXPECT_LE(rcVertical.bottom, nTop + text.cx + 1);
    EXPECT_GT(rcVertical.left, nLineX);
    EXPECT_LE(rcVertical.right, nLineX + 1 + text.cy);
    EXPECT_GT(rcHorizontal.Width(), rcHorizontal.Height());
    EXPECT_GT(rcVertical.Height(), rcVertical.Width());
}

// A menu-bar button that is hovered or pushed stands on the highlight and
// shows its text in the highlight text colour, unless the record gives one;
// other buttons keep the button text colour.
TEST_F(NativePushButtonText, HighlightedMenuBarButtonsTakeTheHighlightTextColour)
{
    CExtMenuControlBar menuBar;
    CExtToolControlBar toolBar;
    CExtBarButton onMenuBar(&menuBar, 1), onToolBar(&toolBar, 1);
    const COLORREF clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF clrButtonText = m_skin.GetColor(COLOR_BTNTEXT);
    const COLORREF clrGiven = RGB(0, 120, 0);
    ASSERT_NE(clrHighlightText, clrButtonText);
    const struct {
        const char* what;
        CExtBarButton* pButton;
        bool bHover, bPressed, bGiven;
        COLORREF expected;
    } cases[] = {
        {"menu bar, hovered", &onMenuBar, true, false, false, clrHighlightText},
        {"menu bar, pushed", &onMenuBar, false, true, false, clrHighlightText},
        {"menu bar, idle", &onMenuBar, false, false, false, clrButtonText},
        {"menu bar, hovered, given hover colour", &onMenuBar, true, false, true, clrGiven},
        {"toolbar, hovered", &onToolBar, true, false, false, clrButtonText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(80, 24, kPaper);
        TextRecord data = Button(c.pButton, kHorizontal, _T("File"));
        data.m_bHover = c.bHover;
        data.m_bPressed = c.bPressed;
        if (c.bGiven)
            data.m_clrTextHover = clrGiven;
        PaintText(m_skin, canvas, data);
        EXPECT_GT(canvas.Count(c.expected), 10) << ColorText(c.expected);
        EXPECT_EQ(80 * 24, canvas.Count(c.expected) + canvas.Count(kPaper));
    }
}

// Pushed text moves by the skin's push offset before anything else, and a
// horizontal caption once more as the classic caption does: themed, the
// offset is none.
TEST_F(NativePushButtonText, PushedTextMovesByThePushOffset)
{
    struct OffsetSkin : CExtPaintManagerNativeXP {
        CSize m_offset;
        CSize GetPushButtonTextOffset(CObject*, LPARAM) override { return m_offset; }
    } offsetSkin;
    offsetSkin.InitFontsAndSysColors();
    offsetSkin.InitTranslatedColors();
    const struct {
        const char* what;
        CExtPaintManager* pm;
        CRect rc;
        CSize offset, moved;
    } cases[] = {
        {"themed, horizontal", &m_skin, kHorizontal, CSize(0, 0), CSize(0, 0)},
        {"offset 1, horizontal", &offsetSkin, kHorizontal, CSize(1, 1), CSize(2, 2)},
        {"offset 1, vertical", &offsetSkin, kVertical, CSize(1, 1), CSize(1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        offsetSkin.m_offset = c.offset;
        const int cx = c.rc.Width(), cy = c.rc.Height();
        Canvas idle(cx, cy, kPaper), pushed(cx, cy, kPaper);
        TextRecord data = Button(NULL, c.rc, _T("Go"));
        data.m_clrTextNormal = kMask;
        PaintText(*c.pm, idle, data);
        data.m_bPressed = true;
        PaintText(*c.pm, pushed, data);
        int nWrong = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const int xFrom = x - c.moved.cx, yFrom = y - c.moved.cy;
                const bool bLetter = xFrom >= 0 && yFrom >= 0 && idle.Pixel(xFrom, yFrom) == kMask;
                nWrong += (pushed.Pixel(x, y) == kMask) != bLetter;
            }
        EXPECT_EQ(0, nWrong);
    }
}

// The close glyph of an MDI button keeps its default colour whatever text
// colours the record gives; the classic painter takes them.
TEST_F(NativePushButtonText, SystemCommandGlyphKeepsItsDefaultColour)
{
    CExtMenuControlBar menuBar;
    CExtBarMdiRightButton button(&menuBar, SC_CLOSE);
    const COLORREF clrGiven = RGB(0, 120, 0);
    auto paint = [&](CExtPaintManager& pm, Canvas& canvas, bool bGiven) {
        TextRecord data = Button(&button, CRect(0, 0, 20, 18), _T(""));
        data.m_nSysCmd = SC_CLOSE;
        if (bGiven)
            data.m_clrTextNormal = data.m_clrTextHover = data.m_clrTextPressed = data.m_clrTextDisabled = clrGiven;
        CRect rcText = data.m_rcButton, rcFocus;
        pm.PaintPushButtonIcon(canvas.DC(), data.m_rcButton, rcText, rcFocus, data);
    };
    CExtPaintManager base;
    base.InitFontsAndSysColors();
    base.InitTranslatedColors();
    Canvas ours(20, 18, kPaper), plain(20, 18, kPaper), classic(20, 18, kPaper);
    paint(m_skin, ours, true);
    paint(m_skin, plain, false);
    paint(base, classic, true);
    EXPECT_GT(classic.Count(clrGiven), 4);
    EXPECT_EQ(0, ours.Count(clrGiven));
    EXPECT_LT(ours.Count(kPaper), 20 * 18);
    EXPECT_EQ(0, CountDifferent(ours, plain, 20, 18));
}

// Without visual styles (and with common controls 5) the caption and the
// icon are the classic ones, pixel for pixel.
TEST(NativePushButtonTextClassic, WithoutVisualStylesTheClassicCaptionIsDrawn)
{
    CExtMenuControlBar menuBar;
    CExtBarButton onMenuBar(&menuBar, 1);
    CExtBarMdiRightButton mdiButton(&menuBar, SC_CLOSE);
    ForEachUnthemedSetUp([&](CExtPaintManagerNativeXP& skin, CExtPaintManager& base) {
        for (int nState = 0; nState < 8; ++nState) {
            SCOPED_TRACE(nState);
            const CRect rc = (nState & 1) ? kVertical : kHorizontal;
            TextRecord data = Button(&onMenuBar, rc, _T("&Edit"));
            data.m_bEnabled = (nState & 2) == 0;
            data.m_bHover = data.m_bPressed = (nState & 4) != 0;
            TextRecord same = data;
            Canvas ours(rc.Width(), rc.Height(), kPaper), theirs(rc.Width(), rc.Height(), kPaper);
            PaintText(skin, ours, data);
            PaintText(base, theirs, same);
            EXPECT_EQ(0, CountDifferent(ours, theirs, rc.Width(), rc.Height()));
        }
        TextRecord glyph = Button(&mdiButton, CRect(0, 0, 20, 18), _T(""));
        glyph.m_nSysCmd = SC_CLOSE;
        glyph.m_clrTextNormal = RGB(0, 120, 0);
        TextRecord sameGlyph = glyph;
        Canvas ours(20, 18, kPaper), theirs(20, 18, kPaper);
        CRect rcText = glyph.m_rcButton, rcFocus, rcText2 = glyph.m_rcButton, rcFocus2;
        skin.PaintPushButtonIcon(ours.DC(), glyph.m_rcButton, rcText, rcFocus, glyph);
        base.PaintPushButtonIcon(theirs.DC(), sameGlyph.m_rcButton, rcText2, rcFocus2, sameGlyph);
        EXPECT_EQ(0, CountDifferent(ours, theirs, 20, 18));
    });
}
