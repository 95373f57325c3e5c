// The backup tab's object, its windows and their layout, its two folder
// lists and the commands that edit them and the task's settings.
#include "FrameBackup.h"

#include "DlgPathes.h"
#include "DlgTaskSettings.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "FrameBackupFolderList.h"
#include "FrameBackupTexts.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "ProgramServices.h"
#include "ProgramWindowMessages.h"
#include "RecentPathList.h"
#include "SyncTabIds.h"
#include "TabMessages.h"
#include "TabToolBar.h"
#include "TaskStore.h"
#include "ToolbarCommands.h"

IMPLEMENT_DYNCREATE(CFrameBackup, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameBackup, CFrameTab)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_BACKUP_SOURCE_LABEL, ID_BACKUP_RUN, OnToolbarCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_BACKUP_SOURCE_LABEL, ID_BACKUP_RUN, OnUpdateToolbarCommand)
    ON_MESSAGE(WM_PATH_BAR_CHANGED, OnPathChanged)
    ON_MESSAGE(WM_TAB_START_STOP, OnStartStop)
    ON_MESSAGE(WM_RUN_TASK_NOW, OnRunNow)
    ON_MESSAGE(WM_TAB_STOP_WORKER, OnStopWorker)
    ON_MESSAGE(WM_WORKER_EXITED, OnWorkerExited)
    ON_MESSAGE(WM_JOB_STARTED, OnJobStarted)
    ON_MESSAGE(WM_JOB_FINISHED, OnJobFinished)
    ON_MESSAGE(WM_TAB_CANCEL, OnCancelJob)
    ON_MESSAGE(WM_TREE_ITEMEXPAND, OnResultItemExpand)
END_MESSAGE_MAP()

namespace {

struct SBackupColumn {
    int32_t Text;
    int Width;
};

// The header columns from left to right, each a language string number and a width in pixels; the
// place in the array becomes the header index.
const SBackupColumn kBackupColumns[] = {{28, 250}, {29, 150}, {30, 100}, {31, 200}, {126, 100}};

// What the toolbar needs besides the path bars and the labels.
const int kToolbarFixedExtra = 167;
const int kPathBarHeight = 30;

void InsertBackupColumn(CHeaderCtrl& header, int index, const SBackupColumn& column)
{
    HDITEMW item = {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = column.Width;
    item.pszText = const_cast<LPWSTR>(GetLangString(column.Text));
    item.fmt = HDF_LEFT | HDF_STRING;
    header.InsertItem(index, &item);
}

}  // namespace

// The cast gives null for a null job as well as for a job of another type, and both count as
// started by the user.
uint8_t BackupStartModeOf(const STaskJob* job)
{
    const SBackupTabJob* tabJob = dynamic_cast<const SBackupTabJob*>(job);
    return tabJob ? tabJob->StartMode : static_cast<uint8_t>(CFrameBackup::kStartUser);
}

CFrameBackup::CFrameBackup() = default;

// The join has to happen in this destructor's body: the members of this class are destroyed as
// soon as the body ends, before a base destructor could wait for the worker.
CFrameBackup::~CFrameBackup()
{
    // The worker calls into this object until it has ended.
    StopAndJoinWorker();
}

BOOL CFrameBackup::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameTab::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    // A class without a background brush leaves the default erase with nothing to fill, and
    // WS_CLIPCHILDREN keeps the frame's own drawing off its child windows. Together they avoid
    // flicker when the tab is resized.
    cs.lpszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    return TRUE;
}

// Separates the record the tab edits (m_pTask) from the one the engine reads (m_runTask), so that
// an edit of the paths does not reach into the engine's copy. The null check matters on a repeated
// call: Task then points at m_runTask already, and m_pTask must not be replaced by that copy.
void CFrameBackup::AdoptTaskRecord()
{
    // The creator gave the engine the task record; the engine works on the
    // copies its jobs bring from now on.
    if (m_pTask == nullptr)
        m_pTask = Task;
    if (BackupTask() != nullptr)
        m_runTask = *BackupTask();
    Task = &m_runTask;
}

