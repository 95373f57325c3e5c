// Grippers of toolbars and captions of docked panes and floating frames, in
// the classic look (ridges, caption gradients) and the flat look.
#include "ExtPaintManager.h"

#include "ExtControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"

#include <utility>

namespace {

// Font positions of the caption texts.
enum : int { kFontCaption = 15, kFontCaptionVert = 17, kFontCaptionBold = 18, kFontCaptionBoldVert = 20 };

// A floating frame whose bar is a toolbar: its caption is cut, not ended
// with an ellipsis.
bool IsFloatingFixedBarFrame(CObject* pHelper)
{
    // The class check must pass before the static_cast below is valid; a null helper counts as no
    // floating frame.
    if (pHelper == NULL || !pHelper->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        return false;
    CExtControlBar* pBar = static_cast<CExtMiniDockFrameWnd*>(pHelper)->GetExtControlBar();
    return pBar != NULL && pBar->IsFixedMode();
}

void PaintHorizontalCaptionText(CDC& dc, const CExtPaintManager::GripperPaintData& data)
{
    const UINT nAlign = data.m_bRightToLeft ? DT_RIGHT : 0;
    CRect rcText = data.m_rcText;
    if (!IsFloatingFixedBarFrame(data.m_pHelper)) {
        dc.DrawText(data.m_pszText, -1, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | nAlign);
        return;
    }
    // Characters leave from the end until the rest fits.
    CString strText(data.m_pszText);
    // The whole remainder is measured again after each cut, with the font already selected in the
    // DC. If not even one character fits, the string ends up empty and nothing is drawn.
    while (strText.GetLength() > 0) {
        CRect rcCalc(0, 0, 0, 0);
        // DT_CALCRECT only sizes rcCalc to the text and paints nothing.
        dc.DrawText(strText, strText.GetLength(), rcCalc, DT_SINGLELINE | DT_CALCRECT);
        if (rcCalc.Width() <= rcText.Width())
            break;
        strText = strText.Left(strText.GetLength() - 1);
    }
    if (!strText.IsEmpty())
        dc.DrawText(strText, strText.GetLength(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | nAlign);
}

// Text turned by 90 degrees, read upward from the bottom of the text
// rectangle.
void PaintVerticalCaptionText(CDC& dc, const CExtPaintManager::GripperPaintData& data)
{
    const CRect& rcText = data.m_rcText;
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    const int nHeight = tm.tmHeight < 0 ? -tm.tmHeight : tm.tmHeight;
    // Centres the line across the strip: a text rectangle 20 wide at left 0 with a font 14 high
    // gives x = 0 + 3 + 1 = 4.
    const int x = rcText.left + (rcText.Width() - nHeight) / 2 + 1;
    // The text starts at the bottom; the rectangle is moved by (-2, -3) and
    // shrunk by 2, which leaves the start one pixel above the bottom.
    CRect rcDraw(x, rcText.bottom, x + nHeight, rcText.top);
    // With rcText.bottom at 100, the top edge goes from 100 to 97 and then to 99, while the left
    // edge returns to x. The rectangle stays upside down, its top value above its bottom value, so
    // DT_NOCLIP is needed for the text to show.
    rcDraw.OffsetRect(-2, -3);
    rcDraw.left += 2;
    rcDraw.top += 2;
    rcDraw.right -= 2;
    rcDraw.bottom -= 2;
    ExtClipKeeper keepClip(dc);
    const CRect& rcGripper = data.m_rcGripper;
    // Unclipped text that is too long would run on upward past the text rectangle; excluding this
    // strip keeps it off the upper part of the gripper.
    if (rcText.top > rcGripper.top)
        dc.ExcludeClipRect(rcGripper.left, rcGripper.top, rcGripper.right, rcText.top);
    dc.DrawText(data.m_pszText, -1, rcDraw, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}

}  // namespace

// Shared by the classic and the flat PaintGripper, which differ in the font and colour they pass.
// Missing or empty text, or an empty text rectangle, leaves the DC untouched.
void ExtPaintCaptionText(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::GripperPaintData& data, int nFont,
                         COLORREF clrText)
{
    if (data.m_pszText == NULL || data.m_pszText[0] == 0 || data.m_rcText.IsRectEmpty())
        return;
    ExtDcTextStateKeeper keepText(dc);
    // The font has to be selected before either painter runs, because both measure text with the
    // DC's current font.
    CFont* pOldFont = dc.SelectObject(&pm.FontAt(nFont));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    if (data.m_bVertical)
        PaintVerticalCaptionText(dc, data);
    else
        PaintHorizontalCaptionText(dc, data);
    // The manager's font must not stay selected in the caller's DC.
    dc.SelectObject(pOldFont);
}

// Toolbar grippers get ridges and return early; captions and floating frames get a background
// first and then the text over it.
void CExtPaintManager::PaintGripper(CDC& dc, GripperPaintData& data)
{
    CRect rc = data.m_rcGripper;
    if (rc.IsRectEmpty() || !dc.RectVisible(rc))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    if (!data.m_bCaption && !data.m_bFloating) {
        // Two ridges, each a 3-pixel band.
        const COLORREF clrLight = GetColor(1006, pHelper, lParam), clrShadow = GetColor(1009, pHelper, lParam);
        // With m_bVertical set and rc.left at 0, the bands span x 4 to 7 and 7 to 10; otherwise
        // the same offsets count down from rc.top.
        for (int nBand = 0; nBand < 2; ++nBand) {
            CRect rcBand;
            if (data.m_bVertical)
                rcBand.SetRect(rc.left + 4 + 3 * nBand, rc.top + 1, rc.left + 7 + 3 * nBand, rc.bottom);
            else
                rcBand.SetRect(rc.left + 1, rc.top + 4 + 3 * nBand, rc.right, rc.top + 7 + 3 * nBand);
            ExtFrame3d(dc, rcBand, clrLight, clrShadow);
        }
        return;
    }
    // A docked caption leaves a one-pixel margin unpainted, while a floating one fills its whole
    // rectangle.
    if (!data.m_bFloating)
        rc.DeflateRect(1, 1);
    // The order of the tests matters: custom colours win even over m_bNoBackground, and that flag
    // is only looked at for captions.
    if (data.m_bCustomColors)
        ExtFillSolid(dc, rc, data.m_clrCustomBackground);
    else if (!data.m_bCaption)
        ExtFillSolid(dc, rc, GetColor(COLOR_HIGHLIGHT, pHelper, lParam));
    else if (!data.m_bNoBackground) {
        COLORREF clrFrom = GetColor(data.m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION, pHelper, lParam);
        COLORREF clrTo = GetColor(data.m_bActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION,
                                  pHelper, lParam);
        // At 8 bits per pixel or fewer the gradient is replaced by its start colour.
        if (GetScreenColorDepth() <= 8)
            ExtFillSolid(dc, rc, clrFrom);
        else {
            // Right-to-left layout mirrors a horizontal gradient by swapping its ends; a vertical
            // one keeps its direction.
            if (!data.m_bVertical && data.m_bRightToLeft)
                std::swap(clrFrom, clrTo);
            FillGradientRect(dc, rc, clrFrom, clrTo, data.m_bVertical, 256);
        }
    }
    COLORREF clrText;
    if (data.m_bCustomColors)
        clrText = data.m_clrCustomText;
    else if (data.m_bCaption)
        clrText = GetColor(data.m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT, pHelper, lParam);
    else
        clrText = GetColor(COLOR_HIGHLIGHTTEXT, pHelper, lParam);
    int nFont;
    // Only a docked caption takes the regular font; a floating one is bold even when m_bCaption is
    // set.
    if (!data.m_bFloating && data.m_bCaption)
        nFont = data.m_bVertical ? kFontCaptionVert : kFontCaption;
    else
        nFont = data.m_bVertical ? kFontCaptionBoldVert : kFontCaptionBold;
    ExtPaintCaptionText(*this, dc, data, nFont, clrText);
}

// Follows the same steps as the classic method, but with solid fills and no gradient, and without
// the one-pixel margin around docked captions.
void CExtPaintManagerXP::PaintGripper(CDC& dc, GripperPaintData& data)
{
    CRect rc = data.m_rcGripper;
    if (rc.IsRectEmpty() || !dc.RectVisible(rc))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    if (!data.m_bCaption && !data.m_bFloating) {
        // A flat toolbar gripper: no ridges.
        if (!ExtIsToolbarOnInheritedBackground(pHelper)) {
            // Reached only when the toolbar does not show an inherited background; otherwise the
            // gripper area is left as it is.
            rc.DeflateRect(1, 1);
            ExtFillSolid(dc, rc, GetColor(1000, pHelper, lParam));
        }
        return;
    }
    // Here m_bNoBackground also suppresses the fill of a floating frame without m_bCaption, which
    // the classic method still paints.
    if (data.m_bCustomColors)
        ExtFillSolid(dc, rc, data.m_clrCustomBackground);
    else if (!data.m_bNoBackground) {
        int nColor = !data.m_bCaption ? COLOR_3DSHADOW : (data.m_bActive ? COLOR_HIGHLIGHT : 2000);
        ExtFillSolid(dc, rc, GetColor(nColor, pHelper, lParam));
    }
    COLORREF clrText;
    if (data.m_bCustomColors)
        clrText = data.m_clrCustomText;
    else if (data.m_bCaption && !data.m_bActive)
        clrText = GetColor(COLOR_BTNTEXT, pHelper, lParam);
    else {
        const int nStyle = GetSkinStyleId();
        // Text in COLOR_WINDOW needs both one of these two style ids and visual style kind 3; any
        // other combination uses the highlight text colour.
        const bool bWindowText = (nStyle == 29752 || nStyle == 29754) && GetVisualStyleKind() == 3;
        clrText = GetColor(bWindowText ? COLOR_WINDOW : COLOR_HIGHLIGHTTEXT, pHelper, lParam);
    }
    int nFont;
    // m_bCaption alone picks the weight, so a floating caption is regular here and bold in the
    // classic look.
    if (data.m_bCaption)
        nFont = data.m_bVertical ? kFontCaptionVert : kFontCaption;
    else
        nFont = data.m_bVertical ? kFontCaptionBoldVert : kFontCaptionBold;
    ExtPaintCaptionText(*this, dc, data, nFont, clrText);
}
