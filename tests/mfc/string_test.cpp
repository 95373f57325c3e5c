// CString and CStringA behaviour, including MS-CRT formatting and resources.
#include <afx.h>
#include <gtest/gtest.h>
#include "ResourceTestSupport.h"

TEST(String, ConstructsFromEverySource)
{
    EXPECT_STREQ(L"", (LPCWSTR)CString());
    EXPECT_STREQ(L"abc", (LPCWSTR)CString(L"abc"));
    EXPECT_STREQ(L"abc", (LPCWSTR)CString("abc"));
    // The count limits how much of the source is taken: 2 of 6 characters.
    EXPECT_STREQ(L"ab", (LPCWSTR)CString(L"abcdef", 2));
    EXPECT_STREQ(L"xxx", (LPCWSTR)CString(L'x', 3));
    EXPECT_STREQ(L"", (LPCWSTR)CString(L'x', 0));
    // The cast picks the string pointer overload; a null pointer gives an empty string.
    EXPECT_STREQ(L"", (LPCWSTR)CString((LPCWSTR)NULL));
    CString copy(CString(L"copy"));
    EXPECT_STREQ(L"copy", (LPCWSTR)copy);
    CString s;
    s = "narrow";
    EXPECT_EQ(6, s.GetLength());
    s = L'z';
    EXPECT_STREQ(L"z", (LPCWSTR)s);
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());
}

TEST(String, ConcatenatesAndCompares)
{
    CString a(L"Foo");
    CString b = a + L"Bar" + L'!';
    EXPECT_STREQ(L"FooBar!", (LPCWSTR)b);
    // The additions above build new strings, so a is still "Foo" here. The += lines below do
    // change it.
    EXPECT_STREQ(L"xFoo", (LPCWSTR)(L"x" + a));
    a += L"d";
    a += 'e';
    a += CString(L"f");
    EXPECT_STREQ(L"Foodef", (LPCWSTR)a);

    // The literal may stand on either side of the comparison.
    EXPECT_TRUE(CString(L"abc") == L"abc");
    EXPECT_TRUE(L"abc" == CString(L"abc"));
    EXPECT_TRUE(CString(L"abc") != CString(L"abd"));
    EXPECT_TRUE(CString(L"abc") < CString(L"abd"));
    EXPECT_TRUE(CString(L"b") > L"a");
    EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
    EXPECT_EQ(0, CString(L"ABC").CompareNoCase(L"abc"));
    EXPECT_NE(0, CString(L"ABC").Compare(L"abc"));
}

TEST(String, IndexesAreChecked)
{
    CString s(L"abc");
    EXPECT_EQ(L'b', s.GetAt(1));
    EXPECT_EQ(L'c', s[2]);
    s.SetAt(0, L'X');
    EXPECT_STREQ(L"Xbc", (LPCWSTR)s);
    // The string has 3 characters, so -1 lies before it and 4 lies past the terminator at index 3.
    for (int bad : {-1, 4}) {
        try {
            s.GetAt(bad);
            // Reached only when GetAt did not throw.
            ADD_FAILURE() << bad;
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
            // The exception is caught by pointer, so the handler has to release it through Delete.
            e->Delete();
        }
    }
}

TEST(String, FormatsWithWindowsRules)
{
    struct Case {
        const wchar_t* expected;
        CString actual;
    };
    // Passes its arguments on to a printf-style call, which does not convert them: their types
    // must match the format. 0xBEEFUL goes with %08lX and is padded to 0000BEEF.
    auto fmt = [](LPCWSTR format, auto... args) {
        CString s;
        s.Format(format, args...);
        return s;
    };
    // Among the rules checked, %S in a wide format takes a narrow string, and %I64d takes a 64-bit
    // integer.
    Case cases[] = {
        {L"Software\\Lorvane\\x\\Profiles\\p\\q",
         fmt(L"Software\\%s\\x\\Profiles\\%s\\%s", L"Lorvane", L"p", L"q")},
        {L"block_0x0000BEEF", fmt(L"block_0x%08lX", 0xBEEFUL)},
        {L"1,2,3,4,5,-6", fmt(L"%d,%d,%d,%d,%d,%d", 1, 2, 3, 4, 5, -6)},
        {L"msgbox-title-helpid-7-chksum-42", fmt(L"msgbox-%s-helpid-%d-chksum-%d", L"title", 7, 42)},
        {L"Toolbar #0000E805", fmt(L"Toolbar #%08X", 0xE805)},
        {L":12", fmt(L":%d", 12)},
        {L"narrow", fmt(L"%S", "narrow")},
        {L"-9000000000", fmt(L"%I64d", -9000000000LL)},
        {L"100%", fmt(L"%d%%", 100)},
        {L"", fmt(L"")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCWSTR)c.actual);

    CString grown;
    // A CString among variable arguments is cast to a plain pointer. The temporary lives until the
    // whole call is done. The length of 5000 shows that the result is not cut to a small buffer.
    grown.Format(L"%s", (LPCWSTR)CString(L'q', 5000));
    EXPECT_EQ(5000, grown.GetLength());
    // Appends to the existing text, so the last three characters are the final q and the new "-5".
    grown.AppendFormat(L"-%d", 5);
    EXPECT_STREQ(L"q-5", (LPCWSTR)grown.Right(3));
}

