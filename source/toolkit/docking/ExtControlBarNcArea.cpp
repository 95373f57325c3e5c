// The control bar's non-client area: the metrics of its separators and
// caption, which edges carry splitters, the non-client calculation, hit
// test, presses and painting, the minimal sizes that follow from the
// metrics, the caption's text and buttons, the client background and the
// cursor over the bar.
#include "ExtControlBar.h"
#include "ExtCustomize.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtBarNcAreaButton.h"
#include "ExtChildClip.h"
#include "ExtControlBarGlobals.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtMemoryDC.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <algorithm>

// The dock-bar ids of the frame sides.
static const UINT kDockTop = AFX_IDW_DOCKBAR_TOP, kDockLeft = AFX_IDW_DOCKBAR_LEFT,
                  kDockRight = AFX_IDW_DOCKBAR_RIGHT, kDockBottom = AFX_IDW_DOCKBAR_BOTTOM;

// Bit 0 is the RTL flag of a Win32 layout value. LayoutCaptionButtons, ExcludeCaptionButtons and
// the gripper painting all ask here, so buttons and text stay on matching sides.
static bool IsRightToLeftLanguage() { return (g_ResourceManager->GetLangLayout() & 0x01) != 0; }

// Offers the non-client area to a receiver window first and falls back to the paint manager's
// metrics. OnNcCalcSize sends it without a DC and then reads the metrics back from the bar;
// OnNcPaint sends it with a DC and skips DoPaintNC when the result is true.
bool CExtControlBar::CUSTOM_NC_AREA_QUERY_DATA::Notify()
{
    // The flag is cleared first, so the result reflects this round only, even if the same object
    // is sent twice.
    m_nFlags &= ~handled;
    if (m_pBar == NULL)
        return false;
    if (m_pBar->IsCustomNcAreaQueryEnabled()) {
        CWnd* pReceiver = NULL;
        if (m_pBar->m_pDockSite != NULL && m_pBar->m_pDockSite->GetSafeHwnd() != NULL) {
            pReceiver = m_pBar->m_pDockSite;
        } else if (m_pBar->GetSafeHwnd() != NULL) {
            // With no dock site the owner is preferred to the parent. A child window has no owner,
            // so GetWindow gives null there and the parent receives the query.
            HWND hWndOwner = ::GetWindow(m_pBar->m_hWnd, GW_OWNER);
            pReceiver = CWnd::FromHandle(hWndOwner != NULL ? hWndOwner : ::GetParent(m_pBar->m_hWnd));
            if (pReceiver != NULL && pReceiver->GetSafeHwnd() == NULL)
                pReceiver = m_pBar->GetParent();
        }
        if (pReceiver != NULL && pReceiver->GetSafeHwnd() != NULL)
            pReceiver->SendMessage(g_nMsgCustomNcAreaQuery, (WPARAM)this, 0);
    }
    // A handled query leaves the separator and caption metrics as they stand, so a receiver that
    // wants other values has to set them on the bar itself.
    if (IsHandled())
        return true;
    CExtPaintManager* pPM = m_pBar->GetPaintManager();
    if (pPM == NULL)
        return false;
    // A negative value from the paint manager means it has no preference. The system frame width
    // then applies, capped at 4: a frame of 8 gives 4, a frame of 3 gives 3. Zero is a valid
    // answer and is kept.
    int nValue = pPM->GetBarSeparatorWidth(m_pBar);
    m_pBar->SetSeparatorWidth(nValue >= 0 ? nValue : std::min(4, ::GetSystemMetrics(SM_CXFRAME)));
    nValue = pPM->GetBarSeparatorHeight(m_pBar);
    m_pBar->SetSeparatorHeight(nValue >= 0 ? nValue : std::min(4, ::GetSystemMetrics(SM_CYFRAME)));
    if ((m_pBar->m_dwStyle & CBRS_GRIPPER) != 0 && !m_pBar->IsFixedMode()) {
        // The query named for the height gives the left-side caption's
        // thickness, and the other way round.
        const int nSmCaption = ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
        nValue = pPM->GetBarCaptionHeight(m_pBar);
        m_pBar->SetCaptionWidth(nValue >= 0 ? nValue : nSmCaption);
        nValue = pPM->GetBarCaptionWidth(m_pBar);
        m_pBar->SetCaptionHeight(nValue >= 0 ? nValue : nSmCaption);
    }
    return IsHandled();
}

