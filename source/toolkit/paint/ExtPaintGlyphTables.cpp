// The built-in glyph patterns, written as rows of characters ('.' is index
// 0, digits are colour indices) and turned into index arrays once. Rotated
// entries are made from their source glyph.
#include "ExtPaintGlyph.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One table entry before it is built: either rows of its own, or a source position and an angle.
// For a turned entry the rows and nColors are not read.
struct GlyphRecipe {
    int nRotateFrom; // -1: a pattern of its own
    int nAngle;
    UINT nColors;
    std::vector<const char*> rows;
};

// Builds its glyphs once from a list of recipes and then only hands out references. Entries with
// rows point into m_patterns and do not own their pattern; turned entries own a copy. The position
// in the recipe list is the glyph number.
class GlyphTable {
public:
    explicit GlyphTable(const std::vector<GlyphRecipe>& recipes)
    {
        // Recipes are handled in list order, so a turned entry must come after its source:
        // m_glyphs holds only the entries built so far. A turned entry may itself be a source, as
        // caption glyph 4 is for 5.
        for (const GlyphRecipe& recipe : recipes) {
            if (recipe.nRotateFrom >= 0) {
                // The copying constructor is needed here, since Rotate ignores a glyph that merely
                // points at a pattern. It also takes the colour count from the source. If its
                // allocation fails, an empty glyph still fills the position and later numbers do
                // not shift.
                m_glyphs.emplace_back(new PaintGlyph(*m_glyphs[recipe.nRotateFrom], recipe.nAngle));
                continue;
            }
            const UINT nHeight = (UINT)recipe.rows.size();
            // The first row sets the width for the whole glyph, and the loop below reads that many
            // characters from each row. Rows must therefore all be equally long. No rows give a 0
            // x 0 glyph.
            const UINT nWidth = nHeight > 0 ? (UINT)std::string(recipe.rows[0]).size() : 0;
            // Growing the outer vector moves the inner ones, and a moved vector keeps its buffer.
            // The data pointers already given to earlier glyphs thus stay valid.
            m_patterns.emplace_back(nWidth * nHeight);
            std::vector<UINT>& pattern = m_patterns.back();
            // Stores the rows one after another, as PaintGlyph::GetAt expects: pixel (2, 1) of a
            // glyph 5 wide is element 7. A digit becomes its value, so '3' gives 3; characters
            // other than '.' and digits are not checked for.
            for (UINT y = 0; y < nHeight; y++)
                for (UINT x = 0; x < nWidth; x++)
                    pattern[y * nWidth + x] = recipe.rows[y][x] == '.' ? 0 : (UINT)(recipe.rows[y][x] - '0');
            m_glyphs.emplace_back(new PaintGlyph(nWidth, nHeight, recipe.nColors, pattern.data()));
        }
    }
    // An index outside the table gives entry 0 instead of failing, so index 11 of the paint
    // manager's 11 glyphs returns its drop-down arrow. The table must have at least one entry.
    const PaintGlyph& At(int nIndex) const
    {
        return *m_glyphs[(nIndex >= 0 && nIndex < (int)m_glyphs.size()) ? nIndex : 0];
    }

private:
    // Patterns first: the glyphs point into them and go before them.
    std::vector<std::vector<UINT>> m_patterns;
    // Held by pointer because PaintGlyph cannot be copied or moved, which a vector of the objects
    // themselves would need in order to grow.
    std::vector<std::unique_ptr<PaintGlyph>> m_glyphs;
};

// The colour count includes the unpainted index 0: a one-colour shape passes 2, and a shape using
// 1 to 3 passes 4.
GlyphRecipe Own(UINT nColors, std::vector<const char*> rows) { return {-1, 0, nColors, rows}; }
// The 0 is a filler for the colour count, which the copy takes from the source glyph.
GlyphRecipe Turn(int nFrom, int nAngle) { return {nFrom, nAngle, 0, {}}; }

