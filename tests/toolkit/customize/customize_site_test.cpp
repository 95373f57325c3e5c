// The customize site bound to a real frame with a menu bar and two toolbars:
// enabling registers the toolkit's customize commands and the bars (trees
// made from the toolbars' buttons, none for the menu bar), command sets and
// their rules, the commands never offered for customization, the lookup of
// a window's site (through a floating toolbar's frame, through the site map
// for a site of a child window, never for a plain frame), queries that are
// posted or come from another thread and are left unanswered, and what the
// end of the frame or of the site leaves behind.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "CmdTreeIds.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtToolControlBar.h"
#include "bars/MenuBarTestFrame.h"
#include "controls/WindowTestSupport.h"
#include "CustomizeHostFrame.h"
#include "docking/DockingTestFrame.h"

#include <memory>
#include <thread>
#include <vector>

using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

// Toolbar A starts with the commands at offsets 0 to 2 and toolbar B with 3 and 4, so offsets 5 to
// 7 are free for the menu trees that tests build themselves.
const UINT kSiteCmdFirst = 0x8301;
// AFX_IDW_TOOLBAR is itself the first id of MFC's control bar range, so the offsets 40 and 41 keep
// the three bar ids distinct: 0xE800 for toolbar A, 0xE828 for the menu bar and 0xE829 for toolbar
// B.
const UINT kSiteMenuBarId = AFX_IDW_CONTROLBAR_FIRST + 40;
const UINT kSiteToolBarA = AFX_IDW_TOOLBAR;
const UINT kSiteToolBarB = AFX_IDW_CONTROLBAR_FIRST + 41;
const DWORD kSiteAllOptions = 0x3F;

// A site that makes plain buttons for the nodes it rebuilds bars from.
class CPlainButtonSite : public CExtCustomizeSite {
public:
    // Initial and active node are set to the same tree node, so a new button starts with no
    // difference between the two. The command id also comes from that node, which is why a null
    // node yields no button.
    CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode) override
    {
        if (pNode == NULL)
            return NULL;
        CExtBarButton* pButton = new CExtBarButton(pBar, pNode->GetCmdID(false));
        pButton->SetCmdNodeInitial(pNode);
        pButton->SetCmdNodeActive(pNode);
        return pButton;
    }
    // Flips only the mode bit in the site's state and runs none of the steps that really entering
    // customize mode may involve. That is enough for lookups such as GetCurrentCommandSet, whose
    // answer depends on the mode.
    void EnterModeForTest(bool bOn)
    {
        if (bOn)
            m_nSiteState |= stateCustomizeMode;
        else
            m_nSiteState &= BYTE(~stateCustomizeMode);
    }
    // Opens the site's inherited root pointers to the tests. Both are null once the customized
    // frame has been destroyed, so callers outside that test need an enabled site.
    CExtCustomizeCmdTreeNode* ToolbarRoot(bool bInitial) const
    {
        return bInitial ? m_pNodeToolbarsInitial : m_pNodeToolbarsActive;
    }
};

// A shown frame with its own command profile, a Win32 menu, the menu bar
// and two toolbars (three and two buttons, a separator in the first).
class CPlainSiteFrame : public customizehost::CCustomizeHostFrame {
public:

    bool CreateHost(const CRect& rcScreen)
    {
        return CreateCustomizeHost(rcScreen, L"CustomizeSiteTest", {kSiteCmdFirst, 8, kSiteMenuBarId, kSiteToolBarA, kSiteToolBarB});
    }
};

// Each test gets its own frame and a site that is not yet bound to it. The size of the global site
// map is taken before anything is enabled and compared after teardown, so an entry left behind by
// any test here fails that test.
class CustomizeSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Never deleted here: an MFC frame window deletes itself once its window is destroyed.
        m_pFrame = new CPlainSiteFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(60, 60, 700, 420)));
        m_nMapEntries = g_mapExtCustomizeSites.GetCount();
    }
    void TearDown() override
    {
        // A test that destroys the frame itself must set m_pFrame to NULL, because the pointer
        // dangles from then on and this check would read through it.
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        PumpPending();
        // The site goes only after the frame is destroyed and the pending messages have run, so by
        // default these tests cover the order frame first, site second.
        m_site.reset();
        EXPECT_EQ(m_nMapEntries, g_mapExtCustomizeSites.GetCount());
    }
    // Left to the tests rather than done in SetUp, since some of them add command sets first and
    // others check the site before it is bound.
    bool Enable(DWORD dwOptions = kSiteAllOptions) { return m_site->EnableCustomization(m_pFrame, dwOptions); }

    std::unique_ptr<CPlainButtonSite> m_site{new CPlainButtonSite};
    CPlainSiteFrame* m_pFrame = NULL;
    INT_PTR m_nMapEntries = 0;
};

