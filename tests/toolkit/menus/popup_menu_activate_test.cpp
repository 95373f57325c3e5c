// Test runs alone: it tracks menus, which close when a window of another program on the desktop is activated.
// An item acted on as a matched key tip does: a command item from the
// keyboard ends the tree with its command, a sub-menu item opens its
// sub-menu, a split drop-down's item from the keyboard carries its node's
// command, and nothing acts without a menu window.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

class MenuItemActivate : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, 0, 0, 50, 50, NULL, NULL);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        m_receiver.DestroyWindow();
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    }
    CExtPopupMenuWnd* NewMenu()
    {
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(m_receiver.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(m_receiver.m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&One");
        m_pSub = new CExtPopupMenuWnd;
        m_pSub->SetCommandReceiver(m_receiver.m_hWnd);
        m_pSub->InsertItemEx(201, -1, L"&Inner");
        pMenu->InsertSubMenu(m_pSub, -1, L"&More");
        pMenu->InsertItemEx(102, -1, L"&Two");
        return pMenu;
    }

    QuietMenuOpening m_quiet;
    CCommandRecorderWnd m_receiver;
    CExtPopupMenuWnd* m_pSub = NULL;
};

TEST_F(MenuItemActivate, WithoutAMenuWindowNothingActs)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    EXPECT_FALSE(pMenu->GetItemData(0).Activate(true));
    EXPECT_FALSE(pMenu->GetItemData(1).Activate(true));
    delete pMenu;
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

TEST_F(MenuItemActivate, ACommandItemFromTheKeyboardEndsTheTreeWithItsCommand)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(20);
    EXPECT_TRUE(pMenu->GetItemData(2).Activate(true));
    EXPECT_TRUE(PumpUntil([&] { return !m_receiver.m_commands.empty(); }, 1000));
    ASSERT_EQ(m_receiver.m_commands.size(), 1u);
    EXPECT_EQ(m_receiver.m_commands[0], 102u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(MenuItemActivate, ACommandItemNotFromTheKeyboardAnswersFalse)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(20);
    EXPECT_FALSE(pMenu->GetItemData(0).Activate(false));
    PumpFor(20);
    EXPECT_TRUE(m_receiver.m_commands.empty());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(MenuItemActivate, ASubMenuItemBecomesCurrentWithItsSubMenuOpen)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(20);
    EXPECT_TRUE(pMenu->GetItemData(1).Activate(false));
    PumpFor(20);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 1);
    ASSERT_NE(m_pSub->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(::IsWindowVisible(m_pSub->GetSafeHwnd()));
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

TEST_F(MenuItemActivate, ASplitDropDownItemFromTheKeyboardCarriesItsNodesCommand)
{
    CExtCustomizeCmdTreeNode node(301, 301, NULL, CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown);
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->GetItemData(1).m_pCmdNode = &node;
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(20);
    // From the mouse the sub-menu opens as for any sub-menu item.
    EXPECT_TRUE(pMenu->GetItemData(1).Activate(false));
    PumpFor(20);
    EXPECT_TRUE(m_pSub->GetSafeHwnd() != NULL && ::IsWindowVisible(m_pSub->GetSafeHwnd()));
    EXPECT_TRUE(pMenu->GetItemData(1).Activate(true));
    EXPECT_TRUE(PumpUntil([&] { return !m_receiver.m_commands.empty(); }, 1000));
    ASSERT_EQ(m_receiver.m_commands.size(), 1u);
    EXPECT_EQ(m_receiver.m_commands[0], 301u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

} // namespace
