// The Studio 2005 and 2008 skins' colours under each visual-style kind and
// without styles, and the highlight image a selected menu item takes.
#include <gtest/gtest.h>

#include "ColorText.h"
#include "ExtColor.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"

#include <cstdio>
#include <string>

namespace {

using skintest::ColorText;
using skintest::KindProbe;

// Comparing the ColorText strings rather than the COLORREF numbers makes a failure print both
// colours in readable form. The macro ends in EXPECT_EQ, so a caller can still stream an id or a
// pixel position after it.
#define EXPECT_COLOR(expected, actual) EXPECT_EQ(ColorText(expected), ColorText(actual))

// Shortens the calls so that a table row fits on one line; the changes go in as hue, luminance,
// saturation.
COLORREF HLS(COLORREF clr, double h, double l, double s) { return ColorAdjustHLS(clr, h, l, s); }

// Percent of a, the rest b, rounded.
COLORREF MixPercent(COLORREF a, COLORREF b, int nPercent)
{
    // Adding 50 before the division by 100 rounds to the nearest step instead of down: 50 percent
    // of 212 with 255 is (10600 + 12750 + 50) / 100 = 234, where the exact value is 233.5.
    auto channel = [&](int ca, int cb) { return (nPercent * ca + (100 - nPercent) * cb + 50) / 100; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// The fixed bar colour of the styles other than Luna silver, and the
// highlight colour by style.
const COLORREF kStudioBar = 0xD2E1E1;
// Kind 2 alone has its own colour. A COLORREF holds blue in its high byte, so 0xC56A31 is RGB(49,
// 106, 197), the same value the fixture gives COLOR_HIGHLIGHT; likewise kStudioBar is RGB(225,
// 225, 210).
COLORREF StudioHighlight(int nKind) { return nKind == 2 ? 0x70A093 : 0xC56A31; }

// Replaces the system colours and the colour depth with known values, so that the expected numbers
// do not depend on the desktop the tests run on. Each test makes its skins in its own body, after
// SetUp, and calls BuildColors once the values it wants are in place.
class StudioColors : public testing::Test {
protected:
    // Two pairs differ by a single step of blue: highlightText from window, and inactiveCaption
    // from shadow. A skin that took the wrong one of a pair would therefore still fail the
    // comparison.
    const COLORREF face = RGB(212, 208, 200), window = RGB(255, 255, 255), shadow = RGB(128, 128, 128),
                   windowText = RGB(0, 0, 0), highlight = RGB(49, 106, 197), highlightText = RGB(255, 255, 254),
                   activeCaption = RGB(10, 36, 106), inactiveCaption = RGB(128, 128, 129);
    // The flags belong to the global holder, which outlives the test, so they are kept here for
    // TearDown.
    BYTE m_nSavedVersionFlags = 0;

    void SetUp() override
    {
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, face);
        CExtSystemColors::SetTestColor(COLOR_WINDOW, window);
        CExtSystemColors::SetTestColor(COLOR_BTNSHADOW, shadow);
        CExtSystemColors::SetTestColor(COLOR_WINDOWTEXT, windowText);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHT, highlight);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHTTEXT, highlightText);
        CExtSystemColors::SetTestColor(COLOR_ACTIVECAPTION, activeCaption);
        CExtSystemColors::SetTestColor(COLOR_INACTIVECAPTION, inactiveCaption);
        CExtSystemColors::SetTestScreenColorDepth(32);
        // Has to come before SetVista, which changes the flags; the other way round TearDown would
        // put back the changed value.
        m_nSavedVersionFlags = g_PaintManagerHolder.m_nVersionFlags;
        SetVista(false);
    }
    void TearDown() override
    {
        g_PaintManagerHolder.m_nVersionFlags = m_nSavedVersionFlags;
        CExtSystemColors::ResetTestValues();
        // Runs last, when the version flags and the system values are back, so that the holder
        // detects its theme name without the test's values in force.
        g_PaintManagerHolder.DetectThemeName();
    }
    // Changes the one Vista bit and keeps the other version bits. The operators work on int, where
    // ~nVista has all its high bits set, hence the cast back to BYTE.
    static void SetVista(bool bVista)
    {
        BYTE& flags = g_PaintManagerHolder.m_nVersionFlags;
        const BYTE nVista = CExtPaintManager::CExtPaintManagerAutoPtr::versionVistaOrLater;
        flags = BYTE(bVista ? flags | nVista : flags & ~nVista);
    }
};

