// A control bar shown or hidden: the row space it gives away and takes back,
// the show-and-activate command, the delayed show and the idle update of its
// caption state, the caption flash, the reposition notifications bars send
// each other, the frame's layout request and the collection of a frame's bars.
#include "ExtControlBar.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "AfxStatusBar.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtDockDynBar.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynControlBar.h"
#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPopupMenuWnd.h"

#include <algorithm>

namespace {

// Any other dock bar ID, the floating one included, counts as vertical here, so callers must deal
// with floating bars themselves.
bool IsHorizontalDockBarID(UINT nID) { return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM; }

// Gives NULL for a null pointer as well as for a bar of another class, so the loops below can skip
// both with one test.
CExtControlBar* AsExtBar(CControlBar* pBar)
{
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
        return NULL;
    return static_cast<CExtControlBar*>(pBar);
}

// A docked bar's length along its row and the least it may have.
LONG& BarRowLength(CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->m_sizeDockedH.cx : pBar->m_sizeDockedV.cy; }
INT BarRowMinLength(const CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->GetMinWidth() : pBar->GetMinHeight(); }

} // namespace

// ---- row space ----

void CExtControlBar::OnVisibilityChanged()
{
    // The remembered length is taken out and cleared first, so that the early returns below drop
    // it. It is put back just before RestoreRowSpace, which is what uses it.
    const INT nKept = m_nRowLengthToRestore;
    m_nRowLengthToRestore = 0;
    if (m_pDockBar == NULL && (m_nOptions & optionOutsideFrame) == 0)
        return;
    // Row space is not exchanged while a bar is dragged or being floated, in print preview, or for
    // bars that are auto-hidden or fixed.
    if (IsAutoHideMode() || GetDraggedBar() != NULL || GetBarBeingFloated() != NULL || IsFixedMode() ||
        IsFixedDockStyle() || m_pDockSite == NULL || m_pDockBar == NULL || IsDockSiteInPrintPreview())
        return;
    // The re-entrancy guard: showing or hiding below comes back here.
    if ((m_nStateFlagsExt & stateSuspendSizing) != 0)
        return;
    m_nStateFlagsExt |= stateSuspendSizing;
    m_nRowLengthToRestore = nKept;
    RestoreRowSpace();
    // A container follows its panes: shown with the first, hidden with the last.
    CExtDockDynBar* pInner = DYNAMIC_DOWNCAST(CExtDockDynBar, m_pDockBar);
    CControlBar* pContainer = pInner != NULL ? DYNAMIC_DOWNCAST(CControlBar, pInner->GetParent()) : NULL;
    if (pContainer != NULL) {
        // The container's window style is compared with this bar's logical visibility. On hiding,
        // the container goes too just when its inner dock bar has no visible bar left; both
        // requests are delayed ones.
        const bool bContainerVisible = (pContainer->GetStyle() & WS_VISIBLE) != 0;
        if (IsVisible() && !bContainerVisible)
            m_pDockSite->ShowControlBar(pContainer, TRUE, TRUE);
        else if (!IsVisible() && bContainerVisible && pInner->GetDockedVisibleCount() == 0)
            m_pDockSite->ShowControlBar(pContainer, FALSE, TRUE);
    }
    // A container that was hidden passes this on to the containers nested in its own dock bar.
    // Other bars inside keep their own state.
    if (!IsVisible()) {
        CExtDynControlBar* pSelfContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, this);
        CExtDockDynBar* pOwnInner = pSelfContainer != NULL ? pSelfContainer->GetInnerDockBar() : NULL;
        if (pOwnInner != NULL && pOwnInner->GetSafeHwnd() != NULL) {
            CArray<CControlBar*, CControlBar*> arrBars;
            pOwnInner->CollectBars(arrBars);
            for (INT_PTR i = 0; i < arrBars.GetSize(); i++)
                if (arrBars[i]->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)))
                    arrBars[i]->DelayShow(FALSE);
        }
    }
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pParentFrame->RecalcLayout(TRUE);
    // The guard must be cleared on every way out. There is no return between setting it and this
    // line; one added there would leave the bar ignoring later visibility changes.
    m_nStateFlagsExt &= ~stateSuspendSizing;
}

