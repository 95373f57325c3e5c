// The archive stream of an image: an empty flag, then a BMP file (RLE8 for
// 8-bit images, bit fields for 16-bit images).
#include "ExtBitmap.h"
#include <string.h>
#include <vector>

namespace {

// RLE8 of one row into out.
void EncodeRle8Row(const BYTE* row, int width, std::vector<BYTE>& out)
{
    // Gathers pixels from short runs until a long run, a full buffer or the end of the row forces
    // them out.
    std::vector<BYTE> literals;
    auto flush = [&]() {
        size_t n = literals.size();
        // One or two literals are written as runs of length 1, because after a zero byte the
        // counts 0, 1 and 2 are RLE8 escape codes rather than literal lengths.
        if (n == 1 || n == 2) {
            for (BYTE v : literals) {
                out.push_back(1);
                out.push_back(v);
            }
        } else if (n >= 3) {
            out.push_back(0);
            out.push_back((BYTE)n);
            out.insert(out.end(), literals.begin(), literals.end());
            // RLE8 requires literal blocks to end on a 16-bit boundary.
            if (n % 2 != 0)
                out.push_back(0);  // pad byte
        }
        literals.clear();
    };
    int i = 0;
    while (i < width) {
        int run = 1;
        while (i + run < width && row[i + run] == row[i])
            ++run;
        if (run > 3) {
            flush();
            // A run length must fit in one byte, so 600 equal pixels become 255, 255 and 90.
            for (int left = run; left > 0; left -= 255) {
                out.push_back((BYTE)(left > 255 ? 255 : left));
                out.push_back(row[i]);
            }
        } else {
            for (int k = 0; k < run; ++k) {
                literals.push_back(row[i]);
                // Flushing at 254 keeps the literal count within its single byte.
                if (literals.size() == 254)
                    flush();
            }
        }
        i += run;
    }
    flush();
    // Zero, zero is the RLE8 end-of-line mark.
    out.push_back(0);
    out.push_back(0);
}

}  // namespace

void CExtBitmap::WriteBmp(CArchive& ar) const
{
    const BITMAPINFOHEADER& h = *m_pHeader;
    const int bpp = h.biBitCount;
    const size_t rowBytes = RowBytes(h.biWidth, bpp);
    const BYTE* rows = BlockRows(m_pHeader);
    std::vector<BYTE> pixels;
    if (bpp == 8) {
        pixels.reserve(rowBytes * 2);
        for (int y = 0; y < h.biHeight; ++y)
            EncodeRle8Row(rows + rowBytes * (size_t)y, h.biWidth, pixels);
        // Zero, one marks the end of the bitmap, once after all rows.
        pixels.push_back(0);
        pixels.push_back(1);
    }
    const DWORD extra = bpp == 16 ? 12 : (bpp <= 8 ? 4 * h.biClrUsed : 0);
    // The pixels follow the 14-byte file header, the 40-byte info header and the masks or palette:
    // 66 for 16-bit images, 1078 for 256 colours.
    const DWORD offBits = 54 + extra;
    const size_t pixelBytes = bpp == 8 ? pixels.size() : rowBytes * h.biHeight;
    BITMAPINFOHEADER out = h;
    out.biCompression = bpp == 16 ? BI_BITFIELDS : (bpp == 8 ? BI_RLE8 : BI_RGB);
    // Written field by field, so no structure padding can get into the 14-byte file header.
    ar << (WORD)0x4D42 << (DWORD)(offBits + pixelBytes) << (WORD)0 << (WORD)0 << offBits;
    ar.Write(&out, sizeof(out));
    if (bpp == 16)
        ar.Write(BlockPrefix(m_pHeader), 12);
    else if (bpp <= 8)
        ar.Write(BlockPalette(m_pHeader), 4 * h.biClrUsed);
    if (bpp == 8)
        ar.Write(pixels.data(), (UINT)pixels.size());
    else
        ar.Write(rows, (UINT)pixelBytes);
}

void CExtBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Storing turns a premultiplied image back to straight colour in place, so the stream
        // holds straight values.
        if (!IsEmpty() && IsPremultiplied())
            MakeStraight();
        ar << (DWORD)(IsEmpty() ? 1 : 0);
        if (!IsEmpty())
            WriteBmp(ar);
        return;
    }
    // The old image goes first, so a set empty flag leaves this object empty.
    Empty();
    DWORD emptyFlag = 0;
    ar >> emptyFlag;
    if (emptyFlag & 1)
        return;
    m_pHeader = ReadBmp(ar, false);
    NotifyContentChanged();
}
