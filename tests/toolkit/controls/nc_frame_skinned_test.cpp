// Test runs alone: it moves the pointer, presses and drags with SendInput, and reads the frame's pixels from the screen.
// A frame window on the skinned non-client frame with the test skin: its
// region and window rectangle, the caption buttons' hover, press and
// commands, the own move and size loops, the maximised size and the
// re-applying after an install; and a picture of the buttons' states.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtNCW.h"
#include <afxpriv.h>

#include "AfxMDI.h"
#include "ExtPaintManagerHolder.h"
#include "FrameTestSupport.h"
#include "ToolkitTestIds.h"
#include "WindowTestSupport.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace controlstest;

namespace {

typedef CExtNCW<CFrameWnd> CSkinnedTestFrame;
typedef CControlsTestSkin Skin;

// The outer window rectangle, in screen pixels, that SetUp restores before each test; expected
// positions are computed from it.
const int kFrameX = 100, kFrameY = 100, kFrameCx = 400, kFrameCy = 300;

// Records the system commands that reach the window and keeps SC_CLOSE from
// destroying it.
class CRecordingSkinnedFrame : public CSkinnedTestFrame {
public:
    // Holds the commands in order of arrival. SetUp empties it last, so a test sees only what it
    // caused itself.
    std::vector<UINT> sysCommands;
    // When set, WM_MOVING answers with the rectangle snapped to this grid.
    int nMovingGrid = 0;

protected:
    // Commands other than SC_CLOSE are recorded and passed on, so maximise, minimise and restore
    // really happen. A WM_CLOSE posted directly is not held back, which the closed-while-dragged
    // test relies on.
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_MOVING && nMovingGrid > 0) {
            RECT* prc = (RECT*)lParam;
            // Integer division drops the remainder: with a grid of 50, a left edge of 173 gives
            // 150 - 173 = -23. The whole rectangle is shifted by that, so its width stays, and the
            // vertical position is left alone.
            const int dx = (prc->left / nMovingGrid) * nMovingGrid - prc->left;
            ::OffsetRect(prc, dx, 0);
            // TRUE tells the sender of WM_MOVING that the message was handled; the base class
            // doesn't see it.
            return TRUE;
        }
        if (nMessage == WM_SYSCOMMAND) {
            // The low four bits of the parameter are used by the system itself and must be masked
            // off before comparing with the SC_ constants.
            sysCommands.push_back((UINT)(wParam & 0xFFF0));
            if ((wParam & 0xFFF0) == SC_CLOSE)
                return 0;
        }
        return CSkinnedTestFrame::WindowProc(nMessage, wParam, lParam);
    }
};

// Dispatches messages for a while; a quit message is taken out of the
// queue and reported instead of being lost in the pump.
bool PumpCatchingQuit(DWORD dwMilliseconds, WPARAM* pExitCode)
{
    bool bQuit = false;
    // The elapsed time is an unsigned difference, so the loop also ends correctly when the tick
    // count wraps. The queue is drained at least once, even for a time of 0.
    const DWORD dwStart = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                bQuit = true;
                *pExitCode = msg.wParam;
                // Draining goes on after a quit, so later messages are still dispatched. Without a
                // quit the caller's exit code is left untouched.
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
    return bQuit;
}

