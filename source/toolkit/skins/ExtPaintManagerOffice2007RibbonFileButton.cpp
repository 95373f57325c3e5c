// The Office 2007 file button in a skinned frame's caption: sized from the
// edition's image and placed by the frame, painted from the image's rows
// (normal, hovered or menu open, pressed) with the button's own icon on top.
// Without the image the ribbon keeps its plain file button.
#include "ExtPaintManagerOffice2007.h"

#include "ExtNcFrameImpl.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtRibbonBar.h"
#include "ExtToolControlBar.h"
#include "ExtRibbonButton.h"

namespace {


}  // namespace

bool CExtPaintManagerOffice2007_Impl::LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl,
                                                                      CExtRibbonButtonFile* pButton)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::LayoutRibbonFileButtonInCaption(dc, pFrameImpl, pButton);
    if (pButton == NULL || m_bmpRibbonFileButton.IsEmpty())
        return false;
    const CSize size(ScaleDpi(m_bmpRibbonFileButton.GetSize().cx, 0), ScaleDpi(m_nRibbonFileButtonRowHeight, 1));
    CRect rc(CPoint(0, 0), size);
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pButton->GetBar());
    if (pBar != NULL && pBar->IsInFrameCaption() && !pBar->IsFrameCaptionComposited())
        rc.OffsetRect(0, pBar->GetCaptionBandHeight() + pBar->GetCaptionBandExtraHeight());
    // Moved only where the ribbon lies in a caption on glass.
    if (pFrameImpl != NULL && pFrameImpl->IsDwmCaptionBridged()) {
        CWnd* pFrame = pBar != NULL ? pBar->GetParentFrame() : NULL;
        const bool bZoomed = pFrame != NULL && pFrame->IsZoomed();
        if (bZoomed)
            rc.OffsetRect(::GetSystemMetrics(SM_CXFRAME) / 4, ::GetSystemMetrics(SM_CYFRAME));
        if (IsR3Edition())
            rc.OffsetRect(bZoomed ? -4 : 0, 3);
        else
            rc.OffsetRect(3, bZoomed ? 0 : 6);
    }
    pButton->SetSize(size);
    pButton->SetRect(rc);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintFileButtonRow(CDC& dc, int nRow, const RECT& rc)
{
    RECT rcSrc;
    if (!office2007::RowSource(m_bmpRibbonFileButton, nRow, m_nRibbonFileButtonRowHeight, rcSrc))
        return false;
    const CSize sizeRow(rcSrc.right - rcSrc.left, rcSrc.bottom - rcSrc.top);
    const CSize sizeDst(rc.right - rc.left, rc.bottom - rc.top);
    const RECT rcNoBorders = {0, 0, 0, 0};
    if (sizeDst == sizeRow)
        return m_bmpRibbonFileButton.AlphaBlendSkin(dc, rc, rcSrc, rcNoBorders, office2007::drawStretched, true,
                                                    true, 255);
    // Another size: the row alone, resampled, then drawn; the copy goes
    // before the call returns.
    CExtBitmap bmpRow;
    if (!bmpRow.AssignFromRect(m_bmpRibbonFileButton, &rcSrc) ||
        !bmpRow.Scale(sizeDst.cx, sizeDst.cy, CExtBitmap::Filter(CExtBitmap::Filter::gaussian)))
        return false;
    return bmpRow.AlphaBlendSkin(dc, rc, office2007::WholeSource(bmpRow), rcNoBorders, office2007::drawStretched,
                                 true, true, 255);
}

bool CExtPaintManagerOffice2007_Impl::PaintRibbonFileButtonInCaption(CDC& dc, CExtRibbonButtonFile* pButton,
                                                                     LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::PaintRibbonFileButtonInCaption(dc, pButton, lParam);
    if (pButton == NULL || m_bmpRibbonFileButton.IsEmpty())
        return false;
    const CRect rc = pButton->GetRect();
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return true;
    const bool bMenuOpen = office2007::IsMenuOpenFrom(pButton);
    const bool bEnabled = pButton->IsEnabled();
    int nRow = 0, nIconState = CExtCmdIcon::stateNormal;
    if (bMenuOpen) {
        nRow = 1;
        nIconState = CExtCmdIcon::stateHover;
    } else if (!bEnabled) {
        nIconState = CExtCmdIcon::stateDisabled;
    } else if (pButton->IsPressed()) {
        nRow = 2;
        nIconState = CExtCmdIcon::statePressed;
    } else if (pButton->IsHover()) {
        nRow = 1;
        nIconState = CExtCmdIcon::stateHover;
    }
    const office2007::StretchModeScope stretch(dc);
    // On glass a right-to-left DC blends through the system, which keeps
    // the image's alpha there.
    const bool bRtl = (::GetLayout(dc.GetSafeHdc()) & LAYOUT_RTL) != 0;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pButton->GetBar());
    const bool bSystemAlpha = bRtl && pBar != NULL && pBar->IsFrameCaptionComposited();
    const DWORD dwFlags = m_bmpRibbonFileButton.GetBitmapFlags();
    if (bSystemAlpha)
        m_bmpRibbonFileButton.SetBitmapFlags(dwFlags | CExtBitmap::flagAlphaBlendOnRtl);
    PaintFileButtonRow(dc, nRow, rc);
    if (bSystemAlpha)
        m_bmpRibbonFileButton.SetBitmapFlags(dwFlags);
    if (pButton->m_iconFile.IsEmpty())
        return true;
    const CSize sizeIcon = pButton->m_iconFile.GetSize();
    const int x = rc.left + (rc.Width() - sizeIcon.cx) / 2, y = rc.top + (rc.Height() - sizeIcon.cy) / 2;
    if (!bRtl) {
        pButton->m_iconFile.Paint(this, dc.GetSafeHdc(), x, y, -1, -1, nIconState);
        return true;
    }
    // A right-to-left DC mirrors what it draws: a mirrored copy of the
    // state image comes out the right way round.
    CExtBitmap bmpMirrored;
    if (!bmpMirrored.AssignFromBitmap(pButton->m_iconFile.GetStateBitmap(nIconState, this)) ||
        !bmpMirrored.FlipHorizontal())
        return true;
    if (bSystemAlpha)
        bmpMirrored.SetBitmapFlags(bmpMirrored.GetBitmapFlags() | CExtBitmap::flagAlphaBlendOnRtl);
    const CSize sizeImage = bmpMirrored.GetSize();
    bmpMirrored.AlphaBlendStretch(dc.GetSafeHdc(), x, y, sizeIcon.cx, sizeIcon.cy, 0, 0, sizeImage.cx, sizeImage.cy,
                                  255);
    return true;
}
