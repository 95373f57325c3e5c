// The Office 2003 skin's grips, toolbar rows, panels, captions and date
// picker parts. A white or black face draws as the XP skin.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"

namespace {

// A vertical gradient from the top colour to the bottom one.
void FillTopToBottom(CDC& dc, const RECT& rc, COLORREF clrTop, COLORREF clrBottom)
{
    // The colours are swapped because a vertical FillGradientRect takes the bottom colour first.
    FillGradientRect(dc.GetSafeHdc(), rc, clrBottom, clrTop, true, 256);
}

}  // namespace

// The dot covers kGripDotSize + 1 pixels each way, counting the twin set one pixel right and down.
// Callers that fit dots into a space must allow for that extra pixel.
void CExtPaintManagerOffice2003::PaintGripDot(CDC& dc, int x, int y, CObject* pHelperSrc, LPARAM lParam)
{
    dc.FillSolidRect(x + 1, y + 1, kGripDotSize, kGripDotSize, GetColor(3002, pHelperSrc, lParam));
    // Painted second, so that the dot stays whole where the two squares overlap.
    dc.FillSolidRect(x, y, kGripDotSize, kGripDotSize, GetColor(3003, pHelperSrc, lParam));
}

void CExtPaintManagerOffice2003::PaintToolbarRowBackground(CDC& dc, const RECT& rcRow, CObject* pHelperSrc,
                                                           LPARAM lParam)
{
    // With a white or black face nothing is drawn and the base class is not called, unlike in the
    // other painters here.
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
    // Column n, counted from the right, gets 3 - n dots, six in all. If the dot size were 2 and
    // the step 4, a right edge of 100 would put the columns at 97, 93 and 89, and the first
    // column's twins would end exactly at 100.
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
    // There is no helper parameter here, so the manager itself is passed for the colour lookup.
    // The grip follows the fill, which would otherwise cover it.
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
    // Only style kinds 1 to 6 above 8 bits get the gradient. Any other kind, and 8-bit screens,
    // get a solid button-shadow fill here instead of going to the XP skin.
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
    // One colour for both edge pairs makes an even one-pixel frame; the inside is left as it was.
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
    // The whole cell gets one flat colour. The date, the flags and the inner rectangle matter only
    // to the XP call above.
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
    // The item's last pixel row is left out of the fill and of the hot frame. The emptiness test
    // comes after this, so an item one pixel high draws nothing.
    rc.bottom -= 1;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const bool bHot = bHover || bPressed;
    dc.FillSolidRect(&rc, GetColor(bHot ? 1001 : 2000, pHelperSrc, lParam));
    // A band of dots, 36 pixels in from each side (10 on narrow menus).
    CRect rcBand(rcArg);
    rcBand.DeflateRect(36, 0);
    // Items narrower than 82 pixels take the small inset. At 100 wide the band runs from 36 to 64;
    // at 80 only 8 pixels would remain, so it runs from 10 to 70. Below 72 the first width is
    // negative, which this test catches as well.
    if (rcBand.Width() < 10) {
        rcBand = rcArg;
        rcBand.DeflateRect(10, 0);
    }
    // Centres three pixel rows in the item's full height, not the shortened one: a height of 9
    // puts the dots 3 pixels below the top.
    rcBand.top = rcArg.top + (rcArg.bottom - rcArg.top - 3) / 2;
    rcBand.bottom = rcBand.top + 3;
    if (bHot) {
        const COLORREF clrFrame = GetColor(2004, pHelperSrc, lParam);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
    }
    // A dot is drawn only if its twin also ends within the band. With a dot size of 2 and a step
    // of 4, a band from 10 to 70 gets its last dot at 66. An inverted band gets none.
    for (int x = rcBand.left; x + 1 + kGripDotSize <= rcBand.right; x += kGripDotStep)
        PaintGripDot(dc, x, rcBand.top, pHelperSrc, lParam);
}

