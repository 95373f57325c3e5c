// Rings of dock bars: appending rings on demand, inserting an empty ring
// (only when the ring there holds something), removing empty rings with
// renumbering, and the layout order (z-order) ring by ring, top, bottom,
// left, right.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"

using namespace dockingtest;

namespace {

// Each test gets its own frame from the fixture, grows rings with GetRingDockBar, FindRingDockBar
// or InsertEmptyRing, and then reads the structure back. Chain follows the inner links of one
// side, CountRingDockBars counts in the frame's bar list, and the z-order test walks the real
// child windows, so links, list and windows are checked separately. A ring is one dock bar on each
// of the four sides, so totals are multiples of four. The order in this array matters: it is the
// order of sides the z-order test expects within a ring.
const UINT kRingSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

class DockRings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here skips the test body, but TearDown still runs and so has to cope
        // with a null frame.
        pFrame = NewTopLevelFrame();
        ASSERT_NE(nullptr, pFrame);
    }
    void TearDown() override
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    // The ring numbers along a side's chain, from ring 0 inward.
    std::vector<UINT> Chain(UINT nSide)
    {
        std::vector<UINT> rings;
        // Following the links rather than counting means a missing ring, a repeated number or a
        // wrong order all show up in the result. A side without an outer bar gives an empty
        // vector.
        for (CExtDockBar* p = OuterDockBar(pFrame, nSide); p != NULL; p = p->GetInnerRing())
            rings.push_back(p->GetCircleNo());
        return rings;
    }
    int CountRingDockBars()
    {
        int n = 0;
        // GetNext returns the current entry and advances pos, which is why the loop header has no
        // step. The list stores untyped pointers, so each needs the cast before IsKindOf.
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
            if (((CObject*)pFrame->m_listControlBars.GetNext(pos))->IsKindOf(RUNTIME_CLASS(CExtDockBar)))
                n++;
        return n;
    }

    CDockingTestFrame* pFrame = NULL;
};

TEST_F(DockRings, AskingForRingThreeAppendsRingsOneToThreeOnEverySide)
{
    CExtDockBar* pTop = OuterDockBar(pFrame, AFX_IDW_DOCKBAR_TOP);
    CExtDockBar* pRing3 = pTop->GetRingDockBar(3);
    ASSERT_NE(nullptr, pRing3);
    EXPECT_EQ(3u, pRing3->GetCircleNo());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_TOP, (UINT)pRing3->GetDlgCtrlID());
    for (UINT nSide : kRingSides)
        EXPECT_EQ((std::vector<UINT>{0, 1, 2, 3}), Chain(nSide));
    // Rings 0 to 3 on four sides give 4 x 4 = 16, with the frame's own ring 0 included.
    EXPECT_EQ(16, CountRingDockBars());
    // A ring dock bar has the side's alignment and the outer one's bar style.
    EXPECT_EQ(pTop->GetBarStyle(), pRing3->GetBarStyle());
    // With false as the last argument the lookup only reports what exists: ring 3 is found, and
    // ring 4 gives null instead of being appended.
    EXPECT_EQ(pRing3, CExtDockBar::FindRingDockBar(pFrame, 3, AFX_IDW_DOCKBAR_TOP, false));
    EXPECT_EQ(nullptr, CExtDockBar::FindRingDockBar(pFrame, 4, AFX_IDW_DOCKBAR_TOP, false));
    // Two steps outward from ring 3 and one step inward from ring 0 both end at ring 1, so the
    // links agree in both directions.
    EXPECT_EQ(pRing3->GetOuterRing()->GetOuterRing(), pTop->GetInnerRing());
    // The number asked for is absolute, not relative to the bar asked: a bar of ring 3 has to look
    // outward to return ring 2.
    CExtDockBar* pLeft2 = pRing3->GetRingSibling(AFX_IDW_DOCKBAR_LEFT, false)->GetRingDockBar(2);
    ASSERT_NE(nullptr, pLeft2);
    EXPECT_EQ(2u, pLeft2->GetCircleNo());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, (UINT)pLeft2->GetDlgCtrlID());
}

TEST_F(DockRings, ZOrderGoesRingByRingTopBottomLeftRight)
{
    CExtDockBar::FindRingDockBar(pFrame, 2, AFX_IDW_DOCKBAR_TOP, true);
    std::vector<std::pair<UINT, UINT>> order;
    // GW_CHILD starts at the top of the z-order and GW_HWNDNEXT goes down, so the pairs are
    // collected from topmost to lowest.
    for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Windows without a permanent MFC object give null here, which DYNAMIC_DOWNCAST passes
        // through, so children that are not dock bars are skipped.
        CExtDockBar* p = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(h));
        if (p != NULL)
            order.push_back({p->GetCircleNo(), (UINT)p->GetDlgCtrlID()});
    }
    std::vector<std::pair<UINT, UINT>> expected;
    for (UINT nRing = 0; nRing <= 2; nRing++)
        for (UINT nSide : kRingSides)
            expected.push_back({nRing, nSide});
    EXPECT_EQ(expected, order);
}

TEST_F(DockRings, InsertingAnEmptyRingWhereRingOneIsEmptyCreatesNothing)
{
    // Only ring 0 exists at this point, so the count goes from 4 to 8.
    CExtDockBar::InsertEmptyRing(pFrame, 1);
    const int nAfterFirst = CountRingDockBars();
    EXPECT_EQ(8, nAfterFirst); // ring 1 appended, empty
    // Ring 1 now exists but holds nothing, so the count stays at 8 instead of growing to 12.
    CExtDockBar::InsertEmptyRing(pFrame, 1);
    EXPECT_EQ(nAfterFirst, CountRingDockBars());
}

