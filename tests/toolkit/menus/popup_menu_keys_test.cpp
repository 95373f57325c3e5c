// Test needs a quiet machine: it checks delays of a few hundred milliseconds.
// Test runs alone: moves the cursor and holds Ctrl down.
// Keys handed to a tracked popup menu (called the way the keyboard hook
// calls them), the highlight's notifications and status prompts, and the
// timers of expanding, scrolling and sub-menu delays driven directly.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "PointerPosition.h"
#include "RecordedSounds.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;

namespace {

using Covering = CExtPopupMenuWnd::ItemCoveringNotificationData;

// Records what a menu sends to its command receiver.
class KeysReceiver : public CWnd {
public:
    // The lists keep arrival order, so a test can check sequence as well as count.
    std::vector<UINT> m_commands;
    std::vector<UINT> m_sysCommands;
    std::vector<UINT> m_prompts;
    std::vector<Covering> m_coverings;
    std::vector<UINT> m_offeredKeys;
    int m_nExpanded = 0;
    int m_nPopupNext = 0;
    int m_nPopupPrev = 0;
    // Makes the receiver claim each keyboard event it is offered, so the menu has to leave the key
    // alone.
    bool m_bTakeKeys = false;
    // Has an effect only together with m_bTakeKeys; set alone it changes nothing in WindowProc.
    bool m_bTakeKeysNoEat = false;
    bool m_bSuppressTips = false;

    // Resets the three behaviour switches along with the records, so a test that wants a switch on
    // must set it after calling this.
    void Clear()
    {
        m_commands.clear();
        m_sysCommands.clear();
        m_prompts.clear();
        m_coverings.clear();
        m_offeredKeys.clear();
        m_nExpanded = m_nPopupNext = m_nPopupPrev = 0;
        m_bTakeKeys = m_bTakeKeysNoEat = m_bSuppressTips = false;
    }

protected:
    // Each recorded message ends here with 0 and does not reach CWnd; the rest takes the normal
    // path. What is recorded therefore has no further effect, which keeps SC_CLOSE from closing
    // the receiver itself.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            // The command id is in the low word; the high word carries a notification code and
            // would spoil the comparison with ids such as 101.
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        if (message == WM_SYSCOMMAND) {
            // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself, so they are
            // masked off before comparing: 0xF060 (SC_CLOSE) comes through unchanged and 0xF063
            // would give 0xF060 too.
            m_sysCommands.push_back((UINT)(wParam & 0xFFF0));
            return 0;
        }
        if (message == 0x0362) { // WM_SETMESSAGESTRING
            m_prompts.push_back((UINT)wParam);
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgItemCoveringNotification) {
            auto* pData = reinterpret_cast<Covering*>(wParam);
            // A copy is stored because the structure belongs to the sender. It is taken before the
            // flag below is added, so the recorded m_nFlags shows what the menu sent and not the
            // receiver's answer.
            m_coverings.push_back(*pData);
            if (m_bSuppressTips)
                pData->m_nFlags |= Covering::flagSuppressTips;
            return 0;
        }
        if (message == CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent) {
            auto* pData = reinterpret_cast<CExtPopupBaseWnd::TranslateKeyboardEventData*>(wParam);
            // Recorded before the decision to take the key, so m_offeredKeys counts taken and
            // untaken keys alike.
            m_offeredKeys.push_back(pData->m_nChar);
            if (m_bTakeKeys)
                pData->m_nFlags |= CExtPopupBaseWnd::translateHandled |
                                   (m_bTakeKeysNoEat ? CExtPopupBaseWnd::translateNoEat : 0);
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded) {
            ++m_nExpanded;
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgPopupNext) {
            ++m_nPopupNext;
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgPopupPrev) {
            ++m_nPopupPrev;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using menusounds::g_sounds;
using menusounds::RecordSound;

// A menu whose protected selection state the tests may set.
class TestMenu : public CExtPopupMenuWnd {
public:
    // Lets a test start the hover count without putting the pointer on the expand button.
    void SetExpandHoverCounter(int n) { m_nExpandHoverCounter = n; }
};

// A small work area far from the corner, so that long menus are cut.
void SmallWorkArea(const RECT& rcNear, RECT& rcMonitor, RECT& rcWorkArea)
{
    (void)rcNear;
    ::SetRect(&rcMonitor, 0, 0, 1000, 700);
    ::SetRect(&rcWorkArea, 0, 0, 1000, 300);
}

// Fixture for menus that are really tracked. Tracking state, animation, sound, hiding and monitor
// bounds are static in the menu classes, so a value left behind would leak into the next test;
// SetUp saves them and TearDown puts them back. The receiver window is shared by the suite and
// only cleared between tests.
class MenuKeys : public ::testing::Test {
protected:
    static KeysReceiver* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new KeysReceiver;
        // Created without WS_VISIBLE: the window serves as a target for messages and does not
        // appear on screen.
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0), L"keys receiver", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    }
    static void TearDownTestSuite()
    {
        // Menus hold the receiver's window handle, so they are closed while that window still
        // exists.
        CExtPopupMenuWnd::CloseTrackedMenus();
        // The window goes before the object: a plain CWnd does not delete itself when its window
        // is destroyed, hence the explicit delete after it.
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->Clear();
        g_sounds.clear();
        m_nOldAnimation = CExtPopupBaseWnd::g_nDefaultAnimation;
        CExtPopupBaseWnd::g_nDefaultAnimation = 0;
        m_pfnOldSound = CExtPopupBaseWnd::g_pfnPlayOpenSound;
        // Opening sounds go to the recorder, so that tests can read them from g_sounds.
        CExtPopupBaseWnd::g_pfnPlayOpenSound = &RecordSound;
        m_bOldHide = CExtPopupMenuWnd::g_bMenuHideRarelyUsed;
        m_nOldAutoExpand = CExtPopupMenuWnd::g_nAutoExpandDelay;
        m_pfnOldBounds = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
    }
    void TearDown() override
    {
        // Order matters here: the menus are closed first, the 20 ms of pumping let their remaining
        // messages run under the test's settings, and only then are the old settings restored.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        CExtPopupBaseWnd::g_nDefaultAnimation = m_nOldAnimation;
        CExtPopupBaseWnd::g_pfnPlayOpenSound = m_pfnOldSound;
        CExtPopupMenuWnd::g_bMenuHideRarelyUsed = m_bOldHide;
        CExtPopupMenuWnd::g_nAutoExpandDelay = m_nOldAutoExpand;
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOldBounds;
    }

