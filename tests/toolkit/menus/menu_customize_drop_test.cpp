// Test runs alone: it tracks popup menus, whose hooks and capture serve the
// whole thread.
//
// Editing a menu built from a command tree in customize mode: where a
// dragged command would go (upper and lower halves, separators, special
// areas), what a drop does to the node and the menu (group starts, a drop
// back at its own place), what the end of a drag from the menu removes
// (the separator before a moved last item; nothing for a copy), the
// sub-menu that opens under the dragged command and the resize bands of a
// resizable field item.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;

namespace {

const wchar_t kProfile[] = L"MenuCustomizeTest";
const UINT kCmdA = 0x8501, kCmdB = 0x8502, kCmdC = 0x8503, kCmdD = 0x8504, kCmdE = 0x8505, kCmdX = 0x8506,
           kCmdSub = 0x8507;
const DWORD kGroup = CExtCustomizeCmdTreeNode::nodeFlagGroupStart;

class CDragSite : public CExtCustomizeSite {
public:
    CExtCustomizeCmdTreeNode* m_pDragged = NULL;
    CExtCustomizeCmdTreeNode* GetDraggedCommand() override { return m_pDragged; }
    // The node context menu: the nodes it was shown for, whether the node
    // was active meanwhile, and its answers.
    std::vector<CExtCustomizeCmdTreeNode*> m_contextNodes;
    bool m_bActiveDuringMenu = false;
    bool m_bChanged = false, m_bRemove = false;
    bool TrackNodeContextMenu(CExtCustomizeCmdTreeNode* pNode, CExtCmdItem* pCmdItem, bool& bRemove,
                              bool bNotFirst, CExtPopupMenuWnd* pMenu) override
    {
        (void)pCmdItem, (void)bNotFirst, (void)pMenu;
        m_contextNodes.push_back(pNode);
        m_bActiveDuringMenu = GetActiveNode() == pNode;
        bRemove = m_bRemove;
        return m_bChanged;
    }
};

CExtCustomizeCmdTreeNode* Child(CExtCustomizeCmdTreeNode& parent, UINT nId, LPCTSTR sText, DWORD dwFlags = 0)
{
    CExtCustomizeCmdTreeNode* pNode = new CExtCustomizeCmdTreeNode(nId, nId, NULL, dwFlags, NULL, sText);
    parent.InsertNode(NULL, pNode);
    return pNode;
}

std::vector<UINT> NodeIds(CExtCustomizeCmdTreeNode& node)
{
    std::vector<UINT> ids;
    for (int i = 0; i < node.GetNodeCount(); i++)
        ids.push_back(node.ElementAt(i)->GetCmdID());
    return ids;
}

// Item command ids, 0 for separators.
std::vector<UINT> ItemIds(CExtPopupMenuWnd* pMenu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pMenu->GetItemCount(); i++)
        ids.push_back(pMenu->GetItemData(i).IsSeparator() ? 0 : pMenu->GetItemData(i).m_nCmdID);
    return ids;
}

