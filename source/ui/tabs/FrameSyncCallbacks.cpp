// The sync tab's engine callbacks. They run on the worker thread; what they
// show is sent to the tab (log lines, progress, job reports, the results),
// so the worker waits while the tab's thread works on the windows.
#include <ctime>

#include "CommandLine.h"
#include "FrameSync.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "SyncDifferences.h"
#include "TabMessages.h"
#include "TaskLogTexts.h"
#include "TaskStore.h"
#include "TimeFormat.h"

namespace {

// Text numbers of the log.
const int32_t kTextConnecting = 149;
const int32_t kTextAnalyzing = 165;

// Scan counts are posted at most this often.
const DWORD kScanStatusIntervalMs = 200;

}  // namespace

// CmdBefore comes through here at the start of the first apply pass and CmdAfter once the second
// is over. An empty setting simply means there is no command.
void CFrameSync::RunTaskCommand(const std::wstring& commandLine)
{
    if (!commandLine.empty())
        ExecuteCommandLine(commandLine, true, CancelEvent());
}

// Fills in the path, folder id and connection a job works with. The left scan prepares both sides
// at once, and the later kinds take what it stored in LeftPath, RightPath and the two connections,
// so it has to run before them. False is returned only when a remote side got no connection, and
// job->Result then already holds a value other than JOB_RESULT_OK.
bool CFrameSync::PrepareJob(STaskJob* job)
{
    if (job->Kind == JOB_SCAN_LEFT) {
        // The tree's items point into the item trees: they go first, with
        // the selection, before the trees are freed.
        CallOnTabThread([this] {
            ForgetResults();
            m_strRunFailure.clear();
        });
        ClearItems();
    }
    // Only the kinds that begin a scan or an apply reset the flag. The compare scan and the second
    // apply pass continue the same run and must keep what was noted.
    if (job->Kind == JOB_SCAN_LEFT || job->Kind == JOB_APPLY_FIRST)
        m_bRunFailureNoted = false;
    // Sent before the switch, so the tab sees the job without the path and connection filled in
    // below.
    SendToTab(WM_JOB_STARTED, static_cast<WPARAM>(job->Kind), reinterpret_cast<LPARAM>(job));

    switch (job->Kind) {
    case JOB_SCAN_LEFT: {
        // The left side.
        if (m_runTask.LeftKind != LOCATION_LOCAL) {
            job->FolderId = m_runTask.LeftFolderId;
            // A connection that is still there is used again. Its path then only needs normalizing
            // and masking, but its abort event must be pointed at this tab's cancel event.
            if (LeftConnection != nullptr) {
                job->NormalizeRemotePath(m_runTask.LeftKind);
                job->Path = MaskLocationPassword(job->Path);
                LeftConnection->AbortEvent = &CancelEvent();
            } else {
                const int32_t result = ConnectLocation(job, m_runTask.LeftKind, m_runTask.LeftCred1,
                                                       m_runTask.LeftCred2, LeftConnection, true);
                // Success is judged by the connection, not by the result. A result of
                // JOB_RESULT_OK without a connection becomes JOB_RESULT_CANCELLED, so a false
                // return never carries an OK result.
                if (LeftConnection == nullptr) {
                    job->Result = result != JOB_RESULT_OK ? result : JOB_RESULT_CANCELLED;
                    return false;
                }
            }
            job->Connection = LeftConnection;
            LeftFolderId = job->FolderId;
            LeftPath = job->Path;
        } else {
            LeftFolderId.clear();
            LeftPath = m_strLeftJobPath;
        }
        // The right side, through the job its scan will have.
        STaskJob right(JOB_SCAN_COMPARE);
        // This job is a local carrier and is never queued. What it gathers survives in
        // RightFolderId and RightPath, which the JOB_SCAN_COMPARE case hands to the real job.
        right.Path = m_strRightJobPath;
        right.Unattended = job->Unattended;
        if (m_runTask.RightKind != LOCATION_LOCAL) {
            right.FolderId = m_runTask.RightFolderId;
            if (RightConnection != nullptr) {
                right.NormalizeRemotePath(m_runTask.RightKind);
                right.Path = MaskLocationPassword(right.Path);
                RightConnection->AbortEvent = &CancelEvent();
            } else {
                const int32_t result = ConnectLocation(&right, m_runTask.RightKind, m_runTask.RightCred1,
                                                       m_runTask.RightCred2, RightConnection, false);
                if (RightConnection == nullptr) {
                    // The failure of the right side is reported through the left scan's job, the
                    // only one the caller holds.
                    job->Result = result != JOB_RESULT_OK ? result : JOB_RESULT_CANCELLED;
                    return false;
                }
            }
            RightFolderId = right.FolderId;
            RightPath = right.Path;
        } else {
            RightFolderId.clear();
            RightPath = m_strRightJobPath;
        }
        // The record learns the run's start, its stored paths and whatever
        // the connectors obtained; written on the tab's thread.
        const int64_t now = static_cast<int64_t>(time(nullptr));
        // The remote credentials are copied back from m_runTask, so this must come after both
        // sides have connected. Without a task record the early return skips InsertRootItem as
        // well.
        CallOnTabThread([this, now] {
            if (m_pTask == nullptr)
                return;
            m_pTask->LeftPath = m_strLeftStoredPath;
            m_pTask->RightPath = m_strRightStoredPath;
            m_pTask->LeftCred1 = m_runTask.LeftCred1;
            m_pTask->LeftCred2 = m_runTask.LeftCred2;
            m_pTask->RightCred1 = m_runTask.RightCred1;
            m_pTask->RightCred2 = m_runTask.RightCred2;
            m_pTask->LastRun = now;
            if (m_pTaskStore != nullptr)
                m_pTaskStore->SaveAfterRun(*m_pTask);
            InsertRootItem();
        });
        // Opens the log entry that FinishJob closes with phase 1 when the scan has succeeded.
        OnProcessingFolder(m_strLeftJobPath, job, 0);
        break;
    }
    case JOB_APPLY_FIRST: {
        job->Path = LeftPath;
        job->FolderId = LeftFolderId;
        // A local side gets no connection, even if LeftConnection still holds one.
        job->Connection = m_runTask.LeftKind != LOCATION_LOCAL ? LeftConnection : nullptr;
        RunTaskCommand(m_runTask.CmdBefore);
        const int64_t now = static_cast<int64_t>(time(nullptr));
        // Changes the record in memory only. The verification scan queued after the second pass
        // comes through JOB_SCAN_LEFT, which saves it.
        CallOnTabThread([this, now] {
            if (m_pTask != nullptr)
                m_pTask->LastRun = now;
        });
        // Reset here and not in JOB_APPLY_SECOND, so that the count in LogSummary covers both
        // passes.
        m_nErrorCount = 0;
        break;
    }
    case JOB_SCAN_COMPARE:
        job->Path = RightPath;
        job->FolderId = RightFolderId;
        job->Connection = m_runTask.RightKind != LOCATION_LOCAL ? RightConnection : nullptr;
        OnProcessingFolder(m_strRightJobPath, job, 0);
        break;
    case JOB_APPLY_SECOND:
        job->Path = RightPath;
        job->FolderId = RightFolderId;
        job->Connection = m_runTask.RightKind != LOCATION_LOCAL ? RightConnection : nullptr;
        break;
    default:
        break;
    }
    return true;
}

