// Docking: dock bars on the frame's sides, bars docked on every side,
// floating in mini frames and docking back to the same place (also inside a
// WS_CHILD frame), the dock bar's row array, delayed showing, and idle
// command UI of bars wherever they are.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include <afxext.h>
#include <algorithm>
#include <vector>

using mfctest::CTestBar;
using mfctest::RunIdle;
using mfctest::WindowRectIn;

namespace {

// A row array slot holds a pointer, so the control ID is widened through UINT_PTR to pointer size.
// The result is compared by value and must not be dereferenced.
void* PlaceHolder(UINT nID) { return (void*)(UINT_PTR)nID; }

// Copies the row array into a vector so that one EXPECT_EQ compares its length, order and
// contents. A NULL entry marks a row boundary, and the other entries are bar pointers or the IDs
// made by PlaceHolder.
std::vector<void*> Entries(const CDockBar* pDockBar)
{
    std::vector<void*> entries;
    for (INT_PTR i = 0; i < pDockBar->m_arrBars.GetSize(); i++)
        entries.push_back(pDockBar->m_arrBars[i]);
    return entries;
}

// The cast is unchecked, so nID has to be one of the dock bar IDs. A side that was not enabled
// gives NULL.
CDockBar* DockBarOf(CFrameWnd* pFrame, UINT nID) { return (CDockBar*)pFrame->GetControlBar(nID); }

// A docking frame with a bar that may dock anywhere.
struct DockingFrame {
    // Allocated with new and not deleted by the tests: a CFrameWnd deletes itself once its window
    // is destroyed, so this pointer is stale after DestroyWindow.
    CFrameWnd* pFrame = NULL;
    // The bar object belongs to this struct and not to the frame, so the tests destroy the frame
    // while the struct is still in scope.
    CTestBar bar;
    CRect rectClient;

    // Returns void because the ASSERT macros leave the function with a plain return. They leave
    // Make alone, so the calling test carries on after a failure here. Without a parent the frame
    // is created hidden, and tests that check visibility inside it must call ShowWindow first.
    void Make(DWORD dwBarStyle, CWnd* pParent = NULL)
    {
        pFrame = new CFrameWnd;
        if (pParent != NULL)
            ASSERT_TRUE(pFrame->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), pParent));
        else
            ASSERT_TRUE(pFrame->Create(NULL, L"Docking", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300)));
        // The dock bars must exist before a bar can be docked, so this comes before any
        // DockControlBar call.
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        // The title matters: FloatAndDockBack expects it as the caption of the mini frame. The ID
        // 0xE805 is what the placeholder holds while the bar floats.
        ASSERT_TRUE(bar.Create(pFrame, WS_VISIBLE | dwBarStyle, 0xE805, L"Tasks"));
        // This also gives the bar its m_pDockContext, which the tests read and use for
        // ToggleDocking.
        bar.EnableDocking(CBRS_ALIGN_ANY);
        pFrame->GetClientRect(&rectClient);
    }
};

TEST(DockBars, EnableDockingMakesFourDockBarsOnceInSideOrder)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(nullptr, pFrame);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    // The repeated call must find the dock bars of the first one; the count of 4 below would show
    // a second set.
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    struct Expected {
        UINT nID;
        DWORD dwBarStyle;
    } expected[] = {{AFX_IDW_DOCKBAR_TOP, 0x2800},
                    {AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
                    {AFX_IDW_DOCKBAR_LEFT, 0x1400},
                    {AFX_IDW_DOCKBAR_RIGHT, 0x4100}};
    // Fatal on purpose: the loop takes four entries with GetNext, which must not be called at the
    // end of the list.
    ASSERT_EQ(4, pFrame->m_listControlBars.GetCount());
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    // The table and the list are walked in step, so a dock bar created in another order fails on
    // its ID.
    for (const Expected& e : expected) {
        CDockBar* pDockBar = (CDockBar*)pFrame->m_listControlBars.GetNext(pos);
        ASSERT_TRUE(pDockBar->IsKindOf(RUNTIME_CLASS(CDockBar)));
        EXPECT_EQ(e.nID, (UINT)pDockBar->GetDlgCtrlID());
        EXPECT_EQ(e.dwBarStyle, pDockBar->m_dwStyle);
        const DWORD dwWindow = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        // Comparing with the whole mask requires the four flags together; a plain truth test would
        // pass with one of them.
        EXPECT_EQ(dwWindow, pDockBar->GetStyle() & dwWindow);
        // The dock bars made by EnableDocking delete themselves with their windows, so the test
        // frees nothing.
        EXPECT_TRUE(pDockBar->m_bAutoDelete);
        EXPECT_FALSE(pDockBar->m_bFloating);
        // An empty dock bar still has one entry, the NULL that bounds its rows. The cases on the
        // row array below build on this.
        EXPECT_EQ(std::vector<void*>{NULL}, Entries(pDockBar));
        EXPECT_TRUE(pDockBar->IsDockBar());
    }
    EXPECT_EQ(RUNTIME_CLASS(CMiniDockFrameWnd), pFrame->m_pFloatingFrameClass);
    pFrame->DestroyWindow();
}

