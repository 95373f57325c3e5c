// The mix-in through which toolkit windows take the mouse capture, so that a
// derived class can watch every capture its window takes.
#pragma once
#include <windows.h>

class CExtMouseCaptureSink {
public:
    virtual ~CExtMouseCaptureSink() {}
    // Captures the mouse for the window.
    virtual void SetCapture(HWND hWnd) { ::SetCapture(hWnd); }
    static HWND GetCapture() { return ::GetCapture(); }
    static void ReleaseCapture() { ::ReleaseCapture(); }
};
