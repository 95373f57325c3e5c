// CArray, CList, CMap, the non-template collections and the typed wrappers.
#include "ArchiveTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using namespace mfctest;

namespace {
// Exercises the array, list and map classes: growth, removal, iteration order, refused indexes and
// the exact bytes they write to an archive. Stored runs a storing lambda and returns the bytes as
// hex, Load feeds hex to a loading lambda, and ArchiveCause returns the cause of the archive
// exception thrown inside its lambda. KeysInOrder and Items flatten a container into a vector, so
// one comparison checks both content and order. The expected bytes are little-endian behind a
// leading count, so they change with the size of an element.
template <class F>
bool ThrowsInvalidArg(F f)
{
    try {
        f();
    } catch (CException* e) {
        // The kind is read before Delete, as the exception object must not be touched afterwards.
        bool right = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)) != FALSE;
        e->Delete();
        return right;
    }
    // Reached when f throws nothing. Another kind of CException also gives false, and exceptions
    // not derived from it pass through to the test.
    return false;
}

// The CString member means that elements must be copied and destroyed properly; moving raw bytes
// into a second array would not do.
struct Record {
    int id;
    CString name;
};

// KEY and VALUE cannot be deduced from the map, so callers have to name them.
template <class MAP, class KEY, class VALUE>
std::vector<KEY> KeysInOrder(const MAP& map)
{
    std::vector<KEY> keys;
    // An empty map starts at NULL and gives an empty vector. GetNextAssoc fills key and value and
    // moves pos on, to NULL after the last pair.
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        KEY key;
        VALUE value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

template <class ARRAY>
std::vector<int> Items(const ARRAY& array)
{
    std::vector<int> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i]);
    return items;
}
}  // namespace

TEST(Array, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(-1, a.GetUpperBound());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, a.Add(i * 10));
    EXPECT_EQ(5, a.GetSize());
    EXPECT_EQ(5, a.GetCount());
    EXPECT_EQ(4, a.GetUpperBound());

    // Two copies of 7 go in front of index 1, pushing 10 to index 3.
    a.InsertAt(1, 7, 2);
    EXPECT_EQ((std::vector<int>{0, 7, 7, 10, 20, 30, 40}), Items(a));
    a.RemoveAt(0, 3);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), Items(a));
    // The size is 4, so an insert at 6 grows the array to 7 and fills the gap at 4 and 5 with
    // zeros.
    a.InsertAt(6, 99);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 0, 0, 99}), Items(a));
    a.SetAt(4, 5);
    a[5] = 6;
    a.ElementAt(0) = 1;
    EXPECT_EQ((std::vector<int>{1, 20, 30, 40, 5, 6, 99}), Items(a));

    CArray<int, int> b;
    b.Add(-1);
    b.Add(-2);
    // Append returns the index of the first added element, which is the old size, 7.
    EXPECT_EQ(7, a.Append(b));
    a.InsertAt(0, &b);
    EXPECT_EQ((std::vector<int>{-1, -2, 1, 20, 30, 40, 5, 6, 99, -1, -2}), Items(a));
    // Inserting the array into itself doubles it from 11 to 22, so the source has to be read
    // before elements shift. The copy starts at index 3 with -1, and the old a[3], 20, moves to 3
    // + 11 = 14.
    a.InsertAt(3, &a);
    EXPECT_EQ(22, a.GetSize());
    EXPECT_EQ(-1, a[3]);
    EXPECT_EQ(20, a[3 + 11]);

    b.Copy(a);
    EXPECT_EQ(Items(a), Items(b));
    a.SetSize(2, 16);
    EXPECT_EQ((std::vector<int>{-1, -2}), Items(a));
    // Growing again must not bring back old values: indexes 2 and 3 held 1 and -1 before the cut
    // to 2 and now read 0.
    a.SetSize(4);
    EXPECT_EQ((std::vector<int>{-1, -2, 0, 0}), Items(a));
    a.FreeExtra();
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(Array, IndexesOutOfRangeThrowInvalidArg)
{
    CArray<int, int> a;
    a.Add(1);
    // The const reference selects the const overloads, which have their own range check to test.
    const CArray<int, int>& ca = a;
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { ca.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a[1] = 2; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { (void)ca[5]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(2, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.ElementAt(-1); }));
    // Index 0 is valid, but 0 + 2 runs past the size of 1.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(0, 2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAtGrow(-1, 0); }));
    // Appending an array to itself is refused, unlike inserting it into itself in the test above.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.Append(a); }));
    // None of the refused calls may have changed the array.
    EXPECT_EQ(1, a.GetSize());
}

