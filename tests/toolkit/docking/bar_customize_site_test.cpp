// Test runs alone: a drag start takes the mouse capture and a frame is shown.
// Docking beside a customize site: a toolbar's "Add or Remove Buttons"
// sub-menu (the toolbars of its row, a floating toolbar alone, a user-made
// toolbar with only "Customize", "Reset Toolbar" naming its toolbar), the
// panels list's "Customize ..." item, and what customize mode changes (right
// clicks, the status prompt, a double click on a dock bar, a drag start),
// the site told of bars shown or hidden, the options button's add/remove
// item only for a toolbar that lets itself be customized, and the bars that
// join the customize dialog's toolbar list.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtBarButton.h"
#include "ExtCmdManager.h"
#include "ExtBarNcAreaButton.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtCustomize.h"
#include "ExtCustomizeToolbarsListBox.h"
#include "ExtDockBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "controls/RecordingPopupMenu.h"

#include <memory>
#include <set>
#include <vector>

using namespace dockingtest;

namespace {

// SetUp ties this profile name to the frame's window handle. Texts and commands the menus look up
// for the frame come from it.
const wchar_t kProfile[] = L"BarCustomizeSiteTest";
const UINT kCustomize = 30189;
const UINT kReset = 30213;
// SetUp registers twelve commands from here and AddToolBar uses three per toolbar, so four
// toolbars fit: the fourth (nBar 3) takes 0x8109 to 0x810B. A fifth would get IDs that have no
// entry in the profile.
const UINT kFirstCmd = 0x8100;
// Comes to 0xE880. AddToolBar adds the toolbar's index, so the bars of one test have distinct
// control IDs.
const UINT kToolBarIdFirst = 0xE900 - 0x80;

// A customize site that knows the toolbars it is given and counts what the
// docking code asks of it.
class CTestCustomizeSite : public CExtCustomizeSite {
public:
    // Bars the site admits to, filled by AddToolBar when bKnown is set. The pointers are not owned
    // and serve just as keys for comparison.
    std::set<CControlBar*> known;
    // Has an effect only for bars that are in known as well, because GetToolBarCustomizeInfo
    // returns before reading it for the others.
    std::set<CControlBar*> userMade;
    // Set directly by the tests. DoCustomize leaves it alone, so a test that wants the mode on
    // after a customize request must set it itself.
    bool bCustomizeMode = false;
    int nDoCustomize = 0;
    int nDropSelection = 0;
    // Keeps order and repeats: a bar hidden and then shown appears twice.
    std::vector<CControlBar*> changedBars;

