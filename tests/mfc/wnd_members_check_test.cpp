// CWnd members the window tests use only in passing: z-order sentinels,
// point mapping, placement, centring without an owner, sibling walks, the
// window's own scroll bars and the stubs of hosted controls.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// TRUE when hUpper comes before hLower in the z-order of their siblings.
bool IsAbove(HWND hUpper, HWND hLower)
{
    // GW_HWNDNEXT steps down to the next lower sibling. The walk starts below hUpper, so a window
    // is not above itself, and it ends at NULL after the lowest one.
    for (HWND h = ::GetWindow(hUpper, GW_HWNDNEXT); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hLower)
            return true;
    }
    return false;
}

TEST(WndMembersCheck, SetWindowPosTakesTheZOrderSentinels)
{
    CWnd first, second;
    ASSERT_TRUE(mfctest::CreateHost(first));
    ASSERT_TRUE(mfctest::CreateHost(second));
    // With these flags the zeros passed as position and size are ignored, and only the place in
    // the z-order changes.
    const UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

    // The sentinel is passed as a CWnd whose m_hWnd holds a special value instead of a real
    // handle, so SetWindowPos can treat it like any other window.
    ASSERT_TRUE(second.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, kOnlyOrder));
    EXPECT_TRUE(second.GetExStyle() & WS_EX_TOPMOST);
    // Leaving the topmost group is a step of its own, and the style bit must be clear before the
    // ordinary order is tested.
    ASSERT_TRUE(second.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, kOnlyOrder));
    EXPECT_FALSE(second.GetExStyle() & WS_EX_TOPMOST);

    ASSERT_TRUE(second.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, kOnlyOrder));
    EXPECT_TRUE(IsAbove(first.m_hWnd, second.m_hWnd));
    // A window given as the one to follow.
    ASSERT_TRUE(first.SetWindowPos(&second, 0, 0, 0, 0, kOnlyOrder));
    // The window given is the one that ends up directly above, so first now comes after second.
    EXPECT_TRUE(IsAbove(second.m_hWnd, first.m_hWnd));
    // (Wine keeps hidden windows' order on HWND_TOP; the sentinel itself is checked.)
    EXPECT_EQ(HWND_TOP, CWnd::wndTop.m_hWnd);
    EXPECT_EQ(HWND_BOTTOM, CWnd::wndBottom.m_hWnd);
    EXPECT_EQ(HWND_TOPMOST, CWnd::wndTopMost.m_hWnd);
    EXPECT_EQ(HWND_NOTOPMOST, CWnd::wndNoTopMost.m_hWnd);
    second.DestroyWindow();
    first.DestroyWindow();
}

TEST(WndMembersCheck, PointsAndRectanglesAreMappedBetweenWindows)
{
    CWnd parent, child;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    ASSERT_TRUE(child.Create(NULL, L"", WS_CHILD, CRect(10, 20, 60, 70), &parent, 5));
    POINT points[2] = {{1, 2}, {3, 4}};
    // The child's client area starts at (10, 20) in its parent, so that much is added to each
    // point: (1, 2) becomes (11, 22) and (3, 4) becomes (13, 24).
    child.MapWindowPoints(&parent, points, 2);
    EXPECT_EQ(11, points[0].x);
    EXPECT_EQ(22, points[0].y);
    EXPECT_EQ(13, points[1].x);
    EXPECT_EQ(24, points[1].y);
    CRect rect(0, 0, 5, 5);
    // The opposite direction subtracts the same offset: (0, 0, 5, 5) becomes (-10, -20, -5, -15).
    // Negative results are right for a place left of and above the child.
    parent.MapWindowPoints(&child, &rect);
    EXPECT_EQ(CRect(-10, -20, -5, -15), rect);
    // Destroying the parent destroys the child's window too, so child needs no call of its own.
    parent.DestroyWindow();
}

TEST(WndMembersCheck, PlacementIsWrittenAndReadBack)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    WINDOWPLACEMENT placement = {};
    // Windows refuses the structure unless its length is filled in, for reading as well as for
    // writing.
    placement.length = sizeof(placement);
    ASSERT_TRUE(wnd.GetWindowPlacement(&placement));
    placement.rcNormalPosition = CRect(40, 50, 240, 210);
    // Keeps the window hidden, so only the stored normal position changes and it is neither
    // maximized nor minimized.
    placement.showCmd = SW_HIDE;
    ASSERT_TRUE(wnd.SetWindowPlacement(&placement));
    WINDOWPLACEMENT back = {};
    back.length = sizeof(back);
    ASSERT_TRUE(wnd.GetWindowPlacement(&back));
    // Writing and reading both use the placement's own coordinates. GetWindowRect would answer in
    // screen coordinates, which can differ when a taskbar takes the top or left edge.
    EXPECT_EQ(CRect(40, 50, 240, 210), CRect(back.rcNormalPosition));
    EXPECT_FALSE(wnd.IsZoomed());
    EXPECT_FALSE(wnd.IsIconic());
    wnd.DestroyWindow();
}

