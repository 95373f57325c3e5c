// Test runs alone: its top-level windows can be activated when another test program closes a window, and that activation brings thread objects the leak count would see.
// Skinned scroll bars laid over a list box's and an edit's own: when the
// containers are made, where they lie and when they show, how the skinned
// bars follow the control's scroll state and drive it, the non-client area
// the template paints itself, the holder's switch, and that nothing leaks.
#include <gtest/gtest.h>

#include "ExtNCSB.h"
#include "ExtWFF.h"

#include <commctrl.h>
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <memory>
#include <vector>

using namespace controlstest;

namespace {

// A record that asks for everything.
SCROLLINFO AllScrollInfo()
{
    SCROLLINFO si = {};
    // GetScrollInfo fails when cbSize is not set. SIF_ALL then asks for range, page, position and
    // track position in one call, so the caller can compare the fields one by one.
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    return si;
}

// Child id of the lists made here. The outer container test looks for this same id on the wrapping
// window, which takes it over from the list.
const UINT kScrolledListId = 100;

// A list box that records the scroll messages reaching its own procedure.
class CRecordingListBox : public CListBox {
public:
    // lParam is kept because it tells the two sources of a scroll message apart: it is null from a
    // window's own bar and holds the bar's handle from a scroll bar control.
    struct Scroll {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Scroll> m_scrolls;
    // Counts the moves that arrive at this class. A template laid over it sees each message first,
    // so a move the template drops does not show up here.
    int m_nMouseMoves = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is noted and then still passed on below, so one test can check both the
        // record and that the list really scrolled.
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            m_scrolls.push_back({message, wParam, lParam});
        if (message == WM_MOUSEMOVE)
            m_nMouseMoves++;
        return CListBox::WindowProc(message, wParam, lParam);
    }
};

typedef CExtNCSB<CListBox> CNcListBox;
typedef CExtNCSB<CEdit> CNcEdit;

// Each test gets a fresh host window with the skinned bars switched on in the global paint manager
// holder. The holder outlives the test, so its flags are saved first and put back at the end.
class NcScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nOldFlags = g_PaintManagerHolder.GetDisplayFlags();
        // Bit 0x08 turns the skinned bars on; with it clear, CreateNcScrollBars returns false. It
        // must be set before a test creates its control. The other bits keep their values, and the
        // cast is needed because the OR yields an int.
        g_PaintManagerHolder.SetDisplayFlags(BYTE(m_nOldFlags | 0x08));
        ASSERT_TRUE(m_host.CreateEx(0, NULL, L"NcScrollBars", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 520, 400, NULL,
                                    NULL));
        // The host must be visible before the controls are made: children of a hidden window get
        // no paint, and several tests wait for a painted frame or read the screen.
        ShowWithoutActivating(m_host);
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, so the host may have no window
        // here.
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
        // Messages left over from the destruction are handled while the skin flag is still on; the
        // old flags come back only afterwards.
        PumpPending();
        g_PaintManagerHolder.SetDisplayFlags(m_nOldFlags);
    }

    // Shown without activation: hiding an active popup costs Wine two
    // seconds.
    static void ShowWithoutActivating(CWnd& wnd)
    {
        wnd.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpPending();
    }

    // A list box child of the host with the items.
    template <class TList>
    void CreateList(TList& list, DWORD dwStyle, int nItems, const CRect& rc = CRect(10, 10, 210, 170))
    {
        // LBS_NOINTEGRALHEIGHT keeps the list from shrinking to whole lines, so its window has
        // exactly the size of rc. ASSERT_TRUE returns from the function it stands in, which is why
        // this helper must return void.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | dwStyle, rc, &m_host, kScrolledListId));
        // One scroll update for all items.
        list.SetRedraw(FALSE);
        for (int i = 0; i < nItems; i++) {
            CString s;
            s.Format(L"Item %d", i);
            list.AddString(s);
        }
        list.SetRedraw(TRUE);
    }

    // Control and containers are separate windows with different origins, so the tests compare
    // them in screen coordinates.
    static CRect ScreenRect(HWND hWnd)
    {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        return rc;
    }
    static CRect ClientScreenRect(HWND hWnd)
    {
        // A client rectangle starts at 0,0. Mapping both of its corners to the screen gives the
        // place where the bar bands begin.
        CRect rc;
        ::GetClientRect(hWnd, &rc);
        ::MapWindowPoints(hWnd, NULL, (POINT*)&rc, 2);
        return rc;
    }
    // Reads the window's own style bit. IsWindowVisible would also ask the parents and so could
    // not tell a hidden bar from a bar in a hidden host.
    static bool IsVisibleStyle(HWND hWnd) { return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }

    BYTE m_nOldFlags = 0;
    // Parent of the child controls and owner of the popup ones. The controls are locals of the
    // test bodies, so they are gone before TearDown destroys this window.
    CWnd m_host;
};

