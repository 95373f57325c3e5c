// Ending a tracked menu: delivering the chosen command, closing a menu and
// the sub-menus opened from it, destroying the window with the optional
// fade-out, and the menu window's own handlers.
#include "ExtBorrowedDC.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtDWM.h"
#include "ExtMenuCommandSound.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuCustomize.h"
#include "ExtPopupMenuEditCursor.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSoundPlayer.h"
#include "ExtToolControlBar.h"

// Ends the tracking of popup menus and handles their window messages, painting and teardown. A
// chosen command enters through EndTrackingWithCommand, which stores the result, notifies the
// root's listener, delivers the command and then either starts a fade or resets the site.
// DestroyWindow either destroys at once or starts a timer whose ticks reach OnFadeOutStep, which
// tears the chain down after the last step. m_nFadeOutSteps, m_bFading and the site's list of
// fading menus tie these stages together. Messages sent along the way can end a menu in mid-call,
// so several methods copy handles first and test IsMenuAlive or IsWindow afterwards.
BEGIN_MESSAGE_MAP(CExtPopupMenuWnd, CExtPopupBaseWnd)
ON_WM_TIMER()
ON_WM_CANCELMODE()
ON_WM_ACTIVATEAPP()
ON_WM_SHOWWINDOW()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// Both the flag and the function pointer must be present, because OnFadeOutStep calls the pointer
// without testing it again.
bool LayeredAlphaAvailable()
{
    return g_PaintManagerHolder.m_bLayeredWindows && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL;
}

// A DC the code paints into without owning it.

// The bars learn that a menu closed; their menu tracking ends with it.
void TellBarsMenuClosed()
{
    CExtToolControlBar::BroadcastMenuClosed();
    if (CExtToolControlBar::g_bMenuTracking || CExtToolControlBar::KeyboardMenuTracking())
        CExtToolControlBar::CancelAllTracking();
}

} // namespace

