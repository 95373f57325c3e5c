// The first release's tab row: a light line along its top, the file area
// image behind the file button, and the file button itself as a text
// button with a drop-down arrow whose background shows only while it is
// hovered, pressed or has its menu open. It keeps the ribbon's own file
// button layout.
#include "ExtPaintManagerOffice2007.h"

#include "ExtOffice2007SkinDraw.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"

namespace {

const COLORREF kTabRowTopLine = RGB(0xD8, 0xD6, 0xD6);

// Rows of the text file button's image: hot (or menu open) and pressed.
const int kFileTextButtonRowHeight = 22;
const int kFileTextButtonRowHot = 0;
const int kFileTextButtonRowPressed = 1;

// The file area ends this far right of the file button; its right part
// this wide keeps its size.
const int kFileAreaReach = 6;
const RECT kFileAreaBorders = {0, 0, 10, 0};

// The button's background row; -1 for none.
int FileTextButtonRow(CExtBarButton& button)
{
    if (CExtPaintManagerOffice2007_Impl::IsRibbonButtonMenuOpen(&button))
        return kFileTextButtonRowHot;
    if (!button.IsEnabled())
        return -1;
    if (button.IsPressed())
        return kFileTextButtonRowPressed;
    return button.IsHover() ? kFileTextButtonRowHot : -1;
}

}  // namespace

void CExtPaintManagerOffice2007_R1::PaintRibbonTabArea(CDC& dc, const RECT& rcClient, const RECT& rcTabBand,
                                                       const RECT& rcTabBandExtended, CExtRibbonPage* pPage,
                                                       LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2007_Impl::PaintRibbonTabArea(dc, rcClient, rcTabBand, rcTabBandExtended, pPage, lParam);
        return;
    }
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pPage);
    if (pBar == NULL)
        return;
    const CRect rcLine(rcClient.left, rcTabBand.top, rcClient.right, rcTabBand.top + 1);
    if (dc.RectVisible(&rcLine))
        dc.FillSolidRect(&rcLine, kTabRowTopLine);
    CExtRibbonButtonFile* pFileButton = pBar->GetFileButton();
    if (m_bmpRibbonTabRowFileArea.IsEmpty() || pFileButton == NULL)
        return;
    const CRect rcArea(rcClient.left, rcTabBand.top, pFileButton->Rect().right + kFileAreaReach, rcTabBand.bottom);
    if (rcArea.IsRectEmpty())
        return;
    const office2007::StretchModeScope stretch(dc);
    m_bmpRibbonTabRowFileArea.AlphaBlendSkinWhole(dc, rcArea, kFileAreaBorders, office2007::drawStretched, true, true,
                                                  255);
}

bool CExtPaintManagerOffice2007_R1::LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl,
                                                                    CExtRibbonButtonFile* pButton)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2007_Impl::LayoutRibbonFileButtonInCaption(dc, pFrameImpl, pButton);
    return false;
}

bool CExtPaintManagerOffice2007_R1::PaintRibbonFileButtonInCaption(CDC& dc, CExtRibbonButtonFile* pButton,
                                                                   LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2007_Impl::PaintRibbonFileButtonInCaption(dc, pButton, lParam);
    if (pButton == NULL)
        return true;
    CRect rc = pButton->Rect();
    rc.left -= 2;
    rc.right += 1;
    RECT rcSrc;
    if (office2007::RowSource(m_bmpRibbonFileTextButton, FileTextButtonRow(*pButton), kFileTextButtonRowHeight,
                              rcSrc)) {
        const office2007::StretchModeScope stretch(dc);
        const RECT rcBorders = {3, 3, 3, 3};
        m_bmpRibbonFileTextButton.AlphaBlendSkin(dc, rc, rcSrc, rcBorders, office2007::drawStretched, true, true,
                                                 255);
    }
    const CString strText = pButton->GetText();
    if (strText.IsEmpty())
        return true;
    CExtToolControlBar* pBar = pButton->GetBar();
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(false, true) : (HFONT)m_FontAuxiliary0.GetSafeHandle();
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(m_clrRibbonGroupCollapsedText);
    CRect rcText = rc;
    rcText.right -= 3;
    PaintRibbonButtonText(dc, strText, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true, 0,
                          &m_bmpRibbonDropDownArrow, pButton, lParam);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return true;
}

void CExtPaintManagerOffice2007_R1::PaintRibbonButton(CDC& dc, PushButtonPaintData& data)
{
    // The file button reaches the ribbon look as a push button; this
    // edition gives it its text-button look.
    CExtRibbonButtonFile* pFileButton = DYNAMIC_DOWNCAST(CExtRibbonButtonFile, data.m_pHelper);
    if (pFileButton != NULL && !IsHighContrastFace()) {
        PaintRibbonFileButtonInCaption(dc, pFileButton, data.m_lParam);
        return;
    }
    CExtPaintManagerOffice2007_Impl::PaintRibbonButton(dc, data);
}

bool CExtPaintManagerOffice2007_R1::QueryRibbonStyleFlag(CObject*, CObject*, bool) { return false; }