TEST(DockBars, OnlyRequestedSidesGetADockBar)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(nullptr, pFrame);
    pFrame->EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_EQ(1, pFrame->m_listControlBars.GetCount());
    EXPECT_NE(nullptr, DockBarOf(pFrame, AFX_IDW_DOCKBAR_LEFT));
    // A side without a dock bar docks nothing.
    CTestBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_VISIBLE | CBRS_ALIGN_TOP, 0xE805));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    // No dock bar ID is passed, so the side comes from the bar's own alignment. That is the top
    // here, while the frame has a dock bar on the left.
    pFrame->DockControlBar(&bar);
    EXPECT_EQ(nullptr, bar.m_pDockBar);
    pFrame->DestroyWindow();
}

// One side to test: the style the bar is created with, the dock bar it should land in, and a name
// printed when a rectangle does not match.
struct SideCase {
    DWORD dwBarStyle;
    UINT nDockBarID;
    const char* name;
};

class DockOnEverySide : public ::testing::TestWithParam<SideCase> {};

TEST_P(DockOnEverySide, TheBarLandsInItsRowAndTheSideTakesItsStrip)
{
    const SideCase& c = GetParam();
    DockingFrame f;
    f.Make(c.dwBarStyle);
    CFrameWnd* pFrame = f.pFrame;
    pFrame->DockControlBar(&f.bar);
    CDockBar* pDockBar = DockBarOf(pFrame, c.nDockBarID);
    ASSERT_NE(nullptr, pDockBar);
    EXPECT_EQ(pDockBar, f.bar.m_pDockBar);
    EXPECT_EQ(pDockBar->m_hWnd, ::GetParent(f.bar.m_hWnd));
    // One bar in one row: the row lies between the two NULLs, and docking added both the bar and
    // the closing NULL to the single NULL of an empty dock bar.
    EXPECT_EQ((std::vector<void*>{NULL, &f.bar, NULL}), Entries(pDockBar));
    EXPECT_EQ(c.dwBarStyle & CBRS_ALIGN_ANY, f.bar.m_dwStyle & CBRS_ALIGN_ANY);
    EXPECT_EQ((DWORD)CBRS_BORDER_ANY, f.bar.m_dwStyle & CBRS_BORDER_ANY);
    EXPECT_FALSE(f.bar.IsFloating());
    // The context remembers the side, which is how ToggleDocking later finds the way back.
    EXPECT_EQ(c.nDockBarID, f.bar.m_pDockContext->m_uMRUDockID);
    // Docking just marks the layout as due. The positions checked below hold after RecalcLayout
    // has run.
    EXPECT_TRUE(pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    pFrame->RecalcLayout();

    // Bars start at (-2, -2) and overlap the dock bar's own border: the
    // strip is the bar's thickness less 2.
    const CRect& rc = f.rectClient;
    CRect rectExpected;
    switch (c.nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        rectExpected.SetRect(0, 0, rc.right, 18);
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        rectExpected.SetRect(0, rc.bottom - 18, rc.right, rc.bottom);
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        rectExpected.SetRect(0, 0, 18, rc.bottom);
        break;
    default:
        rectExpected.SetRect(rc.right - 18, 0, rc.right, rc.bottom);
        break;
    }
    EXPECT_EQ(rectExpected, WindowRectIn(pDockBar, pFrame)) << c.name;
    CRect rectBar;
    f.bar.GetWindowRect(&rectBar);
    pDockBar->ScreenToClient(&rectBar);
    const BOOL bHorz = (c.dwBarStyle & CBRS_ORIENT_HORZ) != 0;
    // The bar is 100 long and 20 thick. Lying flat it ends at -2 + 100 = 98 across and -2 + 20 =
    // 18 down; on the left and right sides the two values swap.
    EXPECT_EQ(CRect(-2, -2, bHorz ? 98 : 18, bHorz ? 18 : 98), rectBar) << c.name;
    // The layout stores the bar's place in dock bar coordinates, hence the ScreenToClient above
    // before comparing.
    EXPECT_EQ(rectBar, f.bar.m_pDockContext->m_rectMRUDockPos);
    pFrame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Sides, DockOnEverySide,
                         ::testing::Values(SideCase{CBRS_TOP, AFX_IDW_DOCKBAR_TOP, "top"},
                                           SideCase{CBRS_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, "bottom"},
                                           SideCase{CBRS_LEFT, AFX_IDW_DOCKBAR_LEFT, "left"},
                                           SideCase{CBRS_RIGHT, AFX_IDW_DOCKBAR_RIGHT, "right"}));

// Floats the docked bar and docks it back; checks every step.
void FloatAndDockBack(DockingFrame& f, HWND hWndTopLevel)
{
    CFrameWnd* pFrame = f.pFrame;
    // Kept from before the float, because floating points m_pDockBar at the mini frame's dock bar.
    // Docking back must return to this one.
    CDockBar* pDockBar = f.bar.m_pDockBar;
    ASSERT_NE(nullptr, pDockBar);
    // Lays the bar out first, so that the context holds a real docked rectangle to return to.
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&f.bar, CPoint(600, 420));
    ASSERT_TRUE(f.bar.IsFloating());
    CDockBar* pFloatBar = f.bar.m_pDockBar;
    EXPECT_TRUE(pFloatBar->m_bFloating);
    EXPECT_EQ(AFX_IDW_DOCKBAR_FLOAT, pFloatBar->GetDlgCtrlID());
    // The floating dock bar is on the docking frame's list, its window in the mini frame.
    EXPECT_NE(nullptr, pFrame->m_listControlBars.Find(pFloatBar));
    EXPECT_EQ(pFrame, pFloatBar->m_pDockSite);
    CFrameWnd* pMiniFrame = f.bar.GetDockingFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    ASSERT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_EQ(pFrame, ((CMiniDockFrameWnd*)pMiniFrame)->m_pDockingFrame);
    EXPECT_TRUE(pMiniFrame->GetStyle() & WS_POPUP);
    EXPECT_TRUE(pMiniFrame->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(pMiniFrame->GetStyle() & FWS_SNAPTOBARS);
    // Windows makes the top-level ancestor the owner of a popup when a child window is given. For
    // a popup frame that is the frame itself, for a WS_CHILD frame it is the host, so the caller
    // passes the expected handle.
    EXPECT_EQ(hWndTopLevel, ::GetWindow(pMiniFrame->m_hWnd, GW_OWNER));
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    CRect rectMini;
    pMiniFrame->GetWindowRect(&rectMini);
    // The float point is in screen coordinates and sets the corner of the whole mini frame window,
    // not of the bar inside it.
    EXPECT_EQ(CPoint(600, 420), rectMini.TopLeft());
    CString strCaption;
    pMiniFrame->GetWindowText(strCaption);
    EXPECT_STREQ(L"Tasks", (LPCTSTR)strCaption);
    // The old place keeps a placeholder.
    EXPECT_EQ((std::vector<void*>{NULL, PlaceHolder(0xE805), NULL}), Entries(pDockBar));
    EXPECT_EQ(CPoint(600, 420), f.bar.m_pDockContext->m_ptMRUFloatPos);

    // The handle is saved because the mini frame object goes away when its last bar leaves;
    // pMiniFrame must not be used after the toggle.
    HWND hWndMini = pMiniFrame->m_hWnd;
    f.bar.m_pDockContext->ToggleDocking();
    EXPECT_EQ(pDockBar, f.bar.m_pDockBar);
    // The bar takes over the slot of its placeholder: NULL, 0xE805, NULL becomes NULL, bar, NULL.
    // A leftover ID or an extra row would show here.
    EXPECT_EQ((std::vector<void*>{NULL, &f.bar, NULL}), Entries(pDockBar));
    EXPECT_FALSE(::IsWindow(hWndMini));
    // pFloatBar may no longer point to an object at this stage. It serves as a bare address to
    // search for and is not dereferenced.
    EXPECT_EQ(nullptr, pFrame->m_listControlBars.Find(pFloatBar));
    EXPECT_FALSE(f.bar.IsFloating());
    EXPECT_TRUE(f.bar.IsWindowVisible());
}

TEST(Floating, ABarFloatsInAMiniFrameAndDocksBackToTheSamePlace)
{
    DockingFrame f;
    f.Make(CBRS_LEFT);
    // IsWindowVisible also needs visible ancestors, and Make creates this frame hidden. Without
    // this call the last check in FloatAndDockBack would fail even with the bar shown.
    f.pFrame->ShowWindow(SW_SHOWNA);
    f.pFrame->DockControlBar(&f.bar);
    FloatAndDockBack(f, f.pFrame->m_hWnd);
    f.pFrame->DestroyWindow();
}

TEST(Floating, DockingInAChildFrameKeepsFloatingBarsWithThatFrame)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 500, 400, NULL, NULL));
    host.ShowWindow(SW_SHOWNA);
    DockingFrame f;
    f.Make(CBRS_TOP, &host);
    // The bar's style says top but the ID says bottom, and the ID wins. The round trip then shows
    // that docking back follows the remembered side and not the style the bar was created with.
    f.pFrame->DockControlBar(&f.bar, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(DockBarOf(f.pFrame, AFX_IDW_DOCKBAR_BOTTOM), f.bar.m_pDockBar);
    FloatAndDockBack(f, host.m_hWnd);
    host.DestroyWindow();
}

