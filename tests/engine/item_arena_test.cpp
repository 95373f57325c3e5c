// The run's record memory: the arena itself, and the sync engine that keeps
// its scanned items in it and frees them with the run, whatever ended it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ItemArena.h"
#include "Sync.h"
#include "TestSupport.h"

namespace {

bool IsAligned(const void* p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

TEST(ItemArena, HandsOutAlignedMemoryAndGivesBackWhatCameAfterAMark)
{
    CItemArena arena;
    EXPECT_EQ(0u, arena.HeldBytes());
    const CItemArena::SMark empty = arena.Mark();

    char* odd = static_cast<char*>(arena.Allocate(3, 1));
    ASSERT_NE(nullptr, odd);
    std::memset(odd, 'x', 3);
    void* aligned = arena.Allocate(24, 16);
    ASSERT_NE(nullptr, aligned);
    EXPECT_TRUE(IsAligned(aligned, 16));
    const wchar_t* text = arena.CopyText(L"name.txt", 8);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::wstring(L"name.txt"), text);

    // Many small requests crossing chunk ends, then one larger than a chunk:
    // after a rewind the same requests get the same places again.
    const CItemArena::SMark mark = arena.Mark();
    const size_t usedAtMark = arena.UsedBytes();
    std::vector<void*> first;
    for (int i = 0; i < 12000; ++i) first.push_back(arena.Allocate(40 + i % 3 * 8, 8));
    void* big = arena.Allocate(3 << 20, 64);
    ASSERT_NE(nullptr, big);
    EXPECT_TRUE(IsAligned(big, 64));
    std::memset(big, 0, 3 << 20);
    for (void* p : first) {
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(IsAligned(p, 8));
    }
    EXPECT_GE(arena.UsedBytes(), usedAtMark + (3u << 20) + 12000 * 40);
    arena.Rewind(mark);
    EXPECT_EQ(usedAtMark, arena.UsedBytes());
    for (int i = 0; i < 12000; ++i) ASSERT_EQ(first[i], arena.Allocate(40 + i % 3 * 8, 8)) << i;
    EXPECT_EQ(std::string("xxx"), std::string(odd, 3));  // what came before the mark is untouched

    arena.Rewind(empty);
    EXPECT_EQ(0u, arena.UsedBytes());
    arena.Release();
    EXPECT_EQ(0u, arena.HeldBytes());
    EXPECT_NE(nullptr, arena.Allocate(8));  // usable again after a release
}

// Bytes of the C runtime's heap in use: what the names of records take.
size_t HeapBytesInUse()
{
    size_t used = 0;
    _HEAPINFO info{};
    while (_heapwalk(&info) == _HEAPOK)
        if (info._useflag == _USEDENTRY)
            used += info._size;
    return used;
}

int64_t CountItems(const SFileItemVector& items)
{
    int64_t count = 0;
    for (const SFileItem* item : items) count += 1 + (item->Children ? CountItems(*item->Children) : 0);
    return count;
}

// Two equal trees with names too long to be kept inside the name's own record.
class SyncArenaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const std::wstring& side : {left, right}) {
            ASSERT_TRUE(CreateDirectoryW(side.c_str(), nullptr));
            for (int f = 0; f < 3; ++f) {
                const std::wstring folder = side + L"\\a folder with a rather long name " + std::to_wstring(f);
                ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
                for (int i = 0; i < 200; ++i) {
                    const std::wstring file = folder + L"\\a file whose name is long " + std::to_wstring(i) + L".txt";
                    ASSERT_TRUE(qlmtest::WriteFileBytes(file, std::to_string(i)));
                    ASSERT_TRUE(qlmtest::SetLastWriteTime(file, 130000000000000000ull + i * 10000000ull));
                }
            }
        }
        sync.Task = &task;
        sync.LeftPath = left;
        sync.RightPath = right;
    }

    // One job on this thread, as the worker runs it.
    int32_t Run(int32_t kind)
    {
        STaskJob job(kind);
        job.LocationKind = LOCATION_LOCAL;
        if (!sync.PrepareJob(&job))
            return -1;
        sync.RunJob(&job);
        sync.FinishJob(&job);
        return job.Result;
    }

    class CStoppingSync : public CSync {
    public:
        ~CStoppingSync() override { StopWorker(); }
        // The tab's cancel, pressed when the scan has counted so many entries.
        bool OnItemCounted(int64_t count) override
        {
            if (count == CancelAt)
                CancelEvent().Set();
            return true;
        }
        int64_t CancelAt = -1;
    };

    qlmtest::TempDir dir;
    const std::wstring left = dir / L"left";
    const std::wstring right = dir / L"right";
    SSyncTask task;
    CStoppingSync sync;
};

