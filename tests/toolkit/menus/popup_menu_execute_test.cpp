// Test runs alone: tracked menus close when their program loses the
// activation, which other programs on a shared desktop take.
// Carrying out a chosen item of a menu built from a command tree: the
// command reaches the receiver; with a customize site serving the receiver,
// a split button that remembers its last choice takes the chosen command
// and its texts, and a colour split node without a command of its own is
// offered to the site after the menu closed.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "MenuCmdTree.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;

namespace {

const wchar_t kExecuteProfile[] = L"MenuExecuteTest";
const UINT kCmdRed = 0x8401, kCmdBlue = 0x8402, kCmdSplit = 0x8400;
const DWORD kNodePopup = 0x4, kNodeSplit = 0x40, kNodeRemembers = 0x80, kNodeColor = 0x8000;

// A site that records what it is offered and answers as told.
class CRecordingSite : public CExtCustomizeSite {
public:
    bool m_bExecutable = true;
    std::vector<CExtCustomizeCmdTreeNode*> m_queried, m_executed;
    bool IsCmdNodeExecutable(CExtCustomizeCmdTreeNode* pNode, HWND) override
    {
        m_queried.push_back(pNode);
        // The menu tree is already closed when the site is asked.
        m_bTreeClosedWhenAsked = !CExtPopupMenuWnd::IsTrackingActive();
        return m_bExecutable;
    }
    bool ExecuteCmdNode(CExtCustomizeCmdTreeNode* pNode, HWND) override
    {
        m_executed.push_back(pNode);
        return true;
    }
    bool m_bTreeClosedWhenAsked = false;
};

using menutree::Child;

class MenuExecute : public ::testing::Test {
protected:
    CCommandRecorderWnd m_receiver;
    CRecordingSite m_site;
    CExtCustomizeCmdTreeNode m_root;
    CExtCustomizeCmdTreeNode* m_pSplit = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 300,
                                        200, NULL, NULL));
        ASSERT_TRUE(g_CmdManager->AddProfile(kExecuteProfile, m_receiver.m_hWnd));
        Register(kCmdRed, L"&Red", L"Red");
        Register(kCmdBlue, L"&Blue", L"Blue");
        Register(kCmdSplit, L"&Colour", L"Colour");
        m_pSplit = Child(m_root, kCmdSplit, L"&Colour", kNodePopup | kNodeSplit | kNodeRemembers);
        Child(*m_pSplit, kCmdRed, NULL);
        Child(*m_pSplit, kCmdBlue, NULL);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        controlstest::PumpFor(10);
        g_mapExtCustomizeSites.RemoveKey(m_receiver.m_hWnd);
        g_CmdManager->RemoveProfile(kExecuteProfile, true);
        m_receiver.DestroyWindow();
    }
    static void Register(UINT nId, LPCTSTR sMenu, LPCTSTR sToolbar)
    {
        CExtCmdItem item(nId);
        item.m_sMenuText = sMenu;
        item.m_sToolbarText = sToolbar;
        g_CmdManager->SetCommand(kExecuteProfile, item);
    }
    void ServeBySite() { g_mapExtCustomizeSites.SetAt(m_receiver.m_hWnd, &m_site); }
    // A tracked menu of the node's children.
    CExtPopupMenuWnd* Track(CExtCustomizeCmdTreeNode* pNode)
    {
        QuietMenuOpening quiet;
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_receiver.m_hWnd));
        EXPECT_TRUE(pMenu->LoadFromCmdTreeNode(NULL, pNode));
        if (!pMenu->TrackPopupMenu(0, 60, 60)) {
            delete pMenu;
            return NULL;
        }
        return pMenu;
    }
    // Chooses the item as a click or Enter does.
    static void Execute(CExtPopupMenuWnd* pMenu, int nIndex)
    {
        const CExtPopupMenuWnd::MENUITEMDATA chosen = pMenu->GetItemData(nIndex);
        pMenu->MarkTreeClosing();
        pMenu->ExecuteItem(chosen);
        controlstest::PumpFor(20);
    }
};

TEST_F(MenuExecute, WithoutASiteTheCommandArrivesAndTheSplitButtonKeepsItsCommand)
{
    CExtPopupMenuWnd* pMenu = Track(m_pSplit);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetItemCount(), 2);
    Execute(pMenu, 1);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(m_receiver.m_commands, (std::vector<UINT>{kCmdBlue}));
    EXPECT_EQ(m_pSplit->GetCmdID(false), kCmdSplit);
}

