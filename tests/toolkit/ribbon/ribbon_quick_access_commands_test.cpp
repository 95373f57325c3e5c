// Test runs alone: the reset question is a modal message box answered by a
// posted click.
// The quick access toolbar's context menus and commands on the harness
// ribbon: the items offered for a quick access button, a page button and
// the empty bar, no menu for the file, tab and overflow buttons; Minimize
// checked while minimized and toggling; Add making a user-added copy once
// (the update handler greys it then); Remove hiding a built-in button and
// deleting a user-added one; Reset after Yes and after No.
#include <gtest/gtest.h>

#include "ExtPopupMenuSite.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonNodes.h"
#include "RibbonQatbTestFrame.h"
#include "RibbonTestPaintManager.h"

#include <ostream>
#include <vector>

using namespace ribbonharness;

// Checks the menus, buttons and command tree of a ribbon's quick access toolbar. The tests mostly
// put a button's index in m_nContextButtonIndex and send the bar a command, which takes its button
// from that index; SnapshotOf then gives the toolbar state to compare. ButtonMenu asks for a menu
// directly and reads the rows the test bar recorded, while AddUpdate asks the update handler
// whether Add is enabled. MessageBoxAnswer must be alive before a reset that asks its question,
// and one test goes the whole way with real mouse and keyboard input.
std::ostream& operator<<(std::ostream& os, const QatbMenuRow& row)
{
    return os << row.nCmdID << (row.bChecked ? " checked" : "");
}

