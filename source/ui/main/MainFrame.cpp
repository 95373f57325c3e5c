/*
 * Builds the main window and fills it with the stored labels and tasks. OnCreate runs in numbered
 * steps whose order matters: the settings come first, since the language, labels and tasks are
 * read from them, and the tab area and tree must exist before tasks are opened. The store owns the
 * task records, while tabs and nodes refer to them by plain pointers. m_mapLabels ties a label's
 * name to its tree node and is filled before the tasks, which look up their parent node there.
 */
#include "MainFrame.h"

#include <afxpriv.h>

#include <cstring>

#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "FrameTab.h"
#include "LangStrings.h"
#include "LanguageFile.h"
#include "MyToolbarSep.h"
#include "ProgramMenuFont.h"
#include "ProgramMessages.h"
#include "ProgramResourceIds.h"
#include "ProgramServices.h"
#include "ProgramWindowMessages.h"
#include "SystemErrorText.h"
#include "ToolbarCommands.h"
#include "TrayIcon.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

const wchar_t CMainFrame::kTitle[] = L"Quillmere Portable";

// Toolbar commands 1 to 7 and 9 share one handler; 8 is not routed to it. Each range of menu
// commands is paired with OnUpdateMenuText under the same bounds, so a widened command range needs
// its update range widened too.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_WM_DEVICECHANGE()
    ON_MESSAGE(WM_TASK_STARTED, OnTaskStarted)
    ON_MESSAGE(WM_TASK_FINISHED, OnTaskFinished)
    ON_COMMAND_RANGE(1, 7, OnToolbarCommand)
    ON_COMMAND_RANGE(9, 9, OnToolbarCommand)
    ON_COMMAND_RANGE(ID_FILE_NEW_SYNC, ID_HELP_ABOUT, OnMenuCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_NEW_SYNC, ID_HELP_ABOUT, OnUpdateMenuText)
    ON_COMMAND_RANGE(ID_ROOT_NEW_LABEL, ID_ROOT_PAUSE_ALL, OnLabelCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ROOT_NEW_LABEL, ID_ROOT_PAUSE_ALL, OnUpdateMenuText)
    ON_COMMAND_RANGE(ID_LABEL_EDIT, ID_LABEL_PAUSE_ALL, OnEditLabelCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LABEL_EDIT, ID_LABEL_PAUSE_ALL, OnUpdateMenuText)
    ON_COMMAND_RANGE(ID_TASK_CHANGE_LABEL, ID_TASK_DELETE, OnTaskLabelCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TASK_CHANGE_LABEL, ID_TASK_DELETE, OnUpdateMenuText)
    ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
    ON_MESSAGE(WM_TREE_RCLICK, OnTaskTreeContextMenu)
    ON_MESSAGE(WM_TREE_SELCHANGED, OnTaskTreeSelChanged)
    ON_MESSAGE(WM_TASK_NODE_RENAMED, OnTaskNodeRenamed)
    ON_COMMAND_RANGE(ID_TRAY_ABOUT, ID_TRAY_HIDE, OnTrayCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TRAY_ABOUT, ID_TRAY_HIDE, OnUpdateMenuText)
    ON_COMMAND_EX(CMainFrame::kTasksPaneId, OnTasksPaneCommand)
    ON_UPDATE_COMMAND_UI(CMainFrame::kTasksPaneId, OnUpdateTasksPane)
END_MESSAGE_MAP()

