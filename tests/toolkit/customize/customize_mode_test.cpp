// Test runs alone: the customize dialog and the button context menu take the foreground, and a picture reads the screen.
//
// Customize mode of the site on a real frame: entering it at once or through
// the posted message, the refusals, closing, exiting and printing kept from
// the frame while the dialog is open (and reaching it otherwise), the
// Customize command inside the mode, toolbars shown for the mode and hidden
// after it, a quit message ending the mode and reaching the outer loop, the
// frame's end inside the mode, the target bar and the selected button, the
// button context menu, tear-off requests, the image palette and the handles
// of many rounds.
#include "CustomizeModeTestSupport.h"
#include "ExtBitmap.h"
#include "ExtOwnThreadMessage.h"
#include "ExtPopupMenuWnd.h"
#include "PointerPosition.h"

#include <atomic>
#include <memory>
#include <thread>

using controlstest::PumpPending;
using controlstest::PumpUntil;
using namespace customizemodetest;

namespace {

// The checks that need the running mode sit in onFormShown, because DoCustomize(false) returns
// only after the mode has ended. A callback must therefore bring the end about itself, by
// CancelCustomize, a quit message or the end of a window. What the mode leaves behind is checked
// after the call.
class CustomizeMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture never deletes the frame. Destroying its window is the one clean-up it does,
        // so the pointer must not be used once the window has gone.
        m_pFrame = new CModeTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 700, 420)));
        // Counted before EnableCustomization, so that TearDown's comparison covers what enabling
        // adds to the map. Counted later, an entry left behind would pass as part of the starting
        // number.
        m_nMapEntries = g_mapExtCustomizeSites.GetCount();
        ASSERT_TRUE(m_site->EnableCustomization(m_pFrame, kModeOptions));
        PumpPending();
    }
    void TearDown() override
    {
        // A test that ends the frame itself sets m_pFrame to NULL, and this part is then passed
        // over.
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd())) {
            m_pFrame->m_bLogging = false;
            m_pFrame->DestroyWindow();
        }
        // Messages still queued are handled while the site exists. The site goes next and the map
        // is counted last, so an entry that the site's destructor takes out does not count as left
        // behind.
        PumpPending();
        m_site.reset();
        EXPECT_EQ(m_nMapEntries, g_mapExtCustomizeSites.GetCount());
    }
    // Sends a message to the frame as its hook sees it; answers the result.
    LRESULT SendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam = 0)
    {
        // The send comes back when the message has been handled, so a test can ask Reached
        // straight after it without pumping.
        return m_pFrame->SendMessage(nMessage, wParam, lParam);
    }
    HWND FrameHwnd() const { return m_pFrame->GetSafeHwnd(); }

    // Held by pointer so that TearDown can end the site before it counts the map; a plain member
    // would live until after that check.
    std::unique_ptr<CModeTestSite> m_site{new CModeTestSite};
    CModeTestFrame* m_pFrame = NULL;
    INT_PTR m_nMapEntries = 0;
};

TEST_F(CustomizeMode, PostponedStartReturnsAtOnceAndTheModeStartsWithThePostedMessage)
{
    bool bRan = false;
    m_site->onFormShown = [&] {
        bRan = true;
        EXPECT_TRUE(m_site->IsCustomizeMode());
        EXPECT_NE(nullptr, m_site->GetCustomizeFormHwnd());
        // The primary set is current in the mode; the bars are listed.
        EXPECT_EQ(3, m_site->ToolbarsPageCount());
        m_site->CancelCustomize();
    };
    EXPECT_TRUE(m_site->DoCustomize(true));
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_EQ(0, m_site->nFormsMade);
    MSG msg;
    // The message is looked at with PM_NOREMOVE because it must stay in the queue: the pump below
    // delivers it, and that delivery starts the mode.
    ASSERT_TRUE(::PeekMessageW(&msg, FrameHwnd(), CExtCustomizeSite::g_nMsgDelayCustomization,
                               CExtCustomizeSite::g_nMsgDelayCustomization, PM_NOREMOVE));
    // Both conditions are needed. The mode is off before the message arrives, so waiting for its
    // end alone would return at once, and bRan turns true while the mode still runs, before the
    // leave count and the form handle are settled.
    PumpUntil([&] { return bRan && !m_site->IsCustomizeMode(); });
    EXPECT_TRUE(bRan);
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_EQ(1, m_site->nEnter);
    EXPECT_EQ(1, m_site->nLeave);
    EXPECT_EQ(nullptr, m_site->GetCustomizeFormHwnd());
    EXPECT_EQ(0, m_site->ToolbarsPageCount());
}

