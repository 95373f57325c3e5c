// Single pixels, the premultiplied form, parts of images, captures and icons.
#include "BitmapTestSupport.h"
#include "CanvasTestSupport.h"

using namespace bmptest;

namespace {

CExtBitmap LoadFixture(const char* name)
{
    // Loads without conversion, so the tests get the fixture's own depth. EXPECT_TRUE is used
    // because ASSERT_TRUE contains a plain return and cannot stand in a function that returns a
    // value.
    Fixture f = FixtureNamed(name);
    CExtBitmap image;
    EXPECT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    return image;
}

WORD Stored16(const CExtBitmap& image, int x, int y)
{
    // Reads the word straight from the bottom-up rows, low byte first, so that SetPixel is checked
    // against the stored bits and not against GetPixel's decoding. It is valid for 16-bit images
    // only, and x and y must lie inside.
    const BYTE* p = image.GetRows() + image.GetRowBytes() * (image.GetSize().cy - 1 - y) + x * 2;
    return (WORD)(p[0] | (p[1] << 8));
}

}  // namespace

TEST(BitmapPixels, SetPixelPerDepth)
{
    const BYTE pixel[4] = {0x18, 0x84, 0xF8, 0x40};  // blue, green, red, alpha
    // Expected words are built by cutting each channel to its width. In 5-6-5, red 0xF8 / 8 = 31
    // gives 0xF800, green 0x84 / 4 = 33 gives 0x0420 and blue 0x18 >> 3 = 3, together 0xFC23. In
    // 5-5-5, green has only five bits: 0x84 / 8 = 16 gives 0x0200.
    struct Case {
        const char* fixture;
        bool red, green, blue;
        WORD expected;  // stored 16-bit word, unselected channels cleared
    } cases16[] = {
        {"word565_7", true, false, false, (0xF8 / 8) << 11},
        {"word565_7", false, true, false, (0x84 / 4) << 5},
        {"word565_7", true, true, true, (0xF8 / 8) << 11 | (0x84 / 4) << 5 | 0x18 >> 3},
        {"word555_5", true, false, false, (0xF8 / 8) << 10},
        {"word555_5", false, true, true, (0x84 / 8) << 5 | 0x18 >> 3},
    };
    for (const Case& c : cases16) {
        SCOPED_TRACE(c.fixture);
        // Each case starts from a fresh copy, so words written by an earlier case cannot influence
        // it.
        CExtBitmap image = LoadFixture(c.fixture);
        ASSERT_TRUE(image.SetPixel(1, 2, pixel, c.red, c.green, c.blue, true));
        EXPECT_EQ(c.expected, Stored16(image, 1, 2));
    }
    // 24 bits write the selected bytes only and read alpha 255.
    CExtBitmap rgb = LoadFixture("rgb11");
    BYTE before[4], after[4];
    // Taken before the write as the reference for blue and red, which a green-only write must
    // leave alone. This differs from 16 bits, where unselected channels are cleared.
    rgb.GetPixel(3, 1, before);
    ASSERT_TRUE(rgb.SetPixel(3, 1, pixel, false, true, false, true));
    rgb.GetPixel(3, 1, after);
    EXPECT_EQ(before[0], after[0]);
    EXPECT_EQ(0x84, after[1]);
    EXPECT_EQ(before[2], after[2]);
    EXPECT_EQ(255, after[3]);
    // Palette images, outside pixels and empty images are refused.
    CExtBitmap mono = LoadFixture("mono13"), empty;
    EXPECT_FALSE(mono.SetPixel(0, 0, pixel));
    // The image is 11 pixels wide, so x = 11 is the first column outside.
    EXPECT_FALSE(rgb.SetPixel(11, 0, pixel));
    EXPECT_FALSE(rgb.SetPixel(-1, 0, pixel));
    EXPECT_FALSE(empty.SetPixel(0, 0, pixel));
    // Row 5 is the first one below this five-row image. COLORREF(-1) can signal failure because
    // RGB() leaves the top byte 0 and so never produces it.
    EXPECT_EQ(COLORREF(-1), rgb.GetPixelColor(0, 5));
    EXPECT_FALSE(rgb.SetPixelColorAndAlpha(0, 0, COLORREF(-1), -1));
}

