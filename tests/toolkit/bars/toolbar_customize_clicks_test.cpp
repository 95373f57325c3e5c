// Test runs alone: it presses, moves and releases the mouse on the bar with SendInput.
//
// Clicks on a toolbar's buttons while a (test) customize site is in
// customize mode: a left press makes the button the site's active item,
// opens or closes its customize popup, resizes the active button by its
// edge and drags the command once the mouse moves; a right release runs the
// site's button context menu and carries out deletion and group changes.
// No command reaches the frame meanwhile.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtCustomize.h"
#include "ToolbarTestFrame.h"

#include <vector>

using namespace bartest;
using controlstest::SendMouseAt;

namespace {

// A button whose right 4 pixels are its resizing edge.
class CEdgeButton : public CExtBarButton {
public:
    CEdgeButton(CExtToolControlBar* pBar, UINT nCmdID) : CExtBarButton(pBar, nCmdID) {}
    int OnCustomizeResizeHitTest(CPoint point) override
    {
        const CRect rc = GetRect();
        return (rc.PtInRect(point) && point.x >= rc.right - 4) ? 1 : 0;
    }
};

// What the context menu "does": changed or not, delete or not, and the
// group flag the user chose for the node.
struct MenuAnswer {
    bool bChanged = false;
    bool bDelete = false;
    int nGroup = -1; // -1 leave, 0 clear, 1 set
};

// A site in customize mode that makes edge buttons for nodes and records
// what the bar asks of it.
class CClickSite : public CExtCustomizeSite {
public:
    bool m_bMode = true;
    CExtCustomizeCmdTreeNode* m_pPopupNode = NULL;
    int m_nPopupsOpened = 0;
    int m_nPopupsClosed = 0;
    CRect m_rcPopup;
    DWORD m_dwPopupFlags = 0;
    struct Drag {
        CExtCustomizeCmdTreeNode* pInitial;
        CExtCustomizeCmdTreeNode* pActive;
        CExtBarButton* pDragSrcDuring;
    };
    std::vector<Drag> m_drags;
    std::vector<int> m_resizes;
    int m_nMenus = 0;
    bool m_bCanBeginGroup = false;
    MenuAnswer m_answer;
    CExtToolControlBar* m_pBar = NULL;

    bool IsCustomizeMode() const override { return m_bMode; }
    CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode) override
    {
        CExtBarButton* pButton = new CEdgeButton(pBar, pNode->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        return pButton;
    }
    CExtCustomizeCmdTreeNode* GetCustomizePopupNode() override { return m_pPopupNode; }
    bool OpenCustomizePopup(CExtCustomizeCmdTreeNode* pNode, const RECT& rcScreen, CPoint, DWORD dwFlags) override
    {
        m_nPopupsOpened++;
        m_pPopupNode = pNode;
        m_rcPopup = rcScreen;
        m_dwPopupFlags = dwFlags;
        return true;
    }
    void CloseCustomizePopups() override
    {
        m_nPopupsClosed++;
        m_pPopupNode = NULL;
    }
    int DoDragCmdNode(ICustomizeDropSource*, CExtCustomizeCmdTreeNode* pInitial,
                      CExtCustomizeCmdTreeNode* pActive) override
    {
        m_drags.push_back({pInitial, pActive, m_pBar != NULL ? m_pBar->m_pDragSrcButton : NULL});
        return 0;
    }
    bool ResizeButton(int nEdge, CWnd*, CExtBarButton*, CExtCustomizeCmdTreeNode*, const RECT&) override
    {
        m_resizes.push_back(nEdge);
        return true;
    }
    bool RunButtonContextMenu(CExtCustomizeCmdTreeNode*, CExtCustomizeCmdTreeNode* pActive, CExtBarButton*,
                              bool& bDelete, bool bCanBeginGroup, CExtToolControlBar*) override
    {
        m_nMenus++;
        m_bCanBeginGroup = bCanBeginGroup;
        bDelete = m_answer.bDelete;
        if (pActive != NULL && m_answer.nGroup == 1)
            pActive->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
        if (pActive != NULL && m_answer.nGroup == 0)
            pActive->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
        return m_answer.bChanged;
    }
};

class ToolbarCustomizeClicks : public ::testing::Test {
protected:
    static CToolbarTestFrame* s_pHost;
    static void SetUpTestSuite() { s_pHost = NewToolbarHost(CRect(200, 300, 840, 560)); }
    static void TearDownTestSuite()
    {
        if (s_pHost != NULL && ::IsWindow(s_pHost->GetSafeHwnd()))
            s_pHost->DestroyWindow();
        s_pHost = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pHost, nullptr);
        m_root.reset(new CExtCustomizeCmdTreeNode);
        for (UINT i = 0; i < 4; i++)
            m_nodes[i] = new CExtCustomizeCmdTreeNode(kCmdFirst + i, kCmdFirst + i, m_root.get());
        m_site.m_pBar = Bar();
        ASSERT_TRUE(Bar()->SetCustomizeSite(&m_site));
        ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
        s_pHost->LayoutNow();
        s_pHost->ResetSpy();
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
        controlstest::MoveTo(CPoint(5, 5));
    }
    CExtToolControlBar* Bar() { return s_pHost->m_pToolBar; }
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
    CPoint Centre(int nIndex) { return s_pHost->ButtonScreenRect(nIndex).CenterPoint(); }
    // Press, optional moves and release, all queued before the bar sees
    // the press (the press runs the system's drag test, which reads them).
    void PressAndRelease(CPoint ptDown, CPoint ptUp)
    {
        SendMouseAt(0, ptDown);
        PumpFor(20);
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptDown);
        if (ptUp != ptDown) {
            SendMouseAt(0, CPoint((ptDown.x + ptUp.x) / 2, (ptDown.y + ptUp.y) / 2));
            SendMouseAt(0, ptUp);
        }
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptUp);
        PumpFor(100);
    }
    void RightClickAt(CPoint pt)
    {
        SendMouseAt(0, pt);
        SendMouseAt(MOUSEEVENTF_RIGHTDOWN, pt);
        SendMouseAt(MOUSEEVENTF_RIGHTUP, pt);
        PumpFor(100);
    }

    CClickSite m_site;
    std::unique_ptr<CExtCustomizeCmdTreeNode> m_root;
    CExtCustomizeCmdTreeNode* m_nodes[4] = {};
};
CToolbarTestFrame* ToolbarCustomizeClicks::s_pHost = NULL;

