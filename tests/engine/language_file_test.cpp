// Language files: the line reader, the two readers of a file, the language
// table and a seeded fuzz run over damaged files.
#include <gtest/gtest.h>

#include "LangStrings.h"
#include "LanguageFile.h"
#include "TestSupport.h"
#include "TextConvert.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<int32_t, std::wstring>>;
using Issues = std::vector<std::pair<int32_t, ELanguageLineIssue>>;

// The UTF-8 byte-order mark. Cases wrap it in std::string before adding to it, because two
// character arrays cannot be joined with +.
const char kBom[] = "\xEF\xBB\xBF";
// A first line of only the byte-order mark: the test's lines start at line 2.
const std::string kHead = std::string(kBom) + "\n";

// Every entry of the loaded table, in file order, for the ids a test uses.
Entries LoadedEntries(const std::vector<int32_t>& ids)
{
    // The result follows the order of ids, and ids without a loaded text are left out. A
    // comparison with a list in another order has to sort both sides.
    Entries entries;
    for (int32_t id : ids) {
        if (const wchar_t* text = FindLoadedText(id))
            entries.emplace_back(id, text);
    }
    return entries;
}

// Every id a text line of bytes could carry: the value of each run of digits
// and of each of its tails (a line may be cut inside a run), with both signs.
std::vector<int32_t> CandidateIds(const std::string& bytes)
{
    // For "2001" this gives 2001 and -2001, then 1 and -1 three times, from the tails "001", "01"
    // and "1". Repeats do no harm, as the ids are only looked up.
    std::vector<int32_t> ids;
    for (size_t i = 0; i < bytes.size();) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        for (size_t start = i; start < end; ++start) {
            int64_t value = 0;
            // Stopping once the value passes INT32_MAX keeps the 64-bit sum from overflowing,
            // however long the run is: the largest value multiplied again is 2147483647.
            for (size_t k = start; k < end && value <= INT32_MAX; ++k)
                value = value * 10 + (bytes[k] - '0');
            if (value <= INT32_MAX) {
                ids.push_back(static_cast<int32_t>(value));
                ids.push_back(static_cast<int32_t>(-value));
            }
        }
        // Continue behind the whole run, since its tails have been handled above.
        i = end;
    }
    return ids;
}

// Plain pairs let EXPECT_EQ compare a whole report at once, including the order in which the
// issues were found.
Issues ToPairs(const LanguageFileReport& report)
{
    Issues issues;
    for (const SLanguageLineIssue& issue : report)
        issues.emplace_back(issue.Line, issue.Reason);
    return issues;
}

// Tests here write language files as raw bytes into a folder of their own, read them back and look
// at the shared language table. The table is emptied after each test, but a test that loads
// several files has to empty it between them itself.
class LanguageFile : public ::testing::Test {
protected:
    void TearDown() override { FreeLanguageTable(); }

    // With the default name each call writes to the same path, so a file has to be read before the
    // next one is written.
    std::wstring Write(const std::string& bytes, const wchar_t* name = L"test.lng")
    {
        const std::wstring path = m_dir / name;
        EXPECT_TRUE(qlmtest::WriteFileBytes(path, bytes));
        return path;
    }

    qlmtest::TempDir m_dir;
};