// Decides between the two ways of closing. A step count of zero or less rules the fade out, which
// is why other methods write -1 to m_nFadeOutSteps to force immediate destruction.
bool CExtPopupMenuWnd::IsFadeOutEnabled() const
{
    if (IsUsable())
        return false;
    if (!LayeredAlphaAvailable() || m_nFadeOutSteps <= 0 || m_nFadeOutStepDelay <= 0)
        return false;
    const CExtPopupMenuWnd* pRoot = NULL;
    // The nearest top-level menu, which may be this one, supplies the tracking flags. Once it
    // carries trackClosed, nothing below it fades.
    for (const CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
        if (p->m_bTopLevel) {
            pRoot = p;
            break;
        }
    if (pRoot == NULL || (pRoot->GetTrackFlags() & trackClosed) != 0)
        return false;
    // Without trackBarMenu on that root the parent menu is asked the same question, so a chain
    // that ends without finding the flag answers false.
    return (pRoot->GetTrackFlags() & trackBarMenu) != 0 ||
           (m_pWndParentMenu != NULL && m_pWndParentMenu->IsFadeOutEnabled());
}

// Finishes tracking with nCmdId, where 0 means that no command was chosen. The id goes to the
// result address first, then to the notification window, and last to the target window as a
// command. A non-null hWndCmdRecv replaces the menu's own receiver as the target.
void CExtPopupMenuWnd::EndTrackingWithCommand(UINT nCmdId, HWND hWndCmdRecv)
{
    ShowItemKeyTips(false);
    CExtPopupMenuSite& site = GetSite();
    // The choice is made once and held in a local, so the later steps agree with each other even
    // if flags change while messages are handled.
    const bool bFade = IsFadeOutEnabled();
    if (!bFade && m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
    if (UINT* pResult = site.GetResultAddress())
        *pResult = nCmdId;
    CExtCmdItem* pCmd = NULL;
    // The flag counts on this menu or on the tracking root. With it set the caller gets the id
    // through the result address, and neither a command item nor a message is used.
    const bool bReturnOnly = (GetTrackFlags() & trackReturnCommand) != 0 ||
                             (GetTrackingRoot() != NULL &&
                              (GetTrackingRoot()->GetTrackFlags() & trackReturnCommand) != 0);
    if (nCmdId != 0 && !bReturnOnly) {
        // The profile is looked up by the menu's own receiver, even when hWndCmdRecv names another
        // target.
        if (LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(m_hWndCmdReceiver))
            pCmd = g_CmdManager->GetCommand(sProfile, nCmdId);
    }
    // These handles are copied while the menu surely exists; the delivery test below needs them
    // after messages that may have destroyed the window.
    const HWND hWndTarget = hWndCmdRecv != NULL ? hWndCmdRecv : m_hWndCmdReceiver;
    const HWND hWndSelf = m_hWnd;
    if (!bFade) {
        // Hiding runs from this menu up to the outermost parent, so the whole chain is off the
        // screen before the command is delivered.
        for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
            if (p->GetSafeHwnd() != NULL)
                ::ShowWindow(p->GetSafeHwnd(), SW_HIDE);
        // Without layered windows, the areas the menus covered are repainted now rather than after
        // the command has run.
        if (!g_PaintManagerHolder.m_bLayeredWindows)
            DispatchPendingPaintMessages();
    }
    // This walk goes to the end of the parent links and does not stop at m_bTopLevel, unlike the
    // one in IsFadeOutEnabled.
    CExtPopupMenuWnd* pRoot = this;
    while (pRoot->m_pWndParentMenu != NULL)
        pRoot = pRoot->m_pWndParentMenu;
    const HWND hWndNotify = pRoot->m_hWndNotifyMenuClosed;
    if (hWndNotify != NULL && ::IsWindow(hWndNotify))
        ::SendMessageW(hWndNotify, g_nMsgNotifyMenuClosed, nCmdId, (LPARAM)pRoot);
    // SendMessageW returns after the receiver has handled the message, and that handler may have
    // ended this menu. In that case the command is not delivered either.
    if (!IsMenuAlive(this))
        return;
    if (!bFade) {
        // WM_CLOSE is posted, not sent, so the top menu handles it when messages are next
        // dispatched and not inside this call.
        if (CExtPopupMenuWnd* pTop = site.GetTopMenu(); pTop != NULL && pTop->GetSafeHwnd() != NULL)
            ::PostMessageW(pTop->GetSafeHwnd(), WM_CLOSE, 0, 0);
        TellBarsMenuClosed();
        if (!IsMenuAlive(this))
            return;
    }
    // IsCustomizeMode is consulted only while the menu's window still exists. In customize mode a
    // click delivers nothing and plays no sound.
    if (hWndTarget != NULL && ::IsWindow(hWndTarget) && (!::IsWindow(hWndSelf) || !IsCustomizeMode())) {
        if (pCmd != NULL) {
            // The site is reset before the command runs, so a command that opens a menu of its own
            // does not meet this one still being tracked. Deliver works from the locals pCmd and
            // hWndTarget.
            if (!bFade)
                site.Reset();
            pCmd->Deliver(hWndTarget);
        } else {
            // A fading menu with an open sub-menu at the current item hands the work to that child
            // and returns, so the command is posted from the innermost open menu. For id 0 the
            // child is given -1 steps and closes without a fade.
            if (IsMenuAlive(this) && bFade && m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
                MENUITEMDATA& item = m_arrItems[m_nCurIndex];
                if (item.IsPopup() && item.m_pWndChild != NULL && item.m_pWndChild->GetSafeHwnd() != NULL) {
                    if (nCmdId == 0)
                        item.m_pWndChild->m_nFadeOutSteps = -1;
                    item.m_pWndChild->EndTrackingWithCommand(nCmdId, hWndCmdRecv);
                    return;
                }
            }
            if (!bReturnOnly && nCmdId != 0) {
                // Ids from 0xF000 to 0xF1EF go out as WM_SYSCOMMAND: 0xF060 (SC_CLOSE) takes that
                // path, while 0xF1F0 is posted as WM_COMMAND.
                const UINT nMsg = nCmdId >= 0xF000 && nCmdId <= 0xF1EF ? WM_SYSCOMMAND : WM_COMMAND;
                LPARAM lParam = 0;
                if (nMsg == WM_SYSCOMMAND) {
                    // WM_SYSCOMMAND carries the cursor's screen position in lParam, x in the low
                    // word and y in the high word.
                    POINT pt = {0, 0};
                    ::GetCursorPos(&pt);
                    lParam = MAKELPARAM(pt.x, pt.y);
                }
                ::PostMessageW(hWndTarget, nMsg, nCmdId, lParam);
            }
        }
        PlayCommandSound();
    }
    // Delivery may already have ended the menu, so it is tested again. With a fade, DestroyWindow
    // starts the timer; otherwise the site is reset.
    if (IsMenuAlive(this) && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        if (bFade)
            DestroyWindow();
        else
            site.Reset();
    } else if (site.GetTopMenu() != NULL && !site.IsClosing() && !bFade) {
        // This menu is gone but the site still holds a top menu, so it is reset here unless it is
        // already closing.
        site.Reset();
    }
}

// Closes sub-menus depth first, then this menu. bKeepWindow spares just this window: the sub-menus
// are closed with false, and the selection is cleared in either case. In customize mode the
// windows are hidden but not destroyed.
void CExtPopupMenuWnd::CloseMenuTree(bool bKeepWindow)
{
    if (CWnd* pMain = AfxGetMainWnd())
        SetStatusPromptIdle(pMain->GetSafeHwnd());
    const bool bCustomize = IsCustomizeMode();
    if (!bCustomize) {
        HideTips();
        // A handle that no longer names a window means that destruction has already happened, so
        // nothing is left to release.
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            return;
        ReleaseAnimationResources();
        ReleaseInput();
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        item.SetFlag1(MENUITEMDATA::f1Hot, false);
        if (item.IsPopup() && item.m_pWndChild != NULL && item.m_pWndChild->GetSafeHwnd() != NULL)
            item.m_pWndChild->CloseMenuTree(false);
    }
    // The indexes are cleared even when the window stays, so ShowMenuChain and RepaintMenuChain no
    // longer follow the closed sub-menu.
    m_nCurIndex = -1;
    m_nLastMouseItem = -1;
    if (bKeepWindow || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    const bool bFade = IsFadeOutEnabled();
    if (!bFade) {
        if (m_ctrlShadow.GetSafeHwnd() != NULL && ::IsWindowVisible(m_ctrlShadow.GetSafeHwnd()))
            ::ShowWindow(m_ctrlShadow.GetSafeHwnd(), SW_HIDE);
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    // Destroying may delete this menu: what the bars need is read first.
    const bool bRootClosing = m_bTopLevel && !bCustomize && !bFade;
    if (!bCustomize)
        DestroyWindow();
    // Only locals are used after DestroyWindow. A fading root is left out because the fade branch
    // of DestroyWindow tells the bars itself.
    if (bRootClosing && CExtToolControlBar::g_bMenuTracking)
        TellBarsMenuClosed();
}

void CExtPopupMenuWnd::ReleaseAnimationResources()
{
    if (m_hRgnWindow != NULL) {
        ::DeleteObject(m_hRgnWindow);
        // Clearing the handle lets this method run more than once without deleting the region
        // twice.
        m_hRgnWindow = NULL;
    }
    m_ShadowMain.Reset();
    m_ShadowCMBA.Reset();
    FreeAnimationImages();
    m_bmpBackgroundCapture.DeleteObject();
    if (m_hWnd != NULL)
        ::KillTimer(m_hWnd, timerAnimationStep);
}

// May return TRUE with the window still on screen: when a fade is enabled it starts the timer, and
// OnFadeOutStep destroys the window later. Otherwise the shadow, input, animation link and
// in-place editors are released before the base class destroys the window.
BOOL CExtPopupMenuWnd::DestroyWindow()
{
    ShowItemKeyTips(false);
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (item.IsPopup() && item.m_pWndChild != NULL && item.m_pWndChild->GetSafeHwnd() != NULL) {
            // With -1 steps an open sub-menu fails the fade test and is destroyed at once, before
            // its parent begins to fade.
            item.m_pWndChild->m_nFadeOutSteps = -1;
            item.m_pWndChild->DestroyWindow();
        }
    }
    if (m_hWnd != NULL && ::IsWindow(m_hWnd) && IsFadeOutEnabled()) {
        CExtPopupMenuSite& site = GetSite();
        // The closing notifications are sent at the start of the fade, since PostNcDestroy skips
        // them for a menu marked as fading.
        if (m_bTopLevel) {
            if (site.m_pInputMenu == this)
                site.m_pInputMenu = NULL;
            if (m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver))
                ::SendMessageW(m_hWndCmdReceiver, g_nMsgNotifyMenuClosed, 0, (LPARAM)this);
            if (m_hWndNotifyMenuClosed != NULL && ::IsWindow(m_hWndNotifyMenuClosed))
                ::SendMessageW(m_hWndNotifyMenuClosed, g_nMsgNotifyMenuClosed, 0, (LPARAM)this);
            SetStatusPromptIdle(m_hWndCmdReceiver);
        }
        const HWND hWndSelf = m_hWnd;
        TellBarsMenuClosed();
        // The notifications and the broadcast to the bars run other code, which may have destroyed
        // the menu. TRUE is returned without starting a timer on it.
        if (!IsMenuAlive(this) || !::IsWindow(hWndSelf))
            return TRUE;
        // A second call during the fade finds m_bFading set and leaves the running timer and step
        // count alone.
        if (!m_bFading) {
            if (site.GetTopMenu() == this && (GetTrackFlags() & trackOwnInput) == 0)
                site.Reset();
            CExtPopupMenuWnd* pOuter = this;
            // The whole parent chain is marked, and pOuter ends as the outermost menu. That one is
            // registered with the site, and OnFadeOutStep finds it again by the same walk.
            for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu) {
                p->m_bFading = true;
                pOuter = p;
            }
            site.AddFadingMenu(pOuter);
            m_nFadeOutStep = 0;
            ::SetTimer(m_hWnd, timerFadeOut, (UINT)m_nFadeOutStepDelay, NULL);
        }
        return TRUE;
    }
    if (m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
    if (GetSite().m_pInputMenu == this)
        ReleaseInput();
    // The site must not keep pointing to a menu whose window is about to go.
    if (GetSite().m_pAnimatingMenu == this)
        GetSite().m_pAnimatingMenu = NULL;
    DestroyInplaceEdits();
    return CExtPopupBaseWnd::DestroyWindow();
}

// Runs once per timer tick. This menu's step count drives the whole parent chain, so the menus and
// their shadows dim together; the tick after the last step destroys them.
void CExtPopupMenuWnd::OnFadeOutStep()
{
    if (m_nFadeOutStep < m_nFadeOutSteps) {
        for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu) {
            const HWND hWnd = p->GetSafeHwnd();
            if (hWnd == NULL || !::IsWindowVisible(hWnd))
                continue;
            // The first step prepares the window: both bits of 0x80020 are set before the first
            // alpha call, and the window is disabled so that it takes no more mouse or keyboard
            // input.
            if (m_nFadeOutStep == 0) {
                p->m_bFading = true;
                const LONG nEx = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
                if ((nEx & 0x80020) != 0x80020)
                    ::SetWindowLongW(hWnd, GWL_EXSTYLE, nEx | 0x80020);
                ::EnableWindow(hWnd, FALSE);
            }
            // Opacity falls evenly to zero. With 5 steps the values are 204, 153, 102, 51 and 0,
            // and the sixth tick goes on to the teardown below.
            const BYTE nAlpha = (BYTE)::MulDiv(m_nFadeOutSteps - m_nFadeOutStep - 1, 255, m_nFadeOutSteps);
            g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(hWnd, 0, nAlpha, LWA_ALPHA);
            if (p->m_ctrlShadow.GetSafeHwnd() != NULL && ::IsWindowVisible(p->m_ctrlShadow.GetSafeHwnd()))
                g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(p->m_ctrlShadow.GetSafeHwnd(), 0, nAlpha,
                                                                     LWA_ALPHA);
            DispatchPendingPaintMessages();
        }
        ++m_nFadeOutStep;
        return;
    }
    ::KillTimer(m_hWnd, timerFadeOut);
    if (m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
    CExtPopupMenuWnd* pOuter = this;
    for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
        pOuter = p;
    for (CExtPopupMenuWnd* p = this; p != NULL;) {
        // The parent link is read before the window is destroyed, because the menu's own destroy
        // handlers run inside that call.
        CExtPopupMenuWnd* pParent = p->m_pWndParentMenu;
        p->m_nFadeOutSteps = -1;
        if (p->m_ctrlShadow.GetSafeHwnd() != NULL)
            p->m_ctrlShadow.DestroyWindow();
        // The qualified call bypasses this class's DestroyWindow and its fade branch. m_bFading is
        // still set, so PostNcDestroy does not notify a second time.
        if (p->GetSafeHwnd() != NULL)
            p->CWnd::DestroyWindow();
        p = pParent;
    }
    // The faded root was the site's until now: it is deleted here.
    CExtPopupMenuSite& site = GetSite();
    if (site.m_listFadingMenus.Find(pOuter) != NULL) {
        site.RemoveFadingMenu(pOuter);
        // A root that has become the site's top menu again is not deleted here.
        if (pOuter->m_bTopLevel && site.GetTopMenu() != pOuter)
            pOuter->DeleteFromSite();
    }
}

// Covers destruction without a fade: the receiver and the notification window are told with id 0,
// then the site is reset. The reset is skipped while the site is already closing, for a menu with
// trackOwnInput, and when another menu is on top.
void CExtPopupMenuWnd::PostNcDestroy()
{
    if (m_bTopLevel && !IsCustomizeMode() && !m_bFading) {
        if (m_hWndCmdReceiver != NULL && ::IsWindow(m_hWndCmdReceiver))
            ::SendMessageW(m_hWndCmdReceiver, g_nMsgNotifyMenuClosed, 0, (LPARAM)this);
        if (m_hWndNotifyMenuClosed != NULL && ::IsWindow(m_hWndNotifyMenuClosed))
            ::SendMessageW(m_hWndNotifyMenuClosed, g_nMsgNotifyMenuClosed, 0, (LPARAM)this);
        CExtPopupMenuSite& site = GetSite();
        if (!site.IsEmpty() && !site.IsClosing() && (GetTrackFlags() & trackOwnInput) == 0 &&
            site.GetTopMenu() == this)
            site.Reset();
    }
}

void CExtPopupMenuWnd::OnCancelMode()
{
    if (g_pTearOffNotification != NULL || IsCustomizeMode())
        return;
    // Setting trackClosed first makes IsFadeOutEnabled return false for a top-level menu, so the
    // reset below closes it without a fade.
    SetTrackFlags(GetTrackFlags() | trackClosed);
    const HWND hWnd = m_hWnd;
    CExtPopupMenuSite& site = GetSite();
    if ((GetTrackFlags() & trackOwnInput) == 0 && !m_bFading && site.GetTopMenu() == this)
        site.Reset();
    // The copied handle shows whether the reset destroyed the window; the bars are told only then.
    if (!::IsWindow(hWnd))
        TellBarsMenuClosed();
}

// bActive is ignored, so the tree closes both when the application gains and when it loses
// activation.
void CExtPopupMenuWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    (void)bActive, (void)dwThreadID;
    // A hidden menu drops its parent link first, so the fade test during the close looks at this
    // menu alone.
    if (m_hWnd != NULL && !::IsWindowVisible(m_hWnd)) {
        SetTrackFlags(GetTrackFlags() & ~trackCustomizeMode);
        m_pWndParentMenu = NULL;
    }
    MarkTreeClosing();
    CloseMenuTree(false);
}

void CExtPopupMenuWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    if (bShow && IsCustomizeMode() && m_hWnd != NULL) {
        // A menu in customize mode is painted as it is shown, without waiting for a paint message.
        // The inner scope ends the wrapper's life before ReleaseDC gives the DC back.
        if (HDC hDC = ::GetDC(m_hWnd)) {
            {
                CBorrowedDC dc(hDC);
                PaintPopup(dc, true);
            }
            ::ReleaseDC(m_hWnd, hDC);
        }
    }
}

void CExtPopupMenuWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerFadeOut) {
        // Nothing else handles this tick, since the last step may have destroyed the window.
        OnFadeOutStep();
        return;
    }
    if (OnSelectionTimer(nIDEvent))
        return;
    CExtPopupBaseWnd::OnTimer(nIDEvent);
}

// Returns a strip along the bottom in client coordinates, as wide as the menu inside its margins.
// A 200 by 300 rectangle at the origin with margins of 3 and a gripper height of 10 gives (3, 287,
// 197, 297). A menu that cannot be resized gets an empty rectangle.
CRect CExtPopupMenuWnd::GetResizingGripperRect() const
{
    CRect rcEmpty(0, 0, 0, 0);
    if ((GetTrackFlags() & trackResizable) == 0 || m_hWnd == NULL)
        return rcEmpty;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    RECT m = {0, 0, 0, 0};
    pPM->GetMenuMargins(m, const_cast<CExtPopupMenuWnd*>(this));
    int gw = 0, gh = 0;
    pPM->GetMenuResizingGripperSize(gw, gh, const_cast<CExtPopupMenuWnd*>(this));
    const CRect Rc = GetAnimationRect();
    return CRect(Rc.left + m.left, Rc.bottom - m.bottom - gh, Rc.right - m.right, Rc.bottom - m.bottom);
}

