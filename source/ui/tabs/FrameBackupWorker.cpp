// The backup tab's worker side: each job's start and end, which queue the
// next source's scan or the next destination's copy, and the engine's
// callbacks. Whatever they show is sent to the tab's thread.
#include "FrameBackup.h"

#include <ctime>

#include "CommandLine.h"
#include "FrameBackupTexts.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "TabMessages.h"
#include "TaskStore.h"
#include "TimeFormat.h"

namespace {

int64_t NowSeconds() { return static_cast<int64_t>(::time(nullptr)); }

std::wstring WithBackslash(const std::wstring& path)
{
    if (!path.empty() && path.back() == L'\\')
        return path;
    return path + L"\\";
}

}  // namespace

bool CFrameBackup::PrepareJob(STaskJob* job)
{
    SBackupTabJob* tabJob = dynamic_cast<SBackupTabJob*>(job);
    // The first job of a step brings the task as it was when the step
    // began; a cancelled step may have left its index behind.
    const bool firstOfStep = tabJob != nullptr && tabJob->RunTask != nullptr;
    if (firstOfStep) {
        m_runTask = *tabJob->RunTask;
        if (job->Kind == 0)
            SourceIndex = 0;
        else
            DestIndex = 0;
    }
    const bool copyJob = job->Kind == kBackupCopyJob;
    if (copyJob) {
        TargetPath = job->Path;
    } else {
        ScanPath = job->Path;
        if (SourceIndex != 0)
            LogAction(kTextDone);
        LogAction(kTextProcessingFolder, WithBackslash(ScanPath).c_str(), nullptr,
                  BackupStartModeOf(job) == kStartTrigger ? kTextScheduled : -1);
    }
    SendToTab(WM_JOB_STARTED, static_cast<WPARAM>(job->Kind),
              static_cast<LPARAM>(copyJob ? DestIndex : SourceIndex));
    if (!firstOfStep)
        return true;
    m_bRunFailureNoted = false;

    const int64_t now = NowSeconds();
    m_runTask.LastRun = now;
    m_workerBytes = SProgressBytes();
    if (copyJob) {
        if (!m_runTask.CmdBefore.empty())
            ExecuteCommandLine(m_runTask.CmdBefore, true, CancelEvent());
        m_nErrorCount = 0;
        CallOnTabThread([this, now] {
            if (m_pTask != nullptr)
                m_pTask->LastRun = now;
        });
        return true;
    }
    // The results tree lets go of the items before they are freed.
    CallOnTabThread([this, tabJob, now] {
        m_strRunFailure.clear();
        ResetResultsTree(tabJob->SourceText, tabJob->DestText);
        if (m_pTask != nullptr) {
            m_pTask->LeftPath = tabJob->SourceText;
            m_pTask->RightPath = tabJob->DestText;
            m_pTask->LastRun = now;
            if (m_pTaskStore != nullptr)
                m_pTaskStore->SaveAfterRun(*m_pTask);
        }
    });
    ClearItems();
    if (tabJob->HasFolderLists) {
        Sources = tabJob->Sources;
        Destinations = tabJob->Destinations;
    }
    return true;
}

void CFrameBackup::FinishJob(STaskJob* job)
{
    const bool copyJob = job->Kind == kBackupCopyJob;
    // A step that did not start (a folder is not what the scan saw) has
    // said why: it ends, and no other destination gets anything.
    if (copyJob && StepRefused()) {
        SendToTab(WM_JOB_FINISHED, 1, reinterpret_cast<LPARAM>(job));
        CBackup::FinishJob(job);
        return;
    }
    // A destination whose archive could not be made has its error logged;
    // the other destinations still get theirs.
    if (job->Result != JOB_RESULT_OK && !(copyJob && job->Result == JOB_RESULT_FAILED)) {
        LogAction(kTextCancelled);
        SendToTab(WM_JOB_FINISHED, 1, reinterpret_cast<LPARAM>(job));
        if (copyJob)
            CBackup::FinishJob(job);
        return;
    }
    const uint8_t startMode = BackupStartModeOf(job);
    if (job->Kind == 0) {
        for (SFileItem* root : Items())
            if (static_cast<SBackupItem*>(root)->SourceIndex == SourceIndex)
                TotalBytes += root->Size;
        ++SourceIndex;
        if (SourceIndex < Sources.size()) {
            QueueJob(QUEUE_APPEND, SBackupTabJob::Scan(Sources[SourceIndex], startMode, &Items()));
            return;
        }
        // Marks what the exceptions exclude.
        CBackup::FinishJob(job);
        SendToTab(WM_TAB_FILL_RESULTS, 0, reinterpret_cast<LPARAM>(job));
        LogAction(kTextDone);
        SourceIndex = 0;
    } else if (copyJob) {
        ++DestIndex;
        if (DestIndex < Destinations.size()) {
            QueueJob(QUEUE_APPEND, SBackupTabJob::Copy(Destinations[DestIndex], startMode, &Items()));
            return;
        }
        // The archive is complete before the summary and before the
        // command after the run sees it.
        CBackup::FinishJob(job);
        LogSummary();
        if (!m_runTask.CmdAfter.empty())
            ExecuteCommandLine(m_runTask.CmdAfter);
        SourceIndex = 0;
        DestIndex = 0;
    }
    SendToTab(WM_JOB_FINISHED, 0, reinterpret_cast<LPARAM>(job));
}

