// Drawing: opaque with a raster operation, and alpha-blended through the
// system AlphaBlend or the own blending.
#include "ExtBitmap.h"
#include "ExtPaintManager.h"
#include <string.h>

namespace {

// A memory DC with a 32-bit bottom-up DIB section selected; frees both.
class SectionDC {
public:
    SectionDC(HDC hCompatible, HDC hSectionDC, int cx, int cy)
    {
        m_hDC = ::CreateCompatibleDC(hCompatible);
        m_hBitmap = CExtBitmap::CreateDibSection32(hSectionDC, cx, cy, (void**)&m_pBits);
        // m_hOld is set only when the DC and the section both exist and the selection worked, so
        // Ok() needs to test nothing else. The destructor tests each handle by itself and so also
        // cleans up after a partial failure.
        if (m_hDC != NULL && m_hBitmap != NULL)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~SectionDC()
    {
        // The section is taken out of the DC first, since a selected bitmap cannot be deleted.
        if (m_hOld != NULL)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        if (m_hDC != NULL)
            ::DeleteDC(m_hDC);
    }
    bool Ok() const { return m_hOld != NULL; }
    HDC m_hDC = NULL;
    HBITMAP m_hBitmap = NULL;
    // Points into the section's own memory, so it is valid only while this object lives.
    BYTE* m_pBits = NULL;

private:
    HGDIOBJ m_hOld = NULL;
};

// MulDiv (x, y, 255) for x, y in [0, 255]: rounded to the nearest.
inline unsigned Mul255(unsigned x, unsigned y) { return (x * y + 127) / 255; }

}  // namespace

// Takes nSrcY in the DIB's own bottom-up rows; DrawOpaque converts from rows counted from the top.
// When StretchHalftoneKept returns true it has dealt with the drawing and nKept is the result;
// otherwise StretchDIBits draws straight from the stored block.
int CExtBitmap::StretchDib(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                           int nSrcWidth, int nSrcHeight, DWORD dwRop) const
{
    if (IsEmpty() || hDC == NULL)
        return -1;
    int nKept = 0;
    if (StretchHalftoneKept(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight, dwRop,
                            nKept))
        return nKept;
    return ::StretchDIBits(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight,
                           BlockRows(m_pHeader), (const BITMAPINFO*)m_pHeader, DIB_RGB_COLORS, dwRop);
}

int CExtBitmap::DrawOpaque(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                           int nSrcWidth, int nSrcHeight, DWORD dwRop) const
{
    if (IsEmpty() || hDC == NULL)
        return -1;
    // A bottom-up DIB counts source rows from its last stored row: the
    // rectangle counted from the image's top starts that many rows up.
    int height = m_pHeader->biHeight;
    // With a height of 100, 20 rows from row 10 start at 100 - 10 - 20 = 70.
    return StretchDib(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, height - nSrcY - nSrcHeight, nSrcWidth,
                      nSrcHeight, dwRop);
}

int CExtBitmap::DrawOpaqueRect(HDC hDC, const RECT& d, const RECT& s, DWORD dwRop) const
{
    return DrawOpaque(hDC, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left,
                      s.bottom - s.top, dwRop);
}

int CExtBitmap::DrawOpaqueWhole(HDC hDC, const RECT& d, DWORD dwRop) const
{
    CSize size = GetSize();
    return DrawOpaque(hDC, d.left, d.top, d.right - d.left, d.bottom - d.top, 0, 0, size.cx, size.cy, dwRop);
}

int CExtBitmap::DrawOpaqueAt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop) const
{
    CSize size = GetSize();
    return DrawOpaque(hDC, x, y, cx, cy, 0, 0, size.cx, size.cy, dwRop);
}

// AlphaBlendStretch is virtual, so this and the next two methods use the cached section when the
// object is a CExtBitmapCache.
int CExtBitmap::AlphaBlendRect(HDC hDC, const RECT& d, const RECT& s, BYTE nAlpha)
{
    return AlphaBlendStretch(hDC, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top,
                             s.right - s.left, s.bottom - s.top, nAlpha);
}

int CExtBitmap::AlphaBlendWhole(HDC hDC, const RECT& d, BYTE nAlpha)
{
    CSize size = GetSize();
    return AlphaBlendStretch(hDC, d.left, d.top, d.right - d.left, d.bottom - d.top, 0, 0, size.cx, size.cy, nAlpha);
}

int CExtBitmap::AlphaBlendAt(HDC hDC, int x, int y, int cx, int cy, BYTE nAlpha)
{
    CSize size = GetSize();
    return AlphaBlendStretch(hDC, x, y, cx, cy, 0, 0, size.cx, size.cy, nAlpha);
}