    // Open, a disabled Save, a separator, Print, Preview, a sub-menu, Close.
    TestMenu* BuildMenu()
    {
        // Tests address the items by index: 0 Open, 1 Save, 2 separator, 3 Print, 4 Preview, 5 the
        // sub-menu, 6 Close. Inserting anything before the end shifts these numbers in nearly
        // every test below.
        TestMenu* pMenu = new TestMenu;
        EXPECT_TRUE(pMenu->CreateRootMenu(s_pReceiver->m_hWnd));
        pMenu->InsertItemEx(101, -1, L"&Open", L"Ctrl+O");
        pMenu->InsertItemEx(102, -1, L"&Save");
        // Index 1 is Save, the item inserted just above; the disabled item must exist before it
        // can be switched off.
        pMenu->SetItemEnabled(1, false);
        // Command id 0 inserts a separator.
        pMenu->InsertItem(0);
        pMenu->InsertItemEx(104, -1, L"&Print");
        pMenu->InsertItemEx(105, -1, L"&Preview");
        // The sub-menu is handed over to the parent menu; no test deletes it, they only reach it
        // again through GetItemSubMenu(5).
        CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
        pSub->InsertItemEx(201, -1, L"&First");
        pSub->InsertItemEx(202, -1, L"S&econd");
        EXPECT_TRUE(pMenu->InsertSubMenu(pSub, -1, L"&More"));
        // A system command id instead of an ordinary one, so that the same menu also covers
        // delivery as WM_SYSCOMMAND.
        pMenu->InsertItemEx(SC_CLOSE, -1, L"&Close");
        return pMenu;
    }
    // Opens the menu at (200, 150) and returns once it is ready for keys. A menu that could not be
    // tracked is deleted here and NULL returned, which callers must check. After success no test
    // deletes the menu, and none uses the pointer once tracking has ended.
    TestMenu* Track(TestMenu* pMenu, UINT nFlags = 0)
    {
        if (!pMenu->TrackPopupMenu(nFlags, 200, 150)) {
            delete pMenu;
            return NULL;
        }
        // Tracking is asked about first: if it has already ended, the short circuit keeps pMenu
        // from being touched.
        PumpUntil([&] { return !CExtPopupMenuWnd::IsTrackingActive() || pMenu->IsAnimationFinished(); });
        PumpFor(10);
        return pMenu;
    }
    // Hands one key straight to the given menu with repeat count 1 and the scan code that
    // MapVirtualKeyW (mode 0) finds for it, then lets pending messages run so that posted effects
    // are visible to the caller. The result tells whether the menu handled the key; the no-eat
    // answer is dropped, so tests that need it call TranslateKeyboardEvent themselves.
    static bool Key(CExtPopupMenuWnd* pMenu, UINT nChar)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(nChar, 1, ::MapVirtualKeyW(nChar, 0), bNoEat);
        PumpPending();
        return bHandled;
    }
    // Gives -1 while no item is highlighted, as right after opening.
    static int Current(const CExtPopupMenuWnd* pMenu) { return pMenu->GetCurrentItemIndex(); }

