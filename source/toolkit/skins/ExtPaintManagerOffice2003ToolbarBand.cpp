// The Office 2003 skin's toolbar body: the container's background behind
// the bar, then a docked toolbar's band with rounded corners away from its
// gripper and, under the visual styles, a line along its bottom (or right)
// edge. Other windows and 8-bit screens keep the base drawing.
#include "ExtPaintManagerOffice2003.h"

#include "ExtOffice2003BarLook.h"
#include "ExtControlBar.h"
#include "ExtToolControlBar.h"

using office2003::IsMenuOrPanelBar;
using office2003::ShowsOfficeLook;

void CExtPaintManagerOffice2003::PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                           LPARAM lParam)
{
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    CExtToolControlBar* pBar = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))
                                   ? static_cast<CExtToolControlBar*>(pHelperSrc)
                                   : NULL;
    if (IsHighContrastFace() || pBar == NULL || pBar->GetSafeHwnd() == NULL || !ShowsOfficeLook(*pBar) ||
        GetScreenColorDepth() <= 8) {
        // Windows on their parents' background show it; others the base look.
        CWnd* pWnd = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pHelperSrc)
                                                                                     : NULL;
        if (!IsHighContrastFace() && pWnd != NULL && UseInheritedBackground(pWnd, lParam) &&
            PaintWindowBackground(true, dc, pWnd, lParam))
            return;
        CExtPaintManagerXP::PaintControlBarClientArea(dc, rc, pHelperSrc, lParam);
        return;
    }
    // The container: the frame's (or the parent's) client area in the bar.
    CWnd* pContainer = pBar->m_pDockSite != NULL ? static_cast<CWnd*>(pBar->GetParentFrame()) : pBar->GetParent();
    if (pContainer == NULL)
        return;
    CRect rcContainer;
    pContainer->GetClientRect(&rcContainer);
    pContainer->MapWindowPoints(pBar, &rcContainer);
    if (rcContainer.IsRectEmpty() || !dc.RectVisible(&rcContainer))
        return;
    PaintWindowBackground(true, dc, pBar, lParam);
    if (IsMenuOrPanelBar(*pBar) || pBar->m_pDockSite == NULL)
        return;
    PaintToolbarBand(dc, *pBar, lParam);
}

void CExtPaintManagerOffice2003::PaintToolbarBand(CDC& dc, CExtToolControlBar& bar, LPARAM lParam)
{
    const bool bHorizontal = !bar.IsDockedVertically();
    CRect rcBand, rcClient;
    bar.GetWindowRect(&rcBand);
    bar.ScreenToClient(&rcBand);
    bar.GetClientRect(&rcClient);
    const CSize sizeRadius = office2003::GrownCornerRadii(GetToolbarButtonMargins(&bar, lParam), 4);
    const int nSaved = dc.SaveDC();
    int nLineColorId = -1;
    if (sizeRadius.cx > 0 && sizeRadius.cy > 0 && bar.IsDocked()) {
        // Rounded away from the gripper; the gripper's end stays square.
        // Clip regions are in device units.
        CRect rcDevice(rcBand);
        dc.LPtoDP(&rcDevice);
        CRgn rgnBand;
        bool bMade;
        if (!bar.HasCaption()) {
            bMade = rgnBand.CreateRoundRectRgn(rcDevice.left, rcDevice.top, rcDevice.right - 1, rcDevice.bottom - 1,
                                               sizeRadius.cx, sizeRadius.cy) != FALSE;
        } else {
            CRgn rgnSquare;
            const CRect rcSquare =
                bHorizontal ? CRect(rcDevice.left, rcDevice.top, rcDevice.left + sizeRadius.cx + 2, rcDevice.bottom)
                            : CRect(rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.top + sizeRadius.cy + 2);
            bMade = rgnBand.CreateRoundRectRgn(rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.bottom,
                                               sizeRadius.cx, sizeRadius.cy) != FALSE &&
                    rgnSquare.CreateRectRgnIndirect(&rcSquare) != FALSE &&
                    rgnBand.CombineRgn(&rgnBand, &rgnSquare, RGN_OR) != ERROR;
        }
        // A region that cannot be made leaves the band unclipped.
        if (bMade)
            dc.SelectClipRgn(&rgnBand, RGN_AND);
        nLineColorId = m_nBarLineColorId;
    }
    PaintToolbarGradient(dc, rcBand, bHorizontal, &bar, lParam);
    if (nLineColorId != -1) {
        const COLORREF clrLine = GetColor(nLineColorId, &bar, lParam);
        if (bHorizontal)
            dc.FillSolidRect(rcClient.left, rcClient.bottom - 2, rcClient.Width(), 1, clrLine);
        else
            dc.FillSolidRect(rcClient.right - 2, rcClient.top, 1, rcClient.Height(), clrLine);
    }
    dc.RestoreDC(nSaved);
}
