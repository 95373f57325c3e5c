// The date picker's button, border, client area, frame and day cells.
#include "ExtPaintManager.h"

#include "ExtChildClip.h"
#include "ExtPaintManagerButtonParts.h"

// Builds a push button record from the arguments and leaves the drawing to PaintPushButton, so the
// picker's button follows the look of other push buttons.
void CExtPaintManager::PaintDatePickerButton(CDC& dc, const RECT& rc, LONG, LPCTSTR lpszText, bool bFlat,
                                             bool bDrawBorder, bool bPressed, bool bHover, HFONT hFont,
                                             CObject* pHelperSrc)
{
    if (!dc.RectVisible(&rc))
        return;
    // Hover goes before pressed here, the reverse of this method's own parameters; swapping them
    // would compile without complaint.
    PushButtonPaintData pb(pHelperSrc, true, rc, lpszText, NULL, bFlat, bHover, bPressed, false, true, bDrawBorder,
                           false, false, ExtAlign::Center | ExtAlign::Middle, hFont);
    PaintPushButton(dc, pb);
}

// Fills the whole rectangle, not just its edge, so the inside has to be painted afterwards. The
// colour comes straight from the system and does not pass through GetColor.
void CExtPaintManager::PaintDatePickerBorder(CDC& dc, const RECT& rc, CObject*)
{
    if (!dc.RectVisible(&rc))
        return;
    ExtFillSolid(dc, rc, ::GetSysColor(COLOR_BTNSHADOW));
}

// Paints in two layers: the outer background over rcClient, then the window colour over rcInner.
// The order matters, as the first layer may cover the inner area too.
void CExtPaintManager::PaintDatePickerClientArea(CDC& dc, const RECT& rcClient, const RECT& rcInner,
                                                 CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcClient))
        return;
    bool bDone = false;
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd))) {
        CWnd* pWnd = static_cast<CWnd*>(pHelperSrc);
        // The window background needs a live window handle; without one the solid fill below is
        // used.
        if (pWnd->GetSafeHwnd() != NULL && UseInheritedBackground(pHelperSrc, lParam)) {
            // The children's exclusion is for this background only.
            int nSaved = ::SaveDC(dc);
            ExcludeChildWindowsFromClip(dc, pWnd->GetSafeHwnd());
            bDone = PaintWindowBackground(true, dc, pWnd, lParam);
            ::RestoreDC(dc, nSaved);
        }
    }
    // Also reached when PaintWindowBackground was tried and reported failure.
    if (!bDone)
        ExtFillSolid(dc, rcClient, GetColor(1000, pHelperSrc, lParam));
    ExtFillSolid(dc, rcInner, GetColor(COLOR_WINDOW, pHelperSrc, lParam));
}

// Four nested one-pixel rings, so a 100 x 80 rectangle keeps an untouched 92 x 72 inside.
void CExtPaintManager::PaintDatePickerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    const COLORREF clrFace = GetColor(COLOR_3DFACE, pHelperSrc, lParam);
    const COLORREF clrShadow = GetColor(COLOR_3DSHADOW, pHelperSrc, lParam);
    const COLORREF clrDark = GetColor(COLOR_3DDKSHADOW, pHelperSrc, lParam);
    const COLORREF clrWhite = RGB(255, 255, 255);
    CRect r = rc;
    ExtFrame3d(dc, r, clrFace, clrDark);
    r.DeflateRect(1, 1);
    ExtFrame3d(dc, r, clrWhite, clrShadow);
    r.DeflateRect(1, 1);
    ExtFrame3d(dc, r, clrFace, clrFace);
    r.DeflateRect(1, 1);
    // White and shadow are swapped against the second ring, which turns the relief around at the
    // inner edge.
    ExtFrame3d(dc, r, clrShadow, clrWhite);
}

// The frame goes on rcCell and the fill on rcInner, in that order, so where the two overlap the
// fill wins. The four leading numbers do not affect the result.
void CExtPaintManager::PaintDatePickerCell(INT, INT, INT, INT, CDC& dc, const RECT& rcCell, const RECT& rcInner,
                                           CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcCell))
        return;
    ExtFrame3d(dc, rcCell, RGB(255, 255, 255), GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
    ExtFillSolid(dc, rcInner, GetColor(1000, pHelperSrc, lParam));
}
