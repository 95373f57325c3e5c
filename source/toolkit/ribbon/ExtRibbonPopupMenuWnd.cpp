/*
 * Hosts a ribbon page in a popup and decides from hooked mouse and keyboard input when that popup
 * closes. A successful WM_CREATE registers the hooks, and CreateHostedControl makes the page and
 * gives it its place, owner and reading direction. Clicks and wheel turns are judged by where they
 * land: in this popup, in another tracked popup, on an owner page or elsewhere. Keys are rebuilt
 * as messages and handed to the page in its keyboard mode. DestroyWindow, WM_DESTROY and the
 * destructor each unregister the hooks, so repeated calls must do no harm.
 */
#include "ExtRibbonPopupMenuWnd.h"

#include "ExtBarButton.h"
#include "ExtCmdManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupBaseWnd.h"
#include "ExtRibbonGuardedCall.h"

// Run-time creation uses the constructor's defaults, so owner page, source button and tab are then
// all null.
IMPLEMENT_DYNCREATE(CExtRibbonPopupMenuWnd, CExtPopupControlMenuWnd)

namespace {

// The mouse and keyboard kinds the popup watches while it is open.
const DWORD kSpyKinds = 0x3F;
// Control-bar style bits the page is created with.
const DWORD kPageBarStyle = 0x2034;
const UINT kPageId = 0xE805;

bool IsLiveWindow(HWND hWnd) { return hWnd != NULL && ::IsWindow(hWnd); }

// Whether the window lies inside a toolkit popup other than this one,
// while menus are tracked.
bool IsInOtherTrackedPopup(HWND hWnd, HWND hWndSelf)
{
    if (!CExtPopupMenuWnd::IsTrackingActive() && !CExtToolControlBar::g_bMenuTracking)
        return false;
    // Whichever comes first decides: this popup means no, another toolkit popup means yes. For a
    // popup window GetParent gives the owner, so a list owned by this popup is met before the
    // popup itself.
    for (HWND h = hWnd; h != NULL; h = ::GetParent(h)) {
        if (h == hWndSelf)
            return false;
        if (DYNAMIC_DOWNCAST(CExtPopupBaseWnd, CWnd::FromHandlePermanent(h)) != NULL)
            return true;
    }
    return false;
}

}  // namespace

CExtRibbonPopupMenuWnd::CExtRibbonPopupMenuWnd(HWND hWndOwnerPage, CExtBarButton* pSourceButton, void* pTab)
    : m_pSourceButton(pSourceButton), m_pTab(pTab)
{
    m_wndPage.m_dwHostFlags |= CExtRibbonPage::hostPopup;
    m_wndPage.m_hWndOwnerPage = hWndOwnerPage;
    // The index is taken now because the root's tracking index can change later. Without a root
    // page it stays -1, and IsSourceButtonLive then answers false.
    if (CExtRibbonPage* pRoot = m_wndPage.FindRootPage())
        m_nSourceButtonIndex = pRoot->m_nTrackingButtonIndex;
}

CExtRibbonPopupMenuWnd::~CExtRibbonPopupMenuWnd() { UnregisterSpy(); }

// IsChild follows child windows at any depth but not owned popups, so a list opened as its own
// popup window counts as outside.
bool CExtRibbonPopupMenuWnd::IsInsidePopup(HWND hWnd) const
{
    return m_hWnd != NULL && hWnd != NULL && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd));
}

bool CExtRibbonPopupMenuWnd::IsSourceButtonLive() const
{
    if (m_pSourceButton == NULL || m_nSourceButtonIndex < 0)
        return false;
    CExtRibbonPage* pRoot = const_cast<CExtRibbonPage&>(m_wndPage).FindRootPage();
    // The stored pointer is only compared, not followed, so it may be stale. The range check comes
    // first: with index 4 and 3 buttons left, GetButton is not called.
    return pRoot != NULL && m_nSourceButtonIndex < pRoot->GetButtonsCount()
           && pRoot->GetButton(m_nSourceButtonIndex) == m_pSourceButton;
}