// The panes come first because the columns go into the results tree's header, then the toolbar
// with its path bars, and last the task's paths, which need those bars. Returns -1 when the
// toolbar cannot be created, else 0.
int CFrameBackup::CreateContent(LPCREATESTRUCT lpcs)
{
    CreatePanes();
    m_wndClient.SetTexts(m_strCaption.c_str(), GetLangString(kTextHint));

    if (m_pResults != nullptr) {
        CColumnTreeCtrl& columns = m_pResults->m_dlgTree.m_ctrlTree;
        for (int i = 0; i < static_cast<int>(sizeof(kBackupColumns) / sizeof(kBackupColumns[0])); ++i)
            InsertBackupColumn(columns.GetHeaderCtrl(), i, kBackupColumns[i]);
        columns.m_bLeftAlignColumn1 = true;
        // The column tree works from its own array of widths, so items inserted straight into the
        // header count only after this call reads them back.
        columns.UpdateColumns();
    }

    if (!m_wndToolBar.Create(NULL, this, kTabToolBarId, kTabToolBarStyle))
        return -1;
    m_wndToolBar.InitContentExpandButton();
    m_wndToolBar.m_pProfile = m_pProfile;

    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    // One row for each side: its label, path bar, texts, command ids and list of recent paths.
    // Without a task store the list pointer is null.
    const SToolbarLocation locations[] = {
        {m_labelSource, m_dlgLeftPath, kTextSourceLabel, kTextLeftFolder, ID_BACKUP_SOURCE_LABEL,
         ID_BACKUP_SOURCE_PATH, ID_BACKUP_SOURCE_BROWSE, kTextBrowse,
         m_pTaskStore ? &m_pTaskStore->RecentBackup1 : nullptr},
        {m_labelDest, m_dlgRightPath, kTextDestLabel, kTextRightFolder, ID_BACKUP_DEST_LABEL, ID_BACKUP_DEST_PATH,
         ID_BACKUP_DEST_BROWSE, kTextBrowse, m_pTaskStore ? &m_pTaskStore->RecentBackup2 : nullptr},
    };
    // The order of these calls sets the order on the toolbar: source, destination, settings,
    // process, back up. The style call below addresses its button by position, so kButtonBackup
    // has to follow when a button is added or moved.
    for (const SToolbarLocation& location : locations)
        AddToolbarLocation(location, kPathBarHeight);
    AddToolbarButton(m_wndToolBar, kTextSettings, ID_BACKUP_SETTINGS, IDB_TAB_SETTINGS, bmp, icon, item, m_pProfile,
                     false);
    AddToolbarButton(m_wndToolBar, kTextProcess, ID_BACKUP_PROCESS, IDB_TAB_PROCESS, bmp, icon, item, m_pProfile,
                     true);
    AddToolbarButton(m_wndToolBar, kTextBackUp, ID_BACKUP_RUN, IDB_TAB_APPLY, bmp, icon, item, m_pProfile, true);

    // Back up waits for a finished scan.
    m_wndToolBar.SetButtonStyle(kButtonBackup, kTabButtonDisabled);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();

    if (m_pTask != nullptr) {
        m_dlgLeftPath.SetPath(m_pTask->LeftPath.c_str());
        m_dlgRightPath.SetPath(m_pTask->RightPath.c_str());
    }
    return 0;
}

// Adds up what does not stretch: both labels as they stand on screen, two button captions measured
// in the normal font, and the fixed extra. Labels of 60 and 80 with captions of 110 together give
// 60 + 80 + 110 + 167 = 417. The label windows must exist by then.
int CFrameBackup::CalcToolbarFixedWidth()
{
    CRect rcSource, rcDest;
    m_labelSource.GetWindowRect(&rcSource);
    m_labelDest.GetWindowRect(&rcDest);
    CClientDC dc(&m_wndToolBar);
    CFont* pOld = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    const int textWidth =
        dc.GetTextExtent(GetLangString(kTextProcess)).cx + dc.GetTextExtent(GetLangString(kTextBackUp)).cx;
    // The shared font must not stay selected when the DC is released, so the old one goes back
    // first.
    dc.SelectObject(pOld);
    return rcSource.Width() + rcDest.Width() + textWidth + kToolbarFixedExtra;
}

void CFrameBackup::BuildFocusOrder()
{
    BuildLocationsFocusOrder(ID_BACKUP_SOURCE_BROWSE, ID_BACKUP_DEST_BROWSE,
                             {ID_BACKUP_SETTINGS, ID_BACKUP_PROCESS, ID_BACKUP_RUN});
}

void CFrameBackup::OnSize(UINT nType, int cx, int cy)
{
    CFrameTab::OnSize(nType, cx, cy);
    // A size message can come before the path bars and labels exist, when there is nothing to
    // measure yet; a hidden tab puts its layout off.
    if (m_dlgLeftPath.GetSafeHwnd() == NULL || m_labelSource.GetSafeHwnd() == NULL || DeferLayoutWhileHidden())
        return;
    const int fixed = CalcToolbarFixedWidth();
    // The room left over is halved between the bars: a width of 1017 with a fixed part of 417
    // gives each 300. Below the fixed width the difference would be negative, so the bars keep the
    // width they had.
    if (cx >= fixed) {
        SetPathBarWidths((cx - fixed) / 2, kPathBarHeight);
    }
    RecalcLayout();
    RepaintToolbar();
}

