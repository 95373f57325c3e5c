// The real-time monitor on real folders, with a stand-in tab window that
// records the run requests: bursts of changes, subfolders, changes from the
// Linux side, backup sources, the real-time delay through the tab's timer,
// trigger and path changes, and stopping while a request is on its way.
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ProgramMessages.h"
#include "RealTimeMonitor.h"
#include "TabReceiver.h"
#include "TestSupport.h"
#include "UnixSide.h"

using qlmtest::TempDir;
using qlmtest::WriteFileBytes;

namespace {

STask MakeTask(int64_t id, uint8_t trigger, const std::wstring& left, const std::wstring& right,
               uint8_t kind = TASK_SYNC_TWO_WAY, int32_t delay = 0)
{
    STask task;
    task.Id = id;
    task.Name = L"task " + std::to_wstring(id);
    task.Trigger = trigger;
    task.LeftPath = left;
    task.RightPath = right;
    task.TaskKind = kind;
    task.RealTimeDelay = delay;
    return task;
}

// Returns just after the clock has entered a new second, so that a burst of
// changes made now falls into one second.
void WaitForNextSecond()
{
    const int64_t now = _time64(nullptr);
    while (_time64(nullptr) == now) Sleep(1);
}

// Lets the monitor's thread take the watches in before a test changes files.
const DWORD kSettle = 150;
// Longest time a change may take to turn into a request.
const DWORD kReaction = 3000;
// How long a test waits to be sure that nothing comes.
const DWORD kQuiet = 1500;

class RealTimeMonitorTest : public ::testing::Test {
protected:
    // A change in folder that the monitor sees in a second of its own.
    void Touch(const std::wstring& folder, const std::wstring& name)
    {
        WaitForNextSecond();
        ASSERT_TRUE(WriteFileBytes(folder + L"\\" + name, "x"));
    }

    CTabReceiver tab;
    CRealTimeMonitor monitor;
};

}  // namespace

TEST(RealTimeMonitorFolders, WatchesLocalSidesAndOnlyTheSourcesOfABackup)
{
    struct Case {
        const char* what;
        STask task;
        std::vector<std::wstring> folders;
    };
    STask remoteRight = MakeTask(1, TRIGGER_REAL_TIME, L"C:\\left", L"sftp://host/dir");
    remoteRight.RightKind = LOCATION_SFTP;
    STask remoteLeft = MakeTask(1, TRIGGER_REAL_TIME, L"dropbox://x", L"C:\\right");
    remoteLeft.LeftKind = LOCATION_DROPBOX;
    const Case cases[] = {
        {"local sync", MakeTask(1, 1, L"C:\\a", L"D:\\b"), {L"C:\\a", L"D:\\b"}},
        {"remote right side", remoteRight, {L"C:\\left"}},
        {"remote left side", remoteLeft, {L"C:\\right"}},
        {"backup sources only", MakeTask(1, 1, L"C:\\src", L"D:\\dest", TASK_BACKUP), {L"C:\\src"}},
        {"backup sources split and trimmed", MakeTask(1, 1, L"C:\\one | C:\\two |C:\\three ", L"D:\\d | E:\\e",
                                                      TASK_BACKUP),
         {L"C:\\one", L"C:\\two", L"C:\\three"}},
        {"blanks at both ends", MakeTask(1, 1, L"  C:\\x\t", L"\tD:\\y  "), {L"C:\\x", L"D:\\y"}},
        {"empty part kept (its watch fails)", MakeTask(1, 1, L"C:\\a|", L"D:\\b", TASK_BACKUP), {L"C:\\a", L""}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.folders, CRealTimeMonitor::WatchedFolders(c.task)) << c.what;
}

TEST_F(RealTimeMonitorTest, TenChangesInOneSecondGiveOneRunRequest)
{
    TempDir left, right;
    monitor.UpdateTask(MakeTask(7, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);

    WaitForNextSecond();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(WriteFileBytes(left / (L"f" + std::to_wstring(i)), "x"));
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
    tab.Pump(kQuiet);

    auto runs = tab.Arrivals(WM_RUN_TASK_NOW);
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(0u, runs[0].WParam);
    EXPECT_EQ(tab.ThreadId(), runs[0].ThreadId);
    EXPECT_EQ(0u, tab.Count(WM_QUERY_TASK_PENDING)) << "no delay: no query";
}

TEST_F(RealTimeMonitorTest, ChangesInSubfoldersAndOnTheRightSideCount)
{
    TempDir left, right;
    monitor.UpdateTask(MakeTask(7, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);

    Touch(right.Path(), L"right.txt");
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction)) << "right side";

    WaitForNextSecond();
    ASSERT_TRUE(CreateDirectoryW((left / L"sub").c_str(), nullptr));
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 2, kReaction)) << "new subfolder";

    Touch(left / L"sub", L"inner.txt");
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 3, kReaction)) << "file inside the subfolder";
}

