// The JSON reader and the escaping of texts written into JSON.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "TextConvert.h"
#include "jsonxx.h"

using jsonxx::Array;
using jsonxx::Boolean;
using jsonxx::Null;
using jsonxx::Number;
using jsonxx::Object;
using jsonxx::WString;

namespace {

// A real first page of a folder listing.
const char kListing[] =
    "{\"entries\": [{\".tag\": \"folder\", \"name\": \"Photos\", \"path_lower\": \"/photos\", \"path_display\": "
    "\"/Photos\", \"id\": \"id:a4ayc_80_OEAAAAAAAAAXw\"}, {\".tag\": \"file\", \"name\": \"Caf\\u00e9 \\ud83d\\ude00.txt\", "
    "\"path_lower\": \"/caf\\u00e9 \\ud83d\\ude00.txt\", \"id\": \"id:a4ayc_80_OEAAAAAAAAAYg\", \"client_modified\": "
    "\"2015-05-12T15:50:38Z\", \"server_modified\": \"2015-05-12T15:50:38Z\", \"rev\": \"a1c10ce0dd78\", \"size\": "
    "7212, \"is_downloadable\": true, \"content_hash\": "
    "\"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\"}], \"cursor\": "
    "\"ZtkX9_EHj3x7PMkVuFIhwKYXEpwpLwyxp9vMKomUhllil9q7eWiAu\", \"has_more\": true}";

}  // namespace

TEST(JsonReader, ReadsEachKindOfValueAsTheProvidersWriteThem)
{
    // Number is compared for NUMBER_ rows and Wide for WSTRING_ rows; in the rows of other kinds
    // the 0 and the empty text are fillers, and the kind alone is checked.
    struct SCase {
        const char* Text;
        const char* Key;
        jsonxx::EKind Kind;
        double Number;
        std::wstring Wide;
    };
    // Several rows hold text that strict JSON refuses but the reader must take: single quotes, a
    // leading plus sign, a trailing comma in an array or object, and a // comment. An unknown
    // escape keeps its backslash, so \q reads as two characters. When a key occurs twice the later
    // value wins, even if it is of another kind: 1 is replaced by "later".
    const SCase cases[] = {
        {"{\"a\": 'single'}", "a", jsonxx::WSTRING_, 0, L"single"},
        {"{\"a\": \"double\"}", "a", jsonxx::WSTRING_, 0, L"double"},
        {"{\"a\": 1e3}", "a", jsonxx::NUMBER_, 1000, L""},
        {"{\"a\": -2.5}", "a", jsonxx::NUMBER_, -2.5, L""},
        {"{\"a\": +7}", "a", jsonxx::NUMBER_, 7, L""},
        {"{\"a\": 12345678901234}", "a", jsonxx::NUMBER_, 12345678901234.0, L""},
        {"{\"a\": true}", "a", jsonxx::BOOL_, 0, L""},
        {"{\"a\": null}", "a", jsonxx::NULL_, 0, L""},
        {"{\"a\": [1, 2,]}", "a", jsonxx::ARRAY_, 0, L""},
        {"{\"a\": {\"b\": 1,}}", "a", jsonxx::OBJECT_, 0, L""},
        {"{\"a\": \"\xE2\x82\xAC\"}", "a", jsonxx::WSTRING_, 0, L"\x20AC"},
        // Four UTF-8 bytes become a surrogate pair, never one folded unit.
        {"{\"a\": \"\xF0\x9F\x98\x80\"}", "a", jsonxx::WSTRING_, 0, L"\xD83D\xDE00"},
        {"{\"a\": \"\\ud83d\\ude00\"}", "a", jsonxx::WSTRING_, 0, L"\xD83D\xDE00"},
        {"{\"a\": \"\\b\\f\\n\\r\\t\\/\\\\\\\"\"}", "a", jsonxx::WSTRING_, 0, L"\b\f\n\r\t/\\\""},
        {"{\"a\": 'it\\'s'}", "a", jsonxx::WSTRING_, 0, L"it's"},
        {"{\"a\": \"\\q\"}", "a", jsonxx::WSTRING_, 0, L"\\q"},
        {"{// a comment\n \"a\": 5}", "a", jsonxx::NUMBER_, 5, L""},
        {"{\"a\": 1, \"a\": \"later\"}", "a", jsonxx::WSTRING_, 0, L"later"},
    };
    for (const SCase& c : cases) {
        Object object;
        ASSERT_TRUE(object.parse(c.Text)) << c.Text;
        const auto& map = object.kv_map();
        // Stops the test on a missing key, so that at() below is not called without an entry to
        // find.
        ASSERT_EQ(1u, map.count(c.Key)) << c.Text;
        const jsonxx::Value& value = *map.at(c.Key);
        // The kind is read from the stored value itself, because a getter for the wrong kind
        // answers with an empty value and would not show the difference.
        EXPECT_EQ(c.Kind, value.kind()) << c.Text;
        if (c.Kind == jsonxx::NUMBER_) {
            EXPECT_DOUBLE_EQ(c.Number, object.get<Number>(c.Key)) << c.Text;
        }
        if (c.Kind == jsonxx::WSTRING_) {
            EXPECT_EQ(c.Wide, object.get<WString>(c.Key)) << c.Text;
        }
    }
}

