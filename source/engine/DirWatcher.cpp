/*
 * Keeps one overlapped directory read pending per watched folder and collects the completions
 * through one shared port. Each RunWatchLoop call takes at most one completion, finds its watch by
 * the OVERLAPPED address, copies out the changes and starts the next read. m_lock guards the list
 * and the port, but the wait itself runs outside it, which is why a port is retired first and
 * closed once no wait uses it. A listed watch whose Folder is INVALID_HANDLE_VALUE has been
 * stopped and waits for its read to come back.
 */
#include "DirWatcher.h"

#include "LiteralPath.h"

#include <cstddef>
#include <ctime>
#include <new>

namespace {

// Longest wait for the system to finish cancelled reads before their
// records are freed.
const DWORD kCancelWaitMilliseconds = 2000;

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

}  // namespace

SDirWatcher::SDirWatcher() = default;

SDirWatcher::~SDirWatcher() { RemoveAllWatches(); }

// Must directly follow the failed system call, before another one replaces the thread's last
// error.
int SDirWatcher::Fail(int result)
{
    m_lastError = GetLastError();
    return result;
}

int SDirWatcher::AddWatch(const std::wstring& path, int64_t key)
{
    CXSectionLock lock(m_lock);
    if (!m_port) {
        m_port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
        if (!m_port) return Fail(kNoPort);
        m_portReady.Set();
    }

    std::unique_ptr<SDirWatch> watch(new (std::nothrow) SDirWatch);
    int result = kDone;
    if (!watch) {
        m_lastError = ERROR_NOT_ENOUGH_MEMORY;
        result = kNoMemory;
    } else {
        watch->Key = key;
        watch->Path = path;
        // Opening a folder needs the backup semantics flag, and the overlapped flag lets the read
        // complete through the port.
        watch->Folder = CreateFileW(LiteralPath(path).c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        if (watch->Folder == INVALID_HANDLE_VALUE)
            result = Fail(kCannotOpen);
        else if (!CreateIoCompletionPort(watch->Folder, m_port, reinterpret_cast<ULONG_PTR>(watch->Folder), 0))
            result = Fail(kCannotAssociate);
        else
            result = StartRead(*watch);
    }
    if (result == kDone) {
        // Moving the pointer leaves the record itself where it is, which matters because the
        // pending read already refers to its Overlapped and Buffer.
        m_watches.push_back(std::move(watch));
        return kDone;
    }
    if (watch && watch->Folder != INVALID_HANDLE_VALUE) CloseHandle(watch->Folder);
    if (m_watches.empty()) ClosePort();
    return result;
}

// Starts one asynchronous read. No other may be pending on the record, since Overlapped and Buffer
// are reused; the byte count arrives with the completion.
int SDirWatcher::StartRead(SDirWatch& watch)
{
    watch.Overlapped = OVERLAPPED{};
    if (!ReadDirectoryChangesW(watch.Folder, watch.Buffer, SDirWatch::kBufferSize, watch.Subtree, watch.Filter,
                               nullptr, &watch.Overlapped, nullptr))
        return Fail(kCannotRead);
    return kDone;
}

void SDirWatcher::RemoveWatches(int64_t key)
{
    CXSectionLock lock(m_lock);
    for (auto& watch : m_watches) {
        if (watch->Key != key || watch->Folder == INVALID_HANDLE_VALUE) continue;
        CancelIoEx(watch->Folder, &watch->Overlapped);
        CloseHandle(watch->Folder);
        // The record stays in the list because the cancelled read still refers to it; the invalid
        // handle tells RunWatchLoop to drop it.
        watch->Folder = INVALID_HANDLE_VALUE;
    }
    if (m_watches.empty()) ClosePort();
}

void SDirWatcher::RemoveAllWatches()
{
    CXSectionLock lock(m_lock);
    for (auto& watch : m_watches) {
        if (watch->Folder == INVALID_HANDLE_VALUE) continue;
        CancelIoEx(watch->Folder, &watch->Overlapped);
        CloseHandle(watch->Folder);
        watch->Folder = INVALID_HANDLE_VALUE;
    }
    // The system writes into a cancelled read's record until the cancel has
    // completed; a record is freed only after that (one that never completes
    // is left allocated rather than freed under the system's hands).
    DWORD start = GetTickCount();
    // One start time bounds the wait for all records together to about 2000 ms. The unsigned
    // subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 it gives 512 ms.
    for (auto& watch : m_watches) {
        while (!HasOverlappedIoCompleted(&watch->Overlapped) && GetTickCount() - start < kCancelWaitMilliseconds)
            Sleep(1);
        if (!HasOverlappedIoCompleted(&watch->Overlapped)) watch.release();
    }
    m_watches.clear();
    ClosePort();
}

// Frees the record at once, so it may be called only when no read is pending; references to the
// watch are dead afterwards.
void SDirWatcher::RemoveWatchAt(size_t index)
{
    SDirWatch& watch = *m_watches[index];
    if (watch.Folder != INVALID_HANDLE_VALUE) {
        CancelIoEx(watch.Folder, &watch.Overlapped);
        CloseHandle(watch.Folder);
    }
    m_watches.erase(m_watches.begin() + index);
    if (m_watches.empty()) ClosePort();
}

void SDirWatcher::ClosePort()
{
    if (!m_port) return;
    m_retiredPorts.push_back(m_port);
    m_port = nullptr;
    m_portReady.Reset();
    CloseRetiredPorts();
}

void SDirWatcher::CloseRetiredPorts()
{
    // A waiting RunWatchLoop still uses its port; it calls this again after its wait, and the last
    // one out closes them.
    if (m_portWaiters > 0) return;
    for (HANDLE port : m_retiredPorts) CloseHandle(port);
    m_retiredPorts.clear();
}

int SDirWatcher::RunWatchLoop(std::vector<SDirEvent>& events)
{
    events.clear();
    HANDLE port = nullptr;
    {
        CXSectionLock lock(m_lock);
        port = m_port;
        // Counted under the same lock that reads the port, so the port cannot be closed before the
        // wait begins.
        if (port) ++m_portWaiters;
    }
    if (!port) {
        m_portReady.Wait(kWaitMilliseconds);
        return kNothingYet;
    }

    DWORD bytes = 0;
    ULONG_PTR completionKey = 0;
    OVERLAPPED* overlapped = nullptr;
    BOOL ok = GetQueuedCompletionStatus(port, &bytes, &completionKey, &overlapped, kWaitMilliseconds);
    DWORD error = ok ? ERROR_SUCCESS : GetLastError();

    CXSectionLock lock(m_lock);
    --m_portWaiters;
    CloseRetiredPorts();
    // Without a record no completion was taken: the wait timed out or the port failed. A failed
    // read gives ok false but does bring its record.
    if (!overlapped) {
        if (error == WAIT_TIMEOUT) return kNothingYet;
        m_lastError = error;
        return kFailed;
    }
    // A completion from a port retired during the wait belongs to records
    // that are gone.
    if (port != m_port) return kUnknownFolder;

    // The overlapped record identifies the watch: a closed folder's handle
    // value may already name another folder.
    size_t index = 0;
    while (index < m_watches.size() && &m_watches[index]->Overlapped != overlapped) ++index;
    if (index == m_watches.size()) return kUnknownFolder;
    SDirWatch& watch = *m_watches[index];

    if (watch.Folder == INVALID_HANDLE_VALUE) {
        // Removed: this is its cancelled (or last) read coming back.
        m_watches.erase(m_watches.begin() + index);
        if (m_watches.empty()) ClosePort();
        m_lastError = ok ? ERROR_OPERATION_ABORTED : error;
        return kFailed;
    }
    if (!ok && error != ERROR_NOTIFY_ENUM_DIR) {
        m_lastError = error;
        RemoveWatchAt(index);
        return kFailed;
    }

    // Runs before StartRead, which hands the same buffer back to the system. If the restart then
    // fails, events is already filled although the result is kCannotRead.
    ReadEvents(watch, ok ? bytes : 0, events);
    if (StartRead(watch) != kDone) {
        if (m_lastError == ERROR_INVALID_HANDLE) {
            m_watches.erase(m_watches.begin() + index);
            if (m_watches.empty()) ClosePort();
        } else {
            RemoveWatchAt(index);
        }
        return kCannotRead;
    }
    return kDone;
}

void SDirWatcher::ReadEvents(const SDirWatch& watch, DWORD bytes, std::vector<SDirEvent>& events) const
{
    const int64_t now = _time64(nullptr);
    if (bytes == 0) {
        // The system's change list overflowed: report the folder itself so
        // that its task runs as for any change.
        events.push_back(SDirEvent{watch.Key, watch.Path, 0, now});
        return;
    }
    const DWORD header = offsetof(FILE_NOTIFY_INFORMATION, FileName);
    if (bytes > SDirWatch::kBufferSize) bytes = SDirWatch::kBufferSize;
    DWORD offset = 0;
    for (;;) {
        // The first test keeps the unsigned subtraction from wrapping. With 22 bytes holding the
        // name "a.txt", 12 are header and 10 are name, so both checks pass and the name gets 10 /
        // 2 = 5 characters.
        if (offset > bytes || bytes - offset < header) break;
        const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(watch.Buffer + offset);
        if (info->FileNameLength > bytes - offset - header) break;
        std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
        events.push_back(SDirEvent{watch.Key, JoinPath(watch.Path, name), info->Action, now});
        if (info->NextEntryOffset == 0) break;
        offset += info->NextEntryOffset;
    }
}