void CFrameBackup::LogSummary()
{
    const int32_t errors = m_nErrorCount;
    CallOnTabThread([this, errors] {
        const DWORD elapsed = m_pResults != nullptr ? m_pResults->m_dwElapsed : 0;
        STextBuffer duration(64);
        FormatDuration(elapsed / 1000, duration);
        std::wstring line = std::wstring(L"----- ") + GetLangString(kTextCompleted) + L", " +
                            GetLangString(kTextTotalTime) + L": " + duration.Text;
        if (errors > 0)
            line += std::wstring(L", ") + GetLangString(kTextErrors) + L": " + std::to_wstring(errors);
        line += L" -----\n";
        LogText(line.c_str(), true);
    });
}

void CFrameBackup::OnCreateFolder(const wchar_t* path, bool done)
{
    if (done)
        LogAction(kTextDone);
    else
        LogAction(kTextCreatingFolder, path);
}

void CFrameBackup::OnCreateZip(const wchar_t* path, bool done)
{
    if (done)
        LogAction(kTextDone);
    else
        LogAction(kTextCreatingZip, path);
}

void CFrameBackup::FileStep(int32_t textId, const wchar_t* source, const wchar_t* target, bool done)
{
    if (done) {
        m_workerBytes.FileSize = 0;
        m_workerBytes.FileDone = 0;
        LogAction(kTextDone);
        return;
    }
    LogAction(textId, source, target);
    SendProgress(textId, source);
}

void CFrameBackup::OnCopyFile(const wchar_t* source, const wchar_t* destination, bool done)
{
    FileStep(kTextCopying, source, destination, done);
}

void CFrameBackup::OnCompressFile(const wchar_t* source, const wchar_t* entryName, bool done)
{
    FileStep(kTextCompressing, source, entryName, done);
}

void CFrameBackup::OnCopyProgress(const int64_t* total, const int64_t* done)
{
    SProgressBytes& bytes = m_workerBytes;
    // What the step will copy: the size required, into every destination.
    if (bytes.JobTotal == 0)
        bytes.JobTotal = static_cast<int64_t>(Destinations.size()) * (TotalBytes - ExcludedBytes);
    if (*done > 0)
        bytes.JobDone += *done - bytes.FileDone;
    bytes.FileSize = *total;
    bytes.FileDone = *done;
    SendProgress(kTextCopying, nullptr);
}

void CFrameBackup::OnSkipped(const wchar_t* path)
{
    SProgressBytes& bytes = m_workerBytes;
    bytes.JobTotal -= bytes.FileSize;
    bytes.JobDone -= bytes.FileDone;
    // The next file starts from nothing.
    bytes.FileSize = 0;
    bytes.FileDone = 0;
    SendProgress(kTextCopying, nullptr);
    LogAction(kTextSkipped);
}

void CFrameBackup::OnError(const std::wstring& text, DWORD code)
{
    if (code != 0)
        LogSystemError(code);
    else
        LogError(text.c_str());
    ++m_nErrorCount;
    NoteRunError(text, code);
}

void CFrameBackup::OnTopFolderGone(const std::wstring& text) { NoteRunStopped(text); }
