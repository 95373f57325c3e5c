// Pixel effects, colour helpers and regions cut from images.
#include "BitmapTestSupport.h"
#include <ExtColor.h>
#include <cmath>

using namespace bmptest;

namespace {

CExtBitmap Solid(COLORREF c, int cx = 1, int cy = 1, BYTE alpha = 255)
{
    CExtBitmap image;
    image.CreateFilled(c, CSize(cx, cy), alpha);
    return image;
}

COLORREF Color(const CExtBitmap& image, int x = 0, int y = 0, BYTE* alpha = NULL)
{
    // A caller that passes alpha gets that byte through the pointer; the returned COLORREF carries
    // red, green and blue.
    return image.GetPixelColor(x, y, alpha);
}

// A row of distinct colours: pixel x is RGB(x, 10 + x, 20).
CExtBitmap Row(int cx, int cy = 1)
{
    // Green also grows by 40 per row, so in Row(1, 3) the bottom pixel is RGB(0, 10 + 0 + 80, 20)
    // = RGB(0, 90, 20). Bytes are written blue, green, red, alpha.
    return MakeImage(cx, cy, [](int x, int y, BYTE* p) {
        p[0] = 20, p[1] = (BYTE)(10 + x + 40 * y), p[2] = (BYTE)x, p[3] = 255;
    });
}

}  // namespace

TEST(BitmapEffects, FlipAndRotate)
{
    // After the flip column x holds what stood at 4 - x, which is RGB(4 - x, 10 + (4 - x), 20).
    CExtBitmap image = Row(5);
    RECT all = {0, 0, 5, 1};
    ASSERT_TRUE(image.FlipHorizontal(&all));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(RGB(4 - x, 14 - x, 20), Color(image, x));  // the middle column stays
    // Asking for neither direction is reported as failure, not as a successful no-op.
    EXPECT_FALSE(image.Flip(false, false));
    CExtBitmap tall = Row(1, 3);
    ASSERT_TRUE(tall.Flip(false, true));
    EXPECT_EQ(RGB(0, 90, 20), Color(tall, 0, 0));

    // 2 x 1 (A, B): 90 degrees puts A on top, 270 puts B on top.
    CExtBitmap ab = Row(2), turned;
    ASSERT_TRUE(turned.AssignRotated(ab, 90, 1, 2, 1, true, true));
    EXPECT_EQ(CSize(1, 2), turned.GetSize());
    EXPECT_EQ(Color(ab, 0), Color(turned, 0, 0));
    ASSERT_TRUE(turned.AssignRotated(ab, 270, 1, 2, 1, true, true));
    EXPECT_EQ(Color(ab, 1), Color(turned, 0, 0));
    ASSERT_TRUE(turned.AssignRotated(ab, 180, 1, 2, 1, true, true));
    EXPECT_EQ(Color(ab, 1), Color(turned, 0, 0));

    // Three 2 x 3 frames side by side, rotated into a column of 3 x 2 frames.
    CExtBitmap strip = Row(6, 3);
    // The numbers after the angle are the frame count and one frame's width and height. Turning
    // clockwise sends source pixel (k * 2 + x, y) to column 2 - y, row k * 2 + x: the first pixel
    // of the second frame, (2, 0), lands at (2, 2).
    ASSERT_TRUE(turned.AssignRotated(strip, 90, 3, 2, 3, true, false));
    EXPECT_EQ(CSize(3, 6), turned.GetSize());
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(Color(strip, k * 2 + x, y), Color(turned, 3 - 1 - y, k * 2 + x));
    // Frames not inside the source, bad angles and small depths are refused.
    EXPECT_FALSE(turned.AssignRotated(strip, 90, 4, 2, 3, true, false));
    // The target still held the 3 x 6 result of the call before, so this shows that a refused
    // rotation empties it.
    EXPECT_TRUE(turned.IsEmpty());
    EXPECT_FALSE(turned.AssignRotated(strip, 45, 1, 2, 3, true, false));
    // A frame height of 4 does not fit the strip's 3 rows.
    EXPECT_FALSE(turned.AssignRotated(strip, 90, 1, 2, 4, true, false));
    EXPECT_FALSE(turned.AssignRotated(strip, 90, 2, 2, 2, false, false));
}

