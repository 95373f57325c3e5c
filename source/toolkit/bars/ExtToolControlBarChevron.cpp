// The toolbar's entries in the chevron's add/remove-buttons submenu: one
// check item per customizable button (checked while the button is shown),
// the toggle that shows or hides the button, and the reset item that asks
// the customize site to restore the bar.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The command of the submenu's reset item.
const UINT kResetToolbarCmdId = 30213;

} // namespace

void CExtToolControlBar::InitAddRemoveButtonsMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL || (m_nCustomizeFlags & customizeEnabled) == 0)
        return;
    // New items go behind the ones the popup already holds. The position moves on only after a
    // successful insertion, so skipped buttons leave no gap: with 2 items present, the first
    // customizable button lands at 2 and the next at 3.
    int nPos = pPopup->GetItemCount();
    const int nCount = GetButtonsCount();
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton == NULL || pButton->IsSeparator() || IsContentExpandButtonAt(i) ||
            pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
            continue;
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
        // A button without a command node, or whose node opts out by flag, cannot be switched by
        // the user and gets no item.
        if (pNode == NULL || (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagNotInAddRemove) != 0)
            continue;
        const UINT nCmdID = pButton->GetCmdID(false);
        if (!pPopup->InsertItem(nCmdID, nPos, NULL, NULL, NULL))
            continue;
        CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(nPos);
        item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled, true);
        // An item with command id 0 stays without a callback; OnAddRemoveButtonToggle rejects such
        // items too.
        if (nCmdID != 0)
            item.m_pCbItemClick = &CExtToolControlBar::OnAddRemoveButtonToggle;
        // The item carries the bare button pointer, which OnAddRemoveButtonToggle casts back, so
        // the button has to outlive the item.
        item.m_lParam = LPARAM(pButton);
        item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked,
                      (pButton->GetStyle() & CExtBarButton::styleHidden) == 0);
        pPopup->SetItemForcedDisplay(nPos, true);
        nPos++;
    }
}

// Flips the item's check mark and brings the button in line with it, then lays the bar out again
// at once. The frame's own layout is left to the timer.
bool CExtToolControlBar::OnAddRemoveButtonToggle(CExtPopupMenuWnd* pPopup, LPVOID pItemData)
{
    (void)pPopup;
    CExtPopupMenuWnd::MENUITEMDATA* pItem = static_cast<CExtPopupMenuWnd::MENUITEMDATA*>(pItemData);
    if (pItem == NULL || pItem->GetCommandId() == 0 || pItem->m_pCbItemClick == NULL)
        return true;
    CExtBarButton* pButton = reinterpret_cast<CExtBarButton*>(pItem->m_lParam);
    CExtToolControlBar* pBar = CExtBarButton::GetSafeBar(pButton);
    // This is the new state, the inverse of the current mark: a checked item gives false here, and
    // its button is hidden below.
    const bool bChecked = (pItem->m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked) == 0;
    pItem->SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, bChecked);
    // The mark has already changed at this point; a button that its bar no longer lists is left
    // alone.
    if (pBar == NULL || pBar->GetButtonIndex(pButton) < 0)
        return true;
    // The hidden style and the visible state change together, since the style is what
    // InitAddRemoveButtonsMenu reads for the next check mark.
    if (bChecked) {
        pButton->ModifyStyle(0, CExtBarButton::styleHidden);
        pButton->SetVisible(true);
    } else {
        pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
        pButton->SetVisible(false);
    }
    if (pBar->GetSafeHwnd() == NULL)
        return true;
    pBar->RecalcButtonsLayout();
    pBar->Invalidate();
    pBar->UpdateWindow();
    // The frame follows once the menu has let go of the input.
    if (!pBar->IsOutsideFrame())
        pBar->SetTimer(timerDelayedFrameLayout, 1, NULL);
    return true;
}

bool CExtToolControlBar::OnResetToolbarCommand(CExtPopupMenuWnd* pPopup, LPVOID pItemData)
{
    CExtPopupMenuWnd::MENUITEMDATA* pItem = static_cast<CExtPopupMenuWnd::MENUITEMDATA*>(pItemData);
    // Only the plain reset item passes. The callback comparison keeps out a button's toggle item
    // that happens to have the same command id.
    if (pPopup == NULL || pItem == NULL || pItem->m_nCmdID != kResetToolbarCmdId || pItem->IsPopup() ||
        pItem->m_pCbItemClick == &CExtToolControlBar::OnAddRemoveButtonToggle)
        return false;
    CExtToolControlBar* pBar = reinterpret_cast<CExtToolControlBar*>(pItem->m_lParam);
    // The site is looked up through the popup's command target window, while the bar to restore
    // comes from the item's parameter.
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(pPopup->GetCommandTargetHwnd());
    if (pSite != NULL && pBar != NULL)
        pSite->ResetToolbar(pBar);
    return false;
}
