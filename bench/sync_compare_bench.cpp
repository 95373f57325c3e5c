// Times the sync engine's scan and compare of two folder trees, and the limit
// of this platform: a bare walk of both trees that reads every entry's size
// and time, on 1 to 8 threads. Driven by bench/sync_compare.sh.
// Usage: bench_sync_compare.exe <left folder> <right folder> [runs]
#include <windows.h>
#include <shellapi.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Sync.h"

namespace {

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

class CBenchSync : public CSync {
public:
    ~CBenchSync() override { StopWorker(); }
    void FinishJob(STaskJob* job) override
    {
        CSync::FinishJob(job);
        if (job->Kind == JOB_SCAN_COMPARE) {
            Result = job->Result;
            Compared.Set();
        }
    }
    int32_t Result = -1;
    CXEvent Compared;
};

int64_t CountItems(const SFileItemVector* items)
{
    int64_t count = 0;
    if (items)
        for (SFileItem* item : *items) count += 1 + CountItems(item->Children);
    return count;
}

// One scan of both sides and the compare, through the engine's worker, as a
// run of a sync task does it.
double TimeOurs(const std::wstring& left, const std::wstring& right, int64_t& items, int64_t& differences)
{
    SSyncTask task;
    CBenchSync engine;
    engine.Task = &task;
    engine.LeftPath = left;
    engine.RightPath = right;
    const double start = Now();
    engine.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_LEFT));
    engine.QueueJob(QUEUE_APPEND, new STaskJob(JOB_SCAN_COMPARE));
    engine.Compared.Wait();
    const double seconds = Now() - start;
    if (engine.Result != JOB_RESULT_OK) {
        fprintf(stderr, "the scan and compare failed (%d)\n", engine.Result);
        exit(1);
    }
    items = CountItems(&engine.Items()) + CountItems(&engine.RightItems);
    differences = engine.Counters.DiffCount;
    return seconds;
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
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 3) {
        fprintf(stderr, "usage: bench_sync_compare <left> <right> [runs]\n");
        return 2;
    }
    const std::wstring left = argv[1], right = argv[2];
    const int runs = argc > 3 ? _wtoi(argv[3]) : 3;

    double ours = 1e9;
    int64_t items = 0, differences = 0;
    for (int i = 0; i < runs; ++i) ours = std::min(ours, TimeOurs(left, right, items, differences));
    printf("ours: %.3f s (%lld items, %lld differences)\n", ours, (long long)items, (long long)differences);

    double best = 1e9;
    int bestThreads = 0;
    for (int threads : {1, 2, 4, 8}) {
        double fastest = 1e9;
        int64_t entries = 0;
        for (int i = 0; i < runs; ++i) {
            const double start = Now();
            CBareWalk walk({left, right}, threads);
            fastest = std::min(fastest, Now() - start);
            entries = walk.Entries;
        }
        printf("walk %d threads: %.3f s (%lld entries)\n", threads, fastest, (long long)entries);
        if (fastest < best) {
            best = fastest;
            bestThreads = threads;
        }
    }
    printf("walk best: %.3f s (%d threads)\n", best, bestThreads);
    return 0;
}
