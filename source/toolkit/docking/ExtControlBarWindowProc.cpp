// The control bar's window procedure and its message handlers outside the
// non-client area: creation and destruction, focus, mouse presses that start
// drags and click caption buttons, sizing, tips and printing.
#include "ExtControlBar.h"
#include "ExtCustomize.h"

#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "AfxMiniFrame.h"

#include "ExtBarNcAreaButton.h"
#include "ExtChildClip.h"
#include "ExtCmdManager.h"
#include "ExtMemoryDC.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtOleControlKeyRelay.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "ExtWindowPrinting.h"

// Redraws the whole bar, its frame and children at once (posted by the
// auto-hide areas).
static const UINT_PTR kTimerIdRedrawAll = 4101;

// These handlers are reached only when WindowProc below passes the message on to CControlBar. A
// case there that returns early, such as the one for kTimerIdRedrawAll, keeps its message from
// them.
BEGIN_MESSAGE_MAP(CExtControlBar, CControlBar)
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONUP()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONDOWN()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_NCMBUTTONDOWN, OnNcMButtonDownMsg)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_DISPLAYCHANGE()
ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

// The frame a resizable bar enables docking on when it is created: the
// first frame up the parent chain, or the frame above a floating frame.
// Whether pWnd's window is one of hWnd's ancestors, found through the handle
// map without reading pWnd (which may be deleted already).
static bool IsWindowInside(HWND hWnd, const CWnd* pWnd)
{
    if (pWnd == NULL)
        return false;
    // The climb starts at the parent, so a window does not count as being inside itself. Only
    // pointer values are compared. WM_NCDESTROY relies on this to test a dock bar that may no
    // longer exist.
    for (HWND h = ::GetParent(hWnd); h != NULL; h = ::GetParent(h))
        if (CWnd::FromHandlePermanent(h) == pWnd)
            return true;
    return false;
}

// Climbs from the bar's parent to the first window whose permanent MFC object is a CFrameWnd.
// Returns NULL when there is none, and the mini frame branch can also yield NULL, so the caller
// must test the result.
static CFrameWnd* FrameToEnableDockingOn(CWnd* pBar)
{
    for (HWND hWnd = ::GetParent(pBar->GetSafeHwnd()); hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            continue;
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
        // A mini frame is itself a CFrameWnd, so the climb stops at it. It only floats the bar, so
        // docking is enabled on the frame above it instead.
        if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pFrame = pFrame->GetParentFrame();
        return pFrame;
    }
    return NULL;
}