TEST_F(DockRings, InsertingAnEmptyRingBeforeAnOccupiedOneRenumbersItOutward)
{
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0x1301));
    CExtDockBar* pRing1Left = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_LEFT, true);
    ASSERT_NE(nullptr, pRing1Left);
    pRing1Left->DockControlBar(&pane, NULL, true, false);
    // One pane on the left is enough to make ring 1 occupied. The old ring moves to number 2 on
    // all four sides, and a new ring takes number 1.
    CExtDockBar::InsertEmptyRing(pFrame, 1);
    EXPECT_EQ(2u, pRing1Left->GetCircleNo());
    for (UINT nSide : kRingSides)
        EXPECT_EQ((std::vector<UINT>{0, 1, 2}), Chain(nSide));
    CExtDockBar* pNew = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_LEFT, false);
    ASSERT_NE(nullptr, pNew);
    EXPECT_TRUE(pNew->IsEmpty());
    EXPECT_EQ(pNew, pRing1Left->GetOuterRing());
    // The pane is a local object, so its window is destroyed before it leaves scope, ahead of the
    // frame in TearDown.
    pane.DestroyWindow();
}

TEST_F(DockRings, RemovingTheLastPaneOfRingTwoDestroysItAndRenumbersRingThree)
{
    CDockingTestPane a, b, c;
    ASSERT_TRUE(a.CreatePane(pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(pFrame, 0x1302));
    ASSERT_TRUE(c.CreatePane(pFrame, 0x1303));
    CExtDockBar* pLeft1 = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_LEFT, true);
    CExtDockBar* pLeft2 = CExtDockBar::FindRingDockBar(pFrame, 2, AFX_IDW_DOCKBAR_LEFT, true);
    CExtDockBar* pLeft3 = CExtDockBar::FindRingDockBar(pFrame, 3, AFX_IDW_DOCKBAR_LEFT, true);
    ASSERT_TRUE(pLeft1 && pLeft2 && pLeft3);
    pLeft1->DockControlBar(&a, NULL, true, false);
    pLeft2->DockControlBar(&b, NULL, true, false);
    pLeft3->DockControlBar(&c, NULL, true, false);
    // The handle is saved first, so the check after the removal does not have to go through
    // pLeft2.
    const HWND hLeft2 = pLeft2->m_hWnd;
    // With b gone, no side of ring 2 holds a pane, while rings 1 and 3 still hold a and c.
    pLeft2->RemoveControlBar(&b, -1, 0, false);
    CExtDockBar::RemoveEmptyRings(pFrame);
    EXPECT_FALSE(::IsWindow(hLeft2));
    EXPECT_EQ(2u, pLeft3->GetCircleNo());
    EXPECT_EQ(pLeft1, pLeft3->GetOuterRing());
    for (UINT nSide : kRingSides)
        EXPECT_EQ((std::vector<UINT>{0, 1, 2}), Chain(nSide));
    // Bars and rings stay put otherwise: ring 0 is never removed.
    EXPECT_EQ(pLeft3, c.m_pDockBar);
    a.DestroyWindow();
    b.DestroyWindow();
    c.DestroyWindow();
}

TEST_F(DockRings, ARingKeepingOnlyAPlaceholderStays)
{
    CExtDockBar* pTop1 = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    ASSERT_NE(nullptr, pTop1);
    pTop1->m_arrBars.Add(PlaceHolder(0x1201));
    // In an MFC dock bar's array a NULL entry ends a row, so the placeholder gets a row of its
    // own. No real bar is docked here.
    pTop1->m_arrBars.Add(NULL);
    CExtDockBar::RemoveEmptyRings(pFrame);
    EXPECT_EQ(pTop1, CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_TOP, false));
    pTop1->RemoveAllPlaceHolders(false);
    // Without its placeholder the ring counts as empty and goes, leaving the four bars of ring 0.
    // From here on pTop1 is no longer used, only looked up by number.
    pTop1->CompactRings();
    EXPECT_EQ(nullptr, CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_TOP, false));
    EXPECT_EQ(4, CountRingDockBars());
}

TEST_F(DockRings, ANewRingStartsWithItsOuterNeighboursInnerEdge)
{
    CExtDockBar* pLeft = OuterDockBar(pFrame, AFX_IDW_DOCKBAR_LEFT);
    pFrame->LayoutNow();
    const CRect rcEdge = pLeft->GetInnerEdgeRect();
    CRect rcClient = FrameClient(pFrame);
    // The edge rectangle is in screen coordinates, so the client rectangle is converted before the
    // two are compared. The expected edge has left equal to right, that is, no width.
    pFrame->ClientToScreen(&rcClient);
    // An empty left dock bar's inner edge is the client area's left edge.
    EXPECT_EQ(CRect(rcClient.left, rcClient.top, rcClient.left, rcClient.bottom), rcEdge);
    CExtDockBar* pLeft1 = pLeft->GetRingDockBar(1);
    ASSERT_NE(nullptr, pLeft1);
    // No layout runs between creating the ring and this check, so the edge must already be set
    // when the ring is made.
    EXPECT_EQ(rcEdge, pLeft1->GetInnerEdgeRect());
}

} // namespace
