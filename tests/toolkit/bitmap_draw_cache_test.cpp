// The premultiplied section an image keeps between alpha drawings: every
// kind of change shows on the next drawing, copies keep their own sections,
// the kept section paints what a section made per drawing paints, and the
// GDI objects stay bounded and go with the image. Also the command icon's
// kept flat shadow.
#include "BitmapTestSupport.h"
#include "CanvasTestSupport.h"
#include <ExtBitmapCache.h>
#include <ExtCmdIcon.h>
#include <ExtPaintManager.h>
#include <GdiObjectCount.h>
#include <afxtempl.h>
#include <memory>
#include <vector>

using namespace bmptest;

namespace {

const COLORREF kBack = RGB(40, 90, 160);

// Soft alpha and distinct colours, so that any change shows.
CExtBitmap Soft(int cx, int cy, int seed = 0)
{
    return MakeImage(cx, cy, [seed](int x, int y, BYTE* p) {
        p[0] = (BYTE)(30 + 25 * x + seed), p[1] = (BYTE)(200 - 20 * y), p[2] = (BYTE)(90 + 11 * (x + y) + seed);
        p[3] = (BYTE)(40 + 27 * ((x + 2 * y) % 8));
    });
}

std::vector<COLORREF> PixelsOf(const mfctest::Canvas& canvas, int cx, int cy)
{
    std::vector<COLORREF> all;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            all.push_back(canvas.Pixel(x, y));
    return all;
}

const int kCanvas = 24;

// The image drawn whole, stretched to 12 x 10 at (3, 2) with constant alpha.
std::vector<COLORREF> Drawn(CExtBitmap& image, BYTE nAlpha = 255)
{
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    CSize size = image.GetSize();
    image.AlphaBlendStretch(canvas.Handle(), 3, 2, 12, 10, 0, 0, size.cx, size.cy, nAlpha);
    return PixelsOf(canvas, kCanvas, kCanvas);
}

// What a fresh image with the same pixels, flags and format draws.
std::vector<COLORREF> DrawnFresh(const CExtBitmap& image, BYTE nAlpha = 255)
{
    CExtBitmap fresh(image);
    fresh.SetBitmapFlags(image.GetBitmapFlags());
    return Drawn(fresh, nAlpha);
}

// The BMP file of an image, as loaders read it.
std::string BmpBytes(CExtBitmap image)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        image.Serialize(ar);
    }
    std::string bytes((size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(&bytes[0], (UINT)bytes.size());
    return bytes.substr(4);  // without the empty flag
}

struct Change {
    const char* name;
    std::function<void(CExtBitmap&)> apply;
};

std::vector<Change> Changes()
{
    return {
        {"operator=", [](CExtBitmap& b) { b = Soft(8, 6, 40); }},
        {"AssignFromBitmap", [](CExtBitmap& b) { b.AssignFromBitmap(Soft(8, 6, 50)); }},
        {"AssignFromRect", [](CExtBitmap& b) {
             RECT part = {1, 1, 6, 5};
             b.AssignFromRect(Soft(8, 6, 60), &part);
         }},
        {"AssignRotated", [](CExtBitmap& b) { b.AssignRotated(Soft(8, 6, 70), 90, 1, 8, 6, true, true); }},
        {"CreateFilled", [](CExtBitmap& b) { b.CreateFilled(RGB(250, 10, 10), CSize(5, 7), 100); }},
        {"LoadFromBuffer", [](CExtBitmap& b) {
             std::string bmp = BmpBytes(Soft(7, 5, 80));
             b.LoadFromBuffer(bmp.data(), (UINT)bmp.size());
         }},
        {"Serialize", [](CExtBitmap& b) {
             CMemFile file;
             {
                 CExtBitmap other = Soft(6, 6, 90);
                 CArchive ar(&file, CArchive::store);
                 other.Serialize(ar);
             }
             file.SeekToBegin();
             CArchive ar(&file, CArchive::load);
             b.Serialize(ar);
         }},
        {"AssignFromBitmapHandle", [](CExtBitmap& b) {
             HBITMAP h = Soft(8, 6, 100).CreateBitmapHandle();
             b.AssignFromBitmapHandle(h, false, true);
             ::DeleteObject(h);
         }},
        {"AssignFromIcon", [](CExtBitmap& b) {
             HICON h = Soft(8, 8, 110).CreateIconHandle();
             b.AssignFromIcon(h);
             ::DestroyIcon(h);
         }},
        {"CaptureFromDC", [](CExtBitmap& b) {
             mfctest::Canvas source(6, 6, RGB(200, 30, 99));
             RECT area = {0, 0, 6, 6};
             b.CaptureFromDC(source.Handle(), area);
         }},
        {"SetPixel", [](CExtBitmap& b) {
             BYTE px[4] = {0, 255, 0, 255};
             b.SetPixel(2, 2, px);
         }},
        {"SetPixelColorAndAlpha", [](CExtBitmap& b) { b.SetPixelColorAndAlpha(4, 1, RGB(255, 255, 0), 255); }},
        {"ConvertToGrayscale", [](CExtBitmap& b) { b.ConvertToGrayscale(); }},
        {"SetAlphaByColorRange", [](CExtBitmap& b) { b.SetAlphaByColorRange(RGB(0, 0, 0), RGB(255, 255, 255), 255); }},
        {"SetAlphaByColorKeys", [](CExtBitmap& b) {
             RECT all = {0, 0, 8, 6};
             b.SetAlphaByColorKeys(all, 255);
         }},
        {"ColorizeHue", [](CExtBitmap& b) { b.ColorizeHue(COLORREF(-1), RGB(0, 200, 0)); }},
        {"AdjustAlpha", [](CExtBitmap& b) { b.AdjustAlpha(0.5); }},
        {"AdjustHLS", [](CExtBitmap& b) { b.AdjustHLS(COLORREF(-1), 0, 0.3, 0.1, -0.2); }},
        {"Flip", [](CExtBitmap& b) { b.Flip(true, true); }},
        {"Scale", [](CExtBitmap& b) { b.Scale(5, 4, CExtBitmap::Filter(CExtBitmap::Filter::bilinear)); }},
        {"ScaleBox", [](CExtBitmap& b) { b.ScaleBox(4, 3); }},
        {"ConvertAlphaForm", [](CExtBitmap& b) { b.ConvertAlphaForm(false); }},
        {"SetPremultipliedFlag", [](CExtBitmap& b) { b.SetPremultipliedFlag(false); }},
        {"SetBitmapFlags", [](CExtBitmap& b) { b.SetBitmapFlags(0); }},
        {"Empty then CreateFilled", [](CExtBitmap& b) {
             b.Empty();
             b.CreateFilled(RGB(1, 2, 250), CSize(3, 3), 200);
         }},
        {"rows written after GetRows", [](CExtBitmap& b) {
             BYTE* rows = b.GetRows();
             rows[0] = rows[1] = rows[2] = rows[3] = 255;
         }},
        {"rows written then OnContentChanged", [](CExtBitmap& b) {
             // Written without asking for writable rows, then told.
             BYTE* rows = const_cast<BYTE*>(static_cast<const CExtBitmap&>(b).GetRows());
             rows[4] = rows[5] = rows[6] = rows[7] = 255;
             b.OnContentChanged();
         }},
    };
}

class BitmapDrawCache : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override
    {
        ASSERT_NE((void*)NULL, (void*)g_PaintManagerHolder.m_pfnMsImgAlphaBlend) << "msimg32 AlphaBlend";
    }
};

