// The backup tab's results: the scanned items in the column tree, one row
// per item with its size, file count, time and what more there is to know
// (excluded, or held back by the scan), folders filled on first expansion.
#include "FrameBackup.h"

#include "FormatSize.h"
#include "FrameBackupTexts.h"
#include "HeldBackText.h"
#include "LangStrings.h"
#include "TimeFormat.h"

namespace {

// An item's row: its column texts joined by tabs, each followed by one.
std::wstring RowText(const std::wstring& name, const SFileItem* item)
{
    STextBuffer size(64);
    FormatSize(&item->Size, size);
    std::wstring row = name + L"\t" + size.Text + L"\t";
    if (item->IsFolder())
        row += std::to_wstring(item->FileCount);
    row += L"\t";
    SYSTEMTIME utc;
    STextBuffer time(128);
    if (FileTimeToSystemTime(&item->LastWrite, &utc))
        row += FormatSystemTime(utc, time);
    else
        row += GetLangString(kTextNotAvailable);
    row += L"\t";
    // An excluded item says so; an item the scan could not take in whole
    // says why.
    if (static_cast<const SBackupItem*>(item)->Excluded)
        row += GetLangString(kTextException);
    else if (HeldBackTextNumber(item->Hold) != -1)
        row += GetLangString(HeldBackTextNumber(item->Hold));
    row += L"\t";
    return row;
}

}  // namespace

void CFrameBackup::ClearResultsTree()
{
    if (m_pResults == nullptr || m_pResults->m_dlgTree.GetSafeHwnd() == NULL)
        return;
    m_pResults->m_dlgTree.ClearItems();
}

void CFrameBackup::ResetResultsTree(const std::wstring& sources, const std::wstring& destination)
{
    ClearResultsTree();
    if (m_pResults == nullptr || m_pResults->m_dlgTree.GetSafeHwnd() == NULL)
        return;
    m_pResults->m_dlgTree.InsertPathsRootItem(sources, destination, ShellIconIndex(L"", FILE_ATTRIBUTE_DIRECTORY));
}

bool CFrameBackup::VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem,
                                   HTREEITEM hParentTree, HTREEITEM* pInsertAfter)
{
    if (m_pResults == nullptr)
        return true;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    const HTREEITEM hParent = hParentTree != NULL ? hParentTree : dlg.m_hRootItem;
    const DWORD_PTR data = reinterpret_cast<DWORD_PTR>(item);
    if (item->IsFolder()) {
        std::wstring name = item->Name;
        if (name.size() == 2 && name[1] == L':')
            name += L'\\';  // a drive root
        // Folders come first and keep their order.
        const HTREEITEM hAfter = pInsertAfter != nullptr && *pInsertAfter != NULL ? *pInsertAfter : TVI_FIRST;
        const HTREEITEM hItem =
            dlg.InsertItem(RowText(name, item).c_str(), ShellIconIndex(name, item->Attributes), hParent, hAfter, data);
        if (pInsertAfter != nullptr)
            *pInsertAfter = hItem;
        // Children are shown on the first expansion.
        if (hItem != NULL && item->HasChildren())
            dlg.InsertItem(L".", -1, hItem, NULL, 0);
    } else {
        dlg.InsertItem(RowText(item->Name, item).c_str(), ShellIconIndex(item->Name, item->Attributes), hParent,
                       TVI_LAST, data);
    }
    return true;
}

void CFrameBackup::FillResults(STaskJob* job)
{
    if (m_pResults == nullptr || m_pResults->m_dlgTree.m_hRootItem == NULL)
        return;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    HTREEITEM hAfter = NULL;
    ForEachResultItem(dlg.m_hRootItem, &hAfter, nullptr, &Items(), false);
    dlg.Tree().Expand(dlg.m_hRootItem, TVE_EXPAND);
}
