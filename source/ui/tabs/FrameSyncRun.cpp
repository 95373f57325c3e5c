// The sync tab's run control: starting and cancelling scans and applies,
// triggers and run-all, the button states, the messages to the main frame
// and the job reports the worker sends.
#include "FrameSync.h"

#include "DlgTaskSettings.h"
#include "FrameSyncSeams.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "ProgramServices.h"
#include "TaskStore.h"

namespace {

// The banner's headlines over why a run could not go on.
const int32_t kTextProcessFailed = 189;
const int32_t kTextSyncStopped = 190;

// The location path as the log and the progress show it: without a
// password written into it.
std::wstring Shown(const std::wstring& path) { return MaskLocationPassword(path); }

}  // namespace

void CFrameSync::TakeRunCopy()
{
    if (SyncTask() == nullptr)
        return;
    m_runTask = *SyncTask();
    if (m_bDeleteEnabledForRun && m_runTask.DeleteType == kDeleteNone)
        m_runTask.DeleteType = kDeleteToRecycleBin;
}

STaskJob* CFrameSync::MakeSideJob(int32_t kind, bool left, uint8_t startMode)
{
    SSyncTabJob* job = new SSyncTabJob(kind, startMode);
    job->Path = left ? m_strLeftJobPath : m_strRightJobPath;
    job->Items = left ? &Items() : &RightItems;
    job->Connection = left ? LeftConnection : RightConnection;
    job->Cred1 = left ? m_runTask.LeftCred1 : m_runTask.RightCred1;
    job->Cred2 = left ? m_runTask.LeftCred2 : m_runTask.RightCred2;
    job->LocationKind = left ? m_runTask.LeftKind : m_runTask.RightKind;
    return job;
}

void CFrameSync::QueueTabJob(STaskJob* job, bool replace) { QueueJob(replace ? QUEUE_REPLACE : QUEUE_APPEND, job); }

void CFrameSync::CancelRunningJob()
{
    CancelEvent().Set();
    if (CCloud* connection = LeftConnection)
        connection->Cancel();
    if (CCloud* connection = RightConnection)
        connection->Cancel();
}

void CFrameSync::SetProcessButton(bool stop)
{
    SetToolbarButtonCommand(m_wndToolBar, kButtonProcess, ID_SYNC_PROCESS, stop ? 27 : 25,
                            stop ? IDB_TAB_STOP : IDB_TAB_PROCESS, true);
}

void CFrameSync::SetApplyButton(bool stop)
{
    SetToolbarButtonCommand(m_wndToolBar, kButtonApply, ID_SYNC_APPLY, stop ? 27 : 1, stop ? IDB_TAB_STOP : IDB_TAB_APPLY,
                            true);
}

void CFrameSync::EnableButtons(std::initializer_list<int> indexes, bool enable)
{
    for (int index : indexes) EnableToolbarButton(m_wndToolBar, index, enable);
}

void CFrameSync::SetHint(const wchar_t* text)
{
    if (m_wndClient.GetSafeHwnd() != NULL)
        m_wndClient.SetTexts(nullptr, text);
}

void CFrameSync::ShowRunErrors(int32_t errors)
{
    // The compare after an apply fills the banner and the log with what is
    // left; a run that failed on some items must not read as a success.
    m_nLastRunErrors = errors;
    m_wndClient.SetAlert(errors > 0 ? std::wstring(GetLangString(118)) + L": " + std::to_wstring(errors)
                                    : std::wstring());
}

