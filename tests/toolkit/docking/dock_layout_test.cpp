// The docked layout: a pane on each side takes an exact strip; toolbar rows
// shrink from the far end before wrapping, share the tallest height and
// keep a full-row bar alone; a ring pane never wraps; a right-to-left
// frame's right dock bar takes the left strip; extra row length goes to the
// panes pixel by pixel. The same inside a WS_CHILD frame.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"

#include <memory>

using namespace dockingtest;

namespace {

// One parameter set: the side to dock at and the picture file to write. The name is used only by
// the top-level run.
struct SideCase {
    UINT nDockBarID;
    const wchar_t* pszPicture;
};

// The strip a pane of the given depth takes along a side of the client area.
CRect ExpectedStrip(UINT nSide, const CRect& rcClient, int nDepth)
{
    // Expects the frame to hold no other docked bars, so a strip runs the full length of its side.
    // With a 640 by 480 client area and a depth of 150, the right side gives (490, 0, 640, 480).
    // Any id other than the first three is taken as the right side.
    switch (nSide) {
    case AFX_IDW_DOCKBAR_TOP: return CRect(0, 0, rcClient.right, nDepth);
    case AFX_IDW_DOCKBAR_BOTTOM: return CRect(0, rcClient.bottom - nDepth, rcClient.right, rcClient.bottom);
    case AFX_IDW_DOCKBAR_LEFT: return CRect(0, 0, nDepth, rcClient.bottom);
    default: return CRect(rcClient.right - nDepth, 0, rcClient.right, rcClient.bottom);
    }
}

class PaneOnEachSide : public ::testing::TestWithParam<SideCase> {};

std::string SideName(const ::testing::TestParamInfo<SideCase>& info)
{
    // Ordered by the numeric AFX ids, which differs from the order of the cases in the
    // instantiation below. The right side's id minus the top one is 2, which picks "Right". The
    // names end up in the test names, so they must be unique and free of punctuation.
    static const char* const names[] = {"Top", "Left", "Right", "Bottom"};
    return names[info.param.nDockBarID - AFX_IDW_DOCKBAR_TOP];
}

// Shared by the top-level and the child-frame test. An ASSERT in here leaves only this function
// and not the calling test, so callers should do nothing afterwards that relies on its success.
void CheckPaneOnSide(CDockingTestFrame* pFrame, const SideCase& c, bool bPicture)
{
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0x1301, L"Tasks"));
    // The pane goes into the first ring, which is created on demand, and not into the outer dock
    // bar; this is why the outer one is expected to stay collapsed below.
    CExtDockBar* pRing = CExtDockBar::FindRingDockBar(pFrame, 1, c.nDockBarID, true);
    ASSERT_NE(nullptr, pRing);
    pRing->DockControlBar(&pane, NULL, true, false);
    pFrame->LayoutNow();
    const bool bHorz = c.nDockBarID == AFX_IDW_DOCKBAR_TOP || c.nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
    // The depth is measured across the side: height for top and bottom, width for left and right.
    // It is 150 unless the pane's minimum is larger. The casts give std::max two arguments of the
    // same type.
    const int nDepth = bHorz ? std::max(150, (int)pane.GetMinHeight()) : std::max(150, (int)pane.GetMinWidth());
    const CRect rcClient = FrameClient(pFrame);
    const CRect rcStrip = ExpectedStrip(c.nDockBarID, rcClient, nDepth);
    EXPECT_EQ(rcStrip, RectInFrame(&pane, pFrame));
    // The ring dock bar has the same rectangle as its only pane, so it adds no border or gap of
    // its own.
    EXPECT_EQ(rcStrip, RectInFrame(pRing, pFrame));
    // The outer dock bar of the side holds nothing and takes no room.
    CExtDockBar* pOuter = OuterDockBar(pFrame, c.nDockBarID);
    const CRect rcOuter = RectInFrame(pOuter, pFrame);
    EXPECT_EQ(0, bHorz ? rcOuter.Height() : rcOuter.Width());
    // The pane's docked size for the side is what it shows.
    EXPECT_EQ(rcStrip.Size(), bHorz ? pane.m_sizeDockedH : pane.m_sizeDockedV);
    // The child edit fills the client area.
    CRect rcClientPane, rcEdit;
    pane.GetClientRect(&rcClientPane);
    pane.m_wndEdit.GetWindowRect(&rcEdit);
    pane.ScreenToClient(&rcEdit);
    EXPECT_EQ(rcClientPane, rcEdit);
    // Both tests run through the same picture names; writing at the top level only keeps the
    // child-frame run from overwriting the files.
    if (bPicture) {
        EXPECT_TRUE(WriteDockingPicture(c.pszPicture, pFrame));
    }
    pane.DestroyWindow();
}

