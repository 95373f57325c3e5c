// Test runs alone: injects mouse and keyboard input that the menu's thread hooks see, and checks where clicks land.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

// A plain top-level window that records the commands and clicks it gets.
class CReceiverWnd : public CCommandRecorderWnd {
public:
    // Holds the WM_SYSCOMMAND values that WindowProc keeps from the base class; SetUp empties it
    // before each test.
    std::vector<UINT> m_sysCommands;
    int m_nLeftDowns = 0;
    int m_nPrepares = 0;
    bool m_bCancelPrepare = false;
    // A window of another thread the prepare handler brings to the front.
    HWND m_hWndToFront = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system uses the low four bits of a WM_SYSCOMMAND value itself, so they are masked
        // off for the lower bound: 0xF012 counts as 0xF010 and is recorded unmasked. Returning 0
        // keeps the command from the default handling, which could move or close the window that
        // the whole suite shares.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) >= 0xF000 && wParam < 0xF200) {
            m_sysCommands.push_back((UINT)wParam);
            return 0;
        }
        // Counts the click and falls through, so the base class still handles the message.
        if (message == WM_LBUTTONDOWN)
            ++m_nLeftDowns;
        // The sender passes its data by pointer in wParam, so the handler can answer by changing
        // it. Setting 0x02 there makes TrackPopupMenu return false.
        if (message == CExtPopupMenuWnd::g_nMsgPrepareMenu) {
            ++m_nPrepares;
            if (m_bCancelPrepare)
                reinterpret_cast<CExtPopupMenuWnd::MsgPrepareMenuData*>(wParam)->m_nFlags |= 0x02;
            if (m_hWndToFront != NULL)
                ::SetForegroundWindow(m_hWndToFront);
            return 0;
        }
        return CCommandRecorderWnd::WindowProc(message, wParam, lParam);
    }
};

// All tests share one receiver window, while its records and switches are reset for each test.
// TearDown then checks that no menu left a hook installed, as such a hook would also see the input
// injected by the next test.
class MenuTracking : public ::testing::Test {
protected:
    static CReceiverWnd* s_pReceiver;

