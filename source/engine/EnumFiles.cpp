#include "EnumFiles.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "Cloud.h"
#include "Crc32.h"
#include "EntryName.h"
#include "FolderListing.h"
#include "ListingAhead.h"
#include "LocalDebris.h"
#include "LiteralPath.h"
#include "TaskRecords.h"
#include "TemporaryName.h"

// A set-aside copy the listing left out: its name, the name of the file it
// is the old version of, and what the listing told of it.
struct CEnumFiles::SSetAside {
    std::wstring Name;
    std::wstring OwnName;
    DWORD Attributes;
    FILETIME LastWrite;
    uint64_t Size;
    uint8_t TimePrecision;  // as the listing gave the copy's time
};

// One folder being listed: its item, its path and its remote id.
struct CEnumFiles::SLevel {
    STaskJob* Job;
    SFileItem* Parent;
    SFileItemVector* Listed;  // the items of this listing, until it ends
    std::wstring Path;
    std::wstring FolderId;
    bool Stopped = false;  // an entry stopped the listing
    std::vector<std::wstring> TemporaryFiles{};  // names the listing left out
    std::vector<SSetAside> SetAsideCopies{};     // the same, of set-aside copies
    const SLevel* Up = nullptr;  // the level of the folder that holds this one; none for the scanned folder
    int Depth = 0;               // folders between the scanned folder and this one's, this one's included
    // Where the server gives no folder identities: what the listing holds,
    // and whether it repeats a folder above it (entered once, as a folder of
    // its own, that may be that folder again).
    SListingSums Sums{};
    bool Repeats = false;
};

namespace {

// Threads listing folders ahead of a local scan, which lists what they have
// not reached itself. Listing threads of one process get in each other's way
// past about four (in Wine's server and the kernel): a bare walk on eight
// threads is slower than on four. A sync's right side has helpers of its own
// listing while the left side is scanned; two per side measured faster than
// three.
const int kListingHelpers = 2;

// A server folder below this many folders, whatever their names, is taken
// for a folder linked into itself where the server gives no identities and
// its listings did not show it: real trees are not nested so deep (a local
// side could not hold it), and a loop whose listings keep changing is
// entered no further.
const int kMostNestedServerFolders = 64;

// The last part of a path ("/a/b/" or "ftp://host/a/b" gives "b").
std::wstring LastPathPart(const std::wstring& path)
{
    size_t end = path.size();
    while (end > 0 && (path[end - 1] == L'/' || path[end - 1] == L'\\')) --end;
    const size_t start = path.find_last_of(L"/\\", end == 0 ? 0 : end - 1);
    return start == std::wstring::npos ? path.substr(0, end) : path.substr(start + 1, end - start - 1);
}

// Whether the name is one of the parts of a path.
bool IsPathPart(const std::wstring& path, const CItemName& name)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = path.size();
        if (end > start && name == path.substr(start, end - start))
            return true;
        start = end + 1;
    }
    return false;
}

