// UTF-8 <-> UTF-16 conversion and the trimming helpers.
#include <gtest/gtest.h>

#include <string>

#include "TextConvert.h"

namespace {

std::wstring FromBytes(const std::string& bytes)
{
    // Utf8ToWide appends to its output, so the helper starts from an empty string to return the
    // conversion alone.
    std::wstring out;
    Utf8ToWide(bytes.data(), static_cast<int32_t>(bytes.size()), out);
    return out;
}

std::string ToBytes(const std::wstring& text)
{
    std::string out;
    WideToUtf8(text.data(), static_cast<int32_t>(text.size()), out);
    return out;
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::wstring text;
};

// Broken input has fixed results too. A lead byte without a valid sequence is kept as the
// character of the same value, and a stray continuation byte is skipped: C0 AF gives U+00C0 and no
// slash. A four-byte sequence past U+10FFFF becomes a single U+FFFD.
TEST(Utf8ToWide, DecodesEveryLength)
{
    // Some literals are split, as in "\xA9" "b", because a hexadecimal escape takes in every
    // hexadecimal digit after it. In the row of surrogate halves, ED A0 BD decodes to D83D and ED
    // B8 80 to DE00, which side by side form a valid pair.
    const Utf8Case cases[] = {
        {"ascii", "abc", L"abc"},
        {"two bytes", "\xC3\xA9", L"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
        {"four bytes as a pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"highest code point", "\xF4\x8F\xBF\xBF", L"\xDBFF\xDFFF"},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", L"a\u00E9\u20AC\xD83D\xDE00z"},
        {"lone lead at end", "ab\xC3", L"ab\u00C3"},
        {"stray continuation", "a\xA9" "b", L"ab"},
        {"lead without continuation", "\xC3" "A", L"\u00C3" L"A"},
        {"cut four-byte sequence", "\xF0\x9F\x98", L"\u00F0"},  // the lead kept, the strays skipped
        {"invalid lead bytes", "\xF8\xFF", L"\u00F8\u00FF"},
        {"old writer's surrogate halves join", "\xED\xA0\xBD\xED\xB8\x80", L"\xD83D\xDE00"},
        {"overlong slash", "a\xC0\xAF" "b", L"a\u00C0" L"b"},
        {"overlong NUL", "\xC0\x80", L"\u00C0"},
        {"overlong three-byte", "\xE0\x80\xAF", L"\u00E0"},
        {"overlong four-byte", "\xF0\x80\x80\xAF", L"\u00F0"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD"},
    };
    for (const Utf8Case& c : cases)
        EXPECT_EQ(c.text, FromBytes(c.bytes)) << c.name;
}

TEST(Utf8ToWide, AppendsAndIgnoresEmptyOrNegativeLength)
{
    // Starts with text, so that a conversion which replaced the output instead of appending would
    // show.
    std::wstring out = L"x";
    Utf8ToWide("abc", 0, out);
    Utf8ToWide("abc", -5, out);
    EXPECT_EQ(L"x", out);
    Utf8ToWide("abc", 2, out);  // reads nothing beyond the range
    EXPECT_EQ(L"xab", out);
}

TEST(WideToUtf8, EncodesEveryLength)
{
    EXPECT_EQ("abc", ToBytes(L"abc"));
    EXPECT_EQ("\xC3\xA9", ToBytes(L"\u00E9"));
    EXPECT_EQ("\xE2\x82\xAC", ToBytes(L"\u20AC"));
    // The pair joins to one code point, 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, written in four
    // bytes and not as three for each half.
    EXPECT_EQ("\xF0\x9F\x98\x80", ToBytes(L"\xD83D\xDE00"));
    // U+07FF is the last code point that fits two bytes, and U+FFFF on the next line the last that
    // fits three.
    EXPECT_EQ("\xDF\xBF", ToBytes(L"\u07FF"));
    EXPECT_EQ("\xEF\xBF\xBF", ToBytes(L"\uFFFF"));
    // A lone surrogate cannot form a pair: written on its own.
    EXPECT_EQ("\xED\xA0\xBD" "a", ToBytes(L"\xD83D" L"a"));
}

TEST(Utf8, RoundTripsNamesWithEmoji)
{
    const std::wstring names[] = {
        L"plain.txt",
        L"caf\u00E9 \u20AC \u65E5\u672C",
        L"photo \xD83D\xDE00.jpg",
        L"\xD83C\xDF89\xD83D\xDE00\xD83D\xDCC1",
        L"",
    };
    for (const std::wstring& name : names)
        EXPECT_EQ(name, FromBytes(ToBytes(name)));
    // Uses the overloads that return a new string instead of appending to one.
    EXPECT_EQ(L"\xD83D\xDE00", Utf8ToWide(WideToUtf8(std::wstring(L"\xD83D\xDE00"))));
}

// Every trailing occurrence goes, not just one, so a text made of nothing else ends up empty.
// Separators inside the text stay.
TEST(Trim, TrailingChar)
{
    std::wstring path = L"D:\\Data\\\\";
    TrimTrailingChar(path, L'\\');
    EXPECT_EQ(L"D:\\Data", path);
    std::wstring slashes = L"///";
    TrimTrailingChar(slashes, L'/');
    EXPECT_EQ(L"", slashes);
    std::wstring untouched = L"/a/b";
    TrimTrailingChar(untouched, L'/');
    EXPECT_EQ(L"/a/b", untouched);
}

// Only the start is trimmed: the blanks between the letters and at the end remain.
TEST(Trim, LeadingCharA)
{
    std::string text = "   x y ";
    TrimLeadingCharA(text, ' ');
    EXPECT_EQ("x y ", text);
    std::string only = "////";
    TrimLeadingCharA(only, '/');
    EXPECT_EQ("", only);
}

TEST(Trim, LeadingSlashes)
{
    std::wstring a = L"//a/b";
    TrimLeadingSlashes(a);
    EXPECT_EQ(L"a/b", a);
    std::wstring b = L"a//b";
    TrimLeadingSlashes(b);
    EXPECT_EQ(L"a//b", b);
    std::wstring c = L"/";
    TrimLeadingSlashes(c);
    EXPECT_EQ(L"", c);
}

// Each row is mapped in both directions, so it also shows that characters already in the wanted
// case, digits, dots and blanks stay as they are.
TEST(CaseMapping, EveryCharacterNotOnlyAToZ)
{
    struct SCase {
        const wchar_t* Text;
        const wchar_t* Upper;
        const wchar_t* Lower;
    };
    const SCase cases[] = {
        {L"", L"", L""},
        {L"File 01.TXT", L"FILE 01.TXT", L"file 01.txt"},
        {L"\u00FCn\u00EFc\u00F6d\u00E9", L"\u00DCN\u00CFC\u00D6D\u00C9", L"\u00FCn\u00EFc\u00F6d\u00E9"},
        // ASCII letters before the first other character are mapped as well.
        {L"ab\u00C4cD", L"AB\u00C4CD", L"ab\u00E4cd"},
        {L"\u0436\u0416 Temp", L"\u0416\u0416 TEMP", L"\u0436\u0436 temp"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(c.Upper, ToUpperText(c.Text));
        EXPECT_EQ(c.Lower, ToLowerText(c.Text));
    }
}

}  // namespace
