// The check mark, radio dot and square of menus and check boxes; dotted
// and side lines; the shaded ellipse.
#include "ExtPaintMarks.h"

#include <math.h>

#include "ExtSolidFill.h"

namespace {

// XOR with 0xFF turns each channel v into 255 - v, so black gives white, but a middle grey of 128
// gives 127 and the shade hardly shows. GetNearestColor then picks what the device can display.
COLORREF InverseNearest(HDC hDC, COLORREF color)
{
    return ::GetNearestColor(hDC, RGB(GetRValue(color) ^ 0xFF, GetGValue(color) ^ 0xFF, GetBValue(color) ^ 0xFF));
}

// A shape drawn first in the inverse colour at (x + 1, y + 1), then in the
// colour at (x, y).
void DrawShadowedShape(HDC hDC, int x, int y, COLORREF color, BOOL(WINAPI* shape)(HDC, int, int, int, int))
{
    // The inverse shape comes first so that the second pass covers it, leaving only its lower
    // right edge visible.
    COLORREF colors[2] = {InverseNearest(hDC, color), color};
    for (int i = 0; i < 2; ++i) {
        int d = i == 0 ? 1 : 0;
        HPEN pen = ::CreatePen(PS_SOLID, 1, colors[i]);
        HBRUSH brush = ::CreateSolidBrush(colors[i]);
        // The old pen and brush are kept so that they can be selected back before the new ones are
        // deleted; GDI objects must not be deleted while selected into a DC.
        HGDIOBJ oldPen = ::SelectObject(hDC, pen), oldBrush = ::SelectObject(hDC, brush);
        // In the default graphics mode GDI leaves out the right and bottom edges, so the shape
        // covers x to x + 5 and its shifted copy reaches x + 6, which fills the 7 x 7 cell.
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
    // The short stroke falls through columns 0 to 2, two pixels thick with the inverse below:
    // column 0 has rows 2 and 3 and the shade in row 4.
    for (int i = 0; i < 3; ++i) {
        ::SetPixel(hDC, x + i, y + i + 2, color);
        ::SetPixel(hDC, x + i, y + i + 3, color);
        ::SetPixel(hDC, x + i, y + i + 4, c2);
    }
    // The long stroke rises from row 3 in column 3 to row 1 in column 5; the separate pixels after
    // the loop finish it in column 6 at row 0.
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

void DrawDottedHLine(HDC hDC, int nFromX, int nToX, int y, COLORREF color)
{
    // Rounds up to an even x, 5 to 6 while 4 stays, so that adjoining pieces of a line keep the
    // same dot rhythm wherever they start.
    for (int x = (nFromX + 1) & ~1; x < nToX; x += 2)
        ::SetPixel(hDC, x, y, color);
}

void DrawDottedVLine(HDC hDC, int x, int nFromY, int nToY, COLORREF color)
{
    for (int y = (nFromY + 1) & ~1; y < nToY; y += 2)
        ::SetPixel(hDC, x, y, color);
}

void FillRectWithSideLine(HDC hDC, const RECT& rcOuter, const RECT& rcInner, ESideLine eSide, bool bOuterOnly,
                          COLORREF clrOuter, COLORREF clrInner, COLORREF clrLine)
{
    // The fills overlap, so the order matters: the inner rectangle covers the outer one and the
    // line covers the inner one.
    FillColor(hDC, rcOuter, clrOuter);
    if (bOuterOnly)
        return;
    FillColor(hDC, rcInner, clrInner);
    RECT rcLine = rcInner;
    switch (eSide) {
    case sideLineTop: rcLine.bottom = rcLine.top + 1; break;
    case sideLineBottom: rcLine.top = rcLine.bottom - 1; break;
    case sideLineLeft: rcLine.right = rcLine.left + 1; break;
    case sideLineRight: rcLine.left = rcLine.right - 1; break;
    // An unknown side leaves both fills in place and draws no line.
    default: return;
    }
    FillColor(hDC, rcLine, clrLine);
}

COLORREF ColorForAngle(double dAngle, COLORREF clrLight, COLORREF clrDark)
{
    const double pi = 3.14159265358979323846;
    // -2.356 is about -3/4 pi, the top-left direction with y downwards, so c is 0 there and the
    // result is clrLight. Towards the bottom right the cosine nears -1 and the result nears
    // clrDark.
    double c = -2.356 - dAngle;
    if (c < -pi)
        c += 6.293;
    else if (c > pi)
        c = 6.293 - c;
    // Maps the cosine from -1..1 to a light share of 0..1: straight up (-pi / 2) gives about 0.85,
    // straight right (0) about 0.15.
    const double d = (cos(c) + 1.0) / 2.0;
    const auto mix = [d](BYTE dark, BYTE light) { return (BYTE)(int)(dark * (1.0 - d) + light * d); };
    return RGB(mix(GetRValue(clrDark), GetRValue(clrLight)), mix(GetGValue(clrDark), GetGValue(clrLight)),
               mix(GetBValue(clrDark), GetBValue(clrLight)));
}

namespace {

// The four mirrored pixels of an ellipse point (x, y) off the centre.
void SetShadedQuadrants(HDC hDC, POINT ptCenter, int x, int y, COLORREF clrLight, COLORREF clrDark)
{
    // Each mirrored pixel gets a colour from its own angle. On an axis, where x or y is 0, two of
    // them coincide and get the same colour.
    const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& s : signs) {
        const int dx = s[0] * x, dy = s[1] * y;
        ::SetPixelV(hDC, ptCenter.x + dx, ptCenter.y + dy, ColorForAngle(atan2((double)dy, (double)dx), clrLight, clrDark));
    }
}

}  // namespace

void DrawShadedEllipse(HDC hDC, POINT ptCenter, int nRadiusX, int nRadiusY, COLORREF clrLight, COLORREF clrDark)
{
    // A negative radius draws nothing; two zero radii give the single centre pixel.
    if (nRadiusX < 0 || nRadiusY < 0)
        return;
    // Midpoint algorithm: first the part where the outline is flatter than
    // 45 degrees (stepping x), then the steeper part (stepping y).
    const double rx2 = (double)nRadiusX * nRadiusX, ry2 = (double)nRadiusY * nRadiusY;
    int x = 0, y = nRadiusY;
    // p is the ellipse function at the midpoint (1, nRadiusY - 0.5); negative means that the
    // midpoint lies inside and y can stay. With both radii 3, p starts at -15.75 and the points
    // are (0,3), (1,3), (2,2), (3,1) and (3,0).
    double p = ry2 - rx2 * nRadiusY + rx2 / 4.0;
    while (ry2 * x < rx2 * y) {
        SetShadedQuadrants(hDC, ptCenter, x, y, clrLight, clrDark);
        x++;
        if (p < 0) {
            p += ry2 * (2 * x + 1);
        } else {
            // y is stepped before p is updated, because the formula takes the new x and y.
            y--;
            p += ry2 * (2 * x + 1) - 2 * rx2 * y;
        }
    }
    // Now y steps each time, so p is computed afresh at the midpoint (x + 0.5, y - 1); here a
    // positive value means outside, and x stays.
    p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
    while (y >= 0) {
        SetShadedQuadrants(hDC, ptCenter, x, y, clrLight, clrDark);
        y--;
        if (p > 0) {
            p += rx2 * (1 - 2 * y);
        } else {
            x++;
            p += ry2 * 2 * x + rx2 * (1 - 2 * y);
        }
    }
}
