// Measuring the row of groups of a ribbon page and placing it; placing the
// tabs, shrunk when they do not fit, and the buttons at the right of the
// tab band.
#include "ExtRibbonPage.h"

#include <algorithm>
#include <vector>

#include "ExtRibbonButton.h"

namespace {
// Each tab narrower than this keeps its width when the tabs are shrunk.
constexpr int kTabShrinkFloor = 20;
// The separator alpha from which the tab separators show at all.
constexpr int kTabSeparatorAlphaMin = 64;

// Stricter than IsHiddenButton: the button must also be visible now, so an invisible one takes no
// room in the row or the tab band.
bool IsPlacedButton(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
}
} // namespace

// Lays the groups out from left to right and answers the row's size with margins. Groups of 100 by
// 80 and 60 by 84, with margins of 3 at the sides and 2 above and below, give 166 by 88. A row
// that is not expanded answers 0 by 0.
CSize CExtRibbonPage::CalcGroupsRowSize(CDC& dc, CPoint ptOrigin, bool bPlace, int* pnCount)
{
    CSize size(0, 0);
    int nCount = 0;
    if (IsRibbonExpanded()) {
        const CRect rcMargins = GetGroupMargins();
        // The first group starts inside the margins; the margins themselves are added to the size
        // after the loop.
        ptOrigin.Offset(rcMargins.left, rcMargins.top);
        for (int i = 0; i < (int)m_arrGroupButtons.GetSize(); i++) {
            CExtRibbonButtonGroup* pGroup = m_arrGroupButtons[i];
            if (!IsPlacedButton(pGroup))
                continue;
            // A collapsed group moves the origin on by its spacings itself;
            // the row width counts only what it answers.
            const CSize sizeGroup = pGroup->LayoutGroup(dc, ptOrigin, bPlace);
            ptOrigin.x += sizeGroup.cx;
            size.cx += sizeGroup.cx;
            size.cy = std::max(size.cy, sizeGroup.cy);
            nCount++;
        }
        size.cx += rcMargins.left + rcMargins.right;
        size.cy += rcMargins.top + rcMargins.bottom;
    }
    // A count of 0 lets AdaptButtonwise give up at once, as no level could change an empty row.
    if (pnCount != NULL)
        *pnCount = nCount;
    return size;
}

// Finishes the row after the adaptation: a group keeps its left and right edges, and only its top
// and bottom are fitted to the work rectangle. In a row that is not expanded the groups are made
// invisible.
void CExtRibbonPage::PlaceGroups(CDC& dc, const CRect& rcGroups)
{
    if (!IsRibbonExpanded()) {
        for (int i = 0; i < (int)m_arrGroupButtons.GetSize(); i++) {
            if (m_arrGroupButtons[i] != NULL)
                m_arrGroupButtons[i]->SetVisible(false);
        }
    } else {
        const CRect rcMargins = GetGroupMargins();
        for (int i = 0; i < (int)m_arrGroupButtons.GetSize(); i++) {
            CExtRibbonButtonGroup* pGroup = m_arrGroupButtons[i];
            if (!IsPlacedButton(pGroup))
                continue;
            CRect rc = pGroup->GetRect();
            rc.top = rcGroups.top + rcMargins.top;
            rc.bottom = rcGroups.bottom - rcMargins.bottom;
            // The rectangle is set first, so that OnAfterLayout finds the group at its final
            // place.
            pGroup->SetRectImpl(rc);
            pGroup->OnAfterLayout(dc);
        }
    }
    // Captured looks show the old places: they are taken again.
    for (int i = 0; i < GetButtonsCount(); i++) {
        if (CExtBarButton* pButton = GetButton(i))
            pButton->ResetAnimationImages();
    }
}

