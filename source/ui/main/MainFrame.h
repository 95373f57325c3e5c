// The program's main window: owns the task repository, the scheduler and the
// real-time monitor, and shows the menu bar, the toolbar, the "Tasks" pane
// with its tree of labels and tasks, the tab area with one tab per task, the
// status bar and the tray icon.
//
// A tab and its task are linked by the tab's task pointer, never by
// position: an organize tab has no task, so page and task indexes differ.
#pragma once
#include <afxwin.h>
#include <shellapi.h>
#include <dbt.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChildView.h"
#include "DlgTreeTab.h"
#include "ExtNCW.h"
#include "ExtStatusControlBar.h"
#include "MyControlBar.h"
#include "MyMenuControlBar.h"
#include "MyTabCtrl.h"
#include "MyToolBar.h"
#include "RealTimeMonitor.h"
#include "Scheduler.h"
#include "TaskStore.h"

class CFrameTab;
class CXEvent;

class CMainFrame : public CExtNCW<CFrameWnd> {
    DECLARE_DYNAMIC(CMainFrame)
public:
    // Status bar panes and the window title.
    enum : UINT { kStatusReady = 0, kStatusTasks = 1 };
    static const wchar_t kTitle[];
    // The "Tasks" pane's control id, its own: the show/hide panels menu
    // shows and hides a pane by its id.
    enum : UINT { kTasksPaneId = AFX_IDW_CONTROLBAR_FIRST + 32 };
    // The settings file beside the program; tests give another.
    explicit CMainFrame(const std::wstring& strSettingsPath = CTaskStore::DefaultSettingsPath());
    ~CMainFrame() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Gives the menu bar the first look at a key for a window inside the
    // frame (its hook sees only the frame's own keys): Alt+letter, Alt and
    // F10 reach the menus wherever the focus is, also in a pane's dialog that
    // would take them as its own. True when the menu bar took the key.
    bool TranslateMenuBarKey(MSG* pMsg);
    // The keys of the whole window, for a window inside it, before that
    // window sees them (a path bar would take Ctrl+Tab for Tab, the log
    // would type it): Ctrl+Tab and Ctrl+PgDn show the next task tab,
    // Ctrl+Shift+Tab and Ctrl+PgUp the one before, among the tabs the task
    // tree shows; F6 moves the focus on from the "Tasks" pane to the tab
    // shown, to its log and round again, Shift+F6 back. True when the key
    // was taken.
    bool TranslateWindowKey(MSG* pMsg);
    // Tab with the focus on no control (the frame itself, the tab area)
    // enters the shown tab's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The tab whose page shows, null when none does.
    CFrameTab* ShownTab() const;

    // Opens the tab of a stored task and registers it with the scheduler and
    // the monitor; null when the tab area is full.
    CFrameTab* OpenTaskTab(STask* pTask);
    // Ends the tab on that page and deletes its task (its worker stopped
    // first); the caller deletes the page afterwards.
    void CloseTaskTab(int nPage);
    HTREEITEM AddLabel(const std::wstring& strName);
    bool DeleteLabel(const std::wstring& strName, bool bRemoveNode);

    // The task of a tab (null for an organize tab), the tab of a task, and
    // the tab's position in the tab list; -1 when absent.
    static STask* TabTask(CFrameTab* pTab);
    CFrameTab* FindTaskTab(const STask* pTask) const;
    int TabIndex(const CWnd* pTab) const;
    // The page of a tab in the tab area, -1 when absent.
    int PageOfTab(const CWnd* pTab) const;
    // The repository's position of a task, -1 when absent.
    int TaskPosition(const STask* pTask) const;
    // The tree node of a tab, found by its item data; null when none.
    HTREEITEM FindTaskNode(const CWnd* pTab) const;

