// What a bar button does with the events its bar hands it: the pointer
// entering and leaving it, presses and releases (whole and split buttons),
// opening its drop-down menu, delivering its command and the command-UI
// update. Every step that may destroy the bar (a send, a delivered command,
// a modal menu) re-checks the bar's window before touching it again.
#include "ExtBarButton.h"

#include "ExtBarContentExpandButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {
const UINT kIdleMessagePrompt = 0xE001; // the framework's idle message string

// Callers keep the bar's handle in a local variable and test that, so the check itself never reads
// a bar object that may already be gone.
bool IsWindowAlive(HWND hWnd) { return hWnd != NULL && ::IsWindow(hWnd); }

// WindowFromPoint yields the window actually at the pointer, so a child lying over the bar makes
// this false, and so does a failure to read the cursor position.
bool IsWindowUnderCursor(HWND hWnd)
{
    POINT pt;
    return ::GetCursorPos(&pt) && ::WindowFromPoint(pt) == hWnd;
}

// Whether the bar's frame (or the frame above a floating bar's mini frame)
// is in context-help mode.
bool IsBarInHelpMode(CExtToolControlBar* pBar) { return CExtControlBar::IsInHelpMode(pBar); }
} // namespace

// Builds the flags in two stages: a small base value of 4, 3, 1 or 6 chosen by where the bar sits,
// then further bits ORed on top. The base is assigned, not ORed, so it must be settled before the
// other bits are added. A floating bar inside the frame keeps 4.
UINT CExtBarButton::GetTrackPopupFlags()
{
    CExtToolControlBar* pBar = GetBar();
    UINT nFlags = 4;
    if (pBar != NULL) {
        if (pBar->IsOutsideFrame()) {
            const DWORD dwStyle = pBar->m_dwStyle;
            // One bit of a mask is enough and the first match wins: a style holding both 0x4000
            // and 0x1000 gives 3, not 1. A style that matches none of the masks keeps 4.
            if ((dwStyle & 0x4100) != 0)
                nFlags = 3;
            else if ((dwStyle & 0x1400) != 0)
                nFlags = 1;
            else if ((dwStyle & 0x8200) != 0)
                nFlags = 6;
        } else if (!pBar->IsFloating() && pBar->m_pDockBar != NULL) {
            switch (pBar->m_pDockBar->GetDlgCtrlID()) {
            case AFX_IDW_DOCKBAR_LEFT:
                nFlags = 1;
                break;
            case AFX_IDW_DOCKBAR_RIGHT:
                nFlags = 3;
                break;
            case AFX_IDW_DOCKBAR_BOTTOM:
                nFlags = 6;
                break;
            default:
                break;
            }
        }
        if (pBar->IsKeyTipsModeOn())
            nFlags |= 0x10000000;
        if (IsOnRibbonPage())
            nFlags |= 0x100100;
        else
            nFlags |= 0x20;
    } else {
        nFlags |= 0x20;
    }
    // A ribbon node can only add bits of its own; it cannot take away those chosen above.
    CExtRibbonNode* pRibbonNode = GetRibbonNodeImpl();
    if (pRibbonNode != NULL)
        nFlags |= pRibbonNode->m_dwPopupTrackFlags;
    nFlags |= 0x800;
    return nFlags;
}

CExtPopupMenuWnd* CExtBarButton::OnCreatePopupMenu()
{
    CExtToolControlBar* pBar = GetBar();
    return CExtPopupMenuWnd::InstantiatePopupMenu(pBar != NULL ? pBar->GetSafeHwnd() : NULL,
                                                  RUNTIME_CLASS(CExtPopupMenuWnd), this);
}