TEST_F(NcScrollBars, LazyInstanceMakesNoContainerBeforeTheFirstPaint)
{
    // The true asks for a lazy instance. A default one has its containers before the first paint,
    // as the test that destroys an unpainted list relies on.
    CNcListBox list(true);
    // WS_VISIBLE is left out, so neither the added items nor the move below can cause a paint.
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL,
                            CRect(10, 10, 210, 170), &m_host, kScrolledListId));
    for (int i = 0; i < 300; i++)
        list.AddString(L"Item");
    list.SetWindowPos(NULL, 20, 20, 200, 150, SWP_NOZORDER);
    // 300 items and a move have already changed the scroll state and the place of the bars, and
    // still no container may exist.
    EXPECT_EQ(NULL, list.m_pWndNcH);
    EXPECT_EQ(NULL, list.m_pWndNcV);
    EXPECT_EQ(NULL, list.m_pWndNcCorner);
    // Showing paints the frame at once.
    list.ShowWindow(SW_SHOW);
    list.UpdateWindow();
    PumpPending();
    // All three containers come into being together, although the list has just a vertical bar.
    // The two that are not needed stay hidden.
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    EXPECT_NE((void*)NULL, list.m_pWndNcH);
    EXPECT_NE((void*)NULL, list.m_pWndNcCorner);
    // The template keeps both the object and its window handle for each container; the two must
    // name the same window.
    EXPECT_EQ(list.m_pWndNcV->m_hWnd, list.m_hWndNcV);
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcCorner));
}

TEST_F(NcScrollBars, ContainersAreChildWindowsOfTheParentOfTheRightKinds)
{
    CNcListBox list;
    CreateList(list, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL, 300);
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    WCHAR szClass[64] = {0};
    ::GetClassNameW(list.m_hWndNcV, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-NCSB_ScrollContainer", szClass);
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(list.m_hWndNcV));
    // Child containers share a fixed id that differs from the list's own, so looking up the list
    // by its id does not find a bar. Popup containers have no id.
    EXPECT_EQ(0x7FFE, ::GetDlgCtrlID(list.m_hWndNcV));
    EXPECT_EQ(CExtNCSB_ScrollContainer::kindHorzBar, list.m_pWndNcH->GetBarKind());
    EXPECT_EQ(CExtNCSB_ScrollContainer::kindVertBar, list.m_pWndNcV->GetBarKind());
    EXPECT_EQ(CExtNCSB_ScrollContainer::kindCorner, list.m_pWndNcCorner->GetBarKind());
    // The corner fills the square between two bars and has nothing to scroll, so callers must
    // expect a null bar from it.
    EXPECT_EQ(NULL, list.m_pWndNcCorner->GetScrollBar());
    EXPECT_EQ(list.m_hWnd, list.m_pWndNcV->GetHostWindow());
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    ASSERT_NE((void*)NULL, pBar);
    // With this flag the bar reports each change of position. The two flags below are off, so the
    // host gets thumb positions, not line and page codes, and the bar acts as a child.
    EXPECT_TRUE(pBar->m_bAlwaysNotify);
    EXPECT_FALSE(pBar->m_bSendLineAndPageCodes);
    EXPECT_FALSE(pBar->m_bPopupMode);
    EXPECT_NE(0, (int)(pBar->GetStyle() & SBS_VERT));
    EXPECT_EQ(0, (int)(list.m_pWndNcH->GetScrollBar()->GetStyle() & SBS_VERT));
    // The control clips its siblings so its painting never covers them.
    EXPECT_EQ((DWORD)(WS_CLIPSIBLINGS | WS_CLIPCHILDREN), list.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_TRUE(list.m_bNcListBox);
}

TEST_F(NcScrollBars, ContainersLieOverTheSystemBarAreasAndTheCornerShowsWithBothBars)
{
    CNcListBox list;
    CreateList(list, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    // The expected places follow from the client area, which already leaves out the system's bar
    // bands. Without a frame and with 17 pixel bars, a list at 50,50 to 250,210 has a client up to
    // 233,193. The vertical bar then covers 233,50 to 250,193, the horizontal one 50,193 to
    // 233,210, and the corner the rest.
    const CRect rcClient = ClientScreenRect(list.m_hWnd);
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(CRect(rcClient.right, rcClient.top, rcClient.right + cxV, rcClient.bottom), ScreenRect(list.m_hWndNcV));
    EXPECT_EQ(CRect(rcClient.left, rcClient.bottom, rcClient.right, rcClient.bottom + cyH),
              ScreenRect(list.m_hWndNcH));
    EXPECT_EQ(CRect(rcClient.right, rcClient.bottom, rcClient.right + cxV, rcClient.bottom + cyH),
              ScreenRect(list.m_hWndNcCorner));
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcCorner));

    // One bar only: the corner hides.
    list.ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    // Dropping the style with SWP_FRAMECHANGED makes the control work out its non-client area
    // again, which is the moment the template has to hide the other two containers.
    PumpPending();
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcCorner));
}

