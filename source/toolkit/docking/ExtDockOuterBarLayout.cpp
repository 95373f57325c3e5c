// Layout of a frame-side dock bar's rows of toolbars: each row is fitted
// into the dock bar's length by shrinking its bars from the far end toward
// their minimum lengths before the last bar wraps to a new row; tracked bars
// of one row share the row's depth, and bars return toward the places the
// user gave them.
#include "ExtDockBar.h"

#include "AfxFrameWnd.h"

#include "ExtControlBar.h"
#include "ExtControlBarRowPosition.h"
#include "ExtDockRowAxis.h"

#include <algorithm>

namespace {
// Keeps the length and shifts the whole rectangle so that it ends at nEnd, whereas SetStart and
// SetEnd move one edge and so change the length.
void MoveEndTo(CRect& rc, LONG nEnd, bool bHorz) { dockrow::MoveStartTo(rc, nEnd - dockrow::Length(rc, bHorz), bHorz); }
void SetStart(CRect& rc, LONG nStart, bool bHorz) { (bHorz ? rc.left : rc.top) = nStart; }
void SetEnd(CRect& rc, LONG nEnd, bool bHorz) { (bHorz ? rc.right : rc.bottom) = nEnd; }

// Tells which bars may trigger fitting and wrapping in LayoutRow: plain MFC bars and toolkit bars
// in fixed mode. Other toolkit bars may run past the row's end there and are cut back in its last
// step.
bool CanWrap(CControlBar* pBar)
{
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExtBar == NULL || pExtBar->IsFixedMode();
}

using Items = CExtDockOuterBar::Items;
} // namespace

// Measures one bar before its row is laid out. The rectangles of the record are left alone;
// LayoutRow fills them in.
void CExtDockOuterBar::FillLayoutItem(OuterLayoutItemData& item, CControlBar* pBar, const CSize& sizeOffered,
                                           bool bHorz)
{
    item.pBar = pBar;
    item.bVisible = pBar->IsVisible() != FALSE;
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    // A full-row bar wants the whole offered length whatever its own layout says, so just the
    // depth of its calculated size is kept.
    if (pExtBar != NULL && pExtBar->IsFullRowBar()) {
        const CSize size = pBar->CalcDynamicLayout(-1, AfxBarLayoutMode(pBar->m_dwStyle, FALSE));
        item.sizeDesired = bHorz ? CSize(sizeOffered.cx, size.cy) : CSize(size.cx, sizeOffered.cy);
    } else {
        item.sizeDesired = pBar->CalcDynamicLayout(-1, AfxBarLayoutMode(pBar->m_dwStyle, FALSE));
    }
    CRect rcWnd, rcClient;
    pBar->GetWindowRect(&rcWnd);
    pBar->GetClientRect(&rcClient);
    // The minimum starts with the non-client part, window size less client size. A toolkit bar
    // adds its own minimum to that, so a plain MFC bar may be shrunk down to its borders.
    item.sizeMin = CSize(rcWnd.Width() - rcClient.Width(), rcWnd.Height() - rcClient.Height());
    if (pExtBar != NULL) {
        const CSize sizeMin = pExtBar->GetMinSize();
        item.sizeMin += sizeMin;
    }
}

