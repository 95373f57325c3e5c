// The toolkit's frame docking set-up and dock bars: four outer dock bars
// replacing the framework's, the floating-frame class, the window class,
// and the bar array kept by docking at a point, at an edge and removal with
// placeholders; destroying a dock bar hands its bars to the frame.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtMiniDockFrameWnd.h"

#include <memory>

using namespace dockingtest;

namespace {

// The order here is the index order of the styles table in
// OuterDockBarsHaveTheirSideStylesClassAndStartCollapsed, so both must be changed together. It
// differs from the numeric order of the AFX ids, which runs top, left, right, bottom.
const UINT kSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

// Gives a test its own frame window with docking already enabled. There is no delete for pFrame
// because a CFrameWnd frees itself once its window is destroyed. Bars are locals of the test body
// and go out of scope before TearDown, so a test destroys their windows itself while the frame
// still exists.
class DockBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        pFrame = NewTopLevelFrame();
        ASSERT_NE(nullptr, pFrame);
    }
    void TearDown() override
    {
        // Google Test runs TearDown even after SetUp failed its assertion, so pFrame may still be
        // null here.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    CExtDockBar* Side(UINT nID) { return OuterDockBar(pFrame, nID); }

    CDockingTestFrame* pFrame = NULL;
};

TEST_F(DockBars, EnablingTwiceKeepsTheSameFourOuterDockBars)
{
    // The pointers are kept so that the second call can be shown to reuse the same objects, not
    // merely to leave four dock bars of the right type.
    CExtDockBar* before[4];
    for (int i = 0; i < 4; i++) {
        before[i] = Side(kSides[i]);
        ASSERT_NE(nullptr, before[i]);
        EXPECT_TRUE(before[i]->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
        // Circle number 0 marks the outer dock bars; the ring dock bars that other tests get from
        // FindRingDockBar are asked for with number 1.
        EXPECT_EQ(0u, before[i]->GetCircleNo());
    }
    EXPECT_EQ(RUNTIME_CLASS(CExtMiniDockFrameWnd), pFrame->m_pFloatingFrameClass);
    // SetUp's frame already has its dock bars, so this is the second time docking is enabled on
    // it.
    EXPECT_TRUE(CExtControlBar::FrameEnableDocking(pFrame, CBRS_ALIGN_ANY, true));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(before[i], Side(kSides[i]));
    // Exactly four control bars rules out both a duplicate set from the second call and leftover
    // framework dock bars beside the replacements.
    EXPECT_EQ(4, pFrame->m_listControlBars.GetCount());
    EXPECT_EQ(RUNTIME_CLASS(CExtMiniDockFrameWnd), pFrame->m_pFloatingFrameClass);
    // Without the flag the framework's floating frame comes back.
    EXPECT_TRUE(CExtControlBar::FrameEnableDocking(pFrame, CBRS_ALIGN_ANY, false));
    // The last argument takes effect on repeated calls too: the floating class follows the latest
    // call and is not fixed by the first one.
    EXPECT_EQ(RUNTIME_CLASS(CMiniDockFrameWnd), pFrame->m_pFloatingFrameClass);
}

TEST_F(DockBars, OuterDockBarsHaveTheirSideStylesClassAndStartCollapsed)
{
    // Indexed like kSides: top, bottom, left, right. Only the low 16 bits are compared below, so
    // higher style bits may change without failing the test.
    const DWORD styles[4] = {0x2800, 0x8200, 0x1400, 0x4100};
    CRect rcClient = FrameClient(pFrame);
    for (int i = 0; i < 4; i++) {
        CExtDockBar* pDockBar = Side(kSides[i]);
        ASSERT_NE(nullptr, pDockBar);
        EXPECT_EQ(styles[i], pDockBar->m_dwStyle & 0xFFFF);
        WCHAR szClass[64] = L"";
        ::GetClassNameW(pDockBar->m_hWnd, szClass, 64);
        EXPECT_STREQ(L"DaraVUD-DockBar", szClass);
        const DWORD dwWindow = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        // Masking with the required bits lets the window carry further styles; only a missing one
        // fails.
        EXPECT_EQ(dwWindow, pDockBar->GetStyle() & dwWindow);
        EXPECT_FALSE(pDockBar->m_bFloating);
        EXPECT_TRUE(pDockBar->IsEmpty());
        // An empty dock bar still holds one NULL. That leading entry is the start from which rows
        // are built, so an empty array is not the normal empty state.
        EXPECT_EQ(std::vector<void*>{NULL}, Entries(pDockBar));
    }
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-DockBar", &wc));
    EXPECT_EQ((UINT)(CS_GLOBALCLASS | CS_DBLCLKS), wc.style);
    // Without a class brush, Windows does not fill the background by itself when the window is
    // erased.
    EXPECT_EQ(nullptr, wc.hbrBackground);
    // No bars: the dock bars take no room at all.
    pFrame->LayoutNow();
    // Only the thickness collapses, which is the height for a top dock bar and the width for a
    // left one; the length along the side is not checked.
    EXPECT_EQ(0, RectInFrame(Side(AFX_IDW_DOCKBAR_TOP), pFrame).Height());
    EXPECT_EQ(0, RectInFrame(Side(AFX_IDW_DOCKBAR_LEFT), pFrame).Width());
    (void)rcClient;
}

// Uses no fixture, because the fixture's frame has every side enabled already and this case needs
// a frame that never had docking set up.
TEST(DockBarSetUp, AStyleWithoutTheTopSideStopsAtOnceAndReportsFalse)
{
    CDockingTestFrame* pFrame = new CDockingTestFrame;
    ASSERT_TRUE(pFrame->Create(NULL, L"Partial", WS_POPUP, CRect(0, 0, 300, 200)));
    // Only the left side is asked for, so the top dock bar cannot be found and the call gives up
    // before it reaches the left one.
    EXPECT_FALSE(CExtControlBar::FrameEnableDocking(pFrame, CBRS_ALIGN_LEFT, true));
    // The framework's left dock bar stays as it was: the top side came first.
    CControlBar* pLeft = pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
    // A false result does not undo the work done so far: the framework has already created its
    // left dock bar and it remains in the frame.
    ASSERT_NE(nullptr, pLeft);
    EXPECT_FALSE(pLeft->IsKindOf(RUNTIME_CLASS(CExtDockBar)));
    pFrame->DestroyWindow();
}

TEST_F(DockBars, DockingWithoutARectangleIntoAnEmptyDockBarMakesOneRow)
{
    CDockingTestToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0x1201, 3));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    // Goes through the frame's own docking call, where the other tests call the dock bar directly,
    // so the replacement must also work when reached from the framework's side.
    pFrame->DockControlBar(&bar, pTop);
    // A row is a run of bars between two NULL entries, so the first bar adds itself and a closing
    // NULL to the one that was there.
    EXPECT_EQ((std::vector<void*>{NULL, &bar, NULL}), Entries(pTop));
    EXPECT_EQ(pTop, bar.m_pDockBar);
    EXPECT_EQ(pTop->m_hWnd, ::GetParent(bar.m_hWnd));
    // Docking rewrites the bar's style: the alignment follows the dock bar's side and all four
    // borders are switched on.
    EXPECT_EQ((DWORD)(CBRS_ALIGN_TOP | CBRS_BORDER_ANY), bar.GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
    bar.DestroyWindow();
}

