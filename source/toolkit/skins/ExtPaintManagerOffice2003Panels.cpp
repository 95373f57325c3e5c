// The Office 2003 skin's grips, toolbar rows, panels, captions and date
// picker parts. A white or black face draws as the XP skin.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintGradients.h"

namespace {

// A vertical gradient from the top colour to the bottom one.
void FillTopToBottom(CDC& dc, const RECT& rc, COLORREF clrTop, COLORREF clrBottom)
{
    FillGradientRect(dc.GetSafeHdc(), rc, clrBottom, clrTop, true, 256);
}

}  // namespace

void CExtPaintManagerOffice2003::PaintGripDot(CDC& dc, int x, int y, CObject* pHelperSrc, LPARAM lParam)
{
    dc.FillSolidRect(x + 1, y + 1, kGripDotSize, kGripDotSize, GetColor(3002, pHelperSrc, lParam));
    dc.FillSolidRect(x, y, kGripDotSize, kGripDotSize, GetColor(3003, pHelperSrc, lParam));
}

void CExtPaintManagerOffice2003::PaintToolbarRowBackground(CDC& dc, const RECT& rcRow, CObject* pHelperSrc,
                                                           LPARAM lParam)
{
    if (!IsHighContrastFace())
        PaintToolbarGradient(dc, rcRow, true, pHelperSrc, lParam);
}

void CExtPaintManagerOffice2003::PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintResizingGrip(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (rc.right < rc.left || rc.bottom < rc.top || !dc.RectVisible(&rc))
        return;
    // Three dots in the rightmost column, two left of them, one left of
    // those, the light twins ending at the bottom-right corner.
    const int nLast = kGripDotSize + 1;
    for (int nColumn = 0; nColumn < 3; ++nColumn)
        for (int nRow = 0; nRow < 3 - nColumn; ++nRow)
            PaintGripDot(dc, rc.right - nLast - nColumn * kGripDotStep, rc.bottom - nLast - nRow * kGripDotStep,
                         pHelperSrc, lParam);
}

void CExtPaintManagerOffice2003::PaintItemPanel(CDC& dc, const RECT& rc, bool bGrip)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintItemPanel(dc, rc, bGrip);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    FillTopToBottom(dc, rc, GetColor(3028, this), GetColor(3029, this));
    if (bGrip)
        PaintItemGrip(dc, rc, 0);
}

void CExtPaintManagerOffice2003::PaintBoldCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintBoldCaption(dc, rc, lpszText);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    const int nKind = GetVisualStyleKind();
    if (nKind >= 1 && nKind <= 6 && GetScreenColorDepth() > 8)
        FillTopToBottom(dc, rc, GetColor(3028, this), GetColor(3029, this));
    else
        dc.FillSolidRect(&rc, GetColor(COLOR_BTNSHADOW, this));
    PaintBoldCaptionText(dc, rc, lpszText);
}

void CExtPaintManagerOffice2003::PaintDatePickerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintDatePickerFrame(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    const COLORREF clr = GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam);
    dc.Draw3dRect(&rc, clr, clr);
}

void CExtPaintManagerOffice2003::PaintDatePickerCell(INT nYear, INT nMonth, INT nDay, INT nFlags, CDC& dc,
                                                     const RECT& rcCell, const RECT& rcInner, CObject* pHelperSrc,
                                                     LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintDatePickerCell(nYear, nMonth, nDay, nFlags, dc, rcCell, rcInner, pHelperSrc,
                                                lParam);
        return;
    }
    if (dc.RectVisible(&rcCell))
        dc.FillSolidRect(&rcCell, GetColor(1000, pHelperSrc, lParam));
}

void CExtPaintManagerOffice2003::PaintMenuTearOffBar(CDC& dc, const RECT& rcArg, bool bHover, bool bPressed,
                                                     CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintMenuTearOffBar(dc, rcArg, bHover, bPressed, pHelperSrc, lParam);
        return;
    }
    CRect rc(rcArg);
    rc.bottom -= 1;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const bool bHot = bHover || bPressed;
    dc.FillSolidRect(&rc, GetColor(bHot ? 1001 : 2000, pHelperSrc, lParam));
    // A band of dots, 36 pixels in from each side (10 on narrow menus).
    CRect rcBand(rcArg);
    rcBand.DeflateRect(36, 0);
    if (rcBand.Width() < 10) {
        rcBand = rcArg;
        rcBand.DeflateRect(10, 0);
    }
    rcBand.top = rcArg.top + (rcArg.bottom - rcArg.top - 3) / 2;
    rcBand.bottom = rcBand.top + 3;
    if (bHot) {
        const COLORREF clrFrame = GetColor(2004, pHelperSrc, lParam);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
    }
    for (int x = rcBand.left; x + 1 + kGripDotSize <= rcBand.right; x += kGripDotStep)
        PaintGripDot(dc, x, rcBand.top, pHelperSrc, lParam);
}
