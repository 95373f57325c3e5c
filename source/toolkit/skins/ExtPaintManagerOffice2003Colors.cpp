// The Office 2003 skin's colours: the XP colours remapped and the skin's own
// ids 3000-3044, derived from the visual style's bar and highlight colours
// and fixed sets per style, or from the system colours without styles.
#include "ExtPaintManagerOffice2003.h"

#include "ExtColor.h"
#include "ExtSkinColorMath.h"

namespace {

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

using extskin::HLS;
using extskin::ScaledPerMille;

// The bar colour whitened towards the menu's background.
COLORREF WhitenedBarColor(COLORREF clrBar)
{
    // The lightness and saturation step comes first, then red moves 40 percent and green 20
    // percent of their remaining way to 255, while blue stays. With red and green both at 155, red
    // becomes 155 + 40 = 195 and green 155 + 20 = 175. Moving by a share of the remainder keeps a
    // channel from passing 255.
    const COLORREF clr = HLS(clrBar, 0.0, 0.95, -0.05);
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    return HLS(RGB(r + ::MulDiv(255 - r, 40, 100), g + ::MulDiv(255 - g, 20, 100), b), 0.0, 0.06, 0.05);
}

// The fixed colours of each visual style: Luna blue (also Royale and
// later systems), Luna olive, Luna silver.
struct FixedColor {
    // The colour id that InitThemedColors maps; the three values beside it are picked by
    // FixedColumnOf.
    int nId;
    COLORREF clr[3];
};
// The values are COLORREFs, so the bytes read blue, green, red: 0xFFEFE3 is RGB(0xE3, 0xEF, 0xFF),
// a pale blue. Typing them in as web-style RGB would swap red and blue.
const FixedColor kFixedColors[] = {
    {3015, {0xFFEFE3, 0xEDFFFF, 0xFFF9F9}}, {3016, {0xFCE1CA, 0xA7DBCE, 0xECE2E1}},
    {3017, {0xE4AD87, 0x92C7B8, 0xB99D9F}}, {3018, {0xF6DDCB, 0xD1E6E6, 0xE2D7D7}},
    {3019, {0xF8C4A1, 0x8FC8BA, 0xCAB9B8}}, {3020, {0xDCA179, 0x78B4A4, 0x9E7E80}},
    {3039, {0xFEECDD, 0xDEF7F4, 0xFAF4F3}}, {3040, {0xFCE1CA, 0xA7DCCE, 0xECE2E1}},
    {3041, {0xD89B6E, 0x8BC0B1, 0xA68286}}, {3042, {0x9C613B, 0x588060, 0x947C7C}},
    {3043, {0xFFEFE3, 0xD6EFED, 0xF1E9E7}}, {3044, {0xE0A47B, 0x8FC4B5, 0xC2AAAC}},
    {2008, {0x962D00, 0x5E8D75, 0x947C7C}},
};
// Ids 1021-1030 of the same styles: background, border, four texts, and the
// two pairs of selection colours.
const COLORREF kFixedBase1021[3] = {0xFEECDD, 0xE7F2F3, 0xF4EEEE};
const COLORREF kFixedBase1022[3] = {0xC97A4A, 0x98C6BE, 0xC3B0B1};
const COLORREF kFixedBase1023[3] = {0x862D00, 0x466B5A, 0x795B5C};
const COLORREF kFixedBase1027[3] = {0xF9DBC4, 0xAEDFD2, 0xDECFCF};
const COLORREF kFixedBase1028[3] = {0xE08F65, 0x80B0A1, 0xBFA8A9};

// Kind 2 takes column 1 and kind 3 column 2; every other kind falls to column 0, so the result is
// always a valid index into the three-value sets.
int FixedColumnOf(int nKind) { return nKind == 2 ? 1 : nKind == 3 ? 2 : 0; }

}  // namespace

// Stricter than a plain theme test: the task band colours must also be marked valid, and the kind
// must lie in 1 to 6. GetThemeBaseColors relies on this before it reads the task band array.
bool CExtPaintManagerOffice2003::IsVisualStyleActive() const
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::IsVisualStyleActive();
    const int nKind = GetVisualStyleKind();
    return g_PaintManagerHolder.m_UxTheme.IsAppThemed() && g_PaintManagerHolder.m_bTaskBandColorsValid &&
           nKind >= 1 && nKind <= 6;
}

