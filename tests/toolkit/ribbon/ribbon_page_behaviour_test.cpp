// The ribbon page's behaviour: built from the harness tree it sorts its
// buttons into the group, tab and quick access lists (the overflow button
// after the quick access buttons), paints its tabs with the selected one
// last, composes button tips with the shortcut, stores its state as one
// value, shows and hides its groups with the expanded state, runs the file
// menu's Options and Exit, closes its popup chain when a menu closes, and
// builds a command set and categories for itself.
#include <gtest/gtest.h>

#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCategory.h"
#include "ExtCustomizeCmdScreenTip.h"
#include "RibbonPageTestWindows.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <string>
#include <thread>
#include <vector>

using namespace ribbonharness;
using namespace controlstest;
using namespace ribbonpagetest;

namespace {

// A page whose selected tab is given and whose file-menu options are
// counted.
class TestPage : public CExtRibbonPage {
public:
    // With -1 no tab counts as selected, and `DrawPage` is expected to keep the plain left to
    // right order. The paint test sets other values, including one past the last tab.
    int m_nSelected = -1;
    // Gets the page ID of every call. The tests compare how many entries there are, not the IDs.
    std::vector<UINT> m_options;
    int GetSelectedTabIndex() const override { return m_nSelected; }
    void OnFileMenuOptions(UINT nPageID) override { m_options.push_back(nPageID); }
};

// A tab button that writes its index into a log instead of painting.
class LoggingTab : public CExtRibbonButtonTabPage {
public:
    // The command ID is 41000 plus the index, so the tabs of one page differ in ID as well as in
    // the number they log.
    LoggingTab(CExtToolControlBar* pBar, int nIndex, std::vector<int>* pLog)
        : CExtRibbonButtonTabPage(pBar, 41000 + nIndex), m_nIndex(nIndex), m_pLog(pLog)
    {
    }
    // The order of the entries in the log is the order in which the page painted its tabs.
    void Paint(CDC& dc) override
    {
        (void)dc;
        m_pLog->push_back(m_nIndex);
    }
    int m_nIndex;
    // Points to a vector of the test, which has to be alive whenever this tab is painted.
    std::vector<int>* m_pLog;
};

// `SetUp` creates the host and the page and builds the tree, but does not hand the tree to the
// page. A test that needs buttons calls `SetButtonsFromNode` itself, so the others start with an
// empty page.
class RibbonPageBehaviour : public ::testing::Test {
protected:
    // The tree outlives the page's buttons, which refer to its nodes.
    RibbonTestTree m_tree;
    // Stands in for the frame window and records what the page sends it: system commands in
    // `m_sysCommands`, closes in `m_closes`. It is declared before the page, so it is also
    // destroyed after it.
    MessageLogWnd m_host;
    TestPage m_page;

    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, though `TearDown` still runs.
        ASSERT_TRUE(m_host.Create(40));
        ASSERT_TRUE(CreatePage(m_page, m_host));
        m_tree = BuildRibbonTestTree();
    }
    void TearDown() override
    {
        // The page's window goes before its host's, and the pumping afterwards handles messages
        // still queued so that they do not reach the next test.
        m_page.DestroyWindow();
        m_host.DestroyWindow();
        PumpFor(10);
    }
    // Lists the quick access command IDs in position order. With `bVisibleOnly` the positions are
    // counted over the buttons that are not hidden.
    std::vector<UINT> QatbIds(bool bVisibleOnly)
    {
        std::vector<UINT> ids;
        // The count and the lookup must get the same flag. The same index means different buttons
        // in the two numberings, and mixing them would run past the visible ones.
        for (int i = 0; i < m_page.GetQatbButtonCount(bVisibleOnly); i++)
            ids.push_back(m_page.GetQatbButton(i, bVisibleOnly)->GetCmdID(false));
        return ids;
    }
    // The stored form of the page's state.
    std::vector<BYTE> StoreState(CExtRibbonPage& page)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(page.ArchiveState(ar));
            // Closing flushes the archive's buffer into the file. Until then the file's length and
            // content may be incomplete, so this has to come before the bytes are read.
            ar.Close();
        }
        std::vector<BYTE> bytes((size_t)file.GetLength());
        // Writing left the file position at the end, and a read from there would return nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }
    // Reads the last four bytes because the state of the site, whose length the test does not
    // know, comes first. Fewer than four bytes give 0xFFFFFFFF, which no state case expects, so a
    // missing value fails the comparison.
    static DWORD LastValue(const std::vector<BYTE>& bytes)
    {
        DWORD dw = 0xFFFFFFFF;
        if (bytes.size() >= 4)
            memcpy(&dw, bytes.data() + bytes.size() - 4, 4);
        return dw;
    }
};

