// Images from GDI: bitmap handles, parts of other images, icons, device
// contexts, and filled images.
#include "ExtBitmap.h"
#include <string.h>

// Turns GDI objects, another image's rectangle or a plain colour into this object's pixel block.
// AssignFromBitmapHandle does the reading with GetDIBits; the capture and icon code prepare a
// bitmap and pass it there, and a part of a bitmap goes on through AssignFromRect. New blocks are
// filled before m_pHeader takes them, and NotifyContentLoaded follows. Failures leave the object
// empty, except that CreateFilled refuses a size below 1 before touching the old image. Cleanup
// comes before Fail, because Fail may throw.
bool CExtBitmap::AssignFromBitmapHandle(HBITMAP hBitmap, const RECT* pPart, bool bThrow, bool bKeepAlpha)
{
    Empty();
    BITMAP bm = {};
    if (hBitmap == NULL || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth < 1 || bm.bmHeight < 1) {
        Fail(bThrow);
        return false;
    }
    int bmHeight = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // A part that sticks out is refused, not clipped. Right and bottom are exclusive: a 16 by 16
    // bitmap accepts a right edge of 16 but not 17.
    if (pPart != NULL && (pPart->left < 0 || pPart->top < 0 || pPart->right > bm.bmWidth ||
                          pPart->bottom > bmHeight || pPart->left >= pPart->right || pPart->top >= pPart->bottom)) {
        Fail(bThrow);
        return false;
    }
    bool whole = pPart == NULL ||
                 (pPart->left == 0 && pPart->top == 0 && pPart->right == bm.bmWidth && pPart->bottom == bmHeight);
    // A real part always comes out as 32-bit; a rectangle covering everything counts as whole and
    // keeps the bitmap's own depth. The nested call passes no part, so it goes one level deep.
    if (!whole) {
        CExtBitmap all;
        if (!all.AssignFromBitmapHandle(hBitmap, NULL, false, bKeepAlpha) || !all.ConvertTo32Bit(false) ||
            !AssignFromRect(all, pPart, false)) {
            Empty();
            Fail(bThrow);
            return false;
        }
        return true;
    }
    int bpp = bm.bmBitsPixel * bm.bmPlanes;
    // Depth is bits times planes, so 4 planes of 1 bit give 4. For a depth the block cannot hold,
    // GetDIBits is asked to convert to 32 bits.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        bpp = 32;
    Format f;
    f.cx = bm.bmWidth;
    f.cy = bmHeight;
    f.bpp = bpp;
    if (bpp == 32)
        memcpy(f.masks, kStdMasks, sizeof(f.masks));
    BITMAPINFOHEADER* p = AllocBlock(f);
    if (p == NULL) {
        Fail(bThrow);
        return false;
    }
    HDC hScreen = ::GetDC(NULL);
    // The header made by AllocBlock tells GetDIBits what to deliver: uncompressed rows, bottom-up
    // because the height is positive. Up to 8 bits it also fills the palette behind the header.
    int lines = ::GetDIBits(hScreen, hBitmap, 0, f.cy, BlockRows(p), (BITMAPINFO*)p, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hScreen);
    // GetDIBits may rewrite the header (compression, image size); the block's
    // own header stays what the block is.
    p->biSize = sizeof(BITMAPINFOHEADER);
    p->biWidth = f.cx;
    p->biHeight = f.cy;
    p->biPlanes = 1;
    p->biBitCount = (WORD)f.bpp;
    p->biCompression = BI_RGB;
    p->biSizeImage = 0;
    // The palette is always full size (256 entries at 8 bits), because BlockRows works out where
    // the rows start from the bit count alone.
    p->biClrUsed = p->biClrImportant = f.bpp <= 8 ? (1u << f.bpp) : 0;
    if (lines != f.cy) {
        FreeBlock(p);
        Fail(bThrow);
        return false;
    }
    if (bpp == 16) {
        // A 16-bit GetDIBits in BI_RGB form is 5-5-5.
        DWORD* prefix = BlockPrefix(p);
        prefix[0] = 0x7C00, prefix[1] = 0x03E0, prefix[2] = 0x001F;
    }
    // The fourth byte of a 32-bit bitmap is often 0, which would read as fully transparent. Rows
    // of 32 bits have no padding, so one index runs through all pixels.
    if (bpp == 32 && !bKeepAlpha) {
        BYTE* px = BlockRows(p);
        for (size_t i = 0, n = (size_t)f.cx * f.cy; i < n; ++i)
            px[i * 4 + 3] = 255;
    }
    // No TakeBlock is needed, since Empty has already freed the old block.
    m_pHeader = p;
    NotifyContentLoaded();
    return true;
}

