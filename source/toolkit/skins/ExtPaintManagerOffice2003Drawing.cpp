// The Office 2003 skin's plain drawing: the gradient behind bars, toolbar
// bands, frames and spin buttons. A white or black face draws as the XP
// skin.
#include "ExtPaintManagerOffice2003.h"

#include "ExtBarButton.h"
#include "ExtControlBar.h"
#include "ExtPaintGradients.h"
#include "ExtStatusControlBar.h"
#include "ExtToolControlBar.h"

namespace {

// Equal colours on both sides turn the 3D rectangle into a plain one-pixel frame.
void FrameOnePixel(CDC& dc, const RECT& rc, COLORREF clr) { dc.Draw3dRect(&rc, clr, clr); }

}  // namespace

bool CExtPaintManagerOffice2003::PaintDefaultBackground(bool bIgnored, CDC& dc, const RECT& rc)
{
    // Calls CExtPaintManager directly, passing over the XP class in between.
    if (IsHighContrastFace())
        return CExtPaintManager::PaintDefaultBackground(bIgnored, dc, rc);
    const COLORREF clrEnd = GetColor(3000, this), clrLeading = GetColor(3001, this);
    // Equal ends need no gradient, so the whole area is filled at once.
    if (clrEnd == clrLeading) {
        dc.FillSolidRect(&rc, clrEnd);
        return true;
    }
    // A mirrored DC counts x from the right, so the strip is cut from the rectangle's right side
    // and its colours are swapped below. This keeps clrLeading at the visible left edge in both
    // layouts.
    const bool bRightToLeft = (dc.GetLayout() & LAYOUT_RTL) != 0;
    CRect rcGradient(rc);
    if (rcGradient.Width() > kBackgroundGradientWidth - 1) {
        // Wide areas get the gradient at their leading edge only.
        CRect rcRest(rc);
        if (bRightToLeft) {
            rcGradient.left = rcGradient.right - kBackgroundGradientWidth;
            rcRest.right = rcGradient.left;
        } else {
            // An area 50 pixels wider than kBackgroundGradientWidth gets a full strip and a flat
            // rest of 50. At exactly that width the rest is empty, and a narrower area squeezes
            // the whole gradient into itself.
            rcGradient.right = rcGradient.left + kBackgroundGradientWidth;
            rcRest.left = rcGradient.right;
        }
        // The flat part uses the colour the strip ends in, so no seam shows between them.
        dc.FillSolidRect(&rcRest, clrEnd);
    }
    if (bRightToLeft)
        FillGradientRect(dc.GetSafeHdc(), rcGradient, clrEnd, clrLeading, false, 64);
    else
        FillGradientRect(dc.GetSafeHdc(), rcGradient, clrLeading, clrEnd, false, 64);
    return true;
}

void CExtPaintManagerOffice2003::PaintToolbarGradient(CDC& dc, const RECT& rc, bool bHorizontal,
                                                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrFirst,
                                                      COLORREF clrSecond)
{
    const HDC hDC = dc.GetSafeHdc();
    // The caller's colours count only when both are given; with one of them at -1 both are
    // ignored. They are passed on as they stand, so on a horizontal bar clrFirst is the bottom
    // colour.
    if (clrFirst != COLORREF(-1) && clrSecond != COLORREF(-1)) {
        FillGradientRect(hDC, rc, clrFirst, clrSecond, bHorizontal, 256);
        return;
    }
    if (IsVisualStyleActive()) {
        FillTwoPartGradientRect(hDC, rc, GetColor(3039, pHelperSrc, lParam), GetColor(3040, pHelperSrc, lParam),
                                GetColor(3041, pHelperSrc, lParam), bHorizontal, 5, 11, 256);
        return;
    }
    // Without an active style two colours suffice, 3015 at the top or left and 3017 at the bottom
    // or right.
    const COLORREF clrTop = GetColor(3015, pHelperSrc, lParam), clrBottom = GetColor(3017, pHelperSrc, lParam);
    // A vertical gradient is stated bottom colour first.
    if (bHorizontal)
        FillGradientRect(hDC, rc, clrBottom, clrTop, true, 256);
    else
        FillGradientRect(hDC, rc, clrTop, clrBottom, false, 256);
}

void CExtPaintManagerOffice2003::PaintFrameRect(CDC& dc, const RECT& rc)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintFrameRect(dc, rc);
        return;
    }
    if (dc.RectVisible(&rc))
        FrameOnePixel(dc, rc, GetColor(3027, this));
}

