// The main window as the user left it: its normal place and size, whether
// it was maximized, the height of the tabs' log pane and the current page,
// kept in the settings file between runs; and the least size it is made.
#include "MainFrame.h"

#include "FrameTab.h"

namespace {

// A stored place is used only when a good part of it lies on the screen as
// it is now (a monitor may have gone since).
bool OnScreen(const CRect& rc)
{
    CRect rcScreen(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0);
    rcScreen.right = rcScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rcScreen.bottom = rcScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    CRect rcSeen;
    return rcSeen.IntersectRect(rc, rcScreen) && rcSeen.Width() >= 100 && rcSeen.Height() >= 50;
}

}  // namespace

void CMainFrame::RestoreWindowState()
{
    const CRect rcStored(m_store.WindowLeft, m_store.WindowTop, m_store.WindowLeft + m_store.WindowWidth,
                         m_store.WindowTop + m_store.WindowHeight);
    if (m_store.WindowWidth > 0 && m_store.WindowHeight > 0 && OnScreen(rcStored)) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        GetWindowPlacement(&placement);
        placement.rcNormalPosition = rcStored;
        placement.showCmd = ::IsWindowVisible(m_hWnd) ? placement.showCmd : SW_HIDE;
        SetWindowPlacement(&placement);
    }
    if (m_store.WindowActivePage >= 0 && m_store.WindowActivePage < m_wndTabs.GetPageCount())
        m_wndTabs.SetCurPage(m_store.WindowActivePage);
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    if (m_store.WindowMaximized && (nCmdShow == -1 || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW))
        nCmdShow = SW_SHOWMAXIMIZED;
    CExtNCW<CFrameWnd>::ActivateFrame(nCmdShow);
}

void CMainFrame::SaveWindowState()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(&placement))
        return;
    const CRect rcNormal(placement.rcNormalPosition);
    m_store.WindowLeft = rcNormal.left;
    m_store.WindowTop = rcNormal.top;
    m_store.WindowWidth = rcNormal.Width();
    m_store.WindowHeight = rcNormal.Height();
    // A minimized window comes back as it was before.
    m_store.WindowMaximized = placement.showCmd == SW_SHOWMAXIMIZED ||
                              (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
    const int nPage = m_wndTabs.GetSafeHwnd() != NULL ? m_wndTabs.GetCurPage() : -1;
    m_store.WindowActivePage = nPage;
    const int nTab = nPage >= 0 ? TabIndex(m_wndTabs.GetPageWnd(nPage)) : -1;
    if (nTab >= 0 && m_tabs[nTab]->m_wndLogBar.GetSafeHwnd() != NULL)
        m_store.WindowLogHeight = m_tabs[nTab]->LogPaneHeight();
    m_store.SaveWindowState();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CExtNCW<CFrameWnd>::WindowProc(message, wParam, lParam);
    if (message == WM_GETMINMAXINFO && lParam != 0)
        KeepMinimumSize(reinterpret_cast<MINMAXINFO*>(lParam));
    return result;
}

void CMainFrame::KeepMinimumSize(MINMAXINFO* pInfo)
{
    if (m_hWnd == NULL || ::IsIconic(m_hWnd) || m_wndTabs.GetSafeHwnd() == NULL)
        return;
    CFrameTab* pTab = ShownTab();
    if (pTab == nullptr || pTab->GetSafeHwnd() == NULL)
        return;
    const CSize tabLeast = pTab->MinimumSize();
    if (tabLeast.cx <= 0 || tabLeast.cy <= 0)
        return;
    CRect rcWindow, rcTab;
    GetWindowRect(&rcWindow);
    pTab->GetClientRect(&rcTab);
    pInfo->ptMinTrackSize.x = std::max<LONG>(pInfo->ptMinTrackSize.x, rcWindow.Width() - rcTab.Width() + tabLeast.cx);
    pInfo->ptMinTrackSize.y = std::max<LONG>(pInfo->ptMinTrackSize.y, rcWindow.Height() - rcTab.Height() + tabLeast.cy);
}
