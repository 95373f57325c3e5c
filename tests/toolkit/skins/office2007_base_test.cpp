// The Office 2007 skin base without an edition: its members' defaults, its
// small answers (also with a white or black face), drawing like the Office
// 2003 skin where it has no images, the preparation of skin images, the
// drop-down width of ribbon buttons and the animation table.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ColorText.h"
#include "ExtAnimation.h"
#include "ExtBarTextFieldButton.h"
#include "ExtButton.h"
#include "ExtDatePickerWnd.h"
#include "ExtDurationWnd.h"
#include "ExtOffice2007SkinImage.h"
#include "ExtPaintManagerSkins.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtRibbonPage.h"
#include "ExtScrollBar.h"
#include "ExtSpinWnd.h"
#include "ExtSystemColors.h"
#include "GreyFaceColors.h"
#include "paint/DpiScope.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using mfctest::Canvas;
using painttest::DpiScope;
using skintest::ColorText;

// The base as nothing but an edition can make it, unfilled.
class UnfilledBase : public CExtPaintManagerOffice2007_Impl {
public:
    // Both calls are reachable from a derived class, which is why the helper lives here. The tests
    // that read colours or paint run it right after construction, and after any test face colour
    // is set. Those that look at member defaults, gaps, drop-down widths or animations leave it
    // out.
    void BuildColors()
    {
        InitSystemColorTables();
        InitTranslatedColors();
    }
};

// The Office 2003 skin seeing the visual style the unfilled base reports:
// active, with the base's default bar and highlight colours.
class Office2003AsBase : public CExtPaintManagerOffice2003 {
public:
    // Answering true for an ordinary face keeps the comparison independent of whether the machine
    // running the tests has a visual style. With a high-contrast face the inherited answer applies
    // again, because there the two skins are expected to agree without help.
    bool IsVisualStyleActive() const override { return IsHighContrastFace() ? CExtPaintManagerOffice2003::IsVisualStyleActive() : true; }
    // Each pointer may be NULL on its own. The pair written here, 0 and white, equals what the
    // unfilled skin answers from its untouched m_clrThemeBase, so colours derived from the pair
    // cannot make the two skins differ.
    bool GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const override
    {
        if (pclrBar != NULL)
            *pclrBar = 0;
        if (pclrHighlight != NULL)
            *pclrHighlight = 0xFFFFFF;
        return true;
    }
    void BuildColors()
    {
        InitSystemColorTables();
        InitTranslatedColors();
    }
};

// A bar button whose bar and parent the test sets.
template <class TBase>
class Placed : public TBase {
public:
    // The overrides let a button pass as sitting on a bar or inside a group without being inserted
    // into either. Both pointers are plain references that own nothing, so the bar and the parent
    // must outlive the calls made on the button. NULL stands for no bar or no parent.
    CExtToolControlBar* GetBar() override { return m_pBar; }
    CExtBarButton* GetParentButtonImpl() override { return m_pParent; }
    CExtToolControlBar* m_pBar = NULL;
    CExtBarButton* m_pParent = NULL;
};

