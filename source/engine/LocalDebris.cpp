/*
 * Clears leftover temporary files out of one folder: a listing collects the matching names, then
 * each goes through the single-file removal, whose result and error code decide which callback, if
 * either, hears of it.
 */
#include "LocalDebris.h"

#include <vector>

#include "LiteralPath.h"
#include "OwnChanges.h"
#include "TemporaryName.h"
#include "WalkFolder.h"

bool RemoveLocalOwnFile(const std::wstring& path, DWORD& error)
{
    error = ERROR_SUCCESS;
    COwnChangeAtEnd note(path);
    // DeleteFileW refuses a read-only file, so the attributes are reset first; the deletion's own
    // outcome decides the result.
    SetFileAttributesW(LiteralPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(LiteralPath(path).c_str()))
        return true;
    error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND)
        error = ERROR_SUCCESS;
    return false;
}

void RemoveLocalTemporaryFiles(const std::wstring& folder, const std::function<void(const std::wstring&)>& removed,
                               const std::function<void(const std::wstring&, DWORD)>& failed)
{
    // The names first, then the removals: nothing is deleted while the
    // folder is listed.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(LiteralPath(JoinLocalPath(folder, L"~qlm*.tmp")).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // The wildcard only narrows the listing, as Windows also matches it against short names;
        // IsTemporaryName decides on the long one.
        if (!(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsTemporaryName(data.cFileName, wcsnlen(data.cFileName, MAX_PATH)))
            names.emplace_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    for (const std::wstring& name : names) {
        const std::wstring path = JoinLocalPath(folder, name);
        DWORD error = ERROR_SUCCESS;
        // A sharing violation comes back as false with error 0, so neither callback runs.
        if (RemoveLocalOwnFile(path, error))
            removed(path);
        else if (error != ERROR_SUCCESS)
            failed(path, error);
    }
}
