// The Studio 2005 skin's colours: the Office 2003 table, then greyer shades
// of one fixed bar colour for the visual styles other than Luna silver, the
// caption colours 4000-4002 and the notebook-tab ids 1021-1030.
#include "ExtPaintManagerStudio.h"

#include "ExtColor.h"
#include "ExtSkinColorMath.h"

namespace {

// Builds the colour table in layers, each overwriting part of the one before.
// InitTranslatedColors() starts from the Office 2003 table, gets a bar and a highlight colour from
// GetThemeBaseColors(), and derives the themed shades from these two; caption and notebook-tab
// colours follow. An id is mapped either to an entry with its own colour or to an entry that other
// ids share. Sharing makes the order matter: an id can only be shared after it has been mapped.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

using extskin::HLS;
using extskin::ScaledPerMille;

// The bar colour whitened towards the menu's background.
COLORREF WhitenedBarColor(COLORREF clrBar)
{
    const COLORREF clr = HLS(clrBar, 0.0, 0.95, -0.05);
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    // Red moves 40% and green 20% of the way to 255, so neither can overflow, and blue stays. A
    // red and green of 225 become 225 + 12 = 237 and 225 + 6 = 231.
    return RGB(r + ::MulDiv(255 - r, 40, 100), g + ::MulDiv(255 - g, 20, 100), b);
}

bool IsLaterStyle(int nKind) { return nKind == 5 || nKind == 6; }

// Fixed colours of the XP styles (Luna blue, olive, Royale) and of the later
// systems.
struct FixedColor {
    int nId;
    COLORREF clrXP, clrLater;
};
// The values are COLORREFs, 0xBBGGRR: 0xF5F9FA is red 250, green 249, blue 245.
const FixedColor kFixedColors[] = {
    {3039, 0xF5F9FA, 0xFBFBFB}, {3040, 0xE0E7EB, 0xF4F4F4}, {3041, 0x99B6B4, 0xF2F2F2},
    {3042, 0x7CA3A3, 0xF2F2F2}, {3015, 0xF9FCFC, 0xFCFCFC}, {3016, 0xECF4F6, 0xF8F8F8},
    {3017, 0xA0BABA, 0xF1F1F1},
};
// Caption colours 4000-4002 per visual style, kinds 1 to 4.
const COLORREF kCaptionColors[4][3] = {
    {0xBAC7CC, 0xED803B, 0xC56A31},
    {0xBAC7CC, 0x92C3B6, 0x75A091},
    {0xF5F0F0, 0xDDD4D3, 0xBFA5A6},
    {0xBAC7CC, 0xED803B, 0xC56A31},
};

}  // namespace

void CExtPaintManagerStudio2005::MapAsId(int nId, int nAsId)
{
    // Ids below 1000 are system colour indexes and stand for themselves. For the others Lookup()
    // overwrites nIndex if the id is mapped and leaves it at nAsId if not. The index is copied at
    // this moment, so mapping nAsId to another entry later doesn't carry nId along.
    int nIndex = nAsId;
    if (nAsId >= 1000)
        m_mapColorTranslate.Lookup(nAsId, nIndex);
    m_mapColorTranslate.SetAt(nId, nIndex);
}

bool CExtPaintManagerStudio2005::GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const
{
    if (!CExtPaintManagerOffice2003::GetThemeBaseColors(pclrBar, pclrHighlight))
        return false;
    const int nKind = GetVisualStyleKind();
    // Luna silver and unknown kinds keep the colours the base call has just stored.
    if (!IsVisualStyleActive() || nKind < 1 || nKind > 6 || nKind == Holder::themeLunaSilver)
        return true;
    // One bar colour, RGB(225, 225, 210), serves the remaining styles; only the highlight tells
    // olive, RGB(147, 160, 112), from the others, RGB(49, 106, 197).
    if (pclrBar != NULL)
        *pclrBar = 0xD2E1E1;
    if (pclrHighlight != NULL)
        *pclrHighlight = nKind == Holder::themeLunaOlive ? 0x70A093 : 0xC56A31;
    return true;
}

