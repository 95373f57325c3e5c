// The sync tab's object, its windows and their layout, and its shutdown.
#include "FrameSync.h"

#include "CloudFactory.h"
#include "ColumnTreeCtrl.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "FrameLogView.h"
#include "FittedTimePair.h"
#include "FrameSyncResultTexts.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "ProgramWindowMessages.h"
#include "ShortenedPath.h"
#include "TabMessages.h"
#include "TabToolBar.h"
#include "TaskStore.h"
#include "TextBuffer.h"
#include "TimeFormat.h"
#include "ToolbarCommands.h"

// Builds the sync tab's window content, keeps its path bars sized to the tab and takes everything
// down again. CreateContent makes the panes first, then the result columns, the view bar and the
// main bar, and last puts the task's paths into the path bars. AdoptTaskRecord separates the
// stored record (m_pTask) from the copy the engine runs on (m_runTask). Each shutdown path joins
// the worker before it touches the results, then removes the rows and only then the items they
// point to.
IMPLEMENT_DYNCREATE(CFrameSync, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameSync, CFrameTab)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_SYNC_RIGHT_BROWSE, ID_SYNC_APPLY, OnToolbarCommand)
    ON_COMMAND(ID_SYNC_VIEW, OnViewButton)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SYNC_LEFT_LABEL, ID_SYNC_APPLY, OnUpdateToolbarCommand)
    ON_UPDATE_COMMAND_UI(ID_SYNC_VIEW, OnUpdateViewButton)
    ON_COMMAND_RANGE(ID_LEFT_LOCAL, ID_LEFT_DROPBOX, OnBrowseLeft)
    ON_COMMAND_RANGE(ID_RIGHT_LOCAL, ID_RIGHT_DROPBOX, OnBrowseRight)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LEFT_LOCAL, ID_RIGHT_DROPBOX, OnUpdateLocationCommand)
    ON_COMMAND_RANGE(ID_VIEW_ALL, ID_VIEW_EXCEPTIONS, OnViewFilter)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ALL, ID_VIEW_EXCEPTIONS, OnUpdateViewFilter)
    ON_COMMAND_RANGE(ID_RESULT_OPEN_LEFT, ID_RESULT_EXCLUDE_ALL, OnResultCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RESULT_OPEN_LEFT, ID_RESULT_LAST_UPDATED, OnUpdateResultCommand)
    ON_MESSAGE(WM_PATH_BAR_CHANGED, OnPathChanged)
    ON_MESSAGE(WM_TAB_START_STOP, OnStartStop)
    ON_MESSAGE(WM_RUN_TASK_NOW, OnRunNow)
    ON_MESSAGE(WM_TAB_STOP_WORKER, OnStopWorker)
    ON_MESSAGE(WM_TAB_CANCEL, OnCancelJob)
    ON_MESSAGE(WM_JOB_STARTED, OnJobStarted)
    ON_MESSAGE(WM_JOB_FINISHED, OnJobFinished)
    ON_MESSAGE(WM_SCAN_STATUS, OnScanStatus)
    ON_MESSAGE(WM_WORKER_EXITED, OnWorkerExited)
    ON_MESSAGE(WM_TAB_EXCLUSIONS_DONE, OnExclusionsDone)
    ON_MESSAGE(WM_TREE_ITEMEXPAND, OnResultItemExpand)
    ON_MESSAGE(WM_TREE_RCLICK, OnResultContextMenu)
END_MESSAGE_MAP()