TEST(BitmapPixels, PremultipliedForm)
{
    CExtBitmap image;
    ASSERT_TRUE(image.CreateFilled(RGB(200, 100, 50), CSize(2, 1), 128));
    // The conversion rewrites the colour bytes; the flag set next tells GetPixel and SetPixel how
    // to interpret them. Bytes and flag must agree, or colours are scaled twice or not at all.
    image.ConvertAlphaForm(true);
    image.SetPremultipliedFlag(true);
    // With a height of 1 the first stored row is also row 0. The pointer is used through all the
    // following writes and conversions, so these must work in place and not reallocate the pixels.
    const BYTE* p = image.GetRows();
    // c * 128 / 255 truncated.
    EXPECT_EQ(50 * 128 / 255, p[0]);
    // Blue, green and red 50, 100, 200 become 25, 50, 100 at alpha 128.
    EXPECT_EQ(100 * 128 / 255, p[1]);
    EXPECT_EQ(200 * 128 / 255, p[2]);
    EXPECT_EQ(128, p[3]);
    // Reading gives straight colour: c * 255 / A limited to 255.
    BYTE px[4];
    ASSERT_TRUE(image.GetPixel(0, 0, px));
    // Truncating twice loses a little: 25, 50, 100 read back as 49, 99, 199 instead of 50, 100,
    // 200.
    EXPECT_EQ(25 * 255 / 128, px[0]);
    EXPECT_EQ(50 * 255 / 128, px[1]);
    EXPECT_EQ(100 * 255 / 128, px[2]);
    // Writing with alpha multiplies the colour; without alpha stores it as is.
    const BYTE full[4] = {255, 255, 255, 64};
    // Each colour becomes 255 * 64 / 255 = 64, equal to the alpha.
    image.SetPixel(1, 0, full, true, true, true, true);
    EXPECT_EQ(64, p[4]);
    EXPECT_EQ(64, p[7]);
    // Only red is selected and alpha is not, so the raw 255 is stored although the pixel's alpha
    // is 64.
    image.SetPixel(1, 0, full, true, false, false, false);
    EXPECT_EQ(255, p[6]);
    // Back to straight: pixels with alpha 0 stay as they are.
    const BYTE clear[4] = {0, 0, 0, 0};
    // Alpha 0 is the special case on the way back, since c * 255 / A would divide by zero.
    image.SetPixel(1, 0, clear);
    image.ConvertAlphaForm(false);
    EXPECT_EQ(25 * 255 / 128, p[0]);
    EXPECT_EQ(0, p[4]);
    EXPECT_EQ(0, p[7]);
    // A colour above its alpha is limited to 255.
    image.SetPremultipliedFlag(false);
    BYTE* raw = image.GetRows();
    // Written directly to get a state that premultiplying cannot produce: colour 200 above alpha
    // 100. Reading computes 200 * 255 / 100 = 510, which would wrap to 254 in a byte if it were
    // not limited.
    raw[0] = 200, raw[3] = 100;
    image.SetPremultipliedFlag(true);
    ASSERT_TRUE(image.GetPixel(0, 0, px));
    EXPECT_EQ(255, px[0]);
}

