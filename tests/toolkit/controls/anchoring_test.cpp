// The anchoring template: children keep their corners tied to points of the
// client area as the window is resized, the first size becomes the minimum
// tracking size that WM_GETMINMAXINFO answers (never passed on to the base),
// and a child frame shown maximised, as the task tabs are, fills its parent.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsTestSkin.h"
#include "ExtPaintManager.h"
#include "ExtWA.h"
#include "FrameTestSupport.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

namespace {

// A frame whose own procedure records what reaches it, and its window
// rectangle at its first WM_SIZE.
class CRecordingFrame : public CFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is recorded before the base handles it, so it counts even when that handling
        // tears the window down. The list only grows, which lets a test ask at its end about
        // messages that arrived during creation.
        m_messages.push_back(message);
        // The first WM_SIZE can arrive while Create is still running, before a test can call
        // anything on the frame, so the rectangle has to be caught here. It is the outer window
        // rectangle in screen coordinates; m_bSized keeps later resizes from overwriting it.
        if (message == WM_SIZE && !m_bSized) {
            m_bSized = true;
            ::GetWindowRect(m_hWnd, &m_rcFirstSize);
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (UINT m : m_messages)
            n += m == message;
        return n;
    }
    std::vector<UINT> m_messages;
    bool m_bSized = false;
    CRect m_rcFirstSize;
};

// The template sits between the two test classes. This one sees a message before the template
// does, while CRecordingFrame below sees what the template hands on. A message that reached the
// window but is missing from m_messages therefore stopped in the template.
class CAnchoredFrame : public CExtWA<CRecordingFrame> {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The template runs first, so at WM_DESTROY the count shows what its own handling has left
        // in the map.
        LRESULT lResult = CExtWA<CRecordingFrame>::WindowProc(message, wParam, lParam);
        // The message has to be compared before a member is read: WM_NCDESTROY makes the frame
        // delete itself inside the call above, and touching a member after that would read freed
        // memory.
        if (message == WM_DESTROY && m_pnAnchorsAfterDestroy != NULL)
            *m_pnAnchorsAfterDestroy = (int)m_mapAnchors.GetCount();
        return lResult;
    }
    // Frames delete themselves after their window; the test learns it.
    ~CAnchoredFrame() override
    {
        if (m_pbDeleted != NULL)
            *m_pbDeleted = true;
    }
    // Both pointers are optional and refer to locals of a test, which must outlive the frame.
    bool* m_pbDeleted = NULL;
    int* m_pnAnchorsAfterDestroy = NULL;
};

// A popup frame with a client area of the given size (no borders).
CAnchoredFrame* MakeFrame(int cx, int cy, DWORD dwStyle = WS_POPUP)
{
    // The frame lives on the heap because CFrameWnd deletes itself once its window is gone.
    // Callers end it with DestroyWindow and must not use the pointer afterwards.
    CAnchoredFrame* pFrame = new CAnchoredFrame;
    if (!pFrame->Create(NULL, L"anchored", dwStyle, CRect(0, 0, cx, cy))) {
        delete pFrame;
        return NULL;
    }
    return pFrame;
}

HWND MakeChild(HWND hParent, const RECT& rc, UINT nId = 100)
{
    // The edges of rc become a position and a size in the parent's client coordinates. For a
    // WS_CHILD window the menu argument carries the control id. The child is destroyed along with
    // its parent, so the tests need not do it.
    return ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, hParent, (HMENU)(UINT_PTR)nId, ::GetModuleHandleW(NULL), NULL);
}

