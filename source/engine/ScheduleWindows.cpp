/*
 * Decides whether a task is due by testing time windows that each remember when they last fired.
 * IsDue converts the clock to local time for IsDueAt, which tries today's windows, then the
 * every-day ones, until one fires. FiresAt changes the window it tests, so even a plain test needs
 * the lock that guards the schedule.
 */
#include "ScheduleWindows.h"

#include <ctime>

namespace {

// (hour, minute) pairs compared hour first, as signed values.
int CompareTime(int hourA, int minuteA, int hourB, int minuteB)
{
    if (hourA != hourB)
        return hourA < hourB ? -1 : 1;
    if (minuteA != minuteB)
        return minuteA < minuteB ? -1 : 1;
    return 0;
}

}  // namespace

void SDuration::Widen(SDuration& other) const
{
    if (CompareTime(FromHour, FromMinute, other.FromHour, other.FromMinute) < 0) {
        other.FromHour = FromHour;
        other.FromMinute = FromMinute;
    }
    if (CompareTime(ToHour, ToMinute, other.ToHour, other.ToMinute) > 0) {
        other.ToHour = ToHour;
        other.ToMinute = ToMinute;
    }
}

bool SDuration::IsOpenAt(int hour, int minute) const
{
    // Tested first: with an end of -1:-1 the comparison below would fail at every hour.
    if (IsWholeDay())
        return true;
    return CompareTime(FromHour, FromMinute, hour, minute) <= 0 && CompareTime(hour, minute, ToHour, ToMinute) <= 0;
}

bool SDurInter::FiresAt(int64_t now, int hour, int minute)
{
    if (!IsOpenAt(hour, minute))
        return false;
    // Only starts the interval: a window of 60 seconds first seen at 1000 can fire from 1060 on.
    if (LastFired == 0 || LastFired > now) {
        LastFired = now;
        return false;
    }
    if (now - LastFired >= Interval) {
        LastFired = now;
        return true;
    }
    return false;
}

bool CTimeLimitsInter::IsDueAt(int64_t now, int weekday, int hour, int minute)
{
    const int8_t lists[2] = {static_cast<int8_t>(weekday), kEveryDay};
    for (int8_t day : lists) {
        auto it = m_days.find(day);
        if (it == m_days.end())
            continue;
        for (SDurInter& window : it->second) {
            // The first window to fire ends the search; later ones keep their LastFired and may
            // fire on a following call.
            if (window.FiresAt(now, hour, minute))
                return true;
        }
    }
    return false;
}

bool CTimeLimitsInter::IsDue(int64_t now)
{
    __time64_t t = now;
    struct tm local;
    if (_localtime64_s(&local, &t) != 0)
        return false;
    return IsDueAt(now, local.tm_wday, local.tm_hour, local.tm_min);
}
