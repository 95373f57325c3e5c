// The Office 2003 skin's colours under each visual-style kind and without
// styles, the variant that never follows the style, and its small answers.
#include <gtest/gtest.h>

#include "ColorText.h"
#include "ExtColor.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerSkins.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"

#include <cstdio>
#include <string>

namespace {

using skintest::ColorText;
using skintest::KindProbe;

// Percent (below 100) or per mille of a, the rest b, rounded.
COLORREF Mix(COLORREF a, COLORREF b, int nWeight)
{
    // A weight of exactly 100 already counts per mille. So 50 means half of a, while 222 means
    // 22.2 per cent of it and 100 would mean only a tenth.
    const int d = nWeight < 100 ? 100 : 1000;
    // Adding d / 2 before the division rounds to the nearest value instead of cutting off. The red
    // of face (212) and window (255) at 222 gives (47064 + 198390 + 500) / 1000 = 245.
    auto channel = [&](int ca, int cb) { return (nWeight * ca + (d - nWeight) * cb + d / 2) / d; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Fixes the system colours, the screen depth and the holder's task-band colours, so that expected
// values can be computed from constants and don't depend on the machine. Both stores are global,
// so a test must not build a skin before SetUp has run.
class Office2003Colors : public testing::Test {
protected:
    // System colours the test sets instead of the display's.
    const COLORREF face = RGB(212, 208, 200), window = RGB(255, 255, 255), shadow = RGB(128, 128, 128),
                   light = RGB(223, 223, 223), highlight = RGB(49, 106, 197);
    // Task-band colours of a Luna-like style: edge light, highlight, shadow,
    // dark shadow, fill, fill hint, accent hint.
    const COLORREF taskBand[7] = {RGB(150, 190, 250), 0, RGB(20, 60, 140), 0, 0, RGB(60, 120, 220),
                                  RGB(250, 200, 80)};

    void SetUp() override
    {
        // Drops overrides left by an earlier test first; the calls below then add only the values
        // this fixture relies on.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, face);
        CExtSystemColors::SetTestColor(COLOR_WINDOW, window);
        CExtSystemColors::SetTestColor(COLOR_BTNSHADOW, shadow);
        CExtSystemColors::SetTestColor(COLOR_3DLIGHT, light);
        CExtSystemColors::SetTestColor(COLOR_HIGHLIGHT, highlight);
        CExtSystemColors::SetTestScreenColorDepth(32);
        // Slots 0, 2 and 5 feed TaskBandBarColor and slot 6 gives the highlight; the slots set to
        // zero aren't used by any expectation here.
        for (int i = 0; i < 7; ++i)
            g_PaintManagerHolder.m_clrTaskBand[i] = taskBand[i];
    }
    void TearDown() override
    {
        CExtSystemColors::ResetTestValues();
        // SetUp wrote over the holder's own task-band array, which ResetTestValues is not asked to
        // restore, so the holder's detection runs again for the tests that follow.
        g_PaintManagerHolder.DetectThemeName();
    }

    // The bar colour the task band gives: its fill hint at the mean
    // lightness of its edge light and shadow.
    COLORREF TaskBandBarColor() const
    {
        // Hue and saturation come from the fill hint alone; h1, s1, h2 and s2 are only there to
        // receive outputs and are dropped. Lightness is the mean of the largest and smallest
        // channel: 200 of 255 for the edge light, 80 for the shadow, so 140 for the bar.
        double h, s, l, h1, s1, l1, h2, s2, l2;
        ColorRGBtoHLS(taskBand[5], &h, &s, &l);
        ColorRGBtoHLS(taskBand[0], &h1, &s1, &l1);
        ColorRGBtoHLS(taskBand[2], &h2, &s2, &l2);
        // The argument order differs from the conversion above: lightness comes second and
        // saturation last. Swapping them would still compile, as all three are doubles.
        return ColorHLStoRGB(h, (l1 + l2) / 2, s);
    }
};

// Checks that the 3 by 2 table holds consecutive ids row by row: from 3021, cell [2][1] must be
// 3021 + 4 + 1 = 3026. A first id of -1 is a special case that expects -1 in every cell, not a run
// starting at -1.
bool IconCellIdsAre(const CExtPaintManagerXP& skin, int nFirst)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            if (skin.m_nButtonGradientIds[i][j] != (nFirst == -1 ? -1 : nFirst + 2 * i + j))
                return false;
    return true;
}

}  // namespace

// Kinds 1, 4, 5 and 6 share one set of fixed colours, while 2 and 3 each have their own. These
// entries don't follow the task band, so literals can be expected.
TEST_F(Office2003Colors, FixedSetsOfEachKind)
{
    struct Row {
        int nKind;
        // COLORREF literals read blue, green, red from the left, so 0xFFEFE3 is RGB(227, 239,
        // 255), a light blue.
        COLORREF c3015, c3042, c2008, c3020, c1021, c1028;
    } rows[] = {
        {1, 0xFFEFE3, 0x9C613B, 0x962D00, 0xDCA179, 0xFEECDD, 0xE08F65},
        {2, 0xEDFFFF, 0x588060, 0x5E8D75, 0x78B4A4, 0xE7F2F3, 0x80B0A1},
        {3, 0xFFF9F9, 0x947C7C, 0x947C7C, 0x9E7E80, 0xF4EEEE, 0xBFA8A9},
        {4, 0xFFEFE3, 0x9C613B, 0x962D00, 0xDCA179, 0xFEECDD, 0xE08F65},
        {5, 0xFFEFE3, 0x9C613B, 0x962D00, 0xDCA179, 0xFEECDD, 0xE08F65},
        {6, 0xFFEFE3, 0x9C613B, 0x962D00, 0xDCA179, 0xFEECDD, 0xE08F65},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.nKind);
        KindProbe<CExtPaintManagerOffice2003> skin(row.nKind);
        skin.BuildColors();
        EXPECT_EQ(ColorText(row.c3015), ColorText(skin.GetColor(3015)));
        EXPECT_EQ(ColorText(row.c3042), ColorText(skin.GetColor(3042)));
        EXPECT_EQ(ColorText(row.c2008), ColorText(skin.GetColor(2008)));
        EXPECT_EQ(ColorText(row.c3020), ColorText(skin.GetColor(3020)));
        EXPECT_EQ(ColorText(row.c1021), ColorText(skin.GetColor(1021)));
        EXPECT_EQ(ColorText(row.c1028), ColorText(skin.GetColor(1028)));
        // 1028 and 1029 must come out equal, so the table has one column for both.
        EXPECT_EQ(ColorText(row.c1028), ColorText(skin.GetColor(1029)));
        // The menu gradients begin where the plain colours would be.
        EXPECT_EQ(ColorText(row.c3015), ColorText(skin.GetColor(3037)));
        EXPECT_TRUE(IconCellIdsAre(skin, 3021));
        EXPECT_EQ(3042, skin.m_nBarLineColorId);
    }
}