TEST_F(NcScrollBars, WithoutScrollStylesThreeHiddenContainersAndALaterStyleShowsOne)
{
    CNcListBox list;
    CreateList(list, 0, 5);
    // The containers exist even for a control without scroll styles, so a style added later merely
    // has to show one of them.
    ASSERT_NE((void*)NULL, list.m_pWndNcH);
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    ASSERT_NE((void*)NULL, list.m_pWndNcCorner);
    list.UpdateWindow();
    PumpPending();
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcCorner));

    // The style bit alone leaves the client area as it was. SWP_FRAMECHANGED makes the system
    // recalculate the frame, so room for the bar appears and its container can be shown there.
    list.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    PumpPending();
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcCorner));
}

TEST_F(NcScrollBars, AHiddenControlHasHiddenBars)
{
    CNcListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL,
                            CRect(10, 10, 210, 170), &m_host, kScrolledListId));
    // The placing is asked for directly, with both scroll styles present. The bars must stay
    // hidden all the same, because the control itself lacks WS_VISIBLE.
    list.RepositionNcScrollBars(true);
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcV));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcH));
    EXPECT_FALSE(IsVisibleStyle(list.m_hWndNcCorner));
}

TEST_F(NcScrollBars, ADisabledControlOrARangeWithinOnePageGetsADisabledBar)
{
    CNcListBox full, few;
    CreateList(full, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    // Three items fit into 160 pixels, so there is nothing to scroll. LBS_DISABLENOSCROLL keeps
    // the bar in place then and greys it, where it would otherwise vanish.
    CreateList(few, WS_VSCROLL | LBS_DISABLENOSCROLL, 3, CRect(250, 10, 450, 170));
    m_host.UpdateWindow();
    PumpPending();
    CExtScrollBar* pFullBar = full.m_pWndNcV->GetScrollBar();
    CExtScrollBar* pFewBar = few.m_pWndNcV->GetScrollBar();
    EXPECT_TRUE(pFullBar->IsWindowEnabled());
    EXPECT_FALSE(pFewBar->IsWindowEnabled());
    // With too short a range just the inner bar is disabled; its container stays enabled and
    // visible. Disabling the control itself, as below, disables both.
    EXPECT_TRUE(few.m_pWndNcV->IsWindowEnabled());
    EXPECT_TRUE(IsVisibleStyle(few.m_hWndNcV));

    full.EnableWindow(FALSE);
    PumpPending();
    EXPECT_FALSE(full.m_pWndNcV->IsWindowEnabled());
    EXPECT_FALSE(pFullBar->IsWindowEnabled());
    EXPECT_TRUE(IsVisibleStyle(full.m_hWndNcV));
    full.EnableWindow(TRUE);
    PumpPending();
    // Enabling must bring back both windows. The bar becomes usable again because the list's range
    // still exceeds one page.
    EXPECT_TRUE(full.m_pWndNcV->IsWindowEnabled());
    EXPECT_TRUE(pFullBar->IsWindowEnabled());
}

TEST_F(NcScrollBars, TheSkinnedBarTakesTheControlsScrollState)
{
    CNcListBox list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    // 120 is far from the last possible top line of 300 items in a list this small, so the
    // position is not cut and must arrive unchanged.
    list.SetTopIndex(120);
    list.UpdateWindow();
    PumpPending();
    SCROLLINFO siOwn = AllScrollInfo();
    ASSERT_TRUE(::GetScrollInfo(list.m_hWnd, SB_VERT, &siOwn));
    // SB_VERT above reads the bar that belongs to the list's window. SB_CTL reads the skinned bar,
    // which is a window of its own.
    SCROLLINFO siBar = AllScrollInfo();
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    ASSERT_TRUE(::GetScrollInfo(pBar->m_hWnd, SB_CTL, &siBar));
    EXPECT_EQ(siOwn.nMin, siBar.nMin);
    EXPECT_EQ(siOwn.nMax, siBar.nMax);
    EXPECT_EQ(siOwn.nPage, siBar.nPage);
    EXPECT_EQ(120, siBar.nPos);
}

TEST_F(NcScrollBars, PageDownMovesTheSkinnedBarWithTheList)
{
    CNcListBox list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    // Fixes the starting point, so that a position above zero later on can only come from the
    // keys.
    ASSERT_EQ(0, pBar->GetScrollPos());
    // The first press moves the caret to the page's end, the next ones
    // scroll.
    for (int i = 0; i < 3; i++) {
        // The keys are sent straight to the window procedure, so the list needs neither focus nor
        // an active host.
        list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        list.SendMessage(WM_KEYUP, VK_NEXT, 0);
    }
    list.UpdateWindow();
    PumpPending();
    const int nTop = list.GetTopIndex();
    EXPECT_GT(nTop, 0);
    // Both positions count items, so the list's own bar, the skinned bar and the top index must
    // agree.
    EXPECT_EQ(list.GetScrollPos(SB_VERT), pBar->GetScrollPos());
    EXPECT_EQ(nTop, pBar->GetScrollPos());
}

TEST_F(NcScrollBars, AVerticalContainerHandsThumbTrackToItsHostWithoutABarHandle)
{
    CExtNCSB<CRecordingListBox> list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    // Filling and painting the list may have left records; from here on the count belongs to the
    // one change below.
    list.m_scrolls.clear();
    // The bar notifies every change (it always does in a container).
    pBar->SetPosition(100, true, true, true);
    // Exactly one message: the list scrolls and its new position goes back to the skinned bar, but
    // that must not set off a second notification.
    ASSERT_EQ(1u, list.m_scrolls.size());
    EXPECT_EQ((UINT)WM_VSCROLL, list.m_scrolls[0].nMessage);
    // The code sits in the low word and the position in the high word: SB_THUMBTRACK is 5 and the
    // position 100 is 0x64, which makes 0x00640005.
    EXPECT_EQ(MAKEWPARAM(SB_THUMBTRACK, 100), list.m_scrolls[0].wParam);
    // Null is what a window's own bar sends. The list has to take the message for one from its
    // standard bar, so the skinned bar's handle must not get through.
    EXPECT_EQ(0, list.m_scrolls[0].lParam);
    EXPECT_EQ(100, list.GetTopIndex());

    // A container without a live bar kind drops scroll messages.
    EXPECT_EQ(0, list.m_pWndNcCorner->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0));
    EXPECT_EQ(1u, list.m_scrolls.size());
}

