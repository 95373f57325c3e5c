// Times the Google Drive connector against the loopback stand-in: a listing
// of a large folder in pages of 100, uploads of many small files and one
// large file, and their downloads, checked byte for byte. Driven by
// bench/gdrive_transfer.sh.
// Usage: bench_gdrive_transfer.exe <base> <CA file> <token> <listed folder id>
//        <expected entries> <source folder> <target folder> <parent folder id>
// Each run uploads into a new folder of its own below the parent: Drive
// would keep a second file of the same name beside the first.
#include <map>

#include "GoogleDrive.h"
#include "TransferBench.h"

#include <shellapi.h>

namespace {

bool RememberId(const std::wstring& id, WIN32_FIND_DATAW* record, void* data)
{
    (*static_cast<std::map<std::wstring, std::wstring>*>(data))[record->cFileName] = id;
    return true;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 9)
        bench::Fail("usage: base ca token listed entries source target folder");
    CGoogleDrive drive;
    drive.Initialize("bench-client", "bench-secret", 5491);
    drive.AccountsBase = drive.ApiBase = argv[1];
    drive.CaFile = WideToUtf8(argv[2]);
    std::vector<std::string> credentials = {WideToUtf8(argv[3]), "", ""};
    if (drive.Authorize(credentials, true) != 0)
        bench::Fail("sign-in");
    std::wstring folder;
    if (drive.CreateFolder(L"bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()),
                           argv[8], &folder) != 0)
        bench::Fail("folder for the uploads");
    std::map<std::wstring, std::wstring> ids;
    bench::STransfers transfers;
    transfers.Upload = [&](const std::wstring&, const std::wstring& name, FILE* source, const SYSTEMTIME* time) {
        return drive.Upload(folder, name, source, time);
    };
    transfers.AfterUploads = [&] {
        drive.ListCallback = RememberId;
        drive.ListData = &ids;
        if (drive.ListFolder(folder) != 0)
            bench::Fail("listing of the uploads");
    };
    transfers.Remote = [&](const std::wstring& name) { return ids[name]; };
    return bench::RunPhases(drive, argv[4], wcstol(argv[5], nullptr, 10), argv[6], argv[7], transfers);
}