TEST_F(CustomizeSite, EnablingRegistersTheBarsWithTreesMadeFromTheirButtons)
{
    ASSERT_TRUE(Enable());
    EXPECT_TRUE(m_site->IsCustomizeEnabled());
    EXPECT_EQ(m_pFrame, m_site->GetCustomizedWindow());
    EXPECT_FALSE(m_site->IsCustomizeMode());
    EXPECT_FALSE(Enable()) << "a site binds one window once";
    // The casts give the braced list a single element type; three different bar types would not
    // compile here.
    for (CControlBar* pBar : {(CControlBar*)&m_pFrame->m_wndMenuBar, (CControlBar*)&m_pFrame->m_wndToolBarA,
                              (CControlBar*)&m_pFrame->m_wndToolBarB}) {
        EXPECT_TRUE(m_site->IsRegisteredBar(pBar));
        EXPECT_TRUE(m_site->IsToolBarRegistered(pBar));
        // The downcast holds for the menu bar too, which is a CExtToolControlBar like the others
        // and carries the same site pointer.
        EXPECT_EQ(m_site.get(), static_cast<CExtToolControlBar*>(pBar)->GetCustomizeSite());
    }
    // The toolbars' trees hang under the roots, one child per toolbar; the
    // menu bar has none.
    EXPECT_EQ((std::vector<UINT>{kSiteToolBarA, kSiteToolBarB}), ChildCmdIds(m_site->ToolbarRoot(true), true));
    // The child order is the order of the toolbars, and the same two ids must appear under the
    // active root as under the initial one.
    EXPECT_EQ((std::vector<UINT>{kSiteToolBarA, kSiteToolBarB}), ChildCmdIds(m_site->ToolbarRoot(false), true));
    struct Case {
        CExtToolControlBar* pBar;
        std::vector<UINT> ids;
        const wchar_t* pszName;
    } cases[] = {
        {&m_pFrame->m_wndToolBarA, {kSiteCmdFirst, kSiteCmdFirst + 1, kSiteCmdFirst + 2}, L"Standard"},
        {&m_pFrame->m_wndToolBarB, {kSiteCmdFirst + 3, kSiteCmdFirst + 4}, L"Format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pszName);
        CExtCustomizeCmdTreeNode* pActive = NULL;
        CExtCustomizeCmdTreeNode* pInitial = NULL;
        CString strName;
        // Starts as true so that the EXPECT_FALSE below can only pass if GetBarInfo really wrote
        // the value.
        bool bUser = true;
        ASSERT_TRUE(m_site->GetBarInfo(c.pBar, &pActive, &pInitial, &strName, &bUser));
        EXPECT_EQ(c.ids, ChildCmdIds(pInitial, true));
        EXPECT_EQ(c.ids, ChildCmdIds(pActive, true));
        // Equal command ids with different root pointers: the active tree can be edited while the
        // initial one keeps the toolbar's first state.
        EXPECT_NE(pInitial, pActive) << "the active tree is a copy";
        EXPECT_EQ(CString(c.pszName), strName);
        EXPECT_EQ(CString(c.pszName), pInitial->GetTextUser());
        EXPECT_FALSE(bUser);
        // GetBarTrees must hand out the very nodes GetBarInfo reported, with true for the initial
        // and false for the active tree.
        EXPECT_EQ(pInitial, m_site->GetBarTrees(c.pBar, true));
        EXPECT_EQ(pActive, m_site->GetBarTrees(c.pBar, false));
    }
    // The separator before the second button starts a group.
    CExtCustomizeCmdTreeNode* pNodeA = m_site->GetBarTrees(&m_pFrame->m_wndToolBarA, true);
    // The separator is no node of its own. Toolbar A still has three children, and the break is
    // kept as bit 0x10 on the node that follows it, here the one at index 1.
    EXPECT_EQ(0u, pNodeA->ElementAt(0)->GetFlags() & 0x10);
    EXPECT_EQ(0x10u, pNodeA->ElementAt(1)->GetFlags() & 0x10);
    // Without a command set the menu bar has no trees.
    EXPECT_FALSE(m_site->GetBarInfo(&m_pFrame->m_wndMenuBar));
    // A null bar is answered with false as well. All output pointers may be left out, as in both
    // of these calls.
    EXPECT_FALSE(m_site->GetBarInfo(NULL));
}

TEST_F(CustomizeSite, EnablingRegistersTheToolkitCommandsInTheWindowProfile)
{
    ASSERT_TRUE(Enable());
    // Points into the frame's own string, so it may be used only while the frame lives, which
    // holds until TearDown.
    const LPCTSTR lpszProfile = m_pFrame->m_strProfile;
    // Only bits 0x10 and 0x100 are compared; the mask hides all other state bits. Command 30190
    // has neither, 30236 has both, and the other six have just 0x10.
    struct Case {
        UINT nCmdID;
        DWORD dwStateExpected;
        DWORD dwStateMask;
    } cases[] = {
        {30190, 0x000, 0x110}, {30189, 0x010, 0x110}, {30213, 0x010, 0x110}, {30236, 0x110, 0x110},
        {30222, 0x010, 0x110}, {30228, 0x010, 0x110}, {30233, 0x010, 0x110}, {30401, 0x010, 0x110},
    };
    for (const Case& c : cases) {
        CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(lpszProfile, c.nCmdID);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(nullptr, pCmdItem) << c.nCmdID;
        EXPECT_EQ(c.dwStateExpected, pCmdItem->m_dwStateFlags & c.dwStateMask) << c.nCmdID;
        // Command 30190 is refused with both masked bits clear, so a refusal does not depend on
        // either of them being set.
        EXPECT_FALSE(m_site->IsCommandCustomizable(pCmdItem)) << c.nCmdID;
    }
}

TEST_F(CustomizeSite, EnablingRefusesBadArgumentsAndChangesNothing)
{
    EXPECT_FALSE(m_site->EnableCustomization(NULL, kSiteAllOptions));
    EXPECT_FALSE(m_site->EnableCustomization(m_pFrame, 0));
    // A CWnd that was never created has a null handle, so this covers a valid pointer to an object
    // without a window.
    CWnd wndNoHandle;
    EXPECT_FALSE(m_site->EnableCustomization(&wndNoHandle, kSiteAllOptions));
    EXPECT_FALSE(m_site->IsCustomizeEnabled());
    EXPECT_EQ(nullptr, m_site->GetCustomizedWindow());
    EXPECT_FALSE(m_site->IsRegisteredBar(&m_pFrame->m_wndToolBarA));
    // The refused calls must not have bound anything: the frame answers like one that no site was
    // ever enabled for.
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(m_pFrame->m_hWnd));
}

