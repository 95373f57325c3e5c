// The group's own layout: its children in columns as high as the group
// row leaves them, the collapsed group button, measuring and the
// rectangle setter that lays the content out again.
#include "ExtRibbonButtonGroup.h"

#include <algorithm>

#include "ExtPaintManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {

// A top-level group is never narrower; a collapsed one never narrower than
// its own minimum.
const int kMinGroupWidth = 40;
const int kMinCollapsedWidth = 45;

// Clears the rectangle setter's guard bit however the layout ends.
class InLayoutGuard {
public:
    // Holds a reference to the flags, so they must outlive the guard. Guards must not nest on one
    // group: the inner one would clear the bit while the outer layout is still running, which is
    // why SetRect tests the bit first.
    explicit InLayoutGuard(DWORD& dwFlags) : m_dwFlags(dwFlags)
    {
        m_dwFlags |= CExtRibbonButtonGroup::groupFlagInLayout;
    }
    ~InLayoutGuard() { m_dwFlags &= ~(DWORD)CExtRibbonButtonGroup::groupFlagInLayout; }

private:
    DWORD& m_dwFlags;
};

}  // namespace

// Stacks the icon area above the caption. A 16 by 16 icon counts as 32 by 32 and gives an area of
// 36 by 38; with a caption of 50 by 30 and no margins the button is 60 by 68. A caption 20 wide
// would give 36, raised to 45. Without an icon only the caption sets the height.
CSize CExtRibbonButtonGroup::CalcCollapsedSize(CDC& dc)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return CSize(0, 0);
    int a = 0, b = 0;
    CExtCmdIcon* pIcon = g_PaintManagerHolder->GetRibbonButtonLargeIcon(this);
    if (pIcon != NULL && !pIcon->IsEmpty()) {
        const CSize sizeIcon = pIcon->GetSize();
        a = std::max<int>(sizeIcon.cx, 32) + 4;
        b = std::max<int>(sizeIcon.cy, 32) + 6;
    }
    const CSize sizeCaption = MeasureCaptionWithArrow(dc);
    const CRect rcMargins = GetRibbonMargins();
    const int nWidth = std::max<int>(sizeCaption.cx + 10, a) + rcMargins.left + rcMargins.right;
    return CSize(std::max(nWidth, kMinCollapsedWidth), b + sizeCaption.cy);
}

CSize CExtRibbonButtonGroup::LayoutCollapsed(CDC& dc, CPoint& ptOrigin, bool bPlace, int nBefore, int nAfter)
{
    const CSize size = CalcCollapsedSize(dc);
    // SetRectImpl stores the rectangle without starting a layout of the children. While SetRect is
    // running, the rectangle it was given stays as it is.
    if (bPlace && (m_dwGroupFlags & groupFlagInLayout) == 0)
        SetRectImpl(CRect(ptOrigin, size) + CPoint(nBefore, 0));
    // The caller adds the returned width on top: a collapsed group is
    // followed by one more gap of its spacing.
    ptOrigin.x += nBefore + nAfter;
    return CSize(size.cx + nBefore + nAfter, size.cy);
}

void CExtRibbonButtonGroup::ParkLauncher(CDC& dc, CExtBarButton& launcher, bool bPlace)
{
    const CSize size = launcher.MeasureRibbonButton(dc, -1);
    if (!bPlace)
        return;
    launcher.SetWrap(wrapFloat, true);
    // The stored size is what counts: LayoutCaption reads it back later, when it moves the
    // launcher into the caption band and shows it.
    launcher.SetRectImpl(CRect(CPoint(0, 0), size));
    launcher.SetVisible(false);
}

// During the first placing run this enters SetRect, which lays the children out a second time from
// the group's final corner. In that second run the guard bit is set and the call returns at once,
// which ends the recursion.
void CExtRibbonButtonGroup::PlaceSelf(const CPoint& ptOrigin, int nBefore, const CSize& size)
{
    SetRect(CRect(ptOrigin + CPoint(nBefore, 0), size));
}

