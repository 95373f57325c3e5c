// A command icon placed inside a button by an alignment code and margins,
// painted for the button's state; the rest of the area is left to the text.
#include "ExtPaintManagerButtonParts.h"

#include "ExtCmdIcon.h"

namespace {

// Places the icon and the text part in the area; the result has the final
// icon rectangle (before the pressed offset) and the text rectangle.
void PlaceIcon(const CRect& rcArea, CSize sizeIcon, const CRect& m, bool bHorizontal, UINT nAlign, CRect& rcIcon,
               CRect& rcText)
{
    int cx = sizeIcon.cx, cy = sizeIcon.cy;
    int nWidth = rcArea.Width(), nHeight = rcArea.Height();
    // Both halves of the code are copied because a tight area overrides them below.
    UINT nAlong = nAlign & ExtAlign::AlongMask;
    UINT nAcross = nAlign & ExtAlign::AcrossMask;
    rcText = rcArea;
    if (bHorizontal) {
        rcIcon.SetRect(rcArea.left, rcArea.top, rcArea.left + cx, rcArea.top + cy);
        // Too narrow for the icon and both margins: the requested end is dropped and the icon is
        // centred along this axis. The height is treated the same way for the other axis.
        if (nWidth < m.left + m.right + cx)
            nAlong = ExtAlign::Center;
        if (nHeight < m.top + m.bottom + cy)
            nAcross = ExtAlign::Middle;
        if (nAlong == ExtAlign::End) {
            // In an area from 0 to 100 with a 16-pixel icon and margins of 2 left and 3 right, the
            // icon lands at 81 to 97 and the text ends at 79. Centred, it would start at 0 + 2 +
            // 42 - 3 = 41, so only the difference of the margins moves it off the middle.
            rcIcon.OffsetRect(rcArea.right - m.right - rcIcon.right, 0);
            rcText.right = rcIcon.left - m.left;
        } else if (nAlong == ExtAlign::Center)
            rcIcon.OffsetRect(rcArea.left + m.left + (nWidth - cx) / 2 - m.right - rcIcon.left, 0);
        else if (nAlong == ExtAlign::Start) {
            rcIcon.OffsetRect(m.left, 0);
            rcText.left = rcIcon.right + m.right;
        }
        if (nAcross == ExtAlign::Top) {
            rcIcon.OffsetRect(0, m.top);
            // Text goes below the icon only when the icon is centred along the button. At either
            // end the text already has the space beside it, and its top stays put.
            if (nAlong == ExtAlign::Center)
                rcText.top = rcIcon.bottom + m.bottom;
        } else if (nAcross == ExtAlign::Middle)
            rcIcon.OffsetRect(0, rcArea.top + m.top + (nHeight - cy) / 2 - m.bottom - rcIcon.top);
        else if (nAcross == ExtAlign::Bottom) {
            rcIcon.OffsetRect(0, rcArea.bottom - m.bottom - rcIcon.bottom);
            if (nAlong == ExtAlign::Center)
                rcText.bottom = rcIcon.top - m.top;
        }
    } else {
        // Along the long (vertical) axis, and across it from the right edge.
        rcIcon.SetRect(rcArea.right - cx, rcArea.top, rcArea.right, rcArea.top + cy);
        // For a vertical button the axes swap roles: the along code is checked against the height
        // and the across code against the width.
        if (nHeight < m.top + m.bottom + cy)
            nAlong = ExtAlign::Center;
        if (nWidth < m.left + m.right + cx)
            nAcross = ExtAlign::Middle;
        if (nAlong == ExtAlign::Start) {
            // With a top margin of 2 and a 16-pixel icon in an area starting at 0, the icon takes
            // 2 to 18 and the text starts at 18.
            rcIcon.OffsetRect(0, m.top);
            rcText.top = rcIcon.bottom;
        } else if (nAlong == ExtAlign::Center)
            rcIcon.OffsetRect(0, rcArea.top + m.top + (nHeight - cy) / 2 - m.bottom - rcIcon.top);
        else if (nAlong == ExtAlign::End) {
            rcIcon.OffsetRect(0, rcArea.bottom - m.bottom - rcIcon.bottom);
            rcText.bottom = rcIcon.top - m.top;
        }
        if (nAcross == ExtAlign::Top) {
            rcIcon.OffsetRect(m.right, 0);
            if (nAlong == ExtAlign::Center)
                rcText.right = rcIcon.left;
        } else if (nAcross == ExtAlign::Middle)
            rcIcon.OffsetRect(rcArea.left + (nWidth - cx) / 2 + m.right - m.left - rcIcon.left, 0);
        else if (nAcross == ExtAlign::Bottom) {
            rcIcon.OffsetRect(rcArea.left - m.left - rcIcon.left, 0);
            if (nAlong == ExtAlign::Center)
                rcText.left = rcIcon.right;
        }
    }
    // An icon in the middle of both axes leaves no side for text. A rectangle whose edges met or
    // crossed above is also set to zeros, so "no room for text" has a single form.
    if ((nAlong == ExtAlign::Center && nAcross == ExtAlign::Middle) || rcText.IsRectEmpty())
        rcText.SetRectEmpty();
}

// How a look paints the placed icon.
// The XP look without raised icons paints like the base one, but tints a
// disabled icon instead of embossing it.
enum class IconLook { Base, Xp, XpFlat };

void PaintPlacedIcon(CExtPaintManager& pm, CDC& dc, CExtCmdIcon& icon, const CRect& rcIcon, bool bPressed,
                     bool bEnabled, bool bHover, bool bMirrored, COLORREF clrTint, IconLook look)
{
    int x = rcIcon.left, y = rcIcon.top;
    // Base and XpFlat share this branch and paint at the placed position. They part only for a
    // disabled icon with a tint: XpFlat tints it, Base embosses it. Without a tint both use the
    // icon's disabled state, and for an enabled icon pressed wins over hover.
    if (look != IconLook::Xp) {
        if (bEnabled)
            icon.Paint(&pm, dc, x, y, -1, -1,
                       bPressed ? CExtCmdIcon::statePressed
                                : (bHover ? CExtCmdIcon::stateHover : CExtCmdIcon::stateNormal));
        else if (!IsColorSet(clrTint))
            icon.Paint(&pm, dc, x, y, -1, -1, CExtCmdIcon::stateDisabled);
        else if (look == IconLook::XpFlat)
            icon.PaintTinted(&pm, dc, clrTint, x, y);
        else
            icon.PaintEmbossed(&pm, dc, clrTint, x, y);
        return;
    }
    // Disabled icons leave before the resting offset is worked out, so they never take it; the
    // tinted form is painted one pixel higher instead.
    if (!bEnabled) {
        if (!IsColorSet(clrTint))
            icon.Paint(&pm, dc, x, y, -1, -1, CExtCmdIcon::stateDisabled);
        else
            icon.PaintTinted(&pm, dc, clrTint, x, y - 1);
        return;
    }
    // The icon rests one pixel towards the reading end and down, and rises
    // above its shadow when hovered.
    int xRest = x + (bMirrored ? -1 : 1), yRest = y + 1;
    if (bPressed)
        icon.Paint(&pm, dc, xRest, yRest, -1, -1, CExtCmdIcon::statePressed);
    else if (bHover) {
        const DWORD stateImages =
            CExtCmdIcon::flagDisabledSupplied | CExtCmdIcon::flagHoverSupplied | CExtCmdIcon::flagPressedSupplied;
        // The lift and shadow are for icons without a supplied disabled, hover or pressed image.
        // An icon that brings any of them is painted flat at its resting place.
        if ((icon.m_dwFlags & stateImages) == 0) {
            COLORREF clrShadow = IsColorSet(clrTint) ? clrTint : pm.GetColor(COLOR_3DSHADOW);
            icon.PaintFlat(&pm, dc, clrShadow, xRest, yRest);
            // Unmirrored and placed at 10, 10, the shadow falls at 11, 11 and the icon at 9, 9.
            // The shadow has to be painted first, since the two overlap.
            icon.Paint(&pm, dc, xRest - 2, yRest - 2, -1, -1, CExtCmdIcon::stateHover);
        } else
            icon.Paint(&pm, dc, xRest, yRest, -1, -1, CExtCmdIcon::stateHover);
    } else
        icon.Paint(&pm, dc, xRest, yRest, -1, -1, CExtCmdIcon::stateNormal);
}

// Shared route of both skins: lay out, shift for the pressed state, paint, then report the two
// rectangles. The look is the only thing in which the skins differ here.
void PaintIcon(CExtPaintManager& pm, CDC& dc, bool bHorizontal, CExtCmdIcon* pIcon, const RECT& rcArea,
               bool bPressed, bool bEnabled, bool bHover, UINT nAlign, bool bMirrored, RECT* prcIcon, RECT* prcText,
               const RECT* pMargins, COLORREF clrTint, IconLook look)
{
    // Without an icon the alignment and margins have no effect: the text gets the whole area, and
    // the caller still receives both rectangles.
    if (pIcon == NULL || pIcon->IsEmpty()) {
        if (prcIcon != NULL)
            ::SetRectEmpty(prcIcon);
        if (prcText != NULL)
            *prcText = rcArea;
        return;
    }
    CRect rcIcon, rcText;
    CRect margins = pMargins != NULL ? CRect(*pMargins) : CRect(0, 0, 0, 0);
    PlaceIcon(CRect(rcArea), pIcon->GetSize(), margins, bHorizontal, nAlign, rcIcon, rcText);
    // The shift follows the layout, so the reported icon rectangle includes it while the text
    // rectangle does not; a caller has to move pressed text itself.
    if (bPressed)
        rcIcon.OffsetRect(pm.GetPushButtonTextOffset());
    // Clipping skips the painting only. The rectangles below are reported either way.
    if (dc.RectVisible(&rcIcon))
        PaintPlacedIcon(pm, dc, *pIcon, rcIcon, bPressed, bEnabled, bHover, bMirrored, clrTint, look);
    if (prcIcon != NULL)
        *prcIcon = rcIcon;
    if (prcText != NULL)
        *prcText = rcText;
}

}  // namespace

