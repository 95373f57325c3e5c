/*
 * Turns durations, UTC times, seconds since 1970 and plain clock times into text in a buffer the
 * caller passes in. Each formatter prints the numbers into a local array, and Put then replaces
 * whatever the buffer held and returns its pointer, so the next formatting into the same buffer
 * changes an earlier result. The date formatters convert to local time first and show a language
 * text when there is nothing to convert or the conversion fails.
 */
#include "TimeFormat.h"

#include <cstdio>
#include <ctime>
#include <cwchar>

#include "LangStrings.h"

namespace {

// Ids for GetLangString, so the unit words and the "not available" text follow the language.
const int32_t kTextSecs = 43;
const int32_t kTextMins = 44;
const int32_t kTextHr = 45;
const int32_t kTextNotAvailable = 138;

const wchar_t* Put(STextBuffer& buffer, const wchar_t* text)
{
    buffer.Clear();
    buffer.Append(text, static_cast<uint32_t>(wcslen(text)));
    return buffer.c_str();
}

// 12-hour clock: 0 -> 12 AM, 12 -> 12 PM, 13..23 -> 1..11 PM.
int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
const wchar_t* AmPm(int hour) { return hour < 12 ? L"AM" : L"PM"; }

// Local time parts of seconds since 1970; false when they cannot be had.
bool LocalParts(int64_t seconds, SYSTEMTIME& local)
{
    __time64_t t = seconds;
    struct tm parts;
    if (_localtime64_s(&parts, &t) != 0)
        return false;
    // Clears the fields not filled below, the weekday and milliseconds.
    local = SYSTEMTIME{};
    // The C runtime counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    local.wYear = static_cast<WORD>(parts.tm_year + 1900);
    local.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    local.wDay = static_cast<WORD>(parts.tm_mday);
    local.wHour = static_cast<WORD>(parts.tm_hour);
    local.wMinute = static_cast<WORD>(parts.tm_min);
    local.wSecond = static_cast<WORD>(parts.tm_sec);
    return true;
}

const wchar_t* PutDateTime(const SYSTEMTIME& local, const wchar_t* format, STextBuffer& buffer)
{
    wchar_t text[80];
    // Both date formats depend on this argument order: a format passed in must take six integers
    // and one wide string.
    swprintf(text, 80, format, local.wMonth, local.wDay, local.wYear, Hour12(local.wHour), local.wMinute,
             local.wSecond, AmPm(local.wHour));
    return Put(buffer, text);
}

const wchar_t* const kDateTimeFormat = L"%d/%d/%d %d:%02d:%02d %ls";
// File names cannot hold slashes or colons, so this form has hyphens and underscores in their
// place.
const wchar_t* const kTimeStampFormat = L"%d-%d-%d_%d-%02d-%02d_%ls";

}  // namespace

const wchar_t* FormatDuration(int64_t seconds, STextBuffer& buffer)
{
    wchar_t numbers[64];
    int32_t unit = kTextSecs;
    // Negative durations end up here as well and keep their sign.
    if (seconds < 60) {
        swprintf(numbers, 64, L"%02I64d", seconds);
    } else {
        int64_t minutes = seconds / 60;
        const int64_t rest = seconds % 60;
        if (minutes < 60) {
            swprintf(numbers, 64, L"%02I64d:%02I64d", minutes, rest);
            unit = kTextMins;
        } else {
            // 3725 seconds: minutes is 62 and rest 5, so hours is 1, minutes drops to 2 and the
            // text is "01:02:05". Hours are not split into days: 90000 seconds gives "25:00:00".
            const int64_t hours = seconds / 3600;
            minutes -= 60 * hours;
            swprintf(numbers, 64, L"%02I64d:%02I64d:%02I64d", hours, minutes, rest);
            unit = kTextHr;
        }
    }
    // The unit text is appended as it is: a loaded text of any length is cut
    // by the buffer alone.
    Put(buffer, numbers);
    buffer.Append(L" ", 1);
    const wchar_t* unitText = GetLangString(unit);
    buffer.Append(unitText, static_cast<uint32_t>(wcslen(unitText)));
    return buffer.c_str();
}

const wchar_t* FormatSystemTime(const SYSTEMTIME& utc, STextBuffer& buffer)
{
    SYSTEMTIME local;
    // The null zone means the time zone now set in Windows.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return Put(buffer, GetLangString(kTextNotAvailable));
    return PutDateTime(local, kDateTimeFormat, buffer);
}

const wchar_t* FormatTime64(int64_t seconds, STextBuffer& buffer)
{
    SYSTEMTIME local;
    // Zero stands for "no time" and is tested first, because it would otherwise convert without
    // error to a date around the start of 1970.
    if (seconds == 0 || !LocalParts(seconds, local))
        return Put(buffer, GetLangString(kTextNotAvailable));
    return PutDateTime(local, kDateTimeFormat, buffer);
}

const wchar_t* FormatTimeStamp(int64_t seconds, STextBuffer& buffer)
{
    SYSTEMTIME local;
    if (seconds == 0 || !LocalParts(seconds, local))
        return Put(buffer, GetLangString(kTextNotAvailable));
    return PutDateTime(local, kTimeStampFormat, buffer);
}

const wchar_t* FormatHourMinute(int8_t hour, int8_t minute, bool twentyFourHours, STextBuffer& buffer)
{
    wchar_t text[32];
    if (twentyFourHours)
        swprintf(text, 32, L"%d:%02d", hour, minute);
    else
        swprintf(text, 32, L"%d:%02d %ls", Hour12(hour), minute, AmPm(hour));
    return Put(buffer, text);
}
