// Window-class registration: deterministic names, registered once.
#include "AfxWndClass.h"
#include "AfxModule.h"
#include "AfxException.h"
#include <commctrl.h>
#include <set>
#include <string>
#include <stdio.h>

namespace {
// Registers window classes, both those described by a caller's attributes and the framework's
// fixed ones. AfxRegisterWndClass turns the attributes into a name, has KeepName store it for good
// and passes the class to AfxRegisterClass, which counts an existing class as success.
// AfxDeferRegisterClass sends the fixed names through RegisterFrameworkClass and records successes
// in the module state's bit mask. g_namesLock guards the name set alone; two threads racing to
// register one class are sorted out by AfxRegisterClass.
SRWLOCK g_namesLock = SRWLOCK_INIT;
// Names handed out by AfxRegisterWndClass; never freed, so the pointers
// callers keep stay valid until the process ends.
std::set<std::wstring>* g_pNames = NULL;

// An equal name already in the set is reused, so equal names yield the same pointer. Set nodes do
// not move on later inserts, which keeps c_str() valid after the lock is released.
LPCTSTR KeepName(const std::wstring& name)
{
    ::AcquireSRWLockExclusive(&g_namesLock);
    if (g_pNames == NULL)
        g_pNames = new std::set<std::wstring>;
    LPCTSTR pszKept = g_pNames->insert(name).first->c_str();
    ::ReleaseSRWLockExclusive(&g_namesLock);
    return pszKept;
}

BOOL RegisterFrameworkClass(LPCWSTR lpszName, UINT nStyle, int nBrushColor)
{
    WNDCLASSW wc = {};
    wc.style = nStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    // Win32 takes a system colour as index + 1 cast to a brush, so COLOR_WINDOW (5) becomes 6 and
    // index 0 stays distinct from NULL. A negative index gives NULL: no background brush.
    wc.hbrBackground = nBrushColor >= 0 ? (HBRUSH)(INT_PTR)(nBrushColor + 1) : NULL;
    wc.lpszClassName = lpszName;
    return AfxRegisterClass(&wc);
}
}  // namespace

BOOL AFXAPI AfxRegisterClass(WNDCLASSW* lpWndClass)
{
    WNDCLASSW existing;
    // Only the name and instance are matched; the other attributes of the existing class are not
    // compared with the requested ones.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    if (::RegisterClassW(lpWndClass) != 0)
        return TRUE;
    // Another thread may have registered it in between.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WCHAR szName[96];
    _snwprintf(szName, _countof(szName), L"Afx:%p:%x:%p:%p:%p", (void*)hInstance, nClassStyle, (void*)hCursor,
               (void*)hbrBackground, (void*)hIcon);
    // _snwprintf leaves the buffer unterminated when the output fills it.
    szName[_countof(szName) - 1] = L'\0';
    // The class and the caller need the kept copy, because szName ends with this call.
    LPCTSTR pszName = KeepName(szName);
    WNDCLASSW wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = pszName;
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
    return pszName;
}

BOOL AFXAPI AfxDeferRegisterClass(LONG fToRegister)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // Only bits not yet recorded are worked on: a request of 5 with 1 already registered leaves 4.
    LONG fMissing = fToRegister & ~pState->m_fRegisteredClasses;
    if (fMissing == 0)
        return TRUE;
    LONG fDone = 0;
    const UINT nWindowStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    if ((fMissing & AFX_WND_REG) && RegisterFrameworkClass(AFX_WND_CLASS, nWindowStyle, -1))
        fDone |= AFX_WND_REG;
    if ((fMissing & AFX_WNDCONTROLBAR_REG) && RegisterFrameworkClass(AFX_WNDCONTROLBAR_CLASS, CS_DBLCLKS, COLOR_BTNFACE))
        fDone |= AFX_WNDCONTROLBAR_REG;
    if ((fMissing & AFX_WNDFRAMEORVIEW_REG) &&
        RegisterFrameworkClass(AFX_WNDFRAMEORVIEW_CLASS, nWindowStyle, COLOR_WINDOW))
        fDone |= AFX_WNDFRAMEORVIEW_REG;
    if (fMissing & AFX_WNDCOMMCTLS_REG) {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                       ICC_COOL_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
        if (::InitCommonControlsEx(&init))
            fDone |= AFX_WNDCOMMCTLS_REG;
    }
    ::InterlockedOr(&pState->m_fRegisteredClasses, fDone);
    // Partial success is recorded above but still returns FALSE, so a later call retries just the
    // bits that failed.
    return (fDone & fMissing) == fMissing;
}