TEST_F(CustomizeSite, CommandSetsKeepOnePrimarySetFirstAndMatchNamesExactly)
{
    EXPECT_FALSE(m_site->AddCommandSet(m_pFrame, NULL));
    EXPECT_FALSE(m_site->AddCommandSet(m_pFrame, L""));
    // Added first and not primary, so it stands at index 0 until the primary set arrives. The
    // runtime class goes into the set's list for MatchFrame.
    ASSERT_TRUE(m_site->AddCommandSet(m_pFrame, L"Text", false, RUNTIME_CLASS(CFrameWnd)));
    ASSERT_TRUE(m_site->AddCommandSet(m_pFrame, L"Default", true));
    EXPECT_FALSE(m_site->AddCommandSet(m_pFrame, L"Other", true)) << "one primary set only";
    ASSERT_EQ(2, m_site->GetCommandSetCount());
    // Read by index only now, since adding the primary set has moved the other one from 0 to 1.
    CExtCustomizeSite::CommandSet_t* pPrimary = m_site->CommandSetAt(0);
    CExtCustomizeSite::CommandSet_t* pText = m_site->CommandSetAt(1);
    EXPECT_EQ(CString(L"Default"), pPrimary->GetName());
    EXPECT_EQ(CString(L"Text"), pText->GetName()) << "the set added first now stands after the primary one";
    // With two sets the valid indexes are 0 and 1; one past the end and a negative index both give
    // null instead of failing.
    EXPECT_EQ(nullptr, m_site->CommandSetAt(2));
    EXPECT_EQ(nullptr, m_site->CommandSetAt(-1));
    EXPECT_EQ(pPrimary, m_site->GetPrimaryCommandSet());
    EXPECT_EQ(pPrimary, m_site->FindCommandSet(L"Default"));
    // The comparison is case sensitive, and an empty name finds nothing, in line with
    // AddCommandSet refusing such a name.
    EXPECT_EQ(nullptr, m_site->FindCommandSet(L"default"));
    EXPECT_EQ(nullptr, m_site->FindCommandSet(L""));
    EXPECT_EQ(pText, m_site->FindCommandSet(L"Text"));
    // Each set has two trees, the active one a copy of the initial one.
    for (CExtCustomizeSite::CommandSet_t* pSet : {pPrimary, pText}) {
        ASSERT_TRUE(pSet->HasTrees());
        EXPECT_NE(nullptr, pSet->GetCommandTree(false));
        EXPECT_NE(pSet->GetCommandTree(true), pSet->GetCommandTree(false));
        EXPECT_FALSE(pSet->CreateTrees(false)) << "the trees exist";
    }
    // The list of this set holds CFrameWnd. The host frame is of that kind, while the menu bar is
    // a window but no frame, and null is accepted as an argument that matches nothing.
    EXPECT_TRUE(pText->MatchFrame(m_pFrame));
    EXPECT_FALSE(pText->MatchFrame(&m_pFrame->m_wndMenuBar));
    EXPECT_FALSE(pText->MatchFrame(NULL));
    EXPECT_FALSE(pPrimary->MatchFrame(m_pFrame)) << "an empty list matches nothing";
    EXPECT_FALSE(pText->AddViewClass(NULL));
    // Outside customize mode no set is current until one is chosen, even
    // with a primary set; the lookup for the active view falls back to it.
    ASSERT_TRUE(Enable());
    EXPECT_EQ(nullptr, m_site->GetCurrentCommandSet());
    EXPECT_EQ(pPrimary, m_site->FindCommandSetForActiveView());
    // With the mode on and no set chosen, GetCurrentCommandSet falls back to the primary set.
    m_site->EnterModeForTest(true);
    EXPECT_EQ(pPrimary, m_site->GetCurrentCommandSet());
    m_site->EnterModeForTest(false);
    // The return value is the set that was chosen before. Null shows that the primary set seen in
    // customize mode was only a fallback and had not been stored as the choice.
    EXPECT_EQ(nullptr, m_site->SetCurrentCommandSet(pText));
    EXPECT_EQ(pText, m_site->GetCurrentCommandSet());
    // The same lookup gave the primary set before, although this set's class list already matched
    // the frame, so it is the explicit choice that decides here.
    EXPECT_EQ(pText, m_site->FindCommandSetForActiveView());
    // Passing null clears the choice and still reports the set that was chosen until now.
    EXPECT_EQ(pText, m_site->SetCurrentCommandSet(NULL));
    // The menu bar's trees are those of the primary set.
    CExtCustomizeCmdTreeNode* pActive = NULL;
    CExtCustomizeCmdTreeNode* pInitial = NULL;
    // Without a set this call returned false for the menu bar. Now it hands out the set's own two
    // trees, not copies, so an edit through either pointer is an edit of the set.
    ASSERT_TRUE(m_site->GetBarInfo(&m_pFrame->m_wndMenuBar, &pActive, &pInitial));
    EXPECT_EQ(pPrimary->GetCommandTree(false), pActive);
    EXPECT_EQ(pPrimary->GetCommandTree(true), pInitial);
}

