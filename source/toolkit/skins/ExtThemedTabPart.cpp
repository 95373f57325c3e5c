// The visual style's tab part on any side of a strip.
#include "ExtThemedTabPart.h"

#include "ExtBitmap.h"
#include "ExtColor.h"

namespace {

const int kTabItemPart = 1;

// A turned copy; an angle of 0 copies.
bool Turned(const CExtBitmap& source, int nAngle, CExtBitmap& result)
{
    if (nAngle == 0)
        return result.AssignFromBitmap(source);
    const CSize size = source.GetSize();
    return result.AssignRotated(source, nAngle, 1, size.cx, size.cy, true, true);
}

}  // namespace

bool ExtPaintThemedTabPart(CDC& dc, const CRect& rc, int nState, ExtTabSide side, COLORREF clrForced)
{
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (rc.IsRectEmpty())
        return true;
    if (side == extTabTop && clrForced == COLORREF(-1))
        return theme.DrawThemeBackgroundRects(dc, kTabItemPart, nState, &rc, &rc) == S_OK;

    // The pixels under the tab, turned so that the tab points up; the part
    // is drawn into them and the result turned back.
    const int nTurn = side == extTabBottom ? 180 : side == extTabRight ? 270 : side == extTabLeft ? 90 : 0;
    const int nBack = nTurn == 0 ? 0 : 360 - nTurn;
    CExtBitmap captured, turned;
    if (!captured.CaptureFromDC(dc, rc) || !Turned(captured, nTurn, turned) || !turned.ConvertTo32Bit())
        return false;
    const CSize size = turned.GetSize();
    CDC dcMemory;
    if (!dcMemory.CreateCompatibleDC(&dc))
        return false;
    HBITMAP hSection = turned.CreateDibSectionOnDC(dc);
    if (hSection == NULL)
        return false;
    HGDIOBJ hOld = ::SelectObject(dcMemory, hSection);
    const CRect rcPart(0, 0, size.cx, size.cy);
    const bool bDrawn = theme.DrawThemeBackgroundRects(dcMemory, kTabItemPart, nState, &rcPart, &rcPart) == S_OK;
    ::SelectObject(dcMemory, hOld);
    CExtBitmap drawn, result;
    const bool bRead = drawn.AssignFromBitmapHandle(hSection);
    ::DeleteObject(hSection);
    if (!bDrawn || !bRead || !Turned(drawn, nBack, result))
        return false;
    if (clrForced == COLORREF(-1))
        return result.DrawOpaqueWhole(dc, rc, SRCCOPY) != 0;
    // A faint tab of the forced colour's hue.
    if (!result.ConvertTo32Bit())
        return false;
    result.AdjustHLS(COLORREF(-1), RGB(0, 0, 0), 0.0, -0.5, 0.0);
    result.ConvertToGrayscale(clrForced);
    result.AlphaBlendWhole(dc, rc, 64);
    return true;
}