// Raw (stored) channels of a 32-bit image's pixel: blue, green, red, alpha.
struct Raw {
    int b, g, r, a;
};
// Reads the bytes directly, so premultiplied channels come back as stored. The caller must pass a
// 32-bit image and coordinates inside it, since nothing is checked here.
Raw RawPixel(const CExtBitmap& bmp, int x, int y)
{
    const CSize size = bmp.GetSize();
    // Rows are stored bottom up while y counts from the top: in an image 4 high, y = 0 reads
    // stored row 3 and y = 3 reads stored row 0. Each pixel takes four bytes, hence x * 4.
    const BYTE* p = bmp.GetRows() + bmp.GetRowBytes() * (size.cy - 1 - y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

class Office2007Base : public skintest::GreyFaceTest {};

}  // namespace

TEST_F(Office2007Base, MembersStartAtTheirDefaults)
{
    // BuildColors is left out on purpose, so the values below come from construction alone.
    UnfilledBase skin;
    EXPECT_EQ(29752, skin.GetSkinStyleId());
    // One wide signed type lets plain numbers, colours and flags share a table. COLORREF(-1) is
    // unsigned and becomes 4294967295 in both columns, so it matches itself and is distinct from
    // the row numbers that are really -1. The fractional factor is multiplied by ten to fit: -0.5
    // becomes -5.
    struct IntRow {
        const char* name;
        long long actual, expected;
    } ints[] = {
        {"m_dblSkinFactor x 10", (long long)(skin.m_dblSkinFactor * 10), -5},
        {"m_clrDisabledIconTint", (long long)skin.m_clrDisabledIconTint, (long long)COLORREF(-1)},
        {"m_clrFrameKeyActive", (long long)skin.m_clrFrameKeyActive, 0xFF00FF},
        {"m_nNcGlyphRowDisabled", skin.m_nNcGlyphRowDisabled, 3},
        {"m_nNcGlyphRowInactive", skin.m_nNcGlyphRowInactive, 4},
        {"m_nNcGlyphRowHover", skin.m_nNcGlyphRowHover, 1},
        {"m_nNcGlyphRowPressed", skin.m_nNcGlyphRowPressed, 2},
        {"m_sizeNcButtonGlyph.cx", skin.m_sizeNcButtonGlyph.cx, 17},
        {"m_sizeNcButtonGlyph.cy", skin.m_sizeNcButtonGlyph.cy, 16},
        {"m_clrBarNcGlyph[0]", (long long)skin.m_clrBarNcGlyph[0], 0xA0A0A0},
        {"m_clrGripper[0]", (long long)skin.m_clrGripper[0], (long long)COLORREF(-1)},
        {"m_clrGripper[3]", (long long)skin.m_clrGripper[3], 0xFFFFFF},
        {"m_clrStatusBarTextDisabled", (long long)skin.m_clrStatusBarTextDisabled, 0x808080},
        {"m_nTabRowNormal", skin.m_nTabRowNormal, -1},
        {"m_nTabRowSelectedHover", skin.m_nTabRowSelectedHover, -1},
        {"m_clrTabTextSkinned", (long long)skin.m_clrTabTextSkinned, (long long)COLORREF(-1)},
        {"m_nMenuSplitRowHeight", skin.m_nMenuSplitRowHeight, 22},
        {"m_nMenuSplitLargeRowHeight", skin.m_nMenuSplitLargeRowHeight, 44},
        {"m_rcMenuSplitPadding[1].left", skin.m_rcMenuSplitPadding[1].left, 1},
        {"m_clrStateBoxGradient[15]", (long long)skin.m_clrStateBoxGradient[15], 0x67BBFF},
        {"m_clrItemPanel[1]", (long long)skin.m_clrItemPanel[1], 0xCEC8C4},
        {"m_clrBoldItemText", (long long)skin.m_clrBoldItemText, 0x433C37},
        {"m_clrItemGlyph", (long long)skin.m_clrItemGlyph, 0x313431},
        {"m_bItemTextBold", skin.m_bItemTextBold, 1},
        {"m_nComboButtonWidth", skin.m_nComboButtonWidth, 15},
        {"m_nComboButtonRowHeight", skin.m_nComboButtonRowHeight, 19},
        {"m_nPushButtonRowHeight[4]", skin.m_nPushButtonRowHeight[4], 22},
        {"m_nPushButtonArrowWidth", skin.m_nPushButtonArrowWidth, 9},
        {"m_sizeTextFieldButton.cy", skin.m_sizeTextFieldButton.cy, 20},
        {"m_nRibbonLargeButtonTopRowHeight", skin.m_nRibbonLargeButtonTopRowHeight, 39},
        {"m_nRibbonLargeButtonBottomRowHeight", skin.m_nRibbonLargeButtonBottomRowHeight, 27},
        {"m_arrRibbonLargeTopRows[7]", skin.m_arrRibbonLargeTopRows[7], -1},
        {"m_dwRibbonGroupCaptionFormat", skin.m_dwRibbonGroupCaptionFormat, 0x8024},
        {"m_clrRibbonGroupCaptionText", (long long)skin.m_clrRibbonGroupCaptionText, 0xFFFFFF},
        {"m_rcRibbonGroupMargins.top", skin.m_rcRibbonGroupMargins.top, 3},
        {"m_nRibbonGalleryItemRowHeight", skin.m_nRibbonGalleryItemRowHeight, 56},
        {"m_nRibbonFileButtonRowHeight", skin.m_nRibbonFileButtonRowHeight, 45},
        {"m_nRibbonFileButtonHeight", skin.m_nRibbonFileButtonHeight, 0},
        {"m_nRibbonQatExpandRowHot", skin.m_nRibbonQatExpandRowHot, 1},
        {"m_nNcFrameCaptionHeight", skin.m_nNcFrameCaptionHeight, 37},
        {"m_bNcFrameSkinned", skin.m_bNcFrameSkinned, 1},
        {"m_nRibbonStyleValue", skin.m_nRibbonStyleValue, -1},
        {"m_clrTipGradientBottom", (long long)skin.m_clrTipGradientBottom, 0xF0DBCC},
        {"m_clrTipText", (long long)skin.m_clrTipText, 0x404040},
        {"m_rcProgressBarSrcV.top", skin.m_rcProgressBarSrcV.top, 92},
        {"m_rcProgressChannelSrc.left", skin.m_rcProgressChannelSrc.left, 92},
        {"m_rcProgressBarPadding.right", skin.m_rcProgressBarPadding.right, 10},
        {"m_rcProgressBarPaddingV.top", skin.m_rcProgressBarPaddingV.top, 10},
        {"m_clrThemeBase[1]", (long long)skin.m_clrThemeBase[1], 0xFFFFFF},
    };
    // The member's name is added to the message because the failing expression is the same for
    // each row.
    for (const IntRow& row : ints)
        EXPECT_EQ(row.expected, row.actual) << row.name;
    EXPECT_STREQ(L"Arial", (LPCWSTR)skin.m_strItemFontFace);
    // Every image an edition fills starts empty.
    for (const CExtBitmap* pImage :
         {(const CExtBitmap*)&skin.m_bmpNcFrameActive, (const CExtBitmap*)&skin.m_bmpTabItem[3],
          (const CExtBitmap*)&skin.m_bmpPushButton[5], (const CExtBitmap*)&skin.m_bmpRibbonFileButton,
          (const CExtBitmap*)&skin.m_bmpMenuFrame, (const CExtBitmap*)&skin.m_bmpStateBox[4],
          (const CExtBitmap*)&skin.m_bmpNcFrameShape})
        EXPECT_TRUE(pImage->IsEmpty());
    // A null handle means that no region has been created yet, which is the counterpart of an
    // empty image.
    EXPECT_EQ(NULL, skin.m_rgnNcFrame.GetSafeHandle());
}

TEST_F(Office2007Base, SmallAnswers)
{
    UnfilledBase skin;
    skin.BuildColors();
    EXPECT_TRUE(skin.IsVisualStyleActive());
    EXPECT_EQ(COLORREF(-1), skin.GetShadowColor());
    EXPECT_EQ(1, skin.GetDockMarkerStyle());
    EXPECT_EQ(1, skin.GetAutoHideTabStyle());
    EXPECT_TRUE(skin.QueryTabStripSkin());
    // Both members get values that differ from their defaults, so the getters must read the
    // members and not return constants. -0.25 has an exact binary form, which makes the exact
    // comparison below valid.
    skin.m_clrDisabledIconTint = RGB(1, 2, 3);
    skin.m_dblSkinFactor = -0.25;
    EXPECT_EQ(RGB(1, 2, 3), skin.GetDisabledIconTintColor());
    EXPECT_EQ(-0.25, skin.GetDisabledIconAlphaFactor());
    // The four colours the base adds.
    const struct {
        int nId;
        COLORREF clr;
    } colors[] = {{3006, 0xD6FBFF}, {3007, 0x73C3FF}, {3008, 0x94DBFF}, {3009, 0x5296FF}};
    for (const auto& row : colors)
        EXPECT_EQ(ColorText(row.clr), ColorText(skin.GetColor(row.nId))) << row.nId;
    // The theme base pair is the skin's own, written where asked.
    skin.m_clrThemeBase[0] = RGB(10, 20, 30);
    // The two halves differ, so a swapped pair would be noticed.
    skin.m_clrThemeBase[1] = RGB(40, 50, 60);
    // The value 1 marks a variable as untouched. After the call that asks for the bar colour
    // alone, clrHighlight must still hold it. The call with two NULLs must succeed without writing
    // anything.
    COLORREF clrBar = 1, clrHighlight = 1;
    EXPECT_TRUE(skin.GetThemeBaseColors(NULL, NULL));
    EXPECT_TRUE(skin.GetThemeBaseColors(&clrBar, NULL));
    EXPECT_EQ(RGB(10, 20, 30), clrBar);
    EXPECT_EQ(COLORREF(1), clrHighlight);
    EXPECT_TRUE(skin.GetThemeBaseColors(NULL, &clrHighlight));
    EXPECT_EQ(RGB(40, 50, 60), clrHighlight);
}

// The expected gaps are rounded to the nearest pixel by MulDiv, not cut off. At 120 dpi the large
// gap is 27 * 120 / 96 = 33.75 and gives 34, and at 144 dpi 40.5 gives 41. An implementation that
// truncates would fail here although it passes at 96 and 192 dpi.
TEST_F(Office2007Base, GapsAreWiderAndScaleWithTheDpi)
{
    UnfilledBase skin;
    for (int nDpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(nDpi);
        // Declared inside the loop so that each resolution has its own scope object, which ends
        // before the next pass begins.
        DpiScope dpi(nDpi);
        EXPECT_EQ(::MulDiv(8, nDpi, 96), skin.GetScaledGapSmall());
        EXPECT_EQ(::MulDiv(27, nDpi, 96), skin.GetScaledGapLarge());
        EXPECT_EQ(::MulDiv(20, nDpi, 96), skin.GetScaledGapMedium());
    }
}

// Here the added looks are switched off: the gaps, widths, tint and colours must be those of the
// Office 2003 skin, and the style answers drop from 1 to 0. The same members give the wider
// answers in the tests with a grey face.
TEST_F(Office2007Base, AWhiteOrBlackFaceGivesTheBaseAnswers)
{
    CExtButton button;
    for (COLORREF clrFace : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        SCOPED_TRACE(ColorText(clrFace));
        // The face must be in place before the skins are constructed and build their colours. Set
        // later, it could leave tables that were built for the previous face.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, clrFace);
        UnfilledBase skin;
        Office2003AsBase office2003;
        skin.BuildColors();
        office2003.BuildColors();
        // The comparison skin does not force true for a high-contrast face, so this compares
        // against the genuine inherited answer, whatever it is on this machine.
        EXPECT_EQ(office2003.IsVisualStyleActive(), skin.IsVisualStyleActive());
        EXPECT_EQ(office2003.GetShadowColor(), skin.GetShadowColor());
        EXPECT_EQ(0, skin.GetDockMarkerStyle());
        EXPECT_EQ(0, skin.GetAutoHideTabStyle());
        EXPECT_FALSE(skin.QueryTabStripSkin());
        EXPECT_EQ(office2003.GetScaledGapSmall(), skin.GetScaledGapSmall());
        EXPECT_EQ(office2003.GetScaledGapLarge(), skin.GetScaledGapLarge());
        EXPECT_EQ(office2003.GetScaledGapMedium(), skin.GetScaledGapMedium());
        EXPECT_EQ(office2003.GetDropDownButtonWidth(), skin.GetDropDownButtonWidth());
        EXPECT_EQ(office2003.GetDisabledIconTintColor(), skin.GetDisabledIconTintColor());
        EXPECT_EQ(office2003.GetDisabledIconAlphaFactor(), skin.GetDisabledIconAlphaFactor());
        // This compares addresses, not contents: both skins must hand out the same parameter
        // object. A separate object with equal numbers would fail.
        EXPECT_EQ(office2003.GetAnimationParameters(0, &button, NULL), skin.GetAnimationParameters(0, &button, NULL));
        // 3006 to 3009 are the colours that the base sets itself with a grey face. With these
        // faces they too must be what the Office 2003 skin returns.
        for (int nId : {3000, 3006, 3007, 3008, 3009, 3042})
            EXPECT_EQ(ColorText(office2003.GetColor(nId)), ColorText(skin.GetColor(nId))) << nId;
        // The theme base pair stays the skin's own.
        COLORREF clrBar = 1;
        EXPECT_TRUE(skin.GetThemeBaseColors(&clrBar, NULL));
        EXPECT_EQ(COLORREF(0), clrBar);
    }
}

TEST_F(Office2007Base, UnfilledDrawsAsTheOffice2003Skin)
{
    UnfilledBase skin;
    Office2003AsBase office2003;
    skin.BuildColors();
    office2003.BuildColors();
    struct Painter {
        const char* name;
        // Taking the skin by its Office 2003 type lets one function paint with both objects. The
        // overrides of the newer skin are still reached through the virtual calls.
        std::function<void(CExtPaintManagerOffice2003&, CDC&)> paint;
    };
    // The rectangle stays 4 pixels clear of the canvas edge, so paint that strays outside it lands
    // on the canvas and is counted too.
    const CRect rc(4, 4, 116, 56);
    // Item panels, framed state boxes, bold captions and spin buttons have
    // a look of their own without images (office2007_texts_test,
    // office2007_controls_test); these draw from images only.
    const Painter painters[] = {
        {"background", [&](CExtPaintManagerOffice2003& pm, CDC& dc) { pm.PaintDefaultBackground(false, dc, rc); }},
        {"toolbar band", [&](CExtPaintManagerOffice2003& pm, CDC& dc) { pm.PaintToolbarGradient(dc, rc, true); }},
        {"size grip", [&](CExtPaintManagerOffice2003& pm, CDC& dc) { pm.PaintResizingGrip(dc, rc); }},
        {"frame", [&](CExtPaintManagerOffice2003& pm, CDC& dc) { pm.PaintFrameRect(dc, rc); }},
        {"separator",
         [&](CExtPaintManagerOffice2003& pm, CDC& dc) { pm.PaintMenuSeparator(dc, rc, false, false); }},
    };
    for (const Painter& painter : painters) {
        SCOPED_TRACE(painter.name);
        // Each painter gets a fresh pair of canvases. A shared pair would carry marks from one
        // painter to the next and blame the wrong one.
        Canvas ours(120, 60), theirs(120, 60);
        painter.paint(skin, ours.DC());
        painter.paint(office2003, theirs.DC());
        // Differences are counted over the whole canvas and checked once, which gives one message
        // per painter instead of up to 7200.
        int nDifferent = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
        EXPECT_EQ(0, nDifferent);
    }
}

// The images are there straight after construction, without an edition and without BuildColors.
// That sets them apart from the images an edition fills, which start empty.
TEST(Office2007Images, TheBuiltInTipAndProgressImages)
{
    UnfilledBase skin;
    // The tip frame: its magenta centre made transparent, premultiplied.
    ASSERT_FALSE(skin.m_bmpTipFrame.IsEmpty());
    EXPECT_EQ(CSize(10, 10), skin.m_bmpTipFrame.GetSize());
    EXPECT_EQ(32, skin.m_bmpTipFrame.GetBitsPerPixel());
    EXPECT_TRUE(skin.m_bmpTipFrame.IsPremultiplied());
    // (5, 5) lies in the centre of the 10 x 10 image and must be fully transparent, while (0, 5)
    // on the left edge must stay opaque. Together they show that the key was removed without
    // making the border transparent.
    EXPECT_EQ(0, RawPixel(skin.m_bmpTipFrame, 5, 5).a);
    EXPECT_EQ(255, RawPixel(skin.m_bmpTipFrame, 0, 5).a);
    // The progress strip and frame, each with its copy turned by 270
    // degrees: pixel (x, y) of the strip is pixel (y, width - 1 - x) of the
    // copy.
    struct Pair {
        const char* name;
        const CExtBitmap& bmp;
        const CExtBitmap& turned;
    } pairs[] = {{"strip", skin.m_bmpProgressBar, skin.m_bmpProgressBarV},
                 {"frame", skin.m_bmpProgressFrame, skin.m_bmpProgressFrameV}};
    // The turned copy is checked against its source and not against fixed pixel values, so the
    // artwork may change as long as both stay in step.
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        ASSERT_FALSE(pair.bmp.IsEmpty());
        const CSize size = pair.bmp.GetSize();
        // A quarter turn swaps width and height: the strip of 182 x 8 has a copy of 8 x 182.
        EXPECT_EQ(CSize(size.cy, size.cx), pair.turned.GetSize());
        EXPECT_TRUE(pair.bmp.IsPremultiplied());
        EXPECT_TRUE(pair.turned.IsPremultiplied());
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; x += 3) {
                // In the strip, pixel (0, 0) is found at (0, 181) of the copy and pixel (180, 7)
                // at (7, 1). Each row is visited but just one column in three, which is enough to
                // expose a wrong direction of turning.
                const Raw a = RawPixel(pair.bmp, x, y), b = RawPixel(pair.turned, y, size.cx - 1 - x);
                // An assertion stops at the first wrong pixel. A wrongly turned image would
                // otherwise report nearly each pixel it has.
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
            }
    }
    EXPECT_EQ(CSize(182, 8), skin.m_bmpProgressBar.GetSize());
}