void CFrameSync::StartScan(uint8_t startMode)
{
    if (m_bBusy) {
        RunStoppedByUser();
        CancelRunningJob();
        m_bBusy = false;
        m_wndClient.SetTexts(m_strCaption.c_str(), GetLangString(10));
        return;
    }
    ResetCancel();
    m_strLeftJobPath.clear();
    if (startMode == kStartUser)
        m_bDeleteEnabledForRun = false;
    m_strSetupProblem.clear();
    if (!SetupLocations(startMode)) {
        // Nothing started: a trigger's run is over before it began.
        if (m_nRunOrigin == kOriginAutomatic)
            m_nRunOrigin = kOriginNone;
        // The results of the last compare are not these folders': Sync
        // must not run that plan.
        ShowSetupProblem(startMode == kStartUser, kTextProcessFailed);
        return;
    }
    if (m_nRunOrigin != kOriginAutomatic) {
        m_nRunOrigin = kOriginUserScan;
        m_nStartedJobs = 0;
    }
    ShowRunErrors(0);
    RunStarting();
    m_bBusy = true;
    SetProcessButton(true);
    EnableButtons({kButtonApply, kButtonSettings, kButtonLeftBrowse, kButtonRightBrowse}, false);
    EnableToolbarButton(m_wndToolBar2, kButtonView, false);
    m_nLastQueuedKind = JOB_SCAN_LEFT;
    AddRecentPaths(m_strLeftJobPath, m_strRightJobPath);
    UpdateDiskUsage();
}

void CFrameSync::StartApply()
{
    if (m_bBusy) {
        RunStoppedByUser();
        CancelRunningJob();
        SetHint(GetLangString(11));
        m_bBusy = false;
        return;
    }
    // Only a compare's results are applied, never what a failed run left;
    // a run request that starts nothing leaves no run behind.
    if (!m_bHaveResults) {
        if (m_nRunOrigin == kOriginAutomatic) {
            m_nRunOrigin = kOriginNone;
            RunEnded();  // a triggered run's compare gave nothing to apply: it is over
        }
        return;
    }
    if (m_nRunOrigin == kOriginNone) {
        m_nRunOrigin = kOriginUserApply;
        m_nStartedJobs = 0;
    }
    ShowRunErrors(0);
    m_strRunFailure.clear();
    RunStarting();
    m_bBusy = true;
    SetApplyButton(true);
    EnableButtons({kButtonProcess, kButtonSettings, kButtonLeftBrowse, kButtonRightBrowse}, false);
    ResetCancel();
    // Only the deletion switch of this run changes between the compare and
    // the apply (the Settings button forces a new scan).
    if (SyncTask() != nullptr)
        m_runTask.DeleteType = m_bDeleteEnabledForRun && SyncTask()->DeleteType == kDeleteNone
                                   ? kDeleteToRecycleBin
                                   : SyncTask()->DeleteType;
    STaskJob* job = MakeSideJob(JOB_APPLY_FIRST, true, kStartUser);
    m_nLastQueuedKind = JOB_APPLY_FIRST;
    QueueTabJob(job, false);
}

void CFrameSync::OnToolbarCommand(UINT nId)
{
    switch (nId) {
    case ID_SYNC_SETTINGS: {
        if (m_pTask == nullptr || m_bBusy)
            return;
        CDlgTaskSettings dialog(m_pTask, this);
        dialog.m_strCaption = (std::wstring(GetLangString(24)) + L" (" + m_pTask->Name + L")").c_str();
        dialog.m_dlgTimes.m_b24Hour = m_pTaskStore != nullptr && m_pTaskStore->Clock24h;
        if (RunSettingsDialog(dialog) != IDOK)
            return;
        if (m_pTaskStore != nullptr) {
            m_pTaskStore->Clock24h = dialog.m_dlgTimes.m_b24Hour != FALSE;
            m_pTaskStore->SaveSettings();
            m_pTaskStore->UpdateTask(*m_pTask);
        }
        OnTaskRenamed();
        UpdateTaskServices(*m_pTask, m_hWnd);
        EnableToolbarButton(m_wndToolBar, kButtonApply, false);
        return;
    }
    case ID_SYNC_PROCESS:
        StartScan(kStartUser);
        return;
    case ID_SYNC_APPLY:
        StartApply();
        return;
    default:
        // The Browse buttons act through their location menus.
        return;
    }
}

void CFrameSync::OnViewButton() {}

void CFrameSync::OnUpdateToolbarCommand(CCmdUI* pCmdUI)
{
    // The path bars follow the run alone: their buttons' state is what this
    // update last gave them, so reading it back kept them greyed after a run.
    if (pCmdUI->m_nID == ID_SYNC_LEFT_PATH || pCmdUI->m_nID == ID_SYNC_RIGHT_PATH) {
        pCmdUI->Enable(!m_bBusy);
        return;
    }
    const int index = m_wndToolBar.GetSafeHwnd() != NULL ? m_wndToolBar.CommandToIndex(pCmdUI->m_nID) : -1;
    pCmdUI->Enable(index < 0 || IsToolbarButtonEnabled(m_wndToolBar, index));
}

