#include "ExtPopupMenuTipWnd.h"
#include <utility>

IMPLEMENT_DYNCREATE(CExtPopupMenuTipWnd, CExtPopupBaseWnd)

void CExtPopupMenuTipWnd::SetText(LPCTSTR sText)
{
    m_sText = sText != NULL ? sText : L"";
    m_sText.Trim();
}

bool CExtPopupMenuTipWnd::Show(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow, HDWP* pHDWP)
{
    (void)bShowNow, (void)pHDWP;
    if (m_nTipStyle == 0) {
        Hide();
        return true;
    }
    if (m_nTipStyle < 1 || m_nTipStyle > 6)
        return false;
    m_hWndOwner = pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL;
    m_rcItem = rcItem;
    if (m_rcItem.left > m_rcItem.right)
        std::swap(m_rcItem.left, m_rcItem.right);
    if (m_rcItem.top > m_rcItem.bottom)
        std::swap(m_rcItem.top, m_rcItem.bottom);
    m_bShown = true;
    return true;
}

void CExtPopupMenuTipWnd::Hide()
{
    m_bShown = false;
    m_hWndOwner = NULL;
    ::SetRectEmpty(&m_rcItem);
}
