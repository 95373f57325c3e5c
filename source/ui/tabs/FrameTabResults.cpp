// The walk of result items into the results tree.
#include "FrameTab.h"

#include "AfxWaitCursor.h"

void CFrameTab::GetResultItemPath(HTREEITEM hItem, std::wstring& path)
{
    path.clear();
    if (m_pResults == nullptr || hItem == NULL)
        return;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    CTreeCtrl& tree = dlg.Tree();
    const HTREEITEM hRoot = dlg.m_hRootItem;
    for (HTREEITEM h = hItem; h != NULL && h != hRoot;) {
        CString label;
        dlg.GetItemLabel(h, label);
        path.insert(0, static_cast<LPCWSTR>(label));
        h = tree.GetParentItem(h);
        if (h != NULL && h != hRoot)
            path.insert(0, L"\\");
    }
}

void CFrameTab::ForEachResultItem(HTREEITEM hParentTree, HTREEITEM* pInsertAfter, SFileItem* parentItem,
                                  SFileItemVector* items, bool recursive)
{
    if (items == nullptr)
        return;
    CWaitCursor wait;
    std::wstring prefix;
    GetResultItemPath(hParentTree, prefix);
    if (!prefix.empty() && prefix.back() == L'\\')
        prefix.pop_back();
    for (SFileItem* item : *items) {
        const std::wstring path = prefix + L"\\" + item->Name;
        const bool shown = VisitResultItem(path, item, parentItem, hParentTree, pInsertAfter);
        if (!shown && recursive && item->IsFolder() && item->Children != nullptr)
            ForEachResultItem(hParentTree, pInsertAfter, item, item->Children, recursive);
    }
}