// Works in both directions. A bar that was hidden notes its length along the row; a bar that was
// shown takes that length back from its visible neighbours, so the row doesn't grow past its
// extent.
void CExtControlBar::RestoreRowSpace()
{
    if (m_pDockBar == NULL || IsAutoHideMode() || IsFixedMode() || IsFixedDockStyle() || m_pDockSite == NULL ||
        m_pDockBar->GetSafeHwnd() == NULL)
        return;
    CExtDynControlBar* pSelfContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, this);
    // A container without visible content takes up no room, so it neither notes a length nor
    // claims one.
    if (pSelfContainer != NULL && !pSelfContainer->HasVisibleContent())
        return;
    // A page lets its tabbed container update its tab first.
    if (DYNAMIC_DOWNCAST(CExtDockDynTabBar, m_pDockBar) != NULL) {
        CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetTabbedContainer());
        if (pTabs != NULL)
            pTabs->OnPageVisibilityChanged(this);
    }
    const UINT nDockBarID = m_pDockBar->GetDlgCtrlID();
    // A floating dock bar has no row of neighbours to trade space with.
    if (nDockBarID == AFX_IDW_DOCKBAR_FLOAT)
        return;
    const bool bHorz = IsHorizontalDockBarID(nDockBarID);
    if (!IsVisible()) {
        m_nRowLengthToRestore = BarRowLength(this, bHorz);
        return;
    }
    // Nothing was noted, for example because the bar was not hidden through this path before. The
    // neighbours then keep their lengths.
    INT nToTake = m_nRowLengthToRestore;
    if (nToTake <= 0)
        return;
    // Cleared before use, so that one hiding is paid back once.
    m_nRowLengthToRestore = 0;
    CArray<CControlBar*, CControlBar*> arrRow;
    CollectRowBarsImpl(arrRow, true, false);
    if (arrRow.GetSize() <= 1)
        return;
    CArray<CExtControlBar*, CExtControlBar*> arrGiving;
    for (INT i = 0; i < (INT)arrRow.GetSize(); i++) {
        CExtControlBar* pBar = AsExtBar(arrRow[i]);
        if (pBar == NULL || pBar == this || !pBar->IsVisible() || pBar->IsFixedMode() || pBar->IsFixedDockStyle())
            continue;
        // A bar already at its minimum can't give a pixel. Leaving it out here lets the loop below
        // count on each listed bar having at least one to spare.
        if (BarRowLength(pBar, bHorz) > BarRowMinLength(pBar, bHorz))
            arrGiving.Add(pBar);
    }
    // One pixel from each bar in turn, so the others shrink evenly and
    // none goes below its minimal length.
    INT i = 0;
    // To take 5 pixels from A at 103 and B at 110, both with minimum 100, the turns run A, B, A,
    // B, A and leave A at 100 and B at 108. If the list empties first, the rest is simply not
    // taken.
    while (nToTake > 0 && arrGiving.GetSize() > 0) {
        if (i >= (INT)arrGiving.GetSize())
            i = 0;
        CExtControlBar* pBar = arrGiving[i];
        LONG& nLength = BarRowLength(pBar, bHorz);
        // Tested before the pixel is taken, so a bar leaves the list in the same step that brings
        // it to its minimum.
        const bool bReachesMinimum = nLength <= BarRowMinLength(pBar, bHorz) + 1;
        nLength--;
        nToTake--;
        // After a removal the next bar moves into slot i, so the index stays and no bar misses its
        // turn.
        if (bReachesMinimum)
            arrGiving.RemoveAt(i);
        else
            i++;
    }
}

// Prepares the row for a docked bar that is still hidden: the visible resizable neighbours shrink
// by this bar's stored length. RestoreRowSpace differs in that it runs once the bar is visible and
// uses the length noted on hiding.
void CExtControlBar::MakeRoomInRow()
{
    if (IsVisible() || IsFloating() || m_pDockBar == NULL || m_pDockBar->GetSafeHwnd() == NULL)
        return;
    const bool bHorz = IsHorizontalDockBarID(m_pDockBar->GetDlgCtrlID());
    CArray<CControlBar*, CControlBar*> arrRow;
    CollectRowBarsImpl(arrRow, true, false);
    CArray<CExtControlBar*, CExtControlBar*> arrGiving;
    for (INT i = 0; i < (INT)arrRow.GetSize(); i++) {
        CExtControlBar* pBar = AsExtBar(arrRow[i]);
        if (pBar != NULL && pBar != this && pBar->IsVisible() && !pBar->IsFixedMode() && !pBar->IsFixedDockStyle())
            arrGiving.Add(pBar);
    }
    LONG& nOwnLength = BarRowLength(this, bHorz);
    // nOwnLength is a reference, so the minimum is also stored as the bar's docked length and not
    // just used for the count.
    if (nOwnLength == 0)
        nOwnLength = BarRowMinLength(this, bHorz);
    INT n = nOwnLength;
    // The layout pass gives the resizable bars of a row one common depth, so the first neighbour's
    // depth can stand for the row.
    const INT nDepth = arrGiving.GetSize() > 0 ? (bHorz ? arrGiving[0]->m_sizeDockedH.cy : arrGiving[0]->m_sizeDockedV.cx) : 0;
    INT i = 0;
    while (n > 0 && arrGiving.GetSize() > 0) {
        if (i >= (INT)arrGiving.GetSize())
            i = 0;
        CExtControlBar* pBar = arrGiving[i];
        LONG& nLength = BarRowLength(pBar, bHorz);
        // A bar at its minimum is dropped without lowering n, so nothing is counted as given that
        // was not. If the neighbours run out first, this bar's own length is still not reduced;
        // fitting the row is left to the layout pass.
        if (nLength > BarRowMinLength(pBar, bHorz)) {
            nLength--;
            n--;
            i++;
        } else
            arrGiving.RemoveAt(i);
    }
    // With no visible resizable neighbour the depth found is 0, and this bar keeps its own.
    if (nDepth > 0) {
        if (bHorz)
            m_sizeDockedH.cy = nDepth;
        else
            m_sizeDockedV.cx = nDepth;
    }
}

// Brings the other resizable bars of the row to their minimum and adds what they gave up to this
// bar. With neighbours at 300 and 200, minimums 100 and 80, and this bar at 150, the gain is 200 +
// 120 and the bar ends at 470.
void CExtControlBar::MaximizeInRow()
{
    if (IsFloating() || m_pDockBar == NULL || m_pDockBar->GetSafeHwnd() == NULL ||
        IsSingleVisibleBarInRow(false, false))
        return;
    const bool bHorz = IsHorizontalDockBarID(m_pDockBar->GetDlgCtrlID());
    CArray<CControlBar*, CControlBar*> arrRow;
    CollectRowBarsImpl(arrRow, true, false);
    if (arrRow.GetSize() <= 1)
        return;
    INT nGained = 0;
    for (INT i = 0; i < (INT)arrRow.GetSize(); i++) {
        CExtControlBar* pBar = AsExtBar(arrRow[i]);
        if (pBar == NULL || pBar == this)
            continue;
        LONG& nLength = BarRowLength(pBar, bHorz);
        const INT nMin = BarRowMinLength(pBar, bHorz);
        // What one bar loses another gains, so the lengths of the collected bars keep the same sum
        // and the row still fits.
        nGained += nLength - nMin;
        nLength = nMin;
    }
    BarRowLength(this, bHorz) += nGained;
    // The new lengths are just stored numbers until a layout pass moves the windows.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout();
}

