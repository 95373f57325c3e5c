// COleDateTime: a point in time as an OLE DATE (days since 30 December 1899)
// with a status.
#pragma once
#include "AfxDateTimeSpan.h"
#include <oleauto.h>

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // 0.0 (30 December 1899, midnight), valid.
    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    COleDateTime& operator=(DATE dtSrc);
    operator DATE() const { return m_dt; }

    // A date is valid only when the system converts it to a DATE and back to
    // the same year, month, day, hour, minute and second. This refuses years
    // below 100 (the system reads them as two-digit years) and above 9999,
    // and days or times that do not exist. Returns 0 when valid, else 1.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    // The current local time.
    static COleDateTime PASCAL GetCurrentTime();

    // Components; -1 when the date is not valid or cannot be converted.
    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday ... 7 = Saturday.
    int GetDayOfWeek() const;
    // 1 = 1 January.
    int GetDayOfYear() const;

    // A result outside the years 100 to 9999 is invalid; an invalid or null
    // operand gives that status.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // Valid dates within half a second of each other are equal; ordering
    // follows time (also for dates before 1899, whose DATE values run
    // backwards inside a day). A date that is not valid equals only a date of
    // the same status and is neither before nor after anything.
    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return *this < date || *this == date; }
    bool operator>=(const COleDateTime& date) const { return date <= *this; }

    DATE m_dt;
    DateTimeStatus m_status;
};
