// Test runs alone: it puts the cursor away from the bar to end a drag.
//
// The toolbar's side of customization with a test site: buttons rebuilt
// from command nodes with separators for groups, drops of a dragged button
// on itself that begin or end its group, copy and move drags out of the
// bar, and the counting and permission queries.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtBarMdiDocButton.h"
#include "ExtCustomize.h"
#include "MenuBarTestFrame.h"
#include "PointerPosition.h"
#include "ToolbarTestFrame.h"

#include <vector>

using namespace bartest;

namespace {

// A site in customize mode that makes plain buttons for nodes and records
// the commands dropped into bars.
class CTestSite : public CExtCustomizeSite {
public:
    bool m_bMode = true;
    bool m_bFailCreate = false;
    std::vector<int> m_inserted;
    bool IsCustomizeMode() const override { return m_bMode; }
    CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode) override
    {
        if (m_bFailCreate || pNode == NULL)
            return NULL;
        CExtBarButton* pButton = new CExtBarButton(pBar, pNode->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        return pButton;
    }
    bool InsertCommandIntoBar(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode, int nIndex) override
    {
        (void)pBar;
        (void)pNode;
        m_inserted.push_back(nIndex);
        return true;
    }
};

class ToolbarCustomize : public SharedHostTest {
protected:
    static void SetUpTestSuite() { s_pHost = NewToolbarHost(CRect(200, 300, 840, 560)); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        m_root.reset(new CExtCustomizeCmdTreeNode);
        for (UINT i = 0; i < 4; i++)
            m_nodes[i] = new CExtCustomizeCmdTreeNode(kCmdFirst + i, kCmdFirst + i, m_root.get());
        EXPECT_TRUE(Bar()->SetCustomizeSite(&m_site));
    }
    void TearDown() override
    {
        Bar()->SetButtonsFromNode(NULL, true);
        Bar()->SetCustomizeSite(NULL);
        UINT ids[kCmdCount];
        for (UINT i = 0; i < kCmdCount; i++)
            ids[i] = kCmdFirst + i;
        Bar()->SetButtons(ids, kCmdCount);
        s_pHost->LayoutNow();
    }
    // The bar's button ids, 0 for separators, without the chevron.
    std::vector<UINT> Ids()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < Bar()->GetButtonsCount(); i++) {
            if (!Bar()->IsContentExpandButtonAt(i))
                ids.push_back(Bar()->GetButton(i)->GetCmdID(false));
        }
        return ids;
    }
    // Drops the dragged button on itself with a drop hit code.
    bool DropOnSelf(int nIndex, int nHit)
    {
        CExtBarButton* pButton = Bar()->GetButton(nIndex);
        Bar()->m_pDragSrcButton = pButton;
        Bar()->m_pDragTargetButton = pButton;
        Bar()->m_nDropEffect = nHit;
        return Bar()->OnCustomizeTargetDrop(pButton->GetCmdNode(false), pButton->GetRect().CenterPoint(), 2);
    }

    CTestSite m_site;
    std::unique_ptr<CExtCustomizeCmdTreeNode> m_root;
    CExtCustomizeCmdTreeNode* m_nodes[4] = {};
};

TEST_F(ToolbarCustomize, ButtonsFromNodesGetSeparatorsBeforeGroupsButNeverFirst)
{
    m_nodes[0]->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    m_nodes[2]->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, 0, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    ASSERT_NE(nullptr, Bar()->GetContentExpandButton());
    EXPECT_TRUE(Bar()->IsContentExpandButtonAt(Bar()->GetButtonsCount() - 1));
    EXPECT_TRUE(Bar()->IsCustomizeMode());
    EXPECT_TRUE(Bar()->HasCustomizableButtons());
    EXPECT_EQ(2, Bar()->CountCustomizeButtons(2));
    bool bSeparatorBefore = false;
    EXPECT_EQ(2, Bar()->CountCustomizeButtons(3, &bSeparatorBefore));
    EXPECT_TRUE(bSeparatorBefore);
    // A site that cannot make a button fails the call; without a site too.
    m_site.m_bFailCreate = true;
    EXPECT_FALSE(Bar()->SetButtonsFromNode(m_root.get(), true));
    m_site.m_bFailCreate = false;
    Bar()->SetCustomizeSite(NULL);
    EXPECT_FALSE(Bar()->SetButtonsFromNode(m_root.get(), true));
    EXPECT_FALSE(Bar()->IsCustomizeMode());
    EXPECT_TRUE(Bar()->SetButtonsFromNode(NULL, true));
    EXPECT_TRUE(Ids().empty());
}

