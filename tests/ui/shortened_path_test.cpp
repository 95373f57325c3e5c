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
        {L"D:\\Work\\Projects\\Reports\\2026\\left", 4, L"D:\\\x2026\\left"},
        // A trailing separator stays.
        {L"D:\\Work\\Projects\\Reports\\", Characters(L"D:\\\x2026\\Reports\\"), L"D:\\\x2026\\Reports\\"},
        // A network path keeps its server and share.
        {L"\\\\server\\share\\a\\b\\c\\last", Characters(L"\\\\server\\share\\\x2026\\c\\last"),
         L"\\\\server\\share\\\x2026\\c\\last"},
        // A remote path keeps its scheme and host.
        {L"sftp://user@host/home/user/a/b/last", Characters(L"sftp://user@host/\x2026/b/last"),
         L"sftp://user@host/\x2026/b/last"},
        // Nothing between the start and the last part: whole; one part
        // there can give way.
        {L"D:\\" L"averyveryverylongfoldername", 10, L"D:\\averyveryverylongfoldername"},
        {L"D:\\one\\two", 5, L"D:\\\x2026\\two"},
        // A backup's sources joined by bars are several paths: whole.
        {L"C:\\photos\\2026 | C:\\music\\all", 10, L"C:\\photos\\2026 | C:\\music\\all"},
    };
    for (const SShortCase& c : cases)
        EXPECT_EQ(c.Shown, ShortenPathToWidth(c.Path, c.Width, Characters))
            << WideToUtf8(c.Path) << " in " << c.Width;
}

TEST(ShortenedPath, PathsAlikeButForTheirEndStayApart)
{
    const std::wstring left = L"D:\\Work\\Projects\\Reports\\2026\\left";
    const std::wstring right = L"D:\\Work\\Projects\\Reports\\2026\\right";
    for (int width = 8; width < Characters(left); ++width) {
        const std::wstring shownLeft = ShortenPathToWidth(left, width, Characters);
        const std::wstring shownRight = ShortenPathToWidth(right, width, Characters);
        EXPECT_NE(shownLeft, shownRight) << width;
        EXPECT_EQ(0u, shownLeft.find(L"D:\\")) << width;
        EXPECT_EQ(shownLeft.size() - 5, shownLeft.rfind(L"\\left")) << width;
    }
}

}  // namespace

// The results' root row names both sides: each keeps its start and its last
// part, and a short side gives what it does not need to the long one.
TEST(ShortenedPath, APairOfPathsSharesTheRoomAndKeepsBothEnds)
{
    const std::wstring left = L"D:\\Work\\Projects\\Reports\\2026\\left";
    const std::wstring right = L"D:\\Work\\Projects\\Reports\\2026\\right";
    const std::wstring whole = left + L", " + right;
    EXPECT_EQ(whole, ShortenPathPairToWidth(left, right, Characters(whole), Characters));
    for (int width = 20; width < Characters(whole); ++width) {
        const std::wstring shown = ShortenPathPairToWidth(left, right, width, Characters);
        const size_t comma = shown.find(L", ");
        ASSERT_NE(std::wstring::npos, comma) << width;
        EXPECT_EQ(0u, shown.find(L"D:\\")) << width;
        EXPECT_EQ(comma - 5, shown.rfind(L"\\left", comma)) << width;
        EXPECT_EQ(comma + 2, shown.find(L"D:\\", comma)) << width;
        EXPECT_EQ(shown.size() - 6, shown.rfind(L"\\right")) << width;
        if (width >= Characters(L"D:\\\x2026\\left, D:\\\x2026\\right"))
            EXPECT_LE(Characters(shown), width) << width;
    }
    // A short left side stays whole; the long right side takes the rest.
    const std::wstring shortLeft = L"D:\\left";
    const std::wstring shown = ShortenPathPairToWidth(shortLeft, right, Characters(L"D:\\left, D:\\Work\\\x2026\\2026\\right"), Characters);
    EXPECT_EQ(L"D:\\left, D:\\Work\\\x2026\\2026\\right", shown);
}
