// The visual-styles functions, bound by name at run time: the toolkit runs
// on systems with and without visual styles, so it never links to
// uxtheme.dll. Every wrapper answers a fixed value when its function is
// missing, and callers then draw the classic look. One theme handle is kept
// open at a time, for one window and class list.
#pragma once
#include <windows.h>
#include <uxtheme.h>

#include "ExtSystemLibrary.h"

// The bound functions, in the order they are looked up.
#define QLM_UXTHEME_FUNCTIONS(X)                                                                                      \
    X(OpenThemeData)                                                                                                   \
    X(OpenThemeDataEx)                                                                                                 \
    X(CloseThemeData)                                                                                                  \
    X(DrawThemeBackground)                                                                                             \
    X(DrawThemeText)                                                                                                   \
    X(DrawThemeTextEx)                                                                                                 \
    X(GetThemeBackgroundContentRect)                                                                                   \
    X(GetThemeBackgroundExtent)                                                                                        \
    X(GetThemePartSize)                                                                                                \
    X(GetThemeTextExtent)                                                                                              \
    X(GetThemeTextMetrics)                                                                                             \
    X(GetThemeBackgroundRegion)                                                                                        \
    X(HitTestThemeBackground)                                                                                          \
    X(DrawThemeEdge)                                                                                                   \
    X(DrawThemeIcon)                                                                                                   \
    X(IsThemePartDefined)                                                                                              \
    X(IsThemeBackgroundPartiallyTransparent)                                                                           \
    X(GetThemeColor)                                                                                                   \
    X(GetThemeMetric)                                                                                                  \
    X(GetThemeString)                                                                                                  \
    X(GetThemeBool)                                                                                                    \
    X(GetThemeInt)                                                                                                     \
    X(GetThemeEnumValue)                                                                                               \
    X(GetThemePosition)                                                                                                \
    X(GetThemeFont)                                                                                                    \
    X(GetThemeRect)                                                                                                    \
    X(GetThemeMargins)                                                                                                 \
    X(GetThemeIntList)                                                                                                 \
    X(GetThemePropertyOrigin)                                                                                          \
    X(SetWindowTheme)                                                                                                  \
    X(GetThemeFilename)                                                                                                \
    X(GetThemeSysColor)                                                                                                \
    X(GetThemeSysColorBrush)                                                                                           \
    X(GetThemeSysBool)                                                                                                 \
    X(GetThemeSysSize)                                                                                                 \
    X(GetThemeSysFont)                                                                                                 \
    X(GetThemeSysString)                                                                                               \
    X(GetThemeSysInt)                                                                                                  \
    X(IsThemeActive)                                                                                                   \
    X(IsAppThemed)                                                                                                     \
    X(GetWindowTheme)                                                                                                  \
    X(EnableThemeDialogTexture)                                                                                        \
    X(IsThemeDialogTextureEnabled)                                                                                     \
    X(GetThemeAppProperties)                                                                                           \
    X(SetThemeAppProperties)                                                                                           \
    X(GetCurrentThemeName)                                                                                             \
    X(GetThemeDocumentationProperty)                                                                                   \
    X(DrawThemeParentBackground)                                                                                       \
    X(EnableTheming)                                                                                                   \
    X(DrawThemeBackgroundEx)

class CExtUxTheme {
public:
    // Binds the system's uxtheme.dll unless told otherwise.
    explicit CExtUxTheme(const CExtSystemLibrarySource& source = CExtSystemLibrarySource());
    virtual ~CExtUxTheme();
    CExtUxTheme(const CExtUxTheme&) = delete;
    CExtUxTheme& operator=(const CExtUxTheme&) = delete;

    // Closes the cached theme, lets the module go and binds again from the
    // source (tests bind the system's copy, nothing, or a stand-in).
    void Bind(const CExtSystemLibrarySource& source);

    bool IsModuleLoaded() const { return m_hUxTheme != NULL; }
    // major << 16 | minor of the common controls in use; 0 when unknown.
    DWORD GetComCtl32Version() const { return m_dwComCtl32Version; }
    HTHEME GetCachedTheme() const { return m_hCachedTheme; }
    HWND GetCachedThemeWindow() const { return m_hCachedThemeWnd; }

