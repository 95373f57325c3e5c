// The pixel block: allocation with checked sizes, copies, queries, single
// pixels and the alpha forms.
#include "ExtBitmap.h"
#include <malloc.h>
#include <string.h>
#include "ExtToolkitStartupAnchor.h"

// Allocates, copies, queries and converts the single allocation behind an image. m_pHeader points
// 32 bytes into it, and the Block functions reach the prefix, palette and rows from there by
// computed offsets, so AllocBlock, BlockRows and FreeBlock must agree on the layout. A change of
// format builds a new block and hands it to TakeBlock; other changes write into the rows. Either
// way PixelsChanged has to run, or drawing would go on using a stale section. The premultiplied
// flag says which form the colours are stored in, and GetPixel returns them straight in both
// cases.
bool CExtBitmap::g_bPremultiplyInPlace = true;
// Red, green, blue, alpha. In memory a pixel's bytes therefore run blue, green, red, alpha.
const DWORD CExtBitmap::kStdMasks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

namespace {

// A multiple of 16, so the header is as well aligned as the allocation, and the rows after it too.
const size_t kPrefixBytes = 32;  // five words and twelve reserved bytes

// Memory from _aligned_malloc must go back through _aligned_free, so these two functions belong
// together.
void* DefaultAlloc(size_t n) { return _aligned_malloc(n, 16); }
void DefaultFree(void* p) { _aligned_free(p); }

CExtBitmap::BlockAllocFn g_pfnAlloc = DefaultAlloc;
CExtBitmap::BlockFreeFn g_pfnFree = DefaultFree;

// Everything a block of this format occupies, or 0 when out of range.
size_t BlockBytes(int cx, int cy, int bpp, size_t* pPixelOffset)
{
    if (cx < 1 || cy < 1 || cx > CExtBitmap::kMaxSide || cy > CExtBitmap::kMaxSide)
        return 0;
    // Sides below 2^15 keep every product below in 64-bit range.
    unsigned long long row = ((unsigned long long)cx * (unsigned)bpp + 31) / 32 * 4;
    unsigned long long pixels = row * (unsigned)cy;
    size_t palette = bpp <= 8 ? ((size_t)1 << bpp) * sizeof(RGBQUAD) : 0;
    // Rounded up to 16 so that the rows start aligned: 8 bits give 40 + 1024 = 1064, rounded to
    // 1072; 24 bits give 40, rounded to 48. BlockRows repeats this sum and must stay in step.
    size_t headerAndPalette = (sizeof(BITMAPINFOHEADER) + palette + 15) / 16 * 16;
    unsigned long long total = kPrefixBytes + headerAndPalette + pixels;
    // The total is checked in 64 bits before it is narrowed to size_t. A 10000 by 10000 image at
    // 32 bits needs 400,000,000 bytes of pixels and is refused.
    if (total > CExtBitmap::kMaxBlockBytes)
        return 0;
    *pPixelOffset = headerAndPalette;
    return (size_t)total;
}

}  // namespace

// Null restores a default. A block is freed by whichever function is set at that time, not by the
// partner of the one that made it, so switch only while no blocks are alive.
void CExtBitmap::SetBlockAllocator(BlockAllocFn pfnAlloc, BlockFreeFn pfnFree)
{
    g_pfnAlloc = pfnAlloc != NULL ? pfnAlloc : DefaultAlloc;
    g_pfnFree = pfnFree != NULL ? pfnFree : DefaultFree;
}

// The flags stay 0, so the pixels count as straight alpha.
CExtBitmap::Format CExtBitmap::Standard32(int cx, int cy)
{
    Format f;
    f.cx = cx;
    f.cy = cy;
    f.bpp = 32;
    memcpy(f.masks, kStdMasks, sizeof(f.masks));
    return f;
}

size_t CExtBitmap::RowBytes(int cx, int bpp)
{
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which round up to 4
    // words or 16 bytes.
    return ((size_t)cx * (unsigned)bpp + 31) / 32 * 4;
}

