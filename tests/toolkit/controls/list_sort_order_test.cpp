// The list sort order: its keys' defaults, its archive bytes, loading back,
// flag bytes of which only bit 0 counts, and short archives.
#include <gtest/gtest.h>

#include "AfxMemFile.h"
#include "ExtListCtrlDataSortOrder.h"

#include <vector>

namespace {

using ColumnKey = CExtListCtrlDataSortOrder::COLUMN_INFO;

// Serialize is called directly here, so the bytes hold only what it writes itself, without the
// class name and schema that storing an object through operator<< would put in front.
std::vector<BYTE> Store(CExtListCtrlDataSortOrder& order)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        order.Serialize(ar);
        // The archive buffers what it writes. Close pushes the rest into the file, so the length
        // taken below counts every byte.
        ar.Close();
    }
    file.SeekToBegin();
    std::vector<BYTE> bytes((size_t)file.GetLength());
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads the bytes into the order; answers the archive exception's cause, or
// -1 when none was thrown.
int Load(CExtListCtrlDataSortOrder& order, const std::vector<BYTE>& bytes)
{
    // The bytes are written into a memory file and the position is set back to the start;
    // otherwise the archive would begin reading at the end of the data.
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The archive causes are not negative, so -1 cannot be mistaken for one of them.
    int nCause = -1;
    try {
        order.Serialize(ar);
    } catch (CArchiveException* pEx) {
        nCause = pEx->m_cause;
        // MFC throws its exceptions as pointers, and whoever catches one has to release it with
        // Delete.
        pEx->Delete();
    }
    // Abort closes the archive without throwing, which also suits an archive whose reading has
    // just failed.
    ar.Abort();
    return nCause;
}

ColumnKey MakeKey(LONG nColNo, bool bAscending)
{
    ColumnKey key;
    key.m_nColNo = nColNo;
    key.m_bAscending = bAscending;
    return key;
}

TEST(ListSortOrder, KeysStartAsNoColumnAscending)
{
    ColumnKey key;
    EXPECT_EQ(-1, key.m_nColNo);
    EXPECT_TRUE(key.m_bAscending);
    CExtListCtrlDataSortOrder order;
    EXPECT_EQ(0, order.m_arrSortColumns.GetSize());
    // Keys added by growing the list take the defaults too.
    order.m_arrSortColumns.SetSize(3);
    for (INT_PTR i = 0; i < 3; i++) {
        EXPECT_EQ(-1, order.m_arrSortColumns[i].m_nColNo);
        EXPECT_TRUE(order.m_arrSortColumns[i].m_bAscending);
    }
    // Assignment copies both members.
    ColumnKey copy;
    copy = MakeKey(7, false);
    EXPECT_EQ(7, copy.m_nColNo);
    EXPECT_FALSE(copy.m_bAscending);
}

TEST(ListSortOrder, IsCreatableByNameWithVersionableSchemaOne)
{
    // FromName searches the registered runtime classes by their text name, the same kind of lookup
    // an archive needs when it meets a class name in its data.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CExtListCtrlDataSortOrder");
    ASSERT_NE(nullptr, pClass);
    EXPECT_EQ(RUNTIME_CLASS(CExtListCtrlDataSortOrder), pClass);
    // VERSIONABLE_SCHEMA is a flag bit combined with the number, so the whole value has to match,
    // not just the 1.
    EXPECT_EQ((UINT)(VERSIONABLE_SCHEMA | 1), pClass->m_wSchema);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CExtListCtrlDataSortOrder)));
    // CreateObject makes the object on the heap and the caller owns it; CObject's virtual
    // destructor makes deleting through the base pointer correct.
    delete pObject;
}

TEST(ListSortOrder, EmptyOrderStoresFourZeroBytes)
{
    CExtListCtrlDataSortOrder order;
    // The four bytes are the 32-bit key count, written even when no key follows.
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), Store(order));
}

TEST(ListSortOrder, TwoKeysStoreCountColumnsAndFlagsAndLoadBack)
{
    CExtListCtrlDataSortOrder order;
    order.m_arrSortColumns.Add(MakeKey(2, true));
    order.m_arrSortColumns.Add(MakeKey(0, false));
    // A little-endian 32-bit count comes first, then five bytes for each key: a 32-bit column and
    // a flag byte. Here that is count 2, then column 2 with flag 1, then column 0 with flag 0, 14
    // bytes in all.
    const std::vector<BYTE> expected = {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x00, 0x00, 0x00, 0x00};
    const std::vector<BYTE> bytes = Store(order);
    EXPECT_EQ(expected, bytes);

    CExtListCtrlDataSortOrder loaded;
    loaded.m_arrSortColumns.Add(MakeKey(9, false)); // loading empties first
    EXPECT_EQ(-1, Load(loaded, bytes));
    // Two keys and not three: the key for column 9 was removed by loading, not kept in front of
    // the new ones.
    ASSERT_EQ(2, loaded.m_arrSortColumns.GetSize());
    EXPECT_EQ(2, loaded.m_arrSortColumns[0].m_nColNo);
    EXPECT_TRUE(loaded.m_arrSortColumns[0].m_bAscending);
    EXPECT_EQ(0, loaded.m_arrSortColumns[1].m_nColNo);
    EXPECT_FALSE(loaded.m_arrSortColumns[1].m_bAscending);
}