// The folder's own last-write time; stays 0 when it cannot be opened.
void ReadFolderTime(const std::wstring& path, FILETIME& time)
{
    HANDLE folder = CreateFileW(LiteralPath(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return;
    if (!GetFileTime(folder, nullptr, nullptr, &time))
        time = FILETIME{0, 0};
    CloseHandle(folder);
}

// Gives the folder the items of its listing. A new child vector is made at
// its final size in one step; it grew one push at a time before.
bool AttachChildren(SFileItem* parent, SFileItemVector& listed)
{
    if (listed.empty())
        return true;
    try {
        if (parent->Children)
            parent->Children->insert(parent->Children->end(), listed.begin(), listed.end());
        else
            parent->Children = new SFileItemVector(listed.begin(), listed.end());
    } catch (const std::bad_alloc&) {
        // The items must not be lost from the tree, or nothing would free them.
        for (SFileItem* item : listed)
            delete item;
        listed.clear();
        return false;
    }
    listed.clear();
    return true;
}

// The entry of that name a server folder's listing gave; null when none.
const SFileItem* ChildNamed(const SFileItem* folder, const std::wstring& name)
{
    if (!folder->Children)
        return nullptr;
    for (const SFileItem* child : *folder->Children) {
        if (child->Name == name)
            return child;
    }
    return nullptr;
}

}  // namespace

CEnumFiles::~CEnumFiles()
{
    StopWorker();
    FreeItems(m_items);
}

SFileItem* CEnumFiles::NewFileItem() { return new (std::nothrow) SFileItem(); }

SFileItem* CEnumFiles::NewFolderItem() { return new (std::nothrow) SFileItem(); }

bool CEnumFiles::OnItemCounted(int64_t) { return true; }

void CEnumFiles::ClearItems() { FreeItems(m_items); }

void CEnumFiles::OnError(const std::wstring&, DWORD) {}

void CEnumFiles::OnNotice(const std::wstring&) {}

void CEnumFiles::OnTemporaryFileRemoved(const std::wstring&) {}

void CEnumFiles::OnSetAsideCopyRestored(const std::wstring&, const std::wstring&) {}

void CEnumFiles::FreeItems(SFileItemVector& items)
{
    for (SFileItem* item : items) {
        if (item->Children) {
            FreeItems(*item->Children);
            delete item->Children;
        }
        delete item;
    }
    items.clear();
}

DWORD CEnumFiles::ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context)
{
    DWORD error = ERROR_SUCCESS;
    bool listed;
    if (!m_listingAhead)
        listed = ListFolderLevel(callback, context, folder, L"*.*", error);
    else if (callback == &CEnumFiles::LocalEntry)
        listed = m_listingAhead->ListEntries(folder, &CEnumFiles::ListedLocalEntry, context, error);  // no find-data copy
    else
        listed = m_listingAhead->List(folder, callback, context, error);
    if (!listed)
        return ERROR_CANCELLED;
    return error;
}

std::unique_ptr<CListingAhead> CEnumFiles::MakeListingAhead(STaskJob* job) { return StartListingAhead(job->Path); }

std::unique_ptr<CListingAhead> CEnumFiles::StartListingAhead(const std::wstring& root)
{
    return std::unique_ptr<CListingAhead>(new (std::nothrow) CListingAhead(root, CancelEvent(), kListingHelpers));
}

void CEnumFiles::RunJob(STaskJob* job)
{
    if (job->Kind == JOB_SCAN_LEFT)
        m_itemCount = 0;
    if (!job->Items)
        job->Items = &m_items;

    SFileItem scratch;  // stands for the scanned folder when it gets no item of its own
    SFileItem* parent = &scratch;
    if (job->AsRoot) {
        parent = NewFolderItem();
        if (!parent) {
            job->Result = JOB_RESULT_ITEM_ERROR;
            return;
        }
        parent->Attributes = FILE_ATTRIBUTE_DIRECTORY;
        ReadFolderTime(job->Path, parent->LastWrite);
        job->Items->push_back(parent);
    } else {
        scratch.Children = job->Items;
    }
    job->Parent = parent;
    job->Engine = this;
    parent->Name = job->Path;

    SFileItemVector listed;
    SLevel level{job, parent, &listed, job->Path, job->FolderId};
    m_foldersByIdentity.clear();
    {
        // A local folder's sub-folders are listed ahead on helper threads.
        std::unique_ptr<CListingAhead> ahead;
        if (job->LocationKind == 0)
            ahead = MakeListingAhead(job);
        m_listingAhead = ahead.get();
        const bool listed = ListLevel(level, true);
        m_listingAhead = nullptr;
        if (!listed && job->Result == JOB_RESULT_OK)
            job->Result = JOB_RESULT_CANCELLED;
    }
    m_scanIdentifiedFolders = !m_foldersByIdentity.empty();
    m_foldersByIdentity.clear();
    // A cancel during the scan fails it even when the last entries went by
    // between two looks at the event.
    if (IsCancelled())
        job->Result = JOB_RESULT_CANCELLED;

    if (!job->AsRoot) {
        scratch.Children = nullptr;  // the job's vector is not the scratch item's to free
        job->Parent = nullptr;
    } else if (job->Path.size() > 3) {
        // The folder's own name; a drive root ("D:\") keeps its whole text.
        const size_t slash = job->Path.find_last_of(L'\\');
        if (slash != std::wstring::npos)
            parent->Name = job->Path.substr(slash + 1);
    }
}

