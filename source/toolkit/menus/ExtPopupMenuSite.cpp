// The menu site: attaching and resetting the tracked tree, the thread's
// mouse and keyboard hooks that hand input to the menu holding it, and the
// menus still fading out at exit.
#include "ExtPopupMenuSite.h"
#include "AfxException.h"
#include "AfxMiniFrame.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupClock.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtBarButton.h"
#include "ExtToolControlBar.h"

// Gives one menu tree at a time the thread's mouse and keyboard input. Attach stores the top menu
// and installs both hooks; the hook procedures run OnMouseHook or OnKeyboardHook inside a try
// block, which either swallow the message by returning 1 or hand it on with CallNextHookEx. Both
// first offer the input to a running tear-off drag, then check that the menu holding the input
// still exists, end a running opening for a click or key press, and let the menu translate the
// event. Reset undoes Attach, and m_bClosing turns away calls that come back into the site while
// it closes.
CExtPopupMenuSite::~CExtPopupMenuSite()
{
    try {
        Reset();
        // Repeated here because Reset returns before its own unhooking when m_bClosing is already
        // set.
        SetHooks(false);
        while (!m_listFadingMenus.IsEmpty()) {
            CExtPopupMenuWnd* pMenu = m_listFadingMenus.RemoveHead();
            // A listed pointer may outlive its menu, so it is looked up before anything is read
            // through it.
            if (!CExtPopupMenuWnd::IsMenuAlive(pMenu))
                continue;
            pMenu->m_nFadeOutStep = pMenu->m_nFadeOutSteps;
            if (pMenu->GetSafeHwnd() != NULL) {
                pMenu->SetTrackFlags(pMenu->GetTrackFlags() | CExtPopupMenuWnd::trackClosed);
                // The qualified call bypasses any override of DestroyWindow, so the window goes at
                // once.
                pMenu->CWnd::DestroyWindow();
            } else {
                pMenu->RemoveItem(-1);
                delete pMenu;
            }
        }
        if (m_pWndToolTip != NULL) {
            if (m_pWndToolTip->GetSafeHwnd() != NULL)
                m_pWndToolTip->DestroyWindow();
            delete m_pWndToolTip;
            m_pWndToolTip = NULL;
        }
    } catch (...) {
    }
}

bool CExtPopupMenuSite::IsTopMenu(const CExtPopupMenuWnd* pMenu) const
{
    if (pMenu == NULL)
        return false;
    if (pMenu == m_pTopMenu)
        return true;
    // Once a tree is attached, a menu that tracks its own input no longer counts as top.
    return m_pTopMenu == NULL && pMenu->GetSafeHwnd() != NULL &&
           (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackOwnInput) != 0;
}

void CExtPopupMenuSite::ForgetMenu(const CExtPopupMenuWnd* pMenu)
{
    // Losing the top menu drops all that belongs to its tree, the waiting caller's result address
    // included. The menu is only compared by address, never read, since it may be half destroyed.
    if (m_pTopMenu == pMenu) {
        m_pTopMenu = NULL;
        m_pInputMenu = NULL;
        m_pAnimatingMenu = NULL;
        m_pResultCmdID = NULL;
        SetHooks(false);
    }
    if (m_pInputMenu == pMenu)
        m_pInputMenu = NULL;
    if (m_pAnimatingMenu == pMenu)
        m_pAnimatingMenu = NULL;
    RemoveFadingMenu(const_cast<CExtPopupMenuWnd*>(pMenu));
}

bool CExtPopupMenuSite::SetInputMenu(CExtPopupMenuWnd* pMenu)
{
    // Nothing is stored while the site is empty, so Attach has to come before the menu can be
    // given the input.
    if (m_pTopMenu == NULL)
        return true;
    m_pInputMenu = pMenu;
    return true;
}

