// Glyph records, the item glyph table, glyph regions, marks, dotted and side
// lines, the shaded ellipse, and the picture of all of them.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "PlainColors.h"
#include "ExtCmdIcon.h"
#include "ExtGlyphRegion.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"
#include "ExtPaintMarks.h"
#include "ExtSystemColors.h"
#include "PngWriter.h"

namespace {

using plaincolors::kWhite;
const double kPi = 3.14159265358979323846;

// 5 x 3, every pixel its own index.
const UINT kCounting5x3[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// A glyph built from a pattern pointer only refers to that array, while CopyFrom gives the copy a
// pattern of its own. The checks follow both through copying, copying from an empty glyph and
// emptying.
TEST(GlyphRecord, EmptyCopyAndOwnership)
{
    PaintGlyph empty;
    EXPECT_EQ(0, empty.GetSize().cx);
    EXPECT_EQ(0, empty.GetSize().cy);
    EXPECT_EQ(1u, empty.GetColorCount());
    EXPECT_EQ(nullptr, empty.GetPattern());

    PaintGlyph constant(5, 3, 16, kCounting5x3);
    EXPECT_FALSE(constant.OwnsPattern());
    PaintGlyph copy;
    ASSERT_TRUE(copy.CopyFrom(constant));
    EXPECT_TRUE(copy.OwnsPattern());
    // The copy must point at different memory, or changing it would write into the constant array.
    EXPECT_NE(kCounting5x3, copy.GetPattern());
    EXPECT_EQ(5, copy.GetSize().cx);
    EXPECT_EQ(3, copy.GetSize().cy);
    EXPECT_EQ(16u, copy.GetColorCount());
    for (UINT y = 0; y < 3; y++)
        for (UINT x = 0; x < 5; x++)
            EXPECT_EQ(kCounting5x3[y * 5 + x], copy.GetColorIndexAt(x, y));

    // Copying an empty glyph empties the copy.
    ASSERT_TRUE(copy.CopyFrom(empty));
    EXPECT_EQ(0, copy.GetSize().cx);
    EXPECT_EQ(nullptr, copy.GetPattern());
    EXPECT_FALSE(copy.OwnsPattern());

    copy.CopyFrom(constant);
    copy.Empty();
    EXPECT_EQ(0, copy.GetSize().cy);
    EXPECT_EQ(1u, copy.GetColorCount());
}

TEST(GlyphRecord, RotationInPlace)
{
    PaintGlyph glyph;
    ASSERT_TRUE(glyph.CopyFrom(PaintGlyph(5, 3, 16, kCounting5x3)));
    // A quarter turn clockwise swaps width and height. New pixel (x, 0) comes from old column 0,
    // row 2 - x, so x = 0 reads entry 2 * 5 + 0, which holds 11.
    glyph.Rotate(90);
    ASSERT_EQ(3, glyph.GetSize().cx);
    ASSERT_EQ(5, glyph.GetSize().cy);
    // The first row is the old first column read from bottom to top.
    EXPECT_EQ(11u, glyph.GetColorIndexAt(0, 0));
    EXPECT_EQ(6u, glyph.GetColorIndexAt(1, 0));
    EXPECT_EQ(1u, glyph.GetColorIndexAt(2, 0));
    // 90 and 270 degrees add up to a full turn, so the size and all fifteen indexes must be back
    // where they started.
    glyph.Rotate(270);
    for (UINT y = 0; y < 3; y++)
        for (UINT x = 0; x < 5; x++)
            EXPECT_EQ(kCounting5x3[y * 5 + x], glyph.GetColorIndexAt(x, y)) << x << "," << y;
    // A half turn keeps the size and reverses the pattern: the last entry, 15, comes first and the
    // 1 moves to column 4, row 2.
    glyph.Rotate(180);
    EXPECT_EQ(15u, glyph.GetColorIndexAt(0, 0));
    EXPECT_EQ(1u, glyph.GetColorIndexAt(4, 2));
    // Angles other than quarter turns change nothing.
    for (int angle : {0, 45, -90, 360}) {
        // The glyph is still in its half-turned state here, so an ignored angle leaves 15 in the
        // corner.
        glyph.Rotate(angle);
        EXPECT_EQ(5, glyph.GetSize().cx) << angle;
        EXPECT_EQ(15u, glyph.GetColorIndexAt(0, 0)) << angle;
    }
    // A glyph over a constant pattern does not turn (the pattern is not its).
    PaintGlyph constant(5, 3, 16, kCounting5x3);
    constant.Rotate(90);
    EXPECT_EQ(5, constant.GetSize().cx);
    EXPECT_EQ(1u, kCounting5x3[0]);
    // The rotating constructor copies first.
    PaintGlyph turned(constant, 270);
    // Turned by 270 degrees, the first row is the old last column read from top to bottom, so it
    // starts with entry 4 of the pattern, which is 5.
    EXPECT_EQ(3, turned.GetSize().cx);
    EXPECT_EQ(5u, turned.GetColorIndexAt(0, 0));
}

TEST(GlyphTables, ItemGlyphs)
{
    for (int i = 0; i < EXT_ITEM_GLYPH_COUNT; i++) {
        const PaintGlyph& glyph = ExtItemGlyph(i);
        // Only these three slots hold a picture. The comparison below works both ways: a used slot
        // must have a size, and any other slot must be empty.
        const bool used = i == EXT_ITEM_GLYPH_ITEM || i == EXT_ITEM_GLYPH_ARROW_DOWN || i == EXT_ITEM_GLYPH_ARROW_UP;
        EXPECT_EQ(used, glyph.GetSize().cx > 0 && glyph.GetSize().cy > 0) << i;
    }
    const PaintGlyph& down = ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_DOWN);
    const PaintGlyph& up = ExtItemGlyph(EXT_ITEM_GLYPH_ARROW_UP);
    ASSERT_EQ(down.GetSize().cx, up.GetSize().cx);
    ASSERT_EQ(down.GetSize().cy, up.GetSize().cy);
    const UINT w = down.GetWidth(), h = down.GetHeight();
    // The down arrow's widest row is its top one; the up arrow is it upside down.
    UINT top = 0, bottom = 0;
    for (UINT x = 0; x < w; x++) {
        // The comparison adds 1 for each pixel that is not transparent, so the sums are the
        // painted widths of the first and last rows.
        top += down.GetColorIndexAt(x, 0) != 0;
        bottom += down.GetColorIndexAt(x, h - 1) != 0;
        // Both coordinates are mirrored, so this asks for a half turn and not just a flip from top
        // to bottom.
        for (UINT y = 0; y < h; y++)
            EXPECT_EQ(down.GetColorIndexAt(x, y), up.GetColorIndexAt(w - 1 - x, h - 1 - y));
    }
    EXPECT_GT(top, bottom);
}

// Every glyph of every table, in one list.
std::vector<const PaintGlyph*> AllGlyphs()
{
    // The order is paint manager, caption, item. The glyph number in a region failure counts
    // through the three tables in that order. The pointers refer to the tables' own glyphs, so
    // nothing is to be freed.
    std::vector<const PaintGlyph*> glyphs;
    for (int i = 0; i < EXT_PAINT_MANAGER_GLYPH_COUNT; i++)
        glyphs.push_back(&ExtPaintManagerGlyph(i));
    for (int i = 0; i < EXT_CAPTION_GLYPH_COUNT; i++)
        glyphs.push_back(&ExtCaptionGlyph(i));
    for (int i = 0; i < EXT_ITEM_GLYPH_COUNT; i++)
        glyphs.push_back(&ExtItemGlyph(i));
    return glyphs;
}

TEST(GlyphRegion, MatchesTheGlyphsPixels)
{
    int n = 0;
    for (const PaintGlyph* glyph : AllGlyphs()) {
        CRgn region;
        ASSERT_TRUE(CreateRegionFromGlyph(*glyph, region)) << n;
        const LONG w = glyph->GetSize().cx, h = glyph->GetSize().cy;
        // One pixel of margin around the glyph: nothing there.
        for (LONG y = -1; y <= h; y++) {
            // The loops run from -1 up to and including the size. An empty glyph is therefore
            // still probed at four points, -1 and 0 each way, and its region must contain none of
            // them.
            for (LONG x = -1; x <= w; x++) {
                // The bounds come first so that GetColorIndexAt is asked only about pixels within
                // the glyph.
                const bool inGlyph = x >= 0 && y >= 0 && x < w && y < h && glyph->GetColorIndexAt(x, y) != 0;
                EXPECT_EQ(inGlyph, region.PtInRegion(x, y) != FALSE) << "glyph " << n << " at " << x << "," << y;
            }
        }
        n++;
    }
}

TEST(GlyphRegion, EmptyGlyphTestsAndExtents)
{
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 50, 50));
    // Only the value of the handle is kept, for the comparison further down; the region object
    // remains its owner.
    HRGN old = region;
    PaintGlyph empty;
    ASSERT_TRUE(CreateRegionFromGlyph(empty, region));
    RECT box;
    // An empty glyph still succeeds and yields a valid region with nothing in it, rather than
    // leaving the 50 x 50 rectangle in place.
    EXPECT_EQ(NULLREGION, region.GetRgnBox(&box));
    EXPECT_NE(old, (HRGN)region); // the old handle was replaced

    // . 1 . . .
    // . 2 3 . .
    // . . . . 4
    const UINT pattern[15] = {0, 1, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 4};
    PaintGlyph glyph(5, 3, 5, pattern);
    GlyphPixelExtent inside, outside;
    // The callback returns true for pixels to leave out. The first extent covers the pixels that
    // went into the region, the second those left out. Both are inclusive: the pixel with index 4
    // in the last column gives a maximum of 4, not 5. Left-out pixels touch every edge, so the
    // second extent spans the whole glyph.
    ASSERT_TRUE(CreateRegionFromGlyph(glyph, region, IsTransparentGlyphPixel, NULL, &inside, &outside));
    EXPECT_EQ(1, inside.nMinX);
    EXPECT_EQ(4, inside.nMaxX);
    EXPECT_EQ(0, inside.nMinY);
    EXPECT_EQ(2, inside.nMaxY);
    EXPECT_EQ(0, outside.nMinX);
    EXPECT_EQ(4, outside.nMaxX);
    EXPECT_EQ(0, outside.nMinY);
    EXPECT_EQ(2, outside.nMaxY);

    // A test of its own, with the user value: only index 3 and above count.
    struct Threshold {
        // True means leave the pixel out. The user value arrives as an untyped pointer, so it must
        // point at a UINT that lives until the call returns.
        static bool Below(const PaintGlyph&, UINT, UINT, UINT index, LPVOID user) { return index < *(UINT*)user; }
    };
    UINT threshold = 3;
    // The same extent record is filled again and must not keep the earlier minimum of (1, 0). With
    // threshold 3 only (2, 1) and (4, 2) remain, so it now starts at (2, 1). The second extent may
    // be NULL.
    ASSERT_TRUE(CreateRegionFromGlyph(glyph, region, Threshold::Below, &threshold, &inside, NULL));
    EXPECT_FALSE(region.PtInRegion(1, 0));
    EXPECT_FALSE(region.PtInRegion(1, 1));
    EXPECT_TRUE(region.PtInRegion(2, 1));
    EXPECT_TRUE(region.PtInRegion(4, 2));
    EXPECT_EQ(2, inside.nMinX);
    EXPECT_EQ(1, inside.nMinY);
}