namespace {

// The values count up from cmdAdd, so cmdRemove is 30512 and cmdAbove 30516; cmdMinimize is set on
// its own. They are sent to the bar as they stand, so they have to equal the numbers it handles.
enum : UINT { cmdAdd = 30511, cmdRemove, cmdCustomize, cmdReset, cmdBelow, cmdAbove, cmdMinimize = 30522 };

// Records what the add command's update handler decides.
class ProbeCmdUI : public CCmdUI {
public:
    // -1 until the handler calls Enable, then 0 for greyed or 1 for enabled, so a handler that
    // never ran is told apart from one that refused.
    int m_nEnabled = -1;
    void Enable(BOOL bOn) override
    {
        m_nEnabled = bOn ? 1 : 0;
        // The base Enable sets this flag too; the override replaces it and so has to do the same.
        m_bEnableChanged = TRUE;
    }
    // The probe has neither a menu nor a control attached, which the base versions work on, so
    // these do nothing.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// Presses a button of the message box the thread shows next.
class MessageBoxAnswer {
public:
    // Has to be built before the command that shows the box: that call does not return until the
    // box is closed, but the box's own message loop still dispatches the timer, which does the
    // pressing.
    explicit MessageBoxAnswer(int nButton)
    {
        s_nButton = nButton;
        s_nAnswered = 0;
        // With no window the id passed in is ignored and a new one returned; the destructor needs
        // that one to stop the timer.
        m_nTimer = ::SetTimer(NULL, 0, 50, &OnTimer);
    }
    ~MessageBoxAnswer() { ::KillTimer(NULL, m_nTimer); }
    // 1 once a box has been answered, 0 when none came up. It does not go beyond 1 for one object,
    // as later ticks find the count set.
    static int Answered() { return s_nAnswered; }

private:
    // Called for the thread's top-level windows in turn; TRUE goes on to the next window, FALSE
    // ends the search.
    static BOOL CALLBACK Press(HWND hWnd, LPARAM)
    {
        HWND hButton = ::GetDlgItem(hWnd, s_nButton);
        // A window counts as the question only when it is visible and has both the wanted button
        // and a Yes button, which passes over the test's own frame. The click is posted rather
        // than sent, so the timer callback returns before the box handles it.
        if (!::IsWindowVisible(hWnd) || hButton == NULL || ::GetDlgItem(hWnd, IDYES) == NULL)
            return TRUE;
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(s_nButton, BN_CLICKED), (LPARAM)hButton);
        s_nAnswered++;
        return FALSE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        // Ticks go on every 50 ms until the object is destroyed; this keeps a second box from
        // being answered.
        if (s_nAnswered == 0)
            ::EnumThreadWindows(::GetCurrentThreadId(), &Press, 0);
    }
    // Static because the timer callback carries no pointer to the object. Two objects alive at
    // once would therefore share the button and the count.
    static int s_nButton;
    static int s_nAnswered;
    UINT_PTR m_nTimer = 0;
};
int MessageBoxAnswer::s_nButton = IDNO;
int MessageBoxAnswer::s_nAnswered = 0;

class RibbonQuickAccessCommands : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CQatbTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
    }
    void TearDown() override
    {
        // SetUp may have stopped before the window existed, hence both checks.
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        controlstest::PumpPending();
    }
    CQatbTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    // The button of the command outside the quick access toolbar, or in it.
    CExtBarButton* PageButton(UINT nCmdID)
    {
        for (int i = 0; i < Bar().GetButtonsCount(); i++) {
            CExtBarButton* pButton = Bar().GetButton(i);
            // The command alone is not enough: once Paste has been added, the page button and its
            // copy both carry idPaste.
            if (pButton->GetCmdID(false) == nCmdID && Bar().FindQatbButton(pButton) < 0)
                return pButton;
        }
        return NULL;
    }
    CExtBarButton* QatbButton(UINT nCmdID)
    {
        for (int i = 0; i < Bar().GetQatbButtonCount(); i++) {
            CExtBarButton* pButton = Bar().GetQatbButton(i);
            // The overflow button is listed among the toolbar's buttons but stands for no command
            // of its own here, so it is passed over.
            if (pButton != Bar().m_pQatbExpandButton && pButton->GetCmdID(false) == nCmdID)
                return pButton;
        }
        return NULL;
    }
    // The context menu the right button would offer for the button.
    bool ButtonMenu(CExtBarButton* pButton)
    {
        // Cleared so that rows left by an earlier menu cannot pass for this one's. Success is
        // judged by the count of menus built, not by the return value.
        Bar().m_lastMenu.clear();
        const int nBuilt = Bar().m_nMenusBuilt;
        Bar().OnButtonContextMenu(pButton, 0, pButton->GetRect().CenterPoint());
        return Bar().m_nMenusBuilt > nBuilt;
    }
    // Sent, not posted, so the command has taken full effect on return; for a reset that includes
    // the answer to the question.
    void Command(UINT nCmdID) { Bar().SendMessage(WM_COMMAND, MAKEWPARAM(nCmdID, 0), 0); }
    void AddFromPage(UINT nCmdID)
    {
        // The index has to be set anew for each command, because Add and Remove put it back to -1.
        Bar().m_nContextButtonIndex = Bar().GetButtonIndex(PageButton(nCmdID));
        Command(cmdAdd);
    }
    // Asks the update handler directly, without opening a menu, about the button
    // m_nContextButtonIndex names. Returns 1 for enabled, 0 for greyed and -1 when nothing
    // answered.
    int AddUpdate()
    {
        ProbeCmdUI probe;
        probe.m_nID = cmdAdd;
        Bar().OnCmdMsg(cmdAdd, CN_UPDATE_COMMAND_UI, &probe, NULL);
        return probe.m_nEnabled;
    }
    // The expected entries in toolbar order: the command, whether it is hidden, whether the user
    // added it. BuiltIns(true) differs only in Redo being hidden.
    std::vector<QatbEntry> BuiltIns(bool bRedoHidden = false)
    {
        return {{idQuickSave, false, false}, {idQuickUndo, false, false}, {idQuickRedo, bRedoHidden, false}};
    }

    // A member of the fixture, so it is still there while TearDown destroys the frame.
    RibbonTestPaintManagerScope m_pm;
    CQatbTestFrame* m_pFrame = NULL;
};

// The state to set up and the rows expected from it; a row with command 0 parts two groups of
// items.
struct MenuCase {
    const char* strName;
    UINT nCmdID;      // the button right-clicked; 0 = the empty bar
    bool bInQatb;
    bool bAbove;
    bool bMinimized;
    std::vector<QatbMenuRow> rows;
};

