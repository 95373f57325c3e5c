// The three services the main frame owns and every window of the program may
// reach: its scheduler, its real-time monitor and its task tab container.
// The main frame publishes them once they exist and clears them before they
// go; each is null meanwhile. They are read and written on the
// user-interface thread only.
#pragma once
#include <windows.h>

class CMyTabCtrl;
class CRealTimeMonitor;
class CScheduler;
struct STask;

extern CScheduler* g_pScheduler;
extern CRealTimeMonitor* g_pRealTimeMonitor;
extern CMyTabCtrl* g_pTabContainer;

// Hands the task's current Trigger, schedule and paths to the scheduler and
// the real-time monitor that are published (each keeps or drops its copy by
// the Trigger); tab is the window they send to. Called after a settings or
// path change.
void UpdateTaskServices(const STask& task, HWND tab);

// Drops the task's copies from the published scheduler and monitor.
void RemoveTaskServices(const STask& task);
