// Test runs alone: it clicks toolbar buttons and menu items with SendInput.
//
// Menus opened from a toolbar with real clicks: the chevron's popup lists
// exactly the buttons that do not fit and choosing one delivers its
// command to the frame; it ends with the frame's panels list, which goes
// when the frame has no bar to list. A second press on the button whose
// menu is open closes the menu and does not open it again.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtPopupMenuWnd.h"
#include "ToolbarTestFrame.h"
#include "menus/MenuTestSupport.h"

#include <vector>

using namespace bartest;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

const CPoint kFarAway(900, 700);

class ToolbarMenuInput : public ::testing::Test {
protected:
    static CToolbarTestFrame* s_pHost;
    static void SetUpTestSuite()
    {
        // New Open Save | Cut Copy Paste Undo Redo Print Help
        const UINT ids[] = {kCmdFirst,     kCmdFirst + 1, kCmdFirst + 2, 0,             kCmdFirst + 3, kCmdFirst + 4,
                            kCmdFirst + 5, kCmdFirst + 6, kCmdFirst + 7, kCmdFirst + 8, kCmdFirst + 9};
        s_pHost = NewToolbarHost(CRect(100, 100, 740, 360), NULL, ids, (int)(sizeof ids / sizeof ids[0]));
    }
    static void TearDownTestSuite()
    {
        if (s_pHost != NULL && ::IsWindow(s_pHost->GetSafeHwnd()))
            s_pHost->DestroyWindow();
        s_pHost = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pHost, nullptr);
        MoveTo(kFarAway);
        s_pHost->ResizeTo(640, 260);
        s_pHost->ResetSpy();
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            LeftUp(kFarAway);
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(30);
        CExtToolControlBar::CancelAllTracking();
        MoveTo(kFarAway);
        PumpFor(20);
    }
    static CExtToolControlBar* Bar() { return s_pHost->m_pToolBar; }
    static void ClickAt(CPoint pt)
    {
        MoveTo(pt);
        LeftDown(pt);
        LeftUp(pt);
    }
    popupmenutest::QuietMenuOpening m_quiet;
};
CToolbarTestFrame* ToolbarMenuInput::s_pHost = NULL;

TEST_F(ToolbarMenuInput, ChevronListsTheHiddenButtonsAndChoosingOneDeliversItsCommand)
{
    s_pHost->ResizeTo(190, 260);
    CExtBarContentExpandButton* pChevron = Bar()->GetContentExpandButton();
    ASSERT_NE(nullptr, pChevron);
    std::vector<UINT> hidden;
    for (INT_PTR i = 0; i < pChevron->m_arrHiddenButtons.GetSize(); i++) {
        if (!pChevron->m_arrHiddenButtons[i]->IsSeparator())
            hidden.push_back(pChevron->m_arrHiddenButtons[i]->GetCmdID(false));
    }
    ASSERT_GE(hidden.size(), 3u);
    EXPECT_EQ(kCmdLast, hidden.back());

    ClickAt(s_pHost->ButtonScreenRect(Bar()->GetButtonsCount() - 1).CenterPoint());
    ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500));
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
    ASSERT_NE(nullptr, pMenu);
    ASSERT_GT(pMenu->GetItemCount(), 0);
    EXPECT_FALSE(pMenu->GetItemData(0).IsSeparator());
    // The command items are exactly the hidden buttons, in bar order.
    std::vector<UINT> listed;
    int nItemOfLast = -1;
    for (int i = 0; i < pMenu->GetItemCount(); i++) {
        const UINT nID = pMenu->GetItemCommandId(i);
        if (nID >= kCmdFirst && nID <= kCmdLast && pMenu->GetItemSubMenu(i) == NULL) {
            listed.push_back(nID);
            if (nID == kCmdLast - 1)
                nItemOfLast = i;
        }
    }
    EXPECT_EQ(hidden, listed);
    ASSERT_GE(nItemOfLast, 0);

    // Choose "Print" with a click on its item.
    PumpFor(50);
    CRect rcItem = pMenu->GetItemRect(nItemOfLast);
    ASSERT_FALSE(rcItem.IsRectEmpty());
    ::MapWindowPoints(pMenu->GetSafeHwnd(), NULL, (LPPOINT)&rcItem, 2);
    ClickAt(rcItem.CenterPoint());
    EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1500));
    PumpFor(50);
    EXPECT_EQ(std::vector<UINT>{kCmdLast - 1}, s_pHost->m_commands);
}

namespace {
// The index of the open menu's item with the text, -1 without one.
int FindItemByText(CExtPopupMenuWnd* pMenu, LPCTSTR lpszText)
{
    for (int i = 0; i < pMenu->GetItemCount(); i++) {
        if (pMenu->GetItemText(i) == lpszText)
            return i;
    }
    return -1;
}
} // namespace