LRESULT CExtPopupMenuWnd::OnNcHitTest(CPoint point)
{
    if ((GetTrackFlags() & trackResizable) != 0 && m_hWnd != NULL) {
        // The hit point is in screen coordinates, so the strip is mapped from client to screen
        // before the test.
        CRect rc = GetResizingGripperRect();
        ::MapWindowPoints(m_hWnd, NULL, (POINT*)&rc, 2);
        // One-way resizing accepts the whole strip and moves just the bottom edge. Otherwise the
        // strip is cut to the gripper's width at the right: with a right edge of 197 and a width
        // of 15 it starts at 182.
        if ((GetTrackFlags() & trackResizableOneWay) != 0) {
            if (rc.PtInRect(point))
                return HTBOTTOM;
        } else {
            int gw = 0, gh = 0;
            g_PaintManagerHolder->GetMenuResizingGripperSize(gw, gh, this);
            rc.left = rc.right - gw;
            if (rc.PtInRect(point))
                return HTBOTTOMRIGHT;
        }
    }
    return CWnd::OnNcHitTest(point);
}

// Counts nested calls, so that a deletion requested while a message is being handled waits until
// the outermost call returns.
LRESULT CExtPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ++m_nWndProcDepth;
    LRESULT lResult = 0;
    try {
        // Destruction that bypasses this class's DestroyWindow, as at the end of a fade, still
        // removes the shadow and detaches the customize editor here.
        if (message == WM_DESTROY || message == WM_NCDESTROY) {
            if (m_ctrlShadow.GetSafeHwnd() != NULL)
                m_ctrlShadow.DestroyWindow();
            CExtPopupMenuCustomizeEditor::DetachFromMenu(this);
        }
        if (message == WM_GETTEXTLENGTH || message == WM_GETTEXT) {
            // The window keeps no text of its own: it is what the menu shows.
            const CString sText = GetShownText();
            lResult = sText.GetLength();
            if (message == WM_GETTEXT) {
                // wParam counts the terminating null. With room for 4 characters, "abcdef" yields
                // "abc" plus the null and returns 3; a size of 0 gives -1, so nothing is written
                // and 0 is returned.
                const int nRoom = (int)wParam - 1;
                lResult = nRoom < 0 ? 0 : (sText.GetLength() < nRoom ? sText.GetLength() : nRoom);
                if (nRoom >= 0 && lParam != 0) {
                    wmemcpy(reinterpret_cast<LPWSTR>(lParam), sText.GetString(), (size_t)lResult);
                    reinterpret_cast<LPWSTR>(lParam)[lResult] = L'\0';
                }
            }
        } else if (!CExtPopupMenuCustomizeEditor::OnMenuMessage(this, message, wParam, lParam, lResult)) {
            // The customize editor has already declined the message; the in-place edit cursor is
            // tried next, and the base class takes the rest.
            if (message == WM_SETCURSOR && SetInplaceEditItemCursor(this))
                lResult = TRUE;
            else
                lResult = CExtPopupBaseWnd::WindowProc(message, wParam, lParam);
        }
    } catch (CException* e) {
        e->Delete();
        lResult = 0;
        // An exception stops here with a result of 0. The menus are closed and the hooks removed
        // only in the outermost call; a nested one returns to the handler still running above it.
        if (m_nWndProcDepth == 1) {
            MarkTreeClosing();
            CloseTrackedMenus();
            GetSite().SetHooks(false);
        }
    } catch (...) {
        lResult = 0;
        if (m_nWndProcDepth == 1) {
            MarkTreeClosing();
            CloseTrackedMenus();
            GetSite().SetHooks(false);
        }
    }
    // No member may be touched after the deletion, so the result is returned from a local.
    if (--m_nWndProcDepth == 0 && m_bDeletePending) {
        m_bDeletePending = false;
        delete this;
    }
    return lResult;
}