bool CExtBitmap::AssignFromRect(const CExtBitmap& source, const RECT* pPart, bool bThrow)
{
    // An empty source is a failure here, while AssignFromBitmap accepts it and returns true.
    if (source.IsEmpty()) {
        Empty();
        Fail(bThrow);
        return false;
    }
    CSize size = source.GetSize();
    if (pPart == NULL || (pPart->left == 0 && pPart->top == 0 && pPart->right == size.cx && pPart->bottom == size.cy))
        return AssignFromBitmap(source, bThrow);
    if (pPart->left < 0 || pPart->top < 0 || pPart->right > size.cx || pPart->bottom > size.cy ||
        pPart->left >= pPart->right || pPart->top >= pPart->bottom) {
        Empty();
        Fail(bThrow);
        return false;
    }
    // Converting a copy leaves the source as it was. It also lets the source be this object, whose
    // block is freed only by TakeBlock below.
    CExtBitmap copy(source);
    if (copy.IsEmpty() || !copy.ConvertTo32Bit(false)) {
        Empty();
        Fail(bThrow);
        return false;
    }
    // The format brings the masks and flags along, so a part of a premultiplied image stays marked
    // as premultiplied.
    Format f = BlockFormat(copy.m_pHeader);
    f.cx = pPart->right - pPart->left;
    f.cy = pPart->bottom - pPart->top;
    BITMAPINFOHEADER* p = AllocBlock(f);
    if (p == NULL) {
        Empty();
        Fail(bThrow);
        return false;
    }
    // Rows copied whole: the same pixels as a copy pixel by pixel.
    size_t srcRow = RowBytes(size.cx, 32), dstRow = RowBytes(f.cx, 32);
    for (int y = 0; y < f.cy; ++y) {
        // Rows are stored bottom-up. With a source 10 high and a part with top 2 and height 3, y =
        // 0 reads stored row 7 and writes row 2.
        const BYTE* s = BlockRows(copy.m_pHeader) + srcRow * (size_t)(size.cy - 1 - (pPart->top + y)) + pPart->left * 4;
        memcpy(BlockRows(p) + dstRow * (size_t)(f.cy - 1 - y), s, (size_t)f.cx * 4);
    }
    TakeBlock(p);
    NotifyContentLoaded();
    return true;
}

bool CExtBitmap::CaptureFromDC(HDC hDC, const RECT& rcArea, bool bThrow)
{
    Empty();
    int cx = rcArea.right - rcArea.left, cy = rcArea.bottom - rcArea.top;
    if (hDC == NULL || cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide) {
        Fail(bThrow);
        return false;
    }
    void* bits = NULL;
    HBITMAP hSection = CreateDibSection32(hDC, cx, cy, &bits);
    HDC hMem = ::CreateCompatibleDC(hDC);
    bool ok = false;
    if (hSection != NULL && hMem != NULL) {
        // The old bitmap goes back before the section is read, as GetDIBits needs a bitmap that is
        // not selected into a DC.
        HGDIOBJ old = ::SelectObject(hMem, hSection);
        ::BitBlt(hMem, 0, 0, cx, cy, hDC, rcArea.left, rcArea.top, SRCCOPY);
        ::SelectObject(hMem, old);
        ok = AssignFromBitmapHandle(hSection, NULL, false, false);
    }
    if (hMem != NULL)
        ::DeleteDC(hMem);
    if (hSection != NULL)
        ::DeleteObject(hSection);
    // Fail comes after both handles are released; a throw any earlier would leak them.
    if (!ok)
        Fail(bThrow);
    return ok;
}

bool CExtBitmap::CreateFilled(COLORREF color, const SIZE& size, BYTE nAlpha, bool bThrow)
{
    if (size.cx < 1 || size.cy < 1) {
        Fail(bThrow);
        return false;
    }
    Empty();
    Format f = Standard32(size.cx, size.cy);
    BITMAPINFOHEADER* p = AllocBlock(f);
    if (p == NULL) {
        Fail(bThrow);
        return false;
    }
    // Every pixel as SetPixel of all four channels writes it in a new
    // (straight) block.
    DWORD value = ((DWORD)nAlpha << 24) | ((DWORD)GetRValue(color) << 16) | ((DWORD)GetGValue(color) << 8) |
                  GetBValue(color);
    // Each value is 0xAARRGGBB, while a COLORREF has red in its low byte: RGB(255, 128, 0) with
    // alpha 255 becomes 0xFFFF8000.
    DWORD* px = (DWORD*)BlockRows(p);
    for (size_t i = 0, n = (size_t)f.cx * f.cy; i < n; ++i)
        px[i] = value;
    m_pHeader = p;
    NotifyContentLoaded();
    return true;
}

