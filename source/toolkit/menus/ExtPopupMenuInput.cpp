// What a tracked popup menu does with the mouse and keyboard messages the
// site's hooks hand it: offer each to the command receiver first, then move
// the highlight, open and close sub-menus, scroll, invoke items and answer
// access keys; item tips and key tips.
#include <algorithm>

#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtKeyState.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"

namespace {

using popup_menu_life::HasWindow;
using popup_menu_life::MenuLife;
using popup_menu_life::ReceiverTookOrMenuDied;

// The window that gets the translation messages, or null when the popup is not a CExtPopupMenuWnd
// or its command target has no live window. The Notify methods treat null as "not handled", so the
// menu then goes on with its own processing.
HWND TranslationReceiver(CExtPopupBaseWnd* pPopup)
{
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pPopup);
    if (pMenu == NULL)
        return NULL;
    HWND hWnd = pMenu->GetCommandTargetHwnd();
    return hWnd != NULL && ::IsWindow(hWnd) ? hWnd : NULL;
}

// The high bit tells whether the key is down at this moment; the low bit of GetAsyncKeyState is
// masked off because it says something else.
bool IsKeyDownAsync(int nVirtKey) { return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }

// True for a direct child only. The WS_CHILD test is needed because GetParent returns the owner
// for a popup window, which would make an owned window look like a child.
bool IsChildOf(HWND hWnd, HWND hWndParent)
{
    return hWnd != NULL && hWndParent != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0 &&
           ::GetParent(hWnd) == hWndParent;
}

// Posted by TranslateMouseClickEvent with the screen point in lParam, so the resize begins from
// the message queue after the click has been dealt with.
const UINT kMsgStartResize = WM_USER + 98;

// The framework's prompt string of a system command.
UINT SystemCommandPromptId(UINT nCmdId)
{
    // The ids follow the command values: subtract 0xF000, divide by 16 and add 0xEF00. SC_RESTORE
    // is 0xF120, which gives 0x12 and so 0xEF12. Zero means that the id is no system command
    // listed here, and GetTipText then tries its next source.
    switch (nCmdId) {
    case SC_SIZE: return 0xEF00;
    case SC_MOVE: return 0xEF01;
    case SC_MINIMIZE: return 0xEF02;
    case SC_MAXIMIZE: return 0xEF03;
    case SC_NEXTWINDOW: return 0xEF04;
    case SC_PREVWINDOW: return 0xEF05;
    case SC_CLOSE: return 0xEF06;
    case SC_RESTORE: return 0xEF12;
    case SC_TASKLIST: return 0xEF13;
    default: return 0;
    }
}

} // namespace

// ---- translation records ----

bool CExtPopupBaseWnd::TranslateKeyboardEventData::Notify()
{
    HWND hWnd = TranslationReceiver(m_pPopup);
    if (hWnd == NULL)
        return false;
    // The flag is cleared before sending, so an answer left in the record from before cannot be
    // taken for a new one. The receiver answers by setting it through the pointer in wParam; the
    // result of SendMessage is not used. The send is synchronous, so the record may live on the
    // caller's stack.
    m_nFlags &= ~translateHandled;
    ::SendMessageW(hWnd, g_nMsgTranslateKeyboardEvent, (WPARAM)this, 0);
    return (m_nFlags & translateHandled) != 0;
}

bool CExtPopupBaseWnd::TranslateMouseEventData::Notify(bool bMouseMove)
{
    HWND hWnd = TranslationReceiver(m_pPopup);
    if (hWnd == NULL)
        return false;
    // Same protocol as for the keyboard record; only the message differs, so that a receiver can
    // tell plain movement from button events.
    m_nFlags &= ~translateHandled;
    ::SendMessageW(hWnd, bMouseMove ? g_nMsgTranslateMouseMoveEvent : g_nMsgTranslateMouseClickEvent, (WPARAM)this,
                   0);
    return (m_nFlags & translateHandled) != 0;
}

bool CExtPopupBaseWnd::TranslateMouseWheelEventData::Notify()
{
    HWND hWnd = TranslationReceiver(m_pPopup);
    if (hWnd == NULL)
        return false;
    m_nFlags &= ~translateHandled;
    ::SendMessageW(hWnd, g_nMsgTranslateMouseWheelEvent, (WPARAM)this, 0);
    return (m_nFlags & translateHandled) != 0;
}

// ---- item tips and key tips ----

CString CExtPopupMenuWnd::MENUITEMDATA::GetTipText() const
{
    // The sources are tried in order: the item's own text, the prompt of a system command, then
    // the tooltip of the registered command. Sub-menu items and separators give an empty text,
    // which ShowItemTip takes as no tip.
    if (IsPopup() || IsSeparator())
        return CString();
    if (!m_sTipText.IsEmpty())
        return m_sTipText;
    if (const UINT nPromptId = SystemCommandPromptId(m_nCmdID)) {
        CString sPrompt;
        // The toolkit's resources come first and the module's string table is the fallback. If
        // both fail the text stays empty and no tip is shown.
        if (!g_ResourceManager->LoadString(sPrompt, nPromptId) || sPrompt.IsEmpty())
            sPrompt.LoadString(nPromptId);
        // A framework prompt holds a long text and a short one separated by a line feed. The part
        // before the last feed is kept: "Close the window\nClose" gives "Close the window".
        const int nLastFeed = sPrompt.ReverseFind(L'\n');
        if (nLastFeed >= 0)
            sPrompt = sPrompt.Left(nLastFeed);
        return sPrompt;
    }
    if (CExtCmdItem* pCmd = GetCmd())
        return pCmd->m_sTipTool;
    return CString();
}

