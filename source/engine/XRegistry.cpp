/*
 * Holds one registry key and reads or writes its string and DWORD values. Open has to succeed
 * first; without a key the value methods return false and do not call the registry. The read
 * methods change the caller's variable only on success, so a default put there beforehand survives
 * a failure.
 */
#include "XRegistry.h"

#include <vector>

LONG CXRegistry::Open(HKEY root, const wchar_t* subKey, REGSAM access, bool create)
{
    // The old key goes first, so a failed Open leaves the object closed.
    Close();
    HKEY key = nullptr;
    LONG rc = create ? RegCreateKeyExW(root, subKey, 0, nullptr, 0, access, nullptr, &key, nullptr)
                     : RegOpenKeyExW(root, subKey, 0, access, &key);
    if (rc == ERROR_SUCCESS)
        m_key = key;
    return rc;
}

void CXRegistry::Close()
{
    if (m_key) {
        RegCloseKey(m_key);
        m_key = nullptr;
    }
}

bool CXRegistry::ReadString(const wchar_t* name, std::wstring& value) const
{
    if (!m_key)
        return false;
    DWORD type = 0, bytes = 0;
    // This call only asks for type and size; the data follows in a second call, which fails if the
    // value has grown in between.
    if (RegQueryValueExW(m_key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    // One spare character: a stored value need not be terminated.
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes) !=
        ERROR_SUCCESS)
        return false;
    // Copies up to the first null character. Variables in a REG_EXPAND_SZ text are not expanded.
    value.assign(data.data());
    return true;
}

bool CXRegistry::WriteString(const wchar_t* name, const std::wstring& value)
{
    if (!m_key)
        return false;
    // The size is in bytes and counts the terminator: "abc" gives 8.
    DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool CXRegistry::ReadDword(const wchar_t* name, DWORD& value) const
{
    if (!m_key)
        return false;
    // The size limits the read to 4 bytes; a longer value fails.
    DWORD type = 0, data = 0, bytes = sizeof(data);
    if (RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    value = data;
    return true;
}

bool CXRegistry::WriteDword(const wchar_t* name, DWORD value)
{
    return m_key && RegSetValueExW(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                        ERROR_SUCCESS;
}

bool CXRegistry::DeleteValue(const wchar_t* name)
{
    return m_key && RegDeleteValueW(m_key, name) == ERROR_SUCCESS;
}
