#include "Backup.h"

#include <new>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "ExceptionMatcher.h"
#include "LangStrings.h"
#include "LocalDebris.h"
#include "OwnChanges.h"
#include "LocalFileOps.h"
#include "TextConvert.h"
#include "TimeFormat.h"
#include "ZipWriter.h"
#include "LiteralPath.h"

namespace {

const int32_t kInvalidRegexText = 158;

SBackupItem& Marks(SFileItem* item)
{
    return *static_cast<SBackupItem*>(item);
}


// The part of the relative paths that a root contributes: its name, or
// nothing for a drive root or a source that ends with a backslash, whose
// contents land directly in the destination.
std::wstring RootRelativeName(const SFileItem* root, const std::wstring& sourcePath)
{
    if (root->Name.empty() || root->Name.size() >= sourcePath.size())
        return std::wstring();
    return root->Name;
}

}  // namespace

// What one copy pass needs besides the engine: its job and its destination.
struct CBackup::SCopyPass {
    CBackup* Engine;
    STaskJob* Job;
    bool Compress;
    bool LastDestination;
    // Where two sources land in one destination folder, the relative paths
    // placed so far (lower case; true for a folder), so that one source never
    // replaces what another placed in the same pass.
    bool SharedFolders = false;
    std::unordered_map<std::wstring, bool> Placed;
    // The destination folders cleared of the program's temporary files
    // (lower case).
    std::unordered_set<std::wstring> Cleared;
};

CBackup::CBackup() = default;

CBackup::~CBackup()
{
    StopWorker();
    CloseArchive(false);
}

bool CBackup::PrepareJob(STaskJob* job)
{
    if (job->Kind == 0)
        ClearItems();
    return true;
}

void CBackup::RunJob(STaskJob* job)
{
    if (job->Kind == 0) {
        // The folders as the step finds them: those its plan is made for.
        if (SourceIndex == 0) {
            m_sourcesSeen.assign(Sources.size(), SFolderIdentity());
            m_destinationsSeen.clear();
            for (const std::wstring& destination : Destinations)
                m_destinationsSeen.push_back(LocalFolderIdentity(destination));
        }
        if (SourceIndex < m_sourcesSeen.size())
            m_sourcesSeen[SourceIndex] = LocalFolderIdentity(job->Path);
        CEnumFiles::RunJob(job);
        return;
    }
    // A plan made for folders that have gone since would make them again (a
    // removed drive's mount point, a share that is offline): before anything
    // of the step every folder is looked at, before each later destination
    // the sources and that destination.
    std::wstring reason;
    m_stepRefused = !FoldersAsScanned(DestIndex, reason);
    if (m_stepRefused) {
        OnTopFolderGone(reason);
        job->Result = JOB_RESULT_FAILED;
        return;
    }
    CopyPass(job);
}

bool CBackup::FoldersAsScanned(uint64_t destination, std::wstring& reason) const
{
    const wchar_t* const consequence = destination == 0 ? L"nothing was backed up" : L"nothing more was backed up";
    const struct {
        const std::vector<std::wstring>& Folders;
        const std::vector<SFolderIdentity>& Seen;
        const wchar_t* Named;
    } sides[] = {{Sources, m_sourcesSeen, L"The source folder"},
                 {Destinations, m_destinationsSeen, L"The destination folder"}};
    for (const auto& side : sides) {
        for (size_t i = 0; i < side.Folders.size() && i < side.Seen.size(); ++i) {
            if (!side.Seen[i].Found)
                continue;  // not seen by the scan step: as before
            if (&side.Folders == &Destinations && destination != 0 && i != destination)
                continue;  // done already, or looked at when its turn comes
            const EFolderAgain again = LookAtFolderAgain(side.Folders[i], side.Seen[i]);
            if (again != EFolderAgain::kSame) {
                reason = FolderAgainText(side.Named, side.Folders[i], again, L"the scan", consequence,
                                         L"Click Process to scan again.");
                return false;
            }
        }
    }
    return true;
}

void CBackup::FinishJob(STaskJob* job)
{
    SFileItemVector& items = job->Items ? *job->Items : Items();
    if (job->Kind == 0) {
        if (!Task || Task->Exceptions.empty())
            return;
        auto reportInvalid = [](const SException& exception, void* engine) {
            static_cast<CBackup*>(engine)->OnError(
                std::wstring(GetLangString(kInvalidRegexText)) + L": " + exception.Pattern, 0);
        };
        CExceptionMatcher matcher(Task->Exceptions, reportInvalid, this);
        ExcludePass(matcher, items, std::wstring());
    } else if (job->Kind == kBackupCopyJob) {
        if (Task && Task->Compress && Archive) {
            // A cancelled run must not replace the archive of an earlier run;
            // where there is none, what was finished is kept.
            bool replacesEarlierArchive =
                GetFileAttributesW(LiteralPath(m_archivePath).c_str()) != INVALID_FILE_ATTRIBUTES;
            CloseArchive(!(job->Result == JOB_RESULT_CANCELLED && replacesEarlierArchive));
        }
        ClearDoneMarks(items);
    }
}