CRect ChildRect(HWND hParent, HWND hChild)
{
    // Both corners are mapped in one call because of mirrored parents: given two points,
    // MapWindowPoints treats them as a rectangle and swaps left and right where needed, so left
    // stays the smaller value.
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(NULL, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void ResizeClient(CWnd* pFrame, int cx, int cy)
{
    // cx and cy are the outer window size. When the size changes, WM_SIZE is sent before
    // SetWindowPos returns, so a caller can read the children's new positions straight away.
    pFrame->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct AnchorCase {
    const char* name;
    // Anchors are percentages of the client width and height: 0 ties an edge to the left or top,
    // 100 to the right or bottom. A bottom-right of (-1, -1) stands for the top-left anchor again,
    // so the child moves and keeps its size.
    CSize anchorTL, anchorBR;
    CRect rcChild;      // at the first size
    CSize sizeFirst;    // window size at registration (the client lies 2 px inside each edge)
    CSize sizeLater;    // window size after the resize
    CRect rcExpected;   // the child afterwards
};

class Anchoring : public testing::TestWithParam<AnchorCase> {};

// In the first row the window grows by 100 by 60, so the right edge goes from 60 to 160 and the
// bottom from 30 to 90. The odd rows pin the rounding: a 201 wide window has a client width of
// 197, whose half counts as 98 at registration and 99 at layout. The left edge is kept as 80 - 98
// = -18, so it lands on 99 - 18 = 81, and at width 303 (client 299) on 150 - 18 = 132.
const AnchorCase kAnchorCases[] = {
    {"StretchesWithAllEdges", CSize(0, 0), CSize(100, 100), CRect(20, 10, 60, 30), CSize(200, 100), CSize(300, 160),
     CRect(20, 10, 160, 90)},
    {"StretchesWhenShrunk", CSize(0, 0), CSize(100, 100), CRect(20, 10, 180, 90), CSize(200, 100), CSize(150, 120),
     CRect(20, 10, 130, 110)},
    {"MovesWithBottomRight", CSize(100, 100), CSize(-1, -1), CRect(20, 10, 60, 30), CSize(200, 100), CSize(300, 160),
     CRect(120, 70, 160, 90)},
    {"MovesWithBottomRightGiven", CSize(100, 100), CSize(100, 100), CRect(150, 60, 190, 90), CSize(200, 100),
     CSize(260, 140), CRect(210, 100, 250, 130)},
    {"StaysCentred", CSize(50, 0), CSize(50, 0), CRect(80, 10, 120, 30), CSize(200, 100), CSize(300, 100),
     CRect(130, 10, 170, 30)},
    {"StaysPut", CSize(0, 0), CSize(0, 0), CRect(5, 5, 25, 25), CSize(200, 100), CSize(400, 300),
     CRect(5, 5, 25, 25)},
    {"HalfWidthOddRoundsAtLayout", CSize(50, 0), CSize(50, 0), CRect(80, 10, 120, 30), CSize(201, 100),
     CSize(201, 100), CRect(81, 10, 121, 30)},
    {"HalfWidthOddAfterResize", CSize(50, 50), CSize(50, 50), CRect(80, 40, 120, 60), CSize(201, 101),
     CSize(303, 151), CRect(132, 66, 172, 86)},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, Anchoring, testing::ValuesIn(kAnchorCases),
                         [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_P(Anchoring, ChildFollowsItsAnchors)
{
    const AnchorCase& c = GetParam();
    CAnchoredFrame* pFrame = MakeFrame(c.sizeFirst.cx, c.sizeFirst.cy);
    ASSERT_NE(pFrame, nullptr);
    HWND hChild = MakeChild(pFrame->m_hWnd, c.rcChild);
    ASSERT_TRUE(pFrame->AddAnchor(hChild, c.anchorTL, c.anchorBR));
    // Setting the size a window already has sends no WM_SIZE, so the rows with equal sizes ask for
    // the layout directly, with -1, -1 in place of a size.
    if (c.sizeLater == c.sizeFirst)
        pFrame->ArrangeLayout(-1, -1);
    else
        ResizeClient(pFrame, c.sizeLater.cx, c.sizeLater.cy);
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hChild), c.rcExpected);
    pFrame->DestroyWindow();
}

// Counts the position changes that reach a child.
LRESULT CALLBACK CountPosChanging(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwRef)
{
    // The system sends this message for a window that is repositioned even if its rectangle stays
    // the same. A count of zero thus shows that the child was not in the batch at all, which
    // comparing rectangles could not tell.
    if (uMsg == WM_WINDOWPOSCHANGING)
        ++*reinterpret_cast<int*>(dwRef);
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

TEST(AnchoringLayout, UnchangedChildIsLeftOutOfTheBatch)
{
    CAnchoredFrame* pFrame = MakeFrame(200, 100);
    ASSERT_NE(pFrame, nullptr);
    HWND hStill = MakeChild(pFrame->m_hWnd, CRect(5, 5, 25, 25), 101);
    HWND hMoving = MakeChild(pFrame->m_hWnd, CRect(150, 60, 190, 90), 102);
    // The subclass procedure writes through pointers to these locals, so the subclasses are
    // removed before the test ends.
    int nStill = 0, nMoving = 0;
    ::SetWindowSubclass(hStill, CountPosChanging, 1, (DWORD_PTR)&nStill);
    ::SetWindowSubclass(hMoving, CountPosChanging, 1, (DWORD_PTR)&nMoving);
    ASSERT_TRUE(pFrame->AddAnchor(hStill, CSize(0, 0), CSize(0, 0)));
    ASSERT_TRUE(pFrame->AddAnchor(hMoving, CSize(100, 100), CSize(-1, -1)));
    // The window grows by 60 by 30, which takes the moving child's corner from (150, 60) to (210,
    // 90).
    ResizeClient(pFrame, 260, 130);
    EXPECT_EQ(nStill, 0);
    EXPECT_EQ(nMoving, 1);
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hMoving), CRect(210, 90, 250, 120));
    // The same client size again moves nothing.
    pFrame->ArrangeLayout(-1, -1);
    // The layout works out the rectangle the child already has, so the child is left out this
    // time.
    EXPECT_EQ(nMoving, 1);
    ::RemoveWindowSubclass(hStill, CountPosChanging, 1);
    ::RemoveWindowSubclass(hMoving, CountPosChanging, 1);
    pFrame->DestroyWindow();
}

TEST(AnchoringLayout, DestroyedChildIsDropped)
{
    CAnchoredFrame* pFrame = MakeFrame(200, 100);
    ASSERT_NE(pFrame, nullptr);
    HWND hGone = MakeChild(pFrame->m_hWnd, CRect(5, 5, 25, 25), 101);
    HWND hKept = MakeChild(pFrame->m_hWnd, CRect(30, 5, 50, 25), 102);
    ASSERT_TRUE(pFrame->AddAnchor(hGone, CSize(0, 0), CSize(100, 100)));
    ASSERT_TRUE(pFrame->AddAnchor(hKept, CSize(0, 0), CSize(100, 100)));
    // A second registration replaces the first.
    ASSERT_TRUE(pFrame->AddAnchor(hKept, CSize(0, 0), CSize(0, 0)));
    // Three calls leave two entries, since the map holds one entry per child window.
    EXPECT_EQ(pFrame->m_mapAnchors.GetCount(), 2);
    ::DestroyWindow(hGone);
    // The dead child's entry is looked at after a layout has run; the test does not ask for it to
    // vanish at the moment the window dies.
    ResizeClient(pFrame, 300, 200);
    EXPECT_EQ(pFrame->m_mapAnchors.GetCount(), 1);
    // Had the first registration of hKept survived, the growth of 100 by 100 would have stretched
    // it to (30, 5, 150, 125).
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hKept), CRect(30, 5, 50, 25));
    pFrame->DestroyWindow();
}