class MenuCustomizeDrop : public ::testing::Test {
protected:
    CCommandRecorderWnd m_receiver;
    CDragSite m_site;
    CExtCustomizeCmdTreeNode m_root;
    CExtCustomizeCmdTreeNode m_dragged{kCmdX, kCmdX, NULL, 0, NULL, L"&Extra"};
    CExtPopupMenuWnd* m_pMenu = NULL;
    std::unique_ptr<CExtPopupMenuCustomizeEditor> m_pEditor;
    QuietMenuOpening m_quiet;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 300,
                                        200, NULL, NULL));
        ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_receiver.m_hWnd));
        for (UINT nId : {kCmdA, kCmdB, kCmdC, kCmdD, kCmdE, kCmdX, kCmdSub}) {
            CExtCmdItem item(nId);
            item.m_sMenuText.Format(L"Command %X", nId);
            item.m_sToolbarText = item.m_sMenuText;
            g_CmdManager->SetCommand(kProfile, item);
        }
        g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &m_site);
    }
    void TearDown() override
    {
        m_pEditor.reset();
        CExtPopupMenuWnd::CloseTrackedMenus();
        controlstest::PumpFor(20);
        g_mapExtCustomizeSites.RemoveKey(m_receiver.m_hWnd);
        g_CmdManager->RemoveProfile(kProfile, true);
        m_receiver.DestroyWindow();
    }
    // Tracks a menu of the root node (not waiting) and makes its editor.
    void Open(UINT nTrackFlags = 0)
    {
        m_pMenu = new CExtPopupMenuWnd;
        ASSERT_TRUE(m_pMenu->CreatePopupMenu(m_receiver.m_hWnd));
        ASSERT_TRUE(m_pMenu->LoadFromCmdTreeNode(m_receiver.m_hWnd, &m_root, true));
        ASSERT_TRUE(m_pMenu->TrackPopupMenu(nTrackFlags, 100, 100));
        ASSERT_TRUE(controlstest::PumpUntil([&] { return ::IsWindowVisible(m_pMenu->GetSafeHwnd()) != FALSE; }));
        m_pEditor.reset(new CExtPopupMenuCustomizeEditor(m_pMenu));
    }
    CPoint Upper(int nItem) const
    {
        const CRect rc = m_pMenu->GetItemRect(nItem);
        return CPoint(rc.CenterPoint().x, rc.top + 1);
    }
    CPoint Lower(int nItem) const
    {
        const CRect rc = m_pMenu->GetItemRect(nItem);
        return CPoint(rc.CenterPoint().x, rc.bottom - 2);
    }
    void FiveItems()
    {
        for (UINT nId : {kCmdA, kCmdB, kCmdC, kCmdD, kCmdE})
            Child(m_root, nId, NULL);
    }
};

TEST_F(MenuCustomizeDrop, UpperHalfOfItemThreeIsIndexThreeLowerHalfIsFour)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(3), 0));
    EXPECT_EQ(3, m_pEditor->GetDropIndex());
    EXPECT_EQ(1, m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(3), MK_CONTROL));
    EXPECT_EQ(4, m_pEditor->GetDropIndex());
    // Outside the items: nothing.
    EXPECT_EQ(0, m_pEditor->OnCustomizeTargetOver(&m_dragged, CPoint(-5, -5), 0));
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
    m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(4), 0);
    EXPECT_EQ(5, m_pEditor->GetDropIndex());
    m_pEditor->OnCustomizeTargetLeave();
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
}

TEST_F(MenuCustomizeDrop, ADropInsertsACopyIntoTheNodeAndTheMenu)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(3), 0));
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, Lower(3), 2));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdC, kCmdD, kCmdX, kCmdE}), NodeIds(m_root));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdC, kCmdD, kCmdX, kCmdE}), ItemIds(m_pMenu));
    EXPECT_NE(&m_dragged, m_root.ElementAt(4)); // a copy
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
    EXPECT_TRUE(::IsWindowVisible(m_pMenu->GetSafeHwnd()));
    // The window grew for the new item.
    const CRect rcLast = m_pMenu->GetItemRect(5);
    CRect rcClient;
    m_pMenu->GetClientRect(&rcClient);
    EXPECT_LE(rcLast.bottom, rcClient.bottom);
}

TEST_F(MenuCustomizeDrop, ADropOntoASeparatorInsertsBeforeTheItemAfterIt)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    Child(m_root, kCmdC, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ((std::vector<UINT>{kCmdA, kCmdB, 0, kCmdC}), ItemIds(m_pMenu));
    // Over the separator the item before it counts; its lower half points
    // at the separator.
    ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, m_pMenu->GetItemRect(2).CenterPoint(), 0));
    EXPECT_EQ(2, m_pEditor->GetDropIndex());
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, m_pMenu->GetItemRect(2).CenterPoint(), 2));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdX, kCmdC}), NodeIds(m_root));
    EXPECT_EQ(0u, m_root.ElementAt(2)->GetFlags() & kGroup);
    EXPECT_NE(0u, m_root.ElementAt(3)->GetFlags() & kGroup);
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdX, 0, kCmdC}), ItemIds(m_pMenu));
}

TEST_F(MenuCustomizeDrop, ADropOntoAGroupStartTakesTheGroupStartOver)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    Child(m_root, kCmdC, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(3), 0));
    EXPECT_EQ(3, m_pEditor->GetDropIndex());
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, Upper(3), 2));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdX, kCmdC}), NodeIds(m_root));
    EXPECT_NE(0u, m_root.ElementAt(2)->GetFlags() & kGroup);
    EXPECT_EQ(0u, m_root.ElementAt(3)->GetFlags() & kGroup);
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, 0, kCmdX, kCmdC}), ItemIds(m_pMenu));
}

