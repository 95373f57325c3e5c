// The control bar's core: its caption taken from Create, its window class,
// WM_CLOSE, the outside-a-frame flag of a bar in a dialog, the process-wide
// list of bars, the row helpers on dock-bar arrays with placeholders and row
// ends, the place queries and the permission queries.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxpriv.h>

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtControlBarGlobals.h"
#include "ExtDockBar.h"
#include "ToolkitTestIds.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <vector>

using controlstest::PumpPending;

namespace {

// The WS_ bits are for the window, the CBRS_ bits describe the bar. The bar keeps the two apart:
// its own style word holds the CBRS_ bits, without WS_CHILD or WS_VISIBLE.
const DWORD kPaneStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// Adds no behaviour; the using declaration makes the option word public here, so that tests can
// check single bits of it.
class CorePane : public CExtControlBar {
public:
    using CExtControlBar::m_nOptions;
};

// Gives each test a fresh, hidden frame. Bars declared in a test body are destroyed when the body
// returns, which is before TearDown, so their parent frame still exists while they go.
class ControlBarCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allocated with new and not deleted by the fixture: a CFrameWnd deletes itself once its
        // window is destroyed, so the DestroyWindow in TearDown also frees the object.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, L"Core", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300)));
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    CString CaptionOf(CExtControlBar& bar)
    {
        CString str;
        bar.GetWindowText(str);
        return str;
    }
    CFrameWnd* m_pFrame = NULL;
};

TEST_F(ControlBarCore, CreateTakesTheGivenTextCutAtTheFirstLineFeed)
{
    CorePane bar;
    ASSERT_TRUE(bar.Create(L"Log\nx", m_pFrame, 100, kPaneStyle));
    EXPECT_EQ(CString(L"Log"), CaptionOf(bar));
}

TEST_F(ControlBarCore, CreateWithoutTextTakesTheCommandsMenuTextWithoutAmpersands)
{
    // The profile is tied to the frame's window handle, and the bar below is a child of that frame
    // with the command's number, 101, as its control ID. That is the link by which Create can
    // reach the command's text.
    ASSERT_TRUE(g_CmdManager->AddProfile(L"CoreProfile", m_pFrame->m_hWnd));
    CExtCmdItem* pCmd = g_CmdManager->AllocateCommand(L"CoreProfile", 101);
    ASSERT_NE(nullptr, pCmd);
    pCmd->m_sMenuText = L"&Tasks";
    CorePane bar;
    ASSERT_TRUE(bar.Create(NULL, m_pFrame, 101, kPaneStyle));
    EXPECT_EQ(CString(L"Tasks"), CaptionOf(bar));
    // The manager is global, so the profile would otherwise outlast this test while naming a frame
    // window that TearDown destroys.
    g_CmdManager->RemoveProfile(L"CoreProfile", true);
}

TEST_F(ControlBarCore, CreateWithoutTextOrCommandTakesTheStringOfTheIdUpToItsLineFeed)
{
    CorePane bar;
    ASSERT_TRUE(bar.Create(NULL, m_pFrame, ID_TEST_TWO_LINES, kPaneStyle));
    EXPECT_EQ(CString(L"First line"), CaptionOf(bar));
}

TEST_F(ControlBarCore, CreateWithoutTextCommandOrStringGivesAnEmptyCaption)
{
    CorePane bar;
    // The two bars cover two ways of having no text: an ID that finds neither a command nor a
    // string, and ID 0. Create must succeed in both cases.
    ASSERT_TRUE(bar.Create(NULL, m_pFrame, 0x7F11, kPaneStyle));
    EXPECT_EQ(CString(L""), CaptionOf(bar));
    CorePane noId;
    ASSERT_TRUE(noId.Create(NULL, m_pFrame, 0, kPaneStyle));
    EXPECT_EQ(CString(L""), CaptionOf(noId));
}

TEST_F(ControlBarCore, CreateKeepsTheBarStyleBitsAndGivesTheWindowItsClassAndClipping)
{
    CorePane bar;
    ASSERT_TRUE(bar.Create(L"Pane", m_pFrame, 102, kPaneStyle));
    // The mask 0x40FFFF keeps the low word and bit 0x400000, which is CBRS_GRIPPER. WS_CHILD
    // (0x40000000) and WS_VISIBLE (0x10000000) lie above it and drop out.
    EXPECT_EQ(DWORD(kPaneStyle & 0x40FFFF), bar.m_dwStyle);
    WCHAR szClass[64] = L"";
    ::GetClassNameW(bar.m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-ControlBar", szClass);
    // kPaneStyle has no WS_CLIPCHILDREN, so the bar has to add it itself.
    EXPECT_NE(0u, bar.GetStyle() & WS_CLIPCHILDREN);
    // CBRS_GRIPPER has the same value as WS_DLGFRAME. Left in the window style it would give the
    // bar a dialog border, so it may stay only in m_dwStyle.
    EXPECT_EQ(0u, bar.GetStyle() & CBRS_GRIPPER);
    EXPECT_EQ(0u, bar.GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR));
}