TEST(BitmapEffects, EdgeCasesOfEffectsAndColourHelpers)
{
    // Grayscale of pure red, plain and tinted red.
    CExtBitmap red = Solid(RGB(255, 0, 0));
    // Red weighs about 0.299 in the grey value: 255 * 0.299 = 76.2, kept as 76.
    red.ConvertToGrayscale();
    EXPECT_EQ(RGB(76, 76, 76), Color(red));
    red = Solid(RGB(255, 0, 0));
    red.ConvertToGrayscale(RGB(255, 0, 0));
    // The tint gives hue and saturation, the grey value gives the lightness. ColorHLStoRGB takes
    // hue, lightness, saturation, whereas ColorRGBtoHLS returns hue, saturation, lightness, so the
    // last two are easily swapped.
    EXPECT_EQ(ColorHLStoRGB(0.0, 76 / 255.0, 1.0), Color(red));

    // A premultiplied image stays premultiplied, its colour multiplied again.
    CExtBitmap pre = Solid(RGB(255, 0, 0), 1, 1, 128);
    // Converting the colours and setting the flag are separate steps, and both are needed before
    // the effect can see a premultiplied image.
    pre.ConvertAlphaForm(true);
    pre.SetPremultipliedFlag(true);
    pre.ConvertToGrayscale();
    EXPECT_TRUE(pre.IsPremultiplied());
    EXPECT_EQ(pre.GetRows()[0], pre.GetRows()[2]);
    // The grey 76 times alpha 128 / 255 is about 38; the bound is 39, leaving one step for
    // rounding. Without the second multiplication the byte would stay near 76.
    EXPECT_LE(pre.GetRows()[0], 128 * 76 / 255 + 1);

    // Alpha by colour range.
    CExtBitmap range = MakeImage(4, 1, [](int x, int, BYTE* p) {
        BYTE v[4] = {255, 254, 224, 223};
        p[0] = p[1] = p[2] = v[x], p[3] = 255;
    });
    // Copied first, because the second key below needs the pixels with their alpha still at 255.
    CExtBitmap white = range;
    // The tolerance reaches upwards from the key only: with key 255 the value 254 stays opaque,
    // although it is just 1 away. With key 224 below, 224 to 255 match and 223 does not.
    white.SetAlphaByColorRange(RGB(255, 255, 255), RGB(32, 32, 32), 0);
    BYTE a[4];
    for (int x = 0; x < 4; ++x)
        Color(white, x, 0, &a[x]);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(255, a[1]);
    range.SetAlphaByColorRange(RGB(224, 224, 224), RGB(32, 32, 32), 0);
    for (int x = 0; x < 4; ++x)
        Color(range, x, 0, &a[x]);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(0, a[2]);
    EXPECT_EQ(255, a[3]);

    // Alpha by colour keys.
    CExtBitmap keys = Row(3);
    RECT all = {0, 0, 3, 1};
    // The first key makes its colour transparent, the second makes its colour opaque, and pixels
    // matching neither take the given alpha, 77.
    keys.SetAlphaByColorKeys(all, 77, RGB(0, 10, 20), RGB(1, 11, 20));
    for (int x = 0; x < 3; ++x)
        Color(keys, x, 0, &a[x]);
    EXPECT_EQ(0, a[0]);
    EXPECT_EQ(255, a[1]);
    EXPECT_EQ(77, a[2]);
    // Without keys the alpha goes to the pixels of the rectangle whatever their colour, so pixel 0
    // loses the 0 it got above.
    keys.SetAlphaByColorKeys(all, 9);
    Color(keys, 0, 0, &a[0]);
    EXPECT_EQ(9, a[0]);

    // Alpha scaling.
    CExtBitmap fade = MakeImage(3, 1, [](int x, int, BYTE* p) {
        BYTE v[3] = {200, 0, 100};
        p[0] = p[1] = p[2] = 9, p[3] = v[x];
    });
    CExtBitmap raise = fade;
    // A negative factor scales alpha towards 0: 200 * (1 - 0.5) = 100, and 0 stays 0.
    ASSERT_TRUE(fade.AdjustAlpha(-0.5));
    Color(fade, 0, 0, &a[0]);
    Color(fade, 1, 0, &a[1]);
    EXPECT_EQ(100, a[0]);
    EXPECT_EQ(0, a[1]);
    // A positive factor closes part of the gap to 255: 100 + 155 * 0.5 = 177.5, cut to 177.
    ASSERT_TRUE(raise.AdjustAlpha(0.5));
    Color(raise, 2, 0, &a[2]);
    EXPECT_EQ(177, a[2]);

    // HLS with all deltas 0 touches nothing, not even the premultiplied flag.
    CExtBitmap hls = Solid(RGB(10, 200, 30), 1, 1, 100);
    hls.ConvertAlphaForm(true);
    hls.SetPremultipliedFlag(true);
    // COLORREF(-1) has its high byte set, which RGB() never does, so no pixel colour equals it and
    // nothing is excluded.
    ASSERT_TRUE(hls.AdjustHLS(COLORREF(-1), 0, 0, 0, 0));
    EXPECT_TRUE(hls.IsPremultiplied());
    // A real change leaves the image with straight alpha, hence the cleared flag. Lightness -1.0
    // takes any colour to black.
    ASSERT_TRUE(hls.AdjustHLS(COLORREF(-1), 0, 0, -1.0, 0));
    EXPECT_FALSE(hls.IsPremultiplied());
    EXPECT_EQ(RGB(0, 0, 0), Color(hls));
    CExtBitmap excluded = Solid(RGB(250, 250, 250));
    // 250 lies between 240 and 240 + 16, so the pixel is excluded and keeps its colour although
    // the lightness change would make it black.
    excluded.AdjustHLS(RGB(240, 240, 240), RGB(16, 16, 16), 0, -1.0, 0);
    EXPECT_EQ(RGB(250, 250, 250), Color(excluded));

    // Hue colouring keeps lightness and skips the excluded colour.
    CExtBitmap hue = Row(2);
    ASSERT_TRUE(hue.ColorizeHue(RGB(0, 10, 20), RGB(0, 0, 255)));
    EXPECT_EQ(RGB(0, 10, 20), Color(hue, 0));
    double h, s, l;
    ColorRGBtoHLS(Color(hue, 1), &h, &s, &l);
    // Blue has hue 2/3. The margin is wide because a colour this dark has few 8-bit steps in which
    // to express a hue.
    EXPECT_NEAR(2.0 / 3.0, h, 0.02);

    // Palette images are left alone.
    Fixture mono = FixtureNamed("mono13");
    CExtBitmap palette;
    palette.LoadFromBuffer(mono.bmp.data(), (UINT)mono.bmp.size());
    // Alpha cannot be scaled in a palette image, but flipping only moves pixels and still works.
    EXPECT_FALSE(palette.AdjustAlpha(0.5));
    EXPECT_TRUE(palette.Flip(true, false));
    RECT outside = {20, 0, 30, 1};
    // The rectangle starts at column 20 of a 3-pixel row, so it covers no pixel and the call
    // fails.
    EXPECT_FALSE(Row(3).AdjustAlpha(0.5, &outside));

    // Colour helpers.
    ColorRGBtoHLS(RGB(255, 0, 0), &h, &s, &l);
    EXPECT_DOUBLE_EQ(0.0, h);
    EXPECT_DOUBLE_EQ(1.0, s);
    EXPECT_DOUBLE_EQ(0.5, l);
    ColorRGBtoHLS(RGB(0, 0, 255), &h, &s, &l);
    // Hue runs from 0 to 1 for a full turn: blue at 240 degrees is 2/3, yellow at 60 degrees is
    // 1/6.
    EXPECT_NEAR(2.0 / 3.0, h, 1e-12);
    ColorRGBtoHLS(RGB(255, 255, 0), &h, &s, &l);
    EXPECT_NEAR(1.0 / 6.0, h, 1e-12);
    EXPECT_EQ(RGB(255, 0, 0), ColorHLStoRGB(0, 0.5, 1));
    // With saturation 0 the hue has no effect, and 0.5 * 255 = 127.5 is cut to 127, not rounded
    // up.
    EXPECT_EQ(RGB(127, 127, 127), ColorHLStoRGB(0.3, 0.5, 0));
    EXPECT_EQ(RGB(0, 0, 0), ColorAdjustHLS(RGB(120, 40, 200), 0, -1, 0));
    // Weight 30 means 30 percent of the first colour. Blue is 171 * 0.7 = 119.7, rounded to 120.
    EXPECT_EQ(RGB(30, 70, 120), ColorMixByWeight(RGB(100, 0, 0), RGB(0, 100, 171), 30));
    // Weight 100 counts in thousandths, not percent: a tenth of the first colour, 100 * 0.1 = 10,
    // and nine tenths of the second. Weight 500 likewise gives half of each.
    EXPECT_EQ(RGB(10, 90, 0), ColorMixByWeight(RGB(100, 0, 0), RGB(0, 100, 0), 100));
    EXPECT_EQ(RGB(50, 50, 0), ColorMixByWeight(RGB(100, 0, 0), RGB(0, 100, 0), 500));
    EXPECT_EQ(RGB(1, 2, 3), ColorMixByAlpha(RGB(1, 2, 3), RGB(9, 9, 9), 255));
    EXPECT_EQ(RGB(9, 9, 9), ColorMixByAlpha(RGB(1, 2, 3), RGB(9, 9, 9), 0));
    // An alpha above 255 acts as 255, so the first colour comes back unmixed.
    EXPECT_EQ(RGB(255, 0, 255), ColorMixByAlpha(RGB(255, 0, 255), RGB(0, 255, 0), 300));
}

