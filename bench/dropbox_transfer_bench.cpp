// Times the Dropbox connector against the loopback fake provider: a listing
// of a large folder, uploads of many small files and one large file, and
// their downloads, checked byte for byte. Driven by bench/dropbox_transfer.sh.
// Usage: bench_dropbox_transfer.exe <api base> <content base> <CA file> <token>
//        <listed folder> <expected entries> <source folder> <target folder> <remote folder>
#include "DropBox.h"
#include "TransferBench.h"

#include <shellapi.h>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 10)
        bench::Fail("usage: api content ca token folder entries source target remote");
    CDropBox dropbox;
    dropbox.Initialize("bench-client", "bench-secret", 5491);
    dropbox.ApiBase = argv[1];
    dropbox.ContentBase = argv[2];
    dropbox.CaFile = WideToUtf8(argv[3]);
    dropbox.ErrorCallback = bench::ReportError;
    std::vector<std::string> credentials = {"", "", WideToUtf8(argv[4])};
    if (dropbox.Authorize(credentials, true) != 0)
        bench::Fail("sign-in");
    const std::wstring remote = argv[9];
    bench::STransfers transfers;
    // The small files go into a folder of their own, as the curl contender
    // puts them.
    transfers.Remote = [&](const std::wstring& name) {
        return remote + (name == L"large.bin" ? L"/" : L"/small/") + name;
    };
    transfers.Upload = [&](const std::wstring&, const std::wstring& name, FILE* source, const SYSTEMTIME* time) {
        return dropbox.Upload(transfers.Remote(name), L"", source, time);
    };
    transfers.AfterUploads = [] {};
    return bench::RunPhases(dropbox, argv[5], wcstol(argv[6], nullptr, 10), argv[7], argv[8], transfers);
}
