#include "Sync.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <new>

#include "DeletionGuard.h"
#include "ListingAhead.h"
#include "LocalFileOps.h"
#include "OwnChanges.h"
#include "SyncCompare.h"
#include "WalkFolder.h"
#include "LiteralPath.h"

// One direction of an apply: the walked side ("this") and the other side.
struct CSync::SApply {
    STaskJob* Job = nullptr;
    size_t Offset = 0;  // length of this side's root: the relative part of a path starts here
    std::wstring OtherRoot;
    CCloud* ThisConnection = nullptr;   // null for a local side
    CCloud* OtherConnection = nullptr;
    uint8_t OtherKind = LOCATION_LOCAL;
    // This side is a server whose listings may show a link as a folder (it
    // gives no folder identities).
    bool LinksMayShowAsFolders = false;
    // The last local destination folder found or made: the files of one
    // folder follow each other, and each look at it is a walk of its path.
    // Forgotten whenever a step moves or removes anything but a file.
    std::wstring KnownFolder;

    bool ThisLocal() const { return ThisConnection == nullptr; }
    bool OtherLocal() const { return OtherConnection == nullptr; }
};

// What the progress routines of a transfer need.
struct CSync::STransfer {
    CSync* Engine;
    STaskJob* Job;
    int64_t Size;  // the item's size, for connectors that report no total
};