TEST_F(CustomizeMode, StartingIsRefusedInTheModeAndWithoutEnabling)
{
    // EnableCustomization is never called on this site, so both ways of starting must be refused,
    // the posted one included.
    CModeTestSite siteOff;
    EXPECT_FALSE(siteOff.DoCustomize(false));
    EXPECT_FALSE(siteOff.DoCustomize(true));
    // Both kinds of start are tried from inside the mode. The counts after the call show that the
    // refused ones made no second dialog and did not enter the mode again.
    m_site->onFormShown = [&] {
        EXPECT_FALSE(m_site->DoCustomize(false));
        EXPECT_FALSE(m_site->DoCustomize(true));
        m_site->CancelCustomize();
    };
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_EQ(1, m_site->nFormsMade);
    EXPECT_EQ(1, m_site->nEnter);
}

TEST_F(CustomizeMode, ClosingExitingAndPrintingAreKeptFromTheFrameInTheModeOnly)
{
    struct Case {
        UINT nMessage;
        WPARAM wParam;
    };
    // The same table serves two passes: in the mode none of these may reach the frame, outside it
    // each one must. A message added here is checked for both.
    const Case cases[] = {
        {WM_CLOSE, 0},          {WM_SYSCOMMAND, SC_CLOSE},  {WM_NCLBUTTONDOWN, HTCLOSE},
        {WM_NCLBUTTONUP, HTSYSMENU}, {WM_COMMAND, 57665},    {WM_COMMAND, 57606},
        {WM_COMMAND, 57607},    {WM_COMMAND, 57609},        {WM_COMMAND, 57669},
    };
    m_pFrame->m_bLogging = true;
    m_site->onFormShown = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "message " << c.nMessage << " " << c.wParam);
            SendToFrame(c.nMessage, c.wParam);
            EXPECT_FALSE(m_pFrame->Reached(c.nMessage, c.wParam));
        }
        // Other commands and a plain caption press still reach the frame.
        SendToFrame(WM_COMMAND, kModeCmdFirst);
        SendToFrame(WM_NCLBUTTONDOWN, HTCAPTION);
        SendToFrame(WM_SYSCOMMAND, SC_MINIMIZE);
        EXPECT_TRUE(m_pFrame->Reached(WM_COMMAND, kModeCmdFirst));
        EXPECT_TRUE(m_pFrame->Reached(WM_NCLBUTTONDOWN, HTCAPTION));
        EXPECT_TRUE(m_pFrame->Reached(WM_SYSCOMMAND, SC_MINIMIZE));
        // The messages kept from the frame must not end the mode either; it is still on until the
        // cancel below.
        EXPECT_TRUE(m_site->IsCustomizeMode());
        m_site->CancelCustomize();
    };
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_TRUE(::IsWindow(FrameHwnd()));
    // Outside the mode every one of them reaches the frame.
    m_pFrame->m_reached.clear();
    // WM_CLOSE comes first in the table and now reaches the frame, yet the eight messages after it
    // go to the same window. This pass therefore needs a test frame that outlives a close.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.nMessage << " " << c.wParam);
        SendToFrame(c.nMessage, c.wParam);
        EXPECT_TRUE(m_pFrame->Reached(c.nMessage, c.wParam));
    }
}