TEST_F(DockBars, RemovingTheOnlyBarOfARowRemovesItsNullToo)
{
    CDockingTestToolBar a, b;
    ASSERT_TRUE(a.CreateToolBar(pFrame, 0x1201, 3));
    ASSERT_TRUE(b.CreateToolBar(pFrame, 0x1202, 3));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    // Docking without a rectangle appends a new row, so the array grows by two entries a call:
    // {NULL}, then {NULL, a, NULL}, then {NULL, a, NULL, b, NULL}.
    pTop->DockControlBar(&a, NULL, true, false);
    pTop->DockControlBar(&b, NULL, true, false);
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL, &b, NULL}), Entries(pTop));
    // The third argument decides what stays behind: 0 removes the entry outright, 1 leaves a
    // placeholder in its slot.
    EXPECT_TRUE(pTop->RemoveControlBar(&a, -1, 0, true));
    EXPECT_EQ((std::vector<void*>{NULL, &b, NULL}), Entries(pTop));
    // A placeholder keeps the place of a toolbar; the same id only once.
    EXPECT_TRUE(pTop->RemoveControlBar(&b, -1, 1, true));
    EXPECT_EQ((std::vector<void*>{NULL, PlaceHolder(0x1202), NULL}), Entries(pTop));
    // A placeholder counts as content, so IsEmpty being false does not mean that a live bar is
    // docked here.
    EXPECT_FALSE(pTop->IsEmpty());
    a.DestroyWindow();
    b.DestroyWindow();
}

