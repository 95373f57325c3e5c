// Small helpers shared by the test programs that run under Wine.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

namespace qlmtest {

// A Unix path of this machine ("/tmp/x") as Wine sees it ("Z:\tmp\x").
std::wstring UnixToWindowsPath(const std::string& unixPath);

// An environment variable as UTF-8 text; empty when it is not set.
std::string GetEnv(const char* name);

// The value KEY of a loopback peer, read from "<QLM_PEERS_DIR>/<peer>.env"
// (lines KEY=VALUE written by the peer's start script). Empty when missing.
std::string PeerValue(const std::string& peer, const std::string& key);

// Reads or writes a whole file as bytes; Read returns false when it can't.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Sets a file's or folder's last-write time (100 ns units since 1601, UTC).
bool SetLastWriteTime(const std::wstring& path, uint64_t units);

// A fresh folder below the temporary folder, removed with all its content
// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// Deletes a folder tree (files first, read-only ones too). Missing is fine.
void RemoveTree(const std::wstring& path);

}  // namespace qlmtest