TEST(BitmapPixels, AssignFromRect)
{
    CExtBitmap source = LoadFixture("rgb11"), part;
    // A NULL rectangle means the whole image, and like a rectangle covering all of it, it keeps
    // the 24-bit depth. A true part comes out with 32 bits.
    ASSERT_TRUE(part.AssignFromRect(source, NULL));
    EXPECT_EQ(24, part.GetBitsPerPixel());
    RECT whole = {0, 0, 11, 5};
    ASSERT_TRUE(part.AssignFromRect(source, &whole));
    EXPECT_EQ(24, part.GetBitsPerPixel());
    // Right and bottom are exclusive: 7 - 2 = 5 columns and 4 - 1 = 3 rows.
    RECT inner = {2, 1, 7, 4};
    ASSERT_TRUE(part.AssignFromRect(source, &inner));
    EXPECT_EQ(32, part.GetBitsPerPixel());
    EXPECT_EQ(CSize(5, 3), part.GetSize());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(source.GetPixelColor(x + 2, y + 1), part.GetPixelColor(x, y));
    // The right edge 12 passes the width 11. The rectangle is refused, not clipped, and the
    // earlier content of part is dropped.
    RECT outside = {8, 0, 12, 5};
    EXPECT_FALSE(part.AssignFromRect(source, &outside));
    EXPECT_TRUE(part.IsEmpty());
    CExtBitmap empty;
    EXPECT_FALSE(part.AssignFromRect(empty, NULL));
}

TEST(BitmapPixels, CaptureFromDCAndBitmapHandles)
{
    mfctest::Canvas canvas(20, 10, RGB(10, 20, 30));
    RECT red = {5, 2, 8, 4};
    HBRUSH brush = ::CreateSolidBrush(RGB(250, 0, 0));
    ::FillRect(canvas.Handle(), &red, brush);
    ::DeleteObject(brush);
    CExtBitmap image;
    // The red patch starts at (5, 2) on the canvas, so it lands at (1, 1) in the captured image
    // and is 3 x 2 pixels there.
    RECT area = {4, 1, 12, 6};
    ASSERT_TRUE(image.CaptureFromDC(canvas.Handle(), area));
    EXPECT_EQ(CSize(8, 5), image.GetSize());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            BYTE alpha = 0;
            EXPECT_EQ(canvas.Pixel(x + 4, y + 1), image.GetPixelColor(x, y, &alpha)) << x << "," << y;
            EXPECT_EQ(255, alpha);
        }
    RECT empty = {3, 3, 3, 9};
    EXPECT_FALSE(image.CaptureFromDC(canvas.Handle(), empty));
    EXPECT_FALSE(image.CaptureFromDC(NULL, area));

    // A part of a bitmap handle; a part outside it fails.
    ASSERT_TRUE(image.CaptureFromDC(canvas.Handle(), area));
    HBITMAP hBitmap = image.CreateBitmapHandle();
    ASSERT_NE((HBITMAP)NULL, hBitmap);
    CExtBitmap part;
    // Cuts out exactly the red patch, so pixel (0, 0) must be red; an offset or a flipped row
    // order would show the background.
    RECT inside = {1, 1, 4, 3};
    ASSERT_TRUE(part.AssignFromBitmapHandle(hBitmap, &inside));
    EXPECT_EQ(CSize(3, 2), part.GetSize());
    EXPECT_EQ(RGB(250, 0, 0), part.GetPixelColor(0, 0));
    // One column wider than the 8-pixel bitmap.
    RECT beyond = {0, 0, 9, 5};
    EXPECT_FALSE(part.AssignFromBitmapHandle(hBitmap, &beyond));
    EXPECT_TRUE(part.IsEmpty());
    ::DeleteObject(hBitmap);
}

