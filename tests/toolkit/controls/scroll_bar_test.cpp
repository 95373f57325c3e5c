// Test runs alone: it presses, holds and drags with SendInput, checks the capture and the active window, and reads bars from the screen.
// The scroll bar under the user's hand: auto-repeat of a held arrow, a held
// page area pausing under the pointer, thumb drags, the ends of tracking
// (keys, a quit message), hover, the system look of an unskinned bar, a bar
// in a popup that must not be activated, and the picture of every state.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ControlsTestSkin.h"
#include "ExtPaintManagerHolder.h"
#include "ScrollBarTestSupport.h"
#include "WindowTestSupport.h"

#include <memory>
#include <thread>

using namespace controlstest;
using namespace scrollbartest;

namespace {

typedef CExtPaintManager::PAINTSCROLLBARDATA BarRecord;

const CRect kHostRect(100, 100, 400, 400);

// A host at a fixed place with one vertical bar (range 0..100, page 10, line
// step 1).
struct Fixture : testing::Test {
    CRecordingParent host;
    CExtScrollBar bar;
    void SetUp() override
    {
        ASSERT_TRUE(CreateVisibleHost(host, kHostRect));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(20, 20, 37, 240), &host, 1));
        SetInfo(bar, 0, 100, 10, 0);
        UpdateNow(host.m_hWnd);
        MoveTo(CPoint(kHostRect.left + 250, kHostRect.top + 250));
    }
    void TearDown() override
    {
        // Never leave the button down for the next test.
        if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
            LeftUp(CPoint(kHostRect.left + 250, kHostRect.top + 250));
        PumpFor(20);
        if (::IsWindow(bar.m_hWnd))
            bar.DestroyWindow();
        if (::IsWindow(host.m_hWnd))
            host.DestroyWindow();
    }
    // Screen point of a part's centre in the bar's current layout.
    CPoint PartCenter(int nPart)
    {
        BarRecord data(&bar);
        const CRect rc = data.GetPartRect(nPart);
        return ScreenPoint(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
};

// Presses the left button; the bar's tracking loop runs inside the pump.
void PressAndTrack(CPoint pt)
{
    MoveTo(pt);
    LeftDown(pt);
}

// A helper thread that lets the button go once the condition holds (or
// after the time limit).
std::thread ReleaseWhen(std::function<bool()> condition, CPoint pt, DWORD dwLimit = 15000,
                        DWORD dwExtra = 0)
{
    return std::thread([=] {
        const DWORD dwStart = ::GetTickCount();
        while (!condition() && ::GetTickCount() - dwStart < dwLimit)
            ::Sleep(5);
        ::Sleep(dwExtra);
        INPUT up = {};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        up.mi.dx = AbsoluteX(pt.x);
        up.mi.dy = AbsoluteY(pt.y);
        ::SendInput(1, &up, sizeof up);
    });
}

TEST_F(Fixture, HoldingTheEndArrowRepeatsAfter400msThenEvery100msUntilTheLastPage)
{
    const CPoint pt = PartCenter(2);
    std::atomic<int>& nLast = host.nLastPos;
    const DWORD dwPress = ::GetTickCount();
    std::thread hand = ReleaseWhen([&] { return nLast.load() >= 90; }, pt, 15000, 350);
    PressAndTrack(pt);
    hand.join();
    PumpFor(50);

    // 91 line steps (the thumb follows: at each code the track position is
    // that of the step before), then SB_ENDSCROLL.
    ASSERT_EQ(92u, host.notes.size());
    for (int i = 0; i < 91; i++) {
        EXPECT_EQ(SB_LINEDOWN, host.notes[i].nCode) << i;
        EXPECT_EQ(i, host.notes[i].nTrackPos) << i;
        EXPECT_EQ((UINT)WM_VSCROLL, host.notes[i].nMessage);
        EXPECT_EQ(bar.m_hWnd, host.notes[i].hWndBar);
    }
    EXPECT_EQ(SB_ENDSCROLL, host.notes[91].nCode);
    EXPECT_EQ(91, Pos(bar));
    // The first step at once, the second about 400 ms later, then about
    // every 100 ms.
    EXPECT_LT(host.notes[0].dwTime - dwPress, 150u);
    const DWORD dwSecond = host.notes[1].dwTime - host.notes[0].dwTime;
    EXPECT_GE(dwSecond, 340u);
    EXPECT_LE(dwSecond, 520u);
    const DWORD dwFast = host.notes[90].dwTime - host.notes[1].dwTime;
    EXPECT_GE(dwFast, 89u * 100u - 60u);
    EXPECT_LE(dwFast, 89u * 100u + 89u * 15u);
    // Tracking ended cleanly.
    EXPECT_EQ(0, bar.m_nTrackState & (CExtScrollBar::trackPressed | CExtScrollBar::trackPosValid));
    EXPECT_EQ(-1, bar.m_nTrackPos);
    // The pointer is still over the bar: the capture left is the hover's.
    EXPECT_TRUE(::GetCapture() != bar.m_hWnd || (bar.m_nTrackState & CExtScrollBar::trackHover) != 0);
}

TEST_F(Fixture, AHeldPageAreaPausesWhenTheThumbReachesThePointerAndResumesFurtherOn)
{
    BarRecord start(&bar);
    // A point in the page area after the thumb, two pages down.
    const CPoint ptClient(8, start.m_rcThumb.bottom + 2 * (start.m_rcThumb.bottom - start.m_rcThumb.top) + 5);
    const CPoint pt = ScreenPoint(bar.m_hWnd, ptClient.x, ptClient.y);
    const CPoint ptFurther = ScreenPoint(bar.m_hWnd, 8, start.m_rcArrowEnd.top - 3);
    std::atomic<bool> bPausedSeen{false};
    std::atomic<int> nAtPause{-1};
    std::thread hand([&] {
        // Wait for the pause: no new notes for 600 ms.
        int nSeen = -1;
        DWORD dwQuiet = ::GetTickCount();
        while (::GetTickCount() - dwQuiet < 600) {
            if (host.nNotes.load() != nSeen) {
                nSeen = host.nNotes.load();
                dwQuiet = ::GetTickCount();
            }
            ::Sleep(10);
        }
        bPausedSeen = (bar.m_nTrackState & CExtScrollBar::trackOutside) != 0;
        nAtPause = bar.m_nTrackPos;
        // Further along: repeats resume until the thumb reaches it again.
        INPUT move = {};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        move.mi.dx = AbsoluteX(ptFurther.x);
        move.mi.dy = AbsoluteY(ptFurther.y);
        ::SendInput(1, &move, sizeof move);
        ::Sleep(1200);
        INPUT up = move;
        up.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &up, sizeof up);
    });
    PressAndTrack(pt);
    hand.join();
    PumpFor(50);

    EXPECT_TRUE(bPausedSeen.load());
    // At the pause the thumb covers the pointer, one page less did not.
    SetInfo(bar, 0, 100, 10, nAtPause.load());
    BarRecord paused(&bar);
    EXPECT_GE(paused.m_rcThumb.bottom, ptClient.y);
    SetInfo(bar, 0, 100, 10, nAtPause.load() - 10);
    BarRecord before(&bar);
    EXPECT_LT(before.m_rcThumb.bottom, ptClient.y);
    // It went on afterwards, by pages, to the end.
    ASSERT_GE(host.notes.size(), 3u);
    EXPECT_GT(host.notes[host.notes.size() - 2].nTrackPos, nAtPause.load());
    for (size_t i = 0; i + 1 < host.notes.size(); i++)
        EXPECT_EQ(SB_PAGEDOWN, host.notes[i].nCode) << i;
    EXPECT_EQ(SB_ENDSCROLL, host.notes.back().nCode);
}

