/*
 * Runs a tab that sorts a folder's files into categories by extension, in two worker jobs: a scan,
 * then a move. The Process button leads through the path check and the rules to the scan's job;
 * Organize queues the move for the same folder. Each button turns into a stop button while its job
 * runs, and the finish message turns it back. Serial numbers tell the newest job's finish from
 * that of a replaced one, and a stop count under a lock dates each job against the stops. The
 * worker uses this object's items, so it must end before they are freed.
 */
#include "FrameOrganize.h"

#include "BrowseForFolder.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "LocalFileOps.h"
#include "OrganizeTabIds.h"
#include "ProgramMessages.h"
#include "ProgramWindowMessages.h"
#include "SyncTabIds.h"
#include "TabToolBar.h"
#include "ToolbarCommands.h"

IMPLEMENT_DYNCREATE(CFrameOrganize, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameOrganize, CFrameTab)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(ID_ORGANIZE_PATH_LABEL, ID_ORGANIZE_ORGANIZE, OnToolbarCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ORGANIZE_PATH_LABEL, ID_ORGANIZE_ORGANIZE, OnUpdateToolbarCommand)
    ON_MESSAGE(WM_JOB_STARTED, OnJobStarted)
    ON_MESSAGE(WM_JOB_FINISHED, OnJobFinished)
    ON_MESSAGE(WM_TREE_ITEMEXPAND, OnTreeItemExpand)
    ON_MESSAGE(WM_TAB_CANCEL, OnTabCancel)
    ON_MESSAGE(WM_TAB_STOP_WORKER, OnStopWorker)
END_MESSAGE_MAP()

namespace {

// In characters, with the terminating null: a longer text in the source box is cut to 4095.
const size_t kPathCapacity = 4096;
const int kButtonIconAndMargins = 30;

// A category and the extensions that belong to it.
struct SCategoryRules {
    const wchar_t* Name;
    int32_t Threshold;  // percent of a folder's files
    const wchar_t* Folder;  // below the destination root
    // Written without the dot. The list only refers to its array, which lives as long as kRules
    // does.
    std::initializer_list<const wchar_t*> Extensions;
};

const SCategoryRules kRules[] = {
    {L"Code", 40, L"code", {L"cpp", L"h", L"c", L"php", L"vcproj", L"obj", L"rc", L"sln", L"js"}},
    {L"Music", 60, L"music", {L"mp3"}},
    {L"Images", 60, L"images", {L"jpg", L"png", L"gif"}},
    {L"Programs", 40, L"programs", {L"exe", L"msi", L"dll", L"sys"}},
};

struct SOrganizeColumn {
    int32_t TextId;
    int Width;
};
const SOrganizeColumn kOrganizeColumns[] = {{28, 250}, {29, 100}, {30, 100}, {31, 150}, {32, 150}};

}  // namespace

CFrameOrganize::CFrameOrganize() = default;

// OnDestroy and OnStopWorker stop the worker too, so the call must cope with one that has already
// ended.
CFrameOrganize::~CFrameOrganize()
{
    // The worker calls into this object: it ends before any member goes.
    StopAndJoinWorker();
}