// Fills arrOrder with the indices nStart..nEnd sorted by rising m_nOrder, with bars that have no
// usable row data last, in array order. With bAssign it first completes the stored row data;
// without it the stored data is just read, so it can run in the middle of a fitting attempt.
void CExtDockOuterBar::SortByRowOrder(Items& items, int nStart, int nEnd, bool bAssign, bool bHorz,
                                            CArray<int, int>& arrOrder)
{
    arrOrder.RemoveAll();
    CArray<int, int> arrPlain;
    // New numbers start past the bar count: for bars 0 to 2 the first one is 4, so an unnumbered
    // bar lands behind bars numbered 1 to 3.
    int nNextOrder = nStart + (nEnd - nStart + 1) + 1;
    for (int i = nStart; i <= nEnd; i++) {
        OuterLayoutItemData& item = items[i];
        CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(item.pBar);
        if (pData != NULL && bAssign) {
            if (pData->m_nOrder == 0)
                pData->m_nOrder = nNextOrder++;
            if (pData->IsRectEmpty())
                pData->m_rcRow = item.rcCurrent;
            int& nLength = pData->RememberedLength(bHorz);
            if (nLength == 0)
                nLength = dockrow::Length(item.rcCurrent, bHorz);
            // The remembered length is capped at what the bar wants now: a remembered 200 with a
            // desired 150 becomes 150, so HandBackLengths can't grow a bar beyond its desired
            // length.
            nLength = std::min(nLength, (int)dockrow::Length(item.sizeDesired, bHorz));
        }
        if (pData == NULL || (!bAssign && (pData->m_nOrder == 0 || pData->IsRectEmpty()))) {
            arrPlain.Add(i);
            continue;
        }
        // Insertion sort: the index goes before the first entry with a greater number, so bars
        // with equal numbers keep their array order.
        INT_PTR nInsert = arrOrder.GetSize();
        for (INT_PTR j = 0; j < arrOrder.GetSize(); j++) {
            CExtControlBar::ROW_POSITION_DATA* pOther = dockrow::RowDataOf(items[arrOrder[j]].pBar);
            if (pOther->m_nOrder > pData->m_nOrder) {
                nInsert = j;
                break;
            }
        }
        arrOrder.InsertAt(nInsert, i);
    }
    arrOrder.Append(arrPlain);
}

// Gives the tracked bars of one row the depth of the deepest among them, by moving the far edge of
// rcNew. With fewer than two tracked bars there is nothing to match and the row stays as it is.
void CExtDockOuterBar::EqualizeRowDepth(Items& items, int nStart, int nEnd, bool bHorz)
{
    if (nEnd <= nStart)
        return;
    int nCount = 0;
    LONG nDepth = 0;
    for (int i = nStart; i <= nEnd; i++) {
        CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, items[i].pBar);
        if (pExtBar != NULL && pExtBar->IsRowPositionTracked()) {
            nCount++;
            nDepth = std::max(nDepth, (LONG)(bHorz ? items[i].rcNew.Height() : items[i].rcNew.Width()));
        }
    }
    if (nCount < 2)
        return;
    for (int i = nStart; i <= nEnd; i++) {
        CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, items[i].pBar);
        if (pExtBar != NULL && pExtBar->IsRowPositionTracked()) {
            if (bHorz)
                items[i].rcNew.bottom = items[i].rcNew.top + nDepth;
            else
                items[i].rcNew.right = items[i].rcNew.left + nDepth;
        }
    }
}

