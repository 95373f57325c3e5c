// Time windows of scheduled tasks and the once-a-second due test.
#include <gtest/gtest.h>

#include <ctime>

#include "ScheduleWindows.h"

namespace {

// Weekdays count as in tm_wday, with Sunday as 0. IsDueAt takes the weekday, hour and minute apart
// from the time in seconds, so the base day of At() need not be a Monday; each call has to pass an
// hour and minute that agree with its seconds.
const int kMonday = 1;
const int kTuesday = 2;

// Seconds of a day at hour:minute, on a fixed base day.
int64_t At(int hour, int minute, int second = 0) { return 1000000000LL + hour * 3600 + minute * 60 + second; }

struct OpenCase {
    // The constructor takes both hours before both minutes: SDuration(9, 17, 30, 15) runs from
    // 9:30 to 17:15.
    SDuration window;
    int hour, minute;
    bool open;
};

TEST(SDuration, OpenWithInclusiveBoundsAndNoWrap)
{
    const OpenCase cases[] = {
        {SDuration(9, 17, 0, 0), 9, 0, true},
        {SDuration(9, 17, 0, 0), 17, 0, true},
        {SDuration(9, 17, 0, 0), 17, 1, false},
        {SDuration(9, 17, 0, 0), 8, 59, false},
        {SDuration(9, 17, 30, 15), 9, 29, false},
        {SDuration(9, 17, 30, 15), 9, 30, true},
        {SDuration(9, 17, 30, 15), 17, 15, true},
        {SDuration(9, 17, 30, 15), 17, 16, false},
        {SDuration(22, 2, 0, 0), 23, 0, false},  // across midnight: never open
        {SDuration(22, 2, 0, 0), 1, 0, false},
        {SDuration(-1, -1, -1, -1), 0, 0, true},
        {SDuration(-1, -1, -1, -1), 23, 59, true},
        {SDuration(-1, 5, -1, 0), 3, 0, true},  // a partial -1 is just the value -1
    };
    for (const OpenCase& c : cases)
        EXPECT_EQ(c.open, c.window.IsOpenAt(c.hour, c.minute))
            << int(c.window.FromHour) << ":" << int(c.window.FromMinute) << "-" << int(c.window.ToHour) << ":"
            << int(c.window.ToMinute) << " at " << c.hour << ":" << c.minute;
}

// Widen changes its argument, not the object it is called on. A bound moves as hour and minute
// together: 8:15-12:00 widening 10:00-18:30 gives 8:15-18:30.
TEST(SDuration, WidenMakesOtherSpanBoth)
{
    SDuration early(8, 12, 15, 0);
    SDuration late(10, 18, 0, 30);
    SDuration other = late;
    early.Widen(other);
    EXPECT_EQ(8, other.FromHour);
    EXPECT_EQ(15, other.FromMinute);
    EXPECT_EQ(18, other.ToHour);
    EXPECT_EQ(30, other.ToMinute);

    SDuration inner(11, 12, 0, 0);
    SDuration outer(9, 17, 0, 0);
    inner.Widen(outer);  // nothing to widen
    EXPECT_EQ(9, outer.FromHour);
    EXPECT_EQ(17, outer.ToHour);
}

TEST(CTimeLimitsInter, HourlyWindowFiresFromTenToFiveInclusive)
{
    CTimeLimitsInter schedule;
    schedule.Add(kMonday, SDurInter(9, 17, 0, 0, 3600));
    // A closed window must not record the time. Had 8:59 been recorded, the first firing would
    // come at 9:59, 3540 seconds after 9:00, and fail the remainder check below.
    EXPECT_FALSE(schedule.IsDueAt(At(8, 59), kMonday, 8, 59));
    EXPECT_FALSE(schedule.IsDueAt(At(9, 0), kMonday, 9, 0));  // first sight only records
    int fired = 0;
    // Steps through each second, as the once-a-second caller would, and runs on to 18:00 to show
    // that nothing fires once the window has closed after 17:00.
    for (int64_t t = At(9, 0) + 1; t <= At(18, 0); ++t) {
        int hour = static_cast<int>((t - At(0, 0)) / 3600);
        int minute = static_cast<int>((t - At(0, 0)) % 3600 / 60);
        if (schedule.IsDueAt(t, kMonday, hour, minute)) {
            ++fired;
            EXPECT_EQ(0, (t - At(9, 0)) % 3600) << "fired at " << hour << ":" << minute;
        }
    }
    EXPECT_EQ(8, fired);  // 10:00 .. 17:00
    // Another weekday has no window.
    EXPECT_FALSE(schedule.IsDueAt(At(12, 0) + 86400, kTuesday, 12, 0));
}

TEST(CTimeLimitsInter, WindowAcrossMidnightNeverFires)
{
    CTimeLimitsInter schedule;
    schedule.Add(kEveryDay, SDurInter(22, 2, 0, 0, 2));
    for (int hour : {22, 23, 0, 1, 2}) {
        // The steps are 5 seconds apart and the interval is 2, so a window wrongly taken as open
        // would record at the first step and fire at the second. The last step adds 45 seconds and
        // stays within the minute passed.
        for (int64_t s = 0; s < 10; ++s)
            EXPECT_FALSE(schedule.IsDueAt(At(hour, 0, 0) + s * 5, kMonday, hour, 0));
    }
}

TEST(CTimeLimitsInter, WholeDayWindowFiresEveryMinute)
{
    CTimeLimitsInter schedule;
    schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 60));
    EXPECT_FALSE(schedule.IsDueAt(At(3, 0), kTuesday, 3, 0));
    // 59 seconds after the recorded 3:00:00 is one short of the interval; 3:01:00 fires and
    // becomes the new start, so 3:01:30 is only 30 seconds on.
    EXPECT_FALSE(schedule.IsDueAt(At(3, 0, 59), kTuesday, 3, 0));
    EXPECT_TRUE(schedule.IsDueAt(At(3, 1), kTuesday, 3, 1));
    EXPECT_FALSE(schedule.IsDueAt(At(3, 1, 30), kTuesday, 3, 1));
    EXPECT_TRUE(schedule.IsDueAt(At(3, 2), kTuesday, 3, 2));
}

