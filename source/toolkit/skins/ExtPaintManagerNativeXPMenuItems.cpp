// The native skin's popup-menu items: the item drawn with the "MENU" theme
// (gutter, item row, texts, sub-menu arrow, check or icon cell), the
// system-coloured GDI item it falls back to, the toolbar-style icon cell
// and the in-place field of an item.
#include "ExtCmdIcon.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerMenuParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPaintMarks.h"

namespace {

// Draws one popup-menu item, first with the window's theme and, when that fails at any part, once
// more in system colours over the same rectangle. PaintMenuItem is the entry: a true result from
// PaintThemedMenuItem ends the work, a false one starts the GDI version. Both versions take their
// text, arrow and icon-cell rectangles from the helpers in the anonymous namespace, so the two
// looks line up, also right to left. In both, the background and texts come first, then the icon
// cell, then the in-place field, because each lies over the one before. Fonts, colours and modes
// set for texts are confined to SavedDc scopes.
typedef CExtPaintManager::PAINTMENUITEMDATA ItemData;

// Width of the submenu arrow's cell.
const int kArrowCell = 16;

// Puts the DC's selected objects, colours, mode and clip back at scope end.
class SavedDc {
public:
    explicit SavedDc(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC)) {}
    // Restoring to the level that SaveDC returned also drops levels saved later. Since this runs
    // on every way out of the scope, the early returns of the themed painter cannot leave one of
    // the menu's fonts selected in the caller's DC.
    ~SavedDc() { ::RestoreDC(m_hDC, m_nSaved); }
    // A copy would restore the same saved level a second time.
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

// An icon object that is present but empty counts as no icon, so the item then gets the 16 x 16
// box and the drawn marks or command glyph.
bool HasIcon(const ItemData& data) { return data.m_pIcon != NULL && !data.m_pIcon->IsEmpty(); }

// The item without its icon column, which lies on the leading side.
CRect WithoutIconColumn(CRect rc, int nIconAreaWidth, bool bRightToLeft)
{
    // With a 24 pixel column, an item from 0 to 200 becomes 24 to 200, or 0 to 176 right to left.
    // A width of 0 leaves it unchanged.
    if (bRightToLeft)
        rc.right -= nIconAreaWidth;
    else
        rc.left += nIconAreaWidth;
    return rc;
}

// The sub-menu arrow's cell: 16 pixels wide on the trailing side.
CRect ArrowCell(CRect rc, bool bRightToLeft)
{
    // An item from 0 to 200 gives the cell 184 to 200, or 0 to 16 right to left.
    if (bRightToLeft)
        rc.right = rc.left + kArrowCell;
    else
        rc.left = rc.right - kArrowCell;
    return rc;
}

// Where the item's texts go, inside the work rectangle.
struct TextLayout {
    UINT nDirection = 0; // DT_RIGHT | DT_RTLREADING right to left
    CRect rcMain, rcExtended, rcAccel; // empty: nothing to draw
};

CSize MeasureLine(HDC hDC, LPCTSTR psz, UINT nDirection)
{
    // DT_CALCRECT makes DrawText size the rectangle without drawing. Prefix handling stays on, so
    // the ampersand of a mnemonic adds no width, just as in the drawn line.
    CRect rcCalc(0, 0, 0, 0);
    ::DrawText(hDC, psz, -1, &rcCalc, DT_CALCRECT | DT_SINGLELINE | nDirection);
    return rcCalc.Size();
}

bool IsText(LPCTSTR psz) { return psz != NULL && psz[0] != 0; }

// The font must already be selected. The main text is centred vertically,
// or on top with the extended text under it; the accelerator is centred
// vertically and ends 16 pixels before the arrow side.
TextLayout LayOutTexts(HDC hDC, const ItemData& data, const CRect& rcText, bool bRightToLeft)
{
    TextLayout layout;
    layout.nDirection = bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0;
    // A blank stands in for a missing main text so that a line height is still measured and the
    // extended text keeps its place one line down. It also leaves rcMain non-empty without a text,
    // which is why the callers test the text itself before drawing the main line.
    const CSize sizeMain = MeasureLine(hDC, IsText(data.m_pszText) ? data.m_pszText : L" ", layout.nDirection);
    if (IsText(data.m_pszExtendedText)) {
        layout.rcMain.SetRect(rcText.left, rcText.top, rcText.right, rcText.top + sizeMain.cy);
        // Under the main text rather than over it.
        layout.rcExtended.SetRect(rcText.left, layout.rcMain.bottom, rcText.right, rcText.bottom);
    } else {
        // A 13 pixel line in a 22 pixel area starts 4 pixels down, as (22 - 13) / 2 rounds down.
        const int nTop = rcText.top + (rcText.Height() - sizeMain.cy) / 2;
        layout.rcMain.SetRect(rcText.left, nTop, rcText.right, nTop + sizeMain.cy);
    }
    if (IsText(data.m_pszAccelText)) {
        const CSize size = MeasureLine(hDC, data.m_pszAccelText, layout.nDirection);
        const int nTop = rcText.top + (rcText.Height() - size.cy) / 2;
        // The arrow's 16 pixels are kept free whether or not the item has a sub-menu, so
        // accelerators in equal text areas end at the same column. For an area from 31 to 193 and
        // a text 40 wide this gives 137 to 177, or 47 to 87 right to left.
        const int nLeft = bRightToLeft ? rcText.left + kArrowCell : rcText.right - kArrowCell - size.cx;
        layout.rcAccel.SetRect(nLeft, nTop, nLeft + size.cx, nTop + size.cy);
    }
    return layout;
}

// The icon cell of an item: the icon (or mark) box, the background box
// around it and the separate check box at the item's leading edge.
struct IconCell {
    CRect rcBox, rcBack, rcToggle;
};

IconCell PlaceIconCell(const ItemData& data, bool bRightToLeft)
{
    CSize size(16, 16);
    if (HasIcon(data)) {
        size = data.m_pIcon->GetSize();
        // A small icon that is wider than high gets a square box: 16 x 12 is placed as 16 x 16,
        // while 32 x 24 keeps its own size.
        if (size.cx <= 18 && size.cy < size.cx)
            size.cy = size.cx;
    }
    const CRect& rcItem = data.m_rcItem;
    const int nWidth = data.m_nIconAreaWidth, nHalf = nWidth / 2;
    // With a separate check box the column is split in two and the icon goes into the second half,
    // 2 pixels nearer the leading edge than its centre. A 40 pixel column and a 16 pixel icon give
    // 20 + 2 - 2 = 20; without the check box the icon is centred at (40 - 16) / 2 = 12.
    const int nOffset = data.m_bHasToggle ? nHalf + (nHalf - size.cx) / 2 - 2 : (nWidth - size.cx) / 2;
    // The boxes are worked out for left to right and only then mirrored within the item, so the
    // offsets above need no second version.
    CRect rcBox(CPoint(rcItem.left + nOffset, rcItem.top + (rcItem.Height() - size.cy) / 2), size);
    IconCell cell;
    cell.rcBox = ExtMirrorIn(rcBox, rcItem, bRightToLeft);
    cell.rcBack = cell.rcBox;
    // The background shows 2 pixels on each side of the icon, 20 x 20 around a 16 x 16 box. It is
    // derived from the mirrored box and needs no mirroring of its own.
    cell.rcBack.InflateRect(2, 2);
    // A square as high as the item less 2 pixels: 20 x 20 in an item 22 high, whatever the
    // column's width.
    const CRect rcToggle(rcItem.left + 1, rcItem.top + 1, rcItem.left + rcItem.Height() - 1, rcItem.bottom - 1);
    cell.rcToggle = ExtMirrorIn(rcToggle, rcItem, bRightToLeft);
    return cell;
}

// A 7 x 7 mark centred in the box.
CPoint MarkOrigin(const CRect& rc) { return rc.CenterPoint() - CPoint(3, 3); }

}  // namespace