// ---- delayed show and idle update ----

void CExtControlBar::DelayShow(BOOL bShow)
{
    // Bit 0 is always set and bit 1 carries the wanted visibility, so a show is recorded as 3 and
    // a hide as 1. The container gets the same record.
    m_nVisibilityRecord = BYTE(0x01 | (bShow ? 0x02 : 0));
    CExtControlBar* pContainer = GetContainerBar();
    if (pContainer != NULL)
        pContainer->m_nVisibilityRecord = m_nVisibilityRecord;
    CFrameWnd* pParentFrame = GetParentFrame();
    CMiniDockFrameWnd* pMini = (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
                                   ? static_cast<CMiniDockFrameWnd*>(pParentFrame)
                                   : NULL;
    if (IsFloating() && !IsVisible() && !IsFixedMode()) {
        if (pMini == NULL)
            CControlBar::DelayShow(bShow);
        else
            pMini->ModifyStyle(0, FWS_SNAPTOBARS);
        return;
    }
    // An auto-hidden bar is shown through its area's slider, so a delayed show is turned into a
    // hide. The record made above still holds what was asked for.
    if (IsAutoHideMode())
        bShow = FALSE;
    // In a mini frame, showing the bar is not enough, since what surrounds it may be hidden too.
    // If the dock bar sits in another control bar, the request goes on to that one; otherwise the
    // mini frame is laid out and shown without being activated.
    if (pMini != NULL && bShow && m_pDockBar != NULL && m_pDockBar->GetSafeHwnd() != NULL) {
        CControlBar::DelayShow(TRUE);
        CWnd* pDockParent = m_pDockBar->GetParent();
        if (pDockParent != NULL && pDockParent->IsKindOf(RUNTIME_CLASS(CControlBar)))
            static_cast<CControlBar*>(pDockParent)->DelayShow(bShow);
        else {
            pMini->RecalcLayout();
            pMini->ShowWindow(SW_SHOWNA);
        }
        return;
    }
    CControlBar::DelayShow(bShow);
}

// Carries out a pending delayed show or hide first and then updates the caption state, so the
// update already sees the new visibility.
LRESULT CExtControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (GetDraggedBar() != NULL || GetSafeHwnd() == NULL)
        return 0;
    UINT nSwp = 0;
    const bool bWindowVisible = (GetStyle() & WS_VISIBLE) != 0;
    // The window is touched just when its present style differs from the request. A pending hide
    // is looked at before a pending show.
    if ((m_nStateFlags & delayHide) != 0 && bWindowVisible)
        nSwp = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) != 0 && !bWindowVisible)
        nSwp = SWP_SHOWWINDOW;
    // Both flags are cleared before the window changes, so that messages sent during the change
    // don't find the request still pending.
    m_nStateFlags &= ~(delayHide | delayShow);
    if (nSwp != 0)
        SetWindowPos(NULL, 0, 0, 0, 0, nSwp | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Hidden bars are normally passed over to save work at idle time; flashUpdateWhenHidden keeps
    // them in. The dock bar is tested as well as the bar itself.
    if ((m_nFlashFlags & flashUpdateWhenHidden) == 0) {
        if (!IsWindowVisible())
            return 0;
        if (m_pDockBar != NULL && m_pDockBar->GetSafeHwnd() != NULL && !m_pDockBar->IsWindowVisible())
            return 0;
    }
    // An owner that is a frame is preferred as the command target; otherwise the parent frame is
    // used.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = (pOwner != NULL && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                             ? static_cast<CFrameWnd*>(pOwner)
                             : GetParentFrame();
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// Keeps the caption in step with mouse and focus rather than updating command items. It compares
// the present state with the stored bits and repaints just on a difference, because it runs at
// idle time again and again.
void CExtControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    (void)pTarget, (void)bDisableIfNoHndler;
    if ((m_nOptions & optionOutsideFrame) != 0 || GetSafeHwnd() == NULL || GetDraggedBar() != NULL ||
        IsRowResizing() || IsBarResizing())
        return;
    if (!IsWindowVisible() && (m_nFlashFlags & flashUpdateWhenHidden) == 0)
        return;
    bool bChanged = false;
    CPoint ptCursor;
    if (::GetCursorPos(&ptCursor)) {
        // HTCLIENT is taken as the cursor being on no caption button, so the hot bit is cleared;
        // other answers set it.
        if (NcButtonsHitTest(this, ptCursor) == HTCLIENT) {
            if ((m_nCaptionState & captionButtonHot) != 0) {
                m_nCaptionState &= ~captionButtonHot;
                bChanged = true;
            }
            // GetAsyncKeyState reads the physical buttons, so with swapped mouse buttons the right
            // one has to be asked for. Capture is released just when this bar holds it and the
            // button is up, which leaves a press in progress alone.
            if ((::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) == 0 &&
                ::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        } else if ((m_nCaptionState & captionButtonHot) == 0) {
            m_nCaptionState |= captionButtonHot;
            bChanged = true;
        }
    }
    const HWND hWndFocus = ::GetFocus();
    // The bar counts as active when the focus is on it or on a window at any depth inside it.
    const bool bActive = hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
    if (bActive != ((m_nCaptionState & captionActive) != 0)) {
        if (bActive)
            m_nCaptionState |= captionActive;
        else
            m_nCaptionState &= ~captionActive;
        bChanged = true;
    }
    if (!bChanged)
        return;
    // The parent and, for a floating bar, the mini frame are repainted as well.
    SendMessage(WM_NCPAINT);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_NCPAINT);
    CFrameWnd* pParentFrame = GetParentFrame();
    if (IsWindowVisible() && pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        pParentFrame->SendMessage(WM_NCPAINT);
}

bool CExtControlBar::DoUpdateCmdUI(CExtControlBar* pBar, bool bDisableIfNoHandler)
{
    if (pBar == NULL)
        return false;
    // Already updating (or going away): answering true stops the recursion.
    if ((pBar->m_nOptions & optionNoCmdUpdates) != 0)
        return true;
    if (pBar->GetSafeHwnd() == NULL || !::IsWindow(pBar->GetSafeHwnd()))
        return false;
    // The flag is set around the call so that a nested update of the same bar returns at once.
    // pBar must outlive OnUpdateCmdUI, since the flag is cleared through it afterwards.
    pBar->m_nOptions |= optionNoCmdUpdates;
    CFrameWnd* pFrame = (pBar->m_nOptions & optionOutsideFrame) != 0 ? NULL : pBar->GetDockingFrame();
    pBar->OnUpdateCmdUI(pFrame, bDisableIfNoHandler ? TRUE : FALSE);
    pBar->m_nOptions &= ~optionNoCmdUpdates;
    return true;
}

// ---- show command ----

void CExtControlBar::ShowAndActivate(bool bToggle)
{
    if (GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pParentFrame = GetParentFrame();
    CFrameWnd* pDockSite = m_pDockSite;
    // Fixed-style bars, and visible bars when toggling, just have their visibility flipped. They
    // return before the focus is touched.
    if (IsFixedDockStyle() || (bToggle && IsWindowVisible())) {
        if (pDockSite != NULL)
            pDockSite->ShowControlBar(this, IsWindowVisible() ? FALSE : TRUE, FALSE);
        return;
    }
    // An auto-hidden bar slides out of its area and the slider takes the
    // focus.
    if (IsAutoHideMode()) {
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
        CExtDynAutoHideArea* pArea = pDockBar != NULL ? pDockBar->GetAutoHideArea() : NULL;
        CExtDynAutoHideSlider* pSlider = pArea != NULL ? pArea->GetSlider() : NULL;
        // Nothing is done when the slider already shows this bar, so asking twice doesn't start
        // the slide again.
        if (pArea == NULL || pSlider == NULL || pSlider->GetSafeHwnd() == NULL ||
            (pSlider->IsShown() && pSlider->GetBar() == this))
            return;
        const int nIndex = pArea->FindItemByData((LPARAM)this, -1, true, true);
        if (nIndex < 0)
            return;
        pArea->SetCurSel(nIndex, true, true);
        if (QueryFocusChangingEnabled(pDockSite, this, pSlider->m_hWnd))
            pSlider->SetFocus();
        return;
    }
    if (!IsWindowVisible()) {
        // Set before the bar is shown, so the mark is already in place while ShowControlBar runs.
        SetJustShown(true);
        if (pDockSite != NULL)
            pDockSite->ShowControlBar(this, TRUE, FALSE);
        // In a mini frame the row space is settled and the layout done at once. Other frames wait
        // for the idle layout requested below.
        if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
            OnVisibilityChanged();
            pParentFrame->RecalcLayout();
        }
    }
    if (pParentFrame != NULL) {
        if (pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pParentFrame->BringWindowToTop();
        pParentFrame->m_nIdleFlags |= CFrameWnd::idleNotify | CFrameWnd::idleLayout;
    }
    // The focus moves last, once the bar has been shown and its frame brought to the top.
    if (CanMoveFocusTo(m_hWnd))
        SetFocus();
}

bool CExtControlBar::MakeVisible()
{
    if (GetSafeHwnd() == NULL)
        return false;
    if ((m_nOptions & optionOutsideFrame) != 0)
        return (GetStyle() & WS_VISIBLE) != 0;
    // A bar with a delayed show still pending already counts as visible to the framework although
    // its window may not be. It is therefore not accepted here and goes on to be really shown.
    if (IsVisible() && (m_nStateFlags & delayShow) == 0)
        return true;
    // A bar the framework has hidden for the time being is not forced back, and the caller is told
    // that it isn't visible.
    if ((m_nStateFlags & tempHide) != 0)
        return false;
    if ((GetBarStyle() & CBRS_HIDE_INPLACE) != 0 && IsOleInPlaceActiveForBar(this))
        return false;
    // Pumping messages can destroy the window, so the handle is kept in a local and tested with
    // IsWindow before the bar object is asked anything.
    const HWND hWnd = m_hWnd;
    DoFrameBarCheck(GetDockingFrame(), GetDlgCtrlID(), false);
    CExtPopupMenuWnd::PumpPendingMessages();
    return ::IsWindow(hWnd) && IsVisible();
}

// ---- caption flash ----

bool CExtControlBar::FlashCaption(INT nStepCount, INT nPeriodMs, COLORREF clrText, COLORREF clrBk)
{
    if (GetSafeHwnd() == NULL)
        return false;
    // Starting in the normal phase makes the first timer tick the highlighted one.
    m_nFlashFlags &= ~flashHighlightedPhase;
    // A count or period below 1 stops a running flash. With no steps left QueryCaptionFlash
    // answers false, so the repaint made by OnDelayedTimer draws the normal caption. A timer still
    // running is killed by its next tick.
    if (nStepCount < 1 || nPeriodMs < 1) {
        m_nFlashStepsLeft = 0;
        OnDelayedTimer();
        return true;
    }
    m_nFlashStepsLeft = nStepCount;
    m_nFlashPeriod = nPeriodMs;
    m_clrFlashText = clrText;
    m_clrFlashBk = clrBk;
    // A step takes two ticks, one on and one off, so 3 steps of 500 ms last 6 ticks or 3 seconds.
    // Calling this again during a flash replaces the timer with the same id rather than adding a
    // second.
    SetTimer(m_nFlashTimerId, (UINT)nPeriodMs, NULL);
    return true;
}

// Switches between the two phases. A step is counted on the way back to normal, so the flash
// always ends with the plain caption, and the timer is killed right there.
void CExtControlBar::OnDelayedTimer()
{
    if ((m_nFlashFlags & flashHighlightedPhase) != 0) {
        m_nFlashFlags &= ~flashHighlightedPhase;
        RepaintFlashingCaption();
        m_nFlashStepsLeft--;
        if (m_nFlashStepsLeft <= 0 && GetSafeHwnd() != NULL)
            KillTimer(m_nFlashTimerId);
    } else {
        m_nFlashFlags |= flashHighlightedPhase;
        RepaintFlashingCaption();
    }
}

bool CExtControlBar::QueryCaptionFlash(bool& bHighlightedPhase) const
{
    // On false the output is left untouched, so callers must test the result before they read
    // bHighlightedPhase.
    if (GetSafeHwnd() == NULL || m_nFlashStepsLeft <= 0)
        return false;
    bHighlightedPhase = (m_nFlashFlags & flashHighlightedPhase) != 0;
    return true;
}

void CExtControlBar::RepaintFlashingCaption()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (IsAutoHideMode()) {
        // The area's item shows the flash, and the slider's caption while it
        // shows this bar.
        CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(this);
        // An auto-hidden bar whose area isn't found has nowhere to show its flash.
        if (pArea == NULL || pArea->GetSafeHwnd() == NULL)
            return;
        pArea->Invalidate();
        CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
        if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL && pSlider->IsWindowVisible() &&
            pSlider->GetBar() == this)
            pSlider->SendMessage(WM_NCPAINT);
        return;
    }
    if (CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetTabbedContainer())) {
        // A container repaints its caption; the strip shows a page's flash.
        if (pTabs == this && IsWindowVisible())
            SendMessage(WM_NCPAINT);
        CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
        if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL && pStrip->IsWindowVisible())
            pStrip->Invalidate();
        // A page repaints its own caption after the strip; the container has done so above. The
        // two tests on pTabs keep either from being painted twice.
        if (pTabs != this && IsWindowVisible())
            SendMessage(WM_NCPAINT);
    } else if (IsWindowVisible()) {
        SendMessage(WM_NCPAINT);
    }
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL && pParentFrame->IsWindowVisible() &&
        pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        pParentFrame->SendMessage(WM_NCPAINT);
}

