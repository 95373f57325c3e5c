/*
 * Looks up the uxtheme functions by name, keeps one theme handle open and forwards drawing and
 * queries to it. Bind fills the function pointers and the common-controls version, and Unbind
 * undoes it. A theme must be opened before the drawing and part queries, because they pass on the
 * cached handle as it stands, null included. Opening a theme for another window or class list
 * replaces that handle for later calls, so callers sharing one object open their theme again
 * before they draw.
 */
#include "ExtUxTheme.h"

#include <cwchar>

CExtUxTheme::CExtUxTheme(const CExtSystemLibrarySource& source)
{
    Bind(source);
}

CExtUxTheme::~CExtUxTheme()
{
    Unbind();
}

// The order matters: closing the cached theme needs both the close function's pointer and the
// loaded module. The pointers are cleared before the module is let go, so that none is left
// pointing into unloaded code. With nothing bound this does no harm, which lets the constructor
// reach it through Bind.
void CExtUxTheme::Unbind()
{
    CloseCachedTheme(false);
#define QLM_UXTHEME_CLEAR(name) m_pfn##name = NULL;
    QLM_UXTHEME_FUNCTIONS(QLM_UXTHEME_CLEAR)
#undef QLM_UXTHEME_CLEAR
    if (m_hUxTheme != NULL)
        ::FreeLibrary(m_hUxTheme);
    m_hUxTheme = NULL;
    m_dwComCtl32Version = 0;
}

void CExtUxTheme::Bind(const CExtSystemLibrarySource& source)
{
    Unbind();
    m_hUxTheme = source.Load(L"uxtheme.dll");
    if (m_hUxTheme != NULL) {
// The name serves as the member's suffix and, through #name, as the export to look up. An export
// this uxtheme.dll lacks leaves its pointer null, which the wrappers test before calling.
#define QLM_UXTHEME_LOOKUP(name) \
    m_pfn##name = reinterpret_cast<decltype(m_pfn##name)>((void*)::GetProcAddress(m_hUxTheme, #name));
        QLM_UXTHEME_FUNCTIONS(QLM_UXTHEME_LOOKUP)
#undef QLM_UXTHEME_LOOKUP
    }
    // Read even when uxtheme did not load, since the version comes from comctl32 or from the
    // source itself. It is kept until the next Bind, so a comctl32 loaded later goes unnoticed.
    m_dwComCtl32Version = source.GetComCtl32Version();
}

// Both open functions share this path; the callable hides which one is used and receives the class
// list after the fallback to the window's class name. The caller must have tested the function
// pointer already.
template <typename OpenFn> HTHEME CExtUxTheme::OpenCachedTheme(HWND hWnd, LPCWSTR strClassList, OpenFn open)
{
    WCHAR strList[MAX_PATH] = {};
    if (strClassList != NULL)
        ::lstrcpynW(strList, strClassList, MAX_PATH);
    if (strList[0] == L'\0' && hWnd != NULL && ::GetClassNameW(hWnd, strList, MAX_PATH) == 0)
        strList[0] = L'\0';
    // IsWindow keeps the handle of a destroyed window from being answered. It also fails for a
    // null window, so a theme opened without one is opened anew on each call. Only the requested
    // length is compared: a cached BUTTON;EDIT answers a request for BUTTON.
    if (m_hCachedTheme != NULL && hWnd == m_hCachedThemeWnd && ::IsWindow(hWnd) &&
        wcsncmp(m_strCachedClassList, strList, wcslen(strList)) == 0)
        return m_hCachedTheme;
    // The old handle goes before the new one is opened, so a failed open leaves the cache empty
    // rather than holding another window's theme.
    CloseCachedTheme(false);
    HTHEME hTheme = open(strList);
    if (hTheme != NULL) {
        m_hCachedTheme = hTheme;
        ::lstrcpynW(m_strCachedClassList, strList, MAX_PATH);
        m_hCachedThemeWnd = hWnd;
    }
    return hTheme;
}

HTHEME CExtUxTheme::OpenThemeData(HWND hWnd, LPCWSTR strClassList)
{
    if (m_pfnOpenThemeData == NULL)
        return NULL;
    return OpenCachedTheme(hWnd, strClassList, [&](LPCWSTR strList) { return m_pfnOpenThemeData(hWnd, strList); });
}

HTHEME CExtUxTheme::OpenThemeDataEx(HWND hWnd, LPCWSTR strClassList, DWORD dwFlags)
{
    if (m_pfnOpenThemeDataEx == NULL)
        return NULL;
    return OpenCachedTheme(hWnd, strClassList,
                           [&](LPCWSTR strList) { return m_pfnOpenThemeDataEx(hWnd, strList, dwFlags); });
}

HRESULT CExtUxTheme::CloseThemeData(HTHEME hTheme)
{
    if (m_pfnCloseThemeData == NULL || hTheme == NULL)
        return 1;
    // A closed handle must never be answered from the cache again.
    if (hTheme == m_hCachedTheme) {
        // The three cache fields are reset together, as the lookup in OpenCachedTheme reads them
        // as one record.
        m_hCachedTheme = NULL;
        m_strCachedClassList[0] = L'\0';
        m_hCachedThemeWnd = NULL;
    }
    return m_pfnCloseThemeData(hTheme);
}

HRESULT CExtUxTheme::CloseCachedTheme(bool bKeep)
{
    if (m_hCachedTheme == NULL || bKeep)
        return 0;
    // The handle is saved first because the cache is emptied before the close. CloseThemeData then
    // finds no match in the cache and merely closes it; the cache is forgotten even if the close
    // fails.
    HTHEME hTheme = m_hCachedTheme;
    m_hCachedTheme = NULL;
    m_strCachedClassList[0] = L'\0';
    m_hCachedThemeWnd = NULL;
    return CloseThemeData(hTheme);
}