// Tells which edges of a docked bar may carry a splitter, from its place in the dock bar's array.
// OnNcCalcSize uses the far edge and the edge facing the frame's centre.
void CExtControlBar::QuerySeparators(bool& bLeft, bool& bTop, bool& bRight, bool& bBottom) const
{
    bLeft = bTop = bRight = bBottom = true;
    if (IsFixedMode())
        return;
    CExtDockBar* pDockBar = m_pDockSite != NULL ? DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar) : NULL;
    if (pDockBar == NULL) {
        bLeft = bTop = bRight = bBottom = false;
        return;
    }
    const CPtrArray& arr = pDockBar->m_arrBars;
    const INT nCount = (INT)arr.GetSize();
    // MFC keeps all rows in one flat array with null entries between them, and entry 0 is such a
    // null. The scans below therefore stop before index 0 when they go backwards.
    const INT nIndex = pDockBar->FindBar(const_cast<CExtControlBar*>(this));
    if (nCount == 1 || nIndex < 0)
        return;
    // Ring-0 dock bars along the frame sides keep all four.
    if (pDockBar->GetCircleNo() == 0)
        return;
    // A placeholder entry holds a control id in place of a pointer, so it must be ruled out before
    // the cast. Hidden bars count as absent too.
    auto IsVisibleBar = [&](INT i) {
        void* pEntry = arr[i];
        if (pEntry == NULL || CDockBar::IsPlaceHolder(pEntry))
            return false;
        return static_cast<CControlBar*>(pEntry)->IsVisible() != FALSE;
    };
    // The inner loops look through every row beyond the nearest null, not just the adjacent one.
    // With the array null, A, null, B, this, null and all bars visible, bAloneBefore is false
    // because of B, bRowBefore is true because of A, and bAloneAfter stays true with bRowAfter
    // false.
    bool bAloneBefore = true, bRowBefore = false, bAloneAfter = true, bRowAfter = false;
    for (INT i = nIndex - 1; i > 0; i--) {
        if (arr[i] == NULL) {
            for (INT j = i - 1; j > 0 && !bRowBefore; j--)
                bRowBefore = IsVisibleBar(j);
            break;
        }
        if (IsVisibleBar(i))
            bAloneBefore = false;
    }
    for (INT i = nIndex + 1; i < nCount; i++) {
        if (arr[i] == NULL) {
            for (INT j = i + 1; j < nCount && !bRowAfter; j++)
                bRowAfter = IsVisibleBar(j);
            break;
        }
        if (IsVisibleBar(i))
            bAloneAfter = false;
    }
    // Each case leaves the edge facing the frame's centre at true, such as bBottom for the top
    // side. That keeps a row splitter on every bar of an outer-ring dock bar, even when no other
    // row exists.
    switch (pDockBar->GetDlgCtrlID()) {
    case kDockTop:
        bLeft = !bAloneBefore, bTop = bRowBefore, bRight = !bAloneAfter;
        break;
    case kDockBottom:
        bLeft = !bAloneBefore, bRight = !bAloneAfter, bBottom = bRowAfter;
        break;
    case kDockLeft:
        bLeft = bRowBefore, bTop = !bAloneBefore, bBottom = !bAloneAfter;
        break;
    case kDockRight:
        bTop = !bAloneBefore, bRight = bRowAfter, bBottom = !bAloneAfter;
        break;
    default:
        break;
    }
}

// The out parameters are reset before any test, so a caller reads false in both when there is no
// caption. A floating bar has none of its own.
bool CExtControlBar::HasCaption(bool* pbCaptionAtTop, bool* pbTextOnCaption) const
{
    if (pbCaptionAtTop != NULL)
        *pbCaptionAtTop = false;
    if (pbTextOnCaption != NULL)
        *pbTextOnCaption = false;
    if (GetSafeHwnd() == NULL || (m_dwStyle & CBRS_GRIPPER) == 0 || IsFloating())
        return false;
    CFrameWnd* pParentFrame = GetParentFrame();
    // A bar alone in a floating frame leaves the caption to that frame; CaptionHostWindow looks
    // for it there.
    if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) &&
        IsSingleBarInFloatingFrame())
        return false;
    // A vertically docked bar has its caption at the top whatever the option says. The option
    // matters only for horizontal docking, where the caption otherwise stands at the left side.
    if (pbCaptionAtTop != NULL)
        *pbCaptionAtTop = (m_nOptions & optionCaptionAtTop) != 0 || IsDockedVertically();
    if (pbTextOnCaption != NULL)
        *pbTextOnCaption = true;
    return true;
}

// Whether a resizable bar gets a near splitter: a resizable toolkit bar
// comes earlier in its row and a fixed or foreign bar directly before it.
static bool NeedsNearResizer(const CExtControlBar* pBar)
{
    // In the row resizable, fixed, this, the loop reaches this at i = 2 with nLastFixedOrForeign =
    // 1, so the answer is true. In the row fixed, resizable, this, the last fixed index is 0 and
    // not 1, so it is false. For the first bar the index test holds (-1 == -1), but
    // bResizableBefore is still false.
    CArray<CControlBar*, CControlBar*> arrRow;
    pBar->GetRowBarsInfo(arrRow);
    bool bResizableBefore = false;
    INT nLastFixedOrForeign = -1;
    for (INT i = 0; i < (INT)arrRow.GetSize(); i++) {
        CControlBar* pRowBar = arrRow[i];
        if (pRowBar == pBar)
            return bResizableBefore && nLastFixedOrForeign == i - 1;
        const bool bExt = pRowBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)) != FALSE;
        if (!bExt || static_cast<CExtControlBar*>(pRowBar)->IsFixedMode())
            nLastFixedOrForeign = i;
        else
            bResizableBefore = true;
    }
    return false;
}

