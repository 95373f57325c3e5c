// Popup mode of the scroll bar: a bar that lives in a popup window that
// must not take the activation gets its mouse input through the thread's
// hooks, with a simulated capture.
#include "ExtScrollBar.h"

namespace {

// The cursor in the bar's client coordinates, and whether the window under
// it is the bar.
bool CursorOverBar(HWND hWndBar, POINT& ptClient)
{
    POINT ptScreen = {0, 0};
    ::GetCursorPos(&ptScreen);
    ptClient = ptScreen;
    ::ScreenToClient(hWndBar, &ptClient);
    return ::WindowFromPoint(ptScreen) == hWndBar;
}

} // namespace

bool CExtScrollBar::FilterHookMessage(MSG* pMSG)
{
    if (pMSG == NULL || m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return false;
    if (pMSG->message == WM_TIMER && pMSG->hwnd == m_hWnd)
        return OnAnimationTimer((UINT)pMSG->wParam);
    return false;
}

bool CExtScrollBar::OnHookMouseMove(HWND hWnd, UINT nFlags, POINT point)
{
    (void)nFlags;
    (void)point;
    if (!m_bHookSpyMode || !m_bSkinned || m_hWnd == NULL || !::IsWindowVisible(m_hWnd)
        || !::IsWindowEnabled(m_hWnd))
        return false;
    POINT ptClient;
    if (CursorOverBar(m_hWnd, ptClient))
        CaptureMouse();
    if (hWnd != m_hWnd && !m_bCaptured)
        return false;
    ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
    return true;
}

bool CExtScrollBar::OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point)
{
    if (!m_bHookSpyMode || !m_bSkinned || m_hWnd == NULL || !::IsWindowVisible(m_hWnd)
        || !::IsWindowEnabled(m_hWnd))
        return false;
    POINT ptScreen = point;
    UINT nClientMessage = nMessage;
    WPARAM wParam = nFlags;
    if (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK) {
        // Non-client points are already in screen coordinates.
        nClientMessage = nMessage - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
        wParam = 0;
    } else if (hWnd != NULL && IsClientCoordinates()) {
        ::ClientToScreen(hWnd, &ptScreen);
    }
    if (::WindowFromPoint(ptScreen) != m_hWnd)
        return false;
    POINT ptClient = ptScreen;
    ::ScreenToClient(m_hWnd, &ptClient);
    m_bCaptured = true;
    ::SendMessageW(m_hWnd, nClientMessage, wParam, MAKELPARAM(ptClient.x, ptClient.y));
    return true;
}
