#include "WalkFolder.h"

bool WalkFolder(WalkFolderCallback callback, void* context, const std::wstring& folder, const std::wstring& mask,
                bool recursive)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\" + mask).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    bool goOn = true;
    do {
        if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0)
            continue;
        const std::wstring path = folder + L"\\" + data.cFileName;
        if (!callback(path, data, context)) {
            goOn = false;
            break;
        }
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (recursive && isFolder && !isLink && !WalkFolder(callback, context, path, mask, recursive)) {
            goOn = false;
            break;
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return goOn;
}
