// Test runs alone: it clicks, holds and drags with the real pointer and
// presses keys, and checks the focus and the mouse capture.
//
// The task-area container under the user's hand: clicking a tab, the Close
// button pressed and released inside or outside, holding Next, Home
// released over End, keys that switch pages, and dragging a tab live.
#include <gtest/gtest.h>

#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controlstest;

// The task area as the program builds it, recording strip-button calls.
class CTaskArea : public CExtTabPageContainerOneNoteWnd {
public:
    // Pairs of hit code and press flag, where true is a press and false a release.
    std::vector<std::pair<int, bool>> buttonCalls;
    // Records the call before passing it on and returns the base class's answer, so the container
    // behaves as it would without the recording.
    bool OnTabStripButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags) override
    {
        buttonCalls.push_back({nHitCode, bPress});
        return CExtTabPageContainerOneNoteWnd::OnTabStripButtonClick(nHitCode, bPress, nMouseButton, nFlags);
    }
};

class TabMouse : public testing::Test {
protected:
    // One visible parent serves all the tests, while the container and its pages are made anew for
    // each of them.
    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Tabs", WS_POPUP | WS_VISIBLE,
                                        CRect(100, 100, 500, 400), NULL, 0));
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = NULL;
    }
    void SetUp() override
    {
        ::SetForegroundWindow(s_pParent->m_hWnd);
        ASSERT_TRUE(m_area.Create(s_pParent, CRect(0, 0, 400, 300), 0xE900));
        m_area.SetOrientation(0);
        m_area.EnableBoldSelection(true);
        m_area.EnableCloseButtonShown(true);
    }
    void TearDown() override
    {
        // Parks the pointer outside the parent, which starts at 100, 100, so that the next test
        // does not begin with a tab already hovered.
        MoveTo(CPoint(5, 5));
        m_area.DestroyWindow();
        // Pages that lost their window along with the container have a null handle by now; only
        // the ones still alive are destroyed here, before their CWnd objects go.
        for (auto& p : m_pages)
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        m_pages.clear();
        PumpPending();
    }
    void AddPages(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_pages.push_back(std::make_unique<CWnd>());
            CWnd* pPage = m_pages.back().get();
            pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_TABSTOP, CRect(0, 0, 10, 10), s_pParent,
                            0);
            ASSERT_TRUE(m_area.InsertPageWindow(pPage, (L"Task " + std::to_wstring(i + 1)).c_str(), NULL, true, -1,
                                                false, COLORREF(-1), COLORREF(-1)));
        }
        // Close is enabled only while there is more than one page, so a test that clicks it must
        // add at least two.
        m_area.EnableCloseButton(m_area.GetPageCount() > 1);
        // Paints at once, so the strip is laid out before a test asks for item or button
        // positions.
        UpdateNow(Strip()->m_hWnd);
        PumpFor(20);
    }
    CExtTabWnd* Strip() { return m_area.GetTabWindow(); }
    CPoint ItemPoint(int i)
    {
        // The item rectangles come from the layout, so a layout that is due must run before they
        // are read.
        Strip()->RecalcLayout();
        const CRect rc = Strip()->GetItemClientRect(i);
        // Aims two thirds of the way across the tab: for an item 90 wide that is 60 from its left
        // edge.
        return ScreenPoint(Strip()->m_hWnd, rc.left + rc.Width() * 2 / 3, rc.CenterPoint().y);
    }
    CPoint ButtonPoint(int nCode)
    {
        // Unlike ItemPoint this does not lay the strip out; after changing which buttons are
        // shown, call RecalcLayout first.
        const CRect rc(Strip()->GetButtonRect(nCode));
        return ScreenPoint(Strip()->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    // Reads the page's own style bit. IsWindowVisible would also depend on every parent being
    // visible.
    bool Visible(int i) { return (::GetWindowLongW(m_area.GetPageHwnd(i), GWL_STYLE) & WS_VISIBLE) != 0; }
    // Hovering holds the capture while the pointer is over the strip: the
    // pointer leaves first, then no capture may remain.
    bool HoldsCaptureAfterLeaving()
    {
        MoveTo(ScreenPoint(s_pParent->m_hWnd, 200, 250));
        PumpFor(30);
        return ::GetCapture() == Strip()->m_hWnd;
    }

    static CWnd* s_pParent;
    CTaskArea m_area;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};
CWnd* TabMouse::s_pParent = NULL;

TEST_F(TabMouse, ClickingATabShowsItsPageAndMovesTheFocusThere)
{
    AddPages(3);
    ::SetFocus(m_area.GetPageHwnd(0));
    // The focus was put on page 0 first, so finding it on page 2 later proves that the click moved
    // it.
    Click(ItemPoint(2));
    PumpFor(30);
    EXPECT_EQ(2, m_area.GetCurPage());
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(0));
    EXPECT_FALSE(Visible(1));
    EXPECT_EQ(m_area.GetPageHwnd(2), ::GetFocus());
    EXPECT_EQ(-1, Strip()->GetPushedIndex());
    EXPECT_FALSE(HoldsCaptureAfterLeaving());
}