bool CExtRibbonPopupMenuWnd::IsOwnerChainShowingWholeTab() const
{
    // Starts at the owner, so this popup's own flag does not count, and ends at the first page
    // that no popup hosts.
    for (CExtRibbonPage* pPage = m_wndPage.GetOwnerPage(); pPage != NULL && pPage->IsPopupHosted();
         pPage = pPage->GetOwnerPage())
        if ((pPage->m_dwHostFlags & CExtRibbonPage::hostWholeTab) != 0)
            return true;
    return false;
}

void CExtRibbonPopupMenuWnd::CloseAndEndTracking()
{
    if (IsLiveWindow(m_hWnd))
        DestroyWindow();
    CExtToolControlBar::CancelAllTracking();
}

CRect CExtRibbonPopupMenuWnd::GetBorderMargins() const
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM == NULL)
        return CRect(2, 2, 2, 2);
    return CRect(pPM->GetRibbonPopupMenuMargins(const_cast<CExtRibbonPage*>(&m_wndPage)));
}

HWND CExtRibbonPopupMenuWnd::CreateHostedControl(const RECT& rc)
{
    // The page is created once; a later call only moves it and lays it out again.
    if (m_wndPage.GetSafeHwnd() == NULL) {
        m_wndPage.m_nOptions |= CExtControlBar::optionOutsideFrame;
        if (!m_wndPage.Create(NULL, this, kPageId,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | kPageBarStyle))
            return NULL;
    }
    const HWND hWndOwnerPage = m_wndPage.m_hWndOwnerPage;
    if (IsLiveWindow(hWndOwnerPage)) {
        HWND hWndOwner = ::GetWindow(hWndOwnerPage, GW_OWNER);
        // A child window has no GW_OWNER, so its parent is taken instead. The hosted page then
        // answers to the window above the owner page, not to this popup.
        if (hWndOwner == NULL)
            hWndOwner = ::GetParent(hWndOwnerPage);
        m_wndPage.SetOwner(CWnd::FromHandle(hWndOwner));
    }
    m_wndPage.MoveWindow(&rc, FALSE);
    CExtRibbonPage* pRoot = m_wndPage.FindRootPage();
    if (pRoot != NULL && pRoot != &m_wndPage && (pRoot->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        m_wndPage.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Layout comes after the move so that it can use the new rectangle; command states are updated
    // before the handle goes back to the caller.
    m_wndPage.RecalcButtonsLayout();
    CExtControlBar::DoUpdateCmdUI(&m_wndPage, true);
    return m_wndPage.GetSafeHwnd();
}

BOOL CExtRibbonPopupMenuWnd::DestroyWindow()
{
    UnregisterSpy();
    // Cleared before the window goes, so a WM_DESTROY that comes this way repaints the whole owner
    // page instead of one button.
    m_pSourceButton = NULL;
    return CExtPopupControlMenuWnd::DestroyWindow();
}

LRESULT CExtRibbonPopupMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT lResult = CExtPopupControlMenuWnd::WindowProc(message, wParam, lParam);
        // A result of -1 means that creation failed, so neither the command profile nor the hooks
        // are set up for a window about to vanish.
        if (lResult != -1) {
            if (IsLiveWindow(m_wndPage.m_hWndOwnerPage))
                if (LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_wndPage.m_hWndOwnerPage))
                    g_CmdManager->AddProfileWindow(lpszProfile, m_hWnd);
            RegisterSpy(kSpyKinds);
        }
        return lResult;
    }
    if (message == WM_DESTROY) {
        const HWND hWndOwnerPage = m_wndPage.m_hWndOwnerPage;
        if (!IsWholeTab() && IsLiveWindow(hWndOwnerPage)) {
            CExtRibbonPage* pOwner = m_wndPage.GetOwnerPage();
            // The button is touched only while the root page still holds it at the stored index;
            // otherwise the pointer may be stale and the whole page is repainted.
            if (m_pSourceButton != NULL && IsSourceButtonLive()) {
                m_pSourceButton->SetHover(false);
                m_pSourceButton->ModifyStyle(0, kSourcePressedStyle);
                CRect rc = m_pSourceButton->GetRect();
                ::InvalidateRect(hWndOwnerPage, &rc, TRUE);
            } else {
                ::InvalidateRect(hWndOwnerPage, NULL, TRUE);
            }
            if (CExtRibbonPage* pRoot = pOwner != NULL ? pOwner->FindRootPage() : NULL)
                pRoot->LeaveHotItemMode(true);
            CExtPopupMenuWnd::CloseTrackedMenus();
            CExtToolControlBar::CancelAllTracking();
            // Tested again because ending the menus and the tracking can run code that destroys
            // the owner page.
            if (IsLiveWindow(hWndOwnerPage))
                ::SendMessageW(hWndOwnerPage, WM_CANCELMODE, 0, 0);
        }
        UnregisterSpy();
        g_CmdManager->RemoveProfileWindow(m_hWnd);
    }
    return CExtPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- the thread's mouse and keyboard ----

