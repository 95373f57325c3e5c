// The check mark, radio dot and square of menus and check boxes.
#include "ExtPaintManager.h"

namespace {

COLORREF InverseNearest(HDC hDC, COLORREF color)
{
    return ::GetNearestColor(hDC, RGB(GetRValue(color) ^ 0xFF, GetGValue(color) ^ 0xFF, GetBValue(color) ^ 0xFF));
}

// A shape drawn first in the inverse colour at (x + 1, y + 1), then in the
// colour at (x, y).
void DrawShadowedShape(HDC hDC, int x, int y, COLORREF color, BOOL(WINAPI* shape)(HDC, int, int, int, int))
{
    COLORREF colors[2] = {InverseNearest(hDC, color), color};
    for (int i = 0; i < 2; ++i) {
        int d = i == 0 ? 1 : 0;
        HPEN pen = ::CreatePen(PS_SOLID, 1, colors[i]);
        HBRUSH brush = ::CreateSolidBrush(colors[i]);
        HGDIOBJ oldPen = ::SelectObject(hDC, pen), oldBrush = ::SelectObject(hDC, brush);
        shape(hDC, x + d, y + d, x + d + 6, y + d + 6);
        ::SelectObject(hDC, oldPen);
        ::SelectObject(hDC, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}

}  // namespace

void DrawCheckMarkPixels(HDC hDC, int x, int y, COLORREF color)
{
    COLORREF c2 = InverseNearest(hDC, color);
    for (int i = 0; i < 3; ++i) {
        ::SetPixel(hDC, x + i, y + i + 2, color);
        ::SetPixel(hDC, x + i, y + i + 3, color);
        ::SetPixel(hDC, x + i, y + i + 4, c2);
    }
    for (int i = 0; i < 3; ++i) {
        ::SetPixel(hDC, x + i + 3, y - i + 3, color);
        ::SetPixel(hDC, x + i + 3, y - i + 4, color);
        ::SetPixel(hDC, x + i + 3, y - i + 5, c2);
    }
    ::SetPixel(hDC, x + 6, y, color);
    ::SetPixel(hDC, x + 6, y + 1, color);
    ::SetPixel(hDC, x + 6, y + 2, c2);
}

void DrawRadioDot(HDC hDC, int x, int y, COLORREF color) { DrawShadowedShape(hDC, x, y, color, ::Ellipse); }

void DrawSquareMark(HDC hDC, int x, int y, COLORREF color) { DrawShadowedShape(hDC, x, y, color, ::Rectangle); }