TEST(BitmapEffects, HlsRoundTripWithinOne)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 13) {
                double h, s, l;
                ColorRGBtoHLS(RGB(r, g, b), &h, &s, &l);
                // The arguments change places here: lightness goes before saturation. The
                // tolerance of one allows for fractions lost on the way back to bytes.
                COLORREF back = ColorHLStoRGB(h, l, s);
                ASSERT_LE(std::abs((int)GetRValue(back) - r), 1) << r << "," << g << "," << b;
                ASSERT_LE(std::abs((int)GetGValue(back) - g), 1) << r << "," << g << "," << b;
                ASSERT_LE(std::abs((int)GetBValue(back) - b), 1) << r << "," << g << "," << b;
                ASSERT_LE(std::abs((int)GetRValue(ColorAdjustHLS(RGB(r, g, b), 0, 0, 0)) - r), 1);
            }
}

TEST(BitmapEffects, ColourCounts)
{
    // Of the 12 pixels 4 fall on each remainder of 3, so black, remainder 0, is counted 4 times.
    CExtBitmap image = MakeImage(4, 3, [](int x, int y, BYTE* p) {
        p[0] = 0, p[1] = 0, p[2] = (BYTE)((x + y) % 3), p[3] = 255;
    });
    CMap<COLORREF, COLORREF, DWORD, DWORD> counts;
    // The return value is the image's bits per pixel; the number of distinct colours is the size
    // of the map.
    EXPECT_EQ(32, image.CountColors(counts));
    EXPECT_EQ(3, counts.GetCount());
    DWORD n = 0;
    ASSERT_TRUE(counts.Lookup(RGB(0, 0, 0), n));
    EXPECT_EQ(4u, n);
    CArray<COLORREF, COLORREF> list;
    EXPECT_EQ(32, image.GetColorList(list));
    EXPECT_EQ(3, list.GetSize());
}

