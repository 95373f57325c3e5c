// The main frame's tabs: opening a stored or a new task, closing a tab with
// its task, and finding a tab's task and a task's tab through the tab's task
// pointer.
#include "MainFrame.h"

#include "DlgNewTask.h"
#include "FrameBackup.h"
#include "FrameOrganize.h"
#include "FrameSync.h"
#include "FrameTab.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "ProgramServices.h"
#include "TextBuffer.h"

namespace {

// "<kind> - Untitled" (with the number when given), as a task's first name.
std::wstring DefaultName(int nKindText, int nNumber)
{
    CString str;
    if (nNumber > 0)
        str.Format(L"%s - %s%d", GetLangString(nKindText), GetLangString(117), nNumber);
    else
        str.Format(L"%s - %s", GetLangString(nKindText), GetLangString(117));
    return std::wstring(str);
}

}  // namespace

CFrameTab* CMainFrame::NewTaskTab(STask* pTask)
{
    if (pTask->IsBackup()) {
        CFrameBackup* pTab = new CFrameBackup;
        pTab->Task = static_cast<SBackupTask*>(pTask);
        pTab->m_pTask = pTask;
        return pTab;
    }
    CFrameSync* pTab = new CFrameSync;
    pTab->Task = static_cast<SSyncTask*>(pTask);
    pTab->m_pTask = pTask;
    return pTab;
}

STask* CMainFrame::TabTask(CFrameTab* pTab)
{
    return pTab != nullptr ? pTab->m_pTask : nullptr;
}

CFrameTab* CMainFrame::FindTaskTab(const STask* pTask) const
{
    if (pTask == nullptr)
        return nullptr;
    for (CFrameTab* pTab : m_tabs)
        if (TabTask(pTab) == pTask)
            return pTab;
    return nullptr;
}

int CMainFrame::TabIndex(const CWnd* pTab) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] == pTab)
            return (int)i;
    return -1;
}

CFrameTab* CMainFrame::ShownTab() const
{
    if (m_wndTabs.GetSafeHwnd() == NULL)
        return nullptr;
    const int nPage = m_wndTabs.GetCurPage();
    const int nTab = nPage >= 0 ? TabIndex(m_wndTabs.GetPageWnd(nPage)) : -1;
    return nTab >= 0 ? m_tabs[nTab] : nullptr;
}

int CMainFrame::PageOfTab(const CWnd* pTab) const
{
    if (pTab == nullptr || m_wndTabs.GetSafeHwnd() == NULL)
        return -1;
    return m_wndTabs.FindPageByHwnd(pTab->GetSafeHwnd());
}

int CMainFrame::TaskPosition(const STask* pTask) const
{
    for (size_t i = 0; i < m_store.Tasks.size(); ++i)
        if (m_store.Tasks[i].get() == pTask)
            return (int)i;
    return -1;
}

HTREEITEM CMainFrame::FindTaskNode(const CWnd* pTab) const
{
    if (pTab == nullptr || m_dlgTree.m_ctrlTree.GetSafeHwnd() == NULL)
        return NULL;
    const CTreeCtrl& tree = m_dlgTree.m_ctrlTree;
    // Task nodes lie under a label node, or beside the root when their label
    // could not be stored.
    for (HTREEITEM hTop = tree.GetRootItem(); hTop != NULL; hTop = tree.GetNextSiblingItem(hTop)) {
        if (tree.GetItemData(hTop) == (DWORD_PTR)pTab)
            return hTop;
        for (HTREEITEM hLabel = tree.GetChildItem(hTop); hLabel != NULL; hLabel = tree.GetNextSiblingItem(hLabel))
            for (HTREEITEM hTask = tree.GetChildItem(hLabel); hTask != NULL; hTask = tree.GetNextSiblingItem(hTask))
                if (tree.GetItemData(hTask) == (DWORD_PTR)pTab)
                    return hTask;
    }
    return NULL;
}

bool CMainFrame::ShowTab(CFrameTab* pTab, const std::wstring& strTitle)
{
    pTab->m_pMainFrame = this;
    // Its panes and bars are made when it is first shown or run; the stored
    // tabs' first page is shown on the way, which does not count.
    pTab->m_bContentOnDemand = true;
    pTab->HoldContent(m_bOpeningStored);
    if (!pTab->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &m_wndTabs, NULL, 0, NULL))
        return false;  // a refused creation deleted the tab
    // While the stored tasks open in the hidden window, a page is neither
    // shown nor selected on its own: the last one is selected once all are in.
    if (!m_bOpeningStored)
        pTab->ActivateFrame(SW_SHOWMAXIMIZED);
    if (!m_wndTabs.AddTaskPage(pTab, strTitle.c_str(), !m_bOpeningStored)) {
        // Destroying the window stops the worker and deletes the tab.
        pTab->DestroyWindow();
        return false;
    }
    m_tabs.push_back(pTab);
    return true;
}

CFrameTab* CMainFrame::OpenTaskTab(STask* pTask)
{
    if (pTask->Name.empty()) {
        switch (pTask->TaskKind) {
        case TASK_SYNC_TWO_WAY: pTask->Name = DefaultName(0, (int)m_store.Tasks.size() + 1); break;
        case TASK_SYNC_ONE_WAY: pTask->Name = DefaultName(0, 0); break;
        case TASK_BACKUP: pTask->Name = DefaultName(2, 0); break;
        default: break;
        }
    }
    CFrameTab* pTab = NewTaskTab(pTask);
    if (pTab == nullptr)
        return nullptr;
    g_pScheduler = &m_scheduler;
    g_pRealTimeMonitor = &m_monitor;
    pTab->m_nTabNumber = m_wndTabs.GetPageCount();
    pTab->m_pTaskStore = &m_store;
    pTab->m_strCaption = pTask->Name;
    if (!ShowTab(pTab, pTask->Name))
        return nullptr;
    m_scheduler.UpdateTask(*pTask, pTab->GetSafeHwnd());
    m_monitor.UpdateTask(*pTask, pTab->GetSafeHwnd());
    return pTab;
}

