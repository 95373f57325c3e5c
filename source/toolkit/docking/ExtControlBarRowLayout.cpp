// How the resizable bars of one docked row share its length and keep one
// depth: the sizes a bar gives the dock bar's layout pass, the first
// resizable bar of a row laying the whole row out, the child window sized
// to the bar's client area, and toolbars' remembered row places.
#include "ExtControlBar.h"

#include "AfxFrameWnd.h"

#include "ExtControlBarRowPosition.h"
#include "ExtDockBar.h"

#include <algorithm>
#include <vector>

namespace {
// DYNAMIC_DOWNCAST gives NULL for a null pointer or a bar of another class, so both count as not
// resizable.
bool IsResizable(CControlBar* pBar)
{
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExtBar != NULL && !pExtBar->IsFixedMode();
}
} // namespace

// Returns a reference, so the layout pass can change the stored size through it. Length runs along
// the row and depth across it: a bar docked at the top has its length in m_sizeDockedH.cx and its
// depth in m_sizeDockedH.cy.
LONG& CExtControlBar::RowLength(bool bHorz) { return bHorz ? m_sizeDockedH.cx : m_sizeDockedV.cy; }
LONG& CExtControlBar::RowDepth(bool bHorz) { return bHorz ? m_sizeDockedH.cy : m_sizeDockedV.cx; }
LONG CExtControlBar::MinRowLength(bool bHorz) const { return bHorz ? GetMinWidth() : GetMinHeight(); }

// This is more than a query: for a docked bar it raises the stored size to the minimum in place,
// so later readers of m_sizeDockedH or m_sizeDockedV see the corrected value. The floating size is
// returned as it stands.
CSize CExtControlBar::CalcDesiredSize(bool bHorz)
{
    if (m_pDockBar != NULL && m_pDockBar->m_bFloating)
        return m_sizeFloated;
    CSize& size = bHorz ? m_sizeDockedH : m_sizeDockedV;
    size.cx = std::max(size.cx, (LONG)GetMinWidth());
    size.cy = std::max(size.cy, (LONG)GetMinHeight());
    return size;
}

int CExtControlBar::GetAvailableRowLength(CDockBar* pDockBar, bool bHorz)
{
    if (pDockBar == NULL)
        return 3;
    CRect rect = pDockBar->m_rectLayout;
    int nLength = bHorz ? rect.Width() : rect.Height();
    // Without a usable layout rectangle the dock bar's client area is measured instead. The
    // function never returns zero or less; 3 stands in when there is no length to give.
    if (nLength == 0 || rect.IsRectEmpty()) {
        pDockBar->GetClientRect(&rect);
        nLength = bHorz ? rect.Width() : rect.Height();
    }
    return nLength <= 0 ? 3 : nLength;
}

CSize CExtControlBar::CalcFixedLayout(BOOL, BOOL bHorz) { return CalcDesiredSize(bHorz != FALSE); }

