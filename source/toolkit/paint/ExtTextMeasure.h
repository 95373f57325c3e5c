// Text sizes as DrawText lays the text out.
#pragma once
#include <windows.h>

// The rectangle DrawText gives the text in the font with the format
// (tabs expanded when the text has one), moved to (0, 0).
RECT MeasureTextRect(HDC hDC, HFONT hFont, LPCWSTR strText, UINT nFormat);
// The width of the text on one line.
int MeasureTextWidth(HDC hDC, HFONT hFont, LPCWSTR strText);