TEST(Lines, DottedLinesStartOnEvenPixels)
{
    const COLORREF c = RGB(10, 20, 30);
    mfctest::Canvas canvas(12, 12);
    // The end is exclusive, and an odd start moves on to the next even pixel: from 3 to 9 the dots
    // fall on 4, 6 and 8. Starting at 4 gives the same row, so neighbouring lines keep their dots
    // in step.
    DrawDottedHLine(canvas.Handle(), 3, 9, 1, c);
    EXPECT_EQ("....#.#.#...", canvas.Row(1, c));
    DrawDottedHLine(canvas.Handle(), 4, 9, 3, c);
    EXPECT_EQ("....#.#.#...", canvas.Row(3, c));
    DrawDottedHLine(canvas.Handle(), 5, 5, 5, c); // empty span
    EXPECT_EQ("............", canvas.Row(5, c));
    DrawDottedVLine(canvas.Handle(), 10, 3, 9, c);
    // The column is put together by hand in the same form that Row returns, so the vertical line
    // can be held against the same string.
    std::string column;
    for (int y = 0; y < 12; y++)
        column += canvas.Pixel(10, y) == c ? '#' : '.';
    EXPECT_EQ("....#.#.#...", column);
}

TEST(Lines, SideLines)
{
    // Three distinct colours, none of them the canvas white, show which step painted a pixel.
    const COLORREF outer = RGB(200, 0, 0), inner = RGB(0, 200, 0), line = RGB(0, 0, 200);
    const RECT rcOuter = {0, 0, 10, 10}, rcInner = {2, 2, 8, 8};
    struct Case {
        ESideLine side;
        POINT onLine, besideLine;
    } cases[] = {
        {sideLineTop, {4, 2}, {4, 3}},
        {sideLineBottom, {4, 7}, {4, 6}},
        {sideLineLeft, {2, 4}, {3, 4}},
        {sideLineRight, {7, 4}, {6, 4}},
    };
    // Right and bottom edges are exclusive, so the inner rectangle 2 to 8 has its last column and
    // row at 7. That is where the right and bottom lines lie, with the inner colour one pixel
    // further in.
    for (const Case& c : cases) {
        mfctest::Canvas canvas(12, 12);
        FillRectWithSideLine(canvas.Handle(), rcOuter, rcInner, c.side, false, outer, inner, line);
        EXPECT_EQ(outer, canvas.Pixel(1, 1)) << c.side;
        EXPECT_EQ(line, canvas.Pixel(c.onLine.x, c.onLine.y)) << c.side;
        EXPECT_EQ(inner, canvas.Pixel(c.besideLine.x, c.besideLine.y)) << c.side;
        // The line runs the full length of one inner side and is one pixel thick: 8 - 2 = 6 pixels
        // on the whole canvas.
        EXPECT_EQ(6, [&] { int n = 0; for (int i = 0; i < 12; i++) for (int j = 0; j < 12; j++) n += canvas.Pixel(i, j) == line; return n; }())
            << c.side;
        EXPECT_EQ(kWhite, canvas.Pixel(10, 10)) << c.side;
    }
    mfctest::Canvas canvas(12, 12);
    FillRectWithSideLine(canvas.Handle(), rcOuter, rcInner, sideLineTop, true, outer, inner, line);
    // With the flag set, the outer colour covers the whole 10 x 10 rectangle, so neither the inner
    // colour nor the line shows.
    EXPECT_EQ(100, canvas.Count(outer));
}