TEST(Office2007Images, KeyTransparentAndPremultiplied)
{
    CExtBitmap bmp;
    // The fill is opaque, as the row for pixel (3, 0) relies on. The next three calls replace
    // single pixels, and the rest keep the fill colour.
    ASSERT_TRUE(bmp.CreateFilled(RGB(200, 100, 50), CSize(4, 2)));
    bmp.SetPixelColorAndAlpha(0, 0, RGB(255, 0, 255), 255);
    bmp.SetPixelColorAndAlpha(1, 0, RGB(200, 100, 50), 128);
    bmp.SetPixelColorAndAlpha(2, 1, RGB(254, 0, 255), 255);
    // The two flags combine: the key colour is made transparent and the channels are multiplied by
    // alpha in one call. The image is changed in place.
    ASSERT_TRUE(office2007::PrepareSkinImage(bmp, office2007::prepKeyed | office2007::prepPremultiplied));
    EXPECT_TRUE(bmp.IsPremultiplied());
    const struct {
        int x, y;
        // Raw lists blue first, so RGB(200, 100, 50) appears as 50, 100, 200. With alpha 128 the
        // red channel becomes 200 * 128 / 255, about 100.4, and is stored as 100.
        Raw expected;
    } rows[] = {
        {0, 0, {0, 0, 0, 0}},          // the key: fully transparent
        {1, 0, {25, 50, 100, 128}},    // half transparent: channels halved
        {3, 0, {50, 100, 200, 255}},   // opaque: unchanged
        {2, 1, {255, 0, 254, 255}},    // near the key only: kept
    };
    for (const auto& row : rows) {
        const Raw raw = RawPixel(bmp, row.x, row.y);
        // Alpha has to match exactly, while the channels may be off by one because multiplying by
        // alpha can be rounded in more than one way.
        EXPECT_EQ(row.expected.a, raw.a) << row.x << "," << row.y;
        EXPECT_NEAR(row.expected.r, raw.r, 1) << row.x << "," << row.y;
        EXPECT_NEAR(row.expected.g, raw.g, 1) << row.x << "," << row.y;
        EXPECT_NEAR(row.expected.b, raw.b, 1) << row.x << "," << row.y;
    }
    // Without the premultiplied mark the colours stay straight.
    CExtBitmap straight;
    // Each pixel has alpha 128, so multiplication would show: red would drop from 200 to about
    // 100. Without the flag it has to stay 200.
    ASSERT_TRUE(straight.CreateFilled(RGB(200, 100, 50), CSize(2, 1), 128));
    ASSERT_TRUE(office2007::PrepareSkinImage(straight, office2007::prepKeyed));
    EXPECT_FALSE(straight.IsPremultiplied());
    EXPECT_EQ(200, RawPixel(straight, 0, 0).r);
}

