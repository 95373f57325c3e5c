// The Modified cell's two times in a narrow column: each keeps the part that
// tells them apart instead of the same cut start of a date.
#include <gtest/gtest.h>

#include <string>

#include "FittedTimePair.h"
#include "TextConvert.h"

namespace {

// Every character one unit wide.
int Characters(const std::wstring& text) { return static_cast<int>(text.size()); }

TEST(FittedTimePair, EachTimeKeepsWhatTellsTheTwoApart)
{
    const struct {
        const wchar_t* Left;
        const wchar_t* Right;
        int Room;  // on each side, in characters
        const wchar_t* ShownLeft;
        const wchar_t* ShownRight;
    } cases[] = {
        // Room for both: whole.
        {L"12/18/2026 10:24:09 AM", L"12/19/2026 9:02:51 PM", 22, L"12/18/2026 10:24:09 AM", L"12/19/2026 9:02:51 PM"},
        // Other days: the dates; the same day: the times of day.
        {L"12/18/2026 10:24:09 AM", L"12/19/2026 10:24:09 AM", 21, L"12/18/2026", L"12/19/2026"},
        {L"12/18/2026 10:24:09 AM", L"12/18/2026 9:02:51 PM", 12, L"10:24:09 AM", L"9:02:51 PM"},
        // Alike to the second (equal files): the date.
        {L"12/18/2026 10:24:09 AM", L"12/18/2026 10:24:09 AM", 12, L"12/18/2026", L"12/18/2026"},
        // One side without the item: the other's date.
        {L"-", L"12/18/2026 10:24:09 AM", 12, L"-", L"12/18/2026"},
        {L"12/18/2026 10:24:09 AM", L"-", 12, L"12/18/2026", L"-"},
        {L"N/A", L"N/A", 2, L"N/A", L"N/A"},
        // As the cell gives them: with the blanks around its bar.
        {L"12/18/2026 10:24:09 AM ", L" 12/18/2026 9:02:51 PM", 12, L"10:24:09 AM", L"9:02:51 PM"},
        {L"- ", L" 12/18/2026 10:24:09 AM", 12, L"-", L"12/18/2026"},
    };
    for (const auto& c : cases) {
        std::wstring left = c.Left, right = c.Right;
        FitTimePair(left, right, c.Room, c.Room, Characters);
        EXPECT_EQ(c.ShownLeft, left) << WideToUtf8(c.Left) << " | " << WideToUtf8(c.Right) << " in " << c.Room;
        EXPECT_EQ(c.ShownRight, right) << WideToUtf8(c.Left) << " | " << WideToUtf8(c.Right) << " in " << c.Room;
    }
}

}  // namespace