void CExtPaintManagerOffice2003::PaintFramedStateBox(CDC& dc, const RECT& rcItem, LPCTSTR lpszText,
                                                     CExtCmdIcon* pIcon, bool bFramed, bool bHover, bool bPressed,
                                                     bool bSelected)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintFramedStateBox(dc, rcItem, lpszText, pIcon, bFramed, bHover, bPressed, bSelected);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    CRect rc(rcItem);
    if (bFramed) {
        const COLORREF clrFrame = GetColor(3027, this);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
        // Shrinks the box so that the fill or button, and then the icon and text, stay inside the
        // frame.
        rc.DeflateRect(1, 1);
    }
    if (!(bHover || bPressed || bSelected)) {
        if (GetScreenColorDepth() <= 8)
            dc.FillSolidRect(&rc, GetColor(2001, this));
        else
            FillTopToBottom(dc, rc, GetColor(3035, this), GetColor(3036, this));
    } else {
        PushButtonPaintData data;
        data.m_rcButton = rc;
        data.m_bHorizontal = true;
        data.m_bFlat = true;
        data.m_bDrawBorder = true;
        data.m_bEnabled = true;
        // A selected box at rest is drawn hovered but unpressed, and hovering or pressing it adds
        // the pressed look. An unselected box is drawn pressed as soon as it is hovered or
        // pressed, with the hover flag following the mouse alone.
        data.m_bHover = bSelected || bHover;
        // Only a selected box can be shown unpressed.
        data.m_bPressed = bSelected ? (bPressed || bHover) : true;
        PaintPushButton(dc, data);
    }
    // Comes last in every state, since both the gradient and the button would paint over the icon
    // and text.
    PaintItemIconAndText(dc, rc, lpszText, pIcon, true, bHover, bPressed, true, bSelected, COLORREF(-1));
}

// The two ignored numbers are only handed on to the XP skin; this drawing does not depend on them.
void CExtPaintManagerOffice2003::PaintItemHeader(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, int nIgnored1,
                                                 int nIgnored2, bool bArrow, bool bArrowDown)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintItemHeader(dc, rcItem, lpszText, nIgnored1, nIgnored2, bArrow, bArrowDown);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    // A highlighted header would take 3032/3033, which this skin maps onto
    // 3030/3031: it looks the same.
    if (GetScreenColorDepth() <= 8)
        dc.FillSolidRect(&rcItem, GetColor(COLOR_BTNSHADOW, this));
    else
        FillTopToBottom(dc, rcItem, GetColor(3030, this), GetColor(3031, this));
    const int cx = rcItem.right - rcItem.left;
    // The edge lines go over the fill, on 8-bit screens too. In an item one pixel high both fall
    // on the same row and the top line, drawn second, wins.
    dc.FillSolidRect(rcItem.left, rcItem.bottom - 1, cx, 1, GetColor(3034, this));
    dc.FillSolidRect(rcItem.left, rcItem.top, cx, 1, GetColor(3031, this));
    CRect rcText(rcItem);
    if (bArrow) {
        const PaintGlyph& glyph = ExtItemGlyph(bArrowDown ? EXT_ITEM_GLYPH_ARROW_DOWN : EXT_ITEM_GLYPH_ARROW_UP);
        CRect rcGlyph(rcItem);
        rcGlyph.right -= 6;
        // The glyph's box ends 6 pixels from the right edge and is 2 wider than the glyph. With a
        // right edge of 200 and a glyph 8 wide it spans 184 to 194, and the text rectangle then
        // ends at 184, clear of the arrow.
        rcGlyph.left = rcGlyph.right - (int)glyph.GetWidth() - 2;
        COLORREF colors[2] = {0, GetColor(COLOR_3DDKSHADOW, this)};
        PaintGlyphCentered(dc, rcGlyph, glyph, colors);
        rcText.right = rcGlyph.left;
    }
    PaintItemText(dc, rcText, lpszText);
}