TEST_F(RibbonPageBehaviour, SortsTheHarnessTreeIntoItsLists)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    EXPECT_EQ(m_tree.pRoot.get(), m_page.m_pRootNode);
    // The final 0 is the command ID of the overflow button, which the next checks find at position
    // 3.
    EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickUndo, idQuickRedo, 0}), QatbIds(false));
    ASSERT_NE(nullptr, m_page.m_pQatbExpandButton);
    EXPECT_EQ((CExtBarButton*)m_page.m_pQatbExpandButton, m_page.GetQatbButton(3));
    // The overflow button went to the front of the bar's array.
    EXPECT_EQ((CExtBarButton*)m_page.m_pQatbExpandButton, m_page.GetButton(0));
    ASSERT_EQ(3, m_page.GetTabButtonCount());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(m_tree.pPages[i]->GetCmdID(false), ((CExtBarButton*)m_page.GetTabButton(i))->GetCmdID(false));
    ASSERT_EQ(8, m_page.GetGroupButtonCount());
    for (int i = 0; i < 8; i++) {
        CExtBarButton* pGroup = (CExtBarButton*)m_page.GetGroupButton(i);
        EXPECT_EQ(m_tree.pHomeGroups[i]->GetCmdID(false), pGroup->GetCmdID(false)) << i;
        EXPECT_EQ(i, m_page.FindGroupButton(pGroup));
        // A group in this list is a top-level one, so it has no parent button.
        EXPECT_EQ(nullptr, pGroup->GetParentButton());
    }
    EXPECT_EQ(0, m_page.GetRightButtonCount());
    // An index just past the end or below zero gives null.
    EXPECT_EQ(nullptr, m_page.GetGroupButton(8));
    EXPECT_EQ(nullptr, m_page.GetGroupButton(-1));
    // The overflow button is on the page but is no tab, so the search in the tab list answers -1.
    EXPECT_EQ(-1, m_page.FindTabButton((CExtBarButton*)m_page.m_pQatbExpandButton));
}

TEST_F(RibbonPageBehaviour, HiddenQuickAccessButtonsAreLeftOutOfTheVisiblePositions)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    CExtBarButton* pUndo = m_page.GetQatbButton(1);
    // Hiding the button changes its style and nothing else: it stays in the full list at position
    // 1 and drops out of the visible numbering.
    pUndo->ModifyStyle(CExtBarButton::styleHidden, 0);
    EXPECT_EQ((std::vector<UINT>{idQuickSave, idQuickRedo, 0}), QatbIds(true));
    EXPECT_EQ(4, m_page.GetQatbButtonCount(false));
    EXPECT_EQ(-1, m_page.FindQatbButton(pUndo, true));
    EXPECT_EQ(1, m_page.FindQatbButton(pUndo, false));
    // The button at position 2 of the full list moves up to visible position 1, since the hidden
    // one before it is not counted.
    EXPECT_EQ(1, m_page.FindQatbButton(m_page.GetQatbButton(2), true));
    // Three buttons remain visible, at positions 0 to 2, so 3 is out of range here although the
    // full list still has a button there.
    EXPECT_EQ(nullptr, m_page.GetQatbButton(3, true));
}

