// The context menu of a button or menu item in customize mode: reset,
// delete, rename in place, copy, paste and reset the image, the display
// style and the group start.
#include "ExtBarButton.h"
#include "ExtBitmap.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {
// Commands of the context menu resource. The helpers below look items up by these ids and do
// nothing when the menu has no such item.
enum : UINT {
    idCmdDelete = 30223,
    idCmdName = 30224,
    idCmdCopyImage = 30225,
    idCmdPasteImage = 30226,
    idCmdResetImage = 30227,
    idCmdEditImage = 30228,
    idCmdStyleDefault = 30229,
    idCmdStyleTextOnlyAlways = 30230,
    idCmdStyleTextOnlyInMenus = 30231,
    idCmdStyleImageAndText = 30232,
};
// The display style items, by the style they choose (0 to 3).
const UINT kStyleCommands[] = {idCmdStyleDefault, idCmdStyleTextOnlyInMenus, idCmdStyleTextOnlyAlways,
                               idCmdStyleImageAndText};
// The items that need an image, and those that change it.
const UINT kImageCommands[] = {idCmdCopyImage,          idCmdPasteImage,       idCmdEditImage,
                               CExtCustomizeSite::idCmdChangeButtonImage, idCmdResetImage, idCmdStyleDefault,
                               idCmdStyleImageAndText,  idCmdStyleTextOnlyAlways, idCmdStyleTextOnlyInMenus};
const UINT kImageEditCommands[] = {idCmdPasteImage, idCmdEditImage, CExtCustomizeSite::idCmdChangeButtonImage,
                                   idCmdResetImage};
// A command whose image the user may not change.
const DWORD kCmdStateFixedImage = 0x200;
// The menu waits for the chosen command, shows all its items and keeps the
// states set here.
const UINT kTrackFlags = CExtPopupMenuWnd::trackWaitResult | CExtPopupMenuWnd::trackShowAll |
                         CExtPopupMenuWnd::trackReturnCommand | CExtPopupMenuWnd::trackNoStateRefresh;
const UINT_PTR kTimerContextMenu = 2048;
const UINT kRedrawBar = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;

void DisableItem(CExtPopupMenuWnd* pMenu, UINT nCmdID)
{
    const int nIndex = pMenu->FindItemByCommandId(nCmdID);
    if (nIndex >= 0)
        pMenu->SetItemEnabled(nIndex, false);
}

void CheckItem(CExtPopupMenuWnd* pMenu, UINT nCmdID)
{
    const int nIndex = pMenu->FindItemByCommandId(nCmdID);
    if (nIndex >= 0)
        pMenu->GetItemData(nIndex).m_nFlags2 |= CExtPopupMenuWnd::MENUITEMDATA::f2Checked;
}

void RemoveItem(CExtPopupMenuWnd* pMenu, UINT nCmdID)
{
    const int nIndex = pMenu->FindItemByCommandId(nCmdID);
    if (nIndex >= 0)
        pMenu->RemoveItem(nIndex);
}

// A toolbar owner with a window in a frame lays its buttons out again.
void RelayoutOwner(CObject* pOwner)
{
    // The cast gives null for an owner that is not a toolbar, such as a popup menu, so those
    // owners are passed over along with bars that have no window or dock site.
    CExtToolControlBar* pBar = pOwner != NULL ? DYNAMIC_DOWNCAST(CExtToolControlBar, pOwner) : NULL;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_pDockSite == NULL)
        return;
    CFrameWnd* pFrame = pBar->GetParentFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout();
    pBar->RedrawWindow(NULL, NULL, kRedrawBar);
}
}  // namespace