TEST_F(ToolbarCustomizeClicks, PressMakesTheButtonActiveAndDeliversNothing)
{
    PressAndRelease(Centre(1), Centre(1));
    EXPECT_EQ(Bar()->GetButton(1), m_site.GetActiveButton());
    EXPECT_TRUE(Bar()->GetButton(1)->IsCustomizeActiveItem());
    EXPECT_TRUE(s_pHost->m_commands.empty());
    EXPECT_TRUE(m_site.m_drags.empty());
    EXPECT_TRUE(m_site.m_resizes.empty());
    // A button without a menu closes the customize popups.
    EXPECT_EQ(0, m_site.m_nPopupsOpened);
    EXPECT_GE(m_site.m_nPopupsClosed, 1);
    EXPECT_EQ(-1, Bar()->m_nPressedButtonIndex);
    EXPECT_EQ(nullptr, Bar()->m_pDragSrcButton);
    EXPECT_EQ(0u, Bar()->GetButtonStyle(1) & CExtBarButton::stylePressed);
}

TEST_F(ToolbarCustomizeClicks, MovingBeyondTheDragRectangleDragsTheCommand)
{
    const CPoint ptFrom = Centre(2);
    PressAndRelease(ptFrom, ptFrom + CPoint(0, 40));
    ASSERT_EQ(1u, m_site.m_drags.size());
    EXPECT_EQ(m_nodes[2], m_site.m_drags[0].pInitial);
    EXPECT_EQ(m_nodes[2], m_site.m_drags[0].pActive);
    // The button is the dragged one while the site drags, and no longer after.
    EXPECT_EQ(Bar()->GetButton(2), m_site.m_drags[0].pDragSrcDuring);
    EXPECT_EQ(nullptr, Bar()->m_pDragSrcButton);
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(ToolbarCustomizeClicks, AMenuButtonOpensItsCustomizePopupOnceThenCloses)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kCmdFirst + 5, L"Item");
    ASSERT_TRUE(Bar()->SetButtonMenu(0, hMenu));
    s_pHost->LayoutNow();
    PressAndRelease(Centre(0), Centre(0));
    EXPECT_EQ(1, m_site.m_nPopupsOpened);
    EXPECT_EQ(m_nodes[0], m_site.m_pPopupNode);
    EXPECT_EQ(s_pHost->ButtonScreenRect(0), m_site.m_rcPopup);
    EXPECT_EQ(Bar()->GetButton(0)->GetTrackPopupFlags(), m_site.m_dwPopupFlags);
    // The same button again while its popup is open: the popups close.
    const int nClosed = m_site.m_nPopupsClosed;
    PressAndRelease(Centre(0), Centre(0));
    EXPECT_EQ(1, m_site.m_nPopupsOpened);
    EXPECT_EQ(nClosed + 1, m_site.m_nPopupsClosed);
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(ToolbarCustomizeClicks, TheActiveButtonsEdgeResizesItThroughTheSite)
{
    Bar()->GetButton(1)->SetCustomizeActiveItem();
    const CRect rc = s_pHost->ButtonScreenRect(1);
    PressAndRelease(CPoint(rc.right - 2, rc.CenterPoint().y), CPoint(rc.right - 2, rc.CenterPoint().y));
    EXPECT_EQ(std::vector<int>{1}, m_site.m_resizes);
    EXPECT_TRUE(m_site.m_drags.empty());
    EXPECT_EQ(0, m_site.m_nPopupsClosed);
    EXPECT_EQ(Bar()->GetButton(1), m_site.GetActiveButton());
    // The edge of a button that is not the active one only activates it.
    const CRect rc2 = s_pHost->ButtonScreenRect(2);
    PressAndRelease(CPoint(rc2.right - 2, rc2.CenterPoint().y), CPoint(rc2.right - 2, rc2.CenterPoint().y));
    EXPECT_EQ(1u, m_site.m_resizes.size());
    EXPECT_EQ(Bar()->GetButton(2), m_site.GetActiveButton());
}

