// The backup tab's run control on the tab's thread: starting the scan and
// the backup steps (or cancelling the running one), the run requests of the
// triggers and the main frame, stopping the worker, and the job messages
// that set the buttons and tell the main frame.
#include "FrameBackup.h"

#include "DriveLabelPath.h"
#include "FormatSize.h"
#include "FrameBackupFolderList.h"
#include "FrameBackupTexts.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "SyncTabIds.h"

namespace {

const int kHideProgress = -1;

}  // namespace

// --- starting and stopping (tab's thread) ---

void CFrameBackup::ReportProblem(const wchar_t* text, uint8_t startMode)
{
    m_strSetupProblem = text;
    if (startMode == kStartUser)
        AfxMessageBox(text, MB_ICONINFORMATION);
    else
        LogText(text, true);
}

bool CFrameBackup::SetupSide(std::vector<std::wstring>& folders, std::wstring& text, CDlgPathOv& bar,
                             uint8_t startMode)
{
    std::vector<std::wstring> shown;
    for (std::wstring& folder : folders) {
        std::wstring display = folder;
        std::wstring other;
        if (folder.size() > 3 && folder[0] == L'[') {
            // Stored by volume label: work on the drive that carries it now.
            if (LabelToDrivePath(folder, other))
                folder = other;
        } else if (DriveToLabelPath(folder, other)) {
            display = other;
            if (m_pTask != nullptr && m_pTask->Trigger != TRIGGER_DRIVE_ARRIVAL &&
                AfxMessageBox(GetLangString(kTextRemovableDrive), MB_YESNO | MB_ICONQUESTION) == IDYES)
                m_pTask->Trigger = TRIGGER_DRIVE_ARRIVAL;
        }
        shown.push_back(display);
    }
    text = JoinFolderList(shown);
    bar.SetPath(text.c_str());
    for (const std::wstring& folder : folders)
        if (!CheckFolder(folder.c_str(), startMode != kStartUser)) {
            m_strSetupProblem =
                FolderProblemLine(GetLangString(&folders == &m_sourceList ? kTextSource : kTextDestination), folder);
            return false;
        }
    return true;
}

bool CFrameBackup::SetupLocations(uint8_t startMode)
{
    ReadSourcePaths();
    if (m_sourceList.empty()) {
        ReportProblem(GetLangString(kTextLeftEmpty), startMode);
        return false;
    }
    if (!SetupSide(m_sourceList, m_strSourceText, m_dlgLeftPath, startMode))
        return false;
    if (m_destList.empty()) {
        ReportProblem(GetLangString(kTextRightEmpty), startMode);
        return false;
    }
    if (!SetupSide(m_destList, m_strDestText, m_dlgRightPath, startMode))
        return false;
    EnableButton(kButtonBackup, false);

    SBackupTabJob* job = SBackupTabJob::Scan(m_sourceList.front(), startMode, &Items());
    if (BackupTask() != nullptr)
        job->RunTask.reset(new SBackupTask(*BackupTask()));
    else
        job->RunTask.reset(new SBackupTask);
    job->HasFolderLists = true;
    job->Sources = m_sourceList;
    job->Destinations = m_destList;
    job->SourceText = m_strSourceText;
    job->DestText = m_strDestText;
    m_runDestinations = m_destList;
    // Replaces the queue; a job still running is cancelled.
    QueueJob(QUEUE_REPLACE, job);
    return true;
}

void CFrameBackup::StartScan(uint8_t startMode)
{
    if (m_bBusy) {
        RunStoppedByUser();
        CancelEvent().Set();
        m_bBusy = false;
        m_wndClient.SetTexts(m_strCaption.c_str(), GetLangString(kTextHint));
        return;
    }
    ResetCancel();
    m_strSetupProblem.clear();
    if (!SetupLocations(startMode)) {
        // The last scan was of other folders, or of folders not there now:
        // Back up must not run its plan.
        ShowSetupProblem(startMode == kStartUser, kTextProcessFailed);
        return;
    }
    m_wndClient.SetAlert(std::wstring());
    if (m_nRunMode != kRunAutomatic) {
        m_nRunMode = kRunUserScan;
        m_nStartedJobs = 0;
    }
    RunStarting();
    m_bBusy = true;
    SetButtonCommand(kButtonProcess, true);
    EnableButton(kButtonBackup, false);
    EnableButton(kButtonSettings, false);
    AddRecentPaths(m_strSourceText, m_strDestText);
}

