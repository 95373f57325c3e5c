// Reads one line of an FTP server's directory listing: the Easily Parsed LIST
// Format, the Unix long listing (also the long entries of SFTP servers), the
// VMS MultiNet format, the MS-DOS format, and the machine-readable MLSD form.
#pragma once
#include <windows.h>

#include <cstdint>

struct ListEntry {
    const char* Name;        // into the line; null when none
    int32_t NameLength;
    int32_t IsDirectory;     // 1 when the entry can be entered (folders, links)
    int32_t IsFile;          // 1 when the entry can be fetched (files, links)
    int32_t SizeKind;        // 0 no size, 1 size in bytes
    uint64_t Size;
    int32_t TimeKind;        // 0 none, 1 exact seconds, 2 to the minute, 3 to the day
    FILETIME Time;           // UTC
    int32_t IdKind;          // 0 none, 1 a server id is given (entries of one id are one object)
    const char* Id;
    int32_t IdLength;
};

// 100 ns units since 1601-01-01 UTC, as a FILETIME holds them.
uint64_t FileTimeUnits(const FILETIME& time);
// The system clock, UTC, in the same units.
uint64_t CurrentTimeUnits();

// A month's three-letter name in any case: 0 to 11, else -1.
int32_t MonthIndex(const char* text, int32_t length);

// 1 when the line was accepted, 0 otherwise. The line need not be
// terminated; length bounds every read. now (UTC, FileTimeUnits) is the
// moment the listing was taken: a Unix date without a year that would lie
// more than a day after it belongs to the year before.
int32_t ParseListLine(ListEntry& entry, const char* line, int32_t length, uint64_t now);

// One line of an MLSD reply ("fact=value;...; name").
enum EMlsdLine : int32_t {
    MLSD_REFUSED = 0,  // malformed, or without the type, modify or (for a file) size fact
    MLSD_ENTRY = 1,
    MLSD_SKIP = 2,     // the listed folder itself or its parent (cdir, pdir): only its id is kept
};
// The "unique" fact, where the server gives one, is the entry's id.
int32_t ParseMlsdLine(ListEntry& entry, const char* line, int32_t length);

// The civil date and time (UTC) in FileTimeUnits; false when it does not
// exist or lies before 1601.
bool CivilToUnits(int64_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                  uint64_t& units);
// Seconds since 1970-01-01 UTC in FileTimeUnits; false when out of range.
bool UnixSecondsToUnits(int64_t seconds, uint64_t& units);
