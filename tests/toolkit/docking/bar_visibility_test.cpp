// A pane hidden and shown again in a row of three: its length comes back
// from the other two one pixel at a time, never below their minima. The
// caption flash alternates highlighted and normal ticks and then stops its
// timer; reposition notifications reach every bar of the frame; the frame's
// bars are collected by kind, visibility and side.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "AfxStatusBar.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"

#include <vector>

using namespace dockingtest;

namespace {

// A pane that records the phase of every flash repaint.
class CFlashRecordingPane : public CDockingTestPane {
public:
    // One entry for each repaint, in order, true when that repaint came in the highlighted phase,
    // so a test can compare a whole flash with one list.
    std::vector<bool> m_arrPhases;
    void RepaintFlashingCaption() override
    {
        // The phase is read at the moment of the repaint and before the base class runs, so the
        // flag must already hold the new phase when the repaint is asked for.
        m_arrPhases.push_back((m_nFlashFlags & flashHighlightedPhase) != 0);
        CDockingTestPane::RepaintFlashingCaption();
    }
};

// A pane whose caption update asks for another update of itself.
class CReenteringPane : public CDockingTestPane {
public:
    // Counts the updates that really reach this pane; the test resets it after layout, as docking
    // may already have caused some.
    int m_nUpdates = 0;
    bool m_bInnerAnswer = false;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisable) override
    {
        m_nUpdates++;
        // Only the first update asks again. If the nested call did get through, the count would
        // end at 2 instead of the recursion running without end.
        if (m_nUpdates == 1)
            m_bInnerAnswer = DoUpdateCmdUI(this, false);
        CDockingTestPane::OnUpdateCmdUI(pTarget, bDisable);
    }
};

// Three panes in one row of the first top ring.
struct ThreePanes {
    // Declared before the panes, so it is destroyed after them; the destructor below has by then
    // closed the panes' windows.
    FrameHolder frame{NewTopLevelFrame(CRect(100, 80, 804, 480))};
    CDockingTestPane a, b, c;
    CExtDockBar* pTop1 = NULL;
    // The right edge of the frame's client area, which is the length the row of panes has to fill.
    int nE = 0;

    // Answers false instead of asserting, because gtest's fatal assertions need a function
    // returning void. Each test wraps the call in ASSERT_TRUE.
    bool Create()
    {
        if (frame.pFrame == NULL || !a.CreatePane(frame.pFrame, 0x1301) || !b.CreatePane(frame.pFrame, 0x1302) ||
            !c.CreatePane(frame.pFrame, 0x1303))
            return false;
        pTop1 = CExtDockBar::FindRingDockBar(frame.pFrame, 1, AFX_IDW_DOCKBAR_TOP, true);
        for (CDockingTestPane* p : {&a, &b, &c})
            pTop1->DockControlBar(p, NULL, true, false);
        // The entries are rewritten by hand, so the result does not depend on the rows the three
        // dock calls made. A NULL entry ends a row: NULL, a, b, c, NULL is a single row of three.
        pTop1->m_arrBars.RemoveAll();
        for (void* p : {(void*)NULL, (void*)&a, (void*)&b, (void*)&c, (void*)NULL})
            pTop1->m_arrBars.Add(p);
        frame->LayoutNow();
        // Read after the layout, when the panes have their docked lengths.
        nE = FrameClient(frame.pFrame).right;
        return true;
    }
    ~ThreePanes()
    {
        // Also runs when Create failed half way, so a pane may have no window yet.
        for (CDockingTestPane* p : {&a, &b, &c})
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
    }
};

// The length is taken in turns of one pixel, starting with the first pane. If b is 235 long, a
// gives 118 and c gives 117, and a and c together shrink by exactly 235.
TEST(BarRowSpace, ShowingAHiddenPaneTakesItsLengthFromTheOthersPixelByPixel)
{
    ThreePanes t;
    ASSERT_TRUE(t.Create());
    // Read before hiding, since b has to come back with this length.
    const LONG lb = t.b.m_sizeDockedH.cx;
    t.frame->ShowControlBar(&t.b, FALSE, FALSE);
    t.frame->LayoutNow();
    // With b hidden these two fill the whole row; they are the starting point for measuring what
    // each gives back.
    const LONG la = t.a.m_sizeDockedH.cx, lc = t.c.m_sizeDockedH.cx;
    ASSERT_EQ(t.nE, la + lc);
    // Shown: the other two have given the length before the row is laid out.
    t.frame->ShowControlBar(&t.b, TRUE, FALSE);
    EXPECT_EQ(lb, t.b.m_sizeDockedH.cx);
    EXPECT_EQ(lb, (la - t.a.m_sizeDockedH.cx) + (lc - t.c.m_sizeDockedH.cx));
    // An odd pixel falls on a, the first to give: for a length of 7, a gives (7 + 1) / 2 = 4 and c
    // gives 7 / 2 = 3.
    EXPECT_EQ((lb + 1) / 2, la - t.a.m_sizeDockedH.cx);
    EXPECT_EQ(lb / 2, lc - t.c.m_sizeDockedH.cx);
    t.frame->LayoutNow();
    EXPECT_EQ((std::vector<void*>{NULL, &t.a, &t.b, &t.c, NULL}), Entries(t.pTop1));
    // c starts where a and b end and still reaches the end of the row, so the exchange leaves
    // neither a gap nor an overlap.
    EXPECT_EQ(CRect(t.a.m_sizeDockedH.cx + lb, 0, t.nE, 150), RectInFrame(&t.c, t.frame.pFrame));
}