// An image drawn once, then changed: the next drawing shows the change
// exactly as a fresh image with the new content draws it.
TEST_P(BitmapDrawCache, DrawingAfterAChangeShowsTheNewPixels)
{
    Change change = Changes()[GetParam()];
    SCOPED_TRACE(change.name);
    CExtBitmap image = Soft(8, 6);
    std::vector<COLORREF> first = Drawn(image);
    EXPECT_EQ(first, Drawn(image));  // drawn again from the kept section
    change.apply(image);
    ASSERT_FALSE(image.IsEmpty());
    std::vector<COLORREF> after = Drawn(image);
    EXPECT_EQ(DrawnFresh(image), after);
    EXPECT_NE(first, after);
    EXPECT_EQ(after, Drawn(image));
    EXPECT_EQ(DrawnFresh(image, 77), Drawn(image, 77));
}

INSTANTIATE_TEST_SUITE_P(EveryChange, BitmapDrawCache, ::testing::Range<size_t>(0, Changes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char* c = Changes()[info.param].name; *c; ++c)
                                 name += isalnum((unsigned char)*c) ? *c : '_';
                             return name;
                         });

TEST(BitmapDrawKept, EmptiedImageDrawsNothing)
{
    CExtBitmap image = Soft(8, 6);
    Drawn(image);
    image.Empty();
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    EXPECT_EQ(-1, image.AlphaBlendAt(canvas.Handle(), 0, 0, 8, 6));
    EXPECT_EQ(kCanvas * kCanvas, canvas.Count(kBack));
}

