#include "FrameTab.h"

#include <algorithm>
#include <atomic>

#include "ExtBarButtonFocusStop.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtLabel.h"
#include "FrameLogView.h"
#include "LangStrings.h"
#include "MyTabCtrl.h"
#include "OwnChanges.h"
#include "PathBarFocusStop.h"
#include "ProgramServices.h"
#include "ProgramMessages.h"
#include "ProgramWindowMessages.h"
#include "SyncTabIds.h"
#include "TabMessages.h"
#include "Task.h"
#include "TaskStore.h"
#include "ToolbarCommands.h"

const wchar_t CFrameTab::kProfilePrefix[] = L"v2";

BEGIN_MESSAGE_MAP(CFrameTab, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUERY_TASK_PENDING, OnQueryTaskPending)
    ON_MESSAGE(WM_QUERY_OWN_CHANGES, OnQueryOwnChanges)
    ON_MESSAGE(WM_TAB_TASK_RENAMED, OnTaskRenamed)
    ON_MESSAGE(WM_JOB_PROGRESS, OnJobProgress)
    ON_MESSAGE(WM_TAB_LOG_LINE, OnTabLogLine)
    ON_MESSAGE(WM_TAB_FILL_RESULTS, OnTabFillResults)
    ON_MESSAGE(WM_TAB_CALL, OnTabCall)
    ON_COMMAND_EX(CFrameTab::kLogBarId, OnLogPaneCommand)
    ON_UPDATE_COMMAND_UI(CFrameTab::kLogBarId, OnUpdateLogPane)
END_MESSAGE_MAP()

CFrameTab::CFrameTab()
{
    m_fontLabel.CreateFont(19, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
}

CFrameTab::~CFrameTab()
{
    m_fontLabel.DeleteObject();
    // Exactly this tab's profile: the names are never reused in a process.
    if (!m_strProfileName.empty())
        g_CmdManager->RemoveProfile(m_strProfileName.c_str(), true);
}

std::wstring CFrameTab::NextProfileName()
{
    // A tab number would come back after a tab is closed, and two tabs would
    // share one profile; the counter never does.
    static std::atomic<unsigned> s_nextNumber{0};
    wchar_t name[128];
    swprintf(name, 128, L"%ls%u", kProfilePrefix, s_nextNumber.fetch_add(1));
    return name;
}

bool CFrameTab::VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem,
                                HTREEITEM hParentTree, HTREEITEM* pInsertAfter)
{
    return true;
}

BOOL CFrameTab::OnLogPaneCommand(UINT nID) { return CMyControlBar::TogglePane(this, nID); }

void CFrameTab::OnUpdateLogPane(CCmdUI* pCmdUI) { m_wndLogBar.UpdatePanesMenuItem(pCmdUI); }

int CFrameTab::CreatePanes()
{
    if (!CExtControlBar::FrameEnableDocking(this, CBRS_ALIGN_ANY, true))
        return 0;
    if (!CExtControlBar::FrameInjectAutoHideAreas(this))
        return -1;

    m_strProfileName = NextProfileName();
    g_CmdManager->AddProfile(m_strProfileName.c_str(), m_hWnd);
    m_pProfile = g_CmdManager->FindProfile(m_strProfileName.c_str());

    const DWORD dwLogBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP | CBRS_GRIPPER |
                                CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE;
    if (m_wndLogBar.Create(GetLangString(42), this, kLogBarId, dwLogBarStyle)) {
        // As high as the user left it in the last run.
        const int nLogHeight =
            m_pTaskStore != nullptr && m_pTaskStore->WindowLogHeight > 0 ? m_pTaskStore->WindowLogHeight : 80;
        m_wndLogBar.m_sizeDockedH = CSize(80, nLogHeight);
        m_wndLogBar.m_sizeDockedV = CSize(80, 80);
        m_wndLogBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndLogBar.DockIntoRing(AFX_IDW_DOCKBAR_BOTTOM, 1, this, true);

        CRect rcBar;
        m_wndLogBar.GetClientRect(&rcBar);
        m_pLogView = new CFrameLogView;
        if (m_pLogView->Create(NULL, NULL, WS_CHILD, rcBar, &m_wndLogBar)) {
            m_wndLogBar.m_pHostedWnd = m_pLogView;
            m_pLogView->ShowWindow(SW_SHOW);
        } else {
            // A frame whose creation failed has deleted itself.
            m_pLogView = nullptr;
        }
    }

    if (!m_wndClient.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClientPaneId))
        return 0;

    CRect rcClient;
    m_wndClient.GetClientRect(&rcClient);
    m_pResults = new CFrameTreeCtrl;
    m_pResults->m_pProfile = m_pProfile;
    m_pResults->m_pOwnerWnd = this;
    if (m_pResults->CreatePane(&m_wndClient, rcClient, AFX_IDW_PANE_FIRST))
        m_pResults->m_dlgTree.m_pOwnerWnd = this;
    else
        m_pResults = nullptr;
    return 0;
}