// Handles both entering and leaving. The command target is told first and may suppress the tips,
// which is what bHandled reports; then the prompt, the hover look, an open menu and the mouse
// capture follow.
void CExtBarButton::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    bHandled = false;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->IsCustomizeMode())
        return;
    const HWND hWndBar = pBar->GetSafeHwnd();
    // No notice goes out in help mode or while a menu is tracked. The data lives on this stack
    // frame, so the message has to be sent, not posted, and the receiver's answer is read from it
    // afterwards.
    if (!IsBarInHelpMode(pBar) && !CExtPopupMenuWnd::IsTrackingActive()) {
        CWnd* pReceiver = GetCmdTargetWnd();
        if (pReceiver != NULL && IsWindowAlive(pReceiver->GetSafeHwnd())) {
            CExtPopupMenuWnd::ItemCoveringNotificationData data;
            data.m_pSource = this;
            data.m_nKind = bOn ? CExtPopupMenuWnd::ItemCoveringNotificationData::kindHighlighted
                               : CExtPopupMenuWnd::ItemCoveringNotificationData::kindLeft;
            data.m_nItemIndex = -1;
            ::SendMessageW(pReceiver->GetSafeHwnd(), CExtPopupMenuWnd::g_nMsgItemCoveringNotification,
                           (WPARAM)&data, 0);
            bHandled = (data.m_nFlags & CExtPopupMenuWnd::ItemCoveringNotificationData::flagSuppressTips) != 0;
        }
        // The receiver's handler may have destroyed the bar and this button with it, so nothing of
        // either is used once the window is gone.
        if (!IsWindowAlive(hWndBar))
            return;
    }
    if (!bOn) {
        // While a menu is tracked its highlighted item owns the prompt: the
        // hover of the button that opened it ends later, on the bar's timer.
        if (!CExtPopupMenuWnd::IsTrackingActive()) {
            m_nOptionFlags &= (BYTE)~optionDropDownHot;
            CExtControlBar::SetStatusBarPrompt(GetCmdTargetWnd(), kIdleMessagePrompt);
            if (!IsWindowAlive(hWndBar))
                return;
        }
        // Gives the capture up only if this bar holds it and no button is hovered any more. When
        // the pointer has moved on to a neighbour, the index is not negative and the capture
        // stays.
        if (CExtMouseCaptureSink::GetCapture() == hWndBar && pBar->m_nHoverButtonIndex < 0)
            CExtMouseCaptureSink::ReleaseCapture();
        return;
    }
    // The buttons that contain this one light up with it, up to the outermost parent.
    for (CExtBarButton* p = this; p != NULL; p = p->GetParentButtonImpl()) {
        p->SetHover(true);
        p->RedrawButton(false);
    }
    // While a menu is tracked the drop-down mark is left alone, since the press or OnTrackPopup
    // that opened the menu has set it.
    if (!CExtPopupMenuWnd::IsTrackingActive()) {
        SetFlagBit(m_nOptionFlags, optionDropDownHot, IsSeparatedDropDown() && GetDropDownRect().PtInRect(point));
    }
    if (!CExtToolControlBar::g_bMenuTracking) {
        const UINT nCmdID = GetCmdID(false);
        // Buttons without a message of their own show the idle text: those whose menu the bar
        // vetoes, content expand buttons, id 0 and ids with the top bit set, such as 0x80000001.
        // The test uses GetCmdID(false), but the prompt shown is that of GetCmdID(true), the id an
        // auto-change button replaces when a command is chosen.
        const bool bIdle = pBar->OnQueryMenuTrackingVeto() || IsKindOf(RUNTIME_CLASS(CExtBarContentExpandButton))
                           || nCmdID == 0 || (nCmdID & 0x80000000) != 0;
        CExtControlBar::SetStatusBarPrompt(GetCmdTargetWnd(), bIdle ? kIdleMessagePrompt : GetCmdID(true));
        if (!IsWindowAlive(hWndBar))
            return;
    } else {
        // The open menu moves to this button only with the pointer on the
        // bar itself. A window lying over the button (an in-bar gallery) is
        // not the button, and the bar looks at the pointer again as a menu
        // closes: that must not open the menu of the button under it.
        if (!CanTrackHover() || !IsWindowUnderCursor(hWndBar))
            return;
        OnTrackPopup(point, false, false);
        if (!IsWindowAlive(hWndBar))
            return;
    }
    // A visible control over the button must get its own mouse messages, which a capture by the
    // bar would take from it.
    const bool bCtrlCovers = m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd())
                             && (m_pCtrl->GetStyle() & WS_VISIBLE) != 0;
    if (!bCtrlCovers)
        pBar->CExtMouseCaptureSink::SetCapture(hWndBar);
}