    static void SetUpTestSuite()
    {
        // The window covers x 100 to 599 and y 100 to 499. The menus open on top of it, and the
        // points clicked beside them, such as (500, 420), still fall on it.
        s_pReceiver = new CReceiverWnd;
        s_pReceiver->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW),
                                                     (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                              L"receiver", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, NULL, NULL);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        // Menus go first, because the receiver is the window they were created for and send their
        // commands to.
        CExtPopupMenuWnd::CloseTrackedMenus();
        s_pReceiver->DestroyWindow();
        delete s_pReceiver;
        s_pReceiver = NULL;
    }
    void SetUp() override
    {
        s_pReceiver->m_commands.clear();
        s_pReceiver->m_sysCommands.clear();
        s_pReceiver->m_nLeftDowns = 0;
        s_pReceiver->m_nPrepares = 0;
        s_pReceiver->m_bCancelPrepare = false;
        s_pReceiver->m_hWndToFront = NULL;
        // Parks the cursor in the receiver's far corner, away from (150, 150) where most tests
        // open their menu, so that a hover starts when a test moves the mouse.
        MoveTo(CPoint(590, 490));
        PumpFor(20);
    }
    void TearDown() override
    {
        // Closes what a test left open, even after a failed ASSERT, and lets the queued messages
        // run before the hooks are checked.
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    }

    static CExtPopupMenuWnd* NewMenu()
    {
        // The items get the indexes 0 to 3 in the order of insertion, and the separator takes
        // index 2, so command 103 is at index 3. A menu that was tracked deletes itself when it
        // closes; one whose tracking failed stays with the caller.
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(s_pReceiver->m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(s_pReceiver->m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&One");
        pMenu->InsertItemEx(102, -1, L"&Two", L"Ctrl+T");
        pMenu->InsertItem(0);
        pMenu->InsertItemEx(103, -1, L"T&hree");
        return pMenu;
    }
    // The centre of an item in screen coordinates.
    static CPoint ItemPoint(CExtPopupMenuWnd* pMenu, int nIndex)
    {
        // The rectangle is relative to the menu's window. Mapping it as two points moves both
        // corners to the screen coordinates that the injected mouse input needs.
        CRect rc = pMenu->GetItemRect(nIndex, true);
        ::MapWindowPoints(pMenu->GetSafeHwnd(), NULL, (POINT*)&rc, 2);
        return rc.CenterPoint();
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it spans the
    // whole of each test.
    QuietMenuOpening m_quiet;
};

CReceiverWnd* MenuTracking::s_pReceiver = NULL;

TEST_F(MenuTracking, HoverAndClickPostsTheCommandAndEndsTracking)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    // The handle is kept because the menu object is gone once the command is chosen. After that,
    // pMenu may only be passed to IsMenuAlive and not be used as an object.
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hWndMenu));
    EXPECT_TRUE(::IsWindowVisible(hWndMenu));
    // The menu must not take the foreground; it gets its keys and clicks through the two thread
    // hooks checked below.
    EXPECT_NE(::GetForegroundWindow(), hWndMenu);
    EXPECT_EQ(CExtPopupMenuWnd::GetTrackedMenu(), pMenu);
    EXPECT_NE(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    EXPECT_NE(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    EXPECT_EQ(s_pReceiver->m_nPrepares, 1);
    CRect rcWindow;
    ::GetWindowRect(hWndMenu, &rcWindow);
    EXPECT_EQ(rcWindow.TopLeft(), CPoint(150, 150));
    // These states need not hold yet when TrackPopupMenu returns, so they are polled while
    // messages run, for up to a second each.
    EXPECT_TRUE(PumpUntil([&] { return CExtPopupMenuWnd::GetInputMenu() == pMenu; }, 1000));
    EXPECT_TRUE(PumpUntil([&] { return !CExtPopupMenuWnd::GetSite().IsAnimating(); }, 1000));
    EXPECT_TRUE(pMenu->IsAnimationFinished());
    // Taken after the animation has ended, so that the point belongs to the menu's final layout.
    // Index 1 is the item with command 102.
    const CPoint pt = ItemPoint(pMenu, 1);
    MoveTo(pt);
    EXPECT_TRUE(PumpUntil([&] { return pMenu->GetCurrentItemIndex() == 1; }, 1000));
    Click(pt);
    // The command arrives as a posted message, so the queue must run before it is recorded.
    EXPECT_TRUE(PumpUntil([&] { return !s_pReceiver->m_commands.empty(); }, 2000));
    ASSERT_EQ(s_pReceiver->m_commands.size(), 1u);
    EXPECT_EQ(s_pReceiver->m_commands[0], 102u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_FALSE(CExtPopupMenuWnd::IsMenuAlive(pMenu));
}

// The menu's window is read as what it shows: its items' texts, one per
// line (the separator left out), also from another thread.
TEST_F(MenuTracking, TheMenusWindowTextIsWhatItShows)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    // Each item's line ends with a line feed, the last one too, and the shortcut text "Ctrl+T" is
    // not part of it. That makes 5 + 5 + 7 = 17 characters.
    const CString sExpected = L"&One\n&Two\nT&hree\n";
    EXPECT_EQ(sExpected, pMenu->GetShownText());
    std::wstring fromThread;
    int nLength = 0;
    std::atomic<bool> bRead{false};
    // Both calls send a message to the menu's thread and wait for its answer. This thread must
    // therefore pump before it joins the reader; joining at once would block both.
    std::thread reader([&] {
        wchar_t szText[64] = {};
        nLength = ::GetWindowTextLengthW(hWndMenu);
        DWORD_PTR nCopied = 0;
        ::SendMessageTimeoutW(hWndMenu, WM_GETTEXT, 64, (LPARAM)szText, SMTO_NORMAL, 5000, &nCopied);
        fromThread = szText;
        // Set last, so that the text and the length are complete when the main thread sees the
        // flag. The 6000 ms limit outlasts the 5000 ms timeout of the send.
        bRead = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return bRead.load(); }, 6000));
    reader.join();
    EXPECT_EQ(std::wstring(sExpected.GetString()), fromThread);
    EXPECT_EQ(sExpected.GetLength(), nLength);
    wchar_t szShort[5] = {};
    // The size of 5 includes the terminating null, so four characters are copied, and the returned
    // count leaves the null out.
    EXPECT_EQ(4, ::SendMessageW(hWndMenu, WM_GETTEXT, 5, (LPARAM)szShort)) << "cut to the room given";
    EXPECT_EQ(std::wstring(L"&One"), szShort);
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWndMenu); }, 2000));
}

