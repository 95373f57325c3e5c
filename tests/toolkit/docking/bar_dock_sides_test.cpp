// Test runs alone: it drags bars with the real pointer and reads screen pixels.
// Dragging with the mouse: a pane dragged from the left to the frame's top,
// right and bottom edge bands docks there in ring 1 and back to the left; a
// pane dropped on the upper zone of another pane docks above it sharing its
// height; a drag that ends where it started changes nothing; Escape mid-drag
// leaves the pane in place and the screen as before the press; the same
// drags work in a WS_CHILD frame; toolbars move live along their row, swap
// with a neighbour they pass and dock live into another side.
#include <gtest/gtest.h>

#include "DragTestSupport.h"
#include "ExtControlBarRowPosition.h"

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kSidesTasksId = 0xE800 + 0x40;
const UINT kSidesLogId = 0xE800 + 0x41;

void SendSideKey(WORD wVk)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = wVk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

CRect ClientOnScreen(CWnd* pFrame)
{
    CRect rc;
    pFrame->GetClientRect(&rc);
    pFrame->ClientToScreen(&rc);
    return rc;
}

UINT SideOf(CControlBar* pBar) { return pBar->m_pDockBar != NULL ? pBar->m_pDockBar->GetDlgCtrlID() : 0; }

UINT RingOf(CControlBar* pBar)
{
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pBar->m_pDockBar);
    return pDockBar != NULL ? pDockBar->GetCircleNo() : 0xFFFF;
}

// A toolbar that moves live while dragged, as the toolkit's toolbars do.
class CLiveToolBar : public CDockingTestToolBar {
public:
    bool IsShowContentWhenDragging() const override { return true; }
};

class BarDockSides : public DockedPaneDrag<kSidesTasksId> {
protected:
    // Drags the pane's caption to a point and checks that no drag is left.
    void DragTasksTo(CPoint ptTo)
    {
        DragWithHand(CaptionPointOf(&pane), ptTo);
        pFrame->LayoutNow();
        ExpectNoDragLeft();
    }
};

TEST_F(BarDockSides, APaneDraggedToEachFrameEdgeDocksThereInRingOne)
{
    struct Case {
        UINT nSide;
        const wchar_t* pszPicture;
    } cases[] = {{AFX_IDW_DOCKBAR_TOP, L"dragged-top.png"},
                 {AFX_IDW_DOCKBAR_RIGHT, L"dragged-right.png"},
                 {AFX_IDW_DOCKBAR_BOTTOM, L"dragged-bottom.png"},
                 {AFX_IDW_DOCKBAR_LEFT, L"dragged-left.png"}};
    for (const Case& c : cases) {
        const CRect rcClient = ClientOnScreen(pFrame);
        CPoint ptTo = rcClient.CenterPoint();
        switch (c.nSide) {
        case AFX_IDW_DOCKBAR_TOP: ptTo.y = rcClient.top + 3; break;
        case AFX_IDW_DOCKBAR_BOTTOM: ptTo.y = rcClient.bottom - 4; break;
        case AFX_IDW_DOCKBAR_LEFT: ptTo.x = rcClient.left + 3; break;
        default: ptTo.x = rcClient.right - 4; break;
        }
        DragTasksTo(ptTo);
        EXPECT_EQ(c.nSide, SideOf(&pane)) << c.nSide;
        EXPECT_EQ(1u, RingOf(&pane)) << c.nSide;
        EXPECT_FALSE(pane.IsFloating());
        // Alone in the frame, the pane spans its side.
        const CRect rcPane = RectInFrame(&pane, pFrame);
        const CRect rcFrame = FrameClient(pFrame);
        if (c.nSide == AFX_IDW_DOCKBAR_TOP || c.nSide == AFX_IDW_DOCKBAR_BOTTOM) {
            EXPECT_EQ(rcFrame.left, rcPane.left) << c.nSide;
            EXPECT_EQ(rcFrame.right, rcPane.right) << c.nSide;
            EXPECT_EQ(c.nSide == AFX_IDW_DOCKBAR_TOP ? rcFrame.top : rcFrame.bottom,
                      c.nSide == AFX_IDW_DOCKBAR_TOP ? rcPane.top : rcPane.bottom)
                << c.nSide;
        } else {
            EXPECT_EQ(rcFrame.top, rcPane.top) << c.nSide;
            EXPECT_EQ(rcFrame.bottom, rcPane.bottom) << c.nSide;
            EXPECT_EQ(c.nSide == AFX_IDW_DOCKBAR_LEFT ? rcFrame.left : rcFrame.right,
                      c.nSide == AFX_IDW_DOCKBAR_LEFT ? rcPane.left : rcPane.right)
                << c.nSide;
        }
        WriteDockingPicture(c.pszPicture, pFrame);
    }
}

