// A small dynamic bar site for tests: a docking frame that answers the
// site lookup with itself, keeps its document mode (0 to 3) as the test
// sets it, owns a tab page container in mode 3 (unless told not to) and
// creates dynamic bars holding an edit as their content.
#pragma once
#include <afxwin.h>

#include "DockingTestFrame.h"
#include "ExtDynamicControlBar.h"
#include "ExtTabPageContainerWnd.h"

namespace dockingtest {

// An edit that deletes itself with its window (the content travels and
// outlives any one owner).
class CSelfDeletingEdit : public CEdit {
public:
    void PostNcDestroy() override { delete this; }
};

class CDynamicSiteTestFrame : public CDockingTestFrame, public CExtDynamicBarSite {
public:
    int m_nMode = modeTabPages;
    bool m_bWithContainer = true;
    std::vector<UINT> m_removedIds;

    int OnQueryDocumentMode() override
    {
        m_nDocumentMode = m_nMode;
        if (m_nMode == modeTabPages && m_bWithContainer && m_pTabPageContainer == NULL) {
            m_pTabPageContainer = new CExtTabPageContainerWnd;
            if (!m_pTabPageContainer->Create(this, CRect(0, 0, 100, 100), AFX_IDW_PANE_FIRST)) {
                delete m_pTabPageContainer;
                m_pTabPageContainer = NULL;
            }
            RecalcLayout();
        }
        return m_nDocumentMode;
    }
    void OnDynamicBarRemoved(UINT nCtrlID) override { m_removedIds.push_back(nCtrlID); }

    // A dynamic bar docked at the side, with an edit as its content.
    CExtDynamicControlBar* CreateDynamicBar(UINT nID, LPCTSTR lpszText, UINT nSide = AFX_IDW_DOCKBAR_LEFT)
    {
        CExtDynamicControlBar* pBar = new CExtDynamicControlBar;
        if (!pBar->Create(lpszText, this, nID)) {
            delete pBar;
            return NULL;
        }
        CSelfDeletingEdit* pEdit = new CSelfDeletingEdit;
        pEdit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pBar, 1);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(pBar, nSide);
        AddBar(pBar);
        pBar->OnDynamicNotify(false, 0);
        return pBar;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtDynamicBarSite::g_nMsgFindDynamicBarSite && wParam != 0) {
            *(CExtDynamicBarSite**)wParam = this;
            return 0;
        }
        return CDockingTestFrame::WindowProc(message, wParam, lParam);
    }

    bool CreateSite(const CRect& rcScreen = CRect(100, 80, 740, 560))
    {
        m_pFrame = this;
        return CreateTopLevel(rcScreen);
    }
};

} // namespace dockingtest
