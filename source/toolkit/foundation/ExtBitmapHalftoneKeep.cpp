// Stretches in HALFTONE drawn from kept pixels. A HALFTONE stretch averages
// every destination pixel over its source area, a fifth to a quarter of all
// the processor time a skinned window's painting takes, and skins stretch
// the same parts of their images to the same sizes at every paint. The
// stretched pixels are kept in plain memory (no GDI object) under the image's
// change stamp, the source rectangle and the size, and copied 1:1 into the
// target wherever that gives exactly the pixels the stretch itself would.
#include "ExtBitmap.h"
#include "ExtSystemColors.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// What a stretch is made of: the image as it is now (a stamp is never
// reused), the source rectangle in DIB rows and the destination size.
struct StretchKey {
    ULONGLONG stamp;
    int sx, sy, sw, sh, dw, dh;
    bool operator<(const StretchKey& o) const
    {
        return std::tie(stamp, sx, sy, sw, sh, dw, dh) < std::tie(o.stamp, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh);
    }
};

struct KeptStretch {
    std::vector<DWORD> pixels;  // bottom-up 32-bit rows of dw x dh
    int nLines = 0;             // what the stretch returned
    ULONGLONG nLastUse = 0;
};

// The least recently used go first once all together pass the limit.
const size_t kKeptBytesLimit = 24u << 20;
const size_t kLargestKeptBytes = 8u << 20;

struct KeptStretches {
    std::mutex lock;
    std::map<StretchKey, KeptStretch> items;
    size_t nBytes = 0;
    ULONGLONG nUses = 0;
};

KeptStretches& Kept()
{
    static KeptStretches* kept = new KeptStretches;  // never freed: images drawn at exit still find it
    return *kept;
}

// Whether 32-bit pixels copied 1:1 to x, y of the DC land exactly as a
// stretch to that rectangle would put them: logical units are device pixels
// (only moved), nothing is mirrored, the target keeps plain 32-bit pixels,
// and nothing of the rectangle is clipped (a clipped stretch samples a
// source clipped in proportion, which gives other pixels).
bool TakesExactCopy(HDC hDC, int x, int y, int cx, int cy)
{
    if (::GetMapMode(hDC) != MM_TEXT || ::GetGraphicsMode(hDC) != GM_COMPATIBLE ||
        (::GetLayout(hDC) & LAYOUT_RTL) != 0)
        return false;
    RECT clip;
    if (::GetClipBox(hDC, &clip) == ERROR || x < clip.left || y < clip.top || x + cx > clip.right ||
        y + cy > clip.bottom)
        return false;
    switch (::GetObjectType(hDC)) {
    case OBJ_MEMDC: {
        DIBSECTION section = {};
        int nSize = ::GetObjectW(::GetCurrentObject(hDC, OBJ_BITMAP), sizeof(section), &section);
        if (nSize == (int)sizeof(section) && section.dsBmih.biCompression == BI_BITFIELDS &&
            (section.dsBitfields[0] != 0xFF0000 || section.dsBitfields[1] != 0xFF00 || section.dsBitfields[2] != 0xFF))
            return false;
        return nSize >= (int)sizeof(BITMAP) && section.dsBm.bmBitsPixel == 32;
    }
    case OBJ_DC:
        return ::GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASDISPLAY && CExtSystemColors::GetScreenColorDepth() == 32;
    default:
        return false;
    }
}

// The stretch made into a section of its own and read back; false when
// that cannot be done.
bool MakeStretch(const BITMAPINFOHEADER* pHeader, const void* pRows, const StretchKey& key, KeptStretch& made)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    if (hDC == NULL)
        return false;
    void* pBits = NULL;
    HBITMAP hSection = CExtBitmap::CreateDibSection32(hDC, key.dw, key.dh, &pBits);
    bool bMade = false;
    if (hSection != NULL && pBits != NULL) {
        HGDIOBJ old = ::SelectObject(hDC, hSection);
        ::SetStretchBltMode(hDC, HALFTONE);
        made.nLines = ::StretchDIBits(hDC, 0, 0, key.dw, key.dh, key.sx, key.sy, key.sw, key.sh, pRows,
                                      (const BITMAPINFO*)pHeader, DIB_RGB_COLORS, SRCCOPY);
        ::GdiFlush();
        if (made.nLines != 0 && made.nLines != (int)GDI_ERROR) {
            const DWORD* p = (const DWORD*)pBits;
            made.pixels.assign(p, p + (size_t)key.dw * key.dh);
            bMade = true;
        }
        ::SelectObject(hDC, old);
    }
    if (hSection != NULL)
        ::DeleteObject(hSection);
    ::DeleteDC(hDC);
    return bMade;
}

}  // namespace

bool CExtBitmap::StretchHalftoneKept(HDC hDC, int nDstX, int nDstY, int nDstWidth, int nDstHeight, int nSrcX,
                                     int nSrcY, int nSrcWidth, int nSrcHeight, DWORD dwRop, int& nResult) const
{
    // Only whole stretches of a bottom-up image, wholly inside it (an area
    // outside would leave the target's pixels as they were), in HALFTONE.
    if (dwRop != SRCCOPY || m_nChangeStamp == 0 || m_pHeader->biHeight <= 0 || nDstWidth <= 0 ||
        nDstHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0 ||
        (nDstWidth == nSrcWidth && nDstHeight == nSrcHeight) || nSrcX < 0 || nSrcY < 0 ||
        nSrcX + nSrcWidth > m_pHeader->biWidth || nSrcY + nSrcHeight > m_pHeader->biHeight)
        return false;
    const size_t nBytes = (size_t)nDstWidth * nDstHeight * sizeof(DWORD);
    if (nBytes > kLargestKeptBytes || ::GetStretchBltMode(hDC) != HALFTONE ||
        !TakesExactCopy(hDC, nDstX, nDstY, nDstWidth, nDstHeight))
        return false;
    const StretchKey key = {m_nChangeStamp, nSrcX, nSrcY, nSrcWidth, nSrcHeight, nDstWidth, nDstHeight};
    KeptStretches& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    auto found = kept.items.find(key);
    if (found == kept.items.end()) {
        KeptStretch made;
        if (!MakeStretch(m_pHeader, BlockRows(m_pHeader), key, made))
            return false;
        while (kept.nBytes + nBytes > kKeptBytesLimit && !kept.items.empty()) {
            auto oldest = kept.items.begin();
            for (auto it = kept.items.begin(); it != kept.items.end(); ++it)
                if (it->second.nLastUse < oldest->second.nLastUse)
                    oldest = it;
            kept.nBytes -= oldest->second.pixels.size() * sizeof(DWORD);
            kept.items.erase(oldest);
        }
        found = kept.items.emplace(key, std::move(made)).first;
        kept.nBytes += nBytes;
    }
    found->second.nLastUse = ++kept.nUses;
    const BITMAPINFO info = Info32(nDstWidth, nDstHeight);
    if (::SetDIBitsToDevice(hDC, nDstX, nDstY, nDstWidth, nDstHeight, 0, 0, 0, nDstHeight,
                            found->second.pixels.data(), &info, DIB_RGB_COLORS) == 0)
        return false;
    nResult = found->second.nLines;
    return true;
}

size_t CExtBitmap::KeptHalftoneStretches()
{
    KeptStretches& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.items.size();
}
