// Test runs alone: it moves the cursor with SendInput, holds the mouse capture and reads screen pixels.
// Resizing docked panes by mouse: the row splitter of a left pane dragged
// by +40 widens its row and narrows the inner neighbouring row as much; the
// splitter between two panes of a row moves length between them only; a
// row stays between its minimum and the frame's size less the minimum;
// Escape, a right click or an application switch mid-resize leaves the
// sizes, erases the outline and releases the capture; a quit message seen by
// either resizing is posted again.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtPopupMenuWnd.h"

#include <thread>

using namespace dockingtest;
using controlstest::DragOnThread;
using controlstest::LeftDown;
using controlstest::MoveTo;
using controlstest::SendMouseAt;

namespace {

// The screen point at the middle of a rectangle given in the bar's window
// coordinates.
CPoint MiddleOf(CWnd* pBar, const RECT& rcInWindow)
{
    CRect rcWnd;
    pBar->GetWindowRect(&rcWnd);
    CRect rc(rcInWindow);
    rc.OffsetRect(rcWnd.TopLeft());
    return rc.CenterPoint();
}

// Screen pixels of an area, to compare before and after.
std::vector<COLORREF> ScreenPixels(const CRect& rc)
{
    std::vector<COLORREF> pixels;
    HDC hScreen = ::GetDC(NULL);
    for (int y = rc.top; y < rc.bottom; y += 3)
        for (int x = rc.left; x < rc.right; x += 3)
            pixels.push_back(::GetPixel(hScreen, x, y));
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

class PaneResizing : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, frame.pFrame);
        ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301, L"A"));
        ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302, L"B"));
        pLeft = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_LEFT, true);
        ASSERT_NE(nullptr, pLeft);
    }
    void TearDown() override
    {
        MoveTo(CPoint(5, 5));
        a.DestroyWindow();
        b.DestroyWindow();
    }
    // a and b as two rows (columns) of the left dock bar: a outermost.
    void TwoRows()
    {
        pLeft->DockControlBar(&a, NULL, true, false);
        pLeft->DockControlBar(&b, NULL, true, false);
        frame->LayoutNow();
        controlstest::UpdateNow(frame->m_hWnd);
    }
    void OneRow()
    {
        pLeft->DockControlBar(&a, NULL, true, false);
        pLeft->DockControlBar(&b, NULL, true, false);
        pLeft->m_arrBars.RemoveAll();
        for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)NULL})
            pLeft->m_arrBars.Add(p);
        frame->LayoutNow();
        controlstest::UpdateNow(frame->m_hWnd);
    }

    FrameHolder frame;
    CDockingTestPane a, b;
    CExtDockBar* pLeft = NULL;
};

TEST_F(PaneResizing, DraggingARowSplitterBy40WidensTheRowAndNarrowsTheInnerOne)
{
    TwoRows();
    const int nA = RectInFrame(&a, frame.pFrame).Width();
    const int nB = RectInFrame(&b, frame.pFrame).Width();
    ASSERT_FALSE(CRect(a.GetRowResizerRect()).IsRectEmpty());
    const CPoint pt = MiddleOf(&a, a.GetRowResizerRect());
    MoveTo(pt);
    std::thread hand = DragOnThread(pt, CPoint(pt.x + 40, pt.y), 8);
    LeftDown(pt);
    hand.join();
    controlstest::PumpFor(50);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(a.IsRowResizing());
    EXPECT_EQ(nA + 40, RectInFrame(&a, frame.pFrame).Width());
    EXPECT_EQ(nB - 40, RectInFrame(&b, frame.pFrame).Width());
    EXPECT_EQ(RectInFrame(&a, frame.pFrame).right, RectInFrame(&b, frame.pFrame).left);
    EXPECT_TRUE(WriteDockingPicture(L"two-rows-resized.png", frame.pFrame));
}