namespace {

struct SSyncColumn {
    int32_t Text;
    int Width;
    int Format;
};

// The position in this table becomes the header index, and the column fit in CreateContent names
// columns by index, so a change of order here has to be made in the kColumn constants too.
const SSyncColumn kSyncColumns[] = {
    {28, 290, HDF_LEFT},   {34, 60, HDF_CENTER}, {33, 140, HDF_CENTER}, {35, 110, HDF_CENTER},
    {36, 190, HDF_CENTER}, {37, 90, HDF_LEFT},   {141, 70, HDF_CENTER},
};
// Kept out of the table, so CreateContent builds the header without it.
const SSyncColumn kCrcColumn = {38, 120, HDF_LEFT};

// The width the Modified column needs to show both sides' date and time:
// two of the widest times in the bold face of rows with differences, and
// the column's separator and margins.
int ModifiedWantedWidth(CWnd& tree)
{
    // 28 December 2028, 22:58:58: day, month, hour, minute and second all take two digits, so no
    // field comes out short.
    const SYSTEMTIME widest = {2028, 12, 0, 28, 22, 58, 58, 0};
    STextBuffer text(128);
    FormatSystemTime(widest, text);
    // WM_GETFONT returns NULL for a control that uses the system font; the default GUI font is
    // measured then.
    HFONT hFont = (HFONT)tree.SendMessage(WM_GETFONT);
    LOGFONTW logFont = {};
    ::GetObjectW(hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfWeight = FW_BOLD;
    HFONT hBold = ::CreateFontIndirectW(&logFont);
    HDC hdc = ::GetDC(tree.GetSafeHwnd());
    // The old font is kept to be selected back, since a GDI font must not be deleted while a
    // device context still holds it.
    HGDIOBJ hOld = ::SelectObject(hdc, hBold);
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, text.Text, (int)wcslen(text.Text), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(tree.GetSafeHwnd(), hdc);
    ::DeleteObject(hBold);
    // A time 130 pixels wide gives 2 * 130 + 60 = 320.
    return 2 * size.cx + 60;
}

// One kind of location: its command in the left menu, its command in the right menu, and the
// picture both share.
struct SLocationCommand {
    UINT Left;
    UINT Right;
    UINT Bitmap;
};

const SLocationCommand kLocationCommands[] = {
    {ID_LEFT_LOCAL, ID_RIGHT_LOCAL, IDB_LOCATION_LOCAL},       {ID_LEFT_SFTP, ID_RIGHT_SFTP, IDB_LOCATION_SFTP},
    {ID_LEFT_FTP, ID_RIGHT_FTP, IDB_LOCATION_FTP},             {ID_LEFT_DROPBOX, ID_RIGHT_DROPBOX, IDB_LOCATION_DROPBOX},
    {ID_LEFT_GDRIVE, ID_RIGHT_GDRIVE, IDB_LOCATION_GDRIVE},    {ID_LEFT_ONEDRIVE, ID_RIGHT_ONEDRIVE, IDB_LOCATION_ONEDRIVE},
};

// The sync tab's bars differ from the other tabs' (TabToolBar.h).
const DWORD kSyncToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE;

void InsertSyncColumn(CHeaderCtrl& header, int index, const SSyncColumn& column)
{
    HDITEMW item = {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = column.Width;
    // The header structure wants a writable pointer, but inserting an item only reads the text.
    item.pszText = const_cast<LPWSTR>(GetLangString(column.Text));
    item.fmt = column.Format | HDF_STRING;
    header.InsertItem(index, &item);
}

// The menu's item texts from a loaded language file (command id + 2000).
void TranslateMenu(CMenu& menu)
{
    if (!HasLoadedTexts())
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const UINT id = popup->GetMenuItemID(i);
        // GetMenuItemID gives 0 for a separator and -1 for an entry that opens a sub-menu; neither
        // has a text to look up by id.
        if (id == 0 || id == UINT(-1))
            continue;
        // Command 500 would look up text 2500. An entry the language file lacks keeps its text
        // from the resource.
        if (const wchar_t* text = FindLoadedText(static_cast<int32_t>(id) + kLangControlIdOffset))
            popup->ModifyMenu(i, MF_BYPOSITION | MF_STRING, id, text);
    }
}

}  // namespace

uint8_t StartModeOf(const STaskJob* job)
{
    // The cast gives null for a null job as well as for a foreign one, so both count as started by
    // the user.
    const SSyncTabJob* tabJob = dynamic_cast<const SSyncTabJob*>(job);
    return tabJob ? tabJob->StartMode : uint8_t(CFrameSync::kStartUser);
}

// The known-hosts path is asked for each time a connector is made, not once at construction.
CFrameSync::CFrameSync() { ConnectorFactory = [](uint8_t kind) { return CreateCloudConnector(kind, DefaultKnownHostsPath()); }; }

// The join belongs in this destructor: once it is done, the overrides the worker calls no longer
// exist. OnDestroy and OnStopWorker join too, so StopAndJoinWorker has to cope with being called
// again.
CFrameSync::~CFrameSync()
{
    // The worker calls into this object until it has ended.
    StopAndJoinWorker();
    m_menuView.DestroyMenu();
    m_menuLeft.DestroyMenu();
    m_menuRight.DestroyMenu();
}

void CFrameSync::AdoptTaskRecord()
{
    // The creator gave the engine the task record; the engine works on a
    // copy from now on.
    if (m_pTask == nullptr)
        m_pTask = Task;
    // On a second call Task already points to m_runTask, and the null test above keeps m_pTask on
    // the stored record; this line then refreshes the copy from it. Without a record the copy
    // stays as it is, and the engine still gets a valid task.
    if (SyncTask() != nullptr)
        m_runTask = *SyncTask();
    Task = &m_runTask;
}

// Returns 0, or -1 when a toolbar cannot be created, as MFC expects of window creation. The panes
// come first because the columns are set up inside the results pane.
int CFrameSync::CreateContent(LPCREATESTRUCT lpcs)
{
    CreatePanes();
    m_wndClient.SetTexts(m_strCaption.c_str(), GetLangString(10));

    // A stored filter outside the range of the view commands is ignored, and the default,
    // ID_VIEW_ALL, stays.
    if (m_pTaskStore != nullptr && m_pTaskStore->Disp >= ID_VIEW_ALL && m_pTaskStore->Disp <= ID_VIEW_EXCEPTIONS)
        m_nViewFilter = m_pTaskStore->Disp;

    if (m_pResults != nullptr) {
        CHeaderCtrl& header = m_pResults->m_dlgTree.m_ctrlTree.GetHeaderCtrl();
        for (int i = 0; i < static_cast<int>(sizeof(kSyncColumns) / sizeof(kSyncColumns[0])); ++i)
            InsertSyncColumn(header, i, kSyncColumns[i]);
        CColumnTreeCtrl& columns = m_pResults->m_dlgTree.m_ctrlTree;
        columns.UpdateColumns();
        // What Sync will do (State, Action) stays in sight in a narrow tab,
        // and the times keep room for a date or a time of day each; room to
        // spare shows the times in full first.
        CColumnTreeCtrl::SColumnFit fit;
        fit.StretchColumn = kColumnName;
        fit.GrowColumn = kColumnModified;
        // Measured with the tree's own font, so the tree window must exist by now.
        fit.GrowWant = ModifiedWantedWidth(columns.GetTreeCtrl());
        // Each pair is a column and the width it may shrink to: Name starts at 290 and can go down
        // to 140. State and Action are missing on purpose, which is what keeps them whole.
        fit.Shrink = {{kColumnName, 140}, {kColumnSize, 110}, {kColumnCount, 90}, {kColumnDiffs, 50},
                      {kColumnModified, 150}};
        columns.SetColumnFit(fit);
        // Short of room, the times keep what tells the two sides apart.
        columns.m_valuePairFitter = [](HDC hdc, int column, std::wstring& left, std::wstring& right, int leftRoom,
                                       int rightRoom) {
            // The two texts are shortened in place through the references; the other columns'
            // pairs pass unchanged.
            if (column == kColumnModified)
                FitTimePair(left, right, leftRoom, rightRoom, TextWidthIn(hdc));
        };
    }

    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;

    // The view button's bar.
    if (!m_wndToolBar2.Create(NULL, this, kTabToolBarId, kSyncToolBarStyle))
        return -1;
    m_wndToolBar2.m_pProfile = m_pProfile;
    AddToolbarButton(m_wndToolBar2, 142, ID_SYNC_VIEW, IDB_TAB_VIEW, bmp, icon, item, m_pProfile, true);
    if (m_menuView.LoadMenu(IDR_SYNC_VIEW_MENU)) {
        // Translation comes before the check marks, because ModifyMenu without MF_CHECKED leaves
        // an entry unchecked.
        TranslateMenu(m_menuView);
        CMenu* popup = m_menuView.GetSubMenu(0);
        // Any filter other than Differences first checks All; the block below then moves the mark.
        // With ID_VIEW_EXCEPTIONS stored, All is checked, unchecked again, and Exceptions ends up
        // with the mark.
        popup->CheckMenuItem(m_nViewFilter == ID_VIEW_DIFFERENCES ? ID_VIEW_DIFFERENCES : ID_VIEW_ALL,
                             MF_BYCOMMAND | MF_CHECKED);
        if (m_nViewFilter != ID_VIEW_ALL && m_nViewFilter != ID_VIEW_DIFFERENCES) {
            popup->CheckMenuItem(ID_VIEW_ALL, MF_BYCOMMAND | MF_UNCHECKED);
            popup->CheckMenuItem(m_nViewFilter, MF_BYCOMMAND | MF_CHECKED);
        }
        // The whole menu: a drop-down in popup style shows its first sub-menu.
        m_wndToolBar2.SetButtonMenu(kButtonView, m_menuView.GetSafeHmenu(), true, false, false);
    }
    m_wndToolBar2.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar2, AFX_IDW_DOCKBAR_RIGHT);