void CFrameSync::OnUpdateViewButton(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsToolbarButtonEnabled(m_wndToolBar2, kButtonView));
}

LRESULT CFrameSync::OnStartStop(WPARAM wParam, LPARAM)
{
    if (wParam == 1 && !m_bBusy) {
        m_nRunOrigin = kOriginAutomatic;
        m_nStartedJobs = 0;
        StartScan(kStartUnattended);
    } else if (wParam == 0 && m_bBusy) {
        m_nRunOrigin = kOriginNone;
        m_nStartedJobs = 0;
        StartScan(kStartUser);
    }
    return 0;
}

LRESULT CFrameSync::OnRunNow(WPARAM wParam, LPARAM lParam)
{
    if (RunRequestWhileBusy(lParam))
        return 0;
    if (wParam == 0) {
        m_nRunOrigin = kOriginAutomatic;
        m_nStartedJobs = 0;
        StartScan(kStartTrigger);
    } else if (wParam == ID_SYNC_APPLY) {
        m_nRunOrigin = kOriginAutomatic;
        StartApply();
    }
    return 0;
}

LRESULT CFrameSync::OnCancelJob(WPARAM, LPARAM)
{
    SkipEvent().Set();
    if (CCloud* connection = LeftConnection)
        connection->Cancel();
    if (CCloud* connection = RightConnection)
        connection->Cancel();
    return 0;
}

void CFrameSync::ShowCrcColumn(bool show)
{
    if (m_pResults == nullptr)
        return;
    CColumnTreeCtrl& tree = m_pResults->m_dlgTree.m_ctrlTree;
    CHeaderCtrl& header = tree.GetHeaderCtrl();
    const int count = header.GetItemCount();
    if (show && count < 8) {
        HDITEMW item = {};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = 120;
        item.pszText = const_cast<LPWSTR>(GetLangString(38));
        item.fmt = HDF_LEFT | HDF_STRING;
        header.InsertItem(7, &item);
        tree.UpdateColumns();
    } else if (!show && count > 7) {
        header.DeleteItem(7);
        tree.UpdateColumns();
    }
    m_bCrcColumn = show;
}

