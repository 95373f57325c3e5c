// Test runs alone: shows a frame that must stay uncovered while its toolbar is narrowed and laid out.
#include <gtest/gtest.h>

#include "ExtCustomize.h"
#include "ToolbarInputTestHost.h"

using namespace tbtracktest;
using controlstest::MoveTo;

namespace {

// Narrows and widens a frame to push toolbar buttons into the chevron and back, then exercises the
// add/remove button list and its toggle callback. The tests share one frame and one bar, so each
// that changes widths, styles or nodes has to undo that before it ends. SetFrameWidth resizes,
// lays out and repaints in one step, so button rectangles can be read right after it.
class ToolbarChevron : public ::testing::Test {
protected:
    static CHostFrame* s_pFrame;
    static CStandInToolBar* s_pBar;

    static void SetUpTestSuite()
    {
        g_CmdManager->AddProfile(kProfile);
        // The red part runs from 30 for 131 to 240 for 138, which stays within a byte.
        for (UINT nID = 131; nID <= 138; nID++)
            RegisterCommand(nID, RGB(30 * (nID - 130), 90, 200), L"", L"Tip", L"", L"");
        s_pFrame = new CHostFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(60, 60, 660, 300)));
        g_CmdManager->AddProfileWindow(kProfile, s_pFrame->m_hWnd);
        s_pBar = new CStandInToolBar;
        // The 0 is a separator and takes index 3, so 134 sits at index 4, 135 at 5 and 136 at 6;
        // the tests below use these indices.
        ASSERT_TRUE(CreateDockedBar(s_pFrame, s_pBar, {131, 132, 133, 0, 134, 135, 136, 137, 138}));
    }
    static void TearDownTestSuite()
    {
        CloseMenusAndTracking();
        s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        delete s_pBar;
        s_pBar = NULL;
        g_CmdManager->RemoveProfile(kProfile, true);
    }
    void SetUp() override
    {
        CloseMenusAndTracking();
        MoveTo(CPoint(640, 290));
        PumpFor(100);
        s_pFrame->Reset();
    }
    void TearDown() override { CloseMenusAndTracking(); }
    static void SetFrameWidth(int cx)
    {
        // The height of 240 matches the frame's original rectangle (60 to 300), so only the width
        // changes.
        s_pFrame->SetWindowPos(NULL, 0, 0, cx, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s_pFrame->RecalcLayout();
        controlstest::UpdateNow(s_pFrame->m_hWnd);
    }
    static CExtBarContentExpandButton* Chevron() { return s_pBar->GetContentExpandButton(); }
};

CHostFrame* ToolbarChevron::s_pFrame = NULL;
CStandInToolBar* ToolbarChevron::s_pBar = NULL;

TEST_F(ToolbarChevron, NarrowingTheFrameMovesTrailingButtonsIntoTheChevron)
{
    SetFrameWidth(600);
    ASSERT_NE(nullptr, Chevron());
    EXPECT_EQ(0, (int)Chevron()->m_arrHiddenButtons.GetSize());
    SetFrameWidth(120);
    ASSERT_GT(Chevron()->m_arrHiddenButtons.GetSize(), 0);
    // The hidden ones are the trailing buttons, in bar order.
    const int nHidden = (int)Chevron()->m_arrHiddenButtons.GetSize();
    // The chevron holds the bar's last index, so the last ordinary button is two below the count:
    // nine entries plus the chevron make 10, and index 8 is button 138.
    const int nLast = s_pBar->GetButtonsCount() - 2;
    EXPECT_EQ(s_pBar->GetButton(nLast), Chevron()->m_arrHiddenButtons[nHidden - 1]);
    SetFrameWidth(600);
}

