// Rings of dock bars: ring 0 is the frame's four outer dock bars; rings 1,
// 2, ... are four CExtDockBar windows each, nested inside the ones before
// them by z-order (the frame lays its bars out in z-order). Rings are
// appended, inserted and removed as panes move.
#include "AfxFrameWnd.h"
#include "ExtDockBar.h"
#include "ExtDockSides.h"
#include "ExtDynControlBar.h"

namespace {
const DWORD kRingWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Derived classes pass as well, so the CExtDockOuterBar windows of ring 0 are counted among the
// rings.
bool IsRingDockBar(CControlBar* pBar)
{
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtDockBar));
}

// The edge of a dock bar's window on the outer side of its side.
CRect OuterEdgeOf(CExtDockBar* pDockBar)
{
    CRect rect;
    pDockBar->GetWindowRect(&rect);
    switch (pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_TOP: rect.bottom = rect.top; break;
    case AFX_IDW_DOCKBAR_BOTTOM: rect.top = rect.bottom; break;
    case AFX_IDW_DOCKBAR_LEFT: rect.right = rect.left; break;
    default: rect.left = rect.right; break;
    }
    return rect;
}

// The inner edge a new dock bar starts with, from its outer neighbour.
CRect StartingInnerEdge(CExtDockBar* pOuter)
{
    if (pOuter->IsWindowVisible() && pOuter->GetDockedVisibleCount() > 0)
        return OuterEdgeOf(pOuter);
    return pOuter->m_rcLastInvisiblePreCalc;
}

// Changes only the z-order, putting pWnd directly behind pAfter. Without a window to follow
// nothing is done, because a null insert-after handle would mean the top of the z-order and the
// ring would be laid out too early.
void PlaceAfter(CWnd* pWnd, CWnd* pAfter)
{
    if (pAfter != NULL && pAfter->GetSafeHwnd() != NULL)
        pWnd->SetWindowPos(pAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The new dock bar gets the same control id as the other rings' dock bars of its side. An id alone
// therefore does not name a ring; m_nCircleNo or the ring links must be used too.
CExtDockBar* CreateRingDockBar(CFrameWnd* pFrame, UINT nCircleNo, int nSide)
{
    CExtDockBar* pDockBar = new CExtDockBar(nCircleNo);
    // A failed creation has deleted the auto-deleting object.
    if (!pDockBar->Create(pFrame, kRingWindowStyle | kSideAligns[nSide], kSideIds[nSide]))
        return NULL;
    return pDockBar;
}
}  // namespace

// Adds four dock bars inside the innermost ring and returns the new ring's number, or 0 when there
// is no frame or no ring to start from. The number also comes back when a side could not be
// created, so GetRingDockBar checks the link instead of the number.
UINT CExtDockBar::AppendRing(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return 0;
    CExtDockBar* arrInnermost[4] = {NULL, NULL, NULL, NULL};
    UINT nMaxCircle = 0;
    bool bFound = false;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        if (!IsRingDockBar(pBar) || pBar->GetSafeHwnd() == NULL)
            continue;
        CExtDockBar* pDockBar = (CExtDockBar*)pBar;
        if (bFound && pDockBar->m_nCircleNo < nMaxCircle)
            continue;
        // A higher ring number discards what was collected so far, so the order of the frame's
        // list does not matter: after the loop the array holds only dock bars of the highest ring.
        if (!bFound || pDockBar->m_nCircleNo > nMaxCircle) {
            for (auto& p : arrInnermost)
                p = NULL;
            nMaxCircle = pDockBar->m_nCircleNo;
            bFound = true;
        }
        for (int nSide = 0; nSide < 4; nSide++)
            if ((UINT)pDockBar->GetDlgCtrlID() == kSideIds[nSide])
                arrInnermost[nSide] = pDockBar;
    }
    if (!bFound)
        return 0;
    const UINT nNewCircle = nMaxCircle + 1;
    // The new windows queue up behind the last side of the old innermost ring, each behind the one
    // before, so the frame gives them space only after the outer rings took theirs.
    CWnd* pAfter = arrInnermost[3];
    for (int nSide = 0; nSide < 4; nSide++) {
        CExtDockBar* pOuter = arrInnermost[nSide];
        CExtDockBar* pDockBar = CreateRingDockBar(pFrame, nNewCircle, nSide);
        if (pDockBar == NULL)
            continue;
        if (pOuter != NULL) {
            pOuter->m_pDockBarInner = pDockBar;
            pDockBar->m_pDockBarOuter = pOuter;
            pDockBar->SetBarStyle(pOuter->GetBarStyle());
            pDockBar->m_pWndAutoHideArea = pOuter->m_pWndAutoHideArea;
            pDockBar->m_rcLastInvisiblePreCalc = StartingInnerEdge(pOuter);
        }
        PlaceAfter(pDockBar, pAfter);
        pAfter = pDockBar;
    }
    return nNewCircle;
}

