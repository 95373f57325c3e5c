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

namespace usercount {

struct WindowTally {
    DWORD dwProcess;
    int n;
};

inline BOOL CALLBACK CountDescendant(HWND, LPARAM lParam)
{
    ++((WindowTally*)lParam)->n;
    return TRUE;
}

// A window of this process and all its descendants.
inline void CountWindowTree(HWND hWnd, WindowTally& tally)
{
    DWORD dwOwner = 0;
    ::GetWindowThreadProcessId(hWnd, &dwOwner);
    if (dwOwner != tally.dwProcess)
        return;
    tally.n++;
    ::EnumChildWindows(hWnd, &CountDescendant, (LPARAM)&tally);
}

inline BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    CountWindowTree(hWnd, *(WindowTally*)lParam);
    return TRUE;
}

}  // namespace usercount

// The windows of this process: top-level and message-only windows with all
// their descendants. Asking every handle index with IsWindow gives the same
// number (the support test checks it) but takes a second or more, since each
// index that is no window of ours costs a call into the server.
inline int CountProcessWindows()
{
    usercount::WindowTally tally = {::GetCurrentProcessId(), 0};
    ::EnumWindows(&usercount::CountTopLevel, (LPARAM)&tally);
    for (HWND hWnd = ::FindWindowExW(HWND_MESSAGE, NULL, NULL, NULL); hWnd != NULL;
         hWnd = ::FindWindowExW(HWND_MESSAGE, hWnd, NULL, NULL))
        usercount::CountWindowTree(hWnd, tally);
    return tally.n;
}

// The same count by asking IsWindow for every handle index (slow).
inline int CountProcessWindowsByHandleWalk()
{
    int n = 0;
    const DWORD dwProcess = ::GetCurrentProcessId();
    for (UINT_PTR index = usercount::kFirstHandle; index <= usercount::kLastHandle; index += 2) {
        HWND hWnd = (HWND)index;
        if (!::IsWindow(hWnd))
            continue;
        DWORD dwOwner = 0;
        ::GetWindowThreadProcessId(hWnd, &dwOwner);
        n += dwOwner == dwProcess;
    }
    return n;
}

// The live USER objects of this process, by kind. GetGuiResources would
// answer this on Windows, but answers 0 under Wine: menus and icons (or
// cursors) are found by asking IsMenu and GetIconInfo for every handle index,
// windows by enumerating them.
inline UserObjectCounts CountUserObjects()
{
    UserObjectCounts counts;
    counts.nWindows = CountProcessWindows();
    for (UINT_PTR index = usercount::kFirstHandle; index <= usercount::kLastHandle; index += 2) {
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

// Counts print as their three numbers in failure messages.
inline void PrintTo(const UserObjectCounts& counts, std::ostream* os)
{
    *os << "{windows " << counts.nWindows << ", menus " << counts.nMenus << ", icons " << counts.nIcons << "}";
}
}  // namespace qlmtest