    // Opens the theme of the class list (the window's own class name when
    // the list is empty) for the window, or answers the cached handle when
    // the same window, still alive, asks for a list the cached one begins
    // with. Any other theme cached so far is closed first. Null when the
    // function is missing or no theme opens.
    HTHEME OpenThemeData(HWND hWnd, LPCWSTR strClassList);
    HTHEME OpenThemeDataEx(HWND hWnd, LPCWSTR strClassList, DWORD dwFlags);
    // Closes a non-null handle, also when its window is gone (its handle
    // would leak otherwise); closing the cached handle forgets it. 1 for a
    // null handle or without the function.
    HRESULT CloseThemeData(HTHEME hTheme);
    // Unless kept, closes the cached theme and forgets it; the close's
    // result, or 0 when nothing was closed.
    HRESULT CloseCachedTheme(bool bKeep = false);

    // The drawing and query wrappers work on the cached theme and answer 1
    // when their function is missing. 1 is S_FALSE, which SUCCEEDED takes
    // for success: callers compare with S_OK.
    HRESULT DrawThemeBackground(HDC hDC, int nPartId, int nStateId, const RECT* pRect, const RECT* pClipRect);
    // The same with copies of the rectangles: a missing rectangle draws
    // nothing, a missing clip rectangle does not clip.
    HRESULT DrawThemeBackgroundRects(HDC hDC, int nPartId, int nStateId, const RECT* pRect = NULL,
                                     const RECT* pClipRect = NULL);
    HRESULT DrawThemeText(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength, DWORD dwTextFlags,
                          DWORD dwTextFlags2, const RECT* pRect);
    HRESULT DrawThemeTextEx(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength, DWORD dwTextFlags,
                            LPRECT pRect, const DTTOPTS* pOptions);
    // The same on a copy of the rectangle (what DT_CALCRECT measures is
    // dropped).
    HRESULT DrawThemeTextExRects(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                                 DWORD dwTextFlags, RECT rect, const DTTOPTS* pOptions = NULL);
    HRESULT GetThemePartSize(HDC hDC, int nPartId, int nStateId, const RECT* pRect, THEMESIZE eSize, SIZE* pSize);
    HRESULT GetThemeTextExtent(HDC hDC, int nPartId, int nStateId, LPCWSTR strText, int nTextLength,
                               DWORD dwTextFlags, const RECT* pBoundingRect, RECT* pExtentRect);
    HRESULT GetThemeColor(int nPartId, int nStateId, int nPropId, COLORREF* pColor);
    HRESULT GetThemeMetric(HDC hDC, int nPartId, int nStateId, int nPropId, int* pValue);

    // false, 0 or 1 when the function is missing.
    bool IsThemeActive() const;
    bool IsAppThemed() const;
    DWORD GetThemeAppProperties() const;
    HRESULT GetCurrentThemeName(LPWSTR strThemeFileName, int nMaxNameChars, LPWSTR strColorBuff, int nMaxColorChars,
                                LPWSTR strSizeBuff, int nMaxSizeChars) const;
    // Controls are drawn themed: uxtheme is there, a theme is active, the
    // application lets controls be themed, and, when asked, the common
    // controls are version 6 or later.
    bool IsControlsThemed(bool bNeedCommonControls6) const;

    // The bound functions; null when missing. Skins call the ones without a
    // wrapper directly, after testing them.
#define QLM_UXTHEME_POINTER(name) decltype(&::name) m_pfn##name = NULL;
    QLM_UXTHEME_FUNCTIONS(QLM_UXTHEME_POINTER)
#undef QLM_UXTHEME_POINTER

private:
    void Unbind();
    template <typename OpenFn> HTHEME OpenCachedTheme(HWND hWnd, LPCWSTR strClassList, OpenFn open);

    HTHEME m_hCachedTheme = NULL;
    // The module, with our own reference.
    HMODULE m_hUxTheme = NULL;
    DWORD m_dwComCtl32Version = 0;
    WCHAR m_strCachedClassList[MAX_PATH] = {};
    HWND m_hCachedThemeWnd = NULL;
};
