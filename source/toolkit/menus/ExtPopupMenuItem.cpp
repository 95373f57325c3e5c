// The item record of popup menus: texts, marks, icon and the command it
// stands for.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtMenuItemText.h"
#include "ExtPopupMenuWnd.h"

// Fills one popup menu record as a separator, a sub-menu or a command, and answers questions about
// it. The setters put idSeparator, idSubMenu or a real command id into m_nCmdID before they store
// text, because SetTextWithAccel ignores separators, and they measure last. Command and icon
// lookups go through the receiver window's profile on each call, so nothing found there is cached
// in the record.
bool CExtPopupMenuWnd::MENUITEMDATA::IsEnabled() const
{
    if (IsPopup())
        return true;
    if (IsSeparator())
        return false;
    return (m_nFlags2 & (f2AlwaysEnabled | f2Enabled)) != 0;
}

HWND CExtPopupMenuWnd::MENUITEMDATA::GetCmdReceiver() const
{
    if (m_hWndSpecCmdReceiver != NULL)
        return m_hWndSpecCmdReceiver;
    return m_pOwner != NULL ? m_pOwner->GetCommandTargetHwnd() : NULL;
}

CExtCmdItem* CExtPopupMenuWnd::MENUITEMDATA::GetCmd() const
{
    // A kept-state item has its text and state from a Win32 menu, so no command is reported for it
    // even if its id is registered.
    if (IsSeparator() || IsPopup() || IsKeptState())
        return NULL;
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(GetCmdReceiver());
    if (sProfile == NULL)
        return NULL;
    return g_CmdManager->GetCommand(sProfile, m_nCmdID);
}

void CExtPopupMenuWnd::MENUITEMDATA::SetTextWithAccel(LPCTSTR sText)
{
    if (IsSeparator())
        return;
    CString s = sText != NULL ? sText : L"";
    const int nTab = s.Find(L'\t');
    // Without a tab the old accelerator text stays, which UpdateFromMenu relies on.
    // "&Open\tCtrl+O" splits into "&Open" and "Ctrl+O".
    if (nTab < 0) {
        m_sItemText = s;
    } else {
        m_sItemText = s.Left(nTab);
        m_sAccelText = s.Mid(nTab + 1);
    }
    UpdateAccessKey();
}

void CExtPopupMenuWnd::MENUITEMDATA::UpdateAccessKey()
{
    m_cAccessKey = 0;
    const int nAmp = m_sItemText.Find(L'&');
    // An ampersand at the very end marks no character, so the key stays 0. In "E&xit" the
    // ampersand is at 1 and the key becomes 'X'.
    if (nAmp < 0 || nAmp + 1 >= m_sItemText.GetLength())
        return;
    // CharUpperW converts a single character when the pointer's high part is zero, and returns it
    // the same way; hence the casts.
    m_cAccessKey = (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)m_sItemText[nAmp + 1]);
}

const CExtCmdIcon* CExtPopupMenuWnd::MENUITEMDATA::GetIconPtr() const
{
    if (IsSeparator())
        return NULL;
    // The record's own icon wins over the command's, and it is the only icon a sub-menu item can
    // show.
    if (!m_iconPopup.IsEmpty())
        return &m_iconPopup;
    if (IsPopup())
        return NULL;
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(GetCmdReceiver());
    if (sProfile == NULL)
        return NULL;
    const CExtCmdIcon* pIcon = g_CmdManager->GetCommandIcon(sProfile, m_nCmdID);
    return pIcon != NULL && !pIcon->IsEmpty() ? pIcon : NULL;
}

void CExtPopupMenuWnd::MENUITEMDATA::SetOwnIcon(HICON hIcon, bool bTakeHandle)
{
    m_iconPopup.AssignFromIconHandle(hIcon, !bTakeHandle);
}

void CExtPopupMenuWnd::MENUITEMDATA::DestroyPopup()
{
    ShowKeyTips(false, 0, NULL);
    if (IsPopup() || IsKeptState())
        SetOwnIcon(NULL, false);
    if (CExtPopupMenuWnd* pChild = m_pWndChild) {
        // The pointer is cleared first, so code running during DestroyWindow can't reach the dying
        // child through this record.
        m_pWndChild = NULL;
        if (pChild->GetSafeHwnd() != NULL)
            pChild->DestroyWindow();
        delete pChild;
    }
}

void CExtPopupMenuWnd::MENUITEMDATA::SetSeparator(int nIndex)
{
    if (!IsSeparator()) {
        // Must run before the id changes, because DestroyPopup checks the item's present kind to
        // decide whether to drop its icon.
        DestroyPopup();
        m_sItemText.Empty();
        m_sAccelText.Empty();
        m_nCmdID = idSeparator;
    }
    m_nItemIndex = nIndex;
    m_cAccessKey = 0;
    MeasureItem();
}