// Makes room for a ring at nCircleNo by pushing the ring there, and those inside it, one number
// inward. Ring 0 belongs to the frame and cannot be displaced. All four sides are looked up before
// anything changes, so a missing one leaves the existing links and numbers untouched.
void CExtDockBar::InsertEmptyRing(CFrameWnd* pFrame, UINT nCircleNo)
{
    if (pFrame == NULL || nCircleNo == 0)
        return;
    CExtDockBar* arrDisplaced[4] = {NULL, NULL, NULL, NULL};
    bool bAllEmpty = true;
    for (int nSide = 0; nSide < 4; nSide++) {
        CExtDockBar* pOuter = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(kSideIds[nSide]));
        if (pOuter == NULL)
            return;
        // This lookup can itself append rings. Asking for a number just past the innermost ring
        // creates it here, and the test for an empty ring below then ends the call with that ring
        // ready for use.
        arrDisplaced[nSide] = pOuter->GetRingDockBar(nCircleNo);
        if (arrDisplaced[nSide] == NULL)
            return;
        if (!arrDisplaced[nSide]->IsEmpty())
            bAllEmpty = false;
    }
    if (bAllEmpty)
        return;
    // The last side of the next ring out; the new ring goes behind it and so ahead of the
    // displaced one.
    CWnd* pAfter = arrDisplaced[3]->m_pDockBarOuter;
    for (int nSide = 0; nSide < 4; nSide++) {
        CExtDockBar* pDisplaced = arrDisplaced[nSide];
        CExtDockBar* pOuter = pDisplaced->m_pDockBarOuter;
        CExtDockBar* pDockBar = CreateRingDockBar(pFrame, nCircleNo, nSide);
        if (pDockBar == NULL)
            continue;
        pDockBar->m_pWndAutoHideArea = pDisplaced->m_pWndAutoHideArea;
        pDockBar->SetBarStyle(pDisplaced->GetBarStyle());
        pDockBar->m_pDockBarOuter = pOuter;
        pDockBar->m_pDockBarInner = pDisplaced;
        if (pOuter != NULL)
            pOuter->m_pDockBarInner = pDockBar;
        pDisplaced->m_pDockBarOuter = pDockBar;
        // Inserting at 1 with rings 0 to 2 present turns the old ring 1 into 2 and the old 2 into
        // 3 on this side. The walk starts at the displaced dock bar, so the new one keeps
        // nCircleNo.
        for (CExtDockBar* p = pDisplaced; p != NULL; p = p->m_pDockBarInner)
            p->m_nCircleNo++;
        pDockBar->m_rcLastInvisiblePreCalc = pDisplaced->m_rcLastInvisiblePreCalc;
        PlaceAfter(pDockBar, pAfter);
        pAfter = pDockBar;
    }
}

void CExtDockBar::InsertEmptyRingAt(UINT nCircleNo) { InsertEmptyRing(GetDockFrame(), nCircleNo); }

// Walks the links of this side outward, then inward, appending rings at the inner end as needed.
// From ring 0, asking for 2 with no inner rings appends ring 1, steps in, appends ring 2 and steps
// in again. Null when a ring could not be created.
CExtDockBar* CExtDockBar::GetRingDockBar(UINT nCircleNo)
{
    CExtDockBar* pDockBar = this;
    while (pDockBar != NULL && nCircleNo < pDockBar->m_nCircleNo)
        pDockBar = pDockBar->m_pDockBarOuter;
    while (pDockBar != NULL && nCircleNo > pDockBar->m_nCircleNo) {
        if (pDockBar->m_pDockBarInner == NULL) {
            const UINT nBefore = pDockBar->m_nCircleNo;
            pDockBar->GetNextRingNumber();
            // Success is judged by the link on this side, since the append may have failed for it
            // alone.
            if (pDockBar->m_pDockBarInner == NULL || pDockBar->m_nCircleNo != nBefore)
                return NULL;
        }
        pDockBar = pDockBar->m_pDockBarInner;
    }
    return pDockBar;
}

// Not a plain query: without an inner neighbour it creates a whole ring, on all four sides.
UINT CExtDockBar::GetNextRingNumber()
{
    if (m_pDockBarInner != NULL)
        return m_pDockBarInner->m_nCircleNo;
    return AppendRing(GetDockFrame());
}

CExtDockBar* CExtDockBar::FindRingDockBar(CFrameWnd* pFrame, UINT nCircleNo, UINT nDockBarID, bool bCreate)
{
    if (pFrame == NULL)
        return NULL;
    // The first pass looks for an existing dock bar. Only with bCreate is there a second one,
    // which searches the list again after the rings were appended.
    for (int nPass = 0; nPass < 2; nPass++) {
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
            if (IsRingDockBar(pBar) && pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == nDockBarID &&
                ((CExtDockBar*)pBar)->m_nCircleNo == nCircleNo)
                return (CExtDockBar*)pBar;
        }
        if (!bCreate || nPass > 0)
            break;
        // Appending rings one by one until the asked one exists.
        CExtDockBar* pOuter = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(nDockBarID));
        if (pOuter == NULL)
            return NULL;
        pOuter->GetRingDockBar(nCircleNo);
    }
    return NULL;
}