TEST(Floating, TheFrameDestroysItsFloatingFramesWithIt)
{
    DockingFrame f;
    f.Make(CBRS_TOP);
    f.pFrame->DockControlBar(&f.bar);
    f.pFrame->RecalcLayout();
    f.pFrame->FloatControlBar(&f.bar, CPoint(500, 500));
    // Taken now, since the mini frame object cannot be asked for its handle once the frame is
    // destroyed.
    HWND hWndMini = f.bar.GetDockingFrame()->m_hWnd;
    // The bar is a member of this test, so it must not die with a window.
    f.pFrame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWndMini));
    // The bar outlives the frame, so neither pointer may be left referring to a destroyed dock bar
    // or frame.
    EXPECT_EQ(nullptr, f.bar.m_pDockBar);
    EXPECT_EQ(nullptr, f.bar.m_pDockSite);
}

// A dock bar of the toolkit's kind: it sees every docking call.
class CCountingDockBar : public CDockBar {
public:
    int nDockCalls = 0;
    // Counts the call and passes it on, so docking still works as usual. The count rises when
    // callers go through the virtual function.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect) override
    {
        nDockCalls++;
        CDockBar::DockControlBar(pBar, lpRect);
    }
};

TEST(Floating, FrameCallsAndTogglesGoThroughTheDockBarsOwnDocking)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(nullptr, pFrame);
    CCountingDockBar dockBar;
    // Created before EnableDocking and with the top dock bar's ID, so the frame finds it and uses
    // it instead of making its own.
    ASSERT_TRUE(dockBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(&dockBar, DockBarOf(pFrame, AFX_IDW_DOCKBAR_TOP));
    CTestBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_VISIBLE | CBRS_TOP, 0xE805));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(1, dockBar.nDockCalls);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&bar, CPoint(500, 500));
    bar.m_pDockContext->ToggleDocking();
    // One call came from the frame and one from the toggle back. Floating in between went into
    // another dock bar and is not counted here.
    EXPECT_EQ(2, dockBar.nDockCalls);
    EXPECT_EQ(&dockBar, bar.m_pDockBar);
    pFrame->DestroyWindow();
    EXPECT_EQ(nullptr, dockBar.m_hWnd);
}

