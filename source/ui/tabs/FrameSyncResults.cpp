// The sync tab's results view: how an item is shown, the lazy filling of
// folders, the summary and its counters, and the view filter.
#include "FrameSync.h"

#include "AfxWaitCursor.h"
#include "FormatSize.h"
#include "FrameSyncResultTexts.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "TaskStore.h"

namespace {

// The summary word of each view filter, in command order.
const int32_t kFilterWords[] = {143, 144, 166, 167, 168, 169, 170, 171};

// The filter ids must be consecutive, since they are also used to index kFilterWords and the
// counters in ViewFilterText.
bool IsFilterCommand(UINT id) { return id >= ID_VIEW_ALL && id <= ID_VIEW_EXCEPTIONS; }

}  // namespace

HTREEITEM CFrameSync::InsertRootItem()
{
    if (m_pResults == nullptr)
        return NULL;
    // The paths are masked because this row is visible and a remote path may carry a password.
    return m_pResults->m_dlgTree.InsertPathsRootItem(MaskLocationPassword(m_strLeftJobPath),
                                                     MaskLocationPassword(m_strRightJobPath),
                                                     ShellIconIndex(L"folder", FILE_ATTRIBUTE_DIRECTORY));
}

// The remembered pointers and handles are reset even when there is no window. The held-back cache
// has to go too: a new row could get the handle of a deleted one and would then show the old row's
// reason.
void CFrameSync::ClearResultsTree()
{
    m_pSelectedItem = nullptr;
    m_hSelectedTreeItem = NULL;
    m_hHeldLookup = NULL;
    if (m_pResults == nullptr || m_pResults->m_dlgTree.GetSafeHwnd() == NULL)
        return;
    m_pResults->m_dlgTree.ClearItems();
}

void CFrameSync::ForgetResults()
{
    // The item trees stay until the next scan frees them on the worker (a
    // job may still hold them); nothing shows or applies them meanwhile.
    ClearResultsTree();
    // With the flag off, FillResultsTree leaves the tree empty and ViewFilterText adds no counts.
    m_bHaveResults = false;
}

// Rebuilds the view from both item trees. With recursive set, a folder the filter hides is
// searched for matching content; otherwise only the top level is visited.
void CFrameSync::FillResultsTree(bool recursive)
{
    if (m_pResults == nullptr || m_pResults->m_dlgTree.GetSafeHwnd() == NULL)
        return;
    ClearResultsTree();
    if (!m_bHaveResults)
        return;
    CTreeCtrl& tree = m_pResults->m_dlgTree.Tree();
    tree.SetRedraw(FALSE);
    HTREEITEM root = InsertRootItem();
    // Both passes share the slot, which holds the last folder row, so folders found only on the
    // right follow the left ones and still stand above the files.
    HTREEITEM slot = NULL;
    FillLevel(root, &slot, nullptr, &Items(), recursive);
    FillLevel(root, &slot, nullptr, &RightItems, recursive);
    // Expanded only now, because a tree item without children cannot be expanded.
    tree.Expand(root, TVE_EXPAND);
    tree.SetRedraw(TRUE);
    tree.Invalidate();
}

// Visits one level of items. Content found below a hidden folder goes under the same hParent with
// the same slot, so a filtered view becomes a flat list rather than a tree.
void CFrameSync::FillLevel(HTREEITEM hParent, HTREEITEM* pInsertAfter, SSyncItem* parent, SFileItemVector* items,
                           bool recursive)
{
    if (items == nullptr)
        return;
    CWaitCursor wait;
    for (SFileItem* raw : *items) {
        SSyncItem* item = static_cast<SSyncItem*>(raw);
        // True means the item was dealt with as a row; a folder's content then waits until the
        // user opens it. Only folders without a row are searched further.
        if (VisitResultItem(std::wstring(), item, parent, hParent, pInsertAfter) || !recursive || !item->IsFolder())
            continue;
        // A right folder of a pair is shown through its left one, whose
        // walk brings the content of both; the run does nothing below an
        // excluded folder.
        const bool pairedOnTheLeft = !item->IsLeft() && item->Match != nullptr && item->Match->IsFolder();
        if (pairedOnTheLeft || item->IsExcluded())
            continue;
        FillLevel(hParent, pInsertAfter, item, item->Children, true);
        // Content that exists only in the right folder of the pair is reached through this second
        // walk.
        if (item->IsLeft() && item->Match != nullptr && item->Match->IsFolder())
            FillLevel(hParent, pInsertAfter, item->Match, item->Match->Children, true);
    }
}