void CExtPaintManagerOffice2003::PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal,
                                                 bool bEnabled, bool bFlat, bool bHotBorder, bool bPressed,
                                                 bool bHover, COLORREF clrHot, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintSpinButton(dc, rc, bUp, bHorizontal, bEnabled, bFlat, bHotBorder, bPressed, bHover,
                                            clrHot, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    // While nFrom stays -1 the button is filled flat, which covers the idle and the disabled
    // button.
    int nFrom = -1, nTo = -1;
    // Hover is tested first because pressed under the mouse has its own pair: 3025/3026 for both,
    // 3021/3022 for hover alone, 3023/3024 for pressed alone.
    if (bEnabled && bHover) {
        nFrom = bPressed ? 3025 : 3021;
        nTo = bPressed ? 3026 : 3022;
    } else if (bEnabled && bPressed) {
        nFrom = 3023;
        nTo = 3024;
    }
    if (nFrom != -1) {
        const COLORREF clrFrom = GetColor(nFrom, pHelperSrc, lParam), clrTo = GetColor(nTo, pHelperSrc, lParam);
        // Left to right for a horizontal spin, top to bottom otherwise (a
        // vertical gradient is stated bottom colour first).
        if (bHorizontal)
            FillGradientRect(dc.GetSafeHdc(), rc, clrFrom, clrTo, false, 256);
        else
            FillGradientRect(dc.GetSafeHdc(), rc, clrTo, clrFrom, true, 256);
    } else {
        dc.FillSolidRect(&rc, GetColor(bFlat ? 1000 : COLOR_BTNFACE, pHelperSrc, lParam));
    }
    // A button that is not flat is always framed; a flat one only if bHotBorder is set and it is
    // pressed or hovered.
    if (!bFlat || (bHotBorder && (bPressed || bHover)))
        FrameOnePixel(dc, rc, GetColor(bHover || bPressed ? 2004 : COLOR_BTNSHADOW, pHelperSrc, lParam));
    // The arrow comes last, since the fill above would cover it.
    PaintSpinArrow(dc, rc, bUp, bHorizontal, bEnabled, bPressed, bHover, clrHot, pHelperSrc, lParam);
}

void CExtPaintManagerOffice2003::PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data)
{
    // The sunken box (status-bar panes) becomes a flat frame.
    if (IsHighContrastFace() || data.m_nKind != 2) {
        CExtPaintManagerXP::PaintControlBarSeparator(dc, data);
        return;
    }
    // There is no depth test on this path, so it needs 3014 on 8-bit screens as well, where
    // InitTranslatedColors maps it separately.
    if (dc.RectVisible(&data.m_rcSeparator))
        FrameOnePixel(dc, data.m_rcSeparator, GetColor(3014, data.m_pHelper, data.m_lParam));
}

void CExtPaintManagerOffice2003::PaintMenuSeparator(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                                    CObject* pHelperSrc, LPARAM lParam)
{
    // The groove stops 2 pixels short at each end when vertical and 3 when horizontal.
    PaintBarSeparatorGroove(dc, rcArg, bVertical, bNoFill, pHelperSrc, lParam, 2, 3);
}

void CExtPaintManagerOffice2003::PaintBarSeparatorGroove(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                                         CObject* pHelperSrc, LPARAM lParam, int nInsetVertical,
                                                         int nInsetHorizontal)
{
    // Only status bars, toolbars and bar buttons get the groove; a null helper or one of another
    // class goes to the XP separator.
    const bool bStatusBar = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtStatusControlBar));
    const bool bBarPart = bStatusBar || (pHelperSrc != NULL && (pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ||
                                                                pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton))));
    if (IsHighContrastFace() || !bBarPart || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintMenuSeparator(dc, rcArg, bVertical, bNoFill, pHelperSrc, lParam);
        return;
    }
    const CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    if (!bNoFill)
        dc.FillSolidRect(&rc, GetColor(1000, pHelperSrc, lParam));
    CRect rcLine;
    if (bVertical) {
        // The groove is two pixels wide around the middle. With rc.left 10 and a width of 6, x is
        // 13 and the line covers columns 12 and 13.
        const int x = rc.left + rc.Width() / 2;
        // On a status bar the groove runs the full length, whatever inset the caller passed.
        const int nInset = bStatusBar ? 0 : nInsetVertical;
        rcLine.SetRect(x - 1, rc.top + nInset, x + 1, rc.bottom - nInset);
    } else {
        const int y = rc.top + rc.Height() / 2;
        const int nInset = bStatusBar ? 0 : nInsetHorizontal;
        rcLine.SetRect(rc.left + nInset, y - 1, rc.right - nInset, y + 1);
    }
    // Draw3dRect gives the left and top sides the first colour and the right and bottom the
    // second. On a two-pixel line that leaves 3011 beside 3010, which reads as an etched groove.
    dc.Draw3dRect(&rcLine, GetColor(3011, pHelperSrc, lParam), GetColor(3010, pHelperSrc, lParam));
}

void CExtPaintManagerOffice2003::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    // Docked bars stand on the background gradient without borders.
    const CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, data.m_pHelper);
    // DYNAMIC_DOWNCAST yields NULL for a missing helper or one of another class, and such calls
    // keep the XP borders. Either sign of floating, in the data or from the bar, is enough to keep
    // them too.
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8 || pBar == NULL || data.m_bFloating ||
        pBar->IsFloating())
        CExtPaintManagerXP::PaintControlBarBorders(dc, data);
}
