// The archive stream of images and command icons. StreamFiles writes streams
// into QLM_STREAM_OUT for our own independent reader
// (bitmap_stream_reader.py), which the test toolkit_bitmap_stream_reader
// runs afterwards.
#include "BitmapTestSupport.h"
#include <ExtCmdIcon.h>

using namespace bmptest;

namespace {

// The stream an object's Serialize writes.
template <class T>
std::string Store(T& object)
{
    // Takes the object by non-const reference because storing may change it, as the premultiplied
    // test shows.
    CMemFile file;
    {
        // The archive buffers its output and flushes it when destroyed. The inner block makes that
        // happen before the length is read; otherwise the tail of the stream would be missing.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::string bytes((size_t)file.GetLength(), '\0');
    // Writing left the position at the end, so reading without the seek would return nothing.
    file.SeekToBegin();
    file.Read(&bytes[0], (UINT)bytes.size());
    return bytes;
}

void LoadStream(CExtBitmap& image, const std::string& bytes)
{
    // Reads in place from the string, which must outlive the call. Exceptions from Serialize pass
    // through to the caller, and the damaged-stream test depends on that.
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    image.Serialize(ar);
}

DWORD At(const std::string& s, size_t offset)
{
    DWORD v;
    // Copied with memcpy because the header fields sit at offsets such as 6 and 14, where a direct
    // DWORD read would be misaligned. At least four bytes must follow the offset.
    memcpy(&v, s.data() + offset, 4);
    return v;
}

CExtBitmap FromFixture(const char* name)
{
    Fixture f = FixtureNamed(name);
    CExtBitmap image;
    EXPECT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    return image;
}

// An 8-bit image with a 300-pixel run and odd and even literal runs.
CExtBitmap RunsImage()
{
    Fixture f = FixtureNamed("byte9");
    // Keeps the two headers and the palette of 256 four-byte entries, then replaces the size:
    // width is at 14 + 4 = 18, height at 14 + 8 = 22. A 300-byte row is already a multiple of 4
    // and needs no padding.
    std::string bmp = f.bmp.substr(0, 54 + 1024);
    const int width = 300, height = 4;
    LONG w = width, h = height;
    memcpy(&bmp[18], &w, 4);
    memcpy(&bmp[22], &h, 4);
    // Stored rows: one run of 300; literals of 3, a run of 197, then literals;
    // pairs and odd literal runs; a repeating pattern.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE v;
            if (y == 0)
                v = 7;
            else if (y == 1)
                v = (BYTE)(x < 3 ? x + 1 : (x < 200 ? 9 : (x % 2 ? x % 256 : 255 - x % 256)));
            else if (y == 2)
                v = (BYTE)(x % 5 == 0 ? 1 : (x / 2) % 256);
            else
                v = (BYTE)((x * 7) % 13);
            bmp.push_back((char)v);
        }
    CExtBitmap image;
    EXPECT_TRUE(image.LoadFromBuffer(bmp.data(), (UINT)bmp.size()));
    return image;
}

bool SameRows(const CExtBitmap& a, const CExtBitmap& b)
{
    // Size and depth must agree first, so that the comparison below covers the same number of
    // bytes in both images. It includes any padding at the row ends.
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return false;
    return memcmp(a.GetRows(), b.GetRows(), a.GetRowBytes() * a.GetSize().cy) == 0;
}

}  // namespace

TEST(BitmapStream, EmptyImageIsFourBytes)
{
    CExtBitmap empty;
    std::string bytes = Store(empty);
    // The length is given explicitly because the string contains zero bytes. The leading DWORD is
    // 1 for an empty image and 0 when a bitmap follows.
    EXPECT_EQ(std::string("\x01\0\0\0", 4), bytes);
    CExtBitmap image = FromFixture("rgb11");
    LoadStream(image, bytes);
    EXPECT_TRUE(image.IsEmpty());
}

