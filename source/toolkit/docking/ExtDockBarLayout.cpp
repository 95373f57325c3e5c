// Layout of the toolkit's dock bars: each takes its strip of the frame's
// remaining client area in the frame's size-parent pass, and a ring dock bar
// lays its bars out in rows (resizable panes never wrap; fixed bars wrap to
// a new row when they start past the end).
#include "ExtDockBar.h"

#include "AfxFrameWnd.h"

#include "ExtControlBar.h"
#include "ExtDockRowAxis.h"

#include <algorithm>

namespace {
using dockrow::Length;

// The start of a rectangle along a row.
LONG& Lead(CRect& rect, bool bHorz) { return bHorz ? rect.left : rect.top; }

// Shifts the rectangle as a whole, so its length along the row survives. Shortening a bar is a
// separate step in CalcFixedLayout.
void MoveLeadTo(CRect& rect, LONG nLead, bool bHorz)
{
    if (bHorz)
        rect.OffsetRect(nLead - rect.left, 0);
    else
        rect.OffsetRect(0, nLead - rect.top);
}
} // namespace

// Cuts this dock bar's strip off lpLayout->rect, the area left by the windows before it, so the
// next ones see only the rest. CalcDynamicLayout has no arguments for the pass's rectangle and
// mode, so they travel to CalcFixedLayout in m_rectLayout and m_bLayoutQuery.
LRESULT CExtDockBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    if (m_bLockedLayout)
        return 0;
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    if (lpLayout == NULL)
        return 0;
    const BOOL bLayoutQuery = m_bLayoutQuery;
    const CRect rectLayout = m_rectLayout;
    // A null hDWP means the frame only measures: sizes are still added up and the rectangle still
    // shrinks, but no window moves.
    m_bLayoutQuery = lpLayout->hDWP == NULL;
    m_rectLayout = lpLayout->rect;

    CWnd* pParent = GetParent();
    const bool bParentRtl = pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    if ((dwStyle & WS_VISIBLE) && (dwStyle & CBRS_ALIGN_ANY)) {
        CRect rect(lpLayout->rect);
        const CSize sizeAvail = rect.Size();
        CSize size = CalcDynamicLayout(-1, AfxBarLayoutMode(m_dwStyle | (dwStyle & CBRS_ALIGN_ANY), lpLayout->bStretch));
        // A stretched bar reports 32767 for its length, and rows can be deeper than the space
        // left. With 300 pixels left and 340 wanted the strip gets 300, and the remaining
        // rectangle ends up empty rather than inverted.
        size.cx = std::min(size.cx, sizeAvail.cx);
        size.cy = std::min(size.cy, sizeAvail.cy);
        if (dwStyle & CBRS_ORIENT_HORZ) {
            lpLayout->sizeTotal.cy += size.cy;
            lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
            if (dwStyle & CBRS_ALIGN_TOP) {
                lpLayout->rect.top += size.cy;
            } else {
                // The strip is cut from the far end: with a rectangle from 0 to 600 and a depth of
                // 40, it starts at 560 and the remaining area ends at 560.
                rect.top = rect.bottom - size.cy;
                lpLayout->rect.bottom -= size.cy;
            }
        } else {
            lpLayout->sizeTotal.cx += size.cx;
            lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
            // Under a right-to-left parent the left dock bar takes the right strip.
            const bool bTakesLeft = ((dwStyle & CBRS_ALIGN_LEFT) != 0) != bParentRtl;
            if (bTakesLeft) {
                lpLayout->rect.left += size.cx;
            } else {
                rect.left = rect.right - size.cx;
                lpLayout->rect.right -= size.cx;
            }
        }
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
        if (lpLayout->hDWP != NULL)
            AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    }
    // Put back so that a later CalcFixedLayout from outside this pass does not see this pass's
    // rectangle or mode.
    m_bLayoutQuery = bLayoutQuery;
    m_rectLayout = rectLayout;

    const UINT nID = (UINT)GetDlgCtrlID();
    if ((m_dwStyle & CBRS_ALIGN_ANY) == 0 || nID == AFX_IDW_DOCKBAR_FLOAT)
        return 0;
    if (lpLayout->hDWP != NULL)
        Invalidate();
    // Taken after the strip was cut, and also for a hidden dock bar or a measuring pass, so the
    // edge is up to date even when no strip was taken. The switch flattens the rectangle to a line
    // on this dock bar's side.
    CRect rcEdge(lpLayout->rect);
    UINT nSide = nID;
    if (bParentRtl && nSide == AFX_IDW_DOCKBAR_LEFT)
        nSide = AFX_IDW_DOCKBAR_RIGHT;
    else if (bParentRtl && nSide == AFX_IDW_DOCKBAR_RIGHT)
        nSide = AFX_IDW_DOCKBAR_LEFT;
    switch (nSide) {
    case AFX_IDW_DOCKBAR_TOP: rcEdge.bottom = rcEdge.top; break;
    case AFX_IDW_DOCKBAR_BOTTOM: rcEdge.top = rcEdge.bottom; break;
    case AFX_IDW_DOCKBAR_LEFT: rcEdge.right = rcEdge.left; break;
    default: rcEdge.left = rcEdge.right; break;
    }
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->ClientToScreen(&rcEdge);
    m_rcLastInvisiblePreCalc = rcEdge;
    return 0;
}