// ---------------------------------------------------------------- the item

void CExtPaintManagerNativeXP::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (data.m_rcItem.IsRectEmpty())
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuItem(dc, data);
        return;
    }
    // True means that the item is complete, icon cell and in-place field included, so nothing may
    // be added here. A window that is NULL or no longer exists yields false before anything is
    // drawn.
    if (PaintThemedMenuItem(ExtNativeWindowOf(data.m_pHelper), dc, data))
        return;

    // The system-coloured item, drawn over whatever the theme left.
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    const HDC hDC = dc.GetSafeHdc();
    const COLORREF clrBase = GetColor(data.m_bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT, pHelper, lParam);
    // An icon, check or radio mark keeps the highlight out of the icon column. An indeterminate
    // state or a separate check box alone does not count here.
    const bool bIconColumn = HasIcon(data) || data.m_bChecked || data.m_bRadio;
    {
        SavedDc saved(hDC);
        CRect rcWork = data.m_rcItem;
        if (bIconColumn)
            rcWork = WithoutIconColumn(rcWork, data.m_nIconAreaWidth, bRightToLeft);
        // The column is cut off exactly once, either before the highlight or after it, so the
        // texts start at the same place both ways. For an item from 0 to 200 with a 24 pixel
        // column the highlight is 25 to 199 or 1 to 199, and the texts get 31 to 193 in both
        // cases.
        rcWork.DeflateRect(1, 0);
        // An item with an in-place field keeps its full height; others leave one row free above
        // and below the highlight.
        if (data.m_rcInPlace.IsRectEmpty())
            rcWork.DeflateRect(0, 1);
        if (data.m_bSelected) {
            CRect rcSelection = rcWork;
            // While its sub-menu is closed, a split item is highlighted up to the arrow's 16
            // pixels only, which shows the arrow as a part of its own. Once the sub-menu is open
            // the highlight covers both.
            if (data.m_bSplitPopup && !data.m_bPopupOpen)
                (bRightToLeft ? rcSelection.left : rcSelection.right) += bRightToLeft ? kArrowCell : -kArrowCell;
            ExtFillSolid(hDC, rcSelection, GetColor(COLOR_HIGHLIGHT, pHelper, lParam));
        }
        // Without icon or mark the highlight covers the column too.
        if (!bIconColumn)
            rcWork = WithoutIconColumn(rcWork, data.m_nIconAreaWidth, bRightToLeft);
        rcWork.DeflateRect(3, 3);
        // A colour set on the item wins over the system one even while the item is selected. The
        // glyph arrow below still uses clrBase.
        const COLORREF clrText = IsColorSet(data.m_clrText) ? data.m_clrText : clrBase;
        ::SetTextColor(hDC, clrText);
        ::SetBkMode(hDC, TRANSPARENT);
        rcWork.DeflateRect(3, 0);
        ::SelectObject(hDC, data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3).GetSafeHandle());
        const TextLayout layout = LayOutTexts(hDC, data, rcWork, bRightToLeft);

        // Left to right through DrawState (disabled: the system's relief);
        // right to left by hand, in relief when disabled.
        auto paintLine = [&](LPCTSTR psz, const CRect& rc) {
            if (!bRightToLeft) {
                ::DrawStateW(hDC, NULL, NULL, (LPARAM)psz, 0, rc.left, rc.top, rc.Width(), rc.Height(),
                             DST_PREFIXTEXT | (data.m_bEnabled ? 0 : DSS_DISABLED));
                return;
            }
            const UINT nFormat = DT_SINGLELINE | layout.nDirection;
            if (!data.m_bEnabled) {
                // The light copy, one pixel right and down, has to be drawn before the
                // shadow-coloured text, which then covers all but its edge.
                CRect rcLight = rc;
                rcLight.OffsetRect(1, 1);
                ::SetTextColor(hDC, GetColor(COLOR_3DHILIGHT, pHelper, lParam));
                ::DrawText(hDC, psz, -1, &rcLight, nFormat);
                ::SetTextColor(hDC, GetColor(COLOR_3DSHADOW, pHelper, lParam));
            }
            // DrawText takes a writable rectangle, so it works on a copy of the layout's.
            CRect rcDraw = rc;
            ::DrawText(hDC, psz, -1, &rcDraw, nFormat);
            ::SetTextColor(hDC, clrText);
        };
        if (IsText(data.m_pszText))
            paintLine(data.m_pszText, layout.rcMain);
        // The extended text uses font 3 even if the item has its own font, and without
        // DT_SINGLELINE it may run over several lines. The item's font is selected again
        // afterwards because the accelerator was measured with it.
        if (!layout.rcExtended.IsRectEmpty()) {
            ::SelectObject(hDC, (HFONT)FontAt(3).GetSafeHandle());
            ::SetTextColor(hDC, data.m_bEnabled ? clrText : GetColor(COLOR_3DSHADOW, pHelper, lParam));
            CRect rc = layout.rcExtended;
            ::DrawText(hDC, data.m_pszExtendedText, -1, &rc, layout.nDirection);
            ::SetTextColor(hDC, clrText);
            ::SelectObject(hDC, data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3).GetSafeHandle());
        }
        if (!layout.rcAccel.IsRectEmpty())
            paintLine(data.m_pszAccelText, layout.rcAccel);

        if (data.m_bPopup) {
            CRect rcItemInner = data.m_rcItem;
            rcItemInner.DeflateRect(3, 3);
            CRect rcBox = ArrowCell(rcItemInner, bRightToLeft);
            if (data.m_bGlyphArrow) {
                // The 12 x 16 glyph is centred over the item's whole height.
                const COLORREF colors[2] = {COLORREF(-1), clrBase};
                PaintGlyphCentered(dc, ArrowCell(data.m_rcItem, bRightToLeft),
                                   ExtPaintManagerGlyph(data.m_bSplitPopup ? 10 : 9), colors);
            } else {
                // The arrow's colour follows what lies behind it. On a selected split item that is
                // the highlight only while the sub-menu is open; when closed the highlight stops
                // short of the cell, so the button text colour is used.
                COLORREF clrArrow = clrText;
                if (data.m_bSplitPopup && data.m_bSelected)
                    clrArrow = GetColor(data.m_bPopupOpen ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT, pHelper, lParam);
                else if (data.m_bSplitPopup) {
                    // An unselected split item has no highlight to set the arrow apart, so a 2
                    // pixel strip on the text's side of the cell separates the two parts.
                    CRect rcSeparator = rcBox;
                    if (bRightToLeft)
                        rcSeparator.left = rcSeparator.right - 2;
                    else
                        rcSeparator.right = rcSeparator.left + 2;
                    PaintMenuSeparator(dc, rcSeparator, true, false, pHelper, lParam);
                }
                // Moved 2 pixels towards the item's outer edge, clear of the separator strip.
                rcBox.OffsetRect(bRightToLeft ? -2 : 2, 0);
                ::SelectObject(hDC, (HFONT)FontAt(21).GetSafeHandle());
                ::SetTextColor(hDC, clrArrow);
                ::DrawText(hDC, bRightToLeft ? L"3" : L"4", 1, &rcBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    // The saved state is already restored here, so the icon cell and the field start from the
    // caller's DC settings. Called any earlier, they would be covered by the highlight.
    PaintMenuItemIcon(dc, data);
    PaintMenuItemInPlaceControl(dc, data);
}

bool CExtPaintManagerNativeXP::PaintThemedMenuItem(HWND hWndMenu, CDC& dc, PAINTMENUITEMDATA& data)
{
    if (data.m_rcItem.IsRectEmpty() || hWndMenu == NULL || !::IsWindow(hWndMenu))
        return false;
    ExtNativeThemeScope theme(hWndMenu, L"MENU");
    if (!theme.IsOpen())
        return false;
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const HDC hDC = dc.GetSafeHdc();
    // Disabled comes before selected: a selected item that is disabled gets state 3.
    const int nState = !data.m_bEnabled ? 3 : data.m_bSelected ? 2 : 1;
    {
        // Any refused theme call abandons the item here; the GDI item is
        // drawn over it.
        SavedDc saved(hDC);
        CRect rcWork = data.m_rcItem;
        rcWork.DeflateRect(1, 0);
        // Copied before rcWork loses its top and bottom row, so the item's background keeps the
        // full height while only the text area shrinks.
        CRect rcBack = rcWork;
        if (data.m_bSelected && data.m_bSplitPopup && !data.m_bPopupOpen)
            (bRightToLeft ? rcBack.left : rcBack.right) += bRightToLeft ? kArrowCell : -kArrowCell;
        if (data.m_rcInPlace.IsRectEmpty())
            rcWork.DeflateRect(0, 1);
        // The gutter is drawn under the item row and reaches one pixel beyond the item above and
        // below, so that the gutters of adjoining items meet. An item from 0 to 200 with a 24
        // pixel column gets a gutter from 1 to 25, or 175 to 199 right to left.
        if (data.m_nIconAreaWidth > 0) {
            CRect rcGutter = rcBack;
            (bRightToLeft ? rcGutter.left : rcGutter.right) =
                bRightToLeft ? rcBack.right - data.m_nIconAreaWidth : rcBack.left + data.m_nIconAreaWidth;
            rcGutter.InflateRect(0, 1);
            if (!theme.Draw(hDC, kMenuPopupGutter, nState, rcGutter))
                return false;
        }
        if (!theme.Draw(hDC, kMenuPopupItem, nState, rcBack))
            return false;

        // The texts beside the icon column, laid out as the GDI item's.
        rcWork = WithoutIconColumn(rcWork, data.m_nIconAreaWidth, bRightToLeft);
        // The same inset as the GDI item's two steps of 3 and 3 pixels, so the texts do not shift
        // when the theme gives up. Change both together.
        rcWork.DeflateRect(6, 3);
        ::SetBkMode(hDC, TRANSPARENT);
        ::SelectObject(hDC, data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3).GetSafeHandle());
        const TextLayout layout = LayOutTexts(hDC, data, rcWork, bRightToLeft);
        const DWORD dwLine = DT_SINGLELINE | layout.nDirection;
        if (IsText(data.m_pszText) && !theme.Text(hDC, kMenuPopupItem, nState, data.m_pszText, dwLine, layout.rcMain))
            return false;
        if (!layout.rcExtended.IsRectEmpty()) {
            ::SelectObject(hDC, (HFONT)FontAt(3).GetSafeHandle());
            // Passed without DT_SINGLELINE, unlike the other two texts, so that it can take
            // several lines.
            if (!theme.Text(hDC, kMenuPopupItem, nState, data.m_pszExtendedText, layout.nDirection,
                            layout.rcExtended))
                return false;
            ::SelectObject(hDC, data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3).GetSafeHandle());
        }
        if (!layout.rcAccel.IsRectEmpty() &&
            !theme.Text(hDC, kMenuPopupItem, nState, data.m_pszAccelText, dwLine, layout.rcAccel))
            return false;

        if (data.m_bPopup) {
            if (data.m_bGlyphArrow) {
                // The glyph does not go through the theme, so it needs a colour of its own; it is
                // the menu text colour for selected items too.
                const COLORREF colors[2] = {COLORREF(-1), GetColor(COLOR_MENUTEXT, data.m_pHelper, data.m_lParam)};
                PaintGlyphCentered(dc, ArrowCell(data.m_rcItem, bRightToLeft),
                                   ExtPaintManagerGlyph(data.m_bSplitPopup ? 10 : 9), colors);
            } else {
                CRect rcItemInner = data.m_rcItem;
                rcItemInner.DeflateRect(3, 3);
                CRect rcBox = ArrowCell(rcItemInner, bRightToLeft);
                // Narrowed to 14 pixels on the text's side.
                (bRightToLeft ? rcBox.right : rcBox.left) += bRightToLeft ? -2 : 2;
                if (!theme.Draw(hDC, kMenuPopupSubmenu, data.m_bEnabled ? 1 : 2, rcBox))
                    return false;
            }
        }
    }
    // Runs after the item's DC state is restored but while the theme is still open. A refusal here
    // also discards the finished row and texts, since the caller redraws the whole item.
    if (!PaintThemedMenuCheck(hWndMenu, dc, data))
        return false;
    theme.Close();
    PaintMenuItemInPlaceControl(dc, data);
    return true;
}