    // The values SetUp found, kept until TearDown puts them back.
    int m_nOldAnimation = 0;
    CExtPopupBaseWnd::PlaySoundFunction m_pfnOldSound = NULL;
    bool m_bOldHide = false;
    int m_nOldAutoExpand = 0;
    CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOldBounds = NULL;
};
KeysReceiver* MenuKeys::s_pReceiver = NULL;

TEST_F(MenuKeys, DownAndUpWrapOverDisabledItemsAndSeparators)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(CExtPopupMenuWnd::GetInputMenu(), pMenu);
    EXPECT_EQ(Current(pMenu), -1);
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    EXPECT_EQ(Current(pMenu), 0);
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    // The step from 0 passes 1 and 2 and lands on 3.
    EXPECT_EQ(Current(pMenu), 3); // Save is disabled, then a separator
    EXPECT_TRUE(Key(pMenu, VK_UP));
    EXPECT_EQ(Current(pMenu), 0);
    EXPECT_TRUE(Key(pMenu, VK_UP));
    EXPECT_EQ(Current(pMenu), 6); // wraps to Close
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    EXPECT_EQ(Current(pMenu), 0);
    // Page Down goes to the last item and Page Up to the first, however far away they are.
    EXPECT_TRUE(Key(pMenu, VK_NEXT));
    EXPECT_EQ(Current(pMenu), 6);
    EXPECT_TRUE(Key(pMenu, VK_PRIOR));
    EXPECT_EQ(Current(pMenu), 0);
    // Tab moves as Down; Space is swallowed and changes nothing.
    EXPECT_TRUE(Key(pMenu, VK_TAB));
    EXPECT_EQ(Current(pMenu), 3);
    EXPECT_TRUE(Key(pMenu, VK_SPACE));
    EXPECT_EQ(Current(pMenu), 3);
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
    // Seven movement keys, then Tab and Space, make nine: the receiver is offered every key before
    // the menu acts, including Space, which changes nothing.
    EXPECT_EQ(s_pReceiver->m_offeredKeys.size(), 9u);
}

TEST_F(MenuKeys, EnterPostsTheCommandAndEndsTracking)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    Key(pMenu, VK_DOWN);
    Key(pMenu, VK_RETURN);
    // The command travels through the message queue, so time is given for it to arrive before the
    // records are read.
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 101u);
}

TEST_F(MenuKeys, SystemCommandArrivesAsSysCommand)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    Key(pMenu, VK_DOWN);
    // From item 0, Up wraps to the last item, Close, at index 6.
    Key(pMenu, VK_UP);
    ASSERT_EQ(Current(pMenu), 6);
    Key(pMenu, VK_RETURN);
    PumpFor(30);
    // The same Enter key gives a different message because of the item's id: SC_CLOSE must not
    // turn up as WM_COMMAND as well.
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
    ASSERT_EQ(s_pReceiver->m_sysCommands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_sysCommands[0], (UINT)SC_CLOSE);
}

TEST_F(MenuKeys, EscapeAndAltEndTrackingWithoutACommand)
{
    // Each round builds a new menu because the key ended tracking of the previous one. The
    // receiver is not cleared in between, so the second round's checks also cover late messages
    // from the first.
    for (UINT nKey : {(UINT)VK_ESCAPE, (UINT)VK_MENU}) {
        TestMenu* pMenu = Track(BuildMenu());
        ASSERT_NE(pMenu, nullptr);
        Key(pMenu, VK_DOWN);
        EXPECT_TRUE(Key(pMenu, nKey));
        PumpFor(30);
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive()) << nKey;
        EXPECT_TRUE(s_pReceiver->m_commands.empty()) << nKey;
        EXPECT_TRUE(s_pReceiver->m_sysCommands.empty()) << nKey;
    }
}