TEST_F(MenuExecute, RememberingSplitButtonTakesTheChosenCommandAndItsTexts)
{
    ServeBySite();
    CExtPopupMenuWnd* pMenu = Track(m_pSplit);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetCustomizeSite(), &m_site);
    Execute(pMenu, 1);
    EXPECT_EQ(m_receiver.m_commands, (std::vector<UINT>{kCmdBlue}));
    EXPECT_EQ(m_pSplit->GetCmdID(false), kCmdBlue);
    CExtCmdItem* pBlue = g_CmdManager->GetCommand(kExecuteProfile, kCmdBlue);
    ASSERT_NE(pBlue, nullptr);
    EXPECT_EQ(m_pSplit->GetTextInMenu(NULL, true), CString(L"&Blue"));
    EXPECT_EQ(m_pSplit->GetTextInToolbar(NULL, true), CString(L"Blue"));
    EXPECT_TRUE(m_site.m_queried.empty());
}

struct ParentCase {
    const char* name;
    DWORD dwParentFlags;
    DWORD dwChildFlags;
};

// Only a split button (0x40) that remembers (0x80) and is no colour node
// takes over a plain command chosen under it.
const ParentCase kKeepsItsCommand[] = {
    {"NotRemembering", kNodePopup | kNodeSplit, 0},
    {"NotSplit", kNodePopup | kNodeRemembers, 0},
    {"ColourParent", kNodePopup | kNodeSplit | kNodeRemembers | kNodeColor, 0},
    {"SplitChild", kNodePopup | kNodeSplit | kNodeRemembers, kNodeSplit},
    {"ColourChild", kNodePopup | kNodeSplit | kNodeRemembers, kNodeColor},
};

class MenuExecuteParents : public MenuExecute, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(MenuExecuteParents, ParentKeepsItsCommand)
{
    ServeBySite();
    m_pSplit->ModifyFlags(GetParam().dwParentFlags, ~GetParam().dwParentFlags);
    m_pSplit->ElementAt(0)->ModifyFlags(GetParam().dwChildFlags, 0);
    CExtPopupMenuWnd* pMenu = Track(m_pSplit);
    ASSERT_NE(pMenu, nullptr);
    const UINT nChosen = pMenu->GetItemCommandId(0);
    // A colour node is a colour sub-menu: choosing its item sends nothing.
    const bool bColourMenu = pMenu->GetItemData(0).IsPopup();
    EXPECT_EQ(bColourMenu, (GetParam().dwChildFlags & kNodeColor) != 0);
    Execute(pMenu, 0);
    EXPECT_EQ(m_pSplit->GetCmdID(false), kCmdSplit);
    if (bColourMenu)
        EXPECT_TRUE(m_receiver.m_commands.empty());
    else
        EXPECT_EQ(m_receiver.m_commands, (std::vector<UINT>{nChosen}));
}

INSTANTIATE_TEST_SUITE_P(Table, MenuExecuteParents, ::testing::ValuesIn(kKeepsItsCommand),
                         [](const ::testing::TestParamInfo<ParentCase>& info) { return info.param.name; });

TEST_F(MenuExecute, ColourSplitNodeWithoutCommandIsOfferedToTheSiteAfterClosing)
{
    ServeBySite();
    CExtCustomizeCmdTreeNode* pColour = Child(m_root, 0, L"&Fill", kNodePopup | kNodeSplit | kNodeColor);
    Child(*pColour, kCmdRed, NULL);
    CExtPopupMenuWnd* pMenu = Track(&m_root);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetItemCount(), 2);
    ASSERT_TRUE(pMenu->GetItemData(1).IsPopup());
    Execute(pMenu, 1);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(m_receiver.m_commands.empty());
    EXPECT_EQ(m_site.m_queried, (std::vector<CExtCustomizeCmdTreeNode*>{pColour}));
    EXPECT_TRUE(m_site.m_bTreeClosedWhenAsked);
    EXPECT_EQ(m_site.m_executed, (std::vector<CExtCustomizeCmdTreeNode*>{pColour}));
}

TEST_F(MenuExecute, RefusedNodeIsNotCarriedOut)
{
    ServeBySite();
    m_site.m_bExecutable = false;
    CExtCustomizeCmdTreeNode* pColour = Child(m_root, 0, L"&Fill", kNodePopup | kNodeSplit | kNodeColor);
    Child(*pColour, kCmdRed, NULL);
    CExtPopupMenuWnd* pMenu = Track(&m_root);
    ASSERT_NE(pMenu, nullptr);
    Execute(pMenu, 1);
    EXPECT_EQ(m_site.m_queried.size(), 1u);
    EXPECT_TRUE(m_site.m_executed.empty());
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

} // namespace
