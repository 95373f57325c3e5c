// A recording stand-in for the visual-styles functions: the holder is bound
// with common controls 6, the application counts as themed, and every theme
// opened, drawn and closed is logged with its class, part, state and
// rectangles. Colours and metrics cannot be read from it, sizes when a test sets one.
#pragma once
#include "BindingsTestSupport.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPaintManagerSkins.h"
#include "RectPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace nativetest {

struct ThemeCall {
    std::wstring strClass;
    int nPart;
    int nState;
    CRect rc;
    CRect rcClip; // empty without a clip rectangle
};

struct ThemeLog {
    std::vector<ThemeCall> calls;
    std::wstring strOpenClass;
    int nOpens = 0;
    int nCloses = 0;
    HRESULT hrDraw = S_OK;
    // Chunk and space sizes of the progress bar; 0 cannot be read.
    int nChunk = 6;
    int nSpace = 2;
    bool bOpens = true;
    // The true size of every part; 0 by 0 cannot be read.
    SIZE sizePart = {0, 0};
};
inline ThemeLog g_log;

inline HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR strClassList)
{
    if (!g_log.bOpens)
        return NULL;
    g_log.nOpens++;
    g_log.strOpenClass = strClassList;
    return (HTHEME)(ULONG_PTR)(0x7000 + g_log.nOpens);
}
inline HRESULT WINAPI FakeCloseThemeData(HTHEME)
{
    g_log.nCloses++;
    return S_OK;
}
inline HRESULT WINAPI FakeDrawThemeBackground(HTHEME, HDC, int nPart, int nState, LPCRECT pRect, LPCRECT pClip)
{
    g_log.calls.push_back({g_log.strOpenClass, nPart, nState, *pRect, pClip != NULL ? CRect(*pClip) : CRect()});
    return g_log.hrDraw;
}
inline HRESULT WINAPI FakeGetThemeInt(HTHEME, int, int, int nProp, int* pValue)
{
    const int nValue = nProp == 2411 ? g_log.nChunk : nProp == 2412 ? g_log.nSpace : 0;
    if (nValue == 0)
        return E_FAIL;
    *pValue = nValue;
    return S_OK;
}
inline HRESULT WINAPI FakeGetThemePartSize(HTHEME, HDC, int, int, RECT*, THEMESIZE, SIZE* pSize)
{
    if (g_log.sizePart.cx <= 0)
        return E_FAIL;
    *pSize = g_log.sizePart;
    return S_OK;
}
inline HRESULT WINAPI FakeGetThemeColor(HTHEME, int, int, int, COLORREF*) { return E_FAIL; }
inline HRESULT WINAPI FakeGetThemeMetric(HTHEME, HDC, int, int, int, int*) { return E_FAIL; }
inline BOOL WINAPI FakeYes() { return TRUE; }
inline DWORD WINAPI FakeAppProperties() { return STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS; }

// The holder bound with common controls 6 and the stand-in's functions in
// place of the system's visual styles.
class RecordingTheme {
public:
    RecordingTheme() : m_bindings(painttest::PresentBindings())
    {
        g_log = ThemeLog();
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        theme.CloseCachedTheme(false);
        theme.m_pfnOpenThemeData = &FakeOpenThemeData;
        theme.m_pfnCloseThemeData = &FakeCloseThemeData;
        theme.m_pfnDrawThemeBackground = &FakeDrawThemeBackground;
        theme.m_pfnGetThemeInt = &FakeGetThemeInt;
        theme.m_pfnGetThemePartSize = &FakeGetThemePartSize;
        theme.m_pfnGetThemeColor = &FakeGetThemeColor;
        theme.m_pfnGetThemeMetric = &FakeGetThemeMetric;
        // Nothing else may reach the system's functions with a made-up handle.
        theme.m_pfnDrawThemeText = NULL;
        theme.m_pfnDrawThemeTextEx = NULL;
        theme.m_pfnGetThemeBackgroundContentRect = NULL;
        theme.m_pfnIsThemeActive = &FakeYes;
        theme.m_pfnIsAppThemed = &FakeYes;
        theme.m_pfnGetThemeAppProperties = &FakeAppProperties;
    }

private:
    painttest::ScopedBindings m_bindings;
};

inline std::vector<ThemeCall> CallsOf(int nPart)
{
    std::vector<ThemeCall> found;
    for (const ThemeCall& call : g_log.calls)
        if (call.nPart == nPart)
            found.push_back(call);
    return found;
}

// Runs a check under each system set-up without themed controls (no
// visual-styles library; common controls 5), where the native skin must draw
// exactly as the base painter: the check gets both, made afresh with their
// fonts and colours.
template <class Check>
void ForEachUnthemedSetUp(Check check)
{
    for (int nBinding = 0; nBinding < 2; ++nBinding) {
        painttest::ScopedBindings bindings(nBinding == 0
                                               ? painttest::AbsentBindings()
                                               : painttest::PresentBindings().WithComCtl32Version(0x00050000));
        SCOPED_TRACE(nBinding == 0 ? "absent" : "common controls 5");
        CExtPaintManagerNativeXP skin;
        CExtPaintManager base;
        for (CExtPaintManager* pm : {(CExtPaintManager*)&skin, &base}) {
            pm->InitFontsAndSysColors();
            pm->InitTranslatedColors();
        }
        check(skin, base);
    }
}

}  // namespace nativetest