TEST_F(RibbonQuickAccessCommands, TheContextMenuOffersWhatAppliesToTheButtonOrTheBar)
{
    // Only the move to the other side is offered: cmdBelow while the toolbar is above, cmdAbove
    // while it is below. A page button's menu has neither.
    const std::vector<MenuCase> cases = {
        {"quick access button, toolbar above", idQuickUndo, true, true, false,
         {{cmdRemove, false}, {0, false}, {cmdCustomize, false}, {cmdReset, false}, {cmdBelow, false}, {0, false},
          {cmdMinimize, false}}},
        {"quick access button, toolbar below", idQuickUndo, true, false, false,
         {{cmdRemove, false}, {0, false}, {cmdCustomize, false}, {cmdReset, false}, {cmdAbove, false}, {0, false},
          {cmdMinimize, false}}},
        {"page button", idPaste, false, true, false,
         {{cmdAdd, false}, {0, false}, {cmdCustomize, false}, {cmdReset, false}, {0, false}, {cmdMinimize, false}}},
        {"page button, minimized", idPaste, false, false, true,
         {{cmdAdd, false}, {0, false}, {cmdCustomize, false}, {cmdReset, false}, {0, false}, {cmdMinimize, true}}},
        {"empty bar, toolbar above", 0, false, true, false,
         {{cmdCustomize, false}, {cmdReset, false}, {cmdBelow, false}, {0, false}, {cmdMinimize, false}}},
        {"empty bar, toolbar below, minimized", 0, false, false, true,
         {{cmdCustomize, false}, {cmdReset, false}, {cmdAbove, false}, {0, false}, {cmdMinimize, true}}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.strName);
        // The cases share one bar, so each sets both the placement and the minimized state and
        // does not depend on the one before.
        Bar().SetQatbAboveRibbon(c.bAbove, true);
        Bar().SetRibbonExpanded(!c.bMinimized, true);
        controlstest::PumpPending();
        Bar().m_nContextButtonIndex = -1;
        if (c.nCmdID == 0) {
            CRect rcClient;
            Bar().GetClientRect(&rcClient);
            Bar().m_lastMenu.clear();
            // The point is 3 pixels inside the bottom right corner. False is expected although a
            // menu is built: the rows compared below show that, and the index stays -1 as no
            // button is meant.
            EXPECT_FALSE(Bar().OnBarContextMenu(0, CPoint(rcClient.right - 3, rcClient.bottom - 3)));
            EXPECT_EQ(-1, Bar().m_nContextButtonIndex);
        } else {
            CExtBarButton* pButton = c.bInQatb ? QatbButton(c.nCmdID) : PageButton(c.nCmdID);
            ASSERT_NE(nullptr, pButton);
            ASSERT_TRUE(ButtonMenu(pButton));
            EXPECT_EQ(Bar().GetButtonIndex(pButton), Bar().m_nContextButtonIndex);
        }
        EXPECT_EQ(c.rows, Bar().m_lastMenu);
    }
}

TEST_F(RibbonQuickAccessCommands, TheFileTabAndOverflowButtonsOfferNoMenuAndALauncherStandsForItsGroup)
{
    const int nBuilt = Bar().m_nMenusBuilt;
    // The casts give the three pointers one type, which the braced list needs.
    for (CExtBarButton* pButton : {(CExtBarButton*)Bar().GetFileButton(), (CExtBarButton*)Bar().GetTabButton(1),
                                   (CExtBarButton*)Bar().m_pQatbExpandButton}) {
        ASSERT_NE(nullptr, pButton);
        EXPECT_FALSE(Bar().OnButtonContextMenu(pButton, 0, pButton->GetRect().CenterPoint()));
    }
    // The count shows that no menu was even built, which the false results alone would not.
    EXPECT_EQ(nBuilt, Bar().m_nMenusBuilt);
    CExtBarButton* pLauncher = PageButton(idParagraphLauncher);
    ASSERT_NE(nullptr, pLauncher);
    ASSERT_TRUE(ButtonMenu(pLauncher));
    // The index names the group and not the launcher, so Add would act on the whole group.
    EXPECT_EQ(Bar().GetButtonIndex(PageButton(idGroupParagraph)), Bar().m_nContextButtonIndex);
    EXPECT_EQ(cmdAdd, Bar().m_lastMenu.front().nCmdID);
}