// The caller owns the result until an image takes it, and may release it only through FreeBlock,
// because the pointer is not the start of the allocation.
BITMAPINFOHEADER* CExtBitmap::AllocBlock(const Format& format)
{
    int bpp = format.bpp;
    // An unsupported depth becomes 8 bits with a palette, so the depth actually made is the one in
    // the header, not the one in the format.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        bpp = 8;
    size_t pixelOffset = 0;
    size_t total = BlockBytes(format.cx, format.cy, bpp, &pixelOffset);
    if (total == 0)
        return NULL;
    BYTE* p = (BYTE*)g_pfnAlloc(total);
    if (p == NULL)
        return NULL;
    // Clears the palette, the pixels, the reserved prefix bytes and biSizeImage, which may be 0
    // for BI_RGB.
    memset(p, 0, total);
    DWORD* prefix = (DWORD*)p;
    for (int i = 0; i < 4; ++i)
        prefix[i] = format.masks[i];
    prefix[4] = format.flags;
    BITMAPINFOHEADER* header = (BITMAPINFOHEADER*)(p + kPrefixBytes);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = format.cx;
    header->biHeight = format.cy;
    header->biPlanes = 1;
    header->biBitCount = (WORD)bpp;
    header->biCompression = BI_RGB;
    header->biClrUsed = header->biClrImportant = bpp <= 8 ? (1u << bpp) : 0;
    return header;
}

// Steps back over the prefix to the address the allocator returned. Null is accepted, so an empty
// image needs no test.
void CExtBitmap::FreeBlock(BITMAPINFOHEADER* pHeader)
{
    if (pHeader != NULL)
        g_pfnFree((BYTE*)pHeader - kPrefixBytes);
}

DWORD* CExtBitmap::BlockPrefix(const BITMAPINFOHEADER* pHeader)
{
    return (DWORD*)((BYTE*)pHeader - kPrefixBytes);
}

// Holds colours only up to 8 bits per pixel; at greater depths there is no palette here.
RGBQUAD* CExtBitmap::BlockPalette(const BITMAPINFOHEADER* pHeader)
{
    return (RGBQUAD*)((BYTE*)pHeader + sizeof(BITMAPINFOHEADER));
}

BYTE* CExtBitmap::BlockRows(const BITMAPINFOHEADER* pHeader)
{
    size_t palette = pHeader->biBitCount <= 8 ? ((size_t)1 << pHeader->biBitCount) * sizeof(RGBQUAD) : 0;
    return (BYTE*)pHeader + (sizeof(BITMAPINFOHEADER) + palette + 15) / 16 * 16;
}

// The reverse of AllocBlock: passing the result back there gives a blank block of the same size,
// depth, masks and flags.
CExtBitmap::Format CExtBitmap::BlockFormat(const BITMAPINFOHEADER* pHeader)
{
    Format f;
    f.cx = pHeader->biWidth;
    f.cy = pHeader->biHeight;
    f.bpp = pHeader->biBitCount;
    const DWORD* prefix = BlockPrefix(pHeader);
    for (int i = 0; i < 4; ++i)
        f.masks[i] = prefix[i];
    f.flags = prefix[4];
    return f;
}

// The new block must not be the current one, which is freed here. Only PixelsChanged is called, so
// the caller still has to notify the derived class.
void CExtBitmap::TakeBlock(BITMAPINFOHEADER* pHeader)
{
    PixelsChanged();
    FreeBlock(m_pHeader);
    m_pHeader = pHeader;
}

// Ownership passes to the caller, and the image is left empty.
BITMAPINFOHEADER* CExtBitmap::ReleaseBlock()
{
    PixelsChanged();
    BITMAPINFOHEADER* p = m_pHeader;
    m_pHeader = NULL;
    return p;
}

// Returns normally when bThrow is false, so callers still need their own return false. With bThrow
// it does not come back, so they release what they hold first.
void CExtBitmap::Fail(bool bThrow) const
{
    if (bThrow)
        AfxThrowUserException();
}

// A constructor has no result to return, so a failed copy just leaves the new image empty; callers
// that care test IsEmpty.
CExtBitmap::CExtBitmap(const CExtBitmap& other) : m_pHeader(NULL)
{
    AssignFromBitmap(other, false);
}

CExtBitmap& CExtBitmap::operator=(const CExtBitmap& other)
{
    // If the copy fails, the target ends up empty and does not keep its old picture.
    if (this != &other)
        AssignFromBitmap(other, false);
    return *this;
}

CExtBitmap::~CExtBitmap()
{
    // The virtual Empty of a derived class has already run its own part.
    DropDrawSection();
    FreeBlock(m_pHeader);
    m_pHeader = NULL;
}

void CExtBitmap::Empty()
{
    FreeBlock(m_pHeader);
    m_pHeader = NULL;
    NotifyContentChanged();
}

bool CExtBitmap::IsEmpty() const { return m_pHeader == NULL; }