TEST(Office2007Images, RowsTurnInPlace)
{
    // Two rows of 3 x 2, each pixel its own colour.
    CExtBitmap source;
    ASSERT_TRUE(source.CreateFilled(0, CSize(3, 4)));
    // Red encodes the column and green the line, so no two pixels are alike and a misplaced one
    // cannot be mistaken for its neighbour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixelColorAndAlpha(x, y, RGB(10 * x, 10 * y, 7), 255);
    struct Case {
        int nAngle;
        // The size of one row after turning. Width and height trade places at 90 and 270 degrees
        // and stay at 180. Pixel (0, 0) goes to (1, 0), (2, 1) and (0, 2) respectively.
        CSize sizeRow;
        // Where pixel (x, y) of a source row lands in its turned row.
        std::function<CPoint(int x, int y)> place;
    } cases[] = {
        {90, CSize(2, 3), [](int x, int y) { return CPoint(2 - 1 - y, x); }},
        {180, CSize(3, 2), [](int x, int y) { return CPoint(3 - 1 - x, 2 - 1 - y); }},
        {270, CSize(2, 3), [](int x, int y) { return CPoint(y, 3 - 1 - x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAngle);
        CExtBitmap turned;
        // Each row is turned by itself and keeps its index. Turning the whole 3 x 4 image by 90
        // degrees would give 4 x 3 and mix the rows, whereas the result here is 2 x 6, two rows of
        // 2 x 3 on top of each other.
        ASSERT_TRUE(office2007::MakeTurnedRows(turned, source, c.nAngle, 2, CSize(3, 2)));
        EXPECT_EQ(CSize(c.sizeRow.cx, c.sizeRow.cy * 2), turned.GetSize());
        for (int nRow = 0; nRow < 2; ++nRow)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    // The position within the turned row. The row's own offset is added below with
                    // the turned height: for row 1 at 90 degrees, source pixel (0, 2) is expected
                    // at (1, 3).
                    const CPoint pt = c.place(x, y);
                    EXPECT_EQ(ColorText(source.GetPixelColor(x, nRow * 2 + y)),
                              ColorText(turned.GetPixelColor(pt.x, nRow * c.sizeRow.cy + pt.y)))
                        << "row " << nRow << " pixel " << x << "," << y;
                }
    }
    // Rows that do not fit the source, or no source: an empty image.
    CExtBitmap turned, empty;
    // Three rows of height 2 need 6 lines, but the source has 4.
    EXPECT_FALSE(office2007::MakeTurnedRows(turned, source, 90, 3, CSize(3, 2)));
    EXPECT_TRUE(turned.IsEmpty());
    EXPECT_FALSE(office2007::MakeTurnedRows(turned, empty, 90, 1, CSize(3, 2)));
    EXPECT_TRUE(turned.IsEmpty());
}

TEST(Office2007Images, MirroredSmallButtonKeepsItsMiddleColumn)
{
    // One odd and one even width, because just the odd one has a middle column that belongs to
    // neither half.
    for (int nWidth : {23, 22}) {
        SCOPED_TRACE(nWidth);
        CExtBitmap source;
        ASSERT_TRUE(source.CreateFilled(0, CSize(nWidth, 3)));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < nWidth; ++x)
                source.SetPixelColorAndAlpha(x, y, RGB(x * 10, y * 50, 3), 200 + y);
        CExtBitmap mirrored;
        ASSERT_TRUE(office2007::MakeMirroredHalves(mirrored, source));
        ASSERT_EQ(source.GetSize(), mirrored.GetSize());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < nWidth; ++x) {
                // The left half and an odd width's middle column stay; the
                // right half is the left one mirrored.
                const int nFrom = x < (nWidth + 1) / 2 ? x : nWidth - 1 - x;
                BYTE alpha = 0;
                EXPECT_EQ(ColorText(source.GetPixelColor(nFrom, y)), ColorText(mirrored.GetPixelColor(x, y, &alpha)))
                    << x << "," << y;
                EXPECT_EQ(200 + y, alpha);
            }
    }
    CExtBitmap mirrored, empty;
    EXPECT_FALSE(office2007::MakeMirroredHalves(mirrored, empty));
    EXPECT_TRUE(mirrored.IsEmpty());
}

