// CArchive: little-endian numbers, counts, the string form, class records
// and object references, byte for byte.
#include "ArchiveTestSupport.h"
#include <gtest/gtest.h>
#include <type_traits>

using namespace mfctest;

namespace archtest {

// Raised by each CNode construction, so a test can show that a refused class record was turned
// down before an object was made.
int g_nodesMade = 0;

// Two nodes can point at each other, which makes this the class for testing cycles. A node does
// not own m_pNext: there is no deleting destructor, so whoever loads a graph must delete each node
// once.
class CNode : public CObject {
    DECLARE_SERIAL(CNode)
public:
    CNode() { ++g_nodesMade; }
    DWORD m_value = 0;
    CNode* m_pNext = NULL;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value;
            // Storing the pointer runs the next node's Serialize inside this one. A cycle still
            // ends, because a node that is already known to the archive is written as its index
            // and not serialized again.
            ar << m_pNext;
        } else {
            ar >> m_value;
            // The extraction operator from DECLARE_SERIAL asks for a CNode, so a record of an
            // unrelated class is refused here instead of being stored through a wrong pointer
            // type. The order must mirror the storing branch, as the stream holds no field names.
            ar >> m_pNext;
        }
    }
};

class CLeaf : public CObject {
    DECLARE_SERIAL(CLeaf)
public:
    BYTE m_flag = 0;
    // Stays 0 until the object is loaded, then holds the schema found in the stream, which may
    // differ from the 3 the class is registered with.
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_flag;
        } else {
            // Taken before the fields, since a versionable class needs the stored schema to decide
            // which fields follow.
            m_loadedSchema = ar.GetObjectSchema();
            ar >> m_flag;
        }
    }
};

// Same stored name pattern but non-versionable schema 2.
class CStrict : public CObject {
    DECLARE_SERIAL(CStrict)
};

class CNoCreator : public CObject {
    // Registered below with a NULL creator: its name can be found in a stream, but no object can
    // be made from it.
    DECLARE_DYNAMIC(CNoCreator)
};

class CWindowish : public CObject {
    // Has a creator but no serial support, so it separates "can be created" from "can be loaded
    // from an archive".
    DECLARE_DYNCREATE(CWindowish)
};

// These registrations let the archive find a class by its stored name. The third argument is the
// schema: a plain number must match the stream exactly, while VERSIONABLE_SCHEMA lets other
// numbers through to Serialize.
IMPLEMENT_SERIAL(CNode, CObject, 1)
IMPLEMENT_SERIAL(CLeaf, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CStrict, CObject, 2)
IMPLEMENT_RUNTIMECLASS(CNoCreator, CObject, 1, NULL)
IMPLEMENT_DYNCREATE(CWindowish, CObject)

}  // namespace archtest
using namespace archtest;

TEST(Archive, NumbersAreLittleEndian)
{
    std::string hex = Stored([](CArchive& ar) {
        // The casts choose the overload and with it the width: 1, 2, 4, 4, 4, 4, 2 and 1 bytes,
        // then 4 and 8 for the floating-point values, 34 bytes in all. The WORD 0x0203 becomes 03
        // 02.
        ar << (BYTE)1 << (WORD)0x0203 << (DWORD)0x04050607 << (LONG)-1 << -2 << 5u << (short)-3 << true;
        ar << 1.5f << 2.0;
    });
    EXPECT_EQ(NoSpaces("01 0302 07060504 ffffffff feffffff 05000000 fdff 01 0000c03f 0000000000000040"), hex);

    Load(hex, [](CArchive& ar) {
        BYTE b;
        WORD w;
        DWORD dw;
        LONG l;
        int i;
        UINT u;
        short s;
        bool flag;
        float f;
        double d;
        // Nothing in the stream marks type or width, so the variables must repeat the stored order
        // and sizes. One wrong width would shift each value after it.
        ar >> b >> w >> dw >> l >> i >> u >> s >> flag >> f >> d;
        EXPECT_EQ(1, b);
        EXPECT_EQ(0x0203, w);
        EXPECT_EQ(0x04050607u, dw);
        EXPECT_EQ(-1, l);
        EXPECT_EQ(-2, i);
        EXPECT_EQ(5u, u);
        EXPECT_EQ(-3, s);
        EXPECT_TRUE(flag);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(2.0, d);
    });
}

