// Test runs alone: it shows customize-mode popup menus on the screen.
//
// The pop-up menus that menu buttons open in customize mode: one open and
// at most one parked (hidden) menu; opening another menu parks the open
// one, opening the parked node's menu shows it again, nodes inside the
// open menu or the dragged node open nothing, and the state codes destroy,
// park and restore as they say.
#include <gtest/gtest.h>

#include "CustomizeSiteTestFrame.h"
#include "ExtPopupMenuWnd.h"

#include <map>
#include <memory>

using namespace customizeframetest;

namespace {

enum class Op { track, hide, state };

struct Step {
    const char* pszName;
    Op op;
    int nArg; // the node (1 M1, 2 M2, 3 M1's sub-menu, 4 a command in M2) or the state code
    int nOpen; // expected open node (0 none), as nArg
    int nParked;
};

class CustomizeMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CModeSiteFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 760, 360)));
        ASSERT_TRUE(m_pSite->EnableCustomization(m_pFrame, kFrameOptions));
        m_pSite->SetModeForTest(true);
        m_pFrame->Relayout();
        // M1: commands 0, 1 and a sub-menu with command 2; M2: command 3.
        m_m1 = new CExtCustomizeCmdTreeNode(0xFF01, 0xFF01, &m_root, CExtCustomizeCmdTreeNode::nodeFlagMenuTracks,
                                            NULL, L"M1");
        m_m2 = new CExtCustomizeCmdTreeNode(0xFF02, 0xFF02, &m_root, CExtCustomizeCmdTreeNode::nodeFlagMenuTracks,
                                            NULL, L"M2");
        new CExtCustomizeCmdTreeNode(kFrameCmdFirst, kFrameCmdFirst, m_m1);
        new CExtCustomizeCmdTreeNode(kFrameCmdFirst + 1, kFrameCmdFirst + 1, m_m1);
        m_sub = new CExtCustomizeCmdTreeNode(0xFF03, 0xFF03, m_m1, CExtCustomizeCmdTreeNode::nodeFlagMenuTracks,
                                             NULL, L"Sub");
        new CExtCustomizeCmdTreeNode(kFrameCmdFirst + 2, kFrameCmdFirst + 2, m_sub);
        m_cmdInM2 = new CExtCustomizeCmdTreeNode(kFrameCmdFirst + 3, kFrameCmdFirst + 3, m_m2);
    }
    void TearDown() override
    {
        m_pSite->SetCustomizeMenuState(-2);
        dockingtest::PumpPending();
        if (m_pFrame != NULL)
            m_pFrame->TearDownHost();
        m_pFrame = NULL;
        m_pSite.reset();
    }
    CExtCustomizeCmdTreeNode* Node(int n)
    {
        CExtCustomizeCmdTreeNode* nodes[] = {NULL, m_m1, m_m2, m_sub, m_cmdInM2};
        return nodes[n];
    }
    void Track(CExtCustomizeCmdTreeNode* pNode)
    {
        CRect rc(100, 100, 140, 122);
        m_pSite->TrackCustomizeMenu(pNode, &rc, CPoint(100, 122), 0);
        dockingtest::PumpFor(30);
    }
    static bool IsShown(CExtPopupMenuWnd* pMenu)
    {
        return pMenu != NULL && ::IsWindowVisible(pMenu->GetSafeHwnd()) != FALSE;
    }

    std::unique_ptr<CModeSite> m_pSite{new CModeSite};
    CModeSiteFrame* m_pFrame = NULL;
    CExtCustomizeCmdTreeNode m_root;
    CExtCustomizeCmdTreeNode* m_m1 = NULL;
    CExtCustomizeCmdTreeNode* m_m2 = NULL;
    CExtCustomizeCmdTreeNode* m_sub = NULL;
    CExtCustomizeCmdTreeNode* m_cmdInM2 = NULL;
};

} // namespace