LRESULT CExtControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A case that breaks does its work first and then lets CControlBar::WindowProc dispatch the
    // message. A case that returns decides the result itself, so code placed here runs before the
    // matching On... handler.
    switch (message) {
    case WM_CREATE:
        // Bars kept outside a frame and bars in fixed mode do not enable docking for themselves
        // here.
        if ((m_nOptions & optionOutsideFrame) == 0 && !IsFixedMode()) {
            CFrameWnd* pFrame = FrameToEnableDockingOn(this);
            if (pFrame != NULL)
                FrameEnableDockingImpl(pFrame, CBRS_ALIGN_ANY, true);
        }
        break;
    case WM_DESTROY:
        // Animation clients go while the window handle is still valid. WM_NCDESTROY repeats the
        // call as the last message the window receives.
        RemoveAnimationClients(0, -1, false);
        m_nOptions |= optionNoCmdUpdates;
        // A bar going away must stay neither the one being floated nor the
        // dragged one.
        if (g_pBarBeingFloated == this)
            g_pBarBeingFloated = NULL;
        ClearDraggingStatesOf(this);
        break;
    case WM_NCDESTROY:
        RemoveAnimationClients(0, -1, false);
        // Order matters here: LeaveDockBar needs m_pDockBar, so it runs before the pointer is
        // cleared. The context pointer is set to NULL after the delete because other code, such as
        // OnLButtonDown, tests it before use.
        if (m_pDockContext != NULL) {
            // A dock bar that holds the window still lives (its last
            // messages come after its children's) and must not keep listing
            // the bar; any other may be gone already and is only forgotten.
            if (IsWindowInside(m_hWnd, m_pDockBar))
                LeaveDockBar();
            m_pDockBar = NULL;
            delete m_pDockContext;
            m_pDockContext = NULL;
        }
        m_nOptions |= optionNoCmdUpdates;
        DeleteCaptionButtons();
        break;
    case WM_CLOSE:
        // A bar is never closed by WM_CLOSE.
        m_nOptions |= optionNoCmdUpdates;
        return 0;
    case WM_ERASEBKGND:
        // A result of 1 tells Windows that the background is already erased, so nothing is filled
        // before painting. With the option set, the children are cut out of the clip region first
        // and the default erase does not paint over them.
        if ((m_nOptions & optionEraseBackground) == 0)
            return 1;
        ExcludeChildWindowsFromClip((HDC)wParam, m_hWnd);
        break;
    case WM_SIZE:
    case WM_SHOWWINDOW: {
        // The caption buttons are marked for a new layout before the base class dispatches to
        // OnSize or OnShowWindow.
        m_nOptions |= optionLayoutCaptionButtons;
        OnRepositionNotify(this, 5, true, true);
        break;
    }
    case WM_WINDOWPOSCHANGING: {
        m_nOptions |= optionLayoutCaptionButtons;
        // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even when the size stays the same, so
        // the bar's border and caption areas are worked out again on each position change. The
        // flag must be set here, before the change is carried out.
        if (m_pDockBar != NULL || (m_nOptions & optionOutsideFrame) != 0)
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        CExtPopupMenuTipWnd* pTip = GetTipWindow();
        if (pTip != NULL)
            pTip->HideTip();
        if (CExtCustomizeSite* pSite = GetCustomizeSite())
            pSite->OnBarStateChanged(this);
        if (m_pDockBar != NULL || (m_nOptions & optionOutsideFrame) != 0) {
            if (!IsFixedMode())
                OnVisibilityChanged();
            // A bar inside a tabbed container has the container repainted in its place; otherwise
            // it repaints itself.
            CExtControlBar* pRepainted = GetTabbedContainer();
            if (pRepainted == NULL)
                pRepainted = this;
            pRepainted->m_nOptions |= optionLayoutCaptionButtons;
            // Posted rather than sent, so the frame is painted from the message queue after the
            // current positioning has finished.
            if (pRepainted->GetSafeHwnd() != NULL)
                pRepainted->PostMessage(WM_NCPAINT);
            // The frame is refreshed here only when this change did not already carry
            // SWP_FRAMECHANGED, which would have had it recalculated.
            if ((reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED) == 0)
                RefreshFrame();
        }
        m_nOptions |= optionLayoutCaptionButtons;
        OnRepositionNotify(this, 5, true, true);
        break;
    }
    case WM_SETTEXT: {
        m_nOptions |= optionLayoutCaptionButtons;
        // The base class runs first so that the new text is already stored when the caption
        // showing it is refreshed. Its result is kept to be returned afterwards.
        LRESULT lResult = CControlBar::WindowProc(message, wParam, lParam);
        CExtControlBar* pContainer = GetTabbedContainer();
        if (pContainer != NULL)
            pContainer->RefreshFrame();
        else
            RefreshFrame();
        return lResult;
    }
    case WM_NCMOUSEMOVE: {
        CExtPopupMenuTipWnd* pTip = IsInActiveWindow() ? GetTipWindow() : NULL;
        if (pTip != NULL) {
            CExtBarNcAreaButton* pButton = NULL;
            // Non-client mouse messages carry screen coordinates, which are negative on a monitor
            // left of or above the primary one. The cast to short keeps the sign: a low word of
            // 0xFFF6 becomes -10, not 65526.
            CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
            NcButtonsHitTest(this, ptScreen, &pButton);
            if (pButton != NULL) {
                pButton->ShowTip(pTip, ptScreen);
                return 0;
            }
        }
        break;
    }
    case WM_TIMER:
        if (wParam == kTimerIdRedrawAll) {
            RedrawWindow(NULL, NULL,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
            // SetTimer timers repeat, so this one is stopped after its first tick and the redraw
            // happens once per request.
            KillTimer(kTimerIdRedrawAll);
            return 0;
        }
        // Animations get the first look at a timer id. An id they do not claim goes on to OnTimer,
        // which checks it against m_nFlashTimerId.
        if (OnAnimationTimer(UINT(wParam)))
            return 0;
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        PrintBar((HDC)wParam, (DWORD)lParam);
        return 1;
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

// WM_PRINT and WM_PRINTCLIENT: the non-client area, the client area
// (through an off-screen bitmap) and the child windows as the flags ask.
void CExtControlBar::PrintBar(HDC hDC, DWORD dwFlags)
{
    if (hDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // Both rectangles become relative to the window's corner. With the window at (100, 50) and the
    // client area starting at screen point (104, 70), rcClient starts at (4, 20). The client
    // rectangle must be moved first, because the next line sets rcWindow's corner to (0, 0).
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    if (IsFloating()) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL) {
            CRect rcFrameClient;
            pFrame->GetClientRect(&rcFrameClient);
            // A floating bar prints no more than its frame's client area can show: a bar 300 wide
            // in a client area 280 wide is cut to 280.
            rcWindow.right = rcWindow.left + std::min(rcWindow.Width(), rcFrameClient.Width());
            rcWindow.bottom = rcWindow.top + std::min(rcWindow.Height(), rcFrameClient.Height());
            rcClient &= rcWindow;
        }
    }
    CDC dc;
    // The DC belongs to the sender of the message, but the CDC destructor deletes whatever is
    // still attached. Every path from here must therefore reach the Detach at the end, so do not
    // add an early return.
    dc.Attach(hDC);
    if ((dwFlags & PRF_NONCLIENT) != 0) {
        // The client area is clipped out while the frame is drawn. Restoring the saved state
        // removes that clipping, without which the client step below could not draw.
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(&rcWindow);
        dc.ExcludeClipRect(&rcClient);
        DoPaintNC(&dc);
        dc.RestoreDC(nSaved);
    }
    if ((dwFlags & (PRF_CLIENT | PRF_ERASEBKGND)) != 0) {
        CPoint ptOldOrg(0, 0);
        // When the frame is printed too, the DC's origin is the window's corner, so the client
        // drawing is shifted by rcClient's corner, (4, 20) in the example above. Without the
        // frame, the origin is taken to be the client corner already.
        const bool bMoveViewport = (dwFlags & PRF_NONCLIENT) != 0;
        if (bMoveViewport)
            ::OffsetViewportOrgEx(hDC, rcClient.left, rcClient.top, &ptOldOrg);
        CDC dcMem;
        if (dcMem.CreateCompatibleDC(&dc)) {
            // The size is kept at 1 by 1 or more so that an empty bar still gets a bitmap in the
            // target DC's colour format.
            HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, std::max(1, rcWindow.Width()),
                                                       std::max(1, rcWindow.Height()));
            if (hBitmap != NULL) {
                // The previous bitmap is remembered and selected back before the new one is
                // deleted, because GDI does not delete a bitmap that is still selected into a DC.
                HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hBitmap);
                DoPaintBackground(&dcMem);
                DoPaint(&dcMem);
                dc.BitBlt(0, 0, rcWindow.Width(), rcWindow.Height(), &dcMem, 0, 0, SRCCOPY);
                ::SelectObject(dcMem.GetSafeHdc(), hOld);
                ::DeleteObject(hBitmap);
            }
        }
        if (bMoveViewport)
            ::SetViewportOrgEx(hDC, ptOldOrg.x, ptOldOrg.y, NULL);
    }
    // Children are printed last, over the background, and after the viewport origin has been put
    // back to the window's corner.
    if ((dwFlags & PRF_CHILDREN) != 0)
        PrintChildWindows(m_hWnd, WM_PRINT, hDC, dwFlags, true);
    dc.Detach();
}