TEST_F(CustomizeMode, TheCustomizeCommandStartsTheModeOnceAndIsHandledInsideIt)
{
    m_pFrame->m_bLogging = true;
    int nInside = 0;
    // The callback sends the command a second time while the mode runs. A result of 0 with one
    // form made means that it was taken and started nothing.
    m_site->onFormShown = [&] {
        nInside++;
        EXPECT_EQ(0, SendToFrame(WM_COMMAND, CExtCustomizeSite::idCmdCustomize));
        EXPECT_EQ(1, m_site->nFormsMade);
        m_site->CancelCustomize();
    };
    // This send runs the whole mode: it comes back after the callback has cancelled, so nInside is
    // already 1 without any pumping.
    EXPECT_EQ(0, SendToFrame(WM_COMMAND, CExtCustomizeSite::idCmdCustomize));
    EXPECT_EQ(1, nInside);
    EXPECT_EQ(1, m_site->nFormsMade);
    // The log has been on since the start, so this covers both sends, the one that started the
    // mode and the one inside it.
    EXPECT_FALSE(m_pFrame->Reached(WM_COMMAND, CExtCustomizeSite::idCmdCustomize));
    EXPECT_FALSE(m_site->IsCustomizeMode());
}

TEST_F(CustomizeMode, ToolbarsFlaggedAreShownForTheModeAndHiddenAfterIt)
{
    CExtToolControlBar& barA = m_pFrame->m_wndToolBarA;
    CExtToolControlBar& barB = m_pFrame->m_wndToolBarB;
    // Bar B is hidden first, so that its being visible in the mode can come only from the mode and
    // not from how the frame was made.
    m_pFrame->ShowControlBar(&barB, FALSE, FALSE);
    PumpPending();
    ASSERT_FALSE(barB.IsVisible());
    // Flag 0x04 shows a hidden bar when the mode starts, and 0x08 hides a bar when it ends. B goes
    // from hidden to shown and stays so; A is shown before and during the mode and hidden
    // afterwards.
    barB.m_nCustomizeFlags |= 0x04;
    barA.m_nCustomizeFlags |= 0x08;
    m_site->onFormShown = [&] {
        EXPECT_TRUE(barB.IsVisible());
        EXPECT_TRUE(barA.IsVisible());
        m_site->CancelCustomize();
    };
    EXPECT_TRUE(m_site->DoCustomize(false));
    PumpPending();
    EXPECT_FALSE(barA.IsVisible());
    // Shown for the mode and not flagged to hide: it stays.
    EXPECT_TRUE(barB.IsVisible());
}

TEST_F(CustomizeMode, AQuitMessageEndsTheModeAndReachesTheOuterLoop)
{
    // Nothing cancels the mode here: the quit message alone must end it. The mode's own loop meets
    // WM_QUIT first, so it has to be put back for the caller's loop to find.
    m_site->onFormShown = [&] { ::PostQuitMessage(7); };
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_EQ(1, m_site->nLeave);
    MSG msg;
    // PM_REMOVE also takes the quit message out of the thread's queue, so that it does not reach
    // the pumping in TearDown or in a later test.
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ((UINT)WM_QUIT, msg.message);
}

TEST_F(CustomizeMode, TheModeEndsWhenTheDialogGoesOrCannotBeMade)
{
    // The dialog's window is destroyed directly, without CancelCustomize, so the mode has to
    // notice by itself that its dialog is gone.
    m_site->onFormShown = [&] { ::DestroyWindow(m_site->GetCustomizeFormHwnd()); };
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_FALSE(m_site->IsCustomizeMode());
    m_site->bMakeForm = false;
    // With no dialog made, DoCustomize still answers TRUE: the mode is entered and left at once.
    // The counts of 2 and 2 show that entering and leaving stay paired in both cases.
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_EQ(2, m_site->nEnter);
    EXPECT_EQ(2, m_site->nLeave);
}

