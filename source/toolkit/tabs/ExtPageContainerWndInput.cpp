// The page container under the user's hand: wheel and drag scrolling,
// hovered captions with the expanded-caption pop-up and tips, caption
// clicks, cursors, the page windows' messages through the hook sink, the
// in-place caption editor, and cancelling every kind of tracking.
#include "ExtPageContainerWnd.h"

#include "ExtContentExpandWnd.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtScrollBar.h"

#include <cstdlib>

namespace {
const UINT_PTR kHoverTimer = 666;
const UINT kHoverPeriod = 20;
const UINT_PTR kDeferredRepaintTimer = 667;
const UINT kCaptionEditorId = 0x7FFE;
const int kWheelStep = 16;
// Counts in screen pixels along either axis by itself: a move of 9 by 9 is still a click, a move
// of 10 by 0 starts a drag.
const int kCaptionDragDistance = 10;
const UINT kTooltipId = 1;

// The key's state with the message being handled, or, when the thread's
// queue has not seen the key (no focused window of its own), right now.
bool IsKeyDownAtMessageOrNow(int nVirtualKey)
{
    // The high bit of both results means "down"; the mask drops the low bit, which carries other
    // information.
    return (::GetKeyState(nVirtualKey) & 0x8000) != 0 || (::GetAsyncKeyState(nVirtualKey) & 0x8000) != 0;
}

// The four cursors, loaded once per process.
HCURSOR CursorOf(LPCWSTR lpszId)
{
    // With a NULL instance Windows hands out its shared system cursors, so asking again is cheap
    // and nobody may destroy the handle.
    return ::LoadCursorW(NULL, lpszId);
}
}  // namespace

// ---- queries ----

bool CExtPageContainerWnd::CanTrackHover() const
{
    if (m_hWndCaptionEditor != NULL && ::IsWindow(m_hWndCaptionEditor))
        return false;
    return IsLive() && CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow());
}

// Keeps only the direction of the incoming step and replaces its size: -120 and -240 both become
// -16. Zero counts as backward.
void CExtPageContainerWnd::OnQueryWheelStep(int& nStep) const { nStep = nStep <= 0 ? -kWheelStep : kWheelStep; }

bool CExtPageContainerWnd::OnQueryCaptionDragStart(PAGE_ITEM_INFO* pPage, const POINT& ptPress,
                                                   const POINT& ptCurrent, UINT nFlags) const
{
    (void)pPage, (void)nFlags;
    if ((GetContainerStyle() & pcsCaptionDrag) == 0)
        return false;
    return std::abs(ptCurrent.x - ptPress.x) >= kCaptionDragDistance
           || std::abs(ptCurrent.y - ptPress.y) >= kCaptionDragDistance;
}

bool CExtPageContainerWnd::OnShowExpandedCaption(CExtContentExpandWnd* pPopup, const CRect& rcCaption,
                                                 const CRect& rcFull)
{
    (void)rcCaption;
    return pPopup != NULL && pPopup->ShowExpanded(rcFull, this, 0x4F);
}

bool CExtPageContainerWnd::OnSetScrollCursor(bool bTracking)
{
    // While a drag scrolls, the arrows show the scrolling axis; before the press, the four-way
    // cursor announces that dragging is possible here.
    HCURSOR hCursor = bTracking ? CursorOf(IsHorizontal() ? IDC_SIZEWE : IDC_SIZENS) : CursorOf(IDC_SIZEALL);
    if (hCursor == NULL)
        return false;
    ::SetCursor(hCursor);
    // True makes OnSetCursor stop; otherwise default processing would put its own cursor back.
    return true;
}

bool CExtPageContainerWnd::OnSetCaptionCursor(PAGE_ITEM_INFO* pPage)
{
    (void)pPage;
    HCURSOR hCursor = CursorOf(IDC_HAND);
    if (hCursor == NULL)
        return false;
    ::SetCursor(hCursor);
    return true;
}

