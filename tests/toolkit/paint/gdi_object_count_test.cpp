// The GDI object counter that the leak tests rely on: it must see every kind
// of object the paint code creates, one by one, and see them go again.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "GdiObjectCount.h"

namespace {

using qlmtest::CountGdiObjects;

// The first memory DC makes objects of the system's own that stay: count
// after one round.
void WarmUp()
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    ::DeleteDC(hDC);
}

// Pairs a name for the failure trace with a function that makes one new object. The caller owns
// the result and frees it with DeleteObject, which is why a DC, freed by DeleteDC, has no entry
// and is covered separately.
struct ObjectKind {
    const char* name;
    std::function<HGDIOBJ()> create;
};

HGDIOBJ CreateSmallDibSection()
{
    // A 4 x 4 picture at 32 bits per pixel needs no colour table, so the header alone describes
    // it.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // No file mapping is passed, so the system allocates the pixel memory and DeleteObject frees
    // it with the bitmap; the bits pointer can be dropped.
    return ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
}

HGDIOBJ CreateTestFont()
{
    LOGFONTW lf = {};
    lf.lfHeight = -11;
    ::lstrcpyW(lf.lfFaceName, L"Tahoma");
    return ::CreateFontIndirectW(&lf);
}

const std::vector<ObjectKind>& Kinds()
{
    // The list holds functions, not handles, so building it on the first call creates no GDI
    // object.
    static const std::vector<ObjectKind> kinds = {
        {"brush", [] { return (HGDIOBJ)::CreateSolidBrush(RGB(1, 2, 3)); }},
        {"pen", [] { return (HGDIOBJ)::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }},
        {"font", [] { return (HGDIOBJ)CreateTestFont(); }},
        {"region", [] { return (HGDIOBJ)::CreateRectRgn(0, 0, 5, 5); }},
        {"bitmap", [] { return (HGDIOBJ)::CreateBitmap(4, 4, 1, 32, NULL); }},
        {"DIB section", [] { return CreateSmallDibSection(); }},
    };
    return kinds;
}

TEST(GdiObjectCount, SeesTheStockObjects)
{
    // Every process holds the stock objects at least.
    EXPECT_GE(CountGdiObjects(), 20);
}

TEST(GdiObjectCount, EachCreatedObjectCountsOnceUntilDeleted)
{
    WarmUp();
    for (const ObjectKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The count is taken afresh for each kind, so a miscount in one does not carry over into
        // the next.
        const int before = CountGdiObjects();
        HGDIOBJ object = kind.create();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(CountGdiObjects(), before + 1);
        ::DeleteObject(object);
        EXPECT_EQ(CountGdiObjects(), before);
    }
}

TEST(GdiObjectCount, MemoryDcCountsOnceAfterTheWarmUp)
{
    WarmUp();
    const int before = CountGdiObjects();
    HDC hDC = ::CreateCompatibleDC(NULL);
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(CountGdiObjects(), before + 1);
    ::DeleteDC(hDC);
    EXPECT_EQ(CountGdiObjects(), before);
}

TEST(GdiObjectCount, ALeakShowsAsTheNumberOfObjectsLeft)
{
    WarmUp();
    const int before = CountGdiObjects();
    // The handles are kept so that the ten brushes stand as a leak while counted and can still be
    // freed afterwards.
    std::vector<HBRUSH> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(::CreateSolidBrush(RGB(i, 0, 0)));
    EXPECT_EQ(CountGdiObjects(), before + 10);
    for (HBRUSH brush : kept)
        ::DeleteObject(brush);
    EXPECT_EQ(CountGdiObjects(), before);
}

TEST(GdiObjectCount, StockObjectsAddNothing)
{
    WarmUp();
    // Stock objects belong to the system: fetching one creates nothing, and nothing here deletes
    // them.
    const int before = CountGdiObjects();
    for (int stock : {WHITE_BRUSH, BLACK_PEN, DEFAULT_GUI_FONT, SYSTEM_FONT})
        EXPECT_NE(::GetStockObject(stock), nullptr);
    EXPECT_EQ(CountGdiObjects(), before);
}

}  // namespace