TEST(Array, HoldsStructsByValue)
{
    CArray<Record, const Record&> records;
    Record r{1, L"first"};
    records.Add(r);
    r.name = L"changed";
    EXPECT_STREQ(L"first", (LPCWSTR)records[0].name);
    // Adding an element of the array itself survives the reallocation.
    for (int i = 0; i < 100; ++i)
        records.Add(records[0]);
    EXPECT_EQ(101, records.GetSize());
    EXPECT_STREQ(L"first", (LPCWSTR)records[100].name);

    CArray<Record, const Record&> copy(records);
    copy[0].name = L"copy";
    EXPECT_STREQ(L"first", (LPCWSTR)records[0].name);
    // 101 - 50 leaves 51 records, so 50 is the last valid index.
    records.RemoveAt(0, 50);
    EXPECT_EQ(51, records.GetSize());
    EXPECT_STREQ(L"first", (LPCWSTR)records[50].name);
}

TEST(Array, SerializesCountAndRawElements)
{
    CDWordArray pairs;
    pairs.Add(1);
    pairs.Add(0x01020304);
    // The count comes first as two bytes, then each DWORD with its low byte first, so 0x01020304
    // becomes 04030201.
    EXPECT_EQ(NoSpaces("0200 01000000 04030201"), Stored([&](CArchive& ar) { pairs.Serialize(ar); }));

    struct Pair {
        int code;
        BYTE flag;
    };
    CArray<Pair, const Pair&> items;
    items.Add(Pair{-1, 1});
    std::string hex = Stored([&](CArchive& ar) { items.Serialize(ar); });
    // Four bytes of int, one of flag and three of padding make a Pair of 8, so the hex has 2 * (2
    // + 8) = 20 digits.
    EXPECT_EQ(2u * (2 + sizeof(Pair)), hex.size());
    // Compares 7 bytes: count, -1 and flag. The padding behind them is written too but has no
    // fixed value.
    EXPECT_EQ("0100ffffffff01", hex.substr(0, 14));

    Load("0300 01000000 02000000 03000000", [](CArchive& ar) {
        CDWordArray back;
        // Loading replaces what is there: the size afterwards is 3, not 4.
        back.Add(77);
        back.Serialize(ar);
        EXPECT_EQ(3, back.GetSize());
        EXPECT_EQ(3u, back[2]);
    });
    // A count of ffff says that the real one follows in four bytes, here 0x00FFFFFF or 16,777,215
    // elements. A single element follows, so loading must end with endOfFile.
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([] {
                  Load("ffff ffffff00 01000000", [](CArchive& ar) {
                      CDWordArray back;
                      back.Serialize(ar);
                  });
              }));
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([] {
                  Load("0300 01000000 02000000", [](CArchive& ar) {
                      CDWordArray back;
                      back.Serialize(ar);
                  });
              }));

    CStringArray texts;
    texts.Add(L"a");
    texts.Add(CString());
    // fffeff marks a UTF-16 string, followed by its length in characters. The empty string is the
    // mark and a zero length.
    EXPECT_EQ(NoSpaces("0200 fffeff01 6100 fffeff00"), Stored([&](CArchive& ar) { texts.Serialize(ar); }));
    // The second string has no mark: 01 is its length and 7a the single byte of "z". Both forms
    // can stand in one array.
    Load("0200 fffeff01 6100 017a", [](CArchive& ar) {
        CStringArray back;
        back.Serialize(ar);
        ASSERT_EQ(2, back.GetSize());
        EXPECT_STREQ(L"a", (LPCWSTR)back[0]);
        EXPECT_STREQ(L"z", (LPCWSTR)back[1]);
    });
    EXPECT_TRUE(texts.IsKindOf(RUNTIME_CLASS(CStringArray)));
}