TEST_F(MenuKeys, UniqueAccessKeyInvokesSharedOneHighlightsTheNext)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    // P belongs to both Print (3) and Preview (4), so it only moves the highlight, 3, 4, then 3
    // again, and tracking goes on.
    EXPECT_TRUE(Key(pMenu, 'P'));
    EXPECT_EQ(Current(pMenu), 3);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(Key(pMenu, 'P'));
    EXPECT_EQ(Current(pMenu), 4);
    EXPECT_TRUE(Key(pMenu, 'P'));
    EXPECT_EQ(Current(pMenu), 3);
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
    // A key no item has is not handled.
    EXPECT_FALSE(Key(pMenu, 'Z'));
    // The disabled Save does not take its key.
    EXPECT_FALSE(Key(pMenu, 'S'));
    // O belongs to one item only, so the key runs command 101 at once, without Enter and although
    // Print was highlighted.
    EXPECT_TRUE(Key(pMenu, 'O'));
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 101u);
}

TEST_F(MenuKeys, RightOpensTheSubMenuLeftAndEscapeReturn)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(5);
    ASSERT_NE(pSub, nullptr);
    // Puts the highlight on item 0, which the loop relies on at the start of each round.
    Key(pMenu, VK_DOWN);
    for (UINT nBack : {(UINT)VK_LEFT, (UINT)VK_ESCAPE}) {
        // Two steps up from item 0: wrap to 6, then 5, the sub-menu item.
        Key(pMenu, VK_UP);
        Key(pMenu, VK_UP);
        ASSERT_EQ(Current(pMenu), 5);
        // A sub-menu has no window until it is opened; the second round checks here that the first
        // one really closed it.
        EXPECT_EQ(pSub->GetSafeHwnd(), (HWND)NULL);
        // Right opens the sub-menu and yet reports the key as not handled, so the result alone
        // does not tell whether anything happened.
        EXPECT_FALSE(Key(pMenu, VK_RIGHT));
        PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); });
        ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
        EXPECT_TRUE(::IsWindowVisible(pSub->m_hWnd));
        EXPECT_EQ(Current(pSub), 0); // the first item is selected
        EXPECT_EQ(CExtPopupMenuWnd::GetInputMenu(), pSub);
        // Right on an open sub-menu's item is left to the sub-menu.
        EXPECT_FALSE(Key(pMenu, VK_RIGHT));
        EXPECT_TRUE(Key(pSub, VK_DOWN));
        EXPECT_EQ(Current(pSub), 1);
        // The key goes to the sub-menu, which is now the input menu. Left and Escape both close
        // this one level only: the root keeps its highlight on 5, gets the input back and stays
        // tracked. Escape in the root itself would end tracking.
        EXPECT_TRUE(Key(pSub, nBack));
        PumpFor(20);
        EXPECT_EQ(pSub->GetSafeHwnd(), (HWND)NULL) << nBack;
        EXPECT_EQ(Current(pMenu), 5) << nBack;
        EXPECT_EQ(CExtPopupMenuWnd::GetInputMenu(), pMenu) << nBack;
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        // Back to item 0, so that the next round's two steps up reach 5 again.
        Key(pMenu, VK_PRIOR);
    }
}

TEST_F(MenuKeys, EnterOnASubMenuItemOpensIt)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    // M is the access key of one item only, and that item holds a sub-menu, so the key opens the
    // sub-menu instead of sending a command.
    Key(pMenu, 'M');
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(5);
    PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); });
    EXPECT_EQ(Current(pMenu), 5);
    ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // Enter without a preceding arrow key works because the sub-menu opens with its first item
    // selected, hence command 201. Choosing it ends tracking for the root as well.
    Key(pSub, VK_RETURN);
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 201u);
}

TEST_F(MenuKeys, RightAndLeftInAMenuBarMenuMoveAlongTheBar)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    Key(pMenu, VK_DOWN);
    const bool bOld = CExtToolControlBar::g_bMenuTracking;
    // Stands in for a menu bar in tracking mode. Only EXPECT checks, which do not leave the
    // function, come before the old value is restored, so the static flag cannot stay set for
    // later tests.
    CExtToolControlBar::g_bMenuTracking = true;
    // Item 0 has no sub-menu, so Right is free to mean the next menu of the bar, and Left the
    // previous one.
    EXPECT_TRUE(Key(pMenu, VK_RIGHT));
    EXPECT_TRUE(Key(pMenu, VK_LEFT));
    CExtToolControlBar::g_bMenuTracking = bOld;
    // The requests are posted, so they are counted only after the queue has been pumped.
    PumpFor(20);
    EXPECT_EQ(s_pReceiver->m_nPopupNext, 1);
    EXPECT_EQ(s_pReceiver->m_nPopupPrev, 1);
    // Outside menu-tracking mode nothing is posted.
    Key(pMenu, VK_RIGHT);
    Key(pMenu, VK_LEFT);
    PumpFor(20);
    EXPECT_EQ(s_pReceiver->m_nPopupNext, 1);
    EXPECT_EQ(s_pReceiver->m_nPopupPrev, 1);
}

