// Drive letters of a test's own in its Wine prefix, made through Wine's mount
// manager the way Wine's own drive configuration does it (a folder of this
// machine becomes the root of a removable, fixed or RAM drive; its label comes
// from a ".windows-label" file in that folder).
#pragma once
#include <windows.h>

#include <string>

namespace qlmtest {

// The path of this machine behind a Wine path; empty outside Wine.
std::string UnixPathOf(const std::wstring& windowsPath);

// Test cases run as parallel processes of one prefix: hold this while picking
// and using drive letters, so that one test at a time defines them.
class DriveLettersLock {
public:
    DriveLettersLock();
    ~DriveLettersLock();
    DriveLettersLock(const DriveLettersLock&) = delete;
    DriveLettersLock& operator=(const DriveLettersLock&) = delete;
    bool Held() const { return m_held; }

private:
    HANDLE m_mutex = nullptr;
    bool m_held = false;
};

// The first free letter from P on, pointing at folder; removed again at the
// end. Letter() is 0 when no letter could be defined.
class TestDrive {
public:
    TestDrive(const std::wstring& folder, UINT type);
    ~TestDrive();
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;
    wchar_t Letter() const { return m_letter; }
    std::wstring Root() const { return std::wstring(1, m_letter) + L":\\"; }

private:
    wchar_t m_letter = 0;
};

}  // namespace qlmtest
