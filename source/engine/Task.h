// The worker every engine is built on: one thread per engine that takes jobs
// from a queue one at a time and runs each through PrepareJob, RunJob and
// FinishJob. Engines report through virtual operations that the task tabs
// override; all of them run on the worker thread.
#pragma once
#include <windows.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CriticalSection.h"
#include "FileItem.h"
#include "XEvent.h"

class CCloud;
class CEnumFiles;
class COwnChanges;

// Job kinds of the sync engine; the backup and organize engines use 0 for a
// scan and their own kinds for their passes.
enum ESyncJobKind : int32_t {
    JOB_SCAN_LEFT = 0,       // scan the left side (connect both sides first)
    JOB_APPLY_FIRST = 1,     // apply from the left tree
    JOB_SCAN_COMPARE = 2,    // scan the right side, then compare both trees
    JOB_APPLY_SECOND = 3,    // apply from the right tree
    JOB_EXCLUDE_ITEMS = 5,   // the tab's bookkeeping: exclude chosen items
    JOB_REFRESH_VIEW = 6,    // the tab's bookkeeping: show the results again
};

// Job results; any other value is a connector's result of a failed connect.
enum EJobResult : int32_t {
    JOB_RESULT_OK = 0,
    JOB_RESULT_CANCELLED = 1,  // cancelled or failed
    JOB_RESULT_FAILED = 2,     // ran to its end, but what it was to make could not be made
    JOB_RESULT_ITEM_ERROR = 3,  // an item record was not created during a scan
    JOB_RESULT_SKIPPED = 4,     // the current file was skipped (transient)
};

// CrcMarker value meaning "no CRC-32 during the scan".
const uint8_t kNoCrcMarker = 255;

// One unit of work for a worker.
struct STaskJob {
    int32_t Kind = 0;
    int32_t Result = JOB_RESULT_OK;
    uint8_t LocationKind = 0;  // of the side the job works on
    std::string Cred1;
    std::string Cred2;
    CCloud* Connection = nullptr;           // not owned
    std::wstring Path;                      // local path or remote path in the connector's form
    std::wstring FolderId;                  // remote id of that folder, where ids are used
    SFileItemVector* Items = nullptr;  // receives the scan, or the items to work on
    SFileItem* Parent = nullptr;            // during a scan: the folder being listed
    CEnumFiles* Engine = nullptr;           // during a scan: the engine that runs it
    bool AsRoot = false;      // the scan makes one root folder item for Path itself
    bool Unattended = false;  // no login may be asked for
    uint8_t CrcMarker = kNoCrcMarker;  // anything else: compute CRC-32 of local files

    STaskJob() = default;
    explicit STaskJob(int32_t kind) : Kind(kind) {}

    // Brings Path (and FolderId) into the form the connector of the location
    // kind works with; a local side and unknown kinds stay as they are.
    void NormalizeRemotePath(uint8_t locationKind);
    virtual ~STaskJob() = default;
};

// QueueJob modes.
enum EQueueMode : int {
    QUEUE_REPLACE = 0,  // replace the queue; cancel the running job
    QUEUE_APPEND = 1,   // append to the queue
};

class CTask {
public:
    // The worker starts with the first job queued: a window full of task
    // tabs would otherwise start a thread for each tab that never runs.
    CTask();
    // Stops and joins the worker if the owner has not done so. Classes that
    // override the virtual operations must call StopWorker() at the start of
    // their own destructor, so that the worker never calls into a part of
    // the object that is already gone.
    virtual ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // --- virtual operations, called on the worker thread ---
    virtual void RunJob(STaskJob* job) = 0;
    // Sets the cancel event (engines below CTask make this do nothing:
    // they are cancelled through the cancel event).
    virtual void Cancel();
    // False skips RunJob; FinishJob still runs.
    virtual bool PrepareJob(STaskJob* job);
    virtual void FinishJob(STaskJob* job);
    // The last call on the worker thread before it ends.
    virtual void OnWorkerExit();

