// Drawing read back from DIB sections: opaque drawing, both blending paths,
// the skin painters, GDI objects and the cache.
#include "BitmapTestSupport.h"
#include "CanvasTestSupport.h"
#include <ExtBitmapCache.h>
#include <ExtPaintManager.h>

using namespace bmptest;

namespace {

// Counts the calls that reach the system AlphaBlend.
struct CountingAlphaBlend {
    // Both members are static because the hook is a plain function pointer and cannot carry an
    // object. The count therefore outlives a test and SetUp has to reset it.
    static int calls;
    static CExtPaintManager::AlphaBlendFn real;
    static BOOL WINAPI Call(HDC a, int b, int c, int d, int e, HDC f, int g, int h, int i, int j, BLENDFUNCTION k)
    {
        ++calls;
        return real(a, b, c, d, e, f, g, h, i, j, k);
    }
};
int CountingAlphaBlend::calls = 0;
CExtPaintManager::AlphaBlendFn CountingAlphaBlend::real = NULL;

// Swaps the process-wide AlphaBlend pointer for the counting wrapper during each test. A test can
// then tell by the count whether a drawing went through the system or through the image's own
// blending.
class BitmapDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_PaintManagerHolder.m_pfnMsImgAlphaBlend;
        // A failure here skips the test body but TearDown still runs, so m_saved is assigned
        // before the check.
        ASSERT_NE((void*)NULL, (void*)m_saved) << "msimg32 AlphaBlend";
        CountingAlphaBlend::real = m_saved;
        CountingAlphaBlend::calls = 0;
        g_PaintManagerHolder.m_pfnMsImgAlphaBlend = CountingAlphaBlend::Call;
    }
    // The pointer is global, so it goes back even after WithoutAlphaBlend. Otherwise later tests
    // would run without the system function or through the wrapper.
    void TearDown() override { g_PaintManagerHolder.m_pfnMsImgAlphaBlend = m_saved; }
    // With no system function to call, the image blends by itself. TearDown undoes this.
    void WithoutAlphaBlend() { g_PaintManagerHolder.m_pfnMsImgAlphaBlend = NULL; }

    CExtPaintManager::AlphaBlendFn m_saved = NULL;
};

// Pixel (x, y) of an image made by Coded is RGB(10 + 20x, 10 + 20y, 7).
CExtBitmap Coded(int cx, int cy)
{
    // Every pixel names its own position, which lets Decode tell where a drawn pixel came from.
    // The steps of 20 fit a byte up to index 12 (250); the tests use 8 x 8.
    return MakeImage(cx, cy, [](int x, int y, BYTE* p) {
        p[0] = 7, p[1] = (BYTE)(10 + 20 * y), p[2] = (BYTE)(10 + 20 * x), p[3] = 255;
    });
}
// Inverse of Coded: RGB(50, 90, 7) gives (2, 4). An unpainted black pixel also decodes to (0, 0),
// because -10 / 20 truncates to 0, so gaps have to be looked for separately by counting black.
POINT Decode(COLORREF c) { return {(GetRValue(c) - 10) / 20, (GetGValue(c) - 10) / 20}; }

// MulDiv rounds to the nearest value: 90 * 64 / 255 is 22.59 and gives 23, where integer division
// would give 22. The exact comparisons below depend on this.
int Mul(int a, int b) { return ::MulDiv(a, b, 255); }

}  // namespace