void CFrameBackup::StartBackup()
{
    if (m_bBusy) {
        RunStoppedByUser();
        CancelEvent().Set();
        SetHint(GetLangString(kTextCancelledResume));
        m_bBusy = false;
        return;
    }
    // Nothing to back up into: the run mode stays as it was.
    if (m_runDestinations.empty())
        return;
    if (m_nRunMode == kRunIdle) {
        m_nRunMode = kRunUserBackup;
        m_nStartedJobs = 0;
    }
    RunStarting();
    m_bBusy = true;
    m_wndClient.SetAlert(std::wstring());
    m_strRunFailure.clear();
    SetButtonCommand(kButtonBackup, true);
    EnableButton(kButtonProcess, false);
    EnableButton(kButtonSettings, false);
    ResetCancel();
    const uint8_t startMode = m_nRunMode == kRunAutomatic ? kStartTrigger : kStartUser;
    SBackupTabJob* job = SBackupTabJob::Copy(m_runDestinations.front(), startMode, &Items());
    job->RunTask.reset(BackupTask() != nullptr ? new SBackupTask(*BackupTask()) : new SBackupTask);
    QueueJob(QUEUE_APPEND, job);
}

void CFrameBackup::ReturnToIdleUnlessStarted()
{
    // A run that could not start leaves no automatic run mode behind, and
    // is over.
    if (!m_bBusy) {
        m_nRunMode = kRunIdle;
        m_nStartedJobs = 0;
        RunEnded();
    }
}

LRESULT CFrameBackup::OnRunNow(WPARAM wParam, LPARAM lParam)
{
    if (RunRequestWhileBusy(lParam))
        return 0;
    if (m_nRunMode == kRunIdle) {
        m_nRunMode = kRunAutomatic;
        m_nStartedJobs = 0;
    }
    if (wParam == 0)
        StartScan(kStartTrigger);
    else if (wParam == ID_BACKUP_RUN)
        StartBackup();
    ReturnToIdleUnlessStarted();
    return 0;
}

LRESULT CFrameBackup::OnStartStop(WPARAM wParam, LPARAM)
{
    if (wParam == 1 && !m_bBusy) {
        m_nRunMode = kRunAutomatic;
        m_nStartedJobs = 0;
        StartScan(kStartRunAll);
        ReturnToIdleUnlessStarted();
    } else if (wParam == 0 && m_bBusy) {
        m_nRunMode = kRunIdle;
        m_nStartedJobs = 0;
        StartScan(kStartUser);  // cancels
    }
    return 0;
}

LRESULT CFrameBackup::OnStopWorker(WPARAM, LPARAM)
{
    StopAndJoinWorker();
    // The tree's items point into the item tree: they go first.
    ClearResultsTree();
    ClearItems();
    return 0;
}

void CFrameBackup::OnDestroy()
{
    StopAndJoinWorker();
    ClearResultsTree();
    ClearItems();
    CFrameTab::OnDestroy();
}

void CFrameBackup::OnWorkerExit() { ::PostMessageW(m_hWnd, WM_WORKER_EXITED, 0, 0); }

LRESULT CFrameBackup::OnWorkerExited(WPARAM, LPARAM) { return 0; }

// --- buttons and texts (tab's thread) ---

void CFrameBackup::SetHint(const wchar_t* text) { m_wndClient.SetTexts(nullptr, text); }

void CFrameBackup::SetButtonCommand(int index, bool stop)
{
    if (index == kButtonProcess)
        SetToolbarButtonCommand(m_wndToolBar, index, ID_BACKUP_PROCESS, stop ? kTextStop : kTextProcess,
                                stop ? IDB_TAB_STOP : IDB_TAB_PROCESS, true);
    else
        SetToolbarButtonCommand(m_wndToolBar, index, ID_BACKUP_RUN, stop ? kTextStop : kTextBackUp,
                                stop ? IDB_TAB_STOP : IDB_TAB_APPLY, true);
}

void CFrameBackup::EnableButton(int index, bool enable) { EnableToolbarButton(m_wndToolBar, index, enable); }

