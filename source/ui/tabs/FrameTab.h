// The base of every task tab: the panes each tab has (two path bars and two
// toolbars at the top, the "Log View" pane, the client pane hosting the
// results pane), the tab's own command profile, the log-line writer (log
// pane and task log file), the folder check, the walk of result items into
// the results tree, and the stop machinery of the tab's worker.
//
// A tab class derives first from CFrameTab and second from its engine
// (CSync, CBackup or COrganize): the tab is its task's engine. The engine's
// callbacks run on the worker thread and never touch a window: the log
// writer queues their lines for the tab and CallOnTabThread sends to it;
// the tab writes and handles them on the user-interface thread.
//
// Rules for tab classes:
// - Their message map chains to CFrameTab's (BEGIN_MESSAGE_MAP(X, CFrameTab)).
// - Their WM_DESTROY handler (when they have one) calls StopAndJoinWorker()
//   first and CFrameTab::OnDestroy() last; their destructor calls
//   StopAndJoinWorker() first, before anything the worker uses is freed.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "AfxFocusOrder.h"
#include "ChildViewList.h"
#include "DlgPathOv.h"
#include "ExtWA.h"
#include "FileItem.h"
#include "FrameTreeCtrl.h"
#include "MyControlBar.h"
#include "MyToolBar.h"

class CExtCmdProfile;
class CExtLabel;
class CFrameLogView;
class CTask;
class CTaskStore;
struct STask;
struct STaskJob;

// Colours of the log lines.
const COLORREF kLogPlainColour = RGB(0, 0, 0);
const COLORREF kLogActionColour = RGB(40, 40, 40);
const COLORREF kLogErrorColour = RGB(255, 0, 0);

// One piece of a log line: what the log pane shows and what goes to the log
// file (nothing when FileText is empty).
struct STabLogPiece {
    std::wstring PaneText;
    COLORREF Colour = kLogPlainColour;
    bool Bold = false;
    std::wstring FileText;
};
using STabLogPieces = std::vector<STabLogPiece>;

// Toolbar button styles of the task tabs.
const UINT kTabButtonDisabled = 0x40000;  // TBBS_DISABLED
const UINT kTabButtonEnabled = 4;

class CFrameTab : public CExtWA<CFrameWnd> {
public:
    // Ids of the panes.
    enum : UINT {
        // Its own id: the tab's show/hide panels menu acts on a pane by id.
        kLogBarId = AFX_IDW_CONTROLBAR_FIRST + 33,
        kClientPaneId = 59648,  // AFX_IDW_PANE_FIRST
    };
    // The profile name's prefix; a process-wide counter follows it.
    static const wchar_t kProfilePrefix[];

    CFrameTab();
    ~CFrameTab() override;