// Decides whether a press at this point scrolls by dragging. The press, the wheel over a page and
// the cursor all ask here, so they agree with each other. The point is in screen coordinates, and
// with nothing to scroll the answer is no.
bool CExtPageContainerWnd::IsDragScrollPoint(const POINT& ptScreen) const
{
    if (!IsLive() || (GetStyle() & WS_VISIBLE) == 0 || !IsWindowEnabled() || m_nScrollRange == 0
        || GetPageCount() == 0 || IsFillMode() || (GetContainerStyle() & pcsNoDragScroll) != 0)
        return false;
    HIT_TEST_INFO hti;
    hti.m_pt = ptScreen;
    ScreenToClient(&hti.m_pt);
    HitTestPoint(hti);
    // Captions come first: a press there belongs to clicking and caption dragging.
    if ((hti.m_dwFlags & hitOnCaption) != 0)
        return false;
    // The whole value is compared, not one bit, so a point that is neither on a caption nor
    // exactly on a page window scrolls without asking anyone.
    if (hti.m_dwFlags != hitPageWindow)
        return true;
    const HWND hWndPage = hti.m_pPage != NULL ? hti.m_pPage->GetSafeHwnd() : NULL;
    if (hWndPage == NULL)
        return false;
    // The page window may claim the point for dragging with a nonzero answer. It receives the
    // address of a local, which is valid only until the send returns.
    if (::SendMessageW(hWndPage, g_nMsgQueryCancelResetDragCursor, (WPARAM)&hti, 0) != 0)
        return true;
    // Without such an answer only a dialog's bare surface will do. WindowFromPoint returns a child
    // control where there is one, so buttons and edits inside the dialog keep their own mouse
    // presses.
    CWnd* pPageWnd = CWnd::FromHandlePermanent(hWndPage);
    return pPageWnd != NULL && pPageWnd->IsKindOf(RUNTIME_CLASS(CDialog)) && ::WindowFromPoint(ptScreen) == hWndPage;
}

// ---- hover ----

void CExtPageContainerWnd::OnHoverPage(PAGE_ITEM_INFO* pPage)
{
    // Ends the previous hover completely, timer, tip and pop-up included, before m_pHoverPage is
    // overwritten. With a NULL page that is all that happens.
    CancelTracking();
    if (pPage == NULL || !IsLive())
        return;
    const DWORD dwStyle = GetContainerStyle();
    m_pHoverPage = pPage;
    if ((dwStyle & pcsHoverCaptions) != 0)
        pPage->m_nFlags |= PAGE_ITEM_INFO::pageHot;
    InvalidateRect(&pPage->m_rcCaption);
    // Leaving a caption for a child window or another window brings no mouse move here, so OnTimer
    // polls the cursor every 20 ms to notice it.
    SetTimer(kHoverTimer, kHoverPeriod, NULL);
    if ((dwStyle & (pcsExpandedCaptionPopup | pcsTooltips)) != 0 && !pPage->m_rcCaption.IsRectEmpty()) {
        // Only a caption cut short across the scrolling axis needs its full text shown. In a
        // vertical container a caption 80 wide that needs 120 is clipped, and rcFull then reaches
        // 120 from its left edge.
        const bool bClipped = IsHorizontal() ? pPage->m_rcCaption.Height() < pPage->m_sizeCaption.cy
                                             : pPage->m_rcCaption.Width() < pPage->m_sizeCaption.cx;
        if (bClipped) {
            if ((dwStyle & pcsExpandedCaptionPopup) != 0) {
                CRect rcFull = pPage->m_rcCaption;
                if (IsHorizontal())
                    rcFull.bottom = rcFull.top + pPage->m_sizeCaption.cy;
                else
                    rcFull.right = rcFull.left + pPage->m_sizeCaption.cx;
                // Created for the first clipped caption and kept for later ones; the end of a
                // hover just hides it.
                if (m_pExpandWnd == NULL)
                    m_pExpandWnd = new CExtContentExpandWnd;
                // m_pHoverPage has to be set by now, because WindowProc paints the pop-up's
                // content from it.
                OnShowExpandedCaption(m_pExpandWnd, pPage->m_rcCaption, rcFull);
            } else if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL && !CString(pPage->GetText()).IsEmpty()) {
                m_pToolTip->AddTool(this, pPage->GetText(), &pPage->m_rcCaption, kTooltipId);
            }
        }
    }
    // A postponed layout is carried out now; otherwise painting the invalidated caption is enough.
    if ((m_nState & stateLayoutDirty) != 0)
        UpdateContainer(true);
    else
        UpdateWindow();
}

// Undoes OnHoverPage. It normally runs inside OnCancelMode, and its calls on the window are
// guarded by IsLive because the record must be reset even when the window is gone.
void CExtPageContainerWnd::OnHoverPageEnd()
{
    if (IsLive())
        KillTimer(kHoverTimer);
    if (m_pHoverPage != NULL) {
        if ((GetContainerStyle() & pcsTooltips) != 0 && m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL)
            m_pToolTip->DelTool(this, kTooltipId);
        CWnd::CancelToolTips();
        if (m_pExpandWnd != NULL && m_pExpandWnd->m_hWnd != NULL)
            m_pExpandWnd->HideExpanded();
        // This only marks the area. The hot flag is cleared before any painting below, so the
        // caption is drawn in its normal state.
        if (IsLive())
            InvalidateRect(&m_pHoverPage->m_rcCaption);
        m_pHoverPage->m_nFlags &= ~PAGE_ITEM_INFO::pageHot;
        m_pHoverPage = NULL;
    }
    if (!IsLive())
        return;
    // In a mini frame the repaint is put off to a one-shot timer, which then lays out or redraws
    // the whole container.
    CWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        SetTimer(kDeferredRepaintTimer, 1, NULL);
    else
        UpdateWindow();
}