// ---- the row array ----

struct ArrayFrame {
    CFrameWnd* pFrame = NULL;
    CDockBar* pTop = NULL;
    // Make gives these the IDs 0xE810, 0xE811 and 0xE812 in this order; PlaceHolder(0xE810)
    // therefore stands for a.
    CTestBar a, b, c;

    void Make(int cxLength = 100)
    {
        pFrame = mfctest::NewTestFrame();
        ASSERT_NE(nullptr, pFrame);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pTop = DockBarOf(pFrame, AFX_IDW_DOCKBAR_TOP);
        UINT nID = 0xE810;
        for (CTestBar* pBar : {&a, &b, &c}) {
            // Set before the bar is created and docked, so that the first layout already uses this
            // length.
            pBar->cxLength = cxLength;
            ASSERT_TRUE(pBar->Create(pFrame, WS_VISIBLE | CBRS_TOP, nID++));
            pBar->EnableDocking(CBRS_ALIGN_ANY);
        }
    }
};

TEST(DockBarArray, RemovalLeavesClosesAndDropsPlaceholdersByMode)
{
    ArrayFrame f;
    f.Make();
    CDockBar* pTop = f.pTop;
    void* idA = PlaceHolder(0xE810);
    // Row array before and after taking out bar a. For example, removing a from NULL, b, NULL, a,
    // NULL, c, NULL leaves two NULLs side by side, and one of them goes so that no empty row
    // remains. With idA already present, modes 1 and -1 both end with that single ID.
    struct Case {
        std::vector<void*> before;
        int nMode;
        std::vector<void*> after;
        const char* name;
    } cases[] = {
        {{NULL, &f.a, &f.b, NULL}, 1, {NULL, idA, &f.b, NULL}, "mode 1 leaves a placeholder"},
        {{NULL, idA, NULL, &f.a, NULL}, 1, {NULL, idA, NULL}, "mode 1 drops a second placeholder"},
        {{NULL, idA, NULL, &f.a, NULL}, 0, {NULL}, "mode 0 removes the placeholder too"},
        {{NULL, idA, NULL, &f.a, NULL}, -1, {NULL, idA, NULL}, "mode -1 keeps the placeholder"},
        {{NULL, &f.b, NULL, &f.a, NULL, &f.c, NULL}, 0, {NULL, &f.b, NULL, &f.c, NULL}, "an empty row closes"},
    };
    for (const Case& c : cases) {
        pTop->m_arrBars.RemoveAll();
        for (void* p : c.before)
            pTop->m_arrBars.Add(p);
        // The array is filled by hand and not by docking, so the bar's pointer is set by hand to
        // agree with it.
        f.a.m_pDockBar = pTop;
        EXPECT_TRUE(pTop->RemoveControlBar(&f.a, -1, c.nMode)) << c.name;
        EXPECT_EQ(c.after, Entries(pTop)) << c.name;
    }
    // Without a dock context (shutting down) the answer is FALSE.
    CDockContext* pContext = f.a.m_pDockContext;
    f.a.m_pDockContext = NULL;
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&f.a, (void*)NULL})
        pTop->m_arrBars.Add(p);
    // The return value differs but the array is still cleaned up: the bar and its row are gone,
    // and no placeholder is left.
    EXPECT_FALSE(pTop->RemoveControlBar(&f.a));
    EXPECT_EQ(std::vector<void*>{NULL}, Entries(pTop));
    // Puts the context back so that the bar has it again when it is destroyed.
    f.a.m_pDockContext = pContext;
    // The array no longer lists these bars, so their pointers to the dock bar are cleared before
    // the windows are destroyed.
    for (CTestBar* pBar : {&f.a, &f.b, &f.c})
        pBar->m_pDockBar = NULL;
    f.pFrame->DestroyWindow();
}

