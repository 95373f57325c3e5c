// The second layout pass of groups and tool groups, after the page has
// stretched them to the row height: columns or rows centred and spread
// over the content height, then the caption band with its launchers.
#include "ExtRibbonButtonGroup.h"

#include <algorithm>

#include "ExtBarTextFieldButton.h"
#include "ExtPaintManager.h"
#include "ExtRibbonPage.h"

// Moves through SetRect, so a nested group lays its own children out again at the new place. With
// no shift the setter is skipped, but the second pass still runs.
void CExtRibbonButtonGroup::ShiftAndFinish(CDC& dc, CExtBarButton& child, int dx, int dy)
{
    if (dx != 0 || dy != 0) {
        CRect rc = child.GetRect();
        rc.OffsetRect(dx, dy);
        child.SetRect(rc);
    }
    // Has to follow the move: the setter of a nested group rebuilds its plain columns or rows,
    // which would undo the alignment done by this pass.
    child.OnAfterLayout(dc);
}

// Works on the wrap flags that LayoutGroup set: sizes are gathered until a child carries the flag,
// then the whole column is shifted at once. Without alignment flags each shown child only gets its
// own second pass.
void CExtRibbonButtonGroup::OnAfterLayout(CDC& dc)
{
    BYTE nCenter = 0, nDistribute = 0;
    GetAlignmentFlags(nCenter, nDistribute);
    const bool bAlign = nCenter != 0 || nDistribute != 0;
    const CRect rcContent = GetContentRect();
    int nColumnStart = 0, nWidest = 0, nHeightSum = 0, nCount = 0;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (!IsShown(pChild) || IsLauncher(pChild)) {
            if (bAlign && i == nColumnStart)
                nColumnStart = i + 1;
            continue;
        }
        // LayoutGroup gave the separator a fixed length; it is fitted to the content height here.
        // It also cuts the columns, so the next one starts behind it with fresh sums.
        if (pChild->IsSeparator()) {
            CRect rc = pChild->GetRect();
            if (rc.top != rcContent.top || rc.bottom != rcContent.bottom) {
                rc.top = rcContent.top;
                rc.bottom = rcContent.bottom;
                pChild->SetRectImpl(rc);
            }
            if (bAlign) {
                nColumnStart = i + 1;
                nWidest = nHeightSum = nCount = 0;
            }
            continue;
        }
        if (!bAlign) {
            pChild->OnAfterLayout(dc);
            continue;
        }
        const CRect rcChild = pChild->GetRect();
        nWidest = std::max(nWidest, rcChild.Width());
        nHeightSum += rcChild.Height();
        nCount++;
        // The flag marks the last child of a column. With alignment on, cells get their second
        // pass only when this flag closes their column, so LayoutGroup must flag the last placed
        // child too.
        if (!pChild->IsWrap(wrapFloat))
            continue;
        int nGap = 0, y = 0;
        if (nDistribute != 0) {
            // The free height is shared by the gaps above, between and below the cells. Content
            // height 66 with two cells of 22 leaves 22 for three gaps, so nGap is 7 and the cells
            // start 7 and 36 below the top. A column that is too tall gets no gaps and starts at
            // the top.
            nGap = std::max(0, ::MulDiv(rcContent.Height() - nHeightSum, 1, nCount + 1));
            y = rcContent.top + nGap;
        }
        for (int j = nColumnStart; j <= i; j++) {
            CExtBarButton* pCell = GetChildButton(j);
            if (!IsShown(pCell) || IsLauncher(pCell))
                continue;
            const CRect rcCell = pCell->GetRect();
            // Centres against the widest cell of the column, not against the group: in a column 60
            // wide a cell of 40 moves 10 to the right.
            const int dx = nCenter != 0 ? (nWidest - rcCell.Width()) / 2 : 0;
            const int dy = nDistribute != 0 ? y - rcCell.top : 0;
            ShiftAndFinish(dc, *pCell, dx, dy);
            if (nDistribute != 0)
                y += rcCell.Height() + nGap;
        }
        nColumnStart = i + 1;
        nWidest = nHeightSum = nCount = 0;
    }
    LayoutCaption(dc);
}

