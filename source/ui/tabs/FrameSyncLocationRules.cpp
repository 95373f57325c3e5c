/*
 * Classifies sync locations by their text and works out how full a drive is. A known prefix gives
 * the remote kind and any other path counts as local, while two paths are tested for being equal
 * or one inside the other, ignoring case. The drive functions return 0 whenever no percentage can
 * be worked out. No state is kept, so the functions can be called in any order.
 */
#include "FrameSyncLocationRules.h"

#include <windows.h>

#include <cwchar>

#include "TaskRecords.h"

namespace {

struct SPrefix {
    const wchar_t* Text;
    uint8_t Kind;
};

// "onedrive:/" is the first ten characters of "onedrive://".
const SPrefix kPrefixes[] = {
    {L"sftp://", LOCATION_SFTP},      {L"ftp://", LOCATION_FTP},         {L"gdrive://", LOCATION_GDRIVE},
    {L"onedrive:/", LOCATION_ONEDRIVE}, {L"dropbox://", LOCATION_DROPBOX},
};

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const size_t length = wcslen(prefix);
    return text.size() >= length && _wcsnicmp(text.c_str(), prefix, length) == 0;
}

}  // namespace

uint8_t LocationKindOfPath(const std::wstring& path)
{
    for (const SPrefix& prefix : kPrefixes) {
        if (StartsWithNoCase(path, prefix.Text))
            return prefix.Kind;
    }
    return LOCATION_LOCAL;
}

ELocationClash CompareLocations(const std::wstring& left, const std::wstring& right)
{
    if (_wcsicmp(left.c_str(), right.c_str()) == 0)
        return ELocationClash::kSame;
    const std::wstring& shorter = left.size() < right.size() ? left : right;
    const std::wstring& longer = left.size() < right.size() ? right : left;
    // The backslash must follow the shared part: C:\Data and C:\Data\Sub are nested, C:\Data and
    // C:\Data2 are not.
    if (!shorter.empty() && _wcsnicmp(shorter.c_str(), longer.c_str(), shorter.size()) == 0 &&
        longer[shorter.size()] == L'\\')
        return ELocationClash::kNested;
    return ELocationClash::kNone;
}

int UsedPercent(uint64_t freeBytes, uint64_t totalBytes)
{
    if (totalBytes == 0 || freeBytes > totalBytes)
        return 0;
    // The cast drops the fraction: 25 bytes free of 200 give 87.5, returned as 87.
    return static_cast<int>(100.0 - static_cast<double>(freeBytes) * 100.0 / static_cast<double>(totalBytes));
}

int DriveUsedPercent(const std::wstring& path)
{
    if (path.size() < 3 || (path[1] != L':' && path[0] != L'\\'))
        return 0;
    const std::wstring root = path.substr(0, 3);
    ULARGE_INTEGER freeToCaller = {}, total = {};
    if (!GetDiskFreeSpaceExW(root.c_str(), &freeToCaller, &total, nullptr))
        return 0;
    return UsedPercent(freeToCaller.QuadPart, total.QuadPart);
}

std::wstring WithoutTrailingBackslashes(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}
