// The container's inner dock bar: its window, its rows of panes and the
// pixel-by-pixel sharing of its client area among them, and the dissolving
// of its container when one pane or none is left.
#include "ExtDockDynBar.h"

#include <algorithm>

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"
#include "ExtControlBar.h"
#include "ExtControlBarGlobals.h"
#include "ExtDockBarEntry.h"
#include "ExtDynControlBar.h"

IMPLEMENT_DYNCREATE(CExtDockDynBar, CExtDockBar)

namespace {

// These two return references into the stored docked sizes, so the layout changes a pane by
// assigning to them; the window follows only when it is placed. Length runs along the row and
// depth across it, so in a vertical dock bar length is cy and depth is cx.
LONG& PaneLength(CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->m_sizeDockedH.cx : pBar->m_sizeDockedV.cy; }
LONG& PaneDepth(CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->m_sizeDockedH.cy : pBar->m_sizeDockedV.cx; }
LONG PaneMinLength(const CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->GetMinWidth() : pBar->GetMinHeight(); }
LONG PaneMinDepth(const CExtControlBar* pBar, bool bHorz) { return bHorz ? pBar->GetMinHeight() : pBar->GetMinWidth(); }
}  // namespace

// The pointer is compared with the global list before it is used, so a pointer that is not in the
// list is never dereferenced.
bool IsLiveExtBar(const CExtControlBar* pBar)
{
    if (pBar == NULL)
        return false;
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++)
        if (g_arrExtControlBars[i] == pBar)
            return pBar->GetSafeHwnd() != NULL && ::IsWindow(pBar->GetSafeHwnd());
    return false;
}

CExtDockDynBar::CExtDockDynBar(UINT nCircleNo)
    : CExtDockBar(nCircleNo), m_bRemovedFromFrameList(false), m_bFullRelayout(false)
{
    // MFC then deletes the object when its window is destroyed, so it must be created on the heap
    // and must not be used after that.
    m_bAutoDelete = TRUE;
}

// The direction comes from the control ID, not from the bar style. Without a window, or with an ID
// other than top or bottom, rows count as vertical.
bool CExtDockDynBar::IsRowHorizontal() const
{
    const UINT nID = GetSafeHwnd() != NULL ? (UINT)GetDlgCtrlID() : 0;
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

CExtControlBar* CExtDockDynBar::GetContainer() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // Only permanent MFC objects are looked up, so a parent window without one, or one that is not
    // a CExtControlBar, gives null.
    return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CDockBar* CExtDockDynBar::GetContainerDockBar() const
{
    CExtControlBar* pContainer = GetContainer();
    return pContainer != NULL ? pContainer->m_pDockBar : NULL;
}

// The mark is bit 0 of the visibility record; clearing it leaves the other bits as they are.
bool CExtDockDynBar::IsPendingLayout(const CExtControlBar* pBar) { return (pBar->m_nVisibilityRecord & 0x01) != 0; }

void CExtDockDynBar::ClearPendingLayout(CExtControlBar* pBar) { pBar->m_nVisibilityRecord &= ~0x01; }

// Appends to the array without emptying it, and includes hidden bars. Index 0 is skipped because
// it holds the leading null.
void CExtDockDynBar::CollectBars(CArray<CControlBar*, CControlBar*>& arrBars)
{
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
        if (IsBarEntry(m_arrBars[i]))
            arrBars.Add((CControlBar*)m_arrBars[i]);
}

LRESULT CExtDockDynBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_SIZE) {
        // Created as a child of the frame, the dock bar joined the frame's
        // bar list; the frame must never lay it out as one of its own.
        if (!m_bRemovedFromFrameList) {
            m_bRemovedFromFrameList = true;
            CFrameWnd* pFrame = m_pDockSite;
            if (pFrame != NULL) {
                POSITION pos = pFrame->m_listControlBars.Find(this);
                if (pos != NULL)
                    pFrame->m_listControlBars.RemoveAt(pos);
            }
        }
        // Set before the base class sees the message, so a layout started from there already
        // shares out the new size. DistributeAndPlace clears it.
        m_bFullRelayout = true;
    }
    return CExtDockBar::WindowProc(nMsg, wParam, lParam);
}

CExtDynAutoHideArea* CExtDockDynBar::GetAutoHideArea() const
{
    // The inner dock bar has no area of its own and passes on the one of the dock bar that holds
    // its container.
    CExtDockBar* pOuter = DYNAMIC_DOWNCAST(CExtDockBar, GetContainerDockBar());
    return pOuter != NULL ? pOuter->GetAutoHideArea() : NULL;
}

