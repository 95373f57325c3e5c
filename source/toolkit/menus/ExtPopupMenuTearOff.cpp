// Tearing a popup menu off into a floating control bar: the drag's modal
// loop, its steps away from and back over the menu, its input from the menu
// site's hooks, and the messages of the bar's floating frame it watches.
#include "ExtBorrowedDC.h"
#include "ExtControlBar.h"
#include "ExtDWM.h"
#include "ExtOwnThreadMessage.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// When nothing is queued the loop waits this long for input before its next
// step: the bar still follows a pointer that moves without messages, and the
// thread sleeps instead of spinning.
const DWORD kIdleWaitMilliseconds = 15;

// The floating bar's frame takes this place relative to the pointer.
const int kFloatOffsetX = 30;
const int kFloatOffsetY = 10;

// The caption band counts this much higher and lower than it is.
const int kCaptionBandSlack = 15;

// A DC the code paints into without owning it.

// Paints the popup at once on a client DC of its window.
void PaintPopupNow(CExtPopupMenuWnd* pMenu)
{
    const HWND hWnd = pMenu->GetSafeHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    if (HDC hDC = ::GetDC(hWnd)) {
        {
            CBorrowedDC dc(hDC);
            pMenu->PaintPopup(dc, true);
        }
        ::ReleaseDC(hWnd, hDC);
    }
}

bool IsButtonRelease(UINT nMessage)
{
    switch (nMessage) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        return true;
    default:
        return false;
    }
}

// Takes and dispatches what is queued, at most a bounded number of messages
// so that the drag's step still comes. Each message is removed before it is
// handled: the menu site's hooks swallow the drag's input, and a message
// that was only peeked at can vanish before a blocking read, which would
// then wait for input that nothing sends. False when a quit came, which
// stays queued.
bool DispatchQueuedMessages()
{
    const int kMessagesPerPass = 200;
    for (int n = 0; n < kMessagesPerPass; ++n) {
        MSG msg;
        if (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            return false;
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
            return true;
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            return false;
        }
        // The framework's idle kick means nothing to a window.
        if (msg.message == WM_KICKIDLE)
            continue;
        CWinThread* pThread = AfxGetThread();
        const BOOL bTaken = pThread != NULL ? pThread->PreTranslateMessage(&msg)
                                            : CWnd::WalkPreTranslateTree(NULL, &msg);
        if (!bTaken) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

CFrameWnd* FloatingFrameOf(CExtControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->IsFloating())
        return NULL;
    return pBar->GetParentFrame();
}

} // namespace

// ---- the menu's side ----

namespace {

// Starts the drag asked for by a press once the press has left the input
// hooks: a loop run inside the hook that delivers the press is handed that
// same press again by the system and never gets past it.
const UINT g_nMsgStartTearOff = ::RegisterWindowMessageW(L"CExtPopupMenuWnd::StartTearOff");

class CTearOffStarter : public CExtHookSink {
public:
    CTearOffStarter(CExtPopupMenuWnd* pMenu, POINT ptStart) : CExtHookSink(false), m_pMenu(pMenu), m_ptStart(ptStart)
    {
        s_pPending = this;
    }
    ~CTearOffStarter() override
    {
        if (s_pPending == this)
            s_pPending = NULL;
    }
    // Deleted with the menu window's hook chain, or once it has started.
    bool WantsAutoDelete() override { return true; }
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override
    {
        (void)lParam;
        // Only compared, never read through: the value names this object.
        if (nMessage != g_nMsgStartTearOff || nMessage == 0 || wParam != (WPARAM)this)
            return false;
        CExtPopupMenuWnd* const pMenu = m_pMenu;
        const POINT ptStart = m_ptStart;
        HookWindow(hWndHooked, true); // deletes this object
        lResult = 0;
        if (CExtPopupMenuWnd::IsMenuAlive(pMenu) && pMenu->GetSafeHwnd() == hWndHooked &&
            CExtPopupMenuWnd::g_pTearOffNotification == NULL) {
            CExtPopupMenuWnd::TEAROFFNOTIFICATON drag(pMenu, ptStart);
            drag.Start();
        }
        return true;
    }
    static bool IsPending() { return s_pPending != NULL; }

private:
    CExtPopupMenuWnd* m_pMenu;
    POINT m_ptStart;
    inline static CTearOffStarter* s_pPending = NULL;
};

} // namespace

