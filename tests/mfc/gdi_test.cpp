// GDI objects: creation, ownership, handle maps and regions.
#include "CanvasTestSupport.h"
#include "ExceptionTestSupport.h"
#include "ResourceTestSupport.h"
#include <AfxGdi.h>
#include <AfxHandleMap.h>
#include <thread>

using namespace mfctest;

namespace {
// Compares what the GDI wrapper classes report with what Win32 says of the same raw handles. Alive
// relies on GetObjectType returning 0 for a handle that no longer names an object, which is how a
// test sees whether a wrapper deleted its handle. Handles still held by a wrapper go with it,
// while detached or raw ones must be deleted by hand. Tests that count temporary wrappers depend
// on the map being emptied first with AfxDeleteTempMaps.
bool Alive(HGDIOBJ h) { return ::GetObjectType(h) != 0; }

}  // namespace

TEST(Gdi, PensBrushesAndFontsCarryTheirSettings)
{
    CPen pen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN logPen;
    ASSERT_EQ((int)sizeof(LOGPEN), pen.GetLogPen(&logPen));
    EXPECT_EQ((UINT)PS_DASH, logPen.lopnStyle);
    EXPECT_EQ(RGB(1, 2, 3), logPen.lopnColor);
    CPen indirect;
    // The width of a LOGPEN is a POINT of which GDI uses only x, so the 3 goes there and y stays
    // 0.
    LOGPEN wide = {PS_SOLID, {3, 0}, RGB(9, 9, 9)};
    ASSERT_TRUE(indirect.CreatePenIndirect(&wide));
    indirect.GetLogPen(&logPen);
    EXPECT_EQ(3, logPen.lopnWidth.x);

    CBrush solid(RGB(4, 5, 6));
    LOGBRUSH logBrush;
    ASSERT_TRUE(solid.GetLogBrush(&logBrush));
    EXPECT_EQ((UINT)BS_SOLID, logBrush.lbStyle);
    EXPECT_EQ(RGB(4, 5, 6), logBrush.lbColor);
    CBrush system;
    ASSERT_TRUE(system.CreateSysColorBrush(COLOR_BTNFACE));
    system.GetLogBrush(&logBrush);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), logBrush.lbColor);

    // A 16 x 16 halftone pattern from a bitmap.
    WORD rows[16];
    // Each row is 16 one-bit pixels, exactly one WORD. Even rows are 0101..., odd rows 1010...,
    // and both bytes of a row are equal, so byte order cannot change the pattern.
    for (int i = 0; i < 16; ++i)
        rows[i] = i % 2 ? 0xAAAA : 0x5555;
    CBitmap pattern;
    ASSERT_TRUE(pattern.CreateBitmap(16, 16, 1, 1, rows));
    CBrush patterned(&pattern);
    patterned.GetLogBrush(&logBrush);
    EXPECT_EQ((UINT)BS_PATTERN, logBrush.lbStyle);

    CFont font;
    ASSERT_TRUE(font.CreateFont(-15, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI"));
    LOGFONT logFont;
    ASSERT_EQ((int)sizeof(LOGFONT), font.GetLogFont(&logFont));
    EXPECT_EQ(-15, logFont.lfHeight);
    EXPECT_EQ(FW_BOLD, logFont.lfWeight);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_STREQ(L"Segoe UI", logFont.lfFaceName);
    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&logFont));
    LOGFONT back;
    copy.GetObject(sizeof(back), &back);
    // memcmp covers the whole LOGFONT, including the characters after the end of the face name, so
    // every byte read from the first font has to survive the round trip.
    EXPECT_EQ(0, memcmp(&logFont, &back, sizeof(LOGFONT)));

    // The menu font of NONCLIENTMETRICS (cbSize 500) attached as it comes.
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = 500;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
    CFont menuFont;
    // Attach makes menuFont the owner of the new font, so no DeleteObject call is needed here.
    EXPECT_TRUE(menuFont.Attach(::CreateFontIndirectW(&metrics.lfMenuFont)));
    EXPECT_TRUE(menuFont.IsKindOf(RUNTIME_CLASS(CGdiObject)));
}