bool CExtPopupMenuSite::SetAnimatingMenu(CExtPopupMenuWnd* pMenu)
{
    if (m_pTopMenu == NULL)
        return true;
    m_pAnimatingMenu = pMenu;
    return true;
}

bool CExtPopupMenuSite::Attach(CExtPopupMenuWnd* pTopMenu)
{
    // Reset clears m_pTopMenu as its last act, so a tree attached while it runs would be lost.
    if (m_bClosing || pTopMenu == NULL)
        return false;
    if (m_pTopMenu == pTopMenu)
        return true;
    // Reset also clears the result address; when one tree replaces another, the address must be
    // set after this call.
    if (m_pTopMenu != NULL)
        Reset();
    m_pTopMenu = pTopMenu;
    SetHooks(true);
    return true;
}

// A null handle means "not installed", so either call may be repeated: a second install adds no
// second hook. If Windows refuses a hook its handle stays null, and the next install tries again.
void CExtPopupMenuSite::SetHooks(bool bInstall)
{
    if (bInstall) {
        if (m_hMouseHook == NULL)
            m_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, &MouseHookProc, NULL, ::GetCurrentThreadId());
        if (m_hKeyboardHook == NULL)
            m_hKeyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, &KeyboardHookProc, NULL, ::GetCurrentThreadId());
        return;
    }
    if (m_hMouseHook != NULL) {
        ::UnhookWindowsHookEx(m_hMouseHook);
        m_hMouseHook = NULL;
    }
    if (m_hKeyboardHook != NULL) {
        ::UnhookWindowsHookEx(m_hKeyboardHook);
        m_hKeyboardHook = NULL;
    }
}

void CExtPopupMenuSite::AddFadingMenu(CExtPopupMenuWnd* pMenu)
{
    // RemoveFadingMenu takes out a single entry, so a menu must not be listed twice.
    if (pMenu != NULL && m_listFadingMenus.Find(pMenu) == NULL)
        m_listFadingMenus.AddTail(pMenu);
}

void CExtPopupMenuSite::RemoveFadingMenu(CExtPopupMenuWnd* pMenu)
{
    if (POSITION pos = m_listFadingMenus.Find(pMenu))
        m_listFadingMenus.RemoveAt(pos);
}

CExtBarButton* CExtPopupMenuSite::BarButtonAt(POINT ptScreen, CExtToolControlBar** ppBar)
{
    // Cleared first so that every early return leaves the caller a null bar. Further down the bar
    // is reported even if no button is hit.
    if (ppBar != NULL)
        *ppBar = NULL;
    HWND hWnd = ::WindowFromPoint(ptScreen);
    if (hWnd == NULL)
        return NULL;
    // The permanent map yields only windows that already have an MFC object in this thread, so
    // foreign windows give null here. The class test then makes the cast below valid.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
        return NULL;
    CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(pWnd);
    if (ppBar != NULL)
        *ppBar = pBar;
    POINT pt = ptScreen;
    ::ScreenToClient(hWnd, &pt);
    return pBar->GetButton(pBar->HitTestButton(CPoint(pt)));
}

bool CExtPopupMenuSite::IsPressOnOpenerButton(UINT nMsg, POINT ptScreen, const CExtBarButton* pOpener) const
{
    if (m_pTopMenu == NULL || pOpener == NULL || (nMsg != WM_LBUTTONDOWN && nMsg != WM_LBUTTONDBLCLK))
        return false;
    // The rectangle is compared with the cursor's screen position, so it must be in screen
    // coordinates. An empty one means that no press counts as being on the opener.
    const CRect& rcExclude = m_pTopMenu->m_rcExclude;
    if (rcExclude.IsRectEmpty() || !rcExclude.PtInRect(ptScreen))
        return false;
    return BarButtonAt(ptScreen) == pOpener;
}

