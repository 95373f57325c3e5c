// The visual-style theme as the holder reads it: its kind and the task
// band's colours.
#include "ExtPaintManager.h"

#include <vssym32.h>

#include <cwctype>

// The current visual style is reduced to a theme kind, and seven task band colours are cached
// beside it. DetectThemeName clears both results first, so an unthemed system ends with themeNone
// and invalid colours. The file and colour names must be in lower case before ThemeKindOf sees
// them, as its comparisons are case-sensitive.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

namespace {

void LowerCase(WCHAR* psz)
{
    for (; *psz != L'\0'; ++psz)
        *psz = (WCHAR)std::towlower(*psz);
}

int ThemeKindOf(const WCHAR* pszFile, const WCHAR* pszColor)
{
    // The file name arrives with its path, hence the substring search, while the colour name must
    // match whole. A path ending in luna.msstyles with "homestead" gives themeLunaOlive; an
    // unlisted colour falls through to themeNone.
    if (wcsstr(pszFile, L"luna.msstyles") != NULL) {
        if (wcscmp(pszColor, L"normalcolor") == 0)
            return Holder::themeLunaBlue;
        if (wcscmp(pszColor, L"homestead") == 0)
            return Holder::themeLunaOlive;
        if (wcscmp(pszColor, L"metallic") == 0)
            return Holder::themeLunaSilver;
    } else if (wcsstr(pszFile, L"royale.msstyles") != NULL) {
        if (wcscmp(pszColor, L"normalcolor") == 0)
            return Holder::themeRoyale;
    }
    return Holder::themeNone;
}

}  // namespace

void Holder::DetectThemeName()
{
    m_bTaskBandColorsValid = false;
    m_nThemeKind = themeNone;
    if (!m_UxTheme.IsAppThemed())
        return;
    WCHAR szFile[MAX_PATH] = {}, szColor[MAX_PATH] = {};
    if (m_UxTheme.GetCurrentThemeName(szFile, MAX_PATH, szColor, MAX_PATH, NULL, 0) == S_OK) {
        // Guarantees a terminator, which the loop in LowerCase needs in order to stop.
        szFile[MAX_PATH - 1] = szColor[MAX_PATH - 1] = L'\0';
        LowerCase(szFile);
        LowerCase(szColor);
        m_nThemeKind = ThemeKindOf(szFile, szColor);
    }
    if (m_UxTheme.OpenThemeData(::GetDesktopWindow(), L"TASKBAND") == NULL)
        return;
    static const int kProperties[7] = {TMT_EDGELIGHTCOLOR,  TMT_EDGEHIGHLIGHTCOLOR, TMT_EDGESHADOWCOLOR,
                                       TMT_EDGEDKSHADOWCOLOR, TMT_EDGEFILLCOLOR,     TMT_FILLCOLORHINT,
                                       TMT_ACCENTCOLORHINT};
    bool bAll = true;
    for (int i = 0; i < 7; ++i) {
        if (m_UxTheme.GetThemeColor(2, 0, kProperties[i], &m_clrTaskBand[i]) != S_OK)
            bAll = false;
    }
    // One failed colour makes the whole set invalid, so readers must check this flag before using
    // m_clrTaskBand.
    m_bTaskBandColorsValid = bAll;
    m_UxTheme.CloseCachedTheme(false);
}
