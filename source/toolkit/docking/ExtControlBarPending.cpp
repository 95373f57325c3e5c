// Bar operations whose behaviour lands in their own files as the docking code
// grows; until then they keep the bar's plain answers. Whoever implements one
// moves it out of this file.
#include "ExtControlBar.h"

// Row layout and splitter resizing.
bool CExtControlBar::IsRowResizingAllowed() const { return IsBarOperationAllowed(); }
bool CExtControlBar::IsBarResizingAllowed() const { return IsBarOperationAllowed(); }
bool CExtControlBar::IsShowContentWhenRowResizing() const { return false; }
bool CExtControlBar::IsShowContentWhenBarResizing() const { return false; }

// Containers, tabbed docking and auto-hide areas (answer false until built).
bool CExtControlBar::DockBesideInContainer(CExtControlBar*, UINT, INT) { return false; }
bool CExtControlBar::DockAsTab(CExtControlBar*, INT, CFrameWnd*, bool) { return false; }
bool CExtControlBar::SetAutoHideMode(bool, bool, bool, bool) { return false; }
bool CExtControlBar::FrameInjectAutoHideAreas(CFrameWnd*) { return false; }

// Frame docking set-up and dock bars.

// Visibility, caption flash, reposition notifications and frame layout.
LRESULT CExtControlBar::OnSizeParent(WPARAM wParam, LPARAM lParam) { return CControlBar::OnSizeParent(wParam, lParam); }
bool CExtControlBar::SyncOleControlContainerFlag(CWnd* pWnd) { return false; }
bool CExtControlBar::QueryFocusChangingEnabled(CWnd* pWndNotify, CWnd* pWndAsking, HWND hWndNewFocus)
{
    if (pWndNotify == NULL || pWndNotify->GetSafeHwnd() == NULL)
        return true;
    QUERY_FOCUS_CHANGING_DATA data(pWndAsking, hWndNewFocus);
    pWndNotify->SendMessage(g_nMsgQueryFocusChangingEnabled, (WPARAM)&data, 0);
    return data.m_bCanChangeFocus;
}