TEST(List, LinksInOrder)
{
    CList<int, int> list(10);
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    POSITION four = list.AddTail(4);
    list.InsertBefore(four, 3);
    list.InsertAfter(four, 5);
    // With NULL as the position, InsertBefore adds at the head and InsertAfter at the tail.
    list.InsertBefore(NULL, 0);
    list.InsertAfter(NULL, 6);
    EXPECT_EQ(7, list.GetCount());

    std::vector<int> forward, backward;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        forward.push_back(list.GetNext(pos));
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        backward.push_back(list.GetPrev(pos));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), forward);
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2, 1, 0}), backward);

    EXPECT_EQ(two, list.Find(2));
    // Find starts behind the given position, so the element at two is not found from two.
    EXPECT_EQ(nullptr, list.Find(2, two));
    EXPECT_EQ(four, list.Find(4, two));
    EXPECT_EQ(nullptr, list.Find(42));
    EXPECT_EQ(two, list.FindIndex(2));
    // Seven elements have the indexes 0 to 6, so 7 is the first one out of range.
    EXPECT_EQ(nullptr, list.FindIndex(7));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    list.SetAt(two, 20);
    EXPECT_EQ(20, list.GetAt(two));
    list.RemoveAt(two);
    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(6, list.RemoveTail());
    EXPECT_EQ(1, list.GetHead());
    EXPECT_EQ(5, list.GetTail());
    EXPECT_EQ(4, list.GetCount());

    CList<int, int> other;
    other.AddTail(8);
    other.AddTail(9);
    list.AddTail(&other);
    list.AddHead(&other);
    // Adding the list to itself must stop at the 8 elements it had at the start, or the loop would
    // chase its own tail. The result has 16.
    list.AddTail(&list);
    forward.clear();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        forward.push_back(list.GetNext(pos));
    EXPECT_EQ((std::vector<int>{8, 9, 1, 3, 4, 5, 8, 9, 8, 9, 1, 3, 4, 5, 8, 9}), forward);

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(NULL); }));
}

