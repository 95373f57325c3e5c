// Reading and changing single items of a popup menu.
#include "AfxException.h"
#include "ExtPopupMenuWnd.h"

// Gives access to a popup menu's items by index, with ItemAt as the common bounds check. For an
// index out of range, the getters return a neutral value such as 0, false or an empty string, the
// setters return false, and GetItemData throws. Several setters measure the item again after a
// change, and those that can affect the displayed set also call UpdateDisplayedItems. The last two
// methods scan the whole menu instead of taking an index.
const CExtPopupMenuWnd::MENUITEMDATA* CExtPopupMenuWnd::ItemAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? &m_arrItems[nIndex] : NULL;
}

CExtPopupMenuWnd::MENUITEMDATA* CExtPopupMenuWnd::ItemAt(int nIndex)
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? &m_arrItems[nIndex] : NULL;
}

CExtPopupMenuWnd::MENUITEMDATA& CExtPopupMenuWnd::GetItemData(int nIndex)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    // A reference can't stand for a missing item, so a bad index ends in an exception; callers who
    // are unsure of the index should use ItemAt.
    if (p == NULL)
        AfxThrowNotSupportedException();
    return *p;
}

const CExtPopupMenuWnd::MENUITEMDATA& CExtPopupMenuWnd::GetItemData(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        AfxThrowNotSupportedException();
    return *p;
}

CExtPopupMenuWnd::ItemPaintInfo CExtPopupMenuWnd::GetItem(int nIndex) const
{
    ItemPaintInfo info;
    // For a bad index the caller gets the info as default-constructed.
    if (const MENUITEMDATA* p = ItemAt(nIndex)) {
        info.m_nIconAreaWidth = p->m_nIconAreaWidth;
        info.m_bNoIconColumn = p->IsButtonStyle();
    }
    return info;
}

UINT CExtPopupMenuWnd::GetItemCommandId(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    // 0 means there is no such item, while a sub-menu item reports idSubMenu.
    return p != NULL ? (p->IsPopup() ? idSubMenu : p->GetCommandId()) : 0;
}

CString CExtPopupMenuWnd::GetItemText(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->GetText() : CString();
}

CString CExtPopupMenuWnd::GetItemAccelText(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL ? p->GetAccelText() : CString();
}

bool CExtPopupMenuWnd::SetItemText(int nIndex, LPCTSTR sText)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    // Text after a tab replaces the accelerator too; without a tab the accelerator stays. A
    // separator ignores the text, yet the method still returns true.
    p->SetTextWithAccel(sText);
    p->MeasureItem();
    return true;
}

bool CExtPopupMenuWnd::SetItemAccelText(int nIndex, LPCTSTR sText)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    p->SetAccelText(sText);
    p->MeasureItem();
    UpdateDisplayedItems();
    return true;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::GetItemSubMenu(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    // NULL covers both a bad index and an item that is not a sub-menu.
    return p != NULL && p->IsPopup() ? p->m_pWndChild : NULL;
}

int CExtPopupMenuWnd::GetItemCheck(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return 0;
    // The order decides when several flags are set: radio gives 3, indeterminate 2, plain checked
    // 1. A checked radio item read by UpdateFromMenu carries both f2Checked and f2Radio and so
    // reports 3.
    if ((p->m_nFlags2 & MENUITEMDATA::f2Radio) != 0)
        return 3;
    if ((p->m_nFlags2 & MENUITEMDATA::f2Indeterminate) != 0)
        return 2;
    return (p->m_nFlags2 & MENUITEMDATA::f2Checked) != 0 ? 1 : 0;
}

bool CExtPopupMenuWnd::IsItemDisplayed(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && p->IsDisplayed();
}

bool CExtPopupMenuWnd::SetItemForcedDisplay(int nIndex, bool bForce)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    p->SetFlag1(MENUITEMDATA::f1ForceDisplayed, bForce);
    // The displayed set is worked out again at once, so the forced flag takes effect without a
    // further call.
    UpdateDisplayedItems();
    return true;
}

