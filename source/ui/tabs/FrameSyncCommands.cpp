// The sync tab's results menu: opening items, changing the action of an
// item (and of everything under a folder) before the apply, and exclusions.
// Items the compare held back keep their place out of every action.
#include "FrameSync.h"

#include <shellapi.h>

#include <functional>

#include "DlgTreeRightClick.h"
#include "FrameSyncResultTexts.h"
#include "FrameSyncSeams.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "SyncDifferences.h"

namespace {

// Names the commands that change what the apply will do. The menu and OnResultCommand both use it
// to block them on held back items; opening an item and ID_RESULT_EXCLUDE_ALL are not among them
// and stay available.
bool IsActionCommand(UINT id)
{
    switch (id) {
    case ID_RESULT_DELETE_LEFT:
    case ID_RESULT_DELETE_RIGHT:
    case ID_RESULT_DELETE_BOTH:
    case ID_RESULT_COPY_TO_LEFT:
    case ID_RESULT_COPY_TO_RIGHT:
    case ID_RESULT_USE_SETTINGS:
    case ID_RESULT_EXCLUDE:
        return true;
    default:
        return false;
    }
}

bool SameName(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// Both selection fields are cleared first, so a failed call leaves no old item behind. A row
// without item data keeps its tree handle but returns false, and no menu is shown for it.
bool CFrameSync::SelectResultItem(HTREEITEM hItem)
{
    m_pSelectedItem = nullptr;
    m_hSelectedTreeItem = NULL;
    if (hItem == NULL || m_pResults == nullptr)
        return false;
    m_hSelectedTreeItem = hItem;
    m_pSelectedItem = reinterpret_cast<SSyncItem*>(m_pResults->m_dlgTree.Tree().GetItemData(hItem));
    return m_pSelectedItem != nullptr;
}

void CFrameSync::PrepareResultMenu(CMenu& popup)
{
    const SSyncItem* item = m_pSelectedItem;
    if (item == nullptr || m_bBusy)
        return;
    // Without a match, whatever needs the other side is disabled. An item found only on the left
    // loses open right, delete right, copy to left and delete both.
    if (item->Match == nullptr) {
        const UINT oneSided[] = {
            item->IsLeft() ? UINT(ID_RESULT_OPEN_RIGHT) : UINT(ID_RESULT_OPEN_LEFT),
            item->IsLeft() ? UINT(ID_RESULT_DELETE_RIGHT) : UINT(ID_RESULT_DELETE_LEFT),
            item->IsLeft() ? UINT(ID_RESULT_COPY_TO_LEFT) : UINT(ID_RESULT_COPY_TO_RIGHT),
            UINT(ID_RESULT_DELETE_BOTH),
        };
        for (UINT id : oneSided) popup.EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED);
    }
    // OpenResultItem hands a backslash path to the shell, which only suits a local side.
    if (m_pTask != nullptr && m_pTask->LeftKind != LOCATION_LOCAL)
        popup.EnableMenuItem(ID_RESULT_OPEN_LEFT, MF_BYCOMMAND | MF_DISABLED);
    if (m_pTask != nullptr && m_pTask->RightKind != LOCATION_LOCAL)
        popup.EnableMenuItem(ID_RESULT_OPEN_RIGHT, MF_BYCOMMAND | MF_DISABLED);
    // What the scan did not see is never acted on, nor anything under it;
    // the run passes over everything below an excluded folder.
    if (HeldBackTextOf(m_hSelectedTreeItem) != -1 || InsideExcludedFolder(item)) {
        // The loop depends on all action ids lying between these two; IsActionCommand passes over
        // others in the range.
        for (UINT id = ID_RESULT_DELETE_LEFT; id <= ID_RESULT_EXCLUDE; ++id)
            if (IsActionCommand(id))
                popup.EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED);
    }
}