TEST(DockBarArray, InsertByPointFindsTheRowOrMakesOne)
{
    ArrayFrame f;
    f.Make();
    CDockBar* pTop = f.pTop;
    // Two rows: a, then b; laid out 20 high each, overlapping by 2.
    f.pFrame->DockControlBar(&f.a, AFX_IDW_DOCKBAR_TOP);
    f.pFrame->DockControlBar(&f.b, AFX_IDW_DOCKBAR_TOP);
    f.pFrame->RecalcLayout();
    ASSERT_EQ((std::vector<void*>{NULL, &f.a, NULL, &f.b, NULL}), Entries(pTop));
    // Row one covers -2 to 18. The next row starts 2 higher than that end, at 16, and ends at 16 +
    // 20 = 36.
    EXPECT_EQ(CRect(-2, 16, 98, 36), WindowRectIn(&f.b, pTop));
    // The height of ptMid selects the row, and nLeft selects the place within it. Insert returns
    // an index and adds a NULL when a new row is needed; it does not store the bar itself, which
    // is why c is in none of the expected arrays.
    struct Case {
        CPoint ptMid;
        int nLeft;
        int nExpected;
        std::vector<void*> after;
        const char* name;
    } cases[] = {
        // Into an existing row: the array stays, the bar goes in at the answer.
        {CPoint(200, 5), 150, 2, {NULL, &f.a, NULL, &f.b, NULL}, "first row, after a"},
        {CPoint(200, 5), -10, 1, {NULL, &f.a, NULL, &f.b, NULL}, "first row, before a"},
        {CPoint(200, 25), 150, 4, {NULL, &f.a, NULL, &f.b, NULL}, "second row, after b"},
        {CPoint(200, 80), 150, 5, {NULL, &f.a, NULL, &f.b, NULL, NULL}, "below every row: a new row"},
        {CPoint(200, -20), 150, 1, {NULL, NULL, &f.a, NULL, &f.b, NULL}, "above every row: a new first row"},
    };
    for (const Case& c : cases) {
        // Insert may have added a row marker in the previous case, so each case starts again from
        // the same two rows.
        pTop->m_arrBars.RemoveAll();
        for (void* p : {(void*)NULL, (void*)&f.a, (void*)NULL, (void*)&f.b, (void*)NULL})
            pTop->m_arrBars.Add(p);
        CRect rect(c.nLeft, c.ptMid.y - 10, c.nLeft + 100, c.ptMid.y + 10);
        // At height 5 the point is in the row of a, which starts at x = -2: a left edge of 150
        // gives index 2, behind a, and -10 gives index 1, before it. Height 25 falls within b's 16
        // to 36, and 80 lies below both rows.
        EXPECT_EQ(c.nExpected, pTop->Insert(&f.c, rect, c.ptMid)) << c.name;
        EXPECT_EQ(c.after, Entries(pTop)) << c.name;
    }
    // The array must list a and b again before the frame is destroyed, because both are still
    // docked here.
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&f.a, (void*)NULL, (void*)&f.b, (void*)NULL})
        pTop->m_arrBars.Add(p);
    f.pFrame->DestroyWindow();
}

