// The scheduler's once-a-second tick against stand-in tab windows: due tasks
// get WM_RUN_TASK_NOW in the order of their copies, windows outside their
// time range or day never fire, tasks that leave the schedule are dropped, and
// stopping never waits on a send that cannot be delivered.
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <memory>

#include "ProgramMessages.h"
#include "Scheduler.h"
#include "TabReceiver.h"

namespace {

// A window that lasts the whole day and fires every second once seen.
const SDurInter kEverySecond(-1, -1, -1, -1, 1);

STask MakeScheduledTask(int64_t id, int8_t day, const SDurInter& window)
{
    STask task;
    task.Id = id;
    task.Name = L"task " + std::to_wstring(id);
    task.Trigger = TRIGGER_SCHEDULED;
    task.Schedule.Add(day, window);
    return task;
}

tm LocalNow()
{
    __time64_t now = _time64(nullptr);
    tm local = {};
    _localtime64_s(&local, &now);
    return local;
}

// The first firing needs one tick to see the window and one to fire.
const DWORD kFirstFiring = 3500;
const DWORD kQuietWait = 2500;
// Generous bound for a tick's send to reach a tab that does not answer.
const DWORD kSendArrives = 10000;

}  // namespace

TEST(Scheduler, TwoTasksDueInTheSameSecondBothGetTheMessageInOrder)
{
    CTabReceiver first, second;
    CScheduler scheduler;
    scheduler.UpdateTask(MakeScheduledTask(1, kEveryDay, kEverySecond), first.Window());
    scheduler.UpdateTask(MakeScheduledTask(2, kEveryDay, kEverySecond), second.Window());

    ASSERT_TRUE(first.WaitFor(WM_RUN_TASK_NOW, 2, kFirstFiring + 1000));
    ASSERT_TRUE(second.WaitFor(WM_RUN_TASK_NOW, 2, 1000));
    auto a = first.Arrivals(WM_RUN_TASK_NOW);
    auto b = second.Arrivals(WM_RUN_TASK_NOW);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(0u, a[i].WParam);
        EXPECT_LT(a[i].Sequence, b[i].Sequence) << "the copies' order, tick " << i;
        EXPECT_LT(b[i].Tick - a[i].Tick, 500u) << "not in the same tick";
        EXPECT_EQ(first.ThreadId(), a[i].ThreadId);
        EXPECT_EQ(second.ThreadId(), b[i].ThreadId);
    }
}

TEST(Scheduler, WindowsOutsideTheirTimeOrDayNeverFire)
{
    const tm now = LocalNow();
    const int8_t laterHour = static_cast<int8_t>((now.tm_hour + 2) % 24);
    const int8_t tomorrow = static_cast<int8_t>((now.tm_wday + 1) % 7);
    const int8_t hourBefore = static_cast<int8_t>((now.tm_hour + 23) % 24);
    struct Case {
        const char* what;
        int8_t day;
        SDurInter window;
    };
    const Case cases[] = {
        {"another hour of the day", kEveryDay, SDurInter(laterHour, laterHour, 0, 59, 1)},
        {"another weekday, whole day", tomorrow, kEverySecond},
        {"across midnight", kEveryDay, SDurInter(23, 0, 0, 59, 1)},  // 23:00 to 0:59 is never open
        {"ended an hour ago", static_cast<int8_t>(now.tm_wday), SDurInter(hourBefore, hourBefore, 0, 59, 1)},
    };

    CTabReceiver control;
    CScheduler scheduler;
    std::vector<std::unique_ptr<CTabReceiver>> tabs;
    int64_t id = 10;
    for (const Case& c : cases) {
        tabs.push_back(std::make_unique<CTabReceiver>());
        scheduler.UpdateTask(MakeScheduledTask(id++, c.day, c.window), tabs.back()->Window());
    }
    scheduler.UpdateTask(MakeScheduledTask(1, kEveryDay, kEverySecond), control.Window());

    ASSERT_TRUE(control.WaitFor(WM_RUN_TASK_NOW, 2, kFirstFiring + 1000)) << "the scheduler does not tick";
    for (size_t i = 0; i < tabs.size(); ++i) EXPECT_TRUE(tabs[i]->Arrivals().empty()) << cases[i].what;
}

TEST(Scheduler, TodaysWindowIsTriedBeforeTheEveryDayOneAndOnlyOneFires)
{
    const tm now = LocalNow();
    STask task = MakeScheduledTask(1, static_cast<int8_t>(now.tm_wday), kEverySecond);
    task.Schedule.Add(kEveryDay, kEverySecond);
    CTabReceiver tab;
    CScheduler scheduler;
    scheduler.UpdateTask(task, tab.Window());

    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kFirstFiring));
    const DWORD firstTick = tab.Arrivals(WM_RUN_TASK_NOW)[0].Tick;
    tab.Pump(2200);
    // One message per tick: about two more in 2.2 s, never two per tick.
    auto runs = tab.Arrivals(WM_RUN_TASK_NOW);
    EXPECT_LE(runs.size(), 4u);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i].Tick - runs[i - 1].Tick, 500u);
    EXPECT_GE(runs.back().Tick - firstTick, 1500u);
}