TEST_F(BitmapDraw, DrawOpaqueDrawsTheSourceRectangleUpright)
{
    // The image is twice as tall as the part drawn, so counting the source rows from the wrong end
    // would show rows 16 to 31 instead of 0 to 15.
    CExtBitmap image = MakeImage(16, 32, [](int x, int y, BYTE* p) {
        p[0] = 1, p[1] = (BYTE)(y * 7), p[2] = (BYTE)(x * 15), p[3] = 255;
    });
    mfctest::Canvas canvas(40, 40, RGB(0, 0, 0));
    EXPECT_NE(-1, image.DrawOpaque(canvas.Handle(), 0, 0, 16, 16, 0, 0, 16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image.GetPixelColor(x, y), canvas.Pixel(x, y)) << x << "," << y;
    // Odd offsets on both sides.
    RECT dst = {21, 3, 28, 12}, src = {3, 5, 10, 14};
    // Both rectangles are 7 x 9 with right and bottom exclusive, so nothing is scaled and pixels
    // can be compared one to one.
    image.DrawOpaqueRect(canvas.Handle(), dst, src);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(image.GetPixelColor(3 + x, 5 + y), canvas.Pixel(21 + x, 3 + y)) << x << "," << y;
    // The neighbours just left of and just below the target must still be black: the drawing may
    // not spill over.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(20, 3));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(21, 12));
    CExtBitmap empty;
    // An image without pixels and a missing DC both report -1.
    EXPECT_EQ(-1, empty.DrawOpaqueAt(canvas.Handle(), 0, 0, 4, 4));
    EXPECT_EQ(-1, image.DrawOpaqueAt(NULL, 0, 0, 4, 4));
}

TEST_F(BitmapDraw, OwnBlendingFollowsTheFormulaExactly)
{
    WithoutAlphaBlend();
    const int alphas[] = {0, 1, 64, 128, 200, 254, 255};
    const BYTE constants[] = {255, 128, 17, 0};
    const COLORREF backgrounds[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(30, 140, 250)};
    for (bool premultiplied : {false, true})
        for (BYTE k : constants)
            for (COLORREF bg : backgrounds) {
                const int n = (int)(sizeof(alphas) / sizeof(alphas[0]));
                CExtBitmap image = MakeImage(n, 1, [&](int x, int, BYTE* p) {
                    p[0] = 255, p[1] = 90, p[2] = (BYTE)(x * 37), p[3] = (BYTE)alphas[x];
                });
                // The bytes are converted and then flagged, so that the drawing does not multiply
                // the colours by alpha again.
                if (premultiplied) {
                    image.ConvertAlphaForm(true);
                    image.SetPremultipliedFlag(true);
                }
                // The stored bytes the formula starts from.
                std::vector<BYTE> stored(image.GetRows(), image.GetRows() + n * 4);
                mfctest::Canvas canvas(n, 1, bg);
                // A result of 0 means the image was blended. The expected values come from the
                // bytes stored before this call, as drawing may change the image.
                ASSERT_EQ(0, image.AlphaBlendAt(canvas.Handle(), 0, 0, n, 1, k));
                for (int x = 0; x < n; ++x) {
                    int c[3] = {stored[x * 4], stored[x * 4 + 1], stored[x * 4 + 2]}, a = stored[x * 4 + 3];
                    // Straight pixels scale alpha by k first and then the colours by that new
                    // alpha. The order matters for the rounding: with alpha 128 and k 128, alpha
                    // becomes 64 and green 90 becomes 23, which over white gives 23 + 191 = 214.
                    if (!premultiplied) {
                        if (k != 255)
                            a = Mul(a, k);
                        for (int& v : c)
                            v = Mul(v, a);
                    } else if (k != 255) {
                        // Premultiplied colours already contain their alpha, so colours and alpha
                        // are each scaled by k once and not by each other.
                        for (int& v : c)
                            v = Mul(v, k);
                        a = Mul(a, k);
                    }
                    int b[3] = {GetBValue(bg), GetGValue(bg), GetRValue(bg)};
                    int out[3];
                    // The clamp matters when a premultiplied colour is larger than its alpha
                    // allows, which would push the sum past 255.
                    for (int i = 0; i < 3; ++i)
                        out[i] = std::min(255, c[i] + Mul(255 - a, b[i]));
                    ASSERT_EQ(RGB(out[2], out[1], out[0]), canvas.Pixel(x, 0))
                        << "alpha " << alphas[x] << " k " << (int)k << " premultiplied " << premultiplied;
                }
            }
    // The example: (255, 0, 0, 128) over white gives (255, 127, 127).
    CExtBitmap one = MakeImage(1, 1, [](int, int, BYTE* p) { p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 128; });
    mfctest::Canvas white(1, 1);
    one.AlphaBlendAt(white.Handle(), 0, 0, 1, 1);
    // Byte 0 of a pixel is blue, so the full channel of the example is the last argument of RGB
    // here.
    EXPECT_EQ(RGB(127, 127, 255), white.Pixel(0, 0));
    // A premultiplied colour above its alpha does not wrap.
    CExtBitmap over = MakeImage(1, 1, [](int, int, BYTE* p) { p[0] = 250, p[1] = 250, p[2] = 250, p[3] = 10; });
    // The flag is set without converting the bytes, which leaves 250 standing over an alpha of 10.
    // Over 200 the sum is 250 + 192 = 442, so the result has to stop at 255; wrapping would give
    // 186.
    over.SetPremultipliedFlag(true);
    mfctest::Canvas grey(1, 1, RGB(200, 200, 200));
    over.AlphaBlendAt(grey.Handle(), 0, 0, 1, 1);
    EXPECT_EQ(RGB(255, 255, 255), grey.Pixel(0, 0));
}

TEST_F(BitmapDraw, SystemPathWithinOneAndPremultipliesInPlace)
{
    CExtBitmap image = MakeImage(8, 4, [](int x, int y, BYTE* p) {
        p[0] = (BYTE)(x * 30), p[1] = (BYTE)(y * 60), p[2] = 200, p[3] = (BYTE)(x * 32 + y);
    });
    // Copied before the first drawing, which premultiplies image, so reference keeps the straight
    // pixels for the second path.
    CExtBitmap reference = image;
    mfctest::Canvas system(8, 4, RGB(30, 140, 250)), own(8, 4, RGB(30, 140, 250));
    ASSERT_EQ(0, image.AlphaBlendAt(system.Handle(), 0, 0, 8, 4, 200));
    EXPECT_EQ(1, CountingAlphaBlend::calls);
    EXPECT_TRUE(image.IsPremultiplied());
    // The in-place conversion truncates, unlike Mul: blue 90 with alpha 96 becomes 33, not 34. The
    // index picks the blue byte of the fourth pixel in the first stored row.
    EXPECT_EQ(reference.GetRows()[4 * 3] * reference.GetRows()[4 * 3 + 3] / 255, image.GetRows()[4 * 3]);
    WithoutAlphaBlend();
    ASSERT_EQ(0, reference.AlphaBlendAt(own.Handle(), 0, 0, 8, 4, 200));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            COLORREF a = system.Pixel(x, y), b = own.Pixel(x, y);
            // The two paths round at different steps, so each channel may differ by one but no
            // more.
            EXPECT_LE(std::abs(GetRValue(a) - GetRValue(b)), 1) << x << "," << y;
            EXPECT_LE(std::abs(GetGValue(a) - GetGValue(b)), 1) << x << "," << y;
            EXPECT_LE(std::abs(GetBValue(a) - GetBValue(b)), 1) << x << "," << y;
        }
    // Without in-place premultiplication a copy is drawn and the image stays.
    CExtBitmap::g_bPremultiplyInPlace = false;
    // WithoutAlphaBlend cleared the pointer, so the wrapper has to go back in for this drawing to
    // reach the system.
    g_PaintManagerHolder.m_pfnMsImgAlphaBlend = CountingAlphaBlend::Call;
    CExtBitmap straight = reference;
    straight.AlphaBlendAt(system.Handle(), 0, 0, 8, 4);
    // This setting is static and shared by all images. It is restored before the expectations so
    // that later drawings work as usual.
    CExtBitmap::g_bPremultiplyInPlace = true;
    EXPECT_FALSE(straight.IsPremultiplied());
    // One call from the first drawing and one from this one; the image's own blending in between
    // added none.
    EXPECT_EQ(2, CountingAlphaBlend::calls);
}