namespace {

// CreateBars registers the profile under this name and the destructor removes it by the same name.
const wchar_t kProfileName[] = L"v2";
const UINT kBarId = 0xE805;
const UINT kTabAreaId = 0x7FFE;
// CreateBars passes the count of these entries as a plain 6, so a pane added or removed here needs
// that number changed as well. The first two entries are the panes kStatusReady and kStatusTasks.
const UINT kStatusIndicators[] = {101, 107, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const int kStatusTextWidth = 250;
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_ALIGN_TOP |
                        CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;
// The device-interface class whose arrivals the frame asks for.
const GUID kDeviceInterfaceClass = {0x25DBCE51, 0x6C8F, 0x4A72, {0x8A, 0x6D, 0xB5, 0x4C, 0x2B, 0x4F, 0xC8, 0x35}};
const wchar_t kSettingsError[] =
    L"Error opening settings file, make sure it is not write protected or try \"Run As Administrator\"\nDetails:";

// The main toolbar: text id, command, bitmap; 0 marks a separator.
struct SToolbarEntry {
    int nText;
    UINT nCommand;
    UINT nBitmap;
};
// A separator is recognized by command 0, not by its text: text 0 is a real string, used by the
// first button with command 1.
const SToolbarEntry kToolbar[] = {
    {0, 1, IDB_TOOLBAR_SYNC},     {2, 2, IDB_TOOLBAR_BACKUP}, {-1, 0, 0},
    {4, 4, IDB_TOOLBAR_SCHEDULE}, {5, 5, IDB_TOOLBAR_OPTIONS}, {-1, 0, 0},
    {6, 6, IDB_TOOLBAR_HELP},     {7, 7, IDB_TOOLBAR_ABOUT},
};

// The tab area takes a plain function, so the frame travels along as the context given in
// CreateTabArea.
void ClosePageCallback(int nPage, void* pContext) { static_cast<CMainFrame*>(pContext)->CloseTaskTab(nPage); }

}  // namespace

CMainFrame::CMainFrame(const std::wstring& strSettingsPath) : m_store(strSettingsPath)
{
    // Zeroed at once because the destructor hands the structure to RemoveTrayIcon even when no
    // icon was ever added.
    std::memset(&m_trayIcon, 0, sizeof m_trayIcon);
}

CMainFrame::~CMainFrame()
{
    RemoveTrayIcon(m_trayIcon);
    // Every window bound to the profile is gone by now.
    if (CExtCmdManager* pManager = g_CmdManager.GetCmdManager())
        pManager->RemoveProfile(kProfileName);
}

// The focus stays where it is: no child takes it from the frame.
void CMainFrame::OnSetFocus(CWnd*) {}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CExtNCW<CFrameWnd>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CMainFrame::TranslateMenuBarKey(MSG* pMsg)
{
    // The frame's own keys reach the menu bar through its hook.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || pMsg->hwnd == m_hWnd ||
        !::IsChild(m_hWnd, pMsg->hwnd) || m_wndMenuBar.GetSafeHwnd() == NULL)
        return false;
    return m_wndMenuBar.TranslateKeyboardMessage(pMsg);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // The null test matters while the tab area has no window: a thread message with a null handle
    // would otherwise equal its null handle and count as a key for it.
    const bool onNoControl = pMsg->hwnd == m_hWnd || (pMsg->hwnd != NULL && pMsg->hwnd == m_wndTabs.GetSafeHwnd());
    if (onNoControl && CFocusOrder::IsTabKey(pMsg)) {
        // With no tab shown, Tab falls through to the base class's handling.
        if (CFrameTab* pTab = ShownTab()) {
            pTab->m_focusOrder.MoveFocusForTabKey();
            return TRUE;
        }
    }
    return CExtNCW<CFrameWnd>::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CExtNCW<CFrameWnd>::PreCreateWindow(cs))
        return FALSE;
    // Taken off only after the base call, because CFrameWnd adds this sunken edge itself.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // A class registered without a background brush lets Windows erase nothing before the bars and
    // the view paint.
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

