// The organize tab: one source folder, scanned and then moved file by file
// into the folder of its category (code, music, images, programs) by the
// organize engine the tab is. The rules are fixed in the tab.
#pragma once
#include <afxwin.h>

#include <cstdint>
#include <string>

#include "CriticalSection.h"
#include "ExtLabel.h"
#include "FrameTab.h"
#include "Organize.h"

class CFrameOrganize : public CFrameTab, public COrganize {
    DECLARE_DYNCREATE(CFrameOrganize)
public:
    // Toolbar buttons, in order.
    enum : int {
        kButtonLabel = 0,
        kButtonSource = 1,
        kButtonBrowse = 2,
        kButtonSettings = 3,
        kButtonProcess = 4,
        kButtonOrganize = 5,
    };

    CFrameOrganize();
    ~CFrameOrganize() override;

    int CreateContent(LPCREATESTRUCT lpcs) override;
    CTask& TaskEngine() override { return *this; }
    bool VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem, HTREEITEM hParentTree,
                         HTREEITEM* pInsertAfter) override;
    void FillResults(STaskJob* job) override;

    // Reads the source folder, installs the rules and queues the scan;
    // false (after telling the user) when the folder is empty or missing.
    bool SetupRules();
    // Start the step, or stop the running one.
    void StartScan();
    void StartOrganize();
    int CalcToolbarFixedWidth() override;
    // Along the top the source folder and the buttons beside it, then the
    // results and the log.
    void BuildFocusOrder() override;

    // --- worker thread ---
    bool PrepareJob(STaskJob* job) override;
    void FinishJob(STaskJob* job) override;
    void OnCreateFolder(const wchar_t* path, bool done) override;
    void OnMoveProgress(const int64_t* total, const int64_t* done) override;
    void OnMoveFile(const wchar_t* source, const wchar_t* destination, bool done) override;
    void OnMoveItem(const wchar_t* source, const wchar_t* destination, bool done) override;
    void OnSkipped(const wchar_t* path) override;
    void OnError(const std::wstring& text, DWORD code) override;
    void OnTemporaryFileRemoved(const std::wstring& path) override { LogDeleted(path); }
    void OnSetAsideCopyRestored(const std::wstring& asidePath, const std::wstring& path) override
    {
        LogMoved(asidePath, path);
    }

    CExtLabel m_labelPath;
    CComboBox m_comboSource;
    std::wstring m_strSourceFolder;  // of the current run
    // The folder that holds the categories' destination folders.
    std::wstring m_strDestinationRoot = L"c:\\dest";

protected:
    // A job of this tab: which Stop it was queued after, and its number.
    struct SOrganizeTabJob : STaskJob {
        uint64_t StopCount = 0;
        uint64_t Serial = 0;
    };

    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnToolbarCommand(UINT nId);
    void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    LRESULT OnJobStarted(WPARAM wParam, LPARAM lParam);
    LRESULT OnJobFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeItemExpand(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopWorker(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void AddRules();
    // Queues a job of the kind on the source folder, replacing the queue
    // (scan) or behind it (organize).
    void QueueTabJob(int32_t kind);
    // Cancels the running job for good: a job queued later is not cancelled
    // by it.
    void StopRunningJob();
    void SetRunButton(int index, UINT cmdId, int32_t textId, UINT bitmapId);
    void ClearResultsTree();
    HTREEITEM InsertResultsRoot(const std::wstring& path);

    CXCriticalSection m_stopLock;
    uint64_t m_nStopCount = 0;      // under m_stopLock
    uint64_t m_nLastSerial = 0;     // the last job queued (tab's thread)
    uint64_t m_nFinishedSerial = 0;  // worker: the job being reported
    bool m_bMoveRunning = false;     // worker: a move job runs (items change)
};
