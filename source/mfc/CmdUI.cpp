// CCmdUI: the default bodies for menu items and controls, DoUpdate, and the
// update loops for pop-up menus and dialog controls.
#include "AfxCmdUI.h"
#include "AfxMenu.h"
#include "AfxWnd.h"
#include "AfxThreadState.h"

// Lets update handlers set the state of a menu item or a control through one interface. The loops
// at the end point a CCmdUI at one item after another and call DoUpdate, which routes
// CN_UPDATE_COMMAND_UI to the target; the handler then calls Enable, SetCheck, SetRadio or
// SetText. m_pMenu chooses the menu path and otherwise m_pOther the control path. If no handler
// called Enable, DoUpdate can enable the item according to whether a command handler exists.
CCmdUI::CCmdUI()
    : m_nID(0),
      m_nIndex(0),
      m_pMenu(NULL),
      m_pSubMenu(NULL),
      m_pOther(NULL),
      m_bEnableChanged(FALSE),
      m_bContinueRouting(FALSE),
      m_nIndexMax(0),
      m_pParentMenu(NULL)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL) {
        // A pop-up's state belongs to its own items.
        if (m_pSubMenu == NULL)
            ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther != NULL && m_pOther->m_hWnd != NULL) {
        HWND hWnd = m_pOther->m_hWnd;
        // Disabling the focused control would leave the keyboard nowhere.
        if (!bOn && ::GetFocus() == hWnd) {
            HWND hParent = ::GetParent(hWnd);
            // WM_NEXTDLGCTL with these arguments moves the focus to the next tab stop, and must be
            // sent while the control is still enabled.
            if (hParent != NULL)
                ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        ::EnableWindow(hWnd, bOn);
    }
    // Set even when nothing was touched, such as for a pop-up, so DoUpdate knows the handler has
    // decided and does not override it.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu == NULL)
            ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != NULL && m_pOther->m_hWnd != NULL) {
        HWND hWnd = m_pOther->m_hWnd;
        // Controls that do not report themselves as buttons could take BM_SETCHECK for something
        // else. A button receives nCheck as it is, so 2 can show the third state; a menu item
        // treats any nonzero value as checked.
        if (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessageW(hWnd, BM_SETCHECK, (WPARAM)nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    if (m_pMenu != NULL && m_pSubMenu == NULL) {
        // The check mark of this one item becomes a radio dot.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        // The current type is read first so that its other bits survive. The radio type is set for
        // bOn FALSE too; only the check itself is cleared.
        if (::GetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &info)) {
            info.fType |= MFT_RADIOCHECK;
            ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
        }
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == NULL)
        lpszText = L"";
    if (m_pMenu != NULL) {
        HMENU hMenu = m_pMenu->m_hMenu;
        // Keep the item's state; only the text changes.
        UINT nState = ::GetMenuState(hMenu, m_nIndex, MF_BYPOSITION);
        if (nState == (UINT)-1)
            return;
        // For a pop-up, GetMenuState also returns its item count in the bits above the flags; the
        // mask drops it.
        UINT nKeep = nState & (MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HILITE);
        HMENU hSub = ::GetSubMenu(hMenu, m_nIndex);
        // A pop-up must be given its sub-menu handle again, or it would turn into a plain command.
        if (hSub != NULL)
            ::ModifyMenuW(hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | MF_POPUP | nKeep, (UINT_PTR)hSub, lpszText);
        else
            ::ModifyMenuW(hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | nKeep, m_nID, lpszText);
    } else if (m_pOther != NULL && m_pOther->m_hWnd != NULL) {
        // Setting an unchanged text would only make the control flicker.
        HWND hWnd = m_pOther->m_hWnd;
        int nLength = ::GetWindowTextLengthW(hWnd);
        CString current;
        ::GetWindowTextW(hWnd, current.GetBuffer(nLength), nLength + 1);
        current.ReleaseBuffer();
        if (current != lpszText)
            ::SetWindowTextW(hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators and controls without an ID have 0, and static controls commonly have 0xFFFF. No
    // command belongs to them, so they count as done.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, NULL);
    // The second OnCmdMsg passes info, so the command is looked up but not run. An item with a
    // command handler and no update handler is enabled, and one with neither is greyed. A handler
    // that only sets a check leaves this step active.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bHandled;
}

namespace {
// Records what an update handler decides and touches nothing.
class CProbeCmdUI : public CCmdUI {
public:
    // Starts as TRUE, so a command without an update handler is reported as enabled, whether or
    // not anything handles the command.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// The menu of pOwner's window whose items include hPopup, if any.
HMENU FindParentMenu(CCmdTarget* pOwner, HMENU hPopup)
{
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pOwner);
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    // The menu being tracked is tried before the window's menu bar. Just the direct items of each
    // are searched, not deeper levels.
    HMENU candidates[2] = {AfxGetThreadState()->m_hTrackingMenu, ::GetMenu(pWnd->m_hWnd)};
    for (HMENU hMenu : candidates) {
        if (hMenu == NULL || !::IsMenu(hMenu))
            continue;
        int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; i++) {
            if (::GetSubMenu(hMenu, i) == hPopup)
                return hMenu;
        }
    }
    return NULL;
}
}  // namespace

BOOL AFXAPI AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    CProbeCmdUI probe;
    probe.m_nID = nID;
    pTarget->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, NULL);
    return probe.m_bEnabled;
}