TEST_F(CustomizeMenus, MenusOpenParkRestoreAndCloseByTheStateMachine)
{
    const Step steps[] = {
        {"open M1", Op::track, 1, 1, 0},
        {"a sub-menu of the open menu opens nothing", Op::track, 3, 1, 0},
        {"M1 again opens nothing", Op::track, 1, 1, 0},
        {"M2 parks M1", Op::track, 2, 2, 1},
        {"M1 is shown again, M2 goes", Op::track, 1, 1, 0},
        {"hiding parks M1", Op::hide, 0, 0, 1},
        {"hiding without an open menu changes nothing", Op::hide, 0, 0, 1},
        {"M2 opens beside the parked M1", Op::track, 2, 2, 1},
        {"-3: the parked menu goes, the open one stays", Op::state, -3, 2, 0},
        {"1: the open menu is parked", Op::state, 1, 0, 2},
        {"-1: the parked menu is open again", Op::state, -1, 2, 0},
        {"M1 parks M2", Op::track, 1, 1, 2},
        {"0: the open menu goes, the parked one stays", Op::state, 0, 0, 2},
        {"-2: all go", Op::state, -2, 0, 0},
    };
    std::map<int, HWND> windows; // the window each node's menu was shown in
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pszName);
        if (s.op == Op::track)
            Track(Node(s.nArg));
        else if (s.op == Op::hide)
            m_pSite->HideCustomizeMenus();
        else
            m_pSite->SetCustomizeMenuState(s.nArg);
        dockingtest::PumpFor(30);
        CExtCustomizeCmdTreeNode* pParkedNode = NULL;
        CExtPopupMenuWnd* pParked = m_pSite->GetParkedCustomizeMenu(&pParkedNode);
        CExtPopupMenuWnd* pOpen = m_pSite->GetCustomizeMenu();
        EXPECT_EQ(Node(s.nOpen), m_pSite->GetCustomizeMenuNode());
        EXPECT_EQ(Node(s.nOpen), m_pSite->GetCustomizePopupNode()) << "the older name answers the same";
        EXPECT_EQ(Node(s.nParked), pParkedNode);
        EXPECT_EQ(s.nOpen != 0, IsShown(pOpen));
        EXPECT_EQ(s.nParked != 0, pParked != NULL);
        EXPECT_FALSE(IsShown(pParked)) << "a parked menu is hidden";
        if (pOpen != NULL) {
            EXPECT_TRUE(pOpen->IsCustomizeMode());
            EXPECT_EQ(Node(s.nOpen), pOpen->GetCmdTreeNode());
            // A menu parked and shown again is the same window.
            if (windows.count(s.nOpen) != 0 && ::IsWindow(windows[s.nOpen])) {
                EXPECT_EQ(windows[s.nOpen], pOpen->GetSafeHwnd());
            }
            windows[s.nOpen] = pOpen->GetSafeHwnd();
        }
        // A menu destroyed leaves no window.
        for (const auto& entry : windows) {
            const bool bKept = (entry.first == s.nOpen && pOpen != NULL) || (entry.first == s.nParked && pParked);
            if (!bKept) {
                EXPECT_FALSE(::IsWindow(entry.second)) << "menu of node " << entry.first;
            }
        }
    }
}

TEST_F(CustomizeMenus, TheDraggedNodeAndWhatLiesBelowItOpenNothing)
{
    m_pSite->SetDraggedNode(m_m2);
    Track(m_m2);
    Track(m_cmdInM2);
    EXPECT_EQ(nullptr, m_pSite->GetCustomizeMenu());
    m_pSite->SetDraggedNode(NULL);
    Track(m_m2);
    EXPECT_EQ(m_m2, m_pSite->GetCustomizeMenuNode());
    // Without the site enabled nothing opens or changes.
    CModeSite siteIdle;
    siteIdle.TrackCustomizeMenu(m_m1, NULL, CPoint(10, 10), 0);
    siteIdle.HideCustomizeMenus();
    siteIdle.SetCustomizeMenuState(1);
    EXPECT_EQ(nullptr, siteIdle.GetCustomizeMenu());
    EXPECT_EQ(m_m2, m_pSite->GetCustomizeMenuNode());
}
