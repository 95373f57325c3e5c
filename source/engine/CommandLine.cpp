/*
 * Cuts a command line into program and parameters and hands both to the Windows shell.
 * ExecuteCommandLine splits first and gives up on an empty program. It then fills a
 * SHELLEXECUTEINFOW with pointers into its two local strings, which therefore have to live until
 * ShellExecuteExW returns. A process handle is asked for only with wait, and is closed once the
 * waiting ends.
 */
#include "CommandLine.h"

#include <shellapi.h>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

void SplitCommandLine(const std::wstring& commandLine, std::wstring& program, std::wstring& parameters)
{
    program.clear();
    parameters.clear();
    size_t start = 0;
    while (start < commandLine.size() && IsBlank(commandLine[start]))
        ++start;
    if (start == commandLine.size())
        return;
    size_t rest;
    if (commandLine[start] == L'"') {
        const size_t close = commandLine.find(L'"', start + 1);
        // Without a closing quote everything after the opening one becomes the program, and the
        // parameters stay empty.
        if (close == std::wstring::npos) {
            program = commandLine.substr(start + 1);
            return;
        }
        program = commandLine.substr(start + 1, close - start - 1);
        rest = close + 1;
    } else {
        size_t end = start;
        while (end < commandLine.size() && !IsBlank(commandLine[end]))
            ++end;
        program = commandLine.substr(start, end - start);
        rest = end;
    }
    while (rest < commandLine.size() && IsBlank(commandLine[rest]))
        ++rest;
    parameters = commandLine.substr(rest);
}

bool ExecuteCommandLine(const std::wstring& commandLine, bool wait, HANDLE cancelEvent)
{
    std::wstring program, parameters;
    SplitCommandLine(commandLine, program, parameters);
    if (program.empty())
        return false;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | (wait ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info))
        return false;
    if (info.hProcess) {
        // Either handle ends the wait. After a cancel the program keeps running, and the result is
        // still true because the start itself succeeded.
        HANDLE waits[2] = {info.hProcess, cancelEvent};
        WaitForMultipleObjects(cancelEvent ? 2 : 1, waits, FALSE, INFINITE);
        CloseHandle(info.hProcess);
    }
    return true;
}
