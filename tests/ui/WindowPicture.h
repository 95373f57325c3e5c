// Pictures of the program's windows for a person to look at, written to
// build/pictures/ui/<name>. The system's window printing leaves child
// windows out, so each visible child is printed over its parent, bottom of
// the z-order first; the window itself may be hidden.
#pragma once
#include <windows.h>

#include "PngWriter.h"

#include <string>

namespace uitest {

// Prints hWnd (non-client and client area) with its top-left corner at ptAt
// of hDC, then its visible children, each clipped to its own rectangle.
inline void PrintWithChildren(HWND hWnd, HDC hDC, POINT ptAt)
{
    POINT ptOld;
    ::SetViewportOrgEx(hDC, ptAt.x, ptAt.y, &ptOld);
    ::SendMessageW(hWnd, WM_PRINT, (WPARAM)hDC, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    ::SetViewportOrgEx(hDC, ptOld.x, ptOld.y, NULL);
    RECT rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    HWND hTopChild = ::GetWindow(hWnd, GW_CHILD);
    for (HWND hChild = hTopChild != NULL ? ::GetWindow(hTopChild, GW_HWNDLAST) : NULL; hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDPREV)) {
        if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        RECT rcChild;
        ::GetWindowRect(hChild, &rcChild);
        const POINT ptChild = {ptAt.x + rcChild.left - rcWindow.left, ptAt.y + rcChild.top - rcWindow.top};
        const int nSaved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, ptChild.x, ptChild.y, ptChild.x + (rcChild.right - rcChild.left),
                            ptChild.y + (rcChild.bottom - rcChild.top));
        PrintWithChildren(hChild, hDC, ptChild);
        ::RestoreDC(hDC, nSaved);
    }
}

// Writes the whole window with its children to build/pictures/<folder>/<name>.
inline bool WriteWindowPicture(HWND hWnd, const std::wstring& name, const std::wstring& folder = L"ui")
{
    RECT rc;
    if (!::GetWindowRect(hWnd, &rc))
        return false;
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return false;
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rcAll = {0, 0, cx, cy};
    ::FillRect(hDC, &rcAll, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    PrintWithChildren(hWnd, hDC, POINT{0, 0});
    const bool bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(folder, name), hDC, cx, cy);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return bWritten;
}

} // namespace uitest
