// Test runs alone: its top-level windows can be activated when another test program closes a window, and that activation brings thread objects the leak count would see.
// The scroll container: its bars, corner label and content window, the
// content's size and place at each scroll position, the stretch of narrow
// content, the background, the content's enabled state, and that nothing
// leaks.
#include <gtest/gtest.h>

#include "ExtScrollContainerWnd.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "ScrollContainerTestSupport.h"
#include "WindowTestSupport.h"

#include <memory>

using namespace controlstest;
using namespace scrollcontainertest;

namespace {

// A record that asks for everything.
SCROLLINFO ContainerScrollInfo()
{
    // Zeroing first clears the position and range fields, so a failed query can't leave stray
    // numbers that look like a result.
    SCROLLINFO si = {};
    // GetScrollInfo fails unless cbSize holds the size of the structure.
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    return si;
}

const UINT kContainerId = 200;

// Content that takes one message in PreTranslateMessage and one command.
class CRoutingContent : public CContentWnd {
public:
    // The routing test also sends WM_APP + 6 and command 555 + 1, which this content refuses, so
    // these two values must stay different from those.
    static const UINT kTakenMessage = WM_APP + 5;
    static const UINT kTakenCommand = 555;
    int m_nPreTranslated = 0;
    int m_nCommands = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Counted before the answer is chosen, so a refused message counts as well. The routing
        // test needs this to tell "asked and refused" from "not asked".
        m_nPreTranslated++;
        return pMsg->message == kTakenMessage;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        m_nCommands++;
        return nID == kTakenCommand;
    }
};

// A container that tells when its object is deleted.
class CCountedContainer : public CExtScrollContainerWnd {
public:
    // The flag belongs to the caller and must outlive the container, because it is written in the
    // destructor and read after the object is gone.
    explicit CCountedContainer(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~CCountedContainer() override { *m_pbDeleted = true; }
    bool* m_pbDeleted;
};

// Gives each test a host popup of 700 x 420, large enough for the 300 x 200 containers placed at
// (10, 10). Containers and content are locals of the test bodies, so they go out of scope before
// TearDown destroys the host.
class ScrollContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Created without WS_VISIBLE, because the call below does the showing.
        ASSERT_TRUE(m_host.CreateEx(0, NULL, L"ScrollContainer", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 700, 420, NULL,
                                    NULL));
        // Shown without activation: hiding an active popup costs Wine two
        // seconds.
        m_host.SetWindowPos(NULL, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpPending();
    }
    void TearDown() override
    {
        // The handle is NULL if CreateEx failed in SetUp, and TearDown runs even then.
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
        PumpPending();
    }