bool CEnumFiles::ListLevel(SLevel& level, bool isRoot)
{
    STaskJob* job = level.Job;
    const bool remote = job->LocationKind != 0;
    const DWORD error = ListEntries(level);
    if (level.Stopped)
        return false;
    // Where the server gives no identities, a folder that lists as one above
    // it is that folder again: nothing is done through it, not even the
    // clearing up of the program's own files.
    const bool byListing = error == ERROR_SUCCESS && TellsFoldersByListing(*job);
    if (byListing) {
        level.Sums = SumListing(level.Parent->Children);
        if (!isRoot && HoldShownAgainByListing(level))
            return true;
    }
    if (error == ERROR_SUCCESS) {
        RestoreSetAsideCopies(level);
        RemoveTemporaryFiles(level);
        if (byListing)
            level.Sums = SumListing(level.Parent->Children);
    }
    if (level.Stopped)
        return false;
    if (error != ERROR_SUCCESS) {
        // A remote connector has reported its own failure. Only a folder the
        // server cannot show is held back; any other failure ends the scan.
        if (remote && (error != ERROR_ACCESS_DENIED || isRoot))
            return false;
        if (!remote)
            OnError(level.Path, error);
        // A folder that cannot be listed is never taken for an empty one: the
        // scanned folder fails the scan, a sub-folder is held back.
        if (isRoot)
            return false;
        level.Parent->Hold = HOLD_UNREADABLE;
        return true;
    }
    if (isRoot && remote && !m_foldersByIdentity.empty())
        NoteRootIdentity(level);
    if (!level.Parent->Children)
        return true;
    std::vector<SFileItem*> folders;
    try {
        for (SFileItem* child : *level.Parent->Children)
            if (child->IsFolder())
                folders.push_back(child);
    } catch (const std::bad_alloc&) {
        job->Result = JOB_RESULT_ITEM_ERROR;
        return false;
    }
    // A folder named as one above it (or as a part of the scanned folder's
    // path) is listed first: where a link leads above the scanned folder,
    // the way back into a folder above is found before the rest of what
    // lies beside it is listed.
    if (byListing)
        std::stable_partition(folders.begin(), folders.end(),
                              [&](const SFileItem* child) { return NamedAsAFolderAbove(level, child->Name); });
    for (SFileItem* child : folders) {
        if (child->Hold == HOLD_NONE && !(remote && HoldTooDeep(level, child))) {
            SLevel sub{job, child, level.Listed, level.Path, child->RemoteId.str()};
            sub.Up = &level;
            sub.Depth = level.Depth + 1;
            if (remote)
                job->Connection->AppendPath(sub.Path, child->Name);
            else
                sub.Path = JoinLocalPath(level.Path, child->Name);
            if (!ListLevel(sub, false))
                return false;
        }
        // A folder found on the way from a folder back to itself (or one
        // between) lists nothing more.
        if (byListing && HeldOnTheWayHere(level))
            break;
    }
    for (SFileItem* child : folders) {
        level.Parent->Size += child->Size;
        level.Parent->FileCount += child->FileCount;
    }
    return true;
}

bool CEnumFiles::TellsFoldersByListing(const STaskJob& job) const
{
    return (job.LocationKind == LOCATION_SFTP || job.LocationKind == LOCATION_FTP) && m_foldersByIdentity.empty();
}

bool CEnumFiles::NamedAsAFolderAbove(const SLevel& level, const CItemName& name) const
{
    for (const SLevel* up = &level; up; up = up->Up)
        if (up->Up ? up->Parent->Name == name : IsPathPart(up->Path, name))
            return true;
    return false;
}

bool CEnumFiles::HeldOnTheWayHere(const SLevel& level)
{
    for (const SLevel* up = &level; up; up = up->Up)
        if (up->Parent->Hold != HOLD_NONE)
            return true;
    return false;
}

