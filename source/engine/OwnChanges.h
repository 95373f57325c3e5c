// What a task's own runs change in local folders, so that a real-time task is
// started by other people's changes and never by its own. A run notes every
// local path it writes, renames or removes (and the folder holding it) with
// the state it left the path in; a change the folder watch reports later is
// the run's own while its path is still in that state. A change reported
// while the run works is judged when the run has ended: the run may still
// be writing that very path. Where the two cannot be told apart (the
// system's change list overflowed), one more run is the safe side, but a
// run started for nothing else does not start another for the same reason.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CriticalSection.h"

struct SDirEvent;
struct SFileItem;

class COwnChanges {
public:
    // Paths kept for the runs a change may still come from: beyond it, a
    // path no run is known to have changed cannot be told to be someone
    // else's.
    static constexpr size_t kPathLimit = 200000;
    // Changes kept for judging at a run's end; beyond it they count as
    // changes that cannot be told apart.
    static constexpr size_t kWaitingLimit = 4096;

    // Notes are taken only while the task is watched (the monitor keeps it):
    // other tasks pay nothing.
    void SetWatched(bool watched) { m_watched = watched; }
    bool IsWatched() const { return m_watched; }

    // Tab's thread: a run starts (a run already started goes on). The paths
    // of the run before the last one are forgotten: their changes have been
    // reported long since.
    void BeginRun();
    // Tab's thread: the run has ended. True when a change reported during
    // the run calls for another run. A run the user stopped calls for none:
    // what it saw is dropped with it.
    bool EndRun(bool stoppedByUser);
    bool IsRunning() const;

    // Monitor's thread: whether a reported change calls for a run now. False
    // for the runs' own changes, and while a run works (the change then
    // waits for the run's end).
    bool AsksForRun(const SDirEvent& event);

    // Any thread, after a run changed path: its state now, and its folder's.
    void Note(const std::wstring& path);
    // Any thread: a file the run makes only to remove it again (a temporary
    // file); its change is the run's own once the file is gone.
    void NoteTemporary(const std::wstring& path);
    // Any thread: a step that failed on path (a replacement or deletion
    // refused: the system may still report the attempt as a change). It is
    // the run's own while path is as the run's compare saw it (scanned;
    // null: missing); changed since, it is someone else's.
    void NoteAttempt(const std::wstring& path, const SFileItem* scanned);

    // A path's state as far as a sync can tell: missing, or a folder's
    // attributes, or a file's attributes, size and last-write time.
    struct SState {
        DWORD Attributes = INVALID_FILE_ATTRIBUTES;
        uint64_t Size = 0;
        uint64_t LastWrite = 0;
        // False for a state taken from a listing: only a folder's or a
        // file's existence, size and time are compared.
        bool WholeAttributes = true;
        // Whether now (read from the disk) is this state.
        bool Matches(const SState& now) const;
    };
    static SState ReadState(const std::wstring& path);

private:
    enum class ECause { None, Unknown, Someone };
    enum class EJudged { Own, Unknown, Someone };
    struct SRecord {
        SState State;
        uint32_t Run = 0;
    };
    // A path's key: its literal form without regard to case, hashed.
    static uint64_t KeyOf(const std::wstring& path);
    void Record(const std::wstring& path, const SState& state);
    void NoteFolderOf(const std::wstring& path);
    // A reported path: in the state a run left it in (the run's own), of a
    // path no run is known to have changed (someone else's), or one that
    // cannot be told (no more paths could be kept).
    EJudged Judge(const std::wstring& path);
    // Under the lock: no run started since a change of cause came.
    void Raise(ECause cause)
    {
        if (cause > m_causeSinceRun)
            m_causeSinceRun = cause;
    }

    std::atomic<bool> m_watched{false};
    mutable CXCriticalSection m_lock;
    std::unordered_map<uint64_t, SRecord> m_records;
    uint32_t m_run = 0;
    bool m_running = false;
    DWORD m_endTick = 0;
    // The limit was reached in this run or the one before: an unknown path
    // may be the run's.
    uint32_t m_fullInRun = 0;
    // Changes reported during the run, judged at its end.
    std::vector<std::wstring> m_waiting;
    std::unordered_set<uint64_t> m_waitingKeys;
    bool m_waitingUnknown = false;
    // What started the current (or last) run, and what has come since.
    ECause m_runCause = ECause::None;
    ECause m_causeSinceRun = ECause::None;
};

// The record the calling thread's local changes are noted in (a worker's
// own); null: none.
void SetThreadOwnChanges(COwnChanges* changes);
// Note, NoteTemporary and NoteAttempt on the calling thread's record, when
// it has one; the thread's last error is kept.
void NoteOwnChange(const std::wstring& path);
void NoteOwnTemporaryFile(const std::wstring& path);
void NoteOwnAttempt(const std::wstring& path, const SFileItem* scanned);

// Notes path when the scope ends, whichever way it ends.
class COwnChangeAtEnd {
public:
    explicit COwnChangeAtEnd(std::wstring path) : m_path(std::move(path)) {}
    ~COwnChangeAtEnd() { NoteOwnChange(m_path); }
    COwnChangeAtEnd(const COwnChangeAtEnd&) = delete;
    COwnChangeAtEnd& operator=(const COwnChangeAtEnd&) = delete;

private:
    const std::wstring m_path;
};