// Here a can give 3 pixels and c none, which is less than b wants. The giving has to stop at the
// minima instead of going on until b's length is reached.
TEST(BarRowSpace, NoPaneGoesBelowItsMinimalLength)
{
    ThreePanes t;
    ASSERT_TRUE(t.Create());
    const LONG lb = t.b.m_sizeDockedH.cx;
    t.frame->ShowControlBar(&t.b, FALSE, FALSE);
    t.frame->LayoutNow();
    const LONG minA = t.a.GetMinWidth(), minC = t.c.GetMinWidth();
    // Guards the test itself: b must want more than the 3 pixels on offer. With a length of 2, a
    // would stop at its minimum plus 1 and the check below would fail for the wrong reason.
    ASSERT_GT(lb, 10);
    // The lengths are set directly and no longer add up to the row. Once both are at their minima,
    // b must end with nE - minA - minC.
    t.a.m_sizeDockedH.cx = minA + 3;
    t.c.m_sizeDockedH.cx = minC;
    t.frame->ShowControlBar(&t.b, TRUE, FALSE);
    EXPECT_EQ(minA, t.a.m_sizeDockedH.cx);
    EXPECT_EQ(minC, t.c.m_sizeDockedH.cx);
    // The row's layout hands the length left over to the shown pane.
    EXPECT_EQ(t.nE, t.a.m_sizeDockedH.cx + t.b.m_sizeDockedH.cx + t.c.m_sizeDockedH.cx);
}

// With no neighbour to give length, hiding and showing must still work. Only the height is
// compared, because the length is not what this test is about.
TEST(BarRowSpace, AloneInItsRowAPaneTakesNothing)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    frame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame->LayoutNow();
    const CSize size = a.m_sizeDockedH;
    frame->ShowControlBar(&a, FALSE, FALSE);
    frame->LayoutNow();
    frame->ShowControlBar(&a, TRUE, FALSE);
    frame->LayoutNow();
    EXPECT_EQ(size.cy, a.m_sizeDockedH.cy);
    EXPECT_TRUE(a.IsVisible());
    a.DestroyWindow();
}

// Each step is one highlighted and one normal tick, so 3 steps make 6 repaints, starting
// highlighted.
TEST(BarCaptionFlash, ThreeStepsGiveSixAlternatingTicksThenNoTimer)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CFlashRecordingPane pane;
    ASSERT_TRUE(pane.CreatePane(frame.pFrame, 0x1301));
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    frame->LayoutNow();
    ASSERT_TRUE(pane.FlashCaption(3, 250));
    // Starts as true so that the false expected below must have been written by the query. The
    // flash is running by then, but its first tick is still to come.
    bool bPhase = true;
    EXPECT_TRUE(pane.QueryCaptionFlash(bPhase));
    EXPECT_FALSE(bPhase);
    // Six ticks of 250 ms need about 1.5 seconds, well inside the limit. The 600 ms pumped
    // afterwards cover two more periods, so a seventh tick would show up as an extra entry.
    PumpUntil([&] { return pane.m_arrPhases.size() >= 6; }, 4000);
    PumpFor(600);
    EXPECT_EQ((std::vector<bool>{true, false, true, false, true, false}), pane.m_arrPhases);
    EXPECT_FALSE(pane.QueryCaptionFlash(bPhase));
    // The timer is gone: killing it again fails.
    EXPECT_FALSE(::KillTimer(pane.GetSafeHwnd(), 99));
    pane.DestroyWindow();
}