// The kept section draws the pixels that a memory DC and a section made for
// one drawing give, stretched or not, with constant alpha or not.
TEST(BitmapDrawKept, KeptSectionPaintsWhatAFreshSectionPaints)
{
    CExtBitmap image = Soft(8, 6);
    CExtBitmap premultiplied(image);
    premultiplied.SetPremultipliedFlag(true);
    premultiplied.ConvertAlphaForm(true);
    HBITMAP hSection = premultiplied.CreateBitmapHandle();
    ASSERT_NE((HBITMAP)NULL, hSection);
    struct Case { int x, y, cx, cy, sx, sy, scx, scy; BYTE alpha; } cases[] = {
        {0, 0, 8, 6, 0, 0, 8, 6, 255}, {5, 3, 16, 12, 0, 0, 8, 6, 255}, {1, 1, 8, 6, 0, 0, 8, 6, 90},
        {2, 7, 5, 4, 2, 1, 5, 4, 255}, {0, 0, 20, 9, 1, 2, 6, 3, 200},
    };
    for (const Case& c : cases) {
        mfctest::Canvas expected(kCanvas, kCanvas, kBack), drawn(kCanvas, kCanvas, kBack);
        HDC hMem = ::CreateCompatibleDC(expected.Handle());
        HGDIOBJ old = ::SelectObject(hMem, hSection);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, c.alpha, AC_SRC_ALPHA};
        g_PaintManagerHolder.m_pfnMsImgAlphaBlend(expected.Handle(), c.x, c.y, c.cx, c.cy, hMem, c.sx, c.sy, c.scx,
                                                  c.scy, bf);
        ::SelectObject(hMem, old);
        ::DeleteDC(hMem);
        // The first drawing makes the section, the second draws from it.
        CExtBitmap once(image);
        mfctest::Canvas first(kCanvas, kCanvas, kBack);
        EXPECT_EQ(0, once.AlphaBlendStretch(first.Handle(), c.x, c.y, c.cx, c.cy, c.sx, c.sy, c.scx, c.scy, c.alpha));
        EXPECT_EQ(0, once.AlphaBlendStretch(drawn.Handle(), c.x, c.y, c.cx, c.cy, c.sx, c.sy, c.scx, c.scy, c.alpha));
        EXPECT_EQ(PixelsOf(expected, kCanvas, kCanvas), PixelsOf(first, kCanvas, kCanvas));
        EXPECT_EQ(PixelsOf(expected, kCanvas, kCanvas), PixelsOf(drawn, kCanvas, kCanvas))
            << c.x << "," << c.y << " " << c.cx << "x" << c.cy << " alpha " << (int)c.alpha;
    }
    ::DeleteObject(hSection);
}

// Copies made before or after a drawing keep their own sections: changing
// one leaves what the other draws as it was.
TEST(BitmapDrawKept, CopiesDoNotShareTheSection)
{
    CExtBitmap a = Soft(8, 6);
    std::vector<COLORREF> original = Drawn(a);
    CExtBitmap b(a);
    CExtBitmap c;
    c = a;
    EXPECT_EQ(original, Drawn(b));
    EXPECT_EQ(original, Drawn(c));
    b.AdjustAlpha(-0.5);
    std::vector<COLORREF> changed = Drawn(b);
    EXPECT_NE(original, changed);
    EXPECT_EQ(original, Drawn(a));
    EXPECT_EQ(original, Drawn(c));
    a.ConvertToGrayscale();
    EXPECT_EQ(changed, Drawn(b));
    EXPECT_EQ(original, Drawn(c));
    EXPECT_NE(original, Drawn(a));
    // A copy taken from a drawn image, then the source destroyed.
    std::unique_ptr<CExtBitmap> source(new CExtBitmap(Soft(8, 6, 30)));
    std::vector<COLORREF> sourceLook = Drawn(*source);
    CExtBitmap survivor(*source);
    source.reset();
    EXPECT_EQ(sourceLook, Drawn(survivor));
    // The cache class copies pixels, not sections, too.
    CExtBitmapCache cache(a);
    std::vector<COLORREF> cacheLook = Drawn(cache);
    EXPECT_EQ(Drawn(a), cacheLook);
    CExtBitmapCache cacheCopy(cache);
    cache.AdjustAlpha(-0.5);
    EXPECT_EQ(cacheLook, Drawn(cacheCopy));
    EXPECT_NE(cacheLook, Drawn(cache));
}