// Cuts splitters and caption off the window rectangle and returns the rest as the client area. It
// also stores the cut rectangles and minimal sizes that hit testing, cursor choice, painting and
// GetMinWidth rely on, so those are valid only after a calculation in the docked state.
void CExtControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    (void)bCalcValidRects;
    if (lpncsp == NULL)
        return;
    // The first rectangle is both input and output: it arrives as the proposed window rectangle
    // and leaves as the client rectangle. CRect adds no data to RECT, which is what makes this
    // cast work.
    CRect& rcNc = *reinterpret_cast<CRect*>(&lpncsp->rgrc[0]);
    if (m_pDockBar == NULL && (m_nOptions & optionOutsideFrame) == 0)
        return;
    if (IsFloating()) {
        if (IsFixedMode())
            rcNc.OffsetRect(-rcNc.TopLeft());
        else
            rcNc.DeflateRect(1, 1);
        return;
    }
    bool bLeft = false, bTop = false, bRight = false, bBottom = false;
    QuerySeparators(bLeft, bTop, bRight, bBottom);
    CRect rcRow(0, 0, 0, 0), rcFar(0, 0, 0, 0), rcNear(0, 0, 0, 0), rcCaption(0, 0, 0, 0);
    {
        // The query has to run before the getters below, since it is what refreshes the separator
        // and caption metrics for the current style and paint manager.
        CUSTOM_NC_AREA_QUERY_DATA data(this, NULL);
        data.Notify();
    }
    const int S = GetSeparatorWidth(), H = GetSeparatorHeight(), CW = GetCaptionWidth(), CH = GetCaptionHeight();
    // The minimal sizes start with one separator whether or not the bar really has a far splitter;
    // the caption's thickness is added further down.
    m_nMinHW = S;
    m_nMinVH = H;
    bool bCaptionAtTop = false;
    const bool bCaption = HasCaption(&bCaptionAtTop);
    const UINT nSide = GetDockBarCtrlID();
    // Everything below is in window coordinates.
    const CPoint ptOrigin = rcNc.TopLeft();
    // Working from a zero origin lets the stored rectangles be compared later with a screen point
    // minus the window's top left corner. ptOrigin is added back at the end.
    CRect R(rcNc);
    R.OffsetRect(-ptOrigin);
    const CRect rcWhole(R);
    if (IsFixedMode()) {
        CExtPaintManager* pPM = GetPaintManager();
        if (pPM != NULL)
            pPM->AdjustControlBarNcRect(R, this);
    } else {
        const bool bNear = NeedsNearResizer(this);
        // Take a top-docked window of 300 by 100 with S = H = 4, a far and a near splitter and a
        // side caption of CW = 17. Far is x 296 to 300, row is y 96 to 100, near is x 0 to 4, the
        // caption is x 4 to 21, and the client area runs from (22, 0) to (296, 96).
        switch (nSide) {
        case kDockTop:
        case kDockBottom:
            if (bRight) {
                rcFar.SetRect(rcWhole.right - S, rcWhole.top, rcWhole.right, rcWhole.bottom);
                R.right -= S;
            }
            if (nSide == kDockTop && bBottom) {
                // The row splitter spans the whole width and so overlaps the far splitter in the
                // corner. Hit test and press both check the row splitter first, which gives it the
                // corner.
                rcRow.SetRect(rcWhole.left, rcWhole.bottom - H, rcWhole.right, rcWhole.bottom);
                R.bottom -= H;
            } else if (nSide == kDockBottom && bTop) {
                rcRow.SetRect(rcWhole.left, rcWhole.top, rcWhole.right, rcWhole.top + H);
                R.top += H;
            }
            if (bNear) {
                // The near splitter is cut from R and not from rcWhole, after the other two, so it
                // does not overlap them.
                rcNear.SetRect(R.left, R.top, R.left + S, R.bottom);
                R.left += S;
            }
            break;
        case kDockLeft:
        case kDockRight:
            if (bBottom) {
                rcFar.SetRect(rcWhole.left, rcWhole.bottom - H, rcWhole.right, rcWhole.bottom);
                R.bottom -= H;
            }
            if (nSide == kDockLeft && bRight) {
                rcRow.SetRect(rcWhole.right - S, rcWhole.top, rcWhole.right, rcWhole.bottom);
                R.right -= S;
            } else if (nSide == kDockRight && bLeft) {
                rcRow.SetRect(rcWhole.left, rcWhole.top, rcWhole.left + S, rcWhole.bottom);
                R.left += S;
            }
            if (bNear) {
                rcNear.SetRect(R.left, R.top, R.right, R.top + H);
                R.top += H;
            }
            break;
        default:
            break;
        }
    }
    if (bCaption) {
        // The remaining area at the caption's place: moved by the cuts on
        // its left and top edges, at the window's origin in fixed mode.
        rcCaption = R;
        // With R at (3, 2, 203, 32), a top-docked fixed bar and a side caption of CW = 17, the
        // move gives (0, 0, 200, 30), the width gives (0, 0, 17, 30), the deflation (0, 1, 17, 29)
        // and the dock side (0, 2, 17, 29).
        if (IsFixedMode())
            rcCaption.OffsetRect(-rcCaption.TopLeft());
        if (bCaptionAtTop) {
            rcCaption.bottom = rcCaption.top + CH;
            m_nMinVH += CH;
        } else {
            rcCaption.right = rcCaption.left + CW;
            m_nMinHW += CW;
        }
        if (IsFixedMode()) {
            if (bCaptionAtTop)
                rcCaption.DeflateRect(1, 0);
            else
                rcCaption.DeflateRect(0, 1);
            switch (nSide) {
            case kDockLeft:
                rcCaption.left += 1;
                break;
            case kDockTop:
                rcCaption.top += 1;
                break;
            case kDockRight:
                rcCaption.right -= 1;
                break;
            case kDockBottom:
                rcCaption.bottom -= 1;
                break;
            default:
                break;
            }
        }
    }
    // These are window coordinates and are stored even when empty, so a splitter or caption that
    // has gone cannot be hit through an old rectangle.
    m_rcCaption = rcCaption;
    m_rcRowResizer = rcRow;
    m_rcFarBarResizer = rcFar;
    m_rcNearBarResizer = rcNear;
    // Creation does nothing once buttons exist, while the layout has to run at every calculation
    // because the caption may have moved or changed its direction.
    CreateCaptionButtons();
    LayoutCaptionButtons();
    // The client area starts one pixel past the caption, a gap that m_nMinHW and m_nMinVH do not
    // include.
    if (bCaption) {
        if (bCaptionAtTop)
            R.top += CH + 1;
        else
            R.left += CW + 1;
    }
    // A window smaller than its splitters and caption would give an inverted rectangle. With R.top
    // = 18 and R.bottom = 10 the bottom is raised to 18, so the client height is zero and not
    // negative.
    R.bottom = std::max(R.bottom, R.top);
    R.right = std::max(R.right, R.left);
    R.OffsetRect(ptOrigin);
    rcNc = R;
}