void CExtDockDynBar::SetLayoutLocked(bool bLocked)
{
    // The lock is carried outward too, so the dock bar around the container does not lay itself
    // out while this one is held.
    CExtDockBar::SetLayoutLocked(bLocked);
    CExtDockBar* pOuter = DYNAMIC_DOWNCAST(CExtDockBar, GetContainerDockBar());
    if (pOuter != NULL && pOuter != this)
        pOuter->SetLayoutLocked(bLocked);
}

// ---- rows ----

void CExtDockDynBar::CollectRows(VisibleLayout_t& layout)
{
    // Starts from a fresh value, so the sums below do not pile up when the same object is passed
    // again.
    layout = VisibleLayout_t();
    const bool bHorz = IsRowHorizontal();
    const INT_PTR nCount = m_arrBars.GetSize();
    for (INT_PTR i = 1; i < nCount; i++) {
        void* pEntry = m_arrBars[i];
        // A null opens a new row unless it closes the array or the current row is still empty. The
        // array null, A, B, null, C, null thus gives the rows A, B and C.
        if (pEntry == NULL) {
            if (i != nCount - 1 && (layout.m_arrRows.empty() || !layout.m_arrRows.back().m_arrPanes.empty()))
                layout.m_arrRows.push_back(VisibleLayoutItem_t());
            continue;
        }
        if (!IsBarEntry(pEntry))
            continue;
        CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, (CObject*)(CControlBar*)pEntry);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        // A pane waiting for layout is counted before its visibility is tested. A pane that was
        // just hidden therefore still triggers a distribution, in which the others take over its
        // room.
        if (IsPendingLayout(pBar))
            layout.m_nPendingCount++;
        if (!pBar->IsVisible()) {
            ClearPendingLayout(pBar);
            continue;
        }
        if (layout.m_arrRows.empty())
            layout.m_arrRows.push_back(VisibleLayoutItem_t());
        layout.m_arrRows.back().m_arrPanes.push_back(pBar);
        layout.m_nVisibleCount++;
    }
    // Empty rows (a trailing one, rows of hidden panes) take no part.
    layout.m_arrRows.erase(std::remove_if(layout.m_arrRows.begin(), layout.m_arrRows.end(),
                                          [](const VisibleLayoutItem_t& row) { return row.m_arrPanes.empty(); }),
                           layout.m_arrRows.end());
    CRect rcClient;
    GetClientRect(&rcClient);
    const LONG nClientLength = bHorz ? rcClient.Width() : rcClient.Height();
    for (VisibleLayoutItem_t& row : layout.m_arrRows) {
        // A pane at least as long as the client area leaves nothing for its neighbours, so the
        // whole row is split evenly. Three panes in 400 pixels get 133 each, and the pixel left
        // over is handed out by DistributeRowLength.
        if (row.m_arrPanes.size() > 1) {
            for (CExtControlBar* pBar : row.m_arrPanes)
                if (PaneLength(pBar, bHorz) >= nClientLength)
                    row.m_bEqualSplit = true;
        }
        if (row.m_bEqualSplit)
            for (CExtControlBar* pBar : row.m_arrPanes)
                PaneLength(pBar, bHorz) = nClientLength / (LONG)row.m_arrPanes.size();
        row.m_nDepth = PaneDepth(row.m_arrPanes.front(), bHorz);
        row.m_nMinDepth = PaneMinDepth(row.m_arrPanes.front(), bHorz);
        for (CExtControlBar* pBar : row.m_arrPanes) {
            row.m_nMinDepth = std::min(row.m_nMinDepth, PaneMinDepth(pBar, bHorz));
            row.m_nMinLength += PaneMinLength(pBar, bHorz);
            row.m_nLength += PaneLength(pBar, bHorz);
        }
        layout.m_nDepthSum += row.m_nDepth;
        layout.m_nMinDepthSum += row.m_nMinDepth;
        layout.m_nMaxMinLength = std::max(layout.m_nMaxMinLength, row.m_nMinLength);
    }
}