    bool IsCustomizeMode() const override { return bCustomizeMode; }
    bool IsToolBarRegistered(CControlBar* pBar) override { return known.count(pBar) != 0; }
    bool GetToolBarCustomizeInfo(CControlBar* pBar, CExtCustomizeCmdTreeNode** ppNodeInitial,
                                 CExtCustomizeCmdTreeNode** ppNodeActive, bool* pbUserBar) override
    {
        // The result of the base call is dropped on purpose, since the answer depends on known
        // alone. The base still gets the output pointers first, so the user-bar flag written below
        // has the last word.
        CExtCustomizeSite::GetToolBarCustomizeInfo(pBar, ppNodeInitial, ppNodeActive, pbUserBar);
        if (known.count(pBar) == 0)
            return false;
        // The caller may pass NULL when it doesn't need to know whether the bar is user-made.
        if (pbUserBar != NULL)
            *pbUserBar = userMade.count(pBar) != 0;
        return true;
    }
    bool DoCustomize(bool bPostpone) override
    {
        // The callers exercised here must ask for customizing at once. A postponed request fails
        // the test from inside the site.
        EXPECT_FALSE(bPostpone);
        nDoCustomize++;
        return true;
    }
    void DropCurrentSelection() override { nDropSelection++; }
    void OnBarStateChanged(CControlBar* pBar) override { changedBars.push_back(pBar); }
};

// The customize dialog's toolbar list, recording the bars that add
// themselves.
class CRecordingToolbarsList : public CExtCustomizeToolbarsListBox {
public:
    struct Added {
        CControlBar* pBar;
        // True for a NULL text and for an empty one, so a test need not care which of the two the
        // bar passed.
        bool bNoText;
    };
    std::vector<Added> added;
    // Overrides the real insertion, so the list works without a window; the test never creates
    // one. The return value is the index of the new entry, as a list box would give: the first bar
    // gets 0.
    int AddToolbar(CControlBar* pBar, LPCTSTR lpszText) override
    {
        added.push_back({pBar, lpszText == NULL || lpszText[0] == 0});
        return (int)added.size() - 1;
    }
};

// A frame that records the status prompts it is asked to show.
class CPromptFrame : public CDockingTestFrame {
public:
    std::vector<UINT> prompts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The string ID travels in wParam. It is noted before the base class handles the message,
        // and the message is still passed on, so the frame behaves as usual.
        if (message == WM_SETMESSAGESTRING)
            prompts.push_back((UINT)wParam);
        return CDockingTestFrame::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a frame, a command profile bound to that frame's window, and a customize site
// registered under the same window handle. Tests add toolbars, fill a menu through the static
// CExtDockBar functions and compare its items. The fixture owns the toolbars, command nodes and
// menus, while the docking code, the buttons and the site work with raw pointers to them, so the
// order of clean-up in TearDown matters.
class BarCustomizeSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = new CPromptFrame;
        // Must come before the profile and the site are registered, as both are keyed by the
        // window handle created here.
        ASSERT_TRUE(pFrame->CreateTopLevel(CRect(40, 40, 700, 420)));
        ASSERT_TRUE(g_CmdManager->AddProfile(kProfile, pFrame->m_hWnd));
        for (UINT nCmd = kFirstCmd; nCmd < kFirstCmd + 12; nCmd++) {
            CExtCmdItem cmd(nCmd);
            // Texts run from "Command 0" to "Command 11", counted from kFirstCmd.
            cmd.m_sMenuText.Format(L"Command %u", nCmd - kFirstCmd);
            g_CmdManager->SetCommand(kProfile, cmd);
        }
        // The global map keeps the address of a fixture member, so the entry must be gone before
        // the fixture is destroyed. TearDown sees to that.
        g_mapExtCustomizeSites.SetAt(pFrame->m_hWnd, &site);
    }
    void TearDown() override
    {
        // An open menu would still refer to the frame and the toolbars, so menus are closed before
        // either goes away.
        CExtPopupMenuWnd::CloseTrackedMenus();
        // Done while m_hWnd still holds the key; after DestroyWindow the handle is no longer there
        // to look up. Some tests have removed the entry already, and then there is nothing to
        // remove.
        g_mapExtCustomizeSites.RemoveKey(pFrame->m_hWnd);
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        // Messages left over from the destruction are handled while the toolbars and nodes still
        // exist.
        PumpPending();
        // Buttons point to command nodes that the nodes vector owns, so the toolbars go before the
        // nodes. Leaving this to the destructor would free them the other way round, because
        // members are destroyed in reverse order of declaration.
        menus.clear();
        toolBars.clear();
        nodes.clear();
        g_CmdManager->RemoveProfile(kProfile, true);
    }
    // A toolbar docked at the top with three buttons; bWithNodes gives its
    // buttons command nodes (the buttons the add/remove list shows).
    CExtToolControlBar* AddToolBar(LPCTSTR lpszText, bool bKnown, bool bWithNodes = true)
    {
        auto pBar = std::make_unique<CExtToolControlBar>();
        // Read before the bar is stored, so it is the zero-based index. The third toolbar has nBar
        // 2, control ID 0xE882 and commands 0x8106 to 0x8108.
        const UINT nBar = (UINT)toolBars.size();
        EXPECT_TRUE(pBar->Create(lpszText, pFrame, kToolBarIdFirst + nBar,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC));
        const UINT ids[3] = {kFirstCmd + 3 * nBar, kFirstCmd + 3 * nBar + 1, kFirstCmd + 3 * nBar + 2};
        EXPECT_TRUE(pBar->SetButtons(ids, 3));
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar.get(), AFX_IDW_DOCKBAR_TOP);
        if (bWithNodes) {
            for (int i = 0; i < 3; i++) {
                nodes.push_back(std::make_unique<CExtCustomizeCmdTreeNode>(ids[i], ids[i]));
                // The button gets a raw pointer. Each node is a separate heap object, so it keeps
                // its address when the vector grows.
                pBar->GetButton(i)->SetCmdNodeActive(nodes.back().get());
            }
        }
        if (bKnown)
            site.known.insert(pBar.get());
        // Moving the unique_ptr leaves the toolbar where it is, so the address already given to
        // the frame and to site.known stays valid.
        toolBars.push_back(std::move(pBar));
        return toolBars.back().get();
    }
    // Puts all toolbars into one row of the top dock bar, in creation order.
    void OneTopRow()
    {
        CDockBar* pDockBar = OuterDockBar(pFrame, AFX_IDW_DOCKBAR_TOP);
        // The row is built by hand, so the tests don't depend on where DockControlBar put each
        // bar. NULL entries mark the row boundaries: three toolbars give NULL, bar 0, bar 1, bar
        // 2, NULL. Clearing the array does not undock the bars.
        pDockBar->m_arrBars.RemoveAll();
        pDockBar->m_arrBars.Add(NULL);
        for (auto& pBar : toolBars)
            pDockBar->m_arrBars.Add(pBar.get());
        pDockBar->m_arrBars.Add(NULL);
        pFrame->LayoutNow();
    }
    CExtPopupMenuWnd* NewMenu()
    {
        // Each call makes a separate menu that lives until TearDown, so a returned pointer stays
        // valid when a test asks for more menus.
        menus.push_back(std::make_unique<CExtPopupMenuWnd>());
        EXPECT_TRUE(menus.back()->CreateRootMenu(pFrame->m_hWnd));
        return menus.back().get();
    }
    // Sub-menus and separators appear under their reserved IDs, kSub and kSep, so one vector
    // comparison checks kind, number and order of the items.
    static std::vector<UINT> Ids(CExtPopupMenuWnd* pPopup)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pPopup->ItemGetCount(); i++)
            ids.push_back(pPopup->GetItemData(i).m_nCmdID);
        return ids;
    }
    // The add/remove sub-menu FillAddRemoveButtonsMenu appended last.
    static CExtPopupMenuWnd* AddRemoveSubMenu(CExtPopupMenuWnd* pPopup)
    {
        // Guards the index below, which would be -1 for an empty menu.
        if (pPopup->ItemGetCount() == 0)
            return NULL;
        return pPopup->GetItemSubMenu(pPopup->ItemGetCount() - 1);
    }

    CPromptFrame* pFrame = NULL;
    CTestCustomizeSite site;
    std::vector<std::unique_ptr<CExtToolControlBar>> toolBars;
    std::vector<std::unique_ptr<CExtCustomizeCmdTreeNode>> nodes;
    std::vector<std::unique_ptr<CExtPopupMenuWnd>> menus;
};