// The receiver is asked before the menu acts. Once it sets translateHandled, the menu reports the
// key as handled and does nothing with it itself: Down leaves the highlight at -1 and Escape does
// not end tracking.
TEST_F(MenuKeys, AReceiverThatTakesAKeyTakesItWhole)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    s_pReceiver->m_bTakeKeys = true;
    bool bNoEat = false;
    // Called directly because Key() would hide bNoEat, which is half of what is checked here.
    EXPECT_TRUE(pMenu->TranslateKeyboardEvent(VK_DOWN, 1, 0, bNoEat));
    EXPECT_FALSE(bNoEat);
    EXPECT_EQ(Current(pMenu), -1);
    s_pReceiver->m_bTakeKeysNoEat = true;
    EXPECT_TRUE(pMenu->TranslateKeyboardEvent(VK_ESCAPE, 1, 0, bNoEat));
    // translateNoEat from the receiver comes back to the caller through this argument, separately
    // from the handled result.
    EXPECT_TRUE(bNoEat);
    PumpFor(20);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    ASSERT_EQ(s_pReceiver->m_offeredKeys.size(), 2u);
    EXPECT_EQ(s_pReceiver->m_offeredKeys[1], (UINT)VK_ESCAPE);
}

TEST_F(MenuKeys, TheWheelIsOfferedAndAlwaysHandled)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    bool bNoEat = true;
    // One wheel notch forward: the delta 120 sits in the high word, and the low word says that no
    // keys or buttons are down.
    EXPECT_TRUE(pMenu->TranslateMouseWheelEvent(MAKEWPARAM(0, 120), 0, bNoEat));
    EXPECT_TRUE(bNoEat);
    EXPECT_EQ(pMenu->GetScrollPos(), 0);
}

TEST_F(MenuKeys, HighlightChangesAreAnnouncedWithTheirPrompts)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    // Drops what opening the menu recorded, so that the counts below start from zero.
    s_pReceiver->Clear();
    pMenu->SelectItem(0, false);
    ASSERT_EQ(s_pReceiver->m_coverings.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_coverings[0].m_nKind, Covering::kindHighlighted);
    EXPECT_EQ(s_pReceiver->m_coverings[0].m_nItemIndex, 0);
    EXPECT_EQ(s_pReceiver->m_coverings[0].m_pSource, pMenu);
    ASSERT_FALSE(s_pReceiver->m_prompts.empty());
    EXPECT_EQ(s_pReceiver->m_prompts.back(), 101u);
    EXPECT_TRUE(pMenu->GetItemData(0).m_nFlags1 & CExtPopupMenuWnd::MENUITEMDATA::f1Hot);
    // From here on the receiver answers each covering notification with flagSuppressTips.
    s_pReceiver->m_bSuppressTips = true;
    pMenu->SelectItem(6, false);
    // Moving from 0 to 6 adds two notifications to the first one: item 0 is left, then item 6 is
    // highlighted, in that order.
    ASSERT_EQ(s_pReceiver->m_coverings.size(), 3u);
    EXPECT_EQ(s_pReceiver->m_coverings[1].m_nKind, Covering::kindLeft);
    EXPECT_EQ(s_pReceiver->m_coverings[1].m_nItemIndex, 0);
    EXPECT_EQ(s_pReceiver->m_coverings[2].m_nItemIndex, 6);
    EXPECT_TRUE(pMenu->AreTipsSuppressed());
    // MFC derives this prompt from the system command: (0xF060 - 0xF000) >> 4 is 6, added to
    // 0xEF00.
    EXPECT_EQ(s_pReceiver->m_prompts.back(), 0xEF06u); // SC_CLOSE's framework prompt
    EXPECT_FALSE(pMenu->GetItemData(0).m_nFlags1 & CExtPopupMenuWnd::MENUITEMDATA::f1Hot);
    s_pReceiver->m_bSuppressTips = false;
    // The last argument asks for the first item of the sub-menu to be selected, and the receiver
    // sees this as flagSelectsFirst.
    pMenu->SelectItem(5, false, true, true);
    EXPECT_EQ(s_pReceiver->m_coverings.back().m_nFlags & Covering::flagSelectsFirst, Covering::flagSelectsFirst);
    // Suppression follows the answer to the latest highlight and does not stick from the previous
    // item.
    EXPECT_FALSE(pMenu->AreTipsSuppressed());
    EXPECT_EQ(s_pReceiver->m_prompts.back(), 0xE001u); // the idle prompt for a sub-menu item
    // The open delay of a sub-menu announces kind 2 and can be cancelled.
    pMenu->DeselectCurrentItem(true, true, false);
    // Starts as true so that the false checked below can only come from the call.
    bool bDone = true;
    // The sub-menu is not open yet, so the item merely becomes pending and bDone reports that the
    // work is still to be done.
    pMenu->ScheduleItemExpand(5, bDone);
    EXPECT_FALSE(bDone);
    EXPECT_EQ(pMenu->GetPendingItemIndex(), 5);
    EXPECT_EQ(s_pReceiver->m_coverings.back().m_nKind, Covering::kindOpenDelay);
    // Index -1 cancels the pending item without scheduling another.
    pMenu->ScheduleItemExpand(-1, bDone);
    EXPECT_EQ(pMenu->GetPendingItemIndex(), -1);
    EXPECT_EQ(pMenu->FindSubMenuItemIndex(pMenu->GetItemSubMenu(5)), 5);
    EXPECT_EQ(pMenu->FindSubMenuItemIndex(NULL), -1);
    EXPECT_EQ(pMenu->FindItemIndex(&pMenu->GetItemData(3)), 3);
}