// Not centred in its 9 x 9 box: the shape fills rows 2 to 5. Turned by 180 it fills rows 3 to 6,
// and turned by 270 it fills columns 2 to 5 with the tip at the left.
const std::vector<const char*> kTriangleUp9 = {".........", ".........", "....1....", "...111...", "..11111..",
                                               ".1111111.", ".........", ".........", "........."};
// The same outline as kTriangleUp9 with the inside left at index 0, so it lines up with the filled
// triangle in each direction.
const std::vector<const char*> kHollowUp9 = {".........", ".........", "....1....", "...1.1...", "..1...1..",
                                             ".1111111.", ".........", ".........", "........."};
// The tip is in row 0 and row 8 is blank, so the arrow turned by 180 fills rows 1 to 8 and sits
// one pixel lower.
const std::vector<const char*> kArrowUp9 = {"....1....", "...111...", "..11111..", ".1111111.", "...111...",
                                            "...111...", "...111...", "...111...", "........."};
// Blank in the first and last row and column, so the arrow keeps a one-pixel margin whichever way
// it is turned.
const std::vector<const char*> kBigArrowUp11 = {"...........", ".....1.....", "....111....", "...11111...",
                                                "..1111111..", ".111111111.", "....111....", "....111....",
                                                "....111....", "....111....", "..........."};
// The tip is the pixel at (0, 0). Turns by 90, 180 and 270 move it to the top right, bottom right
// and bottom left corner.
const std::vector<const char*> kPointer11 = {"1..........", "11.........", "111........", "1111.......",
                                             "11111......", "111111.....", "1111111....", "1111.......",
                                             "11.11......", "1...11.....", "....11....."};
// Uses three painted indices, 1 to 3, so whoever paints it must supply colours up to index 3.
// Turning moves the indices with their pixels: the shading turns with the shape and does not stay
// on one side.
const std::vector<const char*> kShadedUp10 = {"..........", "....12....", "...1122...", "...1122...",
                                              "..111222..", "..111222..", ".11113222.", ".11113322.",
                                              "3333333333", ".........."};
// This pattern and the next are 9 x 5, not square, so the entries turned by 90 are 5 x 9. Callers
// should ask the glyph for its size.
const std::vector<const char*> kWideUp9 = {"....1....", "...111...", "..11111..", ".1111111.", "111111111"};
// Equal to kWideUp9 turned by 180, but written out, so it needs no allocation of its own for a
// turned copy.
const std::vector<const char*> kWideDown9 = {"111111111", ".1111111.", "..11111..", "...111...", "....1...."};

} // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. CExtPaintManagerXP does so with glyphs 0, 2, 4 and 7.
const PaintGlyph& ExtPaintManagerGlyph(int nIndex)
{
    // Turns are clockwise. The down arrow 0 turned by 90 points left, and by 270 right. Glyph 1
    // has its bar on top; turned by 270 the bar is at the left and the arrow points right. Glyphs
    // 9 and 10 are both 12 x 16 with the arrow in the same place, so they can be exchanged without
    // moving it.
    static const GlyphTable s_table({
        Own(2, {"11111", ".111.", "..1.."}),                                      // 0 drop-down arrow
        Own(2, {"11111", ".....", ".....", "11111", ".111.", "..1.."}),          // 1 with bar
        Own(2, {"11..11..", ".11..11.", "..11..11", ".11..11.", "11..11.."}),    // 2 chevron
        Own(2, {"1..1..", "11.11.", "111111", "11.11.", "1..1.."}),              // 3 small chevron
        Turn(0, 90),                                                              // 4 arrow, left
        Turn(0, 270),                                                             // 5 arrow, right
        Turn(1, 270),                                                             // 6 with bar, right
        Turn(2, 90),                                                              // 7 chevron, down
        Turn(3, 90),                                                              // 8 small chevron, down
        Own(2, {"............", "............", "............", "......1.....", "......11....",
                "......111...", "......1111..", "......11111.", "......111111", "......11111.",
                "......1111..", "......111...", "......11....", "......1.....", "............",
                "............"}),                                                 // 9 sub-menu arrow
        Own(2, {"1...........", "1...........", "1...........", "1.....1.....", "1.....11....",
                "1.....111...", "1.....1111..", "1.....11111.", "1.....111111", "1.....11111.",
                "1.....1111..", "1.....111...", "1.....11....", "1.....1.....", "1...........",
                "1..........."}),                                                 // 10 with bar
    });
    return s_table.At(nIndex);
}

