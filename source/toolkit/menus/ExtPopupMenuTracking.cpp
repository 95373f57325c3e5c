// Tracking a popup menu: TrackPopupMenu with its wait loop and result
// address, the option statics, the input menu of the site, and the helpers
// other windows ask about open menus.
#include "AfxWinThread.h"
#include "ExtBarButton.h"
#include "ExtControlBarGlobals.h"
#include "ExtCustomize.h"
#include "ExtDWM.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

bool CExtPopupMenuWnd::g_bMenuExpandAfterDelay = true;
bool CExtPopupMenuWnd::g_bMenuScreenTips = true;
bool CExtPopupMenuWnd::g_bMenuExpandAnimation = true;
bool CExtPopupMenuWnd::g_bEatClickOnClose = true;
bool CExtPopupMenuWnd::g_bMenuInWorkArea = true;
int CExtPopupMenuWnd::g_nFadeOutSteps = 8;
int CExtPopupMenuWnd::g_nFadeOutStepTime = 20;
int CExtPopupMenuWnd::g_nAutoExpandDelay = 4000;
int CExtPopupMenuWnd::g_nMinKeyInterval = 20;
CExtPopupMenuWnd::TEAROFFNOTIFICATON* CExtPopupMenuWnd::g_pTearOffNotification = NULL;

CExtPopupMenuWnd* CExtPopupMenuWnd::GetTrackingRoot()
{
    for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
        if (p->m_bTopLevel)
            return p;
    return NULL;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::GetTrackedMenu()
{
    CExtPopupMenuWnd* pTop = GetSite().GetTopMenu();
    return pTop != NULL && pTop->GetSafeHwnd() != NULL && ::IsWindow(pTop->GetSafeHwnd()) ? pTop : NULL;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::GetInputMenu()
{
    return GetSite().GetInputMenu();
}

void CExtPopupMenuWnd::TakeInput()
{
    if ((GetTrackFlags() & trackOwnInput) != 0)
        return;
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        GetSite().SetInputMenu(this);
        ShowItemKeyTips(true);
    } else {
        GetSite().SetInputMenu(NULL);
    }
}

bool CExtPopupMenuWnd::ReleaseInput()
{
    CExtPopupMenuSite& site = GetSite();
    if (site.IsEmpty() || site.IsClosing() || site.m_pInputMenu != this)
        return false;
    site.m_pInputMenu = NULL;
    return true;
}

void CExtPopupMenuWnd::HideTips(bool bEndAnimation)
{
    if (m_hWnd == NULL)
        return;
    CExtPopupMenuSite& site = GetSite();
    CExtPopupMenuTipWnd* pTip = site.m_pWndToolTip;
    const bool bTipShown = pTip != NULL && pTip->GetSafeHwnd() != NULL && ::IsWindowVisible(pTip->GetSafeHwnd());
    if (bEndAnimation && pTip != NULL && pTip->GetSafeHwnd() != NULL && !site.IsAnimating() && bTipShown) {
        SetAnimationKind(animOneFrame);
        CExtPopupBaseWnd::BeginOpenAnimation();
    }
    if (pTip != NULL && pTip->GetSafeHwnd() != NULL)
        pTip->HideTip();
}

void CExtPopupMenuWnd::PumpPendingMessages(bool bRunIdle)
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        // A quit stays queued, with its exit code, for the thread's pump.
        if (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            return;
        CWinThread* pThread = AfxGetThread();
        const BOOL bGoOn = pThread != NULL ? pThread->PumpMessage() : AfxPumpMessage();
        if (!bGoOn) {
            ::PostQuitMessage(0);
            return;
        }
    }
    if (!bRunIdle)
        return;
    if (CWinThread* pThread = AfxGetThread())
        for (LONG nCount = 0; pThread->OnIdle(nCount); ++nCount) {
        }
}

bool CExtPopupMenuWnd::IsPointInMenu(const POINT& ptClient) const
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    POINT pt = ptClient;
    ::ClientToScreen(m_hWnd, &pt);
    return ::WindowFromPoint(pt) == m_hWnd;
}

void CExtPopupMenuWnd::DeleteFromSite()
{
    RemoveItem(-1);
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        SetStatusPromptIdle(m_hWnd);
        m_nFadeOutSteps = -1;
        DestroyWindow();
    }
    if (m_nWndProcDepth > 0) {
        m_bDeletePending = true;
        return;
    }
    delete this;
}

