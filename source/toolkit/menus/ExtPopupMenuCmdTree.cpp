// Menus built from a command tree (the tree a customize site keeps for a
// menu bar or toolbar): separators before group starts, hidden nodes left
// out, the recent-file list expanded where its first command stands, and
// sub-menus loaded from their nodes.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuFieldNode.h"
#include "ExtPopupMenuWnd.h"
#include "ExtReceiverCommand.h"

namespace {

// Turns nodes of a command tree into menu items. LoadFromCmdTreeNode empties the menu and walks
// the node's children; InitFromCmdTreeNode makes one temporary item from a child, and the menu
// then stores it. For an item with a sub-menu the loader calls itself on that child, except for
// field items, so the depth of the tree becomes the depth of the menus. Recent-file commands are
// left out of the walk and expanded afterwards at the position of the first one.
const DWORD kNodePopup = 0x00000004;
const DWORD kNodeBold = 0x08000000;
const DWORD kNodeLargeItem = 0x10000000;

// A colour node's item opens a colour menu for the node: its cookie and
// its two buttons come from the node, the buttons' texts and the current
// colour from the customize site when it gives them.
bool InitColorItemFromCmdTreeNode(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv,
                                  CExtCustomizeCmdTreeNode* pNode, CExtPopupMenuWnd* pWndParentMenu)
{
    // The new menu belongs to this function until SetPopup succeeds. The cast gives NULL when the
    // created object is not a colour menu, and the item then fails.
    CExtPopupColorMenuWnd* pPopup = DYNAMIC_DOWNCAST(
        CExtPopupColorMenuWnd,
        CExtPopupMenuWnd::InstantiatePopupMenu(hWndCmdRecv, RUNTIME_CLASS(CExtPopupColorMenuWnd), item.m_pOwner, 0));
    if (pPopup == NULL)
        return false;
    const DWORD dwFlags = pNode->GetFlags();
    pPopup->m_pNode = pNode;
    pPopup->m_lParamCookie = pNode->GetLParam();
    pPopup->m_bEnableBtnColorDefault = (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagColorOption1) != 0;
    pPopup->m_bEnableBtnColorCustom = (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagColorOption2) != 0;
    if (CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(hWndCmdRecv)) {
        // The menu's own text is passed in and replaced only when the site answers true. The last
        // argument selects the button: false for the default one, true for the custom one.
        CString sText = pPopup->m_sBtnTextColorDefault;
        if (pSite->QueryMenuItemText(NULL, pNode, sText, false))
            pPopup->m_sBtnTextColorDefault = sText;
        sText = pPopup->m_sBtnTextColorCustom;
        if (pSite->QueryMenuItemText(NULL, pNode, sText, true))
            pPopup->m_sBtnTextColorCustom = sText;
        COLORREF clr = pPopup->m_clrInitial;
        if (pSite->OnColorButtonGetColor(NULL, pNode, true, clr))
            pPopup->m_clrInitial = clr;
    }
    // A popup the item already has is destroyed before the new one is attached.
    item.DestroyPopup();
    const UINT nBasicId = pNode->GetCmdID(false);
    // On failure the item has not taken the menu, so it is deleted here.
    if (!item.SetPopup(item.m_nItemIndex, pNode->GetTextInMenu(CommandOf(hWndCmdRecv, nBasicId)), NULL, pPopup)) {
        delete pPopup;
        return false;
    }
    pPopup->SetMenuCaption(pNode->GetPopupText());
    pPopup->m_pWndParentMenu = pWndParentMenu != NULL ? pWndParentMenu : item.m_pOwner;
    CExtCmdItem* pCmd = CommandOf(hWndCmdRecv, nBasicId);
    item.m_sAccelText = pCmd != NULL ? pCmd->m_sAccelText : CString();
    item.UpdateAccessKey();
    item.MeasureItem();
    return true;
}

} // namespace