TEST_F(ToolbarCustomizeClicks, OutsideCustomizeModeAClickDeliversItsCommand)
{
    m_site.m_bMode = false;
    PressAndRelease(Centre(1), Centre(1));
    EXPECT_EQ(std::vector<UINT>{kCmdFirst + 1}, s_pHost->m_commands);
    EXPECT_EQ(nullptr, m_site.GetActiveButton());
}

TEST_F(ToolbarCustomizeClicks, RightClickRunsTheContextMenuWithoutChangesWhenNothingChanged)
{
    RightClickAt(Centre(0));
    EXPECT_EQ(1, m_site.m_nMenus);
    EXPECT_FALSE(m_site.m_bCanBeginGroup); // the first button begins no group
    EXPECT_EQ(Bar()->GetButton(0), m_site.GetActiveButton());
    RightClickAt(Centre(2));
    EXPECT_EQ(2, m_site.m_nMenus);
    EXPECT_TRUE(m_site.m_bCanBeginGroup);
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

TEST_F(ToolbarCustomizeClicks, BeginGroupChoiceInsertsASeparatorAndItsUndoRemovesIt)
{
    m_site.m_answer.bChanged = true;
    m_site.m_answer.nGroup = 1;
    RightClickAt(Centre(2));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, 0, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    // Again: one separator is enough.
    RightClickAt(Centre(3));
    EXPECT_EQ(5u, Ids().size());
    m_site.m_answer.nGroup = 0;
    RightClickAt(Centre(3));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_EQ(0u, m_nodes[2]->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
}

TEST_F(ToolbarCustomizeClicks, DeletingAButtonRemovesItsNodeAndItsGroupSeparator)
{
    // New | Open Save Cut -> delete "Open": its separator goes too.
    m_nodes[1]->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    s_pHost->LayoutNow();
    ASSERT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    m_site.m_answer.bChanged = true;
    m_site.m_answer.bDelete = true;
    RightClickAt(Centre(2));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 2, kCmdFirst + 3}), Ids());
    EXPECT_EQ(3, m_root->GetNodeCount());
    EXPECT_EQ(-1, m_root->GetNodeIndex(m_nodes[1]));
    m_nodes[1] = NULL; // deleted with the button
    EXPECT_EQ(nullptr, m_site.GetActiveButton());
    // Deleting the first button: the group separator after it would lead
    // the bar, so it goes and the next node begins no group.
    m_nodes[3]->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    ASSERT_TRUE(Bar()->SetButtonsFromNode(m_root.get(), true));
    s_pHost->LayoutNow();
    ASSERT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 2, 0, kCmdFirst + 3}), Ids());
    RightClickAt(Centre(1));
    ASSERT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 3}), Ids());
    RightClickAt(Centre(0));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 3}), Ids());
    EXPECT_EQ(0u, m_nodes[3]->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
    EXPECT_EQ(1, m_root->GetNodeCount());
    EXPECT_TRUE(s_pHost->m_commands.empty());
}

} // namespace