TEST(DockBarArray, ABarStartingBeyondTheEndWrapsToANewRow)
{
    ArrayFrame f;
    f.Make(250);
    CDockBar* pTop = f.pTop;
    // Docking makes the bars children of the dock bar and sets their pointers, but puts them in
    // separate rows. The array is then rewritten as a single row.
    for (CTestBar* pBar : {&f.a, &f.b, &f.c})
        f.pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    // One row of three.
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&f.a, (void*)&f.b, (void*)&f.c, (void*)NULL})
        pTop->m_arrBars.Add(p);
    f.pFrame->RecalcLayout();
    // The layout writes the wrap into the array as a new NULL. Bar b starts at 248 - 2 = 246,
    // within the width, and stays although it ends at 496; c would start at 494 and moves to a new
    // row.
    EXPECT_EQ((std::vector<void*>{NULL, &f.a, &f.b, NULL, &f.c, NULL}), Entries(pTop));
    EXPECT_EQ(CRect(-2, -2, 248, 18), WindowRectIn(&f.a, pTop));
    EXPECT_EQ(CRect(246, -2, 496, 18), WindowRectIn(&f.b, pTop));
    EXPECT_EQ(CRect(-2, 16, 248, 36), WindowRectIn(&f.c, pTop));
    f.pFrame->DestroyWindow();
}

// ---- showing and hiding ----