// Keeps a run going by queueing the next step: the left scan leads to the compare scan, and the
// first apply pass to the second, which leads to a verification scan. A result other than
// JOB_RESULT_OK ends the chain, because nothing more is queued.
void CFrameSync::FinishJob(STaskJob* job)
{
    switch (job->Kind) {
    // This kind and JOB_REFRESH_VIEW return before the result is looked at, so a cancelled one is
    // neither logged nor reported as a failed job.
    case JOB_EXCLUDE_ITEMS:
        SendToTab(WM_TAB_EXCLUSIONS_DONE, 0, 0);
        SendToMainFrame(WM_TASK_FINISHED, 0, 0);
        return;
    case JOB_REFRESH_VIEW:
        CallOnTabThread([this] {
            // A failed run has taken the results away: nothing to show.
            if (!m_bHaveResults)
                return;
            FillResultsTree(true);
            UpdateSummary(false);
        });
        SendToMainFrame(WM_TASK_FINISHED, 0, 0);
        return;
    default:
        break;
    }
    if (job->Result != JOB_RESULT_OK) {
        if (job->Result == JOB_RESULT_CANCELLED)
            LogAction(kTextCancelled);
        // A WPARAM of 1 marks a job that did not succeed; the completed ones below send 0.
        SendToTab(WM_JOB_FINISHED, 1, reinterpret_cast<LPARAM>(job));
        return;
    }
    switch (job->Kind) {
    case JOB_SCAN_LEFT: {
        OnProcessingFolder(m_strLeftJobPath, job, 1);
        // The start mode is passed on, so the right side of a scheduled run is also logged as
        // scheduled.
        STaskJob* next = MakeSideJob(JOB_SCAN_COMPARE, false, StartModeOf(job));
        const bool apply = m_nLastQueuedKind == JOB_APPLY_FIRST || m_nLastQueuedKind == JOB_APPLY_SECOND;
        // A plain compare is marked only by CompareCRC, while the scan after a second apply pass
        // is marked by either setting. With VerifyCRC on and CompareCRC off, the first compare
        // goes unmarked and the verification scan is marked.
        if ((!apply && m_runTask.CompareCRC) ||
            (m_nLastQueuedKind == JOB_APPLY_SECOND && (m_runTask.VerifyCRC || m_runTask.CompareCRC)))
            next->CrcMarker = 1;
        QueueTabJob(next, false);
        return;
    }
    case JOB_SCAN_COMPARE:
        LogAction(kTextDone);
        LogText(GetLangString(kTextAnalyzing), true);
        // The base class may change job->Result while it analyzes, which is why the result is
        // tested a second time.
        CSync::FinishJob(job);
        if (job->Result != JOB_RESULT_OK) {
            LogAction(kTextCancelled);
            SendToTab(WM_JOB_FINISHED, 1, reinterpret_cast<LPARAM>(job));
            return;
        }
        // The results as the commands on them take them: decisions made
        // plain, every folder's count as they count it.
        TakeFolderDecisions(Items());
        TakeFolderDecisions(RightItems);
        RecountDifferences(Items(), RightItems, Counters);
        // The flag and the tree change together on the tab's thread, so no tab code runs between
        // the two. The recount has to be finished by then.
        CallOnTabThread([this] {
            m_bHaveResults = true;
            FillResultsTree(false);
        });
        OnProcessingFolder(m_strRightJobPath, job, 1);
        SendToTab(WM_JOB_FINISHED, 0, reinterpret_cast<LPARAM>(job));
        return;
    case JOB_APPLY_FIRST:
        // The left scan that follows the apply reads this value to know that it is verifying.
        m_nLastQueuedKind = JOB_APPLY_SECOND;
        QueueTabJob(MakeSideJob(JOB_APPLY_SECOND, false, kStartUser), false);
        return;
    case JOB_APPLY_SECOND: {
        // Logged before CmdAfter runs and before the verification scan is queued, so the summary
        // closes the apply itself.
        CallOnTabThread([this] { LogSummary(); });
        RunTaskCommand(m_runTask.CmdAfter);
        // The verification scan of what the apply left.
        STaskJob* verify = MakeSideJob(JOB_SCAN_LEFT, true, kStartUser);
        // The left scan is marked only when both sides are remote. The compare scan gets its own
        // marker when the left scan finishes.
        if ((m_runTask.VerifyCRC || m_runTask.CompareCRC) && m_runTask.LeftKind != LOCATION_LOCAL &&
            m_runTask.RightKind != LOCATION_LOCAL)
            verify->CrcMarker = 1;
        QueueTabJob(verify, false);
        SendToTab(WM_JOB_FINISHED, 0, reinterpret_cast<LPARAM>(job));
        return;
    }
    default:
        return;
    }
}

