// What the menu bar does with the messages of the windows it hooks: the
// frame (commands, resizes and activation end its tracking; caption clicks
// open the system menu; a menu given back to the frame is taken away
// again), the active MDI child (its caption and system menu, the MDI
// buttons that come and go with its maximized state) and the MDI client
// (menu changes and activation schedule a rebuild). Every other message
// goes through the keyboard translation.
#include "ExtMenuControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiDocButton.h"
#include "ExtControlBarGlobals.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtPopupMenuWnd.h"

#include <AfxMDI.h>

namespace {

// Menu picks carry 0 in the high word of wParam and accelerators carry 1, so 0x0001E100 passes,
// while a control notification such as 0x03000065 gives 0x0300 and does not end tracking.
bool IsFrameCommandMessage(UINT nMessage, WPARAM wParam)
{
    if (nMessage == WM_COMMAND)
        return HIWORD(wParam) == 0 || HIWORD(wParam) == 1;
    return nMessage == WM_SYSCOMMAND || nMessage == WM_SIZE || nMessage == WM_ACTIVATEAPP;
}

} // namespace

bool CExtMenuControlBar::IsFrameWindowHooked(HWND hWnd) const
{
    // The null test is needed because both members go back to NULL when their windows are
    // destroyed, and a null handle would then match them.
    return hWnd != NULL && (hWnd == m_hWndFrameHooked || hWnd == m_hWndTopHooked);
}

void CExtMenuControlBar::EndTrackingForFrameCommand(bool bClosePopups)
{
    // This happens before the pass-through test, so the Alt state is reset even when commands are
    // allowed through without ending the tracking.
    m_nMenuBarOptions2 &= BYTE(~option2AltKeyUsed);
    if (IsFrameCommandPassThrough())
        return;
    const HWND hWndCapture = CExtMouseCaptureSink::GetCapture();
    if (hWndCapture != NULL) {
        // FromHandlePermanent finds only windows that already have an MFC object, so a capture
        // held by some foreign window is left alone; this bar's capture and that of other toolkit
        // bars is released.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWndCapture);
        if (hWndCapture == m_hWnd || (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CExtControlBar))))
            CExtMouseCaptureSink::ReleaseCapture();
    }
    LeaveHotItemMode(true);
    if (g_bMenuTracking)
        CancelAllTracking();
    // The frame's messages pass false here and leave open popups alone; the MDI child's messages
    // pass true and close them.
    if (bClosePopups && CExtPopupMenuWnd::IsTrackingActive())
        CExtPopupMenuWnd::CloseTrackedMenus();
}

// Routes a message by the window it came from: MDI child, MDI client, then frame. True means the
// message is consumed and lResult is its answer; false lets it go on to the window's own
// procedure. While a bar is being dragged, or once this bar's window is gone, the base class
// decides instead.
bool CExtMenuControlBar::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                               LPARAM& lParam)
{
    // No exception may leave the hooked window's procedure: a failure
    // passes the message on unhandled.
    try {
        if (!IsBarWindowAlive() || GetDraggedBar() != NULL)
            return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        if (hWndHooked == m_hWndHooked && !IsOutsideFrame()) {
            if (nMessage == WM_DESTROY) {
                // The child goes: its chain ends on its own, the bar only
                // forgets it and looks for the next active child.
                m_hWndHooked = NULL;
                ScheduleMdiChildSync();
                return false;
            }
            return DispatchMdiChildMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        }
        if (hWndHooked == m_hWndMdiClient && !IsOutsideFrame()) {
            if (nMessage == WM_DESTROY) {
                m_hWndMdiClient = NULL;
                return false;
            }
            return DispatchMdiClientMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        }
        if (IsFrameWindowHooked(hWndHooked)) {
            if (nMessage == WM_DESTROY) {
                // Two separate tests rather than an else, since one window may be both the frame
                // and the top window and must then be forgotten in both members.
                if (hWndHooked == m_hWndFrameHooked)
                    m_hWndFrameHooked = NULL;
                if (hWndHooked == m_hWndTopHooked)
                    m_hWndTopHooked = NULL;
                return false;
            }
            return DispatchFrameMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        }
    } catch (CException* pException) {
        // MFC exceptions caught by pointer have to be released with Delete.
        pException->Delete();
    } catch (...) {
    }
    return false;
}

