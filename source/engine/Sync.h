// The sync engine: scans both sides of a sync task (jobs 0 and 2), compares
// them (after job 2) and carries out the resulting actions, one direction per
// job (job 1 from the left tree, job 3 from the right tree). Every step is
// announced through the callbacks below before it starts (phase 0) and after
// it succeeded (phase 1); a failed step goes to OnError and the run goes on.
// The sync tab derives from it and overrides the callbacks.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Cloud.h"
#include "EnumFiles.h"
#include "FolderIdentity.h"
#include "LocationPassword.h"
#include "SyncItem.h"
#include "TaskRecords.h"

// Makes the connector of a remote location kind (1 to 5); null when this
// build has none for the kind. The cloud library gives the real one, so the
// engine itself never links a connector.
using CloudConnectorFactory = std::function<CCloud*(uint8_t kind)>;

// The root URL of a remote location path ("sftp://host:port" of
// "sftp://host:port/a/b"; the provider's prefix and API host for the cloud
// kinds), with a password in it shown as "***".
std::wstring LocationRootUrl(const std::wstring& path, uint8_t kind);
struct SCloudClient;
// The program's client registration for a cloud location kind; null for the
// other kinds.
const SCloudClient* CloudClientOfKind(uint8_t kind);

class CSync : public CEnumFiles {
public:
    CSync();
    // Deletes both connections.
    ~CSync() override;

    // Kinds 0 and 2 scan, 1 and 3 apply; other kinds do nothing.
    void RunJob(STaskJob* job) override;
    // Job 0 starts a run: the item trees of the last one are freed.
    bool PrepareJob(STaskJob* job) override;
    // After job 2: the compare of both trees (Result 1 when cancelled).
    void FinishJob(STaskJob* job) override;
    SFileItem* NewFileItem() override;
    SFileItem* NewFolderItem() override;
    CItemArena* NameArena() override { return &Arena(); }
    // Frees both trees and zeroes the run counters.
    void ClearItems() override;

    // Makes, hooks up and signs in the connector of a side (the job of the
    // side, its kind, its two credential strings of the task record). 0 when
    // connected (also for a local side, which needs none), else the
    // connector's result with no connection made.
    int32_t ConnectLocation(STaskJob* job, uint8_t kind, std::string& cred1, std::string& cred2,
                            CCloud*& connection, bool left);

    // The apply of one direction: the tree of job->Items (the left one for
    // job 1, the right one for job 3) rooted at job->Path. Before its first
    // step job 1 looks at both sides' top folders, job 3 at the left one it
    // writes into: one that is gone since its scan, or is another folder
    // now, is reported (OnTopFolderGone) and the job ends with
    // JOB_RESULT_FAILED, nothing done.
    void ApplyJob(STaskJob* job);

    // --- callbacks, called on the worker thread; empty here ---
    // Phases: 0 the step starts, 1 it succeeded. Directions: the number of
    // the log text naming the reason of the step (ECompareText), -1 for none.
    virtual bool QueryLogin(const std::wstring& path, std::string& cred1, std::string& cred2, uint8_t locationKind,
                            CCloud* connection, bool left);
    virtual void OnConnecting(const std::wstring& rootUrl, int phase);
    // Something to log that is not a failure (a new SSH host key accepted).
    void OnNotice(const std::wstring& text) override;
    // connection: at phase 0 the connector of a remote folder, null for a local one.
    virtual void OnCreateFolder(const std::wstring& path, int phase, CCloud* connection);
    virtual void OnDeleteFolder(const std::wstring& path, int32_t direction, int phase);
    virtual void OnDeleteFile(const std::wstring& path, int32_t direction, int phase);
    virtual void OnCopyProgress(const int64_t* total, const int64_t* done);
    virtual void OnCopyFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                            int phase);
    virtual void OnMoveFile(const std::wstring& source, const std::wstring& destination, int32_t direction,
                            int phase);
    virtual void OnRenameFile(const std::wstring& path, int32_t direction, int phase);
    virtual void OnRenameFolder(const std::wstring& path, int32_t direction, int phase);
    // The tab's own call around a scan and after a compare.
    virtual void OnProcessingFolder(const std::wstring& path, STaskJob* job, int phase);
    // A transfer ended because the skip event was set.
    virtual void OnSkipped(const std::wstring& path);
    // The apply did not start: a side's top folder is not what the scan saw
    // (the text says which and why). Here: OnError.
    virtual void OnTopFolderGone(const std::wstring& text);
    // A broken transfer's temporary file removed by a scan: logged as a
    // deletion without a reason.
    void OnTemporaryFileRemoved(const std::wstring& path) override;
    // A set-aside copy given its file's name back: logged as a move without
    // a reason.
    void OnSetAsideCopyRestored(const std::wstring& asidePath, const std::wstring& path) override;

    // --- the run, set by the tab ---
    SSyncTask* Task = nullptr;
    SFileItemVector RightItems;
    std::wstring LeftPath;  // roots of the two sides: local paths, or remote paths in the connector's form
    std::wstring RightPath;
    std::wstring LeftFolderId;  // remote ids of the roots, where the connector uses ids
    std::wstring RightFolderId;
    CCloud* LeftConnection = nullptr;  // owned; none for a local side
    CCloud* RightConnection = nullptr;
    SSyncCounters Counters;
    CloudConnectorFactory ConnectorFactory;  // set by whoever creates the engine
    // Points a connector's error and token callbacks at this engine: errors
    // become OnError, tokens go into the side's credentials of Task.
    void AttachConnectorCallbacks(CCloud* connector, bool left);
    // A connector's notice, passed to OnNotice once per run: a connector
    // that notes something of every file (a server that cannot keep file
    // times) is heard once.
    void OnConnectorNotice(const std::wstring& text);