bool CExtBitmap::AssignFromBitmap(const CExtBitmap& source, bool bThrow)
{
    // Must come before Empty, which would free the very block to be copied.
    if (&source == this)
        return true;
    Empty();
    if (source.IsEmpty())
        return true;
    BITMAPINFOHEADER* p = AllocBlock(BlockFormat(source.m_pHeader));
    if (p == NULL) {
        Fail(bThrow);
        return false;
    }
    // Everything after the info header: palette, padding and rows. An 8-bit image of 10 by 2
    // copies 1072 - 40 + 12 * 2 = 1056 bytes. The prefix and header were already written by
    // AllocBlock.
    size_t bytes = (size_t)(BlockRows(p) - (BYTE*)p) - sizeof(BITMAPINFOHEADER) +
                   RowBytes(p->biWidth, p->biBitCount) * p->biHeight;
    memcpy((BYTE*)p + sizeof(BITMAPINFOHEADER), (const BYTE*)source.m_pHeader + sizeof(BITMAPINFOHEADER), bytes);
    TakeBlock(p);
    NotifyContentLoaded();
    return true;
}

// Loading counts as a change, so a derived class that overrides only OnContentChanged hears of
// both.
void CExtBitmap::OnContentLoaded() { OnContentChanged(); }
// Also here for callers that wrote into the rows themselves.
void CExtBitmap::OnContentChanged() { PixelsChanged(); }

CSize CExtBitmap::GetSize() const
{
    return m_pHeader == NULL ? CSize(0, 0) : CSize(m_pHeader->biWidth, m_pHeader->biHeight);
}

int CExtBitmap::GetBitsPerPixel() const { return m_pHeader == NULL ? 0 : m_pHeader->biBitCount; }
DWORD CExtBitmap::GetAlphaMask() const { return m_pHeader == NULL ? 0 : BlockPrefix(m_pHeader)[3]; }
DWORD CExtBitmap::GetBitmapFlags() const { return m_pHeader == NULL ? 0 : BlockPrefix(m_pHeader)[4]; }

void CExtBitmap::SetBitmapFlags(DWORD dwFlags)
{
    // Setting the same word again leaves the change stamp and the kept section alone.
    if (m_pHeader == NULL || BlockPrefix(m_pHeader)[4] == dwFlags)
        return;
    // The premultiplied bit decides how the kept section is made.
    PixelsChanged();
    BlockPrefix(m_pHeader)[4] = dwFlags;
}

void CExtBitmap::GetMasks(DWORD masks[4]) const
{
    for (int i = 0; i < 4; ++i)
        masks[i] = m_pHeader == NULL ? 0 : BlockPrefix(m_pHeader)[i];
}

const BYTE* CExtBitmap::GetRows() const { return m_pHeader == NULL ? NULL : BlockRows(m_pHeader); }
BYTE* CExtBitmap::GetRows()
{
    if (m_pHeader == NULL)
        return NULL;
    PixelsChanged();
    return BlockRows(m_pHeader);
}
size_t CExtBitmap::GetRowBytes() const
{
    return m_pHeader == NULL ? 0 : RowBytes(m_pHeader->biWidth, m_pHeader->biBitCount);
}

bool CExtBitmap::IsPremultiplyInPlaceEnabled() const { return g_bPremultiplyInPlace; }

bool CExtBitmap::IsPremultiplied() const { return (GetBitmapFlags() & flagPremultiplied) != 0; }

// Changes the mark only, not the pixels. ConvertAlphaForm does the opposite, so a real conversion
// needs both calls.
void CExtBitmap::SetPremultipliedFlag(bool bPremultiplied)
{
    if (m_pHeader == NULL)
        return;
    DWORD flags = BlockPrefix(m_pHeader)[4];
    SetBitmapFlags(bPremultiplied ? (flags | flagPremultiplied) : (flags & ~(DWORD)flagPremultiplied));
}

// Does not look at the current form: converting twice in the same direction scales the colours
// twice. Depths other than 32 bits are left alone.
void CExtBitmap::ConvertAlphaForm(bool bToPremultiplied)
{
    if (m_pHeader == NULL || m_pHeader->biBitCount != 32)
        return;
    BYTE* p = BlockRows(m_pHeader);
    size_t count = (size_t)m_pHeader->biWidth * m_pHeader->biHeight;
    for (size_t i = 0; i < count; ++i, p += 4) {
        unsigned a = p[3];
        if (bToPremultiplied) {
            // Division rounds down, so a round trip can lose a little: 200 at alpha 128 becomes
            // 100, and going back gives 199.
            for (int c = 0; c < 3; ++c)
                p[c] = (BYTE)(p[c] * a / 255);
        } else if (a != 0) {
            for (int c = 0; c < 3; ++c) {
                // A colour above its alpha would overflow the byte: 200 at alpha 100 gives 510,
                // capped at 255. With alpha 0 there is nothing to divide by, and the colours stay
                // as they are.
                unsigned v = p[c] * 255u / a;
                p[c] = (BYTE)(v > 255 ? 255 : v);
            }
        }
    }
    NotifyContentChanged();
}