INT CExtControlBar::GetMinWidth() const
{
    // For a horizontally docked bar with S = 4, CW = 17 and a near splitter this is 4 + 21 = 25. A
    // caption at the top adds nothing to the width, so that option sets a floor of 10.
    INT nWidth = m_rcNearBarResizer.Width() + m_nMinHW;
    if ((m_nOptions & optionCaptionAtTop) != 0)
        nWidth = std::max(nWidth, 10);
    return nWidth;
}

INT CExtControlBar::GetMinHeight() const { return m_rcNearBarResizer.Height() + m_nMinVH; }

// The window that shows the bar's caption and its buttons: the floating
// frame, or the bar itself; null when none does.
static CWnd* CaptionHostWindow(CExtControlBar* pBar)
{
    if (pBar->IsFloating()) {
        CFrameWnd* pFrame = pBar->GetParentFrame();
        return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) ? pFrame : NULL;
    }
    if (pBar->IsAutoHideMode())
        return CExtDynAutoHideSlider::FindShowingSlider(pBar);
    return pBar;
}

// Works in two modes. With ppButton it only looks up the first visible button hit and never
// repaints. Without it, it goes through all buttons, the last hit giving the result, and repaints
// the host when a button is hit or was hot before. HTCLIENT means no button.
UINT CExtControlBar::NcButtonsHitTest(CExtControlBar* pBar, CPoint ptScreen, CExtBarNcAreaButton** ppButton)
{
    if (ppButton != NULL)
        *ppButton = NULL;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return HTCLIENT;
    CWnd* pWndHost = CaptionHostWindow(pBar);
    if (pWndHost == NULL)
        return HTCLIENT;
    CRect rcHost;
    pWndHost->GetWindowRect(&rcHost);
    // Button rectangles are measured from the host window, which for a floating or auto-hidden bar
    // is not the bar itself.
    const CPoint ptWindow = ptScreen - rcHost.TopLeft();
    if (GetDraggedBar() != NULL || CExtPopupMenuWnd::IsTrackingActive() || pBar->NcButtonsGetCount() == 0)
        return HTCLIENT;
    const bool bBusy = (pBar->m_nStateFlagsExt & (stateDragging | stateBarResizing | stateRowResizing)) != 0;
    bool bRepaint = false;
    UINT nResult = HTCLIENT;
    for (INT i = 0; i < pBar->NcButtonsGetCount(); i++) {
        CExtBarNcAreaButton* pButton = pBar->NcButtonsGetAt(i);
        if (!pButton->OnQueryVisibility())
            continue;
        // The old hover or pressed state is noted before the hit test, so a button the mouse has
        // just left is repainted as well. During a drag or resize the button is reset and skipped.
        if (ppButton == NULL && (pButton->IsHover() || pButton->IsPressed())) {
            bRepaint = true;
            if (bBusy) {
                pButton->ClearHoverAndPressed();
                continue;
            }
        }
        const UINT nHit = pButton->OnNcAreaHitTest(ptWindow);
        if (nHit == HTCLIENT)
            continue;
        if (ppButton != NULL) {
            *ppButton = pButton;
            return nHit;
        }
        nResult = nHit;
        bRepaint = true;
    }
    if (bRepaint)
        pWndHost->SendMessage(WM_NCPAINT);
    return nResult;
}