TEST(AnchoringLayout, RegistrationRefusals)
{
    // This frame never gets a window, so it does not delete itself and can live on the stack.
    CAnchoredFrame unborn;
    HWND hOther = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    EXPECT_FALSE(unborn.AddAnchor(hOther, CSize(0, 0), CSize(0, 0)));

    CAnchoredFrame* pFrame = MakeFrame(200, 100);
    ASSERT_NE(pFrame, nullptr);
    HWND hChild = MakeChild(pFrame->m_hWnd, CRect(5, 5, 25, 25));
    HWND hGrandChild = MakeChild(hChild, CRect(1, 1, 5, 5));
    HWND hDead = MakeChild(pFrame->m_hWnd, CRect(5, 5, 25, 25), 103);
    ::DestroyWindow(hDead);
    // The (-1, -1) shorthand is accepted for the bottom-right anchor but refused for the top-left
    // one, which has nothing to fall back on.
    EXPECT_FALSE(pFrame->AddAnchor(hChild, CSize(-1, -1), CSize(100, 100)));
    // hDead was destroyed after the last window was made, so no later window of this test can have
    // been given its handle value.
    EXPECT_FALSE(pFrame->AddAnchor(hDead, CSize(0, 0), CSize(100, 100)));
    EXPECT_FALSE(pFrame->AddAnchor(NULL, CSize(0, 0), CSize(100, 100)));
    // A window with another parent is refused, and so is a grandchild: an anchored window must be
    // a direct child of the frame.
    EXPECT_FALSE(pFrame->AddAnchor(hOther, CSize(0, 0), CSize(100, 100)));
    EXPECT_FALSE(pFrame->AddAnchor(hGrandChild, CSize(0, 0), CSize(100, 100)));
    // A refused call must leave no entry behind, or the next layout would work on it.
    EXPECT_EQ(pFrame->m_mapAnchors.GetCount(), 0);
    ::DestroyWindow(hOther);
    pFrame->DestroyWindow();
}

