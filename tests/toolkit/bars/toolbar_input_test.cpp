// Test runs alone: moves the pointer and clicks toolbar buttons with SendInput, and checks the bar's capture.
#include <gtest/gtest.h>

#include "PointerPosition.h"
#include "ToolbarInputTestHost.h"

using namespace tbtracktest;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

// Buttons: 101, 102, separator, 103 (menu), 104 (menu), 105 (split), 199
// (throws on release).
const int kPlain = 0, kSecond = 1, kMenuA = 3, kMenuB = 4, kSplit = 5, kThrowing = 6;

// Drives a docked bar with real mouse input and checks three things: the commands the frame
// recorded, the bar's own indices and styles, and the mouse capture. Frame and bar are shared by
// all tests. A test that changes what a button is or answers has to restore it, and the one that
// destroys the bar makes a new one with CreateBar.
class ToolbarInput : public ::testing::Test {
protected:
    static CHostFrame* s_pFrame;
    static CRecordingToolBar* s_pBar;

    static void SetUpTestSuite()
    {
        g_CmdManager->AddProfile(kProfile);
        // The green part steps by 20 from 60 for 101 to 160 for 106, so the colours differ and
        // stay within a byte. 106 is registered but has no button on the bar.
        for (UINT nID = 101; nID <= 106; nID++)
            RegisterCommand(nID, RGB(200, 40 + 20 * (nID - 100), 40), L"", L"Tip");
        RegisterCommand(199, RGB(0, 0, 0), L"", L"Tip");
        s_pFrame = new CHostFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(60, 60, 560, 300)));
        g_CmdManager->AddProfileWindow(kProfile, s_pFrame->m_hWnd);
        CreateBar();
    }
    // Kept apart from the suite's setup because a test calls it again after destroying the bar. It
    // overwrites s_pBar without deleting, so the old object must be gone before the call. A failed
    // assertion in here returns only from here, and the caller goes on.
    static void CreateBar()
    {
        s_pBar = new CRecordingToolBar;
        // The order must match the index constants above. The zero takes index 2, which is why 103
        // is button 3 and not 2.
        ASSERT_TRUE(CreateDockedBar(s_pFrame, s_pBar, {101, 102, 0, 103, 104, 105, 199}));
        s_pBar->SetButtonMenu(kMenuA, MakeTwoItemMenu(151, 152));
        s_pBar->SetButtonMenu(kMenuB, MakeTwoItemMenu(153, 154));
        s_pBar->SetButtonMenu(kSplit, MakeTwoItemMenu(155, 156));
        // The cast relies on this bar making CStandInButton objects. The flag is set before the
        // layout is recalculated, so the arrow part has its rectangle when the tests ask for it.
        static_cast<CStandInButton*>(s_pBar->GetButton(kSplit))->m_bSplit = true;
        s_pFrame->RecalcLayout();
        controlstest::UpdateNow(s_pFrame->m_hWnd);
    }
    static void TearDownTestSuite()
    {
        CloseMenusAndTracking();
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        delete s_pBar;
        s_pBar = NULL;
        g_CmdManager->RemoveProfile(kProfile, true);
    }
    void SetUp() override
    {
        // A menu left open would take the mouse input of the next test, so it is closed before the
        // pointer moves to its resting place near the frame's lower right corner.
        CloseMenusAndTracking();
        MoveTo(CPoint(500, 280));
        PumpFor(150);
        s_pFrame->Reset();
        // Cleared last, because the pumping above may let the bar update its buttons and record
        // styles.
        s_pBar->m_stylesBeforeUpdate.clear();
    }
    void TearDown() override
    {
        // An assertion that fails between LeftDown and LeftUp leaves the test with the real mouse
        // button held. It is released here, or the next test would start in the middle of a click.
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            LeftUp(CPoint(500, 280));
        CloseMenusAndTracking();
    }
};

CHostFrame* ToolbarInput::s_pFrame = NULL;
CRecordingToolBar* ToolbarInput::s_pBar = NULL;

