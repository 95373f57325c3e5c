// Test runs alone: it checks where the keyboard focus goes.
// The show command: a hidden pane is shown and takes the focus (its edit
// gets it); with the toggle a visible pane is hidden.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"

using namespace dockingtest;

namespace {

TEST(BarShowAndActivate, AHiddenPaneIsShownAndFocusedAndTheToggleHidesIt)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a, b;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302));
    frame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&b, AFX_IDW_DOCKBAR_LEFT);
    frame->LayoutNow();
    frame->SetForegroundWindow();
    frame->ShowControlBar(&a, FALSE, FALSE);
    frame->LayoutNow();
    ASSERT_FALSE(a.IsWindowVisible());
    b.m_wndEdit.SetFocus();
    a.ShowAndActivate(false);
    PumpPending();
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_TRUE(a.IsJustShown());
    EXPECT_EQ(a.m_wndEdit.GetSafeHwnd(), ::GetFocus());
    // Without the toggle a visible pane stays shown.
    a.ShowAndActivate(false);
    PumpPending();
    EXPECT_TRUE(a.IsWindowVisible());
    a.ShowAndActivate(true);
    PumpPending();
    EXPECT_FALSE(a.IsWindowVisible());
    a.DestroyWindow();
    b.DestroyWindow();
}

} // namespace
