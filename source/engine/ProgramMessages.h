// Window messages the program's threads exchange with the main frame and the
// task tabs, and the tab timer the real-time monitor relies on.
#pragma once
#include <windows.h>

enum : UINT {
    // Tab to main frame: the first job of a run starts.
    WM_TASK_STARTED = WM_USER + 1003,
    // Tab to main frame: a run ended (lParam 0) or show "Completed" for the task named in lParam.
    WM_TASK_FINISHED = WM_USER + 1004,
    // Worker to tab, sent: a job starts; wParam the job kind, lParam the job.
    WM_JOB_STARTED = WM_USER + 1005,
    // Worker to tab, sent: a shown job ended (wParam 0) or was cancelled or failed (1).
    WM_JOB_FINISHED = WM_USER + 1006,
    // Worker to tab, sent: a step; wParam its text number, lParam the path (0 with byte progress).
    WM_JOB_PROGRESS = WM_USER + 1007,
    // Main frame to tab: 1 run unattended when idle, 0 stop.
    WM_TAB_START_STOP = WM_USER + 1008,
    // Main frame to tab: stop the worker and wait, pumping messages, until it has exited.
    WM_TAB_STOP_WORKER = WM_USER + 1009,
    // Worker to tab, posted: the worker thread has ended.
    WM_WORKER_EXITED = WM_USER + 1010,
    // Worker to sync tab, posted: number of items found so far.
    WM_SCAN_STATUS = WM_USER + 1011,
    // Scheduler, monitor, device arrival or the tab itself: run now unless running.
    // wParam 0 scan first, 108 apply (sync), 208 apply (backup). lParam
    // kRunForRealTimeChange from the monitor: a running tab remembers the
    // change and runs again once its run has ended.
    WM_RUN_TASK_NOW = WM_USER + 1093,
    // Monitor to tab: answers non-zero while the tab is running. wParam carries
    // the task's real-time delay in milliseconds, for which an idle tab arms
    // TIMER_REALTIME_DELAY itself: only the thread owning a window may set
    // its timers. A running tab remembers the change and arms the delay once
    // its run has ended: the run may have read the folder before the change.
    WM_QUERY_TASK_PENDING = WM_USER + 1094,
    // Monitor to tab, sent on the tab's own thread when the monitor takes the
    // task in: lParam a std::shared_ptr<COwnChanges>* that the tab sets to
    // its engine's record of what its runs change, so that their own
    // changes start no run.
    WM_QUERY_OWN_CHANGES = WM_USER + 1095,
    // Tray icon to main frame.
    WM_TRAY_NOTIFY = WM_USER + 91,
};

// Timer of a task tab that delays a real-time run; when it fires the tab kills
// it and sends itself WM_RUN_TASK_NOW (wParam 0).
constexpr UINT_PTR TIMER_REALTIME_DELAY = 42;

// WM_RUN_TASK_NOW's lParam when the real-time monitor asks for a change.
constexpr LPARAM kRunForRealTimeChange = 1;