TEST_F(BitmapDraw, OpaqueImagesAndRightToLeftContexts)
{
    Fixture f = FixtureNamed("rgb11");
    CExtBitmap rgb;
    ASSERT_TRUE(rgb.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    mfctest::Canvas canvas(11, 5, RGB(0, 0, 0));
    // The constant alpha of 10 has no effect on an image without an alpha channel: the pixel
    // arrives unblended and the system function is not called.
    rgb.AlphaBlendAt(canvas.Handle(), 0, 0, 11, 5, 10);
    EXPECT_EQ(rgb.GetPixelColor(4, 2), canvas.Pixel(4, 2));
    EXPECT_EQ(0, CountingAlphaBlend::calls);

    CExtBitmap image = MakeImage(4, 4, [](int, int, BYTE* p) { p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128; });
    mfctest::Canvas rtl(4, 4);
    ::SetLayout(rtl.Handle(), LAYOUT_RTL);
    // On a mirrored context the image blends by itself by default, so the drawing succeeds while
    // the count stays 0.
    ASSERT_EQ(0, image.AlphaBlendAt(rtl.Handle(), 0, 0, 4, 4));
    EXPECT_EQ(0, CountingAlphaBlend::calls);
    // This flag lets the system function be used on a mirrored context too, which the count of 1
    // below confirms.
    image.SetBitmapFlags(image.GetBitmapFlags() | CExtBitmap::flagAlphaBlendOnRtl);
    ASSERT_EQ(0, image.AlphaBlendAt(rtl.Handle(), 0, 0, 4, 4));
    EXPECT_EQ(1, CountingAlphaBlend::calls);
    // A cache draws through the image on a mirrored context, unless bit 1.
    CExtBitmapCache cache(image);
    cache.SetBitmapFlags(0);
    ASSERT_EQ(0, cache.AlphaBlendAt(rtl.Handle(), 0, 0, 4, 4));
    // With the flags cleared, the cache's drawing succeeded without a system call, so the count is
    // still the 1 from before.
    EXPECT_EQ(1, CountingAlphaBlend::calls);
}

TEST_F(BitmapDraw, SkinModesZeroToFive)
{
    // 8 x 8 source, margins 2: corners 2 x 2, edges and centre 4 long.
    CExtBitmap skin = Coded(8, 8);
    RECT margins = {2, 2, 2, 2}, dst = {1, 1, 15, 13};  // 10 x 8 between the margins
    // Half-open test, lo included and hi excluded, so adjoining parts never both claim a source
    // pixel.
    auto inPart = [](int s, int lo, int hi) { return s >= lo && s < hi; };
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        // The skin is fully opaque, so blending has to give the same picture as plain drawing and
        // both share one set of checks.
        for (bool alpha : {false, true}) {
            mfctest::Canvas canvas(16, 14, RGB(0, 0, 0));
            bool ok = alpha ? skin.AlphaBlendSkinWhole(canvas.Handle(), dst, margins, mode, true, false)
                            : skin.DrawSkinWhole(canvas.Handle(), dst, margins, mode, true, false);
            ASSERT_TRUE(ok);
            if (mode == 0) {
                // Mode 0 reports success yet paints nothing.
                EXPECT_EQ(16 * 14, canvas.Count(RGB(0, 0, 0)));
                continue;
            }
            if (mode == 1) {
                // Unscaled, centred: left 1 + (14 - 8) / 2 = 4, top 1 + (12 - 8) / 2 = 3.
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        ASSERT_EQ(skin.GetPixelColor(x, y), canvas.Pixel(4 + x, 3 + y));
                continue;
            }
            // Mode 3 tiles along x, mode 4 along y and mode 5 along both. Where a direction is not
            // tiled, as in mode 2, the middle is only checked to come from the right source part.
            bool tileX = mode == 3 || mode == 5, tileY = mode == 4 || mode == 5;
            for (int y = 1; y < 13; ++y)
                for (int x = 1; x < 15; ++x) {
                    POINT s = Decode(canvas.Pixel(x, y));
                    // Positions relative to the 14 x 12 target: the right margin starts at column
                    // 12 and the bottom margin at row 10.
                    int dx = x - 1, dy = y - 1;
                    // Columns: left margin, middle, right margin; rows alike.
                    int colPart = dx < 2 ? 0 : (dx >= 12 ? 2 : 1), rowPart = dy < 2 ? 0 : (dy >= 10 ? 2 : 1);
                    // One table serves both axes because the source is square and its margins are
                    // equal. Column 12 or later, for example, must come from source columns 6 and
                    // 7.
                    int sxLo[] = {0, 2, 6}, sxHi[] = {2, 6, 8};
                    ASSERT_TRUE(inPart(s.x, sxLo[colPart], sxHi[colPart]) && inPart(s.y, sxLo[rowPart], sxHi[rowPart]))
                        << x << "," << y << " from " << s.x << "," << s.y;
                    if (colPart != 1) {
                        // Margins are never scaled across their thickness: target column 13 is 13
                        // - 12 + 6 = 7, the last source column.
                        ASSERT_EQ(colPart == 0 ? dx : dx - 12 + 6, s.x);
                    }
                    if (rowPart != 1) {
                        ASSERT_EQ(rowPart == 0 ? dy : dy - 10 + 6, s.y);
                    }
                    // Tiled pieces: 4, 4 and 2 along x (the last from the
                    // first 2 source pixels), 4 and 4 along y.
                    if (colPart == 1 && tileX) {
                        // The middle repeats source columns 2 to 5: dx 5 reads column 5, dx 6
                        // starts again at column 2, and dx 10 and 11 read columns 2 and 3.
                        ASSERT_EQ(2 + (dx - 2) % 4, s.x) << x << "," << y;
                    }
                    if (rowPart == 1 && tileY) {
                        // Rows 2 to 9 hold two full repeats, so dy 6 starts again at source row 2.
                        ASSERT_EQ(2 + (dy - 2) % 4, s.y) << x << "," << y;
                    }
                }
        }
    }
    CExtBitmap empty;
    mfctest::Canvas canvas(4, 4);
    // Mode 0 has nothing to paint and succeeds even without an image; a mode that needs pixels
    // fails.
    EXPECT_TRUE(empty.DrawSkinWhole(canvas.Handle(), dst, margins, 0));
    EXPECT_FALSE(empty.DrawSkinWhole(canvas.Handle(), dst, margins, 2));
    // Mode 1 leaves the stretch mode as it was; the others restore it.
    ::SetStretchBltMode(canvas.Handle(), BLACKONWHITE);
    // One check after both calls is enough, since a change left behind by either would show in it.
    skin.DrawSkinWhole(canvas.Handle(), dst, margins, 1);
    skin.DrawSkinWhole(canvas.Handle(), dst, margins, 5);
    EXPECT_EQ(BLACKONWHITE, ::GetStretchBltMode(canvas.Handle()));
}

