/*
 * Passes the request up the chain of parents as a message whose answer comes back in the request's
 * own flags.
 */
#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"

bool InheritedBackgroundRequest::Notify()
{
    if (m_pWnd == NULL || m_pWnd->GetSafeHwnd() == NULL)
        return false;
    HWND hWnd = m_pWnd->GetSafeHwnd();
    while (hWnd != NULL) {
        ::SendMessageW(hWnd, CExtPaintManager::g_nMsgPaintInheritedBackground, (WPARAM)this, 0);
        // Tested first, so a refusal outranks a window that also reported painting.
        if (m_nFlags & flagRefused) {
            m_nFlags &= ~flagPainted;
            m_hWndResponder = NULL;
            return false;
        }
        if (m_nFlags & flagPainted) {
            // A responder that named itself is kept.
            if (m_hWndResponder == NULL)
                m_hWndResponder = hWnd;
            return true;
        }
        // For a window that is not a child, GetParent could return its owner, which does not lie
        // behind it.
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            return false;
        hWnd = ::GetParent(hWnd);
    }
    return false;
}

CRect InheritedBackgroundRequest::GetTargetRect() const
{
    CRect rc(0, 0, 0, 0);
    HWND hWnd = m_pWnd != NULL ? m_pWnd->GetSafeHwnd() : NULL;
    if (hWnd == NULL)
        return rc;
    if (IsClientArea()) {
        ::GetClientRect(hWnd, &rc);
    } else {
        ::GetWindowRect(hWnd, &rc);
        rc.OffsetRect(-rc.left, -rc.top);
    }
    return rc;
}