// Answers size questions for floating and docked bars, and for a real docked pass also lays out
// the row. The row work falls to its first visible resizable bar; resizable bars after it just
// return the sizes it stored for them.
CSize CExtControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    const bool bHorzMode = (nMode & LM_HORZ) != 0;
    CDockBar* pDockBar = m_pDockBar;
    if ((nMode & (LM_HORZDOCK | LM_VERTDOCK)) == 0 || pDockBar == NULL || pDockBar->m_bFloating) {
        // LM_LENGTHY means nLength is a height, otherwise it is a width. It is stored before the
        // returns below so that they already report the new size.
        if (nLength > 0) {
            if (nMode & LM_LENGTHY)
                m_sizeFloated.cy = nLength;
            else
                m_sizeFloated.cx = nLength;
        }
        if (nMode & (LM_MRUWIDTH | LM_COMMIT))
            return m_sizeFloated;
        return CalcDesiredSize(bHorzMode);
    }
    const bool bHorz = (nMode & LM_HORZDOCK) != 0;
    // A given length or a layout query asks for a size and nothing else, so no row is split and no
    // window is moved.
    if (nLength >= 0 || pDockBar->m_bLayoutQuery)
        return CalcDesiredSize(bHorz);
    int nAvail = GetAvailableRowLength(pDockBar, bHorz);
    if (nAvail <= 0)
        return CalcDesiredSize(bHorz);

    // 1. The row: the visible bars between the nulls around this bar.
    CPtrArray& arr = pDockBar->m_arrBars;
    // Holds indices into m_arrBars rather than pointers, because a row that is too long is split
    // by inserting a null at one of these places.
    std::vector<int> row;
    int nOwnIndex = -1;
    int nResizable = 0;
    LONG nCommonDepth = 0;
    bool bSeenSelf = false;
    for (int i = 0; i < arr.GetSize(); i++) {
        void* pEntry = arr[i];
        if (pEntry == NULL) {
            if (bSeenSelf)
                break;
            row.clear();
            nResizable = 0;
            nCommonDepth = 0;
            continue;
        }
        if (CDockBar::IsPlaceHolder(pEntry))
            continue;
        CControlBar* pBar = (CControlBar*)pEntry;
        if (pBar->GetSafeHwnd() == NULL || !pBar->IsVisible())
            continue;
        if (pBar == this) {
            // A resizable bar in front has already laid out this row in the same pass. Doing it
            // again from here would reckon with just a part of the work.
            if (nResizable > 0)
                return CalcDesiredSize(bHorz);
            bSeenSelf = true;
            nOwnIndex = (int)row.size();
        }
        if (IsResizable(pBar)) {
            nResizable++;
            // The deepest resizable bar sets the depth for the row; the others are brought up to
            // it further down.
            nCommonDepth = std::max(nCommonDepth, ((CExtControlBar*)pBar)->RowDepth(bHorz));
        }
        row.push_back(i);
    }
    if (!bSeenSelf)
        return CalcDesiredSize(bHorz);

    if (row.size() == 1) {
        // 2. Alone in its row: the whole available length.
        RowLength(bHorz) = std::max((LONG)nAvail, MinRowLength(bHorz));
    } else {
        // 3. Lengths summed; fixed bars take theirs off the available length.
        // The sum starts at 0, not at the framework's doubled border: a row
        // the pass below fills exactly would otherwise break at the next pass.
        LONG nSum = 0;
        size_t nRowEnd = row.size();
        for (size_t k = 0; k < row.size(); k++) {
            CControlBar* pBar = (CControlBar*)arr[row[k]];
            if (IsResizable(pBar)) {
                CExtControlBar* pExtBar = (CExtControlBar*)pBar;
                LONG& rLength = pExtBar->RowLength(bHorz);
                rLength = std::max(rLength, pExtBar->MinRowLength(bHorz));
                nSum += rLength;
            } else {
                CRect rc;
                pBar->GetWindowRect(&rc);
                const LONG nLen = bHorz ? rc.Width() : rc.Height();
                nSum += nLen;
                nAvail -= nLen;
            }
            if (nSum > nAvail) {
                if ((int)k < nOwnIndex) {
                    arr.InsertAt(row[k] + 1, (void*)NULL);
                    return CalcDesiredSize(bHorz);
                }
                if ((int)k == nOwnIndex) {
                    RowLength(bHorz) = std::max((LONG)nAvail, MinRowLength(bHorz));
                    nRowEnd = k + 1;
                    break;
                }
                // This bar and those after it begin a new row. With 500 available and lengths 300,
                // 150 and 100, the sum reaches 550 at the third bar, so the null goes before it.
                // The kept indices lie below the insertion point and stay valid. The 50 pixels
                // left over are then shared, giving 325 and 175.
                arr.InsertAt(row[k], (void*)NULL);
                nRowEnd = k;
                break;
            }
        }
        row.resize(nRowEnd);
        // 4.-7. The excess goes to the resizable bars pixel by pixel.
        std::vector<CExtControlBar*> bars;
        LONG nLengths = 0;
        for (int i : row) {
            CControlBar* pBar = (CControlBar*)arr[i];
            if (IsResizable(pBar)) {
                bars.push_back((CExtControlBar*)pBar);
                nLengths += ((CExtControlBar*)pBar)->RowLength(bHorz);
            }
        }
        if (!bars.empty()) {
            LONG nExcess = nAvail - nLengths;
            size_t nAtMin = 0;
            for (CExtControlBar* p : bars)
                if (p->RowLength(bHorz) == p->MinRowLength(bHorz))
                    nAtMin++;
            // The loop below skips bars at their minimum, so it could not place the excess if they
            // all were. The last bar takes it whole: two bars at a minimum of 100 with 300
            // available end as 100 and 200.
            if (nAtMin == bars.size()) {
                bars.back()->RowLength(bHorz) += nExcess;
            } else {
                const LONG nStep = nExcess > 0 ? 1 : -1;
                // Each bar in turn moves by one pixel, up or down by the sign of the excess. The
                // pass limit is a second stop besides the excess running out or the bars reaching
                // their minimum.
                const LONG nPasses = 2 * std::abs(nExcess);
                for (LONG nPass = 0; nPass < nPasses && nExcess != 0 && nAtMin < bars.size(); nPass++) {
                    for (CExtControlBar* p : bars) {
                        if (nExcess == 0 || nAtMin == bars.size())
                            break;
                        p->RowDepth(bHorz) = nCommonDepth;
                        LONG& rLength = p->RowLength(bHorz);
                        if (rLength == p->MinRowLength(bHorz))
                            continue;
                        rLength += nStep;
                        nExcess -= nStep;
                        if (rLength == p->MinRowLength(bHorz))
                            nAtMin++;
                    }
                }
            }
            // The loop above sets the depth just for bars it gets to, and the all-at-minimum
            // branch sets none, so the depth is written here for the whole row.
            for (CExtControlBar* p : bars)
                p->RowDepth(bHorz) = nCommonDepth;
        }
    }

    // 8. The row's bars side by side from the row start.
    HDWP hDWP = ::BeginDeferWindowPos((int)row.size());
    CRect rcDockWnd;
    pDockBar->GetWindowRect(&rcDockWnd);
    LONG nOffset = 0;
    for (int i : row) {
        CControlBar* pBar = (CControlBar*)arr[i];
        CRect rcBar;
        pBar->GetWindowRect(&rcBar);
        // Turns screen coordinates into offsets from the dock bar's corner, the measure nOffset is
        // kept in.
        rcBar.OffsetRect(-rcDockWnd.left, -rcDockWnd.top);
        const CRect rcOld = rcBar;
        if (IsResizable(pBar)) {
            const CSize size = bHorz ? ((CExtControlBar*)pBar)->m_sizeDockedH : ((CExtControlBar*)pBar)->m_sizeDockedV;
            rcBar.right = rcBar.left + size.cx;
            rcBar.bottom = rcBar.top + size.cy;
        }
        if ((bHorz ? rcBar.left : rcBar.top) != nOffset) {
            if (bHorz)
                rcBar.OffsetRect(nOffset - rcBar.left, 0);
            else
                rcBar.OffsetRect(0, nOffset - rcBar.top);
        }
        // Windows already in place are left alone. If a deferral fails the handle becomes NULL,
        // and both the later bars and the final call then skip it.
        if (rcBar != rcOld && hDWP != NULL)
            hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        nOffset += bHorz ? rcBar.Width() : rcBar.Height();
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    return CalcDesiredSize(bHorz);
}