void CExtPopupMenuSite::ForgetOpenerButtonUnlessUnderCursor()
{
    CExtBarButton* pOpener = CExtBarButton::g_pTrackedMenuButton;
    if (pOpener == NULL)
        return;
    POINT pt = {0, 0};
    // Reads the top menu, so Reset has to call this before it clears m_pTopMenu.
    if (m_pTopMenu != NULL && m_pTopMenu->m_nAttachedSide == 0 && ::GetCursorPos(&pt) && BarButtonAt(pt) == pOpener)
        return;
    CExtBarButton::g_pTrackedMenuButton = NULL;
}

void CExtPopupMenuSite::Reset()
{
    ForgetOpenerButtonUnlessUnderCursor();
    if (m_pWndToolTip != NULL) {
        CExtPopupMenuTipWnd* pTip = m_pWndToolTip;
        // The member is cleared before the window is destroyed, so code reached by that
        // destruction does not find a dying tip.
        m_pWndToolTip = NULL;
        if (pTip->GetSafeHwnd() != NULL)
            pTip->DestroyWindow();
        delete pTip;
    }
    // A nested call stops here and leaves the rest to the outer Reset, which is still closing the
    // tree.
    if (m_bClosing)
        return;
    m_pInputMenu = NULL;
    m_pAnimatingMenu = NULL;
    m_pResultCmdID = NULL;
    m_bClosing = true;
    SetHooks(false);
    if (CExtPopupMenuWnd* pTop = m_pTopMenu) {
        if (!pTop->IsFadeOutEnabled()) {
            // Cleared before the deletion, so that a ForgetMenu call for this menu no longer
            // matches it as the top menu.
            m_pTopMenu = NULL;
            pTop->DeleteFromSite();
        }
    }
    // Reached with the pointer still set when the menu fades out: the site lets go of it without
    // deleting it.
    m_pTopMenu = NULL;
    m_bClosing = false;
}

CExtPopupMenuTipWnd* CExtPopupMenuSite::GetTipWnd()
{
    if (m_pWndToolTip == NULL)
        m_pWndToolTip = new CExtPopupMenuTipWnd;
    return m_pWndToolTip;
}

void CExtPopupMenuSite::FinishOpeningMenus()
{
    // Bounded: each round ends one opening; the finished menu may hand the
    // site another one (never more than the tree is deep).
    for (int nRound = 0; nRound < 16; ++nRound) {
        // Tested anew each round, because ending an opening can run code that resets the site.
        if (m_pTopMenu == NULL || m_bClosing)
            return;
        CExtPopupMenuWnd* pMenu = m_pAnimatingMenu;
        if (pMenu == NULL && m_pInputMenu != NULL && !m_pInputMenu->IsAnimationFinished())
            pMenu = m_pInputMenu;
        if (pMenu == NULL)
            return;
        if (!CExtPopupMenuWnd::IsMenuAlive(pMenu) || pMenu->GetSafeHwnd() == NULL ||
            !::IsWindow(pMenu->GetSafeHwnd())) {
            if (m_pAnimatingMenu == pMenu)
                m_pAnimatingMenu = NULL;
            return;
        }
        pMenu->FinishOpenAnimation();
        // Cleared only if unchanged. Say menu A is animating and ending it makes B the animating
        // menu: the pointer now names B and is kept, round two finishes B, and round three finds
        // nothing and returns.
        if (m_pAnimatingMenu == pMenu)
            m_pAnimatingMenu = NULL;
    }
}