TEST_F(MenuTracking, EscapeClosesTheMenuWithoutACommand)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    EXPECT_TRUE(PumpUntil([&] { return !CExtPopupMenuWnd::GetSite().IsAnimating(); }, 1000));
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWndMenu); }, 2000));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    // Gives a command posted by mistake the time to arrive before the list is checked.
    PumpFor(50);
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
}

TEST_F(MenuTracking, AClickOutsideClosesTheMenuAndReachesTheWindowBelow)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    const HWND hWndMenu = pMenu->GetSafeHwnd();
    EXPECT_TRUE(PumpUntil([&] { return !CExtPopupMenuWnd::GetSite().IsAnimating(); }, 1000));
    // This point is on the receiver but outside the menu. The click has to do two things: close
    // the menu and still be delivered, not swallowed by the mouse hook.
    Click(CPoint(500, 420));
    EXPECT_TRUE(PumpUntil([&] { return s_pReceiver->m_nLeftDowns > 0; }, 2000));
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
}

TEST_F(MenuTracking, AReceiverThatCancelsThePrepareMessageGetsNoMenu)
{
    s_pReceiver->m_bCancelPrepare = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    EXPECT_FALSE(pMenu->TrackPopupMenu(0, 150, 150));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(pMenu->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    // Tracking failed before a window was made, so the menu still belongs to this test.
    delete pMenu;
}

TEST_F(MenuTracking, WaitingForTheResultReturnsTheCommandAndPostsNothing)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    // Once the wait loop runs, a timer picks the third item.
    static CExtPopupMenuWnd* s_pMenu;
    // A timer callback is a plain function pointer and its lambda can't capture, so the menu is
    // handed over in a static.
    s_pMenu = pMenu;
    // TrackPopupMenu blocks until the menu ends, so the click must come from inside its wait loop.
    // That loop dispatches the timer message, which runs this callback.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(NULL, nId);
        if (CExtPopupMenuWnd::GetTrackedMenu() != s_pMenu)
            return;
        const CPoint pt = ItemPoint(s_pMenu, 3);
        MoveTo(pt);
        Click(pt);
    });
    ASSERT_NE(nTimer, 0u);
    // A start value that is no item's command shows that the call really wrote the result.
    UINT nResult = 77;
    EXPECT_TRUE(pMenu->TrackPopupMenu(0x80 | 0x200, 150, 150, NULL, NULL, NULL, &nResult));
    EXPECT_EQ(nResult, 103u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    PumpFor(50);
    EXPECT_TRUE(s_pReceiver->m_commands.empty());
}

TEST_F(MenuTracking, AQuitPostedWhileWaitingEndsTrackingAndReachesThePump)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(NULL, nId);
        ::PostQuitMessage(5);
    });
    ASSERT_NE(nTimer, 0u);
    UINT nResult = 77;
    // The call still counts as tracked, but with no item chosen the result is 0.
    EXPECT_TRUE(pMenu->TrackPopupMenu(0x80, 150, 150, NULL, NULL, NULL, &nResult));
    EXPECT_EQ(nResult, 0u);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    MSG msg;
    // The wait loop must leave the quit, with its exit code 5, for the program's own message loop.
    // Removing it here keeps it from later tests.
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MenuTracking, AMenuWindowDestroyedFromOutsideLetsTheNextClickThrough)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    PumpFor(30);
    ::DestroyWindow(pMenu->GetSafeHwnd());
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    // With the mouse hook gone, this click must reach the receiver like any other.
    Click(CPoint(300, 200));
    EXPECT_TRUE(PumpUntil([&] { return s_pReceiver->m_nLeftDowns > 0; }, 2000));
}

