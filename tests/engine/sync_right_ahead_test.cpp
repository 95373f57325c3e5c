// While the left side of a local pair is scanned, the right side is listed
// ahead for the scan of it that follows straight after. What that scan finds
// is what a scan of its own would find, and a right side scanned later, or
// in another folder, is listed afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Sync.h"
#include "SyncTestTree.h"
#include "TestSupport.h"

namespace {

// Every item below, one line each: path, attributes, size, time.
void Flatten(const SFileItemVector* items, const std::wstring& where, std::vector<std::wstring>& lines)
{
    if (!items)
        return;
    for (const SFileItem* item : *items) {
        const std::wstring path = where + L"\\" + item->Name;
        lines.push_back(path + L" " + std::to_wstring(item->Attributes) + L" " + std::to_wstring(item->Size) + L" " +
                        std::to_wstring(item->LastWrite.dwLowDateTime));
        Flatten(item->Children, path, lines);
    }
}

// The engine driven with both scans queued at once, or the right one queued
// from FinishJob of the left one (as the sync tab does), optionally after
// a change and a pause.
class CAheadSync : public CSync {
public:
    CAheadSync() { Task = &task; }
    ~CAheadSync() override { StopWorker(); }

    void FinishJob(STaskJob* job) override
    {
        CSync::FinishJob(job);
        if (job->Kind == JOB_SCAN_LEFT) {
            leftResult = job->Result;
            if (BetweenScans)
                BetweenScans();
            if (QueueRightFromFinish)
                QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
            leftDone.Set();
        } else if (job->Kind == JOB_SCAN_COMPARE) {
            rightResult = job->Result;
            rightDone.Set();
        }
    }
    std::vector<std::wstring> RightLines()
    {
        std::vector<std::wstring> lines;
        Flatten(&RightItems, L"", lines);
        return lines;
    }
    std::vector<std::wstring> LeftLines()
    {
        std::vector<std::wstring> lines;
        Flatten(&Items(), L"", lines);
        return lines;
    }

    SSyncTask task;
    bool QueueRightFromFinish = false;
    void (*BetweenScans)() = nullptr;
    CXEvent leftDone;
    CXEvent rightDone;
    int32_t leftResult = -1;
    int32_t rightResult = -1;
};

// The line of the item at path ("" when there is none).
std::wstring LineOf(const std::vector<std::wstring>& lines, const std::wstring& path)
{
    for (const std::wstring& line : lines)
        if (line.compare(0, path.size() + 1, path + L" ") == 0)
            return line;
    return std::wstring();
}

class SyncRightAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        left = dir / L"L";
        right = dir / L"R";
        other = dir / L"O";
        // Enough folders for the helpers to run ahead of both scans.
        for (int i = 0; i < 12; ++i) {
            const std::wstring folder = L"folder " + std::to_wstring(i);
            for (int j = 0; j < 3; ++j) {
                const std::wstring sub = folder + L"\\sub " + std::to_wstring(j);
                Put(left + L"\\" + sub + L"\\left.txt", std::string(static_cast<size_t>(i + j), 'l'));
                Put(right + L"\\" + sub + L"\\right.txt", std::string(static_cast<size_t>(i * j), 'r'),
                    kBaseTime + kOneHour);
            }
        }
        Put(other + L"\\elsewhere.txt", "another folder");
    }

    // What one scan after the other, each queued when the one before has
    // ended, finds of the right side.
    std::vector<std::wstring> PlainRightLines(const std::wstring& rightPath)
    {
        CAheadSync plain;
        plain.LeftPath = left;
        plain.RightPath = rightPath;
        plain.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
        EXPECT_TRUE(plain.leftDone.Wait(60000));
        plain.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
        EXPECT_TRUE(plain.rightDone.Wait(60000));
        return plain.RightLines();
    }

    qlmtest::TempDir dir;
    std::wstring left;
    std::wstring right;
    std::wstring other;
};

