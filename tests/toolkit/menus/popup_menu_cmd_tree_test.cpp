// A menu loads its items from a command tree: a separator before each group
// start, hidden nodes left out, sub-menus loaded from their nodes, texts from
// the nodes, and no items for the recent-file commands when the list is empty.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "MenuCmdTree.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

namespace {

using menutree::Child;

TEST(MenuCmdTree, ItemsFollowTheNodesChildren)
{
    CWnd receiver;
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    CExtCustomizeCmdTreeNode root;
    Child(root, 101, L"&Open");
    Child(root, 102, L"&Save", 0x10);
    Child(root, 103, L"Hidden", 0x400);
    CExtCustomizeCmdTreeNode* pMore = Child(root, 0, L"&More", 0x4);
    Child(*pMore, 201, L"&Inner");
    Child(root, 0xE110, L"Recent file");
    Child(root, 0, NULL);
    Child(root, 104, L"E&xit", 0x08000000);

    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.CreateRootMenu(receiver.m_hWnd));
    ASSERT_TRUE(menu.LoadFromCmdTreeNode(NULL, &root));
    EXPECT_EQ(menu.GetCmdTreeNode(), &root);
    ASSERT_EQ(menu.GetItemCount(), 6);
    EXPECT_EQ(menu.GetItemCommandId(0), 101u);
    EXPECT_EQ(menu.GetItemText(0), CString(L"&Open"));
    EXPECT_EQ(menu.GetItemCommandId(1), 0u); // the group's separator
    EXPECT_EQ(menu.GetItemCommandId(2), 102u);
    EXPECT_EQ(menu.GetItemText(3), CString(L"&More"));
    CExtPopupMenuWnd* pSub = menu.GetItemSubMenu(3);
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetItemCount(), 1);
    EXPECT_EQ(pSub->GetItemCommandId(0), 201u);
    EXPECT_EQ(pSub->GetCmdTreeNode(), pMore);
    EXPECT_EQ(pSub->GetCommandTargetHwnd(), receiver.m_hWnd);
    EXPECT_EQ(menu.GetItemCommandId(4), 0u); // the node with command 0
    EXPECT_EQ(menu.GetItemCommandId(5), 104u);
    EXPECT_TRUE(menu.IsItemBold(5));
    EXPECT_EQ(menu.GetItemData(5).m_pCmdNode, root.ElementAt(6));

    // Loading no node clears the items.
    EXPECT_TRUE(menu.LoadFromCmdTreeNode(NULL, NULL));
    EXPECT_EQ(menu.GetItemCount(), 0);
    receiver.DestroyWindow();
}

TEST(MenuCmdTree, GroupStartsInARowMakeOneSeparator)
{
    CExtCustomizeCmdTreeNode root;
    Child(root, 101, L"One");
    Child(root, 102, L"Hidden group start", 0x10 | 0x400);
    Child(root, 103, L"Two", 0x10);
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.CreateRootMenu(NULL));
    ASSERT_TRUE(menu.LoadFromCmdTreeNode(NULL, &root));
    ASSERT_EQ(menu.GetItemCount(), 3);
    EXPECT_EQ(menu.GetItemCommandId(0), 101u);
    EXPECT_EQ(menu.GetItemCommandId(1), 0u);
    EXPECT_EQ(menu.GetItemCommandId(2), 103u);
}

} // namespace
