// The engine base that turns one location into a tree of items: a local
// folder walked with the file system, or a remote folder listed through the
// side's connector, level by level and depth first. The sync, backup and
// organize engines derive from it and replace the item factories.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "FileItem.h"
#include "ItemArena.h"
#include "Task.h"
#include "WalkFolder.h"

// The longest full path of a local entry the program handles (the plain
// Windows file calls stop at MAX_PATH). A longer one is reported as an error
// and held back from every action, never cut short.
const size_t kMaxLocalPathLength = MAX_PATH - 1;

class CListingAhead;
struct SListedEntry;

class CEnumFiles : public CTask {
public:
    CEnumFiles() = default;
    ~CEnumFiles() override;

    // The scan of job->Path into *job->Items (the engine's item vector when
    // none is given). Result 1 when cancelled, stopped by OnItemCounted, or
    // when the scanned folder itself (or a remote listing) failed; 3 when an
    // item record could not be made.
    void RunJob(STaskJob* job) override;
    // Engines from here on are cancelled through the cancel event only.
    void Cancel() override {}

    // The only way the scan creates items: empty records of the engine's
    // item type.
    virtual SFileItem* NewFileItem();
    virtual SFileItem* NewFolderItem();
    // Where the scan puts its items' names: the run's arena for an engine
    // that releases it with its trees, none (names on the heap) otherwise.
    virtual CItemArena* NameArena() { return nullptr; }
    // Once per entry with the running count; false stops the scan.
    virtual bool OnItemCounted(int64_t count);
    // Frees the engine's item tree and empties its vector.
    virtual void ClearItems();
    // A failed step: with a code other than 0 the text is the path concerned,
    // with 0 the text is the message itself.
    virtual void OnError(const std::wstring& text, DWORD code);
    // Something to log that is not a failure (a server folder held back as a
    // link).
    virtual void OnNotice(const std::wstring& text);
    // The scan has removed a temporary file that a broken transfer left in
    // a folder it listed, or a set-aside copy whose file is in place (local
    // path, or remote path in the connector's form).
    virtual void OnTemporaryFileRemoved(const std::wstring& path);
    // The scan has given a set-aside copy, whose file's own name was gone,
    // that name back (paths as above).
    virtual void OnSetAsideCopyRestored(const std::wstring& asidePath, const std::wstring& path);

    // Frees every item of the vector depth first and empties it.
    static void FreeItems(SFileItemVector& items);

    SFileItemVector& Items() { return m_items; }
    // Memory of the run's records, for engines whose item factories use it;
    // such an engine releases it after freeing its trees.
    CItemArena& Arena() { return m_arena; }
    int64_t ItemCount() const { return m_itemCount; }
    // Whether the last scan's server gave its folders' identities (an FTP
    // server's MLSD "unique" fact): links to folders were told by them.
    bool ScanIdentifiedFolders() const { return m_scanIdentifiedFolders; }
    // Set by the tab to skip the file being transferred.
    CXEvent& SkipEvent() { return m_skipEvent; }
    // Asked by the progress routines of transfers: true when the cancel event
    // (job result 1) or the skip event (job result 4) stops the file.
    bool StopsTransfer(STaskJob* job);

protected:
    // Lists one local folder one level deep ("." and ".." left out). 0 when
    // listed, ERROR_CANCELLED when the callback stopped it, else the system
    // error of a folder that cannot be listed. Tests replace it to make a
    // listing fail.
    virtual DWORD ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context);
    // The helpers that list the folders of a local scan of job->Path ahead
    // of it: new ones here; null when none could be had.
    virtual std::unique_ptr<CListingAhead> MakeListingAhead(STaskJob* job);
    // Helpers of the same kind, started for a scan still to come.
    std::unique_ptr<CListingAhead> StartListingAhead(const std::wstring& root);

    int64_t m_itemCount = 0;
    CItemArena m_arena;  // before the trees: outlives their records
    SFileItemVector m_items;
    CXEvent m_skipEvent{CXEvent::kKeptState};  // reset per transfer, looked at per chunk

