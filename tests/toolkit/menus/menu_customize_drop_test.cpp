// Test runs alone: it tracks popup menus, whose hooks and capture serve the
// whole thread.
//
// Editing a menu built from a command tree in customize mode: where a
// dragged command would go (upper and lower halves, separators, special
// areas), what a drop does to the node and the menu (group starts, a drop
// back at its own place), what the end of a drag from the menu removes
// (the separator before a moved last item; nothing for a copy), the
// sub-menu that opens under the dragged command and the resize bands of a
// resizable field item. A menu shown in customize mode registers its editor
// as the site's drop target, hands its presses and cursor to it and paints
// the drop divider and the double frames.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "MenuCmdTree.h"
#include "CanvasTestSupport.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "PngWriter.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;

namespace {

// Edits a menu built from a command tree in customize mode and checks that the tree and the menu
// window stay in step. The fixture registers a command profile and a scripted site for a receiver
// window; a test fills the root node, opens the menu and calls the editor with points taken from
// item rectangles. A drag passes through target-over, which sets the drop index, then target-drop,
// which inserts, and drag-complete on the source side, which removes. Later tests open the menu
// with the customize flag and reach the editor through the menu, the site or window messages, and
// compare painted pixels.
const wchar_t kProfile[] = L"MenuCustomizeTest";
const UINT kCmdA = 0x8501, kCmdB = 0x8502, kCmdC = 0x8503, kCmdD = 0x8504, kCmdE = 0x8505, kCmdX = 0x8506,
           kCmdSub = 0x8507;
// A group start is a flag on the node and not a node of its own. The menu shows it as a separator
// item before the command, so menu indexes run ahead of node indexes after it.
const DWORD kGroup = CExtCustomizeCmdTreeNode::nodeFlagGroupStart;

// A site whose answers the tests set by hand and which records the calls made to it. The node
// pointers are borrowed, so a test puts them back to NULL when it is done.
class CDragSite : public CExtCustomizeSite {
public:
    CExtCustomizeCmdTreeNode* m_pDragged = NULL;
    CExtCustomizeCmdTreeNode* GetDraggedCommand() override { return m_pDragged; }
    CExtCustomizeCmdTreeNode* m_pResizing = NULL;
    CExtCustomizeCmdTreeNode* GetResizingNode() override { return m_pResizing; }
    // Every drop-target registration: the target (null: unregistered) and
    // the window.
    std::vector<std::pair<ICustomizeDropTarget*, HWND>> m_registrations;
    void RegisterDropTarget(ICustomizeDropTarget* pDropTarget, CWnd* pWnd) override
    {
        // The window handle is stored in place of the CWnd pointer, so the record can still be
        // compared after the window is destroyed.
        m_registrations.emplace_back(pDropTarget, pWnd != NULL ? pWnd->GetSafeHwnd() : (HWND)NULL);
    }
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
        // Sampled during the call, because the editor clears the active node again before the
        // press handler returns.
        m_bActiveDuringMenu = GetActiveNode() == pNode;
        // Two separate answers go back: whether the node was changed, as the result, and whether
        // it is to be removed, through the reference.
        bRemove = m_bRemove;
        return m_bChanged;
    }
};

using menutree::Child;