// Shows the item's tip text in the tip window over the item.
static void ShowItemTip(CExtPopupMenuWnd* pMenu, int nIndex)
{
    // Only the menu that holds the input shows item tips, so a parent that is merely on the path
    // to an open sub-menu stays quiet.
    if (!CExtPopupMenuWnd::g_bMenuScreenTips || pMenu->AreTipsSuppressed() ||
        CExtPopupMenuWnd::GetInputMenu() != pMenu)
        return;
    const CString sText = pMenu->GetItemData(nIndex).GetTipText();
    if (sText.IsEmpty())
        return;
    // The two conversions below treat left/top and right/bottom as two POINTs, which works because
    // a RECT stores its four members in that order.
    CRect rcItem = pMenu->GetItemRect(nIndex, true);
    ::ClientToScreen(pMenu->m_hWnd, (POINT*)&rcItem.left);
    ::ClientToScreen(pMenu->m_hWnd, (POINT*)&rcItem.right);
    CExtPopupMenuTipWnd* pTip = CExtPopupMenuWnd::GetSite().GetTipWnd();
    if (pTip == NULL)
        return;
    // A tip already up for the same menu, rectangle and text is left alone, so repeated calls for
    // one item do not show it again.
    if (pTip->IsTipVisible() && pTip->GetOwnerHwnd() == pMenu->m_hWnd && ::EqualRect(&pTip->GetItemRect(), &rcItem) &&
        pTip->GetText() == sText)
        return;
    pTip->SetText(sText);
    pTip->ShowTip(pMenu, rcItem);
}

// ---- mouse move ----