// Takes text and split list of both sides together, so that each list matches the text kept beside
// it. The two sides are split with different trim modes.
void CFrameBackup::ReadSourcePaths()
{
    m_strSourceText = static_cast<LPCWSTR>(m_dlgLeftPath.m_path);
    m_sourceList = SplitFolderList(m_strSourceText, EFolderTrim::kWhiteSpace);
    m_strDestText = static_cast<LPCWSTR>(m_dlgRightPath.m_path);
    m_destList = SplitFolderList(m_strDestText, EFolderTrim::kBlanks);
}

void CFrameBackup::AddRecentPaths(const std::wstring& sourceText, const std::wstring& destText)
{
    if (m_pTaskStore == nullptr)
        return;
    AddRecentPath(m_pTaskStore->RecentBackup1, sourceText);
    AddRecentPath(m_pTaskStore->RecentBackup2, destText);
}

// Reads the bars first, so that the dialog starts from the text now in them. The list is a
// reference to the member: OK replaces the chosen side there, while Cancel leaves both lists as
// just read. The direct call of OnPathChanged at the end saves the new text in the task.
void CFrameBackup::BrowseFolders(bool sources)
{
    ReadSourcePaths();
    std::vector<std::wstring>& list = sources ? m_sourceList : m_destList;
    CDlgPathes dlg(this);
    dlg.m_arrFolders = list;
    dlg.m_strCaption = GetLangString(sources ? kTextChooseSources : kTextChooseDestinations);
    if (dlg.DoModal() != IDOK)
        return;
    list = dlg.m_arrFolders;
    CDlgPathOv& bar = sources ? m_dlgLeftPath : m_dlgRightPath;
    const std::wstring text = JoinFolderList(list);
    bar.SetPath(text.c_str());
    OnPathChanged(sources ? ID_BACKUP_SOURCE_PATH : ID_BACKUP_DEST_PATH, 0);
}

void CFrameBackup::OnToolbarCommand(UINT nId)
{
    switch (nId) {
    case ID_BACKUP_SOURCE_BROWSE:
        BrowseFolders(true);
        break;
    case ID_BACKUP_DEST_BROWSE:
        BrowseFolders(false);
        break;
    case ID_BACKUP_SETTINGS: {
        if (m_pTask == nullptr)
            return;
        CDlgTaskSettings dlg(m_pTask, this);
        dlg.m_strCaption = (std::wstring(GetLangString(kTextSettings)) + L" (" + m_pTask->Name + L")").c_str();
        dlg.m_dlgTimes.m_b24Hour = m_pTaskStore != nullptr && m_pTaskStore->Clock24h;
        if (dlg.DoModal() != IDOK)
            return;
        // Reached only after OK. The dialog was given the record itself, so the store, the rename
        // step and the services all take their values from m_pTask.
        if (m_pTaskStore != nullptr)
            m_pTaskStore->UpdateTask(*m_pTask);
        OnTaskRenamed();
        UpdateTaskServices(*m_pTask, m_hWnd);
        break;
    }
    case ID_BACKUP_PROCESS:
        StartScan(kStartUser);
        break;
    case ID_BACKUP_RUN:
        StartBackup();
        break;
    default:
        break;
    }
}

void CFrameBackup::OnUpdateToolbarCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == ID_BACKUP_SOURCE_PATH || pCmdUI->m_nID == ID_BACKUP_DEST_PATH) {
        pCmdUI->Enable(!m_bBusy);
        return;
    }
    // A button's state is read back from the toolbar, where it is kept as a style. Without this
    // handler MFC's idle update would enable each button that has a command handler, Back up
    // included. A command that is not on the toolbar has a negative index and is disabled.
    const int index = m_wndToolBar.CommandToIndex(pCmdUI->m_nID);
    pCmdUI->Enable(index >= 0 && IsToolbarButtonEnabled(m_wndToolBar, index));
}

// Reached by the path bar's message and directly from BrowseFolders. wParam is the command id of
// the changed bar; an id other than the source's counts as the destination. The record is changed
// first, since the store and the services are both handed that record.
LRESULT CFrameBackup::OnPathChanged(WPARAM wParam, LPARAM)
{
    if (m_pTask == nullptr)
        return 0;
    if (wParam == ID_BACKUP_SOURCE_PATH)
        m_pTask->LeftPath = static_cast<LPCWSTR>(m_dlgLeftPath.m_path);
    else
        m_pTask->RightPath = static_cast<LPCWSTR>(m_dlgRightPath.m_path);
    if (m_pTaskStore != nullptr)
        m_pTaskStore->UpdateTask(*m_pTask);
    UpdateTaskServices(*m_pTask, m_hWnd);
    return 0;
}
