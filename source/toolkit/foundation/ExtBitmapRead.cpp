// Reading BMP data. The data comes from outside (files, the clipboard), so
// every header field is checked before it is used and every write stays
// inside the block.
#include "ExtBitmap.h"
#include "ExtResourceManager.h"
#include <string.h>
#include <memory>

namespace {

// Reads a BMP from an archive, file, memory buffer or module resource into a new bottom-up block.
// The loaders hand over to one another, from resource to buffer to file to archive, and
// LoadFromArchive calls ReadBmp, which checks the headers, reads masks and palette and then takes
// the rows raw or through DecodeRle. ReadBmp reports failure by throwing; LoadFromArchive turns
// that into false unless bThrow is set. The image is emptied first, so a failed read leaves no old
// picture behind.
[[noreturn]] void Refuse() { AfxThrowArchiveException(CArchiveException::badIndex); }

// A short read throws instead of leaving part of the target unset.
void ReadExactly(CArchive& ar, void* p, UINT n)
{
    if (ar.Read(p, n) != n)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Frees a block under construction when reading throws.
struct BlockGuard {
    BITMAPINFOHEADER* p = NULL;
    void (*free)(BITMAPINFOHEADER*) = NULL;
    ~BlockGuard()
    {
        if (p != NULL)
            free(p);
    }
    // Hands the block to the caller; with p cleared, the destructor no longer frees it.
    BITMAPINFOHEADER* Release()
    {
        BITMAPINFOHEADER* r = p;
        p = NULL;
        return r;
    }
};

// Byte source for the run-length decoders: ends quietly with the data.
class ByteReader {
public:
    explicit ByteReader(CArchive& ar) : m_ar(ar) {}
    bool Next(BYTE& b)
    {
        if (m_pos == m_end) {
            // Data is fetched ahead in pieces of up to 4096 bytes, so after decoding the archive
            // may stand beyond the end of the run-length data.
            m_end = m_ar.Read(m_buf, sizeof(m_buf));
            m_pos = 0;
            if (m_end == 0)
                return false;
        }
        b = m_buf[m_pos++];
        return true;
    }

private:
    CArchive& m_ar;
    BYTE m_buf[4096];
    UINT m_pos = 0, m_end = 0;
};

// Cursor of the run-length decoders over a bottom-up block. Positions past
// the right edge or the last row write nothing; counts never wrap.
struct RleCursor {
    BYTE* rows;
    size_t rowBytes;
    int cx, cy;
    int x = 0, y = 0;
    bool four;  // 4-bit pixels

    bool RowInside() const { return y < cy; }
    // Writes one pixel and steps right. At the right edge x stays at cx, so surplus pixels are
    // dropped instead of running into the next row.
    void Put(unsigned value)
    {
        if (x < cx && y < cy) {
            BYTE* row = rows + rowBytes * (size_t)y;
            // Two pixels share a byte, the left one in the high half. OR keeps the neighbour's
            // half and needs the target bits to be zero beforehand. The cursor never moves back,
            // so no pixel is written twice.
            if (four)
                row[x / 2] |= (BYTE)((x % 2 == 0) ? (value & 0x0F) << 4 : (value & 0x0F));
            else
                row[x] = (BYTE)value;
        }
        if (x < cx)
            ++x;
    }
    // Compares with the room left instead of adding first: at x = 8 of 10, a skip of 5 exceeds the
    // 2 left and stops at 10.
    void Skip(unsigned n) { x = (n >= (unsigned)(cx - x)) ? cx : x + (int)n; }
    void NextLine()
    {
        x = 0;
        if (y < cy)
            ++y;
    }
    void Move(unsigned dx, unsigned dy)
    {
        Skip(dx);
        y = (dy >= (unsigned)(cy - y)) ? cy : y + (int)dy;
    }
};

// Reads pairs of bytes. A first byte above 0 is a run; after a 0 the second byte means end of line
// (0), end of picture (1), move (2) or that many literal pixels (3 and up). If the data ends
// early, the pixels decoded so far remain.
void DecodeRle(ByteReader& in, RleCursor& c)
{
    for (;;) {
        BYTE n, v;
        if (!in.Next(n) || !in.Next(v))
            return;
        if (n > 0) {
            if (!c.RowInside())
                return;
            // In 4-bit data the two halves of v alternate: n = 5 with v = 0x1A gives 1, A, 1, A,
            // 1.
            for (unsigned i = 0; i < n && c.x < c.cx; ++i)
                c.Put(c.four ? ((i % 2 == 0) ? v >> 4 : v & 0x0F) : v);
            continue;
        }
        if (v == 0) {
            c.NextLine();
        } else if (v == 1) {
            return;
        } else if (v == 2) {
            BYTE dx, dy;
            if (!in.Next(dx) || !in.Next(dy))
                return;
            c.Move(dx, dy);
        } else {
            if (!c.RowInside())
                return;
            // Literal data is padded to an even number of bytes. Five 4-bit pixels take 3 bytes,
            // padded to 4; the padding must be consumed too, or the next pair would start one byte
            // off.
            unsigned bytes = c.four ? (v + 1u) / 2 : v;
            unsigned padded = (bytes + 1u) / 2 * 2;
            unsigned pixel = 0;
            for (unsigned i = 0; i < padded; ++i) {
                BYTE b;
                if (!in.Next(b))
                    return;
                if (i >= bytes)
                    continue;
                if (c.four) {
                    // With an odd count, the low half of the last byte is no pixel and is dropped.
                    if (pixel++ < v) c.Put(b >> 4);
                    if (pixel++ < v) c.Put(b & 0x0F);
                } else {
                    c.Put(b);
                }
            }
        }
    }
}

bool StandardMasks(const DWORD* m)
{
    return m[0] == 0x00FF0000 && m[1] == 0x0000FF00 && m[2] == 0x000000FF;
}

}  // namespace

// Returns a block that the caller owns, or throws. With bNoFileHeader the data starts directly at
// the info header, as in a bitmap resource.
BITMAPINFOHEADER* CExtBitmap::ReadBmp(CArchive& ar, bool bNoFileHeader)
{
    BITMAPFILEHEADER fh = {};
    if (!bNoFileHeader) {
        BYTE raw[14];
        ReadExactly(ar, raw, sizeof(raw));
        fh.bfType = (WORD)(raw[0] | (raw[1] << 8));
        memcpy(&fh.bfOffBits, raw + 10, 4);
        if (fh.bfType != 0x4D42)
            Refuse();
    }
    BITMAPINFOHEADER ih;
    ReadExactly(ar, &ih, sizeof(ih));
    if (ih.biSize != sizeof(BITMAPINFOHEADER))
        Refuse();
    const int bpp = ih.biBitCount;
    const DWORD comp = ih.biCompression;
    // The lower bound on the height also ensures that negating it for a top-down image cannot
    // overflow.
    if (ih.biWidth < 1 || ih.biWidth > kMaxSide || ih.biHeight == 0 || ih.biHeight < -kMaxSide ||
        ih.biHeight > kMaxSide)
        Refuse();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Refuse();
    bool fitting = comp == BI_RGB || (comp == BI_RLE8 && bpp == 8) || (comp == BI_RLE4 && bpp == 4) ||
                   (comp == BI_BITFIELDS && (bpp == 16 || bpp == 32));
    if (!fitting)
        Refuse();
    const bool topDown = ih.biHeight < 0;
    if (topDown && (comp == BI_RLE8 || comp == BI_RLE4))
        Refuse();  // the format has no top-down run-length data
    const DWORD fullPalette = bpp <= 8 ? (1u << bpp) : 0;
    // Above 8 bits fullPalette is 0, so any colour count but 0 is refused there.
    if (ih.biClrUsed > fullPalette)
        Refuse();

    Format f;
    f.cx = ih.biWidth;
    f.cy = topDown ? -ih.biHeight : ih.biHeight;
    f.bpp = bpp;
    DWORD paletteCount = 0;
    DWORD extraBytes = 0;
    if (bpp <= 8) {
        paletteCount = ih.biClrUsed != 0 ? ih.biClrUsed : fullPalette;
        extraBytes = paletteCount * sizeof(RGBQUAD);
    } else if (comp == BI_BITFIELDS) {
        extraBytes = 12;
    }
    // The pixels must follow at once: offset 54 for plain 24-bit data, 66 with masks, 1078 with a
    // full 256-colour palette.
    if (!bNoFileHeader && fh.bfOffBits != sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + extraBytes)
        Refuse();  // a gap would be read as pixels

    if (bpp == 16 || bpp == 32) {
        if (comp == BI_BITFIELDS) {
            ReadExactly(ar, f.masks, 12);
            // At 16 bits the 5-6-5 and 5-5-5 layouts are accepted, at 32 bits only the usual byte
            // order.
            bool ok = bpp == 16 ? ((f.masks[0] == 0xF800 && f.masks[1] == 0x07E0 && f.masks[2] == 0x001F) ||
                                   (f.masks[0] == 0x7C00 && f.masks[1] == 0x03E0 && f.masks[2] == 0x001F))
                                : StandardMasks(f.masks);
            if (!ok)
                Refuse();
            f.masks[3] = 0;
        } else if (bpp == 16) {
            f.masks[0] = 0x7C00, f.masks[1] = 0x03E0, f.masks[2] = 0x001F;
        } else {
            memcpy(f.masks, kStdMasks, sizeof(f.masks));
        }
    } else if (bpp == 24) {
        memcpy(f.masks, kStdMasks, 3 * sizeof(DWORD));
    }

    const size_t rowBytes = RowBytes(f.cx, bpp);
    const bool raw = comp == BI_RGB || comp == BI_BITFIELDS;
    if (raw) {
        // Checked before allocating when the source knows its length.
        ULONGLONG left = ar.GetBytesLeft();
        // The 12 mask bytes have been read by now and no longer count, while a palette is still to
        // come. The product is taken in 64 bits so that it does not wrap.
        ULONGLONG need = (ULONGLONG)extraBytes - (comp == BI_BITFIELDS ? 12 : 0) + (ULONGLONG)rowBytes * f.cy;
        if (left != (ULONGLONG)-1 && left < need)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }

    BlockGuard guard;
    // Set before p, so that the guard can free the block as soon as it holds one.
    guard.free = FreeBlock;
    guard.p = AllocBlock(f);
    if (guard.p == NULL)
        AfxThrowMemoryException();
    BITMAPINFOHEADER* p = guard.p;
    p->biXPelsPerMeter = ih.biXPelsPerMeter;
    p->biYPelsPerMeter = ih.biYPelsPerMeter;
    if (paletteCount != 0)
        ReadExactly(ar, BlockPalette(p), paletteCount * sizeof(RGBQUAD));

    BYTE* rows = BlockRows(p);
    if (raw) {
        if (!topDown) {
            // File and block pad their rows alike, so a bottom-up picture is read in one go.
            ReadExactly(ar, rows, (UINT)(rowBytes * f.cy));
        } else {
            // In a top-down file the top row comes first, and in the block it is stored last, so
            // the rows are filled from the end.
            for (int y = f.cy - 1; y >= 0; --y)
                ReadExactly(ar, rows + rowBytes * (size_t)y, (UINT)rowBytes);
        }
    } else {
        ByteReader in(ar);
        RleCursor c{rows, rowBytes, f.cx, f.cy, 0, 0, comp == BI_RLE4};
        DecodeRle(in, c);
    }
    return guard.Release();
}

bool CExtBitmap::LoadFromArchive(CArchive& ar, bool bTo32Bit, bool bThrow, bool bNoFileHeader)
{
    Empty();
    BITMAPINFOHEADER* p = NULL;
    try {
        p = ReadBmp(ar, bNoFileHeader);
    } catch (CException* e) {
        // A bare throw passes on the same exception object, which the receiver then has to delete;
        // otherwise it is deleted here.
        if (bThrow)
            throw;
        e->Delete();
        return false;
    }
    // The image takes ownership of the block before the conversion, which works on the image
    // itself. With bTo32Bit the conversion decides the result.
    m_pHeader = p;
    NotifyContentLoaded();
    if (bTo32Bit)
        return ConvertTo32Bit(bThrow);
    return true;
}

bool CExtBitmap::LoadFromFile(CFile* pFile, bool bTo32Bit, bool bThrow, bool bNoFileHeader)
{
    if (pFile == NULL) {
        Empty();
        Fail(bThrow);
        return false;
    }
    CArchive ar(pFile, CArchive::load, 4096);
    bool ok = LoadFromArchive(ar, bTo32Bit, bThrow, bNoFileHeader);
    // Abort closes the archive without moving the file back over data buffered but not used, so
    // the file position may lie past the picture.
    ar.Abort();
    return ok;
}

bool CExtBitmap::LoadFromBuffer(const void* pData, UINT nSize, bool bTo32Bit, bool bThrow, bool bNoFileHeader)
{
    if (pData == NULL || nSize == 0) {
        Empty();
        Fail(bThrow);
        return false;
    }
    CMemFile file;
    // A grow size of 0 makes the buffer a file of fixed length nSize. The data is not copied, and
    // since the archive only loads, casting away const does no harm.
    file.Attach((BYTE*)pData, nSize, 0);
    bool ok = LoadFromFile(&file, bTo32Bit, bThrow, bNoFileHeader);
    file.Detach();
    return ok;
}

bool CExtBitmap::LoadFromResourceHandle(HINSTANCE hModule, HRSRC hResource, bool bTo32Bit, bool bThrow)
{
    Empty();
    HGLOBAL hGlobal = hResource != NULL ? ::LoadResource(hModule, hResource) : NULL;
    const void* pData = hGlobal != NULL ? ::LockResource(hGlobal) : NULL;
    DWORD nSize = hGlobal != NULL ? ::SizeofResource(hModule, hResource) : 0;
    bool ok = false;
    if (pData != NULL && nSize != 0) {
        try {
            // Bitmap resources are stored without a file header, hence the last argument.
            ok = LoadFromBuffer(pData, nSize, bTo32Bit, bThrow, true);
        } catch (...) {
            // An exception would bypass the release below, so it is done here before passing the
            // exception on.
            if (hGlobal != NULL)
                ::FreeResource(hGlobal);
            throw;
        }
    } else {
        if (hGlobal != NULL)
            ::FreeResource(hGlobal);
        Fail(bThrow);
        return false;
    }
    ::FreeResource(hGlobal);
    return ok;
}

bool CExtBitmap::LoadFromResource(LPCWSTR lpszName, LPCWSTR lpszType, HINSTANCE hModule, bool bTo32Bit,
                                  bool bThrow)
{
    Empty();
    // Without a module, the toolkit's resource manager decides where the
    // bitmap comes from.
    HRSRC hResource = NULL;
    if (hModule == NULL)
        hModule = g_ResourceManager->FindResourceHandle(lpszType, lpszName, NULL, &hResource);
    else
        hResource = ::FindResourceW(hModule, lpszName, lpszType);
    if (hResource == NULL) {
        Fail(bThrow);
        return false;
    }
    return LoadFromResourceHandle(hModule, hResource, bTo32Bit, bThrow);
}
