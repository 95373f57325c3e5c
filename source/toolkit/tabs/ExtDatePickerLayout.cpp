// The date picker's months: the 6 x 7 day grid of each month, the clamping
// of the grid at December 9999, the measuring of every metric, the layout
// of the window and of each month, and the hit tests.
#include "ExtDatePickerWnd.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtTextMeasure.h"

#include <algorithm>

namespace {
// The month after (year, month).
void NextMonth(int& nYear, int& nMonth)
{
    // December 2024 becomes January 2025: the month wraps to 1 and carries into the year.
    if (++nMonth > 12) {
        nMonth = 1;
        nYear++;
    }
}

// The last day of a month, by the exact-conversion rule.
COleDateTime LastDayOfMonth(int nYear, int nMonth)
{
    // Tries the longest month first and takes the first day that MakeDate accepts. For February
    // 2023 the days 31, 30 and 29 fail and 28 is returned, so no leap-year rule is needed here.
    for (int nDay = 31; nDay >= 28; nDay--) {
        const COleDateTime dt = CExtDatePickerWnd::MakeDate(nYear, nMonth, nDay);
        if (dt.GetStatus() == COleDateTime::valid)
            return dt;
    }
    COleDateTime dt;
    dt.SetStatus(COleDateTime::invalid);
    return dt;
}

// DT_CALCRECT measures without drawing, in whatever font is selected into the DC, so the caller
// must select the right one first.
CSize TextSize(CDC& dc, LPCWSTR lpszText)
{
    CRect rc(0, 0, 0, 0);
    ::DrawTextW(dc.GetSafeHdc(), lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    return rc.Size();
}
}  // namespace

// ---- one month ----

CExtDatePickerWnd::MONTH_INFO::MONTH_INFO(int nRow, int nColumn, int nMonth, int nYear, const RECT& rcMonth,
                                          CExtDatePickerWnd* pPicker)
    : m_nMonth(nMonth), m_nYear(nYear), m_pPicker(pPicker), m_nRow(nRow), m_nColumn(nColumn), m_rcMonth(rcMonth)
{
    // Each cell gets its back pointers before any date is set; IsCellSelectable relies on m_pMonth
    // to tell own days from neighbours.
    for (int i = 0; i < 42; i++) {
        m_cells[i].m_pPicker = pPicker;
        m_cells[i].m_pMonth = this;
    }
    // The first weekday on the scale 1 Sunday ... 7 Saturday.
    const int nFirstWeekday = (pPicker->GetFirstDayOfWeek() + 1) % 7 + 1;
    // The picker's setting counts from 0 for Monday to 6 for Sunday: 0 becomes 2 and 6 becomes 1
    // on the scale of GetDayOfWeek.
    const COleDateTime dtFirst = MakeDate(nYear, nMonth, 1);
    if (dtFirst.GetStatus() == COleDateTime::valid) {
        // Every grid opens with 1 to 7 days of the month before. The days
        // come from the system's date arithmetic, so the weekdays are right
        // at the ends of the range too; a day it cannot represent (before
        // 1 January 100, after 31 December 9999) stays blank.
        int nBack = (dtFirst.GetDayOfWeek() - nFirstWeekday + 7) % 7;
        // With weeks starting on Monday, 1 March 2024, a Friday, gives (6 - 2 + 7) % 7 = 4 leading
        // days, 26 to 29 February. 1 April 2024 is a Monday and gives 0, which becomes a full
        // week. Even then 7 + 31 = 38 cells are enough for the longest month.
        if (nBack == 0)
            nBack = 7;
        CSize sizeGrid;
        pPicker->GetMonthGrid(NULL, NULL, &sizeGrid);
        const bool bFirstOfGrid = nRow == 0 && nColumn == 0;
        const bool bLastOfGrid = nRow == sizeGrid.cy - 1 && nColumn == sizeGrid.cx - 1;
        // With styleNeighbourDaysAtEnds only the first month of the grid shows days before it and
        // only the last shows days after it, so no day is shown twice between adjoining months.
        const bool bAllNeighbours = (pPicker->GetPickerStyle() & styleNeighbourDaysAtEnds) == 0;
        for (int i = 0; i < 42; i++) {
            // Cell nBack holds the 1st. For March 2024, with nBack 4, cell 0 is 26 February and
            // cell 41 is 37 days after the 1st, 7 April.
            const COleDateTime dtRun = dtFirst + COleDateTimeSpan(double(i - nBack));
            if (dtRun.GetStatus() != COleDateTime::valid)
                continue;
            // Rebuilt from its parts, so that the date and dtFirst come from the same function
            // before they are compared below.
            const COleDateTime dt = MakeDate(dtRun.GetYear(), dtRun.GetMonth(), dtRun.GetDay());
            if (dt.GetStatus() != COleDateTime::valid)
                continue;
            const bool bOwn = dt.GetYear() == nYear && dt.GetMonth() == nMonth;
            if (bOwn || bAllNeighbours || (bLastOfGrid && dt > dtFirst) || (bFirstOfGrid && dt < dtFirst))
                m_cells[i].m_dt = dt;
        }
    }
    RecalcLayout();
}

CExtDatePickerWnd::MONTH_INFO::~MONTH_INFO() {}

void CExtDatePickerWnd::MONTH_INFO::RecalcLayout()
{
    // Works from the outer rectangle inward: header, arrows and caption, then day names, then
    // cells. It reads the picker's metrics, so those must be measured before a month is built.
    const CRect& M = m_rcMonth;
    m_rcHeader = M;
    m_rcHeader.bottom = m_rcHeader.top + m_pPicker->GetMonthHeaderHeight();
    m_rcHeaderInner = m_rcHeader;
    m_rcHeaderInner.DeflateRect(1, 1);
    const CSize A = m_pPicker->GetScrollButtonSize();
    const CRect& I = m_rcHeaderInner;
    m_rcPrevArrow.SetRect(I.left, I.top, I.left + A.cx, I.top + A.cy);
    // The next arrow is 4 pixels narrower than the previous one, and the caption is widened to
    // meet it. With an inner header from 1 to 149 and a button width of 16, the arrows span 1 to
    // 17 and 137 to 149, the caption 17 to 137.
    m_rcNextArrow.SetRect(I.right - A.cx + 4, I.top, I.right, I.top + A.cy);
    m_rcCaption.SetRect(I.left + A.cx, I.top, I.right - A.cx + 4, I.bottom);
    const int nMargin = m_pPicker->GetMonthMargin();
    m_rcDays.SetRect(M.left + nMargin, m_rcHeader.bottom, M.right - nMargin - 2, M.bottom);
    // m_rcDays first covers names and cells together. The names take the top strip, and only then
    // is the top of the day area moved below them.
    m_rcDayNames = m_rcDays;
    m_rcDayNames.bottom = m_rcDayNames.top + m_pPicker->GetDayNamesHeight();
    m_rcDays.top = m_rcDayNames.bottom;
    const CSize Z = m_pPicker->GetDayCellSize();
    for (int i = 0; i < 6; i++) {
        for (int k = 0; k < 7; k++) {
            // Cells are placed from the top left by their fixed size and need not fill the day
            // area: when the caption decides the month's width, a strip without cells remains on
            // the right.
            m_cells[i * 7 + k].m_rcCell.SetRect(m_rcDays.left + k * Z.cx, m_rcDays.top + i * Z.cy,
                                                m_rcDays.left + (k + 1) * Z.cx, m_rcDays.top + (i + 1) * Z.cy);
        }
    }
}

const CExtDatePickerWnd::MONTH_INFO::DATE_INFO* CExtDatePickerWnd::MONTH_INFO::DayFromPoint(const POINT& pt) const
{
    // PtInRect leaves out the right and bottom edges, so a point on a shared border matches one
    // cell only. Blank cells are returned too; callers must test the date.
    for (int i = 0; i < 42; i++) {
        if (m_cells[i].m_rcCell.PtInRect(pt))
            return &m_cells[i];
    }
    return NULL;
}

int CExtDatePickerWnd::MONTH_INFO::HitTest(const POINT& pt, COleDateTime* pDate) const
{
    // The date stays null for an arrow or a miss. Caption, day names and blank cells report the
    // first of the month, and a dated cell reports its own day.
    if (pDate != NULL)
        pDate->SetStatus(COleDateTime::null);
    CSize sizeGrid;
    m_pPicker->GetMonthGrid(NULL, NULL, &sizeGrid);
    // Carries the time 01:01:01, so callers should use its year, month and day rather than compare
    // the whole value.
    const COleDateTime dtFirst(m_nYear, m_nMonth, 1, 1, 1, 1);
    // All months have arrow rectangles, but only the top left month answers for the previous arrow
    // and the top right one for the next. In a single column both belong to the same month.
    if (m_nRow == 0 && m_nColumn == 0 && !m_rcPrevArrow.IsRectEmpty() && m_rcPrevArrow.PtInRect(pt))
        return hitPrevArrow;
    if (m_nRow == 0 && m_nColumn == sizeGrid.cx - 1 && !m_rcNextArrow.IsRectEmpty() && m_rcNextArrow.PtInRect(pt))
        return hitNextArrow;
    if (!m_rcCaption.IsRectEmpty() && m_rcCaption.PtInRect(pt)) {
        if (pDate != NULL)
            *pDate = dtFirst;
        return hitCaption;
    }
    if (!m_rcDayNames.IsRectEmpty() && m_rcDayNames.PtInRect(pt)) {
        if (pDate != NULL)
            *pDate = dtFirst;
        return hitDayNames;
    }
    if (!m_rcDays.IsRectEmpty() && m_rcDays.PtInRect(pt)) {
        if (pDate != NULL) {
            const DATE_INFO* pCell = DayFromPoint(pt);
            *pDate = (pCell != NULL && pCell->m_dt.GetStatus() != COleDateTime::null) ? pCell->m_dt : dtFirst;
        }
        return hitDays;
    }
    return hitNothing;
}

// ---- the picker's months ----

void CExtDatePickerWnd::RebuildMonths()
{
    // The array owns its months, so pointers to a MONTH_INFO or one of its cells are dead after
    // this loop.
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++)
        delete m_arrMonths[i];
    m_arrMonths.RemoveAll();
    m_dtDisplayedFirst.SetStatus(COleDateTime::null);
    m_dtDisplayedLast.SetStatus(COleDateTime::null);