TEST_F(MenuTracking, AnInputMenuWithoutWindowResetsTheSiteInsteadOfLockingInput)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 150, 150));
    PumpFor(30);
    // The input goes to a menu whose window is gone.
    CExtPopupMenuWnd stale;
    // The stale menu never had a window. The next click makes the mouse hook look for its input
    // menu, find no window and reset the site. The site must let go of this local object before
    // the test returns.
    CExtPopupMenuWnd::GetSite().SetInputMenu(&stale);
    Click(CPoint(300, 350));
    EXPECT_TRUE(PumpUntil([&] { return s_pReceiver->m_nLeftDowns > 0; }, 2000));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
}

TEST_F(MenuTracking, ASecondTrackClosesTheFirstAndOpensWithoutAnimation)
{
    CExtPopupBaseWnd::g_nDefaultAnimation = CExtPopupBaseWnd::animFade;
    CExtPopupMenuWnd* pFirst = NewMenu();
    ASSERT_TRUE(pFirst->TrackPopupMenu(0, 150, 150));
    EXPECT_EQ(pFirst->GetAnimationKind(), CExtPopupBaseWnd::animFade);
    CExtPopupMenuWnd* pSecond = NewMenu();
    ASSERT_TRUE(pSecond->TrackPopupMenu(0, 200, 200));
    EXPECT_FALSE(CExtPopupMenuWnd::IsMenuAlive(pFirst));
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().GetTopMenu(), pSecond);
    // The default is still a fade, but a menu that replaces an open one skips it. The caller
    // passed 0 as flags, so tracking itself added 0x8000.
    EXPECT_NE(pSecond->GetAnimationKind(), CExtPopupBaseWnd::animFade);
    EXPECT_TRUE((pSecond->GetTrackFlags() & 0x8000) != 0);
}

TEST_F(MenuTracking, AtACoordinateBelowMinus32000TheMenuOpensAtTheCursor)
{
    MoveTo(CPoint(220, 230));
    PumpFor(20);
    CExtPopupMenuWnd* pMenu = NewMenu();
    // One coordinate below -32000 is enough to drop both: y is a valid 10, yet the menu opens at y
    // 230, where the cursor is.
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, -32001, 10));
    CRect rc;
    ::GetWindowRect(pMenu->GetSafeHwnd(), &rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(220, 230));
}

// The program loses the activation just as the menu shows (another program
// comes to the front): the menu closes and deletes itself inside the call.
// The call then answers that the menu is no longer the caller's, whose
// rule is to delete a menu whose tracking failed.
TEST_F(MenuTracking, AMenuClosedWhileItIsShownIsNotLeftToTheCaller)
{
    // The hook procedure can't capture either, hence a static. It is cleared here because it would
    // keep its value if the test ran again in the same process.
    static HWND s_hMenuShown;
    s_hMenuShown = NULL;
    // This kind of hook runs after the window procedure has handled a message, so the menu is
    // already shown when the hook acts.
    const HHOOK hHook = ::SetWindowsHookExW(
        WH_CALLWNDPROCRET,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const CWPRETSTRUCT* pMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
            if (nCode == HC_ACTION && s_hMenuShown == NULL && pMsg->message == WM_WINDOWPOSCHANGED &&
                (reinterpret_cast<const WINDOWPOS*>(pMsg->lParam)->flags & SWP_SHOWWINDOW) != 0 &&
                CExtPopupMenuWnd::IsMenuAlive(
                    dynamic_cast<CExtPopupMenuWnd*>(CWnd::FromHandlePermanent(pMsg->hwnd)))) {
                // Stored before the send, so that messages caused by the deactivation find it set
                // and don't start a second one.
                s_hMenuShown = pMsg->hwnd;
                ::SendMessageW(pMsg->hwnd, WM_ACTIVATEAPP, FALSE, 0);
            }
            return ::CallNextHookEx(NULL, nCode, wParam, lParam);
        },
        NULL, ::GetCurrentThreadId());
    ASSERT_NE(hHook, (HHOOK)NULL);
    CExtPopupMenuWnd* pMenu = NewMenu();
    const bool bTracked = pMenu->TrackPopupMenu(0, 150, 150);
    ::UnhookWindowsHookEx(hHook);
    ASSERT_NE(s_hMenuShown, (HWND)NULL) << "the menu never showed";
    EXPECT_FALSE(CExtPopupMenuWnd::IsMenuAlive(pMenu));
    EXPECT_TRUE(bTracked) << "a caller would delete the deleted menu";
    // Follows the caller's rule of deleting after a failure, but asks first whether the menu still
    // exists, so that a failing test doesn't delete it twice.
    if (!bTracked && CExtPopupMenuWnd::IsMenuAlive(pMenu))
        delete pMenu;
    PumpFor(30);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    Click(CPoint(300, 200));
    EXPECT_TRUE(PumpUntil([&] { return s_pReceiver->m_nLeftDowns > 0; }, 2000));
}