// Reads the tree; ItemIds reads the menu. Comparing both after an edit shows that neither was left
// behind.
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
    // This node has no parent in the tested tree, so dropping it is an insertion from outside and
    // not a move within the menu.
    CExtCustomizeCmdTreeNode m_dragged{kCmdX, kCmdX, NULL, 0, NULL, L"&Extra"};
    CExtPopupMenuWnd* m_pMenu = NULL;
    std::unique_ptr<CExtPopupMenuCustomizeEditor> m_pEditor;
    QuietMenuOpening m_quiet;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 300,
                                        200, NULL, NULL));
        // The profile is tied to the receiver's handle, so the window has to exist first.
        ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, m_receiver.m_hWnd));
        for (UINT nId : {kCmdA, kCmdB, kCmdC, kCmdD, kCmdE, kCmdX, kCmdSub}) {
            CExtCmdItem item(nId);
            item.m_sMenuText.Format(L"Command %X", nId);
            item.m_sToolbarText = item.m_sMenuText;
            g_CmdManager->SetCommand(kProfile, item);
        }
        // The site is filed under the receiver's handle, the same window the menus are created
        // for.
        g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &m_site);
    }
    void TearDown() override
    {
        // The fixture's editor was made for the menu, so it goes before the menus close. The site
        // stays mapped until they have closed, since a menu in customize mode also reports the end
        // of its window to the site.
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
        // The order matters: the menu is created for the receiver, filled from the node, then
        // tracked. A failed ASSERT leaves just this function, which is why the tests wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        m_pMenu = new CExtPopupMenuWnd;
        ASSERT_TRUE(m_pMenu->CreatePopupMenu(m_receiver.m_hWnd));
        ASSERT_TRUE(m_pMenu->LoadFromCmdTreeNode(m_receiver.m_hWnd, &m_root, true));
        ASSERT_TRUE(m_pMenu->TrackPopupMenu(nTrackFlags, 100, 100));
        // Item rectangles and painting are used right after this, so the menu must be on screen
        // first.
        ASSERT_TRUE(controlstest::PumpUntil([&] { return ::IsWindowVisible(m_pMenu->GetSafeHwnd()) != FALSE; }));
        // This editor is separate from the one a menu makes for itself in customize mode; FromMenu
        // finds that one.
        m_pEditor.reset(new CExtPopupMenuCustomizeEditor(m_pMenu));
    }
    CPoint Upper(int nItem) const
    {
        const CRect rc = m_pMenu->GetItemRect(nItem);
        // One pixel inside the top edge, clear of the border with the item above.
        return CPoint(rc.CenterPoint().x, rc.top + 1);
    }
    CPoint Lower(int nItem) const
    {
        const CRect rc = m_pMenu->GetItemRect(nItem);
        // The bottom of a rectangle is exclusive, so bottom - 1 is the item's last row and this
        // point lies one row above it.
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
    // The result is an OLE drop effect: 2 for a move, and 1 for a copy when Ctrl is held, as in
    // the next call.
    EXPECT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(3), 0));
    EXPECT_EQ(3, m_pEditor->GetDropIndex());
    EXPECT_EQ(1, m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(3), MK_CONTROL));
    EXPECT_EQ(4, m_pEditor->GetDropIndex());
    // Outside the items: nothing.
    EXPECT_EQ(0, m_pEditor->OnCustomizeTargetOver(&m_dragged, CPoint(-5, -5), 0));
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
    m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(4), 0);
    // The lower half of the last item, index 4, gives 4 + 1 = 5, one past the end, which means
    // append.
    EXPECT_EQ(5, m_pEditor->GetDropIndex());
    m_pEditor->OnCustomizeTargetLeave();
    EXPECT_EQ(-1, m_pEditor->GetDropIndex());
}

TEST_F(MenuCustomizeDrop, ADropInsertsACopyIntoTheNodeAndTheMenu)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Lower(3), 0));
    // The lower half of item 3 gave index 4, so the new node lands between D and E. The effect is
    // a move, yet the drop itself only inserts; taking the source away is the work of
    // OnCustomizeSourceDragComplete.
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
    // Without a new layout after the insertion the sixth item would lie below the client area.
    EXPECT_LE(rcLast.bottom, rcClient.bottom);
}

TEST_F(MenuCustomizeDrop, ADropOntoASeparatorInsertsBeforeTheItemAfterIt)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    Child(m_root, kCmdC, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Three nodes make four menu items: C is node 2 but menu item 3, as its group flag adds the
    // separator at item 2.
    ASSERT_EQ((std::vector<UINT>{kCmdA, kCmdB, 0, kCmdC}), ItemIds(m_pMenu));
    // Over the separator the item before it counts; its lower half points
    // at the separator.
    ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, m_pMenu->GetItemRect(2).CenterPoint(), 0));
    EXPECT_EQ(2, m_pEditor->GetDropIndex());
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, m_pMenu->GetItemRect(2).CenterPoint(), 2));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdX, kCmdC}), NodeIds(m_root));
    // The new node goes in front of the separator, so it joins the group of A and B, and C keeps
    // its flag. The separator moves from item 2 to item 3.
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
    // Item 3 is C itself, behind the separator. Index 2 would be the separator, and the two give
    // different results although both insert at node 2.
    EXPECT_EQ(3, m_pEditor->GetDropIndex());
    ASSERT_TRUE(m_pEditor->OnCustomizeTargetDrop(&m_dragged, Upper(3), 2));
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdX, kCmdC}), NodeIds(m_root));
    // The flag passes from C to the new node, so the separator stays at item 2 and the dropped
    // command becomes the first of the group.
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
    // The dragged node carries the flag, but a first item has nothing above it to be separated
    // from, so the inserted copy comes without it.
    EXPECT_EQ(0u, m_root.ElementAt(0)->GetFlags() & kGroup);
}

