// Times the sync engine against an SFTP or FTP server, connected as a sync
// tab connects (ConnectLocation before the first scan):
//   list <url> <user> <password> <known_hosts>
//       the scan of the server folder (job 0), the connection included;
//   sync <local folder> <url> <user> <password> <known_hosts>
//       a whole run (jobs 0, 2, 1, 3) between the local folder (left) and the
//       server folder (right), the connection included.
// Prints "seconds: <s>", "items: <n>" and "errors: <n>".
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "CloudFactory.h"
#include "Sync.h"
#include "TextConvert.h"

namespace {

class CBenchSync : public CSync {
public:
    explicit CBenchSync(const std::wstring& knownHosts)
    {
        Task = &task;
        ConnectorFactory = [knownHosts](uint8_t kind) { return CreateCloudConnector(kind, knownHosts); };
    }
    ~CBenchSync() override { StopWorker(); }
    void OnError(const std::wstring& text, DWORD code) override
    {
        ++errors;
        fprintf(stderr, "error %lu %s\n", code, WideToUtf8(text).c_str());
    }
    // Runs one job on this thread as the worker would.
    int32_t Run(int32_t kind, const std::wstring& path, uint8_t locationKind, CCloud* connection)
    {
        STaskJob job(kind);
        job.Path = path;
        job.LocationKind = locationKind;
        job.Connection = connection;
        if (PrepareJob(&job))
            RunJob(&job);
        FinishJob(&job);
        return job.Result;
    }
    // Makes a side the server folder and connects it.
    bool ConnectServer(bool left, const std::wstring& url, const std::wstring& user, const std::wstring& password)
    {
        const uint8_t kind = _wcsnicmp(url.c_str(), L"sftp:", 5) == 0 ? LOCATION_SFTP : LOCATION_FTP;
        (left ? task.LeftKind : task.RightKind) = kind;
        std::string& cred1 = left ? task.LeftCred1 : task.RightCred1;
        std::string& cred2 = left ? task.LeftCred2 : task.RightCred2;
        cred1 = WideToUtf8(user);
        cred2 = WideToUtf8(password);
        STaskJob side(JOB_SCAN_LEFT);
        side.Path = url;
        const int32_t result = ConnectLocation(&side, kind, cred1, cred2, left ? LeftConnection : RightConnection, left);
        (left ? LeftPath : RightPath) = side.Path;
        return result == CLOUD_OK;
    }

    SSyncTask task;
    int errors = 0;
};

double Seconds(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

int64_t CountItems(const SFileItemVector& items)
{
    int64_t count = 0;
    for (const SFileItem* item : items) {
        ++count;
        if (item->Children)
            count += CountItems(*item->Children);
    }
    return count;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const bool list = mode == L"list" && argc == 6;
    if (!list && !(mode == L"sync" && argc == 7)) {
        fprintf(stderr, "usage: list <url> <user> <password> <known_hosts> | sync <local> <url> <user> <password> <known_hosts>\n");
        return 2;
    }
    const int first = list ? 2 : 3;
    CBenchSync sync(argv[first + 3]);
    sync.task.EmptyFolders = true;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    int32_t result = 0;
    int64_t items = 0;
    if (list) {
        if (!sync.ConnectServer(true, argv[first], argv[first + 1], argv[first + 2]))
            return 1;
        result = sync.Run(JOB_SCAN_LEFT, sync.LeftPath, sync.task.LeftKind, sync.LeftConnection);
        items = CountItems(sync.Items());
    } else {
        sync.LeftPath = argv[2];
        if (!sync.ConnectServer(false, argv[first], argv[first + 1], argv[first + 2]))
            return 1;
        const int32_t kinds[] = {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST, JOB_APPLY_SECOND};
        for (int32_t kind : kinds) {
            const bool left = kind == JOB_SCAN_LEFT || kind == JOB_APPLY_FIRST;
            result |= sync.Run(kind, left ? sync.LeftPath : sync.RightPath, left ? 0 : sync.task.RightKind,
                               left ? nullptr : sync.RightConnection);
        }
        items = CountItems(sync.Items()) + CountItems(sync.RightItems);
    }
    printf("seconds: %.3f\nitems: %lld\nerrors: %d\n", Seconds(start), static_cast<long long>(items), sync.errors);
    return result == 0 && sync.errors == 0 ? 0 : 1;
}