void CExtPageContainerWnd::OnPressPage(PAGE_ITEM_INFO* pPage)
{
    if ((GetContainerStyle() & pcsNoCaptionPress) != 0 || pPage == NULL)
        return;
    // Must come before the new press is recorded, since cancelling would clear m_pPressedPage
    // again.
    CancelTracking();
    m_pPressedPage = pPage;
    pPage->m_nFlags |= PAGE_ITEM_INFO::pagePressed;
    // With the capture held, the release arrives here even when the button comes up outside the
    // window.
    CExtMouseCaptureSink::SetCapture(m_hWnd);
    UpdateContainer(true);
}

void CExtPageContainerWnd::OnReleasePage()
{
    if (m_pPressedPage != NULL)
        m_pPressedPage->m_nFlags &= ~PAGE_ITEM_INFO::pagePressed;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // its handler would start another cancel if a page still counted as pressed.
    m_pPressedPage = NULL;
    UpdateContainer(true);
    if (IsLive() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- cancelling ----

void CExtPageContainerWnd::CancelTracking()
{
    if ((m_nState & stateCancelling) != 0 || !IsLive())
        return;
    if ((m_nState & stateScrollDragging) != 0 || m_pHoverPage != NULL || m_pPressedPage != NULL
        || m_hWndCaptionEditor != NULL)
        SendMessage(WM_CANCELMODE);
}

void CExtPageContainerWnd::DestroyCaptionEditor()
{
    const HWND hEditor = m_hWndCaptionEditor;
    // The handle is cleared first, so code that runs during the destruction already sees no
    // editor.
    m_hWndCaptionEditor = NULL;
    if (hEditor != NULL && ::IsWindow(hEditor)) {
        // Destroying the focused editor sends it WM_KILLFOCUS. With m_bEnding set, that message
        // does not run EndEdit, and the typed text is dropped.
        if (auto* pEditor = dynamic_cast<CItemTextEditWnd*>(CWnd::FromHandlePermanent(hEditor)))
            pEditor->m_bEnding = true;
        ::DestroyWindow(hEditor);
    }
}

void CExtPageContainerWnd::OnCancelMode()
{
    Default();
    if ((m_nState & stateCancelling) != 0)
        return;
    // The steps below send messages and update the layout, which can call CancelTracking again;
    // this flag makes those nested calls return at once.
    m_nState |= stateCancelling;
    if (m_hWndCaptionEditor != NULL) {
        DestroyCaptionEditor();
        Invalidate();
    }
    if ((GetContainerStyle() & pcsTooltips) != 0 && m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL)
        m_pToolTip->DelTool(this, kTooltipId);
    CWnd::CancelToolTips();
    if (m_pExpandWnd != NULL && m_pExpandWnd->m_hWnd != NULL)
        m_pExpandWnd->HideExpanded();
    if (m_pHoverPage != NULL)
        OnHoverPageEnd();
    if (m_pPressedPage != NULL)
        OnReleasePage();
    // Minus one on both axes stands for no remembered point.
    m_ptLast = CPoint(-1, -1);
    // The scroll position stays where the drag left it; only the drag's own state goes. The flag
    // must be off before the capture is released, for the same reason as the pressed page.
    if ((m_nState & stateScrollDragging) != 0) {
        m_nState &= ~stateScrollDragging;
        m_nDragStartPos = 0;
        UpdateContainer(false);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nState &= ~stateCancelling;
    if ((m_nState & stateLayoutDirty) != 0)
        UpdateContainer(true);
    else
        UpdateWindow();
}

// ---- wheel ----

bool CExtPageContainerWnd::HandleWheel(short zDelta)
{
    // False leaves the message to default processing, which hands an unused wheel turn on to the
    // parent window.
    if (!IsLive() || (GetStyle() & WS_VISIBLE) == 0 || !IsWindowEnabled() || (m_nState & stateScrollDragging) != 0
        || m_pPressedPage != NULL || m_nScrollRange == 0)
        return false;
    // Turning the wheel away from the user gives a positive delta and has to scroll back: 120
    // becomes -120, and OnQueryWheelStep makes it -16.
    int nStep = -zDelta;
    OnQueryWheelStep(nStep);
    // The captions are about to move under the cursor, so a hover or an open editor would no
    // longer match its place.
    CancelTracking();
    ScrollBy(nStep, true);
    return true;
}

BOOL CExtPageContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    if ((GetContainerStyle() & pcsTooltips) != 0 && m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL)
        m_pToolTip->RelayEvent(pMsg);
    // Wheel messages can go to the focused window instead of the one under the cursor, so the
    // cursor's position decides here. The expanded caption counts as part of the container.
    // Returning TRUE consumes the message, so it cannot scroll a second time when dispatched.
    if (pMsg->message == WM_MOUSEWHEEL) {
        POINT pt;
        if (::GetCursorPos(&pt)) {
            const HWND hUnder = ::WindowFromPoint(pt);
            if (hUnder == m_hWnd || (m_pExpandWnd != NULL && hUnder == m_pExpandWnd->m_hWnd))
                if (HandleWheel((short)HIWORD(pMsg->wParam)))
                    return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- mouse ----

void CExtPageContainerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((m_nState & stateScrollDragging) != 0) {
        // Screen coordinates are used throughout the drag, matching the anchor that OnLButtonDown
        // stored.
        POINT pt;
        if (!::GetCursorPos(&pt))
            return;
        const int nOffset = IsHorizontal() ? pt.x - m_ptLast.x : pt.y - m_ptLast.y;
        const int nOldPos = m_nScrollPos;
        // The position wanted is the one at the anchor minus the mouse offset, and ScrollBy takes
        // a difference. Anchored at 100, now at 110, with the mouse 30 pixels up: 100 - 110 + 30 =
        // 20, which leads to 130.
        ScrollBy(m_nDragStartPos - m_nScrollPos - nOffset, true);
        if (m_nScrollPos == nOldPos) {
            // At an end: re-anchor, so that reversing scrolls at once.
            m_nDragStartPos = m_nScrollPos;
            m_ptLast = pt;
        }
        return;
    }
    if (m_hWndCaptionEditor != NULL)
        return;
    if (m_pPressedPage != NULL) {
        if ((GetContainerStyle() & pcsCaptionDrag) != 0) {
            POINT pt;
            if (::GetCursorPos(&pt) && OnQueryCaptionDragStart(m_pPressedPage, m_ptLast, pt, nFlags)) {
                // Cancelling clears m_pPressedPage and resets m_ptLast, so both are copied before
                // it.
                PAGE_ITEM_INFO* pPage = m_pPressedPage;
                const CPoint ptPress = m_ptLast;
                CancelTracking();
                OnCaptionDragStart(pPage, ptPress, pt, nFlags);
            }
        }
        // A pressed caption holds off hovering of the others until the button is up.
        return;
    }
    if (!CanTrackHover())
        return;
    HIT_TEST_INFO hti;
    hti.m_pt = point;
    HitTestPoint(hti);
    // Only entering another caption is handled here; leaving one is left to the hover timer.
    if ((hti.m_dwFlags & hitOnCaption) != 0 && hti.m_pPage != NULL && hti.m_pPage != m_pHoverPage)
        OnHoverPage(hti.m_pPage);
}

void CExtPageContainerWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    HIT_TEST_INFO hti;
    hti.m_pt = point;
    HitTestPoint(hti);
    if ((hti.m_dwFlags & hitOnCaption) != 0 && hti.m_pPage != NULL) {
        CancelTracking();
        OnPressPage(hti.m_pPage);
        if ((GetContainerStyle() & pcsCaptionDrag) != 0) {
            // Stored after OnPressPage, whose cancelling could reset it. OnMouseMove measures the
            // caption drag distance from this screen point.
            POINT pt;
            if (::GetCursorPos(&pt))
                m_ptLast = pt;
        }
        return;
    }
    POINT ptScreen;
    if (!::GetCursorPos(&ptScreen))
        return;
    if ((GetContainerStyle() & pcsNoDragScroll) == 0 && IsDragScrollPoint(ptScreen)) {
        // Has to precede the flag, which cancelling would clear.
        CancelTracking();
        m_nState |= stateScrollDragging;
        m_ptLast = ptScreen;
        m_nDragStartPos = m_nScrollPos;
        CExtMouseCaptureSink::SetCapture(m_hWnd);
        // Windows sends no WM_SETCURSOR while the mouse is captured, so the dragging cursor is set
        // by hand.
        OnSetScrollCursor(true);
    }
}

void CExtPageContainerWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Read once at the start, because the window may no longer exist when the style is needed
    // after ExpandPage.
    const DWORD dwStyle = GetContainerStyle();
    if ((m_nState & stateScrollDragging) != 0) {
        CancelTracking();
        return;
    }
    if (m_pPressedPage != NULL) {
        PAGE_ITEM_INFO* pPressed = m_pPressedPage;
        HIT_TEST_INFO hti;
        hti.m_pt = point;
        HitTestPoint(hti);
        // A click needs press and release on the same caption. This is worked out before
        // cancelling, since releasing the page updates the layout and may move captions.
        const bool bClicked = hti.m_pPage == pPressed && (hti.m_dwFlags & hitOnCaption) != 0;
        CancelTracking();
        // With Ctrl held, the page under the release point gets the caption editor, and neither
        // expansion nor focus changes.
        if (IsKeyDownAtMessageOrNow(VK_CONTROL)) {
            if (hti.m_pPage != NULL)
                m_hWndCaptionEditor = OnStartCaptionEdit(hti.m_pPage);
            return;
        }
        if (!bClicked)
            return;
        const int nIndex = GetPageIndex(pPressed);
        // Expanding may lead to the destruction of this window, so the handle is kept in a local
        // and checked before any member is touched again.
        const HWND hWnd = m_hWnd;
        ExpandPage(nIndex, !pPressed->IsExpanded(), true, true);
        if (!::IsWindow(hWnd) || (dwStyle & pcsNoFocusOnClick) != 0)
            return;
        // Looked up afresh by index, as the record held before the expansion may be gone; NULL
        // falls through to focusing the container.
        PAGE_ITEM_INFO* pPage = GetPageAt(nIndex);
        if ((dwStyle & pcsFocusPageOnClick) != 0 && pPage != NULL && pPage->IsExpanded() && pPage->IsEnabled())
            ::SetFocus(pPage->GetSafeHwnd());
        else
            SetFocus();
        return;
    }
    if ((dwStyle & pcsNoFocusOnClick) == 0)
        SetFocus();
    if ((dwStyle & pcsCaptionDrag) != 0)
        m_ptLast = CPoint(-1, -1);
}

void CExtPageContainerWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoverTimer) {
        POINT pt;
        if (m_pHoverPage != NULL && ::GetCursorPos(&pt)) {
            ScreenToClient(&pt);
            HIT_TEST_INFO hti;
            hti.m_pt = pt;
            HitTestPoint(hti);
            // Still over the same caption: the timer keeps running and the hover stays.
            if (hti.m_pPage == m_pHoverPage && (hti.m_dwFlags & hitOnCaption) != 0)
                return;
        }
        // Killed explicitly, because CancelTracking does nothing when no tracking is left, and the
        // timer would then go on ticking.
        KillTimer(kHoverTimer);
        CancelTracking();
        return;
    }
    if (nIDEvent == kDeferredRepaintTimer) {
        // A timer repeats until it is killed; this one is meant for a single repaint.
        KillTimer(kDeferredRepaintTimer);
        if ((m_nState & stateLayoutDirty) != 0)
            UpdateContainer(true);
        else {
            Invalidate();
            UpdateWindow();
        }
        return;
    }
    Default();
}