TEST_F(ToolbarInput, ClickDeliversOneCommandOnRelease)
{
    const CPoint pt = ButtonCenter(s_pBar, kPlain);
    MoveTo(pt);
    LeftDown(pt);
    // The press only arms the button: pressed index, pressed style and capture are set, but the
    // command waits for the release.
    EXPECT_TRUE(s_pFrame->m_commands.empty());
    EXPECT_EQ(kPlain, s_pBar->m_nPressedButtonIndex);
    EXPECT_EQ(s_pBar->m_hWnd, ::GetCapture());
    EXPECT_NE(0u, s_pBar->GetButtonStyle(kPlain) & CExtBarButton::stylePressed);
    LeftUp(pt);
    ASSERT_EQ(1u, s_pFrame->m_commands.size());
    EXPECT_EQ(101u, s_pFrame->m_commands[0]);
    EXPECT_EQ(-1, s_pBar->m_nPressedButtonIndex);
    EXPECT_EQ(0u, s_pBar->GetButtonStyle(kPlain) & CExtBarButton::stylePressed);
}

TEST_F(ToolbarInput, DragOffAndReleaseDeliversNothingAndResetsStyleBeforeUpdate)
{
    // The frame answers the command's update with this check value, and UpdateButtonCmdUI carries
    // it into the button's style.
    s_pFrame->m_check[102] = 1;
    s_pBar->UpdateButtonCmdUI(kSecond);
    ASSERT_NE(0u, s_pBar->GetButtonStyle(kSecond) & CExtBarButton::styleChecked);
    const CPoint pt = ButtonCenter(s_pBar, kSecond);
    MoveTo(pt);
    LeftDown(pt);
    // 120 pixels below the button's centre. The release there still reaches the bar because it
    // took the capture on the press.
    const CPoint ptOff(pt.x, pt.y + 120);
    MoveTo(ptOff);
    // Drops the styles recorded during press and drag, so that back() below can only come from the
    // release.
    s_pBar->m_stylesBeforeUpdate.clear();
    LeftUp(ptOff);
    EXPECT_TRUE(s_pFrame->m_commands.empty());
    // Style 0 first, then the handlers decide: checked again.
    ASSERT_FALSE(s_pBar->m_stylesBeforeUpdate.empty());
    EXPECT_EQ(0u, s_pBar->m_stylesBeforeUpdate.back());
    EXPECT_EQ(0x2u | CExtBarButton::styleChecked, s_pBar->GetButtonStyle(kSecond));
    EXPECT_NE(s_pBar->m_hWnd, ::GetCapture());
}

TEST_F(ToolbarInput, ReleaseOnIndeterminateCheckBoxTogglesChecked)
{
    s_pFrame->m_check[102] = 2;
    s_pBar->UpdateButtonCmdUI(kSecond);
    // The check value 2 gives the indeterminate style, where 1 gave the checked one in the test
    // before.
    ASSERT_EQ(0x2u | CExtBarButton::styleIndeterminate, s_pBar->GetButtonStyle(kSecond));
    s_pFrame->m_check.erase(102); // the handler leaves the check alone now
    const CPoint pt = ButtonCenter(s_pBar, kSecond);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    EXPECT_EQ(1u, s_pFrame->m_commands.size());
    // The handler sets no check any more, so the checked style comes from the bar's own toggle on
    // release: indeterminate turns into checked, not into unchecked.
    EXPECT_EQ(0x2u | CExtBarButton::styleChecked, s_pBar->GetButtonStyle(kSecond));
    s_pBar->SetButtonStyle(kSecond, 0);
}

