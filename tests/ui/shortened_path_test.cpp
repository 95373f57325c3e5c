// Paths shortened in their middle: the start (drive, server and share, or
// scheme and host) and the last part stay whole, the parts nearest the end
// come first, and paths alike but for their end stay apart.
#include <gtest/gtest.h>

#include <string>

#include "ShortenedPath.h"
#include "TextConvert.h"

namespace {

// Every character one unit wide.
int Characters(const std::wstring& text) { return static_cast<int>(text.size()); }

struct SShortCase {
    const wchar_t* Path;
    int Width;  // in characters
    const wchar_t* Shown;
};

template <size_t N>
void ExpectShown(const SShortCase (&cases)[N])
{
    for (const SShortCase& c : cases)
        EXPECT_EQ(c.Shown, ShortenPathToWidth(c.Path, c.Width, Characters)) << WideToUtf8(c.Path) << " in " << c.Width;
}

TEST(ShortenedPath, TheStartAndTheLastPartStayWhole)
{
    const SShortCase cases[] = {
        // Fits: whole.
        {L"D:\\Work\\left", 40, L"D:\\Work\\left"},
        {L"D:\\Work\\Projects\\Reports\\2026\\left", Characters(L"D:\\Work\\Projects\\Reports\\2026\\left"),
         L"D:\\Work\\Projects\\Reports\\2026\\left"},
        // One part more at the end, then one at the front, while they fit.
        {L"D:\\Work\\Projects\\Reports\\2026\\left", Characters(L"D:\\Work\\\x2026\\2026\\left"),
         L"D:\\Work\\\x2026\\2026\\left"},
        {L"D:\\Work\\Projects\\Reports\\2026\\left", Characters(L"D:\\Work\\\x2026\\2026\\left") - 1,
         L"D:\\\x2026\\2026\\left"},
        {L"D:\\Work\\Projects\\Reports\\2026\\left", Characters(L"D:\\\x2026\\left"), L"D:\\\x2026\\left"},
        // Too narrow even for that: the shortest form, for the caller to cut.
        {L"D:\\Work\\Projects\\Reports\\2026\\left", 4, L"\x2026\\l\x2026t"},
        // A trailing separator stays.
        {L"D:\\Work\\Projects\\Reports\\", Characters(L"D:\\\x2026\\Reports\\"), L"D:\\\x2026\\Reports\\"},
        // A network path keeps its server and share.
        {L"\\\\server\\share\\a\\b\\c\\last", Characters(L"\\\\server\\share\\\x2026\\c\\last"),
         L"\\\\server\\share\\\x2026\\c\\last"},
        // A remote path keeps its scheme and host.
        {L"sftp://user@host/home/user/a/b/last", Characters(L"sftp://user@host/\x2026/b/last"),
         L"sftp://user@host/\x2026/b/last"},
        // One part between the start and the last part can give way.
        {L"D:\\one\\two", 5, L"\x2026\\two"},
        {L"D:\\one\\two", Characters(L"D:\\\x2026\\two"), L"D:\\\x2026\\two"},
        // A backup's sources joined by bars are several paths: whole.
        {L"C:\\photos\\2026 | C:\\music\\all", 10, L"C:\\photos\\2026 | C:\\music\\all"},
    };
    ExpectShown(cases);
}

// A last part too long to fit whole gives way in its middle too: its end
// stays in sight, beside the start while it keeps a few characters there,
// else after an ellipsis in the start's place.
TEST(ShortenedPath, ALongLastPartGivesWayInItsMiddle)
{
    const SShortCase cases[] = {
        {L"D:\\Work\\statement_draft_A", Characters(L"D:\\\x2026\\stateme\x2026_draft_A"),
         L"D:\\\x2026\\stateme\x2026_draft_A"},
        {L"D:\\Work\\statement_draft_A", Characters(L"D:\\\x2026\\stat\x2026" L"ft_A"),
         L"D:\\\x2026\\stat\x2026" L"ft_A"},
        {L"D:\\Work\\statement_draft_A", Characters(L"D:\\\x2026\\stat\x2026" L"ft_A") - 1, L"\x2026\\state\x2026" L"aft_A"},
        {L"D:\\Work\\statement_draft_A", Characters(L"\x2026\\s\x2026" L"A"), L"\x2026\\s\x2026" L"A"},
        {L"D:\\statement_draft_A", Characters(L"D:\\stat\x2026" L"ft_A"), L"D:\\stat\x2026" L"ft_A"},
        {L"D:\\Work\\statement_draft_A\\", Characters(L"D:\\\x2026\\stat\x2026" L"ft_A\\"),
         L"D:\\\x2026\\stat\x2026" L"ft_A\\"},
        // A server's long start gives way before its last folder does.
        {L"ftp://127.0.0.1:2121/reports/statement_draft_A", Characters(L"ftp://127.0.0.1:2121/\x2026/stat\x2026" L"ft_A"),
         L"ftp://127.0.0.1:2121/\x2026/stat\x2026" L"ft_A"},
        {L"ftp://127.0.0.1:2121/reports/statement_draft_A", 16, L"\x2026/statem\x2026" L"draft_A"},
    };
    ExpectShown(cases);
}

// Paths alike but for the end of a long last folder, local and on a
// server: at every width each shows its own end and fits.
TEST(ShortenedPath, PathsAlikeButForTheEndOfTheirLastFolderStayApart)
{
    for (const std::wstring start :
         {L"D:\\Work\\Projects\\Reports\\2026\\", L"ftp://127.0.0.1:2121/reports/2026/"}) {
        const std::wstring a = start + L"consolidated_statement_draft_version_A";
        const std::wstring b = start + L"consolidated_statement_draft_version_B";
        for (int width = 6; width < Characters(a); ++width) {
            const std::wstring shownA = ShortenPathToWidth(a, width, Characters);
            const std::wstring shownB = ShortenPathToWidth(b, width, Characters);
            SCOPED_TRACE(WideToUtf8(shownA) + " in " + std::to_string(width));
            EXPECT_LE(Characters(shownA), width);
            EXPECT_EQ(shownA.size() - 2, shownA.rfind(L"_A"));
            EXPECT_EQ(shownB.size() - 2, shownB.rfind(L"_B"));
            EXPECT_EQ(shownA.substr(0, shownA.size() - 1), shownB.substr(0, shownB.size() - 1));
        }
    }
}

TEST(ShortenedPath, PathsAlikeButForTheirEndStayApart)
{
    const std::wstring left = L"D:\\Work\\Projects\\Reports\\2026\\left";
    const std::wstring right = L"D:\\Work\\Projects\\Reports\\2026\\right";
    for (int width = 6; width < Characters(left); ++width) {
        const std::wstring shownLeft = ShortenPathToWidth(left, width, Characters);
        const std::wstring shownRight = ShortenPathToWidth(right, width, Characters);
        EXPECT_NE(shownLeft, shownRight) << width;
        // The drive while the last folder fits beside it.
        if (width >= Characters(L"D:\\\x2026\\left")) {
            EXPECT_EQ(0u, shownLeft.find(L"D:\\")) << width;
        }
        EXPECT_EQ(shownLeft.size() - 5, shownLeft.rfind(L"\\left")) << width;
    }
}

}  // namespace

