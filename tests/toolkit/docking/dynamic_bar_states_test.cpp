// Dynamic bars with a test site: the state transitions as a table, which
// bars dock beside or tab with which, the state menu's items per site mode
// and state, the content moving into a tab page as a document and back, the
// document's tab repainted at each caption-flash tick,
// saving and loading the state, and removing bars from the site.
#include <gtest/gtest.h>

#include "AfxArchive.h"
#include "AfxMemFile.h"
#include "DynamicBarTestSite.h"
#include "ExtDynAutoHideArea.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

using namespace dockingtest;

namespace {

// Both ids lie in MFC's control-bar id range from 0xE800. The plain pane in the docking test takes
// 0xE852, the next one, so no two bars on a frame share an id.
const UINT kStatesDynId = 0xE800 + 0x50;
const UINT kDyn2Id = 0xE800 + 0x51;

// Each test gets a fresh frame with a site and one docked bar. Both pointers are raw and nothing
// here deletes them: TearDown only destroys the frame's window.
class DynamicBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The step count is a process-wide static. At zero the tests can check a pinned or
        // unpinned bar without waiting for a slide to run, and TearDown puts back 5 for the tests
        // that follow.
        CExtDynAutoHideSlider::g_nAnimationSteps = 0;
        pFrame = new CDynamicSiteTestFrame;
        ASSERT_TRUE(pFrame->CreateSite());
        // The areas go in before the first bar is made, because the tests that enter state 3
        // expect to find the bar in one of them.
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        pBar = pFrame->CreateDynamicBar(kStatesDynId, L"Dynamic");
        ASSERT_NE(nullptr, pBar);
        pFrame->LayoutNow();
    }
    void TearDown() override
    {
        CExtDynAutoHideSlider::g_nAnimationSteps = 5;
        // gtest runs TearDown even when an ASSERT in SetUp has failed, so the frame may be NULL or
        // may never have got a window.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        // Messages still queued for the destroyed windows are handled here, so that they don't run
        // into the next test.
        PumpPending();
    }
    // The parent of this window tells where the content lives at the moment: the bar itself, or
    // the tab page container while the bar is a document.
    HWND Content() const { return pBar->m_hWndHelper; }

    CDynamicSiteTestFrame* pFrame = NULL;
    CExtDynamicControlBar* pBar = NULL;
};

TEST_F(DynamicBars, ANewBarIsDockableWithItsContentRecorded)
{
    EXPECT_EQ(CExtDynamicControlBar::stateDockable, pBar->GetState());
    ASSERT_NE(nullptr, Content());
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(Content()));
    EXPECT_EQ(pFrame, CExtDynamicBarSite::FindBarSite(pBar));
    EXPECT_EQ(pFrame, pBar->GetSite());
    EXPECT_EQ(pBar, pFrame->FindBarByHelperWindow(Content()));
    // The order matters as well as the count: index 0 is close, 1 is auto-hide and 2 is the menu
    // button.
    ASSERT_EQ(3, pBar->NcButtonsGetCount());
    EXPECT_TRUE(pBar->NcButtonsGetAt(0)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonClose)));
    EXPECT_TRUE(pBar->NcButtonsGetAt(1)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonAutoHide)));
    EXPECT_TRUE(pBar->NcButtonsGetAt(2)->IsKindOf(RUNTIME_CLASS(CExtDynamicBarNcAreaButtonMenu)));
    EXPECT_FALSE(pBar->NcButtonsGetAt(2)->HidesSliderOnClick());
    // Preset to false, so the check below passes only if GetState really writes through the
    // pointer.
    bool bVisible = false;
    pBar->GetState(&bVisible);
    EXPECT_TRUE(bVisible);
}