TEST_F(ToolbarInput, SplitButtonMainPartDeliversAndArrowOpensMenuOnPress)
{
    CExtBarButton* pSplit = s_pBar->GetButton(kSplit);
    const CRect rcMain = pSplit->GetMainPartRect(), rcDrop = pSplit->GetDropDownRect();
    ASSERT_FALSE(rcDrop.IsRectEmpty());
    CPoint ptMain = rcMain.CenterPoint(), ptDrop = rcDrop.CenterPoint();
    // The button's rectangles are in the bar's client coordinates, while the mouse helpers take
    // screen coordinates.
    s_pBar->ClientToScreen(&ptMain);
    s_pBar->ClientToScreen(&ptDrop);
    MoveTo(ptMain);
    LeftDown(ptMain);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    LeftUp(ptMain);
    ASSERT_EQ(1u, s_pFrame->m_commands.size());
    EXPECT_EQ(105u, s_pFrame->m_commands[0]);

    MoveTo(ptDrop);
    LeftDown(ptDrop);
    // The menu may open only after the press has returned, so the test pumps messages for up to a
    // second instead of checking at once.
    EXPECT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    EXPECT_EQ(kSplit, s_pBar->m_nTrackingButtonIndex);
    EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);
    LeftUp(ptDrop);
    // Still the one command from the main part: releasing over the arrow neither delivers 105
    // again nor closes the menu.
    EXPECT_EQ(1u, s_pFrame->m_commands.size());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(ToolbarInput, HoveringAnotherMenuButtonSwitchesMenus)
{
    const CPoint ptA = ButtonCenter(s_pBar, kMenuA), ptB = ButtonCenter(s_pBar, kMenuB);
    MoveTo(ptA);
    LeftDown(ptA);
    LeftUp(ptA);
    ASSERT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 1000));
    EXPECT_EQ(kMenuA, s_pBar->m_nTrackingButtonIndex);
    EXPECT_EQ(s_pBar->GetButton(kMenuA), CExtBarButton::g_pTrackedMenuButton);
    // The pointer comes to B in two moves, the first ending 2 pixels left of its centre. B is
    // never clicked, so the switch of menus comes from hovering alone.
    MoveTo(CPoint(ptB.x - 2, ptB.y));
    MoveTo(ptB);
    EXPECT_TRUE(PumpUntil([] { return s_pBar->m_nTrackingButtonIndex == kMenuB; }, 1000));
    EXPECT_EQ(s_pBar->GetButton(kMenuB), CExtBarButton::g_pTrackedMenuButton);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    // A's pressed look went with its menu.
    EXPECT_EQ(0u, s_pBar->GetButtonStyle(kMenuA) & CExtBarButton::stylePressed);
}

TEST_F(ToolbarInput, DisabledMenuButtonIgnoresItsMainPart)
{
    s_pFrame->m_enable[103] = false;
    s_pBar->UpdateButtonCmdUI(kMenuA);
    ASSERT_TRUE(s_pBar->GetButton(kMenuA)->IsDisabled());
    const CPoint pt = ButtonCenter(s_pBar, kMenuA);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    // Gives a menu that opens late the time to show up, since the next line checks that there is
    // none.
    PumpFor(50);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(s_pFrame->m_commands.empty());
    // Removes the override and updates the button, because other tests open this same menu.
    s_pFrame->m_enable.erase(103);
    s_pBar->UpdateButtonCmdUI(kMenuA);
}

TEST_F(ToolbarInput, HoverFollowsMoveAndTimerDropsItAfterLeaving)
{
    const CPoint pt = ButtonCenter(s_pBar, kPlain);
    MoveTo(pt);
    EXPECT_EQ(kPlain, s_pBar->m_nHoverButtonIndex);
    EXPECT_TRUE(s_pBar->GetButton(kPlain)->IsHover());
    // Leave without a mouse message reaching the bar: the watch timer
    // notices.
    ::ReleaseCapture();
    // Without the capture, a move over another part of the frame is not sent to the bar, so it has
    // to find out by itself that the pointer has gone.
    qlmtest::MovePointerTo(400, 270);
    EXPECT_TRUE(PumpUntil([] { return s_pBar->m_nHoverButtonIndex < 0; }, 1000));
    EXPECT_FALSE(s_pBar->GetButton(kPlain)->IsHover());
}

TEST_F(ToolbarInput, DoubleClickActsAsSecondClick)
{
    const CPoint pt = ButtonCenter(s_pBar, kPlain);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    // For a window class with CS_DBLCLKS, Windows sends WM_LBUTTONDBLCLK in place of this second
    // press. A bar that handled only WM_LBUTTONDOWN would deliver one command instead of two.
    LeftDown(pt);
    LeftUp(pt);
    ASSERT_EQ(2u, s_pFrame->m_commands.size());
    EXPECT_EQ(101u, s_pFrame->m_commands[1]);
}

TEST_F(ToolbarInput, FailingButtonLeavesTheBarUsable)
{
    const CPoint pt = ButtonCenter(s_pBar, kThrowing);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    EXPECT_TRUE(::IsWindow(s_pBar->m_hWnd));
    // The exception leaves the release half done, yet capture and pressed index must be reset, or
    // the bar would keep taking the mouse.
    EXPECT_NE(s_pBar->m_hWnd, ::GetCapture());
    EXPECT_EQ(-1, s_pBar->m_nPressedButtonIndex);
    const CPoint ptPlain = ButtonCenter(s_pBar, kPlain);
    MoveTo(ptPlain);
    LeftDown(ptPlain);
    LeftUp(ptPlain);
    // Exactly one command, 101: the throwing button delivered none, and the next click works as
    // usual.
    ASSERT_EQ(1u, s_pFrame->m_commands.size());
    EXPECT_EQ(101u, s_pFrame->m_commands[0]);
}

