// Marks and lines drawn pixel by pixel: check marks, radio dots, squares,
// dotted lines, side lines and the shaded ellipse outline.
#pragma once
#include <windows.h>

// Marks in a 7 x 7 cell at (x, y): colour c, and under each stroke the
// nearest colour to c's inverse.
void DrawCheckMarkPixels(HDC hDC, int x, int y, COLORREF color);
void DrawRadioDot(HDC hDC, int x, int y, COLORREF color);
void DrawSquareMark(HDC hDC, int x, int y, COLORREF color);

// Every second pixel of the row y from the first even x at or after
// nFromX, while below nToX.
void DrawDottedHLine(HDC hDC, int nFromX, int nToX, int y, COLORREF color);
// The same down the column x.
void DrawDottedVLine(HDC hDC, int x, int nFromY, int nToY, COLORREF color);

enum ESideLine { sideLineTop = 0, sideLineBottom = 1, sideLineLeft = 2, sideLineRight = 3 };
// Fills the outer rectangle; unless bOuterOnly, also the inner one, with a
// one-pixel line inside it along the given side.
void FillRectWithSideLine(HDC hDC, const RECT& rcOuter, const RECT& rcInner, ESideLine eSide, bool bOuterOnly,
                          COLORREF clrOuter, COLORREF clrInner, COLORREF clrLine);

// A colour between dark and light for a direction (radians, screen
// coordinates with y downwards): light falls from the top-left.
COLORREF ColorForAngle(double dAngle, COLORREF clrLight, COLORREF clrDark);
// The outline of an ellipse around the centre, each pixel in the colour
// of its direction from the centre.
void DrawShadedEllipse(HDC hDC, POINT ptCenter, int nRadiusX, int nRadiusY, COLORREF clrLight, COLORREF clrDark);