// The command ids of a bar's buttons, without the chevron.
std::vector<UINT> SiteButtonIds(CExtToolControlBar& bar)
{
    // The content expand button belongs to the bar and not to any tree, so it is skipped;
    // otherwise the lists compared below would have one entry more than the tree.
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (!bar.IsContentExpandButtonAt(i))
            ids.push_back(bar.GetButton(i)->GetCmdID(false));
    }
    return ids;
}

TEST_F(CustomizeSite, MenuBarShowsTheActiveTreeOfItsCommandSet)
{
    // The single button comes from the frame's Win32 menu. It must be gone after enabling, when
    // the bar shows the command set instead.
    ASSERT_EQ(1u, SiteButtonIds(m_pFrame->m_wndMenuBar).size()) << "the frame's menu before";
    ASSERT_TRUE(m_site->AddCommandSet(m_pFrame, L"Default", true));
    CExtCustomizeSite::CommandSet_t* pSet = m_site->GetPrimaryCommandSet();
    // The nodes go into the active tree only, so the buttons found later cannot come from the
    // initial one. Position -1 appends, which is why offset 5 comes out before offset 6.
    for (UINT nCmdID : {kSiteCmdFirst + 5, kSiteCmdFirst + 6})
        pSet->GetCommandTree(false)->InsertNode(NULL, new CExtCustomizeCmdTreeNode(nCmdID, nCmdID), -1);
    // Enabling rebuilds the menu bar, so the set has to be filled before this call for its
    // commands to show in the check below.
    ASSERT_TRUE(Enable());
    EXPECT_EQ(pSet, m_pFrame->m_wndMenuBar.GetCustomizeMenuInfo());
    EXPECT_EQ((std::vector<UINT>{kSiteCmdFirst + 5, kSiteCmdFirst + 6}), SiteButtonIds(m_pFrame->m_wndMenuBar));
    // Another set chosen: the bar follows it.
    ASSERT_TRUE(m_site->AddCommandSet(m_pFrame, L"Text"));
    CExtCustomizeSite::CommandSet_t* pText = m_site->FindCommandSet(L"Text");
    // Filled before the set is chosen, because choosing it is the step that rebuilds the bar.
    pText->GetCommandTree(false)->InsertNode(NULL, new CExtCustomizeCmdTreeNode(kSiteCmdFirst + 7, kSiteCmdFirst + 7), -1);
    // No further call is needed: by the time this returns, the bar refers to the new set and has
    // its buttons.
    m_site->SetCurrentCommandSet(pText);
    EXPECT_EQ(pText, m_pFrame->m_wndMenuBar.GetCustomizeMenuInfo());
    EXPECT_EQ((std::vector<UINT>{kSiteCmdFirst + 7}), SiteButtonIds(m_pFrame->m_wndMenuBar));
}

