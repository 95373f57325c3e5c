// The off-screen drawing context: its flags (pre-fill, copy of the target,
// DIB sections and their pixel addressing, coordinates), printing targets,
// right-to-left targets, dropped drawings and surfaces that cannot be made.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtMemoryDC.h"
#include "GdiObjectCount.h"

#include <memory>

namespace {

const int kDcWidth = 60, kDcHeight = 40;
// The area is 30 by 20 and lies away from the origin and the canvas edges, so a lost offset shows,
// and there are untouched pixels on every side to compare.
const CRect kArea(10, 10, 40, 30);
// Pattern pixels all have blue 77, while this colour has 40 and the ink 200, so neither can be
// confused with the pattern.
const COLORREF kBackground = RGB(200, 30, 40);
const COLORREF kInk = RGB(0, 90, 200);

// A target canvas whose pixels differ from place to place, with a known
// background colour.
std::unique_ptr<mfctest::Canvas> PatternCanvas()
{
    std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(kDcWidth, kDcHeight));
    // The largest values are 59 * 4 = 236 and 39 * 6 = 234, so no component overflows a byte and
    // each position gets its own colour.
    for (int y = 0; y < kDcHeight; y++)
        for (int x = 0; x < kDcWidth; x++)
            ::SetPixelV(canvas->Handle(), x, y, RGB(x * 4, y * 6, 77));
    ::SetBkColor(canvas->Handle(), kBackground);
    return canvas;
}

// This has to use the same formula as PatternCanvas, since the tests take it as the expected
// colour of an untouched pixel.
COLORREF PatternPixel(int x, int y) { return RGB(x * 4, y * 6, 77); }

// A 32-bit DIB pixel has red in bits 16 to 23 and blue in the lowest byte, the reverse of a
// COLORREF. The ink reads as 0x00005AC8 in the DIB and comes out as RGB(0, 90, 200).
COLORREF FromDib(DWORD bgra) { return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF); }

// When neither bFilled nor bCopied is set, the starting pixels are not checked at all.
struct FlagCase {
    DWORD dwFlags;
    bool bFilled;        // starts with the target's background colour
    bool bCopied;        // starts with the target's pixels
    int nDib;            // 0 no DIB section, 1 bottom-up, 2 top-down
    bool bOriginMoved;   // the memory DC's window origin is the area's corner
};

class MemoryDCFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(MemoryDCFlags, StartsAsTheFlagsSayAndCopiesBackTheArea)
{
    const FlagCase& c = GetParam();
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    {
        // The context lives in a block of its own because its destructor copies the area back; the
        // checks after the block depend on that having happened.
        CExtMemoryDC dc(&target->DC(), &kArea, c.dwFlags);
        ASSERT_TRUE(dc.IsMemoryDC());
        ASSERT_NE(target->Handle(), dc.GetSafeHdc());

        POINT origin;
        ::GetWindowOrgEx(dc.GetSafeHdc(), &origin);
        // With the origin at (10, 10), logical point (10, 10) falls on bitmap pixel (0, 0), so
        // drawing code can go on using the target's coordinates.
        EXPECT_EQ(c.bOriginMoved ? kArea.TopLeft() : CPoint(0, 0), CPoint(origin));
        // Where the area's corner pixel is in the memory DC's coordinates.
        const CPoint corner = c.bOriginMoved ? kArea.TopLeft() : CPoint(0, 0);

        // Without the coordinate copy the memory DC's pixel (13, 12) is the
        // bitmap's; it lies inside the pre-filled part either way.
        const COLORREF clrStart = ::GetPixel(dc.GetSafeHdc(), kArea.left + 3, kArea.top + 2);
        if (c.bFilled) {
            EXPECT_EQ(kBackground, clrStart);
        }
        if (c.bCopied) {
            EXPECT_EQ(PatternPixel(13, 12), clrStart);
        }

        ::GdiFlush();
        if (c.nDib == 0) {
            EXPECT_EQ(nullptr, dc.GetDibBits());
        } else {
            ASSERT_NE(nullptr, dc.GetDibBits());
            ::SetPixelV(dc.GetSafeHdc(), corner.x + 5, corner.y + 1, kInk);
            ::GdiFlush();
            // A bottom-up DIB stores its last line first. The second line of 20 is therefore at
            // row 20 - 1 - 1 = 18, and its pixel 5 at index 18 * 30 + 5 = 545; top-down it is
            // simply row 1. Lines of 32-bit pixels need no padding, so the width serves as the
            // stride.
            const int row = c.nDib == 2 ? 1 : kArea.Height() - 1 - 1;
            EXPECT_EQ(kInk, FromDib(dc.GetDibBits()[row * kArea.Width() + 5]));
        }
        // FillRect leaves out the right and bottom edges, so this inks a 2 by 2 square at the
        // area's corner.
        RECT rcInk = {corner.x, corner.y, corner.x + 2, corner.y + 2};
        HBRUSH brush = ::CreateSolidBrush(kInk);
        ::FillRect(dc.GetSafeHdc(), &rcInk, brush);
        ::DeleteObject(brush);
        // Nothing reaches the target before the end.
        EXPECT_EQ(PatternPixel(kArea.left, kArea.top), target->Pixel(kArea.left, kArea.top));
    }
    // The area comes back at the same place; the rest stays as it was.
    if (c.bOriginMoved) {
        EXPECT_EQ(kInk, target->Pixel(kArea.left + 1, kArea.top + 1));
        if (c.bFilled) {
            // The right and bottom edges are exclusive, so this is the area's last pixel, (39,
            // 29), far from the ink.
            EXPECT_EQ(kBackground, target->Pixel(kArea.right - 1, kArea.bottom - 1));
        }
        if (c.bCopied) {
            EXPECT_EQ(PatternPixel(kArea.right - 1, kArea.bottom - 1), target->Pixel(kArea.right - 1, kArea.bottom - 1));
        }
    }
    // These two pixels, (9, 10) and (40, 30), lie just outside the area and would change if the
    // copy were one pixel too large or shifted.
    EXPECT_EQ(PatternPixel(kArea.left - 1, kArea.top), target->Pixel(kArea.left - 1, kArea.top));
    EXPECT_EQ(PatternPixel(kArea.right, kArea.bottom), target->Pixel(kArea.right, kArea.bottom));
}