void CExtPopupMenuWnd::TearOffNow()
{
    // One drag at a time: the hooks hand all input to the running one.
    if (g_pTearOffNotification != NULL || CTearOffStarter::IsPending() || m_hWnd == NULL || g_nMsgStartTearOff == 0)
        return;
    POINT pt = {0, 0};
    if (!::GetCursorPos(&pt))
        return;
    HideTips(true);
    ShowItemKeyTips(false);
    if (!IsMenuAlive(this) || m_hWnd == NULL)
        return;
    CTearOffStarter* pStarter = new CTearOffStarter(this, pt);
    if (!pStarter->HookWindow(m_hWnd)) {
        delete pStarter;
        return;
    }
    if (!::PostMessageW(m_hWnd, g_nMsgStartTearOff, (WPARAM)pStarter, 0))
        pStarter->HookWindow(m_hWnd, true); // deletes it
}

bool CExtPopupMenuWnd::IntersectsMenuTree(const RECT& rcScreen, bool bWithParents) const
{
    for (const CExtPopupMenuWnd* p = this; p != NULL; p = bWithParents ? p->m_pWndParentMenu : NULL) {
        CRect rcMenu;
        CRect rcCommon;
        if (p->m_hWnd != NULL && ::GetWindowRect(p->m_hWnd, &rcMenu) && rcCommon.IntersectRect(&rcMenu, &rcScreen))
            return true;
    }
    return false;
}

// ---- the drag ----

CExtPopupMenuWnd::TEAROFFNOTIFICATON::TEAROFFNOTIFICATON(CExtPopupMenuWnd* pMenu, POINT ptStart)
    : CExtHookSink(true), m_hWndMenu(pMenu != NULL ? pMenu->GetSafeHwnd() : NULL), m_pMenu(pMenu),
      m_ptStart(ptStart), m_sizeThreshold(5, 5), m_rcStart(ptStart, ptStart), m_rcAnnounced(0, 0, 0, 0)
{
    m_rcStart.InflateRect(m_sizeThreshold);
}

