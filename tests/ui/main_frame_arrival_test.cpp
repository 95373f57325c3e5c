// Drive arrival: every letter of the unit mask is looked at, a volume is
// matched by its label in brackets (or its letter when it has none) at the
// start of a path or after a " | " separator in any letter case, only tasks
// started by drive arrival run, and a mask of 0 does nothing.
#include <afxwin.h>
#include <dbt.h>
#include <gtest/gtest.h>

#include "DriveArrival.h"
#include "MainFrameTestSupport.h"
#include "TestSupport.h"
#include "WineDrive.h"

namespace {

using namespace mainframetest;

// Puts hand-made WM_DEVICECHANGE messages through a real main frame and checks which tasks they
// start. The fixture writes a label file into a temporary folder, and a test gives that folder a
// removable drive letter. Tasks go into a settings file first, the frame then opens that file, and
// the letter of the drive becomes a bit of the mask sent. One test compares run counters, one
// waits for copied files, and the last calls the matching function directly, with neither window
// nor drive.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The rows are inserted as tasks in this order and the results are compared by index, so row i has
// to end up as tab i.
struct STaskCase {
    const wchar_t* pszName;
    uint8_t nTrigger;
    std::wstring strLeft;
    std::wstring strRight;
    bool bRunsOnFirst;   // the labelled stick alone
    bool bRunsOnBoth;    // both drives in one mask
};

class DriveArrival : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty result for C: means drive paths cannot be resolved here; skipping in SetUp also
        // keeps the test body from running.
        if (qlmtest::UnixPathOf(L"C:\\").empty())
            GTEST_SKIP() << "needs Wine's mount manager";
        ASSERT_TRUE(lettersLock.Held());
        ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L".windows-label", Narrow(label)));
    }
    // The message is sent, not posted: the structure it points to lives on this stack frame, and
    // the handler has returned before the caller looks at the counters.
    LRESULT Arrive(HWND hFrame, DWORD dwMask, WPARAM wEvent = DBT_DEVICEARRIVAL)
    {
        DEV_BROADCAST_VOLUME volume = {};
        volume.dbcv_size = sizeof volume;
        volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
        volume.dbcv_unitmask = dwMask;
        return ::SendMessageW(hFrame, WM_DEVICECHANGE, wEvent, (LPARAM)&volume);
    }

    // Members are destroyed in reverse order, so the lock is released after both folders are gone;
    // the drives are locals of the tests and go earlier still.
    qlmtest::DriveLettersLock lettersLock;
    qlmtest::TempDir stick;
    qlmtest::TempDir bare;
    // A label no other test process uses.
    const std::wstring label = L"BACKUP" + std::to_wstring(::GetCurrentProcessId());
};

TEST_F(DriveArrival, StartsTheTasksOfEveryArrivedDriveThatWaitForIt)
{
    qlmtest::TestDrive first(stick.Path(), DRIVE_REMOVABLE);
    // This folder gets no label file, so a task names its drive by the letter.
    qlmtest::TestDrive second(bare.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, first.Letter());
    ASSERT_NE(0, second.Letter());
    std::wstring lower = label;
    for (wchar_t& ch : lower)
        ch = (wchar_t)towlower(ch);
    const std::wstring strLetterTag = std::wstring(L"[") + second.Letter() + L"]";
    const STaskCase cases[] = {
        {L"left in lower case", TRIGGER_DRIVE_ARRIVAL, L"[" + lower + L"]:\\src", L"C:\\twin", true, true},
        {L"right side", TRIGGER_DRIVE_ARRIVAL, L"C:\\src", L"[" + label + L"]:\\dst", true, true},
        {L"second folder of a list", TRIGGER_DRIVE_ARRIVAL, L"C:\\docs | [" + label + L"]:\\photos", L"C:\\b", true,
         true},
        {L"manual task on the stick", TRIGGER_MANUAL, L"[" + label + L"]:\\src", L"C:\\twin", false, false},
        {L"scheduled task on the stick", TRIGGER_SCHEDULED, L"[" + label + L"]:\\src", L"C:\\twin", false, false},
        {L"another stick", TRIGGER_DRIVE_ARRIVAL, L"[OTHER]:\\src", L"C:\\twin", false, false},
        {L"unlabelled drive by letter", TRIGGER_DRIVE_ARRIVAL, strLetterTag + L":\\src", L"C:\\twin", false, true},
        {L"the label inside a name only", TRIGGER_DRIVE_ARRIVAL, L"C:\\x[" + label + L"]", L"C:\\twin", false, false},
    };
    SettingsFile file;
    {
        CTaskStore store(file.Path());
        std::vector<std::wstring> labels;
        ASSERT_TRUE(store.Load(labels));
        for (const STaskCase& c : cases) {
            SSyncTask task;
            task.Name = c.pszName;
            task.Trigger = c.nTrigger;
            task.LeftPath = c.strLeft;
            task.RightPath = c.strRight;
            ASSERT_TRUE(store.InsertTask(task));
        }
    }
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    // Bit 0 of the mask is drive A, so a stick at E gives 1 << 4 = 0x10.
    const DWORD dwFirst = 1u << (first.Letter() - L'A');
    const DWORD dwSecond = 1u << (second.Letter() - L'A');

    auto runs = [&] {
        std::vector<int> counts;
        for (size_t i = 0; i < frame->m_tabs.size(); ++i)
            counts.push_back(frame->Tab(i)->m_nRuns);
        return counts;
    };
    // These two come before the real arrival, while the counters are still 0, so a run started by
    // an empty mask or by a removal cannot be mistaken for a wanted one.
    Arrive(frame->m_hWnd, 0);
    Arrive(frame->m_hWnd, dwFirst, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(std::vector<int>(sizeof cases / sizeof cases[0], 0), runs()) << "no arrival, nothing runs";

    Arrive(frame->m_hWnd, dwFirst);
    std::vector<int> expected;
    for (const STaskCase& c : cases)
        expected.push_back(c.bRunsOnFirst ? 1 : 0);
    EXPECT_EQ(expected, runs()) << "the labelled stick";

    // The counters are not reset in between, so expectations add up: a waiting task on the
    // labelled stick now stands at 2, the one on the unlabelled letter at 1 and the rest at 0.
    Arrive(frame->m_hWnd, dwFirst | dwSecond);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] += cases[i].bRunsOnBoth ? 1 : 0;
    EXPECT_EQ(expected, runs()) << "both drives in one mask, each task run once";
}