const FlagCase kFlagCases[] = {
    {0x03, true, false, 0, true},   // the usual: memory DC with the background
    {0x21, false, true, 0, true},   // starts with the screen content
    {0x09, false, false, 1, true},  // DIB section, bottom-up
    {0xA9, false, true, 2, true},   // DIB section, top-down, with the target's pixels
    {0x13, true, false, 0, false},  // the memory DC keeps its own origin
};
// Test names may hold only letters and digits and must be unique, so each case is named after its
// flags in hex, such as Flags03 or FlagsA9.
INSTANTIATE_TEST_SUITE_P(Table, MemoryDCFlags, testing::ValuesIn(kFlagCases),
                         [](const testing::TestParamInfo<FlagCase>& info) {
                             char name[16];
                             snprintf(name, sizeof name, "Flags%02lX", (unsigned long)info.param.dwFlags);
                             return std::string(name);
                         });

// With the area at (0, 0), the bitmap's own coordinates and the target's are the same, so a
// context that keeps its origin still returns the drawing to the right place.
TEST(MemoryDC, AreaAtTheOriginComesBackUnchangedWithoutCoordinateCopy)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    const CRect rc(0, 0, 20, 20);
    {
        CExtMemoryDC dc(&target->DC(), &rc, 0x13);
        ::SetPixelV(dc.GetSafeHdc(), 4, 5, kInk);
    }
    EXPECT_EQ(kInk, target->Pixel(4, 5));
    EXPECT_EQ(kBackground, target->Pixel(19, 19));
    EXPECT_EQ(PatternPixel(20, 20), target->Pixel(20, 20));
}

// Draws a fixed picture: a filled square and a line.
void DrawPicture(HDC hDC)
{
    // The edges on the right and bottom are not filled: the square covers x 12 to 19 and y 11 to
    // 17.
    RECT rc = {12, 11, 20, 18};
    HBRUSH brush = ::CreateSolidBrush(kInk);
    ::FillRect(hDC, &rc, brush);
    ::DeleteObject(brush);
    ::MoveToEx(hDC, 2, 25, NULL);
    ::LineTo(hDC, 28, 3);
}

