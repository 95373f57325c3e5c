// Dragging docked bars with the real pointer: a frame with a pane docked on
// its left, the screen's pixels, a point on a bar's caption, a drag moved by
// a helper thread while the test thread pumps, and the check that no drag is
// left behind.
#pragma once

#include "DockingTestFrame.h"
#include "ExtControlBarDraggingState.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace dockingtest {

// Every second pixel of every second row of a screen rectangle.
inline std::vector<COLORREF> ScreenPixels(const CRect& rc)
{
    std::vector<COLORREF> pixels;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    for (int y = 0; y < rc.Height(); y += 2)
        for (int x = 0; x < rc.Width(); x += 2)
            pixels.push_back(::GetPixel(hMem, x, y));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

// A point on the bar's caption, in screen coordinates.
inline CPoint CaptionPointOf(CExtControlBar* pBar)
{
    CRect rcWnd;
    pBar->GetWindowRect(&rcWnd);
    CRect rcCaption = pBar->m_rcCaption;
    if (rcCaption.IsRectEmpty())
        rcCaption = CRect(0, 0, rcWnd.Width(), 12);
    return CPoint(rcWnd.left + rcCaption.left + 8, rcWnd.top + rcCaption.CenterPoint().y);
}

// No capture, no dragged bar and both dragging states empty.
inline void ExpectNoDragLeft()
{
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
    EXPECT_TRUE(ExtDraggingShownState().IsEmpty());
    EXPECT_TRUE(ExtDraggingNewState().IsEmpty());
}

// Presses at one point and, from a helper thread, moves in steps to the
// other; then runs the ending (release by default) there. The test thread
// pumps (and so runs the drag loop) meanwhile.
inline void DragWithHand(CPoint ptFrom, CPoint ptTo, const std::function<void()>& atEnd = nullptr, int nSteps = 12)
{
    controlstest::SendMouseAt(0, ptFrom);
    PumpFor(30);
    std::atomic<bool> bDone(false);
    controlstest::SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
    std::thread hand([&] {
        ::Sleep(80);
        for (int i = 1; i <= nSteps; i++) {
            controlstest::SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps,
                                                ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps));
            ::Sleep(30);
        }
        ::Sleep(120);
        if (atEnd)
            atEnd();
        controlstest::SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(50);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 5000);
    hand.join();
    PumpFor(80);
}

// A shown frame with a pane titled "Tasks" docked on its left; the button
// is let go before the frame goes away.
template <UINT nPaneId, class TPane = CDockingTestPane>
class DockedPaneDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(pane.CreatePane(pFrame, nPaneId, L"Tasks"));
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->LayoutNow();
        PumpFor(30);
    }
    void TearDown() override
    {
        controlstest::SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(5, 5));
        PumpFor(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }

    CDockingTestFrame* pFrame = NULL;
    TPane pane;
};

} // namespace dockingtest
