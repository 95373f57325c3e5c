// Field nodes of a command tree as menu items: the item's edit is bound to
// the node's value string, a list-box or date combo gets its drop-down as
// the item's sub-menu, and their events go on to the customize site.
#include "ExtPopupMenuFieldNode.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuInplaceEdit.h"
#include "ExtReceiverCommand.h"

namespace {

// Binds a menu item to a command tree node by installing callbacks whose cookie is the node.
// InitFieldItemFromCmdTreeNode does the set-up; the callbacks later get a window and that cookie,
// look up the customize site from the window on each call and hand the event over. The item and
// its drop-down keep plain pointers to the node, and the item one to the node's value string, so
// the node must outlive them. With no site found, edited text is still accepted and stored in the
// node.
const DWORD kDatePickerWindowStyle = 0x52000000; // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN
const DWORD kDatePickerStyleDefault = 7703;

// The cast back is valid because the cookies set below are exactly node pointers; a null cookie
// gives a null node, which NodeFieldChange and NodeListBoxEvent test before they write to it.
CExtCustomizeCmdTreeNode* NodeOf(LPVOID pCookie) { return static_cast<CExtCustomizeCmdTreeNode*>(pCookie); }

// The site serving the window: the one registered for it or one of its
// parents (a menu's parent is its owner), else the site the menu holding it
// remembered when it was opened.
CExtCustomizeSite* SiteServing(HWND hWnd)
{
    if (CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(hWnd))
        return pSite;
    // FromHandlePermanent finds just the windows that already have an MFC object, so the walk
    // makes no temporary wrappers. The first menu met ends the search, even when the site it
    // remembers is null.
    for (HWND h = hWnd; h != NULL && ::IsWindow(h); h = ::GetParent(h))
        if (auto* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(h)))
            return pMenu->GetCustomizeSite();
    return NULL;
}

// A list-box combo's drop-down: the site's, else the toolkit's list-box
// menu with the node's callbacks and size.
CExtPopupMenuWnd* MakeListBoxDropDown(CExtCustomizeSite* pSite, HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode,
                                      CObject* pQuerySrc)
{
    CExtPopupListBoxMenuWnd* pPopup = DYNAMIC_DOWNCAST(
        CExtPopupListBoxMenuWnd,
        CExtPopupMenuWnd::InstantiatePopupMenu(hWndCmdRecv, RUNTIME_CLASS(CExtPopupListBoxMenuWnd), pQuerySrc, 0));
    if (pPopup == NULL)
        return NULL;
    // The popup's own styles are the starting value. The site is asked before
    // SetListBoxParameters, which takes the style together with the node's parameter.
    DWORD dwStyle = pPopup->m_dwListBoxStyles;
    if (pSite != NULL)
        pSite->OnTextFieldListBoxQueryStyle(NULL, pNode, dwStyle);
    pPopup->SetListBoxParameters(pNode->GetLParam(), dwStyle);
    pPopup->m_pCbListBoxSelection = &NodeListBoxEvent;
    pPopup->m_pSelectionCookie = pNode;
    pPopup->m_pCbInitListBoxContent = &NodeListBoxInit;
    pPopup->m_pInitListBoxCookie = pNode;
    pPopup->m_pCbListBoxItemDraw = &NodeListBoxDrawItem;
    pPopup->m_pCbListBoxItemMeasure = &NodeListBoxMeasureItem;
    // One cookie field serves both item callbacks, drawing and measuring.
    pPopup->m_pListBoxItemCookie = pNode;
    // The size is settled in steps: the site's measure, then the node's own size if the site gave
    // nothing on both axes, then a fallback for each axis. A site answer of 0 by 120 is therefore
    // not replaced by the node's size: the height stays 120 and the width becomes the field's.
    CSize size = pSite != NULL ? pSite->MeasureFieldListBoxMenu(NULL, pNode) : CSize(0, 0);
    if (size.cx == 0 && size.cy == 0)
        size = CSize(pNode->DropDownWidthGet(), pNode->DropDownHeightMaxGet());
    // The node's width codes (-2 as wide as the field, -1 the widest item)
    // are no size: the list then takes the field's width.
    if (size.cx <= 0)
        size.cx = pNode->TextFieldWidthGet();
    // A height of zero or less is no usable size either, so the list gets a fixed one.
    if (size.cy <= 0)
        size.cy = 250;
    pPopup->m_sizeChildControl = size;
    return pPopup;
}