// The steps form one chain: each ChangeState starts from what the step before it left, so moving
// or removing one changes what the later ones test.
TEST_F(DynamicBars, TheTransitionTable)
{
    // (3, false) is handled as (1, false): hidden in state 1.
    ASSERT_TRUE(pBar->ChangeState(3, false));
    pFrame->LayoutNow();
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_TRUE(pBar->IsHiddenInState());
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pBar->IsAutoHideMode());

    // (1, true) shows it again, docked.
    ASSERT_TRUE(pBar->ChangeState(1, true));
    pFrame->LayoutNow();
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_FALSE(pBar->IsHiddenInState());
    EXPECT_FALSE(pBar->IsFloating());

    // (0, true) on a docked bar floats it at its remembered position.
    pBar->m_ptFloatPos = CPoint(300, 260);
    // The position is set just before this call, because state 0 takes it from m_ptFloatPos and
    // not from an argument.
    ASSERT_TRUE(pBar->ChangeState(0, true));
    pFrame->LayoutNow();
    EXPECT_EQ(0, pBar->GetState());
    ASSERT_TRUE(pBar->IsFloating());
    CRect rcFloat;
    pBar->GetParentFrame()->GetWindowRect(&rcFloat);
    // The tolerance accepts a left edge from 260 to 340 and a top edge from 220 to 300, so the
    // frame need not sit exactly on the remembered point.
    EXPECT_NEAR(300, rcFloat.left, 40);
    EXPECT_NEAR(260, rcFloat.top, 40);

    // (1, true) on a floating bar keeps it floating.
    ASSERT_TRUE(pBar->ChangeState(1, true));
    // State 1 doesn't say whether the bar is docked or floating. It only allows docking, so
    // IsFloating has to be asked separately.
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_TRUE(pBar->IsFloating());

    // (3, true) docks it at the left and pins it away.
    ASSERT_TRUE(pBar->ChangeState(3, true));
    PumpPending();
    EXPECT_EQ(3, pBar->GetState());
    EXPECT_TRUE(pBar->IsAutoHideMode());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, pBar->GetDockBarCtrlID());
    // A pinned bar still reports the left dock bar as its own, and is at the same time found in an
    // auto-hide area.
    CExtDynAutoHideArea* pArea = CExtDynAutoHideArea::FindAreaOfBar(pBar);
    ASSERT_NE(nullptr, pArea);

    // Hide keeps the state; Dockable brings the bar back to its row.
    ASSERT_TRUE(pBar->ChangeState(1, true));
    pFrame->LayoutNow();
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_FALSE(pBar->IsAutoHideMode());
    EXPECT_TRUE(pBar->IsWindowVisible());
    // Hide is sent the way a menu choice arrives, with the id in the low word and nothing else
    // set, so the command handling is tested and not only ChangeState. Being hidden is kept apart
    // from the state number, which stays 1.
    pBar->SendMessage(WM_COMMAND, CExtDynamicControlBar::ID_STATE_HIDE);
    pFrame->LayoutNow();
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_TRUE(pBar->IsHiddenInState());
}

TEST_F(DynamicBars, StateTwoNeedsContent)
{
    // This bar is built by hand because bars from CreateDynamicBar already come with content, as
    // the first test shows. With no child window there is nothing that could move into a document.
    CExtDynamicControlBar* pEmpty = new CExtDynamicControlBar;
    ASSERT_TRUE(pEmpty->Create(L"Empty", pFrame, kDyn2Id));
    pEmpty->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pEmpty, AFX_IDW_DOCKBAR_RIGHT);
    pFrame->AddBar(pEmpty);
    pFrame->LayoutNow();
    // A refusal must leave no half-done change: the state is still 1 and the bar still visible
    // afterwards.
    EXPECT_FALSE(pEmpty->ChangeState(2, true));
    EXPECT_EQ(1, pEmpty->GetState());
    EXPECT_TRUE(pEmpty->IsWindowVisible());
}

TEST_F(DynamicBars, WhoDocksBesideAndTabsWithWhom)
{
    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pOther);
    CDockingTestPane plain;
    ASSERT_TRUE(plain.CreatePane(pFrame, 0xE800 + 0x52, L"Plain"));
    EXPECT_TRUE(pBar->CanDockBeside(pOther));
    EXPECT_TRUE(pBar->CanTabWith(pOther));
    EXPECT_TRUE(pBar->CanTabWith(&plain));
    // The state is written straight into the field here and below, so only the predicates are
    // tested. No transition runs, and the bar's window stays where it was docked.
    pOther->m_nState = 0;
    EXPECT_FALSE(pBar->CanTabWith(pOther));
    // The refusal has to hold from both sides: a bar in state 0 neither accepts a partner in state
    // 1 nor is accepted by it.
    EXPECT_FALSE(pOther->CanTabWith(pBar));
    EXPECT_FALSE(pOther->CanTabWith(&plain));
    pOther->m_nState = 2;
    // In state 2 the content belongs to a document, so the bar must not take up a tab among the
    // docked ones.
    EXPECT_FALSE(pOther->IsCountedInTabbedLayout());
    EXPECT_FALSE(pOther->IsTabItemShown());
    pOther->m_nState = 1;
    EXPECT_TRUE(pOther->IsTabItemShown());
}