const UINT kSub = CExtPopupMenuWnd::idSubMenu;
const UINT kSep = CExtPopupMenuWnd::idSeparator;

// Having nothing to offer is not a failure: both calls return true and leave the menu empty. The
// site's active toolbar must stay unset as well.
TEST_F(BarCustomizeSite, WithoutASiteOrUnknownToItNothingIsAdded)
{
    CExtToolControlBar* pKnown = AddToolBar(L"Standard", true);
    CExtToolControlBar* pUnknown = AddToolBar(L"Unknown", false);
    CExtPopupMenuWnd* pPopup = NewMenu();
    EXPECT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pUnknown));
    EXPECT_EQ(0, pPopup->ItemGetCount());
    g_mapExtCustomizeSites.RemoveKey(pFrame->m_hWnd);
    EXPECT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pKnown));
    EXPECT_EQ(0, pPopup->ItemGetCount());
    EXPECT_EQ(nullptr, site.GetActiveToolBar());
}

// Of four bars in the row two are listed: "Unknown" is not known to the site, and "No nodes" is
// known but its buttons have no command nodes.
TEST_F(BarCustomizeSite, DockedToolBarListsTheKnownToolBarsOfItsRow)
{
    CExtToolControlBar* pFirst = AddToolBar(L"Standard", true);
    AddToolBar(L"Unknown", false);
    CExtToolControlBar* pThird = AddToolBar(L"Formatting", true);
    AddToolBar(L"No nodes", true, false);
    OneTopRow();
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pThird));
    ASSERT_EQ(1, pPopup->ItemGetCount());
    const CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(0);
    EXPECT_EQ(kSub, item.m_nCmdID);
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), item.GetText());
    // Compares with the whole mask, so each of the three bits must be set. A test for non-zero
    // would pass with one of them.
    EXPECT_EQ(0x38, item.m_nFlags1 & 0x38);
    // The active toolbar is the one the menu was asked for, not the first of the row.
    EXPECT_EQ(pThird, site.GetActiveToolBar());

    CExtPopupMenuWnd* pSub = AddRemoveSubMenu(pPopup);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ((std::vector<UINT>{kSub, kSub, kSep, kCustomize}), Ids(pSub));
    EXPECT_EQ(CString(L"Standard"), pSub->GetItemText(0));
    EXPECT_EQ(CString(L"Formatting"), pSub->GetItemText(1));
    EXPECT_NE(0, pSub->GetItemData(3).m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled);

    // Each toolbar's own sub-menu: its buttons checked while shown, then
    // "Reset Toolbar" acting on that toolbar.
    CExtPopupMenuWnd* pButtons = pSub->GetItemSubMenu(0);
    ASSERT_NE(nullptr, pButtons);
    EXPECT_EQ((std::vector<UINT>{kFirstCmd, kFirstCmd + 1, kFirstCmd + 2, kSep, kReset}), Ids(pButtons));
    EXPECT_NE(0, pButtons->GetItemData(0).m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked);
    const CExtPopupMenuWnd::MENUITEMDATA& reset = pButtons->GetItemData(4);
    // The item carries its toolbar's address in m_lParam, which is how the click callback knows
    // the bar to act on.
    EXPECT_EQ(LPARAM(pFirst), reset.m_lParam);
    EXPECT_NE(nullptr, reset.m_pCbItemClick);
    EXPECT_NE(0, reset.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2AlwaysEnabled);
}

