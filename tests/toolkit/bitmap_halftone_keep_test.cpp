// HALFTONE stretches drawn again from the pixels the same stretch made
// before: every drawing puts exactly the pixels the system stretch puts, the
// first and the kept ones, in a target clipped or not and wherever the
// rectangle lies; a stretch is kept once and drawn again from what was kept;
// every change of the image shows on its next stretch; the kept pixels hold
// no GDI object.
#include "BitmapTestSupport.h"
#include "CanvasTestSupport.h"
#include <ExtBitmap.h>
#include <GdiObjectCount.h>
#include <vector>

using namespace bmptest;

// Named: the test files of a program compile together.
namespace halftonekeeptest {

const COLORREF kBack = RGB(40, 90, 160);
const int kCanvas = 64;

// Distinct colours everywhere, so that any other sampling shows.
CExtBitmap Varied(int cx, int cy, int seed = 0)
{
    return MakeImage(cx, cy, [seed](int x, int y, BYTE* p) {
        p[0] = (BYTE)(30 + 37 * x + seed), p[1] = (BYTE)(200 - 23 * y + 3 * x), p[2] = (BYTE)(90 + 11 * (x * y) + seed);
        p[3] = 255;
    });
}

std::vector<COLORREF> PixelsOf(const mfctest::Canvas& canvas)
{
    std::vector<COLORREF> all;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            all.push_back(canvas.Pixel(x, y));
    return all;
}

// One stretch of a part of the image to a rectangle of the canvas.
struct Stretch {
    RECT dst;
    RECT src;  // counted from the image's top
};

// The canvas after the system stretch in HALFTONE itself, with the clip
// rectangle when one is given.
std::vector<COLORREF> SystemStretched(const CExtBitmap& image, const Stretch& s, const RECT* pClip = nullptr)
{
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    if (pClip != nullptr)
        ::IntersectClipRect(canvas.Handle(), pClip->left, pClip->top, pClip->right, pClip->bottom);
    ::SetStretchBltMode(canvas.Handle(), HALFTONE);
    const BITMAPINFOHEADER* pHeader = image.GetBitmapInfoHeader();
    const int nSrcHeight = s.src.bottom - s.src.top;
    ::StretchDIBits(canvas.Handle(), s.dst.left, s.dst.top, s.dst.right - s.dst.left, s.dst.bottom - s.dst.top,
                    s.src.left, pHeader->biHeight - s.src.top - nSrcHeight, s.src.right - s.src.left, nSrcHeight,
                    image.GetRows(), (const BITMAPINFO*)pHeader, DIB_RGB_COLORS, SRCCOPY);
    return PixelsOf(canvas);
}

// The canvas after the image's own drawing in HALFTONE.
std::vector<COLORREF> Drawn(const CExtBitmap& image, const Stretch& s, const RECT* pClip = nullptr)
{
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    if (pClip != nullptr)
        ::IntersectClipRect(canvas.Handle(), pClip->left, pClip->top, pClip->right, pClip->bottom);
    ::SetStretchBltMode(canvas.Handle(), HALFTONE);
    image.DrawOpaqueRect(canvas.Handle(), s.dst, s.src);
    return PixelsOf(canvas);
}

const Stretch kStretches[] = {
    {{3, 2, 43, 29}, {0, 0, 7, 5}},      // up
    {{10, 5, 15, 8}, {1, 1, 7, 5}},      // down
    {{0, 0, 64, 9}, {2, 0, 4, 5}},       // one way up, the other down
    {{-20, 50, 30, 90}, {0, 0, 7, 5}},   // partly outside the canvas
};

TEST(BitmapHalftoneKeep, EveryStretchPutsTheSystemStretchsPixels)
{
    const CExtBitmap image = Varied(7, 5);
    for (const Stretch& s : kStretches)
        for (int nTime = 0; nTime < 3; ++nTime)
            EXPECT_EQ(SystemStretched(image, s), Drawn(image, s))
                << "drawing " << nTime << " to " << s.dst.left << "," << s.dst.top;
}

TEST(BitmapHalftoneKeep, AStretchIsKeptOnceAndDrawnAgainFromWhatWasKept)
{
    const CExtBitmap image = Varied(7, 5, 7);
    const size_t nBefore = CExtBitmap::KeptHalftoneStretches();
    Drawn(image, kStretches[0]);
    EXPECT_EQ(nBefore + 1, CExtBitmap::KeptHalftoneStretches()) << "kept at its first drawing";
    Drawn(image, kStretches[0]);
    Drawn(image, {{20, 30, 60, 57}, {0, 0, 7, 5}});
    EXPECT_EQ(nBefore + 1, CExtBitmap::KeptHalftoneStretches()) << "the same stretch, here and elsewhere";
    // Partly outside the target: stretched as before, nothing kept.
    Drawn(image, kStretches[3]);
    EXPECT_EQ(nBefore + 1, CExtBitmap::KeptHalftoneStretches());
}

TEST(BitmapHalftoneKeep, ClippedTargetsGetTheSystemStretchsPixels)
{
    const CExtBitmap image = Varied(7, 5, 9);
    const RECT clips[] = {{0, 0, 64, 64}, {10, 10, 30, 20}, {5, 0, 64, 64}, {0, 0, 20, 64}};
    for (const Stretch& s : kStretches)
        for (const RECT& clip : clips) {
            // Unclipped first, so that the clipped drawing finds kept pixels.
            Drawn(image, s);
            EXPECT_EQ(SystemStretched(image, s, &clip), Drawn(image, s, &clip))
                << "clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;
        }
}

TEST(BitmapHalftoneKeep, TheSameStretchAtAnotherPlacePutsTheSamePixels)
{
    const CExtBitmap image = Varied(7, 5, 4);
    for (int x = 0; x < 20; x += 7)
        for (int y = 0; y < 20; y += 9) {
            const Stretch s = {{x, y, x + 30, y + 21}, {0, 0, 7, 5}};
            EXPECT_EQ(SystemStretched(image, s), Drawn(image, s)) << x << "," << y;
        }
}

TEST(BitmapHalftoneKeep, EveryChangeOfTheImageShowsOnItsNextStretch)
{
    CExtBitmap image = Varied(7, 5);
    const Stretch s = kStretches[0];
    Drawn(image, s);
    const BYTE px[4] = {0, 255, 0, 255};
    image.SetPixel(3, 2, px);
    EXPECT_EQ(SystemStretched(image, s), Drawn(image, s)) << "one pixel set";
    image.GetRows()[0] ^= 0xFF;
    EXPECT_EQ(SystemStretched(image, s), Drawn(image, s)) << "rows written";
    image = Varied(7, 5, 50);
    EXPECT_EQ(SystemStretched(image, s), Drawn(image, s)) << "another image assigned";
}

TEST(BitmapHalftoneKeep, KeptPixelsHoldNoGdiObject)
{
    const CExtBitmap image = Varied(7, 5, 2);
    Drawn(image, kStretches[0]);
    const int nBefore = qlmtest::CountGdiObjects();
    for (int cx = 8; cx < 60; ++cx)
        Drawn(image, {{0, 0, cx, 40}, {0, 0, 7, 5}});
    EXPECT_EQ(nBefore, qlmtest::CountGdiObjects());
}

}  // namespace halftonekeeptest