TEST_F(BarDockSides, APaneDroppedOnTheUpperZoneOfAnotherSharesItsPlaceInAContainerAboveIt)
{
    CDockingTestPane log;
    ASSERT_TRUE(log.CreatePane(pFrame, kSidesLogId, L"Log"));
    pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_RIGHT);
    pFrame->LayoutNow();
    PumpFor(30);
    const CRect rcLogBefore = RectInFrame(&log, pFrame);
    CRect rcLogScreen;
    log.GetWindowRect(&rcLogScreen);
    // Below the caption zone (which would tab), inside the upper zone.
    DragTasksTo(CPoint(rcLogScreen.CenterPoint().x, rcLogScreen.top + 32 + 12));
    EXPECT_EQ(log.m_pDockBar, pane.m_pDockBar);
    // Both panes sit in one container that took Log's place.
    CExtControlBar* pContainer = log.GetContainerBar();
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(pContainer, pane.GetContainerBar());
    EXPECT_EQ(rcLogBefore, RectInFrame(pContainer, pFrame));
    const CRect rcTasks = RectInFrame(&pane, pFrame);
    const CRect rcLog = RectInFrame(&log, pFrame);
    EXPECT_LE(rcTasks.bottom, rcLog.top);
    EXPECT_EQ(rcTasks.left, rcLog.left);
    EXPECT_EQ(rcTasks.right, rcLog.right);
    EXPECT_TRUE(rcLogBefore.PtInRect(rcTasks.TopLeft()) && rcLogBefore.PtInRect(rcLog.TopLeft()));
    EXPECT_NEAR(rcTasks.Height(), rcLog.Height(), 2);
    WriteDockingPicture(L"dragged-above-pane.png", pFrame);
    log.DestroyWindow();
}

TEST_F(BarDockSides, ADragEndingWhereItStartedChangesNothing)
{
    const CRect rcBefore = RectInFrame(&pane, pFrame);
    const CPoint pt = CaptionPointOf(&pane);
    SendMouseAt(0, pt);
    PumpFor(30);
    std::atomic<bool> bDone(false);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    std::thread hand([&] {
        ::Sleep(80);
        SendMouseAt(0, CPoint(pt.x + 6, pt.y + 3));
        ::Sleep(60);
        SendMouseAt(0, pt);
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
        ::Sleep(50);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 3000);
    hand.join();
    PumpFor(60);
    pFrame->LayoutNow();
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, SideOf(&pane));
    EXPECT_EQ(rcBefore, RectInFrame(&pane, pFrame));
}

TEST_F(BarDockSides, EscapeMidDragErasesTheOutlineAndKeepsThePane)
{
    const CRect rcBefore = RectInFrame(&pane, pFrame);
    CRect rcArea;
    pFrame->GetWindowRect(&rcArea);
    const CRect rcClient = ClientOnScreen(pFrame);
    const CPoint pt = CaptionPointOf(&pane);
    SendMouseAt(0, pt);
    // The press gives the pane's content the focus: take it first, so that
    // the caption looks the same before and after.
    pane.m_wndEdit.SetFocus();
    PumpFor(60);
    // The edit's blinking caret is no part of the picture.
    ::HideCaret(pane.m_wndEdit.m_hWnd);
    pane.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    controlstest::UpdateNow(pFrame->m_hWnd);
    const std::vector<COLORREF> before = ScreenPixels(rcArea);
    // Over the top frame-edge band: the outline is drawn into the frame. It
    // shows in screen reads under Wine only now and then, so its presence
    // mid-drag is not checked.
    const CPoint ptTo(rcClient.CenterPoint().x, rcClient.top + 3);
    DragWithHand(pt, ptTo, [&] {
        SendSideKey(VK_ESCAPE);
        ::Sleep(100);
    });
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, SideOf(&pane));
    EXPECT_EQ(rcBefore, RectInFrame(&pane, pFrame));
    if (::GetFocus() == pane.m_wndEdit.m_hWnd)
        ::HideCaret(pane.m_wndEdit.m_hWnd);
    controlstest::UpdateNow(pFrame->m_hWnd);
    const std::vector<COLORREF> after = ScreenPixels(rcArea);
    EXPECT_EQ(before, after);
}

