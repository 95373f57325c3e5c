// The resizable dialog's keyboard: Tab through nested dialogs, mnemonic
// keys of toolkit buttons, and the keys its child control bars take.
#include "ExtResizableDialog.h"

#include "ExtButton.h"
#include "ExtControlBar.h"

namespace {

bool IsLiveAndEnabled(HWND hWnd)
{
    return ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd);
}

// Such a window is entered in search of a stop and is not returned as one itself, even if it has
// WS_TABSTOP.
bool IsControlContainer(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & DS_CONTROL) != 0 ||
           (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

// The first child of the level (backwards: the last).
HWND FirstOfLevel(HWND hLevelParent, bool bBackward)
{
    HWND hWnd = ::GetWindow(hLevelParent, GW_CHILD);
    if (hWnd != NULL && bBackward)
        hWnd = ::GetWindow(hWnd, GW_HWNDLAST);
    return hWnd;
}

// Scans from hStart in the direction, entering visible, enabled control
// containers; the first visible, enabled tab stop is the answer.
HWND ScanForTabStop(HWND hStart, bool bBackward)
{
    const UINT nDirection = bBackward ? GW_HWNDPREV : GW_HWNDNEXT;
    for (HWND hWnd = hStart; hWnd != NULL; hWnd = ::GetWindow(hWnd, nDirection)) {
        // A hidden or disabled container is passed over together with everything inside it.
        if (!IsLiveAndEnabled(hWnd))
            continue;
        if (IsControlContainer(hWnd)) {
            if (HWND hFound = ScanForTabStop(FirstOfLevel(hWnd, bBackward), bBackward))
                return hFound;
            continue;
        }
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_TABSTOP) != 0)
            return hWnd;
    }
    return NULL;
}

