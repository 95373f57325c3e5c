#include "RealTimeMonitor.h"

#include <map>

#include "OwnChanges.h"
#include "ProgramMessages.h"

namespace {

// The timer delay for a real-time delay in seconds, kept within what a
// window timer accepts.
WPARAM DelayMilliseconds(int32_t seconds)
{
    const int64_t milliseconds = static_cast<int64_t>(seconds) * 1000;
    return static_cast<WPARAM>(milliseconds < USER_TIMER_MAXIMUM ? milliseconds : USER_TIMER_MAXIMUM);
}

// The tab's record of what its task's runs change; null when it keeps none.
std::shared_ptr<COwnChanges> AskOwnChanges(HWND tab)
{
    std::shared_ptr<COwnChanges> changes;
    if (tab != nullptr)
        SendMessageW(tab, WM_QUERY_OWN_CHANGES, 0, reinterpret_cast<LPARAM>(&changes));
    return changes;
}

}  // namespace

CRealTimeMonitor::~CRealTimeMonitor() { m_thread.Stop(INFINITE); }

std::vector<std::wstring> CRealTimeMonitor::SplitPaths(const std::wstring& paths)
{
    static const wchar_t kBlanks[] = L" \t";
    std::vector<std::wstring> folders;
    size_t start = 0;
    for (;;) {
        size_t end = paths.find(L'|', start);
        std::wstring part = paths.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        size_t first = part.find_first_not_of(kBlanks);
        folders.push_back(first == std::wstring::npos ? std::wstring()
                                                      : part.substr(first, part.find_last_not_of(kBlanks) - first + 1));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return folders;
}

std::vector<std::wstring> CRealTimeMonitor::WatchedFolders(const STask& task)
{
    std::vector<std::wstring> folders;
    if (task.LeftKind == LOCATION_LOCAL) folders = SplitPaths(task.LeftPath);
    if (task.RightKind == LOCATION_LOCAL && !task.IsBackup()) {
        std::vector<std::wstring> right = SplitPaths(task.RightPath);
        folders.insert(folders.end(), right.begin(), right.end());
    }
    return folders;
}

void CRealTimeMonitor::WatchFolders(const STask& task)
{
    // A folder that cannot be watched is skipped; the watcher keeps the error.
    for (const std::wstring& folder : WatchedFolders(task)) m_watcher.AddWatch(folder, task.Id);
}

void CRealTimeMonitor::UpdateTask(const STask& task, HWND tab)
{
    const bool realTime = task.Trigger == TRIGGER_REAL_TIME;
    // Asked before the lock: the tab answers on its own thread.
    std::shared_ptr<COwnChanges> ownChanges = realTime ? AskOwnChanges(tab) : nullptr;
    CXSectionLock lock(m_lock);
    auto copy = FindTaskCopy(m_copies, task.Id);
    if (copy != m_copies.end()) {
        if (realTime) {
            if (copy->Task.LeftPath != task.LeftPath || copy->Task.RightPath != task.RightPath) {
                m_watcher.RemoveWatches(task.Id);
                WatchFolders(task);
            }
            copy->Task = task;  // the tab stays
            if (!copy->OwnChanges)
                copy->OwnChanges = ownChanges;
        } else {
            Forget(copy);
        }
    } else if (realTime) {
        WatchFolders(task);
        m_copies.emplace_back(task, tab);
        m_copies.back().OwnChanges = ownChanges;
    }
    if (realTime && ownChanges)
        ownChanges->SetWatched(true);
    const bool needThread = !m_copies.empty();
    UnlockSection(lock);

    if (needThread && !m_thread.IsStarted()) m_thread.Start(ThreadEntry, this);
}

void CRealTimeMonitor::RemoveTask(const STask& task)
{
    CXSectionLock lock(m_lock);
    auto copy = FindTaskCopy(m_copies, task.Id);
    if (copy == m_copies.end()) return;
    Forget(copy);
}

void CRealTimeMonitor::Forget(std::vector<STaskCopy>::iterator copy)
{
    m_watcher.RemoveWatches(copy->Task.Id);
    if (copy->OwnChanges)
        copy->OwnChanges->SetWatched(false);
    m_copies.erase(copy);
}

bool CRealTimeMonitor::Stop(DWORD milliseconds) { return m_thread.Stop(milliseconds); }

DWORD WINAPI CRealTimeMonitor::ThreadEntry(void* self)
{
    static_cast<CRealTimeMonitor*>(self)->ThreadProc();
    return 0;
}

void CRealTimeMonitor::ThreadProc()
{
    struct SRequest {
        HWND Tab;
        int32_t Delay;
        std::shared_ptr<COwnChanges> OwnChanges;
    };
    std::vector<SDirEvent> events;
    // The second of the last change handled per task: a burst of changes in
    // one second asks for one run.
    std::map<int64_t, int64_t> handledSecond;

    while (!m_thread.StopRequested()) {
        m_watcher.RunWatchLoop(events);
        for (const SDirEvent& event : events) {
            // Take the tabs out under the lock and send after it is released, so
            // that a tab updating the monitor while it handles the message cannot
            // block this thread.
            std::vector<SRequest> requests;
            {
                CXSectionLock lock(m_lock);
                for (const STaskCopy& copy : m_copies)
                    if (copy.Task.Id == event.Key)
                        requests.push_back(SRequest{copy.Tab, copy.Task.RealTimeDelay, copy.OwnChanges});
            }
            for (const SRequest& request : requests) {
                // The task's own runs made it, or a run working now judges it
                // at its end.
                if (request.OwnChanges && !request.OwnChanges->AsksForRun(event)) continue;
                auto handled = handledSecond.find(event.Key);
                if (handled != handledSecond.end() && handled->second == event.Time) continue;
                handledSecond[event.Key] = event.Time;
                if (!RequestRun(request.Tab, request.Delay)) return;
            }
        }
    }
}

bool CRealTimeMonitor::RequestRun(HWND tab, int32_t delaySeconds)
{
    // A busy tab remembers the change and runs again when its run has ended.
    if (delaySeconds <= 0)
        m_thread.Send(tab, WM_RUN_TASK_NOW, 0, kRunForRealTimeChange);
    else
        // An idle tab arms its delay timer itself (only the window's own thread
        // may).
        m_thread.Send(tab, WM_QUERY_TASK_PENDING, DelayMilliseconds(delaySeconds), 0);
    return !m_thread.StopRequested();
}
