// Moving docked toolbars while they are dragged: along their row (where a
// compressed row makes the bar shorter or longer and a bar passing its
// neighbour swaps places with it), into a row of their own next to their
// row, and into the neighbouring row.
#include <algorithm>

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "ExtControlBar.h"
#include "ExtControlBarDraggingState.h"
#include "ExtControlBarRowPosition.h"
#include "ExtDWM.h"
#include "ExtDockBar.h"
#include "ExtDockBarEntry.h"
#include "ExtDockRowAxis.h"

namespace {
// In row terms a horizontal dock bar runs along x and a vertical one along y; with these two
// helpers the drag code handles both orientations in one path.
LONG Along(const CPoint& pt, bool bHorz) { return bHorz ? pt.x : pt.y; }
LONG Across(const CPoint& pt, bool bHorz) { return bHorz ? pt.y : pt.x; }

// DYNAMIC_DOWNCAST gives NULL for a null pointer as well as for a bar of another class, so a null
// result here covers both cases and callers test for it.
CExtControlBar* ExtBarOf(CControlBar* pBar) { return DYNAMIC_DOWNCAST(CExtControlBar, pBar); }

// With both flags false any bar passes. Asking for resizable bars implies asking for toolkit bars,
// because a bar that is not a CExtControlBar has no fixed mode to query.
bool PassesEdgeFilter(CControlBar* pBar, bool bExtBarsOnly, bool bResizableOnly)
{
    CExtControlBar* pExtBar = ExtBarOf(pBar);
    if (bExtBarsOnly && pExtBar == NULL)
        return false;
    if (bResizableOnly && (pExtBar == NULL || pExtBar->IsFixedMode()))
        return false;
    return true;
}

// A bar's minimum length along the row: its minimum size for a toolkit bar,
// else its window length.
LONG MinRowLength(CControlBar* pBar, bool bHorz)
{
    if (CExtControlBar* pExtBar = ExtBarOf(pBar))
        return dockrow::Length(pExtBar->GetMinSize(), bHorz);
    CRect rc;
    pBar->GetWindowRect(&rc);
    return dockrow::Length(rc, bHorz);
}

// The dock bar's orientation for row work: its own style.
bool IsHorzDockBar(CDockBar* pDockBar) { return (pDockBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

// Saves a dock bar's layout-pass state and restores it at the end of a scope.
struct LayoutStateGuard {
    CDockBar* pDockBar;
    BOOL bQuery;
    CRect rcLayout;
    // The values are copied when the guard is declared, so the caller declares it first and sets
    // its own query flag and rectangle afterwards; an early return then restores them too.
    explicit LayoutStateGuard(CDockBar* p) : pDockBar(p), bQuery(p->m_bLayoutQuery), rcLayout(p->m_rectLayout) {}
    ~LayoutStateGuard()
    {
        pDockBar->m_bLayoutQuery = bQuery;
        pDockBar->m_rectLayout = rcLayout;
    }
};

// The window's size as a rectangle from the origin: a window at (100, 50)-(500, 80) gives (0,
// 0)-(400, 30).
CRect WindowRectAtOrigin(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}
} // namespace

// ---- row queries ----

CControlBar* CExtControlBar::GetRowEdgeBar(CControlBar* pBar, bool bTowardEnd, bool bExtBarsOnly,
                                           bool bResizableOnly)
{
    // A bar that is not docked counts as its own row edge. The result is therefore null only when
    // the bar passed in is null.
    if (pBar == NULL || pBar->m_pDockBar == NULL)
        return pBar;
    const CPtrArray& arr = pBar->m_pDockBar->m_arrBars;
    const INT nCount = (INT)arr.GetSize();
    const INT nOwn = (INT)pBar->m_pDockBar->FindBar(pBar);
    if (nOwn < 0)
        return pBar;
    const INT nStep = bTowardEnd ? 1 : -1;
    // At the very end of the array there is nothing further to walk, so a bar that passes the
    // filter is the answer straight away.
    const bool bAtArrayEdge = bTowardEnd ? nOwn == nCount - 1 : nOwn == 0;
    if (bAtArrayEdge && PassesEdgeFilter(pBar, bExtBarsOnly, bResizableOnly))
        return pBar;
    // The walk begins at the bar itself and ends at the null that separates rows. Each match
    // overwrites the last one, so the farthest remains. In the row A, B, C, going from B toward
    // the end gives C, or B itself if C fails the filter. Visibility is not tested, so hidden bars
    // count.
    CControlBar* pFarthest = NULL;
    for (INT i = nOwn; i >= 0 && i < nCount && arr[i] != NULL; i += nStep) {
        // A non-null entry need not be a bar: the array also holds placeholders, which must not be
        // cast to CControlBar.
        if (!IsBarEntry(arr[i]))
            continue;
        CControlBar* pEntry = static_cast<CControlBar*>(arr[i]);
        if (PassesEdgeFilter(pEntry, bExtBarsOnly, bResizableOnly))
            pFarthest = pEntry;
    }
    if (pFarthest != NULL)
        return pFarthest;
    // None toward the edge: the nearest one the other way.
    for (INT i = nOwn - nStep; i >= 0 && i < nCount && arr[i] != NULL; i -= nStep) {
        if (IsBarEntry(arr[i]) && PassesEdgeFilter(static_cast<CControlBar*>(arr[i]), bExtBarsOnly, bResizableOnly))
            return static_cast<CControlBar*>(arr[i]);
    }
    // No bar in the row passes the filter, so the caller gets its own bar back and cannot assume
    // that the result meets the filter.
    return pBar;
}

// Finds the range of the row next to this bar's row by walking the nulls in the dock bar's array,
// then gathers its visible bars, their union in screen coordinates and whether the row is full.
// The outputs are cleared first and filled only on success, so after a false return the array and
// the union are empty and the flag is false.
bool CExtControlBar::CollectNeighbourRowBars(bool bBefore, CArray<CControlBar*, CControlBar*>& arrBars,
                                             CRect* pRcUnion, bool* pbRowFull) const
{
    arrBars.RemoveAll();
    if (pRcUnion != NULL)
        pRcUnion->SetRectEmpty();
    if (pbRowFull != NULL)
        *pbRowFull = false;
    if (m_pDockBar == NULL)
        return false;
    const CPtrArray& arr = m_pDockBar->m_arrBars;
    const INT nCount = (INT)arr.GetSize();
    INT nOwn = (INT)m_pDockBar->FindBar(const_cast<CExtControlBar*>(this));
    if (nOwn < 0)
        return false;
    // The neighbouring row's range [nFirst, nLast].
    INT nFirst = -1, nLast = -1;
    if (bBefore) {
        // Take the array null, A, null, B, C, null and this bar as C at index 4. The walk stops at
        // B, index 3, so the previous row ends at 3 - 2 = 1, and stepping back from there stays at
        // 1, because index 0 is null.
        INT i = nOwn;
        while (i > 0 && arr[i - 1] != NULL)
            i--;
        // arr[i - 1] is the null before this row; the previous row ends before it.
        nLast = i - 2;
        nFirst = nLast;
        while (nFirst > 0 && arr[nFirst - 1] != NULL)
            nFirst--;
    } else {
        // The mirror case: in null, A, null, B, C, null with this bar as A, the walk stays at 1,
        // the next row starts at 1 + 2 = 3 and is extended to 4.
        INT i = nOwn;
        while (i + 1 < nCount && arr[i + 1] != NULL)
            i++;
        nFirst = i + 2;
        nLast = nFirst;
        while (nLast + 1 < nCount && arr[nLast + 1] != NULL)
            nLast++;
    }
    // From the first row the backward search ends at -1, and from the last row the forward search
    // ends at or past the array's size. Both mean that there is no neighbour on that side.
    if (nFirst < 1 || nLast >= nCount || nFirst > nLast)
        return false;
    const bool bHorz = IsHorzDockBar(m_pDockBar);
    CRect rcUnion(0, 0, 0, 0);
    bool bRowFull = false;
    LONG nLengths = 0;
    for (INT i = nFirst; i <= nLast; i++) {
        if (!IsBarEntry(arr[i]))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(arr[i]);
        // Hidden bars take up no room on screen, so they add nothing to the union or to the
        // length, and a row of hidden bars alone counts as no neighbour.
        if (pBar->GetSafeHwnd() == NULL || !pBar->IsVisible())
            continue;
        arrBars.Add(pBar);
        CRect rcBar;
        pBar->GetWindowRect(&rcBar);
        if (rcUnion.IsRectEmpty())
            rcUnion = rcBar;
        else
            rcUnion.UnionRect(&rcUnion, &rcBar);
        // One full-row bar fills the row whatever its present length, so its length is left out of
        // the sum.
        CExtControlBar* pExtBar = ExtBarOf(pBar);
        if (pExtBar != NULL && pExtBar->IsFullRowBar())
            bRowFull = true;
        else
            nLengths += dockrow::Length(rcBar, bHorz);
    }
    if (arrBars.GetSize() == 0)
        return false;
    if (!bRowFull && m_pDockBar->GetSafeHwnd() != NULL) {
        CRect rcDockBar;
        m_pDockBar->GetWindowRect(&rcDockBar);
        // One pixel of slack: in a dock bar 800 long, bars adding up to 799 already make the row
        // full.
        bRowFull = nLengths >= dockrow::Length(rcDockBar, bHorz) - 1;
    }
    if (pRcUnion != NULL)
        *pRcUnion = rcUnion;
    if (pbRowFull != NULL)
        *pbRowFull = bRowFull;
    return true;
}

// ---- array moves ----

void CExtDockBar::DockBarInNewRow(CControlBar* pTargetBar, CControlBar* pBar, bool bBefore)
{
    // The bar may come from another dock bar, from a floating frame or from this dock bar. The
    // steps are re-parenting, leaving the old dock bar, inserting the bar with its own closing
    // null, and only then removing the old entry if it was in this array.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return;
    CExtControlBar* pExtBar = ExtBarOf(pBar);
    if (pBar->GetParent() != this) {
        // The bar's own sizing stays out of the re-parenting.
        if (pExtBar != NULL)
            pExtBar->m_nStateFlagsExt |= CExtControlBar::stateSuspendSizing;
        pBar->SetParent(this);
        if (pExtBar != NULL)
            pExtBar->m_nStateFlagsExt &= ~CExtControlBar::stateSuspendSizing;
    }
    ApplyDockedStyle(pBar);
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // A bar from elsewhere is hidden and taken out of its old dock bar before it enters this
    // array. The SetWindowPos call further down shows it again.
    if (pOldDockBar != NULL && pOldDockBar != this) {
        pBar->ShowWindow(SW_HIDE);
        CExtDockBar* pOldExt = DYNAMIC_DOWNCAST(CExtDockBar, pOldDockBar);
        if (pOldExt != NULL && !pOldExt->m_bFloating)
            pOldExt->RemoveControlBar(pBar, -1, 0, true);
        else
            pOldDockBar->RemoveControlBar(pBar);
    }
    // The old index is taken before the insertions. Once the new entry is in, the bar stands in
    // the array twice and a search could find either entry.
    const INT nOldPos = pOldDockBar == this ? (INT)FindBar(pBar) : -1;
    INT nTarget = pTargetBar != NULL ? (INT)FindBar(pTargetBar) : -1;
    // Without a usable target the search starts at the last entry. When that is the closing null,
    // the new row lands at the end of the array whichever side was asked for.
    if (nTarget < 0)
        nTarget = (INT)m_arrBars.GetSize() - 1;
    INT nInsert;
    if (bBefore) {
        // Moving B before its own row in null, A, B, null: the walk from index 2 reaches 0, so the
        // insertion point is 1. Inserting the null first and the bar at the same index puts the
        // bar ahead of its null, giving null, B, null, A, B, null.
        INT i = std::max(nTarget, (INT)0);
        while (i > 0 && m_arrBars[i] != NULL)
            i--;
        // A null (or the array start) before the target's row: the new row
        // goes right after it.
        nInsert = i + 1;
        m_arrBars.InsertAt(nInsert, (void*)NULL);
        m_arrBars.InsertAt(nInsert, pBar);
    } else {
        // After the row, the walk goes forward to the row's closing null. If the array ends
        // without one, a null is added first, since otherwise the new bar would join the target's
        // row.
        INT i = std::max(nTarget, (INT)0);
        while (i < (INT)m_arrBars.GetSize() - 1 && m_arrBars[i] != NULL)
            i++;
        if (m_arrBars[i] != NULL) {
            m_arrBars.Add(NULL);
            i++;
        }
        nInsert = i + 1;
        m_arrBars.InsertAt(nInsert, (void*)NULL);
        m_arrBars.InsertAt(nInsert, pBar);
    }
    if (nOldPos >= 0) {
        // Two entries were inserted, so an old entry at or behind the insertion point has moved by
        // two. In the example above B's old index 2 becomes 4; an old entry ahead of the insertion
        // point keeps its index.
        const INT nRemove = nOldPos >= nInsert ? nOldPos + 2 : nOldPos;
        m_arrBars.RemoveAt(nRemove);
        // If the bar was alone in its old row, its removal leaves two nulls side by side, so the
        // same slot is handed on for the empty row to be closed.
        CloseEmptyRowAt(nRemove);
    }
    pBar->m_pDockBar = this;
    // MFC's dock context uses this ID as the place to dock the bar again after it has been
    // floated.
    if (pBar->m_pDockContext != NULL)
        pBar->m_pDockContext->m_uMRUDockID = GetDlgCtrlID();
    if (pOldDockBar != NULL && pOldDockBar != this && pOldDockBar->m_bFloating) {
        CFrameWnd* pMiniFrame = pOldDockBar->GetParentFrame();
        // A floating frame with no visible bar left is hidden if its dock bar still has docked
        // bars, so that they can come back, and destroyed if it has none.
        if (pMiniFrame != NULL && pOldDockBar->GetDockedVisibleCount() == 0) {
            if (pOldDockBar->GetDockedCount() > 0)
                pMiniFrame->ShowWindow(SW_HIDE);
            else
                pMiniFrame->DestroyWindow();
        }
    }
    // SWP_FRAMECHANGED makes the window recompute its non-client area, which the docked style may
    // have altered. Position and size are left to the layout that follows.
    pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    RecalcNestedLayout();
    if (CExtDockBar* pOldExt = DYNAMIC_DOWNCAST(CExtDockBar, pOldDockBar))
        if (pOldExt != this && pOldExt->GetSafeHwnd() != NULL)
            pOldExt->RecalcNestedLayout();
    if (!m_bFloating)
        CompactRings();
}

bool CExtDockBar::InsertBarIntoRow(CControlBar* pBar, const CArray<CControlBar*, CControlBar*>& arrRowBars, LONG nPos)
{
    // A false return comes before anything in the array or on screen has changed, so the caller is
    // free to try another move.
    if (pBar == NULL || arrRowBars.GetSize() == 0 || GetSafeHwnd() == NULL)
        return false;
    const bool bHorz = IsHorzDockBar(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Toolkit bars are counted at their minimum size, because a compressed row can shorten them;
    // other bars are counted at their present length. The total must be less than the dock bar's
    // length, so 800 needed in 800 available is refused.
    LONG nNeeded = MinRowLength(pBar, bHorz);
    for (INT_PTR i = 0; i < arrRowBars.GetSize(); i++) {
        CControlBar* pRowBar = arrRowBars[i];
        if (ExtBarOf(pRowBar) != NULL) {
            nNeeded += MinRowLength(pRowBar, bHorz);
        } else {
            CRect rc;
            pRowBar->GetWindowRect(&rc);
            nNeeded += dockrow::Length(rc, bHorz);
        }
    }
    if (nNeeded >= dockrow::Length(rcClient, bHorz))
        return false;
    // The bar's place: at the position along the row, across at the row's
    // first bar.
    CRect rcBar, rcFirst;
    pBar->GetWindowRect(&rcBar);
    ScreenToClient(&rcBar);
    arrRowBars[0]->GetWindowRect(&rcFirst);
    ScreenToClient(&rcFirst);
    // The target rectangle keeps the bar's size and takes the row's position across. Along the row
    // a negative position is raised to 0.
    CRect rcNew = rcBar;
    if (bHorz)
        rcNew.OffsetRect(0, rcFirst.top - rcNew.top);
    else
        rcNew.OffsetRect(rcFirst.left - rcNew.left, 0);
    dockrow::MoveStartTo(rcNew, std::max(nPos, (LONG)0), bHorz);
    CControlBar* pBefore = NULL;
    // Looks for the first row bar that the new rectangle meets and compares that bar's middle with
    // the new start. With the new bar at 100 to 160, a row bar at 80 to 140 has its middle at 110,
    // so the new bar goes before it. One at 40 to 120 has its middle at 80, so the new bar goes
    // before the one after it.
    for (INT_PTR i = 0; i < arrRowBars.GetSize(); i++) {
        CRect rc;
        arrRowBars[i]->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (dockrow::End(rc, bHorz) < dockrow::Start(rcNew, bHorz))
            continue;
        if (dockrow::Start(rc, bHorz) >= dockrow::End(rcNew, bHorz))
            break;
        const LONG nMiddle = (dockrow::Start(rc, bHorz) + dockrow::End(rc, bHorz)) / 2;
        if (nMiddle >= dockrow::Start(rcNew, bHorz))
            pBefore = arrRowBars[i];
        else if (i + 1 < arrRowBars.GetSize())
            pBefore = arrRowBars[i + 1];
        break;
    }
    if (pBefore == NULL) {
        // None decided: before the first bar that starts after the bar.
        for (INT_PTR i = 0; i < arrRowBars.GetSize() && pBefore == NULL; i++) {
            CRect rc;
            arrRowBars[i]->GetWindowRect(&rc);
            ScreenToClient(&rc);
            if (dockrow::Start(rc, bHorz) >= dockrow::End(rcNew, bHorz))
                pBefore = arrRowBars[i];
        }
    }
    const INT nOld = (INT)FindBar(pBar);
    // The old entry goes first, because its removal shifts the entries behind it. The insertion
    // index is looked up only afterwards.
    if (nOld >= 0) {
        m_arrBars.RemoveAt(nOld);
        CloseEmptyRowAt(nOld);
    }
    INT nInsert;
    if (pBefore != NULL) {
        nInsert = (INT)FindBar(pBefore);
    } else {
        // With no bar to go before, the bar is appended. The collected bars may leave out hidden
        // bars and placeholders at the row's end, so the walk goes on to the closing null to stay
        // behind those too.
        nInsert = (INT)FindBar(arrRowBars[arrRowBars.GetSize() - 1]);
        while (nInsert + 1 < (INT)m_arrBars.GetSize() && m_arrBars[nInsert + 1] != NULL)
            nInsert++;
        nInsert++;
    }
    // Index 0 holds the leading null, which has to stay in front of the first row.
    if (nInsert < 1)
        nInsert = 1;
    m_arrBars.InsertAt(nInsert, pBar);
    pBar->m_pDockBar = this;
    // Both rectangles are in client coordinates. The bar is moved without redrawing, since
    // TryDockFixedBar follows up with RelayoutAfterRedock.
    if (rcNew != rcBar)
        pBar->SetWindowPos(NULL, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                           SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return true;
}

// Measures first and then does the smaller job that is enough. If the dock bar's depth stays the
// same, only its own bars are placed again. If it differs, say 52 pixels now and 26 measured, the
// frame must lay out everything, because the windows around the dock bar gain or lose that room.
void CExtDockBar::RelayoutAfterRedock(CFrameWnd* pFrame)
{
    if (GetSafeHwnd() == NULL)
        return;
    Invalidate();
    if (!IsWindowVisible()) {
        if (pFrame != NULL)
            pFrame->RecalcLayout();
        return;
    }
    const bool bHorz = IsHorzDockBar(this);
    {
        LayoutStateGuard guard(this);
        const CRect rcWnd = WindowRectAtOrigin(this);
        // In query mode CalcFixedLayout works out the size without moving the bars. The flag is
        // turned off before the second call, which does the placing.
        m_bLayoutQuery = TRUE;
        m_rectLayout = rcWnd;
        const CSize sizeMeasured = CalcFixedLayout(TRUE, bHorz ? TRUE : FALSE);
        const LONG nMeasured = bHorz ? sizeMeasured.cy : sizeMeasured.cx;
        const LONG nCurrent = bHorz ? rcWnd.Height() : rcWnd.Width();
        if (nMeasured == nCurrent) {
            m_bLayoutQuery = FALSE;
            CalcFixedLayout(TRUE, bHorz ? TRUE : FALSE);
        } else if (pFrame != NULL) {
            pFrame->RecalcLayout();
        }
    }
    DispatchPendingPaintMessages();
}

// Keeps the dock bar's array and the row's records in the same order. Indices out of range, or
// equal, leave both untouched.
void CExtDockOuterBar::SwapRowItems(Items& items, int a, int b)
{
    if (a < 0 || b < 0 || a >= (int)items.size() || b >= (int)items.size() || a == b)
        return;
    const INT nA = (INT)FindBar(items[a].pBar), nB = (INT)FindBar(items[b].pBar);
    if (nA >= 0 && nB >= 0) {
        void* pSaved = m_arrBars[nA];
        m_arrBars[nA] = m_arrBars[nB];
        m_arrBars[nB] = pSaved;
    }
    // Taking record b out and putting it back at a is an exchange only when b is a + 1, which is
    // how ShiftBarInRow calls it. The record is copied first, because erase invalidates it.
    OuterLayoutItemData moved = items[b];
    items.erase(items.begin() + b);
    items.insert(items.begin() + a, moved);
}

void CExtDockOuterBar::ShiftBarInRow(CControlBar* pBar, LONG nDistance, bool& bChanged)
{
    // Moves a bar by a signed distance along its row in four steps: remember the wanted place,
    // measure the row without moving anything, decide between a new length and a swap, then lay
    // the row out. The flag reports a changed length or order; a plain slide into free space
    // leaves it false.
    bChanged = false;
    if (pBar == NULL || pBar->m_pDockBar != this || GetSafeHwnd() == NULL)
        return;
    const bool bHorz = IsHorzDockBar(this);
    const CSize sizeOffered = m_rectLayout.IsRectEmpty() ? WindowRectAtOrigin(this).Size() : m_rectLayout.Size();
    const LONG nE = dockrow::Length(sizeOffered, bHorz);
    CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(pBar);
    if (pData != NULL) {
        CRect rcRemembered = pData->m_rcRow;
        // Without a remembered place the bar's present window position is the starting point.
        if (pData->IsRectEmpty()) {
            pBar->GetWindowRect(&rcRemembered);
            ScreenToClient(&rcRemembered);
        }
        LONG nStart = dockrow::Start(rcRemembered, bHorz) + nDistance;
        // In a row 800 long, a bar 200 long can start between 0 and 600. Taking the maximum with 0
        // last means that a bar longer than the row starts at 0 and not at a negative place.
        nStart = std::max((LONG)0, std::min(nStart, nE - dockrow::Length(rcRemembered, bHorz)));
        dockrow::MoveStartTo(rcRemembered, nStart, bHorz);
        pData->m_rcRow = rcRemembered;
    }
    // The row's records from its first bar to its end.
    Items items;
    CControlBar* pFirst = CExtControlBar::GetRowEdgeBar(pBar, false, false, false);
    int nBarItem = -1;
    // Starting the test at i > 0 also ends the loop at once when FindBar returns -1.
    for (INT i = (INT)FindBar(pFirst); i > 0 && i < (INT)m_arrBars.GetSize() && m_arrBars[i] != NULL; i++) {
        if (!IsBarEntry(m_arrBars[i]))
            continue;
        CControlBar* pEntry = static_cast<CControlBar*>(m_arrBars[i]);
        if (pEntry->GetSafeHwnd() == NULL)
            continue;
        OuterLayoutItemData item;
        FillLayoutItem(item, pEntry, sizeOffered, bHorz);
        items.push_back(item);
    }
    if (items.empty())
        return;
    // Measuring pass: nothing moves.
    int nWrapCount = 1;
    bool bCompressed = false;
    {
        LayoutStateGuard guard(this);
        m_bLayoutQuery = TRUE;
        CSize sizeAccum(0, 0);
        CPoint pt(0, 0);
        AFX_SIZEPARENTPARAMS layout = {};
        LayoutRow(this, sizeAccum, sizeOffered, pt, bHorz, &layout, items, &nWrapCount, &bCompressed);
    }
    // The guard has just put back the flag as it was on entry. If the caller was itself only
    // measuring, the work ends here with no window moved.
    if (m_bLayoutQuery)
        return;
    for (int i = 0; i < (int)items.size(); i++)
        if (items[i].pBar == pBar)
            nBarItem = i;
    bool bSwap = false;
    if (items.size() >= 2 && pData != NULL && nBarItem >= 0) {
        OuterLayoutItemData& item = items[nBarItem];
        auto promote = [&]() {
            if (pData->m_nOrder != 1)
                PromoteRowOrder(pBar);
        };
        if (bCompressed && nWrapCount <= 1) {
            // In a compressed row the first bar has no neighbour on its start side to trade length
            // with, so it goes straight to the swap test.
            if (nBarItem == 0) {
                bSwap = true;
            } else {
                promote();
                int& nLength = pData->RememberedLength(bHorz);
                const int nOldLength = nLength;
                // Dragging toward the start lengthens the bar up to its desired size, and dragging
                // toward the end shortens it down to its minimum. A bar 120 long moved by -10
                // becomes 130, or 125 if that is the desired length. Once the limit is reached the
                // length no longer changes, and a swap is considered instead.
                if (nDistance < 0)
                    nLength = (int)std::min((LONG)nLength - nDistance, dockrow::Length(item.sizeDesired, bHorz));
                else if (nDistance > 0)
                    nLength = (int)std::max((LONG)nLength - nDistance, dockrow::Length(item.sizeMin, bHorz));
                if (nLength != nOldLength)
                    bChanged = true;
                else
                    bSwap = true;
            }
        } else if (bCompressed) {
            promote();
            bSwap = true;
        } else if (nWrapCount <= 1) {
            // An uncompressed row first uses up its free space. Toward the start only the gap
            // directly before the bar counts. Toward the end a gap between any later bars counts,
            // as does space behind the last one.
            bool bRoom = false;
            if (nDistance < 0) {
                const LONG nPrevEnd = nBarItem > 0 ? dockrow::End(items[nBarItem - 1].rcCurrent, bHorz) : 0;
                bRoom = dockrow::Start(item.rcCurrent, bHorz) > nPrevEnd;
            } else if (nDistance > 0) {
                for (int i = nBarItem + 1; i < (int)items.size() && !bRoom; i++)
                    bRoom = dockrow::Start(items[i].rcCurrent, bHorz) > dockrow::End(items[i - 1].rcCurrent, bHorz);
                CRect rcClient;
                GetClientRect(&rcClient);
                bRoom = bRoom || dockrow::End(items.back().rcCurrent, bHorz) < dockrow::Length(rcClient, bHorz);
            }
            if (!bRoom) {
                promote();
                bSwap = true;
            }
        }
    }
    if (bSwap && pData != NULL && nBarItem >= 0) {
        const OuterLayoutItemData& item = items[nBarItem];
        // The remembered place is replaced by the measured one, so a bar that cannot pass its
        // neighbour does not keep a wish that the row could not meet.
        pData->m_rcRow = item.rcNew;
        const LONG nBarStart = dockrow::Start(item.rcNew, bHorz), nBarLength = dockrow::Length(item.rcNew, bHorz);
        if (nDistance < 0 && nBarItem > 0) {
            const OuterLayoutItemData& prev = items[nBarItem - 1];
            CExtControlBar::ROW_POSITION_DATA* pPrevData = dockrow::RowDataOf(prev.pBar);
            const bool bPrevWantsAfter = pPrevData != NULL && !pPrevData->IsRectEmpty() &&
                                         dockrow::Start(CRect(pPrevData->m_rcRow), bHorz) >= nBarStart;
            // The swap needs the bar's new start to come within one pixel of the previous bar's
            // start. With the previous bar at 100 and this one at 180, a distance of -79 swaps
            // them and -78 does not. A neighbour that itself remembers a place at or behind this
            // bar gives way at once.
            if (bPrevWantsAfter || nBarStart + nDistance <= dockrow::Start(prev.rcNew, bHorz) + 1) {
                SwapRowItems(items, nBarItem - 1, nBarItem);
                bChanged = true;
            }
        } else if (nDistance > 0 && nBarItem + 1 < (int)items.size()) {
            const OuterLayoutItemData& next = items[nBarItem + 1];
            CExtControlBar::ROW_POSITION_DATA* pNextData = dockrow::RowDataOf(next.pBar);
            const bool bNextWantsBefore = pNextData != NULL && !pNextData->IsRectEmpty() &&
                                          dockrow::Start(CRect(pNextData->m_rcRow), bHorz) < nBarStart - nBarLength;
            // Here the ends are compared. A bar from 100 to 180 whose next neighbour ends at 240
            // swaps from a distance of 59 on, when its end would reach 239.
            if (bNextWantsBefore || dockrow::End(next.rcNew, bHorz) - nBarLength - nDistance - nBarStart <= 1) {
                SwapRowItems(items, nBarItem, nBarItem + 1);
                bChanged = true;
            }
        }
    }
    // The row for real, in one batch.
    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = ::BeginDeferWindowPos((int)items.size());
    {
        LayoutStateGuard guard(this);
        m_bLayoutQuery = FALSE;
        CSize sizeAccum(0, 0);
        CPoint pt(0, 0);
        if (!items.empty()) {
            CRect rcFirst;
            // The row may not be the first in the dock bar, so its position across comes from its
            // first bar; starting at 0 would place it at the dock bar's edge.
            items[0].pBar->GetWindowRect(&rcFirst);
            ScreenToClient(&rcFirst);
            (bHorz ? pt.y : pt.x) = bHorz ? rcFirst.top : rcFirst.left;
        }
        LayoutRow(this, sizeAccum, sizeOffered, pt, bHorz, &layout, items, NULL, NULL);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
    for (const OuterLayoutItemData& item : items)
        if (item.pBar->GetSafeHwnd() != NULL && item.pBar->IsWindowVisible())
            item.pBar->RedrawWindow(NULL, NULL,
                                    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                                        RDW_NOFRAME);
}

// ---- the drag step over a dock bar ----

bool CExtControlBar::InternalDraggingState_t::TryDockFixedBar(CPoint pt, CExtDockBar* pDockBar)
{
    // One step of the drag over a dock bar. False means that this dock bar cannot take the bar.
    // True means that the step has been dealt with, even if nothing had to move.
    CExtControlBar* pBar = m_pExtBarSrc;
    if (pDockBar == NULL || pBar == NULL || pDockBar->GetSafeHwnd() == NULL)
        return false;
    if ((pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return false;
    const bool bHorz = IsHorzDockBar(pDockBar);
    const CPoint ptOffset = bHorz ? pBar->m_ptGrabOffsetDockedH : pBar->m_ptGrabOffsetDockedV;
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    // The bar is arriving from another dock bar or from floating. It is docked at the rectangle
    // that keeps the pointer on the spot where the bar was grabbed, and finer moves wait for the
    // next step.
    if (pBar->m_pDockBar != pDockBar) {
        const CSize size = pBar->CalcFixedLayout(FALSE, bHorz ? TRUE : FALSE);
        const CRect rcDock(CPoint(pt.x - ptOffset.x, pt.y - ptOffset.y), size);
        pBar->ResetRowPosition();
        pDockBar->DockControlBar(pBar, &rcDock, true, true);
        if (pBar->IsCustomizeMode() && !pBar->IsSingleVisibleBarInRow(false, false))
            pBar->MoveToOwnRow();
        pBar->RememberRowPosition();
        m_nFixedAxis = bHorz ? 1 : 2;
        if (pFrame != NULL)
            pFrame->RecalcLayout();
        return true;
    }
    const UINT nSide = (UINT)pDockBar->GetDlgCtrlID();
    CArray<CControlBar*, CControlBar*> arrRow;
    CRect rcRow(0, 0, 0, 0);
    bool bRowFull = false;
    pBar->GetRowBarsInfo(arrRow, &rcRow, NULL, NULL, &bRowFull);
    // The row's band across the row, one pixel toward the client area.
    const LONG nShift = (nSide == AFX_IDW_DOCKBAR_TOP || nSide == AFX_IDW_DOCKBAR_LEFT) ? 1 : -1;
    auto bandOf = [&](const CRect& rc, LONG nBandShift, LONG& nLow, LONG& nHigh) {
        nLow = (bHorz ? rc.top : rc.left) + nBandShift;
        nHigh = (bHorz ? rc.bottom : rc.right) + nBandShift;
    };
    // While the pointer stays inside the band the bar only slides along its row. In a top dock bar
    // a row from 30 to 56 gives a band from 31 to 57, and both limits count as outside, so 32 to
    // 56 keep the bar in its row.
    LONG nLow = 0, nHigh = 0;
    bandOf(rcRow, nShift, nLow, nHigh);
    const LONG nCross = Across(pt, bHorz);
    if (!(nCross > nLow && nCross < nHigh)) {
        const bool bNear = nCross <= nLow;
        // A bar that shares its row first gets a row of its own on the side the pointer left by.
        // Only a bar already alone goes on to the neighbouring row, so leaving one row and joining
        // the next take separate steps.
        if (arrRow.GetSize() > 1) {
            pBar->ResetRowPosition();
            pDockBar->DockBarInNewRow(pBar, pBar, bNear);
            pBar->RememberRowPosition();
            pDockBar->RelayoutAfterRedock(pFrame);
            return true;
        }
        CArray<CControlBar*, CControlBar*> arrOther;
        CRect rcOther(0, 0, 0, 0);
        bool bOtherFull = false;
        if (!pBar->CollectNeighbourRowBars(bNear, arrOther, &rcOther, &bOtherFull))
            return true;
        CRect rcDockClient;
        pDockBar->GetClientRect(&rcDockClient);
        // Joining is ruled out when the bar's own row is full, and for a bar in customize mode
        // that is the single visible one in its row.
        bool bCanJoin = !(pBar->IsCustomizeMode() && pBar->IsSingleVisibleBarInRow(false, false)) && !bRowFull;
        if (bCanJoin && bOtherFull) {
            LONG nNeeded = dockrow::Length(pBar->GetMinSize(), bHorz);
            for (INT_PTR i = 0; i < arrOther.GetSize(); i++) {
                CRect rcWnd, rcClient;
                arrOther[i]->GetWindowRect(&rcWnd);
                arrOther[i]->GetClientRect(&rcClient);
                nNeeded += dockrow::Length(rcWnd, bHorz);
                CExtControlBar* pOtherExt = ExtBarOf(arrOther[i]);
                // Replaces the client length by the minimum length but keeps the window's border.
                // A window 206 long with a client length of 200 and a minimum of 80 counts as 206
                // + 80 - 200 = 86.
                if (pOtherExt != NULL && pOtherExt->IsFixedMode() && !pOtherExt->IsFullRowBar())
                    nNeeded += dockrow::Length(pOtherExt->GetMinSize(), bHorz) - dockrow::Length(rcClient, bHorz);
            }
            bCanJoin = nNeeded < dockrow::Length(rcDockClient, bHorz);
        }
        // For when the bar cannot join the other row. Nothing moves while the pointer is over that
        // row; once it is outside the row's band the two rows are exchanged, provided the row's
        // first bar is a toolkit bar.
        auto exchangeRowsWhenPast = [&]() {
            LONG nOtherLow = 0, nOtherHigh = 0;
            bandOf(rcOther, bNear ? -1 : 1, nOtherLow, nOtherHigh);
            if (nCross <= nOtherLow || nCross >= nOtherHigh) {
                CExtControlBar* pOtherExt = ExtBarOf(arrOther[0]);
                if (pOtherExt != NULL) {
                    pBar->MoveRowNextTo(pOtherExt);
                    pDockBar->RelayoutAfterRedock(pFrame);
                }
            }
        };
        if (!bCanJoin) {
            exchangeRowsWhenPast();
            return true;
        }
        // Subtracting the grab offset turns the pointer into the bar's corner, and the conversion
        // to client coordinates matches what InsertBarIntoRow compares.
        CPoint ptInDockBar(pt.x - ptOffset.x, pt.y - ptOffset.y);
        pDockBar->ScreenToClient(&ptInDockBar);
        if (pDockBar->InsertBarIntoRow(pBar, arrOther, Along(ptInDockBar, bHorz))) {
            pBar->RememberRowPosition();
            pDockBar->RelayoutAfterRedock(pFrame);
        } else {
            exchangeRowsWhenPast();
        }
        return true;
    }
    // Along the row.
    {
        LayoutStateGuard guard(pDockBar);
        // ShiftBarInRow reads both members: with the query flag set it would stop after measuring,
        // and the rectangle is the room it offers the row.
        pDockBar->m_bLayoutQuery = FALSE;
        pDockBar->m_rectLayout = WindowRectAtOrigin(pDockBar);
        ROW_POSITION_DATA* pData = pBar->GetRowPositionData();
        if (pBar->IsFixedDockStyle() && pData != NULL && !pBar->IsFullRowBar()) {
            // The flag bit is cleared together with the reset, so the old position is dropped once
            // and not again on each mouse move.
            if (pData->m_nOrder != 0 && (pData->m_nFreshFlags & 1) != 0) {
                pData->Reset();
                pData->m_nFreshFlags &= ~1;
            }
            CRect rcDockClient;
            pDockBar->GetClientRect(&rcDockClient);
            const CRect rcRemembered(pData->m_rcRow);
            // A remembered length that fills the whole dock bar would leave the bar no room to
            // slide, so it is forgotten.
            if (bHorz && rcRemembered.Width() >= rcDockClient.Width())
                pData->Reset();
            else if (!bHorz && rcRemembered.Height() >= rcDockClient.Height())
                pData->Reset();
            if (pData->m_nOrder == 0)
                if (CExtDockOuterBar* pOuter = DYNAMIC_DOWNCAST(CExtDockOuterBar, pDockBar))
                    pOuter->PromoteRowOrder(pBar);
        }
        CRect rcBar;
        pBar->GetWindowRect(&rcBar);
        // The distance is where the bar's start should be minus where it is. With the pointer at
        // 350, a grab offset of 20 and the bar at 300, it is +30.
        const LONG nDistance = Along(pt, bHorz) - Along(ptOffset, bHorz) - dockrow::Start(rcBar, bHorz);
        if (CExtDockOuterBar* pOuter = DYNAMIC_DOWNCAST(CExtDockOuterBar, pDockBar)) {
            bool bChanged = false;
            pOuter->ShiftBarInRow(pBar, nDistance, bChanged);
            if (bChanged)
                m_nFixedAxis = bHorz ? 1 : 2;
        }
    }
    DispatchPendingPaintMessages();
    return true;
}