private:
    // During a local scan: the helpers that list its folders ahead of it.
    CListingAhead* m_listingAhead = nullptr;

    struct SLevel;
    struct SSetAside;
    // A folder of a remote scan, by the identity its server gave it.
    struct SIdentifiedFolder {
        SFileItem* Item;
        std::wstring Path;
    };
    // The folders the running remote scan has listed, by identity: a folder
    // shown again (through a link) is held back, never entered. Emptied by
    // each scan.
    std::unordered_map<uint64_t, SIdentifiedFolder> m_foldersByIdentity;
    bool m_scanIdentifiedFolders = false;
    // Lists the level's folder, then each sub-folder depth first. False
    // ends the whole scan.
    bool ListLevel(SLevel& level, bool isRoot);
    // 0 when listed; else the failure of the listing.
    DWORD ListEntries(SLevel& level);
    // Removes the temporary files the level's listing left out, each
    // reported; one still being written by a running transfer stays.
    void RemoveTemporaryFiles(SLevel& level);
    // Puts the set-aside copies the level's listing left out back under
    // their files' names, or removes them where those names are taken; a
    // copy put back becomes an item of the level.
    void RestoreSetAsideCopies(SLevel& level);
    // Removes one of the program's own files of the level, reported.
    void RemoveOwnFile(const SLevel& level, const std::wstring& path);
    // The full path of an entry of the level, local or remote.
    std::wstring EntryPath(const SLevel& level, const std::wstring& name) const;
    // What the scan takes of an entry.
    struct SEntry {
        const wchar_t* Name;
        size_t NameLength;
        DWORD Attributes;
        FILETIME LastWrite;
        uint64_t Size;
        bool RemoteIdMarked;  // the connector put the entry's remote id in the path text
        uint8_t TimePrecision;
        bool NameNotUtf8 = false;  // a server's name in other bytes than UTF-8: Name is its readable form
        uint64_t FolderIdentity = 0;  // as the server gave it (ListedFolderIdentity); 0 none
    };
    // entry is the full path of a local entry, or the connector's text of a
    // remote one; a local entry handed over without it has it made from
    // prefix and its name when needed.
    bool OnEntry(SLevel& level, const SEntry& facts, const std::wstring* entry, size_t prefixLength);
    // Makes the item of a user's entry; false stops the scan.
    bool AddItem(SLevel& level, const SEntry& facts, const std::wstring* entry, size_t prefixLength);
    // A remote folder of the identity of one listed before is held back as a
    // link, and so is that one unless it holds the level; reported. False
    // when the identity could not be noted.
    bool HoldFolderShownAgain(const SLevel& level, SFileItem* folder, uint64_t identity);
    // After the scanned remote folder's own listing: a folder in it of the
    // scanned folder's identity is a link to it.
    void NoteRootIdentity(SLevel& root);
    // A server sub-folder below so many folders (whatever their names) that
    // it is taken for a folder linked into itself, where the server gives no
    // identities: held back and reported.
    bool HoldTooDeep(const SLevel& level, SFileItem* child);
    // Whether folders of the job's server are told apart by their listings:
    // a server (FTP, SFTP) that gives no folder identities.
    bool TellsFoldersByListing(const STaskJob& job) const;
    // After a sub-folder's listing, where folders are told by listings: a
    // folder that lists as one above it is that folder again, held back as a
    // link (its entries dropped) and reported; true then. One whose listing
    // repeats one above only in part (folders only, or other sizes or times)
    // is entered once, and held back when it repeats one again below.
    bool HoldShownAgainByListing(SLevel& level);
    // Whether the name is that of a folder above the level's (its own too),
    // or a part of the scanned folder's path.
    bool NamedAsAFolderAbove(const SLevel& level, const CItemName& name) const;
    // Whether the level's folder, or one above it, has been held back.
    static bool HeldOnTheWayHere(const SLevel& level);
    // The level's folder's path as a report names it, and its own name.
    std::wstring FolderPathOf(const SLevel& level) const;
    static std::wstring FolderNameOf(const SLevel& level);
    // Holds back, as a link, the folder at path that is the folder at sameAs.
    void HoldShownAgain(SFileItem* folder, const std::wstring& path, const std::wstring& sameAs);
    static SEntry EntryOf(const WIN32_FIND_DATAW& data);
    static bool LocalEntry(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context);
    static bool ListedLocalEntry(const std::wstring& prefix, const SListedEntry& listed, void* context);
    static bool RemoteEntry(const std::wstring& entry, WIN32_FIND_DATAW* data, void* context);
};
