// The holder's version flags and system description, from a version record.
#include "ExtPaintManager.h"

namespace {

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

// The system's name as the description starts with it; 5.2 has none.
CString SystemName(const OSVERSIONINFOW& vi)
{
    const DWORD nMajor = vi.dwMajorVersion, nMinor = vi.dwMinorVersion;
    // The platform decides before the numbers do: 4.0 is Windows 95 on the 9x line and Windows NT
    // on the NT line.
    switch (vi.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return L"Win32s";
    case VER_PLATFORM_WIN32_WINDOWS:
        if (nMajor == 4 && nMinor == 0)
            return L"Windows 95";
        if (nMajor == 4)
            return L"Windows 98";
        return L"Windows 98 or later";
    case VER_PLATFORM_WIN32_NT:
        if (nMajor == 6)
            return nMinor != 0 ? L"Windows 7" : L"Windows Vista";
        if (nMajor == 5) {
            if (nMinor == 0)
                return L"Windows 2000";
            if (nMinor == 1)
                return L"Windows XP";
            return nMinor == 2 ? L"" : L"Windows NT";
        }
        return L"Windows NT";
    default:
        return L"";
    }
}

}  // namespace

// Works from the record alone and asks the system nothing, so it can describe a record from
// elsewhere. The switch sets the flags tied to a platform; the tests after it look at the numbers
// only. NT 5.1 ends with platformNT, versionWinXP, versionNT4OrLater, version2000OrLater and
// versionXPOrLater.
Holder::VersionFacts Holder::DescribeVersion(const OSVERSIONINFOW& vi)
{
    VersionFacts facts;
    const DWORD nMajor = vi.dwMajorVersion, nMinor = vi.dwMinorVersion;
    // References into the result: flags are only ever added through them, so VersionFacts has to
    // start with both bytes clear.
    BYTE& p = facts.nPlatformFlags;
    BYTE& v = facts.nVersionFlags;
    switch (vi.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        p |= platformWin32s;
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        p |= platform95Family;
        if (nMajor == 4 && nMinor == 0)
            p |= platformWin95;
        if (nMajor == 4 && nMinor != 0)
            p |= platformWin98;
        if (nMajor > 4 || (nMajor == 4 && nMinor > 0))
            p |= platform95FamilyAbove40;
        break;
    case VER_PLATFORM_WIN32_NT:
        p |= platformNT;
        if (nMajor == 4)
            p |= platformNT4;
        if (nMajor == 5 && nMinor == 0)
            p |= platformWin2000;
        if (nMajor == 5 && nMinor == 1)
            v |= versionWinXP;
        if (nMajor > 3)
            v |= versionNT4OrLater;
        if (nMajor > 4)
            v |= version2000OrLater;
        break;
    default:
        break;
    }
    // Passes 5.1, 5.2 and everything from 6.0 up; 5.0 is the one release above 4 that is held
    // back.
    if (nMajor > 4 && !(nMajor == 5 && nMinor == 0))
        v |= versionXPOrLater;
    if (nMajor == 6 && nMinor == 0)
        v |= versionVista;
    if (nMajor > 5)
        v |= versionVistaOrLater;
    if (nMajor == 6 && nMinor != 0)
        v |= versionWin7;
    if (nMajor > 5 && nMinor != 0)
        v |= versionAboveVista;
    // The service-pack text is cut at its buffer's end even when the record
    // carries no terminator.
    WCHAR szServicePack[_countof(vi.szCSDVersion) + 1] = {};
    // Copies the whole field, terminated or not; the extra zeroed element of the local buffer ends
    // the string.
    wmemcpy(szServicePack, vi.szCSDVersion, _countof(vi.szCSDVersion));
    // An XP record could read "Windows XP v.5.1 (build 2600) Service Pack 3". Without a service
    // pack the text ends in the space after the bracket.
    facts.strDescription.Format(L"%ls v.%lu.%lu (build %lu) %ls", (LPCWSTR)SystemName(vi), nMajor, nMinor,
                                vi.dwBuildNumber, szServicePack);
    return facts;
}
