// The tab of a synchronization task. It is the task's sync engine at the same
// time: its worker scans both locations, compares them and applies the
// actions; the tab shows the two locations in path bars, the results in the
// column tree, the progress and the log, and lets the user change the
// actions before applying them.
//
// Threads: the engine callbacks run on the worker and never touch a window;
// whatever they show is sent to the tab (CFrameTab's log writer and
// CallOnTabThread), so the item trees cannot change while the tab's thread
// reads them. The engine works on a copy of the task record (the run copy),
// taken on the tab's thread before each run; what the run learns (tokens,
// the last-run time) is written back into the record on the tab's thread.
#pragma once
#include <afxwin.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ExtLabel.h"
#include "FrameTab.h"
#include "Sync.h"
#include "SyncTabIds.h"

class CFrameSync : public CFrameTab, public CSync {
    DECLARE_DYNCREATE(CFrameSync)
public:
    // Start modes of a run: the user, a trigger, unattended (run all).
    enum : uint8_t { kStartUser = 0, kStartTrigger = 1, kStartUnattended = 2 };
    // Run origins.
    enum : int32_t { kOriginNone = -1, kOriginUserScan = 0, kOriginUserApply = 1, kOriginAutomatic = 2 };
    // Toolbar button indexes.
    enum : int { kButtonLeftBrowse = 2, kButtonRightBrowse = 5, kButtonSettings = 6, kButtonProcess = 7,
                 kButtonApply = 8, kButtonView = 0 };

    CFrameSync();
    ~CFrameSync() override;