TEST_F(BarCustomizeSite, ResetToolbarMakesItsToolBarTheActiveOneAndLetsTheMenuGoOn)
{
    CExtToolControlBar* pFirst = AddToolBar(L"Standard", true);
    CExtToolControlBar* pSecond = AddToolBar(L"Formatting", true);
    OneTopRow();
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pSecond));
    EXPECT_EQ(pSecond, site.GetActiveToolBar());
    // Sub-menu 0 belongs to the first toolbar although the menu was filled for the second, so the
    // click below has to change the active toolbar.
    CExtPopupMenuWnd* pButtons = AddRemoveSubMenu(pPopup)->GetItemSubMenu(0);
    ASSERT_NE(nullptr, pButtons);
    CExtPopupMenuWnd::MENUITEMDATA& reset = pButtons->GetItemData(pButtons->ItemGetCount() - 1);
    ASSERT_EQ(kReset, reset.m_nCmdID);
    // False is the expected result even for the reset item itself: the callback sets the active
    // toolbar and leaves the command to be processed further.
    EXPECT_FALSE(reset.m_pCbItemClick(pButtons, &reset));
    EXPECT_EQ(pFirst, site.GetActiveToolBar());
    // Another command, or a check-box item, is left alone.
    CExtPopupMenuWnd::MENUITEMDATA other = reset;
    // The copy names the other toolbar but has a different command. A callback that went by
    // m_lParam alone would make pSecond active and fail the check below.
    other.m_nCmdID = kFirstCmd;
    other.m_lParam = LPARAM(pSecond);
    EXPECT_FALSE(reset.m_pCbItemClick(pButtons, &other));
    EXPECT_EQ(pFirst, site.GetActiveToolBar());
}