TEST(Scheduler, ATaskNoLongerScheduledOrRemovedIsSentNothingMore)
{
    CTabReceiver changed, removed, kept;
    CScheduler scheduler;
    STask changedTask = MakeScheduledTask(1, kEveryDay, kEverySecond);
    STask removedTask = MakeScheduledTask(2, kEveryDay, kEverySecond);
    scheduler.UpdateTask(changedTask, changed.Window());
    scheduler.UpdateTask(removedTask, removed.Window());
    scheduler.UpdateTask(MakeScheduledTask(3, kEveryDay, kEverySecond), kept.Window());
    ASSERT_TRUE(changed.WaitFor(WM_RUN_TASK_NOW, 1, kFirstFiring));
    ASSERT_TRUE(removed.WaitFor(WM_RUN_TASK_NOW, 1, 1000));

    changedTask.Trigger = TRIGGER_REAL_TIME;
    scheduler.UpdateTask(changedTask, changed.Window());
    scheduler.RemoveTask(removedTask);
    changed.Pump(300);  // a send of the current tick may still be on its way
    const size_t changedBefore = changed.Count(WM_RUN_TASK_NOW);
    const size_t removedBefore = removed.Count(WM_RUN_TASK_NOW);
    const size_t keptBefore = kept.Count(WM_RUN_TASK_NOW);

    kept.Pump(kQuietWait);
    EXPECT_EQ(changedBefore, changed.Count(WM_RUN_TASK_NOW));
    EXPECT_EQ(removedBefore, removed.Count(WM_RUN_TASK_NOW));
    EXPECT_GT(kept.Count(WM_RUN_TASK_NOW), keptBefore) << "the remaining task stopped too";
}

TEST(Scheduler, UpdatingAScheduledTaskStartsItsWindowsOver)
{
    CTabReceiver tab;
    CScheduler scheduler;
    STask task = MakeScheduledTask(1, kEveryDay, SDurInter(-1, -1, -1, -1, 3));
    scheduler.UpdateTask(task, tab.Window());
    tab.Pump(2500);  // seen at the first tick; it would fire at the fourth
    scheduler.UpdateTask(task, tab.Window());
    tab.Pump(2000);
    EXPECT_EQ(0u, tab.Count(WM_RUN_TASK_NOW)) << "the old firing time survived the update";
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, 3000));
}

// The deadlock the main frame could run into: it stops the scheduler on the
// user-interface thread, which owns the tabs and pumps no messages while it
// waits, just as the scheduler is sending to one of them.
TEST(SchedulerStop, EndsInTimeWhileASendToTheStoppingThreadIsPending)
{
    CTabReceiver tab(CTabReceiver::Where::CallingThread);
    CScheduler scheduler;
    scheduler.UpdateTask(MakeScheduledTask(1, kEveryDay, kEverySecond), tab.Window());
    // No pumping: the tick's send waits for this thread.
    ASSERT_TRUE(tab.WaitForPendingSend(kSendArrives));

    const DWORD start = GetTickCount();
    EXPECT_TRUE(scheduler.Stop(CScheduler::kStopWaitMilliseconds));
    EXPECT_LT(GetTickCount() - start, 1000u);
    // The request the thread gave up on was really on its way: this thread
    // gets it as soon as it pumps again.
    tab.Pump(300);
    EXPECT_GE(tab.Count(WM_RUN_TASK_NOW), 1u);
}

TEST(SchedulerStop, EndsInTimeWhileTheTabsThreadIsStuck)
{
    CTabReceiver tab;
    CScheduler scheduler;
    scheduler.UpdateTask(MakeScheduledTask(1, kEveryDay, kEverySecond), tab.Window());
    ASSERT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kFirstFiring));
    tab.Freeze(2 * kSendArrives);
    ASSERT_TRUE(tab.WaitForSendToFrozen(kSendArrives)) << "the next tick's send never came";

    const DWORD start = GetTickCount();
    EXPECT_TRUE(scheduler.Stop(CScheduler::kStopWaitMilliseconds));
    EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST(SchedulerStop, DestroyingTheSchedulerWhileASendIsPendingWaitsForItsThread)
{
    CTabReceiver tab(CTabReceiver::Where::CallingThread);
    auto scheduler = std::make_unique<CScheduler>();
    scheduler->UpdateTask(MakeScheduledTask(1, kEveryDay, kEverySecond), tab.Window());
    ASSERT_TRUE(tab.WaitForPendingSend(kSendArrives));

    const DWORD start = GetTickCount();
    scheduler.reset();
    EXPECT_LT(GetTickCount() - start, 1000u);
    tab.Pump(200);
}

TEST(SchedulerStop, TheThreadStartsWithTheFirstUpdateEvenWithoutScheduledTasks)
{
    CScheduler idle;
    EXPECT_TRUE(idle.Stop()) << "never started";

    CTabReceiver tab;
    CScheduler scheduler;
    STask manual = MakeScheduledTask(1, kEveryDay, kEverySecond);
    manual.Trigger = TRIGGER_MANUAL;
    scheduler.UpdateTask(manual, tab.Window());
    // The thread runs; a task scheduled later is served by it.
    scheduler.UpdateTask(MakeScheduledTask(2, kEveryDay, kEverySecond), tab.Window());
    EXPECT_TRUE(tab.WaitFor(WM_RUN_TASK_NOW, 1, kFirstFiring));
    EXPECT_TRUE(scheduler.Stop());
}