// A date combo's drop-down: the site's, else the toolkit's date-picker menu
// with the node's callbacks and the site's grid and style.
CExtPopupMenuWnd* MakeDateDropDown(CExtCustomizeSite* pSite, HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode,
                                   CObject* pQuerySrc)
{
    // These values stand when no site is there to be asked.
    CSize sizeGridMin(1, 1), sizeGridMax(1, 1);
    DWORD dwPickerStyle = kDatePickerStyleDefault;
    if (pSite != NULL)
        pSite->OnDateFieldQueryGridAndStyle(NULL, pNode, sizeGridMin, sizeGridMax, dwPickerStyle);
    CExtPopupDatePickerMenuWnd* pPopup = DYNAMIC_DOWNCAST(
        CExtPopupDatePickerMenuWnd,
        CExtPopupMenuWnd::InstantiatePopupMenu(hWndCmdRecv, RUNTIME_CLASS(CExtPopupDatePickerMenuWnd), pQuerySrc, 0));
    if (pPopup == NULL)
        return NULL;
    pPopup->SetPickerParameters(pNode->GetLParam(), sizeGridMin, kDatePickerWindowStyle, dwPickerStyle);
    pPopup->m_pCbDatePickerInit = &NodeDateInit;
    pPopup->m_pDatePickerInitCookie = pNode;
    pPopup->m_pCbDatePickerSelection = &NodeDateNotify;
    pPopup->m_pDatePickerSelectionCookie = pNode;
    return pPopup;
}

} // namespace

// The site's verdict decides. The edit's Commit passes the same string as old and new text for its
// last check, so a site must expect calls in which nothing has changed.
bool NodeFieldVerify(CExtPopupMenuWnd::CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextOld,
                     const CString& sTextNew)
{
    CExtCustomizeSite* pSite = SiteServing(edit.GetSafeHwnd());
    return pSite == NULL || pSite->OnTextFieldVerify(NULL, NodeOf(pCookie), sTextOld, sTextNew);
}

// Reached from the edit's Commit once the text was accepted. With a site, storing is left to
// SetTextFieldText, which gets the current value beside the new one, so the node's string is not
// written here first.
void NodeFieldChange(CExtPopupMenuWnd::CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextNew)
{
    CExtCustomizeCmdTreeNode* pNode = NodeOf(pCookie);
    if (pNode == NULL)
        return;
    CExtCustomizeSite* pSite = SiteServing(edit.GetSafeHwnd());
    if (pSite != NULL)
        pSite->SetTextFieldText(NULL, pNode, pNode->GetValueString(), sTextNew);
    else
        // Without a site the committed text is kept all the same.
        pNode->GetValueString() = sTextNew;
}

// The edit's WindowProc calls this before its own handling: true means lResult is the answer and
// the edit does nothing more with the message. Letting the site query through would start another
// lookup from inside the lookup.
bool NodeFieldMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit, LPVOID pCookie)
{
    // The site lookup itself may send the query; a hidden edit is idle.
    if (message == CExtCustomizeSite::g_nMsgQueryCustomizeSite || !::IsWindowVisible(edit.GetSafeHwnd()))
        return false;
    CExtCustomizeSite* pSite = SiteServing(edit.GetSafeHwnd());
    return pSite != NULL &&
           pSite->OnTextFieldWndProcHook(lResult, message, wParam, lParam, edit, NULL, NodeOf(pCookie));
}

