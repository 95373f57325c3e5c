// The names of the program's own temporary files: what makes them, and the
// exact test that tells them from a user's files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TemporaryName.h"

TEST(TemporaryName, OnlyTheExactFormIsTheProgramsOwn)
{
    struct SCase {
        const wchar_t* Name;
        bool Own;
    };
    const SCase cases[] = {
        {L"~qlm0123abcd.tmp", true},
        {L"~qlm00000000.tmp", true},
        {L"~qlmffffffff.tmp", true},
        {L"~qlm.tmp", false},
        {L"~qlm0123abc.tmp", false},      // seven digits
        {L"~qlm0123abcde.tmp", false},    // nine digits
        {L"~qlm0123abcg.tmp", false},     // not hexadecimal
        {L"~qlm0123ABCD.tmp", false},     // digits in another case than made
        {L"~QLM0123abcd.tmp", false},
        {L"~qlm0123abcd.TMP", false},
        {L"~qlm0123abcd.tmp ", false},
        {L"~qlm0123abcd.tmp.txt", false},
        {L"x~qlm0123abcd.tmp", false},
        {L"~qlm0123abcd.old", false},     // a file's old version set aside
        {L"~qlm_5F3A1B2C", false},
        {L"~lock.report.docx#", false},
        {L"~$report.docx", false},
        {L"", false},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.Own, IsTemporaryName(c.Name)) << std::wstring(c.Name).size();
}

TEST(TemporaryName, NewNamesAreTheProgramsOwnAndDiffer)
{
    std::set<std::wstring> names;
    for (int i = 0; i < 10000; ++i) {
        const std::wstring name = NewTemporaryName();
        ASSERT_TRUE(IsTemporaryName(name)) << i;
        names.insert(name);
    }
    EXPECT_EQ(10000u, names.size());
}

TEST(TemporaryName, SetAsideNamesAreNeverTakenForTemporaryOnes)
{
    for (int i = 0; i < 100; ++i) {
        const std::wstring name = NewSetAsideName();
        EXPECT_EQ(16u, name.size());
        EXPECT_EQ(0u, name.find(L"~qlm"));
        EXPECT_FALSE(IsTemporaryName(name)) << i;
    }
}