void CExtBitmap::MakeStraight()
{
    // The flag test keeps an image that is already straight from being divided again.
    if (IsPremultiplied()) {
        ConvertAlphaForm(false);
        SetPremultipliedFlag(false);
    }
}

namespace {

// Any other masks, zeros included, make the callers treat the pixel as 5-5-5.
bool Is565(const DWORD* masks)
{
    return masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
}

// Blue, green, red of a 16-bit pixel.
void Unpack16(WORD w, bool b565, BYTE* bgr)
{
    if (b565) {
        // Scaling by 255 / 31 lets full intensity reach 255, where a shift by three bits would
        // stop at 248. A value of 16 becomes 131.
        bgr[2] = (BYTE)(((w >> 11) & 0x1F) * 255 / 31);
        bgr[1] = (BYTE)(((w >> 5) & 0x3F) * 255 / 63);
    } else {
        bgr[2] = (BYTE)(((w >> 10) & 0x1F) * 255 / 31);
        bgr[1] = (BYTE)(((w >> 5) & 0x1F) * 255 / 31);
    }
    bgr[0] = (BYTE)((w & 0x1F) * 255 / 31);
}

}  // namespace

// Fills four bytes in blue, green, red, alpha order, with y counted from the top. Palette images
// are refused, so callers convert them first; 16 and 24 bits report alpha 255.
bool CExtBitmap::GetPixel(int x, int y, BYTE* pixel) const
{
    if (m_pHeader == NULL || pixel == NULL)
        return false;
    int cx = m_pHeader->biWidth, cy = m_pHeader->biHeight, bpp = m_pHeader->biBitCount;
    if (x < 0 || y < 0 || x >= cx || y >= cy || bpp <= 8)
        return false;
    const BYTE* row = BlockRows(m_pHeader) + RowBytes(cx, bpp) * (size_t)(cy - 1 - y);
    if (bpp == 16) {
        WORD w = (WORD)(row[x * 2] | (row[x * 2 + 1] << 8));
        Unpack16(w, Is565(BlockPrefix(m_pHeader)), pixel);
        pixel[3] = 255;
    } else if (bpp == 24) {
        memcpy(pixel, row + x * 3, 3);
        pixel[3] = 255;
    } else {
        memcpy(pixel, row + x * 4, 4);
        unsigned a = pixel[3];
        // Undoes the premultiplication for the caller only; the stored pixel is not changed.
        if (a != 0 && IsPremultiplied()) {
            for (int c = 0; c < 3; ++c) {
                unsigned v = pixel[c] * 255u / a;
                pixel[c] = (BYTE)(v > 255 ? 255 : v);
            }
        }
    }
    return true;
}

bool CExtBitmap::SetPixel(int x, int y, const BYTE* pixel, bool bRed, bool bGreen, bool bBlue, bool bAlpha)
{
    if (m_pHeader == NULL || pixel == NULL)
        return false;
    int cx = m_pHeader->biWidth, cy = m_pHeader->biHeight, bpp = m_pHeader->biBitCount;
    if (x < 0 || y < 0 || x >= cx || y >= cy || bpp <= 8)
        return false;
    BYTE* row = BlockRows(m_pHeader) + RowBytes(cx, bpp) * (size_t)(cy - 1 - y);
    if (bpp == 16) {
        unsigned w = 0;
        if (Is565(BlockPrefix(m_pHeader))) {
            // Keeps the top bits of each channel, five for red and six for green: 200 / 8 = 25 and
            // 200 / 4 = 50.
            if (bRed) w |= (pixel[2] / 8u) << 11;
            if (bGreen) w |= (pixel[1] / 4u) << 5;
        } else {
            if (bRed) w |= (pixel[2] / 8u) << 10;
            if (bGreen) w |= (pixel[1] / 8u) << 5;
        }
        if (bBlue) w |= pixel[0] >> 3;
        row[x * 2] = (BYTE)w;
        row[x * 2 + 1] = (BYTE)(w >> 8);
    } else {
        BYTE* p = row + x * (bpp / 8);
        if (bBlue) p[0] = pixel[0];
        if (bGreen) p[1] = pixel[1];
        if (bRed) p[2] = pixel[2];
        if (bpp == 32 && bAlpha) {
            p[3] = pixel[3];
            if (IsPremultiplied())
                for (int c = 0; c < 3; ++c)
                    p[c] = (BYTE)(p[c] * (unsigned)p[3] / 255);
        }
    }
    // Runs for each pixel written and drops the kept drawing section each time, so large loops do
    // better writing to the rows and notifying once.
    NotifyContentChanged();
    return true;
}