    // --- CFrameTab ---
    int CreateContent(LPCREATESTRUCT lpcs) override;
    void BuildFocusOrder() override;
    int CalcToolbarFixedWidth() override;
    void AdoptTaskRecord() override;
    CTask& TaskEngine() override { return *this; }
    void OnStoppingWorker() override;
    bool VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem, HTREEITEM hParentTree,
                         HTREEITEM* pInsertAfter) override;

    // --- engine callbacks (worker thread) ---
    bool PrepareJob(STaskJob* job) override;
    void FinishJob(STaskJob* job) override;
    void OnWorkerExit() override;
    bool OnItemCounted(int64_t count) override;
    bool QueryLogin(const std::wstring& path, std::string& cred1, std::string& cred2, uint8_t locationKind,
                    CCloud* connection, bool left) override;
    void OnConnecting(const std::wstring& rootUrl, int phase) override;
    void OnNotice(const std::wstring& text) override;
    void OnCreateFolder(const std::wstring& path, int phase, CCloud* connection) override;
    void OnDeleteFolder(const std::wstring& path, int32_t direction, int phase) override;
    void OnDeleteFile(const std::wstring& path, int32_t direction, int phase) override;
    void OnCopyProgress(const int64_t* total, const int64_t* done) override;
    void OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                    int phase) override;
    void OnMoveFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                    int phase) override;
    void OnRenameFile(const std::wstring& path, int32_t direction, int phase) override;
    void OnRenameFolder(const std::wstring& path, int32_t direction, int phase) override;
    void OnProcessingFolder(const std::wstring& path, STaskJob* job, int phase) override;
    void OnSkipped(const std::wstring& path) override;
    void OnError(const std::wstring& text, DWORD code) override;
    void OnTopFolderGone(const std::wstring& text) override;

    // --- locations ---
    // Checks both locations and queues the run's left scan; false (and the
    // first problem reported) when they do not do.
    bool SetupLocations(uint8_t startMode);
    void AddRecentPaths(const std::wstring& left, const std::wstring& right);
    void UpdateDiskUsage();

    // --- run control ---
    // Starts a scan, or cancels the running job when busy.
    void StartScan(uint8_t startMode);
    // Starts the apply, or cancels the running job when busy.
    void StartApply();

    // --- results ---
    void UpdateSummary(bool recount);
    void CountActions(SSyncItem* folder);
    // Counts every file below an excluded folder among the excluded items.
    void CountExcludedFiles(const SSyncItem* folder);
    // The reason text when the item, its match or a shown ancestor was held
    // back by the compare, else -1.
    int32_t HeldBackTextOf(HTREEITEM hItem);
    void ApplyActionToChildren(SSyncItem* folder, int action, bool counterpartRule);
    // Leaves the item out of the run, with everything below it and its
    // match on the other side (Exclude, and Exclude All for each item of
    // the name).
    void ExcludeItem(SSyncItem* item);
    // Every item of both trees named name (any case) is excluded; nothing
    // below an excluded folder is looked at.
    void MarkExcludedByName(SFileItemVector* items, const std::wstring& name);
    // True when a folder above the item, in its own tree, is left out of
    // the run: the run passes over it whatever its own action says.
    bool InsideExcludedFolder(const SSyncItem* item);
    // After actions changed: the differences counted again from the items,
    // and the banner, the view menu's counters and every row shown made
    // from them.
    void SettleCounts();
    // Every row below the tree item (the root when null) shown again from
    // its item: its texts and its bold state.
    void RefreshRows(HTREEITEM hItem);
    // Whether an item's row is bold: something differs or will be done
    // (held back: the reason the scan held it, or -1).
    static bool RowBold(const SSyncItem* item, int32_t held);
    // Rebuilds the results tree from both item trees (recursive: the view
    // filter's nearest-ancestor form).
    void FillResultsTree(bool recursive);
    // Shows the items of one level under a row. Recursive: the content of
    // a folder pair the filter does not show goes under that row, once
    // (from the left folder's walk); nothing below an excluded folder.
    void FillLevel(HTREEITEM hParent, HTREEITEM* pInsertAfter, SSyncItem* parent, SFileItemVector* items,
                   bool recursive);
    // A view filter entry's text with its counter, and whether it can be chosen.
    std::wstring ViewFilterText(UINT id, bool& enabled);
    // Takes the tree item as the selection of the results commands; false
    // when it shows no result item.
    bool SelectResultItem(HTREEITEM hItem);
    // Disables the entries of the results menu that do not apply to the
    // selection.
    void PrepareResultMenu(CMenu& popup);

    // Counters of the current results.
    struct SActionCounters {
        int64_t RequiredLeft = 0;
        int64_t RequiredRight = 0;
        int64_t CopyRight = 0;
        int64_t CopyLeft = 0;
        int64_t DeleteLeft = 0;
        int64_t DeleteRight = 0;
        int64_t DeleteBoth = 0;
        int64_t Excluded = 0;
    };

    // --- members ---
    CExtLabel m_labelLeft;
    CExtLabel m_labelRight;
    bool m_bKeepFolderId = false;
    int32_t m_nStartedJobs = 0;
    int32_t m_nRunOrigin = kOriginNone;
    int32_t m_nLastQueuedKind = JOB_SCAN_LEFT;
    int32_t m_nErrorCount = 0;  // of the running apply; worker only
    int32_t m_nLastRunErrors = 0;  // of the last apply, shown until the next run starts
    SSyncItem* m_pSelectedItem = nullptr;
    HTREEITEM m_hSelectedTreeItem = NULL;
    CMenu* m_pContextMenu = nullptr;
    CMenu m_menuView;
    CMenu m_menuLeft;
    CMenu m_menuRight;
    int32_t m_nViewFilter = ID_VIEW_ALL;
    int64_t m_nBytesToLeft = 0;
    int64_t m_nBytesToRight = 0;
    SActionCounters m_counters;

    // The engine's copy of the task for the running run.
    SSyncTask m_runTask;
    // "Yes" to enabling deletion for this run: the run copy deletes to the
    // recycle bin, the task record keeps its setting.
    bool m_bDeleteEnabledForRun = false;
    // The locations of the run: as the worker reaches them, and as the task
    // stores them (a removable drive by its volume label).
    std::wstring m_strLeftJobPath;
    std::wstring m_strRightJobPath;
    std::wstring m_strLeftStoredPath;
    std::wstring m_strRightStoredPath;
    uint8_t m_nLeftScanMode = kStartUser;  // start mode of the run's left scan
    bool m_bCrcColumn = false;
    // The item trees hold a compare's results, which the tree shows and
    // Sync applies; false from the start of a scan, and after a run that
    // failed, until a compare has ended.
    bool m_bHaveResults = false;
    // The worker's last scan-status post (tick count): the count is posted a
    // few times a second, not once per item.
    DWORD m_dwLastScanStatus = 0;
    // A login prompt the worker shows, closed as Cancel when the worker stops.
    std::atomic<HWND> m_hLoginDialog{NULL};
    // The last tree item whose held-back state was looked up, and the answer.
    HTREEITEM m_hHeldLookup = NULL;
    int32_t m_nHeldLookup = -1;

