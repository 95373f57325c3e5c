/*
 * Turns a window placement into a line of six numbers and back, and keeps that line in the
 * application's profile. Saving reads the placement, formats it and writes it; loading reads the
 * text, parses it, pulls the rectangle onto a monitor if needed and applies it. The parser accepts
 * the whole text or nothing, so a damaged entry leaves the window's placement as it was.
 */
#include "ExtWindowPlacementProfile.h"

#include <algorithm>

namespace {

bool IsUsableName(LPCTSTR lpszName)
{
    return lpszName != NULL && lpszName[0] != L'\0';
}

// One decimal number (an optional minus sign, then digits) that fits in 32
// bits; advances the pointer past it.
bool ReadInt32(const wchar_t*& p, long long nMin, long long nMax, long long& nValue)
{
    bool bNegative = false;
    if (*p == L'-') {
        bNegative = true;
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return false;
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = n * 10 + (*p - L'0');
        if (n > 0x100000000LL) // already out of range; stops overflow
            return false;
        ++p;
    }
    if (bNegative)
        n = -n;
    if (n < nMin || n > nMax)
        return false;
    nValue = n;
    return true;
}

} // namespace

CString FormatPlacementText(const WINDOWPLACEMENT& wp)
{
    CString strText;
    strText.Format(L"%d,%d,%d,%d,%d,%d", (int)wp.rcNormalPosition.left, (int)wp.rcNormalPosition.top,
                   (int)wp.rcNormalPosition.right, (int)wp.rcNormalPosition.bottom, (int)wp.showCmd,
                   (int)wp.flags);
    return strText;
}

// The outputs are assigned only after every check has passed. "10,20,410,320,1,0" gives the
// rectangle 10,20 to 410,320, show state 1 and flags 0.
bool ParsePlacementText(LPCTSTR lpszText, RECT& rcNormal, UINT& nShowCmd, UINT& nFlags)
{
    if (lpszText == NULL)
        return false;
    long long values[6] = {};
    const wchar_t* p = lpszText;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (*p != L',')
                return false;
            ++p;
        }
        // Flags are written as a signed number; a value that only fits
        // unsigned 32 bits is taken too.
        const long long nMax = i == 5 ? 0xFFFFFFFFLL : 0x7FFFFFFFLL;
        if (!ReadInt32(p, -0x80000000LL, nMax, values[i]))
            return false;
    }
    if (*p != L'\0')
        return false;
    if (values[2] <= values[0] || values[3] <= values[1])
        return false;
    if (values[4] < 0 || values[4] > 11)
        return false;
    rcNormal.left = (LONG)values[0];
    rcNormal.top = (LONG)values[1];
    rcNormal.right = (LONG)values[2];
    rcNormal.bottom = (LONG)values[3];
    nShowCmd = (UINT)values[4];
    // "-1" and "4294967295" both end up as 0xFFFFFFFF here.
    nFlags = (UINT)(DWORD)values[5];
    return true;
}

void BringRectOntoMonitor(RECT& rc)
{
    // Touching a monitor with any part is enough to stay in place.
    if (::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL) != NULL)
        return;
    HMONITOR hMonitor = ::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor == NULL || !::GetMonitorInfoW(hMonitor, &mi))
        return;
    const RECT& rcWork = mi.rcWork;
    // The size is limited first, so the position below always has room. With a work area of 0,0 to
    // 1920,1040, the rectangle 2500,100 to 3300,700 keeps its 800 by 600; x becomes min(2500,
    // 1120) = 1120 and y stays 100, giving 1120,100 to 1920,700.
    const LONG nWidth = std::min(rc.right - rc.left, rcWork.right - rcWork.left);
    const LONG nHeight = std::min(rc.bottom - rc.top, rcWork.bottom - rcWork.top);
    LONG x = std::max(rcWork.left, std::min(rc.left, rcWork.right - nWidth));
    LONG y = std::max(rcWork.top, std::min(rc.top, rcWork.bottom - nHeight));
    rc.left = x;
    rc.top = y;
    rc.right = x + nWidth;
    rc.bottom = y + nHeight;
}

bool SavePlacementToProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    if (!IsUsableName(lpszSection) || !IsUsableName(lpszEntry) || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs the length set beforehand.
    wp.length = sizeof(wp);
    ::GetWindowPlacement(hWnd, &wp);
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return false;
    pApp->WriteProfileString(lpszSection, lpszEntry, FormatPlacementText(wp));
    return true;
}

bool LoadPlacementFromProfile(HWND hWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bHidden)
{
    if (!IsUsableName(lpszSection) || !IsUsableName(lpszEntry) || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return false;
    const CString strText = pApp->GetProfileString(lpszSection, lpszEntry, L"");
    if (strText.IsEmpty())
        return false;
    // Starting from the current placement keeps the minimised and maximised positions, which the
    // text does not hold.
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(hWnd, &wp);
    RECT rcNormal;
    UINT nShowCmd = 0, nFlags = 0;
    if (ParsePlacementText(strText, rcNormal, nShowCmd, nFlags)) {
        // A rectangle saved on a monitor that is gone would reopen the
        // window off the screen.
        BringRectOntoMonitor(rcNormal);
        wp.rcNormalPosition = rcNormal;
        wp.showCmd = bHidden ? SW_HIDE : nShowCmd;
        wp.flags = nFlags;
        ::SetWindowPlacement(hWnd, &wp);
    }
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return true;
}
