/*
 * Turns one listing line into a ListEntry without copying text: Name and Id point into the
 * caller's line, so that buffer must outlive the entry. ParseListLine picks a format reader by the
 * line's first characters, while ParseMlsdLine reads the fact form by itself. Both zero the entry
 * and then fill it as they read, so the return value, not the fields, tells whether a line was
 * accepted. Dates pass through CivilToUnits or UnixSecondsToUnits, which hold the range checks and
 * give 100 ns units since 1601.
 */
#include "ListParser.h"

#include <cstring>

namespace {

const uint64_t kUnitsPerSecond = 10000000ull;
// The 134774 days between the two epochs, times 86400 seconds.
const int64_t kSecondsFrom1601To1970 = 11644473600ll;
const uint64_t kUnitsPerDay = 86400ull * kUnitsPerSecond;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' '; }

// A decimal number: a leading sign accepted, reading stops at the first
// non-digit. False when no digit follows or the value overflows 64 bits.
bool ReadNumber(const char* text, int32_t length, int64_t& value)
{
    int32_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= length || !IsDigit(text[i]))
        return false;
    uint64_t result = 0;
    for (; i < length && IsDigit(text[i]); ++i) {
        const uint64_t next = result * 10 + static_cast<uint64_t>(text[i] - '0');
        // Dividing undoes the step: a product that wrapped past 64 bits no longer gives back
        // result. The second test keeps the value within int64_t, so the negation below cannot
        // overflow.
        if (next / 10 != result || next > static_cast<uint64_t>(INT64_MAX))
            return false;
        result = next;
    }
    value = negative ? -static_cast<int64_t>(result) : static_cast<int64_t>(result);
    return true;
}

// A size: a number that is not negative.
bool ReadSize(const char* text, int32_t length, uint64_t& size)
{
    int64_t value = 0;
    if (!ReadNumber(text, length, value) || value < 0)
        return false;
    size = static_cast<uint64_t>(value);
    return true;
}

// Index of the first ch at or after from, or -1 at the end of the line.
int32_t Find(const char* line, int32_t length, int32_t from, char ch)
{
    for (int32_t i = from; i < length; ++i)
        if (line[i] == ch)
            return i;
    return -1;
}

// Gives length when the run reaches the end of the line, so callers must test the result or go on
// with a bounded scan.
int32_t Skip(const char* line, int32_t length, int32_t from, char ch)
{
    while (from < length && line[from] == ch) ++from;
    return from;
}

// The name is not terminated in the line; its end is known by NameLength alone.
void SetName(ListEntry& entry, const char* name, int32_t length)
{
    entry.Name = name;
    entry.NameLength = length;
}

// Writes Time and TimeKind only once the date has proved valid, so a failure leaves the entry as
// it was and ParseUnix can try another year.
bool SetTime(ListEntry& entry, int64_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
             int32_t second, int32_t kind)
{
    uint64_t units = 0;
    if (!CivilToUnits(year, month, day, hour, minute, second, units))
        return false;
    entry.Time.dwLowDateTime = static_cast<DWORD>(units);
    entry.Time.dwHighDateTime = static_cast<DWORD>(units >> 32);
    entry.TimeKind = kind;
    return true;
}

// Takes out whole 400-year cycles, then walks the remaining years one by one. Day 365 passes 1601
// and gives 1602; day 146097 is one full cycle with nothing left and gives 2001.
int32_t YearOf(uint64_t units)
{
    int64_t days = static_cast<int64_t>(units / kUnitsPerDay);
    // Civil year from days since 1601-01-01 (a 400-year cycle start).
    int64_t year = 1601;
    const int64_t cycle = 146097;
    year += 400 * (days / cycle);
    days %= cycle;
    for (;;) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int64_t inYear = leap ? 366 : 365;
        if (days < inYear)
            break;
        days -= inYear;
        ++year;
    }
    return static_cast<int32_t>(year);
}

// --- the formats ---