// ---- reposition notifications ----

void CExtControlBar::NotifyReposition(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd)
{
    BroadcastRepositionNotify(pBar, nReason, bStart, bEnd);
}

// Refreshes the visibility record of the bar and its container and then tells the extended bars of
// the dock site. The record is made even for a bar without a dock site, where the function stops
// before sending.
void CExtControlBar::BroadcastRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    pBar->m_nVisibilityRecord = BYTE(0x01 | (pBar->IsVisible() ? 0x02 : 0));
    CExtControlBar* pContainer = pBar->GetContainerBar();
    if (pContainer != NULL)
        pContainer->m_nVisibilityRecord = pBar->m_nVisibilityRecord;
    CFrameWnd* pDockSite = pBar->m_pDockSite;
    if (pDockSite == NULL)
        return;
    CArray<CExtControlBar*, CExtControlBar*> arrBars;
    // The filter 0xFFF skips the tests for kind, visibility and place, so the point given here
    // isn't used. With NULL as the excluded bar, pBar is not left out and can be notified about
    // itself.
    CollectFrameBarsImpl(NULL, pDockSite, arrBars, 0xFFF, CPoint(0, 0));
    for (INT i = 0; i < (INT)arrBars.GetSize(); i++)
        arrBars[i]->OnRepositionNotify(pBar, nReason, bStart, bEnd);
}

