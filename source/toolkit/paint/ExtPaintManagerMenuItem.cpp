// Popup-menu items: background, texts, accelerator and sub-menu arrow, in
// the classic look (selection in the highlight colour) and the flat look
// (icon column, framed selection box). The icon and marks, and the
// in-place field, follow in their own operations.
#include "ExtPaintManagerMenuParts.h"

#include "ExtCmdIcon.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPopupMenuWnd.h"

#include <utility>

// Paints one popup-menu item in layers, each over the last: background and selection, then the
// texts and accelerator, then the sub-menu arrow, and last the icon and the in-place field through
// two further operations. The classic and the flat PaintMenuItem share the small placement helpers
// but differ in metrics, colours and the order of fallbacks. Positions are mostly worked out left
// to right and then mirrored, and the direction comes from the helper object, which counts only
// when it is a CExtPopupMenuWnd. Text is measured in whatever font the DC holds, so the item's
// font must be selected before any placement.
bool ExtIsMenuRightToLeft(const CExtPaintManager::PAINTMENUITEMDATA& data)
{
    return data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) &&
           static_cast<CExtPopupMenuWnd*>(data.m_pHelper)->IsRightToLeft();
}

// Reflects rc about the vertical centre line of rcWithin; width, top and bottom stay as they are.
// Within 0..200, a rectangle at 10..50 lands at 150..190. The caller must pass the same rcWithin
// that the unmirrored layout started from.
CRect ExtMirrorIn(const CRect& rc, const CRect& rcWithin, bool bRightToLeft)
{
    if (!bRightToLeft)
        return rc;
    return CRect(rcWithin.left + rcWithin.right - rc.right, rc.top, rcWithin.left + rcWithin.right - rc.left,
                 rc.bottom);
}

void ExtFillMenuIconColumn(CExtPaintManagerXP& pm, HDC hDC, const CRect& rcColumn, bool bRarelyUsed,
                           bool bRightToLeft, CObject* pHelper, LPARAM lParam)
{
    const int* pIds = pm.m_nMenuColumnIds[bRarelyUsed ? 1 : 0];
    // One colour id left at -1, or a screen of 8 bits or less, is enough to drop the gradient for
    // a single solid colour.
    if (pIds[0] == -1 || pIds[1] == -1 || pIds[2] == -1 || CExtPaintManager::GetScreenColorDepth() <= 8) {
        ExtFillSolid(hDC, rcColumn, pm.GetColor(bRarelyUsed ? 2006 : 1000, pHelper, lParam));
        return;
    }
    COLORREF clrOuter = pm.GetColor(pIds[0], pHelper, lParam), clrMiddle = pm.GetColor(pIds[1], pHelper, lParam),
             clrInner = pm.GetColor(pIds[2], pHelper, lParam);
    // The outer colour belongs at the menu's edge, so it has to change sides together with the
    // mirrored column.
    if (bRightToLeft)
        std::swap(clrOuter, clrInner);
    FillTwoPartGradientRect(hDC, rcColumn, clrOuter, clrMiddle, clrInner, false, 1, 2, UINT(rcColumn.Width()));
}

// clrSolid is used only when one of the two gradient ids is -1; otherwise the gradient ignores it,
// so a caller's state-dependent colour has no effect there.
void ExtFillMenuCheckBackground(CExtPaintManagerXP& pm, HDC hDC, const CRect& rc, COLORREF clrSolid,
                                CObject* pHelper, LPARAM lParam)
{
    const int* pIds = pm.m_nMenuCheckGradientIds;
    if (pIds[0] == -1 || pIds[1] == -1) {
        ExtFillSolid(hDC, rc, clrSolid);
        return;
    }
    // A vertical gradient runs upward: the top colour goes last.
    FillGradientRect(hDC, rc, pm.GetColor(pIds[1], pHelper, lParam), pm.GetColor(pIds[0], pHelper, lParam), true,
                     UINT(rc.Height()));
}