    // Members, in the order they are built.
    CXEvent* m_pInstanceEvent = nullptr;  // not owned
    CMyControlBar m_wndTasksPane;
    CDlgTreeTab m_dlgTree;
    std::map<std::wstring, HTREEITEM> m_mapLabels;
    CImageList m_imageList;
    HTREEITEM m_hLastSelected = NULL;
    HDEVNOTIFY m_hDeviceNotify = NULL;
    CChildView m_wndView;
    CExtStatusControlBar m_wndStatusBar;
    CMyMenuControlBar m_wndMenuBar;
    CMyToolBar m_wndToolBar;
    CMyTabCtrl m_wndTabs;
    NOTIFYICONDATAW m_trayIcon;
    int m_nRunning = 0;
    CTaskStore m_store;
    CScheduler m_scheduler;
    CRealTimeMonitor m_monitor;
    std::vector<CFrameTab*> m_tabs;
    std::vector<std::wstring> m_labels;
    // True while OnCreate opens the stored tasks.
    bool m_bOpeningStored = false;
    // The control that had the focus when the window was last deactivated.
    HWND m_hWndFocusWhenInactive = NULL;

protected:
    // The tab of a task's kind with the task in its engine part: a backup
    // tab for a backup task, a sync tab for the others.
    virtual CFrameTab* NewTaskTab(STask* pTask);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    // The control that has the focus when the window is deactivated (a
    // dialog or a message box opens over it, another program is chosen) has
    // it again when the window is active again.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnDestroy();
    BOOL OnDeviceChange(UINT nEventType, DWORD_PTR dwData);
    LRESULT OnTaskStarted(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskTreeSelChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskTreeContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskNodeRenamed(WPARAM wParam, LPARAM lParam);
    void OnToolbarCommand(UINT nID);
    void OnMenuCommand(UINT nID);
    void OnTrayCommand(UINT nID);
    void OnLabelCommand(UINT nID);
    void OnEditLabelCommand(UINT nID);
    void OnTaskLabelCommand(UINT nID);
    void OnUpdateMenuText(CCmdUI* pCmdUI);
    // The show/hide panels menu's "Tasks" item: shows a closed pane again,
    // closes a shown one; checked while the pane shows.
    BOOL OnTasksPaneCommand(UINT nID);
    void OnUpdateTasksPane(CCmdUI* pCmdUI);

    // The pieces of OnCreate.
    bool CreateBars();
    bool CreateTabArea();
    void CreateTaskTree();
    void OpenStoredTasks();
    void AddDefaultTask(std::unique_ptr<STask> pTask, int nLabelText, int nImage);

    // New tasks made by the user (commands 1 and 2), refused beyond the
    // tab area's limit before anything is stored.
    void NewSyncTask();
    void NewBackupTask();
    // Command 9: an organize tab, which has no task.
    void OpenOrganizeTab();
    bool CanAddTask();
    // Stores a new task and opens its tab and node.
    void AddNewTask(std::unique_ptr<STask> pTask);
    // Gives a prepared tab its window and page; false (window destroyed)
    // when the tab area refuses it.
    bool ShowTab(CFrameTab* pTab, const std::wstring& strTitle);
    // Inserts the task's node under its label (made when missing).
    void InsertTaskNode(CFrameTab* pTab, const STask& task, bool bCreateLabel);
    void EditOptions();
    void ChangeLanguage();
    void ShowTrayMenu();
    // The window's place, maximized state, log pane height and current page
    // as the last run left them (settings.dat), and their storing.
    void RestoreWindowState();
    void SaveWindowState();
public:
    // Shows the frame maximized when it was left so and is shown normally.
    void ActivateFrame(int nCmdShow = -1) override;
    // The frame's own answer to WM_GETMINMAXINFO (the skinned frame gives it
    // without the message map), then KeepMinimumSize.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Raises the least tracking size to what the shown tab needs to show its
    // path bars, its results' banner and first rows and a few log lines,
    // with what surrounds the tab as it is now.
    void KeepMinimumSize(MINMAXINFO* pInfo);
    // No idle prompt: the first pane says "Ready" or "Working..." itself.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    // The tray menu for a shown or a hidden window (the item that would do
    // nothing is left out); the caller destroys it.
    static HMENU LoadTrayMenu(bool bWindowVisible);
protected:
    // The next (previous) tab the task tree shows becomes the current one;
    // a focus inside the tab area goes into it (into its log from a log).
    void ShowNextTab(bool bForward);
    // Makes the page the current one. The container gives the page the
    // focus: a focus outside the tab area (the task tree, whose arrow keys
    // choose the pages) stays where it is.
    void MakePageCurrent(int nPage);
    // F6: the focus moves to the next place (the previous, backwards) that
    // can take it: the task tree, the tab shown, its log.
    void MoveFocusToNextPlace(bool bForward);
    // Sends a message to every tab, in tab-list order.
    void SendToAllTabs(UINT nMessage, WPARAM wParam);
    // Sends WM_TAB_START_STOP to the tabs of the nodes under a label node.
    void StartStopLabel(HTREEITEM hLabel, WPARAM wParam);
    // Closes the tab of a task node and deletes its page.
    void DeleteTaskOfNode(HTREEITEM hNode);
    // Selects the node and shows the pages it stands for, also when it was
    // selected already (a page went, or a task moved under it).
    void ShowNode(HTREEITEM hNode);
    // Gives a label node a new name in the file, the lists and the tree,
    // and rewrites the tasks under it; false (nothing changed) on failure.
    bool RenameLabel(HTREEITEM hLabel, const std::wstring& strNew);
    void SetStatusCount();
    void SetTrayImage(UINT nIcon);

    DECLARE_MESSAGE_MAP()
};
