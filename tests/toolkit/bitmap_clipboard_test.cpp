// Images on the clipboard: the private format, CF_DIB out, CF_BITMAP in, and
// hostile data in the private format.
// Test runs alone: the clipboard is shared
#include "BitmapTestSupport.h"

using namespace bmptest;

namespace {

// The 15 alphas all differ, from 40 at (0, 0) to 202 at (4, 2), so a lost, constant or shifted
// alpha channel shows in any comparison. No channel overflows a byte.
CExtBitmap Sample()
{
    return MakeImage(5, 3, [](int x, int y, BYTE* p) {
        p[0] = (BYTE)(x * 50), p[1] = (BYTE)(y * 80), p[2] = 17, p[3] = (BYTE)(40 + x * 40 + y);
    });
}

// Puts bytes on the clipboard under a format.
bool Put(UINT format, const std::string& bytes)
{
    // Nothing is allocated yet when opening fails, so returning here leaks nothing.
    if (!::OpenClipboard(NULL))
        return false;
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    // On success the system owns the memory and it must not be freed here. On failure it still
    // belongs to this function, which is why only that branch calls GlobalFree.
    bool ok = ::SetClipboardData(format, h) != NULL;
    if (!ok)
        ::GlobalFree(h);
    ::CloseClipboard();
    return ok;
}

}  // namespace

TEST(BitmapClipboard, PrivateFormatRoundTripKeepsAlpha)
{
    CExtBitmap image = Sample();
    EXPECT_EQ(CString(L"DaraVUD-ExtBitmap"), image.GetClipboardFormatName());
    EXPECT_NE(0u, image.GetClipboardFormat());
    EXPECT_TRUE(image.CanCopyToClipboard(true, false));
    // With both formats switched off there is nothing to offer, so even a good image answers
    // false.
    EXPECT_FALSE(image.CanCopyToClipboard(false, false));
    // A premultiplied image goes out straight and stays as it is.
    CExtBitmap pre = image;
    pre.ConvertAlphaForm(true);
    pre.SetPremultipliedFlag(true);
    // The snapshot is taken after the conversion, so it holds premultiplied bytes. 5 * 3 pixels of
    // 4 bytes make 60, and 32-bit rows need no padding.
    std::vector<BYTE> before(pre.GetRows(), pre.GetRows() + 5 * 3 * 4);
    ASSERT_TRUE(pre.CopyToClipboard(NULL, false, true));
    EXPECT_TRUE(pre.IsPremultiplied());
    EXPECT_EQ(before, std::vector<BYTE>(pre.GetRows(), pre.GetRows() + 5 * 3 * 4));
    // The straight image is copied last, so the paste below is compared with it and not with the
    // premultiplied one.
    ASSERT_TRUE(image.CopyToClipboard(NULL, false, true));
    CExtBitmap pasted;
    EXPECT_TRUE(pasted.CanPasteFromClipboard(NULL, false, true));
    ASSERT_TRUE(pasted.PasteFromClipboard(NULL, false, true));
    EXPECT_EQ(32, pasted.GetBitsPerPixel());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            BYTE a, b;
            EXPECT_EQ(image.GetPixelColor(x, y, &a), pasted.GetPixelColor(x, y, &b));
            EXPECT_EQ(a, b);
        }
    // A paste with no format allowed fails, and it also drops the pixels that the earlier paste
    // had loaded.
    EXPECT_FALSE(pasted.PasteFromClipboard(NULL, false, false));
    EXPECT_TRUE(pasted.IsEmpty());
}

