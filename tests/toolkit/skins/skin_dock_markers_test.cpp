// The dock-marker answers of every skin: marker style, auto-hide tab style,
// marker alpha and tinting by system, screen depth and face; how each skin
// tints the marker images; and the docking highlight's colour when the
// caller leaves it open.
#include <gtest/gtest.h>

#include "ColorText.h"
#include "ExtBitmap.h"
#include "ExtColor.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtSystemColors.h"
#include "Office2003TestSkin.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using skintest::ColorText;
using skintest::KindProbe;

// The tests count any other face colour as high contrast, so a row with a new ordinary face would
// need that condition changed too.
const COLORREF kNormalFace = RGB(212, 208, 200);
const COLORREF kWhiteFace = RGB(255, 255, 255);
// Marks the pixel that tinting must leave alone. It differs from kArrow, so the two can be told
// apart after the call.
const COLORREF kKey = RGB(0, 255, 0);
const COLORREF kArrow = RGB(0x31, 0x6A, 0xC5);

// The values index the names in SkinName, so a new skin goes at the same place in both lists, and
// into MakeSkin and kAllSkins as well.
enum class MarkerSkin { XP, Native, Office2003, NoThemes, Studio2005, Studio2008 };

const char* SkinName(MarkerSkin skin)
{
    static const char* names[] = {"XP", "native", "Office 2003", "Office 2003 without themes", "Studio 2005",
                                  "Studio 2008"};
    return names[int(skin)];
}

// A skin of the issue as the holder builds it, seeing the visual-style kind
// given.
std::unique_ptr<CExtPaintManager> MakeSkin(MarkerSkin skin, int nKind)
{
    // nKind reaches only the four skins wrapped in KindProbe; XP and native are built without it.
    // The colour tables are filled here, so a test sets its system colours and screen depth before
    // calling this.
    std::unique_ptr<CExtPaintManager> p;
    switch (skin) {
    case MarkerSkin::XP: p = std::make_unique<CExtPaintManagerXP>(); break;
    case MarkerSkin::Native: p = std::make_unique<CExtPaintManagerNativeXP>(); break;
    case MarkerSkin::Office2003: p = std::make_unique<KindProbe<CExtPaintManagerOffice2003>>(nKind); break;
    case MarkerSkin::NoThemes: p = std::make_unique<KindProbe<CExtPaintManagerOffice2003NoThemes>>(nKind); break;
    case MarkerSkin::Studio2005: p = std::make_unique<KindProbe<CExtPaintManagerStudio2005>>(nKind); break;
    case MarkerSkin::Studio2008: p = std::make_unique<KindProbe<CExtPaintManagerStudio2008>>(nKind); break;
    }
    p->InitSystemColorTables();
    p->InitTranslatedColors();
    return p;
}

const MarkerSkin kAllSkins[] = {MarkerSkin::XP, MarkerSkin::Native, MarkerSkin::Office2003, MarkerSkin::NoThemes, MarkerSkin::Studio2005, MarkerSkin::Studio2008};

// Allows a difference of 2 in each channel for rounding in the colour arithmetic: for a red of 49,
// 51 passes and 52 does not. The channels are promoted to int before the subtraction, so a
// negative difference does not wrap.
bool IsNear(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// The system values and the holder's version flags outlive a test, so the fixture sets a known
// system before each one and puts everything back afterwards.
class SkinDockMarkers : public testing::Test {
protected:
    BYTE m_nSavedVersionFlags = 0;

    void SetUp() override
    {
        // The reset goes first, so that nothing left by an earlier test stays beside the face and
        // depth set next.
        CExtSystemColors::ResetTestValues();
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, kNormalFace);
        CExtSystemColors::SetTestScreenColorDepth(32);
        m_nSavedVersionFlags = g_PaintManagerHolder.m_nVersionFlags;
    }
    void TearDown() override
    {
        // The flags and system values go back first, and the theme name is detected last, so that
        // it is worked out under the restored state.
        g_PaintManagerHolder.m_nVersionFlags = m_nSavedVersionFlags;
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.DetectThemeName();
    }
    void SetWin2000OrLater(bool b2000)
    {
        // Starts from the saved flags, not the current ones, so repeated calls do not build on
        // each other and only this one bit can differ from what the test found. The cast is needed
        // because the bit operators give an int.
        const BYTE n2000 = CExtPaintManager::CExtPaintManagerAutoPtr::version2000OrLater;
        g_PaintManagerHolder.m_nVersionFlags =
            BYTE(b2000 ? m_nSavedVersionFlags | n2000 : m_nSavedVersionFlags & ~n2000);
    }
};