    // The main bar: labels, path bars, location menus, settings, run buttons.
    // Its chevron stays the last button: buttons are found by command.
    if (!m_wndToolBar.Create(NULL, this, kTabToolBarId, kSyncToolBarStyle))
        return -1;
    m_wndToolBar.InitContentExpandButton();
    m_wndToolBar.m_pProfile = m_pProfile;

    struct SSide {
        SToolbarLocation Location;
        CMenu& Menu;
        UINT MenuId;
        bool Left;
    };
    const SSide sides[] = {
        {{m_labelLeft, m_dlgLeftPath, 21, 134, ID_SYNC_LEFT_LABEL, ID_SYNC_LEFT_PATH, ID_SYNC_LEFT_BROWSE, 23,
          m_pTaskStore ? &m_pTaskStore->RecentLeft : nullptr},
         m_menuLeft, IDR_SYNC_LEFT_LOCATIONS, true},
        {{m_labelRight, m_dlgRightPath, 22, 135, ID_SYNC_RIGHT_LABEL, ID_SYNC_RIGHT_PATH, ID_SYNC_RIGHT_BROWSE, 23,
          m_pTaskStore ? &m_pTaskStore->RecentRight : nullptr},
         m_menuRight, IDR_SYNC_RIGHT_LOCATIONS, false},
    };
    // Left goes before right, three places each: label, path bar, browse button. That puts the
    // browse buttons at 2 and 5, as kButtonLeftBrowse and kButtonRightBrowse say.
    for (const SSide& side : sides) {
        AddToolbarLocation(side.Location, 30);
        if (side.Menu.LoadMenu(side.MenuId)) {
            TranslateMenu(side.Menu);
            for (const SLocationCommand& command : kLocationCommands)
                RegisterToolbarCommand(-1, side.Left ? command.Left : command.Right, command.Bitmap, m_pProfile,
                                       false);
            m_wndToolBar.SetButtonMenu(m_wndToolBar.CommandToIndex(side.Location.BrowseId), side.Menu.GetSafeHmenu(),
                                       true, false, false);
        }
    }
    // These three follow at 6, 7 and 8, the values of kButtonSettings, kButtonProcess and
    // kButtonApply. A button inserted earlier would shift them, and the style call below goes by
    // index.
    AddToolbarButton(m_wndToolBar, 24, ID_SYNC_SETTINGS, IDB_TAB_SETTINGS, bmp, icon, item, m_pProfile, false);
    AddToolbarButton(m_wndToolBar, 25, ID_SYNC_PROCESS, IDB_TAB_PROCESS, bmp, icon, item, m_pProfile, true);
    AddToolbarButton(m_wndToolBar, 1, ID_SYNC_APPLY, IDB_TAB_APPLY, bmp, icon, item, m_pProfile, true);