// A plain sum of the channels, from 0 to 765. It is no measure of perceived brightness, but it is
// enough to put blends of the same two colours in order.
int Lightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

TEST(ShadedEllipse, LightFallsFromTheTopLeft)
{
    const COLORREF light = RGB(250, 240, 230), dark = RGB(10, 20, 30);
    // The y axis points down, so -3/4 pi, about -2.356, is the direction of the top-left corner,
    // where the light colour is reached. The same angle from atan2 may differ by 1 in a channel
    // through rounding.
    EXPECT_EQ(light, ColorForAngle(-2.356, light, dark));
    const COLORREF topLeft = ColorForAngle(atan2(-1.0, -1.0), light, dark);
    EXPECT_LE(abs(GetRValue(topLeft) - 250), 1);
    EXPECT_LE(abs(GetBValue(topLeft) - 230), 1);
    // The opposite direction, pi / 4, is half a turn away and must give the dark colour.
    const COLORREF farSide = ColorForAngle(atan2(1.0, 1.0), light, dark);
    EXPECT_LE(abs(GetRValue(farSide) - 10), 1);
    EXPECT_LE(abs(GetGValue(farSide) - 20), 1);
    EXPECT_LE(abs(GetBValue(farSide) - 30), 1);
    // Halfway round, top and left are alike and between the two.
    const COLORREF top = ColorForAngle(-kPi / 2, light, dark), left = ColorForAngle(kPi, light, dark);
    // Both directions lie pi / 4 from the lightest angle, one on each side. The left one is passed
    // as +pi, so the distance has to be measured across the jump from pi to -pi.
    EXPECT_LE(abs(Lightness(top) - Lightness(left)), 3);
    EXPECT_LT(Lightness(top), Lightness(light));
    EXPECT_GT(Lightness(top), Lightness(farSide));
    // Lightness falls steadily from the top-left to the bottom-right.
    int previous = Lightness(light) + 1;
    for (int step = 0; step <= 8; step++) {
        // Eight steps of pi / 8 make half a turn, from -3/4 pi to pi / 4.
        const double angle = -3 * kPi / 4 + step * kPi / 8;
        const int now = Lightness(ColorForAngle(angle, light, dark));
        EXPECT_LT(now, previous) << step;
        previous = now;
    }

    mfctest::Canvas canvas(40, 30, RGB(128, 0, 128));
    // The background is read back from the canvas, so later comparisons use the colour as it is
    // stored there.
    const COLORREF back = canvas.Pixel(0, 0);
    DrawShadedEllipse(canvas.Handle(), POINT{20, 15}, 12, 8, light, dark);
    // The four extreme points are drawn, nothing outside the bounding box.
    for (POINT p : {POINT{8, 15}, POINT{32, 15}, POINT{20, 7}, POINT{20, 23}})
        EXPECT_NE(back, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    for (int y = 0; y < 30; y++) {
        for (int x = 0; x < 40; x++) {
            // Centre (20, 15) with radii 12 and 8 gives a box from 8 to 32 and from 7 to 23, both
            // ends included.
            if (x < 8 || x > 32 || y < 7 || y > 23) {
                EXPECT_EQ(back, canvas.Pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Only the outline: the centre stays.
    EXPECT_EQ(back, canvas.Pixel(20, 15));
    // The top-left quarter of the outline is lighter than the bottom-right one.
    int sums[2] = {0, 0}, counts[2] = {0, 0};
    for (int y = 0; y < 30; y++) {
        for (int x = 0; x < 40; x++) {
            // Background pixels and those on the two axes belong to no quarter and are left out.
            if (canvas.Pixel(x, y) == back || x == 20 || y == 15)
                continue;
            // 0 is the top-left quarter, 1 the bottom-right; the other two get -1 and are not
            // summed.
            const int quarter = x < 20 && y < 15 ? 0 : (x > 20 && y > 15 ? 1 : -1);
            if (quarter >= 0) {
                sums[quarter] += Lightness(canvas.Pixel(x, y));
                counts[quarter]++;
            }
        }
    }
    // Enough pixels must be found for the averages to mean something, and this also keeps the
    // divisions below from dividing by zero. Equal counts show that the outline is symmetric.
    ASSERT_GT(counts[0], 5);
    ASSERT_EQ(counts[0], counts[1]);
    // The two colours have sums of 720 and 60, so a gap of 300 is a little under half of the full
    // range.
    EXPECT_GT(sums[0] / counts[0], sums[1] / counts[1] + 300);
}

// ---- glyphs painted by the paint manager --------------------------------

const COLORREF kInk = RGB(20, 30, 160), kInk2 = RGB(170, 20, 20);
// Entry 0 stands for transparent pixels. Its magenta must not reach a canvas, and would stand out
// if it did.
const COLORREF kColors[3] = {RGB(255, 0, 255), kInk, kInk2};

// 5 x 3: a frame of index 1 with index 2 in the middle and transparent
// corners.
const UINT kFramed5x3[15] = {0, 1, 1, 1, 0, 1, 2, 2, 2, 1, 0, 1, 1, 1, 0};

// Where the canvas shows the glyph: the top-left of its pixels, or (-1, -1).
POINT FoundAt(const mfctest::Canvas& canvas, int cx, int cy)
{
    // The scan goes row by row from the top, so the first ink pixel it meets is in the glyph's
    // first row. That row starts with a transparent corner, hence the step back by one column.
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (canvas.Pixel(x, y) == kInk)
                return POINT{x - 1, y}; // the first ink is column 1 of row 0
    return POINT{-1, -1};
}

TEST(GlyphPainting, PixelsAtAPoint)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(nullptr, pm);
    PaintGlyph glyph(5, 3, 3, kFramed5x3);
    mfctest::Canvas canvas(20, 10);
    pm->PaintGlyphPixels(canvas.DC(), POINT{4, 2}, glyph, kColors);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) {
            const UINT index = kFramed5x3[y * 5 + x];
            EXPECT_EQ(index == 0 ? kWhite : kColors[index], canvas.Pixel(4 + x, 2 + y)) << x << "," << y;
        }
    // The pattern holds eight ones and three twos. Counting over the whole canvas also proves that
    // no ink landed outside the glyph's place.
    EXPECT_EQ(8, canvas.Count(kInk));
    EXPECT_EQ(3, canvas.Count(kInk2));
    // Outside the clip region nothing is painted.
    mfctest::Canvas clipped(20, 10);
    // The clip region covers pixels 0 to 2 each way, while the glyph starts at column 4, so all of
    // it lies outside. Selecting a clip region copies it, which is why the handle can be deleted
    // before painting.
    HRGN clip = ::CreateRectRgn(0, 0, 3, 3);
    ::SelectClipRgn(clipped.Handle(), clip);
    ::DeleteObject(clip);
    pm->PaintGlyphPixels(clipped.DC(), POINT{4, 2}, glyph, kColors);
    EXPECT_EQ(0, clipped.Count(kInk));
    ::SelectClipRgn(clipped.Handle(), NULL);
    // Indexes past the glyph's colour count are skipped.
    const UINT beyond[2] = {1, 7};
    // The glyph declares two colours, so only indexes 0 and 1 are valid. Index 7 would read beyond
    // the three entries of kColors if it were not skipped.
    pm->PaintGlyphPixels(clipped.DC(), POINT{0, 0}, PaintGlyph(2, 1, 2, beyond), kColors);
    EXPECT_EQ(kInk, clipped.Pixel(0, 0));
    EXPECT_EQ(kWhite, clipped.Pixel(1, 0));
}

TEST(GlyphPainting, CentredInARectangle)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    PaintGlyph glyph(5, 3, 3, kFramed5x3);
    struct Case {
        RECT rc;
        POINT at; // (-1, -1): nothing painted
    } cases[] = {
        {{2, 0, 6, 10}, {-1, -1}},   // 4 x 10: too narrow
        {{2, 2, 13, 12}, {5, 5}},    // 11 x 10: column 3, row 3
        {{13, 12, 2, 2}, {5, 5}},    // the same, reversed
        {{2, 2, 7, 5}, {2, 2}},      // exactly the glyph's size
        {{2, 2, 8, 4}, {-1, -1}},    // too low
        {{2, 2, 2, 12}, {-1, -1}},   // empty
        {{0, 0, 20, 12}, {7, 4}},    // 15 / 2 and 9 / 2, rounded down
    };
    for (const Case& c : cases) {
        mfctest::Canvas canvas(20, 12);
        pm->PaintGlyphCentered(canvas.DC(), c.rc, glyph, kColors);
        // FoundAt gives (-1, -1) when there is no ink, the same value the cases use for nothing
        // painted.
        const POINT at = FoundAt(canvas, 20, 12);
        EXPECT_EQ(c.at.x, at.x) << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom;
        EXPECT_EQ(c.at.y, at.y) << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom;
        // All eight ink pixels or none: a glyph that does not fit is left out, not cut off.
        EXPECT_EQ(c.at.x < 0 ? 0 : 8, canvas.Count(kInk));
    }
}

TEST(GlyphPainting, ToolBoxExpandImages)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    for (bool large : {false, true}) {
        for (bool expanded : {false, true}) {
            CExtCmdIcon icon;
            pm->LoadToolBoxExpandGlyph(icon, expanded, large);
            ASSERT_FALSE(icon.m_bmpNormal.IsEmpty()) << large << expanded;
            const SIZE size = icon.m_bmpNormal.GetSize();
            // The sizes are odd, so the sign has an exact middle pixel: size / 2 is 4 for the
            // small image and 5 for the large one.
            EXPECT_EQ(large ? 11 : 9, size.cx);
            EXPECT_EQ(size.cx, size.cy);
            BYTE alpha = 0;
            icon.m_bmpNormal.GetPixelColor(0, 0, &alpha);
            // The large image has faintly visible corners, the small one fully transparent ones.
            // The pixel next to the corner is opaque in both.
            EXPECT_EQ(large ? 32 : 0, alpha) << large << expanded; // corners
            icon.m_bmpNormal.GetPixelColor(size.cx - 1, size.cy - 1, &alpha);
            EXPECT_EQ(large ? 32 : 0, alpha) << large << expanded;
            icon.m_bmpNormal.GetPixelColor(1, 0, &alpha);
            EXPECT_EQ(255, alpha) << large << expanded;
            // The sign: a plus when collapsed, a minus when expanded.
            const int c = size.cx / 2;
            const COLORREF above = icon.m_bmpNormal.GetPixelColor(c, c - 1, &alpha);
            // The pixel above the middle tells the signs apart: black where the plus has its
            // upright stroke, white above the bar of the minus. The middle itself is black in
            // both.
            EXPECT_EQ(expanded ? RGB(255, 255, 255) : RGB(0, 0, 0), above) << large << expanded;
            EXPECT_EQ(RGB(0, 0, 0), icon.m_bmpNormal.GetPixelColor(c, c, &alpha));
        }
    }
}

// ---- the picture --------------------------------------------------------

// Draws every glyph of a table in a row of cells, wrapping after perRow.
int DrawGlyphTable(CExtPaintManager* pm, CDC& dc, int top, const PaintGlyph& (*table)(int), int count, int perRow)
{
    // The array is passed without a length, so it needs an entry for each index that the table
    // glyphs paint. Entry 0 is only a placeholder for transparent pixels.
    const COLORREF colors[5] = {0, RGB(0, 0, 0), RGB(90, 90, 90), RGB(0, 90, 200), RGB(200, 40, 40)};
    const int cell = 18;
    for (int i = 0; i < count; i++) {
        // With 20 cells to a row, glyph 21 goes to column 1 of row 1, so its left edge is 4 + 18 =
        // 22. The box is 2 pixels smaller than the cell, which leaves a gap between neighbours.
        RECT rc = {4 + (i % perRow) * cell, top + (i / perRow) * cell, 0, 0};
        rc.right = rc.left + cell - 2;
        rc.bottom = rc.top + cell - 2;
        FillGradientRect(dc, rc, RGB(235, 235, 235), RGB(235, 235, 235), false, 1);
        pm->PaintGlyphCentered(dc, rc, table(i), colors);
    }
    // The row count is rounded up: 45 glyphs at 20 to a row give 64 / 20 = 3 rows. The result is
    // the top for whatever is drawn next, 6 pixels below the last row.
    return top + ((count + perRow - 1) / perRow) * cell + 6;
}

TEST(GlyphPicture, EveryGlyphMarkLineEllipseAndGradient)
{
    CExtPaintManager* pm = g_PaintManagerHolder.GetPaintManager();
    const int width = 4 + 20 * 18 + 4, height = 300;
    mfctest::Canvas canvas(width, height);
    // The running top edge: each section draws from it and then moves it down past its own height.
    int top = 4;
    top = DrawGlyphTable(pm, canvas.DC(), top, ExtPaintManagerGlyph, EXT_PAINT_MANAGER_GLYPH_COUNT, 20);
    top = DrawGlyphTable(pm, canvas.DC(), top, ExtCaptionGlyph, EXT_CAPTION_GLYPH_COUNT, 20);
    top = DrawGlyphTable(pm, canvas.DC(), top, ExtItemGlyph, EXT_ITEM_GLYPH_COUNT, 20);

    // Marks, dotted lines and side lines.
    DrawCheckMarkPixels(canvas.Handle(), 6, top, RGB(0, 0, 0));
    DrawRadioDot(canvas.Handle(), 20, top, RGB(0, 0, 0));
    DrawSquareMark(canvas.Handle(), 34, top, RGB(0, 0, 0));
    for (int i = 0; i < 4; i++)
        FillRectWithSideLine(canvas.Handle(), RECT{50 + i * 16, top, 64 + i * 16, top + 12},
                             RECT{52 + i * 16, top + 2, 62 + i * 16, top + 10}, (ESideLine)i, false, RGB(180, 180, 180),
                             RGB(250, 250, 200), RGB(200, 0, 0));
    DrawDottedHLine(canvas.Handle(), 120, 200, top + 2, RGB(0, 0, 0));
    // The odd start moves to 122, so these dots stand in the same columns as those of the line
    // above.
    DrawDottedHLine(canvas.Handle(), 121, 200, top + 6, RGB(0, 0, 200));
    for (int x = 210; x < 240; x += 5)
        DrawDottedVLine(canvas.Handle(), x, top, top + 14, RGB(0, 0, 0));
    top += 20;

    // Shaded ellipses.
    DrawShadedEllipse(canvas.Handle(), POINT{30, top + 22}, 22, 22, RGB(255, 255, 255), RGB(0, 0, 0));
    DrawShadedEllipse(canvas.Handle(), POINT{90, top + 22}, 30, 14, RGB(255, 230, 120), RGB(60, 0, 90));
    DrawShadedEllipse(canvas.Handle(), POINT{145, top + 22}, 8, 20, RGB(200, 255, 200), RGB(0, 60, 0));

    // Gradients: with GradientFill, then bands, then bands on an 8-bit display.
    const auto saved = g_PaintManagerHolder.m_pfnMsImgGradientFill;
    for (int row = 0; row < 3; row++) {
        // Without the function pointer the fills fall back to bands. The pointer and the test
        // colour depth are shared by the whole process, so both are put back after the loop;
        // nothing in the loop may return early, or later tests would run with the changed values.
        g_PaintManagerHolder.m_pfnMsImgGradientFill = row == 0 ? saved : NULL;
        CExtSystemColors::SetTestScreenColorDepth(row == 2 ? 8 : 32);
        const int y = top + row * 16;
        FillGradientRect(canvas.Handle(), RECT{170, y, 250, y + 14}, RGB(0, 60, 160), RGB(250, 250, 255), false, 64);
        FillGradientRect(canvas.Handle(), RECT{254, y, 270, y + 14}, RGB(0, 60, 160), RGB(250, 250, 255), true, 64);
        FillTwoPartGradientRect(canvas.Handle(), RECT{274, y, 360, y + 14}, RGB(250, 0, 0), RGB(250, 250, 0),
                                RGB(0, 0, 250), false, 1, 3, 64);
    }
    g_PaintManagerHolder.m_pfnMsImgGradientFill = saved;
    CExtSystemColors::ResetTestValues();
    top += 50;
    // The picture is written down to this height, so the drawing must have stayed within the
    // canvas.
    ASSERT_LE(top, height);

    const std::wstring path = qlmtest::PicturePath(L"paint", L"glyphs.png");
    EXPECT_TRUE(qlmtest::WritePngFromDC(path, canvas.Handle(), width, top, 3));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
}

} // namespace
