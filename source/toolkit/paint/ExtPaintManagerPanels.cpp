// Panels, grips of dots, frames and the framed state boxes of item lists.
#include "ExtCmdIcon.h"
#include "ExtColorIds.h"
#include "ExtPaintManager.h"
#include "ExtSystemColors.h"

namespace {

// The skin's background colour, and the default look's own face colour
// for displays of 256 colours or fewer.
const int kColorXpFace = 2001;

}  // namespace

// Takes its colour for the given helper object, unlike the other bodies here, which pass the paint
// manager itself.
void CExtPaintManager::PaintWindowColorRect(CDC& dc, const RECT& rcItem, CObject* pHelperSrc)
{
    if (dc.RectVisible(&rcItem))
        dc.FillSolidRect(&rcItem, GetColor(COLOR_WINDOW, pHelperSrc));
}

// The classic look uses two colours, shadow on the top and left and window colour on the bottom
// and right, where the flat look's version uses one.
void CExtPaintManager::PaintFrameRect(CDC& dc, const RECT& rcItem)
{
    if (dc.RectVisible(&rcItem))
        dc.Draw3dRect(&rcItem, GetColor(COLOR_3DSHADOW, this), GetColor(COLOR_WINDOW, this));
}

// Passing the same colour twice turns the 3-D frame into a plain one-pixel outline.
void CExtPaintManagerXP::PaintFrameRect(CDC& dc, const RECT& rcItem)
{
    if (!dc.RectVisible(&rcItem))
        return;
    COLORREF clr = GetColor(COLOR_3DSHADOW, this);
    dc.Draw3dRect(&rcItem, clr, clr);
}

// Paints fill, top line, state border and then content, in that order, since each may cover part
// of the one before.
void CExtPaintManager::PaintFramedStateBox(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, CExtCmdIcon* pIcon,
                                           bool bFramed, bool bHover, bool bPressed, bool bSelected)
{
    if (!dc.RectVisible(&rcItem))
        return;
    CRect rc(rcItem);
    // The left, right and bottom pixels are left untouched, while the top row stays in for the
    // line drawn below. An item of 0,0 to 100,20 gives a box of 1,0 to 99,19.
    if (bFramed) {
        rc.left += 1;
        rc.right -= 1;
        rc.bottom -= 1;
    }
    bool bState = bHover || bPressed || bSelected;
    dc.FillSolidRect(&rc, GetColor(bState ? COLOR_3DSHADOW : COLOR_3DFACE, this));
    // This has to follow the fill, which covers the same row. In a state the box border then
    // overdraws the line except for its two end pixels.
    if (bFramed)
        dc.FillSolidRect(rcItem.left, rcItem.top, rcItem.right - rcItem.left, 1, GetColor(COLOR_3DDKSHADOW, this));
    if (bState) {
        COLORREF clrDark = GetColor(COLOR_3DDKSHADOW, this), clrLight = GetColor(COLOR_WINDOW, this);
        // A box that is merely selected gets light on the top and left; hovering or pressing swaps
        // the colours, even when it is also selected.
        if (bSelected && !bHover && !bPressed)
            dc.Draw3dRect(&rc, clrLight, clrDark);
        else
            dc.Draw3dRect(&rc, clrDark, clrLight);
    }
    PaintItemIconAndText(dc, rc, lpszText, pIcon, true, bHover, bPressed, true, bSelected, COLORREF(-1));
}

// The flat look draws a full outline and shrinks the box inside it, then lets PaintPushButton
// paint the states so they match its buttons.
void CExtPaintManagerXP::PaintFramedStateBox(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, CExtCmdIcon* pIcon,
                                             bool bFramed, bool bHover, bool bPressed, bool bSelected)
{
    if (!dc.RectVisible(&rcItem))
        return;
    CRect rc(rcItem);
    if (bFramed) {
        COLORREF clrFrame = GetColor(COLOR_3DSHADOW, this);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
        rc.DeflateRect(1, 1);
    }
    if (!(bHover || bPressed || bSelected)) {
        int nClr = CExtSystemColors::GetScreenColorDepth() > 8 ? kColorDialogFace : kColorXpFace;
        dc.FillSolidRect(&rc, GetColor(nClr, this));
    } else {
        PushButtonPaintData data;
        data.m_rcButton = rc;
        data.m_bHorizontal = true;
        data.m_bFlat = true;
        data.m_bDrawBorder = true;
        data.m_bEnabled = true;
        // The states are shifted: selected alone is painted as a hovered button, hovered as
        // hovered and pressed together, and pressed alone as pressed. The content below still gets
        // the real flags.
        data.m_bHover = bSelected || bHover;
        data.m_bPressed = bHover || bPressed;
        PaintPushButton(dc, data);
    }
    PaintItemIconAndText(dc, rc, lpszText, pIcon, true, bHover, bPressed, true, bSelected, COLORREF(-1));
}

