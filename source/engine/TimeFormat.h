// Durations, dates and times as the run summaries, results views, task list,
// schedule dialog and time-stamped backups show them. Each formatter writes
// at most the buffer's capacity - 1 characters and returns the buffer's text.
#pragma once
#include <windows.h>

#include <cstdint>

#include "TextBuffer.h"

// "59 Secs", "01:00 Mins", "24:00:00 Hr".
const wchar_t* FormatDuration(int64_t seconds, STextBuffer& buffer);

// A UTC time in local time: "12/31/2026 5:07:09 PM"; "N/A" when it cannot
// be converted.
const wchar_t* FormatSystemTime(const SYSTEMTIME& utc, STextBuffer& buffer);

// Seconds since 1970 in local time, as FormatSystemTime; 0 gives "N/A".
const wchar_t* FormatTime64(int64_t seconds, STextBuffer& buffer);

// Like FormatTime64 for file and folder names: "12-31-2026_5-07-09_PM".
const wchar_t* FormatTimeStamp(int64_t seconds, STextBuffer& buffer);

// "17:30" with the 24-hour flag, else "5:30 PM".
const wchar_t* FormatHourMinute(int8_t hour, int8_t minute, bool twentyFourHours, STextBuffer& buffer);
