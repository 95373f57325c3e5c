// The user's hand for tests that drag: mouse and key input through
// SendInput (so hooks, capture and key state see it), and a helper thread
// that moves the cursor and lets the button go.
#pragma once
#include <afxwin.h>
#include <functional>
#include <thread>

namespace mfctest {

inline void SendMouse(DWORD dwFlags, CPoint pt = CPoint(0, 0))
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    if (dwFlags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ::SendInput(1, &input, sizeof input);
}

inline void SendKey(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// Moves from a to b in ten steps, runs beforeRelease (if any), then lets
// the left button go.
inline std::thread Hand(CPoint ptFrom, CPoint ptTo, std::function<void()> beforeRelease = nullptr)
{
    return std::thread([=] {
        ::Sleep(300);
        for (int i = 1; i <= 10; i++) {
            CPoint pt(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y + (ptTo.y - ptFrom.y) * i / 10);
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
            ::Sleep(60);
        }
        ::Sleep(200);
        if (beforeRelease)
            beforeRelease();
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
}

} // namespace mfctest