TEST(Office2007Images, AMissingBitmapLeavesTheImageEmpty)
{
    CExtBitmap bmp;
    // The image starts with contents, so finding it empty afterwards shows that a failed load
    // discards the old picture and does not leave it behind.
    ASSERT_TRUE(bmp.CreateFilled(0, CSize(2, 2)));
    // An id of the skins' range that no bitmap of the program has.
    UINT nMissing = 28000;
    // Searches upward for the first unused id, so the test does not depend on which bitmaps are
    // linked in. The bound ends the search if each id of the range is taken; nMissing is then
    // 30997 and the assertion after the loop stops the test.
    while (nMissing <= 30996 && ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nMissing), RT_BITMAP))
        ++nMissing;
    ASSERT_LE(nMissing, 30996u);
    EXPECT_FALSE(office2007::LoadSkinImage(bmp, nMissing, office2007::prepKeyed | office2007::prepPremultiplied));
    EXPECT_TRUE(bmp.IsEmpty());
}

TEST_F(Office2007Base, DropDownWidthOfRibbonButtons)
{
    // The width depends on the kind of button, its bar and its parent together. A text field on a
    // page keeps 14 even inside a tool group, where another ribbon button gets 10, so the check
    // for text fields has to win over the one for the group.
    UnfilledBase skin;
    CExtRibbonPage page;
    CExtToolControlBar toolbar;
    Placed<CExtRibbonButtonToolGroup> toolGroup;
    toolGroup.m_pBar = &page;
    struct Row {
        const char* name;
        // Returns a new button that the caller owns. A function is stored and not a button,
        // because each resolution makes its own.
        std::function<CExtBarButton*()> make;
        // The width at 96 dpi, and whether it scales.
        int nWidth;
        // The 14 pixels of a text field on a ribbon page hold at each resolution tried. The other
        // widths scale with rounding: at 120 dpi 13 gives 16, and 15 gives 19.
        bool bScaled;
    } rows[] = {
        {"text field on a ribbon page",
         [&] {
             auto* p = new Placed<CExtBarTextFieldButton>;
             p->m_pBar = &page;
             return p;
         },
         14, false},
        {"text field in a tool group",
         [&] {
             auto* p = new Placed<CExtBarTextFieldButton>;
             p->m_pBar = &page;
             p->m_pParent = &toolGroup;
             return p;
         },
         14, false},
        {"button in a tool group",
         [&] {
             auto* p = new Placed<CExtRibbonButton>;
             p->m_pBar = &page;
             p->m_pParent = &toolGroup;
             return p;
         },
         10, true},
        {"other ribbon-page button",
         [&] {
             auto* p = new Placed<CExtBarButton>;
             p->m_pBar = &page;
             return p;
         },
         13, true},
        {"text field on a toolbar",
         [&] {
             auto* p = new Placed<CExtBarTextFieldButton>;
             p->m_pBar = &toolbar;
             return p;
         },
         15, true},
        {"button without a bar", [&] { return new Placed<CExtBarButton>; }, 15, true},
    };
    for (int nDpi : {96, 120, 144, 192}) {
        DpiScope dpi(nDpi);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(nDpi));
            // The button is destroyed at the end of each pass, while the page, toolbar and group
            // it points to live until the test ends.
            std::unique_ptr<CExtBarButton> pButton(row.make());
            const int nExpected = row.bScaled ? ::MulDiv(row.nWidth, nDpi, 96) : row.nWidth;
            EXPECT_EQ(nExpected, skin.GetDropDownButtonWidth(pButton.get()));
            EXPECT_EQ(nExpected, skin.GetAltDropDownButtonWidth(pButton.get()));
        }
    }
}

