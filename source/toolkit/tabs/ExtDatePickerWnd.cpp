// The date picker's model: creation, style, grids, the current month, the
// selection and its notification, locale names and fonts.
#include "ExtDatePickerWnd.h"
#include "ExtTabsWindowClass.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtDatePickerWnd, CWnd)

namespace {
// Registration and Create must use the same name, or the window cannot be created.
const wchar_t kDatePickerWndClass[] = L"DaraVUD-DatePickerWnd";

// SetMonthGrid takes 0 x 0 as "leave this limit as it is".
bool IsZeroGrid(const CSize& size) { return size.cx == 0 && size.cy == 0; }

// Raises each side to at least one month. A size of (0, 3) is not the zero grid, so it arrives
// here and becomes (1, 3).
CSize NormalizedGrid(CSize size)
{
    if (size.cx <= 0)
        size.cx = 1;
    if (size.cy <= 0)
        size.cy = 1;
    return size;
}

// The same day of two dates (both of one status and the same fields).
bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    // The time of day does not count: 9:00 and 17:00 on one day are the same.
    return a.GetStatus() == b.GetStatus() && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth()
           && a.GetDay() == b.GetDay();
}

// A null date stands for "nothing selected" in both ends of the selection.
COleDateTime NullDate()
{
    COleDateTime dt;
    dt.SetStatus(COleDateTime::null);
    return dt;
}
}  // namespace

// ---- dates ----

COleDateTime CExtDatePickerWnd::MakeDate(int nYear, int nMonth, int nDay)
{
    // Midnight every time, so stored dates compare by whole days.
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

// Null and invalid dates both fail, so callers that accept null must test for it separately, as
// SetSelection does.
bool CExtDatePickerWnd::IsDateValid(const COleDateTime& dt)
{
    if (dt.GetStatus() != COleDateTime::valid)
        return false;
    SYSTEMTIME st;
    if (!dt.GetAsSystemTime(st))
        return false;
    return st.wYear != 0 && st.wMonth >= 1 && st.wDay >= 1;
}

// ---- construction ----

CExtDatePickerWnd::CExtDatePickerWnd() : CExtAnimationSingleton(true, 0, 5, 40)
{
    // Done in the constructor so that the class name is known before a window is created by name,
    // for example from a dialog template, and then subclassed.
    RegisterDatePickerWndClass();
    m_dtSelBegin = NullDate();
    m_dtSelEnd = NullDate();
    SetSelection(NullDate(), NullDate(), false, false);
    COleDateTime dtToday;
    GetTodayDate(dtToday);
    // Rebuilt from the fields to drop the time of day that GetTodayDate returns.
    m_dtCurrent = MakeDate(dtToday.GetYear(), dtToday.GetMonth(), dtToday.GetDay());
}

// The picker owns its MONTH_INFO objects. The array holds bare pointers, and RemoveAll frees none
// of them.
CExtDatePickerWnd::~CExtDatePickerWnd()
{
    for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++)
        delete m_arrMonths[i];
    m_arrMonths.RemoveAll();
}

// Runs in the constructor and again in Create, so it has to report success for a class already
// registered. CS_DBLCLKS is what makes Windows send double-click messages.
bool CExtDatePickerWnd::RegisterDatePickerWndClass()
{
    return RegisterToolkitWindowClass(kDatePickerWndClass, CS_GLOBALCLASS | CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW));
}

BOOL CExtDatePickerWnd::Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID, CSize sizeMonthGridMin,
                               CSize sizeMonthGridMax, DWORD dwWindowStyle, DWORD dwPickerStyle,
                               CCreateContext* pContext)
{
    if (!RegisterDatePickerWndClass())
        return FALSE;
    // Set before the window is made, because PreSubclassWindow runs inside CWnd::Create and would
    // otherwise do the initialisation itself, ahead of the grid limits below.
    m_nStateFlags |= stateCreated;
    m_dwPickerStyle = dwPickerStyle;
    // On a failed creation MFC may call PostNcDestroy, which deletes an auto-delete picker, so no
    // member is touched on this path.
    if (!CWnd::Create(kDatePickerWndClass, NULL, dwWindowStyle, rcWnd, pParentWnd, nDlgCtrlID, pContext))
        return FALSE;
    // The window is live now, so this already updates the picker, but with the metrics from
    // before. RecalcMetrics then measures, and InitAfterCreate lays everything out again with the
    // new values.
    SetMonthGrid(sizeMonthGridMin, sizeMonthGridMax, false);
    RecalcMetrics();
    return InitAfterCreate() ? TRUE : FALSE;
}

void CExtDatePickerWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Only a window that did not come through Create, such as a subclassed dialog control, is
    // initialised here. Metrics come first because the layout uses them.
    if ((m_nStateFlags & stateCreated) == 0) {
        ModifyStyle(0, WS_CLIPCHILDREN);
        RecalcMetrics();
        // The function returns nothing, so a failure reported by an override can only leave as an
        // exception.
        if (!InitAfterCreate())
            AfxThrowMemoryException();
    }
    // Starts from the host's dates. With a null begin and 5 May 2024 as the end, SetSelection
    // selects nothing, yet the picker still opens on May 2024. The notification sent here is not
    // final, so the host's pair is not written back.
    if (m_pHostPair != NULL) {
        SetSelection(m_pHostPair[0], m_pHostPair[1], false, false);
        if (m_pHostPair[0].GetStatus() == COleDateTime::valid)
            SetCurrentDate(m_pHostPair[0], true);
        else if (m_pHostPair[1].GetStatus() == COleDateTime::valid)
            SetCurrentDate(m_pHostPair[1], true);
    }
}

void CExtDatePickerWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Must stay the last statement, as the object is gone afterwards. Auto delete is only for
    // pickers made with new.
    if (m_bAutoDelete)
        delete this;
}

// Builds layout and months without painting, then clears earlier animation state and sets the
// animation area to the client area. This version cannot fail; the result is there for overrides.
bool CExtDatePickerWnd::InitAfterCreate()
{
    UpdatePicker(true, true, false);
    StopClientAnimation(this);
    ResetAnimationImages();
    CRect rcClient(0, 0, 0, 0);
    if (IsLive())
        GetClientRect(&rcClient);
    SetAnimationRect(rcClient);
    return true;
}

// Uses a screen DC, so it works without a window. When no DC is available the old metrics stay.
void CExtDatePickerWnd::RecalcMetrics()
{
    HDC hScreen = ::GetDC(NULL);
    if (hScreen == NULL)
        return;
    {
        CDC dc;
        dc.Attach(hScreen);
        MeasureMetrics(dc, m_nMonthMargin, m_sizeDayCell, m_sizeButton, m_sizeScrollButton, m_nMonthHeaderHeight,
                       m_nDayNamesHeight, m_nButtonAreaHeight, m_sizeMonth);
        // Without the detach the CDC destructor would call DeleteDC on a handle that came from
        // GetDC and belongs to ReleaseDC.
        dc.Detach();
    }
    ::ReleaseDC(NULL, hScreen);
}

// ---- style, grid and update ----

DWORD CExtDatePickerWnd::ModifyPickerStyle(DWORD dwRemove, DWORD dwAdd, bool bRepaint)
{
    const DWORD dwOld = m_dwPickerStyle;
    // Adding wins over removing: a bit named in both masks ends up set.
    m_dwPickerStyle = dwAdd | (dwOld & ~dwRemove);
    // Before there is a window only the bits change. Create later replaces them with its own style
    // argument.
    if (!IsLive())
        return dwOld;
    bool bRebuild = false, bMeasured = false;
    if ((dwRemove & styleAutoGrid) != 0) {
        m_sizeGridCurrent = m_sizeGridMin;
        bRebuild = true;
    }
    // A range shrinks to its begin date. The member is written directly, so no notification goes
    // out.
    if ((dwRemove & styleMultipleSelection) != 0)
        m_dtSelEnd = m_dtSelBegin;
    // The mask is styleBorder, the four bold styles and styleNeighbourDaysAtEnds. Naming one of
    // them is enough to measure and rebuild, even if its value stays the same.
    if (((dwRemove | dwAdd) & 0x5E1) != 0) {
        RecalcMetrics();
        bMeasured = true;
        bRebuild = true;
    }
    if (bRebuild && !bMeasured)
        RecalcMetrics();
    UpdatePicker(true, bRebuild, bRepaint);
    return dwOld;
}