// The conditions the answers depend on.
struct System {
    const char* what;
    bool b2000;
    int nDepth;
    COLORREF clrFace;
};

// Each row after the first changes a single condition of the first, so a failing row points at the
// condition that caused it. The 24 and 16 bit rows stand on either side of the depth limit for the
// Studio 2008 markers.
const System kSystems[] = {
    {"Windows 2000 or later, 32 bits", true, 32, kNormalFace},
    {"Windows 2000 or later, 24 bits", true, 24, kNormalFace},
    {"16 bits", true, 16, kNormalFace},
    {"8 bits", true, 8, kNormalFace},
    {"before Windows 2000", false, 32, kNormalFace},
    {"white face", true, 32, kWhiteFace},
    {"black face", true, 32, RGB(0, 0, 0)},
};

}  // namespace

// Slots 128, 129, 191 and 192 for every skin, on every kind of system, with
// the skins' marker look (3) and the classic one (1).
TEST_F(SkinDockMarkers, AnswersOfEverySkin)
{
    for (const System& system : kSystems) {
        // All three conditions are in place before any skin is made, as the skin builds its
        // colours from them.
        SetWin2000OrLater(system.b2000);
        CExtSystemColors::SetTestScreenColorDepth(system.nDepth);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, system.clrFace);
        const bool bHighContrast = system.clrFace != kNormalFace;
        // All three conditions must hold; losing any one sends the Studio 2008 skin back to the
        // Studio 2005 answers.
        const bool b2008Markers = system.b2000 && system.nDepth >= 24 && !bHighContrast;
        for (MarkerSkin skin : kAllSkins) {
            SCOPED_TRACE(testing::Message() << SkinName(skin) << ", " << system.what);
            std::unique_ptr<CExtPaintManager> pm = MakeSkin(skin, 1);
            // The expectations below are worked out from bHighContrast, so they mean nothing if
            // the skin sees the face differently.
            ASSERT_EQ(bHighContrast, pm->IsHighContrastFace());
            const bool bStudio = skin == MarkerSkin::Studio2005 || skin == MarkerSkin::Studio2008;
            const int nStudio2005Style = bStudio && !bHighContrast ? 1 : 0;
            // Three steps for Studio 2008: style 4 at 32 bits with the normal face, 1 at 16 bits
            // with the same face, and 0 with a white or black face. The auto-hide tab style knows
            // only the last two, so it is 1 even where the marker style is 4.
            const int nMarkerStyle = skin == MarkerSkin::Studio2008 && b2008Markers ? 4 : nStudio2005Style;
            EXPECT_EQ(nMarkerStyle, pm->GetDockMarkerStyle());
            EXPECT_EQ(nStudio2005Style, pm->GetAutoHideTabStyle());
            EXPECT_EQ(255, pm->GetDockMarkerAlpha(true));
            // Only the Studio 2008 markers are translucent, and only when the argument is false;
            // with true, the answer is 255 for every skin and system.
            EXPECT_EQ(skin == MarkerSkin::Studio2008 && b2008Markers ? 144 : 255, pm->GetDockMarkerAlpha(false));
            // The look a new skin starts with. It has to be checked, along with the untinted
            // answer, before the next lines switch this skin to the classic look.
            EXPECT_EQ(3, pm->m_nDockingStyle);
            EXPECT_FALSE(pm->IsDockMarkerTinted());
            pm->m_nDockingStyle = 1;
            EXPECT_EQ(!(skin == MarkerSkin::Studio2008 && b2008Markers), pm->IsDockMarkerTinted());
        }
    }
}