void CExtPaintManagerStudio2005::InitTranslatedColors()
{
    // The base set-up has to run first, since the entries below replace some of its own. With few
    // colours or a white or black face its table is kept whole.
    CExtPaintManagerOffice2003::InitTranslatedColors();
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8)
        return;
    COLORREF clrBar = GetColor(COLOR_BTNFACE, this), clrHighlight = 0;
    const bool bThemed = IsVisualStyleActive() && GetThemeBaseColors(&clrBar, &clrHighlight);
    const int nKind = GetVisualStyleKind();
    // Luna silver keeps the Office 2003 shades but still gets its own caption colours from the
    // next call.
    if (bThemed && nKind != Holder::themeLunaSilver)
        InitThemedStudioColors(clrBar, clrHighlight, nKind);
    // Kind 0 selects the system caption colours when no theme colours were found.
    InitCaptionColors(clrBar, bThemed ? nKind : 0);

    auto S = [this](int nId) { return GetColor(nId, this); };
    // These mixes come after the themed set-up because its last step replaces the system entries
    // they are made from.
    MapNew(1021, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 50));
    MapNew(1022, ColorMixByWeight(S(COLOR_BTNSHADOW), S(COLOR_WINDOW), 60));
    MapNew(1023, S(COLOR_WINDOWTEXT));
    MapNew(1024, S(COLOR_WINDOWTEXT));
    MapAsId(1025, 1023);
    MapAsId(1026, 1024);
    MapNew(1027, ColorMixByWeight(S(COLOR_BTNFACE), S(COLOR_WINDOW), 39));
    MapNew(1029, ColorMixByWeight(S(COLOR_BTNSHADOW), S(COLOR_WINDOW), 60));
    // 1029 is mapped ahead of 1028, out of numeric order, because 1028 takes over its entry.
    MapAsId(1028, 1029);
    MapAsId(1030, 1027);
}