// Finds the reason that holds a row back by walking from it up to the root and stopping at the
// nearest one. The last answer is cached because siblings inserted one after another ask about the
// same parent.
int32_t CFrameSync::HeldBackTextOf(HTREEITEM hItem)
{
    if (hItem == m_hHeldLookup && hItem != NULL)
        return m_nHeldLookup;
    int32_t text = -1;
    if (m_pResults != nullptr) {
        CTreeCtrl& tree = m_pResults->m_dlgTree.Tree();
        for (HTREEITEM h = hItem; h != NULL && text == -1; h = tree.GetParentItem(h)) {
            if (const SSyncItem* item = reinterpret_cast<const SSyncItem*>(tree.GetItemData(h)))
                text = OwnHeldBackText(item);
        }
    }
    m_hHeldLookup = hItem;
    m_nHeldLookup = text;
    return text;
}

// Decides whether an item gets a row under the current filter and inserts it. False means that it
// was left out, which lets FillLevel look inside a folder. The item itself may be changed, since
// inherited values are written into it.
bool CFrameSync::VisitResultItem(const std::wstring& path, SFileItem* rawItem, SFileItem* rawParent,
                                 HTREEITEM hParentTree, HTREEITEM* pInsertAfter)
{
    SSyncItem* item = static_cast<SSyncItem*>(rawItem);
    const SSyncItem* parent = static_cast<const SSyncItem*>(rawParent);
    // What an item not compared takes from its folder.
    if (item->Result == COMPARE_NOT_COMPARED && parent != nullptr) {
        // Stored in the item and not just used for the row, so that its own children can inherit
        // from it when it is opened. An exception keeps its action.
        item->Result = parent->Result;
        item->Side = parent->Side;
        if (item->Action != ACTION_EXCLUDED)
            item->Action = parent->Action;
    }
    if (item->Side == kSideUnknown && parent != nullptr)
        item->Side = parent->Side;

    // A right-tree item with a partner is shown through the partner.
    if (item->Side == kSideRight && item->Result != COMPARE_ONE_SIDE_ONLY &&
        item->Result != COMPARE_FILE_LEFT_FOLDER_RIGHT && item->Result != COMPARE_FOLDER_LEFT_FILE_RIGHT &&
        !(item->Action == ACTION_EXCLUDED && item->Match == nullptr))
        return false;

    const bool folder = item->IsFolder();
    // What the scan held back (the item or a folder above it) is a
    // difference no action settles; what an exception leaves out is no
    // difference at all. (The counts come from RecountDifferences.)
    int32_t held = OwnHeldBackText(item);
    // Kept apart from the inherited reason: the differences filter shows an excluded item only if
    // it, or its match, was held back itself, not merely a folder above it.
    const bool ownHeld = held != -1;
    if (held == -1)
        held = HeldBackTextOf(hParentTree);

    // The view filter.
    switch (m_nViewFilter) {
    case ID_VIEW_ALL:
        break;
    case ID_VIEW_DIFFERENCES:
        // A folder is judged by its count of differences, a file by its own result. An equal file
        // stays hidden even when it is held back.
        if (folder ? (item->DiffCount == 0 || (item->IsExcluded() && !ownHeld))
                   : (item->Result == COMPARE_EQUAL || (item->IsExcluded() && !ownHeld)))
            return false;
        break;
    default:
        // The remaining filters follow the action numbers: the command right after
        // ID_VIEW_DIFFERENCES shows action 1, and the last one shows the exceptions.
        if (item->Action != m_nViewFilter - ID_VIEW_DIFFERENCES)
            return false;
        break;
    }

    // The tree item.
    CDlgTreeCtrl& dialog = m_pResults->m_dlgTree;
    // A folder goes behind the last folder and a file to the very end, so folders stay on top even
    // if a file came first. The first folder has no predecessor and takes TVI_FIRST.
    HTREEITEM after = folder ? (*pInsertAfter != NULL ? *pInsertAfter : TVI_FIRST) : TVI_LAST;
    HTREEITEM hItem = dialog.InsertItem(ResultRowText(item, held).c_str(), ShellIconIndex(item->Name, item->Attributes), hParentTree, after,
                                        reinterpret_cast<DWORD_PTR>(item));
    // Reported as dealt with, so the caller does not spread the folder's content over the parent.
    if (hItem == NULL)
        return true;
    if (RowBold(item, held))
        dialog.SetItemBold(hItem, TVIS_BOLD);

    // A folder with content gets a placeholder, so that it can be expanded.
    if (folder) {
        // The placeholder carries no item pointer; that is how RefreshRows tells it from a real
        // row.
        if (item->HasChildren() || (item->Match && item->Match->HasChildren()))
            dialog.InsertItem(L".", -1, hItem, NULL, 0);
        *pInsertAfter = hItem;
    }
    return true;
}

