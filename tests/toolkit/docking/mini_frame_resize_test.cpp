// Test runs alone: it moves the pointer and holds the capture.
// The floating frame's own resize loop: a border dragged past the minimum
// stops at it with the opposite edge in place, a key ends the resize keeping
// the size reached, and every way out leaves no capture and no resize.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtMiniDockFrameWnd.h"

using namespace dockingtest;

namespace {

const UINT kResizePaneId = 0xE900 - 0x70;

class MiniFrameResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame();
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(pane.CreatePane(pFrame, kResizePaneId, L"Tasks"));
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->LayoutNow();
        pane.FloatControlBar(CPoint(300, 200));
        PumpFor(30);
        CFrameWnd* pParentFrame = pane.GetParentFrame();
        ASSERT_TRUE(pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
        pMini = static_cast<CExtMiniDockFrameWnd*>(pParentFrame);
        pMini->SetWindowPos(NULL, 300, 200, 260, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpFor(30);
        pMini->GetWindowRect(&rcStart);
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    // Runs the resize loop from a border point: the pointer is put at the
    // target, a move and then the given message end up in the frame's queue.
    void ResizeTo(UINT nHit, CPoint ptFrom, CPoint ptTo, UINT nEndMsg, WPARAM wEnd = 0)
    {
        ::SetCursorPos(ptTo.x, ptTo.y);
        pMini->PostMessage(WM_MOUSEMOVE, 0, 0);
        pMini->PostMessage(nEndMsg, wEnd, 0);
        pMini->TrackResize(nHit, ptFrom);
        PumpPending();
    }

    CDockingTestFrame* pFrame = NULL;
    CDockingTestPane pane;
    CExtMiniDockFrameWnd* pMini = NULL;
    CRect rcStart;
};

TEST_F(MiniFrameResize, LeftBorderPastTheMinimumKeepsTheRightEdge)
{
    const CPoint ptFrom(rcStart.left + 1, rcStart.top + 60);
    ResizeTo(HTLEFT, ptFrom, CPoint(rcStart.right + 100, ptFrom.y), WM_KEYDOWN, VK_ESCAPE);
    CRect rc;
    pMini->GetWindowRect(&rc);
    EXPECT_EQ(rcStart.right, rc.right);
    EXPECT_EQ(rcStart.top, rc.top);
    EXPECT_EQ(rcStart.bottom, rc.bottom);
    const int nMinWidth = std::max((int)pane.GetMinFloatingSize().cx, (int)pane.GetMinWidth());
    EXPECT_GE(rc.Width(), nMinWidth);
    EXPECT_LT(rc.Width(), rcStart.Width());
    EXPECT_FALSE(pMini->IsResizing());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(MiniFrameResize, EscapeKeepsTheSizeReached)
{
    const CPoint ptFrom(rcStart.right - 1, rcStart.bottom - 1);
    ResizeTo(HTBOTTOMRIGHT, ptFrom, CPoint(ptFrom.x + 40, ptFrom.y + 30), WM_KEYDOWN, VK_ESCAPE);
    CRect rc;
    pMini->GetWindowRect(&rc);
    EXPECT_EQ(rcStart.TopLeft(), rc.TopLeft());
    EXPECT_EQ(rcStart.Width() + 40, rc.Width());
    EXPECT_EQ(rcStart.Height() + 30, rc.Height());
    EXPECT_FALSE(pMini->IsResizing());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(MiniFrameResize, TopBorderGrowsUpward)
{
    const CPoint ptFrom(rcStart.left + 60, rcStart.top);
    ResizeTo(HTTOP, ptFrom, CPoint(ptFrom.x, ptFrom.y - 25), WM_LBUTTONUP);
    CRect rc;
    pMini->GetWindowRect(&rc);
    EXPECT_EQ(rcStart.top - 25, rc.top);
    EXPECT_EQ(rcStart.bottom, rc.bottom);
    EXPECT_EQ(rcStart.left, rc.left);
    EXPECT_EQ(rcStart.right, rc.right);
    EXPECT_FALSE(pMini->IsResizing());
}

TEST_F(MiniFrameResize, QuitMessageIsPostedAgainAndEndsTheResize)
{
    const CPoint ptFrom(rcStart.right - 1, rcStart.top + 60);
    ::SetCursorPos(ptFrom.x + 20, ptFrom.y);
    pMini->PostMessage(WM_MOUSEMOVE, 0, 0);
    ::PostQuitMessage(7);
    pMini->TrackResize(HTRIGHT, ptFrom);
    EXPECT_FALSE(pMini->IsResizing());
    EXPECT_EQ(nullptr, ::GetCapture());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

} // namespace