int32_t ParseEplf(ListEntry& entry, const char* line, int32_t length)
{
    // Facts stand between the '+' and the first tab, and the name is all that follows. In
    // "+r,s1024," then a tab and "note.txt", the tab is at index 9 and the name starts at 10; r
    // marks a file and s gives 1024 bytes.
    const int32_t tab = Find(line, length, 1, '\t');
    if (tab < 0 || tab + 1 >= length)
        return 0;
    int32_t i = 1;
    while (i < tab) {
        const int32_t start = i;
        while (i < tab && line[i] != ',') ++i;
        if (i >= tab)
            break;  // a last fact not ended by ',' is ignored
        const char* fact = line + start;
        const int32_t factLength = i - start;
        ++i;
        if (factLength == 0)
            continue;
        // The first character is the fact's kind, the rest its value. Other kinds are passed over,
        // but an unreadable size or time refuses the whole line.
        switch (fact[0]) {
        case '/':
            entry.IsDirectory = 1;
            break;
        case 'r':
            entry.IsFile = 1;
            break;
        case 's':
            if (!ReadSize(fact + 1, factLength - 1, entry.Size))
                return 0;
            entry.SizeKind = 1;
            break;
        case 'm': {
            int64_t seconds = 0;
            uint64_t units = 0;
            if (!ReadNumber(fact + 1, factLength - 1, seconds) || !UnixSecondsToUnits(seconds, units))
                return 0;
            entry.Time.dwLowDateTime = static_cast<DWORD>(units);
            entry.Time.dwHighDateTime = static_cast<DWORD>(units >> 32);
            entry.TimeKind = 1;
            break;
        }
        case 'i':
            entry.IdKind = 1;
            entry.Id = fact + 1;
            entry.IdLength = factLength - 1;
            break;
        default:
            break;
        }
    }
    SetName(entry, line + tab + 1, length - tab - 1);
    return 1;
}