private:
    struct SApply;
    struct STransfer;

    // Applies one level of the walked tree; false ends the walk (cancelled).
    bool ApplyLevel(SApply& apply, const std::wstring& folderPath, SSyncItem* folder, const std::wstring& otherFolderId);
    bool ApplyFolder(SApply& apply, const std::wstring& folderPath, SSyncItem* folder, SSyncItem* child,
                     const std::wstring& otherFolderId);
    bool ApplyFile(SApply& apply, const std::wstring& folderPath, SSyncItem* folder, SSyncItem* file,
                   const std::wstring& otherFolderId);
    // A file and a folder of the same name (results 4 and 5).
    bool ApplyConflict(SApply& apply, const std::wstring& folderPath, SSyncItem* parent, SSyncItem* item);

    // The folder on the other side that corresponds to folderPath of the walked side.
    std::wstring DestinationFolder(const SApply& apply, const std::wstring& folderPath) const;
    bool CopyToOtherSide(SApply& apply, const std::wstring& folderPath, SSyncItem* file,
                         const std::wstring& otherFolderId, int32_t text);

    // The steps; each false only when the walk must end (cancelled).
    // replaced: the file the copy replaces as the compare saw it (null: none).
    bool CopyLocalFile(SApply& apply, const std::wstring& source, const std::wstring& destinationFolder,
                       const std::wstring& name, int32_t text, const SFileItem* replaced);
    bool Upload(SApply& apply, const std::wstring& source, const std::wstring& destinationFolder,
                const std::wstring& destinationFolderId, SSyncItem* file, int32_t text);
    // Into destinationFolder under name; downloaded: set when the file
    // arrived complete.
    bool Download(SApply& apply, const std::wstring& remotePath, const std::wstring& destinationFolder,
                  const std::wstring& name, SSyncItem* file, int32_t text, bool* downloaded = nullptr);
    bool CopyRemoteToRemote(SApply& apply, const std::wstring& remotePath, const std::wstring& destinationFolder,
                            const std::wstring& destinationFolderId, SSyncItem* file, int32_t text);
    void DeleteFileOnThisSide(SApply& apply, const std::wstring& folderPath, SSyncItem* file, int32_t text);
    // scanned: the file as the compare saw it.
    void DeleteLocalFileStep(const std::wstring& path, int32_t text, const SFileItem* scanned);
    // Creates a local folder (an existing one counts as created), taking
    // times, security and attributes from model when one is given.
    bool CreateLocalFolder(const std::wstring& path, const std::wstring& model);
    // The destination folder of a copied file, created when missing; the
    // last one found or made is not looked at again.
    bool HaveLocalFolder(SApply& apply, const std::wstring& path, const std::wstring& model);
    // newId: the id of the new remote folder.
    bool CreateRemoteFolder(CCloud* connection, const std::wstring& path, const std::wstring& parentId,
                            std::wstring& newId);
    void RemoveFolderOnThisSide(SApply& apply, const std::wstring& path, SSyncItem* folder);
    // Deletes a scanned folder tree item by item; false when the folder is
    // still there (cancel, skip or a failure).
    bool DeleteFolderTree(SApply& apply, const std::wstring& path, SSyncItem* folder, int32_t text);
    // Moves what is in the way to a free name in its folder.
    bool RenameOutOfTheWay(const std::wstring& path, bool isFolder, int32_t text);

    // Progress of local copies and remote transfers: cancel and skip stop
    // the transfer (job Result 1 or 4).
    static int LocalProgress(const int64_t* total, const int64_t* done, void* data);
    static bool RemoteProgress(uint64_t total, uint64_t done, void* data);
    // After a failed transfer: false when it was cancelled (the walk ends);
    // a skip is reported, anything else through OnError when code is not 0.
    bool AfterFailedTransfer(STaskJob* job, const std::wstring& path, DWORD code);

    // What the scans of the run saw of a side's top folder.
    struct STopFolderSeen {
        bool Listed = false;     // the scan listed it
        SFolderIdentity Local;   // a local side's folder, as the scan found it
    };
    STopFolderSeen m_leftSeen;
    STopFolderSeen m_rightSeen;
    // Whether the side's top folder is still the one its scan listed; when
    // it is not, the reason, naming it. A side the scan did not list (no
    // scan, or none that succeeded) is not looked at.
    bool TopFolderAsScanned(bool left, std::wstring& reason);

    std::wstring m_tempFolder;  // for remote-to-remote copies, filled on first use
    // Whether the last scan of each side told folders by their server's
    // identities.
    bool m_leftFoldersIdentified = false;
    bool m_rightFoldersIdentified = false;
    std::set<std::wstring> m_runNotices;  // the connector notices of this run so far

    // A remote side's time of a file to the second (CSyncCompare::AskExactTime).
    bool AskExactTime(bool left, const std::wstring& relativeFolder, const std::wstring& name, FILETIME& time);

    // While the left side of a local pair is scanned, its right side is
    // listed ahead for the scan of the right side, when that is the next job
    // and was asked for before the left scan could be seen to end.
    std::unique_ptr<CListingAhead> MakeListingAhead(STaskJob* job) override;
    std::unique_ptr<CListingAhead> m_rightAhead;
    uint64_t m_rightAheadJob = 0;  // the number the right side's scan must have
    ULONGLONG m_leftScanEnded = 0;  // tick count
    std::unique_ptr<CListingAhead> m_aheadForThisScan;  // handed to the running scan of the right side
};