// Tries three sources in turn, each only while the image is still empty: an image list copy that
// keeps the icon's alpha, the colour bitmap with alpha from the mask, then the mask alone. A null
// icon gives an empty image and true.
bool CExtBitmap::AssignFromIcon(HICON hIcon, bool bSkipImageList)
{
    Empty();
    if (hIcon == NULL)
        return true;
    ICONINFO ii = {};
    // GetIconInfo creates both bitmaps for the caller, who must delete them; that happens near the
    // end.
    if (!::GetIconInfo(hIcon, &ii))
        return false;
    BITMAP bmColor = {}, bmMask = {};
    bool hasColor = ii.hbmColor != NULL && ::GetObjectW(ii.hbmColor, sizeof(bmColor), &bmColor) != 0;
    bool hasMask = ii.hbmMask != NULL && ::GetObjectW(ii.hbmMask, sizeof(bmMask), &bmMask) != 0;
    const BITMAP& bmSize = hasColor ? bmColor : bmMask;
    int cx, cy;
    if ((hasColor || hasMask) && bmSize.bmWidth > 0 && bmSize.bmHeight > 0 && bmSize.bmBitsPixel > 1) {
        cx = bmSize.bmWidth;
        cy = bmSize.bmHeight;
    } else {
        // An icon's hotspot is its centre, so a hotspot of 16, 16 means 32 by 32. A one-bit mask
        // cannot give the size, as it may hold two stacked halves.
        cx = (int)ii.xHotspot * 2;
        cy = (int)ii.yHotspot * 2;
    }
    // An icon whose size comes out 0 gives no image.
    if (cx >= 1 && cy >= 1 && cx <= kMaxSide && cy <= kMaxSide) {
        if (!bSkipImageList) {
            CImageList list;
            if (list.Create(cx, cy, ILC_COLOR32, 1, 1) && list.Add(hIcon) == 0) {
                IMAGEINFO info = {};
                // The list's bitmap may hold more than one image, so rcImage picks ours. It is
                // read while the list still exists.
                if (::ImageList_GetImageInfo(list.m_hImageList, 0, &info) &&
                    AssignFromBitmapHandle(info.hbmImage, &info.rcImage, false, true)) {
                    bool anyAlpha = false;
                    const BYTE* px = BlockRows(m_pHeader);
                    for (size_t i = 0, n = (size_t)cx * cy; i < n && !anyAlpha; ++i)
                        anyAlpha = px[i * 4 + 3] != 0;
                    // Alpha of 0 everywhere means the icon carries no alpha, so the mask has to
                    // supply it below.
                    if (!anyAlpha)
                        Empty();
                }
            }
        }
        if (IsEmpty() && hasColor) {
            if (AssignFromBitmapHandle(ii.hbmColor, NULL, false, false) && ConvertTo32Bit(false) && hasMask) {
                CExtBitmap mask;
                // GetPixel refuses palette images, so the one-bit mask is converted first.
                if (mask.AssignFromBitmapHandle(ii.hbmMask, NULL, false, false) && mask.ConvertTo32Bit(false)) {
                    CSize size = GetSize(), maskSize = mask.GetSize();
                    for (int y = 0; y < size.cy; ++y)
                        for (int x = 0; x < size.cx; ++x) {
                            BYTE m[4] = {0, 0, 0, 0};
                            // Black in the mask means opaque. Pixels beyond the mask's size become
                            // transparent.
                            bool black = y < maskSize.cy && x < maskSize.cx && mask.GetPixel(x, y, m) &&
                                         m[0] == 0 && m[1] == 0 && m[2] == 0;
                            // Writing the byte directly avoids a change notification per pixel;
                            // the one at the end covers them all.
                            BYTE* p = BlockRows(m_pHeader) + RowBytes(size.cx, 32) * (size_t)(size.cy - 1 - y) + x * 4;
                            p[3] = black ? 255 : 0;
                        }
                }
            }
        } else if (IsEmpty() && hasMask) {
            // Only the top cx by cy of the mask is taken, leaving out the lower half of a
            // double-height one.
            RECT part = {0, 0, cx, cy};
            AssignFromBitmapHandle(ii.hbmMask, &part, false, false);
        }
    }
    if (ii.hbmColor != NULL)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask != NULL)
        ::DeleteObject(ii.hbmMask);
    if (IsEmpty())
        return false;
    NotifyContentLoaded();
    return true;
}
