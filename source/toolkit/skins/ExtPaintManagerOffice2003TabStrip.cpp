// The Office 2003 skin's tab-strip area of docked panes and auto-hide
// areas: the strip stands on the frame's background gradient, its border
// toward the page a face-coloured band with a shadow line on the items'
// side; so does a strip that asks for this look. Other strips and 8-bit
// screens keep the XP drawing.
#include "ExtPaintManagerOffice2003.h"

#include "ExtDynAutoHideArea.h"
#include "ExtDynTabControlBar.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtTabWnd.h"

void CExtPaintManagerOffice2003::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                    const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                    bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // The docking strips, and any strip that asks for their look.
    CExtTabWnd* pStrip = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd))
                             ? static_cast<CExtTabWnd*>(pHelperSrc)
                             : NULL;
    if (pStrip != NULL && !pStrip->IsKindOf(RUNTIME_CLASS(CExtDynTabWnd)) &&
        !pStrip->IsKindOf(RUNTIME_CLASS(CExtDynAutoHideArea)) && !pStrip->QueryFrameBackgroundLook())
        pStrip = NULL;
    if (IsHighContrastFace() || pStrip == NULL || pStrip->GetSafeHwnd() == NULL || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, dwOrientation,
                                               bGroupedMode, pHelperSrc, lParam);
        return;
    }
    if (!PaintWindowBackground(true, dc, pStrip, lParam)) {
        // The frame's (or the parent's) client area, continued into the
        // strip.
        CWnd* pOuter = pStrip->GetParentFrame();
        if (pOuter == NULL)
            pOuter = pStrip->GetParent();
        CRect rcOuter;
        if (pOuter != NULL) {
            pOuter->GetClientRect(&rcOuter);
            pOuter->MapWindowPoints(pStrip, &rcOuter);
        } else {
            rcOuter = rcClient;
        }
        PaintDefaultBackground(false, dc, rcOuter);
    }
    if (bGroupedMode)
        return;
    const CRect rc(rcTabNearBorderArea);
    CRect rcLine;
    switch (dwOrientation) {
    case 0: rcLine.SetRect(rc.left, rc.top, rc.right, rc.top + 1); break;
    case 1: rcLine.SetRect(rc.left, rc.bottom - 1, rc.right, rc.bottom); break;
    case 2: rcLine.SetRect(rc.left, rc.top, rc.left + 1, rc.bottom); break;
    case 3: rcLine.SetRect(rc.right - 1, rc.top, rc.right, rc.bottom); break;
    default: return;
    }
    ExtFillSolid(dc.GetSafeHdc(), rc, GetColor(1000, pHelperSrc, lParam));
    ExtFillSolid(dc.GetSafeHdc(), rcLine, GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam));
}