TEST_F(BitmapDraw, PaddedPainterKeepsCornersUnscaled)
{
    CExtBitmap skin = Coded(8, 8);
    // The margins differ on every side, so swapping two of them would be noticed. The source
    // centre is columns 2 to 6 and rows 3 to 5.
    RECT margins = {2, 3, 1, 2}, dst = {0, 0, 12, 11};
    mfctest::Canvas canvas(12, 11, RGB(0, 0, 0));
    ASSERT_TRUE(skin.DrawPaddedWhole(canvas.Handle(), dst, margins, 0, 0, true, false));
    // The first two points lie in the unscaled corners: (1, 2) maps to itself, and the target's
    // last pixel (11, 10) to the source's last, (7, 7). The third lies in the stretched centre.
    POINT tl = Decode(canvas.Pixel(1, 2)), br = Decode(canvas.Pixel(11, 10)), c = Decode(canvas.Pixel(6, 5));
    EXPECT_EQ(1, tl.x);
    EXPECT_EQ(2, tl.y);
    EXPECT_EQ(7, br.x);
    EXPECT_EQ(7, br.y);
    EXPECT_TRUE(c.x >= 2 && c.x < 7 && c.y >= 3 && c.y < 6);
    // Coded never gives pure black, so a black pixel left over would be a gap between the pieces.
    EXPECT_EQ(0, canvas.Count(RGB(0, 0, 0)));

    // A taller top band: 3 more destination rows from 1 more source row.
    RECT even = {2, 2, 2, 2}, square = {0, 0, 12, 12};
    mfctest::Canvas banded(12, 12, RGB(0, 0, 0));
    // The top band grows to target rows 0 to 4 and source rows 0 to 2. Only the 2 x 2 corners stay
    // unscaled.
    ASSERT_TRUE(skin.DrawPaddedWhole(banded.Handle(), square, even, 3, 1, true, false));
    // Three heights in the left margin: row 1 is in the corner, row 3 in the strip below it, and
    // row 6 in the side edge, which starts at target row 5 and source row 3.
    POINT corner = Decode(banded.Pixel(1, 1)), strip = Decode(banded.Pixel(1, 3)), edge = Decode(banded.Pixel(1, 6));
    EXPECT_EQ(1, corner.y);
    EXPECT_EQ(2, strip.y);  // the strip under the corner: source row 2 only
    EXPECT_TRUE(edge.y >= 3 && edge.y < 6) << edge.y;
    // Between the corners the band is stretched as one piece, so any of source rows 0 to 2 may
    // appear here.
    POINT band = Decode(banded.Pixel(6, 4));
    EXPECT_TRUE(band.y >= 0 && band.y < 3 && band.x >= 2 && band.x < 6);
    EXPECT_EQ(0, banded.Count(RGB(0, 0, 0)));
}