bool CExtRibbonPopupMenuWnd::OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS)
{
    (void)wParamMessage;
    if (pMHS == NULL || !IsLiveWindow(m_hWnd))
        return false;
    // The window under the cursor counts here, not the one with the focus. Each path returns
    // false, even the one that closes the popup.
    const HWND hWnd = ::WindowFromPoint(pMHS->pt);
    if (IsInsidePopup(hWnd))
        return false;
    if (!IsInOtherTrackedPopup(hWnd, m_hWnd))
        CloseAndEndTracking();
    return false;
}

bool CExtRibbonPopupMenuWnd::OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point)
{
    (void)nFlags;
    if (!IsLiveWindow(m_hWnd) || IsInsidePopup(hWnd))
        return false;
    if (!IsWholeTab()) {
        bool bOnOwnerPage = false;
        bool bWholeTabOwner = false;
        // Unlike IsOwnerChainShowingWholeTab, this walk also visits the first page that no popup
        // hosts, so a click on the ribbon itself counts as on an owner page.
        for (CExtRibbonPage* pPage = m_wndPage.GetOwnerPage(); pPage != NULL;
             pPage = pPage->IsPopupHosted() ? pPage->GetOwnerPage() : NULL) {
            if (pPage->GetSafeHwnd() == hWnd)
                bOnOwnerPage = true;
            if (pPage->IsPopupHosted() && (pPage->m_dwHostFlags & CExtRibbonPage::hostWholeTab) != 0)
                bWholeTabOwner = true;
        }
        // A click into another open toolkit menu (a field's drop-down list
        // opened from this popup) leaves the popup open.
        if (IsInOtherTrackedPopup(hWnd, m_hWnd))
            return false;
        if (!bOnOwnerPage) {
            CloseAndEndTracking();
            return true;
        }
        // The owner page sits in a whole-tab popup, or above one, and a click on it leaves this
        // popup open.
        if (bWholeTabOwner)
            return false;
        // A press on the button whose popup this is closes it; its release
        // must not open it again. A quick second click (the one that closes
        // the popup just opened) comes as a double click, which the bar
        // would take for another press that opens the popup again: it is a
        // press too.
        const HWND hWndOwnerPage = m_wndPage.m_hWndOwnerPage;
        if ((nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONDBLCLK || nMessage == WM_LBUTTONUP)
            && hWnd == hWndOwnerPage) {
            CExtRibbonPage* pRoot = m_wndPage.FindRootPage();
            CExtRibbonPage* pOwner = m_wndPage.GetOwnerPage();
            if (pRoot != NULL && pOwner != NULL && pRoot->m_nTrackingButtonIndex >= 0
                && pRoot->m_nTrackingButtonIndex < pRoot->GetButtonsCount()) {
                CExtBarButton* pTracked = pRoot->GetButton(pRoot->m_nTrackingButtonIndex);
                POINT ptClient = point;
                // The button's rectangle is compared in the owner page's client coordinates, so a
                // point given in screen coordinates is converted first.
                if (IsClientCoordinates() == false)
                    ::ScreenToClient(hWndOwnerPage, &ptClient);
                if (pTracked != NULL && pTracked->GetRect().PtInRect(ptClient)) {
                    if (nMessage == WM_LBUTTONUP)
                        return true;
                    CloseAndEndTracking();
                    return true;
                }
            }
        }
    }
    // Whole-tab popups get here, and so do clicks on an owner page that missed the tracked button.
    if (IsInOtherTrackedPopup(hWnd, m_hWnd))
        return false;
    CExtRibbonPage* pRoot = m_wndPage.FindRootPage();
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pRoot);
    // A button release on the ribbon bar, or on the caption it is drawn in, does not close the
    // popup; only other messages go on to do so.
    if (pBar != NULL) {
        if (nMessage == WM_NCLBUTTONUP && pBar->IsDrawnInFrameCaption())
            return false;
        if (nMessage == WM_LBUTTONUP && hWnd == pBar->GetSafeHwnd())
            return false;
    }
    CloseAndEndTracking();
    return false;
}