struct DragCase {
    const char* name;
    int nStartPos;
    bool bDown;
};

class ThumbDrag : public Fixture, public testing::WithParamInterface<DragCase> {};

TEST_P(ThumbDrag, FullTravelReachesExactlyTheEnd)
{
    const DragCase& c = GetParam();
    SetInfo(bar, 0, 100, 10, c.nStartPos);
    UpdateNow(host.m_hWnd);
    const CPoint ptFrom = PartCenter(3);
    const CPoint ptTo(ptFrom.x, ptFrom.y + (c.bDown ? 260 : -260));
    std::thread hand = DragOnThread(ptFrom, ptTo, 12, 25);
    PressAndTrack(ptFrom);
    hand.join();
    PumpFor(50);

    const int nEnd = c.bDown ? 91 : 0;
    EXPECT_EQ(nEnd, Pos(bar));
    ASSERT_GE(host.notes.size(), 3u);
    const size_t n = host.notes.size();
    // SB_THUMBTRACK for every change, moving one way, the track position
    // answering each; then SB_THUMBPOSITION and SB_ENDSCROLL.
    int nPrev = c.nStartPos;
    for (size_t i = 0; i + 2 < n; i++) {
        EXPECT_EQ(SB_THUMBTRACK, host.notes[i].nCode) << i;
        EXPECT_NE(nPrev, (int)host.notes[i].nPos) << i;
        EXPECT_EQ(c.bDown, (int)host.notes[i].nPos > nPrev) << i;
        EXPECT_EQ((int)host.notes[i].nPos, host.notes[i].nTrackPos) << i;
        nPrev = host.notes[i].nPos;
    }
    EXPECT_EQ(nEnd, (int)host.notes[n - 3].nPos);
    EXPECT_EQ(SB_THUMBPOSITION, host.notes[n - 2].nCode);
    EXPECT_EQ(nEnd, (int)host.notes[n - 2].nPos);
    EXPECT_EQ(SB_ENDSCROLL, host.notes[n - 1].nCode);
}

