// One use of a visual-styles theme through the holder's binder: opened for
// a window and a class name, drawn with, and closed again when the scope
// ends, also on every early return. The progress bar alone keeps its
// handle cached for the next paint. A scope that finds the same theme
// already held open by its caller draws with it and leaves the closing to
// the caller.
#pragma once
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

class ExtNativeThemeScope {
public:
    ExtNativeThemeScope(HWND hWnd, LPCWSTR strClassName, bool bKeepCached = false)
        : m_theme(g_PaintManagerHolder.m_UxTheme), m_bKeepCached(bKeepCached)
    {
        const HTHEME hHeld = m_theme.GetCachedTheme();
        m_hTheme = m_theme.OpenThemeData(hWnd, strClassName);
        m_bBorrowed = m_hTheme != NULL && m_hTheme == hHeld;
    }
    ~ExtNativeThemeScope() { Close(); }
    // Closes the theme before the scope ends (a kept one stays cached).
    void Close()
    {
        if (m_hTheme != NULL && !m_bKeepCached && !m_bBorrowed)
            m_theme.CloseCachedTheme(false);
        m_hTheme = NULL;
    }
    ExtNativeThemeScope(const ExtNativeThemeScope&) = delete;
    ExtNativeThemeScope& operator=(const ExtNativeThemeScope&) = delete;

    bool IsOpen() const { return m_hTheme != NULL; }
    HTHEME Handle() const { return m_hTheme; }
    // True only when the part was drawn (S_OK).
    bool Draw(HDC hDC, int nPart, int nState, const RECT& rc, const RECT* pClip = NULL)
    {
        return m_hTheme != NULL && m_theme.DrawThemeBackground(hDC, nPart, nState, &rc, pClip) == S_OK;
    }
    // Text drawn in the part's look (the whole string); true only when drawn.
    bool Text(HDC hDC, int nPart, int nState, LPCWSTR strText, DWORD dwFlags, const RECT& rc)
    {
        return m_hTheme != NULL && m_theme.DrawThemeText(hDC, nPart, nState, strText, -1, dwFlags, 0, &rc) == S_OK;
    }
    // The part's true size; false when it cannot be read.
    bool TrueSize(HDC hDC, int nPart, int nState, SIZE& size)
    {
        return m_hTheme != NULL && m_theme.GetThemePartSize(hDC, nPart, nState, NULL, TS_TRUE, &size) == S_OK;
    }
    bool Color(int nPart, int nState, int nProp, COLORREF& clr)
    {
        return m_hTheme != NULL && m_theme.GetThemeColor(nPart, nState, nProp, &clr) == S_OK;
    }
    // An integer property; false when it cannot be read.
    bool Int(int nPart, int nState, int nProp, int& nValue)
    {
        return m_hTheme != NULL && m_theme.m_pfnGetThemeInt != NULL &&
               m_theme.m_pfnGetThemeInt(m_hTheme, nPart, nState, nProp, &nValue) == S_OK;
    }

private:
    CExtUxTheme& m_theme;
    HTHEME m_hTheme = NULL;
    bool m_bKeepCached;
    bool m_bBorrowed = false;
};

// The window of a requesting object, or null when it is not a window.
inline HWND ExtNativeWindowOf(CObject* pHelperSrc)
{
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd)))
        return static_cast<CWnd*>(pHelperSrc)->GetSafeHwnd();
    return NULL;
}

// The usual state of a themed push-like part: disabled 4, pressed 3,
// hovered 2, normal 1.
inline int ExtNativeButtonState(bool bEnabled, bool bPressed, bool bHover)
{
    return !bEnabled ? 4 : bPressed ? 3 : bHover ? 2 : 1;
}
