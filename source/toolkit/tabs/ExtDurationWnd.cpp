/*
 * Implements a window that holds a time span and shows it as days, hours, minutes and seconds
 * fields with text labels around them. The fields are built once by OnInitialize, which runs from
 * Create or, for a window that is subclassed, from PreSubclassWindow. A new value goes through
 * SetDuration, which asks the notification target for consent, stores the span and reports the
 * change. UpdateDurationWnd then splits the span into field values, redoes the layout and
 * repaints. Until the initialized flag is set it does nothing, so setters called earlier only
 * store their state.
 */
#include "ExtDurationWnd.h"
#include "ExtTabsWindowClass.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <cmath>

// The duration window's cursor, loaded at start-up.
extern HCURSOR g_hCursorExtDurationWnd;

IMPLEMENT_DYNCREATE(CExtDurationWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtDurationWnd, CWnd)
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_ENABLE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_REGISTERED_MESSAGE(CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, OnMenuClosed)
    ON_WM_ACTIVATEAPP()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

namespace {
const wchar_t kDurationWndClass[] = L"DaraVUD-DurationWnd";
// The days label and its built-in English text.
const UINT kDaysLabelStringId = 30465;
const wchar_t kDaysLabelDefault[] = L" Days ";
// Half a second in days: the bias that rounds to whole seconds.
const double kHalfSecondInDays = 0.5 / 86400.0;
// The cast cuts toward zero, so callers first add a bias with the sign of the value: 1.7 gives 1
// and -1.7 gives -1.
LONGLONG Trunc(double d) { return (LONGLONG)d; }
}  // namespace

CExtDurationWnd::CExtDurationWnd() : CExtAnimationSingleton(true)
{
    // Registering here makes the window class known as soon as an object exists, which a window
    // that is subclassed instead of made by Create relies on.
    RegisterDurationWndClass();
}

CExtDurationWnd::~CExtDurationWnd()
{
    // The animation site (this object) leaves the paint-manager holder and
    // lets its client part go in its own destructor.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        delete m_arrItems[i];
    // The array owns fields and labels alike. The m_arrLabels pointers inside a field only refer
    // to entries of this array, so they must not be deleted a second time.
    m_arrItems.RemoveAll();
    m_pFocusedField = m_pTypingField = NULL;
}

bool CExtDurationWnd::RegisterDurationWndClass()
{
    // CS_DBLCLKS is needed for the window to receive WM_LBUTTONDBLCLK at all. The arrow cursor
    // stands in when the toolkit cursor was not loaded.
    return RegisterToolkitWindowClass(kDurationWndClass, CS_GLOBALCLASS | CS_DBLCLKS,
                                      g_hCursorExtDurationWnd != NULL ? g_hCursorExtDurationWnd
                                                                      : ::LoadCursorW(NULL, IDC_ARROW));
}

// ---- creation and life ----

BOOL CExtDurationWnd::Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID, DWORD dwWindowStyle,
                             CCreateContext* pContext)
{
    if (!RegisterDurationWndClass())
        return FALSE;
    // Must be set before CWnd::Create, because MFC calls PreSubclassWindow while the window is
    // still being created. The flag makes that call return early, so the fields are built once,
    // below, when the window is complete.
    m_nOptions |= optionCreated;
    if (!CWnd::Create(kDurationWndClass, NULL, dwWindowStyle, rcWnd, pParentWnd, nDlgCtrlID, pContext))
        return FALSE;
    if (!OnInitialize())
        AfxThrowMemoryException();
    m_nOptions |= optionInitialized;
    UpdateDurationWnd(true, false);
    return TRUE;
}

void CExtDurationWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Only a window attached by subclassing gets past this test; one made by Create is initialized
    // there.
    if ((m_nOptions & optionCreated) != 0)
        return;
    if (!OnInitialize())
        AfxThrowMemoryException();
    m_nOptions |= optionInitialized;
    UpdateDurationWnd(true, false);
}

BOOL CExtDurationWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // Without WS_BORDER the system reserves no thin frame, so the client area covers that strip
    // too.
    cs.style &= ~WS_BORDER;
    return TRUE;
}