TEST_F(RibbonPageBehaviour, TheSameRootAgainKeepsEverythingAndNoNodeEmptiesThePage)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    const int nButtons = m_page.GetButtonsCount();
    CExtBarButton* pFirst = m_page.GetButton(0);
    EXPECT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    EXPECT_EQ(nButtons, m_page.GetButtonsCount());
    // The same pointer, and not merely the same count, shows that the buttons were kept and not
    // built again.
    EXPECT_EQ(pFirst, m_page.GetButton(0));

    // Passing no node counts as success and clears the lists, the root, the overflow button, the
    // command sets and the categories.
    EXPECT_TRUE(m_page.SetButtonsFromNode(NULL));
    EXPECT_EQ(0, m_page.GetButtonsCount());
    EXPECT_EQ(nullptr, m_page.m_pRootNode);
    EXPECT_EQ(0, m_page.GetGroupButtonCount());
    EXPECT_EQ(0, m_page.GetTabButtonCount());
    EXPECT_EQ(0, m_page.GetQatbButtonCount());
    EXPECT_EQ(nullptr, m_page.m_pQatbExpandButton);
    EXPECT_EQ(0, m_page.GetCommandSetCount());
    EXPECT_EQ(0, m_page.GetCategoryCount());
}

TEST_F(RibbonPageBehaviour, AMenuBarUpdateKeepsTheButtonsOfTheNodeTree)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    const int nButtons = m_page.GetButtonsCount();
    // Both values of the argument are tried, as neither may replace the buttons that came from the
    // tree.
    EXPECT_TRUE(m_page.UpdateMenuBarImpl(true));
    EXPECT_TRUE(m_page.UpdateMenuBarImpl(false));
    EXPECT_EQ(nButtons, m_page.GetButtonsCount());
    EXPECT_EQ(8, m_page.GetGroupButtonCount());
    EXPECT_EQ(m_tree.pRoot.get(), m_page.m_pRootNode);
}

TEST_F(RibbonPageBehaviour, ANodeThatIsNoRibbonNodeLeavesThePageEmpty)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    CExtCustomizeCmdTreeNode plain(5, 5);
    // The call fails, yet the earlier buttons are gone too: a refused node does not bring back the
    // previous content.
    EXPECT_FALSE(m_page.SetButtonsFromNode(&plain));
    EXPECT_EQ(0, m_page.GetButtonsCount());
    EXPECT_EQ(0, m_page.GetQatbButtonCount());
}

TEST_F(RibbonPageBehaviour, BuildsAPrimaryDefaultCommandSetAndTabCategories)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    ASSERT_EQ(1, m_page.GetCommandSetCount());
    EXPECT_TRUE(m_page.CommandSetAt(0)->IsPrimary());
    EXPECT_EQ(CString(_T("Default")), m_page.CommandSetAt(0)->GetName());
    EXPECT_EQ(m_page.CommandSetAt(0), m_page.GetCurrentCommandSet());
    EXPECT_EQ(m_page.CommandSetAt(0), m_page.FindCommandSetForActiveView());
    // The set passed is already the current one, and the call answers null.
    EXPECT_EQ(nullptr, m_page.SetCurrentCommandSet(m_page.CommandSetAt(0)));
    EXPECT_FALSE(m_page.DoCustomize(false));
    CExtCustomizeCmdTreeNode* pHome = m_page.GetCategoryTreeByName(_T("Home Tab"));
    ASSERT_NE(nullptr, pHome);
    // The category may hold other commands as well. It is enough that Paste is among its direct
    // children.
    bool bPaste = false;
    for (int i = 0; i < pHome->GetNodeCount(); i++)
        bPaste = bPaste || pHome->ElementAt(i)->GetCmdID(false) == idPaste;
    EXPECT_TRUE(bPaste);
}

struct TabPaintCase {
    int nSelected;
    std::vector<int> order;
};

