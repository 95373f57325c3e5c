// A file held open by another process (qlm_file_holder) for the life of the
// object, shared with no one: no other process can read, replace or delete
// it until the object goes.
#pragma once
#include <windows.h>

#include <string>

namespace qlmtest {

class CHeldFile {
public:
    // Starts the holder and waits until it holds path; IsHeld() tells.
    explicit CHeldFile(const std::wstring& path);
    // Lets the file go and waits for the holder's end.
    ~CHeldFile();
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    bool IsHeld() const { return m_held; }

private:
    PROCESS_INFORMATION m_process = {};
    HANDLE m_release = nullptr;
    bool m_held = false;
};

}  // namespace qlmtest