TEST_F(ToolbarChevron, AddRemoveToggleHidesAtOnceAndLaysTheFrameOutALittleLater)
{
    // At full width no button is in the chevron, so the rectangle of button 5 is a real position
    // on the bar.
    SetFrameWidth(600);
    CExtPopupMenuWnd::MENUITEMDATA item;
    item.m_nCmdID = 134;
    item.m_pCbItemClick = &CExtToolControlBar::OnAddRemoveButtonToggle;
    // The callback finds its button through m_lParam; the menu pointer passed below is NULL, so
    // the item alone carries what it needs.
    item.m_lParam = LPARAM(s_pBar->GetButton(4));
    item.SetFlag2(CExtPopupMenuWnd::MENUITEMDATA::f2Checked, true);
    const CRect rcBefore = s_pBar->GetButtonRect(5);
    // SetFrameWidth has already caused frame layouts, so the counter is cleared to count only
    // those the toggle brings about.
    s_pFrame->m_nRecalcLayouts = 0;
    EXPECT_TRUE(CExtToolControlBar::OnAddRemoveButtonToggle(NULL, &item));
    EXPECT_NE(0u, s_pBar->GetButtonStyle(4) & CExtBarButton::styleHidden);
    EXPECT_EQ(0, item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked);
    // The bar laid itself out at once: the next button moved left.
    EXPECT_LT(s_pBar->GetButtonRect(5).left, rcBefore.left);
    EXPECT_EQ(0, s_pFrame->m_nRecalcLayouts);
    // The frame's layout arrives through the message queue, so it shows up only once messages are
    // pumped.
    EXPECT_TRUE(PumpUntil([] { return s_pFrame->m_nRecalcLayouts > 0; }, 500));
    // Checking it again shows the button.
    EXPECT_TRUE(CExtToolControlBar::OnAddRemoveButtonToggle(NULL, &item));
    // The first call cleared the item's check mark, so passing the same item again reverses the
    // toggle, and button 5 returns to its exact old place.
    EXPECT_EQ(0u, s_pBar->GetButtonStyle(4) & CExtBarButton::styleHidden);
    EXPECT_EQ(rcBefore, s_pBar->GetButtonRect(5));
    // Gives a delayed frame layout from the second toggle time to run here instead of during the
    // next test.
    PumpFor(50);
}

TEST_F(ToolbarChevron, AddRemoveListHoldsOnlyButtonsWithNodes)
{
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(s_pFrame->m_hWnd));
    s_pBar->InitAddRemoveButtonsMenu(pPopup);
    // No button has a command node yet, so nothing is listed.
    EXPECT_EQ(0, pPopup->GetItemCount());
    // Both nodes live on the stack while the shared bar's buttons point to them, so those pointers
    // must be cleared before the test returns.
    CExtCustomizeCmdTreeNode node(135, 135);
    CExtCustomizeCmdTreeNode nodeExcluded(136, 136);
    // With this flag set, button 6 stays out of the list although it has a node, leaving 135 as
    // the one entry.
    nodeExcluded.ModifyFlags(0x200);
    s_pBar->GetButton(5)->SetCmdNodeActive(&node);
    s_pBar->GetButton(6)->SetCmdNodeActive(&nodeExcluded);
    // A hidden button is still listed, but unchecked, so the user can bring it back.
    s_pBar->SetButtonStyle(5, CExtBarButton::styleHidden);
    s_pBar->InitAddRemoveButtonsMenu(pPopup);
    ASSERT_EQ(1, pPopup->GetItemCount());
    const CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(0);
    EXPECT_EQ(135u, item.m_nCmdID);
    // The item carries the button pointer in the same field that the toggle callback reads.
    EXPECT_EQ(LPARAM(s_pBar->GetButton(5)), item.m_lParam);
    EXPECT_EQ(0, item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked);
    EXPECT_NE(0, item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled);
    EXPECT_NE(0, item.m_nFlags1 & CExtPopupMenuWnd::MENUITEMDATA::f1ForceDisplayed);
    s_pBar->GetButton(5)->SetCmdNodeActive(NULL);
    s_pBar->GetButton(6)->SetCmdNodeActive(NULL);
    // Clears the hidden style, and the layout below gives the button its place back on the shared
    // bar.
    s_pBar->SetButtonStyle(5, 0);
    delete pPopup;
    s_pFrame->RecalcLayout();
}

} // namespace