// Places the visible bars one after another and returns the size of all rows. pt holds the running
// position; the references below map length and depth to x or y, so one loop serves both
// orientations. A row counts toward the size only when its closing null is reached.
CSize CExtDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorzArg)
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
    const LONG nMax = bHorz ? sizeMax.cx : sizeMax.cy;

    AFX_SIZEPARENTPARAMS layout = {};
    // With a null hDWP AfxRepositionWindow does nothing, which lets the measuring pass run through
    // the same loop.
    layout.hDWP = m_bLayoutQuery ? NULL : ::BeginDeferWindowPos((int)m_arrBars.GetSize());
    CPoint pt(0, 0);
    LONG& rPtLead = bHorz ? pt.x : pt.y;
    LONG& rPtDepth = bHorz ? pt.y : pt.x;
    LONG& rSizeLength = bHorz ? sizeFixed.cx : sizeFixed.cy;
    LONG& rSizeDepth = bHorz ? sizeFixed.cy : sizeFixed.cx;
    int nRowDepth = 0;
    bool bWrapped = false;
    for (int nPos = 0; nPos < m_arrBars.GetSize(); nPos++) {
        CControlBar* pBar = GetDockedControlBar(nPos);
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL) {
            if (pBar->IsVisible()) {
                const CSize sizeBar = pBar->CalcDynamicLayout(-1, AfxBarLayoutMode(pBar->m_dwStyle, FALSE));
                CRect rect(pt, sizeBar);
                CRect rcBar;
                pBar->GetWindowRect(&rcBar);
                ScreenToClient(&rcBar);
                const LONG nLength = Length(rect, bHorz);
                // A docked bar keeps a gap before it if its window already lies further along the
                // row. In a floating dock bar the bars are packed without gaps.
                if (!m_bFloating && Lead(rcBar, bHorz) > Lead(rect, bHorz))
                    MoveLeadTo(rect, Lead(rcBar, bHorz), bHorz);
                // A bar running past the end first slides back, then is cut. With nMax 500 and pt
                // at 300, a bar of 120 at 450 moves to 380 and ends at 500; a bar of 250 can only
                // go back to 300 and is cut to 200.
                if (Lead(rect, bHorz) + nLength > nMax) {
                    MoveLeadTo(rect, std::max(nMax - nLength, rPtLead), bHorz);
                    if (bHorz)
                        rect.right = std::min(rect.right, nMax);
                    else
                        rect.bottom = std::min(rect.bottom, nMax);
                }
                CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
                const bool bCanWrap = pExtBar == NULL || pExtBar->IsFixedMode();
                // This is the bar that was wrapped in the previous step, met again behind the new
                // row end. It starts the row at 0 and skips the wrap test, so it cannot wrap a
                // second time.
                if (bWrapped) {
                    bWrapped = false;
                    MoveLeadTo(rect, 0, bHorz);
                } else if (bCanWrap) {
                    CRect rcWnd, rcClient;
                    pBar->GetWindowRect(&rcWnd);
                    pBar->GetClientRect(&rcClient);
                    const LONG nNonClient = Length(rcWnd, bHorz) - Length(rcClient, bHorz);
                    // Wraps when the cut length no longer covers the bar's own borders, for
                    // instance 2 pixels left for 4 pixels of border, or when the bar starts at the
                    // end right behind another bar.
                    if (Length(rect, bHorz) < nNonClient ||
                        (Lead(rect, bHorz) >= nMax && nPos > 0 && m_arrBars[nPos - 1] != NULL &&
                         !IsPlaceHolder(m_arrBars[nPos - 1]))) {
                        // The row end pushes the bar to nPos + 1. Clearing pBar lets the code
                        // below close the row at the new null, and the next step of the loop then
                        // places the bar.
                        m_arrBars.InsertAt(nPos, (void*)NULL);
                        bWrapped = true;
                        pBar = NULL;
                    }
                }
                if (!bWrapped) {
                    if (rect != rcBar) {
                        // The remembered dock position, in dock-bar client coordinates, changes
                        // only in a real pass; measuring must leave it alone.
                        if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext != NULL)
                            pBar->m_pDockContext->m_rectMRUDockPos = rect;
                        AfxRepositionWindow(&layout, pBar->m_hWnd, &rect);
                    }
                    rPtLead = Lead(rect, bHorz) + Length(rect, bHorz);
                    nRowDepth = std::max(nRowDepth, (int)(bHorz ? sizeBar.cy : sizeBar.cx));
                }
            }
            if (pBar != NULL)
                pBar->RecalcDelayShow(&layout);
        }
        // A placeholder also yields a null pBar, hence the look at the array entry itself. A row
        // with only hidden bars or placeholders has depth 0 and takes no space.
        if (pBar == NULL && m_arrBars[nPos] == NULL && nRowDepth != 0) {
            rPtDepth += nRowDepth;
            rSizeLength = std::max(rSizeLength, rPtLead);
            rSizeDepth = std::max(rSizeDepth, rPtDepth - 1);
            rPtLead = 0;
            nRowDepth = 0;
        }
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
    // Makes up for the 1 taken off the depth above: rows of 26 and 30 give 55 there and 56 here. A
    // stretched length is left as it is.
    if (sizeFixed.cx != 0 && (!bStretch || !bHorz))
        sizeFixed.cx++;
    if (sizeFixed.cy != 0 && (!bStretch || bHorz))
        sizeFixed.cy++;
    // Comes after EndDeferWindowPos, when the bars have their new rectangles.
    if (!m_bLayoutQuery)
        RecalcNestedLayout();
    return sizeFixed;
}