// The themed set-up of the styles that take the fixed bar colour: a table
// of ids computed from the bar (B) and highlight (A) colours.
TEST_F(StudioColors, ThemedStylesDeriveFromTheFixedBarColour)
{
    // Kinds 0 and 3 are left out because they do not take the fixed bar colour; each has a test of
    // its own below.
    for (int nKind : {1, 2, 4, 5, 6}) {
        SCOPED_TRACE(nKind);
        KindProbe<CExtPaintManagerStudio2005> skin(nKind);
        skin.BuildColors();
        const COLORREF B = kStudioBar, A = StudioHighlight(nKind);
        // Kinds 5 and 6 share one set of expectations, which in many rows differs from that of 1,
        // 2 and 4.
        const bool bLater = nKind >= 5;
        COLORREF clrBar = 0, clrHighlight = 0;
        ASSERT_TRUE(skin.GetThemeBaseColors(&clrBar, &clrHighlight));
        EXPECT_COLOR(B, clrBar);
        EXPECT_COLOR(A, clrHighlight);
        // Expected colours are worked out from B and A where the skin derives them and are
        // literals where it does not. Products divide as integers: for 2012, 225 * 857 / 1000 is
        // 192 and 210 * 857 / 1000 is 179, giving RGB(192, 192, 179). The COLORREF casts stand
        // where both arms of a choice are int literals, since braces refuse a narrowing from a
        // non-constant int; a row with an HLS arm is already a COLORREF.
        const struct {
            int nId;
            COLORREF clr;
        } cases[] = {
            {1000, B},
            {1001, HLS(A, 0, 0.7, 0)},
            {2000, B},
            {2003, HLS(A, 0, 0.5, 0)},
            {2004, A},
            {2005, A},
            {2012, RGB(0xE1 * 857 / 1000, 0xE1 * 857 / 1000, 0xD2 * 857 / 1000)},
            {2006, RGB(0xE1 * 999 / 1000, 0xE1 * 995 / 1000, 0xD2 * 995 / 1000)},
            {3000, bLater ? 0xFBFBFB : HLS(B, 0, 0.8, 0)},
            {3001, bLater ? 0xF0F0F0 : HLS(B, 0, 0.15, 0)},
            {3004, bLater ? 0xECECEC : HLS(B, 0, 0.6, 0)},
            {3005, bLater ? 0xA0A0A0 : HLS(B, 0, -0.4, -0.4)},
            {3011, HLS(B, 0, -0.4, 0)},
            {3042, COLORREF(bLater ? 0xF2F2F2 : 0x7CA3A3)},
            {3015, COLORREF(bLater ? 0xFCFCFC : 0xF9FCFC)},
            {3018, bLater ? HLS(0xFCFCFC, 0, -0.1, 0) : 0xF1F5F5},
            {2008, bLater ? HLS(B, 0, -0.5, 0) : 0x7A868A},
            {3044, bLater ? HLS(B, 0, -0.2, -0.1) : 0xEFF5F7},
            {3021, HLS(A, 0, 0.7, 0)},
            {3026, HLS(A, 0, 0.5, 0)},
            {3037, COLORREF(bLater ? 0xFCFCFC : 0xF9FCFC)},
            {3038, COLORREF(bLater ? 0xF1F1F1 : 0xA0BABA)},
            {COLOR_BTNFACE, B},
            {COLOR_BTNSHADOW, HLS(B, 0, -0.3, -0.5)},
            {COLOR_3DDKSHADOW, HLS(B, 0, -0.7, -0.5)},
            {COLOR_BTNHIGHLIGHT, HLS(B, 0, 0.95, 0)},
            {4000, bLater ? HLS(B, 0, 0.8, 0) : 0xBAC7CC},
            {4001, bLater ? HLS(B, 0, 0.4, 0) : nKind == 2 ? 0x92C3B6 : 0xED803B},
            {4002, bLater ? HLS(B, 0, -0.15, 0) : nKind == 2 ? 0x75A091 : 0xC56A31},
            // The notebook ids take the overwritten face and shadow.
            {1021, MixPercent(B, window, 50)},
            {1022, MixPercent(HLS(B, 0, -0.3, -0.5), window, 60)},
            {1027, MixPercent(B, window, 39)},
            {1028, MixPercent(HLS(B, 0, -0.3, -0.5), window, 60)},
            {1030, MixPercent(B, window, 39)},
        };
        for (const auto& c : cases)
            EXPECT_COLOR(c.clr, skin.GetColor(c.nId)) << "id " << c.nId;
        // These members hold colour ids, not colours, so they are compared as plain numbers. The
        // ids 3021 and 3026 are the two lightened highlight colours checked in the table above.
        EXPECT_EQ(3005, skin.m_nBarLineColorId);
        EXPECT_EQ(3021, skin.m_nButtonGradientIds[0][0]);
        EXPECT_EQ(3026, skin.m_nButtonGradientIds[2][1]);
    }
}

