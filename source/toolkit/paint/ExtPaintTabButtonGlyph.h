// The glyph of a tab strip's button (scroll, home, end, help, close, tab
// list) and its one-pixel frame: the core's tab-button painting with the
// colours left to the caller, for skins that only colour it differently.
#pragma once
#include <afxwin.h>

class CExtPaintManager;

// The glyph for the button's hit code centred in rcButton in clrGlyph; when
// the button is hovered or pressed and bNoFrame is false, a 3-D frame with
// clrTopLeft and clrBottomRight (the caller swaps them for a pressed
// button). Nothing for an empty or invisible rectangle.
void PaintTabButtonGlyph(CExtPaintManager& pm, CDC& dc, const RECT& rcButton, LONG nHitTest, bool bHorizontal,
                         bool bEnabled, bool bHover, bool bPressed, bool bNoFrame, COLORREF clrGlyph,
                         COLORREF clrTopLeft, COLORREF clrBottomRight);