// ---------------------------------------------------------------- icon cells

void CExtPaintManagerNativeXP::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuItemIcon(dc, data);
        return;
    }
    if (data.m_rcItem.IsRectEmpty())
        return;
    ExtNativeThemeScope theme(ExtNativeWindowOf(data.m_pHelper), L"TOOLBAR");
    if (!theme.IsOpen())
        return;
    const HDC hDC = dc.GetSafeHdc();
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const IconCell cell = PlaceIconCell(data, bRightToLeft);
    const COLORREF clrMark = GetColor(COLOR_BTNTEXT, data.m_pHelper, data.m_lParam);
    // An unchecked separate check box is not drawn at all; its half of the column just stays
    // empty.
    if (data.m_bHasToggle && data.m_bToggleChecked) {
        theme.Draw(hDC, kToolbarButton, data.m_bSelected ? 6 : 5, cell.rcToggle);
        const CPoint pt = MarkOrigin(cell.rcToggle);
        DrawCheckMarkPixels(hDC, pt.x, pt.y, clrMark);
    }
    const bool bIcon = HasIcon(data);
    if (data.m_bChecked || data.m_bRadio || data.m_bIndeterminate) {
        // Selection decides the state first, then the indeterminate look. For an item with an icon
        // this background is the only sign of the checked state, as the marks below are skipped.
        theme.Draw(hDC, kToolbarButton, data.m_bSelected ? 6 : data.m_bIndeterminate ? 3 : 5, cell.rcBack);
        if (!bIcon) {
            const CPoint pt = MarkOrigin(cell.rcBox);
            // A radio item that is not checked gets the dot even when it is also indeterminate. A
            // checked item that is indeterminate gets the square, not the check mark.
            if (!data.m_bChecked && data.m_bRadio)
                DrawRadioDot(hDC, pt.x, pt.y, clrMark);
            else if (data.m_bIndeterminate)
                DrawSquareMark(hDC, pt.x, pt.y, clrMark);
            else
                DrawCheckMarkPixels(hDC, pt.x, pt.y, clrMark);
        }
    }
    if (!bIcon) {
        PaintSysCommandGlyph(dc, data.m_nCmdId, cell.rcBox, true, false, data.m_bEnabled);
        return;
    }
    // Checked and radio items already have their background, and a second one would cover it.
    if (data.m_bSelected && data.m_bEnabled && !data.m_bChecked && !data.m_bRadio)
        theme.Draw(hDC, kToolbarButton, 2, cell.rcBack);
    // Comes last so that the icon lies over whichever background was drawn.
    data.m_pIcon->Paint(this, hDC, cell.rcBox.left, cell.rcBox.top, -1, -1,
                        data.m_bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled);
}