TEST(MemoryDC, MovedViewportOriginGetsTheDrawingAtTheSameDevicePixelsAsDirectDrawing)
{
    mfctest::Canvas direct(kDcWidth, kDcHeight), buffered(kDcWidth, kDcHeight);
    ::SetViewportOrgEx(direct.Handle(), 7, 5, NULL);
    ::SetViewportOrgEx(buffered.Handle(), 7, 5, NULL);
    DrawPicture(direct.Handle());
    {
        // The area is given in logical units. With the viewport moved by (7, 5) it covers device
        // pixels (7, 5) up to but not including (47, 35), which fits the canvas.
        const CRect rc(0, 0, 40, 30);
        CExtMemoryDC dc(&buffered.DC(), &rc, 0x21);
        DrawPicture(dc.GetSafeHdc());
    }
    for (int y = 0; y < kDcHeight; y++)
        EXPECT_EQ(direct.Row(y, kInk), buffered.Row(y, kInk)) << "row " << y;
    // Two canvases without any ink would also match row by row, so one inked pixel is checked by
    // position: logical (12, 11) is device (19, 16).
    EXPECT_EQ(kInk, buffered.Pixel(7 + 12, 5 + 11));
}

TEST(MemoryDC, NoClipBoxAreaIsTheTargetsClipBox)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    // SelectClipRgn works with a copy of the region, so the handle can be deleted right after the
    // call.
    HRGN hRgn = ::CreateRectRgn(5, 6, 25, 16);
    ::SelectClipRgn(target->Handle(), hRgn);
    ::DeleteObject(hRgn);
    {
        CExtMemoryDC dc(&target->DC(), NULL, 0x03);
        EXPECT_EQ(CRect(5, 6, 25, 16), CRect(dc.GetRect()));
    }
    ::SelectClipRgn(target->Handle(), NULL);
    // The first and last pixels of the clip box are filled, and (25, 16), just past its exclusive
    // corner, is not.
    EXPECT_EQ(kBackground, target->Pixel(5, 6));
    EXPECT_EQ(kBackground, target->Pixel(24, 15));
    EXPECT_EQ(PatternPixel(25, 16), target->Pixel(25, 16));
}

TEST(MemoryDC, PrintingTargetIsDrawnOnAtOnceAndKeepsItsHandles)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    CDC& printer = target->DC();
    // The flag is set by hand: the canvas is still an ordinary memory DC, but CDC now reports it
    // as printing.
    printer.m_bPrinting = TRUE;
    {
        CExtMemoryDC dc(&printer, &kArea, 0x03);
        EXPECT_FALSE(dc.IsMemoryDC());
        EXPECT_EQ(target->Handle(), dc.GetSafeHdc());
        EXPECT_TRUE(dc.IsPrinting());
        // The fill went straight onto the target.
        EXPECT_EQ(kBackground, target->Pixel(kArea.left, kArea.top));
        ::SetPixelV(dc.GetSafeHdc(), 12, 12, kInk);
        EXPECT_EQ(kInk, target->Pixel(12, 12));
        // The context shares the target's handle here, so flushing has to let go of it without
        // deleting it.
        dc.Flush(true);
        EXPECT_EQ(NULL, dc.GetSafeHdc());
    }
    // The target's DC lives on and still draws.
    EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(target->Handle()));
    EXPECT_EQ(target->Handle(), printer.GetSafeHdc());
    EXPECT_TRUE(::SetPixelV(target->Handle(), 1, 1, kInk));
    EXPECT_EQ(kInk, target->Pixel(1, 1));
    printer.m_bPrinting = FALSE;
}

TEST(MemoryDC, ScreenCompatibleFlagUsesAMemoryDCEvenForAPrintingTarget)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    target->DC().m_bPrinting = TRUE;
    {
        CExtMemoryDC dc(&target->DC(), &kArea, 0x103);
        EXPECT_TRUE(dc.IsMemoryDC());
        ::SetPixelV(dc.GetSafeHdc(), 12, 12, kInk);
        // Unlike the direct printing case, the ink stays in the bitmap until the context ends, and
        // the target's printing flag is still set when the copy is made.
        EXPECT_EQ(PatternPixel(12, 12), target->Pixel(12, 12));
        BITMAP bm = {};
        ::GetObjectW(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP), sizeof bm, &bm);
        EXPECT_EQ(::GetDeviceCaps(dc.GetSafeHdc(), BITSPIXEL), bm.bmBitsPixel);
        // A new memory DC starts with a one-bit bitmap, and a bitmap made compatible with it would
        // be monochrome too; a depth above 1 rules that out.
        EXPECT_GT(bm.bmBitsPixel, 1);
    }
    target->DC().m_bPrinting = FALSE;
    EXPECT_EQ(kInk, target->Pixel(12, 12));
}

