/*
 * Turns window messages into button states and scroll steps for the three-button bar. WindowProc
 * runs GuardedWindowProc inside a guard; that routes mouse, timer and cancel messages to handlers
 * sharing m_nCurrentButton, m_bPressed and m_arrButtonStates. A press starts a timer for its
 * button, and OnRepeatTimer moves the position kept in the window's scroll info, then notifies the
 * gallery. Letting go does not stop the timer: it runs on until the gallery's view rests on a row.
 * Range and enabled state are read afresh whenever states are rebuilt, often through a posted
 * refresh.
 */
#include "ExtRibbonGalleryInplaceScrollBar.h"

#include <algorithm>

#include "ExtPaintManager.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtRibbonGuardedCall.h"

IMPLEMENT_DYNCREATE(CExtRibbonGalleryInplaceScrollBar, CExtScrollBar)

namespace {

// Gives NULL without a window, or when the parent is not a gallery. The permanent handle map is
// used so that no temporary CWnd is made for a foreign parent.
CExtRibbonGalleryWnd* GalleryOfBar(const CWnd& bar)
{
    if (bar.GetSafeHwnd() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, CWnd::FromHandlePermanent(::GetParent(bar.GetSafeHwnd())));
}

}  // namespace

CExtRibbonGalleryInplaceScrollBar::CExtRibbonGalleryInplaceScrollBar()
{
    // The gallery's own buttons replace the arrows, thumb and context menu
    // of the skinned bar, and the bar never takes the focus from the menu
    // or page it sits in.
    m_nMouseActivateResult = MA_NOACTIVATE;
}

CRect CExtRibbonGalleryInplaceScrollBar::GetButtonRect(int nButton) const
{
    if (nButton < 0 || nButton >= buttonCount || GetSafeHwnd() == NULL)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // The division drops the remainder and the last band takes it up: a height of 50 gives bands
    // 0-16, 16-32 and 32-50.
    const int nBand = rcClient.Height() / buttonCount;
    CRect rc(rcClient);
    rc.top = rcClient.top + nBand * nButton;
    if (nButton != buttonCount - 1)
        rc.bottom = rc.top + nBand;
    return rc;
}

int CExtRibbonGalleryInplaceScrollBar::HitTestButton(CPoint point) const
{
    if (GetSafeHwnd() == NULL)
        return buttonNone;
    if (point.x < 0 || point.y < 0) {
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
    }
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Needed while the mouse is captured, when points outside the client area also arrive here.
    if (!rcClient.PtInRect(point))
        return buttonNone;
    for (int nButton = 0; nButton < buttonCount; ++nButton)
        if (GetButtonRect(nButton).PtInRect(point))
            return nButton;
    return buttonNone;
}

int CExtRibbonGalleryInplaceScrollBar::GetLastPosition() const
{
    if (GetSafeHwnd() == NULL)
        return 0;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info))
        return 0;
    // With a range of 0 to 99 and a page of 20 the last position is 99 - 19 = 80. A page of 0
    // takes nothing off, and a page larger than the range gives nMin.
    return std::max(info.nMin, info.nMax - std::max(0, (int)info.nPage - 1));
}

void CExtRibbonGalleryInplaceScrollBar::UpdateButtonStates(bool bResetHot, bool bResetPressed)
{
    // Disabled buttons become normal here as well, so a button that can scroll again comes back to
    // life; the range tests below then disable what has to be disabled.
    for (int& nState : m_arrButtonStates) {
        if (nState == stateHover && !bResetHot)
            continue;
        if (nState == statePressed && !bResetPressed)
            continue;
        nState = stateNormal;
    }
    if (GetSafeHwnd() == NULL)
        return;
    const bool bEnabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    const int nPos = ::GetScrollPos(m_hWnd, SB_CTL);
    int nMin = 0, nMax = 0;
    ::GetScrollRange(m_hWnd, SB_CTL, &nMin, &nMax);
    // These tests come last so that they override a hover or pressed state kept above: a held
    // button turns disabled once its end of the range is reached.
    if (!bEnabled || nPos <= nMin)
        m_arrButtonStates[buttonUp] = stateDisabled;
    if (!bEnabled || nPos >= GetLastPosition())
        m_arrButtonStates[buttonDown] = stateDisabled;
}

void CExtRibbonGalleryInplaceScrollBar::SetPositionAndRefresh(int nPos)
{
    if (GetSafeHwnd() == NULL)
        return;
    // The refresh is posted, so it runs after the current handling is over, and it keeps hot and
    // pressed states.
    SetScrollPos(nPos, TRUE);
    ::PostMessageW(m_hWnd, kMsgRefreshStates, 0, 0);
}