TEST_F(CustomizeMode, TheFramesEndInsideTheModeEndsItAndLeavesNothing)
{
    m_site->onFormShown = [&] { m_pFrame->DestroyWindow(); };
    EXPECT_TRUE(m_site->DoCustomize(false));
    // Cleared before anything else uses it: the frame was destroyed inside the mode, and TearDown
    // tests this pointer before touching the window.
    m_pFrame = NULL;
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_EQ(nullptr, m_site->GetCustomizeFormHwnd());
    EXPECT_EQ(0, m_site->GetCommandSetCount());
    EXPECT_EQ(nullptr, m_site->GetTargetBar());
}

TEST_F(CustomizeMode, OnlyARegisteredBarBecomesTheTargetBar)
{
    CExtToolControlBar& barA = m_pFrame->m_wndToolBarA;
    dockingtest::CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(m_pFrame, AFX_IDW_CONTROLBAR_FIRST + 44));
    // SetTargetBar answers the bar that was the target before the call, not the new one: NULL for
    // the first call, then bar A when A is set again.
    EXPECT_EQ(nullptr, m_site->SetTargetBar(&barA));
    EXPECT_EQ(&barA, m_site->GetTargetBar());
    EXPECT_EQ(&barA, m_site->SetTargetBar(&barA));
    // A bar the site does not know is not just ignored. The call answers the old target, A, and
    // leaves no target at all, which is why the next set answers NULL.
    EXPECT_EQ(&barA, m_site->SetTargetBar(&pane));
    EXPECT_EQ(nullptr, m_site->GetTargetBar());
    EXPECT_EQ(nullptr, m_site->SetTargetBar(&m_pFrame->m_wndMenuBar));
    // GetActiveToolBar and GetTargetBar read the same state, so the menu bar just set is the
    // answer here too.
    EXPECT_EQ(&m_pFrame->m_wndMenuBar, m_site->GetActiveToolBar());
}

TEST_F(CustomizeMode, TheSelectedButtonIsReplacedAndClearedWhenTheModeEnds)
{
    CExtToolControlBar& barA = m_pFrame->m_wndToolBarA;
    CExtToolControlBar& barB = m_pFrame->m_wndToolBarB;
    m_site->onFormShown = [&] {
        // The setter answers the button selected before, as SetTargetBar does for bars: NULL at
        // first, then button 0 of A when button 1 of B replaces it.
        EXPECT_EQ(nullptr, m_site->SetActiveCustomizeButton(barA.GetButton(0), barA.m_hWnd));
        EXPECT_TRUE(m_site->IsActiveCustomizeButton(barA.GetButton(0)));
        EXPECT_EQ(barA.GetButton(0), m_site->SetActiveCustomizeButton(barB.GetButton(1), barB.m_hWnd));
        HWND hWndBar = NULL;
        EXPECT_EQ(barB.GetButton(1), m_site->GetActiveCustomizeButton(&hWndBar));
        EXPECT_EQ(barB.m_hWnd, hWndBar);
        // The same selection is asked for in two ways: GetActiveCustomizeButton gives the bar as a
        // window handle, GetActiveButton as a CWnd pointer. Both must name bar B.
        CWnd* pBar = NULL;
        EXPECT_EQ(barB.GetButton(1), m_site->GetActiveButton(&pBar));
        EXPECT_EQ(&barB, pBar);
        m_site->CancelCustomize();
    };
    EXPECT_TRUE(m_site->DoCustomize(false));
    EXPECT_EQ(nullptr, m_site->GetActiveCustomizeButton());
}

