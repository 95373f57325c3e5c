// The engine of a backup task: copies the items found under one or more local
// source folders into one or more local destination folders, as plain files
// and folders or into one ZIP archive per destination. The backup tab derives
// from it, fills the lists, queues one scan job per source and one copy job
// per destination, and overrides the callbacks to show progress and log.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EnumFiles.h"
#include "FolderIdentity.h"
#include "TaskRecords.h"

class CExceptionMatcher;
class CZipWriter;

// Job kind of a copy pass into one destination (scans are kind 0).
const int32_t kBackupCopyJob = 1;

// A scanned item of a backup, file or folder.
struct SBackupItem : SFileItem {
    bool Done = false;         // copied into the last destination already
    uint64_t SourceIndex = 0;  // the source folder the item was found under
    bool Excluded = false;     // an exception excludes it
};

class CBackup : public CEnumFiles {
public:
    CBackup();
    // Abandons an archive that is still open (a finished run has closed it).
    ~CBackup() override;

    // --- set and read by the tab ---
    std::vector<std::wstring> Sources;
    std::vector<std::wstring> Destinations;
    std::wstring ScanPath;    // the source being scanned; copied into each scan job
    std::wstring TargetPath;  // the current destination; the copy job extends it
    uint64_t SourceIndex = 0;
    uint64_t DestIndex = 0;
    int64_t TotalBytes = 0;     // sizes of the scanned roots
    int64_t ExcludedBytes = 0;  // sizes of what the exceptions excluded
    uint64_t CachedSource = 0;
    CZipWriter* Archive = nullptr;  // the current destination's archive while Compress is on
    SBackupTask* Task = nullptr;    // not owned
    // Threads that compress an archive's files ahead of their addition; 1
    // compresses each file as it is added. The archive is the same for any
    // count.
    unsigned ZipThreads = DefaultZipThreads();

    // --- virtual operations ---
    // Kind 0 scans, any other kind copies into TargetPath; a copy job whose
    // archive could not be made or completed ends with JOB_RESULT_FAILED.
    // A copy job looks at the folders again first (the first of a step at
    // every source and destination, a later one at the sources and its
    // destination): one that is gone since the scan step, or is another
    // folder now, is reported (OnTopFolderGone), the job ends with
    // JOB_RESULT_FAILED and StepRefused says the step must not go on.
    void RunJob(STaskJob* job) override;
    bool StepRefused() const { return m_stepRefused; }
    // Kind 0 clears the items and counters first.
    bool PrepareJob(STaskJob* job) override;
    // Kind 0: marks what the exceptions exclude. Kind 1: closes an archive
    // a cancel left open (abandoned instead, when it replaces the archive of
    // an earlier run) and clears the Done marks.
    void FinishJob(STaskJob* job) override;
    SFileItem* NewFileItem() override;
    SFileItem* NewFolderItem() override;
    void ClearItems() override;

    // --- callbacks, overridden by the tab; called on the worker thread ---
    virtual void OnCreateFolder(const wchar_t* path, bool done) {}
    virtual void OnCreateZip(const wchar_t* path, bool done) {}
    virtual void OnCopyProgress(const int64_t* total, const int64_t* done) {}
    virtual void OnCopyFile(const wchar_t* source, const wchar_t* destination, bool done) {}
    virtual void OnCompressFile(const wchar_t* source, const wchar_t* entryName, bool done) {}
    virtual void OnSkipped(const wchar_t* path) {}
    // The backup step did not start: a folder is not what the scan step saw
    // (the text says which and why).
    virtual void OnTopFolderGone(const std::wstring& text) { OnError(text, 0); }
    // OnError (path, system error code; with code 0 the text is the message
    // itself) comes from the scan's engine base.

    // The archive name of TargetPath while Compress is on, once the copy
    // job has extended it.
    const std::wstring& ArchivePath() const { return m_archivePath; }

    // Clears the Done marks of every item below items.
    static void ClearDoneMarks(SFileItemVector& items);

private:
    struct SCopyPass;

    void ExcludePass(const CExceptionMatcher& matcher, SFileItemVector& items, const std::wstring& folder);
    void CopyPass(STaskJob* job);
    // Compress mode: the archive of TargetPath (".zip" appended), its folder
    // made first; false (reported) when it could not be made.
    bool OpenArchive(SCopyPass& pass, const SFileItemVector& items);
    // The walk of the roots; ends early when the job was cancelled.
    void CopyRoots(SCopyPass& pass, SFileItemVector& items);
    // False when the job was cancelled.
    // Tells the archive the files this pass will compress, in the order
    // CopyTree adds them, so that workers can compress them ahead.
    void ExpectArchiveFiles(const SFileItemVector& items, const std::wstring& sourceFolder,
                            const std::wstring& relativeFolder);
    static unsigned DefaultZipThreads();
    bool CopyTree(SCopyPass& pass, SFileItemVector& items, const std::wstring& sourceFolder,
                  const std::wstring& relativeFolder);
    // True when two of the roots would land in one destination folder.
    bool SourcesShareAFolder(const SFileItemVector& roots) const;
    // Records that the pass places this relative path; false (reported with
    // ERROR_ALREADY_EXISTS) when another source placed it already, unless
    // both are folders, which merge.
    bool ClaimPath(SCopyPass& pass, const std::wstring& relative, bool folder, const std::wstring& source);
    // Makes the folder with its missing parents, taking times, security and
    // attributes from templatePath when one is given; false (reported) on failure.
    bool CreateDestFolder(const std::wstring& folder, const std::wstring& templatePath);
    // A destination folder the pass writes into: made from templatePath
    // when missing (false when that failed), cleared of the program's
    // temporary files the first time.
    bool HaveDestFolder(SCopyPass& pass, const std::wstring& folder, const std::wstring& templatePath);
    // False when the job was cancelled.
    bool CopyFileItem(SCopyPass& pass, const std::wstring& source, const std::wstring& relativeFolder,
                      const std::wstring& name);
    bool CopyPlainFile(SCopyPass& pass, const std::wstring& source, const std::wstring& folder,
                       const std::wstring& name);
    bool CompressFile(SCopyPass& pass, const std::wstring& source, const std::wstring& folder,
                      const std::wstring& name);
    // Reacts to the end of one file step; false when the job was cancelled.
    bool EndFileStep(STaskJob* job, bool ok, const std::wstring& source);
    // Closes the open archive (keep) or abandons it; false (reported) when
    // it could not be completed.
    bool CloseArchive(bool keep);
    static int ProgressRoutine(const int64_t* total, const int64_t* done, void* data);

    // Whether the sources and the destinations still are the folders the
    // scan step found (before the first destination every destination,
    // before a later one that one); when one is not, the reason, naming it.
    bool FoldersAsScanned(uint64_t destination, std::wstring& reason) const;

    std::wstring m_archivePath;
    // The sources and destinations as the scan step found them.
    std::vector<SFolderIdentity> m_sourcesSeen;
    std::vector<SFolderIdentity> m_destinationsSeen;
    bool m_stepRefused = false;
};
