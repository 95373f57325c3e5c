// Starts Quillmere.exe in two folders in turn and measures the time from the
// process's start until its window is visible with all its tabs: the folder
// with many tasks against an empty folder (whose settings.dat is removed
// before each start). Each run ends the program with File > Exit.
// usage: bench_startup <full folder> <tasks> <empty folder> <runs>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ProgramWindow.h"

namespace {

const int kTabAreaId = 0x7FFE;

BOOL CALLBACK FindTabArea(HWND hWnd, LPARAM lParam)
{
    if (::GetDlgCtrlID(hWnd) == kTabAreaId) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The pages of the tab area: its child frames (the tab strip excepted).
int PageCount(HWND hFrame)
{
    HWND hTabs = nullptr;
    ::EnumChildWindows(hFrame, FindTabArea, (LPARAM)&hTabs);
    if (hTabs == nullptr)
        return 0;
    int nCount = 0;
    for (HWND h = ::GetWindow(hTabs, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t szClass[64] = {};
        ::GetClassNameW(h, szClass, 64);
        nCount += wcsncmp(szClass, L"Afx", 3) == 0 ? 1 : 0;
    }
    return nCount;
}

// Seconds until the window shows with at least nPages pages; -1 on failure.
double TimeStart(const std::wstring& strFolder, int nPages)
{
    const std::wstring strExe = strFolder + L"\\Quillmere.exe";
    std::wstring strCommand = L"\"" + strExe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    LARGE_INTEGER frequency, start, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessW(strExe.c_str(), &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, strFolder.c_str(), &si,
                          &pi))
        return -1;
    ::WaitForInputIdle(pi.hProcess, 60000);
    double dSeconds = -1;
    HWND hWnd = nullptr;
    for (int i = 0; i < 60000 && ::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT; ++i) {
        hWnd = ProgramMainWindow(pi.dwProcessId);
        if (hWnd != nullptr && ::IsWindowVisible(hWnd) && PageCount(hWnd) >= nPages) {
            ::QueryPerformanceCounter(&now);
            dSeconds = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
            break;
        }
        ::Sleep(1);
    }
    if (hWnd != nullptr)
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(kProgramFileExit, 0), 0);
    if (::WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 9);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dSeconds;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_startup <full folder> <tasks> <empty folder> <runs>\n");
        return 2;
    }
    const std::wstring strFull = argv[1], strEmpty = argv[3];
    const int nTasks = _wtoi(argv[2]);
    const int nRuns = std::max(1, _wtoi(argv[4]));
    std::vector<double> full, empty;
    for (int nRun = 0; nRun < nRuns; ++nRun) {
        ::DeleteFileW((strEmpty + L"\\settings.dat").c_str());
        const double dEmpty = TimeStart(strEmpty, 2);
        const double dFull = TimeStart(strFull, std::min(nTasks, 80));
        if (dEmpty < 0 || dFull < 0) {
            std::printf("startup: a start failed (empty %.3f, full %.3f)\n", dEmpty, dFull);
            return 1;
        }
        std::printf("run %d: %d tasks %.3f s, empty %.3f s\n", nRun + 1, nTasks, dFull, dEmpty);
        full.push_back(dFull);
        empty.push_back(dEmpty);
    }
    const double dBestFull = *std::min_element(full.begin(), full.end());
    const double dBestEmpty = *std::min_element(empty.begin(), empty.end());
    std::printf("best: %d tasks %.3f s, empty %.3f s\n", nTasks, dBestFull, dBestEmpty);
    std::printf("startup-%d: %.2f (ours vs an empty-settings start)\n", nTasks, dBestFull / dBestEmpty);
    return 0;
}
