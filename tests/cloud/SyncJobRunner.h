// The sync engine run job by job as the sync tab queues them, with errors
// recorded and a cancel that a test can trigger once some bytes moved.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueuedEngine.h"

class CJobRunner : public CQueuedSync {
public:
    ~CJobRunner() override { StopWorker(); }

    // Scan both sides, compare, apply both ways, then scan and compare again.
    void RunAll()
    {
        ResetCancel();
        for (int32_t kind : {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST, JOB_APPLY_SECOND, JOB_SCAN_LEFT,
                             JOB_SCAN_COMPARE})
            EXPECT_EQ(0, Run(kind)) << kind;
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

    std::vector<std::wstring> Errors;
    int64_t CancelAfterBytes = 0;
};
