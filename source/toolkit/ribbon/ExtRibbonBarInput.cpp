// The ribbon bar's mouse rules and its painting outside the frame caption:
// the right button never opens the control bar's menu of bars, the caption
// band sees clicks first, and the file button paints after the page.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGuardedCall.h"

namespace {

CPoint PointOf(LPARAM lParam)
{
    return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam));
}

} // namespace

LRESULT CExtRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    bool bHandled = false;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (!RibbonGuardedCall([&] { bHandled = ForwardCaptionMouseMessage(message, (UINT)wParam, PointOf(lParam)); }))
            return 0;
        // A double click may have ended the window.
        if (bHandled || GetSafeHwnd() == NULL)
            return 0;
        break;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // Offered to the caption only: the control bar's menu of bars never
        // opens on the ribbon.
        RibbonGuardedCall([&] { ForwardCaptionMouseMessage(message, (UINT)wParam, PointOf(lParam)); });
        return 0;
    case WM_RBUTTONDOWN:
        if (!RibbonGuardedCall([&] { bHandled = HandleRightButtonDown((UINT)wParam, PointOf(lParam)); }))
            return 0;
        if (bHandled)
            return 0;
        break;
    case WM_MOUSEWHEEL:
        if (!RibbonGuardedCall([&] { bHandled = HandleMouseWheel(wParam, lParam); }))
            return 0;
        if (bHandled)
            return 0;
        return DefWindowProc(message, wParam, lParam);
    default:
        if (!RibbonGuardedCall([&] { bHandled = HandleCaptionNcMessage(message, wParam, lParam, lResult); }))
            return 0;
        if (bHandled)
            return lResult;
        break;
    }
    lResult = CExtRibbonPage::WindowProc(message, wParam, lParam);
    return lResult;
}

bool CExtRibbonBar::HandleRightButtonDown(UINT nFlags, CPoint point)
{
    if (ForwardCaptionMouseMessage(WM_RBUTTONDOWN, nFlags, point))
        return true;
    const int nIndex = HitTestButton(point);
    CExtBarButton* pButton = nIndex >= 0 ? GetButton(nIndex) : NULL;
    if (pButton != NULL && OnButtonContextMenu(pButton, nFlags, point))
        return true;
    return OnBarContextMenu(nFlags, point);
}

void CExtRibbonBar::PaintFileButtonIfVisible(CDC& dc)
{
    if (m_pFileButton == NULL || IsInFrameCaption() || !m_pFileButton->IsVisible())
        return;
    const CRect rc = m_pFileButton->GetRect();
    if (!rc.IsRectEmpty() && dc.RectVisible(&rc))
        m_pFileButton->PaintCompound(dc, false, true, false);
}

void CExtRibbonBar::DoPaintBackground(CDC* pDC)
{
    if (!m_bBridgePainting)
        CExtRibbonPage::DoPaintBackground(pDC);
    if (pDC != NULL) {
        PaintCaptionBand(*pDC);
        PaintFileButtonIfVisible(*pDC);
    }
}

void CExtRibbonBar::DoPaint(CDC* pDC)
{
    CExtRibbonPage::DoPaint(pDC);
    if (pDC == NULL)
        return;
    PaintFileButtonIfVisible(*pDC);
    if (!IsRibbonExpanded() && IsQatbAboveRibbon()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        g_PaintManagerHolder->PaintRibbonBarBackground(*pDC, rcClient, this);
    }
}
