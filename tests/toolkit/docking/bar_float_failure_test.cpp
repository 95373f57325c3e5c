// Test runs alone: it drags a pane with the real pointer.
// A floating frame that cannot be created: the toggle leaves the pane docked
// where it was, and a drag dropped to float ends as a cancel (pane in place,
// no capture, no dragging state).
#include <gtest/gtest.h>

#include "DragTestSupport.h"

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

// A pane whose floating frame always fails, as when window creation fails.
class CNoFloatPane : public CDockingTestPane {
public:
    int m_nAttempts = 0;
    CExtMiniDockFrameWnd* CreateFloatingFrame(DWORD) override
    {
        m_nAttempts++;
        AfxThrowResourceException();
        return NULL;
    }
};

class BarFloatFailure : public DockedPaneDrag<0xE800 + 0x60, CNoFloatPane> {
protected:
    void SetUp() override
    {
        DockedPaneDrag::SetUp();
        if (HasFatalFailure())
            return;
        rcBefore = RectInFrame(&pane, pFrame);
    }
    void ExpectPaneInPlace()
    {
        pFrame->LayoutNow();
        EXPECT_FALSE(pane.IsFloating());
        ASSERT_NE(nullptr, pane.m_pDockBar);
        EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, (UINT)pane.m_pDockBar->GetDlgCtrlID());
        EXPECT_EQ(rcBefore, RectInFrame(&pane, pFrame));
        EXPECT_EQ(nullptr, CExtControlBar::GetBarBeingFloated());
    }
    CRect rcBefore;
};

TEST_F(BarFloatFailure, TheToggleLeavesThePaneDocked)
{
    pane.ToggleDocking();
    PumpFor(20);
    EXPECT_EQ(1, pane.m_nAttempts);
    ExpectPaneInPlace();
}

TEST_F(BarFloatFailure, ADropToFloatEndsAsACancel)
{
    const CPoint pt = CaptionPointOf(&pane);
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    const CPoint ptTo = rcClient.CenterPoint();
    SendMouseAt(0, pt);
    PumpFor(30);
    std::atomic<bool> bDone(false);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    std::thread hand([&] {
        ::Sleep(80);
        INPUT ctrl = {};
        ctrl.type = INPUT_KEYBOARD;
        ctrl.ki.wVk = VK_CONTROL;
        ::SendInput(1, &ctrl, sizeof ctrl);
        for (int i = 1; i <= 10; i++) {
            SendMouseAt(0, CPoint(pt.x + (ptTo.x - pt.x) * i / 10, pt.y + (ptTo.y - pt.y) * i / 10));
            ::Sleep(30);
        }
        ::Sleep(100);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(60);
        ctrl.ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(1, &ctrl, sizeof ctrl);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 4000);
    hand.join();
    PumpFor(80);
    EXPECT_GE(pane.m_nAttempts, 1);
    ExpectNoDragLeft();
    EXPECT_EQ(0, pane.m_nStateFlagsExt & CExtControlBar::stateDragging);
    ExpectPaneInPlace();
}

} // namespace