// Kinds 1 to 3 must take bar and highlight from the fixture's task band, kinds 4 to 6 from
// constants. The derived entries are then checked by applying the same adjustments to whichever
// pair was chosen.
TEST_F(Office2003Colors, BaseColoursFromTheTaskBandOrFixedForLaterStyles)
{
    struct Row {
        int nKind;
        bool bFixed;
    } rows[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.nKind);
        KindProbe<CExtPaintManagerOffice2003> skin(row.nKind);
        // Both start at a colour that no row expects, so an output left unwritten shows up as a
        // mismatch.
        COLORREF clrBar = 1, clrHighlight = 1;
        ASSERT_TRUE(skin.GetThemeBaseColors(&clrBar, &clrHighlight));
        const COLORREF B = row.bFixed ? 0xEBAF83 : TaskBandBarColor();
        // The accent hint isn't used raw: its hue is moved by 0.01 first. The fixed highlight is
        // compared without any shift.
        const COLORREF A = row.bFixed ? 0x5BC8FF : ColorAdjustHLS(taskBand[6], 0.01, 0, 0);
        EXPECT_EQ(ColorText(B), ColorText(clrBar));
        EXPECT_EQ(ColorText(A), ColorText(clrHighlight));
        skin.BuildColors();
        // The face entry itself takes the bar colour; the hover pair and the
        // lines derive from both.
        EXPECT_EQ(ColorText(B), ColorText(skin.GetColor(COLOR_BTNFACE)));
        EXPECT_EQ(ColorText(B), ColorText(skin.GetColor(1002)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(B, 0, -0.45, 0.1)), ColorText(skin.GetColor(COLOR_BTNSHADOW)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(A, 0, 0.85, 0)), ColorText(skin.GetColor(3006)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(A, 0.05, 0.75, 0)), ColorText(skin.GetColor(3021)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(B, 0, -0.25, 0)), ColorText(skin.GetColor(1003)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(B, 0, -0.25, 0)), ColorText(skin.GetColor(1014)));
        // Kind 3 is the exception among the derived colours: it is lightened by 0.845 instead of
        // 0.43 and also gains saturation.
        const COLORREF c3000 = row.nKind == 3 ? ColorAdjustHLS(B, 0, 0.845, 0.1) : ColorAdjustHLS(B, 0, 0.43, 0);
        EXPECT_EQ(ColorText(c3000), ColorText(skin.GetColor(3000)));
        EXPECT_EQ(ColorText(ColorAdjustHLS(B, 0, -0.6, 0.5)), ColorText(skin.GetShadowColor()));
        EXPECT_EQ(ColorText(RGB(0, 0, 0)), ColorText(skin.GetColor(1018)));
    }
}