TEST_P(PaneOnEachSide, TakesItsExactStripAtTheTopLevel)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CheckPaneOnSide(frame.pFrame, GetParam(), true);
}

TEST_P(PaneOnEachSide, TakesItsExactStripInAChildFrame)
{
    // The expected strips are unchanged, because positions are compared in the frame's client
    // coordinates and do not depend on where the frame sits in its parent.
    ChildFrameHost host;
    ASSERT_TRUE(host.Create());
    CheckPaneOnSide(host.pFrame, GetParam(), false);
}

// SideName supplies the last part of the test names, for example
// TakesItsExactStripAtTheTopLevel/Top.
INSTANTIATE_TEST_SUITE_P(Sides, PaneOnEachSide,
                         ::testing::Values(SideCase{AFX_IDW_DOCKBAR_TOP, L"docked-top.png"},
                                           SideCase{AFX_IDW_DOCKBAR_BOTTOM, L"docked-bottom.png"},
                                           SideCase{AFX_IDW_DOCKBAR_LEFT, L"docked-left.png"},
                                           SideCase{AFX_IDW_DOCKBAR_RIGHT, L"docked-right.png"}),
                         SideName);

// Supplies a frame of known width and toolbars that live as long as the test. Add creates a
// toolbar, and OneRow puts the given ones side by side and lays the frame out, so options such as
// m_nMinButtons or m_bTracked have to be set between the two calls.
class ToolbarRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 640 pixels of client width.
        frame.pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, frame.pFrame);
        pTop = OuterDockBar(frame.pFrame, AFX_IDW_DOCKBAR_TOP);
    }
    CDockingTestToolBar* Add(int nButtons, UINT nID)
    {
        // Held by unique_ptr, so the raw pointers handed to the tests stay valid when the vector
        // grows.
        bars.emplace_back(new CDockingTestToolBar);
        CDockingTestToolBar* pBar = bars.back().get();
        // EXPECT and not ASSERT, because the fatal form can only be used in functions returning
        // void.
        EXPECT_TRUE(pBar->CreateToolBar(frame.pFrame, nID, nButtons));
        return pBar;
    }
    // Puts the bars into one row of the top dock bar, in this order.
    void OneRow(std::initializer_list<CDockingTestToolBar*> row)
    {
        // Docking comes first so that the toolbars become children of the dock bar with their back
        // pointers set; this gives each a row of its own. Only then is the array rewritten as
        // {NULL, bars, NULL}, which changes the rows and nothing else.
        for (CDockingTestToolBar* p : row)
            pTop->DockControlBar(p, NULL, true, false);
        pTop->m_arrBars.RemoveAll();
        pTop->m_arrBars.Add(NULL);
        for (CDockingTestToolBar* p : row)
            pTop->m_arrBars.Add(p);
        pTop->m_arrBars.Add(NULL);
        frame->LayoutNow();
    }
    void TearDown() override
    {
        // Runs while the frame still exists, so the toolbars' windows go before their parent's.
        // The null check passes over toolbars whose window was not created.
        for (auto& p : bars)
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
    }

    // Declared before the toolbars on purpose: members are destroyed in reverse order, so the
    // toolbar objects go first and the frame last.
    FrameHolder frame;
    CExtDockBar* pTop = NULL;
    std::vector<std::unique_ptr<CDockingTestToolBar>> bars;
};

