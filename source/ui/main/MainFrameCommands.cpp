// What the main frame does after its creation: the toolbar, menu-bar and
// tray commands, the tray icon, the running count, drive arrival, closing
// and tear-down.
#include <shellapi.h>

#include "AutoStart.h"
#include "DlgChangeLang.h"
#include "DlgNewGroup.h"
#include "DlgOptions.h"
#include "DlgTaskList.h"
#include "DriveArrival.h"
#include "FrameTab.h"
#include "KMRViewerApp.h"
#include "LangStrings.h"
#include "MainFrame.h"
#include "ProgramAddress.h"
#include "ProgramMessages.h"
#include "ProgramResourceIds.h"
#include "ProgramServices.h"
#include "SystemErrorText.h"
#include "TrayIcon.h"

// Carries out the frame's commands and keeps its tray icon, status bar and running count in step
// with the tasks. Most menu ids and the tray's about command are turned into toolbar numbers, so
// these actions have one implementation, while orders to the tabs are sent to their windows as
// messages. m_trayIcon.hWnd doubles as the sign that the icon exists, and NULL means there is
// none. The exit commands and the language change destroy the window before they post the quit
// message, so OnDestroy saves and tears down first.
void CMainFrame::OnToolbarCommand(UINT nID)
{
    switch (nID) {
    case 1: NewSyncTask(); break;
    case 2: NewBackupTask(); break;
    case 3: {
        CDlgNewGroup dlg(this);
        dlg.DoModal();
        break;
    }
    case 4: {
        CDlgTaskList dlg(this);
        dlg.m_strCaption = GetLangString(4);
        dlg.m_pStore = &m_store;
        dlg.m_pTabs = &m_wndTabs;
        // The globals are set to this frame's own objects before the dialog runs, as OpenTaskTab
        // does before it makes a tab. OnDestroy takes them back.
        g_pScheduler = &m_scheduler;
        g_pRealTimeMonitor = &m_monitor;
        dlg.DoModal();
        break;
    }
    case 5: EditOptions(); break;
    case 6: ::ShellExecuteW(m_hWnd, L"Open", kProgramWebAddress, nullptr, nullptr, SW_SHOWNORMAL); break;
    case 7:
        // If the application object is of another class the cast gives null, and the command does
        // nothing.
        if (CKMRViewerApp* pApp = dynamic_cast<CKMRViewerApp*>(AfxGetApp()))
            pApp->OnAppAbout();
        break;
    case 9: OpenOrganizeTab(); break;  // no menu, button or key of the window sends it
    default: break;
    }
}

void CMainFrame::OnMenuCommand(UINT nID)
{
    switch (nID) {
    case ID_FILE_NEW_SYNC: OnToolbarCommand(1); break;
    case ID_FILE_NEW_BACKUP: OnToolbarCommand(2); break;
    case ID_EDIT_OPTIONS: OnToolbarCommand(5); break;
    case ID_EDIT_LANGUAGE: ChangeLanguage(); break;
    case ID_HELP_ONLINE: OnToolbarCommand(6); break;
    case ID_FILE_EXIT:
        // The tabs stop and join their workers as they are destroyed.
        DestroyWindow();
        ::PostQuitMessage(0);
        break;
    case ID_HELP_ABOUT: OnToolbarCommand(7); break;
    default: break;
    }
}

void CMainFrame::OnTrayCommand(UINT nID)
{
    switch (nID) {
    case ID_TRAY_ABOUT: OnToolbarCommand(7); break;
    case ID_TRAY_EXIT:
        // Hidden first, because the sends below block until each tab's handler has returned and
        // the window would otherwise stand there meanwhile.
        ShowWindow(SW_HIDE);
        SendToAllTabs(WM_TAB_STOP_WORKER, 0);
        DestroyWindow();
        ::PostQuitMessage(0);
        break;
    // The wParam tells the tabs which way to go: 1 starts and 0 stops, the same values
    // StartStopLabel passes on for a single label.
    case ID_TRAY_RUN_ALL: SendToAllTabs(WM_TAB_START_STOP, 1); break;
    case ID_TRAY_STOP_ALL: SendToAllTabs(WM_TAB_START_STOP, 0); break;
    case ID_TRAY_SHOW: ShowWindow(SW_SHOW); break;
    case ID_TRAY_HIDE: ShowWindow(SW_HIDE); break;
    default: break;
    }
}

void CMainFrame::OnUpdateMenuText(CCmdUI* pCmdUI)
{
    // The text is looked up under the menu id plus a fixed offset. With no text loaded under that
    // number, the item keeps the one it has.
    if (const wchar_t* pszText = FindLoadedText((int32_t)pCmdUI->m_nID + kLangControlIdOffset))
        pCmdUI->SetText(pszText);
}

BOOL CMainFrame::OnTasksPaneCommand(UINT nID) { return CMyControlBar::TogglePane(this, nID); }

void CMainFrame::OnUpdateTasksPane(CCmdUI* pCmdUI) { m_wndTasksPane.UpdatePanesMenuItem(pCmdUI); }

