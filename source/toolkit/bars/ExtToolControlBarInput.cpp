// The toolbar's mouse handling: which button is under a point, the hover
// button and its watch timer, pressing and releasing a button (the command
// follows the release on the same button), double and right clicks, and
// the cancel and capture-loss paths that leave no pressed look behind.
//
// Every call that hands control to a button (OnHover, OnClick, ...) may run
// a command handler that destroys the bar: the bar's window is checked
// again afterwards and the handling stops without touching the bar.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBarTips.h"

#include <cmath>

namespace {

// Whether the object still owns the window it had (a command handler may
// have destroyed both).
bool IsBarAlive(const CExtToolControlBar* pBar, HWND hWnd)
{
    // FromHandlePermanent looks only among existing CWnd objects and creates no temporary one.
    // pBar is compared, not dereferenced, so the test works after the bar is deleted. Callers copy
    // m_hWnd beforehand, since reading it afterwards would touch the dead object.
    return hWnd != NULL && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pBar;
}

bool IsBarDraggedOrResized(const CExtToolControlBar* pBar)
{
    return (pBar->m_nStateFlagsExt & (CExtControlBar::stateDragging | CExtControlBar::stateBarResizing |
                                      CExtControlBar::stateRowResizing)) != 0;
}

bool IsMdiRightButton(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton));
}

} // namespace

// ---- hit testing ----

void CExtToolControlBar::ResolveClientPoint(CPoint& point) const
{
    // A negative coordinate on either axis asks for the real cursor position, which is why callers
    // pass (-1, -1). A captured move left of or above the bar is replaced the same way.
    if (point.x >= 0 && point.y >= 0)
        return;
    if (GetSafeHwnd() != NULL && ::GetCursorPos(&point) && ::ScreenToClient(m_hWnd, &point))
        return;
    // A far point to miss the buttons. It is positive, so a second pass through this method leaves
    // it as it is.
    point = CPoint(32767, 32767);
}

// Whether the window under a client point of the bar is the bar itself.
static bool IsBarWindowAtClientPoint(const CExtToolControlBar* pBar, CPoint point)
{
    CPoint ptScreen(point);
    ::ClientToScreen(pBar->m_hWnd, &ptScreen);
    // False also when a child window, such as a hosted control, or another window on top covers
    // the point.
    return ::WindowFromPoint(ptScreen) == pBar->m_hWnd;
}

int CExtToolControlBar::HitTestButtonEx(CPoint point, UINT nStyleRequired, UINT nStyleExcluded, bool bNearest) const
{
    // Without bNearest, the first button in index order that contains the point wins. With it, a
    // miss falls back to the closest button. All the required style bits must be set, and one
    // excluded bit rules a button out.
    if (GetSafeHwnd() == NULL)
        return -1;
    // Under capture, the bar also receives points lying over other windows, and these must not
    // count as hits. The nearest search skips this test because it wants an answer for outside
    // points too.
    if (!bNearest && CExtMouseCaptureSink::GetCapture() == m_hWnd && !IsBarWindowAtClientPoint(this, point))
        return -1;
    const int nCount = GetButtonsCount();
    const bool bHorzBar = IsHorizontalBar();
    int nBest = -1, nBestDistance = 0;
    bool bBestInLine = false;
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == NULL || !pButton->IsVisible() || IsButtonSkipped(i))
            continue;
        const UINT nStyle = pButton->GetStyle();
        if ((nStyle & nStyleRequired) != nStyleRequired || (nStyle & nStyleExcluded) != 0)
            continue;
        const CRect rc = pButton->GetRect();
        // PtInRect leaves out the right and bottom edges, so buttons that share an edge never both
        // match.
        if (rc.PtInRect(point))
            return i;
        if (!bNearest)
            continue;
        const CPoint ptCenter = rc.CenterPoint();
        const double dx = double(point.x - ptCenter.x), dy = double(point.y - ptCenter.y);
        // Distance to the centre, cut to whole pixels: offsets of 30 and 40 give 50. Squaring in
        // double avoids integer overflow for far points.
        const int nDistance = int(std::sqrt(dx * dx + dy * dy));
        // In line means level with the button on a horizontal bar, or within its column on a
        // vertical one.
        const bool bInLine = bHorzBar ? (point.y >= rc.top && point.y < rc.bottom)
                                      : (point.x >= rc.left && point.x < rc.right);
        if (bBestInLine && !bInLine)
            continue;
        // Being in line beats being near: an in-line button at 80 replaces one at 12 that is not
        // in line, and a later one at 5 out of line is then passed over. On equal distance the
        // earlier index stays.
        if (nBest < 0 || (bInLine && !bBestInLine) || nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
            bBestInLine = bInLine;
        }
    }
    return nBest;
}