const DragCase kDragCases[] = {{"Down", 0, true}, {"Up", 91, false}, {"UpFromMiddle", 40, false}};
INSTANTIATE_TEST_SUITE_P(Directions, ThumbDrag, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(Fixture, AThumbClickWithoutMovingStillReportsItsPosition)
{
    SetInfo(bar, 0, 100, 10, 30);
    UpdateNow(host.m_hWnd);
    const CPoint pt = PartCenter(3);
    std::thread hand = ReleaseWhen([] { return true; }, pt, 0, 150);
    PressAndTrack(pt);
    hand.join();
    PumpFor(50);
    ASSERT_EQ(2u, host.notes.size());
    EXPECT_EQ(SB_THUMBPOSITION, host.notes[0].nCode);
    EXPECT_EQ(30, host.notes[0].nPos);
    EXPECT_EQ(SB_ENDSCROLL, host.notes[1].nCode);
}

TEST_F(Fixture, AKeyEndsTracking)
{
    const CPoint pt = PartCenter(2);
    std::atomic<bool> bEnded{false};
    host.onNote = [&](const Note& note) {
        if (note.nCode == SB_ENDSCROLL)
            bEnded = true;
    };
    std::thread hand([&] {
        ::Sleep(150);
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_SHIFT;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
        ::Sleep(300);
    });
    PressAndTrack(pt);
    // The loop ended while the button is still down.
    EXPECT_TRUE(bEnded.load());
    EXPECT_TRUE((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0);
    hand.join();
    LeftUp(pt);
    ASSERT_GE(host.notes.size(), 2u);
    EXPECT_LE(host.notes.size(), 3u);
    EXPECT_EQ(SB_LINEDOWN, host.notes[0].nCode);
    EXPECT_EQ(SB_ENDSCROLL, host.notes.back().nCode);
    EXPECT_EQ(0, bar.m_nTrackState & CExtScrollBar::trackPressed);
}

TEST_F(Fixture, AQuitMessageEndsTrackingAndStaysQueued)
{
    const CPoint pt = PartCenter(2);
    host.onNote = [](const Note& note) {
        if (note.nCode == SB_LINEDOWN)
            ::PostQuitMessage(37);
    };
    std::thread hand = ReleaseWhen([] { return false; }, pt, 800);
    MoveTo(pt);
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    down.mi.dx = AbsoluteX(pt.x);
    down.mi.dy = AbsoluteY(pt.y);
    ::SendInput(1, &down, sizeof down);
    // Dispatch up to the press without ever taking a quit message.
    MSG msg;
    const DWORD dwStart = ::GetTickCount();
    bool bPressed = false;
    while (!bPressed && ::GetTickCount() - dwStart < 2000) {
        if (::PeekMessageW(&msg, NULL, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE)
            || ::PeekMessageW(&msg, NULL, 0, WM_QUIT - 1, PM_REMOVE)) {
            bPressed = msg.message == WM_LBUTTONDOWN && msg.hwnd == bar.m_hWnd;
            ::DispatchMessageW(&msg);
        } else {
            ::Sleep(1);
        }
    }
    ASSERT_TRUE(bPressed);
    // Tracking ended at the quit: one step, the end, and the quit is still
    // there with its exit code.
    ASSERT_EQ(2u, host.notes.size());
    EXPECT_EQ(SB_LINEDOWN, host.notes[0].nCode);
    EXPECT_EQ(SB_ENDSCROLL, host.notes[1].nCode);
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(37u, msg.wParam);
    hand.join();
    host.onNote = nullptr;
    PumpFor(30);
}

TEST_F(Fixture, HoverMarksThePartUnderThePointerAndLeavingEndsIt)
{
    MoveTo(PartCenter(1));
    PumpFor(30);
    EXPECT_EQ(1, bar.m_nHotPart);
    EXPECT_NE(0, bar.m_nTrackState & CExtScrollBar::trackHover);
    EXPECT_EQ(bar.m_hWnd, ::GetCapture());
    MoveTo(PartCenter(5));
    PumpFor(30);
    EXPECT_EQ(5, bar.m_nHotPart);
    MoveTo(CPoint(kHostRect.left + 250, kHostRect.top + 250));
    PumpFor(30);
    EXPECT_EQ(-1, bar.m_nHotPart);
    EXPECT_EQ(0, bar.m_nTrackState);
    EXPECT_NE(bar.m_hWnd, ::GetCapture());
}

TEST_F(Fixture, APressOnADisabledBarDoesNothing)
{
    bar.EnableWindow(FALSE);
    UpdateNow(host.m_hWnd);
    const CPoint pt = ScreenPoint(bar.m_hWnd, 8, 210);
    MoveTo(pt);
    LeftDown(pt);
    LeftUp(pt);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(0, Pos(bar));
}

TEST_F(Fixture, UnderASkinWithAnimationsAHoverChangeFades)
{
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CControlsTestSkin));
    UpdateNow(host.m_hWnd);
    MoveTo(PartCenter(2));
    PumpFor(10);
    EXPECT_EQ(2, bar.m_nHotPart);
    // The look before and after were captured and the site's timer runs.
    EXPECT_FALSE(bar.GetAnimationImage(false).IsEmpty());
    EXPECT_FALSE(bar.GetAnimationImage(true).IsEmpty());
    EXPECT_NE(0, bar.GetClientTimerId(&bar));
    // Five steps of 40 ms later it has finished.
    EXPECT_TRUE(PumpUntil([&] { return bar.GetClientTimerId(&bar) == 0; }, 1000));
    MoveTo(CPoint(kHostRect.left + 250, kHostRect.top + 250));
    PumpFor(20);
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP));
    // The default look has no animation parameters: nothing runs.
    MoveTo(PartCenter(1));
    PumpFor(10);
    EXPECT_EQ(1, bar.m_nHotPart);
    EXPECT_EQ(0, bar.GetClientTimerId(&bar));
}

