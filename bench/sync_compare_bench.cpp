// Times the sync engine's scan and compare of two folder trees phase by phase
// ("ours"), or the limit of this platform: a bare walk of both trees that
// reads every entry's size and time on some threads ("walk"). One run per
// start, so that the script can alternate the contenders.
// Driven by bench/sync_compare.sh.
// Usage: bench_sync_compare.exe <left folder> <right folder> ours|walk [threads]
#include <windows.h>
#include <psapi.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Sync.h"
#include "BenchSupport.h"

namespace {

// CPU seconds (user and kernel) of a thread or of the whole process so far.
double ThreadCpu()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    return (((uint64_t)kernel.dwHighDateTime << 32 | kernel.dwLowDateTime) +
            ((uint64_t)user.dwHighDateTime << 32 | user.dwLowDateTime)) / 1e7;
}

double ProcessCpu()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    return (((uint64_t)kernel.dwHighDateTime << 32 | kernel.dwLowDateTime) +
            ((uint64_t)user.dwHighDateTime << 32 | user.dwLowDateTime)) / 1e7;
}

// Times each phase of a run: the worker's start, the scan of each side, the
// compare, and freeing the trees afterwards.
class CBenchSync : public CSync {
public:
    ~CBenchSync() override { StopWorker(); }
    bool PrepareJob(STaskJob* job) override
    {
        if (job->Kind == JOB_SCAN_LEFT) Started = BenchNow();
        return CSync::PrepareJob(job);
    }
    void RunJob(STaskJob* job) override
    {
        const double start = BenchNow(), cpu = ThreadCpu();
        CSync::RunJob(job);
        (job->Kind == JOB_SCAN_LEFT ? ScanLeft : ScanRight) = BenchNow() - start;
        ScanCpu += ThreadCpu() - cpu;
    }
    void FinishJob(STaskJob* job) override
    {
        const double start = BenchNow();
        CSync::FinishJob(job);
        if (job->Kind == JOB_SCAN_COMPARE) {
            CompareSeconds = BenchNow() - start;
            Result = job->Result;
            Compared.Set();
        }
    }
    int32_t Result = -1;
    CXEvent Compared;
    double Started = 0, ScanLeft = 0, ScanRight = 0, CompareSeconds = 0;
    double ScanCpu = 0;  // the worker thread's own, during both scans
};

int64_t CountItems(const SFileItemVector* items)
{
    int64_t count = 0;
    if (items)
        for (SFileItem* item : *items) count += 1 + CountItems(item->Children);
    return count;
}

// Private bytes of the process now, and the most it has had.
void PrivateBytes(uint64_t& now, uint64_t& peak)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof counters);
    now = counters.PrivateUsage;
    peak = counters.PeakPagefileUsage;
}

// One scan of both sides and the compare, through the engine's worker, as a
// run of a sync task does it; then the trees are freed. Prints the total
// (start to compared) and each phase.
void TimeOurs(const std::wstring& left, const std::wstring& right)
{
    uint64_t before = 0, peak = 0, after = 0;
    PrivateBytes(before, peak);
    SSyncTask task;
    const double cpuStart = ProcessCpu();
    const double start = BenchNow();
    CBenchSync* engine = new CBenchSync;
    engine->Task = &task;
    engine->LeftPath = left;
    engine->RightPath = right;
    engine->QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    engine->QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
    engine->Compared.Wait();
    const double seconds = BenchNow() - start;
    const double processCpu = ProcessCpu() - cpuStart;
    PrivateBytes(after, peak);
    if (engine->Result != JOB_RESULT_OK) {
        fprintf(stderr, "the scan and compare failed (%d)\n", engine->Result);
        exit(1);
    }
    const int64_t items = CountItems(&engine->Items()) + CountItems(&engine->RightItems);
    const int64_t differences = engine->Counters.DiffCount;
    const double startSeconds = engine->Started - start, scanLeft = engine->ScanLeft,
                 scanRight = engine->ScanRight, compare = engine->CompareSeconds, scanCpu = engine->ScanCpu;
    const double freeStart = BenchNow();
    delete engine;  // frees both trees and stops the worker
    const double freeSeconds = BenchNow() - freeStart;
    printf("ours: %.3f s (%lld items, %lld differences)\n", seconds, (long long)items, (long long)differences);
    printf("phases: start %.3f scan-left %.3f scan-right %.3f compare %.3f free %.3f s\n", startSeconds, scanLeft,
           scanRight, compare, freeSeconds);
    printf("cpu: scan thread %.3f process %.3f s\n", scanCpu, processCpu);
    printf("bytes: %.1f per entry (peak private %llu, before %llu)\n",
           items ? (double)(peak - before) / (double)items : 0.0, (unsigned long long)peak,
           (unsigned long long)before);
}

// The bare walk: folders shared by the threads, each entry's size and time read.
class CBareWalk {
public:
    CBareWalk(const std::vector<std::wstring>& roots, int threads) : m_folders(roots)
    {
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
        for (std::thread& worker : workers) worker.join();
    }
    int64_t Entries = 0;
    uint64_t Checksum = 0;  // keeps the reads of size and time from being dropped

private:
    void Work()
    {
        int64_t entries = 0;
        uint64_t checksum = 0;
        std::vector<std::wstring> found;
        for (;;) {
            std::wstring folder;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_folders.empty() || m_busy == 0; });
                if (m_folders.empty())
                    break;
                folder = std::move(m_folders.back());
                m_folders.pop_back();
                ++m_busy;
            }
            found.clear();
            WIN32_FIND_DATAW data;
            HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
            if (find != INVALID_HANDLE_VALUE) {
                do {
                    if (data.cFileName[0] == L'.' &&
                        (data.cFileName[1] == 0 || (data.cFileName[1] == L'.' && data.cFileName[2] == 0)))
                        continue;
                    ++entries;
                    checksum += data.nFileSizeLow + data.ftLastWriteTime.dwLowDateTime;
                    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        found.push_back(folder + L"\\" + data.cFileName);
                } while (FindNextFileW(find, &data));
                FindClose(find);
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::wstring& sub : found) m_folders.push_back(std::move(sub));
            --m_busy;
            m_wake.notify_all();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        Entries += entries;
        Checksum += checksum;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::wstring> m_folders;
    int m_busy = 0;
};

}  // namespace

int main()
{
    const std::vector<std::wstring> args = BenchArguments();
    if (args.size() < 3) {
        fprintf(stderr, "usage: bench_sync_compare <left> <right> ours|walk <threads>\n");
        return 2;
    }
    const std::wstring &left = args[0], &right = args[1], &what = args[2];
    if (what == L"ours") {
        TimeOurs(left, right);
        return 0;
    }
    const int threads = args.size() > 3 ? _wtoi(args[3].c_str()) : 1;
    const double cpuStart = ProcessCpu();
    const double start = BenchNow();
    CBareWalk walk({left, right}, threads);
    printf("walk: %.3f s (%d threads, %lld entries)\n", BenchNow() - start, threads, (long long)walk.Entries);
    printf("cpu: process %.3f s\n", ProcessCpu() - cpuStart);
    return 0;
}