TEST(BarCaptionFlash, ZeroStepsChangeThePhaseOnceAndStartNoTimer)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CFlashRecordingPane pane;
    ASSERT_TRUE(pane.CreatePane(frame.pFrame, 0x1301));
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    frame->LayoutNow();
    // No messages are pumped before the check, so the single highlighted repaint has to happen
    // inside the call itself.
    EXPECT_TRUE(pane.FlashCaption(0, 250));
    EXPECT_EQ((std::vector<bool>{true}), pane.m_arrPhases);
    // KillTimer fails when the window has no timer with that id, which is how the test sees that
    // none was started.
    EXPECT_FALSE(::KillTimer(pane.GetSafeHwnd(), 99));
    // A pane that never got a window refuses to flash.
    CFlashRecordingPane never;
    EXPECT_FALSE(never.FlashCaption(3, 250));
    pane.DestroyWindow();
}

TEST(BarRepositionNotify, EveryBarOfTheFrameKeepsTheReasonUntilItsEnd)
{
    ThreePanes t;
    ASSERT_TRUE(t.Create());
    // Sent through one bar but kept by all three. The third argument begins the reason and the
    // fourth ends it; 0 means that no reason is held.
    t.a.NotifyReposition(&t.a, 2, true, false);
    for (CDockingTestPane* p : {&t.a, &t.b, &t.c})
        EXPECT_EQ(2, p->GetRepositionReason());
    // Another reason neither replaces nor ends the first.
    t.a.NotifyReposition(&t.a, 3, true, false);
    // Ending 3 must not clear the 2 that is held: an end counts only for the reason that was
    // begun.
    t.a.NotifyReposition(&t.a, 3, false, true);
    EXPECT_EQ(2, t.c.GetRepositionReason());
    t.a.NotifyReposition(&t.a, 2, false, true);
    for (CDockingTestPane* p : {&t.a, &t.b, &t.c})
        EXPECT_EQ(0, p->GetRepositionReason());
}

TEST(BarCollectFrameBars, FiltersSelectByKindVisibilityAndSide)
{
    ThreePanes t;
    ASSERT_TRUE(t.Create());
    CArray<CExtControlBar*, CExtControlBar*> arr;
    // Put in beforehand to show that the call empties the array first. The later calls reuse the
    // array and rely on this.
    arr.Add(&t.a);
    // Clearing all the bits of one group leaves nothing to match, whatever the other groups allow.
    // This and the next two calls try it for three groups.
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0xFFF & ~0x7, CPoint(0, 0));
    EXPECT_EQ(0, arr.GetSize());
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0xFFF & ~0x300, CPoint(0, 0));
    EXPECT_EQ(0, arr.GetSize());
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0xFFF & ~0xC00, CPoint(0, 0));
    EXPECT_EQ(0, arr.GetSize());
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0xFFF, CPoint(0, 0));
    ASSERT_EQ(3, arr.GetSize());
    EXPECT_EQ(&t.a, arr[0]);
    EXPECT_EQ(&t.b, arr[1]);
    EXPECT_EQ(&t.c, arr[2]);
    // The bar given first is left out, so 2 of the 3 remain.
    CExtControlBar::CollectFrameBarsImpl(&t.b, t.frame.pFrame, arr, 0xFFF, CPoint(0, 0));
    EXPECT_EQ(2, arr.GetSize());
    t.frame->ShowControlBar(&t.b, FALSE, FALSE);
    t.frame->LayoutNow();
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0x6 | 0x100 | 0x400 | 0x8, CPoint(0, 0));
    ASSERT_EQ(2, arr.GetSize());
    EXPECT_EQ(&t.c, arr[1]);
    // No side bit is set here and b is still found: without side bits the side is not filtered,
    // unlike the three groups tried above.
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0x6 | 0x200 | 0x800, CPoint(0, 0));
    ASSERT_EQ(1, arr.GetSize());
    EXPECT_EQ(&t.b, arr[0]);
    // The same mask as the one that found a and c, but with another side bit; the panes are docked
    // at the top, so none is left.
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0x6 | 0x100 | 0x400 | 0x10, CPoint(0, 0));
    EXPECT_EQ(0, arr.GetSize());
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0x1 | 0x300 | 0xC00, CPoint(0, 0));
    EXPECT_EQ(0, arr.GetSize());
    // The point picks the one bar whose window holds it.
    CRect rcC;
    t.c.GetWindowRect(&rcC);
    // The point is in screen coordinates, like the window rectangle. It counts only with 0x8000,
    // which 0xFFF does not contain, so the (0, 0) of the earlier calls had no effect.
    CExtControlBar::CollectFrameBarsImpl(NULL, t.frame.pFrame, arr, 0x7 | 0x300 | 0xC00 | 0x8000, rcC.CenterPoint());
    ASSERT_EQ(1, arr.GetSize());
    EXPECT_EQ(&t.c, arr[0]);
}

