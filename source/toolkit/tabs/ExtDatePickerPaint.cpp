// The date picker's painting: background, frame, month headers with their
// arrows, weekday letters, day cells, the separator and the two buttons, all
// through the paint manager into one off-screen DC.
#include "ExtDatePickerWnd.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtResourceManager.h"

namespace {
// GetButtonText tries these string resources first and uses its built-in English words only when
// one is missing or empty.
const UINT kNoneTextId = 30369;
const UINT kTodayTextId = 30370;
// The paint manager's colour of selected day cells.
const int kSelectedCellColor = 1001;

// Lets the painters run without a paint manager: the same index then goes to the system colours.
// pHelper reaches only the manager.
COLORREF PickerColor(CExtPaintManager* pPM, int nIndex, CObject* pHelper)
{
    return pPM != NULL ? pPM->GetColor(nIndex, pHelper) : ::GetSysColor(nIndex);
}
}  // namespace

// An unknown kind yields an empty string, because the text is cleared before the kind is checked.
void CExtDatePickerWnd::GetButtonText(CString& strText, int nKind) const
{
    strText.Empty();
    if (nKind != buttonNone && nKind != buttonToday)
        return;
    if (g_ResourceManager->LoadString(strText, nKind == buttonNone ? kNoneTextId : kTodayTextId) && !strText.IsEmpty())
        return;
    strText = nKind == buttonNone ? L"None" : L"Today";
}

// Frames the cell only when the style asks for the mark and the cell is today. FrameRect draws a
// border one unit wide inside the rectangle, so neighbouring cells stay untouched.
void CExtDatePickerWnd::PaintTodayMark(CDC& dc, bool, bool bMarkToday, bool, bool bToday, const RECT& rcCell,
                                       const COleDateTime&, bool)
{
    if (!bMarkToday || !bToday)
        return;
    // The nearest colour the device can show keeps the brush solid instead of dithered on a device
    // with few colours.
    const COLORREF clr = dc.GetNearestColor(RGB(128, 0, 0));
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FrameRect(dc.GetSafeHdc(), &rcCell, hBrush);
    ::DeleteObject(hBrush);
}

