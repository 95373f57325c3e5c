// Which listed names may become part of a local path.
#include <gtest/gtest.h>

#include "EntryName.h"

TEST(EntryName, NamesWindowsWouldRefuseOrChangeAreUnsafe)
{
    // Local: a name ending in a dot or a blank is a real file, named literally.
    // Remote: such a name would become another file once written locally.
    struct SCase {
        std::wstring Name;
        bool SafeLocal;
        bool SafeRemote;
    };
    const SCase cases[] = {
        {L"file.txt", true, true},   {L"Caf\u00e9 \xD83D\xDE00", true, true}, {L".hidden", true, true},   {L"a b", true, true},
        {L"console", true, true},
        {L"", false, false},          {L".", false, false},     {L"..", false, false},    {L"a\\b", false, false},   {L"a/b", false, false},
        {L"a:b", false, false},       {L"a<b", false, false},   {L"a>b", false, false},   {L"a\"b", false, false},   {L"a|b", false, false},
        {L"a?", false, false},        {L"*", false, false},     {L"tab\there", false, false}, {std::wstring(L"nul\0x", 5), false, false},
        {L"dot.", true, false}, {L"blank ", true, false}, {L"d.t. ", true, false}, {L"CON", false, false},  {L"con.txt", false, false}, {L"Lpt9.log", false, false},
        {L"COM1 ", false, false},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.SafeLocal, IsSafeEntryName(c.Name)) << testing::PrintToString(c.Name);
        EXPECT_EQ(c.SafeRemote, IsSafeRemoteEntryName(c.Name)) << testing::PrintToString(c.Name);
    }
}
