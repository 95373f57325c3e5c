// The built program started from outside, from a fresh folder on the Linux
// side holding a copy of the executable (a first start each time), and ended
// with File > Exit (or ended by force) when the test is done with it.
#pragma once
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "ProgramResourceIds.h"
#include "SettingsDialogTestSupport.h"
#include "controls/WindowTestSupport.h"

namespace startedtest {

const wchar_t kTitle[] = L"Quillmere Portable";
// How long a started program may take to show its main window.
const DWORD kStartTimeout = 60000;

// The program the build made, beside the test programs' folder.
inline std::wstring BuiltProgram()
{
    wchar_t szSelf[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, szSelf, MAX_PATH);
    std::wstring strPath = szSelf;
    for (int i = 0; i < 3; i++)
        strPath = strPath.substr(0, strPath.find_last_of(L"\\/"));
    return strPath + L"\\bin\\Quillmere.exe";
}

// A fresh folder with a copy of the program, on the Linux side.
struct ProgramFolder {
    ProgramFolder() { copied = ::CopyFileW(BuiltProgram().c_str(), Exe().c_str(), FALSE) != FALSE; }
    std::wstring Exe() const { return folder.WindowsPath("Quillmere.exe"); }
    std::wstring Settings() const { return folder.WindowsPath("settings.dat"); }
    std::string UnixSettings() const { return folder.unixPath + "/settings.dat"; }
    std::string Query(const std::string& sql) const { return settingstest::QueryFromOutside(UnixSettings(), sql); }
    settingstest::LinuxFolder folder;
    bool copied = false;
};

// One started program; ended (and waited for) with the object.
struct Started {
    Started(const std::wstring& strExe, const wchar_t* pszArguments)
    {
        std::wstring strCommand = L"\"" + strExe + L"\"";
        if (pszArguments != nullptr)
            strCommand += std::wstring(L" ") + pszArguments;
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        // Seen twice on a test machine: the first start of a test program
        // refused at once while later ones went; the reason says where to
        // look, and one more try a moment later is what a user would do.
        for (int attempt = 0; attempt < 2 && !bStarted; ++attempt) {
            if (attempt > 0)
                ::Sleep(1000);
            bStarted =
                ::CreateProcessW(strExe.c_str(), &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi) != FALSE;
            if (!bStarted)
                std::fprintf(stderr, "the program did not start: CreateProcess error %lu\n", ::GetLastError());
        }
    }
    ~Started()
    {
        if (!bStarted)
            return;
        if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
            if (HWND hWnd = Window())
                ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
            if (::WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0)
                ::TerminateProcess(pi.hProcess, 9);
        }
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    bool Owns(HWND hWnd) const
    {
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(hWnd, &dwProcess);
        return dwProcess == pi.dwProcessId;
    }
    // The process's main window, once it exists (and, when asked, is
    // shown); null after the time.
    HWND Window(DWORD dwTimeout = 0, bool bShown = false) const
    {
        const DWORD dwStart = ::GetTickCount();
        for (;;) {
            for (HWND hWnd = ::FindWindowExW(NULL, NULL, NULL, kTitle); hWnd != NULL;
                 hWnd = ::FindWindowExW(NULL, hWnd, NULL, kTitle))
                if (Owns(hWnd) && (!bShown || ::IsWindowVisible(hWnd)))
                    return hWnd;
            if (::GetTickCount() - dwStart >= dwTimeout)
                return NULL;
            controlstest::PumpFor(50);
        }
    }
    bool Ended(DWORD dwTimeout) const { return ::WaitForSingleObject(pi.hProcess, dwTimeout) == WAIT_OBJECT_0; }
    // Whether the program has finished starting: its thread has first come
    // to wait for input with nothing left in its queue.
    bool StartedUp(DWORD dwTimeout) const { return ::WaitForInputIdle(pi.hProcess, dwTimeout) == 0; }
    DWORD ExitCode() const
    {
        DWORD dwCode = 1;
        ::GetExitCodeProcess(pi.hProcess, &dwCode);
        return dwCode;
    }
    // Ends the program with File > Exit; its exit code.
    DWORD Exit()
    {
        HWND hWnd = Window();
        if (hWnd != NULL)
            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
        return Ended(30000) ? ExitCode() : 259;
    }
    PROCESS_INFORMATION pi = {};
    bool bStarted = false;
};

}  // namespace startedtest
