// Window regions cut from images: by key colour, and by the alpha of the
// corners of a skin.
#include "ExtBitmap.h"
#include <vector>

namespace {

// Builds GDI regions from image pixels in two ways. CreateRegion scans each row for runs of pixels
// that do not match the key colour and passes them as one-row rectangles to RegionBuilder, which
// merges them in batches. The skin corner functions instead collect single pixels whose alpha lies
// in a given range, corner by corner, and subtract them from the destination rectangle. Regions
// that are returned belong to the caller, who must delete them, while intermediate regions are
// deleted here.
const DWORD kBatchRects = 2000;

// Collects rectangles and turns each batch of 2000 into a region ORed into
// the result.
class RegionBuilder {
public:
    RegionBuilder(bool bMirror, int width) : m_mirror(bMirror), m_width(width)
    {
        // Starts as an empty region because CombineRgn needs an existing destination region in
        // Flush.
        m_result = ::CreateRectRgn(0, 0, 0, 0);
    }
    ~RegionBuilder()
    {
        // Only deletes when Finish was not reached, since Finish sets m_result to NULL as it hands
        // the region over.
        if (m_result != NULL)
            ::DeleteObject(m_result);
    }
    void Add(LONG left, LONG top, LONG right, LONG bottom)
    {
        if (m_mirror) {
            // Mirroring swaps the edges so that left stays below right: with width 100, the span
            // 10 to 30 becomes 70 to 90.
            LONG l = m_width - right, r = m_width - left;
            left = l, right = r;
        }
        m_rects.push_back({left, top, right, bottom});
        if (m_rects.size() == kBatchRects)
            Flush();
    }
    HRGN Finish()
    {
        // The last batch is usually smaller than kBatchRects, so it has not been flushed by Add
        // yet.
        Flush();
        // One failed batch discards the whole region, so the caller gets NULL rather than a shape
        // with holes. If nothing was added, the result is a valid empty region, not NULL.
        HRGN r = m_failed ? NULL : m_result;
        if (m_failed && m_result != NULL)
            ::DeleteObject(m_result);
        m_result = NULL;
        return r;
    }

private:
    void Flush()
    {
        if (m_rects.empty() || m_result == NULL)
            return;
        // ExtCreateRegion expects the header and the rectangles in one contiguous block.
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        RGNDATA* rd = (RGNDATA*)data.data();
        rd->rdh.dwSize = sizeof(RGNDATAHEADER);
        rd->rdh.iType = RDH_RECTANGLES;
        rd->rdh.nCount = (DWORD)m_rects.size();
        rd->rdh.nRgnSize = (DWORD)(m_rects.size() * sizeof(RECT));
        // Starts inverted so that the first rectangle sets all four sides. Zero is low enough for
        // right and bottom because the spans added lie between 0 and the image size.
        RECT bound = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
        for (const RECT& r : m_rects) {
            if (r.left < bound.left) bound.left = r.left;
            if (r.top < bound.top) bound.top = r.top;
            if (r.right > bound.right) bound.right = r.right;
            if (r.bottom > bound.bottom) bound.bottom = r.bottom;
        }
        rd->rdh.rcBound = bound;
        memcpy(rd->Buffer, m_rects.data(), m_rects.size() * sizeof(RECT));
        HRGN part = ::ExtCreateRegion(NULL, (DWORD)data.size(), rd);
        if (part == NULL) {
            m_failed = true;
        } else {
            ::CombineRgn(m_result, m_result, part, RGN_OR);
            ::DeleteObject(part);
        }
        m_rects.clear();
    }

    bool m_mirror;
    int m_width;
    bool m_failed = false;
    HRGN m_result;
    std::vector<RECT> m_rects;
};

// The tolerance only reaches upwards from low. The sum is kept as an int so that it cannot wrap:
// low 250 with tolerance 10 gives 260, which is capped to 255.
bool ByteInRange(BYTE v, BYTE low, BYTE tolerance)
{
    int high = low + tolerance;
    return v >= low && v <= (high > 255 ? 255 : high);
}

}  // namespace