// The items of a built menu: command ids, texts, enabled and checked.
struct MenuRow {
    UINT nID;
    CString strText;
    bool bEnabled;
    bool bChecked;
};

// Takes a snapshot of the menu, so the checks don't depend on the popup any more. Separators
// become rows too and count towards the size; the test with Move in the menu sees one with id 0.
std::vector<MenuRow> RowsOf(CExtPopupMenuWnd* pPopup)
{
    std::vector<MenuRow> rows;
    for (int i = 0; i < pPopup->ItemGetCount(); i++) {
        const CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(i);
        rows.push_back({pPopup->GetItemCommandId(i), pPopup->GetItemText(i),
                        (item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Enabled) != 0,
                        (item.m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Checked) != 0});
    }
    return rows;
}

// Returns the first match as a pointer into the caller's vector, valid only while that vector
// lives unchanged. NULL means the id isn't in the menu, which some checks ask for on purpose.
const MenuRow* FindRow(const std::vector<MenuRow>& rows, UINT nID)
{
    for (const MenuRow& row : rows)
        if (row.nID == nID)
            return &row;
    return NULL;
}

struct MenuCase {
    int nMode;
    int nState;
    // The two ids exclude each other. Mode 1 must offer 30382 and not 30381, modes 2 and 3 the
    // other way round, so each case names one id that must be found and one that must not.
    UINT nDocumentItem;
    UINT nMissingItem;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. Every case runs SetUp and gets its own frame
// and bar.
class DynamicBarMenu : public DynamicBars, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(DynamicBarMenu, ItemsFollowTheModeAndTheState)
{
    const MenuCase& c = GetParam();
    pFrame->m_nMode = c.nMode;
    // Setting the field skips the transition. In the case {3, 2} the bar counts as a document for
    // the menu although its content never left it.
    pBar->m_nState = c.nState;
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(pBar->m_hWnd));
    ASSERT_TRUE(pBar->BuildStateMenu(pPopup, pBar->m_hWnd));
    const std::vector<MenuRow> rows = RowsOf(pPopup);
    // The popup was empty, so no separator is put in front: the five rows are dockable, floating,
    // the document item, auto-hide and hide.
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ(nullptr, FindRow(rows, c.nMissingItem));
    const MenuRow* pDoc = FindRow(rows, c.nDocumentItem);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_STREQ(c.nDocumentItem == CExtDynamicControlBar::ID_STATE_MDI_DOCUMENT ? L"&MDI Document"
                                                                                  : L"&Tabbed Document",
                 pDoc->strText);
    // A pinned bar has to be unpinned first. For {3, 3} dockable, floating and document are
    // disabled, while auto-hide is enabled and checked; for {1, 0} those three are enabled,
    // floating is checked and auto-hide is disabled.
    const bool bToggle = c.nState != 3;
    EXPECT_EQ(bToggle, FindRow(rows, CExtDynamicControlBar::ID_STATE_DOCKABLE)->bEnabled);
    EXPECT_EQ(bToggle, FindRow(rows, CExtDynamicControlBar::ID_STATE_FLOATING)->bEnabled);
    EXPECT_EQ(bToggle, pDoc->bEnabled);
    EXPECT_EQ(c.nState == 1, FindRow(rows, CExtDynamicControlBar::ID_STATE_DOCKABLE)->bChecked);
    EXPECT_EQ(c.nState == 0, FindRow(rows, CExtDynamicControlBar::ID_STATE_FLOATING)->bChecked);
    EXPECT_EQ(c.nState == 2, pDoc->bChecked);
    const MenuRow* pAuto = FindRow(rows, CExtDynamicControlBar::ID_STATE_AUTO_HIDE);
    EXPECT_EQ(c.nState == 3, pAuto->bChecked);
    EXPECT_EQ(c.nState == 3 || c.nState == 1, pAuto->bEnabled);
    EXPECT_TRUE(FindRow(rows, CExtDynamicControlBar::ID_STATE_HIDE)->bEnabled);
    // The popup is only built and never shown, so the test frees it itself.
    delete pPopup;
}