LRESULT CFrameSync::OnJobStarted(WPARAM wParam, LPARAM lParam)
{
    const int32_t kind = static_cast<int32_t>(wParam);
    if (++m_nStartedJobs == 1)
        SendToMainFrame(WM_TASK_STARTED, 0, 0);
    switch (kind) {
    case JOB_SCAN_LEFT: {
        const bool crc = m_runTask.CompareCRC || (m_runTask.VerifyCRC && m_nStartedJobs > 1);
        ShowCrcColumn(crc);
        m_bBusy = true;
        SetProcessButton(true);
        EnableButtons({kButtonApply, kButtonSettings}, false);
        EnableToolbarButton(m_wndToolBar2, kButtonView, false);
        SetHint(GetLangString(16));
        if (m_pResults != nullptr) {
            m_pResults->ResetProgress(true, true);
            m_pResults->ShowProgress(49, Shown(m_strLeftJobPath).c_str());
        }
        break;
    }
    case JOB_APPLY_FIRST:
        EnableToolbarButton(m_wndToolBar2, kButtonView, false);
        SetHint(GetLangString(15));
        m_workerBytes = SProgressBytes();
        m_workerBytes.JobTotal = m_nBytesToLeft + m_nBytesToRight;
        if (m_pResults != nullptr) {
            m_pResults->ResetProgress(true, false);
            m_pResults->SetProgressBytes(m_workerBytes);
        }
        break;
    case JOB_SCAN_COMPARE:
        if (m_pResults != nullptr)
            m_pResults->ShowProgress(49, Shown(m_strRightJobPath).c_str());
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CFrameSync::OnJobFinished(WPARAM wParam, LPARAM lParam)
{
    const STaskJob* job = reinterpret_cast<const STaskJob*>(lParam);
    // The worker waits in this call: its error count holds still.
    if (job != nullptr && (job->Kind == JOB_APPLY_SECOND || (wParam != 0 && job->Kind == JOB_APPLY_FIRST)))
        ShowRunErrors(m_nErrorCount);
    if (wParam != 0) {
        // Not a cancel of the user's: the run failed, and says why.
        const bool failed = !IsCancelled() && job != nullptr && !m_strRunFailure.empty();
        ResetToIdle();
        if (failed)
            ShowRunFailure(job->Kind == JOB_APPLY_FIRST || job->Kind == JOB_APPLY_SECOND ? kTextSyncStopped
                                                                                           : kTextProcessFailed,
                           m_strRunFailure);
        return 0;
    }
    EnableToolbarButton(m_wndToolBar2, kButtonView, true);
    EnableToolbarButton(m_wndToolBar, kButtonApply, true);
    m_bBusy = false;
    const int32_t kind = job != nullptr ? job->Kind : -1;
    bool runEnded = false;
    if (kind == JOB_SCAN_COMPARE) {
        if (m_nRunOrigin == kOriginUserScan || m_nStartedJobs == 4 || m_nStartedJobs == 6) {
            SendToMainFrame(WM_TASK_FINISHED, 0, 0);
            m_nRunOrigin = kOriginNone;
            m_nStartedJobs = 0;
        }
        SetProcessButton(false);
        EnableButtons({kButtonSettings, kButtonLeftBrowse, kButtonRightBrowse}, true);
        UpdateSummary(true);
        if (StartModeOf(job) != kStartUser) {
            // A triggered or unattended run goes on with the apply at once.
            SendMessage(WM_RUN_TASK_NOW, ID_SYNC_APPLY, 0);
            return 0;
        }
        // A scan of the user's, or the verification after an apply: the
        // run is over.
        runEnded = true;
    } else if (kind == JOB_APPLY_SECOND) {
        SetApplyButton(false);
        EnableButtons({kButtonProcess, kButtonSettings, kButtonLeftBrowse, kButtonRightBrowse}, true);
        EnableToolbarButton(m_wndToolBar2, kButtonView, true);
        m_bDeleteEnabledForRun = false;
        SendToMainFrame(WM_TASK_FINISHED, 0, reinterpret_cast<LPARAM>(m_pTask ? m_pTask->Name.c_str() : L""));
    }
    if (m_pResults != nullptr)
        m_pResults->ShowProgress(-1, nullptr);
    if (runEnded)
        RunEnded();
    return 0;
}

void CFrameSync::ResetToIdle()
{
    m_nStartedJobs = 0;
    if (m_nRunOrigin != kOriginUserApply)
        m_nRunOrigin = kOriginNone;
    SendToMainFrame(WM_TASK_FINISHED, 0, 0);
    if (m_pResults != nullptr)
        m_pResults->ShowProgress(-1, nullptr);
    SetProcessButton(false);
    EnableButtons({kButtonSettings, kButtonLeftBrowse, kButtonRightBrowse}, true);
    EnableToolbarButton(m_wndToolBar2, kButtonView, true);
    SetApplyButton(false);
    EnableButtons({kButtonProcess}, true);
    m_wndClient.SetTexts(m_strCaption.c_str(), GetLangString(10));
    m_bBusy = false;
    RunEnded();
}

void CFrameSync::ForgetRunPlan()
{
    ForgetResults();
    EnableToolbarButton(m_wndToolBar, kButtonApply, false);
}

LRESULT CFrameSync::OnScanStatus(WPARAM, LPARAM lParam)
{
    // A count posted during the scan can arrive after the compare's end,
    // which was sent: it would hide the summary that replaced it.
    if (!m_bBusy)
        return 0;
    const std::wstring text = std::wstring(GetLangString(16)) + L"  |  " + GetLangString(151) + L": " +
                              std::to_wstring(static_cast<long long>(lParam));
    m_wndClient.SetTexts(m_strCaption.c_str(), text.c_str());
    return 0;
}