BOOL CExtPageContainerWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    (void)pWnd, (void)nHitTest, (void)message;
    // While the editor is open, the cursor is left to default processing.
    if (m_hWndCaptionEditor == NULL) {
        POINT pt;
        if (::GetCursorPos(&pt)) {
            const bool bDragPoint = IsDragScrollPoint(pt);
            if (!bDragPoint) {
                HIT_TEST_INFO hti;
                hti.m_pt = pt;
                ScreenToClient(&hti.m_pt);
                HitTestPoint(hti);
                if ((hti.m_dwFlags & hitOnCaption) != 0 && OnSetCaptionCursor(hti.m_pPage))
                    return TRUE;
            } else if (OnSetScrollCursor((m_nState & stateScrollDragging) != 0)) {
                return TRUE;
            }
        }
    }
    return (BOOL)Default();
}

void CExtPageContainerWnd::OnSize()
{
    if ((GetStyle() & WS_VISIBLE) != 0) {
        CancelTracking();
        UpdateContainer(true);
    }
}

// ---- the window procedure ----

LRESULT CExtPageContainerWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW: {
        // The base class goes first so that OnSize sees the new geometry. Default handling of
        // WM_WINDOWPOSCHANGED can itself send WM_SIZE, so one resize may run OnSize twice.
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        OnSize();
        return lResult;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which leaves it to WM_PAINT and avoids flicker.
        return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CRect rcClient;
        GetClientRect(&rcClient);
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (pDC != NULL && !rcClient.IsRectEmpty())
            PaintContainer(*pDC, rcClient);
        // Draws the visible children into the same device context. Each one paints from its own
        // origin, so the viewport is shifted to its place and restored afterwards: a child at (0,
        // 20) in the client area has its (0, 0) land there.
        if (pDC != NULL && (lParam & PRF_CHILDREN) != 0)
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
                 hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
                    continue;
                CRect rc;
                ::GetWindowRect(hChild, &rc);
                ScreenToClient(&rc);
                const int nSaved = ::SaveDC((HDC)wParam);
                ::OffsetViewportOrgEx((HDC)wParam, rc.left, rc.top, NULL);
                ::SendMessageW(hChild, WM_PRINT, wParam, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
                ::RestoreDC((HDC)wParam, nSaved);
            }
        return 1;
    }
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        // The container's own releases clear the press and the drag beforehand, so this reacts
        // when another window takes the capture away in the middle of either.
        if (::GetCapture() != m_hWnd && (m_pPressedPage != NULL || (m_nState & stateScrollDragging) != 0))
            CancelTracking();
        return lResult;
    }
    case WM_MOUSEWHEEL:
        if (HandleWheel((short)HIWORD(wParam)))
            return 0;
        break;
    case WM_MOUSEMOVE:
        // The casts to short keep the sign: during a capture the cursor can be left of or above
        // the window, and 0xFFFB must read as -5.
        OnMouseMove((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    // Swallowing the second press makes a double click toggle a page once: the first release
    // expands or collapses it, and the second finds no pressed page and at most moves the focus.
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        const HWND hNew = (HWND)wParam;
        // Focus moving to a page or to the caption editor stays inside the container and must not
        // cancel; otherwise the editor would be destroyed as soon as it got the focus.
        const bool bInside = hNew != NULL
                             && (::IsChild(m_hWnd, hNew)
                                 || (m_hWndCaptionEditor != NULL && ::IsChild(m_hWndCaptionEditor, hNew)));
        if (!bInside)
            CancelTracking();
        return lResult;
    }
    case WM_SETCURSOR:
        return OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_SETFONT:
        // Only the handle is kept, so whoever sent the font has to keep it alive while the
        // container uses it.
        m_hFont = (HFONT)wParam;
        UpdateContainer(true);
        if (lParam != 0)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CWnd::WindowProc(nMsg, wParam, lParam);
        if (!wParam)
            CancelTracking();
        return lResult;
    }
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Runs for both messages, so it must cope with an empty list. At WM_DESTROY it comes
        // before Windows destroys the child windows.
        RemoveAllPages(false, false);
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (m_pScrollBar != NULL && m_pScrollBar->m_hWnd != NULL && (HWND)lParam == m_pScrollBar->m_hWnd) {
            const int nCode = LOWORD(wParam);
            // Only the dragged thumb scrolls: the bar reports the steps of
            // its arrows and track as thumb positions too, and those move
            // nothing.
            const bool bThumbPressed = m_pScrollBar->m_nHotPart == 3;
            if ((nCode == SB_THUMBTRACK || nCode == SB_THUMBPOSITION) && bThumbPressed) {
                // The guard marks, for the length of this layout pass, that the new position came
                // from the bar itself.
                m_bScrollBarGuard = true;
                m_nScrollPos = (short)HIWORD(wParam);
                UpdateContainer(true);
                m_bScrollBarGuard = false;
            } else if (nCode == SB_ENDSCROLL) {
                // The bar moves itself while its arrows or track are held:
                // at the end of every press it shows the container's
                // position again.
                UpdateScrollBar();
            }
            return 0;
        }
        break;
    default:
        if (nMsg == CExtContentExpandWnd::g_nMsgPaintItemContent) {
            auto* pData = reinterpret_cast<CExtContentExpandWnd::PAINT_ITEM_CONTENT_DATA*>(wParam);
            // The pop-up shows the hovered page's caption, so once the hover has ended there is
            // nothing to draw and 0 is returned.
            if (m_pHoverPage == NULL || pData == NULL || pData->m_pDC == NULL)
                return 0;
            OnPaintPageCaptionBackground(*pData->m_pDC, m_pHoverPage, pData->m_rcExpandedItem);
            OnPaintPageCaption(*pData->m_pDC, m_pHoverPage, pData->m_rcExpandedItem);
            return 1;
        }
        // Catches up on a postponed layout with messages that MFC counts as a reason for idle
        // work; WM_PAINT, for instance, is not one. The message is copied because IsIdleMessage
        // wants a pointer it may write through.
        if ((m_nState & stateLayoutDirty) != 0) {
            CWinThread* pThread = AfxGetThread();
            MSG msg = *CWnd::GetCurrentMessage();
            if (pThread != NULL && pThread->IsIdleMessage(&msg))
                UpdateContainer(true);
        }
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- page windows ----