TEST_F(NcScrollBars, LeftScrollBarPutsBarAndCornerLeft)
{
    CNcListBox list;
    // CListBox::Create takes no extended style, so the list is made by class name to pass
    // WS_EX_LEFTSCROLLBAR.
    ASSERT_TRUE(list.CreateEx(WS_EX_LEFTSCROLLBAR, L"LISTBOX", NULL,
                              WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                  LBS_DISABLENOSCROLL,
                              CRect(10, 10, 210, 170), &m_host, kScrolledListId));
    list.UpdateWindow();
    PumpPending();
    const CRect rcClient = ClientScreenRect(list.m_hWnd);
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    // The bands are measured from the client's left edge. With 17 pixel bars and no frame, a
    // window from 50 to 250 has its client from 67 to 250, and the bar and the corner both span 50
    // to 67.
    EXPECT_EQ(CRect(rcClient.left - cxV, rcClient.top, rcClient.left, rcClient.bottom), ScreenRect(list.m_hWndNcV));
    EXPECT_EQ(CRect(rcClient.left - cxV, rcClient.bottom, rcClient.left, rcClient.bottom + cyH),
              ScreenRect(list.m_hWndNcCorner));
}

TEST_F(NcScrollBars, APopupControlGetsTopmostPopupContainersThatNeverActivate)
{
    CNcListBox list;
    // For a WS_POPUP window the host is the owner, not the parent. The containers cannot be its
    // children then and have to become popups too.
    ASSERT_TRUE(list.CreateEx(0, L"LISTBOX", NULL,
                              WS_POPUP | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL,
                              CRect(600, 100, 760, 260), &m_host, 0));
    for (int i = 0; i < 100; i++)
        list.AddString(L"Popup item");
    ShowWithoutActivating(list);
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    const DWORD dwStyle = (DWORD)::GetWindowLongW(list.m_hWndNcV, GWL_STYLE);
    EXPECT_NE(0u, dwStyle & WS_POPUP);
    EXPECT_EQ(0u, dwStyle & WS_CHILD);
    EXPECT_NE(0u, (DWORD)::GetWindowLongW(list.m_hWndNcV, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The child containers' 0x7FFE has no counterpart here, as a popup window carries no control
    // id.
    EXPECT_EQ(0, ::GetDlgCtrlID(list.m_hWndNcV));
    const CRect rcClient = ClientScreenRect(list.m_hWnd);
    EXPECT_EQ(CRect(rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom),
              ScreenRect(list.m_hWndNcV));
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    ASSERT_NE((void*)NULL, pBar);
    EXPECT_TRUE(pBar->m_bPopupMode);
    EXPECT_TRUE(pBar->m_bHookSpyMode);
    // The system sends this message before it delivers a click and goes by the answer.
    // MA_NOACTIVATE lets the click through to the bar without taking activation from the window
    // that has it.
    EXPECT_EQ(MA_NOACTIVATE,
              (int)pBar->SendMessage(WM_MOUSEACTIVATE, (WPARAM)list.m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    list.DestroyWindow();
}

TEST_F(NcScrollBars, ZeroInsetsLeaveTheClientAsTheWindowLessTheBarBands)
{
    CNcListBox list;
    // Set before the window exists, so that its first frame calculation can already use the
    // insets.
    list.m_rcNcInsets = CRect(0, 0, 0, 0);
    CreateList(list, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL | WS_BORDER, 300);
    // Forces a new frame calculation, so the client is the template's work with these insets.
    list.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    list.UpdateWindow();
    PumpPending();
    const CRect rcWindow = ScreenRect(list.m_hWnd);
    const CRect rcClient = ClientScreenRect(list.m_hWnd);
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    // The list has WS_BORDER, yet no pixel is left for it: with insets set, they replace the
    // system's frame, and only the bar bands are taken off at the right and bottom.
    EXPECT_EQ(CRect(rcWindow.left, rcWindow.top, rcWindow.right - cxV, rcWindow.bottom - cyH), rcClient);
    EXPECT_EQ(CRect(rcClient.right, rcClient.top, rcWindow.right, rcClient.bottom), ScreenRect(list.m_hWndNcV));

    // On the screen the band shows the skinned bar, as it paints itself.
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    // The bar draws itself into a memory canvas as the reference. Comparing it with the screen
    // shows whether the list's own frame painting or its system bar has covered the skinned one.
    std::unique_ptr<mfctest::Canvas> barImage = PrintClientCanvas(pBar->m_hWnd);
    WindowPixels screen(list.m_hWnd, true);
    // The screen pixels are counted from the window's corner, the canvas from the bar's. The band
    // starts at the client's right edge; its top is 0 because zero insets leave nothing above the
    // client.
    const CPoint ptBand(rcClient.right - rcWindow.left, 0);
    for (int y = 0; y < rcClient.Height(); y += 7)
        for (int x = 0; x < cxV; x += 3)
            ASSERT_EQ(barImage->Pixel(x, y), screen.Pixel(ptBand.x + x, ptBand.y + y)) << x << "," << y;
}

TEST_F(NcScrollBars, InsetsArePaintedInTheOwnColourOrThePaintManagersBackground)
{
    // Both lists get the same insets, but the second keeps its default m_clrNcBackground, which
    // leaves the painting to the paint manager.
    CNcListBox own, pm;
    own.m_rcNcInsets = CRect(3, 3, 3, 3);
    own.m_clrNcBackground = RGB(255, 0, 255);
    pm.m_rcNcInsets = CRect(3, 3, 3, 3);
    CreateList(own, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    CreateList(pm, WS_VSCROLL | LBS_DISABLENOSCROLL, 300, CRect(250, 10, 450, 170));
    own.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pm.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_host.UpdateWindow();
    PumpPending();

    const CRect rcWindow = ScreenRect(own.m_hWnd), rcClient = ClientScreenRect(own.m_hWnd);
    EXPECT_EQ(rcWindow.left + 3, rcClient.left);
    EXPECT_EQ(rcWindow.top + 3, rcClient.top);
    EXPECT_EQ(rcWindow.bottom - 3, rcClient.bottom);
    // The inset lies outside the bar. In a 200 pixel wide window with 17 pixel bars the client
    // ends at 180, the bar at 197, and the last 3 columns are inset.
    EXPECT_EQ(rcWindow.right - 3 - ::GetSystemMetrics(SM_CXVSCROLL), rcClient.right);
    WindowPixels ownPixels(own.m_hWnd, true);
    EXPECT_EQ(RGB(255, 0, 255), ownPixels.Pixel(1, 1));
    // In this 200 by 160 window the point is 198,158, inside the 3 pixel strips at 197 to 199 and
    // 157 to 159, so it tests the inset beyond the bar.
    EXPECT_EQ(RGB(255, 0, 255), ownPixels.Pixel(rcWindow.Width() - 2, rcWindow.Height() - 2));
    EXPECT_EQ(RGB(255, 0, 255), ownPixels.Pixel(1, rcWindow.Height() / 2));

    // The paint manager's background of the window, drawn on a canvas.
    mfctest::Canvas expected(rcWindow.Width(), rcWindow.Height());
    g_PaintManagerHolder->PaintWindowBackground(false, expected.DC(), &pm);
    WindowPixels pmPixels(pm.m_hWnd, true);
    EXPECT_EQ(expected.Pixel(1, 1), pmPixels.Pixel(1, 1));
    EXPECT_EQ(expected.Pixel(1, rcWindow.Height() - 2), pmPixels.Pixel(1, rcWindow.Height() - 2));
    EXPECT_EQ(expected.Pixel(rcWindow.Width() - 2, 1), pmPixels.Pixel(rcWindow.Width() - 2, 1));
}

TEST_F(NcScrollBars, AnEditGetsItsBarsAndTheRangeOfItsText)
{
    CNcEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                            CRect(10, 10, 210, 110), &m_host, 101));
    CString text;
    // Each line ends with a line break, so the edit holds 41 lines, the last one empty. The bound
    // of 30 below leaves room for how the edit counts its range.
    for (int i = 0; i < 40; i++)
        text += L"Line of the edit\r\n";
    edit.SetWindowText(text);
    edit.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, edit.m_pWndNcV);
    EXPECT_FALSE(edit.m_bNcListBox);
    EXPECT_TRUE(IsVisibleStyle(edit.m_hWndNcV));
    SCROLLINFO siOwn = AllScrollInfo(), siBar = AllScrollInfo();
    ASSERT_TRUE(::GetScrollInfo(edit.m_hWnd, SB_VERT, &siOwn));
    ASSERT_TRUE(::GetScrollInfo(edit.m_pWndNcV->GetScrollBar()->m_hWnd, SB_CTL, &siBar));
    EXPECT_EQ(siOwn.nMax, siBar.nMax);
    EXPECT_EQ(siOwn.nPage, siBar.nPage);
    EXPECT_GT(siBar.nMax, 30);
}

TEST_F(NcScrollBars, WithTheHoldersSwitchOffTheControlKeepsItsOwnBars)
{
    // Undoes what SetUp switched on, before the list is created. TearDown still restores the flags
    // saved at the start.
    g_PaintManagerHolder.SetDisplayFlags(BYTE(m_nOldFlags & ~0x08));
    CNcListBox list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    // Asking for the bars outright is refused as well, so the switch cannot be bypassed by a
    // direct call.
    EXPECT_FALSE(list.CreateNcScrollBars());
    EXPECT_EQ(NULL, list.m_pWndNcV);
    EXPECT_EQ(NULL, list.m_pWndNcH);
    EXPECT_EQ(NULL, list.m_pWndNcCorner);
}

TEST_F(NcScrollBars, AContainerDestroyedBehindTheTemplatesBackCountsAsMissing)
{
    CNcListBox list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.GetNcWindow(CExtNCSB_ScrollContainer::kindVertBar));
    ::DestroyWindow(list.m_hWndNcV);
    // A container deletes its object along with its window, so a stored pointer may be stale by
    // now. The lookup has to notice the dead window and give null.
    EXPECT_EQ(NULL, list.GetNcWindow(CExtNCSB_ScrollContainer::kindVertBar));
    // A number that is no bar kind also gives null.
    EXPECT_EQ(NULL, list.GetNcWindow(7));
    // Syncing skips the missing bar.
    list.SyncNcScrollBars();
}

TEST_F(NcScrollBars, DestroyingTheControlTakesTheContainersAlong)
{
    std::unique_ptr<CNcListBox> list(new CNcListBox);
    CreateList(*list, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL, 300);
    // The handles are copied first, because the template clears its container pointers while it is
    // being destroyed.
    const HWND hWndH = list->m_hWndNcH, hWndV = list->m_hWndNcV, hWndCorner = list->m_hWndNcCorner;
    ASSERT_TRUE(::IsWindow(hWndV));
    // Destroyed before its first paint.
    list->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWndH));
    EXPECT_FALSE(::IsWindow(hWndV));
    EXPECT_FALSE(::IsWindow(hWndCorner));
    EXPECT_EQ(NULL, list->m_pWndNcV);
    // The mark stays set after the window is gone, so late messages or calls can still tell that
    // no containers are to be made.
    EXPECT_TRUE(list->IsNcDestroying());
}