TEST_F(MenuCustomizeDrop, ADropAtTheTopLosesTheGroupStart)
{
    FiveItems();
    m_dragged.ModifyFlags(kGroup);
    ASSERT_NO_FATAL_FAILURE(Open());
    m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(0), 0);
    ASSERT_EQ(0, m_pEditor->GetDropIndex());
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, Upper(0), 2));
    EXPECT_EQ(kCmdX, m_root.ElementAt(0)->GetCmdID());
    EXPECT_EQ(0u, m_root.ElementAt(0)->GetFlags() & kGroup);
}

TEST_F(MenuCustomizeDrop, ADropBackAtItsOwnPlaceOrRightAfterItChangesNothing)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    CExtCustomizeCmdTreeNode* pB = m_root.ElementAt(1);
    m_pEditor->m_pSelectedNode = pB;
    m_pEditor->m_nSelectedItem = 1;
    for (bool bLower : {false, true}) {
        const CPoint pt = bLower ? Lower(1) : Upper(1);
        ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(pB, pt, 0));
        EXPECT_TRUE(m_pEditor->OnCustomizeTargetDrop(pB, pt, 2));
        EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdC, kCmdD, kCmdE}), NodeIds(m_root));
        EXPECT_EQ(pB, m_root.ElementAt(1));
        EXPECT_NE(0, m_pEditor->m_nFlags & CExtPopupMenuCustomizeEditor::flagNoRemoval);
        // The end of the drag then removes nothing.
        m_site.m_pDragged = pB;
        m_pEditor->m_nFlags |= CExtPopupMenuCustomizeEditor::flagPassedOver;
        m_pEditor->OnCustomizeSourceDragComplete(2, false, NULL);
        EXPECT_EQ(5, m_root.GetNodeCount());
        m_pEditor->m_nFlags = 0;
    }
}

TEST_F(MenuCustomizeDrop, MovingTheLastItemAfterASeparatorRemovesTheSeparatorToo)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    CExtCustomizeCmdTreeNode* pC = Child(m_root, kCmdC, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open());
    m_pEditor->m_pSelectedNode = pC;
    m_pEditor->m_nSelectedItem = 3;
    m_pEditor->m_nFlags = CExtPopupMenuCustomizeEditor::flagPassedOver;
    m_site.m_pDragged = pC;
    m_pEditor->OnCustomizeSourceDragComplete(2, false, NULL);
    m_site.m_pDragged = NULL;
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB}), NodeIds(m_root));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB}), ItemIds(m_pMenu));
}

TEST_F(MenuCustomizeDrop, ACopyOrACancelledDragKeepsTheSourceItem)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    CExtCustomizeCmdTreeNode* pD = m_root.ElementAt(3);
    for (int nCase = 0; nCase < 2; nCase++) {
        m_pEditor->m_pSelectedNode = pD;
        m_pEditor->m_nFlags = CExtPopupMenuCustomizeEditor::flagPassedOver;
        m_site.m_pDragged = pD;
        m_pEditor->OnCustomizeSourceDragComplete(nCase == 0 ? 1 : 2, nCase == 1, NULL);
        EXPECT_EQ(5, m_root.GetNodeCount());
        EXPECT_EQ(5, m_pMenu->GetItemCount());
    }
    m_site.m_pDragged = NULL;
}

TEST_F(MenuCustomizeDrop, TheMenusOwnNodeOrAnAncestorIsRefused)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(0, m_pEditor->OnCustomizeTargetOver(&m_root, Upper(1), 0));
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
    EXPECT_FALSE(m_pEditor->OnCustomizeTargetDrop(&m_root, Upper(1), 2));
    EXPECT_EQ(5, m_root.GetNodeCount());
}

TEST_F(MenuCustomizeDrop, ASubMenuUnderTheDraggedCommandOpens)
{
    Child(m_root, kCmdA, NULL);
    CExtCustomizeCmdTreeNode* pSub = Child(m_root, kCmdSub, L"&More", CExtCustomizeCmdTreeNode::nodeFlagMenuTracks);
    Child(*pSub, kCmdB, NULL);
    Child(m_root, kCmdC, NULL);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(m_pMenu->GetItemData(1).IsPopup());
    EXPECT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(1), 0));
    EXPECT_EQ(1, m_pMenu->GetCurrentItemIndex());
    CExtPopupMenuWnd* pSubMenu = m_pMenu->GetItemSubMenu(1);
    ASSERT_NE(nullptr, pSubMenu);
    EXPECT_TRUE(controlstest::PumpUntil([&] { return ::IsWindowVisible(pSubMenu->GetSafeHwnd()) != FALSE; }));
    // Over a plain item the current item is cleared.
    m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(2), 0);
    EXPECT_EQ(-1, m_pMenu->GetCurrentItemIndex());
}