int CFrameTab::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    AdoptTaskRecord();
    if (m_bContentOnDemand)
        return 0;
    m_bContentMade = true;
    const int result = CreateContent(lpcs);
    BuildFocusOrder();
    return result;
}

bool CFrameTab::EnsureContent()
{
    if (m_bContentMade || m_hWnd == NULL)
        return m_bContentMade;
    // Once, even when a part of it fails: a second try would make the
    // windows that did come a second time.
    m_bContentMade = true;
    CreateContent(nullptr);
    BuildFocusOrder();
    // Laid out at once when the tab is shown, else when it is.
    m_bLayoutDue = true;
    if ((GetStyle() & WS_VISIBLE) != 0)
        LayOutDue();
    return true;
}

void CFrameTab::HoldContent(bool hold)
{
    m_bContentHeld = hold;
    if (!hold && m_hWnd != NULL && (GetStyle() & WS_VISIBLE) != 0)
        OnShown();
}

namespace {

// The messages whose handlers show something or start a run. A stop
// (WM_TAB_START_STOP 0, WM_TAB_STOP_WORKER) and the monitor's question need
// no content: a tab without it has never run.
bool NeedsContent(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_TAB_START_STOP: return wParam != 0;
    case WM_COMMAND:
    case WM_RUN_TASK_NOW:
    case WM_TAB_LOG_LINE:
    case WM_TAB_FILL_RESULTS:
    case WM_TAB_CALL:
    case WM_TAB_EXCLUSIONS_DONE:
    case WM_JOB_STARTED:
    case WM_JOB_FINISHED:
    case WM_JOB_PROGRESS:
    case WM_SCAN_STATUS: return true;
    default: return false;
    }
}

}  // namespace

LRESULT CFrameTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (NeedsContent(message, wParam))
        EnsureContent();
    // What another thread sends (the worker's progress, jobs and calls)
    // comes after the lines the worker wrote before.
    if (::InSendMessage())
        WriteWorkerLog();
    return CExtWA<CFrameWnd>::WindowProc(message, wParam, lParam);
}

void CFrameTab::OnDestroy()
{
    // The worker may be inside a job that uses the panes and the item
    // trees: it ends before anything goes.
    StopAndJoinWorker();
    CFrameWnd::OnDestroy();
    // The panes are child windows and go with this one.
    m_pLogView = nullptr;
    m_pResults = nullptr;
}

BOOL CFrameTab::OnEraseBkgnd(CDC* pDC) { return TRUE; }

void CFrameTab::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnLButtonUp(nFlags, point);
}

void CFrameTab::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnRButtonUp(nFlags, point);
}

void CFrameTab::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // A path being typed into a hidden tab is given up, not committed.
    if (!bShow && m_dlgLeftPath.GetSafeHwnd() != NULL) {
        m_dlgLeftPath.EndEdit(false);
        m_dlgRightPath.EndEdit(false);
    }
    CFrameWnd::OnShowWindow(bShow, nStatus);
    if (bShow)
        OnShown();
}

void CFrameTab::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CFrameWnd::OnWindowPosChanged(lpwndpos);
    // Shown without ShowWindow: no WM_SHOWWINDOW came.
    if ((lpwndpos->flags & SWP_SHOWWINDOW) != 0)
        OnShown();
}

void CFrameTab::OnShown()
{
    if (!m_bContentHeld)
        EnsureContent();
    LayOutDue();
}

void CFrameTab::LayOutDue()
{
    if (!m_bLayoutDue)
        return;
    // The size handler lays out what was skipped, before anything of the
    // tab is painted.
    m_bShowing = true;
    CRect rcClient;
    GetClientRect(&rcClient);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    m_bShowing = false;
    m_bLayoutDue = false;
}

bool CFrameTab::DeferLayoutWhileHidden()
{
    if (m_bShowing || m_hWnd == NULL || (GetStyle() & WS_VISIBLE) != 0)
        return false;
    m_bLayoutDue = true;
    return true;
}

