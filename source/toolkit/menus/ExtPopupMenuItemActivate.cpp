// An item acted on through its key tip: a command item (or a split
// drop-down's command part) becomes current and ends the menu tree with its
// command; a sub-menu item becomes current with its sub-menu open.
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The node of a drop-down whose command part acts on its own, else null.
CExtCustomizeCmdTreeNode* SplitDropDownNode(CObject* pNode)
{
    CExtCustomizeCmdTreeNode* pCmdNode = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, pNode);
    if (pCmdNode == NULL || (pCmdNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown) == 0)
        return NULL;
    return pCmdNode;
}

} // namespace

bool CExtPopupMenuWnd::MENUITEMDATA::Activate(bool bFromKeyboard)
{
    CExtPopupMenuWnd* pMenu = m_pOwner;
    if (pMenu == NULL || !IsMenuAlive(pMenu) || pMenu->GetSafeHwnd() == NULL || !::IsWindow(pMenu->GetSafeHwnd()))
        return false;
    // The record's place in its menu (indexes stored in records go stale
    // when items are inserted before them).
    const int nIndex = pMenu->FindItemIndex(this);
    if (nIndex < 0)
        return false;
    CExtCustomizeCmdTreeNode* pSplitNode = bFromKeyboard && IsPopup() ? SplitDropDownNode(m_pCmdNode) : NULL;
    const bool bActsAsCommand = pSplitNode != NULL || !IsPopup();
    if (!bActsAsCommand) {
        pMenu->SelectItem(nIndex, true);
        return true;
    }
    if (!bFromKeyboard)
        return false;
    pMenu->SelectItem(nIndex, false);
    if (!IsMenuAlive(pMenu))
        return true;
    // The record may move while the selection runs: work on a copy.
    const MENUITEMDATA chosen = pMenu->GetItemData(nIndex);
    pMenu->MarkTreeClosing();
    if (pSplitNode != NULL) {
        // A split drop-down's own part carries the node's command.
        pMenu->EndTrackingWithCommand(pSplitNode->GetCmdID(true), chosen.GetCmdReceiver());
        return true;
    }
    pMenu->ExecuteItem(chosen);
    return true;
}
