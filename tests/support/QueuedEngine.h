// An engine driven as its tab drives it: one job queued at a time, and the
// test waits for its end.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Sync.h"
#include "XEvent.h"

template <typename Engine>
class CQueuedEngine : public Engine {
public:
    ~CQueuedEngine() override { this->StopWorker(); }

    // Queues the job and waits for its end; its Result. Appended: the worker
    // may still be ending the job before, which a replacing queue would
    // cancel.
    int32_t Queue(STaskJob* job, DWORD waitMs = 120000)
    {
        m_finished.Reset();
        this->QueueJob(QUEUE_APPEND, job);
        EXPECT_TRUE(m_finished.Wait(waitMs)) << "the job did not end in time";
        return m_result;
    }

    void FinishJob(STaskJob* job) override
    {
        Engine::FinishJob(job);
        JobEnded(job);
    }

protected:
    // Ends the wait; for overrides of FinishJob that do not call this one.
    void JobEnded(const STaskJob* job)
    {
        m_result = job->Result;
        m_finished.Set();
    }

private:
    CXEvent m_finished;
    int32_t m_result = -1;
};

// The sync engine with its own task, whose jobs are filled per side as the
// sync tab fills them.
class CQueuedSync : public CQueuedEngine<CSync> {
public:
    CQueuedSync() { Task = &task; }

    SSyncTask task;

    // Queues one job of the kind for its side and waits for its end; its
    // Result.
    int32_t Run(int32_t kind) { return Queue(MakeJob(kind)); }

protected:
    virtual STaskJob* MakeJob(int32_t kind)
    {
        const bool left = kind == JOB_SCAN_LEFT || kind == JOB_APPLY_FIRST;
        auto* job = new STaskJob(kind);
        job->Path = left ? LeftPath : RightPath;
        job->FolderId = left ? std::wstring() : RightFolderId;
        job->Items = left ? &Items() : &RightItems;
        job->Connection = left ? LeftConnection : RightConnection;
        job->LocationKind = left ? task.LeftKind : task.RightKind;
        return job;
    }
};