TEST_F(ToolbarRows, ARowThatFitsKeepsEveryToolbarsOwnSize)
{
    CDockingTestToolBar* a = Add(4, 0x1201);
    CDockingTestToolBar* b = Add(6, 0x1202);
    OneRow({a, b});
    // SizeForLine gives the size for all buttons on one line, which is what a row with room to
    // spare should leave untouched.
    const CSize sa = a->SizeForLine(4, true), sb = b->SizeForLine(6, true);
    EXPECT_EQ(CRect(0, 0, sa.cx, sa.cy), RectInFrame(a, frame.pFrame));
    EXPECT_EQ(CRect(sa.cx, 0, sa.cx + sb.cx, sb.cy), RectInFrame(b, frame.pFrame));
    // The dock bar is as deep as its row.
    EXPECT_EQ(CRect(0, 0, FrameClient(frame.pFrame).right, sa.cy), RectInFrame(pTop, frame.pFrame));
}

TEST_F(ToolbarRows, ARowTooLongShrinksFromTheFarEndBeforeWrapping)
{
    // 3 x 234 = 702 pixels in the client width: the last one gives the rest.
    CDockingTestToolBar* a = Add(10, 0x1201);
    CDockingTestToolBar* b = Add(10, 0x1202);
    CDockingTestToolBar* c = Add(10, 0x1203);
    OneRow({a, b, c});
    const int w = a->SizeForLine(10, true).cx, h = a->SizeForLine(10, true).cy;
    // Fixes the premise of the arithmetic: if the toolbar's metrics change, the test stops here
    // and not at a confusing rectangle further down.
    ASSERT_EQ(234, w);
    EXPECT_EQ(CRect(0, 0, w, h), RectInFrame(a, frame.pFrame));
    EXPECT_EQ(CRect(w, 0, 2 * w, h), RectInFrame(b, frame.pFrame));
    const int nE = FrameClient(frame.pFrame).right;
    // Makes sure the row really is too long; otherwise the test would pass without any shrinking.
    ASSERT_LT(nE, 3 * w);
    // The first two keep 234 pixels each, 468 together, so in a 640 pixel client area the last one
    // is left with 172 of its 234.
    EXPECT_EQ(CRect(2 * w, 0, nE, h), RectInFrame(c, frame.pFrame));
    EXPECT_EQ((std::vector<void*>{NULL, a, b, c, NULL}), Entries(pTop));
    EXPECT_TRUE(WriteDockingPicture(L"toolbar-row-shrunk.png", frame.pFrame));
}

TEST_F(ToolbarRows, WhenShrinkingIsNotEnoughTheLastToolbarWraps)
{
    std::vector<CDockingTestToolBar*> row;
    for (UINT i = 0; i < 4; i++) {
        row.push_back(Add(10, 0x1201 + i));
        // A high minimum limits how far each toolbar can give way, so that shrinking alone cannot
        // make room for all four.
        row.back()->m_nMinButtons = 8;
    }
    OneRow({row[0], row[1], row[2], row[3]});
    const int nE = FrameClient(frame.pFrame).right;
    const int w = 234, h = row[0]->SizeForLine(10, true).cy;
    // Three fit when the far ones shrink toward their minimum, the last
    // one first (as far as it can); the fourth starts the second row.
    const CRect rcB = RectInFrame(row[1], frame.pFrame), rcC = RectInFrame(row[2], frame.pFrame);
    const int nMinC = rcC.Width();
    EXPECT_EQ(CRect(0, 0, w, h), RectInFrame(row[0], frame.pFrame));
    EXPECT_EQ(CRect(w, 0, rcC.left, h), rcB);
    EXPECT_EQ(CRect(rcC.left, 0, nE, h), rcC);
    EXPECT_LT(rcB.Width(), w);
    // Shows that the third toolbar gave all it could before the second lost anything. The minimum
    // width is for the client part, so the non-client width is added before comparing with the
    // window.
    EXPECT_LE(nMinC, NonClientSize(row[2]).cx + row[2]->GetMinWidth());
    // What the two gave up together equals the overrun exactly: 702 - 640 = 62 pixels. The first
    // row therefore ends at the client edge, with neither a gap nor an overlap.
    EXPECT_EQ(3 * w - nE, (w - rcB.Width()) + (w - rcC.Width()));
    // Once on a row of its own the fourth toolbar has room again and returns to its full 234
    // pixels.
    EXPECT_EQ(CRect(0, h, w, 2 * h), RectInFrame(row[3], frame.pFrame));
    // The array keeps the one row: the wrap is the layout's.
    EXPECT_EQ((std::vector<void*>{NULL, row[0], row[1], row[2], row[3], NULL}), Entries(pTop));
    EXPECT_EQ(2 * h, RectInFrame(pTop, frame.pFrame).Height());
    EXPECT_TRUE(WriteDockingPicture(L"toolbar-rows-wrapped.png", frame.pFrame));
}

