// Dates and spans: the exact-conversion rule, DATE values, components,
// arithmetic across 1899, half-second equality and the span range.
#include <afxdisp.h>
#include <gtest/gtest.h>
#include <math.h>

namespace {
// A DATE counts in days, so one second is 1/86400 of it, about 0.0000116. The tests scale this to
// build fractions of a second, which the component constructors cannot express because they are
// given whole seconds here.
const double kSecond = 1.0 / (24 * 60 * 60);

// A default-constructed date is valid, so the null status has to be set by hand. Each call returns
// a fresh object, so a test may change its copy freely.
COleDateTime NullDate()
{
    COleDateTime d;
    d.SetStatus(COleDateTime::null);
    return d;
}
}  // namespace

TEST(DateTime, ValidOnlyWhenTheConversionRoundTrips)
{
    // The rows sit on both sides of each limit. Year 100 is accepted and 99 is not, and 30 is
    // refused rather than mapped into a century. 65536 + 2024 would become 2024 again if cut to 16
    // bits, as in a SYSTEMTIME field, so the range must be judged on the full int. Hour -1 covers
    // the same trap from below.
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2024, 2, 29, 0, 0, 0, true},
        {2023, 2, 29, 0, 0, 0, false},
        {2023, 4, 31, 0, 0, 0, false},
        {100, 1, 1, 0, 0, 0, true},
        {99, 12, 31, 0, 0, 0, false},
        {30, 1, 1, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, false},
        {0, 1, 1, 0, 0, 0, false},
        {9999, 12, 31, 23, 59, 59, true},
        {10000, 1, 1, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, false},
        {2024, 13, 1, 0, 0, 0, false},
        {2024, 1, 0, 0, 0, 0, false},
        {2024, 1, 32, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, false},
        {2024, 1, 1, 23, 60, 0, false},
        {2024, 1, 1, 23, 59, 60, false},
        {2024, 1, 1, -1, 0, 0, false},
        {65536 + 2024, 1, 1, 0, 0, 0, false},
        {1899, 12, 29, 6, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":"
                                        << c.s);
        COleDateTime made(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(c.valid ? COleDateTime::valid : COleDateTime::invalid, made.GetStatus());
        COleDateTime set;
        // The setters report their result as an int, 0 for valid and 1 for invalid, and must leave
        // the same status as the constructor given the same fields.
        EXPECT_EQ(c.valid ? 0 : 1, set.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(made.GetStatus(), set.GetStatus());
        // SetDate takes no time of day, so only midnight rows can be compared with it. The row
        // with hour 24 is skipped here, since its date alone would be valid.
        if (c.h == 0 && c.mi == 0 && c.s == 0) {
            COleDateTime date;
            EXPECT_EQ(c.valid ? 0 : 1, date.SetDate(c.y, c.mo, c.d));
        }
    }
}

TEST(DateTime, DateValuesCountDaysFrom1899)
{
    // The whole part of a DATE picks the day and the size of the fraction gives the time, even
    // below zero. 29 December 1899 at 06:00 is day -1 plus a quarter day of clock time, stored as
    // -1.25 and not as -0.75.
    struct Case {
        int y, mo, d, h, mi, s;
        DATE expected;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1899, 12, 29, 6, 0, 0, -1.25},
        {1900, 1, 1, 12, 0, 0, 2.5},
        {2000, 1, 1, 12, 0, 0, 36526.5},
        {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        COleDateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(COleDateTime::valid, d.GetStatus());
        EXPECT_DOUBLE_EQ(c.expected, d.m_dt);
        EXPECT_DOUBLE_EQ(c.expected, (DATE)d);
    }
    // The default value is midnight of 30 December 1899, a real date, so 0.0 alone cannot be used
    // to mean "not set".
    COleDateTime defaulted;
    EXPECT_EQ(0.0, defaulted.m_dt);
    EXPECT_EQ(COleDateTime::valid, defaulted.GetStatus());
}

