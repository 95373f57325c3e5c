// Refreshing item states through the command UI, exporting the items to a
// Win32 menu, and carrying out a chosen item.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Keeps a popup menu's items in step with their commands and turns a chosen item into a command. A
// refresh points one command UI object at each item in turn and routes the plain commands to the
// receiver window, whose handlers write their state back into the item. Submenus are refreshed and
// exported by recursion through m_pWndChild, while the customize site is looked up through
// m_pWndParentMenu. Choosing an item may first rewrite the node of the split button above it, and
// then ends menu tracking.
bool IsSystemCommand(UINT nId) { return nId >= 0xF000 && nId <= 0xF1EF; }
bool IsMdiWindowCommand(UINT nId) { return nId >= 0xFF00 && nId <= 0xFF09; }

} // namespace

void CExtPopupMenuWnd::CExtPopupMenuCmdUI::Enable(BOOL bOn)
{
    // Set before the early returns because MFC's DoUpdate reads it: if it stays FALSE, DoUpdate
    // enables or disables the item itself, by whether a command handler exists.
    m_bEnableChanged = TRUE;
    if (m_pItem == NULL || m_pItem->IsSeparator())
        return;
    if (m_pItem->IsPopup() && m_pItem->GetCommandId() == 0)
        return;
    // f2AlwaysEnabled wins over Enable(FALSE), so such an item stays enabled whatever its handler
    // says.
    m_pItem->SetFlag2(MENUITEMDATA::f2Enabled,
                      bOn != FALSE || (m_pItem->m_nFlags2 & MENUITEMDATA::f2AlwaysEnabled) != 0);
}

void CExtPopupMenuWnd::CExtPopupMenuCmdUI::SetCheck(int nCheck)
{
    if (m_pItem == NULL || m_pItem->IsPopup())
        return;
    // 0 clears both flags, 1 sets only f2Checked, and 2 sets both, so an indeterminate item also
    // counts as checked.
    m_pItem->SetFlag2(MENUITEMDATA::f2Indeterminate, nCheck > 1);
    m_pItem->SetFlag2(MENUITEMDATA::f2Checked, nCheck != 0);
}

void CExtPopupMenuWnd::CExtPopupMenuCmdUI::SetRadio(BOOL bOn)
{
    if (m_pItem == NULL || m_pItem->IsPopup())
        return;
    m_pItem->SetFlag2(MENUITEMDATA::f2Radio, bOn != FALSE);
}

void CExtPopupMenuWnd::CExtPopupMenuCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == NULL || m_pItem == NULL || m_pItem->IsPopup())
        return;
    m_pItem->m_sItemText = lpszText;
    // The access key and the size both derive from the text, so they must be recomputed after it
    // changes.
    m_pItem->UpdateAccessKey();
    m_pItem->MeasureItem();
}

void CExtPopupMenuWnd::UpdateItemStates()
{
    if (IsHelpMode(NULL, 0, 0))
        return;
    if (m_bTopLevel && (GetTrackFlags() & trackNoStateRefresh) != 0)
        return;
    // FromHandlePermanent creates no temporary wrapper. It gives NULL for a window without a
    // permanent CWnd, and then no item is routed to handlers below.
    CWnd* pReceiver = CWnd::FromHandlePermanent(m_hWndCmdReceiver);
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(m_hWndCmdReceiver);
    CExtPopupMenuCmdUI cmdUI(m_hWndCmdReceiver, this);
    cmdUI.m_nIndexMax = (UINT)GetItemCount();
    bool bCheckBoxItems = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        cmdUI.m_pItem = &item;
        cmdUI.m_nIndex = (UINT)i;
        cmdUI.m_nID = item.GetCommandId();
        if (!item.IsPopup() && !item.IsSeparator() && !IsSystemCommand(item.m_nCmdID) && sProfile != NULL &&
            !item.IsKeptState()) {
            if (CExtCmdItem* pCmd = g_CmdManager->GetCommand(sProfile, item.m_nCmdID)) {
                item.m_sAccelText = pCmd->m_sAccelText;
                item.UpdateAccessKey();
                const int nOldIconArea = item.m_nIconAreaWidth;
                item.MeasureItem();
                // The icon area never shrinks on a refresh: if it was 24 wide and now measures 16,
                // the item's width grows by 8 and the area stays 24.
                if (item.m_nIconAreaWidth < nOldIconArea) {
                    item.m_nWidth += nOldIconArea - item.m_nIconAreaWidth;
                    item.m_nIconAreaWidth = nOldIconArea;
                }
            }
        }
        if (item.IsKeptState() || item.IsSeparator())
            continue;
        // A submenu refreshes its own items here; the popup item itself is not routed to a
        // handler.
        if (item.IsPopup()) {
            if (item.m_pWndChild != NULL)
                item.m_pWndChild->UpdateItemStates();
            continue;
        }
        if (item.m_pCbItemCheck != NULL) {
            bCheckBoxItems = true;
            continue;
        }
        if (IsSystemCommand(item.m_nCmdID) || IsMdiWindowCommand(item.m_nCmdID))
            continue;
        if (pReceiver != NULL) {
            // The same cmdUI serves the whole loop, so what the previous item's handler left in
            // these flags must be cleared.
            cmdUI.m_bEnableChanged = FALSE;
            cmdUI.m_bContinueRouting = FALSE;
            cmdUI.DoUpdate(pReceiver, TRUE);
        }
        if (IsCustomizeMode())
            item.SetFlag2(MENUITEMDATA::f2AlwaysEnabled, true);
    }
    if (bCheckBoxItems)
        UpdateDisplayedItems();
}

