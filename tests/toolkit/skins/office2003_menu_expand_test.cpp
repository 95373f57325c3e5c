// The Office 2003 skin's expand item of a truncated popup menu: the orb's
// pixels shaded between colours 3037 and 3038 by its intensity table, the
// item background under it, the chevron centred in an even width, and the
// XP drawing with a white or black face or at 8 bits per pixel.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "UnpaintedColor.h"
#include "ColorText.h"
#include "ExtSystemColors.h"
#include "GreyFaceColors.h"
#include "Office2003TestSkin.h"

#include <cstdio>
#include <string>

namespace {

using mfctest::Canvas;
using skintest::ColorText;
using skintest::KindProbe;

// Channel = dark - trunc(intensity x (dark - light) / 255).
COLORREF Shade(COLORREF clrLight, COLORREF clrDark, int nIntensity)
{
    auto channel = [nIntensity](int light, int dark) { return dark - nIntensity * (dark - light) / 255; };
    return RGB(channel(GetRValue(clrLight), GetRValue(clrDark)), channel(GetGValue(clrLight), GetGValue(clrDark)),
               channel(GetBValue(clrLight), GetBValue(clrDark)));
}

// Orb pixels away from the chevron, with their intensities; 0xFF leaves
// the item background.
struct OrbPixel {
    int x, y, nIntensity;
};
const OrbPixel kOrbPixels[] = {
    {5, 0, 0xEA},  {7, 0, 0xC6},  {10, 0, 0xC6}, {4, 1, 0xFC},  {10, 1, 0x90}, {12, 2, 0x6C},  {0, 5, 0xEA},
    {15, 5, 0xB4}, {0, 6, 0xC6},  {15, 7, 0x48}, {0, 9, 0xB4},  {14, 9, 0x24}, {13, 12, 0x00}, {2, 13, 0x90},
    {3, 14, 0x7E}, {9, 14, 0x00}, {5, 15, 0x5A}, {8, 15, 0x00}, {10, 15, 0x36}, {0, 0, 0xFF},  {15, 0, 0xFF},
    {0, 15, 0xFF}, {15, 15, 0xFF}, {11, 15, 0xFF}, {0, 11, 0xFF}, {14, 13, 0xFF},
};

using skintest::kUnpainted;

class Office2003MenuExpand : public skintest::GreyFaceTest {};

// The item as the skin paints it beneath the orb, for comparison.
void PaintBackgroundOnly(CExtPaintManagerOffice2003& skin, CDC& dc, const CRect& rcItem, bool bHover, bool bPressed)
{
    CRect rcBack(rcItem);
    rcBack.DeflateRect(1, 0);
    if (bPressed) {
        CExtPaintManager::PushButtonPaintData button(NULL, true, rcBack, L"", NULL, true, false, true, false, false,
                                                     true, false, false, 1 | 8);
        skin.PaintPushButton(dc, button);
    } else {
        CExtPaintManager::PAINTMENUITEMDATA item(NULL, rcBack, rcBack, 0, L"", L"", NULL, false, bHover, false, false,
                                                 false, true, false, false, false, 0);
        skin.PaintMenuItem(dc, item);
    }
}

}  // namespace

TEST_F(Office2003MenuExpand, OrbPixelsFollowTheIntensityTable)
{
    struct Case {
        const char* what;
        int nKind;
        bool bHover, bPressed;
    } cases[] = {
        {"kind 1 idle", 1, false, false},  {"kind 1 hovered", 1, true, false}, {"kind 1 pressed", 1, false, true},
        {"classic idle", 0, false, false}, {"kind 3 hovered", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindProbe<CExtPaintManagerOffice2003> skin(c.nKind);
        skin.BuildColors();
        const COLORREF clrLight = skin.GetColor(3037), clrDark = skin.GetColor(3038);
        ASSERT_NE(ColorText(clrLight), ColorText(clrDark));
        const CRect rcItem(0, 0, 40, 24);
        Canvas canvas(40, 24, kUnpainted), background(40, 24, kUnpainted);
        skin.PaintMenuExpandItem(canvas.DC(), rcItem, c.bHover, c.bPressed);
        PaintBackgroundOnly(skin, background.DC(), rcItem, c.bHover, c.bPressed);
        // The 16 x 16 orb centred in the item.
        const int x0 = (40 - 16) / 2, y0 = (24 - 16) / 2;
        for (const OrbPixel& p : kOrbPixels) {
            SCOPED_TRACE(testing::Message() << "orb " << p.x << "," << p.y);
            const COLORREF expected = p.nIntensity == 0xFF ? background.Pixel(x0 + p.x, y0 + p.y)
                                                           : Shade(clrLight, clrDark, p.nIntensity);
            EXPECT_EQ(ColorText(expected), ColorText(canvas.Pixel(x0 + p.x, y0 + p.y)));
        }
        // Outside the orb the item's own background shows, and the
        // background's outer columns are left alone.
        for (int y = 0; y < 24; ++y) {
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(0, y)));
            EXPECT_EQ(ColorText(kUnpainted), ColorText(canvas.Pixel(39, y)));
            for (int x : {1, 5, 34, 38})
                EXPECT_EQ(ColorText(background.Pixel(x, y)), ColorText(canvas.Pixel(x, y))) << x << "," << y;
        }
    }
}

TEST_F(Office2003MenuExpand, ChevronSitsInTheMiddleOfAnEvenWidth)
{
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    const COLORREF clrGlyph = skin.GetColor(1018);
    // An odd width is drawn as the even width one pixel narrower on the right.
    Canvas even(41, 24, kUnpainted), odd(41, 24, kUnpainted);
    skin.PaintMenuExpandItem(even.DC(), CRect(0, 0, 40, 24), false, false);
    skin.PaintMenuExpandItem(odd.DC(), CRect(0, 0, 41, 24), false, false);
    int nGlyph = 0;
    for (int y = 0; y < 24; ++y) {
        EXPECT_EQ(even.Row(y, clrGlyph), odd.Row(y, clrGlyph)) << "row " << y;
        nGlyph += even.Row(y, clrGlyph).find('#') != std::string::npos;
    }
    EXPECT_EQ(8, nGlyph);  // the double chevron stands 8 pixels high
}

TEST_F(Office2003MenuExpand, WhiteOrBlackFaceAndEightBitsDrawAsTheXPSkin)
{
    struct Case {
        const char* what;
        COLORREF face;
        int nDepth;
    } cases[] = {
        {"white face", RGB(255, 255, 255), 32},
        {"black face", RGB(0, 0, 0), 32},
        {"8 bits", RGB(212, 208, 200), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.face);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        KindProbe<CExtPaintManagerXP> xp(1);
        xp.BuildColors();
        for (bool bPressed : {false, true}) {
            Canvas ours(40, 24, kUnpainted), theirs(40, 24, kUnpainted);
            skin.PaintMenuExpandItem(ours.DC(), CRect(0, 0, 40, 24), true, bPressed);
            xp.PaintMenuExpandItem(theirs.DC(), CRect(0, 0, 40, 24), true, bPressed);
            int nDifferent = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 40; ++x)
                    nDifferent += ours.Pixel(x, y) != theirs.Pixel(x, y);
            EXPECT_EQ(0, nDifferent) << "pressed " << bPressed;
        }
    }
}