// Slot 193: the colours a normal and a hover image of a top arrow (or the
// centre) come out with.
TEST_F(SkinDockMarkers, EachSkinTintsTheMarkerImages)
{
    // The three amounts shift hue, lightness and saturation. A hover colour is lightened first and
    // tinted after, as in olive(lighter(kArrow)); the other order need not give the same colour.
    auto lighter = [](COLORREF clr) { return ColorAdjustHLS(clr, 0.0, 0.35, 0.0); };
    auto olive = [](COLORREF clr) { return ColorAdjustHLS(clr, 0.6, 0.0, -0.45); };
    auto silver = [](COLORREF clr) { return ColorAdjustHLS(clr, 0.0, 0.0, -0.85); };
    // Used by the 8 bit row alone: taking out all saturation leaves greys, a darker one for the
    // normal image and a lighter one for the hover image.
    const COLORREF clrGreyNormal = ColorAdjustHLS(kArrow, 0.0, -0.15, -1.0);
    const COLORREF clrGreyHover = ColorAdjustHLS(kArrow, 0.0, 0.3, -1.0);
    // nKind is the visual-style kind the skin is made to see, and nLook goes into m_nDockingStyle.
    // The rows named after another skin expect that skin's colours, because there the skin falls
    // back to its base.
    const struct {
        const char* what;
        MarkerSkin skin;
        int nKind;
        int nLook;
        int nDepth;
        bool b2000;
        COLORREF clrFace;
        int nType;
        COLORREF clrNormal, clrHover;
    } cases[] = {
        {"XP, its own look", MarkerSkin::XP, 1, 3, 32, true, kNormalFace, dockMarkerTop, kArrow, kArrow},
        {"XP, classic look", MarkerSkin::XP, 1, 1, 32, true, kNormalFace, dockMarkerTop, kArrow, lighter(kArrow)},
        {"native, classic look", MarkerSkin::Native, 1, 1, 32, true, kNormalFace, dockMarkerTop, kArrow, lighter(kArrow)},
        {"Office 2003 blue", MarkerSkin::Office2003, 1, 3, 32, true, kNormalFace, dockMarkerTop, kArrow, lighter(kArrow)},
        {"Office 2003 blue, centre", MarkerSkin::Office2003, 1, 3, 32, true, kNormalFace, dockMarkerCentre, kArrow, kArrow},
        {"Office 2003 olive", MarkerSkin::Office2003, 2, 3, 32, true, kNormalFace, dockMarkerTop, olive(kArrow),
         olive(lighter(kArrow))},
        {"Office 2003 silver", MarkerSkin::Office2003, 3, 3, 32, true, kNormalFace, dockMarkerTop, silver(kArrow),
         silver(lighter(kArrow))},
        {"Office 2003 later system", MarkerSkin::Office2003, 6, 3, 32, true, kNormalFace, dockMarkerTop, kArrow,
         lighter(kArrow)},
        {"Office 2003 without a style: XP", MarkerSkin::Office2003, 0, 3, 32, true, kNormalFace, dockMarkerTop, kArrow,
         kArrow},
        {"Office 2003 without a style, classic look", MarkerSkin::Office2003, 0, 1, 32, true, kNormalFace, dockMarkerTop,
         kArrow, lighter(kArrow)},
        {"Office 2003 white face: XP", MarkerSkin::Office2003, 2, 3, 32, true, kWhiteFace, dockMarkerTop, kArrow, kArrow},
        {"Office 2003 at 8 bits, classic look", MarkerSkin::Office2003, 2, 1, 8, true, kNormalFace, dockMarkerTop,
         clrGreyNormal, clrGreyHover},
        {"without themes, blue", MarkerSkin::NoThemes, 1, 3, 32, true, kNormalFace, dockMarkerTop, kArrow,
         lighter(kArrow)},
        {"Studio 2005, its own look: untinted", MarkerSkin::Studio2005, 2, 3, 32, true, kNormalFace, dockMarkerTop, kArrow,
         kArrow},
        {"Studio 2005, classic look: Office 2003", MarkerSkin::Studio2005, 2, 1, 32, true, kNormalFace, dockMarkerTop,
         olive(kArrow), olive(lighter(kArrow))},
        {"Studio 2005 white face, classic look: XP", MarkerSkin::Studio2005, 2, 1, 32, true, kWhiteFace, dockMarkerTop,
         kArrow, lighter(kArrow)},
        {"Studio 2008 markers: untinted", MarkerSkin::Studio2008, 2, 1, 32, true, kNormalFace, dockMarkerTop, kArrow,
         kArrow},
        {"Studio 2008 at 16 bits: Studio 2005", MarkerSkin::Studio2008, 2, 1, 16, true, kNormalFace, dockMarkerTop,
         olive(kArrow), olive(lighter(kArrow))},
        {"Studio 2008 before Windows 2000, own look", MarkerSkin::Studio2008, 2, 3, 32, false, kNormalFace, dockMarkerTop,
         kArrow, kArrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetWin2000OrLater(c.b2000);
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.clrFace);
        std::unique_ptr<CExtPaintManager> pm = MakeSkin(c.skin, c.nKind);
        // Set after the skin is made, since a new skin comes with look 3 and rows with look 1 need
        // it replaced.
        pm->m_nDockingStyle = c.nLook;
        CExtBitmap normal, hover;
        // Every pixel starts as the arrow colour and only the corner is then set to the key. The
        // pixel at (2, 2) therefore shows the tint, and the one at (0, 0) shows whether the key
        // was spared.
        ASSERT_TRUE(normal.CreateFilled(kArrow, CSize(4, 4)));
        ASSERT_TRUE(hover.CreateFilled(kArrow, CSize(4, 4)));
        normal.SetPixelColorAndAlpha(0, 0, kKey, 255);
        hover.SetPixelColorAndAlpha(0, 0, kKey, 255);
        // Both images are changed in place by one call, each with its own key argument, though the
        // same key is used here.
        pm->TintDockMarkerBitmap(c.nType, normal, kKey, hover, kKey);
        EXPECT_TRUE(IsNear(c.clrNormal, normal.GetPixelColor(2, 2)))
            << ColorText(c.clrNormal) << " " << ColorText(normal.GetPixelColor(2, 2));
        EXPECT_TRUE(IsNear(c.clrHover, hover.GetPixelColor(2, 2)))
            << ColorText(c.clrHover) << " " << ColorText(hover.GetPixelColor(2, 2));
        // The key colour, which shapes the marker window, stays.
        EXPECT_EQ(kKey, normal.GetPixelColor(0, 0));
        // Checked exactly, unlike the arrow colour: a key off by even 1 would no longer match.
        EXPECT_EQ(kKey, hover.GetPixelColor(0, 0));
    }
}