TEST_F(CustomizeSite, RemovingCommandSetsCountsWhatWent)
{
    // Each case starts from four sets. A start outside 0 to 3 removes nothing, a count past the
    // end is clipped (start 2, count 5 removes 2), and a count of -1 means everything from the
    // start on, so start 1 removes 3 and leaves 1.
    struct Case {
        int nStart;
        int nCount;
        int nRemoved;
        int nLeft;
    } cases[] = {
        {0, 0, 0, 4}, {4, 1, 0, 4}, {-1, 1, 0, 4}, {1, 2, 2, 2}, {2, 5, 2, 2}, {1, -1, 3, 1}, {0, -1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStart << "," << c.nCount);
        // Called without arguments it empties the list, which also clears what the previous case
        // left over.
        m_site->RemoveCommandSets();
        for (const wchar_t* pszName : {L"A", L"B", L"C", L"D"})
            ASSERT_TRUE(m_site->AddCommandSet(NULL, pszName));
        EXPECT_EQ(c.nRemoved, m_site->RemoveCommandSets(c.nStart, c.nCount));
        EXPECT_EQ(c.nLeft, m_site->GetCommandSetCount());
    }
    m_site->RemoveCommandSets();
    // An empty list is no error; the count is simply zero.
    EXPECT_EQ(0, m_site->RemoveCommandSets());
}

