// Folders and changes on the Unix side of Wine for the watcher tests: a folder
// below /tmp (reached through the Z: drive), and Linux programs that change it
// from outside Wine altogether.
#pragma once
#include <windows.h>

#include <string>

#include "LinuxShell.h"
#include "TestSupport.h"

using qlmtest::StartLinuxProgram;

class UnixTempDir {
public:
    // The counter keeps two folders made within one clock tick apart: one
    // folder's clean-up must never remove another's.
    UnixTempDir()
        : m_unixPath("/tmp/qlm-watch-" + qlmtest::ProcessTag() + "-" + std::to_string(GetTickCount()) +
                     "-" + std::to_string(NextNumber())),
          m_path(qlmtest::UnixToWindowsPath(m_unixPath))
    {
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    // Removed from the Linux side: the tests leave links there (dangling,
    // or pointing at themselves) that Wine cannot remove.
    ~UnixTempDir() { qlmtest::RunLinuxShell("rm -rf " + qlmtest::ShellQuote(m_unixPath)); }
    UnixTempDir(const UnixTempDir&) = delete;
    UnixTempDir& operator=(const UnixTempDir&) = delete;

    const std::string& UnixPath() const { return m_unixPath; }
    const std::wstring& Path() const { return m_path; }

private:
    static unsigned NextNumber()
    {
        static volatile LONG counter = 0;
        return static_cast<unsigned>(InterlockedIncrement(&counter));
    }

    std::string m_unixPath;
    std::wstring m_path;
};

// Makes a symbolic link from the Linux side (ln -s target unixLink) and waits
// until Wine sees it under windowsLink. False when it never appears.
inline bool MakeLinuxLink(const std::string& target, const std::string& unixLink, const std::wstring& windowsLink)
{
    if (!qlmtest::StartLinuxProgram("/bin/ln -s " + target + " " + unixLink))
        return false;
    for (int i = 0; i < 200 && GetFileAttributesW(windowsLink.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(10);
    return GetFileAttributesW(windowsLink.c_str()) != INVALID_FILE_ATTRIBUTES;
}
