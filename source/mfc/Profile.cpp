// CWinApp profile settings, kept in the registry under HKEY_CURRENT_USER.
#include "AfxWinApp.h"
#include <stdlib.h>

// Stores integers and strings as registry values at Software\key\profile\section, where the key
// part is left out if none is set. SetRegistryKey picks that key and, if no profile name exists
// yet, copies the application name into it. The profile functions reach their section through
// GetSectionKey and GetAppRegistryKey, opening the path afresh on each call and closing it before
// they return. Both openers create what is absent, so even a read can leave an empty section key
// behind. The stored key name is a heap copy released with free, so it must come from the C
// runtime heap or be NULL.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = lpszRegistryKey != NULL ? _wcsdup(lpszRegistryKey) : NULL;
    if (m_pszProfileName == NULL && m_pszAppName != NULL)
        m_pszProfileName = _wcsdup(m_pszAppName);
}

// A string resource that fails to load leaves the current key name untouched.
void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    if (strKey.LoadString(nIDRegistryKey))
        SetRegistryKey(strKey);
}

// The caller owns the returned key and must close it. With key "Acme" and profile "Editor" the
// path is Software\Acme\Editor. An empty profile name is refused, since the path would then name a
// level shared with other programs.
HKEY CWinApp::GetAppRegistryKey()
{
    LPCTSTR pszProfile = m_pszProfileName != NULL ? m_pszProfileName : m_pszAppName;
    if (pszProfile == NULL || pszProfile[0] == L'\0')
        return NULL;
    CString strPath(L"Software\\");
    if (m_pszRegistryKey != NULL && m_pszRegistryKey[0] != L'\0') {
        strPath += m_pszRegistryKey;
        strPath += L'\\';
    }
    strPath += pszProfile;
    HKEY hKey = NULL;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, strPath, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                          &hKey, NULL) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

// The application key is needed just to open the section below it, so it is closed whether or not
// that succeeds; the caller closes the section key.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == NULL)
        return NULL;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    HKEY hSectionKey = NULL;
    LONG nResult = ::RegCreateKeyExW(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                     NULL, &hSectionKey, NULL);
    ::RegCloseKey(hAppKey);
    return nResult == ERROR_SUCCESS ? hSectionKey : NULL;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL)
        return (UINT)nDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD cbData = sizeof(dwValue);
    LONG nResult = ::RegQueryValueExW(hKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &cbData);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as missing, so the default is returned in place of
    // partly filled data.
    if (nResult != ERROR_SUCCESS || dwType != REG_DWORD || cbData != sizeof(dwValue))
        return (UINT)nDefault;
    return (UINT)dwValue;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL)
        return FALSE;
    DWORD dwValue = (DWORD)nValue;
    LONG nResult = ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strDefault(lpszDefault);
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL)
        return strDefault;
    DWORD dwType = 0;
    DWORD cbData = 0;
    // With no buffer this call yields just the type and the size in bytes, which sets the buffer
    // length below.
    LONG nResult = ::RegQueryValueExW(hKey, lpszEntry, NULL, &dwType, NULL, &cbData);
    CString strValue;
    if (nResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // The stored data need not end with a terminator: read into a buffer
        // one character longer and cut at the first NUL.
        int nChars = (int)(cbData / sizeof(WCHAR));
        LPWSTR pBuffer = strValue.GetBuffer(nChars + 1);
        ZeroMemory(pBuffer, (nChars + 1) * sizeof(WCHAR));
        nResult = ::RegQueryValueExW(hKey, lpszEntry, NULL, &dwType, (LPBYTE)pBuffer, &cbData);
        pBuffer[nChars] = L'\0';
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hKey);
    // This also covers a failed second read, for example when the value grew between the two
    // calls.
    if (nResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return strDefault;
    return strValue;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszSection == NULL)
        return FALSE;
    // No entry name means the whole section goes, with everything below it. It is deleted from the
    // application key, because opening the section first would create it.
    if (lpszEntry == NULL) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL)
            return FALSE;
        LONG nResult = ::RegDeleteTreeW(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return nResult == ERROR_SUCCESS || nResult == ERROR_FILE_NOT_FOUND;
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == NULL)
        return FALSE;
    LONG nResult;
    // A NULL value deletes the entry; one that is already absent counts as success.
    if (lpszValue == NULL) {
        nResult = ::RegDeleteValueW(hKey, lpszEntry);
        if (nResult == ERROR_FILE_NOT_FOUND)
            nResult = ERROR_SUCCESS;
    } else {
        // The size is in bytes and includes the terminator: "abc" is stored as (3 + 1) * 2 = 8
        // bytes.
        nResult = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   (DWORD)((wcslen(lpszValue) + 1) * sizeof(WCHAR)));
    }
    ::RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}
