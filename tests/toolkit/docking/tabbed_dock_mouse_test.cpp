// Test runs alone: it drags panes and tabs with the real pointer.
// By mouse: a pane dropped on the lower zone of a docked pane makes a
// container at its place; a pane dropped on a docked pane's caption zone
// makes a tabbed container; clicking a tab brings its page on top; a tab
// dragged out and cancelled with Escape goes back to its place; a tab
// dragged out and dropped beside another pane or over the free client area
// takes its page there and dissolves the container it leaves.
#include <gtest/gtest.h>

#include "DragTestSupport.h"
#include "ExtDynTabControlBar.h"
#include "TwoPaneDockFixture.h"

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

void SendTabKey(WORD wVk)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = wVk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

class TabbedDockMouse : public TwoPaneDockFixture<0xE800 + 0x70, 240> {
protected:
    void SetUp() override
    {
        TwoPaneDockFixture::SetUp();
        PumpFor(30);
    }
    void TearDown() override
    {
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(5, 5));
        PumpFor(20);
        TwoPaneDockFixture::TearDown();
    }
};

TEST_F(TabbedDockMouse, APaneDroppedOnTheLowerZoneOfAnotherMakesAContainer)
{
    const CRect rcABefore = RectInFrame(&a, s_pFrame);
    CRect rcA;
    a.GetWindowRect(&rcA);
    DragWithHand(CaptionPointOf(&b), CPoint(rcA.CenterPoint().x, rcA.bottom - 12));
    s_pFrame->LayoutNow();
    CExtDynControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, a.GetContainerBar());
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(pContainer, b.GetContainerBar());
    EXPECT_EQ(rcABefore, RectInFrame(pContainer, s_pFrame));
    EXPECT_LE(RectInFrame(&a, s_pFrame).bottom, RectInFrame(&b, s_pFrame).top);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
    WriteDockingPicture(L"container-dropped-below.png", s_pFrame);
}

TEST_F(TabbedDockMouse, APaneDroppedOnACaptionZoneTabsTogetherAndTabsSelectAndCancelBack)
{
    const CRect rcABefore = RectInFrame(&a, s_pFrame);
    CRect rcA;
    a.GetWindowRect(&rcA);
    DragWithHand(CaptionPointOf(&b), CPoint(rcA.CenterPoint().x, rcA.top + 10));
    s_pFrame->LayoutNow();
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, a.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(pTabs, b.GetTabbedContainer());
    EXPECT_EQ(rcABefore, RectInFrame(pTabs, s_pFrame));
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    ASSERT_EQ(2, pStrip->GetItemCount());
    EXPECT_EQ(0, pStrip->GetCurSel());
    WriteDockingPicture(L"tabbed-dropped.png", s_pFrame);

    // A click on B's tab.
    pStrip->InvalidateLayout(true);
    CRect rcItem = pStrip->GetItemClientRect(1);
    pStrip->ClientToScreen(&rcItem);
    SendMouseAt(0, rcItem.CenterPoint());
    PumpFor(30);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, rcItem.CenterPoint());
    PumpFor(30);
    SendMouseAt(MOUSEEVENTF_LEFTUP, rcItem.CenterPoint());
    PumpFor(60);
    EXPECT_EQ(1, pStrip->GetCurSel());
    EXPECT_EQ(&b, CWnd::FromHandlePermanent(::GetWindow(pTabs->GetTabDockBar()->m_hWnd, GW_CHILD)));
}