TEST_F(TabMouse, CloseReleasedInsideReachesTheContainerOnceOutsideNotAtAll)
{
    AddPages(3);
    const CPoint ptClose = ButtonPoint(CExtTabWnd::hitClose);
    Click(ptClose);
    PumpFor(30);
    // The press is recorded as well, so only Close entries with a false press flag are counted.
    int nReleases = 0;
    for (auto& call : m_area.buttonCalls)
        if (call.first == CExtTabWnd::hitClose && !call.second)
            ++nReleases;
    EXPECT_EQ(1, nReleases);
    EXPECT_EQ(-1, Strip()->GetPushedIndex());
    EXPECT_FALSE(HoldsCaptureAfterLeaving());
    // Forgets the first click, so the loop at the end sees only the calls of the second one.
    m_area.buttonCalls.clear();
    MoveTo(ptClose);
    LeftDown(ptClose);
    PumpFor(20);
    // The capture is what brings the strip the release when the pointer is no longer over it.
    EXPECT_EQ(Strip()->m_hWnd, ::GetCapture());
    MoveTo(CPoint(ptClose.x - 200, ptClose.y + 150));
    LeftUp(CPoint(ptClose.x - 200, ptClose.y + 150));
    PumpFor(30);
    for (auto& call : m_area.buttonCalls)
        EXPECT_TRUE(call.second) << "no release reaches the container";
    EXPECT_NE(Strip()->m_hWnd, ::GetCapture());
}

TEST_F(TabMouse, HoldingNextScrollsUntilTheReleaseHomeReleasedOverEndScrollsToTheEnd)
{
    AddPages(80);
    CExtTabWnd* pStrip = Strip();
    // Eighty tabs must overflow the 400-wide strip; without a scroll range Next would have nothing
    // to do and the checks below would mean nothing.
    ASSERT_GT(pStrip->GetScrollMaxPos(), 0);
    pStrip->SetScrollPos(0);
    pStrip->InvalidateLayout(true);
    const CPoint ptNext = ButtonPoint(CExtTabWnd::hitNext);
    MoveTo(ptNext);
    LeftDown(ptNext);
    PumpFor(200);
    const int nHeld = pStrip->GetScrollPos();
    EXPECT_GT(nHeld, 20);
    // The ceiling is 10 * (200 / 20 + 4) = 140. The 200 is the time held above, so the two must be
    // changed together.
    EXPECT_LE(nHeld, 10 * (200 / 20 + 4));
    LeftUp(ptNext);
    PumpFor(100);
    // Read only after a first pause, so a last scroll step still under way at the release does not
    // count as a failure.
    const int nAfter = pStrip->GetScrollPos();
    PumpFor(100);
    EXPECT_EQ(nAfter, pStrip->GetScrollPos()) << "scrolling stops at the release";
    EXPECT_FALSE(pStrip->IsAutoScrolling());
    // Home pressed, released over End: the release acts on End.
    pStrip->ModifyTabStyle(0, CExtTabWnd::tabShowHome | CExtTabWnd::tabShowEnd, true);
    // The Home and End buttons were only just switched on and have no valid rectangles until the
    // strip is laid out again.
    pStrip->RecalcLayout();
    const CPoint ptHome = ButtonPoint(CExtTabWnd::hitHome), ptEnd = ButtonPoint(CExtTabWnd::hitEnd);
    MoveTo(ptHome);
    LeftDown(ptHome);
    PumpFor(20);
    MoveTo(ptEnd);
    LeftUp(ptEnd);
    PumpFor(50);
    EXPECT_EQ(pStrip->GetScrollMaxPos(), pStrip->GetScrollPos());
}