namespace {

// Places the main text (and the extended text under it) in the text
// rectangle; returns the main text's rectangle.
void PlaceTexts(HDC hDC, const CExtPaintManager::PAINTMENUITEMDATA& data, const CRect& rcText, UINT nFormat,
                CRect& rcMain, CRect& rcExtended)
{
    // Without extended text the main text gets the whole rectangle. The empty rcExtended is the
    // signal by which both painters decide to centre the main text vertically.
    rcMain = rcText;
    rcExtended.SetRectEmpty();
    if (data.m_pszExtendedText == NULL || data.m_pszExtendedText[0] == 0)
        return;
    // Measures the height in the font now selected, which must already be the item's own.
    CRect rcCalc(0, 0, rcText.Width(), 0);
    ::DrawText(hDC, data.m_pszText, -1, &rcCalc, (nFormat & ~DT_VCENTER) | DT_CALCRECT);
    rcMain.bottom = rcMain.top + rcCalc.Height();
    // With a text rectangle from 4 to 40 and a measured height of 14, the main text takes 4..18
    // and the extended text 18..40. If the main text uses up the whole height, this rectangle
    // counts as empty and the item is painted as if it had no extended text.
    rcExtended.SetRect(rcText.left, rcMain.bottom, rcText.right, rcText.bottom);
}

// The accelerator's rectangle: measured on one line, centred vertically,
// ending nGap pixels before the far edge of the text rectangle.
CRect AccelRect(HDC hDC, LPCTSTR pszAccel, const CRect& rcText, int nGap, bool bRightToLeft)
{
    CRect rcCalc(0, 0, 0, 0);
    ::DrawText(hDC, pszAccel, -1, &rcCalc, DT_SINGLELINE | DT_CALCRECT);
    CRect rc;
    // A text rectangle 20 high starting at 2 and an accelerator 14 high give a top of 2 + 3 = 5.
    rc.top = rcText.top + (rcText.Height() - rcCalc.Height()) / 2;
    rc.bottom = rc.top + rcCalc.Height();
    // rcText arrives already mirrored, so the far edge is its left side here. For rcText 6..194, a
    // gap of 16 and a width of 40, the result is 138..178 left to right and 22..62 right to left.
    if (bRightToLeft) {
        rc.left = rcText.left + nGap;
        rc.right = rc.left + rcCalc.Width();
    } else {
        rc.right = rcText.right - nGap;
        rc.left = rc.right - rcCalc.Width();
    }
    return rc;
}

// The sub-menu arrow's cell: the last 16 pixels of the item (the first
// ones right to left), shrunk by 3.
CRect ArrowCell(const CRect& rcItem, bool bRightToLeft)
{
    // The cell is returned at its full 16 pixels. The callers shrink a copy by 3 for the font
    // arrow and the separator, and keep the full one for the glyph arrow.
    CRect rc = rcItem;
    if (bRightToLeft)
        rc.right = rc.left + 16;
    else
        rc.left = rc.right - 16;
    return rc;
}

void PaintMarlettArrow(CExtPaintManager& pm, HDC hDC, CRect rcCell, bool bRightToLeft, COLORREF clr)
{
    // The cell is a copy, so trimming it does not affect the caller. Cutting 2 pixels from the
    // near side moves the centred arrow one pixel towards the item's edge.
    if (bRightToLeft)
        rcCell.right -= 2;
    else
        rcCell.left += 2;
    // The characters 3 and 4 show as left and right arrows only in a symbol font such as Marlett,
    // so the font in slot 21 must be one. The text colour stays changed on return; the font is put
    // back.
    HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)pm.FontAt(21));
    ::SetTextColor(hDC, clr);
    ::DrawText(hDC, bRightToLeft ? L"3" : L"4", 1, &rcCell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
}

