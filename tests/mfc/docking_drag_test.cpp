// Dragging a docked bar with the mouse: dropped over the other side it docks
// there; Esc ends the drag with the bar where it was.
// Test runs alone: the drag moves the cursor and holds the capture.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "InputTestSupport.h"
#include <thread>

using mfctest::CTestBar;

namespace {

using mfctest::SendMouse;

// Moves from a to b; with hWndEscape the drag ends by Esc (posted to the
// loop's window) before the button goes up.
std::thread Hand(CPoint ptFrom, CPoint ptTo, HWND hWndEscape)
{
    if (hWndEscape == NULL)
        return mfctest::Hand(ptFrom, ptTo);
    return mfctest::Hand(ptFrom, ptTo, [=] {
        ::PostMessageW(hWndEscape, WM_KEYDOWN, VK_ESCAPE, 1);
        ::Sleep(200);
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

namespace {

// A bar that sizes itself: its length follows what a resize commits.
class CDynamicBar : public CTestBar {
public:
    int nCommitted = 0;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        if ((dwMode & LM_COMMIT) && nLength > 0) {
            nCommitted = nLength;
            cxLength = nLength;
        }
        if (nLength > 0 && !(dwMode & LM_LENGTHY))
            return CSize(nLength, cyThickness);
        return CTestBar::CalcDynamicLayout(nLength, dwMode);
    }
};

TEST(DockDrag, DraggingTheRightEdgeOfAFloatingDynamicBarResizesIt)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame(400, 300, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    ASSERT_NE(nullptr, pFrame);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CDynamicBar bar;
    // Tall enough that the middle of the edge is no corner.
    bar.cyThickness = 80;
    ASSERT_TRUE(bar.Create(pFrame, WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0xE805));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&bar, CPoint(500, 300));
    CFrameWnd* pMiniFrame = bar.GetDockingFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    mfctest::PumpPending();
    CRect rectBefore;
    pMiniFrame->GetWindowRect(&rectBefore);
    const CPoint ptEdge(rectBefore.right - 2, rectBefore.CenterPoint().y);
    ASSERT_EQ(HTRIGHT, pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptEdge.x, ptEdge.y)));

    ::SetCursorPos(ptEdge.x, ptEdge.y);
    std::thread hand = Hand(ptEdge, CPoint(ptEdge.x + 60, ptEdge.y), NULL);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    for (int i = 0; i < 40 && bar.nCommitted == 0; i++) {
        mfctest::PumpPending();
        ::Sleep(50);
    }
    hand.join();
    mfctest::PumpPending();
    EXPECT_GT(bar.nCommitted, 100 + 40);
    CRect rectAfter;
    pMiniFrame->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectBefore.left, rectAfter.left);
    EXPECT_GT(rectAfter.Width(), rectBefore.Width() + 40);
    EXPECT_EQ(nullptr, ::GetCapture());
    pFrame->DestroyWindow();
}

} // namespace
