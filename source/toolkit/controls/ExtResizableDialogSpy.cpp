// What the resizable dialog's hook spy does with the messages of the other
// windows of its thread.
#include "ExtResizableDialog.h"

#include "ExtScrollContainerWnd.h"

bool CExtResizableDialog::FilterHookMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_ENTERSIZEMOVE:
        m_bInSizeMove = true;
        return false;
    case WM_EXITSIZEMOVE:
        m_bInSizeMove = false;
        return false;
    default:
        break;
    }
    // Tested after the two size-loop messages, so that the end of the loop is still noticed. Until
    // then focus changes neither scroll nor replace the remembered child.
    if (m_bInSizeMove)
        return false;
    if (pMsg->message == WM_KILLFOCUS) {
        RememberFocus();
    } else if (pMsg->message == WM_SETFOCUS) {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd) && ::IsWindowEnabled(m_hWnd))
            ScrollFocusIntoView(pMsg->hwnd);
    }
    return false;
}

// Acts only on one exact nesting: the focus window directly in a resizable dialog, and that
// directly in a scroll container. The dialog need not be this one, since the spy hears the whole
// thread.
void CExtResizableDialog::ScrollFocusIntoView(HWND hWndFocus)
{
    if (hWndFocus == NULL || !::IsWindow(hWndFocus))
        return;
    const HWND hWndDialog = ::GetParent(hWndFocus);
    if (hWndDialog == NULL || DYNAMIC_DOWNCAST(CExtResizableDialog, CWnd::FromHandlePermanent(hWndDialog)) == NULL)
        return;
    CExtScrollContainerWnd* pContainer =
        DYNAMIC_DOWNCAST(CExtScrollContainerWnd, CWnd::FromHandlePermanent(::GetParent(hWndDialog)));
    if (pContainer == NULL)
        return;
    CRect rcFocus;
    ::GetWindowRect(hWndFocus, &rcFocus);
    pContainer->ScreenToClient(&rcFocus);
    // Adds a margin around the control: with scroll bars 17 wide it is 19 on each side.
    rcFocus.InflateRect(::GetSystemMetrics(SM_CXVSCROLL) + 2, ::GetSystemMetrics(SM_CYHSCROLL) + 2);
    CRect rcVisible;
    pContainer->GetViewRect(rcVisible);
    // The right and bottom edges of a rectangle lie outside it, hence the - 1 for the last point
    // inside.
    if (rcVisible.PtInRect(rcFocus.TopLeft()) && rcVisible.PtInRect(CPoint(rcFocus.right - 1, rcFocus.bottom - 1)))
        return;
    // The bottom-right corner first, so that the top-left one wins when
    // both do not fit.
    pContainer->EnsurePointVisible(rcFocus.BottomRight());
    pContainer->EnsurePointVisible(rcFocus.TopLeft());
    pContainer->UpdateScrollBars();
    pContainer->UpdateNow();
}

bool CExtResizableDialog::OnKeyMessage(MSG* pMsg)
{
    if (m_bInSizeMove || pMsg->message < WM_KEYDOWN || pMsg->message > 0x108)
        return false;
    const bool bAlt = (pMsg->lParam & (1 << 29)) != 0;
    bool bOffered = false;
    switch (pMsg->wParam) {
    case VK_RETURN:
    case VK_MENU:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        bOffered = true;
        break;
    default:
        // With Alt held these are the numeric keypad's digits, used to type character codes. With
        // Num Lock off they arrive as navigation keys, for example 5 as VK_CLEAR and 7 as VK_HOME;
        // the arrows among them are covered above.
        bOffered = bAlt && ((pMsg->wParam >= VK_NUMPAD0 && pMsg->wParam <= VK_NUMPAD9) || pMsg->wParam == VK_CLEAR ||
                            pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_END ||
                            pMsg->wParam == VK_HOME || pMsg->wParam == VK_INSERT);
        break;
    }
    if (!bOffered || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    const DWORD dwStyle = GetStyle();
    // A hidden dialog or one used as a child window declines, so a nested dialog's spy does not
    // translate the key in addition to that of the dialog around it.
    if ((dwStyle & WS_VISIBLE) == 0 || (dwStyle & WS_CHILD) != 0)
        return false;
    return PreTranslateMessage(pMsg) != FALSE;
}
