// Where the toolkit's optional system libraries (visual styles,
// composition, msimg32) are bound from.
#pragma once
#include <windows.h>

#include <string>

// Loads a library of the system folder only: the program runs portable from
// any folder, and a DLL of the same name placed beside it must never be
// loaded instead. The caller owns the reference (FreeLibrary). Null when the
// system has no such library.
HMODULE ExtLoadSystemLibrary(LPCWSTR strFileName);

// The program binds the system's copies. Tests bind nothing (a system
// without the libraries) or one stand-in file, and may state the
// common-controls version instead of asking the loaded comctl32.
class CExtSystemLibrarySource {
public:
    enum e_from_t { fromSystemFolder, fromNothing, fromFile };

    CExtSystemLibrarySource() = default;
    static CExtSystemLibrarySource SystemFolder() { return CExtSystemLibrarySource(); }
    static CExtSystemLibrarySource Nothing();
    static CExtSystemLibrarySource File(LPCWSTR strPath);
    // The comctl32 version (major << 16 | minor) to report instead of the
    // loaded copy's answer.
    CExtSystemLibrarySource& WithComCtl32Version(DWORD dwVersion);

    e_from_t GetFrom() const { return m_eFrom; }
    // The library of that name as this source gives it, with a reference
    // the caller frees; null when there is none.
    HMODULE Load(LPCWSTR strSystemFileName) const;
    // major << 16 | minor of the common controls the process uses; 0 when
    // they are not loaded, do not answer, or nothing is bound.
    DWORD GetComCtl32Version() const;

private:
    e_from_t m_eFrom = fromSystemFolder;
    std::wstring m_strPath;
    bool m_bComCtl32VersionGiven = false;
    DWORD m_dwComCtl32Version = 0;
};

// The version the loaded common controls report through DllGetVersion;
// 0 when comctl32 is not loaded or does not answer. Taken from the copy the
// process already has: the common-controls 6 copy comes through the
// program's manifest, not from the system folder.
DWORD ExtReadComCtl32Version();
