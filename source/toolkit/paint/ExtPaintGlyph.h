// Built-in glyphs: small patterns of colour indices that the paint manager
// colours per state and skin. Index 0 is left unpainted; 1 and up select
// from the colours the painter is given.
#pragma once
#include <windows.h>

class PaintGlyph {
public:
    // Points at a constant pattern of width x height indices, row by row.
    PaintGlyph(UINT nWidth, UINT nHeight, UINT nColors, const UINT* pPattern)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_nColors(nColors), m_pPattern(pPattern), m_bOwnsPattern(false)
    {
    }
    // A copy turned clockwise by 90, 180 or 270 degrees; it owns its pattern.
    PaintGlyph(const PaintGlyph& source, int nAngle);
    ~PaintGlyph()
    {
        if (m_bOwnsPattern)
            delete[] m_pPattern;
    }
    PaintGlyph(const PaintGlyph&) = delete;
    PaintGlyph& operator=(const PaintGlyph&) = delete;

    UINT GetWidth() const { return m_nWidth; }
    UINT GetHeight() const { return m_nHeight; }
    UINT GetColorCount() const { return m_nColors; }
    UINT GetAt(UINT x, UINT y) const { return m_pPattern[y * m_nWidth + x]; }
    const UINT* GetPattern() const { return m_pPattern; }

private:
    UINT m_nWidth;
    UINT m_nHeight;
    UINT m_nColors;
    const UINT* m_pPattern;
    bool m_bOwnsPattern;
};

// The paint manager's 11 glyphs, in their order: drop-down arrow, with bar,
// chevron, small chevron, arrow left, arrow right, arrow with bar right,
// chevron down, small chevron down, sub-menu arrow, sub-menu arrow with bar.
const PaintGlyph& ExtPaintManagerGlyph(int nIndex);
enum { EXT_PAINT_MANAGER_GLYPH_COUNT = 11, EXT_CAPTION_GLYPH_COUNT = 60 };
// The caption buttons' glyphs by glyph number 0 to 59.
const PaintGlyph& ExtCaptionGlyph(int nIndex);