TEST(WndMembersCheck, WindowWithoutOwnerIsCentredOnTheWorkArea)
{
    CWnd wnd;
    // Created with neither parent nor owner, so CenterWindow has no other window to go by and must
    // use the monitor.
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"alone", WS_POPUP, 0, 0, 120, 80, NULL, NULL));
    wnd.CenterWindow();
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(wnd.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi));
    // The work area leaves out the taskbar, so its middle may differ from the middle of the whole
    // screen.
    const CRect work(mi.rcWork);
    CRect rect;
    wnd.GetWindowRect(&rect);
    EXPECT_EQ(120, rect.Width());
    // The middles are compared with one pixel of tolerance, because halving odd widths or heights
    // in whole numbers can lose half a pixel on either side.
    EXPECT_LE(abs((rect.left + rect.right) / 2 - (work.left + work.right) / 2), 1);
    EXPECT_LE(abs((rect.top + rect.bottom) / 2 - (work.top + work.bottom) / 2), 1);
    wnd.DestroyWindow();
}

TEST(WndMembersCheck, SiblingsIdsAndChildren)
{
    CWnd parent, first, second;
    ASSERT_TRUE(mfctest::CreateHost(parent));
    ASSERT_TRUE(first.Create(NULL, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 1));
    ASSERT_TRUE(second.Create(NULL, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 2));
    CWnd* pTop = parent.GetTopWindow();
    ASSERT_NE(nullptr, pTop);
    EXPECT_EQ(&first, pTop) << "children keep their creation order";
    // Without an argument the walk goes down to the next sibling. The answers equal the test's own
    // objects because their handles are in the permanent map.
    EXPECT_EQ(&second, pTop->GetNextWindow());
    EXPECT_EQ(&first, second.GetNextWindow(GW_HWNDPREV));
    // There is nothing below the last child, so the answer is NULL and not a wrapper around a null
    // handle.
    EXPECT_EQ(nullptr, second.GetNextWindow());

    EXPECT_EQ(2, second.SetDlgCtrlID(7)) << "answers the old id";
    EXPECT_EQ(7, second.GetDlgCtrlID());
    // The id was changed from 2 to 7 on the live window, and the parent must find the child under
    // the new one.
    EXPECT_EQ(&second, parent.GetDlgItem(7));
    EXPECT_TRUE(parent.IsChild(&second));
    // IsChild asks about descent, so a sibling gives FALSE although both share a parent.
    EXPECT_FALSE(first.IsChild(&second));
    parent.DestroyWindow();
}

TEST(WndMembersCheck, OwnScrollBarsAndHostedControlStubs)
{
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    EXPECT_EQ(nullptr, wnd.GetScrollBarCtrl(SB_VERT)) << "a window's own bars have no control object";
    // Showing and hiding a window's own bar switches the WS_VSCROLL style bit, which the test can
    // read without anything being drawn.
    wnd.ShowScrollBar(SB_VERT, TRUE);
    EXPECT_TRUE(wnd.GetStyle() & WS_VSCROLL);
    wnd.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);

    EXPECT_EQ(nullptr, wnd.m_pCtrlSite);
    EXPECT_EQ(nullptr, wnd.GetControlUnknown());
    CWnd control;
    // CreateControl is a stub here: it reports failure and must leave the object without a window.
    EXPECT_FALSE(control.CreateControl(L"Some.Control", L"", WS_CHILD, CRect(0, 0, 5, 5), &wnd, 3));
    EXPECT_EQ(nullptr, control.m_hWnd);
    // No shared tip exists on this thread yet: cancelling is harmless.
    CWnd::CancelToolTips(TRUE);
    wnd.DestroyWindow();
}

// Counts WM_SETREDRAW without passing it on (the system's handling would
// change the window's visibility).
class CRedrawCounter : public CWnd {
public:
    std::vector<WPARAM> redraws;
    LRESULT OnSetRedraw(WPARAM wParam, LPARAM)
    {
        redraws.push_back(wParam);
        // Zero only means the message was handled. Not calling Default keeps the system from
        // acting on it.
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedrawCounter, CWnd)
    ON_MESSAGE(WM_SETREDRAW, OnSetRedraw)
END_MESSAGE_MAP()

TEST(WndMembersCheck, UpdateRegionRedrawSwitchAndScrolledChildren)
{
    CRedrawCounter wnd;
    // The window must be visible, because a hidden one collects no update region.
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"paint", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    // Gets the first paint out of the way, so that the update region read below comes only from
    // the following InvalidateRect.
    wnd.UpdateWindow();
    CRect update;
    wnd.InvalidateRect(CRect(10, 10, 30, 30), FALSE);
    EXPECT_TRUE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
    EXPECT_EQ(CRect(10, 10, 30, 30), update);
    // NULL stands for the whole client area, so nothing may remain to be painted.
    wnd.ValidateRect(NULL);
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));

    wnd.SetRedraw(FALSE);
    // The default argument switches drawing back on, so the recorded pair is FALSE and then TRUE.
    wnd.SetRedraw();
    EXPECT_EQ((std::vector<WPARAM>{FALSE, TRUE}), wnd.redraws);

    CWnd child;
    ASSERT_TRUE(child.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 40, 40), &wnd, 1));
    // Scrolling by (5, -10) also moves child windows: (20, 20, 40, 40) becomes (25, 10, 45, 30).
    wnd.ScrollWindow(5, -10);
    CRect rect;
    child.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, so the rectangle is turned into the parent's
    // before it is compared.
    wnd.ScreenToClient(&rect);
    EXPECT_EQ(CRect(25, 10, 45, 30), rect) << "children move with the scrolled contents";
    wnd.DestroyWindow();
}