SFileItem* CBackup::NewFileItem()
{
    SBackupItem* item = new (std::nothrow) SBackupItem;
    if (item)
        item->SourceIndex = SourceIndex;
    return item;
}

SFileItem* CBackup::NewFolderItem()
{
    return NewFileItem();
}

void CBackup::ClearItems()
{
    SourceIndex = 0;
    DestIndex = 0;
    TotalBytes = 0;
    ExcludedBytes = 0;
    CachedSource = 0;
    CEnumFiles::ClearItems();
}

void CBackup::ClearDoneMarks(SFileItemVector& items)
{
    for (SFileItem* item : items) {
        Marks(item).Done = false;
        if (item->Children)
            ClearDoneMarks(*item->Children);
    }
}

void CBackup::ExcludePass(const CExceptionMatcher& matcher, SFileItemVector& items, const std::wstring& folder)
{
    const bool topLevel = folder.empty();
    for (SFileItem* item : items) {
        SBackupItem& marks = Marks(item);
        std::wstring holding = folder;
        if (topLevel || marks.SourceIndex != CachedSource) {
            if (marks.SourceIndex >= Sources.size())
                continue;
            CachedSource = marks.SourceIndex;
            holding = Sources[marks.SourceIndex];
        }
        if (matcher.Matches(holding, item->Name)) {
            marks.Excluded = true;
            ExcludedBytes += item->Size;
            continue;
        }
        if (item->Children)
            ExcludePass(matcher, *item->Children, topLevel ? holding : JoinLocalPath(holding, item->Name));
    }
}

void CBackup::CopyPass(STaskJob* job)
{
    if (!Task)
        return;
    SFileItemVector& items = job->Items ? *job->Items : Items();
    if (Task->NewFolders) {
        STextBuffer stamp(64);
        TargetPath += L"_";
        TargetPath += FormatTimeStamp(Task->LastRun, stamp);
    }
    SCopyPass pass{this, job, Task->Compress, !Destinations.empty() && DestIndex == Destinations.size() - 1,
                   SourcesShareAFolder(items), {}, {}};
    if (Task->Compress && !OpenArchive(pass, items)) {
        // Nothing of this destination can be made: the job fails.
        job->Result = JOB_RESULT_FAILED;
        return;
    }
    CopyRoots(pass, items);
    // The archive is complete once its pass is: a run that ends later (or
    // never) keeps it. A cancelled pass leaves the choice to FinishJob.
    if (pass.Compress && job->Result != JOB_RESULT_CANCELLED && !CloseArchive(true))
        job->Result = JOB_RESULT_FAILED;
}

bool CBackup::OpenArchive(SCopyPass& pass, const SFileItemVector& items)
{
    TargetPath += L".zip";
    OnCreateZip(TargetPath.c_str(), false);
    CloseArchive(true);  // the archive of the previous destination is complete
    m_archivePath = TargetPath;
    // The archive's folder is made as a plain backup makes its destination;
    // what broken runs left beside the archive goes.
    const size_t slash = TargetPath.find_last_of(L'\\');
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : TargetPath.substr(0, slash);
    if (!folder.empty() && !HaveDestFolder(pass, folder, std::wstring()))
        return false;
    Archive = ZipArchiveOpen(TargetPath.c_str());
    if (!Archive) {
        OnError(TargetPath, GetLastError());
        return false;
    }
    OnCreateZip(TargetPath.c_str(), true);
    if (ZipThreads > 1) {
        ZipArchiveCompressAhead(Archive, ZipThreads);
        for (SFileItem* root : items) {
            const SBackupItem& marks = Marks(root);
            if (marks.Excluded || marks.Done || marks.SourceIndex >= Sources.size() || !root->Children)
                continue;
            const std::wstring& source = Sources[marks.SourceIndex];
            ExpectArchiveFiles(*root->Children, source, RootRelativeName(root, source));
        }
    }
    return true;
}