TEST_F(PaneResizing, ARowNeverGetsNarrowerThanItsMinimum)
{
    TwoRows();
    const CPoint pt = MiddleOf(&a, a.GetRowResizerRect());
    MoveTo(pt);
    std::thread hand = DragOnThread(pt, CPoint(pt.x - 400, pt.y), 8);
    LeftDown(pt);
    hand.join();
    controlstest::PumpFor(50);
    EXPECT_EQ(a.GetMinWidth(), RectInFrame(&a, frame.pFrame).Width());
}

TEST_F(PaneResizing, ARowNeverGetsWiderThanTheFrameLessItsMinimum)
{
    pLeft->DockControlBar(&a, NULL, true, false);
    frame->LayoutNow();
    controlstest::UpdateNow(frame->m_hWnd);
    const CPoint pt = MiddleOf(&a, a.GetRowResizerRect());
    MoveTo(pt);
    std::thread hand = DragOnThread(pt, CPoint(pt.x + 1000, pt.y), 8);
    LeftDown(pt);
    hand.join();
    controlstest::PumpFor(50);
    CRect rcFrame;
    frame->GetWindowRect(&rcFrame);
    EXPECT_EQ(rcFrame.Width() - a.GetMinWidth(), RectInFrame(&a, frame.pFrame).Width());
}

TEST_F(PaneResizing, TheSplitterBetweenTwoPanesMovesLengthBetweenThemOnly)
{
    OneRow();
    const CRect rcA = RectInFrame(&a, frame.pFrame), rcB = RectInFrame(&b, frame.pFrame);
    ASSERT_EQ(rcA.bottom, rcB.top);
    ASSERT_FALSE(CRect(a.GetFarBarResizerRect()).IsRectEmpty());
    const CPoint pt = MiddleOf(&a, a.GetFarBarResizerRect());
    MoveTo(pt);
    std::thread hand = DragOnThread(pt, CPoint(pt.x, pt.y + 30), 6);
    LeftDown(pt);
    hand.join();
    controlstest::PumpFor(50);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(rcA.Height() + 30, RectInFrame(&a, frame.pFrame).Height());
    EXPECT_EQ(rcB.Height() - 30, RectInFrame(&b, frame.pFrame).Height());
    EXPECT_EQ(rcA.Width(), RectInFrame(&a, frame.pFrame).Width());
}

// The splitter between two panes of a row works while either pane can give
// length; with both at their minimum it is inactive and answers no
// resizing code.
TEST_F(PaneResizing, TheSplitterBetweenTwoPanesAtTheirMinimumIsInactive)
{
    OneRow();
    const CPoint pt = MiddleOf(&a, a.GetFarBarResizerRect());
    auto hitAtSplitter = [&] { return (LRESULT)a.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)); };
    ASSERT_EQ(HTBOTTOM, hitAtSplitter());
    a.RowLength(false) = a.MinRowLength(false);
    EXPECT_EQ(HTBOTTOM, hitAtSplitter());
    b.RowLength(false) = b.MinRowLength(false);
    EXPECT_EQ(HTNOWHERE, hitAtSplitter());
    // A press there starts no resizing.
    a.SendMessage(WM_NCLBUTTONDOWN, HTNOWHERE, MAKELPARAM(pt.x, pt.y));
    controlstest::PumpFor(20);
    EXPECT_EQ(nullptr, ::GetCapture());
}

struct CancelCase {
    const char* name;
    std::function<void()> cancel;
};

class PaneResizingCancel : public PaneResizing, public ::testing::WithParamInterface<int> {};

