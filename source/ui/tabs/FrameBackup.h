// The tab of a backup task. It is the task's backup engine at the same time:
// its worker scans every source folder (one job each) and copies, or
// archives, what it found into every destination folder (one job each). The
// tab shows the two folder lists in path bars, the scanned tree with the size
// the backup needs, the progress and the log.
//
// Threads: the engine callbacks run on the worker and never touch a window;
// whatever they show is sent to the tab (CFrameTab's log writer,
// SendProgress, CallOnTabThread, WM_TAB_FILL_RESULTS). Every job carries what
// the worker needs of the run — the folder lists and a copy of the task
// record — taken on the tab's thread when the job is made, so the worker
// never reads what the tab's thread may change meanwhile; what the run
// learns (the last-run time) is written into the task record on the tab's
// thread.
#pragma once
#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Backup.h"
#include "BackupTabIds.h"
#include "ExtLabel.h"
#include "FrameTab.h"

class CFrameBackup : public CFrameTab, public CBackup {
    DECLARE_DYNCREATE(CFrameBackup)
public:
    // Start modes of a run: the user, a trigger, Run All.
    enum : uint8_t { kStartUser = 0, kStartTrigger = 1, kStartRunAll = 2 };
    // Run modes: idle, a scan the user started, a backup step the user
    // started, a run started automatically (it goes on to the backup step).
    enum : int32_t { kRunIdle = -1, kRunUserScan = 0, kRunUserBackup = 1, kRunAutomatic = 2 };
    // Toolbar button indexes.
    enum : int {
        kButtonSourceLabel = 0,
        kButtonSourcePath = 1,
        kButtonSourceBrowse = 2,
        kButtonDestLabel = 3,
        kButtonDestPath = 4,
        kButtonDestBrowse = 5,
        kButtonSettings = 6,
        kButtonProcess = 7,
        kButtonBackup = 8,
    };
    // Results columns.
    enum : int { kColumnName = 0, kColumnSize = 1, kColumnFileCount = 2, kColumnModified = 3, kColumnMoreInfo = 4 };

    CFrameBackup();
    ~CFrameBackup() override;

    // --- CFrameTab ---
    int CreateContent(LPCREATESTRUCT lpcs) override;
    void BuildFocusOrder() override;
    void AdoptTaskRecord() override;
    CTask& TaskEngine() override { return *this; }
    bool VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem, HTREEITEM hParentTree,
                         HTREEITEM* pInsertAfter) override;
    // After the last scan: the scanned items under the root.
    void FillResults(STaskJob* job) override;

    // --- engine callbacks (worker thread) ---
    bool PrepareJob(STaskJob* job) override;
    void FinishJob(STaskJob* job) override;
    void OnWorkerExit() override;
    void OnCreateFolder(const wchar_t* path, bool done) override;
    void OnCreateZip(const wchar_t* path, bool done) override;
    void OnCopyProgress(const int64_t* total, const int64_t* done) override;
    void OnCopyFile(const wchar_t* source, const wchar_t* destination, bool done) override;
    void OnCompressFile(const wchar_t* source, const wchar_t* entryName, bool done) override;
    void OnSkipped(const wchar_t* path) override;
    void OnError(const std::wstring& text, DWORD code) override;
    void OnTopFolderGone(const std::wstring& text) override;
    void OnTemporaryFileRemoved(const std::wstring& path) override { LogDeleted(path); }
    void OnSetAsideCopyRestored(const std::wstring& asidePath, const std::wstring& path) override
    {
        LogMoved(asidePath, path);
    }

    // --- locations ---
    // Splits both path bars' texts into the tab's source and destination
    // lists and remembers the texts.
    void ReadSourcePaths();
    // Checks both lists and queues the first scan job; false (the first
    // problem reported) when the run cannot start.
    bool SetupLocations(uint8_t startMode);
    void AddRecentPaths(const std::wstring& sourceText, const std::wstring& destText);
    int CalcToolbarFixedWidth() override;

    // --- run control ---
    // Starts the scan step, or cancels the running step when busy.
    void StartScan(uint8_t startMode);
    // Starts the backup step, or cancels the running step when busy.
    void StartBackup();

    // --- members ---
    CExtLabel m_labelSource;
    CExtLabel m_labelDest;
    int32_t m_nErrorCount = 0;  // of the running backup step; worker only
    int32_t m_nRunMode = kRunIdle;
    int32_t m_nStartedJobs = 0;
    // The last parsed lists in display form, joined with " | ".
    std::wstring m_strSourceText;
    std::wstring m_strDestText;
    // The folders of the path bars (working form once SetupLocations ran).
    std::vector<std::wstring> m_sourceList;
    std::vector<std::wstring> m_destList;
    // The destinations of the last scan queued: the backup step's.
    std::vector<std::wstring> m_runDestinations;
    // The engine's copy of the task for the running step (worker's).
    SBackupTask m_runTask;