void CBackup::CopyRoots(SCopyPass& pass, SFileItemVector& items)
{
    STaskJob* job = pass.Job;
    for (SFileItem* root : items) {
        if (IsCancelled()) {
            job->Result = JOB_RESULT_CANCELLED;
            return;
        }
        SBackupItem& marks = Marks(root);
        if (marks.Excluded || marks.Done)
            continue;
        if (marks.SourceIndex >= Sources.size())
            return;
        const std::wstring& source = Sources[marks.SourceIndex];
        std::wstring relative = RootRelativeName(root, source);
        if (!root->IsFolder() || (!relative.empty() && !ClaimPath(pass, relative, true, source)))
            continue;
        if (root->Children) {
            if (!CopyTree(pass, *root->Children, source, relative))
                return;
        } else if (Task->EmptyFolders) {
            if (pass.Compress)
                ZipArchiveAddFolder(Archive, relative.c_str());
            else
                CreateDestFolder(JoinPathParts(TargetPath, relative), source);
        }
        if (pass.LastDestination)
            marks.Done = true;
    }
}

bool CBackup::CopyTree(SCopyPass& pass, SFileItemVector& items, const std::wstring& sourceFolder,
                       const std::wstring& relativeFolder)
{
    for (SFileItem* item : items) {
        if (IsCancelled()) {
            pass.Job->Result = JOB_RESULT_CANCELLED;
            return false;
        }
        SBackupItem& marks = Marks(item);
        if (marks.Excluded || marks.Done)
            continue;
        if (marks.SourceIndex >= Sources.size())
            return false;
        std::wstring source = JoinLocalPath(sourceFolder, item->Name);
        std::wstring relative = JoinPathParts(relativeFolder, item->Name);
        // What another source placed at this path first stays; this item
        // is left out.
        if (ClaimPath(pass, relative, item->IsFolder(), source)) {
            if (item->IsFolder()) {
                if (item->Children) {
                    if (!CopyTree(pass, *item->Children, source, relative))
                        return false;
                } else if (Task->EmptyFolders) {
                    if (pass.Compress)
                        ZipArchiveAddFolder(Archive, relative.c_str());
                    else
                        CreateDestFolder(JoinPathParts(TargetPath, relative), source);
                }
            } else if (!CopyFileItem(pass, source, relativeFolder, item->Name)) {
                return false;
            }
        }
        if (pass.LastDestination)
            marks.Done = true;
    }
    return true;
}

void CBackup::ExpectArchiveFiles(const SFileItemVector& items, const std::wstring& sourceFolder,
                                 const std::wstring& relativeFolder)
{
    for (SFileItem* item : items) {
        const SBackupItem& marks = Marks(item);
        if (marks.Excluded || marks.Done)
            continue;
        const std::wstring source = JoinLocalPath(sourceFolder, item->Name);
        const std::wstring relative = JoinPathParts(relativeFolder, item->Name);
        if (!item->IsFolder())
            ZipArchiveExpectFile(Archive, relative.c_str(), source.c_str(), static_cast<uint64_t>(item->Size));
        else if (item->Children)
            ExpectArchiveFiles(*item->Children, source, relative);
    }
}

unsigned CBackup::DefaultZipThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores < 1 ? 1 : cores > 8 ? 8 : cores;
}

bool CBackup::SourcesShareAFolder(const SFileItemVector& roots) const
{
    // A root without a name of its own (a drive root) puts its contents
    // beside every other root.
    std::unordered_map<std::wstring, int> names;
    size_t walked = 0;
    bool shared = false;
    for (SFileItem* root : roots) {
        const SBackupItem& marks = Marks(root);
        if (marks.Excluded || marks.Done || marks.SourceIndex >= Sources.size())
            continue;
        ++walked;
        std::wstring name = ToLowerText(RootRelativeName(root, Sources[marks.SourceIndex]));
        shared = shared || name.empty() || ++names[name] > 1;
    }
    return shared && walked > 1;
}

bool CBackup::ClaimPath(SCopyPass& pass, const std::wstring& relative, bool folder, const std::wstring& source)
{
    if (!pass.SharedFolders)
        return true;
    auto placed = pass.Placed.emplace(ToLowerText(relative), folder);
    // Two folders merge; anything else of one path keeps the first.
    if (placed.second || (folder && placed.first->second))
        return true;
    SetLastError(ERROR_ALREADY_EXISTS);
    OnError(source, ERROR_ALREADY_EXISTS);
    return false;
}