TEST_F(RibbonQuickAccessCommands, MinimizeTogglesTheRibbon)
{
    Command(cmdMinimize);
    EXPECT_FALSE(Bar().IsRibbonExpanded());
    ASSERT_TRUE(ButtonMenu(QatbButton(idQuickSave)));
    // Minimize is the last row in the menus, so back() reaches it.
    EXPECT_TRUE(Bar().m_lastMenu.back().bChecked);
    Command(cmdMinimize);
    EXPECT_TRUE(Bar().IsRibbonExpanded());
}

TEST_F(RibbonQuickAccessCommands, AddMakesOneUserAddedCopyAndTheUpdateHandlerGreysTheSecond)
{
    CExtBarButton* pPaste = PageButton(idPaste);
    ASSERT_NE(nullptr, pPaste);
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(pPaste);
    // Asked before the command is sent, since afterwards the index is -1 and names no button.
    EXPECT_EQ(1, AddUpdate());
    Command(cmdAdd);
    EXPECT_EQ(-1, Bar().m_nContextButtonIndex);
    std::vector<QatbEntry> expected = BuiltIns();
    expected.push_back({idPaste, false, true});
    EXPECT_EQ(expected, SnapshotOf(Bar()).entries);
    // The overflow button stays last; the copy is the collection's last
    // child, with the single rule 10.
    EXPECT_EQ((CExtBarButton*)Bar().m_pQatbExpandButton, Bar().GetQatbButton(Bar().GetQatbButtonCount() - 1));
    CExtBarButton* pCopyButton = QatbButton(idPaste);
    CExtRibbonNode* pCopy = DYNAMIC_DOWNCAST(CExtRibbonNode, pCopyButton->GetCmdNode(false));
    ASSERT_NE(nullptr, pCopy);
    // The copy has a node of its own, apart from the page button's, and gives that same node for
    // both arguments of GetCmdNode.
    EXPECT_NE(pPaste->GetCmdNode(false), (CExtCustomizeCmdTreeNode*)pCopy);
    EXPECT_EQ(pCopy, pCopyButton->GetCmdNode(true));
    CExtRibbonNodeQuickAccessButtonsCollection* pCollection = m_pFrame->m_tree.pQuickAccess;
    // Three built-in nodes and the copy make four, which puts the copy at index 3.
    ASSERT_EQ(4, pCollection->GetNodeCount());
    EXPECT_EQ((CExtCustomizeCmdTreeNode*)pCopy, pCollection->ElementAt(3));
    ASSERT_EQ(1, pCopy->GetLevelRulesConst().GetSize());
    EXPECT_EQ(10u, pCopy->GetLevelRulesConst()[0]);

    // The same command again: greyed, and nothing happens.
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(pPaste);
    EXPECT_EQ(0, AddUpdate());
    // Sent although Add is greyed: the entries and the node count must stay as they were on this
    // path too.
    Command(cmdAdd);
    EXPECT_EQ(expected, SnapshotOf(Bar()).entries);
    EXPECT_EQ(4, pCollection->GetNodeCount());
    // Without the duplicate check it is offered again; a quick access
    // button itself never is.
    Bar().m_bQatbDuplicateCheck = false;
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(pPaste);
    EXPECT_EQ(1, AddUpdate());
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(pCopyButton);
    // Still 0 with the duplicate check off, so this refusal comes from the button being in the
    // toolbar, not from the check.
    EXPECT_EQ(0, AddUpdate());
}

// A command node that cannot be stored, so no copy of it can be made.
class CUncopyableNode : public CExtRibbonNode {
public:
    explicit CUncopyableNode(UINT nCmdID) : CExtRibbonNode(nCmdID, nCmdID, NULL, 0, _T("Fixed")) {}
    void Serialize(CArchive& ar) override
    {
        // Only storing fails; loading goes on to the base class.
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException);
        CExtRibbonNode::Serialize(ar);
    }
};

