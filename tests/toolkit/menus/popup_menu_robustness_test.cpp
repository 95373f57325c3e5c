// Test runs alone: injects mouse and keyboard input that the menu's thread hooks see, and checks where clicks land.
// Receivers that throw from their command handler, their prepare handler,
// an update handler or an input-translation handler never let the
// exception out of its frame: the menus close, no hook stays installed and
// the next click reaches its window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

// A key press, then a pause longer than the menus' minimum key interval.
void KeyStroke(WORD wVk)
{
    KeyPress(wVk);
    PumpFor(30);
}

const UINT kThrowingUpdateId = 0x301;

class CThrowingReceiverWnd : public CWnd {
public:
    bool m_bThrowOnCommand = false;
    bool m_bThrowOnPrepare = false;
    bool m_bThrowOnUpdate = false;
    bool m_bThrowOnTranslate = false;
    int m_nCommands = 0;
    int m_nThrown = 0;
    int m_nLeftDowns = 0;

    void OnUpdateThrowing(CCmdUI*)
    {
        if (m_bThrowOnUpdate) {
            ++m_nThrown;
            throw std::runtime_error("update");
        }
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            ++m_nCommands;
            if (m_bThrowOnCommand) {
                ++m_nThrown;
                throw std::runtime_error("command");
            }
        }
        // Each level asks for its items to be refreshed as it opens.
        if (message == CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel)
            reinterpret_cast<CExtPopupMenuWnd::MsgPrepareMenuData*>(wParam)->m_nFlags |=
                CExtPopupMenuWnd::MsgPrepareMenuData::prepSynchronize;
        if (message == CExtPopupMenuWnd::g_nMsgPrepareMenu && m_bThrowOnPrepare) {
            ++m_nThrown;
            AfxThrowMemoryException();
        }
        if (message == CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent && m_bThrowOnTranslate) {
            ++m_nThrown;
            throw 7;
        }
        if (message == WM_LBUTTONDOWN)
            ++m_nLeftDowns;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingReceiverWnd, CWnd)
ON_UPDATE_COMMAND_UI(kThrowingUpdateId, OnUpdateThrowing)
END_MESSAGE_MAP()

class MenuRobustness : public ::testing::Test {
protected:
    static CThrowingReceiverWnd* s_pReceiver;

    static void SetUpTestSuite()
    {
        s_pReceiver = new CThrowingReceiverWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW),
                                                     (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                              L"receiver", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, NULL, NULL);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_bThrowOnCommand = s_pReceiver->m_bThrowOnPrepare = false;
        s_pReceiver->m_bThrowOnUpdate = s_pReceiver->m_bThrowOnTranslate = false;
        s_pReceiver->m_nCommands = s_pReceiver->m_nThrown = s_pReceiver->m_nLeftDowns = 0;
        MoveTo(CPoint(590, 490));
        PumpFor(20);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }

    static CExtPopupMenuWnd* NewMenu()
    {
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(s_pReceiver->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(s_pReceiver->m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&One");
        pMenu->InsertItemEx(102, -1, L"&Two");
        return pMenu;
    }
    // No menu, no hook, and a click on the receiver reaches it.
    static void ExpectMenusGoneAndClicksThrough()
    {
        EXPECT_TRUE(PumpUntil([] { return !CExtPopupMenuWnd::IsTrackingActive(); }, 2000));
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
        s_pReceiver->m_nLeftDowns = 0;
        Click(CPoint(450, 420));
        EXPECT_TRUE(PumpUntil([] { return s_pReceiver->m_nLeftDowns > 0; }, 2000));
    }

    QuietMenuOpening m_quiet;
};

CThrowingReceiverWnd* MenuRobustness::s_pReceiver = NULL;

TEST_F(MenuRobustness, AThrowingCommandHandler)
{
    s_pReceiver->m_bThrowOnCommand = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    PumpFor(30);
    KeyStroke(VK_DOWN);
    KeyStroke(VK_RETURN);
    EXPECT_TRUE(PumpUntil([] { return s_pReceiver->m_nThrown > 0; }, 2000));
    EXPECT_EQ(s_pReceiver->m_nCommands, 1);
    ExpectMenusGoneAndClicksThrough();
}

TEST_F(MenuRobustness, AThrowingCommandHandlerWhileTheCallerWaits)
{
    s_pReceiver->m_bThrowOnCommand = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    // Once the wait loop runs, a timer clicks the second item. On a loaded
    // machine the timer can come while the menu is still being shown: it
    // then tries again.
    static CExtPopupMenuWnd* s_pMenu;
    s_pMenu = pMenu;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, [](HWND, UINT, UINT_PTR nId, DWORD) {
        if (CExtPopupMenuWnd::GetTrackedMenu() != s_pMenu || !::IsWindowVisible(s_pMenu->GetSafeHwnd()))
            return;
        ::KillTimer(NULL, nId);
        CRect rc = s_pMenu->GetItemRect(1, true);
        ::MapWindowPoints(s_pMenu->GetSafeHwnd(), NULL, (POINT*)&rc, 2);
        MoveTo(rc.CenterPoint());
        Click(rc.CenterPoint());
    });
    ASSERT_NE(nTimer, 0u);
    EXPECT_TRUE(pMenu->TrackPopupMenu(0x80, 150, 150));
    ::KillTimer(NULL, nTimer);
    EXPECT_TRUE(PumpUntil([] { return s_pReceiver->m_nThrown > 0; }, 2000));
    ExpectMenusGoneAndClicksThrough();
}