TEST_F(RibbonPageBehaviour, TabsPaintLeftToRightWithTheSelectedOneLast)
{
    // With 1 selected of four tabs, the order is 0, 2, 3 and then 1. Selecting 3 changes nothing
    // because that tab is last anyway, and -1 and 4 match no tab, so the plain order stays.
    const TabPaintCase cases[] = {
        {-1, {0, 1, 2, 3}}, {0, {1, 2, 3, 0}}, {1, {0, 2, 3, 1}}, {3, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}},
    };
    std::vector<int> log;
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(m_page.InsertButtonObject(-1, new LoggingTab(&m_page, i, &log), false));
    ASSERT_EQ(4, m_page.GetTabButtonCount());
    CClientDC dcWindow(&m_page);
    for (const TabPaintCase& c : cases) {
        m_page.m_nSelected = c.nSelected;
        // Drops whatever was logged before, so that the comparison sees the paints of this case
        // alone.
        log.clear();
        m_page.DrawPage(dcWindow);
        EXPECT_EQ(c.order, log) << "selected " << c.nSelected;
    }
}

struct TipCase {
    const TCHAR* caption;
    const TCHAR* mainText;
    const TCHAR* shortcut;
    const TCHAR* captionAfter;
    const TCHAR* mainTextAfter;
};

TEST(RibbonPageTips, TheShortcutGoesAfterTheCaptionOrElseAfterTheMainText)
{
    // A caption takes the shortcut and leaves the main text alone. Without a caption the main text
    // takes it. If both are empty they stay empty, and without a shortcut no empty parentheses are
    // added.
    const TipCase cases[] = {
        {_T("Bold"), _T("Makes the text bold."), _T("Ctrl+B"), _T("Bold (Ctrl+B)"), _T("Makes the text bold.")},
        {_T(""), _T("Makes the text bold."), _T("Ctrl+B"), _T(""), _T("Makes the text bold. (Ctrl+B)")},
        {_T(""), _T(""), _T("Ctrl+B"), _T(""), _T("")},
        {_T("Bold"), _T(""), _T(""), _T("Bold"), _T("")},
    };
    for (const TipCase& c : cases) {
        // `AppendShortcutToTip` changes both strings in place, so each case works on fresh copies.
        CString strCaption = c.caption;
        CString strMain = c.mainText;
        CExtRibbonPage::AppendShortcutToTip(strCaption, strMain, c.shortcut);
        EXPECT_EQ(CString(c.captionAfter), strCaption);
        EXPECT_EQ(CString(c.mainTextAfter), strMain);
    }
}

// `shown` is the plain text of the tip window, while the last two fields are the parts of the
// screen tip it holds. The plain text joins caption and main text with a line break, which is left
// out when one of them is empty.
struct ButtonTipCase {
    const TCHAR* caption;
    const TCHAR* mainText;
    const TCHAR* shown;
    const TCHAR* captionShown;
    const TCHAR* mainTextShown;
};

TEST_F(RibbonPageBehaviour, AButtonTipShowsTheNodesScreenTipWithTheCommandsShortcut)
{
    const ButtonTipCase cases[] = {
        {_T("Bold"), _T(""), _T("Bold (Ctrl+B)"), _T("Bold (Ctrl+B)"), _T("")},
        {_T(""), _T("Makes the text bold."), _T("Makes the text bold. (Ctrl+B)"), _T(""),
         _T("Makes the text bold. (Ctrl+B)")},
        {_T("Bold"), _T("Makes the text bold."), _T("Bold (Ctrl+B)\nMakes the text bold."), _T("Bold (Ctrl+B)"),
         _T("Makes the text bold.")},
    };
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    CExtBarButton* pBold = NULL;
    // The search covers all buttons of the bar, not just the top-level lists, because Bold is a
    // command inside a group.
    for (int i = 0; i < m_page.GetButtonsCount() && pBold == NULL; i++) {
        if (m_page.GetButton(i)->GetCmdID(false) == idBold)
            pBold = m_page.GetButton(i);
    }
    ASSERT_NE(nullptr, pBold);
    // Commands are kept per profile, and the profile is found through the page's window handle.
    // The accelerator text must be set on the item of that profile, or the tip would not contain
    // it.
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_page.m_hWnd);
    ASSERT_NE(nullptr, lpszProfile);
    CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(lpszProfile, idBold);
    ASSERT_NE(nullptr, pCmdItem);
    // Setting the text directly spares the test an accelerator table.
    pCmdItem->m_sAccelText = _T("Ctrl+B");
    CRect rcScreen(100, 100, 140, 122);
    for (const ButtonTipCase& c : cases) {
        CExtCustomizeCmdScreenTip tip;
        tip.SetMainCaption(c.caption);
        tip.SetMainText(c.mainText);
        // The tip is set on the button's command node, and the page has to fetch it from there
        // when it shows the tip.
        pBold->GetCmdNode()->SetScreenTip(&tip, true, true);
        m_page.ShowBarTip(&m_page.m_wndScreenTip, rcScreen, false, pBold);
        EXPECT_EQ(CString(c.shown), m_page.m_wndScreenTip.GetText()) << c.shown;
        // The window shows the screen tip itself, shortcut included.
        EXPECT_TRUE(m_page.m_wndScreenTip.HasScreenTipContent());
        EXPECT_EQ(CString(c.captionShown), m_page.m_wndScreenTip.GetScreenTip().GetMainCaption());
        EXPECT_EQ(CString(c.mainTextShown), m_page.m_wndScreenTip.GetScreenTip().GetMainText());
        m_page.m_wndScreenTip.Hide();
    }
    // The tip window belongs to the page object and may have no handle, so it is destroyed only if
    // one exists.
    if (m_page.m_wndScreenTip.GetSafeHwnd() != NULL)
        m_page.m_wndScreenTip.DestroyWindow();
}

