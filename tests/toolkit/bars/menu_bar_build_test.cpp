// Test runs alone: its leak rounds open every menu of the bar on the screen;
// beside other programs' windows the counts grew (seen only in parallel
// runs).
#include <gtest/gtest.h>

#include "MenuBarTestFrame.h"
#include "ToolkitTestIds.h"

using namespace menubartest;

namespace {

// Tests that share one frame with a menu bar of five items. A test that changes the bar's buttons
// or the frame's command rules must put them back, because SetUp closes open menus and resets
// nothing else.
class MenuBarBuild : public ::testing::Test {
protected:
    static CMenuBarTestFrame* s_pFrame;

    static void SetUpTestSuite()
    {
        s_pFrame = new CMenuBarTestFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(40, 40, 640, 300), true, true, WS_POPUP, true));
    }
    static void TearDownTestSuite()
    {
        CloseMenus();
        // Destroying the window also deletes the MFC frame object, so no delete follows.
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
    }
    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        CloseMenus();
    }
    CCountingMenuBar& Bar() { return s_pFrame->m_wndMenuBar; }
};

CMenuBarTestFrame* MenuBarBuild::s_pFrame = NULL;

// A frame of its own for a test that needs one (destroyed at scope end).
struct OwnFrame {
    CMenuBarTestFrame* p = new CMenuBarTestFrame;
    // A frame with a window deletes itself when that window is destroyed; one that never got a
    // window has to be deleted here. This also runs when an ASSERT leaves the test early.
    ~OwnFrame()
    {
        if (::IsWindow(p->GetSafeHwnd()))
            p->DestroyWindow();
        else
            delete p;
        PumpPending();
    }
};

TEST_F(MenuBarBuild, TakesTheFrameMenuAsOneButtonPerItem)
{
    EXPECT_EQ(NULL, ::GetMenu(s_pFrame->m_hWnd));
    ASSERT_EQ(5, Bar().GetButtonsCount());
    const wchar_t* texts[] = {L"&File", L"&Edit", L"&View", L"&Help", L"&Direct"};
    for (int i = 0; i < 5; i++) {
        CExtBarButton* pButton = Bar().GetButton(i);
        ASSERT_NE(pButton, nullptr);
        EXPECT_STREQ(texts[i], pButton->GetText()) << i;
    }
    // Popups get temporary commands counted down from 0xFFFE.
    for (int i = 0; i < 4; i++) {
        CExtBarButton* pButton = Bar().GetButton(i);
        const UINT nID = pButton->GetCmdID(false);
        EXPECT_GE(nID, 0xF000u) << i;
        EXPECT_LE(nID, 0xFFFEu) << i;
        if (i > 0) {
            // The numbers must fall strictly from left to right, so no two popups share a command.
            EXPECT_LT(nID, Bar().GetButton(i - 1)->GetCmdID(false));
        }
        CExtCmdItem* pCmd = g_CmdManager->GetCommand(kMenuBarProfile, nID);
        ASSERT_NE(pCmd, nullptr) << i;
        // Both bits of the mask, 0x40 and 0x10, must be set; the other state bits are left out of
        // the comparison.
        EXPECT_EQ(0x50u, pCmd->m_dwStateFlags & 0x50u) << i;
        EXPECT_NE(nullptr, pButton->GetMenu()) << i;
    }
    EXPECT_EQ(0xFFFEu, Bar().GetButton(0)->GetCmdID(false));
}

TEST_F(MenuBarBuild, UnregisteredPlainItemGetsItsOwnTextAndId)
{
    // The fifth item has no popup. It keeps the command ID from the menu instead of a temporary
    // one, and its command takes its text from the menu item.
    CExtBarButton* pButton = Bar().GetButton(4);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ((UINT)kCmdUnregistered, pButton->GetCmdID(false));
    EXPECT_EQ(nullptr, pButton->GetMenu());
    CExtCmdItem* pCmd = g_CmdManager->GetCommand(kMenuBarProfile, kCmdUnregistered);
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(L"&Direct", pCmd->m_sToolbarText);
}