TEST_F(NcScrollBars, IsNcScrollStateMessageTakesKeysAndMouseButWheel)
{
    CNcListBox list;
    // The answer depends on the message number alone, so the list needs no window. The checks sit
    // on the edges: 0x108 is in and 0x109 is out, WM_MBUTTONDBLCLK at 0x209 is in and
    // WM_MOUSEWHEEL at 0x20A is out.
    EXPECT_TRUE(list.IsNcScrollStateMessage(WM_KEYDOWN));
    EXPECT_TRUE(list.IsNcScrollStateMessage(0x108));
    EXPECT_FALSE(list.IsNcScrollStateMessage(0x109));
    EXPECT_TRUE(list.IsNcScrollStateMessage(WM_MOUSEMOVE));
    EXPECT_TRUE(list.IsNcScrollStateMessage(WM_MBUTTONDBLCLK));
    EXPECT_FALSE(list.IsNcScrollStateMessage(WM_MOUSEWHEEL));
    EXPECT_FALSE(list.IsNcScrollStateMessage(WM_PAINT));
}

TEST_F(NcScrollBars, AFlickerFreeListBoxGetsTheSameSkinnedBars)
{
    // Here the template lies over another window template and not directly over the MFC class; the
    // bars must work through both layers.
    CExtNCSB<CExtWFF<CListBox, 1, 1, 1>> list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.m_pWndNcV);
    EXPECT_TRUE(IsVisibleStyle(list.m_hWndNcV));
    CExtScrollBar* pBar = list.m_pWndNcV->GetScrollBar();
    list.SetTopIndex(200);
    list.UpdateWindow();
    PumpPending();
    EXPECT_EQ(200, pBar->GetScrollPos());
}

