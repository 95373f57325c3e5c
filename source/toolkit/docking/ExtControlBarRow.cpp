// The control bar's questions about the row of its dock bar it sits in:
// neighbours, first and last bars, visible bars, the row's extent, and
// moving the bar into a row of its own.
#include "AfxFrameWnd.h"
#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtDockBarEntry.h"

// A bar entry of a dock-bar array: neither a row end nor a placeholder.

static bool IsFixedOrForeign(CControlBar* pBar)
{
    // The class test runs first, so the downcast to CExtControlBar is reached just for bars that
    // really are one. A bar of another class counts as fixed.
    return !pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)) || static_cast<CExtControlBar*>(pBar)->IsFixedMode();
}

// Steps through the dock bar's array from this bar's own index, forward or back, until a bar
// passes the filters or the row ends. In [NULL, A, this, NULL] a backward search gives A and a
// forward one gives NULL. An undocked bar, or one the array doesn't hold, also gets NULL.
CControlBar* CExtControlBar::FindNeighbourBarInRow(bool bNext, bool bExtBarsOnly, bool bNonFixedOnly) const
{
    if (m_pDockBar == NULL)
        return NULL;
    const CPtrArray& arr = m_pDockBar->m_arrBars;
    const INT nCount = (INT)arr.GetSize();
    const INT nIndex = m_pDockBar->FindBar(const_cast<CExtControlBar*>(this));
    if (nIndex < 0)
        return NULL;
    const INT nStep = bNext ? 1 : -1;
    for (INT i = nIndex + nStep; i >= 0 && i < nCount; i += nStep) {
        void* pEntry = arr[i];
        // A null entry closes the row, so the search stops here and can't hand back a bar of the
        // next row.
        if (pEntry == NULL)
            return NULL;
        if (CDockBar::IsPlaceHolder(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        const bool bExt = pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)) != FALSE;
        // Either filter rejects bars of other classes. This must come before the fixed-mode test
        // below, which casts without checking.
        if ((bExtBarsOnly || bNonFixedOnly) && !bExt)
            continue;
        if (bNonFixedOnly && static_cast<CExtControlBar*>(pBar)->IsFixedMode())
            continue;
        return pBar;
    }
    return NULL;
}

