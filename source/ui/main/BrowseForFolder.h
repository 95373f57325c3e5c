// The shell's folder picker, starting at the folder picked last.
#pragma once
#include <windows.h>
#include <shlobj.h>

class CWnd;

// Runs the folder picker owned by pOwner; true and the chosen folder's path
// in pszPath (at least MAX_PATH characters) when the user chose one. A start
// folder replaces the remembered one. Makes sure OLE is initialised on the
// calling thread (the picker's new dialog style needs it).
bool BrowseForFolder(CWnd* pOwner, wchar_t* pszPath, LPCWSTR pszStartFolder);

// Test seam: the function that runs the picker (SHBrowseForFolderW unless
// replaced); returns the one it replaces. Not a user feature.
typedef PIDLIST_ABSOLUTE(WINAPI* BrowseForFolderShellFn)(BROWSEINFOW* pInfo);
BrowseForFolderShellFn SetBrowseForFolderShell(BrowseForFolderShellFn pfn);

// The folder picked last (empty at start).
LPCWSTR RememberedBrowseFolder();