// With kind 0 the expected values are either blends of the fixture's system colours or entries of
// an XP skin built under the same settings, which serves as the reference.
TEST_F(Office2003Colors, WithoutStylesTheSystemColoursDecide)
{
    KindProbe<CExtPaintManagerOffice2003> skin(0);
    skin.BuildColors();
    KindProbe<CExtPaintManagerXP> xp(0);
    xp.BuildColors();
    COLORREF clr = 0;
    // Asking for even one base colour must fail without a style, yet a call with two null
    // pointers, which asks for nothing, must succeed.
    EXPECT_FALSE(skin.GetThemeBaseColors(&clr, NULL));
    EXPECT_TRUE(skin.GetThemeBaseColors(NULL, NULL));
    // 22.2 per cent face, the rest window.
    EXPECT_EQ(ColorText(Mix(face, window, 222)), ColorText(skin.GetColor(3000)));
    EXPECT_EQ(ColorText(face), ColorText(skin.GetColor(3001)));
    EXPECT_EQ(ColorText(xp.GetColor(2001)), ColorText(skin.GetColor(3015)));
    EXPECT_EQ(ColorText(xp.GetColor(2001)), ColorText(skin.GetColor(3043)));
    EXPECT_EQ(ColorText(RGB(255, 255, 255)), ColorText(skin.GetColor(3010)));
    // Here window is the weighted colour, 55 per cent of it, so red is (550 * 255 + 450 * 212 +
    // 500) / 1000 = 236.
    EXPECT_EQ(ColorText(Mix(window, face, 550)), ColorText(skin.GetColor(3038)));
    // Weights below 100 are percentages: 50 gives a red of 234, and the 70 on the next line gives
    // 225, nearer to face.
    EXPECT_EQ(ColorText(Mix(face, window, 50)), ColorText(skin.GetColor(1021)));
    EXPECT_EQ(ColorText(Mix(face, window, 70)), ColorText(skin.GetColor(1028)));
    EXPECT_EQ(ColorText(xp.GetColor(1001)), ColorText(skin.GetColor(3024)));
    EXPECT_EQ(ColorText(xp.GetColor(2008)), ColorText(skin.GetColor(2008)));
    // The system entries stay as they are.
    EXPECT_EQ(ColorText(face), ColorText(skin.GetColor(COLOR_BTNFACE)));
    EXPECT_EQ(ColorText(shadow), ColorText(skin.GetColor(COLOR_BTNSHADOW)));
    EXPECT_TRUE(IconCellIdsAre(skin, -1));
    EXPECT_EQ(-1, skin.m_nBarLineColorId);
    // COLORREF(-1) is no RGB value, so it can stand for the absence of a shadow colour; with a
    // style the colour is derived from the bar colour.
    EXPECT_EQ(COLORREF(-1), skin.GetShadowColor());
}