// Each case is written to disk, loaded into an empty table and checked for its texts, its language
// name and its reported issues. A reading takes at most 257 bytes of a line, and what is left is
// read as a further line. That is why "11=" with 254 letters fills one reading and the 43 bytes
// behind it load as text 12.
TEST_F(LanguageFile, LinesAndTexts)
{
    // 255 ASCII bytes then "é" (C3 A9): byte 257 falls inside the character.
    const std::string cut2 = "7=" + std::string(254, 'x') + "\xC3\xA9" + "tail";
    // 254 bytes then a four-byte character across the limit.
    const std::string cut4 = "8=" + std::string(253, 'y') + "\xF0\x9F\x98\x80" + "=z";
    // In cut2, "7=" and 254 letters make 256 bytes, so the two-byte character would start at byte
    // 257 and end at 258. It moves on whole, and the rest has no "=". In cut4 the four-byte
    // character would start at byte 256; the rest has a "=" but no number before it.
    struct {
        const char* name;
        std::string bytes;
        Entries entries;
        std::wstring languageName;
        // Line numbers count lines of the file, not readings: both parts of a cut line report the
        // same number. A cut line can therefore appear twice, first as cut and then for what is
        // wrong with its tail.
        Issues issues;
    } cases[] = {
        {"a first text line without mark loses 1=S and with it the line",
         "1=Sync\n2=Back\n", {{2, L"Back"}}, L"", {{1, ELanguageLineIssue::NoEqualsSign}}},
        {"a first header line without mark is kept",
         "#LanguageName=Deutsch\n1=Sync\n", {{1, L"Sync"}}, L"Deutsch", {}},
        {"a byte-order mark is dropped",
         std::string(kBom) + "#LanguageName=  Espa\xC3\xB1ol\n#ID=3082\n1=Sinc\n", {{1, L"Sinc"}}, L"Espa\u00F1ol", {}},
        {"an empty first line is the first line",
         "\n1=Sync\n", {{1, L"Sync"}}, L"", {}},
        {"blanks around the number and before the text",
         std::string(kBom) + "25 =   Start\n  26=\tGo \n-3=minus\n+4=plus\n", {{25, L"Start"}, {26, L"Go "}, {-3, L"minus"}, {4, L"plus"}}, L"", {}},
        {"CR LF and lone CR are dropped, empty lines skipped",
         std::string(kBom) + "1=a\r\n\r\n\n2=b\rc\r\n3=\r", {{1, L"a"}, {2, L"bc"}, {3, L""}}, L"", {}},
        {"a last line without newline",
         std::string(kBom) + "5=end", {{5, L"end"}}, L"", {}},
        {"the first of two lines with one id wins",
         std::string(kBom) + "9=first\n9=second\n", {{9, L"first"}}, L"", {}},
        {"the text is everything after the first =",
         std::string(kBom) + "10=a=b = c\n", {{10, L"a=b = c"}}, L"", {}},
        {"a 300-byte line is read as 257 and 43 bytes",
         kHead + "11=" + std::string(254, 'a') + "12=" + std::string(40, 'b') + "\n",
         {{11, std::wstring(254, L'a')}, {12, std::wstring(40, L'b')}}, L"", {{2, ELanguageLineIssue::CutLine}}},
        {"dropped CR bytes do not count toward the 257",
         kHead + "18=" + std::string(127, 'r') + "\r\r\r" + std::string(127, 'r') + "\r\n",
         {{18, std::wstring(254, L'r')}}, L"", {}},
        {"an exactly 257-byte line is not cut",
         kHead + "13=" + std::string(254, 'c') + "\n14=d\n", {{13, std::wstring(254, L'c')}, {14, L"d"}}, L"", {}},
        {"a two-byte character across byte 257 moves whole to the further line",
         kHead + cut2 + "\n", {{7, std::wstring(254, L'x')}}, L"",
         {{2, ELanguageLineIssue::CutLine}, {2, ELanguageLineIssue::NoEqualsSign}}},
        {"a four-byte character across byte 257 moves whole too",
         kHead + cut4 + "\n", {{8, std::wstring(253, L'y')}}, L"",
         {{2, ELanguageLineIssue::CutLine}, {2, ELanguageLineIssue::NoNumber}}},
        {"a line without = and lines without a number leave text 0 alone",
         std::string(kBom) + "hello\nabc=x\n=y\n-=z\n" + std::string(40, '9') + "=big\n2147483648=over\n",
         {}, L"",
         {{1, ELanguageLineIssue::NoEqualsSign}, {2, ELanguageLineIssue::NoNumber}, {3, ELanguageLineIssue::NoNumber},
          {4, ELanguageLineIssue::NoNumber}, {5, ELanguageLineIssue::NumberTooLarge},
          {6, ELanguageLineIssue::NumberTooLarge}}},
        {"the ends of the 32-bit range load",
         std::string(kBom) + "2147483647=max\n-2147483648=min\n", {{2147483647, L"max"}, {INT32_MIN, L"min"}}, L"", {}},
        {"a Ctrl-Z byte does not end the file, other # keys are ignored",
         std::string(kBom) + "15=a\x1A" "b\n#Other=x\n#LanguageName\n16=c\n", {{15, L"a\x1A" L"b"}, {16, L"c"}}, L"", {}},
        {"the tail of a long line does not replace text 0",
         kHead + "17=" + std::string(254, 'q') + "x=evil\n", {{17, std::wstring(254, L'q')}}, L"",
         {{2, ELanguageLineIssue::CutLine}, {2, ELanguageLineIssue::NoNumber}}},
    };
    // Covers the ids used in the cases, plus 0. No case expects a text 0, so a line without a
    // number that was stored as 0 would show up as an extra entry.
    const std::vector<int32_t> ids = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 26, -3, 2147483647,
                                      INT32_MIN};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown runs only after the last case. Without this, text 1 of an earlier case would
        // win over the one just read, because the first text of an id counts.
        FreeLanguageTable();
        LanguageFileReport report;
        ASSERT_TRUE(LoadLanguageFile(Write(c.bytes), &report));
        // The expected entries are in the order of the file and the loaded ones in the order of
        // ids, so both are sorted before they are compared.
        std::sort(c.entries.begin(), c.entries.end());
        Entries loaded = LoadedEntries(ids);
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(c.entries, loaded);
        EXPECT_EQ(c.languageName, LoadedLanguageName());
        EXPECT_EQ(c.issues, ToPairs(report));
        // The built-in text 0 must still show through, whatever broken lines the file held.
        EXPECT_STREQ(L"Synchronize", GetLangString(0));
    }
}

