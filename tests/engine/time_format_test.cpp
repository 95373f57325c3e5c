// Durations, dates and times as the program shows them.
#include <gtest/gtest.h>

#include <ctime>

#include "LangStrings.h"
#include "TimeFormat.h"

namespace {

// The size of the duration picks the form: seconds below 60, minutes below 3600, hours from there
// on, with no days. 3661 is 1 * 3600 + 1 * 60 + 1, so "01:01:01 Hr". Hours may outgrow two digits:
// 360000 / 3600 gives "100".
TEST(FormatDuration, SecondsMinutesHours)
{
    struct {
        int64_t seconds;
        const wchar_t* text;
    } cases[] = {
        {0, L"00 Secs"},
        {5, L"05 Secs"},
        {59, L"59 Secs"},
        {60, L"01:00 Mins"},
        {61, L"01:01 Mins"},
        {3599, L"59:59 Mins"},
        {3600, L"01:00:00 Hr"},
        {3661, L"01:01:01 Hr"},
        {86400, L"24:00:00 Hr"},
        {360000, L"100:00:00 Hr"},
    };
    for (const auto& c : cases) {
        STextBuffer buffer(50);
        EXPECT_STREQ(c.text, FormatDuration(c.seconds, buffer)) << c.seconds;
    }
}

TEST(FormatDuration, UnitTextsComeFromTheLanguageButAreNoFormat)
{
    // Text 43 stands in for the seconds unit. Its percent signs have to come out unchanged: taken
    // as a format, "%s" and "%n" would use arguments that were never passed.
    AddLoadedText(43, L"Sek %s%n");
    STextBuffer buffer(50);
    EXPECT_STREQ(L"07 Sek %s%n", FormatDuration(7, buffer));
    // Loaded texts are shared by all tests; left in place, this one would replace the "Secs" that
    // other tests expect.
    FreeLanguageTable();
}

TEST(FormatDuration, LongLoadedUnitTextIsCutByTheBufferOnly)
{
    const std::wstring unit(300, L'u');
    AddLoadedText(45, unit);
    STextBuffer buffer(4096);
    EXPECT_EQ(L"01:00:05 " + unit, std::wstring(FormatDuration(3605, buffer)));
    STextBuffer small(20);
    // Capacity 20 leaves 19 characters: 9 for "01:00:05 " and 10 of the unit.
    EXPECT_EQ(L"01:00:05 " + unit.substr(0, 10), std::wstring(FormatDuration(3605, small)));
    FreeLanguageTable();
}

TEST(FormatDuration, CutAtCapacity)
{
    STextBuffer buffer(6);
    EXPECT_STREQ(L"01:00", FormatDuration(60, buffer));
    EXPECT_EQ(5u, buffer.Length);
}

// On the twelve-hour clock hour 0 becomes 12 AM, hour 12 stays 12 PM, and later hours lose 12, so
// 17:30 is 5:30 PM. Minutes are padded to two digits, hours are not.
TEST(FormatHourMinute, TwelveAndTwentyFourHourClocks)
{
    struct {
        int8_t hour, minute;
        bool h24;
        const wchar_t* text;
    } cases[] = {
        {7, 5, true, L"7:05"},   {17, 30, true, L"17:30"},   {0, 0, true, L"0:00"},
        {7, 5, false, L"7:05 AM"}, {17, 30, false, L"5:30 PM"}, {12, 0, false, L"12:00 PM"},
        {0, 30, false, L"12:30 AM"}, {23, 59, false, L"11:59 PM"}, {11, 59, false, L"11:59 AM"},
    };
    for (const auto& c : cases) {
        STextBuffer buffer(50);
        EXPECT_STREQ(c.text, FormatHourMinute(c.hour, c.minute, c.h24, buffer)) << int(c.hour) << ":" << int(c.minute);
    }
}

// Seconds since 1970 of a local time.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm parts = {};
    // struct tm counts years from 1900 and months from 0: March 2026 is year 126, month 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets the library find out whether daylight saving applies at that date; 0
    // would put summer times an hour off where it does.
    parts.tm_isdst = -1;
    return _mktime64(&parts);
}

TEST(FormatTime64, MidnightAndNoon)
{
    STextBuffer buffer(50);
    EXPECT_STREQ(L"3/7/2026 12:30:00 AM", FormatTime64(LocalSeconds(2026, 3, 7, 0, 30, 0), buffer));
    EXPECT_STREQ(L"3/7/2026 12:30:00 PM", FormatTime64(LocalSeconds(2026, 3, 7, 12, 30, 0), buffer));
    EXPECT_STREQ(L"12/31/2026 11:05:09 PM", FormatTime64(LocalSeconds(2026, 12, 31, 23, 5, 9), buffer));
    EXPECT_STREQ(L"1/2/2026 9:00:01 AM", FormatTime64(LocalSeconds(2026, 1, 2, 9, 0, 1), buffer));
}

TEST(FormatTime64, ZeroIsNotAvailable)
{
    STextBuffer buffer(50);
    // Zero means that no time is known, not the first moment of 1970.
    EXPECT_STREQ(L"N/A", FormatTime64(0, buffer));
}

TEST(FormatTimeStamp, UsableAsAFileName)
{
    STextBuffer buffer(50);
    const wchar_t* text = FormatTimeStamp(LocalSeconds(2026, 12, 31, 17, 7, 9), buffer);
    EXPECT_STREQ(L"12-31-2026_5-07-09_PM", text);
    // The set holds characters that Windows forbids in file names, and the blank; wcspbrk returns
    // null when none occurs.
    EXPECT_EQ(nullptr, wcspbrk(text, L"\\/:*?\"<>| "));
    EXPECT_STREQ(L"3-7-2026_12-30-00_AM", FormatTimeStamp(LocalSeconds(2026, 3, 7, 0, 30, 0), buffer));
}

TEST(FormatSystemTime, UtcShownInLocalTime)
{
    // The UTC moment of a known local time.
    SYSTEMTIME local = {};
    local.wYear = 2026;
    local.wMonth = 7;
    local.wDay = 4;
    local.wHour = 12;
    local.wMinute = 30;
    SYSTEMTIME utc;
    // Null selects the machine's current time zone. Deriving the UTC moment from the wanted local
    // time keeps the expected text independent of that zone.
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    STextBuffer buffer(50);
    EXPECT_STREQ(L"7/4/2026 12:30:00 PM", FormatSystemTime(utc, buffer));
    local.wHour = 0;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    EXPECT_STREQ(L"7/4/2026 12:30:00 AM", FormatSystemTime(utc, buffer));
}

TEST(FormatSystemTime, InvalidTimeIsNotAvailable)
{
    SYSTEMTIME bad = {};
    bad.wYear = 2026;
    // There is no month 13 and no day 40, so the conversion cannot succeed and the placeholder
    // text is expected.
    bad.wMonth = 13;
    bad.wDay = 40;
    STextBuffer buffer(50);
    EXPECT_STREQ(L"N/A", FormatSystemTime(bad, buffer));
}

}  // namespace