// Either pointer may be null when the caller wants one colour only. With both null the answer is
// true without a look at the style; on false the outputs are left untouched.
bool CExtPaintManagerOffice2003::GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const
{
    if (pclrBar == NULL && pclrHighlight == NULL)
        return true;
    if (!IsVisualStyleActive())
        return false;
    COLORREF clrBar, clrHighlight;
    const int nKind = GetVisualStyleKind();
    // From themeRoyale upwards the task band is not consulted: the bar is RGB(0x83, 0xAF, 0xEB)
    // and the highlight RGB(0xFF, 0xC8, 0x5B).
    if (nKind >= Holder::themeRoyale) {
        clrBar = 0xEBAF83;
        clrHighlight = 0x5BC8FF;
    } else {
        // The task band's fill hint at the mean lightness of its edges.
        const COLORREF* pTaskBand = g_PaintManagerHolder.m_clrTaskBand;
        double fHue, fSaturation, fLightness, fUnused1, fUnused2, fLight, fShadow;
        // Hue and saturation come from entry 5, while entries 0 and 2 give only their lightness:
        // 0.8 and 0.4 would make a bar of lightness 0.6.
        ColorRGBtoHLS(pTaskBand[5], &fHue, &fSaturation, &fLightness);
        ColorRGBtoHLS(pTaskBand[0], &fUnused1, &fUnused2, &fLight);
        ColorRGBtoHLS(pTaskBand[2], &fUnused1, &fUnused2, &fShadow);
        // ColorHLStoRGB takes lightness before saturation, while ColorRGBtoHLS above hands back
        // saturation first.
        clrBar = ColorHLStoRGB(fHue, (fLight + fShadow) / 2.0, fSaturation);
        clrHighlight = HLS(pTaskBand[6], 0.01, 0.0, 0.0);
    }
    if (pclrBar != NULL)
        *pclrBar = clrBar;
    if (pclrHighlight != NULL)
        *pclrHighlight = clrHighlight;
    return true;
}

// Ids lead to colours in two steps: the colour goes into the table, and the map keeps the table
// index under the id.
void CExtPaintManagerOffice2003::MapNew(int nId, COLORREF color) { m_mapColorTranslate.SetAt(nId, AddOrSetColor(color)); }

// Takes the colour that nOfId has at this moment, so nOfId must be mapped already, and a later
// change to it does not reach nId.
void CExtPaintManagerOffice2003::MapCopy(int nId, int nOfId) { MapNew(nId, GetColor(nOfId, this)); }

// Shares the table entry instead of copying its colour, so both ids show whatever that entry holds
// later.
void CExtPaintManagerOffice2003::MapSame(int nId, int nAsId)
{
    // Lookup leaves nIndex alone when nAsId has no mapping, so nId then falls back to the button
    // face. Map the source id first.
    int nIndex = COLOR_BTNFACE;
    m_mapColorTranslate.Lookup(nAsId, nIndex);
    m_mapColorTranslate.SetAt(nId, nIndex);
}

void CExtPaintManagerOffice2003::InitTranslatedColors()
{
    // Only InitThemedColors fills these ids, so they are cleared on each run; otherwise a switch
    // away from a visual style would leave the themed gradients selected.
    for (auto& pair : m_nButtonGradientIds)
        pair[0] = pair[1] = -1;
    m_nBarLineColorId = -1;
    // The style may have changed since the last time: read it again.
    g_PaintManagerHolder.m_bTaskBandColorsValid = false;
    g_PaintManagerHolder.DetectThemeName();

    // The base mappings must be in place first: the steps below override some of them, and
    // InitSystemBasedColors reads ids such as 2000, 2001 and 2003 without setting them itself.
    CExtPaintManagerXP::InitTranslatedColors();
    // A white or black face keeps the XP skin's plain colours.
    if (IsHighContrastFace())
        return;
    // With 8 bits or fewer only 3014 is mapped here, so painters that use the other ids from 3000
    // up have to test the depth first.
    if (GetScreenColorDepth() <= 8) {
        MapCopy(3014, COLOR_BTNSHADOW);
        return;
    }
    COLORREF clrBar = 0, clrHighlight = 0;
    // Any failure to get the two base colours ends in the set built from system colours.
    if (IsVisualStyleActive() && GetThemeBaseColors(&clrBar, &clrHighlight))
        InitThemedColors(clrBar, clrHighlight, GetVisualStyleKind());
    else
        InitSystemBasedColors();
}