// Registers the menu with the site as the animating one while frames remain. If the base class
// finishes at once, the entry is cleared, but only when it is this menu's own.
void CExtPopupMenuWnd::BeginOpenAnimation()
{
    if (IsCustomizeMode())
        return;
    HideTips();
    if (m_hWnd != NULL && !::IsWindow(m_hWnd))
        return;
    CExtPopupBaseWnd::BeginOpenAnimation();
    if (IsAnimationFinished()) {
        if (GetSite().GetAnimatingMenu() == this)
            GetSite().SetAnimatingMenu(NULL);
    } else {
        GetSite().SetAnimatingMenu(this);
    }
}

void CExtPopupMenuWnd::AdjustAnimationKind(int& nKind)
{
    if (IsRibbonMode())
        nKind = animOneFrame;
}

void CExtPopupMenuWnd::OnAnimationFinished()
{
    CExtPopupBaseWnd::OnAnimationFinished();
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    ::InvalidateRect(m_hWnd, NULL, FALSE);
    ::UpdateWindow(m_hWnd);
    // UpdateWindow paints synchronously, and the menu may have been closed meanwhile, so it is
    // checked before it takes input.
    if (!IsMenuAlive(this) || m_hWnd == NULL)
        return;
    if (!IsCustomizeMode())
        TakeInput();
    // The shadow window is created after the animation, when the menu has its final size, and only
    // if none exists yet.
    if (UseLayeredShadow() && m_ctrlShadow.GetSafeHwnd() == NULL) {
        const CRect rcClient = GetAnimationRect();
        CRect rcScreen = rcClient;
        ::MapWindowPoints(m_hWnd, NULL, (POINT*)&rcScreen, 2);
        m_ctrlShadow.CreateShadow(this, g_PaintManagerHolder->GetMenuShadowSize());
    }
}