bool CExtPopupMenuWnd::IsItemEnabled(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && p->IsEnabled();
}

bool CExtPopupMenuWnd::SetItemEnabled(int nIndex, bool bEnabled)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    // Separators are skipped but still count as success. Clearing the flag does not disable every
    // item: IsEnabled stays true for sub-menus and for items with f2AlwaysEnabled.
    if (!p->IsSeparator())
        p->SetFlag2(MENUITEMDATA::f2Enabled, bEnabled);
    return true;
}

bool CExtPopupMenuWnd::IsItemBold(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && (p->m_nFlags1 & MENUITEMDATA::f1Bold) != 0;
}

bool CExtPopupMenuWnd::SetItemBold(int nIndex, bool bBold)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    // Measuring is repeated only when the bold state really changes.
    if (IsItemBold(nIndex) != bBold) {
        p->SetFlag1(MENUITEMDATA::f1Bold, bBold);
        p->MeasureItem();
    }
    return true;
}

bool CExtPopupMenuWnd::IsItemDefault(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && (p->m_nFlags3 & MENUITEMDATA::f3Default) != 0;
}

bool CExtPopupMenuWnd::SetItemDefault(int nIndex, bool bDefault)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    // Default and bold move together, as in UpdateFromMenu. Clearing the default therefore also
    // clears bold, even if it was set separately through SetItemBold.
    p->SetFlag3(MENUITEMDATA::f3Default, bDefault);
    return SetItemBold(nIndex, bDefault);
}

bool CExtPopupMenuWnd::IsItemNoGrayed(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && (p->m_nFlags2 & MENUITEMDATA::f2NoGrayed) != 0;
}

bool CExtPopupMenuWnd::SetItemNoGrayed(int nIndex, bool bNoGrayed)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    p->SetFlag2(MENUITEMDATA::f2NoGrayed, bNoGrayed);
    return true;
}

bool CExtPopupMenuWnd::IsItemButtonStyle(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && p->IsButtonStyle();
}

bool CExtPopupMenuWnd::SetItemButtonStyle(int nIndex, bool bButtonStyle)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    // As with bold, an unchanged style costs no new measuring.
    if (p->IsButtonStyle() != bButtonStyle) {
        p->SetFlag1(MENUITEMDATA::f1ButtonStyle, bButtonStyle);
        p->MeasureItem();
    }
    return true;
}

bool CExtPopupMenuWnd::IsItemRowBreak(int nIndex) const
{
    const MENUITEMDATA* p = ItemAt(nIndex);
    return p != NULL && (p->m_nFlags1 & MENUITEMDATA::f1RowBreak) != 0;
}

bool CExtPopupMenuWnd::SetItemRowBreak(int nIndex, bool bRowBreak)
{
    MENUITEMDATA* p = ItemAt(nIndex);
    if (p == NULL)
        return false;
    p->SetFlag1(MENUITEMDATA::f1RowBreak, bRowBreak);
    return true;
}

CString CExtPopupMenuWnd::GetShownText() const
{
    CString sText;
    for (int i = 0; i < GetItemCount(); ++i) {
        const MENUITEMDATA& item = m_arrItems[i];
        // Hidden items and separators are left out, and each remaining text ends with a newline,
        // the last one included: two items give "Open\nClose\n".
        if (item.IsDisplayed() && !item.IsSeparator())
            sText += item.GetText() + L"\n";
    }
    return sText;
}

bool CExtPopupMenuWnd::IsNothingDisplayed() const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const MENUITEMDATA& item = m_arrItems[i];
        // A displayed separator is enough to make the answer false.
        if (item.IsDisplayed())
            return false;
        // A command item with m_pCbItemCheck set counts against "nothing displayed" even while it
        // is hidden. A menu without items falls through the loop and gives true.
        if (!item.IsSeparator() && !item.IsPopup() && item.m_pCbItemCheck != NULL)
            return false;
    }
    return true;
}