bool CExtPageContainerWnd::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                                 LPARAM& lParam)
{
    try {
        // Makes sure that the handle still belongs to this object before the page list is used.
        if (CWnd::FromHandlePermanent(m_hWnd) == this && GetPageCount() > 0) {
            const int nIndex = FindPageByHwnd(hWndHooked);
            if (nIndex >= 0 && nMessage == WM_DESTROY) {
                // A page window destroyed behind the container's back: its
                // record goes now, so that its dead handle never stops the
                // other pages from moving.
                DropPage(nIndex);
                m_nState |= stateLayoutDirty;
                if (IsLive())
                    Invalidate();
                // The page's own processing of WM_DESTROY still has to run, so the message is
                // passed on rather than reported as handled.
                return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
            }
            // True means that the message ends here with lResult as its answer; false lets it go
            // on to the page window.
            if (nIndex >= 0 && OnPageWindowHookMessage(lResult, m_arrPages[nIndex], nMessage, wParam, lParam))
                return true;
        }
    } catch (...) {
        // No exception crosses the page window's procedure.
    }
    return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
}

bool CExtPageContainerWnd::OnPageWindowHookMessage(LRESULT& lResult, PAGE_ITEM_INFO* pPage, UINT nMessage,
                                                   WPARAM& wParam, LPARAM& lParam)
{
    // Hidden and collapsed pages keep their messages to themselves.
    if (pPage == NULL || !pPage->IsVisible() || !pPage->IsExpanded())
        return false;
    const DWORD dwStyle = GetContainerStyle();
    switch (nMessage) {
    case WM_SETFOCUS:
        // Scrolls a page into view when it takes the focus; the message still reaches the page.
        if ((dwStyle & pcsFocusPageOnClick) != 0)
            EnsurePageVisible(GetPageIndex(pPage), true);
        return false;
    case WM_LBUTTONDOWN: {
        POINT pt;
        if (!::GetCursorPos(&pt)) {
            lResult = 0;
            return true;
        }
        if (!IsDragScrollPoint(pt))
            return false;
        POINT ptClient = pt;
        ScreenToClient(&ptClient);
        // The message goes to another window, so its point is rebuilt for that one: with the
        // page's origin at (0, 40), a press at (10, 5) in the page becomes (10, 45) in the
        // container.
        lParam = MAKELPARAM(ptClient.x, ptClient.y);
        const HWND hFocus = ::GetFocus();
        const HWND hPage = pPage->GetSafeHwnd();
        // The page will not see this press, so focus is arranged here. If it is already in the
        // page, it stays put.
        if (hFocus != hPage && !::IsChild(hPage, hFocus)) {
            if ((dwStyle & pcsFocusPageOnClick) != 0 && pPage->IsEnabled())
                ::SetFocus(hPage);
            else if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
                SetFocus();
        }
        lResult = SendMessage(WM_LBUTTONDOWN, wParam, lParam);
        return true;
    }
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL: {
        POINT pt;
        if (!::GetCursorPos(&pt)) {
            lResult = 0;
            return true;
        }
        // A release is taken over only while a drag is scrolling; a wheel turn only where dragging
        // could start. Other ones belong to the page.
        if (nMessage == WM_LBUTTONUP ? (m_nState & stateScrollDragging) == 0 : !IsDragScrollPoint(pt))
            return false;
        POINT ptClient = pt;
        ScreenToClient(&ptClient);
        lParam = MAKELPARAM(ptClient.x, ptClient.y);
        lResult = SendMessage(nMessage, wParam, lParam);
        return true;
    }
    default:
        return false;
    }
}