TEST_F(RealTimeMonitorTest, ChangeMadeFromTheLinuxSideCounts)
{
    UnixTempDir left;
    TempDir right;
    monitor.UpdateTask(MakeTask(3, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);

    ASSERT_TRUE(StartLinuxProgram("Z:\\bin\\touch " + left.UnixPath() + "/from-linux"));
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
}

TEST_F(RealTimeMonitorTest, BackupTaskReactsToEachOfItsSourcesOnly)
{
    TempDir one, two, destination;
    STask backup = MakeTask(5, TRIGGER_REAL_TIME, L" " + one.Path() + L" | " + two.Path() + L" ",
                            destination.Path(), TASK_BACKUP);
    monitor.UpdateTask(backup, tab.Window());
    Sleep(kSettle);

    Touch(destination.Path(), L"written-by-the-backup.txt");
    tab.Pump(kQuiet);
    EXPECT_EQ(0u, tab.Count(WM_RUN_TASK_NOW)) << "a change in the destination started the backup";

    Touch(two.Path(), L"second-source.txt");
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction)) << "second source, after ' | '";
    Touch(one.Path(), L"first-source.txt");
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 2, kReaction)) << "first source, with a leading blank";
}

TEST_F(RealTimeMonitorTest, WithADelayTheRunComesWhenTheTabsOwnTimerFires)
{
    TempDir left, right;
    monitor.UpdateTask(MakeTask(9, TRIGGER_REAL_TIME, left.Path(), right.Path(), TASK_SYNC_TWO_WAY, 2),
                       tab.Window());
    Sleep(kSettle);

    Touch(left.Path(), L"a.txt");
    const DWORD changed = GetTickCount();
    ASSERT_TRUE(tab.WaitFor(WM_QUERY_TASK_PENDING, 1, kReaction));
    EXPECT_EQ(2000u, tab.Arrivals(WM_QUERY_TASK_PENDING)[0].WParam);
    tab.Pump(1500);
    EXPECT_EQ(0u, tab.Count(WM_RUN_TASK_NOW)) << "the run came before the delay";

    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, 4000));
    auto timer = tab.Arrivals(WM_TIMER);
    auto run = tab.Arrivals(WM_RUN_TASK_NOW);
    ASSERT_EQ(1u, timer.size());
    EXPECT_LT(timer[0].Sequence, run[0].Sequence) << "the run must follow the timer";
    EXPECT_GE(run[0].Tick - changed, 1900u);
    // The timer was armed on the tab's own thread (the only thread Windows
    // lets set it) and no other thread set one.
    EXPECT_EQ(1, tab.TimersArmed());
    EXPECT_EQ(0, tab.ForeignTimers());
    for (const auto& a : tab.Arrivals()) EXPECT_EQ(tab.ThreadId(), a.ThreadId);
}