// The button context menu, opened in the mode on the first button of
// toolbar A; the script chooses a command while it is open.
class ButtonContextMenu : public CustomizeMode {
protected:
    struct Result {
        bool bChanged = false;
        bool bDelete = false;
    };
    // Starts the mode, selects the button and opens its menu. TrackButtonContextMenu returns once
    // onContextMenuOpen has ended the tracking with nCmdChosen, and then the mode is cancelled.
    // Tests that only look at the menu, or type into it, pass 0 for no command. The node keeps its
    // changes after the mode, so callers check it when Run is back.
    Result Run(UINT nCmdChosen, std::function<void()> whileOpen = nullptr, bool bAllowBeginGroup = true)
    {
        Result result;
        CExtToolControlBar& bar = m_pFrame->m_wndToolBarA;
        m_site->onFormShown = [&] {
            m_site->SetActiveCustomizeButton(bar.GetButton(0), bar.m_hWnd);
            bar.RedrawWindow();
            CPoint pt = controlstest::ScreenPoint(bar.m_hWnd, 10, 10);
            qlmtest::MovePointerTo(pt.x, pt.y);
            m_site->onContextMenuOpen = [&] {
                CExtPopupMenuWnd* pMenu = CExtPopupMenuWnd::GetTrackedMenu();
                if (whileOpen)
                    whileOpen();
                // Asked for again because whileOpen may pump messages, and the menu can be gone by
                // then. Without a live menu no command is given.
                pMenu = CExtPopupMenuWnd::GetTrackedMenu();
                if (pMenu != NULL && CExtPopupMenuWnd::IsMenuAlive(pMenu))
                    pMenu->EndTrackingWithCommand(nCmdChosen, NULL);
            };
            result.bChanged = m_site->TrackButtonContextMenu(NULL, Node(), Command(), result.bDelete,
                                                             bAllowBeginGroup, &bar);
            m_site->CancelCustomize();
        };
        EXPECT_TRUE(m_site->DoCustomize(false));
        return result;
    }
    CExtCustomizeCmdTreeNode* Node() { return m_pFrame->m_wndToolBarA.GetButton(0)->GetCmdNode(false); }
    CExtCmdItem* Command() { return g_CmdManager->GetCommand(m_pFrame->m_strProfile, kModeCmdFirst); }
    CExtPopupMenuWnd* OpenMenu() { return CExtPopupMenuWnd::GetTrackedMenu(); }
};

TEST_F(ButtonContextMenu, TheCurrentStyleWithoutANameEditChangesNothing)
{
    ASSERT_NE(nullptr, Node());
    // The node is expected to have the default style already, so choosing 30229 is no change. The
    // flags are compared whole, not just the style bits.
    const DWORD dwFlags = Node()->GetFlags();
    const Result result = Run(30229);
    EXPECT_FALSE(result.bChanged);
    EXPECT_FALSE(result.bDelete);
    EXPECT_EQ(dwFlags, Node()->GetFlags());
}

TEST_F(ButtonContextMenu, TheMenuShowsTheStyleAndGroupAndDisablesBeginGroupWhenNotAllowed)
{
    // The first argument is set and the second cleared, which makes the bits 0x12: group bit 0x10
    // and style 2. So 30230 and 30233 are checked and 30229 is not.
    Node()->ModifyFlags(0x10 | 2, 1);
    bool bLooked = false;
    Run(0,
        [&] {
            CExtPopupMenuWnd* pMenu = OpenMenu();
            // A failed ASSERT inside the lambda leaves the lambda and not the test, and the lambda
            // does not run at all if no menu opens. bLooked, checked after Run, catches the second
            // case.
            ASSERT_NE(nullptr, pMenu);
            bLooked = true;
            EXPECT_EQ(1, pMenu->GetItemCheck(pMenu->FindItemByCommandId(30230)));
            EXPECT_EQ(0, pMenu->GetItemCheck(pMenu->FindItemByCommandId(30229)));
            EXPECT_EQ(1, pMenu->GetItemCheck(pMenu->FindItemByCommandId(30233)));
            // The group mark stays checked while the item is disabled: Run got false for
            // bAllowBeginGroup, which bars the change but does not hide the state.
            EXPECT_FALSE(pMenu->IsItemEnabled(pMenu->FindItemByCommandId(30233)));
            EXPECT_EQ(-1, pMenu->FindItemByCommandId(30228));
            EXPECT_EQ(-1, pMenu->FindItemByCommandId(30401));
            EXPECT_TRUE(pMenu->GetItemData(pMenu->FindItemByCommandId(30224)).IsInplaceEdit());
        },
        false);
    EXPECT_TRUE(bLooked);
}

