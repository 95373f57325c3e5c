// The "Tasks" tree: filtering the tab area by the selected node, the three
// context menus and the label commands.
#include "MainFrame.h"

#include "DlgChangeLabel.h"
#include "DlgNewLabel.h"
#include "DlgTreeRightClick.h"
#include "FrameTab.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "ProgramResourceIds.h"

namespace {

// Keeps the task tree, the tab area and the labels in agreement. Nonzero item data is taken as a
// tab's pointer and marks a task node; selecting a node filters the pages by tab, by label text
// or, for the root, not at all. A label lives in the store, in m_labels, in m_mapLabels and as a
// node, and the label methods change the store first so that a refusal leaves the rest untouched.
// m_hLastSelected stops the same node from being filtered twice, so it is cleared before its node
// is deleted or when the filter has to run again.
const int kTextUnknownError = 176;

void ShowUnknownError() { AfxMessageBox(GetLangString(kTextUnknownError), MB_ICONERROR); }

// The nodes under a node, taken before any of them goes.
std::vector<HTREEITEM> ChildNodes(const CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<HTREEITEM> nodes;
    for (HTREEITEM hChild = tree.GetChildItem(hParent); hChild != NULL; hChild = tree.GetNextSiblingItem(hChild))
        nodes.push_back(hChild);
    return nodes;
}

}  // namespace

LRESULT CMainFrame::OnTaskTreeSelChanged(WPARAM, LPARAM)
{
    CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    HTREEITEM hNode = tree.GetSelectedItem();
    if (hNode == NULL || hNode == m_hLastSelected)
        return 0;
    m_hLastSelected = hNode;
    const DWORD_PTR dwTab = tree.GetItemData(hNode);
    // The missing parent alone is not enough: a task node can stand beside the root, and only its
    // item data tells it apart.
    const bool bRoot = dwTab == 0 && tree.GetParentItem(hNode) == NULL;
    const CString strLabel = tree.GetItemText(hNode);
    // Only the last page shown becomes the current one: a page made current
    // on the way would make its panes for nothing.
    int nCurrent = -1;
    for (int nPage = 0; nPage < m_wndTabs.GetPageCount(); ++nPage) {
        CWnd* pPage = m_wndTabs.GetPageWnd(nPage);
        bool bShow = bRoot;
        if (dwTab != 0) {
            // A task node shows just its own page. The pointers are only compared here, not
            // followed.
            bShow = (DWORD_PTR)pPage == dwTab;
        } else if (!bRoot) {
            const int nTab = TabIndex(pPage);
            const STask* pTask = nTab >= 0 ? TabTask(m_tabs[nTab]) : nullptr;
            // A label shows the pages whose task carries its text, whatever the case. A tab
            // without a task matches no label and so appears only under the root.
            bShow = pTask != nullptr && strLabel.CompareNoCase(pTask->Label.c_str()) == 0;
        }
        m_wndTabs.ShowPage(nPage, bShow);
        if (bShow)
            nCurrent = nPage;
    }
    // A label without tasks hides all pages and leaves none to make current. MakePageCurrent gives
    // the focus back if it was outside the tab area, so moving through the tree with the keys
    // isn't interrupted.
    if (nCurrent >= 0)
        MakePageCurrent(nCurrent);
    return 0;
}

