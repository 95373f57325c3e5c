// The fixture of the scroll-bar tests that use the user's hand: a top-most
// host at a fixed place with one vertical bar (range 0..100, page 10, line
// step 1), and a helper thread that lets the button go.
#pragma once
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ScrollBarTestSupport.h"
#include "WindowTestSupport.h"

#include <functional>
#include <thread>

namespace scrollbartest {

using namespace controlstest;

typedef CExtPaintManager::PAINTSCROLLBARDATA BarRecord;

inline const CRect kHostRect(100, 100, 400, 400);

// A host at a fixed place with one vertical bar (range 0..100, page 10, line
// step 1).
struct ScrollBarHand : testing::Test {
    CRecordingParent host;
    CExtScrollBar bar;
    void SetUp() override
    {
        ASSERT_TRUE(CreateVisibleHost(host, kHostRect));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(20, 20, 37, 240), &host, 1));
        SetInfo(bar, 0, 100, 10, 0);
        UpdateNow(host.m_hWnd);
        MoveTo(CPoint(kHostRect.left + 250, kHostRect.top + 250));
    }
    void TearDown() override
    {
        // Never leave the button down for the next test.
        if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
            LeftUp(CPoint(kHostRect.left + 250, kHostRect.top + 250));
        PumpFor(20);
        if (::IsWindow(bar.m_hWnd))
            bar.DestroyWindow();
        if (::IsWindow(host.m_hWnd))
            host.DestroyWindow();
    }
    // Screen point of a part's centre in the bar's current layout.
    CPoint PartCenter(int nPart)
    {
        BarRecord data(&bar);
        const CRect rc = data.GetPartRect(nPart);
        return ScreenPoint(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
};

// Presses the left button; the bar's tracking loop runs inside the pump.
inline void PressAndTrack(CPoint pt)
{
    MoveTo(pt);
    LeftDown(pt);
}

// A helper thread that lets the button go once the condition holds (or
// after the time limit).
inline std::thread ReleaseWhen(std::function<bool()> condition, CPoint pt, DWORD dwLimit = 15000,
                        DWORD dwExtra = 0)
{
    return std::thread([=] {
        const DWORD dwStart = ::GetTickCount();
        while (!condition() && ::GetTickCount() - dwStart < dwLimit)
            ::Sleep(5);
        ::Sleep(dwExtra);
        INPUT up = {};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        up.mi.dx = AbsoluteX(pt.x);
        up.mi.dy = AbsoluteY(pt.y);
        ::SendInput(1, &up, sizeof up);
    });
}

} // namespace scrollbartest