bool CExtDurationWnd::OnInitialize()
{
    // Guards against adding a second set of fields. The flag is set by the callers after this
    // method returns, not here.
    if ((m_nOptions & optionInitialized) != 0)
        return true;
    OnBuildFields();
    if (CExtAnimationSite* pSite = GetAnimationSite())
        pSite->StopClientAnimation(this);
    // Images from an earlier state are dropped after the animation has stopped and before the new
    // rectangle is set; OnSize keeps the same order.
    ResetAnimationImages();
    CRect rcClient(0, 0, 0, 0);
    if (IsLive())
        GetClientRect(&rcClient);
    SetAnimationRect(rcClient);
    return true;
}

void CExtDurationWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // This has to stay the last step, since no member may be touched once the object has deleted
    // itself.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CExtDurationWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // For both messages wParam carries the target device context. The whole client area is drawn
    // into it and default processing is skipped, so the drawing flags in lParam have no effect.
    // FromHandle gives a temporary wrapper that does not own the context.
    if (nMsg == WM_PRINT || nMsg == WM_PRINTCLIENT) {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (CDC* pDC = CDC::FromHandle((HDC)wParam))
            OnPaintEntire(*pDC, rcClient);
        return 1;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- fields ----

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::AddField(int nKind, LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    // Items are appended in reading order: leading label, field, trailing label. A NULL text adds
    // no label, so a call appends one to three items. The field also remembers its labels, which
    // is how OnUpdateLabelVisibility finds the owner of a label. The returned pointer stays owned
    // by the array.
    ITEM_INFO* pLeading = NULL;
    if (lpszLeading != NULL) {
        pLeading = new ITEM_INFO;
        pLeading->m_nKind = kindLabel;
        pLeading->m_strText = lpszLeading;
        pLeading->m_nFlags = ITEM_INFO::flagVisible | ITEM_INFO::flagLeading;
        m_arrItems.Add(pLeading);
    }
    ITEM_INFO* pField = new ITEM_INFO;
    pField->m_nKind = nKind;
    pField->m_nFlags = ITEM_INFO::flagVisible | ITEM_INFO::flagLeading;
    m_arrItems.Add(pField);
    if (pLeading != NULL)
        pField->m_arrLabels.Add(pLeading);
    if (lpszTrailing != NULL) {
        ITEM_INFO* pTrailing = new ITEM_INFO;
        pTrailing->m_nKind = kindLabel;
        pTrailing->m_strText = lpszTrailing;
        pTrailing->m_nFlags = ITEM_INFO::flagVisible;
        m_arrItems.Add(pTrailing);
        pField->m_arrLabels.Add(pTrailing);
    }
    return pField;
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::AddDaysField(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddField(kindDays, lpszLeading, lpszTrailing);
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::AddHoursField(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddField(kindHours, lpszLeading, lpszTrailing);
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::AddMinutesField(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddField(kindMinutes, lpszLeading, lpszTrailing);
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::AddSecondsField(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddField(kindSeconds, lpszLeading, lpszTrailing);
}

void CExtDurationWnd::OnBuildFields()
{
    // The separators are trailing labels of the hours and minutes fields. With the built-in days
    // text and a colon as separator, a span of 1 day, 2 hours, 3 minutes and 4 seconds reads "1
    // Days 02:03:04".
    CString strSeparator;
    OnQueryTimeSeparator(strSeparator);
    CString strDays;
    if (!g_ResourceManager->LoadString(strDays, kDaysLabelStringId) || strDays.IsEmpty())
        strDays = kDaysLabelDefault;
    AddDaysField(NULL, strDays);
    AddHoursField(NULL, strSeparator);
    AddMinutesField(NULL, strSeparator);
    AddSecondsField(NULL, NULL);
}

void CExtDurationWnd::UpdateFieldValues()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        m_arrItems[i]->m_nValue = 0;
    const double dDays = m_spanDuration.GetTotalDays();
    // Every unit is taken from this one biased number, so rounding carries over consistently: 59.6
    // seconds becomes 60.1, which shows as minute 1, second 0. The bias also keeps a whole second
    // stored as slightly less than 1 from being cut to 0.
    const double d = dDays + (dDays < 0 ? -kHalfSecondInDays : kHalfSecondInDays);
    // These carry the amounts of hidden larger fields down to the next visible one, in days, hours
    // and minutes. For 1 day 02:03:04, hiding days gives 1 * 24 + 2 = 26 hours, and hiding hours
    // as well gives 1440 + 120 + 3 = 1563 minutes. Each is cleared once a visible field has
    // absorbed it, or it would be counted twice.
    LONGLONG c = 0, h = 0, m = 0;
    ITEM_INFO* pDays = FindFieldByKind(kindDays);
    if (pDays != NULL && pDays->IsVisible())
        pDays->m_nValue = (int)Trunc(d);
    else
        c = Trunc(d);
    ITEM_INFO* pHours = FindFieldByKind(kindHours);
    if (pHours != NULL && pHours->IsVisible()) {
        pHours->m_nValue = (int)(c * 24 + Trunc(d * 24) % 24);
        c = h = 0;
    } else {
        h = Trunc(d * 24) % 24;
    }
    ITEM_INFO* pMinutes = FindFieldByKind(kindMinutes);
    if (pMinutes != NULL && pMinutes->IsVisible()) {
        pMinutes->m_nValue = (int)(c * 1440 + h * 60 + Trunc(d * 1440) % 60);
        c = h = m = 0;
    } else {
        m = Trunc(d * 1440) % 60;
    }
    ITEM_INFO* pSeconds = FindFieldByKind(kindSeconds);
    // When seconds are hidden their amount is simply not shown; the minutes are not rounded up for
    // it.
    if (pSeconds != NULL && pSeconds->IsVisible())
        pSeconds->m_nValue = (int)(c * 86400 + h * 3600 + m * 60 + Trunc(d * 86400) % 60);
}

void CExtDurationWnd::OnUpdateLabelVisibility(ITEM_INFO* pItem)
{
    if (pItem == NULL || pItem->IsField())
        return;
    // The owner is found by comparing pointers. A label that belongs to no field keeps its present
    // visibility.
    ITEM_INFO* pField = NULL;
    for (INT_PTR i = 0; i < m_arrItems.GetSize() && pField == NULL; i++) {
        ITEM_INFO* pCandidate = m_arrItems[i];
        if (!pCandidate->IsField())
            continue;
        for (INT_PTR j = 0; j < pCandidate->m_arrLabels.GetSize(); j++)
            if (pCandidate->m_arrLabels[j] == pItem)
                pField = pCandidate;
    }
    if (pField == NULL)
        return;
    bool bVisible = pField->IsVisible();
    if (bVisible) {
        const bool bLeading = (pItem->m_nFlags & ITEM_INFO::flagLeading) != 0;
        // A separator at the outer edge would have nothing to separate. With seconds hidden,
        // minutes is the last visible field and its trailing separator goes too, giving "02:03"
        // and not "02:03:". Other texts, such as the days label, stay visible at the edge.
        if ((bLeading && IsFirstVisibleField(pField)) || (!bLeading && IsLastVisibleField(pField))) {
            CString strTime, strDate;
            OnQueryTimeSeparator(strTime);
            OnQueryDateSeparator(strDate);
            if (pItem->m_strText == strTime || pItem->m_strText == strDate)
                bVisible = false;
        }
    }
    if (bVisible)
        pItem->m_nFlags |= ITEM_INFO::flagVisible;
    else
        pItem->m_nFlags &= ~ITEM_INFO::flagVisible;
}

void CExtDurationWnd::OnQueryFieldText(CString& strText, const ITEM_INFO* pItem) const
{
    strText.Empty();
    if (pItem == NULL)
        return;
    switch (pItem->m_nKind) {
    case kindLabel:
        strText = pItem->m_strText;
        break;
    case kindDays:
        strText.Format(L"%d", pItem->m_nValue);
        break;
    case kindHours:
    case kindMinutes:
    case kindSeconds:
        // Two digits is a minimum width, not a limit: 5 becomes "05", while 1563 minutes carried
        // from hidden fields are written in full.
        strText.Format(L"%02d", pItem->m_nValue);
        break;
    default:
        break;
    }
}

void CExtDurationWnd::OnQueryFieldMargins(CRect& rcMargins, const ITEM_INFO* pItem) const
{
    // Labels get no side margins, so a separator sits close to the digits. A NULL item is given
    // the margins of a field.
    if (pItem != NULL && !pItem->IsField())
        rcMargins.SetRect(0, 1, 0, 1);
    else
        rcMargins.SetRect(1, 1, 1, 1);
}

void CExtDurationWnd::QueryLocaleValue(LCTYPE lcType, CString& strText) const
{
    WCHAR sz[10] = {};
    const int nLength = g_ResourceManager->GetLocaleInfo(lcType, sz, 10);
    // A value that does not fit is cut.
    sz[9] = L'\0';
    // A failed lookup yields an empty text, so the caller's string never keeps its earlier
    // content.
    strText = nLength > 0 ? sz : L"";
}

void CExtDurationWnd::OnQueryTimeSeparator(CString& strText) const { QueryLocaleValue(LOCALE_STIME, strText); }
void CExtDurationWnd::OnQueryDateSeparator(CString& strText) const { QueryLocaleValue(LOCALE_SDATE, strText); }
void CExtDurationWnd::OnQueryTimeLeadingZeros(CString& strText) const { QueryLocaleValue(LOCALE_ITLZERO, strText); }
void CExtDurationWnd::OnQueryDayLeadingZero(CString& strText) const { QueryLocaleValue(LOCALE_IDAYLZERO, strText); }
void CExtDurationWnd::OnQueryMonthLeadingZero(CString& strText) const
{
    QueryLocaleValue(LOCALE_IMONLZERO, strText);
}
void CExtDurationWnd::OnQueryCenturyFormat(CString& strText) const { QueryLocaleValue(LOCALE_ICENTURY, strText); }
void CExtDurationWnd::OnQueryAmDesignator(CString& strText) const { QueryLocaleValue(LOCALE_S1159, strText); }
void CExtDurationWnd::OnQueryPmDesignator(CString& strText) const { QueryLocaleValue(LOCALE_S2359, strText); }
void CExtDurationWnd::OnQueryTimeMarkerPosition(CString& strText) const
{
    QueryLocaleValue(LOCALE_ITIMEMARKPOSN, strText);
}

// ---- lookups ----

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::GetItem(INT_PTR nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? m_arrItems[nIndex] : NULL;
}

INT_PTR CExtDurationWnd::GetItemIndex(const ITEM_INFO* pItem) const
{
    if (pItem == NULL)
        return -1;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i] == pItem)
            return i;
    return -1;
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::FindFieldByKind(int nKind) const
{
    // Several labels share this kind, so a search by it could not identify one item.
    if (nKind == kindLabel)
        return NULL;
    // The first match wins. If a kind is added twice, UpdateFieldValues fills only the first such
    // field and leaves the other at 0.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i]->m_nKind == nKind)
            return m_arrItems[i];
    return NULL;
}

CExtDurationWnd::ITEM_INFO* CExtDurationWnd::ItemFromPoint(const POINT& ptClient) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        ITEM_INFO* pItem = m_arrItems[i];
        // PtInRect leaves out the right and bottom edges, so two items that touch do not both
        // claim the shared boundary.
        if (pItem->IsVisible() && pItem->m_rcItem.PtInRect(ptClient))
            return pItem;
    }
    return NULL;
}

bool CExtDurationWnd::IsFirstVisibleField(const ITEM_INFO* pItem) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        const ITEM_INFO* pCandidate = m_arrItems[i];
        // The first visible field met decides the answer, so a hidden field, a label or NULL gives
        // false.
        if (pCandidate->IsField() && pCandidate->IsVisible())
            return pCandidate == pItem;
    }
    return false;
}