// Hiding a visible captioned window costs Wine two seconds without a window
// manager (it waits for the withdrawn state), so the suite shares one frame
// and puts it back in place before every test.
class SkinnedFrame : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The skin goes in before the frame is created, so the frame is skinned from its first
        // paint.
        g_PaintManagerHolder.InstallPaintManager(new CControlsTestSkin);
        // May be NULL when creation fails; the assertion in SetUp then stops each test.
        s_pFrame = CreateFrame(kFrameX, kFrameY, kFrameCx, kFrameCy);
    }
    // The frame stays until the process ends: Wine's two seconds for hiding
    // it would be paid again by every test, which CTest runs as a process
    // of its own.
    static void TearDownTestSuite() { PumpPending(); }
    // Undoes whatever the previous test left on the shared frame: pointer, show state, system
    // menu, position, button states and recorded commands. The order matters, since several of
    // these steps cause messages themselves.
    void SetUp() override
    {
        // Parks the pointer well outside the frame, which spans 100 to 500 by 100 to 400, so no
        // button is hovered when the test begins.
        MoveTo(CPoint(1200, 750));
        ASSERT_NE(s_pFrame, nullptr);
        m_pFrame = s_pFrame;
        m_hWnd = m_pFrame->m_hWnd;
        // Restored before MoveWindow, so that the rectangle is applied to a normal window. The
        // menu reset that follows brings back a close item grayed by an earlier test.
        if (::IsZoomed(m_hWnd))
            ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        ::GetSystemMenu(m_hWnd, TRUE);
        ::MoveWindow(m_hWnd, kFrameX, kFrameY, kFrameCx, kFrameCy, TRUE);
        ::ShowWindow(m_hWnd, SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
        // Cleared before the repaint, so that the buttons are drawn in their normal state.
        m_pFrame->m_nHoverCmd = m_pFrame->m_nPressedCmd = 0;
        UpdateNow(m_hWnd);
        PumpFor(30);
        // Has to follow the pumping: the SC_RESTORE sent above is recorded like any other command.
        m_pFrame->sysCommands.clear();
        m_pFrame->nMovingGrid = 0;
        // The tests compute their points and expected rectangles from this position, so a frame
        // that didn't return to it stops the test here.
        ASSERT_EQ(WindowRect(), CRect(kFrameX, kFrameY, kFrameX + kFrameCx, kFrameY + kFrameCy));
    }
    void TearDown() override
    {
        // A test that failed in the middle of a press or hover may still hold the capture, which
        // would divert the next test's mouse input.
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        PumpPending();
    }
    // Static, because the suite's frame is made before any fixture object exists. Sizes are those
    // of the outer window. The frame is shown, brought to the foreground and painted before it is
    // returned; callers check for NULL.
    static CRecordingSkinnedFrame* CreateFrame(int x, int y, int cx, int cy, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                                        DWORD dwExStyle = 0, LPCWSTR lpszTitle = L"Skinned frame")
    {
        CRecordingSkinnedFrame* pFrame = new CRecordingSkinnedFrame;
        if (!pFrame->Create(NULL, lpszTitle, dwStyle, CRect(x, y, x + cx, y + cy), NULL, NULL, dwExStyle))
            return NULL;
        ::ShowWindow(pFrame->m_hWnd, SW_SHOW);
        ::SetForegroundWindow(pFrame->m_hWnd);
        UpdateNow(pFrame->m_hWnd);
        PumpFor(30);
        return pFrame;
    }
    // The installed test skin (a test may install another).
    static CControlsTestSkin& CurrentSkin()
    {
        // Looked up at each call, since a reference kept across an install would name the replaced
        // skin. The cast holds only while the installed manager is a CControlsTestSkin, so a test
        // that installs another must use that class.
        return *static_cast<CControlsTestSkin*>(g_PaintManagerHolder.GetPaintManager());
    }
    CRect WindowRect() const
    {
        CRect rc;
        ::GetWindowRect(m_hWnd, &rc);
        return rc;
    }
    // A press right after the previous test's press at the same place would
    // be a double click.
    static void WaitOutDoubleClick() { PumpFor(::GetDoubleClickTime() + 50); }
    // A window point on the screen.
    CPoint At(int x, int y) const { return CPoint(WindowRect().left + x, WindowRect().top + y); }
    // The window rectangle is read anew on each call, so a point taken before a move does not
    // follow the frame; tests that drag take their points first and keep them.
    CPoint At(const CPoint& pt) const { return At(pt.x, pt.y); }
    // In window coordinates, like CaptionPoint; both must go through At before they serve as a
    // pointer position.
    CPoint CloseCenter() const { return Skin::ButtonRect(WindowRect().Width(), 0).CenterPoint(); }
    // Lies between the icon and the buttons at half the caption's height, where the hit test
    // answers HTCAPTION.
    CPoint CaptionPoint() const { return CPoint(150, Skin::kBorder + Skin::kCaption / 2); }
    // The caption button's pixel as the screen shows it.
    COLORREF ScreenButtonPixel(const CPoint& ptWindow) const
    {
        WindowPixels pixels(m_hWnd, true);
        return pixels.Pixel(ptWindow.x, ptWindow.y);
    }

    // Shared by all tests that run in the same process; m_pFrame and m_hWnd are copies that SetUp
    // takes for each test.
    static CRecordingSkinnedFrame* s_pFrame;
    CRecordingSkinnedFrame* m_pFrame = nullptr;
    HWND m_hWnd = NULL;
};

CRecordingSkinnedFrame* SkinnedFrame::s_pFrame = nullptr;

TEST_F(SkinnedFrame, TheWindowRegionIsTheSkinsAndTheWindowRectangleGrowsByBordersAndCaption)
{
    EXPECT_TRUE(m_pFrame->IsSkinningActive());
    // GetWindowRgn copies into a region that must already exist, and returns ERROR if the window
    // has none. The test owns this region and the skin's, and deletes both.
    HRGN hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(m_hWnd, hWindowRgn), ERROR);
    CRect rcWindow = WindowRect();
    HRGN hSkinRgn = CurrentSkin().NcFrameGetRegion(rcWindow, m_pFrame);
    EXPECT_TRUE(::EqualRgn(hWindowRgn, hSkinRgn));
    ::DeleteObject(hSkinRgn);
    ::DeleteObject(hWindowRgn);

    CRect rc(0, 0, 100, 100);
    // Grows a client rectangle to a window rectangle: a border on each side, and the caption in
    // addition at the top.
    m_pFrame->CalcFrameWindowRect(&rc);
    EXPECT_EQ(rc, CRect(-Skin::kBorder, -Skin::kBorder - Skin::kCaption, 100 + Skin::kBorder, 100 + Skin::kBorder));

    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // The same measures seen from the other side: the client area is the window less two borders,
    // and in height also less the caption.
    EXPECT_EQ(rcClient.Width(), kFrameCx - 2 * Skin::kBorder);
    EXPECT_EQ(rcClient.Height(), kFrameCy - 2 * Skin::kBorder - Skin::kCaption);
    CPoint ptClient(0, 0);
    ::ClientToScreen(m_hWnd, &ptClient);
    EXPECT_EQ(ptClient, CPoint(rcWindow.left + Skin::kBorder, rcWindow.top + Skin::kBorder + Skin::kCaption));
}