TEST_F(ButtonContextMenu, CommandsChangeTheNodeAsTheyName)
{
    struct Case {
        UINT nCmd;
        DWORD dwFlagsBefore;
        bool bChanged;
        bool bDelete;
        DWORD dwFlagsAfter; // the style and group bits
    };
    const Case cases[] = {
        {30233, 0x00, true, false, 0x10}, // begin a group
        {30233, 0x10, true, false, 0x00}, // and no more
        {30232, 0x10, true, false, 0x13}, // image and text
        {30231, 0x00, true, false, 0x01}, // text only in menus
        {30230, 0x01, true, false, 0x02}, // text only always
        {30229, 0x02, true, false, 0x00}, // default style
        {30230, 0x02, false, false, 0x02}, // the style it has
        {30223, 0x00, true, true, 0x00},  // delete: the caller removes it
        {30222, 0x03, true, false, 0x00}, // reset: the command's own data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.nCmd << " flags " << c.dwFlagsBefore);
        // The cases share one node, so bits left by the case before must go. For 0x10 this sets
        // 0x10 and clears 0x03; 30232 then gives 0x13, which shows that a new style keeps the
        // group bit.
        Node()->ModifyFlags(c.dwFlagsBefore, 0x13 & ~c.dwFlagsBefore);
        const Result result = Run(c.nCmd);
        EXPECT_EQ(c.bChanged, result.bChanged);
        EXPECT_EQ(c.bDelete, result.bDelete);
        // The mask 0x13 covers the group bit and the two style bits; other flags that a command
        // may touch are not judged here.
        EXPECT_EQ(c.dwFlagsAfter, Node()->GetFlags() & 0x13);
    }
}

TEST_F(ButtonContextMenu, ANameTypedIntoTheMenuBecomesTheButtonsText)
{
    Run(0, [&] {
        CExtPopupMenuWnd* pMenu = OpenMenu();
        ASSERT_NE(nullptr, pMenu);
        const int nItem = pMenu->FindItemByCommandId(30224);
        ASSERT_GE(nItem, 0);
        *pMenu->GetItemData(nItem).m_pInplaceEditStr = L"Renamed";
    });
    // Run ended the menu with command 0, so the typed name is taken over when the menu closes,
    // without a command being chosen.
    EXPECT_STREQ(L"Renamed", (LPCWSTR)Node()->GetToolbarText(Command(), true));
}