// Acceptance is the one event with a default action here; for the others the answer is the site's,
// or false without a site.
bool NodeListBoxEvent(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, int eSAT)
{
    CExtCustomizeCmdTreeNode* pNode = NodeOf(pCookie);
    CExtCustomizeSite* pSite = SiteServing(wndListBox.GetSafeHwnd());
    switch (eSAT) {
    case CExtPopupInplaceListBox::selChanged:
        return pSite != NULL && pSite->OnTextFieldListBoxSelChange(NULL, pNode, wndListBox);
    case CExtPopupInplaceListBox::selAccepted: {
        if (pSite != NULL && pSite->OnTextFieldListBoxSelEndOK(NULL, pNode, wndListBox))
            return true;
        // The chosen string becomes the field's text.
        const int nSel = wndListBox.GetCurSel();
        // GetCurSel answers -1 when nothing is selected, and a list without LBS_HASSTRINGS returns
        // item data instead of text, so both cases are ruled out before the node's string is
        // written.
        if (pNode != NULL && nSel >= 0 && (wndListBox.GetStyle() & LBS_HASSTRINGS) != 0)
            wndListBox.GetText(nSel, pNode->GetValueString());
        // Storing the text does not count as handling the event, so the answer is the same as when
        // nothing was stored.
        return false;
    }
    case CExtPopupInplaceListBox::selCancelled:
        return pSite != NULL && pSite->OnTextFieldListBoxSelEndCancel(NULL, pNode, wndListBox);
    case CExtPopupInplaceListBox::selCancelledByClosing:
        return pSite != NULL && pSite->OnTextFieldListBoxClose(NULL, pNode, wndListBox);
    default:
        return false;
    }
}

// The content comes from the site alone; without one nothing is added here and the answer is
// false.
bool NodeListBoxInit(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie)
{
    CExtCustomizeSite* pSite = SiteServing(wndListBox.GetSafeHwnd());
    return pSite != NULL && pSite->OnTextFieldListBoxInit(NULL, NodeOf(pCookie), wndListBox);
}

// The site may paint the item itself; if it declines, the default painting runs with the spacing
// the site gives for this node. Without a site there is no spacing to ask for, so neither happens.
bool NodeListBoxDrawItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPDRAWITEMSTRUCT pDIS)
{
    CExtCustomizeSite* pSite = SiteServing(wndListBox.GetSafeHwnd());
    if (pSite == NULL)
        return false;
    if (pSite->OnTextFieldListBoxItemDraw(NULL, NodeOf(pCookie), wndListBox, pDIS))
        return true;
    return CExtPopupInplaceListBox::DefaultDrawItem(wndListBox, pDIS,
                                                    pSite->QueryTextFieldSpacing(NULL, NodeOf(pCookie)));
}

// Uses the same order and the same spacing query as NodeListBoxDrawItem. The two must stay alike,
// or the measured height would not fit what the default painting draws.
bool NodeListBoxMeasureItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPMEASUREITEMSTRUCT pMIS)
{
    CExtCustomizeSite* pSite = SiteServing(wndListBox.GetSafeHwnd());
    if (pSite == NULL)
        return false;
    if (pSite->OnTextFieldListBoxItemMeasure(NULL, NodeOf(pCookie), wndListBox, pMIS))
        return true;
    return CExtPopupInplaceListBox::DefaultMeasureItem(wndListBox, pMIS,
                                                       pSite->QueryTextFieldSpacing(NULL, NodeOf(pCookie)));
}

// The record is read here just for the picker's window, from which the site is found; the site
// receives the original pointer. The cast relies on the picker menu passing a
// SELECTION_EVENT_DATA.
bool NodeDateNotify(LPVOID pSelectionEvent, LPVOID pCookie)
{
    if (pSelectionEvent == NULL)
        return false;
    const auto* pData = static_cast<const CExtDatePickerWnd::SELECTION_EVENT_DATA*>(pSelectionEvent);
    CExtCustomizeSite* pSite = SiteServing(pData->m_hWndPicker);
    return pSite != NULL && pSite->OnDateFieldNotify(NULL, NodeOf(pCookie), pSelectionEvent);
}

bool NodeDateInit(CExtPopupInplaceDatePicker* pPicker, LPVOID pCookie)
{
    if (pPicker == NULL)
        return false;
    CExtCustomizeSite* pSite = SiteServing(pPicker->GetSafeHwnd());
    return pSite != NULL && pSite->OnDateFieldEvent(NULL, NodeOf(pCookie), *pPicker);
}