TEST(ListSortOrder, NegativeAndLargeColumnsRoundTrip)
{
    CExtListCtrlDataSortOrder order;
    // The three columns are the default -1 and both ends of the signed 32-bit range, so a narrower
    // or unsigned round trip would show.
    order.m_arrSortColumns.Add(MakeKey(-1, true));
    order.m_arrSortColumns.Add(MakeKey(0x7FFFFFFF, false));
    order.m_arrSortColumns.Add(MakeKey((LONG)0x80000000, true));
    const std::vector<BYTE> bytes = Store(order);
    ASSERT_EQ(4u + 3u * 5u, bytes.size());
    // Bytes 4 to 8 are the first key, straight after the count: -1 as four 0xFF bytes, then the
    // ascending flag.
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0x01}), std::vector<BYTE>(bytes.begin() + 4, bytes.begin() + 9));
    CExtListCtrlDataSortOrder loaded;
    EXPECT_EQ(-1, Load(loaded, bytes));
    ASSERT_EQ(3, loaded.m_arrSortColumns.GetSize());
    EXPECT_EQ(-1, loaded.m_arrSortColumns[0].m_nColNo);
    EXPECT_EQ(0x7FFFFFFF, loaded.m_arrSortColumns[1].m_nColNo);
    EXPECT_FALSE(loaded.m_arrSortColumns[1].m_bAscending);
    EXPECT_EQ((LONG)0x80000000, loaded.m_arrSortColumns[2].m_nColNo);
    EXPECT_TRUE(loaded.m_arrSortColumns[2].m_bAscending);
}

TEST(ListSortOrder, OnlyBitZeroOfTheFlagByteCounts)
{
    struct Case {
        BYTE nFlags;
        bool bAscending;
    };
    // 0xFE has every bit but bit 0 set and still means descending, while 0x81 means ascending. A
    // test for a non-zero byte would get 0xFE and 0x02 wrong.
    const Case cases[] = {{0x00, false}, {0x01, true}, {0xFF, true}, {0xFE, false}, {0x02, false}, {0x81, true}};
    for (const Case& c : cases) {
        CExtListCtrlDataSortOrder order;
        EXPECT_EQ(-1, Load(order, {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, c.nFlags})) << (int)c.nFlags;
        ASSERT_EQ(1, order.m_arrSortColumns.GetSize()) << (int)c.nFlags;
        EXPECT_EQ(5, order.m_arrSortColumns[0].m_nColNo);
        EXPECT_EQ(c.bAscending, (bool)order.m_arrSortColumns[0].m_bAscending) << (int)c.nFlags;
        // Stored again, the flag is 0 or 1.
        EXPECT_EQ(c.bAscending ? 1 : 0, Store(order).back()) << (int)c.nFlags;
    }
}

TEST(ListSortOrder, ShortArchivesRaiseEndOfFileAndKeepTheKeysReadSoFar)
{
    struct Case {
        std::vector<BYTE> bytes;
        INT_PTR nKeysKept;
    };
    // A key counts only once its column and flag are both read, so a missing flag byte leaves
    // none. The last row claims 0xFFFFFFFF keys but holds one; that one is kept and the end of the
    // data stops the loop, so the count must not be used to size the list beforehand.
    const Case cases[] = {
        {{}, 0},                                                              // no count at all
        {{0x01, 0x00}, 0},                                                    // half a count
        {{0x01, 0x00, 0x00, 0x00}, 0},                                        // a key missing
        {{0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}, 0},                // flag byte missing
        {{0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x04}, 1},    // second key cut
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x00}, 1},          // absurd count
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++) {
        CExtListCtrlDataSortOrder order;
        // This key must be gone in every case. In the rows without a whole count, that means the
        // list is emptied before the count is read.
        order.m_arrSortColumns.Add(MakeKey(9, true));
        EXPECT_EQ(CArchiveException::endOfFile, Load(order, cases[i].bytes)) << i;
        EXPECT_EQ(cases[i].nKeysKept, order.m_arrSortColumns.GetSize()) << i;
        if (cases[i].nKeysKept > 0) {
            EXPECT_EQ(3, order.m_arrSortColumns[0].m_nColNo) << i;
        }
    }
}

TEST(ListSortOrder, StoredAsAnObjectItLoadsBackByItsClass)
{
    CExtListCtrlDataSortOrder order;
    order.m_arrSortColumns.Add(MakeKey(4, false));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Storing through a pointer writes the class information ahead of the object's own data,
        // which lets the loading side create the right class by itself.
        ar << &order;
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* pObject = nullptr;
    // Reading into a plain CObject pointer leaves the choice of class to the archive's data; the
    // cast below then checks which one was made. The new object belongs to the test.
    ar >> pObject;
    ar.Close();
    ASSERT_NE(nullptr, pObject);
    auto* pLoaded = dynamic_cast<CExtListCtrlDataSortOrder*>(pObject);
    ASSERT_NE(nullptr, pLoaded);
    ASSERT_EQ(1, pLoaded->m_arrSortColumns.GetSize());
    EXPECT_EQ(4, pLoaded->m_arrSortColumns[0].m_nColNo);
    EXPECT_FALSE(pLoaded->m_arrSortColumns[0].m_bAscending);
    delete pObject;
}

} // namespace
