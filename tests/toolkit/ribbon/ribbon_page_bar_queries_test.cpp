// What a ribbon page answers the toolbar and menu bar it is built on: no
// borders or gripper and no overflow; arrow keys keep in line with small
// ribbon buttons and tool-group buttons; buttons show hover inside a
// toolkit popup while none of them has a menu open; and in an MDI frame the
// MDI child's buttons at the right end of the tab row show exactly while
// the active child is maximized.
#include <gtest/gtest.h>

#include "ExtBarMdiRightButton.h"
#include "ExtPopupBaseWnd.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "RibbonPageTestWindows.h"
#include "RibbonTestTree.h"
#include "bars/MenuBarTestFrame.h"
#include "controls/WindowTestSupport.h"

#include <memory>

using namespace ribbonharness;
using namespace ribbonpagetest;
using controlstest::PumpFor;
using controlstest::PumpPending;

namespace {

TEST(RibbonPageBarQueries, ThePageHasNoBordersNoGripperAndNeverOverflows)
{
    CExtRibbonPage page;
    page.m_cxLeftBorder = 3;
    page.m_cxRightBorder = 4;
    page.m_cyTopBorder = 5;
    page.m_cyBottomBorder = 6;
    page.m_sizeGripper = CSize(8, 10);
    EXPECT_TRUE(page.UpdateBarMetrics());
    EXPECT_EQ(CRect(0, 0, 0, 0), page.GetBorders());
    EXPECT_EQ(CSize(0, 0), page.GetGripperSize());
    EXPECT_FALSE(page.IsContentOverflowing());

    // Made as a bar with a gripper and borders, the client area is the
    // whole window.
    MessageLogWnd host;
    ASSERT_TRUE(host.Create(40));
    CExtRibbonPage created;
    ASSERT_TRUE(CreatePage(created, host));
    created.SetBarStyle(created.GetBarStyle() | CBRS_GRIPPER | CBRS_BORDER_ANY);
    created.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rcWindow;
    CRect rcClient;
    created.GetWindowRect(&rcWindow);
    created.GetClientRect(&rcClient);
    EXPECT_EQ(rcWindow.Size(), rcClient.Size());
    EXPECT_EQ(CRect(0, 0, 0, 0), created.GetBorders());
    created.DestroyWindow();
    host.DestroyWindow();
}

// Which buttons the arrow keys find in line: ribbon buttons below the large
// size and every button of a tool group.
struct InLineCase {
    const char* name;
    bool bRibbonButton;
    int nSize;
    int nParent;  // 0 none, 1 a group, 2 a tool group
    bool bInLine;
};

const InLineCase kInLineCases[] = {
    {"IconOnlyRibbonButton", true, 0, 0, true},
    {"SmallRibbonButton", true, 1, 0, true},
    {"LargeRibbonButton", true, 2, 0, false},
    {"LargeButtonInAGroup", true, 2, 1, false},
    {"SmallButtonInAGroup", true, 1, 1, true},
    {"LargeButtonInAToolGroup", true, 2, 2, true},
    {"PlainBarButton", false, 0, 0, false},
    {"PlainBarButtonInAToolGroup", false, 0, 2, true},
    {"PlainBarButtonInAGroup", false, 0, 1, false},
};

class RibbonPageKeyNavigation : public testing::TestWithParam<InLineCase> {};

TEST_P(RibbonPageKeyNavigation, KeepsInLineWithSmallAndToolGroupButtons)
{
    const InLineCase& c = GetParam();
    CExtRibbonPage page;
    CExtRibbonNode root;
    CExtRibbonNode* pNode = AddCommand(&root, 0x702, _T("Bold"));
    pNode->SetRibbonSize(c.nSize, 0);
    std::unique_ptr<CExtBarButton> pButton(c.bRibbonButton ? new CExtRibbonButton(&page, 0x702)
                                                            : new CExtBarButton(&page, 0x702));
    pButton->SetCmdNodeInitial(pNode);
    pButton->SetCmdNodeActive(pNode);
    CExtRibbonButtonGroup group(&page, 0x703);
    CExtRibbonButtonToolGroup toolGroup(&page, 0x704);
    if (c.nParent == 1)
        group.AppendChildButton(pButton.get());
    else if (c.nParent == 2)
        toolGroup.AppendChildButton(pButton.get());
    for (int nKey : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        EXPECT_EQ(c.bInLine, page.IsKeyNavigationInLine(pButton.get(), nKey)) << nKey;
    EXPECT_FALSE(page.IsKeyNavigationInLine(NULL, VK_LEFT));
}

INSTANTIATE_TEST_SUITE_P(Table, RibbonPageKeyNavigation, testing::ValuesIn(kInLineCases),
                         [](const testing::TestParamInfo<InLineCase>& info) { return info.param.name; });

TEST(RibbonPageHover, ButtonsInsideAToolkitPopupShowHoverWhileNoneOfThemHasAMenuOpen)
{
    CExtPopupBaseWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP | WS_VISIBLE, 40, 40, 600, 200,
                               NULL, NULL));
    MessageLogWnd plain;
    ASSERT_TRUE(plain.Create(60));
    CExtRibbonPage inPopup;
    CExtRibbonPage inPlainWindow;
    ASSERT_TRUE(CreatePage(inPopup, popup, CExtRibbonPage::hostPopup));
    ASSERT_TRUE(CreatePage(inPlainWindow, plain));
    EXPECT_TRUE(inPopup.OnQueryHoverWhileMenuTracking());
    EXPECT_FALSE(inPlainWindow.OnQueryHoverWhileMenuTracking());
    // A button of the page tracks its menu.
    inPopup.m_nTrackingButtonIndex = 0;
    EXPECT_FALSE(inPopup.OnQueryHoverWhileMenuTracking());
    inPopup.m_nTrackingButtonIndex = -1;
    CExtRibbonPage windowless;
    EXPECT_FALSE(windowless.OnQueryHoverWhileMenuTracking());
    inPopup.DestroyWindow();
    inPlainWindow.DestroyWindow();
    plain.DestroyWindow();
    popup.DestroyWindow();
}