// B is the bar colour and A the highlight; nearly all shades are offsets in hue, lightness and
// saturation from one of the two. Ids set to a COLOR_ index follow that table entry, including the
// replacements made near the end.
void CExtPaintManagerOffice2003::InitThemedColors(COLORREF B, COLORREF A, int nKind)
{
    CMap<int, int, int, int>& map = m_mapColorTranslate;
    MapNew(1000, HLS(B, 0, 0.2, 0));
    MapNew(1001, HLS(A, 0.02, 0.6, 0.45));
    map.SetAt(1002, COLOR_BTNFACE);
    // One table entry serves all twelve ids from 1003 to 1014, so changing it recolours them
    // together.
    const int nBorder = AddOrSetColor(HLS(B, 0, -0.25, 0));
    for (int id = 1003; id <= 1014; ++id)
        map.SetAt(id, nBorder);
    map.SetAt(1015, COLOR_WINDOWTEXT);
    map.SetAt(1016, COLOR_WINDOWTEXT);
    map.SetAt(1017, COLOR_GRAYTEXT);
    MapNew(1018, RGB(0, 0, 0));
    MapNew(1019, RGB(0, 0, 0));
    map.SetAt(1020, COLOR_GRAYTEXT);
    MapNew(2000, HLS(B, 0, 0.2, 0));
    MapNew(2001, WhitenedBarColor(B));
    MapNew(2002, ScaledPerMille(B, 857, 857, 857));
    MapNew(2003, HLS(A, 0, -0.3, 0.45));
    const COLORREF clrDarkBar = HLS(HLS(HLS(B, 0, 0.2, 0), 0, -0.25, 0.1), 0, -0.5, 0);
    MapNew(2004, clrDarkBar);
    MapNew(2005, clrDarkBar);
    MapNew(2006, ScaledPerMille(B, 999, 995, 995));
    map.SetAt(2007, COLOR_BTNTEXT);
    MapNew(2010, HLS(B, 0, 0.5, 0));
    map.SetAt(2011, COLOR_BTNFACE);
    MapNew(2012, ScaledPerMille(B, 857, 857, 857));

    // Silver gets its own lightness and saturation for 3000 and 3001, the two ends of the gradient
    // in PaintDefaultBackground.
    const bool bSilver = nKind == Holder::themeLunaSilver;
    MapNew(3000, bSilver ? HLS(B, 0, 0.845, 0.1) : HLS(B, 0, 0.43, 0));
    MapNew(3001, bSilver ? HLS(B, 0, 0.45, 0.1) : HLS(B, 0.02, 0.07, 0));
    MapNew(3002, HLS(B, 0, 0.95, 0));
    MapNew(3003, HLS(B, 0, -0.6, 0));
    MapNew(3004, HLS(B, 0, -0.1, 0));
    MapNew(3005, HLS(B, 0, -0.6, 0));
    MapNew(3006, HLS(A, 0, 0.85, 0));
    MapNew(3007, HLS(A, 0, -0.05, 0));
    MapNew(3008, HLS(A, 0, 0.3, 0));
    MapNew(3009, HLS(A, 0, -0.3, 0));
    MapNew(3010, HLS(B, 0, 0.98, 0));
    MapNew(3011, HLS(B, 0, -0.45, 0));
    MapNew(3012, HLS(B, 0, 0.97, 0));
    MapNew(3013, HLS(B, 0, -0.97, 0));
    map.SetAt(3014, COLOR_BTNSHADOW);

    const int nColumn = FixedColumnOf(nKind);
    // This loop has to run before 3037 and 3038 are copied from 3015 and 3017 below; it also
    // supplies 3042, the bar line colour.
    for (const FixedColor& fixed : kFixedColors)
        MapNew(fixed.nId, fixed.clr[nColumn]);

    MapNew(3021, HLS(A, 0.05, 0.75, 0));
    MapNew(3022, HLS(A, -0.05, -0.02, 0));
    MapNew(3023, HLS(A, 0.02, 0.4, 0));
    MapNew(3024, HLS(A, -0.07, -0.31, 0));
    MapNew(3025, HLS(A, -0.07, -0.31, 0));
    MapNew(3026, HLS(A, 0.02, 0.4, 0));
    MapNew(3027, HLS(B, 0.1, -0.55, 0));
    MapNew(3028, HLS(B, 0.02, -0.23, -0.25));
    MapNew(3029, HLS(B, 0.05, -0.6, 0));
    MapNew(3030, HLS(B, 0, 0.45, 0));
    MapNew(3031, HLS(B, 0, 0, 0));
    MapSame(3032, 3030);
    MapSame(3033, 3031);
    MapSame(3034, 3027);
    MapNew(3035, HLS(B, 0, 0.55, 0.2));
    MapNew(3036, HLS(B, 0, -0.13, -0.15));
    MapCopy(3037, 3015);
    MapCopy(3038, 3017);

    // Gives the pairs 3021/3022, 3023/3024 and 3025/3026, the same pairs PaintSpinButton picks
    // from.
    for (int i = 0; i < 3; ++i) {
        m_nButtonGradientIds[i][0] = 3021 + 2 * i;
        m_nButtonGradientIds[i][1] = 3022 + 2 * i;
    }
    m_nBarLineColorId = 3042;

    // The table's own system entries: every use of these system colours
    // through the table takes the style's shades.
    AddOrSetColor(B, COLOR_BTNFACE);
    AddOrSetColor(HLS(B, 0, 0.45, 0.1), COLOR_3DLIGHT);
    AddOrSetColor(HLS(B, 0, 0.75, 0), COLOR_BTNHIGHLIGHT);
    // Id 3014 points at this entry, so the flat pane frame takes this darker bar shade too.
    AddOrSetColor(HLS(B, 0, -0.45, 0.1), COLOR_BTNSHADOW);
    AddOrSetColor(HLS(B, 0, -0.75, 0), COLOR_3DDKSHADOW);

    MapNew(1021, kFixedBase1021[nColumn]);
    MapNew(1022, kFixedBase1022[nColumn]);
    MapNew(1023, kFixedBase1023[nColumn]);
    MapNew(1024, kFixedBase1023[nColumn]);
    MapSame(1025, 1023);
    MapSame(1026, 1024);
    MapNew(1027, kFixedBase1027[nColumn]);
    MapNew(1028, kFixedBase1028[nColumn]);
    // The second pair is the first one reversed: 1029 repeats 1028 and 1030 repeats 1027.
    MapNew(1029, kFixedBase1028[nColumn]);
    MapNew(1030, kFixedBase1027[nColumn]);
}