void CExtDatePickerWnd::UpdatePicker(bool bRecalcLayout, bool bRebuildMonths, bool bRepaint)
{
    if (!IsLive())
        return;
    // The flag stops a RecalcLayout that leads back here from starting another layout. Such a
    // nested call still rebuilds the months and repaints when asked to.
    if (bRecalcLayout && (m_nStateFlags & stateInLayout) == 0) {
        m_nStateFlags |= stateInLayout;
        RecalcLayout();
        m_nStateFlags &= ~stateInLayout;
    }
    if (bRebuildMonths)
        RebuildMonths();
    if (bRepaint && IsWindowVisible()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// Sets the limits only; the current grid is not written here. The minimum goes first because the
// maximum is raised to it: a minimum of (2, 1) with a maximum of (1, 3) gives a maximum of (2, 3).
void CExtDatePickerWnd::SetMonthGrid(CSize sizeMin, CSize sizeMax, bool bRepaint)
{
    if (!IsZeroGrid(sizeMin))
        m_sizeGridMin = NormalizedGrid(sizeMin);
    if (!IsZeroGrid(sizeMax)) {
        m_sizeGridMax = NormalizedGrid(sizeMax);
        m_sizeGridMax.cx = std::max(m_sizeGridMax.cx, m_sizeGridMin.cx);
        m_sizeGridMax.cy = std::max(m_sizeGridMax.cy, m_sizeGridMin.cy);
    }
    if (IsLive())
        UpdatePicker(true, true, bRepaint);
}

void CExtDatePickerWnd::GetMonthGrid(CSize* pMin, CSize* pMax, CSize* pCurrent) const
{
    if (pMin != NULL)
        *pMin = m_sizeGridMin;
    if (pMax != NULL)
        *pMax = m_sizeGridMax;
    if (pCurrent != NULL)
        *pCurrent = m_sizeGridCurrent;
}

// ---- current month and selection ----

void CExtDatePickerWnd::SetCurrentDate(const COleDateTime& dt, bool bRepaint)
{
    if (dt.GetStatus() != COleDateTime::valid)
        return;
    const COleDateTime dtDay = MakeDate(dt.GetYear(), dt.GetMonth(), dt.GetDay());
    if (dtDay.GetStatus() != COleDateTime::valid)
        return;
    m_dtCurrent = dtDay;
    UpdatePicker(true, true, bRepaint);
}

// A day that does not exist, such as 31 February, makes no valid date, and the picker stays where
// it is.
void CExtDatePickerWnd::GoToMonth(int nYear, int nMonth, int nDay, bool bRepaint)
{
    const COleDateTime dt = MakeDate(nYear, nMonth, nDay);
    if (dt.GetStatus() == COleDateTime::valid)
        SetCurrentDate(dt, bRepaint);
}

void CExtDatePickerWnd::SetSelection(const COleDateTime& dtBegin, const COleDateTime& dtEnd, bool bOrder,
                                     bool bRepaint)
{
    // An unchanged selection sends nothing, so a handler that sets the same dates again does not
    // start an endless exchange.
    if (SameDay(dtBegin, m_dtSelBegin) && SameDay(dtEnd, m_dtSelEnd))
        return;
    // An end that is neither a date nor null is refused.
    if ((dtBegin.GetStatus() != COleDateTime::null && !IsDateValid(dtBegin))
        || (dtEnd.GetStatus() != COleDateTime::null && !IsDateValid(dtEnd)))
        return;
    // One null end clears both, so a half-open range is never stored.
    if (dtBegin.GetStatus() == COleDateTime::null || dtEnd.GetStatus() == COleDateTime::null) {
        m_dtSelBegin = NullDate();
        m_dtSelEnd = NullDate();
    } else {
        m_dtSelBegin = MakeDate(dtBegin.GetYear(), dtBegin.GetMonth(), dtBegin.GetDay());
        m_dtSelEnd = MakeDate(dtEnd.GetYear(), dtEnd.GetMonth(), dtEnd.GetDay());
        // With bOrder, 10 May to 3 May becomes 3 May to 10 May. Without it the given order is
        // kept, and IsDateSelected has to sort the ends itself.
        if (bOrder && m_dtSelEnd < m_dtSelBegin) {
            const COleDateTime dt = m_dtSelBegin;
            m_dtSelBegin = m_dtSelEnd;
            m_dtSelEnd = dt;
        }
    }
    if (!IsLive())
        return;
    // The months need no rebuild, since each cell asks IsDateSelected while it is painted.
    UpdatePicker(true, false, bRepaint);
    // Must come last, as the handler may destroy the picker. Not being final, the notification
    // neither fills the host's pair nor closes the host, despite the second argument.
    SendNotification(false, true);
}

void CExtDatePickerWnd::GetSelection(COleDateTime& dtBegin, COleDateTime& dtEnd) const
{
    dtBegin = m_dtSelBegin;
    dtEnd = m_dtSelEnd;
}

void CExtDatePickerWnd::GetDisplayedRange(COleDateTime& dtFirst, COleDateTime& dtLast) const
{
    dtFirst = m_dtDisplayedFirst;
    dtLast = m_dtDisplayedLast;
}

// Both ends count as selected. They are stored at midnight, so a date with a time on the last day
// would fall outside; pass whole days.
bool CExtDatePickerWnd::IsDateSelected(const COleDateTime& dt) const
{
    if (!IsDateValid(m_dtSelBegin) || !IsDateValid(m_dtSelEnd))
        return false;
    COleDateTime dtBegin = m_dtSelBegin, dtEnd = m_dtSelEnd;
    if (dtEnd < dtBegin) {
        dtBegin = m_dtSelEnd;
        dtEnd = m_dtSelBegin;
    }
    return dtBegin <= dt && dt <= dtEnd;
}

// Moves the view only when the date lies outside the displayed range or no range is known yet.
// False means the date was not valid, not that nothing moved.
bool CExtDatePickerWnd::EnsureVisible(const COleDateTime& dt, bool bRepaint)
{
    if (!IsDateValid(dt))
        return false;
    if (m_dtDisplayedFirst.GetStatus() == COleDateTime::null || m_dtDisplayedLast.GetStatus() == COleDateTime::null
        || dt < m_dtDisplayedFirst || dt > m_dtDisplayedLast)
        SetCurrentDate(dt, bRepaint);
    return true;
}

// ---- notification ----

CExtDatePickerWnd::SELECTION_EVENT_DATA::SELECTION_EVENT_DATA(COleDateTime* pHostPair,
                                                              const CExtDatePickerWnd* pPicker, bool bFinal,
                                                              bool bCloseHost)
    : m_dtBegin(0.0), m_dtEnd(0.0), m_hWndPicker(pPicker->GetSafeHwnd()), m_lParamCookie(pPicker->m_lParamCookie),
      m_bFinal(bFinal), m_bCloseHost(bCloseHost), m_pHostPair(pHostPair)
{
    // The record is a copy of the selection, so it stays the same even if a handler changes the
    // picker.
    pPicker->GetSelection(m_dtBegin, m_dtEnd);
}

// The host's pair is written before the message, so a handler already finds the new dates there.
void CExtDatePickerWnd::SELECTION_EVENT_DATA::Notify(HWND hWndTarget) const
{
    if (m_bFinal && m_pHostPair != NULL) {
        m_pHostPair[0] = m_dtBegin;
        m_pHostPair[1] = m_dtEnd;
    }
    ::SendMessageW(hWndTarget, CExtDatePickerWnd::g_nMsgSelectionNotification, (WPARAM)this, m_lParamCookie);
    // The handler may have destroyed the picker, so only the record's own handle is used from here
    // on, and it is tested first. WM_CANCELMODE tells the parent to leave its modal state.
    if (m_bFinal && m_bCloseHost && m_hWndPicker != NULL && ::IsWindow(m_hWndPicker)) {
        HWND hWndParent = ::GetParent(m_hWndPicker);
        if (hWndParent != NULL && ::IsWindow(hWndParent))
            ::SendMessageW(hWndParent, WM_CANCELMODE, 0, 0);
    }
}

bool CExtDatePickerWnd::SendNotification(bool bFinal, bool bCloseHost)
{
    // Kept in a local because the object itself may be gone once the notification returns.
    HWND hWndPicker = m_hWnd;
    HWND hWndTarget = GetNotificationTarget();
    if (hWndTarget != NULL) {
        // Lives on the stack and is sent synchronously, so a receiver must copy what it needs and
        // not keep the address.
        SELECTION_EVENT_DATA data(m_pHostPair, this, bFinal, bCloseHost);
        data.Notify(hWndTarget);
    }
    // A handler may have destroyed the picker (and the object with it).
    return hWndPicker != NULL && ::IsWindow(hWndPicker) && CWnd::FromHandlePermanent(hWndPicker) == this;
}

// A window set explicitly wins while it exists; after that the parent gets the messages.
HWND CExtDatePickerWnd::GetNotificationTarget() const
{
    if (m_hWndNotificationTarget != NULL && ::IsWindow(m_hWndNotificationTarget))
        return m_hWndNotificationTarget;
    if (!IsLive())
        return NULL;
    return ::GetParent(m_hWnd);
}

// ---- locale and fonts ----

void CExtDatePickerWnd::GetMonthName(CString& strText, int nMonth, bool bUpper) const
{
    strText.Empty();
    if (nMonth < 1 || nMonth > 12)
        return;
    wchar_t buf[128] = {};
    // The month name constants are consecutive, so month 12 gives LOCALE_SMONTHNAME1 + 11. Passing
    // 127 leaves the zeroed last character as a terminator.
    if (g_ResourceManager->GetLocaleInfo(LOCALE_SMONTHNAME1 + nMonth - 1, buf, 127) > 0)
        strText = buf;
    if (bUpper)
        strText.MakeUpper();
}

// Windows counts from 0, Monday, to 6, Sunday. A failed lookup leaves the buffer empty, which
// converts to 0 and so means Monday.
int CExtDatePickerWnd::GetFirstDayOfWeek() const
{
    wchar_t buf[16] = {};
    g_ResourceManager->GetLocaleInfo(LOCALE_IFIRSTDAYOFWEEK, buf, 15);
    const int nDay = _wtoi(buf);
    return (nDay < 0 || nDay > 6) ? 0 : nDay;
}

// Returns just the first character of the name, "M" for "Mon", or an empty string when the lookup
// fails. nDay is not checked and must be 0 to 7.
void CExtDatePickerWnd::GetDayOfWeekName(CString& strText, int nDay, bool bUpper) const
{
    strText.Empty();
    // Day 0 is the entry just before the first abbreviated name, the full
    // name of the seventh day; only measuring asks for it.
    const LCTYPE lcType = nDay == 0 ? LCTYPE(LOCALE_SDAYNAME7) : LCTYPE(LOCALE_SABBREVDAYNAME1 + nDay - 1);
    wchar_t buf[128] = {};
    if (g_ResourceManager->GetLocaleInfo(lcType, buf, 127) <= 0 || buf[0] == L'\0')
        return;
    CString strName = buf;
    if (bUpper)
        strName.MakeUpper();
    strText = strName.Left(1);
}

void CExtDatePickerWnd::GetTodayDate(COleDateTime& dt) const
{
    dt = COleDateTime::GetCurrentTime();
}

// Looks for a font in the window, then its parent, then the shared paint manager. The handle is
// borrowed, so callers must not delete it.
HFONT CExtDatePickerWnd::GetPickerFont() const
{
    if (IsLive()) {
        HFONT hFont = (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
        if (hFont != NULL)
            return hFont;
        HWND hWndParent = ::GetParent(m_hWnd);
        if (hWndParent != NULL) {
            hFont = (HFONT)::SendMessageW(hWndParent, WM_GETFONT, 0, 0);
            if (hFont != NULL)
                return hFont;
        }
    }
    return (HFONT)g_PaintManagerHolder->m_FontNormal.GetSafeHandle();
}

namespace {
// Makes a new font from the picker font's description, so bold can be applied without changing the
// shared one. The caller's CFont owns the result.
void CreatePickerFont(const CExtDatePickerWnd* pPicker, CFont& font, bool bBold)
{
    LOGFONTW lf = {};
    HFONT hFont = pPicker->GetPickerFont();
    if (hFont == NULL || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // Weight is only ever raised to bold here; without the flag the picker font's own weight
    // remains, bold or not.
    if (bBold)
        lf.lfWeight = FW_BOLD;
    font.CreateFontIndirect(&lf);
}
}  // namespace

void CExtDatePickerWnd::CreateMonthNameFont(CFont& font) const
{
    CreatePickerFont(this, font, (m_dwPickerStyle & styleBoldPickList) != 0);
}

// The date is ignored here; it lets an override choose a font by day.
void CExtDatePickerWnd::CreateDayCellFont(CFont& font, const COleDateTime&) const
{
    CreatePickerFont(this, font, (m_dwPickerStyle & styleBoldDays) != 0);
}

void CExtDatePickerWnd::CreateMonthCaptionFont(CFont& font, int, int) const
{
    CreatePickerFont(this, font, (m_dwPickerStyle & styleBoldCaptions) != 0);
}

void CExtDatePickerWnd::CreateDayNameFont(CFont& font, int, int) const
{
    CreatePickerFont(this, font, (m_dwPickerStyle & styleBoldDayNames) != 0);
}

// The rectangle carries four widths, not a position.
void CExtDatePickerWnd::GetBorderSizes(CRect& rcBorders) const
{
    const int n = (m_dwPickerStyle & styleBorder) != 0 ? 4 : 0;
    rcBorders.SetRect(n, n, n, n);
}

// Looks only among windows that already have a permanent CWnd object, so a parent without one
// counts as no menu.
bool CExtDatePickerWnd::IsInPopupMenu() const
{
    if (!IsLive())
        return false;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}