// Tries to bring bars nStart..nEnd within 0..nE, first by using up the gaps between them, then by
// shrinking from the far end. It works on copies of the rectangles, so a false return leaves the
// items untouched and the caller can still wrap the last bar.
bool CExtDockOuterBar::TryFitRowPart(Items& items, int nStart, int nEnd, LONG nE, bool bHorz,
                                           bool bIsRowStart, bool bIsRowEnd, bool* pbCompressed)
{
    const int nCount = nEnd - nStart + 1;
    std::vector<CRect> rects;
    for (int i = nStart; i <= nEnd; i++)
        rects.push_back(items[i].rcNew);
    // The slack is the free room before, between and, for more than one bar, after the bars. The
    // last part is negative when the last bar overruns: bars at 0..100 and 150..260 with nE 240
    // give 50 - 20 = 30.
    LONG nSum = 0, nSlack = dockrow::Start(rects[0], bHorz);
    for (int i = 0; i < nCount; i++) {
        nSum += dockrow::Length(rects[i], bHorz);
        if (i > 0)
            nSlack += dockrow::Start(rects[i], bHorz) - dockrow::End(rects[i - 1], bHorz);
    }
    if (nCount > 1)
        nSlack += nE - dockrow::End(rects[nCount - 1], bHorz);
    LONG nExcess = nSum - nE;
    bool bFits = false;
    bool bHandedBack = false;
    if (nSlack > 0) {
        nExcess -= nSlack;
        LONG nLimit = nE;
        // Pushes bars back from the end just as far as needed; a bar that already ends before the
        // limit stays, so gaps nearer the start survive. With 0..100 and 150..260 and nE 240, the
        // second bar moves to 130..240 and the first keeps its place.
        for (int i = nCount - 1; i >= 0; i--) {
            if (dockrow::End(rects[i], bHorz) > nLimit)
                MoveEndTo(rects[i], nLimit, bHorz);
            nLimit = dockrow::Start(rects[i], bHorz);
        }
        bFits = nLimit >= 0;
    }
    if (!bFits) {
        if (nExcess < 0)
            return false;
        LONG nLimit = nE;
        // Shrinks from the last bar toward the first, each down to its minimum at most, and packs
        // them against nE. With nE 300, lengths 120, 120, 100 and minimums 60, 60, 80 the excess
        // is 40: the last two bars give 20 each and the result is 0..120, 120..220, 220..300.
        for (int i = nCount - 1; i >= 0; i--) {
            const OuterLayoutItemData& item = items[nStart + i];
            LONG nAmount = 0;
            if (nExcess > 0) {
                nAmount = dockrow::Length(rects[i], bHorz) - dockrow::Length(item.sizeMin, bHorz);
                nAmount = std::max(0L, std::min(nAmount, nExcess));
                nExcess -= nAmount;
            }
            MoveEndTo(rects[i], nLimit, bHorz);
            if (nAmount > 0)
                SetStart(rects[i], dockrow::Start(rects[i], bHorz) + nAmount, bHorz);
            nLimit = dockrow::Start(rects[i], bHorz);
        }
        // Either some excess is left with every bar at its minimum, or the first bar would start
        // before 0; both mean that the last bar has to wrap.
        if (nExcess > 0 || nLimit < 0)
            return false;
        // The bars now fill 0..nE without gaps, which HandBackLengths relies on when it lines them
        // up again from 0.
        if (nLimit == 0 && nCount > 1)
            bHandedBack = HandBackLengths(items, nStart, nEnd, rects, bHorz);
    }
    for (int i = 0; i < nCount; i++)
        items[nStart + i].rcNew = rects[i];
    // The flag is sticky: once true it is not evaluated again. Otherwise it tells whether lengths
    // were handed back or the bars lie edge to edge from 0 to nE, and it is set just for a part
    // that holds the row's first or last bar.
    if (pbCompressed != NULL && !*pbCompressed && (bIsRowStart || bIsRowEnd)) {
        if (bHandedBack) {
            *pbCompressed = true;
        } else {
            bool bPacked = dockrow::Start(rects[0], bHorz) == 0 && dockrow::End(rects[nCount - 1], bHorz) >= nE;
            for (int i = 1; i < nCount && bPacked; i++)
                bPacked = dockrow::Start(rects[i], bHorz) == dockrow::End(rects[i - 1], bHorz);
            *pbCompressed = bPacked;
        }
    }
    return true;
}

// Redistributes length after shrinking, so that bars early in the row order get their remembered
// length back at the cost of bars later in it. What one bar gains others lose, so the total stays
// the same. Returns whether any length changed hands.
bool CExtDockOuterBar::HandBackLengths(Items& items, int nStart, int nEnd, std::vector<CRect>& rects, bool bHorz)
{
    CArray<int, int> arrOrder;
    SortByRowOrder(items, nStart, nEnd, false, bHorz, arrOrder);
    bool bChanged = false;
    // Takers run from the second-last in order to the first. The first in order is thus served
    // last, may draw on all the others, and nobody takes from it afterwards.
    for (INT_PTR k = arrOrder.GetSize() - 2; k >= 0; k--) {
        const int nTaker = arrOrder[k];
        CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(items[nTaker].pBar);
        if (pData == NULL || pData->m_nOrder == 0)
            continue;
        // The order array holds indices into items, while rects starts at nStart, hence the
        // subtraction.
        CRect& rcTaker = rects[nTaker - nStart];
        LONG nWanted = pData->RememberedLength(bHorz) - dockrow::Length(rcTaker, bHorz);
        if (nWanted <= 0)
            continue;
        LONG nGot = 0;
        // Givers are asked from the last in order forward, each down to its minimum. If lengths
        // 120, 100, 80 have minimums 60, 60, 80 and the middle bar is first in order and remembers
        // 120, the third can spare nothing and the first gives 20, which makes 100, 120, 80.
        for (INT_PTR g = arrOrder.GetSize() - 1; g > k && nWanted > 0; g--) {
            const int nGiver = arrOrder[g];
            CRect& rcGiver = rects[nGiver - nStart];
            LONG nSpare = dockrow::Length(rcGiver, bHorz) - dockrow::Length(items[nGiver].sizeMin, bHorz);
            nSpare = std::max(0L, std::min(nSpare, nWanted));
            if (nSpare > 0) {
                SetEnd(rcGiver, dockrow::End(rcGiver, bHorz) - nSpare, bHorz);
                nWanted -= nSpare;
                nGot += nSpare;
            }
        }
        if (nGot > 0) {
            SetEnd(rcTaker, dockrow::End(rcTaker, bHorz) + nGot, bHorz);
            bChanged = true;
        }
    }
    // The exchanges moved end edges alone, so bars may overlap or leave gaps until they are lined
    // up again in array order.
    if (bChanged) {
        LONG nPos = 0;
        for (CRect& rc : rects) {
            dockrow::MoveStartTo(rc, nPos, bHorz);
            nPos = dockrow::End(rc, bHorz);
        }
    }
    return bChanged;
}