namespace {
// Hands nDiff pixels (positive: grow) along the row to its panes, one pixel
// per pane and cycle, sparing just-shown panes in the first pass.
void DistributeRowLength(std::vector<CExtControlBar*>& panes, LONG nDiff, bool bHorz)
{
    const size_t nCount = panes.size();
    if (nDiff == 0 || nCount == 0)
        return;
    const LONG nStep = nDiff > 0 ? 1 : -1;
    for (CExtControlBar* pBar : panes)
        if (nStep < 0 && PaneLength(pBar, bHorz) < PaneMinLength(pBar, bHorz))
            PaneLength(pBar, bHorz) = PaneMinLength(pBar, bHorz);
    for (int nPass = 0; nPass < 2 && nDiff != 0; nPass++) {
        if (nPass == 0 && nCount > 1) {
            // If each pane of the row is just shown, sparing them would leave none to take the
            // pixels, so the marks are dropped and they share as usual.
            bool bAllMarked = true;
            for (CExtControlBar* pBar : panes)
                bAllMarked = bAllMarked && pBar->IsJustShown();
            if (bAllMarked)
                for (CExtControlBar* pBar : panes)
                    pBar->SetJustShown(false);
        }
        size_t nCycles = 0;
        for (;;) {
            if (nDiff == 0)
                break;
            nCycles++;
            bool bAnyChanged = false;
            bool bSkippedMarked = false;
            bool bStopRow = false;
            for (CExtControlBar* pBar : panes) {
                if (nDiff == 0)
                    break;
                const bool bMarked = nPass == 0 && nCount > 1 && pBar->IsJustShown();
                if (bMarked) {
                    if (nCycles > nCount + 1) {
                        // The spared pane kept its length long enough.
                        for (CExtControlBar* p : panes)
                            p->SetJustShown(false);
                        bStopRow = true;
                        break;
                    }
                    bSkippedMarked = true;
                    continue;
                }
                // A reference into the pane's stored size, so each step takes effect at once.
                // Subtracting the step brings the difference nearer to zero for both signs: +5
                // over two unmarked panes adds 3 to the first and 2 to the second.
                LONG& nLength = PaneLength(pBar, bHorz);
                if (nStep < 0 && nLength <= PaneMinLength(pBar, bHorz))
                    continue;
                nLength += nStep;
                nDiff -= nStep;
                bAnyChanged = true;
            }
            if (bStopRow)
                return;
            // No pane could change in this cycle, as they are at their minimum or spared. Dropping
            // the marks lets the second pass use the spared ones; if it finds none able to shrink
            // either, the rest of the difference stays and the row is longer than the client area.
            if (!bAnyChanged) {
                if (bSkippedMarked)
                    for (CExtControlBar* p : panes)
                        p->SetJustShown(false);
                break;
            }
        }
        if (nPass == 1)
            return;
    }
}
} // namespace

