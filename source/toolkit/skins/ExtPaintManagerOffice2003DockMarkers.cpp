// The Office 2003 skin's dock markers and docking highlight: marker images
// tinted toward the visual style's colours, and the highlight filled with
// the style's colour where the caller leaves the colour open.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintManagerDockMarkers.h"

namespace {

// The visual style's highlight colour for a kind; -1 for none.
COLORREF SchemeHighlightColor(int nKind)
{
    switch (nKind) {
    case 1:
    case 4:
    case 5:
    case 6: return RGB(0x00, 0x00, 0x80);
    case 2: return RGB(0xAA, 0xBB, 0x83);
    case 3: return RGB(0x60, 0x60, 0x90);
    default: return COLORREF(-1);
    }
}

}  // namespace

// Whether the markers and the highlight follow the visual style's colours.
bool CExtPaintManagerOffice2003::UsesSchemeDockColors() const
{
    return !IsHighContrastFace() && GetScreenColorDepth() > 8 &&
           GetVisualStyleKind() != 0;
}

void CExtPaintManagerOffice2003::TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal,
                                                      CExtBitmap& bmpHover, COLORREF clrKeyHover)
{
    if (!UsesSchemeDockColors()) {
        CExtPaintManagerXP::TintDockMarkerBitmap(nMarkerType, bmpNormal, clrKeyNormal, bmpHover, clrKeyHover);
        return;
    }
    if (nMarkerType == dockMarkerCentre)
        return;
    bmpHover.AdjustHLS(clrKeyHover, 0, 0.0, 0.35, 0.0);
    // The olive style turns the blue images green; the silver one greys them.
    const int nKind = GetVisualStyleKind();
    if (nKind != 2 && nKind != 3)
        return;
    const double fHue = nKind == 2 ? 0.6 : 0.0;
    const double fSaturation = nKind == 2 ? -0.45 : -0.85;
    bmpNormal.AdjustHLS(clrKeyNormal, 0, fHue, 0.0, fSaturation);
    bmpHover.AdjustHLS(clrKeyHover, 0, fHue, 0.0, fSaturation);
}

COLORREF CExtPaintManagerOffice2003::DockHighlightFill(COLORREF clr) const
{
    return clr == COLORREF(-1) && UsesSchemeDockColors() ? SchemeHighlightColor(GetVisualStyleKind()) : clr;
}

void CExtPaintManagerOffice2003::PaintDockHighlight(COLORREF* pPixels, int nWidth, int nHeight, bool bTabShape,
                                                    bool bTabsAtTop, const RECT* prcBody, const RECT* prcTab,
                                                    COLORREF clr, COLORREF clrBorder, int nBorderWidth)
{
    CExtPaintManagerXP::PaintDockHighlight(pPixels, nWidth, nHeight, bTabShape, bTabsAtTop, prcBody, prcTab,
                                           DockHighlightFill(clr), clrBorder, nBorderWidth);
}

bool CExtPaintManagerOffice2003::CreateDockHighlightBitmap(HWND hWndLayered, int nWidth, int nHeight, bool bTabShape,
                                                           bool bTabsAtTop, const RECT* prcBody, const RECT* prcTab,
                                                           COLORREF clr, COLORREF clrBorder, int nBorderWidth)
{
    return CExtPaintManagerXP::CreateDockHighlightBitmap(hWndLayered, nWidth, nHeight, bTabShape, bTabsAtTop, prcBody,
                                                         prcTab, DockHighlightFill(clr), clrBorder, nBorderWidth);
}
