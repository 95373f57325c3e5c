// Times the OneDrive connector against the loopback stand-in: a listing of
// a large folder in pages of 200, uploads of many small files (one PUT
// each) and one large file (an upload session), and their downloads,
// checked byte for byte. Driven by bench/onedrive_transfer.sh.
// Usage: bench_onedrive_transfer.exe <base> <CA file> <token> <listed folder>
//        <expected entries> <source folder> <target folder> <upload folder>
#include "OneDrive.h"
#include "TransferBench.h"

#include <shellapi.h>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 9)
        bench::Fail("usage: base ca token listed entries source target folder");
    COneDrive drive;
    drive.Initialize("bench-client", "bench-secret", 5491);
    drive.LoginBase = drive.ApiBase = argv[1];
    drive.CaFile = WideToUtf8(argv[2]);
    std::vector<std::string> credentials = {WideToUtf8(argv[3]), "", ""};
    if (drive.Authorize(credentials, true) != 0)
        bench::Fail("sign-in");
    const std::wstring folder = argv[8];
    bench::STransfers transfers;
    transfers.Remote = [&](const std::wstring& name) {
        std::wstring path = folder;
        return drive.JoinPath(path, name);
    };
    transfers.Upload = [&](const std::wstring&, const std::wstring& name, FILE* source, const SYSTEMTIME* time) {
        return drive.Upload(transfers.Remote(name), name, source, time);
    };
    transfers.AfterUploads = [] {};
    return bench::RunPhases(drive, argv[4], wcstol(argv[5], nullptr, 10), argv[6], argv[7], transfers);
}