// Counts the bars met since the last null and answers when it reaches this bar: zero means it is
// first. Visibility is not tested, so a hidden bar in front still makes the answer false.
bool CExtControlBar::IsFirstBarInRow(bool bStopAtForeign) const
{
    if (m_pDockBar == NULL)
        return false;
    const CPtrArray& arr = m_pDockBar->m_arrBars;
    INT nCountInRow = 0;
    for (INT i = 0; i < (INT)arr.GetSize(); i++) {
        void* pEntry = arr[i];
        if (pEntry == NULL) {
            nCountInRow = 0;
            continue;
        }
        if (CDockBar::IsPlaceHolder(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        if (pBar == this)
            return nCountInRow == 0;
        if (bStopAtForeign && IsFixedOrForeign(pBar))
            return false;
        nCountInRow++;
    }
    return false;
}

// The two modes look at different sets: with bResizableOnly the non-fixed bars, hidden ones
// included, otherwise the visible bars of whatever kind. A fixed bar is therefore never last in
// the first mode, nor a hidden one in the second.
bool CExtControlBar::IsLastBarInRow(bool bResizableOnly) const
{
    CArray<CControlBar*, CControlBar*> arr;
    if (bResizableOnly)
        CollectRowBarsImpl(arr, true, false);
    else
        GetRowBarsInfo(arr);
    return arr.GetSize() > 0 && arr[arr.GetSize() - 1] == this;
}

bool CExtControlBar::IsSingleVisibleBarInRow(bool bFixedOnly, bool bResizableOnly) const
{
    if (m_pDockBar == NULL)
        return false;
    const CPtrArray& arr = m_pDockBar->m_arrBars;
    const INT nIndex = m_pDockBar->FindBar(const_cast<CExtControlBar*>(this));
    if (nIndex < 0)
        return false;
    // Walks back to the entry just after the preceding null, or to index 0, so the count below
    // covers the whole row and not just the part after this bar.
    INT nRowStart = nIndex;
    while (nRowStart > 0 && arr[nRowStart - 1] != NULL)
        nRowStart--;
    INT nCounted = 0;
    bool bPassed = false;
    for (INT i = nRowStart; i < (INT)arr.GetSize() && arr[i] != NULL; i++) {
        void* pEntry = arr[i];
        if (CDockBar::IsPlaceHolder(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        if (pBar == this)
            bPassed = true;
        if (!pBar->IsVisible())
            continue;
        const bool bFixed = IsFixedOrForeign(pBar);
        if (bFixedOnly && !bFixed)
            continue;
        // bFixedOnly wins when both flags are set: the resizable filter is applied just when
        // bFixedOnly is off.
        if (!bFixedOnly && bResizableOnly && bFixed)
            continue;
        nCounted++;
        if (bPassed && nCounted > 1)
            return false;
    }
    return nCounted == 1;
}

// The bars of this bar's row in array order, with the row's union
// rectangle (screen), the bar's position among them and the row's kind.
// bVisibleOnly collects only visible bars (of any kind).
void CExtControlBar::CollectRowBarsImpl(CArray<CControlBar*, CControlBar*>& arrBars, bool bResizableOnly,
                                        bool bVisibleOnly, CRect* pRcUnion, INT* pIndex, bool* pbHasResizable,
                                        bool* pbRowFull) const
{
    // One pass serves for finding and collecting: what was gathered is thrown away at each null
    // until this bar has been met, and the next null after it ends the pass. *pIndex stays -1 if
    // the bar was not met, as when it is undocked.
    arrBars.RemoveAll();
    CRect rcUnion(0, 0, 0, 0);
    INT nIndex = -1;
    bool bHasResizable = false, bRowFull = false;
    if (m_pDockBar != NULL) {
        const CPtrArray& arr = m_pDockBar->m_arrBars;
        const bool bHorz = IsDockedHorizontally();
        bool bPassed = false;
        INT nLengths = 0;
        for (INT i = 0; i < (INT)arr.GetSize(); i++) {
            void* pEntry = arr[i];
            if (pEntry == NULL) {
                if (bPassed)
                    break;
                arrBars.RemoveAll();
                rcUnion.SetRectEmpty();
                bHasResizable = bRowFull = false;
                nLengths = 0;
                continue;
            }
            if (!IsBarEntry(pEntry))
                continue;
            CControlBar* pBar = static_cast<CControlBar*>(pEntry);
            if (bVisibleOnly && !pBar->IsVisible())
                continue;
            if (pBar == this) {
                bPassed = true;
                // The index is the array size before this bar is added, so with bResizableOnly it
                // counts the resizable bars in front and ignores the fixed ones.
                nIndex = (INT)arrBars.GetSize();
            }
            CRect rcBar(0, 0, 0, 0);
            if (pBar->GetSafeHwnd() != NULL)
                pBar->GetWindowRect(&rcBar);
            if (rcUnion.IsRectEmpty())
                rcUnion = rcBar;
            else
                rcUnion.UnionRect(&rcUnion, &rcBar);
            const bool bExt = pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)) != FALSE;
            CExtControlBar* pExtBar = bExt ? static_cast<CExtControlBar*>(pBar) : NULL;
            const bool bFixed = pExtBar == NULL || pExtBar->IsFixedMode();
            // A fixed bar left out of the array here has still widened the union rectangle, and it
            // still goes into the row-full reckoning below.
            if (!bResizableOnly || !bFixed)
                arrBars.Add(pBar);
            if (!bFixed)
                bHasResizable = true;
            if (pExtBar != NULL && pExtBar->IsFullRowBar())
                bRowFull = true;
            else if (!bVisibleOnly || pExtBar != NULL)
                nLengths += bHorz ? rcBar.Width() : rcBar.Height();
        }
        if (!bRowFull && m_pDockBar->GetSafeHwnd() != NULL) {
            CRect rcDockBar;
            m_pDockBar->GetWindowRect(&rcDockBar);
            // One pixel of slack is allowed: in a dock bar 800 wide, lengths adding up to 799
            // already make the row full.
            bRowFull = nLengths >= (bHorz ? rcDockBar.Width() : rcDockBar.Height()) - 1;
        }
    }
    if (pRcUnion != NULL)
        *pRcUnion = rcUnion;
    if (pIndex != NULL)
        *pIndex = nIndex;
    if (pbHasResizable != NULL)
        *pbHasResizable = bHasResizable;
    if (pbRowFull != NULL)
        *pbRowFull = bRowFull;
}

void CExtControlBar::GetRowBarsInfo(CArray<CControlBar*, CControlBar*>& arrBars, CRect* pRcUnion, INT* pIndex,
                                    bool* pbHasResizable, bool* pbRowFull) const
{
    CollectRowBarsImpl(arrBars, false, true, pRcUnion, pIndex, pbHasResizable, pbRowFull);
}

// Compares the stored docked length along the row, the height for vertical docking and the width
// for horizontal, with the minimum. Floating bars answer false.
bool CExtControlBar::IsMinimizedInRow() const
{
    if (IsDockedVertically())
        return GetMinHeight() == m_sizeDockedV.cy;
    if (IsDockedHorizontally())
        return GetMinWidth() == m_sizeDockedH.cx;
    return false;
}

void CExtControlBar::MoveToOwnRow()
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == NULL || m_pDockBar == NULL)
        return;
    pFrame->RecalcLayout();
    // The layout pass above may have changed the docking, so the dock bar pointer is tested again
    // before it is used.
    if (m_pDockBar == NULL)
        return;
    CPtrArray& arr = m_pDockBar->m_arrBars;
    INT nIndex = m_pDockBar->FindBar(this);
    if (nIndex < 0)
        return;
    // The null after the bar goes in first, because that leaves nIndex valid for the one before
    // it. [NULL, A, this, B, NULL] becomes [NULL, A, this, NULL, B, NULL] and then [NULL, A, NULL,
    // this, NULL, B, NULL].
    if (nIndex + 1 >= (INT)arr.GetSize() || arr[nIndex + 1] != NULL)
        arr.InsertAt(nIndex + 1, (void*)NULL);
    if (nIndex == 0 || arr[nIndex - 1] != NULL) {
        arr.InsertAt(nIndex, (void*)NULL);
        nIndex++;
    }
    // Asks for far more than a row holds. The layout pass then cuts a bar alone in its row down to
    // the available length, in CalcDynamicLayout.
    if (m_pDockBar->GetDlgCtrlID() == AFX_IDW_DOCKBAR_TOP || m_pDockBar->GetDlgCtrlID() == AFX_IDW_DOCKBAR_BOTTOM)
        m_sizeDockedH.cx = 32767;
    else
        m_sizeDockedV.cy = 32767;
    pFrame->RecalcLayout();
}