// ---- the caption editor ----

HWND CExtPageContainerWnd::OnStartCaptionEdit(PAGE_ITEM_INFO* pPage)
{
    CancelTracking();
    const DWORD dwStyle = GetContainerStyle();
    if ((dwStyle & pcsCaptionEdit) == 0 || (dwStyle & pcsHorizontal) != 0 || pPage == NULL || !pPage->IsVisible())
        return NULL;
    // Scrolling comes first, because the caption's rectangle is read afterwards.
    EnsurePageVisible(GetPageIndex(pPage), true);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rc = pPage->m_rcCaption;
    // A caption sticking out is pushed inside before it is clipped, so the editor keeps its height
    // where it can: with a client area of 0 to 200, a caption from 190 to 210 moves to 180 to 200.
    if (rc.top < rcClient.top)
        rc.OffsetRect(0, rcClient.top - rc.top);
    else if (rc.bottom > rcClient.bottom)
        rc.OffsetRect(0, rcClient.bottom - rc.bottom);
    rc.IntersectRect(&rc, &rcClient);
    // Below ten pixels either way there is no room for an editor.
    if (rc.Width() <= 9 || rc.Height() <= 9)
        return NULL;
    CItemTextEditWnd* pEditor = new CItemTextEditWnd(pPage);
    DWORD dwEditStyle = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
    if ((dwStyle & pcsCenteredText) != 0)
        dwEditStyle |= ES_CENTER;
    if (!pEditor->Create(dwEditStyle, rc, this, kCaptionEditorId)) {
        delete pEditor;
        return NULL;
    }
    HFONT hFont = pPage->GetFont(false);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    pEditor->SendMessage(WM_SETFONT, (WPARAM)hFont, 0);
    pEditor->SetWindowText(pPage->GetText());
    pEditor->ShowWindow(SW_SHOW);
    // Giving the editor the focus can set off handlers that end the edit at once. The handle is
    // therefore copied and registered beforehand, and pEditor is not touched afterwards; NULL
    // tells the caller that the editor did not survive.
    const HWND hEditor = pEditor->m_hWnd;
    m_hWndCaptionEditor = hEditor;
    pEditor->SetFocus();
    return ::IsWindow(hEditor) ? hEditor : NULL;
}

