// Speed of the toolkit's bitmap drawing and resampling.
//   bench_bitmap draw          drawing contenders, alternating, medians
//   bench_bitmap resample N    N rounds of the four resizes, median seconds
// Run by bench/bitmap.sh, which compares the resampling with Pillow.
#include <ExtBitmap.h>
#include <ExtBitmapCache.h>
#include <ExtPaintManager.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const int kSide = 256;

double Now()
{
    // The counter's frequency is fixed while the system runs, so it is queried once, on the first
    // call; later calls only read the counter.
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

// Takes the vector by value, so sorting leaves the caller's rounds in the order they ran. Nine
// values give index 4, the true middle; an even count gives the upper of the two middle values,
// such as index 2 of 4.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A 256 x 256 straight-alpha image: gradients, a ring of transparency.
CExtBitmap MakeImage()
{
    CExtBitmap image;
    image.CreateFilled(0, CSize(kSide, kSide), 255);
    BYTE* rows = image.GetRows();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Rows are filled bottom-up with four bytes per pixel and no padding: y = 0 lands in
            // stored row 255, at byte 255 * 256 * 4 = 261120.
            BYTE* p = rows + ((size_t)(kSide - 1 - y) * kSide + x) * 4;
            int dx = x - 128, dy = y - 128;
            p[0] = (BYTE)x, p[1] = (BYTE)y, p[2] = (BYTE)((x * y) >> 8);
            // Alpha grows with the squared distance from (128, 128): 0 at the centre, 4096 / 64 =
            // 64 at 64 pixels out. The corner x = y = 0 would give 32768 / 64 = 512, so the cap at
            // 255 keeps the cast from wrapping.
            p[3] = (BYTE)std::min(255, (dx * dx + dy * dy) / 64);
        }
    return image;
}

// A white 32-bit drawing surface in memory, owned together with its device context for the
// lifetime of the object.
struct Target {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    explicit Target(int cx, int cy)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits;
        dc = ::CreateCompatibleDC(NULL);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        old = ::SelectObject(dc, bitmap);
        ::PatBlt(dc, 0, 0, cx, cy, WHITENESS);
    }
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    ~Target()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
};

struct Contender {
    const char* name;
    std::function<void()> draw;
    std::vector<double> rounds;
};

// Runs every contender's batch of draws in turn, round after round, and
// gives each one's median time per draw in microseconds.
void Race(std::vector<Contender>& contenders, int rounds, int draws)
{
    for (Contender& c : contenders)
        c.draw();  // warm up (and the first draw's in-place premultiplication)
    // Taking turns within each round spreads slow changes in machine load over all contenders
    // instead of charging them to one.
    for (int r = 0; r < rounds; ++r)
        for (Contender& c : contenders) {
            double start = Now();
            for (int i = 0; i < draws; ++i)
                c.draw();
            ::GdiFlush();
            // GDI may batch calls, so the flush comes before this clock reading and its cost
            // counts. A batch of 100 draws taking 0.02 s is stored as 200 microseconds.
            c.rounds.push_back((Now() - start) / draws * 1e6);
        }
}

