#include "OwnChanges.h"

#include "DirWatcher.h"
#include "FileItem.h"
#include "Fnv1a.h"
#include "LiteralPath.h"

namespace {

thread_local COwnChanges* t_ownChanges = nullptr;

// Changes of a run's last writes arrive just after its end: an overflow
// then may be the run's own.
const DWORD kLateChangeMilliseconds = 2000;

std::wstring FolderOfPath(const std::wstring& path)
{
    size_t end = path.size();
    while (end > 0 && (path[end - 1] == L'\\' || path[end - 1] == L'/')) --end;
    const size_t slash = path.find_last_of(L"\\/", end == 0 ? 0 : end - 1);
    if (slash == std::wstring::npos || slash == 0)
        return std::wstring();
    // "C:\" keeps its separator; a share's root is no folder of its own.
    if (slash == 2 && path[1] == L':')
        return path.substr(0, 3);
    return path.substr(0, slash);
}

uint64_t Ticks(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

COwnChanges::SState COwnChanges::ReadState(const std::wstring& path)
{
    SState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(LiteralPath(path).c_str(), GetFileExInfoStandard, &data))
        return state;
    state.Attributes = data.dwFileAttributes;
    // A folder's own times change with every entry made or removed in it,
    // each of which is reported on its own: its attributes are its state.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        state.Size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        state.LastWrite = Ticks(data.ftLastWriteTime);
    }
    return state;
}

