// How the combo box's items look: colours of the edit part and the list,
// and owner-drawn items measured and drawn cell by cell from their records.
#include "ExtColorIds.h"
#include "ExtComboBoxBase.h"
#include "ExtPaintManager.h"

namespace {

// Single-line, vertically centred, no prefix (0x824).
const UINT kCellTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
// A column without a width entry, or with any non-zero one, is at least this wide.
const int kMinColumnWidth = 25;
// Smallest item size.
const int kMinItemExtent = 16;

// Tab expansion is added only when the text contains a tab. Measuring and drawing both get their
// format here, so a text with tabs is measured as it is drawn.
UINT TextFormatFor(const CString& strText, UINT nFormat)
{
    return strText.Find(L'\t') >= 0 ? (nFormat | DT_EXPANDTABS) : nFormat;
}

} // namespace

// Tries the virtual hook, then the paint manager's normal font, then the stock GUI font, so
// drawing has a font even without a paint manager. Callers only select the handle; they must not
// delete it.
HFONT CExtComboBoxBase::GetItemFont()
{
    HFONT hFont = OnQueryItemFont();
    if (hFont != NULL)
        return hFont;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL && pPM->m_FontNormal.GetSafeHandle() != NULL)
        return (HFONT)pPM->m_FontNormal.GetSafeHandle();
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// Sets the text and background colours on the given DC and returns the brush for the background.
// The brush stays owned by the combo box, so the caller must not delete it, and a handle from an
// earlier call dies when the colour changes.
HBRUSH CExtComboBoxBase::OnControlColor(HDC hDC)
{
    CExtPaintManager* pPM = GetPaintManager();
    const bool bEnabled = m_hWnd != NULL && IsWindowEnabled();
    auto color = [&](int nIndex) { return pPM != NULL ? pPM->GetColor(nIndex, this) : ::GetSysColor(nIndex % 1000); };
    // A colour set on the combo box wins over the enabled state: with one set, a disabled combo
    // box keeps it and does not turn to the disabled colour.
    const COLORREF clrText = GetTextColor() != COLORREF(-1) ? GetTextColor()
                                                             : color(bEnabled ? kColorWindowText : kColorDisabledText);
    const COLORREF clrBack = GetBkColor() != COLORREF(-1) ? GetBkColor() : color(bEnabled ? kColorWindow : kColorFace);
    if (hDC != NULL) {
        ::SetTextColor(hDC, clrText);
        ::SetBkColor(hDC, clrBack);
    }
    // The brush is made on the first call and again only when the colour differs from the cached
    // one. The old object has to go first, because a CBrush that still holds a handle cannot take
    // a new one.
    if (m_brushBackground.GetSafeHandle() == NULL || m_clrBrushCached != clrBack) {
        m_brushBackground.DeleteObject();
        m_brushBackground.CreateSolidBrush(clrBack);
        m_clrBrushCached = clrBack;
    }
    return (HBRUSH)m_brushBackground.GetSafeHandle();
}

// An entry of 0 hides the column; otherwise the width is at least the minimum. No entry gives 25,
// an entry of 10 gives 25, one of 80 gives 80. The lookup result is tested too, since a missing
// entry also leaves nWidth at 0.
int CExtComboBoxBase::OnQueryColumnWidth(int nColumn) const
{
    int nWidth = 0;
    if (const_cast<CMap<int, int, int, int>&>(m_mapColumnWidths).Lookup(nColumn, nWidth) && nWidth == 0)
        return 0;
    return std::max(nWidth, kMinColumnWidth);
}

// ---- owner-drawn items ----