TEST_F(BarCustomizeSite, FloatingToolBarListsOnlyItself)
{
    AddToolBar(L"Standard", true);
    CExtToolControlBar* pFloating = AddToolBar(L"Formatting", true);
    OneTopRow();
    // Floated after sharing a row with "Standard", so a list still built from the old row would
    // show both toolbars.
    pFrame->FloatControlBar(pFloating, CPoint(200, 300));
    PumpPending();
    ASSERT_TRUE(pFloating->IsFloating());
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pFloating));
    CExtPopupMenuWnd* pSub = AddRemoveSubMenu(pPopup);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ((std::vector<UINT>{kSub, kSep, kCustomize}), Ids(pSub));
    EXPECT_EQ(CString(L"Formatting"), pSub->GetItemText(0));
}

// Known to the site and with command nodes, the bar would normally get its own sub-menu. Being
// user-made is what removes that, the separator and the reset item.
TEST_F(BarCustomizeSite, UserMadeToolBarShowsOnlyCustomize)
{
    CExtToolControlBar* pBar = AddToolBar(L"Mine", true);
    site.userMade.insert(pBar);
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pBar));
    CExtPopupMenuWnd* pSub = AddRemoveSubMenu(pPopup);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ((std::vector<UINT>{kCustomize}), Ids(pSub));
}

TEST_F(BarCustomizeSite, RowWithoutListableToolBarsOffersResetAfterCustomize)
{
    CExtToolControlBar* pBar = AddToolBar(L"Plain", true, false);
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pBar));
    CExtPopupMenuWnd* pSub = AddRemoveSubMenu(pPopup);
    ASSERT_NE(nullptr, pSub);
    // With no toolbar sub-menu to hold it, the reset item moves up beside "Customize", without a
    // separator, and still carries the bar in m_lParam.
    EXPECT_EQ((std::vector<UINT>{kCustomize, kReset}), Ids(pSub));
    EXPECT_EQ(LPARAM(pBar), pSub->GetItemData(1).m_lParam);
}

TEST_F(BarCustomizeSite, FallbackTextWithoutACommandProfile)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    // The menu text can no longer be found in the profile, so the built-in wording, which differs
    // from the usual one, must appear. TearDown's own removal then has nothing left to do.
    g_CmdManager->RemoveProfile(kProfile, true);
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pBar));
    ASSERT_EQ(1, pPopup->ItemGetCount());
    EXPECT_EQ(CString(L"&Add/remove buttons"), pPopup->GetItemText(0));
}

TEST_F(BarCustomizeSite, PanelsListEndsWithCustomizeForBarsAndDockBars)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    // Puts the menu's commands into the frame's profile. The customize item depends on that, as
    // the end of this test shows by removing the command.
    g_CmdManager->UpdateFromMenuResource(kProfile, 30188);
    struct Case {
        SHORT nKind;
        bool bCustomize;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {5, true}, {4, false}, {6, false}, {11, false}, {14, false}};
    const std::vector<UINT> panels = {(UINT)pBar->GetDlgCtrlID()};
    for (const Case& c : cases) {
        // A fresh menu for each kind, since filling appends to what is already there.
        CExtPopupMenuWnd* pPopup = NewMenu();
        ASSERT_TRUE(CExtDockBar::FillBarsListMenu(pFrame, pPopup, c.nKind, pBar, WM_RBUTTONUP, NULL));
        std::vector<UINT> expected = panels;
        if (c.bCustomize) {
            expected.push_back(kSep);
            expected.push_back(kCustomize);
        }
        EXPECT_EQ(expected, Ids(pPopup)) << c.nKind;
    }
    // A toolbar kept out of customization offers no "Customize ...".
    pBar->m_nCustomizeFlags &= ~CExtToolControlBar::customizeEnabled;
    CExtPopupMenuWnd* pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillBarsListMenu(pFrame, pPopup, 1, pBar, WM_RBUTTONUP, NULL));
    EXPECT_EQ((std::vector<UINT>{(UINT)pBar->GetDlgCtrlID()}), Ids(pPopup));
    // Restored so that the missing command is the one cause left for the next result.
    pBar->m_nCustomizeFlags |= CExtToolControlBar::customizeEnabled;
    // Without the command in the frame's profile there is none either.
    g_CmdManager->RemoveCommand(kProfile, kCustomize);
    pPopup = NewMenu();
    ASSERT_TRUE(CExtDockBar::FillBarsListMenu(pFrame, pPopup, 1, pBar, WM_RBUTTONUP, NULL));
    EXPECT_EQ((std::vector<UINT>{(UINT)pBar->GetDlgCtrlID()}), Ids(pPopup));
}