TEST_F(MenuBarBuild, DefaultButtonSizeIsTwentyTwoByNineteenWhenDockedAtTheTop)
{
    EXPECT_TRUE(Bar().IsDockedHorizontally());
    EXPECT_EQ(CSize(22, 19), Bar().GetDefaultButtonSize());
}

TEST_F(MenuBarBuild, OptionBytesStartAsDocumented)
{
    // The mask 0xCF leaves bits 4 and 5 unchecked, and the MDI bit is taken out first. Of the
    // rest, 0xCC wants bits 2, 3, 6 and 7 set and bits 0 and 1 clear.
    EXPECT_EQ(0xCC, Bar().m_nMenuBarOptions & ~CExtMenuControlBar::optionMdiSupport & 0xCF);
    // Looks at bits 0, 1 and 3 only: the first two set, the third clear.
    EXPECT_EQ(0x03, Bar().m_nMenuBarOptions2 & 0x0B);
    EXPECT_TRUE(Bar().IsMenuBar());
    EXPECT_TRUE(Bar().IsContentOverflowing());
    EXPECT_FALSE(Bar().IsMdiSupportEnabled());
}

TEST_F(MenuBarBuild, BurstOfRebuildRequestsGivesOneRebuild)
{
    // Clears out older requests, so that the count below belongs to this burst alone.
    PumpPending();
    const int nBefore = Bar().m_nRebuilds;
    for (int i = 0; i < 6; i++)
        Bar().ScheduleMenuBarUpdate();
    // The requests only leave this flag set; the rebuild itself waits for the message loop. The
    // flag must be clear again afterwards.
    EXPECT_NE(0, Bar().m_nMenuBarOptions & CExtMenuControlBar::optionRebuildPending);
    EXPECT_EQ(nBefore, Bar().m_nRebuilds);
    PumpPending();
    EXPECT_EQ(nBefore + 1, Bar().m_nRebuilds);
    EXPECT_EQ(0, Bar().m_nMenuBarOptions & CExtMenuControlBar::optionRebuildPending);
    EXPECT_EQ(5, Bar().GetButtonsCount());
    // The rebuild replaced the temporary commands: still counted from the top.
    EXPECT_EQ(0xFFFEu, Bar().GetButton(0)->GetCmdID(false));
}

TEST_F(MenuBarBuild, MenuSetOnTheFrameIsTakenAwayAgain)
{
    // SetMenu does not hand the menu over to the bar, and taking it off the frame does not destroy
    // it, so the test destroys it at the end.
    HMENU hNew = CreateTestMenu();
    ::SetMenu(s_pFrame->m_hWnd, hNew);
    PumpPending();
    EXPECT_EQ(NULL, ::GetMenu(s_pFrame->m_hWnd));
    EXPECT_EQ(5, Bar().GetButtonsCount());
    ::DestroyMenu(hNew);
}

TEST_F(MenuBarBuild, NextVisibleButtonWrapsAndReturnsTheStartWhenAllAreHidden)
{
    // With five buttons, a step forward from 0 gives 1, a step back from 0 wraps to 4, and a step
    // forward from 4 wraps to 0.
    EXPECT_EQ(1, Bar().GetNextVisibleButtonIndex(0, true, false));
    EXPECT_EQ(4, Bar().GetNextVisibleButtonIndex(0, false, false));
    EXPECT_EQ(0, Bar().GetNextVisibleButtonIndex(4, true, false));
    for (int i = 0; i < Bar().GetButtonsCount(); i++)
        Bar().GetButton(i)->ModifyStyle(CExtBarButton::styleHidden, 0);
    // With every button hidden the search must still end, after one round, and give back the index
    // it started from.
    EXPECT_EQ(2, Bar().GetNextVisibleButtonIndex(2, true, true));
    EXPECT_EQ(2, Bar().GetNextVisibleButtonIndex(2, false, false));
    for (int i = 0; i < Bar().GetButtonsCount(); i++)
        Bar().GetButton(i)->ModifyStyle(0, CExtBarButton::styleHidden);
}

