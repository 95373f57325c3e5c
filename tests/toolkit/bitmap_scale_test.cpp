// Resampling: the kernels, Box exactness, Bicubic against a small model of
// the weights table, alpha and 16-bit images.
#include "BitmapTestSupport.h"
#include <cmath>
#include <string.h>

using namespace bmptest;

namespace {

const double kPi = 3.14159265358979323846;

// The weights table as specified, in doubles, applied to one line of bytes
// (value + 0.5 truncated, limited to [0, 255]).
std::vector<int> ModelLine(const std::vector<int>& src, int D, const CExtBitmap::Filter& filter)
{
    int S = (int)src.size();
    // When shrinking, the kernel is stretched by 1 / scale so that every source pixel contributes.
    // From 7 to 3 pixels a kernel of width 2 reaches 2 / (3 / 7) = 4.67 source pixels to each
    // side, and f shrinks the distances to match.
    double scale = (double)D / S, width = filter.GetWidth(), support = width, f = 1.0;
    if (scale < 1.0)
        support = width / scale, f = scale;
    int window = 2 * (int)std::ceil(support) + 1;
    std::vector<int> out;
    for (int i = 0; i < D; ++i) {
        // Maps the centre of target pixel i to source coordinates. For 7 to 3 pixels, i = 0 gives
        // 0.5 * 7 / 3 - 0.5 = 0.67.
        double centre = (i + 0.5) / scale - 0.5;
        int left = std::max(0, (int)std::floor(centre - support));
        int right = std::min((int)std::ceil(centre + support), S - 1);
        // Floor and ceil can yield one entry more than the window holds. With support 2 the window
        // is 5, but a centre of 3.5 spans 1 to 6, which is six entries, so the first is dropped.
        if (right - left + 1 > window) {
            if (left < S) ++left;
            else --right;
        }
        std::vector<double> w;
        double total = 0;
        for (int k = left; k <= right; ++k) {
            w.push_back(filter.Evaluate((centre - k) * f) * f);
            total += w.back();
        }
        // Weights cut off at the ends of the line leave a total other than 1, which would darken
        // or brighten the edges. Dividing by the total corrects that; a total of 0 or less is left
        // alone.
        if (total > 0 && total != 1)
            for (double& v : w)
                v /= total;
        double sum = 0;
        for (int k = left; k <= right; ++k)
            sum += w[k - left] * src[k];
        // Kernels with negative lobes can push the sum below 0 or above 255, hence the limit on
        // the next line.
        int v = (int)(sum + 0.5);
        out.push_back(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    return out;
}

// A 24-bit grey line, read from BMP bytes made here.
CExtBitmap Line24(const std::vector<int>& values)
{
    int width = (int)values.size();
    // BMP rows are padded to a multiple of 4 bytes: 7 pixels take 21 bytes and are stored in 24.
    DWORD rowBytes = (width * 3 + 3) / 4 * 4;
    // 54 bytes are the 14-byte file header plus the 40-byte info header. Filling with zeros also
    // takes care of the row padding and the header fields not set below.
    std::string bmp(54 + rowBytes, '\0');
    BITMAPINFOHEADER ih = {sizeof(ih), width, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    memcpy(&bmp[14], &ih, sizeof(ih));
    bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54;
    // The three channels get the same value, so a test may compare any one of them with the model.
    for (int x = 0; x < width; ++x)
        bmp[54 + x * 3] = bmp[55 + x * 3] = bmp[56 + x * 3] = (char)values[x];
    CExtBitmap image;
    EXPECT_TRUE(image.LoadFromBuffer(bmp.data(), (UINT)bmp.size()));
    EXPECT_EQ(24, image.GetBitsPerPixel());
    return image;
}

}  // namespace

TEST(BitmapScale, FilterKernels)
{
    CExtBitmap::Filter bicubic(CExtBitmap::Filter::bicubic);
    EXPECT_NEAR(8.0 / 9.0, bicubic.GetParam(2), 1e-12);
    EXPECT_EQ(10, bicubic.GetParamCount());
    // Valid parameter indices run from 0 to 9. Writing to index 10 has no effect, and reading it
    // gives 0.
    bicubic.SetParam(10, 5.0);
    EXPECT_EQ(0.0, bicubic.GetParam(10));
    EXPECT_FALSE(bicubic.IsWidthAdjustable());
    EXPECT_EQ(CString(L"Bicubic"), bicubic.GetName());
    // The values follow from the kernel formulas: Linear gives 1 - 0.25 = 0.75, Sinc gives sin(pi
    // / 2) / (pi / 2) = 2 / pi. Box is probed at 0.5 to show that its edge belongs to it. Type 20
    // lies outside the table and evaluates to 0. Plain numbers are used so that the number of each
    // type is pinned too.
    struct Case { int type; double width; const wchar_t* name; double x, value; } cases[] = {
        {0, 0.5, L"Box", 0.5, 1.0},         {1, 1, L"Linear", -0.25, 0.75},
        {2, 1, L"Bilinear", 0.25, 0.75},     {3, 1, L"Hermite", 0.5, 0.5},
        {4, 1, L"Sinc", 0.5, 2 / kPi},      {5, 2, L"Catmull-Rom", 1.5, -0.0625},
        {6, 2, L"B-Spline", 0, 4.0 / 6},    {7, 0.5, L"Blackman", 0, 1.0},
        {8, 3, L"Lanczos", 0, 1.0},          {9, 1, L"Quadratic", 1.0, 0.125},
        {10, 3, L"Gaussian", 0, 1 / std::sqrt(2 * kPi)}, {11, 0.5, L"Hamming", 0, 1.0},
        {20, 1, L"", 0.0, 0.0}};
    for (const Case& c : cases) {
        CExtBitmap::Filter filter(c.type);
        EXPECT_EQ(c.width, filter.GetWidth()) << c.type;
        EXPECT_EQ(CString(c.name), filter.GetName()) << c.type;
        EXPECT_NEAR(c.value, filter.Evaluate(c.x), 1e-9) << c.type;
    }
    CExtBitmap::Filter box(CExtBitmap::Filter::box);
    box.SetWidth(2);
    // A width set by hand survives a change of type; only ResetWidth returns to the default of the
    // current type, here 1 for linear.
    box.SetType(CExtBitmap::Filter::linear);
    EXPECT_EQ(2.0, box.GetWidth());
    box.ResetWidth();
    EXPECT_EQ(1.0, box.GetWidth());
}

TEST(BitmapScale, BoxDoublesAndAveragesExactly)
{
    CExtBitmap small = MakeImage(16, 16, [](int x, int y, BYTE* p) {
        // The largest values are 15 * 13 + 15 = 210, 165 and 225, so no channel wraps around in a
        // byte.
        p[0] = (BYTE)(x * 13 + y), p[1] = (BYTE)(y * 11), p[2] = (BYTE)(x * y), p[3] = 255;
    });
    CExtBitmap big = small;
    ASSERT_TRUE(big.ScaleBox(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(small.GetPixelColor(x / 2, y / 2), big.GetPixelColor(x, y)) << x << "," << y;
    CExtBitmap back = big;
    // Each target pixel averages four equal pixels, so shrinking must return the original without
    // any rounding loss.
    ASSERT_TRUE(back.ScaleBox(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(small.GetPixelColor(x, y), back.GetPixelColor(x, y));
    // Averages of two different pixels: (a + b) / 2 + 0.5 truncated.
    CExtBitmap pair = Line24({10, 21, 100, 200});
    ASSERT_TRUE(pair.Scale(2, 1, CExtBitmap::Filter(CExtBitmap::Filter::box)));
    // (10 + 21) / 2 = 15.5 shows the rounding: adding 0.5 gives 16, plain truncation would give
    // 15.
    EXPECT_EQ(RGB(16, 16, 16), pair.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(150, 150, 150), pair.GetPixelColor(1, 0));
}

TEST(BitmapScale, BicubicLinesFollowTheWeightsTable)
{
    CExtBitmap::Filter bicubic(CExtBitmap::Filter::bicubic), catmull(CExtBitmap::Filter::catmullRom),
        lanczos(CExtBitmap::Filter::lanczos);
    // The lines cover shrinking and enlarging, and the jumps between 0 and 255 provoke over- and
    // undershoot. They are so short that the kernels reach past both ends, which exercises the
    // clipping and normalising of weights.
    struct Case { std::vector<int> src; int D; const CExtBitmap::Filter* filter; } cases[] = {
        {{0, 255, 30, 200, 90, 10, 250}, 3, &bicubic},
        {{0, 255, 30}, 7, &bicubic},
        {{0, 255, 30, 200, 90, 10, 250}, 3, &catmull},
        {{255, 0, 255}, 7, &catmull},
        {{5, 100, 200, 0, 40}, 9, &lanczos},
    };
    for (const Case& c : cases) {
        CExtBitmap line = Line24(c.src);
        // The height stays 1, so only the horizontal direction changes and a one-line model is
        // enough.
        ASSERT_TRUE(line.Scale(c.D, 1, *c.filter));
        std::vector<int> model = ModelLine(c.src, c.D, *c.filter);
        for (int i = 0; i < c.D; ++i)
            EXPECT_LE(std::abs((int)GetRValue(line.GetPixelColor(i, 0)) - model[i]), 1)
                << c.filter->GetType() << " " << c.src.size() << "->" << c.D << " at " << i;
    }
}

TEST(BitmapScale, AlphaIsWeightedAndColourStays)
{
    // Red with varying alpha, next to transparent black: stays red.
    CExtBitmap image = MakeImage(8, 8, [](int x, int y, BYTE* p) {
        // Alpha rises from 0 in column 0 to 7 * 36 = 252 in column 7.
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = (BYTE)(x * 36);
    });
    // One target shrinks the 8 pixels and the other enlarges them.
    for (int target : {5, 13}) {
        CExtBitmap scaled = image;
        ASSERT_TRUE(scaled.Scale(target, target, CExtBitmap::Filter(CExtBitmap::Filter::bicubic)));
        EXPECT_FALSE(scaled.IsPremultiplied());
        for (int y = 0; y < target; ++y)
            for (int x = 0; x < target; ++x) {
                BYTE alpha;
                COLORREF c = scaled.GetPixelColor(x, y, &alpha);
                // Colour is weighted by alpha and divided by the resulting alpha afterwards, which
                // restores full red. Where that alpha is 0 there is nothing to divide by, and the
                // pixel must be black.
                if (alpha > 0)
                    ASSERT_EQ(RGB(255, 0, 0), c) << x << "," << y;
                else
                    ASSERT_EQ(RGB(0, 0, 0), c);
            }
    }
    // A premultiplied image comes back straight.
    CExtBitmap pre = image;
    pre.ConvertAlphaForm(true);
    pre.SetPremultipliedFlag(true);
    ASSERT_TRUE(pre.ScaleBox(16, 16));
    EXPECT_FALSE(pre.IsPremultiplied());
    BYTE alpha;
    // Column 15 comes from source column 7 with alpha 252. Its premultiplied red of 252 becomes
    // 252 * 255 / 252 = 255 again.
    EXPECT_EQ(RGB(255, 0, 0), pre.GetPixelColor(15, 0, &alpha));
    EXPECT_EQ(252, alpha);
}

TEST(BitmapScale, SixteenBitsScalePerChannel)
{
    Fixture f = FixtureNamed("word565_7");
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    // Two neighbours: full red and full blue, averaged per channel.
    const BYTE red[4] = {0, 0, 255, 255}, blue[4] = {255, 0, 0, 255};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            image.SetPixel(x, y, x % 2 == 0 ? red : blue);
    CExtBitmap sixteen = image;
    ASSERT_TRUE(sixteen.ScaleBox(3, 2));
    EXPECT_EQ(16, sixteen.GetBitsPerPixel());
    DWORD masks[4];
    // Red still sits in the top five bits, so scaling kept the 5-6-5 layout.
    sixteen.GetMasks(masks);
    EXPECT_EQ(0xF800u, masks[0]);
    // Pixel 0 of the 7 -> 3 box covers source pixels with both colours: each
    // channel lies between 0 and its maximum, never a mix of bit patterns.
    BYTE px[4];
    // Target pixel 1 is centred on 1.5 * 7 / 3 - 0.5 = 3 and averages source columns 2, 3 and 4:
    // red, blue, red.
    ASSERT_TRUE(sixteen.GetPixel(1, 0, px));
    // Averaging whole words would leak into green: (0xF800 + 0x001F) / 2 = 0x7C0F has a green bit
    // set. Zero green shows that the channels were separated first.
    EXPECT_EQ(0, px[1]);
    EXPECT_GT(px[0], 0);
    EXPECT_GT(px[2], 0);
}

TEST(BitmapScale, RefusalsLeaveTheImage)
{
    Fixture f = FixtureNamed("byte9");
    CExtBitmap palette;
    ASSERT_TRUE(palette.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    // Palette indices are not colours, so averaging them would mean nothing; the call fails and
    // keeps the 9 x 6 image.
    EXPECT_FALSE(palette.ScaleBox(4, 4));
    EXPECT_EQ(CSize(9, 6), palette.GetSize());
    CExtBitmap image = MakeImage(4, 4, [](int x, int y, BYTE* p) { p[0] = p[1] = p[2] = 70, p[3] = 200; });
    // A filter type outside the table gives zero weights only. The call must fail before it
    // touches size or pixels.
    EXPECT_FALSE(image.Scale(8, 8, CExtBitmap::Filter(20)));
    EXPECT_EQ(CSize(4, 4), image.GetSize());
    EXPECT_EQ(RGB(70, 70, 70), image.GetPixelColor(1, 1));
    EXPECT_FALSE(image.ScaleBox(0, 4));
    EXPECT_FALSE(image.ScaleBox(40000, 4));
    image.ConvertAlphaForm(true);
    image.SetPremultipliedFlag(true);
    // Scaling to the current size succeeds without doing anything, so the image stays
    // premultiplied, whereas a real resize returns it straight.
    EXPECT_TRUE(image.ScaleBox(4, 4));
    EXPECT_TRUE(image.IsPremultiplied());
}