TEST_F(SkinnedFrame, ThePointerOverCloseHoversItWhileTheSystemHearsCaption)
{
    const CPoint ptClose = CloseCenter();
    // The button states as these tests read them: 0 unavailable, 1 normal, 2 hovered, 3 pressed.
    // The normal colour is checked first, so that the later change is known to come from the
    // pointer.
    EXPECT_EQ(ScreenButtonPixel(ptClose), Skin::ButtonColor(1));
    MoveTo(At(ptClose));
    PumpFor(30);
    EXPECT_EQ(m_pFrame->m_nHoverCmd, (UINT)SC_CLOSE);
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nCloseState, 2);
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nMaximizeState, 1);
    EXPECT_EQ(ScreenButtonPixel(ptClose), Skin::ButtonColor(2));
    // The frame holds the capture while a button is hovered and gives it up when the pointer
    // leaves; a capture kept after that would take the mouse input of other windows.
    EXPECT_EQ(::GetCapture(), m_hWnd);
    EXPECT_TRUE(m_pFrame->m_wndTip.IsTipVisible());
    EXPECT_EQ(std::wstring(m_pFrame->m_wndTip.GetText()), L"Close");

    const CPoint ptScreen = At(ptClose);
    // The sender is told HTCAPTION, while the button really hit is kept in m_nLastHitTest. Code
    // that needs the true area has to read the member, not the message's answer.
    EXPECT_EQ(::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)), HTCAPTION);
    EXPECT_EQ(m_pFrame->m_nLastHitTest, HTCLOSE);

    // Leaving the button gives the capture and the tip up.
    MoveTo(At(CaptionPoint()));
    PumpFor(30);
    EXPECT_EQ(m_pFrame->m_nHoverCmd, 0u);
    EXPECT_EQ(ScreenButtonPixel(ptClose), Skin::ButtonColor(1));
    EXPECT_NE(::GetCapture(), m_hWnd);
    EXPECT_FALSE(m_pFrame->m_wndTip.IsTipVisible());
}

TEST_F(SkinnedFrame, PrintingTheWindowPaintsTheSkinnedFrameIntoTheGivenDC)
{
    std::unique_ptr<mfctest::Canvas> canvas = PrintWindowCanvas(m_hWnd);
    const CPoint ptClose = CloseCenter();
    EXPECT_EQ(canvas->Pixel(ptClose.x, ptClose.y), Skin::ButtonColor(1));
    // The colour depends on whether the frame counts as active, so it is asked for rather than
    // assumed. The three points sampled lie on the left border, in the caption and at the bottom
    // right corner.
    const COLORREF clrFrame = Skin::FrameColor(m_pFrame->IsActiveCaption());
    EXPECT_EQ(canvas->Pixel(1, 150), clrFrame);
    EXPECT_EQ(canvas->Pixel(150, Skin::kBorder + 2), clrFrame);
    EXPECT_EQ(canvas->Pixel(kFrameCx - 2, kFrameCy - 2), clrFrame);
}

TEST_F(SkinnedFrame, HitTestAnswersTheSkinsAreas)
{
    // Points are relative to the window and turned into screen positions by At; a pixel or two
    // inside the edge is enough to hit a border.
    struct {
        CPoint pt;
        LRESULT nHit;
    } const kCases[] = {
        {CPoint(3, 3), HTTOPLEFT},
        {CPoint(kFrameCx - 2, kFrameCy - 2), HTBOTTOMRIGHT},
        {CPoint(1, 150), HTLEFT},
        {CPoint(kFrameCx - 2, 150), HTRIGHT},
        {CPoint(200, 1), HTTOP},
        {CPoint(200, kFrameCy - 2), HTBOTTOM},
        {Skin::IconRect().CenterPoint(), HTSYSMENU},
        {CPoint(150, Skin::kBorder + 5), HTCAPTION},
        {CPoint(200, 150), HTCLIENT},
    };
    for (const auto& c : kCases) {
        // The pointer is put at the same place as the point in the message, so both sources of the
        // position agree.
        const CPoint pt = At(c.pt);
        ::SetCursorPos(pt.x, pt.y);
        EXPECT_EQ(::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), c.nHit)
            << "at " << c.pt.x << ", " << c.pt.y;
    }
}

TEST_F(SkinnedFrame, CloseReleasedOutsideSendsNothingAndInsideSendsClose)
{
    WaitOutDoubleClick();
    const CPoint ptClose = CloseCenter();
    MoveTo(At(ptClose));
    // The press alone marks the button as pressed and repaints it, but sends no command; that
    // waits for the release.
    LeftDown(At(ptClose));
    EXPECT_EQ(m_pFrame->m_nPressedCmd, (UINT)SC_CLOSE);
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nCloseState, 3);
    EXPECT_EQ(ScreenButtonPixel(ptClose), Skin::ButtonColor(3));
    MoveTo(At(CaptionPoint()));
    // Released over the caption, the press is dropped: the pressed command is cleared and the
    // button is drawn normal again.
    LeftUp(At(CaptionPoint()));
    PumpFor(30);
    EXPECT_TRUE(m_pFrame->sysCommands.empty());
    EXPECT_EQ(m_pFrame->m_nPressedCmd, 0u);
    EXPECT_EQ(ScreenButtonPixel(ptClose), Skin::ButtonColor(1));

    WaitOutDoubleClick();
    MoveTo(At(ptClose));
    LeftDown(At(ptClose));
    LeftUp(At(ptClose));
    PumpFor(30);
    // Exactly one command for one click. The recording frame swallows SC_CLOSE, so the shared
    // window survives the test.
    ASSERT_EQ(m_pFrame->sysCommands.size(), 1u);
    EXPECT_EQ(m_pFrame->sysCommands[0], (UINT)SC_CLOSE);
}