TEST(BitmapClipboard, DibOutAndBitmapIn)
{
    CExtBitmap opaque = MakeImage(6, 4, [](int x, int y, BYTE* p) {
        p[0] = (BYTE)(x * 40), p[1] = (BYTE)(y * 60), p[2] = 99, p[3] = 255;
    });
    ASSERT_TRUE(opaque.CopyToClipboard(NULL, true, false));
    ASSERT_TRUE(::OpenClipboard(NULL));
    EXPECT_FALSE(::IsClipboardFormatAvailable(opaque.GetClipboardFormat()));
    // Wine offers CF_BITMAP for a CF_DIB, as Windows does.
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    HGLOBAL h = ::GetClipboardData(CF_DIB);
    ASSERT_NE((HGLOBAL)NULL, h);
    const BITMAPINFOHEADER* ih = (const BITMAPINFOHEADER*)::GlobalLock(h);
    EXPECT_EQ(6, ih->biWidth);
    EXPECT_EQ(4, ih->biHeight);
    EXPECT_EQ(32, ih->biBitCount);
    // 6 * 4 pixels of 4 bytes, 96 in all.
    EXPECT_EQ(6u * 4u * 4u, ih->biSizeImage);
    // The pixels follow the header directly, with no masks or colour table between. The check
    // below reads column 2 of the first stored row, which is image pixel (2, 3), in blue, green,
    // red order.
    const BYTE* bits = (const BYTE*)(ih + 1);
    // Row 0 of the DIB is the image's bottom row.
    EXPECT_EQ(RGB(99, 3 * 60, 2 * 40), RGB(bits[2 * 4 + 2], bits[2 * 4 + 1], bits[2 * 4]));
    ::GlobalUnlock(h);
    ::CloseClipboard();
    CExtBitmap fromDib;
    ASSERT_TRUE(fromDib.PasteFromClipboard(NULL, true, false));
    EXPECT_EQ(CSize(6, 4), fromDib.GetSize());
    EXPECT_EQ(opaque.GetPixelColor(4, 1), fromDib.GetPixelColor(4, 1));

    // A plain CF_BITMAP put by another program.
    HBITMAP hBitmap = opaque.CreateBitmapHandle(true);
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // Once this succeeds the clipboard owns the bitmap, so the test never deletes hBitmap.
    ASSERT_NE((HANDLE)NULL, ::SetClipboardData(CF_BITMAP, hBitmap));
    ::CloseClipboard();
    CExtBitmap pasted;
    EXPECT_TRUE(pasted.CanPasteFromClipboard(NULL, true, false));
    EXPECT_FALSE(pasted.CanPasteFromClipboard(NULL, false, true));
    // Both formats are allowed here but only the bitmap is present, so the paste has to fall back
    // to it.
    ASSERT_TRUE(pasted.PasteFromClipboard(NULL, true, true));
    BYTE alpha;
    EXPECT_EQ(opaque.GetPixelColor(5, 3), pasted.GetPixelColor(5, 3, &alpha));
    // The pasted pixels must come out opaque, as the source was, not with an alpha of zero.
    EXPECT_EQ(255, alpha);
}

TEST(BitmapClipboard, HostilePrivateDataIsRefused)
{
    CExtBitmap probe;
    UINT format = probe.GetClipboardFormat();
    std::string stream;
    {
        CExtBitmap image = Sample();
        CMemFile file;
        {
            // The inner scope closes the archive first. It buffers its writes, so the file length
            // read below would be short while it was still open.
            CArchive ar(&file, CArchive::store);
            image.Serialize(ar);
        }
        stream.resize((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(&stream[0], (UINT)stream.size());
    }
    // The cuts fall in different places: 3 bytes do not even fill the 4-byte flag that precedes
    // the BMP file, 40 bytes end inside the BMP headers, and the last one lacks the final 7 bytes.
    std::vector<std::string> hostile = {
        std::string(3, '\0'),
        stream.substr(0, 40),
        stream.substr(0, stream.size() - 7),
    };
    std::string huge = stream;
    LONG big = 30000;
    // After the 4-byte flag, offset 18 of the BMP file is the width and 22 the height. 30000 x
    // 30000 at 4 bytes a pixel is 3,600,000,000 bytes, more than a signed 32-bit size can hold.
    memcpy(&huge[4 + 18], &big, 4);
    memcpy(&huge[4 + 22], &big, 4);
    hostile.push_back(huge);
    std::string v5 = stream;
    v5[4 + 14] = 124;  // biSize of a V5 header
    hostile.push_back(v5);
    for (const std::string& data : hostile) {
        ASSERT_TRUE(Put(format, data));
        // The image starts with pixels, so finding it empty afterwards proves that a refused paste
        // clears it.
        CExtBitmap image = Sample();
        EXPECT_FALSE(image.PasteFromClipboard(NULL, false, true));
        EXPECT_TRUE(image.IsEmpty());
        // The memory is still the clipboard's and still readable.
        ASSERT_TRUE(::OpenClipboard(NULL));
        HGLOBAL h = ::GetClipboardData(format);
        EXPECT_NE((HGLOBAL)NULL, h);
        // GlobalSize may round the block up, so the size is only bounded from below. A freed
        // handle would give 0 and fail.
        EXPECT_GE(::GlobalSize(h), data.size());
        ::CloseClipboard();
    }
}