// The right buttons are placed first and cut their widths off the band; the tabs share what
// remains. The caller's rectangle is changed by this.
void CExtRibbonPage::PlaceTabAndRightButtons(CDC& dc, CRect& rcBand)
{
    // Cleared first, because the method can return early when the tabs fit.
    m_nTabSeparatorAlpha = 0;
    const int nBandHeight = rcBand.Height();
    // Walked from the end, so the last button of the array sits at the right edge.
    for (int i = (int)m_arrRightButtons.GetSize() - 1; i >= 0; i--) {
        CExtBarButton* pButton = m_arrRightButtons[i];
        if (!IsPlacedButton(pButton))
            continue;
        const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
        // Centres the button: in a band of 24, a button of 16 starts 4 below the top.
        const int nTop = rcBand.top + (nBandHeight - size.cy) / 2;
        pButton->SetRect(CRect(rcBand.right - size.cx, nTop, rcBand.right, nTop + size.cy));
        pButton->OnAfterLayout(dc);
        rcBand.right -= size.cx;
    }

    const int nAvailable = rcBand.Width();
    const int nTabBottom = rcBand.bottom + GetTabBandExtraHeight();
    std::vector<CExtBarButton*> tabs;
    std::vector<int> widths;
    for (int i = 0; i < (int)m_arrTabButtons.GetSize(); i++) {
        CExtBarButton* pTab = (CExtBarButton*)m_arrTabButtons[i];
        if (!IsPlacedButton(pTab))
            continue;
        // Both vectors hold only the placed tabs and share their index, so widths can shrink
        // without another look at the array.
        tabs.push_back(pTab);
        widths.push_back(pTab->CalculateLayout(dc, CSize(10, nBandHeight), true).cx);
    }
    // Places the tabs side by side by their current widths and answers the total. It runs again
    // after each round of shrinking.
    const auto placeTabs = [&]() {
        int x = rcBand.left;
        int nTotal = 0;
        for (size_t i = 0; i < tabs.size(); i++) {
            tabs[i]->SetRect(CRect(x, rcBand.top, x + widths[i], nTabBottom));
            tabs[i]->OnAfterLayout(dc);
            x += widths[i];
            nTotal += widths[i];
        }
        return nTotal;
    };
    const int nTotalStart = placeTabs();
    int nShrinkable = (int)std::count_if(widths.begin(), widths.end(), [](int w) { return w >= kTabShrinkFloor; });
    if (nShrinkable == 0 || nTotalStart <= nAvailable)
        return;
    int nTotal = nTotalStart;
    // Takes the excess off in rounds. Widths 60, 50 and 22 in a room of 100 exceed it by 32, a
    // share of 10 with 2 over: they become 49, 39 and 20. The next round takes 4 from each of the
    // first two, giving 45, 35 and 20.
    while (nTotal > nAvailable && nShrinkable > 0) {
        const int nExcess = nTotal - nAvailable;
        const int nShare = nExcess / nShrinkable;
        int nRemainder = nExcess % nShrinkable;
        if (nShare == 0 && nRemainder == 0)
            break;
        for (int& w : widths) {
            if (w <= kTabShrinkFloor)
                continue;
            int nLoss = nShare;
            // The division's remainder goes out one pixel at a time to the first tabs that can
            // shrink, so no pixel of the excess is lost.
            if (nRemainder > 0) {
                nLoss++;
                nRemainder--;
            }
            // The floor can swallow part of a tab's share, which is why the total is taken again
            // and another round may follow.
            w = std::max(kTabShrinkFloor, w - nLoss);
        }
        nTotal = placeTabs();
        nShrinkable = (int)std::count_if(widths.begin(), widths.end(), [](int w) { return w > kTabShrinkFloor; });
    }
    // A negative width would push the formula below past 255, too much for a BYTE.
    if (nAvailable <= 0) {
        m_nTabSeparatorAlpha = 255;
        return;
    }
    // Compares the room with the total before shrinking, so the separators grow stronger the more
    // the tabs were squeezed. A room of 100 for 132 gives 62, which stays under the threshold; 100
    // for 200 gives 127. The divisor is above 0 here, as it exceeds a positive room.
    const int nAlpha = 255 - ::MulDiv(nAvailable, 255, nTotalStart);
    if (nAlpha > kTabSeparatorAlphaMin)
        m_nTabSeparatorAlpha = (BYTE)nAlpha;
}