TEST(BitmapPixels, IconsWithAndWithoutAlpha)
{
    // An icon without alpha: opaque exactly where its mask is black.
    const int n = 16;
    // One bit per pixel with rows aligned to 16 bits, so each row takes two bytes. Only the first
    // is ever set: columns 0 to 3 are transparent on even rows, 4 to 7 on odd ones, and 8 to 15
    // are opaque throughout.
    BYTE maskBits[n * 2] = {};
    for (int y = 0; y < n; ++y)
        maskBits[y * 2] = (y % 2 == 0) ? 0xF0 : 0x0F;  // white (transparent) where set
    HBITMAP hMask = ::CreateBitmap(n, n, 1, 1, maskBits);
    CExtBitmap colours = MakeImage(n, n, [](int x, int y, BYTE* p) {
        // Alpha is 0 everywhere, so the colour bitmap carries no usable alpha and opacity has to
        // come from the mask.
        p[0] = (BYTE)(x * 16), p[1] = (BYTE)(y * 16), p[2] = 99, p[3] = 0;
    });
    HBITMAP hColor = colours.CreateBitmapHandle();
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps. They still belong to the test, which is why hMask
    // can serve the second icon and is deleted at the end.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ASSERT_NE((HICON)NULL, hIcon);
    CExtBitmap icon;
    ASSERT_TRUE(icon.AssignFromIcon(hIcon));
    ASSERT_EQ(CSize(n, n), icon.GetSize());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The leftmost pixel is the highest bit. At x = 5, y = 1 the test is 0x0F & 0x04, so
            // the pixel is transparent.
            bool maskSet = (maskBits[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
            BYTE alpha = 0;
            COLORREF c = icon.GetPixelColor(x, y, &alpha);
            EXPECT_EQ(maskSet ? 0 : 255, alpha) << x << "," << y;
            if (!maskSet) {
                EXPECT_EQ(RGB(99, y * 16, x * 16), c) << x << "," << y;
            }
        }
    ::DestroyIcon(hIcon);
    ::DeleteObject(hColor);

    // An icon with alpha keeps it.
    CExtBitmap alphaImage = MakeImage(n, n, [](int x, int y, BYTE* p) {
        p[0] = 200, p[1] = 100, p[2] = 50, p[3] = (BYTE)(x < 8 ? 255 : 0);
    });
    HBITMAP hAlpha = alphaImage.CreateBitmapHandle();
    ICONINFO ii2 = {TRUE, 0, 0, hMask, hAlpha};
    hIcon = ::CreateIconIndirect(&ii2);
    ASSERT_TRUE(icon.AssignFromIcon(hIcon));
    BYTE alpha = 0;
    EXPECT_EQ(RGB(50, 100, 200), icon.GetPixelColor(3, 3, &alpha));
    EXPECT_EQ(255, alpha);
    // The mask calls column 12 opaque, so an alpha of 0 here proves that the image's own alpha was
    // used.
    icon.GetPixelColor(12, 3, &alpha);
    EXPECT_EQ(0, alpha);
    ::DestroyIcon(hIcon);
    ::DeleteObject(hAlpha);
    ::DeleteObject(hMask);
    // A NULL icon counts as success and empties the image.
    EXPECT_TRUE(icon.AssignFromIcon(NULL));
    EXPECT_TRUE(icon.IsEmpty());
}

TEST(BitmapPixels, CreateFilledAndCopies)
{
    CExtBitmap image;
    EXPECT_FALSE(image.CreateFilled(RGB(1, 2, 3), CSize(0, 4)));
    ASSERT_TRUE(image.CreateFilled(RGB(1, 2, 3), CSize(3, 4), 77));
    image.SetBitmapFlags(0x12);
    CExtBitmap copy(image);
    EXPECT_EQ(0x12u, copy.GetBitmapFlags());
    BYTE alpha;
    EXPECT_EQ(RGB(1, 2, 3), copy.GetPixelColor(2, 3, &alpha));
    EXPECT_EQ(77, alpha);
    CExtBitmap empty;
    // Assigning an empty image must release what the target held, not leave the old pixels in
    // place.
    copy = empty;
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(CSize(0, 0), copy.GetSize());
    EXPECT_FALSE(copy.ConvertTo32Bit());
    // Sizes beyond the limit are refused without allocating.
    EXPECT_FALSE(image.CreateFilled(0, CSize(40000, 2)));
    // At 32 bits this would need 1.6 billion bytes.
    EXPECT_FALSE(image.CreateFilled(0, CSize(20000, 20000)));
}
