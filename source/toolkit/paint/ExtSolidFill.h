// Fills a rectangle with one colour, the DC's background colour kept.
#pragma once
#include <windows.h>

inline void FillColor(HDC hDC, const RECT& rc, COLORREF clr)
{
    const COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}
