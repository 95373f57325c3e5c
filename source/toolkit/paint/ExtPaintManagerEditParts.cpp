/*
 * Darkens colours, paints the drop-down arrow and picks size and character of spin arrows; the
 * helpers keep no state between calls.
 */
#include "ExtPaintManagerEditParts.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"

COLORREF ExtDarkenedColor(CDC& dc, COLORREF clr)
{
    return ::GetNearestColor(dc, CExtPaintManager::AdjustColorHLS(clr, 0.0, -0.1, 0.0));
}

void ExtPaintDropDownArrow(CExtPaintManager& pm, CDC& dc, const RECT& rc, COLORREF clrArrow)
{
    // The pointer arrow of the caption glyphs, turned to point down.
    ExtPaintGlyphCenteredInColor(pm, dc, rc, ExtCaptionGlyph(34), clrArrow);
}

int ExtSpinArrowGlyphSize(const RECT& rcButton)
{
    // A 17 by 12 button gives 8; a smaller side of 8 gives 5, raised to 6.
    int nSide = (rcButton.right - rcButton.left) < (rcButton.bottom - rcButton.top) ? rcButton.right - rcButton.left
                                                                                    : rcButton.bottom - rcButton.top;
    int nSize = ::MulDiv(nSide, 2, 3);
    return nSize <= 5 ? 6 : nSize;
}

TCHAR ExtSpinArrowChar(bool bUp, bool bHorizontal)
{
    // Up means left on a horizontal spin, down means right.
    if (bUp)
        return bHorizontal ? _T('3') : _T('5');
    return bHorizontal ? _T('4') : _T('6');
}