    const int nColumns = std::max<int>(1, m_sizeGridCurrent.cx), nRows = std::max<int>(1, m_sizeGridCurrent.cy);
    const int n = nColumns * nRows;
    int nYear = m_dtCurrent.GetYear(), nMonth = m_dtCurrent.GetMonth();
    // A current date without a usable value gives a year below 100, as COleDateTime returns a
    // negative year for it; the grid then opens at today's month.
    if (nYear < 100 || nMonth < 1) {
        COleDateTime dtToday;
        GetTodayDate(dtToday);
        nYear = dtToday.GetYear();
        nMonth = dtToday.GetMonth();
    }
    // The grid never runs past December 9999.
    const int nLastIndex = 9999 * 12 + 11;
    int nFirstIndex = nYear * 12 + (nMonth - 1);
    // A grid of three starting at December 9999 would end at index 120001. The start moves back to
    // 119999 - 2 = 119997, which is October 9999.
    if (nFirstIndex + n - 1 > nLastIndex) {
        nFirstIndex = nLastIndex - (n - 1);
        nYear = nFirstIndex / 12;
        nMonth = nFirstIndex % 12 + 1;
        const COleDateTime dt = MakeDate(nYear, nMonth, 1);
        // The current date follows the shifted start, so that ScrollMonths counts from the month
        // that is really shown first.
        if (dt.GetStatus() == COleDateTime::valid)
            m_dtCurrent = dt;
    }
    CRect rcBorders;
    GetBorderSizes(rcBorders);
    for (int j = 0; j < n; j++) {
        const int nRow = j / nColumns, nColumn = j % nColumns;
        CRect rcMonth(nColumn * m_sizeMonth.cx, nRow * m_sizeMonth.cy, (nColumn + 1) * m_sizeMonth.cx,
                      (nRow + 1) * m_sizeMonth.cy);
        // Month rectangles start at the origin and are then moved inside the calendar's border,
        // which puts them in the same client coordinates as the mouse points.
        rcMonth.OffsetRect(rcBorders.left + m_rcCalendar.left, rcBorders.top + m_rcCalendar.top);
        // Months are added row by row in calendar order. The constructor calls back into this
        // picker for the grid size and metrics, so the current grid must be settled before this
        // loop.
        m_arrMonths.Add(new MONTH_INFO(nRow, nColumn, nMonth, nYear, rcMonth, this));
        if (j == 0)
            m_dtDisplayedFirst = MakeDate(nYear, nMonth, 1);
        // Overwritten on each pass, so after the loop it holds the last day of the last month.
        m_dtDisplayedLast = LastDayOfMonth(nYear, nMonth);
        NextMonth(nYear, nMonth);
    }
}