// The drop-down comes first because it is the step that can fail; the edit is bound after it.
// After a false answer the item already refers to the node and has lost its earlier sub-menu, but
// this call has bound no edit to it, so it must not be used as a field item. The node must not be
// null, as its flags are read at once.
bool InitFieldItemFromCmdTreeNode(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv,
                                  CExtCustomizeCmdTreeNode* pNode, CExtPopupMenuWnd* pWndParentMenu)
{
    const DWORD dwFlags = pNode->GetFlags();
    const bool bListBox = (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagTextFieldListBox) != 0;
    const bool bDate = (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagDateField) != 0;
    // There is no edit or drop-down window yet, so the search starts from the receiver instead of
    // going through SiteServing.
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(hWndCmdRecv);
    item.m_pCmdNode = pNode;
    const CString sMenuText = pNode->GetTextInMenu(CommandOf(hWndCmdRecv, pNode->GetCmdID(false)));
    if (bListBox || bDate) {
        if (bListBox && !item.m_iconPopup.IsEmpty())
            item.m_iconPopup.Empty();
        item.DestroyPopup();
        CExtPopupMenuWnd* pDropDown =
            pSite != NULL ? pSite->OnTextFieldCreateDropPopup(NULL, pNode, hWndCmdRecv, true) : NULL;
        // A drop-down supplied by the site is used as it is. OnFieldPopupCreated is called just
        // for one made here, which gives the site a chance to adjust it. If a node has both flags,
        // the list box wins.
        if (pDropDown == NULL) {
            pDropDown = bListBox ? MakeListBoxDropDown(pSite, hWndCmdRecv, pNode, item.m_pOwner)
                                 : MakeDateDropDown(pSite, hWndCmdRecv, pNode, item.m_pOwner);
            if (pDropDown != NULL && pSite != NULL)
                pSite->OnFieldPopupCreated(NULL, pNode, pDropDown);
        }
        if (pDropDown == NULL)
            return false;
        // The drop-down takes the item's receiver.
        if (!item.SetPopup(item.m_nItemIndex, sMenuText, NULL, pDropDown)) {
            // The item did not take the drop-down, so it still has to be deleted here.
            delete pDropDown;
            return false;
        }
        pDropDown->SetMenuCaption(pNode->GetPopupText());
        pDropDown->m_pWndParentMenu = pWndParentMenu != NULL ? pWndParentMenu : item.m_pOwner;
    } else {
        item.m_nCmdID = pNode->GetCmdID(false);
        item.m_sItemText = sMenuText;
        item.UpdateAccessKey();
    }
    // This must stay a reference to the node's own string: its address is kept in the item, and
    // the address of a local copy would dangle once this function returns.
    CString& sValue = pNode->GetValueString();
    if (pSite != NULL)
        pSite->OnTextFieldInplaceTextGet(NULL, pNode, sValue);
    item.m_pInplaceEditStr = &sValue;
    item.m_pCbVerifyTextInput = &NodeFieldVerify;
    item.m_pCbPutTextInputResult = &NodeFieldChange;
    item.m_pCbInplaceEditWndProc = &NodeFieldMessage;
    item.m_pInplaceEditCbCookie = pNode;
    item.m_nInplaceEditWidth = pNode->TextFieldWidthGet();
    item.MeasureItem();
    // A read-only field does not open its edit on activation. SetInplaceEditItemCursor tests the
    // same flag, so such a field gets no I-beam either.
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagTextFieldReadOnly) != 0)
        item.m_nInplaceEditFlags &= (BYTE)~CExtPopupMenuWnd::MENUITEMDATA::editShowOnActivate;
    else
        item.m_nInplaceEditFlags |= CExtPopupMenuWnd::MENUITEMDATA::editShowOnActivate;
    item.SetFlag1(CExtPopupMenuWnd::MENUITEMDATA::f1Displayed, true);
    item.m_sAccelText.Empty();
    // The accelerator text was cleared after the first measuring, so the item is measured again in
    // its final state.
    item.MeasureItem();
    return true;
}