// Ends a row: moves pt to the start of the next one and grows the accumulated size. A depth of 0
// means that nothing was placed, and pt then stays, so no empty row arises.
void CExtDockOuterBar::CloseRow(CPoint& pt, LONG& nRowDepth, CSize& sizeAccum, bool bHorz)
{
    if (nRowDepth == 0)
        return;
    if (bHorz) {
        pt.y += nRowDepth;
        sizeAccum.cx = std::max(sizeAccum.cx, pt.x);
        // The depth is stored one short and CalcFixedLayout adds the one back: a first row 26 deep
        // gives 25 here and 26 in the end.
        sizeAccum.cy = std::max(sizeAccum.cy, pt.y - 1);
        pt.x = 0;
    } else {
        pt.x += nRowDepth;
        sizeAccum.cy = std::max(sizeAccum.cy, pt.y);
        sizeAccum.cx = std::max(sizeAccum.cx, pt.x - 1);
        pt.y = 0;
    }
    nRowDepth = 0;
}

// Moves a run of records by a distance within 0..E as far as it can go;
// answers the distance moved. The mover is the run's first record for a move
// toward the end and its last one for a move toward the start: it crosses
// the gap to its neighbour freely and pushes the rest of the run for the
// remaining distance.
LONG CExtDockOuterBar::ShiftItems(Items& items, int nFirst, int nLast, LONG nDistance, LONG nE, bool bHorz)
{
    if (nDistance == 0 || nFirst > nLast)
        return 0;
    if (nFirst == nLast) {
        CRect& rc = items[nFirst].rcNew;
        LONG nMove = nDistance < 0 ? std::max(nDistance, -dockrow::Start(rc, bHorz))
                                   : std::min(nDistance, nE - dockrow::End(rc, bHorz));
        // A bar that already lies beyond the limit would get a distance of the opposite sign
        // above; this turns it into 0, so a shift can't run backwards.
        nMove = nDistance < 0 ? std::min(nMove, 0L) : std::max(nMove, 0L);
        dockrow::MoveStartTo(rc, dockrow::Start(rc, bHorz) + nMove, bHorz);
        return nMove;
    }
    if (nDistance > 0) {
        CRect& rcMover = items[nFirst].rcNew;
        const LONG nGap = std::max(0L, dockrow::Start(items[nFirst + 1].rcNew, bHorz) - dockrow::End(rcMover, bHorz));
        LONG nMove = std::min(nDistance, nGap);
        // The rest of the run moves first and reports how far it got, and the mover follows by
        // that much. With bars at 0..100 and 120..200, nE 220 and a distance of 60, the gap gives
        // 20, the second bar can move 20, and the mover ends at 40..140, touching 140..220.
        if (nDistance > nGap)
            nMove += ShiftItems(items, nFirst + 1, nLast, nDistance - nGap, nE, bHorz);
        dockrow::MoveStartTo(rcMover, dockrow::Start(rcMover, bHorz) + nMove, bHorz);
        return nMove;
    }
    CRect& rcMover = items[nLast].rcNew;
    const LONG nGap = std::max(0L, dockrow::Start(rcMover, bHorz) - dockrow::End(items[nLast - 1].rcNew, bHorz));
    LONG nMove = -std::min(-nDistance, nGap);
    // nDistance is negative here, so adding the gap leaves the part that the neighbours still have
    // to make room for.
    if (-nDistance > nGap)
        nMove += ShiftItems(items, nFirst, nLast - 1, nDistance + nGap, nE, bHorz);
    dockrow::MoveStartTo(rcMover, dockrow::Start(rcMover, bHorz) + nMove, bHorz);
    return nMove;
}