// A press opens or closes menus and a release delivers commands; the drop-down mark carries the
// decision from one to the other. A disabled button reacts only in its drop-down part, and only if
// it may open its menu while disabled.
void CExtBarButton::OnClick(CPoint point, bool bDown)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->IsCustomizeMode())
        return;
    const HWND hWndBar = pBar->GetSafeHwnd();
    const bool bInDropDown = IsSeparatedDropDown() && GetDropDownRect().PtInRect(point);
    if (IsDisabled() && !(IsAbleToTrackMenuWhenDisabled() && bInDropDown))
        return;
    if (!bDown) {
        CExtControlBar::SetStatusBarPrompt(GetCmdTargetWnd(), kIdleMessagePrompt);
        if (!IsWindowAlive(hWndBar))
            return;
        // Read before it is cleared on the next line, because the check for a release in the
        // drop-down part needs the old value.
        const bool bWasDropDownHot = (m_nOptionFlags & optionDropDownHot) != 0;
        m_nOptionFlags &= (BYTE)~optionDropDownHot;
        const bool bTracksMenu = IsAbleToTrackMenu(false);
        // For a button that is all menu the press has done the work, so its release must not
        // deliver a command too. The same goes for a split button released in its drop-down part
        // while that was marked hot.
        if (bTracksMenu && !IsSeparatedDropDown())
            return;
        if (bInDropDown && bWasDropDownHot)
            return;
        // A button covered by a visible control delivers nothing here. If the bar still holds the
        // capture, it is told to cancel, so that it does not keep the mouse.
        if (m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd()) && (m_pCtrl->GetStyle() & WS_VISIBLE) != 0) {
            if (CExtMouseCaptureSink::GetCapture() == hWndBar)
                ::SendMessageW(hWndBar, WM_CANCELMODE, 0, 0);
            return;
        }
        OnDeliverCmd();
        return;
    }
    // Sampled before the tracking is cancelled, so that it describes the state at the moment of
    // the press.
    const bool bWasOpen = g_pTrackedMenuButton == this && CExtPopupMenuWnd::IsTrackingActive();
    CExtToolControlBar::CancelAllTracking();
    if (!IsWindowAlive(hWndBar))
        return;
    SetFlagBit(m_nOptionFlags, optionDropDownHot, IsSeparatedDropDown() && bInDropDown);
    if ((IsSeparatedDropDown() && !bInDropDown) || !IsAbleToTrackMenu(false)) {
        // The command follows on release.
        CExtControlBar::SetStatusBarPrompt(GetCmdTargetWnd(), GetCmdID(false));
        return;
    }
    if (pBar->IsMenuTrackedFrom(this))
        return;
    // A menu opened by a press starts unexpanded; OnTrackPopup adds its 0x100 flag only when this
    // is true.
    g_bMenuExpanded = false;
    if (bWasOpen) {
        // A second press on the open menu's button closes it.
        CExtPopupMenuWnd::CloseTrackedMenus();
        g_pTrackedMenuButton = NULL;
        return;
    }
    OnTrackPopup(point, false, false);
}

// Closes the menu only if it was opened from this button, and reports false whether or not there
// was one.
bool CExtBarButton::OnDblClick(CPoint point)
{
    (void)point;
    if (g_pTrackedMenuButton == this) {
        CExtPopupMenuWnd::CloseTrackedMenus();
        g_pTrackedMenuButton = NULL;
    }
    return false;
}