TEST(CTimeLimitsInter, DayListBeforeEveryDayListAndOneFiresPerCall)
{
    CTimeLimitsInter schedule;
    // The every-day window is added first, so Monday's going first below cannot come from the
    // order of adding.
    schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 10));
    schedule.Add(kMonday, SDurInter(-1, -1, -1, -1, 10));
    EXPECT_FALSE(schedule.IsDueAt(At(9, 0), kMonday, 9, 0));  // both record
    EXPECT_TRUE(schedule.IsDueAt(At(9, 0, 10), kMonday, 9, 0));
    // The Monday window fired and stopped the search: the every-day one still
    // holds its first sight.
    EXPECT_EQ(At(9, 0, 10), schedule.Days().at(kMonday)[0].LastFired);
    EXPECT_EQ(At(9, 0), schedule.Days().at(kEveryDay)[0].LastFired);
    // Next call: Monday's window is not due, the every-day one is.
    EXPECT_TRUE(schedule.IsDueAt(At(9, 0, 11), kMonday, 9, 0));
    // Eleven seconds had passed since 9:00:00. The firing stores the time of the call, not the
    // 9:00:10 at which the window fell due.
    EXPECT_EQ(At(9, 0, 11), schedule.Days().at(kEveryDay)[0].LastFired);
}

// Without the new record, the window that fired at 12:10 would stay silent until 12:20 on the
// clock, 70 minutes after the step back to 11:10.
TEST(CTimeLimitsInter, ClockSetBackRecordsAndWaitsAFullInterval)
{
    CTimeLimitsInter schedule;
    schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 600));
    EXPECT_FALSE(schedule.IsDueAt(At(12, 0), kMonday, 12, 0));
    EXPECT_TRUE(schedule.IsDueAt(At(12, 10), kMonday, 12, 10));
    // An hour back: the window records the new time and does not fire.
    EXPECT_FALSE(schedule.IsDueAt(At(11, 10), kMonday, 11, 10));
    EXPECT_EQ(At(11, 10), schedule.Days().at(kEveryDay)[0].LastFired);
    EXPECT_FALSE(schedule.IsDueAt(At(11, 19, 59), kMonday, 11, 19));
    EXPECT_TRUE(schedule.IsDueAt(At(11, 20), kMonday, 11, 20));
}

TEST(CTimeLimitsInter, ClosedWindowsAreLeftAlone)
{
    CTimeLimitsInter schedule;
    schedule.Add(kMonday, SDurInter(9, 10, 0, 0, 60));
    EXPECT_FALSE(schedule.IsDueAt(At(11, 0), kMonday, 11, 0));
    // Zero is the value of a window that has not been seen open yet.
    EXPECT_EQ(0, schedule.Days().at(kMonday)[0].LastFired);
}

TEST(CTimeLimitsInter, IsDueUsesLocalTime)
{
    // A whole-day window for today's local weekday only, tested at local
    // noon so that the seconds added never reach another day.
    __time64_t t = _time64(nullptr);
    struct tm local;
    ASSERT_EQ(0, _localtime64_s(&local, &t));
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    const int64_t now = _mktime64(&local);
    ASSERT_NE(-1, now);
    CTimeLimitsInter schedule;
    schedule.Add(static_cast<int8_t>(local.tm_wday), SDurInter(-1, -1, -1, -1, 5));
    EXPECT_FALSE(schedule.IsDue(now));
    EXPECT_TRUE(schedule.IsDue(now + 5));

    CTimeLimitsInter otherDay;
    // Three days on, modulo 7, is never today: Friday, 5, becomes 8 % 7 = 1, Monday.
    otherDay.Add(static_cast<int8_t>((local.tm_wday + 3) % 7), SDurInter(-1, -1, -1, -1, 5));
    EXPECT_FALSE(otherDay.IsDue(now));
    // The second call matters: a window wrongly matched to today would only record at the first
    // and fire here.
    EXPECT_FALSE(otherDay.IsDue(now + 5));
}

TEST(CTimeLimitsInter, CopyIsIndependentAndKeepsFiringTimes)
{
    CTimeLimitsInter schedule;
    schedule.Add(kMonday, SDurInter(-1, -1, -1, -1, 60));
    // Only records 8:00 as the first sight, so the result is not checked.
    schedule.IsDueAt(At(8, 0), kMonday, 8, 0);
    CTimeLimitsInter copy = schedule;
    EXPECT_EQ(At(8, 0), copy.Days().at(kMonday)[0].LastFired);
    // The copy fires at once because it carried 8:00 along; with an empty firing time it would
    // only record. The original must still hold 8:00 afterwards.
    EXPECT_TRUE(copy.IsDueAt(At(8, 1), kMonday, 8, 1));
    EXPECT_EQ(At(8, 0), schedule.Days().at(kMonday)[0].LastFired);
}

}  // namespace