TEST(DateTime, ComponentsAndSystemTime)
{
    COleDateTime d(2024, 3, 15, 13, 45, 30);
    EXPECT_EQ(2024, d.GetYear());
    EXPECT_EQ(3, d.GetMonth());
    EXPECT_EQ(15, d.GetDay());
    EXPECT_EQ(13, d.GetHour());
    EXPECT_EQ(45, d.GetMinute());
    EXPECT_EQ(30, d.GetSecond());
    EXPECT_EQ(6, d.GetDayOfWeek());  // a Friday; 1 is Sunday
    EXPECT_EQ(31 + 29 + 15, d.GetDayOfYear());

    // These rows cover year ends, leap rules and negative DATE values. 1 March is day 61 in 2000
    // (31 + 29 + 1) but day 60 in 1900, which is no leap year. The last two rows lie before day
    // zero, where a weekday taken from a plain remainder could come out negative.
    struct DayCase {
        int y, mo, d, dayOfWeek, dayOfYear;
    } days[] = {
        {2023, 12, 31, 1, 365}, {2024, 12, 31, 3, 366}, {2000, 3, 1, 4, 61},
        {1900, 3, 1, 5, 60},    {100, 1, 1, 6, 1},     {1899, 12, 29, 6, 363},
    };
    for (const DayCase& c : days) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        COleDateTime day(c.y, c.mo, c.d, 0, 0, 0);
        EXPECT_EQ(c.dayOfWeek, day.GetDayOfWeek());
        EXPECT_EQ(c.dayOfYear, day.GetDayOfYear());
    }

    SYSTEMTIME st = {};
    ASSERT_TRUE(d.GetAsSystemTime(st));
    EXPECT_EQ(2024, st.wYear);
    EXPECT_EQ(30, st.wSecond);
    // SYSTEMTIME numbers weekdays from 0 for Sunday, GetDayOfWeek from 1, so the same Friday is 5
    // here and 6 above.
    EXPECT_EQ(5, st.wDayOfWeek);
    COleDateTime fromSystemTime(st);
    EXPECT_EQ(COleDateTime::valid, fromSystemTime.GetStatus());
    EXPECT_DOUBLE_EQ(d.m_dt, fromSystemTime.m_dt);
    // Reuses the filled structure and turns it into 30 February; the constructor must refuse it
    // instead of rolling over into March.
    st.wMonth = 2;
    st.wDay = 30;
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(st).GetStatus());

    // Invalid and null dates both answer -1, which no real component can be, so a caller can
    // detect failure without asking for the status first.
    for (COleDateTime bad : {COleDateTime(2023, 2, 29, 0, 0, 0), NullDate()}) {
        EXPECT_EQ(-1, bad.GetYear());
        EXPECT_EQ(-1, bad.GetDayOfWeek());
        EXPECT_EQ(-1, bad.GetDayOfYear());
        EXPECT_FALSE(bad.GetAsSystemTime(st));
    }
}

TEST(DateTime, CurrentTimeIsLocalTime)
{
    SYSTEMTIME before;
    GetLocalTime(&before);
    COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(COleDateTime::valid, now.GetStatus());
    COleDateTime expected(before);
    // The clock is read twice, so a small gap is allowed. A result in UTC would miss by the whole
    // zone offset on a machine set to another zone.
    EXPECT_LT(fabs((now - expected).GetTotalSeconds()), 2.0);
}

TEST(DateTime, ArithmeticRunsForwardAcross1899)
{
    COleDateTime morning(1899, 12, 29, 6, 0, 0);
    // The sum has to be made on a continuous time line. -1.25 stands for -0.75 days there, plus
    // 0.5 gives -0.25, which is written back as -1.75. Adding 0.5 directly to -1.25 would give
    // -0.75, which reads as 18:00 on the 30th, a day late.
    COleDateTime evening = morning + COleDateTimeSpan(0.5);
    EXPECT_DOUBLE_EQ(-1.75, evening.m_dt);
    EXPECT_EQ(18, evening.GetHour());
    EXPECT_EQ(29, evening.GetDay());

    COleDateTime nextMorning = evening + COleDateTimeSpan(0.5);
    EXPECT_DOUBLE_EQ(0.25, nextMorning.m_dt);
    // Differences need the same conversion: 0.25 minus -1.75 would be 2.0 on the raw values, while
    // the real distance is half a day.
    EXPECT_DOUBLE_EQ(0.5, (nextMorning - evening).GetTotalDays());
    EXPECT_DOUBLE_EQ(-1.0, (morning - nextMorning).GetTotalDays());
    EXPECT_DOUBLE_EQ(morning.m_dt, (nextMorning - COleDateTimeSpan(1.0)).m_dt);

    COleDateTime walking = morning;
    walking += COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(COleDateTime(1899, 12, 30, 6, 0, 0), walking);
    // Crosses day zero backwards: 0.25 less 0.5 is -0.25 on the time line, stored as -1.75.
    walking -= COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(COleDateTime(1899, 12, 29, 18, 0, 0), walking);

    COleDateTime leap = COleDateTime(2024, 2, 28, 0, 0, 0) + COleDateTimeSpan(1.0);
    EXPECT_EQ(29, leap.GetDay());
}

