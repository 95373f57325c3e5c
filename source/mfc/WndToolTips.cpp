// CWnd's tooltips: windows with WF_TOOLTIPS share one tooltip control per
// thread; hit tests decide which tool the mouse is over.
#include "AfxWnd.h"
#include "AfxThreadState.h"

namespace {

HWND SharedToolTipWindow(AFX_THREAD_STATE* pState)
{
    return CWnd::AfxSafeHwnd(reinterpret_cast<CWnd*>(pState->m_pToolTip));
}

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

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bOld = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else {
        m_nFlags &= ~WF_TOOLTIPS;
        RemoveOwnToolTips();
    }
    return bOld;
}

void PASCAL CWnd::CancelToolTips(BOOL bKeys)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hTip = SharedToolTipWindow(pState);
    if (hTip != NULL)
        ::SendMessageW(hTip, TTM_ACTIVATE, FALSE, 0);
    pState->m_pLastHit = NULL;
    pState->m_nLastHit = -1;
    // Key presses also end a menu tracking's tip; nothing else to do here.
    (void)bKeys;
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

void CWnd::RemoveOwnToolTips()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pLastHit == this) {
        pState->m_pLastHit = NULL;
        pState->m_nLastHit = -1;
    }
    HWND hTip = SharedToolTipWindow(pState);
    if (hTip == NULL || m_hWnd == NULL)
        return;
    // Every tool this window added: ask the tip for them one by one.
    TTTOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    for (int i = (int)::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0) - 1; i >= 0; --i) {
        if (::SendMessageW(hTip, TTM_ENUMTOOLSW, i, (LPARAM)&ti) && ti.hwnd == m_hWnd)
            ::SendMessageW(hTip, TTM_DELTOOLW, 0, (LPARAM)&ti);
    }
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    // The shared tooltip control arrives with the control wrappers.
    (void)pMsg;
}