TEST_F(MenuCustomizeDrop, ADropBackAtItsOwnPlaceOrRightAfterItChangesNothing)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    CExtCustomizeCmdTreeNode* pB = m_root.ElementAt(1);
    // Stands in for a drag that began at this item: the editor knows the source by its selected
    // node and item.
    m_pEditor->m_pSelectedNode = pB;
    m_pEditor->m_nSelectedItem = 1;
    // The upper half gives index 1 and the lower half index 2, the two gaps on either side of B.
    // Both leave the order as it is.
    for (bool bLower : {false, true}) {
        const CPoint pt = bLower ? Lower(1) : Upper(1);
        ASSERT_EQ(2, m_pEditor->OnCustomizeTargetOver(pB, pt, 0));
        EXPECT_TRUE(m_pEditor->OnCustomizeTargetDrop(pB, pt, 2));
        EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB, kCmdC, kCmdD, kCmdE}), NodeIds(m_root));
        // The very same node must still be there; replacing it with a copy would give the same
        // ids.
        EXPECT_EQ(pB, m_root.ElementAt(1));
        EXPECT_NE(0, m_pEditor->m_nFlags & CExtPopupMenuCustomizeEditor::flagNoRemoval);
        // The end of the drag then removes nothing.
        m_site.m_pDragged = pB;
        // Added with |= so that flagNoRemoval from the drop survives. With the flag lost, this
        // completed move would take B out of the tree.
        m_pEditor->m_nFlags |= CExtPopupMenuCustomizeEditor::flagPassedOver;
        m_pEditor->OnCustomizeSourceDragComplete(2, false, NULL);
        EXPECT_EQ(5, m_root.GetNodeCount());
        // Cleared so that the second pass has to set flagNoRemoval by itself.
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
    // A menu index: A, B, separator, C puts C at item 3, while it is node 2 in the tree.
    m_pEditor->m_nSelectedItem = 3;
    m_pEditor->m_nFlags = CExtPopupMenuCustomizeEditor::flagPassedOver;
    m_site.m_pDragged = pC;
    // Effect 2 and not cancelled: a completed move, so the source is removed.
    m_pEditor->OnCustomizeSourceDragComplete(2, false, NULL);
    m_site.m_pDragged = NULL;
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdB}), NodeIds(m_root));
    // The separator came from C's flag and goes with it, or the menu would end in a separator.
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
        // The first pass is a completed copy (effect 1, not cancelled), the second a cancelled
        // move (effect 2, cancelled). Either one alone is enough to keep the source.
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
    // The root is the node this menu shows. Inserting it here would place it beneath itself.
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
    // Hovering does two things at once: the drop index is offered as for a plain item, and the
    // item becomes current so that its sub-menu opens.
    EXPECT_EQ(2, m_pEditor->OnCustomizeTargetOver(&m_dragged, Upper(1), 0));
    EXPECT_EQ(1, m_pMenu->GetCurrentItemIndex());
    CExtPopupMenuWnd* pSubMenu = m_pMenu->GetItemSubMenu(1);
    ASSERT_NE(nullptr, pSubMenu);
    // The sub-menu window may appear later than the call that asked for it, so messages are pumped
    // until it is visible.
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
    // The band is looked for on the selected item, so the field has to be selected before the hit
    // tests.
    m_pMenu->SelectItem(0, false);
    const CRect rc = m_pMenu->GetItemRect(0);
    const int y = rc.CenterPoint().y;
    EXPECT_EQ(-1, m_pEditor->HitTestResizeBand(CPoint(rc.left, y)));
    EXPECT_EQ(-1, m_pEditor->HitTestResizeBand(CPoint(rc.left + 2, y)));
    // The left band ends before this point: offsets 0 and 2 give -1, offset 3 gives 0. The sign
    // tells the edges apart, -1 for left and 1 for right.
    EXPECT_EQ(0, m_pEditor->HitTestResizeBand(CPoint(rc.left + 3, y)));
    EXPECT_EQ(1, m_pEditor->HitTestResizeBand(CPoint(rc.right - 1, y)));
    EXPECT_EQ(0, m_pEditor->HitTestResizeBand(rc.CenterPoint()));
    m_pMenu->SelectItem(1, false);
    // The same left edge on an item without the resizable flag gives no band, even though that
    // item is now selected.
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
    // Menu item 3 is node 2, because the separator before B takes an item of its own.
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
    // B takes its separator with it. C, now after A, does not inherit the group start, while D
    // keeps its own.
    EXPECT_EQ((std::vector<UINT>{kCmdA, kCmdC, 0, kCmdD}), ItemIds(m_pMenu));
    EXPECT_EQ(nullptr, m_site.GetActiveNode());
    // Separators take no press; another active node refuses the menu.
    EXPECT_FALSE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(2).CenterPoint()));
    CExtCustomizeCmdTreeNode other;
    ASSERT_TRUE(m_site.SetActiveNode(&other));
    // The press counts as taken although no menu is shown: the count of context menus stays at 2.
    EXPECT_TRUE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(0).CenterPoint()));
    EXPECT_EQ(2u, m_site.m_contextNodes.size());
    // The active node is a local variable, so the site must let go of it before the test returns.
    m_site.SetActiveNode(NULL);
}

