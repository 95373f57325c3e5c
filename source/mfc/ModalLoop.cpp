// CWnd::RunModalLoop: the message loop of modal dialogs and property sheets,
// on any thread.
#include "AfxDialog.h"
#include "AfxThreadState.h"

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndOwner = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;

    for (;;) {
        while (bIdle && !::PeekMessageW(pMsg, NULL, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndOwner != NULL)
                ::SendMessageW(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!AfxPumpMessage()) {
                // The quit belongs to the outer loop.
                AfxPostQuitMessage((int)pMsg->wParam);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // A window destroyed under the loop cannot end it any more.
            if (!ContinueModal() || m_hWnd == NULL || !::IsWindow(m_hWnd)) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL AFXAPI AfxDisableModalOwner(HWND hWndOwner)
{
    if (hWndOwner == NULL || hWndOwner == ::GetDesktopWindow() || !::IsWindowEnabled(hWndOwner))
        return FALSE;
    ::EnableWindow(hWndOwner, FALSE);
    return TRUE;
}

void AFXAPI AfxEndModal(CWnd* pModalWnd, HWND hWndOwner, BOOL bEnableOwner)
{
    // The owner comes back before the modal window goes, so the activation
    // returns to it rather than to another program.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != NULL && pModalWnd->m_hWnd != NULL && ::GetActiveWindow() == pModalWnd->m_hWnd)
        ::SetActiveWindow(hWndOwner);
    if (pModalWnd->m_hWnd != NULL)
        pModalWnd->DestroyWindow();
}