TEST_F(SkinnedFrame, ADisabledCloseSendsNothing)
{
    WaitOutDoubleClick();
    ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ::SendMessageW(m_hWnd, WM_NCPAINT, 0, 0);
    // Graying the menu item doesn't repaint the frame, hence the WM_NCPAINT sent above; the
    // painted state then follows the menu.
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nCloseState, 0);
    const CPoint ptClose = CloseCenter();
    MoveTo(At(ptClose));
    LeftDown(At(ptClose));
    LeftUp(At(ptClose));
    PumpFor(30);
    EXPECT_TRUE(m_pFrame->sysCommands.empty());
}

TEST_F(SkinnedFrame, ACaptionDragBelowFivePixelsMovesNothing)
{
    WaitOutDoubleClick();
    const CRect rcBefore = WindowRect();
    const CPoint ptFrom = At(CaptionPoint());
    MoveTo(ptFrom);
    // The drag has to come from another thread, started before the press: the press enters the
    // frame's own move loop, which keeps this thread busy until the button is released. The offset
    // of 3 by 2 stays under the threshold in both directions.
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(3, 2), 3);
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    EXPECT_EQ(WindowRect(), rcBefore);
}

TEST_F(SkinnedFrame, ACaptionDragMovesExactlyRestoresThePrioritiesAndKeepsAQuit)
{
    WaitOutDoubleClick();
    const CRect rcBefore = WindowRect();
    const CPoint ptFrom = At(CaptionPoint());
    // GetCurrentThread returns a pseudo handle that means whichever thread uses it. The dragging
    // thread needs a real handle to read this thread's priority.
    HANDLE hMainThread = NULL;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &hMainThread, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    const DWORD dwMainThreadId = ::GetCurrentThreadId();
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    // The thread was lowered to below normal just before, so that a loop which merely reset it to
    // normal instead of restoring it would be noticed.
    const DWORD dwClassBefore = ::GetPriorityClass(::GetCurrentProcess());
    // Written by the dragging thread and read here, hence atomic. The starting values match
    // neither expected result, so a callback that didn't run makes the test fail.
    std::atomic<int> nThreadPriorityDuring(-100);
    std::atomic<DWORD> dwClassDuring(0);

    MoveTo(ptFrom);
    // The callback reads the priorities while the loop is still running, then posts a quit with
    // the exit code 77 into it. The loop must not lose that message.
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(40, 0), 10, 30, [&] {
        nThreadPriorityDuring = ::GetThreadPriority(hMainThread);
        dwClassDuring = ::GetPriorityClass(::GetCurrentProcess());
        ::PostThreadMessageW(dwMainThreadId, WM_QUIT, 77, 0);
        ::Sleep(50);
    });
    // Only the press is injected here; it is dispatched by PumpCatchingQuit below, which can
    // report a quit that comes out of the loop.
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
    WPARAM nExitCode = 0;
    bool bQuit = PumpCatchingQuit(200, &nExitCode);
    hand.join();
    // The call stands on the left of the operator so that it runs even if the quit was already
    // seen; the other way round, the second pumping would be skipped.
    bQuit = PumpCatchingQuit(100, &nExitCode) || bQuit;

    // All of the 40 pixels count, including those before the threshold was passed, and the
    // vertical position is unchanged.
    EXPECT_EQ(WindowRect(), CRect(rcBefore.left + 40, rcBefore.top, rcBefore.right + 40, rcBefore.bottom));
    EXPECT_EQ(nThreadPriorityDuring.load(), THREAD_PRIORITY_ABOVE_NORMAL);
    EXPECT_EQ(dwClassDuring.load(), (DWORD)HIGH_PRIORITY_CLASS);
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), dwClassBefore);
    EXPECT_TRUE(bQuit);
    EXPECT_EQ(nExitCode, 77u);
    // The flag and the capture must both be gone, or the frame would still count as being in a
    // loop after the button is up.
    EXPECT_EQ(m_pFrame->m_nOptions & CExtNcFrameImpl::optionMoveLoopRunning, 0);
    EXPECT_NE(::GetCapture(), m_hWnd);
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    ::CloseHandle(hMainThread);
}

TEST_F(SkinnedFrame, AfterTheFirstMoveEveryMoveApplies)
{
    WaitOutDoubleClick();
    const CPoint ptFrom = At(CaptionPoint());
    MoveTo(ptFrom);
    // Out to 8 pixels, then back to 2: once moving, small offsets count.
    std::thread hand([ptFrom] {
        ::Sleep(100);
        // Eight pixels pass the threshold and start the move. The way back to (2, 1) would be too
        // short to start one, but must still be applied.
        SendMouseAt(0, ptFrom + CPoint(8, 0));
        ::Sleep(60);
        SendMouseAt(0, ptFrom + CPoint(2, 1));
        ::Sleep(60);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptFrom + CPoint(2, 1));
    });
    // The thread sleeps first, so that this press has arrived before the pointer moves.
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    // The end position is the start plus the last offset: 100 + 2 and 100 + 1.
    EXPECT_EQ(WindowRect(), CRect(kFrameX + 2, kFrameY + 1, kFrameX + 2 + kFrameCx, kFrameY + 1 + kFrameCy));
}