bool CEnumFiles::HoldShownAgainByListing(SLevel& level)
{
    const SFileItemVector* entries = level.Parent->Children;
    if (!entries || entries->empty())
        return false;  // an empty folder leads nowhere
    // The nearest folder above of the same listing; else the nearest of the
    // same names (its sizes or times changed between the two listings, as a
    // folder being written to does). The scanned folder, where this one has
    // its name and is not in it, comes first: reached again by its own name
    // from somewhere below it, the way there went up and out of it, through
    // a link to a folder above the scanned one. (A link to a folder above
    // inside the scan is caught where it is listed: it lists as that one.)
    SFileItem* folder = level.Parent;
    const SLevel* same = nullptr;
    const SLevel* alike = nullptr;
    const SLevel* named = nullptr;
    bool repeatAbove = false;
    for (const SLevel* up = level.Up; up; up = up->Up) {
        repeatAbove = repeatAbove || up->Repeats;
        if (up->Sums.Names != level.Sums.Names || up->Sums.Count != level.Sums.Count ||
            !SameNames(up->Parent->Children, entries))
            continue;
        if (!up->Up && up != level.Up && folder->Name == FolderNameOf(*up))
            named = up;
        if (same)
            continue;
        if (up->Sums.Whole == level.Sums.Whole && SameListing(up->Parent->Children, entries))
            same = up;
        else if (!alike)
            alike = up;
    }
    const SLevel* original = named ? named : same ? same : alike;
    if (!original)
        return false;
    const bool exact = original == same && level.Sums.HasFile;
    // The same files, sizes and times as a folder above: that folder again.
    // Otherwise (a listing of folders only, or a changed one) it may be a
    // folder of its own that repeats one above: it is entered, once.
    if (!exact && !named && !repeatAbove) {
        level.Repeats = true;
        return false;
    }
    folder->Hold = HOLD_LINK;
    // What it lists is the other folder's: it stands for nothing here.
    FreeItems(*folder->Children);
    delete folder->Children;
    folder->Children = nullptr;
    folder->Size = 0;
    folder->FileCount = 0;
    const std::wstring path = FolderPathOf(level);
    const std::wstring originalPath = FolderPathOf(*original);
    OnNotice(exact ? L"Not synced, a folder the server shows again through a link: \"" + path +
                         L"\" lists as the folder \"" + originalPath + L"\" above it"
                   : L"Not synced, a folder that repeats the folder \"" + originalPath +
                         L"\" above it, taken for a link on the server: \"" + path + L"\"");
    // The first of the folders on the way up is the link that leads out, or
    // lies behind it: it is held back as a whole, so that nothing beside the
    // folders above is copied or deleted through it.
    if (named) {
        const SLevel* first = &level;
        while (first->Up != original) first = first->Up;
        first->Parent->Hold = HOLD_LINK;
        OnNotice(L"Not synced, a folder through which the server shows the folder \"" + originalPath +
                 L"\" again (as \"" + path + L"\"), taken for a link on the server: \"" + FolderPathOf(*first) +
                 L"\"");
    }
    return true;
}

std::wstring CEnumFiles::FolderPathOf(const SLevel& level) const
{
    std::wstring path = level.Path;
    if (level.Job->LocationKind != LOCATION_LOCAL)
        while (path.size() > 1 && path.back() == L'/') path.pop_back();
    return path;
}

std::wstring CEnumFiles::FolderNameOf(const SLevel& level)
{
    return level.Up ? level.Parent->Name.str() : LastPathPart(level.Path);
}

DWORD CEnumFiles::ListEntries(SLevel& level)
{
    STaskJob* job = level.Job;
    DWORD error = ERROR_SUCCESS;
    if (job->LocationKind == 0) {
        error = ListLocalFolder(level.Path, &CEnumFiles::LocalEntry, &level);
    } else if (CCloud* cloud = job->Connection) {
        cloud->ListCallback = &CEnumFiles::RemoteEntry;
        cloud->ListData = &level;
        const int32_t result = cloud->ListFolder(level.FolderId.empty() ? level.Path : level.FolderId);
        cloud->ListData = nullptr;
        error = result == CLOUD_OK                  ? ERROR_SUCCESS
                : result == CLOUD_FOLDER_UNREADABLE ? ERROR_ACCESS_DENIED
                                                    : ERROR_READ_FAULT;
    } else {
        return ERROR_NOT_CONNECTED;
    }
    // Whatever ended the listing, what it made belongs to the tree.
    if (!AttachChildren(level.Parent, *level.Listed) && !level.Stopped) {
        job->Result = JOB_RESULT_ITEM_ERROR;
        level.Stopped = true;
    }
    return error;
}

void CEnumFiles::RemoveTemporaryFiles(SLevel& level)
{
    // After the listing: a server cannot delete while it lists.
    std::vector<std::wstring> names;
    names.swap(level.TemporaryFiles);
    for (const std::wstring& name : names) {
        if (IsCancelled())
            return;
        RemoveOwnFile(level, EntryPath(level, name));
    }
}