void CExtPaintManager::PaintIconOnButton(CDC& dc, bool bHorizontal, CExtCmdIcon* pIcon, const RECT& rcArea,
                                         bool bPressed, bool bEnabled, bool bHover, UINT nAlign, bool bMirrored,
                                         RECT* prcIcon, RECT* prcText, const RECT* pMargins, COLORREF clrIconTint)
{
    PaintIcon(*this, dc, bHorizontal, pIcon, rcArea, bPressed, bEnabled, bHover, nAlign, bMirrored, prcIcon, prcText,
              pMargins, clrIconTint, IconLook::Base);
}

void CExtPaintManagerXP::PaintIconOnButton(CDC& dc, bool bHorizontal, CExtCmdIcon* pIcon, const RECT& rcArea,
                                           bool bPressed, bool bEnabled, bool bHover, UINT nAlign, bool bMirrored,
                                           RECT* prcIcon, RECT* prcText, const RECT* pMargins,
                                           COLORREF clrIconTint)
{
    // Read at each call, so a change of the flag shows at the next paint.
    IconLook look = (m_nXpFlags & xpRaisedIcons) != 0 ? IconLook::Xp : IconLook::XpFlat;
    PaintIcon(*this, dc, bHorizontal, pIcon, rcArea, bPressed, bEnabled, bHover, nAlign, bMirrored, prcIcon, prcText,
              pMargins, clrIconTint, look);
}