// Returning -1 refuses the window, which makes LoadFrame fail and the program end; returning 0
// keeps it. The tab area is the one piece whose failure still gives a window, though without the
// steps after it.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // 1. The settings. A file that cannot be read is reported and left as it
    // is: nothing below runs, so nothing is written into it.
    if (!m_store.Load(m_labels)) {
        CString strMessage = kSettingsError;
        strMessage += SystemText(::GetLastError());
        AfxMessageBox(strMessage, MB_ICONERROR);
        ::PostQuitMessage(0);
        return -1;
    }

    // 2. Device notifications (volume arrivals come without them too).
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kDeviceInterfaceClass;
    m_hDeviceNotify = ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    // A refused registration is only reported; the window is built all the same.
    if (m_hDeviceNotify == NULL)
        AfxMessageBox(L"Error registering notifications", MB_ICONERROR);

    // 3. The stored language.
    LoadLanguage(m_store.Lang, SetToolkitLanguage);

    // 4., 5. The frame and its client view.
    if (CExtNCW<CFrameWnd>::OnCreate(lpCreateStruct) == -1)
        return -1;
    // AFX_IDW_PANE_FIRST is the id to which the frame's layout gives the space left over by the
    // bars, so the empty rectangle here does not matter.
    if (!m_wndView.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                          NULL))
        return -1;

    // 6. A little taller when the screen has room.
    CRect rcFrame;
    GetWindowRect(&rcFrame);
    // On a screen 1080 high a frame of 600 grows to 700, while one of 1000 stays, as 1100 would
    // not fit.
    if (rcFrame.Height() + 100 < ::GetSystemMetrics(SM_CYSCREEN))
        SetWindowPos(NULL, 0, 0, rcFrame.Width(), rcFrame.Height() + 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 7. The program's menu font.
    NONCLIENTMETRICSW metrics = {};
    // 500 bytes is the structure without its last member, iPaddedBorderWidth: ten 4-byte integers
    // (40) and five LOGFONTW of 92 bytes (460). Systems that do not know that member refuse the
    // longer size.
    metrics.cbSize = 500;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        // The old font goes first, because CreateFontIndirect attaches the new one to the same
        // object, which must be empty by then.
        ProgramMenuFont().DeleteObject();
        ProgramMenuFont().CreateFontIndirect(&metrics.lfMenuFont);
    }

    if (!CreateBars())
        return -1;

    // 14. Icon and title.
    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME)));
    SetWindowText(kTitle);

    // 15. The tab area; without it the window shows no task.
    if (!CreateTabArea())
        return 0;

    // 16., 17. The "Tasks" pane and its tree.
    CreateTaskTree();

    // 18. The default labels of a first start.
    if (m_labels.empty() && m_store.Tasks.empty()) {
        // The label is appended before its position is computed, so size() - 1 is its own index:
        // text 2 is stored at 0 and text 0 at 1. OpenStoredTasks uses the same two texts to find
        // the labels of the default tasks.
        for (int nText : {2, 0}) {
            m_labels.push_back(GetLangString(nText));
            m_store.AddLabel(m_labels.back(), (int32_t)m_labels.size() - 1);
        }
    }
    // 19. One node per label.
    for (const std::wstring& strLabel : m_labels)
        m_mapLabels[strLabel] = m_dlgTree.InsertLabelItem(strLabel.c_str());

    // 20. One tab per task; a first start gets two default tasks.
    m_bOpeningStored = true;
    m_wndTabs.HoldLayout(true);
    OpenStoredTasks();
    m_wndTabs.HoldLayout(false);
    m_bOpeningStored = false;
    // The last page becomes current before the loop below releases the tabs' contents. Without the
    // test an empty tab area would be asked for page -1.
    if (m_wndTabs.GetPageCount() > 0)
        m_wndTabs.SetCurPage(m_wndTabs.GetPageCount() - 1);
    for (CFrameTab* pTab : m_tabs)
        pTab->HoldContent(false);

    // 21. - 23.
    m_dlgTree.m_ctrlTree.Expand(m_dlgTree.m_hRootItem, TVE_EXPAND);
    if (m_store.TrayIcon)
        AddTrayIcon(m_trayIcon, m_hWnd, GetLangString(127));
    CenterWindow(GetDesktopWindow());
    // Comes after the centering, so a place stored by the last run wins over the centered one.
    RestoreWindowState();
    return 0;
}