// Builds both skins for kind 3 under the same system colours and compares them id by id, so the
// Office 2003 table itself is the expectation and no copy of it is kept here.
TEST_F(StudioColors, LunaSilverKeepsTheOffice2003TableButTheNotebookAndCaptionIds)
{
    KindProbe<CExtPaintManagerStudio2005> studio(3);
    KindProbe<CExtPaintManagerOffice2003> office(3);
    studio.BuildColors();
    office.BuildColors();
    for (int nId = 1000; nId <= 3044; ++nId) {
        // Leaves 1000 to 1020, 2000 to 2012 and 3000 to 3044 to compare. The notebook ids 1021 to
        // 1030 are the ones Studio mixes itself; the other two ranges are the gaps between the
        // groups.
        if ((nId >= 1021 && nId <= 1030) || (nId > 1030 && nId < 2000) || (nId > 2012 && nId < 3000))
            continue;
        EXPECT_COLOR(office.GetColor(nId), studio.GetColor(nId)) << "id " << nId;
    }
    // The caption ids lie past the end of the loop at 3044 and have values of their own for
    // silver.
    EXPECT_COLOR(0xF5F0F0, studio.GetColor(4000));
    EXPECT_COLOR(0xDDD4D3, studio.GetColor(4001));
    EXPECT_COLOR(0xBFA5A6, studio.GetColor(4002));
    EXPECT_EQ(3042, studio.m_nBarLineColorId);
}

// With kind 0 the active caption has the same colour at 4001 and 4002, so its gradient is flat.
// The notebook mixes start from the plain system face and shadow here: 1021 is RGB(234, 232, 228),
// half face and half window.
TEST_F(StudioColors, WithoutVisualStylesCaptionsAreTheSystemCaptionColours)
{
    KindProbe<CExtPaintManagerStudio2005> skin(0);
    skin.BuildColors();
    EXPECT_COLOR(inactiveCaption, skin.GetColor(4000));
    EXPECT_COLOR(activeCaption, skin.GetColor(4001));
    EXPECT_COLOR(activeCaption, skin.GetColor(4002));
    EXPECT_COLOR(MixPercent(face, window, 50), skin.GetColor(1021));
    EXPECT_COLOR(MixPercent(shadow, window, 60), skin.GetColor(1022));
    EXPECT_COLOR(windowText, skin.GetColor(1023));
    EXPECT_COLOR(windowText, skin.GetColor(1026));
    EXPECT_COLOR(MixPercent(face, window, 39), skin.GetColor(1027));
    EXPECT_COLOR(face, skin.GetColor(COLOR_BTNFACE));
    // The Office 2003 classic table stays underneath.
    KindProbe<CExtPaintManagerOffice2003> office(0);
    office.BuildColors();
    for (int nId : {1000, 2001, 3000, 3015, 3042})
        EXPECT_COLOR(office.GetColor(nId), skin.GetColor(nId)) << "id " << nId;
}