// Remembers the first reason started until that same reason ends. Start 1, start 2, end 2, end 1
// keeps 1 from the first call to the last. A call with both flags set, or with neither, changes
// nothing.
void CExtControlBar::OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd)
{
    (void)pBar;
    if (bStart && !bEnd) {
        if (m_nRepositionReason == 0)
            m_nRepositionReason = nReason;
    } else if (bEnd && !bStart) {
        if (m_nRepositionReason == nReason)
            m_nRepositionReason = 0;
    }
}

// ---- frame layout ----

void CExtControlBar::RecalcFrameLayout()
{
    if ((m_nOptions & optionSizeOnSizeParent) == 0 || (m_nOptions & optionOutsideFrame) != 0 ||
        GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // A frame in the middle of its layout pass is not asked for another, which would feed on
    // itself.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || pFrame->m_bInRecalcLayout)
        return;
    const HWND hWndTop = FindTopLevelWindow(m_hWnd);
    if (hWndTop != NULL) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        // While the top-level window is minimized its sizes are of no use, so no layout is
        // requested.
        if (::GetWindowPlacement(hWndTop, &wp) && wp.showCmd == SW_SHOWMINIMIZED)
            return;
    }
    // A fixed floating bar has its mini frame laid out at once. For other bars the idle flags are
    // enough, and several requests before the next idle time end in one pass.
    if (IsFixedMode() && IsFloating()) {
        if (pFrame->IsWindowVisible())
            pFrame->RecalcLayout(TRUE);
        return;
    }
    pFrame->m_nIdleFlags |= CFrameWnd::idleNotify | CFrameWnd::idleLayout;
}

