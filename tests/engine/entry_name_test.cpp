// Which listed names may become part of a local path.
#include <gtest/gtest.h>

#include "EntryName.h"

TEST(EntryName, NamesWindowsWouldRefuseOrChangeAreUnsafe)
{
    struct SCase {
        std::wstring Name;
        bool Safe;
    };
    const SCase cases[] = {
        {L"file.txt", true},   {L"Caf\u00e9 \xD83D\xDE00", true}, {L".hidden", true},   {L"a b", true},
        {L"console", true},
        {L"", false},          {L".", false},     {L"..", false},    {L"a\\b", false},   {L"a/b", false},
        {L"a:b", false},       {L"a<b", false},   {L"a>b", false},   {L"a\"b", false},   {L"a|b", false},
        {L"a?", false},        {L"*", false},     {L"tab\there", false}, {std::wstring(L"nul\0x", 5), false},
        {L"dot.", false},      {L"blank ", false}, {L"CON", false},  {L"con.txt", false}, {L"Lpt9.log", false},
        {L"COM1 ", false},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.Safe, IsSafeEntryName(c.Name)) << testing::PrintToString(c.Name);
}