void CExtPaintManagerOffice2003::InitSystemBasedColors()
{
    CMap<int, int, int, int>& map = m_mapColorTranslate;
    // Reads through the map at the time of the call, so an id used here must already be mapped.
    auto S = [this](int nId) { return GetColor(nId, this); };

    MapNew(3000, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 222));
    map.SetAt(3001, COLOR_BTNFACE);
    map.SetAt(3002, COLOR_WINDOW);
    MapNew(3003, HLS(S(COLOR_BTNSHADOW), 0, 0.2, 0));
    MapNew(3004, HLS(S(COLOR_BTNSHADOW), 0, 0.7, 0.1));
    MapNew(3005, HLS(S(COLOR_BTNSHADOW), 0, -0.05, 0));
    MapNew(3006, HLS(S(2003), 0, 0.3, 0));
    // Both ends of the gradient share one entry, so the hot chevron comes out flat; 3008 and 3009
    // do the same for the pressed one.
    MapSame(3007, 3006);
    MapNew(3008, HLS(S(2003), 0, 0.6, 0));
    MapSame(3009, 3008);
    MapNew(3010, RGB(255, 255, 255));
    MapNew(3011, HLS(S(COLOR_WINDOW), 0, -0.36, -0.8));
    map.SetAt(3012, COLOR_WINDOW);
    map.SetAt(3013, COLOR_BTNTEXT);
    map.SetAt(3014, COLOR_BTNSHADOW);

    MapCopy(3015, 2001);
    MapNew(3016, HLS(S(2000), 0, 0.4, 0));
    MapNew(3017, HLS(S(2000), 0, -0.04, 0));
    MapNew(3018, ColorMixByWeight(S(COLOR_WINDOW), S(2000), 500));
    // Built on 3017, as is 3020, so both must stay below the line that maps it.
    MapNew(3019, HLS(S(3017), 0, 0.3, 0));
    MapNew(3020, HLS(S(3017), 0, -0.04, 0));
    MapSame(3043, 3015);
    MapSame(3044, 3017);

    // All four ids get the same colour, which makes the hover and pressed gradients of a spin
    // button flat; 3025 and 3026 are likewise equal.
    for (int id = 3021; id <= 3024; ++id)
        MapCopy(id, 1001);
    MapCopy(3025, 2003);
    MapCopy(3026, 2003);
    MapCopy(3027, COLOR_BTNSHADOW);
    MapCopy(3028, COLOR_3DLIGHT);
    MapCopy(3029, COLOR_BTNSHADOW);
    MapCopy(3030, COLOR_BTNHIGHLIGHT);
    MapCopy(3031, COLOR_3DLIGHT);
    MapSame(3032, 3030);
    MapSame(3033, 3031);
    MapSame(3034, 3027);
    MapCopy(3035, COLOR_BTNHIGHLIGHT);
    MapCopy(3036, COLOR_3DLIGHT);
    MapCopy(3037, 2001);
    MapNew(3038, ColorMixByWeight(S(COLOR_WINDOW), S(COLOR_BTNFACE), 550));

    MapNew(1021, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 50));
    MapCopy(1022, COLOR_BTNFACE);
    map.SetAt(1023, COLOR_WINDOWTEXT);
    map.SetAt(1024, COLOR_WINDOWTEXT);
    MapSame(1025, 1023);
    MapSame(1026, 1024);
    MapNew(1027, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 39));
    MapNew(1029, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 70));
    // 1029 is mapped before 1028 because MapSame needs its source to exist.
    MapSame(1028, 1029);
    MapSame(1030, 1027);
}
