// Glyph records and their rotated copies.
#include "ExtPaintGlyph.h"

PaintGlyph::PaintGlyph(const PaintGlyph& source, int nAngle)
    : m_nColors(source.m_nColors), m_bOwnsPattern(true)
{
    const UINT w = source.m_nWidth, h = source.m_nHeight;
    const bool bSwap = nAngle == 90 || nAngle == 270;
    m_nWidth = bSwap ? h : w;
    m_nHeight = bSwap ? w : h;
    UINT* pPattern = new UINT[w * h];
    for (UINT y = 0; y < m_nHeight; y++) {
        for (UINT x = 0; x < m_nWidth; x++) {
            UINT sx = x, sy = y;
            if (nAngle == 90) { // clockwise: the source's left column becomes the top row
                sx = y;
                sy = h - 1 - x;
            } else if (nAngle == 180) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else if (nAngle == 270) {
                sx = w - 1 - y;
                sy = x;
            }
            pPattern[y * m_nWidth + x] = source.m_pPattern[sy * w + sx];
        }
    }
    m_pPattern = pPattern;
}