void CFrameSync::LogSummary()
{
    // The elapsed time belongs to the results window, so FinishJob calls this on the tab's thread.
    // Without a window the time is logged as 0.
    const DWORD elapsedMs = m_pResults != nullptr ? m_pResults->m_dwElapsed : 0;
    STextBuffer elapsed(128);
    // The division drops the fraction: 59999 ms is shown as 59 seconds.
    FormatDuration(static_cast<int64_t>(elapsedMs / 1000), elapsed);
    std::wstring summary = std::wstring(L"----- ") + GetLangString(53) + L", " + GetLangString(54) + L": " +
                           elapsed.Text;
    if (m_nErrorCount >= 1)
        summary += std::wstring(L", ") + GetLangString(118) + L": " + std::to_wstring(m_nErrorCount);
    summary += L" -----\n";
    LogText(summary.c_str(), true);
}

bool CFrameSync::OnItemCounted(int64_t count)
{
    const DWORD now = ::GetTickCount();
    // A count of 0 or 1 is posted at once, so a new scan shows immediately. The unsigned
    // subtraction also holds when the tick counter wraps: from 0xFFFFFFCE to 50 gives 100 ms. The
    // message is posted, not sent, so the scan does not wait for the tab.
    if (count <= 1 || now - m_dwLastScanStatus >= kScanStatusIntervalMs) {
        m_dwLastScanStatus = now;
        ::PostMessageW(m_hWnd, WM_SCAN_STATUS, 0, static_cast<LPARAM>(count));
    }
    return true;
}