// The stored value is 2 for an expanded ribbon plus 1 for a quick access toolbar above it. Both
// together give 3, expanded with the toolbar below gives 2.
struct StateCase {
    bool bExpanded;
    bool bQatbAbove;
    DWORD dwStored;
};

TEST_F(RibbonPageBehaviour, StoresItsStateAsOneValueAfterTheSitesState)
{
    const StateCase cases[] = {{true, true, 3}, {false, false, 0}, {true, false, 2}, {false, true, 1}};
    for (const StateCase& c : cases) {
        m_page.SetRibbonExpanded(c.bExpanded, false);
        m_page.SetQatbAboveRibbon(c.bQatbAbove, false);
        EXPECT_EQ(c.dwStored, LastValue(StoreState(m_page))) << c.dwStored;
    }
}

TEST_F(RibbonPageBehaviour, LoadingTwoGivesAnExpandedRibbonWithTheQuickAccessToolbarBelow)
{
    // Starts from the opposite of both expected settings, so the load has to change each of them
    // for the test to pass.
    m_page.SetRibbonExpanded(false, false);
    m_page.SetQatbAboveRibbon(true, false);
    std::vector<BYTE> bytes = StoreState(m_page);
    ASSERT_GE(bytes.size(), 4u);
    const DWORD dwTwo = 2;
    // Replaces just the last value of a state that was really stored. The site's part before it
    // stays as written and can be read back.
    memcpy(bytes.data() + bytes.size() - 4, &dwTwo, 4);
    // The file works directly on the vector's memory without copying it, so `bytes` must stay
    // alive and unresized until the archive is done.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(m_page.ArchiveState(ar));
    EXPECT_TRUE(m_page.IsRibbonExpanded());
    EXPECT_FALSE(m_page.IsQatbAboveRibbon());
}

TEST_F(RibbonPageBehaviour, AMinimizedRibbonHidesItsGroupsAndExpandingShowsAllButHiddenOnes)
{
    ASSERT_TRUE(m_page.SetButtonsFromNode(m_tree.pRoot.get()));
    CExtBarButton* pHidden = (CExtBarButton*)m_page.GetGroupButton(2);
    // The hidden style is set before the ribbon is minimized, which shows that it outlasts both
    // changes of the expanded state.
    pHidden->ModifyStyle(CExtBarButton::styleHidden, 0);
    m_page.SetRibbonExpanded(false, false);
    for (int i = 0; i < m_page.GetGroupButtonCount(); i++)
        EXPECT_FALSE(((CExtBarButton*)m_page.GetGroupButton(i))->IsVisible()) << i;
    m_page.SetRibbonExpanded(true, false);
    // Group 2 must stay invisible: expanding shows the groups again without overriding their own
    // hidden style.
    for (int i = 0; i < m_page.GetGroupButtonCount(); i++)
        EXPECT_EQ(i != 2, ((CExtBarButton*)m_page.GetGroupButton(i))->IsVisible()) << i;
}