COLORREF CExtBitmap::GetPixelColor(int x, int y, BYTE* pAlpha) const
{
    BYTE px[4];
    // On failure pAlpha is left unwritten, so the caller must test the colour first.
    if (!GetPixel(x, y, px))
        return COLORREF(-1);
    if (pAlpha != NULL)
        *pAlpha = px[3];
    return RGB(px[2], px[1], px[0]);
}

bool CExtBitmap::SetPixelColorAndAlpha(int x, int y, COLORREF color, int nAlpha)
{
    // A colour of -1 or a negative alpha means leave that part alone; with both there is nothing
    // to do and the result is false. Alpha above 255 is capped, so 300 becomes 255.
    bool bColor = color != COLORREF(-1), bAlpha = nAlpha >= 0;
    if (!bColor && !bAlpha)
        return false;
    BYTE px[4] = {GetBValue(color), GetGValue(color), GetRValue(color), (BYTE)(nAlpha > 255 ? 255 : nAlpha)};
    return SetPixel(x, y, px, bColor, bColor, bColor, bAlpha);
}

bool CExtBitmap::ConvertTo32Bit(bool bThrow)
{
    if (m_pHeader == NULL) {
        Fail(bThrow);
        return false;
    }
    DWORD* prefix = BlockPrefix(m_pHeader);
    int bpp = m_pHeader->biBitCount;
    if (bpp == 32) {
        // A 32-bit block without an alpha mask only gains the mask; its fourth bytes are kept as
        // they are. Other 32-bit blocks pass through unchanged.
        if (prefix[0] == kStdMasks[0] && prefix[1] == kStdMasks[1] && prefix[2] == kStdMasks[2] && prefix[3] == 0) {
            prefix[3] = kStdMasks[3];
            NotifyContentChanged();
        }
        return true;
    }
    Format f = Standard32(m_pHeader->biWidth, m_pHeader->biHeight);
    BITMAPINFOHEADER* p = AllocBlock(f);
    // The old block is still in place here, so running out of memory leaves the image as it was.
    if (p == NULL) {
        Fail(bThrow);
        return false;
    }
    const RGBQUAD* palette = BlockPalette(m_pHeader);
    bool b565 = Is565(prefix);
    size_t srcRow = RowBytes(f.cx, bpp);
    const BYTE* src = BlockRows(m_pHeader);
    BYTE* dst = BlockRows(p);
    // The source advances by padded rows, while the destination simply runs on, because 32-bit
    // rows have no padding.
    for (int y = 0; y < f.cy; ++y, src += srcRow) {
        for (int x = 0; x < f.cx; ++x, dst += 4) {
            // Stays -1 for 16 and 24 bits, whose colour is written directly; otherwise it is the
            // palette entry to look up.
            int index = -1;
            switch (bpp) {
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1 with mask 0x20. At 4
            // bits an even x takes the high half of the byte.
            case 1: index = (src[x / 8] & (0x80 >> (x % 8))) ? 1 : 0; break;
            case 4: index = (x % 2 == 0) ? (src[x / 2] >> 4) : (src[x / 2] & 0x0F); break;
            case 8: index = src[x]; break;
            case 16: Unpack16((WORD)(src[x * 2] | (src[x * 2 + 1] << 8)), b565, dst); break;
            default: memcpy(dst, src + x * 3, 3); break;
            }
            if (index >= 0) {
                dst[0] = palette[index].rgbBlue;
                dst[1] = palette[index].rgbGreen;
                dst[2] = palette[index].rgbRed;
            }
            dst[3] = 255;
        }
    }
    // The pointers prefix, palette and src all lead into the old block, so it may be freed only
    // after the loop.
    TakeBlock(p);
    NotifyContentChanged();
    return true;
}

bool CExtBitmap::ClipRect(const RECT* pRect, RECT& rc) const
{
    if (m_pHeader == NULL)
        return false;
    CSize size = GetSize();
    // No rectangle means the whole image.
    if (pRect == NULL) {
        rc = {0, 0, size.cx, size.cy};
    } else {
        rc.left = pRect->left < 0 ? 0 : pRect->left;
        rc.top = pRect->top < 0 ? 0 : pRect->top;
        rc.right = pRect->right > size.cx ? size.cx : pRect->right;
        rc.bottom = pRect->bottom > size.cy ? size.cy : pRect->bottom;
    }
    // A rectangle outside the image comes out reversed: left 20 in an image 10 wide gives right
    // 10, so the result is false. rc has been written even then.
    return rc.left < rc.right && rc.top < rc.bottom;
}