TEST(String, FindsAndSlices)
{
    // Positions: a 0, & 1, b 2, & 3, & 4, c 5, with a length of 6. A start at the end, past it or
    // below zero finds nothing.
    CString s(L"a&b&&c");
    EXPECT_EQ(1, s.Find(L'&'));
    EXPECT_EQ(3, s.Find(L'&', 2));
    EXPECT_EQ(-1, s.Find(L'&', 6));
    EXPECT_EQ(-1, s.Find(L'&', -1));
    EXPECT_EQ(3, s.Find(L"&&"));
    // From index 4 only "&c" is left, so the pair cannot match.
    EXPECT_EQ(-1, s.Find(L"&&", 4));
    EXPECT_EQ(-1, s.Find(L"x", 7));
    EXPECT_EQ(4, s.ReverseFind(L'&'));
    EXPECT_EQ(-1, s.ReverseFind(L'z'));
    // The earliest position in the string wins, not the first character of the set: b at 2 comes
    // before c at 5.
    EXPECT_EQ(2, s.FindOneOf(L"cb"));
    EXPECT_EQ(-1, s.FindOneOf(L"xyz"));

    CString t(L"abcdef");
    EXPECT_STREQ(L"cdef", (LPCWSTR)t.Mid(2));
    EXPECT_STREQ(L"cd", (LPCWSTR)t.Mid(2, 2));
    EXPECT_STREQ(L"ef", (LPCWSTR)t.Mid(4, 100));
    EXPECT_STREQ(L"", (LPCWSTR)t.Mid(10));
    // A negative start counts as 0 and the count stays 2. A negative count, as in the next line,
    // gives an empty string.
    EXPECT_STREQ(L"ab", (LPCWSTR)t.Mid(-3, 2));
    EXPECT_STREQ(L"", (LPCWSTR)t.Mid(1, -1));
    EXPECT_STREQ(L"abc", (LPCWSTR)t.Left(3));
    EXPECT_STREQ(L"abcdef", (LPCWSTR)t.Left(30));
    EXPECT_STREQ(L"", (LPCWSTR)t.Left(-1));
    EXPECT_STREQ(L"def", (LPCWSTR)t.Right(3));
    EXPECT_STREQ(L"abcdef", (LPCWSTR)t.Right(30));
    // Takes the leading run of characters from the set, in whatever order the set lists them, and
    // stops at c.
    EXPECT_STREQ(L"ab", (LPCWSTR)t.SpanIncluding(L"ba"));
    EXPECT_STREQ(L"abc", (LPCWSTR)t.SpanExcluding(L"dx"));
}

TEST(String, EditsReturnCounts)
{
    CString s(L"&File &Edit");
    EXPECT_EQ(2, s.Remove(L'&'));
    EXPECT_STREQ(L"File Edit", (LPCWSTR)s);
    EXPECT_EQ(0, s.Remove(L'&'));

    CString r(L"a.b.c");
    EXPECT_EQ(2, r.Replace(L'.', L'/'));
    EXPECT_STREQ(L"a/b/c", (LPCWSTR)r);
    // The replacement is longer than the match, so the string grows from 5 to 7 characters. A null
    // replacement, below, removes the matches.
    EXPECT_EQ(2, r.Replace(L"/", L"::"));
    EXPECT_STREQ(L"a::b::c", (LPCWSTR)r);
    EXPECT_EQ(2, r.Replace(L"::", NULL));
    EXPECT_STREQ(L"abc", (LPCWSTR)r);
    // An empty search text matches nothing; the string stays as it is.
    EXPECT_EQ(0, r.Replace(L"", L"x"));
    CString overlap(L"aaa");
    // Matches do not overlap: the first takes indexes 0 and 1, the search goes on at 2, and the
    // single a left there stays.
    EXPECT_EQ(1, overlap.Replace(L"aa", L"b"));
    EXPECT_STREQ(L"ba", (LPCWSTR)overlap);

    CString i(L"ac");
    // Insert returns the new length, and its index is clamped to the string: 99 appends and -5
    // puts the text in front. "ac" becomes "abc", "abcde" and "_abcde".
    EXPECT_EQ(3, i.Insert(1, L'b'));
    EXPECT_EQ(5, i.Insert(99, L"de"));
    EXPECT_EQ(6, i.Insert(-5, L"_"));
    EXPECT_STREQ(L"_abcde", (LPCWSTR)i);
    // Delete returns the length that is left, not the number removed. A count past the end stops
    // there, and in the last call the index -3 counts as 0 and removes one character.
    EXPECT_EQ(4, i.Delete(0, 2));
    EXPECT_STREQ(L"bcde", (LPCWSTR)i);
    EXPECT_EQ(2, i.Delete(2, 99));
    EXPECT_EQ(1, i.Delete(-3));
    EXPECT_STREQ(L"c", (LPCWSTR)i);
}