// ---- the MDI child's buttons ----

// A root with the MDI child's buttons at the right end of the tab row, and
// one tab with a group of one button.
std::unique_ptr<CExtRibbonNode> BuildMdiTree(bool bWithMdiButtons)
{
    std::unique_ptr<CExtRibbonNode> pRoot(new CExtRibbonNode(0, 0, NULL, 0, _T("Ribbon")));
    CExtRibbonNodeRightButtonsCollection* pRight =
        AddNode<CExtRibbonNodeRightButtonsCollection>(pRoot.get(), (CExtCustomizeCmdTreeNode*)NULL);
    AddCommand(pRight, 0x7A0, _T("Help"));
    if (bWithMdiButtons)
        AddNode<CExtRibbonNodeMdiRightButtons>(pRight, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0);
    CExtRibbonNodeTabPageCollection* pTabs =
        AddNode<CExtRibbonNodeTabPageCollection>(pRoot.get(), (CExtCustomizeCmdTreeNode*)NULL);
    CExtRibbonNodeTabPage* pPage =
        AddNode<CExtRibbonNodeTabPage>(pTabs, 0x7A1u, (CExtCustomizeCmdTreeNode*)NULL, _T("Home"), (DWORD)0);
    pTabs->SetSelectedPageIndex(0);
    CExtRibbonNodeGroup* pGroup = AddNode<CExtRibbonNodeGroup>(pPage, 0x7A2u, (CExtCustomizeCmdTreeNode*)NULL,
                                                              (DWORD)0, _T("Edit"), (DWORD)0);
    AddCommand(pGroup, 0x7A3, _T("Cut"));
    return pRoot;
}

bool IsShown(CExtBarButton* pButton)
{
    return pButton->IsVisible() && (pButton->GetStyle() & CExtBarButton::styleHidden) == 0;
}

class RibbonPageMdiButtons : public testing::Test {
protected:
    std::unique_ptr<CExtRibbonNode> m_pRoot = BuildMdiTree(true);
    menubartest::CMdiTestFrame* m_pFrame = NULL;
    CExtRibbonPage m_page;