// A run that did not finish (cancelled during either scan, or failed on a
// missing folder) leaves its records to the next run, which frees them all
// before it scans: the next run's results and memory are those of a run on
// a fresh engine, and clearing the items gives every name back.
TEST_F(SyncArenaTest, NextRunAfterAnUnfinishedOneStartsClean)
{
    const int64_t kEntries = 2 * (3 + 3 * 200);
    ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_LEFT));
    ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_COMPARE));
    ASSERT_EQ(kEntries, CountItems(sync.Items()) + CountItems(sync.RightItems));
    const size_t runBytes = sync.Arena().UsedBytes();
    EXPECT_GE(runBytes, static_cast<size_t>(kEntries) * sizeof(SSyncItem));
    sync.ClearItems();
    EXPECT_EQ(0u, sync.Arena().HeldBytes());
    EXPECT_TRUE(sync.Items().empty());
    EXPECT_TRUE(sync.RightItems.empty());
    const size_t heapBefore = HeapBytesInUse();

    struct SCase {
        const char* What;
        int64_t CancelAt;  // entries counted when the cancel comes, -1 for none
        bool MissingLeft;
        int32_t LeftResult;
    } cases[] = {
        {"cancelled in the left scan", 150, false, JOB_RESULT_CANCELLED},
        {"cancelled in the right scan", kEntries / 2 + 100, false, JOB_RESULT_OK},
        {"the left folder missing", -1, true, JOB_RESULT_CANCELLED},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.What);
        sync.CancelAt = c.CancelAt;
        sync.LeftPath = c.MissingLeft ? dir / L"gone" : left;
        EXPECT_EQ(c.LeftResult, Run(JOB_SCAN_LEFT));
        if (c.LeftResult == JOB_RESULT_OK) {
            EXPECT_EQ(JOB_RESULT_CANCELLED, Run(JOB_SCAN_COMPARE));
        }
        if (c.CancelAt > 0) {
            EXPECT_GT(sync.Arena().UsedBytes(), 0u);
            EXPECT_LT(CountItems(sync.Items()) + CountItems(sync.RightItems), kEntries);
        }

        sync.ResetCancel();
        sync.CancelAt = -1;
        sync.LeftPath = left;
        ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_LEFT));
        ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_COMPARE));
        EXPECT_EQ(kEntries, CountItems(sync.Items()) + CountItems(sync.RightItems));
        EXPECT_EQ(runBytes, sync.Arena().UsedBytes());
        EXPECT_EQ(0, sync.Counters.DiffCount);
        for (SFileItem* folder : sync.Items()) {
            ASSERT_EQ(200u, folder->Children->size());
            for (SFileItem* file : *folder->Children) EXPECT_EQ(COMPARE_EQUAL, static_cast<SSyncItem*>(file)->Result);
        }
        sync.ClearItems();
        EXPECT_EQ(0u, sync.Arena().HeldBytes());
        // The names (over 600 of them, 60 and more bytes each) are gone too.
        const size_t heapAfter = HeapBytesInUse();
        EXPECT_LT(heapAfter, heapBefore + 8192) << heapBefore;
    }
}

// The compare's name index of each level goes back to the arena when the
// level is done: after the compare the arena holds the records and no more.
TEST_F(SyncArenaTest, CompareGivesItsIndexMemoryBack)
{
    ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_LEFT));
    STaskJob job(JOB_SCAN_COMPARE);
    job.LocationKind = LOCATION_LOCAL;
    sync.RunJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    const size_t scanned = sync.Arena().UsedBytes();
    sync.FinishJob(&job);
    ASSERT_EQ(JOB_RESULT_OK, job.Result);
    EXPECT_EQ(scanned, sync.Arena().UsedBytes());
    EXPECT_EQ(0, sync.Counters.DiffCount);
}

// A sync run's names go to its arena with its records, and its folders'
// child lists to a heap of their own: the scans leave next to nothing on
// the C runtime's heap (names there would take some 90 kB here).
TEST_F(SyncArenaTest, ScannedNamesTakeNoHeapBlocks)
{
    const size_t heapBefore = HeapBytesInUse();
    ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_LEFT));
    ASSERT_EQ(JOB_RESULT_OK, Run(JOB_SCAN_COMPARE));
    const size_t heapAfter = HeapBytesInUse();
    EXPECT_LT(heapAfter, heapBefore + 16 * 1024) << heapAfter - heapBefore;
}

}  // namespace