// The order of the steps matters: commands end tracking first, then come caption clicks, then the
// popup menus' own registered messages, and what remains goes through native menu removal and key
// translation.
bool CExtMenuControlBar::DispatchFrameMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam,
                                              LPARAM lParam)
{
    if (IsFrameCommandMessage(nMessage, wParam)) {
        EndTrackingForFrameCommand(false);
        // The bar window is tested again because ending the tracking runs other code. The
        // translation's result is ignored, so the command still reaches the frame.
        if (IsBarWindowAlive() && IsInFrame() && nMessage != WM_SIZE && nMessage != WM_ACTIVATEAPP) {
            MSG msg = {hWnd, nMessage, wParam, lParam, 0, {0, 0}};
            TranslateKeyboardMessage(&msg);
        }
        return false;
    }
    if (nMessage == WM_PARENTNOTIFY && CExtPopupMenuWnd::IsTrackingActive()) {
        lResult = 0;
        return true;
    }
    const bool bCustomize = IsCustomizeMode();
    if (IsInFrame()) {
        const UINT nHit = UINT(wParam);
        // The casts to short keep the sign of screen coordinates on monitors left of or above the
        // primary one: a low word of 0xFFF6 becomes -10, not 65526.
        const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
        // Swallowing the press on the system icon keeps Windows from opening its own system menu;
        // the toolkit menu opens on the release further down.
        if ((nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN) && nHit == HTSYSMENU) {
            // With the option off, the docking frame keeps its native system menu. The option is
            // on at first, as the initial 0xCC contains 0x80.
            if ((m_nMenuBarOptions & optionFrameSystemMenu) == 0 && m_pDockSite != NULL &&
                hWnd == m_pDockSite->GetSafeHwnd())
                return false;
            lResult = 0;
            return true;
        }
        if (nMessage == WM_NCRBUTTONDOWN && nHit == HTCAPTION && !bCustomize) {
            if (!TrackFrameSystemMenu(&ptScreen, false))
                return false;
            lResult = 0;
            return true;
        }
        if ((nMessage == WM_NCLBUTTONUP && nHit == HTSYSMENU) ||
            (nMessage == WM_NCRBUTTONUP && (nHit == HTCAPTION || nHit == HTSYSMENU))) {
            // In customize mode the release is swallowed and no menu opens.
            if (bCustomize) {
                lResult = 0;
                return true;
            }
            bool bOpened = false;
            if (nMessage == WM_NCRBUTTONUP)
                bOpened = TrackFrameSystemMenu(&ptScreen, false);
            else {
                CRect rcWindow;
                ::GetWindowRect(hWnd, &rcWindow);
                // A click on the icon opens the menu at the window's top left corner, whereas a
                // right click opens it at the mouse position.
                const POINT ptCorner = {rcWindow.left, rcWindow.top};
                bOpened = TrackFrameSystemMenu(&ptCorner, false);
            }
            if (!bOpened)
                return false;
            lResult = 0;
            return true;
        }
        // Clearing the bit tells OnPopupNextPrev that no system menu is open any longer. The
        // message is passed on, unlike in the MDI child's handler, which consumes it.
        if (nMessage == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) {
            m_nMenuBarMode &= BYTE(~modeSystemMenuTracked);
            return false;
        }
    }
    if (nMessage == CExtPopupMenuWnd::g_nMsgPopupNext || nMessage == CExtPopupMenuWnd::g_nMsgPopupPrev) {
        if (!OnPopupNextPrev(hWnd, nMessage == CExtPopupMenuWnd::g_nMsgPopupNext, false))
            return false;
        lResult = 0;
        return true;
    }
    if (nMessage == CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded) {
        CExtBarButton::g_bMenuExpanded = true;
        lResult = 0;
        return true;
    }
    if (IsInFrame()) {
        // Style changes leave here, before the native menu removal and the key translation below.
        if (nMessage == WM_STYLECHANGING || nMessage == WM_STYLECHANGED)
            return false;
        // This runs for nearly any message that gets this far, so a menu the frame has been given
        // back disappears with the next one.
        if (nMessage != WM_NCDESTROY && nMessage != WM_DESTROY)
            RemoveFrameNativeMenu();
    }
    // The time and the cursor position are filled with zeros, so the translation must not depend
    // on them when called from a hook.
    MSG msg = {hWnd, nMessage, wParam, lParam, 0, {0, 0}};
    if (TranslateKeyboardMessage(&msg)) {
        lResult = 0;
        return true;
    }
    return false;
}

