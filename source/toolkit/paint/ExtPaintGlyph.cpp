// Glyph records: copies and rotated copies.
#include "ExtPaintGlyph.h"

#include <new>

// Copies first because Rotate turns only a glyph that owns its pattern. If the copy fails, the
// glyph stays empty.
PaintGlyph::PaintGlyph(const PaintGlyph& source, int nAngle)
{
    Empty();
    if (CopyFrom(source))
        Rotate(nAngle);
}

void PaintGlyph::Empty()
{
    if (m_bOwnsPattern)
        delete[] m_pPattern;
    m_nWidth = m_nHeight = 0;
    m_nColors = 1;
    m_pPattern = NULL;
    m_bOwnsPattern = false;
}

bool PaintGlyph::CopyFrom(const PaintGlyph& other)
{
    // Without this test Empty would free the very pattern that is about to be copied.
    if (&other == this)
        return true;
    Empty();
    if (other.m_pPattern != NULL) {
        const UINT nCount = other.m_nWidth * other.m_nHeight;
        // At least one element is allocated, so a 0 x 0 source with a pattern still yields an
        // owned, non-null one.
        UINT* pPattern = new (std::nothrow) UINT[nCount > 0 ? nCount : 1];
        if (pPattern == NULL)
            return false;
        for (UINT i = 0; i < nCount; i++)
            pPattern[i] = other.m_pPattern[i];
        m_pPattern = pPattern;
        m_bOwnsPattern = true;
    }
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nColors = other.m_nColors;
    return true;
}

void PaintGlyph::Rotate(int nAngle)
{
    if (!m_bOwnsPattern || m_pPattern == NULL || (nAngle != 90 && nAngle != 180 && nAngle != 270))
        return;
    const UINT w = m_nWidth, h = m_nHeight;
    UINT* pTurned = new (std::nothrow) UINT[w * h > 0 ? w * h : 1];
    // When memory runs out the glyph keeps its old pattern and size, unturned.
    if (pTurned == NULL)
        return;
    const bool bSwap = nAngle == 90 || nAngle == 270;
    const UINT nNewWidth = bSwap ? h : w;
    for (UINT y = 0; y < h; y++) {
        for (UINT x = 0; x < w; x++) {
            // Maps each source pixel to its new place. With a 5 x 3 glyph turned by 90, (0, 0)
            // goes to (2, 0) and (4, 2) to (0, 4) of a 3 x 5 glyph.
            UINT nx = x, ny = y;
            if (nAngle == 90) { // clockwise: the left column becomes the top row
                nx = h - 1 - y;
                ny = x;
            } else if (nAngle == 180) {
                nx = w - 1 - x;
                ny = h - 1 - y;
            } else { // 270, counter-clockwise
                nx = y;
                ny = w - 1 - x;
            }
            pTurned[ny * nNewWidth + nx] = m_pPattern[y * w + x];
        }
    }
    delete[] m_pPattern;
    m_pPattern = pTurned;
    // Width and height change only after the loop, which indexes by the old ones.
    if (bSwap) {
        m_nWidth = h;
        m_nHeight = w;
    }
}

bool IsTransparentGlyphPixel(const PaintGlyph&, UINT, UINT, UINT nColorIndex, LPVOID) { return nColorIndex == 0; }