// The icon takes a column at the left and the text the rest. A NULL or empty icon gives the text
// the full width, and an icon without text gets the whole rectangle.
void CExtPaintManager::PaintItemIconAndText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, CExtCmdIcon* pIcon,
                                            bool bText, bool bHover, bool bPressed, bool bEnabled, bool bSelected,
                                            COLORREF clrText)
{
    if (!dc.RectVisible(&rcItem))
        return;
    bool bIcon = pIcon != NULL && !pIcon->IsEmpty();
    int cxIcon = bIcon ? pIcon->GetSize().cx : 0;
    // The gap is half the icon's width, rounded: a 16-pixel icon gives 8, so the text starts 24
    // pixels in and the icon is placed in a 24-pixel column.
    int nGap = bIcon ? ::MulDiv(cxIcon, 1, 2) : 0;
    bool bHasText = bText && lpszText != NULL && lpszText[0] != L'\0';
    if (bHasText) {
        CRect rcText(rcItem);
        rcText.left += cxIcon + nGap;
        PaintBoldItemText(dc, rcText, lpszText, bHover, bPressed, bEnabled, bSelected, clrText);
    }
    if (bIcon) {
        CRect rcIcon(rcItem);
        if (bHasText)
            rcIcon.right = rcIcon.left + cxIcon + nGap;
        PaintIconOnButton(dc, true, pIcon, rcIcon, bPressed, bEnabled, bHover, 1 | 8, false, NULL, NULL, NULL,
                          COLORREF(-1));
    }
}

// Paints the face first, then a dark line along the top, a light one under it and a light left
// edge.
void CExtPaintManager::PaintItemPanel(CDC& dc, const RECT& rcItem, bool bGrip)
{
    if (!dc.RectVisible(&rcItem))
        return;
    int cx = rcItem.right - rcItem.left;
    dc.FillSolidRect(&rcItem, GetColor(kColorDialogFace, this));
    COLORREF clrLight = GetColor(COLOR_WINDOW, this);
    dc.FillSolidRect(rcItem.left, rcItem.top, cx, 1, GetColor(COLOR_3DSHADOW, this));
    dc.FillSolidRect(rcItem.left, rcItem.top + 1, cx, 1, clrLight);
    // Starts one row down so the dark top line keeps its full width.
    dc.FillSolidRect(rcItem.left, rcItem.top + 1, 1, rcItem.bottom - rcItem.top - 1, clrLight);
    if (bGrip)
        PaintItemGrip(dc, rcItem, 0);
}

void CExtPaintManager::PaintItemGrip(CDC& dc, const RECT& rcItem, int nOffsetY)
{
    PaintDotGrip(dc, rcItem, GetColor(COLOR_3DDKSHADOW, this), GetColor(COLOR_WINDOW, this), nOffsetY, 9);
}

// Dots stand 4 pixels apart, centred in the item and then moved down by the offset. The item
// should be at least 4 times nCount wide, because the inset turns negative below that and the row
// starts outside it.
void CExtPaintManager::PaintDotGrip(CDC& dc, const RECT& rcItem, COLORREF clrDot, COLORREF clrShadow, int nOffsetY,
                                    int nCount)
{
    if (!dc.RectVisible(&rcItem))
        return;
    CRect rc(rcItem);
    // For 9 dots in an item of 100 by 8, the insets are 32 and 3, so the dots start at x 32, 36
    // and so on up to 64, in row 3.
    rc.DeflateRect((rc.Width() - 4 * nCount) / 2, (rc.Height() - 3) / 2 + 1);
    rc.OffsetRect(0, nOffsetY);
    for (int i = 0; i < nCount; ++i) {
        int x = rc.left + 4 * i;
        // The shadow lies one pixel right and down and is drawn first, so the dot covers the pixel
        // they share.
        dc.FillSolidRect(x + 1, rc.top + 1, 2, 2, clrShadow);
        dc.FillSolidRect(x, rc.top, 2, 2, clrDot);
    }
}