TEST(String, TrimsAndChangesCase)
{
    EXPECT_STREQ(L"x y", (LPCWSTR)CString(L" \t x y \r\n").Trim());
    EXPECT_STREQ(L"x  ", (LPCWSTR)CString(L"  x  ").TrimLeft());
    EXPECT_STREQ(L"  x", (LPCWSTR)CString(L"  x  ").TrimRight());
    EXPECT_STREQ(L"x", (LPCWSTR)CString(L"--x--").Trim(L'-'));
    // The argument is a set of characters, not a prefix: the leading - and . both go, and the trim
    // stops at x.
    EXPECT_STREQ(L"x.-", (LPCWSTR)CString(L"-.x.-").TrimLeft(L".-"));
    EXPECT_STREQ(L"-.x", (LPCWSTR)CString(L"-.x.-").TrimRight(L".-"));
    EXPECT_STREQ(L"", (LPCWSTR)CString(L"   ").Trim());
    // Letters outside ASCII change case too.
    EXPECT_STREQ(L"abc\x00E4", (LPCWSTR)CString(L"AbC\x00C4").MakeLower());
    EXPECT_STREQ(L"ABC\x00C4", (LPCWSTR)CString(L"abc\x00E4").MakeUpper());
    EXPECT_STREQ(L"cba", (LPCWSTR)CString(L"abc").MakeReverse());
}

TEST(String, BuffersAreWrittenDirectly)
{
    CString s(L"keep");
    // The buffer keeps the current text and has room for at least 10 characters. ReleaseBuffer
    // must follow the writing, because it finds the new length from the terminator.
    LPWSTR p = s.GetBuffer(10);
    EXPECT_EQ(0, wcscmp(p, L"keep"));
    wcscpy(p, L"written");
    s.ReleaseBuffer();
    EXPECT_STREQ(L"written", (LPCWSTR)s);
    EXPECT_EQ(7, s.GetLength());

    // Asking for less than the current 7 characters does not shorten the text. The null written at
    // index 1 does, once the buffer is released.
    p = s.GetBuffer(3);
    p[1] = 0;
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(L"w", (LPCWSTR)s);

    // The four characters are copied without a terminator, so the length is given on release; 3
    // keeps "abc".
    p = s.GetBufferSetLength(4);
    memcpy(p, L"abcd", 4 * sizeof(WCHAR));
    s.ReleaseBuffer(3);
    EXPECT_STREQ(L"abc", (LPCWSTR)s);

    CString fromApi;
    DWORD n = GetEnvironmentVariableW(L"QLM_SOURCE_DIR", fromApi.GetBuffer(MAX_PATH), MAX_PATH);
    fromApi.ReleaseBuffer();
    // The API returns the length without the terminator, which must agree with what ReleaseBuffer
    // counted.
    EXPECT_EQ((int)n, fromApi.GetLength());
}

TEST(String, LoadsFromTheResourceHandle)
{
    CString s(L"unchanged");
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_STREQ(L"One", (LPCWSTR)s);
    // String resources are stored in blocks of 16. ID 17 gives 17 / 16 + 1 = block 2, and 31 is
    // the last entry of that block.
    EXPECT_TRUE(s.LoadString(17));
    EXPECT_STREQ(L"Seventeen in block two", (LPCWSTR)s);
    EXPECT_TRUE(s.LoadString(31));
    EXPECT_STREQ(L"Last of block two", (LPCWSTR)s);
    // ID 2 falls in the same block as ID 1 but has no text, while 5000 lies far from the other
    // IDs. A failed load leaves the previous text in place.
    EXPECT_FALSE(s.LoadString(2));
    EXPECT_FALSE(s.LoadString(5000));
    EXPECT_STREQ(L"Last of block two", (LPCWSTR)s);

    // The pointer carries a small integer instead of an address, and the constructor loads the
    // string with that ID.
    CString byId(MAKEINTRESOURCEW(1));
    EXPECT_STREQ(L"One", (LPCWSTR)byId);

    CString formatted;
    // The unsigned argument selects the overload that takes its format from a string resource.
    formatted.Format(100u, 3, L"ten");
    EXPECT_STREQ(L"Value 3 of ten", (LPCWSTR)formatted);

    // With the resource handle swapped to a module without our strings.
    mfctest::ForeignResources foreign;
    CString other;
    // The same ID loaded above, so it is the swapped handle that makes the difference.
    EXPECT_FALSE(other.LoadString(17));
}

TEST(StringA, ConvertsThroughTheAnsiCodePage)
{
    CStringA narrow("Class");
    EXPECT_EQ(5, narrow.GetLength());
    CString wide(narrow);
    EXPECT_STREQ(L"Class", (LPCWSTR)wide);
    // Wide text converts to narrow here, the opposite way to the conversion above.
    CStringA back(CString(L"Back"));
    EXPECT_STREQ("Back", (LPCSTR)back);
    EXPECT_TRUE(back == "Back");
    narrow += "es";
    EXPECT_STREQ("Classes", (LPCSTR)narrow);
    LPSTR p = narrow.GetBuffer(20);
    strcpy(p, "x");
    narrow.ReleaseBuffer();
    EXPECT_EQ(1, narrow.GetLength());
}