TEST(BitmapStream, RoundTripsAndOffsets)
{
    // The pixel offset is 54 bytes of headers plus what lies between: 16 palette entries give 54 +
    // 64 = 118, two give 62, three DWORD masks give 66, and 256 entries give 1078.
    struct Case { const char* what; CExtBitmap image; DWORD offBits; DWORD compression; } cases[] = {
        {"4 bits", FromFixture("nibble7"), 118, BI_RGB},
        {"1 bit", FromFixture("mono13"), 62, BI_RGB},
        {"16 bits 5-6-5", FromFixture("word565_7"), 66, BI_BITFIELDS},
        {"16 bits 5-5-5", FromFixture("word555_5"), 66, BI_BITFIELDS},
        {"24 bits", FromFixture("rgb11"), 54, BI_RGB},
        {"32 bits", FromFixture("rgba6"), 54, BI_RGB},
        {"8 bits", RunsImage(), 1078, BI_RLE8},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = Store(c.image);
        EXPECT_EQ(0u, At(bytes, 0));
        // The bitmap file begins after the 4-byte marker, so its fields are all shifted by four:
        // the BM signature is at 4, the file size at 2 + 4 = 6 and the pixel offset at 10 + 4 =
        // 14. The size field does not count the marker.
        EXPECT_EQ(0x4D42, bytes[4] | (bytes[5] << 8));
        EXPECT_EQ(bytes.size() - 4, At(bytes, 6));
        EXPECT_EQ(c.offBits, At(bytes, 14));
        EXPECT_EQ(c.compression, At(bytes, 4 + 14 + 16));
        CExtBitmap back;
        LoadStream(back, bytes);
        EXPECT_TRUE(SameRows(c.image, back));
        // Equal rows are not enough at 16 bits: with other masks the same words would show
        // different colours.
        DWORD m1[4], m2[4];
        c.image.GetMasks(m1);
        back.GetMasks(m2);
        EXPECT_EQ(0, memcmp(m1, m2, sizeof(m1)));
    }
    // The 300-pixel run is written as 255 and 45.
    CExtBitmap runs = RunsImage();
    std::string bytes = Store(runs);
    // An RLE8 run length is one byte, so 300 has to be split: 0xFF = 255 and 0x2D = 45, both of
    // value 7. The two zeros end the row.
    std::string firstRow = bytes.substr(4 + 1078, 6);
    EXPECT_EQ(std::string("\xFF\x07\x2D\x07\0\0", 6), firstRow);
}

TEST(BitmapStream, PremultipliedImagesAreStoredStraight)
{
    CExtBitmap image = MakeImage(3, 2, [](int x, int y, BYTE* p) {
        p[0] = 200, p[1] = 100, p[2] = 50, p[3] = (BYTE)(60 + x * 50 + y);
    });
    CExtBitmap straight = image;
    image.ConvertAlphaForm(true);
    image.SetPremultipliedFlag(true);
    // An extra flag is set on purpose, to show below that flags do not travel in the stream.
    image.SetBitmapFlags(image.GetBitmapFlags() | CExtBitmap::flagAlphaBlendOnRtl);
    std::string bytes = Store(image);
    // Storing converts the image itself, not a copy, so the caller's object is straight
    // afterwards. The row comparison below relies on this.
    EXPECT_FALSE(image.IsPremultiplied());
    CExtBitmap back;
    LoadStream(back, bytes);
    EXPECT_EQ(0u, back.GetBitmapFlags());
    EXPECT_EQ(0xFF000000u, back.GetAlphaMask());
    EXPECT_TRUE(SameRows(image, back));
    // Straight again, within the loss of the premultiplied round trip.
    for (int x = 0; x < 3; ++x) {
        BYTE a, b;
        COLORREF c1 = straight.GetPixelColor(x, 0, &a), c2 = back.GetPixelColor(x, 0, &b);
        EXPECT_EQ(a, b);
        // One step of a premultiplied colour is worth 255 / alpha after the way back. At the
        // lowest alpha, 60, that is 4.25, which bounds the truncation loss.
        EXPECT_NEAR(GetBValue(c1), GetBValue(c2), 4);
    }
}