// A white face, or 256 colours: the Office 2003 (there the XP) colours.
TEST_F(StudioColors, HighContrastAndEightBitsAddNothing)
{
    // A black face counts as high contrast as well as a white one. The last row has the ordinary
    // face, so only its depth of 8 can bring about the fallback.
    const struct {
        COLORREF clrFace;
        int nDepth;
    } cases[] = {{RGB(255, 255, 255), 32}, {RGB(0, 0, 0), 32}, {RGB(212, 208, 200), 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ColorText(c.clrFace) + " " + std::to_string(c.nDepth));
        // Face and depth are set before either skin is built, so both tables come from the same
        // values.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.clrFace);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        KindProbe<CExtPaintManagerStudio2008> studio(1);
        KindProbe<CExtPaintManagerOffice2003> office(1);
        studio.BuildColors();
        office.BuildColors();
        // The sample includes the notebook ids 1021 and 1027, the caption id 4000 and
        // COLOR_BTNFACE, which Studio changes under kind 1 at full depth; here they must stay as
        // Office 2003 has them.
        for (int nId : {1000, 1001, 1021, 1027, 2001, 3000, 3015, 3042, 4000, COLOR_BTNFACE})
            EXPECT_COLOR(office.GetColor(nId), studio.GetColor(nId)) << "id " << nId;
    }
}

TEST_F(StudioColors, Studio2008IconColumnColoursByKind)
{
    // Kinds 5 and 6 expect the same five colours; each earlier kind has its own row.
    const struct {
        int nKind;
        COLORREF clr3015, clr3016, clr3017, clr5000, clr5001;
    } cases[] = {
        {1, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xB8C2C5, 0xFFFFFF}, {2, 0xEFF6F7, 0xE5F0F2, 0xD6E6E9, 0xB8C2C5, 0xFFFFFF},
        {3, 0xF2E9E8, 0xE3D8D8, 0xD3C1C1, 0x8F6D6E, 0xFFFFFF}, {4, 0xF8F6F7, 0xF2F0F1, 0xF2F0F1, 0xC4C1C1, 0xFFFFFF},
        {5, 0xF8F5F3, 0xFAECE9, 0xE7D9D5, 0xBEABAA, 0xFCFCFC}, {6, 0xF8F5F3, 0xFAECE9, 0xE7D9D5, 0xBEABAA, 0xFCFCFC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKind);
        KindProbe<CExtPaintManagerStudio2008> skin(c.nKind);
        skin.BuildColors();
        EXPECT_COLOR(c.clr3015, skin.GetColor(3015));
        EXPECT_COLOR(c.clr3016, skin.GetColor(3016));
        EXPECT_COLOR(c.clr3017, skin.GetColor(3017));
        EXPECT_COLOR(c.clr5000, skin.GetColor(5000));
        EXPECT_COLOR(c.clr5001, skin.GetColor(5001));
        // 3018 and 3020 are not fixed colours: they are 3015 and 3017 with the luminance lowered
        // by 0.1, so a change to either base colour must carry over to them.
        EXPECT_COLOR(HLS(c.clr3015, 0, -0.1, 0), skin.GetColor(3018));
        EXPECT_COLOR(HLS(c.clr3017, 0, -0.1, 0), skin.GetColor(3020));
        const bool bLater = c.nKind >= 5;
        EXPECT_COLOR(bLater ? 0xCEBEB5 : (c.nKind == 3 ? 0x947C7C : 0x7CA3A3), skin.GetColor(3042));
        // A value for 3000 is laid down for kinds 5 and 6 alone. For the earlier kinds the
        // expected side is the skin's own answer, so the line states nothing about them.
        EXPECT_COLOR(bLater ? 0xFCF7F4 : skin.GetColor(3000), skin.GetColor(3000));
        EXPECT_COLOR(windowText, skin.GetColor(1019));
    }
}