// State 1 is run in each of the modes 1 to 3; states 0, 2 and 3 are added in one mode each to
// cover the check marks and the disabled items.
INSTANTIATE_TEST_SUITE_P(ModesAndStates, DynamicBarMenu,
                         ::testing::Values(MenuCase{1, 1, 30382, 30381}, MenuCase{2, 1, 30381, 30382},
                                           MenuCase{3, 1, 30381, 30382}, MenuCase{3, 3, 30381, 30382},
                                           MenuCase{1, 0, 30382, 30381}, MenuCase{3, 2, 30381, 30382}));

// A bar that may not be closed.
class CUnclosableBar : public CExtDynamicControlBar {
public:
    // One answer has two effects in the next test: the Close item is taken out of the menu, and
    // Hide stays in it but is disabled.
    bool IsClosingAllowed() const override { return false; }
};

TEST_F(DynamicBars, AMenuWithItemsGetsASeparatorAndLosesCloseWhenClosingIsRefused)
{
    CUnclosableBar* pLocked = new CUnclosableBar;
    ASSERT_TRUE(pLocked->Create(L"Locked", pFrame, kDyn2Id));
    pFrame->AddBar(pLocked);
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(pLocked->m_hWnd));
    pPopup->InsertItem(SC_MOVE, -1, L"Move");
    pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
    pPopup->InsertItem(SC_CLOSE, -1, L"Close");
    // Three items go in. Close and the separator before it are removed, which leaves Move; one
    // separator and five state items follow, so the count is 3 - 2 + 1 + 5 = 7.
    ASSERT_TRUE(pLocked->BuildStateMenu(pPopup, pLocked->m_hWnd));
    const std::vector<MenuRow> rows = RowsOf(pPopup);
    // Move, separator, then the five state items; Close and its separator
    // are gone.
    ASSERT_EQ(7u, rows.size());
    EXPECT_EQ((UINT)SC_MOVE, rows[0].nID);
    EXPECT_EQ(0u, rows[1].nID);
    EXPECT_EQ(nullptr, FindRow(rows, SC_CLOSE));
    // Index 0 is Move, which was in the menu before the call, so the radio flag is checked here on
    // an item that isn't one of the state items.
    EXPECT_TRUE((pPopup->GetItemData(0).m_nFlags2 & CExtPopupMenuWnd::MENUITEMDATA::f2Radio) != 0);
    EXPECT_FALSE(FindRow(rows, CExtDynamicControlBar::ID_STATE_HIDE)->bEnabled);
    EXPECT_STREQ(L"&Floating", FindRow(rows, CExtDynamicControlBar::ID_STATE_FLOATING)->strText);
    delete pPopup;
}

TEST_F(DynamicBars, NoMenuInModeZeroOrWithoutSite)
{
    // The site is still attached and only its mode is 0, which is enough for a refusal. The case
    // of a bar without any site is checked in the last test of this group.
    pFrame->m_nMode = 0;
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(pBar->m_hWnd));
    EXPECT_FALSE(pBar->BuildStateMenu(pPopup, pBar->m_hWnd));
    delete pPopup;
}

TEST_F(DynamicBars, TabbedDocumentModeMovesTheContentIntoAPageAndBack)
{
    pFrame->m_nMode = 3;
    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pOther);
    pFrame->LayoutNow();
    // The other bar becomes a document first, so that this bar's page is the newest one and its
    // place at the front means something.
    ASSERT_TRUE(pOther->ChangeState(2, true));
    ASSERT_TRUE(pBar->ChangeState(2, true));
    pFrame->LayoutNow();
    CExtTabPageContainerWnd* pContainer = pFrame->GetTabPageContainer();
    ASSERT_NE(nullptr, pContainer);
    ASSERT_EQ(2, pContainer->GetPageCount());
    // Front insertion: the newest page is first and selected.
    EXPECT_EQ(Content(), pContainer->GetPageHwnd(0));
    EXPECT_EQ(0, pContainer->GetCurPage());
    EXPECT_EQ(pContainer->m_hWnd, ::GetParent(Content()));
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_EQ(2, pBar->GetState());
    EXPECT_TRUE(pFrame->IsOnDocumentList(pBar));
    CExtTabWnd* pStrip = pContainer->GetTabWindow();
    // The strip item carries the content's window handle as its data and the bar as its attached
    // object, so a tab leads to both the content and the bar it came from.
    const int nItem = pStrip->FindItemByData((LPARAM)Content());
    ASSERT_GE(nItem, 0);
    EXPECT_EQ(pBar, pStrip->GetItem(nItem)->GetAttachedObject());
    EXPECT_FALSE(pBar->IsCountedInTabbedLayout());
    // Back to dockable: the page goes and the content returns.
    ASSERT_TRUE(pBar->ChangeState(1, true));
    pFrame->LayoutNow();
    // The page that remains is the other bar's, so the container must survive losing one of its
    // documents.
    EXPECT_EQ(1, pContainer->GetPageCount());
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(Content()));
    EXPECT_FALSE(pFrame->IsOnDocumentList(pBar));
    EXPECT_TRUE(pBar->IsWindowVisible());
}