TEST(Gdi, BitmapsFromResourcesAndDevices)
{
    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(300));
    BITMAP info;
    ASSERT_TRUE(loaded.GetBitmap(&info));
    EXPECT_EQ(4, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    Canvas canvas(4, 2);
    CDC& dc = canvas.DC();
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // The previous bitmap is kept because it has to go back into the DC before loaded is
    // destroyed: GDI does not delete a bitmap that is still selected.
    CBitmap* old = memory.SelectObject(&loaded);
    dc.BitBlt(0, 0, 4, 2, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(1, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(2, 0));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(3, 1));
    memory.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(301));
    {
        // The id that loaded above cannot be found while this object lives. The braces confine it
        // to this one check.
        ForeignResources foreign;
        EXPECT_FALSE(missing.LoadBitmap(300));
    }

    CBitmap compatible;
    ASSERT_TRUE(compatible.CreateCompatibleBitmap(&dc, 5, 3));
    compatible.GetBitmap(&info);
    EXPECT_EQ(5, info.bmWidth);
    // A compatible bitmap takes its depth from the DC, so 32 comes from the canvas. The bitmap
    // below states its own depth of 1.
    EXPECT_EQ(32, info.bmBitsPixel);
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 8, 1, 1, NULL));
    mono.GetBitmap(&info);
    EXPECT_EQ(1, info.bmBitsPixel);

    // A DIB section attached as it is.
    BITMAPINFO dib = {};
    dib.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = NULL;
    CBitmap section;
    EXPECT_TRUE(section.Attach(::CreateDIBSection(NULL, &dib, DIB_RGB_COLORS, &bits, NULL, 0)));
    DIBSECTION described;
    // GetObject fills a whole DIBSECTION only for a bitmap made by CreateDIBSection; an ordinary
    // one yields just a BITMAP. The returned size therefore shows that the attached handle kept
    // its kind.
    EXPECT_EQ((int)sizeof(DIBSECTION), section.GetObject(sizeof(described), &described));
    // Wrappers returned by SelectObject may be temporaries, so this must come after the last use
    // of old.
    AfxDeleteTempMaps();
    memory.DeleteDC();
}

TEST(Gdi, PaletteOf252Entries)
{
    // LOGPALETTE declares room for a single entry. The 251 that follow it directly in memory make
    // up the 252 that palNumEntries announces.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[251];
    } log;
    log.header.palVersion = 0x300;
    log.header.palNumEntries = 252;
    for (int i = 0; i < 252; ++i) {
        // Entry 0 lies inside the header and entry i in more[i - 1], so entry 251 lands in the
        // last slot, more[250].
        PALETTEENTRY& e = i == 0 ? log.header.palPalEntry[0] : log.more[i - 1];
        e = {(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0};
    }
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&log.header));
    EXPECT_EQ(252, palette.GetEntryCount());
    PALETTEENTRY entries[3];
    EXPECT_EQ(3u, palette.GetPaletteEntries(100, 3, entries));
    // Reading began at index 100, so entries[1] is palette entry 101: red 101, green 255 - 101 =
    // 154.
    EXPECT_EQ(101, entries[1].peRed);
    EXPECT_EQ(154, entries[1].peGreen);
    EXPECT_EQ(0, CPalette().GetEntryCount());
}

