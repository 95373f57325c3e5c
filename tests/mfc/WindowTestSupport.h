// Helpers for the window-layer tests: a top-level framework window to host
// controls, and a pump that runs until the queue is empty.
#pragma once
#include <afxwin.h>

namespace mfctest {

// Dispatches every message already waiting on this thread's queue.
inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Dispatches every waiting message, letting the windows on the way see it
// first as the program's message loop does.
inline void PumpPendingPreTranslated()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(NULL, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A hidden popup created through the framework, for tests that need a parent.
inline BOOL CreateHost(CWnd& wnd, DWORD dwExStyle = 0)
{
    return wnd.CreateEx(dwExStyle, NULL, L"Host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 300, 200, NULL, NULL);
}

} // namespace mfctest