TEST_F(MenuCustomizeDrop, PressesOutsideCustomizeModeAreNotTaken)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The menu was opened without the customize flag, so each handler returns false and leaves the
    // press or cursor to the menu.
    EXPECT_FALSE(m_pEditor->OnRButtonDown(0, m_pMenu->GetItemRect(1).CenterPoint()));
    EXPECT_FALSE(m_pEditor->OnLButtonDown(0, m_pMenu->GetItemRect(1).CenterPoint()));
    EXPECT_FALSE(m_pEditor->OnSetCursor(m_pMenu->GetItemRect(1).TopLeft()));
    EXPECT_TRUE(m_site.m_contextNodes.empty());
}

// ---- the editor joined to a menu shown in customize mode ----

// The menu painted into a canvas as it paints itself on screen.
struct MenuImage {
    // WM_PRINTCLIENT makes the menu draw itself into the canvas, so windows lying over it on the
    // screen do not disturb the pixel checks. Each image is a snapshot; a change in the editor
    // needs a new one.
    explicit MenuImage(CExtPopupMenuWnd* pMenu) : rcClient(ClientOf(pMenu)), canvas(rcClient.Width(), rcClient.Height())
    {
        pMenu->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT);
    }
    static CRect ClientOf(CExtPopupMenuWnd* pMenu)
    {
        CRect rc;
        pMenu->GetClientRect(&rc);
        return rc;
    }
    // Has to stay declared before the canvas: members are initialised in declaration order, and
    // the canvas takes its size from this rectangle.
    CRect rcClient;
    mfctest::Canvas canvas;
};

// The divider and the frames are both expected in the button text color of the current paint
// manager.
COLORREF MarkColor() { return g_PaintManagerHolder->GetColor(COLOR_BTNTEXT); }

TEST_F(MenuCustomizeDrop, AMenuShownInCustomizeModeIsTheSitesDropTargetUntilItsWindowGoes)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    // Kept because the menu's own handle is gone once the window is destroyed, and the last
    // registration is compared with it.
    const HWND hWnd = m_pMenu->GetSafeHwnd();
    CExtPopupMenuCustomizeEditor* pEditor = CExtPopupMenuCustomizeEditor::FromMenu(m_pMenu);
    ASSERT_NE(nullptr, pEditor);
    EXPECT_EQ(m_pMenu, pEditor->GetMenu());
    ASSERT_EQ(1u, m_site.m_registrations.size());
    // The cast goes to the registered base type, as the address of a base part can differ from
    // that of the editor object.
    EXPECT_EQ(static_cast<CExtCustomizeSite::ICustomizeDropTarget*>(pEditor), m_site.m_registrations[0].first);
    EXPECT_EQ(hWnd, m_site.m_registrations[0].second);
    // Dragging over it through the registered target moves its divider.
    EXPECT_EQ(2, m_site.m_registrations[0].first->OnCustomizeTargetOver(&m_dragged, Upper(2), 0));
    EXPECT_EQ(2, pEditor->GetDropIndex());
    m_pMenu->DestroyWindow();
    ASSERT_EQ(2u, m_site.m_registrations.size());
    // A null target marks the unregistration, and it names the same window as the registration
    // did.
    EXPECT_EQ(nullptr, m_site.m_registrations[1].first);
    EXPECT_EQ(hWnd, m_site.m_registrations[1].second);
    EXPECT_EQ(nullptr, CExtPopupMenuCustomizeEditor::FromMenu(m_pMenu));
}