void AFXAPI AfxUpdateMenuPopupCmdUI(CCmdTarget* pOwner, CMenu* pPopup, BOOL bAutoMenuEnable)
{
    if (pOwner == NULL || pPopup == NULL || pPopup->m_hMenu == NULL)
        return;
    HMENU hPopup = pPopup->m_hMenu;
    CCmdUI state;
    state.m_pMenu = pPopup;
    HMENU hParent = FindParentMenu(pOwner, hPopup);
    state.m_pParentMenu = hParent != NULL ? CMenu::FromHandle(hParent) : NULL;
    state.m_nIndexMax = (UINT)::GetMenuItemCount(hPopup);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        HMENU hSub = ::GetSubMenu(hPopup, state.m_nIndex);
        if (hSub != NULL) {
            // A pop-up item stands for its first item's command.
            state.m_nID = ::GetMenuItemID(hSub, 0);
            // GetMenuItemID gives -1 when the first item is itself a pop-up and 0 for a separator;
            // neither names a command.
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.m_pSubMenu = CMenu::FromHandle(hSub);
            state.DoUpdate(pOwner, FALSE);
        } else {
            state.m_nID = ::GetMenuItemID(hPopup, state.m_nIndex);
            if (state.m_nID == 0)
                continue;
            state.m_pSubMenu = NULL;
            // IDs from 0xF000 up are not greyed for lack of a handler; their update handlers can
            // still change them.
            state.DoUpdate(pOwner, bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have added or removed items: continue after this one.
        UINT nCount = (UINT)::GetMenuItemCount(hPopup);
        if (nCount < state.m_nIndexMax) {
            // If the handler removes item 2 of 5, the count drops to 4 and the index to 1, and the
            // loop's increment reaches 2, where the former item 3 now stands. At index 0 the
            // unsigned subtraction wraps, and the increment brings it back to 0.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            // If the removed items stood after this one, the step back was too far; this moves
            // past the item just updated, so it is not updated twice.
            while (state.m_nIndex < nCount && ::GetMenuItemID(hPopup, state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

namespace {
// Buttons that check themselves or do nothing need no command handler.
BOOL IsSelfContainedButton(HWND hWnd)
{
    if (!(::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return FALSE;
    DWORD dwKind = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE) & BS_TYPEMASK;
    return dwKind == BS_AUTOCHECKBOX || dwKind == BS_AUTO3STATE || dwKind == BS_AUTORADIOBUTTON ||
           dwKind == BS_GROUPBOX;
}
}  // namespace

// m_pMenu stays NULL here, so the CCmdUI calls act on the child window itself.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != NULL; hChild = ::GetNextWindow(hChild, GW_HWNDNEXT)) {
        // The cast turns a control ID of -1 into 0xFFFF, which DoUpdate skips.
        state.m_nID = (UINT)(WORD)::GetDlgCtrlID(hChild);
        state.m_pOther = CWnd::FromHandle(hChild);
        state.DoUpdate(pTarget, bDisableIfNoHndler && !IsSelfContainedButton(hChild));
    }
}