bool CExtRibbonGalleryInplaceScrollBar::IsAtRowBoundary(int nDelta)
{
    // The flag is used up by this one call, whatever nDelta is.
    if (m_bSkipAlignment) {
        m_bSkipAlignment = false;
        return false;
    }
    CExtToolBoxWnd* pToolBox = GetSafeHwnd() == NULL ? NULL
        : DYNAMIC_DOWNCAST(CExtToolBoxWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    // Without a gallery to align to, each place counts as a row, so a released repeat stops
    // instead of running on.
    if (pToolBox == NULL || pToolBox->GetRootItem() == NULL)
        return true;
    CRect rcView;
    pToolBox->GetViewRect(rcView);
    // The item rectangles still belong to the layout at the current position, so nDelta is the
    // distance from there: an item whose top lies 12 below the view's top matches nDelta 12.
    const int nTop = rcView.top + nDelta;
    typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;
    for (Item* pGroup = pToolBox->GetRootItem()->m_pFirstChild; pGroup != NULL; pGroup = pGroup->m_pNext) {
        if (!pGroup->IsItemVisible())
            continue;
        const int nGroupTop = pToolBox->GetItemRect(pGroup).top;
        if (nGroupTop == nTop)
            return true;
        // Tops are taken to grow along the list, so the first one past the wanted line ends the
        // search.
        if (nGroupTop > nTop)
            return false;
        // The items of a collapsed group are passed over, but its own top has already been tested
        // as a row.
        if ((pGroup->GetState() & CExtToolBoxWnd::itemExpanded) == 0)
            continue;
        for (Item* pItem = pGroup->m_pFirstChild; pItem != NULL; pItem = pItem->m_pNext) {
            if (!pItem->IsItemVisible())
                continue;
            const int nItemTop = pToolBox->GetItemRect(pItem).top;
            if (nItemTop == nTop)
                return true;
            if (nItemTop > nTop)
                return false;
        }
    }
    return false;
}

void CExtRibbonGalleryInplaceScrollBar::SyncMetrics()
{
    CExtScrollBar::SyncMetrics();
    CExtPaintManager* pPM = CExtPmBridge::GetPaintManager();
    m_nVertBarWidth = pPM != NULL ? pPM->ScaleDpi(15, 0) : 15;
}

void CExtRibbonGalleryInplaceScrollBar::PaintBar(CDC& dc)
{
    if (CExtPaintManager* pPM = CExtPmBridge::GetPaintManager())
        pPM->PaintRibbonGalleryScrollBar(dc, this);
}

void CExtRibbonGalleryInplaceScrollBar::DropCurrentButton()
{
    m_bPressed = false;
    m_nCurrentButton = buttonNone;
    UpdateButtonStates(true, true);
}

void CExtRibbonGalleryInplaceScrollBar::KillRepeatTimers()
{
    // Killing a timer that is not running does nothing, so there is no need to know which button
    // was repeating.
    for (int nButton = 0; nButton < buttonCount; ++nButton)
        ::KillTimer(m_hWnd, m_nFirstTimerId + nButton);
}

void CExtRibbonGalleryInplaceScrollBar::OnMouseMoveMsg(CPoint point)
{
    // A pressed button stays the current one wherever the mouse goes; OnRepeatTimer does its own
    // hit test and pauses while the cursor is elsewhere.
    if (m_bPressed)
        return;
    const int nHit = HitTestButton(point);
    if (nHit == m_nCurrentButton)
        return;
    m_nCurrentButton = nHit;
    Animated(animHover, [&] {
        UpdateButtonStates(true, true);
        // buttonNone equals the array's length, so it has to be ruled out before it is used as an
        // index.
        if (nHit != buttonNone && m_arrButtonStates[nHit] != stateDisabled)
            m_arrButtonStates[nHit] = stateHover;
    });
    // The capture is held even for a mere hover: without it the move that leaves the bar would not
    // arrive here and the button would stay hot.
    if (nHit != buttonNone) {
        if (::GetCapture() != m_hWnd)
            ::SetCapture(m_hWnd);
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}

void CExtRibbonGalleryInplaceScrollBar::OnLButtonDownMsg(CPoint point)
{
    const int nHit = HitTestButton(point);
    if (nHit == buttonNone)
        return;
    CExtRibbonGalleryWnd* pGallery = GalleryOfBar(*this);
    // The gallery is asked first, and true means that it dealt with the press: no state, capture
    // or timer is set up.
    if (pGallery != NULL && pGallery->OnInplaceScrollButton(nHit, true))
        return;
    // The gallery's handler may have destroyed the bar.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    Animated(animPress, [&] {
        m_bPressed = true;
        m_nCurrentButton = nHit;
        UpdateButtonStates(true, true);
        m_arrButtonStates[nHit] = statePressed;
    });
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    // A previous click may still be gliding to its row, and two timers would scroll against each
    // other.
    KillRepeatTimers();
    // After a quick click at a row's start the first tick finds the mouse up, and the row test
    // would stop it before it moved. If the next row is 24 positions down, the flag lets that tick
    // run to 5, and the fifth tick goes from 20 to 24 and stops.
    m_bSkipAlignment = IsAtRowBoundary(0);
    ::SetTimer(m_hWnd, m_nFirstTimerId + nHit, m_nTimerInterval, NULL);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}