    // --- operations of the tab kinds ---
    // Shows one result item under hParentTree; answers whether it was shown.
    // pInsertAfter is the caller's slot: read to place folders, written with
    // the last folder inserted.
    virtual bool VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem,
                                 HTREEITEM hParentTree, HTREEITEM* pInsertAfter);
    // Builds the tab's windows: at WM_CREATE (0, or -1 to fail the
    // creation), or through EnsureContent with lpcs null. Begins with
    // CreatePanes.
    virtual int CreateContent(LPCREATESTRUCT lpcs) = 0;
    // The engine part of the tab.
    virtual CTask& TaskEngine() = 0;
    // At WM_CREATE, before any content: the engine takes the task record
    // the creator gave it (and works on a copy from then on).
    virtual void AdoptTaskRecord() {}
    // Called by StopAndJoinWorker after the stop and cancel events are set,
    // before the wait: ends what the worker may be blocked in (transfers,
    // login prompts). Runs on the tab's thread.
    virtual void OnStoppingWorker() {}
    // WM_TAB_FILL_RESULTS: shows a finished job's results, on the tab's
    // thread, while the worker waits.
    virtual void FillResults(STaskJob* job) {}

    // --- panes ---
    // The window creation common to every tab; 0, or -1 when the frame gets
    // no auto-hide areas.
    int CreatePanes();
    // Makes the tab's content (panes, bars, path bars: CreateContent) once,
    // unless it was made at creation; answers whether it is made. Every way
    // into the content passes here: the tab being shown, a run being
    // started, the worker's log lines, progress and results.
    bool EnsureContent();
    // Set by the creator before Create: the content waits until the tab is
    // first shown or needed. A window full of tabs starts without making
    // some forty windows for each tab nobody has looked at yet.
    bool m_bContentOnDemand = false;
    // While held, being shown does not make the content: the main frame
    // holds it while it adds the stored tabs (the first one added is shown
    // on the way) and while it deletes them all at shut-down (each deletion
    // shows the next). Released while shown, the tab makes it at once.
    void HoldContent(bool hold);

    // --- log writer: any thread; the pane and the file are written on the
    // tab's thread. The worker's lines wait in a queue that the tab writes
    // at its next pass through its messages, in one go (a message to the
    // tab and back for each line would cost more than the line), and before
    // anything the tab's thread writes or is sent meanwhile (WriteWorkerLog):
    // each thread's lines keep their order, and every message the worker
    // sends to the windows finds its earlier lines written. A worker that
    // queues kWorkerLogLimit pieces waits until the tab has written them:
    // one that logs faster than the pane can show holds back instead of
    // filling memory. ---
    static const size_t kWorkerLogLimit = 1000;
    // One line in black ("\n" + text), to the log file when the task logs.
    void LogText(const wchar_t* text, bool bold = false);
    // The text as it is (no line break) in red bold; to the log file.
    void LogError(const wchar_t* text);
    // The system's message text for the code, as LogError writes it.
    void LogSystemError(DWORD code);
    // The text on a line of its own in red bold; to the log file.
    void LogErrorLine(const std::wstring& text);
    // With a path: on a new line the text's word (and " (extra)") in dark
    // grey bold, then the quoted path (and "to" + quoted target) and six
    // dots in black. Without a path: the word alone in dark grey bold,
    // ending the current line ("done", "cancelled", "skipped").
    void LogAction(int32_t textId, const wchar_t* path = nullptr, const wchar_t* target = nullptr,
                   int32_t extraId = -1);
    // The line of a deletion that is already done: "Deleting" with the
    // path, then "done".
    void LogDeleted(const std::wstring& path);
    // The same of a move: "Moving" with both paths, then "done".
    void LogMoved(const std::wstring& source, const std::wstring& destination);
    // One line in the task's log file (when the task logs).
    void AppendToLogFile(const wchar_t* text);
    // Writes the pieces, in one go, on the tab's thread.
    void WriteLog(const STabLogPieces& pieces);

    // True when the path is an existing folder; otherwise reports why, to
    // the log (toLog) or in a message box, and answers false.
    bool CheckFolder(const wchar_t* path, bool toLog);
    // Why the path is no folder to work on, on one line ("The system cannot
    // find the file specified."); empty for an existing folder.
    static std::wstring FolderProblem(const wchar_t* path);
    // The same as a banner and the log say it, the path last (a banner that
    // cuts the text keeps the reason): "Right Folder: File not found. \"D:\\x\"".
    static std::wstring FolderProblemLine(const wchar_t* which, const std::wstring& path);

    // A run that could not go on (a folder not there, or not as its scan saw
    // it; a scan that failed): the plan goes (ForgetRunPlan, so that an old
    // plan is never run) and the banner says so in red (headline, a text
    // number) before the reason; the next run's start clears it.
    void ShowRunFailure(int32_t headline, const std::wstring& reason);
    // The tab kinds drop the results of their last scan and disable the
    // button that would run them.
    virtual void ForgetRunPlan() {}
    // Why the last start was refused (the tab kinds' SetupLocations fill
    // it), on one line; empty when nothing was.
    std::wstring m_strSetupProblem;
    // After a start was refused: the refusal as a failed run (logged here
    // for the user's start: a trigger's run has logged why already).
    void ShowSetupProblem(bool startedByUser, int32_t headline);
    // Worker: an error of the run (with a code, a system error about the
    // path in text); the run's first is the reason should the run fail.
    void NoteRunError(const std::wstring& text, DWORD code);
    // Worker: the run stops before it acts (a folder is not what its scan
    // saw): logged, and the reason.
    void NoteRunStopped(const std::wstring& text);
    // Why the running run failed (tab's thread); the tab kinds empty it when
    // a run starts.
    std::wstring m_strRunFailure;
    // Worker: the run's first error was passed on; the tab kinds clear it
    // when a run's first job starts.
    bool m_bRunFailureNoted = false;

    // --- results tree (tab's thread) ---
    // The item's path below the results root: labels joined by "\"; empty
    // for the root.
    void GetResultItemPath(HTREEITEM hItem, std::wstring& path);
    // Shows the items under hParentTree through VisitResultItem; with
    // recursive set the children of a hidden folder go under the nearest
    // shown ancestor.
    void ForEachResultItem(HTREEITEM hParentTree, HTREEITEM* pInsertAfter, SFileItem* parentItem,
                           SFileItemVector* items, bool recursive);

    // The index of the shell's small icon for a name with the attributes
    // (the file itself is not read), in the system image list; the results
    // trees draw it from their copy (ResultIconList). Tab's thread.
    static int ShellIconIndex(const std::wstring& name, DWORD attributes);

    // --- threads ---
    // True on the thread that owns the tab's window (or when it has none).
    bool OnTabThread() const;
    // Runs fn on the tab's thread and waits for it (directly when already
    // there or when the tab has no window).
    void CallOnTabThread(const std::function<void()>& fn);
    // Sends to the tab's window; 0 when it has none.
    LRESULT SendToTab(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Worker: sends WM_JOB_PROGRESS (step, path) with the byte counters of
    // m_workerBytes, which the handler hands to the results pane.
    void SendProgress(int step, const wchar_t* path);
    // Sends to the main frame; 0 when there is none.
    LRESULT SendToMainFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sets the stop and cancel events, calls OnStoppingWorker and waits
    // until the worker thread has ended, answering the worker's sends
    // meanwhile. Posted messages wait: nothing re-enters the tab. Safe to
    // call more than once; on the worker thread it only requests the stop.
    void StopAndJoinWorker();

    // --- real-time trigger (tab's thread) ---
    // A change someone else makes while a run works may come after the run
    // read the folder: when the run has ended, the tab arms the delay once
    // more. The run's own changes (its copies, deletions, temporary files,
    // log lines) start nothing: the engine's record of them tells them
    // apart (COwnChanges), so a run that fails the same way each time is
    // not run again by itself, and a run the user stopped arms nothing.
    // WM_RUN_TASK_NOW while busy: remembers the change when the monitor
    // asked; true when busy (the request is not for now).
    bool RunRequestWhileBusy(LPARAM lParam);
    // The tab kinds call it where a run starts from idle (a run going on
    // from its compare to its apply is the same run).
    void RunStarting();
    // The tab kinds call it where the user stops a run (before the run's end).
    void RunStoppedByUser() { m_bStoppedByUser = true; }
    // The tab kinds call it where a run is over (done, cancelled or failed).
    void RunEnded();

    // Both path bars get the width (and height); the toolbar lays its
    // buttons out again around them.
    void SetPathBarWidths(int width, int height);
    // Repaints the main toolbar and everything it hosts (after a new width).
    void RepaintToolbar();

    // A hidden tab lays its bars and panes out when it is shown, not each
    // time it is sized: the tab area sizes every hidden page with the shown
    // one, and a window full of tabs would lay them all out for nothing.
    // The results have the first claim on the height: a tab too low for
    // both gives the log pane less (down to a few lines) before the results
    // lose their banner and first rows; grown again, the log pane gets its
    // height back.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The log pane's height as the user left it (what it gets when there
    // is room), not as a low tab squeezes it.
    int LogPaneHeight() const;
    // The least the results pane shows (the banner, the column header and a
    // few rows), the least the docked log pane keeps (a few lines under its
    // caption) and the least a path bar shows (a path's drive and last
    // folder), in pixels.
    enum : int { kResultsMinHeight = 150, kLogMinHeight = 70, kPathBarMinWidth = 140 };
    // The width of the main toolbar without its path fields (what they
    // share is the tab's width less this).
    virtual int CalcToolbarFixedWidth() { return 0; }
    // The least client size at which the tab shows its path bars, its
    // results' banner and first rows and a few lines of its log: what the
    // main window keeps at least.
    CSize MinimumSize();

    // --- keyboard ---
    // Tab and Shift+Tab step through the tab's controls in the order they
    // show (m_focusOrder).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Lists the tab's controls in m_focusOrder, once its content is made.
    virtual void BuildFocusOrder() {}
    // The order of a tab with two locations, as they show: along the top
    // each path bar (Tab opens its path for editing) with its Browse
    // button, then the buttons given; then the results tree, with the
    // button of the bar at the results' right edge (when given); the log
    // last.
    void BuildLocationsFocusOrder(UINT leftBrowseId, UINT rightBrowseId, std::initializer_list<UINT> buttonIds,
                                  CMyToolBar* pResultsBar = nullptr, UINT resultsButtonId = 0);
    // A stop at a button of one of the tab's bars.
    void AddButtonFocusStop(CMyToolBar& bar, UINT cmdId);
    // The stops every tab ends with: the results tree, with the button of
    // the bar at the results' right edge (when given), and the log.
    void AddResultsAndLogFocusStops(CMyToolBar* pResultsBar = nullptr, UINT resultsButtonId = 0);
    CFocusOrder m_focusOrder;

    // The keys of the main window take the focus out of the tab and bring
    // it back (F6, another tab shown): the control of the tab that has it
    // when it leaves is kept (the log apart, which is a place of its own),
    // and has it again when it comes back; without one that can take it,
    // the results have it, else the first control of the focus order.
    void KeepFocus();
    void TakeFocusBack();
    // The log's text, which has the focus in the log pane; null when none.
    HWND LogFocusWindow() const;
    // The window is (inside) the log pane.
    bool IsInLog(HWND hWnd) const;

    // --- toolbar buttons ---
    // One location of the main toolbar: its label and its path bar, each
    // hosted in a button of its own, then its Browse button.
    struct SToolbarLocation {
        CExtLabel& Label;
        CDlgPathOv& Bar;
        int32_t LabelText;
        int32_t Hint;  // the label button's tip and the empty bar's hint
        UINT LabelId;
        UINT BarId;
        UINT BrowseId;
        int32_t BrowseText;
        std::vector<std::wstring>* Recent;  // the bar's recent paths, or none
    };
    void AddToolbarLocation(const SToolbarLocation& location, int barHeight);
    void EnableToolbarButton(CMyToolBar& bar, int index, bool enable);
    bool IsToolbarButtonEnabled(CMyToolBar& bar, int index) const;
    // Registers the button's command again (caption textId, icon bitmapId)
    // in the tab's profile and redraws the button.
    void SetToolbarButtonCommand(CMyToolBar& bar, int index, UINT cmdId, int32_t textId, UINT bitmapId,
                                 bool showText = false);

    // A fresh profile name: the prefix and the next number of the process.
    static std::wstring NextProfileName();

    // --- members ---
    CDlgPathOv m_dlgLeftPath;
    CDlgPathOv m_dlgRightPath;
    CMyToolBar m_wndToolBar;   // location and run buttons
    CMyToolBar m_wndToolBar2;  // the sync tab's view button
    CMyControlBar m_wndLogBar;  // "Log View"
    CFrameLogView* m_pLogView = nullptr;  // a child window; deletes itself
    CChildViewList m_wndClient;
    CFrameTreeCtrl* m_pResults = nullptr;  // a child window; deletes itself
    CFont m_fontLabel;                     // "Segoe UI" 19
    bool m_bBusy = false;  // from a run's first queued job until idle again
    CExtCmdProfile* m_pProfile = nullptr;
    std::wstring m_strProfileName;
    CWnd* m_pMainFrame = nullptr;  // set by the creator
    std::wstring m_strCaption;     // the task's name; set by the creator
    STask* m_pTask = nullptr;      // the task record (none for organize)
    CTaskStore* m_pTaskStore = nullptr;  // set by the creator
    int32_t m_nTabNumber = 0;            // set by the creator
    // The results pane's byte counters as the worker counts them; written
    // by the worker only, read by the WM_JOB_PROGRESS handler while the
    // worker waits for it.
    SProgressBytes m_workerBytes;

protected:
    // Makes the content before the messages that need it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shared handlers; tab kinds chain their maps to this one.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnQueryTaskPending(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryOwnChanges(WPARAM wParam, LPARAM lParam);
    // The task's name on the tab's page, in its banner and in the task tree.
    LRESULT OnTaskRenamed(WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT OnJobProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabLogLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabFillResults(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabCall(WPARAM wParam, LPARAM lParam);
    // The show/hide panels menu's "Log View" item (a closed pane comes back).
    BOOL OnLogPaneCommand(UINT nID);
    void OnUpdateLogPane(CCmdUI* pCmdUI);
    // Bodies the backup and organize tabs list in their maps:
    // WM_TREE_ITEMEXPAND (wParam the action, lParam the item): a folder's
    // children are shown on its first expansion, in place of its
    // placeholder; WM_TAB_CANCEL: the file being copied or moved is skipped.
    LRESULT OnResultItemExpand(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelJob(WPARAM wParam, LPARAM lParam);
    // For the tab kinds' size handlers: true while the tab is hidden, the
    // layout then being due when it shows (the handler returns at once).
    bool DeferLayoutWhileHidden();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bContentMade = false;
    bool m_bContentHeld = false;
    // Being shown: the content unless held, then the layout skipped while hidden.
    void OnShown();
    bool m_bLayoutDue = false;
    // Inside WM_SHOWWINDOW the tab is being shown though its style does not
    // say so yet.
    bool m_bShowing = false;
    // Lays out what was skipped while the tab was hidden.
    void LayOutDue();
    // A real-time change seen while busy, and the delay the last request
    // carried (0: none, the run then follows at once).
    bool m_bRealTimeChangeSeen = false;
    UINT m_nRealTimeDelayMs = 0;
    bool m_bStoppedByUser = false;
    void ArmRealTimeDelay(UINT milliseconds);
    // The task's real-time delay, in milliseconds.
    UINT TaskRealTimeDelayMs() const;
    // Gives the docked log pane the height the results leave it (after a
    // layout pass): true when its height changed and the frame must be laid
    // out again.
    bool FitLogPaneToResults();
    // The docked log pane shares the tab's height with the results.
    bool LogPaneSharesHeight();
    // The least height the docked log pane is given.
    int LeastLogPaneHeight() const;
    // The log pane's height the user chose, and the one it was last given
    // here (a different one now: the user has sized it since).
    int m_nLogHeightWanted = -1;
    int m_nLogHeightGiven = -1;
    // The pieces on this thread: pane first, then the file.
    void WriteLogHere(const STabLogPieces& pieces);
    bool TaskLogs() const;
    // The worker's pieces not written yet, in order; one WM_TAB_LOG_LINE is
    // on its way while there are any.
    std::mutex m_workerLogLock;
    STabLogPieces m_workerLog;
    bool m_bWritingWorkerLog = false;  // WriteWorkerLog is under way
    // How the pane's text ends (tab's thread): an error, and its last
    // character; what follows on the same line is set apart from them.
    bool m_bLogEndsInError = false;
    wchar_t m_logLastChar = L'\n';
    bool HasWorkerLog();
    // Tab's thread: writes the pieces the worker has queued.
    void WriteWorkerLog();
    // The control KeepFocus kept.
    HWND m_hWndKeptFocus = NULL;
};
