// The font a window draws its text with: its own (WM_GETFONT), else its
// parent's, else the stock DEFAULT_GUI_FONT, else SYSTEM_FONT. Labels, group
// boxes, buttons and tab page containers measure and paint with it.
#pragma once
#include <windows.h>

inline HFONT GetWindowFontOrDefault(HWND hWnd)
{
    HFONT hFont = NULL;
    if (hWnd != NULL && ::IsWindow(hWnd)) {
        hFont = (HFONT)::SendMessageW(hWnd, WM_GETFONT, 0, 0);
        if (hFont == NULL) {
            HWND hWndParent = ::GetParent(hWnd);
            if (hWndParent != NULL)
                hFont = (HFONT)::SendMessageW(hWndParent, WM_GETFONT, 0, 0);
        }
    }
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    return hFont;
}

// A bold copy of the font, which the caller deletes; null when the font is
// already bold or cannot be read.
inline HFONT CreateBoldFontCopy(HFONT hFont)
{
    LOGFONTW lf = {};
    if (hFont == NULL || ::GetObjectW(hFont, sizeof lf, &lf) == 0 || lf.lfWeight >= FW_BOLD)
        return NULL;
    lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&lf);
}