// The variant is given a themed kind on purpose, and its whole table must still equal that of the
// ordinary skin at kind 0.
TEST_F(Office2003Colors, TheVariantWithoutThemesOnAThemedSystemGivesTheClassicTable)
{
    for (int nKind : {1, 2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "kind " << nKind);
        KindProbe<CExtPaintManagerOffice2003NoThemes> noThemes(nKind);
        noThemes.BuildColors();
        KindProbe<CExtPaintManagerOffice2003> classic(0);
        classic.BuildColors();
        EXPECT_FALSE(noThemes.IsVisualStyleActive());
        EXPECT_EQ(29753, noThemes.GetSkinStyleId());
        int nDifferent = 0;
        for (int id = 0; id <= 3044; ++id) {
            // Compares ids 0 to 49, 1000 to 1033, 2000 to 2013 and 3000 to 3044, and skips the
            // gaps between them. An id added outside these ranges needs a change here to be
            // covered.
            if ((id >= 50 && id < 1000) || (id > 1033 && id < 2000) || (id > 2013 && id < 3000))
                continue;
            if (noThemes.GetColor(id) != classic.GetColor(id)) {
                ++nDifferent;
                // Reports without stopping, so one run lists each id that differs.
                ADD_FAILURE() << "id " << id << ": " << ColorText(noThemes.GetColor(id)) << " against "
                              << ColorText(classic.GetColor(id));
            }
        }
        EXPECT_EQ(0, nDifferent);
        EXPECT_TRUE(IconCellIdsAre(noThemes, -1));
    }
}

// Each row changes one condition, the face or the depth, and leaves the other ordinary. The kind
// stays 1, so the return to XP colours can't be put down to a missing style.
TEST_F(Office2003Colors, HighContrastAndLowDepthKeepTheXPColours)
{
    struct Row {
        const char* what;
        COLORREF face;
        int nDepth;
    } rows[] = {{"white face", RGB(255, 255, 255), 32}, {"black face", RGB(0, 0, 0), 32}, {"8 bits", face, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, row.face);
        CExtSystemColors::SetTestScreenColorDepth(row.nDepth);
        KindProbe<CExtPaintManagerOffice2003> skin(1);
        skin.BuildColors();
        KindProbe<CExtPaintManagerXP> xp(1);
        xp.BuildColors();
        for (int id : {1000, 1001, 1003, 1021, 2000, 2001, 2003, 2008})
            EXPECT_EQ(ColorText(xp.GetColor(id)), ColorText(skin.GetColor(id))) << "id " << id;
        // The face entry must keep the system colour here, whereas an active style replaces it
        // with the bar colour.
        EXPECT_EQ(ColorText(row.face), ColorText(skin.GetColor(COLOR_BTNFACE)));
        EXPECT_TRUE(IconCellIdsAre(skin, -1));
        // At 8 bits only the status-bar separator gets its colour.
        if (row.nDepth == 8) {
            EXPECT_EQ(ColorText(shadow), ColorText(skin.GetColor(3014)));
        }
    }
}

// Uses one skin object for both builds: the ids stored by the first must be set back to -1 by the
// second, or the skin would go on pointing at style colours.
TEST_F(Office2003Colors, RebuildingDropsTheStyleIdsWhenTheStyleGoes)
{
    KindProbe<CExtPaintManagerOffice2003> skin(1);
    skin.BuildColors();
    EXPECT_TRUE(IconCellIdsAre(skin, 3021));
    // The holder reads the system colours again before each rebuild.
    skin.m_nKind = 0;
    skin.BuildColors();
    EXPECT_TRUE(IconCellIdsAre(skin, -1));
    EXPECT_EQ(-1, skin.m_nBarLineColorId);
    EXPECT_EQ(ColorText(Mix(face, window, 222)), ColorText(skin.GetColor(3000)));
}

// Runs without the fixture and depends on the machine's real theme state, so the expected result
// is computed: without a theme each row must be inactive, and with one the valid flag and the kind
// decide.
TEST(Office2003Style, ActiveOnlyThemedWithTaskBandColoursAndAKnownKind)
{
    const bool bThemed = g_PaintManagerHolder.m_UxTheme.IsAppThemed();
    // Kind 0 of the holder leaves the kind to the system (5 on a themed
    // Vista or later).
    const int rows[][2] = {{true, 1}, {true, 4}, {false, 1}, {false, 3}, {true, 0}};
    for (const auto& row : rows) {
        const bool bValid = row[0] != 0;
        SCOPED_TRACE(testing::Message() << bValid << " kind " << row[1]);
        g_PaintManagerHolder.m_bTaskBandColorsValid = bValid;
        g_PaintManagerHolder.m_nThemeKind = row[1];
        CExtPaintManagerOffice2003 skin;
        CExtPaintManagerOffice2003NoThemes noThemes;
        // The kind is asked of the skin, not taken from the row, because the row with 0 resolves
        // to whatever the system reports.
        const int nKind = skin.GetVisualStyleKind();
        EXPECT_EQ(bThemed && bValid && nKind >= 1 && nKind <= 6, skin.IsVisualStyleActive());
        EXPECT_FALSE(noThemes.IsVisualStyleActive());
    }
    // The loop changed the holder's flag and kind, which are global, so detection runs again
    // before other tests use them.
    g_PaintManagerHolder.DetectThemeName();
}

