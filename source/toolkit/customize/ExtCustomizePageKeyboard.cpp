/*
 * Edits the keyboard shortcuts of one command set of the site. Each choice leads to the next: the
 * set handler runs the category handler, which refills the commands and runs the command handler,
 * which refills the keys and ends in OnTypedKeyChanged, where the buttons are enabled. These steps
 * share m_pCommandSet, m_nCmdID and m_keySet; the id is set only while a command set is chosen,
 * and m_keySet is a copy of the command's keys as listed. Assigning and removing must therefore
 * change the set, the copy and the rows together.
 */
#include "ExtCustomizePageKeyboard.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtCustomizeQuestion.h"

IMPLEMENT_DYNCREATE(CExtCustomizePageKeyboard, CExtResPP)

BEGIN_MESSAGE_MAP(CExtCustomizePageKeyboard, CExtResPP)
ON_REGISTERED_MESSAGE(CExtCustomizeSite::g_nMsgSyncContent, OnSyncContent)
ON_CBN_SELENDOK(CExtCustomizePageKeyboard::idCategories, OnCategoryChosen)
ON_CBN_SELENDOK(CExtCustomizePageKeyboard::idCommandSets, OnCommandSetChosen)
ON_LBN_SELCHANGE(CExtCustomizePageKeyboard::idCommandList, OnCommandChosen)
ON_LBN_SELCHANGE(CExtCustomizePageKeyboard::idKeyList, OnTypedKeyChanged)
ON_BN_CLICKED(CExtCustomizePageKeyboard::idAssign, OnAssign)
ON_BN_CLICKED(CExtCustomizePageKeyboard::idRemove, OnRemove)
ON_BN_CLICKED(CExtCustomizePageKeyboard::idResetAll, OnResetAll)
END_MESSAGE_MAP()

namespace {

// Changes the window's state only when it differs.
void EnableControl(CWnd& wnd, bool bEnable)
{
    // IsWindowEnabled promises only a nonzero value for an enabled window, so it is made a bool
    // before it is compared.
    if (wnd.GetSafeHwnd() != NULL && (::IsWindowEnabled(wnd.m_hWnd) != FALSE) != bEnable)
        ::EnableWindow(wnd.m_hWnd, bEnable ? TRUE : FALSE);
}

void SetText(CWnd& wnd, LPCTSTR lpszText)
{
    if (wnd.GetSafeHwnd() != NULL)
        ::SetWindowTextW(wnd.m_hWnd, lpszText);
}

} // namespace

void CExtCustomizePageKeyboard::CInternalHotKeyWnd::OnAccelChanged()
{
    // The base class deals with the change first, and the page then reads the combination through
    // GetTypedKey.
    CExtEditHotKeyBase::OnAccelChanged();
    if (m_pPage != NULL)
        m_pPage->OnTypedKeyChanged();
}

CExtCustomizeSite::CCmdKeyInfo CExtCustomizePageKeyboard::CInternalHotKeyWnd::GetTypedKey() const
{
    CExtCustomizeSite::CCmdKeyInfo key;
    if (HasKey())
        key.SetFromAccel(ModifiersGet(), KeyGet());
    return key;
}

CExtCustomizePageKeyboard::CExtCustomizePageKeyboard() : CExtResPP(IDD, kStringCaption), m_wndHotKey(this)
{
    // Commands are dragged from the Commands page, never from here.
    m_wndCommands.SetListOptions(BYTE(m_wndCommands.GetListOptions() &
                                      ~CExtCustomizeCommandListBox::optionDragCommands));
}

void CExtCustomizePageKeyboard::DoDataExchange(CDataExchange* pDX)
{
    CExtResPP::DoDataExchange(pDX);
    DDX_Control(pDX, idKeyOwner, m_wndKeyOwner);
    DDX_Control(pDX, idDescription, m_wndDescription);
    DDX_Control(pDX, idCommandSetsLabel, m_wndCommandSetsLabel);
    DDX_Control(pDX, idCommandList, m_wndCommands);
    DDX_Control(pDX, idKeyList, m_wndKeys);
    DDX_Control(pDX, idHotKey, m_wndHotKey);
    DDX_Control(pDX, idCommandSets, m_wndCommandSets);
    DDX_Control(pDX, idCategories, m_wndCategories);
    DDX_Control(pDX, idResetAll, m_wndResetAll);
    DDX_Control(pDX, idRemove, m_wndRemove);
    DDX_Control(pDX, idAssign, m_wndAssign);
}