protected:
    // The task record as a sync task.
    SSyncTask* SyncTask() const { return static_cast<SSyncTask*>(m_pTask); }
    // Copies the record into the run copy (tab's thread, worker idle or waiting).
    void TakeRunCopy();
    // Queues one job; replace empties the queue first (cancelling the running job).
    void QueueTabJob(STaskJob* job, bool replace);
    STaskJob* MakeSideJob(int32_t kind, bool left, uint8_t startMode);
    // Cancels the running job and each connection's transfer.
    void CancelRunningJob();
    void ResetToIdle();
    // The results go with the rows (an old plan is never run) and so does
    // the selection.
    void ForgetResults();
    // The results go and Sync is disabled.
    void ForgetRunPlan() override;
    void SetProcessButton(bool stop);
    void SetApplyButton(bool stop);
    void EnableButtons(std::initializer_list<int> indexes, bool enable);
    void SetHint(const wchar_t* text);
    void ShowRunErrors(int32_t errors);
    void ShowCrcColumn(bool show);
    void LogSummary();
    // Runs a command line of the task, waited for and ended by a cancel.
    void RunTaskCommand(const std::wstring& commandLine);
    HTREEITEM InsertRootItem();
    void ClearResultsTree();
    bool AskDeletion();
    void SetActionAndSave(SSyncItem* item, int action);
    void RestoreSavedAction(SSyncItem* item);
    void ApplyFileRule(SSyncItem* file, int action);
    void ApplyResultCommand(UINT nId);
    void OpenResultItem(bool left);
    void ReportProblem(const wchar_t* text, uint8_t startMode);
    bool SetupSide(bool left, uint8_t startMode);
    void ChooseLocation(bool left, UINT nId);

    // Message handlers.
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnToolbarCommand(UINT nId);
    void OnViewButton();
    void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    void OnUpdateViewButton(CCmdUI* pCmdUI);
    void OnBrowseLeft(UINT nId);
    void OnBrowseRight(UINT nId);
    void OnUpdateLocationCommand(CCmdUI* pCmdUI);
    void OnViewFilter(UINT nId);
    void OnUpdateViewFilter(CCmdUI* pCmdUI);
    void OnResultCommand(UINT nId);
    void OnUpdateResultCommand(CCmdUI* pCmdUI);
    LRESULT OnPathChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartStop(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunNow(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopWorker(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelJob(WPARAM wParam, LPARAM lParam);
    LRESULT OnJobStarted(WPARAM wParam, LPARAM lParam);
    LRESULT OnJobFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnScanStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerExited(WPARAM wParam, LPARAM lParam);
    LRESULT OnExclusionsDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnResultItemExpand(WPARAM wParam, LPARAM lParam);
    LRESULT OnResultContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A job of the sync tab: carries the start mode of its run.
struct SSyncTabJob : STaskJob {
    explicit SSyncTabJob(int32_t kind, uint8_t startMode = CFrameSync::kStartUser) : STaskJob(kind), StartMode(startMode)
    {
        Unattended = startMode != CFrameSync::kStartUser;
    }
    uint8_t StartMode;
};

// The start mode of a job (the user's for jobs the tab did not make).
uint8_t StartModeOf(const STaskJob* job);