class CTimerWnd : public CWnd {
public:
    UINT_PTR fired = 0;
    void OnTimer(UINT_PTR nIDEvent) { fired = nIDEvent; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

UINT_PTR g_procFired = 0;
// Called instead of the window's WM_TIMER handler, and it has no object, so the id goes into a
// global.
void CALLBACK TimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD) { g_procFired = nIDEvent; }

TEST(WndMembersCheck, TimersReachTheMapOrTheirProcedureUntilKilled)
{
    CTimerWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    ASSERT_EQ(7u, wnd.SetTimer(7, 10, NULL));
    g_procFired = 0;
    // A timer given a procedure must not reach OnTimer. If it did, fired could end as 8 and the
    // check for 7 would fail.
    ASSERT_EQ(8u, wnd.SetTimer(8, 10, &TimerProc));
    const DWORD dwStart = ::GetTickCount();
    // Timers are delivered only while messages are pumped. The loop ends when both have fired or
    // after 3000 ms, and the unsigned subtraction stays right even when the tick count wraps to
    // zero.
    while ((wnd.fired == 0 || g_procFired == 0) && ::GetTickCount() - dwStart < 3000) {
        mfctest::PumpPending();
        ::Sleep(5);
    }
    EXPECT_EQ(7u, wnd.fired) << "WM_TIMER through ON_WM_TIMER";
    EXPECT_EQ(8u, g_procFired) << "a timer with a procedure calls it";
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_TRUE(wnd.KillTimer(8));
    // Killing timer 7 a second time must fail, which shows that the first call really removed it.
    EXPECT_FALSE(wnd.KillTimer(7)) << "already gone";
    wnd.DestroyWindow();
}

TEST(WndMembersCheck, CaptureIsTakenAndReleased)
{
    CWnd wnd;
    // Visible and brought to the foreground before it takes the mouse capture.
    ASSERT_TRUE(wnd.CreateEx(0, NULL, L"capture", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    wnd.SetForegroundWindow();
    wnd.SetCapture();
    // GetCapture finds the object through its handle, so it must be this very one and not a
    // temporary wrapper.
    EXPECT_EQ(&wnd, CWnd::GetCapture());
    EXPECT_TRUE(CWnd::ReleaseCapture());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    wnd.DestroyWindow();
}

// Keeps the caption of each message box this thread shows and closes it.
CString g_boxCaption;
HHOOK g_boxHook = NULL;

LRESULT CALLBACK CloseMessageBox(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_ACTIVATE comes when a window is about to be activated, with its handle in wParam. By
    // then the box exists and its caption can be read.
    if (code == HCBT_ACTIVATE) {
        WCHAR szClass[16] = {};
        ::GetClassNameW((HWND)wParam, szClass, 16);
        // This is the system's class for dialogs, which message boxes use as well. Activations of
        // other windows are passed on untouched.
        if (lstrcmpW(szClass, L"#32770") == 0) {
            WCHAR szCaption[64] = {};
            ::GetWindowTextW((HWND)wParam, szCaption, 64);
            g_boxCaption = szCaption;
            ::PostMessageW((HWND)wParam, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(g_boxHook, code, wParam, lParam);
}

TEST(WndMembersCheck, MessageBoxWithoutCaptionShowsTheApplicationsCurrentName)
{
    CWinApp app(L"First Name");
    // A program may rename itself after start-up (the old name is freed
    // only at the end here, so a stale copy of the pointer would show it).
    LPCWSTR pszOldName = app.m_pszAppName;
    app.m_pszAppName = _wcsdup(L"Renamed");
    CWnd wnd;
    ASSERT_TRUE(mfctest::CreateHost(wnd));
    // Empties the text left by any earlier box, so a hook that never runs can't look like a match.
    g_boxCaption.Empty();
    g_boxHook = ::SetWindowsHookExW(WH_CBT, &CloseMessageBox, NULL, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, g_boxHook);
    // The call blocks until the box closes. The OK command posted by the hook ends it, so nobody
    // has to press a button.
    wnd.MessageBox(L"text");
    // Copied now, because the second box overwrites g_boxCaption with its own caption.
    const CString strDefault = g_boxCaption;
    wnd.MessageBox(L"text", L"Given");
    ::UnhookWindowsHookEx(g_boxHook);
    EXPECT_STREQ(L"Renamed", (LPCWSTR)strDefault);
    EXPECT_STREQ(L"Given", (LPCWSTR)g_boxCaption);
    wnd.DestroyWindow();
    free((void*)pszOldName);
}

} // namespace