TEST_F(DriveArrival, ASyncTaskOnTheStickRunsToTheEndWhenTheStickArrives)
{
    ::CreateDirectoryW((stick / L"src").c_str(), nullptr);
    ::CreateDirectoryW((stick / L"src\\sub").c_str(), nullptr);
    ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L"src\\a.txt", "alpha"));
    ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L"src\\sub\\b.txt", "beta"));
    qlmtest::TempDir twin;
    qlmtest::TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, drive.Letter());
    SettingsFile file;
    {
        CTaskStore store(file.Path());
        std::vector<std::wstring> labels;
        ASSERT_TRUE(store.Load(labels));
        SSyncTask task;
        task.Name = L"Stick";
        task.Trigger = TRIGGER_DRIVE_ARRIVAL;
        task.LeftPath = L"[" + label + L"]:\\src";
        task.RightPath = twin.Path();
        ASSERT_TRUE(store.InsertTask(task));
    }
    OpenedFrame frame(file.Path(), true);
    ASSERT_NE(nullptr, frame.pFrame);
    ASSERT_EQ(1u, frame->m_tabs.size());
    Arrive(frame->m_hWnd, 1u << (drive.Letter() - L'A'));
    std::string strA, strB;
    // The run goes on after the message has returned, so messages are pumped until both copies can
    // be read, for at most 60 seconds.
    EXPECT_TRUE(PumpUntil([&] {
        return qlmtest::ReadFileBytes(twin / L"a.txt", strA) && qlmtest::ReadFileBytes(twin / L"sub\\b.txt", strB);
    }, 60000)) << "the arrival runs the task through to its apply";
    EXPECT_EQ("alpha", strA);
    EXPECT_EQ("beta", strB);
    // Let the run end before the window goes.
    PumpUntil([&] { return frame->m_nRunning == 0; }, 30000);
}

TEST(DriveTags, TaskUsesDriveMatchesTagsAtThePathStartsAndAfterSeparators)
{
    struct SCase {
        const wchar_t* pszLeft;
        const wchar_t* pszRight;
        const wchar_t* pszTag;
        bool bUses;
    };
    // The near misses matter most: a bar without spaces around it is no separator, a bracket later
    // in a path is part of a name, and [BACKUP2] must not match [BACKUP]. The colon after the tag
    // is not needed, as the second row shows.
    const SCase cases[] = {
        {L"[Backup]:\\a", L"C:\\b", L"[BACKUP]", true},
        {L"C:\\a", L"[backup]\\b", L"[BACKUP]", true},
        {L"C:\\a | [BACKUP]:\\photos", L"C:\\b", L"[backup]", true},
        {L"C:\\a", L"D:\\x | [E]:\\y", L"[E]", true},
        {L"C:\\a|[BACKUP]:\\photos", L"C:\\b", L"[BACKUP]", false},
        {L"C:\\[BACKUP]", L"C:\\b", L"[BACKUP]", false},
        {L"[BACKUP2]:\\a", L"C:\\b", L"[BACKUP]", false},
        {L"", L"", L"[BACKUP]", false},
    };
    for (const SCase& c : cases) {
        SSyncTask task;
        task.LeftPath = c.pszLeft;
        task.RightPath = c.pszRight;
        EXPECT_EQ(c.bUses, TaskUsesDrive(task, c.pszTag)) << Narrow(c.pszLeft) << " " << Narrow(c.pszTag);
    }
}

}  // namespace