TEST_F(ToolbarInput, HandlerThatDestroysTheBarEndsTheClick)
{
    // The window goes while the bar is still handling the release. The C++ object stays until the
    // delete below, so the code after the handler must not count on a window.
    s_pFrame->m_onCommand = [](UINT) { s_pBar->DestroyWindow(); };
    const CPoint pt = ButtonCenter(s_pBar, kPlain);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    EXPECT_EQ(1u, s_pFrame->m_commands.size());
    EXPECT_EQ(NULL, s_pBar->GetSafeHwnd());
    // A move and 150 milliseconds of pumping give late messages or timers of the destroyed bar the
    // chance to do harm while the object still exists.
    MoveTo(CPoint(pt.x + 5, pt.y));
    PumpFor(150);
    // Must be cleared before the new bar is made, or the next command would destroy that one as
    // well.
    s_pFrame->m_onCommand = nullptr;
    delete s_pBar;
    s_pBar = NULL;
    s_pFrame->RecalcLayout();
    CreateBar();
    // CreateBar's own assertions do not stop this test, so the new window is checked here.
    ASSERT_NE(nullptr, s_pBar->GetSafeHwnd());
}

// From the keyboard: a button given the focus shows it while the bar has
// it; Space and Enter deliver a plain button's command, Space, Enter and
// Down open a menu button's menu; a disabled button takes no focus.
TEST_F(ToolbarInput, TheKeyboardFocusedButtonIsPressedWithSpaceOrEnter)
{
    ::SetForegroundWindow(s_pFrame->m_hWnd);
    auto keyDown = [](WPARAM nKey) {
        // Sent straight to the bar's window, so the key does not pass through the message loop and
        // its accelerators. The pumping afterwards lets a menu that opens late appear.
        s_pBar->SendMessage(WM_KEYDOWN, nKey, 1);
        PumpFor(50);
    };
    ASSERT_TRUE(s_pBar->SetKeyboardFocusButton(kPlain));
    EXPECT_EQ(s_pBar->m_hWnd, ::GetFocus());
    EXPECT_EQ(kPlain, s_pBar->GetKeyboardFocusButton());
    EXPECT_TRUE(s_pBar->IsKeyboardFocusButton(s_pBar->GetButton(kPlain)));
    keyDown(VK_SPACE);
    keyDown(VK_RETURN);
    keyDown(VK_DOWN);  // no menu: nothing
    ASSERT_EQ(2u, s_pFrame->m_commands.size());
    EXPECT_EQ(101u, s_pFrame->m_commands[0]);
    EXPECT_EQ(101u, s_pFrame->m_commands[1]);

    for (WPARAM nKey : {WPARAM(VK_SPACE), WPARAM(VK_RETURN), WPARAM(VK_DOWN)}) {
        // The focus is set anew for each key, since opening and closing the menu may have moved
        // it.
        ASSERT_TRUE(s_pBar->SetKeyboardFocusButton(kMenuA));
        keyDown(nKey);
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive()) << "key " << nKey;
        CloseMenusAndTracking();
        PumpFor(50);
    }
    EXPECT_EQ(2u, s_pFrame->m_commands.size()) << "opening a menu delivers no command";

    // Elsewhere, the bar shows no focus but keeps its button for its return.
    s_pFrame->SetFocus();
    EXPECT_EQ(-1, s_pBar->GetKeyboardFocusButton());
    s_pBar->SetFocus();
    EXPECT_EQ(kMenuA, s_pBar->GetKeyboardFocusButton());

    s_pBar->SetButtonStyle(kSecond, CExtBarButton::styleDisabled);
    EXPECT_FALSE(s_pBar->CanFocusButton(kSecond));
    EXPECT_FALSE(s_pBar->SetKeyboardFocusButton(kSecond));
    EXPECT_FALSE(s_pBar->CanFocusButton(2)) << "a separator";
    // Enables the button again and gives the focus back to the frame, as other tests click this
    // button.
    s_pBar->SetButtonStyle(kSecond, 0);
    s_pFrame->SetFocus();
}

} // namespace
