// Toolbars the user makes, renames and deletes through the customize site,
// and resetting a toolbar to the buttons the application gave it.
#include <gtest/gtest.h>

#include "CustomizeSiteTestSupport.h"
#include "CmdTreeIds.h"
#include "ExtMiniDockFrameWnd.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"

using namespace customizetest;

namespace {

// Drives the customize site of a real frame through making, renaming, deleting and resetting
// toolbars. A change is checked from several sides: the command in the manager, the bar and its
// window, the site's lists, and its command trees. The fixture creates a host for each test, with
// two application toolbars next to the user's own, and the reset tests derive from it. Tests that
// check windows after a change pump pending messages first, and a reset is judged by comparing the
// ids of the bar's buttons with the ids in its trees.
typedef CExtCustomizeCmdTreeNode Node;

// The command ids of a bar's buttons, separators as 0, without the chevron.
std::vector<UINT> ButtonIds(CExtToolControlBar& bar)
{
    // The chevron is left out so that the result can be compared with a plain list, such as
    // {kCmdFirst, 0, kCmdFirst + 1, kCmdFirst + 2} for toolbar A.
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (!bar.IsContentExpandButtonAt(i))
            ids.push_back(bar.GetButton(i)->GetCmdID(false));
    }
    return ids;
}

class UserToolbars : public ::testing::Test {
protected:
    SiteHost m_host;
    CTestSite& Site() { return m_host.site; }
    CSiteTestFrame& Frame() { return *m_host.pFrame; }
    CExtCmdItem* Command(UINT nCmdID) { return g_CmdManager->GetCommand(Frame().m_strProfile, nCmdID); }
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use
    // m_host.pFrame without checking it.
    void SetUp() override { ASSERT_TRUE(m_host.Create()); }
    int UserCount()
    {
        CExtCustomizeSite::BarList_t listUser;
        Site().GetToolbars(NULL, &listUser);
        return (int)listUser.GetCount();
    }
};

TEST_F(UserToolbars, ANewToolbarIsANewCommandDockedInTheFrame)
{
    CExtToolControlBar* pBar = Site().CreateUserToolbar(L"&Mine");
    ASSERT_NE(nullptr, pBar);
    PumpPending();
    // The first free id counting down from 0xFFFE.
    const UINT nID = (UINT)pBar->GetDlgCtrlID();
    EXPECT_EQ(0xFFFEu, nID);
    CExtCmdItem* pCmd = Command(nID);
    ASSERT_NE(nullptr, pCmd);
    for (const CString* pText : {&pCmd->m_sMenuText, &pCmd->m_sToolbarText, &pCmd->m_sTipTool, &pCmd->m_sTipStatus})
        EXPECT_STREQ(L"&Mine", *pText);
    EXPECT_TRUE(pCmd->IsAlwaysBasic());
    EXPECT_TRUE(pCmd->IsStateBit(0x80));
    EXPECT_TRUE(pCmd->IsEnabled());
    CString strText;
    pBar->GetWindowText(strText);
    // The ampersand stays in the command's four texts and in the name the site reports, while the
    // window text goes without it.
    EXPECT_STREQ(L"Mine", strText);
    EXPECT_EQ(&Frame(), pBar->m_pDockSite);
    EXPECT_NE(nullptr, pBar->m_pDockBar);
    EXPECT_FALSE(pBar->IsFloating());
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_NE(nullptr, pBar->GetContentExpandButton());
    EXPECT_TRUE(Site().IsRegisteredBar(pBar));
    bool bUser = false;
    CString strName;
    EXPECT_TRUE(Site().GetBarInfo(pBar, NULL, NULL, &strName, &bUser));
    EXPECT_TRUE(bUser);
    EXPECT_STREQ(L"&Mine", strName);
    EXPECT_EQ(pBar, Site().GetUserToolbar(nID));
    EXPECT_TRUE(Site().IsUserToolbarCommand(nID));
    EXPECT_FALSE(Site().IsUserToolbarCommand(kToolBarA));
    CExtCustomizeSite::BarList_t listBuiltIn, listUser;
    Site().GetToolbars(&listBuiltIn, &listUser);
    EXPECT_EQ(2, listBuiltIn.GetCount());
    // Find gives a null POSITION for a pointer that is absent, so the new bar must be in the user
    // list alone.
    EXPECT_EQ(nullptr, listBuiltIn.Find(pBar));
    ASSERT_EQ(1, listUser.GetCount());
    EXPECT_EQ(pBar, listUser.GetHead());

    // The next takes the next free id; a hidden one is not shown; an
    // existing command may be named.
    CExtToolControlBar* pHidden = Site().CreateUserToolbar(L"Hidden", 0, true);
    ASSERT_NE(nullptr, pHidden);
    EXPECT_EQ(0xFFFD, pHidden->GetDlgCtrlID());
    EXPECT_FALSE(pHidden->IsWindowVisible());
    CExtToolControlBar* pExisting = Site().CreateUserToolbar(L"Existing", kCmdFirst + 11);
    ASSERT_NE(nullptr, pExisting);
    EXPECT_STREQ(L"Existing", Command(kCmdFirst + 11)->m_sMenuText);
    // The hidden bar counts like the others: the ids are 0xFFFE, 0xFFFD and kCmdFirst + 11.
    EXPECT_EQ(3, UserCount());
}