// Buttons are tested first, then the row, far and near splitters. HTNOWHERE marks a splitter that
// may not be moved now, and HTCLIENT covers the rest, the caption included.
LRESULT CExtControlBar::OnNcHitTest(CPoint ptScreen)
{
    if (GetDraggedBar() != NULL)
        return HTNOWHERE;
    const UINT nButtonHit = NcButtonsHitTest(this, ptScreen);
    if (nButtonHit != HTCLIENT) {
        m_nCaptionState |= captionButtonHot;
        return nButtonHit;
    }
    // The flag remembers that the last test hit a button, so leaving the buttons causes a single
    // repaint and not one per mouse move.
    if ((m_nCaptionState & captionButtonHot) != 0)
        PostMessage(WM_NCPAINT);
    m_nCaptionState &= ~captionButtonHot;
    if (IsFixedMode() || IsFloating())
        return HTCLIENT;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // Equal rectangles mean the bar has no non-client area, so there is no splitter to look for.
    if (rcWindow == rcClient)
        return HTCLIENT;
    const CPoint ptWindow = ptScreen - rcWindow.TopLeft();
    const bool bHorz = IsDockedHorizontally();
    // The code gives the splitter's direction, not its place: a bottom-docked bar has its row
    // splitter at the top edge and still answers HTBOTTOM.
    if (!m_rcRowResizer.IsRectEmpty() && m_rcRowResizer.PtInRect(ptWindow))
        return IsRowResizingAllowed() ? (bHorz ? HTBOTTOM : HTRIGHT) : HTNOWHERE;
    if (!m_rcFarBarResizer.IsRectEmpty() && m_rcFarBarResizer.PtInRect(ptWindow)) {
        if (!IsLastBarInRow(true) && IsBarResizingAllowed() && IsFarBarResizerActive())
            return bHorz ? HTRIGHT : HTBOTTOM;
        return HTNOWHERE;
    }
    if (!m_rcNearBarResizer.IsRectEmpty() && m_rcNearBarResizer.PtInRect(ptWindow)) {
        if (!IsFirstBarInRow(true) && IsBarResizingAllowed() && IsNearBarResizerActive())
            return bHorz ? HTLEFT : HTTOP;
        return HTNOWHERE;
    }
    return HTCLIENT;
}

void CExtControlBar::OnNcLButtonDown(UINT nHitTest, CPoint ptScreen)
{
    ActivateHostFrame();
    if (IsCustomizeMode())
        GetCustomizeSite()->OnBarNcPress(this);
    // The handle is tested only after the calls above, as activation and the customize site run
    // other code before the press is handled.
    if (GetSafeHwnd() == NULL || IsFixedMode() || IsFloating())
        return;
    if (nHitTest != HTLEFT && nHitTest != HTBOTTOM && !IsMinimizedInRow()) {
        // The lookup mode is used so that this test repaints nothing. A press on a caption button
        // must not pull the focus into the bar.
        CExtBarNcAreaButton* pButton = NULL;
        NcButtonsHitTest(this, ptScreen, &pButton);
        if (pButton == NULL && CanMoveFocusTo(m_hWnd))
            SetFocus();
    }
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    if (rcWindow == rcClient)
        return;
    const CPoint ptWindow = ptScreen - rcWindow.TopLeft();
    if (!m_rcRowResizer.IsRectEmpty() && m_rcRowResizer.PtInRect(ptWindow)) {
        StartRowResizing();
        return;
    }
    if (!m_rcFarBarResizer.IsRectEmpty() && m_rcFarBarResizer.PtInRect(ptWindow)) {
        // captionNearResizing tells which splitter started the resize, so it has to be settled
        // before StartBarResizing in both branches.
        m_nCaptionState &= ~captionNearResizing;
        if (IsFarBarResizerActive())
            StartBarResizing();
        return;
    }
    if (!m_rcNearBarResizer.IsRectEmpty() && m_rcNearBarResizer.PtInRect(ptWindow)) {
        if (IsNearBarResizerActive()) {
            m_nCaptionState |= captionNearResizing;
            StartBarResizing();
        }
        return;
    }
    // The press was on no splitter, so only buttons are left. The mouse is captured while a button
    // is hot and released otherwise, and the old state is kept so that both windows repaint only
    // when the hot flag has changed.
    const BYTE nOldState = m_nCaptionState;
    if (NcButtonsHitTest(this, ptScreen) == HTCLIENT) {
        m_nCaptionState &= ~captionButtonHot;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    } else {
        m_nCaptionState |= captionButtonHot;
        if (::GetCapture() != m_hWnd)
            CExtMouseCaptureSink::SetCapture(m_hWnd);
    }
    if (((nOldState ^ m_nCaptionState) & captionButtonHot) != 0) {
        SendMessage(WM_NCPAINT);
        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_NCPAINT);
    }
}