bool CMainFrame::CanAddTask()
{
    // Refused before anything is stored: a task beyond the limit would have
    // no tab.
    if (m_wndTabs.GetPageCount() >= CMyTabCtrl::kMaxPages || m_store.Tasks.size() >= (size_t)CMyTabCtrl::kMaxPages) {
        AfxMessageBox(GetLangString(8), MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CMainFrame::AddNewTask(std::unique_ptr<STask> pOwned)
{
    STask* pTask = pOwned.get();
    if (!m_store.InsertTask(*pTask)) {
        AfxMessageBox(GetLangString(176), MB_ICONERROR);
        return;
    }
    m_store.Tasks.push_back(std::move(pOwned));
    CFrameTab* pTab = NewTaskTab(pTask);
    if (pTab == nullptr)
        return;
    pTab->m_pTaskStore = &m_store;
    pTab->m_strCaption = pTask->Name;
    pTab->m_nTabNumber = m_wndTabs.GetPageCount();
    // A new task is manual: the scheduler and the monitor need not know it.
    if (!ShowTab(pTab, pTask->Name))
        return;
    InsertTaskNode(pTab, *pTask, true);
    auto itLabel = m_mapLabels.find(pTask->Label);
    if (itLabel != m_mapLabels.end()) {
        m_dlgTree.m_ctrlTree.SelectItem(itLabel->second);
        m_dlgTree.m_ctrlTree.Expand(itLabel->second, TVE_EXPAND);
    }
}

void CMainFrame::NewSyncTask()
{
    if (!CanAddTask())
        return;
    CDlgNewTaskSync dlg(this);
    dlg.m_strName = DefaultName(0, (int)m_store.Tasks.size() + 1).c_str();
    dlg.m_strLabel = GetLangString(0);
    dlg.m_pLabels = &m_labels;
    if (dlg.DoModal() != IDOK)
        return;
    auto pTask = std::make_unique<SSyncTask>();
    if (dlg.m_nChoice == 1) {
        pTask->TaskKind = TASK_SYNC_TWO_WAY;
        pTask->RuleNewerLeft = 1;
        pTask->RuleNewerRight = 2;
        pTask->RuleOnlyLeft = 1;
        pTask->RuleOnlyRight = 2;
    } else {
        pTask->TaskKind = TASK_SYNC_ONE_WAY;
        pTask->RuleNewerLeft = 1;
        pTask->RuleNewerRight = 1;
        pTask->RuleOnlyLeft = 1;
        pTask->RuleOnlyRight = 4;
    }
    pTask->Name = (LPCWSTR)dlg.m_strName;
    pTask->Label = (LPCWSTR)dlg.m_strLabel;
    AddNewTask(std::move(pTask));
}

void CMainFrame::NewBackupTask()
{
    if (!CanAddTask())
        return;
    CDlgNewTaskBackup dlg(this);
    dlg.m_strName = DefaultName(2, (int)m_store.Tasks.size() + 1).c_str();
    dlg.m_strLabel = GetLangString(2);
    dlg.m_pLabels = &m_labels;
    if (dlg.DoModal() != IDOK)
        return;
    auto pTask = std::make_unique<SBackupTask>();
    pTask->Compress = dlg.m_nChoice == 1;
    pTask->Name = (LPCWSTR)dlg.m_strName;
    pTask->Label = (LPCWSTR)dlg.m_strLabel;
    AddNewTask(std::move(pTask));
}

void CMainFrame::OpenOrganizeTab()
{
    if (m_wndTabs.GetPageCount() >= CMyTabCtrl::kMaxPages) {
        AfxMessageBox(GetLangString(8), MB_ICONINFORMATION);
        return;
    }
    // An organize tab has no task: it is found by its window, never by a
    // task's position.
    CFrameOrganize* pTab = new CFrameOrganize;
    pTab->m_pTaskStore = &m_store;
    pTab->m_strCaption = GetLangString(3);
    pTab->m_nTabNumber = m_wndTabs.GetPageCount();
    ShowTab(pTab, pTab->m_strCaption);
}

void CMainFrame::CloseTaskTab(int nPage)
{
    if (nPage < 0 || nPage >= m_wndTabs.GetPageCount())
        return;
    const int nTab = TabIndex(m_wndTabs.GetPageWnd(nPage));
    if (nTab < 0)
        return;
    CFrameTab* pTab = m_tabs[nTab];
    if (HTREEITEM hNode = FindTaskNode(pTab)) {
        if (m_hLastSelected == hNode)
            m_hLastSelected = NULL;
        m_dlgTree.m_ctrlTree.DeleteItem(hNode);
    }
    // Returns once the tab's worker has ended.
    pTab->SendMessage(WM_TAB_STOP_WORKER, 0, 0);
    if (STask* pTask = TabTask(pTab)) {
        m_scheduler.RemoveTask(*pTask);
        m_monitor.RemoveTask(*pTask);
        const int nPosition = TaskPosition(pTask);
        if (nPosition >= 0)
            m_store.DeleteTask((size_t)nPosition);
        pTab->m_pTask = nullptr;
    }
    m_tabs.erase(m_tabs.begin() + nTab);
}
