// Test runs alone: it clicks the ribbon bar's buttons with the real pointer
// and reads the menus they open (the menus close when another program takes
// the activation).
//
// The ribbon bar's menus opened by clicks: the file button opens the file
// menu, the quick access overflow button the quick access menu, a gallery
// button its gallery popup; a second click on the button closes its menu
// for good, soon after the first (a double click) or later; an item chosen
// with the pointer reaches the frame.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonInputTestSupport.h"
#include "RibbonTestPaintManager.h"
#include "menus/MenuTestSupport.h"

#include <functional>
#include <string>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

// The menu a button of the bar opens, tracked by the menu site.
CExtPopupMenuWnd* TrackedMenu()
{
    CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    CExtPopupMenuWnd* pMenu = site.IsEmpty() ? NULL : site.GetTopMenu();
    return pMenu != NULL && pMenu->GetSafeHwnd() != NULL && ::IsWindowVisible(pMenu->GetSafeHwnd()) ? pMenu : NULL;
}

class RibbonBarMenusByClicks : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CCommandHandlingFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(0, 0, 1200, 400)));
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
    }
    void TearDown() override
    {
        MoveTo(CPoint(1000, 700));
        CloseEveryMenu();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }
    CExtBarButton* QuickAccessExpandButton()
    {
        for (int i = 0; i < Bar().GetButtonsCount(); i++)
            if (Bar().GetButton(i)->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)))
                return Bar().GetButton(i);
        return NULL;
    }
    // Clicks the button and answers whether the menu opened.
    bool ClickOpens(CExtBarButton& button)
    {
        QuietMenuOpening quiet;
        const CPoint pt = ButtonCentre(Bar(), button);
        MoveTo(pt);
        PumpFor(30);
        Click(pt);
        return PumpUntil([] { return TrackedMenu() != NULL; });
    }

    RibbonTestPaintManagerScope m_pm;
    CCommandHandlingFrame* m_pFrame = NULL;
};

// The screen point at the centre of a menu item.
CPoint ItemCentre(CExtPopupMenuWnd& menu, int nIndex)
{
    const CPoint pt = menu.GetItemRect(nIndex).CenterPoint();
    return ScreenPoint(menu.GetSafeHwnd(), pt.x, pt.y);
}

int IndexOfCommand(CExtPopupMenuWnd& menu, UINT nCmdId)
{
    for (int i = 0; i < menu.GetItemCount(); i++)
        if (menu.GetItemData(i).m_nCmdID == nCmdId)
            return i;
    return -1;
}

TEST_F(RibbonBarMenusByClicks, TheFileButtonOpensTheFileMenuWhoseItemReachesTheFrame)
{
    CExtRibbonButtonFile* pFile = Bar().GetFileButton();
    ASSERT_NE(nullptr, pFile);
    ASSERT_TRUE(ClickOpens(*pFile));
    CExtRibbonGalleryPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, TrackedMenu());
    ASSERT_NE(nullptr, pMenu);
    EXPECT_TRUE(pMenu->IsFileMenuLayout());
    EXPECT_EQ((CExtBarButton*)pFile, CExtBarButton::g_pTrackedMenuButton);
    EXPECT_TRUE(pFile->IsPressed());
    ASSERT_EQ(4, pMenu->GetItemCount());
    const UINT ids[4] = {idFileNew, idFileOpen, idFileSave, idFileExit};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ids[i], pMenu->GetItemData(i).m_nCmdID) << i;
    // Below the button.
    CRect rcMenu, rcButton = pFile->GetRect();
    pMenu->GetWindowRect(&rcMenu);
    Bar().ClientToScreen(&rcButton);
    EXPECT_GE(rcMenu.top, rcButton.bottom - 1);
    // "Open" chosen with the pointer.
    const CPoint ptOpen = ItemCentre(*pMenu, 1);
    MoveTo(ptOpen);
    PumpFor(50);
    Click(ptOpen);
    PumpUntil([&] { return !m_pFrame->m_commands.empty(); });
    EXPECT_EQ(std::vector<UINT>{idFileOpen}, m_pFrame->m_commands);
    PumpUntil([] { return TrackedMenu() == NULL; });
    EXPECT_EQ(nullptr, TrackedMenu());
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
    EXPECT_FALSE(pFile->IsPressed());
}