TEST(DateTime, ArithmeticStatus)
{
    COleDateTime last(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(COleDateTime::invalid, (last + COleDateTimeSpan(0, 0, 0, 1)).GetStatus());
    COleDateTime first(100, 1, 1, 0, 0, 0);
    EXPECT_EQ(COleDateTime::invalid, (first - COleDateTimeSpan(0, 0, 0, 1)).GetStatus());
    // One second after the first date is stored as about -657434.0000116, numerically below the
    // first date's own value, yet it must still count as in range.
    EXPECT_EQ(COleDateTime::valid, (first + COleDateTimeSpan(0, 0, 0, 1)).GetStatus());

    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    // Beyond the span limit of 3615897 days, so this span is already invalid when constructed. The
    // checks below show that an operand's null or invalid status carries over into the result.
    COleDateTimeSpan badSpan(4000000.0);
    COleDateTime date(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(COleDateTime::null, (NullDate() + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTime::null, (date + nullSpan).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (date + badSpan).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (COleDateTime(2023, 2, 29, 0, 0, 0) - COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::null, (date - NullDate()).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (date - COleDateTime(2023, 2, 29, 0, 0, 0)).GetStatus());
}

TEST(DateTime, DatesWithinHalfASecondAreEqual)
{
    COleDateTime base(2024, 6, 1, 12, 0, 0);
    // 0.4 seconds falls inside the half-second tolerance and 0.6 outside. Equality takes
    // precedence over order: early has the larger value, yet it is neither greater than base nor
    // is base less than it.
    COleDateTime early(base.m_dt + 0.4 * kSecond);
    COleDateTime late(base.m_dt + 0.6 * kSecond);
    EXPECT_TRUE(base == early);
    EXPECT_FALSE(base != early);
    EXPECT_FALSE(base < early);
    EXPECT_FALSE(early > base);
    EXPECT_TRUE(base <= early);
    EXPECT_TRUE(early <= base);
    EXPECT_TRUE(base >= early);

    EXPECT_FALSE(base == late);
    EXPECT_TRUE(base < late);
    EXPECT_TRUE(late > base);
    EXPECT_TRUE(base <= late);
    EXPECT_FALSE(late <= base);
    EXPECT_FALSE(base >= late);

    // A time of day on a day already counts as after that day.
    COleDateTime lastDay(2024, 6, 30, 0, 0, 0);
    EXPECT_TRUE(COleDateTime(2024, 6, 30, 0, 0, 1) > lastDay);

    // Before 1899 the evening still comes after the morning, although its
    // DATE value is smaller.
    COleDateTime morning(1899, 12, 29, 6, 0, 0);
    // The stored values are -1.25 for morning and -1.75 for evening; ordering them correctly means
    // comparing -0.75 with -0.25 on the time line.
    COleDateTime evening(1899, 12, 29, 18, 0, 0);
    EXPECT_LT(evening.m_dt, morning.m_dt);
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(COleDateTime(1899, 12, 28, 23, 0, 0) < morning);
}

TEST(DateTime, StatusTakesPartInComparisons)
{
    COleDateTime valid(2024, 1, 1, 0, 0, 0);
    COleDateTime invalid(2023, 2, 29, 0, 0, 0);
    // Two dates that share a status other than valid are equal whatever they were built from, and
    // different statuses are unequal. The ordering tests against a valid date are false both ways
    // for null, so a failed "less than" does not imply "greater or equal".
    EXPECT_TRUE(NullDate() == NullDate());
    EXPECT_TRUE(invalid == COleDateTime(2023, 2, 30, 0, 0, 0));
    EXPECT_FALSE(NullDate() == invalid);
    EXPECT_FALSE(NullDate() == valid);
    EXPECT_FALSE(NullDate() < valid);
    EXPECT_FALSE(valid < NullDate());
    EXPECT_FALSE(invalid > valid);

    COleDateTime reset = NullDate();
    // Assigning a number judges the status anew, so a null date becomes valid again.
    reset = 45000.0;
    EXPECT_EQ(COleDateTime::valid, reset.GetStatus());
}

TEST(DateTimeSpan, RangeIsPlusMinus3615897Days)
{
    // The limit itself is included on both sides, and any excess counts: 3615897.0001 is under
    // nine seconds too long and is already invalid.
    struct Case {
        double days;
        bool valid;
    } cases[] = {
        {0, true},          {3615897.0, true},          {-3615897.0, true},        {3615897.0001, false},
        {-3615897.5, false}, {3615898.0, false},        {1e300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        COleDateTimeSpan constructed(c.days);
        EXPECT_EQ(c.valid ? COleDateTimeSpan::valid : COleDateTimeSpan::invalid, constructed.GetStatus());
        // An out-of-range value is kept as given; only the status tells that it is unusable.
        EXPECT_EQ(c.days, constructed.m_span);
        COleDateTimeSpan assigned;
        assigned = c.days;
        EXPECT_EQ(constructed.GetStatus(), assigned.GetStatus());
    }
    EXPECT_EQ(COleDateTimeSpan::invalid, COleDateTimeSpan(3615898, 0, 0, 0).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::valid, COleDateTimeSpan(3615896, 23, 59, 59).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid,
              (COleDateTimeSpan(3615897.0) + COleDateTimeSpan(0, 0, 0, 1)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (COleDateTimeSpan(-3615897.0) - COleDateTimeSpan(1.0)).GetStatus());
    COleDateTimeSpan defaulted;
    EXPECT_EQ(0.0, defaulted.m_span);
    EXPECT_EQ(COleDateTimeSpan::valid, defaulted.GetStatus());
}

TEST(DateTimeSpan, ComponentsAndTotals)
{
    COleDateTimeSpan hour(0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(3600.0, hour.GetTotalSeconds());
    EXPECT_DOUBLE_EQ(60.0, hour.GetTotalMinutes());
    EXPECT_DOUBLE_EQ(1.0, hour.GetTotalHours());

    // Components are cut off, not rounded: 59.6 seconds reads as 59. Rows built from whole
    // components must still come back exactly, though their fractions of a day are inexact in
    // binary and could otherwise lose a second. In a negative span each nonzero part carries the
    // sign, so -1.5 days is -1 day and -12 hours.
    struct Case {
        double days;
        LONG d, h, m, s;
    } cases[] = {
        {1.5 + 59.6 * kSecond, 1, 12, 0, 59},
        {COleDateTimeSpan(2, 3, 4, 5).m_span, 2, 3, 4, 5},
        {COleDateTimeSpan(0, 0, 1, 0).m_span, 0, 0, 1, 0},
        {COleDateTimeSpan(0, 23, 59, 59).m_span, 0, 23, 59, 59},
        {-1.5, -1, -12, 0, 0},
        {-COleDateTimeSpan(0, 1, 2, 3).m_span, 0, -1, -2, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        COleDateTimeSpan span(c.days);
        EXPECT_EQ(c.d, span.GetDays());
        EXPECT_EQ(c.h, span.GetHours());
        EXPECT_EQ(c.m, span.GetMinutes());
        EXPECT_EQ(c.s, span.GetSeconds());
    }
}

TEST(DateTimeSpan, ArithmeticAndComparison)
{
    COleDateTimeSpan a(1, 0, 0, 0);
    COleDateTimeSpan b(0, 12, 0, 0);
    EXPECT_DOUBLE_EQ(1.5, (a + b).m_span);
    EXPECT_DOUBLE_EQ(0.5, (a - b).m_span);
    EXPECT_DOUBLE_EQ(-1.0, (-a).m_span);
    COleDateTimeSpan c = a;
    // 1 + 0.5 - 1 leaves 0.5, which is b again.
    c += b;
    c -= a;
    EXPECT_EQ(b, c);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(a >= a);
    EXPECT_TRUE(b <= a);
    EXPECT_TRUE(a != b);
    EXPECT_DOUBLE_EQ(1.0, (double)a);

    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    EXPECT_EQ(COleDateTimeSpan::null, (a + nullSpan).GetStatus());
    // When one operand is null and the other invalid, as 5e6 days is, invalid wins.
    EXPECT_EQ(COleDateTimeSpan::invalid, (nullSpan - COleDateTimeSpan(5e6)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::null, (-nullSpan).GetStatus());
    EXPECT_FALSE(nullSpan == COleDateTimeSpan());
}
