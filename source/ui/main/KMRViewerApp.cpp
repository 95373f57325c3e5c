/*
 * Runs the program from the single-instance check to an optional restart. InitInstance claims the
 * named event, sets the toolkit's options before a window can use them, then creates the frame;
 * keys pass through PreTranslateMessage while the loop runs, and ExitInstance starts the
 * successor.
 */
#include "KMRViewerApp.h"

#include <commctrl.h>
#include <shellapi.h>

#include "AboutDlg.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "MainFrame.h"
#include "ProgramResourceIds.h"
#include "XEvent.h"

const wchar_t CKMRViewerApp::kInstanceEventName[] = L"CEC3567#";
const wchar_t CKMRViewerApp::kFirstTitle[] = L"Quillmere";
const wchar_t CKMRViewerApp::kMainTitle[] = L"Quillmere Portable";

namespace {
// The toolkit's "Fade" menu animation.
const int kFadeAnimation = 4;
}  // namespace

BEGIN_MESSAGE_MAP(CKMRViewerApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CKMRViewerApp::CKMRViewerApp() = default;

CKMRViewerApp::~CKMRViewerApp() = default;

bool CKMRViewerApp::IsHiddenStart(LPCWSTR pszCommandLine)
{
    return pszCommandLine != nullptr && _wcsicmp(pszCommandLine, L"h") == 0;
}

BOOL CKMRViewerApp::InitInstance()
{
    // Kept in a member because the name exists only while a handle to it is open: a local object
    // would let a second instance through.
    m_pInstanceEvent = std::make_unique<CXEvent>(false, false, kInstanceEventName);
    // The constructor's last call is CreateEventW, whose error this is.
    if (m_pInstanceEvent->Handle() != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        HWND hRunning = ::FindWindowW(nullptr, kFirstTitle);
        if (hRunning == nullptr)
            hRunning = ::FindWindowW(nullptr, kMainTitle);
        if (hRunning != nullptr)
            ::ShowWindow(hRunning, SW_SHOW);
        // FALSE ends the process without entering the message loop.
        return FALSE;
    }

    CExtPopupMenuWnd::g_bMenuShadows = true;
    CExtPopupMenuWnd::g_bMenuScreenTips = true;
    CExtPopupMenuWnd::g_bMenuHighlightRarelyUsed = true;
    CExtPopupMenuWnd::g_bMenuExpandAnimation = true;
    CExtPopupMenuWnd::g_bMenuInWorkArea = true;
    CExtPopupBaseWnd::g_nDefaultAnimation = kFadeAnimation;

    INITCOMMONCONTROLSEX icc = {8, 0xFF};
    ::InitCommonControlsEx(&icc);

    CWinApp::InitInstance();

    CMainFrame* pFrame = new CMainFrame();
    // The frame borrows the event; this object stays its owner.
    pFrame->m_pInstanceEvent = m_pInstanceEvent.get();
    m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        // A refused creation has already deleted the frame with its window.
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // The frame is complete either way; a hidden start only skips showing it.
    if (!IsHiddenStart(m_lpCmdLine))
        pFrame->ActivateFrame(SW_SHOWNORMAL);
    return TRUE;
}

int CKMRViewerApp::ExitInstance()
{
    const int nExitCode = CWinApp::ExitInstance();
    if (m_bRestart) {
        // The old instance has closed settings.dat and saved its lists; with
        // the event closed the new one starts as the only instance.
        m_pInstanceEvent.reset();
        wchar_t szPath[4096] = {};
        // No arguments are passed on, so a program first started with "h" comes back with its
        // window shown.
        if (::GetModuleFileNameW(nullptr, szPath, 4096) != 0)
            ::ShellExecuteW(nullptr, L"open", szPath, nullptr, nullptr, SW_SHOWNORMAL);
    }
    return nExitCode;
}

BOOL CKMRViewerApp::PreTranslateMessage(MSG* pMsg)
{
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    // The menu bar is asked first, and a key it takes never reaches TranslateWindowKey or the
    // focused control.
    if (pFrame != nullptr && (pFrame->TranslateMenuBarKey(pMsg) || pFrame->TranslateWindowKey(pMsg)))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

void CKMRViewerApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.DoModal();
}