TEST_F(Fixture, CancelModeAndALostCaptureEndTheHover)
{
    MoveTo(PartCenter(3));
    PumpFor(20);
    ASSERT_EQ(bar.m_hWnd, ::GetCapture());
    ::SetCapture(host.m_hWnd);
    PumpFor(10);
    EXPECT_EQ(-1, bar.m_nHotPart);
    EXPECT_EQ(0, bar.m_nTrackState);
    EXPECT_FALSE(bar.m_bCaptured);
    ::ReleaseCapture();
    MoveTo(PartCenter(5));
    PumpFor(20);
    EXPECT_EQ(5, bar.m_nHotPart);
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(-1, bar.m_nHotPart);
    EXPECT_EQ(0, bar.m_nTrackState);
    EXPECT_NE(bar.m_hWnd, ::GetCapture());
}

// An unskinned bar paints what the system bar paints (through its
// off-screen copy).
TEST(ScrollBarSystemLook, AnUnskinnedBarLooksLikeTheSystemBar)
{
    CWnd host;
    ASSERT_TRUE(CreateVisibleHost(host, kHostRect));
    CExtScrollBar bar;
    bar.m_bSkinned = false;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &host, 1));
    HWND hSystem = ::CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 40, 200, 17,
                                     host.m_hWnd, NULL, NULL, NULL);
    SetInfo(bar, 0, 100, 20, 30);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
    ::SetScrollInfo(hSystem, SB_CTL, &si, TRUE);
    UpdateNow(host.m_hWnd);
    PumpFor(50);
    WindowPixels ours(bar.m_hWnd), theirs(hSystem);
    int nDiff = 0;
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 200; x++)
            nDiff += ours.Pixel(x, y) != theirs.Pixel(x, y);
    EXPECT_EQ(0, nDiff);
    bar.DestroyWindow();
    host.DestroyWindow();
}