CExtDatePickerWnd::MONTH_INFO* CExtDatePickerWnd::MonthFromPoint(const POINT& pt) const
{
    // Returns NULL for a point outside the months, such as the border or the button row.
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++) {
        if (m_arrMonths[i]->GetRect().PtInRect(pt))
            return m_arrMonths[i];
    }
    return NULL;
}

CExtDatePickerWnd::MONTH_INFO* CExtDatePickerWnd::FindMonth(int nRow, int nColumn) const
{
    // Row and column count from zero; a position outside the grid finds nothing and gives NULL.
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++) {
        if (m_arrMonths[i]->GetRow() == nRow && m_arrMonths[i]->GetColumn() == nColumn)
            return m_arrMonths[i];
    }
    return NULL;
}

int CExtDatePickerWnd::HitTest(const POINT& pt, COleDateTime* pDate) const
{
    if (pDate != NULL)
        pDate->SetStatus(COleDateTime::null);
    if (!IsLive())
        return hitNothing;
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    if (rcClient.IsRectEmpty() || !rcClient.PtInRect(pt))
        return hitNothing;
    // An empty rectangle means the button is not shown, as RecalcLayout clears both before it
    // places the wanted ones.
    if (!m_rcButtonNone.IsRectEmpty() && m_rcButtonNone.PtInRect(pt))
        return hitNoneButton;
    if (!m_rcButtonToday.IsRectEmpty() && m_rcButtonToday.PtInRect(pt))
        return hitTodayButton;
    if (!m_rcMonthsArea.PtInRect(pt))
        return hitNothing;
    // The finer result of the month is returned only to callers that pass a date. Others get
    // hitMonthsArea and ask the month themselves, as OnPress does.
    if (pDate != NULL) {
        if (const MONTH_INFO* pMonth = MonthFromPoint(pt)) {
            const int nHit = pMonth->HitTest(pt, pDate);
            if (nHit != hitNothing)
                return nHit;
        }
    }
    return hitMonthsArea;
}