bool CExtPopupMenuWnd::MENUITEMDATA::ConstructPopup()
{
    CExtPopupMenuWnd* pPopup =
        InstantiatePopupMenu(GetCmdReceiver(), RUNTIME_CLASS(CExtPopupMenuWnd), m_pOwner);
    if (pPopup == NULL)
        return false;
    pPopup->m_hWndCmdReceiver = GetCmdReceiver();
    pPopup->m_pWndParentMenu = m_pOwner;
    m_pWndChild = pPopup;
    return true;
}

bool CExtPopupMenuWnd::MENUITEMDATA::SetPopup(int nIndex, LPCTSTR sText, HICON hIcon, CExtPopupMenuWnd* pPopup)
{
    // An existing child is kept; pPopup is then not stored and stays with the caller.
    if (m_pWndChild == NULL) {
        if (pPopup != NULL) {
            m_pWndChild = pPopup;
            pPopup->m_hWndCmdReceiver = GetCmdReceiver();
        } else if (!ConstructPopup()) {
            return false;
        }
    }
    m_nCmdID = idSubMenu;
    // Both texts are cleared because a new text without a tab would leave the old accelerator in
    // place.
    m_sItemText.Empty();
    m_sAccelText.Empty();
    m_nItemIndex = nIndex;
    SetOwnIcon(hIcon, false);
    SetTextWithAccel(sText);
    MeasureItem();
    return true;
}

bool CExtPopupMenuWnd::MENUITEMDATA::SetFromCommand(CExtCmdItem* pCmd, int nIndex)
{
    m_sItemText.Empty();
    m_sAccelText.Empty();
    m_nCmdID = pCmd != NULL ? pCmd->m_nCmdID : 0;
    // A null command counts as id 0. The record is then left as a separator with index -100, and
    // the caller gets false.
    if (m_nCmdID == 0 || m_nCmdID == idSubMenu) {
        m_nCmdID = idSeparator;
        m_nItemIndex = -100;
        return false;
    }
    // A negative index keeps the stored position.
    if (nIndex >= 0)
        m_nItemIndex = nIndex;
    m_sItemText = pCmd->m_sMenuText;
    m_sAccelText = pCmd->m_sAccelText;
    UpdateAccessKey();
    MeasureItem();
    return true;
}

bool CExtPopupMenuWnd::MENUITEMDATA::UpdateFromMenu(HWND hWndCmdRecv, HMENU hMenu, int nPos, bool bNoRefToCmdMngr)
{
    MENUITEMINFOW mii;
    CString sText;
    if (!ExtReadMenuItemWithText(hMenu, nPos, MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA, mii,
                                 sText))
        return false;
    m_nItemIndex = nPos;
    if ((mii.fType & MFT_SEPARATOR) != 0) {
        SetSeparator(nPos);
        return true;
    }
    SetFlag1(f1Bold, (mii.fState & MFS_DEFAULT) != 0);
    SetFlag3(f3Default, (mii.fState & MFS_DEFAULT) != 0);
    if (mii.hSubMenu != NULL) {
        if (m_pWndChild == NULL && !ConstructPopup())
            return false;
        m_nCmdID = idSubMenu;
        SetTextWithAccel(sText);
        MeasureItem();
        return true;
    }
    // The signed cast refuses 0 and ids with the top bit set, such as 0xFFFFFFFF, which reads as
    // -1.
    if ((int)mii.wID <= 0)
        return false;
    m_nCmdID = mii.wID;
    LPCTSTR sProfile = bNoRefToCmdMngr ? NULL : g_CmdManager->GetProfileNameForWindow(hWndCmdRecv);
    if (sProfile == NULL) {
        // Without the command manager, or for a receiver without a command
        // profile, the item keeps the Win32 menu's state.
        SetFlag3(f3KeptState, true);
        SetFlag2(f2Enabled, (mii.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
        const bool bChecked = (mii.fState & MFS_CHECKED) != 0;
        SetFlag2(f2Checked, bChecked);
        SetFlag2(f2Radio, bChecked && (mii.fType & MFT_RADIOCHECK) != 0);
        SetTextWithAccel(sText);
    } else {
        CExtCmdItem* pCmd = g_CmdManager->GetCommand(sProfile, m_nCmdID);
        if (pCmd == NULL)
            return false;
        // The menu text is preferred, then the toolbar text, then the text read from the Win32
        // menu.
        CString s = pCmd->m_sMenuText.IsEmpty() ? pCmd->m_sToolbarText : pCmd->m_sMenuText;
        if (s.IsEmpty())
            s = sText;
        // Set before the call below, so that a tab in the text can still override it.
        m_sAccelText = pCmd->m_sAccelText;
        SetTextWithAccel(s);
    }
    MeasureItem();
    return true;
}