void CFrameTab::RecalcLayout(BOOL bNotify)
{
    if (DeferLayoutWhileHidden())
        return;
    CExtWA<CFrameWnd>::RecalcLayout(bNotify);
    // A pane squeezed to nothing shows no lack in full: a few passes reach
    // the heights that stay.
    for (int pass = 0; pass < 4 && FitLogPaneToResults(); pass++)
        CExtWA<CFrameWnd>::RecalcLayout(bNotify);
}

CSize CFrameTab::MinimumSize()
{
    CSize size(CalcToolbarFixedWidth() + 2 * kPathBarMinWidth, 0);
    if (m_wndClient.GetSafeHwnd() == NULL)
        return size;
    // The bars above and beside the panes keep their height; the results
    // and the log pane get their least.
    CRect rcTab, rcResults;
    GetClientRect(&rcTab);
    m_wndClient.GetWindowRect(&rcResults);
    size.cy = rcTab.Height() - rcResults.Height() + kResultsMinHeight;
    if (LogPaneSharesHeight())
        size.cy += LeastLogPaneHeight() - m_wndLogBar.m_sizeDockedH.cy;
    return size;
}

int CFrameTab::LogPaneHeight() const
{
    const int given = m_wndLogBar.m_sizeDockedH.cy;
    return m_nLogHeightWanted > 0 && given == m_nLogHeightGiven ? m_nLogHeightWanted : given;
}

int CFrameTab::LeastLogPaneHeight() const
{
    // Never below the bar's own least (its caption), which the docking
    // would give it anyway.
    return std::max<int>(m_wndLogBar.GetMinHeight(), std::min<int>(kLogMinHeight, LogPaneHeight()));
}