// A bar in a popup that must not be activated: input comes through the
// thread hook and the popup stays inactive while the bar tracks.
TEST(ScrollBarPopupMode, AClickTracksWithoutActivatingThePopup)
{
    CWnd owner;
    ASSERT_TRUE(CreateVisibleHost(owner, CRect(500, 100, 700, 300)));
    owner.SetActiveWindow();
    PumpFor(20);
    ASSERT_EQ(owner.m_hWnd, ::GetActiveWindow());
    CRecordingParent popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, NULL, L"", WS_POPUP, 100, 100, 200, 250,
                               owner.m_hWnd, NULL));
    CExtScrollBar bar;
    bar.m_bHookSpyMode = true;
    bar.m_bPopupMode = true;
    bar.m_nMouseActivateResult = MA_NOACTIVATE;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 17, 200), &popup, 1));
    EXPECT_TRUE(bar.IsSpyRegistered());
    SetInfo(bar, 0, 100, 10, 0);
    ::ShowWindow(popup.m_hWnd, SW_SHOWNOACTIVATE);
    UpdateNow(popup.m_hWnd);
    ASSERT_EQ(owner.m_hWnd, ::GetActiveWindow());

    BarRecord data(&bar);
    const CPoint pt = ScreenPoint(bar.m_hWnd, 8, data.m_rcArrowEnd.top + 5);
    std::thread hand = ReleaseWhen([&] { return popup.nNotes.load() >= 1; }, pt, 3000, 100);
    MoveTo(pt);
    LeftDown(pt);
    hand.join();
    PumpFor(50);
    ASSERT_GE(popup.notes.size(), 2u);
    EXPECT_EQ(SB_LINEDOWN, popup.notes[0].nCode);
    EXPECT_EQ(SB_ENDSCROLL, popup.notes.back().nCode);
    EXPECT_GE(Pos(bar), 1);
    EXPECT_EQ(owner.m_hWnd, ::GetActiveWindow());
    // The hook spy is back after tracking.
    EXPECT_TRUE(bar.IsSpyRegistered());
    bar.DestroyWindow();
    EXPECT_FALSE(CExtHookSpy::IsRegisteredSpy(&bar));
    popup.DestroyWindow();
    owner.DestroyWindow();
}

// Both orientations in every state, and the zoom bars, for a person to look
// at.
TEST(ScrollBarPicture, EveryState)
{
    CWnd host;
    ASSERT_TRUE(CreateVisibleHost(host, CRect(50, 50, 50 + 560, 50 + 330)));
    struct State {
        int nHot;
        BYTE nTrack;
        bool bEnabled;
    };
    const State states[] = {{-1, 0, true},   {1, 0x04, true},  {2, 0x15, true}, {3, 0x04, true},
                            {3, 0x15, true}, {4, 0x15, true},  {5, 0x17, true}, {-1, 0, false}};
    std::vector<std::unique_ptr<CExtScrollBar>> bars;
    int n = 0;
    for (const State& s : states) {
        bars.emplace_back(new CExtScrollBar);
        CExtScrollBar& vert = *bars.back();
        vert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10 + n * 25, 10, 27 + n * 25, 170), &host, 100 + n);
        SetInfo(vert, 0, 100, 25, 40, FALSE);
        bars.emplace_back(new CExtScrollBar);
        CExtScrollBar& horz = *bars.back();
        horz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(220, 10 + n * 25, 540, 27 + n * 25), &host, 200 + n);
        SetInfo(horz, 0, 100, 25, 40, FALSE);
        for (CExtScrollBar* pBar : {&vert, &horz}) {
            pBar->EnableWindow(s.bEnabled);
            pBar->m_nHotPart = s.nHot;
            pBar->m_nTrackState = s.nTrack;
            pBar->m_nTrackPos = 40; // the track position of a press
        }
        n++;
    }
    CExtZoomScrollBar zoomH, zoomV;
    zoomH.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 220, 310, 240), &host, 300);
    zoomV.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(330, 220, 350, 320), &host, 301);
    SetInfo(zoomH, 0, 100, 1, 30, FALSE);
    SetInfo(zoomV, 0, 100, 1, 70, FALSE);
    host.Invalidate();
    UpdateNow(host.m_hWnd);
    PumpFor(50);
    EXPECT_TRUE(WriteWindowPicture(L"scroll-bars.png", host.m_hWnd, 2));
    for (auto& pBar : bars)
        pBar->DestroyWindow();
    zoomH.DestroyWindow();
    zoomV.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