BOOL CExtCustomizePageKeyboard::OnSetActive()
{
    CExtResPP::OnSetActive();
    // Each activation reloads the page, so changes made while another page was in front show up
    // here. The choices made earlier on this page start over.
    SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0);
    return TRUE;
}

CExtCustomizeSite* CExtCustomizePageKeyboard::GetPageSite() const
{
    // Without a window there is nothing to search from, so callers have to expect null.
    return m_hWnd != NULL ? CExtCustomizeSite::FindSiteForWindow(m_hWnd) : NULL;
}

void CExtCustomizePageKeyboard::CloseCustomizeMenus()
{
    if (CExtCustomizeSite* pSite = GetPageSite())
        pSite->SetCustomizeMenuState(-2);
}

bool CExtCustomizePageKeyboard::OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed)
{
    (void)nIndex;
    if (bListed && pRoot != NULL && m_wndCategories.GetSafeHwnd() != NULL) {
        // Rows are appended instead of placed at the given index, because categories that are not
        // listed are left out. If index 1 of 0, 1, 2 were skipped, index 2 would lie beyond a box
        // with one row and the insertion would fail.
        const int nItem = m_wndCategories.InsertString(m_wndCategories.GetCount(), pRoot->GetThirdText());
        if (nItem >= 0)
            m_wndCategories.SetItemDataPtr(nItem, pRoot);
    }
    return true;
}

LRESULT CExtCustomizePageKeyboard::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    // The category rows hold plain node pointers, so they go before the site is asked for its
    // categories again.
    m_wndCategories.ResetContent();
    m_wndCommandSets.ResetContent();
    m_wndCommands.ClearCommands();
    m_wndKeys.ResetContent();
    m_wndHotKey.ClearKey();
    EnableControl(m_wndAssign, false);
    // The category's tree and the set may be gone with the refresh.
    m_pCategoryNode = NULL;
    m_pCommandSet = NULL;
    m_nCmdID = 0;
    m_keySet.RemoveAll();
    if (m_strProfileName.IsEmpty()) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
        m_strProfileName = lpszProfile != NULL ? lpszProfile : L"";
    }
    CExtCustomizeSite* pSite = GetPageSite();
    if (pSite != NULL)
        pSite->EnumCategories(this);
    if (m_wndCategories.GetCount() > 0)
        m_wndCategories.SetCurSel(0);
    // No command set is chosen yet, so this pass fills the commands without any keys.
    // OnCommandSetChosen below runs the same steps again with the set.
    OnCategoryChosen();
    const int nSets = pSite != NULL ? pSite->GetCommandSetCount() : 0;
    for (int i = 0; i < nSets; i++)
        m_wndCommandSets.AddString(pSite->CommandSetAt(i)->GetName());
    CExtCustomizeSite::CommandSet_t* pCurrent = pSite != NULL ? pSite->GetCurrentCommandSet() : NULL;
    // With the set chooser hidden, its only set is the one to edit.
    if (pCurrent == NULL && nSets == 1)
        pCurrent = pSite->CommandSetAt(0);
    // Without a current set no row stays chosen, and OnCommandSetChosen then leaves m_pCommandSet
    // null.
    m_wndCommandSets.SetCurSel(-1);
    for (int i = 0; i < nSets; i++) {
        if (pSite->CommandSetAt(i) == pCurrent)
            m_wndCommandSets.SetCurSel(i);
    }
    // Choosing a row from code sends no notification, so the handler is called directly.
    OnCommandSetChosen();
    const int nShow = nSets > 1 ? SW_SHOW : SW_HIDE;
    m_wndCommandSetsLabel.ShowWindow(nShow);
    m_wndCommandSets.ShowWindow(nShow);
    const bool bPlainKeys =
        pSite != NULL && (pSite->GetCustomizeOptions() & CExtCustomizeSite::optionPlainKeys) != 0;
    // FCONTROL is the accelerator flag for Ctrl; the plain keys option makes the default no
    // modifier at all.
    m_wndHotKey.SetDefaultModifiers(bPlainKeys ? 0 : FCONTROL);
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        ::SendMessageW(hWndChild, CExtCustomizeSite::g_nMsgSyncContent, wParam, lParam);
    return 1;
}