int CExtBitmap::AlphaBlendStretch(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX,
                                  int nSrcY, int nSrcWidth, int nSrcHeight, BYTE nAlpha)
{
    if (IsEmpty() || hDC == NULL)
        return -1;
    // Without usable alpha the image is simply copied, and nAlpha has no effect. The result is
    // then that of DrawOpaque, not the 0 that a finished blend returns.
    if (GetBitsPerPixel() != 32 || GetAlphaMask() == 0)
        return DrawOpaque(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCCOPY);
    bool rtl = (::GetLayout(hDC) & LAYOUT_RTL) != 0;
    // On a mirrored DC the system blend is used only if the image's flag allows it; otherwise the
    // own blending draws.
    if ((GetBitmapFlags() & flagAlphaBlendOnRtl) != 0 || !rtl) {
        int kept = AlphaBlendKept(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight,
                                  nAlpha);
        // 0 means drawn, and a negative value means that the working copy could not be made, so
        // both end here. A positive value means that the system blend is unavailable or refused,
        // and the own blending takes over.
        if (kept <= 0)
            return kept;
    }
    return AlphaBlendOwn(hDC, nDstX, nDstY, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight, nAlpha);
}

int CExtBitmap::AlphaBlendOwn(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX, int nSrcY,
                              int nSrcWidth, int nSrcHeight, BYTE nAlpha) const
{
    // Mirrored drawing through negative sizes is not supported here, and the upper limit bounds
    // the two sections allocated below.
    if (nDstWidth <= 0 || nDstHeight <= 0 || nDstWidth > kMaxSide || nDstHeight > kMaxSide)
        return -1;
    // Memory DCs compatible with the screen: made without the screen's own
    // DC, which costs a round trip to the window system at every drawing.
    SectionDC image(NULL, hDC, nDstWidth, nDstHeight), back(NULL, hDC, nDstWidth, nDstHeight);
    if (!image.Ok() || !back.Ok())
        return -1;
    // This mode drops surplus rows and columns instead of combining them. The former modes are put
    // back at the end, because hDC belongs to the caller.
    int oldTarget = ::SetStretchBltMode(hDC, COLORONCOLOR);
    int oldImage = ::SetStretchBltMode(image.m_hDC, COLORONCOLOR);
    int oldBack = ::SetStretchBltMode(back.m_hDC, COLORONCOLOR);
    ::StretchBlt(back.m_hDC, 0, 0, nDstWidth, nDstHeight, hDC, nDstX, nDstY, nDstWidth, nDstHeight, SRCCOPY);
    // Scales the source to the target size, so that the loop can pair pixels one to one. GDI may
    // still hold calls in its batch, so the flush has to come before the bits are read directly.
    DrawOpaque(image.m_hDC, 0, 0, nDstWidth, nDstHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCCOPY);
    ::GdiFlush();
    const bool premultiplied = IsPremultiplied();
    const unsigned k = nAlpha;
    BYTE* s = image.m_pBits;
    BYTE* d = back.m_pBits;
    // At 4 bytes per pixel the rows have no padding, so both sections can be walked as one run.
    // The cast to size_t comes before the multiplication, so the count is not computed in int.
    for (size_t i = 0, n = (size_t)nDstWidth * nDstHeight; i < n; ++i, s += 4, d += 4) {
        unsigned b = s[0], g = s[1], r = s[2], a = s[3];
        // For straight colours nAlpha goes into the alpha first and reaches the colours through
        // it, so it counts once. With red 200, alpha 128 and nAlpha 128, alpha becomes 64 and red
        // 50. Premultiplied red is already 100, so all four values are scaled, with the same
        // result.
        if (!premultiplied) {
            if (k != 255)
                a = Mul255(a, k);
            b = Mul255(b, a), g = Mul255(g, a), r = Mul255(r, a);
        } else if (k != 255) {
            b = Mul255(b, k), g = Mul255(g, k), r = Mul255(r, k), a = Mul255(a, k);
        }
        // The background keeps the share that the image leaves: with alpha 64 it is 191, so 100
        // behind gives 75, and red 50 on top makes 125.
        unsigned rest = 255 - a;
        // A premultiplied colour above its alpha must not wrap past 255.
        unsigned nb = b + Mul255(rest, d[0]), ng = g + Mul255(rest, d[1]), nr = r + Mul255(rest, d[2]);
        // Only premultiplied input can need the cap: a colour of 255 with alpha 0 over 10 would
        // give 265. Straight colours were multiplied by their alpha above and cannot exceed it.
        d[0] = (BYTE)(nb > 255 ? 255 : nb);
        d[1] = (BYTE)(ng > 255 ? 255 : ng);
        d[2] = (BYTE)(nr > 255 ? 255 : nr);
        d[3] = 0;
    }
    ::StretchBlt(hDC, nDstX, nDstY, nDstWidth, nDstHeight, back.m_hDC, 0, 0, nDstWidth, nDstHeight, SRCCOPY);
    ::SetStretchBltMode(hDC, oldTarget);
    ::SetStretchBltMode(image.m_hDC, oldImage);
    ::SetStretchBltMode(back.m_hDC, oldBack);
    return 0;
}