// False makes OnCreate refuse the whole window. The command profile has to come first, since the
// toolbar buttons are added with it.
bool CMainFrame::CreateBars()
{
    // 8. The command profile of the main window.
    CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
    if (pManager == nullptr || !pManager->AddProfile(kProfileName, m_hWnd))
        return false;
    pManager->UpdateFromMenuResource(kProfileName, IDR_MAINFRAME);
    CExtCmdProfile* pProfile = pManager->FindProfile(kProfileName);

    // 9. Menus always show every item.
    m_wndMenuBar.m_nMenuBarOptions |= CExtMenuControlBar::optionKeyboardTracking;
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = false;

    // 10. The menu bar.
    if (!m_wndMenuBar.Create(NULL, this, kBarId, kBarStyle) || !m_wndMenuBar.LoadMenuBar(IDR_MAINFRAME))
        return false;
    m_wndMenuBar.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 11. The toolbar.
    if (!m_wndToolBar.Create(NULL, this, kBarId, kBarStyle & ~(WS_CLIPSIBLINGS | WS_CLIPCHILDREN)))
        return false;
    CBitmap bmpScratch;
    CExtCmdIcon iconScratch;
    CExtCmdItem itemScratch;
    for (const SToolbarEntry& entry : kToolbar) {
        if (entry.nCommand == 0)
            m_wndToolBar.InsertButtonObject(-1, new CMyToolbarSep(&m_wndToolBar), false);
        else
            AddToolbarButton(m_wndToolBar, entry.nText, entry.nCommand, entry.nBitmap, bmpScratch, iconScratch,
                             itemScratch, pProfile, true);
    }

    // 12. The status bar.
    m_wndStatusBar.m_dwStatusFlags |= CExtStatusControlBar::statusPaneSeparators;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kStatusIndicators, 6))
        return false;
    // Widths and texts can be set only now, because SetIndicators is what creates the panes.
    m_wndStatusBar.SetPaneWidth(kStatusReady, kStatusTextWidth);
    m_wndStatusBar.SetPaneWidth(kStatusTasks, kStatusTextWidth);
    m_wndStatusBar.SetPaneText(kStatusReady, GetLangString(46));
    SetStatusCount();

    // 13. Docking with auto-hide areas; menu bar and toolbar at the top.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true) ||
        !CExtControlBar::FrameInjectAutoHideAreas(this))
        return false;
    // Both bars and the frame must have docking enabled before this call. The menu bar is docked
    // first and the toolbar after it.
    DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    return true;
}