// The SetFocus calls in these handlers ask here first. Bars in fixed mode always refuse. For
// others the question goes to the dock site if it has a window, or else to the parent.
bool CExtControlBar::CanMoveFocusTo(HWND hWndNewFocus)
{
    if (IsFixedMode())
        return false;
    CWnd* pWndNotify = m_pDockSite != NULL && m_pDockSite->GetSafeHwnd() != NULL ? static_cast<CWnd*>(m_pDockSite)
                                                                                 : GetParent();
    return QueryFocusChangingEnabled(pWndNotify, this, hWndNewFocus);
}

void CExtControlBar::OnCancelMode()
{
    // The argument true ends an operation as cancelled, as in OnCaptureChanged. OnLButtonUp passes
    // false for a normal finish.
    if (IsRowResizing())
        StopRowResizing(true);
    if (IsBarResizing())
        StopBarResizing(true);
    if ((m_nStateFlagsExt & stateDragging) != 0)
        StopDragging(true);
    CWnd::CancelToolTips();
    if ((m_nCaptionState & captionButtonHot) != 0) {
        m_nCaptionState &= ~captionButtonHot;
        PostMessage(WM_NCPAINT);
        // Capture is released only if this bar holds it, so that another window's capture is left
        // alone.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    Default();
}

void CExtControlBar::OnCaptureChanged(CWnd* pWnd)
{
    (void)pWnd;
    // Losing the capture cancels a row or bar resize. A drag under stateDragging is not ended
    // here.
    if (IsRowResizing())
        StopRowResizing(true);
    else if (IsBarResizing())
        StopBarResizing(true);
    Default();
}

void CExtControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Ignored entirely over a bar of an inactive window.
    if (!CExtPopupMenuWnd::IsTrackingActive() && !IsInActiveWindow())
        return;
    if (!HandleMouseMove(nFlags, point))
        Default();
}