TEST_F(NcScrollBars, RepeatedMouseMovesAtOnePointReachTheControlOnce)
{
    CExtNCSB<CRecordingListBox> list;
    CreateList(list, WS_VSCROLL | LBS_DISABLENOSCROLL, 300);
    list.UpdateWindow();
    PumpPending();
    // Showing the list under the real mouse pointer may have produced moves of its own, so
    // counting starts here.
    list.m_nMouseMoves = 0;
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 30));
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 30));
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(21, 30));
    // The first move passes, the second has the same point and is dropped, and the third differs
    // by one pixel and passes, which makes two of three.
    EXPECT_EQ(2, list.m_nMouseMoves);
    EXPECT_EQ(21, list.m_ptNcLastMouse.x);
    EXPECT_EQ(30, list.m_ptNcLastMouse.y);
}

TEST_F(NcScrollBars, AnOuterContainerWrapsTheControlAndParentsTheOtherThree)
{
    const CRect rcList(10, 10, 210, 170);
    // An outer container wraps a window that already exists (subclassed).
    const HWND hWndList = ::CreateWindowExW(0, L"LISTBOX", NULL,
                                            WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                                LBS_DISABLENOSCROLL,
                                            rcList.left, rcList.top, rcList.Width(), rcList.Height(), m_host.m_hWnd,
                                            (HMENU)(UINT_PTR)kScrolledListId, AfxGetInstanceHandle(), NULL);
    ASSERT_TRUE(hWndList != NULL);
    ::SendMessageW(hWndList, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 300; i++)
        ::SendMessageW(hWndList, LB_ADDSTRING, 0, (LPARAM)L"Item");
    ::SendMessageW(hWndList, WM_SETREDRAW, TRUE, 0);
    // The first argument leaves lazy creation off, the second asks for the outer container.
    CExtNCSB<CListBox> list(false, true);
    ASSERT_TRUE(list.SubclassWindow(hWndList));
    list.UpdateWindow();
    PumpPending();
    ASSERT_NE((void*)NULL, list.m_pWndNcOuter);
    // Kept in a local because it is needed after the list is destroyed.
    const HWND hWndOuter = list.m_hWndNcOuter;
    EXPECT_EQ(hWndOuter, ::GetParent(list.m_hWnd));
    EXPECT_EQ(m_host.m_hWnd, ::GetParent(hWndOuter));
    // The outer window takes over the list's id, so code that looks the control up in the parent
    // now finds the wrapper.
    EXPECT_EQ((int)kScrolledListId, ::GetDlgCtrlID(hWndOuter));
    // Lets keyboard navigation in a dialog step into the wrapper and reach the list, which is no
    // longer a direct child.
    EXPECT_NE(0u, (DWORD)::GetWindowLongW(hWndOuter, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_TRUE(IsVisibleStyle(hWndOuter));
    CRect rcOuter;
    ::GetWindowRect(hWndOuter, &rcOuter);
    m_host.ScreenToClient(&rcOuter);
    // The wrapper takes exactly the place the list had in the host, and the list moves to 0,0
    // inside it at its full 200 by 160 size, so the layout looks unchanged.
    EXPECT_EQ(rcList, rcOuter);
    CRect rcInOuter;
    list.GetWindowRect(&rcInOuter);
    ::MapWindowPoints(NULL, hWndOuter, (POINT*)&rcInOuter, 2);
    EXPECT_EQ(CRect(0, 0, rcList.Width(), rcList.Height()), rcInOuter);
    EXPECT_EQ(hWndOuter, ::GetParent(list.m_hWndNcV));
    EXPECT_EQ(hWndOuter, ::GetParent(list.m_hWndNcH));
    EXPECT_EQ(hWndOuter, ::GetParent(list.m_hWndNcCorner));
    const CRect rcClient = ClientScreenRect(list.m_hWnd);
    EXPECT_EQ(CRect(rcClient.right, rcClient.top, rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom),
              ScreenRect(list.m_hWndNcV));

    // The control's enabled state follows its outer container.
    ::EnableWindow(hWndOuter, FALSE);
    // IsWindowEnabled looks at the window's own state and not at its parent's, so the list itself
    // must have been disabled along with the wrapper.
    EXPECT_FALSE(list.IsWindowEnabled());
    ::EnableWindow(hWndOuter, TRUE);
    EXPECT_TRUE(list.IsWindowEnabled());

    // Destroying the control closes the outer container too.
    list.DestroyWindow();
    // The wrapper may close by a posted message, so the queue is emptied before its handle is
    // checked.
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndOuter));
}