// Walks the blank-separated fields as a state machine. In "-rw-r--r-- 1 own grp 1234 Jan 5 12:30
// a.txt" states 1 to 3 pass the mode, link count and owner, state 4 tries the group, state 5 takes
// 1234 and then the month, 6 the day and 7 the time. State 8 means the name's start is known; a
// line that ends sooner is refused.
int32_t ParseUnix(ListEntry& entry, const char* line, int32_t length, uint64_t now)
{
    // Other types, such as 'p' or 's', leave both flags 0: the line can still be accepted, but its
    // entry can be neither entered nor fetched.
    if (line[0] == 'd')
        entry.IsDirectory = 1;
    else if (line[0] == '-')
        entry.IsFile = 1;
    else if (line[0] == 'l')
        entry.IsDirectory = entry.IsFile = 1;

    int32_t state = 1;
    int32_t month = -1, day = 0, hour = 0, minute = 0;
    int64_t year = 0;
    bool hasYear = false;
    int32_t pos = 0;
    int32_t nameStart = -1;
    while (state < 8) {
        if (pos >= length)
            return 0;
        const int32_t start = pos;
        while (pos < length && !IsBlank(line[pos])) ++pos;
        const char* field = line + start;
        const int32_t fieldLength = pos - start;
        const bool endedByBlank = pos < length;
        switch (state) {
        case 1:
            state = 2;
            break;
        case 2:
            // A six-character field starting with 'f' here means one column fewer before the size,
            // so state 3 is jumped.
            state = fieldLength == 6 && field[0] == 'f' ? 4 : 3;
            break;
        case 3:
            state = 4;
            break;
        case 4:
            // This is the group or, in listings without one, already the size. A numeric group
            // such as 1000 is stored for the moment and overwritten in state 5 when the size
            // follows.
            if (!ReadSize(field, fieldLength, entry.Size))
                entry.Size = 0;  // a group name; the size comes next
            state = 5;
            break;
        case 5:
            // The month is tried first because it ends this state. Until it comes, each number
            // replaces Size, so the last one before the month counts; other text refuses the line.
            if ((month = MonthIndex(field, fieldLength)) >= 0) {
                state = 6;
            } else {
                if (!ReadSize(field, fieldLength, entry.Size))
                    return 0;
            }
            break;
        case 6: {
            int64_t value = 0;
            if (!ReadNumber(field, fieldLength, value) || value < 1 || value > 31)
                return 0;
            day = static_cast<int32_t>(value);
            state = 7;
            break;
        }
        case 7: {
            int64_t h = 0, m = 0;
            // Length and colon tell three shapes apart: "9:05", "12:30" and a year of at least
            // four digits. The upper limits of hour and minute are left to CivilToUnits, reached
            // through SetTime.
            if (fieldLength == 4 && field[1] == ':') {
                if (!IsDigit(field[0]) || !ReadNumber(field + 2, 2, m) || !IsDigit(field[3]))
                    return 0;
                h = field[0] - '0';
            } else if (fieldLength == 5 && field[2] == ':') {
                if (!ReadNumber(field, 2, h) || !IsDigit(field[1]) || !ReadNumber(field + 3, 2, m) ||
                    !IsDigit(field[4]))
                    return 0;
            } else if (fieldLength >= 4) {
                for (int32_t i = 0; i < fieldLength; ++i)
                    if (!IsDigit(field[i]))
                        return 0;
                if (!ReadNumber(field, fieldLength, year))
                    return 0;
                hasYear = true;
            } else {
                return 0;
            }
            hour = static_cast<int32_t>(h);
            minute = static_cast<int32_t>(m);
            if (!endedByBlank)
                return 0;  // no name
            // Just one blank is stepped over, so further blanks belong to the name. For the same
            // reason the skipping below is not done in state 8.
            nameStart = pos + 1;
            state = 8;
            break;
        }
        default:
            break;
        }
        if (state < 8)
            while (pos < length && IsBlank(line[pos])) ++pos;
    }
    entry.SizeKind = 1;

    if (hasYear) {
        // MonthIndex counts from 0 and CivilToUnits from 1, hence month + 1. Midnight stands in
        // for the missing clock time, and kind 3 says that only the day is known.
        if (!SetTime(entry, year, month + 1, day, 0, 0, 0, 3))
            return 0;
    } else {
        // The year is left out for dates within the last six months: the
        // current year, or the one before when that would lie in the future.
        const int32_t thisYear = YearOf(now);
        // With now at 10 January 2025, "Dec 20 08:00" first becomes December 2025, lies more than
        // a day ahead and is set again for 2024. "Feb 29" fails at once for 2025 and is found in
        // 2024.
        if (!SetTime(entry, thisYear, month + 1, day, hour, minute, 0, 2)) {
            if (!SetTime(entry, thisYear - 1, month + 1, day, hour, minute, 0, 2))
                return 0;  // 29 February of neither year
        } else if (FileTimeUnits(entry.Time) > now + kUnitsPerDay) {
            if (!SetTime(entry, thisYear - 1, month + 1, day, hour, minute, 0, 2))
                return 0;
        }
    }

    const char* name = line + nameStart;
    int32_t nameLength = length - nameStart;
    // A link's name ends at the first " -> "; the target behind it is dropped.
    if (line[0] == 'l') {
        for (int32_t i = 0; i + 4 <= nameLength; ++i)
            if (memcmp(name + i, " -> ", 4) == 0) {
                nameLength = i;
                break;
            }
    }
    // With a blank or '[' as the second character, three blanks in front of the name are taken as
    // padding, provided something is left after them.
    if ((line[1] == ' ' || line[1] == '[') && nameLength > 3 && memcmp(name, "   ", 3) == 0) {
        name += 3;
        nameLength -= 3;
    }
    if (nameLength <= 0)
        return 0;
    SetName(entry, name, nameLength);
    return 1;
}

// A number field up to the next stop character; -1 when the line ends first.
int32_t NumberUpTo(const char* line, int32_t length, int32_t from, char stop, int64_t& value)
{
    // The result is the index of the stop character itself: "04-27" read from 0 up to '-' gives 2
    // and the value 4. Callers then Skip it, which also passes repeats of it.
    const int32_t end = Find(line, length, from, stop);
    if (end < 0 || !ReadNumber(line + from, end - from, value))
        return -1;
    return end;
}