bool COwnChanges::SState::Matches(const SState& now) const
{
    if (Attributes == INVALID_FILE_ATTRIBUTES || now.Attributes == INVALID_FILE_ATTRIBUTES)
        return Attributes == now.Attributes;
    if (WholeAttributes)
        return Attributes == now.Attributes && Size == now.Size && LastWrite == now.LastWrite;
    const bool folder = (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder == ((now.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) &&
           (folder || (Size == now.Size && LastWrite == now.LastWrite));
}

uint64_t COwnChanges::KeyOf(const std::wstring& path)
{
    std::wstring literal = LiteralPath(path);
    while (literal.size() > 7 && literal.back() == L'\\') literal.pop_back();
    if (!literal.empty())
        CharUpperBuffW(&literal[0], static_cast<DWORD>(literal.size()));
    // Two paths of one key are not to be met.
    return Fnv1a(literal.data(), literal.size());
}

void COwnChanges::Record(const std::wstring& path, const SState& state)
{
    const uint64_t key = KeyOf(path);
    CXSectionLock lock(m_lock);
    auto found = m_records.find(key);
    if (found == m_records.end()) {
        if (m_records.size() >= kPathLimit) {
            m_fullInRun = m_run;
            return;
        }
        found = m_records.emplace(key, SRecord()).first;
    }
    found->second.State = state;
    found->second.Run = m_run;
}

void COwnChanges::NoteFolderOf(const std::wstring& path)
{
    // The system reports the folder too when an entry in it changes.
    const std::wstring folder = FolderOfPath(path);
    if (!folder.empty())
        Record(folder, ReadState(folder));
}

void COwnChanges::Note(const std::wstring& path)
{
    if (!m_watched || path.empty())
        return;
    Record(path, ReadState(path));
    NoteFolderOf(path);
}

void COwnChanges::NoteTemporary(const std::wstring& path)
{
    if (!m_watched || path.empty())
        return;
    Record(path, SState());
    NoteFolderOf(path);
}

void COwnChanges::NoteAttempt(const std::wstring& path, const SFileItem* scanned)
{
    if (!m_watched || path.empty())
        return;
    SState state;
    if (scanned != nullptr) {
        state.Attributes = scanned->Attributes;
        state.Size = scanned->IsFolder() ? 0 : static_cast<uint64_t>(scanned->Size);
        state.LastWrite = scanned->IsFolder() ? 0 : scanned->LastWrite64();
        state.WholeAttributes = false;
    }
    Record(path, state);
    NoteFolderOf(path);
}

void COwnChanges::BeginRun()
{
    CXSectionLock lock(m_lock);
    if (m_running)
        return;
    m_running = true;
    m_runCause = m_causeSinceRun;
    m_causeSinceRun = ECause::None;
    ++m_run;
    for (auto record = m_records.begin(); record != m_records.end();)
        record = record->second.Run + 1 < m_run ? m_records.erase(record) : std::next(record);
    m_waiting.clear();
    m_waitingKeys.clear();
    m_waitingUnknown = false;
}

bool COwnChanges::IsRunning() const
{
    CXSectionLock lock(m_lock);
    return m_running;
}

COwnChanges::EJudged COwnChanges::Judge(const std::wstring& path)
{
    SState recorded;
    bool known = false;
    bool full = false;
    {
        CXSectionLock lock(m_lock);
        auto found = m_records.find(KeyOf(path));
        known = found != m_records.end();
        if (known)
            recorded = found->second.State;
        full = m_fullInRun != 0 && m_fullInRun + 1 >= m_run;
    }
    if (!known)
        return full ? EJudged::Unknown : EJudged::Someone;
    return recorded.Matches(ReadState(path)) ? EJudged::Own : EJudged::Someone;
}

bool COwnChanges::EndRun(bool stoppedByUser)
{
    std::vector<std::wstring> waiting;
    bool unknown = false;
    {
        CXSectionLock lock(m_lock);
        if (!m_running)
            return false;
        m_running = false;
        m_endTick = GetTickCount();
        waiting.swap(m_waiting);
        m_waitingKeys.clear();
        unknown = m_waitingUnknown;
        m_waitingUnknown = false;
    }
    if (stoppedByUser)
        return false;
    for (const std::wstring& path : waiting) {
        const EJudged judged = Judge(path);
        if (judged == EJudged::Someone) {
            CXSectionLock lock(m_lock);
            Raise(ECause::Someone);
            return true;
        }
        unknown = unknown || judged == EJudged::Unknown;
    }
    CXSectionLock lock(m_lock);
    // A run that nothing but such changes started is not run again for them:
    // they may be its own, every time.
    if (!unknown || m_runCause == ECause::Unknown)
        return false;
    Raise(ECause::Unknown);
    return true;
}

bool COwnChanges::AsksForRun(const SDirEvent& event)
{
    const bool overflow = event.Action == 0;
    {
        CXSectionLock lock(m_lock);
        if (m_running) {
            if (overflow || m_waiting.size() >= kWaitingLimit) {
                m_waitingUnknown = true;
            } else {
                const uint64_t key = KeyOf(event.Path);
                if (m_waitingKeys.insert(key).second)
                    m_waiting.push_back(event.Path);
            }
            return false;
        }
    }
    const EJudged judged = overflow ? EJudged::Unknown : Judge(event.Path);
    if (judged == EJudged::Own)
        return false;
    CXSectionLock lock(m_lock);
    if (judged == EJudged::Unknown && m_runCause == ECause::Unknown && m_causeSinceRun == ECause::None &&
        GetTickCount() - m_endTick < kLateChangeMilliseconds)
        return false;  // as at the end of a run started for nothing else
    Raise(judged == EJudged::Unknown ? ECause::Unknown : ECause::Someone);
    return true;
}

void SetThreadOwnChanges(COwnChanges* changes) { t_ownChanges = changes; }

namespace {

// Notes on the calling thread's record, keeping the thread's last error.
template <typename Note>
void NoteOnThisThread(Note note)
{
    if (t_ownChanges == nullptr || !t_ownChanges->IsWatched())
        return;
    const DWORD error = GetLastError();
    note(*t_ownChanges);
    SetLastError(error);
}

}  // namespace

void NoteOwnChange(const std::wstring& path)
{
    NoteOnThisThread([&](COwnChanges& changes) { changes.Note(path); });
}

void NoteOwnTemporaryFile(const std::wstring& path)
{
    NoteOnThisThread([&](COwnChanges& changes) { changes.NoteTemporary(path); });
}

void NoteOwnAttempt(const std::wstring& path, const SFileItem* scanned)
{
    NoteOnThisThread([&](COwnChanges& changes) { changes.NoteAttempt(path, scanned); });
}
