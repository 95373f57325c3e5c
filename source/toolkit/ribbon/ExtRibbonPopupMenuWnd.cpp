#include "ExtRibbonPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtRibbonPopupMenuWnd, CExtPopupControlMenuWnd)

CExtRibbonPopupMenuWnd::CExtRibbonPopupMenuWnd(HWND hWndOwnerPage, CExtBarButton* pSourceButton, void* pTab)
    : m_pSourceButton(pSourceButton), m_pTab(pTab)
{
    m_wndPage.m_dwHostFlags |= CExtRibbonPage::hostPopup;
    m_wndPage.m_hWndOwnerPage = hWndOwnerPage;
    if (CExtRibbonPage* pRoot = m_wndPage.FindRootPage())
        m_nSourceButtonIndex = pRoot->m_nTrackingButtonIndex;
}

CExtRibbonPopupMenuWnd::~CExtRibbonPopupMenuWnd() { UnregisterSpy(); }