TEST(MemoryDC, RightToLeftTargetGetsMirroredTextAsDirectDrawingDoes)
{
    mfctest::Canvas direct(kDcWidth, kDcHeight), buffered(kDcWidth, kDcHeight);
    for (mfctest::Canvas* canvas : {&direct, &buffered}) {
        ::SetLayout(canvas->Handle(), LAYOUT_RTL);
        ::SetBkColor(canvas->Handle(), RGB(255, 255, 255));
    }
    // Without antialiasing the glyph pixels are exactly the text colour, which the exact colour
    // comparisons below rely on.
    HFONT hFont = ::CreateFontW(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                                L"Tahoma");
    // The old font is selected back before returning, because a font must not be deleted while a
    // DC still has it selected.
    auto draw = [&](HDC hDC) {
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        ::SetTextColor(hDC, RGB(0, 0, 0));
        ::SetBkMode(hDC, TRANSPARENT);
        RECT rc = {2, 4, 50, 30};
        ::DrawTextW(hDC, L"Ab>", -1, &rc, DT_LEFT | DT_SINGLELINE);
        ::MoveToEx(hDC, 0, 32, NULL);
        ::LineTo(hDC, 20, 32);
        ::SelectObject(hDC, hOld);
    };
    draw(direct.Handle());
    {
        const CRect rc(0, 0, kDcWidth, kDcHeight);
        CExtMemoryDC dc(&buffered.DC(), &rc, 0x03);
        // The memory DC has to take over the target's layout, or text and lines would be placed
        // from the left edge in the bitmap.
        EXPECT_EQ((DWORD)LAYOUT_RTL, ::GetLayout(dc.GetSafeHdc()));
        draw(dc.GetSafeHdc());
    }
    ::DeleteObject(hFont);
    const COLORREF black = RGB(0, 0, 0);
    // Enough black pixels must exist for the row comparison to mean anything.
    EXPECT_GT(direct.Count(black), 20);
    // The line from logical 0 to 20 sits at the right edge of the device.
    EXPECT_EQ(black, direct.Pixel(kDcWidth - 1 - 5, 32));
    for (int y = 0; y < kDcHeight; y++)
        EXPECT_EQ(direct.Row(y, black), buffered.Row(y, black)) << "row " << y;
}

TEST(MemoryDC, RightToLeftTargetCopiedInAndBackStaysAsItWas)
{
    // The full canvas mirrors onto itself, which can hide an offset error. The smaller area does
    // not: its logical columns 10 to 39 are device columns 49 down to 20.
    for (const CRect& rc : {CRect(0, 0, kDcWidth, kDcHeight), kArea}) {
        // The pattern is painted before the layout changes, so it is laid out from the left, as
        // PatternPixel expects.
        std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
        ::SetLayout(target->Handle(), LAYOUT_RTL);
        {
            CExtMemoryDC dc(&target->DC(), &rc, 0x21);
            ASSERT_TRUE(dc.IsMemoryDC());
        }
        for (int y = 0; y < kDcHeight; y++)
            for (int x = 0; x < kDcWidth; x++)
                ASSERT_EQ(PatternPixel(x, y), target->Pixel(x, y)) << x << ", " << y << " of " << rc.Width();
    }
}

TEST(MemoryDC, FlushWithoutCopyBeforeTheEndCopiesNothing)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    {
        CExtMemoryDC dc(&target->DC(), &kArea, 0x03);
        ::SetPixelV(dc.GetSafeHdc(), 12, 12, kInk);
        // The bitmap is dropped together with its background fill and ink, and the destructor that
        // runs later must find nothing left to copy.
        dc.Flush(false);
        EXPECT_FALSE(dc.IsMemoryDC());
        EXPECT_TRUE(::IsRectEmpty(&dc.GetRect()));
    }
    for (int y = 0; y < kDcHeight; y++)
        for (int x = 0; x < kDcWidth; x++)
            ASSERT_EQ(PatternPixel(x, y), target->Pixel(x, y)) << x << ", " << y;
}

