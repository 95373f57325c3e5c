#include "ExtContentExpandGlyphs.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Index arrays made once from rows of characters ('.' stays out, '1' is in).
class ExpandGlyphs {
public:
    ExpandGlyphs()
    {
        // Pointing down: a stem, then a head whose two middle columns end at
        // the marker line between columns 5 and 6.
        Add({".....11.....", ".....11.....", ".....11.....", ".....11.....", ".....11.....",
             "111111111111", ".1111111111.", "..11111111..", "...111111...", "....1111....", ".....11....."});
        // The top-left corner mark: two bars of 3 pixels along the edges.
        Add({"111111111111", "111111111111", "111111111111", "111.........", "111.........", "111.........",
             "111.........", "111.........", "111.........", "111.........", "111.........", "111........."});
        const PaintGlyph& down = *m_own[0];
        const PaintGlyph& topLeft = *m_own[1];
        m_glyphs[EXT_EXPAND_GLYPH_ARROW_UP].reset(new PaintGlyph(down, 180));
        m_glyphs[EXT_EXPAND_GLYPH_ARROW_DOWN].reset(new PaintGlyph(down, 0));
        m_glyphs[EXT_EXPAND_GLYPH_ARROW_LEFT].reset(new PaintGlyph(down, 90));
        m_glyphs[EXT_EXPAND_GLYPH_ARROW_RIGHT].reset(new PaintGlyph(down, 270));
        m_glyphs[EXT_EXPAND_GLYPH_CORNER_TOP_LEFT].reset(new PaintGlyph(topLeft, 0));
        m_glyphs[EXT_EXPAND_GLYPH_CORNER_TOP_RIGHT].reset(new PaintGlyph(topLeft, 90));
        m_glyphs[EXT_EXPAND_GLYPH_CORNER_BOTTOM_RIGHT].reset(new PaintGlyph(topLeft, 180));
        m_glyphs[EXT_EXPAND_GLYPH_CORNER_BOTTOM_LEFT].reset(new PaintGlyph(topLeft, 270));
    }
    const PaintGlyph& At(int nIndex) const
    {
        if (nIndex >= EXT_EXPAND_GLYPH_ARROW_UP && nIndex <= EXT_EXPAND_GLYPH_CORNER_TOP_RIGHT && m_glyphs[nIndex])
            return *m_glyphs[nIndex];
        return m_empty;
    }

private:
    void Add(const std::vector<const char*>& rows)
    {
        const UINT nHeight = (UINT)rows.size();
        const UINT nWidth = (UINT)std::string(rows[0]).size();
        m_patterns.emplace_back(nWidth * nHeight);
        std::vector<UINT>& pattern = m_patterns.back();
        for (UINT y = 0; y < nHeight; y++)
            for (UINT x = 0; x < nWidth; x++)
                pattern[y * nWidth + x] = rows[y][x] == '.' ? 0 : 1;
        m_own.emplace_back(new PaintGlyph(nWidth, nHeight, 2, pattern.data()));
    }

    // Patterns first: the glyphs point into them and go before them.
    std::vector<std::vector<UINT>> m_patterns;
    std::vector<std::unique_ptr<PaintGlyph>> m_own;
    std::unique_ptr<PaintGlyph> m_glyphs[EXT_EXPAND_GLYPH_CORNER_TOP_RIGHT + 1];
    PaintGlyph m_empty;
};

} // namespace

const PaintGlyph& ExtContentExpandGlyph(int nIndex)
{
    static const ExpandGlyphs s_glyphs;
    return s_glyphs.At(nIndex);
}