// Fills a folder when it is opened for the first time, replacing the placeholder with the children
// of the item and then those of its match.
LRESULT CFrameSync::OnResultItemExpand(WPARAM wParam, LPARAM lParam)
{
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(lParam);
    // The low two bits hold the action; flags such as TVE_EXPANDPARTIAL lie above them and would
    // spoil a plain comparison.
    if ((wParam & 0x0003) != TVE_EXPAND || hItem == NULL || m_pResults == nullptr)
        return 0;
    CTreeCtrl& tree = m_pResults->m_dlgTree.Tree();
    // The control keeps this state after a collapse, so reopening a folder does not load its rows
    // again.
    if (tree.GetItemState(hItem, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE)
        return 0;
    SSyncItem* folder = reinterpret_cast<SSyncItem*>(tree.GetItemData(hItem));
    if (folder == nullptr || !folder->IsFolder())
        return 0;
    // The folder is still closed while its children go in, so no row moves
    // before it opens; then only its row and those below it are repainted.
    m_pResults->m_dlgTree.DeleteChildren(hItem);
    HTREEITEM slot = NULL;
    if (folder->Children)
        ForEachResultItem(hItem, &slot, folder, folder->Children, false);
    if (folder->Match && folder->Match->Children)
        ForEachResultItem(hItem, &slot, folder->Match, folder->Match->Children, false);
    m_pResults->m_dlgTree.m_ctrlTree.InvalidateRowsFrom(hItem);
    return 0;
}

bool CFrameSync::RowBold(const SSyncItem* item, int32_t held)
{
    if (held != -1 || item->IsExcluded())
        return false;  // nothing will be done to it
    // A planned action makes a folder bold only if some file is left to act on: with 4 files, all
    // 4 excluded and no differences, it stays plain.
    if (item->IsFolder())
        return item->DiffCount > 0 || (item->Action != ACTION_NONE && item->ExcludedCount != item->FileCount);
    return (item->Result != COMPARE_NOT_COMPARED && item->Result != COMPARE_EQUAL) || item->Action != ACTION_NONE;
}

// Brings the loaded rows below hItem up to date, or the whole tree for NULL, without rebuilding
// it. Folders not yet opened hold just a placeholder and get current texts when they are filled.
void CFrameSync::RefreshRows(HTREEITEM hItem)
{
    if (m_pResults == nullptr)
        return;
    CDlgTreeCtrl& dialog = m_pResults->m_dlgTree;
    CTreeCtrl& tree = dialog.Tree();
    for (HTREEITEM h = tree.GetChildItem(hItem != NULL ? hItem : dialog.m_hRootItem); h != NULL;
         h = tree.GetNextSiblingItem(h)) {
        const SSyncItem* item = reinterpret_cast<const SSyncItem*>(tree.GetItemData(h));
        if (item == nullptr)
            continue;  // a folder's placeholder
        const int32_t held = HeldBackTextOf(h);
        const std::wstring text = ResultRowText(item, held);
        // Writing only changed texts spares the control needless repainting.
        if (text != tree.GetItemText(h).GetString())
            tree.SetItemText(h, text.c_str());
        dialog.SetItemBold(h, RowBold(item, held) ? TVIS_BOLD : 0);
        RefreshRows(h);
    }
}

// Counts the files below an excluded folder whatever their own action says. A pair counts once,
// through its left file; a right file counts only if it has no match.
void CFrameSync::CountExcludedFiles(const SSyncItem* folder)
{
    if (folder->Children == nullptr)
        return;
    for (SFileItem* raw : *folder->Children) {
        const SSyncItem* child = static_cast<const SSyncItem*>(raw);
        if (child->IsFolder())
            CountExcludedFiles(child);
        else if (child->IsLeft() || child->Match == nullptr)
            ++m_counters.Excluded;
    }
}

// Adds up what the run would do below a folder: files per action, the space each side needs and
// the bytes to move. It is called once for each side's tree, so each case must look at the side to
// avoid counting a pair twice.
void CFrameSync::CountActions(SSyncItem* folder)
{
    if (folder == nullptr || folder->Children == nullptr)
        return;
    const bool bothRemote = m_runTask.LeftKind != LOCATION_LOCAL && m_runTask.RightKind != LOCATION_LOCAL;
    for (SFileItem* raw : *folder->Children) {
        SSyncItem* child = static_cast<SSyncItem*>(raw);
        if (child->IsFolder()) {
            if (!child->Children)
                continue;
            if (child->IsExcluded()) {
                // The run passes over it, whatever lies below.
                CountExcludedFiles(child);
                continue;
            }
            // Written into the folder because its own children inherit from it in the recursive
            // call. Files have nothing below them, so for them the values are only chosen locally.
            if (child->Result == COMPARE_NOT_COMPARED) {
                child->Action = folder->Action;
                child->Side = folder->Side;
            }
            CountActions(child);
            continue;
        }
        const bool own = child->Result != COMPARE_NOT_COMPARED || child->IsExcluded();
        const uint8_t action = own ? child->Action : folder->Action;
        const bool left = (own ? child->Side : folder->Side) == kSideLeft;
        const int64_t size = child->Size;
        // Between two remote sides each byte counts twice as work: a 10 MB file adds 20 MB to the
        // bytes moved but only 10 MB to the space required.
        const int64_t moved = bothRemote ? size * 2 : size;
        switch (action) {
        case ACTION_COPY_TO_RIGHT:
            // The left file adds its size, and the right file it replaces gives its size back.
            // Copying 30 MB over 20 MB therefore requires 10 MB on the right. ACTION_COPY_TO_LEFT
            // mirrors this.
            if (left) {
                ++m_counters.CopyRight;
                m_counters.RequiredRight += size;
                m_nBytesToRight += moved;
            } else {
                m_counters.RequiredRight -= size;
            }
            break;
        case ACTION_COPY_TO_LEFT:
            if (!left) {
                ++m_counters.CopyLeft;
                m_counters.RequiredLeft += size;
                m_nBytesToLeft += moved;
            } else {
                m_counters.RequiredLeft -= size;
            }
            break;
        case ACTION_DELETE_LEFT:
            if (left) {
                ++m_counters.DeleteLeft;
                m_counters.RequiredLeft -= size;
            }
            break;
        case ACTION_DELETE_RIGHT:
            if (!left) {
                ++m_counters.DeleteRight;
                m_counters.RequiredRight -= size;
            }
            break;
        case ACTION_DELETE_BOTH:
            // The pair counts as one deletion, through the left file, while each side's space is
            // reduced by its own file.
            if (left) {
                ++m_counters.DeleteBoth;
                m_counters.RequiredLeft -= size;
            } else {
                m_counters.RequiredRight -= size;
            }
            break;
        case ACTION_EXCLUDED:
            if (left || child->Match == nullptr)
                ++m_counters.Excluded;
            break;
        default:
            break;
        }
    }
}

// Writes the summary line. Without recount the action counters keep their values, which is enough
// when only the wording or the filter has changed.
void CFrameSync::UpdateSummary(bool recount)
{
    if (recount) {
        m_counters = SActionCounters();
        m_nBytesToLeft = 0;
        m_nBytesToRight = 0;
        // The top levels as the children of stand-in roots of each side.
        for (SFileItemVector* tree : {&Items(), &RightItems}) {
            SSyncItem root;
            root.Attributes = FILE_ATTRIBUTE_DIRECTORY;
            root.Result = COMPARE_BOTH_FOLDERS;
            root.Side = tree == &Items() ? kSideLeft : kSideRight;
            root.Children = tree;
            CountActions(&root);
            root.Children = nullptr;  // not the stand-in's to free
        }
    }
    // A filter value outside the command range falls back to the first word, so the table is not
    // read out of bounds.
    const int32_t word = kFilterWords[IsFilterCommand(m_nViewFilter) ? m_nViewFilter - ID_VIEW_ALL : 0];
    const std::wstring text = std::wstring(GetLangString(13)) + L": " + std::to_wstring(Counters.DiffCount) +
                              L"  |  " + GetLangString(14) + L"   " + SizeText(m_counters.RequiredLeft) + L" : " +
                              SizeText(m_counters.RequiredRight) + L"  |  " + GetLangString(33) + L"   " +
                              SizeText(Counters.LeftTotal) + L" : " + SizeText(Counters.RightTotal) + L" -- " +
                              GetLangString(142) + L": " + GetLangString(word);
    SetHint(text.c_str());
}

std::wstring CFrameSync::ViewFilterText(UINT id, bool& enabled)
{
    std::wstring text;
    if (HasLoadedTexts()) {
        if (const wchar_t* loaded = FindLoadedText(static_cast<int32_t>(id) + kLangControlIdOffset))
            text = loaded;
    } else if (CMenu* popup = m_menuView.GetSafeHmenu() ? m_menuView.GetSubMenu(0) : nullptr) {
        CString itemText;
        popup->GetMenuString(id, itemText, MF_BYCOMMAND);
        text = itemText.GetString();
    }
    enabled = true;
    // The "all" entry has no counter, and its index below would be -1. Without results there are
    // no counts to show, and the entry stays enabled.
    if (id == ID_VIEW_ALL || !m_bHaveResults)
        return text;
    // The order must match the filter commands from ID_VIEW_DIFFERENCES on; the index is the
    // distance from that id.
    const int64_t counters[] = {Counters.DiffCount,    m_counters.CopyRight,   m_counters.CopyLeft,
                                m_counters.DeleteLeft, m_counters.DeleteRight, m_counters.DeleteBoth,
                                m_counters.Excluded};
    const int64_t count = counters[id - ID_VIEW_DIFFERENCES];
    text += L" (" + std::to_wstring(count) + L")";
    // A filter that would show nothing cannot be chosen.
    enabled = count != 0;
    return text;
}

void CFrameSync::OnUpdateViewFilter(CCmdUI* pCmdUI)
{
    bool enabled = true;
    const std::wstring text = ViewFilterText(pCmdUI->m_nID, enabled);
    if (CMenu* popup = m_menuView.GetSafeHmenu() ? m_menuView.GetSubMenu(0) : nullptr)
        pCmdUI->SetCheck((popup->GetMenuState(pCmdUI->m_nID, MF_BYCOMMAND) & MF_CHECKED) ? 1 : 0);
    pCmdUI->SetText(text.c_str());
    pCmdUI->Enable(enabled);
}

// Switches the filter, remembers it in the settings and has the view refilled by a queued job
// instead of filling it here.
void CFrameSync::OnViewFilter(UINT nId)
{
    if (!IsFilterCommand(nId))
        return;
    if (CMenu* popup = m_menuView.GetSafeHmenu() ? m_menuView.GetSubMenu(0) : nullptr) {
        // All entries are set in turn, so the former choice loses its mark.
        for (UINT id = ID_VIEW_ALL; id <= ID_VIEW_EXCEPTIONS; ++id)
            popup->CheckMenuItem(id, MF_BYCOMMAND | (id == nId ? MF_CHECKED : MF_UNCHECKED));
    }
    m_nViewFilter = static_cast<int32_t>(nId);
    if (m_pTaskStore != nullptr) {
        m_pTaskStore->Disp = m_nViewFilter;
        m_pTaskStore->SaveSettings();
    }
    // Reset before the job is queued, so that an earlier cancel does not end it at once.
    ResetCancel();
    m_nLastQueuedKind = JOB_REFRESH_VIEW;
    m_nStartedJobs = 0;
    QueueTabJob(MakeSideJob(JOB_REFRESH_VIEW, true, kStartUser), true);
}
