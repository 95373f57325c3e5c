// What the benchmark programs share: a clock and their wide arguments.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Seconds on the performance counter.
inline double BenchNow()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The program's arguments after its name, as wide text.
inline std::vector<std::wstring> BenchArguments()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    LocalFree(argv);
    return arguments;
}