CExtPopupMenuWnd::TEAROFFNOTIFICATON::~TEAROFFNOTIFICATON()
{
    RemoveAllWindowHooks();
    if (g_pTearOffNotification == this)
        g_pTearOffNotification = NULL;
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::IsMenuUsable() const
{
    return m_pMenu != NULL && IsMenuAlive(m_pMenu) && m_hWndMenu != NULL && ::IsWindow(m_hWndMenu) &&
           CWnd::FromHandlePermanent(m_hWndMenu) == m_pMenu;
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::Notify(int nPhase)
{
    if (m_pMenu == NULL || !IsMenuAlive(m_pMenu))
        return false;
    const HWND hWndReceiver = m_pMenu->GetCommandTargetHwnd();
    if (hWndReceiver == NULL || !::IsWindow(hWndReceiver))
        return false;
    m_nPhase = nPhase;
    // The record is read through its address: the receiver can tell this
    // send from a post of the same message.
    ExtSendOwnThreadMessage(hWndReceiver, g_nMsgTearOff, (WPARAM)this, 0);
    return true;
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::Start()
{
    try {
        m_nPhase = phaseAsking;
        if (!Notify(phaseAsking))
            return false;
        if (m_hWndTarget == NULL || !::IsWindow(m_hWndTarget) || (m_nFlags & flagCancelled) != 0)
            return false;
        CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(m_hWndTarget));
        m_pBar = pBar != NULL && pBar->m_pDockSite != NULL ? pBar : NULL;
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (...) {
        return false;
    }
    return RunLoop();
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::RunLoop()
{
    g_pTearOffNotification = this;
    m_nFlags &= ~flagNoWatchedInShadow;
    m_nPhase = phaseDragging;
    auto cancel = [this]() { m_nFlags = BYTE((m_nFlags & ~flagEnded) | flagCancelled); };
    try {
        if (m_hWndWatched == NULL) {
            if (m_pBar == NULL) {
                m_hWndWatched = m_hWndTarget;
            } else if (CFrameWnd* pFrame = FloatingFrameOf(m_pBar)) {
                m_hWndWatched = pFrame->GetSafeHwnd();
            }
            if (m_hWndWatched != NULL)
                HookWindow(m_hWndWatched);
        }
        while ((m_nFlags & (flagEnded | flagCancelled)) == 0) {
            if (m_hWndMenu == NULL || !::IsWindow(m_hWndMenu))
                break;
            if (m_hWndTarget == NULL || !::IsWindow(m_hWndTarget)) {
                cancel();
                break;
            }
            // A quit ends the drag and stays queued for the thread's own loop.
            if (!DispatchQueuedMessages()) {
                cancel();
                break;
            }
            GuardedStep();
            DispatchPendingPaintMessages(true, true, true);
            if ((m_nFlags & (flagEnded | flagCancelled)) == 0)
                ::MsgWaitForMultipleObjectsEx(0, NULL, kIdleWaitMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    } catch (CException* e) {
        e->Delete();
        cancel();
    } catch (...) {
        cancel();
    }
    // The end runs whatever the receiver or a window throws meanwhile.
    try {
        ::ReleaseCapture();
        RemoveAllWindowHooks();
        if (m_hWndMenu != NULL && ::IsWindow(m_hWndMenu)) {
            Notify(phaseEnded);
            // A menu torn out stays hidden until its tree closes: the bars
            // that opened it learn that it is gone.
            if (m_hWndMenu != NULL && ::IsWindow(m_hWndMenu) && !::IsWindowVisible(m_hWndMenu)) {
                CExtToolControlBar::BroadcastMenuClosed();
                if (CExtToolControlBar::g_bMenuTracking)
                    CExtToolControlBar::CancelAllTracking();
            }
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    m_nPhase = phaseEnded;
    if (g_pTearOffNotification == this)
        g_pTearOffNotification = NULL;
    return (m_nFlags & flagEnded) != 0;
}

void CExtPopupMenuWnd::TEAROFFNOTIFICATON::GuardedStep()
{
    try {
        TrackStep();
        return;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    m_nFlags = BYTE((m_nFlags & ~flagEnded) | flagCancelled);
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::IsOverTearOffArea(POINT ptScreen) const
{
    if (m_rcStart.PtInRect(ptScreen))
        return true;
    if (!IsMenuUsable())
        return false;
    CRect rcCaption = m_pMenu->GetItemRect(areaTearOff);
    if (rcCaption.IsRectEmpty())
        return false;
    ::MapWindowPoints(m_hWndMenu, NULL, (POINT*)&rcCaption, 2);
    rcCaption.InflateRect(0, kCaptionBandSlack);
    return rcCaption.PtInRect(ptScreen) != FALSE;
}

void CExtPopupMenuWnd::TEAROFFNOTIFICATON::TrackStep()
{
    // A cancelled drag stays as its last step left it, even while input
    // still queued in the same pass reaches the hooks.
    if ((m_nFlags & (flagEnded | flagCancelled)) != 0 || m_hWndTarget == NULL || !::IsWindow(m_hWndTarget) ||
        !IsMenuUsable())
        return;
    Notify(phaseDragging);
    // The receiver may have destroyed the menu or the target meanwhile.
    if ((m_nFlags & flagEnded) != 0 || !::IsWindow(m_hWndTarget) || !IsMenuUsable())
        return;
    if (m_pBar == NULL || CWnd::FromHandlePermanent(m_hWndTarget) != m_pBar || m_pBar->m_pDockSite == NULL ||
        m_pBar->m_pDockSite->GetSafeHwnd() == NULL) {
        m_nFlags |= flagCancelled;
        return;
    }
    POINT pt = {0, 0};
    if (!::GetCursorPos(&pt)) {
        m_nFlags |= flagCancelled;
        return;
    }
    if (IsOverTearOffArea(pt))
        StepBackOverMenu();
    else
        StepAwayFromMenu(pt);
    if (m_hWndTarget != NULL && ::IsWindow(m_hWndTarget) && ::GetCapture() != m_hWndTarget)
        ::SetCapture(m_hWndTarget);
}

void CExtPopupMenuWnd::TEAROFFNOTIFICATON::StepBackOverMenu()
{
    if (!::IsWindowVisible(m_hWndMenu)) {
        if (m_pBar->IsVisible())
            m_pBar->m_pDockSite->ShowControlBar(m_pBar, FALSE, FALSE);
        m_nFlags |= flagNoWatchedInShadow;
        DispatchPendingPaintMessages(true, true, true);
        if (!IsMenuUsable())
            return;
        ::SetWindowPos(m_hWndMenu, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                           SWP_NOOWNERZORDER);
        for (CExtPopupMenuWnd* pParent = m_pMenu->m_pWndParentMenu; pParent != NULL;
             pParent = pParent->m_pWndParentMenu) {
            pParent->m_ShadowMain.DiscardRenderedImages();
            pParent->m_ShadowCMBA.DiscardRenderedImages();
            PaintPopupNow(pParent);
        }
        if (IsMenuUsable())
            PaintPopupNow(m_pMenu);
        m_nFlags &= ~flagNoWatchedInShadow;
    }
    if (!IsMenuUsable())
        return;
    const HWND hWndShadow = m_pMenu->m_ctrlShadow.GetSafeHwnd();
    if (hWndShadow != NULL && !::IsWindowVisible(hWndShadow))
        ::ShowWindow(hWndShadow, SW_SHOWNA);
}

void CExtPopupMenuWnd::TEAROFFNOTIFICATON::StepAwayFromMenu(CPoint ptCursor)
{
    CFrameWnd* const pDockSite = m_pBar->m_pDockSite;
    bool bRepaintBehind = false;
    if ((m_nFlags & flagTornOut) == 0) {
        m_nFlags |= flagTornOut;
        if (m_pBar->IsVisible()) {
            pDockSite->ShowControlBar(m_pBar, FALSE, FALSE);
            DispatchPendingPaintMessages(true, true, true);
            bRepaintBehind = true;
            // A floating frame only leaves something to repaint where it
            // covered the menus.
            if (CFrameWnd* pFrame = FloatingFrameOf(m_pBar)) {
                CRect rcFrame;
                bRepaintBehind = ::GetWindowRect(pFrame->GetSafeHwnd(), &rcFrame) && IsMenuUsable() &&
                                 m_pMenu->IntersectsMenuTree(rcFrame, true);
            }
        }
    }
    if (!IsMenuUsable() || !::IsWindow(m_hWndTarget))
        return;
    if (!m_pBar->IsFixedDockStyle() && m_pBar->IsAutoHideMode()) {
        m_pBar->SetAutoHideMode(false, false, true, true);
        DispatchPendingPaintMessages(true, true, true);
        if (IsMenuUsable())
            m_pMenu->HideAndRepaintBehind();
    } else if (bRepaintBehind) {
        DispatchPendingPaintMessages(true, true, true);
        m_pMenu->HideAndRepaintBehind();
    }
    if (!IsMenuUsable() || !::IsWindow(m_hWndTarget))
        return;
    for (CExtPopupMenuWnd* p = m_pMenu; p != NULL; p = p->m_pWndParentMenu) {
        const HWND hWndShadow = p->m_ctrlShadow.GetSafeHwnd();
        if (p->m_hWnd == NULL || !::IsWindowVisible(p->m_hWnd) || hWndShadow == NULL)
            continue;
        DispatchPendingPaintMessages(true, true, true);
        ::SetWindowPos(hWndShadow, p->m_hWnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (!IsMenuUsable())
        return;
    if (::IsWindowVisible(m_hWndMenu))
        ::ShowWindow(m_hWndMenu, SW_HIDE);
    const HWND hWndShadow = m_pMenu->m_ctrlShadow.GetSafeHwnd();
    if (hWndShadow != NULL && ::IsWindowVisible(hWndShadow))
        ::ShowWindow(hWndShadow, SW_HIDE);
    // A docked bar floats even when its frame happens to sit at the point.
    const CPoint ptFloat(ptCursor.x - kFloatOffsetX, ptCursor.y - kFloatOffsetY);
    CFrameWnd* pFrame = FloatingFrameOf(m_pBar);
    CRect rcFrame(0, 0, 0, 0);
    if (pFrame == NULL || !::GetWindowRect(pFrame->GetSafeHwnd(), &rcFrame) || rcFrame.TopLeft() != ptFloat) {
        DispatchPendingPaintMessages(true, true, true);
        m_pBar->FloatControlBar(ptFloat, CBRS_ALIGN_TOP);
    }
    if (!::IsWindow(m_hWndTarget))
        return;
    // The first floating frame is watched; so is a new one after the old
    // went away.
    if (m_hWndWatched != NULL && !::IsWindow(m_hWndWatched))
        m_hWndWatched = NULL;
    if (m_hWndWatched == NULL) {
        if (CFrameWnd* pNewFrame = FloatingFrameOf(m_pBar)) {
            m_hWndWatched = pNewFrame->GetSafeHwnd();
            HookWindow(m_hWndWatched);
        }
    }
    if (!m_pBar->IsVisible())
        pDockSite->ShowControlBar(m_pBar, TRUE, FALSE);
    if (!::IsWindow(m_hWndTarget) || !IsMenuUsable())
        return;
    CRect rcBar;
    if (!::GetWindowRect(m_hWndTarget, &rcBar))
        return;
    for (CExtPopupMenuWnd* p = m_pMenu; p != NULL; p = p->m_pWndParentMenu) {
        CRect rcMenu, rcCommon;
        if (p->m_hWnd != NULL && ::IsWindowVisible(p->m_hWnd) && ::GetWindowRect(p->m_hWnd, &rcMenu) &&
            rcCommon.IntersectRect(&rcMenu, &rcBar))
            PaintPopupNow(p);
    }
}

// ---- input from the menu site's hooks ----

void CExtPopupMenuWnd::TEAROFFNOTIFICATON::EndByInput()
{
    GuardedStep();
    m_nFlags |= flagEnded;
    if (m_hWndMenu != NULL && ::IsWindow(m_hWndMenu))
        ::PostMessageW(m_hWndMenu, WM_CANCELMODE, 0, 0);
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseWheel(UINT nMessage, const MOUSEHOOKSTRUCT* pHook)
{
    (void)nMessage, (void)pHook;
    return IsRegistered();
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseMove(UINT nMessage, POINT ptScreen)
{
    (void)nMessage, (void)ptScreen;
    if (!IsRegistered())
        return false;
    GuardedStep();
    return true;
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::OnHookMouseClick(UINT nMessage, POINT ptScreen)
{
    (void)ptScreen;
    if (!IsRegistered())
        return false;
    // Presses are swallowed; the first release ends the drag.
    if (IsButtonRelease(nMessage))
        EndByInput();
    return true;
}

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::OnHookKey(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar, (void)nRepCnt, (void)nFlags;
    if (!IsRegistered())
        return false;
    EndByInput();
    return true;
}

// ---- the watched floating frame ----

bool CExtPopupMenuWnd::TEAROFFNOTIFICATON::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage,
                                                                 WPARAM& wParam, LPARAM& lParam)
{
    if (hWndHooked != m_hWndWatched || m_hWndWatched == NULL || !::IsWindow(m_hWndWatched) || !IsMenuUsable())
        return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
    try {
        m_nFlags &= ~flagNoWatchedInShadow;
        bool bRepaint = false;
        if (nMessage == WM_SHOWWINDOW) {
            if (wParam == 0)
                m_nFlags |= flagNoWatchedInShadow;
            bRepaint = true;
        } else if (nMessage == g_nMsgCustomFloatPos && nMessage != 0 && (HWND)wParam == m_hWndWatched) {
            // The rectangle is read through its address only when the
            // message comes from this thread.
            if (!ExtIsSentFromOwnThread() || lParam == 0) {
                lResult = 0;
                return true;
            }
            m_rcAnnounced = *reinterpret_cast<const RECT*>(lParam);
            bRepaint = true;
        } else if ((nMessage == WM_SIZE || nMessage == WM_WINDOWPOSCHANGED) && m_pBar == NULL &&
                   ::IsWindowVisible(m_hWndWatched)) {
            bRepaint = true;
        }
        if (!bRepaint)
            return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        for (CExtPopupMenuWnd* p = m_pMenu; p != NULL && IsMenuAlive(p); p = p->m_pWndParentMenu)
            if (p->m_hWnd != NULL && p->UsePaintedShadow())
                ::InvalidateRect(p->m_hWnd, NULL, TRUE);
        DispatchPendingPaintMessages(true, true, true);
        m_rcAnnounced.SetRectEmpty();
    } catch (CException* e) {
        e->Delete();
        m_nFlags = BYTE((m_nFlags & ~flagEnded) | flagCancelled);
        m_rcAnnounced.SetRectEmpty();
    } catch (...) {
        m_nFlags = BYTE((m_nFlags & ~flagEnded) | flagCancelled);
        m_rcAnnounced.SetRectEmpty();
    }
    lResult = 0;
    return true;
}

HWND CExtPopupMenuWnd::TEAROFFNOTIFICATON::GetShadowBehind(const RECT*& prcBehind)
{
    prcBehind = NULL;
    const TEAROFFNOTIFICATON* pDrag = g_pTearOffNotification;
    if (pDrag == NULL || pDrag->m_hWndWatched == NULL || !::IsWindow(pDrag->m_hWndWatched) ||
        !::IsWindowVisible(pDrag->m_hWndWatched) || (pDrag->m_nFlags & flagNoWatchedInShadow) != 0)
        return NULL;
    if (!pDrag->m_rcAnnounced.IsRectEmpty())
        prcBehind = &pDrag->m_rcAnnounced;
    return pDrag->m_hWndWatched;
}