TEST(Gdi, RegionsAreBuiltAndCombined)
{
    CRgn rect;
    ASSERT_TRUE(rect.CreateRectRgn(0, 0, 10, 10));
    EXPECT_TRUE(rect.PtInRegion(5, 5));
    // The right and bottom edges are outside a region, so (10, 10) misses a rectangle ending at
    // 10. For the same reason the rectangle starting there, tested below, does not overlap it.
    EXPECT_FALSE(rect.PtInRegion(CPoint(10, 10)));
    EXPECT_TRUE(rect.RectInRegion(CRect(8, 8, 20, 20)));
    EXPECT_FALSE(rect.RectInRegion(CRect(10, 10, 20, 20)));

    CRgn other;
    ASSERT_TRUE(other.CreateRectRgnIndirect(CRect(20, 0, 30, 5)));
    CRgn both;
    // CombineRgn writes into an existing region, so an empty one is created first. The CRgn
    // without a handle further down gets ERROR for lack of it.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&rect, &other, RGN_OR));
    CRect box;
    EXPECT_EQ(COMPLEXREGION, both.GetRgnBox(&box));
    // The box spans both parts and the gap between them: x from 0 to 30, y to the larger bottom,
    // 10.
    EXPECT_EQ(CRect(0, 0, 30, 10), box);
    // An empty intersection is a success reported as NULLREGION, distinct from ERROR.
    EXPECT_EQ(NULLREGION, both.CombineRgn(&rect, &other, RGN_AND));
    EXPECT_EQ(SIMPLEREGION, both.CopyRgn(&other));
    both.GetRgnBox(&box);
    EXPECT_EQ(CRect(20, 0, 30, 5), box);
    EXPECT_EQ(ERROR, both.CombineRgn(&rect, NULL, RGN_OR));
    EXPECT_EQ(ERROR, CRgn().CombineRgn(&rect, &other, RGN_OR));
    both.SetRectRgn(CRect(1, 2, 3, 4));
    both.GetRgnBox(&box);
    EXPECT_EQ(CRect(1, 2, 3, 4), box);

    CRgn ellipse, indirectEllipse, polygon, rounded;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 10, 10));
    EXPECT_TRUE(ellipse.PtInRegion(5, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    ASSERT_TRUE(indirectEllipse.CreateEllipticRgnIndirect(CRect(0, 0, 10, 10)));
    POINT points[] = {{0, 0}, {10, 0}, {0, 10}};
    ASSERT_TRUE(polygon.CreatePolygonRgn(points, 3, ALTERNATE));
    // The triangle's long side runs along x + y = 10, so (2, 2) with sum 4 is inside and (8, 8)
    // with sum 16 is not.
    EXPECT_TRUE(polygon.PtInRegion(2, 2));
    EXPECT_FALSE(polygon.PtInRegion(8, 8));
    ASSERT_TRUE(rounded.CreateRoundRectRgn(0, 0, 10, 10, 6, 6));
    EXPECT_FALSE(rounded.PtInRegion(0, 0));
    // Corner ellipses 6 wide round off about 3 units at each end, so x = 5 lies on the straight
    // part of the top edge.
    EXPECT_TRUE(rounded.PtInRegion(5, 0));

    // A region rebuilt from its own data, as batches of rectangles.
    both.CombineRgn(&rect, &other, RGN_OR);
    // Called without a buffer, GetRegionData returns the size needed; the second call fills a
    // buffer of that size.
    DWORD size = ::GetRegionData((HRGN)both.m_hObject, 0, NULL);
    std::vector<BYTE> data(size);
    ASSERT_EQ(size, ::GetRegionData((HRGN)both.m_hObject, size, (RGNDATA*)data.data()));
    CRgn rebuilt;
    ASSERT_TRUE(rebuilt.CreateFromData(NULL, (int)size, (RGNDATA*)data.data()));
    EXPECT_TRUE(::EqualRgn((HRGN)rebuilt.m_hObject, (HRGN)both.m_hObject));
}

TEST(Gdi, OwnedHandlesAreDeletedDetachedOnesKept)
{
    HGDIOBJ hPen;
    {
        CPen pen(PS_SOLID, 1, 0);
        hPen = pen.m_hObject;
        EXPECT_TRUE(Alive(hPen));
    }
    EXPECT_FALSE(Alive(hPen));

    HGDIOBJ hBrush;
    {
        CBrush brush(RGB(1, 1, 1));
        // Detach hands the handle back and clears the wrapper, so DeleteObject then has nothing to
        // delete and the destructor leaves the brush alive for the test to delete.
        hBrush = brush.Detach();
        EXPECT_EQ(nullptr, brush.m_hObject);
        EXPECT_FALSE(brush.DeleteObject());
    }
    EXPECT_TRUE(Alive(hBrush));
    ::DeleteObject(hBrush);

    // Creating into an object that holds a handle keeps the old one.
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 1, 1));
    HGDIOBJ first = region.m_hObject;
    EXPECT_FALSE(region.CreateRectRgn(0, 0, 2, 2));
    EXPECT_EQ(first, region.m_hObject);
    EXPECT_FALSE(region.Attach(NULL));
    EXPECT_TRUE(region.DeleteObject());
    EXPECT_FALSE(Alive(first));
    EXPECT_EQ(nullptr, region.GetSafeHandle());
    CFont* volatile none = NULL;  // callers use the safe getters on null pointers
    EXPECT_EQ(nullptr, none->GetSafeHandle());

    CGdiObject stock;
    EXPECT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    EXPECT_EQ(::GetStockObject(WHITE_BRUSH), stock.m_hObject);
    EXPECT_TRUE(stock.UnrealizeObject());

    // A constructor has no return value to report failure, so building a pattern brush from a
    // bitmap without a handle throws.
    EXPECT_EQ(RUNTIME_CLASS(CResourceException), ThrownKind([] { CBitmap empty; CBrush failed(&empty); }));
}

