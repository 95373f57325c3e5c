// Which folder a local path names: the volume and the file index the file
// system gives the folder. A run notes it when its scan sees a top folder and
// looks again before it acts, so that a plan made for one folder never acts
// on another that has taken its place (a removed drive's empty mount point, a
// folder renamed and another made under its name), nor makes a gone one again.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

struct SFolderIdentity {
    bool Found = false;  // a folder was there
    DWORD Volume = 0;    // the volume's serial number
    uint64_t Index = 0;  // the folder's file index on it

    // The same folder: where a file system gives no serial or index (0), the
    // part it gives decides.
    bool SameFolderAs(const SFolderIdentity& other) const;
};

// The folder at path as it is now. Not found (with the system's error, or
// ERROR_DIRECTORY for a file) when no folder is there.
SFolderIdentity LocalFolderIdentity(const std::wstring& path, DWORD* error = nullptr);

// A top folder looked at again before a run acts on it.
enum class EFolderAgain { kSame, kGone, kAnother };
// seen: the folder as the run's scan found it (not found: only that a folder
// is there now is asked).
EFolderAgain LookAtFolderAgain(const std::wstring& path, const SFolderIdentity& seen);
// Why the run does nothing, the folder's path last (a banner that cuts the
// text keeps the reason): which folder ("The right folder"), since what saw
// it ("the compare"), what was not done ("nothing was changed") and how to
// go on.
std::wstring FolderAgainText(const std::wstring& which, const std::wstring& path, EFolderAgain change,
                             const wchar_t* since, const wchar_t* consequence, const wchar_t* goOn);
