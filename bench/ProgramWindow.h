// For the benchmarks that start Quillmere.exe: its main window, and the
// command that ends it.
#pragma once
#include <windows.h>

#include <cwchar>

// File > Exit.
const UINT kProgramFileExit = 32782;

// The main window ("Quillmere Portable") of the process; null while it has
// none.
inline HWND ProgramMainWindow(DWORD pid)
{
    struct SFind {
        DWORD Pid;
        HWND Window;
    } find{pid, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            SFind& find = *reinterpret_cast<SFind*>(lParam);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t title[64] = {};
            ::GetWindowTextW(window, title, 64);
            if (owner != find.Pid || wcscmp(title, L"Quillmere Portable") != 0)
                return TRUE;
            find.Window = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.Window;
}