// Images in an array that grows and moves its elements draw their own pixels.
TEST(BitmapDrawKept, ImagesInAGrowingArrayKeepTheirLook)
{
    CArray<CExtBitmap, const CExtBitmap&> images;
    std::vector<std::vector<COLORREF>> looks;
    for (int i = 0; i < 12; ++i) {
        images.Add(Soft(8, 6, i * 9));
        looks.push_back(Drawn(images[i]));
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(looks[i], Drawn(images[i])) << i;
    images.RemoveAt(0, 5);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(looks[i + 5], Drawn(images[i])) << i;
}

// One object per drawn image however often it is drawn or changed, and none
// left once the images are gone (counted after a first drawing, which may
// make objects of its own that last).
TEST(BitmapDrawKept, SectionsAreBoundedAndFreedWithTheImage)
{
    {
        CExtBitmap warm = Soft(4, 4);
        Drawn(warm);
    }
    int base = qlmtest::CountGdiObjects();
    ASSERT_GT(base, 0);
    {
        CExtBitmap image = Soft(8, 6);
        mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
        int withCanvas = qlmtest::CountGdiObjects();
        for (int i = 0; i < 50; ++i)
            image.AlphaBlendAt(canvas.Handle(), 0, 0, 8, 6);
        EXPECT_EQ(withCanvas + 1, qlmtest::CountGdiObjects());
        for (int i = 0; i < 50; ++i) {
            image.AdjustAlpha(i % 2 ? 0.1 : -0.1);
            image.AlphaBlendAt(canvas.Handle(), 0, 0, 8, 6);
        }
        EXPECT_EQ(withCanvas + 1, qlmtest::CountGdiObjects());
        // The image drawn last is destroyed while its section is in use.
    }
    EXPECT_EQ(base, qlmtest::CountGdiObjects());
    {
        std::vector<std::unique_ptr<CExtBitmap>> many;
        mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
        int withCanvas = qlmtest::CountGdiObjects();
        for (int i = 0; i < 40; ++i) {
            many.emplace_back(new CExtBitmap(Soft(8, 6, i)));
            many.back()->AlphaBlendAt(canvas.Handle(), 0, 0, 8, 6);
        }
        EXPECT_EQ(withCanvas + 40, qlmtest::CountGdiObjects());
        // Emptied images give their sections back at once.
        for (int i = 0; i < 20; ++i)
            many[i]->Empty();
        EXPECT_EQ(withCanvas + 20, qlmtest::CountGdiObjects());
    }
    EXPECT_EQ(base, qlmtest::CountGdiObjects());
}

// Images without alpha and mirrored DCs keep no section.
TEST(BitmapDrawKept, OpaqueAndMirroredDrawingsKeepNothing)
{
    {
        CExtBitmap warm = Soft(4, 4);
        Drawn(warm);
    }
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    int base = qlmtest::CountGdiObjects();
    Fixture f = FixtureNamed("rgb11");
    CExtBitmap rgb;
    ASSERT_TRUE(rgb.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size()));
    ASSERT_EQ(24, rgb.GetBitsPerPixel());
    rgb.AlphaBlendAt(canvas.Handle(), 0, 0, 11, 5);
    EXPECT_EQ(rgb.GetPixelColor(3, 3), canvas.Pixel(3, 3));
    CExtBitmap mirrored = Soft(8, 6);
    ::SetLayout(canvas.Handle(), LAYOUT_RTL);
    mirrored.AlphaBlendAt(canvas.Handle(), 0, 0, 8, 6);
    ::SetLayout(canvas.Handle(), 0);
    EXPECT_EQ(base, qlmtest::CountGdiObjects());
}

// A drawing from another thread draws the same pixels and keeps no DC.
TEST(BitmapDrawKept, AnotherThreadDrawsTheSamePixels)
{
    CExtBitmap image = Soft(8, 6);
    std::vector<COLORREF> here = Drawn(image);
    struct Job {
        CExtBitmap* image;
        std::vector<COLORREF> pixels;
        int objectsBefore = 0, objectsAfter = 0;
    } job{&image, {}};
    HANDLE thread = ::CreateThread(
        NULL, 0,
        [](void* p) -> DWORD {
            Job& j = *(Job*)p;
            {
                mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
                j.objectsBefore = qlmtest::CountGdiObjects();
                CSize size = j.image->GetSize();
                j.image->AlphaBlendStretch(canvas.Handle(), 3, 2, 12, 10, 0, 0, size.cx, size.cy, 255);
                j.objectsAfter = qlmtest::CountGdiObjects();
                j.pixels = PixelsOf(canvas, kCanvas, kCanvas);
            }
            return 0;
        },
        &job, 0, NULL);
    ASSERT_NE((HANDLE)NULL, thread);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    EXPECT_EQ(here, job.pixels);
    EXPECT_EQ(job.objectsBefore, job.objectsAfter);
}