namespace {

// The actions that start from the item's own side: a copy away from it, or
// its deletion.
bool CopiesAway(const SSyncItem* item)
{
    return item->Action == (item->IsLeft() ? ACTION_COPY_TO_RIGHT : ACTION_COPY_TO_LEFT);
}

bool DeletesHere(const SSyncItem* item)
{
    return item->Action == ACTION_DELETE_BOTH ||
           item->Action == (item->IsLeft() ? ACTION_DELETE_LEFT : ACTION_DELETE_RIGHT);
}

bool IsLink(const SFileItem* item)
{
    return item->Hold == HOLD_LINK || (item->Attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A folder with an item the compare held back somewhere below it: the item
// stays, and so does the folder, without a removal that could only fail.
bool HoldsHeldBackItem(const SFileItem* folder)
{
    if (!folder->Children)
        return false;
    for (const SFileItem* child : *folder->Children)
        if (child->Hold != HOLD_NONE || (child->IsFolder() && HoldsHeldBackItem(child)))
            return true;
    return false;
}

// Whether everything below a folder the run deletes goes with it: nothing
// there is left out, held back or given another action (an item not
// compared takes the folder's).
bool AllBelowDeleted(const SSyncItem* folder)
{
    if (!folder->Children)
        return true;
    for (const SFileItem* raw : *folder->Children) {
        const SSyncItem* child = static_cast<const SSyncItem*>(raw);
        if (child->IsExcluded() || child->Hold != HOLD_NONE ||
            (child->Result != COMPARE_NOT_COMPARED && !DeletesHere(child)) ||
            (child->IsFolder() && !AllBelowDeleted(child)))
            return false;
    }
    return true;
}

// The items below a folder that went as a whole: nothing is left to do.
void MarkDoneBelow(SSyncItem* folder)
{
    if (!folder->Children)
        return;
    for (SFileItem* raw : *folder->Children) {
        SSyncItem* child = static_cast<SSyncItem*>(raw);
        child->Done = 1;
        if (child->IsFolder())
            MarkDoneBelow(child);
    }
}

// A record in the engine's arena, its scanned name too. Deleting it, as
// FreeItems does with every record, runs its destructor (a name given later
// as text is a heap copy of its own) and leaves its own memory to the arena,
// which the engine releases after freeing both trees.
struct SArenaSyncItem final : SSyncItem {
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*) noexcept {}
};

// The longest pause between the end of the left scan and the start of the
// right one for which what was listed of the right side meanwhile is used:
// older listings would show a state of the right side the scan would not.
const ULONGLONG kRightAheadMaxPauseMs = 2000;

// A download larger than this is written through a buffer of this size:
// connectors hand over their data in pieces of 16 KiB, which the stream's own
// 4 KiB buffer turned into two writes each (25 000 system calls for 200 MB).
// Larger writes than this were no faster, and now and then much slower.
const int64_t kDownloadWriteBuffer = 64 * 1024;

// The name a copied file takes on the other side: that of the file it
// replaces there, which may differ in case. A copy never renames that file,
// nor puts a second one beside it where the side tells case apart.
const CItemName& CopyName(const SSyncItem* file)
{
    return file->Match && !file->Match->IsFolder() ? file->Match->Name : file->Name;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(LiteralPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CSync::CSync() = default;

CSync::~CSync()
{
    StopWorker();
    FreeItems(RightItems);
    FreeItems(m_items);
    Arena().Release();
    delete LeftConnection;
    delete RightConnection;
}

SFileItem* CSync::NewFileItem()
{
    void* place = Arena().Allocate(sizeof(SArenaSyncItem), alignof(SArenaSyncItem));
    return place ? new (place) SArenaSyncItem() : nullptr;
}

SFileItem* CSync::NewFolderItem() { return NewFileItem(); }

void CSync::ClearItems()
{
    CEnumFiles::ClearItems();
    FreeItems(RightItems);
    Arena().Release();
    Counters = SSyncCounters();
}

bool CSync::PrepareJob(STaskJob* job)
{
    if (job->Kind == JOB_SCAN_LEFT) {
        ClearItems();
        m_runNotices.clear();
    }
    return true;
}

void CSync::OnConnectorNotice(const std::wstring& text)
{
    if (m_runNotices.insert(text).second)
        OnNotice(text);
}

void CSync::RunJob(STaskJob* job)
{
    const bool left = job->Kind == JOB_SCAN_LEFT || job->Kind == JOB_APPLY_FIRST;
    switch (job->Kind) {
    case JOB_SCAN_LEFT:
    case JOB_SCAN_COMPARE:
    case JOB_APPLY_FIRST:
    case JOB_APPLY_SECOND:
        break;
    default:
        return;
    }
    if (!job->Items)
        job->Items = left ? &Items() : &RightItems;
    if (job->Path.empty())
        job->Path = left ? LeftPath : RightPath;
    // Listings of the right side made during the left scan serve the right
    // scan that comes straight after it, and no other job.
    std::unique_ptr<CListingAhead> rightAhead = std::move(m_rightAhead);
    if (job->Kind == JOB_SCAN_COMPARE && rightAhead && RunningJobNumber() == m_rightAheadJob &&
        RunningJobFollowsOn() && rightAhead->Root() == job->Path &&
        GetTickCount64() - m_leftScanEnded <= kRightAheadMaxPauseMs)
        m_aheadForThisScan = std::move(rightAhead);
    rightAhead.reset();

    if (job->Kind == JOB_SCAN_LEFT || job->Kind == JOB_SCAN_COMPARE) {
        // The folder as the scan starts on it: the one its listing shows.
        STopFolderSeen& seen = left ? m_leftSeen : m_rightSeen;
        seen = STopFolderSeen();
        if (job->LocationKind == LOCATION_LOCAL)
            seen.Local = LocalFolderIdentity(job->Path);
    }
    if (job->Kind == JOB_SCAN_LEFT) {
        if (job->LocationKind == LOCATION_LOCAL && Task && Task->RightKind == LOCATION_LOCAL && !RightPath.empty()) {
            m_rightAhead = StartListingAhead(RightPath);
            m_rightAheadJob = RunningJobNumber() + 1;
        }
        CEnumFiles::RunJob(job);
        m_leftFoldersIdentified = ScanIdentifiedFolders();
        if (job->Result != JOB_RESULT_OK)
            m_rightAhead.reset();
        m_leftScanEnded = GetTickCount64();
        m_leftSeen.Listed = job->Result == JOB_RESULT_OK;
    } else if (job->Kind == JOB_SCAN_COMPARE) {
        CEnumFiles::RunJob(job);
        m_rightFoldersIdentified = ScanIdentifiedFolders();
        m_aheadForThisScan.reset();
        m_rightSeen.Listed = job->Result == JOB_RESULT_OK;
    } else {
        ApplyJob(job);
    }
}

std::unique_ptr<CListingAhead> CSync::MakeListingAhead(STaskJob* job)
{
    if (m_aheadForThisScan)
        return std::move(m_aheadForThisScan);
    return CEnumFiles::MakeListingAhead(job);
}

void CSync::FinishJob(STaskJob* job)
{
    if (job->Kind != JOB_SCAN_COMPARE || job->Result != JOB_RESULT_OK || !Task)
        return;
    CSyncCompare compare(*Task, *this, Counters, Task->LeftKind == LOCATION_LOCAL ? nullptr : LeftConnection,
                         Task->RightKind == LOCATION_LOCAL ? nullptr : RightConnection);
    compare.AskExactTime = [this](bool left, const std::wstring& relativeFolder, const std::wstring& name,
                                  FILETIME& time) { return AskExactTime(left, relativeFolder, name, time); };
    compare.LeftFoldersIdentified = m_leftFoldersIdentified;
    compare.RightFoldersIdentified = m_rightFoldersIdentified;
    if (!compare.Compare(Items(), RightItems, LeftPath, RightPath))
        job->Result = JOB_RESULT_CANCELLED;
}

bool CSync::AskExactTime(bool left, const std::wstring& relativeFolder, const std::wstring& name, FILETIME& time)
{
    CCloud* connection = left ? LeftConnection : RightConnection;
    if (!connection)
        return false;
    std::wstring path = left ? LeftPath : RightPath;
    const size_t start = relativeFolder.find_first_not_of(L'\\');
    if (start != std::wstring::npos)
        connection->ToRemotePath(path, relativeFolder.substr(start));
    connection->JoinPath(path, name);
    return connection->ExactModifiedTime(path, time);
}

// --- the walk ---

void CSync::ApplyJob(STaskJob* job)
{
    if (!Task || !job->Items)
        return;
    const bool fromLeft = job->Kind == JOB_APPLY_FIRST;
    SApply apply;
    apply.Job = job;
    apply.Offset = job->Path.size();
    apply.OtherRoot = fromLeft ? RightPath : LeftPath;
    const uint8_t thisKind = fromLeft ? Task->LeftKind : Task->RightKind;
    apply.OtherKind = fromLeft ? Task->RightKind : Task->LeftKind;
    apply.ThisConnection = thisKind == LOCATION_LOCAL ? nullptr : (fromLeft ? LeftConnection : RightConnection);
    apply.LinksMayShowAsFolders = (thisKind == LOCATION_FTP || thisKind == LOCATION_SFTP) &&
                                  !(fromLeft ? m_leftFoldersIdentified : m_rightFoldersIdentified);
    apply.OtherConnection =
        apply.OtherKind == LOCATION_LOCAL ? nullptr : (fromLeft ? RightConnection : LeftConnection);
    if ((thisKind != LOCATION_LOCAL && !apply.ThisConnection) ||
        (apply.OtherKind != LOCATION_LOCAL && !apply.OtherConnection)) {
        job->Result = JOB_RESULT_CANCELLED;  // a remote side without its connection
        return;
    }
    // A plan made for folders that have gone since would make them again
    // (a removed drive's mount point, a share that is offline): nothing is
    // done then. Before the run's first step both folders are looked at;
    // before the second pass, which writes only on the left, the left one.
    for (bool left : {true, false}) {
        if (!fromLeft && !left)
            continue;
        std::wstring reason;
        if (!TopFolderAsScanned(left, reason)) {
            OnTopFolderGone(reason);
            job->Result = JOB_RESULT_FAILED;
            return;
        }
    }

    // Deletions the user chose after the compare are guarded as the rules'
    // were: nothing is deleted through what may be a link to a folder that
    // stays.
    if (apply.LinksMayShowAsFolders)
        HoldFoldersLikeKeptOnes(*job->Items, job->Path, *apply.ThisConnection,
                                [this](const std::wstring& text) { OnNotice(text); });

    // Stand-in records of the two roots.
    SSyncItem root;
    root.Attributes = FILE_ATTRIBUTE_DIRECTORY;
    root.Children = job->Items;
    root.RemoteId = job->FolderId;
    ApplyLevel(apply, job->Path, &root, fromLeft ? RightFolderId : LeftFolderId);
    root.Children = nullptr;  // the engine's vector, not the record's
}

namespace {

bool GoOnListing(const std::wstring&, WIN32_FIND_DATAW*, void*) { return true; }

}  // namespace

bool CSync::TopFolderAsScanned(bool left, std::wstring& reason)
{
    const STopFolderSeen& seen = left ? m_leftSeen : m_rightSeen;
    if (!seen.Listed || !Task)
        return true;
    const uint8_t kind = left ? Task->LeftKind : Task->RightKind;
    const std::wstring& path = left ? LeftPath : RightPath;
    const wchar_t* const which = left ? L"The left folder" : L"The right folder";
    const wchar_t* const consequence = L"nothing was changed";
    const wchar_t* const goOn = L"Click Process to compare again.";
    if (kind == LOCATION_LOCAL) {
        const EFolderAgain again = LookAtFolderAgain(path, seen.Local);
        if (again == EFolderAgain::kSame)
            return true;
        reason = FolderAgainText(which, path, again, L"the compare", consequence, goOn);
        return false;
    }
    // A server or cloud folder: it must still list.
    CCloud* connection = left ? LeftConnection : RightConnection;
    const std::wstring& folderId = left ? LeftFolderId : RightFolderId;
    if (connection) {
        const CloudListCallback callback = connection->ListCallback;
        void* const data = connection->ListData;
        connection->ListCallback = &GoOnListing;
        connection->ListData = nullptr;
        const int32_t result = connection->ListFolder(folderId.empty() ? path : folderId);
        connection->ListCallback = callback;
        connection->ListData = data;
        if (result == CLOUD_OK)
            return true;
    }
    reason = std::wstring(which) + L" cannot be listed now (gone since the compare, or not reachable), " + consequence +
             L": \"" + MaskLocationPassword(path) + L"\". " + goOn;
    return false;
}

bool CSync::ApplyLevel(SApply& apply, const std::wstring& folderPath, SSyncItem* folder,
                       const std::wstring& otherFolderId)
{
    if (!folder->Children)
        return true;
    // The other side's folder of this level, for files: the folder's match.
    const std::wstring& filesOtherId = folder->Match ? folder->Match->RemoteId.str() : otherFolderId;
    for (size_t i = 0; i < folder->Children->size(); ++i) {
        if (IsCancelled()) {
            apply.Job->Result = JOB_RESULT_CANCELLED;
            return false;
        }
        SSyncItem* child = folder->Child(i);
        if (child->Done || child->IsExcluded())
            continue;
        if (child->Result == COMPARE_NOT_COMPARED) {
            // Inside a folder that exists on one side only: its decision holds.
            child->Result = folder->Result;
            child->Side = folder->Side;
            child->Action = folder->Action;
        }
        const bool goOn = child->IsFolder() ? ApplyFolder(apply, folderPath, folder, child, otherFolderId)
                                            : ApplyFile(apply, folderPath, folder, child, filesOtherId);
        if (!goOn)
            return false;
    }
    return true;
}

bool CSync::ApplyFolder(SApply& apply, const std::wstring& folderPath, SSyncItem* folder, SSyncItem* child,
                        const std::wstring& otherFolderId)
{
    if (child->IsConflict()) {
        const bool goOn = ApplyConflict(apply, folderPath, folder, child);
        child->Done = 1;
        return goOn;
    }
    std::wstring path = folderPath;
    if (apply.ThisLocal())
        path = JoinLocalPath(folderPath, child->Name);
    else
        apply.ThisConnection->JoinPath(path, child->Name);
    std::wstring otherId = child->Match ? child->Match->RemoteId.str() : otherFolderId;

    if (child->Result == COMPARE_ONE_SIDE_ONLY && (child->HasChildren() || Task->EmptyFolders) && CopiesAway(child)) {
        const std::wstring destinationFolder = DestinationFolder(apply, folderPath);
        if (apply.OtherLocal()) {
            CreateLocalFolder(JoinLocalPath(destinationFolder, child->Name), apply.ThisLocal() ? path : L"");
        } else {
            std::wstring destination = destinationFolder;
            apply.OtherConnection->JoinPath(destination, child->Name);
            std::wstring newId;
            if (CreateRemoteFolder(apply.OtherConnection, destination, otherId, newId))
                otherId = newId;  // the children go into the new folder
        }
    }
    // A folder that goes with all it holds, on a server that may show a link
    // (to a folder beside the synced one, which no listing tells from a
    // folder of its own) as a folder: its entry is removed first where the
    // server lets it go alone, so that a link goes without what it leads to.
    if (apply.LinksMayShowAsFolders && child->HasChildren() && child->Result == COMPARE_ONE_SIDE_ONLY &&
        Task->DeleteType != kDeleteNone && DeletesHere(child) && AllBelowDeleted(child)) {
        if (apply.ThisConnection->RemoveFolderEntry(path)) {
            OnDeleteFolder(path, TEXT_NONE, 0);
            OnDeleteFolder(path, TEXT_NONE, 1);
            MarkDoneBelow(child);
            child->Done = 1;
            return true;
        }
    }
    if (child->HasChildren() && !ApplyLevel(apply, path, child, otherId))
        return false;
    if (Task->EmptyFolders && Task->DeleteType != kDeleteNone && DeletesHere(child) && !HoldsHeldBackItem(child)) {
        apply.KnownFolder.clear();
        RemoveFolderOnThisSide(apply, path, child);
    }
    child->Done = 1;
    return true;
}

bool CSync::ApplyFile(SApply& apply, const std::wstring& folderPath, SSyncItem* folder, SSyncItem* file,
                      const std::wstring& otherFolderId)
{
    const bool left = file->IsLeft();
    const bool mayDelete = Task->DeleteType != kDeleteNone && DeletesHere(file);
    bool goOn = true;
    switch (file->Result) {
    case COMPARE_ONE_SIDE_ONLY:
        if (CopiesAway(file))
            goOn = CopyToOtherSide(apply, folderPath, file, otherFolderId, left ? TEXT_LEFT_ONLY : TEXT_RIGHT_ONLY);
        else if (mayDelete)
            DeleteFileOnThisSide(apply, folderPath, file, left ? TEXT_LEFT_ONLY : TEXT_RIGHT_ONLY);
        break;
    case COMPARE_LEFT_NEWER:
    case COMPARE_RIGHT_NEWER:
    case COMPARE_RIGHT_LARGER:
    case COMPARE_LEFT_LARGER:
        if (CopiesAway(file))
            goOn = CopyToOtherSide(apply, folderPath, file, otherFolderId,
                                   left ? TEXT_NEWER_ON_LEFT : TEXT_OLDER_ON_LEFT);
        break;
    case COMPARE_EQUAL:
        if (mayDelete)
            DeleteFileOnThisSide(apply, folderPath, file, TEXT_NONE);
        break;
    case COMPARE_FILE_LEFT_FOLDER_RIGHT:
    case COMPARE_FOLDER_LEFT_FILE_RIGHT:
        goOn = ApplyConflict(apply, folderPath, folder, file);
        break;
    default:
        break;
    }
    file->Done = 1;
    return goOn;
}

bool CSync::ApplyConflict(SApply& apply, const std::wstring& folderPath, SSyncItem* parent, SSyncItem* item)
{
    if (!apply.ThisLocal() || !apply.OtherLocal() || !CopiesAway(item))
        return true;
    const int32_t text =
        item->Result == COMPARE_FILE_LEFT_FOLDER_RIGHT ? TEXT_CONFLICT_FOLDER_ON_RIGHT : TEXT_CONFLICT_FILE_ON_RIGHT;
    const std::wstring source = JoinLocalPath(folderPath, item->Name);
    const std::wstring destinationFolder = DestinationFolder(apply, folderPath);
    const std::wstring destination = JoinLocalPath(destinationFolder, item->Name);

    apply.KnownFolder.clear();  // what is in the way may be a folder
    // Clear what is in the way, unless the parent's conflict did already.
    if (!(parent && parent->IsConflict())) {
        const DWORD attributes = GetFileAttributesW(LiteralPath(destination).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            const bool obstacleIsFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            SkipEvent().Reset();
            if (Task->DeleteType == kDeleteNone) {
                RenameOutOfTheWay(destination, obstacleIsFolder, text);
            } else if (obstacleIsFolder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                if (!DeleteFolderTree(apply, destination, item->Match, text) && IsCancelled()) {
                    apply.Job->Result = JOB_RESULT_CANCELLED;
                    return false;
                }
            } else {
                DeleteLocalFileStep(destination, text, item->Match);
            }
            if (Exists(destination))
                return true;  // still in the way: reported, the item is passed over
        }
    }
    if (!item->IsFolder())
        return CopyLocalFile(apply, source, destinationFolder, item->Name, text, nullptr);
    if (!CreateLocalFolder(destination, source))
        return true;
    return ApplyLevel(apply, source, item, L"");
}

std::wstring CSync::DestinationFolder(const SApply& apply, const std::wstring& folderPath) const
{
    std::wstring relative = folderPath.size() > apply.Offset ? folderPath.substr(apply.Offset) : std::wstring();
    if (!relative.empty() && (relative[0] == L'\\' || relative[0] == L'/'))
        relative.erase(0, 1);
    std::wstring folder = apply.OtherRoot;
    if (relative.empty())
        return folder;
    if (apply.ThisLocal() && apply.OtherLocal())
        return JoinLocalPath(folder, relative);
    if (apply.OtherLocal())
        apply.ThisConnection->ToLocalPath(folder, relative);
    else if (apply.ThisLocal())
        apply.OtherConnection->ToRemotePath(folder, relative);
    else
        apply.OtherConnection->AppendPath(folder, relative);
    return folder;
}

bool CSync::CopyToOtherSide(SApply& apply, const std::wstring& folderPath, SSyncItem* file,
                            const std::wstring& otherFolderId, int32_t text)
{
    const std::wstring destinationFolder = DestinationFolder(apply, folderPath);
    // Google Drive works by ids: the destination folder's, and the replaced file's.
    const bool byId = apply.OtherKind == LOCATION_GDRIVE;
    const std::wstring destinationId = byId ? otherFolderId : std::wstring();
    if (apply.ThisLocal()) {
        const std::wstring source = JoinLocalPath(folderPath, file->Name);
        if (apply.OtherLocal())
            return CopyLocalFile(apply, source, destinationFolder, CopyName(file), text, file->Match);
        return Upload(apply, source, destinationFolder, destinationId, file, text);
    }
    std::wstring source = folderPath;
    apply.ThisConnection->JoinPath(source, file->Name);
    if (apply.OtherLocal())
        return Download(apply, source, destinationFolder, CopyName(file), file, text);
    return CopyRemoteToRemote(apply, source, destinationFolder, destinationId, file, text);
}

// --- the steps ---

bool CSync::CopyLocalFile(SApply& apply, const std::wstring& source, const std::wstring& destinationFolder,
                          const std::wstring& name, int32_t text, const SFileItem* replaced)
{
    const std::wstring destination = JoinLocalPath(destinationFolder, name);
    if (destination.size() > kMaxLocalPathLength) {
        OnError(destination, ERROR_FILENAME_EXCED_RANGE);
        return true;
    }
    if (!HaveLocalFolder(apply, destinationFolder, source))
        return true;
    SkipEvent().Reset();

    // Looked up only when needed: a missing name costs a listing of the folder
    // on file systems that match names without regard to case.
    const DWORD existing = Task->MoveToOld ? GetFileAttributesW(LiteralPath(destination).c_str()) : INVALID_FILE_ATTRIBUTES;
    if (existing != INVALID_FILE_ATTRIBUTES && !(existing & FILE_ATTRIBUTE_DIRECTORY)) {
        // The replaced version is kept; when it cannot be, nothing is replaced.
        const std::wstring oldFolder = JoinLocalPath(destinationFolder, kOldVersionsFolder);
        if (!CreateDirectoryW(LiteralPath(oldFolder).c_str(), nullptr)) {
            if (GetLastError() != ERROR_ALREADY_EXISTS) {
                OnError(oldFolder, GetLastError());
                return true;
            }
        } else {
            NoteOwnChange(oldFolder);
        }
        const std::wstring oldPath = JoinLocalPath(oldFolder, name);
        OnMoveFile(destination, oldPath, text, 0);
        if (!MoveFileOrCopy(destination, oldPath, nullptr, nullptr)) {
            NoteOwnAttempt(destination, replaced);
            OnError(destination, GetLastError());
            return true;
        }
        OnMoveFile(destination, oldPath, text, 1);
    }

    OnCopyFile(source, destination, text, 0);
    STransfer transfer = {this, apply.Job, 0};
    if (!CopyFileWithProgress(source, destination, LocalProgress, &transfer)) {
        // A refused replacement may still be reported as a change of the file.
        NoteOwnAttempt(destination, replaced);
        return AfterFailedTransfer(apply.Job, source, GetLastError());
    }
    // The copy already carries the source's last-write time.
    if (Task->CopyACL && !CopyFileSecurity(source, destination, false))
        OnError(source, GetLastError());
    OnCopyFile(source, destination, text, 1);
    return true;
}

bool CSync::Upload(SApply& apply, const std::wstring& source, const std::wstring& destinationFolder,
                   const std::wstring& destinationFolderId, SSyncItem* file, int32_t text)
{
    CCloud* connection = apply.OtherConnection;
    SkipEvent().Reset();
    std::wstring remotePath = destinationFolder;
    connection->JoinPath(remotePath, CopyName(file));
    FILE* stream = _wfopen(LiteralPath(source).c_str(), L"rb");
    if (!stream) {
        OnError(remotePath, GetLastError());
        return true;
    }
    std::wstring name = CopyName(file);
    if (apply.OtherKind == LOCATION_GDRIVE && file->Match && !file->Match->RemoteId.empty())
        name += L"|" + file->Match->RemoteId;
    SYSTEMTIME modified = {};
    FileTimeToSystemTime(&file->LastWrite, &modified);

    OnCopyFile(source, remotePath, text, 0);
    STransfer transfer = {this, apply.Job, file->Size};
    connection->ProgressCallback = RemoteProgress;
    connection->ProgressData = &transfer;
    const int32_t result =
        connection->Upload(destinationFolderId.empty() ? remotePath : destinationFolderId, name, stream, &modified);
    connection->ProgressCallback = nullptr;
    connection->ProgressData = nullptr;
    fclose(stream);
    if (result != CLOUD_OK)
        return AfterFailedTransfer(apply.Job, source, 0);  // the connector reported its own error
    OnCopyFile(source, remotePath, text, 1);
    return true;
}

bool CSync::Download(SApply& apply, const std::wstring& remotePath, const std::wstring& destinationFolder,
                     const std::wstring& name, SSyncItem* file, int32_t text, bool* downloaded)
{
    CCloud* connection = apply.ThisConnection;
    SkipEvent().Reset();
    const std::wstring destination = JoinLocalPath(destinationFolder, name);
    if (destination.size() > kMaxLocalPathLength) {
        OnError(destination, ERROR_FILENAME_EXCED_RANGE);
        return true;
    }
    if (!HaveLocalFolder(apply, destinationFolder, L""))
        return true;
    // Into a temporary file beside the destination, which it replaces only
    // once complete.
    std::wstring tempPath;
    HANDLE handle = CreateTemporaryFileBeside(destination, tempPath);
    if (handle == INVALID_HANDLE_VALUE) {
        OnError(destination, GetLastError());
        return true;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    FILE* stream = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (!stream) {
        if (descriptor < 0)
            CloseHandle(handle);
        else
            _close(descriptor);
        DeleteFileW(LiteralPath(tempPath).c_str());
        OnError(destination, ERROR_NOT_ENOUGH_MEMORY);
        return true;
    }

    if (file->Size > kDownloadWriteBuffer)
        setvbuf(stream, nullptr, _IOFBF, static_cast<size_t>(kDownloadWriteBuffer));

    OnCopyFile(remotePath, destination, text, 0);
    STransfer transfer = {this, apply.Job, file->Size};
    connection->ProgressCallback = RemoteProgress;
    connection->ProgressData = &transfer;
    _doserrno = 0;
    const int32_t result =
        connection->Download(file->RemoteId.empty() ? remotePath : file->RemoteId.str(), stream, 0, kWholeFile);
    connection->ProgressCallback = nullptr;
    connection->ProgressData = nullptr;
    // A local write that failed (a full disk) is this side's failure: the
    // connector stays silent about it, so it is reported here.
    const bool written = !ferror(stream) && fflush(stream) == 0;
    const DWORD writeError = written ? ERROR_SUCCESS : (_doserrno ? static_cast<DWORD>(_doserrno) : ERROR_WRITE_FAULT);
    if (result != CLOUD_OK || !written) {
        fclose(stream);
        DeleteFileW(LiteralPath(tempPath).c_str());
        return AfterFailedTransfer(apply.Job, written ? remotePath : destination, writeError);
    }
    // All content is written: the time is set and the file takes the
    // destination's place through the open handle (opening it by name again
    // for each step cost several calls per file). A time listed only to the
    // minute or the day is asked to the second, so that the copy does not
    // get the span's start.
    if (file->TimePrecision == TIME_MINUTES || file->TimePrecision == TIME_DAYS) {
        FILETIME exact;
        if (connection->ExactModifiedTime(remotePath, exact)) {
            file->LastWrite = exact;
            file->TimePrecision = TIME_SECONDS;
        }
    }
    SetFileTime(handle, nullptr, nullptr, &file->LastWrite);
    if (!PlaceOpenTemporary(handle, tempPath, destination, FILE_ATTRIBUTE_NORMAL,
                            [&] { return fclose(stream) == 0; })) {
        // A refused replacement may still be reported as a change of the file.
        if (apply.OtherLocal())
            NoteOwnAttempt(destination, file->Match);
        OnError(destination, GetLastError());
        return true;
    }
    OnCopyFile(remotePath, destination, text, 1);
    if (downloaded)
        *downloaded = true;
    return true;
}

bool CSync::CopyRemoteToRemote(SApply& apply, const std::wstring& remotePath, const std::wstring& destinationFolder,
                               const std::wstring& destinationFolderId, SSyncItem* file, int32_t text)
{
    if (m_tempFolder.empty()) {
        wchar_t folder[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, folder);
        m_tempFolder = folder;
    }
    // The name is taken by creating the file, so two tasks copying files of
    // one name at once never share it.
    std::wstring tempPath, tempName;
    const HANDLE reserved = CreateUniqueFile(m_tempFolder, file->Name, tempPath);
    if (reserved == INVALID_HANDLE_VALUE) {
        OnError(m_tempFolder, GetLastError());
        return true;
    }
    CloseHandle(reserved);
    NoteOwnTemporaryFile(tempPath);
    tempName = tempPath.substr(tempPath.find_last_of(L'\\') + 1);
    // Download into the temporary folder under the free name, as its own file.
    bool downloaded = false;
    const bool goOn = Download(apply, remotePath, m_tempFolder, tempName, file, TEXT_NONE, &downloaded);
    if (!goOn || !downloaded) {
        DeleteFileW(LiteralPath(tempPath).c_str());
        NoteOwnChange(tempPath);
        return goOn;  // a failed download was reported
    }
    // Upload from it: the downloading side is the uploading side's source now.
    const bool result = Upload(apply, tempPath, destinationFolder, destinationFolderId, file, text);
    OnDeleteFile(tempPath, TEXT_NONE, 0);
    SetFileAttributesW(LiteralPath(tempPath).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(LiteralPath(tempPath).c_str()))
        OnDeleteFile(tempPath, TEXT_NONE, 1);
    else
        OnError(tempPath, GetLastError());
    NoteOwnChange(tempPath);
    return result;
}

void CSync::DeleteFileOnThisSide(SApply& apply, const std::wstring& folderPath, SSyncItem* file, int32_t text)
{
    if (apply.ThisLocal()) {
        DeleteLocalFileStep(JoinLocalPath(folderPath, file->Name), text, file);
        return;
    }
    std::wstring path = folderPath;
    apply.ThisConnection->JoinPath(path, file->Name);
    OnDeleteFile(path, text, 0);
    if (apply.ThisConnection->Delete(file->RemoteId.empty() ? nullptr : file->RemoteId.c_str(), path, false,
                                     Task->DeleteType == kDeleteToRecycleBin) == CLOUD_OK)
        OnDeleteFile(path, text, 1);
}

void CSync::DeleteLocalFileStep(const std::wstring& path, int32_t text, const SFileItem* scanned)
{
    OnDeleteFile(path, text, 0);
    const DWORD code = DeleteLocalFile(path, Task->DeleteType);
    if (code != ERROR_SUCCESS) {
        NoteOwnAttempt(path, scanned);
        OnError(path, code);
    } else {
        OnDeleteFile(path, text, 1);
    }
}

bool CSync::CreateLocalFolder(const std::wstring& path, const std::wstring& model)
{
    OnCreateFolder(path, 0, nullptr);
    if (path.size() > kMaxLocalPathLength) {
        OnError(path, ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    if (!CreateFolderTree(path) && GetLastError() != ERROR_ALREADY_EXISTS) {
        OnError(path, GetLastError());
        return false;
    }
    if (!model.empty()) {
        CopyFileTimes(model, path, true);
        if (Task->CopyACL && !CopyFileSecurity(model, path, true))
            OnError(path, GetLastError());
        DWORD attributes = GetFileAttributesW(LiteralPath(model).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // A file's read-only mark would keep the new folder from being written to.
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
                attributes &= ~FILE_ATTRIBUTE_READONLY;
            SetFileAttributesW(LiteralPath(path).c_str(),
                               (attributes & ~FILE_ATTRIBUTE_REPARSE_POINT) | FILE_ATTRIBUTE_DIRECTORY);
            NoteOwnChange(path);
        }
    }
    OnCreateFolder(path, 1, nullptr);
    return true;
}

bool CSync::HaveLocalFolder(SApply& apply, const std::wstring& path, const std::wstring& model)
{
    if (path == apply.KnownFolder)
        return true;
    if (!Exists(path) && !CreateLocalFolder(path, model))
        return false;
    apply.KnownFolder = path;
    return true;
}

bool CSync::CreateRemoteFolder(CCloud* connection, const std::wstring& path, const std::wstring& parentId,
                               std::wstring& newId)
{
    OnCreateFolder(path, 0, connection);
    int32_t result;
    if (!parentId.empty()) {
        std::wstring trimmed = path;
        while (!trimmed.empty() && trimmed.back() == L'/')
            trimmed.pop_back();
        const size_t slash = trimmed.rfind(L'/');
        result = connection->CreateFolder(slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1),
                                          parentId.c_str(), &newId);
    } else {
        result = connection->CreateFolder(path, nullptr, &newId);
    }
    if (result != CLOUD_OK)
        return false;
    OnCreateFolder(path, 1, nullptr);
    return true;
}

void CSync::RemoveFolderOnThisSide(SApply& apply, const std::wstring& path, SSyncItem* folder)
{
    OnDeleteFolder(path, TEXT_NONE, 0);
    if (apply.ThisLocal()) {
        // Only an empty folder goes (a link: only the link itself).
        if (RemoveDirectoryW(LiteralPath(path).c_str())) {
            NoteOwnChange(path);
            OnDeleteFolder(path, TEXT_NONE, 1);
        } else {
            OnError(path, GetLastError());
        }
        return;
    }
    if (apply.ThisConnection->Delete(folder->RemoteId.empty() ? nullptr : folder->RemoteId.c_str(), path, true,
                                     Task->DeleteType == kDeleteToRecycleBin) == CLOUD_OK)
        OnDeleteFolder(path, TEXT_NONE, 1);
}

bool CSync::DeleteFolderTree(SApply& apply, const std::wstring& path, SSyncItem* folder, int32_t text)
{
    bool whole = true;
    if (folder && folder->Children) {
        for (size_t i = 0; i < folder->Children->size(); ++i) {
            if (IsCancelled()) {
                apply.Job->Result = JOB_RESULT_CANCELLED;
                return false;
            }
            if (SkipEvent().IsSet()) {
                OnSkipped(path);
                return false;
            }
            SSyncItem* child = folder->Child(i);
            const std::wstring childPath = JoinLocalPath(path, child->Name);
            if (child->IsFolder() && IsLink(child)) {
                // The link goes, never what it points to.
                OnDeleteFolder(childPath, text, 0);
                const DWORD code = DeleteLocalFile(childPath, kDeleteFinally);
                if (code != ERROR_SUCCESS) {
                    OnError(childPath, code);
                    whole = false;
                } else {
                    OnDeleteFolder(childPath, text, 1);
                }
            } else if (child->IsFolder()) {
                if (!DeleteFolderTree(apply, childPath, child, text)) {
                    if (IsCancelled() || SkipEvent().IsSet())
                        return false;
                    whole = false;
                }
            } else {
                DeleteLocalFileStep(childPath, text, child);
                if (Exists(childPath))
                    whole = false;
            }
            child->Done = 1;
        }
    }
    if (!whole)
        return false;  // what is left keeps the folder; reported above
    OnDeleteFolder(path, text, 0);
    if (!RemoveDirectoryW(LiteralPath(path).c_str())) {
        OnError(path, GetLastError());
        return false;
    }
    NoteOwnChange(path);
    OnDeleteFolder(path, text, 1);
    return true;
}

bool CSync::RenameOutOfTheWay(const std::wstring& path, bool isFolder, int32_t text)
{
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    std::wstring newPath, newName;
    // A file keeps its extension (from the first '.').
    const bool free = isFolder ? MakeUniqueName(folder, newPath, name, newName)
                               : MakeUniqueFileName(folder, newPath, name, newName);
    isFolder ? OnRenameFolder(path, text, 0) : OnRenameFile(path, text, 0);
    if (!free || !MoveFileOrCopy(path, newPath, nullptr, nullptr)) {
        OnError(path, GetLastError());
        return false;
    }
    isFolder ? OnRenameFolder(path, text, 1) : OnRenameFile(path, text, 1);
    return true;
}

// --- progress ---

int CSync::LocalProgress(const int64_t* total, const int64_t* done, void* data)
{
    auto* transfer = static_cast<STransfer*>(data);
    CSync* engine = transfer->Engine;
    // Both events keep their state: these looks, made after every chunk,
    // cost no call into the system. Cancel comes first when both are set.
    if (engine->CancelEvent().IsSet()) {
        transfer->Job->Result = JOB_RESULT_CANCELLED;
        return kProgressCancel;
    }
    if (engine->SkipEvent().IsSet()) {
        transfer->Job->Result = JOB_RESULT_SKIPPED;
        return kProgressCancel;
    }
    engine->OnCopyProgress(total, done);
    return kProgressContinue;
}

bool CSync::RemoteProgress(uint64_t total, uint64_t done, void* data)
{
    auto* transfer = static_cast<STransfer*>(data);
    const int64_t expected = total ? static_cast<int64_t>(total) : transfer->Size;
    const int64_t so = static_cast<int64_t>(done);
    return LocalProgress(&expected, &so, data) == kProgressContinue;
}

bool CSync::AfterFailedTransfer(STaskJob* job, const std::wstring& path, DWORD code)
{
    if (job->Result == JOB_RESULT_CANCELLED || IsCancelled()) {
        job->Result = JOB_RESULT_CANCELLED;
        return false;
    }
    if (job->Result == JOB_RESULT_SKIPPED || SkipEvent().IsSet())
        OnSkipped(path);
    else if (code != ERROR_SUCCESS)
        OnError(path, code);
    job->Result = JOB_RESULT_OK;
    return true;
}

// --- callbacks: the tab overrides them ---

bool CSync::QueryLogin(const std::wstring&, std::string&, std::string&, uint8_t, CCloud*, bool) { return true; }
void CSync::OnConnecting(const std::wstring&, int) {}
void CSync::OnNotice(const std::wstring&) {}
void CSync::OnCreateFolder(const std::wstring&, int, CCloud*) {}
void CSync::OnDeleteFolder(const std::wstring&, int32_t, int) {}
void CSync::OnDeleteFile(const std::wstring&, int32_t, int) {}
void CSync::OnCopyProgress(const int64_t*, const int64_t*) {}
void CSync::OnCopyFile(const std::wstring&, const std::wstring&, int32_t, int) {}
void CSync::OnMoveFile(const std::wstring&, const std::wstring&, int32_t, int) {}
void CSync::OnRenameFile(const std::wstring&, int32_t, int) {}
void CSync::OnRenameFolder(const std::wstring&, int32_t, int) {}
void CSync::OnProcessingFolder(const std::wstring&, STaskJob*, int) {}
void CSync::OnSkipped(const std::wstring&) {}
void CSync::OnTopFolderGone(const std::wstring& text) { OnError(text, 0); }

void CSync::OnTemporaryFileRemoved(const std::wstring& path)
{
    OnDeleteFile(path, TEXT_NONE, 0);
    OnDeleteFile(path, TEXT_NONE, 1);
}

void CSync::OnSetAsideCopyRestored(const std::wstring& asidePath, const std::wstring& path)
{
    OnMoveFile(asidePath, path, TEXT_NONE, 0);
    OnMoveFile(asidePath, path, TEXT_NONE, 1);
}