namespace {

// Closes the drop-down list of a combo box that has the focus.
void CloseDroppedComboList()
{
    HWND hFocus = ::GetFocus();
    if (hFocus == NULL)
        return;
    auto isCombo = [](HWND hWnd) {
        wchar_t name[32] = {};
        ::GetClassNameW(hWnd, name, _countof(name));
        return lstrcmpiW(name, L"ComboBox") == 0;
    };
    HWND hCombo = NULL;
    if (isCombo(hFocus))
        hCombo = hFocus;
    else if (HWND hParent = ::GetParent(hFocus); hParent != NULL && isCombo(hParent))
        hCombo = hParent;
    if (hCombo == NULL || (::GetWindowLongW(hCombo, GWL_STYLE) & 0x3) < CBS_DROPDOWN)
        return;
    if (::SendMessageW(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0)
        ::SendMessageW(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
}

// Whether the button still belongs to a live toolbar (compared by address
// only, so a deleted button is never touched).
bool IsLiveBarButton(const CExtBarButton* pButton)
{
    if (pButton == NULL)
        return false;
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        CExtControlBar* pBar = g_arrExtControlBars[i];
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
            static_cast<CExtToolControlBar*>(pBar)->GetButtonIndex(pButton) >= 0)
            return true;
    }
    return false;
}

// Whether a menu is opened from inside another menu's window: its receiver
// is a window the other hosts, or the bar button that opens it lies in a
// bar the other hosts (a field's receiver is its bar's owner, outside).
bool IsOpenedInside(HWND hWndOther, HWND hWndReceiver, const CExtBarButton* pOpenerButton)
{
    if (hWndReceiver != NULL && ::IsChild(hWndOther, hWndReceiver))
        return true;
    if (!IsLiveBarButton(pOpenerButton))
        return false;
    CExtToolControlBar* pBar = const_cast<CExtBarButton*>(pOpenerButton)->GetBar();
    return pBar != NULL && pBar->GetSafeHwnd() != NULL && ::IsChild(hWndOther, pBar->GetSafeHwnd());
}

bool IsInContextHelpMode(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return false;
    CFrameWnd* pFrame = pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetTopLevelFrame();
    return pFrame != NULL && pFrame->m_bHelpMode != FALSE;
}

} // namespace

