/*
 * Walks a window's direct children and cuts their rectangles out of a DC's clip region, so that
 * the parent's painting does not touch them. A filter can keep a child paintable; the class-name
 * test below serves as one through its four-parameter overload.
 */
#include "ExtChildClip.h"
#include "ExtPaintManager.h"

void ExcludeChildWindowsFromClip(HDC hDC, HWND hWnd, ChildClipFilter pfnKeep, LPARAM lParam)
{
    if (hDC == NULL || hWnd == NULL)
        return;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Tests the child's own style bit, so a hidden parent does not matter here as it would
        // with IsWindowVisible.
        const LONG nStyle = ::GetWindowLongW(hChild, GWL_STYLE);
        if ((nStyle & WS_VISIBLE) == 0 || (nStyle & WS_CHILD) == 0)
            continue;
        if (pfnKeep != NULL && pfnKeep(hDC, hWnd, hChild, lParam))
            continue;
        RECT rc = {};
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(NULL, hWnd, (POINT*)&rc, 2);
        ::ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    }
}

bool IsTransparentChildWindow(HWND hWndChild)
{
    WCHAR strClass[64] = {};
    if (hWndChild == NULL || ::GetClassNameW(hWndChild, strClass, 64) == 0)
        return false;
    static const WCHAR* const s_transparent[] = {L"DaraVUD-SizeGripper", L"SysTabControl32", L"msctls_trackbar32",
                                                 L"Static"};
    for (const WCHAR* strName : s_transparent)
        if (::lstrcmpiW(strClass, strName) == 0)
            return true;
    if (::lstrcmpiW(strClass, L"Button") != 0)
        return false;
    // The low four bits of a button's style hold its type, a number and not a set of flags.
    const UINT nType = (UINT)::GetWindowLongW(hWndChild, GWL_STYLE) & 0x0F;
    const bool bSelfPainted = nType == 8 || nType >= 10;
    return !bSelfPainted || g_PaintManagerHolder.m_bTaskBandColorsValid;
}

bool IsTransparentChildWindow(HDC, HWND, HWND hWndChild, LPARAM) { return IsTransparentChildWindow(hWndChild); }