// Stacks children downwards and opens a new column when the next one would not fit. Without bPlace
// it only adds up sizes and leaves rectangles and wrap flags alone. With bPlace the wrap flags
// record where columns end, and OnAfterLayout depends on them.
CSize CExtRibbonButtonGroup::LayoutGroup(CDC& dc, CPoint& ptOrigin, bool bPlace)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return CSize(0, 0);
    const int nBefore = GetGroupSpacing(true);
    const int nAfter = GetGroupSpacing(false);
    CRect rcMargins = GetRibbonMargins();
    if (IsPageCaptionAtTop())
        rcMargins.top += GetPageCaptionHeight();
    else
        rcMargins.bottom += GetPageCaptionHeight();
    if (IsCollapsed())
        return LayoutCollapsed(dc, ptOrigin, bPlace, nBefore, nAfter);

    // The height a column may fill is the page's group row less the margins, which by now include
    // the caption band at the top or bottom.
    const int nInnerHeight = GetPageGroupsRowHeight() - rcMargins.top - rcMargins.bottom;
    const int yTop = ptOrigin.y + rcMargins.top;
    int x = ptOrigin.x + rcMargins.left + nBefore;
    int y = yTop;
    int nColumnHeight = 0, nColumnWidth = 0, nTallest = 0, nFinished = 0;
    CExtBarButton* pPrevious = NULL;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild == NULL)
            continue;
        // Clears the flags of an earlier layout, before the visibility test so that hidden
        // children lose theirs too. A stale flag would split a column in the second pass.
        if (bPlace)
            pChild->SetWrap(wrapFloat, false);
        if (!IsShown(pChild))
            continue;
        if (IsLauncher(pChild)) {
            ParkLauncher(dc, *pChild, bPlace);
            continue;
        }
        // Closes the running column and adds its width and the separator's own to nFinished. The
        // previous child is flagged as a column end, so the second pass finishes that column
        // before it meets the separator.
        if (pChild->IsSeparator()) {
            nTallest = std::max(nTallest, nColumnHeight);
            const CRect rcSep = pChild->GetRibbonMargins();
            const int nSepThickness = pChild->GetRibbonSeparatorSize(true);
            x += nColumnWidth;
            y = yTop;
            nFinished += nColumnWidth + rcSep.left + rcSep.right + nSepThickness;
            nColumnHeight = nColumnWidth = 0;
            if (bPlace) {
                pChild->SetWrap(wrapFloat, true);
                if (pPrevious != NULL)
                    pPrevious->SetWrap(wrapFloat, true);
                pChild->SetRectImpl(CRect(CPoint(x + rcSep.left - nBefore, y + rcSep.top),
                                          CSize(nSepThickness, separatorLength)));
                pPrevious = pChild;
            }
            x += rcSep.left + rcSep.right + nSepThickness;
            continue;
        }
        // The measure holds the child's margins once; they count again
        // around it.
        const CSize size = pChild->MeasureRibbonButton(dc, -1);
        const CRect rcM = pChild->GetRibbonMargins();
        const int nFullHeight = rcM.top + rcM.bottom + size.cy;
        // With an inner height of 66, three children of 22 fill a column exactly and the fourth
        // opens the next one. A child taller than the whole column still gets placed, in a column
        // of its own.
        if (nColumnHeight + nFullHeight > nInnerHeight) {
            nTallest = std::max(nTallest, nColumnHeight);
            x += nColumnWidth;
            nFinished += nColumnWidth;
            y = yTop;
            nColumnWidth = rcM.left + rcM.right + size.cx;
            nColumnHeight = nFullHeight;
            // The flag belongs on the child that ended the old column. If the very first child is
            // already too tall there is none, and it is flagged itself.
            if (bPlace)
                (pPrevious != NULL ? pPrevious : pChild)->SetWrap(wrapFloat, true);
        } else {
            nColumnWidth = std::max<int>(nColumnWidth, rcM.left + rcM.right + size.cx);
            nColumnHeight += nFullHeight;
            nTallest = std::max(nTallest, nColumnHeight);
        }
        if (bPlace) {
            // Taking nBefore off again makes the second run come out right. With origin 100,
            // spacing 2 and left margin 3 the group goes to 102; the second run starts there,
            // reaches x = 107 and puts a child without margins at 105, the group's left plus its
            // margin.
            pChild->SetRect(CRect(CPoint(x + rcM.left - nBefore, y + rcM.top), size));
            pPrevious = pChild;
        }
        y += nFullHeight;
    }
    // The last column has no successor to flag its end, so it is done here; otherwise an aligning
    // second pass would never finish it.
    if (bPlace && pPrevious != NULL)
        pPrevious->SetWrap(wrapFloat, true);
    nTallest = std::max(nTallest, nColumnHeight);
    int nWidth = nFinished + nColumnWidth + rcMargins.left + rcMargins.right;
    const int nHeight = nTallest - 2 + rcMargins.top + rcMargins.bottom;
    // Nested groups may be narrower than the minimum.
    if (GetParentButtonImpl() == NULL)
        nWidth = std::max(nWidth, kMinGroupWidth);
    if (bPlace)
        PlaceSelf(ptOrigin, nBefore, CSize(nWidth, nHeight));
    return CSize(nWidth + nBefore + nAfter, nHeight);
}

