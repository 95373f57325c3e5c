/*
 * Keeps the dialog's pages as items of a tool box, under one group that the first added page
 * creates. Each item carries its page's pointer as its LPARAM, and the lookups walk the group's
 * chain of siblings comparing that value. SelectPage marks the item and then goes through
 * OnItemSelected, which hands the stored pointer to the parent dialog's ShowPage. The items are
 * emptied when the window is attached and again when it is destroyed, so pages have to be added
 * after the window exists.
 */
#include "ExtRibbonOptionsTabsWnd.h"

#include "ExtRibbonOptionsDialog.h"
#include "ExtRibbonOptionsPage.h"

IMPLEMENT_DYNCREATE(CExtRibbonOptionsTabsWnd, CExtRibbonGalleryWnd)

namespace {
const wchar_t kPageGroupText[] = L"Gallery group";
} // namespace

CExtToolBoxWnd::TOOLBOX_ITEM_DATA* CExtRibbonOptionsTabsWnd::GetPageGroup() const
{
    TOOLBOX_ITEM_DATA* pRoot = GetRootItem();
    return pRoot != NULL ? pRoot->m_pFirstChild : NULL;
}

CExtToolBoxWnd::TOOLBOX_ITEM_DATA* CExtRibbonOptionsTabsWnd::FindPageItem(const CExtRibbonOptionsPage* pPage) const
{
    if (pPage == NULL)
        return NULL;
    TOOLBOX_ITEM_DATA* pGroup = GetPageGroup();
    for (TOOLBOX_ITEM_DATA* pItem = pGroup != NULL ? pGroup->m_pFirstChild : NULL; pItem != NULL;
         pItem = pItem->m_pNext) {
        if (pItem->GetLParam() == reinterpret_cast<LPARAM>(pPage))
            return pItem;
    }
    return NULL;
}

// Counts along the sibling chain, so the third page added gives 2; a null page or a missing group
// gives -1.
int CExtRibbonOptionsTabsWnd::FindPage(const CExtRibbonOptionsPage* pPage) const
{
    if (pPage == NULL)
        return -1;
    TOOLBOX_ITEM_DATA* pGroup = GetPageGroup();
    int nIndex = 0;
    for (TOOLBOX_ITEM_DATA* pItem = pGroup != NULL ? pGroup->m_pFirstChild : NULL; pItem != NULL;
         pItem = pItem->m_pNext, ++nIndex) {
        if (pItem->GetLParam() == reinterpret_cast<LPARAM>(pPage))
            return nIndex;
    }
    return -1;
}

bool CExtRibbonOptionsTabsWnd::AddPage(CExtRibbonOptionsPage* pPage, const CExtCmdIcon* pIcon, bool bSelect)
{
    if (pPage == NULL || FindPage(pPage) >= 0)
        return false;
    TOOLBOX_ITEM_DATA* pGroup = GetPageGroup();
    if (pGroup == NULL) {
        pGroup = InsertItem(GetRootItem(), kPageGroupText, NULL, -1, false);
        if (pGroup == NULL)
            return false;
        ExpandGroup(pGroup, 2, false);
        SelectItem(pGroup, false, false);
    }
    TOOLBOX_ITEM_DATA* pItem = InsertItem(pGroup, pPage->m_strTitle, pIcon, -1, GetSafeHwnd() != NULL);
    if (pItem == NULL)
        return false;
    // FindPage and FindPageItem recognise the item by this value alone, so the duplicate check
    // above depends on it.
    pItem->SetLParam(reinterpret_cast<LPARAM>(pPage));
    // This marks the item without calling OnItemSelected; SelectPage is the call that also shows
    // the page.
    if (bSelect)
        pItem->ModifyState(itemSelected, 0);
    return true;
}

bool CExtRibbonOptionsTabsWnd::SelectPage(CExtRibbonOptionsPage* pPage)
{
    TOOLBOX_ITEM_DATA* pItem = FindPageItem(pPage);
    if (pItem == NULL)
        return false;
    pItem->ModifyState(itemSelected, 0);
    // Also when the item was selected already: the page shows either way.
    OnItemSelected(NULL, pItem);
    if (GetSafeHwnd() != NULL)
        UpdateToolBox(true, true);
    return true;
}

void CExtRibbonOptionsTabsWnd::RemoveAllPages() { RemoveAllItems(GetSafeHwnd() != NULL); }

void CExtRibbonOptionsTabsWnd::PreSubclassWindow()
{
    CExtRibbonGalleryWnd::PreSubclassWindow();
    RemoveAllPages();
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    ModifyToolBoxStyle(kPageListToolBoxStyle, 0, false);
}

void CExtRibbonOptionsTabsWnd::OnItemSelected(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    (void)pOld;
    // Without a window there is no parent dialog to ask, and a zero value means the item stands
    // for no page.
    if (GetSafeHwnd() == NULL || pNew == NULL || pNew->GetLParam() == 0)
        return;
    CExtRibbonOptionsDialog* pDialog = DYNAMIC_DOWNCAST(CExtRibbonOptionsDialog, GetParent());
    if (pDialog != NULL)
        pDialog->ShowPage(reinterpret_cast<CExtRibbonOptionsPage*>(pNew->GetLParam()));
}

LRESULT CExtRibbonOptionsTabsWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The items go before the base class handles the message, while the window handle is still
    // valid.
    if (nMsg == WM_DESTROY)
        RemoveAllPages();
    return CExtRibbonGalleryWnd::WindowProc(nMsg, wParam, lParam);
}