TEST_F(BitmapDraw, KeyedSectionsAndIconHandles)
{
    CExtBitmap magenta = MakeImage(3, 2, [](int x, int, BYTE* p) {
        p[0] = x == 0 ? 255 : 0, p[1] = 0, p[2] = x == 0 ? 255 : 40, p[3] = 255;
    });
    HBITMAP hSection = NULL;
    COLORREF key = 0;
    CArray<COLORREF, COLORREF> colors;
    ASSERT_TRUE(magenta.CreateKeyedDibSection(hSection, key, &colors));
    // Column 0 is already magenta, so the key has to be a colour the image does not use; here it
    // is green.
    EXPECT_EQ(RGB(0, 255, 0), key);
    // The key comes first, followed by the two colours of the image, magenta and RGB(40, 0, 0).
    EXPECT_EQ(3, colors.GetSize());
    EXPECT_EQ(RGB(0, 255, 0), colors[0]);
    ::DeleteObject(hSection);

    // A DIB section over nothing holds the premultiplied pixels.
    CExtBitmap half = MakeImage(1, 1, [](int, int, BYTE* p) { p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 128; });
    BYTE* bits = NULL;
    // bits points into the section's own memory, so it is read before DeleteObject and after
    // GdiFlush, which completes pending drawing.
    hSection = half.CreateDibSectionHandle((void**)&bits);
    ASSERT_NE((HBITMAP)NULL, hSection);
    ::GdiFlush();
    // 200 * 128 / 255 is 100 and 50 * 128 / 255 is 25; the tolerance of 1 allows truncating or
    // rounding.
    EXPECT_NEAR(200 * 128 / 255, bits[0], 1);
    EXPECT_NEAR(50 * 128 / 255, bits[2], 1);
    ::DeleteObject(hSection);

    // An icon keeps key pixels transparent.
    CExtBitmap keyed = MakeImage(16, 16, [](int x, int y, BYTE* p) {
        bool key = x < 8;
        p[0] = key ? 255 : 10, p[1] = key ? 0 : 200, p[2] = key ? 255 : 30, p[3] = 255;
    });
    // The left half is magenta and fully opaque, so only the key colour passed here can make it
    // transparent.
    HICON hIcon = keyed.CreateIconHandle(false, RGB(255, 0, 255));
    ASSERT_NE((HICON)NULL, hIcon);
    mfctest::Canvas canvas(16, 16, RGB(1, 2, 3));
    ::DrawIconEx(canvas.Handle(), 0, 0, hIcon, 16, 16, 0, NULL, DI_NORMAL);
    // The key half shows the canvas colour and the other half the image's own, RGB(30, 200, 10).
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(3, 5));
    EXPECT_EQ(RGB(30, 200, 10), canvas.Pixel(12, 5));
    ::DestroyIcon(hIcon);
    CExtBitmap empty;
    EXPECT_EQ((HICON)NULL, empty.CreateIconHandle());
    EXPECT_FALSE(empty.CreateKeyedDibSection(hSection, key));
}

