// Test runs alone: injects mouse and keyboard input that the menu's thread hooks hand to a registered tear-off drag.
#include <gtest/gtest.h>

#include <vector>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

// A stand-in drag that records what the hooks offer it and swallows it
// when told to.
class CRecordingTearOff : public CExtPopupMenuWnd::TEAROFFNOTIFICATON {
public:
    // True keeps the input from the menu; false lets it go on to the menu after it has been
    // recorded.
    bool m_bSwallow = true;
    // Message ids and key codes in order of arrival; the positions are dropped.
    std::vector<UINT> m_clicks, m_moves, m_keys;
    bool OnHookMouseMove(UINT nMessage, POINT) override
    {
        m_moves.push_back(nMessage);
        return m_bSwallow;
    }
    bool OnHookMouseClick(UINT nMessage, POINT) override
    {
        m_clicks.push_back(nMessage);
        return m_bSwallow;
    }
    bool OnHookKey(UINT nChar, UINT, UINT) override
    {
        m_keys.push_back(nChar);
        return m_bSwallow;
    }
};

// Registers the drag for the scope.
struct Registered {
    explicit Registered(CExtPopupMenuWnd::TEAROFFNOTIFICATON* p) { CExtPopupMenuWnd::g_pTearOffNotification = p; }
    // Clears the pointer rather than restoring an earlier one, so these scopes must not nest.
    // Declare the drag before its registration: the pointer is then gone before the drag is
    // destroyed.
    ~Registered() { CExtPopupMenuWnd::g_pTearOffNotification = NULL; }
};

// A menu that counts the presses that start tearing it off.
class CTearOffCountingMenu : public CExtPopupMenuWnd {
public:
    static int s_nTearOffs;
    // The base method is not called, so a call here counts and starts no real drag.
    void TearOffNow() override { ++s_nTearOffs; }
};
int CTearOffCountingMenu::s_nTearOffs = 0;

// One receiver window serves the whole suite, while each test opens its own menu. SetUp therefore
// empties the recorded commands, and TearDown checks that closing the menus also removed both
// hooks.
class MenuTearOffHooks : public ::testing::Test {
protected:
    static CCommandRecorderWnd* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CCommandRecorderWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"receiver", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                              300, NULL, NULL);
        PumpFor(30);
    }
    static void TearDownTestSuite()
    {
        CExtPopupMenuWnd::g_pTearOffNotification = NULL;
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_commands.clear();
        CTearOffCountingMenu::s_nTearOffs = 0;
        // Inside the receiver, which spans 100 to 500 across and 100 to 400 down, but well away
        // from 150, 150, where Open places the menu.
        MoveTo(CPoint(480, 380));
        PumpFor(20);
    }
    void TearDown() override
    {
        // This must come before the close: while a drag is registered, CloseTrackedMenus leaves
        // the menus open.
        CExtPopupMenuWnd::g_pTearOffNotification = NULL;
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    }
    // With flags 0 tracking returns while the menu is still open, so the test can go on to inject
    // input. If tracking fails, the menu is deleted here and the caller gets NULL; after success
    // the tests close it through CloseTrackedMenus and never delete it.
    static CExtPopupMenuWnd* Open(DWORD dwFlags = 0)
    {
        QuietMenuOpening quiet;
        CExtPopupMenuWnd* pMenu = new CTearOffCountingMenu;
        pMenu->CreateRootMenu(s_pReceiver->m_hWnd);
        pMenu->InsertItem(101, -1, L"&First");
        pMenu->InsertItem(102, -1, L"&Second");
        if (!pMenu->TrackPopupMenu(dwFlags, 150, 150)) {
            delete pMenu;
            return NULL;
        }
        PumpFor(20);
        return pMenu;
    }
    // Item rectangles are in client coordinates, while injected input needs screen points.
    static CPoint ScreenCenter(CExtPopupMenuWnd* pMenu, int nIndex)
    {
        CRect rc = pMenu->GetItemRect(nIndex);
        pMenu->ClientToScreen(&rc);
        return rc.CenterPoint();
    }
};
CCommandRecorderWnd* MenuTearOffHooks::s_pReceiver = NULL;

TEST_F(MenuTearOffHooks, RegisteredDragSwallowsMouseAndKeysFirst)
{
    CExtPopupMenuWnd* pMenu = Open();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptItem = ScreenCenter(pMenu, 0);
    CRecordingTearOff drag;
    {
        Registered registered(&drag);
        Click(ptItem);
        KeyPress(VK_ESCAPE);
        // Had the menu seen the input, the click would have sent 101 and Escape would have closed
        // it.
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_TRUE(s_pReceiver->m_commands.empty());
    }
    EXPECT_EQ(drag.m_clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_FALSE(drag.m_moves.empty());
    // Only the first key is pinned down; further reports, such as the key's release, are allowed.
    ASSERT_GE(drag.m_keys.size(), 1u);
    EXPECT_EQ(drag.m_keys[0], (UINT)VK_ESCAPE);
}

TEST_F(MenuTearOffHooks, DragThatDeclinesLeavesTheMenuItsInput)
{
    CExtPopupMenuWnd* pMenu = Open();
    ASSERT_NE(pMenu, nullptr);
    const CPoint ptItem = ScreenCenter(pMenu, 1);
    CRecordingTearOff drag;
    drag.m_bSwallow = false;
    Registered registered(&drag);
    // Starts 3 pixels left of the item's centre, so the pointer still has to move for the click.
    MoveTo(CPoint(ptItem.x - 3, ptItem.y));
    Click(ptItem);
    PumpFor(20);
    // Index 1 is the item with command 102, and it must arrive exactly once.
    EXPECT_EQ(s_pReceiver->m_commands, (std::vector<UINT>{102u}));
    EXPECT_EQ(drag.m_clicks.size(), 2u);
}

TEST_F(MenuTearOffHooks, MenusStayOpenWhileADragRuns)
{
    CExtPopupMenuWnd* pMenu = Open();
    ASSERT_NE(pMenu, nullptr);
    CRecordingTearOff drag;
    {
        Registered registered(&drag);
        CExtPopupMenuWnd::CloseTrackedMenus();
        // The second way to end tracking must be held off by the registered drag as well.
        pMenu->SendMessage(WM_CANCELMODE);
        PumpFor(10);
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_EQ(CExtPopupMenuWnd::GetTrackedMenu(), pMenu);
    }
    // The same call that did nothing above works as soon as the drag is unregistered.
    CExtPopupMenuWnd::CloseTrackedMenus();
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

} // namespace