TEST_F(CustomizeSite, CommandsOfSystemRangesAndOfTheToolkitAreNeverCustomizable)
{
    // The ids probe range edges: 0xF1EF is refused and 0xF1F0 allowed, 0xFF09 refused and 0xFF0A
    // allowed. The last four rows keep one good id and vary the state: 0x40, 0x80 and 0x100 each
    // refuse it, while 0x10 does not.
    struct Case {
        UINT nCmdID;
        DWORD dwState;
        bool bCustomizable;
    } cases[] = {
        {kSiteCmdFirst, 0, true},   {0xF000, 0, false}, {0xF1EF, 0, false}, {0xF1F0, 0, true},
        {0xE110, 0, false},     {0xE21F, 0, false}, {0xFF09, 0, false}, {0xFF0A, 0, true},
        {30189, 0, false},      {30190, 0, false},  {30227, 0, false},  {30234, 0, true},
        {kSiteCmdFirst, 0x40, false}, {kSiteCmdFirst, 0x80, false}, {kSiteCmdFirst, 0x100, false}, {kSiteCmdFirst, 0x10, true},
    };
    for (const Case& c : cases) {
        // The item lives on the stack and was never registered with the command manager, and the
        // site is not enabled either. The answer depends on the item's id and state flags.
        CExtCmdItem cmd(c.nCmdID);
        cmd.m_dwStateFlags = c.dwState;
        EXPECT_EQ(c.bCustomizable, m_site->IsCommandCustomizable(&cmd)) << std::hex << c.nCmdID << " " << c.dwState;
        EXPECT_EQ(c.bCustomizable, m_site->IsCommandListable(&cmd)) << std::hex << c.nCmdID << " " << c.dwState;
    }
    EXPECT_FALSE(m_site->IsCommandCustomizable(NULL));
}

TEST_F(CustomizeSite, FloatingToolbarFindsTheSiteThroughItsFrameOwner)
{
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(m_pFrame->m_wndToolBarB.m_hWnd)) << "a plain frame";
    ASSERT_TRUE(Enable());
    // Floating moves the toolbar out of the main frame into a mini frame of its own, so its parent
    // windows no longer include the window the site is bound to.
    m_pFrame->FloatControlBar(&m_pFrame->m_wndToolBarB, CPoint(300, 500));
    PumpPending();
    CFrameWnd* pMiniFrame = m_pFrame->m_wndToolBarB.GetParentFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    // Fatal, because with the toolbar still docked the lookups below would pass without touching
    // the path through the mini frame.
    ASSERT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
    EXPECT_EQ(m_site.get(), CExtCustomizeSite::FindSiteForWindow(m_pFrame->m_wndToolBarB.m_hWnd));
    EXPECT_EQ(m_site.get(), CExtCustomizeSite::FindSiteForWindow(pMiniFrame->m_hWnd));
    // Toolbar A stayed docked, so this checks the ordinary way through the parent frame beside the
    // floating one.
    EXPECT_EQ(m_site.get(), CExtCustomizeSite::FindSiteForWindow(m_pFrame->m_wndToolBarA.m_hWnd));
    EXPECT_EQ(m_site.get(), CExtCustomizeSite::FindSiteForWindow(m_pFrame->m_hWnd));
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(NULL));
}

TEST_F(CustomizeSite, QueriesPostedOrFromAnotherThreadWriteNothing)
{
    ASSERT_TRUE(Enable());
    const HWND hWnd = m_pFrame->m_hWnd;
    CExtCustomizeSite* pPosted = NULL;
    // The message carries the address of a local variable, which stays alive because the queue is
    // emptied before the function returns. In general a posted pointer can be stale by the time it
    // is handled, so the site must not write through it.
    ASSERT_TRUE(::PostMessageW(hWnd, CExtCustomizeSite::g_nMsgQueryCustomizeSite, (WPARAM)&pPosted, 0));
    PumpPending();
    EXPECT_EQ(nullptr, pPosted);

    CExtCustomizeSite* pFromWorker = NULL;
    // Starts at -1 so that the zero expected below can only have come from the window's answer.
    LRESULT lWorker = -1;
    bool bDone = false;
    std::thread worker([&]() {
        lWorker = ::SendMessageW(hWnd, CExtCustomizeSite::g_nMsgQueryCustomizeSite, (WPARAM)&pFromWorker, 0);
        bDone = true;
    });
    // SendMessage from the worker blocks until this thread handles the message. Calling join first
    // would leave each thread waiting for the other, so messages are pumped until the worker
    // reports that it is done.
    EXPECT_TRUE(PumpUntil([&]() { return bDone; }, 5000));
    worker.join();
    EXPECT_EQ(nullptr, pFromWorker);
    EXPECT_EQ(0, lWorker);

    // The lookup of this thread is answered.
    EXPECT_EQ(m_site.get(), CExtCustomizeSite::FindSiteForWindow(hWnd));
}

