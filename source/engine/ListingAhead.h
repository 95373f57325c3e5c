// Lists the folders of a local scan ahead of it, on helper threads. The
// scan itself still takes every folder's entries in its own order, one by
// one, on its own thread: only the calls into the file system move. A
// folder's listing is a round of calls into the system (under Wine into its
// server), which on a busy machine waits for its turn; several folders
// listed at once wait side by side.
// The helpers take up the sub-folders of what they have listed in the order
// the scan will want them (depth first), and stop when a bounded number of
// listings waits to be taken. A folder no helper has reached the scan lists
// itself.
// The threads meet under a slim lock with condition variables: under Wine
// these wait and wake within the process, where a mutex or an event would
// be a round trip to its server each time.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "WalkFolder.h"
#include "XEvent.h"

// One entry of a listing as the records hold it, for a scan that makes its
// items straight from them rather than from a find-data copy.
struct SListedEntry {
    const wchar_t* Name;
    size_t NameLength;
    const wchar_t* ShortName;
    size_t ShortLength;
    DWORD Attributes;
    FILETIME LastWrite;
    DWORD SizeHigh;
    DWORD SizeLow;
};
// Called for each entry of a folder; prefix is the folder's path with its
// closing backslash. False stops the listing.
using ListedEntryCallback = bool (*)(const std::wstring& prefix, const SListedEntry& entry, void* context);

class CListingAhead {
public:
    // Starts listing from root; helpers stop early once cancel is set.
    CListingAhead(const std::wstring& root, const CXEvent& cancel, int helpers);
    ~CListingAhead();
    CListingAhead(const CListingAhead&) = delete;
    CListingAhead& operator=(const CListingAhead&) = delete;

    // The listing of folder one level deep with the mask "*.*", handed to
    // callback entry by entry: what ListFolderLevel gives, with the same
    // result (false when the callback stopped it) and error.
    bool List(const std::wstring& folder, WalkFolderCallback callback, void* context, DWORD& error);
    // The same listing handed over as the records hold it.
    bool ListEntries(const std::wstring& folder, ListedEntryCallback callback, void* context, DWORD& error);

    // The folder the listing started from.
    const std::wstring& Root() const { return m_root; }

private:
    // One entry of a listing; its names live in the listing's text.
    struct SRecord {
        DWORD Attributes;
        FILETIME Creation;
        FILETIME Access;
        FILETIME Write;
        DWORD SizeHigh;
        DWORD SizeLow;
        DWORD Reserved0;
        DWORD Reserved1;
        uint32_t NameAt;
        uint16_t NameLength;
        uint16_t ShortLength;  // the short name follows the name
    };
    enum EState { QUEUED, LISTING, DONE };
    struct SListing {
        EState State = QUEUED;
        std::vector<SRecord> Records;
        std::vector<wchar_t> Text;
        DWORD Error = ERROR_SUCCESS;
        bool Failed = false;  // no memory for the records: the scan lists it itself
        // Where the scan meets the folder: the indexes of it and its parents
        // among their folders' entries, from the top. Smaller comes first.
        std::vector<uint32_t> Order;
    };
    using SQueued = std::pair<std::vector<uint32_t>, std::wstring>;

    void Work();
    // Lists folder into listing and queues its sub-folders for the helpers.
    void Fill(const std::wstring& folder, SListing& listing);
    static bool Record(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context);
    // Queues the sub-folders the scan will enter.
    void QueueSubFolders(const std::wstring& folder, const SListing& listing);
    // Under the lock: wakes idle helpers for that many newly queued folders.
    void WakeHelpers(size_t folders);
    // The folder's listing, taken from the helpers or made here; null when
    // none could be had (the caller lists the folder itself).
    std::unique_ptr<SListing> Take(const std::wstring& folder);
    bool Replay(const std::wstring& folder, const SListing& listing, WalkFolderCallback callback, void* context,
                DWORD& error);
    // A listing for a folder: a spare one when there is one. Under the lock.
    std::unique_ptr<SListing> NewListing();
    // Under the lock: the buffers of a spare listing for one about to be
    // filled. A queued folder gets its listing's buffers only then, so that
    // the spares serve the listings being filled rather than waiting ones,
    // and filling costs no heap blocks (freed ones of many sizes make each
    // later allocation in Wine's heap search longer).
    void LendSpareBuffers(SListing& listing);
    // Keeps a listing the scan is done with as a spare, its buffers emptied.
    void Recycle(std::unique_ptr<SListing> listing);

    const std::wstring m_root;
    const CXEvent& m_cancel;
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_workChanged = CONDITION_VARIABLE_INIT;  // for helpers: a folder queued, room made, stop
    CONDITION_VARIABLE m_listed = CONDITION_VARIABLE_INIT;       // for the scan: a listing it waits for is done
    size_t m_idleHelpers = 0;  // helpers waiting for work
    const SListing* m_awaited = nullptr;  // the listing the scan waits for
    std::map<std::wstring, std::unique_ptr<SListing>> m_listings;  // queued, being listed or done
    std::set<SQueued> m_queue;  // folders no helper has taken yet, in the order the scan meets them
    size_t m_waitingListings = 0;  // done and not taken
    size_t m_waitingRecords = 0;
    // Listings the scan is done with, whose buffers the helpers fill again:
    // the records then cost no heap block and no fresh memory, and the
    // helpers keep out of the heap the scan allocates its items' names from.
    std::vector<std::unique_ptr<SListing>> m_spare;
    bool m_stop = false;
    std::vector<std::thread> m_helpers;
};
