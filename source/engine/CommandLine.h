// Runs a task's command-before or command-after line.
#pragma once
#include <windows.h>

#include <string>

// Splits a command line into the program (the leading token; double quotes
// around it are removed) and the rest as its parameters (leading blanks
// removed). Only the leading token is ever taken as the program, so quotes
// later in the line stay part of the parameters.
void SplitCommandLine(const std::wstring& commandLine, std::wstring& program, std::wstring& parameters);

// Asks the shell to open the program of the command line with the rest as
// its parameters, shown normally. With wait, returns only when the program
// has ended or cancelEvent (may be null) is set; a program the shell hands to
// an already running process cannot be waited for. False when nothing could
// be started (empty line, unknown program).
bool ExecuteCommandLine(const std::wstring& commandLine, bool wait = false, HANDLE cancelEvent = nullptr);