TEST(RibbonQuickAccessAdd, AButtonWhoseNodeCannotBeCopiedAddsNothing)
{
    RibbonTestPaintManagerScope pm;
    CQatbTestFrame* pFrame = new CQatbTestFrame;
    const UINT nFixed = 41500;
    // The node has to be in the tree before CreateHost makes the buttons, which is why this test
    // builds its own frame and does not use the fixture.
    pFrame->m_tree.pHomeGroups[0]->InsertNode(NULL, new CUncopyableNode(nFixed));
    ASSERT_TRUE(pFrame->CreateHost());
    CQatbTestBar& bar = pFrame->m_wndRibbon;
    // Stays -1 when no button has the command, which the check after the loop catches.
    int nFixedIndex = -1;
    for (int i = 0; i < bar.GetButtonsCount(); i++)
        nFixedIndex = bar.GetButton(i)->GetCmdID(false) == nFixed ? i : nFixedIndex;
    ASSERT_GE(nFixedIndex, 0);
    const QatbSnapshot before = SnapshotOf(bar);
    // Snapshot, button count and node count together show that a failed copy leaves nothing half
    // added.
    const int nButtonsBefore = bar.GetButtonsCount();
    bar.m_nContextButtonIndex = nFixedIndex;
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(cmdAdd, 0), 0);
    EXPECT_EQ(before, SnapshotOf(bar));
    EXPECT_EQ(nButtonsBefore, bar.GetButtonsCount());
    EXPECT_EQ(3, pFrame->m_tree.pQuickAccess->GetNodeCount());
    // The index is given up after a failed Add as well.
    EXPECT_EQ(-1, bar.m_nContextButtonIndex);
    pFrame->DestroyWindow();
    controlstest::PumpPending();
}

TEST_F(RibbonQuickAccessCommands, RemoveHidesABuiltInButtonAndDeletesAUserAddedOne)
{
    AddFromPage(idCut);
    ASSERT_NE(nullptr, QatbButton(idCut));
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(QatbButton(idQuickRedo));
    Command(cmdRemove);
    EXPECT_EQ(-1, Bar().m_nContextButtonIndex);
    // A removed built-in button keeps its entry and only its hidden flag changes, so there are
    // still four entries here, the added Cut included.
    std::vector<QatbEntry> expected = BuiltIns(true);
    expected.push_back({idCut, false, true});
    EXPECT_EQ(expected, SnapshotOf(Bar()).entries);
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(QatbButton(idCut));
    Command(cmdRemove);
    EXPECT_EQ(BuiltIns(true), SnapshotOf(Bar()).entries);
    // The hidden Redo still counts among the three nodes; the node of the added Cut is gone.
    EXPECT_EQ(3, m_pFrame->m_tree.pQuickAccess->GetNodeCount());
    EXPECT_NE(nullptr, PageButton(idCut));
}

TEST_F(RibbonQuickAccessCommands, ResetAfterYesRestoresTheBuiltInButtonsAndAfterNoChangesNothing)
{
    AddFromPage(idCopy);
    Bar().m_nContextButtonIndex = Bar().GetButtonIndex(QatbButton(idQuickUndo));
    Command(cmdRemove);
    const QatbSnapshot changed = SnapshotOf(Bar());
    // Three built-in entries, the hidden Undo among them, and the added Copy.
    ASSERT_EQ(4u, changed.entries.size());
    {
        // The inner scope ends this answer and its timer before the next one sets the shared
        // button.
        MessageBoxAnswer answer(IDNO);
        Command(cmdReset);
        EXPECT_EQ(1, MessageBoxAnswer::Answered());
    }
    EXPECT_EQ(changed, SnapshotOf(Bar()));
    {
        MessageBoxAnswer answer(IDYES);
        Command(cmdReset);
        EXPECT_EQ(1, MessageBoxAnswer::Answered());
    }
    // Yes undoes both changes: Undo is shown again and the added Copy is gone.
    EXPECT_EQ(BuiltIns(), SnapshotOf(Bar()).entries);
    EXPECT_EQ(3, m_pFrame->m_tree.pQuickAccess->GetNodeCount());
    // Without a window to ask from, Reset asks nothing.
    AddFromPage(idCopy);
    // No MessageBoxAnswer is alive here, so a question would leave the test waiting.
    Bar().ResetQatb(NULL);
    EXPECT_EQ(BuiltIns(), SnapshotOf(Bar()).entries);
}

