// The backup tab's recording stand-in for engine tests that run whole
// backups on real folders.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Backup.h"
#include "RecordedFileCallbacks.h"

// Runs a whole backup like the tab: one scan per source, then one copy per
// destination, FinishJob of the engine after the last scan and after the
// last (or a cancelled) copy. Every callback is recorded as one line.
class CRecordingBackupTab : public CRecordedFileCallbacks<CBackup> {
public:
    explicit CRecordingBackupTab(SBackupTask& task) { Task = &task; }
    ~CRecordingBackupTab() override { StopWorker(); }

    // Runs and waits for the end; the job result of the last copy job.
    int32_t Run()
    {
        ResetCancel();
        m_ended.Reset();
        CopyResults.clear();
        SourceIndex = 0;
        ScanPath = Sources[0];
        QueueJob(QUEUE_APPEND, ScanJob());
        EXPECT_TRUE(m_ended.Wait(60000));
        return m_lastResult;
    }

    // Called on every progress report of a copy or compression, after the
    // report's sizes are kept here.
    std::function<void(CRecordingBackupTab&)> OnProgress;
    int64_t ProgressTotal = 0;
    int64_t ProgressDone = 0;
    // The result of each copy job of the last run, in their order.
    std::vector<int32_t> CopyResults;
    // Called on the worker between the scan step and the backup step.
    std::function<void()> BetweenSteps;

    bool PrepareJob(STaskJob* job) override
    {
        // The tab clears the items once per run, before the first scan.
        if (job->Kind == 0 && SourceIndex == 0)
            ClearItems();
        return true;
    }
    void FinishJob(STaskJob* job) override
    {
        if (job->Kind == 0) {
            for (SFileItem* root : Items())
                if (static_cast<SBackupItem*>(root)->SourceIndex == SourceIndex)
                    TotalBytes += root->Size;
            if (SourceIndex + 1 < Sources.size()) {
                ++SourceIndex;
                ScanPath = Sources[SourceIndex];
                QueueJob(QUEUE_APPEND, ScanJob());
                return;
            }
            CBackup::FinishJob(job);
            if (BetweenSteps)
                BetweenSteps();
            DestIndex = 0;
            TargetPath = Destinations[0];
            QueueJob(QUEUE_APPEND, new STaskJob(kBackupCopyJob));
            return;
        }
        CopyResults.push_back(job->Result);
        if (job->Result != JOB_RESULT_CANCELLED && !StepRefused() && DestIndex + 1 < Destinations.size()) {
            ++DestIndex;
            TargetPath = Destinations[DestIndex];
            QueueJob(QUEUE_APPEND, new STaskJob(kBackupCopyJob));
            return;
        }
        CBackup::FinishJob(job);
        m_lastResult = job->Result;
        m_ended.Set();
    }

    void OnCreateZip(const wchar_t* path, bool done) override { Record(L"zip", path, done); }
    void OnCopyProgress(const int64_t* total, const int64_t* done) override
    {
        EXPECT_LE(*done, *total);
        ProgressTotal = *total;
        ProgressDone = *done;
        if (OnProgress)
            OnProgress(*this);
    }
    void OnCopyFile(const wchar_t* source, const wchar_t* destination, bool done) override
    {
        RecordPair(L"copy", source, destination, done);
    }
    void OnCompressFile(const wchar_t* source, const wchar_t* entry, bool done) override
    {
        RecordPair(L"compress", source, entry, done);
    }

private:
    STaskJob* ScanJob()
    {
        STaskJob* job = new STaskJob(0);
        job->Path = ScanPath;
        job->AsRoot = true;
        return job;
    }
    CXEvent m_ended;
    int32_t m_lastResult = -1;
};