// Moves between menus as if they stood in a ring: frame system menu, MDI child system menu, bar
// buttons from first to last, and back to the frame. System menus are tried first, and a button is
// the fallback. False is returned where a system menu's option is on but that menu did not open;
// otherwise the request counts as consumed.
bool CExtMenuControlBar::OnPopupNextPrev(HWND hWndHooked, bool bNext, bool bFromChild)
{
    (void)hWndHooked;
    // The arrow keys of an open menu move to the neighbour's menu.
    CKeyboardMenuOpening keyboardOpening;
    CFrameWnd* pFrame = IsInFrame() ? GetDockingFrame() : NULL;
    const bool bPreview = pFrame != NULL && IsInPrintPreview(pFrame);
    const bool bCustomize = IsCustomizeMode();
    const int nCount = GetButtonsCount();
    if (bFromChild) {
        // From the MDI child's system menu.
        if (!bNext) {
            if (TrackFrameSystemMenu(NULL, true))
                return true;
            if ((m_nMenuBarOptions & optionFrameSystemMenu) != 0)
                return false;
            // Searching backward from index 0 wraps round to the last usable button, and searching
            // forward from the last index wraps to the first. With five usable buttons, the
            // results are 4 and 0.
            const int nLast = GetNextVisibleButtonIndex(0, false, true);
            if (nLast >= 0)
                CExtToolControlBar::TrackButtonMenu(nLast, true, false, true);
            return true;
        }
        // A document button sits at index 0 and stands for the child whose menu is being left, so
        // the search starts after it and gives 1 if that button is usable. Without one, the search
        // wraps to the first button.
        const int nFirst = FindMdiDocButton() != NULL ? GetNextVisibleButtonIndex(0, true, true)
                                                      : GetNextVisibleButtonIndex(nCount - 1, true, true);
        if (nFirst >= 0)
            CExtToolControlBar::TrackButtonMenu(nFirst, true, false, true);
        return true;
    }
    // -1 stands for no tracked button. Print preview enters the branch below even then, but there
    // the request is mostly just consumed.
    const int nTracked = g_bMenuTracking ? m_nTrackingButtonIndex : -1;
    if (nTracked >= 0 || bPreview) {
        const int nLastVisible = GetNextVisibleButtonIndex(0, false, true);
        const int nFirstVisible = GetNextVisibleButtonIndex(nCount - 1, true, true);
        if (bNext && nTracked == nLastVisible && IsInFrame() && !bCustomize) {
            if (TrackFrameSystemMenu(NULL, true))
                return true;
            if ((m_nMenuBarOptions & optionFrameSystemMenu) != 0)
                return false;
            // The comparison with nTracked keeps a bar with a single usable button from opening
            // the same menu again.
            if (nFirstVisible >= 0 && nFirstVisible != nTracked)
                CExtToolControlBar::TrackButtonMenu(nFirstVisible, true, false, true);
            return true;
        }
        if (!bNext && nTracked == 0) {
            int nMaximized = 0;
            // The child's system menu is a separate stop in the ring only when the bar has no
            // document button; with one, the menu is reached as an ordinary button.
            if (IsMdiSupportEnabled() && !bPreview && GetActiveMdiChild(nMaximized) != NULL &&
                FindMdiDocButton() == NULL && TrackMdiChildSystemMenu(NULL, true))
                return true;
            if (IsInFrame() && !bCustomize && TrackFrameSystemMenu(NULL, true))
                return true;
            if ((m_nMenuBarOptions & optionFrameSystemMenu) != 0)
                return false;
            if (nLastVisible >= 0 && nLastVisible != nTracked)
                CExtToolControlBar::TrackButtonMenu(nLastVisible, true, false, true);
            return true;
        }
        if (nTracked < 0 || bPreview)
            return true;
        // The plain step between neighbours: from button 2, next gives 3, or 4 if 3 is hidden or
        // disabled.
        const int nTarget = GetNextVisibleButtonIndex(nTracked, bNext, true);
        if (nTarget != nTracked)
            CExtToolControlBar::TrackButtonMenu(nTarget, true, false, true);
        return true;
    }
    // No button is tracked, but a system menu opened by the bar is: next goes to the child's menu
    // or the first button, previous to the last button.
    if ((m_nMenuBarMode & modeSystemMenuTracked) != 0) {
        if (bNext) {
            int nMaximized = 0;
            if (IsMdiSupportEnabled() && GetActiveMdiChild(nMaximized) != NULL &&
                TrackMdiChildSystemMenu(NULL, true))
                return true;
            if ((m_nMenuBarOptions2 & option2MdiChildSystemMenu) != 0 && IsMdiSupportEnabled() &&
                GetActiveMdiChild(nMaximized) != NULL)
                return false;
            const int nFirst = GetNextVisibleButtonIndex(nCount - 1, true, true);
            if (nFirst >= 0)
                CExtToolControlBar::TrackButtonMenu(nFirst, true, false, true);
            return true;
        }
        const int nLast = GetNextVisibleButtonIndex(0, false, true);
        if (nLast >= 0)
            CExtToolControlBar::TrackButtonMenu(nLast, true, false, true);
        return true;
    }
    return true;
}