void CFrameSync::OnConnecting(const std::wstring& rootUrl, int phase)
{
    if (phase == 0)
        LogAction(kTextConnecting, MaskLocationPassword(rootUrl).c_str());
    else
        LogAction(kTextDone);
}

void CFrameSync::OnNotice(const std::wstring& text) { LogText(text.c_str()); }

void CFrameSync::OnCreateFolder(const std::wstring& path, int phase, CCloud*)
{
    if (phase == 0) {
        SendProgress(65, path.c_str());
        LogAction(65, path.c_str());
    } else {
        LogAction(kTextDone);
    }
}

void CFrameSync::OnDeleteFolder(const std::wstring& path, int32_t direction, int phase)
{
    if (phase == 0) {
        SendProgress(62, path.c_str());
        LogAction(62, path.c_str(), nullptr, direction);
    } else {
        LogAction(kTextDone);
    }
}

void CFrameSync::OnDeleteFile(const std::wstring& path, int32_t direction, int phase)
{
    if (phase == 0) {
        LogAction(61, path.c_str(), nullptr, direction);
        SendProgress(61, path.c_str());
    } else {
        LogAction(kTextDone);
    }
}

void CFrameSync::OnCopyProgress(const int64_t* total, const int64_t* done)
{
    m_workerBytes.FileSize = total != nullptr ? *total : 0;
    // The engine reports the bytes done within the file, so only the growth is added to the job.
    // Reports of 100 and then 250 add 100 and 150; a value that has not grown adds nothing.
    if (done != nullptr && *done > m_workerBytes.FileDone) {
        m_workerBytes.JobDone += *done - m_workerBytes.FileDone;
        m_workerBytes.FileDone = *done;
    }
    SendProgress(60, nullptr);
}

void CFrameSync::OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                            int phase)
{
    if (phase == 0) {
        LogAction(60, source.c_str(), destination.c_str(), direction);
        SendProgress(60, source.c_str());
    } else {
        // The next file counts from zero. With the old FileDone left in place, its first bytes
        // would not exceed it and would be missing from JobDone.
        m_workerBytes.FileSize = 0;
        m_workerBytes.FileDone = 0;
        LogAction(kTextDone);
    }
}

void CFrameSync::OnMoveFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                            int phase)
{
    if (phase == 0)
        LogAction(59, source.c_str(), destination.c_str(), direction);
    else
        LogAction(kTextDone);
    // Sent in both phases, unlike the other file callbacks.
    SendProgress(59, source.c_str());
}

void CFrameSync::OnRenameFile(const std::wstring& path, int32_t direction, int phase)
{
    if (phase == 0)
        LogAction(63, path.c_str(), nullptr, direction);
    else
        LogAction(kTextDone);
}

void CFrameSync::OnRenameFolder(const std::wstring& path, int32_t direction, int phase)
{
    if (phase == 0)
        LogAction(64, path.c_str(), nullptr, direction);
    else
        LogAction(kTextDone);
}

void CFrameSync::OnProcessingFolder(const std::wstring& path, STaskJob* job, int phase)
{
    if (phase == 0)
        LogAction(kTextProcessingFolder, MaskLocationPassword(path).c_str(), nullptr,
                  StartModeOf(job) == kStartTrigger ? kTextScheduled : -1);
    else
        LogAction(kTextDone);
}

void CFrameSync::OnSkipped(const std::wstring&)
{
    // A skipped file leaves the job's totals, together with the part already copied. With a total
    // of 1000, 300 done and a file of 200 at 50, the job goes on with 800 and 250. The
    // subtractions need the file's values, so these are cleared afterwards.
    m_workerBytes.JobTotal -= m_workerBytes.FileSize;
    m_workerBytes.JobDone -= m_workerBytes.FileDone;
    SendProgress(60, nullptr);
    m_workerBytes.FileSize = 0;
    m_workerBytes.FileDone = 0;
    LogAction(kTextSkipped);
}

void CFrameSync::OnError(const std::wstring& text, DWORD code)
{
    // With a system code the log shows the system's message, and the text goes only to
    // NoteRunError.
    if (code != 0)
        LogSystemError(code);
    else
        LogError(text.c_str());
    ++m_nErrorCount;
    NoteRunError(text, code);
}

// Unlike OnError, this neither writes a log line here nor raises m_nErrorCount.
void CFrameSync::OnTopFolderGone(const std::wstring& text) { NoteRunStopped(text); }