TEST_F(SkinnedFrame, ALoopWhoseWindowIsClosedMeanwhileEndsQuietly)
{
    WaitOutDoubleClick();
    // Taken before the drag, to show that the loop restores the priorities even though its frame
    // is gone.
    const int nPriority = ::GetThreadPriority(::GetCurrentThread());
    const DWORD dwClass = ::GetPriorityClass(::GetCurrentProcess());
    // A second frame is used because this one is destroyed for good; the suite's frame has to
    // last.
    CRecordingSkinnedFrame* pOther = CreateFrame(600, 100, 300, 200, WS_OVERLAPPEDWINDOW, 0, L"Closed while dragged");
    ASSERT_NE(pOther, nullptr);
    // After the drag only the handle may be used, as the frame object is deleted with its window.
    const HWND hOther = pOther->m_hWnd;
    CRect rc;
    ::GetWindowRect(hOther, &rc);
    const CPoint ptFrom(rc.left + 150, rc.top + CaptionPoint().y);
    MoveTo(ptFrom);
    // WM_CLOSE is posted rather than sent as a system command, since the recording frame would
    // swallow SC_CLOSE. The pause after it gives the loop time to dispatch it, so the window dies
    // while its own loop is on the stack.
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(30, 0), 5, 30,
                                    [hOther] { ::PostMessageW(hOther, WM_CLOSE, 0, 0); ::Sleep(100); });
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    EXPECT_FALSE(::IsWindow(hOther));
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), nPriority);
    EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), dwClass);
}

TEST_F(SkinnedFrame, AWindowAnsweringMovingPlacesItselfWhereItWrote)
{
    WaitOutDoubleClick();
    m_pFrame->nMovingGrid = 50;
    const CPoint ptFrom = At(CaptionPoint());
    MoveTo(ptFrom);
    // The pointer moves by 73 by 20, but the frame has to go where the rectangle written into
    // WM_MOVING says, not where the pointer is.
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(73, 20), 10, 30);
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    // 100 + 73 snapped to 150; the vertical move stays as dragged.
    EXPECT_EQ(WindowRect(), CRect(150, kFrameY + 20, 150 + kFrameCx, kFrameY + 20 + kFrameCy));
}

TEST_F(SkinnedFrame, NewWindowTextIsPaintedInTheSkinnedCaption)
{
    // Setting the text must leave the caption style bits as they were, so they are compared before
    // and after.
    const LONG_PTR nCaptionBefore = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CAPTION;
    ::SetWindowTextW(m_hWnd, L"Renamed frame");
    // Nothing is pumped in between: the new text has to be painted before SetWindowText returns.
    EXPECT_EQ(std::wstring(CurrentSkin().m_lastFramePaint.strText), L"Renamed frame");
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CAPTION, nCaptionBefore);
    wchar_t szText[64] = {};
    ::GetWindowTextW(m_hWnd, szText, 64);
    EXPECT_EQ(std::wstring(szText), L"Renamed frame");
    ::SetWindowTextW(m_hWnd, L"Skinned frame");
}

TEST_F(SkinnedFrame, TheLeftBorderStopsAtTheMinimumWidthWithTheRightEdgeFixed)
{
    WaitOutDoubleClick();
    const CRect rcBefore = WindowRect();
    const int nMinWidth = m_pFrame->m_mmiLast.ptMinTrackSize.x;
    // The two assertions make the drag meaningful: there must be a minimum, and the frame must be
    // wider than that to begin with.
    ASSERT_GT(nMinWidth, 0);
    ASSERT_LT(nMinWidth, rcBefore.Width());
    const CPoint ptFrom = At(1, 150);
    MoveTo(ptFrom);
    // Goes 60 pixels beyond the point where the minimum is reached. If the minimum were 120, the
    // frame of 400 would need 280 pixels and be dragged by 340.
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(rcBefore.Width() - nMinWidth + 60, 0), 10, 30);
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    const CRect rcAfter = WindowRect();
    // The width is limited by holding back the left edge; a frame that merely kept its minimum
    // width and followed the pointer would slide to the right.
    EXPECT_EQ(rcAfter.right, rcBefore.right);
    EXPECT_EQ(rcAfter.Width(), nMinWidth);
    EXPECT_EQ(rcAfter.top, rcBefore.top);
    EXPECT_EQ(rcAfter.bottom, rcBefore.bottom);
}

// Read before the queue is pumped: without a window manager, Wine's X11
// driver restores a maximised window when the X server's configure event
// arrives.
TEST_F(SkinnedFrame, TheCornerDragSizesBothWaysAndTheMainPaneFillsTheNewClientArea)
{
    WaitOutDoubleClick();
    // The identifier is the one MFC's frame layout looks for when it fills the client area. The
    // pane starts at 10 by 10, so it can match the client area only if the layout ran after the
    // sizing.
    HWND hPane = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd,
                                   (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, ::GetModuleHandleW(NULL), NULL);
    ASSERT_NE(hPane, (HWND)NULL);
    const CRect rcBefore = WindowRect();
    // Two pixels inside the bottom right corner, where the hit test answers HTBOTTOMRIGHT.
    const CPoint ptFrom = At(kFrameCx - 2, kFrameCy - 2);
    MoveTo(ptFrom);
    std::thread hand = DragOnThread(ptFrom, ptFrom + CPoint(40, 30), 5, 30);
    LeftDown(ptFrom);
    hand.join();
    PumpFor(50);
    EXPECT_EQ(WindowRect(), CRect(rcBefore.left, rcBefore.top, rcBefore.right + 40, rcBefore.bottom + 30));
    CRect rcClient, rcPane;
    ::GetClientRect(m_hWnd, &rcClient);
    ::GetWindowRect(hPane, &rcPane);
    ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcPane, 2);
    // The pane's rectangle was mapped from the screen into the frame's client coordinates, so the
    // two can be compared directly.
    EXPECT_EQ(rcPane, rcClient);
    ::DestroyWindow(hPane);
}