// The first loop, run only for distribution, adds up the rows to find the gap; the second gathers
// each row up to its wrap flag and then shifts its cells. y is the running top of the next row or
// separator and is used only when distributing.
void CExtRibbonButtonToolGroup::OnAfterLayout(CDC& dc)
{
    BYTE nCenterRows = 0, nDistributeRows = 0, nCenterInRow = 0;
    GetRowAlignmentFlags(nCenterRows, nDistributeRows, nCenterInRow);
    const bool bAnyFlag = nCenterRows != 0 || nDistributeRows != 0 || nCenterInRow != 0;
    const bool bUsesContent = nCenterRows != 0 || nDistributeRows != 0;
    const CRect rcContent = bUsesContent ? GetContentRect() : CRect(0, 0, 0, 0);
    // Separators pass this test, so both loops have to treat them on their own.
    const auto isCell = [](CExtBarButton* pButton) { return IsShown(pButton) && !IsLauncher(pButton); };

    int nGap = 0, y = 0;
    bool bAllTextFields = true;
    if (nDistributeRows != 0) {
        int nSum = 0, nRows = 0, nSeparators = 0, nTallest = 0;
        for (int i = 0; i < GetChildButtonCount(); i++) {
            CExtBarButton* pChild = GetChildButton(i);
            if (!isCell(pChild))
                continue;
            if (pChild->IsSeparator()) {
                nSum += pChild->GetRect().Height();
                nSeparators++;
                continue;
            }
            if (!pChild->IsKindOf(RUNTIME_CLASS(CExtBarTextFieldButton)))
                bAllTextFields = false;
            nTallest = std::max(nTallest, pChild->GetRect().Height());
            // A row counts with its tallest child, added once at the flagged child that ends it.
            if (pChild->IsWrap(wrapFloat)) {
                nSum += nTallest;
                nRows++;
                nTallest = 0;
            }
        }
        // Separators take a gap of their own like rows do: two rows and one separator share the
        // free height among four gaps.
        nGap = ::MulDiv(rcContent.Height() - nSum, 1, nRows + nSeparators + 1);
        y = nGap > 0 ? rcContent.top + nGap : rcContent.top;
    }
    int nRowGap = 0;
    // Matters only with distribution, since y and nRowGap are not read otherwise. Nested groups,
    // and groups holding nothing but text fields, keep the plain even gaps.
    if ((!bAllTextFields || nDistributeRows == 0) && GetParentButtonImpl() == NULL) {
        y += g_PaintManagerHolder->RibbonGetToolGroupSpacing(this);
        nRowGap = g_PaintManagerHolder->RibbonGetToolGroupGap(this);
    }

    int nRowStart = 0, nRowWidth = 0, nTallest = 0;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (!isCell(pChild)) {
            if (i == nRowStart)
                nRowStart = i + 1;
            continue;
        }
        if (pChild->IsSeparator()) {
            CRect rc = pChild->GetRect();
            const CRect rcOld = rc;
            if (nDistributeRows != 0)
                rc.OffsetRect(0, y - rc.top);
            // Fits the rule to the content width in place of the fixed length it was laid out
            // with.
            if (bUsesContent) {
                rc.left = rcContent.left;
                rc.right = rcContent.right;
            }
            if (rc != rcOld)
                pChild->SetRectImpl(rc);
            if (nDistributeRows != 0)
                y += rc.Height() + nGap;
            nRowStart = i + 1;
            nRowWidth = nTallest = 0;
            continue;
        }
        if (!bAnyFlag) {
            pChild->OnAfterLayout(dc);
            continue;
        }
        const CRect rcM = pChild->GetRibbonMargins();
        nRowWidth += rcM.left + pChild->GetRect().Width() + rcM.right;
        nTallest = std::max(nTallest, pChild->GetRect().Height());
        if (!pChild->IsWrap(wrapFloat))
            continue;
        // The row width includes the margins of its children, so the row moves as one block:
        // content width 120 and a row of 80 give every cell a shift of 20.
        const int dx = nCenterRows != 0 ? (rcContent.Width() - nRowWidth) / 2 : 0;
        for (int j = nRowStart; j <= i; j++) {
            CExtBarButton* pCell = GetChildButton(j);
            if (!isCell(pCell) || pCell->IsSeparator())
                continue;
            const CRect rcCell = pCell->GetRect();
            int dy = nCenterInRow != 0 ? (nTallest - rcCell.Height()) / 2 : 0;
            // Replaces the cell's old top by the row's y while keeping the centring offset: in a
            // row 24 high a cell of 20 ends up at y + 2.
            if (nDistributeRows != 0)
                dy += y - rcCell.top;
            ShiftAndFinish(dc, *pCell, dx, dy);
        }
        if (nDistributeRows != 0)
            y += nRowGap + nGap + nTallest;
        nRowStart = i + 1;
        nRowWidth = nTallest = 0;
    }
    LayoutCaption(dc);
}

// Launchers are filled in from the right edge and the caption takes what is left of the band. The
// caption rectangle is emptied first, so each early return leaves no caption.
void CExtRibbonButtonGroup::LayoutCaption(CDC& dc)
{
    m_rcCaption.SetRectEmpty();
    if (IsCollapsed() || !HasCaption())
        return;
    CExtRibbonPage* pPage = GetRibbonPage();
    if (pPage == NULL)
        return;
    if (pPage->HidesGroupCaptionsInPopup(this))
        return;
    const CRect rcGroup = GetRect();
    const CRect rcBand = GetCaptionBandRect();
    int nEdge = rcGroup.right;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        // Tests the hidden style rather than visibility, because ParkLauncher has left the
        // launchers invisible.
        if (!IsLauncher(pChild) || (pChild->GetStyle() & styleHidden) != 0)
            continue;
        pChild->SetVisible(true);
        const CSize size = pChild->GetRect().Size();
        // The size is the one ParkLauncher stored. With the group's right edge at 200, launchers
        // 14 wide get left edges 182 and 164.
        const CRect rc(CPoint(nEdge - 4 - size.cx, rcBand.top + (rcBand.Height() - size.cy) / 2), size);
        if (rc.left <= rcGroup.left) {
            // One that does not fit is hidden rather than shown where the
            // columns parked it.
            pChild->SetVisible(false);
            break;
        }
        pChild->SetRect(rc);
        pChild->OnAfterLayout(dc);
        nEdge = rc.left;
    }
    m_rcCaption = CRect(rcGroup.left, rcBand.top, nEdge, rcBand.bottom);
}
