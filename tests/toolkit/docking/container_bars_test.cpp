// Container bars: a pane docked beside a docked pane makes a container at
// that pane's place holding both; the inner dock bar hands its room to the
// panes pixel by pixel (first pane first), spares a pane that was just
// shown, lets a row of panes at their minimum stay longer; hiding all panes
// hides the container; undocking the second-to-last pane dissolves it, the
// last pane taking its place and size; a container holding only a
// placeholder stays so that its pane can come back.
#include <gtest/gtest.h>

#include "TwoPaneDockFixture.h"
#include "ExtDockDynBar.h"
#include "ExtDynControlBar.h"

#include <vector>

using namespace dockingtest;

namespace {

const UINT kIdA = 0xE800 + 0x50;
const UINT kIdB = 0xE800 + 0x51;
const UINT kIdC = 0xE800 + 0x52;

// The frame's idle pass: bars apply their delayed shows and hides.
void IdleUpdate(CFrameWnd* pFrame)
{
    pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    pFrame->RecalcLayout();
    PumpPending();
}

CExtDynControlBar* ContainerOf(CControlBar* pBar)
{
    CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExt != NULL ? DYNAMIC_DOWNCAST(CExtDynControlBar, pExt->GetContainerBar()) : NULL;
}

class ContainerBars : public TwoPaneDockFixture<kIdA, 220> {
protected:
    // Makes a container of A (docked) and B on the given side of A.
    CExtDynControlBar* SplitA(UINT nSide)
    {
        if (!a.DockBesideInContainer(&b, nSide, 50))
            return NULL;
        s_pFrame->LayoutNow();
        return ContainerOf(&a);
    }
};

TEST_F(ContainerBars, ASplitAboveMakesAContainerAtThePanesPlaceWithTheNewPaneOnTop)
{
    const CRect rcBefore = RectInFrame(&a, s_pFrame);
    CDockBar* pLeft = a.m_pDockBar;
    const int nPos = pLeft->FindBar(&a);
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(pContainer, ContainerOf(&b));
    // The container took A's entry and place.
    EXPECT_EQ(nPos, pLeft->FindBar(pContainer));
    EXPECT_EQ(-1, pLeft->FindBar(&a));
    EXPECT_EQ(rcBefore, RectInFrame(pContainer, s_pFrame));
    // Above/below: one vertical row, B first.
    CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
    ASSERT_NE(nullptr, pInner);
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, (UINT)pInner->GetDlgCtrlID());
    EXPECT_EQ((std::vector<void*>{NULL, &b, &a, NULL}), Entries(pInner));
    EXPECT_EQ(pInner, a.GetParent());
    EXPECT_EQ(pInner, b.GetParent());
    // The inner dock bar left the frame's own bar list; containers are not
    // listed in the panels menu.
    EXPECT_EQ(nullptr, s_pFrame->m_listControlBars.Find(pInner));
    EXPECT_EQ(0, pContainer->m_nOptions & CExtControlBar::optionInPanelsMenu);
    // B above A, together filling the inner dock bar.
    const CRect rcInner = RectInFrame(pInner, s_pFrame);
    const CRect rcA = RectInFrame(&a, s_pFrame), rcB = RectInFrame(&b, s_pFrame);
    EXPECT_EQ(rcInner.top, rcB.top);
    EXPECT_EQ(rcB.bottom, rcA.top);
    EXPECT_EQ(rcInner.bottom, rcA.bottom);
    EXPECT_EQ(rcInner.left, rcA.left);
    EXPECT_EQ(rcInner.right, rcB.right);
    EXPECT_NEAR(rcA.Height(), rcB.Height(), 1);
    WriteDockingPicture(L"container-two-panes.png", s_pFrame);
}

TEST_F(ContainerBars, ASplitBesideLaysThePanesOutLeftToRight)
{
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pContainer);
    CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_TOP, (UINT)pInner->GetDlgCtrlID());
    EXPECT_EQ((std::vector<void*>{NULL, &a, &b, NULL}), Entries(pInner));
    const CRect rcA = RectInFrame(&a, s_pFrame), rcB = RectInFrame(&b, s_pFrame);
    EXPECT_EQ(rcA.right, rcB.left);
    EXPECT_EQ(rcA.top, rcB.top);
    EXPECT_EQ(rcA.bottom, rcB.bottom);
}

struct DistributionCase {
    const char* pszName;
    LONG nClient;
    LONG nA, nB;
    INT nMinA, nMinB;
    bool bAJustShown;
    LONG nExpectA, nExpectB;
};