bool CExtPopupMenuWnd::TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat)
{
    (void)nFlags;
    if (!HasWindow(this))
        return false;
    // Moves during the opening animation are swallowed. A click or a key ends the animation
    // instead, as the two other translate methods do.
    if (!IsAnimationFinished())
        return true;
    // While the menu is being resized the move is passed on unhandled, and no highlight changes.
    if (m_bResizing) {
        bNoEat = true;
        return false;
    }
    CExtPopupMenuSite& site = GetSite();
    const bool bOwnInput = (GetTrackFlags() & trackOwnInput) != 0;
    // A menu with trackOwnInput works without being in the site's chain, so an empty site does not
    // stop it; a closing or animating site does.
    if (site.IsClosing() || (site.IsEmpty() && !bOwnInput) || site.IsAnimating())
        return true;
    // Callbacks, selection changes and the receiver can destroy this menu. The guard is asked
    // after such calls, and no member may be touched once it reports the menu dead.
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, WM_MOUSEMOVE, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, true))
            return true;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    // A child window under the cursor, such as the in-place edit, gets the move itself.
    if (IsChildOf(hWndUnder, m_hWnd)) {
        bNoEat = true;
        return false;
    }
    // While a child holds the focus, moves elsewhere are swallowed, so the highlight stays on the
    // item being edited.
    if (IsChildOf(::GetFocus(), m_hWnd))
        return true;

    // Outside this menu the move is offered first to the parent, in the parent's client
    // coordinates. If the parent declines, the code looks for a deeper sub-menu under the cursor,
    // and failing that it may drop the highlight.
    if (!IsPointInMenu(point)) {
        if (CExtPopupMenuWnd* pParent = m_pWndParentMenu) {
            if (HasWindow(pParent)) {
                // The move that showing this sub-menu under a motionless
                // cursor produces changes nothing.
                if (ptScreen.x == m_ptLastCursor.x && ptScreen.y == m_ptLastCursor.y) {
                    // The remembered position is replaced by a point the cursor is not expected to
                    // reach, so the move is ignored once and a later one at the same place counts.
                    m_ptLastCursor = CPoint(-32767, -32767);
                    return true;
                }
                POINT ptParent = ptScreen;
                ::ScreenToClient(pParent->m_hWnd, &ptParent);
                // The parent works on its own copy of the flag, which is taken over only when it
                // handled the move; a refusal leaves the caller's flag as it was.
                bool bParentNoEat = bNoEat;
                if (pParent->TranslateMouseMoveEvent(nFlags, ptParent, bParentNoEat)) {
                    bNoEat = bParentNoEat;
                    if (!life.Died())
                        m_nLastMouseItem = -1;
                    return !bParentNoEat;
                }
                if (life.Died())
                    return true;
            }
        }
        if (GetInputMenu() == this && hWndUnder != NULL) {
            HWND hWndTop = hWndUnder;
            // WindowFromPoint may return a control inside a menu, so the walk climbs to the first
            // window that is not a child before asking whether it is a menu.
            while ((::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(hWndTop) != NULL)
                hWndTop = ::GetParent(hWndTop);
            CExtPopupMenuWnd* pUnder = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(hWndTop));
            bool bInChain = false;
            // Climbs from the menu under the cursor towards the root. Meeting this menu proves
            // that the other one is this menu or a descendant of it.
            for (CExtPopupMenuWnd* p = pUnder; p != NULL && !bInChain; p = p->m_pWndParentMenu)
                bInChain = p == this;
            if (pUnder != NULL && bInChain) {
                // The cursor is over a deeper sub-menu of this chain: every
                // item on the path is highlighted again.
                CExtPopupMenuWnd* pChild = NULL;
                // The walk goes on past this menu up to the root. pChild trails one step behind p,
                // so each parent can look up the item that leads to the menu below it. Pending
                // opens and delayed closes are cancelled on the way, as a timer left running could
                // close a sub-menu the cursor is in.
                for (CExtPopupMenuWnd* p = pUnder; p != NULL; pChild = p, p = p->m_pWndParentMenu) {
                    p->m_nPendingItemIndex = -1;
                    if (HasWindow(p)) {
                        ::KillTimer(p->m_hWnd, timerSubMenuOpen);
                        ::KillTimer(p->m_hWnd, timerSubMenuClose);
                    }
                    p->m_bDelayedClose = false;
                    p->m_nLastMouseItem = -1;
                    if (pChild != NULL) {
                        const int nItem = p->FindSubMenuItemIndex(pChild);
                        if (nItem >= 0 && nItem != p->m_nCurIndex) {
                            // SelectItem can end the menus. Going on to p->m_pWndParentMenu after
                            // that would read a destroyed object, so the walk stops at once.
                            MenuLife parentLife(p);
                            p->SelectItem(nItem, true, true, false, true);
                            if (parentLife.Died())
                                return true;
                        }
                        p->m_nLastMouseItem = nItem;
                    }
                }
                if (IsMenuAlive(pUnder))
                    pUnder->TakeInput();
                return true;
            }
        }
        if (m_nCurIndex >= 0) {
            bool bDeselect = false;
            // With a previous mouse item the highlight came from the mouse and goes when the
            // cursor leaves, unless the current item's sub-menu is open with an item of its own
            // current, since the path to it must stay lit.
            if (m_nLastMouseItem >= 0) {
                bDeselect = true;
                if (m_nCurIndex < GetItemCount()) {
                    const MENUITEMDATA& item = m_arrItems[m_nCurIndex];
                    if (item.IsPopup() && item.m_pWndChild != NULL && HasWindow(item.m_pWndChild) &&
                        item.m_pWndChild->m_nCurIndex >= 0)
                        bDeselect = false;
                }
            } else {
                // Without a previous mouse item the highlight may come from the keyboard. It is
                // kept when Alt is down or when tracking was started from the keyboard.
                bDeselect = !IsKeyDownAsync(VK_MENU) && (GetTrackFlags() & trackFromKeyboard) == 0;
            }
            if (bDeselect) {
                DeselectCurrentItem(true, true, false);
                if (life.Died())
                    return true;
            }
        }
        m_nLastMouseItem = -1;
        return false;
    }

    const int nHit = HitTest(point);
    // Hovering over the expand area starts the hover timer once: the counter goes from 0 to 1
    // here, so further moves over the area do not restart the 30 ms period.
    if (nHit == areaExpand) {
        DeselectCurrentItem(true, true, false);
        if (life.Died())
            return true;
        TakeInput();
        if (g_bMenuExpandAfterDelay && m_nExpandHoverCounter == 0) {
            ::SetTimer(m_hWnd, timerExpandHover, 30, NULL);
            m_nExpandHoverCounter = 1;
        }
        return true;
    }
    if (nHit == areaTearOff) {
        DeselectCurrentItem(true, true, false);
        if (life.Died())
            return true;
        TakeInput();
        ::SetCursor(::LoadCursorW(NULL, IDC_SIZEALL));
        if (g_bMenuScreenTips && GetInputMenu() == this && !m_bTipsSuppressed) {
            CString sText;
            if (!g_ResourceManager->LoadString(sText, 30402) || sText.IsEmpty())
                sText = L"Drag to make this menu float";
            CRect rc = GetItemRect(areaTearOff);
            ::ClientToScreen(m_hWnd, (POINT*)&rc.left);
            ::ClientToScreen(m_hWnd, (POINT*)&rc.right);
            CExtPopupMenuTipWnd* pTip = GetSite().GetTipWnd();
            // The tip is shown again only if it is hidden or sits at another rectangle, so moving
            // along the caption does not restart it.
            if (pTip != NULL && !(pTip->IsTipVisible() && ::EqualRect(&pTip->GetItemRect(), &rc))) {
                pTip->SetText(sText);
                pTip->SetTipStyle(CExtPopupMenuTipWnd::styleRectAboveNoIcon);
                pTip->ShowTip(this, rc);
            }
        }
        return true;
    }
    // StartScrolling is given the hit code whatever it is; true means that the move was used for
    // scrolling. False can also follow the menu's end, hence the separate test below.
    if (StartScrolling(nHit))
        return true;
    if (life.Died())
        return true;
    // The item losing the highlight is invalidated here, before the early returns below for ribbon
    // buttons and for areas that are not items.
    if (nHit != m_nCurIndex && m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
        const CRect rc = GetItemRect(m_nCurIndex, false);
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    }
    if (nHit == areaRibbonFirst || nHit == areaRibbonSecond) {
        DeselectCurrentItem(true, true, true);
        if (!life.Died())
            TakeInput();
        return false;
    }
    if (nHit < 0)
        return false;
    const int nPrevCur = m_nCurIndex;
    if (nHit == nPrevCur)
        return false;
    bool bDone = false;
    // Called with -1 first, before the new item is considered. ScheduleItemExpand reports through
    // bDone, which is reset before the second call so that this answer does not count for the new
    // item.
    ScheduleItemExpand(-1, bDone);
    if (life.Died())
        return true;
    const bool bPopup = m_arrItems[nHit].IsPopup();
    bDone = false;
    if (bPopup) {
        ScheduleItemExpand(nHit, bDone);
        if (life.Died())
            return true;
    }
    // bDone set for a sub-menu item means that the scheduling has taken care of it, so the direct
    // selection is skipped.
    if (!bDone) {
        TakeInput();
        SelectItem(nHit, false, true, false, true);
        if (life.Died())
            return true;
    }
    m_nLastMouseItem = nHit;
    if (bPopup && !bDone) {
        HideTips();
        if (life.Died())
            return true;
        // The item is read again from the array after SelectItem and HideTips rather than through
        // a reference kept across them. Opening is scheduled only if the sub-menu has no window
        // yet.
        const CExtPopupMenuWnd* pSub = m_arrItems[nHit].m_pWndChild;
        if (!HasWindow(pSub)) {
            bool bScheduled = false;
            ScheduleItemExpand(nHit, bScheduled);
        }
        return true;
    }
    if (!bPopup)
        ShowItemTip(this, nHit);
    return nHit != nPrevCur;
}

// ---- mouse buttons ----

static bool IsButtonUp(UINT nMessage) { return nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP; }

// Double-click messages are not counted as presses; the resize test in TranslateMouseClickEvent
// lists them for itself.
static bool IsButtonPress(UINT nMessage)
{
    return nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN ||
           nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCMBUTTONDOWN;
}

