// A suite of real-input menu-bar cases sharing one host frame: each case
// starts with the frame active, no menu open, the bar out of its keyboard
// mode and the pointer parked away from the bar; each ends with no key or
// button left down.
#pragma once
#include <gtest/gtest.h>

#include "MenuBarTestFrame.h"

namespace menubartest {

class MenuBarFrameSuite : public ::testing::Test {
protected:
    static inline CMenuBarTestFrame* s_pFrame = NULL;
    static inline const CPoint kPointerRest{500, 240};

    static void SetUpTestSuite()
    {
        s_pFrame = new CMenuBarTestFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(40, 40, 560, 260), true, true, WS_POPUP | WS_SYSMENU));
    }
    static void TearDownTestSuite()
    {
        CloseMenus();
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(s_pFrame, nullptr);
        ASSERT_TRUE(::IsWindow(s_pFrame->m_hWnd));
        CloseMenus();
        Bar().LeaveHotItemMode(true);
        controlstest::MoveTo(kPointerRest);
        ::SetForegroundWindow(s_pFrame->m_hWnd);
        ::SetActiveWindow(s_pFrame->m_hWnd);
        ::SetFocus(s_pFrame->m_hWnd);
        PumpFor(60);
        s_pFrame->m_commands.clear();
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_MENU) & 0x8000)
            controlstest::KeyEvent(VK_MENU, true);
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            controlstest::LeftUp(kPointerRest);
        CloseMenus();
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            Bar().LeaveHotItemMode(true);
    }
    static CCountingMenuBar& Bar() { return s_pFrame->m_wndMenuBar; }
    static int Tracked() { return CExtToolControlBar::MenuTrackingActive() ? Bar().m_nTrackingButtonIndex : -1; }
};

}  // namespace menubartest