TEST_F(ContainerBars, TheInnerDockBarHandsOutItsLengthPixelByPixel)
{
    const DistributionCase cases[] = {
        {"shrink, first pane first", 300, 201, 200, 0, 0, false, 150, 150},
        {"shrink evenly", 300, 200, 200, 0, 0, false, 150, 150},
        {"grow, first pane first", 301, 100, 100, 0, 0, false, 151, 150},
        {"all at minimum: the row stays longer", 300, 200, 200, 180, 180, false, 180, 180},
        {"one at minimum", 300, 200, 200, 190, 0, false, 190, 110},
        {"a just-shown pane keeps its length", 300, 100, 202, 0, 0, true, 100, 200},
        {"sparing ends after one cycle more than the row has panes", 300, 100, 250, 0, 0, true, 100, 247},
    };
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pContainer);
    CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
    // Layout passes of the frame stay away meanwhile.
    pInner->SetLayoutLocked(true);
    for (const DistributionCase& t : cases) {
        pInner->MoveWindow(0, 0, t.nClient, 200, FALSE);
        a.m_nMinWidth = t.nMinA;
        b.m_nMinWidth = t.nMinB;
        a.m_sizeDockedH = CSize(t.nA, 200);
        b.m_sizeDockedH = CSize(t.nB, 200);
        a.SetJustShown(t.bAJustShown);
        b.SetJustShown(false);
        CExtDockDynBar::VisibleLayout_t layout;
        pInner->CollectRows(layout);
        pInner->SetFullRelayout(true);
        pInner->DistributeAndPlace(layout);
        EXPECT_EQ(t.nExpectA, a.m_sizeDockedH.cx) << t.pszName;
        EXPECT_EQ(t.nExpectB, b.m_sizeDockedH.cx) << t.pszName;
        // Placed side by side from the origin with their sizes.
        CRect rcA, rcB;
        a.GetWindowRect(&rcA);
        b.GetWindowRect(&rcB);
        pInner->ScreenToClient(&rcA);
        pInner->ScreenToClient(&rcB);
        EXPECT_EQ(CRect(0, 0, t.nExpectA, 200), rcA) << t.pszName;
        EXPECT_EQ(CRect(t.nExpectA, 0, t.nExpectA + t.nExpectB, 200), rcB) << t.pszName;
        EXPECT_FALSE(a.IsJustShown()) << t.pszName;
    }
    a.m_nMinWidth = b.m_nMinWidth = -1;
    pInner->SetLayoutLocked(false);
}

TEST_F(ContainerBars, HidingEveryPaneHidesTheContainerAndShowingOneShowsIt)
{
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    const CRect rcContainer = RectInFrame(pContainer, s_pFrame);
    s_pFrame->ShowControlBar(&b, FALSE, FALSE);
    IdleUpdate(s_pFrame);
    EXPECT_TRUE(pContainer->IsWindowVisible());
    // A alone fills the container.
    EXPECT_EQ(RectInFrame(pContainer->GetInnerDockBar(), s_pFrame), RectInFrame(&a, s_pFrame));
    s_pFrame->ShowControlBar(&a, FALSE, FALSE);
    IdleUpdate(s_pFrame);
    EXPECT_FALSE(pContainer->IsWindowVisible());
    b.ShowAndActivate(false);
    IdleUpdate(s_pFrame);
    IdleUpdate(s_pFrame);
    EXPECT_TRUE(pContainer->IsWindowVisible());
    EXPECT_TRUE(b.IsWindowVisible());
    EXPECT_EQ(rcContainer, RectInFrame(pContainer, s_pFrame));
    EXPECT_EQ(RectInFrame(pContainer->GetInnerDockBar(), s_pFrame), RectInFrame(&b, s_pFrame));
}

TEST_F(ContainerBars, AShownAgainPaneKeepsItsLength)
{
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    const int nHeightB = RectInFrame(&b, s_pFrame).Height();
    s_pFrame->ShowControlBar(&b, FALSE, FALSE);
    IdleUpdate(s_pFrame);
    b.ShowAndActivate(false);
    IdleUpdate(s_pFrame);
    IdleUpdate(s_pFrame);
    EXPECT_EQ(nHeightB, RectInFrame(&b, s_pFrame).Height());
    EXPECT_EQ(RectInFrame(&b, s_pFrame).bottom, RectInFrame(&a, s_pFrame).top);
}