CExtPopupMenuWnd* CExtPopupMenuSite::InputOrDeepestOpenMenu()
{
    // While a menu animates the answer may be null; the mouse hook then swallows the event.
    if (m_pInputMenu != NULL || m_pTopMenu == NULL || m_pAnimatingMenu != NULL)
        return m_pInputMenu;
    // A sub-menu gave the input up and nobody took it: the deepest open
    // menu of the tree takes it, so that input is never lost.
    CExtPopupMenuWnd* pMenu = m_pTopMenu;
    for (;;) {
        // Follows the chain of current items downwards. If the top menu's current item has a
        // visible sub-menu whose own current index is -1, the walk stops at that sub-menu and it
        // takes the input.
        const int nCur = pMenu->GetCurrentItemIndex();
        if (nCur < 0 || nCur >= pMenu->GetItemCount())
            break;
        CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(nCur);
        if (pSub == NULL || pSub->GetSafeHwnd() == NULL || !::IsWindowVisible(pSub->GetSafeHwnd()))
            break;
        pMenu = pSub;
    }
    if (pMenu->GetSafeHwnd() == NULL)
        return NULL;
    pMenu->TakeInput();
    // Read back from the member, so the caller sees who really holds the input after TakeInput.
    return m_pInputMenu;
}

bool CExtPopupMenuSite::ResetIfInputMenuGone()
{
    CExtPopupMenuWnd* pInput = m_pInputMenu;
    if (pInput != NULL && CExtPopupMenuWnd::IsMenuAlive(pInput) && ::IsWindow(pInput->GetSafeHwnd()))
        return false;
    // No input menu but a top menu with a live window is a normal state, which
    // InputOrDeepestOpenMenu resolves.
    if (pInput == NULL && m_pTopMenu != NULL && ::IsWindow(m_pTopMenu->GetSafeHwnd()))
        return false;
    Reset();
    return true;
}

