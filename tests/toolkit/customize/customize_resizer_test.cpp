// Test runs alone: the pointer drags a field's edge and keys are typed while the resizer holds the capture.
//
// Resizing a field button's width with the site's resizer window: a drag of
// either edge changes the node's width by the distance dragged, within the
// limits; a key press or a right click cancels (the key stays queued for
// the application); a press and release without a move is no change; the
// window is a hollow frame two pixels thick for the 6 x 6 gripper cell.
#include "CustomizeModeTestSupport.h"
#include "ExtBarTextFieldButton.h"
#include "ExtCustomizeResizer.h"

#include <memory>
#include <thread>

using controlstest::PumpPending;
using namespace customizemodetest;

namespace {

TEST(CustomizeResizerFrame, ThicknessIsHalfTheGripperLessOneAtLeastTwo)
{
    struct Case {
        CSize sizeGripper;
        CSize sizeFrame;
    };
    const Case cases[] = {
        {CSize(6, 6), CSize(2, 2)}, {CSize(4, 4), CSize(2, 2)}, {CSize(0, 0), CSize(2, 2)},
        {CSize(10, 8), CSize(4, 3)}, {CSize(12, 6), CSize(5, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sizeFrame, CExtCustomizeSite::CResizerWnd::CalcFrameThickness(c.sizeGripper))
            << c.sizeGripper.cx << "x" << c.sizeGripper.cy;
}

TEST(CustomizeResizerFrame, ClampingMovesTheDraggedEdge)
{
    struct Case {
        CRect rc;
        bool bHorizontal;
        int nDirection;
        CRect rcClamped;
    };
    const Case cases[] = {
        {CRect(10, 0, 60, 20), true, 1, CRect(10, 0, 60, 20)},    // inside the limits
        {CRect(10, 0, 20, 20), true, 1, CRect(10, 0, 40, 20)},    // below: the right edge moves
        {CRect(10, 0, 20, 20), true, -1, CRect(-10, 0, 20, 20)},  // below: the left edge moves
        {CRect(10, 0, 210, 20), true, 1, CRect(10, 0, 110, 20)},  // above the maximum
        {CRect(10, 0, 210, 20), true, 0, CRect(110, 0, 210, 20)}, // direction 0 moves the left edge
        {CRect(0, 10, 20, 15), false, 1, CRect(0, 10, 20, 40)},   // vertical: the bottom edge
        {CRect(0, 10, 20, 15), false, -1, CRect(0, -15, 20, 15)}, // vertical: the top edge
    };
    for (const Case& c : cases) {
        CRect rc = c.rc;
        CExtCustomizeSite::CResizerWnd::ClampRect(rc, c.bHorizontal, c.nDirection, 30, 100);
        EXPECT_EQ(c.rcClamped, rc);
    }
}

class CustomizeResizer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CModeTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 700, 420)));
        ASSERT_TRUE(m_site->EnableCustomization(m_pFrame, kModeOptions));
        CExtToolControlBar& bar = m_pFrame->m_wndToolBarB;
        m_pField = new CExtBarTextFieldButton(false, 100, &bar, kModeCmdFirst + 5);
        ASSERT_TRUE(bar.InsertButtonObject(-1, m_pField, true));
        m_pFrame->RecalcLayout();
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
        PumpPending();
        m_rcField = m_pField->GetRect();
        ASSERT_GT(m_rcField.Width(), 20);
        m_node.SetTextFieldWidth(100);
    }
    void TearDown() override
    {
        controlstest::PumpFor(50);
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        PumpPending();
        m_site.reset();
    }
    // The screen point on the field's edge (direction <= 0: the left one).
    CPoint EdgePoint(int nDirection) const
    {
        const CRect& rc = m_rcField;
        return controlstest::ScreenPoint(m_pFrame->m_wndToolBarB.m_hWnd, nDirection <= 0 ? rc.left + 1 : rc.right - 1,
                                         rc.CenterPoint().y);
    }
    // Presses the left button at the point as the bar did before it asked
    // for the resize: the press itself is taken from the queue.
    void PressAt(CPoint pt)
    {
        controlstest::MoveTo(pt);
        controlstest::LeftDown(pt);
        ::Sleep(30);
        MSG msg;
        while (::PeekMessageW(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
    }
    // Drags the edge by dx with the hand running beforeRelease at the end;
    // answers ResizeButton's answer.
    bool DragEdge(int nDirection, int dx, int nMin = 20, int nMax = 500,
                  std::function<void()> beforeRelease = nullptr)
    {
        const CPoint ptFrom = EdgePoint(nDirection);
        PressAt(ptFrom);
        std::thread hand = controlstest::DragOnThread(ptFrom, ptFrom + CSize(dx, 0), 8, 30, beforeRelease);
        const bool bResult = m_site->ResizeButton(nDirection, &m_pFrame->m_wndToolBarB, m_pField, &m_node, nMin,
                                                  nMax, m_rcField);
        hand.join();
        return bResult;
    }

    std::unique_ptr<CModeTestSite> m_site{new CModeTestSite};
    CModeTestFrame* m_pFrame = NULL;
    CExtBarTextFieldButton* m_pField = NULL;
    CRect m_rcField;
    CExtCustomizeCmdTreeNode m_node;
};

TEST_F(CustomizeResizer, DraggingAnEdgeChangesTheWidthByTheDistanceWithinTheLimits)
{
    struct Case {
        int nDirection;
        int dx;
        int nMax;
        bool bChanged;
        int nWidth;
    };
    const Case cases[] = {
        {1, 40, 500, true, 140},   // the right edge outwards
        {-1, -30, 500, true, 130}, // the left edge outwards
        {1, -25, 500, true, 75},   // the right edge inwards
        {1, 200, 0, true, 0},      // the maximum (set below) stops it
        {1, 0, 500, false, 100},   // no move: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.nDirection << " by " << c.dx);
        m_node.SetTextFieldWidth(100);
        const int nMax = c.nMax != 0 ? c.nMax : m_rcField.Width() + 10;
        EXPECT_EQ(c.bChanged, DragEdge(c.nDirection, c.dx, 20, nMax));
        EXPECT_EQ(c.nWidth != 0 ? c.nWidth : 110, m_node.GetTextFieldWidth());
        EXPECT_EQ(nullptr, m_site->GetResizingNode());
        controlstest::PumpFor(30);
    }
}

TEST_F(CustomizeResizer, AKeyOrARightClickCancelsAndTheKeyStaysQueued)
{
    // A key press while dragging.
    EXPECT_FALSE(DragEdge(1, 40, 20, 500, [] { controlstest::KeyPress(VK_F7); }));
    EXPECT_EQ(100, m_node.GetTextFieldWidth());
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, NULL, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ((WPARAM)VK_F7, msg.wParam);
    controlstest::PumpFor(30);
    // A right click while dragging.
    EXPECT_FALSE(DragEdge(1, 40, 20, 500, [] {
        POINT pt;
        ::GetCursorPos(&pt);
        controlstest::SendMouseAt(MOUSEEVENTF_RIGHTDOWN, pt);
        controlstest::SendMouseAt(MOUSEEVENTF_RIGHTUP, pt);
    }));
    EXPECT_EQ(100, m_node.GetTextFieldWidth());
}

TEST_F(CustomizeResizer, TheWindowIsAHollowFrameTwoPixelsThickAndAPictureIsTaken)
{
    bool bLooked = false;
    CExtCustomizeCmdTreeNode* pResizing = NULL;
    EXPECT_TRUE(DragEdge(1, 30, 20, 500, [&] {
        ::Sleep(100);
        HWND hWnd = ::FindWindowW(CExtCustomizeSite::CResizerWnd::kClassName, NULL);
        if (hWnd == NULL)
            return;
        bLooked = true;
        pResizing = m_site->GetResizingNode();
        CRect rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(ERROR, ::GetWindowRgn(hWnd, hRgn));
        const int cy = rcWindow.Height() / 2;
        EXPECT_TRUE(::PtInRegion(hRgn, 0, cy));
        EXPECT_TRUE(::PtInRegion(hRgn, 1, cy));
        EXPECT_FALSE(::PtInRegion(hRgn, 2, cy));
        EXPECT_TRUE(::PtInRegion(hRgn, rcWindow.Width() - 2, cy));
        EXPECT_FALSE(::PtInRegion(hRgn, rcWindow.Width() - 3, cy));
        EXPECT_TRUE(::PtInRegion(hRgn, rcWindow.Width() / 2, 1));
        EXPECT_FALSE(::PtInRegion(hRgn, rcWindow.Width() / 2, 2));
        ::DeleteObject(hRgn);
        CRect rcBar;
        ::GetWindowRect(m_pFrame->m_wndToolBarB.m_hWnd, &rcBar);
        rcBar.UnionRect(&rcBar, &rcWindow);
        rcBar.InflateRect(8, 8);
        WriteCustomizePicture(L"resizer.png", rcBar, 2);
    }));
    EXPECT_TRUE(bLooked);
    EXPECT_EQ(&m_node, pResizing);
    EXPECT_EQ(130, m_node.GetTextFieldWidth());
}

}  // namespace