TEST_F(ToolbarRows, TrackedToolbarsOfOneRowShareTheTallerHeight)
{
    CDockingTestToolBar* a = Add(3, 0x1201);
    CDockingTestToolBar* b = Add(3, 0x1202);
    a->m_bTracked = b->m_bTracked = true;
    b->m_nButtonDepth = 40;
    OneRow({a, b});
    // The first toolbar has the default depth and would be 27 high by itself, as the next test
    // shows. Here it is stretched to the 44 that its neighbour needs for a button depth of 40.
    EXPECT_EQ(44, RectInFrame(a, frame.pFrame).Height());
    EXPECT_EQ(44, RectInFrame(b, frame.pFrame).Height());
}

TEST_F(ToolbarRows, ASingleTrackedToolbarKeepsItsOwnHeight)
{
    CDockingTestToolBar* a = Add(3, 0x1201);
    a->m_bTracked = true;
    OneRow({a});
    // The counterpart of the test above: with no taller neighbour, tracking alone does not change
    // the height.
    EXPECT_EQ(27, RectInFrame(a, frame.pFrame).Height());
}

TEST_F(ToolbarRows, AFullRowBarTakesTheWholeRowAlone)
{
    CDockingTestToolBar* menu = Add(5, 0x1201);
    menu->m_bFullRow = true;
    CDockingTestToolBar* a = Add(3, 0x1202);
    pTop->DockControlBar(menu, NULL, true, false);
    pTop->DockControlBar(a, NULL, true, false);
    frame->LayoutNow();
    EXPECT_EQ((std::vector<void*>{NULL, menu, NULL, a, NULL}), Entries(pTop));
    // The width is the client area's and not that of its five buttons; the height remains that of
    // an ordinary toolbar.
    EXPECT_EQ(CRect(0, 0, FrameClient(frame.pFrame).right, 27), RectInFrame(menu, frame.pFrame));
    // Begins where the menu bar's 27 pixels end and keeps its own width, so filling the row is
    // limited to the full-row bar.
    EXPECT_EQ(CRect(0, 27, a->SizeForLine(3, true).cx, 54), RectInFrame(a, frame.pFrame));
}

TEST(RingLayout, TwoPanesOfARowShareItsLengthWithoutWrapping)
{
    FrameHolder frame(NewTopLevelFrame(CRect(100, 80, 604, 400)));
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a, b;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302));
    CExtDockBar* pTop1 = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    pTop1->DockControlBar(&a, NULL, true, false);
    pTop1->DockControlBar(&b, NULL, true, false);
    // As with the toolbars, docking made two rows, and the array is rewritten so that both panes
    // stand in one.
    pTop1->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)NULL})
        pTop1->m_arrBars.Add(p);
    frame->LayoutNow();
    const int nE = FrameClient(frame.pFrame).right;
    EXPECT_EQ((std::vector<void*>{NULL, &a, &b, NULL}), Entries(pTop1));
    // The extra length is handed out a pixel at a time from the first pane.
    EXPECT_EQ(CRect(0, 0, (nE + 1) / 2, 150), RectInFrame(&a, frame.pFrame));
    EXPECT_EQ(CRect((nE + 1) / 2, 0, nE, 150), RectInFrame(&b, frame.pFrame));
    a.DestroyWindow();
    b.DestroyWindow();
}