// Builds a new menu that the caller must destroy. Only texts, command ids and structure are
// exported, not enabled or checked states. Returns NULL if the menu can't be created.
HMENU CExtPopupMenuWnd::ExportToMenu(bool bDeep) const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    const bool bNoAccel = (GetTrackFlags() & trackNoAccelTexts) != 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const MENUITEMDATA& item = m_arrItems[i];
        if (item.IsSeparator()) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        CString sText = item.GetText();
        if (!bNoAccel && !item.GetAccelText().IsEmpty())
            sText += L"\t" + item.GetAccelText();
        if (item.IsPopup()) {
            // Without bDeep, or without a child menu, the popup gets an empty submenu. Once
            // appended, it belongs to hMenu and is destroyed with it.
            HMENU hSub = bDeep && item.m_pWndChild != NULL ? item.m_pWndChild->ExportToMenu(true) : ::CreatePopupMenu();
            if (hSub != NULL && ::IsMenu(hSub))
                ::AppendMenuW(hMenu, MF_STRING | MF_POPUP, (UINT_PTR)hSub, sText);
            continue;
        }
        ::AppendMenuW(hMenu, MF_STRING, item.GetCommandId(), sText);
    }
    return hMenu;
}

namespace {
// The colour node flag of a command tree node.
const DWORD kNodeColor = 0x00008000;
} // namespace

CExtCustomizeSite* CExtPopupMenuWnd::GetCustomizeSite() const
{
    // The nearest menu with a site wins, starting with this one, so a submenu without its own site
    // uses that of its parents.
    for (const CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
        if (p->m_pCustomizeSite != NULL)
            return p->m_pCustomizeSite;
    return NULL;
}

void CExtPopupMenuWnd::ExecuteItem(const MENUITEMDATA& item)
{
    ShowItemKeyTips(false);
    if (!IsFadeOutEnabled() && m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
    const HWND hWndCmdRecv = item.GetCmdReceiver();
    CExtCustomizeCmdTreeNode* pNode = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, item.m_pCmdNode);
    CExtCustomizeSite* pSite = GetCustomizeSite();
    if (pNode != NULL && pSite != NULL) {
        const DWORD dwFlags = pNode->GetFlags();
        CExtCustomizeCmdTreeNode* pParent = pNode->GetParentNode();
        const DWORD dwSplit = CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown;
        const DWORD dwRemembering = dwSplit | CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID;
        // The mask tests three parent flags at once: split and auto-change must be set and the
        // colour flag clear. The chosen item must be neither a colour nor a split node itself.
        if (item.IsExecutable() && (dwFlags & (kNodeColor | dwSplit)) == 0 && pParent != NULL &&
            (pParent->GetFlags() & (dwRemembering | kNodeColor)) == dwRemembering) {
            // The split button remembers the last choice.
            const UINT nChosen = pNode->GetCmdID(false);
            pParent->SetCmdID(nChosen, false);
            CExtCmdItem* pCmd = NULL;
            if (hWndCmdRecv != NULL && ::IsWindow(hWndCmdRecv))
                if (LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(hWndCmdRecv))
                    pCmd = g_CmdManager->GetCommand(sProfile, nChosen);
            // The parent has taken the new id by now; its texts follow only if the receiver's
            // profile knows the command.
            if (pCmd != NULL) {
                pParent->SetTextInMenu(pNode->GetTextInMenu(pCmd));
                pParent->SetTextInToolbar(pNode->GetTextInToolbar(pCmd));
            }
        }
        if (!item.IsExecutable() && (dwFlags & (kNodeColor | dwSplit)) == (kNodeColor | dwSplit)) {
            // Tracking ends with command 0 before the site runs the node. From here on only local
            // copies are used, not the item or the menu.
            EndTrackingWithCommand(0, NULL);
            if (pSite->IsCmdNodeExecutable(pNode, hWndCmdRecv))
                pSite->ExecuteCmdNode(pNode, hWndCmdRecv);
            return;
        }
    }
    EndTrackingWithCommand(item.GetCommandId(), hWndCmdRecv);
}

void CExtPopupMenuWnd::MarkTreeClosing()
{
    if (m_bClosing)
        return;
    // Set before the recursion, because parent and child call each other: the parent marks its
    // current item's child, which may be this menu, and the check above then stops the loop.
    m_bClosing = true;
    if (m_pWndParentMenu != NULL)
        m_pWndParentMenu->MarkTreeClosing();
    if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
        MENUITEMDATA& item = m_arrItems[m_nCurIndex];
        if (item.IsPopup() && item.m_pWndChild != NULL)
            item.m_pWndChild->MarkTreeClosing();
    }
}