TEST_F(RealTimeMonitorTest, AnotherChangeRestartsTheDelayOfAnIdleTab)
{
    TempDir left, right;
    monitor.UpdateTask(MakeTask(9, TRIGGER_REAL_TIME, left.Path(), right.Path(), TASK_SYNC_TWO_WAY, 2),
                       tab.Window());
    Sleep(kSettle);

    Touch(left.Path(), L"a.txt");
    ASSERT_TRUE(tab.WaitFor(WM_QUERY_TASK_PENDING, 1, kReaction));
    Touch(left.Path(), L"b.txt");  // about a second later
    ASSERT_TRUE(tab.WaitFor(WM_QUERY_TASK_PENDING, 2, kReaction));
    const DWORD secondQuery = tab.Arrivals(WM_QUERY_TASK_PENDING)[1].Tick;

    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, 5000));
    tab.Pump(kQuiet);
    auto runs = tab.Arrivals(WM_RUN_TASK_NOW);
    ASSERT_EQ(1u, runs.size()) << "the first delay should have been replaced";
    EXPECT_GE(runs[0].Tick - secondQuery, 1900u);
}

// The monitor arms nothing for a busy tab: the tab remembers the change
// itself and runs again once its run has ended.
TEST_F(RealTimeMonitorTest, ForABusyTabTheMonitorArmsNothing)
{
    TempDir left, right;
    tab.SetBusy(true);
    monitor.UpdateTask(MakeTask(9, TRIGGER_REAL_TIME, left.Path(), right.Path(), TASK_SYNC_TWO_WAY, 1),
                       tab.Window());
    Sleep(kSettle);

    Touch(left.Path(), L"a.txt");
    ASSERT_TRUE(tab.WaitFor(WM_QUERY_TASK_PENDING, 1, kReaction));
    tab.Pump(2000);
    EXPECT_EQ(0, tab.TimersArmed());
    EXPECT_EQ(0u, tab.Count(WM_RUN_TASK_NOW));
}

TEST_F(RealTimeMonitorTest, ATaskSetBackToManualIsNoLongerWatched)
{
    TempDir left, right;
    STask task = MakeTask(4, TRIGGER_REAL_TIME, left.Path(), right.Path());
    monitor.UpdateTask(task, tab.Window());
    Sleep(kSettle);
    Touch(left.Path(), L"a.txt");
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));

    task.Trigger = TRIGGER_MANUAL;
    monitor.UpdateTask(task, tab.Window());
    tab.Pump(kSettle);
    const size_t before = tab.Count(WM_RUN_TASK_NOW);
    Touch(left.Path(), L"b.txt");
    Touch(right.Path(), L"c.txt");
    tab.Pump(kQuiet);
    EXPECT_EQ(before, tab.Count(WM_RUN_TASK_NOW));
}

TEST_F(RealTimeMonitorTest, ChangingOnlyOptionsKeepsTheWatches)
{
    TempDir left, right;
    STask task = MakeTask(4, TRIGGER_REAL_TIME, left.Path(), right.Path());
    monitor.UpdateTask(task, tab.Window());
    task.Name = L"renamed";
    task.UseLog = true;
    monitor.UpdateTask(task, tab.Window());
    Sleep(kSettle);

    Touch(left.Path(), L"a.txt");
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
}

TEST_F(RealTimeMonitorTest, ChangedPathsMoveTheWatches)
{
    TempDir oldLeft, newLeft, right;
    STask task = MakeTask(4, TRIGGER_REAL_TIME, oldLeft.Path(), right.Path());
    monitor.UpdateTask(task, tab.Window());
    task.LeftPath = newLeft.Path();
    monitor.UpdateTask(task, tab.Window());
    Sleep(kSettle);

    Touch(oldLeft.Path(), L"old.txt");
    tab.Pump(kQuiet);
    EXPECT_EQ(0u, tab.Count(WM_RUN_TASK_NOW)) << "the old folder is still watched";
    Touch(newLeft.Path(), L"new.txt");
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
}

TEST_F(RealTimeMonitorTest, RemovedTaskAndOtherTriggersAreNotWatched)
{
    TempDir left, right, scheduledLeft;
    STask task = MakeTask(4, TRIGGER_REAL_TIME, left.Path(), right.Path());
    monitor.UpdateTask(task, tab.Window());
    monitor.UpdateTask(MakeTask(6, TRIGGER_SCHEDULED, scheduledLeft.Path(), right.Path()), tab.Window());
    monitor.RemoveTask(task);
    Sleep(kSettle);

    Touch(left.Path(), L"a.txt");
    Touch(scheduledLeft.Path(), L"b.txt");
    tab.Pump(kQuiet);
    EXPECT_TRUE(tab.Arrivals().empty());
}