bool CExtPopupMenuWnd::TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude,
                                      LPVOID pCbPaintCombinedCookie,
                                      pCbPaintCombinedContent pCbPaintCombinedContent, UINT* pResultCmdID,
                                      bool bCookieIsObject)
{
    CExtPopupMenuSite& site = GetSite();
    // A bar button names itself the opener just before it calls here; the
    // resets that close an earlier tree below must not forget it.
    CExtBarButton* const pOpenerButton = CExtBarButton::g_pTrackedMenuButton;
    const DWORD dwOldFlags = GetTrackFlags();
    DWORD dwFlags = nTrackFlags;
    if (CExtPopupMenuWnd* pTop = site.GetTopMenu(); pTop != NULL && pTop != this) {
        pTop->SetTrackFlags(pTop->GetTrackFlags() | trackClosed);
        dwFlags |= trackReplacing;
    }
    // A menu tracked without the site from an earlier call goes first,
    // unless this one is opened from inside it (a gallery's or a field's
    // menu in a ribbon popup's page): that menu then stays open under this
    // one.
    for (POSITION pos = g_listExtPopupMenus.GetHeadPosition(); pos != NULL;) {
        CExtPopupMenuWnd* pOther = g_listExtPopupMenus.GetNext(pos);
        if (pOther == this || pOther->m_pWndParentMenu != NULL || pOther->GetSafeHwnd() == NULL ||
            (pOther->GetTrackFlags() & (trackOwnInput | trackBarMenu)) == 0)
            continue;
        if (IsOpenedInside(pOther->GetSafeHwnd(), m_hWndCmdReceiver, pOpenerButton))
            continue;
        pOther->SetTrackFlags(pOther->GetTrackFlags() | trackClosed);
        const bool bWasTop = site.GetTopMenu() == pOther;
        pOther->DestroyWindow();
        if (bWasTop)
            site.Reset();
        CExtToolControlBar::BroadcastMenuClosed();
        CExtToolControlBar::CancelAllTracking();
        break;
    }
    if ((dwFlags & trackResizable) != 0 && !IsLayeredShadowAvailable())
        dwFlags |= trackNoPaintedShadow;
    HideTips();
    if (site.m_pWndToolTip != NULL && site.m_pWndToolTip->GetSafeHwnd() != NULL) {
        site.m_pWndToolTip->HideTip();
        site.m_pWndToolTip->DestroyWindow();
        DispatchPendingPaintMessages();
    }
    if (pResultCmdID != NULL)
        *pResultCmdID = 0;
    if (IsInContextHelpMode(m_hWndCmdReceiver))
        dwFlags |= trackHelpMode;
    m_pCustomizeSite = CExtCustomizeSite::FindSiteForWindow(m_hWndCmdReceiver);
    if ((dwFlags & trackCustomizeMode) != 0)
        dwFlags = (dwFlags & ~0x8F0u) | 0x2001700u;
    if ((dwFlags & trackHelpMode) != 0)
        dwFlags |= trackShowAll;
    CloseDroppedComboList();
    if (site.GetTopMenu() != NULL) {
        if (site.IsClosing())
            return false;
        if ((dwOldFlags & trackOwnInput) == 0)
            site.Reset();
    }
    if (HWND hCapture = ::GetCapture()) {
        if (CWnd::FromHandlePermanent(hCapture) != NULL) {
            ::ReleaseCapture();
            if (::IsWindow(hCapture))
                ::SendMessageW(hCapture, WM_CANCELMODE, 0, 0);
        }
    }
    if (site.GetTopMenu() != NULL)
        site.Reset();
    if (IsLiveBarButton(pOpenerButton))
        CExtBarButton::g_pTrackedMenuButton = pOpenerButton;
    if (m_hWndCmdReceiver == NULL || !::IsWindow(m_hWndCmdReceiver))
        return false;
    const bool bWithSite = (dwFlags & (trackOwnInput | trackCustomizeMode)) == 0;
    if (bWithSite) {
        if (!site.Attach(this))
            return false;
        site.SetResultAddress(pResultCmdID);
    }
    SetTrackFlags(dwFlags);
    const bool bThreadWasActive = ::GetActiveWindow() != NULL;
    // Update handlers and prepare handlers of the receiver run here, while
    // the hooks are already installed: a throw must not leave them behind.
    bool bShown = false;
    try {
        if ((dwFlags & (trackHelpMode | trackCustomizeMode)) == 0)
            UpdateItemStates();
        bShown = ShowMenuWindow(dwFlags, x, y, pRectExclude, pCbPaintCombinedCookie, pCbPaintCombinedContent,
                                bCookieIsObject);
    } catch (CException* e) {
        e->Delete();
        bShown = false;
    } catch (...) {
        bShown = false;
    }
    if (!bShown && !IsMenuAlive(this)) {
        // Closed and deleted while it was being shown (its program lost the
        // activation, say): it is no longer the caller's, who deletes a menu
        // whose tracking failed.
        if (bWithSite && site.GetTopMenu() == NULL)
            site.SetHooks(false);
        return true;
    }
    if (!bShown) {
        // The menu stays the caller's: the site lets go of it without
        // deleting it.
        if (bWithSite && IsMenuAlive(this)) {
            if (site.GetTopMenu() == this)
                site.m_pTopMenu = NULL;
            if (m_hWnd != NULL) {
                m_nFadeOutSteps = -1;
                DestroyWindow();
            }
            site.Reset();
        }
        if (bWithSite && site.GetTopMenu() == NULL)
            site.SetHooks(false);
        return false;
    }
    if (bThreadWasActive && ::GetActiveWindow() == NULL && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        // The thread lost the activation while the menu was opening, before
        // its window existed to hear of it: the input it would wait for goes
        // to the program in front, so it closes now, as at the news.
        ::SendMessageW(m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
        if (!IsMenuAlive(this)) {
            if (bWithSite && site.GetTopMenu() == NULL)
                site.SetHooks(false);
            return true;
        }
    }
    if ((dwFlags & trackWaitResult) == 0)
        return true;
    // Wait until tracking ends; the menu may be deleted meanwhile.
    const HWND hWnd = m_hWnd;
    while (IsTrackingActive()) {
        MSG msg;
        if (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE)) {
            // Tracking ends, the hooks go, and the quit stays queued for
            // the thread's pump.
            CloseTrackedMenus();
            return true;
        }
        try {
            PumpPendingMessages(false);
        } catch (CException* e) {
            e->Delete();
            CloseTrackedMenus();
        } catch (...) {
            CloseTrackedMenus();
        }
        if (hWnd == NULL || !::IsWindow(hWnd))
            break;
        // The queue is drained: wait for a new message, as WaitMessage does,
        // but look again after a tenth of a second at most. A message that
        // came in just before a look at the queue (the look for a quit) is
        // no longer new, and a timer repeats only once its message is taken:
        // waiting without end for a new one held the menu open for good.
        // (Waiting for any queued message instead, a full test run found the
        // loop busy for good.)
        if (IsTrackingActive() && !::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            ::MsgWaitForMultipleObjectsEx(0, NULL, 100, QS_ALLINPUT, 0);
    }
    if (!CExtToolControlBar::g_bMenuTracking && (dwFlags & trackOwnInput) == 0 && IsMenuAlive(this) &&
        site.GetTopMenu() == this)
        site.Reset();
    return true;
}