TEST(ShowBars, ShowingAtOnceAndAtIdle)
{
    DockingFrame f;
    f.Make(CBRS_TOP);
    CFrameWnd* pFrame = f.pFrame;
    pFrame->ShowWindow(SW_SHOWNA);
    pFrame->DockControlBar(&f.bar);
    pFrame->RecalcLayout();
    CDockBar* pTop = f.bar.m_pDockBar;
    EXPECT_EQ(18, WindowRectIn(pTop, pFrame).Height());

    // The last argument turns the delay off, so the bar is hidden and the strip closes within the
    // call, with no idle pass.
    pFrame->ShowControlBar(&f.bar, FALSE, FALSE);
    EXPECT_FALSE(f.bar.IsWindowVisible());
    EXPECT_EQ(0, WindowRectIn(pTop, pFrame).Height());

    pFrame->ShowControlBar(&f.bar, TRUE, TRUE);
    EXPECT_FALSE(f.bar.IsWindowVisible());
    // IsVisible counts a pending show while IsWindowVisible reports the window as it is now, so
    // the two differ until idle.
    EXPECT_TRUE(f.bar.IsVisible());
    // Compared for equality, so a leftover hide flag beside the show flag would fail too.
    EXPECT_EQ((UINT)CControlBar::delayShow, f.bar.m_nStateFlags);
    EXPECT_TRUE(pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    RunIdle(pFrame);
    EXPECT_TRUE(f.bar.IsWindowVisible());
    EXPECT_EQ(0u, f.bar.m_nStateFlags);
    EXPECT_EQ(18, WindowRectIn(pTop, pFrame).Height());

    // A delayed hide that is taken back at once leaves nothing pending.
    f.bar.DelayShow(FALSE);
    // The opposite case: the window is still on screen, but the pending hide already makes
    // IsVisible answer FALSE.
    EXPECT_FALSE(f.bar.IsVisible());
    pFrame->ShowControlBar(&f.bar, TRUE, FALSE);
    EXPECT_EQ(0u, f.bar.m_nStateFlags);
    pFrame->DestroyWindow();
}

TEST(ShowBars, AFloatingBarHiddenWithDelayHidesItsMiniFrameAtIdle)
{
    DockingFrame f;
    f.Make(CBRS_TOP);
    CFrameWnd* pFrame = f.pFrame;
    pFrame->DockControlBar(&f.bar);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&f.bar, CPoint(640, 480));
    CFrameWnd* pMiniFrame = f.bar.GetDockingFrame();
    // This holds although the docking frame was never shown: the mini frame is a popup, and a
    // popup's visibility does not depend on its owner's.
    ASSERT_TRUE(pMiniFrame->IsWindowVisible());
    pFrame->ShowControlBar(&f.bar, FALSE, TRUE);
    // The delay is recorded on the mini frame, since hiding the bar alone would leave an empty
    // window on screen.
    EXPECT_EQ(SW_HIDE, pMiniFrame->m_nShowDelay);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    RunIdle(pFrame);
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    EXPECT_FALSE(f.bar.IsWindowVisible());
    // -1 means that nothing is pending. Zero could not serve for that, because SW_HIDE is 0.
    EXPECT_EQ(-1, pMiniFrame->m_nShowDelay);
    pFrame->DestroyWindow();
}

// ---- idle command UI of bars ----

class CUpdateFrame : public CFrameWnd {
public:
    std::vector<UINT> updated;
    std::vector<UINT> commands;
    // Records the ID and disables 0x7002 alone, so the test can see both that a button was asked
    // about and that the answer reached it.
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        updated.push_back(pCmdUI->m_nID);
        pCmdUI->Enable(pCmdUI->m_nID != 0x7002);
    }
    void OnCommandRange(UINT nID) { commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

// One range covers the buttons of the three toolbars as well as the hosted button 0x7030, so any
// of them that reaches the frame is recorded.
BEGIN_MESSAGE_MAP(CUpdateFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI_RANGE(0x7000, 0x70FF, OnUpdateRange)
    ON_COMMAND_RANGE(0x7000, 0x70FF, OnCommandRange)
END_MESSAGE_MAP()

TEST(BarCommandUI, ToolbarButtonsUpdateAtIdleDockedInAChildFrameAndFloating)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, L"Host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 500, 400, NULL, NULL));
    host.ShowWindow(SW_SHOWNA);
    CUpdateFrame* pFrame = new CUpdateFrame;
    ASSERT_TRUE(pFrame->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar docked, floating, hidden;
    const UINT dockedIds[] = {0x7001, ID_SEPARATOR, 0x7002};
    const UINT floatingIds[] = {0x7010, 0x7011};
    const UINT hiddenIds[] = {0x7020};
    ASSERT_TRUE(docked.Create(pFrame));
    ASSERT_TRUE(docked.SetButtons(dockedIds, 3));
    ASSERT_TRUE(floating.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
    ASSERT_TRUE(floating.SetButtons(floatingIds, 2));
    // Created without WS_VISIBLE: its button 0x7020 must be missing from the updated IDs.
    ASSERT_TRUE(hidden.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE806));
    ASSERT_TRUE(hidden.SetButtons(hiddenIds, 1));
    EXPECT_EQ(3, docked.GetCount());
    EXPECT_EQ((UINT)ID_SEPARATOR, docked.GetItemID(1));
    UINT nID, nStyle;
    int iImage;
    docked.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(0x7002u, nID);
    // Separators use up no image. Button 0x7001 has image 0, the separator is skipped, and 0x7002
    // at index 2 gets image 1.
    EXPECT_EQ(1, iImage);
    EXPECT_EQ(3, docked.GetToolBarCtrl().GetButtonCount());
    for (CToolBar* pBar : {&docked, &floating, &hidden}) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar);
    }
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&floating, CPoint(600, 100));

    // Idle runs on the host, not on the frame, so the updates have to reach the bars of a child
    // frame and the one in the mini frame.
    RunIdle(&host);
    std::vector<UINT> updated = pFrame->updated;
    // Sorted because the order in which the bars are visited does not matter here. An ID updated
    // twice would still fail the comparison.
    std::sort(updated.begin(), updated.end());
    EXPECT_EQ((std::vector<UINT>{0x7001, 0x7002, 0x7010, 0x7011}), updated);
    EXPECT_FALSE(::SendMessageW(docked.m_hWnd, TB_ISBUTTONENABLED, 0x7002, 0));
    EXPECT_TRUE(::SendMessageW(docked.m_hWnd, TB_ISBUTTONENABLED, 0x7001, 0));

    // A control hosted in a bar talks to the bar's owner.
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, docked.m_hWnd,
                                     (HMENU)(UINT_PTR)0x7030, NULL, NULL);
    ::SendMessageW(docked.m_hWnd, WM_COMMAND, MAKEWPARAM(0x7030, BN_CLICKED), (LPARAM)hButton);
    // The message went to the toolbar's window, so an entry here shows that the bar passed the
    // command on to the frame.
    EXPECT_EQ(std::vector<UINT>{0x7030}, pFrame->commands);
    host.DestroyWindow();
}

} // namespace