bool CExtPaintManagerNativeXP::PaintThemedMenuCheck(HWND hWndMenu, CDC& dc, PAINTMENUITEMDATA& data)
{
    // Nothing to draw counts as success; false would make the caller repaint the item with GDI.
    if (data.m_rcItem.IsRectEmpty())
        return true;
    // Drawn with the theme the item holds open for the menu's window.
    ExtNativeThemeScope theme(hWndMenu, L"MENU");
    if (!theme.IsOpen())
        return false;
    const HDC hDC = dc.GetSafeHdc();
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const IconCell cell = PlaceIconCell(data, bRightToLeft);
    const int nBackState = data.m_bEnabled ? 2 : 1;
    // A refused part returns at once. Marks painted up to then do no harm, because the GDI item
    // goes over them.
    if (data.m_bHasToggle && data.m_bToggleChecked) {
        if (!theme.Draw(hDC, kMenuPopupCheckBackground, nBackState, cell.rcToggle))
            return false;
        const CPoint pt = MarkOrigin(cell.rcToggle);
        DrawCheckMarkPixels(hDC, pt.x, pt.y, GetColor(COLOR_BTNTEXT, data.m_pHelper, data.m_lParam));
    }
    const bool bIcon = HasIcon(data);
    if (data.m_bChecked || data.m_bRadio || data.m_bIndeterminate) {
        if (!theme.Draw(hDC, kMenuPopupCheckBackground, nBackState, cell.rcBack))
            return false;
        if (!bIcon) {
            // The same precedence of marks as in PaintMenuItemIcon: the square needs the
            // indeterminate flag and loses only to a radio item that is not checked. It is painted
            // by hand, the check and the bullet by the theme.
            if (data.m_bIndeterminate && !(!data.m_bChecked && data.m_bRadio)) {
                const CPoint pt = MarkOrigin(cell.rcBox);
                DrawSquareMark(hDC, pt.x, pt.y, GetColor(1018, data.m_pHelper, data.m_lParam));
            } else {
                const bool bBullet = !data.m_bChecked && data.m_bRadio;
                // Gives 1 for a check and 3 for a bullet, plus one when disabled: a disabled
                // bullet is 3 + 1 = 4.
                const int nMark = (bBullet ? 3 : 1) + (data.m_bEnabled ? 0 : 1);
                if (!theme.Draw(hDC, kMenuPopupCheck, nMark, cell.rcBox))
                    return false;
            }
        }
    }
    if (!bIcon) {
        // A glyph the theme lacks does not abandon the item: the other painter fills the same box
        // and the result is still true.
        if (!PaintThemedSysCommandGlyph(hWndMenu, dc, data.m_nCmdId, cell.rcBox, data.m_bEnabled))
            PaintSysCommandGlyph(dc, data.m_nCmdId, cell.rcBox, true, false, data.m_bEnabled);
        return true;
    }
    if (data.m_bSelected && data.m_bEnabled && !data.m_bChecked && !data.m_bRadio &&
        !theme.Draw(hDC, kMenuPopupCheckBackground, 2, cell.rcBack))
        return false;
    data.m_pIcon->Paint(this, hDC, cell.rcBox.left, cell.rcBox.top, -1, -1,
                        data.m_bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled);
    return true;
}