// Opens the button's menu in one of two ways: an ordinary menu sends its commands itself, while an
// auto-change-id button waits for the chosen id and takes it on. Every path returns UINT(-1), so
// the result does not tell a caller whether a menu opened.
UINT CExtBarButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return UINT(-1);
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (pBar->IsCustomizeMode() || (IsDisabled() && !IsAbleToTrackMenuWhenDisabled()))
        return UINT(-1);
    // A button with a live control opens no menu of its own but passes the request to the control.
    // Unlike in OnClick, the control need not be visible for this.
    if (m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd())) {
        ::SendMessageW(m_pCtrl->GetSafeHwnd(), CExtToolControlBar::g_nMsgContinueTrackMenu, (WPARAM)this,
                       bSelectAny ? 1 : 0);
        return UINT(-1);
    }
    if (!IsAbleToTrackMenu(false))
        return UINT(-1);
    const int nSelf = pBar->GetButtonIndex(this);
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    // Remembered across the cancelling below and put back before the menu is tracked.
    const bool bMenuTracking = CExtToolControlBar::g_bMenuTracking;
    if (IsSeparatedDropDown())
        m_nOptionFlags |= optionDropDownHot;
    CExtToolControlBar::CancelAllTracking();
    if (!IsWindowAlive(hWndBar))
        return UINT(-1);
    // A floating bar sits in a window of its own, so that window is activated and the docking
    // frame raised before the menu appears.
    if (pBar->IsFloating()) {
        CWnd* pTop = pBar->GetTopLevelParent();
        if (pTop != NULL)
            pTop->SetActiveWindow();
        CFrameWnd* pDockFrame = pBar->GetDockingFrame();
        if (pDockFrame != NULL)
            pDockFrame->BringWindowToTop();
    }

    CExtPopupMenuWnd* pPopup = OnCreatePopupMenu();
    if (pPopup == NULL)
        return UINT(-1);
    const bool bRibbonPage = IsOnRibbonPage();
    UINT nTrackFlags = GetTrackPopupFlags() | 0x800 | (bRibbonPage ? 0x100100 : 0x20);
    if (bForKeyTip)
        nTrackFlags |= 0x8000;
    if (bSelectAny)
        nTrackFlags |= 0x40;
    pPopup->SetTrackFlags(nTrackFlags);

    CWnd* pReceiver = GetCmdTargetWnd();
    const HWND hWndReceiver = pReceiver != NULL ? pReceiver->GetSafeHwnd() : hWndBar;
    // The customization node takes precedence over the menu handle. With neither, the popup keeps
    // what it was created with, plus the window list if that is asked for.
    if (m_pCmdNodeActive != NULL)
        pPopup->LoadFromCmdTreeNode(hWndReceiver, m_pCmdNodeActive, true);
    else if (m_hMenu != NULL) {
        CMenu menu;
        menu.Attach(m_hMenu);
        pPopup->UpdateFromMenu(hWndReceiver, &menu, IsMenuPopupStyle(), true);
        menu.Detach(); // only borrowed
    }
    if (IsAppendMdiWindowsMenu() && !pBar->IsCustomizeMode())
        pPopup->AppendMdiWindowsList(hWndReceiver);

    CExtToolControlBar::g_bMenuTracking = bMenuTracking;
    // The button's rectangle and the point are in the bar's client coordinates, whereas the popup
    // is given screen coordinates.
    CRect rcScreen = GetRect();
    pBar->ClientToScreen(&rcScreen);
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    if (g_bMenuExpanded)
        nTrackFlags |= 0x100;
    CExtToolControlBar::SetTrackingButton(pBar, nSelf);

    CWnd* pBarParent = pBar->GetParent();
    // An auto-change-id button is still treated as ordinary in help mode or when its bar lies
    // inside a popup menu; its id is then not replaced by the choice.
    const bool bOrdinary = !IsAutoChangeID() || IsBarInHelpMode(pBar)
                           || (pBarParent != NULL && pBarParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)));
    if (bOrdinary) {
        pPopup->m_hWndNotifyMenuClosed = hWndBar;
        if (IsSeparatedDropDown())
            m_nOptionFlags |= optionDropDownHot;
        // Set before tracking starts, so that code running during the call already finds the
        // button the menu belongs to.
        g_pTrackedMenuButton = this;
        const bool bTracked =
            pPopup->TrackPopupMenu(nTrackFlags, ptScreen.x, ptScreen.y, &rcScreen, pBar,
                                   &CExtToolControlBar::OnPaintCombinedArea, NULL, true);
        if (!IsWindowAlive(hWndBar))
            return UINT(-1);
        // The index is looked up afresh, as the bar's buttons may have changed during the call.
        // The flag set here lets OnHover move the open menu to a neighbouring button; a failed
        // start clears the tracking state instead.
        if (bTracked) {
            CExtToolControlBar::g_bMenuTracking = true;
            CExtToolControlBar::SetTrackingButton(pBar, pBar->GetButtonIndex(this));
        } else {
            g_pTrackedMenuButton = NULL;
            CExtToolControlBar::CancelAllTracking();
        }
        return UINT(-1);
    }

    // Auto-change id: the menu returns the chosen command instead of
    // sending it, and the button takes that command on.
    CExtToolControlBar::g_bMenuTracking = true;
    pPopup->m_hWndNotifyMenuClosed = hWndBar;
    if (IsSeparatedDropDown())
        m_nOptionFlags |= optionDropDownHot;
    g_pTrackedMenuButton = this;
    UINT nResultCmdID = 0;
    const bool bTracked = pPopup->TrackPopupMenu(nTrackFlags | 0x280, ptScreen.x, ptScreen.y, &rcScreen, pBar,
                                                 &CExtToolControlBar::OnPaintCombinedArea, &nResultCmdID, true);
    // Cleared as soon as the call returns, whatever its outcome, so that OnClick and OnDblClick do
    // not take the finished menu for an open one.
    g_pTrackedMenuButton = NULL;
    if (!IsWindowAlive(hWndBar))
        return UINT(-1);
    if (!bTracked) {
        CExtToolControlBar::CancelAllTracking();
        return UINT(-1);
    }
    // The button may have been removed from the bar while the menu was open. The lookup comes
    // before any further use of its members.
    if (pBar->GetButtonIndex(this) < 0)
        return UINT(-1);
    ModifyStyle(0, stylePressed);
    pBar->Invalidate();
    // An id of 0 means that nothing was chosen, and the button keeps its command.
    if (nResultCmdID != 0) {
        SetCmdID(nResultCmdID, true, false);
        if (m_pCmdNodeActive != NULL) {
            LPCTSTR lpszProfile = GetProfileName();
            CExtCmdItem* pCmdItem =
                lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nResultCmdID) : NULL;
            m_pCmdNodeActive->SetTextInToolbar(GetCommandName(pCmdItem));
        }
        // The new command can need a different size, so the layout is redone before the command is
        // delivered. The frame does it where there is one, otherwise the bar.
        CFrameWnd* pFrame = pBar->GetParentFrame();
        if (pFrame != NULL)
            pFrame->RecalcLayout();
        else
            pBar->RecalcFrameLayout();
        if (!IsWindowAlive(hWndBar))
            return UINT(-1);
        OnDeliverCmd();
        // The delivered command may have destroyed the bar or rearranged its buttons, so both the
        // window and the index are checked again before the new command's state is fetched.
        if (IsWindowAlive(hWndBar)) {
            const int nIndex = pBar->GetButtonIndex(this);
            if (nIndex >= 0)
                pBar->UpdateButtonCmdUI(nIndex);
        }
    }
    return UINT(-1);
}