// Shows the menu at the cursor, waits for the choice and applies it to pNode. The result is true
// when a command was carried out or the name changed; copying the image counts although the node
// stays the same. Deleting is only reported through bDelete, and the removal is left to the
// caller. pNodeMenu is the node a reset copies from, and pCmdItem may be null.
bool CExtCustomizeSite::TrackButtonContextMenu(CExtCustomizeCmdTreeNode* pNodeMenu, CExtCustomizeCmdTreeNode* pNode,
                                               CExtCmdItem* pCmdItem, bool& bDelete, bool bAllowBeginGroup,
                                               CObject* pOwner)
{
    bDelete = false;
    CWnd* pWndCustomized = GetCustomizedWindow();
    if (pNode == NULL || pWndCustomized == NULL || pWndCustomized->GetSafeHwnd() == NULL)
        return false;
    const HWND hWnd = pWndCustomized->GetSafeHwnd();
    // A sub-menu node given without its initial node gets it looked up by command id, so a reset
    // can copy from that node instead of from the command.
    if (pNodeMenu == NULL && (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagFromSubMenu) != 0)
        pNodeMenu = FindInitialNodeByCmdID(pNode->GetCmdID(false));
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(hWnd);
    const CString strProfile = lpszProfile != NULL ? lpszProfile : L"default";
    if (!g_CmdManager->UpdateFromMenuResource(strProfile, idMenuButtonContext))
        return false;
    const HWND hWndForm = GetCustomizeFormHwnd();
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
    if (pMenu == NULL)
        return false;
    if (!pMenu->LoadMenuResource(hWndForm != NULL ? hWndForm : hWnd, idMenuButtonContext)) {
        delete pMenu;
        return false;
    }

    const DWORD dwFlags = pNode->GetFlags();
    // Two things fix the image: the command's own state bit, or the node's nodeFlagAutoChangeID.
    // Without a command item only the node's flag decides.
    const bool bImageEditable = (pCmdItem == NULL || (pCmdItem->m_dwStateFlags & kCmdStateFixedImage) == 0) &&
                                (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID) == 0;
    CExtCmdIcon* pIconEditable = NULL;
    CExtBitmap bmpClipboard;
    if (pNode->HasToolbarIcon(pCmdItem)) {
        if (bImageEditable) {
            pIconEditable = pNode->GetEditableIcon(true, pCmdItem);
            CExtCmdIcon* pIconToolbar = pNode->GetToolbarIcon(pCmdItem, true);
            // The clipboard is read once, before the menu opens. The same bitmap decides whether
            // Paste is enabled and is what Paste later puts in, so the two agree even if the
            // clipboard changes meanwhile.
            if (bmpClipboard.CanPasteFromClipboard(hWndForm) && pIconToolbar != NULL && !pIconToolbar->IsEmpty())
                bmpClipboard.PasteFromClipboard(hWndForm);
            if (bmpClipboard.IsEmpty())
                DisableItem(pMenu, idCmdPasteImage);
            if (pIconEditable == NULL)
                DisableItem(pMenu, idCmdCopyImage);
        }
    } else {
        // Without an icon the display styles are disabled as well, since they choose between image
        // and text.
        for (UINT nCmdID : kImageCommands)
            DisableItem(pMenu, nCmdID);
    }
    if (!bImageEditable) {
        // A node with nodeFlagMenuTracks keeps Copy as it was set above even when its image is
        // fixed, because copying changes nothing.
        if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagMenuTracks) == 0)
            DisableItem(pMenu, idCmdCopyImage);
        for (UINT nCmdID : kImageEditCommands)
            DisableItem(pMenu, nCmdID);
    }
    if (!bAllowBeginGroup)
        DisableItem(pMenu, idCmdButtonBeginGroup);
    // The masked flags are the style number itself and index the table directly: 2 checks
    // idCmdStyleTextOnlyAlways.
    const int nStyle = (int)(dwFlags & CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask);
    CheckItem(pMenu, kStyleCommands[nStyle]);
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0)
        CheckItem(pMenu, idCmdButtonBeginGroup);

    // The name, edited in place on a copy.
    const bool bToolbarOwner = pOwner != NULL && (pOwner->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ||
                                                  pOwner->IsKindOf(RUNTIME_CLASS(CExtBarButton)));
    // A node has separate toolbar and menu texts. The owner's class picks which one is edited, and
    // the same test picks the setter after tracking.
    const CString strNameBefore = bToolbarOwner ? pNode->GetToolbarText(pCmdItem, true) : pNode->GetMenuText(pCmdItem);
    CString strName = strNameBefore;
    if (bToolbarOwner && hWndForm != NULL)
        ::SetForegroundWindow(hWndForm);
    const int nNameItem = pMenu->FindItemByCommandId(idCmdName);
    if (nNameItem >= 0) {
        CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(nNameItem);
        // The menu writes into this local string while it is open. That works because tracking
        // waits for the result, so the string outlives the editing.
        item.m_pInplaceEditStr = &strName;
        item.m_nInplaceEditWidth = 100;
        // Measured again because the edit field and its width were set after the menu was loaded.
        item.MeasureItem();
    }
    // The switch below has no case for these two commands, so their items are taken out before the
    // menu is shown.
    RemoveItem(pMenu, idCmdEditImage);
    RemoveItem(pMenu, idCmdChangeButtonImage);

    POINT ptCursor;
    if (!::GetCursorPos(&ptCursor)) {
        delete pMenu;
        return false;
    }
    // The timer runs on the customize form only while the menu is open.
    if (hWndForm != NULL)
        ::SetTimer(hWndForm, kTimerContextMenu, 50, NULL);
    UINT nCmdResult = 0;
    const bool bTracked = pMenu->TrackPopupMenu(kTrackFlags, ptCursor.x, ptCursor.y, NULL, NULL, NULL, &nCmdResult);
    // The form may be destroyed while the menu is tracked, so its handle is tested again before
    // use.
    if (hWndForm != NULL && ::IsWindow(hWndForm))
        ::KillTimer(hWndForm, kTimerContextMenu);
    if (!bTracked) {
        delete pMenu;
        return false;
    }
    const bool bChanged = strName != strNameBefore;
    // Closing the menu without a command still counts as a change if the name was edited.
    if (nCmdResult == 0 && !bChanged)
        return false;
    // The name is stored before the command runs, so a rename and a chosen command both take
    // effect, and a reset starts from the renamed node.
    if (bChanged) {
        if (bToolbarOwner)
            pNode->SetToolbarText(strName);
        else
            pNode->SetMenuText(strName);
    }
    // Read before the switch, because a reset assigns the node anew and the buttons to update are
    // those of the id it had until then.
    const UINT nCmdID = pNode->GetCmdID(false);
    switch (nCmdResult) {
    case 0:
        return bChanged;
    case idCmdButtonReset: {
        if (pNodeMenu != NULL) {
            CExtPopupMenuWnd* pMenuOwner = pOwner != NULL ? DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pOwner) : NULL;
            // The call is left out when the owner is a popup menu that has a window.
            if (pMenuOwner == NULL || pMenuOwner->GetSafeHwnd() == NULL)
                SetCustomizeMenuState(-2);
            pNode->AssignFrom(pNodeMenu);
        } else {
            // With no initial node the command supplies the contents, and clearing the style bits
            // brings the node back to style 0, the default.
            pNode->AssignFromCmdItem(pCmdItem, NULL);
            pNode->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask);
        }
        UpdateCommandButtons(nCmdID, true);
        return true;
    }
    case idCmdDelete:
        bDelete = true;
        return true;
    case idCmdCopyImage: {
        // The editable icon is preferred when it holds an image; otherwise the icon shown on the
        // toolbar is copied.
        CExtCmdIcon* pIcon = (pIconEditable != NULL && !pIconEditable->IsEmpty())
                                 ? pIconEditable
                                 : pNode->GetToolbarIcon(pCmdItem, false);
        if (pIcon != NULL)
            pIcon->m_bmpNormal.CopyToClipboard(hWndForm);
        return true;
    }
    case idCmdPasteImage:
        if (pIconEditable != NULL && !bmpClipboard.IsEmpty()) {
            // The old image is emptied first, and OnChange is called only once the new bitmap is
            // in place.
            pIconEditable->Empty();
            pIconEditable->m_bmpNormal = bmpClipboard;
            pIconEditable->OnChange();
        }
        UpdateCommandButtons(nCmdID, true);
        return true;
    case idCmdResetImage:
        pNode->ResetIcon();
        UpdateCommandButtons(nCmdID, true);
        return true;
    case idCmdStyleDefault:
    case idCmdStyleTextOnlyInMenus:
    case idCmdStyleTextOnlyAlways:
    case idCmdStyleImageAndText: {
        DWORD dwStyle = 0;
        // The loop needs no bound: the four case labels above are exactly the table's four
        // entries. The table's order differs from that of the ids, so idCmdStyleTextOnlyInMenus
        // (30231) gives 1 and idCmdStyleTextOnlyAlways (30230) gives 2.
        while (kStyleCommands[dwStyle] != nCmdResult)
            dwStyle++;
        // Choosing the style already in use spares the new layout; the result then depends on the
        // rename alone.
        if ((pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask) == dwStyle)
            return bChanged;
        // The old style must be cleared before the new one is set, since the bits are combined:
        // going from 1 to 2 without this step would leave 3.
        pNode->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask);
        pNode->ModifyFlags(dwStyle, 0);
        RelayoutOwner(pOwner);
        return true;
    }
    case idCmdButtonBeginGroup:
        // The item works as a toggle, matching the check mark set when the menu was built.
        if ((pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0)
            pNode->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
        else
            pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart, 0);
        RelayoutOwner(pOwner);
        return true;
    default:
        return bChanged;
    }
}