// A running resize ends here and takes the release, row resizing before bar resizing. During a
// drag the message is dropped, and otherwise it goes on to the default handling.
void CExtControlBar::OnNcLButtonUp(UINT nHitTest, CPoint ptScreen)
{
    (void)nHitTest, (void)ptScreen;
    if (IsRowResizing()) {
        StopRowResizing(false);
        return;
    }
    if (IsBarResizing()) {
        StopBarResizing(false);
        return;
    }
    if ((m_nStateFlagsExt & stateDragging) != 0)
        return;
    Default();
}

void CExtControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint ptScreen)
{
    (void)ptScreen;
    if (m_pDockBar == NULL || nHitTest != HTCAPTION) {
        Default();
        return;
    }
    if (IsDockStateToggleAllowed())
        ToggleDocking();
}

void CExtControlBar::OnNcPaint()
{
    // Code that changes the buttons can set this option and leave the layout to the next paint.
    // The bit is cleared before the layout, so a request made during the layout is kept for the
    // following paint.
    if ((m_nOptions & optionLayoutCaptionButtons) != 0) {
        m_nOptions &= ~optionLayoutCaptionButtons;
        LayoutCaptionButtons();
    }
    CWindowDC dcWindow(this);
    if (dcWindow.GetSafeHdc() == NULL)
        return;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC has its origin at the window's top left corner, so both rectangles are moved
    // there. Excluding the client area keeps the full-window buffer from painting over the bar's
    // content.
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    dcWindow.ExcludeClipRect(&rcClient);
    {
        CExtMemoryDC dc(&dcWindow, &rcWindow, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        // The receiver is given the buffer's DC, so its painting is buffered in the same way as
        // DoPaintNC.
        CUSTOM_NC_AREA_QUERY_DATA data(this, dc.GetSafeHdc());
        if (!data.Notify())
            DoPaintNC(&dc);
    }
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->OnBeforePaint(this);
}

void CExtControlBar::DoPaintNC(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || GetSafeHwnd() == NULL)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    pDC->ExcludeClipRect(&rcClient);
    // The plain fill is used both when the manager wants no inherited background and when it fails
    // to paint one, so the buffer is always filled before the borders are drawn.
    if (!pPM->UseInheritedBackground(this) || !pPM->PaintWindowBackground(false, *pDC, this))
        pDC->FillSolidRect(&rcWindow, pPM->GetColor(1000, this));
    const bool bFloating = IsFloating();
    {
        CExtPaintManager::ControlBarBordersPaintData data(this, rcWindow, rcClient, IsBarWindowActive(), bFloating,
                                                          !IsFixedMode(), !IsFixedMode());
        pPM->PaintControlBarBorders(*pDC, data);
    }
    if (!HasCaption() || bFloating)
        return;
    bool bCaptionAtTop = false;
    HasCaption(&bCaptionAtTop);
    const CRect rcCaption(GetCaptionRect());
    CRect rcText(rcCaption);
    const bool bVerticalCaption = IsDockedHorizontally() && !bCaptionAtTop;
    if (bVerticalCaption) {
        rcText.DeflateRect(0, 2);
        rcText.OffsetRect(-2, 0);
    } else {
        rcText.DeflateRect(2, 0);
    }
    // The text rectangle is shortened before painting, so the caption text ends short of the
    // buttons.
    ExcludeCaptionButtons(rcText);
    CString strText;
    GetCaptionText(0, strText);
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(&rcCaption);
    // Clipping holds gripper and buttons inside the caption. The DC keeps its own copy of the
    // region, and selecting null at the end removes the clip for the caller.
    pDC->SelectClipRgn(&rgnClip);
    CExtPaintManager::GripperPaintData data(this, rcCaption, rcText, IsBarWindowActive(), false, bVerticalCaption,
                                            !IsFixedMode(), strText.IsEmpty() ? NULL : (LPCTSTR)strText,
                                            IsRightToLeftLanguage());
    bool bHighlighted = false;
    if (QueryCaptionFlash(bHighlighted)) {
        // A flashing caption uses the flash colours only in its highlighted phase; in the other
        // phase the colours are set but switched off.
        data.m_bCustomColors = bHighlighted;
        data.m_clrCustomText = m_clrFlashText;
        data.m_clrCustomBackground = m_clrFlashBk;
    }
    pPM->PaintGripper(*pDC, data);
    PaintCaptionButtons(*pDC);
    pDC->SelectClipRgn(NULL);
}