// ---- measuring ----

void CExtDatePickerWnd::MeasureMetrics(CDC& dc, int& nMonthMargin, CSize& sizeDayCell, CSize& sizeButton,
                                       CSize& sizeScrollButton, int& nMonthHeaderHeight, int& nDayNamesHeight,
                                       int& nButtonAreaHeight, CSize& sizeMonth)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // Scales a design size to the current DPI, with axis 0 for widths and 1 for heights. Without a
    // paint manager the value passes through unscaled.
    auto S = [pPM](int v, int nAxis = 0) { return pPM != NULL ? pPM->ScaleDpi(v, nAxis) : v; };

    LOGFONTW lf = {};
    HFONT hPickerFont = GetPickerFont();
    // If the picker has no font, or its handle cannot be read, the stock GUI font supplies the
    // description.
    if (hPickerFont == NULL || ::GetObjectW(hPickerFont, sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // One bold style is enough to measure all the text in this font as bold, so that the sizes
    // also hold for the heavier parts.
    if ((m_dwPickerStyle & (styleBoldCaptions | styleBoldPickList | styleBoldDayNames | styleBoldDays)) != 0)
        lf.lfWeight = FW_BOLD;
    CFont fontMeasure;
    fontMeasure.CreateFontIndirect(&lf);
    // Kept so that it can be selected back at the end: fontMeasure is deleted on return and must
    // not be in the DC by then.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), fontMeasure.GetSafeHandle());

    nMonthMargin = S(11);

    // Each size below starts at a scaled minimum and grows to the largest text measured plus
    // padding, so a short translation cannot shrink it.
    CSize sizeLetter(S(10), S(10, 1));
    for (int nDay = 0; nDay <= 6; nDay++) {
        CString strLetter;
        GetDayOfWeekName(strLetter, nDay, true);
        const CSize size = TextSize(dc, strLetter);
        sizeLetter.cx = std::max<int>(sizeLetter.cx, size.cx + S(2));
        sizeLetter.cy = std::max<int>(sizeLetter.cy, size.cy + S(2, 1));
    }

    sizeDayCell = CSize(S(17), S(15, 1));
    for (int nDay = 1; nDay <= 31; nDay++) {
        wchar_t buf[8];
        ::wsprintfW(buf, L"%02d", nDay);
        const CSize size = TextSize(dc, buf);
        sizeDayCell.cx = std::max<int>(sizeDayCell.cx, size.cx + S(2));
        sizeDayCell.cy = std::max<int>(sizeDayCell.cy, size.cy + S(2, 1));
    }
    // Day names stand above the day columns, so both take the wider of the two widths.
    sizeDayCell.cx = sizeLetter.cx = std::max<int>(sizeDayCell.cx, sizeLetter.cx);

    sizeButton = CSize(S(47), S(18, 1));
    // Both captions are measured whichever buttons are shown, which gives the two buttons one
    // common size.
    for (int nKind : {buttonToday, buttonNone}) {
        CString strText;
        GetButtonText(strText, nKind);
        const CSize size = TextSize(dc, strText);
        sizeButton.cx = std::max<int>(sizeButton.cx, size.cx + S(10));
        sizeButton.cy = std::max<int>(sizeButton.cy, size.cy + S(6, 1));
    }

    sizeScrollButton = CSize(S(16), S(16, 1));
    // The arrows are glyphs of the Marlett font, so it is selected for these two measurements and
    // the text font is put back afterwards.
    if (pPM != NULL && pPM->m_FontMarlett.GetSafeHandle() != NULL) {
        ::SelectObject(dc.GetSafeHdc(), pPM->m_FontMarlett.GetSafeHandle());
        for (LPCWSTR lpszGlyph : {L"4", L"3"}) {
            const CSize size = TextSize(dc, lpszGlyph);
            sizeScrollButton.cx = std::max<int>(sizeScrollButton.cx, size.cx);
            sizeScrollButton.cy = std::max<int>(sizeScrollButton.cy, size.cy);
        }
        ::SelectObject(dc.GetSafeHdc(), fontMeasure.GetSafeHandle());
    }

    CSize sizeCaption(S(10), S(10, 1));
    {
        CFont fontMonthName;
        CreateMonthNameFont(fontMonthName);
        for (int nMonth = 1; nMonth <= 12; nMonth++) {
            CString strText;
            GetMonthName(strText, nMonth, false);
            // Four digits stand in for the year, so the caption has room for a month name with any
            // year up to 9999.
            strText += L" 0000";
            const RECT rc = MeasureTextRect(dc.GetSafeHdc(), (HFONT)fontMonthName.GetSafeHandle(), strText,
                                            DT_CALCRECT | DT_SINGLELINE);
            sizeCaption.cx = std::max<int>(sizeCaption.cx, rc.right - rc.left);
            sizeCaption.cy = std::max<int>(sizeCaption.cy, rc.bottom - rc.top);
        }
    }

    // The extra 2 makes up for RecalcLayout of a month, which takes one pixel off the header at
    // top and bottom before placing the arrows.
    nMonthHeaderHeight = std::max<int>({sizeCaption.cy, sizeScrollButton.cy + 2, S(18, 1)});
    nDayNamesHeight = std::max<int>(sizeLetter.cy + S(2, 1), S(16, 1));
    nButtonAreaHeight = std::max<int>(S(10, 1) + sizeButton.cy, S(30, 1));
    // The wider of the seven columns and the caption row wins. Unscaled, with 17-pixel cells, a
    // 90-pixel caption and 16-pixel buttons, that is max(119, 4 + 90 + 32) = 126, plus 22 for the
    // margins, 148.
    sizeMonth.cx = std::max<int>(7 * sizeDayCell.cx, S(4) + sizeCaption.cx + 2 * sizeScrollButton.cx)
                   + 2 * nMonthMargin;
    sizeMonth.cx = std::max<int>(sizeMonth.cx, 143);
    // Six rows are counted for each month, so the height stays the same however many weeks a month
    // touches.
    sizeMonth.cy = std::max<int>(nMonthHeaderHeight + 6 * sizeDayCell.cy + nDayNamesHeight, 125);

    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

// ---- layout ----

void CExtDatePickerWnd::RecalcLayout()
{
    if (!IsLive())
        return;
    CRect W;
    GetClientRect(&W);
    CRect B;
    GetBorderSizes(B);
    const bool bButtons = (m_dwPickerStyle & (styleTodayButton | styleNoneButton)) != 0;
    const int H = bButtons ? GetButtonAreaHeight() : 0;
    const CSize M = GetMonthSize();

    // Cleared first, so a button whose style is off keeps an empty rectangle and cannot be hit.
    m_rcCalendar.SetRectEmpty();
    m_rcMonthsArea.SetRectEmpty();
    m_rcButtonNone.SetRectEmpty();
    m_rcButtonToday.SetRectEmpty();

    // Counts the whole months that fit, and the size test keeps the divisions off zero. A width of
    // 500 with borders of 1 and months of 148 gives 498 / 148 = 3 columns. The minimum is applied
    // last, so it holds even when the window is too small.
    if ((m_dwPickerStyle & styleAutoGrid) != 0 && M.cx > 0 && M.cy > 0) {
        int nColumns = (W.Width() - B.left - B.right) / M.cx;
        int nRows = (W.Height() - B.top - B.bottom - H) / M.cy;
        nColumns = std::max<int>(std::min<int>(nColumns, m_sizeGridMax.cx), m_sizeGridMin.cx);
        nRows = std::max<int>(std::min<int>(nRows, m_sizeGridMax.cy), m_sizeGridMin.cy);
        m_sizeGridCurrent = CSize(nColumns, nRows);
    } else {
        m_sizeGridCurrent = m_sizeGridMin;
    }

    m_rcCalendar.SetRect(W.left, W.top, W.left + m_sizeGridCurrent.cx * M.cx + B.left + B.right,
                         W.top + m_sizeGridCurrent.cy * M.cy + B.top + B.bottom);
    // Half the spare room on each axis. In a window 400 wide, a calendar of 298 moves right by 51;
    // with no room to spare it stays at the top left.
    const int dx = (W.Width() - m_rcCalendar.Width()) / 2;
    const int dy = (W.Height() - m_rcCalendar.Height() - H) / 2;
    m_rcCalendar.OffsetRect(((m_dwPickerStyle & styleCenterHorizontally) != 0 && dx >= 1) ? dx : 0,
                            ((m_dwPickerStyle & styleCenterVertically) != 0 && dy >= 1) ? dy : 0);

    // Taken after the centring, so it moves with the calendar, and before the bottom is extended,
    // so the button row stays outside the months area.
    m_rcMonthsArea = m_rcCalendar;
    m_rcMonthsArea.DeflateRect(B.left, B.top, B.right, B.bottom);
    m_rcCalendar.bottom += H;

    if (bButtons) {
        const CRect rcRow(m_rcCalendar.left, m_rcMonthsArea.bottom + B.bottom, m_rcCalendar.right,
                          m_rcCalendar.bottom - B.bottom);
        const CSize S = GetButtonSize();
        const int nTop = rcRow.top + (rcRow.Height() - S.cy) / 2;
        const int nCenter = rcRow.left + rcRow.Width() / 2;
        const bool bToday = (m_dwPickerStyle & styleTodayButton) != 0;
        const bool bNone = (m_dwPickerStyle & styleNoneButton) != 0;
        if (bToday && bNone) {
            // Two buttons stand 5 pixels either side of the centre, Today on the left.
            m_rcButtonToday.SetRect(nCenter - 5 - S.cx, nTop, nCenter - 5, nTop + S.cy);
            m_rcButtonNone.SetRect(nCenter + 5, nTop, nCenter + 5 + S.cx, nTop + S.cy);
        } else {
            CRect& rc = bToday ? m_rcButtonToday : m_rcButtonNone;
            // The right edge is the left edge plus the width, so an odd width is not cut by the
            // halving: 47 runs from 23 left of the centre to 24 right of it.
            rc.SetRect(nCenter - S.cx / 2, nTop, nCenter - S.cx / 2 + S.cx, nTop + S.cy);
        }
    }
}

void CExtDatePickerWnd::CalcWindowSize(CSize& size, CSize sizeGrid)
{
    // Before the window exists the metrics may not have been measured yet, so they are worked out
    // here.
    if (!IsLive())
        RecalcMetrics();
    CRect B;
    GetBorderSizes(B);
    // Uses the same sums as RecalcLayout, so a window of this client size holds exactly this grid.
    // Two months of 148 by 141 with borders of 1 need 298 by 143, and a button area of 30 makes
    // the height 173.
    size.cx = sizeGrid.cx * m_sizeMonth.cx + B.left + B.right;
    size.cy = sizeGrid.cy * m_sizeMonth.cy + B.top + B.bottom;
    if ((m_dwPickerStyle & (styleTodayButton | styleNoneButton)) != 0)
        size.cy += m_nButtonAreaHeight;
}