TEST_F(MenuRobustness, AThrowingPrepareHandler)
{
    s_pReceiver->m_bThrowOnPrepare = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    const bool bTracked = pMenu->TrackPopupMenu(0, 150, 150);
    EXPECT_GT(s_pReceiver->m_nThrown, 0);
    if (!bTracked)
        delete pMenu;
    PumpFor(30);
    KeyStroke(VK_ESCAPE);
    ExpectMenusGoneAndClicksThrough();
}

TEST_F(MenuRobustness, AThrowingUpdateHandler)
{
    s_pReceiver->m_bThrowOnUpdate = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->InsertItemEx(kThrowingUpdateId, -1, L"&Updated");
    // The item follows the receiver's update handler.
    pMenu->GetItemData(2).SetFlag3(CExtPopupMenuWnd::MENUITEMDATA::f3KeptState, false);
    bool bTracked = false;
    EXPECT_NO_THROW(bTracked = pMenu->TrackPopupMenu(0, 150, 150));
    EXPECT_GT(s_pReceiver->m_nThrown, 0);
    // The menu does not open on a failed refresh; it stays the caller's.
    EXPECT_FALSE(bTracked);
    if (!bTracked)
        delete pMenu;
    ExpectMenusGoneAndClicksThrough();
}

TEST_F(MenuRobustness, AThrowingUpdateHandlerOfASubMenu)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    pSub->SetCommandReceiver(s_pReceiver->m_hWnd);
    pSub->InsertItemEx(kThrowingUpdateId, -1, L"&Updated");
    pSub->GetItemData(0).SetFlag3(CExtPopupMenuWnd::MENUITEMDATA::f3KeptState, false);
    pMenu->InsertSubMenu(pSub, -1, L"&More");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    PumpFor(30);
    s_pReceiver->m_bThrowOnUpdate = true;
    // From no current item Up goes to the first item, then wraps to the last.
    KeyStroke(VK_UP);
    KeyStroke(VK_UP);
    EXPECT_EQ(pMenu->GetCurrentItemIndex(), 2);
    KeyStroke(VK_RIGHT);
    PumpFor(30);
    EXPECT_GT(s_pReceiver->m_nThrown, 0);
    KeyStroke(VK_ESCAPE);
    KeyStroke(VK_ESCAPE);
    ExpectMenusGoneAndClicksThrough();
}

TEST_F(MenuRobustness, AThrowingTranslationHandler)
{
    s_pReceiver->m_bThrowOnTranslate = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    PumpFor(30);
    KeyStroke(VK_DOWN);
    EXPECT_GT(s_pReceiver->m_nThrown, 0);
    KeyStroke(VK_ESCAPE);
    ExpectMenusGoneAndClicksThrough();
}

} // namespace
