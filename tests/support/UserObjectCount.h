// How many USER objects (windows, menus, icons and cursors) this process
// holds, for tests that prove windows free what they create: count after a
// warm-up round, run the code many times, count again.
#pragma once
#include <windows.h>
#include <ostream>

namespace qlmtest {

namespace usercount {

// USER handles are even indexes from 0x20 up; a handle whose upper 16 bits
// are 0 is accepted for any generation of the object (Windows and Wine).
constexpr UINT_PTR kFirstHandle = 0x20;
constexpr UINT_PTR kLastHandle = 0xFFFE;

}  // namespace usercount

struct UserObjectCounts {
    int nWindows = 0;
    int nMenus = 0;
    int nIcons = 0;  // icons and cursors
    int Total() const { return nWindows + nMenus + nIcons; }
    bool operator==(const UserObjectCounts& other) const
    {
        return nWindows == other.nWindows && nMenus == other.nMenus && nIcons == other.nIcons;
    }
    bool operator!=(const UserObjectCounts& other) const { return !(*this == other); }
};

// The live USER objects of this process, by kind. GetGuiResources would
// answer this on Windows, but answers 0 under Wine, so every handle index is
// asked instead (about a second for the walk). Windows of other processes
// are not counted.
inline UserObjectCounts CountUserObjects()
{
    UserObjectCounts counts;
    const DWORD dwProcess = ::GetCurrentProcessId();
    for (UINT_PTR index = usercount::kFirstHandle; index <= usercount::kLastHandle; index += 2) {
        HWND hWnd = (HWND)index;
        if (::IsWindow(hWnd)) {
            DWORD dwOwner = 0;
            ::GetWindowThreadProcessId(hWnd, &dwOwner);
            counts.nWindows += dwOwner == dwProcess;
            continue;
        }
        if (::IsMenu((HMENU)index)) {
            counts.nMenus++;
            continue;
        }
        ICONINFO info = {};
        if (::GetIconInfo((HICON)index, &info)) {
            // GetIconInfo hands out copies of the icon's bitmaps.
            if (info.hbmColor != NULL)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != NULL)
                ::DeleteObject(info.hbmMask);
            counts.nIcons++;
        }
    }
    return counts;
}

// The total of CountUserObjects.
inline int CountUserObjectsTotal() { return CountUserObjects().Total(); }

}  // namespace qlmtest

namespace qlmtest {
// Counts print as their three numbers in failure messages.
inline void PrintTo(const UserObjectCounts& counts, std::ostream* os)
{
    *os << "{windows " << counts.nWindows << ", menus " << counts.nMenus << ", icons " << counts.nIcons << "}";
}
}  // namespace qlmtest