    void SetUp() override
    {
        m_pFrame = new menubartest::CMdiTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(20, 20, 720, 520), false));
        ASSERT_TRUE(m_pFrame->DockMenuBar(m_page));
        ASSERT_TRUE(m_page.SetButtonsFromNode(m_pRoot.get()));
        m_pFrame->RecalcLayout();
        PumpPending();
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpFor(10);
    }
    CExtBarMdiRightButton* MdiButtons()
    {
        const int nCount = m_page.GetRightButtonCount();
        return nCount > 0 ? DYNAMIC_DOWNCAST(CExtBarMdiRightButton, m_page.GetRightButton(nCount - 1)) : NULL;
    }
};

TEST_F(RibbonPageMdiButtons, ShowWhileTheActiveChildIsMaximizedAndFollowIt)
{
    CExtBarMdiRightButton* pButtons = MdiButtons();
    ASSERT_NE(nullptr, pButtons);
    EXPECT_FALSE(IsShown(pButtons));

    menubartest::CTestMdiChild* pFirst = m_pFrame->AddChild(L"First");
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(m_page.UpdateMdiDocButtons(false));
    EXPECT_FALSE(IsShown(pButtons));

    pFirst->MDIMaximize();
    PumpPending();
    EXPECT_TRUE(m_page.UpdateMdiDocButtons(false));
    EXPECT_TRUE(IsShown(pButtons));
    EXPECT_EQ(pFirst->m_hWnd, pButtons->m_hWndMdiChild);

    // A second child takes the maximized state over; the buttons follow.
    menubartest::CTestMdiChild* pSecond = m_pFrame->AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    m_pFrame->MDIActivate(pSecond);
    PumpPending();
    m_page.UpdateMdiDocButtons(false);
    EXPECT_EQ(pSecond->m_hWnd, pButtons->m_hWndMdiChild);

    pSecond->MDIRestore();
    PumpPending();
    EXPECT_TRUE(m_page.UpdateMdiDocButtons(true));
    EXPECT_FALSE(IsShown(pButtons));
    EXPECT_NE(0u, pButtons->GetStyle() & CExtBarButton::styleHidden);
}

TEST_F(RibbonPageMdiButtons, TheMenuBarsSynchronizationAsksThePage)
{
    CExtBarMdiRightButton* pButtons = MdiButtons();
    ASSERT_NE(nullptr, pButtons);
    menubartest::CTestMdiChild* pChild = m_pFrame->AddChild(L"Maximized", WS_CHILD | WS_VISIBLE |
                                                                            WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    ASSERT_NE(nullptr, pChild);
    m_page.OnActiveMdiChildChanged();
    m_page.SyncMdiButtons(false);
    EXPECT_TRUE(IsShown(pButtons));
    // The page keeps its own buttons: the menu bar's document button and a
    // second set of MDI buttons never join them.
    int nMdiButtons = 0;
    for (int i = 0; i < m_page.GetButtonsCount(); i++)
        nMdiButtons += m_page.GetButton(i)->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) ? 1 : 0;
    EXPECT_EQ(1, nMdiButtons);
}

TEST(RibbonPageMdiButtonsElsewhere, WithoutMdiButtonsNothingChangesAndOtherFramesAnswerTrue)
{
    std::unique_ptr<CExtRibbonNode> pRoot = BuildMdiTree(false);
    menubartest::CMdiTestFrame* pFrame = new menubartest::CMdiTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(20, 20, 720, 520), false));
    CExtRibbonPage page;
    ASSERT_TRUE(pFrame->DockMenuBar(page));
    ASSERT_TRUE(page.SetButtonsFromNode(pRoot.get()));
    menubartest::CTestMdiChild* pChild = pFrame->AddChild(L"Child");
    ASSERT_NE(nullptr, pChild);
    pChild->MDIMaximize();
    PumpPending();
    EXPECT_FALSE(page.UpdateMdiDocButtons(false));
    ASSERT_EQ(1, page.GetRightButtonCount());
    EXPECT_TRUE(IsShown(page.GetRightButton(0)));
    pFrame->DestroyWindow();
    PumpFor(10);

    MessageLogWnd host;
    ASSERT_TRUE(host.Create(40));
    CExtRibbonPage plain;
    ASSERT_TRUE(CreatePage(plain, host));
    EXPECT_TRUE(plain.UpdateMdiDocButtons(true));
    CExtRibbonPage windowless;
    EXPECT_TRUE(windowless.UpdateMdiDocButtons(false));
    plain.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
