// The pointer over a menu item with a text field.
#include "ExtPopupMenuEditCursor.h"

// Picks the pointer's shape from its current screen position, turned into client coordinates and
// hit-tested against the menu's items.
bool SetInplaceEditItemCursor(CExtPopupMenuWnd* pMenu)
{
    if (pMenu == NULL || pMenu->GetSafeHwnd() == NULL || pMenu->IsCustomizeMode() ||
        pMenu->IsHelpMode(pMenu->GetSafeHwnd(), HTCLIENT, WM_MOUSEMOVE))
        return false;
    POINT pt = {0, 0};
    if (!::GetCursorPos(&pt))
        return false;
    ::ScreenToClient(pMenu->GetSafeHwnd(), &pt);
    const int nHit = pMenu->HitTest(pt);
    // A hit outside the item range has no item data to read.
    if (nHit < 0 || nHit >= pMenu->GetItemCount())
        return false;
    const CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(nHit);
    if (!item.IsInplaceEdit() || item.m_pCbItemCheck != NULL ||
        (item.m_nInplaceEditFlags & CExtPopupMenuWnd::MENUITEMDATA::editShowOnActivate) == 0)
        return false;
    // This is the rectangle ShowInplaceEdit gives the edit window, so the I-beam matches the
    // field, mirrored or with a combo's button strip left out.
    const CRect rcEdit = item.CalcInplaceEditRect(pMenu->GetItemRect(nHit, true), pMenu->IsRightToLeft());
    if (rcEdit.PtInRect(pt)) {
        ::SetCursor(::LoadCursorW(NULL, IDC_IBEAM));
        return true;
    }
    ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
    return false;
}
