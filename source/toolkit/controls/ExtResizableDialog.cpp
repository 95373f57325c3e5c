/*
 * Manages the dialog's lifetime and its window messages. The hook spy and the updating of child
 * bars are switched on when the window is attached; bar updates stop at WM_DESTROY and the spy at
 * PostNcDestroy. WindowProc tracks the size loop, passes focus that lands on the dialog itself on
 * to a child, and after the base has handled a message that counts as idle work refreshes the
 * control bars.
 */
#include "ExtResizableDialog.h"

#include "ExtControlBar.h"

IMPLEMENT_DYNCREATE(CExtResizableDialog, CExtResDlg)

BEGIN_MESSAGE_MAP(CExtResizableDialog, CExtResDlg)
END_MESSAGE_MAP()

bool CExtResizableDialog::g_bTabAcrossDialogsDefault = true;
bool CExtResizableDialog::g_bTabMoving = false;
bool CExtResizableDialog::g_bTabBackward = false;

CExtResizableDialog::CExtResizableDialog()
{
    InitResizableDialog();
}

CExtResizableDialog::CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd) : CBaseChain(nIDTemplate, pParentWnd)
{
    InitResizableDialog();
}

void CExtResizableDialog::InitResizableDialog()
{
    m_nRdFlags = 0;
    m_bInSizeMove = false;
    m_bTabAcrossDialogs = g_bTabAcrossDialogsDefault;
    m_nWsFlags |= wsGripperShown;
}

CExtResizableDialog::~CExtResizableDialog()
{
    UnregisterSpy();
    m_mapAnchors.RemoveAll();
}

void CExtResizableDialog::PreSubclassWindow()
{
    CBaseChain::PreSubclassWindow();
    m_bInSizeMove = false;
    RegisterSpy(kHookSpyMask, true);
    m_nRdFlags |= rdUpdateChildBars;
    EnableToolTips(TRUE);
}

void CExtResizableDialog::PostNcDestroy()
{
    m_bInSizeMove = false;
    // Drops the spy before the base call, which in a derived dialog chain is the customary place
    // for an object to delete itself.
    UnregisterSpy(0xFFFFFFFF);
    CBaseChain::PostNcDestroy();
}

void CExtResizableDialog::OnOK()
{
    // Enter or Escape in a nested dialog would otherwise end that dialog and leave a hole in the
    // window around it.
    if ((GetStyle() & WS_CHILD) != 0)
        return;
    CBaseChain::OnOK();
}

void CExtResizableDialog::OnCancel()
{
    if ((GetStyle() & WS_CHILD) != 0)
        return;
    CBaseChain::OnCancel();
}

bool CExtResizableDialog::RememberFocus()
{
    const HWND hWndFocus = ::GetFocus();
    if (m_hWnd == NULL || hWndFocus == NULL || !::IsChild(m_hWnd, hWndFocus))
        return false;
    m_hWndLastFocus = hWndFocus;
    return true;
}

LRESULT CExtResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENTERSIZEMOVE:
        m_bInSizeMove = true;
        break;
    case WM_EXITSIZEMOVE:
        m_bInSizeMove = false;
        break;
    case WM_DESTROY:
        m_nRdFlags &= ~rdUpdateChildBars;
        break;
    case WM_SETFOCUS:
        if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
            if (m_bTabAcrossDialogs && g_bTabMoving) {
                // Tab entered the dialog itself: on to its first (last) stop.
                const HWND hWndNext = FindNextTabStop(m_hWnd, m_hWnd, NULL, g_bTabBackward);
                if (hWndNext != NULL)
                    ::SetFocus(hWndNext);
                return 0;
            }
            // Cleared before it is used, so that a remembered child is tried once and a stale
            // handle is not kept.
            const HWND hWndLast = m_hWndLastFocus;
            m_hWndLastFocus = NULL;
            if (hWndLast != NULL && ::IsWindow(hWndLast) && ::IsChild(m_hWnd, hWndLast) && ::GetFocus() != hWndLast) {
                ::SetFocus(hWndLast);
                return 0;
            }
        }
        break;
    default:
        break;
    }
    bool bIdleMessage = false;
    if ((m_nRdFlags & rdUpdateChildBars) != 0) {
        CWinApp* pApp = AfxGetApp();
        // Asked before the base call, because a handler that runs its own message loop replaces
        // m_msgCur.
        if (pApp != NULL)
            bIdleMessage = pApp->IsIdleMessage(&AfxGetThreadState()->m_msgCur) != FALSE;
    }
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CBaseChain::WindowProc(message, wParam, lParam);
    // The object may be gone with its last message: only a window that
    // still belongs to it is updated.
    if (bIdleMessage && message != WM_NCDESTROY && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this &&
        (m_nRdFlags & rdUpdatingChildBars) == 0) {
        // Updating the bars can send messages back to this dialog; the flag keeps those from
        // starting a second update inside the first.
        m_nRdFlags |= rdUpdatingChildBars;
        CExtControlBar::UpdateCmdUIOfChildBars(this, true);
        m_nRdFlags &= ~rdUpdatingChildBars;
    }
    return lResult;
}
