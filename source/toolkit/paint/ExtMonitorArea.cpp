/*
 * Finds the full and work rectangles of the monitor that a point, rectangle or window belongs to.
 * Windows are reduced to a rectangle first, and the lookups then share one conversion from a
 * monitor handle, which falls back to the desktop's area when the monitor cannot be queried.
 */
#include "ExtMonitorArea.h"

namespace {

MonitorArea FromMonitor(HMONITOR hMonitor)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (hMonitor == NULL || !::GetMonitorInfoW(hMonitor, &info))
        return MonitorArea::GetForDesktop();
    MonitorArea area;
    area.m_rcMonitor = info.rcMonitor;
    area.m_rcWorkArea = info.rcWork;
    area.m_bPrimary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    return area;
}

} // namespace

MonitorArea MonitorArea::GetForDesktop()
{
    MonitorArea area;
    ::GetWindowRect(::GetDesktopWindow(), &area.m_rcMonitor);
    // Without a work area the whole desktop rectangle stands in, so the taskbar is not left out.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area.m_rcWorkArea, 0))
        area.m_rcWorkArea = area.m_rcMonitor;
    area.m_bPrimary = true;
    return area;
}

MonitorArea MonitorArea::GetForPoint(POINT point)
{
    return FromMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

MonitorArea MonitorArea::GetForRect(const RECT& rect)
{
    return FromMonitor(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

MonitorArea MonitorArea::GetForWindow(HWND hWnd)
{
    RECT rect = {};
    // A minimized window's own rectangle lies off the screen, so its restored position picks the
    // monitor instead.
    if (hWnd != NULL && ::IsWindow(hWnd) && ::IsIconic(hWnd)) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(hWnd, &placement))
            rect = placement.rcNormalPosition;
        else
            ::GetWindowRect(::GetDesktopWindow(), &rect);
    } else if (hWnd == NULL || !::GetWindowRect(hWnd, &rect)) {
        // No window to ask: the desktop's monitor.
        ::GetWindowRect(::GetDesktopWindow(), &rect);
    }
    return GetForRect(rect);
}

MonitorArea MonitorArea::GetForWnd(const CWnd* pWnd) { return GetForWindow(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL); }