// Tries the node's own hook first, then a text field, a colour popup, a sub-menu, a separator and
// last a plain command; the first match wins. On false no usable item exists, and
// LoadFromCmdTreeNode skips the node.
bool CExtPopupMenuWnd::MENUITEMDATA::InitFromCmdTreeNode(HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode,
                                                         int nIndex, CExtPopupMenuWnd* pWndParentMenu)
{
    if (pNode == NULL)
        return false;
    m_nItemIndex = nIndex;
    // A node class may build its item itself.
    if (pNode->InitMenuItemHook(*this, hWndCmdRecv, nIndex, pWndParentMenu))
        return true;
    const DWORD dwFlags = pNode->GetFlags();
    SetFlag1(f1Bold, (dwFlags & kNodeBold) != 0);
    SetFlag2(f2LargeItem, (dwFlags & kNodeLargeItem) != 0);
    m_pCmdNode = pNode;
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagTextField) != 0)
        return InitFieldItemFromCmdTreeNode(*this, hWndCmdRecv, pNode, pWndParentMenu);
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagColorPopup) != 0)
        return InitColorItemFromCmdTreeNode(*this, hWndCmdRecv, pNode, pWndParentMenu);
    // Either sign is enough: a flagged node without children becomes an empty sub-menu, and a node
    // with children needs no flag.
    if ((dwFlags & kNodePopup) != 0 || pNode->GetNodeCount() > 0) {
        if (m_pWndChild == NULL && !ConstructPopup())
            return false;
        const CString sCaption = pNode->GetPopupText();
        if (!sCaption.IsEmpty())
            m_pWndChild->SetMenuCaption(sCaption);
        if (pWndParentMenu != NULL)
            m_pWndChild->m_pWndParentMenu = pWndParentMenu;
        // The item carries the sub-menu id in place of the node's own command id, which serves
        // here only to find the text.
        m_nCmdID = idSubMenu;
        m_sAccelText.Empty();
        m_sItemText = pNode->GetTextInMenu(CommandOf(hWndCmdRecv, pNode->GetCmdID(false)));
        UpdateAccessKey();
        MeasureItem();
        return true;
    }
    const UINT nBasicId = pNode->GetCmdID(false);
    // A node with no sub-menu and command id 0 stands for a separator.
    if (nBasicId == 0) {
        SetSeparator(nIndex);
        return true;
    }
    // Ids with the top bit set, such as 0x80000001, turn negative in the cast and produce no item.
    if ((int)nBasicId < 0)
        return false;
    m_nCmdID = nBasicId;
    CExtCmdItem* pCmd = CommandOf(hWndCmdRecv, nBasicId);
    m_sItemText = pNode->GetTextInMenu(pCmd);
    m_sAccelText = pCmd != NULL ? pCmd->m_sAccelText : CString();
    UpdateAccessKey();
    // The node may adjust the finished item here, so measuring comes afterwards and takes its
    // changes in.
    pNode->OnMenuItemInitialized(*this, hWndCmdRecv, nIndex, pWndParentMenu);
    MeasureItem();
    return true;
}

// Rebuilds the menu from the node's children. A null receiver keeps the one already set, and a
// null node leaves the menu empty but still returns true.
bool CExtPopupMenuWnd::LoadFromCmdTreeNode(HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode, bool bTopLevel)
{
    m_pCmdTreeNode = pNode;
    if (hWndCmdRecv != NULL)
        m_hWndCmdReceiver = hWndCmdRecv;
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWndCmdReceiver);
    const bool bCustomize = pSite != NULL && pSite->IsCustomizeMode();
    ClearItemsForReload();
    if (pNode == NULL)
        return true;
    m_bTopLevel = bTopLevel;
    if (bTopLevel)
        m_pWndParentMenu = NULL;
    // A value of -1 means that no recent-file command has been met.
    int nRecentInsertPos = -1;
    bool bLastWasGroupSeparator = false;
    for (int i = 0; i < pNode->GetNodeCount(); ++i) {
        CExtCustomizeCmdTreeNode* pChild = pNode->ElementAt(i);
        if (pChild == NULL)
            continue;
        const DWORD dwFlags = pChild->GetFlags();
        // The separator goes in before the hidden test, so a hidden group start still divides its
        // neighbours. For A, a hidden group start B and a group start C, the result is A, one
        // separator, C: the flag stays set across B.
        if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0 && !bLastWasGroupSeparator) {
            InsertItem(idSeparator, GetItemCount());
            bLastWasGroupSeparator = true;
        }
        if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0)
            continue;
        const UINT nId = pChild->GetCmdID(false);
        // Only the first recent-file command sets the position; the others are dropped. In
        // customize mode they stay as ordinary items.
        if (nId >= ID_FILE_MRU_FILE1 && nId <= ID_FILE_MRU_FILE16 && !bCustomize) {
            if (nRecentInsertPos < 0)
                nRecentInsertPos = GetItemCount();
            continue;
        }
        MENUITEMDATA item;
        item.m_pOwner = this;
        if (!item.InitFromCmdTreeNode(m_hWndCmdReceiver, pChild, GetItemCount()))
            continue;
        if (!item.IsSeparator() && item.IsPopup() && item.m_pWndChild != NULL) {
            CExtPopupMenuWnd* pSub = item.m_pWndChild;
            // The receiver is set before the nested load, which leaves it in place when
            // hWndCmdRecv is null.
            pSub->m_hWndCmdReceiver = m_hWndCmdReceiver;
            // A field's drop-down is no menu of the node's children.
            if (!item.IsInplaceEdit())
                pSub->LoadFromCmdTreeNode(hWndCmdRecv, pChild, false);
            pSub->m_pWndParentMenu = this;
        }
        InsertItemData(-1, item);
        // The stored copy owns the sub-menu now; the temporary must not.
        item.m_pWndChild = NULL;
        bLastWasGroupSeparator = false;
    }
    bool bResult = true;
    if (nRecentInsertPos >= 0) {
        // An unchanged count after a successful expansion means that no files were listed. With
        // Open, separator, separator, Exit and position 2, the item at index 2 is removed and one
        // separator remains.
        const int nBefore = GetItemCount();
        bResult = ExpandRecentFiles(nRecentInsertPos, false);
        // Nothing inserted between two separators: one of them goes.
        if (bResult && GetItemCount() == nBefore && nRecentInsertPos > 0 && nRecentInsertPos < GetItemCount() - 1 &&
            m_arrItems[nRecentInsertPos].IsSeparator() && m_arrItems[nRecentInsertPos - 1].IsSeparator())
            RemoveItem(nRecentInsertPos);
    }
    UpdateDisplayedItems();
    return bResult;
}