// Works like ExtPaintManagerGlyph with a table of its own. An index outside 0 to 59 gives glyph 0,
// whose pixels are all index 0; it still measures 9 x 9, so a caller that lays out by size
// reserves room for it.
const PaintGlyph& ExtCaptionGlyph(int nIndex)
{
    // The numbers in Turn are positions in this list. An entry inserted in the middle would shift
    // both the glyph numbers that callers use and the sources of later turns, so new glyphs belong
    // at the end. Groups made from an up arrow by turns of 180, 270 and 90 run up, down, left,
    // right; the pointer group 32 to 35 goes round clockwise instead. Glyph 43 turns the down
    // arrow 42 by 90, which equals glyph 41 turned by 270.
    static const GlyphTable s_table({
        Own(2, {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                ".........", "........."}), // 0 empty
        Own(2, {".........", ".11...11.", "..11.11..", "...111...", "...111...", "..11.11..", ".11...11.",
                ".........", "........."}), // 1 bold cross
        Own(2, kTriangleUp9),               // 2 triangle up
        Turn(2, 180), Turn(2, 270), Turn(4, 180), // 3 down, 4 left, 5 right
        Own(2, {".........", ".........", ".........", ".........", ".........", ".........", ".111111..",
                ".111111..", "........."}), // 6 minimize
        Own(2, {"...11111.", "...11111.", "...1...1.", ".11111.1.", ".11111.1.", ".1...111.", ".1...1...",
                ".11111...", "........."}), // 7 restore
        Own(2, {"111111111", "111111111", "1.......1", "1.......1", "1.......1", "1.......1", "1.......1",
                "111111111", "........."}), // 8 maximize
        Own(2, {"...111...", "..11.11..", "......11.", ".....11..", "....11...", "....11...", ".........",
                "....11...", "....11..."}), // 9 question mark
        Own(2, {"..11111..", "..1..11..", "..1..11..", "..1..11..", ".1111111.", "....1....", "....1....",
                "....1....", "........."}), // 10 pushpin
        Turn(10, 90),                       // 11 pushpin lying
        Own(2, kArrowUp9), Turn(12, 180), Turn(12, 270), Turn(12, 90), // 12 up, 13 down, 14 left, 15 right
        Own(2, {".........", ".1.....1.", "..1...1..", "...1.1...", "....1....", "...1.1...", "..1...1..",
                ".1.....1.", "........."}), // 16 thin cross
        Own(2, kHollowUp9), Turn(17, 180), Turn(17, 270), Turn(17, 90), // 17 to 20
        Own(2, {".........", ".11...11.", "..1...1..", "...1.1...", "....1....", "...1.1...", "..1...1..",
                ".11...11.", "........."}), // 21 medium cross
        Own(2, {".........", "....1....", "....1....", "....1....", ".1111111.", "....1....", "....1....",
                "....1....", "........."}), // 22 plus
        Own(2, {".........", ".........", ".........", ".........", ".1111111.", ".........", ".........",
                ".........", "........."}), // 23 minus
        Own(2, {"111111111", "1.......1", "1...1...1", "1...1...1", "1.11111.1", "1...1...1", "1...1...1",
                "1.......1", "111111111"}), // 24 boxed plus
        Own(2, {"111111111", "1.......1", "1.......1", "1.......1", "1.11111.1", "1.......1", "1.......1",
                "1.......1", "111111111"}), // 25 boxed minus
        Own(2, {".1111111.", "1.......1", "1...1...1", "1...1...1", "1.11111.1", "1...1...1", "1...1...1",
                "1.......1", ".1111111."}), // 26 plus in a rounded box
        Own(2, {".1111111.", "1.......1", "1.......1", "1.......1", "1.11111.1", "1.......1", "1.......1",
                "1.......1", ".1111111."}), // 27 minus in a rounded box
        Own(2, kBigArrowUp11), Turn(28, 180), Turn(28, 270), Turn(28, 90), // 28 to 31
        Own(2, kPointer11), Turn(32, 90), Turn(32, 180), Turn(32, 270),   // 32 to 35
        Own(2, {"..1..", ".111.", "11111"}), Turn(36, 180), Turn(36, 270), Turn(36, 90), // 36 to 39
        Own(2, {"11.11.11.", "11.11.11.", "........."}),                                 // 40 ellipsis
        Own(4, kShadedUp10), Turn(41, 180), Turn(42, 90), Turn(41, 90),                   // 41 to 44
        Own(2, {"1111111", ".......", "1111111", ".11111.", "..111..", "...1...", "......."}), // 45
        Own(2, {"11..11.", ".11..11", "..11..1", ".11..11", "11..11.", ".......", ".......", "1111111",
                ".11111.", "..111..", "...1...", "......."}),                                 // 46
        Own(2, {"11111", ".111.", "..1.."}),                                                 // 47 small down
        Own(2, {"...1...", "..111..", ".11.11.", "11...11", "...1...", "..111..", ".11.11.", "11...11"}), // 48
        Own(2, {"11...11", ".11.11.", "..111..", "...1...", "11...11", ".11.11.", "..111..", "...1..."}), // 49
        Own(3, {"111111111", "1.......1", "1...2...1", "1...2...1", "1.22222.1", "1...2...1", "1...2...1",
                "1.......1", "111111111"}), // 50 boxed plus: frame 1, sign 2, fill left to the button
        Own(3, {"111111111", "1.......1", "1.......1", "1.......1", "1.22222.1", "1.......1", "1.......1",
                "1.......1", "111111111"}), // 51 boxed minus, the same colours
        Own(2, {"1111111", ".......", "...1...", "..111..", ".11111.", "1111111", "......."}), // 52
        Turn(52, 270),                                                                       // 53 bar, left
        Turn(52, 180),                                                                       // 54 down over bar
        Turn(52, 90),                                                                        // 55 right, bar
        Own(2, kWideUp9),                                                                    // 56 wide up (57 turned 180)
        Own(2, kWideDown9),                                                                  // 57 wide down
        Turn(57, 90),                                                                        // 58 left
        Turn(56, 90),                                                                        // 59 right
    });
    return s_table.At(nIndex);
}

// Here an index out of range gives an empty glyph, since entry 0 has no rows.
const PaintGlyph& ExtItemGlyph(int nIndex)
{
    // The empty entries keep the other glyphs at the positions named by the EXT_ITEM_GLYPH
    // constants. They are 0 x 0, so GetAt must not be called on them. Turning glyph 6 by 180 moves
    // its one-pixel tip from row 3 to row 0.
    static const GlyphTable s_table({
        Own(1, {}), Own(1, {}), Own(1, {}), Own(1, {}),              // 0 to 3 empty
        Own(2, {".111.", "11111", "11111", "11111", ".111."}),       // 4 item glyph, a round bullet
        Own(1, {}),                                                   // 5 empty
        Own(2, {"1111111", ".11111.", "..111..", "...1..."}),        // 6 arrow down
        Turn(6, 180),                                                 // 7 arrow up
    });
    return s_table.At(nIndex);
}
