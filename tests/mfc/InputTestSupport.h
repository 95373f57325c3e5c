// The user's hand for tests that drag: mouse and key input through
// SendInput (so hooks, capture and key state see it), and a helper thread
// that moves the cursor and lets the button go.
#pragma once
#include <afxwin.h>
#include <functional>
#include <initializer_list>
#include <iterator>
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

// Dispatches messages for a while through the framework's pre-translation,
// as the application's loop does (key fields and a frame's accelerators
// need it).
inline void PumpWithPreTranslate(int nMilliseconds)
{
    const DWORD dwEnd = ::GetTickCount() + nMilliseconds;
    do {
        MSG msg;
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(msg.hwnd, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    } while ((LONG)(dwEnd - ::GetTickCount()) > 0);
}

// Presses the keys in order, lets them go in reverse order, then pumps as
// above for nPumpMilliseconds.
inline void TypeKeys(std::initializer_list<WORD> keys, int nPumpMilliseconds)
{
    for (WORD wVk : keys)
        SendKey(wVk, false);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        SendKey(*it, true);
    PumpWithPreTranslate(nPumpMilliseconds);
}

} // namespace mfctest
