#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"

CExtPopupMenuSite::~CExtPopupMenuSite()
{
    Reset();
}

bool CExtPopupMenuSite::Attach(CExtPopupMenuWnd* pTopMenu)
{
    if (m_bClosing || pTopMenu == NULL)
        return false;
    if (m_pTopMenu == pTopMenu)
        return true;
    if (m_pTopMenu != NULL)
        Reset();
    m_pTopMenu = pTopMenu;
    return true;
}

void CExtPopupMenuSite::Reset()
{
    if (m_pWndToolTip != NULL) {
        CExtPopupMenuTipWnd* pTip = m_pWndToolTip;
        m_pWndToolTip = NULL;
        if (pTip->GetSafeHwnd() != NULL)
            pTip->DestroyWindow();
        delete pTip;
    }
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (CExtPopupMenuWnd* pTop = m_pTopMenu) {
        m_pTopMenu = NULL;
        if (pTop->GetSafeHwnd() != NULL)
            pTop->DestroyWindow();
        delete pTop;
    }
    m_bClosing = false;
}

CExtPopupMenuTipWnd* CExtPopupMenuSite::GetTipWnd()
{
    if (m_pWndToolTip == NULL)
        m_pWndToolTip = new CExtPopupMenuTipWnd;
    return m_pWndToolTip;
}