TEST_F(MenuCustomizeDrop, AMenuUsedOutsideCustomizeModeHasNoEditor)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The fixture's own editor exists at this point, yet FromMenu gives null: it reports an editor
    // that the menu made.
    EXPECT_EQ(nullptr, CExtPopupMenuCustomizeEditor::FromMenu(m_pMenu));
    EXPECT_TRUE(m_site.m_registrations.empty());
}

TEST_F(MenuCustomizeDrop, APressOnTheMenuWindowReachesItsEditor)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    // The right button: the node's customize menu.
    const CPoint pt = m_pMenu->GetItemRect(1).CenterPoint();
    // The press goes through the window procedure and not straight to the editor, which checks
    // that the menu hands it on. The point is in client coordinates, as mouse messages carry it.
    m_pMenu->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, m_site.m_contextNodes.size());
    EXPECT_EQ(m_root.ElementAt(1), m_site.m_contextNodes[0]);
    // The left button selects the item (no drag follows a press without
    // a move).
    m_pMenu->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(1, m_pMenu->GetCurrentItemIndex());
}

TEST_F(MenuCustomizeDrop, OverAResizeBandTheMenuShowsTheResizeCursor)
{
    Child(m_root, kCmdA, NULL, CExtCustomizeCmdTreeNode::nodeFlagResizable);
    Child(m_root, kCmdB, NULL);
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    m_pMenu->SelectItem(0, false);
    const CRect rc = m_pMenu->GetItemRect(0);
    const HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    struct Case {
        CPoint pt;
        bool bResize;
    };
    for (const Case& c : {Case{CPoint(rc.left + 1, rc.CenterPoint().y), true},
                          Case{CPoint(rc.right - 1, rc.CenterPoint().y), true},
                          Case{rc.CenterPoint(), false}}) {
        CPoint ptScreen = c.pt;
        // WM_SETCURSOR carries no position, so the real pointer is placed at the point before the
        // message is sent.
        m_pMenu->ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        ::SetCursor(hArrow);
        // A nonzero result means that the cursor was set. In the middle of the item it must be
        // zero, and the arrow set just before must still be there.
        const LRESULT lResult =
            m_pMenu->SendMessage(WM_SETCURSOR, (WPARAM)m_pMenu->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.bResize, lResult != 0) << c.pt.x;
        EXPECT_EQ(c.bResize, ::GetCursor() != hArrow) << c.pt.x;
    }
}

