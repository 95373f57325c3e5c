// Test runs alone: makes the main window the foreground window.
//
// The "Completed" balloon is not shown while the main window is the
// foreground window.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "MainFrameTestSupport.h"

namespace {

using namespace mainframetest;

TEST(MainFrameForeground, NoBalloonWhileTheWindowIsInFront)
{
    SettingsFile file;
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == frame->m_hWnd; }, 5000));
    frame->m_trayIcon.szInfo[0] = 0;
    frame->SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
    EXPECT_EQ(std::wstring(L""), frame->m_trayIcon.szInfo);
    frame->ShowWindow(SW_HIDE);
    PumpUntil([&] { return ::GetForegroundWindow() != frame->m_hWnd; }, 5000);
    frame->SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
    EXPECT_EQ(std::wstring(L"Photos"), frame->m_trayIcon.szInfo) << "once in the background it is shown";
}

}  // namespace
