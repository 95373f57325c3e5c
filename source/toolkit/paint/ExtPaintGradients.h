// Gradient fills: one GradientFill call when msimg32 has it, else solid
// bands, at most one per pixel column or row.
#pragma once
#include <windows.h>

// Horizontal gradients run from clrFrom at the left to clrTo at the right,
// vertical ones from clrFrom at the bottom to clrTo at the top. Without
// GradientFill the rectangle gets at most nSteps bands; on displays of 8
// bits or fewer the bands are at least 4 pixels wide.
void FillGradientRect(HDC hDC, const RECT& rect, COLORREF clrFrom, COLORREF clrTo, bool bVertical, UINT nSteps);
// Splits the rectangle at nNumerator / nDenominator of its width (or
// height) and fills clr1 to clr2, then clr2 to clr3, reading left to right
// or top to bottom.
void FillTwoPartGradientRect(HDC hDC, const RECT& rect, COLORREF clr1, COLORREF clr2, COLORREF clr3, bool bVertical,
                             int nNumerator, int nDenominator, UINT nSteps);
