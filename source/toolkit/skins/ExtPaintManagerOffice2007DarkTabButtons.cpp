// The tab-strip buttons of the dark editions (Office 2007 Obsidian with its
// third release and short name, Office 2010 Black): the core's glyph and
// frame, the glyph light on the dark face, black on a popup menu's light
// one, grey when disabled.
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerOffice2010.h"

#include "ExtPaintTabButtonGlyph.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Two skin classes with no other tie here share one painter, PaintDarkTabButton, and differ only
// in the light glyph colour they pass to it. Each override first sends a high-contrast face to its
// own base class. Otherwise the painter settles the glyph and frame colours and leaves the drawing
// to PaintTabButtonGlyph. The greys have equal red, green and blue parts, so the byte order of
// COLORREF does not matter to them.
const COLORREF kDisabledGlyph = 0x8D8D8D;

void PaintDarkTabButton(CExtPaintManager& pm, CDC& dc, const RECT& rcButton, LONG nHitTest, bool bHorizontal,
                        bool bEnabled, bool bHover, bool bPressed, CObject* pHelperSrc, LPARAM lParam, bool bNoFrame,
                        COLORREF clrLight)
{
    COLORREF clrGlyph = kDisabledGlyph;
    // The enabled state is settled first, so a disabled button stays grey on a popup menu too.
    // Without an asking object the glyph is the light one.
    if (bEnabled)
        clrGlyph = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) ? RGB(0, 0, 0)
                                                                                               : clrLight;
    const COLORREF clrHilight = pm.GetColor(COLOR_3DHILIGHT, pHelperSrc, lParam);
    const COLORREF clrDkShadow = pm.GetColor(COLOR_3DDKSHADOW, pHelperSrc, lParam);
    // Pressing swaps the two edge colours, which turns the raised frame into a sunken one.
    PaintTabButtonGlyph(pm, dc, rcButton, nHitTest, bHorizontal, bEnabled, bHover, bPressed, bNoFrame, clrGlyph,
                        bPressed ? clrDkShadow : clrHilight, bPressed ? clrHilight : clrDkShadow);
}

}  // namespace

// bTopLeft and bGroupedMode matter only to the base class; the dark painter does not take them.
void CExtPaintManagerOffice2007_R2_Obsidian::PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest,
                                                            bool bTopLeft, bool bHorizontal, bool bEnabled,
                                                            bool bHover, bool bPressed, bool bGroupedMode,
                                                            CObject* pHelperSrc, LPARAM lParam, bool bNoFrame)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2007_Impl::PaintTabButton(dc, rcButton, nHitTest, bTopLeft, bHorizontal, bEnabled,
                                                        bHover, bPressed, bGroupedMode, pHelperSrc, lParam, bNoFrame);
        return;
    }
    PaintDarkTabButton(*this, dc, rcButton, nHitTest, bHorizontal, bEnabled, bHover, bPressed, pHelperSrc, lParam,
                       bNoFrame, 0xFFFFFF);
}

void CExtPaintManagerOffice2010_R2_Black::PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest,
                                                         bool bTopLeft, bool bHorizontal, bool bEnabled, bool bHover,
                                                         bool bPressed, bool bGroupedMode, CObject* pHelperSrc,
                                                         LPARAM lParam, bool bNoFrame)
{
    // The fallback must name the Office 2010 base, so that this edition does not end up with the
    // 2007 drawing.
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2010_Impl::PaintTabButton(dc, rcButton, nHitTest, bTopLeft, bHorizontal, bEnabled,
                                                        bHover, bPressed, bGroupedMode, pHelperSrc, lParam, bNoFrame);
        return;
    }
    PaintDarkTabButton(*this, dc, rcButton, nHitTest, bHorizontal, bEnabled, bHover, bPressed, pHelperSrc, lParam,
                       bNoFrame, 0xDCDCDC);
}
