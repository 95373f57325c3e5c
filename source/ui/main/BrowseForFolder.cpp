/*
 * Shows the shell's folder picker and remembers the chosen folder for the next call. The
 * remembered path is one global buffer: BrowseForFolder writes it before and after the dialog, and
 * the callback reads it while the dialog opens.
 */
#include "BrowseForFolder.h"

#include <afxwin.h>

#include <cwchar>

namespace {

// The last folder picked, shared by every caller on the user-interface
// thread.
wchar_t g_szRememberedFolder[4096] = {};
BrowseForFolderShellFn g_pfnShell = nullptr;

int CALLBACK SelectRemembered(HWND hWnd, UINT uMsg, LPARAM, LPARAM)
{
    // The selection can be set only once the dialog exists; TRUE says that the argument is a path,
    // not an item list.
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, (LPARAM)g_szRememberedFolder);
    return 0;
}

void EnsureOleOnThisThread()
{
    // OLE is initialised per thread, hence the flag per thread. A failed attempt is repeated at
    // the next call.
    static thread_local bool bOleInitialised = false;
    if (!bOleInitialised)
        bOleInitialised = AfxOleInit() != FALSE;
}

}  // namespace

BrowseForFolderShellFn SetBrowseForFolderShell(BrowseForFolderShellFn pfn)
{
    BrowseForFolderShellFn pfnOld = g_pfnShell;
    g_pfnShell = pfn;
    return pfnOld;
}

LPCWSTR RememberedBrowseFolder() { return g_szRememberedFolder; }

bool BrowseForFolder(CWnd* pOwner, wchar_t* pszPath, LPCWSTR pszStartFolder)
{
    if (pszStartFolder != nullptr) {
        wcsncpy(g_szRememberedFolder, pszStartFolder, 4095);
        // wcsncpy writes no terminator when the source fills the count.
        g_szRememberedFolder[4095] = L'\0';
    }
    EnsureOleOnThisThread();
    BROWSEINFOW info = {};
    info.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : NULL;
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    info.lpfn = SelectRemembered;
    PIDLIST_ABSOLUTE pidl = g_pfnShell != nullptr ? g_pfnShell(&info) : ::SHBrowseForFolderW(&info);
    if (pidl == nullptr)
        return false;
    // This fails for items without a file system path, and the remembered folder then stays as it
    // was.
    bool bResult = ::SHGetPathFromIDListW(pidl, pszPath) != FALSE;
    if (bResult) {
        wcsncpy(g_szRememberedFolder, pszPath, 4095);
        g_szRememberedFolder[4095] = L'\0';
    }
    ::CoTaskMemFree(pidl);
    return bResult;
}