// The general case answers false. The specialization below is chosen when inserting a T into a
// CArchive compiles; its cast to void makes the second argument match the default, and a failed
// expression just drops it from consideration.
template <class T, class = void>
struct Insertable : std::false_type {};
template <class T>
struct Insertable<T, decltype((void)(std::declval<CArchive&>() << std::declval<T>()))> : std::true_type {};
static_assert(Insertable<DWORD>::value && Insertable<int>::value, "32-bit values are archived");
// This presupposes a 64-bit target, where these types are 8 bytes wide. A record written with
// their natural width would differ between 32-bit and 64-bit programs.
static_assert(!Insertable<LPARAM>::value && !Insertable<WPARAM>::value && !Insertable<SIZE_T>::value,
              "pointer-sized values must be cast to an explicit width first");

TEST(Archive, CountsUseTheShortAndLongForms)
{
    // A count below 0xFFFF takes one word. The word 0xFFFF announces a DWORD, so the count 0xFFFF
    // itself needs the long form: ffff, then ffff0000. 0x12345 becomes ffff, then 45230100.
    struct Case {
        DWORD count;
        const char* hex;
    } cases[] = {
        {0, "0000"}, {1, "0100"}, {0xFFFE, "feff"}, {0xFFFF, "ffffffff0000"}, {0x12345, "ffff45230100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.hex, Stored([&](CArchive& ar) { ar.WriteCount(c.count); }));
        // Enough following bytes that the count is plausible.
        std::string padded = std::string(c.hex) + std::string(2 * (c.count + 1), '0');
        // ReadCount compares the count with the data that is left, so the bare hex would be
        // refused for nonzero counts. The padding is count + 1 zero bytes, two digits each; a
        // count of 1 gets 2 bytes.
        Load(padded, [&](CArchive& ar) { EXPECT_EQ(c.count, ar.ReadCount()); });
    }
}

TEST(Archive, CountLargerThanTheDataIsRefused)
{
    // The long form claims 0x7FFFFFFF elements with one byte left; the short form below claims 5
    // with two bytes left. Refusing at the count keeps a caller from sizing a buffer by a damaged
    // number.
    EXPECT_EQ(CArchiveException::endOfFile,
              ArchiveCause([] { Load("ffff ffffff7f 00", [](CArchive& ar) { ar.ReadCount(); }); }));
    EXPECT_EQ(CArchiveException::endOfFile,
              ArchiveCause([] { Load("0500 0102", [](CArchive& ar) { ar.ReadCount(); }); }));
}

TEST(Archive, StringsUseTheStoredForm)
{
    // After the marker ff fe ff comes the length: one byte up to 254, else ff and a word up to
    // 0xFFFD, else ffff and a DWORD. The word 0xFFFE cannot be a length, because after a leading
    // ff it is what marks wide text; so 0xFFFE already takes the DWORD, unlike in WriteCount.
    struct Case {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "fffeff00"},
        {1, "fffeff01"},
        {254, "fffefffe"},
        {255, "fffeffffff00"},
        {0xFFFD, "fffeffff fdff"},
        {0xFFFE, "fffeffff ffff feff0000"},
        {0x10000, "fffeffff ffff 00000100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // U+263A has two different bytes, so swapped byte order or a narrowing conversion would
        // show up.
        CString text(L'\x263A', c.length);
        std::string hex = Stored([&](CArchive& ar) { ar << text; });
        std::string prefix = NoSpaces(c.prefix);
        // Each character takes two bytes, hence four hex digits. For length 254 that is 8 digits
        // of prefix and 1016 of text.
        ASSERT_EQ(prefix.size() + 4 * (size_t)c.length, hex.size());
        EXPECT_EQ(prefix, hex.substr(0, prefix.size()));
        // An empty string is all prefix, so its last four digits belong to the marker and length,
        // not to a character.
        if (c.length > 0) {
            EXPECT_EQ("3a26", hex.substr(hex.size() - 4));
        }
        Load(hex, [&](CArchive& ar) {
            // Starts filled so that the case of length 0 shows that extraction replaces the old
            // text.
            CString back(L"old");
            ar >> back;
            EXPECT_TRUE(back == text);
        });
    }
    EXPECT_EQ(NoSpaces("fffeff02 4100 e900"), Stored([](CArchive& ar) { ar << CString(L"A\x00E9"); }));
}

TEST(Archive, NarrowStringsAreAccepted)
{
    // Without the wide marker the same length steps count single bytes: 03 for "ABC", 00 for
    // empty, ff 0001 for 256 bytes of 0x66 ('f'), and ff ffff 03000000 for "xyz". They share one
    // stream, so reading a byte too many or too few in one string spoils the next.
    Load("03 414243  00  ff 0001" + std::string(2 * 256, '6') + " ff ffff 03000000 78797a",
         [](CArchive& ar) {
             CString s;
             ar >> s;
             EXPECT_STREQ(L"ABC", (LPCWSTR)s);
             ar >> s;
             EXPECT_STREQ(L"", (LPCWSTR)s);
             ar >> s;
             EXPECT_EQ(256, s.GetLength());
             EXPECT_EQ(L'f', s[0]);
             ar >> s;
             EXPECT_STREQ(L"xyz", (LPCWSTR)s);
         });
}

TEST(Archive, ShortOrImplausibleStringsThrowEndOfFile)
{
    // In turn: five wide characters promised and one present, a length of 0x7FFFFFFF, five narrow
    // characters promised and two present, and a stream that ends inside the marker itself.
    for (const char* hex : {"fffeff05 4100", "fffeffffffff ffffff7f 4100", "05 4142", "fffe"}) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                      Load(hex, [](CArchive& ar) {
                          CString s;
                          ar >> s;
                      });
                  }));
    }
}

