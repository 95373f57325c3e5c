// The monitor a point, rectangle or window is on, with its work area.
#pragma once
#include <afxwin.h>

struct MonitorArea {
    RECT m_rcMonitor = {};
    RECT m_rcWorkArea = {};
    bool m_bPrimary = false;

    // The desktop window's rectangle and the system's work area.
    static MonitorArea GetForDesktop();
    // The nearest monitor; the desktop when the monitor cannot be asked.
    static MonitorArea GetForPoint(POINT point);
    static MonitorArea GetForRect(const RECT& rect);
    // The monitor of the window's rectangle, or of its normal position
    // while it is minimised.
    static MonitorArea GetForWindow(HWND hWnd);
    static MonitorArea GetForWnd(const CWnd* pWnd);
};
