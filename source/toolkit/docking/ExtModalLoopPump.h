// One message of a docking modal loop (drag, drag detection, frame resize),
// pumped through the thread's pre-translation like the framework's pump but
// keeping a quit message's exit code, so that the loop can post it again.
#pragma once
#include <afxwin.h>
#include "AfxWinThread.h"

// False when the message was WM_QUIT (nQuitCode then holds its code).
inline bool ExtPumpOneLoopMessage(int& nQuitCode)
{
    MSG msg;
    if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        return true;
    if (msg.message == WM_QUIT) {
        nQuitCode = (int)msg.wParam;
        return false;
    }
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL || !pThread->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

// Takes a pending WM_QUIT off the queue (a quit does not wake WaitMessage);
// false when none is pending.
inline bool ExtTakeQuitMessage(int& nQuitCode)
{
    MSG msg;
    if (!::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        return false;
    nQuitCode = (int)msg.wParam;
    return true;
}