// Whether the object's class, or one of its bases, has the name. Used for
// classes that other parts of the toolkit define.
bool IsKindOfClassNamed(const CObject* pObject, const char* pszClassName)
{
    if (pObject == NULL)
        return false;
    for (CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass) {
        if (pClass->m_lpszClassName != NULL && ::strcmp(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    }
    return false;
}

} // namespace

// Climbs from hFrom towards hTop and scans the siblings that follow at each level. Example: hTop
// holds A and a nested dialog D with B and C. Forwards from C there is no next sibling and its
// parent is not hTop, so the search climbs to D; D has none either but lies directly under hTop,
// so the scan wraps and returns A.
HWND CExtResizableDialog::FindNextTabStop(HWND hTop, HWND hParent, HWND hFrom, bool bBackward)
{
    if (hTop == NULL || !::IsWindow(hTop))
        return NULL;
    const UINT nDirection = bBackward ? GW_HWNDPREV : GW_HWNDNEXT;
    if (hFrom == NULL || !::IsChild(hTop, hFrom))
        return ScanForTabStop(FirstOfLevel(hParent != NULL ? hParent : hTop, bBackward), bBackward);
    // After hFrom, then after each of its ancestors below hTop; a window
    // directly under hTop wraps to the first (last) of its level.
    for (HWND hLevel = hFrom; hLevel != NULL && hLevel != hTop; hLevel = ::GetParent(hLevel)) {
        HWND hStart = ::GetWindow(hLevel, nDirection);
        if (hStart == NULL && ::GetParent(hLevel) == hTop)
            hStart = FirstOfLevel(hTop, bBackward);
        if (hStart != NULL) {
            if (HWND hFound = ScanForTabStop(hStart, bBackward))
                return hFound;
        }
    }
    // Needed when siblings follow at the top level but none is a tab stop, since the loop wraps
    // only when there is no sibling at all. The scan covers the full level and may return hFrom
    // itself.
    return ScanForTabStop(FirstOfLevel(hTop, bBackward), bBackward);
}

bool CExtResizableDialog::TranslateTabKey(MSG* pMsg)
{
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus == NULL)
        return false;
    CWnd* pWndFocus = CWnd::FromHandlePermanent(hWndFocus);
    const bool bFocusIsContainer = pWndFocus != NULL && (pWndFocus->IsKindOf(RUNTIME_CLASS(CDialog)) ||
                                                         IsKindOfClassNamed(pWndFocus, "CExtTabPageContainerWnd"));
    const bool bWantsTab =
        (::SendMessageW(hWndFocus, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)) & DLGC_WANTTAB) != 0;
    // A control that wants Tab for itself keeps it, but a dialog or tab page container that has
    // the focus does not.
    if (bWantsTab && !bFocusIsContainer)
        return false;
    // Only the key press moves the focus. The other messages of the key, such as WM_KEYUP, still
    // return true, so they are swallowed, as is a press that finds no stop.
    if (pMsg->message == WM_KEYDOWN) {
        // A child dialog tabs within the nearest window that is not a child.
        HWND hTop = m_hWnd;
        while (hTop != NULL && (::GetWindowLongW(hTop, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(hTop) != NULL)
            hTop = ::GetParent(hTop);
        const bool bBackward = ::GetKeyState(VK_SHIFT) < 0;
        const HWND hWndNext = FindNextTabStop(hTop, hTop, hWndFocus, bBackward);
        if (hWndNext != NULL) {
            // Both flags must be set before SetFocus, which sends WM_SETFOCUS before it returns: a
            // resizable dialog receiving it reads them to move on to its first or last stop.
            g_bTabMoving = true;
            g_bTabBackward = bBackward;
            ::SetFocus(hWndNext);
            // The focus change may have destroyed the window. EM_SETSEL with 0 and -1 selects the
            // whole text of an edit control.
            if (::IsWindow(hWndNext) && ::SendMessageW(hWndNext, WM_GETDLGCODE, 0, 0) != 0)
                ::SendMessageW(hWndNext, EM_SETSEL, 0, -1);
            g_bTabMoving = false;
        }
    }
    return true;
}

bool CExtResizableDialog::TranslateMnemonicKey(MSG* pMsg)
{
    const HWND hWndFocus = ::GetFocus();
    // Works only while a direct child has the focus; keys inside a nested dialog are left to that
    // dialog.
    if (hWndFocus == NULL || ::GetParent(hWndFocus) != m_hWnd)
        return false;
    const bool bAlt = (pMsg->lParam & (1 << 29)) != 0;
    const LRESULT nCode = ::SendMessageW(hWndFocus, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg));
    // A control that takes characters, such as an edit box, keeps a plain letter; with Alt held
    // (bit 29 of lParam) the letter may still be a mnemonic.
    if ((nCode & DLGC_WANTMESSAGE) != 0 || ((nCode & DLGC_WANTCHARS) != 0 && !bAlt))
        return false;
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0)
        return false;
    // Only keys that give a character count; the character is not used.
    BYTE keyState[256] = {};
    ::GetKeyboardState(keyState);
    wchar_t szChars[8] = L"";
    const UINT nScan = (UINT)((pMsg->lParam >> 16) & 0xFF);
    // The scan code sits in bits 16 to 23 of lParam. Flag 0x4 leaves the keyboard state unchanged,
    // so that this test does not use up a pending dead key. A result of 0 means no character and a
    // negative one a dead key; both are declined.
    if (::ToUnicodeEx((UINT)pMsg->wParam, nScan, keyState, szChars, 8, 0x4, ::GetKeyboardLayout(0)) <= 0)
        return false;
    const bool bDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const bool bUp = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
    bool bHandled = false;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!IsLiveAndEnabled(hChild))
            continue;
        CExtButton* pButton = DYNAMIC_DOWNCAST(CExtButton, CWnd::FromHandlePermanent(hChild));
        if (pButton == NULL || (pButton->m_nMnemonicFlags & CExtButton::mnemonicClicks) == 0 ||
            !pButton->IsMnemonicKey((UINT)pMsg->wParam, true))
            continue;
        // The press only moves the focus to the button, and the button itself gets the release.
        // Other key messages that match, such as WM_CHAR, do nothing but count as handled.
        if (bDown) {
            if (::GetFocus() != hChild)
                ::SetFocus(hChild);
        } else if (bUp) {
            pButton->PreTranslateMessage(pMsg);
        }
        bHandled = true;
        // The button's handler may have closed the dialog, and then the walk over its children
        // cannot go on.
        if (!::IsWindow(m_hWnd))
            break;
    }
    return bHandled;
}

BOOL CExtResizableDialog::PreTranslateMessage(MSG* pMsg)
{
    const HWND hWnd = m_hWnd;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return FALSE;
    // The range covers the key and character messages from WM_KEYDOWN on. Tab is tried first, then
    // the surrounding bar, then mnemonics; the first to handle the key ends the search.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= 0x108 &&
        (pMsg->hwnd == hWnd || ::IsChild(hWnd, pMsg->hwnd)) && IsLiveAndEnabled(hWnd)) {
        if (pMsg->wParam == VK_TAB && m_bTabAcrossDialogs && TranslateTabKey(pMsg))
            return TRUE;
        if ((GetStyle() & WS_CHILD) != 0) {
            CWnd* pParent = GetParent();
            // A dialog placed in a control bar or slider lets that parent have the key before its
            // own mnemonics.
            if (pParent != NULL && (pParent->IsKindOf(RUNTIME_CLASS(CExtControlBar)) ||
                                    IsKindOfClassNamed(pParent, "CExtDynAutoHideSlider"))) {
                if (pParent->PreTranslateMessage(pMsg))
                    return TRUE;
            }
        }
        if (TranslateMnemonicKey(pMsg))
            return TRUE;
    }
    if (::IsWindowVisible(hWnd) && CExtControlBar::PreTranslateMessageOfChildBars(this, pMsg))
        return TRUE;
    // The child bars have already been offered the click; the base chain's translation is skipped
    // for it.
    if (pMsg->message == WM_LBUTTONDOWN)
        return FALSE;
    return CBaseChain::PreTranslateMessage(pMsg);
}
