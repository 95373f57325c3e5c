// Helpers of the window and control tests: pumping messages, the user's
// hand through SendInput at screen points, pixels read from a window's DC
// (what WM_PAINT put on the screen) or from a canvas the window printed
// itself into (WM_PRINT / WM_PRINTCLIENT), and pictures of screen areas.
#pragma once
#include <afxwin.h>

#include "../../mfc/InputTestSupport.h"
#include "../../mfc/WindowTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "UserObjectCount.h"

#include <functional>
#include <memory>
#include <thread>
#include <string>

namespace controlstest {

// ---- messages ----

// Dispatches every message already waiting on this thread's queue.
inline void PumpPending() { mfctest::PumpPending(); }

// Dispatches the waiting messages until the queue is empty or the tick count
// reaches the deadline: a thread that keeps sending (a worker writing log
// lines) never lets the queue run empty.
inline void PumpPendingUntil(DWORD dwStart, DWORD dwMilliseconds)
{
    MSG msg;
    while (::GetTickCount() - dwStart < dwMilliseconds && ::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Dispatches messages for the given time (at least one pass).
inline void PumpFor(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    do {
        PumpPendingUntil(dwStart, dwMilliseconds == 0 ? 1 : dwMilliseconds);
        if (::GetTickCount() - dwStart >= dwMilliseconds)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    } while (true);
}

// Dispatches messages until the condition holds or the time is up; answers
// the condition's last value.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeout = 2000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - dwStart >= dwTimeout)
            return condition();
        PumpPendingUntil(dwStart, dwTimeout);
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

// Paints every window of the thread that waits for it.
inline void UpdateNow(HWND hWnd)
{
    ::RedrawWindow(hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
}

// ---- input at screen points ----

// Absolute SendInput coordinates of a screen point; rounded up so that the
// system's conversion back lands on the same pixel.
inline LONG AbsoluteX(int x)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    return (LONG)(((LONGLONG)x * 65535 + cx - 1) / cx);
}
inline LONG AbsoluteY(int y)
{
    const int cy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    return (LONG)(((LONGLONG)y * 65535 + cy - 1) / cy);
}

// One mouse event at a screen point (the pointer moves there), queued
// without pumping.
inline void SendMouseAt(DWORD dwFlags, POINT pt, DWORD dwData = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = AbsoluteX(pt.x);
    input.mi.dy = AbsoluteY(pt.y);
    input.mi.mouseData = dwData;
    ::SendInput(1, &input, sizeof input);
}

// One mouse event at a screen point, then the queue is pumped (key and button
// state answer the present, so every event is handled before the next).
inline void MouseEventAt(DWORD dwFlags, POINT pt, DWORD dwData = 0)
{
    SendMouseAt(dwFlags, pt, dwData);
    PumpFor(10);
}

inline void MoveTo(POINT pt) { MouseEventAt(0, pt); }
inline void LeftDown(POINT pt) { MouseEventAt(MOUSEEVENTF_LEFTDOWN, pt); }
inline void LeftUp(POINT pt) { MouseEventAt(MOUSEEVENTF_LEFTUP, pt); }
inline void Click(POINT pt)
{
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
}
inline void RightClick(POINT pt)
{
    MoveTo(pt);
    MouseEventAt(MOUSEEVENTF_RIGHTDOWN, pt);
    MouseEventAt(MOUSEEVENTF_RIGHTUP, pt);
}
// A wheel turn at a point; positive deltas turn away from the user.
inline void Wheel(POINT pt, int nDelta) { MouseEventAt(MOUSEEVENTF_WHEEL, pt, (DWORD)nDelta); }

// Presses the left button at one point, moves in even steps to the other and
// lets go there. Code that runs its own loop while the button is down (a
// drag or a tracking loop) does not return to the test until the button is
// up: use DragOnThread for those.
inline void Drag(POINT ptFrom, POINT ptTo, int nSteps = 10)
{
    MoveTo(ptFrom);
    LeftDown(ptFrom);
    for (int i = 1; i <= nSteps; i++)
        MoveTo(CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps));
    LeftUp(ptTo);
}

// The key down and up.
inline void KeyPress(WORD wVk)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = wVk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
    PumpFor(10);
}
inline void KeyEvent(WORD wVk, bool bUp)
{
    mfctest::SendKey(wVk, bUp);
    PumpFor(10);
}

// For loops that run while the button is held: a helper thread waits, moves
// the pointer in steps from one point to the other (a pause after each), runs
// beforeRelease (if any) and lets the button go. Press the button on the test
// thread (LeftDown), start the hand, then enter the loop; join afterwards.
inline std::thread DragOnThread(POINT ptFrom, POINT ptTo, int nSteps = 10, DWORD dwStepPause = 30,
                                std::function<void()> beforeRelease = nullptr, DWORD dwStartDelay = 100)
{
    return std::thread([=] {
        ::Sleep(dwStartDelay);
        for (int i = 1; i <= nSteps; i++) {
            SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps,
                                  ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps));
            ::Sleep(dwStepPause);
        }
        if (beforeRelease)
            beforeRelease();
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
    });
}

// The screen point of a client point of a window.
inline CPoint ScreenPoint(HWND hWnd, int x, int y)
{
    CPoint pt(x, y);
    ::ClientToScreen(hWnd, &pt);
    return pt;
}

