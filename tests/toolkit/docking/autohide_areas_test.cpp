// Test runs alone: its slide cycles count handles while panes slide out on
// the screen; beside other programs' windows the counts grew (seen only in
// parallel runs).
// Auto-hide areas and the slider driven by code: which bars may be pinned
// away, the items the areas hold, the slider's place and extent on each
// side (stored extents, a right-to-left frame, a WS_CHILD frame), the
// slider's frame insets, and slide cycles that leave no handles behind.
#include <gtest/gtest.h>

#include "AutoHideTestSupport.h"
#include "ExtDynTabControlBar.h"
#include "PointerPosition.h"

using namespace dockingtest;

namespace {

const UINT kTasksId = 0xE800 + 0x40;
const UINT kLogId = 0xE800 + 0x41;

class AutoHideAreas : public ::testing::Test {
protected:
    void SetUp() override
    {
        CExtDynAutoHideSlider::g_nAnimationSteps = 0;
        pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        ASSERT_TRUE(tasks.CreatePane(pFrame, kTasksId, L"Tasks"));
        ASSERT_TRUE(log.CreatePane(pFrame, kLogId, L"Log"));
        pFrame->DockControlBar(&tasks, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_BOTTOM);
        pFrame->LayoutNow();
    }
    void TearDown() override
    {
        CExtDynAutoHideSlider::g_nAnimationSteps = 5;
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    CExtDynAutoHideSlider* Slider() { return AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT)->GetSlider(); }

