// Test runs alone: it counts the process's windows and icons, which a thread's
// first activation beside other programs' windows can add to.
// Floating a pane and docking it back again and again leaves no GDI or USER
// object and no mini frame behind.
#include <gtest/gtest.h>

#include "MiniFrameTestSupport.h"

using namespace dockingtest;

namespace {

class MiniFrameLeaks : public MiniFrames {};

TEST_F(MiniFrameLeaks, FloatingAndDockingBackLeaveNothingBehind)
{
    auto round = [&] {
        pane.FloatControlBar(CPoint(400, 220));
        PumpPending();
        pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
        pFrame->RecalcLayout();
        PumpPending();
    };
    round();
    const int nGdi = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts nUser = qlmtest::CountUserObjects();
    for (int i = 0; i < 8; i++)
        round();
    PumpFor(30);
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
    EXPECT_EQ(nUser, qlmtest::CountUserObjects());
    EXPECT_EQ(0, CountMiniFrames());
    EXPECT_FALSE(pane.IsFloating());
}

} // namespace