TEST(Archive, ReadingPastTheEndThrowsCauseThree)
{
    int cause = ArchiveCause([] {
        Load("0102", [](CArchive& ar) {
            DWORD dw;
            ar >> dw;
        });
    });
    // The literal 3 pins the numeric value of endOfFile, which the other tests use by name.
    EXPECT_EQ(3, cause);
    // Read itself answers a short count instead.
    Load("0102", [](CArchive& ar) {
        BYTE buffer[8];
        EXPECT_EQ(2u, ar.Read(buffer, 8));
        // At the end of the data Read keeps answering 0, so a caller that needs a full block must
        // compare the returned count itself.
        EXPECT_EQ(0u, ar.Read(buffer, 8));
    });
}

TEST(Archive, DirectionIsEnforced)
{
    // The cause names what the archive is: a loading one refuses insertion as readOnly, a storing
    // one refuses extraction as writeOnly.
    EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([] { Load("00", [](CArchive& ar) { ar << (BYTE)1; }); }));
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([] {
                  Stored([](CArchive& ar) {
                      BYTE b;
                      ar >> b;
                  });
              }));
}

// Classes and objects draw from one numbering that starts at 1, with 0 for null. A new class is
// tagged ffff; a known class is its index with bit 0x8000 set, so class 1 is 0180 in the stream; a
// known object is its plain index.
TEST(Archive, ObjectGraphsUseClassAndObjectIndexes)
{
    CNode a, b;
    a.m_value = 0x11;
    b.m_value = 0x22;
    // The cycle checks that an object gets its index before its Serialize runs: b's link back to a
    // is written as 0200 while a is still being stored.
    a.m_pNext = &b;
    b.m_pNext = &a;
    CLeaf leaf;
    leaf.m_flag = 0x7E;
    std::string hex = Stored([&](CArchive& ar) {
        ar << &a;                        // new class (1), a (2), b (3) inside
        ar << (CObject*)NULL;            // null
        ar << &b;                        // b again
        ar << &leaf;                     // new class (4), leaf (5)
        ar << &leaf;
        ar.WriteClass(RUNTIME_CLASS(CNode));
    });
    EXPECT_EQ(NoSpaces("ffff 0100 0500 434e6f6465"   // class CNode, schema 1
                       " 11000000"                    // a.m_value
                       " 0180 22000000 0200"          // b: class 1, value, back to a
                       " 0000"                        // null
                       " 0300"                        // b
                       " ffff 0300 0500 434c656166"   // CLeaf, schema 3 (versionable bit dropped)
                       " 7e"
                       " 0500"                        // leaf again
                       " 0180"),                      // class CNode again
              hex);

    Load(hex, [](CArchive& ar) {
        CNode* pa = NULL;
        // Starts as a non-null value, so the check further down proves that a null tag is really
        // written to the pointer.
        CObject* pNull = (CObject*)1;
        CNode* pb = NULL;
        CLeaf* pLeaf = NULL;
        CObject* pLeafAgain = NULL;
        ar >> pa >> pNull >> pb >> pLeaf >> pLeafAgain;
        ASSERT_NE(nullptr, pa);
        EXPECT_EQ(0x11u, pa->m_value);
        ASSERT_NE(nullptr, pa->m_pNext);
        EXPECT_EQ(pb, pa->m_pNext);
        EXPECT_EQ(pa, pb->m_pNext);
        EXPECT_EQ(0x22u, pb->m_value);
        EXPECT_EQ(nullptr, pNull);
        ASSERT_NE(nullptr, pLeaf);
        EXPECT_EQ(0x7E, pLeaf->m_flag);
        EXPECT_EQ(3u, pLeaf->m_loadedSchema);
        EXPECT_EQ(pLeaf, pLeafAgain);
        EXPECT_EQ(RUNTIME_CLASS(CNode), ar.ReadClass());
        // pb is also pa->m_pNext, and pLeafAgain is pLeaf, so these three deletes free each loaded
        // object exactly once.
        delete pa;
        delete pb;
        delete pLeaf;
    });
}

