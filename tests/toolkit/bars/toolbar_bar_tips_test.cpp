// Test runs alone: hovers and presses toolbar buttons with SendInput to show tips and prompts.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ToolbarInputTestHost.h"

using namespace tbtracktest;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

// Drives the real mouse over a docked two-button toolbar and checks the tip window, the prompt
// text, help-mode hit testing, the help-mode message loop and the bar's caption. The frame and bar
// are created once and shared by the whole suite, so SetUp parks the pointer, hides the tip and
// resets the frame before each test. TearDown puts the class-wide tip options and the help flag
// back, because they would otherwise carry over into the next test.
class ToolbarTips : public ::testing::Test {
protected:
    static CHostFrame* s_pFrame;
    static CStandInToolBar* s_pBar;

    static void SetUpTestSuite()
    {
        g_CmdManager->AddProfile(kProfile);
        RegisterCommand(111, RGB(200, 0, 0), L"", L"T", L"A", L"Opens the first thing");
        RegisterCommand(112, RGB(0, 0, 200), L"", L"Second", L"Ctrl+2", L"Opens the second thing");
        s_pFrame = new CHostFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(60, 60, 560, 300)));
        g_CmdManager->AddProfileWindow(kProfile, s_pFrame->m_hWnd);
        s_pBar = new CStandInToolBar;
        ASSERT_TRUE(CreateDockedBar(s_pFrame, s_pBar, {111, 112}));
        // The tests compare the tip with these strings. The unchecked casts rely on the bar
        // holding CStandInButton objects.
        static_cast<CStandInButton*>(s_pBar->GetButton(0))->m_strTip = L"T (A)";
        static_cast<CStandInButton*>(s_pBar->GetButton(1))->m_strTip = L"Second";
    }
    static void TearDownTestSuite()
    {
        CloseMenusAndTracking();
        // The frame's window goes first, taking the docked bar's child window with it while the
        // bar object still exists; only then is the bar deleted.
        s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        delete s_pBar;
        s_pBar = NULL;
        g_CmdManager->RemoveProfile(kProfile, true);
    }
    void SetUp() override
    {
        MoveTo(CPoint(500, 280));
        PumpFor(150);
        HideTip();
        s_pFrame->Reset();
    }
    void TearDown() override
    {
        CExtToolControlBar::ToolbarScreenTipsOption = true;
        CExtToolControlBar::ShortcutsInTipsOption = false;
        s_pFrame->m_bHelpMode = FALSE;
        HideTip();
    }
    static CExtPopupMenuTipWnd* Tip() { return CExtPopupMenuWnd::GetSite().GetTipWnd(); }
    static void HideTip()
    {
        if (Tip() != NULL)
            Tip()->HideTip();
    }
};

CHostFrame* ToolbarTips::s_pFrame = NULL;
CStandInToolBar* ToolbarTips::s_pBar = NULL;

TEST_F(ToolbarTips, TipShowsTheButtonsTextBesideTheButton)
{
    MoveTo(ButtonCenter(s_pBar, 0));
    MoveTo(ButtonPoint(s_pBar, 0, 3, 3));
    ASSERT_NE(nullptr, Tip());
    EXPECT_TRUE(Tip()->IsTipVisible());
    EXPECT_STREQ(L"T (A)", Tip()->GetText());
    CRect rcButton = s_pBar->GetButtonRect(0);
    // GetButtonRect answers in the bar's client coordinates, while the tip keeps its item
    // rectangle in screen coordinates, so one must be converted before comparing.
    s_pBar->ClientToScreen(&rcButton);
    EXPECT_EQ(rcButton, CRect(Tip()->GetItemRect()));
}

TEST_F(ToolbarTips, TipFollowsTheMoveToAnotherButton)
{
    MoveTo(ButtonCenter(s_pBar, 0));
    MoveTo(ButtonPoint(s_pBar, 0, 3, 3));
    MoveTo(ButtonCenter(s_pBar, 1));
    MoveTo(ButtonPoint(s_pBar, 1, 3, 3));
    ASSERT_NE(nullptr, Tip());
    EXPECT_STREQ(L"Second", Tip()->GetText());
    CRect rcButton = s_pBar->GetButtonRect(1);
    s_pBar->ClientToScreen(&rcButton);
    EXPECT_EQ(rcButton, CRect(Tip()->GetItemRect()));
}