bool CExtDurationWnd::IsLastVisibleField(const ITEM_INFO* pItem) const
{
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--) {
        const ITEM_INFO* pCandidate = m_arrItems[i];
        if (pCandidate->IsField() && pCandidate->IsVisible())
            return pCandidate == pItem;
    }
    return false;
}

// ---- the duration and its notifications ----

LONGLONG CExtDurationWnd::GetSpanSeconds(const COleDateTimeSpan& span)
{
    const double dDays = span.GetTotalDays();
    // Uses the same half-second bias as UpdateFieldValues, so the count agrees with the fields
    // shown.
    return Trunc((dDays + (dDays < 0 ? -kHalfSecondInDays : kHalfSecondInDays)) * 86400.0);
}

HWND CExtDurationWnd::GetNotificationTarget() const
{
    // The stored handle may outlive its window, hence the IsWindow test. The parent is the
    // fallback, and NULL comes back when this object has no window either.
    if (m_hWndNotificationTarget != NULL && ::IsWindow(m_hWndNotificationTarget))
        return m_hWndNotificationTarget;
    return IsLive() ? ::GetParent(m_hWnd) : NULL;
}

bool CExtDurationWnd::Notify(bool bChanged, const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    const HWND hWndTarget = GetNotificationTarget();
    // With nobody to ask, the change counts as accepted.
    if (hWndTarget == NULL)
        return true;
    CHANGING_NOTIFICATION data;
    data.m_bChanged = bChanged ? 1 : 0;
    data.m_lParamCookie = m_lParamCookie;
    data.m_spanOld = spanOld;
    data.m_spanNew = spanNew;
    // The call is synchronous and the data lives on this stack frame, so a receiver that needs it
    // later must copy it.
    const LRESULT lResult =
        ::SendMessageW(hWndTarget, g_nMsgChangingNotification, (WPARAM)&data, m_lParamCookie);
    // Only a negative result refuses. Zero, which default processing returns for a message it does
    // not know, counts as consent.
    return (LONG_PTR)lResult >= 0;
}