TEST_F(ContainerBars, FloatingTheSecondToLastPaneLeavesTheLastInTheContainersPlace)
{
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    const HWND hWndContainer = pContainer->m_hWnd;
    CDockBar* pLeft = pContainer->m_pDockBar;
    const int nPos = pLeft->FindBar(pContainer);
    const CRect rcContainer = RectInFrame(pContainer, s_pFrame);
    b.FloatControlBar(CPoint(300, 300), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    EXPECT_FALSE(::IsWindow(hWndContainer));
    EXPECT_TRUE(b.IsFloating());
    EXPECT_EQ(pLeft, a.m_pDockBar);
    EXPECT_EQ(pLeft, a.GetParent());
    EXPECT_EQ(nPos, pLeft->FindBar(&a));
    EXPECT_EQ(nullptr, a.GetContainerBar());
    EXPECT_EQ(rcContainer, RectInFrame(&a, s_pFrame));
}

TEST_F(ContainerBars, AContainerHoldingOnlyAPlaceholderStaysAndItsPaneComesBack)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kIdC, L"Gamma"));
    c.FloatControlBar(CPoint(420, 320), CBRS_ALIGN_TOP);
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
    // C's place in the container, kept while C floats.
    pInner->m_arrBars.Add(PlaceHolder(kIdC));
    pInner->m_arrBars.Add(NULL);
    a.FloatControlBar(CPoint(200, 300), CBRS_ALIGN_TOP);
    b.FloatControlBar(CPoint(260, 320), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    CExtDockBar::RemoveEmptyRings(s_pFrame);
    ASSERT_TRUE(::IsWindow(pContainer->GetSafeHwnd()));
    EXPECT_EQ((std::vector<void*>{NULL, PlaceHolder(kIdC), NULL}), Entries(pInner));
    pInner->DockControlBar(&c, NULL, true, false);
    s_pFrame->LayoutNow();
    EXPECT_EQ(pContainer, ContainerOf(&c));
    EXPECT_EQ((std::vector<void*>{NULL, &c, NULL}), Entries(pInner));
}

TEST_F(ContainerBars, TheContainersMinimumIsTheLargestOfItsPanesAndItsFloatingMinimumStacksRows)
{
    a.m_nMinWidth = 60;
    a.m_nMinHeight = 40;
    b.m_nMinWidth = 90;
    b.m_nMinHeight = 30;
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    EXPECT_EQ(90, pContainer->GetMinWidth());
    EXPECT_EQ(40, pContainer->GetMinHeight());
    // One vertical row of two panes: as wide as the row's smallest minimum
    // width, as high as the sum of the minimum heights.
    EXPECT_EQ(CSize(60, 70), pContainer->GetMinFloatingSize());
    a.m_nMinWidth = a.m_nMinHeight = b.m_nMinWidth = b.m_nMinHeight = -1;
}

TEST_F(ContainerBars, PermissionsNeedEveryPane)
{
    CExtDynControlBar* pContainer = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pContainer);
    EXPECT_TRUE(pContainer->IsClosingAllowed());
    EXPECT_TRUE(pContainer->IsDraggingAllowed());
    EXPECT_FALSE(pContainer->HasCaption());
    CExtControlBar::g_bLockAllBars = true;
    EXPECT_FALSE(pContainer->IsDraggingAllowed());
    CExtControlBar::g_bLockAllBars = false;
}

TEST_F(ContainerBars, ContainersNestAndDissolveFromInside)
{
    ASSERT_TRUE(c.CreatePane(s_pFrame, kIdC, L"Gamma"));
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
    s_pFrame->LayoutNow();
    CExtDynControlBar* pOuter = SplitA(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, pOuter);
    // A is split again, beside: a container inside the container.
    ASSERT_TRUE(a.DockBesideInContainer(&c, AFX_IDW_DOCKBAR_RIGHT, 50));
    s_pFrame->LayoutNow();
    CExtDynControlBar* pNested = ContainerOf(&a);
    ASSERT_NE(nullptr, pNested);
    EXPECT_EQ(pOuter, ContainerOf(pNested));
    EXPECT_EQ(pNested, ContainerOf(&c));
    // C leaves: the nested container dissolves, A takes its place in the outer one.
    const HWND hWndNested = pNested->m_hWnd;
    c.FloatControlBar(CPoint(400, 300), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    EXPECT_FALSE(::IsWindow(hWndNested));
    EXPECT_EQ(pOuter, ContainerOf(&a));
    EXPECT_EQ((std::vector<void*>{NULL, &b, &a, NULL}), Entries(pOuter->GetInnerDockBar()));
}

} // namespace