void CEnumFiles::RemoveOwnFile(const SLevel& level, const std::wstring& path)
{
    if (level.Job->LocationKind == LOCATION_LOCAL) {
        DWORD error = ERROR_SUCCESS;
        if (!RemoveLocalOwnFile(path, error)) {
            if (error != ERROR_SUCCESS)
                OnError(path, error);
            return;
        }
    } else if (level.Job->Connection->Delete(nullptr, path, false, false) != CLOUD_OK) {
        return;  // the connector has reported why
    }
    OnTemporaryFileRemoved(path);
}

void CEnumFiles::RestoreSetAsideCopies(SLevel& level)
{
    // A replace on a server broken between its steps: the old version of a
    // file waits under a set-aside name. Where the file's own name is gone,
    // the old version goes back to it (the state before the replace); where
    // it is there, the replace went through and the copy goes. (Only server
    // sides have them.)
    std::vector<SSetAside> copies;
    copies.swap(level.SetAsideCopies);
    for (const SSetAside& copy : copies) {
        if (IsCancelled())
            return;
        const std::wstring path = EntryPath(level, copy.Name);
        // A copy whose file is unknown (or whose name names none a listing
        // could give) stays for the user to see.
        const wchar_t* own = copy.OwnName.c_str();
        const size_t ownLength = copy.OwnName.size();
        if (ownLength == 0 || !IsSafeRemoteEntryName(own, ownLength) ||
            OwnFileOf(level.Job->LocationKind, own, ownLength) != EOwnFile::None)
            continue;
        if (const SFileItem* present = ChildNamed(level.Parent, copy.OwnName)) {
            // A folder in the file's place is none of the replace's doing:
            // the old version stays.
            if (!present->IsFolder())
                RemoveOwnFile(level, path);
            continue;
        }
        const std::wstring ownPath = EntryPath(level, copy.OwnName);
        if (level.Job->Connection->Rename(path, ownPath) != CLOUD_OK)
            continue;  // the connector reports its own failure
        OnSetAsideCopyRestored(path, ownPath);
        const SEntry facts{copy.OwnName.c_str(), copy.OwnName.size(), copy.Attributes, copy.LastWrite, copy.Size,
                           false, copy.TimePrecision};
        if (!AddItem(level, facts, &ownPath, 0) || !AttachChildren(level.Parent, *level.Listed)) {
            if (!level.Stopped) {
                level.Job->Result = JOB_RESULT_ITEM_ERROR;
                level.Stopped = true;
            }
            return;
        }
    }
}

std::wstring CEnumFiles::EntryPath(const SLevel& level, const std::wstring& name) const
{
    if (level.Job->LocationKind == LOCATION_LOCAL)
        return JoinLocalPath(level.Path, name);
    std::wstring path = level.Path;
    level.Job->Connection->JoinPath(path, name);
    return path;
}