TEST_F(ControlBarCore, TheWindowClassIsRegisteredOnceWithItsStyleAndArrowCursor)
{
    // Windows refuses to register a class name twice in one module, so the second call below
    // returns true only if the function copes with a class that is already there.
    EXPECT_TRUE(CExtControlBar::RegisterControlBarClass());
    EXPECT_TRUE(CExtControlBar::g_bControlBarClassRegistered);
    EXPECT_TRUE(CExtControlBar::RegisterControlBarClass());
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-ControlBar", &wc));
    EXPECT_EQ(UINT(0x400B), wc.style);
    // System cursors are shared: loading the arrow again yields the same handle, so the handles
    // can be compared directly.
    EXPECT_EQ(::LoadCursorW(NULL, IDC_ARROW), wc.hCursor);
    // Without a class brush the default erase handling paints nothing, which leaves the background
    // to the bar.
    EXPECT_EQ(nullptr, wc.hbrBackground);
}

TEST_F(ControlBarCore, ConstructionGivesTheFieldsTheirStartingValues)
{
    // There is no Create call, so these values come from the constructor and from queries that
    // work without a window.
    CorePane bar;
    const int nSmCaption = ::GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_EQ(WORD(0x0049), bar.m_nOptions);
    EXPECT_EQ(nSmCaption + 1, bar.GetCaptionHeight());
    EXPECT_EQ(nSmCaption + 1, bar.GetCaptionWidth());
    // Separators follow the system's frame size up to a cap of 4 pixels: a frame of 8 gives 4, a
    // frame of 3 gives 3.
    EXPECT_EQ(std::min(4, ::GetSystemMetrics(SM_CYFRAME)), bar.GetSeparatorHeight());
    EXPECT_EQ(std::min(4, ::GetSystemMetrics(SM_CXFRAME)), bar.GetSeparatorWidth());
    // Each minimum is small caption plus separator plus one. With a caption metric of 22 and
    // separators of 4, the caption height is 23 and both minimums are 27.
    EXPECT_EQ(nSmCaption + bar.GetSeparatorWidth() + 1, bar.m_nMinHW);
    EXPECT_EQ(nSmCaption + bar.GetSeparatorHeight() + 1, bar.m_nMinVH);
    EXPECT_EQ(CSize(200, 150), bar.m_sizeDockedH);
    EXPECT_EQ(CSize(150, 200), bar.m_sizeDockedV);
    EXPECT_EQ(CSize(200, 200), bar.m_sizeFloated);
    EXPECT_EQ(BYTE(0x10), bar.m_nStateFlagsExt);
    EXPECT_EQ(-1, bar.GetAutoHideWidth());
    EXPECT_EQ(-1, bar.GetAutoHideHeight());
    EXPECT_EQ(CPoint(-1, -1), bar.m_ptLastDrag);
    EXPECT_EQ(99, bar.m_nFlashTimerId);
    EXPECT_EQ(COLORREF(-1), bar.m_clrFlashText);
    EXPECT_EQ(COLORREF(-1), bar.m_clrFlashBk);
    EXPECT_EQ(CSize(80, 60), bar.GetMinFloatingSize());
    EXPECT_TRUE(bar.IsCustomNcAreaQueryEnabled() == false);
    EXPECT_FALSE(bar.IsFixedMode());
    EXPECT_FALSE(bar.IsFullRowBar());
    EXPECT_EQ(nullptr, bar.GetRowPositionData());
    EXPECT_EQ(-1, bar.HitTestItem(CPoint(0, 0)));
}

TEST_F(ControlBarCore, CloseAnswersZeroAndTheWindowLives)
{
    CorePane bar;
    ASSERT_TRUE(bar.Create(L"Pane", m_pFrame, 103, kPaneStyle));
    // The default window procedure destroys a window on WM_CLOSE. The bar must answer the message
    // itself, or its window would be gone at the next check.
    EXPECT_EQ(0, bar.SendMessage(WM_CLOSE));
    EXPECT_TRUE(::IsWindow(bar.m_hWnd));
    EXPECT_NE(0, bar.m_nOptions & CExtControlBar::optionNoCmdUpdates);
}

