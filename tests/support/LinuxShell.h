// Runs a shell script on the Linux side of Wine and waits for its end: tests
// use it to lay out files on a loopback server's own file system as the
// server's user (owner, links, times) and to look at them from outside.
#pragma once
#include <string>

namespace qlmtest {

// Starts a Linux program (Wine runs ELF executables natively). The handle
// Wine gives back does not wait for the program: false only when it could
// not be started.
bool StartLinuxProgram(const std::string& commandLine);

// Runs script with /bin/sh; true when it exited with 0 within the time. Its
// standard output is returned through output when given.
bool RunLinuxShell(const std::string& script, std::string* output = nullptr, unsigned timeoutMs = 60000);

// The text as one shell word ('...' with inner quotes escaped).
std::string ShellQuote(const std::string& text);

// A name part no other test process running now has, for files in the
// shared /tmp: Windows process ids repeat between test programs that run
// side by side under different Wine servers.
const std::string& ProcessTag();

}  // namespace qlmtest