void CExtRibbonGalleryInplaceScrollBar::OnLButtonUpMsg(CPoint point)
{
    if (!m_bPressed)
        return;
    // Kept because DropCurrentButton clears it. The repeat timer is left running to bring the view
    // to a row.
    const int nPressed = m_nCurrentButton;
    Animated(animRelease, [&] { DropCurrentButton(); });
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RepaintNow();
    // Only a release over the pressed button reaches the gallery; sliding off before letting go
    // gives up the click.
    if (nPressed == buttonNone || HitTestButton(point) != nPressed)
        return;
    if (CExtRibbonGalleryWnd* pGallery = GalleryOfBar(*this))
        pGallery->OnInplaceScrollButton(nPressed, false);
}

void CExtRibbonGalleryInplaceScrollBar::OnCancelModeMsg()
{
    // Keeps a nested cancel from running the reset again.
    if (m_bInCancelMode)
        return;
    m_bInCancelMode = true;
    if (m_nCurrentButton != buttonNone || m_bPressed) {
        DropCurrentButton();
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::InvalidateRect(m_hWnd, NULL, TRUE);
    }
    m_bInCancelMode = false;
}

void CExtRibbonGalleryInplaceScrollBar::OnRButtonDownMsg()
{
    if (CExtRibbonGalleryWnd* pGallery = GalleryOfBar(*this))
        pGallery->TrackOwnerContextMenu();
}

void CExtRibbonGalleryInplaceScrollBar::OnRepeatTimer(int nButton)
{
    bool bRun = true;
    const bool bMouseDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    if (nButton == buttonPopup)
        bRun = false;
    else if (bMouseDown)
        bRun = HitTestButton(CPoint(-1, -1)) == nButton;
    else
        bRun = !IsAtRowBoundary(0);
    bool bStopped = !bRun;
    if (bRun) {
        const int nDirection = nButton == buttonUp ? -1 : 1;
        const int nStart = GetScrollPos();
        const int nLast = std::max(0, GetLastPosition());
        int nPos = nStart;
        for (int nStep = 0; nStep < m_nStepsPerTick; ++nStep) {
            const int nNext = std::clamp(nPos + nDirection, 0, nLast);
            if (nNext == nPos) {
                bStopped = true;
                break;
            }
            nPos = nNext;
            if (!bMouseDown && IsAtRowBoundary(nPos - nStart)) {
                bStopped = true;
                break;
            }
        }
        if (nPos != nStart) {
            // The bar holds the new position before the gallery hears of
            // the step: the gallery lays itself out from the bar's position.
            SetPositionAndRefresh(nPos);
            NotifyParent(WORD(nButton == buttonUp ? SB_LINEUP : SB_LINEDOWN));
        }
    }
    // While its button is still held the timer keeps ticking even if nothing moves, so scrolling
    // resumes when the cursor returns to the button. The window is checked again because the
    // parent's handling of the notification may have destroyed it.
    if (bStopped && m_hWnd != NULL && ::IsWindow(m_hWnd) && !(m_bPressed && m_nCurrentButton == nButton))
        ::KillTimer(m_hWnd, m_nFirstTimerId + nButton);
}

LRESULT CExtRibbonGalleryInplaceScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!RibbonGuardedCall([&] { lResult = GuardedWindowProc(message, wParam, lParam); })) {
        // A failed press or repeat leaves nothing pressed, captured or
        // repeating.
        if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
            KillRepeatTimers();
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            DropCurrentButton();
            ::InvalidateRect(m_hWnd, NULL, TRUE);
        }
        return 0;
    }
    return lResult;
}

LRESULT CExtRibbonGalleryInplaceScrollBar::GuardedWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: with the mouse captured, an x word of 0xFFFB means -5, not
    // 65531.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message) {
    case kMsgRefreshStates:
        UpdateButtonStates(false, false);
        ::InvalidateRect(m_hWnd, NULL, TRUE);
        ::UpdateWindow(m_hWnd);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveMsg(point);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDownMsg(point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUpMsg(point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDownMsg();
        return 0;
    // These end here, so the base bar's own mouse handling does not see them.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return 0;
    case WM_CANCELMODE: {
        const LRESULT lResult = CExtScrollBar::WindowProc(message, wParam, lParam);
        OnCancelModeMsg();
        return lResult;
    }
    case WM_TIMER:
        if (wParam >= m_nFirstTimerId && wParam < m_nFirstTimerId + buttonCount) {
            OnRepeatTimer(int(wParam - m_nFirstTimerId));
            return 0;
        }
        break;
    default:
        break;
    }
    // Copied first, because the base handling may destroy the window and clear m_hWnd.
    const HWND hWnd = m_hWnd;
    const bool bChanging = IsStateChangingMessage(message);
    const LRESULT lResult = CExtScrollBar::WindowProc(message, wParam, lParam);
    if (bChanging && hWnd != NULL && ::IsWindow(hWnd))
        ::PostMessageW(hWnd, kMsgRefreshStates, 0, 0);
    return lResult;
}
