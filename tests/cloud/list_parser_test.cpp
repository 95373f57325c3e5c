// The directory-listing parser: one row per line over every format, and lines
// of random bytes and every prefix of the table's lines placed just before a
// page that may not be read.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ListParser.h"

namespace {

// The expected times are built with the same unit scale as the parser's results, so the two can be
// compared as plain numbers. EXPECT is used because ASSERT can't stand in a function that returns
// a value.
uint64_t TimeUnits(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    uint64_t units = 0;
    EXPECT_TRUE(CivilToUnits(year, month, day, hour, minute, second, units));
    return units;
}

// One line and what the parser must make of it. In the rows with Accepted 0 the remaining columns
// are fillers, because the test goes on to the next row after checking that Name is null.
struct SRow {
    const char* Line;
    int Accepted;
    // The name without what the format adds: a link loses " -> target/dir", and a VMS name loses
    // its version and, for a folder, ".DIR". Four blanks after the year in a Unix line leave three
    // in the name, while the line that begins with "d [" drops them.
    const char* Name;
    // Directory and File are separate answers, not opposites. The symbolic link sets both, since
    // its line doesn't tell what the target is, and the character device sets neither.
    int Directory;
    int File;
    // 0 means that the line gives no size in bytes, and Size is then not compared. The VMS rows
    // have 0 although a number stands before their date.
    int SizeKind;
    uint64_t Size;
    // How exact the time is, as the rows use it: 1 for a time to the second, 2 for a time of day
    // without seconds, 3 for a date alone, where the hour, minute and second are expected to be 0.
    int TimeKind;
    // Some of these are derived. m1000000000 counts seconds from 1970 and gives 2001-09-09
    // 01:46:40. Two-digit MS-DOS years split between 49 and 50, giving 2049 and 1950. 12:05AM is
    // hour 0, 12:05PM is hour 12 and 09:09PM is hour 21.
    int Year, Month, Day, Hour, Minute, Second;
    // Null when the line has no id; the test then expects IdKind 0.
    const char* Id;
};

// Listings read on 2026-06-15 12:00 UTC.
const SRow kRows[] = {
    // Easily Parsed LIST Format
    {"+/,m1000000000,\tpub", 1, "pub", 1, 0, 0, 0, 1, 2001, 9, 9, 1, 46, 40, nullptr},
    {"+r,s280,m1000000000,i8388621.48598,\tREADME", 1, "README", 0, 1, 1, 280, 1, 2001, 9, 9, 1, 46, 40, "8388621.48598"},
    {"+r,s280,m1000000000, README", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {"+r,s5,m4102444800,\tfuture.txt", 1, "future.txt", 0, 1, 1, 5, 1, 2100, 1, 1, 0, 0, 0, nullptr},
    // Unix, with and without the group column
    {"-rw-r--r--   1 owner    group        1234 Mar  5 14:07 with group.txt", 1, "with group.txt", 0, 1, 1, 1234, 2,
     2026, 3, 5, 14, 7, 0, nullptr},
    {"-rw-r--r--   1 owner        1234 Mar  5  2019 no-group.txt", 1, "no-group.txt", 0, 1, 1, 1234, 3, 2019, 3, 5, 0,
     0, 0, nullptr},
    {"drwxr-xr-x   2 owner group 4096 Jun 15 9:30 folder", 1, "folder", 1, 0, 1, 4096, 2, 2026, 6, 15, 9, 30, 0,
     nullptr},
    {"lrwxrwxrwx   1 owner group 11 Jan  2  2020 link -> target/dir", 1, "link", 1, 1, 1, 11, 3, 2020, 1, 2, 0, 0, 0,
     nullptr},
    {"crw-rw-rw-   1 root  root  1, 3 Feb  1  2020 null", 1, "null", 0, 0, 1, 3, 3, 2020, 2, 1, 0, 0, 0, nullptr},
    {"-rw-r--r--   1 owner group 5000000000 Feb  1  2020 big.iso", 1, "big.iso", 0, 1, 1, 5000000000ull, 3, 2020, 2, 1,
     0, 0, 0, nullptr},
    {"total 12", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    // The year rule: a date without a year more than a day ahead is last year's.
    {"-rw-r--r-- 1 o g 1 Dec 31 23:59 december.txt", 1, "december.txt", 0, 1, 1, 1, 2, 2025, 12, 31, 23, 59, 0,
     nullptr},
    {"-rw-r--r-- 1 o g 1 Jun 16 11:00 tomorrow.txt", 1, "tomorrow.txt", 0, 1, 1, 1, 2, 2026, 6, 16, 11, 0, 0,
     nullptr},
    {"-rw-r--r-- 1 o g 1 Feb 30 11:00 impossible.txt", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {"-rw-r--r-- 1 o g 1 Feb 29  2023 impossible.txt", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    // The three-blank rule
    {"d [RWCEAFMS] owner 512 Jan  3  2020    spaced", 1, "spaced", 1, 0, 1, 512, 3, 2020, 1, 3, 0, 0, 0, nullptr},
    {"-rw-r--r-- 1 o g 1 Jan  3  2020    spaced", 1, "   spaced", 0, 1, 1, 1, 3, 2020, 1, 3, 0, 0, 0, nullptr},
    // MS-DOS
    {"04-27-00  09:09PM       <DIR>          licensed", 1, "licensed", 1, 0, 0, 0, 2, 2000, 4, 27, 21, 9, 0, nullptr},
    {"07-18-49  12:05AM                 4 readme.txt", 1, "readme.txt", 0, 1, 1, 4, 2, 2049, 7, 18, 0, 5, 0, nullptr},
    {"07-18-50  12:05PM                 4 noon.txt", 1, "noon.txt", 0, 1, 1, 4, 2, 1950, 7, 18, 12, 5, 0, nullptr},
    {"07-18-1999  01:00AM      3000000000 big file.bin", 1, "big file.bin", 0, 1, 1, 3000000000ull, 2, 1999, 7, 18,
     1, 0, 0, nullptr},
    {"13-18-1999  01:00AM  3 bad-month", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    // VMS MultiNet
    {"CORE.DIR;1          1  8-NOV-1996 10:17 [SYSTEM] (RWE,RWE,RE,RE)", 1, "CORE", 1, 0, 0, 0, 2, 1996, 11, 8, 10,
     17, 0, nullptr},
    {"00README.TXT;12      2 30-DEC-1996 17:44 [SYSTEM] (RWED,RWED,RE,RE)", 1, "00README.TXT", 0, 1, 0, 0, 2, 1996,
     12, 30, 17, 44, 0, nullptr},
    {"BAD.TXT;1 2 30-XYZ-1996 17:44 [SYSTEM]", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    // Other shapes
    {"x", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {"hello world", 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
};

std::string Describe(const char* line) { return std::string("line: ") + line; }

// Compares whole times as single numbers, so a failure shows two large values; the text in where
// tells which line they came from.
void CheckTime(const ListEntry& entry, int year, int month, int day, int hour, int minute, int second,
               const std::string& where)
{
    EXPECT_EQ(TimeUnits(year, month, day, hour, minute, second), FileTimeUnits(entry.Time)) << where;
}

}  // namespace

TEST(ListParser, ReadsEveryFormatOfTheTable)
{
    // A fixed time instead of the clock, because dates without a year are resolved against it. Jun
    // 16 11:00 is 23 hours ahead and stays in 2026, while Dec 31 23:59 is months ahead and becomes
    // 2025.
    const uint64_t now = TimeUnits(2026, 6, 15, 12, 0, 0);
    for (const SRow& row : kRows) {
        ListEntry entry;
        const int accepted = ParseListLine(entry, row.Line, static_cast<int32_t>(strlen(row.Line)), now);
        const std::string where = Describe(row.Line);
        ASSERT_EQ(row.Accepted, accepted) << where;
        if (!accepted) {
            // A refused line must not leave a name behind, since a caller could take that for an
            // entry.
            EXPECT_EQ(nullptr, entry.Name) << where;
            continue;
        }
        // Name is a pointer with a length, not a terminated string: for the link row it covers the
        // four characters of "link", and the rest of the line follows directly.
        EXPECT_EQ(std::string(row.Name), std::string(entry.Name, entry.NameLength)) << where;
        EXPECT_EQ(row.Directory, entry.IsDirectory) << where;
        EXPECT_EQ(row.File, entry.IsFile) << where;
        EXPECT_EQ(row.SizeKind, entry.SizeKind) << where;
        if (row.SizeKind) {
            EXPECT_EQ(row.Size, entry.Size) << where;
        }
        EXPECT_EQ(row.TimeKind, entry.TimeKind) << where;
        CheckTime(entry, row.Year, row.Month, row.Day, row.Hour, row.Minute, row.Second, where);
        if (row.Id)
            EXPECT_EQ(std::string(row.Id), std::string(entry.Id, entry.IdLength)) << where;
        else
            EXPECT_EQ(0, entry.IdKind) << where;
    }
}

TEST(ListParser, YearOfADateWithoutYearDependsOnTheDayOfTheListing)
{
    const char* line = "-rw-r--r-- 1 o g 1 Dec 31 23:59 f";
    const char* january = "-rw-r--r-- 1 o g 1 Jan  1 00:30 f";
    // Rows on both sides of New Year. At 22:00 on Dec 31 the 23:59 of that day is two hours ahead,
    // within the allowed day, so the year stays 2026. At 10:00 on Jan 1 2027 the same text would
    // be almost a year ahead in 2027, so it falls back to 2026. In the last row 00:30 is 20
    // minutes ahead and stays in 2027.
    struct {
        uint64_t Now;
        const char* Line;
        int Year;
    } cases[] = {
        {TimeUnits(2026, 12, 31, 22, 0), line, 2026},  // a day before New Year: this year
        {TimeUnits(2027, 1, 1, 10, 0), line, 2026},    // the day after: last year, not the future
        {TimeUnits(2026, 12, 31, 23, 0), january, 2026},  // "Jan 1" seen on New Year's Eve: last January
        {TimeUnits(2027, 1, 1, 0, 10), january, 2027},
    };
    for (const auto& c : cases) {
        ListEntry entry;
        ASSERT_EQ(1, ParseListLine(entry, c.Line, static_cast<int32_t>(strlen(c.Line)), c.Now));
        // Compares pointers, not text. That works because each row holds one of the two pointers
        // declared above.
        const bool december = c.Line == line;
        CheckTime(entry, c.Year, december ? 12 : 1, december ? 31 : 1, december ? 23 : 0, december ? 59 : 30, 0,
                  Describe(c.Line));
    }
}

TEST(ListParser, ReadsMlsdLines)
{
    // Facts end with semicolons and the name starts after the first blank, so "x;y z" keeps its
    // own semicolon and blank. Fact names match in either case. An entry needs a type and a valid
    // modify time, and a file needs a size as well, but a folder does not. The listed folder and
    // its parent are skipped, which is a different result from a refused line.
    struct {
        const char* Line;
        int Result;
        const char* Name;
        int Directory;
        uint64_t Size;
    } cases[] = {
        {"type=dir;modify=20200102030405;perm=el; sub folder", MLSD_ENTRY, "sub folder", 1, 0},
        {"type=file;size=42;modify=20200102030405; a.txt", MLSD_ENTRY, "a.txt", 0, 42},
        {"Type=file;Size=5000000000;Modify=20200102030405.123; x;y z", MLSD_ENTRY, "x;y z", 0, 5000000000ull},
        {"type=cdir;modify=20200102030405; .", MLSD_SKIP, nullptr, 0, 0},
        {"type=pdir;modify=20200102030405; ..", MLSD_SKIP, nullptr, 0, 0},
        {"type=file;modify=20200102030405; no-size", MLSD_REFUSED, nullptr, 0, 0},
        {"type=file;size=1; no-time", MLSD_REFUSED, nullptr, 0, 0},
        {"size=1;modify=20200102030405; no-type", MLSD_REFUSED, nullptr, 0, 0},
        {"type=file;size=1;modify=20200230030405; no-such-day", MLSD_REFUSED, nullptr, 0, 0},
        {"type=file;size=1;modify=20200102030405;", MLSD_REFUSED, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        ListEntry entry;
        const std::string where = Describe(c.Line);
        ASSERT_EQ(c.Result, ParseMlsdLine(entry, c.Line, static_cast<int32_t>(strlen(c.Line)))) << where;
        if (c.Result != MLSD_ENTRY)
            continue;
        EXPECT_EQ(std::string(c.Name), std::string(entry.Name, entry.NameLength)) << where;
        EXPECT_EQ(c.Directory, entry.IsDirectory) << where;
        // Compared for folders too: the folder rows give no size, and 0 is expected there.
        EXPECT_EQ(c.Size, entry.Size) << where;
        EXPECT_EQ(1, entry.TimeKind) << where;
        // The entry rows share one time stamp, so the expected time is written once. The row with
        // ".123" must give the same time, which means that the fraction of a second is dropped.
        CheckTime(entry, 2020, 1, 2, 3, 4, 5, where);
    }
}

TEST(ListParser, TakesTheMlsdUniqueFactAsTheEntrysId)
{
    // The unique fact may stand anywhere among the facts and its name may be in either case. An
    // empty value counts as no id.
    struct {
        const char* Line;
        int Result;
        const char* Id;  // null: none
    } cases[] = {
        {"modify=20200102030405;type=dir;unique=fe00ga7240f; loop", MLSD_ENTRY, "fe00ga7240f"},
        {"Unique=801g2;type=file;size=3;modify=20200102030405; a.txt", MLSD_ENTRY, "801g2"},
        {"type=dir;modify=20200102030405; no-unique", MLSD_ENTRY, nullptr},
        {"type=dir;unique=;modify=20200102030405; empty-unique", MLSD_ENTRY, nullptr},
        // The listed folder's own (as MLST and some MLSD replies give it).
        {"type=cdir;unique=fe00g1;modify=20200102030405; /the/folder", MLSD_SKIP, "fe00g1"},
    };
    for (const auto& c : cases) {
        ListEntry entry;
        const std::string where = Describe(c.Line);
        ASSERT_EQ(c.Result, ParseMlsdLine(entry, c.Line, static_cast<int32_t>(strlen(c.Line)))) << where;
        // Decided by the expected id and not by the result, because the cdir line is skipped as an
        // entry and must still deliver its id.
        if (!c.Id) {
            EXPECT_EQ(0, entry.IdKind) << where;
            continue;
        }
        EXPECT_EQ(1, entry.IdKind) << where;
        EXPECT_EQ(std::string(c.Id), std::string(entry.Id, entry.IdLength)) << where;
    }
}

// Bytes placed so that the first byte after them cannot be read: a parser
// that reads past the given length crashes.
class CGuardedLine {
public:
    // Reserves two pages and bars access to the second. Protection works on whole pages, so the
    // page size has to be asked from the system, and the barrier lies exactly at m_base + m_page.
    CGuardedLine()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        m_page = info.dwPageSize;
        m_base = static_cast<char*>(VirtualAlloc(nullptr, 2 * m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        // VirtualProtect fails without a place to store the old protection, even though the value
        // isn't used here.
        DWORD old;
        VirtualProtect(m_base + m_page, m_page, PAGE_NOACCESS, &old);
    }
    // MEM_RELEASE requires a size of 0 and frees the whole reservation, both pages together.
    ~CGuardedLine() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // Puts the bytes at the very end of the readable page. With a page of 4096 bytes, 10 bytes
    // take offsets 4086 to 4095, and a read at 4096 faults. Empty input gives the barrier's own
    // address, so reading even one byte faults. The bytes must fit in one page, no terminator is
    // added, and the next call overwrites them.
    const char* Place(const std::string& bytes)
    {
        char* at = m_base + m_page - bytes.size();
        memcpy(at, bytes.data(), bytes.size());
        return at;
    }

private:
    char* m_base = nullptr;
    size_t m_page = 0;
};

TEST(ListParser, NeverReadsPastTheLineOnRandomBytesAndPrefixes)
{
    CGuardedLine guard;
    const uint64_t now = TimeUnits(2026, 6, 15, 12, 0, 0);
    ListEntry entry;
    std::vector<std::string> lines;
    for (const SRow& row : kRows) lines.push_back(row.Line);
    // The table has no MLSD line, so one is added here. With a size and a fraction of a second,
    // its prefixes break off inside each of those parts.
    lines.push_back("type=file;size=42;modify=20200102030405.5; a.txt");
    for (const std::string& line : lines)
        for (size_t n = 0; n <= line.size(); ++n) {
            const std::string prefix = line.substr(0, n);
            const char* at = guard.Place(prefix);
            // The length is passed as n, and nothing readable follows it, so a parser that looks
            // for a terminator or peeks one character ahead is caught at each possible cut.
            const int32_t accepted = ParseListLine(entry, at, static_cast<int32_t>(n), now);
            if (accepted) {
                // Name points into the line itself. It may reach the end of the line but not go
                // beyond it, which the barrier alone would not show, as the parser could return
                // too great a length without reading there.
                EXPECT_LE(entry.Name + entry.NameLength, at + n);
            }
            // The result doesn't matter; both parsers get the same bytes, and the test is that
            // neither touches the barred page.
            ParseMlsdLine(entry, at, static_cast<int32_t>(n));
        }
    std::mt19937 random(20261212);
    // Characters that the listing formats use, including the letters of some month names, DIR and
    // type. Purely random bytes would mostly be refused at the first character, so about half are
    // drawn from here to get deeper into the parsers. The terminator is left out by the - 1 below.
    const char alphabet[] = "+-dlbcps0123456789 :;,/-<>APM\tJanFebDec.DIR=type";
    for (int i = 0; i < 20000; ++i) {
        // Lengths from 0 to 79, so empty lines are among them and each line fits easily into the
        // page.
        std::string bytes(random() % 80, '\0');
        for (char& c : bytes)
            c = random() % 2 ? alphabet[random() % (sizeof alphabet - 1)] : static_cast<char>(random());
        const char* at = guard.Place(bytes);
        ParseListLine(entry, at, static_cast<int32_t>(bytes.size()), now);
        ParseMlsdLine(entry, at, static_cast<int32_t>(bytes.size()));
    }
}