void CExtControlBar::CollectFrameBarsImpl(CExtControlBar* pExcluded, CFrameWnd* pFrame,
                                          CArray<CExtControlBar*, CExtControlBar*>& arr, DWORD dwFilter,
                                          CPoint ptScreen)
{
    arr.RemoveAll();
    // The filter must have at least one bit in three groups: kind (0x7), visibility (0x300) and
    // window visibility (0xC00). With any group empty no bar could pass, so the result is empty.
    // For example, 0x104 names no window visibility and finds nothing.
    if (pFrame == NULL || (dwFilter & 0x7) == 0 || (dwFilter & 0x300) == 0 || (dwFilter & 0xC00) == 0)
        return;
    static const struct {
        DWORD dwBit;
        UINT nHit;
    } hitFilters[] = {{0x40000, HTLEFT},         {0x80000, HTRIGHT},         {0x100000, HTTOP},
                      {0x200000, HTBOTTOM},      {0x400000, HTTOPLEFT},      {0x800000, HTTOPRIGHT},
                      {0x1000000, HTBOTTOMLEFT}, {0x2000000, HTBOTTOMRIGHT}, {0x4000000, HTNOWHERE},
                      {0x10000000, HTSIZE},      {0x20000000, HTMINBUTTON},  {0x40000000, HTMAXBUTTON},
                      {0x80000000, HTCLIENT}};
    const DWORD dwSides = dwFilter & 0x78;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != NULL) {
        CExtControlBar* pBar = AsExtBar(static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos)));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !::IsWindow(pBar->GetSafeHwnd()) || pBar == pExcluded)
            continue;
        // Bars inside the excluded bar's window are left out too, so excluding a container also
        // excludes its panes.
        if (pExcluded != NULL && pExcluded->GetSafeHwnd() != NULL && ::IsChild(pExcluded->m_hWnd, pBar->m_hWnd))
            continue;
        // A bar can be in the frame's list while its docking frame is another one; it is passed
        // over here.
        if ((pBar->m_nOptions & optionOutsideFrame) != 0 || pBar->GetDockingFrame() != pFrame)
            continue;
        if (dwFilter != 0xFFF) {
            const bool bFixed = pBar->IsFixedMode();
            bool bKind = false;
            if ((dwFilter & 0x1) != 0 && bFixed)
                bKind = true;
            // Non-fixed bars are told apart by whether they are at their minimal length in the
            // row: 0x2 takes those that are, 0x4 those that are not.
            if (!bFixed && (dwFilter & 0x6) != 0) {
                const bool bMinimized = pBar->IsMinimizedInRow();
                if (((dwFilter & 0x2) != 0 && bMinimized) || ((dwFilter & 0x4) != 0 && !bMinimized))
                    bKind = true;
            }
            if (!bKind)
                continue;
            const bool bVisible = pBar->IsVisible() != FALSE;
            if (!((dwFilter & 0x100) != 0 && bVisible) && !((dwFilter & 0x200) != 0 && !bVisible))
                continue;
            const bool bWindowVisible = pBar->IsWindowVisible() != FALSE;
            if (!((dwFilter & 0x400) != 0 && bWindowVisible) && !((dwFilter & 0x800) != 0 && !bWindowVisible))
                continue;
            const bool bFloating = pBar->IsFloating();
            // With none of the place bits set, the place isn't tested at all. Otherwise 0x80
            // admits floating bars and 0x08 to 0x40 the four sides. A bar docked elsewhere, such
            // as inside a container, doesn't pass.
            if (dwSides != 0 || (dwFilter & 0x80) != 0) {
                bool bPlace = false;
                if (bFloating)
                    bPlace = (dwFilter & 0x80) != 0;
                else if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->GetSafeHwnd() != NULL) {
                    switch (pBar->m_pDockBar->GetDlgCtrlID()) {
                    case AFX_IDW_DOCKBAR_TOP: bPlace = (dwFilter & 0x08) != 0; break;
                    case AFX_IDW_DOCKBAR_BOTTOM: bPlace = (dwFilter & 0x10) != 0; break;
                    case AFX_IDW_DOCKBAR_LEFT: bPlace = (dwFilter & 0x20) != 0; break;
                    case AFX_IDW_DOCKBAR_RIGHT: bPlace = (dwFilter & 0x40) != 0; break;
                    default: break;
                    }
                }
                if (!bPlace)
                    continue;
            }
            // The take-first bit 0x8000 lies within this mask, so setting it also makes the point
            // test apply.
            if ((dwFilter & 0xFFFF8000) != 0) {
                CWnd* pRectWnd = pBar;
                // A floating bar is tested by its mini frame's rectangle, so a point on that
                // frame's border or caption counts as well.
                if (bFloating && pBar->GetParentFrame() != NULL)
                    pRectWnd = pBar->GetParentFrame();
                CRect rcWindow;
                pRectWnd->GetWindowRect(&rcWindow);
                if (!rcWindow.PtInRect(ptScreen))
                    continue;
                if ((dwFilter & 0x10000) != 0) {
                    CRect rcClient;
                    pBar->GetClientRect(&rcClient);
                    pBar->ClientToScreen(&rcClient);
                    if (!rcClient.PtInRect(ptScreen))
                        continue;
                }
                bool bHitOk = true;
                for (const auto& f : hitFilters) {
                    // The first bit of the table that is set decides and the loop then ends, so of
                    // two hit bits just the one listed earlier has an effect.
                    if ((dwFilter & f.dwBit) == 0)
                        continue;
                    // The message carries 16-bit coordinates. The casts to short keep the sign of
                    // points on a monitor left of or above the primary one.
                    const UINT nHit =
                        (UINT)pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM((short)ptScreen.x, (short)ptScreen.y));
                    bHitOk = nHit == f.nHit;
                    break;
                }
                if (!bHitOk)
                    continue;
            }
        }
        bool bPresent = false;
        for (INT i = 0; i < (INT)arr.GetSize() && !bPresent; i++)
            bPresent = arr[i] == pBar;
        if (!bPresent)
            arr.Add(pBar);
        // With 0x8000 set the search ends at the first bar that passed, in the order of the
        // frame's list. The test against 0xFFF keeps that value meaning every bar.
        if (dwFilter != 0xFFF && (dwFilter & 0x8000) != 0)
            break;
    }
}

