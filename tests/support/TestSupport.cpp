/*
 * Gives tests helpers for paths, environment values, whole-file reads and writes, file times and
 * temporary folders. PeerValue combines several of them: GetEnv names a folder, UnixToWindowsPath
 * converts the path, and ReadFileBytes loads the text searched for the key. TempDir creates its
 * folder on construction and deletes it through RemoveTree on destruction. File helpers report
 * failure by returning false, value lookups by returning an empty string.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qlmtest {

std::wstring UnixToWindowsPath(const std::string& unixPath)
{
    // The size passed leaves out the terminator, so n does too. "/home/a" becomes "Z:\home\a", and
    // an empty path gives "Z:".
    int n = MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), (int)unixPath.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), (int)unixPath.size(), &wide[0], n);
    for (auto& ch : wide)
        if (ch == L'/') ch = L'\\';
    return L"Z:" + wide;
}

std::string GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    // Building a std::string from null is undefined, so an unset variable reads as empty.
    return value ? value : "";
}

std::string PeerValue(const std::string& peer, const std::string& key)
{
    std::string dir = GetEnv("QLM_PEERS_DIR");
    if (dir.empty()) return "";
    std::string text;
    if (!ReadFileBytes(UnixToWindowsPath(dir + "/" + peer + ".env"), text)) return "";
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Including "=" in the comparison keeps the key PORT from matching a PORT_RSA line. The
        // first match wins.
        if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
    }
    return "";
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[65536];
    DWORD got = 0;
    // A successful read of zero bytes marks the end of the file and leaves ok true; a failed read
    // ends the loop with false.
    bool ok = true;
    while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr)) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return ok;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure too.
    bool ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok;
}

bool SetLastWriteTime(const std::wstring& path, uint64_t units)
{
    // Backup semantics let CreateFileW open folders, so their times can be set as well.
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    FILETIME time = {static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    bool ok = SetFileTime(h, nullptr, nullptr, &time) != FALSE;
    CloseHandle(h);
    return ok;
}

TempDir::TempDir()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Shared by every TempDir in the process; the process id in the name separates concurrent
    // runs. A name already taken moves on to the next number.
    static LONG counter = 0;
    for (;;) {
        wchar_t name[64];
        swprintf(name, 64, L"qlmtest-%lu-%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
        m_path = std::wstring(base) + name;
        if (CreateDirectoryW(m_path.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

TempDir::~TempDir() { RemoveTree(m_path); }

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            // A link is removed itself and never entered, so the contents of its target stay.
            bool isLink = (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isLink) {
                RemoveTree(child);
            } else {
                // DeleteFileW refuses read-only files, so the attribute is cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryW(child.c_str());
                else DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Removes only an empty folder, hence after the loop.
    RemoveDirectoryW(path.c_str());
}

}  // namespace qlmtest