TEST(RingLayout, APaneThatNoLongerFitsStartsANewRow)
{
    FrameHolder frame(NewTopLevelFrame(CRect(100, 80, 500, 400)));
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a, b;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302));
    CExtDockBar* pTop1 = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    pTop1->DockControlBar(&a, NULL, true, false);
    pTop1->DockControlBar(&b, NULL, true, false);
    pTop1->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)NULL})
        pTop1->m_arrBars.Add(p);
    // Set after docking and before the layout, so the layout finds 300 + 300 = 600 pixels wanted
    // in a client area of about 400.
    a.m_sizeDockedH.cx = b.m_sizeDockedH.cx = 300;
    frame->LayoutNow();
    const int nE = FrameClient(frame.pFrame).right;
    // The array itself gains a NULL between the panes, unlike a wrapped toolbar row, whose entries
    // stay as they were. The new row therefore remains in the array after this layout.
    EXPECT_EQ((std::vector<void*>{NULL, &a, NULL, &b, NULL}), Entries(pTop1));
    // Alone in its row, the pane is widened beyond the 300 it asked for and fills the whole
    // length.
    EXPECT_EQ(CRect(0, 0, nE, 150), RectInFrame(&a, frame.pFrame));
    EXPECT_EQ(CRect(0, 150, nE, 300), RectInFrame(&b, frame.pFrame));
    a.DestroyWindow();
    b.DestroyWindow();
}

TEST(RingLayout, GrowingTheFrameHandsPixelsOutOneByOneFromTheFirstPane)
{
    FrameHolder frame(NewTopLevelFrame(CRect(100, 80, 804, 480)));
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a, b, c;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302));
    ASSERT_TRUE(c.CreatePane(frame.pFrame, 0x1303));
    CExtDockBar* pTop1 = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    for (CDockingTestPane* p : {&a, &b, &c})
        pTop1->DockControlBar(p, NULL, true, false);
    pTop1->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)&c, (void*)NULL})
        pTop1->m_arrBars.Add(p);
    frame->LayoutNow();
    const int nE = FrameClient(frame.pFrame).right;
    // The lengths must add up to the client width before growing, or the five extra pixels could
    // not be told apart from space that was unused earlier.
    ASSERT_EQ(nE, a.m_sizeDockedH.cx + b.m_sizeDockedH.cx + c.m_sizeDockedH.cx);
    const LONG la = a.m_sizeDockedH.cx, lb = b.m_sizeDockedH.cx, lc = c.m_sizeDockedH.cx;
    // Five more pixels: 2, 2, 1 from the first pane on.
    CRect rcFrame;
    frame->GetWindowRect(&rcFrame);
    frame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + 5, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->LayoutNow();
    EXPECT_EQ(la + 2, a.m_sizeDockedH.cx);
    EXPECT_EQ(lb + 2, b.m_sizeDockedH.cx);
    EXPECT_EQ(lc + 1, c.m_sizeDockedH.cx);
    // The last pane starts after the first two and the 2 + 2 pixels they gained, and ends at the
    // new client edge.
    EXPECT_EQ(CRect(la + lb + 4, 0, nE + 5, 150), RectInFrame(&c, frame.pFrame));
    // A pane at its minimum gets nothing more when the frame grows again.
    const int nMinA = a.GetMinWidth();
    // Written straight into the stored size, which is where the next layout starts from. The other
    // two panes then have to take both the new pixels and those freed here.
    a.m_sizeDockedH.cx = nMinA;
    // Measured from the original rectangle, so this adds 15 pixels to the frame as it is now, not
    // 20.
    frame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + 20, rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->LayoutNow();
    EXPECT_EQ(nMinA, a.m_sizeDockedH.cx);
    // The row is still filled completely: holding one pane at its minimum must not leave a gap at
    // the end.
    EXPECT_EQ(FrameClient(frame.pFrame).right, a.m_sizeDockedH.cx + b.m_sizeDockedH.cx + c.m_sizeDockedH.cx);
    a.DestroyWindow();
    b.DestroyWindow();
    c.DestroyWindow();
}

