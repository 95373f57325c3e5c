// The ribbon bar's places of the file button and the quick access toolbar,
// above the ribbon in the tab band or in the band below it.
#include "ExtPaintManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonShownButton.h"

namespace {

// The rectangle of a button of the size at x, centred in the band's height.
CRect CentredIn(const CRect& rcBand, int x, const CSize& size)
{
    CRect rc(x, rcBand.top, x + size.cx, rcBand.top + size.cy);
    rc.OffsetRect(0, (rcBand.Height() - size.cy) / 2);
    return rc;
}

} // namespace

CRect CExtRibbonBar::CalcPlainFileButtonRect(const CSize& size)
{
    int nExtra = 0;
    const int nCaption = QueryCaptionBand(&nExtra);
    CRect rcTabBand;
    GetClientRect(&rcTabBand);
    rcTabBand.top += nCaption;
    if (IsInFrameCaption() && !IsFrameCaptionComposited())
        rcTabBand.top += nCaption + nExtra;
    rcTabBand.bottom = rcTabBand.top + GetTabBandHeight();
    return CentredIn(rcTabBand, rcTabBand.left + 5, size);
}

void CExtRibbonBar::PlaceFileAndQatbButtons(CDC& dc, CRect& rcBand)
{
    // The file button's measuring runs the caption layout, which places
    // the file button and the quick access toolbar there when it can.
    bool bCaptionLaidOut = false;
    if (m_pFileButton != NULL) {
        m_pFileButton->CalculateLayout(dc, CSize(10, 10), true);
        const CRect rc = CentredIn(rcBand, rcBand.left + 5, m_pFileButton->GetSize());
        bCaptionLaidOut = (m_pFileButton->m_nFileButtonFlags & CExtRibbonButtonFile::fileFlagInCaption) != 0;
        if (!bCaptionLaidOut)
            m_pFileButton->SetRect(rc);
        rcBand.left = rc.right + 5;
    }
    const bool bAbove = IsQatbAboveRibbon();
    // A skinned frame caption holds the toolbar. When the caption layout
    // could not run (no file button, or a skin without a caption place for
    // it) the toolbar keeps to the tab band rather than to stale places.
    if (bAbove && bCaptionLaidOut && IsInFrameCaption() && g_PaintManagerHolder->IsNcFrameSkinned(this))
        return;
    m_rcCaptionQatb.SetRectEmpty();
    m_rcCaptionText.SetRectEmpty();
    CRect rcLower(0, 0, 0, 0);
    int nAlignment = 0;
    if (!bAbove) {
        GetClientRect(&rcLower);
        rcLower.top = rcLower.bottom - GetBottomBandHeight();
        m_rcCaptionQatb = rcLower;
        nAlignment = GetQatbBandExtra();
        if (nAlignment != 0)
            rcLower.DeflateRect(2, 0);
    }
    const bool bReversed = !bAbove && nAlignment == 1;
    const int nCount = (int)m_arrQatbButtons.GetSize();
    int nSum = 0;
    int nPlaced = 0;
    for (int n = 0; n < nCount; n++) {
        CExtBarButton* pButton = m_arrQatbButtons[bReversed ? nCount - 1 - n : n];
        if (!IsShownButton(pButton))
            continue;
        const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
        CRect rc;
        if (bAbove) {
            rc = CentredIn(rcBand, rcBand.left, size);
            rcBand.left += size.cx;
        } else if (bReversed) {
            rc = CentredIn(rcLower, rcLower.right - size.cx, size);
            rcLower.right -= size.cx;
        } else {
            rc = CentredIn(rcLower, rcLower.left, size);
            rcLower.left += size.cx;
        }
        pButton->SetRectImpl(rc);
        pButton->OnAfterLayout(dc);
        nSum += size.cx;
        nPlaced++;
    }
    if (!bAbove && nAlignment == 0) {
        // Centred: the row moves right by half of what the band has left.
        const int nShift = (m_rcCaptionQatb.Width() - nSum) / 2;
        if (nSum < m_rcCaptionQatb.Width() && nShift > 0) {
            for (int n = 0; n < nCount; n++) {
                CExtBarButton* pButton = m_arrQatbButtons[n];
                if (!IsShownButton(pButton))
                    continue;
                pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
                CRect rc = pButton->GetRect();
                rc.OffsetRect(nShift, 0);
                pButton->SetRectImpl(rc);
            }
        }
    } else if (bAbove && nPlaced > 0) {
        rcBand.left += 2;
    }
}

void CExtRibbonBar::PlaceTabAndRightButtons(CDC& dc, CRect& rcBand)
{
    PlaceFileAndQatbButtons(dc, rcBand);
    CExtRibbonPage::PlaceTabAndRightButtons(dc, rcBand);
}
