// Times one backup with Compress on, through the backup engine's worker as a
// run of a backup task does it: the scan of the source, then the copy into
// one ZIP archive. Driven by bench/zip_backup.sh.
// Usage: bench_zip_backup.exe <source folder> <destination> [threads]
// (the archive is <destination>.zip; threads: those that compress ahead,
// the engine's default when not given)
#include <windows.h>

#include <cstdio>
#include <string>

#include "Backup.h"
#include "BenchSupport.h"

namespace {

// The backup tab's part of a run, for one source and one destination.
class CBenchBackup : public CBackup {
public:
    ~CBenchBackup() override { StopWorker(); }
    bool PrepareJob(STaskJob* job) override
    {
        if (job->Kind == 0) ClearItems();
        return true;
    }
    void FinishJob(STaskJob* job) override
    {
        CBackup::FinishJob(job);
        if (job->Kind == 0) {
            for (SFileItem* root : Items()) TotalBytes += root->Size;
            TargetPath = Destinations[0];
            QueueJob(QUEUE_APPEND, new STaskJob(kBackupCopyJob));
            return;
        }
        Result = job->Result;
        Ended.Set();
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        fwprintf(stderr, L"error %lu: %ls\n", (unsigned long)code, text.c_str());
        ++Errors;
    }
    CXEvent Ended;
    int32_t Result = -1;
    int Errors = 0;
};

}  // namespace

int main()
{
    const std::vector<std::wstring> args = BenchArguments();
    if (args.size() < 2) {
        fprintf(stderr, "usage: bench_zip_backup <source folder> <destination> [threads]\n");
        return 2;
    }
    SBackupTask task;
    task.Compress = true;
    CBenchBackup engine;
    engine.Task = &task;
    engine.Sources = {args[0]};
    engine.Destinations = {args[1]};
    if (args.size() > 2)
        engine.ZipThreads = static_cast<unsigned>(_wtoi(args[2].c_str()));
    const double start = BenchNow();
    STaskJob* scan = new STaskJob(0);
    scan->Path = args[0];
    scan->AsRoot = true;
    engine.ScanPath = args[0];
    engine.QueueJob(QUEUE_APPEND, scan);
    engine.Ended.Wait();
    const double seconds = BenchNow() - start;
    if (engine.Result != JOB_RESULT_OK || engine.Errors) {
        fprintf(stderr, "the backup failed (%d, %d errors)\n", engine.Result, engine.Errors);
        return 1;
    }
    printf("ours: %.3f s\n", seconds);
    return 0;
}