void CExtControlBar::PaintCaptionButtons(CDC& dc)
{
    for (INT i = 0; i < NcButtonsGetCount(); i++) {
        CExtBarNcAreaButton* pButton = NcButtonsGetAt(i);
        if (pButton->OnQueryVisibility())
            pButton->OnNcAreaDraw(dc);
    }
}

CRect& CExtControlBar::ExcludeCaptionButtons(CRect& rc)
{
    if (NcButtonsGetCount() == 0)
        return rc;
    bool bVertical = false;
    if (!IsFloating()) {
        bool bCaptionAtTop = false;
        if (!HasCaption(&bCaptionAtTop))
            return rc;
        bVertical = IsDockedHorizontally() && !bCaptionAtTop;
    }
    // Layout places each button relative to the previous visible one, so the last visible button
    // is the innermost and its inner edge bounds the text.
    CExtBarNcAreaButton* pLastVisible = NULL;
    for (INT i = NcButtonsGetCount() - 1; i >= 0 && pLastVisible == NULL; i--) {
        if (NcButtonsGetAt(i)->OnQueryVisibility())
            pLastVisible = NcButtonsGetAt(i);
    }
    if (pLastVisible == NULL)
        return rc;
    const CRect& rcButton = pLastVisible->GetRect();
    if (bVertical) {
        // Each branch keeps the rectangle from inverting. With the innermost button starting at x
        // = 150, the text ends at 149, and if the text began at 160 its left edge is pulled back
        // to 149, leaving it empty.
        rc.top = std::min(rcButton.bottom + 1, rc.bottom);
    } else if (IsRightToLeftLanguage()) {
        rc.left = rcButton.right + 1;
        rc.right = std::max(rc.right, rc.left);
    } else {
        rc.right = rcButton.left - 1;
        rc.left = std::min(rc.left, rc.right);
    }
    return rc;
}

void CExtControlBar::GetCaptionText(INT nPurpose, CString& strText) const
{
    (void)nPurpose;
    strText.Empty();
    if (GetSafeHwnd() == NULL)
        return;
    const int nLength = ::GetWindowTextLengthW(m_hWnd);
    if (nLength <= 0)
        return;
    CString strWindow;
    ::GetWindowTextW(m_hWnd, strWindow.GetBuffer(nLength + 1), nLength + 1);
    // ReleaseBuffer measures the string again, which matters because GetWindowTextLength may
    // report more characters than are copied.
    strWindow.ReleaseBuffer();
    strText = strWindow;
}

void CExtControlBar::DoPaintBackground(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->PaintControlBarClientArea(*pDC, rcClient, this);
}

void CExtControlBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // When the first child is visible and covers the client area exactly, nothing of the bar can
    // be seen and the background is skipped. The child's rectangle is brought into client
    // coordinates for the comparison.
    if ((m_nStateFlagsExt & stateRepositionChild) != 0 && !IsFixedMode()) {
        HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
        if (hWndChild != NULL && ::IsWindowVisible(hWndChild)) {
            CRect rcChild;
            ::GetWindowRect(hWndChild, &rcChild);
            ScreenToClient(&rcChild);
            if (rcChild == rcClient)
                return;
        }
    }
    if (rcClient.IsRectEmpty() || !pDC->RectVisible(&rcClient))
        return;
    // The children are cut from the target DC before the buffer is built on it, so the buffered
    // background does not flicker over them.
    ExcludeChildWindowsFromClip(pDC->GetSafeHdc(), m_hWnd);
    CExtMemoryDC dc(pDC, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // If no memory DC could be created, the background is painted straight to the target.
    DoPaintBackground(dc.GetSafeHdc() != NULL ? static_cast<CDC*>(&dc) : pDC);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->OnBeforePaint(this);
}

