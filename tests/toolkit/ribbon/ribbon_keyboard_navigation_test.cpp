// Test runs alone: the end-to-end case drives the ribbon with Alt, arrows and Tab through SendInput in the active frame.
//
// The ribbon's keyboard navigation across its regions: Alt starts at the
// selected tab (the file button of a minimized ribbon); Left and Right run
// file button, quick access toolbar, tabs and right-side buttons around,
// selecting a tab they land on; leaving the page upwards always lands on
// the selected tab; Left and Right inside a group never reach a tab; Tab
// goes from the selected tab to the right-side buttons. Once as a table
// through HandleKeyboardNavigation, once by keys.
#include <gtest/gtest.h>

#include "RibbonKeyTipFrame.h"
// After the ribbon bar, which its header needs first.
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "RibbonTestPaintManager.h"

#include <functional>
#include <string>

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

// Fixture that looks buttons up by region on the live ribbon. The accessors are called again for
// every check instead of handing out pointers to keep, because the table test rebuilds the ribbon
// between rows and a button held over from an earlier row would no longer belong to it.
class RibbonKeyboardNavigation : public RibbonKeyTipSuite {
public:
    CExtBarButton* Tab(int i) { return Bar().GetTabButton(i); }
    CExtBarButton* File() { return Bar().GetFileButton(); }
    CExtBarButton* Command(UINT nCmdID) { return m_pFrame->ButtonOf(nCmdID); }
    // Searches from the end because the last buttons of the toolbar need not be visible. Returns
    // NULL when none is, which the table test rejects before it compares anything.
    CExtBarButton* LastNavigableQatb()
    {
        for (int i = Bar().GetQatbButtonCount(false) - 1; i >= 0; i--)
            if (Bar().GetQatbButton(i, false)->IsVisibleLeaf())
                return Bar().GetQatbButton(i, false);
        return NULL;
    }
    // Gives NULL outside hot item mode, so that an index left over from an earlier mode is not
    // taken for the current button.
    CExtBarButton* Hot() { return Bar().IsHotItemMode() ? Bar().GetButton(Bar().GetHotItemIndex()) : NULL; }
    // Command id and caption in one string, with "none" for NULL. Comparing these strings instead
    // of pointers makes a failed check print both buttons, but two buttons with the same id and
    // caption would count as equal.
    static std::string NameOf(CExtBarButton* pButton)
    {
        if (pButton == NULL)
            return "none";
        // The wide text is narrowed one character at a time, which keeps ASCII captions intact;
        // other characters would be cut.
        const std::wstring strText = (LPCTSTR)pButton->GetText();
        return std::to_string(pButton->GetCmdID(false)) + " " + std::string(strText.begin(), strText.end());
    }
};