    CDockingTestFrame* pFrame = NULL;
    CDockingTestPane tasks;
    CDockingTestPane log;
};

TEST_F(AutoHideAreas, PinningAwayMakesAGroupStartItemAndHidesTheBar)
{
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    CExtDynAutoHideArea* pArea = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(1, pArea->GetItemCount());
    const DWORD dwStyle = pArea->GetItem(0)->GetStyle();
    EXPECT_NE(0u, dwStyle & CExtTabWnd::TAB_ITEM_INFO::styleGroupStart);
    EXPECT_NE(0u, dwStyle & CExtTabWnd::TAB_ITEM_INFO::styleGroupActive);
    EXPECT_NE(0u, dwStyle & (DWORD)CExtDynAutoHideArea::styleTextAlways);
    EXPECT_EQ(-1, pArea->GetCurSel());
    EXPECT_TRUE(pArea->IsWindowVisible());
    EXPECT_FALSE(tasks.IsWindowVisible());
    EXPECT_FALSE(Slider()->IsShown());
    int nIndex = -5;
    EXPECT_EQ(pArea, CExtDynAutoHideArea::FindAreaOfBar(&tasks, &nIndex));
    EXPECT_EQ(0, nIndex);
    EXPECT_EQ(nullptr, CExtDynAutoHideArea::FindAreaOfBar(&log, &nIndex));
    EXPECT_EQ(-1, nIndex);
    // Asking again for the same mode changes nothing.
    EXPECT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    EXPECT_EQ(1, pArea->GetItemCount());
    // And back: the item goes, the bar shows, the area hides.
    ASSERT_TRUE(tasks.SetAutoHideMode(false, false, true, false));
    // The bar is shown at the next idle update, as delayed shows are.
    tasks.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pFrame->LayoutNow();
    EXPECT_EQ(0, pArea->GetItemCount());
    EXPECT_FALSE(pArea->IsWindowVisible());
    EXPECT_TRUE(tasks.IsWindowVisible());
    EXPECT_FALSE(tasks.IsAutoHideMode());
}

TEST_F(AutoHideAreas, FloatingFixedAndAreaLessBarsAreRefused)
{
    tasks.FloatControlBar(CPoint(300, 300));
    pFrame->LayoutNow();
    ASSERT_TRUE(tasks.IsFloating());
    EXPECT_FALSE(tasks.SetAutoHideMode(true, false, true, false));
    EXPECT_FALSE(tasks.IsAutoHideMode());

    CDockingTestToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0xE800 + 0x42, 4));
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    pFrame->LayoutNow();
    EXPECT_FALSE(bar.SetAutoHideMode(true, false, true, false));
    EXPECT_EQ(0, AreaOf(pFrame, AFX_IDW_DOCKBAR_TOP)->GetItemCount());

    // A frame without areas.
    FrameHolder plain(NewTopLevelFrame(CRect(120, 100, 520, 400)));
    ASSERT_NE(nullptr, plain.pFrame);
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(plain.pFrame, kTasksId, L"Pane"));
    plain->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    plain->LayoutNow();
    EXPECT_FALSE(pane.SetAutoHideMode(true, false, true, false));
    EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(AutoHideAreas, TheSliderTakesTheDockedSizeOnEachSide)
{
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    ASSERT_TRUE(log.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    CExtDynAutoHideSlider* pSlider = Slider();
    CExtDynAutoHideArea* pLeft = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT);
    CExtDynAutoHideArea* pBottom = AreaOf(pFrame, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(pLeft->IsWindowVisible());
    ASSERT_TRUE(pBottom->IsWindowVisible());
    const CRect rcLeft = RectInFrame(pLeft, pFrame);
    const CRect rcBottom = RectInFrame(pBottom, pFrame);
    const CRect rcClient = FrameClient(pFrame);

    pSlider->Slide(&log, true, false);
    ASSERT_TRUE(pSlider->IsShown());
    CRect rc = RectInFrame(pSlider, pFrame);
    EXPECT_EQ(rcBottom.top, rc.bottom);
    EXPECT_EQ(log.m_sizeDockedH.cy, rc.Height());
    EXPECT_EQ(rcLeft.right, rc.left);
    EXPECT_EQ(rcClient.right, rc.right);
    // The content fills the client area left by the borders and caption.
    CRect rcIns;
    pSlider->GetFrameInsets(&rcIns);
    bool bCaptionAtTop = false;
    const bool bCaption = log.HasCaption(&bCaptionAtTop);
    EXPECT_EQ(2 + 3 + (bCaption && bCaptionAtTop ? log.GetCaptionHeight() : 0), rcIns.top);
    EXPECT_EQ(2 + (bCaption && !bCaptionAtTop ? log.GetCaptionWidth() : 0), rcIns.left);
    EXPECT_EQ(2, rcIns.bottom);
    EXPECT_EQ(2, rcIns.right);
    CRect rcEdit;
    log.m_wndEdit.GetWindowRect(&rcEdit);
    EXPECT_EQ(pSlider->GetContentSize(), rcEdit.Size());

    // Another bar's tab: the first slides in, the second out.
    pSlider->Slide(&tasks, true, false);
    EXPECT_EQ(&tasks, pSlider->GetBar());
    EXPECT_EQ(log.m_hWnd, ::GetParent(log.m_wndEdit.m_hWnd));
    rc = RectInFrame(pSlider, pFrame);
    EXPECT_EQ(rcLeft.right, rc.left);
    EXPECT_EQ(tasks.m_sizeDockedV.cx, rc.Width());
    EXPECT_EQ(rcClient.top, rc.top);
    EXPECT_EQ(rcBottom.top, rc.bottom);
    pSlider->Slide(NULL, false, false);
    EXPECT_FALSE(pSlider->IsShown());
}

TEST_F(AutoHideAreas, AStoredWidthWiderThanTheSpaceIsUsedAsStored)
{
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    tasks.SetAutoHideWidth(900);
    CExtDynAutoHideSlider* pSlider = Slider();
    pSlider->Slide(&tasks, true, false);
    EXPECT_EQ(900, RectInFrame(pSlider, pFrame).Width());
    pSlider->Slide(&tasks, false, false);
    // A docked size wider than the space is clamped.
    tasks.SetAutoHideWidth(-1);
    tasks.m_sizeDockedV.cx = 5000;
    pSlider->Slide(&tasks, true, false);
    EXPECT_EQ(pSlider->GetBounds().Width(), RectInFrame(pSlider, pFrame).Width());
}

TEST_F(AutoHideAreas, TwentySlideCyclesLeaveNoHandles)
{
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    CExtDynAutoHideSlider* pSlider = Slider();
    CExtDynAutoHideSlider::g_nAnimationSteps = 5;
    // The pointer rests away from the frame: a window that appears under it
    // gets a synthetic mouse move, and the first one over a window with
    // tips makes the thread's tip window (a one-time object) whenever the
    // machine's timing lets it happen, warm-up or not.
    qlmtest::MovePointerTo(1270, 790);
    PumpFor(30);
    // Each round also handles what the slides queued, so that whatever the
    // process makes once on first use is made during the warm-up rounds; a
    // leak of the slide itself grows with every round.
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            pSlider->Slide(&tasks, true, true);
            PumpPending();
            pSlider->Slide(&tasks, false, true);
            PumpPending();
        },
        3, 20);
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
}