int CExtToolControlBar::HitTestButton(CPoint point) const { return HitTestButtonEx(point, 0, 0x1, false); }

// ---- hover ----

bool CExtToolControlBar::UpdateHoverButton(CPoint point, bool bEnableUpdateWindow)
{
    if (GetSafeHwnd() == NULL)
        return false;
    const HWND hWnd = m_hWnd;
    ResolveClientPoint(point);
    const int nOldHover = m_nHoverButtonIndex;
    bool bChanged = false;
    int nNewHover = -1;
    const int nCount = GetButtonsCount();
    // This pass sets the hover look of each button, which is separate from the single hover index.
    // A parent group and its child can both contain the point and both show the look.
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == NULL || !pButton->IsVisible() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        // Separators, and disabled buttons that do not allow hover, are treated as if the point
        // were outside them, so they also lose a look they already have.
        if ((pButton->IsDisabled() && !pButton->AllowHoverWhenDisabled()) || pButton->IsSeparator() ||
            !pButton->GetRect().PtInRect(point)) {
            if (pButton->IsHover()) {
                pButton->SetHover(false);
                RedrawButton(i);
                bChanged = true;
            }
            continue;
        }
        // A leaf after its parent group wins.
        if (pButton->GetChildButtonCount() == 0 || nNewHover < 0)
            nNewHover = i;
        if (!pButton->IsHover()) {
            pButton->SetHover(true);
            RedrawButton(i);
            bChanged = true;
        }
    }

    CExtBarButton* pNew = GetButton(nNewHover);
    const bool bOverDropDown =
        pNew != NULL && pNew->IsSeparatedDropDown() && pNew->GetDropDownRect().PtInRect(point);
    bool bHandled = false;
    // Same button and same part of it: no enter or leave call is due. Moving between a button's
    // main part and its drop-down part counts as a change, although the index stays the same.
    if (nNewHover == nOldHover && bOverDropDown == ((m_nInputFlags & inputOverDropDown) != 0)) {
        if (IsMdiRightButton(pNew)) {
            pNew->OnHover(point, true, bHandled);
            // A destroyed bar is reported as true, so the result says nothing about whether the
            // bar still exists. Callers that go on using members must test that themselves.
            if (!IsBarAlive(this, hWnd))
                return true;
            RedrawButton(nNewHover);
        }
    } else {
        bChanged = true;
        if (bOverDropDown)
            m_nInputFlags |= inputOverDropDown;
        else
            m_nInputFlags &= BYTE(~inputOverDropDown);
        CExtBarButton* pOld = GetButton(nOldHover);
        // The old button is told of the leave before the new one is entered. A move between two
        // parts of one button sends no leave.
        if (pOld != NULL && nOldHover != nNewHover) {
            pOld->OnHover(point, false, bHandled);
            if (!IsBarAlive(this, hWnd))
                return true;
        }
        m_nHoverButtonIndex = nNewHover;
        // Fetched again because the leave handler may have rebuilt the buttons and made the
        // earlier pointer stale.
        pNew = GetButton(nNewHover);
        // No enter call if the pointer rests where the last hover was recorded, so refreshes made
        // without mouse movement do not repeat it.
        bool bEnter = pNew != NULL && point != m_ptLastHover;
        if (bEnter && g_bMenuTracking && (IsMdiRightButton(pNew) || pNew->IsDisabled()))
            bEnter = false;
        // While customizing, the look and the index still follow the mouse, but the button's enter
        // handler is not run.
        if (bEnter) {
            CExtCustomizeSite* pSite = GetCustomizeSite();
            if (pSite != NULL && (pSite->IsCustomizeMode() || pSite->GetCustomizePopupNode() != NULL))
                bEnter = false;
        }
        if (bEnter) {
            m_ptLastHover = point;
            pNew->OnHover(point, true, bHandled);
            if (!IsBarAlive(this, hWnd))
                return true;
        }
    }
    // The hover handlers may have rebuilt the buttons.
    if (nNewHover >= GetButtonsCount())
        nNewHover = -1;
    pNew = GetButton(nNewHover);
    if (pNew != NULL) {
        m_ptLastHover = point;
        // Unlike OnHover, this runs on every update over a button, whether or not anything
        // changed.
        pNew->OnHovering(point);
        if (!IsBarAlive(this, hWnd))
            return true;
    }
    if (bEnableUpdateWindow && bChanged)
        UpdateWindow();
    if (CExtMouseCaptureSink::GetCapture() == m_hWnd && !IsBarWindowAtClientPoint(this, point))
        CExtMouseCaptureSink::ReleaseCapture();
    // Stored again, since the handlers and the capture release above can run other code of the bar
    // that changes the index.
    m_nHoverButtonIndex = nNewHover;
    // Polling notices when the pointer leaves without a further mouse message to the bar. Setting
    // the same timer again restarts its 100 ms.
    SetTimer(timerHoverWatch, 100, NULL);
    return bChanged;
}