void CExtControlBar::OnRepositionSingleChild(int cx, int cy, bool bRedraw)
{
    if (!(m_nStateFlagsExt & stateRepositionChild) || GetSafeHwnd() == NULL)
        return;
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hChild == NULL)
        return;
    CRect rcTarget(0, 0, cx, cy);
    // A negative width or height means that the caller gives no size, and the current client area
    // is used.
    if (cx < 0 || cy < 0)
        GetClientRect(&rcTarget);
    if (IsFloating())
        rcTarget.DeflateRect(1, 1);
    CRect rcChild;
    ::GetWindowRect(hChild, &rcChild);
    ScreenToClient(&rcChild);
    // Moving the child just when its rectangle differs saves needless size messages and
    // repainting.
    if (rcChild != rcTarget)
        ::MoveWindow(hChild, rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), bRedraw);
}

void CExtControlBar::RememberRowPosition()
{
    ROW_POSITION_DATA* pData = GetRowPositionData();
    CExtDockOuterBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockOuterBar, m_pDockBar);
    if (pData == NULL || pDockBar == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetWindowRect(&rc);
    pDockBar->ScreenToClient(&rc);
    pData->m_rcRow = rc;
    const bool bHorz = pDockBar->IsHorizontal();
    // The length goes into the slot for the present orientation, so the one remembered for the
    // other orientation survives.
    pData->RememberedLength(bHorz) = bHorz ? rc.Width() : rc.Height();
    pDockBar->PromoteRowOrder(this);
}

void CExtControlBar::ResetRowPosition()
{
    ROW_POSITION_DATA* pData = GetRowPositionData();
    if (pData != NULL)
        pData->Reset();
}