// The 12 x 16 glyph arrow, centred over the whole 16-pixel cell: the cell
// shrunk by 3 is narrower than the glyph and would show nothing.
void PaintGlyphArrow(CExtPaintManager& pm, CDC& dc, const CRect& rcCell16, bool bSplit, COLORREF clr)
{
    const COLORREF colors[2] = {COLORREF(-1), clr};
    pm.PaintGlyphCentered(dc, rcCell16, ExtPaintManagerGlyph(bSplit ? 10 : 9), colors);
}

// A vertical separator at the cell's near edge.
void PaintSplitSeparator(CExtPaintManager& pm, CDC& dc, const CRect& rcCell, bool bRightToLeft,
                         const CExtPaintManager::PAINTMENUITEMDATA& data)
{
    CRect rc = rcCell;
    // The near edge is the one facing the texts: the right side of the cell when it lies at the
    // item's left end.
    if (bRightToLeft)
        rc.left = rc.right - 2;
    else
        rc.right = rc.left + 2;
    pm.PaintMenuSeparator(dc, rc, true, false, data.m_pHelper, data.m_lParam);
}

}  // namespace

// The classic look. The steps overpaint each other, so their order matters: the plain or blended
// background, the selection bar, the texts, the arrow, and then the icon and field.
void CExtPaintManager::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (data.m_rcItem.IsRectEmpty() || !dc.RectVisible(&data.m_rcItem))
        return;
    bool bRightToLeft = ExtIsMenuRightToLeft(data);
    // The background mode and text colour are changed many times below and never reset by hand, so
    // this object has to exist before the first change.
    ExtDcTextStateKeeper keep(dc);
    ::SetBkMode(dc, TRANSPARENT);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;

    COLORREF clrBk = GetColor(1000, pHelper, lParam);
    COLORREF clrText = GetColor(data.m_bEnabled ? 1018 : 1020, pHelper, lParam);
    ExtFillSolid(dc, data.m_rcBackground, clrBk);
    // From here clrBk is the colour of the item's bar, no longer of the background already filled.
    // A selected item takes text colour 1019 even when it is disabled.
    if (data.m_bSelected) {
        clrBk = GetColor(COLOR_HIGHLIGHT, pHelper, lParam);
        clrText = GetColor(1019, pHelper, lParam);
    }
    // The blended brush replaces the plain fill. The dark top line and the light bottom line are
    // left out towards a neighbour that is flagged as rarely used too, so a run of such items
    // reads as one sunken block.
    if (data.m_bRarelyUsed) {
        const CRect& rc = data.m_rcBackground;
        ::FillRect(dc, &rc, m_brushBlend[0]);
        if (!data.m_bRarelyUsedPrev)
            ExtFillSolid(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), GetColor(COLOR_3DSHADOW, pHelper, lParam));
        if (!data.m_bRarelyUsedNext)
            ExtFillSolid(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom),
                         GetColor(COLOR_3DHILIGHT, pHelper, lParam));
    }

    // Decides whether the selection bar leaves the icon column free. In an item at 0..200 with an
    // icon area of 24, the bar starts at 25 with an icon or mark and at 1 without.
    bool bIconColumn = (data.m_pIcon != NULL && !data.m_pIcon->IsEmpty()) || data.m_bChecked || data.m_bRadio;
    // Laid out left to right, then mirrored.
    CRect rcPart = data.m_rcItem;
    if (bIconColumn)
        rcPart.left += data.m_nIconAreaWidth;
    rcPart.left += 1;
    // An unselected, rarely used item is skipped, or the solid fill would hide the blended brush.
    if (data.m_bSelected || !data.m_bRarelyUsed)
        ExtFillSolid(dc, ExtMirrorIn(rcPart, data.m_rcItem, bRightToLeft), clrBk);
    // Adds the icon area after the fill if it was not added before, so the texts of all items line
    // up: 25 in the example either way, then 31 after the deflation.
    if (!bIconColumn)
        rcPart.left += data.m_nIconAreaWidth;
    CRect rcText = rcPart;
    rcText.DeflateRect(6, 3);
    rcText = ExtMirrorIn(rcText, data.m_rcItem, bRightToLeft);

    HFONT hFont = data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3);
    HGDIOBJ hOldFont = ::SelectObject(dc, hFont);
    UINT nFormat = DT_SINGLELINE | (bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0);
    CRect rcMain, rcExtended;
    PlaceTexts(dc, data, rcText, nFormat, rcMain, rcExtended);
    bool bCentred = rcExtended.IsRectEmpty();

    // Left to right through DrawState (disabled: the system's embossed
    // look) unless the item has its own colour; right to left by hand.
    auto paintText = [&](LPCTSTR pszText, const CRect& rc, bool bVCenter) {
        UINT nFlags = nFormat | (bVCenter ? DT_VCENTER : 0);
        // DrawState takes a position and size instead of aligning within a rectangle, so the text
        // is measured first and its vertical centre worked out here.
        if (!bRightToLeft && !IsColorSet(data.m_clrText)) {
            CRect rcCalc(0, 0, 0, 0);
            ::DrawText(dc, pszText, -1, &rcCalc, DT_SINGLELINE | DT_CALCRECT);
            int y = bVCenter ? rc.top + (rc.Height() - rcCalc.Height()) / 2 : rc.top;
            ::SetTextColor(dc, clrText);
            ::DrawState(dc, NULL, NULL, (LPARAM)pszText, 0, rc.left, y, rcCalc.Width(), rcCalc.Height(),
                        DST_PREFIXTEXT | (data.m_bEnabled ? 0 : DSS_DISABLED));
            return;
        }
        CRect rcDraw = rc;
        // Builds the embossed look by hand: a copy shifted one pixel right and down goes first,
        // and the text in colour 1020 is drawn over it. The item's own colour, if set, goes to the
        // shifted copy.
        if (bRightToLeft && !data.m_bEnabled) {
            CRect rcShade = rcDraw;
            rcShade.OffsetRect(1, 1);
            ::SetTextColor(dc, IsColorSet(data.m_clrText) ? data.m_clrText : GetColor(COLOR_3DHILIGHT, pHelper, lParam));
            ::DrawText(dc, pszText, -1, &rcShade, nFlags);
            ::SetTextColor(dc, GetColor(1020, pHelper, lParam));
        } else
            ::SetTextColor(dc, IsColorSet(data.m_clrText) ? data.m_clrText : clrText);
        ::DrawText(dc, pszText, -1, &rcDraw, nFlags);
    };
    if (data.m_pszText != NULL && data.m_pszText[0] != 0)
        paintText(data.m_pszText, rcMain, bCentred);
    if (!bCentred) {
        // The extended text uses font 3 even if the item brings its own font. The item's font must
        // be back before the accelerator is measured and drawn.
        HGDIOBJ hMainFont = ::SelectObject(dc, (HFONT)FontAt(3));
        ::SetTextColor(dc, data.m_bEnabled ? clrText : GetColor(COLOR_3DSHADOW, pHelper, lParam));
        ::DrawText(dc, data.m_pszExtendedText, -1, &rcExtended, nFormat);
        ::SelectObject(dc, hMainFont);
    }
    // AccelRect has already centred the rectangle, hence no vertical centring here. The gap keeps
    // clear of the arrow: in an item ending at 200 the accelerator ends at 178 and the arrow cell
    // starts at 184.
    if (data.m_pszAccelText != NULL && data.m_pszAccelText[0] != 0)
        paintText(data.m_pszAccelText, AccelRect(dc, data.m_pszAccelText, rcText, 16, bRightToLeft), false);
    ::SelectObject(dc, hOldFont);

    if (data.m_bPopup) {
        CRect rcCell16 = ArrowCell(data.m_rcItem, bRightToLeft);
        CRect rcCell = rcCell16;
        rcCell.DeflateRect(3, 3);
        if (data.m_bGlyphArrow)
            PaintGlyphArrow(*this, dc, rcCell16, data.m_bSplitPopup,
                            GetColor(data.m_bSelected ? 1019 : 1018, pHelper, lParam));
        else {
            COLORREF clrArrow = clrText;
            // A split item has two parts to tell apart. Unselected, a separator divides them;
            // selected with the sub-menu closed, the cell goes back to the unselected background;
            // with it open, the cell keeps the highlight and only the arrow colour changes.
            if (data.m_bSplitPopup) {
                if (!data.m_bSelected)
                    PaintSplitSeparator(*this, dc, rcCell, bRightToLeft, data);
                else if (!data.m_bPopupOpen) {
                    // Must match the background chosen above, blended or plain, for the cell to
                    // look unselected.
                    if (data.m_bRarelyUsed)
                        ::FillRect(dc, &rcCell, m_brushBlend[0]);
                    else
                        ExtFillSolid(dc, rcCell, GetColor(1000, pHelper, lParam));
                    clrArrow = GetColor(1018, pHelper, lParam);
                } else
                    clrArrow = GetColor(1006, pHelper, lParam);
            }
            PaintMarlettArrow(*this, dc, rcCell, bRightToLeft, clrArrow);
        }
    }
    PaintMenuItemIcon(dc, data);
    PaintMenuItemInPlaceControl(dc, data);
}