TEST_F(ToolbarTips, NoTipWithTipsOff)
{
    CExtToolControlBar::ToolbarScreenTipsOption = false;
    MoveTo(ButtonCenter(s_pBar, 0));
    MoveTo(ButtonPoint(s_pBar, 0, 3, 3));
    // A tip window may remain from an earlier test, so either no window or a hidden one passes.
    EXPECT_TRUE(Tip() == NULL || !Tip()->IsTipVisible());
}

TEST_F(ToolbarTips, PressingShowsTheCommandsPromptInTheFirstPane)
{
    const CPoint pt = ButtonCenter(s_pBar, 1);
    MoveTo(pt);
    LeftDown(pt);
    // The prompt is read while the button is still held down; the command is counted only after
    // the release.
    EXPECT_STREQ(L"Opens the second thing", s_pFrame->PromptText());
    LeftUp(pt);
    EXPECT_EQ(1u, s_pFrame->m_commands.size());
}

TEST_F(ToolbarTips, HelpHitTestAnswersTheBasicIdInHelpMode)
{
    const CPoint pt = s_pBar->GetButtonRect(0).CenterPoint();
    s_pFrame->m_bHelpMode = TRUE;
    EXPECT_EQ(111, s_pBar->HitTestItem(pt));
    // The point lies to the right of both buttons, so no item is hit and the answer is -1.
    EXPECT_EQ(-1, s_pBar->HitTestItem(CPoint(400, 2)));
}

TEST_F(ToolbarTips, HelpModeLoopEndsOnCommandsSystemCommandsAndQuit)
{
    // Help mode is still off here, so the loop returns at once although no message was posted to
    // end it.
    EXPECT_EQ(UINT(-3), s_pBar->HelpModeLoop());
    s_pFrame->m_bHelpMode = TRUE;
    // The message must be queued first, because the loop runs on this same thread and nothing
    // could post it afterwards.
    s_pFrame->PostMessage(WM_COMMAND, MAKEWPARAM(112, 0), 0);
    EXPECT_EQ(112u, s_pBar->HelpModeLoop());
    s_pFrame->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    // SC_CLOSE is 0xF060, and (0xF060 - 0xF000) >> 4 gives the 6 added to the base. The loop only
    // reports the command: the frame still exists afterwards.
    EXPECT_EQ(0x1EF00u + 6, s_pBar->HelpModeLoop());
    EXPECT_TRUE(::IsWindow(s_pFrame->m_hWnd));
    EXPECT_TRUE(s_pFrame->m_commands.empty());
    // A quit request ends the loop and stays queued for the thread's loop.
    ::PostQuitMessage(7);
    EXPECT_EQ(UINT(-3), s_pBar->HelpModeLoop());
    MSG msg;
    // Taking WM_QUIT off the queue proves that it was kept, with exit code 7, and stops it from
    // ending a later message loop.
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    EXPECT_NE(s_pBar->m_hWnd, ::GetCapture());
}

TEST_F(ToolbarTips, CaptionFallsBackToTheControlId)
{
    CExtToolControlBar bar;
    ASSERT_TRUE(bar.Create(L"", s_pFrame, 0xE801, WS_CHILD | CBRS_TOP));
    bar.SetWindowText(L"");
    CString strName;
    bar.GetBarCaption(strName, NULL);
    // With an empty window text the name is built from the control id as eight hex digits, so
    // 0xE801 becomes 0000E801.
    EXPECT_STREQ(L"Toolbar #0000E801", strName);
    bar.SetWindowText(L"Named");
    bar.GetBarCaption(strName, NULL);
    EXPECT_STREQ(L"Named", strName);
    bar.DestroyWindow();
}

} // namespace
