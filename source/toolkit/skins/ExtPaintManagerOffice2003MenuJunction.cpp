// The Office 2003 skin's junction of a popup menu with the toolbar button
// it drops from: the menu's frame left open where the button is, so that
// button and menu read as one shape; on a plain toolbar button without the
// visual styles only a mark at the button's corner. Toolbars without the
// Office look, a white or black face and 8-bit screens keep the XP frame.
#include "ExtPaintManagerOffice2003.h"

#include "ExtBarButton.h"
#include "ExtMenuControlBar.h"
#include "ExtOffice2003BarLook.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// The popup's open side: 1 below its button, 2 above, 3 left, 4 right.
void ExtendToward(CRect& rc, int nOpenSide, int n)
{
    switch (nOpenSide) {
    case 1: rc.top -= n; break;
    case 2: rc.bottom += n; break;
    case 3: rc.right += n; break;
    case 4: rc.left -= n; break;
    default: break;
    }
}

// The mark at the corner of a plain button on the side the menu opens.
void PaintCornerMark(CDC& dc, const CRect& rc, int nOpenSide, CSize margins, COLORREF clr)
{
    const int mx = margins.cx, my = margins.cy;
    switch (nOpenSide) {
    case 1:
        dc.FillSolidRect(rc.right - mx - 2, rc.bottom - my - 1, mx + 2, my, clr);
        break;
    case 2:
        dc.FillSolidRect(rc.right - mx - 2, rc.top + 1, mx + 2, my, clr);
        dc.FillSolidRect(rc.right - mx, rc.bottom - my - 1, mx, my, clr);
        break;
    case 3:
        dc.FillSolidRect(rc.right - mx, rc.bottom - my - 1, mx, my, clr);
        break;
    case 4:
        dc.FillSolidRect(rc.right - mx - 2, rc.bottom - my, mx + 1, my, clr);
        break;
    default:
        break;
    }
}

}  // namespace

void CExtPaintManagerOffice2003::PaintMenuFrameAttached(CDC& dc, const RECT& rcFrameArg, const RECT& rcInner,
                                                        int nOpenSide, CObject* pHelperSrc, LPARAM lParam)
{
    CExtPopupMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pHelperSrc);
    CObject* pOwner = pPopup != NULL ? pPopup->GetCombineCookieObject() : NULL;
    CExtToolControlBar* pBar = DYNAMIC_DOWNCAST(CExtToolControlBar, pOwner);
    if (IsHighContrastFace() || pPopup == NULL || GetScreenColorDepth() <= 8 ||
        (pBar != NULL && (pBar->GetSafeHwnd() == NULL || !office2003::ShowsOfficeLook(*pBar)))) {
        CExtPaintManagerXP::PaintMenuFrameAttached(dc, rcFrameArg, rcInner, nOpenSide, pHelperSrc, lParam);
        return;
    }
    CRect rcFrame(rcFrameArg), rcButton(rcInner);
    if (rcFrame.IsRectEmpty())
        return;
    const bool bMenuBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar));
    CExtBarButton* pButton = pBar != NULL ? pBar->GetButton(pBar->m_nTrackingButtonIndex) : NULL;
    if (pButton != NULL && !bMenuBar && pButton->GetRuntimeClass() == RUNTIME_CLASS(CExtBarButton)) {
        // A plain button keeps the menu's own frame; without the visual
        // styles its corner toward the menu gets a mark.
        if (!IsVisualStyleActive())
            PaintCornerMark(dc, rcButton, nOpenSide, GetToolbarButtonMargins(pHelperSrc, lParam),
                            GetColor(3008, pHelperSrc, lParam));
        return;
    }
    ExtendToward(rcFrame, nOpenSide, 1);
    const bool bJoined = (bMenuBar || (pButton != NULL && pButton->GetMenu() != NULL)) && pPopup->IsCombined();
    if (!bJoined) {
        if (nOpenSide == 4) {
            rcFrame.right -= 2;
            rcButton.right -= 2;
        } else if (nOpenSide == 3) {
            rcFrame.left += 1;
            rcButton.left += 1;
        }
    }
    const int nSaved = dc.SaveDC();
    CRect rcKeep(rcButton);
    rcKeep.DeflateRect(1, 1);
    dc.ExcludeClipRect(&rcKeep);
    const COLORREF clrBorder = GetColor(2008, pHelperSrc, lParam);
    if (bJoined) {
        // The menu continues the lit button: its border stays open there.
        ExtFillSolid(dc.GetSafeHdc(), rcFrame, GetColor(2001, pHelperSrc, lParam));
        ExtFrame3d(dc.GetSafeHdc(), rcFrame, clrBorder, clrBorder);
    } else {
        ExtFillSolid(dc.GetSafeHdc(), rcFrame, GetColor(2000, pHelperSrc, lParam));
        dc.SelectClipRgn(NULL);
        ExtFrame3d(dc.GetSafeHdc(), rcFrame, clrBorder, clrBorder);
    }
    dc.RestoreDC(nSaved);
}
