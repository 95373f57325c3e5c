// The whole layout of a ribbon page: the bands above and below the group
// row, the adaptation that lowers levels and collapses groups until the row
// fits (group-wise or button-wise), then placement of groups, galleries,
// tabs and right buttons.
#include "ExtRibbonPage.h"

#include <algorithm>

#include "ExtRibbonButton.h"

// One adaptation run: measures the row at the origin with placement and
// records a fit.
struct CExtRibbonPage::GroupFitPass {
    CExtRibbonPage& page;
    CDC& dc;
    CRect& rcWork;
    int nWidth;
    bool bGrowRect = true;
    int nCount = 0;

    // True when the row fits; the work rectangle grows to the row's height.
    bool Measure()
    {
        const CSize size = page.CalcGroupsRowSize(dc, CPoint(0, 0), true, &nCount);
        if (bGrowRect)
            rcWork.bottom = std::max(rcWork.bottom, rcWork.top + size.cy);
        m_nMeasured = size.cx;
        return size.cx <= nWidth;
    }
    int m_nMeasured = 0;
};

bool CExtRibbonPage::AdaptGroupwise(CDC& dc, CRect& rcWork, bool& bPlace)
{
    const int nWidth = rcWork.Width();
    int nStart = m_nLevelHighest;
    if (m_nLastWidth != layoutCacheUnset) {
        if (nWidth == m_nLastWidth)
            return true;
        if (nWidth < m_nLastWidth) {
            if (nWidth >= m_nFittedWidth) {
                m_nLastWidth = nWidth;
                return true;
            }
            nStart = m_nLastLevel;
        } else {
            ResetLayoutCache();
        }
    }
    GroupFitPass pass{*this, dc, rcWork, nWidth};
    const auto fitted = [&](int nLevel) {
        m_nLastLevel = nLevel;
        m_nLastWidth = nWidth;
        m_nFittedWidth = pass.m_nMeasured;
        bPlace = true;
        return true;
    };
    for (;;) {
        const bool bCollapse = (m_nGroupLayoutFlags & groupLayoutSecondPass) != 0;
        const int nGroups = (int)m_arrGroupButtons.GetSize();
        for (int nLevel = nStart; nLevel >= m_nLevelLowest; nLevel--) {
            if (nLevel == nStart) {
                // The first step gives every group the level, then measures once.
                for (int i = nGroups - 1; i >= 0; i--)
                    ApplyGroupLevel(m_arrGroupButtons[i], nLevel, bCollapse);
                if (pass.Measure())
                    return fitted(nLevel);
                continue;
            }
            for (int i = nGroups - 1; i >= 0; i--) {
                if (ApplyGroupLevel(m_arrGroupButtons[i], nLevel, bCollapse) != 0 && pass.Measure())
                    return fitted(nLevel);
            }
        }
        if (bCollapse) {
            // Even collapsed nothing fits: the groups stay as they are.
            bPlace = true;
            m_nLastWidth = nWidth;
            return true;
        }
        m_nGroupLayoutFlags |= groupLayoutSecondPass;
        m_nLastLevel = m_nLevelHighest;
        nStart = m_nLevelHighest;
    }
}

bool CExtRibbonPage::AdaptButtonwise(CDC& dc, CRect& rcWork, bool& bPlace)
{
    GroupFitPass pass{*this, dc, rcWork, rcWork.Width()};
    for (int nPass = 0; nPass < 2; nPass++) {
        const bool bCollapse = nPass == 1;
        if (bCollapse)
            m_nGroupLayoutFlags |= groupLayoutSecondPass;
        pass.bGrowRect = !bCollapse;
        for (int nLevel = m_nLevelHighest; nLevel >= m_nLevelLowest; nLevel--) {
            for (;;) {
                const int nChanged = ApplyLevelStep(NULL, nLevel, 1, false, bCollapse);
                if (nChanged == 0 && nLevel != m_nLevelHighest)
                    break;
                const bool bFits = pass.Measure();
                if (pass.nCount == 0)
                    return false;
                if (bFits) {
                    m_nGroupLayoutFlags &= (BYTE)~groupLayoutSecondPass;
                    bPlace = true;
                    return true;
                }
                if (nChanged == 0)
                    break;
            }
        }
    }
    bPlace = true;
    return true;
}

void CExtRibbonPage::RecalcButtonsLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (IsResetPending()) {
        ResetLayoutCache();
        // The reset repeats until the page is shown.
        if (IsWindowVisible())
            SetResetPending(false);
    }
    const int nTabBand = GetTabBandHeight();
    const int nCaptionBand = GetCaptionBandHeight();
    int nTopBand = nTabBand + nCaptionBand;
    if (IsInFrameCaption() && !IsFrameCaptionComposited())
        nTopBand += nCaptionBand + GetCaptionBandExtraHeight();
    const int nBottomBand = GetBottomBandHeight();
    if (!IsGroupwiseResize() || m_nLastWidth == layoutCacheUnset)
        ApplyLevelTree(NULL, 10, true, false, true);

    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWork(rcClient);
    rcWork.top += nTopBand;
    rcWork.bottom -= nBottomBand;
    CRect rcTabBand(rcWork.left, rcWork.top - nTabBand, rcWork.right, rcWork.top);
    OnLayoutTopBand(rcTabBand);

    CClientDC dc(this);
    HFONT hFont = GetBarFont(false, true);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    bool bPlace = false;
    bool bGoOn = true;
    const bool bAdapt = (!IsPopupHosted() && IsRibbonExpanded()) || (m_dwHostFlags & hostWholeTab) != 0;
    if (!bAdapt)
        bPlace = true;
    else if (IsGroupwiseResize())
        bGoOn = AdaptGroupwise(dc, rcWork, bPlace);
    else
        bGoOn = AdaptButtonwise(dc, rcWork, bPlace);
    if (bGoOn) {
        // In-ribbon galleries move their windows after their buttons.
        for (int i = 0; i < GetButtonsCount(); i++) {
            if (CExtRibbonButtonGallery* pGallery = DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, GetButton(i)))
                pGallery->OnAfterLayout(dc);
        }
        if (bPlace)
            PlaceGroups(dc, rcWork);
        PlaceTabAndRightButtons(dc, rcTabBand);
    }
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}