// The height is raised to a floor of 18 and never capped: 13 becomes 18, while 20 stays 20.
TEST(Office2003Metrics, MenuCheckHeightAtLeast18)
{
    struct Row {
        int nSystem, nSkin;
    } rows[] = {{13, 18}, {17, 18}, {18, 18}, {20, 20}};
    for (const Row& row : rows)
        EXPECT_EQ(row.nSkin, CExtPaintManagerOffice2003::RaiseMenuCheckHeight(row.nSystem)) << row.nSystem;
    CExtPaintManagerOffice2003 skin;
    // The system metric varies between machines, so it goes through the same function rather than
    // being compared with a number.
    EXPECT_EQ(CExtPaintManagerOffice2003::RaiseMenuCheckHeight(::GetSystemMetrics(SM_CYMENUCHECK)),
              skin.GetMenuCheckHeight());
    // A white face switches the floor off, and the plain system height is expected. Without a
    // fixture, the override has to be reset by hand at the end.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    EXPECT_EQ(::GetSystemMetrics(SM_CYMENUCHECK), skin.GetMenuCheckHeight());
    CExtSystemColors::ResetTestValues();
}

TEST(Office2003Members, GlyphsOptionsAndMenuColumns)
{
    CExtPaintManagerOffice2003 skin;
    EXPECT_EQ(CExtPaintManagerXP::xpChevronOption, skin.m_nXpFlags);
    EXPECT_EQ(0x0E, skin.m_nStyleOptions);
    EXPECT_EQ(CSize(4, 4), skin.GetToolbarButtonMargins());
    // No border around bars on deep screens, the XP skin's at 256 colours.
    CExtSystemColors::SetTestScreenColorDepth(32);
    RECT rc = {0, 0, 50, 20};
    skin.AdjustControlBarNcRect(rc);
    EXPECT_EQ(CRect(0, 0, 50, 20), CRect(rc));
    EXPECT_TRUE(skin.UseInheritedBackground(NULL));
    CExtSystemColors::SetTestScreenColorDepth(8);
    // The rectangle is reused: the deep-screen call left it at 0, 0, 50, 20, so one pixel off each
    // side now gives 1, 1, 49, 19.
    skin.AdjustControlBarNcRect(rc);
    EXPECT_EQ(CRect(1, 1, 49, 19), CRect(rc));
    EXPECT_FALSE(skin.UseInheritedBackground(NULL));
    CExtSystemColors::ResetTestValues();
    EXPECT_FALSE(skin.IsContentExpandButtonFlat());
    // The 5 by 6 arrow and the 6 by 5 chevron, and both turned.
    EXPECT_EQ(5u, skin.m_pGlyphArrowHorz->GetWidth());
    // The turned glyphs swap width and height, so the vertical arrow is 6 wide and the vertical
    // chevron 5.
    EXPECT_EQ(6u, skin.m_pGlyphArrowHorz->GetHeight());
    EXPECT_EQ(6u, skin.m_pGlyphChevronHorz->GetWidth());
    EXPECT_EQ(5u, skin.m_pGlyphChevronHorz->GetHeight());
    EXPECT_EQ(6u, skin.m_pGlyphArrowVert->GetWidth());
    EXPECT_EQ(5u, skin.m_pGlyphChevronVert->GetWidth());
    const int kColumns[2][3] = {{3015, 3016, 3017}, {3018, 3019, 3020}};
    // Each row of the table holds three consecutive ids, and the second row continues where the
    // first ends.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(kColumns[i][j], skin.m_nMenuColumnIds[i][j]);
}