    // Apply and View start disabled, as there are no results yet to apply or filter.
    m_wndToolBar.SetButtonStyle(kButtonApply, kTabButtonDisabled);
    m_wndToolBar2.SetButtonStyle(kButtonView, kTabButtonDisabled);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();

    if (m_pTask != nullptr) {
        m_dlgLeftPath.SetPath(m_pTask->LeftPath.c_str());
        m_dlgRightPath.SetPath(m_pTask->RightPath.c_str());
    }
    return 0;
}

void CFrameSync::BuildFocusOrder()
{
    BuildLocationsFocusOrder(ID_SYNC_LEFT_BROWSE, ID_SYNC_RIGHT_BROWSE, {ID_SYNC_SETTINGS, ID_SYNC_PROCESS, ID_SYNC_APPLY},
                             &m_wndToolBar2, ID_SYNC_VIEW);
}

int CFrameSync::CalcToolbarFixedWidth()
{
    if (m_labelLeft.GetSafeHwnd() == NULL || m_wndToolBar.GetSafeHwnd() == NULL)
        return 0;
    CRect rcLeft, rcRight;
    m_labelLeft.GetWindowRect(&rcLeft);
    m_labelRight.GetWindowRect(&rcRight);
    CClientDC dc(&m_wndToolBar);
    CFont* pOld = dc.SelectObject(&m_fontLabel);
    // Texts 25 and 1 are the captions CreateContent gives Process and Apply, so a longer
    // translation leaves less room for the path bars.
    const int textWidth = dc.GetTextExtent(GetLangString(25)).cx + dc.GetTextExtent(GetLangString(1)).cx;
    dc.SelectObject(pOld);
    // Labels of 40 and 45 and captions of 90 together give 40 + 45 + 90 + 191 = 366.
    return rcLeft.Width() + rcRight.Width() + textWidth + 191;
}