TEST_F(RibbonQuickAccessCommands, ARealRightClickOpensTheMenuWhoseAddItemAddsTheButtonOnce)
{
    // The tests above read recorded rows; this one needs a menu that really tracks.
    Bar().m_bTrackContextMenus = true;
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    controlstest::PumpFor(50);
    CExtBarButton* pPaste = PageButton(idPaste);
    ASSERT_NE(nullptr, pPaste);
    const CPoint pt = controlstest::ScreenPoint(Bar().m_hWnd, pPaste->GetRect().CenterPoint().x,
                                                pPaste->GetRect().CenterPoint().y);
    // Gives the menu on top after a real right click, or NULL when none is tracking.
    const auto openMenu = [&pt]() -> CExtPopupMenuWnd* {
        controlstest::RightClick(pt);
        controlstest::PumpFor(150);
        return CExtPopupMenuWnd::IsTrackingActive() ? CExtPopupMenuWnd::GetSite().GetTopMenu() : NULL;
    };
    // Finds Add by its command, so its place among the rows does not matter. The result points
    // into the menu and is used only while that menu is open.
    const auto addItem = [](CExtPopupMenuWnd& menu) -> const CExtPopupMenuWnd::MENUITEMDATA* {
        for (int i = 0; i < menu.GetItemCount(); i++) {
            if (menu.GetItemData(i).m_nCmdID == cmdAdd)
                return &menu.GetItemData(i);
        }
        return NULL;
    };
    CExtPopupMenuWnd* pMenu = openMenu();
    ASSERT_NE(nullptr, pMenu);
    const CExtPopupMenuWnd::MENUITEMDATA* pAdd = addItem(*pMenu);
    ASSERT_NE(nullptr, pAdd);
    EXPECT_TRUE(pAdd->IsEnabled());
    // One key press has to choose Add and close the menu, without Enter.
    controlstest::KeyPress('A');
    controlstest::PumpFor(150);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    std::vector<QatbEntry> expected = BuiltIns();
    expected.push_back({idPaste, false, true});
    EXPECT_EQ(expected, SnapshotOf(Bar()).entries);

    // Open again (after the double-click time, so that the press is no
    // double click): the update handler has greyed Add.
    controlstest::PumpFor(::GetDoubleClickTime() + 100);
    // A new menu, so the item is looked up again as well; the pointers from the first opening are
    // not used further.
    pMenu = openMenu();
    ASSERT_NE(nullptr, pMenu);
    pAdd = addItem(*pMenu);
    ASSERT_NE(nullptr, pAdd);
    EXPECT_FALSE(pAdd->IsEnabled());
    controlstest::KeyPress(VK_ESCAPE);
    controlstest::PumpFor(100);
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(expected, SnapshotOf(Bar()).entries);
}

TEST_F(RibbonQuickAccessCommands, PlacingTheToolbarMovesItBelowAndAboveTheRibbon)
{
    // Heights are compared at one fixed width, so that only the toolbar's place can change them.
    const int nHeightAbove = Bar().CalcFixedSize(1200).cy;
    Command(cmdBelow);
    EXPECT_FALSE(Bar().IsQatbAboveRibbon());
    EXPECT_GT(Bar().CalcFixedSize(1200).cy, nHeightAbove);
    CRect rcSave = QatbButton(idQuickSave)->GetRect();
    CRect rcTab = ((CExtBarButton*)Bar().GetTabButton(0))->GetRect();
    // Below the ribbon, the buttons start no higher than the bottom edge of the tab row.
    EXPECT_GE(rcSave.top, rcTab.bottom);
    Command(cmdAbove);
    EXPECT_TRUE(Bar().IsQatbAboveRibbon());
    // Moving back has to give exactly the first height, with nothing left of the extra row.
    EXPECT_EQ(nHeightAbove, Bar().CalcFixedSize(1200).cy);
}

} // namespace