TEST_F(TabbedDockMouse, ATabDraggedOutAndCancelledWithEscapeGoesBack)
{
    CRect rcA;
    a.GetWindowRect(&rcA);
    DragWithHand(CaptionPointOf(&b), CPoint(rcA.CenterPoint().x, rcA.top + 10));
    s_pFrame->LayoutNow();
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, a.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
    CRect rcItem;
    // B's tab dragged out, then Escape: the tab stays at its index.
    pStrip->InvalidateLayout(true);
    rcItem = pStrip->GetItemClientRect(1);
    pStrip->ClientToScreen(&rcItem);
    const CPoint ptFrom = rcItem.CenterPoint();
    // The key reaches this thread only while its frame is in front.
    ::SetForegroundWindow(s_pFrame->m_hWnd);
    PumpFor(30);
    DragWithHand(ptFrom, CPoint(ptFrom.x + 150, ptFrom.y - 120), [] { SendTabKey(VK_ESCAPE); ::Sleep(60); });
    s_pFrame->LayoutNow();
    EXPECT_EQ(pTabs, b.GetTabbedContainer());
    EXPECT_EQ(1, pStrip->FindBarItem(&b));
    EXPECT_EQ(2, pStrip->GetItemCount());
    EXPECT_FALSE(pStrip->HasPreviewItems());
    EXPECT_EQ(1, pStrip->GetCurSel());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());

    // A's tab, the first, dragged up over its own container and cancelled:
    // it is back first and selected.
    pStrip->InvalidateLayout(true);
    rcItem = pStrip->GetItemClientRect(0);
    pStrip->ClientToScreen(&rcItem);
    const CPoint ptFromA = rcItem.CenterPoint();
    DragWithHand(ptFromA, CPoint(ptFromA.x + 40, ptFromA.y - 160), [] { SendTabKey(VK_ESCAPE); ::Sleep(60); });
    s_pFrame->LayoutNow();
    EXPECT_EQ(pTabs, a.GetTabbedContainer());
    EXPECT_EQ(pTabs, b.GetTabbedContainer());
    EXPECT_EQ(0, pStrip->FindBarItem(&a));
    EXPECT_EQ(1, pStrip->FindBarItem(&b));
    EXPECT_EQ(2, pStrip->GetItemCount());
    EXPECT_EQ(0, pStrip->GetCurSel());
    EXPECT_FALSE(pStrip->HasPreviewItems());
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
}

TEST_F(TabbedDockMouse, ATabDraggedOutAndDroppedElsewhereTakesItsPageThere)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kIdC, L"Gamma"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    s_pFrame->LayoutNow();
    enum Target { besideB, floating };
    for (Target target : {besideB, floating}) {
        SCOPED_TRACE(target);
        // A and C are the pages of one container on the left, A selected.
        ASSERT_TRUE(a.DockAsTab(&c, -1, NULL, true));
        s_pFrame->LayoutNow();
        CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, a.GetTabbedContainer());
        ASSERT_NE(nullptr, pTabs);
        ASSERT_EQ(pTabs, c.GetTabbedContainer());
        pTabs->SelectVisibleTab(0, true, true);
        const HWND hWndTabs = pTabs->m_hWnd;
        const CRect rcTabs = RectInFrame(pTabs, s_pFrame);
        CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
        pStrip->InvalidateLayout(true);
        CRect rcItem = pStrip->GetItemClientRect(pStrip->FindBarItem(&c));
        pStrip->ClientToScreen(&rcItem);
        // Beside B: B's lower zone; floating: the middle of the free area
        // between the two sides.
        CRect rcB, rcTabsOnScreen;
        b.GetWindowRect(&rcB);
        pTabs->GetWindowRect(&rcTabsOnScreen);
        const CPoint ptTo = target == besideB ? CPoint(rcB.CenterPoint().x, rcB.bottom - 12)
                                              : CPoint((rcTabsOnScreen.right + rcB.left) / 2, rcB.top + 120);
        DragWithHand(rcItem.CenterPoint(), ptTo);
        s_pFrame->LayoutNow();
        ExpectNoDragLeft();
        // The container is gone; A alone holds its place.
        EXPECT_FALSE(::IsWindow(hWndTabs));
        EXPECT_EQ(nullptr, a.GetTabbedContainer());
        EXPECT_EQ(nullptr, c.GetTabbedContainer());
        EXPECT_TRUE(a.IsWindowVisible());
        EXPECT_EQ(rcTabs, RectInFrame(&a, s_pFrame));
        EXPECT_TRUE(c.IsWindowVisible());
        if (target == besideB) {
            ASSERT_NE(nullptr, b.GetContainerBar());
            EXPECT_EQ(b.GetContainerBar(), c.GetContainerBar());
            EXPECT_LE(RectInFrame(&b, s_pFrame).bottom, RectInFrame(&c, s_pFrame).top);
            WriteDockingPicture(L"tab-dragged-beside.png", s_pFrame);
        } else {
            EXPECT_TRUE(c.IsFloating());
            EXPECT_EQ(nullptr, c.GetContainerBar());
        }
    }
}

} // namespace