// Counts WM_PAINT on the window it was put in front of.
int g_nStripPaints = 0;
// The strip's own procedure, kept both for passing messages on and for putting it back when the
// test ends.
WNDPROC g_pfnStripProc = NULL;
LRESULT CALLBACK CountingPaints(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_PAINT)
        g_nStripPaints++;
    // WM_PAINT must reach the strip after being counted. Without its own painting the update
    // region would never be cleared, and the check for an empty one would fail.
    return ::CallWindowProcW(g_pfnStripProc, hWnd, nMsg, wParam, lParam);
}

TEST_F(DynamicBars, EachFlashTickOfADocumentRepaintsItsTabAtOnce)
{
    // Two documents; once the bar is dockable again the other keeps the
    // strip shown.
    pFrame->m_nMode = 3;
    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_NE(nullptr, pOther);
    ASSERT_TRUE(pOther->ChangeState(2, true));
    ASSERT_TRUE(pBar->ChangeState(2, true));
    pFrame->LayoutNow();
    CExtTabPageContainerWnd* pContainer = pFrame->GetTabPageContainer();
    ASSERT_NE(nullptr, pContainer);
    ASSERT_EQ(2, pContainer->GetPageCount());
    CExtTabWnd* pStrip = pContainer->GetTabWindow();
    ASSERT_NE(nullptr, pStrip);
    ASSERT_TRUE(pStrip->IsWindowVisible());
    g_nStripPaints = 0;
    g_pfnStripProc = (WNDPROC)::SetWindowLongPtrW(pStrip->m_hWnd, GWLP_WNDPROC, (LONG_PTR)CountingPaints);
    // A long period: the test drives the ticks itself.
    ASSERT_TRUE(pBar->FlashCaption(2, 60000, RGB(0, 255, 0), RGB(255, 0, 255)));
    // Starting the flash may leave the strip invalid. Painting that now keeps it out of the count
    // for the first tick.
    pStrip->UpdateWindow();
    const int nBefore = g_nStripPaints;
    struct Case {
        bool bDocument;
        int nPaints;
    } cases[] = {{true, 1}, {true, 1}, {false, 0}};
    for (const Case& c : cases) {
        // Only the third case gets in here, once two ticks have been counted as a document. The
        // order of the table therefore matters: the bar doesn't go back to state 2.
        if (!c.bDocument && pBar->GetState() == 2) {
            ASSERT_TRUE(pBar->ChangeState(1, true));
            pFrame->LayoutNow();
            // Removing the page changes the strip. That repaint is done before nStart is read, so
            // the expected 0 measures the tick alone.
            pStrip->UpdateWindow();
        }
        const int nStart = g_nStripPaints;
        // The tick is called directly and no messages are pumped before the count is read, so a
        // tab that was only invalidated would show 0 paints and fail.
        pBar->OnDelayedTimer();
        // Painted within the tick, nothing left to paint.
        EXPECT_EQ(c.nPaints, g_nStripPaints - nStart) << c.bDocument;
        CRect rcDirty;
        // GetUpdateRect returns zero when nothing is invalid. With FALSE as the last argument,
        // asking doesn't erase the background.
        EXPECT_FALSE(::GetUpdateRect(pStrip->m_hWnd, &rcDirty, FALSE));
    }
    // At least two, one for each document tick; the flush after the page was removed may add more.
    EXPECT_GE(g_nStripPaints, nBefore + 2);
    EXPECT_EQ(1, pContainer->GetPageCount());
    // With the strip still shown, the 0 paints of the last case can't be explained by a hidden
    // window.
    EXPECT_TRUE(pStrip->IsWindowVisible());
    ::SetWindowLongPtrW(pStrip->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_pfnStripProc);
}

