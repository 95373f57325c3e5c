// CWinApp: the application object and its start-up.
#include "AfxWinApp.h"
#include "AfxThreadState.h"
#include "afxres.h"
#include <stdlib.h>

// Ties the application object to its module and carries the process from entry point to exit code.
// Constructing a CWinApp registers it in the module state, which is where AfxGetApp finds it once
// AfxWinMain runs. AfxWinMain lets AfxWinInit store the start-up parameters and settle the names,
// then calls InitApplication, InitInstance and Run in that order. The name strings are heap copies
// owned by the object; the module state only borrows the application name.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
void FreeName(LPCTSTR& psz)
{
    free((void*)psz);
    psz = NULL;
}
}  // namespace

// A null name stays null here and is chosen later by SetCurrentHandles.
CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(NULL),
      m_lpCmdLine(NULL),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(lpszAppName != NULL ? _wcsdup(lpszAppName) : NULL),
      m_pszRegistryKey(NULL),
      m_pszProfileName(NULL),
      m_pszExeName(NULL),
      m_pRecentFileList(NULL),
      m_pDocManager(NULL),
      m_nWaitCursorCount(0),
      m_hcurWaitCursorRestore(NULL)
{
    // The application object lives for the whole process; it is never
    // deleted through Delete.
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it, so it cannot
    // identify this thread to another one.
    m_hThread = ::GetCurrentThread();
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    pModuleState->m_pCurrentWinApp = this;
    pModuleState->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // Another application object may have registered since, and its entry must stay. The borrowed
    // name is cleared before FreeName releases the string.
    if (pModuleState->m_pCurrentWinApp == this) {
        pModuleState->m_pCurrentWinApp = NULL;
        pModuleState->m_lpszCurrentAppName = NULL;
    }
    FreeName(m_pszAppName);
    FreeName(m_pszRegistryKey);
    FreeName(m_pszProfileName);
    FreeName(m_pszExeName);
    // The pseudo handle of the creating thread is not closed.
    m_hThread = NULL;
}

void CWinApp::SetCurrentHandles()
{
    WCHAR szPath[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(m_hInstance, szPath, MAX_PATH);
    // The dot is searched for only after the last backslash, so C:\My.Apps\Edit.exe gives Edit and
    // a dot in a folder name cuts nothing.
    LPWSTR pszName = wcsrchr(szPath, L'\\');
    pszName = pszName != NULL ? pszName + 1 : szPath;
    LPWSTR pszDot = wcsrchr(pszName, L'.');
    if (pszDot != NULL)
        *pszDot = L'\0';
    // Names that are already set are kept. The order matters: the executable name is the fallback
    // for the application name, which in turn is the default for the profile name.
    if (m_pszExeName == NULL)
        m_pszExeName = _wcsdup(pszName);
    if (m_pszAppName == NULL) {
        CString strTitle;
        m_pszAppName = _wcsdup(strTitle.LoadString(AFX_IDS_APP_TITLE) ? (LPCWSTR)strTitle : m_pszExeName);
    }
    if (m_pszProfileName == NULL)
        m_pszProfileName = _wcsdup(m_pszAppName);
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    // After the loop ends, the last message fetched is WM_QUIT, whose wParam holds the code given
    // to PostQuitMessage.
    return (int)AfxGetThreadState()->m_msgCur.wParam;
}

int CWinApp::Run()
{
    // Without a main window nothing could ever end the loop.
    if (m_pMainWnd == NULL)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

LPCTSTR AFXAPI AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->m_pszAppName != NULL ? pApp->m_pszAppName : L"";
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL) {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->m_nThreadID = ::GetCurrentThreadId();
        pApp->SetCurrentHandles();
        AfxGetThreadState()->m_pCurrentWinThread = pApp;
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    // Nothing may leave the program's entry point as an exception.
    try {
        if (!pApp->InitApplication())
            return -1;
        if (!pApp->InitInstance()) {
            // InitInstance may have created the main window before it failed, and Run is skipped
            // on this path.
            if (pApp->m_pMainWnd != NULL)
                pApp->m_pMainWnd->DestroyWindow();
            return pApp->ExitInstance();
        }
        return pApp->Run();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return -1;
}