TEST(Archive, LargeIndexesUseTheLongTags)
{
    // The last leaf gets index 0x8000, just beyond what a word tag can hold. Lowering this number
    // would leave the long form untested.
    const int count = 0x7FFF;
    std::vector<CLeaf> leaves(count);
    std::string hex = Stored([&](CArchive& ar) {
        for (CLeaf& leaf : leaves)
            ar << &leaf;                    // class 1, objects 2 .. 0x8000
        ar << &leaves[0];                   // index 2
        ar << &leaves[count - 2];           // index 0x7FFF: long form
        ar.WriteClass(RUNTIME_CLASS(CNode));  // class 0x8001
        ar.WriteClass(RUNTIME_CLASS(CNode));
        ar.WriteClass(RUNTIME_CLASS(CLeaf));
    });
    // Just the tail is compared. The word 0x7FFF announces a DWORD index, so index 0x7FFF itself
    // is written as ff7f ff7f0000. For a class the DWORD carries the top bit: index 0x8001 becomes
    // 0x80008001, stored as 01800080. CLeaf, with index 1, keeps the short 0180.
    std::string expected = NoSpaces("0200 ff7f ff7f0000 ffff 0100 0500 434e6f6465 ff7f 01800080 0180");
    ASSERT_GT(hex.size(), expected.size());
    EXPECT_EQ(expected, hex.substr(hex.size() - expected.size()));

    Load(hex, [&](CArchive& ar) {
        std::vector<CObject*> loaded;
        for (int i = 0; i < count; ++i)
            loaded.push_back(ar.ReadObject(RUNTIME_CLASS(CLeaf)));
        // NULL asks for no particular class. A known index returns the pointer made earlier, so
        // these two reads create nothing that needs deleting.
        EXPECT_EQ(loaded[0], ar.ReadObject(NULL));
        EXPECT_EQ(loaded[count - 2], ar.ReadObject(NULL));
        // The first read takes the full class record, the second the long reference to it.
        EXPECT_EQ(RUNTIME_CLASS(CNode), ar.ReadClass());
        EXPECT_EQ(RUNTIME_CLASS(CNode), ar.ReadClass());
        EXPECT_EQ(RUNTIME_CLASS(CLeaf), ar.ReadClass());
        for (CObject* p : loaded)
            delete p;
    });
}