bool CExtPageContainerWnd::OnCaptionEditDone(PAGE_ITEM_INFO* pPage, bool bSave)
{
    (void)pPage, (void)bSave;
    // Posted rather than sent: EndEdit calls this and then still reads the text from the editor,
    // which a direct close would have destroyed.
    if (m_hWndCaptionEditor != NULL && ::IsWindow(m_hWndCaptionEditor))
        ::PostMessageW(m_hWndCaptionEditor, WM_CLOSE, 0, 0);
    m_hWndCaptionEditor = NULL;
    return true;
}

// Ends the edit once. Moving the focus and destroying the window both bring WM_KILLFOCUS back to
// the editor, and m_bEnding stops that second round. The object may not outlive the call, so
// callers must not use its members afterwards.
void CExtPageContainerWnd::CItemTextEditWnd::EndEdit(bool bSave)
{
    if (m_bEnding)
        return;
    m_bEnding = true;
    const HWND hWnd = m_hWnd;
    const HWND hContainer = ::GetParent(hWnd);
    auto* pContainer = DYNAMIC_DOWNCAST(CExtPageContainerWnd, CWnd::FromHandlePermanent(hContainer));
    // The page may have been removed during the edit, so its pointer is used only while the
    // container still lists it. bSave is tested last so that OnCaptionEditDone also hears of a
    // discarded edit.
    if (pContainer != NULL && pContainer->GetPageIndex(m_pPage) >= 0
        && pContainer->OnCaptionEditDone(m_pPage, bSave) && bSave) {
        CString strText;
        GetWindowText(strText);
        m_pPage->SetText(strText);
    }
    // Focus is handed back only if the editor still has it; if the user has moved elsewhere, it is
    // not pulled back.
    if (hContainer != NULL && ::IsWindow(hContainer) && ::GetFocus() == hWnd)
        ::SetFocus(hContainer);
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

LRESULT CExtPageContainerWnd::CItemTextEditWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_KILLFOCUS:
        if (!m_bEnding) {
            // Default handling needs the window, so it runs before EndEdit destroys it. The text
            // is kept if the focus goes to the container itself and dropped if it goes anywhere
            // else.
            const LRESULT lResult = CEdit::WindowProc(nMsg, wParam, lParam);
            EndEdit((HWND)wParam != NULL && (HWND)wParam == ::GetParent(m_hWnd));
            return lResult;
        }
        break;
    case WM_ACTIVATEAPP:
        if (!wParam && !m_bEnding) {
            EndEdit(false);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // Inside a dialog, Tab, Enter and Escape would otherwise be taken for navigation and never
        // arrive as WM_KEYDOWN.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: {
        // Fetched first, because the parent cannot be asked for once EndEdit has destroyed the
        // editor.
        const HWND hContainer = ::GetParent(m_hWnd);
        switch (wParam) {
        case VK_TAB: {
            // Tab asks the container's parent to move to the next control, or with Shift to the
            // previous one. The resulting loss of focus ends the edit. In a pop-up container the
            // key is swallowed.
            if (hContainer != NULL && (::GetWindowLongW(hContainer, GWL_STYLE) & WS_POPUP) == 0) {
                const HWND hOuter = ::GetParent(hContainer);
                if (hOuter != NULL)
                    ::SendMessageW(hOuter, WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0, 0);
            }
            return 0;
        }
        case VK_RETURN:
            EndEdit(true);
            return 0;
        case VK_ESCAPE:
            EndEdit(false);
            return 0;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            // Scrolling keys save the text, and the container then receives the same key as if it
            // had been pressed there.
            EndEdit(true);
            if (hContainer != NULL && ::IsWindow(hContainer))
                ::SendMessageW(hContainer, WM_KEYDOWN, wParam, lParam);
            return 0;
        case VK_HOME:
        case VK_END:
            // Without Ctrl, Home and End just move the caret within the text.
            if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
                EndEdit(true);
                if (hContainer != NULL && ::IsWindow(hContainer))
                    ::SendMessageW(hContainer, WM_KEYDOWN, wParam, lParam);
                return 0;
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(nMsg, wParam, lParam);
}