TEST_F(NcScrollBars, AContainerNeedsALiveHostAndOnlyBarKindsGetABar)
{
    // Without a host Create fails and there is no window whose end could delete the object, so the
    // test deletes it by hand. The same holds for the dead host at the end.
    CExtNCSB_ScrollContainer* pNoHost = new CExtNCSB_ScrollContainer(NULL, CExtNCSB_ScrollContainer::kindVertBar);
    EXPECT_FALSE(pNoHost->Create(&m_host));
    EXPECT_EQ(NULL, pNoHost->GetSafeHwnd());
    EXPECT_EQ(NULL, pNoHost->GetHostWindow());
    delete pNoHost;

    // A plain list box will do: the container is given just a window handle and does not need the
    // template on the other side.
    CListBox list;
    CreateList(list, WS_VSCROLL, 10);
    CExtNCSB_ScrollContainer* pCorner = new CExtNCSB_ScrollContainer(list.m_hWnd, CExtNCSB_ScrollContainer::kindCorner);
    ASSERT_TRUE(pCorner->Create(&m_host));
    EXPECT_EQ(NULL, pCorner->GetScrollBar());
    EXPECT_EQ(NULL, pCorner->CreateScrollBar(true));
    // No non-client area.
    CRect rcWindow, rcClient;
    pCorner->SetWindowPos(NULL, 0, 0, 30, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    pCorner->GetWindowRect(&rcWindow);
    pCorner->GetClientRect(&rcClient);
    // The client must fill the whole window, as the bar inside has to cover the entire band.
    EXPECT_EQ(rcWindow.Size(), rcClient.Size());
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-NCSB_ScrollContainer", &wc));
    EXPECT_EQ((UINT)0x400B, wc.style);
    // Without a class brush the system erases nothing, so no foreign colour flashes up before the
    // container or its bar paints.
    EXPECT_EQ(NULL, wc.hbrBackground);
    // The container deletes itself after its window.
    pCorner->DestroyWindow();

    // A dead host: no window at all.
    const HWND hWndDead = list.m_hWnd;
    // The handle copied above is now dead but not null, so a test for null alone would not be
    // enough for Create to refuse it.
    list.DestroyWindow();
    CExtNCSB_ScrollContainer* pDead = new CExtNCSB_ScrollContainer(hWndDead, CExtNCSB_ScrollContainer::kindHorzBar);
    EXPECT_FALSE(pDead->Create(&m_host));
    delete pDead;
}

TEST_F(NcScrollBars, ATreeCopiesTheBarsTrackPositionFromVistaOn)
{
    // The tree view class must be registered before a window of it can be created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    CExtNCSB<CWnd> tree;
    ASSERT_TRUE(tree.CreateEx(0, WC_TREEVIEWW, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 210, 170),
                              &m_host, 102));
    // The C++ type is a plain CWnd, so the template has to recognise the tree by its window. Both
    // directions follow the system version, each with a flag of its own.
    EXPECT_EQ(g_PaintManagerHolder.IsWinVistaOrLater(), tree.m_bNcTreePosFromBarH);
    EXPECT_EQ(g_PaintManagerHolder.IsWinVistaOrLater(), tree.m_bNcTreePosFromBarV);
    EXPECT_FALSE(tree.m_bNcListBox);
}