TEST(BitmapEffects, RegionsFollowThePixels)
{
    // A checkerboard of 1 x 1 cells: 120 x 70 gives 4200 rectangles, more
    // than two batches of 2000.
    const int cx = 120, cy = 70;
    // Pixels off the key have blue 0, so none of them equals the key whatever x is.
    CExtBitmap board = MakeImage(cx, cy, [](int x, int y, BYTE* p) {
        bool key = (x + y) % 2 == 0;
        p[0] = key ? 255 : 0, p[1] = 0, p[2] = key ? 255 : (BYTE)x, p[3] = 255;
    });
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "plain");
        HRGN rgn = board.CreateRegion(mirror, RGB(255, 0, 255));
        ASSERT_NE((HRGN)NULL, rgn);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                // Region column x shows image column 119 - x. As the width is even, mirroring
                // swaps the two colours of the board, so a mirror flag without effect would fail
                // at the first pixel.
                int sx = mirror ? cx - 1 - x : x;
                bool opaque = (sx + y) % 2 != 0;
                ASSERT_EQ(opaque, ::PtInRegion(rgn, x, y) != FALSE) << x << "," << y;
            }
        ::DeleteObject(rgn);
    }
    // Tolerance widens the key; an all-key image gives an empty region.
    HRGN rgn = board.CreateRegion(false, RGB(0, 0, 0), RGB(255, 0, 255));
    RECT box;
    // Key 0 with tolerance 255 in red and blue takes in both kinds of cell, since green is 0
    // throughout.
    EXPECT_EQ(NULLREGION, ::GetRgnBox(rgn, &box));
    ::DeleteObject(rgn);
    CExtBitmap key = Solid(RGB(255, 0, 255), 5, 5);
    // No key is passed, so this also pins the default key to RGB(255, 0, 255).
    rgn = key.CreateRegion(false);
    // An empty region is still a GDI object, distinct from NULL, and the caller has to delete it.
    ASSERT_NE((HRGN)NULL, rgn);
    EXPECT_EQ(NULLREGION, ::GetRgnBox(rgn, &box));
    ::DeleteObject(rgn);
    // A 24-bit image is converted first.
    Fixture f = FixtureNamed("rgb11");
    CExtBitmap rgb;
    rgb.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size());
    rgn = rgb.CreateRegion(false);
    EXPECT_EQ(SIMPLEREGION, ::GetRgnBox(rgn, &box));
    ::DeleteObject(rgn);
}

