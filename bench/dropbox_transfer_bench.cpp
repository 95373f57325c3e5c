// Times the Dropbox connector against the loopback fake provider: a listing
// of a large folder, uploads of many small files and one large file, and
// their downloads, checked byte for byte. Driven by bench/dropbox_transfer.sh.
// Usage: bench_dropbox_transfer.exe <api base> <content base> <CA file> <token>
//        <listed folder> <expected entries> <source folder> <target folder> <remote folder>
#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DropBox.h"
#include "TextConvert.h"

namespace {

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Fail(const std::string& what)
{
    fprintf(stderr, "dropbox bench: %s\n", what.c_str());
    exit(1);
}

void ReportError(int32_t, const std::wstring& message, void*) { Fail("connector error: " + WideToUtf8(message)); }

bool CountEntry(const std::wstring&, WIN32_FIND_DATAW*, void* data)
{
    ++*static_cast<long*>(data);
    return true;
}

// The names of the files in a folder, sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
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

bool SameContent(const std::wstring& a, const std::wstring& b)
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

void Upload(CDropBox& dropbox, const std::wstring& local, const std::wstring& remote)
{
    FILE* source = _wfopen(local.c_str(), L"rb");
    if (!source)
        Fail("cannot open " + WideToUtf8(local));
    SYSTEMTIME now;
    GetSystemTime(&now);
    if (dropbox.Upload(remote, L"", source, &now) != 0)
        Fail("upload of " + WideToUtf8(remote));
    fclose(source);
}

void Download(CDropBox& dropbox, const std::wstring& remote, const std::wstring& local)
{
    FILE* target = _wfopen(local.c_str(), L"wb");
    if (!target)
        Fail("cannot write " + WideToUtf8(local));
    if (dropbox.Download(remote, target, 0, kWholeFile) != 0)
        Fail("download of " + WideToUtf8(remote));
    fclose(target);
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 10)
        Fail("usage: api content ca token folder entries source target remote");
    CDropBox dropbox;
    dropbox.Initialize("bench-client", "bench-secret", 5491);
    dropbox.ApiBase = argv[1];
    dropbox.ContentBase = argv[2];
    dropbox.CaFile = WideToUtf8(argv[3]);
    dropbox.ErrorCallback = ReportError;
    std::vector<std::string> credentials = {"", "", WideToUtf8(argv[4])};
    if (dropbox.Authorize(credentials, true) != 0)
        Fail("sign-in");
    const std::wstring listed = argv[5];
    const long expected = wcstol(argv[6], nullptr, 10);
    const std::wstring source = argv[7], target = argv[8], remote = argv[9];

    double start = Now();
    long entries = 0;
    dropbox.ListCallback = CountEntry;
    dropbox.ListData = &entries;
    if (dropbox.ListFolder(listed) != 0 || entries != expected)
        Fail("listing saw " + std::to_string(entries) + " entries");
    printf("list: %.3f s\n", Now() - start);

    const std::wstring small = source + L"\\small";
    std::vector<std::wstring> names = FilesIn(small);
    start = Now();
    for (const std::wstring& name : names) Upload(dropbox, small + L"\\" + name, remote + L"/small/" + name);
    printf("upload-small: %.3f s\n", Now() - start);
    start = Now();
    Upload(dropbox, source + L"\\large.bin", remote + L"/large.bin");
    printf("upload-large: %.3f s\n", Now() - start);

    start = Now();
    for (const std::wstring& name : names) Download(dropbox, remote + L"/small/" + name, target + L"\\" + name);
    printf("download-small: %.3f s\n", Now() - start);
    start = Now();
    Download(dropbox, remote + L"/large.bin", target + L"\\large.bin");
    printf("download-large: %.3f s\n", Now() - start);

    for (const std::wstring& name : names)
        if (!SameContent(small + L"\\" + name, target + L"\\" + name))
            Fail("content of " + WideToUtf8(name) + " differs");
    if (!SameContent(source + L"\\large.bin", target + L"\\large.bin"))
        Fail("content of large.bin differs");
    printf("checked: %zu files\n", names.size() + 1);
    return 0;
}
