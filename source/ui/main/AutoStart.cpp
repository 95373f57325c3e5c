/*
 * Reads, writes and deletes the current user's Run value that starts the program at logon. Each
 * function opens the key itself and closes it again, so they share no state and need no order. The
 * bool functions reduce the outcome to yes or no, while the long ones keep the registry's code.
 */
#include "AutoStart.h"

#include <windows.h>

#include <string>

namespace {

const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kValueName[] = L"Quillmere";
const DWORD kBufferBytes = 4096;

}  // namespace

bool IsAutoStartEnabled()
{
    HKEY hKey = nullptr;
    // This call creates a missing key, so on a fresh profile it is the value query that answers
    // no.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_READ, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return false;
    BYTE buffer[kBufferBytes];
    DWORD dwSize = sizeof buffer;
    DWORD dwType = 0;
    LONG lResult = ::RegQueryValueExW(hKey, kValueName, nullptr, &dwType, buffer, &dwSize);
    ::RegCloseKey(hKey);
    // Only the read's success counts; the stored path is not compared with this program's. Data
    // beyond 4096 bytes fails with ERROR_MORE_DATA and gives false.
    return lResult == ERROR_SUCCESS;
}

bool EnableAutoStart() { return WriteAutoStartValue() == ERROR_SUCCESS; }

long WriteAutoStartValue()
{
    wchar_t szPath[4096] = {};
    ::GetModuleFileNameW(nullptr, szPath, 4096);
    std::wstring strValue = L"\"";
    strValue += szPath;
    strValue += L"\" h";
    // The text is cut to the 4096-byte buffer the value is read into.
    const size_t nMaxChars = kBufferBytes / sizeof(wchar_t) - 1;
    // The limit is 4096 / 2 - 1 = 2047 characters, which leaves room for the terminating null.
    if (strValue.size() > nMaxChars)
        strValue.resize(nMaxChars);
    HKEY hKey = nullptr;
    LONG lResult =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // The size is in bytes and includes the terminating null, as REG_SZ data requires.
    lResult = ::RegSetValueExW(hKey, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                               DWORD((strValue.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return lResult;
}

bool DisableAutoStart()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return false;
    LONG lResult = ::RegDeleteValueW(hKey, kValueName);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

long DeleteAutoStartValue()
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &hKey);
    if (lResult == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;  // no key, no value
    if (lResult != ERROR_SUCCESS)
        return lResult;
    lResult = ::RegDeleteValueW(hKey, kValueName);
    ::RegCloseKey(hKey);
    // A value that is already gone counts as deleted, unlike in DisableAutoStart.
    return lResult == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : lResult;
}
