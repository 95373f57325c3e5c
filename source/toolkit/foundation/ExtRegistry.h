// The registry archiver: the bytes of an in-memory file kept in the registry
// as 16-byte binary lines in sub-keys of 128 lines, with a size value and an
// integrity text over the bytes. Everything read back is checked before use,
// and the caller's file changes only after the integrity text matched.
#pragma once
#include <afx.h>
#include "AfxFile.h"
#include "AfxString.h"

// The integrity accumulator over the archived bytes.
class CExtIntegrityCheckSum {
public:
    CExtIntegrityCheckSum() = default;
    virtual ~CExtIntegrityCheckSum() = default;

    void Update(const BYTE* pData, size_t nSize);
    // The four accumulators as sixteen upper-case byte values, blank-separated.
    CString GetText() const;
    // Length of the text in characters, without the terminator.
    enum { textLength = 47 };

    int m_nIndex = 0;
    DWORD m_arrAccumulators[4] = {0, 0, 0, 0};
};

// Owner of one open registry key; the archive operations are static.
class CExtRegistry {
public:
    CExtRegistry() = default;
    explicit CExtRegistry(HKEY hKey) : m_hKey(hKey) {}
    virtual ~CExtRegistry() { Close(); }
    void Close()
    {
        if (m_hKey != NULL)
            ::RegCloseKey(m_hKey);
        m_hKey = NULL;
    }
    HKEY m_hKey = NULL;

    static CString BuildArchiveKeyPath(LPCWSTR pszSection, LPCWSTR pszProfile, LPCWSTR pszCompany,
                                       LPCWSTR pszProduct);
    // Writes the whole file under the profile's "CommandManager" section.
    static bool SaveToRegistry(CFile& file, LPCWSTR pszCompany, LPCWSTR pszProduct, LPCWSTR pszProfile,
                               HKEY hKeyRoot = HKEY_CURRENT_USER, bool bThrow = false);
    // Appends the stored bytes to the file and rewinds it, only when every
    // value checked out and the integrity text matched.
    static bool LoadFromRegistry(CFile& file, LPCWSTR pszCompany, LPCWSTR pszProduct, LPCWSTR pszProfile,
                                 HKEY hKeyRoot = HKEY_CURRENT_USER, bool bThrow = false);
    // Deletes every sub-key of an open key, deepest first.
    static bool DeleteKeyTree(HKEY hKey);
    // Reads a text value into a buffer of nCapacity characters, terminated.
    static bool ReadRegistryString(HKEY hKey, LPCWSTR pszSubKey, LPCWSTR pszValue, LPWSTR pszBuffer,
                                   ULONG nCapacity);

    static const WCHAR* const g_pszSection; // "CommandManager"
};