// Reads lines such as "NOTES.TXT;3 5 8-SEP-1996 16:09 [SYS]". The version after the semicolon and
// the second field are passed over unread, so SizeKind stays 0.
int32_t ParseVms(ListEntry& entry, const char* line, int32_t length, int32_t semicolon)
{
    int32_t nameLength = semicolon;
    // The length test keeps a name that is nothing but ".DIR" from being cut to nothing; it counts
    // as a file.
    if (nameLength > 4 && memcmp(line + nameLength - 4, ".DIR", 4) == 0) {
        nameLength -= 4;
        entry.IsDirectory = 1;
    } else {
        entry.IsFile = 1;
    }
    if (nameLength <= 0)
        return 0;
    int32_t pos = semicolon;
    while (pos < length && !IsBlank(line[pos])) ++pos;
    pos = Skip(line, length, pos, ' ');
    while (pos < length && !IsBlank(line[pos])) ++pos;
    pos = Skip(line, length, pos, ' ');

    int64_t day = 0, year = 0, hour = 0, minute = 0;
    int32_t end = NumberUpTo(line, length, pos, '-', day);
    if (end < 0)
        return 0;
    pos = Skip(line, length, end, '-');
    end = Find(line, length, pos, '-');
    if (end < 0)
        return 0;
    const int32_t month = MonthIndex(line + pos, end - pos);
    if (month < 0)
        return 0;
    pos = Skip(line, length, end, '-');
    if ((end = NumberUpTo(line, length, pos, ' ', year)) < 0)
        return 0;
    pos = Skip(line, length, end, ' ');
    if ((end = NumberUpTo(line, length, pos, ':', hour)) < 0)
        return 0;
    pos = Skip(line, length, end, ':');
    // The minute ends at a blank, or at a colon before seconds, which are not read. A minute that
    // touches the end of the line is refused.
    end = pos;
    while (end < length && line[end] != ':' && !IsBlank(line[end])) ++end;
    if (end >= length || !ReadNumber(line + pos, end - pos, minute))
        return 0;
    // The numbers are still 64-bit here and are checked before the casts, which could fold a huge
    // value into the valid range. Whether the day exists in its month is settled by SetTime.
    if (day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        !SetTime(entry, year, month + 1, static_cast<int32_t>(day), static_cast<int32_t>(hour),
                 static_cast<int32_t>(minute), 0, 2))
        return 0;
    SetName(entry, line, nameLength);
    return 1;
}

// Reads lines such as "04-27-00 09:09PM <DIR> docs", month first, or the same with a size in place
// of <DIR>. The name runs to the end of the line, inner blanks included.
int32_t ParseMsDos(ListEntry& entry, const char* line, int32_t length)
{
    int64_t month = 0, day = 0, year = 0, hour = 0, minute = 0;
    int32_t end = NumberUpTo(line, length, 0, '-', month);
    if (end < 0)
        return 0;
    int32_t pos = Skip(line, length, end, '-');
    if ((end = NumberUpTo(line, length, pos, '-', day)) < 0)
        return 0;
    pos = Skip(line, length, end, '-');
    if ((end = NumberUpTo(line, length, pos, ' ', year)) < 0)
        return 0;
    // 00 to 49 become 2000 to 2049, and 50 to 99 become 1950 to 1999. A three-digit year counts
    // from 1900, so 124 gives 2024; four digits stay as they are.
    if (year < 50)
        year += 2000;
    if (year < 1000)
        year += 1900;
    pos = Skip(line, length, end, ' ');
    if ((end = NumberUpTo(line, length, pos, ':', hour)) < 0)
        return 0;
    pos = Skip(line, length, end, ':');
    end = pos;
    while (end < length && line[end] != 'A' && line[end] != 'P') ++end;
    if (end >= length || !ReadNumber(line + pos, end - pos, minute))
        return 0;
    if (hour < 0 || hour > 12)
        return 0;  // a 12-hour clock
    // 12 must become 0 before the afternoon's 12 hours are added: 12:05AM gives hour 0, 12:05PM
    // gives 12 and 09:09PM gives 21.
    if (hour == 12)
        hour = 0;
    if (line[end] == 'P')
        hour += 12;
    pos = end + 1;
    if (pos < length && line[pos] == 'M')
        ++pos;
    pos = Skip(line, length, pos, ' ');
    if (pos >= length)
        return 0;
    end = Find(line, length, pos, ' ');
    if (end < 0)
        return 0;
    if (line[pos] == '<') {
        entry.IsDirectory = 1;
    } else {
        if (!ReadSize(line + pos, end - pos, entry.Size))
            return 0;
        entry.SizeKind = 1;
        entry.IsFile = 1;
    }
    pos = Skip(line, length, end, ' ');
    if (pos >= length)
        return 0;
    // As in ParseVms, the ranges are tested before the casts.
    if (minute < 0 || minute > 59 || month < 1 || month > 12 || day < 1 || day > 31 ||
        !SetTime(entry, year, static_cast<int32_t>(month), static_cast<int32_t>(day), static_cast<int32_t>(hour),
                 static_cast<int32_t>(minute), 0, 2))
        return 0;
    SetName(entry, line + pos, length - pos);
    return 1;
}

