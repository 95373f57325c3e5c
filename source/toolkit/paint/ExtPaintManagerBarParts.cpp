#include "ExtPaintManagerBarParts.h"

#include "ExtPaintGlyph.h"
#include "ExtToolControlBar.h"

ExtClipKeeper::ExtClipKeeper(HDC hDC) : m_hDC(hDC), m_hRgn(::CreateRectRgn(0, 0, 0, 0)), m_bHadClip(false)
{
    if (m_hRgn != NULL)
        m_bHadClip = ::GetClipRgn(hDC, m_hRgn) == 1;
}

ExtClipKeeper::~ExtClipKeeper()
{
    ::SelectClipRgn(m_hDC, m_bHadClip ? m_hRgn : NULL);
    if (m_hRgn != NULL)
        ::DeleteObject(m_hRgn);
}

CRect ExtNormalizedRect(const RECT& rc)
{
    CRect r(rc);
    r.NormalizeRect();
    return r;
}

const PaintGlyph* ExtFindCaptionGlyph(int nGlyph)
{
    if (nGlyph < 0 || nGlyph >= EXT_CAPTION_GLYPH_COUNT)
        return NULL;
    return &ExtCaptionGlyph(nGlyph);
}

namespace {

// One colour for every index a glyph may use (the caption glyphs use up
// to four).
struct OneColor {
    COLORREF colors[4];
    explicit OneColor(COLORREF clr) { colors[0] = colors[1] = colors[2] = colors[3] = clr; }
};

}  // namespace

void ExtPaintGlyphInColor(CExtPaintManager& pm, CDC& dc, POINT ptTopLeft, const PaintGlyph& glyph, COLORREF clr)
{
    OneColor colors(clr);
    pm.PaintGlyphPixels(dc, ptTopLeft, glyph, colors.colors);
}

void ExtPaintGlyphCenteredInColor(CExtPaintManager& pm, CDC& dc, const RECT& rc, const PaintGlyph& glyph,
                                  COLORREF clr)
{
    OneColor colors(clr);
    pm.PaintGlyphCentered(dc, rc, glyph, colors.colors);
}

bool ExtIsToolbarOnInheritedBackground(CObject* pHelper)
{
    if (pHelper == NULL || !pHelper->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
        return false;
    CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(pHelper);
    return pBar->m_pDockSite != NULL && pBar->HasInheritedBackground();
}