TEST(AnchoringLayout, FirstSizeBecomesTheMinimumTrackingSize)
{
    CAnchoredFrame* pFrame = MakeFrame(240, 130, WS_POPUP | WS_THICKFRAME);
    ASSERT_NE(pFrame, nullptr);
    // The recorder measured this rectangle on its own, so the template's minimum is checked
    // against a second source.
    const CRect rcFirst = pFrame->m_rcFirstSize;
    EXPECT_EQ(pFrame->m_nWaFlags & (CAnchoredFrame::waLayoutInitialised | CAnchoredFrame::waMinTrackSet),
              CAnchoredFrame::waLayoutInitialised | CAnchoredFrame::waMinTrackSet);
    EXPECT_EQ(pFrame->m_sizeMinTrack, rcFirst.Size());
    // Growing the window must not raise the minimum: it belongs to the first size, not to the
    // current one.
    ResizeClient(pFrame, 400, 300);
    MINMAXINFO mmi = {};
    // No maximum flag is set yet, so this value has to come back untouched.
    mmi.ptMaxTrackSize = CPoint(5000, 5000);
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y), rcFirst.Size());
    EXPECT_EQ(CPoint(mmi.ptMaxTrackSize), CPoint(5000, 5000));
    // Values set by a derived class are answered too.
    pFrame->m_sizeMaxTrack = CSize(800, 600);
    pFrame->m_ptMaxPosition = CPoint(3, 4);
    pFrame->m_sizeMaxSize = CSize(700, 500);
    // The flags decide which members are answered. The maximised size has no flag of its own here;
    // it is answered with these two set.
    pFrame->m_nWaFlags |= CAnchoredFrame::waMaxTrackSet | CAnchoredFrame::waMaxPositionSet;
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(CPoint(mmi.ptMaxTrackSize), CPoint(800, 600));
    EXPECT_EQ(CPoint(mmi.ptMaxPosition), CPoint(3, 4));
    EXPECT_EQ(CPoint(mmi.ptMaxSize), CPoint(700, 500));
    // The recorder has been counting since creation, so this covers requests the system sent
    // during Create and the resize as well as the two sent here.
    EXPECT_EQ(pFrame->Count(WM_GETMINMAXINFO), 0);
    pFrame->DestroyWindow();
}