TEST(BarCmdUpdate, AnUpdateAskedForFromInsideItselfAnswersTrueWithoutRecursing)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CReenteringPane pane;
    ASSERT_TRUE(pane.CreatePane(frame.pFrame, 0x1301));
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    frame->LayoutNow();
    // Docking and layout may already have updated the pane. From zero, the next update is the one
    // that asks again.
    pane.m_nUpdates = 0;
    EXPECT_TRUE(CExtControlBar::DoUpdateCmdUI(&pane, false));
    // A count of 1 shows that the inner call returned before it reached the pane's handler.
    EXPECT_EQ(1, pane.m_nUpdates);
    EXPECT_TRUE(pane.m_bInnerAnswer);
    CReenteringPane never;
    EXPECT_FALSE(CExtControlBar::DoUpdateCmdUI(&never, false));
    pane.DestroyWindow();
}

TEST(BarFrameLayout, TheQueryPassAnswersWhatTheFrameLeavesForItsView)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CDockingTestPane a;
    ASSERT_TRUE(a.CreatePane(frame.pFrame, 0x1301));
    frame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame->LayoutNow();
    const CRect rcPane = RectInFrame(&a, frame.pFrame);
    CRect rcQuery(0, 0, 0, 0), rcExpected(0, 0, 0, 0);
    // A query pass only computes the rectangle left over for the pane with the given id; it moves
    // no window.
    CExtControlBar::RepositionBarsEx(frame.pFrame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcQuery, NULL,
                                     TRUE);
    // MFC's own pass with the same arguments supplies the expected rectangle.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcExpected, NULL, TRUE);
    EXPECT_EQ(rcExpected, rcQuery);
    EXPECT_EQ(rcPane.bottom, rcQuery.top);
    EXPECT_EQ(FrameClient(frame.pFrame).bottom, rcQuery.bottom);
    // Not stretched, the query answers the bars' total size.
    CExtControlBar::RepositionBarsEx(frame.pFrame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcQuery, NULL,
                                     FALSE);
    EXPECT_EQ(0, rcQuery.left);
    EXPECT_EQ(0, rcQuery.top);
    EXPECT_EQ(rcPane.Height(), rcQuery.Height());
    a.DestroyWindow();
}

TEST(BarRowMove, ARowMovesAfterALaterRowOrBeforeAnEarlierOne)
{
    ThreePanes t;
    ASSERT_TRUE(t.Create());
    // Three rows of one pane each, with a NULL between the rows and at both ends.
    t.pTop1->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)&t.a, (void*)NULL, (void*)&t.b, (void*)NULL, (void*)&t.c, (void*)NULL})
        t.pTop1->m_arrBars.Add(p);
    // The direction follows from the present order: c's row is later, so a lands behind it. In the
    // second call b's row is earlier, so a lands before it and the first order is back.
    t.a.MoveRowNextTo(&t.c);
    EXPECT_EQ((std::vector<void*>{NULL, &t.b, NULL, &t.c, NULL, &t.a, NULL}), Entries(t.pTop1));
    t.a.MoveRowNextTo(&t.b);
    EXPECT_EQ((std::vector<void*>{NULL, &t.a, NULL, &t.b, NULL, &t.c, NULL}), Entries(t.pTop1));
    t.frame->LayoutNow();
}

TEST(BarStatusPrompt, ACommandShowsItsPromptInTheFramesStatusBar)
{
    FrameHolder frame(NewTopLevelFrame());
    ASSERT_NE(nullptr, frame.pFrame);
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame.pFrame));
    // A single separator pane, whose text is the status bar's message text at index 0.
    static const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    // The profile is tied to the frame's window, which lets the prompt be looked up from the frame
    // and the command id alone.
    ASSERT_TRUE(g_CmdManager->AddProfile(L"StatusPromptTest", frame->GetSafeHwnd()));
    CExtCmdItem* pCmd = g_CmdManager->AllocateCommand(L"StatusPromptTest", 0x5001);
    ASSERT_NE(nullptr, pCmd);
    pCmd->m_sTipStatus = L"Opens the folder";
    CExtControlBar::SetStatusBarPrompt(frame.pFrame, 0x5001);
    EXPECT_EQ(CString(L"Opens the folder"), status.GetPaneText(0));
    // A missing window is ignored.
    CExtControlBar::SetStatusBarPrompt(NULL, 0x5001);
    // The command manager is global; a profile left behind would outlast this frame and be seen by
    // later tests.
    g_CmdManager->RemoveProfile(L"StatusPromptTest", true);
    status.DestroyWindow();
}

} // namespace