void CExtBarButton::OnDeliverCmd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return;
    // The bar gets the first chance to deal with the command; a true result ends the delivery
    // here.
    if (pBar->OnDeliverButtonCmd(this))
        return;
    const UINT nCmdID = GetCmdID(false);
    // An id of 0 or with the top bit set is not delivered as a command, the same ids for which
    // OnHover shows the idle prompt.
    if (nCmdID == 0 || (nCmdID & 0x80000000) != 0)
        return;
    CExtCmdItem* pCmdItem = GetCmdItem(true);
    if (pCmdItem == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return;
    // Sent, not posted: the bar's window is re-checked afterwards, and a
    // handler may destroy the bar.
    pCmdItem->Deliver(pBar->GetSafeHwnd(), true);
}

// Asks the target for the command's state through the framework's command-UI routing. Without a
// given target the bar's owner is used, then its parent; with none of these the button keeps its
// state.
void CExtBarButton::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return;
    if (pTarget == NULL) {
        pTarget = pBar->GetOwner();
        if (pTarget == NULL)
            pTarget = pBar->GetParent();
    }
    if (pTarget == NULL || IsSeparator())
        return;
    // A button whose menu the bar currently vetoes is left as it is, so this update neither
    // enables nor disables it.
    if (IsAbleToTrackMenu(false) && pBar->OnQueryMenuTrackingVeto())
        return;
    CExtCustomizeSite* pSite = pBar->GetCustomizeSite();
    if (pSite != NULL) {
        // During customization support, a node with flag 0x8 or a command the site handles itself
        // is kept out of the routing, where a missing handler could disable the button.
        if (m_pCmdNodeActive != NULL && (m_pCmdNodeActive->GetFlags() & 0x8) != 0)
            return;
        if (pSite->IsCommandHandled(GetCmdID(false)))
            return;
    }
    CExtToolControlBar::CExtToolControlBarCmdUI state;
    state.m_pOther = pBar;
    // GetCmdID(true) is used so that an auto-change button shows the state of the command it last
    // took on.
    state.m_nID = GetCmdID(true);
    state.m_nIndex = (UINT)nIndex;
    state.m_nIndexMax = (UINT)pBar->GetButtonsCount();
    state.DoUpdate(pTarget, bDisableIfNoHandler ? TRUE : FALSE);
}
