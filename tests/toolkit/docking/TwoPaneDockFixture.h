// A suite fixture for docking panes onto each other: one shown frame per
// suite, and per test two panes, A docked on the left (at the width the
// suite asks for) and B on the right, plus spare panes C and D; everything
// the test made is destroyed and the frame's empty rings go afterwards.
#pragma once

#include "DockingTestFrame.h"

namespace dockingtest {

// A pane with settable minimum sizes.
class CSizedPane : public CDockingTestPane {
public:
    INT m_nMinWidth = -1;
    INT m_nMinHeight = -1;
    INT GetMinWidth() const override { return m_nMinWidth >= 0 ? m_nMinWidth : CDockingTestPane::GetMinWidth(); }
    INT GetMinHeight() const override { return m_nMinHeight >= 0 ? m_nMinHeight : CDockingTestPane::GetMinHeight(); }
};

// nFirstId: A's id, B, C and D the next ones; nWidthA: A's docked width.
template <UINT nFirstId, int nWidthA>
class TwoPaneDockFixture : public ::testing::Test {
protected:
    enum : UINT { kIdA = nFirstId, kIdB = nFirstId + 1, kIdC = nFirstId + 2, kIdD = nFirstId + 3 };

    static void SetUpTestSuite()
    {
        s_pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, s_pFrame);
    }
    static void TearDownTestSuite()
    {
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->GetSafeHwnd()))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_pFrame);
        ASSERT_TRUE(a.CreatePane(s_pFrame, kIdA, L"Alpha"));
        ASSERT_TRUE(b.CreatePane(s_pFrame, kIdB, L"Beta"));
        a.m_sizeDockedV = CSize(nWidthA, 300);
        s_pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_LEFT);
        s_pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_RIGHT);
        s_pFrame->LayoutNow();
    }
    void TearDown() override
    {
        for (CExtControlBar* pBar : {(CExtControlBar*)&a, (CExtControlBar*)&b, (CExtControlBar*)&c, (CExtControlBar*)&d})
            if (pBar->GetSafeHwnd() != NULL)
                pBar->DestroyWindow();
        CExtDockBar::RemoveEmptyRings(s_pFrame);
        s_pFrame->LayoutNow();
    }

    static CDockingTestFrame* s_pFrame;
    CSizedPane a, b, c, d;
};

template <UINT nFirstId, int nWidthA>
CDockingTestFrame* TwoPaneDockFixture<nFirstId, nWidthA>::s_pFrame = NULL;

} // namespace dockingtest