TEST_F(CustomizeSite, DestroyingTheFrameLeavesNoHookAndDropsTheTrees)
{
    ASSERT_TRUE(Enable());
    // Added after enabling, so the count of zero at the end shows that the sets go along with the
    // toolbar trees.
    ASSERT_TRUE(m_site->AddCommandSet(m_pFrame, L"Default", true));
    // Saved now, because the frame object no longer exists after DestroyWindow; later the handle
    // only serves as a key to ask for.
    const HWND hWnd = m_pFrame->m_hWnd;
    EXPECT_TRUE(m_site->IsHookedWindow(hWnd));
    m_pFrame->DestroyWindow();
    // Keeps TearDown from touching the deleted frame.
    m_pFrame = NULL;
    PumpPending();
    EXPECT_FALSE(m_site->IsHookedWindow(hWnd));
    EXPECT_EQ(0, m_site->GetCommandSetCount());
    EXPECT_EQ(nullptr, m_site->ToolbarRoot(true));
    EXPECT_EQ(nullptr, m_site->ToolbarRoot(false));
}

// An MDI frame: the site hooks its MDI client as well, and the set for the
// active view follows the class of the active child frame once that frame
// holds a window.
TEST(CustomizeSiteOfMdiFrame, HooksTheMdiClientAndChoosesTheSetByTheActiveChild)
{
    // There is no fixture here, so the test destroys this frame itself at the end; MFC then
    // deletes the object.
    menubartest::CMdiTestFrame* pFrame = new menubartest::CMdiTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(60, 60, 700, 460)));
    std::unique_ptr<CPlainButtonSite> pSite(new CPlainButtonSite);
    ASSERT_TRUE(pSite->AddCommandSet(pFrame, L"Default", true));
    // This set is tied to the class of the MDI child, while the primary set has no class and
    // serves as the fallback.
    ASSERT_TRUE(pSite->AddCommandSet(pFrame, L"Child", false, menubartest::CTestMdiChild::GetThisClass()));
    ASSERT_TRUE(pSite->EnableCustomization(pFrame, kSiteAllOptions));
    // MFC creates the MDI client window with the id AFX_IDW_PANE_FIRST, so it can be fetched as a
    // child of the frame.
    const HWND hWndClient = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, hWndClient);
    EXPECT_TRUE(pSite->IsHookedWindow(pFrame->m_hWnd));
    EXPECT_TRUE(pSite->IsHookedWindow(hWndClient));
    CExtCustomizeSite::CommandSet_t* pPrimary = pSite->FindCommandSet(L"Default");
    EXPECT_EQ(pPrimary, pSite->FindCommandSetForActiveView()) << "no child";
    menubartest::CTestMdiChild* pChild = pFrame->AddChild(L"One");
    ASSERT_NE(nullptr, pChild);
    pFrame->MDIActivate(pChild);
    PumpPending();
    EXPECT_EQ(pPrimary, pSite->FindCommandSetForActiveView()) << "a child with no window in it";
    CEdit wndEdit;
    // A plain edit control is enough for the child frame to count as filled; no view class is
    // needed for the lookup to switch to the set of the child's class.
    ASSERT_TRUE(wndEdit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), pChild, 1));
    EXPECT_EQ(pSite->FindCommandSet(L"Child"), pSite->FindCommandSetForActiveView());
    pFrame->DestroyWindow();
    PumpPending();
    // The frame's end must release the client window as well, not just the frame's own hook.
    EXPECT_FALSE(pSite->IsHookedWindow(hWndClient));
    EXPECT_EQ(0, pSite->GetCommandSetCount());
}

