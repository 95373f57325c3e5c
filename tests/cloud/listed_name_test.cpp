// The names of listed entries: UTF-8 decoded, anything else given a readable
// form that cannot be taken for another name.
#include "ListedName.h"

#include <gtest/gtest.h>

#include <string>

TEST(ListedName, Utf8IsDecodedAndOtherBytesAreWrittenReadably)
{
    struct {
        std::string Bytes;
        bool Utf8;
        std::wstring Name;
    } cases[] = {
        {"plain.txt", true, L"plain.txt"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80.txt", true, L"caf\x00e9 \xD83D\xDE00.txt"},
        {"a\\b", true, L"a\\b"},  // UTF-8, refused later as a name like any other '\'
        {"caf\xE9.txt", false, L"caf\\xE9.txt"},  // Latin-1
        {"\xC3\xA9-\xE9", false, L"\x00e9-\\xE9"},  // the UTF-8 part still decoded
        {"a\\b\xFF", false, L"a\\x5Cb\\xFF"},  // a '\' beside other bytes is written too
        {"\xC0\xAF", false, L"\\xC0\\xAF"},  // the long form of '/'
        {"\xED\xA0\x80", false, L"\\xED\\xA0\\x80"},  // a surrogate
        {"\xF4\x90\x80\x80", false, L"\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"x\xE5\x90", false, L"x\\xE5\\x90"},  // a sequence cut short
    };
    for (const auto& c : cases) {
        std::wstring name;
        EXPECT_EQ(c.Utf8, DecodeListedName(c.Bytes, name)) << c.Bytes;
        EXPECT_EQ(c.Utf8, IsValidUtf8(c.Bytes)) << c.Bytes;
        EXPECT_EQ(c.Name, name) << c.Bytes;
    }
    // Bytes that spell out another name's readable form get one of their own.
    std::wstring spelled;
    EXPECT_FALSE(DecodeListedName("caf\\xE9.txt\xFF", spelled));
    EXPECT_EQ(L"caf\\x5CxE9.txt\\xFF", spelled);
}