// The results' root row names both sides: each keeps its start and the end
// of its last part, and a short side gives what it does not need to the
// long one.
TEST(ShortenedPath, APairOfPathsSharesTheRoomAndKeepsBothEnds)
{
    const std::wstring left = L"D:\\Work\\Projects\\Reports\\2026\\left";
    const std::wstring right = L"D:\\Work\\Projects\\Reports\\2026\\right";
    const std::wstring whole = left + L", " + right;
    EXPECT_EQ(whole, ShortenPathPairToWidth(left, right, Characters(whole), Characters));
    for (int width = Characters(L"\x2026\\left, \x2026\\right"); width < Characters(whole); ++width) {
        const std::wstring shown = ShortenPathPairToWidth(left, right, width, Characters);
        const size_t comma = shown.find(L", ");
        ASSERT_NE(std::wstring::npos, comma) << width;
        EXPECT_LE(Characters(shown), width) << width;
        EXPECT_EQ(comma - 5, shown.rfind(L"\\left", comma)) << width;
        EXPECT_EQ(shown.size() - 6, shown.rfind(L"\\right")) << width;
        // The drives while the last folders fit beside them.
        if (width >= Characters(L"D:\\\x2026\\left, D:\\\x2026\\right")) {
            EXPECT_EQ(0u, shown.find(L"D:\\")) << width;
            EXPECT_EQ(comma + 2, shown.find(L"D:\\", comma)) << width;
        }
    }
    // Long last folders, one side on a server: the two ends show at every
    // width that holds a few characters of each.
    const std::wstring longLeft = L"D:\\Work\\Reports\\consolidated_statement_draft_version_A";
    const std::wstring longRight = L"ftp://127.0.0.1:2121/reports/consolidated_statement_draft_version_B";
    for (int width = Characters(L"\x2026\\c\x2026_A, \x2026/c\x2026_B"); width < Characters(longLeft + L", " + longRight);
         ++width) {
        const std::wstring shown = ShortenPathPairToWidth(longLeft, longRight, width, Characters);
        const size_t comma = shown.find(L", ");
        ASSERT_NE(std::wstring::npos, comma) << width;
        EXPECT_LE(Characters(shown), width) << width;
        EXPECT_EQ(comma - 2, shown.rfind(L"_A", comma)) << WideToUtf8(shown);
        EXPECT_EQ(shown.size() - 2, shown.rfind(L"_B")) << WideToUtf8(shown);
    }
    // A short left side stays whole; the long right side takes the rest.
    const std::wstring shortLeft = L"D:\\left";
    const std::wstring shown = ShortenPathPairToWidth(shortLeft, right, Characters(L"D:\\left, D:\\Work\\\x2026\\2026\\right"), Characters);
    EXPECT_EQ(L"D:\\left, D:\\Work\\\x2026\\2026\\right", shown);
}