TEST_F(MenuCustomizeDrop, TheDropDividerLiesOnTheLineItPointsAt)
{
    Child(m_root, kCmdA, NULL);
    Child(m_root, kCmdB, NULL);
    Child(m_root, kCmdC, NULL, kGroup);
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    ASSERT_EQ((std::vector<UINT>{kCmdA, kCmdB, 0, kCmdC}), ItemIds(m_pMenu));
    CExtPopupMenuCustomizeEditor* pEditor = CExtPopupMenuCustomizeEditor::FromMenu(m_pMenu);
    ASSERT_NE(nullptr, pEditor);
    const int u = CExtPopupMenuCustomizeEditor::GetDropDividerSize().cy;
    struct Case {
        CPoint pt;      // where the drag is
        int nIndex;     // the drop index it gives
        int nLineItem;  // the item whose line shows the divider
        bool bBottom;   // on that item's bottom line
    };
    // Lower(1) points at the separator, index 2, but its divider is drawn on the bottom line of
    // item 1. Index 4 lies past the last item, so it too is drawn on a bottom line, that of item
    // 3.
    const Case cases[] = {
        {Upper(1), 1, 1, false},
        {Lower(1), 2, 1, true}, // the separator: below the item before it
        {Lower(3), 4, 3, true}, // after the last item
        {Upper(0), 0, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(2, pEditor->OnCustomizeTargetOver(&m_dragged, c.pt, 0));
        ASSERT_EQ(c.nIndex, pEditor->GetDropIndex());
        const CRect rcItem = m_pMenu->GetItemRect(c.nLineItem);
        // The divider lies inside the item, half its height from the edge. With a height of 6 and
        // an item top at 40, the line is at 43, rows 43 and 42 are tested, and the end bars are
        // tested at rows 40 and 45.
        const int yLine = c.bBottom ? rcItem.bottom - u / 2 : rcItem.top + u / 2;
        MenuImage image(m_pMenu);
        const int xMiddle = rcItem.CenterPoint().x;
        EXPECT_EQ(MarkColor(), image.canvas.Pixel(xMiddle, yLine)) << c.nIndex;
        EXPECT_EQ(MarkColor(), image.canvas.Pixel(xMiddle, yLine - 1)) << c.nIndex;
        // The I-beam's end bars stand as tall as the divider.
        EXPECT_EQ(MarkColor(), image.canvas.Pixel(rcItem.left, yLine - u / 2)) << c.nIndex;
        EXPECT_EQ(MarkColor(), image.canvas.Pixel(rcItem.right - 1, yLine + u / 2 - 1)) << c.nIndex;
    }
    // Leaving removes it: the line shows the menu again.
    pEditor->OnCustomizeTargetLeave();
    // The last case left the divider at the top of item 0, so this pixel belonged to its left end
    // bar until the leave call.
    const CRect rcItem = m_pMenu->GetItemRect(0);
    MenuImage image(m_pMenu);
    EXPECT_NE(MarkColor(), image.canvas.Pixel(rcItem.left, rcItem.top + 1));
}

TEST_F(MenuCustomizeDrop, ItemsSelectedForCustomizingHaveADoubleFrame)
{
    FiveItems();
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    // Takes a new picture at each call and looks at the two outermost pixels on the left and
    // right, so a frame one pixel wide does not pass.
    auto framed = [&](int nItem) {
        const CRect rc = m_pMenu->GetItemRect(nItem);
        MenuImage image(m_pMenu);
        const int y = rc.CenterPoint().y;
        return image.canvas.Pixel(rc.left, y) == MarkColor() && image.canvas.Pixel(rc.left + 1, y) == MarkColor() &&
               image.canvas.Pixel(rc.right - 1, y) == MarkColor() && image.canvas.Pixel(rc.right - 2, y) == MarkColor();
    };
    EXPECT_FALSE(framed(1));
    // The site's active node, and the node being resized.
    ASSERT_TRUE(m_site.SetActiveNode(m_root.ElementAt(1)));
    EXPECT_TRUE(framed(1));
    // A neighbour is tested too, so that a frame drawn around every item would fail.
    EXPECT_FALSE(framed(2));
    m_site.SetActiveNode(NULL);
    m_site.m_pResizing = m_root.ElementAt(3);
    // Here the frame comes from the site's resizing node, with no active node set.
    EXPECT_TRUE(framed(3));
    EXPECT_FALSE(framed(1));
    m_site.m_pResizing = NULL;
}

TEST_F(MenuCustomizeDrop, PictureOfADropMarkAndAFieldBeingResized)
{
    Child(m_root, kCmdA, L"&Open");
    Child(m_root, kCmdB, L"Find &what", CExtCustomizeCmdTreeNode::nodeFlagResizable);
    Child(m_root, kCmdC, L"&Save", kGroup);
    Child(m_root, kCmdD, L"Save &as");
    ASSERT_NO_FATAL_FAILURE(Open(CExtPopupMenuWnd::trackCustomizeMode));
    CExtPopupMenuCustomizeEditor* pEditor = CExtPopupMenuCustomizeEditor::FromMenu(m_pMenu);
    ASSERT_NE(nullptr, pEditor);
    m_site.m_pResizing = m_root.ElementAt(1);
    // The separator before C is item 2, so item 4 is the last command and the divider falls
    // between C and D.
    ASSERT_EQ(2, pEditor->OnCustomizeTargetOver(&m_dragged, Upper(4), 0));
    CRect rcWnd;
    m_pMenu->GetWindowRect(&rcWnd);
    // Painted at once, because the picture is copied from the screen and would miss a paint still
    // waiting.
    m_pMenu->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    controlstest::PumpFor(50);
    // Six pixels on each side show the surroundings of the menu as well.
    rcWnd.InflateRect(6, 6);
    mfctest::Canvas canvas(rcWnd.Width(), rcWnd.Height());
    // This copies the visible screen, unlike MenuImage, so the window border is included and the
    // menu must not be covered.
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rcWnd.Width(), rcWnd.Height(), hScreen, rcWnd.left, rcWnd.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"customize-menu.png"), canvas.Handle(),
                                        rcWnd.Width(), rcWnd.Height(), 2));
    m_site.m_pResizing = NULL;
}

} // namespace
