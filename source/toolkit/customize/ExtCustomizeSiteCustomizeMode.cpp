// Customize mode: the time the customize dialog is open for the customized
// window. The site runs a message loop of its own around the modeless
// dialog, prepares the window's bars when the mode starts and restores them
// when it ends, and keeps the selected button and the target bar.
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtMenuControlBar.h"
#include "ExtToolControlBar.h"

namespace {
// Toolbar customize flags the mode reads: shown while the mode runs, and
// hidden again when it ends.
const BYTE kToolbarShowInCustomizeMode = 0x04;
const BYTE kToolbarHideAfterCustomizeMode = 0x08;
// The whole frame and its children, at once.
const UINT kRedrawFrameAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

// NULL for a window that is no frame or has no handle. The mode's start and end then take the bars
// from the site's own map instead of the frame's list.
CFrameWnd* AsFrame(CWnd* pWnd)
{
    return (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
               ? static_cast<CFrameWnd*>(pWnd)
               : NULL;
}

// One pass of the thread's message pump; false when it took WM_QUIT.
bool PumpOneMessage()
{
    CWinThread* pThread = AfxGetThread();
    return (pThread != NULL ? pThread->PumpMessage() : AfxPumpMessage()) != FALSE;
}

// The bars are updated before the layout that depends on them, and painting comes last. Floating
// bars sit in frames of their own that are not children of the main frame, so redrawing all
// children does not reach them.
void RedrawFrameAndBars(CFrameWnd* pFrame)
{
    CExtControlBar::UpdateFrameBars(pFrame);
    pFrame->RecalcLayout();
    pFrame->RedrawWindow(NULL, NULL, kRedrawFrameAll);
    CExtControlBar::RedrawFloatingFrames(pFrame);
}
}  // namespace

// Without bPostpone this returns only after the mode has ended. It sets the mode flag, prepares
// the bars, opens the dialog, pumps messages until something ends the loop, and then undoes it
// all. With bPostpone it only posts a message and returns true before anything has started.
bool CExtCustomizeSite::DoCustomize(bool bPostpone)
{
    if ((m_nSiteState & stateEnabled) == 0 || IsCustomizeMode())
        return false;
    CWnd* pWnd = GetCustomizedWindow();
    const HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (bPostpone) {
        ::PostMessageW(hWnd, g_nMsgDelayCustomization, 0, 0);
        return true;
    }
    // Dragging commands needs this format, so the mode is refused without it, before any state has
    // changed.
    if (m_cfCommand == 0) {
        m_cfCommand = RegisterClipboardFormat(hWnd);
        if (m_cfCommand == 0)
            return false;
    }
    // The flag is set before the bars are prepared, because the loop and GetCurrentCommandSet both
    // ask for it.
    m_nSiteState |= stateCustomizeMode;
    OnCustomizeModeEnter();
    m_hWndCustomizeForm = CreateCustomizeForm();
    // If the dialog could not be created the loop is skipped, and the code below restores the bars
    // straight away.
    if (m_hWndCustomizeForm != NULL && ::IsWindow(m_hWndCustomizeForm)) {
        bool bQuit = false;
        // Three things end the loop: the mode flag being cleared, as CancelCustomize does, the
        // dialog's window being destroyed, and WM_QUIT.
        while (!bQuit && IsCustomizeMode()) {
            // Waits only on an empty queue: messages already looked at
            // (while the bars were prepared, say) do not wake WaitMessage.
            MSG msg;
            if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                if (!PumpOneMessage()) {
                    // The application's own loop must end too.
                    ::PostQuitMessage(0);
                    bQuit = true;
                    break;
                }
                // Checked after each message, since any of them may have ended the mode; what is
                // left in the queue is then for the outer loop.
                if (!IsCustomizeMode())
                    break;
            }
            if (!::IsWindow(m_hWndCustomizeForm))
                break;
        }
    }
    if (m_hWndCustomizeForm != NULL && ::IsWindow(m_hWndCustomizeForm))
        ::DestroyWindow(m_hWndCustomizeForm);
    m_hWndCustomizeForm = NULL;
    // The main window may have been destroyed while the loop ran. The handle taken before the loop
    // tells that without touching the window object.
    if (hWnd != NULL && ::IsWindow(hWnd)) {
        SetCustomizeMenuState(-3);
        // The flag is cleared before OnCustomizeModeLeave. Once that resets the current set,
        // GetCurrentCommandSet then answers NULL and no longer the primary set, so the menu bar
        // can follow the active view again.
        m_nSiteState &= BYTE(~stateCustomizeMode);
        OnCustomizeModeLeave();
    } else {
        m_nSiteState &= BYTE(~stateCustomizeMode);
    }
    return true;
}

