// AfxMessageBox: the framework's message box.
#include "AfxWinApp.h"

namespace {
HWND MessageBoxOwner()
{
    // GetActiveWindow sees only windows of the calling thread, so it can be NULL while the main
    // window exists.
    HWND hOwner = ::GetActiveWindow();
    if (hOwner == NULL) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hOwner = pMainWnd != NULL ? pMainWnd->m_hWnd : NULL;
    }
    // Climbs from a child to its top-level window, then takes that window's last active popup, so
    // a box raised over an open dialog is owned by the dialog.
    if (hOwner != NULL)
        hOwner = ::GetLastActivePopup(::GetAncestor(hOwner, GA_ROOT));
    return hOwner;
}
}  // namespace

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return ::MessageBoxW(MessageBoxOwner(), lpszText != NULL ? lpszText : L"", AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    return AfxMessageBox(strPrompt, nType);
}