protected:
    // The task record as a backup task.
    SBackupTask* BackupTask() const { return static_cast<SBackupTask*>(m_pTask); }
    // One side's part of SetupLocations (display forms, removable-drive
    // question, folder checks); false when a folder fails its check.
    bool SetupSide(std::vector<std::wstring>& folders, std::wstring& text, CDlgPathOv& bar, uint8_t startMode);
    void ReportProblem(const wchar_t* text, uint8_t startMode);
    void SetHint(const wchar_t* text);
    void SetButtonCommand(int index, bool stop);
    void EnableButton(int index, bool enable);
    void OnJobCancelled();
    // The scanned tree goes and Back up is disabled.
    void ForgetRunPlan() override;
    // After a run was asked for: no automatic run mode stays behind when
    // the run could not start.
    void ReturnToIdleUnlessStarted();
    // The hint: the size the backup needs.
    void ShowRequiredSize();
    void HideProgress();
    // Empties the results tree and shows the root naming the sources and
    // the destination ("sources, destination").
    void ResetResultsTree(const std::wstring& sources, const std::wstring& destination);
    void ClearResultsTree();
    // Worker: the summary line of a finished backup step.
    void LogSummary();
    // Worker: one file's copy or compression begins, or is done.
    void FileStep(int32_t textId, const wchar_t* source, const wchar_t* target, bool done);
    // Handles a Browse command: the folder list dialog for one side.
    void BrowseFolders(bool sources);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnToolbarCommand(UINT nId);
    void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    LRESULT OnPathChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunNow(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartStop(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopWorker(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerExited(WPARAM wParam, LPARAM lParam);
    LRESULT OnJobStarted(WPARAM wParam, LPARAM lParam);
    LRESULT OnJobFinished(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A job of the backup tab: the start mode of its run, and for the first job
// of a step what the worker takes over for the whole step.
struct SBackupTabJob : STaskJob {
    explicit SBackupTabJob(int32_t kind, uint8_t startMode) : STaskJob(kind), StartMode(startMode)
    {
        Unattended = startMode != CFrameBackup::kStartUser;
    }
    // The scan of one source, which adds a root item for the source itself.
    static SBackupTabJob* Scan(const std::wstring& source, uint8_t startMode, SFileItemVector* items)
    {
        SBackupTabJob* job = new SBackupTabJob(0, startMode);
        job->Path = source;
        job->AsRoot = true;
        job->Items = items;
        return job;
    }
    // The copy of the scanned items into one destination.
    static SBackupTabJob* Copy(const std::wstring& destination, uint8_t startMode, SFileItemVector* items)
    {
        SBackupTabJob* job = new SBackupTabJob(kBackupCopyJob, startMode);
        job->Path = destination;
        job->Items = items;
        return job;
    }
    uint8_t StartMode;
    // Set on the first job of a step only.
    std::unique_ptr<SBackupTask> RunTask;
    // Set on the first scan job only.
    bool HasFolderLists = false;
    std::vector<std::wstring> Sources;
    std::vector<std::wstring> Destinations;
    // The lists in display form, as the task stores them.
    std::wstring SourceText;
    std::wstring DestText;
};

// The start mode of a job (the user's for jobs the tab did not make).
uint8_t BackupStartModeOf(const STaskJob* job);
