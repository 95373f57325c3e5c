// Runs tasks whose trigger is "scheduled": the scheduler keeps a copy of each
// such task with its tab and, once a second on its own thread, asks each copy's
// schedule whether the task is due; a due task's tab is sent WM_RUN_TASK_NOW.
#pragma once
#include <windows.h>

#include <vector>

#include "CriticalSection.h"
#include "StoppableThread.h"
#include "TaskCopy.h"

class CScheduler {
public:
    // How long the main frame waits for the thread when it stops it.
    static constexpr DWORD kStopWaitMilliseconds = 2000;
    static constexpr DWORD kTickMilliseconds = 1000;

    CScheduler() = default;
    ~CScheduler();
    CScheduler(const CScheduler&) = delete;
    CScheduler& operator=(const CScheduler&) = delete;

    // Takes in a task after its tab opened or after any change of the task:
    // a scheduled task gets a copy (or its copy a fresh schedule, so that its
    // windows start over), any other loses its copy. Starts the thread on the
    // first call.
    void UpdateTask(const STask& task, HWND tab);

    // Forgets the task (its tab is closing).
    void RemoveTask(const STask& task);

    // Ends the scheduler thread; true when it has ended within milliseconds.
    bool Stop(DWORD milliseconds = kStopWaitMilliseconds);

private:
    static DWORD WINAPI ThreadEntry(void* self);
    void ThreadProc();

    CXCriticalSection m_lock;  // guards the copies and their schedules
    std::vector<STaskCopy> m_copies;
    CStoppableThread m_thread;
};
