// The Office 2007 quick access toolbar: its band below the ribbon (image
// and alignment), its buttons and trailing room in a skinned caption, and
// the overflow button drawn from the edition's image. Without an image the
// base look stays.
#include "ExtPaintManagerOffice2007.h"

#include "ExtNcFrameImpl.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtToolControlBar.h"

namespace {


}  // namespace

// Places and draws the quick access toolbar in its two homes, the band below the ribbon and the
// skinned frame caption. The overrides first hand the high-contrast look to the Office 2003 class.
// The rest read the edition's images and numbers from members, so the same code serves each
// edition. The overflow button is measured and painted in separate calls that share
// HasQatExpandImage and GetRibbonQatExpandButtonOffset, which keeps the reserved size and the
// drawn place in step.
void CExtPaintManagerOffice2007_Impl::PaintRibbonBackgroundExtra(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                                 LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonBackgroundExtra(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (m_bmpRibbonQatBelow.IsEmpty() || rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const office2007::StretchModeScope stretch(dc);
    m_bmpRibbonQatBelow.AlphaBlendSkinWhole(dc, rc, m_rcRibbonQatBelowBorders, office2007::drawStretched, true, true,
                                            255);
}

int CExtPaintManagerOffice2007_Impl::GetRibbonQatbBandOffset(CExtRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonQatbBandOffset(pPage, lParam);
    return m_nRibbonStyleValue;
}

void CExtPaintManagerOffice2007_Impl::AdjustRibbonCaptionQatbButtonRect(CExtBarButton* pButton, RECT& rc,
                                                                        CExtRibbonBar* pBar)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::AdjustRibbonCaptionQatbButtonRect(pButton, rc, pBar);
        return;
    }
    // On glass the caption's buttons sit a little lower.
    if (pBar == NULL || !g_PaintManagerHolder.m_DWM.IsCompositionEnabled() || !IsNcFrameSkinned())
        return;
    // The frame implementation is tested before it is asked about the caption. A toolbar that is
    // not above the ribbon keeps its rectangle, as its buttons are not in the caption.
    if (pBar->m_pNcFrameImpl == NULL || !pBar->m_pNcFrameImpl->IsDwmCaptionBridged() || !pBar->IsQatbAboveRibbon())
        return;
    // The whole rectangle moves down and keeps its size: 3 pixels in a maximized frame, otherwise
    // 2, also when there is no parent frame. A button from 4 to 26 then runs from 6 to 28.
    CWnd* pFrame = pBar->GetParentFrame();
    ::OffsetRect(&rc, 0, pFrame != NULL && pFrame->IsZoomed() ? 3 : 2);
}

int CExtPaintManagerOffice2007_Impl::GetRibbonCaptionQatbEndWidth(bool bComposited)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonCaptionQatbEndWidth(bComposited);
    return bComposited ? m_nRibbonQatCaptionTrailingSpaceComposed : m_nRibbonQatCaptionTrailingSpace;
}

int CExtPaintManagerOffice2007_Impl::GetRibbonMinimizedHeight(CExtRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonMinimizedHeight(pPage, lParam);
    return m_nRibbonMinimizedExtraHeight;
}

bool CExtPaintManagerOffice2007_Impl::HasQatExpandImage() const
{
    // The row height cuts the image into its state rows, so an image without one counts as
    // missing.
    return !m_bmpRibbonQatExpand.IsEmpty() && m_nRibbonQatExpandRowHeight > 0;
}

// Gives the room kept free at the left and top of the overflow button while it sits in a skinned
// caption, and zero elsewhere. A null button or one on another kind of bar also gets zero.
CSize CExtPaintManagerOffice2007_Impl::GetRibbonQatExpandButtonOffset(CExtBarButton* pButton)
{
    CExtRibbonBar* pBar = pButton != NULL ? DYNAMIC_DOWNCAST(CExtRibbonBar, pButton->GetBar()) : NULL;
    if (pBar == NULL || !pBar->IsQatbAboveRibbon() || pBar->GetCaptionBandHeight() <= 0 || !IsNcFrameSkinned())
        return CSize(0, 0);
    return CSize(ScaleDpi(m_sizeRibbonQatExpandOffset.cx, 0), ScaleDpi(m_sizeRibbonQatExpandOffset.cy, 1));
}

bool CExtPaintManagerOffice2007_Impl::MeasureRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace() || !HasQatExpandImage() || pButton == NULL)
        return CExtPaintManagerOffice2003::MeasureRibbonQatbExpandButton(dc, pButton, lParam);
    const CSize sizeOffset = GetRibbonQatExpandButtonOffset(pButton);
    // The offset is added to the image's size, and painting takes it off again at the left and
    // top. With an unscaled row of 12 by 22 and an offset of 2 by 3, the button is 14 by 25 and
    // the image still gets 12 by 22.
    pButton->SetSize(CSize(ScaleDpi(m_bmpRibbonQatExpand.GetSize().cx, 0) + sizeOffset.cx,
                           ScaleDpi(m_nRibbonQatExpandRowHeight, 1) + sizeOffset.cy));
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    // The same test as in measuring, so a button sized by the base class is also painted by it.
    if (IsHighContrastFace() || !HasQatExpandImage() || pButton == NULL)
        return CExtPaintManagerOffice2003::PaintRibbonQatbExpandButton(dc, pButton, lParam);
    CRect rc = pButton->GetRect();
    const CSize sizeOffset = GetRibbonQatExpandButtonOffset(pButton);
    rc.left += sizeOffset.cx;
    rc.top += sizeOffset.cy;
    // Returning true reports the button as handled even though nothing needs drawing.
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return true;
    int nRow = m_nRibbonQatExpandRowNormal;
    // A disabled button keeps the normal row. An open menu shows the hot row even while the button
    // is pressed; without one, a press wins over hovering.
    if (pButton->IsEnabled()) {
        if (office2007::IsMenuOpenFrom(pButton) || (pButton->IsHover() && !pButton->IsPressed()))
            nRow = m_nRibbonQatExpandRowHot;
        else if (pButton->IsPressed())
            nRow = m_nRibbonQatExpandRowPressed;
    }
    RECT rcSrc;
    if (!office2007::RowSource(m_bmpRibbonQatExpand, nRow, m_nRibbonQatExpandRowHeight, rcSrc))
        return true;
    const office2007::StretchModeScope stretch(dc);
    m_bmpRibbonQatExpand.AlphaBlendSkin(dc, rc, rcSrc, m_rcRibbonQatExpandBorders, office2007::drawStretched, true,
                                        true, 255);
    return true;
}