TEST_F(DockBars, AResizablePaneNeverLeavesAPlaceholder)
{
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0x1301));
    CExtDockBar* pLeft = Side(AFX_IDW_DOCKBAR_LEFT);
    pLeft->DockControlBar(&pane, NULL, true, false);
    EXPECT_EQ((std::vector<void*>{NULL, &pane, NULL}), Entries(pLeft));
    // The same arguments left a placeholder for a toolbar in the test above. For a pane the
    // request is ignored, and the row's closing NULL goes together with the entry.
    EXPECT_TRUE(pLeft->RemoveControlBar(&pane, -1, 1, true));
    EXPECT_EQ((std::vector<void*>{NULL}), Entries(pLeft));
    pane.DestroyWindow();
}

TEST_F(DockBars, RedockingAToolbarRemovesItsPlaceholderFromAnotherDockBar)
{
    CDockingTestToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0x1201, 3));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    CExtDockBar* pBottom = Side(AFX_IDW_DOCKBAR_BOTTOM);
    pTop->DockControlBar(&bar, NULL, true, false);
    pTop->RemoveControlBar(&bar, -1, 1, true);
    // The bar was taken out by a direct call, so the test clears the back pointer itself. The next
    // docking then starts from a bar that belongs to no dock bar, and only the placeholder's id
    // links it to the top one.
    bar.m_pDockBar = NULL;
    EXPECT_EQ((std::vector<void*>{NULL, PlaceHolder(0x1201), NULL}), Entries(pTop));
    pBottom->DockControlBar(&bar, NULL, true, false);
    // Docking at the bottom searched the other dock bars for the same id; a placeholder left here
    // would give the toolbar two places in the frame.
    EXPECT_EQ((std::vector<void*>{NULL}), Entries(pTop));
    EXPECT_EQ((std::vector<void*>{NULL, &bar, NULL}), Entries(pBottom));
    bar.DestroyWindow();
}

TEST_F(DockBars, PrintingADockBarLeavesTheCallersClipAndOriginAsTheyWere)
{
    CDockingTestToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0x1202, 3));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    pTop->DockControlBar(&bar, NULL, true, false);
    pFrame->LayoutNow();
    // A collapsed dock bar would have nothing to paint, and the checks below would then pass
    // without testing anything.
    ASSERT_GT(RectInFrame(pTop, pFrame).Height(), 0);
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 800, 200);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::SetViewportOrgEx(hDC, 7, 5, NULL);
    // Covers client painting alone, with the non-client part, and with the children, since each
    // combination may take another path through the print handler. The same DC is used throughout,
    // so state left by one pass would also reach the next.
    for (LPARAM flags : {LPARAM(PRF_CLIENT), LPARAM(PRF_CLIENT | PRF_NONCLIENT), LPARAM(PRF_CLIENT | PRF_CHILDREN)}) {
        pTop->SendMessage(WM_PRINT, (WPARAM)hDC, flags);
        // No clip region was left behind (the bars' rectangles excluded
        // would hide them from whatever is printed next) ...
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn returns 0 when the DC has no clip region and 1 when it has one. A fresh
        // memory DC has none, so 0 means the state is unchanged.
        EXPECT_EQ(0, ::GetClipRgn(hDC, hClip)) << "flags " << flags;
        ::DeleteObject(hClip);
        // ... and the origin is the caller's.
        POINT pt = {0, 0};
        ::GetViewportOrgEx(hDC, &pt);
        // The origin was set to (7, 5) and not left at zero, so a handler that resets it to (0, 0)
        // is caught as well as one that leaves its own shift behind.
        EXPECT_EQ(7, pt.x) << "flags " << flags;
        EXPECT_EQ(5, pt.y) << "flags " << flags;
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    bar.DestroyWindow();
}