bool CExtMenuControlBar::DispatchMdiChildMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam,
                                                 LPARAM lParam)
{
    // A position change is included because maximizing and restoring a child arrive that way.
    if (IsFrameCommandMessage(nMessage, wParam) || nMessage == WM_WINDOWPOSCHANGED) {
        EndTrackingForFrameCommand(true);
        bool bFrameChanged = false;
        if (nMessage == WM_WINDOWPOSCHANGED) {
            const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
            bFrameChanged = pPos != NULL && (pPos->flags & SWP_FRAMECHANGED) != 0;
        }
        if (IsBarWindowAlive() && (nMessage == WM_COMMAND || nMessage == WM_SYSCOMMAND ||
                                   nMessage == WM_ACTIVATEAPP || bFrameChanged)) {
            RemoveFrameNativeMenu();
            if (bFrameChanged && !IsCustomizeMode()) {
                // A rebuild is skipped only when the child is maximized and its document button is
                // already there. A restored child schedules one so that the MDI buttons can go,
                // and a maximized child without a button so that they can come.
                const bool bMaximized = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
                if (!bMaximized || FindMdiDocButton() == NULL)
                    ScheduleMenuBarUpdate();
            }
        }
        return false;
    }
    CFrameWnd* pFrame = GetDockingFrame();
    if ((nMessage == WM_PARENTNOTIFY && CExtPopupMenuWnd::IsTrackingActive()) ||
        (pFrame != NULL && IsInPrintPreview(pFrame))) {
        lResult = 0;
        return true;
    }
    const UINT nHit = UINT(wParam);
    const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCLBUTTONUP || nMessage == WM_NCRBUTTONDOWN ||
        nMessage == WM_NCRBUTTONUP) {
        WINDOWPLACEMENT wp = {};
        // GetWindowPlacement requires the length to be set before the call.
        wp.length = sizeof(wp);
        ::GetWindowPlacement(hWnd, &wp);
        const bool bIconic = ::IsIconic(hWnd) != FALSE;
        // For a minimized child, the left press on the caption goes through to the window, but the
        // release is consumed here.
        if (wp.showCmd == SW_SHOWMINIMIZED && nHit == HTCAPTION) {
            if (nMessage == WM_NCLBUTTONDOWN && bIconic)
                return false;
            if (nMessage == WM_NCLBUTTONUP) {
                lResult = 0;
                return true;
            }
        }
        const bool bRight = nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCRBUTTONUP;
        if ((bRight && nHit == HTSYSMENU) || (bRight && nHit == HTCAPTION && !bIconic)) {
            if (!TrackMdiChildSystemMenu(&ptScreen, false))
                return false;
            lResult = 0;
            return true;
        }
        if (nMessage == WM_NCLBUTTONUP && nHit == HTSYSMENU) {
            CRect rcWindow;
            ::GetWindowRect(hWnd, &rcWindow);
            const POINT ptCorner = {rcWindow.left, rcWindow.top};
            if (!TrackMdiChildSystemMenu(&ptCorner, false))
                return false;
            lResult = 0;
            return true;
        }
        if (nMessage == WM_NCLBUTTONDOWN && nHit == HTSYSMENU) {
            // With the option off, the press goes to the child's own procedure, which can open the
            // native system menu.
            if ((m_nMenuBarOptions2 & option2MdiChildSystemMenu) == 0)
                return false;
            lResult = 0;
            return true;
        }
    }
    if (nMessage == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) {
        m_nMenuBarMode &= BYTE(~modeSystemMenuTracked);
        lResult = 0;
        return true;
    }
    if (nMessage == CExtPopupMenuWnd::g_nMsgPopupNext || nMessage == CExtPopupMenuWnd::g_nMsgPopupPrev) {
        if (!OnPopupNextPrev(hWnd, nMessage == CExtPopupMenuWnd::g_nMsgPopupNext, true))
            return false;
        lResult = 0;
        return true;
    }
    MSG msg = {hWnd, nMessage, wParam, lParam, 0, {0, 0}};
    if (TranslateKeyboardMessage(&msg)) {
        lResult = 0;
        return true;
    }
    return false;
}

