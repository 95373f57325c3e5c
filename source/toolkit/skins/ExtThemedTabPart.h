// The visual style's tab item ("TAB" part 1) drawn for a strip on any side:
// straight for a top strip, otherwise through a captured bitmap turned so
// that the tab points up, and back; a forced colour tints the result.
#pragma once
#include "ExtPaintManager.h"

// Sides a tab may point away from.
enum ExtTabSide { extTabTop, extTabBottom, extTabLeft, extTabRight };

// Draws with the theme already open in the holder's binding. False when the
// theme refused to draw. clrForced -1: drawn opaquely, else a faint tint.
bool ExtPaintThemedTabPart(CDC& dc, const CRect& rc, int nState, ExtTabSide side, COLORREF clrForced);