void CExtCustomizePageKeyboard::OnCategoryChosen()
{
    CloseCustomizeMenus();
    SetText(m_wndDescription, L"");
    const int nItem = m_wndCategories.GetCurSel();
    m_pCategoryNode = nItem >= 0 ? (CExtCustomizeCmdTreeNode*)m_wndCategories.GetItemDataPtr(nItem) : NULL;
    m_wndCommands.SetRedraw(FALSE);
    m_wndCommands.ClearCommands();
    for (int i = 0; m_pCategoryNode != NULL && i < m_pCategoryNode->GetNodeCount(); i++)
        m_wndCommands.AddCommand(m_pCategoryNode->ElementAt(i));
    m_wndCommands.SetRedraw(TRUE);
    m_wndCommands.Invalidate();
    // The refilled list makes the old command choice void, so the key rows, the description and
    // the buttons have to follow.
    OnCommandChosen();
}

void CExtCustomizePageKeyboard::OnCommandSetChosen()
{
    CloseCustomizeMenus();
    // The command id and its keys belong to the old set and go with it, so that no key can be
    // assigned to a command left over from before.
    m_pCommandSet = NULL;
    m_nCmdID = 0;
    m_keySet.RemoveAll();
    const int nItem = m_wndCommandSets.GetCurSel();
    CExtCustomizeSite* pSite = GetPageSite();
    if (nItem >= 0 && pSite != NULL) {
        CString strName;
        m_wndCommandSets.GetLBText(nItem, strName);
        // The row carries only the name, by which the site finds the set again; an empty name
        // chooses none.
        if (!strName.IsEmpty())
            m_pCommandSet = pSite->FindCommandSet(strName);
    }
    OnCategoryChosen();
}

void CExtCustomizePageKeyboard::OnCommandChosen()
{
    // Cleared before any test, so a row without a node or a known command leaves no keys of the
    // previous command behind.
    m_wndKeys.ResetContent();
    m_nCmdID = 0;
    m_keySet.RemoveAll();
    // The list skips nodes it cannot show, so the row's node comes from
    // the list itself, never from the category at the row's index.
    const int nRow = m_wndCommands.GetSafeHwnd() != NULL ? m_wndCommands.GetCurSel() : LB_ERR;
    CExtCustomizeCmdTreeNode* pNode = nRow >= 0 ? m_wndCommands.GetNodeAt(nRow) : NULL;
    CExtCmdItem* pCmdItem =
        pNode != NULL ? g_CmdManager->GetCommand(m_strProfileName, pNode->GetCmdID(false)) : NULL;
    if (pCmdItem == NULL) {
        SetText(m_wndDescription, L"");
    } else {
        SetText(m_wndDescription, pCmdItem->GetStatusPrompt());
        // The description is shown even without a command set, but m_nCmdID then stays 0, which
        // keeps Assign disabled.
        if (m_pCommandSet != NULL) {
            m_nCmdID = pNode->GetCmdID(false);
            if (m_pCommandSet->GetKeysForCommand(m_nCmdID, m_keySet)) {
                m_wndKeys.SetRedraw(FALSE);
                for (int i = 0; i < m_keySet.GetSize(); i++)
                    AddKeyRow(m_keySet[i]);
                m_wndKeys.SetRedraw(TRUE);
                m_wndKeys.Invalidate();
                // A typed combination is dropped only when the command has keys of its own. For a
                // command without keys it stays, so a key typed beforehand can still be assigned.
                m_wndHotKey.ClearKey();
            } else {
                m_keySet.RemoveAll();
            }
        }
    }
    OnTypedKeyChanged();
}

void CExtCustomizePageKeyboard::AddKeyRow(const CExtCustomizeSite::CCmdKeyInfo& key)
{
    CExtCustomizeSite* pSite = m_pCommandSet != NULL ? m_pCommandSet->GetSite() : NULL;
    const CString strText = pSite != NULL ? pSite->GetKeyDisplayText(key) : CString();
    const int nItem = m_wndKeys.AddString(strText);
    // The row keeps the combination packed in a DWORD; OnRemove unpacks it again, so the display
    // text is never parsed.
    if (nItem >= 0)
        m_wndKeys.SetItemData(nItem, key.GetAsDWORD());
}

