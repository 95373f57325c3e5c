/*
 * Builds a window region from a glyph by testing its pixels one by one and uniting a 1 x 1 region
 * for each one inside. Along the way it tracks the bounds of the inside and outside pixels. The
 * finished handle passes to the caller's CRgn.
 */
#include "ExtGlyphRegion.h"

namespace {

class ExtentBuilder {
public:
    void Add(int x, int y)
    {
        // The first pixel sets all four bounds; otherwise the initial zeros would count as a pixel
        // at the origin. Adding (5, 2) and (3, 4) gives columns 3 to 5 and rows 2 to 4.
        if (!m_bAny) {
            m_extent.nMinX = m_extent.nMaxX = x;
            m_extent.nMinY = m_extent.nMaxY = y;
            m_bAny = true;
            return;
        }
        m_extent.nMinX = x < m_extent.nMinX ? x : m_extent.nMinX;
        m_extent.nMaxX = x > m_extent.nMaxX ? x : m_extent.nMaxX;
        m_extent.nMinY = y < m_extent.nMinY ? y : m_extent.nMinY;
        m_extent.nMaxY = y > m_extent.nMaxY ? y : m_extent.nMaxY;
    }
    const GlyphPixelExtent& Extent() const { return m_extent; }

private:
    GlyphPixelExtent m_extent;
    bool m_bAny = false;
};

} // namespace

bool CreateRegionFromGlyph(const PaintGlyph& glyph, CRgn& region, GlyphPixelTest pfnIsOutside, LPVOID pUserValue,
                           GlyphPixelExtent* pInside, GlyphPixelExtent* pOutside)
{
    // The old region is gone even when the function fails later.
    region.DeleteObject();
    ExtentBuilder inside, outside;
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    if (hRegion == NULL)
        return false;
    if (pfnIsOutside == NULL)
        pfnIsOutside = IsTransparentGlyphPixel;
    const UINT w = glyph.GetWidth(), h = glyph.GetHeight();
    if (glyph.GetPattern() != NULL) {
        for (UINT x = 0; x < w; x++) {
            for (UINT y = 0; y < h; y++) {
                if (pfnIsOutside(glyph, x, y, glyph.GetColorIndexAt(x, y), pUserValue)) {
                    outside.Add((int)x, (int)y);
                    continue;
                }
                inside.Add((int)x, (int)y);
                // Right and bottom edges are exclusive, hence the + 1.
                HRGN hPixel = ::CreateRectRgn((int)x, (int)y, (int)x + 1, (int)y + 1);
                const bool bAdded = hPixel != NULL && ::CombineRgn(hRegion, hRegion, hPixel, RGN_OR) != ERROR;
                if (hPixel != NULL)
                    ::DeleteObject(hPixel);
                if (!bAdded) {
                    ::DeleteObject(hRegion);
                    return false;
                }
            }
        }
    }
    // Reached only once every pixel is combined, so an earlier failure leaves the caller's extents
    // untouched.
    if (pInside != NULL)
        *pInside = inside.Extent();
    if (pOutside != NULL)
        *pOutside = outside.Extent();
    if (!region.Attach(hRegion)) {
        ::DeleteObject(hRegion);
        return false;
    }
    return true;
}