bool CExtPaintManagerNativeXP::PaintThemedSysCommandGlyph(HWND hWndMenu, CDC& dc, UINT nSysCmd, const RECT& rc,
                                                          bool bEnabled)
{
    if (::IsRectEmpty(&rc))
        return true;
    int nPart;
    switch (nSysCmd) {
    case SC_MINIMIZE: nPart = 19; break;
    case SC_MAXIMIZE: nPart = 18; break;
    case SC_CLOSE: nPart = 17; break;
    case SC_RESTORE: nPart = 20; break;
    // Any other command is turned down before a theme is opened, and the caller passes it on to
    // PaintSysCommandGlyph.
    default: return false;
    }
    // The theme the caller holds open; a refused drawing leaves the base
    // glyph to the caller.
    ExtNativeThemeScope theme(hWndMenu, L"MENU");
    return theme.Draw(dc.GetSafeHdc(), nPart, bEnabled ? 1 : 2, rc);
}

// ---------------------------------------------------------------- in-place field

void CExtPaintManagerNativeXP::PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuItemInPlaceControl(dc, data);
        return;
    }
    if (data.m_rcItem.IsRectEmpty() || data.m_rcInPlace.IsRectEmpty())
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    const HDC hDC = dc.GetSafeHdc();
    const bool bRightToLeft = ExtIsMenuRightToLeft(data);
    const int nDropDown = GetDropDownButtonWidth(pHelper, lParam);
    CRect rcFrame = data.m_rcInPlace;
    // The frame goes 2 pixels beyond the field on the left, top and bottom but 1 on the right. A
    // field from 100 to 160 gives 98 to 161, and a drop-down button 17 pixels wide extends that to
    // 178.
    rcFrame.InflateRect(2, 2, 1, 2);
    if (data.m_bPopup)
        rcFrame.right += nDropDown;
    ExtFillSolid(hDC, rcFrame, GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_BTNFACE, pHelper, lParam));
    CRect rcInner = rcFrame, rcTextArea = rcFrame;
    rcInner.DeflateRect(2, 2);
    rcTextArea.DeflateRect(1, 1);
    const COLORREF clrWindow = GetColor(COLOR_WINDOW, pHelper, lParam);
    if (data.m_bPopup) {
        if (data.m_bEnabled) {
            // An open sub-menu counts only while the item is selected.
            ComboBoxButtonPaintData combo(pHelper, rcFrame, data.m_bSelected, data.m_bSelected && data.m_bPopupOpen,
                                          true, false);
            combo.m_lParam = lParam;
            PaintComboBoxButton(dc, combo);
        } else {
            // A disabled field gets no themed part: a flat frame in the window colour on the
            // button-face fill, plus the plain arrow glyph in the button's place.
            ExtFrame3d(hDC, rcInner, clrWindow, clrWindow);
            const CRect rcButton(rcFrame.right - nDropDown, rcFrame.top, rcFrame.right, rcFrame.bottom);
            const COLORREF colors[2] = {COLORREF(-1), GetColor(COLOR_BTNTEXT, pHelper, lParam)};
            PaintGlyphCentered(dc, rcButton, ExtPaintManagerGlyph(0), colors);
        }
        // Keeps the text from running under the button.
        rcTextArea.right -= nDropDown;
    } else if (data.m_bEnabled) {
        CRect rcControl = rcFrame;
        rcControl.DeflateRect(3, 3);
        ControlFramePaintData frame(pHelper, rcControl, true, data.m_bSelected, true, false, false);
        frame.m_lParam = lParam;
        PaintControlFrame(dc, frame);
    } else
        ExtFrame3d(hDC, rcInner, clrWindow, clrWindow);

    // The frame is complete at this point; an empty field needs no text setup.
    if (data.m_strInPlaceText.IsEmpty())
        return;
    SavedDc saved(hDC);
    // Insets the text 5 pixels on the left and 2 on the other sides. DT_NOPREFIX below shows an
    // ampersand in the field's content as typed, where the item's own texts treat it as a
    // mnemonic.
    CRect rcText = rcTextArea;
    rcText.DeflateRect(5, 2, 2, 2);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_3DSHADOW, pHelper, lParam));
    ::SelectObject(hDC, data.m_hFont != NULL ? data.m_hFont : (HFONT)FontAt(3).GetSafeHandle());
    ::DrawText(hDC, data.m_strInPlaceText, -1, &rcText,
               DT_SINGLELINE | DT_NOPREFIX | (bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0));
}