CString CExtCustomizePageKeyboard::BuildKeyOwnerText(const CExtCustomizeSite::CCmdKeyInfo& key) const
{
    if (key.IsEmpty() || m_pCommandSet == NULL)
        return CString();
    // Command 0 stands for a free combination, and its owner text is empty.
    const UINT nOwner = m_pCommandSet->GetCommandForKey(key);
    CExtCmdItem* pCmdItem = nOwner != 0 ? g_CmdManager->GetCommand(m_strProfileName, nOwner) : NULL;
    if (pCmdItem == NULL)
        return CString();
    CString strText = pCmdItem->GetDisplayText();
    const CString strDescription = pCmdItem->GetStatusPrompt();
    // The prompt goes on a second line in parentheses: "Save" with the prompt "Save the file"
    // gives "Save" above "(Save the file)".
    if (!strDescription.IsEmpty())
        strText += L"\r\n(" + strDescription + L")";
    return strText;
}

void CExtCustomizePageKeyboard::OnTypedKeyChanged()
{
    if (m_hWnd == NULL)
        return;
    const CExtCustomizeSite::CCmdKeyInfo key = m_wndHotKey.GetTypedKey();
    // This also runs when only the chosen key row changes, so the owner is looked up again only
    // for a combination other than the last one.
    if (key != m_keyLastTyped) {
        m_keyLastTyped = key;
        SetText(m_wndKeyOwner, BuildKeyOwnerText(key));
    }
    // A nonzero command id implies a command set, so the set needs no test of its own here.
    EnableControl(m_wndAssign, !m_keyLastTyped.IsEmpty() && m_nCmdID != 0);
    EnableControl(m_wndRemove, m_wndKeys.GetCount() > 0 && m_wndKeys.GetCurSel() >= 0);
    EnableControl(m_wndResetAll, m_pCommandSet != NULL);
}

void CExtCustomizePageKeyboard::OnAssign()
{
    if (m_pCommandSet == NULL || m_nCmdID == 0 || !m_wndHotKey.HasKey())
        return;
    CloseCustomizeMenus();
    const CExtCustomizeSite::CCmdKeyInfo key = m_wndHotKey.GetTypedKey();
    // AssignKey ignores a key the command already has, so going on would only add a second row for
    // it.
    if (m_keySet.FindKey(key) >= 0)
        return;
    m_keySet.AddKey(key);
    // AssignKey itself takes the combination away from another command that had it. m_keySet is a
    // separate copy, which is why the key is added to both.
    m_pCommandSet->AssignKey(m_nCmdID, key, -1);
    AddKeyRow(key);
    // With a row chosen, the call at the end can enable Remove.
    m_wndKeys.SetCurSel(m_wndKeys.GetCount() - 1);
    // The remembered combination is emptied before the edit, so the empty edit then counts as
    // unchanged and no owner is looked up.
    m_keyLastTyped.Empty();
    SetText(m_wndKeyOwner, L"");
    m_wndHotKey.ClearKey();
    OnTypedKeyChanged();
}

void CExtCustomizePageKeyboard::OnRemove()
{
    const int nItem = m_wndKeys.GetCurSel();
    if (m_pCommandSet == NULL || m_nCmdID == 0 || m_wndKeys.GetCount() <= 0 || nItem < 0)
        return;
    CloseCustomizeMenus();
    CExtCustomizeSite::CCmdKeyInfo key;
    // The key must be read from the row before DeleteString removes it below.
    key.SetFromDWORD((DWORD)m_wndKeys.GetItemData(nItem));
    m_pCommandSet->RemoveKey(key);
    // The edit may still hold a combination. Forgetting the last one makes OnTypedKeyChanged look
    // up its owner again: if it is the key just freed, the text stays blank, otherwise its owner
    // is shown once more.
    m_keyLastTyped.Empty();
    SetText(m_wndKeyOwner, L"");
    m_keySet.RemoveKey(key);
    m_wndKeys.DeleteString(nItem);
    OnTypedKeyChanged();
}

bool CExtCustomizePageKeyboard::ConfirmResetKeys()
{
    return ExtCustomizeAskYesNo(m_hWnd, kStringConfirmReset, L"Are you sure you want to reset the key assignments?");
}

void CExtCustomizePageKeyboard::OnResetAll()
{
    if (m_pCommandSet == NULL)
        return;
    CloseCustomizeMenus();
    if (!ConfirmResetKeys())
        return;
    // This puts back the keys of the whole set, not just those of the chosen command. The rows and
    // m_keySet are copies, so OnCommandChosen reads them anew.
    m_pCommandSet->ResetKeys();
    OnCommandChosen();
}