// The frame's bar layout pass: like the framework's, but every child is
// first asked whether it takes part, so a child may keep out of a query.
void CExtControlBar::RepositionBarsEx(CWnd* pWnd, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                                      LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // The bit for leaving the last window alone is masked off, so the pass can be compared with
    // the plain repos values. The bit itself is looked at further down.
    const UINT nPass = nFlags & ~CWnd::reposNoPosLeftOver;
    const bool bQuery = nPass == CWnd::reposQuery;
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        pWnd->GetClientRect(&layout.rect);
    // A query works without a deferral handle, which tells the children to reckon their sizes and
    // move nothing.
    layout.hDWP = bQuery ? NULL : ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = NULL;
    for (HWND hWndChild = ::GetTopWindow(pWnd->m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const UINT nID = (UINT)::GetDlgCtrlID(hWndChild);
        // The left-over window is set aside, because its rectangle isn't known until the bars have
        // taken their parts.
        if (nID == nIDLeftOver) {
            hWndLeftOver = hWndChild;
            continue;
        }
        CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
        // Children without a permanent MFC object are passed over and take no room in this pass.
        if (pChild == NULL)
            continue;
        QUERY_REPOSITION_CALC_EFFECT_DATA data(WORD(nPass & 0x000F), pWnd, nIDFirst, nIDLast, nIDLeftOver,
                                               lpRectParam, lpRectClient, bStretch != FALSE);
        // The question goes to each remaining MFC child in both kinds of pass, also to ids outside
        // the range, but the answer can keep a child out just in a query.
        pChild->SendMessage(g_nMsgQueryRepositionCalcEffect, (WPARAM)&data, 0);
        if (bQuery && data.IsExcludedFromCalc())
            continue;
        if (nID >= nIDFirst && nID <= nIDLast)
            pChild->SendMessage(WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (bQuery) {
        // A stretched query returns the rectangle the bars left over; otherwise it returns their
        // total size with its corner at 0, 0.
        if (lpRectParam != NULL) {
            if (bStretch)
                ::CopyRect(lpRectParam, &layout.rect);
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (nIDLeftOver != 0 && hWndLeftOver != NULL && (nFlags & CWnd::reposNoPosLeftOver) == 0) {
        // With reposExtra the parameter holds margins: a left margin of 2 moves the left edge 2
        // pixels inwards, and a right margin of 2 does the same on the right.
        if (nPass == CWnd::reposExtra && lpRectParam != NULL) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // What is left is the client area wanted, so it is enlarged by the window's borders before
        // the window is placed.
        CWnd::FromHandle(hWndLeftOver)->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

// Every bar of the frame redraws its non-client area and its content
// (after a skin or setting change).
void CExtControlBar::UpdateFrameBars(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != NULL) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        // Dock bars are left out, and so are bars without a dock site.
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_pDockSite == NULL ||
            pBar->IsKindOf(RUNTIME_CLASS(CDockBar)))
            continue;
        CExtControlBar* pExtBar = AsExtBar(pBar);
        if (pExtBar != NULL && (pExtBar->m_nOptions & optionSkipUpdateFrameBars) != 0)
            continue;
        // SWP_FRAMECHANGED makes Windows reckon and draw the non-client area anew, although
        // neither size nor position changes. Invalidate then takes care of the content.
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pBar->Invalidate(TRUE);
    }
}

// Moves this bar's whole row of its dock bar next to the other bar's row:
// after it when this row lay before it, else before it.
void CExtControlBar::MoveRowNextTo(CExtControlBar* pBar)
{
    if (pBar == NULL || pBar == this || m_pDockBar == NULL || pBar->m_pDockBar != m_pDockBar)
        return;
    CPtrArray& arr = m_pDockBar->m_arrBars;
    const INT nOwn = (INT)m_pDockBar->FindBar(this);
    // Both indices are taken before the array changes; comparing them later tells on which side
    // the row has to go.
    const INT nOtherBefore = (INT)m_pDockBar->FindBar(pBar);
    if (nOwn < 0 || nOtherBefore < 0)
        return;
    for (CWnd* pWnd : {(CWnd*)m_pDockBar, (CWnd*)this, (CWnd*)pBar})
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->Invalidate();
    INT nFirst = nOwn, nLast = nOwn;
    while (nFirst > 0 && arr[nFirst - 1] != NULL)
        nFirst--;
    while (nLast + 1 < (INT)arr.GetSize() && arr[nLast + 1] != NULL)
        nLast++;
    // Both bars are in the same row, so there is nothing to move.
    if (nOtherBefore >= nFirst && nOtherBefore <= nLast)
        return;
    // The entries are copied as they are, so placeholders travel with the row.
    CPtrArray arrRow;
    for (INT i = nFirst; i <= nLast; i++)
        arrRow.Add(arr[i]);
    // The row goes with one of the null separators next to it.
    if (nLast + 1 < (INT)arr.GetSize())
        arr.RemoveAt(nFirst, nLast - nFirst + 2);
    else if (nFirst > 0)
        arr.RemoveAt(nFirst - 1, nLast - nFirst + 2);
    else
        arr.RemoveAt(nFirst, nLast - nFirst + 1);
    // Removing the row may have shifted the other bar, so its index is looked up again.
    const INT nOther = (INT)m_pDockBar->FindBar(pBar);
    INT nInsert = 0;
    // In [NULL, A, NULL, B, C, NULL], moving A's row to C leaves [NULL, B, C, NULL]. The null
    // after C is at 3, so A goes in at 4 with a null behind it: [NULL, B, C, NULL, A, NULL].
    if (nFirst < nOtherBefore) {
        INT j = nOther;
        while (j < (INT)arr.GetSize() && arr[j] != NULL)
            j++;
        // The other row may be the last one and lack its closing null. Without one, the moved bars
        // would join that row.
        if (j >= (INT)arr.GetSize())
            arr.Add(NULL);
        nInsert = j + 1;
    } else {
        INT k = nOther;
        while (k > 0 && arr[k - 1] != NULL)
            k--;
        // Index 0 is kept free for the leading null, so the row is never inserted before index 1.
        nInsert = std::max(k, 1);
    }
    for (INT i = 0; i < (INT)arrRow.GetSize(); i++)
        arr.InsertAt(nInsert + i, arrRow[i]);
    // The closing null keeps the moved row apart from whatever follows it.
    arr.InsertAt(nInsert + (INT)arrRow.GetSize(), (void*)NULL);
}

// Sizes a bar that is a direct child of its frame; a docked bar under a
// right-to-left parent takes the opposite side's strip.
LRESULT CExtControlBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    // Without this option the bar takes no part in the parent's sizing and claims no space.
    if ((m_nOptions & optionSizeOnSizeParent) == 0)
        return 0;
    const DWORD dwSaved = m_dwStyle;
    CWnd* pParent = GetParent();
    // The swap applies to docked bars that aren't horizontal, under a right-to-left parent. Top
    // and bottom strips don't depend on the reading direction.
    const bool bSwap = m_pDockBar != NULL && pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0 &&
                       (m_dwStyle & CBRS_ORIENT_HORZ) == 0;
    if (bSwap) {
        const DWORD dwAlign = m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        m_dwStyle &= ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        if (dwAlign & CBRS_ALIGN_LEFT)
            m_dwStyle |= CBRS_ALIGN_RIGHT;
        if (dwAlign & CBRS_ALIGN_RIGHT)
            m_dwStyle |= CBRS_ALIGN_LEFT;
    }
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    // Just the two alignment bits are restored from the saved style, so other style changes made
    // by the base call are kept.
    if (bSwap)
        m_dwStyle = (m_dwStyle & ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) | (dwSaved & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    return lResult;
}

// A window hosts OLE controls when it is one (it has a control site) or one
// of its framework children does; the flag that makes it offer keys to their
// accelerators follows. A frame brings its floating mini frames in step too.
bool CExtControlBar::SyncOleControlContainerFlag(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return false;
    // A window that is a control itself answers true, and its own flag is left as it is.
    if (pWnd->m_pCtrlSite != NULL)
        return true;
    bool bHosts = false;
    for (HWND hWnd = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hWnd);
        // The loop doesn't stop at the first hit, because the call also brings the flag of each
        // child up to date.
        if (pChild != NULL && SyncOleControlContainerFlag(pChild))
            bHosts = true;
    }
    if (bHosts)
        pWnd->m_nFlags |= WF_OLECTLCONTAINER;
    else
        pWnd->m_nFlags &= ~WF_OLECTLCONTAINER;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
    // Mini frames don't go through the bar list again; the frame that owns the bars does this for
    // them.
    if (pFrame != NULL && !pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
        CArray<CWnd*, CWnd*> arrDone;
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
            if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->m_pDockSite == NULL || pBar->IsDockBar())
                continue;
            CExtMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, pBar->GetParentFrame());
            if (pMini == NULL)
                continue;
            // Several bars can float in one mini frame, so those already handled are remembered
            // and not walked again.
            bool bSeen = false;
            for (INT i = 0; i < (INT)arrDone.GetSize() && !bSeen; i++)
                bSeen = arrDone[i] == pMini;
            if (!bSeen) {
                arrDone.Add(pMini);
                // The result is not used: controls in a floating frame set that frame's flag but
                // don't make the main frame a host.
                SyncOleControlContainerFlag(pMini);
            }
        }
    }
    return bHosts;
}