// ---- pixels ----

// A copy of a window's pixels as they are on the screen, taken from its DC:
// the client area (bWindow false, client coordinates) or the whole window
// (bWindow true, window coordinates). The window must be visible and
// uncovered; what WM_PAINT or WM_NCPAINT drew is then read back exactly.
class WindowPixels {
public:
    explicit WindowPixels(HWND hWnd, bool bWindow = false)
    {
        CRect rc;
        if (bWindow) {
            ::GetWindowRect(hWnd, &rc);
            rc.OffsetRect(-rc.left, -rc.top);
        } else {
            ::GetClientRect(hWnd, &rc);
        }
        m_canvas.reset(new mfctest::Canvas(rc.Width() > 0 ? rc.Width() : 1, rc.Height() > 0 ? rc.Height() : 1));
        HDC hDC = bWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
        ::BitBlt(m_canvas->Handle(), 0, 0, rc.Width(), rc.Height(), hDC, 0, 0, SRCCOPY);
        ::ReleaseDC(hWnd, hDC);
    }
    COLORREF Pixel(int x, int y) const { return m_canvas->Pixel(x, y); }
    mfctest::Canvas& Canvas() { return *m_canvas; }

private:
    std::unique_ptr<mfctest::Canvas> m_canvas;
};

// One pixel of a window's client area as it is on the screen.
inline COLORREF ScreenPixel(HWND hWnd, int x, int y)
{
    HDC hDC = ::GetDC(hWnd);
    const COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return clr;
}

// A canvas of the window's size that the window printed itself into:
// PrintWindow (WM_PRINT, the whole window; bClientOnly asks for the client
// area alone). A window that does not answer WM_PRINT leaves it black.
inline std::unique_ptr<mfctest::Canvas> PrintWindowCanvas(HWND hWnd, bool bClientOnly = false,
                                                          COLORREF clrFill = RGB(1, 2, 3))
{
    CRect rc;
    if (bClientOnly)
        ::GetClientRect(hWnd, &rc);
    else
        ::GetWindowRect(hWnd, &rc);
    std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(rc.Width(), rc.Height(), clrFill));
    ::PrintWindow(hWnd, canvas->Handle(), bClientOnly ? PW_CLIENTONLY : 0);
    return canvas;
}

// A canvas of the client's size that the window painted its client area
// into through WM_PRINTCLIENT (with the given flags).
inline std::unique_ptr<mfctest::Canvas> PrintClientCanvas(HWND hWnd, DWORD dwFlags = PRF_CLIENT | PRF_ERASEBKGND,
                                                          COLORREF clrFill = RGB(1, 2, 3))
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    std::unique_ptr<mfctest::Canvas> canvas(
        new mfctest::Canvas(rc.Width() > 0 ? rc.Width() : 1, rc.Height() > 0 ? rc.Height() : 1, clrFill));
    ::SendMessageW(hWnd, WM_PRINTCLIENT, (WPARAM)canvas->Handle(), dwFlags);
    return canvas;
}

// ---- paint bridges ----

namespace detail {
// Reaches the holder's bridge walk, which only derived classes may call.
struct BridgeCounter : CExtPaintManager::CExtPaintManagerAutoPtr {
    struct Count {
        size_t* pn;
        void operator()(CExtPmBridge*) const { ++*pn; }
    };
    static size_t Of(CExtPaintManager::CExtPaintManagerAutoPtr& holder)
    {
        size_t n = 0;
        void (CExtPmBridgeList::*pfnWalk)(Count) = &BridgeCounter::ForEachBridge<Count>;
        CExtPmBridgeList& list = holder;
        (list.*pfnWalk)(Count{&n});
        return n;
    }
};
} // namespace detail

// How many paint bridges the holder lists (every painting toolkit object
// adds one while it lives).
inline size_t CountPaintBridges() { return detail::BridgeCounter::Of(g_PaintManagerHolder); }

// Runs round for a warm-up (a thread's first windows bring objects that
// stay), then nRounds times, and expects the GDI objects, the USER objects
// and the holder's bridge list where the warm-up left them.
inline void ExpectRoundsLeaveNothingBehind(const std::function<void()>& round, int nWarmUps = 1, int nRounds = 200)
{
    for (int i = 0; i < nWarmUps; i++)
        round();
    const int nGdi = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts user = qlmtest::CountUserObjects();
    const size_t nBridges = CountPaintBridges();
    for (int i = 0; i < nRounds; i++)
        round();
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
    EXPECT_EQ(user, qlmtest::CountUserObjects());
    EXPECT_EQ(nBridges, CountPaintBridges());
}

// ---- pictures ----

// Writes a screen area (screen coordinates) to
// build/pictures/controls/<name> for a person to look at.
inline bool WriteScreenPicture(const std::wstring& name, const RECT& rcScreen, int nScale = 1)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return qlmtest::WritePngFromDC(qlmtest::PicturePath(L"controls", name), canvas.Handle(), cx, cy, nScale);
}

// Writes the screen area of a window (its whole window rectangle).
inline bool WriteWindowPicture(const std::wstring& name, HWND hWnd, int nScale = 1)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return WriteScreenPicture(name, rc, nScale);
}

} // namespace controlstest
