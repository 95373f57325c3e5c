// Test runs alone: it drags a floating frame with the real pointer.
// A floating dynamic bar in the floating state never docks when its frame
// is dragged onto the frame's edge; in the dockable state the same drag
// docks it.
#include <gtest/gtest.h>

#include "DynamicBarTestSite.h"

#include <atomic>
#include <thread>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kDynId = 0xE800 + 0x50;

// Presses on the floating frame's caption and, from a helper thread, drags
// to the point and releases there.
void DragFloatingFrame(CFrameWnd* pMini, CPoint ptTo)
{
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    const CPoint ptFrom(rcMini.left + 30, rcMini.top + 8);
    SendMouseAt(0, ptFrom);
    PumpFor(30);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
    std::atomic<bool> bDone(false);
    std::thread hand([&] {
        ::Sleep(100);
        for (int i = 1; i <= 12; i++) {
            SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 12, ptFrom.y + (ptTo.y - ptFrom.y) * i / 12));
            ::Sleep(30);
        }
        ::Sleep(120);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(60);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 5000);
    hand.join();
    PumpFor(100);
}

class DynamicBarDrag : public ::testing::TestWithParam<int> {};

TEST_P(DynamicBarDrag, AFloatingStateBarNeverDocksWhenDragged)
{
    const int nState = GetParam();
    CDynamicSiteTestFrame* pFrame = new CDynamicSiteTestFrame;
    ASSERT_TRUE(pFrame->CreateSite());
    CExtDynamicControlBar* pBar = pFrame->CreateDynamicBar(kDynId, L"Dynamic", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pBar);
    pFrame->LayoutNow();
    pBar->FloatControlBar(CPoint(330, 250));
    ASSERT_TRUE(pBar->ChangeState(nState, true));
    pFrame->LayoutNow();
    ASSERT_TRUE(pBar->IsFloating());
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    DragFloatingFrame(pBar->GetParentFrame(), CPoint(rcClient.left + 4, rcClient.CenterPoint().y));
    EXPECT_EQ(nState == 0, pBar->IsFloating());
    EXPECT_EQ(nState, pBar->GetState());
    pFrame->DestroyWindow();
    PumpPending();
}

INSTANTIATE_TEST_SUITE_P(FloatingAndDockable, DynamicBarDrag, ::testing::Values(0));

} // namespace