TEST_F(ToolbarMenuInput, ChevronMenuEndsWithThePanelsListOnlyWhileTheFrameHasBarsToList)
{
    s_pHost->ResizeTo(190, 260);
    const CPoint ptChevron = s_pHost->ButtonScreenRect(Bar()->GetButtonsCount() - 1).CenterPoint();
    ClickAt(ptChevron);
    ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500));
    CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
    ASSERT_NE(nullptr, pMenu);
    // Buttons, a separator, then the submenu of the frame's bars, which
    // lists this toolbar by its window text.
    const int nPanels = FindItemByText(pMenu, L"&Show or Hide Panels");
    ASSERT_GE(nPanels, 1);
    EXPECT_EQ(pMenu->GetItemCount() - 1, nPanels);
    EXPECT_TRUE(pMenu->GetItemData(nPanels - 1).IsSeparator());
    CExtPopupMenuWnd* pPanels = pMenu->GetItemSubMenu(nPanels);
    ASSERT_NE(nullptr, pPanels);
    EXPECT_GE(FindItemByText(pPanels, L"Test Toolbar"), 0);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(30);
    CExtToolControlBar::CancelAllTracking();
    MoveTo(kFarAway);
    PumpFor(20);

    // A bar without a window text is not listed: with no bar to list the
    // submenu item goes, the hidden buttons stay.
    CString strOld;
    Bar()->GetWindowText(strOld);
    Bar()->SetWindowText(L"");
    ClickAt(ptChevron);
    const bool bOpened = PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500);
    pMenu = CExtPopupMenuWnd::GetTrackedMenu();
    if (bOpened && pMenu != NULL) {
        EXPECT_EQ(-1, FindItemByText(pMenu, L"&Show or Hide Panels"));
        EXPECT_GT(pMenu->GetItemCount(), 0);
        EXPECT_FALSE(pMenu->GetItemData(0).IsSeparator());
    } else {
        ADD_FAILURE() << "the chevron's menu did not open";
    }
    Bar()->SetWindowText(strOld);
}

// Gives a button a drop-down menu (whole button, or its separated arrow)
// for one test and takes it away again.
class ButtonMenu {
public:
    ButtonMenu(CToolbarTestFrame* pHost, int nButton, bool bSeparated) : m_pHost(pHost), m_nButton(nButton)
    {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuW(hPopup, MF_STRING, kCmdFirst + 5, L"&Paste");
        ::AppendMenuW(hPopup, MF_STRING, kCmdFirst + 6, L"&Undo");
        HMENU hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hPopup, L"&Edit");
        CExtBarButton* pButton = Button();
        pButton->SetMenu(hMenu, true, true);
        pButton->SetSeparatedDropDown(bSeparated);
        m_pHost->LayoutNow();
    }
    ~ButtonMenu()
    {
        CExtBarButton* pButton = Button();
        pButton->SetSeparatedDropDown(false);
        pButton->SetMenu(NULL);
        m_pHost->LayoutNow();
    }
    ButtonMenu(const ButtonMenu&) = delete;
    ButtonMenu& operator=(const ButtonMenu&) = delete;
    CExtBarButton* Button() const { return m_pHost->m_pToolBar->GetButton(m_nButton); }
    // Where a press opens the menu: the arrow of a separated drop-down,
    // else the button's middle.
    CPoint OpenPoint() const
    {
        CExtBarButton* pButton = Button();
        CRect rc = pButton->IsSeparatedDropDown() ? pButton->GetDropDownRect() : pButton->GetRect();
        m_pHost->m_pToolBar->ClientToScreen(&rc);
        return rc.CenterPoint();
    }

private:
    CToolbarTestFrame* m_pHost;
    int m_nButton;
};

TEST_F(ToolbarMenuInput, ASecondPressOnTheButtonOfAnOpenMenuClosesItWithoutReopening)
{
    for (const bool bSeparated : {false, true}) {
        SCOPED_TRACE(bSeparated ? "separated drop-down" : "whole button");
        ButtonMenu menu(s_pHost, 1, bSeparated);
        const CPoint pt = menu.OpenPoint();
        ClickAt(pt);
        ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500));
        EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);
        EXPECT_EQ(1, Bar()->m_nTrackingButtonIndex);
        PumpFor(40);
        // The second press closes the menu; its release opens nothing.
        LeftDown(pt);
        EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
        LeftUp(pt);
        PumpFor(150);
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
        EXPECT_EQ(-1, Bar()->m_nTrackingButtonIndex);
        EXPECT_EQ(0u, menu.Button()->GetStyle() & CExtBarButton::stylePressed);
        EXPECT_TRUE(s_pHost->m_commands.empty());
        // A third click opens it again.
        ClickAt(pt);
        EXPECT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }, 1500));
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(30);
        CExtToolControlBar::CancelAllTracking();
        MoveTo(kFarAway);
        PumpFor(20);
    }
}

} // namespace
