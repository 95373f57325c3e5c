// Times the copies of a sync run, or the limit of this platform for them.
// "ours": a run of the sync engine from the left folder to the right one as
// the sync tab runs it (scan left, scan right and compare, apply from the
// left). "limit": a bare copy loop of the same files in the same order into a
// fresh folder: CreateFileW, ReadFile and WriteFile with 1 MiB buffers,
// SetFileTime. Driven by bench/sync_apply.sh.
// Usage: bench_sync_apply.exe ours|limit <left folder> <right folder>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Sync.h"
#include "BenchSupport.h"

namespace {

class CBenchSync : public CSync {
public:
    CBenchSync() { Task = &SyncTask; }
    ~CBenchSync() override { StopWorker(); }
    SSyncTask SyncTask;

    // Queues one job as the tab does and waits for its end; its Result.
    int32_t Run(int32_t kind)
    {
        const bool left = kind == JOB_SCAN_LEFT || kind == JOB_APPLY_FIRST;
        auto* job = new STaskJob(kind);
        job->Path = left ? LeftPath : RightPath;
        job->Items = left ? &Items() : &RightItems;
        m_finished.Reset();
        QueueJob(QUEUE_APPEND, job);
        m_finished.Wait();
        return m_result;
    }
    void FinishJob(STaskJob* job) override
    {
        CSync::FinishJob(job);
        m_result = job->Result;
        m_finished.Set();
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        fwprintf(stderr, L"error %lu: %ls\n", (unsigned long)code, text.c_str());
        ++Errors;
    }
    void OnCopyFile(const std::wstring&, const std::wstring&, int32_t, int phase) override { Copies += phase; }
    int Errors = 0;
    int Copies = 0;

private:
    CXEvent m_finished;
    int32_t m_result = -1;
};

// The bare copy of one folder's tree, folders first made, files in the order
// the folder lists them.
bool CopyTreeBare(const std::wstring& from, const std::wstring& to, char* buffer, int& files)
{
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return true;
    bool ok = true;
    do {
        if (data.cFileName[0] == L'.' &&
            (data.cFileName[1] == 0 || (data.cFileName[1] == L'.' && data.cFileName[2] == 0)))
            continue;
        const std::wstring source = from + L"\\" + data.cFileName, target = to + L"\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ok = CopyTreeBare(source, target, buffer, files);
            continue;
        }
        HANDLE in = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ok = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE;
        for (DWORD got = 0, written = 0; ok;) {
            ok = ReadFile(in, buffer, 1 << 20, &got, nullptr);
            if (!ok || got == 0) break;
            ok = WriteFile(out, buffer, got, &written, nullptr) && written == got;
        }
        ok = ok && SetFileTime(out, nullptr, nullptr, &data.ftLastWriteTime);
        CloseHandle(in);
        CloseHandle(out);
        ++files;
    } while (ok && FindNextFileW(find, &data));
    FindClose(find);
    return ok;
}

}  // namespace

int main()
{
    const std::vector<std::wstring> args = BenchArguments();
    if (args.size() < 3) {
        fprintf(stderr, "usage: bench_sync_apply ours|limit <left folder> <right folder>\n");
        return 2;
    }
    const std::wstring& what = args[0];
    const double start = BenchNow();
    int files = 0;
    if (what == L"limit") {
        std::unique_ptr<char[]> buffer(new char[1 << 20]);
        if (!CopyTreeBare(args[1], args[2], buffer.get(), files)) {
            fprintf(stderr, "the bare copy failed (%lu)\n", GetLastError());
            return 1;
        }
    } else {
        CBenchSync sync;
        sync.LeftPath = args[1];
        sync.RightPath = args[2];
        // Where the run's time goes, for the reader of the bench's output.
        double phaseStart = BenchNow();
        fprintf(stderr, "phase engine start: %.3f s\n", phaseStart - start);
        for (int32_t kind : {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST}) {
            if (int32_t result = sync.Run(kind)) {
                fprintf(stderr, "job %d ended with %d\n", kind, result);
                return 1;
            }
            const double now = BenchNow();
            fprintf(stderr, "phase job %d: %.3f s\n", kind, now - phaseStart);
            phaseStart = now;
        }
        if (sync.Errors) return 1;
        files = sync.Copies;
    }
    printf("%ls: %.3f s (%d files copied)\n", what.c_str(), BenchNow() - start, files);
    return 0;
}