bool CBackup::CreateDestFolder(const std::wstring& folder, const std::wstring& templatePath)
{
    OnCreateFolder(folder.c_str(), false);
    if (!CreateFolderTree(folder)) {
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            OnError(folder, error);
            return false;
        }
    }
    if (!templatePath.empty()) {
        CopyFileTimes(templatePath, folder, true);
        if (Task->CopyACL && !CopyFileSecurity(templatePath, folder, true))
            OnError(folder, GetLastError());
        DWORD attributes = GetFileAttributesW(LiteralPath(templatePath).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            SetFileAttributesW(LiteralPath(folder).c_str(), attributes);
            NoteOwnChange(folder);
        }
    }
    OnCreateFolder(folder.c_str(), true);
    return true;
}

bool CBackup::CopyFileItem(SCopyPass& pass, const std::wstring& source, const std::wstring& relativeFolder,
                           const std::wstring& name)
{
    if (pass.Compress)
        return CompressFile(pass, source, relativeFolder, name);
    return CopyPlainFile(pass, source, JoinPathParts(TargetPath, relativeFolder), name);
}

bool CBackup::HaveDestFolder(SCopyPass& pass, const std::wstring& folder, const std::wstring& templatePath)
{
    if (GetFileAttributesW(LiteralPath(folder).c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) &&
            !CreateDestFolder(folder, templatePath))
            return false;
    }
    // Once per folder and pass: what broken runs left in it goes before
    // anything new is written there.
    if (pass.Cleared.insert(ToLowerText(folder)).second)
        RemoveLocalTemporaryFiles(
            folder, [this](const std::wstring& path) { OnTemporaryFileRemoved(path); },
            [this](const std::wstring& path, DWORD error) { OnError(path, error); });
    return true;
}

bool CBackup::CopyPlainFile(SCopyPass& pass, const std::wstring& source, const std::wstring& folder,
                            const std::wstring& name)
{
    // A new folder takes the time and attributes of the source folder that
    // holds the file, not those of the file.
    if (!HaveDestFolder(pass, folder, source.substr(0, source.find_last_of(L'\\'))))
        return true;
    SkipEvent().Reset();
    std::wstring destination = JoinLocalPath(folder, name);
    OnCopyFile(source.c_str(), destination.c_str(), false);
    bool ok = CopyFileWithProgress(source, destination, ProgressRoutine, &pass);
    if (ok) {
        if (Task->CopyACL && !CopyFileSecurity(source, destination, false))
            OnError(source, GetLastError());
        OnCopyFile(source.c_str(), destination.c_str(), true);
    }
    return EndFileStep(pass.Job, ok, source);
}

bool CBackup::CompressFile(SCopyPass& pass, const std::wstring& source, const std::wstring& folder,
                           const std::wstring& name)
{
    if (!folder.empty())
        ZipArchiveAddFolder(Archive, folder.c_str());
    SkipEvent().Reset();
    std::wstring entryName = JoinPathParts(folder, name);
    OnCompressFile(source.c_str(), entryName.c_str(), false);
    auto progress = [](const uint64_t* total, const uint64_t* done, void* data) -> int {
        int64_t t = static_cast<int64_t>(*total), d = static_cast<int64_t>(*done);
        return ProgressRoutine(&t, &d, data);
    };
    // A file stopped by a skip or a cancel leaves no entry behind.
    DWORD result = ZipArchiveAddFile(Archive, entryName.c_str(), source.c_str(), progress, &pass);
    if (result == ZIP_OK)
        OnCompressFile(source.c_str(), entryName.c_str(), true);
    return EndFileStep(pass.Job, result == ZIP_OK, source);
}

bool CBackup::EndFileStep(STaskJob* job, bool ok, const std::wstring& source)
{
    DWORD error = GetLastError();
    if (job->Result == JOB_RESULT_CANCELLED)
        return false;
    if (job->Result == JOB_RESULT_SKIPPED)
        OnSkipped(source.c_str());
    else if (!ok)
        OnError(source, error);
    job->Result = JOB_RESULT_OK;
    return true;
}

int CBackup::ProgressRoutine(const int64_t* total, const int64_t* done, void* data)
{
    SCopyPass* pass = static_cast<SCopyPass*>(data);
    if (pass->Engine->StopsTransfer(pass->Job))
        return kProgressCancel;
    pass->Engine->OnCopyProgress(total, done);
    return kProgressContinue;
}

bool CBackup::CloseArchive(bool keep)
{
    if (!Archive)
        return true;
    CZipWriter* archive = Archive;
    Archive = nullptr;
    if (!keep) {
        ZipArchiveDiscard(archive);
        return true;
    }
    if (ZipArchiveClose(archive) != ZIP_OK) {
        DWORD error = GetLastError();
        OnError(m_archivePath, error);
        return false;
    }
    return true;
}