TEST_F(ControlBarCore, APaneInADialogIsOutsideAFrameAndDocksNowhere)
{
    CWnd dialog;
    // A plain CWnd on the system's dialog class is enough here: neither the object nor the window
    // is a frame, and no dialog template is needed.
    ASSERT_TRUE(dialog.CreateEx(WS_EX_DLGMODALFRAME, L"#32770", L"Dialog", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CorePane bar;
    ASSERT_TRUE(bar.Create(L"Pane", &dialog, 104, kPaneStyle));
    EXPECT_NE(0, bar.m_nOptions & CExtControlBar::optionOutsideFrame);
    EXPECT_EQ(0, bar.m_nOptions & CExtControlBar::optionNoCmdUpdates);
    EXPECT_EQ(nullptr, bar.m_pDockSite);
    EXPECT_EQ(nullptr, bar.m_pDockBar);
    // A bar in a frame is not outside one.
    CorePane framed;
    ASSERT_TRUE(framed.Create(L"Pane", m_pFrame, 105, kPaneStyle));
    EXPECT_EQ(0, framed.m_nOptions & CExtControlBar::optionOutsideFrame);
    // The child goes first. Destroying the dialog first would take the bar's window down with it.
    bar.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(ControlBarCore, TheBarListHoldsBarsInConstructionOrderAndADeletedBarLeavesIt)
{
    // The list spans the process and may already hold other bars, so positions count from its
    // present size. If it holds 2, the new bars take indexes 2, 3 and 4.
    const INT_PTR nBefore = g_arrExtControlBars.GetSize();
    std::unique_ptr<CorePane> first(new CorePane), second(new CorePane), third(new CorePane);
    ASSERT_EQ(nBefore + 3, g_arrExtControlBars.GetSize());
    EXPECT_EQ(first.get(), g_arrExtControlBars[nBefore]);
    EXPECT_EQ(second.get(), g_arrExtControlBars[nBefore + 1]);
    EXPECT_EQ(third.get(), g_arrExtControlBars[nBefore + 2]);
    // Removal closes the gap and keeps the order: the third bar moves down from nBefore + 2 to
    // nBefore + 1.
    second.reset();
    ASSERT_EQ(nBefore + 2, g_arrExtControlBars.GetSize());
    EXPECT_EQ(first.get(), g_arrExtControlBars[nBefore]);
    EXPECT_EQ(third.get(), g_arrExtControlBars[nBefore + 1]);
    // A bar with a window stays listed until the object goes.
    ASSERT_TRUE(first->Create(L"Pane", m_pFrame, 106, kPaneStyle));
    first->DestroyWindow();
    EXPECT_EQ(first.get(), g_arrExtControlBars[nBefore]);
    first.reset();
    third.reset();
    EXPECT_EQ(nBefore, g_arrExtControlBars.GetSize());
}

TEST_F(ControlBarCore, PermissionQueriesFollowTheAllBarsLock)
{
    CorePane bar;
    EXPECT_TRUE(bar.IsDockStateToggleAllowed());
    EXPECT_TRUE(bar.IsMenuButtonAllowed());
    EXPECT_TRUE(bar.IsClosingAllowed());
    EXPECT_TRUE(bar.IsAutoHideAllowed());
    EXPECT_TRUE(bar.IsDraggingAllowed());
    // The lock is a static flag, so it reaches a bar that was constructed before it was set.
    CExtControlBar::g_bLockAllBars = true;
    EXPECT_FALSE(bar.IsDockStateToggleAllowed());
    EXPECT_FALSE(bar.IsMenuButtonAllowed());
    EXPECT_FALSE(bar.IsClosingAllowed());
    EXPECT_FALSE(bar.IsAutoHideAllowed());
    EXPECT_FALSE(bar.IsDraggingAllowed());
    // Must be reset, or bars in later tests would stay locked. The checks above are EXPECTs, which
    // do not leave the test on failure, so this line is still reached.
    CExtControlBar::g_bLockAllBars = false;
}

TEST_F(ControlBarCore, PlaceQueriesWithoutDockSiteReadTheStyle)
{
    // The style is written straight into the bar, with no window behind it. A lone bottom border
    // already reads as docked at the top, and a style of 0 gives no side and no direction.
    struct Case {
        DWORD dwStyle;
        bool bTop, bBottom, bLeft, bRight, bHorz, bVert;
    } cases[] = {
        {CBRS_ALIGN_TOP, true, false, false, false, true, false},
        {CBRS_BORDER_BOTTOM, true, false, false, false, true, false},
        {CBRS_ALIGN_BOTTOM, false, true, false, false, true, false},
        {CBRS_ALIGN_LEFT, false, false, true, false, false, true},
        {CBRS_ALIGN_RIGHT, false, false, false, true, false, true},
        {0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        CorePane bar;
        bar.m_dwStyle = c.dwStyle;
        EXPECT_EQ(c.bTop, bar.IsDockedAtTop()) << c.dwStyle;
        EXPECT_EQ(c.bBottom, bar.IsDockedAtBottom()) << c.dwStyle;
        EXPECT_EQ(c.bLeft, bar.IsDockedAtLeft()) << c.dwStyle;
        EXPECT_EQ(c.bRight, bar.IsDockedAtRight()) << c.dwStyle;
        EXPECT_EQ(c.bHorz, bar.IsDockedHorizontally()) << c.dwStyle;
        EXPECT_EQ(c.bVert, bar.IsDockedVertically()) << c.dwStyle;
        // Holds for the style 0 as well: without a dock site a bar counts as docked even when no
        // side can be named.
        EXPECT_TRUE(bar.IsDocked());
        EXPECT_FALSE(bar.IsFloating());
    }
}

TEST_F(ControlBarCore, FindTopLevelWindowClimbsChildWindows)
{
    CorePane bar;
    ASSERT_TRUE(bar.Create(L"Pane", m_pFrame, 107, kPaneStyle));
    // The bar is a WS_CHILD window, so the climb goes on to its parent. The frame is a popup and
    // ends it, which is also why the frame's own handle comes back unchanged.
    EXPECT_EQ(m_pFrame->m_hWnd, CExtControlBar::FindTopLevelWindow(bar.m_hWnd));
    EXPECT_EQ(m_pFrame->m_hWnd, CExtControlBar::FindTopLevelWindow(m_pFrame->m_hWnd));
    EXPECT_EQ(nullptr, CExtControlBar::FindTopLevelWindow(NULL));
}

TEST_F(ControlBarCore, FindFrameBarByTagSkipsTagZeroAndMissingFrames)
{
    CorePane first, second;
    ASSERT_TRUE(first.Create(L"One", m_pFrame, 108, kPaneStyle));
    ASSERT_TRUE(second.Create(L"Two", m_pFrame, 109, kPaneStyle));
    m_pFrame->m_listControlBars.AddTail(&first);
    m_pFrame->m_listControlBars.AddTail(&second);
    first.SetBarTag(7);
    second.SetBarTag(7);
    // Both bars carry tag 7; the one nearer the head of the frame's list is returned.
    EXPECT_EQ(&first, CExtControlBar::FindFrameBarByTag(m_pFrame, 7));
    EXPECT_EQ(nullptr, CExtControlBar::FindFrameBarByTag(m_pFrame, 8));
    EXPECT_EQ(nullptr, CExtControlBar::FindFrameBarByTag(m_pFrame, 0));
    EXPECT_EQ(nullptr, CExtControlBar::FindFrameBarByTag(NULL, 7));
    // The list holds pointers to bars on this test's stack, while the frame lives on until
    // TearDown, so they must not stay in it.
    m_pFrame->m_listControlBars.RemoveAll();
}

TEST_F(ControlBarCore, RepositionQueryRecordReadsAndSetsItsFlags)
{
    RECT rc = {0, 0, 1, 1};
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA data(1, m_pFrame, 0, 0xFFFF, 0xE900, &rc, NULL, true);
    EXPECT_EQ(1, data.GetQueryType());
    EXPECT_TRUE(data.IsQueryMode());
    EXPECT_FALSE(data.IsExcludedFromCalc());
    data.ExcludeFromCalc();
    EXPECT_TRUE(data.IsExcludedFromCalc());
    // Setting the exclusion flag must leave the query type alone.
    EXPECT_EQ(1, data.GetQueryType());
    data.ExcludeFromCalc(false);
    EXPECT_FALSE(data.IsExcludedFromCalc());
    // The last constructor argument decides the query mode: true for the first record, false for
    // this one.
    CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA extra(2, m_pFrame, 0, 0, 0, &rc, NULL, false);
    EXPECT_FALSE(extra.IsQueryMode());
}

// ---- row helpers on a dock-bar array ----

class RowBar : public CExtControlBar {
public:
    // Lets a test turn a bar into a fixed one; the row helpers see it through the virtual
    // IsFixedMode.
    bool m_bFixed = false;
    bool IsFixedMode() const override { return m_bFixed; }
};

// A plain framework bar (not a toolkit bar).
class ForeignBar : public CControlBar {
public:
    // The base declares this method pure virtual, so an empty body is needed to create objects of
    // the class.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Sets up one dock bar, four toolkit bars and a foreign bar. The row helpers work from a bar's
// dock-bar pointer and that dock bar's array, so tests can describe rows with Fill alone, without
// docking or layout.
class RowHelpers : public ControlBarCore {
protected:
    void SetUp() override
    {
        ControlBarCore::SetUp();
        // A dock bar whose array the tests fill by hand; the bars only
        // point at it.
        m_pDockBar = new CExtDockBar(1);
        ASSERT_TRUE(m_pDockBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
        for (int i = 0; i < 4; i++) {
            ASSERT_TRUE(m_bars[i].Create(L"Bar", m_pFrame, 200 + i, kPaneStyle));
            m_bars[i].m_pDockBar = m_pDockBar;
        }
        ASSERT_TRUE(m_foreign.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), m_pFrame, 300));
        m_foreign.m_pDockBar = m_pDockBar;
    }
    void TearDown() override
    {
        // The array and the back pointers are cleared before the windows go, so that neither side
        // still refers to the other. The bars are fixture members and outlive the frame's window.
        m_pDockBar->m_arrBars.RemoveAll();
        for (RowBar& bar : m_bars) {
            bar.m_pDockBar = NULL;
            bar.DestroyWindow();
        }
        m_foreign.m_pDockBar = NULL;
        m_foreign.DestroyWindow();
        // Runs last because it destroys the frame, the parent of the windows above.
        ControlBarCore::TearDown();
    }
    // Fills the array; a null is a row end, 0x55 a placeholder.
    void Fill(std::initializer_list<void*> entries)
    {
        m_pDockBar->m_arrBars.RemoveAll();
        for (void* p : entries)
            m_pDockBar->m_arrBars.Add(p);
    }
    // MFC dock bars mark the place of an absent bar with its control ID cast to a pointer. Such a
    // small value is no object address and must not be dereferenced.
    void* Placeholder() { return (void*)(UINT_PTR)0x55; }

    CExtDockBar* m_pDockBar = NULL;
    RowBar m_bars[4];
    ForeignBar m_foreign;
};

TEST_F(RowHelpers, NeighboursStopAtRowEndsAndSkipPlaceholders)
{
    RowBar &a = m_bars[0], &b = m_bars[1], &c = m_bars[2], &d = m_bars[3];
    // Two rows: a, placeholder, b, then c, d. From a the forward walk passes the placeholder and
    // finds b; from b it meets the null and gives up, although c follows in the array.
    Fill({NULL, &a, Placeholder(), &b, NULL, &c, &d, NULL});
    struct Case {
        CExtControlBar* pBar;
        bool bNext;
        CControlBar* pExpected;
    } cases[] = {
        {&a, true, &b},   {&a, false, NULL}, {&b, false, &a}, {&b, true, NULL},
        {&c, false, NULL}, {&c, true, &d},   {&d, true, NULL},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.pExpected, k.pBar->FindNeighbourBarInRow(k.bNext)) << k.pBar->GetDlgCtrlID() << k.bNext;
    // The first entry of the array, and the last one.
    Fill({&a, &b});
    // No nulls enclose this row, so the bounds of the array have to end the walk.
    EXPECT_EQ(nullptr, a.FindNeighbourBarInRow(false));
    EXPECT_EQ(nullptr, b.FindNeighbourBarInRow(true));
    EXPECT_EQ(&b, a.FindNeighbourBarInRow(true));
    // A bar without a dock bar has no neighbours.
    RowBar loose;
    EXPECT_EQ(nullptr, loose.FindNeighbourBarInRow(true));
}

TEST_F(RowHelpers, NeighbourFiltersSkipForeignAndFixedBars)
{
    RowBar &a = m_bars[0], &b = m_bars[1], &c = m_bars[2];
    b.m_bFixed = true;
    Fill({NULL, &a, &m_foreign, &b, &c, NULL});
    EXPECT_EQ(&m_foreign, a.FindNeighbourBarInRow(true));
    EXPECT_EQ(&b, a.FindNeighbourBarInRow(true, true));
    EXPECT_EQ(&c, a.FindNeighbourBarInRow(true, true, true));
    // The fixed filter alone passes over the foreign bar too, so a bar from outside the toolkit
    // counts as fixed.
    EXPECT_EQ(&c, a.FindNeighbourBarInRow(true, false, true));
    EXPECT_EQ(&a, c.FindNeighbourBarInRow(false, false, true));
}

TEST_F(RowHelpers, FirstBarInRowCountsRealBarsPerRow)
{
    RowBar &a = m_bars[0], &b = m_bars[1], &c = m_bars[2], &d = m_bars[3];
    Fill({NULL, Placeholder(), &a, &b, NULL, &m_foreign, &c, NULL, &d, NULL});
    EXPECT_TRUE(a.IsFirstBarInRow(false));
    EXPECT_FALSE(b.IsFirstBarInRow(false));
    // The foreign bar stands before c in the second row and counts as a real bar, unlike the
    // placeholder before a.
    EXPECT_FALSE(c.IsFirstBarInRow(false));
    EXPECT_TRUE(d.IsFirstBarInRow(false));
    // Meeting a foreign or fixed bar ends the walk.
    EXPECT_FALSE(c.IsFirstBarInRow(true));
    EXPECT_FALSE(d.IsFirstBarInRow(true));
    RowBar loose;
    EXPECT_FALSE(loose.IsFirstBarInRow(false));
}

TEST_F(RowHelpers, SingleVisibleBarInRowCountsVisibleBarsOfTheKindAsked)
{
    RowBar &a = m_bars[0], &b = m_bars[1], &c = m_bars[2], &d = m_bars[3];
    b.m_bFixed = true;
    // The first argument counts only fixed bars, the second only resizable ones. In the first row
    // a and the fixed b are two bars together, but each is the only one of its kind.
    Fill({NULL, &a, &b, NULL, &c, Placeholder(), NULL, &d, &m_foreign, NULL});
    EXPECT_FALSE(a.IsSingleVisibleBarInRow(false, false));
    EXPECT_TRUE(a.IsSingleVisibleBarInRow(false, true));
    EXPECT_TRUE(b.IsSingleVisibleBarInRow(true, false));
    EXPECT_TRUE(c.IsSingleVisibleBarInRow(false, false));
    // The foreign bar counts as fixed.
    EXPECT_TRUE(d.IsSingleVisibleBarInRow(false, true));
    EXPECT_FALSE(d.IsSingleVisibleBarInRow(false, false));
    // With both filters the fixed-only one wins.
    EXPECT_TRUE(b.IsSingleVisibleBarInRow(true, true));
    // A hidden bar is not counted.
    b.ShowWindow(SW_HIDE);
    // The frame is created without WS_VISIBLE, so the count has to go by the bar's own visible
    // bit; IsWindowVisible also looks at the parents and would report no bar at all.
    EXPECT_TRUE(a.IsSingleVisibleBarInRow(false, false));
}

TEST_F(RowHelpers, LastBarInRowAndRowBarsInfo)
{
    RowBar &a = m_bars[0], &b = m_bars[1], &c = m_bars[2];
    c.m_bFixed = true;
    Fill({NULL, &a, &b, &c, NULL});
    EXPECT_FALSE(a.IsLastBarInRow(true));
    // With true the fixed c is passed over, which makes b the last bar; with false c itself is
    // last.
    EXPECT_TRUE(b.IsLastBarInRow(true));
    EXPECT_FALSE(b.IsLastBarInRow(false));
    EXPECT_TRUE(c.IsLastBarInRow(false));
    CArray<CControlBar*, CControlBar*> arr;
    INT nIndex = -1;
    bool bHasResizable = false, bRowFull = true;
    b.GetRowBarsInfo(arr, NULL, &nIndex, &bHasResizable, &bRowFull);
    ASSERT_EQ(3, arr.GetSize());
    EXPECT_EQ(&a, arr[0]);
    EXPECT_EQ(1, nIndex);
    EXPECT_TRUE(bHasResizable);
    // Hidden bars are left out.
    a.ShowWindow(SW_HIDE);
    b.GetRowBarsInfo(arr, NULL, &nIndex);
    // The array still held three bars from the first call, so a size of 2 shows that it is
    // refilled and not appended to.
    ASSERT_EQ(2, arr.GetSize());
    // The index counts only the listed bars: with a hidden, b moves from 1 to 0.
    EXPECT_EQ(0, nIndex);
}

} // namespace
