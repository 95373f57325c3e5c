// Loading BMP data of every depth and compression from every source: each
// fixture must give exactly the pixels its pattern encodes.
#include "BitmapTestSupport.h"

using namespace bmptest;

namespace {

enum class Source { resource, bufferWithHeader, bufferWithoutHeader, file, archive };

// Hands the same fixture to the loader named by the source. The conversion argument is true in all
// five calls, so the caller can expect 32 bits whatever depth the fixture has.
bool LoadFrom(CExtBitmap& image, const Fixture& f, Source source, const qlmtest::TempDir& dir)
{
    switch (source) {
    case Source::resource:
        return image.LoadFromResource(MAKEINTRESOURCEW(f.resourceId), RT_BITMAP, NULL, true);
    case Source::bufferWithHeader:
        return image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size(), true);
    case Source::bufferWithoutHeader: {
        // Dib() yields the bitmap without its file header, and the last argument tells the loader
        // so. The local string must stay alive until the load returns, because only its pointer is
        // passed.
        std::string dib = f.Dib();
        return image.LoadFromBuffer(dib.data(), (UINT)dib.size(), true, false, true);
    }
    case Source::file: {
        std::wstring path = dir / (std::wstring(f.name.begin(), f.name.end()) + L".bmp");
        // The file has to exist before CreateFileW runs, since OPEN_EXISTING never creates one.
        EXPECT_TRUE(qlmtest::WriteFileBytes(path, f.bmp));
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        CFile file(h);
        return image.LoadFromFile(&file, true);
    }
    case Source::archive: {
        // CMemFile attaches to the fixture's own bytes instead of copying them. The cast drops
        // const only to suit the constructor; a loading archive just reads.
        CMemFile file((BYTE*)f.bmp.data(), (UINT)f.bmp.size());
        CArchive ar(&file, CArchive::load);
        return image.LoadFromArchive(ar, true);
    }
    }
    return false;
}

}  // namespace

TEST(BitmapLoad, EveryFixtureFromEverySourceGivesItsPattern)
{
    std::vector<Fixture> fixtures = LoadFixtures();
    // Guards the loop below: with a short or empty fixture list it would pass while checking
    // little or nothing.
    ASSERT_GE(fixtures.size(), 15u);
    qlmtest::TempDir dir;
    for (const Fixture& f : fixtures) {
        for (Source source : {Source::resource, Source::bufferWithHeader, Source::bufferWithoutHeader, Source::file,
                              Source::archive}) {
            // A fixture with resource ID 0 has no resource to load, so the other four sources
            // cover it.
            if (source == Source::resource && f.resourceId == 0)
                continue;
            SCOPED_TRACE(f.name + " from source " + std::to_string((int)source));
            CExtBitmap image;
            ASSERT_TRUE(LoadFrom(image, f, source, dir));
            EXPECT_EQ(32, image.GetBitsPerPixel());
            EXPECT_TRUE(PixelsEqual(image, f.bgra, f.cx, f.cy));
        }
    }
}

TEST(BitmapLoad, KeepsTheDepthWithoutConversion)
{
    // The two 32-bit fixtures differ in alphaMask: rgba6 has one right after loading, rgba_fields5
    // reports 0 until it is converted.
    struct Case { const char* name; int bpp; DWORD alphaMask; } cases[] = {
        {"mono13", 1, 0}, {"nibble7", 4, 0}, {"byte9", 8, 0}, {"rle8", 8, 0}, {"rle4", 4, 0},
        {"word555_5", 16, 0}, {"word565_7", 16, 0}, {"rgb11", 24, 0}, {"rgba6", 32, 0xFF000000},
        {"rgba_fields5", 32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f = FixtureNamed(c.name);
        CExtBitmap image;
        ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
        EXPECT_EQ(c.bpp, image.GetBitsPerPixel());
        EXPECT_EQ(c.alphaMask, image.GetAlphaMask());
        EXPECT_EQ(CSize(f.cx, f.cy), image.GetSize());
        EXPECT_EQ(0u, image.GetBitmapFlags());
    }
}

TEST(BitmapLoad, BitFieldsAt32BitsGetTheirAlphaMaskFromConversion)
{
    Fixture f = FixtureNamed("rgba_fields5");
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    EXPECT_EQ(0u, image.GetAlphaMask());
    // The image already has 32 bits, yet the call is not a no-op: it sets the alpha mask that was
    // 0 a line earlier.
    ASSERT_TRUE(image.ConvertTo32Bit());
    EXPECT_EQ(0xFF000000u, image.GetAlphaMask());
    // The alpha bytes are kept as stored.
    EXPECT_TRUE(PixelsEqual(image, f.bgra, f.cx, f.cy));
}

TEST(BitmapLoad, PixelZeroZeroIsInTheLastStoredRow)
{
    Fixture f = FixtureNamed("rgb11");
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    // Rows are stored bottom-up, so visible row y starts at GetRowBytes() * (cy - 1 - y). For this
    // 11 x 5 image with 36-byte rows, row 0 starts at byte 144.
    const BYTE* lastRow = image.GetRows() + image.GetRowBytes() * (f.cy - 1);
    BYTE px[4];
    ASSERT_TRUE(image.GetPixel(0, 0, px));
    EXPECT_EQ(lastRow[0], px[0]);
    EXPECT_EQ(lastRow[1], px[1]);
    EXPECT_EQ(lastRow[2], px[2]);
    EXPECT_EQ(255, px[3]);
    // Palette images cannot be read pixel by pixel.
    Fixture mono = FixtureNamed("mono13");
    ASSERT_TRUE(image.LoadFromBuffer(mono.bmp.data(), (UINT)mono.bmp.size()));
    EXPECT_FALSE(image.GetPixel(0, 0, px));
}

TEST(BitmapLoad, ResolutionIsKeptAndMissingResourcesFail)
{
    Fixture f = FixtureNamed("rgb11");
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    EXPECT_EQ(2835, image.GetBitmapInfoHeader()->biXPelsPerMeter);
    // A failed load also drops the picture that was there before, so the object ends up empty.
    EXPECT_FALSE(image.LoadFromResource(MAKEINTRESOURCEW(999), RT_BITMAP));
    EXPECT_TRUE(image.IsEmpty());
    // MFC throws exceptions by pointer, and the catcher must call Delete on them. The inner
    // handler does that and throws an int, which EXPECT_THROW can match by type.
    EXPECT_THROW(
        {
            try {
                image.LoadFromResource(MAKEINTRESOURCEW(999), RT_BITMAP, NULL, false, true);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}