void CExtPaintManagerStudio2005::InitThemedStudioColors(COLORREF B, COLORREF A, int nKind)
{
    CMap<int, int, int, int>& map = m_mapColorTranslate;
    const COLORREF W0 = WhitenedBarColor(B);
    MapNew(1000, B);
    MapNew(1001, HLS(A, 0, 0.7, 0));
    // Mapping to a system index shares that entry instead of copying a colour, so 1002 shows the
    // shade written to COLOR_BTNFACE at the end of this method.
    map.SetAt(1002, COLOR_BTNFACE);
    // One entry for the menu borders; 1009-1011 keep the Office 2003 ones.
    const int nBorder = AddOrSetColor(W0);
    // Ids 1003-1008 and 1012-1014 all point at the one entry.
    for (int id = 1003; id <= 1014; ++id)
        if (id < 1009 || id > 1011)
            map.SetAt(id, nBorder);
    map.SetAt(1015, COLOR_WINDOWTEXT);
    map.SetAt(1016, COLOR_WINDOWTEXT);
    map.SetAt(1017, COLOR_GRAYTEXT);
    map.SetAt(2011, COLOR_BTNFACE);
    MapNew(2012, ScaledPerMille(B, 857, 857, 857));
    map.SetAt(2007, COLOR_BTNTEXT);
    MapNew(2000, B);
    MapNew(2001, W0);
    MapNew(2002, ScaledPerMille(B, 857, 857, 857));
    MapNew(2003, HLS(A, 0, 0.5, 0));
    MapNew(2004, A);
    MapNew(2005, A);
    MapNew(2006, ScaledPerMille(B, 999, 995, 995));
    MapNew(2010, B);

    const bool bLater = IsLaterStyle(nKind);
    MapNew(3000, bLater ? 0xFBFBFB : HLS(B, 0, 0.8, 0));
    MapNew(3001, bLater ? 0xF0F0F0 : HLS(B, 0, 0.15, 0));
    MapNew(3010, HLS(B, 0, 0.98, 0));
    MapNew(3011, HLS(B, 0, -0.4, 0));
    MapNew(3003, HLS(B, 0, -0.2, 0));
    MapNew(3002, HLS(B, 0, 0.95, 0));
    MapNew(3004, bLater ? 0xECECEC : HLS(B, 0, 0.6, 0));
    MapNew(3005, bLater ? 0xA0A0A0 : HLS(B, 0, -0.4, -0.4));
    MapNew(3006, HLS(A, 0, 0.7, 0));
    MapNew(3007, HLS(A, 0, 0.7, 0));
    MapNew(3008, HLS(A, 0, 0.5, 0));
    MapNew(3009, HLS(A, 0, 0.5, 0));
    MapNew(3012, HLS(B, 0, 0.97, 0));
    MapNew(3013, HLS(B, 0, -0.97, 0));
    map.SetAt(3014, COLOR_BTNSHADOW);

    // This loop must run before 3037 and 3038 are set, which copy the colours of 3015 and 3017.
    for (const FixedColor& fixed : kFixedColors)
        MapNew(fixed.nId, bLater ? fixed.clrLater : fixed.clrXP);
    // For the later styles these three start from the same greys as 3015-3017 in kFixedColors; the
    // values are repeated here, so a change there has to be made here too.
    MapNew(3018, bLater ? HLS(0xFCFCFC, 0, -0.1, 0) : 0xF1F5F5);
    MapNew(3019, bLater ? HLS(0xF8F8F8, 0, -0.1, 0) : 0xD1DEDE);
    MapNew(3020, bLater ? HLS(0xF1F1F1, 0, -0.1, 0) : 0x7FA5A5);
    MapNew(2008, bLater ? HLS(B, 0, -0.5, 0) : 0x7A868A);
    MapNew(3043, bLater ? HLS(B, 0, 0.98, 0) : 0xF9FBFB);
    MapNew(3044, bLater ? HLS(B, 0, -0.2, -0.1) : 0xEFF5F7);

    MapNew(3021, HLS(A, 0, 0.7, 0));
    MapNew(3022, HLS(A, 0, 0.7, 0));
    for (int id = 3023; id <= 3026; ++id)
        MapNew(id, HLS(A, 0, 0.5, 0));
    MapNew(3027, HLS(B, 0.1, -0.55, 0));
    MapNew(3028, HLS(B, 0.02, -0.23, -0.25));
    MapNew(3029, HLS(B, 0.05, -0.6, 0));
    MapNew(3030, HLS(B, 0, 0.45, 0));
    MapNew(3031, HLS(B, 0, 0, 0));
    // 3030, 3031 and 3027 have to be mapped by now; otherwise these ids would take whatever the
    // Office 2003 set-up had left for them.
    MapAsId(3032, 3030);
    MapAsId(3033, 3031);
    MapAsId(3034, 3027);
    MapNew(3035, HLS(B, 0, 0.55, 0.2));
    MapNew(3036, HLS(B, 0, -0.13, -0.15));
    // Unlike the shared ids above, 3037 and 3038 read the present colour and store it for
    // themselves.
    MapNew(3037, GetColor(3015, this));
    MapNew(3038, GetColor(3017, this));

    // The rows become 3021/3022, 3023/3024 and 3025/3026. Luna silver never gets here and keeps
    // the ids set by the Office 2003 skin.
    for (int i = 0; i < 3; ++i) {
        m_nButtonGradientIds[i][0] = 3021 + 2 * i;
        m_nButtonGradientIds[i][1] = 3022 + 2 * i;
    }
    m_nBarLineColorId = 3005;

    // The table's own system entries: every use of these system colours
    // through the table takes the bar colour's shades.
    AddOrSetColor(B, COLOR_BTNFACE);
    AddOrSetColor(HLS(B, 0, 0.1, 0), COLOR_3DLIGHT);
    AddOrSetColor(HLS(B, 0, 0.95, 0), COLOR_BTNHIGHLIGHT);
    AddOrSetColor(HLS(B, 0, -0.3, -0.5), COLOR_BTNSHADOW);
    AddOrSetColor(HLS(B, 0, -0.7, -0.5), COLOR_3DDKSHADOW);
}

void CExtPaintManagerStudio2005::InitCaptionColors(COLORREF B, int nKind)
{
    // The table starts at kind 1, hence the index nKind - 1: kind 2 reads row 1, whose first
    // colour, 0xBAC7CC, goes to 4000.
    if (nKind >= 1 && nKind <= 4) {
        for (int i = 0; i < 3; ++i)
            MapNew(4000 + i, kCaptionColors[nKind - 1][i]);
    } else if (IsLaterStyle(nKind)) {
        MapNew(4000, HLS(B, 0, 0.8, 0));
        MapNew(4001, HLS(B, 0, 0.4, 0));
        MapNew(4002, HLS(B, 0, -0.15, 0));
    } else {
        // 4001 and 4002 share one system colour here, so the gradient PaintGripper() draws between
        // them on active captions comes out as a plain fill.
        m_mapColorTranslate.SetAt(4000, COLOR_INACTIVECAPTION);
        m_mapColorTranslate.SetAt(4001, COLOR_ACTIVECAPTION);
        m_mapColorTranslate.SetAt(4002, COLOR_ACTIVECAPTION);
    }
}