bool CExtDurationWnd::OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    return Notify(false, spanOld, spanNew);
}

bool CExtDurationWnd::OnValueChanged(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew)
{
    return Notify(true, spanOld, spanNew);
}

void CExtDurationWnd::SetDuration(const COleDateTimeSpan& span)
{
    // Negative spans are dropped before anyone is notified. Setting an equal value is not filtered
    // out and sends both notifications again.
    if (span.GetTotalDays() < 0)
        return;
    const COleDateTimeSpan spanOld = m_spanDuration;
    // A handler may destroy the window (and an auto-deleting object with
    // it): nothing is touched afterwards then.
    const HWND hWnd = m_hWnd;
    // Remembered because IsWindow also fails when there never was a window; in that case the value
    // must still be stored.
    const bool bHadWindow = IsLive();
    const bool bAccepted = OnValueChanging(spanOld, span);
    if (bHadWindow && !::IsWindow(hWnd))
        return;
    if (!bAccepted)
        return;
    // Stored before OnValueChanged, so a handler that reads the duration back sees the new value.
    // The result of that second notification is ignored, as the change can no longer be refused.
    m_spanDuration = span;
    OnValueChanged(spanOld, m_spanDuration);
    if (bHadWindow && !::IsWindow(hWnd))
        return;
    UpdateDurationWnd(true, true);
}

