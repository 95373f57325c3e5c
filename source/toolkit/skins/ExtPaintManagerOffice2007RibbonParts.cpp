// Ribbon page, separators, the bar's bottom lines, group margins and the
// group dialog launcher of the Office 2007 and 2010 skins, each from the
// edition's image or values; an edition without the image leaves the piece
// undrawn (page, separators) or to the base painting (launcher).
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtRibbonPage.h"

namespace {

// False for an empty or inverted rectangle and for one wholly outside the clipping region, so
// callers can skip the drawing.
bool IsDrawable(CDC& dc, const RECT& rc)
{
    return rc.right > rc.left && rc.bottom > rc.top && dc.RectVisible(&rc);
}

// The face name of a font, empty for none.
CString FaceOf(HFONT hFont)
{
    LOGFONT lf = {};
    // A null handle and a failed query both give an empty name, which PaintRibbonPage treats like
    // any other font that is not "Segoe UI".
    if (hFont == NULL || ::GetObject(hFont, sizeof(lf), &lf) == 0)
        return CString();
    return CString(lf.lfFaceName);
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonPage(dc, rc, pPage, lParam);
        return;
    }
    if (m_bmpRibbonPage.IsEmpty() || !IsDrawable(dc, rc))
        return;
    CRect rcPage(rc);
    // Without "Segoe UI" the page's texts sit lower: the page reaches a
    // pixel further down.
    if (m_rcRibbonPageBorders.bottom > 1) {
        // Without a page there is no font to ask, the face name is empty, and the extra pixel is
        // added. It goes to a copy of the rectangle and only for images with a bottom border above
        // 1.
        const HFONT hFont = pPage != NULL ? pPage->GetBarFont(false, false) : NULL;
        if (FaceOf(hFont).CompareNoCase(_T("Segoe UI")) != 0)
            rcPage.bottom += 1;
    }
    m_bmpRibbonPage.AlphaBlendSkinWhole(dc, rcPage, m_rcRibbonPageBorders, office2007::drawStretched, true, false,
                                        255);
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonSeparator(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                           LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonSeparator(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (!IsDrawable(dc, rc))
        return;
    // The shape of the rectangle picks the direction: wider than high is a horizontal line, and a
    // square counts as vertical.
    const bool bWide = rc.right - rc.left > rc.bottom - rc.top;
    CExtBitmap& bmp = bWide ? m_bmpRibbonSeparatorH : m_bmpRibbonSeparatorV;
    if (bmp.IsEmpty())
        return;
    const CSize size = bmp.GetSize();
    CRect rcDraw(rc);
    if (bWide) {
        // The line keeps the image's own thickness and is centred across the rectangle: an image 2
        // high in a rectangle 10 high starts 4 below its top. Only the length is stretched.
        rcDraw.top += (rcDraw.Height() - size.cy) / 2;
        rcDraw.bottom = rcDraw.top + size.cy;
    } else {
        rcDraw.left += (rcDraw.Width() - size.cx) / 2;
        rcDraw.right = rcDraw.left + size.cx;
    }
    bmp.AlphaBlendSkinWhole(dc, rcDraw, bWide ? m_rcRibbonSeparatorBordersH : m_rcRibbonSeparatorBordersV,
                            bWide ? m_nRibbonSeparatorModeH : m_nRibbonSeparatorModeV, true, false, 255);
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonBarBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                               LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonBarBackground(dc, rc, pHelperSrc, lParam);
        return;
    }
    // The first colour switches both lines; without it the second is not drawn even if it is set.
    if (!IsColorSet(m_clrRibbonBarBottomLine[0]))
        return;
    // The bar's client rectangle when the bar is a window, else the one given.
    CRect rcBar(rc);
    // The lines belong to the bottom of the bar, so for a window the client rectangle replaces rc,
    // which may cover another area.
    CWnd* pBar = DYNAMIC_DOWNCAST(CWnd, pHelperSrc);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetClientRect(&rcBar);
    // In a bar 120 high this is pixel row 119, and the second line takes row 118. Each is tested
    // against the clipping region on its own, so one may be drawn without the other.
    const CRect rcBottom(rcBar.left, rcBar.bottom - 1, rcBar.right, rcBar.bottom);
    if (IsDrawable(dc, rcBottom))
        ExtFillSolid(dc, rcBottom, m_clrRibbonBarBottomLine[0]);
    const CRect rcAbove(rcBar.left, rcBar.bottom - 2, rcBar.right, rcBar.bottom - 1);
    if (IsColorSet(m_clrRibbonBarBottomLine[1]) && IsDrawable(dc, rcAbove))
        ExtFillSolid(dc, rcAbove, m_clrRibbonBarBottomLine[1]);
}

void CExtPaintManagerOffice2007_Impl::GetRibbonGroupMargins(RECT* pMargins)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::GetRibbonGroupMargins(pMargins);
        return;
    }
    *pMargins = m_rcRibbonGroupMargins;
}