TEST_F(StudioColors, Studio2008WithoutStylesBeforeVistaHighlightsInTheSystemColours)
{
    // The 2005 skin of the same kind serves as the expectation for 3015, which the 2008 skin does
    // not change when there is no visual style.
    KindProbe<CExtPaintManagerStudio2008> skin(0);
    KindProbe<CExtPaintManagerStudio2005> studio2005(0);
    skin.BuildColors();
    studio2005.BuildColors();
    EXPECT_COLOR(highlightText, skin.GetColor(1019));
    EXPECT_COLOR(shadow, skin.GetColor(5000));
    EXPECT_COLOR(window, skin.GetColor(5001));
    EXPECT_COLOR(studio2005.GetColor(3015), skin.GetColor(3015));
    EXPECT_EQ(5, skin.SelectedItemImagePosition());
    // The plain image, when the build has it, is the highlight colour with
    // its own alpha.
    const CExtBitmapCache& bmp = skin.m_bmpHighlight6;
    // FindResourceW with a NULL module searches the test program itself, and type 2 is a bitmap.
    // The image must be loaded exactly when the program carries the resource, so the test passes
    // in builds with and without it.
    EXPECT_EQ(::FindResourceW(NULL, MAKEINTRESOURCEW(30621), MAKEINTRESOURCEW(2)) != NULL, !bmp.IsEmpty());
    if (!bmp.IsEmpty()) {
        const CSize size = bmp.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                EXPECT_COLOR(highlight, bmp.GetPixelColor(x, y)) << x << "," << y;
    }

    // The same skin is built again after the flag changes: 1019 turns from the highlight text
    // colour to the window text colour, and the image position from 5 to 4.
    SetVista(true);
    skin.BuildColors();
    EXPECT_COLOR(windowText, skin.GetColor(1019));
    EXPECT_EQ(4, skin.SelectedItemImagePosition());
}

TEST_F(StudioColors, Studio2008AtEightBitsOnlyMapsTheColumnEdges)
{
    // Set before both skins are built, because the depth decides which colours BuildColors fills
    // in.
    CExtSystemColors::SetTestScreenColorDepth(8);
    KindProbe<CExtPaintManagerStudio2008> skin(1);
    KindProbe<CExtPaintManagerStudio2005> studio2005(1);
    skin.BuildColors();
    studio2005.BuildColors();
    EXPECT_COLOR(shadow, skin.GetColor(5000));
    EXPECT_COLOR(window, skin.GetColor(5001));
    for (int nId : {1019, 3015, 3016, 3017, 3018, 3042})
        EXPECT_COLOR(studio2005.GetColor(nId), skin.GetColor(nId)) << "id " << nId;
}

TEST_F(StudioColors, SelectedItemImageByKind)
{
    // Before Vista the kind picks the image, with 3, 5 and 6 sharing position 2. With the Vista
    // bit set the rows for kinds 0, 1 and 3 all give 4.
    const struct {
        int nKind;
        bool bVista;
        int nPosition;
    } cases[] = {{1, false, 0}, {2, false, 1}, {3, false, 2}, {5, false, 2}, {6, false, 2},
                 {4, false, 3}, {0, false, 5}, {0, true, 4},  {1, true, 4},  {3, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nKind) + (c.bVista ? " vista" : ""));
        SetVista(c.bVista);
        // BuildColors is not called: the position has to come from the kind and the version flags
        // without a colour table.
        KindProbe<CExtPaintManagerStudio2008> skin(c.nKind);
        EXPECT_EQ(c.nPosition, skin.SelectedItemImagePosition());
    }
}

}  // namespace