    // The window's rectangle in its parent's client coordinates.
    static CRect RectInParent(CWnd& wnd)
    {
        // GetWindowRect answers in screen coordinates. Mapping from NULL (the screen) to the
        // parent converts the rectangle as two points, top left and bottom right, so a scrolled
        // content window gets a negative left and top.
        CRect rc;
        wnd.GetWindowRect(&rc);
        ::MapWindowPoints(NULL, ::GetParent(wnd.m_hWnd), (POINT*)&rc, 2);
        return rc;
    }
    // Looks at the window's own style bit. IsWindowVisible would also depend on every ancestor
    // being shown.
    static bool IsVisibleStyle(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

    // A container of 300 x 200 with content of the size, laid out.
    void MakeContainer(CExtScrollContainerWnd& wnd, CContentWnd& content, CSize sizeContent,
                       const CRect& rc = CRect(10, 10, 310, 210))
    {
        // The order matters: the content is made as a child of the container, so the container's
        // window must exist first, and UpdateScrollBars then lays out bars and content for that
        // size.
        ASSERT_TRUE(wnd.Create(&m_host, rc, kContainerId));
        ASSERT_TRUE(content.Create(&wnd, sizeContent));
        wnd.UpdateScrollBars();
        PumpPending();
    }

    CWnd m_host;
};

TEST_F(ScrollContainer, CreateMakesTheBarsAndTheCornerLabelWithTheirIdsAndStyles)
{
    CExtScrollContainerWnd wnd;
    // Before Create there are no bar windows, and the container must answer NULL rather than hand
    // out a bar without a window.
    EXPECT_EQ(NULL, wnd.GetScrollBarCtrl(SB_HORZ));
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    // A second Create on a live container must fail and leave the first window as it is, since the
    // checks below go on using it.
    EXPECT_FALSE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    // 0x56000000 is WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN. Comparing the whole
    // upper half also proves that there is no border, caption or built-in scroll bar style.
    EXPECT_EQ((DWORD)0x56000000, wnd.GetStyle() & 0xFFFF0000);
    EXPECT_NE(0u, wnd.GetExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_EQ(0u, wnd.GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    // The bars hide while there is nothing to scroll.
    const DWORD dwStateBits = WS_VISIBLE | WS_DISABLED;
    // The low digits are 1 for SBS_VERT and 4 for the right or bottom alignment, so 5 is the
    // vertical bar and 4 the horizontal one. Visible and disabled are masked out on both sides
    // because they change with what there is to scroll.
    EXPECT_EQ((DWORD)0x54000005 & ~dwStateBits, wnd.m_wndScrollBarV.GetStyle() & ~dwStateBits);
    EXPECT_EQ((DWORD)0x54000004 & ~dwStateBits, wnd.m_wndScrollBarH.GetStyle() & ~dwStateBits);
    EXPECT_EQ((DWORD)0x54000000 & ~dwStateBits, wnd.m_wndCorner.GetStyle() & 0xFFFF0000 & ~dwStateBits);
    EXPECT_EQ(1, wnd.m_wndScrollBarV.GetDlgCtrlID());
    EXPECT_EQ(2, wnd.m_wndScrollBarH.GetDlgCtrlID());
    EXPECT_EQ(3, wnd.m_wndCorner.GetDlgCtrlID());
    EXPECT_EQ(1, wnd.m_wndScrollBarH.m_nOrientationCode);
    EXPECT_EQ(3, wnd.m_wndScrollBarV.m_nOrientationCode);
    EXPECT_EQ(&wnd.m_wndScrollBarH, wnd.GetScrollBarCtrl(SB_HORZ));
    EXPECT_EQ(&wnd.m_wndScrollBarV, wnd.GetScrollBarCtrl(SB_VERT));
    EXPECT_EQ(NULL, wnd.GetScrollBarCtrl(SB_CTL));
    // Nothing to scroll: no content, no total.
    EXPECT_EQ(NULL, wnd.GetContentWindow());
    EXPECT_EQ(CSize(0, 0), wnd.m_sizeContent);
    CSize size;
    // These are the default steps, 100 for a page and 1 for a line. The scrolling test below
    // counts on both.
    EXPECT_EQ(CSize(100, 100), wnd.GetPageExtent(size, 1));
    EXPECT_EQ(CSize(1, 1), wnd.GetLineExtent(size, -1));
}

TEST_F(ScrollContainer, LargeContentShowsBothBarsTheCornerAndScrollsByMovingTheContent)
{
    CExtScrollContainerWnd wnd;
    CContentWnd content;
    MakeContainer(wnd, content, CSize(800, 600));
    EXPECT_EQ(&content, wnd.GetContentWindow());
    EXPECT_EQ(CSize(800, 600), wnd.m_sizeContent);
    ASSERT_TRUE(IsVisibleStyle(wnd.m_wndScrollBarH));
    ASSERT_TRUE(IsVisibleStyle(wnd.m_wndScrollBarV));
    ASSERT_TRUE(IsVisibleStyle(wnd.m_wndCorner));
    const CRect rcH = RectInParent(wnd.m_wndScrollBarH), rcV = RectInParent(wnd.m_wndScrollBarV);
    // The corner label fills the square where the bars meet: the columns of the vertical bar and
    // the rows of the horizontal one.
    EXPECT_EQ(CRect(rcV.left, rcH.top, rcV.right, rcH.bottom), RectInParent(wnd.m_wndCorner));
    EXPECT_EQ(200, rcH.bottom);
    EXPECT_EQ(300, rcV.right);
    EXPECT_EQ(CRect(0, 0, 800, 600), RectInParent(content));

    SCROLLINFO si = ContainerScrollInfo();
    ASSERT_TRUE(::GetScrollInfo(wnd.m_wndScrollBarH.m_hWnd, SB_CTL, &si));
    // The range is inclusive, so 800 pixels run from 0 to 799. The page is the view left beside
    // the other bar, which puts the last position at 800 - (300 - bar width), that is 500 plus the
    // bar width. Scrolling to 500 is therefore within reach, and so is 400 vertically.
    EXPECT_EQ(799, si.nMax);
    EXPECT_EQ((UINT)(300 - rcV.Width()), si.nPage);
    ASSERT_TRUE(::GetScrollInfo(wnd.m_wndScrollBarV.m_hWnd, SB_CTL, &si));
    EXPECT_EQ(599, si.nMax);
    EXPECT_EQ((UINT)(200 - rcH.Height()), si.nPage);

    EXPECT_TRUE(wnd.ScrollBy(CSize(500, 400)));
    CPoint pt;
    EXPECT_EQ(CPoint(500, 400), wnd.GetScrollPosition(pt));
    // The content keeps its size and only moves: 800 - 500 = 300 and 600 - 400 = 200 give the
    // right and bottom edges.
    EXPECT_EQ(CRect(-500, -400, 300, 200), RectInParent(content));

    // A page down from the vertical bar moves by the page of 100.
    wnd.ScrollBy(CSize(-500, -400));
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)wnd.m_wndScrollBarV.m_hWnd);
    EXPECT_EQ(CRect(0, -100, 800, 500), RectInParent(content));
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so the horizontal bar moves by one line of 1
    // pixel. The vertical offset of 100 must survive it.
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)wnd.m_wndScrollBarH.m_hWnd);
    EXPECT_EQ(CRect(-1, -100, 799, 500), RectInParent(content));
}

