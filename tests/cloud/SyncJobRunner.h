// The sync engine run job by job as the sync tab queues them, with errors
// recorded and a cancel that a test can trigger once some bytes moved.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sync.h"

class CJobRunner : public CSync {
public:
    CJobRunner() { Task = &task; }
    ~CJobRunner() override { StopWorker(); }

    int32_t Run(int32_t kind)
    {
        const bool left = kind == JOB_SCAN_LEFT || kind == JOB_APPLY_FIRST;
        auto* job = new STaskJob(kind);
        job->Path = left ? LeftPath : RightPath;
        job->FolderId = left ? std::wstring() : RightFolderId;
        job->Items = left ? &Items() : &RightItems;
        job->Connection = left ? LeftConnection : RightConnection;
        job->LocationKind = left ? task.LeftKind : task.RightKind;
        ResetEvent(m_finished);
        QueueJob(QUEUE_APPEND, job);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_finished, 120000));
        return m_result;
    }
    // Scan both sides, compare, apply both ways, then scan and compare again.
    void RunAll()
    {
        ResetCancel();
        for (int32_t kind : {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST, JOB_APPLY_SECOND, JOB_SCAN_LEFT,
                             JOB_SCAN_COMPARE})
            EXPECT_EQ(0, Run(kind)) << kind;
    }
    void FinishJob(STaskJob* job) override
    {
        CSync::FinishJob(job);
        m_result = job->Result;
        SetEvent(m_finished);
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        Errors.push_back(std::to_wstring(code) + L" " + text);
    }
    void OnCopyProgress(const int64_t*, const int64_t* done) override
    {
        if (CancelAfterBytes > 0 && *done >= CancelAfterBytes)
            CancelEvent().Set();
    }

    SSyncTask task;
    std::vector<std::wstring> Errors;
    int64_t CancelAfterBytes = 0;

private:
    HANDLE m_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    int32_t m_result = -1;
};
