// Watches folders (with their subfolders) for changes through the system's
// directory change notification on one I/O completion port, and hands the
// changes out as SDirEvent records.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CriticalSection.h"
#include "XEvent.h"

// One reported change.
struct SDirEvent {
    int64_t Key = 0;      // the key the folder was watched with (a task's id)
    std::wstring Path;    // watched folder, a backslash and the entry's relative name
    DWORD Action = 0;     // the system's change action; 0 when the change list overflowed
    int64_t Time = 0;     // seconds since 1970, taken when the change was read
};

// One watched folder with its pending change read.
struct SDirWatch {
    static constexpr DWORD kBufferSize = 1600;
    // File name, folder name, attributes, size, last write, last access,
    // creation and security changes.
    static constexpr DWORD kNotifyFilter = 0x17F;

    int64_t Key = 0;
    OVERLAPPED Overlapped = {};
    HANDLE Folder = INVALID_HANDLE_VALUE;  // also the completion key
    DWORD Filter = kNotifyFilter;
    BOOL Subtree = TRUE;
    std::wstring Path;
    alignas(DWORD) BYTE Buffer[kBufferSize] = {};
};

class SDirWatcher {
public:
    // Results of AddWatch and RunWatchLoop.
    enum : int {
        kDone = 0,
        kUnknownFolder = 1,     // a completion for a folder that is no longer listed
        kNoPort = 2,            // the completion port cannot be created
        kNoMemory = 3,
        kCannotOpen = 4,        // the folder cannot be opened
        kCannotAssociate = 5,   // the folder cannot be tied to the port
        kCannotRead = 6,        // the change read cannot be started (or restarted)
        kNothingYet = 7,        // no completion within the wait
        kFailed = 8,            // any other failure, a cancelled read included
    };
    static constexpr DWORD kWaitMilliseconds = 20;

    SDirWatcher();
    ~SDirWatcher();
    SDirWatcher(const SDirWatcher&) = delete;
    SDirWatcher& operator=(const SDirWatcher&) = delete;

    // Starts watching path and its subfolders; changes carry key.
    int AddWatch(const std::wstring& path, int64_t key);

    // Stops every watch of key. Their records leave the list when the
    // cancelled reads come back through RunWatchLoop.
    void RemoveWatches(int64_t key);

    // Stops every watch at once and frees all records.
    void RemoveAllWatches();

    // Waits up to kWaitMilliseconds for one completion and puts its changes
    // into events (emptied first).
    int RunWatchLoop(std::vector<SDirEvent>& events);

    // The system error of the last failed call.
    DWORD LastError() const { return m_lastError; }

private:
    int StartRead(SDirWatch& watch);
    void RemoveWatchAt(size_t index);
    void ReadEvents(const SDirWatch& watch, DWORD bytes, std::vector<SDirEvent>& events) const;
    int Fail(int result);
    void ClosePort();
    void CloseRetiredPorts();

    CXCriticalSection m_lock;
    HANDLE m_port = nullptr;
    // RunWatchLoop waits on the port outside the lock; a port retired
    // meanwhile is closed only when no wait uses it any more.
    int m_portWaiters = 0;
    std::vector<HANDLE> m_retiredPorts;
    // Set while there is a port, so that RunWatchLoop without one waits
    // instead of spinning, and wakes when the first folder is added.
    CXEvent m_portReady;
    std::vector<std::unique_ptr<SDirWatch>> m_watches;
    DWORD m_lastError = 0;
};
