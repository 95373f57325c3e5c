// Test runs alone: it opens a colour popup from a toolbar button, which takes the mouse capture.
//
// The colour popup a colour button opens, or puts into another popup (the
// chevron's menu): what it is told about the button (notify value, its two
// items and their texts, default and current colours, command node, source
// bar), and the command item a docked button with a command node becomes.
#include <gtest/gtest.h>

#include "ExtBarColorButton.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ToolbarTestFrame.h"
#include "menus/MenuTestSupport.h"

using namespace bartest;

namespace {

// One host frame serves the whole suite, while each test gets a new colour button at index 0 of
// its bar.
class ColorButtonPopup : public ::testing::Test {
protected:
    static CToolbarTestFrame* s_pHost;
    static void SetUpTestSuite() { s_pHost = NewToolbarHost(CRect(120, 140, 760, 400)); }
    static void TearDownTestSuite()
    {
        // The frame may already be gone, and then DestroyWindow must not be called on it.
        if (s_pHost != NULL && ::IsWindow(s_pHost->GetSafeHwnd()))
            s_pHost->DestroyWindow();
        s_pHost = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pHost, nullptr);
        // The two colours, the two texts and the two item flags all differ from each other, so
        // values passed on in the wrong order would be noticed.
        m_pButton = new CExtBarColorButton(Bar(), kCmdFirst + 2, 0, RGB(10, 20, 30), RGB(200, 100, 50), 0x1234,
                                           true, false, L"Automatic", L"More...", CExtBarColorButton::iconKindSquare);
        ASSERT_TRUE(Bar()->InsertButtonObject(0, m_pButton, false));
        s_pHost->LayoutNow();
    }
    void TearDown() override
    {
        // The popup was opened by the button, so it is closed first, then pending messages run and
        // tracking ends. Only after that is the button removed.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(30);
        CExtToolControlBar::CancelAllTracking();
        Bar()->RemoveButton(Bar()->GetButtonIndex(m_pButton), false);
        s_pHost->LayoutNow();
    }
    static CExtToolControlBar* Bar() { return s_pHost->m_pToolBar; }
    // Checks what the button told its colour popup.
    void ExpectConfigured(const CExtPopupColorMenuWnd* pPopup, CExtCustomizeCmdTreeNode* pNode)
    {
        EXPECT_EQ(0x1234, pPopup->m_lParamCookie);
        EXPECT_TRUE(pPopup->m_bEnableBtnColorDefault);
        EXPECT_FALSE(pPopup->m_bEnableBtnColorCustom);
        EXPECT_EQ(RGB(10, 20, 30), pPopup->m_clrDefault);
        EXPECT_EQ(RGB(200, 100, 50), pPopup->m_clrInitial);
        EXPECT_EQ(CString(L"Automatic"), pPopup->m_sBtnTextColorDefault);
        EXPECT_EQ(CString(L"More..."), pPopup->m_sBtnTextColorCustom);
        // NULL when the button has no command node, as in both tests that call this.
        EXPECT_EQ(pNode, pPopup->m_pNode);
    }

    // As a member it lives from before SetUp until after TearDown, so it also covers the closing
    // of the popup.
    popupmenutest::QuietMenuOpening m_quiet;
    CExtBarColorButton* m_pButton = NULL;
};
CToolbarTestFrame* ColorButtonPopup::s_pHost = NULL;

TEST_F(ColorButtonPopup, OpeningTellsThePopupTheButtonsColoursItemsAndBar)
{
    // Called directly at the button's centre, so no real pointer is needed.
    m_pButton->OnTrackPopup(m_pButton->GetRect().CenterPoint(), false, false);
    // The popup need not be tracked yet when the call returns, so messages are pumped for a
    // limited time until it is.
    ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500));
    CExtPopupColorMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, CExtPopupMenuWnd::GetTrackedMenu());
    ASSERT_NE(nullptr, pPopup);
    ExpectConfigured(pPopup, NULL);
    EXPECT_EQ(Bar()->GetSafeHwnd(), pPopup->m_hWndSourceBar);
    // Index 0 is where SetUp inserted the button.
    EXPECT_EQ(0, Bar()->m_nTrackingButtonIndex);
    EXPECT_EQ(m_pButton, CExtBarButton::g_pTrackedMenuButton);
}

// Without a node the item has to carry everything itself, so it holds a colour popup that is told
// the same values as an opened one.
TEST_F(ColorButtonPopup, WithoutANodeItGoesIntoAPopupAsAConfiguredColourSubmenu)
{
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd()));
    pMenu->SetTrackFlags(0x10000);
    ASSERT_TRUE(m_pButton->PutToPopupMenu(pMenu));
    ASSERT_EQ(1, pMenu->GetItemCount());
    EXPECT_TRUE(pMenu->GetItemData(0).IsPopup());
    EXPECT_EQ(CString(L"&Save"), pMenu->GetItemText(0)); // the command's menu text
    // The same flag bit must be clear for the plain command item in the next test.
    EXPECT_NE(0, pMenu->GetItemData(0).m_nFlags3 & 0x8);
    CExtPopupColorMenuWnd* pSub = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, pMenu->GetItemSubMenu(0));
    ASSERT_NE(nullptr, pSub);
    ExpectConfigured(pSub, NULL);
    // The menu was never tracked, so the test deletes it; pSub must not be used afterwards.
    delete pMenu;
}

// With a node the same button becomes a plain command item instead of a submenu.
TEST_F(ColorButtonPopup, DockedWithANodeItGoesIntoAPopupAsTheNodesCommand)
{
    // A local root that has to live longer than the button's use of the node below it.
    CExtCustomizeCmdTreeNode root;
    CExtCustomizeCmdTreeNode* pNode = new CExtCustomizeCmdTreeNode(kCmdFirst + 2, kCmdFirst + 2, &root);
    m_pButton->SetCmdNodeActive(pNode);
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd()));
    ASSERT_TRUE(m_pButton->PutToPopupMenu(pMenu));
    ASSERT_EQ(1, pMenu->GetItemCount());
    EXPECT_FALSE(pMenu->GetItemData(0).IsPopup());
    EXPECT_EQ(UINT(kCmdFirst + 2), pMenu->GetItemCommandId(0));
    // The item points to the very node set on the button, not to a copy.
    EXPECT_EQ(pNode, pMenu->GetItemData(0).m_pCmdNode);
    EXPECT_EQ(0, pMenu->GetItemData(0).m_nFlags3 & 0x8);
    delete pMenu;
    // The button lives until TearDown, but the root ends with this test, so the button must let go
    // of the node first.
    m_pButton->SetCmdNodeActive(NULL);
}

} // namespace