int Draw()
{
    // Each contender has an image of its own, since a first draw may premultiply the pixels in
    // place and would change what another one draws.
    CExtBitmap plain = MakeImage();
    CExtBitmapCache cache(MakeImage());
    CExtBitmap own = MakeImage();
    CExtBitmap opaque = MakeImage();
    // Wine's own AlphaBlend from a premultiplied section made once.
    CExtBitmap premultiplied = MakeImage();
    // AC_SRC_ALPHA expects colours already multiplied by alpha, so the conversion happens here,
    // outside the timed draws.
    premultiplied.ConvertAlphaForm(true);
    premultiplied.SetPremultipliedFlag(true);
    HBITMAP hSection = premultiplied.CreateBitmapHandle();
    HDC hSource = ::CreateCompatibleDC(NULL);
    HGDIOBJ oldSource = ::SelectObject(hSource, hSection);
    CExtPaintManager::AlphaBlendFn alphaBlend = g_PaintManagerHolder.m_pfnMsImgAlphaBlend;
    if (alphaBlend == NULL) {
        std::printf("bitmap-blend: no AlphaBlend\n");
        return 1;
    }
    Target target(kSide, kSide);
    RECT rc = {0, 0, kSide, kSide};
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The ratios printed below pick contenders by index, so reordering this list means changing
    // those indexes too. The lambdas capture by reference and use the images, target and source
    // context declared above.
    std::vector<Contender> blend = {
        {"ours AlphaBlendWhole", [&] { plain.AlphaBlendWhole(target.dc, rc); }, {}},
        {"GDI AlphaBlend", [&] { alphaBlend(target.dc, 0, 0, kSide, kSide, hSource, 0, 0, kSide, kSide, bf); }, {}},
        {"ours through CExtBitmapCache", [&] { cache.AlphaBlendWhole(target.dc, rc); }, {}},
        {"ours own blending",
         [&] {
             // The pointer is shared by the whole toolkit. It is null only during this draw and
             // restored at once, so the other contenders still find the system function; the GDI
             // contender calls the local copy.
             g_PaintManagerHolder.m_pfnMsImgAlphaBlend = NULL;
             own.AlphaBlendWhole(target.dc, rc);
             g_PaintManagerHolder.m_pfnMsImgAlphaBlend = alphaBlend;
         },
         {}},
        {"ours DrawOpaqueAt", [&] { opaque.DrawOpaqueAt(target.dc, 0, 0, kSide, kSide); }, {}},
        {"GDI StretchBlt", [&] { ::StretchBlt(target.dc, 0, 0, kSide, kSide, hSource, 0, 0, kSide, kSide, SRCCOPY); },
         {}},
    };
    Race(blend, 9, 100);
    for (const Contender& c : blend)
        std::printf("draw %-30s %8.1f us (median of %zu rounds)\n", c.name, Median(c.rounds), c.rounds.size());
    // Ratios are ours over the reference: 30 us against 60 us prints 0.50, and below 1 means ours
    // is faster.
    std::printf("draw-opaque: %.2f (ours DrawOpaqueAt vs StretchBlt)\n", Median(blend[4].rounds) / Median(blend[5].rounds));
    std::printf("draw-cache: %.2f (ours through the cache vs GDI AlphaBlend)\n",
                Median(blend[2].rounds) / Median(blend[1].rounds));
    std::printf("draw-own: %.2f (ours own blending vs GDI AlphaBlend)\n", Median(blend[3].rounds) / Median(blend[1].rounds));
    std::printf("bitmap-blend: %.2f (ours vs GDI AlphaBlend)\n", Median(blend[0].rounds) / Median(blend[1].rounds));
    ::SelectObject(hSource, oldSource);
    ::DeleteDC(hSource);
    ::DeleteObject(hSection);
    return 0;
}

// One round: Box and Bicubic to 384 and to 160, summed.
int Resample(int rounds)
{
    CExtBitmap image = MakeImage();
    // From a side of 256, 384 enlarges by 1.5 and 160 shrinks to 0.625, so both filters are timed
    // in both directions.
    struct Job { int type, side; } jobs[] = {
        {CExtBitmap::Filter::box, 384}, {CExtBitmap::Filter::box, 160},
        {CExtBitmap::Filter::bicubic, 384}, {CExtBitmap::Filter::bicubic, 160}};
    std::vector<double> totals;
    for (int r = 0; r < rounds; ++r) {
        double total = 0;
        for (const Job& job : jobs) {
            CExtBitmap copy = image;  // copied outside the timing
            CExtBitmap::Filter filter(job.type);
            double start = Now();
            if (!copy.Scale(job.side, job.side, filter)) {
                std::printf("resample: Scale failed\n");
                return 1;
            }
            // Only the Scale call and its check lie between the clock readings; the four times add
            // up to one value per round, and the median is taken over rounds.
            total += Now() - start;
        }
        totals.push_back(total);
    }
    std::printf("resample %.6f s (median of %d rounds of four resizes)\n", Median(totals), rounds);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The exit code is 0 after a finished run, 1 when a benchmark could not run and 2 for wrong
    // arguments.
    if (argc >= 2 && std::strcmp(argv[1], "draw") == 0)
        return Draw();
    if (argc >= 3 && std::strcmp(argv[1], "resample") == 0)
        return Resample(std::atoi(argv[2]));
    std::printf("usage: bench_bitmap draw | resample ROUNDS\n");
    return 2;
}
