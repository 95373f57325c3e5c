// The main window's keyboard focus: kept while a dialog or another program
// is active, switched between task tabs and moved between the window's
// places by the keys of the whole window.
#include "MainFrame.h"

#include <memory>

#include "AfxFocusOrder.h"
#include "FrameTab.h"

namespace {

bool Within(HWND hArea, HWND hWnd) { return CWindowFocusStop::IsWithin(hArea, hWnd); }

bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }

// The place of the tab shown: its controls and the tab area itself, its log
// apart. Entering it gives the focus back to the control the tab kept.
class CShownTabPlace : public CFocusStop {
public:
    CShownTabPlace(CFrameTab* pTab, HWND hTabArea) : m_pTab(pTab), m_hTabArea(hTabArea) {}
    bool CanTakeFocus() const override { return m_pTab != nullptr && CWindowFocusStop::IsWindowUsable(m_pTab->m_hWnd); }
    bool HoldsFocus(HWND hWndFocus) const override
    {
        return Within(m_hTabArea, hWndFocus) && (m_pTab == nullptr || !m_pTab->IsInLog(hWndFocus));
    }
    void TakeFocus() override { m_pTab->TakeFocusBack(); }

private:
    CFrameTab* m_pTab;
    HWND m_hTabArea;
};

}  // namespace

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // Being deactivated, the window still has its focus where it was.
    if (nState == WA_INACTIVE) {
        const HWND hFocus = ::GetFocus();
        m_hWndFocusWhenInactive = Within(m_hWnd, hFocus) && hFocus != m_hWnd ? hFocus : NULL;
    }
    // The default gives the focus to the window itself.
    CExtNCW<CFrameWnd>::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE || bMinimized)
        return;
    const HWND hKept = m_hWndFocusWhenInactive;
    m_hWndFocusWhenInactive = NULL;
    if (Within(m_hWnd, hKept) && CWindowFocusStop::IsWindowUsable(hKept))
        ::SetFocus(hKept);
}

bool CMainFrame::TranslateWindowKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !Within(m_hWnd, pMsg->hwnd) || KeyHeld(VK_MENU))
        return false;
    const bool bCtrl = KeyHeld(VK_CONTROL), bShift = KeyHeld(VK_SHIFT);
    switch (pMsg->wParam) {
    case VK_TAB:
        if (!bCtrl)
            return false;
        ShowNextTab(!bShift);
        return true;
    case VK_NEXT:
    case VK_PRIOR:
        if (!bCtrl || bShift)
            return false;
        ShowNextTab(pMsg->wParam == VK_NEXT);
        return true;
    case VK_F6:
        if (bCtrl)
            return false;
        MoveFocusToNextPlace(!bShift);
        return true;
    default:
        return false;
    }
}

void CMainFrame::ShowNextTab(bool bForward)
{
    if (m_wndTabs.GetSafeHwnd() == NULL)
        return;
    const int nPage = m_wndTabs.NextShownPage(m_wndTabs.GetCurPage(), bForward);
    if (nPage < 0)
        return;
    const HWND hFocus = ::GetFocus();
    CFrameTab* pLeft = ShownTab();
    const bool bFocusInTabs = Within(m_wndTabs.GetSafeHwnd(), hFocus);
    const bool bFocusInLog = pLeft != nullptr && pLeft->IsInLog(hFocus);
    if (pLeft != nullptr)
        pLeft->KeepFocus();
    MakePageCurrent(nPage);
    if (!bFocusInTabs)
        return;
    // The focus was in the tab left, now hidden: it goes along.
    CFrameTab* pShown = ShownTab();
    if (pShown == nullptr) {
        m_wndTabs.SetFocus();
        return;
    }
    const HWND hLog = pShown->LogFocusWindow();
    if (bFocusInLog && CWindowFocusStop::IsWindowUsable(hLog))
        ::SetFocus(hLog);
    else
        pShown->TakeFocusBack();
}

void CMainFrame::MakePageCurrent(int nPage)
{
    const HWND hFocus = ::GetFocus();
    m_wndTabs.SetCurPage(nPage);
    if (hFocus != ::GetFocus() && Within(m_hWnd, hFocus) && !Within(m_wndTabs.GetSafeHwnd(), hFocus) &&
        CWindowFocusStop::IsWindowUsable(hFocus))
        ::SetFocus(hFocus);
}

void CMainFrame::MoveFocusToNextPlace(bool bForward)
{
    CFrameTab* pTab = ShownTab();
    CFocusOrder places;
    places.AddWindow(m_dlgTree.m_ctrlTree.GetSafeHwnd(), m_wndTasksPane.GetSafeHwnd());
    places.Add(std::unique_ptr<CFocusStop>(new CShownTabPlace(pTab, m_wndTabs.GetSafeHwnd())));
    if (pTab != nullptr) {
        places.AddWindow(pTab->LogFocusWindow(), pTab->m_wndLogBar.GetSafeHwnd());
        pTab->KeepFocus();
    }
    places.MoveFocus(bForward);
}