TEST_F(AutoHideAreas, ATabbedContainerAutoHidesAsOneGroupAndComesBackWithItsPage)
{
    CDockingTestPane third;
    ASSERT_TRUE(third.CreatePane(pFrame, kLogId + 1, L"Third"));
    pFrame->DockControlBar(&third, AFX_IDW_DOCKBAR_LEFT);
    pFrame->LayoutNow();
    ASSERT_TRUE(tasks.DockAsTab(&third, -1, NULL, true));
    pFrame->LayoutNow();
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, tasks.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    pTabs->SelectVisibleTab(1);
    pFrame->LayoutNow();
    ASSERT_EQ(&third, pTabs->GetSelectedBar());
    const CSize sizeContainer = pTabs->m_sizeDockedV;

    // Pinning a page away pins the whole container, without sliding.
    ASSERT_TRUE(third.SetAutoHideMode(true, false, true, false));
    pFrame->LayoutNow();
    CExtDynAutoHideArea* pArea = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(2, pArea->GetItemCount());
    EXPECT_EQ((LPARAM)&tasks, pArea->GetItemData(0));
    EXPECT_EQ((LPARAM)&third, pArea->GetItemData(1));
    EXPECT_TRUE(pArea->GetItem(0)->IsGroupStart());
    EXPECT_FALSE(pArea->GetItem(1)->IsGroupStart());
    EXPECT_FALSE(pArea->GetItem(0)->IsGroupActive());
    EXPECT_TRUE(pArea->GetItem(1)->IsGroupActive());
    EXPECT_TRUE(pTabs->IsAutoHideMode());
    EXPECT_TRUE(tasks.IsAutoHideMode());
    EXPECT_TRUE(third.IsAutoHideMode());
    EXPECT_FALSE(pTabs->IsWindowVisible());
    EXPECT_FALSE(Slider()->IsShown());
    EXPECT_EQ(-1, pArea->GetCurSel());

    // A page slides out at the container's size.
    CExtDynAutoHideSlider* pSlider = Slider();
    pSlider->Slide(&tasks, true, false);
    ASSERT_TRUE(pSlider->IsShown());
    EXPECT_EQ(pSlider->m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_EQ(sizeContainer.cx, RectInFrame(pSlider, pFrame).Width());
    EXPECT_EQ(0, pArea->GetCurSel());
    pSlider->Slide(&tasks, false, false);
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    // The page last shown now stands for the group.
    EXPECT_TRUE(pArea->GetItem(0)->IsGroupActive());
    EXPECT_FALSE(pArea->GetItem(1)->IsGroupActive());

    // Pinning back through a page brings the container back with that page
    // selected.
    ASSERT_TRUE(third.SetAutoHideMode(false, false, true, false));
    tasks.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    third.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pTabs->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pFrame->LayoutNow();
    EXPECT_EQ(0, pArea->GetItemCount());
    EXPECT_FALSE(pArea->IsWindowVisible());
    EXPECT_FALSE(pTabs->IsAutoHideMode());
    EXPECT_FALSE(tasks.IsAutoHideMode());
    EXPECT_FALSE(third.IsAutoHideMode());
    EXPECT_TRUE(pTabs->IsWindowVisible());
    EXPECT_EQ(&tasks, pTabs->GetSelectedBar());
    // The local pane goes with the frame.
    pFrame->DestroyWindow();
    pFrame = NULL;
    PumpPending();
}

TEST(AutoHideFrames, InAChildFrameTheSliderStaysInTheFrame)
{
    CExtDynAutoHideSlider::g_nAnimationSteps = 0;
    ChildFrameHost host;
    ASSERT_TRUE(host.Create());
    ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(host.pFrame));
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(host.pFrame, kTasksId, L"Pane"));
    host.pFrame->DockControlBar(&pane, AFX_IDW_DOCKBAR_RIGHT);
    host.pFrame->LayoutNow();
    ASSERT_TRUE(pane.SetAutoHideMode(true, false, true, true));
    host.pFrame->LayoutNow();
    CExtDynAutoHideArea* pRight = AreaOf(host.pFrame, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(pRight->IsWindowVisible());
    const CRect rcArea = RectInFrame(pRight, host.pFrame);
    EXPECT_EQ(FrameClient(host.pFrame).right, rcArea.right);
    pRight->GetSlider()->Slide(&pane, true, false);
    const CRect rc = RectInFrame(pRight->GetSlider(), host.pFrame);
    EXPECT_EQ(rcArea.left, rc.right);
    EXPECT_EQ(pane.m_sizeDockedV.cx, rc.Width());
    pRight->GetSlider()->Slide(&pane, false, false);
    CExtDynAutoHideSlider::g_nAnimationSteps = 5;
}