TEST_F(UserToolbars, RefusedWithoutAFrameOrForAnIdBeyondSixteenBits)
{
    // Cut to sixteen bits, 0x10001 would become 1. The call must refuse the id as a whole, and the
    // next check shows that it leaves no command behind.
    EXPECT_EQ(nullptr, Site().CreateUserToolbar(L"Big", 0x10001));
    EXPECT_EQ(nullptr, Command(0x10001));
    CTestSite notEnabled;
    EXPECT_EQ(nullptr, notEnabled.CreateUserToolbar(L"None"));
    // This counts the bars of the fixture's site, not those of the local one that has no frame.
    EXPECT_EQ(0, UserCount());
}

TEST_F(UserToolbars, RenamingChangesTheNameTheTextsAndTheFloatingCaption)
{
    CExtToolControlBar* pBar = Site().CreateUserToolbar(L"Old", 0x9001);
    ASSERT_NE(nullptr, pBar);
    // The bar floats before the rename, so the new name has to reach a bar that sits in a floating
    // frame.
    Frame().FloatControlBar(pBar, CPoint(300, 300));
    PumpPending();
    ASSERT_TRUE(pBar->IsFloating());
    Site().RenameUserToolbar(pBar, L"&New name");
    CString strText, strName;
    pBar->GetWindowText(strText);
    EXPECT_STREQ(L"New name", strText);
    Site().GetBarInfo(pBar, NULL, NULL, &strName);
    EXPECT_STREQ(L"&New name", strName);
    EXPECT_STREQ(L"&New name", Command(0x9001)->m_sTipStatus);
    // An application toolbar is not renamed.
    Site().RenameUserToolbar(&Frame().m_wndToolBarA, L"Other");
    Frame().m_wndToolBarA.GetWindowText(strText);
    EXPECT_STREQ(L"Standard", strText);
}