TEST_F(BitmapDraw, CacheKeepsItsSectionUntilTheImageChanges)
{
    Fixture f = FixtureNamed("rgb11");
    CExtBitmapCache rgb;
    ASSERT_TRUE(rgb.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    mfctest::Canvas canvas(12, 6, RGB(0, 0, 0));
    rgb.AlphaBlendAt(canvas.Handle(), 0, 0, 11, 5);
    // An image without alpha is drawn directly, so the cache has no section to keep.
    EXPECT_FALSE(rgb.HasCachedSection());
    EXPECT_EQ(rgb.GetPixelColor(3, 3), canvas.Pixel(3, 3));

    CExtBitmap source = MakeImage(4, 4, [](int, int, BYTE* p) { p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255; });
    CExtBitmapCache cache(source);
    // Constructing the cache makes no section; the first blended drawing does.
    EXPECT_FALSE(cache.HasCachedSection());
    cache.AlphaBlendAt(canvas.Handle(), 0, 0, 4, 4);
    EXPECT_TRUE(cache.HasCachedSection());
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(1, 1));
    const BYTE green[4] = {0, 255, 0, 255};
    cache.SetPixel(1, 1, green);
    // The change drops the section at once, not at the next drawing, so old pixels cannot be
    // painted.
    EXPECT_FALSE(cache.HasCachedSection());
    cache.AlphaBlendAt(canvas.Handle(), 0, 0, 4, 4);
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(1, 1));
    // Both drawings of the 32-bit cache went through the system function; the one without alpha
    // did not count.
    EXPECT_EQ(2, CountingAlphaBlend::calls);
    cache.Empty();
    EXPECT_FALSE(cache.HasCachedSection());
    // Emptying removes the section along with the pixels, so nothing kept can still be drawn.
    EXPECT_EQ(-1, cache.AlphaBlendAt(canvas.Handle(), 0, 0, 4, 4));
}
