// CCmdUI: updates one user-interface item (menu item or control) for a
// command id through the ON_UPDATE_COMMAND_UI handlers of a command target.
#pragma once
#include "AfxCmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() {}

    // The item: a menu item by position (m_pMenu, m_nIndex) or a control (m_pOther).
    UINT m_nID;
    UINT m_nIndex;
    CMenu* m_pMenu;
    // The item's pop-up when the item opens one; its id is the pop-up's first item's.
    CMenu* m_pSubMenu;
    CWnd* m_pOther;
    // Set by Enable, so DoUpdate knows whether a handler decided the state.
    BOOL m_bEnableChanged;
    // A handler that sets it lets the update go on to the next target.
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler for the item. Ids 0 and those whose low
    // word is 0xFFFF are left alone. With bDisableIfNoHndler an item no
    // update handler decided is enabled exactly when a command handler
    // exists (asked, not called). Answers whether an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Whether the command nID, sent from a menu or an accelerator, may run: FALSE
// when an update handler of pTarget disables it. Commands nobody updates are
// enabled here (routing then decides whether anyone handles them).
BOOL AFXAPI AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);

// Runs the update handlers of pOwner for every item of a pop-up menu about to
// open (WM_INITMENUPOPUP). Items of sub-menus take their first item's id and
// are never disabled for lack of a handler; other items are when
// bAutoMenuEnable is set (system commands 0xF000 and up never are).
void AFXAPI AfxUpdateMenuPopupCmdUI(CCmdTarget* pOwner, CMenu* pPopup, BOOL bAutoMenuEnable);
