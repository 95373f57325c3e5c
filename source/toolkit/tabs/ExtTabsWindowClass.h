#pragma once
// Registers a toolkit window class once per module: the window procedure is
// the default one, since the framework subclasses each window it creates.
#include <afxwin.h>

inline bool RegisterToolkitWindowClass(LPCWSTR sClassName, UINT nClassStyle, HCURSOR hCursor)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (hInst == NULL)
        hInst = ::GetModuleHandleW(NULL);
    WNDCLASSW wc = {};
    if (::GetClassInfoW(hInst, sClassName, &wc))
        return true;
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.lpszClassName = sClassName;
    return ::RegisterClassW(&wc) != 0;
}