bool CExtToolControlBar::HandleMouseMove(UINT nFlags, CPoint point)
{
    if (CExtPopupMenuWnd::IsTrackingActive() && !g_bMenuTracking)
        return true;
    if (IsBarDraggedOrResized(this))
        return CExtControlBar::HandleMouseMove(nFlags, point);
    const HWND hWnd = m_hWnd;
    // While a button is pressed, moves only adjust its pressed look; the hover state is left alone
    // until OnLButtonUp refreshes it.
    if (m_nPressedButtonIndex >= 0) {
        const int nPressed = m_nPressedButtonIndex;
        CExtBarButton* pButton = GetButton(nPressed);
        if (pButton != NULL) {
            const bool bOver = pButton->GetRect().PtInRect(point);
            UINT nStyle = pButton->GetStyle();
            if (CExtMouseCaptureSink::GetCapture() == m_hWnd) {
                if (bOver)
                    nStyle |= CExtBarButton::stylePressed;
            } else {
                // Without the capture the press is given up. With the index cleared, a later
                // release cannot issue the click.
                m_nPressedButtonIndex = -1;
                if (!bOver)
                    nStyle &= ~UINT(CExtBarButton::stylePressed);
            }
            SetButtonStyle(nPressed, nStyle);
            UpdateWindow();
        } else {
            m_nPressedButtonIndex = -1;
        }
        return true;
    }
    // Asks for the current cursor position instead of the message's point, which may already be
    // out of date.
    bool bChanged = UpdateHoverButton(CPoint(-1, -1), true);
    if (!IsBarAlive(this, hWnd))
        return true;
    // With no hover, pressed or tracking button, a capture held while the cursor is over the bar
    // serves nothing. UpdateHoverButton handles the opposite case, where the point lies over
    // another window.
    if (CExtMouseCaptureSink::GetCapture() == m_hWnd && m_nHoverButtonIndex < 0 && m_nPressedButtonIndex < 0 &&
        m_nTrackingButtonIndex < 0) {
        CPoint ptCursor;
        if (!::GetCursorPos(&ptCursor))
            return false;
        if (::WindowFromPoint(ptCursor) == m_hWnd)
            CExtMouseCaptureSink::ReleaseCapture();
    }
    CExtBarButton* pHover = GetButton(m_nHoverButtonIndex);
    if (pHover != NULL && !CExtPopupMenuWnd::IsTrackingActive() && !IsCustomizeMode()) {
        if (ShowToolbarButtonTip(this, pHover, point))
            bChanged = true;
    }
    if (!bChanged)
        return CExtControlBar::HandleMouseMove(nFlags, point);
    return true;
}

void CExtToolControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != timerHoverWatch) {
        CExtControlBar::OnTimer(nIDEvent);
        return;
    }
    const HWND hWnd = m_hWnd;
    // Hover looks left on buttons that are no longer (parents of) the
    // hover button go first.
    CExtBarButton* pHover = GetButton(m_nHoverButtonIndex);
    const int nCount = GetButtonsCount();
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == NULL || pButton == pHover || !pButton->IsVisible() ||
            (pButton->GetStyle() & CExtBarButton::styleHidden) != 0 || !pButton->IsHover())
            continue;
        // A parent group keeps its look, because UpdateHoverButton lights it together with its
        // child.
        if (pHover != NULL && pButton->IsParentButtonOf(pHover))
            continue;
        pButton->SetHover(false);
        RedrawButton(i);
        KillTimer(timerHoverWatch);
    }
    if (m_nHoverButtonIndex < 0)
        return;
    CPoint ptCursor;
    bool bWatching = ::GetCursorPos(&ptCursor) != FALSE &&
                     CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, false) &&
                     ::WindowFromPoint(ptCursor) == m_hWnd;
    // A disabled dock site, for instance behind a modal dialog, ends the hover even with the
    // cursor over the bar.
    if (bWatching && m_pDockSite != NULL && !m_pDockSite->IsWindowEnabled())
        bWatching = false;
    if (bWatching) {
        CPoint ptClient(ptCursor);
        ScreenToClient(&ptClient);
        if (HitTestButton(ptClient) != m_nHoverButtonIndex) {
            // Stopped first because UpdateHoverButton starts the timer again; the other order
            // would leave the new hover unwatched.
            KillTimer(timerHoverWatch);
            if (!CExtPopupMenuWnd::IsTrackingActive())
                UpdateHoverButton(CPoint(-1, -1), true);
        }
        return;
    }
    // The far point lies in no button and is not negative, so it is not swapped for the cursor
    // position: the hover looks go off and the index becomes -1.
    UpdateHoverButton(CPoint(32767, 32767), true);
    if (!IsBarAlive(this, hWnd))
        return;
    // Must follow UpdateHoverButton, which has just started the timer again.
    KillTimer(timerHoverWatch);
    CExtPopupMenuTipWnd* pTip = GetTipWindow();
    if (pTip != NULL)
        pTip->HideTip();
    CWnd::CancelToolTips(FALSE);
}

// ---- pressing and releasing ----

void CExtToolControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsBarDraggedOrResized(this)) {
        CExtControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    const HWND hWnd = m_hWnd;
    ActivateHostFrame();
    if (!IsBarAlive(this, hWnd))
        return;
    const int nIndex = HitTestButton(point);
    m_nPressedButtonIndex = nIndex;
    if (nIndex < 0) {
        // A press that arrived over another window cancels the bar's mouse state through
        // OnCancelMode instead of reaching the base class.
        if (!IsBarWindowAtClientPoint(this, point)) {
            SendMessage(WM_CANCELMODE);
            return;
        }
        CExtControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    CExtBarButton* pButton = GetButton(nIndex);
    if ((m_nCustomizeFlags & customizeEnabled) != 0 && pButton->GetCmdNode() != NULL &&
        ((::GetKeyState(VK_MENU) & 0x8000) != 0 || IsCustomizeMode())) {
        OnCustomizeButtonPress(nIndex, point);
        return;
    }
    // Brings the command state up to date first, so that the enabled test below does not act on an
    // old one.
    UpdateButtonCmdUI(nIndex);
    if (!IsBarAlive(this, hWnd))
        return;
    // The update may have rebuilt the buttons. Only the pointers are compared, so a deleted button
    // is not touched.
    if (GetButton(nIndex) != pButton) {
        m_nPressedButtonIndex = -1;
        return;
    }
    // The button at the tracking index is not pressed a second time. A disabled button still takes
    // the press if it can open its menu.
    if (nIndex != m_nTrackingButtonIndex &&
        (pButton->IsEnabled() || pButton->IsAbleToTrackMenuWhenDisabled())) {
        SetButtonStyle(nIndex, pButton->GetStyle() | CExtBarButton::stylePressed);
        pButton->OnPressedTracking();
        RedrawButton(nIndex);
        pButton->OnClick(point, true);
        if (!IsBarAlive(this, hWnd))
            return;
        if (GetButton(nIndex) != pButton) {
            m_nPressedButtonIndex = -1;
            return;
        }
    }
    CWnd* pCtrl = pButton->GetCtrl();
    // The capture brings the release here even when it happens off the bar. If the click started
    // menu tracking, or the button shows a control, no capture is taken and the press is dropped,
    // so the release does not click.
    if (!g_bMenuTracking && (pCtrl == NULL || !pCtrl->IsWindowVisible()))
        CExtMouseCaptureSink::SetCapture(m_hWnd);
    else
        m_nPressedButtonIndex = -1;
}

void CExtToolControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if ((m_nPressedButtonIndex < 0 && m_nHoverButtonIndex < 0) || IsBarDraggedOrResized(this)) {
        CExtControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const HWND hWnd = m_hWnd;
    ResolveClientPoint(point);
    const int nIndex = m_nPressedButtonIndex;
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton != NULL) {
        if (pButton->IsPressedTracking()) {
            pButton->OnPressedTrackingStop();
            RedrawButton(nIndex);
        }
        // Cleared before the handlers run, so that code they call finds no press in progress.
        m_nPressedButtonIndex = -1;
        // Must be decided while the capture is still held: only then does the hit test reject a
        // point where another window covers the bar.
        const bool bHit = HitTestButton(point) == nIndex;
        // A release off the button leaves style 0 for the command
        // handlers to decide on.
        UINT nNewStyle = 0;
        if (bHit) {
            nNewStyle = pButton->GetStyle() & ~UINT(CExtBarButton::stylePressed);
            UpdateButtonCmdUI(nIndex);
            if (!IsBarAlive(this, hWnd))
                return;
            if (GetButton(nIndex) != pButton) {
                UpdateHoverButton(CPoint(-1, -1), false);
                return;
            }
            if (pButton->IsEnabled() && (pButton->GetStyle() & 0x2) != 0) {
                // An indeterminate button first loses that state and then flips: unchecked becomes
                // checked. The result is only kept in nNewStyle here and applied after OnClick, so
                // the handler still finds the old check state.
                nNewStyle &= ~UINT(CExtBarButton::styleIndeterminate);
                nNewStyle ^= CExtBarButton::styleChecked;
            }
        }
        // Given back before OnClick, so that a command which opens a menu or dialog does not start
        // with the mouse captured by the bar.
        if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
            CExtMouseCaptureSink::ReleaseCapture();
        if (!IsBarAlive(this, hWnd))
            return;
        if (bHit) {
            if (GetButton(nIndex) != pButton) {
                UpdateHoverButton(CPoint(-1, -1), false);
                return;
            }
            pButton->OnClick(point, false);
            if (!IsBarAlive(this, hWnd) || GetButton(nIndex) != pButton)
                return;
        }
        RedrawButton(nIndex);
        // If the click started menu tracking, the style is left alone. Otherwise the new style
        // goes in first, and the command update after it has the last word.
        if (!g_bMenuTracking) {
            SetButtonStyle(nIndex, nNewStyle);
            UpdateButtonCmdUI(nIndex);
            if (!IsBarAlive(this, hWnd))
                return;
        }
    } else {
        m_nPressedButtonIndex = -1;
    }
    UpdateHoverButton(CPoint(-1, -1), false);
}