TEST_F(MenuCustomizeDrop, AResizableFieldItemHasResizeBandsAtItsEdges)
{
    Child(m_root, kCmdA, NULL, CExtCustomizeCmdTreeNode::nodeFlagResizable);
    Child(m_root, kCmdB, NULL);
    ASSERT_NO_FATAL_FAILURE(Open());
    m_pMenu->SelectItem(0, false);
    const CRect rc = m_pMenu->GetItemRect(0);
    const int y = rc.CenterPoint().y;
    EXPECT_EQ(-1, m_pEditor->HitTestResizeBand(CPoint(rc.left, y)));
    EXPECT_EQ(-1, m_pEditor->HitTestResizeBand(CPoint(rc.left + 2, y)));
    EXPECT_EQ(0, m_pEditor->HitTestResizeBand(CPoint(rc.left + 3, y)));
    EXPECT_EQ(1, m_pEditor->HitTestResizeBand(CPoint(rc.right - 1, y)));
    EXPECT_EQ(0, m_pEditor->HitTestResizeBand(rc.CenterPoint()));
    m_pMenu->SelectItem(1, false);
    EXPECT_EQ(0, m_pEditor->HitTestResizeBand(CPoint(m_pMenu->GetItemRect(1).left, y)));
}

TEST_F(MenuCustomizeDrop, ARightPressShowsTheNodesMenuAndRemovesTheNodeWhenAsked)
{
    Child(m_root, kCmdA, NULL);
    CExtCustomizeCmdTreeNode* pB = Child(m_root, kCmdB, NULL, kGroup);
    Child(m_root, kCmdC, NULL);
    Child(m_root, kCmdD, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open(0x4000));
    ASSERT_EQ((std::vector<UINT>{kCmdA, 0, kCmdB, kCmdC, 0, kCmdD}), ItemIds(m_pMenu));
    // Unchanged: the node was active while its menu was open, not after.
    EXPECT_TRUE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(3).CenterPoint()));
    ASSERT_EQ(1u, m_site.m_contextNodes.size());
    EXPECT_EQ(m_root.ElementAt(2), m_site.m_contextNodes[0]);
    EXPECT_TRUE(m_site.m_bActiveDuringMenu);
    EXPECT_EQ(nullptr, m_site.GetActiveNode());
    EXPECT_EQ(4, m_root.GetNodeCount());
    // Removed: B goes, and C (the next sibling) does not start a group.
    m_site.m_bChanged = m_site.m_bRemove = true;
    EXPECT_TRUE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(2).CenterPoint()));
    ASSERT_EQ(2u, m_site.m_contextNodes.size());
    EXPECT_EQ(pB, m_site.m_contextNodes[1]);
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdC, kCmdD}), NodeIds(m_root));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdC, 0, kCmdD}), ItemIds(m_pMenu));
    EXPECT_EQ(nullptr, m_site.GetActiveNode());
    // Separators take no press; another active node refuses the menu.
    EXPECT_FALSE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(2).CenterPoint()));
    CExtCustomizeCmdTreeNode other;
    ASSERT_TRUE(m_site.SetActiveNode(&other));
    EXPECT_TRUE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(0).CenterPoint()));
    EXPECT_EQ(2u, m_site.m_contextNodes.size());
    m_site.SetActiveNode(NULL);
}

TEST_F(MenuCustomizeDrop, PressesOutsideCustomizeModeAreNotTaken)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(1).CenterPoint()));
    EXPECT_FALSE(m_pEditor->OnLButtonDown(0, m_pMenu->GetItemRect(1).CenterPoint()));
    EXPECT_FALSE(m_pEditor->OnSetCursor(m_pMenu->GetItemRect(1).TopLeft()));
    EXPECT_TRUE(m_site.m_contextNodes.empty());
}

} // namespace
