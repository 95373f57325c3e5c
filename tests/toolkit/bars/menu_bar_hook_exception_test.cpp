// Test runs alone: an MDI frame with two children that activates, maximizes and renames its windows.
// No exception of the menu bar's handling leaves the procedures of the
// windows it hooks (the frame, the active MDI child, the MDI client): a
// failure passes the message on unhandled, so the window's own procedure
// still does its work and the program goes on.
#include <gtest/gtest.h>

#include "HandlerFaults.h"
#include "MenuBarTestFrame.h"

#include <functional>

using namespace menubartest;
using barstest::Fault;
using barstest::Raise;

namespace {

// A menu bar that fails, while it handles the armed message of a hooked
// window, in the steps that message passes: the key translation (most
// messages of the frame and the child), the removal of a native menu (the
// child's commands) and the MDI child sync (the client's activation).
class CThrowingMenuBar : public CCountingMenuBar {
public:
    UINT m_nThrowOn = 0;
    Fault m_fault = Fault::StdException;
    int m_nThrown = 0;

    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override
    {
        const UINT nOuter = m_nCurrent;
        m_nCurrent = nMessage;
        const bool bHandled = CCountingMenuBar::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        m_nCurrent = nOuter;
        return bHandled;
    }
    bool TranslateKeyboardMessage(MSG* pMsg) override
    {
        FailIfArmed();
        return CCountingMenuBar::TranslateKeyboardMessage(pMsg);
    }
    void RemoveFrameNativeMenu() override
    {
        FailIfArmed();
        CCountingMenuBar::RemoveFrameNativeMenu();
    }
    void ScheduleMdiChildSync() override
    {
        FailIfArmed();
        CCountingMenuBar::ScheduleMdiChildSync();
    }

private:
    UINT m_nCurrent = 0;
    void FailIfArmed()
    {
        if (m_nThrowOn == 0 || m_nCurrent != m_nThrowOn)
            return;
        m_nThrown++;
        Raise(m_fault);
    }
};

CString TextOf(HWND hWnd)
{
    wchar_t sz[128] = {};
    ::GetWindowTextW(hWnd, sz, 127);
    return sz;
}

class MenuBarHookExceptions : public ::testing::Test {
protected:
    static CMdiTestFrame* s_pFrame;
    static CThrowingMenuBar* s_pBar;
    static CTestMdiChild* s_pFirst;
    static CTestMdiChild* s_pSecond;

    static void SetUpTestSuite()
    {
        s_pFrame = new CMdiTestFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(40, 40, 640, 420), false));
        s_pBar = new CThrowingMenuBar;
        ASSERT_TRUE(s_pFrame->DockMenuBar(*s_pBar));
        s_pFrame->RecalcLayout();
        s_pFirst = s_pFrame->AddChild(L"First");
        s_pSecond = s_pFrame->AddChild(L"Second");
        ASSERT_NE(s_pFirst, nullptr);
        ASSERT_NE(s_pSecond, nullptr);
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        CloseMenus();
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
        delete s_pBar;
        s_pBar = NULL;
    }
    static HWND Client() { return s_pFrame->m_hWndMDIClient; }
    static HWND ActiveChild() { return (HWND)::SendMessageW(Client(), WM_MDIGETACTIVE, 0, 0); }
    static HWND InactiveChild() { return ActiveChild() == s_pFirst->m_hWnd ? s_pSecond->m_hWnd : s_pFirst->m_hWnd; }
};

CMdiTestFrame* MenuBarHookExceptions::s_pFrame = NULL;
CThrowingMenuBar* MenuBarHookExceptions::s_pBar = NULL;
CTestMdiChild* MenuBarHookExceptions::s_pFirst = NULL;
CTestMdiChild* MenuBarHookExceptions::s_pSecond = NULL;

