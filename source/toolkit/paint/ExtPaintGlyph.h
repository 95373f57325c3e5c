// Built-in glyphs: small patterns of colour indices that the paint manager
// colours per state and skin. Index 0 is left unpainted; 1 and up select
// from the colours the painter is given.
#pragma once
#include <windows.h>

class PaintGlyph {
public:
    // An empty glyph: no pixels, one colour.
    PaintGlyph() { Empty(); }
    // Points at a constant pattern of width x height indices, row by row;
    // the pattern is not copied.
    PaintGlyph(UINT nWidth, UINT nHeight, UINT nColors, const UINT* pPattern)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_nColors(nColors), m_pPattern(pPattern), m_bOwnsPattern(false)
    {
    }
    // A copy turned clockwise by 90, 180 or 270 degrees; it owns its pattern.
    PaintGlyph(const PaintGlyph& source, int nAngle);
    ~PaintGlyph() { Empty(); }
    PaintGlyph(const PaintGlyph&) = delete;
    PaintGlyph& operator=(const PaintGlyph&) = delete;

    UINT GetWidth() const { return m_nWidth; }
    UINT GetHeight() const { return m_nHeight; }
    SIZE GetSize() const { return SIZE{(LONG)m_nWidth, (LONG)m_nHeight}; }
    UINT GetColorCount() const { return m_nColors; }
    UINT GetAt(UINT x, UINT y) const { return m_pPattern[y * m_nWidth + x]; }
    UINT GetColorIndexAt(UINT x, UINT y) const { return GetAt(x, y); }
    const UINT* GetPattern() const { return m_pPattern; }
    bool OwnsPattern() const { return m_bOwnsPattern; }

    // Frees an owned pattern; the glyph is then 0 x 0 with one colour.
    void Empty();
    // Becomes a copy of the other glyph with a pattern of its own; false
    // (and empty) when the copy cannot be allocated.
    bool CopyFrom(const PaintGlyph& other);
    // Turns the glyph clockwise by 90, 180 or 270 degrees; other angles
    // change nothing. Only a glyph that owns its pattern turns: the
    // constant patterns stay as they are.
    void Rotate(int nAngle);

private:
    // Set here because the constructors start by emptying the record, which
    // frees an owned pattern.
    UINT m_nWidth = 0;
    UINT m_nHeight = 0;
    UINT m_nColors = 1;
    const UINT* m_pPattern = NULL;
    bool m_bOwnsPattern = false;
};

// The paint manager's 11 glyphs, in their order: drop-down arrow, with bar,
// chevron, small chevron, arrow left, arrow right, arrow with bar right,
// chevron down, small chevron down, sub-menu arrow, sub-menu arrow with bar.
const PaintGlyph& ExtPaintManagerGlyph(int nIndex);
enum { EXT_PAINT_MANAGER_GLYPH_COUNT = 11, EXT_CAPTION_GLYPH_COUNT = 60, EXT_ITEM_GLYPH_COUNT = 8 };
// The caption buttons' glyphs by glyph number 0 to 59.
const PaintGlyph& ExtCaptionGlyph(int nIndex);
// The item glyphs of lists and item headers: 4 the item glyph, 6 the down
// arrow, 7 the up arrow; the other entries are empty.
enum { EXT_ITEM_GLYPH_ITEM = 4, EXT_ITEM_GLYPH_ARROW_DOWN = 6, EXT_ITEM_GLYPH_ARROW_UP = 7 };
const PaintGlyph& ExtItemGlyph(int nIndex);

// The default test of CreateRegionFromGlyph: index 0 is transparent.
bool IsTransparentGlyphPixel(const PaintGlyph& glyph, UINT x, UINT y, UINT nColorIndex, LPVOID pUserValue);