// The command's image in the profile (green) and a red one on the
// clipboard; the button's own image starts empty.
class ButtonImageClipboard : public ButtonContextMenu {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, because the profile name and the toolbar button used below
        // belong to the frame it makes.
        ButtonContextMenu::SetUp();
        CExtCmdIcon icon;
        ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(0, 160, 0), CSize(16, 16)));
        icon.OnChange();
        g_CmdManager->SetCommandIcon(m_pFrame->m_strProfile, kModeCmdFirst, icon);
        // With its own image empty the button falls back on the command's green one. The copy test
        // relies on this, and the paste test can tell the two images apart by colour.
        Node()->ResetIcon();
    }
    static bool PutOnClipboard(COLORREF clr)
    {
        CExtBitmap bmp;
        return bmp.CreateFilled(clr, CSize(16, 16)) && bmp.CopyToClipboard(NULL);
    }
    static void EmptyClipboard()
    {
        // The clipboard can be emptied only while it is open, and opening fails while another
        // window holds it, so the calls inside depend on this one.
        if (::OpenClipboard(NULL)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    // Notes whether paste is enabled while the menu is open, then has Run choose nCmdChosen in
    // that same menu. One call thus gives both the item's state and the command's effect. Without
    // a menu the answer is false.
    bool PasteEnabledInTheMenu(UINT nCmdChosen)
    {
        bool bEnabled = false;
        Run(nCmdChosen, [&] {
            CExtPopupMenuWnd* pMenu = OpenMenu();
            ASSERT_NE(nullptr, pMenu);
            bEnabled = pMenu->IsItemEnabled(pMenu->FindItemByCommandId(30226));
        });
        return bEnabled;
    }
};

TEST_F(ButtonImageClipboard, CopyPutsTheButtonsImageOnTheClipboard)
{
    // Red is put there first so that green found afterwards can come only from the copy, not from
    // what the clipboard held before.
    ASSERT_TRUE(PutOnClipboard(RGB(200, 0, 0)));
    const Result result = Run(30225);
    EXPECT_TRUE(result.bChanged);
    CExtBitmap bmp;
    ASSERT_TRUE(bmp.PasteFromClipboard(NULL));
    EXPECT_EQ(CSize(16, 16), bmp.GetSize());
    EXPECT_EQ(RGB(0, 160, 0), bmp.GetPixelColor(8, 8));
    // Copying leaves the button's own image as it was.
    EXPECT_TRUE(Node()->GetEditableIcon(true, Command())->IsEmpty());
}

TEST_F(ButtonImageClipboard, PasteGivesTheButtonTheClipboardsImage)
{
    ASSERT_TRUE(PutOnClipboard(RGB(200, 0, 0)));
    EXPECT_TRUE(PasteEnabledInTheMenu(30226));
    CExtCmdIcon* pOwn = Node()->GetEditableIcon(true, Command());
    ASSERT_NE(nullptr, pOwn);
    ASSERT_FALSE(pOwn->IsEmpty());
    EXPECT_EQ(RGB(200, 0, 0), pOwn->m_bmpNormal.GetPixelColor(8, 8));
    // The toolbar shows the button's own image now, the command keeps its.
    EXPECT_EQ(pOwn, Node()->GetToolbarIcon(Command(), false));
    // The command's image is shared through the profile, so a paste for one button must leave it
    // green while the button turns red.
    EXPECT_EQ(RGB(0, 160, 0), g_CmdManager->GetCommandIcon(m_pFrame->m_strProfile, kModeCmdFirst)
                                  ->m_bmpNormal.GetPixelColor(8, 8));
}

TEST_F(ButtonImageClipboard, WithoutAnImageOnTheClipboardPasteIsDisabledAndChangesNothing)
{
    EmptyClipboard();
    // Paste is given to the menu as the chosen command although the item is disabled, so the next
    // check shows that choosing it has no effect.
    EXPECT_FALSE(PasteEnabledInTheMenu(30226));
    EXPECT_TRUE(Node()->GetEditableIcon(true, Command())->IsEmpty());
}

TEST_F(ButtonContextMenu, PictureOfTheModeWithASelectedButtonAndItsMenu)
{
    Run(0, [&] {
        controlstest::PumpFor(150);
        CRect rc;
        ::GetWindowRect(FrameHwnd(), &rc);
        CExtPopupMenuWnd* pMenu = OpenMenu();
        // The menu may have closed during the 150 ms of pumping that let the windows paint. The
        // picture then covers just the frame and the dialog.
        if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL) {
            CRect rcMenu;
            pMenu->GetWindowRect(&rcMenu);
            rc.UnionRect(&rc, &rcMenu);
        }
        CRect rcForm;
        ::GetWindowRect(m_site->GetCustomizeFormHwnd(), &rcForm);
        rc.UnionRect(&rc, &rcForm);
        EXPECT_TRUE(WriteCustomizePicture(L"customize-mode.png", rc));
    });
}

