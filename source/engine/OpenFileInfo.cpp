#include "OpenFileInfo.h"

#include <cstdint>

namespace {

FILETIME AsFileTime(const LARGE_INTEGER& time)
{
    return FILETIME{static_cast<DWORD>(time.QuadPart), static_cast<DWORD>(time.QuadPart >> 32)};
}

}  // namespace

bool ReadOpenFileInfo(HANDLE file, BY_HANDLE_FILE_INFORMATION& info)
{
    info = BY_HANDLE_FILE_INFORMATION{};
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard))
        return false;
    info.dwFileAttributes = basic.FileAttributes;
    info.ftCreationTime = AsFileTime(basic.CreationTime);
    info.ftLastAccessTime = AsFileTime(basic.LastAccessTime);
    info.ftLastWriteTime = AsFileTime(basic.LastWriteTime);
    info.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(standard.EndOfFile.QuadPart) >> 32);
    info.nFileSizeLow = static_cast<DWORD>(standard.EndOfFile.QuadPart);
    info.nNumberOfLinks = standard.NumberOfLinks;
    return true;
}
