/*
 * Paints a header in two layers through the shared theme wrapper: the plain background first, then
 * the item in its state, if asked for and if the first layer succeeded. The drawing calls use the
 * handle that OpenThemeData cached, so it is closed only after both.
 */
#include "ExtThemedHeader.h"
#include "ExtPaintManager.h"

namespace {

// Parts and states of the "HEADER" class.
enum { headerPartItem = 1, headerPartItemRight = 3 };
enum { headerStateNormal = 1, headerStateHot = 2, headerStatePressed = 3 };

} // namespace

bool PaintThemedHeaderBackground(HDC hDC, const RECT& rect, HWND hWnd, bool bItem, bool bHover, bool bPressed)
{
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (hDC == NULL || !theme.IsControlsThemed(true))
        return false;
    if (hWnd == NULL || !::IsWindow(hWnd))
        hWnd = ::GetDesktopWindow();
    if (theme.OpenThemeData(hWnd, L"HEADER") == NULL)
        return false;
    // A missing function answers S_FALSE: only S_OK means drawn.
    bool bDrawn = theme.DrawThemeBackground(hDC, headerPartItemRight, headerStateNormal, &rect, &rect) == S_OK;
    if (bDrawn && bItem) {
        // Pressed wins over hovered when both are set.
        const int nState = bPressed ? headerStatePressed : (bHover ? headerStateHot : headerStateNormal);
        theme.DrawThemeBackground(hDC, headerPartItem, nState, &rect, &rect);
    }
    theme.CloseCachedTheme(false);
    return bDrawn;
}
