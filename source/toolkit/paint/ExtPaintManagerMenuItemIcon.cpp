// The icon column of a popup-menu item: the icon, the check mark, radio dot
// or square on its check background, the toggle box, and the in-place field.
#include "ExtPaintManagerMenuParts.h"

#include "ExtCmdIcon.h"
#include "ExtPaintGlyph.h"

namespace {

// Paints what lies on top of a menu item's background: the icon or mark in the icon column, the
// toggle box, and the in-place field. The classic and flat operations at the end call the same two
// painters and differ only in the bXp flag, which picks metrics, colours and frames. PlaceBox
// fixes one box for the icon or mark and a larger one around it, and the painter then works from
// back to front: check background, icon or mark, frame. The field is independent of these boxes
// and takes its position from the item data.
struct IconBox {
    CRect rcBox; // the icon or mark
    CRect rcMark; // the box grown by 2: check background and frame
};

IconBox PlaceBox(const CExtPaintManager::PAINTMENUITEMDATA& data, bool bXp, bool bRightToLeft)
{
    // Items without an icon use this size, so marks and command glyphs are placed like a 16 x 16
    // icon.
    CSize size(16, 16);
    if (data.m_pIcon != NULL && !data.m_pIcon->IsEmpty()) {
        size = data.m_pIcon->GetSize();
        // A small icon that is wider than high gets a square box: 16 x 12 becomes 16 x 16, which
        // keeps the check background around it square.
        if (size.cx < 19 && size.cy < size.cx)
            size.cy = size.cx;
    }
    const CRect& rcItem = data.m_rcItem;
    int nHalf = data.m_nIconAreaWidth / 2;
    // With a toggle the icon is centred in the second half of the column, less 2 pixels: a width
    // of 48 and an icon of 16 give (24 - 16) / 2 - 2 + 24 = 26. Without one, a width of 24 gives
    // 4.
    int nOffset = data.m_bHasToggle ? (nHalf - size.cx) / 2 - 2 + nHalf : (data.m_nIconAreaWidth - size.cx) / 2;
    if (bXp)
        nOffset -= 1;
    IconBox box;
    box.rcBox.SetRect(rcItem.left + nOffset, rcItem.top + (rcItem.Height() - size.cy) / 2, 0, 0);
    box.rcBox.right = box.rcBox.left + size.cx;
    box.rcBox.bottom = box.rcBox.top + size.cy;
    // Mirroring needs the finished box, since it exchanges the left and right edges.
    box.rcBox = ExtMirrorIn(box.rcBox, rcItem, bRightToLeft);
    box.rcMark = box.rcBox;
    box.rcMark.InflateRect(2, 2);
    return box;
}

void PaintMark(HDC hDC, const CExtPaintManager::PAINTMENUITEMDATA& data, const CRect& rcBox, COLORREF clr)
{
    CPoint pt = rcBox.CenterPoint();
    // The mark functions get a top-left corner, so the point moves back from the centre: a box at
    // 4..20 has its centre at 12 and the mark starts at 9.
    pt.Offset(-3, -3);
    // The radio dot takes precedence over the indeterminate square.
    if (data.m_bRadio)
        DrawRadioDot(hDC, pt.x, pt.y, clr);
    else if (data.m_bIndeterminate)
        DrawSquareMark(hDC, pt.x, pt.y, clr);
    else
        DrawCheckMarkPixels(hDC, pt.x, pt.y, clr);
}

// The flat look's check background, unless a derived skin paints it.
void FillCheckBackground(CExtPaintManagerXP& pm, CDC& dc, CExtPaintManager::PAINTMENUITEMDATA& data,
                         const CRect& rc, COLORREF clrSolid)
{
    if (!pm.PaintMenuCheckBackground(dc, data, rc))
        ExtFillMenuCheckBackground(pm, dc, rc, clrSolid, data.m_pHelper, data.m_lParam);
}

// bXp is set only by the flat look's own operation.
void PaintIconAndMarks(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PAINTMENUITEMDATA& data, bool bXp)
{
    if (data.m_rcItem.IsRectEmpty() || !dc.RectVisible(&data.m_rcItem))
        return;
    bool bRightToLeft = ExtIsMenuRightToLeft(data);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    IconBox box = PlaceBox(data, bXp, bRightToLeft);
    bool bIcon = data.m_pIcon != NULL && !data.m_pIcon->IsEmpty();
    bool bMarked = data.m_bChecked || data.m_bRadio;
    COLORREF clrCheckBk = pm.GetColor(data.m_bSelected ? 2003 : 1001, pHelper, lParam);

    // The toggle has its own state, separate from the item's check mark, and paints nothing while
    // off. Its box is a square as high as the item, less one pixel all round: 1..21 for a height
    // of 22.
    if (data.m_bHasToggle && data.m_bToggleChecked) {
        int nSide = data.m_rcItem.Height();
        CRect rcToggle(data.m_rcItem.left, data.m_rcItem.top, data.m_rcItem.left + nSide, data.m_rcItem.bottom);
        rcToggle.DeflateRect(1, 1);
        rcToggle = ExtMirrorIn(rcToggle, data.m_rcItem, bRightToLeft);
        // The cast holds only because the flag comes from a CExtPaintManagerXP; passing true for
        // another manager would break it.
        if (bXp)
            FillCheckBackground(static_cast<CExtPaintManagerXP&>(pm), dc, data, rcToggle, clrCheckBk);
        else
            ::FillRect(dc, &rcToggle, pm.m_brushBlend[0]);
        CPoint pt = rcToggle.CenterPoint();
        DrawCheckMarkPixels(dc, pt.x - 3, pt.y - 3, pm.GetColor(1018, pHelper, lParam));
        if (bXp) {
            COLORREF clr = pm.GetColor(data.m_bSelected ? 2005 : 2004, pHelper, lParam);
            ExtFrame3d(dc, rcToggle, clr, clr);
        } else
            ExtFrame3d(dc, rcToggle, pm.GetColor(1009, pHelper, lParam), pm.GetColor(1006, pHelper, lParam));
    }

    // The background goes down before the icon; the frame waits until after it, so that the icon
    // cannot cover it.
    if (bMarked) {
        if (!bXp)
            ::FillRect(dc, &box.rcMark, data.m_bIndeterminate ? pm.m_brushBlend[9] : pm.m_brushBlend[0]);
        else {
            COLORREF clr = clrCheckBk;
            // Only an unselected indeterminate item gets the adjusted colour, matched to one the
            // device can show. It has no effect where a skin or the gradient paints the
            // background.
            if (data.m_bIndeterminate && !data.m_bSelected)
                clr = dc.GetNearestColor(CExtPaintManager::AdjustColorHLS(clr, 0.0, 0.85, 0.5));
            FillCheckBackground(static_cast<CExtPaintManagerXP&>(pm), dc, data, box.rcMark, clr);
        }
    }

    // Called for every item without an icon, marked ones included; the mark itself follows below.
    if (!bIcon)
        pm.PaintSysCommandGlyph(dc, data.m_nCmdId, box.rcBox, data.m_bSelected, false, data.m_bEnabled);
    else if (!bXp) {
        data.m_pIcon->Paint(&pm, dc, box.rcBox.left, box.rcBox.top, -1, -1,
                            data.m_bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled);
        // The frame for a selected icon uses the same two colours as the checked frame below, in
        // reverse order. Marked items are left out, as they get that other frame.
        if (data.m_bSelected && data.m_bEnabled && !bMarked)
            ExtFrame3d(dc, box.rcMark, pm.GetColor(1006, pHelper, lParam), pm.GetColor(1009, pHelper, lParam));
    } else
        pm.PaintIconOnButton(dc, true, data.m_pIcon, box.rcBox, bMarked, data.m_bEnabled, data.m_bSelected, 4,
                             bRightToLeft, NULL, NULL, NULL, data.m_clrIconTint);

    if (bMarked) {
        // An item with an icon shows its checked state by background and frame alone.
        if (!bIcon)
            PaintMark(dc, data, box.rcBox, pm.GetColor(1018, pHelper, lParam));
        if (bXp) {
            COLORREF clr = pm.GetColor(data.m_bSelected ? 2005 : 2004, pHelper, lParam);
            ExtFrame3d(dc, box.rcMark, clr, clr);
        } else
            ExtFrame3d(dc, box.rcMark, pm.GetColor(1009, pHelper, lParam), pm.GetColor(1006, pHelper, lParam));
    }
}

// The drop-down part of an in-place field with a list, painted as a combo
// box's button over the whole field: hot while the item is selected,
// pressed while its list is open.
void PaintInPlaceDropDown(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::PAINTMENUITEMDATA& data,
                          const CRect& rcField, bool bEnabled)
{
    CExtPaintManager::ComboBoxButtonPaintData combo(data.m_pHelper, rcField, data.m_bSelected,
                                                    data.m_bSelected && data.m_bPopupOpen, bEnabled, false);
    combo.m_lParam = data.m_lParam;
    pm.PaintComboBoxButton(dc, combo);
}

void PaintInPlaceField(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PAINTMENUITEMDATA& data, bool bXp)
{
    if (data.m_rcItem.IsRectEmpty() || data.m_rcInPlace.IsRectEmpty())
        return;
    bool bRightToLeft = ExtIsMenuRightToLeft(data);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    // The rectangle is used as given and not mirrored, so it must already be in its final place;
    // the direction affects only the text below.
    CRect rcField = data.m_rcInPlace;
    if (bXp)
        rcField.InflateRect(1, 2);
    else {
        // A field at 50..150 by 4..18 becomes 48..152 by 2..21 here, against 49..151 by 2..20 in
        // the flat look. The drop-down button is added outside the given rectangle, on the right.
        rcField.InflateRect(2, 2, 2, 3);
        if (data.m_bPopup)
            rcField.right += pm.GetDropDownButtonWidth(pHelper, lParam);
    }
    // Tested after the growth, so a field whose border alone is visible still gets painted.
    if (!dc.RectVisible(&rcField))
        return;
    ExtFillSolid(dc, rcField, pm.GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, pHelper, lParam));
    if (!bXp) {
        COLORREF clrFace = pm.GetColor(COLOR_3DFACE, pHelper, lParam);
        CRect rcInner = rcField;
        rcInner.DeflateRect(1, 1);
        // Three classic cases: an enabled plain field has two nested frames, the inner one in
        // relief while selected; a disabled field has a window-coloured frame 2 pixels in; an
        // enabled field with a list is left to the combo button.
        if (data.m_bEnabled && !data.m_bPopup) {
            ExtFrame3d(dc, rcField, clrFace, clrFace);
            if (data.m_bSelected)
                ExtFrame3d(dc, rcInner, pm.GetColor(COLOR_3DSHADOW, pHelper, lParam),
                           pm.GetColor(COLOR_3DHILIGHT, pHelper, lParam));
            else
                ExtFrame3d(dc, rcInner, clrFace, clrFace);
        } else if (!data.m_bEnabled) {
            CRect rcFrame = rcField;
            rcFrame.DeflateRect(2, 2);
            COLORREF clrWindow = pm.GetColor(COLOR_WINDOW, pHelper, lParam);
            ExtFrame3d(dc, rcFrame, clrWindow, clrWindow);
            if (data.m_bPopup) {
                CRect rcDrop = rcField;
                // A disabled list shows only the glyph, centred in the button's share of the
                // field, without a button behind it.
                rcDrop.left = rcDrop.right - pm.GetDropDownButtonWidth(pHelper, lParam);
                const COLORREF colors[2] = {COLORREF(-1), pm.GetColor(1018, pHelper, lParam)};
                pm.PaintGlyphCentered(dc, rcDrop, ExtPaintManagerGlyph(0), colors);
            }
        } else if (data.m_bPopup) {
            PaintInPlaceDropDown(pm, dc, data, rcField, true);
        }
    } else {
        // The button covers the whole field, so it must come before the frame and the text.
        if (data.m_bPopup)
            PaintInPlaceDropDown(pm, dc, data, rcField, data.m_bEnabled);
        // A selected field with a list gets no frame of its own and keeps what the combo button
        // painted.
        if (!data.m_bPopup || !data.m_bSelected) {
            COLORREF clr = pm.GetColor(data.m_bSelected ? 2004 : (data.m_bEnabled ? 2011 : 2012), pHelper, lParam);
            ExtFrame3d(dc, rcField, clr, clr);
        }
    }
    if (!data.m_strInPlaceText.IsEmpty()) {
        CRect rcText = rcField;
        // Insets count from the grown field: 48..152 in the classic look leaves 53..150 for text,
        // less the button's width if there is a list.
        rcText.left += 5;
        rcText.top += bXp ? 3 : 2;
        rcText.right -= 2;
        rcText.bottom -= 2;
        if (data.m_bPopup)
            rcText.right -= pm.GetDropDownButtonWidth(pHelper, lParam);
        ExtDcTextStateKeeper keep(dc);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, pm.GetColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_3DSHADOW, pHelper, lParam));
        // DT_NOPREFIX in the call below shows an ampersand as typed, since this is the field's
        // content and not a menu label with a shortcut letter.
        HGDIOBJ hOld = ::SelectObject(dc, data.m_hFont != NULL ? data.m_hFont : (HFONT)pm.FontAt(3));
        ::DrawText(dc, data.m_strInPlaceText, -1, &rcText,
                   DT_SINGLELINE | DT_NOPREFIX | (bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0));
        ::SelectObject(dc, hOld);
    }
}

}  // namespace

// Passing false also keeps the shared painter away from its casts to CExtPaintManagerXP.
void CExtPaintManager::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) { PaintIconAndMarks(*this, dc, data, false); }

void CExtPaintManagerXP::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) { PaintIconAndMarks(*this, dc, data, true); }

void CExtPaintManager::PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data)
{
    PaintInPlaceField(*this, dc, data, false);
}

void CExtPaintManagerXP::PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data)
{
    PaintInPlaceField(*this, dc, data, true);
}
