/*
 * Lists folders with the Win32 find functions and hands each entry's full path to a callback. For
 * a recursive walk, WalkFolder gives ListFolderLevel its own callback, WalkEntry, which calls the
 * caller's callback and then WalkFolder again for a subfolder, so the recursion passes through the
 * callback. A false from the caller's callback travels up through all levels and ends the walk,
 * while a listing error ends only its own level.
 */
#include "WalkFolder.h"

#include "LiteralPath.h"

namespace {

bool IsDotEntry(const wchar_t* name)
{
    // Only the exact names "." and ".." match; ".git" or "..a" is an ordinary entry.
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// The fast listing (no short names, larger fetches); systems before Windows 7
// refuse its parameters and get the classic one.
HANDLE FindFirst(const std::wstring& plainPattern, WIN32_FIND_DATAW& data)
{
    // "*.*" means every entry only where the system reads it as a plain path.
    std::wstring pattern = LiteralPath(plainPattern);
    // "D:\Data\*.*" becomes "D:\Data\*", while a mask such as "*.txt" stays as it is.
    if (pattern.size() >= 4 && pattern.compare(pattern.size() - 4, 4, L"\\*.*") == 0)
        pattern.resize(pattern.size() - 2);
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    // Other errors are not retried; they stay in GetLastError for the caller to read.
    if (find == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)
        find = FindFirstFileW(pattern.c_str(), &data);
    return find;
}

// What one level of a recursive walk passes to WalkEntry. Mask points to the caller's string,
// which must outlive the walk.
struct SWalk {
    WalkFolderCallback Callback;
    void* Context;
    const std::wstring* Mask;
};

bool WalkEntry(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context)
{
    const SWalk& walk = *static_cast<SWalk*>(context);
    if (!walk.Callback(path, data, walk.Context))
        return false;
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The mask filters folders too: with "*.txt" a subfolder is entered only if its own name
    // matches.
    return !isFolder || isLink || WalkFolder(walk.Callback, walk.Context, path, *walk.Mask, true);
}

}  // namespace

std::wstring JoinLocalPath(const std::wstring& folder, const std::wstring& name)
{
    std::wstring path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    // An empty folder also gets the backslash, so "" and "a" give "\a"; JoinPathParts exists to
    // avoid that.
    if (path.empty() || (path.back() != L'\\' && path.back() != L'/'))
        path += L'\\';
    path += name;
    return path;
}

std::wstring JoinPathParts(const std::wstring& first, const std::wstring& second)
{
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return JoinLocalPath(first, second);
}

bool ListFolderLevel(WalkFolderCallback callback, void* context, const std::wstring& folder, const std::wstring& mask,
                     DWORD& error)
{
    error = ERROR_SUCCESS;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirst(JoinLocalPath(folder, mask), data);
    if (find == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) {
            // Nothing matched, or the folder itself is missing: only the
            // folder's own attributes tell.
            const DWORD attributes = GetFileAttributesW(LiteralPath(folder).c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES)
                error = ERROR_PATH_NOT_FOUND;
            else
                error = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_DIRECTORY;
        }
        // A failed listing still returns true, since false is kept for a stop by the callback; the
        // failure is told through error.
        return true;
    }
    bool goOn = true;
    // One buffer for every entry's path: no allocation per entry.
    std::wstring path = JoinLocalPath(folder, L"");
    // The length includes the backslash: for "D:\Data" it is 8, and each entry's name is written
    // from there. The callback sees this shared buffer, so it must copy a path it wants to keep.
    const size_t folderLength = path.size();
    for (;;) {
        if (!IsDotEntry(data.cFileName)) {
            path.resize(folderLength);
            path += data.cFileName;
            if (!callback(path, data, context)) {
                // Leaves by break rather than return, so that the find handle is closed below.
                goOn = false;
                break;
            }
        }
        if (!FindNextFileW(find, &data)) {
            // Entries reported before a failure here stand; error tells that the list is
            // incomplete.
            const DWORD last = GetLastError();
            if (last != ERROR_NO_MORE_FILES)
                error = last;
            break;
        }
    }
    FindClose(find);
    return goOn;
}

bool WalkFolder(WalkFolderCallback callback, void* context, const std::wstring& folder, const std::wstring& mask,
                bool recursive)
{
    // Filled by ListFolderLevel but not passed on: callers that need the reason call that function
    // themselves.
    DWORD error = ERROR_SUCCESS;
    if (!recursive)
        return ListFolderLevel(callback, context, folder, mask, error);
    SWalk walk{callback, context, &mask};
    return ListFolderLevel(WalkEntry, &walk, folder, mask, error);
}