// The program loses the activation while the menu opens, before the menu's
// window exists (its prepare handler brings another thread's window to the
// front): the menu hears nothing of it, and the input it would wait for goes
// to the window in front. It closes at once, and a caller waiting for its
// result comes back, without a watchdog's help.
TEST_F(MenuTracking, AMenuWhoseThreadLostTheActivationWhileItOpenedClosesAndTheWaitEnds)
{
    // Serves as a signal in both directions: non-null once the other window exists, and null again
    // once it is destroyed.
    std::atomic<HWND> hWndOther{NULL};
    std::atomic<bool> bStop{false};
    std::thread other([&] {
        // The window starts at (650, 500), clear of the receiver, so it covers none of the points
        // the tests click.
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 650, 500, 100, 80, NULL, NULL,
                                      NULL, NULL);
        hWndOther = hWnd;
        // The window's own thread must handle its messages and destroy it. The 10 ms wait lets the
        // loop notice bStop soon even without input.
        while (!bStop) {
            MSG msg;
            while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
        ::DestroyWindow(hWnd);
        hWndOther = NULL;
    });
    ASSERT_TRUE(PumpUntil([&] { return hWndOther.load() != NULL; }));
    ::SetForegroundWindow(s_pReceiver->m_hWnd);
    ::SetActiveWindow(s_pReceiver->m_hWnd);
    PumpFor(30);
    // The active window is kept per thread. The receiver must hold the activation first, or there
    // would be none to lose.
    ASSERT_EQ(s_pReceiver->m_hWnd, ::GetActiveWindow());
    // If the wait did not end, a quit posted after 4 s ends it (the wait
    // loop leaves it queued); it is then taken out again.
    std::atomic<bool> bWatchdogFired{false};
    std::atomic<bool> bDone{false};
    const DWORD dwThreadId = ::GetCurrentThreadId();
    std::thread watchdog([&] {
        // 400 rounds of 10 ms make the 4 s; bDone ends the loop early.
        for (int i = 0; i < 400 && !bDone; i++)
            ::Sleep(10);
        if (!bDone) {
            bWatchdogFired = true;
            ::PostThreadMessageW(dwThreadId, WM_QUIT, 0, 0);
        }
    });
    s_pReceiver->m_hWndToFront = hWndOther;
    CExtPopupMenuWnd* pMenu = NewMenu();
    UINT nResult = 1;
    const bool bTracked = pMenu->TrackPopupMenu(CExtPopupMenuWnd::trackWaitResult, 150, 150, NULL, NULL, NULL, &nResult);
    bDone = true;
    // Joined before the queue is cleared, so that no late quit can be posted after the loop below
    // has run.
    watchdog.join();
    s_pReceiver->m_hWndToFront = NULL;
    MSG msg;
    while (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    EXPECT_GT(s_pReceiver->m_nPrepares, 0);
    EXPECT_EQ(NULL, ::GetActiveWindow()) << "the other thread's window came to the front";
    EXPECT_FALSE(bWatchdogFired) << "the wait for the result did not end by itself";
    // True although the menu is already gone: false would tell the caller to delete it.
    EXPECT_TRUE(bTracked);
    EXPECT_EQ(0u, nResult);
    EXPECT_FALSE(CExtPopupMenuWnd::IsMenuAlive(pMenu));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    ::SetForegroundWindow(s_pReceiver->m_hWnd);
    PumpFor(30);
    bStop = true;
    // Keeps pumping until the window is gone, since activation changes can send messages to this
    // thread while the other one waits for them. The join then has little left to wait for.
    PumpUntil([&] { return hWndOther.load() == NULL; });
    other.join();
}

} // namespace