TEST(Archive, ClassesAreCheckedBeforeConstruction)
{
    // Builds a new-class tag, schema, name length and name, followed by a body that fits CNode:
    // the value 0x11 and a null link. With that body a wrongly accepted CNode would load without
    // trouble instead of failing for lack of data.
    auto record = [](const char* name, WORD schema) {
        std::string hex = "ffff";
        hex += Hex(&schema, 2);
        WORD length = (WORD)strlen(name);
        hex += Hex(&length, 2);
        hex += Hex(name, length);
        return hex + "11000000 0000";
    };
    // CWindowish carries 0xFFFF, the schema of classes without serial support, so the number
    // agrees and the class itself is refused. 0580 is class index 5 and 0900 object index 9,
    // neither handed out yet. In the last case substr(0, 22) keeps tag, schema, length and name (4
    // + 4 + 4 + 10 digits), and the link 0100 then names index 1, which is the class.
    struct Case {
        const char* what;
        std::string hex;
        const CRuntimeClass* requested;
        int cause;
    } cases[] = {
        {"unknown", record("CNoSuchThing", 1), NULL, CArchiveException::badClass},
        {"not derived", record("CNode", 1), RUNTIME_CLASS(CLeaf), CArchiveException::badClass},
        {"no creator", record("CNoCreator", 1), NULL, CArchiveException::badClass},
        {"not serialisable", record("CWindowish", 0xFFFF), NULL, CArchiveException::badClass},
        {"other schema", record("CStrict", 3), NULL, CArchiveException::badSchema},
        {"bad class index", "0580", NULL, CArchiveException::badIndex},
        {"bad object index", "0900", NULL, CArchiveException::badIndex},
        {"class used as object", record("CNode", 1).substr(0, 22) + "11000000 0100", NULL,
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_nodesMade = 0;
        int cause = ArchiveCause([&] {
            Load(c.hex, [&](CArchive& ar) {
                CObject* first = ar.ReadObject(c.requested);
                // The first read is expected to throw. Had it accepted the record, this one would
                // find no data and end with a different cause than the expected one.
                CObject* second = ar.ReadObject(c.requested);
                delete first;
                delete second;
            });
        });
        EXPECT_EQ(c.cause, cause);
        // Checked just where a class was asked for. The last case legitimately makes a node before
        // its bad link is read.
        if (c.requested != NULL) {
            EXPECT_EQ(0, g_nodesMade);
        }
    }
}

TEST(Archive, VersionableClassesAcceptAnySchema)
{
    // The stream says schema 9 while CLeaf is registered with 3; the load goes on and Serialize
    // sees the 9.
    Load("ffff 0900 0500 434c656166 42", [](CArchive& ar) {
        CLeaf* leaf = NULL;
        ar >> leaf;
        ASSERT_NE(nullptr, leaf);
        EXPECT_EQ(9u, leaf->m_loadedSchema);
        EXPECT_EQ(0x42, leaf->m_flag);
        delete leaf;
    });
    // ReadClass consumes the class record alone, so no object body follows the name. CStrict is
    // not versionable and passes because its stored 2 matches.
    Load("ffff 0200 0700 43537472696374", [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(RUNTIME_CLASS(CStrict), ar.ReadClass(RUNTIME_CLASS(CObject), &schema));
        EXPECT_EQ(2u, schema);
    });
}

TEST(Archive, FailedObjectIsNotHandedOut)
{
    // The node's Serialize runs out of data: the exception arrives and the
    // half-loaded node is gone.
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([] {
                  // The value needs four bytes and finds two, so the exception starts in the first
                  // extraction of CNode::Serialize, before the link is read.
                  Load("ffff 0100 0500 434e6f6465 1100", [](CArchive& ar) {
                      CNode* node = NULL;
                      ar >> node;
                  });
              }));
}

