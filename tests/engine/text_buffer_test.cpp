// The fixed-capacity text buffers every formatter writes into.
#include <gtest/gtest.h>

#include "TextBuffer.h"

TEST(TextBuffer, NewBufferIsEmptyAndZeroFilled)
{
    STextBuffer buffer(10);
    EXPECT_EQ(10u, buffer.Capacity);
    EXPECT_EQ(0u, buffer.Length);
    for (uint32_t i = 0; i < buffer.Capacity; ++i)
        EXPECT_EQ(L'\0', buffer.Text[i]);
}

TEST(TextBuffer, AppendCutsAtCapacityMinusOne)
{
    // The capacity includes the terminator, so 10 holds 9 characters. After "hello" there is room
    // for 4, so " world" goes in as " wor", and the result counts what was copied, not what was
    // offered.
    STextBuffer buffer(10);
    EXPECT_EQ(5u, buffer.Append(L"hello", 5));
    EXPECT_EQ(4u, buffer.Append(L" world", 6));
    EXPECT_STREQ(L"hello wor", buffer.c_str());
    EXPECT_EQ(9u, buffer.Length);
    // Full: nothing more goes in.
    EXPECT_EQ(0u, buffer.Append(L"x", 1));
    EXPECT_EQ(0u, buffer.AppendZ(L"x", 1));
    EXPECT_STREQ(L"hello wor", buffer.c_str());
}

TEST(TextBuffer, AppendOfNothingOrWithoutStorage)
{
    STextBuffer buffer(10);
    EXPECT_EQ(0u, buffer.Append(nullptr, 3));
    EXPECT_EQ(0u, buffer.Append(L"abc", 0));
    // With capacity 0 c_str() still has to give an empty string, not null.
    STextBuffer none(0);
    EXPECT_EQ(0u, none.Append(L"abc", 3));
    EXPECT_STREQ(L"", none.c_str());
}

TEST(TextBuffer, AppendZTerminatesAfterOverwrite)
{
    STextBuffer buffer(10);
    buffer.Append(L"abcdef", 6);
    // The old characters stay behind the new length. "X" replaces the 'c', and without a new
    // terminator the text would read "abXdef".
    buffer.Length = 2;  // a writer that shortened the text by hand
    buffer.AppendZ(L"X", 1);
    EXPECT_STREQ(L"abX", buffer.c_str());
}

TEST(TextBuffer, NarrowAssignClearsFirst)
{
    STextBufferA buffer(6);
    EXPECT_EQ(5u, buffer.Assign("abcdefgh", 8));
    EXPECT_STREQ("abcde", buffer.c_str());
    EXPECT_EQ(2u, buffer.Assign("xy", 2));
    EXPECT_STREQ("xy", buffer.c_str());
    EXPECT_EQ(2u, buffer.Length);
    // Position 3 held 'd' after the first call and lies behind the terminator of "xy", so a zero
    // here shows that the old text was cleared.
    EXPECT_EQ('\0', buffer.Text[3]);
}
