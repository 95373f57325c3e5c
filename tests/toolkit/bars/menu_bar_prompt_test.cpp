// Test runs alone: drives the menu bar and a toolbar button with SendInput in the focused frame.
// Prompts in the status bar's message pane: the highlighted item of a menu
// dropped from the menu bar and a pressed toolbar button show their
// command's prompt, and the idle text comes back when the tracking ends.
#include <gtest/gtest.h>

#include <afxext.h>

#include "ExtStatusControlBar.h"
#include "MenuBarTestFrame.h"

using namespace menubartest;
using controlstest::KeyPress;
using controlstest::LeftDown;
using controlstest::LeftUp;
using controlstest::MoveTo;

namespace {

const CPoint kAway(700, 500);

// The menu-bar host with a status bar and prompts for two of its commands.
class CPromptFrame : public CMenuBarTestFrame {
public:
    CExtStatusControlBar m_wndStatus;

    bool CreateStatusBar()
    {
        if (!m_wndStatus.Create(this))
            return false;
        const UINT ids[] = {0, ID_INDICATOR_CAPS};
        if (!m_wndStatus.SetIndicators(ids, 2))
            return false;
        RecalcLayout();
        PumpPending();
        return true;
    }
    CString Prompt() const { return m_wndStatus.GetPaneText(0); }

protected:
    void GetMessageString(UINT nID, CString& rMessage) const override
    {
        if (nID == kCmdNew) {
            rMessage = L"Creates a document";
            return;
        }
        if (nID == kCmdOpen) {
            rMessage = L"Opens a document";
            return;
        }
        CMenuBarTestFrame::GetMessageString(nID, rMessage);
    }
};

class MenuBarPrompt : public ::testing::Test {
protected:
    static CPromptFrame* s_pFrame;

    static void SetUpTestSuite()
    {
        s_pFrame = new CPromptFrame;
        ASSERT_TRUE(s_pFrame->CreateHost(CRect(40, 40, 560, 300), true, true, WS_POPUP | WS_SYSMENU));
        ASSERT_TRUE(s_pFrame->CreateStatusBar());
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
        CloseMenus();
        MoveTo(kAway);
        ::SetForegroundWindow(s_pFrame->m_hWnd);
        ::SetActiveWindow(s_pFrame->m_hWnd);
        ::SetFocus(s_pFrame->m_hWnd);
        s_pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        PumpFor(40);
        s_pFrame->m_commands.clear();
        ASSERT_STREQ(L"Ready", (LPCTSTR)s_pFrame->Prompt());
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
            LeftUp(kAway);
        CloseMenus();
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->m_hWnd))
            s_pFrame->m_wndMenuBar.LeaveHotItemMode(true);
        MoveTo(kAway);
        PumpFor(20);
    }
    // A loaded machine may take a while to deliver the pointer's move.
    static bool PromptIs(LPCTSTR lpszText)
    {
        return PumpUntil([lpszText] { return s_pFrame->Prompt() == lpszText; }, 5000);
    }
};

CPromptFrame* MenuBarPrompt::s_pFrame = NULL;

TEST_F(MenuBarPrompt, HighlightedMenuItemShowsItsPromptAndReadyComesBackWhenTheMenuCloses)
{
    const CPoint ptFile = s_pFrame->ButtonScreenRect(0).CenterPoint();
    MoveTo(ptFile);
    LeftDown(ptFile);
    LeftUp(ptFile);
    ASSERT_TRUE(PumpUntil([] { return FindOpenItem(kCmdNew) != NULL; }));
    // The pointer on "New" highlights it (pointer moves count once the
    // menu's opening frame is shown).
    ASSERT_TRUE(PumpUntil([] { return OpenMenu() != NULL && OpenMenu()->IsAnimationFinished(); }));
    CExtPopupMenuWnd* pMenu = OpenMenu();
    CRect rcNew = pMenu->GetItemRect(0);
    pMenu->ClientToScreen(&rcNew);
    MoveTo(CPoint(rcNew.CenterPoint().x - 2, rcNew.CenterPoint().y));
    MoveTo(rcNew.CenterPoint());
    EXPECT_TRUE(PromptIs(L"Creates a document")) << (LPCTSTR)s_pFrame->Prompt();
    // The hover of "File" ends on the bar's timer, often after the pointer
    // reached the menu: the item's prompt stays.
    bool bHandled = false;
    s_pFrame->m_wndMenuBar.GetButton(0)->OnHover(ptFile, false, bHandled);
    PumpFor(20);
    EXPECT_STREQ(L"Creates a document", (LPCTSTR)s_pFrame->Prompt());
    // Down moves the highlight to "Open".
    KeyPress(VK_DOWN);
    EXPECT_TRUE(PromptIs(L"Opens a document")) << (LPCTSTR)s_pFrame->Prompt();
    // The menu closes: the idle text is back. (Menus take no second key
    // within a few milliseconds of the last one.)
    PumpFor(40);
    KeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return OpenMenu() == NULL; }));
    EXPECT_TRUE(PromptIs(L"Ready")) << (LPCTSTR)s_pFrame->Prompt();
    KeyPress(VK_ESCAPE);
    PumpFor(40);
    EXPECT_FALSE(s_pFrame->m_wndMenuBar.IsHotItemMode());
    EXPECT_STREQ(L"Ready", (LPCTSTR)s_pFrame->Prompt());
    EXPECT_TRUE(s_pFrame->m_commands.empty());
}

TEST_F(MenuBarPrompt, PressedToolbarButtonShowsItsPromptAndReadyComesBackOnRelease)
{
    CRect rcZoom = s_pFrame->m_wndToolBar.GetButtonRect(0);
    s_pFrame->m_wndToolBar.ClientToScreen(&rcZoom);
    const CPoint pt = rcZoom.CenterPoint();
    MoveTo(pt);
    LeftDown(pt);
    EXPECT_TRUE(PromptIs(L"Zooms")) << (LPCTSTR)s_pFrame->Prompt();
    LeftUp(pt);
    EXPECT_TRUE(PumpUntil([] { return s_pFrame->CountCommands(kCmdZoom) == 1; }));
    EXPECT_TRUE(PromptIs(L"Ready")) << (LPCTSTR)s_pFrame->Prompt();
    // Leaving the button keeps the idle text.
    MoveTo(kAway);
    PumpFor(60);
    EXPECT_STREQ(L"Ready", (LPCTSTR)s_pFrame->Prompt());
    EXPECT_EQ(1, s_pFrame->CountCommands(kCmdZoom));
}

} // namespace