// A site enabled for a docking frame that is a child of another window:
// that window is mapped to the site, so its other windows find the site
// without a hook of their own; the mapping goes with the frame or the site.
class CustomizeSiteOfChildWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the site is enabled, so the entry made in this SetUp shows as one more than
        // this number.
        m_nMapEntries = g_mapExtCustomizeSites.GetCount();
        ASSERT_TRUE(m_host.Create(CRect(80, 80, 700, 480), CRect(10, 40, 600, 380)));
        // The button is a child of the parent window and lies outside the frame the site is bound
        // to, so a lookup from it cannot pass through the frame.
        ASSERT_TRUE(m_button.Create(L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 5, 90, 30),
                                    &m_host.wndParent, IDOK));
        ASSERT_TRUE(m_pSite->EnableCustomization(m_host.pFrame, kSiteAllOptions));
    }
    void TearDown() override
    {
        if (m_host.pFrame != NULL && ::IsWindow(m_host.pFrame->GetSafeHwnd()))
            m_host.pFrame->DestroyWindow();
        m_host.pFrame = NULL;
        PumpPending();
        // The site may still be alive here, as it is destroyed with the fixture only afterwards.
        // The map entry therefore has to go with the frame and must not wait for the site's
        // destructor.
        EXPECT_EQ(m_nMapEntries, g_mapExtCustomizeSites.GetCount());
    }

    // Members are destroyed in reverse order: the button goes before the host that holds its
    // parent window, and the site goes last.
    std::unique_ptr<CPlainButtonSite> m_pSite{new CPlainButtonSite};
    dockingtest::ChildFrameHost m_host;
    CButton m_button;
    INT_PTR m_nMapEntries = 0;
};

TEST_F(CustomizeSiteOfChildWindow, WindowsOfTheTopLevelWindowFindTheSiteThroughTheMap)
{
    // Exactly one entry is made for the site, although several windows find it below.
    EXPECT_EQ(m_nMapEntries + 1, g_mapExtCustomizeSites.GetCount());
    EXPECT_EQ(m_pSite.get(), CExtCustomizeSite::FindSiteForWindow(m_button.m_hWnd));
    EXPECT_EQ(m_pSite.get(), CExtCustomizeSite::FindSiteForWindow(m_host.wndParent.m_hWnd));
    EXPECT_FALSE(m_pSite->IsHookedWindow(m_host.wndParent.m_hWnd)) << "the top-level window needs no hook";
    EXPECT_EQ(m_pSite.get(), CExtCustomizeSite::FindSiteForWindow(m_host.pFrame->m_hWnd));
}

TEST_F(CustomizeSiteOfChildWindow, DestroyingTheFrameRemovesTheMapEntry)
{
    const HWND hWndFrame = m_host.pFrame->m_hWnd;
    m_host.pFrame->DestroyWindow();
    m_host.pFrame = NULL;
    PumpPending();
    EXPECT_EQ(m_nMapEntries, g_mapExtCustomizeSites.GetCount());
    EXPECT_FALSE(m_pSite->IsHookedWindow(hWndFrame));
    // The button and its parent window still exist; only the frame is gone. A null result
    // therefore comes from the removed map entry and not from a dead window.
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(m_button.m_hWnd));
}

TEST_F(CustomizeSiteOfChildWindow, DeletingTheSiteFirstLeavesNoSiteToFind)
{
    const HWND hWndFrame = m_host.pFrame->m_hWnd;
    // The opposite order to the other tests: the site's destructor has to remove the map entry and
    // let go of the frame while the frame's window is still alive.
    m_pSite.reset();
    EXPECT_EQ(m_nMapEntries, g_mapExtCustomizeSites.GetCount());
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(m_button.m_hWnd));
    EXPECT_EQ(nullptr, CExtCustomizeSite::FindSiteForWindow(hWndFrame));
    // The frame still works without the site.
    ::SendMessageW(hWndFrame, WM_SIZE, 0, 0);
}

}  // namespace