void CFrameBackup::ShowRequiredSize()
{
    const int64_t required = TotalBytes - ExcludedBytes;
    STextBuffer size(64);
    FormatSize(&required, size);
    const std::wstring hint = std::wstring(GetLangString(kTextSizeRequired)) + L": " + size.Text;
    SetHint(hint.c_str());
}

void CFrameBackup::HideProgress()
{
    if (m_pResults != nullptr)
        m_pResults->ShowProgress(kHideProgress, nullptr);
}

// --- job messages (tab's thread, the worker waiting) ---

LRESULT CFrameBackup::OnJobStarted(WPARAM wParam, LPARAM lParam)
{
    if (++m_nStartedJobs == 1)
        SendToMainFrame(WM_TASK_STARTED, 0, 0);
    if (wParam == 0) {
        SetHint(GetLangString(kTextProcessing));
        if (m_pResults != nullptr) {
            if (lParam == 0)
                m_pResults->ResetProgress(true, true);
            m_pResults->ShowProgress(kTextProcessingFolder, ScanPath.c_str());
        }
    } else if (wParam == static_cast<WPARAM>(kBackupCopyJob)) {
        SetHint(GetLangString(kTextApplying));
        if (m_pResults != nullptr)
            m_pResults->ResetProgress(true, false);
    }
    return 0;
}

void CFrameBackup::OnJobCancelled()
{
    m_nRunMode = kRunIdle;
    m_nStartedJobs = 0;
    // Whatever step was cancelled, the tab is idle now.
    m_bBusy = false;
    HideProgress();
    SetButtonCommand(kButtonProcess, false);
    SetButtonCommand(kButtonBackup, false);
    EnableButton(kButtonProcess, true);
    EnableButton(kButtonSettings, true);
    SendToMainFrame(WM_TASK_FINISHED, 0, 0);
    RunEnded();
}

void CFrameBackup::ForgetRunPlan()
{
    // The tree's items stay until the next scan frees them on the worker;
    // with no destinations Back up has nothing to run.
    ClearResultsTree();
    m_runDestinations.clear();
    EnableButton(kButtonBackup, false);
}

LRESULT CFrameBackup::OnJobFinished(WPARAM wParam, LPARAM lParam)
{
    const STaskJob* job = reinterpret_cast<const STaskJob*>(lParam);
    if (wParam != 0 || job == nullptr) {
        // A scan cut short is nothing to back up: Back up stays disabled,
        // and a run request for the backup step finds no destinations.
        if (job == nullptr || job->Kind == 0)
            m_runDestinations.clear();
        // Not a cancel of the user's: the step failed, and says why.
        const bool failed = !IsCancelled() && job != nullptr && !m_strRunFailure.empty();
        OnJobCancelled();
        if (failed)
            ShowRunFailure(job->Kind == kBackupCopyJob ? kTextBackUpStopped : kTextProcessFailed, m_strRunFailure);
        return 0;
    }
    EnableButton(kButtonBackup, true);
    m_bBusy = false;
    if (job->Kind == 0) {
        if (m_nRunMode == kRunUserScan) {
            SendToMainFrame(WM_TASK_FINISHED, 0, 0);
            m_nStartedJobs = 0;
            m_nRunMode = kRunIdle;
        }
        SetButtonCommand(kButtonProcess, false);
        EnableButton(kButtonSettings, true);
        ShowRequiredSize();
        if (BackupStartModeOf(job) != kStartUser) {
            // A run started automatically goes on with the backup step;
            // the progress toolbar stays.
            SendMessage(WM_RUN_TASK_NOW, ID_BACKUP_RUN, 0);
            return 0;
        }
        HideProgress();
        RunEnded();
        return 0;
    }
    if (job->Kind == kBackupCopyJob) {
        SetButtonCommand(kButtonBackup, false);
        EnableButton(kButtonProcess, true);
        EnableButton(kButtonSettings, true);
        ShowRequiredSize();
        SendToMainFrame(WM_TASK_FINISHED, 0, 0);
        m_nStartedJobs = 0;
        m_nRunMode = kRunIdle;
        if (m_pTask != nullptr)
            SendToMainFrame(WM_TASK_FINISHED, 0, reinterpret_cast<LPARAM>(m_pTask->Name.c_str()));
        HideProgress();
        RunEnded();
        return 0;
    }
    HideProgress();
    return 0;
}