TEST_F(ScrollContainer, NarrowContentIsStretchedToTheViewLessTheBar)
{
    CExtScrollContainerWnd wnd;
    CContentWnd content;
    // 100 is narrower than the view of 300, while 600 is taller than 200, so just the vertical bar
    // is needed, and with a single bar there is no corner to cover.
    MakeContainer(wnd, content, CSize(100, 600));
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndScrollBarH));
    ASSERT_TRUE(IsVisibleStyle(wnd.m_wndScrollBarV));
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndCorner));
    const CRect rcV = RectInParent(wnd.m_wndScrollBarV);
    EXPECT_EQ(CRect(0, 0, 300 - rcV.Width(), 600), RectInParent(content));
    // The total stays the content's own width.
    EXPECT_EQ(CSize(100, 600), wnd.m_sizeContent);
}

TEST_F(ScrollContainer, AFixedTotalSizeWinsOverTheContentsSize)
{
    CExtScrollContainerWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    CContentWnd content;
    ASSERT_TRUE(content.Create(&wnd, CSize(50, 50)));
    // Set before UpdateScrollBars, which would otherwise take the total from the 50 x 50 content.
    // 1000 exceeds the width of 300, while 150 still fits into the height of 200 less the
    // horizontal bar.
    wnd.m_sizeContent = CSize(1000, 150);
    wnd.UpdateScrollBars();
    PumpPending();
    EXPECT_TRUE(IsVisibleStyle(wnd.m_wndScrollBarH));
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndScrollBarV));
    EXPECT_EQ(1000, RectInParent(content).Width());
}