TEST_F(BarCustomizeSite, CustomizeModeIsTheSitesAndKeepsRightClicksQuiet)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    pBar->SetCustomizeSite(&site);
    EXPECT_FALSE(pBar->IsCustomizeMode());
    site.bCustomizeMode = true;
    // The toolbar was not touched since the last check, so it must ask the site each time and not
    // keep a copy of the mode.
    EXPECT_TRUE(pBar->IsCustomizeMode());
    // True means the click was dealt with, although no menu opens. Both the client and the caption
    // click are tried.
    EXPECT_TRUE(pBar->OnRButtonUpMenu(0, CPoint(2, 2)));
    EXPECT_TRUE(pBar->OnNcRButtonUpMenu(HTCAPTION, CPoint(2, 2)));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(BarCustomizeSite, StatusPromptShowsTheIdleMessageInCustomizeMode)
{
    g_CmdManager->UpdateFromMenuResource(kProfile, 30188);
    // Drops prompts sent while the frame was being set up.
    pFrame->prompts.clear();
    site.bCustomizeMode = true;
    // The same command is asked for twice, so the mode alone accounts for the two different
    // prompts.
    CExtControlBar::SetStatusBarPrompt(pFrame, kCustomize);
    site.bCustomizeMode = false;
    CExtControlBar::SetStatusBarPrompt(pFrame, kCustomize);
    EXPECT_EQ((std::vector<UINT>{AFX_IDS_IDLEMESSAGE, kCustomize}), pFrame->prompts);
}

TEST_F(BarCustomizeSite, DoubleClickOnAnOuterDockBarStartsCustomizing)
{
    AddToolBar(L"Standard", true);
    CExtDockBar* pDockBar = OuterDockBar(pFrame, AFX_IDW_DOCKBAR_TOP);
    pDockBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(1, site.nDoCustomize);
    // Already customizing: nothing more.
    site.bCustomizeMode = true;
    pDockBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(1, site.nDoCustomize);
}

TEST_F(BarCustomizeSite, DragStartInCustomizeModeDropsTheSitesSelection)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    pBar->SetCustomizeSite(&site);
    site.bCustomizeMode = true;
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // The release is already queued: the press ends as a click.
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    pBar->StartDragging(rcBar.TopLeft() + CPoint(3, 3), CPoint(0, 0), CSize(4, 4));
    // By the time StartDragging returns, the press is over: the selection was dropped once, no bar
    // is marked as dragged and the capture is released.
    EXPECT_EQ(1, site.nDropSelection);
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
    EXPECT_EQ(nullptr, ::GetCapture());
    PumpPending();
}