TEST_F(RealTimeMonitorTest, TwoTasksOnOneFolderBothGetTheirRequest)
{
    TempDir shared, right1, right2;
    CTabReceiver other;
    monitor.UpdateTask(MakeTask(1, TRIGGER_REAL_TIME, shared.Path(), right1.Path()), tab.Window());
    monitor.UpdateTask(MakeTask(2, TRIGGER_REAL_TIME, shared.Path(), right2.Path()), other.Window());
    Sleep(kSettle);

    Touch(shared.Path(), L"a.txt");
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
    EXPECT_TRUE(other.WaitFor(WM_RUN_TASK_NOW, 1, kReaction));
    tab.Pump(kQuiet);
    EXPECT_EQ(1u, tab.Count(WM_RUN_TASK_NOW));
    EXPECT_EQ(1u, other.Count(WM_RUN_TASK_NOW));
}

// The deadlock the main frame could run into: it stops the monitor on the
// user-interface thread, which owns the tabs and pumps no messages while it
// waits, as the monitor is sending to one of them.
TEST(RealTimeMonitorStop, EndsInTimeWhileASendToTheStoppingThreadIsPending)
{
    TempDir left, right;
    CTabReceiver tab(CTabReceiver::Where::CallingThread);
    CRealTimeMonitor monitor;
    monitor.UpdateTask(MakeTask(1, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);
    ASSERT_TRUE(WriteFileBytes(left / L"a.txt", "x"));
    ASSERT_TRUE(tab.WaitForPendingSend(kReaction));  // the request waits for this thread

    const DWORD start = GetTickCount();
    EXPECT_TRUE(monitor.Stop(CRealTimeMonitor::kStopWaitMilliseconds));
    EXPECT_LT(GetTickCount() - start, 1000u);
    // The request the thread gave up on was really on its way: this thread
    // gets it as soon as it pumps again.
    tab.Pump(300);
    EXPECT_GE(tab.Count(WM_RUN_TASK_NOW), 1u);
}

TEST(RealTimeMonitorStop, EndsInTimeWhileTheTabsThreadIsStuck)
{
    TempDir left, right;
    CTabReceiver tab;
    CRealTimeMonitor monitor;
    monitor.UpdateTask(MakeTask(1, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);
    tab.Freeze(2 * kReaction);
    ASSERT_TRUE(WriteFileBytes(left / L"a.txt", "x"));
    ASSERT_TRUE(tab.WaitForSendToFrozen(kReaction));

    const DWORD start = GetTickCount();
    EXPECT_TRUE(monitor.Stop(CRealTimeMonitor::kStopWaitMilliseconds));
    EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST(RealTimeMonitorStop, DestroyingTheMonitorWhileASendIsPendingWaitsForItsThread)
{
    TempDir left, right;
    CTabReceiver tab(CTabReceiver::Where::CallingThread);
    auto monitor = std::make_unique<CRealTimeMonitor>();
    monitor->UpdateTask(MakeTask(1, TRIGGER_REAL_TIME, left.Path(), right.Path()), tab.Window());
    Sleep(kSettle);
    ASSERT_TRUE(WriteFileBytes(left / L"a.txt", "x"));
    ASSERT_TRUE(tab.WaitForPendingSend(kReaction));

    const DWORD start = GetTickCount();
    monitor.reset();
    EXPECT_LT(GetTickCount() - start, 1000u);
    tab.Pump(200);  // the abandoned request may still arrive; nothing is left to answer it
}

TEST(RealTimeMonitorStop, StoppingAMonitorThatNeverRanSucceeds)
{
    CRealTimeMonitor monitor;
    EXPECT_TRUE(monitor.Stop());
}
