/*
 * Loads DLLs from the system folder and lets a source object choose between that folder, one given
 * file and nothing. Load turns the choice into a module handle, while GetComCtl32Version asks the
 * comctl32 already in the process unless WithComCtl32Version set an answer.
 */
#include "ExtSystemLibrary.h"

#include <shlwapi.h>

HMODULE ExtLoadSystemLibrary(LPCWSTR strFileName)
{
    HMODULE hModule = ::LoadLibraryExW(strFileName, NULL, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Only ERROR_INVALID_PARAMETER leads to the second try; any other failure, such as a missing
    // file, is final.
    if (hModule != NULL || ::GetLastError() != ERROR_INVALID_PARAMETER)
        return hModule;
    // A system without the search flags (Windows 7 before its loader
    // update): name the file in the system folder instead.
    WCHAR strPath[MAX_PATH];
    const UINT nLength = ::GetSystemDirectoryW(strPath, MAX_PATH);
    // The folder, the backslash, the name and the ending null must fit MAX_PATH: 19 characters of
    // C:\Windows\System32, 1 and 11 of uxtheme.dll make 31. A folder too long for the buffer is
    // refused too, as the call then returns the size it needs.
    if (nLength == 0 || nLength + 1 + ::lstrlenW(strFileName) >= MAX_PATH)
        return NULL;
    std::wstring path(strPath, nLength);
    path += L'\\';
    path += strFileName;
    return ::LoadLibraryExW(path.c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}

CExtSystemLibrarySource CExtSystemLibrarySource::Nothing()
{
    CExtSystemLibrarySource source;
    source.m_eFrom = fromNothing;
    return source;
}

CExtSystemLibrarySource CExtSystemLibrarySource::File(LPCWSTR strPath)
{
    CExtSystemLibrarySource source;
    source.m_eFrom = fromFile;
    source.m_strPath = strPath != NULL ? strPath : L"";
    return source;
}

CExtSystemLibrarySource& CExtSystemLibrarySource::WithComCtl32Version(DWORD dwVersion)
{
    m_bComCtl32VersionGiven = true;
    m_dwComCtl32Version = dwVersion;
    return *this;
}

HMODULE CExtSystemLibrarySource::Load(LPCWSTR strSystemFileName) const
{
    switch (m_eFrom) {
    case fromSystemFolder:
        return ExtLoadSystemLibrary(strSystemFileName);
    case fromFile:
        return m_strPath.empty() ? NULL : ::LoadLibraryExW(m_strPath.c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    case fromNothing:
        break;
    }
    return NULL;
}

DWORD CExtSystemLibrarySource::GetComCtl32Version() const
{
    // A stated version wins even when nothing is bound.
    if (m_bComCtl32VersionGiven)
        return m_dwComCtl32Version;
    return m_eFrom == fromNothing ? 0 : ExtReadComCtl32Version();
}

DWORD ExtReadComCtl32Version()
{
    HMODULE hComCtl32 = ::GetModuleHandleW(L"COMCTL32.DLL");
    if (hComCtl32 == NULL)
        return 0;
    DLLGETVERSIONPROC pfnDllGetVersion = (DLLGETVERSIONPROC)(void*)::GetProcAddress(hComCtl32, "DllGetVersion");
    if (pfnDllGetVersion == NULL)
        return 0;
    DLLVERSIONINFO dvi = {};
    dvi.cbSize = sizeof(dvi);
    if (FAILED(pfnDllGetVersion(&dvi)))
        return 0;
    // Version 6.10 becomes 0x0006000A, so versions compare as plain numbers.
    return (dvi.dwMajorVersion << 16) | (dvi.dwMinorVersion & 0xFFFF);
}