TEST(Archive, ClosingFlushesAndLeavesTheFileOpen)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (DWORD)1;
        // The four bytes are still in the archive's buffer; the file grows when the archive is
        // closed.
        EXPECT_EQ(0u, file.GetLength());
        ar.Close();
        EXPECT_EQ(4u, file.GetLength());
        EXPECT_EQ(nullptr, ar.GetFile());
    }
    {
        // With this flag the destructor drops what is still buffered, so the value 2 does not
        // reach the file.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << (DWORD)2;
    }
    EXPECT_EQ(4u, file.GetLength());
    {
        CArchive ar(&file, CArchive::store);
        ar << (DWORD)3;
        // Abort also discards the buffer, leaving the destructor nothing to write.
        ar.Abort();
    }
    EXPECT_EQ(4u, file.GetLength());
    {
        CArchive ar(&file, CArchive::store);
        // Without Close or the flag, the destructor flushes. The word lands at offset 4, where the
        // first archive left the file position, which gives 01000000 0400.
        ar << (WORD)4;
    }
    EXPECT_EQ("010000000400", FileHex(file));
    EXPECT_EQ(6u, file.GetLength());

    // A loading archive gives back what it read ahead.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        DWORD dw;
        ar >> dw;
        EXPECT_TRUE(ar.IsLoading());
        // The read-ahead took all 6 bytes and 4 were used, so Close moves the file back by 2. Code
        // that goes on reading the file directly depends on this.
        ar.Close();
    }
    EXPECT_EQ(4u, file.GetPosition());
}

TEST(Archive, DefaultBufferHolds4096Bytes)
{
    CMemFile file;
    std::vector<BYTE> data(4096, 0x5A);
    {
        CArchive ar(&file, CArchive::store);
        ar.Write(data.data(), (UINT)data.size());
        EXPECT_EQ(0u, file.GetLength());
        // A buffer that is exactly full is not yet written; the next byte forces out the 4096 and
        // then waits in the buffer until the destructor runs.
        ar << (BYTE)1;
        EXPECT_EQ(4096u, file.GetLength());
    }
    EXPECT_EQ(4097u, file.GetLength());

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE first = 0;
    ar >> first;
    EXPECT_EQ(0x5A, first);
    // Asking for one byte fetched a full buffer. This has to be checked while the archive is open,
    // since closing would move the position back.
    EXPECT_EQ(4096u, file.GetPosition());
}

TEST(Archive, LargeDataCrossesTheBuffer)
{
    CMemFile file;
    std::vector<BYTE> data(10000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (BYTE)(i * 7);
    {
        CArchive ar(&file, CArchive::store, 4096);
        // The leading word shifts the block off the buffer boundary: 4094 of its 10000 bytes fit
        // in the first buffer, so Write has to handle a partly filled one.
        ar << (WORD)0xABCD;
        ar.Write(data.data(), (UINT)data.size());
        ar << (WORD)0x1234;
    }
    EXPECT_EQ(10004u, file.GetLength());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    WORD head, tail;
    std::vector<BYTE> back(data.size());
    ar >> head;
    EXPECT_EQ(data.size(), ar.Read(back.data(), (UINT)back.size()));
    // The closing word is right only if Read consumed exactly 10000 bytes across the refills.
    ar >> tail;
    EXPECT_EQ(0xABCD, head);
    EXPECT_EQ(0x1234, tail);
    EXPECT_TRUE(back == data);
}