TEST_F(TabMouse, CtrlPageDownWrapsAndSkipsDisabledAndHiddenPages)
{
    AddPages(4);
    ::EnableWindow(m_area.GetPageHwnd(1), FALSE);
    // Page 1 is disabled and page 2 hidden, so the only pages left to switch between are 0 and 3.
    m_area.ShowPage(2, false);
    m_area.SetCurPage(0);
    ::SetForegroundWindow(s_pParent->m_hWnd);
    ::SetFocus(m_area.GetPageHwnd(0));
    PumpFor(20);
    // The keys go to the window with the focus; if that is outside the container the key checks
    // below prove nothing, so the test stops here.
    ASSERT_TRUE(::IsChild(m_area.m_hWnd, ::GetFocus()));
    // The second argument is true for the key's release: Ctrl goes down, Page Down is pressed,
    // Ctrl comes up.
    KeyEvent(VK_CONTROL, false);
    KeyPress(VK_NEXT);
    KeyEvent(VK_CONTROL, true);
    PumpFor(20);
    EXPECT_EQ(3, m_area.GetCurPage());
    ::SetFocus(m_area.GetPageHwnd(3));
    KeyEvent(VK_CONTROL, false);
    KeyPress(VK_NEXT);
    KeyEvent(VK_CONTROL, true);
    PumpFor(20);
    // From 3, the last page, the search wraps to 0. Page Up from 0 then wraps the other way, back
    // to 3.
    EXPECT_EQ(0, m_area.GetCurPage());
    ::SetFocus(m_area.GetPageHwnd(0));
    KeyEvent(VK_CONTROL, false);
    KeyPress(VK_PRIOR);
    KeyEvent(VK_CONTROL, true);
    PumpFor(20);
    EXPECT_EQ(3, m_area.GetCurPage());
    // Ctrl+Tab: this container was built while the default was off.
    ::SetFocus(m_area.GetPageHwnd(3));
    KeyEvent(VK_CONTROL, false);
    KeyPress(VK_TAB);
    KeyEvent(VK_CONTROL, true);
    PumpFor(20);
    EXPECT_EQ(3, m_area.GetCurPage());
}

TEST_F(TabMouse, AltAndAMnemonicSelectsItsPage)
{
    AddPages(2);
    m_area.SetPageText(1, L"&Queue");
    ::SetForegroundWindow(s_pParent->m_hWnd);
    ::SetFocus(m_area.GetPageHwnd(0));
    PumpFor(20);
    KeyEvent(VK_MENU, false);
    // A virtual key code, which for letters equals the capital letter; the '&' in the page text
    // marks the same letter.
    KeyPress('Q');
    KeyEvent(VK_MENU, true);
    PumpFor(20);
    EXPECT_EQ(1, m_area.GetCurPage());
}