void CExtDockDynBar::DistributeAndPlace(VisibleLayout_t& layout)
{
    // Placing is needed only after a size change or when a pane waits for layout. Otherwise the
    // stored sizes already fit, and repeated calls to CalcFixedLayout move no window.
    if (!m_bFullRelayout && layout.m_nPendingCount == 0)
        return;
    m_bFullRelayout = false;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    const bool bHorz = IsRowHorizontal();
    const LONG nClientDepth = bHorz ? rcClient.Height() : rcClient.Width();
    const LONG nClientLength = bHorz ? rcClient.Width() : rcClient.Height();

    // 1. Depths: one pixel per row and cycle.
    LONG nDiff = nClientDepth - layout.m_nDepthSum;
    // The row's depth, taken from its first pane, is given to all its panes so that they line up.
    // Step 3 relies on this when it moves on to the next row.
    if (nDiff == 0) {
        for (VisibleLayoutItem_t& row : layout.m_arrRows)
            for (CExtControlBar* pBar : row.m_arrPanes)
                PaneDepth(pBar, bHorz) = row.m_nDepth;
    } else {
        const LONG nStep = nDiff > 0 ? 1 : -1;
        for (VisibleLayoutItem_t& row : layout.m_arrRows)
            for (CExtControlBar* pBar : row.m_arrPanes)
                PaneDepth(pBar, bHorz) = row.m_nDepth;
        // With 205 pixels for rows of 60 and 140 the difference is +5, and the rows end at 63 and
        // 142. When shrinking, a row at its minimum depth is passed over, and a cycle without any
        // change ends the loop, which could otherwise run forever.
        while (nDiff != 0) {
            bool bAnyChanged = false;
            for (VisibleLayoutItem_t& row : layout.m_arrRows) {
                if (nDiff == 0)
                    break;
                if (row.m_arrPanes.empty())
                    continue;
                if (nStep < 0 && row.m_nDepth <= row.m_nMinDepth)
                    continue;
                row.m_nDepth += nStep;
                for (CExtControlBar* pBar : row.m_arrPanes)
                    PaneDepth(pBar, bHorz) = row.m_nDepth;
                nDiff -= nStep;
                bAnyChanged = true;
            }
            if (!bAnyChanged)
                break;
        }
    }

    // 2. Lengths, row by row.
    for (VisibleLayoutItem_t& row : layout.m_arrRows) {
        LONG nLength = 0;
        for (CExtControlBar* pBar : row.m_arrPanes)
            nLength += PaneLength(pBar, bHorz);
        DistributeRowLength(row.m_arrPanes, nClientLength - nLength, bHorz);
    }

    // 3. Placement in one deferred batch.
    HDWP hDWP = ::BeginDeferWindowPos(std::max(1, layout.m_nVisibleCount));
    CPoint pt(0, 0);
    for (VisibleLayoutItem_t& row : layout.m_arrRows) {
        CPoint ptPane = pt;
        for (CExtControlBar* pBar : row.m_arrPanes) {
            const CSize size = bHorz ? pBar->m_sizeDockedH : pBar->m_sizeDockedV;
            // A failed deferral turns the handle null; from then on this pane and those after it
            // are moved directly.
            if (hDWP != NULL)
                hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, ptPane.x, ptPane.y, size.cx, size.cy,
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
            if (hDWP == NULL)
                pBar->MoveWindow(ptPane.x, ptPane.y, size.cx, size.cy, TRUE);
            ClearPendingLayout(pBar);
            if (bHorz)
                ptPane.x += size.cx;
            else
                ptPane.y += size.cy;
        }
        // The first pane's depth stands for the whole row, since step 1 made the depths equal.
        const CSize sizeFirst = bHorz ? row.m_arrPanes.front()->m_sizeDockedH : row.m_arrPanes.front()->m_sizeDockedV;
        if (bHorz)
            pt.y += sizeFirst.cy;
        else
            pt.x += sizeFirst.cx;
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);

    // 4. Nested containers lay themselves out in turn.
    for (VisibleLayoutItem_t& row : layout.m_arrRows)
        for (CExtControlBar* pBar : row.m_arrPanes) {
            // The mark protects a pane for one layout only. The nested layout comes after the
            // batch has ended, because it needs the panes' windows at their new size.
            pBar->SetJustShown(false);
            if (pBar->GetSafeHwnd() != NULL)
                pBar->OnRepositionSingleChild(-1, -1, true);
        }
}

// The size reported is the window's present one: the container decides it, and the panes are
// fitted into it. The sharing out happens as a side effect, only for a stretched layout with
// visible panes and a window that is not empty.
CSize CExtDockDynBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    VisibleLayout_t layout;
    CollectRows(layout);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    const CSize size = rcWnd.Size();
    if (bStretch && !layout.IsEmpty() && size.cx > 0 && size.cy > 0)
        DistributeAndPlace(layout);
    return size;
}

void CExtDockDynBar::RecalcNestedLayout()
{
    // The flag keeps the layout from entering itself: a call that arrives while panes are being
    // placed returns at once.
    if (GetSafeHwnd() == NULL || m_bLockedLayout || m_bInNestedLayout)
        return;
    m_bInNestedLayout = true;
    CalcFixedLayout(TRUE, IsRowHorizontal() ? TRUE : FALSE);
    m_bInNestedLayout = false;
    CExtDockBar::RecalcNestedLayout();
}

// ---- dissolving ----

