// Disabled icons of the Office 2003 skin and of its variant without themes:
// a grey copy tinted by the skin's tint and made partly transparent.
#include <gtest/gtest.h>

#include "ExtCmdIcon.h"
#include "ExtColor.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"

namespace {

using skintest::KindProbe;

// Each test starts at a 32-bit screen with no test colours left over. TearDown also refreshes the
// shared paint manager holder, which outlives the test.
class Office2003DisabledIcons : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset must come first, or it would discard the depth set next.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestScreenColorDepth(32);
    }
    void TearDown() override
    {
        // Test values go before the theme is detected again, so that detection does not run on
        // them.
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.DetectThemeName();
    }
};

// What the skin should make of the icon: grey tinted, alpha scaled.
CExtBitmap Expected(const CExtBitmap& normal, COLORREF clrGreyTint, double fAlpha)
{
    CExtBitmap bmp;
    bmp.AssignFromBitmap(normal);
    // The alpha channel needs 32 bits per pixel, so this conversion precedes the alpha step.
    bmp.ConvertTo32Bit();
    bmp.ConvertToGrayscale(clrGreyTint);
    bmp.AdjustAlpha(fAlpha);
    return bmp;
}

// The tint colour's hue and lightness at saturation 0.3.
COLORREF Tint(COLORREF clr)
{
    double h, s, l;
    // Saturation is read but dropped. By the usual HLS formulas RGB(212, 208, 200) has a
    // saturation near 0.12, so 0.3 strengthens its hue at the same lightness.
    ColorRGBtoHLS(clr, &h, &s, &l);
    return ColorHLStoRGB(h, l, 0.3);
}

}  // namespace

TEST_F(Office2003DisabledIcons, TintAndTransparencyPerSkin)
{
    struct Row {
        const char* what;
        bool bNoThemes;
        COLORREF face;
        bool bFaceTintedGrey;  // -1 tint: grey tinted with the face as it is
        double fAlpha;
    } rows[] = {
        {"Office 2003", false, RGB(212, 208, 200), false, -0.5},
        {"without themes", true, RGB(212, 208, 200), false, -0.7},
        {"Office 2003, white face", false, RGB(255, 255, 255), true, -0.7},
        {"without themes, white face", true, RGB(255, 255, 255), false, -0.7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The face has to be set before the skins build their colours from it.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.face);
        KindProbe<CExtPaintManagerOffice2003> office(5);
        KindProbe<CExtPaintManagerOffice2003NoThemes> noThemes(5);
        // The cast gives both branches one base type, so the checks below serve either skin.
        CExtPaintManagerOffice2003& skin = row.bNoThemes ? (CExtPaintManagerOffice2003&)noThemes : office;
        office.BuildColors();
        noThemes.BuildColors();
        CExtCmdIcon icon;
        ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(200, 40, 40), CSize(4, 4), 255));
        // A single half-transparent pixel of another colour shows that existing alpha is scaled
        // and not simply overwritten.
        icon.m_bmpNormal.SetPixelColorAndAlpha(1, 1, RGB(10, 200, 90), 128);
        ASSERT_TRUE(skin.MakeDisabledIcon(&icon));
        const COLORREF clrFace = skin.GetColor(COLOR_BTNFACE);
        const CExtBitmap expected =
            Expected(icon.m_bmpNormal, row.bFaceTintedGrey ? clrFace : Tint(clrFace), row.fAlpha);
        ASSERT_EQ(CSize(4, 4), icon.m_bmpDisabled.GetSize());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                BYTE nOurs = 0, nExpected = 0;
                EXPECT_EQ(expected.GetPixelColor(x, y, &nExpected), icon.m_bmpDisabled.GetPixelColor(x, y, &nOurs))
                    << x << "," << y;
                EXPECT_EQ(nExpected, nOurs) << x << "," << y;
            }
        // Partly transparent, and not the colour it had.
        BYTE nAlpha = 0;
        // Pixel (0, 0) was opaque red, so both its colour and its alpha of 255 must have changed.
        EXPECT_NE(RGB(200, 40, 40), icon.m_bmpDisabled.GetPixelColor(0, 0, &nAlpha));
        EXPECT_LT(nAlpha, 255);
    }
}

TEST_F(Office2003DisabledIcons, ASuppliedDisabledImageStays)
{
    KindProbe<CExtPaintManagerOffice2003> skin(5);
    skin.BuildColors();
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(200, 40, 40), CSize(4, 4), 255));
    ASSERT_TRUE(icon.m_bmpDisabled.CreateFilled(RGB(1, 2, 3), CSize(2, 2), 255));
    // The flag marks the 2 by 2 image as the caller's own. It differs in size from the normal
    // image, so a regenerated 4 by 4 one would show.
    icon.m_dwFlags |= CExtCmdIcon::flagDisabledSupplied;
    EXPECT_FALSE(skin.MakeDisabledIcon(&icon));
    EXPECT_EQ(CSize(2, 2), icon.m_bmpDisabled.GetSize());
    // A null icon is refused with false, just like an icon with nothing to make.
    EXPECT_FALSE(skin.MakeDisabledIcon(NULL));
}