TEST(List, SerializesEachElement)
{
    CList<WORD, WORD> list;
    list.AddTail(1);
    list.AddTail(0x0203);
    std::string hex = Stored([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(NoSpaces("0200 0100 0302"), hex);
    Load(hex, [](CArchive& ar) {
        CList<WORD, WORD> back;
        back.Serialize(ar);
        EXPECT_EQ(2, back.GetCount());
        EXPECT_EQ(0x0203, back.GetTail());
    });
}

TEST(Map, IteratesInClassicBucketOrder)
{
    // A UINT key goes to bucket (key >> 4) % table size, with 17 buckets by default. 0x110 >> 4 is
    // 17 and gives 0, 0x120 >> 4 is 18 and gives 1.
    CMap<UINT, UINT, int, int> map;
    for (UINT key : {0x10u, 0x20u, 0x110u, 0x120u})
        map[key] = (int)key;
    EXPECT_EQ(17u, map.GetHashTableSize());
    // 0x110 -> bucket 0; 0x10 and 0x120 -> bucket 1 (newest first); 0x20 -> 2.
    EXPECT_EQ((std::vector<UINT>{0x110, 0x120, 0x10, 0x20}), (KeysInOrder<decltype(map), UINT, int>(map)));

    CMapStringToPtr names;
    for (LPCWSTR key : {L"a", L"b", L"ab", L"q"})
        names.SetAt(key, (void*)key);
    // h = h*33 + ch: "ab" 3299 % 17 = 1, "q" 11, "a" 12, "b" 13.
    std::vector<CString> keys = KeysInOrder<CMapStringToPtr, CString, void*>(names);
    ASSERT_EQ(4u, keys.size());
    EXPECT_STREQ(L"ab", (LPCWSTR)keys[0]);
    EXPECT_STREQ(L"q", (LPCWSTR)keys[1]);
    EXPECT_STREQ(L"a", (LPCWSTR)keys[2]);
    EXPECT_STREQ(L"b", (LPCWSTR)keys[3]);
    // 'a' is 97 and 'b' 98, so 97 * 33 + 98 = 3299. Both key types must hash alike, or an entry
    // stored under a CString could not be found by a plain string.
    EXPECT_EQ(3299u, HashKey<LPCWSTR>(L"ab"));
    EXPECT_EQ(3299u, HashKey<const CString&>(CString(L"ab")));

    // Handles and negative integers hash the same way.
    CMap<HWND, HWND, int, int> windows;
    windows.InitHashTable(17);
    windows[(HWND)0x20] = 2;     // bucket 2
    windows[(HWND)0x10010] = 1;  // 0x1001 % 17 = 0
    EXPECT_EQ((std::vector<HWND>{(HWND)0x10010, (HWND)0x20}),
              (KeysInOrder<decltype(windows), HWND, int>(windows)));
    // The shift keeps the sign: -1 >> 4 stays -1, and -20 >> 4 rounds down to -2, which is
    // 0xFFFFFFFE.
    EXPECT_EQ(0xFFFFFFFFu, HashKey<int>(-1));
    EXPECT_EQ(0xFFFFFFFEu, HashKey<int>(-20));
}

TEST(Map, LooksUpInsertsAndRemoves)
{
    CMap<int, int, CString, const CString&> map(10);
    EXPECT_TRUE(map.IsEmpty());
    CString value;
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_FALSE(map.RemoveKey(1));

    map.SetAt(1, L"one");
    map[2] = L"two";
    // Reading an absent key through operator[] inserts it with an empty value, which is why the
    // count becomes 3. Lookup adds nothing.
    EXPECT_STREQ(L"", (LPCWSTR)map[3]);
    EXPECT_EQ(3, map.GetCount());
    EXPECT_TRUE(map.Lookup(2, value));
    EXPECT_STREQ(L"two", (LPCWSTR)value);
    map.SetAt(2, L"deux");
    EXPECT_EQ(3, map.GetCount());
    EXPECT_STREQ(L"deux", (LPCWSTR)map[2]);
    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_FALSE(map.Lookup(2, value));
    EXPECT_EQ(2, map.GetCount());

    // Many keys in few buckets, then a bigger table: nothing is lost.
    CMap<int, int, int, int> many;
    many.InitHashTable(3, FALSE);
    for (int i = 0; i < 200; ++i)
        many[i * 7] = i;
    EXPECT_EQ(3u, many.GetHashTableSize());
    // A key's bucket depends on the table size, so the 200 entries must be spread anew over 101
    // buckets.
    many.InitHashTable(101);
    EXPECT_EQ(101u, many.GetHashTableSize());
    EXPECT_EQ(200, many.GetCount());
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        int v = -1;
        // Counts a key when it is found with its own value. v starts at -1, which no i equals.
        found += many.Lookup(i * 7, v) && v == i;
    }
    EXPECT_EQ(200, found);
    std::vector<int> keys = KeysInOrder<decltype(many), int, int>(many);
    EXPECT_EQ(200u, keys.size());
    many.RemoveAll();
    EXPECT_EQ(0, many.GetCount());
    EXPECT_EQ(nullptr, many.GetStartPosition());
}

TEST(Map, SerializesRawKeysAndValues)
{
    struct Placement {
        int values[8];
    };
    static_assert(sizeof(Placement) == 32, "32-byte record");
    CMap<HWND, HWND, Placement, Placement> anchors;
    anchors.InitHashTable(17);
    Placement p = {{1, 2, 3, 4, 5, 6, 7, 8}};
    anchors[(HWND)0x10010] = p;
    std::string hex = Stored([&](CArchive& ar) { anchors.Serialize(ar); });
    // A 2-byte count, an 8-byte handle and the 32-byte record; the handle's width makes this a
    // 64-bit expectation.
    EXPECT_EQ(2u * (2 + 8 + 32), hex.size());
    EXPECT_EQ(NoSpaces("0100 1000010000000000 01000000 02000000"), hex.substr(0, 2 * (2 + 8 + 8)));

    Load(hex, [](CArchive& ar) {
        CMap<HWND, HWND, Placement, Placement> back;
        back.Serialize(ar);
        Placement q = {};
        EXPECT_TRUE(back.Lookup((HWND)0x10010, q));
        EXPECT_EQ(8, q.values[7]);
    });

    // The CString key is written as a string with its mark and length, not as raw bytes like the
    // handle above.
    CMap<CString, LPCTSTR, DWORD, DWORD> named;
    named[L"k"] = 5;
    EXPECT_EQ(NoSpaces("0100 fffeff01 6b00 05000000"), Stored([&](CArchive& ar) { named.Serialize(ar); }));
}

namespace {
struct Item {
    int id;
};
}  // namespace

// The wrappers hand back Item* where the base classes hold void*, so ->id compiles without a cast.
// The runtime class stays that of the base.
TEST(TypedPtr, WrappersKeepTheirTypes)
{
    Item one{1}, two{2};

    CTypedPtrArray<CPtrArray, Item*> array;
    array.Add(&one);
    array.Add(&two);
    EXPECT_EQ(2, array.GetAt(1)->id);
    array[0] = &two;
    EXPECT_EQ(&two, array[0]);
    EXPECT_TRUE(array.IsKindOf(RUNTIME_CLASS(CPtrArray)));

    CTypedPtrList<CPtrList, Item*> list(10);
    list.AddTail(&one);
    list.AddHead(&two);
    EXPECT_EQ(2, list.GetHead()->id);
    POSITION pos = list.GetHeadPosition();
    // Skips the head, which is two, so the next call returns one.
    list.GetNext(pos);
    EXPECT_EQ(1, list.GetNext(pos)->id);
    EXPECT_EQ(&one, list.RemoveTail());
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CPtrList)));

    CTypedPtrMap<CMapPtrToWord, Item*, WORD> counts;
    counts.SetAt(&one, 3);
    counts[&two] = 4;
    WORD w = 0;
    EXPECT_TRUE(counts.Lookup(&one, w));
    EXPECT_EQ(3, w);
    Item* key = NULL;
    int seen = 0;
    for (POSITION p = counts.GetStartPosition(); p != NULL; ++seen)
        counts.GetNextAssoc(p, key, w);
    EXPECT_EQ(2, seen);

    CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
    byName.SetAt(L"one", &one);
    Item* found = NULL;
    EXPECT_TRUE(byName.Lookup(L"one", found));
    EXPECT_EQ(&one, found);
    // String keys are compared with case.
    EXPECT_FALSE(byName.Lookup(L"ONE", found));
    EXPECT_TRUE(byName.RemoveKey(L"one"));

    CMapWordToPtr byId;
    byId[0xE805] = &one;
    void* v = NULL;
    EXPECT_TRUE(byId.Lookup(0xE805, v));
    EXPECT_EQ(&one, v);
    CMapPtrToPtr ptrs;
    ptrs[&one] = &two;
    EXPECT_TRUE(ptrs.Lookup(&one, v));
    EXPECT_EQ(&two, v);
}