TEST(JsonReader, ArraysKeepOrderAndReadAnEmptySlotAsNull)
{
    Object object;
    ASSERT_TRUE(object.parse("{\"list\": [\"a\",, \"b\"], \"empty\": [], \"none\": {}}"));
    // The slot between the two commas counts as an element, so "b" is at index 2 and the size is
    // 3. The trailing comma in the table of values above adds no such slot in an object or ends
    // the array.
    Array& list = object.get<Array>("list");
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(L"a", list.get<WString>(0));
    EXPECT_TRUE(list.has<Null>(1));
    EXPECT_EQ(L"b", list.get<WString>(2));
    EXPECT_TRUE(object.get<Array>("empty").empty());
    EXPECT_TRUE(object.get<Object>("none").empty());
}

TEST(JsonReader, KeysAreUtf8WithEscapesCombinedIntoCharacters)
{
    Object object;
    // The first key is a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is F0 9F
    // 98 80 in UTF-8. Half a pair has no UTF-8 form, so each lone half becomes U+FFFD (EF BF BD).
    // The x after the low half must survive, which also keeps the third and fourth keys distinct.
    ASSERT_TRUE(object.parse("{\"\\ud83d\\ude00\": 1, \"\\u00e9\": 2, \"\\ud83d\": 3, \"\\ude00x\": 4, \"\xC3\xA9t\xC3\xA9\": 5}"));
    EXPECT_TRUE(object.has<Number>("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(object.has<Number>("\xC3\xA9"));
    EXPECT_TRUE(object.has<Number>("\xEF\xBF\xBD"));   // a lone high surrogate
    EXPECT_TRUE(object.has<Number>("\xEF\xBF\xBDx"));  // a lone low surrogate
    EXPECT_TRUE(object.has<Number>("\xC3\xA9t\xC3\xA9"));
}

TEST(JsonReader, KeysAreOrderedBytewise)
{
    Object object;
    // Byte values decide the order, not the order in the text: B is 0x42 and comes before a, which
    // is 0x61, and "a" comes before "ab" because a prefix sorts first.
    ASSERT_TRUE(object.parse("{\"b\": 1, \"ab\": 2, \"a\": 3, \"B\": 4}"));
    std::string order;
    for (const auto& pair : object.kv_map()) order += pair.first + ",";
    EXPECT_EQ("B,a,ab,b,", order);
}

TEST(JsonReader, MalformedTextFailsWithoutCrashOrHang)
{
    // Two of these fail for reasons that are easy to miss: "[1]" is valid JSON, but an Object
    // needs braces at the top level, and 1e999 is well formed but too large for a double.
    const char* bad[] = {"", "{", "[1]", "{\"a\" 1}", "{\"a\": \"open", "{\"a\": 1e999}",
                         "{\"a\": [1, 2}", "{a: 1}", "{\"a\": tru}"};
    for (const char* text : bad) {
        Object object;
        EXPECT_FALSE(object.parse(text)) << text;
    }
    // A missing value ends the members, as a trailing comma does.
    Object lenient;
    EXPECT_TRUE(lenient.parse("{\"a\": }"));
    EXPECT_TRUE(lenient.empty());
    // Deep nesting fails instead of exhausting the stack.
    Object deep;
    EXPECT_FALSE(deep.parse("{\"a\": " + std::string(100000, '[')));
    // The limit on depth must leave room for ordinary nesting. The first brace and the 100 added
    // ones make 101 open objects, hence the 101 closing braces. The same Object is used again
    // after the failed parse, so a failure must not spoil the next parse.
    std::string nested = "{\"a\": ";
    for (int i = 0; i < 100; ++i) nested += "{\"a\": ";
    nested += "1" + std::string(101, '}');
    EXPECT_TRUE(deep.parse(nested));
}

TEST(JsonReader, EveryPrefixAndRandomDamageOfAListingParsesToTrueOrFalse)
{
    const std::string listing = kListing;
    {
        Object object;
        ASSERT_TRUE(object.parse(listing));
        Array& entries = object.get<Array>("entries");
        ASSERT_EQ(2u, entries.size());
        Object& file = entries.get<Object>(1);
        EXPECT_EQ(std::wstring(L"Caf\xE9 \xD83D\xDE00.txt"), file.get<WString>("name"));
        EXPECT_EQ(7212, file.get<Number>("size"));
        EXPECT_TRUE(object.get<Boolean>("has_more"));
    }
    // The listing ends with the brace that closes its outermost object, so each shorter prefix,
    // from the empty text on, is incomplete and has to fail. The full length is left out because
    // it parses.
    for (size_t n = 0; n < listing.size(); ++n) {
        Object object;
        EXPECT_FALSE(object.parse(listing.substr(0, n))) << n;
    }
    // The fixed seed gives the same sequence of damage in every run; how far the test gets in it
    // depends on the speed of the machine.
    std::mt19937 random(20240514);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::string damaged = listing;
        // One to four writes. Two may hit the same position, or write the byte that was already
        // there, so a damaged text can still be valid and the result of the parse can't be
        // predicted.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        Object object;
        object.parse(damaged);  // either result; it must return
        ++rounds;
    }
    // Shows that the time limit did not end the loop after a handful of slow parses.
    EXPECT_GT(rounds, 100);
}

TEST(JsonReader, AFailedPreconditionGivesAnEmptyValueAndGoesOn)
{
    Object object;
    ASSERT_TRUE(object.parse("{\"n\": 5, \"s\": \"x\", \"o\": {\"k\": 1}}"));
    EXPECT_EQ(L"", object.get<WString>("missing"));
    // The key exists but holds a string, and that is answered like a missing key: with the empty
    // value of the type asked for, here 0.
    EXPECT_EQ(0, object.get<Number>("s"));
    EXPECT_TRUE(object.get<Array>("n").empty());
    EXPECT_TRUE(object.get<Object>("missing").empty());
    EXPECT_EQ(L"x", object.get<WString>("s"));
    // An object asked for as an array gives an empty array, and index 3 of that gives 0 in turn,
    // so chained reads need no check between them.
    Array& none = object.get<Array>("o");
    EXPECT_EQ(0, none.get<Number>(3));
}

TEST(JsonEscape, EscapesQuoteBackslashSlashAndControlCharacters)
{
    // JSON allows a bare slash, but the writer escapes it, so expected texts elsewhere must
    // contain the backslash too.
    EXPECT_EQ("\\/", jsonxx::escape_string("/"));
    EXPECT_EQ("\\u0001", jsonxx::escape_string("\x01"));
    EXPECT_EQ("a\\\"b\\\\c\\n\\r\\t\\b\\f", jsonxx::escape_string("a\"b\\c\n\r\t\b\f"));
    EXPECT_EQ("caf\xC3\xA9", jsonxx::escape_string("caf\xC3\xA9"));

    // Every escaped text reads back as what the engine makes of the input.
    std::string all = "\"\\/";
    // Starts at 0, so the text has a NUL in the middle. It is appended character by character
    // because a C string would end there, and both escaping and parsing have to carry on past it.
    for (int c = 0; c < 32; ++c) all += static_cast<char>(c);
    all += "caf\xC3\xA9 \xF0\x9F\x98\x80 end";
    Object object;
    ASSERT_TRUE(object.parse("{\"v\": \"" + jsonxx::escape_string(all) + "\"}"));
    EXPECT_EQ(Utf8ToWide(all), object.get<WString>("v"));
}