TEST_F(ScrollContainer, RemovingTheContentResetsTheTotalAndTheBarsGo)
{
    CExtScrollContainerWnd wnd;
    CContentWnd content;
    MakeContainer(wnd, content, CSize(800, 600));
    ASSERT_TRUE(IsVisibleStyle(wnd.m_wndScrollBarV));
    content.DestroyWindow();
    wnd.UpdateScrollBars();
    PumpPending();
    // A total taken from the content must not linger as if it were a fixed one, or the bars would
    // stay for content that is gone.
    EXPECT_EQ(CSize(0, 0), wnd.m_sizeContent);
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndScrollBarH));
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndScrollBarV));
    EXPECT_FALSE(IsVisibleStyle(wnd.m_wndCorner));
    CPoint pt;
    EXPECT_EQ(CPoint(0, 0), wnd.GetScrollPosition(pt));
}

TEST_F(ScrollContainer, AnOwnBackgroundColourFillsTheContainerAndTheCornerLabel)
{
    CExtScrollContainerWnd wnd;
    wnd.m_clrBackground = RGB(0, 128, 255);
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    // One point in the middle and one near the edge, so a fill that misses the border area is
    // noticed.
    EXPECT_EQ(RGB(0, 128, 255), ScreenPixel(wnd.m_hWnd, 150, 100));
    EXPECT_EQ(RGB(0, 128, 255), ScreenPixel(wnd.m_hWnd, 2, 2));

    CContentWnd content;
    ASSERT_TRUE(content.Create(&wnd, CSize(800, 600)));
    wnd.UpdateScrollBars();
    EXPECT_EQ(RGB(0, 128, 255), wnd.m_wndCorner.m_clrBackground);
}

TEST_F(ScrollContainer, WithoutAnOwnColourThePaintManagerPaintsTheBackground)
{
    CExtScrollContainerWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    // The reference is painted by the installed paint manager at the container's own size, 300 x
    // 200, so the comparison holds no fixed colours and the same points can be compared directly.
    mfctest::Canvas expected(300, 200);
    g_PaintManagerHolder->PaintWindowBackground(true, expected.DC(), &wnd);
    EXPECT_EQ(expected.Pixel(150, 100), ScreenPixel(wnd.m_hWnd, 150, 100));
    EXPECT_EQ(expected.Pixel(5, 5), ScreenPixel(wnd.m_hWnd, 5, 5));
}

TEST_F(ScrollContainer, TheContentFollowsTheContainersEnabledStateWhenAsked)
{
    CExtScrollContainerWnd wnd;
    CContentWnd content;
    MakeContainer(wnd, content, CSize(800, 600));
    wnd.EnableWindow(FALSE);
    PumpPending();
    EXPECT_TRUE(content.IsWindowEnabled());
    // Enabled again before the flag is set, because Windows sends WM_ENABLE only when the state
    // really changes. Disabling an already disabled container would not reach the content.
    wnd.EnableWindow(TRUE);
    wnd.m_bSyncContentEnable = true;
    wnd.EnableWindow(FALSE);
    PumpPending();
    EXPECT_FALSE(content.IsWindowEnabled());
    wnd.EnableWindow(TRUE);
    PumpPending();
    EXPECT_TRUE(content.IsWindowEnabled());
}