TEST_P(PaneResizingCancel, LeavesSizesErasesTheOutlineAndReleasesTheCapture)
{
    TwoRows();
    const int nA = RectInFrame(&a, frame.pFrame).Width();
    const int nB = RectInFrame(&b, frame.pFrame).Width();
    CRect rcArea;
    frame->GetWindowRect(&rcArea);
    const CPoint pt = MiddleOf(&a, a.GetRowResizerRect());
    MoveTo(pt);
    controlstest::PumpFor(50);
    const std::vector<COLORREF> before = ScreenPixels(rcArea);
    const int nCase = GetParam();
    const HWND hFrame = frame->m_hWnd;
    CRect rcB;
    b.GetWindowRect(&rcB);
    const CPoint ptFree(rcB.right + 60, pt.y);
    std::thread hand([=] {
        ::Sleep(100);
        SendMouseAt(0, CPoint(pt.x + 30, pt.y));
        ::Sleep(100);
        if (nCase == 0) {
            INPUT in[2] = {};
            in[0].type = in[1].type = INPUT_KEYBOARD;
            in[0].ki.wVk = in[1].ki.wVk = VK_ESCAPE;
            in[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, in, sizeof(INPUT));
        } else if (nCase == 1) {
            // Over the frame's free area, away from the panes' edit
            // controls and their own context menus.
            SendMouseAt(0, ptFree);
            ::Sleep(50);
            SendMouseAt(MOUSEEVENTF_RIGHTDOWN, ptFree);
            SendMouseAt(MOUSEEVENTF_RIGHTUP, ptFree);
        } else {
            ::PostMessageW(hFrame, WM_ACTIVATEAPP, FALSE, 0);
        }
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(pt.x + 30, pt.y));
    });
    LeftDown(pt);
    hand.join();
    controlstest::PumpFor(100);
    // The right click, once the resizing has let it go, may open the panels
    // list; it is closed before the screen is compared.
    CExtPopupMenuWnd::CloseTrackedMenus();
    controlstest::PumpFor(100);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(a.IsRowResizing());
    EXPECT_EQ(nA, RectInFrame(&a, frame.pFrame).Width());
    EXPECT_EQ(nB, RectInFrame(&b, frame.pFrame).Width());
    controlstest::UpdateNow(frame->m_hWnd);
    EXPECT_EQ(before, ScreenPixels(rcArea));
}

INSTANTIATE_TEST_SUITE_P(EscapeRightClickAndActivateApp, PaneResizingCancel, ::testing::Values(0, 1, 2));

TEST_F(PaneResizing, AQuitMessageSeenByTheLoopIsPostedAgain)
{
    TwoRows();
    const CPoint pt = MiddleOf(&a, a.GetRowResizerRect());
    MoveTo(pt);
    const DWORD dwThread = ::GetCurrentThreadId();
    std::thread hand([=] {
        ::Sleep(150);
        ::PostThreadMessageW(dwThread, WM_QUIT, 7, 0);
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    });
    // Pumped by hand: the quit message must not be swallowed by a helper.
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    MSG msg;
    bool bQuit = false;
    const DWORD dwStart = ::GetTickCount();
    while (!bQuit && ::GetTickCount() - dwStart < 3000) {
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bQuit = true;
                EXPECT_EQ(7u, msg.wParam);
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
    hand.join();
    controlstest::PumpFor(50);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(a.IsRowResizing());
    EXPECT_TRUE(bQuit);
}

TEST_F(PaneResizing, AQuitMessageSeenWhileResizingBetweenPanesIsPostedAgain)
{
    OneRow();
    const CPoint pt = MiddleOf(&a, a.GetFarBarResizerRect());
    MoveTo(pt);
    const DWORD dwThread = ::GetCurrentThreadId();
    std::thread hand([=] {
        ::Sleep(100);
        SendMouseAt(0, CPoint(pt.x, pt.y + 20));
        ::Sleep(100);
        ::PostThreadMessageW(dwThread, WM_QUIT, 5, 0);
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(pt.x, pt.y + 20));
    });
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    MSG msg;
    int nQuitCode = -1;
    const DWORD dwStart = ::GetTickCount();
    while (nQuitCode < 0 && ::GetTickCount() - dwStart < 3000) {
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                nQuitCode = (int)msg.wParam;
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
    hand.join();
    controlstest::PumpFor(50);
    EXPECT_EQ(5, nQuitCode);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(a.IsBarResizing());
}

} // namespace
