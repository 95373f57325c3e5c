// What the cloud transfer benchmark programs share: a clock, failing out,
// the files of a folder, a byte-for-byte compare, the peak memory, and the
// phases run against one connector. Each program supplies the connector and
// how it names remote files.
#pragma once
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Rest.h"
#include "TextConvert.h"

namespace bench {

inline double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

[[noreturn]] inline void Fail(const std::string& what)
{
    fprintf(stderr, "bench: %s\n", what.c_str());
    exit(1);
}

inline void ReportError(int32_t, const std::wstring& message, void*) { Fail("connector error: " + WideToUtf8(message)); }

inline bool CountEntry(const std::wstring&, WIN32_FIND_DATAW*, void* data)
{
    ++*static_cast<long*>(data);
    return true;
}

// The names of the files in a folder, sorted.
inline std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

inline bool SameContent(const std::wstring& a, const std::wstring& b)
{
    FILE* fa = _wfopen(a.c_str(), L"rb");
    FILE* fb = _wfopen(b.c_str(), L"rb");
    bool same = fa && fb;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    while (same) {
        const size_t na = fread(ba.data(), 1, ba.size(), fa);
        const size_t nb = fread(bb.data(), 1, bb.size(), fb);
        same = na == nb && memcmp(ba.data(), bb.data(), na) == 0;
        if (na == 0)
            break;
    }
    if (fa)
        fclose(fa);
    if (fb)
        fclose(fb);
    return same;
}

inline double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// How a program names and moves files on its service.
struct STransfers {
    // Uploads one local file under its name into the upload folder.
    std::function<int32_t(const std::wstring& local, const std::wstring& name, FILE* source, const SYSTEMTIME*)> Upload;
    // Called once after the uploads: learn whatever the downloads need.
    std::function<void()> AfterUploads;
    // The remote address (path or id) of an uploaded file.
    std::function<std::wstring(const std::wstring& name)> Remote;
};

// Lists the folder, uploads source\small\* and source\large.bin, downloads
// them into target and checks them; prints each phase's seconds.
inline int RunPhases(CRest& connector, const std::wstring& listed, long expected, const std::wstring& source,
                     const std::wstring& target, STransfers& transfers)
{
    connector.ErrorCallback = ReportError;
    double start = Now();
    long entries = 0;
    connector.ListCallback = CountEntry;
    connector.ListData = &entries;
    if (connector.ListFolder(listed) != 0 || entries != expected)
        Fail("listing saw " + std::to_string(entries) + " entries");
    printf("list: %.3f s\n", Now() - start);

    auto upload = [&](const std::wstring& local, const std::wstring& name) {
        FILE* file = _wfopen(local.c_str(), L"rb");
        if (!file)
            Fail("cannot open " + WideToUtf8(local));
        SYSTEMTIME now;
        GetSystemTime(&now);
        if (transfers.Upload(local, name, file, &now) != 0)
            Fail("upload of " + WideToUtf8(name));
        fclose(file);
    };
    auto download = [&](const std::wstring& name) {
        FILE* file = _wfopen((target + L"\\" + name).c_str(), L"wb");
        if (!file)
            Fail("cannot write " + WideToUtf8(name));
        if (connector.Download(transfers.Remote(name), file, 0, kWholeFile) != 0)
            Fail("download of " + WideToUtf8(name));
        fclose(file);
    };

    const std::wstring small = source + L"\\small";
    const std::vector<std::wstring> names = FilesIn(small);
    start = Now();
    for (const std::wstring& name : names) upload(small + L"\\" + name, name);
    printf("upload-small: %.3f s\n", Now() - start);
    const double before = PeakMegabytes();
    start = Now();
    upload(source + L"\\large.bin", L"large.bin");
    printf("upload-large: %.3f s\n", Now() - start);
    printf("peak-memory: %.1f MB (before the large upload %.1f MB)\n", PeakMegabytes(), before);
    transfers.AfterUploads();

    start = Now();
    for (const std::wstring& name : names) download(name);
    printf("download-small: %.3f s\n", Now() - start);
    start = Now();
    download(L"large.bin");
    printf("download-large: %.3f s\n", Now() - start);

    for (const std::wstring& name : names)
        if (!SameContent(small + L"\\" + name, target + L"\\" + name))
            Fail("content of " + WideToUtf8(name) + " differs");
    if (!SameContent(source + L"\\large.bin", target + L"\\large.bin"))
        Fail("content of large.bin differs");
    printf("checked: %zu files\n", names.size() + 1);
    return 0;
}

}  // namespace bench