CExtCmdIcon IconOf(const CExtBitmap& image)
{
    CExtCmdIcon icon;
    icon.m_bmpNormal = image;
    return icon;
}

std::vector<COLORREF> Flat(CExtCmdIcon& icon, COLORREF color)
{
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    icon.PaintFlat(NULL, canvas.Handle(), color, 2, 3);
    return PixelsOf(canvas, kCanvas, kCanvas);
}

// What the flat look of an icon with these pixels paints when nothing is
// kept from an earlier paint.
std::vector<COLORREF> FlatFresh(const CExtBitmap& main, COLORREF color)
{
    CExtCmdIcon fresh;
    fresh.m_bmpNormal = main;
    fresh.m_bmpNormal.SetBitmapFlags(main.GetBitmapFlags());
    return Flat(fresh, color);
}

// The flat look is kept per colour and follows every change of the main
// image, even one made straight on the member.
TEST(CmdIconFlatKept, FollowsColourAndMainImage)
{
    CExtBitmap main = MakeImage(6, 6, [](int x, int y, BYTE* p) {
        p[0] = (BYTE)(40 * x), p[1] = (BYTE)(30 * y), p[2] = 200, p[3] = (BYTE)(x == 0 ? 0 : 60 + 30 * y);
    });
    CExtCmdIcon icon = IconOf(main);
    std::vector<COLORREF> blue = Flat(icon, RGB(0, 0, 255));
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(0, 0, 255)), blue);
    EXPECT_EQ(blue, Flat(icon, RGB(0, 0, 255)));
    std::vector<COLORREF> red = Flat(icon, RGB(255, 0, 0));
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(255, 0, 0)), red);
    EXPECT_EQ(blue, Flat(icon, RGB(0, 0, 255)));

    icon.m_bmpNormal.AdjustAlpha(0.8);  // no OnChange
    std::vector<COLORREF> changed = Flat(icon, RGB(0, 0, 255));
    EXPECT_NE(blue, changed);
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(0, 0, 255)), changed);

    icon.m_bmpNormal = Soft(5, 4);
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(0, 0, 255)), Flat(icon, RGB(0, 0, 255)));

    // The normal paint premultiplies the main image in place: the flat look
    // is made again from it, as a fresh icon would.
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    icon.Paint(NULL, canvas.Handle(), 0, 0);
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(0, 0, 255)), Flat(icon, RGB(0, 0, 255)));

    CExtCmdIcon other = IconOf(main);
    std::vector<COLORREF> otherLook = Flat(other, RGB(0, 0, 255));
    icon = other;
    EXPECT_EQ(otherLook, Flat(icon, RGB(0, 0, 255)));
    CExtCmdIcon copy(icon);
    icon.m_bmpNormal.ConvertToGrayscale();
    EXPECT_EQ(otherLook, Flat(copy, RGB(0, 0, 255)));
    EXPECT_EQ(FlatFresh(icon.m_bmpNormal, RGB(0, 0, 255)), Flat(icon, RGB(0, 0, 255)));

    icon.Empty();
    mfctest::Canvas empty(kCanvas, kCanvas, kBack);
    icon.PaintFlat(NULL, empty.Handle(), RGB(0, 0, 255), 0, 0);
    EXPECT_EQ(kCanvas * kCanvas, empty.Count(kBack));
}

// Repeated flat paints make no new objects; the icon frees what it kept.
TEST(CmdIconFlatKept, KeepsBoundedObjectsAndFreesThem)
{
    {
        CExtCmdIcon warm = IconOf(Soft(4, 4));
        Flat(warm, RGB(0, 0, 255));
    }
    mfctest::Canvas canvas(kCanvas, kCanvas, kBack);
    int base = qlmtest::CountGdiObjects();
    {
        CExtCmdIcon icon = IconOf(Soft(8, 6));
        for (int i = 0; i < 30; ++i) {
            icon.PaintFlat(NULL, canvas.Handle(), RGB(0, 0, 255), 0, 0);
            icon.Paint(NULL, canvas.Handle(), 0, 0, -1, -1, CExtCmdIcon::stateHover);
        }
        EXPECT_EQ(base + 2, qlmtest::CountGdiObjects());  // the flat copy's and the main image's sections
    }
    EXPECT_EQ(base, qlmtest::CountGdiObjects());
}

}  // namespace
