// Built-in glyphs: rotation, the documented sizes of every glyph, and rotated
// entries matching their sources.
#include <gtest/gtest.h>

#include "ExtPaintGlyph.h"

namespace {

// Checks glyphs as grids of colour indexes, read with GetAt(x, y) from patterns stored row by row.
// A numbered pattern first pins down what a turn by 90, 180 or 270 degrees does to single cells;
// the two later tests then go through the built-in tables and compare sizes, colour counts and
// chosen cells. They address glyphs by position, so reordering a table breaks them.
TEST(PaintGlyphs, RotationTurnsClockwise)
{
    const UINT pattern[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; // 5 x 3
    PaintGlyph source(5, 3, 2, pattern);
    // A quarter turn sends source cell x, y to 2 - y, x. The value 1 at 0, 0 goes to 2, 0, and 11
    // at 0, 2 goes to 0, 0.
    PaintGlyph turned(source, 90);
    EXPECT_EQ(3u, turned.GetWidth());
    EXPECT_EQ(5u, turned.GetHeight());
    EXPECT_EQ(1u, turned.GetAt(2, 0)); // top-right is the source's top-left
    EXPECT_EQ(11u, turned.GetAt(0, 0));
    PaintGlyph half(source, 180);
    EXPECT_EQ(15u, half.GetAt(0, 0));
    EXPECT_EQ(1u, half.GetAt(4, 2));
    // Three quarter turns send x, y to y, 4 - x, so 5 at 4, 0 lands at 0, 0 and 11 at 0, 2 lands
    // at 2, 4.
    PaintGlyph back(source, 270);
    EXPECT_EQ(5u, back.GetAt(0, 0));
    EXPECT_EQ(11u, back.GetAt(2, 4));
    // The addresses are compared, not the contents: the glyph points at the caller's array, which
    // must live as long as the glyph.
    EXPECT_EQ(pattern, source.GetPattern()); // not copied
}

TEST(PaintGlyphs, PaintManagerGlyphsHaveTheirSizes)
{
    const SIZE sizes[EXT_PAINT_MANAGER_GLYPH_COUNT] = {{5, 3}, {5, 6}, {8, 5}, {6, 5}, {3, 5}, {3, 5},
                                                       {6, 5}, {5, 8}, {5, 6}, {12, 16}, {12, 16}};
    for (int i = 0; i < EXT_PAINT_MANAGER_GLYPH_COUNT; i++) {
        EXPECT_EQ((UINT)sizes[i].cx, ExtPaintManagerGlyph(i).GetWidth()) << i;
        EXPECT_EQ((UINT)sizes[i].cy, ExtPaintManagerGlyph(i).GetHeight()) << i;
        EXPECT_EQ(2u, ExtPaintManagerGlyph(i).GetColorCount()) << i;
    }
    // Rows of 5, 3 and 1 set cells, each centred under the one above: a triangle pointing down.
    const UINT first[15] = {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
    for (UINT i = 0; i < 15; i++)
        EXPECT_EQ(first[i], ExtPaintManagerGlyph(0).GetPattern()[i]);
    // The sub-menu arrow: 6 wide and 11 high in columns 6 to 11, rows 3 to 13.
    const PaintGlyph& arrow = ExtPaintManagerGlyph(9);
    // The left edge starts at row 3, and the tip is in column 11 at row 8, halfway between rows 3
    // and 13. The two zeros below lie just outside the shape.
    EXPECT_EQ(1u, arrow.GetAt(6, 3));
    EXPECT_EQ(1u, arrow.GetAt(11, 8));
    EXPECT_EQ(0u, arrow.GetAt(5, 8));
    EXPECT_EQ(0u, arrow.GetAt(6, 2));
    EXPECT_EQ(1u, ExtPaintManagerGlyph(10).GetAt(0, 0));
}

TEST(PaintGlyphs, CaptionGlyphsHaveTheirSizesAndRotations)
{
    for (int i = 0; i < EXT_CAPTION_GLYPH_COUNT; i++) {
        const PaintGlyph& glyph = ExtCaptionGlyph(i);
        // Most entries are 9 x 9; the chain below lists the index ranges that differ.
        UINT cx = 9, cy = 9;
        if (i >= 28 && i <= 35)
            cx = cy = 11;
        else if (i >= 36 && i <= 39)
            cx = (i <= 37) ? 5 : 3, cy = (i <= 37) ? 3 : 5;
        else if (i == 40)
            cx = 9, cy = 3;
        else if (i >= 41 && i <= 44)
            cx = cy = 10;
        else if (i == 45 || (i >= 52 && i <= 55))
            cx = cy = 7;
        else if (i == 46)
            cx = 7, cy = 12;
        else if (i == 47)
            cx = 5, cy = 3;
        else if (i == 48 || i == 49)
            cx = 7, cy = 8;
        else if (i == 56 || i == 57)
            cx = 9, cy = 5;
        else if (i == 58 || i == 59)
            cx = 5, cy = 9;
        EXPECT_EQ(cx, glyph.GetWidth()) << i;
        EXPECT_EQ(cy, glyph.GetHeight()) << i;
        // A cell is an index into the glyph's colours, so a value equal to the colour count would
        // already be out of range.
        for (UINT y = 0; y < glyph.GetHeight(); y++)
            for (UINT x = 0; x < glyph.GetWidth(); x++)
                EXPECT_LT(glyph.GetAt(x, y), glyph.GetColorCount()) << i;
    }
    EXPECT_EQ(4u, ExtCaptionGlyph(41).GetColorCount());
    EXPECT_EQ(3u, ExtCaptionGlyph(50).GetColorCount());
    // 56 is 57 turned half way round; 3 is 2 turned half way round.
    for (auto pair : {std::pair<int, int>{56, 57}, std::pair<int, int>{3, 2}}) {
        // Under a half turn a cell matches the diagonally opposite one: in a 9 x 5 glyph, 0, 0
        // pairs with 8, 4.
        const PaintGlyph& a = ExtCaptionGlyph(pair.first);
        const PaintGlyph& b = ExtCaptionGlyph(pair.second);
        for (UINT y = 0; y < a.GetHeight(); y++)
            for (UINT x = 0; x < a.GetWidth(); x++)
                EXPECT_EQ(b.GetAt(a.GetWidth() - 1 - x, a.GetHeight() - 1 - y), a.GetAt(x, y)) << pair.first;
    }
}

} // namespace