TEST_F(DockBars, RemoveAllPlaceHoldersEmptiesTheArray)
{
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    // The array is filled by hand to get two rows of placeholders, one with a single entry and one
    // with two, without creating any toolbar.
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, PlaceHolder(0x1201), (void*)NULL, PlaceHolder(0x1202), PlaceHolder(0x1203),
                    (void*)NULL})
        pTop->m_arrBars.Add(p);
    pTop->RemoveAllPlaceHolders(false);
    // Six entries shrink to one: the three placeholders go, and so do the NULLs that closed the
    // rows they emptied. Keeping those would leave rows with nothing in them.
    EXPECT_EQ((std::vector<void*>{NULL}), Entries(pTop));
    EXPECT_TRUE(pTop->IsEmpty());
}

TEST_F(DockBars, AFullRowBarNeverSharesItsRow)
{
    CDockingTestToolBar menu, bar;
    // Set before the bar is docked, because docking reads the flag to choose the row.
    menu.m_bFullRow = true;
    ASSERT_TRUE(menu.CreateToolBar(pFrame, 0x1201, 6, L"Menu"));
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0x1202, 3));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    pTop->DockControlBar(&menu, NULL, true, false);
    // The drop rectangle is taken from the menu bar's window position, which is only meaningful
    // after a layout.
    pFrame->LayoutNow();
    // Dropped right after the menu bar in its row: a row of its own.
    CRect rcMenu;
    menu.GetWindowRect(&rcMenu);
    // In screen coordinates, starting 10 pixels inside the menu bar's right end and level with its
    // top, so the drop point lies in the menu bar's own row.
    CRect rcDrop(rcMenu.right - 10, rcMenu.top, rcMenu.right - 10 + 73, rcMenu.top + 27);
    pTop->DockControlBar(&bar, &rcDrop, true, false);
    EXPECT_EQ((std::vector<void*>{NULL, &menu, NULL, &bar, NULL}), Entries(pTop));
    menu.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(DockBars, AFullRowBarDockedIntoARowGetsItsOwnRowBeforeTheRest)
{
    CDockingTestToolBar a, b, menu;
    menu.m_bFullRow = true;
    ASSERT_TRUE(a.CreateToolBar(pFrame, 0x1201, 3));
    ASSERT_TRUE(b.CreateToolBar(pFrame, 0x1202, 3));
    ASSERT_TRUE(menu.CreateToolBar(pFrame, 0x1203, 3, L"Menu"));
    CExtDockBar* pTop = Side(AFX_IDW_DOCKBAR_TOP);
    pTop->DockControlBar(&a, NULL, true, false);
    pTop->DockControlBar(&b, NULL, true, false);
    // Docking without a rectangle gave the two bars a row each. They are docked already, so
    // rewriting the array is enough to put them side by side for the next layout.
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)NULL})
        pTop->m_arrBars.Add(p);
    pFrame->LayoutNow();
    // Dropped between the two.
    CRect rcA;
    a.GetWindowRect(&rcA);
    // Starts at the middle of the first bar, so an ordinary bar would be dropped inside this row.
    CRect rcDrop(rcA.CenterPoint().x, rcA.top, rcA.CenterPoint().x + 60, rcA.bottom);
    pTop->DockControlBar(&menu, &rcDrop, true, false);
    // The existing row is not split: a and b stay together and the full-row bar goes in front of
    // both, even though it was dropped past the start of a.
    EXPECT_EQ((std::vector<void*>{NULL, &menu, NULL, &a, &b, NULL}), Entries(pTop));
    a.DestroyWindow();
    b.DestroyWindow();
    menu.DestroyWindow();
}