// The task tabs' use: a hidden child frame with an empty rectangle, shown
// maximised inside its container.
TEST(AnchoringLayout, ChildFrameShownMaximisedFillsItsParent)
{
    HWND hContainer = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_CLIPCHILDREN, 50, 50, 320, 210, NULL, NULL,
                                        NULL, NULL);
    ASSERT_NE(hContainer, (HWND)NULL);
    // FromHandle gives a temporary object that MFC may drop at idle time. It is used for Create
    // alone, before messages are pumped.
    CWnd* pContainer = CWnd::FromHandle(hContainer);
    CAnchoredFrame* pTab = new CAnchoredFrame;
    bool bDeleted = false;
    pTab->m_pbDeleted = &bDeleted;
    ASSERT_TRUE(pTab->Create(NULL, L"tab", WS_CHILD, CRect(0, 0, 0, 0), pContainer));
    pTab->ShowWindow(SW_SHOWMAXIMIZED);
    controlstest::PumpPending();
    // Its client area covers the container's (its edges lie outside).
    CRect rcTab;
    pTab->GetClientRect(&rcTab);
    ::MapWindowPoints(pTab->m_hWnd, hContainer, reinterpret_cast<POINT*>(&rcTab), 2);
    CRect rcContainer;
    ::GetClientRect(hContainer, &rcContainer);
    EXPECT_EQ(rcTab, rcContainer);
    EXPECT_TRUE(pTab->m_nWaFlags & CAnchoredFrame::waLayoutInitialised);
    // The first size is the outer window rectangle at the first WM_SIZE, whatever the empty
    // creation rectangle and the maximising made of it.
    EXPECT_EQ(pTab->m_sizeMinTrack, pTab->m_rcFirstSize.Size());
    MINMAXINFO mmi = {};
    pTab->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y), pTab->m_rcFirstSize.Size());
    EXPECT_EQ(pTab->Count(WM_GETMINMAXINFO), 0);
    // This keeps the zero above meaningful: the recorder does receive messages in this window.
    EXPECT_GT(pTab->Count(WM_SIZE), 0);
    ::DestroyWindow(hContainer);
    // Destroying the container destroyed the tab's window, and with it the frame object, so pTab
    // is dangling from here on.
    EXPECT_TRUE(bDeleted);
}

// In a mirrored window the anchors follow the mirrored client area: a child
// tied to the bottom-right keeps its distance to the left edge on screen.
TEST(AnchoringLayout, MirroredWindowMirrorsTheAnchors)
{
    CAnchoredFrame* pFrame = new CAnchoredFrame;
    // The frame is created directly because MakeFrame takes no extended style.
    ASSERT_TRUE(pFrame->Create(NULL, L"mirrored", WS_POPUP, CRect(100, 100, 300, 200), NULL, NULL, WS_EX_LAYOUTRTL));
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    HWND hCorner = MakeChild(pFrame->m_hWnd, CRect(150, 60, 190, 90), 101);
    HWND hStill = MakeChild(pFrame->m_hWnd, CRect(5, 5, 25, 25), 102);
    ASSERT_TRUE(pFrame->AddAnchor(hCorner, CSize(100, 100), CSize(-1, -1)));
    ASSERT_TRUE(pFrame->AddAnchor(hStill, CSize(0, 0), CSize(0, 0)));
    CRect rcCornerScreen, rcStillScreen, rcFrame;
    ::GetWindowRect(hCorner, &rcCornerScreen);
    ::GetWindowRect(hStill, &rcStillScreen);
    pFrame->GetWindowRect(&rcFrame);
    // The gaps are taken on opposite sides of the screen rectangle: logical x runs from the right
    // in a mirrored window, so the child at the logical right edge lies near the screen's left.
    const int nCornerGap = rcCornerScreen.left - rcFrame.left, nStillGap = rcFrame.right - rcStillScreen.right;
    ResizeClient(pFrame, 260, 130);
    // Logical coordinates come out as in an unmirrored frame: 60 wider and 30 higher takes (150,
    // 60) to (210, 90).
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hCorner), CRect(210, 90, 250, 120));
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hStill), CRect(5, 5, 25, 25));
    ::GetWindowRect(hCorner, &rcCornerScreen);
    ::GetWindowRect(hStill, &rcStillScreen);
    pFrame->GetWindowRect(&rcFrame);
    // The frame grew to the right on screen; mirrored, its logical right
    // edge is the screen's left one, so the corner child stays put there
    // and the still child follows the screen's right edge.
    EXPECT_EQ(rcCornerScreen.left - rcFrame.left, nCornerGap);
    EXPECT_EQ(rcFrame.right - rcStillScreen.right, nStillGap);
    pFrame->DestroyWindow();
}

