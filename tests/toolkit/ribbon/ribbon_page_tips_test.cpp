// The screen tip of a ribbon button keeps the page clear: over a group's
// button or a tab it goes below the whole page (above it when the screen
// has no room below), never over the groups; the file button and the quick
// access buttons keep only themselves clear.
#include <gtest/gtest.h>

#include "ExtPopupScreenTipWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "RibbonTestFrame.h"
#include "controls/WindowTestSupport.h"

using namespace ribbonharness;
using controlstest::PumpFor;

namespace {

CRect ScreenRectOf(CExtToolControlBar& bar, CExtBarButton* pButton)
{
    CRect rc = pButton->GetRect();
    bar.ClientToScreen(&rc);
    return rc;
}

CRect PageOnScreen(CExtRibbonBar& bar)
{
    CRect rc;
    bar.GetClientRect(&rc);
    bar.ClientToScreen(&rc);
    return rc;
}

class RibbonButtonTips : public testing::Test {
protected:
    CRibbonTestFrame* m_pFrame = NULL;

    void Open(const CRect& rcFrame)
    {
        m_pFrame = new CRibbonTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(rcFrame));
    }
    void TearDown() override
    {
        Bar().m_wndScreenTip.HideTip();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpFor(10);
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }
    CExtBarButton* ButtonOf(UINT nCmdID) { return Bar().GetButton(Bar().CommandToIndex(nCmdID)); }
};

TEST_F(RibbonButtonTips, GroupButtonsAndTabsKeepThePageClearTheTabRowsOwnButtonsOnlyThemselves)
{
    Open(CRect(0, 0, 1200, 400));
    const CRect rcPage = PageOnScreen(Bar());
    struct Case {
        const char* name;
        UINT nCmdID;
        bool bPageHigh;
    };
    const Case cases[] = {
        {"a group's large button", idPaste, true},
        {"a group's small button", idCut, true},
        {"a tab", idTabInsert, true},
        {"a quick access button", idQuickUndo, false},
        {"the file button", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExtBarButton* pButton = ButtonOf(c.nCmdID);
        ASSERT_NE(nullptr, pButton);
        const CRect rcButton = ScreenRectOf(Bar(), pButton);
        ASSERT_FALSE(rcButton.IsRectEmpty());
        const CRect rcExpected =
            c.bPageHigh ? CRect(rcButton.left, rcPage.top, rcButton.right, rcPage.bottom) : CRect(0, 0, 0, 0);
        EXPECT_EQ(rcExpected, Bar().CalcTipExcludeRect(rcButton, pButton));
        Bar().ShowBarTip(&Bar().m_wndScreenTip, rcButton, false, pButton);
        EXPECT_EQ(rcExpected, Bar().m_wndScreenTip.GetExcludeRect());
        if (c.bPageHigh) {
            CRect rcTip;
            Bar().m_wndScreenTip.GetWindowRect(&rcTip);
            EXPECT_GE(rcTip.top, rcPage.bottom);
            // Below a tab the tip would cover the groups: it moves to the
            // page's bottom edge.
            if (c.nCmdID == idTabInsert) {
                EXPECT_EQ(rcPage.bottom, rcTip.top);
            }
        }
        Bar().m_wndScreenTip.HideTip();
    }
    // No rectangle, nothing to keep clear.
    EXPECT_EQ(CRect(0, 0, 0, 0), Bar().CalcTipExcludeRect(CRect(0, 0, 0, 0), ButtonOf(idPaste)));
}

TEST_F(RibbonButtonTips, WithoutRoomBelowThePageTheTipGoesAboveIt)
{
    const CRect rcWork = [] {
        CRect rc;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        return rc;
    }();
    Open(CRect(0, rcWork.bottom - 400, 1200, rcWork.bottom));
    // The bar is as high as its bands; the page's bottom goes to the
    // screen's bottom edge.
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    m_pFrame->SetWindowPos(NULL, 0, rcWork.bottom - rcBar.Height() - 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    controlstest::PumpPending();
    const CRect rcPage = PageOnScreen(Bar());
    CExtBarButton* pPaste = ButtonOf(idPaste);
    const CRect rcButton = ScreenRectOf(Bar(), pPaste);
    Bar().ShowBarTip(&Bar().m_wndScreenTip, rcButton, false, pPaste);
    CRect rcTip;
    Bar().m_wndScreenTip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcPage.top, rcTip.bottom);
}

TEST(RibbonScreenTip, ShownAtOnceItStandsOffTheRectangleToKeepClear)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, NULL, NULL));
    CExtPopupScreenTipWnd tip;
    tip.SetText(L"Paste (Ctrl+V)");
    const CRect rcItem(120, 110, 160, 150);
    const CRect rcClear(120, 100, 160, 300);
    tip.SetExcludeRect(rcClear);
    ASSERT_TRUE(tip.ShowTip(&owner, rcItem, true));
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect rcTip;
    tip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcClear.bottom, rcTip.top);
    // Nothing to keep clear: the tip stays just below the item (or the
    // cursor in it).
    tip.HideTip();
    tip.SetExcludeRect(CRect(0, 0, 0, 0));
    ASSERT_TRUE(tip.ShowTip(&owner, rcItem, true));
    tip.GetWindowRect(&rcTip);
    EXPECT_GE(rcTip.top, rcItem.bottom);
    EXPECT_LT(rcTip.top, rcClear.bottom);
    tip.HideTip();
    tip.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
