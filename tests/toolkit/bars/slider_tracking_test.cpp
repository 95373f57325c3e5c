// Test needs a quiet machine: it checks delays of a few hundred milliseconds.
// Test runs alone: it holds the left mouse button down (SendInput) while a
// slider tracks a held arrow and takes the mouse capture.
//
// A held slider arrow steps every 50 ms; a key, a quit request or a
// released button ends the tracking with its timer killed and the capture
// released, and a quit request taken from the queue is still there
// afterwards.
#include <gtest/gtest.h>

#include "ExtBarSliderButton.h"
#include "ToolbarTestFrame.h"

#include <vector>

using namespace bartest;
using namespace controlstest;

namespace {

CExtBarSliderButton* g_pSlider = NULL;
HWND g_hWndBar = NULL;
std::vector<DWORD> g_stepTimes;
ULONG g_nLastPos = 0;
DWORD g_dwStart = 0;
DWORD g_dwStopAfter = 0;
// 0: post Escape, 1: post a quit request.
int g_nEnding = 0;
// The quit request found in the queue right after the tracking, and its
// exit code.
bool g_bQuitQueued = false;
WPARAM g_nQuitCode = 0;

void CALLBACK WatchSlider(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pSlider == NULL)
        return;
    if (g_pSlider->GetScrollPos() != g_nLastPos) {
        g_nLastPos = g_pSlider->GetScrollPos();
        g_stepTimes.push_back(::GetTickCount());
    }
    if (g_dwStopAfter != 0 && ::GetTickCount() - g_dwStart >= g_dwStopAfter) {
        g_dwStopAfter = 0;
        if (g_nEnding == 0)
            ::PostMessage(g_hWndBar, WM_KEYDOWN, VK_ESCAPE, 1);
        else
            ::PostQuitMessage(7);
    }
}

void DrainMouse()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

class SliderTracking : public SharedHostTest {
protected:
    static void SetUpTestSuite() { s_pHost = NewToolbarHost(CRect(60, 60, 700, 300)); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        CExtToolControlBar* pBar = Bar();
        g_pSlider = new CExtBarSliderButton(pBar, kCmdFirst + 9, 0, 1000, 500, 0, 12, 12, 80, 80);
        ASSERT_TRUE(pBar->InsertButtonObject(0, g_pSlider, true));
        s_pHost->LayoutNow();
        g_hWndBar = pBar->GetSafeHwnd();
        g_stepTimes.clear();
        g_nLastPos = g_pSlider->GetScrollPos();
    }
    void TearDown() override
    {
        CExtToolControlBar* pBar = Bar();
        pBar->RemoveButton(pBar->GetButtonIndex(g_pSlider), true);
        g_pSlider = NULL;
        PumpPending();
    }
    // Presses on the second arrow and tracks until the ending fires.
    void TrackArrow(DWORD dwStopAfter, int nEnding)
    {
        CRect rcArrow = g_pSlider->GetPartRect(CExtBarSliderButton::partArrowAfter);
        ASSERT_FALSE(rcArrow.IsRectEmpty());
        CPoint ptClient = rcArrow.CenterPoint();
        CPoint ptScreen = ptClient;
        ::ClientToScreen(g_hWndBar, &ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptScreen);
        ASSERT_TRUE(PumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 1000));
        DrainMouse();
        g_dwStart = ::GetTickCount();
        g_dwStopAfter = dwStopAfter;
        g_nEnding = nEnding;
        UINT_PTR nWatch = ::SetTimer(NULL, 0, 5, &WatchSlider);
        g_pSlider->OnClick(ptClient, true);
        ::KillTimer(NULL, nWatch);
        EXPECT_EQ(0u, g_dwStopAfter); // the ending fired during the tracking
        MSG msg;
        g_bQuitQueued = ::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        g_nQuitCode = g_bQuitQueued ? msg.wParam : 0;
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptScreen);
        PumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }, 1000);
        DrainMouse();
    }
};

TEST_F(SliderTracking, HeldArrowStepsEvery50msAndEscapeEndsEverything)
{
    TrackArrow(500, 0);
    // Steps of 1 at about 50 ms each.
    ASSERT_GE(g_stepTimes.size(), 4u);
    EXPECT_LE(g_stepTimes.size(), 12u);
    EXPECT_EQ(500u + (ULONG)g_stepTimes.size(), g_pSlider->GetScrollPos());
    const double dMean = double(g_stepTimes.back() - g_stepTimes.front()) / double(g_stepTimes.size() - 1);
    EXPECT_NEAR(50.0, dMean, 20.0);
    // The loop left: no capture, no step timer, no pressed or hot part.
    EXPECT_NE(g_hWndBar, ::GetCapture());
    EXPECT_FALSE(::KillTimer(g_hWndBar, CExtBarSliderButton::timerStepRepeat));
    EXPECT_EQ(-1, g_pSlider->GetHotPart());
    EXPECT_EQ(-1, g_pSlider->GetPressedPart());
    EXPECT_FALSE(g_bQuitQueued);
    PumpPending();
}

TEST_F(SliderTracking, QuitRequestEndsTrackingAndStaysQueued)
{
    TrackArrow(150, 1);
    EXPECT_NE(g_hWndBar, ::GetCapture());
    EXPECT_FALSE(::KillTimer(g_hWndBar, CExtBarSliderButton::timerStepRepeat));
    EXPECT_TRUE(g_bQuitQueued);
    EXPECT_EQ(7u, g_nQuitCode);
}

} // namespace