// The order of the AddToolbarButton calls is the order of the kButton indexes: controls, styles
// and run buttons are later addressed by position, so a button put in between shifts those after
// it. Returns 0, or -1 when the toolbar cannot be made, which fails the window's creation.
int CFrameOrganize::CreateContent(LPCREATESTRUCT lpcs)
{
    CreatePanes();
    m_wndClient.SetTexts(m_strCaption.c_str(), nullptr);
    if (m_pResults != nullptr) {
        CColumnTreeCtrl& columns = m_pResults->m_dlgTree.m_ctrlTree;
        CHeaderCtrl& header = columns.GetHeaderCtrl();
        for (int i = 0; i < static_cast<int>(sizeof(kOrganizeColumns) / sizeof(kOrganizeColumns[0])); ++i) {
            HDITEMW item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.cxy = kOrganizeColumns[i].Width;
            item.fmt = i == 1 ? HDF_CENTER : HDF_LEFT;
            // HDITEMW wants a writable pointer, but inserting an item only reads the text.
            item.pszText = const_cast<LPWSTR>(GetLangString(kOrganizeColumns[i].TextId));
            header.InsertItem(i, &item);
        }
        columns.UpdateColumns();
    }

    // The commands go into the tab's own profile: the tab's bars find their
    // commands through the profile the tab's window is bound to.
    if (!m_wndToolBar.Create(NULL, this, kTabToolBarId, kTabToolBarStyle))
        return -1;
    m_wndToolBar.InitContentExpandButton();
    m_wndToolBar.m_pProfile = m_pProfile;

    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    m_labelPath.Create(GetLangString(20), WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 40, 16), &m_wndToolBar,
                       ID_ORGANIZE_PATH_LABEL);
    m_labelPath.SetFont(GetFont());
    AddToolbarButton(m_wndToolBar, 20, ID_ORGANIZE_PATH_LABEL, 0, bmp, icon, item, m_pProfile, false);
    m_wndToolBar.SetButtonCtrl(kButtonLabel, &m_labelPath, true);

    m_comboSource.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                         CRect(100, 3, 500, 26), &m_wndToolBar, ID_ORGANIZE_SOURCE);
    m_comboSource.SetFont(&m_fontLabel);
    AddToolbarButton(m_wndToolBar, -1, ID_ORGANIZE_SOURCE, 0, bmp, icon, item, m_pProfile, false);
    m_wndToolBar.SetButtonCtrl(kButtonSource, &m_comboSource, true);

    AddToolbarButton(m_wndToolBar, 23, ID_ORGANIZE_BROWSE, IDB_TAB_BROWSE, bmp, icon, item, m_pProfile, true);
    AddToolbarButton(m_wndToolBar, 24, ID_ORGANIZE_SETTINGS, IDB_TAB_SETTINGS, bmp, icon, item, m_pProfile, true);
    AddToolbarButton(m_wndToolBar, 25, ID_ORGANIZE_PROCESS, IDB_TAB_PROCESS, bmp, icon, item, m_pProfile, true);
    AddToolbarButton(m_wndToolBar, 3, ID_ORGANIZE_ORGANIZE, IDB_TAB_APPLY, bmp, icon, item, m_pProfile, true);
    // There is nothing to move before a scan; OnJobFinished enables the button when a job ends
    // with 0.
    m_wndToolBar.SetButtonStyle(kButtonOrganize, kTabButtonDisabled);

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    return 0;
}

void CFrameOrganize::BuildFocusOrder()
{
    m_focusOrder.Clear();
    m_focusOrder.AddWindow(m_comboSource.GetSafeHwnd());
    for (UINT cmdId : {ID_ORGANIZE_BROWSE, ID_ORGANIZE_SETTINGS, ID_ORGANIZE_PROCESS, ID_ORGANIZE_ORGANIZE})
        AddButtonFocusStop(m_wndToolBar, cmdId);
    AddResultsAndLogFocusStops();
}

void CFrameOrganize::OnDestroy()
{
    // The worker leaves the items before they are freed.
    StopAndJoinWorker();
    // The tree lets go of the items before ClearItems frees them.
    ClearResultsTree();
    ClearItems();
    CFrameTab::OnDestroy();
}