// Folds only the fact's letters, so name must be given in lower case.
bool FactIs(const char* fact, int32_t length, const char* name)
{
    const int32_t nameLength = static_cast<int32_t>(strlen(name));
    if (length != nameLength)
        return false;
    for (int32_t i = 0; i < length; ++i) {
        char c = fact[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != name[i])
            return false;
    }
    return true;
}

// The length test comes first so that FactIs reads no further than the fact goes.
bool FactStarts(const char* fact, int32_t length, const char* prefix)
{
    const int32_t prefixLength = static_cast<int32_t>(strlen(prefix));
    return length >= prefixLength && FactIs(fact, prefixLength, prefix);
}

}  // namespace

uint64_t FileTimeUnits(const FILETIME& time)
{
    // The cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

uint64_t CurrentTimeUnits()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FileTimeUnits(now);
}

int32_t MonthIndex(const char* text, int32_t length)
{
    static const char kMonths[12][4] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    // Keeps the reads below inside the text, and refuses longer forms such as "Sept".
    if (length != 3)
        return -1;
    for (int32_t m = 0; m < 12; ++m) {
        bool same = true;
        for (int32_t i = 0; i < 3 && same; ++i)
            same = text[i] == kMonths[m][i] || text[i] == kMonths[m][i] - 'a' + 'A';
        if (same)
            return m;
    }
    return -1;
}