// ---- status-bar prompts ----

// Shows the command's status prompt in the frame's status bar, or the
// frame's own message for the idle id or an unknown command.
void CExtControlBar::SetStatusBarPrompt(CWnd* pWnd, UINT nCmdID)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    // Customize mode shows the idle message only.
    CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(pWnd->GetSafeHwnd());
    if (pSite != NULL && pSite->IsCustomizeMode())
        nCmdID = AFX_IDS_IDLEMESSAGE;
    CFrameWnd* pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : NULL;
    // A child window reports to the frame around it. A window that is neither a frame nor a child
    // stays its own target.
    if (pFrame == NULL && (pWnd->GetStyle() & WS_CHILD) != 0)
        pFrame = pWnd->GetParentFrame();
    // A floating mini frame passes the prompt on to the frame that owns it.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) && pFrame->GetParentFrame() != NULL)
        pFrame = pFrame->GetParentFrame();
    CWnd* pTarget = pFrame != NULL ? static_cast<CWnd*>(pFrame) : pWnd;
    if (nCmdID != AFX_IDS_IDLEMESSAGE) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(pWnd->GetSafeHwnd());
        // A window without a command profile yields no command, and the message at the end is sent
        // instead.
        CExtCmdItem* pCmd = lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nCmdID) : NULL;
        CWnd* pStatus = pTarget->GetDlgItem(AFX_IDW_STATUS_BAR);
        if (pCmd != NULL && pStatus != NULL && pStatus->IsKindOf(RUNTIME_CLASS(CStatusBar))) {
            CStatusBar* pStatusBar = static_cast<CStatusBar*>(pStatus);
            // Looks for the pane with id 0, which by MFC custom is the message pane. If the status
            // bar has none, nothing is written, and the function still returns.
            const int nPane = pStatusBar->CommandToIndex(0);
            if (nPane >= 0) {
                pStatusBar->SetPaneText(nPane, pCmd->GetStatusPrompt(), TRUE);
                // Paints the text at once rather than when the next paint message comes round.
                pStatusBar->UpdateWindow();
            }
            return;
        }
    }
    // The frame looks up and shows the text for this id itself. The idle message, unknown commands
    // and targets without an MFC status bar end up here.
    pTarget->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nCmdID, 0);
}
