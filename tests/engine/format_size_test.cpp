// Byte counts as the results views and summaries show them.
#include <gtest/gtest.h>

#include "FormatSize.h"

namespace {

// Checks a byte formatter against a table of sizes with their expected text, then with a buffer
// that already holds text and with one too small for the result.
struct SizeCase {
    int64_t bytes;
    const wchar_t* text;
};

TEST(FormatSize, PicksUnitByMagnitudeAndKeepsSign)
{
    // KB divides by 1024 and rounds, so 999999 gives 976.56 and shows as 977 KB; MB starts at
    // 1000000 and divides by that.
    const SizeCase cases[] = {
        {0, L"0 B"},
        {1023, L"1023 B"},
        {1024, L"1 KB"},
        {999999, L"977 KB"},
        {1000000, L"1.00 MB"},
        {1500000, L"1.50 MB"},
        {999999999, L"1000.00 MB"},
        {1000000000, L"1.00 GB"},
        {2500000000LL, L"2.50 GB"},
        {-2048, L"-2 KB"},
        {-1023, L"-1023 B"},
        {-1000000, L"-1.00 MB"},
    };
    for (const SizeCase& c : cases) {
        STextBuffer buffer(50);
        EXPECT_STREQ(c.text, FormatSize(&c.bytes, buffer)) << c.bytes;
        EXPECT_EQ(wcslen(c.text), buffer.Length);
    }
}

TEST(FormatSize, ClearsPreviousTextAndCutsAtCapacity)
{
    STextBuffer buffer(50);
    buffer.Append(L"old text that is longer", 23);
    int64_t bytes = 5;
    EXPECT_STREQ(L"5 B", FormatSize(&bytes, buffer));

    STextBuffer small(4);
    // The full text would be 1.00 MB; capacity 4 leaves three characters and the terminator.
    bytes = 1000000;
    EXPECT_STREQ(L"1.0", FormatSize(&bytes, small));
}

}  // namespace