void CExtDurationWnd::SetDurationSeconds(int nSeconds)
{
    // The span counts in days, so 5400 seconds become 0.0625.
    COleDateTimeSpan span((double)nSeconds / 86400.0);
    const double dDays = span.GetTotalDays();
    span.SetStatus(dDays < -(double)COleDateTimeSpan::maxDays || dDays > (double)COleDateTimeSpan::maxDays
                       ? COleDateTimeSpan::invalid
                       : COleDateTimeSpan::valid);
    SetDuration(span);
}

void CExtDurationWnd::SetMaxDuration(int nSeconds)
{
    // A negative limit is stored as 0. The current duration is not compared with the new limit
    // here.
    m_nMaxDuration = nSeconds < 0 ? 0 : nSeconds;
}

// ---- options ----

bool CExtDurationWnd::IsSpinButtonVisible() const { return (m_nOptions & optionSpinButtons) != 0; }

bool CExtDurationWnd::IsDropDownButtonVisible() const { return false; }

DWORD CExtDurationWnd::GetDurationStyle() const { return m_dwDurationStyle; }

DWORD CExtDurationWnd::ModifyDurationStyle(DWORD dwAdd, DWORD dwRemove, bool bUpdate)
{
    const DWORD dwOld = m_dwDurationStyle;
    if (dwAdd == 0 && dwRemove == 0)
        return dwOld;
    // Removal comes first, so a bit named in both arguments ends up set: adding 1 and removing 3
    // from style 2 gives 1. The old style is returned so that a caller can restore it.
    m_dwDurationStyle = dwAdd | (m_dwDurationStyle & ~dwRemove);
    if (bUpdate && IsLive())
        UpdateDurationWnd(true, true);
    return dwOld;
}