    // --- queue, from any thread (FinishJob queues follow-ups) ---
    // Takes ownership of job in every mode. QUEUE_REPLACE destroys the queued
    // jobs, makes job the only one (none when null) and, while a job runs,
    // sets the cancel event. QUEUE_APPEND appends. Another mode destroys job.
    void QueueJob(int mode, STaskJob* job);
    // Destroys every queued job; a given job becomes the only entry. The
    // running job is not touched.
    void ResetJobs(STaskJob* job = nullptr);
    size_t QueuedJobCount();

    // --- events ---
    // The events themselves (they convert to their HANDLE): connectors keep
    // a pointer to the cancel event to end their waits.
    CXEvent& CancelEvent() { return m_cancelEvent; }
    CXEvent& BusyEvent() { return m_busyEvent; }
    CXEvent& JobEvent() { return m_jobEvent; }
    CXEvent& StopEvent() { return m_stopEvent; }
    bool IsCancelled() const { return m_cancelEvent.IsSet(); }
    bool IsBusy() const { return m_busyEvent.IsSet(); }
    void ResetCancel() { m_cancelEvent.Reset(); }

    // --- stopping ---
    // Asks the worker to end after the running job (sets the cancel event
    // too when asked); queued jobs are destroyed unrun.
    void RequestStop(bool cancelRunningJob = true);
    // Waits for the worker's end; true when it has ended or never started. An
    // owner that must keep its window responsive meanwhile waits on
    // WorkerThread() itself.
    bool WaitForWorker(DWORD milliseconds = INFINITE);
    // RequestStop and wait. Safe to call more than once; from the worker
    // thread itself it only requests the stop.
    void StopWorker();
    // Null until the first job started the worker.
    HANDLE WorkerThread() const { return m_thread; }

    // What the task's runs changed in local folders: the worker notes what
    // its jobs write there; the real-time monitor keeps a reference.
    const std::shared_ptr<COwnChanges>& OwnChanges() const { return m_ownChanges; }
    bool IsWorkerThread() const { return GetCurrentThreadId() == m_threadId; }

protected:
    // For the worker thread, during a job: the number of the running job
    // among those the worker has taken (from 1), and whether it was queued
    // before the job ahead of it could have been seen to end: while that job
    // was running, or by the worker itself (a follow-up queued from
    // FinishJob).
    uint64_t RunningJobNumber() const { return m_jobNumber; }
    bool RunningJobFollowsOn() const { return m_followsOn; }

private:
    static unsigned __stdcall WorkerProc(void* engine);
    void WorkerLoop();
    // Under the lock: removes the first job and marks the worker busy.
    STaskJob* TakeJob();
    // With the lock held: destroys the queued jobs; job becomes the only one.
    void ReplaceQueue(STaskJob* job);
    // With the lock held: notes a job queued behind another, while a job is
    // taken and run, or by the worker.
    void NoteFollowUp(const STaskJob* job, bool behindAnother);
    void SetRunning(bool running);
    // With the lock held: starts the worker unless it runs, a stop was
    // requested or it could not be started before.
    void StartWorkerIfNeeded();

    std::shared_ptr<COwnChanges> m_ownChanges;
    CXCriticalSection m_queueLock;
    std::list<STaskJob*> m_jobs;
    std::vector<const STaskJob*> m_followUps;  // queued jobs that follow on the one running when they came
    bool m_running = false;  // a job is taken and its RunJob not ended (under the lock)
    uint64_t m_jobNumber = 0;
    bool m_followsOn = false;
    CXEvent m_cancelEvent{CXEvent::kKeptState};  // looked at per item and per chunk
    CXEvent m_busyEvent;
    CXEvent m_jobEvent;
    CXEvent m_stopEvent;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    volatile LONG m_workerEnded = 0;
    bool m_stopRequested = false;  // under the lock: no worker starts any more
};
