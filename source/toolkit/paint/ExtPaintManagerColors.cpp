// The colour table: the system colours at 0-49, the skin's computed colours
// behind them, and the map from logical colour ids to table indexes.
#include "ExtPaintManager.h"
#include "ExtColor.h"
#include "ExtSystemColors.h"

namespace {

const int kSystemColorCount = 50;

// Logical ids 1000-1033 of the classic look, in id order.
const int kBaseTranslation[] = {
    COLOR_BTNFACE,      COLOR_BTNFACE,      COLOR_BTNFACE,                          // 1000-1002 face
    COLOR_3DLIGHT,      COLOR_3DLIGHT,      COLOR_3DLIGHT,                          // 1003-1005
    COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT,                     // 1006-1008
    COLOR_BTNSHADOW,    COLOR_BTNSHADOW,    COLOR_BTNSHADOW,                        // 1009-1011
    COLOR_3DDKSHADOW,   COLOR_3DDKSHADOW,   COLOR_3DDKSHADOW,                       // 1012-1014
    COLOR_WINDOWTEXT,   COLOR_WINDOWTEXT,   COLOR_GRAYTEXT,                         // 1015-1017 text
    COLOR_WINDOWTEXT,   COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,                        // 1018-1020 menu text
    COLOR_WINDOW,       COLOR_WINDOW,                                               // 1021-1022
    COLOR_WINDOWTEXT,   COLOR_WINDOWTEXT,   COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHTTEXT,  // 1023-1026
    COLOR_BTNFACE,      COLOR_HIGHLIGHT,    COLOR_BTNFACE,       COLOR_HIGHLIGHT,      // 1027-1030
    COLOR_WINDOW,       COLOR_BTNSHADOW,    COLOR_BTNSHADOW,                        // 1031-1033
};
static_assert(sizeof(kBaseTranslation) / sizeof(kBaseTranslation[0]) == 34, "ids 1000-1033");

}  // namespace

int CExtPaintManager::GetScreenColorDepth() { return CExtSystemColors::GetScreenColorDepth(); }

COLORREF CExtPaintManager::AdjustColorHLS(COLORREF color, double fHue, double fLightness, double fSaturation)
{
    return ColorAdjustHLS(color, fHue, fLightness, fSaturation);
}

int CExtPaintManager::AddOrSetColor(COLORREF color, int nIndex)
{
    if (nIndex >= 0 && nIndex < m_colors.GetSize()) {
        m_colors[nIndex] = color;
        return nIndex;
    }
    return (int)m_colors.Add(color);
}

void CExtPaintManager::InitSystemColorTables()
{
    while (m_colors.GetSize() < kSystemColorCount)
        m_colors.Add(CExtSystemColors::GetSysColor(COLOR_BTNFACE));
    while (m_brushes.GetSize() < kSystemColorCount)
        m_brushes.Add(::GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 0; i < kSystemColorCount; ++i) {
        m_colors[i] = CExtSystemColors::GetSysColor(i);
        m_brushes[i] = ::GetSysColorBrush(i);
    }
}

COLORREF CExtPaintManager::GetColor(int nColorIndex, CObject* pHelperSrc, LPARAM lParam)
{
    // The classic and the flat look give every window the same colours.
    (void)pHelperSrc;
    (void)lParam;
    if (nColorIndex > 999) {
        int nTableIndex = COLOR_BTNFACE;
        if (!m_mapColorTranslate.Lookup(nColorIndex, nTableIndex))
            nTableIndex = COLOR_BTNFACE;
        nColorIndex = nTableIndex;
    }
    if (nColorIndex < 0 || nColorIndex >= m_colors.GetSize())
        nColorIndex = COLOR_BTNFACE;
    // A manager that was never installed has no table yet: the face colour
    // it would have.
    if (nColorIndex >= m_colors.GetSize())
        return CExtSystemColors::GetSysColor(COLOR_BTNFACE);
    return m_colors[nColorIndex];
}

HBRUSH CExtPaintManager::GetBrush(int nColorIndex)
{
    if (nColorIndex < 0 || nColorIndex >= m_brushes.GetSize())
        nColorIndex = COLOR_BTNFACE;
    if (nColorIndex >= m_brushes.GetSize())
        return ::GetSysColorBrush(COLOR_BTNFACE);
    return m_brushes[nColorIndex];
}

void CExtPaintManager::InitTranslatedColors()
{
    m_mapColorTranslate.RemoveAll();
    for (int i = 0; i < (int)(sizeof(kBaseTranslation) / sizeof(kBaseTranslation[0])); ++i)
        m_mapColorTranslate.SetAt(1000 + i, kBaseTranslation[i]);
}

COLORREF CExtPaintManager::GetControlBackgroundColor(CObject* pHelperSrc, LPARAM lParam)
{
    return GetColor(1000, pHelperSrc, lParam);
}

void CExtPaintManager::GetControlColors(COLORREF* pclrText, COLORREF* pclrBackground, COLORREF* pclrHighlight,
                                        COLORREF* pclrDarkShadow, CObject* pHelperSrc, LPARAM lParam)
{
    if (pclrText != NULL)
        *pclrText = GetColor(COLOR_BTNTEXT, pHelperSrc, lParam);
    if (pclrBackground != NULL)
        *pclrBackground = GetColor(1000, pHelperSrc, lParam);
    if (pclrHighlight != NULL)
        *pclrHighlight = GetColor(COLOR_BTNHIGHLIGHT, pHelperSrc, lParam);
    if (pclrDarkShadow != NULL)
        *pclrDarkShadow = GetColor(COLOR_3DDKSHADOW, pHelperSrc, lParam);
}

COLORREF CExtPaintManager::GetControlTextColor(CObject*, LPARAM) { return COLORREF(-1); }
