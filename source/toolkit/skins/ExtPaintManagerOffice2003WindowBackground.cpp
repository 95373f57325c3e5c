// The Office 2003 skin's window backgrounds: a window on a toolbar shows
// the toolbar's band (or a floating toolbar's vertical gradient), any other
// window and the frame's outer dock bars the frame's background gradient,
// each mapped so that it continues the gradient of the window it sits in.
#include "ExtPaintManagerOffice2003.h"

#include "ExtOffice2003BarLook.h"
#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtPaintGradients.h"
#include "ExtSkinWindowArea.h"
#include "ExtToolControlBar.h"

using office2003::AsksForBarLook;
using office2003::IsMenuOrPanelBar;

namespace {

enum class BackgroundKind { Default, FloatingToolbar, ToolbarBand };

// Whether the walk takes the toolbar, and for which fill.
bool TakesToolbar(CExtToolControlBar& bar, BackgroundKind& kind, bool& bHorizontal)
{
    bHorizontal = (bar.GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
    kind = BackgroundKind::ToolbarBand;
    if (bar.m_pDockSite == NULL)
        return AsksForBarLook(bar);
    if (IsMenuOrPanelBar(bar))
        return false;
    if (bar.m_pDockBar != NULL) {
        if (bar.IsFloating())
            kind = BackgroundKind::FloatingToolbar;
        else
            bHorizontal = bar.IsDockedHorizontally();
        return true;
    }
    return AsksForBarLook(bar);
}

}  // namespace

bool CExtPaintManagerOffice2003::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerXP::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !UseInheritedBackground(pWnd, lParam))
        return false;
    if (PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return true;
    // Up through the parents to a toolbar that lends its look, or to the
    // first window that is not a child or is a frame.
    BackgroundKind kind = BackgroundKind::Default;
    bool bHorizontal = true;
    CWnd* pReached = NULL;
    for (CWnd* pWalk = pWnd; pWalk != NULL; pWalk = pWalk->GetParent()) {
        if ((pWalk->GetStyle() & WS_CHILD) == 0 || pWalk->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            pReached = pWalk;
            break;
        }
        if (pWalk != pWnd && pWalk->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
            TakesToolbar(*static_cast<CExtToolControlBar*>(pWalk), kind, bHorizontal)) {
            pReached = pWalk;
            break;
        }
    }
    if (pReached == NULL)
        return false;
    // Inside a floating toolbar whose rows have their own band: the rows.
    CExtToolControlBar::ROW_LAYOUT_DATA rows;
    if (rows.AttachToWindow(pWnd->GetSafeHwnd()) && rows.GetSize() > 0) {
        if (bClientArea)
            rows.RectsToClient();
        else
            rows.RectsToWindow();
        for (INT_PTR i = 0; i < rows.GetSize(); i++) {
            const CRect& rcRow = rows.ElementAt(i);
            if (dc.RectVisible(&rcRow))
                PaintToolbarRowBackground(dc, rcRow, rows.m_pBar, LPARAM(rows.m_arrLastButtons[i]));
        }
        return true;
    }
    const CRect rcArea = ExtWindowAreaIn(*pReached, *pWnd, bClientArea);
    if (rcArea.IsRectEmpty() || !dc.RectVisible(&rcArea))
        return true;
    const HDC hDC = dc.GetSafeHdc();
    switch (kind) {
    case BackgroundKind::FloatingToolbar: {
        // 3000 at the top to 3001 at the bottom (a vertical gradient is
        // stated bottom colour first); turned over right to left.
        const COLORREF clrTop = GetColor(3000, pWnd, lParam), clrBottom = GetColor(3001, pWnd, lParam);
        if ((dc.GetLayout() & LAYOUT_RTL) != 0)
            FillGradientRect(hDC, rcArea, clrTop, clrBottom, true, 256);
        else
            FillGradientRect(hDC, rcArea, clrBottom, clrTop, true, 256);
        break;
    }
    case BackgroundKind::ToolbarBand:
        PaintToolbarGradient(dc, rcArea, bHorizontal, pWnd, lParam);
        break;
    case BackgroundKind::Default:
        PaintDefaultBackground(false, dc, rcArea);
        break;
    }
    return true;
}

void CExtPaintManagerOffice2003::PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    CWnd* pDockBar = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar))
                         ? static_cast<CWnd*>(pHelperSrc)
                         : NULL;
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8 || pDockBar == NULL || pDockBar->GetSafeHwnd() == NULL) {
        CExtPaintManagerXP::PaintDockBarClientArea(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    if (PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        return;
    // The frame's whole client area, so that neighbouring dock bars
    // continue one gradient.
    CWnd* pFrame = pDockBar->GetParentFrame();
    if (pFrame == NULL)
        pFrame = pDockBar->GetParent();
    CRect rcFrame;
    if (pFrame != NULL) {
        pFrame->GetClientRect(&rcFrame);
        pFrame->MapWindowPoints(pDockBar, &rcFrame);
    } else {
        pDockBar->GetClientRect(&rcFrame);
    }
    PaintDefaultBackground(false, dc, rcFrame);
}