TEST_F(SyncRightAheadTest, ScansQueuedTogetherFindWhatScansOfTheirOwnFind)
{
    const std::vector<std::wstring> expected = PlainRightLines(right);
    ASSERT_EQ(12u * 3 * 2 + 12, expected.size());
    for (int round = 0; round < 3; ++round) {
        CAheadSync sync;
        sync.LeftPath = left;
        sync.RightPath = right;
        sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
        sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
        ASSERT_TRUE(sync.rightDone.Wait(60000));
        EXPECT_EQ(JOB_RESULT_OK, sync.leftResult);
        EXPECT_EQ(JOB_RESULT_OK, sync.rightResult);
        EXPECT_EQ(expected, sync.RightLines());
        EXPECT_EQ(12u * 3 * 2 + 12, sync.LeftLines().size());
    }
}

TEST_F(SyncRightAheadTest, ARightScanQueuedFromFinishJobFindsWhatAScanOfItsOwnFinds)
{
    const std::vector<std::wstring> expected = PlainRightLines(right);
    CAheadSync sync;
    sync.LeftPath = left;
    sync.RightPath = right;
    sync.QueueRightFromFinish = true;
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    ASSERT_TRUE(sync.rightDone.Wait(60000));
    EXPECT_EQ(JOB_RESULT_OK, sync.rightResult);
    EXPECT_EQ(expected, sync.RightLines());
}

std::wstring g_right;

void ChangeRightSide()
{
    Put(g_right + L"\\folder 3\\sub 1\\right.txt", "grown after the left scan", kBaseTime + 2 * kOneHour);
    Put(g_right + L"\\folder 7\\new.txt", "new after the left scan");
    qlmtest::RemoveTree(g_right + L"\\folder 11");
}

void ChangeRightSideAndPause()
{
    ChangeRightSide();
    Sleep(2500);  // longer than the pause after which listings made ahead are dropped
}

TEST_F(SyncRightAheadTest, ARightSideScannedLaterIsListedAfresh)
{
    CAheadSync sync;
    sync.LeftPath = left;
    sync.RightPath = right;
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    ASSERT_TRUE(sync.leftDone.Wait(60000));
    g_right = right;
    ChangeRightSide();
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
    ASSERT_TRUE(sync.rightDone.Wait(60000));
    EXPECT_EQ(PlainRightLines(right), sync.RightLines());
    const std::vector<std::wstring> lines = sync.RightLines();
    EXPECT_NE(std::wstring::npos, LineOf(lines, L"\\folder 7\\new.txt").find(L" 23 "));
    for (const std::wstring& line : lines)
        EXPECT_EQ(std::wstring::npos, line.find(L"folder 11")) << line;
}

TEST_F(SyncRightAheadTest, ARightScanQueuedAfterALongPauseIsListedAfresh)
{
    CAheadSync sync;
    sync.LeftPath = left;
    sync.RightPath = right;
    g_right = right;
    sync.BetweenScans = &ChangeRightSideAndPause;
    sync.QueueRightFromFinish = true;
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    ASSERT_TRUE(sync.rightDone.Wait(60000));
    EXPECT_EQ(JOB_RESULT_OK, sync.rightResult);
    EXPECT_EQ(PlainRightLines(right), sync.RightLines());
    const std::vector<std::wstring> lines = sync.RightLines();
    EXPECT_NE(std::wstring::npos, LineOf(lines, L"\\folder 3\\sub 1\\right.txt").find(L" 25 "));
}

TEST_F(SyncRightAheadTest, ARightScanOfAnotherFolderListsThatFolder)
{
    CAheadSync sync;
    sync.LeftPath = left;
    sync.RightPath = right;
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    auto* job = new STaskJob(JOB_SCAN_COMPARE);
    job->Path = other;
    sync.QueueJob(QUEUE_APPEND, job);
    ASSERT_TRUE(sync.rightDone.Wait(60000));
    EXPECT_EQ(JOB_RESULT_OK, sync.rightResult);
    EXPECT_EQ(PlainRightLines(other), sync.RightLines());
    EXPECT_EQ(1u, sync.RightLines().size());
}

TEST_F(SyncRightAheadTest, AFailedLeftScanLeavesTheRightScanWhole)
{
    const std::vector<std::wstring> expected = PlainRightLines(right);
    CAheadSync sync;
    sync.LeftPath = dir / L"missing";
    sync.RightPath = right;
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    sync.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
    ASSERT_TRUE(sync.rightDone.Wait(60000));
    EXPECT_EQ(JOB_RESULT_CANCELLED, sync.leftResult);
    EXPECT_EQ(expected, sync.RightLines());
}

}  // namespace
