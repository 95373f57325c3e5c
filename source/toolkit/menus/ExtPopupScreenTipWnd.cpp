/*
 * Wraps the menu tip's show, layout and paint steps. Showing becomes place, move, show when a
 * rectangle must stay clear. Layout and painting both branch on HasScreenTipContent, so the
 * content must not change between them, or the shape would not fit what is painted.
 */
#include "ExtPopupScreenTipWnd.h"

#include "ExtPaintManager.h"

IMPLEMENT_DYNCREATE(CExtPopupScreenTipWnd, CExtPopupMenuTipWnd)

CExtPopupScreenTipWnd::CExtPopupScreenTipWnd()
{
    m_nQuickShowDelay = 500;
    m_nNormalShowDelay = 900;
    m_sizeTextMargins = CSize(0, 0);
    m_nTipStyle = styleRectBelowNoIcon;
}

bool CExtPopupScreenTipWnd::ShowTip(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow, HDWP* pHDWP)
{
    if (m_rcExclude.IsRectEmpty() || m_nTipStyle == styleNone)
        return CExtPopupMenuTipWnd::ShowTip(pWndOwner, rcItem, bShowNow, pHDWP);
    // Placed hidden first, moved clear, then shown.
    if (!CExtPopupMenuTipWnd::ShowTip(pWndOwner, rcItem, false, pHDWP))
        return false;
    KeepOutOfExcludeRect();
    // Sent rather than posted, so the timer handler runs before ShowTip returns.
    if (bShowNow && GetSafeHwnd() != NULL && !IsWindowVisible())
        SendMessage(WM_TIMER, timerShow, 0);
    return true;
}

void CExtPopupScreenTipWnd::KeepOutOfExcludeRect()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcOverlap;
    if (!rcOverlap.IntersectRect(&rcWindow, &m_rcExclude))
        return;
    const CRect rcBounds = GetBounds(m_rcExclude.CenterPoint());
    // Below is the default, even when neither side has room. With bounds 0 to 200, a tip 100 high
    // and a rectangle from 120 to 160, 260 passes the bottom and 20 fits, so y is 20. With 50 to
    // 150, above would be -50, so y stays 150.
    int y = m_rcExclude.bottom;
    if (y + rcWindow.Height() > rcBounds.bottom && m_rcExclude.top - rcWindow.Height() >= rcBounds.top)
        y = m_rcExclude.top - rcWindow.Height();
    ::SetWindowPos(m_hWnd, NULL, rcWindow.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Keeps the stored position equal to the moved window's corner.
    m_ptTip = CPoint(rcWindow.left, y);
}

HRGN CExtPopupScreenTipWnd::CalcLayout(CDC& dc, CSize& size)
{
    if (!HasScreenTipContent())
        return CExtPopupMenuTipWnd::CalcLayout(dc, size);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CSize sizeContent(0, 0);
    if (pPM != NULL)
        pPM->MeasureScreenTip(sizeContent, dc, m_screenTip, this);
    return CalcShapeAround(sizeContent, size);
}

void CExtPopupScreenTipWnd::PaintPopup(CDC& dc, bool bFinal)
{
    if (!HasScreenTipContent()) {
        CExtPopupMenuTipWnd::PaintPopup(dc, bFinal);
        return;
    }
    // The skin paints the content's own background.
    const CRect rcContent = PaintShape(dc, false);
    if (CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintScreenTip(dc, rcContent, m_screenTip, this);
}