bool CMainFrame::CreateTabArea()
{
    m_wndTabs.SetPageCloseCallback(ClosePageCallback, this);
    // Goes from page to window to tab to task, because page and task positions differ. An organize
    // tab has no task and answers false, as does a page whose window is not in the tab list. The
    // lambda captures nothing, so it can serve as a plain callback with the frame as its context.
    m_wndTabs.SetPageTaskQuery([](int nPage, void* pContext) {
        CMainFrame* pFrame = static_cast<CMainFrame*>(pContext);
        CWnd* pPage = pFrame->m_wndTabs.GetPageWnd(nPage);
        const int nTab = pFrame->TabIndex(pPage);
        return nTab >= 0 && TabTask(pFrame->m_tabs[nTab]) != nullptr;
    });
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!m_wndTabs.Create(&m_wndView, rcClient, kTabAreaId, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        return false;
    // These globals point at members of this frame and are valid only as long as it lives. They
    // are set before OpenStoredTasks opens the first tab.
    g_pScheduler = &m_scheduler;
    g_pRealTimeMonitor = &m_monitor;
    g_pTabContainer = &m_wndTabs;
    m_wndTabs.SetOrientation(0);
    m_wndTabs.EnableBoldSelection(true);
    m_wndTabs.EnableCloseButtonShown(true);
    CExtTabPageContainerWnd::g_bDefaultCtrlTab = true;
    // The window switches its task tabs itself, from wherever the focus is,
    // and takes the focus along (TranslateWindowKey): the container's own
    // keys, which switch only while the focus is inside it and leave the
    // focus behind on the page hidden, are off.
    m_wndTabs.ModifyOptions(CExtTabPageContainerWnd::optCtrlPageUpDown | CExtTabPageContainerWnd::optCtrlTab, 0);
    m_wndView.m_pHostedWnd = &m_wndTabs;
    // The view stays 5 pixels short of the client area: a height of 600 gives it 595.
    m_wndView.SetWindowPos(NULL, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height() - 5,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Runs after the tab area is made and before any label or task node is inserted, since those calls
// need the tree control and its root item.
void CMainFrame::CreateTaskTree()
{
    m_wndTasksPane.m_bOperationsAllowed = 0;
    m_wndTasksPane.m_bCaptionButtonsOff = 0;
    m_wndTasksPane.m_bOwnCaptionBand = 0;
    m_wndTasksPane.m_pHostedWnd = nullptr;
    if (m_wndTasksPane.Create(GetLangString(47), this, kTasksPaneId, kBarStyle)) {
        m_wndTasksPane.m_sizeDockedV = CSize(140, 140);
        m_wndTasksPane.EnableDocking(CBRS_ALIGN_ANY);
        m_wndTasksPane.DockIntoRing(AFX_IDW_DOCKBAR_LEFT, 1, this, true);
    }

    m_dlgTree.m_pOwnerWnd = this;
    m_dlgTree.Create(&m_wndTasksPane);
    m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
    // The order fixes the image indexes used for nodes: 0 for a label and the root, 1 for a sync
    // task, 2 for a backup task. A new image belongs at the end.
    for (UINT nBitmap : {IDB_TREE_LABEL, IDB_TREE_SYNC, IDB_TREE_BACKUP}) {
        CBitmap bmp;
        bmp.LoadBitmap(nBitmap);
        // Black pixels become transparent. The list copies the picture, so the local bitmap may go
        // at the end of each pass.
        m_imageList.Add(&bmp, RGB(0, 0, 0));
    }
    m_dlgTree.m_ctrlTree.SetImageList(&m_imageList, TVSIL_NORMAL);
    m_dlgTree.m_hRootItem = m_dlgTree.m_ctrlTree.InsertItem(GetLangString(172), 0, 0, TVI_ROOT, TVI_LAST);
    m_wndTasksPane.Host(&m_dlgTree);
    m_dlgTree.ShowWindow(SW_SHOW);
    m_dlgTree.m_ctrlTree.SelectItem(m_dlgTree.m_hRootItem);
    m_dlgTree.Invalidate();
}

void CMainFrame::OpenStoredTasks()
{
    // An empty store gets its two default tasks and returns, because AddDefaultTask already opens
    // their tabs and inserts their nodes; the loop below would do both again.
    if (m_store.Tasks.empty()) {
        AddDefaultTask(std::make_unique<SBackupTask>(), 2, 2);
        auto pSync = std::make_unique<SSyncTask>();
        // Set before the task is handed on, as the kind decides which sort of tab NewTaskTab
        // makes.
        pSync->TaskKind = TASK_SYNC_TWO_WAY;
        AddDefaultTask(std::move(pSync), 0, 1);
        return;
    }
    // Beyond the tab area's limit a task keeps no tab; the box says so once
    // per task, and the task stays stored.
    for (const std::unique_ptr<STask>& pTask : m_store.Tasks) {
        // A null tab is skipped without ending the loop, so the remaining tasks are still tried.
        CFrameTab* pTab = OpenTaskTab(pTask.get());
        if (pTab != nullptr)
            InsertTaskNode(pTab, *pTask, false);
    }
}

void CMainFrame::AddDefaultTask(std::unique_ptr<STask> pTask, int nLabelText, int nImage)
{
    // The plain pointer stays valid after the move at the end: only the ownership passes to the
    // store, the record itself does not move.
    STask* pNew = pTask.get();
    CFrameTab* pTab = OpenTaskTab(pNew);
    auto itLabel = m_mapLabels.find(GetLangString(nLabelText));
    if (itLabel != m_mapLabels.end()) {
        // The label is set before InsertTask, so the stored record already carries it. With no
        // matching label the task keeps its own Label and gets no node, but is stored all the
        // same.
        pNew->Label = itLabel->first;
        if (pTab != nullptr)
            m_dlgTree.InsertTaskItem(pNew->Name.c_str(), itLabel->second, nImage, pTab);
    }
    // Reached also when the tab area gave no tab: the task is then stored without a tab or node.
    m_store.InsertTask(*pNew);
    m_store.Tasks.push_back(std::move(pTask));
}

void CMainFrame::InsertTaskNode(CFrameTab* pTab, const STask& task, bool bCreateLabel)
{
    // Relies on the order of the task kinds: those numbered below TASK_BACKUP take the sync image,
    // TASK_BACKUP and above the backup image.
    const int nImage = task.TaskKind < TASK_BACKUP ? 1 : 2;
    // A label missing from the map is made only on request. While stored tasks are opened
    // bCreateLabel is false, so a task with an unknown label has its tab but no node in the tree.
    auto itLabel = m_mapLabels.find(task.Label);
    HTREEITEM hLabel = NULL;
    if (itLabel != m_mapLabels.end())
        hLabel = itLabel->second;
    else if (bCreateLabel)
        hLabel = AddLabel(task.Label);
    else
        return;
    // A label that could not be stored leaves the node beside the root.
    m_dlgTree.InsertTaskItem(task.Name.c_str(), hLabel != NULL ? hLabel : TVI_ROOT, nImage, pTab);
}