TEST(BitmapStream, DamagedStreamsThrowAndLeaveTheImageEmpty)
{
    CExtBitmap image = FromFixture("rgb11");
    std::string bytes = Store(image);
    // The cuts fall into different parts: 2 splits the marker, 10 the file header, 60 leaves two
    // bytes of pixels after 4 + 54, and 100 ends within the pixel rows.
    for (size_t cut : {2u, 10u, 60u, 100u}) {
        CExtBitmap back;
        bool thrown = false;
        try {
            LoadStream(back, bytes.substr(0, cut));
        } catch (CException* e) {
            e->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown) << cut;
        EXPECT_TRUE(back.IsEmpty());
    }
}

TEST(BitmapStream, CommandIconStream)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal = FromFixture("rgba6");
    icon.m_bmpHover = FromFixture("rgb11");  // generated-looking: its bit is clear
    std::string bytes = Store(icon);
    // The icon's stream starts with its flags, followed by the images. With flags 0 only the
    // normal image is written, which the size check confirms: the hover image is set but adds no
    // bytes.
    EXPECT_EQ(0u, At(bytes, 0));
    CExtBitmap normal = FromFixture("rgba6");
    EXPECT_EQ(4 + Store(normal).size(), bytes.size());

    icon.m_bmpDisabled = FromFixture("word565_7");
    icon.m_dwFlags = CExtCmdIcon::flagDisabledSupplied;
    bytes = Store(icon);
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CExtCmdIcon back;
    {
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ((DWORD)CExtCmdIcon::flagDisabledSupplied, back.m_dwFlags);
    EXPECT_TRUE(SameRows(icon.m_bmpNormal, back.m_bmpNormal));
    EXPECT_TRUE(SameRows(icon.m_bmpDisabled, back.m_bmpDisabled));
    // The hover image was still set when storing but had no flag, so it must not come back.
    EXPECT_TRUE(back.m_bmpHover.IsEmpty());
}

// Streams for the independent reader: NAME.stream and NAME.bgra (expected
// straight pixels, top row first, from the image before storing).
TEST(StreamFiles, WriteStreamsForTheReader)
{
    // Without the variable the test skips itself, so an ordinary run writes no files.
    std::string out = qlmtest::GetEnv("QLM_STREAM_OUT");
    if (out.empty())
        GTEST_SKIP() << "run by toolkit_bitmap_stream_reader";
    std::wstring dir = qlmtest::UnixToWindowsPath(out);
    struct Item { const char* name; CExtBitmap image; } items[] = {
        {"runs8", RunsImage()}, {"byte9", FromFixture("byte9")}, {"nibble7", FromFixture("nibble7")},
        {"mono13", FromFixture("mono13")}, {"word565_7", FromFixture("word565_7")},
        {"word555_5", FromFixture("word555_5")}, {"rgb11", FromFixture("rgb11")}, {"rgba6", FromFixture("rgba6")},
        {"empty", CExtBitmap()},
    };
    for (Item& item : items) {
        std::string expected;
        // Converts a copy, because the stream must still be written from the image at its own
        // depth.
        CExtBitmap wide = item.image;
        if (!wide.IsEmpty()) {
            ASSERT_TRUE(wide.ConvertTo32Bit());
            CSize size = wide.GetSize();
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    BYTE px[4];
                    wide.GetPixel(x, y, px);
                    // Four bytes per pixel in the order blue, green, red, alpha, so the 11 x 5
                    // image gives 220 bytes. An empty image leaves an empty file.
                    expected.append((const char*)px, 4);
                }
        }
        std::wstring base = dir + L"\\" + std::wstring(item.name, item.name + strlen(item.name));
        ASSERT_TRUE(qlmtest::WriteFileBytes(base + L".stream", Store(item.image)));
        ASSERT_TRUE(qlmtest::WriteFileBytes(base + L".bgra", expected));
    }
}
