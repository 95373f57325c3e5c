// The engine of an organize tab: scans one source folder, gives every file a
// category by its extension and every folder the category that dominates its
// files, then moves each top-level file and folder into its category's
// destination folder (across drives by copying, then deleting). Nothing at a
// destination is ever replaced: a file whose name is taken there moves under
// a free name.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CriticalSection.h"
#include "EnumFiles.h"

// Job kind of the move pass (scans are kind 0).
const int32_t kOrganizeMoveJob = 1;

// Category id of an item that has none.
const int32_t kNoCategory = -1;

struct SOrganizeCategory {
    std::wstring Name;
    std::wstring Destination;
    int32_t Threshold = 0;  // percentage of a folder's files
};

// The category an item belongs to.
struct SOrganizeMarks {
    std::wstring CategoryName;  // empty when the item has no category
    int32_t CategoryId = kNoCategory;
};

// A scanned item of an organize tab, file or folder.
struct SOrganizeItem : SFileItem, SOrganizeMarks {};

class COrganize : public CEnumFiles {
public:
    COrganize();
    ~COrganize() override;

    // Maps an extension (without the dot, in lower case: extensions are
    // looked up in lower case) to the category of that name, creating the
    // category with the next id, the threshold and the destination when it
    // is new. An extension keeps the first category it was mapped to.
    void AddRule(const std::wstring& extension, int32_t threshold, const std::wstring& categoryName,
                 const std::wstring& destination);

    // Ordered by id; the move pass reads them without the lock, so rules are
    // added only before a scan is queued.
    const std::map<int32_t, SOrganizeCategory>& Categories() const { return m_categories; }
    const std::map<std::wstring, int32_t>& Extensions() const { return m_extensions; }

    // --- virtual operations ---
    // Kind 0 scans the job's path (its entries are the top-level items);
    // any other kind moves the items out of the job's path.
    void RunJob(STaskJob* job) override;
    // Kind 0 frees the item tree first.
    bool PrepareJob(STaskJob* job) override;
    // Gives the items their categories (the tab calls it after every job
    // that was not cancelled).
    void FinishJob(STaskJob* job) override;
    SFileItem* NewFileItem() override;
    SFileItem* NewFolderItem() override;

    // --- callbacks, overridden by the tab; called on the worker thread ---
    virtual void OnCreateFolder(const wchar_t* path, bool done) {}
    virtual void OnMoveProgress(const int64_t* total, const int64_t* done) {}
    virtual void OnMoveFile(const wchar_t* source, const wchar_t* destination, bool done) {}
    virtual void OnMoveItem(const wchar_t* source, const wchar_t* destination, bool done) {}
    virtual void OnSkipped(const wchar_t* path) {}
    // OnError (path, system error code) comes from the scan's engine base.

private:
    using CategoryCounts = std::map<int32_t, int64_t>;

    // Categorizes the files of items, groups their folders and adds their
    // counts to counts.
    void GroupPass(SFileItemVector& items, CategoryCounts& counts);
    void CategorizeFile(SFileItem* file, CategoryCounts& counts);
    void GroupFolder(SFileItem* folder, CategoryCounts& counts);

    // False when the job was cancelled.
    bool MovePass(STaskJob* job, SFileItemVector& items, const std::wstring& sourceFolder,
                  const std::wstring& relativeFolder, const SOrganizeMarks* inherited);
    bool MoveFileItem(STaskJob* job, const std::wstring& source, const std::wstring& folder,
                      const std::wstring& name);
    bool MoveFolderItem(STaskJob* job, SFileItem* folder, const std::wstring& source,
                        const std::wstring& destinationFolder, const std::wstring& relative,
                        const SOrganizeMarks& category);
    bool CreateFolder(const std::wstring& folder, const std::wstring& templatePath);
    static int ProgressRoutine(const int64_t* total, const int64_t* done, void* data);

    CXCriticalSection m_lock;
    std::map<int32_t, SOrganizeCategory> m_categories;
    std::map<std::wstring, int32_t> m_extensions;
};