void CExtComboBoxBase::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == NULL || m_hWnd == NULL || !IsOwnerDrawnWithStrings())
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CExtPaintManager* pPM = GetPaintManager();
    auto color = [&](int nIndex) { return pPM != NULL ? pPM->GetColor(nIndex, this) : ::GetSysColor(nIndex); };
    const bool bEnabled = IsWindowEnabled() != FALSE;
    CRect rcItem(lpDIS->rcItem);
    const int nItem = (int)lpDIS->itemID;
    if ((lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        CRect rcFill(rcItem);
        // When the last item is drawn in a window other than the combo box, its fill runs down to
        // the bottom of that window, so no unpainted strip is left below it. An item at 40 to 60
        // in a client area 100 high fills 40 to 100.
        if (nItem >= 0 && nItem == GetCount() - 1 && lpDIS->hwndItem != NULL && lpDIS->hwndItem != m_hWnd) {
            CRect rcClient;
            ::GetClientRect(lpDIS->hwndItem, &rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        COLORREF clrFill = color(bEnabled ? kColorWindow : kColorFace);
        // The combo box's own background colour is applied here to the edit part only; list items
        // keep the window colour.
        if ((lpDIS->itemState & ODS_COMBOBOXEDIT) != 0 && GetBkColor() != COLORREF(-1))
            clrFill = GetBkColor();
        pDC->FillSolidRect(&rcFill, clrFill);
    }
    // Index -1 is the edit part with nothing selected: it gets its background and no text.
    if (nItem < 0)
        return;
    const LB_ITEM* pItem = GetItemRecord(nItem);
    if (pItem != NULL) {
        OnDrawCells(*pDC, rcItem, OnQueryCellMargins(), lpDIS->itemState, pItem);
        return;
    }
    // From here on the item has no record, so its plain text is drawn as one cell.
    const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (bSelected)
        pDC->FillSolidRect(&rcItem, color(kColorHighlight));
    CString strText;
    GetLBText(nItem, strText);
    CRect rcText(rcItem);
    rcText.DeflateRect(2, 2);
    // The DC belongs to the caller, so font, mode and colours are put back at the end. A font left
    // selected could not be deleted by its owner.
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetItemFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(color(bSelected ? kColorHighlightText : kColorButtonText));
    pDC->DrawText(strText, &rcText, TextFormatFor(strText, kCellTextFormat));
    // The text colour changed for the focus rectangle needs no restore of its own, as clrOldText
    // is put back just below; the background colour does.
    if (bSelected) {
        pDC->SetTextColor(RGB(255, 255, 255));
        const COLORREF clrOldBack = pDC->SetBkColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(&rcItem);
        pDC->SetBkColor(clrOldBack);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Draws the cells from left to right, for the combo box's own items and for the filter popup's
// entries. The last cell takes all the space that is left. With an item 200 wide, margins of 2, a
// gap of 4 and two default columns, the first cell spans 2 to 27 and the second 31 to 198.
void CExtComboBoxBase::OnDrawCells(CDC& dc, const CRect& rcItem, const CSize& sizeMargins, UINT nItemState,
                                   const LB_ITEM* pItem)
{
    if (pItem == NULL || m_hWnd == NULL)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    auto color = [&](int nIndex) { return pPM != NULL ? pPM->GetColor(nIndex, this) : ::GetSysColor(nIndex); };
    // An open list draws its items as enabled even if the window is disabled; the item's own flag
    // counts in both cases. A disabled item gets neither highlight nor focus rectangle when
    // selected.
    const bool bEnabled = (GetDroppedState() || IsWindowEnabled()) && pItem->IsEnabled();
    const bool bSelected = (nItemState & ODS_SELECTED) != 0;
    const bool bInEdit = (nItemState & ODS_COMBOBOXEDIT) != 0;
    if (bSelected && bEnabled)
        dc.FillSolidRect(&rcItem, color(kColorHighlight));
    CRect rcText(rcItem);
    rcText.DeflateRect(sizeMargins.cx, sizeMargins.cy);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = dc.GetTextColor();
    const int nCells = (int)pItem->m_arrCells.GetSize();
    const CSize sizeGap = OnQueryCellGap();
    int x = rcText.left;
    for (int i = 0; i < nCells; i++) {
        const int nWidth = OnQueryColumnWidth(i);
        // A hidden column takes up neither width nor gap, so the next cell moves into its place.
        if (nWidth <= 0)
            continue;
        const LB_ITEM::CELL* pCell = pItem->m_arrCells[i];
        CRect rcCell(x, rcText.top, i == nCells - 1 ? rcText.right : std::min(x + nWidth, (int)rcText.right),
                     rcText.bottom);
        // The position moves on before the checks below, so a missing cell still keeps its column
        // free and later cells stay aligned.
        x += nWidth + sizeGap.cx;
        if (pCell == NULL || rcCell.IsRectEmpty())
            continue;
        // Cell backgrounds are left out on a highlighted item, since they would cover the
        // highlight filled above.
        if (!(bSelected && bEnabled)) {
            COLORREF clrBack = pCell->m_clrBack;
            if (bInEdit && GetBkColor() != COLORREF(-1))
                clrBack = GetBkColor();
            if (clrBack != COLORREF(-1))
                dc.FillSolidRect(&rcCell, clrBack);
        }
        COLORREF clrText = COLORREF(-1);
        // The cell's colour counts only while the item is not selected, and then for a disabled
        // item as well. Next comes the combo box's text colour, and the palette is the last
        // resort.
        if (!bSelected && pCell->m_clrText != COLORREF(-1))
            clrText = pCell->m_clrText;
        else if (GetTextColor() != COLORREF(-1))
            clrText = GetTextColor();
        else
            clrText = color(!bEnabled ? kColorGrayText : (bSelected ? kColorHighlightText : kColorButtonText));
        dc.SetTextColor(clrText);
        CString strText(pCell->m_strText);
        dc.DrawText(strText, &rcCell, TextFormatFor(strText, kCellTextFormat | DT_END_ELLIPSIS));
    }
    if (bSelected && bEnabled) {
        dc.SetTextColor(RGB(255, 255, 255));
        const COLORREF clrOldBack = dc.SetBkColor(RGB(0, 0, 0));
        dc.DrawFocusRect(&rcItem);
        dc.SetBkColor(clrOldBack);
    }
    dc.SetTextColor(clrOldText);
    dc.SetBkMode(nOldMode);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

void CExtComboBoxBase::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == NULL)
        return;
    // itemID is unsigned, so the edit part's -1 shows only after the cast. It is passed on with a
    // null record and ends up with the minimum size.
    OnMeasureCells(lpMIS, (int)lpMIS->itemID >= 0 ? GetItemRecord((int)lpMIS->itemID) : NULL);
}

void CExtComboBoxBase::OnMeasureCells(LPMEASUREITEMSTRUCT lpMIS, const LB_ITEM* pItem)
{
    // The minimum size is stored first, so that the early returns below leave a usable result.
    lpMIS->itemWidth = kMinItemExtent;
    lpMIS->itemHeight = kMinItemExtent;
    if ((int)lpMIS->itemID < 0)
        return;
    HWND hWndDC = m_hWnd;
    HDC hDC = ::GetDC(hWndDC);
    if (hDC == NULL)
        return;
    HGDIOBJ hOldFont = ::SelectObject(hDC, GetItemFont());
    int nWidth = kMinItemExtent, nHeight = kMinItemExtent;
    // DT_CALCRECT only computes the rectangle; nothing is drawn on the window's DC.
    auto measure = [&](const CString& strText, UINT nFormat) {
        CRect rc(0, 0, 0, 0);
        ::DrawTextW(hDC, strText, strText.GetLength(), &rc, TextFormatFor(strText, nFormat) | DT_CALCRECT);
        return rc.Size();
    };
    // With a record the index is not looked up in the combo box. The filter popup relies on this,
    // as its entry numbers differ from the combo box's item numbers.
    if (pItem != NULL) {
        const int nGap = OnQueryCellGap().cx;
        for (INT_PTR i = 0; i < pItem->m_arrCells.GetSize(); i++) {
            const LB_ITEM::CELL* pCell = pItem->m_arrCells[i];
            if (pCell == NULL || pCell->m_strText.IsEmpty())
                continue;
            const CSize size = measure(pCell->m_strText, kCellTextFormat);
            // Every non-empty cell adds its text width and a gap to the starting 16. Texts of 30
            // and 50 with a gap of 4 give 16 + 34 + 54 = 104, and margins of 2 on both sides make
            // it 108.
            nWidth += size.cx + nGap;
            nHeight = std::max(nHeight, (int)size.cy);
        }
    } else if (m_hWnd != NULL && (int)lpMIS->itemID < GetCount()) {
        CString strText;
        GetLBText((int)lpMIS->itemID, strText);
        const CSize size = measure(strText, DT_SINGLELINE | DT_NOPREFIX);
        nWidth = size.cx;
        nHeight = size.cy;
    }
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(hWndDC, hDC);
    const CSize sizeMargins = OnQueryCellMargins();
    nHeight = std::max(nHeight, kMinItemExtent);
    lpMIS->itemWidth = (UINT)(nWidth + 2 * sizeMargins.cx);
    lpMIS->itemHeight = (UINT)(nHeight + 2 * sizeMargins.cy);
}

int CExtComboBoxBase::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    // Without two real indexes the items count as equal. Further down, a null text is compared as
    // an empty one.
    if (lpCIS == NULL || (int)lpCIS->itemID1 < 0 || (int)lpCIS->itemID2 < 0)
        return 0;
    const wchar_t* psz1 = (const wchar_t*)lpCIS->itemData1;
    const wchar_t* psz2 = (const wchar_t*)lpCIS->itemData2;
    return ::lstrcmpW(psz2 != NULL ? psz2 : L"", psz1 != NULL ? psz1 : L"");
}