LRESULT CMainFrame::OnTaskTreeContextMenu(WPARAM wParam, LPARAM lParam)
{
    HTREEITEM hNode = (HTREEITEM)lParam;
    CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    const POINT pt = TreeMenuPoint(tree.GetSafeHwnd(), hNode, wParam);
    HTREEITEM hParent = hNode != NULL ? tree.GetParentItem(hNode) : NULL;
    // The depth decides the menu: a node with a grandparent gets the task menu, one with only a
    // parent the label menu. A node without a parent, or no node at all, gets the root menu.
    UINT nMenu = IDR_ROOT_MENU;
    if (hParent != NULL && tree.GetParentItem(hParent) != NULL)
        nMenu = IDR_TASK_MENU;
    else if (hParent != NULL)
        nMenu = IDR_LABEL_MENU;
    CMenu menu;
    if (!menu.LoadMenu(nMenu))
        return 0;
    ::TrackPopupMenu(::GetSubMenu(menu.m_hMenu, 0), TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    // Lets the menu close properly before the next one opens. The chosen command was posted to the
    // frame, so it is handled after the menu is destroyed.
    PostMessage(WM_NULL);
    menu.DestroyMenu();
    return 0;
}

LRESULT CMainFrame::OnTaskNodeRenamed(WPARAM wParam, LPARAM)
{
    // The permanent lookup gives null for a window that has no lasting object. TabIndex then
    // returns -1 and FindTaskNode NULL, so nothing is renamed.
    CWnd* pTab = CWnd::FromHandlePermanent((HWND)wParam);
    const int nTab = TabIndex(pTab);
    const STask* pTask = nTab >= 0 ? TabTask(m_tabs[nTab]) : nullptr;
    HTREEITEM hNode = FindTaskNode(pTab);
    if (pTask != nullptr && hNode != NULL)
        m_dlgTree.m_ctrlTree.SetItemText(hNode, pTask->Name.c_str());
    return 0;
}

// Passes wParam on to the tabs of one label, 1 to start and 0 to stop. TabIndex checks each
// pointer against the open tabs before it is used.
void CMainFrame::StartStopLabel(HTREEITEM hLabel, WPARAM wParam)
{
    const CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    for (HTREEITEM hTask : ChildNodes(tree, hLabel))
        if (CWnd* pTab = reinterpret_cast<CWnd*>(tree.GetItemData(hTask)))
            if (TabIndex(pTab) >= 0)
                pTab->SendMessage(WM_TAB_START_STOP, wParam, 0);
}

void CMainFrame::OnLabelCommand(UINT nID)
{
    if (m_dlgTree.m_ctrlTree.GetSelectedItem() == NULL)
        return;
    if (nID == ID_ROOT_NEW_LABEL) {
        CDlgNewLabel dlg(this);
        if (dlg.DoModal() == IDOK)
            AddLabel((LPCWSTR)dlg.m_strName);
    } else if (nID == ID_ROOT_RESUME_ALL || nID == ID_ROOT_PAUSE_ALL) {
        // A copy: a tab's handler may change the map.
        const std::map<std::wstring, HTREEITEM> labels = m_mapLabels;
        for (const auto& entry : labels)
            StartStopLabel(entry.second, nID == ID_ROOT_RESUME_ALL ? 1 : 0);
    }
}

// CloseTaskTab stops the worker, drops the task and takes the tab off the list but leaves the
// page, so nPage still holds when the page itself is deleted. The order matters: the worker must
// have ended before its window goes.
void CMainFrame::DeleteTaskOfNode(HTREEITEM hNode)
{
    CWnd* pTab = reinterpret_cast<CWnd*>(m_dlgTree.m_ctrlTree.GetItemData(hNode));
    const int nPage = PageOfTab(pTab);
    if (nPage < 0 || TabIndex(pTab) < 0)
        return;
    CloseTaskTab(nPage);
    m_wndTabs.DeletePages(nPage, 1, true);
    // The last remaining page offers no close button.
    if (m_wndTabs.GetPageCount() <= 1)
        m_wndTabs.EnableCloseButton(false);
}

void CMainFrame::ShowNode(HTREEITEM hNode)
{
    if (hNode == NULL)
        hNode = m_dlgTree.m_hRootItem;
    // Clearing this makes the filter run even if the node was already the selected one. If
    // SelectItem has filtered through its notification, the direct call finds the same node and
    // returns at once.
    m_hLastSelected = NULL;
    m_dlgTree.m_ctrlTree.SelectItem(hNode);
    OnTaskTreeSelChanged(0, 0);
}

// Gives the label a new name in all its places and moves its tasks along; returns false, after a
// message, if the store refuses.
bool CMainFrame::RenameLabel(HTREEITEM hLabel, const std::wstring& strNew)
{
    CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    const std::wstring strOld = (LPCWSTR)tree.GetItemText(hLabel);
    // An exact comparison, so a change of case alone, such as "Work" to "work", is carried out.
    if (strNew == strOld)
        return true;
    // The new name is stored before the old one goes, so that a failure
    // leaves the file, the list, the map and the tree as they were.
    const bool bExisted = std::find(m_labels.begin(), m_labels.end(), strNew) != m_labels.end();
    if (!m_store.AddLabel(strNew, (int32_t)m_labels.size())) {
        ShowUnknownError();
        return false;
    }
    if (!m_store.DeleteLabel(strOld)) {
        // Undoes the addition above. Deletion goes by name, so a label that already had the new
        // name would be lost with it and is added again.
        m_store.DeleteLabel(strNew);
        if (bExisted)
            m_store.AddLabel(strNew, (int32_t)m_labels.size());
        ShowUnknownError();
        return false;
    }
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it)
        if (_wcsicmp(it->c_str(), strOld.c_str()) == 0) {
            // Erasing makes the iterator invalid, so the loop has to end here.
            m_labels.erase(it);
            break;
        }
    m_mapLabels.erase(strOld);
    for (HTREEITEM hTask : ChildNodes(tree, hLabel)) {
        const int nTab = TabIndex(reinterpret_cast<CWnd*>(tree.GetItemData(hTask)));
        if (STask* pTask = nTab >= 0 ? TabTask(m_tabs[nTab]) : nullptr) {
            // The filter compares a task's label with the node's text, so both must change or the
            // tasks would vanish from under their label.
            pTask->Label = strNew;
            m_store.UpdateTask(*pTask);
        }
    }
    m_labels.push_back(strNew);
    // The node itself stays and only gets a new text, so its handle, its children and the
    // selection remain valid.
    m_mapLabels[strNew] = hLabel;
    tree.SetItemText(hLabel, strNew.c_str());
    return true;
}

