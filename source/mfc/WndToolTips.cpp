// CWnd's tooltips: the windows with WF_TOOLTIPS share one tooltip control per
// thread. Mouse messages are hit-tested through OnToolHitTest; when the hit
// changes, the new tool replaces the old one in the shared tip.
#include "AfxWnd.h"
#include "AfxCtrlCommon.h"
#include "AfxThreadState.h"
#include <stdlib.h>

namespace {

// The visible child (with a real control id) under a client point.
HWND ChildUnderPoint(HWND hWnd, POINT pt)
{
    ::ClientToScreen(hWnd, &pt);
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if ((WORD)::GetDlgCtrlID(hChild) == (WORD)-1 || !(::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rect;
        ::GetWindowRect(hChild, &rect);
        if (::PtInRect(&rect, pt))
            return hChild;
    }
    return NULL;
}

// The first window above hWnd (or hWnd) that is not a child: the tip's owner.
HWND ParentOwner(HWND hWnd)
{
    while (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

bool IsMouseRelayMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool AnyMouseButtonDown()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

// The nearest window from hWnd up whose object enabled tooltips.
CWnd* ToolTipWindowAbove(HWND hWnd)
{
    for (; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && (pWnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)))
            return pWnd;
    }
    return NULL;
}

// The thread's tip, made (again) for the owner when needed.
CToolTipCtrl* SharedToolTip(AFX_THREAD_STATE* pState, HWND hOwner)
{
    CToolTipCtrl* pTip = pState->m_pToolTip;
    if (pTip != NULL && (pTip->m_hWnd == NULL || ::GetWindow(pTip->m_hWnd, GW_OWNER) != hOwner)) {
        pState->m_pToolTip = NULL;
        pTip->DestroyWindow();
        delete pTip;
        pTip = NULL;
        pState->m_pLastHit = NULL;
        pState->m_nLastHit = -1;
        pState->m_lastInfo.cbSize = 0;
    }
    if (pTip == NULL) {
        pTip = new CToolTipCtrl;
        if (!pTip->Create(CWnd::FromHandle(hOwner), TTS_ALWAYSTIP)) {
            delete pTip;
            return NULL;
        }
        pTip->Activate(FALSE);
        pState->m_pToolTip = pTip;
    }
    return pTip;
}

bool IsTopParentActive(const CWnd* pWnd)
{
    CWnd* pTop = pWnd->GetTopLevelParent();
    if (pTop == NULL)
        return false;
    HWND hForeground = ::GetForegroundWindow();
    return hForeground == pTop->m_hWnd || hForeground == ::GetLastActivePopup(pTop->m_hWnd) ||
           ::GetActiveWindow() == pTop->m_hWnd;
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bOld = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~WF_TOOLTIPS;
        RemoveOwnToolTips();
    }
    return bOld;
}

void PASCAL CWnd::CancelToolTips(BOOL bKeys)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    CToolTipCtrl* pTip = pState->m_pToolTip;
    if (pTip != NULL && pTip->m_hWnd != NULL)
        pTip->Activate(FALSE);
    // A key press also ends the status-bar prompt of the last hit.
    if (bKeys && ::GetKeyState(VK_LBUTTON) >= 0)
        pState->m_nLastStatus = -1;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hChild = ChildUnderPoint(m_hWnd, point);
    if (hChild == NULL)
        return -1;
    const INT_PTR nHit = ::GetDlgCtrlID(hChild);
    if (pTI != NULL && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hChild;
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        // Tips of anything but buttons sit centred under the control.
        if (!(::SendMessageW(hChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nHit;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const UINT message = pMsg->message;
    if (!IsMouseRelayMessage(message) || AnyMouseButtonDown()) {
        // Clicks and keys hide the tip of the window that has it.
        if (ToolTipWindowAbove(pMsg->hwnd) != this || (m_nFlags & WF_TRACKINGTOOLTIPS))
            return;
        const bool bKeys = (message >= WM_KEYFIRST && message <= WM_KEYLAST);
        if (bKeys || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
            message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ||
            message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK || message == WM_NCRBUTTONDOWN ||
            message == WM_NCRBUTTONDBLCLK || message == WM_NCMBUTTONDOWN || message == WM_NCMBUTTONDBLCLK)
            CancelToolTips(bKeys);
        return;
    }

    // Only the nearest window with tooltips handles the message.
    CWnd* pToolWnd = ToolTipWindowAbove(pMsg->hwnd);
    if (pToolWnd != this) {
        if (pToolWnd == NULL) {
            pState->m_pLastHit = NULL;
            pState->m_nLastHit = -1;
        }
        return;
    }
    CToolTipCtrl* pTip = SharedToolTip(pState, ParentOwner(m_hWnd));
    if (pTip == NULL)
        return;

    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TTTOOLINFOW tiHit = {};
    tiHit.cbSize = TTTOOLINFOW_V2_SIZE;
    const INT_PTR nHit = OnToolHitTest(point, &tiHit);
    CWnd* pHitWnd = nHit == -1 ? NULL : this;

    if (pState->m_nLastHit != nHit || pState->m_pLastHit != pHitWnd) {
        if (nHit != -1) {
            TTTOOLINFOW ti = tiHit;
            ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            if (m_nFlags & WF_TRACKINGTOOLTIPS)
                ti.uFlags |= TTF_TRACK;
            ::SendMessageW(pTip->m_hWnd, TTM_ADDTOOLW, 0, (LPARAM)&ti);
            if ((tiHit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive(this)) {
                pTip->Activate(TRUE);
                if (m_nFlags & WF_TRACKINGTOOLTIPS)
                    ::SendMessageW(pTip->m_hWnd, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
                ::SetWindowPos(pTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                               SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
            }
        } else {
            pTip->Activate(FALSE);
        }
        pTip->RelayEvent(pMsg);
        // The old tool goes only now, after the event reached the tip.
        if (pState->m_lastInfo.cbSize >= TTTOOLINFOW_V1_SIZE && pState->m_lastInfo.hwnd != NULL)
            ::SendMessageW(pTip->m_hWnd, TTM_DELTOOLW, 0, (LPARAM)&pState->m_lastInfo);
        pState->m_pLastHit = pHitWnd;
        pState->m_nLastHit = nHit;
        pState->m_lastInfo = tiHit;
        pState->m_lastInfo.lpszText = NULL; // freed below; only the tool's identity is kept
    } else if (m_nFlags & WF_TRACKINGTOOLTIPS) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::SendMessageW(pTip->m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y));
    } else if (nHit != -1) {
        pTip->RelayEvent(pMsg);
    }

    // Hit tests hand over texts they allocated with malloc/calloc.
    if (tiHit.lpszText != LPSTR_TEXTCALLBACKW && tiHit.hinst == NULL)
        free(tiHit.lpszText);
}

void CWnd::RemoveOwnToolTips()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pLastHit == this) {
        pState->m_pLastHit = NULL;
        pState->m_nLastHit = -1;
    }
    CToolTipCtrl* pTip = pState->m_pToolTip;
    if (pTip == NULL || pTip->m_hWnd == NULL || m_hWnd == NULL)
        return;
    if (pState->m_lastInfo.hwnd == m_hWnd)
        pState->m_lastInfo.cbSize = 0;
    // Every tool this window added.
    TTTOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    for (int i = pTip->GetToolCount() - 1; i >= 0; --i) {
        if (::SendMessageW(pTip->m_hWnd, TTM_ENUMTOOLSW, i, (LPARAM)&ti) && ti.hwnd == m_hWnd)
            ::SendMessageW(pTip->m_hWnd, TTM_DELTOOLW, 0, (LPARAM)&ti);
    }
}

void AFXAPI AfxFreeThreadToolTip(AFX_THREAD_STATE* pState)
{
    CToolTipCtrl* pTip = pState->m_pToolTip;
    pState->m_pToolTip = NULL;
    delete pTip;
}