TEST_F(DynamicBars, WithoutFrontInsertionThePageIsAppended)
{
    pFrame->m_nMode = 3;
    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(pOther->ChangeState(2, true));
    // The flag is set on a new bar, as the front insertion in the test above relies on it.
    // Cleared, the other bar's page keeps index 0 and this one gets index 1.
    pBar->m_nDynFlags &= ~CExtDynamicControlBar::flagFrontInsertion;
    ASSERT_TRUE(pBar->ChangeState(2, true));
    CExtTabPageContainerWnd* pContainer = pFrame->GetTabPageContainer();
    ASSERT_EQ(2, pContainer->GetPageCount());
    EXPECT_EQ(Content(), pContainer->GetPageHwnd(1));
}

TEST_F(DynamicBars, TabbedDocumentModeWithoutAContainerRefuses)
{
    pFrame->m_nMode = 3;
    pFrame->m_bWithContainer = false;
    // The return value is left unchecked. What counts is that the content keeps its parent and the
    // bar doesn't get on the document list.
    pBar->ChangeState(2, true);
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(Content()));
    EXPECT_FALSE(pFrame->IsOnDocumentList(pBar));
}

TEST_F(DynamicBars, SavingWritesFourValuesAndAShortArchiveChangesNothing)
{
    // Both values differ from those the second bar is expected to start with, so finding them
    // there shows that they came from the archive.
    pBar->m_nDocumentResourceID = 1234;
    pBar->m_nOwnAccelerators = 1;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pBar->SerializeState(ar);
        // CArchive buffers its output, so it has to be closed before the length of the file is
        // read.
        ar.Close();
    }
    // Four values of four bytes each.
    EXPECT_EQ(16u, (UINT)file.GetLength());
    // Load the values back into another bar.
    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pOther->SerializeState(ar);
    }
    EXPECT_EQ(1, pOther->GetState());
    EXPECT_EQ(1234, pOther->m_nDocumentResourceID);
    EXPECT_EQ(1, pOther->m_nOwnAccelerators);
    // Eight bytes only: the exception reaches the caller, the bar is unchanged.
    DWORD shortData[2] = {0, 1};
    // The first value is the state, here a valid 0, while the bar is in state 1. Finding 1
    // afterwards shows that nothing is taken over until all four values have been read.
    CMemFile shortFile((BYTE*)shortData, sizeof shortData);
    bool bThrown = false;
    try {
        CArchive ar(&shortFile, CArchive::load);
        pBar->SerializeState(ar);
    } catch (CArchiveException* e) {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        // MFC exceptions are caught by pointer and have to be released with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(1, pBar->GetState());
    EXPECT_FALSE(pBar->IsHiddenInState());
    EXPECT_EQ(1234, pBar->m_nDocumentResourceID);
    // A state outside 0..3 is refused as well.
    DWORD badData[4] = {7, 0, 0, 0};
    CMemFile badFile((BYTE*)badData, sizeof badData);
    bThrown = false;
    try {
        CArchive ar(&badFile, CArchive::load);
        pBar->SerializeState(ar);
    } catch (CArchiveException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(1, pBar->GetState());
}

TEST_F(DynamicBars, RemovingADockedBarDestroysItsWindowAndAFloatingOneItsFrame)
{
    // The handle is taken before the removal, so the end of the window can be checked without
    // asking the bar object.
    const HWND hWndBar = pBar->m_hWnd;
    pFrame->RemoveBar(pBar, false, false);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndBar));
    EXPECT_FALSE(pFrame->HoldsBar(pBar));
    ASSERT_EQ(1u, pFrame->m_removedIds.size());
    EXPECT_EQ(kStatesDynId, pFrame->m_removedIds[0]);
    EXPECT_EQ(nullptr, pFrame->GetControlBar(kStatesDynId));

    CExtDynamicControlBar* pOther = pFrame->CreateDynamicBar(kDyn2Id, L"Other", AFX_IDW_DOCKBAR_RIGHT);
    pOther->FloatControlBar(CPoint(300, 300));
    pFrame->LayoutNow();
    ASSERT_TRUE(pOther->IsFloating());
    // While the bar floats, its parent frame is the mini frame and not the docking frame, so this
    // handle must be fetched before the removal too.
    const HWND hWndFloating = pOther->GetParentFrame()->m_hWnd;
    const HWND hWndOther = pOther->m_hWnd;
    pFrame->RemoveBar(pOther, false, false);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndFloating));
    EXPECT_FALSE(::IsWindow(hWndOther));
}