TEST_F(DockBars, DockingAtTheEdgeOfTheFirstEntryChangesNothing)
{
    CDockingTestPane a, b;
    ASSERT_TRUE(a.CreatePane(pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(pFrame, 0x1302));
    CExtDockBar* pLeft = Side(AFX_IDW_DOCKBAR_LEFT);
    pLeft->DockControlBar(&a, NULL, true, false);
    pLeft->DockControlBar(&b, NULL, true, false);
    const std::vector<void*> before = Entries(pLeft);
    // The second argument chooses the edge: true is the inner one, towards the client area, false
    // the outer one. For a left dock bar the outer edge is the front of the array, where this pane
    // already is.
    pLeft->DockControlBarAtEdge(&a, false);
    EXPECT_EQ(before, Entries(pLeft));
    // The second one asked to the inner edge of a left dock bar: the end.
    pLeft->DockControlBarAtEdge(&b, true);
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL, &b, NULL}), Entries(pLeft));
    // At the inner edge of a right dock bar: the front.
    CExtDockBar* pRight = Side(AFX_IDW_DOCKBAR_RIGHT);
    // The pane is still docked on the left. The call moves it, and the left array loses its entry
    // and that row's NULL without a separate removal.
    pRight->DockControlBarAtEdge(&b, true);
    EXPECT_EQ((std::vector<void*>{NULL, &b, NULL}), Entries(pRight));
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL}), Entries(pLeft));
    pRight->DockControlBarAtEdge(&a, true);
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL, &b, NULL}), Entries(pRight));
    EXPECT_EQ((std::vector<void*>{NULL}), Entries(pLeft));
    // At the outer edge of a right dock bar: joins the last row.
    CDockingTestPane c;
    ASSERT_TRUE(c.CreatePane(pFrame, 0x1303));
    // Unlike the inner edge, which opened a new row for pane a, this puts the pane into the
    // existing last row: {b} becomes {b, c} with no NULL between them.
    pRight->DockControlBarAtEdge(&c, false);
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL, &b, &c, NULL}), Entries(pRight));
    EXPECT_EQ(pRight, c.m_pDockBar);
    // The framework's dock context uses this id as the side to return to when a floating bar is
    // docked again, so docking has to record it.
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_RIGHT, c.m_pDockContext->m_uMRUDockID);
    a.DestroyWindow();
    b.DestroyWindow();
    c.DestroyWindow();
}

TEST_F(DockBars, DestroyingADockBarLeavesItsBarsAliveInTheFrame)
{
    CDockingTestToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(pFrame, 0x1201, 3));
    // The last argument asks for the ring dock bar to be created if there is none. The test
    // destroys this one, so the frame's four outer dock bars stay intact.
    CExtDockBar* pRing = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    ASSERT_NE(nullptr, pRing);
    pRing->DockControlBar(&bar, NULL, true, false);
    ASSERT_EQ(pRing->m_hWnd, ::GetParent(bar.m_hWnd));
    pRing->DestroyWindow();
    PumpPending();
    // Windows destroys child windows together with their parent, so the bar survives only if it
    // was given to the frame before the dock bar's window went away.
    ASSERT_TRUE(::IsWindow(bar.m_hWnd));
    EXPECT_EQ(pFrame->m_hWnd, ::GetParent(bar.m_hWnd));
    // A back pointer left in place would refer to a dock bar that no longer exists.
    EXPECT_EQ(nullptr, bar.m_pDockBar);
    bar.DestroyWindow();
}

} // namespace