TEST(BitmapEffects, SkinCornerRegions)
{
    // Opaque corners with an alpha range of 0 to 0: no region.
    CExtBitmap opaque = Solid(RGB(1, 2, 3), 10, 10);
    // The 3-pixel corners keep their size while the 10 x 10 image is spread over 40 x 30. Image
    // pixel (9, 9) therefore belongs to destination pixel (39, 29), measured from the far edges.
    RECT dst = {0, 0, 40, 30}, corners = {3, 3, 3, 3};
    EXPECT_EQ((HRGN)NULL, opaque.CreateSkinCornerRegionWhole(false, dst, corners, 0, 0));
    // Transparent corner pixels are cut out of the destination.
    CExtBitmap rounded = MakeImage(10, 10, [](int x, int y, BYTE* p) {
        p[0] = p[1] = p[2] = 5, p[3] = (x == 0 && y == 0) || (x == 9 && y == 9) ? 0 : 255;
    });
    HRGN rgn = rounded.CreateSkinCornerRegionWhole(false, dst, corners, 0, 0);
    ASSERT_NE((HRGN)NULL, rgn);
    EXPECT_FALSE(::PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(::PtInRegion(rgn, 1, 0));
    EXPECT_FALSE(::PtInRegion(rgn, 39, 29));
    EXPECT_TRUE(::PtInRegion(rgn, 39, 0));
    ::DeleteObject(rgn);
    // Mirrored, the top-left cut moves to the corner's other column.
    rgn = rounded.CreateSkinCornerRegionWhole(true, dst, corners, 0, 0);
    EXPECT_TRUE(::PtInRegion(rgn, 0, 0));
    // The corner stays at the left of the destination and is mirrored within its 3 columns: column
    // 0 becomes 3 - 1 - 0 = 2.
    EXPECT_FALSE(::PtInRegion(rgn, 2, 0));
    ::DeleteObject(rgn);
}