bool CExtMenuControlBar::DispatchMdiClientMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam,
                                                  LPARAM lParam)
{
    // The customize site gets the first chance at the context menu. Otherwise a popup listing the
    // frame's bars is shown, except in help mode. The message is consumed in each case, even if no
    // menu appears.
    if (nMessage == WM_CONTEXTMENU) {
        CExtCustomizeSite* pSite = GetCustomizeSite();
        const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (pSite != NULL && pSite->OnContextMenuHook(CWnd::FromHandle(hWnd), ptScreen)) {
            lResult = 0;
            return true;
        }
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != NULL && !IsInHelpMode(pFrame)) {
            CWnd* pReceiver = GetOwner();
            if (pReceiver == NULL)
                pReceiver = GetParent();
            CExtPopupMenuWnd* pPopup =
                CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
            if (pPopup != NULL) {
                const HWND hWndReceiver = pReceiver != NULL ? pReceiver->GetSafeHwnd() : pFrame->GetSafeHwnd();
                // The tests run in order and stop at the first failure, so a popup that was not
                // created, not filled or left empty is deleted without being shown. Once tracking
                // has started successfully, this code no longer deletes it.
                if (!pPopup->CreatePopupMenu(hWndReceiver) ||
                    !CExtDockBar::FillBarsListMenu(pFrame, pPopup, 6, this, WM_CONTEXTMENU, NULL) ||
                    pPopup->GetItemCount() == 0) {
                    delete pPopup;
                } else {
                    ::SetFocus(hWndReceiver);
                    if (!pPopup->TrackPopupMenu(0x800 | 0x20, ptScreen.x, ptScreen.y))
                        delete pPopup;
                }
            }
        }
        lResult = 0;
        return true;
    }
    if (nMessage == WM_PARENTNOTIFY && CExtPopupMenuWnd::IsTrackingActive()) {
        lResult = 0;
        return true;
    }
    CFrameWnd* pFrame = GetDockingFrame();
    const bool bOleActive = pFrame != NULL && IsOleInPlaceActive(pFrame);
    // Switching to the next child is blocked while an OLE object is active in place.
    if (nMessage == WM_MDINEXT && bOleActive) {
        lResult = 0;
        return true;
    }
    if (nMessage == WM_MDINEXT || nMessage == WM_MDIDESTROY || nMessage == WM_MDIACTIVATE) {
        ScheduleMdiChildSync();
        ScheduleMenuBarUpdate();
        if (nMessage != WM_MDIACTIVATE)
            return false;
        BOOL bWasMaximized = FALSE;
        // The active child has to be asked for before the activation is passed on, because
        // afterwards the client would report the new one. The previous procedure is called
        // directly, so the query does not come back through this hook.
        const HWND hWndOld = (HWND)CallPreviousWndProcWithMessage(WM_MDIGETACTIVE, 0, (LPARAM)&bWasMaximized);
        lResult = CallPreviousWndProcWithMessage(nMessage, wParam, lParam);
        if (hWndOld != NULL && bWasMaximized && wParam != 0 && ::IsWindow((HWND)wParam))
            ::SetWindowPos((HWND)wParam, NULL, 0, 0, 0, 0, 0x237);
        // The client has already processed the activation above; returning false would make it do
        // so a second time.
        return true;
    }
    if (nMessage == WM_MDISETMENU) {
        const HMENU hNewFrameMenu = (HMENU)wParam;
        // Detach gives up the old handle without destroying it, because the sender gets it back as
        // the message's result. If menu B replaces menu A, m_menuDoc holds B and A is returned. A
        // null or invalid handle leaves m_menuDoc empty.
        const HMENU hOld = m_menuDoc.Detach();
        if (hNewFrameMenu != NULL && ::IsMenu(hNewFrameMenu))
            m_menuDoc.Attach(hNewFrameMenu);
        // During in-place activation the frame shows the menu itself; otherwise its native menu is
        // removed and the bar is scheduled to rebuild from the new one.
        if (bOleActive && pFrame != NULL)
            pFrame->SetMenu(CMenu::FromHandle(hNewFrameMenu));
        else {
            if (pFrame != NULL && ::GetMenu(pFrame->GetSafeHwnd()) != NULL)
                pFrame->SetMenu(NULL);
            ScheduleMenuBarUpdate();
        }
        // The client gets zeros instead of the menu handles, so it does not put the menu on the
        // frame itself.
        CallPreviousWndProcWithMessage(nMessage, 0, 0);
        OnActiveMdiChildChanged();
        // The child change has just been handled directly, so a synchronization still marked as
        // pending is no longer needed.
        m_nMenuBarOptions &= BYTE(~optionMdiSyncPending);
        lResult = (LRESULT)hOld;
        return true;
    }
    if (nMessage == WM_MDIREFRESHMENU) {
        CallPreviousWndProcWithMessage(nMessage, 0, 0);
        OnActiveMdiChildChanged();
        m_nMenuBarOptions &= BYTE(~optionMdiSyncPending);
        lResult = 0;
        return true;
    }
    return false;
}