void CMainFrame::OnEditLabelCommand(UINT nID)
{
    CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    HTREEITEM hLabel = tree.GetSelectedItem();
    if (hLabel == NULL)
        return;
    switch (nID) {
    case ID_LABEL_EDIT: {
        CDlgNewLabel dlg(this);
        dlg.m_strEditCaption = GetLangString(173);
        dlg.m_strName = tree.GetItemText(hLabel);
        if (dlg.DoModal() == IDOK)
            RenameLabel(hLabel, (LPCWSTR)dlg.m_strName);
        break;
    }
    case ID_LABEL_DELETE: {
        if (AfxMessageBox(GetLangString(175), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Tasks go before their label. The child list was copied, since each call deletes a node
        // that a walk through siblings would still need.
        for (HTREEITEM hTask : ChildNodes(tree, hLabel))
            DeleteTaskOfNode(hTask);
        DeleteLabel((LPCWSTR)tree.GetItemText(hLabel), true);
        // The label's node can no longer serve as the filter, so the root takes over and all
        // remaining pages are shown.
        ShowNode(NULL);
        break;
    }
    case ID_LABEL_RESUME_ALL: StartStopLabel(hLabel, 1); break;
    case ID_LABEL_PAUSE_ALL: StartStopLabel(hLabel, 0); break;
    default: break;
    }
}

void CMainFrame::OnTaskLabelCommand(UINT nID)
{
    CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    HTREEITEM hNode = tree.GetSelectedItem();
    if (hNode == NULL)
        return;
    const int nTab = TabIndex(reinterpret_cast<CWnd*>(tree.GetItemData(hNode)));
    if (nTab < 0)
        return;
    CFrameTab* pTab = m_tabs[nTab];
    if (nID == ID_TASK_DELETE) {
        if (AfxMessageBox(GetLangString(174), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // What is left of the task's label, not whatever page the tab area
        // makes current once the task's page goes.
        const HTREEITEM hLabel = tree.GetParentItem(hNode);
        DeleteTaskOfNode(hNode);
        ShowNode(hLabel);
        return;
    }
    STask* pTask = TabTask(pTab);
    // A tab without a task has no label to change.
    if (nID != ID_TASK_CHANGE_LABEL || pTask == nullptr)
        return;
    CDlgChangeLabel dlg(this);
    dlg.m_pLabels = &m_labels;
    dlg.m_strLabel = pTask->Label.c_str();
    if (dlg.DoModal() != IDOK)
        return;
    const std::wstring strChosen = (LPCWSTR)dlg.m_strLabel;
    if (strChosen == pTask->Label)
        return;
    // The node is about to go, and a later node could get the same handle value and be taken for
    // one already shown.
    if (m_hLastSelected == hNode)
        m_hLastSelected = NULL;
    tree.DeleteItem(hNode);
    // Set before the node is inserted again and before ShowNode filters, as both work from the
    // task's present label.
    pTask->Label = strChosen;
    InsertTaskNode(pTab, *pTask, true);
    m_store.UpdateTask(*pTask);
    // The moved task stays the selection, under its new label.
    ShowNode(FindTaskNode(pTab));
}

// Returns the new node, or NULL after a message when the store refuses; the list, the map and the
// tree are then unchanged.
HTREEITEM CMainFrame::AddLabel(const std::wstring& strName)
{
    // The second argument is the index the name will have in m_labels: with three labels it is 3,
    // where push_back puts the fourth.
    if (!m_store.AddLabel(strName, (int32_t)m_labels.size())) {
        ShowUnknownError();
        return NULL;
    }
    m_labels.push_back(strName);
    HTREEITEM hNode = m_dlgTree.InsertLabelItem(strName.c_str());
    m_mapLabels[strName] = hNode;
    return hNode;
}

// Removes a label but not its tasks, which the caller has to deal with first. With bRemoveNode
// false the node stays in the tree and only its map entry goes.
bool CMainFrame::DeleteLabel(const std::wstring& strName, bool bRemoveNode)
{
    if (!m_store.DeleteLabel(strName)) {
        ShowUnknownError();
        return false;
    }
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it)
        if (_wcsicmp(it->c_str(), strName.c_str()) == 0) {
            m_labels.erase(it);
            break;
        }
    auto itNode = m_mapLabels.find(strName);
    if (itNode != m_mapLabels.end()) {
        if (bRemoveNode) {
            if (m_hLastSelected == itNode->second)
                m_hLastSelected = NULL;
            m_dlgTree.m_ctrlTree.DeleteItem(itNode->second);
        }
        // Comes after the node's deletion, which still needs the handle held in this entry.
        m_mapLabels.erase(itNode);
    }
    return true;
}
