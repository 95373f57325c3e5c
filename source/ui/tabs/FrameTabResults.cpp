// The walk of result items into the results tree.
#include "FrameTab.h"

#include "AfxWaitCursor.h"
#include "EnumFiles.h"
#include "ResultIconList.h"

#include <shellapi.h>

#include <cwctype>
#include <map>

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

int CFrameTab::ShellIconIndex(const std::wstring& name, DWORD attributes)
{
    // Without reading the file the icon depends on the extension and the
    // folder bit only: one shell call per kind, not per item.
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::wstring key = folder ? L"/" : L"";
    const size_t dot = name.rfind(L'.');
    if (!folder && dot != std::wstring::npos && name.find(L'\\', dot) == std::wstring::npos)
        for (size_t i = dot; i < name.size(); ++i)
            key += static_cast<wchar_t>(towlower(name[i]));
    static std::map<std::wstring, int> s_indexes;
    const auto found = s_indexes.find(key);
    if (found != s_indexes.end())
        return found->second;
    SHFILEINFOW info = {};
    const std::wstring probe = folder ? L"folder" : L"file" + key;
    ::SHGetFileInfoW(probe.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    const int index = ResultIconList::Adopt(info.iIcon);
    s_indexes[key] = index;
    return index;
}

LRESULT CFrameTab::OnResultItemExpand(WPARAM wParam, LPARAM lParam)
{
    const HTREEITEM hItem = reinterpret_cast<HTREEITEM>(lParam);
    if (m_pResults == nullptr || hItem == NULL || (wParam & (TVE_EXPAND | TVE_COLLAPSE | TVE_TOGGLE)) != TVE_EXPAND)
        return 0;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    CTreeCtrl& tree = dlg.Tree();
    // Filled once: while the placeholder (the only child without data) is
    // there. A tab that could not fill it at a first expansion fills it at
    // a later one.
    const HTREEITEM hFirstChild = tree.GetChildItem(hItem);
    if (hFirstChild == NULL || tree.GetItemData(hFirstChild) != 0)
        return 0;
    SFileItem* folder = reinterpret_cast<SFileItem*>(tree.GetItemData(hItem));
    if (folder == nullptr || !folder->IsFolder() || !folder->HasChildren())
        return 0;
    // The folder is still closed while its children go in, so no row moves
    // before it opens; then only its row and those below it are repainted.
    dlg.DeleteChildren(hItem);
    HTREEITEM hInsertAfter = NULL;
    ForEachResultItem(hItem, &hInsertAfter, folder, folder->Children, false);
    dlg.m_ctrlTree.InvalidateRowsFrom(hItem);
    return 0;
}

LRESULT CFrameTab::OnCancelJob(WPARAM wParam, LPARAM lParam)
{
    if (CEnumFiles* engine = dynamic_cast<CEnumFiles*>(&TaskEngine()))
        engine->SkipEvent().Set();
    return 0;
}