// Whether the bar button is a menu bar's MDI document button (told by its
// class name, so that menus need not know the menu bar's classes).
static bool IsMdiDocButton(const CExtBarButton* pButton)
{
    if (pButton == NULL)
        return false;
    // The walk up the runtime classes also accepts classes derived from the named one. It ends at
    // the root class, whose base is null.
    for (const CRuntimeClass* pClass = pButton->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (lstrcmpA(pClass->m_lpszClassName, "CExtBarMdiDocButton") == 0)
            return true;
    return false;
}

// Whether the screen point lies on the button whose menu its toolbar is
// tracking.
static bool IsOverTrackedBarButton(POINT ptScreen)
{
    CExtToolControlBar* pBar = NULL;
    CExtBarButton* pButton = CExtPopupMenuSite::BarButtonAt(ptScreen, &pBar);
    // A tracking index below zero means that no button is tracked, so it is tested before it is
    // used to fetch the button.
    return pButton != NULL && pBar != NULL && pBar->m_nTrackingButtonIndex >= 0 &&
           pBar->GetButton(pBar->m_nTrackingButtonIndex) == pButton;
}

bool CExtPopupMenuWnd::TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    CExtPopupMenuSite& site = GetSite();
    // A click while a menu opens ends the opening and is then handled.
    if (!site.IsClosing() && (site.IsAnimating() || !IsAnimationFinished())) {
        // This guard covers only the finishing of the opening. A second one is made further down
        // for the click itself.
        MenuLife life(this);
        site.FinishOpeningMenus();
        if (!life.Died())
            FinishOpenAnimation();
        if (life.Died() || !HasWindow(this))
            return true;
    }
    const bool bOwnInput = (GetTrackFlags() & trackOwnInput) != 0;
    if (site.IsClosing() || (site.IsEmpty() && !bOwnInput) || site.IsAnimating()) {
        // A click that comes while nothing can be tracked is normally swallowed; for a system menu
        // it is let through.
        if ((GetTrackFlags() & trackSystemMenu) != 0) {
            bNoEat = true;
            return false;
        }
        return true;
    }
    MenuLife life(this);
    {
        // The receiver sees the click before any hit testing, with the point still in client
        // coordinates. If it takes the click, or its handler ends the menu, nothing below runs.
        TranslateMouseEventData data(this, bNoEat, nMessage, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, false))
            return true;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    if (IsResizableMenu()) {
        // The menu's own WM_NCHITTEST answer decides whether the point is on a sizing border.
        // HTLEFT to HTBOTTOMRIGHT are the consecutive codes 10 to 17, which cover the four sides
        // and four corners.
        const LRESULT nHitCode = ::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        if (life.Died())
            return true;
        if (nHitCode >= HTLEFT && nHitCode <= HTBOTTOMRIGHT) {
            const bool bPress = nMessage == WM_LBUTTONDOWN || nMessage == WM_NCLBUTTONDOWN ||
                                nMessage == WM_LBUTTONDBLCLK || nMessage == WM_NCLBUTTONDBLCLK;
            // Left presses and double-clicks start the resize. Other button messages on the border
            // are swallowed without effect, so they neither close the menu nor hit an item.
            if (bPress)
                ::PostMessageW(m_hWnd, kMsgStartResize, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
            bNoEat = false;
            return true;
        }
    }
    HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if (IsChildOf(hWndUnder, m_hWnd)) {
        bNoEat = true;
        return false;
    }

    // The MDI document button of a menu bar opens its own menu: this one
    // closes and the press reaches the button.
    if (IsButtonPress(nMessage) && IsMdiDocButton(CExtPopupMenuSite::BarButtonAt(ptScreen))) {
        CloseMenuTree(false);
        bNoEat = true;
        return false;
    }

    if (!IsPointInMenu(point)) {
        CExtPopupMenuTipWnd* pTip = site.m_pWndToolTip;
        // A click on the tip window counts as neither inside nor outside: it is swallowed and the
        // menu stays open.
        if (pTip != NULL && pTip->GetSafeHwnd() != NULL && hWndUnder == pTip->GetSafeHwnd())
            return true;
        if (CExtPopupMenuWnd* pParent = m_pWndParentMenu) {
            if (!HasWindow(pParent))
                return false;
            POINT ptParent = ptScreen;
            ::ScreenToClient(pParent->m_hWnd, &ptParent);
            // The click climbs the chain one parent at a time through this recursion. When the
            // parent declines it or wants it passed on, that verdict is handed down unchanged and
            // this menu does nothing more.
            bool bParentNoEat = bNoEat;
            const bool bHandled = pParent->TranslateMouseClickEvent(nMessage, ptParent, bParentNoEat);
            if (!bHandled || bParentNoEat) {
                bNoEat = bParentNoEat;
                return false;
            }
            if (life.Died())
                return true;
            CExtPopupMenuWnd* pRoot = this;
            while (pRoot->m_pWndParentMenu != NULL)
                pRoot = pRoot->m_pWndParentMenu;
            if (HasWindow(pRoot))
                ::PostMessageW(pRoot->m_hWnd, WM_CANCELMODE, 0, 0);
            // Fading is switched off for this one close by setting the step count to -1. The old
            // value goes back only if the menu object outlived CloseMenuTree.
            const int nKept = m_nFadeOutSteps;
            m_nFadeOutSteps = -1;
            CloseMenuTree(false);
            if (IsMenuAlive(this))
                m_nFadeOutSteps = nKept;
            return true;
        }
        if (nMessage == WM_NCLBUTTONUP) {
            BOOL bComposition = FALSE;
            typedef HRESULT(WINAPI * DwmIsCompositionEnabledFn)(BOOL*);
            // The function is looked up at run time in dwmapi.dll if that is already loaded.
            // Without it bComposition stays FALSE and the release is handled as without
            // composition.
            if (HMODULE hDwm = ::GetModuleHandleW(L"dwmapi.dll"))
                if (auto pfn = (DwmIsCompositionEnabledFn)(void*)::GetProcAddress(hDwm, "DwmIsCompositionEnabled"))
                    pfn(&bComposition);
            if (bComposition)
                return true;
        }
        if (nMessage == WM_LBUTTONUP || nMessage == WM_RBUTTONUP) {
            // The button that opened the menu may still be down when the menu appears. Its release
            // outside is used up here, and only a later one closes the menu. During menu tracking
            // a release over the tracked bar button does not close it either.
            const bool bWasDown = m_bOpenedWithButtonDown;
            m_bOpenedWithButtonDown = false;
            if (CExtToolControlBar::g_bMenuTracking && !bWasDown && !IsOverTrackedBarButton(ptScreen)) {
                CloseMenuTree(false);
            }
            return true;
        }
        CloseMenuTree(false);
        return false;
    }

    const int nHit = HitTest(point);
    if (nHit == areaTearOff && HasTearOffCaption()) {
        // A release over the caption is swallowed; any other button starts
        // tearing the menu off.
        if (nMessage != WM_LBUTTONUP && nMessage != WM_NCLBUTTONUP)
            TearOffNow();
        return true;
    }
    if (nHit < 0) {
        if (IsButtonUp(nMessage)) {
            // Scroll areas have negative hit codes, so a release is offered to StartScrolling
            // before the other special areas are looked at.
            const bool bTook = StartScrolling(nHit);
            if (bTook || life.Died())
                return true;
        }
        if (nHit == areaRibbonFirst || nHit == areaRibbonSecond) {
            if (IsButtonUp(nMessage)) {
                InvokeRibbonFileMenuButton(nHit);
            } else if (IsButtonPress(nMessage)) {
                // The press only shows the button pressed.
                const CRect rcButton = GetItemRect(nHit);
                ::InvalidateRect(m_hWnd, &rcButton, FALSE);
                ::UpdateWindow(m_hWnd);
            }
            return true;
        }
        if (IsButtonUp(nMessage)) {
            if (nHit == areaExpand) {
                if (m_bHasHiddenItems && !m_bExpanded)
                    ExpandMenu();
                // The release is swallowed even if there is nothing left to expand, so it does not
                // reach the closing code below.
                return true;
            }
            if (nHit == areaScrollUp || nHit == areaScrollDown)
                return true;
            if (nMessage == WM_NCLBUTTONUP) {
                CloseMenuTree(false);
                return true;
            }
        }
        // For a top-level root menu, a press inside the excluded rectangle closes the tree and is
        // swallowed, so the same press cannot act on whatever lies there.
        if (!IsButtonUp(nMessage) && m_pWndParentMenu == NULL && m_bTopLevel && m_bHasExclude &&
            m_rcExclude.PtInRect(ptScreen)) {
            CloseMenuTree(false);
            return true;
        }
        // Listed button messages over no item are reported as unhandled. The rest, such as a
        // right-button release or a double-click, are swallowed.
        switch (nMessage) {
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            return false;
        default:
            bNoEat = false;
            return true;
        }
    }
    // Items act on the left button's release. Presses and the other buttons are swallowed over an
    // item, which keeps the menu open until then.
    if (!IsButtonUp(nMessage))
        return true;
    MENUITEMDATA& item = m_arrItems[nHit];
    // A disabled item, a separator or a hidden item only loses the highlight; the menu stays open.
    if (!item.IsEnabled() || item.IsSeparator() || !item.IsDisplayed()) {
        DeselectCurrentItem(true, true, false);
        if (!life.Died())
            TakeInput();
        return true;
    }
    if (item.IsInplaceEdit() && !item.IsPopup() && !IsHelpMode(NULL, 0, 0)) {
        TakeInput();
        SelectItem(nHit, false, true);
        if (!life.Died())
            ShowInplaceEdit(nHit);
        return true;
    }
    if (item.IsPopup()) {
        CExtPopupMenuWnd* pSub = item.m_pWndChild;
        // If the sub-menu is already open there is nothing to do; otherwise the selection below is
        // asked to open it.
        if (HasWindow(pSub))
            return false;
        SelectItem(nHit, true, true);
        if (!life.Died())
            TakeInput();
        return true;
    }
    // An item with a check callback toggles and leaves the menu open. The callback may end the
    // menu, so the redraw waits for the guard.
    if (item.m_pCbItemCheck != NULL && !IsHelpMode(NULL, 0, 0)) {
        item.m_pCbItemCheck(this, &item);
        if (!life.Died())
            ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return true;
    }
    if (!item.IsExecutable()) {
        CloseMenuTree(false);
        return true;
    }
    CExtPopupMenuWnd* pRoot = this;
    while (pRoot->m_pWndParentMenu != NULL)
        pRoot = pRoot->m_pWndParentMenu;
    // The root records how the tree was opened, so the flag is read and cleared there whichever
    // menu the click hits. If the menu was opened by a press at (200, 150), a release at that very
    // point runs nothing; a release at (201, 150), or a second one at the same point, does.
    const bool bWasDown = pRoot->m_bOpenedWithButtonDown;
    pRoot->m_bOpenedWithButtonDown = false;
    if (bWasDown && ptScreen.x == pRoot->m_ptCursorAtOpen.x && ptScreen.y == pRoot->m_ptCursorAtOpen.y)
        return true;
    // A click callback that returns true has done the whole job, and the normal execution is
    // skipped.
    if (item.m_pCbItemClick != NULL && item.m_pCbItemClick(this, &item))
        return true;
    if (life.Died())
        return true;
    MarkTreeClosing();
    // The copy is made after the callback, so it carries changes the callback made to the item. It
    // also keeps ExecuteItem from depending on an entry of the menu's array while the tree is
    // closing.
    const MENUITEMDATA chosen = item;
    ExecuteItem(chosen);
    return true;
}

// ---- keyboard ----

// Carries out the current item as Enter or an access key does; false when
// the item is none of the kinds that act.
static bool ActivateItem(CExtPopupMenuWnd* pMenu, int nIndex, bool bFromAccessKey)
{
    // The reference is valid only while the menu and its item array are. After a callback the code
    // therefore asks IsMenuAlive before using either.
    CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(nIndex);
    if (item.IsInplaceEdit() && !item.IsPopup()) {
        pMenu->ShowInplaceEdit(nIndex);
        return true;
    }
    if (item.m_pCbItemCheck != NULL) {
        if (!pMenu->IsHelpMode(NULL, 0, 0)) {
            item.m_pCbItemCheck(pMenu, &item);
            if (CExtPopupMenuWnd::IsMenuAlive(pMenu) && HasWindow(pMenu))
                ::RedrawWindow(pMenu->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        // In help mode the callback is skipped, but the key still counts as used.
        return true;
    }
    if (item.IsExecutable() && item.IsEnabled()) {
        // An access key does not run an item of a menu that has lost the input, unless that menu
        // tracks its own input. The key is swallowed all the same.
        if (bFromAccessKey && CExtPopupMenuWnd::GetInputMenu() != pMenu &&
            (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackOwnInput) == 0)
            return true;
        if (item.m_pCbItemClick != NULL && item.m_pCbItemClick(pMenu, &item))
            return true;
        if (!CExtPopupMenuWnd::IsMenuAlive(pMenu))
            return true;
        pMenu->MarkTreeClosing();
        const CExtPopupMenuWnd::MENUITEMDATA chosen = item;
        pMenu->ExecuteItem(chosen);
        return true;
    }
    return false;
}

// The character a virtual key types with the keyboard's current state.
static WCHAR TranslateAccessKey(UINT nChar)
{
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return 0;
    // Modifiers do not change the access character.
    keyState[VK_CONTROL] = keyState[VK_LCONTROL] = keyState[VK_RCONTROL] = 0;
    // With Ctrl left in the state, Ctrl+S would give the control character 0x13 instead of a
    // letter. Shift and Caps Lock are kept, and their effect on letter case is undone by the
    // uppercase step at the end.
    keyState[VK_MENU] = keyState[VK_LMENU] = keyState[VK_RMENU] = 0;
    const UINT nScan = ::MapVirtualKeyW(nChar, 0);
    HKL hkl = ::GetKeyboardLayout(::GetCurrentThreadId());
    WCHAR buffer[8] = {};
    // A result of 1 is the one accepted. Zero means that the key has no character, and a negative
    // value means a dead key; both give 0, which the caller takes as no access key.
    const int nResult = ::ToUnicodeEx(nChar, nScan, keyState, buffer, 1, 1, hkl);
    if (nResult != 1)
        return 0;
    // CharUpperW converts a single character when the upper part of the pointer value is zero, and
    // returns it the same way, hence the casts.
    return (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)buffer[0]);
}

bool CExtPopupMenuWnd::TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    // Unlike in the mouse methods, a key for a menu without a window or in the middle of a resize
    // is swallowed.
    if (!HasWindow(this) || m_bResizing)
        return true;
    // A key pressed while the menu opens ends the opening and is handled,
    // so that quick typing is never lost.
    CExtPopupMenuSite& site = GetSite();
    if (!site.IsClosing() && (site.IsAnimating() || !IsAnimationFinished())) {
        MenuLife life(this);
        site.FinishOpeningMenus();
        if (!life.Died())
            FinishOpenAnimation();
        if (life.Died() || !HasWindow(this))
            return true;
    }
    const bool bOwnInput = (GetTrackFlags() & trackOwnInput) != 0;
    if (site.IsClosing() || (site.IsEmpty() && !bOwnInput) || site.IsAnimating())
        return true;
    MenuLife life(this);
    {
        TranslateKeyboardEventData data(this, bNoEat, nChar, nRepCnt, nFlags);
        if (ReceiverTookOrMenuDied(data, bNoEat, life))
            return true;
    }
    const bool bAlt = IsKeyDownAsync(VK_MENU);
    const bool bCtrl = IsKeyDownAsync(VK_CONTROL);
    const bool bShift = IsKeyDownAsync(VK_SHIFT);

    HWND hWndFocus = ::GetFocus();
    // With the focus in a child, normally the in-place edit, the menu turns clipboard and
    // selection shortcuts into messages to it. Other keys set bNoEat, so they reach the edit as
    // ordinary typing.
    if (IsChildOf(hWndFocus, m_hWnd)) {
        // Alt cancels the menu. The message is posted, so the cancel runs after this key has been
        // dealt with.
        if (bAlt) {
            ::PostMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
            return true;
        }
        switch (nChar) {
        // Moving the focus back to the menu is what takes the user out of the edit; the menu
        // itself stays open.
        case VK_ESCAPE: ::SetFocus(m_hWnd); break;
        case VK_INSERT:
            if (bCtrl)
                ::SendMessageW(hWndFocus, WM_COPY, 0, 0);
            else if (bShift)
                ::SendMessageW(hWndFocus, WM_PASTE, 0, 0);
            else
                bNoEat = true;
            break;
        case 'C':
            if (bCtrl)
                ::SendMessageW(hWndFocus, WM_COPY, 0, 0);
            else
                bNoEat = true;
            break;
        case 'X':
            if (bCtrl)
                ::SendMessageW(hWndFocus, WM_CUT, 0, 0);
            else
                bNoEat = true;
            break;
        case VK_DELETE:
            ::SendMessageW(hWndFocus, bShift ? WM_CUT : CInPlaceEditWnd::g_nMsgDeleteSelection, 0, 0);
            break;
        case 'V':
            if (bCtrl)
                ::SendMessageW(hWndFocus, WM_PASTE, 0, 0);
            else
                bNoEat = true;
            break;
        case 'A':
            if (bCtrl)
                ::SendMessageW(hWndFocus, CInPlaceEditWnd::g_nMsgSelectAll, 0, 0);
            else
                bNoEat = true;
            break;
        default: bNoEat = true; break;
        }
        return !bNoEat;
    }

    const bool bButtonLayout = IsButtonLayout();
    const bool bCurRowMark = m_nCurIndex >= 0 && m_nCurIndex < GetItemCount() && IsRowEndAfter(m_nCurIndex);
    // Tab is rewritten as an arrow key and handled by the same switch. In a button layout with the
    // current item at a row end, Down would move by rows, so Right is used to reach the next item;
    // Shift reverses the direction.
    if (nChar == VK_TAB && !bCtrl && !bAlt) {
        if (bButtonLayout && bCurRowMark)
            nChar = bShift ? VK_LEFT : VK_RIGHT;
        else
            nChar = bShift ? VK_UP : VK_DOWN;
    }
    if (IsRightToLeft()) {
        // From here on VK_RIGHT means "forward, into the sub-menu" and VK_LEFT "back", whatever
        // the reading direction.
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    const bool bCurValid = m_nCurIndex >= 0 && m_nCurIndex < GetItemCount();
    int nNavCode = 0;
    switch (nChar) {
    case VK_RETURN: {
        // Enter without a current item takes the default item. The index is checked again after
        // SelectItem, because selecting may fail or change the items.
        if (!bCurValid) {
            const int nDefault = FindDefaultItem();
            if (nDefault < 0)
                return true;
            SelectItem(nDefault, true, true, true);
            if (life.Died())
                return true;
            if (m_nCurIndex < 0 || m_nCurIndex >= GetItemCount())
                return true;
        }
        if (ActivateItem(this, m_nCurIndex, false))
            return true;
        if (life.Died())
            return true;
    }
        // Any other item acts as with Right.
        [[fallthrough]];
    case VK_RIGHT: {
        // Enter can arrive here from the case above, and nChar still tells the two keys apart. It
        // must not step to the next item or move along the menu bar.
        const bool bFromEnter = nChar == VK_RETURN;
        const bool bValid = m_nCurIndex >= 0 && m_nCurIndex < GetItemCount();
        if (!bFromEnter && bButtonLayout && bValid && !m_arrItems[m_nCurIndex].IsPopup()) {
            nNavCode = navNext;
            break;
        }
        if (bValid && m_arrItems[m_nCurIndex].IsPopup()) {
            if (HasWindow(m_arrItems[m_nCurIndex].m_pWndChild))
                return false;
            // The sub-menu opens through SelectItem, after ScheduleItemExpand has been called with
            // -1 for no item.
            bool bDone = false;
            ScheduleItemExpand(-1, bDone);
            SelectItem(m_nCurIndex, true, true, true);
            return life.Died();
        }
        if (GetItemCount() == 0)
            return true;
        if (bFromEnter)
            return false;
        if (CExtToolControlBar::g_bMenuTracking) {
            // At the end of the chain the menu bar is asked to move to its neighbour. The arrows
            // were swapped above for right-to-left, so the message is swapped too: the physical
            // Left key arrives here as VK_RIGHT and posts g_nMsgPopupPrev, as it does in a
            // left-to-right menu.
            HWND hWndReceiver = GetCommandTargetHwnd();
            if (hWndReceiver != NULL && ::IsWindow(hWndReceiver))
                ::PostMessageW(hWndReceiver, IsRightToLeft() ? g_nMsgPopupPrev : g_nMsgPopupNext, 0, (LPARAM)this);
        }
        return true;
    }
    case VK_LEFT:
    case VK_ESCAPE: {
        if (nChar == VK_ESCAPE && m_pWndParentMenu == NULL) {
            // A menu bar goes back to its hot-item mode when Escape (not a
            // click or Alt) closes its menu; it reads this while told.
            struct EscapeClosing {
                // The destructor clears the flag on every way out of the block, so it is set only
                // while EndTrackingWithCommand runs.
                EscapeClosing() { CExtMenuControlBar::g_bClosingMenuByEscape = true; }
                ~EscapeClosing() { CExtMenuControlBar::g_bClosingMenuByEscape = false; }
            } escapeClosing;
            EndTrackingWithCommand(0, NULL);
            return true;
        }
        if (nChar == VK_LEFT && bButtonLayout && bCurValid) {
            nNavCode = navPrev;
            break;
        }
        if (CExtPopupMenuWnd* pParent = m_pWndParentMenu) {
            // The item index is taken while this menu is still known to be there. The steps after
            // it use just the parent and local values, since deselecting in the parent may close
            // this sub-menu. Escape thus goes back one level, with the parent's item highlighted
            // again.
            const int nItem = pParent->FindSubMenuItemIndex(this);
            MenuLife parentLife(pParent);
            pParent->TakeInput();
            pParent->DeselectCurrentItem(true, true, false);
            if (!parentLife.Died() && nItem >= 0)
                pParent->SelectItem(nItem, false, true, true);
            return true;
        }
        // Only Left on a root menu gets here, as Escape has returned above.
        if (CExtToolControlBar::g_bMenuTracking) {
            HWND hWndReceiver = GetCommandTargetHwnd();
            if (hWndReceiver != NULL && ::IsWindow(hWndReceiver))
                ::PostMessageW(hWndReceiver, IsRightToLeft() ? g_nMsgPopupNext : g_nMsgPopupPrev, 0, (LPARAM)this);
        }
        return true;
    }
    // Alt ends the tracking of the whole tree, without a command.
    case VK_MENU:
        EndTrackingWithCommand(0, NULL);
        return true;
    case VK_SPACE:
        return true;
    case VK_PRIOR: nNavCode = navFirst; break;
    case VK_NEXT: nNavCode = navLast; break;
    case VK_UP:
        // In a button layout Up moves by rows when nothing is current or the current item ends a
        // row; otherwise it steps to the previous item. Down mirrors this.
        nNavCode = bButtonLayout && (!bCurValid || bCurRowMark) ? navUpRow : navPrev;
        break;
    case VK_DOWN:
        // Ctrl+Down shows the hidden items and is swallowed even if there are none.
        if (bCtrl) {
            if (m_bHasHiddenItems && !m_bExpanded)
                ExpandMenu();
            return true;
        }
        nNavCode = bButtonLayout && (!bCurValid || bCurRowMark) ? navDownRow : navNext;
        break;
    case VK_F4:
        return true;
    default:
        break;
    }

    if (nNavCode != 0) {
        const int nOld = m_nCurIndex;
        const int nNext = GetNextItem(nNavCode);
        // Navigation has reached the expand area. After expanding, the old item is selected again
        // and the step is repeated from there, so the highlight lands on the item that now follows
        // it. If none follows, the old item stays current; if there was no old item, nothing is
        // selected.
        if (nNext == areaExpand) {
            ExpandMenu();
            if (life.Died())
                return true;
            if (nOld >= 0 && nOld < GetItemCount()) {
                SelectItem(nOld, false, !site.IsAnimating(), true);
                if (life.Died())
                    return true;
                const int nAfter = GetNextItem(navNext);
                SelectItem(nAfter >= 0 ? nAfter : nOld, false, !site.IsAnimating(), true);
            }
            return true;
        }
        // A new target is selected without opening its sub-menu. No target leaves the key
        // unhandled; landing on the current item again uses it up.
        if (nNext >= 0 && nNext != m_nCurIndex) {
            SelectItem(nNext, false, true, true);
            return true;
        }
        if (nNext < 0)
            return false;
        return true;
    }

    // Access keys and key tips.
    const bool bLetterOrDigit = (nChar >= 'A' && nChar <= 'Z') || (nChar >= '0' && nChar <= '9');
    // Key tips have priority over access keys. MatchKeyTip may end the menu even when it returns
    // false, so the guard is asked before going on.
    if (AreKeyTipsEnabled() && bLetterOrDigit) {
        int nIndex = -1;
        if (MatchKeyTip((WCHAR)nChar, nIndex))
            return true;
        if (life.Died())
            return true;
    }
    if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL))
        return false;
    const WCHAR cKey = TranslateAccessKey(nChar);
    if (cKey == 0)
        return false;
    const int nStart = m_nCurIndex >= 0 && m_nCurIndex < GetItemCount() ? m_nCurIndex : -1;
    const bool bTruncated = m_bHasHiddenItems && !m_bExpanded;
    // The last argument is false for a truncated menu, so the search can also find an item that is
    // not displayed yet.
    int nFound = FindItemByAccessKey(cKey, nStart, true, !bTruncated);
    if (nFound >= 0 && bTruncated) {
        const bool bHidden = !m_arrItems[nFound].IsDisplayed();
        const int nSameAfter = FindItemByAccessKey(cKey, nFound, true, false);
        const bool bOtherWithKey = nSameAfter >= 0 && nSameAfter != nFound;
        // Expanding is needed if the hidden item shares its key with another, as the user must see
        // the choice, or if it has a sub-menu to open. A hidden command that alone has the key is
        // carried out below without expanding.
        if (bHidden && (bOtherWithKey || m_arrItems[nFound].IsPopup())) {
            // Expands at once, without the expand animation.
            const bool bKeptAnimation = g_bMenuExpandAnimation;
            // The setting is shared by all menus, so it is put back straight after the call,
            // before the guard's early return.
            g_bMenuExpandAnimation = false;
            ExpandMenu();
            g_bMenuExpandAnimation = bKeptAnimation;
            if (life.Died())
                return true;
            // The animation state is completed by hand: the finished bit is set, both timers are
            // stopped and the site is told. Otherwise input would still be treated as coming
            // during an animation.
            m_nAnimationState |= animStateFinished;
            ::KillTimer(m_hWnd, timerExpandHover);
            ::KillTimer(m_hWnd, timerAnimationStep);
            site.OnMenuAnimationEnded();
            ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
            if (m_arrItems[nFound].IsPopup()) {
                SelectItem(nFound, true, true, true);
                return true;
            }
        }
    }
    // Selects the item and carries it out only if no other has the same key. If items 2 and 5
    // share a key, pressing it with 2 current just moves the highlight to 5, and Enter must
    // confirm. An item with a sub-menu is done once selected.
    const auto actOn = [&](int nIndex) -> bool {
        SelectItem(nIndex, true, true, true);
        if (life.Died())
            return true;
        const int nOther = FindItemByAccessKey(cKey, nIndex, true, true);
        if (nOther >= 0 && nOther != nIndex)
            return true;
        if (nIndex < GetItemCount() && !m_arrItems[nIndex].IsPopup())
            ActivateItem(this, nIndex, true);
        return true;
    };
    if (nFound >= 0 && nFound != m_nCurIndex)
        return actOn(nFound);
    // The search came back to the current item or found nothing. The item acts if it has the key
    // itself and is also the first match when searching from the start.
    if (nStart >= 0 && nStart < GetItemCount() && m_arrItems[nStart].m_cAccessKey == cKey &&
        FindItemByAccessKey(cKey, -1, true, true) == nStart)
        return actOn(nStart);
    return false;
}

// ---- mouse wheel ----

bool CExtPopupMenuWnd::TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat)
{
    // Turning the wheel during a resize is swallowed.
    if (m_bResizing) {
        bNoEat = false;
        return true;
    }
    // The menu does not scroll by the wheel here: the event is offered to the receiver, whose wish
    // about passing it on counts only if it handled the event. Otherwise bNoEat keeps the caller's
    // value.
    TranslateMouseWheelEventData data(this, bNoEat, wParam, lParam);
    if (data.Notify())
        bNoEat = data.IsNoEat();
    return true;
}