void CMainFrame::SendToAllTabs(UINT nMessage, WPARAM wParam)
{
    // A copy: a handler may change the list.
    const std::vector<CFrameTab*> tabs = m_tabs;
    for (CFrameTab* pTab : tabs) {
        // A tab without a window gives NULL here and is skipped. The send is synchronous, so tabs
        // handle the message one after the other, in list order.
        HWND hTab = pTab->GetSafeHwnd();
        if (hTab != NULL)
            ::SendMessageW(hTab, nMessage, wParam, 0);
    }
}

void CMainFrame::EditOptions()
{
    CDlgOptions dlg(this);
    // Read from the system and not from the store, so the box shows the present state even if it
    // was changed outside the program.
    dlg.m_bAutoStart = IsAutoStartEnabled() ? 1 : 0;
    dlg.m_bTrayIcon = m_store.TrayIcon ? 1 : 0;
    dlg.m_bMinToTray = m_store.MinToTray ? 1 : 0;
    dlg.m_bShowBalloon = m_store.ShowBalloon ? 1 : 0;
    if (dlg.DoModal() != IDOK)
        return;
    // A failure is reported but does not end the method: the tray and balloon choices below are
    // still taken over and saved.
    const long status = dlg.m_bAutoStart ? WriteAutoStartValue() : DeleteAutoStartValue();
    if (status != ERROR_SUCCESS)
        AfxMessageBox(SystemTextOrNumber((DWORD)status), MB_ICONERROR);
    // What is stored is what the registry now holds.
    m_store.AutoStart = IsAutoStartEnabled();
    m_store.TrayIcon = dlg.m_bTrayIcon != 0;
    // An icon is added only when there is none, so confirming the dialog again with the box still
    // ticked does not add a second one.
    if (m_store.TrayIcon) {
        if (m_trayIcon.hWnd == NULL)
            AddTrayIcon(m_trayIcon, m_hWnd, GetLangString(127));
    } else {
        RemoveTrayIcon(m_trayIcon);
        // Marks the icon as gone: SetTrayImage then does nothing, and a later tick of the option
        // adds it anew.
        m_trayIcon.hWnd = NULL;
    }
    m_store.MinToTray = dlg.m_bMinToTray != 0;
    m_store.ShowBalloon = dlg.m_bShowBalloon != 0;
    m_store.SaveSettings();
}

void CMainFrame::ChangeLanguage()
{
    CDlgChangeLang dlg(this);
    dlg.m_pStore = &m_store;
    if (dlg.DoModal() != IDOK)
        return;
    // The new process starts after the message loop, once this one has
    // saved its lists and closed settings.dat (the application does it).
    if (CKMRViewerApp* pApp = dynamic_cast<CKMRViewerApp*>(AfxGetApp()))
        pApp->RequestRestart();
    DestroyWindow();
    ::PostQuitMessage(0);
}

// Returns a popup that the caller must destroy, or NULL when the menu can't be loaded. RemoveMenu
// detaches the popup without destroying it, so it outlives the menu bar it was loaded with. The
// item that would change nothing is dropped: a visible window loses "show", a hidden one loses
// "hide".
HMENU CMainFrame::LoadTrayMenu(bool bWindowVisible)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_TRAY_MENU));
    if (hMenu == NULL)
        return NULL;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
    ::DestroyMenu(hMenu);
    ::DeleteMenu(hPopup, bWindowVisible ? ID_TRAY_SHOW : ID_TRAY_HIDE, MF_BYCOMMAND);
    return hPopup;
}

void CMainFrame::ShowTrayMenu()
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    HMENU hPopup = LoadTrayMenu(IsWindowVisible() != FALSE);
    if (hPopup == NULL)
        return;
    // Without the foreground, the menu would stay open when the user clicks elsewhere. The empty
    // message posted after it makes the menu close properly when it is opened again soon.
    SetForegroundWindow();
    ::TrackPopupMenu(hPopup, 0, pt.x, pt.y, 0, m_hWnd, nullptr);
    PostMessage(WM_NULL);
    ::DestroyMenu(hPopup);
}

// The lParam carries the mouse message: the right button opens the menu, a double click shows the
// window.
LRESULT CMainFrame::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (lParam == WM_RBUTTONUP)
        ShowTrayMenu();
    else if (lParam == WM_LBUTTONDBLCLK)
        ShowWindow(SW_SHOW);
    return 0;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    if (nID == AFX_IDS_IDLEMESSAGE) {
        rMessage.Empty();
        return;
    }
    CExtNCW<CFrameWnd>::GetMessageString(nID, rMessage);
}

void CMainFrame::SetStatusCount()
{
    CString strCount;
    // With three tasks running this gives ": 3", which is put behind text 47.
    strCount.Format(L": %d", m_nRunning);
    m_wndStatusBar.SetPaneText(kStatusTasks, CString(GetLangString(47)) + strCount);
}

