// The dock site is asked once for each new tabbed container: without an
// answer a plain tabbed container is made, an answered container object is
// created and used (and owned by the docking code from then on), and one
// whose window cannot be made leaves both panes where they were.
#include <gtest/gtest.h>

#include "TabbedContainerRequest.h"

using namespace dockingtest;

namespace {

const UINT kRequestIdA = 0xE800 + 0x5A;
const UINT kRequestIdB = 0xE800 + 0x5B;
const UINT kRequestIdC = 0xE800 + 0x5C;

struct Panes {
    CDockingTestPane a, b, c;
    bool Create(CFrameWnd* pFrame)
    {
        if (!a.CreatePane(pFrame, kRequestIdA, L"Alpha") || !b.CreatePane(pFrame, kRequestIdB, L"Beta") ||
            !c.CreatePane(pFrame, kRequestIdC, L"Gamma"))
            return false;
        pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_RIGHT);
        pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_BOTTOM);
        return true;
    }
};

TEST(TabbedContainerRequest, TheDockSiteIsAskedOnceAndAnAnsweredContainerIsUsed)
{
    for (CTabbedRequestFrame::Answer answer : {CTabbedRequestFrame::answerNone, CTabbedRequestFrame::answerRecording}) {
        SCOPED_TRACE(answer);
        Panes panes;
        {
            CTabbedRequestFrame* pFrame = NewTabbedRequestFrame();
            ASSERT_NE(nullptr, pFrame);
            FrameHolder holder(pFrame);
            pFrame->m_answer = answer;
            ASSERT_TRUE(panes.Create(pFrame));
            pFrame->LayoutNow();
            const CRect rcA = RectInFrame(&panes.a, pFrame);

            ASSERT_TRUE(panes.a.DockAsTab(&panes.b, -1, NULL, true));
            pFrame->LayoutNow();
            ASSERT_EQ(1u, pFrame->m_requests.size());
            EXPECT_TRUE(pFrame->m_requests[0].bNullOnEntry);
            EXPECT_EQ(0, pFrame->m_requests[0].lParam);
            CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, panes.a.GetTabbedContainer());
            ASSERT_NE(nullptr, pTabs);
            EXPECT_EQ(pTabs, panes.b.GetTabbedContainer());
            EXPECT_EQ(rcA, RectInFrame(pTabs, pFrame));
            ASSERT_NE(nullptr, pTabs->GetTabWndIfAny());
            EXPECT_EQ(2, pTabs->GetTabWndIfAny()->GetItemCount());
            if (answer == CTabbedRequestFrame::answerNone) {
                EXPECT_EQ(RUNTIME_CLASS(CExtDynTabControlBar), pTabs->GetRuntimeClass());
                EXPECT_EQ(nullptr, dynamic_cast<CRecordingTabs*>(pTabs));
            } else {
                EXPECT_EQ((CExtDynTabControlBar*)pFrame->m_pLastAnswer, pTabs);
                // The answered container takes part as any other: it hears
                // its selection changes.
                pTabs->SelectVisibleTab(1, true, true);
                EXPECT_EQ(1, pTabs->GetTabWndIfAny()->GetCurSel());
                EXPECT_NE(0u, pFrame->m_pLastAnswer->FirstChangeTo(1));
                EXPECT_EQ(1, CRecordingTabs::s_nAlive);
            }
            // A pane added to the container asks for nothing new.
            ASSERT_TRUE(panes.b.DockAsTab(&panes.c, -1, NULL, true));
            EXPECT_EQ(1u, pFrame->m_requests.size());
            EXPECT_EQ(pTabs, panes.c.GetTabbedContainer());
        }
        PumpPending();
        // The container went with its frame.
        EXPECT_EQ(0, CRecordingTabs::s_nAlive);
    }
}

TEST(TabbedContainerRequest, AnAnsweredContainerWhoseWindowCannotBeMadeMovesNothing)
{
    Panes panes;
    CTabbedRequestFrame* pFrame = NewTabbedRequestFrame();
    ASSERT_NE(nullptr, pFrame);
    FrameHolder holder(pFrame);
    ASSERT_TRUE(panes.Create(pFrame));
    pFrame->LayoutNow();
    CDockBar* pDockA = panes.a.m_pDockBar;
    CDockBar* pDockB = panes.b.m_pDockBar;
    const std::vector<void*> entriesA = Entries(pDockA), entriesB = Entries(pDockB);
    const CRect rcA = RectInFrame(&panes.a, pFrame), rcB = RectInFrame(&panes.b, pFrame);

    pFrame->m_answer = CTabbedRequestFrame::answerUncreatable;
    EXPECT_FALSE(panes.a.DockAsTab(&panes.b, -1, NULL, true));
    pFrame->LayoutNow();
    EXPECT_EQ(1u, pFrame->m_requests.size());
    // The refused object is gone; both panes are untouched.
    EXPECT_EQ(0, CRecordingTabs::s_nAlive);
    EXPECT_EQ(nullptr, panes.a.GetTabbedContainer());
    EXPECT_EQ(nullptr, panes.b.GetTabbedContainer());
    EXPECT_EQ(pDockA, panes.a.m_pDockBar);
    EXPECT_EQ(pDockB, panes.b.m_pDockBar);
    EXPECT_EQ(pDockA->m_hWnd, ::GetParent(panes.a.m_hWnd));
    EXPECT_EQ(pDockB->m_hWnd, ::GetParent(panes.b.m_hWnd));
    EXPECT_EQ(entriesA, Entries(pDockA));
    EXPECT_EQ(entriesB, Entries(pDockB));
    EXPECT_EQ(rcA, RectInFrame(&panes.a, pFrame));
    EXPECT_EQ(rcB, RectInFrame(&panes.b, pFrame));
    EXPECT_TRUE(panes.a.IsWindowVisible());
    EXPECT_TRUE(panes.b.IsWindowVisible());

    // The next request is answered with a container that can be made.
    pFrame->m_answer = CTabbedRequestFrame::answerRecording;
    ASSERT_TRUE(panes.a.DockAsTab(&panes.b, -1, NULL, true));
    EXPECT_EQ((CExtControlBar*)pFrame->m_pLastAnswer, panes.b.GetTabbedContainer());
}

} // namespace