void CExtDockDynBar::CollapseContainers()
{
    // Runs when panes have left. With two or more entries the container stays and the base class
    // takes over. With one pane, the pane replaces the container in the outer dock bar. With none,
    // the container's entry is removed. In the last two cases the container's window is then
    // destroyed.
    if (m_bLockedLayout || GetSafeHwnd() == NULL)
        return;
    int nEntries = 0;
    CControlBar* pSingle = NULL;
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++) {
        void* pEntry = m_arrBars[i];
        if (pEntry == NULL)
            continue;
        // Placeholders count as entries too, so one pane and one placeholder still keep the
        // container.
        if (++nEntries > 1) {
            CExtDockBar::CollapseContainers();
            return;
        }
        if (IsBarEntry(pEntry))
            pSingle = (CControlBar*)pEntry;
    }
    // A single placeholder keeps the container for its pane's return.
    if (nEntries == 1 && pSingle == NULL)
        return;
    CExtControlBar* pContainer = GetContainer();
    CDockBar* pOuter = pContainer != NULL ? pContainer->m_pDockBar : NULL;
    if (pContainer == NULL || pOuter == NULL || pOuter->GetSafeHwnd() == NULL)
        return;
    // Kept in a local, because the member must not be read once the container has been destroyed.
    CFrameWnd* pFrame = m_pDockSite;
    CFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pContainer->GetParentFrame());
    if (pMiniFrame != NULL)
        pMiniFrame->DelayRecalcLayout();
    const int nContainerPos = pOuter->FindBar(pContainer);
    // FindBar gives -1 for a missing bar, and index 0 is the leading null, so only a positive
    // index is a real entry.
    if (pSingle != NULL && nContainerPos > 0) {
        // The pane takes the container's entry and size.
        pOuter->m_arrBars[nContainerPos] = pSingle;
        pSingle->m_pDockBar = pOuter;
        CExtControlBar* pExtSingle = DYNAMIC_DOWNCAST(CExtControlBar, pSingle);
        // Only a resizable pane takes over the container's size, in the member that belongs to the
        // outer dock bar's direction. Its alignment and floating bits are replaced by those of its
        // new dock bar.
        if (pExtSingle != NULL && !pExtSingle->IsFixedMode()) {
            CRect rcContainer;
            pContainer->GetWindowRect(&rcContainer);
            const UINT nOuterID = (UINT)pOuter->GetDlgCtrlID();
            if (nOuterID == AFX_IDW_DOCKBAR_TOP || nOuterID == AFX_IDW_DOCKBAR_BOTTOM)
                pExtSingle->m_sizeDockedH = rcContainer.Size();
            else
                pExtSingle->m_sizeDockedV = rcContainer.Size();
            DWORD dwStyle = pSingle->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
            dwStyle |= (pOuter->m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
            if (pOuter->m_bFloating)
                dwStyle |= CBRS_FLOATING;
            pSingle->SetBarStyle(dwStyle);
        }
        // Reduced to its leading null, this dock bar no longer refers to the pane by the time it
        // is destroyed.
        m_arrBars.RemoveAll();
        m_arrBars.Add(NULL);
        CRect rcPlace;
        pContainer->GetWindowRect(&rcPlace);
        pOuter->ScreenToClient(&rcPlace);
        // The pane must leave before the container is destroyed, because Windows destroys child
        // windows along with their parent.
        pSingle->SetParent(pOuter);
        pSingle->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rcPlace.Width(), rcPlace.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (pSingle->m_pDockContext != NULL)
            pSingle->m_pDockContext->m_uMRUDockID = (UINT)pOuter->GetDlgCtrlID();
        // The container leaves without touching the pane's entry.
        pContainer->m_pDockBar = NULL;
    } else {
        m_arrBars.RemoveAll();
        m_arrBars.Add(NULL);
        pContainer->m_pDockBar = NULL;
        if (nContainerPos > 0) {
            pOuter->m_arrBars.RemoveAt(nContainerPos);
            // If the container was alone in its row, its removal leaves two nulls together. The
            // array null, container, null becomes null, null, and dropping one of them closes the
            // empty row.
            if (nContainerPos < pOuter->m_arrBars.GetSize() && pOuter->m_arrBars[nContainerPos - 1] == NULL &&
                pOuter->m_arrBars[nContainerPos] == NULL)
                pOuter->m_arrBars.RemoveAt(nContainerPos);
        }
    }
    if (pFrame != NULL) {
        // Both leave the frame's list before their windows go, so that a later frame layout does
        // not reach a destroyed bar.
        POSITION pos = pFrame->m_listControlBars.Find(this);
        if (pos != NULL)
            pFrame->m_listControlBars.RemoveAt(pos);
        pos = pFrame->m_listControlBars.Find(pContainer);
        if (pos != NULL)
            pFrame->m_listControlBars.RemoveAt(pos);
    }
    // This dock bar is a child of the container, so its window goes too and the object may be
    // deleted with it. From here on only local variables are used, no members.
    pContainer->DestroyWindow();
    // A floating container's frame was already asked for a new layout above, so only the docked
    // case is left.
    if (pMiniFrame == NULL && pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->DelayRecalcLayout();
    CExtDockBar* pOuterExt = DYNAMIC_DOWNCAST(CExtDockBar, pOuter);
    if (pOuterExt != NULL && pOuterExt->GetSafeHwnd() != NULL)
        pOuterExt->RecalcNestedLayout();
}
