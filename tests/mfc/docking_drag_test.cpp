// Dragging a docked bar with the mouse: dropped over the other side it docks
// there; Esc ends the drag with the bar where it was.
// Test runs alone: the drag moves the cursor and holds the capture.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include <thread>

using mfctest::CTestBar;

namespace {

void SendMouse(DWORD dwFlags, CPoint pt = CPoint(0, 0))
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

// Moves from a to b in steps; then Esc (posted to hWndEscape) or the
// button going up ends the drag.
std::thread Hand(CPoint ptFrom, CPoint ptTo, HWND hWndEscape)
{
    return std::thread([=] {
        ::Sleep(300);
        for (int i = 1; i <= 10; i++) {
            CPoint pt(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y + (ptTo.y - ptFrom.y) * i / 10);
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
            ::Sleep(50);
        }
        ::Sleep(200);
        if (hWndEscape != NULL) {
            ::PostMessageW(hWndEscape, WM_KEYDOWN, VK_ESCAPE, 1);
            ::Sleep(200);
        }
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
}

TEST(DockDrag, ADockedBarDraggedToTheOtherSideDocksThereAndEscCancels)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame(400, 300, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    ASSERT_NE(nullptr, pFrame);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CTestBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_VISIBLE | CBRS_TOP, 0xE805));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar);
    pFrame->RecalcLayout();
    mfctest::PumpPending();
    CDockBar* pTop = (CDockBar*)pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    CDockBar* pBottom = (CDockBar*)pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_EQ(pTop, bar.m_pDockBar);

    CRect rectBar;
    bar.GetWindowRect(&rectBar);
    CPoint ptGrab(rectBar.left + 40, rectBar.top + 8);
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    CPoint ptDrop(rectClient.left + 200, rectClient.bottom - 6);

    ::SetCursorPos(ptGrab.x, ptGrab.y);
    std::thread hand = Hand(ptGrab, ptDrop, NULL);
    // The press reaches the bar, whose handler runs the drag loop.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 40 && bar.m_pDockBar == pTop; i++) {
        mfctest::PumpPending();
        ::Sleep(50);
    }
    hand.join();
    mfctest::PumpPending();
    EXPECT_EQ(pBottom, bar.m_pDockBar);
    EXPECT_EQ(nullptr, ::GetCapture());
    pFrame->RecalcLayout();

    // Esc: the bar stays in the bottom dock bar and nothing floats.
    bar.GetWindowRect(&rectBar);
    ptGrab = CPoint(rectBar.left + 40, rectBar.top + 8);
    ::SetCursorPos(ptGrab.x, ptGrab.y);
    hand = Hand(ptGrab, CPoint(rectClient.left + 200, rectClient.top + 120), bar.m_hWnd);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 30; i++) {
        mfctest::PumpPending();
        ::Sleep(50);
    }
    hand.join();
    mfctest::PumpPending();
    EXPECT_EQ(pBottom, bar.m_pDockBar);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(nullptr, ::GetCapture());
    pFrame->DestroyWindow();
}

} // namespace