TEST_F(BarCustomizeSite, ShowWindowTellsTheSiteTheBarChanged)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    pBar->SetCustomizeSite(&site);
    // Forgets reports made while the bar was created and docked.
    site.changedBars.clear();
    // The message alone, without a position change behind it.
    pBar->SendMessage(WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
    pBar->SendMessage(WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    EXPECT_EQ((std::vector<CControlBar*>{pBar, pBar}), site.changedBars);
    // Without a site nobody is told.
    pBar->SetCustomizeSite(NULL);
    // The site can be found through the bar or through the frame's map entry, so both links are
    // cut.
    g_mapExtCustomizeSites.RemoveKey(pFrame->m_hWnd);
    site.changedBars.clear();
    pBar->SendMessage(WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    EXPECT_TRUE(site.changedBars.empty());
}

TEST_F(BarCustomizeSite, OptionsButtonOffersAddRemoveButtonsOnlyWhileTheToolBarAllowsCustomizing)
{
    CExtToolControlBar* pBar = AddToolBar(L"Standard", true);
    pBar->SetCustomizeSite(&site);
    pFrame->FloatControlBar(pBar, CPoint(260, 300));
    pFrame->LayoutNow();
    PumpFor(40);
    ASSERT_TRUE(pBar->IsFloating());
    CExtBarNcAreaButton* pOptions = NULL;
    for (INT i = 0; i < pBar->NcButtonsGetCount(); i++)
        if (pBar->NcButtonsGetAt(i)->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonMenu)))
            pOptions = pBar->NcButtonsGetAt(i);
    ASSERT_NE(nullptr, pOptions);
    ASSERT_FALSE(pOptions->GetRect().IsRectEmpty());
    // The texts of the tracked menu's items, one list per click.
    auto clickOptions = [&]() {
        menutest::Recorded().Clear();
        menutest::ScopedMenuSupplier supplier(pBar->m_hWnd);
        pOptions->OnNcAreaClicked(pOptions->GetRect().CenterPoint());
        PumpPending();
        std::vector<CString> texts;
        if (menutest::Recorded().tracks.size() == 1)
            for (const menutest::RecordedItem& item : menutest::Recorded().tracks[0].items)
                texts.push_back(item.sText);
        return texts;
    };
    std::vector<CString> texts = clickOptions();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), texts[1]);
    pBar->m_nCustomizeFlags &= ~CExtToolControlBar::customizeEnabled;
    texts = clickOptions();
    EXPECT_EQ(1u, texts.size());
    pBar->m_nCustomizeFlags |= CExtToolControlBar::customizeEnabled;
    // Not registered with a site: no item either.
    pBar->SetCustomizeSite(NULL);
    texts = clickOptions();
    EXPECT_EQ(1u, texts.size());
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST_F(BarCustomizeSite, OnlyBarsTakingPartInCustomizationJoinTheToolbarsList)
{
    CExtToolControlBar* pToolBar = AddToolBar(L"Standard", true);
    CExtToolControlBar* pKeptOut = AddToolBar(L"Kept out", true);
    // The site still knows this toolbar; the flag alone must keep it off the list.
    pKeptOut->m_nCustomizeFlags &= ~CExtToolControlBar::customizeEnabled;
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0xE800 + 0x60, L"Tasks"));
    CRecordingToolbarsList list;
    pToolBar->AddToCustomizeToolbarsList(&list);
    pKeptOut->AddToCustomizeToolbarsList(&list);
    // A plain pane stays out by default, which leaves "Standard" as the one entry.
    pane.AddToCustomizeToolbarsList(&list);
    ASSERT_EQ(1u, list.added.size());
    EXPECT_EQ(pToolBar, list.added[0].pBar);
    EXPECT_TRUE(list.added[0].bNoText);
    // A pane marked as taking part is listed too.
    pane.m_nFlashFlags |= CExtControlBar::flashCustomizable;
    pane.AddToCustomizeToolbarsList(&list);
    ASSERT_EQ(2u, list.added.size());
    EXPECT_EQ(&pane, list.added[1].pBar);
    // Any other list box is left alone.
    CListBox plain;
    // Neither a list box of another class nor NULL may cause an entry or a crash; the count stays
    // at 2.
    pToolBar->AddToCustomizeToolbarsList(&plain);
    pToolBar->AddToCustomizeToolbarsList(NULL);
    EXPECT_EQ(2u, list.added.size());
    // The pane is a local object, so its window must go before it leaves scope and before TearDown
    // destroys the frame.
    pane.DestroyWindow();
}

} // namespace