HRESULT CExtUxTheme::DrawThemeBackground(HDC hDC, int nPartId, int nStateId, const RECT* pRect,
                                         const RECT* pClipRect)
{
    if (m_pfnDrawThemeBackground == NULL)
        return 1;
    return m_pfnDrawThemeBackground(m_hCachedTheme, hDC, nPartId, nStateId, pRect, pClipRect);
}

HRESULT CExtUxTheme::DrawThemeBackgroundRects(HDC hDC, int nPartId, int nStateId, const RECT* pRect,
                                              const RECT* pClipRect)
{
    if (m_pfnDrawThemeBackground == NULL)
        return 1;
    RECT rect = {};
    if (pRect != NULL)
        rect = *pRect;
    RECT rectClip = {};
    if (pClipRect != NULL)
        rectClip = *pClipRect;
    // A missing clip rectangle stays null here: passing the zeroed copy would clip to an empty
    // area and hide the whole drawing.
    return m_pfnDrawThemeBackground(m_hCachedTheme, hDC, nPartId, nStateId, &rect,
                                    pClipRect != NULL ? &rectClip : NULL);
}

HRESULT CExtUxTheme::DrawThemeText(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                                   DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect)
{
    if (m_pfnDrawThemeText == NULL)
        return 1;
    return m_pfnDrawThemeText(m_hCachedTheme, hDC, nPartId, nStateId, strText, nTextLength, dwTextFlags,
                              dwTextFlags2, pRect);
}

HRESULT CExtUxTheme::DrawThemeTextEx(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                                     DWORD dwTextFlags, LPRECT pRect, const DTTOPTS* pOptions)
{
    if (m_pfnDrawThemeTextEx == NULL)
        return 1;
    return m_pfnDrawThemeTextEx(m_hCachedTheme, hDC, nPartId, nStateId, strText, nTextLength, dwTextFlags, pRect,
                                pOptions);
}

HRESULT CExtUxTheme::DrawThemeTextExRects(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                                          DWORD dwTextFlags, RECT rect, const DTTOPTS* pOptions)
{
    // The address is that of the by-value parameter, so DT_CALCRECT can write to it without
    // touching the caller's rectangle.
    return DrawThemeTextEx(hDC, nPartId, nStateId, strText, nTextLength, dwTextFlags, &rect, pOptions);
}

HRESULT CExtUxTheme::GetThemePartSize(HDC hDC, int nPartId, int nStateId, const RECT* pRect, THEMESIZE eSize,
                                      SIZE* pSize)
{
    if (m_pfnGetThemePartSize == NULL)
        return 1;
    return m_pfnGetThemePartSize(m_hCachedTheme, hDC, nPartId, nStateId, const_cast<RECT*>(pRect), eSize, pSize);
}

HRESULT CExtUxTheme::GetThemeTextExtent(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                                        DWORD dwTextFlags, const RECT* pBoundingRect, RECT* pExtentRect)
{
    if (m_pfnGetThemeTextExtent == NULL)
        return 1;
    return m_pfnGetThemeTextExtent(m_hCachedTheme, hDC, nPartId, nStateId, strText, nTextLength, dwTextFlags,
                                   pBoundingRect, pExtentRect);
}

HRESULT CExtUxTheme::GetThemeColor(int nPartId, int nStateId, int nPropId, COLORREF* pColor)
{
    if (m_pfnGetThemeColor == NULL)
        return 1;
    return m_pfnGetThemeColor(m_hCachedTheme, nPartId, nStateId, nPropId, pColor);
}

HRESULT CExtUxTheme::GetThemeMetric(HDC hDC, int nPartId, int nStateId, int nPropId, int* pValue)
{
    if (m_pfnGetThemeMetric == NULL)
        return 1;
    return m_pfnGetThemeMetric(m_hCachedTheme, hDC, nPartId, nStateId, nPropId, pValue);
}

bool CExtUxTheme::IsThemeActive() const
{
    return m_pfnIsThemeActive != NULL && m_pfnIsThemeActive();
}

bool CExtUxTheme::IsAppThemed() const
{
    return m_hUxTheme != NULL && m_pfnIsAppThemed != NULL && m_pfnIsAppThemed();
}

DWORD CExtUxTheme::GetThemeAppProperties() const
{
    // Without the function no flag is set, so IsControlsThemed finds STAP_ALLOW_CONTROLS missing
    // and answers false.
    return m_pfnGetThemeAppProperties != NULL ? m_pfnGetThemeAppProperties() : 0;
}

HRESULT CExtUxTheme::GetCurrentThemeName(LPWSTR strThemeFileName, int nMaxNameChars, LPWSTR strColorBuff,
                                         int nMaxColorChars, LPWSTR strSizeBuff, int nMaxSizeChars) const
{
    if (m_pfnGetCurrentThemeName == NULL)
        return 1;
    return m_pfnGetCurrentThemeName(strThemeFileName, nMaxNameChars, strColorBuff, nMaxColorChars, strSizeBuff,
                                    nMaxSizeChars);
}

bool CExtUxTheme::IsControlsThemed(bool bNeedCommonControls6) const
{
    if (m_hUxTheme == NULL || !IsThemeActive() || (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) == 0)
        return false;
    // The high word is the major version: 0x0006000A (6.10) gives 6 and passes, 0x00050052 (5.82)
    // gives 5 and fails. An unknown version is 0 and fails as well.
    return !bNeedCommonControls6 || HIWORD(m_dwComCtl32Version) >= 6;
}