// Calls the navigation function directly and sends no keys. A row prepares the ribbon, names a
// start button and a key, and is judged by the returned button index and by the tab selected
// afterwards.
TEST_F(RibbonKeyboardNavigation, MovesAcrossTheRegionsAsATable)
{
    typedef RibbonKeyboardNavigation F;
    struct Case {
        const char* name;
        std::function<void(F&)> setup;
        int nKey;
        // May give NULL, which stands for no hot button yet; the move then starts from index -1,
        // as in the two Alt rows.
        std::function<CExtBarButton*(F&)> from;
        std::function<CExtBarButton*(F&)> expected;
        // Checked apart from the landing button, because a move can reach a tab without selecting
        // it: Left from the file button with no right-side buttons lands on tab 2 while tab 0
        // stays selected.
        int nSelectedTabAfter;
    };
    const auto none = [](F&) {};
    // The return type is spelled out because a bare NULL would be deduced as an integer, which
    // does not convert to the button pointer the table expects.
    const auto noButton = [](F&) -> CExtBarButton* { return NULL; };
    // The inner lambda copies the index, so it stays usable in the table after the outer call has
    // returned. The helpers for commands and tab selection work the same way.
    const auto tab = [](int i) { return [i](F& f) { return f.Tab(i); }; };
    const auto file = [](F& f) { return f.File(); };
    const auto command = [](UINT nCmdID) { return [nCmdID](F& f) { return f.Command(nCmdID); }; };
    const auto selectTab = [](int i) { return [i](F& f) { f.Bar().SelectTabPage(i, false); }; };
    const Case cases[] = {
        {"Alt on the expanded ribbon: the selected tab", selectTab(1), VK_MENU, noButton, tab(1), 1},
        {"Alt on a minimized ribbon: the file button", [](F& f) { f.Bar().SetRibbonExpanded(false, true); },
         VK_MENU, noButton, file, 0},
        {"Left from the first tab, quick access above: its last button", none, VK_LEFT, tab(0),
         [](F& f) { return f.LastNavigableQatb(); }, 0},
        {"Left from the first tab, quick access below: the file button",
         [](F& f) { f.Bar().SetQatbAboveRibbon(false, true); }, VK_LEFT, tab(0), file, 0},
        {"Left from the file button: the last right-side button", none, VK_LEFT, file, command(idAbout), 0},
        {"Left from the file button without right-side buttons: the last tab, not selected",
         [](F& f) {
             // Both right-side buttons have to be hidden; with one still visible, Left from the
             // file button would have a right-side button to land on.
             f.Command(idHelp)->ModifyStyle(CExtBarButton::styleHidden, 0);
             f.Command(idAbout)->ModifyStyle(CExtBarButton::styleHidden, 0);
         },
         VK_LEFT, file, tab(2), 0},
        {"Right from the last right-side button: the file button", none, VK_RIGHT, command(idAbout), file, 0},
        {"Left from a right-side button: the one before it", none, VK_LEFT, command(idAbout), command(idHelp), 0},
        {"Left from the first right-side button: the last tab, selected", none, VK_LEFT, command(idHelp), tab(2), 2},
        {"Right from the last tab: the first right-side button", selectTab(2), VK_RIGHT, tab(2), command(idHelp), 2},
        {"Left from a tab: the tab before it, selected", selectTab(2), VK_LEFT, tab(2), tab(1), 1},
        {"Right from a tab: the tab after it, selected", none, VK_RIGHT, tab(0), tab(1), 1},
        {"Up from the large Paste: the selected tab", none, VK_UP, command(idPaste), tab(0), 0},
        {"Up from Bold: the selected tab", none, VK_UP, command(idBold), tab(0), 0},
        {"Up from Italic under another tab, quick access below: the selected tab",
         [](F& f) { f.Bar().SetQatbAboveRibbon(false, true); }, VK_UP, command(idItalic), tab(0), 0},
        {"Up from Cut under the quick access toolbar: the selected tab", none, VK_UP, command(idCut), tab(0), 0},
        {"Up from Find with nothing above it: the selected tab", none, VK_UP, command(idFind), tab(0), 0},
        {"Right from Copy, the quick access toolbar nearest: Copy stays", none, VK_RIGHT, command(idCopy),
         command(idCopy), 0},
        {"Up from Zoom In on another tab: that selected tab", selectTab(2), VK_UP, command(idZoomIn), tab(2), 2},
        {"Left from Paste at the page's left edge: Paste stays", none, VK_LEFT, command(idPaste),
         command(idPaste), 0},
        {"Tab from the selected tab: the first right-side button", none, VK_TAB, tab(0), command(idHelp), 0},
        {"Tab from the last quick access button: the selected tab", none, VK_TAB,
         [](F& f) { return f.LastNavigableQatb(); }, tab(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ribbon for every row.
        TearDown();
        // gtest has already run SetUp once before the body, so every row first takes down the
        // ribbon it finds. The last row's ribbon is left to gtest's closing TearDown, which keeps
        // the calls paired.
        SetUp();
        Bar().SetHotItemMode(true);
        c.setup(*this);
        // Messages the setup posted are dispatched before any button or index is looked up.
        PumpPending();
        CExtBarButton* pFrom = c.from(*this);
        const int nFrom = pFrom != NULL ? Bar().GetButtonIndex(pFrom) : -1;
        // A start button the bar does not know would also give a negative index and silently turn
        // the row into one without a start button.
        ASSERT_TRUE(pFrom == NULL || nFrom >= 0);
        const int nNew = Bar().HandleKeyboardNavigation(c.nKey, nFrom);
        // Looked up after the move, so that visibility and position are those of the ribbon as the
        // move left it.
        CExtBarButton* pExpected = c.expected(*this);
        ASSERT_NE(nullptr, pExpected);
        EXPECT_EQ(NameOf(pExpected), NameOf(Bar().GetButton(nNew)));
        EXPECT_EQ(c.nSelectedTabAfter, Bar().GetSelectedTabIndex());
        Bar().SetHotItemMode(false);
    }
}

// Starts from buttons of several groups on the first page and does not pin down where each move
// lands, only that it is no tab.
TEST_F(RibbonKeyboardNavigation, InsideAGroupLeftAndRightNeverReachATab)
{
    Bar().SetHotItemMode(true);
    for (UINT nCmdID : {idPaste, idCut, idCopy, idFormatPainter, idBold, idAlignLeft, idBullets, idFind, idSelect}) {
        for (int nKey : {VK_LEFT, VK_RIGHT}) {
            SCOPED_TRACE(NameOf(Command(nCmdID)) + (nKey == VK_LEFT ? " left" : " right"));
            const int nNew = Bar().HandleKeyboardNavigation(nKey, Bar().GetButtonIndex(Command(nCmdID)));
            // The lookup gives a negative index for a button that is not a tab. The selected tab
            // is checked as well, since landing on a tab by arrow would normally change it.
            EXPECT_LT(Bar().FindTabButton(Bar().GetButton(nNew)), 0);
            EXPECT_EQ(0, Bar().GetSelectedTabIndex());
        }
    }
    Bar().SetHotItemMode(false);
}

// The steps form one walk: each key starts from the button the step before it reached, so their
// order matters and one wrong landing shifts the steps after it.
TEST_F(RibbonKeyboardNavigation, KeysDriveTheSameMovesEndToEnd)
{
    // Alt goes down and up with no key in between; that is what turns on hot item mode here.
    KeyEvent(VK_MENU, false);
    KeyEvent(VK_MENU, true);
    ASSERT_TRUE(PumpUntil([&] { return Bar().IsHotItemMode(); }));
    EXPECT_EQ(NameOf(Tab(0)), NameOf(Hot()));
    struct Step {
        WORD wVk;
        // A function, because it is evaluated again and again while messages are pumped and the
        // ribbon may change meanwhile.
        std::function<CExtBarButton*()> expected;
        int nSelectedTab;
    };
    // From tab 0, Tab reaches Help, Right goes to About and around to the file button, Left
    // returns over About and Help, then through tabs 2, 1 and 0, selecting each, and ends in the
    // quick access toolbar.
    const Step steps[] = {
        {VK_TAB, [&] { return Command(idHelp); }, 0},
        {VK_RIGHT, [&] { return Command(idAbout); }, 0},
        {VK_RIGHT, [&] { return File(); }, 0},
        {VK_LEFT, [&] { return Command(idAbout); }, 0},
        {VK_LEFT, [&] { return Command(idHelp); }, 0},
        {VK_LEFT, [&] { return Tab(2); }, 2},
        {VK_LEFT, [&] { return Tab(1); }, 1},
        {VK_LEFT, [&] { return Tab(0); }, 0},
        {VK_LEFT, [&] { return LastNavigableQatb(); }, 0},
    };
    int nStep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(nStep++));
        KeyPress(step.wVk);
        // The result of the wait is not checked; after a timeout the comparison below fails and
        // prints both button names.
        PumpUntil([&] { return Hot() == step.expected(); }, 1000);
        EXPECT_EQ(NameOf(step.expected()), NameOf(Hot()));
        EXPECT_EQ(step.nSelectedTab, Bar().GetSelectedTabIndex());
    }
    // Down from the selected tab enters its page; Up comes back to it.
    KeyPress(VK_TAB);
    // The walk ended on the last visible quick access button, from which Tab leads back to the
    // selected tab.
    PumpUntil([&] { return Hot() == Tab(0); }, 1000);
    ASSERT_EQ(NameOf(Tab(0)), NameOf(Hot()));
    KeyPress(VK_DOWN);
    // Which page button Down reaches is left open, so there is no condition to wait for and a
    // fixed time is pumped instead.
    PumpFor(60);
    CExtBarButton* pOnPage = Hot();
    ASSERT_NE(nullptr, pOnPage);
    // The page button is recognised by exclusion: it is no tab, no quick access button and no
    // right-side button.
    EXPECT_LT(Bar().FindTabButton(pOnPage), 0);
    EXPECT_LT(Bar().FindQatbButton(pOnPage), 0);
    EXPECT_LT(Bar().FindRightButton(pOnPage), 0);
    KeyPress(VK_UP);
    PumpFor(60);
    EXPECT_EQ(NameOf(Tab(0)), NameOf(Hot()));
    KeyPress(VK_ESCAPE);
    PumpFor(60);
    EXPECT_FALSE(Bar().IsHotItemMode());
    // The whole walk may only move the hot button; a command recorded by the frame would mean that
    // a key had triggered one.
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

// ---- the quick access toolbar in a skinned frame caption ----

// A bar that reports itself drawn in its frame's caption with a caption
// band, in a frame like the harness's.
class CCaptionRibbonBar : public CRibbonTestBar {
public:
    bool IsCaptionIntegrationActive() override { return true; }
    int GetCaptionBandHeight() override { return 30; }
};

class CCaptionRibbonFrame : public CFrameWnd {
public:
    // Declared before the bar and therefore destroyed after it, because the bar's buttons refer to
    // the nodes of this tree.
    RibbonTestTree m_tree = BuildRibbonTestTree();
    CCaptionRibbonBar m_wndRibbon;

    // Stops with false at the first step that fails. The window is shown without being activated,
    // which is enough since these tests call the navigation directly, and the layout runs before
    // the caller asks for visible buttons.
    bool CreateHost()
    {
        if (!Create(NULL, L"Ribbon Caption Test", WS_POPUP | WS_CLIPCHILDREN, CRect(20, 20, 1220, 420)))
            return false;
        if (!m_wndRibbon.Create(L"Ribbon", this, kRibbonBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !m_wndRibbon.SetButtonsFromNode(m_tree.pRoot.get()))
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        PumpPending();
        return true;
    }
};

// The test skin, skinning frames or not.
class CFrameSkinningPaintManager : public CRibbonTestPaintManager {
public:
    // Set by the test before the manager is installed, so the frame is created and laid out under
    // the value of its row.
    bool m_bSkinsFrames = true;
    bool IsNcFrameSkinned(const CWnd* pWnd = NULL, LPARAM lParam = 0) override
    {
        (void)pWnd, (void)lParam;
        return m_bSkinsFrames;
    }
};

// The bar reports itself drawn in the caption in every row, so the last row shows that this alone
// does not decide the order: Left from the first tab gives the file button under a frame-skinning
// manager and the quick access toolbar without one.
TEST(RibbonKeyboardNavigationInCaption, TheQuickAccessToolbarInTheCaptionJoinsTheFileButton)
{
    // The class is kept, not the manager object, because the installs below replace that object; a
    // new one of the same class is created at the end.
    CRuntimeClass* pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
    struct Case {
        const char* name;
        bool bSkinsFrames;
        int nKey;
        std::function<CExtBarButton*(CExtRibbonBar&)> from;
        std::function<CExtBarButton*(CExtRibbonBar&)> expected;
    };
    const auto file = [](CExtRibbonBar& bar) -> CExtBarButton* { return bar.GetFileButton(); };
    const auto overflow = [](CExtRibbonBar& bar) -> CExtBarButton* { return bar.GetQatbExpandButton(); };
    const auto firstTab = [](CExtRibbonBar& bar) -> CExtBarButton* { return bar.GetTabButton(0); };
    // The same backward search as the fixture's, taking the bar as an argument because this test
    // has no fixture.
    const auto lastQatb = [](CExtRibbonBar& bar) -> CExtBarButton* {
        for (int i = bar.GetQatbButtonCount(false) - 1; i >= 0; i--)
            if (bar.GetQatbButton(i, false)->IsVisibleLeaf())
                return bar.GetQatbButton(i, false);
        return NULL;
    };
    const Case cases[] = {
        {"Right from the overflow button: the file button", true, VK_RIGHT, overflow, file},
        {"Left from the file button: the last quick access button", true, VK_LEFT, file, lastQatb},
        {"Left from the first tab: the file button", true, VK_LEFT, firstTab, file},
        {"a skin without frame skinning: Left from the first tab reaches the quick access toolbar", false, VK_LEFT,
         firstTab, lastQatb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameSkinningPaintManager* pManager = new CFrameSkinningPaintManager;
        pManager->m_bSkinsFrames = c.bSkinsFrames;
        g_PaintManagerHolder.InstallPaintManager(pManager);
        // Created with new and never deleted here: CFrameWnd deletes itself once its window is
        // destroyed. The bar is a member of the frame, so the reference to it ends there too.
        CCaptionRibbonFrame* pFrame = new CCaptionRibbonFrame;
        ASSERT_TRUE(pFrame->CreateHost());
        CCaptionRibbonBar& bar = pFrame->m_wndRibbon;
        // Confirms the caption setup took effect; otherwise the rows would test an ordinary
        // ribbon.
        ASSERT_TRUE(bar.IsDrawnInFrameCaption());
        bar.SetHotItemMode(true);
        CExtBarButton* pFrom = c.from(bar);
        ASSERT_NE(nullptr, pFrom);
        ASSERT_TRUE(pFrom->IsVisibleLeaf());
        const int nNew = bar.HandleKeyboardNavigation(c.nKey, bar.GetButtonIndex(pFrom));
        EXPECT_EQ(c.expected(bar), bar.GetButton(nNew));
        EXPECT_EQ(0, bar.GetSelectedTabIndex());
        bar.SetHotItemMode(false);
        pFrame->DestroyWindow();
        PumpPending();
    }
    g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)pPrevious->CreateObject());
}

} // namespace