// The source box gets the width the label and buttons leave. In a window narrower than those it
// keeps its last size, as the width would be negative.
void CFrameOrganize::OnSize(UINT nType, int cx, int cy)
{
    CFrameTab::OnSize(nType, cx, cy);
    if (m_comboSource.GetSafeHwnd() == NULL || DeferLayoutWhileHidden())
        return;
    const int fixed = CalcToolbarFixedWidth();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.Width() < fixed)
        return;
    // The 200 is the height with the list dropped down; the closed box sets its own height.
    m_comboSource.SetWindowPos(NULL, 50, 1, rcClient.Width() - fixed, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

// Adds up 60 pixels, the label and, for each command found in the profile, its text plus 30. With
// a label of 40 and four texts of 50 that is 60 + 40 + 4 * 80 = 420, so a client area of 1000
// leaves the source box 580.
int CFrameOrganize::CalcToolbarFixedWidth()
{
    int width = 60;
    if (m_labelPath.GetSafeHwnd() != NULL) {
        CRect rcLabel;
        m_labelPath.GetWindowRect(&rcLabel);
        width += rcLabel.Width();
    }
    if (m_pProfile == nullptr || m_wndToolBar.GetSafeHwnd() == NULL)
        return width;
    CClientDC dc(&m_wndToolBar);
    // Measured in the toolbar's own font; the old one goes back before the device context is
    // released.
    CFont* pOldFont = dc.SelectObject(m_wndToolBar.GetFont());
    for (UINT cmd = ID_ORGANIZE_BROWSE; cmd <= ID_ORGANIZE_ORGANIZE; ++cmd) {
        if (CExtCmdItem* pItem = m_pProfile->GetCommand(cmd)) {
            // The text, and the icon with the button's margins beside it.
            const CString& text = pItem->m_sToolbarText;
            width += dc.GetTextExtent(text, text.GetLength()).cx + kButtonIconAndMargins;
        }
    }
    dc.SelectObject(pOldFont);
    return width;
}

void CFrameOrganize::OnToolbarCommand(UINT nId)
{
    switch (nId) {
    case ID_ORGANIZE_BROWSE: {
        std::wstring folder(kPathCapacity, L'\0');
        if (BrowseForFolder(this, &folder[0], nullptr)) {
            // Cuts the buffer's unused nulls, which would otherwise count as part of the string.
            folder.resize(wcslen(folder.c_str()));
            m_comboSource.SetWindowText(folder.c_str());
        }
        break;
    }
    case ID_ORGANIZE_PROCESS:
        StartScan();
        break;
    case ID_ORGANIZE_ORGANIZE:
        StartOrganize();
        break;
    default:
        break;
    }
}

// The state is read back from the button, so an update confirms what EnableToolbarButton set and
// does not overrule it.
void CFrameOrganize::OnUpdateToolbarCommand(CCmdUI* pCmdUI)
{
    const int index = m_wndToolBar.CommandToIndex(pCmdUI->m_nID);
    pCmdUI->Enable(IsToolbarButtonEnabled(m_wndToolBar, index));
}

// The command stays the same when the button shows Stop, so the second click arrives in StartScan
// or StartOrganize again, where m_bBusy tells the two apart.
void CFrameOrganize::SetRunButton(int index, UINT cmdId, int32_t textId, UINT bitmapId)
{
    SetToolbarButtonCommand(m_wndToolBar, index, cmdId, textId, bitmapId, true);
}

// The count and the event change under one lock, the one QueueTabJob reads the count under. A job
// that carries 3 while the count is 4 was made before the last stop.
void CFrameOrganize::StopRunningJob()
{
    CXSectionLock lock(m_stopLock);
    ++m_nStopCount;
    CancelEvent().Set();
}

void CFrameOrganize::StartScan()
{
    if (m_bBusy) {
        StopRunningJob();
        SetRunButton(kButtonProcess, ID_ORGANIZE_PROCESS, 25, IDB_TAB_PROCESS);
        m_bBusy = false;
        return;
    }
    m_strSourceFolder.clear();
    if (!SetupRules())
        return;
    // The scan is already queued, but its finish is handled on this window's thread, so
    // OnJobFinished finds the flag set.
    m_bBusy = true;
    SetRunButton(kButtonProcess, ID_ORGANIZE_PROCESS, 27, IDB_TAB_STOP);
    EnableToolbarButton(m_wndToolBar, kButtonOrganize, false);
    EnableToolbarButton(m_wndToolBar, kButtonSettings, false);
}

void CFrameOrganize::StartOrganize()
{
    if (m_bBusy) {
        StopRunningJob();
        SetRunButton(kButtonOrganize, ID_ORGANIZE_ORGANIZE, 3, IDB_TAB_APPLY);
        m_bBusy = false;
        return;
    }
    m_bBusy = true;
    SetRunButton(kButtonOrganize, ID_ORGANIZE_ORGANIZE, 27, IDB_TAB_STOP);
    EnableToolbarButton(m_wndToolBar, kButtonProcess, false);
    EnableToolbarButton(m_wndToolBar, kButtonSettings, false);
    // Moves the folder of the last scan, not what the source box holds by now.
    QueueTabJob(kOrganizeMoveJob);
}

// Returns false after telling the user why; nothing is queued then and the buttons stay as they
// are.
bool CFrameOrganize::SetupRules()
{
    std::wstring text(kPathCapacity, L'\0');
    ::GetWindowTextW(m_comboSource.GetSafeHwnd(), &text[0], static_cast<int>(kPathCapacity));
    text.resize(wcslen(text.c_str()));
    // "D:\Files\\" becomes "D:\Files"; a text of backslashes alone ends up empty and gets the
    // message below.
    while (!text.empty() && text.back() == L'\\')
        text.pop_back();
    if (text.empty()) {
        AfxMessageBox(GetLangString(39), MB_ICONINFORMATION);
        return false;
    }
    if (::GetFileAttributesW(text.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Only a path that does not exist ends here. After another error, such as denied access,
        // the scan is still queued.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            std::wstring message;
            AfxMessageBox(FormatSystemError(error, message).c_str(), MB_ICONERROR);
            return false;
        }
    }
    // Set before the job is queued, since QueueTabJob copies the path from here and OnJobStarted
    // shows it.
    m_strSourceFolder = text;
    AddRules();
    QueueTabJob(0);
    return true;
}

// Only a category's first extension carries the destination. "Code" gives nine rules: "cpp" with
// the root's "code" folder, the other eight with an empty destination.
void CFrameOrganize::AddRules()
{
    for (const SCategoryRules& category : kRules) {
        const std::wstring destination = m_strDestinationRoot + L"\\" + category.Folder;
        bool first = true;
        for (const wchar_t* extension : category.Extensions) {
            AddRule(extension, category.Threshold, category.Name, first ? destination : std::wstring());
            first = false;
        }
    }
}

// The job gets a pointer to the tab's items, not a copy, which is why the worker is joined before
// they are cleared. It is filled in completely before QueueJob, as the worker may take it at once.
void CFrameOrganize::QueueTabJob(int32_t kind)
{
    SOrganizeTabJob* job = new SOrganizeTabJob;
    job->Kind = kind;
    job->Path = m_strSourceFolder;
    job->Items = &Items();
    // If scan 5 replaces scan 4, the finish of 4 does not match the last serial and leaves the
    // buttons to 5.
    job->Serial = ++m_nLastSerial;
    {
        CXSectionLock lock(m_stopLock);
        job->StopCount = m_nStopCount;
    }
    // A scan replaces what is queued and cancels what runs; the move goes
    // behind the scan it belongs to.
    QueueJob(kind == 0 ? QUEUE_REPLACE : QUEUE_APPEND, job);
}

LRESULT CFrameOrganize::OnJobStarted(WPARAM wParam, LPARAM lParam)
{
    if (m_pResults != nullptr) {
        // 0 is the scan, which also shows the folder it works on.
        if (wParam == 0) {
            m_pResults->ResetProgress(true, true);
            m_pResults->ShowProgress(49, m_strSourceFolder.c_str());
        } else {
            m_pResults->ResetProgress(true, false);
        }
    }
    SendToMainFrame(WM_TASK_STARTED);
    return 0;
}

LRESULT CFrameOrganize::OnJobFinished(WPARAM wParam, LPARAM lParam)
{
    // A job stopped for a newer one only lowers the running count.
    if (m_nFinishedSerial == m_nLastSerial) {
        if (wParam == 0)
            EnableToolbarButton(m_wndToolBar, kButtonOrganize, true);
        m_bBusy = false;
        // A cancelled job of either kind leaves both run buttons as they
        // were before it, and Process usable.
        SetRunButton(kButtonProcess, ID_ORGANIZE_PROCESS, 25, IDB_TAB_PROCESS);
        SetRunButton(kButtonOrganize, ID_ORGANIZE_ORGANIZE, 3, IDB_TAB_APPLY);
        EnableToolbarButton(m_wndToolBar, kButtonProcess, true);
        if (m_pResults != nullptr)
            m_pResults->ShowProgress(-1, nullptr);
    }
    // Sent for replaced jobs too, so that each WM_TASK_STARTED has its counterpart.
    SendToMainFrame(WM_TASK_FINISHED, 0, 0);
    return 0;
}

LRESULT CFrameOrganize::OnTreeItemExpand(WPARAM wParam, LPARAM lParam)
{
    // A running move rewrites the items' categories: folders are filled
    // once it has ended.
    if (m_bBusy || IsBusy())
        return 0;
    // Both flags are needed above: a click on Stop clears m_bBusy at once, while the worker may
    // still be at the items.
    return OnResultItemExpand(wParam, lParam);
}

LRESULT CFrameOrganize::OnTabCancel(WPARAM wParam, LPARAM lParam) { return OnCancelJob(wParam, lParam); }

// Answers only after the worker has ended, so a sender that waits for the answer can rely on that.
LRESULT CFrameOrganize::OnStopWorker(WPARAM wParam, LPARAM lParam)
{
    StopAndJoinWorker();
    return 0;
}