HRGN CExtBitmap::CreateRegion(bool bMirror, COLORREF clrKey, COLORREF clrTolerance) const
{
    if (IsEmpty())
        return NULL;
    if (GetBitsPerPixel() != 32) {
        // Other depths are converted in a temporary copy, so this image stays as it is and the
        // scan below can rely on four bytes per pixel.
        CExtBitmap copy(*this);
        if (!copy.ConvertTo32Bit(false))
            return NULL;
        return copy.CreateRegion(bMirror, clrKey, clrTolerance);
    }
    CSize size = GetSize();
    // Key byte 0 is the lowest byte of the key, compared with the first stored
    // byte of a pixel.
    BYTE key[3] = {(BYTE)clrKey, (BYTE)(clrKey >> 8), (BYTE)(clrKey >> 16)};
    BYTE tol[3] = {(BYTE)clrTolerance, (BYTE)(clrTolerance >> 8), (BYTE)(clrTolerance >> 16)};
    RegionBuilder builder(bMirror, size.cx);
    size_t rowBytes = GetRowBytes();
    for (int y = 0; y < size.cy; ++y) {
        // Rows are stored bottom-up while region coordinates run top-down: in an image 10 high, y
        // 0 reads stored row 9.
        const BYTE* row = GetRows() + rowBytes * (size_t)(size.cy - 1 - y);
        int x = 0;
        while (x < size.cx) {
            auto transparent = [&](int i) {
                const BYTE* p = row + i * 4;
                return ByteInRange(p[0], key[0], tol[0]) && ByteInRange(p[1], key[1], tol[1]) &&
                       ByteInRange(p[2], key[2], tol[2]);
            };
            // Skips a transparent run, then measures the opaque run after it. For a row with
            // opaque pixels at 3 to 6 only, x0 is 3 and x stops at 7, matching the exclusive right
            // edge of a rectangle.
            while (x < size.cx && transparent(x))
                ++x;
            int x0 = x;
            while (x < size.cx && !transparent(x))
                ++x;
            if (x > x0)
                builder.Add(x0, y, x, y + 1);
        }
    }
    return builder.Finish();
}

// Returns the destination pixels of one corner whose alpha is within nAlphaMin and nAlphaMax, both
// included, or NULL if there are none. The corner is copied one to one, without scaling.
HRGN CExtBitmap::CreateCornerRegion(bool bMirror, const RECT& rcDst, const RECT& rcSrc, const RECT& rcCorners,
                                    bool bLeft, bool bTop, BYTE nAlphaMin, BYTE nAlphaMax) const
{
    if (IsEmpty())
        return NULL;
    int cw = bLeft ? rcCorners.left : rcCorners.right;
    int ch = bTop ? rcCorners.top : rcCorners.bottom;
    if (cw <= 0 || ch <= 0)
        return NULL;
    // A right or bottom corner is measured back from the far edge, in the source and the
    // destination alike.
    int sx = bLeft ? rcSrc.left : rcSrc.right - cw, sy = bTop ? rcSrc.top : rcSrc.bottom - ch;
    int dx = bLeft ? rcDst.left : rcDst.right - cw, dy = bTop ? rcDst.top : rcDst.bottom - ch;
    HRGN result = NULL;
    BYTE px[4];
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            if (!GetPixel(sx + x, sy + y, px) || px[3] < nAlphaMin || px[3] > nAlphaMax)
                continue;
            int tx = dx + x;
            // The flip stays inside this corner's own box: with cw 4, column 0 lands on dx + 3 and
            // column 3 on dx.
            if (bMirror)
                tx = dx + (dx + cw) - 1 - tx;
            HRGN one = ::CreateRectRgn(tx, dy + y, tx + 1, dy + y + 1);
            if (one == NULL)
                continue;
            if (result == NULL) {
                result = one;
            } else {
                ::CombineRgn(result, result, one, RGN_OR);
                ::DeleteObject(one);
            }
        }
    return result;
}

// Returns rcDst with the matching corner pixels cut out. NULL means that no corner gave a region,
// so there is nothing to cut.
HRGN CExtBitmap::CreateSkinCornerRegion(bool bMirror, const RECT& rcDst, const RECT& rcSrc, const RECT& rcCorners,
                                        BYTE nAlphaMin, BYTE nAlphaMax) const
{
    HRGN corners[4] = {
        CreateCornerRegion(bMirror, rcDst, rcSrc, rcCorners, true, true, nAlphaMin, nAlphaMax),
        CreateCornerRegion(bMirror, rcDst, rcSrc, rcCorners, true, false, nAlphaMin, nAlphaMax),
        CreateCornerRegion(bMirror, rcDst, rcSrc, rcCorners, false, true, nAlphaMin, nAlphaMax),
        CreateCornerRegion(bMirror, rcDst, rcSrc, rcCorners, false, false, nAlphaMin, nAlphaMax),
    };
    HRGN result = NULL;
    if (corners[0] != NULL || corners[1] != NULL || corners[2] != NULL || corners[3] != NULL) {
        result = ::CreateRectRgnIndirect(&rcDst);
        for (HRGN c : corners)
            if (c != NULL && result != NULL)
                ::CombineRgn(result, result, c, RGN_DIFF);
    }
    for (HRGN c : corners)
        if (c != NULL)
            ::DeleteObject(c);
    return result;
}

HRGN CExtBitmap::CreateSkinCornerRegionWhole(bool bMirror, const RECT& rcDst, const RECT& rcCorners,
                                             BYTE nAlphaMin, BYTE nAlphaMax) const
{
    CSize size = GetSize();
    RECT rcSrc = {0, 0, size.cx, size.cy};
    return CreateSkinCornerRegion(bMirror, rcDst, rcSrc, rcCorners, nAlphaMin, nAlphaMax);
}
