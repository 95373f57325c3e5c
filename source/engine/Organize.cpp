#include "Organize.h"

#include <cwctype>
#include <new>

#include "LocalFileOps.h"
#include "TextConvert.h"
#include "LiteralPath.h"

namespace {

// Extensions longer than this give a file no category.
const size_t kMaxExtension = 5;

SOrganizeMarks& Marks(SFileItem* item)
{
    return *static_cast<SOrganizeItem*>(item);
}


bool SameDrive(const std::wstring& a, const std::wstring& b)
{
    return !a.empty() && !b.empty() && std::towupper(a[0]) == std::towupper(b[0]);
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(LiteralPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the progress routine of a move needs.
struct SMoveContext {
    COrganize* Engine;
    STaskJob* Job;
};

}  // namespace

COrganize::COrganize() = default;

COrganize::~COrganize()
{
    StopWorker();
}

void COrganize::AddRule(const std::wstring& extension, int32_t threshold, const std::wstring& categoryName,
                        const std::wstring& destination)
{
    CXSectionLock lock(m_lock);
    int32_t id = kNoCategory;
    for (const auto& category : m_categories) {
        if (category.second.Name == categoryName) {
            id = category.first;
            break;
        }
    }
    if (id == kNoCategory) {
        id = static_cast<int32_t>(m_categories.size());
        SOrganizeCategory& category = m_categories[id];
        category.Name = categoryName;
        category.Destination = destination;
        category.Threshold = threshold;
    }
    m_extensions.emplace(extension, id);  // a mapped extension keeps its first category
}

SFileItem* COrganize::NewFileItem()
{
    return new (std::nothrow) SOrganizeItem;
}

SFileItem* COrganize::NewFolderItem()
{
    return new (std::nothrow) SOrganizeItem;
}

bool COrganize::PrepareJob(STaskJob* job)
{
    if (job->Kind == 0)
        CEnumFiles::ClearItems();
    return true;
}

void COrganize::RunJob(STaskJob* job)
{
    if (job->Kind == 0) {
        CEnumFiles::RunJob(job);
        return;
    }
    SFileItemVector& items = job->Items ? *job->Items : Items();
    MovePass(job, items, job->Path, std::wstring(), nullptr);
}

void COrganize::FinishJob(STaskJob* job)
{
    SFileItemVector& items = job->Items ? *job->Items : Items();
    CXSectionLock lock(m_lock);
    CategoryCounts counts;
    GroupPass(items, counts);
}

void COrganize::GroupPass(SFileItemVector& items, CategoryCounts& counts)
{
    for (SFileItem* item : items) {
        if (!item->IsFolder())
            CategorizeFile(item, counts);
        else if (item->Children)
            GroupFolder(item, counts);
    }
}

void COrganize::CategorizeFile(SFileItem* file, CategoryCounts& counts)
{
    SOrganizeMarks& marks = Marks(file);
    marks = SOrganizeMarks();
    size_t dot = file->Name.rfind(L'.');
    if (dot == std::wstring::npos)
        return;
    std::wstring extension = file->Name.substr(dot + 1);
    if (extension.size() > kMaxExtension)
        return;
    auto found = m_extensions.find(ToLowerText(extension));
    if (found == m_extensions.end())
        return;
    auto category = m_categories.find(found->second);
    if (category == m_categories.end())
        return;
    marks.CategoryId = category->first;
    marks.CategoryName = category->second.Name;
    ++counts[category->first];
}

void COrganize::GroupFolder(SFileItem* folder, CategoryCounts& parentCounts)
{
    SOrganizeMarks& marks = Marks(folder);
    marks = SOrganizeMarks();
    CategoryCounts counts;
    GroupPass(*folder->Children, counts);
    if (counts.empty())
        return;

    int64_t files = folder->FileCount;
    if (files <= 0)
        for (const auto& count : counts)
            files += count.second;
    int32_t chosen = kNoCategory, largest = kNoCategory;
    double largestShare = -1;
    for (const auto& count : counts) {
        double share = static_cast<double>(count.second) / static_cast<double>(files) * 100.0;
        if (share > largestShare) {
            largestShare = share;
            largest = count.first;
        }
        if (share >= m_categories[count.first].Threshold) {
            chosen = count.first;
            break;
        }
    }
    if (chosen == kNoCategory)
        chosen = largest;
    marks.CategoryId = chosen;
    marks.CategoryName = m_categories[chosen].Name;
    for (const auto& count : counts)
        parentCounts[count.first] += count.second;
}

bool COrganize::MovePass(STaskJob* job, SFileItemVector& items, const std::wstring& sourceFolder,
                         const std::wstring& relativeFolder, const SOrganizeMarks* inherited)
{
    for (SFileItem* item : items) {
        if (IsCancelled()) {
            job->Result = JOB_RESULT_CANCELLED;
            return false;
        }
        SOrganizeMarks& marks = Marks(item);
        if (inherited)
            marks = *inherited;
        auto category = m_categories.find(marks.CategoryId);
        if (marks.CategoryId == kNoCategory || category == m_categories.end())
            continue;
        std::wstring source = JoinLocalPath(sourceFolder, item->Name);
        std::wstring relative = relativeFolder;
        while (!relative.empty() && relative[0] == L'\\')
            relative.erase(0, 1);
        std::wstring destination = JoinPathParts(category->second.Destination, relative);
        bool goOn = item->IsFolder() ? MoveFolderItem(job, item, source, destination, relative, marks)
                                     : MoveFileItem(job, source, destination, item->Name);
        if (!goOn)
            return false;
    }
    return true;
}

bool COrganize::MoveFileItem(STaskJob* job, const std::wstring& source, const std::wstring& folder,
                             const std::wstring& name)
{
    if (!CreateFolder(folder, source))
        return true;
    SkipEvent().Reset();
    std::wstring destination = JoinLocalPath(folder, name);
    if (PathExists(destination)) {
        // Never replace what is at the destination: take a free name that
        // keeps the extension, so the file stays of its kind.
        std::wstring freeName;
        if (!MakeUniqueFileName(folder, destination, name, freeName)) {
            OnError(source, ERROR_FILE_EXISTS);
            return true;
        }
    }
    OnMoveFile(source.c_str(), destination.c_str(), false);
    SMoveContext context{this, job};
    if (MoveFileOrCopy(source, destination, ProgressRoutine, &context)) {
        OnMoveFile(source.c_str(), destination.c_str(), true);
        return true;
    }
    DWORD error = GetLastError();
    if (job->Result == JOB_RESULT_CANCELLED)
        return false;
    if (job->Result == JOB_RESULT_SKIPPED)
        OnSkipped(source.c_str());
    else
        OnError(source, error);
    job->Result = JOB_RESULT_OK;
    return true;
}

bool COrganize::MoveFolderItem(STaskJob* job, SFileItem* folder, const std::wstring& source,
                               const std::wstring& destinationFolder, const std::wstring& relative,
                               const SOrganizeMarks& category)
{
    if (!CreateFolder(destinationFolder, source) || !folder->Children)
        return true;
    std::wstring destination = JoinLocalPath(destinationFolder, folder->Name);
    if (SameDrive(source, destination)) {
        // One system move; it fails rather than replace a folder that is there.
        OnMoveItem(source.c_str(), destination.c_str(), false);
        if (MoveFolder(source, destination, false, nullptr, nullptr))
            OnMoveItem(source.c_str(), destination.c_str(), true);
        else
            OnError(source, GetLastError());
        return true;
    }
    SOrganizeMarks inherited = category;
    if (!MovePass(job, *folder->Children, source, JoinPathParts(relative, folder->Name), &inherited))
        return false;
    RemoveDirectoryW(LiteralPath(source).c_str());  // succeeds only when it has become empty
    return true;
}

bool COrganize::CreateFolder(const std::wstring& folder, const std::wstring& templatePath)
{
    OnCreateFolder(folder.c_str(), false);
    if (!CreateDirectoryW(LiteralPath(folder).c_str(), nullptr)) {
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            OnError(folder, error);
            return false;
        }
    }
    CopyFileTimes(templatePath, folder, true);
    OnCreateFolder(folder.c_str(), true);
    return true;
}

int COrganize::ProgressRoutine(const int64_t* total, const int64_t* done, void* data)
{
    SMoveContext* context = static_cast<SMoveContext*>(data);
    if (context->Engine->StopsTransfer(context->Job))
        return kProgressCancel;
    context->Engine->OnMoveProgress(total, done);
    return kProgressContinue;
}