// Only clears the flag and returns. The dialog is closed and the bars are restored by DoCustomize
// once its loop notices.
void CExtCustomizeSite::CancelCustomize()
{
    if ((m_nSiteState & stateEnabled) == 0)
        return;
    m_nSiteState &= BYTE(~stateCustomizeMode);
    // Wakes the customize loop, which then ends.
    if (m_pWndCustomized != NULL && m_pWndCustomized->GetSafeHwnd() != NULL)
        ::PostMessageW(m_pWndCustomized->GetSafeHwnd(), WM_NULL, 0, 0);
}

// Tells the open dialog to refresh its content. The message is sent, not posted, so the refresh is
// done when this returns.
bool CExtCustomizeSite::SyncCustomizeForm()
{
    CWnd* pWnd = GetCustomizedWindow();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !IsCustomizeMode())
        return false;
    const HWND hWndForm = GetCustomizeFormHwnd();
    if (hWndForm == NULL)
        return false;
    ::SendMessageW(hWndForm, g_nMsgSyncContent, 0, 0);
    return true;
}

// Prepares the bars for editing: it notifies the toolbars, collects the bars for the toolbars
// page, selects the command set to edit and shows the toolbars that appear only in this mode.
// OnCustomizeModeLeave undoes these steps.
void CExtCustomizeSite::OnCustomizeModeEnter()
{
    UpdateCategoryNames();
    m_listToolbarsPage.RemoveAll();
    CWnd* pWnd = GetCustomizedWindow();
    CFrameWnd* pFrame = AsFrame(pWnd);
    // Only toolbars have a customize-mode notification; dock bars and other
    // control bars have nothing to prepare.
    const auto enterBar = [this](CControlBar* pBar) {
        if (pBar == NULL || pBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)) || !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
            return;
        CExtControlBar* pExtBar = static_cast<CExtControlBar*>(pBar);
        if (pExtBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
            static_cast<CExtToolControlBar*>(pExtBar)->OnCustomizeModeEnter();
        // Only bars flagged as customizable go on the toolbars page, whether or not they are
        // toolbars.
        if ((pExtBar->m_nFlashFlags & CExtControlBar::flashCustomizable) != 0)
            m_listToolbarsPage.AddTail(pBar);
    };
    if (pFrame != NULL) {
        CPtrList& listBars = pFrame->m_listControlBars;
        for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;)
            enterBar((CControlBar*)listBars.GetNext(pos));
        // The MDI children take no input while the mode runs. OnCustomizeModeLeave must enable the
        // client window again, or the documents would stay dead.
        if (m_hWndMdiClient != NULL)
            ::EnableWindow(m_hWndMdiClient, FALSE);
        RedrawFrameAndBars(pFrame);
    } else {
        for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
            CControlBar* pBar = NULL;
            BarRecord_t* pRecord = NULL;
            m_mapBars.GetNextAssoc(pos, pBar, pRecord);
            enterBar(pBar);
        }
    }
    bool bRecalc = false;
    if (m_pMenuBar != NULL) {
        // The set the menu bar is tied to comes first, then the primary set. With neither, the
        // current set stays unchanged.
        CommandSet_t* pSet = (CommandSet_t*)m_pMenuBar->GetCustomizeMenuInfo();
        if (pSet == NULL)
            pSet = GetPrimaryCommandSet();
        if (pSet != NULL) {
            SetCurrentCommandSet(pSet);
            bRecalc = true;
        }
    }
    if (pFrame == NULL)
        return;
    CPtrList& listBars = pFrame->m_listControlBars;
    for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)listBars.GetNext(pos);
        if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
            continue;
        CExtToolControlBar* pToolBar = static_cast<CExtToolControlBar*>(pBar);
        if ((pToolBar->m_nCustomizeFlags & kToolbarShowInCustomizeMode) == 0 || pToolBar->IsVisible())
            continue;
        const bool bFloating = pToolBar->IsFloating();
        // The last argument delays the layout. Docked bars are delayed and share the one
        // RecalcLayout at the end, while a floating bar is shown at once.
        pFrame->ShowControlBar(pToolBar, TRUE, !bFloating);
        if (!bFloating)
            bRecalc = true;
    }
    if (bRecalc)
        pFrame->RecalcLayout();
}