// Returns true when the move was used, and the caller then skips default processing. A hot caption
// button comes first, so no resize or drag step runs while one is hot.
bool CExtControlBar::HandleMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    GetCursorForPoint(point);
    if ((m_nCaptionState & captionButtonHot) != 0)
        return true;
    if (IsRowResizing()) {
        RowResizingStep();
        return true;
    }
    if (IsBarResizing()) {
        BarResizingStep();
        return true;
    }
    if ((m_nStateFlagsExt & stateDragging) != 0) {
        CPoint ptScreen(point);
        ClientToScreen(&ptScreen);
        // The Control key is read again at each step, so pressing or releasing it during a drag
        // takes effect with the next mouse move.
        DragTrackingStep(ptScreen, (::GetKeyState(VK_CONTROL) & 0x8000) != 0);
        return true;
    }
    return false;
}

void CExtControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (m_pDockBar == NULL || CExtPopupMenuWnd::IsTrackingActive()) {
        Default();
        return;
    }
    ActivateHostFrame();
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    // A fixed bar that does not show its content while dragged uses MFC's dock context for the
    // drag instead of StartDragging.
    if (IsFixedMode() && !IsShowContentWhenDragging()) {
        if (m_pDockContext != NULL)
            m_pDockContext->StartDrag(ptScreen);
        return;
    }
    CFrameWnd* pParentFrame = GetParentFrame();
    if (IsFloating() && pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
        // A bar floating in its own mini frame hands the press over as a press on the frame's
        // caption, so the frame moves rather than the bar inside it.
        pParentFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    if (!IsFixedMode() && CanMoveFocusTo(m_hWnd))
        SetFocus();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The second argument is where the bar was grabbed, measured from its window corner. For a
    // window at (200, 100) pressed at (215, 108) it is (15, 8).
    StartDragging(ptScreen, ptScreen - rcWindow.TopLeft(), CSize(1, 1));
}

void CExtControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (IsRowResizing()) {
        StopRowResizing(false);
        return;
    }
    if (IsBarResizing()) {
        StopBarResizing(false);
        return;
    }
    if ((m_nStateFlagsExt & stateDragging) != 0) {
        StopDragging(false);
        return;
    }
    if ((m_nCaptionState & captionButtonHot) == 0) {
        Default();
        return;
    }
    // A release counts as a click on a caption button only while this bar still holds the mouse
    // capture.
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    // The buttons expect window coordinates. The caption may lie above the client area, where
    // client y is negative: with the client area at (4, 20) in the window, client point (10, -12)
    // becomes (14, 8).
    CPoint ptWindow(point);
    ClientToScreen(&ptWindow);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    ptWindow -= rcWindow.TopLeft();
    for (INT i = 0; i < NcButtonsGetCount(); i++) {
        CExtBarNcAreaButton* pButton = NcButtonsGetAt(i);
        if (pButton->OnQueryVisibility() && pButton->OnNcAreaClicked(ptWindow))
            return;
        // A click may close the bar: stop when its window is gone.
        if (GetSafeHwnd() == NULL || i >= NcButtonsGetCount())
            return;
    }
}

void CExtControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    if (m_pDockBar == NULL) {
        Default();
        return;
    }
    if (IsDockStateToggleAllowed())
        ToggleDocking();
}

void CExtControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    ActivateHostFrame();
    Default();
}

void CExtControlBar::OnMButtonDown(UINT nFlags, CPoint point) { OnRButtonDown(nFlags, point); }

// Right clicks open the frame's panels list; the default processing runs
// only where the menu handlers leave the message to it.
void CExtControlBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!OnRButtonUpMenu(nFlags, point))
        Default();
}

void CExtControlBar::OnNcRButtonUp(UINT nHitTest, CPoint ptScreen)
{
    if (!OnNcRButtonUpMenu(nHitTest, ptScreen))
        Default();
}

void CExtControlBar::OnContextMenu(CWnd* pWnd, CPoint ptScreen)
{
    if (!OnContextMenuMenu(pWnd, ptScreen))
        Default();
}

void CExtControlBar::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    (void)nHitTest, (void)point;
    ActivateHostFrame();
    Default();
}

LRESULT CExtControlBar::OnNcMButtonDownMsg(WPARAM, LPARAM)
{
    ActivateHostFrame();
    return Default();
}

void CExtControlBar::OnSize(UINT nType, int cx, int cy)
{
    (void)nType;
    // While stateSuspendSizing is set, neither the child nor the caption buttons are laid out for
    // the new size.
    if ((m_nStateFlagsExt & stateSuspendSizing) != 0)
        return;
    OnRepositionSingleChild(cx, cy, true);
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
        LayoutCaptionButtons();
        // Sent rather than posted, so the mini frame's border and caption are repainted before
        // this handler returns.
        pFrame->SendMessage(WM_NCPAINT);
    }
}

void CExtControlBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    (void)bShow;
    Default();
    CExtPopupMenuTipWnd* pTip = GetTipWindow();
    if (pTip != NULL)
        pTip->HideTip();
    if (CExtCustomizeSite* pSite = GetCustomizeSite())
        pSite->OnBarStateChanged(this);
    // A status of 0 means the message comes from a ShowWindow call. Other values report, for
    // example, the owner being minimized or restored, which is not a change of the bar's own
    // visibility.
    if (nStatus == 0)
        OnVisibilityChanged();
}

void CExtControlBar::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    Default();
    // A bar minimized in its row is opened as soon as it gets the focus, before the focus moves on
    // to its child.
    if (IsMinimizedInRow())
        MaximizeInRow();
    if (IsFixedMode() || GetSafeHwnd() == NULL)
        return;
    // The bar does not keep the focus if it has a child: the first child in Z order gets it,
    // provided CanMoveFocusTo agrees.
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndChild != NULL && CanMoveFocusTo(hWndChild))
        ::SetFocus(hWndChild);
}

void CExtControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == UINT_PTR(m_nFlashTimerId)) {
        OnDelayedTimer();
        return;
    }
    Default();
}

LRESULT CExtControlBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    // WM_CANCELMODE leads to OnCancelMode, so a resize or drag in progress is cancelled before the
    // hit test.
    if (::GetCapture() == m_hWnd)
        SendMessage(WM_CANCELMODE);
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    const INT nHit = HitTestItem(point);
    if (nHit == -3)
        return 0;
    if (nHit == -2)
        return -1;
    if (nHit == -1)
        return CControlBar::OnHelpHitTest(wParam, lParam);
    // An item's hit value is returned with 0x10000 added, so 3 becomes 0x10003. The negative
    // values were dealt with above and do not get this far.
    return nHit + 0x10000;
}