TEST_F(MenuKeys, ASubMenuLeftWithDelayedCloseClosesOnItsTimer)
{
    TestMenu* pMenu = Track(BuildMenu());
    ASSERT_NE(pMenu, nullptr);
    // The second argument opens the item's sub-menu along with the highlight.
    pMenu->SelectItem(5, true);
    CExtPopupMenuWnd* pSub = pMenu->GetItemSubMenu(5);
    PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); });
    ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // Another item becomes current with the delayed close of the sub-menu.
    pMenu->SelectItem(3, false, true, false, true);
    EXPECT_TRUE(pSub->IsDelayedClosePending());
    EXPECT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // Coming back within the delay keeps it open.
    bool bDone = false;
    // The sub-menu is still open, so nothing has to be scheduled: bDone becomes true, the pending
    // close is dropped and the highlight returns to 5.
    pMenu->ScheduleItemExpand(5, bDone);
    EXPECT_TRUE(bDone);
    EXPECT_FALSE(pSub->IsDelayedClosePending());
    EXPECT_EQ(Current(pMenu), 5);
    // Longer than the 300 ms of the close timer, so a timer that had not been cancelled would show
    // up here.
    PumpFor(400);
    EXPECT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // Leaving again: the 300 ms timer closes it.
    pMenu->SelectItem(3, false, true, false, true);
    const DWORD dwStart = ::GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return pSub->GetSafeHwnd() == NULL; }, 2000));
    // The limit is 250 and not 300 because GetTickCount advances in steps of several milliseconds
    // and the start is read only after the timer was set.
    EXPECT_GE(::GetTickCount() - dwStart, 250u);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

// A leading separator stays hidden until the menu expands.
TestMenu* BuildTruncatedMenu(HWND hWndReceiver)
{
    // Indices here are 0 separator, 1 Open, 2 Save; a sub-menu appended later gets index 3.
    TestMenu* pMenu = new TestMenu;
    pMenu->CreateRootMenu(hWndReceiver);
    pMenu->InsertItem(0);
    pMenu->InsertItemEx(101, -1, L"&Open");
    pMenu->InsertItemEx(102, -1, L"&Save");
    return pMenu;
}

