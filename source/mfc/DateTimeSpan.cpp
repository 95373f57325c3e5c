// COleDateTimeSpan: construction, range and components.
#include "AfxDateTimeSpan.h"
#include <math.h>

// Holds a time span as a signed number of days, with a status beside it. Each way of setting the
// number marks it valid first and then calls CheckRange, which can only turn the status to
// invalid, so that order matters. The getters split the rounded magnitude into parts, and the
// operators work on the day numbers while the worse status of the two operands wins.
COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) { CheckRange(); }

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double dblSpanSrc)
{
    m_span = dblSpanSrc;
    m_status = valid;
    CheckRange();
    return *this;
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // The parts may exceed their usual ranges or be negative: 1 day and 36 hours give 2.5.
    m_span = lDays + nHours / 24.0 + nMins / (24.0 * 60) + nSecs / (24.0 * 60 * 60);
    m_status = valid;
    CheckRange();
}

void COleDateTimeSpan::CheckRange()
{
    if (m_span < -maxDays || m_span > maxDays)
        m_status = invalid;
}

// Rounding to whole milliseconds comes before the split, because a binary fraction slightly below
// a full hour would otherwise lose that hour to truncation.
LONGLONG COleDateTimeSpan::AbsMilliseconds() const { return llround(fabs(m_span) * 24 * 60 * 60 * 1000); }

LONG COleDateTimeSpan::GetDays() const { return Signed(AbsMilliseconds() / (24LL * 60 * 60 * 1000)); }
// What is left after whole days: 1.5 days are 36 hours, and 36 % 24 = 12.
LONG COleDateTimeSpan::GetHours() const { return Signed(AbsMilliseconds() / (60LL * 60 * 1000) % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return Signed(AbsMilliseconds() / (60LL * 1000) % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return Signed(AbsMilliseconds() / 1000 % 60); }

namespace {
COleDateTimeSpan::DateTimeSpanStatus CombinedStatus(const COleDateTimeSpan& a, const COleDateTimeSpan& b)
{
    if (a.m_status == COleDateTimeSpan::invalid || b.m_status == COleDateTimeSpan::invalid)
        return COleDateTimeSpan::invalid;
    if (a.m_status == COleDateTimeSpan::null || b.m_status == COleDateTimeSpan::null)
        return COleDateTimeSpan::null;
    return COleDateTimeSpan::valid;
}

COleDateTimeSpan WithStatus(double days, COleDateTimeSpan::DateTimeSpanStatus status)
{
    COleDateTimeSpan result(days);
    // For valid operands the constructor's own range result stays, so a sum beyond maxDays is
    // invalid.
    if (status != COleDateTimeSpan::valid)
        result.m_status = status;
    return result;
}
}  // namespace

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    return WithStatus(m_span + other.m_span, CombinedStatus(*this, other));
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return WithStatus(m_span - other.m_span, CombinedStatus(*this, other));
}

COleDateTimeSpan COleDateTimeSpan::operator-() const { return WithStatus(-m_span, m_status); }