TEST(AnchoringLayout, MinimisedSizeRunsNoLayout)
{
    CAnchoredFrame* pFrame = MakeFrame(200, 100);
    ASSERT_NE(pFrame, nullptr);
    HWND hChild = MakeChild(pFrame->m_hWnd, CRect(20, 10, 60, 30));
    ASSERT_TRUE(pFrame->AddAnchor(hChild, CSize(0, 0), CSize(100, 100)));
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    // The messages are sent by hand while the real window keeps its size. Laying out for 0 by 0 or
    // 10 by 10 would pull in the child's right and bottom edges, so its unchanged rectangle shows
    // that both were passed over.
    pFrame->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    pFrame->SendMessage(WM_SIZE, SIZE_MAXSHOW, MAKELPARAM(10, 10));
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hChild), CRect(20, 10, 60, 30));
    // This layout follows the size in the message, not the real client area. With a client of 196
    // by 96 the child ends 136 from the right and 66 from the bottom, so its new edges are 300 -
    // 136 = 164 and 120 - 66 = 54.
    pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 120));
    EXPECT_EQ(ChildRect(pFrame->m_hWnd, hChild),
              CRect(20, 10, 300 - (rcClient.Width() - 60), 120 - (rcClient.Height() - 30)));
    pFrame->DestroyWindow();
}

TEST(AnchoringLayout, DestroyEmptiesTheMapAndDeletesTheFrameOnce)
{
    CAnchoredFrame* pFrame = MakeFrame(200, 100);
    ASSERT_NE(pFrame, nullptr);
    bool bDeleted = false;
    pFrame->m_pbDeleted = &bDeleted;
    HWND hChild = MakeChild(pFrame->m_hWnd, CRect(20, 10, 60, 30));
    ASSERT_TRUE(pFrame->AddAnchor(hChild, CSize(0, 0), CSize(100, 100)));
    // Starting at -1 tells an empty map apart from a count that was never taken.
    int nAnchorsAfterDestroy = -1;
    pFrame->m_pnAnchorsAfterDestroy = &nAnchorsAfterDestroy;
    // The send returns after the window is destroyed and the frame has deleted itself, so pFrame
    // must not be used below; the results are read from the locals.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(nAnchorsAfterDestroy, 0);
    EXPECT_TRUE(bDeleted);
}

// Frames with anchored children, made and destroyed many times, leave no
// window, menu, icon or GDI object behind, skinned or not.
void CheckAnchoredFramesLeaveNothing()
{
    auto round = [] {
        CAnchoredFrame* pFrame = MakeFrame(200, 100);
        // Inside the lambda a failed ASSERT leaves the current round, not the whole test.
        ASSERT_NE(pFrame, nullptr);
        HWND hChild = MakeChild(pFrame->m_hWnd, CRect(20, 10, 60, 30));
        pFrame->AddAnchor(hChild, CSize(0, 0), CSize(100, 100));
        pFrame->AddAnchor(MakeChild(pFrame->m_hWnd, CRect(80, 10, 120, 30), 101), CSize(50, 0), CSize(50, 0));
        ResizeClient(pFrame, 300, 140);
        pFrame->DestroyWindow();
        // Messages still queued are handled within the round, so that what they release is gone
        // before objects are counted.
        controlstest::PumpPending();
    };
    controlstest::ExpectRoundsLeaveNothingBehind(round);
}

TEST(AnchoringLeaks, TwoHundredFramesLeaveNothing) { CheckAnchoredFramesLeaveNothing(); }

TEST(AnchoringLeaks, TwoHundredSkinnedFramesLeaveNothing)
{
    // The skin object lives until the test returns, so the rounds run while it is in place.
    controlstest::ScopedTestSkin skin;
    CheckAnchoredFramesLeaveNothing();
}

}  // namespace