bool CFrameTab::LogPaneSharesHeight()
{
    // Docked above or below the results, not floating, nor beside them.
    const bool horizontal = (m_wndLogBar.GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    return m_wndLogBar.GetSafeHwnd() != NULL && m_wndLogBar.IsVisible() && !m_wndLogBar.IsFloating() && horizontal;
}

bool CFrameTab::FitLogPaneToResults()
{
    if (m_wndLogBar.GetSafeHwnd() == NULL || m_wndClient.GetSafeHwnd() == NULL)
        return false;
    LONG& depth = m_wndLogBar.m_sizeDockedH.cy;
    if (depth != m_nLogHeightGiven)
        m_nLogHeightWanted = depth;
    m_nLogHeightGiven = depth;
    if (!LogPaneSharesHeight())
        return false;
    CRect rcResults;
    m_wndClient.GetWindowRect(&rcResults);
    // What the results lack takes from the log pane, what they have over
    // gives back to it, within its few lines and the height the user chose.
    const int fitted =
        std::max(LeastLogPaneHeight(), std::min<int>(m_nLogHeightWanted, depth + rcResults.Height() - kResultsMinHeight));
    if (fitted == depth)
        return false;
    depth = fitted;
    m_nLogHeightGiven = fitted;
    return true;
}

BOOL CFrameTab::PreTranslateMessage(MSG* pMsg)
{
    if (m_focusOrder.TranslateTabKey(m_hWnd, pMsg))
        return TRUE;
    return CExtWA<CFrameWnd>::PreTranslateMessage(pMsg);
}

void CFrameTab::BuildLocationsFocusOrder(UINT leftBrowseId, UINT rightBrowseId, std::initializer_list<UINT> buttonIds,
                                         CMyToolBar* pResultsBar, UINT resultsButtonId)
{
    m_focusOrder.Clear();
    for (CDlgPathOv* pBar : {&m_dlgLeftPath, &m_dlgRightPath}) {
        if (pBar->GetSafeHwnd() != NULL)
            m_focusOrder.Add(std::unique_ptr<CFocusStop>(new CPathBarFocusStop(*pBar)));
        AddButtonFocusStop(m_wndToolBar, pBar == &m_dlgLeftPath ? leftBrowseId : rightBrowseId);
    }
    for (UINT cmdId : buttonIds)
        AddButtonFocusStop(m_wndToolBar, cmdId);
    AddResultsAndLogFocusStops(pResultsBar, resultsButtonId);
}

void CFrameTab::AddButtonFocusStop(CMyToolBar& bar, UINT cmdId)
{
    if (bar.GetSafeHwnd() != NULL)
        m_focusOrder.Add(std::unique_ptr<CFocusStop>(new CExtBarButtonFocusStop(bar, cmdId)));
}

void CFrameTab::AddResultsAndLogFocusStops(CMyToolBar* pResultsBar, UINT resultsButtonId)
{
    // The tree takes the focus; its header and the progress bar's Skip
    // button count as the tree's.
    if (m_pResults != nullptr && m_pResults->m_dlgTree.GetSafeHwnd() != NULL)
        m_focusOrder.AddWindow(m_pResults->m_dlgTree.Tree().GetSafeHwnd(), m_pResults->GetSafeHwnd());
    if (pResultsBar != nullptr)
        AddButtonFocusStop(*pResultsBar, resultsButtonId);
    if (HWND hLog = LogFocusWindow())
        m_focusOrder.AddWindow(hLog, m_wndLogBar.GetSafeHwnd());
}

HWND CFrameTab::LogFocusWindow() const
{
    return m_pLogView != nullptr ? m_pLogView->m_wndView.m_wndRichEdit.GetSafeHwnd() : NULL;
}

bool CFrameTab::IsInLog(HWND hWnd) const
{
    return CWindowFocusStop::IsWithin(m_wndLogBar.GetSafeHwnd(), hWnd);
}

void CFrameTab::KeepFocus()
{
    const HWND hFocus = ::GetFocus();
    if (hFocus != NULL && ::IsChild(m_hWnd, hFocus) && !IsInLog(hFocus))
        m_hWndKeptFocus = hFocus;
}

void CFrameTab::TakeFocusBack()
{
    if (CWindowFocusStop::IsWindowUsable(m_hWndKeptFocus) && ::IsChild(m_hWnd, m_hWndKeptFocus) &&
        !IsInLog(m_hWndKeptFocus)) {
        ::SetFocus(m_hWndKeptFocus);
        return;
    }
    const HWND hResults = m_pResults != nullptr ? m_pResults->m_dlgTree.Tree().GetSafeHwnd() : NULL;
    if (CWindowFocusStop::IsWindowUsable(hResults))
        ::SetFocus(hResults);
    else
        m_focusOrder.MoveFocus(true);
}

void CFrameTab::SetPathBarWidths(int width, int height)
{
    // The bars draw everything they show: no old pixels are copied along.
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    m_dlgLeftPath.SetWindowPos(NULL, 0, 0, width, height, flags);
    m_dlgRightPath.SetWindowPos(NULL, 0, 0, width, height, flags);
    m_wndToolBar.RecalcButtonsLayout();
}

void CFrameTab::RepaintToolbar()
{
    // Buttons and hosted bars moved with the new width: what they showed at
    // their old places goes, and each draws itself again whole.
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CFrameTab::AddToolbarLocation(const SToolbarLocation& location, int barHeight)
{
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    location.Label.Create(GetLangString(location.LabelText), WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, -6, 20, 16),
                          &m_wndToolBar, location.LabelId);
    location.Label.SetFont(&m_fontLabel);
    AddToolbarButton(m_wndToolBar, location.Hint, location.LabelId, 0, bmp, icon, item, m_pProfile, false);
    m_wndToolBar.SetButtonCtrl(m_wndToolBar.CommandToIndex(location.LabelId), &location.Label, true);

    CDlgPathOv& bar = location.Bar;
    bar.m_pRecent = location.Recent;
    bar.m_pOwnerWnd = this;
    bar.m_barId = static_cast<int>(location.BarId);
    bar.m_hint = GetLangString(location.Hint);
    if (bar.CreateBar(&m_wndToolBar)) {
        bar.SetDlgCtrlID(static_cast<int>(location.BarId));
        bar.SetWindowPos(NULL, 100, 0, 500, barHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.ShowWindow(SW_SHOW);
    }
    AddToolbarButton(m_wndToolBar, -1, location.BarId, 0, bmp, icon, item, m_pProfile, false);
    m_wndToolBar.SetButtonCtrl(m_wndToolBar.CommandToIndex(location.BarId), &bar, true);

    AddToolbarButton(m_wndToolBar, location.BrowseText, location.BrowseId, IDB_TAB_BROWSE, bmp, icon, item, m_pProfile,
                     false);
}

void CFrameTab::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    // The delay ran out during a run (started meanwhile by the user or
    // another trigger): the change waits for the run's end.
    if (m_bBusy) {
        m_bRealTimeChangeSeen = true;
        return;
    }
    SendMessage(WM_RUN_TASK_NOW, 0, 0);
}

void CFrameTab::ArmRealTimeDelay(UINT milliseconds)
{
    m_nRealTimeDelayMs = milliseconds;
    // Armed again, a running delay starts over.
    SetTimer(TIMER_REALTIME_DELAY, milliseconds > USER_TIMER_MINIMUM ? milliseconds : USER_TIMER_MINIMUM, NULL);
}

LRESULT CFrameTab::OnQueryTaskPending(WPARAM wParam, LPARAM lParam)
{
    if (m_bBusy) {
        if (wParam != 0) {
            m_nRealTimeDelayMs = static_cast<UINT>(wParam);
            m_bRealTimeChangeSeen = true;
        }
        return 1;
    }
    // Only the thread that owns a window may set its timers: the monitor
    // asks, the tab arms the delay itself.
    if (wParam != 0)
        ArmRealTimeDelay(static_cast<UINT>(wParam));
    return 0;
}

bool CFrameTab::RunRequestWhileBusy(LPARAM lParam)
{
    if (!m_bBusy)
        return false;
    if (lParam == kRunForRealTimeChange) {
        m_nRealTimeDelayMs = 0;
        m_bRealTimeChangeSeen = true;
    }
    return true;
}

LRESULT CFrameTab::OnQueryOwnChanges(WPARAM, LPARAM lParam)
{
    auto* changes = reinterpret_cast<std::shared_ptr<COwnChanges>*>(lParam);
    if (changes == nullptr)
        return 0;
    *changes = TaskEngine().OwnChanges();
    return 1;
}

void CFrameTab::RunStarting()
{
    m_bStoppedByUser = false;
    TaskEngine().OwnChanges()->BeginRun();
}

UINT CFrameTab::TaskRealTimeDelayMs() const
{
    if (m_pTask == nullptr || m_pTask->RealTimeDelay <= 0)
        return 0;
    const int64_t milliseconds = static_cast<int64_t>(m_pTask->RealTimeDelay) * 1000;
    return static_cast<UINT>(milliseconds < USER_TIMER_MAXIMUM ? milliseconds : USER_TIMER_MAXIMUM);
}

void CFrameTab::RunEnded()
{
    const bool stopped = m_bStoppedByUser;
    m_bStoppedByUser = false;
    COwnChanges& ownChanges = *TaskEngine().OwnChanges();
    // Someone else's change during the run; the run's own start nothing.
    const bool changedByOthers = ownChanges.EndRun(stopped) && ownChanges.IsWatched();
    // A run the user stopped starts nothing by itself: the next change does.
    if (stopped)
        m_bRealTimeChangeSeen = false;
    if ((!m_bRealTimeChangeSeen && !changedByOthers) || m_hWnd == NULL)
        return;
    const UINT delay = m_bRealTimeChangeSeen ? m_nRealTimeDelayMs : TaskRealTimeDelayMs();
    m_bRealTimeChangeSeen = false;
    ArmRealTimeDelay(delay);
}

LRESULT CFrameTab::OnTaskRenamed(WPARAM, LPARAM)
{
    if (m_pTask == nullptr)
        return 0;
    m_strCaption = m_pTask->Name;
    m_wndClient.SetTexts(m_strCaption.c_str(), nullptr);
    if (g_pTabContainer != nullptr) {
        const int page = g_pTabContainer->FindPageByHwnd(m_hWnd);
        if (page >= 0)
            g_pTabContainer->SetPageText(page, m_strCaption.c_str(), true);
    }
    SendToMainFrame(WM_TASK_NODE_RENAMED, (WPARAM)m_hWnd, 0);
    return 0;
}

LRESULT CFrameTab::OnJobProgress(WPARAM wParam, LPARAM lParam)
{
    if (m_pResults != nullptr) {
        m_pResults->SetProgressBytes(m_workerBytes);
        m_pResults->ShowProgress(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    }
    return 0;
}

void CFrameTab::EnableToolbarButton(CMyToolBar& bar, int index, bool enable)
{
    if (bar.GetSafeHwnd() == NULL || index < 0 || index >= bar.GetButtonsCount())
        return;
    bar.SetButtonStyle(index, enable ? kTabButtonEnabled : kTabButtonDisabled);
    bar.RedrawButton(index);
}

bool CFrameTab::IsToolbarButtonEnabled(CMyToolBar& bar, int index) const
{
    if (bar.GetSafeHwnd() == NULL || index < 0 || index >= bar.GetButtonsCount())
        return false;
    return (bar.GetButtonStyle(index) & kTabButtonDisabled) == 0;
}

void CFrameTab::SetToolbarButtonCommand(CMyToolBar& bar, int index, UINT cmdId, int32_t textId, UINT bitmapId,
                                        bool showText)
{
    RegisterToolbarCommand(textId, cmdId, bitmapId, m_pProfile, showText);
    if (bar.GetSafeHwnd() != NULL && index >= 0 && index < bar.GetButtonsCount())
        bar.RedrawButton(index);
}