// The flat look. Derived skins can step in at several points, and their return values decide which
// default painting still happens.
void CExtPaintManagerXP::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (data.m_rcItem.IsRectEmpty() || !dc.RectVisible(&data.m_rcItem))
        return;
    bool bRightToLeft = ExtIsMenuRightToLeft(data);
    ExtDcTextStateKeeper keep(dc);
    ::SetBkMode(dc, TRANSPARENT);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;

    COLORREF clrFrame = GetColor(2004, pHelper, lParam);
    // Disabled wins over selected here, the reverse of the classic look.
    COLORREF clrText = GetColor(!data.m_bEnabled ? 1020 : (data.m_bSelected ? 1019 : 1018), pHelper, lParam);
    COLORREF clrBk = GetColor(2001, pHelper, lParam);

    // Column and rest are cut from the background rectangle, not the item's. With 0..200 and an
    // icon area of 24 they are 0..24 and 24..200, or 176..200 and 0..176 when mirrored.
    CRect rcColumn = data.m_rcBackground, rcRest = data.m_rcBackground;
    rcColumn.right = rcColumn.left + data.m_nIconAreaWidth;
    rcRest.left = rcColumn.right;
    rcColumn = ExtMirrorIn(rcColumn, data.m_rcBackground, bRightToLeft);
    rcRest = ExtMirrorIn(rcRest, data.m_rcBackground, bRightToLeft);
    // The flag suppresses only these two fills; the hook after them and the selection still run.
    if (!data.m_bNoBackground) {
        ExtFillMenuIconColumn(*this, dc, rcColumn, data.m_bRarelyUsed, bRightToLeft, pHelper, lParam);
        ExtFillSolid(dc, rcRest, clrBk);
    }
    PaintMenuItemAfterBackground(dc, data);
    // Asked for every item that gets this far, selected or not. A claim suppresses the default
    // selection box and, further down, the sub-menu arrow as well.
    bool bClaimed = ClaimMenuItemSelection(dc, data);
    // PaintMenuItemSelection is called only for a selected, unclaimed item; the plain box is the
    // fallback when it returns false.
    if (data.m_bSelected && !bClaimed && !PaintMenuItemSelection(dc, data, data.m_rcItem)) {
        ExtFillSolid(dc, data.m_rcItem, GetColor(1001, pHelper, lParam));
        ExtFrame3d(dc, data.m_rcItem, clrFrame, clrFrame);
    }

    CRect rcText = data.m_rcBackground;
    rcText.left += data.m_nIconAreaWidth;
    rcText.DeflateRect(3, 1);
    // For a background of 0..200 and an icon area of 24, the text runs from 24 + 3 + 5 = 32 to 197
    // before mirroring.
    rcText.left += 5;
    rcText = ExtMirrorIn(rcText, data.m_rcBackground, bRightToLeft);
    // The item's own colour replaces the disabled and selected colours too, and carries over to
    // the extended text, the accelerator and the unsplit font arrow.
    if (IsColorSet(data.m_clrText))
        clrText = data.m_clrText;

    HFONT hFont = data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3);
    HGDIOBJ hOldFont = ::SelectObject(dc, hFont);
    UINT nFormat = DT_SINGLELINE | (bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0);
    CRect rcMain, rcExtended;
    PlaceTexts(dc, data, rcText, nFormat, rcMain, rcExtended);
    ::SetTextColor(dc, clrText);
    if (data.m_pszText != NULL && data.m_pszText[0] != 0)
        ::DrawText(dc, data.m_pszText, -1, &rcMain, nFormat | (rcExtended.IsRectEmpty() ? DT_VCENTER : 0));
    if (!rcExtended.IsRectEmpty()) {
        HGDIOBJ hMainFont = ::SelectObject(dc, (HFONT)FontAt(3));
        ::DrawText(dc, data.m_pszExtendedText, -1, &rcExtended, nFormat);
        ::SelectObject(dc, hMainFont);
    }
    if (data.m_pszAccelText != NULL && data.m_pszAccelText[0] != 0) {
        // The wider gap offsets the smaller text margin: with a right edge of 200 the accelerator
        // ends at 197 - 21 = 176, clear of the arrow cell at 184.
        CRect rcAccel = AccelRect(dc, data.m_pszAccelText, rcText, 21, bRightToLeft);
        ::DrawText(dc, data.m_pszAccelText, -1, &rcAccel, nFormat);
    }
    ::SelectObject(dc, hOldFont);

    if (data.m_bPopup && !bClaimed) {
        CRect rcCell16 = ArrowCell(data.m_rcItem, bRightToLeft);
        CRect rcCell = rcCell16;
        rcCell.DeflateRect(3, 3);
        if (data.m_bGlyphArrow)
            PaintGlyphArrow(*this, dc, rcCell16, data.m_bSplitPopup, GetColor(1018, pHelper, lParam));
        else {
            COLORREF clrArrow = clrText;
            if (data.m_bSplitPopup && !data.m_bSelected)
                PaintSplitSeparator(*this, dc, rcCell, bRightToLeft, data);
            else if (data.m_bSplitPopup) {
                clrArrow = GetColor(1019, pHelper, lParam);
                // From one pixel before the cell to one pixel inside the
                // item's far edge.
                CRect rcStrip(rcCell.left - 1, data.m_rcItem.top + 1, data.m_rcItem.right - 1,
                              data.m_rcItem.bottom - 1);
                // For an item at 0..200 the shrunken cell is 187..197 and the strip 186..199;
                // right to left they are 3..13 and 1..14. The one-pixel inset keeps the selection
                // frame visible.
                if (bRightToLeft)
                    rcStrip.SetRect(data.m_rcItem.left + 1, rcStrip.top, rcCell.right + 1, rcStrip.bottom);
                if (data.m_bPopupOpen)
                    ExtFillSolid(dc, rcStrip, GetColor(2003, pHelper, lParam));
                // The dividing line lies on the strip's side facing the texts, and is drawn after
                // the fill for the open sub-menu, which would otherwise cover it.
                CRect rcLine = rcStrip;
                if (bRightToLeft)
                    rcLine.left = rcLine.right - 1;
                else
                    rcLine.right = rcLine.left + 1;
                ExtFillSolid(dc, rcLine, clrFrame);
            }
            PaintMarlettArrow(*this, dc, rcCell, bRightToLeft, clrArrow);
        }
    }
    // Runs last because the column fill and the selection box would cover the icon, and the field
    // lies over both.
    PaintMenuItemIcon(dc, data);
    PaintMenuItemInPlaceControl(dc, data);
}