// The highlight over a black buffer: each pixel becomes half the fill
// colour, lightened by 0.1.
TEST_F(SkinDockMarkers, HighlightTakesTheVisualStylesColourWhenNoneIsGiven)
{
    // The fixture fixes only the face colour, so the highlight is asked for here instead of being
    // written as a number.
    const COLORREF clrSystemHighlight = CExtSystemColors::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF clrGiven = RGB(200, 40, 40);
    const struct {
        const char* what;
        MarkerSkin skin;
        int nKind;
        int nLook;
        COLORREF clrFace;
        // COLORREF(-1) stands for no colour given. It cannot be mistaken for a real one, as RGB
        // leaves the top byte zero.
        COLORREF clrGiven;
        // Written as 0x00BBGGRR, so 0x83BBAA is red 0xAA, green 0xBB and blue 0x83. In the skins'
        // own look the fill is 0xC44000 even when a colour is given; in the classic look a given
        // colour wins over the visual style's.
        COLORREF clrFill;
    } cases[] = {
        {"XP", MarkerSkin::XP, 1, 1, kNormalFace, COLORREF(-1), clrSystemHighlight},
        {"native", MarkerSkin::Native, 1, 1, kNormalFace, COLORREF(-1), clrSystemHighlight},
        {"Office 2003 blue", MarkerSkin::Office2003, 1, 1, kNormalFace, COLORREF(-1), 0x800000},
        {"Office 2003 olive", MarkerSkin::Office2003, 2, 1, kNormalFace, COLORREF(-1), 0x83BBAA},
        {"Office 2003 silver", MarkerSkin::Office2003, 3, 1, kNormalFace, COLORREF(-1), 0x906060},
        {"Office 2003 Royale", MarkerSkin::Office2003, 4, 1, kNormalFace, COLORREF(-1), 0x800000},
        {"Office 2003 later system", MarkerSkin::Office2003, 6, 1, kNormalFace, COLORREF(-1), 0x800000},
        {"Office 2003 without a style", MarkerSkin::Office2003, 0, 1, kNormalFace, COLORREF(-1), clrSystemHighlight},
        {"Office 2003, a colour given", MarkerSkin::Office2003, 2, 1, kNormalFace, clrGiven, clrGiven},
        {"Office 2003 white face", MarkerSkin::Office2003, 2, 1, kWhiteFace, COLORREF(-1), clrSystemHighlight},
        {"Studio 2005 olive", MarkerSkin::Studio2005, 2, 1, kNormalFace, COLORREF(-1), 0x83BBAA},
        {"Studio 2008 silver", MarkerSkin::Studio2008, 3, 1, kNormalFace, COLORREF(-1), 0x906060},
        {"the skins' own look", MarkerSkin::Office2003, 2, 3, kNormalFace, COLORREF(-1), 0xC44000},
        {"the skins' own look, a colour given", MarkerSkin::Studio2008, 2, 3, kNormalFace, clrGiven, 0xC44000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The face must be set before the skin is made; the white face row relies on it to get the
        // system highlight instead of the olive colour.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.clrFace);
        std::unique_ptr<CExtPaintManager> pm = MakeSkin(c.skin, c.nKind);
        pm->m_nDockingStyle = c.nLook;
        // Zero is black, so whatever the half-and-half blend yields comes from the fill alone.
        std::vector<COLORREF> pixels(8 * 6, 0);
        pm->PaintDockHighlight(pixels.data(), 8, 6, false, true, NULL, NULL, c.clrGiven, COLORREF(-1), 0);
        // Integer division drops the remainder: the olive fill of 170, 187, 131 halves to 85, 93,
        // 65, which is then lightened.
        const COLORREF clrHalf = RGB(GetRValue(c.clrFill) / 2, GetGValue(c.clrFill) / 2, GetBValue(c.clrFill) / 2);
        const COLORREF clrExpected = ColorAdjustHLS(clrHalf, 0.0, 0.1, 0.0);
        // The buffer holds 0x00RRGGBB pixels.
        const DWORD px = pixels[3 * 8 + 4];
        // A COLORREF keeps red in the low byte while the buffer keeps blue there, so the channels
        // are taken apart and put together again before comparing.
        const COLORREF clrFound = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
        // Compared as text so that a mismatch prints readable colours. There is no tolerance here,
        // so the halving above has to round just as the painting does.
        EXPECT_EQ(ColorText(clrExpected), ColorText(clrFound));
    }
}