TEST_F(RibbonBarMenusByClicks, TheOverflowButtonOpensTheQuickAccessMenuWhosePlacementItemMovesTheToolbar)
{
    CExtBarButton* pExpand = Bar().GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    ASSERT_TRUE(Bar().IsQatbAboveRibbon());
    ASSERT_TRUE(ClickOpens(*pExpand));
    CExtPopupMenuWnd* pMenu = TrackedMenu();
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(CString(L"Customize Quick Access Toolbar"), pMenu->GetMenuCaption());
    const UINT ids[5] = {30513, 30514, 30515, 0, 30522};
    ASSERT_EQ(5, pMenu->GetItemCount());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(ids[i], pMenu->GetItemData(i).m_nCmdID) << i;
    EXPECT_EQ(pExpand, CExtBarButton::g_pTrackedMenuButton);
    // "Place Quick Access Toolbar below the Ribbon" chosen with the pointer:
    // the bar takes the command and moves the toolbar.
    const int nBelow = IndexOfCommand(*pMenu, 30515);
    ASSERT_LE(0, nBelow);
    const CPoint ptBelow = ItemCentre(*pMenu, nBelow);
    MoveTo(ptBelow);
    PumpFor(50);
    Click(ptBelow);
    PumpUntil([&] { return !Bar().IsQatbAboveRibbon(); });
    EXPECT_FALSE(Bar().IsQatbAboveRibbon());
    PumpUntil([] { return TrackedMenu() == NULL; });
    EXPECT_EQ(nullptr, TrackedMenu());
    EXPECT_TRUE(m_pFrame->m_commands.empty()) << "the bar's own command";
}

// A second click on the button whose menu is open closes the menu, and
// neither the bar's handling of that click (a double click when it comes
// soon) nor its release opens it again.
TEST_F(RibbonBarMenusByClicks, ASecondClickOnTheButtonClosesItsMenuForGood)
{
    const struct {
        const char* strButton;
        std::function<CExtBarButton*(CRibbonTestBar&)> button;
    } buttons[] = {
        {"file button", [](CRibbonTestBar& bar) -> CExtBarButton* { return bar.GetFileButton(); }},
        {"overflow button", [](CRibbonTestBar& bar) -> CExtBarButton* { return bar.GetQatbExpandButton(); }},
        {"gallery button", [](CRibbonTestBar& bar) { return FindBarButton(bar, idShapesGallery); }},
    };
    const struct {
        const char* strSecondClick;
        DWORD dwPause;
    } clicks[] = {
        {"at once (a double click)", 0},
        {"after the double-click time", ::GetDoubleClickTime() + 100},
    };
    for (const auto& b : buttons) {
        for (const auto& c : clicks) {
            SCOPED_TRACE(std::string(b.strButton) + ", " + c.strSecondClick);
            CExtBarButton* pButton = b.button(Bar());
            ASSERT_NE(nullptr, pButton);
            ASSERT_TRUE(ClickOpens(*pButton));
            PumpFor(c.dwPause);
            const CPoint pt = ButtonCentre(Bar(), *pButton);
            LeftDown(pt);
            PumpUntil([] { return TrackedMenu() == NULL; });
            EXPECT_EQ(nullptr, TrackedMenu()) << "the press closed it";
            LeftUp(pt);
            PumpFor(150);
            EXPECT_EQ(nullptr, TrackedMenu()) << "nothing opened again";
            EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
            EXPECT_FALSE(pButton->IsPressed());
            CloseEveryMenu();
            WaitOutDoubleClick();
        }
    }
}

}  // namespace
