// Test runs alone: it moves the pointer and holds the capture.
// Dragging a docked pane by its caption with real input: a press without a
// move is a click that focuses the content; a drop with Ctrl held floats the
// pane at the pointer; a frame destroyed mid-drag leaves no capture and no
// dragging state; a quit message seen by the drag or by the wait for the
// first move is posted again and ends it without capture or state.
#include <gtest/gtest.h>

#include "DragTestSupport.h"
#include "ExtMiniDockFrameWnd.h"

#include <commctrl.h>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kDragPaneId = 0xE900 - 0x60;

void SendDragKeyFromThread(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// Records the status prompts the frame is asked to show.
LRESULT CALLBACK PromptSpy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwRef)
{
    if (uMsg == 0x0362)
        reinterpret_cast<std::vector<UINT>*>(dwRef)->push_back((UINT)wParam);
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

class BarDrag : public DockedPaneDrag<kDragPaneId> {
protected:
    void SetUp() override
    {
        DockedPaneDrag::SetUp();
        if (HasFatalFailure())
            return;
        ::SetWindowSubclass(pFrame->m_hWnd, PromptSpy, 7, (DWORD_PTR)&prompts);
        pane.GetWindowRect(&rcPaneBefore);
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            ::RemoveWindowSubclass(pFrame->m_hWnd, PromptSpy, 7);
        DockedPaneDrag::TearDown();
    }
    // A point on the pane's caption, in screen coordinates.
    CPoint CaptionPoint() { return CaptionPointOf(&pane); }
    void ExpectNoDragLeft()
    {
        dockingtest::ExpectNoDragLeft();
        EXPECT_EQ(nullptr, ExtDraggingShownState().m_pExtBarSrc);
        EXPECT_EQ(nullptr, ExtDraggingNewState().m_pExtBarSrc);
        EXPECT_EQ(nullptr, CExtControlBar::GetBarBeingFloated());
        EXPECT_EQ(CPoint(-1, -1), pane.m_ptLastDrag);
    }

    CRect rcPaneBefore;
    std::vector<UINT> prompts;
};

TEST_F(BarDrag, PressAndReleaseWithoutMovingFocusesTheContent)
{
    const CPoint pt = CaptionPoint();
    SendMouseAt(0, pt);
    PumpFor(20);
    ::SetFocus(pFrame->m_hWnd);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    PumpFor(60);
    EXPECT_EQ(pane.m_wndEdit.m_hWnd, ::GetFocus());
    ExpectNoDragLeft();
    CRect rcPane;
    pane.GetWindowRect(&rcPane);
    EXPECT_EQ(rcPaneBefore, rcPane);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(BarDrag, CtrlDropOnTheClientCentreFloatsThePane)
{
    const CPoint pt = CaptionPoint();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    const CPoint ptTo = rcClient.CenterPoint();
    SendMouseAt(0, pt);
    PumpFor(20);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    std::thread hand([&] {
        ::Sleep(150);
        SendDragKeyFromThread(VK_CONTROL, false);
        for (int i = 1; i <= 10; i++) {
            SendMouseAt(0, CPoint(pt.x + (ptTo.x - pt.x) * i / 10, pt.y + (ptTo.y - pt.y) * i / 10));
            ::Sleep(30);
        }
        ::Sleep(150);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(100);
        SendDragKeyFromThread(VK_CONTROL, true);
    });
    PumpFor(1000);
    hand.join();
    PumpFor(100);
    ExpectNoDragLeft();
    ASSERT_TRUE(pane.IsFloating());
    CFrameWnd* pMini = pane.GetParentFrame();
    ASSERT_NE(nullptr, pMini);
    EXPECT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    // The frame's caption lies under the drop point.
    EXPECT_TRUE(rcMini.PtInRect(ptTo)) << rcMini.left << "," << rcMini.top;
    EXPECT_LT(ptTo.y - rcMini.top, 40);
}

TEST_F(BarDrag, FrameDestroyedFromATimerMidDragLeavesNoState)
{
    const CPoint pt = CaptionPoint();
    SendMouseAt(0, pt);
    PumpFor(20);
    // The timer destroys the frame once the hand has made a few steps and
    // the drag is on; it looks on every tick, and the hand waits for it, so
    // the moment depends on neither the clock nor the machine's load.
    static CDockingTestFrame* s_pDoomed = NULL;
    static std::atomic<bool> s_bUnderWay(false);
    static std::atomic<bool> s_bDraggedSeen(false);
    static std::atomic<bool> s_bDestroyed(false);
    s_pDoomed = pFrame;
    s_bUnderWay = false;
    s_bDraggedSeen = false;
    s_bDestroyed = false;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, [](HWND, UINT, UINT_PTR nId, DWORD) {
        if (!s_bUnderWay.load() || CExtControlBar::GetDraggedBar() == NULL)
            return;
        ::KillTimer(NULL, nId);
        s_bDraggedSeen = CExtControlBar::GetDraggedBar() != NULL;
        if (s_pDoomed != NULL && ::IsWindow(s_pDoomed->GetSafeHwnd()))
            s_pDoomed->DestroyWindow();
        s_pDoomed = NULL;
        s_bDestroyed = true;
    });
    ASSERT_NE(0u, nTimer);
    const CPoint ptTo(pt.x + 150, pt.y + 100);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    std::atomic<bool> bDone(false);
    std::thread hand([&] {
        ::Sleep(120);
        for (int i = 1; i <= 20; i++) {
            SendMouseAt(0, CPoint(pt.x + (ptTo.x - pt.x) * i / 20, pt.y + (ptTo.y - pt.y) * i / 20));
            if (i == 5) {
                s_bUnderWay = true;
                for (DWORD dwStart = ::GetTickCount(); !s_bDestroyed.load() && ::GetTickCount() - dwStart < 10000;)
                    ::Sleep(5);
            }
            ::Sleep(40);
        }
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 30000);
    hand.join();
    PumpFor(50);
    ::KillTimer(NULL, nTimer);
    const bool bDraggedSeen = s_bDraggedSeen.load();
    pFrame = NULL;
    EXPECT_TRUE(bDraggedSeen);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
    EXPECT_TRUE(ExtDraggingShownState().IsEmpty());
    EXPECT_TRUE(ExtDraggingNewState().IsEmpty());
    EXPECT_EQ(nullptr, ExtDraggingShownState().m_pExtBarSrc);
    EXPECT_EQ(nullptr, CExtControlBar::GetBarBeingFloated());
    EXPECT_FALSE(::IsWindow(pane.m_hWnd));
}

// Pumps by hand until the quit message arrives (a helper would swallow
// it); answers its exit code, or -1 when none came within the time.
int PumpUntilQuit(DWORD dwTimeout)
{
    MSG msg;
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < dwTimeout) {
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return (int)msg.wParam;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
    return -1;
}

TEST_F(BarDrag, AQuitMessageSeenMidDragIsPostedAgainAndEndsTheDrag)
{
    const CPoint pt = CaptionPoint();
    SendMouseAt(0, pt);
    PumpFor(20);
    const DWORD dwThread = ::GetCurrentThreadId();
    std::atomic<bool> bDraggedSeen(false);
    std::thread hand([&] {
        ::Sleep(100);
        for (int i = 1; i <= 6; i++) {
            SendMouseAt(0, CPoint(pt.x + 10 * i, pt.y + 8 * i));
            ::Sleep(40);
        }
        bDraggedSeen = CExtControlBar::GetDraggedBar() != NULL;
        ::PostThreadMessageW(dwThread, WM_QUIT, 9, 0);
        ::Sleep(150);
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(pt.x + 60, pt.y + 48));
    });
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    EXPECT_EQ(9, PumpUntilQuit(3000));
    hand.join();
    PumpFor(50);
    EXPECT_TRUE(bDraggedSeen);
    ExpectNoDragLeft();
    EXPECT_TRUE(ExtDraggingShownState().IsEmpty());
    EXPECT_TRUE(ExtDraggingNewState().IsEmpty());
}

TEST_F(BarDrag, AQuitMessageSeenBeforeTheFirstMoveIsPostedAgain)
{
    const CPoint pt = CaptionPoint();
    SendMouseAt(0, pt);
    PumpFor(20);
    const DWORD dwThread = ::GetCurrentThreadId();
    std::thread hand([&] {
        ::Sleep(150);
        ::PostThreadMessageW(dwThread, WM_QUIT, 11, 0);
        ::Sleep(150);
        SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    });
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    EXPECT_EQ(11, PumpUntilQuit(3000));
    hand.join();
    PumpFor(50);
    ExpectNoDragLeft();
    CRect rcPane;
    pane.GetWindowRect(&rcPane);
    EXPECT_EQ(rcPaneBefore, rcPane);
}

} // namespace