void CExtDurationWnd::SetFieldsHidden(bool bHidden)
{
    m_bFieldsHidden = bHidden;
    UpdateDurationWnd(true, true);
}

bool CExtDurationWnd::GetFieldsHidden() const { return m_bFieldsHidden; }

void CExtDurationWnd::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    // Needs only a repaint, as neither the field values nor their places change; the colour
    // setters do the same.
    UpdateDurationWnd(false, true);
}

void CExtDurationWnd::ShowSpinButton(bool bShow)
{
    if (bShow)
        m_nOptions |= optionSpinButtons;
    else
        m_nOptions &= ~optionSpinButtons;
    UpdateDurationWnd(true, true);
}

void CExtDurationWnd::SetWholeDurationStepping(bool bOn)
{
    if (bOn)
        m_nOptions |= optionWholeDurationStepping;
    else
        m_nOptions &= ~optionWholeDurationStepping;
}

void CExtDurationWnd::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    UpdateDurationWnd(false, true);
}

void CExtDurationWnd::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    UpdateDurationWnd(false, true);
}

void CExtDurationWnd::SetFieldAlignment(int nAlignment)
{
    m_nFieldAlignment = nAlignment;
    UpdateDurationWnd(true, true);
}

void CExtDurationWnd::UpdateDurationWnd(bool bRecalc, bool bRedrawNow)
{
    if (!IsLive() || (m_nOptions & optionInitialized) == 0)
        return;
    if (bRecalc) {
        // Values come before the layout, so it runs on the current numbers, whose digit count can
        // change.
        UpdateFieldValues();
        RecalcLayout();
    }
    // This tests the window's own visible bit, not that of its parents. Without bRedrawNow the
    // area is only marked and painted by a later WM_PAINT; with it, painting finishes before the
    // call returns.
    if ((GetStyle() & WS_VISIBLE) != 0)
        RedrawWindow(NULL, NULL,
                     RDW_INVALIDATE | RDW_ERASE | (bRedrawNow ? (RDW_UPDATENOW | RDW_ALLCHILDREN) : 0));
}

// ---- system changes and window messages ----

void CExtDurationWnd::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // This only marks the window for painting, so the base class can handle the change before the
    // next WM_PAINT arrives.
    UpdateDurationWnd(true, false);
    CExtAnimationSingleton::OnPaintManagerChanged(pGlobalPM);
}

void CExtDurationWnd::OnSize(UINT nType, int cx, int cy)
{
    // The animation is stopped and its images dropped before the new client rectangle is set,
    // since they belong to the old size. A WM_SIZE that arrives during creation still sets the
    // rectangle, but the final update is skipped until initialization is done.
    if (CExtAnimationSite* pSite = GetAnimationSite())
        pSite->StopClientAnimation(this);
    ResetAnimationImages();
    CRect rcClient;
    GetClientRect(&rcClient);
    SetAnimationRect(rcClient);
    CWnd::OnSize(nType, cx, cy);
    UpdateDurationWnd(true, true);
}

void CExtDurationWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    Invalidate();
}

LRESULT CExtDurationWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is kept. By the WM_SETFONT convention the sender still owns the font and
    // must keep it alive while the control uses it. A non-zero lParam asks for an immediate
    // redraw.
    m_hFont = (HFONT)wParam;
    UpdateDurationWnd(true, lParam != 0);
    return 0;
}

LRESULT CExtDurationWnd::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

void CExtDurationWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    UpdateDurationWnd(true, false);
}

void CExtDurationWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    UpdateDurationWnd(true, false);
}

void CExtDurationWnd::OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen)
{
    CWnd::OnDisplayChange(nDepthBPP, cxScreen, cyScreen);
    UpdateDurationWnd(true, false);
}

LRESULT CExtDurationWnd::OnThemeChanged(WPARAM, LPARAM)
{
    // Default passes on the message being handled with its original parameters. It runs before the
    // update, and its result is what the sender receives.
    const LRESULT lResult = Default();
    UpdateDurationWnd(true, false);
    return lResult;
}