TEST_F(MenuBarBuild, MdiWindowPopupNameIsTrimmedAndLosesItsAmpersands)
{
    Bar().SetMdiWindowPopupName(L"  &Win&dow \t");
    // The outer spaces and the tab go, and so do both ampersands, including the one inside the
    // word. NULL is accepted below and gives an empty name.
    EXPECT_STREQ(L"Window", Bar().GetMdiWindowPopupName());
    Bar().SetMdiWindowPopupName(NULL);
    EXPECT_STREQ(L"", Bar().GetMdiWindowPopupName());
}

TEST_F(MenuBarBuild, CommandUpdateShowsInTheOpenedMenu)
{
    // The rules are set before the menu opens, so that the command update for its items finds
    // them.
    s_pFrame->m_rules[kCmdGrid].nCheck = 1;
    s_pFrame->m_rules[kCmdToolbar].nEnable = 0;
    // The qualified name calls the toolbar's own version and skips overrides in the menu bar
    // classes. Index 2 is the View menu.
    ASSERT_TRUE(Bar().CExtToolControlBar::TrackButtonMenu(2, true, false, true));
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    PumpFor(50);
    CExtPopupMenuWnd::MENUITEMDATA* pGrid = FindOpenItem(kCmdGrid);
    CExtPopupMenuWnd::MENUITEMDATA* pToolbar = FindOpenItem(kCmdToolbar);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pToolbar, nullptr);
    EXPECT_NE(0, pGrid->m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked);
    EXPECT_FALSE(pToolbar->IsEnabled());
    // An item of the File menu must not be found, which shows that the lookup really reads the
    // View menu.
    EXPECT_TRUE(FindOpenItem(kCmdNew) == NULL);
    CloseMenus();
    s_pFrame->m_rules.clear();
}

TEST(MenuBarLoad, FrameWithoutMenuGivesAnEmptyBarThatLoadMenuBarFills)
{
    OwnFrame frame;
    ASSERT_TRUE(frame.p->CreateHost(CRect(60, 320, 460, 460), false));
    EXPECT_EQ(0, frame.p->m_wndMenuBar.GetButtonsCount());
    // A menu that cannot be loaded gives false, and the bar stays usable for the next call.
    EXPECT_FALSE(frame.p->m_wndMenuBar.LoadMenuBar(0x7FF0));
    EXPECT_TRUE(frame.p->m_wndMenuBar.LoadMenuBar(IDR_TEST_MENU));
    ASSERT_EQ(1, frame.p->m_wndMenuBar.GetButtonsCount());
    EXPECT_STREQ(L"&File", frame.p->m_wndMenuBar.GetButton(0)->GetText());
    EXPECT_NE(nullptr, frame.p->m_wndMenuBar.GetButton(0)->GetMenu());
}

// A text of n characters starting with a mnemonic, each one unique to its
// length so that a cut or a mixed-up text shows.
CString LongText(int n)
{
    // The ampersand counts as the first of the n characters. LongText(3) is "&kr", from (7 + 3) %
    // 26 = 10 and (14 + 3) % 26 = 17, while LongText(4) is "&lsz", so even the beginnings differ.
    CString str(L'&');
    for (int i = 1; i < n; i++)
        str += wchar_t(L'a' + (i * 7 + n) % 26);
    return str;
}