TEST_F(TabMouse, DraggingTheFirstTabLiveMovesItAndKeepsItSelected)
{
    AddPages(4);
    Strip()->ModifyTabStyle(0, CExtTabWnd::tabItemDragging, true);
    m_area.SetCurPage(0);
    // Both points are taken before the drag, because a live move changes the item rectangles while
    // the pointer is still travelling.
    const CPoint ptFrom = ItemPoint(0), ptTo = ItemPoint(2);
    MoveTo(ptFrom);
    LeftDown(ptFrom);
    // The pointer is moved from a second thread, since this one is busy pumping messages and
    // running the drag.
    std::thread hand = DragOnThread(ptFrom, CPoint(ptTo.x + 5, ptTo.y), 12, 30);
    PumpFor(800);
    // The thread must be joined before it goes out of scope: destroying a joinable std::thread
    // ends the program.
    hand.join();
    PumpFor(50);
    EXPECT_FALSE(Strip()->IsItemDragging());
    EXPECT_EQ(L"Task 1", std::wstring(m_area.GetPageText(2)));
    EXPECT_EQ(2, m_area.GetCurPage());
    EXPECT_EQ(259, ::GetDlgCtrlID(m_area.GetPageHwnd(2)));
    EXPECT_FALSE(HoldsCaptureAfterLeaving());
}

TEST_F(TabMouse, AFiveMoveStartsNoDragASixMoveDoes)
{
    AddPages(3);
    Strip()->ModifyTabStyle(0, CExtTabWnd::tabItemDragging, true);
    const CPoint pt = ItemPoint(1);
    MoveTo(pt);
    LeftDown(pt);
    PumpFor(20);
    // The distance counts from the point of the press, not from the last position: 5 starts
    // nothing, and the later move to 6 does, although it is only one further on.
    MoveTo(CPoint(pt.x + 5, pt.y));
    PumpFor(20);
    EXPECT_FALSE(Strip()->IsItemDragging());
    bool bDragged = false;
    UINT_PTR nTimer = 0;
    // The drag loop runs inside the move; a timer sees it and lets go.
    static bool* s_pDragged;
    // A timer callback must be a lambda without captures, so it reaches the test's data through
    // statics. They are set afresh on each run, and s_pDragged points to a local, so the timer
    // must be gone before the test returns.
    static HWND s_hStrip;
    s_pDragged = &bDragged;
    s_hStrip = Strip()->m_hWnd;
    nTimer = ::SetTimer(NULL, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        // FromHandlePermanent finds only a CWnd object really attached to the handle and never
        // makes a temporary one, which the cast to CExtTabWnd relies on.
        CExtTabWnd* pStrip = (CExtTabWnd*)CWnd::FromHandlePermanent(s_hStrip);
        if (pStrip != NULL && pStrip->IsItemDragging())
            *s_pDragged = true;
        ::KillTimer(NULL, id);
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(0, 0));
    });
    MoveTo(CPoint(pt.x + 6, pt.y));
    PumpFor(300);
    ::KillTimer(NULL, nTimer);
    LeftUp(CPoint(pt.x + 6, pt.y));
    PumpFor(30);
    EXPECT_TRUE(bDragged);
    EXPECT_FALSE(Strip()->IsItemDragging());
}

TEST_F(TabMouse, HoverEndsAndFreesTheCaptureOnceAnotherWindowIsActive)
{
    AddPages(3);
    MoveTo(ItemPoint(1));
    PumpFor(30);
    // Without a capture at this point the check for its release at the end would pass without
    // proving anything.
    ASSERT_EQ(Strip()->m_hWnd, ::GetCapture());
    CWnd other;
    // Placed to the right of the parent, which ends at 500, so it does not cover the strip and the
    // pointer stays over the tabs.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP | WS_VISIBLE, CRect(600, 100, 700, 200),
                               NULL, 0));
    ::SetActiveWindow(other.m_hWnd);
    PumpFor(30);
    // The strip still holds the capture, so the next move reaches it and
    // must end the hover: a strip keeping the capture would take the next
    // click anywhere on the screen.
    MoveTo(ItemPoint(2));
    PumpFor(30);
    EXPECT_NE(Strip()->m_hWnd, ::GetCapture());
    EXPECT_EQ(-1, Strip()->GetHoverIndex());
    other.DestroyWindow();
    ::SetForegroundWindow(s_pParent->m_hWnd);
    PumpFor(30);
}

} // namespace