TEST_F(LanguageFile, MissingFileChangesNothing)
{
    // The table and the name are filled first, so that a load which cleared them before failing to
    // open the file would be noticed.
    AddLoadedText(1, L"kept");
    SetLoadedLanguageName(L"Kept");
    LanguageFileReport report;
    EXPECT_FALSE(LoadLanguageFile(m_dir / L"missing.lng", &report));
    EXPECT_STREQ(L"kept", FindLoadedText(1));
    EXPECT_EQ(L"Kept", LoadedLanguageName());
    EXPECT_TRUE(report.empty());
    // Values that a successful read without headers would not leave: it gives 0 and an empty name.
    // Finding 5 and "x" again shows that the failed call wrote to neither.
    int32_t id = 5;
    std::wstring name = L"x";
    EXPECT_FALSE(ReadLanguageFileHeader(m_dir / L"missing.lng", id, name));
    EXPECT_EQ(5, id);
    EXPECT_EQ(L"x", name);
}

TEST_F(LanguageFile, HeaderReader)
{
    // The first line never ends the header, whatever it holds, so "whatever" is passed over. From
    // the second line on, a non-empty line without # ends it: in the 1049 case "1=x" comes before
    // the name, which therefore stays empty.
    struct {
        const char* name;
        std::string bytes;
        int32_t id;
        std::wstring languageName;
    } cases[] = {
        {"mark, name and id", std::string(kBom) + "#LanguageName=Fran\xC3\xA7" "ais\n#ID=1036\n1=x\n", 1036, L"Fran\u00E7ais"},
        {"no mark, header first", "#ID= 1031\n#LanguageName= Deutsch\n", 1031, L"Deutsch"},
        {"a first line of any kind, then headers", "whatever\n#LanguageName=Ελληνικά\n#ID=1032\n", 1032,
         L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"},
        {"stops at the first later line without #", std::string(kBom) + "#ID=1049\n1=x\n#LanguageName=late\n", 1049, L""},
        {"an id that is no 32-bit number reads as 0", std::string(kBom) + "#ID=" + std::string(30, '7') + "\n#LanguageName=n\n", 0,
         L"n"},
        {"an id that is no number at all reads as 0", "#ID=abc\n", 0, L""},
        {"empty lines do not stop the header", "#ID=2052\n\r\n\n#LanguageName=zh\n", 2052, L"zh"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale starting values show that a successful read sets both results even when the file
        // lacks a header, or has an id that is no number.
        int32_t id = -1;
        std::wstring name = L"stale";
        ASSERT_TRUE(ReadLanguageFileHeader(Write(c.bytes), id, name));
        EXPECT_EQ(c.id, id);
        EXPECT_EQ(c.languageName, name);
    }
    // Reading headers must not put any text into the table, not even from files with text lines
    // such as "1=x".
    EXPECT_FALSE(HasLoadedTexts());
}

// The toolkit language the last LoadLanguage gave, 0 when none.
LANGID g_toolkitLanguage = 0;
// Leaves the language in a global for the test to read. A test sets the global to 0 before the
// call, so 0 afterwards means that the setter was not called.
void RecordToolkitLanguage(LANGID language) { g_toolkitLanguage = language; }

TEST_F(LanguageFile, LanguageIdsChooseFileAndToolkitLanguage)
{
    // The number that picks the file and the one given to the toolkit can differ: 1034 loads
    // qlm-es.lng but sets 3082, and 2070 loads qlm-pt.lng but sets 1046. The mapping does not work
    // backwards, so 3082 and 1046 as language ids load nothing.
    struct {
        int32_t languageId;
        const wchar_t* file;  // nullptr: loads nothing
        LANGID toolkit;       // 0: the toolkit's language is left alone
    } cases[] = {
        {1029, L"qlm-cz.lng", 1029}, {1031, L"qlm-de.lng", 1031}, {1032, L"qlm-el.lng", 1032},
        {1034, L"qlm-es.lng", 3082}, {1036, L"qlm-fr.lng", 1036}, {1040, L"qlm-it.lng", 1040},
        {1049, L"qlm-ru.lng", 1049}, {2052, L"qlm-cn.lng", 2052}, {2070, L"qlm-pt.lng", 1046},
        {1033, nullptr, 0},          {0, nullptr, 0},             {3082, nullptr, 0},
        {1046, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageId);
        qlmtest::TempDir folder;
        // Every file the table knows exists, each with its own marker text.
        for (const wchar_t* name : {L"qlm-cz.lng", L"qlm-de.lng", L"qlm-el.lng", L"qlm-es.lng", L"qlm-fr.lng",
                                    L"qlm-it.lng", L"qlm-ru.lng", L"qlm-cn.lng", L"qlm-pt.lng", L"qlm-en.lng"}) {
            // Text 1 of each file is the file's own name, so GetLangString(1) tells which file was
            // loaded. The mark is needed: without it the first text line would lose its number and
            // the text would not load.
            const std::string marker = std::string(kBom) + "1=" + WideToUtf8(name) + "\n";
            ASSERT_TRUE(qlmtest::WriteFileBytes(folder / name, marker));
        }
        // Both results of the previous case have to go, or a language id that loads nothing would
        // seem to have loaded the file before it.
        FreeLanguageTable();
        g_toolkitLanguage = 0;
        LoadLanguageFromFolder(folder.Path(), c.languageId, RecordToolkitLanguage);
        EXPECT_EQ(c.toolkit, g_toolkitLanguage);
        // Ids without a file must leave the built-in text in place, even though qlm-en.lng lies in
        // the folder.
        if (c.file)
            EXPECT_STREQ(c.file, GetLangString(1));
        else
            EXPECT_STREQ(L"Sync", GetLangString(1));
    }
}

TEST_F(LanguageFile, MissingLanguageFileStillSetsToolkitLanguage)
{
    g_toolkitLanguage = 0;
    // The folder exists but is empty. The toolkit language depends on the id alone, so it is set
    // although no text could be loaded.
    LoadLanguageFromFolder(m_dir.Path(), 1034, RecordToolkitLanguage);
    EXPECT_EQ(3082, g_toolkitLanguage);
    EXPECT_FALSE(HasLoadedTexts());
    EXPECT_STREQ(L"Sync", GetLangString(1));
    // Without a folder nothing is read, and a null setter is allowed.
    g_toolkitLanguage = 0;
    LoadLanguageFromFolder(L"", 2070, RecordToolkitLanguage);
    EXPECT_EQ(1046, g_toolkitLanguage);
    LoadLanguageFromFolder(m_dir.Path(), 1031, nullptr);
    EXPECT_FALSE(HasLoadedTexts());
}

TEST_F(LanguageFile, FolderIsBesideTheExecutable)
{
    wchar_t exe[MAX_PATH] = {0};
    ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
    std::wstring expected = exe;
    // Cuts off the backslash and the file name: C:\bin\test.exe becomes C:\bin. A backslash has to
    // be present, because resize throws when find_last_of finds none.
    expected.resize(expected.find_last_of(L'\\'));
    EXPECT_EQ(expected + L"\\Languages", LanguageFolder());
}

// Seeded mutations of a valid file through both readers: no crash, every
// loaded text and name comes from at most 257 bytes.
TEST_F(LanguageFile, DamagedFilesNeverBreakTheReaders)
{
    const std::string valid = std::string(kBom) +
                              "#LanguageName=D\xC3\xA9mo\n#ID=1031\n0=Synchronisieren\n1=Sync\n25 =  Start\r\n"
                              "2001=&Datei \xE2\x82\xAC \xF0\x9F\x98\x80\n137=Neustart\n";
    // Each run takes a new seed, so repeated runs cover different damage. A failure prints the
    // seed through the trace; putting that number here replays the same rounds.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const std::wstring path = m_dir / L"fuzz.lng";
    for (int round = 0; round < 2500; ++round) {
        std::string bytes = valid;
        // One to six changes are applied on top of each other, so a later one may hit bytes that
        // an earlier one inserted.
        const int mutations = 1 + static_cast<int>(random() % 6);
        for (int m = 0; m < mutations; ++m) {
            // An earlier cut at offset 0 may have left nothing, and a remainder by zero is
            // undefined. Inserting at 0 is still valid then, while the cases that touch an
            // existing byte check for emptiness themselves.
            const size_t at = bytes.empty() ? 0 : random() % bytes.size();
            switch (random() % 7) {
            case 0:  // bit flip
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 1:  // cut the file
                bytes.resize(at);
                break;
            case 2:  // drop a line break
                // Only a line break at or behind the offset is removed, which joins two lines. If
                // there is none, this change does nothing.
                if (!bytes.empty() && bytes.find('\n', at) != std::string::npos)
                    bytes.erase(bytes.find('\n', at), 1);
                break;
            case 3: {  // a long run of multi-byte characters
                // The first three are whole characters of two, three and four bytes. The last two
                // are single bytes that are not valid UTF-8 on their own.
                static const char* kChars[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xFF"};
                std::string run;
                // Up to 399 characters of four bytes make 1596 bytes, enough to cross the 257-byte
                // limit several times, at a different place within a character each time.
                const size_t count = random() % 400;
                const char* ch = kChars[random() % 5];
                for (size_t i = 0; i < count; ++i)
                    run += ch;
                bytes.insert(at, run);
                break;
            }
            case 4:  // a stray byte-order mark
                bytes.insert(at, kBom);
                break;
            case 5:  // a huge number
                // One to 60 equal digits followed by "=": short runs are usable ids, while from
                // ten digits on they can pass the 32-bit range, as 3333333333 does.
                bytes.insert(at, std::string(1 + random() % 60, static_cast<char>('0' + random() % 10)) + "=");
                break;
            default:  // a long line of ASCII with a CR inside
                // The CR is dropped while reading and does not count toward the limit, so the "="
                // joins the letters before it.
                bytes.insert(at, std::string(random() % 600, 'k') + "\r=" + std::string(random() % 300, '#'));
                break;
            }
        }
        ASSERT_TRUE(qlmtest::WriteFileBytes(path, bytes));
        FreeLanguageTable();
        LanguageFileReport report;
        // Damaged content must not make the load fail. Broken lines are skipped or reported, and
        // the result is still true.
        ASSERT_TRUE(LoadLanguageFile(path, &report)) << "round " << round;
        // Texts can be looked up only by id, so the ids are gathered from the damaged bytes. The
        // bound of 257 holds for characters too: a UTF-8 sequence never gives more UTF-16 units
        // than it has bytes, as four bytes give two.
        for (const auto& entry : LoadedEntries(CandidateIds(bytes)))
            ASSERT_LE(entry.second.size(), 257u) << "round " << round;
        ASSERT_LE(LoadedLanguageName().size(), 257u) << "round " << round;
        // Lines count from 1, so a 0 or a negative number would mean an issue without a place in
        // the file.
        for (const SLanguageLineIssue& issue : report)
            ASSERT_GE(issue.Line, 1) << "round " << round;
        int32_t id = 0;
        std::wstring name;
        // The header reader goes over the same damaged file, so each round tests both readers on
        // the same bytes.
        ASSERT_TRUE(ReadLanguageFileHeader(path, id, name)) << "round " << round;
        ASSERT_LE(name.size(), 257u) << "round " << round;
    }
}

}  // namespace
