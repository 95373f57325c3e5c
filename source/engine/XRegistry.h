// Owner of one open registry key; the key is closed with the owner.
#pragma once
#include <windows.h>

#include <string>

class CXRegistry {
public:
    CXRegistry() = default;
    ~CXRegistry() { Close(); }
    CXRegistry(const CXRegistry&) = delete;
    CXRegistry& operator=(const CXRegistry&) = delete;

    // Opens (or with create, creates) root\subKey; ERROR_SUCCESS on success.
    LONG Open(HKEY root, const wchar_t* subKey, REGSAM access = KEY_READ, bool create = false);
    void Close();

    HKEY Key() const { return m_key; }
    bool IsOpen() const { return m_key != nullptr; }

    bool ReadString(const wchar_t* name, std::wstring& value) const;
    bool WriteString(const wchar_t* name, const std::wstring& value);
    bool ReadDword(const wchar_t* name, DWORD& value) const;
    bool WriteDword(const wchar_t* name, DWORD value);
    bool DeleteValue(const wchar_t* name);

private:
    HKEY m_key = nullptr;
};