TEST_F(SkinnedFrame, TheMaximisedFrameLeavesAPixelForTheAutoHideTaskbar)
{
    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(::IsZoomed(m_hWnd));
    const CRect rc = WindowRect();
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.Width(), ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rc.Height(), 798);
    // The lock held during the change of size must be released by now, or the frame would stay
    // unpainted.
    EXPECT_FALSE(m_pFrame->IsFrameLocked());

    ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsZoomed(m_hWnd));
    PumpFor(30);
    EXPECT_EQ(WindowRect(), CRect(kFrameX, kFrameY, kFrameX + kFrameCx, kFrameY + kFrameCy));
}

TEST_F(SkinnedFrame, ADoubleClickOnTheCaptionMaximisesAndRestores)
{
    // Sent: a real first click would start the own move loop. Nothing is
    // pumped while the window is maximised (see above).
    const CPoint pt = At(CaptionPoint());
    // The same message gives two different commands, chosen by the show state: SC_MAXIMIZE for a
    // normal frame, then SC_RESTORE for a zoomed one.
    EXPECT_EQ(::SendMessageW(m_hWnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y)), 0);
    ASSERT_EQ(m_pFrame->sysCommands.size(), 1u);
    EXPECT_EQ(m_pFrame->sysCommands[0], (UINT)SC_MAXIMIZE);
    EXPECT_TRUE(::IsZoomed(m_hWnd));
    ::SendMessageW(m_hWnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(m_pFrame->sysCommands.size(), 2u);
    EXPECT_EQ(m_pFrame->sysCommands[1], (UINT)SC_RESTORE);
    EXPECT_FALSE(::IsZoomed(m_hWnd));
    PumpFor(30);
    // On the system-menu area it closes the window.
    ::SendMessageW(m_hWnd, WM_NCLBUTTONDBLCLK, HTSYSMENU, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(m_pFrame->sysCommands.size(), 3u);
    // Recorded and swallowed like any SC_CLOSE, so the shared frame remains for the next test.
    EXPECT_EQ(m_pFrame->sysCommands[2], (UINT)SC_CLOSE);
}

TEST_F(SkinnedFrame, AnInstallPostsTheChangeAndTheFrameIsReappliedWhenItArrives)
{
    CControlsTestSkin* pNewSkin = new CControlsTestSkin;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pNewSkin));
    const UINT nChanged = g_PaintManagerHolder.m_nMsgPaintManagerChanged;
    MSG msg;
    // Looks without removing, so the message is still there for the pumping below to deliver.
    EXPECT_TRUE(::PeekMessageW(&msg, m_hWnd, nChanged, nChanged, PM_NOREMOVE));
    PumpFor(50);
    // The new skin starts with no paint calls, so a count above 0 shows that the frame now draws
    // with it.
    EXPECT_GT(pNewSkin->m_lastFramePaint.nCalls, 0);
    HRGN hWindowRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(m_hWnd, hWindowRgn), ERROR);
    ::DeleteObject(hWindowRgn);

    // Outside an install the frame is re-applied at once.
    const int nCalls = pNewSkin->m_lastFramePaint.nCalls;
    m_pFrame->m_bridgeNC.OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
    // The direct call must not take the detour through the queue: no message is waiting, and the
    // paint count has already risen without any pumping.
    EXPECT_FALSE(::PeekMessageW(&msg, m_hWnd, nChanged, nChanged, PM_NOREMOVE));
    EXPECT_GT(pNewSkin->m_lastFramePaint.nCalls, nCalls);
}

// The Static windows among a window's children; with bCoversOnly, only the
// cover windows among them (shown and disabled).
int CountStaticChildren(HWND hParent, bool bCoversOnly = false)
{
    // Walks the direct children only, in Z order; windows nested deeper are not counted.
    int n = 0;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t szClass[32] = {};
        ::GetClassNameW(h, szClass, 32);
        // The condition adds 1 or 0. Class names are compared without regard to case, as the
        // system does.
        n += lstrcmpiW(szClass, L"Static") == 0 && (!bCoversOnly || (::IsWindowVisible(h) && !::IsWindowEnabled(h)));
    }
    return n;
}

// A shown MDI frame with the test menu, beside the suite's frame.
CMDIFrameWnd* OpenMdiFrame()
{
    // Returns null when the frame can't be loaded. The caller destroys the window, which takes the
    // MDI client and the children with it.
    CMDIFrameWnd* pMdiFrame = new CMDIFrameWnd;
    if (!pMdiFrame->LoadFrame(IDR_TEST_MENU, WS_OVERLAPPEDWINDOW))
        return nullptr;
    ::MoveWindow(pMdiFrame->m_hWnd, 600, 60, 500, 400, TRUE);
    ::ShowWindow(pMdiFrame->m_hWnd, SW_SHOW);
    PumpFor(30);
    return pMdiFrame;
}