bool CExtRibbonPopupMenuWnd::OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsLiveWindow(m_hWnd))
        return false;
    const HWND hWndFocus = ::GetFocus();
    // A control inside the page, such as an edit field with the focus, keeps its own keys, Escape
    // included.
    if (hWndFocus != NULL && hWndFocus != m_hWnd && ::IsChild(m_hWnd, hWndFocus) && hWndFocus != m_wndPage.m_hWnd)
        return false;
    const bool bKeyUp = (nFlags & KF_UP) != 0;
    if (nChar == VK_ESCAPE) {
        if (bKeyUp)
            return true;
        // Every popup up the chain of popup-hosted pages closes.
        for (CExtRibbonPage* pPage = &m_wndPage; pPage != NULL && pPage->IsPopupHosted();
             pPage = pPage->GetOwnerPage()) {
            if (pPage->GetSafeHwnd() == NULL)
                break;
            const HWND hWndHost = ::GetParent(pPage->GetSafeHwnd());
            // Posted, not sent, so no host closes while the chain is still being walked. This
            // popup does not wait for its own message and is destroyed below.
            if (hWndHost != NULL)
                ::PostMessageW(hWndHost, WM_CLOSE, 0, 0);
        }
        if (IsLiveWindow(m_hWnd))
            DestroyWindow();
        return true;
    }
    if (!IsWholeTab() && IsOwnerChainShowingWholeTab())
        return false;
    if (IsInOtherTrackedPopup(hWndFocus, m_hWnd))
        return false;
    // The key that switches the mode on is also passed to the page below, so it is not lost.
    if (!m_bKeyboardMode)
        EnterKeyboardMode(true);
    MSG msg = {};
    msg.hwnd = m_wndPage.GetSafeHwnd();
    msg.message = bKeyUp ? WM_KEYUP : WM_KEYDOWN;
    msg.wParam = nChar;
    // Puts the key's lParam together again, repeat count low and flags high: count 1 with flags
    // 0xC01C gives 0xC01C0001, a key release because KF_UP is set.
    msg.lParam = MAKELPARAM(nRepCnt, nFlags);
    // The handled key may already have closed the popup, hence the live test before DestroyWindow.
    // The key counts as taken whatever the page did with it.
    if (!RibbonGuardedCall([&] { m_wndPage.TranslateKeyboardMessage(&msg); })) {
        UnregisterSpy();
        if (IsLiveWindow(m_hWnd))
            DestroyWindow();
    }
    return true;
}

bool CExtRibbonPopupMenuWnd::EnterKeyboardMode(bool bShowKeyTips)
{
    if (!IsLiveWindow(m_hWnd) || m_wndPage.GetSafeHwnd() == NULL)
        return false;
    // The page's keyboard mode: the arrows move its selection, its key
    // tips take the typed letters.
    m_bKeyboardMode = true;
    m_wndPage.SetHotItemMode(true);
    if (bShowKeyTips)
        m_wndPage.ShowKeyTips();
    return true;
}

bool CExtRibbonPopupMenuWnd::SelectFirstButtonByKeyboard()
{
    // The page navigates only in its keyboard mode: in it first.
    if (!EnterKeyboardMode(false))
        return false;
    const int nFirst = m_wndPage.HandleKeyboardNavigation(VK_TAB, -1);
    // A negative index means there is nothing to select. The mode is undone so that the first key
    // can enter it afresh, this time with key tips.
    if (nFirst < 0) {
        m_bKeyboardMode = false;
        m_wndPage.SetHotItemMode(false);
        return false;
    }
    m_wndPage.SetHotItemIndex(nFirst);
    m_wndPage.UpdateHotItem(true);
    return true;
}