TEST(AutoHideFrames, InARightToLeftFrameTheLeftAreaSlidesFromTheVisualLeft)
{
    CExtDynAutoHideSlider::g_nAnimationSteps = 0;
    FrameHolder holder(new CDockingTestFrame);
    ASSERT_TRUE(holder->CreateEx(WS_EX_LAYOUTRTL, NULL, L"RTL", WS_POPUP | WS_CLIPCHILDREN,
                                 CRect(100, 80, 740, 560), NULL, 0));
    ASSERT_TRUE(CExtControlBar::FrameEnableDocking(holder.pFrame, CBRS_ALIGN_ANY, true));
    holder->ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(holder.pFrame));
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(holder.pFrame, kTasksId, L"Pane"));
    holder->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    holder->LayoutNow();
    ASSERT_TRUE(pane.SetAutoHideMode(true, false, true, true));
    holder->LayoutNow();
    CExtDynAutoHideArea* pLeft = AreaOf(holder.pFrame, AFX_IDW_DOCKBAR_LEFT);
    CExtDynAutoHideSlider* pSlider = pLeft->GetSlider();
    pSlider->Slide(&pane, true, false);
    ASSERT_TRUE(pSlider->IsShown());
    CRect rcFrame, rcArea, rcSlider;
    holder->GetWindowRect(&rcFrame);
    pLeft->GetWindowRect(&rcArea);
    pSlider->GetWindowRect(&rcSlider);
    // The left area sits at the visual left in screen terms, the slider
    // beside it.
    EXPECT_LT(rcArea.left - rcFrame.left, 10);
    EXPECT_LT(rcArea.right, rcFrame.CenterPoint().x);
    EXPECT_EQ(rcArea.right, rcSlider.left);
    pSlider->Slide(&pane, false, false);
    CExtDynAutoHideSlider::g_nAnimationSteps = 5;
}

} // namespace