LRESULT CFrameSync::OnResultContextMenu(WPARAM wParam, LPARAM lParam)
{
    if (!SelectResultItem(reinterpret_cast<HTREEITEM>(lParam)))
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_SYNC_RESULTS_MENU))
        return 0;
    CMenu* popup = menu.GetSubMenu(0);
    // While the menu is up, OnUpdateResultCommand reads the disabled marks through this pointer.
    // The popup belongs to the local menu object, so the pointer is cleared before that is
    // destroyed.
    m_pContextMenu = popup;
    PrepareResultMenu(*popup);
    const POINT point = TreeMenuPoint(m_pResults->m_dlgTree.Tree().GetSafeHwnd(), m_hSelectedTreeItem, wParam);
    // Windows closes a popup menu on a click elsewhere only if its owner is the foreground window.
    // The WM_NULL posted afterwards is the usual companion to this call.
    SetForegroundWindow();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    m_pContextMenu = nullptr;
    PostMessage(WM_NULL, 0, 0);
    menu.DestroyMenu();
    return 0;
}

void CFrameSync::OnUpdateResultCommand(CCmdUI* pCmdUI)
{
    if (HasLoadedTexts()) {
        if (const wchar_t* text = FindLoadedText(static_cast<int32_t>(pCmdUI->m_nID) + kLangControlIdOffset))
            pCmdUI->SetText(text);
    }
    // Enable would undo the marks set by PrepareResultMenu, so they are read back and kept. A busy
    // tab disables everything here, as PrepareResultMenu sets no marks then.
    if (m_pContextMenu != nullptr)
        pCmdUI->Enable(!m_bBusy && m_pContextMenu->GetMenuState(pCmdUI->m_nID, MF_BYCOMMAND) != MF_DISABLED);
}

