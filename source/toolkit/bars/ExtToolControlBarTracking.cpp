// Drop-down menus of toolbar buttons: opening a button's menu (now or
// through a posted message), the tracked button's pressed look, ending
// the tracking on every toolbar at once, and the context-help loop a menu
// button runs in the framework's help mode.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtControlBarGlobals.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The live toolbars of the global control-bar list, each still attached to
// its own window; the list is read again on every step, since a call may
// add or remove bars.
template <class Fn>
void ForEachLiveToolbar(Fn fn)
{
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        CExtControlBar* pBar = g_arrExtControlBars[i];
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar ||
            !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
            continue;
        fn(static_cast<CExtToolControlBar*>(pBar));
    }
}

// Set while BroadcastMenuClosed walks the bars, so that a bar's handler cannot start a second walk
// inside the first.
bool g_bBroadcastingMenuClosed = false;
// Shared by all bars: only one help loop runs at a time, and a nested call returns at once.
bool g_bHelpModeLoopRunning = false;

} // namespace

// True means that the request was accepted, not that a menu is open: a delayed request has only
// been posted, and OnTrackButtonMenu looks at the button again when the message arrives.
bool CExtToolControlBar::TrackButtonMenu(int nIndex, bool bSelectAny, bool bDelayedTracking, bool bNoAnimation)
{
    if (IsCustomizeMode())
        return false;
    // The menu of this very button is already being tracked, so asking again succeeds without
    // reopening it.
    if (g_bMenuTracking && nIndex == m_nTrackingButtonIndex)
        return true;
    if (!MakeVisible())
        return false;
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || pButton->IsDisabled() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0 ||
        !pButton->IsAbleToTrackMenu())
        return false;
    // This position lies far outside the bar. It is kept only when a menu bar opens without
    // animation; in the other cases the cursor's position in client coordinates replaces it.
    CPoint point(-32767, -32767);
    if (!(bNoAnimation && IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))) {
        if (!::GetCursorPos(&point))
            return false;
        ScreenToClient(&point);
    }
    // The message carries the index and the animation flag but not bSelectAny; the handler passes
    // true for that.
    if (bDelayedTracking)
        PostMessage(g_nMsgTrackButtonMenu, WPARAM(nIndex), LPARAM(bNoAnimation ? 1 : 0));
    else
        pButton->OnTrackPopup(point, bSelectAny, bNoAnimation);
    return true;
}

// Handles the message posted by TrackButtonMenu, with the button index in wParam and a nonzero
// lParam for no animation. The menu opens only if a popup menu is being tracked at that moment;
// otherwise the request ends tracking on all bars.
LRESULT CExtToolControlBar::OnTrackButtonMenu(WPARAM wParam, LPARAM lParam)
{
    CWnd* pTarget = m_pDockSite;
    if (pTarget == NULL) {
        pTarget = GetOwner();
        if (pTarget == NULL)
            pTarget = GetParent();
    }
    // The target is the dock site, else the owner, else the parent. If it is disabled, as a frame
    // is under a modal dialog, the request is dropped.
    if (pTarget == NULL || !pTarget->IsWindowEnabled() || GetButtonsCount() == 0)
        return 0;
    const int nIndex = int(wParam);
    // The buttons may have changed between posting and handling, so the index is looked up afresh,
    // and a missing button ends the tracking.
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL) {
        CancelAllTracking();
        return 0;
    }
    if (pButton->IsAbleToTrackMenu() && CExtPopupMenuWnd::IsTrackingActive()) {
        TrackButtonMenu(nIndex, true, false, lParam != 0);
        return 0;
    }
    CancelAllTracking();
    // Capture is released only when this bar holds it, so another window's capture is not
    // disturbed.
    if (GetSafeHwnd() != NULL && CExtMouseCaptureSink::GetCapture() == m_hWnd)
        CExtMouseCaptureSink::ReleaseCapture();
    return 0;
}

// Moves the pressed look from the bar's old tracked button to the new one; a negative index only
// ends the old one. Asking for the index already stored does nothing, so the start and stop
// callbacks are not repeated for the same button.
void CExtToolControlBar::SetTrackingButton(CExtToolControlBar* pBar, int nIndex)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_nTrackingButtonIndex == nIndex)
        return;
    const int nOld = pBar->m_nTrackingButtonIndex;
    CExtBarButton* pOld = pBar->GetButton(nOld);
    if (pOld != NULL) {
        pOld->ModifyStyle(0, CExtBarButton::styleChecked | CExtBarButton::stylePressed |
                                 CExtBarButton::styleIndeterminate);
        pOld->OnPressedTrackingStop();
        pBar->RedrawButton(nOld);
    }
    // The index is cleared before the new button is looked up, so an index without a button leaves
    // the bar with nothing tracked and not with a stale entry.
    pBar->m_nTrackingButtonIndex = -1;
    if (nIndex < 0)
        return;
    CExtBarButton* pNew = pBar->GetButton(nIndex);
    if (pNew == NULL)
        return;
    pBar->m_nTrackingButtonIndex = nIndex;
    pNew->ModifyStyle(CExtBarButton::stylePressed, CExtBarButton::styleChecked | CExtBarButton::styleIndeterminate);
    pNew->OnPressedTracking();
    pBar->RedrawButton(nIndex);
}