// Lays out one row of the bar array, which may wrap into several rows on screen. It places bars
// one after another from pt, fits or wraps them at the end, pulls them toward their stored places
// if nothing wrapped, cuts what still overruns, then moves the windows. pt and sizeAccum carry
// over to the next call.
void CExtDockOuterBar::LayoutRow(CExtDockBar* pDockBar, CSize& sizeAccum, const CSize& sizeOffered,
                                       CPoint& pt, bool bHorz, AFX_SIZEPARENTPARAMS* pLayout, Items& items,
                                       int* pnWrapCount, bool* pbCompressed)
{
    if (pnWrapCount != NULL)
        *pnWrapCount = 1;
    if (pbCompressed != NULL)
        *pbCompressed = false;
    for (size_t i = 0; i < items.size();) {
        if (!items[i].bVisible) {
            // A hidden bar takes no room, but its delayed show or hide still has to be carried out
            // before its record is dropped.
            items[i].pBar->RecalcDelayShow(pLayout);
            items.erase(items.begin() + i);
            continue;
        }
        CRect rc;
        items[i].pBar->GetWindowRect(&rc);
        pDockBar->ScreenToClient(&rc);
        items[i].rcCurrent = rc;
        i++;
    }
    if (items.empty())
        return;
    const LONG nE = bHorz ? sizeOffered.cx : sizeOffered.cy;
    CArray<int, int> arrOrder;
    // Numbers and remembered lengths must be complete before any fitting, because HandBackLengths
    // sorts without assigning and passes over bars without a number.
    SortByRowOrder(items, 0, (int)items.size() - 1, true, bHorz, arrOrder);

    LONG& rLead = bHorz ? pt.x : pt.y;
    LONG nRowDepth = 0;
    int nRowStart = 0;
    bool bNothingWrapped = true;
    bool bLastFitted = true;
    for (int i = 0; i < (int)items.size(); i++) {
        OuterLayoutItemData& item = items[i];
        item.rcNew = CRect(pt, item.sizeDesired);
        // Keeps a gap in front of a bar that currently lies further along than the next free
        // position. In a floating dock bar the bars are packed instead.
        if (!pDockBar->m_bFloating && dockrow::Start(item.rcCurrent, bHorz) > dockrow::Start(item.rcNew, bHorz))
            dockrow::MoveStartTo(item.rcNew, dockrow::Start(item.rcCurrent, bHorz), bHorz);
        if (dockrow::End(item.rcNew, bHorz) >= nE && CanWrap(item.pBar)) {
            // Fits all bars of the current screen row, not just this one, so the rectangles of
            // earlier bars may change as well.
            bLastFitted = TryFitRowPart(items, nRowStart, i, nE, bHorz, nRowStart == 0, i == (int)items.size() - 1,
                                        pbCompressed);
            if (!bLastFitted) {
                if (pnWrapCount != NULL)
                    (*pnWrapCount)++;
                if (pbCompressed != NULL)
                    *pbCompressed = true;
                bNothingWrapped = false;
                // The bar at i opens the next row, so the closed one ends at i - 1. If i is itself
                // the first bar of its row, this range is empty and CloseRow finds depth 0, so the
                // bar stays in the row it is in at its desired size.
                EqualizeRowDepth(items, nRowStart, i - 1, bHorz);
                CloseRow(pt, nRowDepth, sizeAccum, bHorz);
                nRowStart = i;
                item.rcNew = CRect(pt, item.sizeDesired);
            }
        }
        rLead = dockrow::End(item.rcNew, bHorz);
        // The row depth comes from the desired sizes, so shortening bars to fit does not affect
        // it.
        nRowDepth = std::max(nRowDepth, dockrow::Depth(item.sizeDesired, bHorz));
    }
    if (bLastFitted)
        EqualizeRowDepth(items, nRowStart, (int)items.size() - 1, bHorz);

    if (bNothingWrapped && !pDockBar->m_bFloating) {
        // Back toward the places the user gave the bars.
        for (INT_PTR k = arrOrder.GetSize() - 1; k >= 0; k--) {
            const int i = arrOrder[k];
            CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(items[i].pBar);
            if (pData == NULL || pData->m_nOrder == 0 || pData->IsRectEmpty())
                continue;
            const LONG nDistance = dockrow::Start(CRect(pData->m_rcRow), bHorz) - dockrow::Start(items[i].rcNew, bHorz);
            if (nDistance > 0)
                ShiftItems(items, i, (int)items.size() - 1, nDistance, nE, bHorz);
            else if (nDistance < 0)
                ShiftItems(items, 0, i, nDistance, nE, bHorz);
        }
        // The shifts may have pushed bars off their places, so a second pass settles each numbered
        // bar without moving others: end bars are held within 0..nE, inner ones go as near to
        // their stored start as their neighbours allow.
        for (INT_PTR k = arrOrder.GetSize() - 1; k >= 0; k--) {
            const int i = arrOrder[k];
            CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(items[i].pBar);
            if (pData == NULL || pData->m_nOrder == 0 || pData->IsRectEmpty())
                continue;
            CRect& rc = items[i].rcNew;
            const bool bFirst = i == 0, bLast = i + 1 == (int)items.size();
            if (bFirst || bLast) {
                if (bFirst && dockrow::Start(rc, bHorz) < 0)
                    dockrow::MoveStartTo(rc, 0, bHorz);
                if (bLast && dockrow::End(rc, bHorz) > nE)
                    MoveEndTo(rc, nE, bHorz);
                continue;
            }
            const LONG nWanted = dockrow::Start(CRect(pData->m_rcRow), bHorz);
            const LONG nLow = dockrow::End(items[i - 1].rcNew, bHorz);
            // Highest start that still clears the next bar. With neighbours ending at 100 and
            // starting at 300, a bar of length 80 may start from 100 to 220, so a wanted 250
            // becomes 220. Without enough room it stays put.
            const LONG nHigh = dockrow::Start(items[i + 1].rcNew, bHorz) - dockrow::Length(rc, bHorz);
            if (nHigh >= nLow)
                dockrow::MoveStartTo(rc, std::max(nLow, std::min(nWanted, nHigh)), bHorz);
        }
    }
    // Cuts bars that still overrun the end, but not below their minimum: with nE 300, a bar at
    // 250..350 with minimum 30 ends at 300, with minimum 80 at 330.
    for (OuterLayoutItemData& item : items) {
        if (dockrow::End(item.rcNew, bHorz) > nE)
            SetEnd(item.rcNew, std::max(nE, dockrow::Start(item.rcNew, bHorz) + dockrow::Length(item.sizeMin, bHorz)),
                   bHorz);
    }
    // A layout query wants the size alone, so no window may move and no docking position may be
    // recorded.
    if (!pDockBar->m_bLayoutQuery) {
        for (OuterLayoutItemData& item : items) {
            if (item.rcNew == item.rcCurrent)
                continue;
            // MFC returns a bar to this rectangle when it is docked again, so it has to follow the
            // moves of a docked bar.
            if (!(item.pBar->m_dwStyle & CBRS_FLOATING) && item.pBar->m_pDockContext != NULL)
                item.pBar->m_pDockContext->m_rectMRUDockPos = item.rcNew;
            AfxRepositionWindow(pLayout, item.pBar->m_hWnd, &item.rcNew);
        }
    }
    CloseRow(pt, nRowDepth, sizeAccum, bHorz);
}