TEST_F(ScrollContainer, AnAutoDeletingContainerDeletesItselfAfterItsWindow)
{
    bool bDeleted = false;
    CCountedContainer* pWnd = new CCountedContainer(&bDeleted);
    pWnd->m_bAutoDelete = true;
    ASSERT_TRUE(pWnd->Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    // The object deletes itself during this call, so pWnd must not be used afterwards. Only the
    // local flag can still be read.
    pWnd->DestroyWindow();
    EXPECT_TRUE(bDeleted);

    bool bKeptDeleted = false;
    {
        // This one lives on the stack with m_bAutoDelete at its default. Destroying its window
        // must leave the object alone until the scope ends.
        CCountedContainer kept(&bKeptDeleted);
        ASSERT_TRUE(kept.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
        kept.DestroyWindow();
        EXPECT_FALSE(bKeptDeleted);
    }
    EXPECT_TRUE(bKeptDeleted);
}

TEST_F(ScrollContainer, MessagesAndCommandsGoToTheContentFirstOnlyWhenAsked)
{
    CExtScrollContainerWnd wnd;
    CRoutingContent content;
    MakeContainer(wnd, content, CSize(800, 600));
    MSG msg = {};
    msg.hwnd = content.m_hWnd;
    msg.message = CRoutingContent::kTakenMessage;
    // Both routing flags are off by default, so the content isn't even asked and its counters stay
    // at 0.
    EXPECT_FALSE(wnd.PreTranslateMessage(&msg));
    EXPECT_FALSE(wnd.OnCmdMsg(CRoutingContent::kTakenCommand, 0, NULL, NULL));
    EXPECT_EQ(0, content.m_nPreTranslated);
    EXPECT_EQ(0, content.m_nCommands);

    wnd.m_bContentPreTranslate = true;
    wnd.m_bRouteCommands = true;
    EXPECT_TRUE(wnd.PreTranslateMessage(&msg));
    EXPECT_TRUE(wnd.OnCmdMsg(CRoutingContent::kTakenCommand, 0, NULL, NULL));
    EXPECT_EQ(1, content.m_nPreTranslated);
    EXPECT_EQ(1, content.m_nCommands);
    // Neither this message nor command 556 is taken by the content. It is asked first all the
    // same, so the counters rise to 2 while the container's own answer stays FALSE.
    msg.message = WM_APP + 6;
    EXPECT_FALSE(wnd.PreTranslateMessage(&msg));
    EXPECT_FALSE(wnd.OnCmdMsg(556, 0, NULL, NULL));
    EXPECT_EQ(2, content.m_nPreTranslated);
    EXPECT_EQ(2, content.m_nCommands);
}

TEST_F(ScrollContainer, TheContentWindowIsTheFirstChildThatIsNeitherABarNorTheCorner)
{
    CExtScrollContainerWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_host, CRect(10, 10, 310, 210), kContainerId));
    // A skinned bar of someone else is no content either.
    CExtScrollBar extraBar;
    ASSERT_TRUE(extraBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 10, 10), &wnd, 9));
    EXPECT_EQ(NULL, wnd.GetContentWindow());
    CContentWnd first, second;
    ASSERT_TRUE(first.Create(&wnd, CSize(50, 50)));
    ASSERT_TRUE(second.Create(&wnd, CSize(60, 60)));
    // Children come in z-order: the first made is first unless moved.
    first.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(&first, wnd.GetContentWindow());
}

// One container with content: made, scrolled, painted and destroyed.
void ContainerRound(CWnd& host)
{
    // Plain calls without assertions, since this body is run many times. The scroll offset of 30 x
    // 40 lies well inside the range.
    CExtScrollContainerWnd wnd;
    wnd.Create(&host, CRect(10, 10, 310, 210), kContainerId);
    CContentWnd content;
    content.Create(&wnd, CSize(800, 600));
    wnd.UpdateScrollBars();
    wnd.ScrollBy(CSize(30, 40));
    // Paints at once if anything is invalid, so that the drawing objects are used within the
    // round.
    wnd.UpdateWindow();
    // Destroys the content's window too, as its child, while both objects are still alive. The
    // pump that follows handles leftover messages before the round ends.
    wnd.DestroyWindow();
    PumpPending();
}

TEST_F(ScrollContainer, TwoHundredRoundsLeaveNoGdiOrUserObjectBehind)
{
    // The host is made once in SetUp and shared by the rounds, so what is measured is the
    // container with its bars, corner and content.
    ExpectRoundsLeaveNothingBehind([&] { ContainerRound(m_host); });
}

}  // namespace