// Finds the command item in the profile of the bar's window, then shows the shared menu with the
// bar as owner. Without an active node or a bar window the command stays null; a null node makes
// the shared method return false.
bool CExtCustomizeSite::RunButtonContextMenu(CExtCustomizeCmdTreeNode* pNodeInitial,
                                             CExtCustomizeCmdTreeNode* pNodeActive, CExtBarButton* pButton,
                                             bool& bDelete, bool bCanBeginGroup, CExtToolControlBar* pBar)
{
    (void)pButton;
    bDelete = false;
    CExtCmdItem* pCmdItem = NULL;
    if (pNodeActive != NULL && pBar != NULL && pBar->GetSafeHwnd() != NULL) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(pBar->GetSafeHwnd());
        pCmdItem = g_CmdManager->GetCommand(lpszProfile != NULL ? lpszProfile : L"default",
                                            pNodeActive->GetCmdID(false));
    }
    return TrackButtonContextMenu(pNodeInitial, pNodeActive, pCmdItem, bDelete, bCanBeginGroup, pBar);
}

// The entry for menu items: the popup menu is the owner, so the menu text is the one edited. No
// initial node is passed, which leaves the lookup for sub-menu nodes to the shared method; other
// nodes are reset from pCmdItem.
bool CExtCustomizeSite::TrackNodeContextMenu(CExtCustomizeCmdTreeNode* pNode, CExtCmdItem* pCmdItem, bool& bRemove,
                                             bool bNotFirst, CExtPopupMenuWnd* pMenu)
{
    return TrackButtonContextMenu(NULL, pNode, pCmdItem, bRemove, bNotFirst, pMenu);
}