struct FileMenuCase {
    DWORD dwButton;
    size_t nOptions;
    size_t nCloses;
};

TEST_F(RibbonPageBehaviour, FileMenuButtonsRunOptionsAndExitOnlyForSendsOfItsOwnThread)
{
    // 0x400000 runs the options, 0x800000 the exit, and the other two values run nothing.
    const FileMenuCase cases[] = {{0x400000, 1, 0}, {0x800000, 0, 1}, {0x200000, 0, 0}, {0, 0, 0}};
    for (const FileMenuCase& c : cases) {
        m_page.m_options.clear();
        m_host.m_sysCommands.clear();
        CExtPopupMenuWnd::RibbonFileMenuButtonData record;
        record.m_dwButton = c.dwButton;
        // The record is passed by address. That works because a send within one thread returns
        // only after the page has handled it, while the local record still exists. The answer is 0
        // whether or not the button means something to the page.
        EXPECT_EQ(0, ::SendMessage(m_page.m_hWnd, CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation,
                                   (WPARAM)&record, 0));
        EXPECT_EQ(c.nOptions, m_page.m_options.size()) << c.dwButton;
        EXPECT_EQ(c.nCloses, m_host.m_sysCommands.size()) << c.dwButton;
        if (c.nCloses == 1) {
            // Exit does not close anything by itself; it reaches the host as the system command
            // for closing.
            EXPECT_EQ((WPARAM)SC_CLOSE, m_host.m_sysCommands[0]);
        }
        // From another thread the record's address is not followed.
        m_page.m_options.clear();
        m_host.m_sysCommands.clear();
        const HWND hWndPage = m_page.m_hWnd;
        bool bDone = false;
        // The send from this thread is handled only while the test's thread processes messages.
        // Its limit of 3000 ms is below the 4000 ms of pumping, so the thread can finish while the
        // pump still runs.
        std::thread other([&] {
            DWORD_PTR dwResult = 0;
            ::SendMessageTimeout(hWndPage, CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation, (WPARAM)&record,
                                 0, SMTO_NORMAL, 3000, &dwResult);
            bDone = true;
        });
        PumpUntil([&] { return bDone; }, 4000);
        // The pumping has to come before the join, as a joined wait handles no messages and would
        // hold the send until it times out. The join also keeps the thread from outliving the
        // locals it refers to.
        other.join();
        EXPECT_TRUE(m_page.m_options.empty());
        EXPECT_TRUE(m_host.m_sysCommands.empty());
    }
}

// A chain: the page, a popup-hosted page owned by it and one owned by that.
class RibbonPagePopupChain : public RibbonPageBehaviour {
protected:
    MessageLogWnd m_popupHost1;
    MessageLogWnd m_popupHost2;
    CExtRibbonPage m_hosted1;
    CExtRibbonPage m_hosted2;

    void SetUp() override
    {
        // The base class must go first, because the first hosted page takes the handle of `m_page`
        // as its owner, and the second takes the handle of the first.
        RibbonPageBehaviour::SetUp();
        ASSERT_TRUE(m_popupHost1.Create(200));
        ASSERT_TRUE(m_popupHost2.Create(300));
        ASSERT_TRUE(CreatePage(m_hosted1, m_popupHost1, CExtRibbonPage::hostPopup, m_page.m_hWnd));
        ASSERT_TRUE(CreatePage(m_hosted2, m_popupHost2, CExtRibbonPage::hostPopup, m_hosted1.m_hWnd));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of creation: owned pages before their owners, and pages
        // before the windows that host them. The base class comes last, and its part runs only
        // because it is called here.
        m_hosted2.DestroyWindow();
        m_hosted1.DestroyWindow();
        m_popupHost2.DestroyWindow();
        m_popupHost1.DestroyWindow();
        RibbonPageBehaviour::TearDown();
    }
};