LRESULT CExtControlBar::OnInitialUpdate(WPARAM, LPARAM)
{
    // Updates the command states at once instead of waiting for the next idle time. In MFC, a
    // first argument of 1 asks for items without a handler to be disabled.
    return OnIdleUpdateCmdUI(1, 0);
}

void CExtControlBar::OnSysColorChange()
{
    Default();
    g_PaintManagerHolder.OnSysColorChange(this);
    // GetPaintManager is called after the holder has handled the change, so the command manager
    // works with the paint manager that is current by then. The layout comes last because the
    // sizes may have changed. OnSettingChange keeps the same order.
    g_CmdManager.OnSysColorChange(GetPaintManager(), this);
    RecalcFrameLayout();
}

void CExtControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    Default();
    g_PaintManagerHolder.OnSettingChange(this, uFlags, lpszSection);
    g_CmdManager.OnSettingChange(GetPaintManager(), this, uFlags, lpszSection);
    RecalcFrameLayout();
}

void CExtControlBar::OnDisplayChange(UINT nDepthBPP, int cx, int cy)
{
    (void)nDepthBPP, (void)cx, (void)cy;
    Default();
}

LRESULT CExtControlBar::OnThemeChanged(WPARAM, LPARAM) { return Default(); }

// Called on mouse presses to bring the bar's host to the front. The host is the parent for a bar
// outside a frame and the docking frame otherwise. Without a host window, the bar tries to take
// the focus itself.
void CExtControlBar::ActivateHostFrame()
{
    if (GetSafeHwnd() == NULL)
        return;
    CWnd* pHost = (m_nOptions & optionOutsideFrame) != 0 ? GetParent() : static_cast<CWnd*>(GetDockingFrame());
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL) {
        if (CanMoveFocusTo(m_hWnd))
            SetFocus();
        return;
    }
    if (pHost->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        CMDIFrameWnd* pMdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pHost->GetParentFrame());
        if (pMdiFrame != NULL) {
            // An MDI child is activated through its MDI frame, and only if it is not the active
            // one already. The focus code below is not used in that case.
            if (pMdiFrame->MDIGetActive() != pHost)
                pMdiFrame->MDIActivate(pHost);
            return;
        }
    }
    HWND hWndFocus = ::GetFocus();
    // If the focus is already in the host or one of its descendants, or the bar's window is
    // active, it is left where it is, so a press does not take it from the control in use.
    if (hWndFocus == pHost->m_hWnd || ::IsChild(pHost->m_hWnd, hWndFocus) || IsInActiveWindow())
        return;
    if (CanMoveFocusTo(pHost->m_hWnd))
        pHost->SetFocus();
}

BOOL CExtControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keys typed into a hosted OLE control reach its accelerators first.
    if (ExtRelayKeyToOleControls(this, pMsg))
        return TRUE;
    if (IsInHelpMode(this) || (m_nOptions & optionOutsideFrame) != 0)
        return FALSE;
    // A child window has no owner, so the search then starts at its parent.
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndOwner == NULL)
        hWndOwner = ::GetParent(m_hWnd);
    // Each window above the bar gets a chance at the message until one handles it, which keeps the
    // frames' accelerators working while the focus is in the bar. For a popup window GetParent
    // returns the owner, so the climb can go on from a floating frame to the main frame.
    for (HWND hWnd = hWndOwner; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

INT_PTR CExtControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
        return -1;
    // When the bar has a tip window of its own, WM_NCMOUSEMOVE shows the button tips, so MFC is
    // told with -1 that there is no tool here and no second tip appears.
    if (GetTipWindow() != NULL || m_bTipsOff != 0)
        return -1;
    CExtControlBar* pThis = const_cast<CExtControlBar*>(this);
    CPoint ptScreen(point);
    pThis->ClientToScreen(&ptScreen);
    CExtBarNcAreaButton* pButton = NULL;
    NcButtonsHitTest(pThis, ptScreen, &pButton);
    if (pButton == NULL)
        return -1;
    CRect rcWindow;
    pThis->GetWindowRect(&rcWindow);
    // The button gets the point relative to the window's corner, the same coordinates that
    // OnLButtonUp uses for clicks.
    return pButton->OnToolHitTest(ptScreen - rcWindow.TopLeft(), pTI);
}