// One hooked window, a message to it that fails in the bar, and the
// effect the window's own procedure has when the message reaches it.
struct HookedCase {
    const char* name;
    std::function<HWND()> window;
    // The message the bar fails on.
    UINT nThrowOn;
    // Sends or posts the message (and pumps); returns what a send answered.
    std::function<LRESULT(HWND)> deliver;
    std::function<bool(HWND)> effectSeen;
    LRESULT expectedResult;
};

TEST_F(MenuBarHookExceptions, AFailingHandlerPassesTheMessageOnToTheWindow)
{
    static HWND s_hWndToActivate = NULL;
    const HookedCase cases[] = {
        {"frame renamed",
         [] { return s_pFrame->m_hWnd; },
         WM_SETTEXT,
         [](HWND h) { return ::SendMessageW(h, WM_SETTEXT, 0, (LPARAM)L"Renamed frame"); },
         [](HWND h) { return TextOf(h) == L"Renamed frame"; },
         TRUE},
        {"active child renamed",
         [] { return s_pBar->GetHookedMdiChild(); },
         WM_SETTEXT,
         [](HWND h) { return ::SendMessageW(h, WM_SETTEXT, 0, (LPARAM)L"Renamed child"); },
         [](HWND h) { return TextOf(h) == L"Renamed child"; },
         TRUE},
        {"active child maximized by a posted command",
         [] { return s_pBar->GetHookedMdiChild(); },
         WM_SYSCOMMAND,
         [](HWND h) {
             ::PostMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
             PumpFor(40);
             return LRESULT(0);
         },
         [](HWND h) { return ::IsZoomed(h) != FALSE; },
         0},
        {"client activates the other child",
         [] { return Client(); },
         WM_MDIACTIVATE,
         [](HWND h) { return ::SendMessageW(h, WM_MDIACTIVATE, (WPARAM)s_hWndToActivate, 0); },
         [](HWND) { return ActiveChild() == s_hWndToActivate; },
         0},
    };
    for (Fault fault : barstest::kAllFaults) {
        for (const HookedCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", fault " << int(fault));
            PumpFor(30);
            const HWND hWnd = c.window();
            ASSERT_TRUE(::IsWindow(hWnd));
            ASSERT_TRUE(s_pBar->IsHookedWindow(hWnd));
            s_hWndToActivate = InactiveChild();
            ASSERT_FALSE(c.effectSeen(hWnd));
            s_pBar->m_fault = fault;
            s_pBar->m_nThrown = 0;
            s_pBar->m_nThrowOn = c.nThrowOn;
            const LRESULT lResult = c.deliver(hWnd);
            s_pBar->m_nThrowOn = 0;
            EXPECT_GE(s_pBar->m_nThrown, 1);
            EXPECT_EQ(c.expectedResult, lResult);
            EXPECT_TRUE(c.effectSeen(hWnd));
            // The bar keeps watching the window.
            EXPECT_TRUE(s_pBar->IsHookedWindow(hWnd) || hWnd != s_pBar->GetHookedMdiChild());
            // Put things back for the next round.
            ::SetWindowTextW(s_pFrame->m_hWnd, L"MDI Menu Bar Test");
            ::SetWindowTextW(s_pFirst->m_hWnd, L"First");
            ::SetWindowTextW(s_pSecond->m_hWnd, L"Second");
            for (HWND hChild : {s_pFirst->m_hWnd, s_pSecond->m_hWnd})
                if (::IsZoomed(hChild))
                    ::SendMessageW(Client(), WM_MDIRESTORE, (WPARAM)hChild, 0);
        }
    }
    // The bar still follows the MDI client: the child activated next is
    // hooked (the failed activations lost their sync requests).
    ::SendMessageW(Client(), WM_MDIACTIVATE, (WPARAM)InactiveChild(), 0);
    PumpFor(60);
    EXPECT_EQ(ActiveChild(), s_pBar->GetHookedMdiChild());
    EXPECT_TRUE(s_pBar->IsHookedWindow(ActiveChild()));
}

} // namespace