void CMainFrame::SetTrayImage(UINT nIcon)
{
    if (m_trayIcon.hWnd == NULL)
        return;
    // Only the icon is flagged as changed, so the tip and the callback message stay as they are.
    // LoadIconW gives a shared icon, which needs no destroying.
    m_trayIcon.uFlags = NIF_ICON;
    m_trayIcon.hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIcon));
    ::Shell_NotifyIconW(NIM_MODIFY, &m_trayIcon);
}

LRESULT CMainFrame::OnTaskStarted(WPARAM, LPARAM)
{
    ++m_nRunning;
    m_wndStatusBar.SetPaneText(kStatusReady, GetLangString(48));
    SetStatusCount();
    SetTrayImage(IDI_BUSY);
    return 0;
}

// Serves two purposes. A nonzero lParam is a pointer to a text for the balloon and leaves the
// count alone; zero reports the end of a run. With two tasks running, the first end lowers the
// count to 1 and keeps the busy icon, the second reaches 0 and brings back the idle text and icon.
LRESULT CMainFrame::OnTaskFinished(WPARAM, LPARAM lParam)
{
    if (lParam != 0) {
        // No balloon while the frame is the foreground window.
        if (m_store.ShowBalloon && m_store.TrayIcon && ::GetForegroundWindow() != m_hWnd)
            ShowTrayBalloon(m_trayIcon, GetLangString(53), reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    // Keeps the count from falling below zero if an end arrives without a counted start.
    if (m_nRunning > 0)
        --m_nRunning;
    if (m_nRunning == 0) {
        m_wndStatusBar.SetPaneText(kStatusReady, GetLangString(46));
        SetTrayImage(IDR_MAINFRAME);
    }
    SetStatusCount();
    return 0;
}

BOOL CMainFrame::OnDeviceChange(UINT nEventType, DWORD_PTR dwData)
{
    const DEV_BROADCAST_HDR* pHeader = reinterpret_cast<const DEV_BROADCAST_HDR*>(dwData);
    if (nEventType != DBT_DEVICEARRIVAL || pHeader == nullptr || pHeader->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return FALSE;
    // One bit for each drive letter, from bit 0 for A: upwards, so 0x18 means that D: and E:
    // arrived together.
    const DWORD dwUnitMask = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(pHeader)->dbcv_unitmask;
    if (dwUnitMask == 0)
        return FALSE;
    const std::vector<std::wstring> tags = ArrivedDriveTags(dwUnitMask);
    // The loop walks the store's own list while it sends, so the handler of WM_RUN_TASK_NOW must
    // not add or remove tasks.
    for (const std::unique_ptr<STask>& pTask : m_store.Tasks) {
        if (pTask->Trigger != TRIGGER_DRIVE_ARRIVAL)
            continue;
        // Gathered over all tags before anything is sent, so a task that uses two of the arrived
        // drives is still started once.
        bool bUses = false;
        for (const std::wstring& strTag : tags)
            bUses = bUses || TaskUsesDrive(*pTask, strTag);
        CFrameTab* pTab = bUses ? FindTaskTab(pTask.get()) : nullptr;
        if (pTab != nullptr)
            pTab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    }
    return FALSE;
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // With this option, closing only hides the window; the tabs get no stop message and their
    // tasks go on.
    if (nID == SC_CLOSE && m_store.MinToTray) {
        ShowWindow(SW_HIDE);
        // The hidden window must stay reachable.
        if (!m_store.TrayIcon && m_trayIcon.hWnd == NULL)
            AddTrayIcon(m_trayIcon, m_hWnd, GetLangString(127));
        return;
    }
    if (nID == SC_CLOSE)
        SendToAllTabs(WM_TAB_STOP_WORKER, 0);
    CExtNCW<CFrameWnd>::OnSysCommand(nID, lParam);
}

void CMainFrame::OnDestroy()
{
    if (m_hDeviceNotify != NULL) {
        ::UnregisterDeviceNotification(m_hDeviceNotify);
        m_hDeviceNotify = NULL;
    }
    // Saved first, while the tabs and child windows still exist.
    m_store.SaveRecentLists();
    SaveWindowState();
    // Destroying a tab stops and joins its worker before anything of it
    // goes; only then the scheduler and the monitor end. The pages shown
    // in turn as the others go make no panes.
    for (CFrameTab* pTab : m_tabs)
        pTab->HoldContent(true);
    if (m_wndTabs.GetSafeHwnd() != NULL)
        m_wndTabs.DeleteAllPages(true);
    // The pages are gone by now, so these pointers must not be used any more.
    m_tabs.clear();
    m_scheduler.Stop(CScheduler::kStopWaitMilliseconds);
    m_monitor.Stop(CRealTimeMonitor::kStopWaitMilliseconds);
    m_monitor.RemoveAllWatches();
    // Cleared only while they still point to this frame's members, which end with the frame; a
    // pointer set to another object is left alone.
    if (g_pScheduler == &m_scheduler)
        g_pScheduler = nullptr;
    if (g_pRealTimeMonitor == &m_monitor)
        g_pRealTimeMonitor = nullptr;
    if (g_pTabContainer == &m_wndTabs)
        g_pTabContainer = nullptr;
    CExtNCW<CFrameWnd>::OnDestroy();
}