// The tracking flag can only turn the shadow off; without it the base class decides.
bool CExtPopupMenuWnd::UsePaintedShadow() const
{
    if ((GetTrackFlags() & trackNoPaintedShadow) != 0)
        return false;
    return CExtPopupBaseWnd::UsePaintedShadow();
}

bool CExtPopupMenuWnd::UseLayeredShadow() const
{
    if ((GetTrackFlags() & trackNoLayeredShadow) != 0)
        return false;
    return CExtPopupBaseWnd::UseLayeredShadow();
}

// Walks down from this menu through the current item of each menu, ending where no item is
// selected or the item has no sub-menu.
void CExtPopupMenuWnd::ShowMenuChain(int nCmdShow)
{
    for (CExtPopupMenuWnd* p = this; p != NULL;) {
        if (p->GetSafeHwnd() != NULL)
            ::ShowWindow(p->GetSafeHwnd(), nCmdShow);
        CExtPopupMenuWnd* pNext = NULL;
        if (p->m_nCurIndex >= 0 && p->m_nCurIndex < p->GetItemCount()) {
            MENUITEMDATA& item = p->m_arrItems[p->m_nCurIndex];
            if (item.IsPopup())
                pNext = item.m_pWndChild;
        }
        p = pNext;
    }
}

// Recurses to the innermost visible sub-menu first, then repaints from this menu up through its
// parents.
void CExtPopupMenuWnd::RepaintMenuChain()
{
    if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
        MENUITEMDATA& item = m_arrItems[m_nCurIndex];
        if (item.IsPopup() && item.m_pWndChild != NULL && item.m_pWndChild->GetSafeHwnd() != NULL &&
            ::IsWindowVisible(item.m_pWndChild->GetSafeHwnd()))
            item.m_pWndChild->RepaintMenuChain();
    }
    // Starting at the top of the Z order, each parent is placed directly behind the menu handled
    // before it, which keeps sub-menus above their parents.
    HWND hWndAfter = HWND_TOP;
    for (CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu) {
        if (p->GetSafeHwnd() == NULL)
            continue;
        ::SetWindowPos(p->GetSafeHwnd(), hWndAfter, 0, 0, 0, 0, 0x1B);
        if (HDC hDC = ::GetDC(p->GetSafeHwnd())) {
            {
                CBorrowedDC dc(hDC);
                p->PaintPopup(dc, true);
            }
            ::ReleaseDC(p->GetSafeHwnd(), hDC);
        }
        hWndAfter = p->GetSafeHwnd();
    }
}

// Recurses to the outermost menu, which has the windows behind repainted. As the calls return, the
// menus are painted from the outermost inwards, so a sub-menu is drawn after its parent.
void CExtPopupMenuWnd::HideAndRepaintBehind()
{
    m_ShadowMain.Reset();
    m_ShadowCMBA.Reset();
    if (m_hWnd == NULL)
        return;
    if (m_ctrlShadow.GetSafeHwnd() == NULL)
        ::ShowWindow(m_hWnd, SW_HIDE);
    if (m_pWndParentMenu != NULL) {
        m_pWndParentMenu->HideAndRepaintBehind();
    } else {
        HWND hTop = m_hWndCmdReceiver != NULL ? ::GetAncestor(m_hWndCmdReceiver, GA_ROOT) : NULL;
        if (hTop != NULL)
            ::UpdateWindow(hTop);
        DispatchPendingPaintMessages();
    }
    // Pending paint messages ran other handlers, so the window is checked again before it is used.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, 0x25F);
    if (HDC hDC = ::GetDC(m_hWnd)) {
        {
            CBorrowedDC dc(hDC);
            PaintPopup(dc, true);
        }
        ::ReleaseDC(m_hWnd, hDC);
    }
}
