// One owner-drawn list-box item measured by the list box's parent, as the
// list box itself asks for it.
#pragma once
#include <afxwin.h>

// False when the parent does not answer WM_MEASUREITEM.
inline bool ExtMeasureListBoxItem(CListBox& wndListBox, CWnd* pParent, int nIndex, MEASUREITEMSTRUCT& mis)
{
    mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = (UINT)wndListBox.GetDlgCtrlID();
    mis.itemID = (UINT)nIndex;
    mis.itemData = (ULONG_PTR)wndListBox.GetItemData(nIndex);
    return pParent->SendMessage(WM_MEASUREITEM, mis.CtlID, (LPARAM)&mis) != 0;
}