TEST_F(CustomizeMode, TearOffRequestsAreAnsweredOnlyForThisThreadsOwnSend)
{
    // One request serves all three deliveries. Its flags still being 0 after the first two shows
    // that the site did not write through the pointer, and so the third starts from an untouched
    // request.
    CExtPopupMenuWnd::TEAROFFNOTIFICATON request;
    const UINT nMsg = CExtPopupMenuWnd::g_nMsgTearOff;
    // Posted: never followed.
    ::PostMessageW(FrameHwnd(), nMsg, (WPARAM)&request, 0);
    PumpPending();
    EXPECT_EQ(0, request.m_nFlags);
    // Sent from another thread: never followed.
    std::atomic<bool> bSent(false);
    std::thread sender([&] {
        ::SendMessageW(FrameHwnd(), nMsg, (WPARAM)&request, 0);
        bSent = true;
    });
    // A send from another thread waits until this thread takes messages, so the pumping must come
    // before join; joining first would leave both threads waiting for each other.
    PumpUntil([&] { return bSent.load(); });
    sender.join();
    EXPECT_EQ(0, request.m_nFlags);
    // This thread's own send of a request without a menu: no bar to float.
    ExtSendOwnThreadMessage(FrameHwnd(), nMsg, (WPARAM)&request, 0);
    EXPECT_EQ(CExtPopupMenuWnd::TEAROFFNOTIFICATON::flagCancelled, request.m_nFlags);
    EXPECT_EQ(nullptr, request.m_hWndTarget);
}

TEST_F(CustomizeMode, TheImagePaletteIsSixBySevenCellsWithMagentaTransparent)
{
    UINT nFirst = 0;
    CExtBitmap bmp;
    CSize sizeGrid, sizeCell;
    COLORREF clr = 0;
    m_site->GetButtonImagePalette(nFirst, bmp, sizeGrid, sizeCell, clr);
    EXPECT_EQ(10000u, nFirst);
    EXPECT_EQ(CSize(6, 7), sizeGrid);
    EXPECT_EQ(CSize(16, 16), sizeCell);
    EXPECT_EQ(RGB(255, 0, 255), clr);
    ASSERT_EQ(CSize(678, 16), bmp.GetSize());
    int nTransparent = 0;
    int nOpaque = 0;
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 678; x++) {
            // Starts opaque, so a pixel counts as transparent only when GetPixelColor says so.
            // Magenta must have alpha 0, but a transparent pixel of another colour is not an
            // error.
            BYTE nAlpha = 255;
            const COLORREF clrPixel = bmp.GetPixelColor(x, y, &nAlpha);
            if (clrPixel == RGB(255, 0, 255)) {
                EXPECT_EQ(0, nAlpha) << x << "," << y;
            }
            (nAlpha == 0 ? nTransparent : nOpaque)++;
        }
    }
    EXPECT_GT(nTransparent, 0);
    EXPECT_GT(nOpaque, 0);
    // The second answer is a copy of the cached image.
    CExtBitmap bmpAgain;
    m_site->GetButtonImagePalette(nFirst, bmpAgain, sizeGrid, sizeCell, clr);
    ASSERT_EQ(bmp.GetSize(), bmpAgain.GetSize());
    // A sample is enough to compare the copies: every seventh column of row 5, from 0 to 672,
    // makes 97 pixels.
    for (int x = 0; x < 678; x += 7)
        EXPECT_EQ(bmp.GetPixelColor(x, 5), bmpAgain.GetPixelColor(x, 5));
}

TEST_F(CustomizeMode, EnteringAndLeavingTwentyTimesLeavesNoHandles)
{
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            m_site->onFormShown = [&] { m_site->CancelCustomize(); };
            EXPECT_TRUE(m_site->DoCustomize(false));
            // Messages left over from a round are handled inside it, so that what they release is
            // not counted as left behind.
            PumpPending();
        },
        // Three rounds first: the first dialogs and menus bring fonts and
        // brushes that stay.
        3, 20);
}

}  // namespace