// Takes the first live bar in list order whose tracked index still yields a button, and ignores
// the bars after it. Null while no menu is tracked, even if a bar still stores an index.
CExtBarButton* CExtToolControlBar::TrackedMenuButton()
{
    if (!g_bMenuTracking)
        return NULL;
    CExtBarButton* pTracked = NULL;
    ForEachLiveToolbar([&pTracked](CExtToolControlBar* pBar) {
        if (pTracked == NULL && pBar->m_nTrackingButtonIndex >= 0)
            pTracked = pBar->GetButton(pBar->m_nTrackingButtonIndex);
    });
    return pTracked;
}

bool CExtToolControlBar::IsMenuTrackedFrom(const CExtBarButton* pButton) const
{
    return g_bMenuTracking && pButton != NULL && m_nTrackingButtonIndex >= 0 &&
           GetButton(m_nTrackingButtonIndex) == pButton;
}

// Lives for the time a key press may open a menu: the keyboard flag is on throughout, and the
// destructor settles its final value by comparing the top menu with the one remembered here.
CExtToolControlBar::CKeyboardMenuOpening::CKeyboardMenuOpening()
    : m_bWasOn(g_bKeyboardMenuTracking), m_pTopMenuBefore(CExtPopupMenuWnd::GetSite().GetTopMenu())
{
    g_bKeyboardMenuTracking = true;
}

CExtToolControlBar::CKeyboardMenuOpening::~CKeyboardMenuOpening()
{
    // A new top menu is the key's own. Otherwise the state is what it was,
    // unless the bars' tracking ended meanwhile (which turned it off).
    CExtPopupMenuWnd* pTop = CExtPopupMenuWnd::GetSite().GetTopMenu();
    // For example, if the flag was off and the key opened nothing, it goes back to off. If it was
    // on and the same menu is still on top, it stays on. If CancelAllTracking cleared it meanwhile
    // and no new menu came up, neither branch turns it on again.
    if (pTop != NULL && pTop != m_pTopMenuBefore)
        g_bKeyboardMenuTracking = true;
    else if (g_bKeyboardMenuTracking)
        g_bKeyboardMenuTracking = m_bWasOn && pTop != NULL;
}

void CExtToolControlBar::CancelAllTracking()
{
    // The flags go first, because SetTrackingButton calls into the buttons: during those calls
    // TrackedMenuButton and IsMenuTrackedFrom already report that nothing is tracked.
    g_bMenuTracking = false;
    g_bKeyboardMenuTracking = false;
    ForEachLiveToolbar([](CExtToolControlBar* pBar) { SetTrackingButton(pBar, -1); });
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    // The menu is told by a posted message and so may still exist when this method returns. A site
    // that is already closing gets no further message.
    if (!site.IsEmpty() && !site.IsClosing()) {
        CExtPopupMenuWnd* pTop = site.GetTopMenu();
        if (pTop != NULL && pTop->GetSafeHwnd() != NULL)
            pTop->PostMessage(WM_CANCELMODE);
    }
    CWnd::CancelToolTips(FALSE);
}

void CExtToolControlBar::BroadcastMenuClosed()
{
    if (g_bBroadcastingMenuClosed)
        return;
    g_bBroadcastingMenuClosed = true;
    // The guard must be cleared on an exception too, or every later broadcast would return at its
    // first test.
    try {
        ForEachLiveToolbar([](CExtToolControlBar* pBar) { pBar->OnMenuClosed(); });
    } catch (...) {
        g_bBroadcastingMenuClosed = false;
        throw;
    }
    g_bBroadcastingMenuClosed = false;
}

LRESULT CExtToolControlBar::OnMenuClosedNotify(WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    // The point (-1, -1) lies outside the client area, so no button is under it.
    if (GetSafeHwnd() != NULL)
        UpdateHoverButton(CPoint(-1, -1), false);
    return 0;
}

// ---- context help ----

INT CExtToolControlBar::HitTestItem(CPoint point) const
{
    CExtBarButton* pButton = GetButton(HitTestButton(point));
    if (pButton == NULL)
        return CExtControlBar::HitTestItem(point);
    const int nHit = pButton->OnHelpHitTest(point);
    // Both "nothing" answers of a button become -2. HelpModeLoop accepts only positive hits, so a
    // click there does not end the help mode.
    return (nHit == -1 || nHit == -2) ? -2 : nHit;
}