namespace {

TEST(MiniFrames, CaptionDoubleClickDocksBackAndEdgesOfAFixedBarMoveTheFrame)
{
    DockingFrame f;
    f.Make(CBRS_TOP);
    CFrameWnd* pFrame = f.pFrame;
    pFrame->DockControlBar(&f.bar);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&f.bar, CPoint(600, 300));
    CFrameWnd* pMiniFrame = f.bar.GetDockingFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    // A bar of fixed size: the frame's edges move it instead of sizing it.
    EXPECT_TRUE(pMiniFrame->GetStyle() & MFS_MOVEFRAME);
    CRect rectMini;
    pMiniFrame->GetWindowRect(&rectMini);
    // One pixel inside the left edge and at half height, to stay clear of the corners.
    // WM_NCHITTEST takes screen coordinates, which is what GetWindowRect gives.
    const CPoint ptLeftEdge(rectMini.left + 1, rectMini.CenterPoint().y);
    EXPECT_EQ(HTCAPTION, pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptLeftEdge.x, ptLeftEdge.y)));

    HWND hWndMini = pMiniFrame->m_hWnd;
    const CPoint ptCaption(rectMini.CenterPoint().x, rectMini.top + 4);
    ASSERT_EQ(HTCAPTION, pMiniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)));
    // SendMessage returns after the bar has docked, so the mini frame is already gone on the next
    // line and is checked through the saved handle.
    pMiniFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_FALSE(::IsWindow(hWndMini));
    EXPECT_EQ(DockBarOf(pFrame, AFX_IDW_DOCKBAR_TOP), f.bar.m_pDockBar);
    pFrame->DestroyWindow();
}

TEST(MiniFrames, ClosingTheMiniFrameHidesItsBarsAndKeepsThem)
{
    DockingFrame f;
    // CBRS_SIZE_DYNAMIC is what separates this case from the fixed bar above: it selects the frame
    // style checked below.
    f.Make(CBRS_TOP | CBRS_SIZE_DYNAMIC);
    CFrameWnd* pFrame = f.pFrame;
    pFrame->DockControlBar(&f.bar);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&f.bar, CPoint(600, 300));
    CFrameWnd* pMiniFrame = f.bar.GetDockingFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    // A bar that sizes itself gets a sizing frame.
    EXPECT_TRUE(pMiniFrame->GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(pMiniFrame->GetStyle() & MFS_MOVEFRAME);
    pMiniFrame->SendMessage(WM_CLOSE);
    // Closing hides the window without destroying it, so pMiniFrame stays valid for the rest of
    // the test and the bar keeps its floating place.
    EXPECT_TRUE(::IsWindow(pMiniFrame->m_hWnd));
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    EXPECT_FALSE(f.bar.IsWindowVisible());
    EXPECT_TRUE(f.bar.IsFloating());
    // Showing the bar again shows its frame.
    pFrame->ShowControlBar(&f.bar, TRUE, FALSE);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    pFrame->DestroyWindow();
}

} // namespace
