/*
 * Writes a map of relative paths to disk and reads a folder back into the same form, so that trees
 * can be compared as maps. Reading recurses level by level, and both directions rely on a trailing
 * backslash to tell a folder from a file.
 */
#include "FolderTree.h"

#include <windows.h>

#include "TestSupport.h"

namespace qlmtest {

namespace {

void ReadLevel(const std::wstring& root, const std::wstring& relative, FolderTree& tree)
{
    WIN32_FIND_DATAW data;
    std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The folder gets its own entry before the descent, so an empty one is listed too.
            tree[path + L"\\"] = std::string();
            ReadLevel(root, path, tree);
        } else {
            ReadFileBytes(root + L"\\" + path, tree[path]);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

bool WriteTree(const std::wstring& root, const FolderTree& tree)
{
    for (const auto& entry : tree) {
        std::wstring path = root + L"\\" + entry.first;
        // Every parent first; the map's order does not give them.
        for (size_t slash = path.find(L'\\', root.size() + 1); slash != std::wstring::npos;
             slash = path.find(L'\\', slash + 1))
            CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
        // A folder entry is complete by now: for "a\b\" the loop stops at both backslashes and
        // creates a, then a\b. Creating one that exists just fails, and the result is ignored.
        if (entry.first.back() != L'\\' && !WriteFileBytes(path, entry.second))
            return false;
    }
    return true;
}

FolderTree ReadTree(const std::wstring& root)
{
    FolderTree tree;
    ReadLevel(root, std::wstring(), tree);
    return tree;
}

}  // namespace qlmtest