TEST_F(Office2007Base, AnimationTable)
{
    UnfilledBase base;
    CExtPaintManagerOffice2007_R3_LunaBlue r3;
    CExtButton button;
    CExtScrollBar scrollBar;
    CExtSpinWnd spin;
    CExtDatePickerWnd datePicker;
    CExtDurationWnd duration;
    CExtRibbonGalleryWnd gallery;
    CExtRibbonPage page;
    CExtRibbonBar ribbonBar;
    CExtToolControlBar toolbar;
    Placed<CExtRibbonButtonGroup> topGroup, nestedGroup;
    Placed<CExtRibbonButtonToolGroup> toolGroup;
    Placed<CExtRibbonButton> inToolGroup, inGroup, alone;
    Placed<CExtRibbonButtonFile> fileOnPage, fileOnBar;
    Placed<CExtBarButton> onToolbar;
    // topGroup keeps a NULL parent while nestedGroup gets one. That is the whole difference
    // between the two group rows of the table, which expect 5 steps and none.
    topGroup.m_pBar = nestedGroup.m_pBar = toolGroup.m_pBar = &page;
    inToolGroup.m_pBar = inGroup.m_pBar = alone.m_pBar = fileOnPage.m_pBar = &page;
    fileOnBar.m_pBar = &ribbonBar;
    onToolbar.m_pBar = &toolbar;
    nestedGroup.m_pParent = &topGroup;
    inToolGroup.m_pParent = &toolGroup;
    inGroup.m_pParent = &topGroup;

    // Steps and elapse per row, for the base and for a third-release
    // edition.
    struct Row {
        // The table passes the helper object and the button separately. Windows such as the push
        // button or gallery are recognised from the helper alone, with no button. For buttons on a
        // bar the helper is that bar, and the result also depends on the parent and on the kind in
        // eAPT.
        const char* name;
        CObject* pHelper;
        CExtBarButton* pButton;
        int eAPT;
        // The two columns part in three rows: the button in a tool group, the file button on the
        // ribbon bar and the button in a group have 5 steps in the base and none in the third
        // release.
        int nSteps, nSteps3;
    } rows[] = {
        {"push button", &button, NULL, 0, 7, 7},
        {"scroll bar", &scrollBar, NULL, 1, 7, 7},
        {"spin", &spin, NULL, 0, 6, 6},
        {"date picker", &datePicker, NULL, 0, 6, 6},
        {"duration", &duration, NULL, 0, 6, 6},
        {"gallery", &gallery, NULL, 0, 5, 5},
        {"group without parent", &page, &topGroup, 0, 5, 5},
        {"group with parent", &page, &nestedGroup, 1, 0, 0},
        {"button in a tool group", &page, &inToolGroup, 0, 5, 0},
        {"file button on a page", &page, &fileOnPage, 0, 5, 5},
        {"file button on the ribbon bar", &ribbonBar, &fileOnBar, 0, 5, 0},
        {"button in a group, kind 1", &page, &inGroup, 1, 5, 0},
        {"lone ribbon button, kind 0", &page, &alone, 0, 0, 0},
        {"lone ribbon button, kind 1", &page, &alone, 1, 5, 5},
        {"toolbar button", &toolbar, &onToolbar, 1, 0, 0},
        {"nothing", NULL, NULL, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CExtAnimationParameters* pBase = base.GetAnimationParameters(row.eAPT, row.pHelper, row.pButton);
        const CExtAnimationParameters* pR3 = r3.GetAnimationParameters(row.eAPT, row.pHelper, row.pButton);
        // A case without animation is still answered with an object, one with zero steps and zero
        // elapse. The pointers are asserted first because the lines below read through them.
        ASSERT_NE(nullptr, pBase);
        ASSERT_NE(nullptr, pR3);
        EXPECT_EQ(row.nSteps, pBase->m_nAcStepCount);
        // The elapse is tied to the steps: 40 when there are any, otherwise 0. A row with 5 steps
        // thus runs for about 200 milliseconds.
        EXPECT_EQ(row.nSteps == 0 ? 0 : 40, pBase->m_nAcTimerElapse);
        EXPECT_EQ(row.nSteps3, pR3->m_nAcStepCount);
        EXPECT_EQ(row.nSteps3 == 0 ? 0 : 40, pR3->m_nAcTimerElapse);
    }
    // Before Windows 2000 nothing animates.
    const BYTE nVersionFlags = g_PaintManagerHolder.m_nVersionFlags;
    // The holder is global, so the saved flags must be put back for later tests. The check in
    // between is an EXPECT, which carries on after a failure, so the restoring line is still
    // reached. The same button had 7 steps in the table.
    g_PaintManagerHolder.m_nVersionFlags = 0;
    EXPECT_EQ(0, base.GetAnimationParameters(0, &button, NULL)->m_nAcStepCount);
    g_PaintManagerHolder.m_nVersionFlags = nVersionFlags;
}