TEST_F(UserToolbars, DeletingTakesTheBarItsCommandAndItsTreesAway)
{
    struct Case {
        const char* name;
        bool bFloating;
        bool bKeepWindow;
    } cases[] = {
        {"docked", false, false},
        {"floating", true, false},
        {"docked, window kept", false, true},
    };
    // All cases use the id 0x9002, so each pass also depends on the one before having removed its
    // bar, command and tree nodes.
    for (const Case& c : cases) {
        CExtToolControlBar* pBar = Site().CreateUserToolbar(L"Gone", 0x9002);
        ASSERT_NE(nullptr, pBar) << c.name;
        if (c.bFloating) {
            Frame().FloatControlBar(pBar, CPoint(300, 300));
            PumpPending();
        }
        // The handles are taken before the deletion because pBar may point to a deleted object
        // afterwards. From then on only the handles are used.
        const HWND hWndBar = pBar->m_hWnd;
        // For a docked bar this is the main frame, for a floating one the small frame around it.
        // That is why the handle is checked only in the floating case.
        CFrameWnd* pMiniFrame = pBar->GetParentFrame();
        const HWND hWndMiniFrame = pMiniFrame != NULL ? pMiniFrame->m_hWnd : NULL;
        EXPECT_EQ((std::vector<UINT>{kToolBarA, kToolBarB, 0x9002}), ChildCmdIds(Site().ToolbarRoot(true))) << c.name;
        Site().DeleteUserToolbar(pBar, c.bKeepWindow);
        PumpPending();
        // Keeping the window spares the window only: the command, the list entry and the tree
        // nodes must go in all three cases.
        EXPECT_EQ(c.bKeepWindow, ::IsWindow(hWndBar) != FALSE) << c.name;
        if (c.bFloating) {
            EXPECT_FALSE(::IsWindow(hWndMiniFrame)) << c.name;
        }
        EXPECT_EQ(nullptr, Command(0x9002)) << c.name;
        EXPECT_EQ(nullptr, Site().GetUserToolbar(0x9002)) << c.name;
        EXPECT_EQ(0, UserCount()) << c.name;
        EXPECT_EQ((std::vector<UINT>{kToolBarA, kToolBarB}), ChildCmdIds(Site().ToolbarRoot(true))) << c.name;
        EXPECT_EQ((std::vector<UINT>{kToolBarA, kToolBarB}), ChildCmdIds(Site().ToolbarRoot(false))) << c.name;
        // A kept window still maps to its bar object, which must be gone from the frame's list. A
        // destroyed handle maps to null, so the search is then for null.
        EXPECT_EQ(nullptr, Frame().m_listControlBars.Find(CWnd::FromHandlePermanent(hWndBar))) << c.name;
        // With the window kept, destroying it is left to the caller.
        if (c.bKeepWindow)
            ::DestroyWindow(hWndBar); // deletes the bar
    }
    // An application toolbar is never deleted this way.
    Site().DeleteUserToolbar(&Frame().m_wndToolBarA, false);
    EXPECT_TRUE(::IsWindow(Frame().m_wndToolBarA.m_hWnd));
    EXPECT_TRUE(Site().IsRegisteredBar(&Frame().m_wndToolBarA));
}

TEST_F(UserToolbars, RemovingAllLeavesTheApplicationToolbars)
{
    // The same name three times is accepted, since the bars are told apart by their ids.
    for (int i = 0; i < 3; i++)
        ASSERT_NE(nullptr, Site().CreateUserToolbar(L"One of three"));
    EXPECT_EQ(3, UserCount());
    Site().RemoveAllUserToolbars();
    EXPECT_EQ(0, UserCount());
    CExtCustomizeSite::BarList_t listBuiltIn;
    Site().GetToolbars(&listBuiltIn, NULL);
    EXPECT_EQ(2, listBuiltIn.GetCount());
}

TEST_F(UserToolbars, MakingAndDeletingLeavesNoHandlesBehind)
{
    // Pumping after the creation and again after the removal lets posted work finish before
    // anything is counted. A fatal assertion in here leaves the lambda only, not the test.
    const auto round = [this] {
        for (int i = 0; i < 3; i++)
            ASSERT_NE(nullptr, Site().CreateUserToolbar(L"Round"));
        PumpPending();
        Site().RemoveAllUserToolbars();
        PumpPending();
    };
    // One round runs before the first count, so that objects made once on first use are already
    // part of the baseline.
    round();
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    const int nGdi = qlmtest::CountGdiObjects();
    const int nRounds = 20;
    for (int i = 0; i < nRounds; i++)
        round();
    // A loaded machine may still be ending the last round's frames.
    controlstest::PumpUntil([&] { return users == qlmtest::CountUserObjects(); });
    // Something made once, late (a timer's window on a slow machine), is no
    // leak; anything a round leaves behind grows with the rounds.
    const qlmtest::UserObjectCounts after = qlmtest::CountUserObjects();
    // One window left per round would add 20 and fail, and one per bar would add 60. Up to 19
    // extra objects pass.
    EXPECT_LT(after.nWindows - users.nWindows, nRounds) << "windows";
    EXPECT_LT(after.nMenus - users.nMenus, nRounds) << "menus";
    EXPECT_LT(after.nIcons - users.nIcons, nRounds) << "icons";
    EXPECT_LT(qlmtest::CountGdiObjects() - nGdi, nRounds) << "GDI objects";
}

class ToolbarReset : public UserToolbars {};

