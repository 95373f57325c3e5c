// Commands, notifications and reflection: a parent first offers a control's
// messages to the control's own object, then routes them through its maps.
#include "AfxWnd.h"
#include "AfxCmdUI.h"
#include "AfxThreadState.h"

namespace {

// Offers a message to the permanent object of hWndChild (a child made by
// another thread is left to that thread).
BOOL NotifyChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = AfxOwnThreadPermanent(hWndChild);
    if (pChild == NULL)
        return FALSE;
    // The caller's *pResult changes only when the control handled the message, so a declined offer
    // can be followed by the parent's own handling.
    LRESULT lResult = 0;
    if (!pChild->OnChildNotify(message, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

} // namespace

// Splits WM_COMMAND into id and code: with wParam 0x03000065 and a control handle, nID is 101 and
// nCode is 0x0300 (EN_CHANGE). TRUE also covers a command dropped as disabled, so no default
// processing follows.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL) {
        // A menu item or an accelerator.
        if (nID == 0)
            return FALSE;
        // A command its update handler disables is dropped.
        if (!AfxIsCommandEnabled(this, nID))
            return TRUE;
        // An accelerator arrives with 1 in the high word and a menu item with 0; both get the same
        // code here, so one map entry serves both.
        nCode = CN_COMMAND;
    } else {
        // A control's notification: the control's object sees it first.
        if (NotifyChild(hWndCtrl, WM_COMMAND, wParam, lParam, NULL))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    const HWND hWndCtrl = pNMHDR->hwndFrom;
    if (NotifyChild(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    // Routed by the sender's control id (a tooltip's notifications thus
    // carry the tooltip's id, not the tool's).
    const UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The code and WM_NOTIFY travel in one integer: NM_CLICK, which is -2, gives 0x004EFFFE. The
    // handler's answer comes back through the pResult stored in notify.
    return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's object and looks for a reflected entry in its own maps. The
// WM_REFLECT_BASE offset keeps such entries apart from those for messages the control receives as
// a window itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lLocal = 0;
    if (pResult == NULL)
        pResult = &lLocal;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return AfxDispatchWndMsg(this, GetMessageMap(), WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The qualified call skips any OnCmdMsg override, so a reflected notification is not
        // routed on to other command targets by one.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // Handled only when the control gave a brush.
            AFX_CTLCOLOR ctl = {m_hWnd, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
            // The brush goes to a local first: a control that answers NULL counts as not handling
            // the message, and *pResult must stay untouched for the parent's turn.
            LRESULT lBrush = 0;
            if (!AfxDispatchWndMsg(this, GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl,
                                   &lBrush) ||
                lBrush == 0)
                return FALSE;
            *pResult = lBrush;
            return TRUE;
        }
        return FALSE;
    }
}

// Lets a parent's handler, which has only unpacked arguments, offer the original message to a
// child. It is meaningful only while that message is being handled.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return NotifyChild(hWndChild, msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    LRESULT lLocal = 0;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult != NULL ? pResult : &lLocal);
}

// Fallback for a parent with no map entry for the message: the control is found from what that
// particular message carries. When there is an entry its handler decides instead, and the CWnd
// handlers below make the same offer from the recorded message.
BOOL CWnd::ReflectFromParent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* p = (const DRAWITEMSTRUCT*)lParam;
        // For a menu item hwndItem holds a menu handle, so it must not be looked up as a window.
        return p->CtlType != ODT_MENU && NotifyChild(p->hwndItem, message, wParam, lParam, pResult);
    }
    case WM_MEASUREITEM: {
        // Sent while the control is still being created, before its handle
        // is known to the parent: find the control's object by its id.
        const MEASUREITEMSTRUCT* p = (const MEASUREITEMSTRUCT*)lParam;
        if (p->CtlType == ODT_MENU)
            return FALSE;
        CWnd* pChild = GetDescendantWindow((int)p->CtlID, TRUE);
        if (pChild == NULL || AfxOwnThreadPermanent(pChild->m_hWnd) != pChild)
            return FALSE;
        LRESULT lResult = 0;
        if (!pChild->OnChildNotify(message, wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    case WM_COMPAREITEM:
        return NotifyChild(((const COMPAREITEMSTRUCT*)lParam)->hwndItem, message, wParam, lParam, pResult);
    case WM_DELETEITEM:
        return NotifyChild(((const DELETEITEMSTRUCT*)lParam)->hwndItem, message, wParam, lParam, pResult);
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // lParam is 0 when the scroll message comes from the window's own scroll bars, which have
        // no control to ask.
        return lParam != 0 && NotifyChild((HWND)lParam, message, wParam, lParam, pResult);
    case WM_PARENTNOTIFY:
        // Only creation and destruction name the child window.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return NotifyChild((HWND)lParam, message, wParam, lParam, pResult);
        // For mouse clicks lParam holds cursor coordinates, not a window handle.
        return FALSE;
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return NotifyChild((HWND)lParam, message, wParam, lParam, pResult);
        return FALSE;
    }
}

// The parent's WM_CTLCOLOR entry has precedence; the control is asked here only when there is
// none. The type is the distance from the first colour message: WM_CTLCOLORSTATIC, 0x0138, minus
// 0x0132 gives 6, CTLCOLOR_STATIC.
BOOL AFXAPI AfxDispatchCtlColor(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
    if (AfxDispatchWndMsg(pWnd, pWnd->GetMessageMap(), WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult))
        return TRUE;
    return pWnd->ReflectFromParent(message, wParam, lParam, pResult);
}

// ---- default handlers of the parent's side ----

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU || !ReflectLastMsg(lpDrawItemStruct->hwndItem))
        Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        CWnd* pChild = GetDescendantWindow((int)lpMeasureItemStruct->CtlID, TRUE);
        if (pChild != NULL && AfxOwnThreadPermanent(pChild->m_hWnd) == pChild && pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (!ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != NULL && ReflectLastMsg(pWnd->m_hWnd, &lResult) && lResult != 0)
        return (HBRUSH)lResult;
    // Default forwards the recorded WM_CTLCOLORxxx message and not the merged WM_CTLCOLOR, so the
    // default procedure can supply its usual brush.
    return (HBRUSH)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || !ReflectLastMsg(AfxSafeHwnd(reinterpret_cast<CWnd*>(pScrollBar))))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || !ReflectLastMsg(AfxSafeHwnd(reinterpret_cast<CWnd*>(pScrollBar))))
        Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // message holds the whole wParam, with the child's id in the high word for these two events,
    // so only the low word is compared.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) && ReflectLastMsg((HWND)lParam))
        return;
    Default();
}
