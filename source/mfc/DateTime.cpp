// COleDateTime over the system's variant-time conversions.
#include "AfxDateTime.h"
#include <initializer_list>
#include <math.h>

namespace {
// 1 January 100 and the first instant after 31 December 9999 as days on a
// time line that runs forwards (see ToLinear).
const double kFirstDay = -657434.0;
// Exclusive bound: 2958465 is 31 December 9999, and its time of day stays below 2958466.
const double kPastLastDay = 2958466.0;
// Half a second in days, the tolerance that lets comparisons ignore rounding in the fraction.
const double kHalfSecond = 0.5 / (24.0 * 60 * 60);

// A DATE before 1899 keeps its time of day as a positive fraction behind a
// negative day count (-1.25 is 29 December 1899, 06:00), so DATE values are
// not a time line. These convert to and from one.
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // ceil drops the fraction, which is then added forwards: -1.25 gives day -1 and -1 + 0.25 =
    // -0.75. Between -1 and 0 the day is 0, so -0.75 and 0.75 are the same moment.
    double day = ceil(dt);
    return day + (day - dt);
}

DATE FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // Here floor finds the day: -0.75 gives day -1 with 0.25 left over, and so -1.25 again.
    double day = floor(linear);
    return day - (linear - day);
}

COleDateTime::DateTimeStatus CombinedStatus(COleDateTime::DateTimeStatus date,
                                            COleDateTimeSpan::DateTimeSpanStatus span)
{
    // Invalid outranks null, and null outranks valid.
    if (date == COleDateTime::invalid || span == COleDateTimeSpan::invalid)
        return COleDateTime::invalid;
    if (date == COleDateTime::null || span == COleDateTimeSpan::null)
        return COleDateTime::null;
    return COleDateTime::valid;
}

COleDateTime FromLinearChecked(double linear, COleDateTime::DateTimeStatus status)
{
    COleDateTime result(FromLinear(linear));
    result.m_status = status;
    // The range is tested on the linear value, and only for a valid result, so a null status is
    // not turned into invalid.
    if (status == COleDateTime::valid && (linear < kFirstDay || linear >= kPastLastDay))
        result.m_status = COleDateTime::invalid;
    return result;
}

int DayOfYear(int year, int month, int day)
{
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month must be 1 to 12, as it indexes the table. 1 March of a leap year is 59 + 1 + 1 = 61.
    return before[month - 1] + day + (leap && month > 2 ? 1 : 0);
}
}  // namespace

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc)
{
    // Milliseconds are dropped.
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    // The number is taken as it is, with no range test.
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // Starting out invalid means each early return leaves a zero, invalid date. The result is 0
    // for success and 1 for failure.
    m_dt = 0;
    m_status = invalid;
    // Values that do not fit a SYSTEMTIME field would wrap into valid ones.
    for (int value : {nYear, nMonth, nDay, nHour, nMin, nSec}) {
        // A year of 67560 would otherwise become 2024 in a WORD.
        if (value < 0 || value > 0xFFFF)
            return 1;
    }
    SYSTEMTIME st = {};
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
    st.wHour = (WORD)nHour;
    st.wMinute = (WORD)nMin;
    st.wSecond = (WORD)nSec;
    DATE dt = 0;
    if (!SystemTimeToVariantTime(&st, &dt))
        return 1;
    SYSTEMTIME back = {};
    // Converting back and comparing refuses input that the system accepted but changed into
    // another date or time.
    if (!VariantTimeToSystemTime(dt, &back))
        return 1;
    if (back.wYear != st.wYear || back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != st.wHour ||
        back.wMinute != st.wMinute || back.wSecond != st.wSecond)
        return 1;
    m_dt = dt;
    m_status = valid;
    return 0;
}

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    // sysTime is left alone when the status is not valid, since the conversion is then not tried.
    return m_status == valid && VariantTimeToSystemTime(m_dt, &sysTime);
}

// Each getter converts afresh and returns -1 when the date is not valid or cannot be converted.
#define AFX_DATE_COMPONENT(getter, expression) \
    int COleDateTime::getter() const \
    { \
        SYSTEMTIME st; \
        return GetAsSystemTime(st) ? (expression) : -1; \
    }
// SYSTEMTIME counts weekdays from Sunday = 0, so GetDayOfWeek returns 1 for Sunday to 7 for
// Saturday.
AFX_DATE_COMPONENT(GetYear, st.wYear)
AFX_DATE_COMPONENT(GetMonth, st.wMonth)
AFX_DATE_COMPONENT(GetDay, st.wDay)
AFX_DATE_COMPONENT(GetHour, st.wHour)
AFX_DATE_COMPONENT(GetMinute, st.wMinute)
AFX_DATE_COMPONENT(GetSecond, st.wSecond)
AFX_DATE_COMPONENT(GetDayOfWeek, st.wDayOfWeek + 1)
AFX_DATE_COMPONENT(GetDayOfYear, DayOfYear(st.wYear, st.wMonth, st.wDay))
#undef AFX_DATE_COMPONENT

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    // Added on the linear scale: -1.25 plus half a day is -0.75 + 0.5 = -0.25, which turns back
    // into -1.75, 18:00 on the same day.
    return FromLinearChecked(ToLinear(m_dt) + span.m_span, CombinedStatus(m_status, span.m_status));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return FromLinearChecked(ToLinear(m_dt) - span.m_span, CombinedStatus(m_status, span.m_status));
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // With two valid dates the status set by the span's constructor stands; otherwise it is
    // replaced below.
    COleDateTimeSpan result(ToLinear(m_dt) - ToLinear(date.m_dt));
    if (m_status == invalid || date.m_status == invalid)
        result.m_status = COleDateTimeSpan::invalid;
    else if (m_status == null || date.m_status == null)
        result.m_status = COleDateTimeSpan::null;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    // Without two valid dates only the statuses count: two null dates are equal whatever m_dt
    // holds.
    if (m_status != valid || date.m_status != valid)
        return m_status == date.m_status;
    return fabs(ToLinear(m_dt) - ToLinear(date.m_dt)) < kHalfSecond;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    if (m_status != valid || date.m_status != valid)
        return false;
    // Uses the same bound as operator==, so two valid dates are never both equal and less.
    return ToLinear(date.m_dt) - ToLinear(m_dt) >= kHalfSecond;
}

