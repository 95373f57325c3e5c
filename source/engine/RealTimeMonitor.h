// Runs tasks whose trigger is "real time" when something changes in one of
// their local folders: the monitor keeps a copy of each such task with its
// tab, watches the task's folders and, on its own thread, asks the tab to run
// (at once, or after the task's real-time delay through the tab's timer).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "CriticalSection.h"
#include "DirWatcher.h"
#include "StoppableThread.h"
#include "TaskCopy.h"

class CRealTimeMonitor {
public:
    // How long the main frame waits for the thread when it stops it.
    static constexpr DWORD kStopWaitMilliseconds = 2000;

    CRealTimeMonitor() = default;
    ~CRealTimeMonitor();
    CRealTimeMonitor(const CRealTimeMonitor&) = delete;
    CRealTimeMonitor& operator=(const CRealTimeMonitor&) = delete;

    // Takes in a task after its tab opened or after any change of the task:
    // watches it, updates its copy or forgets it, by its trigger and paths.
    // Starts the monitor thread with the first real-time task.
    void UpdateTask(const STask& task, HWND tab);

    // Forgets the task and its watches (its tab is closing).
    void RemoveTask(const STask& task);

    // Ends the monitor thread; true when it has ended within milliseconds.
    bool Stop(DWORD milliseconds = kStopWaitMilliseconds);

    // Stops every folder watch (the main frame is going away).
    void RemoveAllWatches() { m_watcher.RemoveAllWatches(); }

    // The folders of a " | "-separated path list, each trimmed at both ends.
    static std::vector<std::wstring> SplitPaths(const std::wstring& paths);

    // The local folders a task is watched on: its left side, and its right
    // side unless it is a backup task (whose destinations it writes itself).
    static std::vector<std::wstring> WatchedFolders(const STask& task);

private:
    static DWORD WINAPI ThreadEntry(void* self);
    void ThreadProc();
    void WatchFolders(const STask& task);
    // Under the lock: drops the copy and its watches.
    void Forget(std::vector<STaskCopy>::iterator copy);
    // Asks one tab to run; false when the monitor is being stopped.
    bool RequestRun(HWND tab, int32_t delaySeconds);

    CXCriticalSection m_lock;  // guards m_copies; taken before the watcher's lock
    std::vector<STaskCopy> m_copies;
    SDirWatcher m_watcher;
    CStoppableThread m_thread;
};