TEST(BarDockSidesChild, APaneInAChildFrameIsDraggedToTheRightAndBack)
{
    ChildFrameHost host;
    ASSERT_TRUE(host.Create());
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(host.pFrame, kSidesTasksId, L"Tasks"));
    host.pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    host.pFrame->LayoutNow();
    PumpFor(30);
    const CRect rcClient = ClientOnScreen(host.pFrame);
    DragWithHand(CaptionPointOf(&pane), CPoint(rcClient.right - 4, rcClient.CenterPoint().y));
    host.pFrame->LayoutNow();
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_RIGHT, SideOf(&pane));
    CRect rcPane = RectInFrame(&pane, host.pFrame);
    EXPECT_EQ(FrameClient(host.pFrame).right, rcPane.right);
    EXPECT_EQ(FrameClient(host.pFrame).top, rcPane.top);
    EXPECT_EQ(FrameClient(host.pFrame).bottom, rcPane.bottom);
    WriteDockingPicture(L"child-frame-dragged-right.png", &host.wndParent);
    DragWithHand(CaptionPointOf(&pane), CPoint(rcClient.left + 3, rcClient.CenterPoint().y));
    host.pFrame->LayoutNow();
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, SideOf(&pane));
    rcPane = RectInFrame(&pane, host.pFrame);
    EXPECT_EQ(0, rcPane.left);
    pane.DestroyWindow();
}

class ToolBarLiveMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        // Two toolbars nearly fill the 640-pixel row.
        ASSERT_TRUE(a.CreateToolBar(pFrame, 0xE800 + 0x50, 13, L"A"));
        ASSERT_TRUE(b.CreateToolBar(pFrame, 0xE800 + 0x51, 13, L"B"));
        a.m_bTracked = b.m_bTracked = true;
        pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
        CRect rcA;
        pFrame->RecalcLayout();
        a.GetWindowRect(&rcA);
        rcA.OffsetRect(rcA.Width(), 0);
        pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &rcA);
        pFrame->LayoutNow();
        PumpFor(30);
    }
    void TearDown() override
    {
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(5, 5));
        PumpFor(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    static CPoint GripOf(CWnd* pBar)
    {
        CRect rc;
        pBar->GetWindowRect(&rc);
        return CPoint(rc.left + 6, rc.CenterPoint().y);
    }
    CDockingTestFrame* pFrame = NULL;
    CLiveToolBar a, b;
};

TEST_F(ToolBarLiveMoves, AToolbarDraggedAlongItsRowMovesAndSwapsPastItsNeighbour)
{
    ASSERT_EQ(a.m_pDockBar, b.m_pDockBar);
    ASSERT_LT(RectInFrame(&a, pFrame).left, RectInFrame(&b, pFrame).left);
    // A short move along the row moves the bar live, in its row.
    const CPoint ptA = GripOf(&a);
    const int nTopBefore = RectInFrame(&a, pFrame).top;
    DragWithHand(ptA, CPoint(ptA.x + 20, ptA.y), nullptr, 4);
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, SideOf(&a));
    EXPECT_EQ(nTopBefore, RectInFrame(&a, pFrame).top);
    EXPECT_LT(RectInFrame(&a, pFrame).right, RectInFrame(&b, pFrame).right);
    // Pushed against its neighbour at the row's end, the bar stays while
    // the pointer goes on; once the pointer has passed the neighbour's
    // length, the two swap.
    const CRect rcB = RectInFrame(&b, pFrame);
    const CPoint ptA2 = GripOf(&a);
    CPoint ptTo(ptA2.x + rcB.Width() + 60, ptA2.y);
    DragWithHand(ptA2, ptTo, nullptr, 12);
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, SideOf(&a));
    EXPECT_EQ(a.m_pDockBar, b.m_pDockBar);
    EXPECT_GT(RectInFrame(&a, pFrame).left, RectInFrame(&b, pFrame).left);
    EXPECT_GT(a.m_pDockBar->FindBar(&a), a.m_pDockBar->FindBar(&b));
    WriteDockingPicture(L"toolbars-swapped.png", pFrame);
}

TEST_F(ToolBarLiveMoves, AToolbarDraggedOverTheLeftSideDocksThereLive)
{
    const CRect rcClient = ClientOnScreen(pFrame);
    DragWithHand(GripOf(&b), CPoint(rcClient.left + 4, rcClient.CenterPoint().y), nullptr, 12);
    ExpectNoDragLeft();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, SideOf(&b));
    EXPECT_FALSE(b.IsFloating());
    const CRect rcB = RectInFrame(&b, pFrame);
    // Docked vertically: taller than wide.
    EXPECT_GT(rcB.Height(), rcB.Width());
    EXPECT_EQ(0, rcB.left);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, SideOf(&a));
}

} // namespace