void CExtToolControlBar::OnCancelMode()
{
    CExtControlBar::OnCancelMode();
    const int nPressed = m_nPressedButtonIndex;
    CExtBarButton* pPressed = GetButton(nPressed);
    if (pPressed != NULL) {
        // The button at the tracking index keeps its pressed look.
        if (nPressed != m_nTrackingButtonIndex)
            SetButtonStyle(nPressed, pPressed->GetStyle() & ~UINT(CExtBarButton::stylePressed));
        pPressed->OnPressedTrackingStop();
    }
    m_nPressedButtonIndex = -1;
    if (m_nHoverButtonIndex >= 0)
        UpdateHoverButton(CPoint(-1, -1), false);
    // The hover handlers may have run by now, so pPressed is only tested as a flag and no longer
    // dereferenced.
    if (pPressed != NULL && GetSafeHwnd() != NULL) {
        if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
            CExtMouseCaptureSink::ReleaseCapture();
        Invalidate();
    }
}

void CExtToolControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // pWnd is NULL when the capture was merely released, as the bar does itself during a normal
    // click. Only a loss to another window cancels the press and the hover.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != m_hWnd &&
        (m_nPressedButtonIndex >= 0 || m_nHoverButtonIndex >= 0)) {
        SendMessage(WM_CANCELMODE);
        m_nPressedButtonIndex = -1;
        m_nHoverButtonIndex = -1;
    }
    CExtControlBar::OnCaptureChanged(pWnd);
}

void CExtToolControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsBarDraggedOrResized(this)) {
        CExtControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    const HWND hWnd = m_hWnd;
    // No style is excluded here, so buttons that HitTestButton passes over can also take the
    // double click.
    const int nIndex = HitTestButtonEx(point, 0, 0, false);
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton != NULL) {
        if (pButton->OnDblClick(point) || !IsBarAlive(this, hWnd))
            return;
        if (IsFloating() || !pButton->IsSeparator()) {
            // A double click acts as a second click.
            const LPARAM lParam = MAKELPARAM(point.x, point.y);
            // Windows sends the double click in place of the second press. The release sent first
            // ends anything left of the first click, the press starts the second, and the user's
            // own release then completes it.
            SendMessage(WM_LBUTTONUP, nFlags, lParam);
            if (IsBarAlive(this, hWnd))
                SendMessage(WM_LBUTTONDOWN, nFlags, lParam);
            return;
        }
        // Reached only for a separator on a bar that is not floating: it acts like the bar's own
        // surface.
        if (IsDockStateToggleAllowed())
            ToggleDocking();
        return;
    }
    if (IsFloating() || (m_nLayoutFlags & layoutDblClickToggles) != 0)
        CExtControlBar::OnLButtonDblClk(nFlags, point);
}

void CExtToolControlBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    const HWND hWnd = m_hWnd;
    const int nIndex = HitTestButton(point);
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton != NULL && !pButton->IsSeparator() && !IsContentExpandButtonAt(nIndex) &&
        !IsMdiRightButton(pButton)) {
        if (IsCustomizeMode()) {
            OnCustomizeButtonContextMenu(nIndex);
            return;
        }
        // The largest int is not negative and PtInRect never accepts it, so the hover goes off
        // before the right click is handled.
        UpdateHoverButton(CPoint(2147483647, 2147483647), true);
        if (!IsBarAlive(this, hWnd))
            return;
        if (GetButton(nIndex) == pButton) {
            // A true result ends the handling here; otherwise the base class gets the right click
            // as well.
            if (pButton->OnRClick(point, false) || !IsBarAlive(this, hWnd))
                return;
        }
    }
    CExtControlBar::OnRButtonUp(nFlags, point);
}

// ---- cursor and animation ----

HCURSOR CExtToolControlBar::GetCursorForPoint(CPoint ptClient)
{
    CExtBarButton* pButton = GetButton(HitTestButtonEx(ptClient, 0, 0, false));
    // The button has already set its cursor, so the current one is returned for the caller to use.
    if (pButton != NULL && pButton->OnSetCursor(ptClient))
        return ::GetCursor();
    return CExtControlBar::GetCursorForPoint(ptClient);
}

void CExtToolControlBar::OnAnimationTimerKilled(UINT nTimerID)
{
    CExtControlBar::OnAnimationTimerKilled(nTimerID);
    // Takes the hover state afresh from the real cursor position once the animation timer is gone.
    if (GetSafeHwnd() != NULL)
        UpdateHoverButton(CPoint(-1, -1), false);
}