TEST(MemoryDC, SurfaceTooLargeToMakeLeavesTheTargetUntouched)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    // The count is taken once the target exists, so a difference at the end can come only from the
    // failed contexts.
    const int nGdi = qlmtest::CountGdiObjects();
    for (DWORD dwFlags : {0x03u, 0x09u, 0x23u, 0xA9u}) {
        {
            // At four bytes a pixel this would need 14.4 billion bytes, more than a 32-bit size
            // can express.
            const CRect huge(0, 0, 60000, 60000);
            CExtMemoryDC dc(&target->DC(), &huge, dwFlags);
            EXPECT_FALSE(dc.IsMemoryDC()) << dwFlags;
            EXPECT_EQ(nullptr, dc.GetDibBits());
            RECT rc = {0, 0, 30, 30};
            // The context may end with or without a handle. If it has one, drawing on it must
            // still not reach the target.
            if (dc.GetSafeHdc() != NULL)
                ::FillRect(dc.GetSafeHdc(), &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        }
        EXPECT_EQ(PatternPixel(0, 0), target->Pixel(0, 0)) << dwFlags;
        EXPECT_EQ(PatternPixel(kDcWidth - 1, kDcHeight - 1), target->Pixel(kDcWidth - 1, kDcHeight - 1)) << dwFlags;
    }
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}

TEST(MemoryDC, NoTargetOrATargetWithoutHandleLeavesItEmpty)
{
    CExtMemoryDC none(NULL, &kArea, 0x03);
    EXPECT_EQ(NULL, none.GetSafeHdc());
    EXPECT_FALSE(none.IsMemoryDC());
    // Flushing with copying asked for must cope with having no target and no bitmap; here it is
    // enough that the call returns.
    none.Flush(true);

    CDC empty;
    CExtMemoryDC withoutHandle(&empty, &kArea, 0x03);
    EXPECT_EQ(NULL, withoutHandle.GetSafeHdc());
    withoutHandle.Flush(true);
}

TEST(MemoryDC, MonochromeFlagMakesAOneBitBitmap)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    CExtMemoryDC dc(&target->DC(), &kArea, 0x05);
    ASSERT_TRUE(dc.IsMemoryDC());
    BITMAP bm = {};
    ::GetObjectW(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP), sizeof bm, &bm);
    EXPECT_EQ(1, bm.bmBitsPixel);
    EXPECT_EQ(kArea.Width(), bm.bmWidth);
    EXPECT_EQ(kArea.Height(), bm.bmHeight);
    // The bitmap's format is all that matters here, so it is dropped without being copied to the
    // target.
    dc.Flush(false);
}

TEST(MemoryDC, NegativeWidthDibSectionCannotBeMadeAndDrawsNothing)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    {
        CExtMemoryDC dc(&target->DC(), &kArea, 0x4B);
        // Either answer from IsMemoryDC is accepted; only without a memory DC must there be no
        // pixel pointer. What counts in the end is that the ink never reaches the target.
        if (!dc.IsMemoryDC()) {
            EXPECT_EQ(nullptr, dc.GetDibBits());
        }
        ::SetPixelV(dc.GetSafeHdc(), 12, 12, kInk);
    }
    EXPECT_EQ(PatternPixel(12, 12), target->Pixel(12, 12));
}

TEST(MemoryDC, ManyContextsOfEveryKindLeaveNoGdiObjectBehind)
{
    std::unique_ptr<mfctest::Canvas> target = PatternCanvas();
    const DWORD flags[] = {0x03, 0x21, 0x09, 0x29, 0x0B, 0xA9, 0x13, 0x05, 0x103, 0x00};
    // One round makes and ends a context for each of the ten flag values, plus one flushed without
    // copying, so both ways of ending are covered.
    auto round = [&] {
        for (DWORD dwFlags : flags) {
            CExtMemoryDC dc(&target->DC(), &kArea, dwFlags);
            ::SetPixelV(dc.GetSafeHdc(), 12, 12, kInk);
        }
        CExtMemoryDC dropped(&target->DC(), &kArea, 0x03);
        dropped.Flush(false);
    };
    // A first round runs before the count so that objects made once and then kept do not look like
    // a leak.
    round();
    const int nGdi = qlmtest::CountGdiObjects();
    // Over 200 rounds, even a single object lost per round would raise the count by 200.
    for (int i = 0; i < 200; i++)
        round();
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}

} // namespace
