// A region covering the pixels of a glyph, for windows shaped like one.
#pragma once
#include <afxwin.h>

#include "ExtPaintGlyph.h"

// True for a pixel that stays out of the region.
typedef bool (*GlyphPixelTest)(const PaintGlyph& glyph, UINT x, UINT y, UINT nColorIndex, LPVOID pUserValue);

// The smallest and largest column and row of a set of pixels; all 0 when
// the set is empty.
struct GlyphPixelExtent {
    int nMinX = 0, nMaxX = 0, nMinY = 0, nMaxY = 0;
};

// Replaces the region's handle with one made of every pixel the test
// answers false for (IsTransparentGlyphPixel leaves index 0 out). The
// optional extents receive where the pixels inside and outside the region
// lie. A glyph without pixels gives an empty region. False when no region
// could be made.
bool CreateRegionFromGlyph(const PaintGlyph& glyph, CRgn& region, GlyphPixelTest pfnIsOutside = IsTransparentGlyphPixel,
                           LPVOID pUserValue = NULL, GlyphPixelExtent* pInside = NULL,
                           GlyphPixelExtent* pOutside = NULL);