// Runs after the mode flag is cleared. The menus, the current set and the selected button go
// first, as they refer to things the bars are about to change; then bars are hidden, told of the
// end and redrawn.
void CExtCustomizeSite::OnCustomizeModeLeave()
{
    SetCustomizeMenuState(-2);
    SetCurrentCommandSet(NULL);
    SetActiveCustomizeButton(NULL, NULL);
    CWnd* pWnd = GetCustomizedWindow();
    CFrameWnd* pFrame = AsFrame(pWnd);
    if (pFrame != NULL) {
        CPtrList& listBars = pFrame->m_listControlBars;
        for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)listBars.GetNext(pos);
            if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                continue;
            CExtToolControlBar* pToolBar = static_cast<CExtToolControlBar*>(pBar);
            // Showing and hiding are separate flags, so a toolbar can appear for the mode and stay
            // visible afterwards.
            if ((pToolBar->m_nCustomizeFlags & kToolbarHideAfterCustomizeMode) != 0 && pToolBar->IsVisible())
                pFrame->ShowControlBar(pToolBar, FALSE, !pToolBar->IsFloating());
        }
        pFrame->RecalcLayout();
        if (m_hWndMdiClient != NULL)
            ::EnableWindow(m_hWndMdiClient, TRUE);
        // A second pass, after the hiding and the new layout, so hidden toolbars are told that the
        // mode has ended as well.
        for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)listBars.GetNext(pos);
            if (pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CExtDockBar)) &&
                pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                static_cast<CExtToolControlBar*>(pBar)->OnCustomizeModeLeave();
        }
        RedrawFrameAndBars(pFrame);
    } else {
        for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
            CControlBar* pBar = NULL;
            BarRecord_t* pRecord = NULL;
            m_mapBars.GetNextAssoc(pos, pBar, pRecord);
            if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                static_cast<CExtToolControlBar*>(pBar)->OnCustomizeModeLeave();
        }
    }
    m_listToolbarsPage.RemoveAll();
    if ((m_dwOptions & optionKeyboardPage) != 0)
        UpdateAccelerators(true);
}

// Records the button together with its bar's window and returns the previous button. NULL for both
// clears the selection. Only the old bar is repainted here, and only if its window still exists
// and is visible.
CExtBarButton* CExtCustomizeSite::SetActiveCustomizeButton(CExtBarButton* pButton, HWND hWndBar)
{
    CExtBarButton* pOld = m_pActiveButton;
    const HWND hWndOldBar = m_hWndActiveButtonBar;
    m_pActiveButton = pButton;
    m_hWndActiveButtonBar = hWndBar;
    // The old button's selection frame goes.
    if (hWndOldBar != NULL && ::IsWindow(hWndOldBar) && ::IsWindowVisible(hWndOldBar))
        ::InvalidateRect(hWndOldBar, NULL, TRUE);
    return pOld;
}

CExtBarButton* CExtCustomizeSite::GetActiveCustomizeButton(HWND* phWndBar)
{
    if (phWndBar != NULL)
        *phWndBar = m_hWndActiveButtonBar;
    return m_pActiveButton;
}

// A bar that the site does not know clears the target instead of becoming it. The previous target
// is returned in every case.
CControlBar* CExtCustomizeSite::SetTargetBar(CControlBar* pBar)
{
    CControlBar* pOld = m_pTargetBar;
    if (pBar == pOld)
        return pOld;
    m_pTargetBar = (pBar != NULL && IsRegisteredBar(pBar)) ? pBar : NULL;
    return pOld;
}
