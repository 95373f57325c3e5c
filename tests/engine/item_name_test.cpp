// An item's name: kept in a run's arena or on the heap, read like text.
#include <gtest/gtest.h>

#include <string>

#include "ItemArena.h"
#include "ItemName.h"

// A name in the arena that is copied, or given other text, leaves copies of
// its own that outlive the arena; text taken from the name itself survives
// being assigned to it.
TEST(ItemName, CopiesAndNewTextOutliveTheArena)
{
    CItemName copied;
    CItemName kept;
    CItemName renamed;
    {
        CItemArena arena;
        CItemName inArena;
        ASSERT_TRUE(inArena.SetInArena(arena, L"report 2024.txt", 15));
        EXPECT_EQ(L"report 2024.txt", inArena);
        copied = inArena;
        kept = CItemName(inArena);
        ASSERT_TRUE(renamed.SetInArena(arena, L"draft.txt", 9));
        renamed = L"final.txt";  // a heap copy from now on
        inArena.SetInArena(arena, L"", 0);
        EXPECT_TRUE(inArena.empty());
        EXPECT_STREQ(L"", inArena.c_str());
        arena.Release();
    }
    EXPECT_EQ(L"report 2024.txt", copied);
    EXPECT_EQ(std::wstring(L"report 2024.txt"), kept.str());
    EXPECT_EQ(L"final.txt", renamed);

    copied = copied.c_str() + 7;  // its own characters
    EXPECT_EQ(L"2024.txt", copied);
    copied = copied;
    EXPECT_EQ(L"2024.txt", copied);
    kept = std::wstring();
    EXPECT_TRUE(kept.empty());
    EXPECT_STREQ(L"", kept.c_str());
}

// Names order and compare as std::wstring does, embedded zeros included.
TEST(ItemName, ComparesAsText)
{
    const std::wstring texts[] = {L"", L"a", L"A", L"ab", L"a b", L"b", std::wstring(L"a\0b", 3), L"\u00e9t\u00e9"};
    for (const std::wstring& a : texts) {
        for (const std::wstring& b : texts) {
            const CItemName name(a);
            const int expected = a.compare(b);
            const int got = name.compare(b.data(), b.size());
            EXPECT_EQ(expected < 0, got < 0) << testing::PrintToString(a) << " " << testing::PrintToString(b);
            EXPECT_EQ(expected == 0, got == 0) << testing::PrintToString(a) << " " << testing::PrintToString(b);
            EXPECT_EQ(a == b, name == CItemName(b));
            EXPECT_EQ(a == b, name == b);
            EXPECT_EQ(a.size(), name.size());
        }
    }
}