// Walks the bar array, hands each run of bars between null entries to LayoutRow, and returns the
// size that all rows need together.
CSize CExtDockOuterBar::CalcFixedLayout(BOOL bStretch, BOOL bHorzArg)
{
    const bool bHorz = bHorzArg != FALSE;
    CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorzArg);
    CSize sizeMax;
    if (!m_rectLayout.IsRectEmpty()) {
        sizeMax = m_rectLayout.Size();
    } else {
        CRect rcFrame(0, 0, 0, 0);
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->GetClientRect(&rcFrame);
        sizeMax = rcFrame.Size();
    }
    AFX_SIZEPARENTPARAMS layout = {};
    // All rows share one deferred batch, so the windows move together at the end. A query has no
    // batch.
    layout.hDWP = m_bLayoutQuery ? NULL : ::BeginDeferWindowPos((int)m_arrBars.GetSize());
    CPoint pt(0, 0);
    CExtDockOuterBar::Items items;
    for (int nPos = 1; nPos < m_arrBars.GetSize(); nPos++) {
        void* pEntry = m_arrBars[nPos];
        // A placeholder entry carries a bar's id instead of a pointer, so it must be ruled out
        // before the cast.
        if (pEntry != NULL && !IsPlaceHolder(pEntry)) {
            CControlBar* pBar = (CControlBar*)pEntry;
            if (pBar->GetSafeHwnd() != NULL) {
                CExtDockOuterBar::OuterLayoutItemData item;
                CExtDockOuterBar::FillLayoutItem(item, pBar, sizeMax, bHorz);
                items.push_back(item);
            }
        }
        // A null entry ends a row; the test for the last position also flushes a row that has no
        // null behind it.
        if (pEntry == NULL || nPos == m_arrBars.GetSize() - 1) {
            if (!items.empty())
                CExtDockOuterBar::LayoutRow(this, sizeFixed, sizeMax, pt, bHorz, &layout, items, NULL, NULL);
            items.clear();
        }
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
    // Adds back the one that CloseRow held off. The stretched direction is left out, as it holds
    // the base class's stretch size and not a sum of rows.
    if (sizeFixed.cx != 0 && (!bStretch || !bHorz))
        sizeFixed.cx++;
    if (sizeFixed.cy != 0 && (!bStretch || bHorz))
        sizeFixed.cy++;
    // Runs after the deferred moves are done, so that nested layouts work with the new window
    // sizes.
    if (!m_bLayoutQuery)
        RecalcNestedLayout();
    return sizeFixed;
}

