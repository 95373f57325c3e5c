// The ribbon popup: a popup menu that hosts a whole ribbon page, the
// content of a collapsed group or the groups of a minimized ribbon's tab.
// It watches the thread's mouse and keyboard while it is open and closes
// itself for clicks and wheel turns elsewhere.
#pragma once
#include "ExtHookSpy.h"
#include "ExtPopupControlMenuWnd.h"
#include "ExtRibbonPage.h"

class CExtRibbonPopupMenuWnd : public CExtPopupControlMenuWnd, public CExtHookSpy {
    DECLARE_DYNCREATE(CExtRibbonPopupMenuWnd)
public:
    CExtRibbonPopupMenuWnd(HWND hWndOwnerPage = NULL, CExtBarButton* pSourceButton = NULL, void* pTab = NULL);
    ~CExtRibbonPopupMenuWnd() override;

    // The collapsed group button that opened the popup; null for a tab.
    CExtBarButton* m_pSourceButton = NULL;
    // The tab of a minimized ribbon whose page the popup shows, or null.
    void* m_pTab = NULL;
    int m_nSourceButtonIndex = -1;
    // The popup-hosted page inside.
    CExtRibbonPage m_wndPage;

    bool IsWholeTab() const { return (m_wndPage.m_dwHostFlags & CExtRibbonPage::hostWholeTab) != 0; }
};