// Skinned MDI children size through their placement (composition is off
// here): minimise remembers the maximised state and restore brings it back.
TEST_F(SkinnedFrame, AnMdiChildMinimisesAndRestoresThroughItsPlacement)
{
    CMDIFrameWnd* pMdiFrame = OpenMdiFrame();
    ASSERT_NE(pMdiFrame, nullptr);
    const HWND hMdiFrame = pMdiFrame->m_hWnd;
    const HWND hMdiClient = pMdiFrame->m_hWndMDIClient;
    typedef CExtNCW<CMDIChildWnd> CSkinnedChild;
    CSkinnedChild* pFirst = new CSkinnedChild;
    ASSERT_TRUE(pFirst->Create(NULL, L"First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                               pMdiFrame));
    CSkinnedChild* pSecond = new CSkinnedChild;
    ASSERT_TRUE(pSecond->Create(NULL, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CRect(20, 20, 220, 170), pMdiFrame));
    const HWND hSecond = pSecond->m_hWnd;
    // An MDI child passes the gate without the placement bit being set, unlike a top-level frame.
    EXPECT_TRUE(pSecond->UsesPlacementForSizing());
    ::SendMessageW(hMdiClient, WM_MDIACTIVATE, (WPARAM)hSecond, 0);
    ::SendMessageW(hMdiClient, WM_MDIMAXIMIZE, (WPARAM)hSecond, 0);
    PumpFor(30);
    ASSERT_TRUE(::IsZoomed(hSecond));
    // A baseline for the count at the end: minimising and restoring this way must leave no
    // additional Static window in the MDI client.
    const int nStaticBefore = CountStaticChildren(hMdiClient);

    EXPECT_EQ(::SendMessageW(hSecond, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
    EXPECT_TRUE(::IsIconic(hSecond));
    // The state before minimising is remembered here, so that restore returns to maximised rather
    // than to the normal size; afterwards it goes back to 0.
    EXPECT_EQ(pSecond->m_nShowCmdBeforeMinimize, (UINT)SW_SHOWMAXIMIZED);
    EXPECT_FALSE(pSecond->IsFrameLocked());
    EXPECT_EQ(::SendMessageW(hSecond, WM_SYSCOMMAND, SC_RESTORE, 0), 0);
    EXPECT_TRUE(::IsZoomed(hSecond));
    EXPECT_EQ(pSecond->m_nShowCmdBeforeMinimize, 0u);
    EXPECT_EQ(CountStaticChildren(hMdiClient), nStaticBefore);
    ::DestroyWindow(hMdiFrame);
    PumpPending();
}

// A skinned MDI child that sizes as a top-level frame does (as with
// composition on), so minimising it while maximised takes the cover step.
class CCoveredMdiChild : public CExtNCW<CMDIChildWnd> {
public:
    // Answering false closes the placement gate, which would otherwise be open for an MDI child.
    bool UsesPlacementForSizing() override { return false; }
};

// Watches an MDI client for the switch to the next child: counts the cover
// windows (disabled, shown Static children) at that moment and may destroy
// a child first.
struct MdiNextWatch {
    // A window procedure has no object to refer to, so the state is static, and only one MDI
    // client can be watched at a time.
    static WNDPROC s_pfnOld;
    static int s_nCoversSeen;  // -1: no switch seen
    // The child to destroy at the switch, or NULL for none; used once and then cleared.
    static HWND s_hDestroy;
    static int CountCovers(HWND hMdiClient) { return CountStaticChildren(hMdiClient, true); }
    static LRESULT CALLBACK Proc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == WM_MDINEXT) {
            s_nCoversSeen = CountCovers(hWnd);
            if (s_hDestroy != NULL) {
                const HWND hDestroy = s_hDestroy;
                // Cleared before the destruction, so that another WM_MDINEXT arriving during it
                // doesn't destroy the child a second time.
                s_hDestroy = NULL;
                ::SendMessageW(hWnd, WM_MDIDESTROY, (WPARAM)hDestroy, 0);
                // The switch that was being asked for is not passed on in this case; destroying
                // the active child makes the MDI client activate another one itself.
                return 0;
            }
        }
        return ::CallWindowProcW(s_pfnOld, hWnd, nMessage, wParam, lParam);
    }
};
WNDPROC MdiNextWatch::s_pfnOld = NULL;
int MdiNextWatch::s_nCoversSeen = -1;
HWND MdiNextWatch::s_hDestroy = NULL;

// Minimising the maximised active child hands the maximised state to the
// next child behind a cover window over the MDI client; the cover goes
// afterwards, also when the child dies while the next one takes over.
TEST_F(SkinnedFrame, AnMdiChildMinimisedBehindACoverLeavesNoCover)
{
    // Runs once with the child surviving and once with it destroyed during the switch; the cover
    // must go either way, and the first child must end up active and maximised.
    for (const bool bDieMeanwhile : {false, true}) {
        CMDIFrameWnd* pMdiFrame = OpenMdiFrame();
        ASSERT_NE(pMdiFrame, nullptr);
        const HWND hMdiFrame = pMdiFrame->m_hWnd;
        const HWND hMdiClient = pMdiFrame->m_hWndMDIClient;
        CCoveredMdiChild* pFirst = new CCoveredMdiChild;
        ASSERT_TRUE(pFirst->Create(NULL, L"First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 200, 150), pMdiFrame));
        CCoveredMdiChild* pSecond = new CCoveredMdiChild;
        ASSERT_TRUE(pSecond->Create(NULL, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                    CRect(20, 20, 220, 170), pMdiFrame));
        const HWND hFirst = pFirst->m_hWnd, hSecond = pSecond->m_hWnd;
        ::SendMessageW(hMdiClient, WM_MDIACTIVATE, (WPARAM)hSecond, 0);
        ::SendMessageW(hMdiClient, WM_MDIMAXIMIZE, (WPARAM)hSecond, 0);
        PumpFor(30);
        ASSERT_TRUE(::IsZoomed(hSecond));
        ASSERT_TRUE(pSecond->IsSkinningActive());
        // No cover may exist beforehand, or the count taken at the switch would prove nothing.
        ASSERT_EQ(0, MdiNextWatch::CountCovers(hMdiClient));

        // Set up before the procedure is replaced, so no count or handle from the previous pass is
        // carried into this one.
        MdiNextWatch::s_nCoversSeen = -1;
        MdiNextWatch::s_hDestroy = bDieMeanwhile ? hSecond : NULL;
        MdiNextWatch::s_pfnOld =
            (WNDPROC)::SetWindowLongPtrW(hMdiClient, GWLP_WNDPROC, (LONG_PTR)&MdiNextWatch::Proc);
        ::SendMessageW(hSecond, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ::SetWindowLongPtrW(hMdiClient, GWLP_WNDPROC, (LONG_PTR)MdiNextWatch::s_pfnOld);
        PumpFor(30);

        // Exactly one cover at the moment of the switch; -1 would mean that WM_MDINEXT didn't
        // arrive at all.
        EXPECT_EQ(1, MdiNextWatch::s_nCoversSeen) << bDieMeanwhile;
        EXPECT_EQ(0, MdiNextWatch::CountCovers(hMdiClient)) << bDieMeanwhile;
        EXPECT_EQ(0, CountStaticChildren(hMdiClient)) << bDieMeanwhile;
        EXPECT_EQ(hFirst, (HWND)::SendMessageW(hMdiClient, WM_MDIGETACTIVE, 0, 0)) << bDieMeanwhile;
        EXPECT_TRUE(::IsZoomed(hFirst)) << bDieMeanwhile;
        // The handle tells the two passes apart: in the second the window no longer exists, in the
        // first it is iconic.
        if (bDieMeanwhile)
            EXPECT_FALSE(::IsWindow(hSecond));
        else
            EXPECT_TRUE(::IsIconic(hSecond));
        ::DestroyWindow(hMdiFrame);
        PumpPending();
    }
}

TEST_F(SkinnedFrame, PictureOfTheCaptionButtonsInEveryState)
{
    // Normal (the suite's frame), close hovered, maximize pressed, and a
    // frame with help whose minimize and maximize are unavailable.
    const int cx = 300, cy = 90;
    ::MoveWindow(m_hWnd, 20, 320, cx, cy, TRUE);
    // The four frames are 90 high and placed 100 apart, from 320 to 620, so none covers another in
    // the picture.
    CRecordingSkinnedFrame* pHover = CreateFrame(20, 420, cx, cy, WS_OVERLAPPEDWINDOW, 0, L"Close hovered");
    CRecordingSkinnedFrame* pPressed = CreateFrame(20, 520, cx, cy, WS_OVERLAPPEDWINDOW, 0, L"Maximize pressed");
    CRecordingSkinnedFrame* pHelp = CreateFrame(20, 620, cx, cy, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                         WS_EX_CONTEXTHELP, L"Help, no boxes");
    ASSERT_TRUE(pHover && pPressed && pHelp);
    const HWND hExtra[] = {pHover->m_hWnd, pPressed->m_hWnd, pHelp->m_hWnd};
    // The states are written straight into the members, because the one real pointer could not
    // hover one frame and press another at the same time.
    pHover->m_nHoverCmd = SC_CLOSE;
    pHover->RepaintFrame();
    // The skin keeps only its latest paint, so each check has to come right after the repaint of
    // the frame it is about.
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nCloseState, 2);
    pPressed->m_nPressedCmd = SC_MAXIMIZE;
    pPressed->RepaintFrame();
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nMaximizeState, 3);
    pHelp->RepaintFrame();
    // The extended style gives this frame a usable help button, while the missing boxes make
    // minimize and maximize unavailable.
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nHelpState, 1);
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nMinimizeState, 0);
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nMaximizeState, 0);
    m_pFrame->RepaintFrame();
    EXPECT_EQ(CurrentSkin().m_lastFramePaint.nCloseState, 1);
    PumpFor(30);
    // The rectangle runs from (10, 310) to (330, 720), a margin of 10 around all four frames.
    EXPECT_TRUE(WriteScreenPicture(L"skinned-frame.png", CRect(10, 310, 20 + cx + 10, 620 + cy + 10), 2));
    // Only the three additional frames are destroyed; the suite's frame is shared and stays.
    for (HWND hWnd : hExtra)
        ::DestroyWindow(hWnd);
}

} // namespace