namespace {

bool IsButtonMessage(UINT nMsg)
{
    // The extra X buttons are not listed, so their messages skip the click handling and are passed
    // on at the end of OnMouseHook.
    switch (nMsg) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
    case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// After an exception inside a hook: the tree closes and the hooks go.
void RecoverFromException()
{
    try {
        CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
        if (CExtPopupMenuWnd* pTop = site.GetTopMenu())
            pTop->MarkTreeClosing();
        // The exception may have left Reset halfway with this flag set; Reset would then return
        // early and leave the tree and hooks in place.
        site.m_bClosing = false;
        site.Reset();
        site.SetHooks(false);
    } catch (...) {
    }
}

bool IsDoubleClick(UINT nMsg)
{
    return nMsg == WM_NCLBUTTONDBLCLK || nMsg == WM_NCRBUTTONDBLCLK || nMsg == WM_NCMBUTTONDBLCLK ||
           nMsg == WM_LBUTTONDBLCLK || nMsg == WM_RBUTTONDBLCLK || nMsg == WM_MBUTTONDBLCLK;
}

bool IsMiniFrame(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

} // namespace

LRESULT CALLBACK CExtPopupMenuSite::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Windows calls the hook with whatever module state is current, and MFC's window handle maps
    // used below depend on that state.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    try {
        return site.OnMouseHook(nCode, wParam, lParam);
    } catch (CException* e) {
        // MFC exceptions caught by pointer must be released with Delete.
        e->Delete();
    } catch (...) {
    }
    RecoverFromException();
    // The handle argument is ignored by Windows, so null will do even though the hook has just
    // been removed.
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK CExtPopupMenuSite::KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    try {
        return site.OnKeyboardHook(nCode, wParam, lParam);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // As for the mouse: the tree is closed first, then the key goes on to the program.
    RecoverFromException();
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CExtPopupMenuSite::OnMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Copied because handling the event may reset the site, which clears the member before passOn
    // runs.
    const HHOOK hHook = m_hMouseHook;
    auto passOn = [&]() { return ::CallNextHookEx(hHook, nCode, wParam, lParam); };
    // Other codes include HC_NOREMOVE, a message that was only peeked at; acting on it would
    // handle the same input twice.
    if (nCode != HC_ACTION)
        return passOn();
    // A tear-off drag sees the mouse first.
    if (CExtPopupMenuWnd::TEAROFFNOTIFICATON* pTearOff = CExtPopupMenuWnd::g_pTearOffNotification) {
        const UINT nMsg = (UINT)wParam;
        const MOUSEHOOKSTRUCT* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        bool bSwallow = false;
        // Double clicks are not offered to the drag and go on to the menu code below.
        if (IsButtonMessage(nMsg) && !IsDoubleClick(nMsg))
            bSwallow = pTearOff->OnHookMouseClick(nMsg, pHook->pt);
        else if (nMsg == WM_MOUSEMOVE)
            bSwallow = pTearOff->OnHookMouseMove(nMsg, pHook->pt);
        else if (nMsg == WM_MOUSEWHEEL)
            bSwallow = pTearOff->OnHookMouseWheel(nMsg, pHook);
        if (bSwallow)
            return 1;
    }
    if (m_pTopMenu == NULL || m_bClosing)
        return passOn();
    // A menu that died without a reset must not lock the user out.
    if (ResetIfInputMenuGone())
        return passOn();
    // A click while a menu opens ends the opening; the click is handled.
    if (IsButtonMessage((UINT)wParam)) {
        FinishOpeningMenus();
        // Ending the opening may have closed the tree, so the earlier check is repeated.
        if (m_pTopMenu == NULL || m_bClosing)
            return passOn();
    }
    CExtPopupMenuWnd* pInput = InputOrDeepestOpenMenu();
    // Happens, for instance, when the mouse moves while a menu animates and no menu has the input
    // yet.
    if (pInput == NULL)
        return 1;
    const UINT nMsg = (UINT)wParam;
    const MOUSEHOOKSTRUCT* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    const CPoint ptScreen = pHook->pt;
    CPoint ptClient = ptScreen;
    ::ScreenToClient(pInput->GetSafeHwnd(), &ptClient);
    if (IsButtonMessage(nMsg)) {
        // The opener's button as it was before this click; a double click
        // forgets it at once.
        CExtBarButton* const pOpener = CExtBarButton::g_pTrackedMenuButton;
        if (IsDoubleClick(nMsg))
            CExtBarButton::g_pTrackedMenuButton = NULL;
        HWND hWndUnder = ::WindowFromPoint(ptScreen);
        LRESULT nHit = HTNOWHERE;
        // Asked only of this thread's windows, because a send to another thread would make the
        // hook wait for it.
        if (hWndUnder != NULL && ::GetWindowThreadProcessId(hWndUnder, NULL) == ::GetCurrentThreadId())
            nHit = ::SendMessageW(hWndUnder, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        // A click on a caption or system menu icon closes the menus and still reaches the frame. A
        // caption release, a mini frame or active desktop composition takes the ordinary path
        // below instead.
        if (hWndUnder != NULL && (nHit == HTCAPTION || nHit == HTSYSMENU) && nMsg != WM_NCLBUTTONUP &&
            !g_PaintManagerHolder.m_DWM.IsCompositionEnabled() && !IsMiniFrame(hWndUnder)) {
            pInput->SetTrackFlags(pInput->GetTrackFlags() | CExtPopupMenuWnd::trackClosed);
            CExtToolControlBar::CancelAllTracking();
            CExtPopupMenuWnd::CloseTrackedMenus();
            return passOn();
        }
        // A press on the button that opened the menu only closes it: the
        // button must not see the press and open the menu again.
        const bool bOnOpener = IsPressOnOpenerButton(nMsg, ptScreen, pOpener);
        bool bNoEat = false;
        const bool bHandled = pInput->TranslateMouseClickEvent(nMsg, ptClient, bNoEat);
        // The translation may have deleted the menu, so its pointer is looked up before its window
        // or flags are read.
        const bool bInputAlive = CExtPopupMenuWnd::IsMenuAlive(pInput) && ::IsWindow(pInput->GetSafeHwnd());
        const bool bSysMenuClick = bInputAlive &&
                                   (pInput->GetTrackFlags() & CExtPopupMenuWnd::trackSystemMenu) != 0 &&
                                   (nMsg == WM_NCLBUTTONDOWN || nMsg == WM_NCLBUTTONDBLCLK) && nHit == HTSYSMENU;
        // A handled click is swallowed, except a press on the system menu icon with bNoEat false,
        // which goes on to the frame.
        if (bHandled && !bOnOpener)
            return !bNoEat && bSysMenuClick ? passOn() : 1;
        if (bNoEat || bSysMenuClick)
            return passOn();
        const bool bPress = nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN;
        if (!bInputAlive) {
            // The menu closed its tree for a press outside it: the press
            // still reaches the window under the cursor, unless it is the
            // opener's button.
            if (m_pTopMenu == NULL && bPress && !bOnOpener && hWndUnder != NULL && ::IsWindow(hWndUnder))
                return passOn();
            return 1;
        }
        if (hWndUnder != NULL) {
            // Walks from the input menu up through its parents, so a click on a parent menu or on
            // a control inside one does not count as outside. Each menu needs its own client
            // coordinates.
            for (CExtPopupMenuWnd* pMenu = pInput; pMenu != NULL; pMenu = pMenu->m_pWndParentMenu) {
                CPoint pt = ptScreen;
                ::ScreenToClient(pMenu->GetSafeHwnd(), &pt);
                if (pMenu->IsPointInMenu(pt))
                    return 1;
                if (hWndUnder == pMenu->GetSafeHwnd() || ::IsChild(pMenu->GetSafeHwnd(), hWndUnder))
                    return 1;
            }
        }
        // The click lies outside the menus: the tree closes.
        CExtPopupMenuWnd* pTop = m_pTopMenu;
        if (pTop == NULL)
            return passOn();
        pTop->MarkTreeClosing();
        pTop->CloseMenuTree(false);
        // CloseMenuTree may already have emptied the site; Reset runs only if a tree is still
        // held.
        if (m_pTopMenu != NULL && !m_bClosing)
            Reset();
        // One press both closes the menus and acts on the window below. The window is checked
        // again because closing the tree may have destroyed it.
        if (bPress && !bOnOpener && hWndUnder != NULL && ::IsWindow(hWndUnder))
            return passOn();
        // Left for clicks that are not client-area presses, such as WM_LBUTTONUP or
        // WM_NCLBUTTONDOWN, and for presses on the opener.
        return CExtPopupMenuWnd::g_bEatClickOnClose ? 1 : passOn();
    }
    if (nMsg == WM_MOUSEMOVE) {
        bool bNoEat = false;
        if (!pInput->TranslateMouseMoveEvent(0, ptClient, bNoEat))
            return passOn();
        // The move is swallowed below, so the window under the cursor is sent WM_SETCURSOR by hand
        // to keep the pointer's shape right.
        HWND hWndUnder = ::WindowFromPoint(ptScreen);
        if (hWndUnder != NULL && ::GetWindowThreadProcessId(hWndUnder, NULL) == ::GetCurrentThreadId()) {
            const LRESULT nHit = ::SendMessageW(hWndUnder, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
            if (::IsWindow(hWndUnder)) {
                // Caption buttons are reported as client area. A border hit such as HTLEFT keeps
                // its code and goes out with WM_NCMOUSEMOVE.
                if (nHit == HTNOWHERE || nHit == HTCLIENT || nHit == HTMINBUTTON || nHit == HTMAXBUTTON ||
                    nHit == HTCLOSE || nHit == HTHELP)
                    ::SendMessageW(hWndUnder, WM_SETCURSOR, (WPARAM)hWndUnder, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                else
                    ::SendMessageW(hWndUnder, WM_SETCURSOR, (WPARAM)hWndUnder, MAKELPARAM(nHit, WM_NCMOUSEMOVE));
            }
        }
        return 1;
    }
    if (nMsg == WM_MOUSEWHEEL) {
        bool bNoEat = false;
        // The arguments differ from an ordinary wheel message: the first is the target window, the
        // second the address of the hook record. The event is passed on only if it was not handled
        // and bNoEat is set.
        if (!pInput->TranslateMouseWheelEvent((WPARAM)pHook->hwnd, lParam, bNoEat) && bNoEat)
            return passOn();
        return 1;
    }
    return passOn();
}

LRESULT CExtPopupMenuSite::OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hHook = m_hKeyboardHook;
    auto passOn = [&]() { return ::CallNextHookEx(hHook, nCode, wParam, lParam); };
    if (nCode != HC_ACTION)
        return passOn();
    // A tear-off drag sees the keys first.
    if (CExtPopupMenuWnd::TEAROFFNOTIFICATON* pTearOff = CExtPopupMenuWnd::g_pTearOffNotification)
        if (pTearOff->OnHookKey((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
            return 1;
    if (m_pTopMenu != NULL && !m_bClosing && ResetIfInputMenuGone())
        return passOn();
    // A key pressed while a menu opens ends the opening at once; the key is
    // then handled by the menu that has the input.
    if ((lParam & 0x80000000) == 0)
        FinishOpeningMenus();
    // Tested again because ending an opening may have reset the site.
    CExtPopupMenuWnd* pInput = m_pTopMenu != NULL && !m_bClosing ? InputOrDeepestOpenMenu() : NULL;
    if (pInput != NULL) {
        // Bit 31 marks a key release. Menus act on presses, so releases are swallowed while one
        // has the input.
        if ((lParam & 0x80000000) != 0)
            return 1;
        bool bInEdit = false;
        if (HWND hFocus = ::GetFocus()) {
            // Focus on a child of a menu means the user types into a control there, and the
            // interval check below must not drop characters.
            CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(hFocus));
            bInEdit = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
        }
        const DWORD dwNow = CExtPopupClock::GetMilliseconds();
        // The signed difference survives the clock's wrap: from 0xFFFFFFF0 to 0x00000010 it is 32.
        // A dropped key leaves the stored time alone, so a held key gets through again once the
        // interval has passed.
        if (!bInEdit && m_dwLastKeyTime != 0 && (int)(dwNow - m_dwLastKeyTime) >= 0 &&
            (int)(dwNow - m_dwLastKeyTime) < CExtPopupMenuWnd::g_nMinKeyInterval)
            return 1;
        // Zero stands for "no key yet", so a clock reading of 0 is stored as 1.
        m_dwLastKeyTime = dwNow != 0 ? dwNow : 1;
        bool bNoEat = false;
        if (pInput->TranslateKeyboardEvent((UINT)wParam, LOWORD(lParam), HIWORD(lParam), bNoEat))
            return 1;
        return bNoEat ? passOn() : 1;
    }
    if (!CExtToolControlBar::g_bMenuTracking && (lParam & 0x80000000) != 0) {
        static const int s_keys[] = {VK_MENU, VK_RMENU, VK_LMENU, VK_CONTROL, VK_RCONTROL,
                                     VK_LCONTROL, VK_SHIFT, VK_RSHIFT, VK_LSHIFT};
        // Bit 29 is set while Alt is down; the high bit of GetKeyState marks a key as held.
        bool bModifier = (lParam & 0x20000000) != 0;
        for (int nKey : s_keys)
            bModifier = bModifier || (::GetKeyState(nKey) & 0x8000) != 0;
        if (bModifier) {
            // Reached when no menu of the site takes the key; releasing a key with a modifier held
            // closes the tracked menus, and the key still goes on.
            CExtPopupMenuWnd::CloseTrackedMenus();
            return passOn();
        }
    }
    // Keys while no menu takes them: passed on when the site holds nothing.
    if (m_pTopMenu == NULL)
        return passOn();
    // The site still holds a tree but no menu can take the key, as while it is closing, so the key
    // must not leak into the program.
    return 1;
}
