/*
 * Keeps a list of paths, oldest first. The password is taken out before comparing, so paths that
 * differ only in it share one entry.
 */
#include "RecentPathList.h"

#include <windows.h>

#include "LocationPassword.h"

namespace {

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

void AddRecentPath(std::vector<std::wstring>& list, const std::wstring& typed)
{
    const std::wstring path = WithoutLocationPassword(typed);
    for (const std::wstring& entry : list)
        if (SameTextIgnoringCase(entry, path))
            return;
    list.push_back(path);
    // With 21 entries the difference is 1, so only the first goes.
    if (list.size() > kMaxRecentPaths)
        list.erase(list.begin(), list.begin() + (list.size() - kMaxRecentPaths));
}