void CFrameSync::OnSize(UINT nType, int cx, int cy)
{
    CFrameTab::OnSize(nType, cx, cy);
    // Sizes also arrive while the windows are still being created, before there is a path bar or
    // label to lay out.
    if (m_dlgLeftPath.GetSafeHwnd() == NULL || m_labelLeft.GetSafeHwnd() == NULL || DeferLayoutWhileHidden())
        return;
    const int fixed = CalcToolbarFixedWidth();
    // In a tab narrower than the fixed part the path bars keep their last widths; the division
    // below would give a negative one.
    if (cx < fixed)
        return;
    // Both path bars get the same share: a tab 1166 wide with a fixed part of 366 leaves (1166 -
    // 366) / 2 = 400 for each.
    SetPathBarWidths((cx - fixed) / 2, 30);
    RecalcLayout();
    RepaintToolbar();
}

void CFrameSync::OnDestroy()
{
    // Joined first, so no engine callback can reach the rows or items while they are being
    // removed.
    StopAndJoinWorker();
    // The tree's items point into the item trees: they go first.
    ClearResultsTree();
    ClearItems();
    CFrameTab::OnDestroy();
}

LRESULT CFrameSync::OnStopWorker(WPARAM, LPARAM)
{
    // The same order as in OnDestroy, but the tab's window stays, now with no results.
    StopAndJoinWorker();
    ClearResultsTree();
    ClearItems();
    return 0;
}

// Gets the worker out of whatever it may be waiting in, so that the join can end: a transfer on
// either connection is cancelled and an open login prompt is closed. The prompt's IDCANCEL is
// posted, so this thread does not wait for the dialog to handle it.
void CFrameSync::OnStoppingWorker()
{
    SkipEvent().Set();
    // The pointer is read once into a local, so the null test and Cancel work on the same
    // connection.
    if (CCloud* connection = LeftConnection)
        connection->Cancel();
    if (CCloud* connection = RightConnection)
        connection->Cancel();
    // A login prompt on the worker ends as Cancel.
    if (HWND dialog = m_hLoginDialog.load())
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Posted, not sent: the tab's thread may be waiting in StopAndJoinWorker for this very worker, and
// a send would leave each waiting for the other.
void CFrameSync::OnWorkerExit() { ::PostMessageW(m_hWnd, WM_WORKER_EXITED, 0, 0); }

LRESULT CFrameSync::OnWorkerExited(WPARAM, LPARAM) { return 0; }