bool CExtPaintManagerOffice2007_Impl::RibbonIsGroupCaptionAtTop(CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::RibbonIsGroupCaptionAtTop(pButton, lParam);
    // The lowest flag bit puts the caption at the top. Group painting asks this method for both
    // the image band and the text, so the two move together.
    return (m_dwRibbonFlags & 0x01) != 0;
}

// The image counts only when all four state rows are given; a single negative row sends size and
// painting to the base class. Both methods ask here, so the size always belongs to the picture
// that is drawn.
bool CExtPaintManagerOffice2007_Impl::HasDialogLauncherImage() const
{
    return !m_bmpRibbonDialogLauncher.IsEmpty() && m_nRibbonDialogLauncherRowHeight > 0 &&
           m_nRibbonDialogLauncherRowDisabled >= 0 && m_nRibbonDialogLauncherRowNormal >= 0 &&
           m_nRibbonDialogLauncherRowHover >= 0 && m_nRibbonDialogLauncherRowPressed >= 0;
}

bool CExtPaintManagerOffice2007_Impl::IsRibbonDialogLauncherVisible(CExtBarButton* pButton, LPARAM lParam)
{
    // The first release and high contrast leave the decision to the base class; the other editions
    // always show the launcher, whatever the button.
    if (IsHighContrastFace() || IsR1())
        return CExtPaintManagerOffice2003::IsRibbonDialogLauncherVisible(pButton, lParam);
    return true;
}

SIZE* CExtPaintManagerOffice2007_Impl::GetRibbonDialogLauncherSize(SIZE* pSize, CExtBarButton* pButton,
                                                                  LPARAM lParam)
{
    if (IsHighContrastFace() || !HasDialogLauncherImage())
        return CExtPaintManagerOffice2003::GetRibbonDialogLauncherSize(pSize, pButton, lParam);
    // The image holds its states as rows one below the other, so the width is that of the whole
    // image but the height is that of one row.
    pSize->cx = ScaleDpi(m_bmpRibbonDialogLauncher.GetSize().cx, 0);
    pSize->cy = ScaleDpi(m_nRibbonDialogLauncherRowHeight, 1);
    return pSize;
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonDialogLauncher(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace() || !HasDialogLauncherImage()) {
        CExtPaintManagerOffice2003::PaintRibbonDialogLauncher(dc, pButton, lParam);
        return;
    }
    if (pButton == NULL)
        return;
    const CRect rc = pButton->GetRect();
    if (!IsDrawable(dc, rc))
        return;
    // Disabled wins over pressed, and pressed over hover, so a disabled launcher under the mouse
    // keeps its disabled row.
    const int nRow = !pButton->IsEnabled() ? m_nRibbonDialogLauncherRowDisabled
                     : pButton->IsPressed() ? m_nRibbonDialogLauncherRowPressed
                     : pButton->IsHover()   ? m_nRibbonDialogLauncherRowHover
                                            : m_nRibbonDialogLauncherRowNormal;
    RECT rcSrc;
    // If no source rectangle can be made for the row, nothing is drawn; there is no second try
    // with the normal row.
    if (!office2007::RowSource(m_bmpRibbonDialogLauncher, nRow, m_nRibbonDialogLauncherRowHeight, rcSrc))
        return;
    m_bmpRibbonDialogLauncher.AlphaBlendSkin(dc, rc, rcSrc, m_rcRibbonDialogLauncherBorders,
                                             office2007::drawStretched, true, true, 255);
}