bool CivilToUnits(int64_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                  uint64_t& units)
{
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The year limits keep the era positive and the products below far from overflow. A leap
    // second, 60, is refused.
    if (year < 1601 || year > 30000 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    // Days since 1970-01-01 of a proleptic Gregorian date.
    const int64_t y = month <= 2 ? year - 1 : year;
    // Years are counted from March, which puts the leap day last. For 1 January 1970 y is 1969,
    // era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 gives
    // day 0.
    const int64_t era = y / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = era * 146097 + dayOfEra - 719468;
    return UnixSecondsToUnits(days * 86400 + hour * 3600 + minute * 60 + second, units);
}

bool UnixSecondsToUnits(int64_t seconds, uint64_t& units)
{
    // Up to the year 30000: far beyond any real time, and no overflow.
    if (seconds < -kSecondsFrom1601To1970 || seconds > 884541340800ll)
        return false;
    // The offset is added before the cast, so the lowest accepted input gives 0 instead of
    // wrapping. The upper limit is the first second of the year 30000, where the product, about
    // 8.96e18, still fits; later dates of that year are refused here.
    units = static_cast<uint64_t>(seconds + kSecondsFrom1601To1970) * kUnitsPerSecond;
    return true;
}

// A heading such as "total 12" matches no format and gives 0.
int32_t ParseListLine(ListEntry& entry, const char* line, int32_t length, uint64_t now)
{
    memset(&entry, 0, sizeof entry);
    if (!line || length < 2)
        return 0;
    int32_t result = 0;
    switch (line[0]) {
    case '+':
        result = ParseEplf(entry, line, length);
        break;
    case 'b':
    case 'c':
    case 'd':
    case 'l':
    case 'p':
    case 's':
    case '-':
        result = ParseUnix(entry, line, length, now);
        break;
    default: {
        // The semicolon is looked for before the digit, so that a VMS name such as "1996.LOG;2"
        // reaches ParseVms.
        const int32_t semicolon = Find(line, length, 0, ';');
        if (semicolon >= 0)
            result = ParseVms(entry, line, length, semicolon);
        else if (IsDigit(line[0]))
            result = ParseMsDos(entry, line, length);
        break;
    }
    }
    // A reader may have set flags, size or time before it gave up; clearing leaves nothing of the
    // refused line.
    if (!result || !entry.Name || entry.NameLength <= 0) {
        memset(&entry, 0, sizeof entry);
        return 0;
    }
    return 1;
}

// Splits the line at its first space, so the name behind it may hold spaces and semicolons. Facts
// may come in any order; what is demanded of them together is checked after the loop.
int32_t ParseMlsdLine(ListEntry& entry, const char* line, int32_t length)
{
    memset(&entry, 0, sizeof entry);
    if (!line || length < 2)
        return MLSD_REFUSED;
    const int32_t space = Find(line, length, 0, ' ');
    if (space < 0 || space + 1 >= length)
        return MLSD_REFUSED;
    bool hasType = false, hasSize = false, skip = false;
    int32_t pos = 0;
    while (pos < space) {
        int32_t end = pos;
        while (end < space && line[end] != ';') ++end;
        const char* fact = line + pos;
        const int32_t factLength = end - pos;
        pos = end + 1;
        // Only the first '=' separates name and value: "type=OS.unix=slink:/a" has the value
        // "OS.unix=slink:/a". A fact without '=' or with an empty name is passed over.
        const int32_t equals = Find(fact, factLength, 0, '=');
        if (equals <= 0)
            continue;
        const char* value = fact + equals + 1;
        const int32_t valueLength = factLength - equals - 1;
        if (FactIs(fact, equals, "type")) {
            hasType = true;
            if (FactIs(value, valueLength, "dir")) {
                entry.IsDirectory = 1;
            } else if (FactIs(value, valueLength, "file")) {
                entry.IsFile = 1;
            } else if (FactIs(value, valueLength, "cdir") || FactIs(value, valueLength, "pdir")) {
                // Reading goes on, because a "unique" fact may still follow and its id is to be
                // kept.
                skip = true;
            } else if (FactStarts(value, valueLength, "os.unix=slink") ||
                       FactStarts(value, valueLength, "os.unix=symlink")) {
                entry.IsDirectory = entry.IsFile = 1;
            } else {
                return MLSD_REFUSED;
            }
        } else if (FactIs(fact, equals, "unique")) {
            // Two entries of the same value are one object (a folder reached
            // again through a link).
            if (valueLength > 0) {
                entry.IdKind = 1;
                entry.Id = value;
                entry.IdLength = valueLength;
            }
        } else if (FactIs(fact, equals, "size")) {
            // ReadSize fails on an empty value, so value[0] is read only when it exists. The digit
            // test refuses the sign that ReadNumber accepts, as in "+5".
            if (!ReadSize(value, valueLength, entry.Size) || !IsDigit(value[0]))
                return MLSD_REFUSED;
            entry.SizeKind = 1;
            hasSize = true;
        } else if (FactIs(fact, equals, "modify")) {
            // YYYYMMDDHHMMSS[.fraction], UTC; the fraction is dropped.
            if (valueLength < 14)
                return MLSD_REFUSED;
            int32_t parts[6];
            const int32_t widths[6] = {4, 2, 2, 2, 2, 2};
            int32_t at = 0;
            // The length test above covers the 14 characters read here. "20240229123000.5" gives
            // 2024, 2, 29, 12, 30 and 0.
            for (int32_t p = 0; p < 6; ++p) {
                parts[p] = 0;
                for (int32_t k = 0; k < widths[p]; ++k, ++at) {
                    if (!IsDigit(value[at]))
                        return MLSD_REFUSED;
                    parts[p] = parts[p] * 10 + (value[at] - '0');
                }
            }
            if (valueLength > 14 && value[14] != '.')
                return MLSD_REFUSED;
            if (!SetTime(entry, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 1))
                return MLSD_REFUSED;
        }
    }
    if (!hasType) {
        memset(&entry, 0, sizeof entry);
        return MLSD_REFUSED;
    }
    // Stands before the time and size tests, so these lines pass without either fact. The copy is
    // needed because clearing the entry wipes the id.
    if (skip) {
        const ListEntry self = entry;
        memset(&entry, 0, sizeof entry);
        entry.IdKind = self.IdKind;
        entry.Id = self.Id;
        entry.IdLength = self.IdLength;
        return MLSD_SKIP;
    }
    // Each listed entry needs a time, but only a plain file needs a size: a link has both flags
    // set and passes without one.
    if (entry.TimeKind == 0 || (entry.IsFile && !entry.IsDirectory && !hasSize)) {
        memset(&entry, 0, sizeof entry);
        return MLSD_REFUSED;
    }
    SetName(entry, line + space + 1, length - space - 1);
    return MLSD_ENTRY;
}