// Creates, paints and destroys one list box of each way the template is used.
void NcListRound(CWnd& host)
{
    {
        CNcListBox list;
        list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL,
                    CRect(10, 10, 210, 170), &host, kScrolledListId);
        list.SetRedraw(FALSE);
        for (int i = 0; i < 40; i++)
            list.AddString(L"Item");
        list.SetRedraw(TRUE);
        list.UpdateWindow();
        // Drives the path from a key to the skinned bar once, so that what it allocates is part of
        // the round.
        list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        list.UpdateWindow();
        list.DestroyWindow();
    }
    {
        // The second half covers popup containers and the painted insets, which the child list
        // above does not touch.
        CNcListBox popup;
        popup.m_rcNcInsets = CRect(1, 1, 1, 1);
        popup.CreateEx(0, L"LISTBOX", NULL, WS_POPUP | WS_VSCROLL | LBS_DISABLENOSCROLL, CRect(600, 100, 700, 200),
                       &host, 0);
        popup.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        popup.UpdateWindow();
        popup.DestroyWindow();
    }
    // Messages the destroyed windows left in the queue are handled within the round, so that no
    // pending work is taken for a leak.
    PumpPending();
}

TEST_F(NcScrollBars, TwoHundredRoundsLeaveNoGdiOrUserObjectBehind)
{
    // The host lives through all rounds, so a change in the counts comes from what a round creates
    // and fails to release.
    ExpectRoundsLeaveNothingBehind([&] { NcListRound(m_host); });
}

}  // namespace