TEST_F(ToolbarReset, AToolbarGetsItsInitialButtonsBack)
{
    CExtToolControlBar& bar = Frame().m_wndToolBarA;
    // Read from the bar before any change, then pinned to literal ids, so the later comparisons
    // rest on a known start.
    const std::vector<UINT> initial = ButtonIds(bar);
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, 0, kCmdFirst + 1, kCmdFirst + 2}), initial);
    // The node is fetched once and used across all the resets, so a reset has to refill this node
    // and not put another in its place.
    Node* pActive = Site().GetBarTrees(&bar, false);
    for (bool bRedraw : {false, true}) {
        pActive->RemoveNodes(0, 1);
        pActive->AddNode(&Site(), Site().NewNode(kCmdFirst + 9), -1);
        // Editing the tree is one step and rebuilding the buttons from it another. Both are needed
        // for the bar to differ before the reset.
        bar.SetButtonsFromNode(pActive);
        // Without this check the comparison after the reset could pass on a bar that had never
        // changed.
        EXPECT_NE(initial, ButtonIds(bar));
        EXPECT_TRUE(Site().ResetToolbar(&bar, bRedraw));
        EXPECT_EQ(initial, ButtonIds(bar)) << bRedraw;
        // The ids must match but the nodes must be separate objects, because the next pass removes
        // nodes from the active tree and the initial ones have to survive that.
        EXPECT_EQ(ChildCmdIds(Site().GetBarTrees(&bar, true)), ChildCmdIds(pActive)) << bRedraw;
        // Copies, not the initial nodes themselves.
        EXPECT_NE(Site().GetBarTrees(&bar, true)->ElementAt(0), pActive->ElementAt(0));
    }
    // The one-argument form the toolbar's menu uses reaches the same reset.
    pActive->RemoveNodes(0, -1);
    bar.SetButtonsFromNode(pActive);
    EXPECT_TRUE(Site().ResetToolbar(&bar));
    EXPECT_EQ(initial, ButtonIds(bar));
}

TEST_F(ToolbarReset, AUserToolbarKeepsItsButtonsAndUnknownBarsAreRefused)
{
    CExtToolControlBar* pUser = Site().CreateUserToolbar(L"Mine");
    ASSERT_NE(nullptr, pUser);
    Node* pActive = Site().GetBarTrees(pUser, false);
    // The nodes go into the active tree only and the buttons are not rebuilt here. That they show
    // up on the bar afterwards is the work of the reset, which keeps this tree and does not empty
    // it.
    pActive->AddNode(&Site(), Site().NewNode(kCmdFirst + 3), -1);
    pActive->AddNode(&Site(), Site().NewNode(kCmdFirst + 4), -1);
    EXPECT_TRUE(Site().ResetToolbar(pUser, true));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 3, kCmdFirst + 4}), ButtonIds(*pUser));
    EXPECT_EQ(2, pActive->GetNodeCount());

    // This bar has no window and was never registered with the site, so the reset must return
    // false for it, as it does for null.
    CExtToolControlBar stray;
    EXPECT_FALSE(Site().ResetToolbar(&stray, true));
    EXPECT_FALSE(Site().ResetToolbar(NULL, true));
}

TEST_F(ToolbarReset, TheMenuBarGetsItsCommandSetsInitialTree)
{
    CExtCustomizeSite::CommandSet_t* pSet = Site().CommandSetAt(0);
    // The menu bar's trees belong to the command set. The initial tree gets one command while the
    // active one holds three, so a reset shows as a change from three nodes to one.
    Node* pInitial = pSet->GetCommandTree(true);
    pInitial->AddNode(&Site(), Site().NewNode(kCmdFirst + 10), -1);
    ASSERT_EQ(3, pSet->GetCommandTree(false)->GetNodeCount());
    EXPECT_TRUE(Site().ResetToolbar(&Frame().m_wndMenuBar, true));
    EXPECT_EQ(std::vector<UINT>{kCmdFirst + 10}, ChildCmdIds(pSet->GetCommandTree(false)));
    // The tree is checked directly after the reset, the menu bar's buttons only once pending
    // messages are handled.
    PumpPending();
    EXPECT_EQ(std::vector<UINT>{kCmdFirst + 10}, ButtonIds(Frame().m_wndMenuBar));
}

} // namespace