// Makes pBar the first in its row's order and renumbers the others from 2, keeping their sequence.
// LayoutRow then lets its place win, and HandBackLengths lets it take length from all the others.
void CExtDockOuterBar::PromoteRowOrder(CControlBar* pBar)
{
    CExtControlBar::ROW_POSITION_DATA* pData = dockrow::RowDataOf(pBar);
    // Position 0 is the leading null of the array and a negative result means that the bar is not
    // docked here; neither has a row to renumber.
    const int nPos = FindBar(pBar);
    if (pData == NULL || nPos <= 0)
        return;
    int nRowStart = nPos, nRowEnd = nPos;
    while (nRowStart > 1 && m_arrBars[nRowStart - 1] != NULL)
        nRowStart--;
    while (nRowEnd + 1 < m_arrBars.GetSize() && m_arrBars[nRowEnd + 1] != NULL)
        nRowEnd++;
    pData->m_nOrder = 1;
    // Starts high so that bars without a number sort behind the numbered ones. In an array of 8
    // entries, others with 1, 2 and 0 become 2, 3 and 32, and then 2, 3 and 4.
    int nFresh = 4 * (int)m_arrBars.GetSize();
    std::vector<CExtControlBar::ROW_POSITION_DATA*> others;
    for (int i = nRowStart; i <= nRowEnd; i++) {
        CControlBar* pOther = GetDockedControlBar(i);
        CExtControlBar::ROW_POSITION_DATA* pOtherData =
            pOther != NULL && pOther != pBar ? dockrow::RowDataOf(pOther) : NULL;
        if (pOtherData == NULL)
            continue;
        pOtherData->m_nOrder = pOtherData->m_nOrder != 0 ? pOtherData->m_nOrder + 1 : nFresh++;
        others.push_back(pOtherData);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const CExtControlBar::ROW_POSITION_DATA* a, const CExtControlBar::ROW_POSITION_DATA* b) {
                         return a->m_nOrder < b->m_nOrder;
                     });
    int nOrder = 2;
    for (CExtControlBar::ROW_POSITION_DATA* p : others)
        p->m_nOrder = nOrder++;
}