TEST_F(DynamicBars, AnotherPaintManagerDropsTheIconsMadeStateImagesButKeepsSuppliedOnes)
{
    // Used only until another manager is installed. After that the holder is asked again, because
    // this pointer no longer names the current one.
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_TRUE(pBar->m_icon.CreateBlank(pPM, RGB(200, 40, 40), CSize(16, 16)));
    // A supplied hover image, and a disabled image made from the main one.
    pBar->m_icon.m_bmpHover = pBar->m_icon.m_bmpNormal;
    // The flag marks the hover image as supplied. Without it the bitmap couldn't be told from one
    // derived from the main image, which is dropped when the manager changes.
    pBar->m_icon.m_dwFlags |= CExtCmdIcon::flagHoverSupplied;
    // Called for its side effect: the image is made on first request and kept in m_bmpDisabled.
    pBar->m_icon.GetStateBitmap(CExtCmdIcon::stateDisabled, pPM);
    ASSERT_FALSE(pBar->m_icon.m_bmpDisabled.IsEmpty());

    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManager));
    EXPECT_TRUE(pBar->m_icon.m_bmpDisabled.IsEmpty());
    EXPECT_FALSE(pBar->m_icon.m_bmpHover.IsEmpty());
    EXPECT_FALSE(pBar->m_icon.m_bmpNormal.IsEmpty());
    // Asked again, the disabled image is made in the new manager's colours.
    pBar->m_icon.GetStateBitmap(CExtCmdIcon::stateDisabled, g_PaintManagerHolder.GetPaintManager());
    EXPECT_FALSE(pBar->m_icon.m_bmpDisabled.IsEmpty());
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

// Doesn't use the fixture, since that always sets up a site. The frame, the bar and its content
// are put together by hand instead.
TEST(DynamicBarsWithoutSite, StatesZeroOneThreeWorkAndTwoHides)
{
    CExtDynAutoHideSlider::g_nAnimationSteps = 0;
    FrameHolder holder(NewTopLevelFrame());
    ASSERT_NE(nullptr, holder.pFrame);
    ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(holder.pFrame));
    CExtDynamicControlBar* pBar = new CExtDynamicControlBar;
    ASSERT_TRUE(pBar->Create(L"Lonely", holder.pFrame, kStatesDynId));
    // State 2 is refused for a bar without content, so the bar needs a child window for the last
    // transition to be accepted.
    CSelfDeletingEdit* pEdit = new CSelfDeletingEdit;
    pEdit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pBar, 1);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    holder->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    pBar->OnDynamicNotify(false, 0);
    holder->LayoutNow();
    EXPECT_EQ(nullptr, pBar->GetSite());
    CExtPopupMenuWnd* pPopup = new CExtPopupMenuWnd;
    ASSERT_TRUE(pPopup->CreatePopupMenu(pBar->m_hWnd));
    EXPECT_FALSE(pBar->BuildStateMenu(pPopup, pBar->m_hWnd));
    delete pPopup;
    EXPECT_EQ(nullptr, pBar->CreateDocumentFrame());
    ASSERT_TRUE(pBar->ChangeState(3, true));
    EXPECT_TRUE(pBar->IsAutoHideMode());
    ASSERT_TRUE(pBar->ChangeState(1, true));
    holder->LayoutNow();
    EXPECT_TRUE(pBar->IsWindowVisible());
    ASSERT_TRUE(pBar->ChangeState(0, true));
    holder->LayoutNow();
    EXPECT_TRUE(pBar->IsFloating());
    // The request succeeds and the state becomes 2, but without a site there is no page to move
    // to. The content stays a child of the bar, and the bar is hidden with it.
    ASSERT_TRUE(pBar->ChangeState(2, true));
    holder->LayoutNow();
    EXPECT_EQ(2, pBar->GetState());
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(pBar->m_hWnd, ::GetParent(pBar->m_hWndHelper));
    CExtDynAutoHideSlider::g_nAnimationSteps = 5;
}

} // namespace