// Chooses the cursor and also sets it. Null means the bar has no cursor to offer, and the current
// one is left alone.
HCURSOR CExtControlBar::GetCursorForPoint(CPoint ptClient)
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // A command dragged by the customize site keeps the site's cursor.
    CExtCustomizeSite* pSite = GetCustomizeSite();
    if (pSite != NULL && pSite->GetDraggedCommand() != NULL)
        return NULL;
    if ((pSite == NULL || !pSite->IsCustomizeMode()) && IsInHelpMode(this))
        return NULL;
    HCURSOR hClassCursor = (HCURSOR)::GetClassLongPtrW(m_hWnd, GCLP_HCURSOR);
    HCURSOR hCursor = NULL;
    const BYTE nBusy = m_nStateFlagsExt & (stateDragging | stateDragDetecting | stateRowResizing | stateBarResizing);
    if ((m_nOptions & optionOutsideFrame) != 0) {
        hCursor = hClassCursor;
    } else if (nBusy == 0) {
        if (IsFloating()) {
            hCursor = hClassCursor;
        } else {
            CPoint ptWindow(ptClient);
            ClientToScreen(&ptWindow);
            CRect rcWindow;
            GetWindowRect(&rcWindow);
            ptWindow -= rcWindow.TopLeft();
            if (!m_rcCaption.PtInRect(ptWindow)) {
                hCursor = hClassCursor;
            } else {
                // The first button that names a cursor wins. If none does, the caption shows the
                // move cursor for a bar that can be dragged.
                for (INT i = 0; i < NcButtonsGetCount() && hCursor == NULL; i++)
                    hCursor = NcButtonsGetAt(i)->OnNcAreaQueryCursor(ptWindow);
                if (hCursor == NULL)
                    hCursor = IsDraggingAllowed() && IsFixedDockStyle() ? g_hCursorExtBarSizeAll : g_hCursorExtBarArrow;
            }
        }
    } else if ((nBusy & (stateRowResizing | stateBarResizing)) != 0 && (nBusy & stateDragging) == 0) {
        // Bars docked vertically are stacked, so resizing one against its neighbour moves up and
        // down while resizing the row moves sideways. Horizontal docking is the reverse.
        const bool bBarResizing = (nBusy & stateBarResizing) != 0;
        if (IsDockedVertically())
            hCursor = bBarResizing ? g_hCursorExtBarSizeNS : g_hCursorExtBarSizeWE;
        else
            hCursor = bBarResizing ? g_hCursorExtBarSizeWE : g_hCursorExtBarSizeNS;
    } else {
        hCursor = g_hCursorExtBarArrow;
        if (IsFixedDockStyle()) {
            if ((nBusy & stateDragging) != 0) {
                hCursor = g_hCursorExtBarSizeAll;
            } else {
                // While a drag is only being detected, the live cursor position is used and not
                // ptClient, so the move cursor shows just while the mouse is over the caption.
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                CRect rcWindow;
                GetWindowRect(&rcWindow);
                if (m_rcCaption.PtInRect(CPoint(ptCursor - rcWindow.TopLeft())))
                    hCursor = g_hCursorExtBarSizeAll;
            }
        }
    }
    if (hCursor != NULL && hCursor != ::GetCursor())
        ::SetCursor(hCursor);
    return hCursor;
}

void CExtControlBar::CreateCaptionButtons()
{
    if (NcButtonsGetCount() != 0)
        return;
    // The order counts: layout starts with the first button and places each later one against its
    // visible predecessor.
    NcButtonsAdd(new CExtBarNcAreaButtonClose(this));
    NcButtonsAdd(new CExtBarNcAreaButtonAutoHide(this));
    NcButtonsAdd(new CExtBarNcAreaButtonMenu(this));
}

void CExtControlBar::LayoutCaptionButtons()
{
    CExtBarNcAreaButton* pPrevVisible = NULL;
    for (INT i = 0; i < NcButtonsGetCount(); i++) {
        CExtBarNcAreaButton* pButton = NcButtonsGetAt(i);
        pButton->OnNcAreaReposition(pPrevVisible);
        // A hidden button never becomes the predecessor, so the next visible one closes up and
        // leaves no gap.
        if (pButton->OnQueryVisibility())
            pPrevVisible = pButton;
    }
    if (!IsRightToLeftLanguage())
        return;
    CRect rcCaption;
    bool bCaptionAtTop = false;
    bool bAsked = false;
    for (INT i = 0; i < NcButtonsGetCount(); i++) {
        CExtBarNcAreaButton* pButton = NcButtonsGetAt(i);
        if (!pButton->OnQueryVisibility())
            continue;
        if (!bAsked) {
            bAsked = true;
            // Caption data is taken once, from the first visible button, and serves for all. A
            // caption at the side is not mirrored, as its buttons run vertically.
            if (!pButton->GetBarNcAreaInfo(&rcCaption, NULL, &bCaptionAtTop) || !bCaptionAtTop)
                return;
        }
        CRect rc = pButton->GetRect();
        // Mirrors the button about the caption's middle. In a caption from 0 to 200 a button at
        // 180 to 196 moves by 200 - 376 = -176 and lands at 4 to 20, keeping its distance of 4
        // from the edge.
        rc.OffsetRect(rcCaption.left + rcCaption.right - rc.left - rc.right, 0);
        pButton->SetRect(rc);
    }
}

void CExtControlBar::DeleteCaptionButtons()
{
    for (INT i = 0; i < NcButtonsGetCount(); i++)
        NcButtonsGetAt(i)->OnNcDestroy();
    // Once the array is empty, CreateCaptionButtons builds a new set at the next non-client
    // calculation.
    m_arrNcButtons.RemoveAll();
}