// Paints in layers: selection fill, day number, then the today mark, so the fill covers neither of
// the other two. The DC's font, mode and text colour are put back at the end.
void CExtDatePickerWnd::PaintDayCell(CDC& dc, bool bShowNeighbours, bool bMarkToday, bool bOtherMonth, bool bToday,
                                     const RECT& rcCell, const COleDateTime& dt, bool bSelected)
{
    // A hidden neighbour day is left as bare background, without its selection fill or today mark.
    if (bOtherMonth && !bShowNeighbours)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    // Days of another month are grey, but a selected one takes the normal text colour because it
    // stands on the selection fill.
    const COLORREF clrText = (bOtherMonth && !bSelected) ? ::GetSysColor(COLOR_BTNSHADOW)
                                                         : PickerColor(pPM, COLOR_BTNTEXT, this);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    // Transparent mode keeps the digits from painting their own background box over the fill.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont font;
    // Asked for per cell with its date, so an override can give single days another font. The
    // local font must be deselected before it goes out of scope, as GDI does not delete a font
    // still selected into a DC.
    CreateDayCellFont(font, dt);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
    if (bSelected)
        dc.FillSolidRect(&rcCell, PickerColor(pPM, kSelectedCellColor, this));
    wchar_t buf[8];
    ::wsprintfW(buf, L"%d", dt.GetDay());
    CRect rcText = rcCell;
    // Leaves a gap of two pixels on the right, the same as under the weekday letters, so numbers
    // and letters line up.
    rcText.right -= 2;
    ::DrawTextW(dc.GetSafeHdc(), buf, -1, &rcText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    PaintTodayMark(dc, bShowNeighbours, bMarkToday, bOtherMonth, bToday, rcCell, dt, bSelected);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
}

void CExtDatePickerWnd::PaintSeparator(CDC& dc, const RECT& rc)
{
    // The paint manager's shadow-coloured fill of the picker.
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDatePickerBorder(dc, rc, this);
}

void CExtDatePickerWnd::PaintButton(CDC& dc, const RECT& rc, int nKind, LPCTSTR lpszText, bool bFlat,
                                    bool bDrawBorder, bool bPressed, bool bHover, HFONT hFont)
{
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDatePickerButton(dc, rc, nKind, lpszText, bFlat, bDrawBorder, bPressed, bHover, hFont, this);
}

void CExtDatePickerWnd::PaintMonthHeaderBackground(int nColumn, int nRow, CDC& dc, int nYear, int nMonth,
                                                   const RECT& rcHeader, const RECT& rcHeaderInner, const RECT&,
                                                   const RECT&, const RECT&)
{
    // The paint manager's framed cell: a 3D rectangle around the header and
    // the inner header filled.
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDatePickerCell(nYear, nMonth, nColumn, nRow, dc, rcHeader, rcHeaderInner, this, 0);
}

// Every month has a caption, but only the top row carries arrows: the first column the previous
// one, the last column the next one. In a grid one column wide both land in the same header.
void CExtDatePickerWnd::PaintMonthHeader(int nColumn, int nRow, CDC& dc, int nYear, int nMonth,
                                         const RECT& rcHeader, const RECT& rcHeaderInner, const RECT& rcCaption,
                                         const RECT& rcPrevArrow, const RECT& rcNextArrow)
{
    if ((m_dwPickerStyle & styleNoHeaderBackground) == 0)
        PaintMonthHeaderBackground(nColumn, nRow, dc, nYear, nMonth, rcHeader, rcHeaderInner, rcCaption,
                                   rcPrevArrow, rcNextArrow);
    CExtPaintManager* pPM = GetPaintManager();
    const COLORREF clrText = PickerColor(pPM, COLOR_BTNTEXT, this);
    const COLORREF clrGrey = PickerColor(pPM, COLOR_BTNSHADOW, this);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(clrText);

    CString strCaption;
    GetMonthName(strCaption, nMonth, false);
    CString strYear;
    strYear.Format(L"%d", nYear);
    strCaption += L" ";
    strCaption += strYear;
    {
        // The inner block ends the font's life right after the old font is selected back, before
        // the arrows choose theirs.
        CFont font;
        CreateMonthCaptionFont(font, nYear, nMonth);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
        CRect rc = rcCaption;
        ::DrawTextW(dc.GetSafeHdc(), strCaption, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }

    CSize sizeGrid;
    GetMonthGrid(NULL, NULL, &sizeGrid);
    // In a mirrored window coordinates run from the right while glyphs keep their shape, so the
    // two arrow letters are swapped to point outwards again.
    const bool bRTL = IsLive() && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // Marlett draws "3" as a left arrow and "4" as a right arrow. Without a manager nothing is
    // selected, hOldFont stays NULL and the restore below is skipped.
    HFONT hMarlett = pPM != NULL ? (HFONT)pPM->m_FontMarlett.GetSafeHandle() : NULL;
    HGDIOBJ hOldFont = hMarlett != NULL ? ::SelectObject(dc.GetSafeHdc(), hMarlett) : NULL;
    if (nRow == 0 && nColumn == 0) {
        // January 100 is the earliest month the dates can hold, so the arrow is greyed there.
        dc.SetTextColor((nYear == 100 && nMonth == 1) ? clrGrey : clrText);
        CRect rc = rcPrevArrow;
        ::DrawTextW(dc.GetSafeHdc(), bRTL ? L"4" : L"3", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (nRow == 0 && nColumn == sizeGrid.cx - 1) {
        // The grid's last month: this one plus (rows - 1) x columns months.
        const int nLastIndex = nYear * 12 + (nMonth - 1) + (sizeGrid.cy - 1) * sizeGrid.cx;
        // December 9999 has the index 9999 * 12 + 11 = 119999. In a grid of 2 columns and 3 rows
        // whose top right month is August 9999, the sum is 119988 + 7 + 2 * 2 = 119999, so the
        // arrow turns grey.
        dc.SetTextColor(nLastIndex >= 9999 * 12 + 11 ? clrGrey : clrText);
        CRect rc = rcNextArrow;
        ::DrawTextW(dc.GetSafeHdc(), bRTL ? L"3" : L"4", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
}

void CExtDatePickerWnd::PaintDayNames(int nYear, int nMonth, CDC& dc, const RECT& rcDayNames)
{
    CExtPaintManager* pPM = GetPaintManager();
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(PickerColor(pPM, COLOR_BTNTEXT, this));
    CFont font;
    CreateDayNameFont(font, nYear, nMonth);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), font.GetSafeHandle());
    const int nFirst = GetFirstDayOfWeek();
    const CSize Z = GetDayCellSize();
    const CRect row = rcDayNames;
    // With Sunday first, nFirst is 6: column 0 gives 6 % 7 + 1 = 7, Sunday, and column 1 gives 7 %
    // 7 + 1 = 1, Monday.
    for (int i = 0; i < 7; i++) {
        // Column 0 holds the locale's first weekday (day 1 is Monday).
        const int nDay = (i + nFirst) % 7 + 1;
        CString strLetter;
        GetDayOfWeekName(strLetter, nDay, true);
        CRect rc(row.left + i * Z.cx, row.top, row.left + (i + 1) * Z.cx - 2, row.top + Z.cy);
        rc.OffsetRect(0, -1);
        ::DrawTextW(dc.GetSafeHdc(), strLetter, -1, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    // The rule under the letters is one pixel high and takes the system colour directly, not the
    // paint manager's.
    dc.FillSolidRect(row.left, row.bottom - 2, row.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// Calls back into the picker's virtual painters, so a derived picker can replace each part without
// touching the month. Rectangles and dates must already be filled in; nothing is laid out here.
void CExtDatePickerWnd::MONTH_INFO::Paint(CDC& dc) const
{
    m_pPicker->PaintMonthHeader(m_nColumn, m_nRow, dc, m_nYear, m_nMonth, m_rcHeader, m_rcHeaderInner, m_rcCaption,
                                m_rcPrevArrow, m_rcNextArrow);
    m_pPicker->PaintDayNames(m_nYear, m_nMonth, dc, m_rcDayNames);
    COleDateTime dtToday;
    m_pPicker->GetTodayDate(dtToday);
    const DWORD dwStyle = m_pPicker->GetPickerStyle();
    for (int i = 0; i < 42; i++) {
        const DATE_INFO& cell = m_cells[i];
        // A cell keeps its null date until it is given a day, and such a cell stays blank.
        if (cell.m_dt.GetStatus() == COleDateTime::null)
            continue;
        const bool bOther = cell.m_dt.GetMonth() != m_nMonth || cell.m_dt.GetYear() != m_nYear;
        const bool bSelected = m_pPicker->IsDateSelected(cell.m_dt);
        // Compared field by field because GetTodayDate also carries the time of day, so comparing
        // the whole values would miss today's cell.
        const bool bToday = cell.m_dt.GetYear() == dtToday.GetYear() && cell.m_dt.GetMonth() == dtToday.GetMonth()
                            && cell.m_dt.GetDay() == dtToday.GetDay();
        m_pPicker->PaintDayCell(dc, (dwStyle & styleNeighbourDays) != 0, (dwStyle & styleTodayMark) != 0, bOther,
                                bToday, cell.m_rcCell, cell.m_dt, bSelected);
    }
}

void CExtDatePickerWnd::PaintBackground(CDC& dc, const RECT& rcClip)
{
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDatePickerClientArea(dc, rcClip, m_rcCalendar, this, 0);
}

void CExtDatePickerWnd::PaintBorder(CDC& dc, const RECT& rc)
{
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDatePickerFrame(dc, rc, this, 0);
}

// Paints from back to front: background, frame, months, separator, buttons. Each part is opaque to
// the ones before it only where it draws, so the order matters.
void CExtDatePickerWnd::PaintPicker(CDC& dc, const RECT& rcClip)
{
    if (!dc.RectVisible(&rcClip))
        return;
    // When an animation frame was drawn it stands for the whole picture; otherwise normal painting
    // goes on.
    if (!AreAnimationImagesEmpty() && PaintAnimationFrame(dc))
        return;
    HFONT hFont = GetPickerFont();
    PaintBackground(dc, rcClip);
    // The frame needs both bits. styleBorder alone still makes GetBorderSizes report its margins,
    // but no frame is drawn.
    if ((m_dwPickerStyle & (styleBorder | styleBorderFrame)) == (styleBorder | styleBorderFrame))
        PaintBorder(dc, m_rcCalendar);
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++)
        m_arrMonths[i]->Paint(dc);
    if ((m_dwPickerStyle & (styleTodayButton | styleNoneButton)) != 0
        && (m_dwPickerStyle & styleButtonSeparator) != 0) {
        const int nMargin = GetMonthMargin();
        // One pixel high: with the months area ending at 150, the line runs from 151 to 152.
        PaintSeparator(dc, CRect(m_rcMonthsArea.left + nMargin, m_rcMonthsArea.bottom + 1,
                                 m_rcMonthsArea.right - nMargin, m_rcMonthsArea.bottom + 2));
    }
    // An empty rectangle means the button has no place in the layout. Pressed and hover come from
    // the one tracking state, so they never hold together.
    if (!m_rcButtonToday.IsRectEmpty()) {
        CString strText;
        GetButtonText(strText, buttonToday);
        PaintButton(dc, m_rcButtonToday, buttonToday, strText, false, true, m_nTrackingState == trackTodayPressed,
                    m_nTrackingState == trackTodayHover, hFont);
    }
    if (!m_rcButtonNone.IsRectEmpty()) {
        CString strText;
        GetButtonText(strText, buttonNone);
        PaintButton(dc, m_rcButtonNone, buttonNone, strText, false, true, m_nTrackingState == trackNonePressed,
                    m_nTrackingState == trackNoneHover, hFont);
    }
}

// Paints the current look into the given DC before the base class starts the animation. Without a
// DC or rectangle the painting is skipped, but the base class is still called.
bool CExtDatePickerWnd::StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT)
{
    if (pDC != NULL && pDC->GetSafeHdc() != NULL && pRect != NULL)
        PaintPicker(*pDC, *pRect);
    return CExtAnimationSingleton::StartAnimation(pDC, pRect, bRun, eAPT);
}
