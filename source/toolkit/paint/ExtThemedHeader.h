// The background of a header control's item, drawn by the visual style.
#pragma once
#include <windows.h>

// With themed common controls 6: the header's background over the
// rectangle, and with bItem an item on it, pressed, hovered or normal.
// False (nothing drawn) when the theme cannot draw it; the caller then
// paints the classic look.
bool PaintThemedHeaderBackground(HDC hDC, const RECT& rect, HWND hWnd, bool bItem, bool bHover, bool bPressed);