// Asks only if the task has deletion turned off, and after a yes not again while
// m_bDeleteEnabledForRun stays set. A no leaves all actions as they were.
bool CFrameSync::AskDeletion()
{
    if (SyncTask() == nullptr || SyncTask()->DeleteType != kDeleteNone || m_bDeleteEnabledForRun)
        return true;
    if (ShowTabMessageBox(this, GetLangString(140), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // For this run only: the task keeps its setting.
    m_bDeleteEnabledForRun = true;
    return true;
}

void CFrameSync::SetActionAndSave(SSyncItem* item, int action)
{
    if (item == nullptr)
        return;
    // A SavedAction of -1 means the action was never changed by hand. Only the first change saves
    // it: going from A to B and then to C still leaves A to return to.
    if (item->SavedAction == -1)
        item->SavedAction = static_cast<int8_t>(item->Action);
    item->Action = static_cast<uint8_t>(action);
}

// SavedAction is kept after the restore, so a later change and another restore lead back to the
// same action.
void CFrameSync::RestoreSavedAction(SSyncItem* item)
{
    if (item != nullptr && item->SavedAction != -1)
        item->Action = static_cast<uint8_t>(item->SavedAction);
}

// Corrects an action already set by SetActionAndSave for a file that exists on one side only. It
// writes Action directly, which leaves the saved action alone. For a left-only file, copy to left
// becomes ACTION_NONE and delete both becomes ACTION_DELETE_LEFT.
void CFrameSync::ApplyFileRule(SSyncItem* file, int action)
{
    if (file->Result != COMPARE_ONE_SIDE_ONLY)
        return;
    const bool left = file->IsLeft();
    switch (action) {
    case ACTION_COPY_TO_RIGHT:
    case ACTION_DELETE_LEFT:
        if (!left)
            file->Action = ACTION_NONE;
        break;
    case ACTION_COPY_TO_LEFT:
    case ACTION_DELETE_RIGHT:
        if (left)
            file->Action = ACTION_NONE;
        break;
    case ACTION_DELETE_BOTH:
        file->Action = left ? ACTION_DELETE_LEFT : ACTION_DELETE_RIGHT;
        break;
    default:
        break;
    }
}

// Gives the action to everything below a folder, but not to the folder itself, which is left to
// the caller. An action of -1 restores the saved actions instead. A held back child is skipped
// together with its whole subtree.
void CFrameSync::ApplyActionToChildren(SSyncItem* folder, int action, bool counterpartRule)
{
    if (folder == nullptr || folder->Children == nullptr)
        return;
    const bool restore = action == -1;
    for (SFileItem* raw : *folder->Children) {
        SSyncItem* child = static_cast<SSyncItem*>(raw);
        // Held back by the compare: neither it nor anything under it changes.
        if (OwnHeldBackText(child) != -1)
            continue;
        if (restore) {
            if (child->IsFolder() && child->HasChildren())
                ApplyActionToChildren(child, action, counterpartRule);
            RestoreSavedAction(child);
            continue;
        }
        SetActionAndSave(child, action);
        if (child->IsFolder()) {
            if (child->HasChildren())
                ApplyActionToChildren(child, action, counterpartRule);
            // Set after the recursion, so with the flag on, a subfolder without a match does
            // nothing itself while its children keep the action they were given.
            if (counterpartRule && child->Match == nullptr)
                child->Action = ACTION_NONE;
        } else {
            ApplyFileRule(child, action);
        }
    }
}

void CFrameSync::OpenResultItem(bool left)
{
    std::wstring relative;
    GetResultItemPath(m_hSelectedTreeItem, relative);
    const std::wstring path = (left ? m_strLeftJobPath : m_strRightJobPath) + L"\\" + relative;
    ::ShellExecuteW(m_hWnd, L"open", path.c_str(), NULL, NULL, SW_SHOW);
}

void CFrameSync::OnResultCommand(UINT nId)
{
    SSyncItem* item = m_pSelectedItem;
    if (item == nullptr)
        return;
    // Repeats the menu's test, so a command that arrives by another way cannot change a blocked
    // item either.
    if (IsActionCommand(nId) && (HeldBackTextOf(m_hSelectedTreeItem) != -1 || InsideExcludedFolder(item)))
        return;
    switch (nId) {
    case ID_RESULT_OPEN_LEFT:
    case ID_RESULT_OPEN_RIGHT:
        OpenResultItem(nId == ID_RESULT_OPEN_LEFT);
        return;
    // Nothing is marked yet. The exclusion goes through the job queue, and OnExclusionsDone marks
    // the items by name from the selection as it is then.
    case ID_RESULT_EXCLUDE_ALL:
        ResetCancel();
        m_nLastQueuedKind = JOB_EXCLUDE_ITEMS;
        m_nStartedJobs = 0;
        QueueTabJob(MakeSideJob(JOB_EXCLUDE_ITEMS, true, kStartUser), true);
        return;
    case ID_RESULT_DELETE_LEFT:
    case ID_RESULT_DELETE_RIGHT:
    case ID_RESULT_DELETE_BOTH:
        if (!AskDeletion())
            return;
        break;
    default:
        break;
    }
    ApplyResultCommand(nId);
}

// Expects a selected item; OnResultCommand has checked for it. The switch only chooses the action
// and the flags, and the action is applied below to the item, its match and their children.
void CFrameSync::ApplyResultCommand(UINT nId)
{
    SSyncItem* item = m_pSelectedItem;
    SSyncItem* match = item->Match;
    const bool folder = item->IsFolder();
    int action = -1;
    bool ownRule = false;    // the children rule's flag for the item's own children
    bool matchRule = false;  // and for the matching folder's children
    bool matchToo = true;    // the matching folder takes the action itself
    switch (nId) {
    case ID_RESULT_DELETE_LEFT:
        // With a folder, the match keeps its own action, but its children still take the new one
        // under matchRule.
        action = ACTION_DELETE_LEFT, matchRule = true, matchToo = !folder;
        break;
    case ID_RESULT_DELETE_RIGHT:
        action = ACTION_DELETE_RIGHT, ownRule = true, matchToo = !folder;
        break;
    case ID_RESULT_DELETE_BOTH:
        action = ACTION_DELETE_BOTH;
        break;
    case ID_RESULT_COPY_TO_LEFT:
        action = ACTION_COPY_TO_LEFT, ownRule = true;
        break;
    case ID_RESULT_COPY_TO_RIGHT:
        action = ACTION_COPY_TO_RIGHT, matchRule = true;
        break;
    case ID_RESULT_EXCLUDE:
        // ExcludeItem handles the children and the match itself, so the common part below is not
        // needed.
        ExcludeItem(item);
        SettleCounts();
        return;
    case ID_RESULT_USE_SETTINGS:
        // An unchanged folder still goes on, because something below it may have been changed.
        if (!folder && item->SavedAction == -1)
            return;  // never changed: nothing to go back to
        break;
    default:
        return;
    }

    // Only ID_RESULT_USE_SETTINGS gets here with -1, which stands for restoring.
    if (action == -1) {
        if (folder) {
            ApplyActionToChildren(item, -1, false);
            if (match)
                ApplyActionToChildren(match, -1, false);
        }
        RestoreSavedAction(item);
        RestoreSavedAction(match);
    } else {
        if (folder) {
            ApplyActionToChildren(item, action, ownRule);
            if (match)
                ApplyActionToChildren(match, action, matchRule);
        }
        SetActionAndSave(item, action);
        if (match && matchToo)
            SetActionAndSave(match, action);
        if (!folder) {
            // A file takes only what its side allows (a right-only file is
            // never copied to the right).
            ApplyFileRule(item, action);
            if (match && matchToo)
                ApplyFileRule(match, action);
        }
    }
    SettleCounts();
}

// Does not recount, so MarkExcludedByName can exclude many items before one SettleCounts. The
// saved actions remain, so the exclusion can be taken back.
void CFrameSync::ExcludeItem(SSyncItem* item)
{
    if (item == nullptr)
        return;
    SSyncItem* match = item->Match;
    // An excluded folder keeps everything under it out as well.
    if (item->IsFolder()) {
        ApplyActionToChildren(item, ACTION_EXCLUDED, false);
        if (match && match->IsFolder())
            ApplyActionToChildren(match, ACTION_EXCLUDED, false);
    }
    SetActionAndSave(item, ACTION_EXCLUDED);
    // The match may be null, which SetActionAndSave ignores.
    SetActionAndSave(match, ACTION_EXCLUDED);
}

// Must follow every change of actions. The recount comes first, so that the summary and the rows
// are refreshed after Counters has changed.
void CFrameSync::SettleCounts()
{
    RecountDifferences(Items(), RightItems, Counters);
    UpdateSummary(true);
    RefreshRows(NULL);
}

// Looks only at the folders above the item, not at the item itself. An excluded folder can
// therefore still be given another action, while the things under it cannot.
bool CFrameSync::InsideExcludedFolder(const SSyncItem* item)
{
    // The folders from the top of the item's tree down to it.
    std::vector<const SSyncItem*> above;
    const std::function<bool(const SFileItemVector*)> find = [&](const SFileItemVector* items) {
        if (items == nullptr)
            return false;
        for (const SFileItem* raw : *items) {
            // Found before anything is pushed for it, so for A\B\file the list ends as A and B.
            // Folders that lead nowhere are popped again, so a failed search of the left tree
            // leaves the list empty for the right one.
            if (raw == item)
                return true;
            if (!raw->IsFolder())
                continue;
            above.push_back(static_cast<const SSyncItem*>(raw));
            if (find(raw->Children))
                return true;
            above.pop_back();
        }
        return false;
    };
    if (!find(&Items()))
        find(&RightItems);
    for (const SSyncItem* folder : above)
        if (folder->IsExcluded())
            return true;
    return false;
}

void CFrameSync::MarkExcludedByName(SFileItemVector* items, const std::wstring& name)
{
    if (items == nullptr)
        return;
    for (SFileItem* raw : *items) {
        SSyncItem* item = static_cast<SSyncItem*>(raw);
        // What the compare held back is never acted on; an excluded folder
        // has everything below it out already.
        if (OwnHeldBackText(item) != -1 || (item->IsFolder() && item->IsExcluded()))
            continue;
        // A folder that matches is not searched further, since ExcludeItem already covers what is
        // below it.
        if (SameName(item->Name, name))
            ExcludeItem(item);
        else if (item->IsFolder())
            MarkExcludedByName(item->Children, name);
    }
}

LRESULT CFrameSync::OnExclusionsDone(WPARAM, LPARAM)
{
    // A scan since the right click has freed the items: the selection went
    // with them.
    if (m_pSelectedItem == nullptr || m_pResults == nullptr || !m_bHaveResults)
        return 0;
    // Both trees are searched, as an item that exists only on the right is not reached from the
    // left tree. The counts are settled once, after both passes.
    const std::wstring name = m_pSelectedItem->Name;
    MarkExcludedByName(&Items(), name);
    MarkExcludedByName(&RightItems, name);
    SettleCounts();
    return 0;
}