TEST_F(MenuKeys, ExpandingShowsTheHiddenItemsOnce)
{
    // Both settings are made before tracking, since the menu has to open truncated. With a delay
    // of 0 it stays so until ExpandMenu is called.
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd::g_nAutoExpandDelay = 0;
    TestMenu* pMenu = Track(BuildTruncatedMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(pMenu->HasHiddenItems());
    ASSERT_FALSE(pMenu->IsExpanded());
    // The expand button has an area only while there is something hidden; after expanding, the
    // same call gives an empty rectangle.
    EXPECT_FALSE(pMenu->GetItemRect(CExtPopupMenuWnd::areaExpand).IsRectEmpty());
    // Opening the menu may have recorded a sound already, which would satisfy the check at the end
    // without any sound from expanding.
    g_sounds.clear();
    pMenu->ExpandMenu();
    PumpUntil([&] { return pMenu->IsAnimationFinished(); });
    PumpFor(50);
    EXPECT_TRUE(pMenu->IsExpanded());
    EXPECT_FALSE(pMenu->HasHiddenItems());
    EXPECT_TRUE(pMenu->IsItemDisplayed(0));
    EXPECT_EQ(s_pReceiver->m_nExpanded, 1);
    EXPECT_TRUE(pMenu->GetItemRect(CExtPopupMenuWnd::areaExpand).IsRectEmpty());
    EXPECT_TRUE(::IsWindowVisible(pMenu->m_hWnd));
    ASSERT_FALSE(g_sounds.empty());
    EXPECT_EQ(g_sounds.back(), 1); // the menu-popup sound
}

TEST_F(MenuKeys, CtrlDownExpandsATruncatedMenu)
{
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd::g_nAutoExpandDelay = 0;
    TestMenu* pMenu = Track(BuildTruncatedMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(pMenu, nullptr);
    // The key handed over is only Down, so the menu has to learn about Ctrl from the keyboard
    // state. That is why Ctrl is really pressed here, with false for press and true for release.
    KeyEvent(VK_CONTROL, false);
    PumpFor(20);
    EXPECT_TRUE(Key(pMenu, VK_DOWN));
    // No ASSERT stands between press and release, so a failed check cannot leave Ctrl held down on
    // the machine.
    KeyEvent(VK_CONTROL, true);
    PumpUntil([&] { return pMenu->IsAnimationFinished(); });
    EXPECT_TRUE(pMenu->IsExpanded());
    EXPECT_EQ(s_pReceiver->m_nExpanded, 1);
}

TEST_F(MenuKeys, ATruncatedRootExpandsByItselfUnlessASubMenuIsOpen)
{
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd::g_nAutoExpandDelay = 150;
    TestMenu* pMenu = Track(BuildTruncatedMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(pMenu, nullptr);
    // Holds only if Track returns before the 150 ms have passed, one reason for the quiet machine.
    EXPECT_FALSE(pMenu->IsExpanded());
    EXPECT_TRUE(PumpUntil([&] { return pMenu->IsExpanded(); }, 2000));
    EXPECT_EQ(s_pReceiver->m_nExpanded, 1);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);

    // With the current item's sub-menu open the timer gives up.
    TestMenu* pOther = BuildTruncatedMenu(s_pReceiver->m_hWnd);
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    pSub->InsertItemEx(201, -1, L"&First");
    pOther->InsertSubMenu(pSub, -1, L"&More");
    // Keeps the automatic timer out of the way: this part calls OnSelectionTimer by hand at the
    // moments it needs.
    CExtPopupMenuWnd::g_nAutoExpandDelay = 0;
    ASSERT_NE(Track(pOther), nullptr);
    pOther->SelectItem(3, true);
    PumpUntil([&] { return pSub->GetSafeHwnd() != NULL && pSub->IsAnimationFinished(); });
    ASSERT_NE(pSub->GetSafeHwnd(), (HWND)NULL);
    // The result says that the timer id was recognised, not that the menu expanded; it is true in
    // both cases here.
    EXPECT_TRUE(pOther->OnSelectionTimer(CExtPopupMenuWnd::timerAutoExpand));
    EXPECT_FALSE(pOther->IsExpanded());
    // Leaving the item closes its sub-menu, so the same timer call now does expand the menu.
    pOther->DeselectCurrentItem(true, true, false);
    EXPECT_TRUE(pOther->OnSelectionTimer(CExtPopupMenuWnd::timerAutoExpand));
    EXPECT_TRUE(pOther->IsExpanded());
}

TEST_F(MenuKeys, TheExpandHoverCounterCountsFiftyPerTick)
{
    CExtPopupMenuWnd::g_bMenuHideRarelyUsed = true;
    CExtPopupMenuWnd::g_nAutoExpandDelay = 0;
    TestMenu* pMenu = Track(BuildTruncatedMenu(s_pReceiver->m_hWnd));
    ASSERT_NE(pMenu, nullptr);
    // 1 marks a count that has begun with no time added yet: the first tick makes it 50, not 51.
    pMenu->SetExpandHoverCounter(1);
    pMenu->OnSelectionTimer(CExtPopupMenuWnd::timerExpandHover);
    EXPECT_EQ(pMenu->GetExpandHoverCounter(), 50);
    // Ticks 2 to 30 add 29 times 50, which brings 50 to 1500. Reaching 1500 does not expand the
    // menu yet.
    for (int i = 2; i <= 30; ++i)
        pMenu->OnSelectionTimer(CExtPopupMenuWnd::timerExpandHover);
    EXPECT_EQ(pMenu->GetExpandHoverCounter(), 1500);
    EXPECT_FALSE(pMenu->IsExpanded());
    // The 31st tick ends the count; the cursor is not on the button here.
    qlmtest::MovePointerTo(5, 5);
    pMenu->OnSelectionTimer(CExtPopupMenuWnd::timerExpandHover);
    EXPECT_EQ(pMenu->GetExpandHoverCounter(), 0);
    EXPECT_FALSE(pMenu->IsExpanded());
    // An id that is not one of the menu's own timers is refused with false.
    EXPECT_FALSE(pMenu->OnSelectionTimer(674));
}

TEST_F(MenuKeys, SelectingAnItemOfACutMenuScrollsItIntoView)
{
    // Must be set before tracking, since the menu is cut to the work area when it opens. Thirty
    // items of 22 pixels or more need at least 660, and this area is 300 high.
    CExtPopupMenuWnd::g_pfnGetMonitorBounds = &SmallWorkArea;
    TestMenu* pMenu = new TestMenu;
    pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
    for (int i = 0; i < 30; ++i) {
        CString s;
        s.Format(L"Item %d", i);
        pMenu->InsertItemEx(300 + i, -1, s);
    }
    ASSERT_NE(Track(pMenu), nullptr);
    ASSERT_TRUE(pMenu->IsScrollable());
    EXPECT_EQ(pMenu->GetScrollPos(), 0);
    Key(pMenu, VK_DOWN);
    Key(pMenu, VK_NEXT);
    EXPECT_EQ(Current(pMenu), 29);
    // Positions run from 0 at the top down to a negative minimum at the bottom, so the last item
    // is reached at the minimum.
    EXPECT_EQ(pMenu->GetScrollPos(), pMenu->GetMinScrollPos());
    const CRect rcItem = pMenu->GetItemRect(29, false);
    EXPECT_LE(rcItem.bottom, pMenu->GetAnimationRect().bottom);
    // Being inside the window is not enough: the item must also lie clear of the upper scroll
    // button, which covers part of the content.
    EXPECT_GT(rcItem.top, pMenu->GetItemRect(CExtPopupMenuWnd::areaScrollUp).bottom);
    Key(pMenu, VK_PRIOR);
    EXPECT_EQ(Current(pMenu), 0);
    EXPECT_EQ(pMenu->GetScrollPos(), 0);
    // Scrolling starts only on a scroll button.
    EXPECT_FALSE(pMenu->StartScrolling(0));
    EXPECT_FALSE(pMenu->StartScrolling(CExtPopupMenuWnd::areaExpand));
    // Only arms the scrolling; the position changes on timer ticks, the first of which comes
    // below.
    EXPECT_TRUE(pMenu->StartScrolling(CExtPopupMenuWnd::areaScrollDown));
    EXPECT_EQ(pMenu->GetScrollStep(), 5);
    // Off the buttons the next tick stops: step 5 and direction 0 again.
    qlmtest::MovePointerTo(5, 5);
    EXPECT_TRUE(pMenu->OnSelectionTimer(CExtPopupMenuWnd::timerScroll));
    EXPECT_EQ(pMenu->GetScrollDirection(), 0);
    EXPECT_EQ(pMenu->GetScrollStep(), 5);
    // The tick that finds the pointer off the button stops without moving the content.
    EXPECT_EQ(pMenu->GetScrollPos(), 0);
}

TEST(MenuItemTips, TipTextComesFromTheItemTheFrameworkOrTheCommand)
{
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.CreateRootMenu(NULL));
    menu.InsertItemEx(101, -1, L"&Open");
    menu.InsertItemEx(SC_CLOSE, -1, L"&Close");
    menu.InsertItem(0);
    menu.InsertSubMenu(new CExtPopupMenuWnd, -1, L"&More");
    menu.GetItemData(0).m_sTipText = L"Opens a file";
    EXPECT_EQ(menu.GetItemData(0).GetTipText(), CString(L"Opens a file"));
    // Item 1 has no tip of its own, so the text comes from the framework's string for SC_CLOSE.
    // Such strings hold a prompt and a tip divided by a line feed, and only one part may be
    // returned.
    const CString sClose = menu.GetItemData(1).GetTipText();
    EXPECT_FALSE(sClose.IsEmpty());
    EXPECT_EQ(sClose.Find(L'\n'), -1);
    EXPECT_TRUE(menu.GetItemData(2).GetTipText().IsEmpty());
    EXPECT_TRUE(menu.GetItemData(3).GetTipText().IsEmpty());
    // Even its own text does not give a sub-menu item a tip.
    menu.GetItemData(3).m_sTipText = L"never";
    EXPECT_TRUE(menu.GetItemData(3).GetTipText().IsEmpty());
}

} // namespace