TEST(Gdi, FromHandleGivesPermanentOrTypedTemporaries)
{
    CFont font;
    font.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    EXPECT_EQ(&font, CGdiObject::FromHandle(font.m_hObject));
    EXPECT_EQ(&font, CFont::FromHandle((HFONT)font.m_hObject));
    // A wrapper attached on one thread is found from another as well. The join keeps font alive
    // until the lookup is done.
    std::thread([&] { EXPECT_EQ(&font, CFont::FromHandle((HFONT)font.m_hObject)); }).join();

    struct Case {
        HGDIOBJ handle;
        CRuntimeClass* kind;
    } cases[] = {
        {::CreatePen(PS_SOLID, 1, 0), RUNTIME_CLASS(CPen)},
        {::CreateSolidBrush(0), RUNTIME_CLASS(CBrush)},
        {::CreateFontW(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"), RUNTIME_CLASS(CFont)},
        {::CreateBitmap(1, 1, 1, 1, NULL), RUNTIME_CLASS(CBitmap)},
        {::CreateRectRgn(0, 0, 1, 1), RUNTIME_CLASS(CRgn)},
        {::GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
    };
    // Starts from an empty temporary map, so that the count below covers just the six handles of
    // the table.
    AfxDeleteTempMaps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->m_lpszClassName);
        CGdiObject* temporary = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(nullptr, temporary);
        // The lookup goes through the base class, yet the temporary gets the class that matches
        // the handle's GDI type.
        EXPECT_EQ(c.kind, temporary->GetRuntimeClass());
        EXPECT_EQ(temporary, CGdiObject::FromHandle(c.handle));
    }
    // Each handle was looked up twice but has one temporary, so the count is 6 and not 12.
    EXPECT_EQ(6, AfxGetTempMapCount(afxHandleGdiObject));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleGdiObject));
    // Emptying the map destroyed the wrappers but not their handles, so the test still has to
    // delete these.
    for (const Case& c : cases) {
        EXPECT_TRUE(Alive(c.handle)) << c.kind->m_lpszClassName;
        ::DeleteObject(c.handle);
    }
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(NULL));

    // Detaching one wrapper leaves another wrapper's entry alone.
    HFONT shared = ::CreateFontW(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    CFont first, second;
    first.Attach(shared);
    second.Attach(shared);
    // The later Attach took over the map entry for the handle. Detaching first must therefore not
    // remove an entry that now points to second.
    EXPECT_EQ(&second, CFont::FromHandle(shared));
    first.Detach();
    EXPECT_EQ(&second, CFont::FromHandle(shared));
    // Both wrappers have to let go before the font is deleted by hand, or a destructor would try
    // to delete it again.
    second.Detach();
    ::DeleteObject(shared);

    // A detached temporary belongs to the caller and leaves the map.
    HGDIOBJ brush = ::CreateSolidBrush(0);
    CBrush* adopted = CBrush::FromHandle((HBRUSH)brush);
    EXPECT_EQ(brush, adopted->Detach());
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleGdiObject));
    adopted->Attach(brush);
    // Attaching the brush again made adopted its owner, so deleting the wrapper also deletes the
    // brush.
    delete adopted;
    EXPECT_FALSE(Alive(brush));
}
