// The red shapes of the content expand window: the arrow heads of insertion
// markers and the corner marks around expanded content, by their glyph
// numbers 25 to 32.
#pragma once
#include "ExtPaintGlyph.h"

enum : int {
    EXT_EXPAND_GLYPH_ARROW_UP = 25, // under a vertical marker, pointing up at it
    EXT_EXPAND_GLYPH_ARROW_DOWN = 26, // over a vertical marker
    EXT_EXPAND_GLYPH_ARROW_LEFT = 27, // right of a horizontal marker
    EXT_EXPAND_GLYPH_ARROW_RIGHT = 28, // left of a horizontal marker
    EXT_EXPAND_GLYPH_CORNER_BOTTOM_RIGHT = 29,
    EXT_EXPAND_GLYPH_CORNER_BOTTOM_LEFT = 30,
    EXT_EXPAND_GLYPH_CORNER_TOP_LEFT = 31,
    EXT_EXPAND_GLYPH_CORNER_TOP_RIGHT = 32,
};

// The glyph of a number from 25 to 32; an empty glyph for other numbers.
const PaintGlyph& ExtContentExpandGlyph(int nIndex);