// The frame whose help mode counts for the bar: its dock site, or the
// frame above a floating mini frame.
static CFrameWnd* FindHelpModeFrame(CExtToolControlBar* pBar)
{
    CFrameWnd* pFrame = pBar->m_pDockSite;
    if (pFrame != NULL && pFrame->m_bHelpMode)
        return pFrame;
    // A floating bar's parent frame is the mini frame, whose own parent frame is the one to ask.
    pFrame = pBar->GetParentFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return (pFrame != NULL && pFrame->m_bHelpMode) ? pFrame : NULL;
}

// The framework's help id of a system command.
static UINT HelpIdOfSysCommand(UINT nID)
{
    // The system uses the low four bits of a system command internally, so they are masked off
    // before comparing.
    switch (nID & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_CLOSE:
    case SC_RESTORE:
    case SC_TASKLIST:
        // SC_CLOSE, for example, is 0xF060: 0x60 shifted right by four is 6, which gives 0x1EF06.
        return 0x1EF00 + (((nID & 0xFFF0) - 0xF000) >> 4);
    default:
        return nID;
    }
}

// Runs its own message loop until the user picks something to get help on, and returns that help
// id. UINT(-3) means no choice: no window or help mode, a loop already running, a quit request, or
// the frame or bar gone.
UINT CExtToolControlBar::HelpModeLoop()
{
    if (GetSafeHwnd() == NULL || g_bHelpModeLoopRunning)
        return UINT(-3);
    CFrameWnd* pFrame = FindHelpModeFrame(this);
    if (pFrame == NULL)
        return UINT(-3);
    g_bHelpModeLoopRunning = true;
    // Handles are copied because dispatched messages may destroy the frame or the bar. The exit
    // test checks them before it touches pFrame, and the cleanup after the loop uses the copy and
    // not m_hWnd.
    const HWND hWndFrame = pFrame->m_hWnd, hWndBar = m_hWnd;
    UINT nResult = UINT(-3);
    for (;;) {
        MSG msg;
        // The message is only looked at and stays queued, so each case below can choose between
        // removing it and letting the pump dispatch it normally.
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            if (!::IsWindow(hWndFrame) || !::IsWindow(hWndBar) || CWnd::FromHandlePermanent(hWndFrame) != pFrame ||
                !pFrame->m_bHelpMode)
                break;
            ::WaitMessage();
            continue;
        }
        // A quit request ends the loop and stays queued for the
        // thread's own loop.
        if (msg.message == WM_QUIT)
            break;
        bool bEnd = false;
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_MOUSEMOVE) {
            CWnd* pWnd = CWnd::FromHandlePermanent(msg.hwnd);
            if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CExtControlBar))) {
                CExtControlBar* pBar = static_cast<CExtControlBar*>(pWnd);
                // The casts keep the sign: with the mouse captured, a point left of the window
                // arrives as, say, 0xFFFB and must become -5, not 65531.
                const CPoint point((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
                if (msg.message == WM_LBUTTONDOWN) {
                    const INT nHit = pBar->HitTestItem(point);
                    // A click without a help id is not consumed; it goes on to the pump and acts
                    // as usual, so it can still open a button's menu.
                    if (nHit > 0) {
                        nResult = UINT(nHit);
                        bEnd = true;
                    }
                } else if (pBar->HandleMouseMove(UINT(msg.wParam), point)) {
                    ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                    // The bar has already dealt with this move, so it was taken from the queue and
                    // must not be dispatched a second time.
                    continue;
                }
            }
        } else if (msg.message == WM_COMMAND) {
            // A high word of 0 marks a menu command and 1 an accelerator; other notification codes
            // from controls pass through to the pump.
            if (HIWORD(msg.wParam) == 0 || HIWORD(msg.wParam) == 1) {
                nResult = LOWORD(msg.wParam);
                bEnd = true;
            }
        } else if (msg.message == WM_SYSCOMMAND) {
            nResult = HelpIdOfSysCommand(UINT(msg.wParam));
            bEnd = true;
        }
        // The deciding message is removed undispatched, so the chosen command only names the help
        // topic and is not carried out.
        if (bEnd) {
            ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            break;
        }
        CWinThread* pThread = AfxGetThread();
        const BOOL bPumped = pThread != NULL ? pThread->PumpMessage() : AfxPumpMessage();
        if (!bPumped) {
            // The pump took a quit request: it goes back into the queue.
            ::PostQuitMessage(0);
            nResult = UINT(-3);
            break;
        }
    }
    if (::IsWindow(hWndBar) && CExtMouseCaptureSink::GetCapture() == hWndBar)
        CExtMouseCaptureSink::ReleaseCapture();
    g_bHelpModeLoopRunning = false;
    return nResult;
}