TEST_F(RibbonPagePopupChain, EveryPageOfTheChainFindsTheFirstPageAsItsRoot)
{
    EXPECT_EQ(&m_page, m_page.FindRootPage());
    EXPECT_EQ(&m_page, m_hosted1.FindRootPage());
    EXPECT_EQ(&m_page, m_hosted2.FindRootPage());
    // The direct owner is one step up the chain, whereas the root is found by following the owners
    // to the end.
    EXPECT_EQ(&m_hosted1, m_hosted2.GetOwnerPage());
    // The site of a popup-hosted page is its root page's.
    EXPECT_EQ(m_page.GetCustomizeSite(), m_hosted2.GetCustomizeSite());
    EXPECT_EQ(&m_page, m_hosted2.GetCustomizedWindow());
    // The frame is the host of the root page, not the popup window in which the hosted page sits.
    EXPECT_EQ(&m_host, m_hosted2.GetFrameWindow());
    EXPECT_EQ(&m_host, m_page.GetFrameWindow());
    EXPECT_EQ(&m_page, m_page.GetCustomizedWindow());
}

TEST_F(RibbonPagePopupChain, ALostOwnerLeavesNoRootAndThePagesOwnSite)
{
    // Destroys the root's window but not the object, so both hosted pages are left with an owner
    // handle that no longer leads to a page.
    m_page.DestroyWindow();
    EXPECT_EQ(nullptr, m_hosted1.FindRootPage());
    EXPECT_EQ(nullptr, m_hosted2.FindRootPage());
    // Holds in two cases: the second page finds no owner page, or it finds one that has no root
    // itself.
    EXPECT_EQ(nullptr, m_hosted2.GetOwnerPage() != NULL ? m_hosted2.GetOwnerPage()->FindRootPage() : NULL);
    EXPECT_EQ(&m_hosted2, m_hosted2.GetCustomizedWindow());
    // The qualified call goes past the override to the base class, which gives the site the bar
    // would have without a chain. A page without a root falls back to that one.
    EXPECT_EQ(static_cast<CExtToolControlBar&>(m_hosted2).CExtToolControlBar::GetCustomizeSite(),
              m_hosted2.GetCustomizeSite());
}

TEST_F(RibbonPagePopupChain, AClosedMenuWithAChoiceClosesEveryPopupOfTheChain)
{
    ::SendMessage(m_hosted2.m_hWnd, CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, 0, 0);
    // A WPARAM of 0 reports a menu closed without a choice. Closes are posted, so the queue has to
    // be pumped before their absence proves anything.
    PumpFor(20);
    EXPECT_TRUE(m_popupHost1.m_closes.empty());
    EXPECT_TRUE(m_popupHost2.m_closes.empty());
    ::SendMessage(m_hosted2.m_hWnd, CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, 1, 0);
    // The closes are posted: handled once both hosts have one (a loaded
    // machine takes longer), and then none more.
    PumpUntil([&] { return !m_popupHost1.m_closes.empty() && !m_popupHost2.m_closes.empty(); });
    PumpFor(20);
    // The message went to the innermost page alone, yet both popup hosts get one close each, so
    // the page passes the closing along its owners.
    EXPECT_EQ(1u, m_popupHost1.m_closes.size());
    EXPECT_EQ(1u, m_popupHost2.m_closes.size());
    // The root page has no popup of its own to close.
    EXPECT_TRUE(m_host.m_closes.empty());
}

TEST_F(RibbonPagePopupChain, APopupHostedPageIsNeverActivatedByTheMouse)
{
    EXPECT_EQ(MA_NOACTIVATE, ::SendMessage(m_hosted1.m_hWnd, WM_MOUSEACTIVATE, (WPARAM)m_popupHost1.m_hWnd,
                                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    // The page outside a popup may answer with any other value; the test does not fix which.
    EXPECT_NE(MA_NOACTIVATE, ::SendMessage(m_page.m_hWnd, WM_MOUSEACTIVATE, (WPARAM)m_host.m_hWnd,
                                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
}

}  // namespace
