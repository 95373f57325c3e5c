// CWinApp: the application object, its start-up through AfxWinMain and its
// profile settings.
#pragma once
#include "AfxWinThread.h"

class CRecentFileList;
class CDocManager;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The name, when given, wins over the title string resource.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    // Nesting wait cursor: 1 shows it, -1 ends one level, 0 shows it again.
    virtual void DoWaitCursor(int nCode);

    // Profile settings live under HKEY_CURRENT_USER\Software, in
    // [<registry key>\]<profile name>\<section>; never in an INI file.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // A NULL entry deletes the section, a NULL value the entry.
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // The application's key and a section's key, opened or created; the
    // caller closes them. NULL on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorW(NULL, lpszCursorName); }
    HICON LoadIcon(UINT nIDResource) const
    {
        return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    }

    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    // Strings allocated with malloc (as callers replace them with _wcsdup
    // copies), freed by the destructor.
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszExeName;
    // The program has no recent-file list and no documents.
    CRecentFileList* m_pRecentFileList;
    CDocManager* m_pDocManager;

protected:
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

private:
    friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);
    // Fills the names from the instance: title string, else the exe name.
    void SetCurrentHandles();
};

CWinApp* AFXAPI AfxGetApp();
LPCTSTR AFXAPI AfxGetAppName();
// Records the instance and command line in the application object.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// InitApplication, InitInstance, then Run; answers the exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// A message box owned by the thread's active window, else the main window,
// captioned with the application's name.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with a string resource as its text.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Initialises OLE on the calling thread and records it for the module
// (drop targets register only then).
BOOL AFXAPI AfxOleInit();