// Fills rows from left to right. A row ends where the child's rule for its current wrap state is
// flagged, or at a separator; width plays no part in breaking rows.
CSize CExtRibbonButtonToolGroup::LayoutGroup(CDC& dc, CPoint& ptOrigin, bool bPlace)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return CSize(0, 0);
    const int nBefore = GetGroupSpacing(true);
    const int nAfter = GetGroupSpacing(false);
    CRect rcMargins = GetRibbonMargins();
    // Only a band at the top moves the rows down; one at the bottom is not part of the height
    // worked out here.
    if (IsPageCaptionAtTop())
        rcMargins.top += GetPageCaptionHeight();
    if (IsCollapsed())
        return LayoutCollapsed(dc, ptOrigin, bPlace, nBefore, nAfter);

    // Every row starts at the same left edge, and every child is moved
    // left by the spacing as the group's children are, so that the
    // setter's second run puts the rows at the group's left + L.
    const int xRow = ptOrigin.x + rcMargins.left + nBefore;
    int x = xRow;
    int y = ptOrigin.y + rcMargins.top;
    int nRowWidth = 0, nWidest = 0, nRowHeight = 0, nFinished = 0;
    bool bRowEnded = false;
    CExtBarButton* pPrevious = NULL;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (!IsShown(pChild))
            continue;
        if (IsLauncher(pChild)) {
            ParkLauncher(dc, *pChild, bPlace);
            continue;
        }
        // Ends a row that is still open and adds its height; after a flagged row end nRowHeight is
        // already 0, so nothing is counted twice. The rule's length does not enter nWidest and so
        // never widens the group.
        if (pChild->IsSeparator()) {
            const CRect rcSep = pChild->GetRibbonMargins();
            const int nSepThickness = pChild->GetRibbonSeparatorSize(false);
            x = xRow;
            y += nRowHeight;
            nFinished += nRowHeight;
            nRowWidth = nRowHeight = 0;
            bRowEnded = true;
            if (bPlace) {
                pChild->SetWrap(wrapFloat, true);
                if (pPrevious != NULL)
                    pPrevious->SetWrap(wrapFloat, true);
                pChild->SetRectImpl(CRect(CPoint(x + rcSep.left - nBefore, y + rcSep.top),
                                          CSize(separatorLength, nSepThickness)));
                pPrevious = pChild;
            }
            y += nSepThickness + rcSep.top + rcSep.bottom;
            nFinished += nSepThickness + rcSep.top + rcSep.bottom;
            continue;
        }
        const CSize size = pChild->MeasureRibbonButton(dc, -1);
        const bool bRowEnd = pChild->GetRibbonRuleFlag(pChild->RibbonILV_GetWrap()) != 0;
        const CRect rcM = pChild->GetRibbonMargins();
        const int nFullWidth = rcM.left + rcM.right + size.cx;
        const int nFullHeight = rcM.top + rcM.bottom + size.cy;
        nRowWidth += nFullWidth;
        nWidest = std::max(nWidest, nRowWidth);
        nRowHeight = std::max(nRowHeight, nFullHeight);
        if (bPlace) {
            pChild->SetRect(CRect(CPoint(x + rcM.left - nBefore, y + rcM.top), size));
            // Copies the rule's row end into the wrap flag, which is what OnAfterLayout reads to
            // find the rows.
            pChild->SetWrap(wrapFloat, bRowEnd);
            pPrevious = pChild;
        }
        if (bRowEnd) {
            y += nRowHeight;
            nFinished += nRowHeight;
            x = xRow;
            nRowWidth = nRowHeight = 0;
            bRowEnded = true;
        } else {
            x += nFullWidth;
            bRowEnded = false;
        }
    }
    if (bPlace && pPrevious != NULL)
        pPrevious->SetWrap(wrapFloat, true);
    // Adds the last row when no flagged child closed it.
    if (!bRowEnded)
        nFinished += nRowHeight;
    const int nHeight = nFinished - 1 + rcMargins.top + rcMargins.bottom;
    int nWidth = nWidest + rcMargins.left + rcMargins.right;
    if (GetParentButtonImpl() == NULL)
        nWidth = std::max(nWidth, kMinGroupWidth);
    if (bPlace)
        PlaceSelf(ptOrigin, nBefore, CSize(nWidth, nHeight));
    return CSize(nWidth + nBefore + nAfter, nHeight);
}

// The level matters only on the quick access toolbar; elsewhere the collapsed state decides the
// size. The origin is a throwaway, since a collapsed layout moves it.
CSize CExtRibbonButtonGroup::MeasureRibbonButton(CDC& dc, int nLevel)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0 || GetRibbonNodeImpl() == NULL)
        return CSize(0, 0);
    if (IsOnQuickAccess())
        return CExtRibbonButton::MeasureRibbonButton(dc, nLevel);
    CPoint ptOrigin(0, 0);
    return LayoutGroup(dc, ptOrigin, false);
}

// Placing a group by its setter also places its content. The rectangle is stored first, because
// the layout starts from its top left corner.
void CExtRibbonButtonGroup::SetRect(const RECT& rc)
{
    if ((m_dwGroupFlags & groupFlagInLayout) != 0)
        return;
    InLayoutGuard guard(m_dwGroupFlags);
    SetRectImpl(rc);
    // The callback is a plain function pointer, so the lambda can capture nothing and gets the
    // group back through its argument.
    WithMeasureDC(*this, [](CExtBarButton& button, CDC& dc) {
        CExtRibbonButtonGroup& group = static_cast<CExtRibbonButtonGroup&>(button);
        CPoint ptOrigin = group.GetRect().TopLeft();
        // The computed size is dropped: the group keeps the rectangle it was given, even where
        // that is larger than the content needs.
        group.LayoutGroup(dc, ptOrigin, true);
    });
}
