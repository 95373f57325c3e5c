// Menu items made from field nodes of a command tree (text fields, list-box
// combos and date combos): the item is bound to the node's value string, and
// every event of its edit, list box or date picker goes on to the customize
// site that serves the window (the tree node is the callbacks' cookie).
#pragma once
#include "ExtPopupMenuWnd.h"
#include "ExtPopupListBoxMenuWnd.h"

class CExtCustomizeCmdTreeNode;

// The edit's callbacks: verification (accepts without a site), the committed
// text, and the site's hook of the edit's window procedure.
bool NodeFieldVerify(CExtPopupMenuWnd::CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextOld,
                     const CString& sTextNew);
void NodeFieldChange(CExtPopupMenuWnd::CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextNew);
bool NodeFieldMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit, LPVOID pCookie);

// A list-box combo's callbacks: the list's events (0 changed, 1 accepted,
// 2 cancelled, 3 closed), its content, and its items' painting and size.
bool NodeListBoxEvent(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, int eSAT);
bool NodeListBoxInit(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie);
bool NodeListBoxDrawItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPDRAWITEMSTRUCT pDIS);
bool NodeListBoxMeasureItem(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, LPMEASUREITEMSTRUCT pMIS);

// A date combo's callbacks: the picker's selection record and its set-up.
bool NodeDateNotify(LPVOID pSelectionEvent, LPVOID pCookie);
bool NodeDateInit(CExtPopupInplaceDatePicker* pPicker, LPVOID pCookie);

// Makes the item an in-place edit item of the field node (flag 0x800): a
// list-box or date combo gets its drop-down as the sub-menu, and the edit is
// bound to the node's value string with the callbacks above. The drop-down
// shows the node's caption and has the given parent menu (else the item's
// menu). False when the drop-down cannot be made.
bool InitFieldItemFromCmdTreeNode(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv,
                                  CExtCustomizeCmdTreeNode* pNode, CExtPopupMenuWnd* pWndParentMenu = NULL);