CEnumFiles::SEntry CEnumFiles::EntryOf(const WIN32_FIND_DATAW& data)
{
    return SEntry{data.cFileName,
                  wcsnlen(data.cFileName, MAX_PATH),
                  data.dwFileAttributes,
                  data.ftLastWriteTime,
                  (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                  IsRemoteIdEntry(data),
                  TIME_AS_KEPT};
}

bool CEnumFiles::LocalEntry(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context)
{
    SLevel& level = *static_cast<SLevel*>(context);
    return level.Job->Engine->OnEntry(level, EntryOf(data), &path, 0);
}

bool CEnumFiles::ListedLocalEntry(const std::wstring& prefix, const SListedEntry& listed, void* context)
{
    SLevel& level = *static_cast<SLevel*>(context);
    const SEntry facts{listed.Name,
                       listed.NameLength,
                       listed.Attributes,
                       listed.LastWrite,
                       (static_cast<uint64_t>(listed.SizeHigh) << 32) | listed.SizeLow,
                       listed.ShortLength > 0 && listed.ShortName[0] == kRemoteIdMark,
                       TIME_AS_KEPT};
    return level.Job->Engine->OnEntry(level, facts, nullptr, prefix.size());
}

bool CEnumFiles::RemoteEntry(const std::wstring& entry, WIN32_FIND_DATAW* data, void* context)
{
    SLevel& level = *static_cast<SLevel*>(context);
    CEnumFiles* engine = level.Job->Engine;
    if (!data) {
        // The connector only asks whether to go on.
        if (engine->IsCancelled()) {
            level.Job->Result = JOB_RESULT_CANCELLED;
            level.Stopped = true;
            return false;
        }
        return true;
    }
    SEntry facts = EntryOf(*data);
    // A local record's fields mean something else.
    facts.TimePrecision = ListedTimePrecision(*data);
    facts.NameNotUtf8 = ListedNameNotUtf8(*data);
    facts.FolderIdentity = ListedFolderIdentity(*data);
    return engine->OnEntry(level, facts, &entry, 0);
}

bool CEnumFiles::OnEntry(SLevel& level, const SEntry& facts, const std::wstring* entry, size_t prefixLength)
{
    STaskJob* job = level.Job;
    if (IsCancelled()) {
        job->Result = JOB_RESULT_CANCELLED;
        level.Stopped = true;
        return false;
    }
    const bool local = job->LocationKind == 0;

    // A server's name the program cannot read is never made part of a path:
    // its readable form stands for it, held back.
    if (facts.NameNotUtf8)
        return AddItem(level, facts, entry, prefixLength);

    // Whatever a listing returns, a name that would lead out of the folder or
    // to a device never becomes part of a path; a server's name that Windows
    // would change never becomes a local file under another name.
    if (!(local ? IsSafeEntryName(facts.Name, facts.NameLength)
                : IsSafeRemoteEntryName(facts.Name, facts.NameLength))) {
        OnError(EntryPath(level, std::wstring(facts.Name, facts.NameLength)), ERROR_INVALID_NAME);
        return true;
    }

    // The program's own files are never a user's: no item is made for them
    // (nothing compares, copies, deletes, backs up or organizes them), and
    // once the listing has ended they are cleared up.
    const EOwnFile own = (facts.Attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                             ? EOwnFile::None
                             : OwnFileOf(job->LocationKind, facts.Name, facts.NameLength);
    if (own != EOwnFile::None) {
        try {
            if (own == EOwnFile::Temporary) {
                level.TemporaryFiles.emplace_back(facts.Name, facts.NameLength);
            } else {
                SSetAside copy{std::wstring(facts.Name, facts.NameLength), std::wstring(), facts.Attributes,
                               facts.LastWrite, facts.Size, facts.TimePrecision};
                IsSetAsideName(copy.Name, &copy.OwnName);
                level.SetAsideCopies.push_back(std::move(copy));
            }
        } catch (const std::bad_alloc&) {
            // Left where it is; the next scan clears it up.
        }
        return true;
    }
    return AddItem(level, facts, entry, prefixLength);
}

bool CEnumFiles::AddItem(SLevel& level, const SEntry& facts, const std::wstring* entry, size_t prefixLength)
{
    STaskJob* job = level.Job;
    const bool local = job->LocationKind == 0;
    if (!OnItemCounted(++m_itemCount)) {
        job->Result = JOB_RESULT_CANCELLED;
        level.Stopped = true;
        return false;
    }

    const bool folder = (facts.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    SFileItem* item = folder ? NewFolderItem() : NewFileItem();
    bool named = item != nullptr;
    if (item) {
        if (CItemArena* arena = NameArena()) {
            named = item->Name.SetInArena(*arena, facts.Name, facts.NameLength);
        } else {
            try {
                item->Name = std::wstring(facts.Name, facts.NameLength);
            } catch (const std::bad_alloc&) {
                named = false;
            }
        }
    }
    if (!named) {
        delete item;
        job->Result = JOB_RESULT_ITEM_ERROR;
        level.Stopped = true;
        return false;
    }
    item->Attributes = facts.Attributes;
    item->LastWrite = facts.LastWrite;
    item->TimePrecision = facts.TimePrecision;
    if (!folder)
        item->Size = static_cast<int64_t>(facts.Size);
    if (facts.RemoteIdMarked)
        item->RemoteId = entry ? *entry : JoinLocalPath(level.Path, item->Name);
    try {
        level.Listed->push_back(item);
    } catch (const std::bad_alloc&) {
        delete item;
        job->Result = JOB_RESULT_ITEM_ERROR;
        level.Stopped = true;
        return false;
    }

    if (folder && (facts.Attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // A link, local or on a server: never entered, never deleted through.
        item->Hold = HOLD_LINK;
    } else if (folder && !local && facts.FolderIdentity && !HoldFolderShownAgain(level, item, facts.FolderIdentity)) {
        job->Result = JOB_RESULT_ITEM_ERROR;
        level.Stopped = true;
        return false;
    }
    if (facts.NameNotUtf8) {
        // Neither copied nor replaced, deleted nor entered: only seen.
        item->Hold = HOLD_NAME_NOT_UTF8;
        OnError(L"Not synced, a name that is not UTF-8: \"" +
                    EntryPath(level, std::wstring(facts.Name, facts.NameLength)) + L"\"",
                0);
    }
    if (local) {
        const size_t pathLength = entry ? entry->size() : prefixLength + item->Name.size();
        if (pathLength > kMaxLocalPathLength) {
            item->Hold = HOLD_PATH_TOO_LONG;
            OnError(entry ? *entry : JoinLocalPath(level.Path, item->Name), ERROR_FILENAME_EXCED_RANGE);
        } else if (!folder && job->CrcMarker != kNoCrcMarker) {
            // Only a local entry names a file that can be read here.
            FileCrc32(entry ? *entry : JoinLocalPath(level.Path, item->Name), item->Crc);
        }
    }
    if (!folder) {
        level.Parent->Size += item->Size;
        ++level.Parent->FileCount;
    }
    return true;
}

bool CEnumFiles::HoldFolderShownAgain(const SLevel& level, SFileItem* folder, uint64_t identity)
{
    const std::wstring path = EntryPath(level, folder->Name.str());
    try {
        const auto found = m_foldersByIdentity.find(identity);
        if (found == m_foldersByIdentity.end()) {
            m_foldersByIdentity.emplace(identity, SIdentifiedFolder{folder, path});
            return true;
        }
        const SIdentifiedFolder& first = found->second;
        HoldShownAgain(folder, path, first.Path);
        // A folder that holds this one is the real one. Of two folders
        // elsewhere in the tree, which is the link cannot be told: neither is
        // entered, and nothing is deleted through either.
        for (const SLevel* up = &level; up; up = up->Up)
            if (up->Parent == first.Item)
                return true;
        if (first.Item->Hold == HOLD_NONE)
            HoldShownAgain(first.Item, first.Path, path);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CEnumFiles::NoteRootIdentity(SLevel& root)
{
    uint64_t identity = 0;
    if (!root.Job->Connection->FolderIdentity(root.FolderId.empty() ? root.Path : root.FolderId, identity) ||
        !identity)
        return;
    try {
        const auto found = m_foldersByIdentity.find(identity);
        if (found != m_foldersByIdentity.end() && found->second.Item->Hold == HOLD_NONE)
            HoldShownAgain(found->second.Item, found->second.Path, root.Path);
        m_foldersByIdentity[identity] = SIdentifiedFolder{root.Parent, root.Path};
    } catch (const std::bad_alloc&) {
        // Its links are entered once, and caught there.
    }
}

bool CEnumFiles::HoldTooDeep(const SLevel& level, SFileItem* child)
{
    if (!m_foldersByIdentity.empty())
        return false;  // identities tell links apart
    if (level.Depth < kMostNestedServerFolders)
        return false;
    child->Hold = HOLD_LINK;
    OnNotice(L"Not synced, a folder below " + std::to_wstring(level.Depth) +
             L" folders, taken for a folder linked into itself on the server: \"" +
             EntryPath(level, child->Name.str()) + L"\"");
    return true;
}

void CEnumFiles::HoldShownAgain(SFileItem* folder, const std::wstring& path, const std::wstring& sameAs)
{
    folder->Hold = HOLD_LINK;
    OnNotice(L"Not synced, a folder the server shows again through a link: \"" + path + L"\" is the folder \"" +
             sameAs + L"\"");
}

bool CEnumFiles::StopsTransfer(STaskJob* job)
{
    if (IsCancelled()) {
        job->Result = JOB_RESULT_CANCELLED;
        return true;
    }
    if (m_skipEvent.IsSet()) {
        job->Result = JOB_RESULT_SKIPPED;
        return true;
    }
    return false;
}
