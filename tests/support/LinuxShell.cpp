/*
 * Runs shell scripts outside Wine's process model, where a process handle can't tell when the
 * program ends. RunLinuxShell therefore writes the script to a file in /tmp, starts it and polls
 * for a result file, then reads the output and deletes the files. Process tag and counter keep the
 * names of parallel runs apart.
 */
#include "LinuxShell.h"

#include <windows.h>

#include <cstdio>
#include <random>

#include "TestSupport.h"

namespace qlmtest {

std::string ShellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        // A single quote can't be escaped inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

const std::string& ProcessTag()
{
    static const std::string tag = [] {
        std::random_device random;
        char text[40];
        snprintf(text, sizeof text, "%lu-%08x%08x", GetCurrentProcessId(), random(), random());
        return std::string(text);
    }();
    return tag;
}

bool StartLinuxProgram(const std::string& commandLine)
{
    // Widens byte by byte, which keeps only ASCII text intact.
    std::wstring command(commandLine.begin(), commandLine.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool RunLinuxShell(const std::string& script, std::string* output, unsigned timeoutMs)
{
    static LONG counter = 0;
    const std::string base = "/tmp/qlm-shell-" + ProcessTag() + "-" +
                             std::to_string(InterlockedIncrement(&counter));
    const std::wstring done = UnixToWindowsPath(base + ".done");
    const std::wstring out = UnixToWindowsPath(base + ".out");
    // The wrapper writes the exit code last, so its presence means the end.
    const std::string wrapper = "(\n" + script + "\n) > " + base + ".out 2>&1\necho $? > " + base + ".rc\nmv " +
                                base + ".rc " + base + ".done\n";
    if (!WriteFileBytes(UnixToWindowsPath(base + ".sh"), wrapper))
        return false;
    if (!StartLinuxProgram("/bin/sh " + base + ".sh"))
        return false;
    std::string code;
    for (unsigned waited = 0; waited < timeoutMs; waited += 10) {
        // The code file appears under this name by a rename, so it is never seen half written.
        if (ReadFileBytes(done, code) && !code.empty())
            break;
        Sleep(10);
    }
    if (output)
        ReadFileBytes(out, *output);
    DeleteFileW(done.c_str());
    DeleteFileW(out.c_str());
    DeleteFileW(UnixToWindowsPath(base + ".sh").c_str());
    // The shell prints the exit code without leading zeros, so a first character of 0 means
    // exactly 0. After a timeout code is empty and the answer is false.
    return !code.empty() && code[0] == '0';
}

}  // namespace qlmtest