TEST(RingLayout, ARightToLeftFramesRightDockBarTakesTheLeftStrip)
{
    CDockingTestFrame* pFrame = new CDockingTestFrame;
    // Created by hand to pass the mirrored layout style. The steps that follow, enabling docking
    // and showing the frame, are therefore done here as well.
    ASSERT_TRUE(pFrame->CreateEx(WS_EX_LAYOUTRTL, NULL, L"Rtl", WS_POPUP | WS_CLIPCHILDREN, CRect(100, 80, 500, 400),
                                 NULL, 0));
    FrameHolder frame(pFrame);
    ASSERT_TRUE(CExtControlBar::FrameEnableDocking(pFrame, CBRS_ALIGN_ANY, true));
    pFrame->ShowWindow(SW_SHOWNA);
    CDockingTestPane pane;
    ASSERT_TRUE(pane.CreatePane(pFrame, 0x1301));
    CExtDockBar* pRight1 = CExtDockBar::FindRingDockBar(pFrame, 1, AFX_IDW_DOCKBAR_RIGHT, true);
    pRight1->DockControlBar(&pane, NULL, true, false);
    pFrame->LayoutNow();
    // Client coordinates of a mirrored window run from the right: the
    // client area's left strip lies at the right of the screen, where a
    // right-to-left reader expects the right dock bar.
    CRect rcPane, rcFrame;
    pane.GetWindowRect(&rcPane);
    pFrame->GetWindowRect(&rcFrame);
    // Compared in screen coordinates, because client coordinates are mirrored and would give a
    // small x for this pane whichever side of the screen it is on.
    EXPECT_GT(rcPane.left, rcFrame.CenterPoint().x);
    EXPECT_EQ(150, rcPane.Width());
    EXPECT_EQ(FrameClient(pFrame).Height(), rcPane.Height());
    pane.DestroyWindow();
}

} // namespace

namespace {

TEST(RingLayout, HidingOneOfThreePanesGivesItsLengthToTheOthers)
{
    FrameHolder frame(NewTopLevelFrame(CRect(100, 80, 804, 480)));
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a, b, c;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    ASSERT_TRUE(b.CreatePane(frame.pFrame, 0x1302));
    ASSERT_TRUE(c.CreatePane(frame.pFrame, 0x1303));
    CExtDockBar* pTop1 = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
    for (CDockingTestPane* p : {&a, &b, &c})
        pTop1->DockControlBar(p, NULL, true, false);
    pTop1->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)&c, (void*)NULL})
        pTop1->m_arrBars.Add(p);
    frame->LayoutNow();
    const int nE = FrameClient(frame.pFrame).right;
    // The lengths before hiding are kept to check both that the neighbours grew and that they came
    // back afterwards.
    const LONG la = a.m_sizeDockedH.cx, lb = b.m_sizeDockedH.cx, lc = c.m_sizeDockedH.cx;
    // The pane is hidden, not undocked: its entry stays in the array, which is how it can return
    // to the place between the others.
    frame->ShowControlBar(&b, FALSE, FALSE);
    frame->LayoutNow();
    // The hidden pane's length is left out of the sum, so the two visible ones fill the row by
    // themselves.
    EXPECT_EQ(nE, a.m_sizeDockedH.cx + c.m_sizeDockedH.cx);
    EXPECT_GT(a.m_sizeDockedH.cx, la);
    EXPECT_GT(c.m_sizeDockedH.cx, lc);
    EXPECT_EQ(CRect(a.m_sizeDockedH.cx, 0, nE, 150), RectInFrame(&c, frame.pFrame));
    frame->ShowControlBar(&b, TRUE, FALSE);
    frame->LayoutNow();
    // Shown again, the pane takes its length back from the other two, so
    // the row keeps all three.
    EXPECT_EQ((std::vector<void*>{NULL, &a, &b, &c, NULL}), Entries(pTop1));
    // The shown pane gets its earlier length back exactly; it is the neighbours that have to
    // adjust.
    EXPECT_EQ(lb, b.m_sizeDockedH.cx);
    EXPECT_EQ(nE, a.m_sizeDockedH.cx + b.m_sizeDockedH.cx + c.m_sizeDockedH.cx);
    // Lengths are shared out in whole pixels, so after giving and taking back a neighbour may be
    // one pixel off. The sum checked above still has to match exactly.
    EXPECT_NEAR(la, a.m_sizeDockedH.cx, 1);
    EXPECT_NEAR(lc, c.m_sizeDockedH.cx, 1);
    a.DestroyWindow();
    b.DestroyWindow();
    c.DestroyWindow();
}

} // namespace