TEST(MenuBarLongTexts, MenuTextsAreReadAtTheirRealLength)
{
    // Around the old 1024-character cut, and well beyond it.
    const int lengths[] = {1023, 1024, 1025, 1500, 4000};
    const UINT kFirstItem = 0x8261;
    OwnFrame frame;
    // Made without a menu and without bars, because the long menu has to be on the frame before
    // the bar is created and reads it.
    ASSERT_TRUE(frame.p->CreateHost(CRect(60, 320, 460, 460), false, false));
    HMENU hMenu = ::CreateMenu();
    for (int i = 0; i < 5; i++) {
        // The item in each popup is one character longer than the popup's title, so the two texts
        // cannot be mistaken for each other. Once appended, the popup belongs to the parent menu.
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuW(hPopup, MF_STRING, kFirstItem + i, LongText(lengths[i] + 1));
        ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hPopup, LongText(lengths[i]));
    }
    ASSERT_TRUE(::SetMenu(frame.p->m_hWnd, hMenu));
    ASSERT_TRUE(frame.p->CreateBars());
    frame.p->RecalcLayout();
    PumpPending();
    CCountingMenuBar& bar = frame.p->m_wndMenuBar;
    ASSERT_EQ(5, bar.GetButtonsCount());
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(lengths[i]);
        // Compared inside EXPECT_TRUE so that a failure prints the length found and not thousands
        // of characters.
        EXPECT_TRUE(LongText(lengths[i]) == bar.GetButton(i)->GetText()) << bar.GetButton(i)->GetText().GetLength();
        ASSERT_TRUE(bar.CExtToolControlBar::TrackButtonMenu(i, true, false, true));
        ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
        CExtPopupMenuWnd::MENUITEMDATA* pItem = FindOpenItem(kFirstItem + i);
        ASSERT_NE(pItem, nullptr);
        EXPECT_TRUE(LongText(lengths[i] + 1) == pItem->GetText()) << pItem->GetText().GetLength();
        CloseMenus();
    }
}

TEST(MenuBarHooks, FrameDestroyedBeforeTheBarObjectLeavesNoHook)
{
    CMenuBarTestFrame* pFrame = new CMenuBarTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(60, 320, 460, 460), true, false));
    // The bar is created apart from the frame, so that its object outlives the frame and can still
    // be asked about its hooks.
    CCountingMenuBar* pBar = new CCountingMenuBar;
    ASSERT_TRUE(pBar->Create(L"Menu Bar", pFrame, kMenuBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    const HWND hWndFrame = pFrame->m_hWnd;
    EXPECT_TRUE(pBar->IsHookedWindow(hWndFrame));
    EXPECT_EQ(4, pBar->GetButtonsCount());
    pFrame->DestroyWindow();
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_FALSE(pBar->IsHookedWindow(hWndFrame));
    CList<HWND, HWND> hooked;
    pBar->GetHookedWindows(hooked);
    // The whole list is checked as well, since a hook on some other window would pass the test of
    // the frame's handle.
    EXPECT_EQ(0, (int)hooked.GetCount());
    delete pBar;
}

TEST(MenuBarHooks, CloseItemThatDestroysTheFrameEndsTrackingQuietly)
{
    CMenuBarTestFrame* pFrame = new CMenuBarTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(60, 320, 460, 460)));
    const HWND hWndFrame = pFrame->m_hWnd;
    ASSERT_TRUE(pFrame->m_wndMenuBar.CExtToolControlBar::TrackButtonMenu(0, true, false, true));
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL; }));
    // The command arrives while the menu is closing.
    ::PostMessageW(hWndFrame, WM_COMMAND, kCmdClose, 0);
    PumpFor(100);
    EXPECT_FALSE(::IsWindow(hWndFrame));
    CloseMenus();
    // The flag is static and outlives this frame; left set, it would affect bars created later.
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
}

TEST(MenuBarLeaks, OpeningEveryMenuAndRebuildingLeavesNoHandles)
{
    OwnFrame frame;
    ASSERT_TRUE(frame.p->CreateHost(CRect(60, 320, 560, 460)));
    CCountingMenuBar& bar = frame.p->m_wndMenuBar;
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            // A round opens and closes the four popup menus, then forces a rebuild, which replaces
            // the temporary commands. The final pump finishes posted work inside the round.
            for (int i = 0; i < 4; i++) {
                bar.CExtToolControlBar::TrackButtonMenu(i, true, false, true);
                PumpUntil([] { return OpenMenu() != NULL; }, 500);
                CloseMenus();
            }
            bar.UpdateMenuBar(true);
            PumpPending();
        },
        1, 50);
    // Repeated rebuilds must neither add nor lose a button.
    EXPECT_EQ(4, bar.GetButtonsCount());
}

} // namespace
