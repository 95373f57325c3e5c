// Helpers shared by the painting of edit-like controls.
#pragma once
#include "ExtPaintManager.h"

// The colour with its luminance lowered by a tenth, as the DC can show it.
COLORREF ExtDarkenedColor(CDC& dc, COLORREF clr);
// The combo drop-down arrow, centred in the rectangle.
void ExtPaintDropDownArrow(CExtPaintManager& pm, CDC& dc, const RECT& rc, COLORREF clrArrow);
// The height of the Marlett spin arrow for a button: two thirds of its
// smaller side, never less than 6.
int ExtSpinArrowGlyphSize(const RECT& rcButton);
// The Marlett character of a spin arrow.
TCHAR ExtSpinArrowChar(bool bUp, bool bHorizontal);