TEST_F(ToolbarCustomize, DropOnSecondHalfOfItselfBeginsAGroupAndBeforeItselfEndsIt)
{
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    s_pHost->LayoutNow();
    // Second half of button 1: a separator before it and node flag 0x10.
    EXPECT_TRUE(DropOnSelf(1, 1));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_NE(0u, m_nodes[1]->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    EXPECT_NE(0, Bar()->m_nCustomizeFlags & CExtToolControlBar::customizeDroppedBack);
    Bar()->OnCustomizeSourceDragComplete(2, false, NULL);
    EXPECT_EQ(0, Bar()->m_nCustomizeFlags & CExtToolControlBar::customizeDroppedBack);
    // The same drop again changes nothing: a separator is there already.
    EXPECT_FALSE(DropOnSelf(2, 1));
    // Onto its middle: nothing.
    EXPECT_FALSE(DropOnSelf(2, -2));
    // Before itself: the separator goes and so does the flag.
    EXPECT_TRUE(DropOnSelf(2, -1));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_EQ(0u, m_nodes[1]->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    Bar()->OnCustomizeSourceDragComplete(2, false, NULL);
    // The first button never begins a group by a drop.
    EXPECT_FALSE(DropOnSelf(0, 1));
    Bar()->OnCustomizeSourceDragComplete(0, true, NULL);
}

TEST_F(ToolbarCustomize, DropOnAnotherButtonInsertsThroughTheSite)
{
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    CExtCustomizeCmdTreeNode dragged(kCmdFirst + 7, kCmdFirst + 7);
    Bar()->m_pDragSrcButton = NULL;
    Bar()->m_pDragTargetButton = Bar()->GetButton(2);
    Bar()->m_nDropEffect = 1;
    EXPECT_TRUE(Bar()->OnCustomizeTargetDrop(&dragged, CPoint(0, 0), 1));
    Bar()->m_pDragTargetButton = Bar()->GetButton(2);
    Bar()->m_nDropEffect = -1;
    EXPECT_TRUE(Bar()->OnCustomizeTargetDrop(&dragged, CPoint(0, 0), 2));
    // Without a mark: at the start.
    EXPECT_TRUE(Bar()->OnCustomizeTargetDrop(&dragged, CPoint(0, 0), 2));
    EXPECT_EQ((std::vector<int>{3, 2, 0}), m_site.m_inserted);
    // No effect, no drop.
    EXPECT_FALSE(Bar()->OnCustomizeTargetDrop(&dragged, CPoint(0, 0), 0));
    Bar()->OnCustomizeTargetLeave();
    EXPECT_EQ(nullptr, Bar()->m_pDragTargetButton);
}

TEST_F(ToolbarCustomize, CopyDragLeavesTheButtonAndMoveDragTakesItAway)
{
    m_nodes[1]->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    s_pHost->LayoutNow();
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    // Copy (Ctrl held): the button stays.
    Bar()->m_pDragSrcButton = Bar()->GetButton(2);
    Bar()->OnCustomizeSourceDragComplete(1, false, NULL);
    EXPECT_EQ(5u, Ids().size());
    EXPECT_EQ(nullptr, Bar()->m_pDragSrcButton);
    // Move, ended away from the bar: the button, its node and the separator
    // left alone go; the group passes to the next node.
    qlmtest::MovePointerTo(2, 2);
    Bar()->m_pDragSrcButton = Bar()->GetButton(2);
    Bar()->m_pDragTargetButton = NULL;
    m_nodes[1] = NULL;
    Bar()->OnCustomizeSourceDragComplete(2, false, NULL);
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_EQ(3, m_root->GetNodeCount());
    EXPECT_NE(0u, m_nodes[2]->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
}

TEST_F(ToolbarCustomize, ALeadingMdiDocumentButtonTakesNoCommandsBeforeOrOnIt)
{
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    ASSERT_TRUE(Bar()->InsertButtonObject(0, new CExtBarMdiDocButton(Bar()), false));
    s_pHost->LayoutNow();
    EXPECT_EQ(1, Bar()->GetFirstCustomizeIndex());
    EXPECT_FALSE(Bar()->IsDropCountedButton(0));
    EXPECT_TRUE(Bar()->IsDropCountedButton(1));
    // Without a mark a dropped command goes after the document button.
    CExtCustomizeCmdTreeNode dragged(kCmdFirst + 7, kCmdFirst + 7);
    Bar()->m_pDragTargetButton = NULL;
    EXPECT_TRUE(Bar()->OnCustomizeTargetDrop(&dragged, CPoint(0, 0), 2));
    EXPECT_EQ((std::vector<int>{1}), m_site.m_inserted);
    // The first command after it begins no group by a drop on itself; the
    // next one does.
    EXPECT_FALSE(DropOnSelf(1, 1));
    EXPECT_TRUE(DropOnSelf(2, 1));
    EXPECT_EQ(0u, Bar()->GetButton(2)->GetCmdID(false));
    Bar()->OnCustomizeSourceDragComplete(2, false, NULL);
}

TEST_F(ToolbarCustomize, ABarOfOnlyAnMdiDocumentButtonAcceptsDropsAnywhere)
{
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    while (Bar()->GetButtonsCount() > 1)
        ASSERT_TRUE(Bar()->RemoveButton(0, false));
    ASSERT_TRUE(Bar()->InsertButtonObject(0, new CExtBarMdiDocButton(Bar()), false));
    s_pHost->LayoutNow();
    // The document button at an end counts as no button: copy with Ctrl,
    // else move, and no drop mark.
    EXPECT_EQ(2, Bar()->OnCustomizeTargetOver(m_nodes[0], CPoint(3, 3), 0));
    EXPECT_EQ(1, Bar()->OnCustomizeTargetOver(m_nodes[0], CPoint(3, 3), 0x8));
    EXPECT_EQ(nullptr, Bar()->m_pDragTargetButton);
}

TEST_F(ToolbarCustomize, BarsOutsideCustomizationAnswerNothing)
{
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    const BYTE nOld = Bar()->m_nCustomizeFlags;
    Bar()->m_nCustomizeFlags &= ~CExtToolControlBar::customizeEnabled;
    EXPECT_EQ(0, Bar()->OnCustomizeTargetOver(m_nodes[0], CPoint(1, 1), 0));
    EXPECT_FALSE(Bar()->OnCustomizeTargetDrop(m_nodes[0], CPoint(1, 1), 2));
    EXPECT_EQ(0, Bar()->CountCustomizeButtons(2));
    EXPECT_FALSE(Bar()->HasCustomizableButtons());
    EXPECT_FALSE(Bar()->IsCustomizeMode());
    EXPECT_FALSE(Bar()->SetCustomizeSite(&m_site));
    Bar()->m_nCustomizeFlags = nOld;
}

// A site in customize mode whose button context menu answers "changed"
// when asked to.
class CMenuSite : public CExtCustomizeSite {
public:
    bool m_bChanged = false;
    int m_nMenus = 0;
    bool IsCustomizeMode() const override { return true; }
    bool RunButtonContextMenu(CExtCustomizeCmdTreeNode*, CExtCustomizeCmdTreeNode*, CExtBarButton*, bool& bDelete,
                              bool, CExtToolControlBar*) override
    {
        m_nMenus++;
        bDelete = false;
        return m_bChanged;
    }
};

TEST(ToolbarCustomizeMenuBar, AChangedButtonContextMenuRebuildsTheMenuBarOnce)
{
    menubartest::CMenuBarTestFrame* pHost = new menubartest::CMenuBarTestFrame;
    ASSERT_TRUE(pHost->CreateHost(CRect(200, 620, 700, 760)));
    menubartest::CCountingMenuBar& bar = pHost->m_wndMenuBar;
    CMenuSite site;
    bar.SetCustomizeSite(&site);
    const int nRebuilds = bar.m_nRebuilds;
    const int nButtons = bar.GetButtonsCount();
    bar.OnCustomizeButtonContextMenu(1);
    EXPECT_EQ(1, site.m_nMenus);
    EXPECT_EQ(nRebuilds, bar.m_nRebuilds);
    site.m_bChanged = true;
    bar.OnCustomizeButtonContextMenu(1);
    EXPECT_EQ(2, site.m_nMenus);
    EXPECT_EQ(nRebuilds + 1, bar.m_nRebuilds);
    EXPECT_EQ(nButtons, bar.GetButtonsCount());
    bar.SetCustomizeSite(NULL);
    pHost->DestroyWindow();
    menubartest::PumpPending();
}

} // namespace