CExtDockBar* CExtDockBar::GetRingSibling(UINT nDockBarID, bool bCreate)
{
    if ((UINT)GetDlgCtrlID() == nDockBarID)
        return this;
    return FindRingDockBar(GetDockFrame(), m_nCircleNo, nDockBarID, bCreate);
}

// Walks inward from ring 0 with the four sides in step. Ring 0 is only the starting point and
// stays; a ring inside it goes when it is empty on all four sides, so numbers stay the same across
// the sides.
void CExtDockBar::RemoveEmptyRings(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return;
    CExtDockBar* arrRing[4];
    for (int nSide = 0; nSide < 4; nSide++) {
        arrRing[nSide] = DYNAMIC_DOWNCAST(CExtDockBar, pFrame->GetControlBar(kSideIds[nSide]));
        if (arrRing[nSide] == NULL)
            return;
    }
    UINT nRemoved = 0;
    for (;;) {
        bool bAny = false;
        for (auto& p : arrRing) {
            p = p != NULL ? p->m_pDockBarInner : NULL;
            bAny = bAny || p != NULL;
        }
        if (!bAny)
            break;
        bool bEmpty = true;
        for (CExtDockBar* p : arrRing) {
            if (p == NULL)
                continue;
            // Closes the gaps left by removed rings. If ring 1 is empty, ring 2 used and ring 3
            // empty, ring 1 goes, ring 2 becomes 1, and ring 3 becomes 2 before it goes too.
            p->m_nCircleNo -= nRemoved;
            if (!p->IsEmpty())
                bEmpty = false;
        }
        if (bEmpty) {
            CExtDockBar* arrOuter[4];
            for (int nSide = 0; nSide < 4; nSide++) {
                // The outer neighbour must be read first, because UnlinkAndDestroy clears the
                // links and the object is gone afterwards. Stepping back to it lets the next round
                // continue with the ring that moved up.
                arrOuter[nSide] = arrRing[nSide] != NULL ? arrRing[nSide]->m_pDockBarOuter : NULL;
                if (arrRing[nSide] != NULL)
                    arrRing[nSide]->UnlinkAndDestroy();
            }
            for (int nSide = 0; nSide < 4; nSide++)
                arrRing[nSide] = arrOuter[nSide];
            nRemoved++;
        } else {
            for (CExtDockBar* p : arrRing)
                if (p != NULL)
                    p->CollapseContainers();
        }
    }
    // Containers whose inner dock bars lost their last entry dissolve, in
    // any ring; dissolving can empty a ring, so the pass repeats.
    CArray<HWND, HWND> arrEmptyInner;
    // Only window handles are collected here. Collapsing a container can take bars off this list,
    // which would upset a walk still in progress.
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CExtDynControlBar* pContainer =
            DYNAMIC_DOWNCAST(CExtDynControlBar, (CObject*)pFrame->m_listControlBars.GetNext(pos));
        if (pContainer == NULL)
            continue;
        CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
        if (pInner != NULL && pInner->GetSafeHwnd() != NULL && pInner->IsEmpty())
            arrEmptyInner.Add(pInner->m_hWnd);
    }
    bool bDissolved = false;
    for (INT_PTR i = 0; i < arrEmptyInner.GetSize(); i++) {
        // Gives null for a window that an earlier collapse in this loop already destroyed, where a
        // stored pointer would dangle.
        CExtDockBar* pInner = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(arrEmptyInner[i]));
        if (pInner != NULL)
            pInner->CollapseContainers();
        bDissolved = bDissolved || !::IsWindow(arrEmptyInner[i]);
    }
    // Again only when a container went, so a locked one cannot loop.
    if (bDissolved && pFrame->GetSafeHwnd() != NULL)
        RemoveEmptyRings(pFrame);
}

// The pass destroys this very dock bar if its ring turns out empty, so a caller must not use the
// object afterwards unless it is in ring 0.
void CExtDockBar::CompactRings()
{
    if (!m_bLockedLayout)
        RemoveEmptyRings(GetDockFrame());
}

// Joins the two neighbours to each other and ends this object's life. Ring numbers further in are
// not touched; RemoveEmptyRings corrects them as it walks on.
void CExtDockBar::UnlinkAndDestroy()
{
    if (m_pDockBarInner != NULL)
        m_pDockBarInner->m_pDockBarOuter = m_pDockBarOuter;
    if (m_pDockBarOuter != NULL)
        m_pDockBarOuter->m_pDockBarInner = m_pDockBarInner;
    m_pDockBarInner = m_pDockBarOuter = NULL;
    CFrameWnd* pFrame = GetDockFrame();
    // The frame drops its list entry before the window goes, so no walk over its bars meets a dead
    // pointer.
    if (pFrame != NULL)
        pFrame->RemoveControlBar(this);
    // Read beforehand, because an auto-deleting object is already freed when DestroyWindow
    // returns. Otherwise the delete below frees it, so it happens once either way.
    const BOOL bAutoDelete = m_bAutoDelete;
    if (m_hWnd != NULL)
        DestroyWindow();
    if (!bAutoDelete)
        delete this;
}
