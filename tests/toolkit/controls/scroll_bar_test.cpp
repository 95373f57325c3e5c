// Test needs a quiet machine: it checks delays of a few hundred milliseconds.
// Test runs alone: it presses and holds with SendInput and checks the capture.
// The scroll bar under the user's hand: auto-repeat of a held arrow, a held
// page area pausing under the pointer, the ends of tracking (keys, a quit
// message), hover with its animation, cancel and a lost capture.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtScrollItemWnd.h"
#include "ExtScrollWnd.h"
#include "ExtPaintManagerHolder.h"
#include "ScrollBarTrackingFixture.h"

#include <memory>
#include <thread>

using namespace controlstest;
using namespace scrollbartest;

namespace {

TEST_F(ScrollBarHand, HoldingTheEndArrowRepeatsAfter400msThenEvery100msUntilTheLastPage)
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

TEST_F(ScrollBarHand, AHeldPageAreaPausesWhenTheThumbReachesThePointerAndResumesFurtherOn)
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

TEST_F(ScrollBarHand, AKeyEndsTracking)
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

TEST_F(ScrollBarHand, AQuitMessageEndsTrackingAndStaysQueued)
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

TEST_F(ScrollBarHand, WithEverythingVisibleAPressEndsAtOnce)
{
    // The largest page the system stores: nothing to scroll.
    SetInfo(bar, 0, 100, 101, 0);
    UpdateNow(host.m_hWnd);
    const CPoint pt = PartCenter(2);
    std::atomic<bool> bEnded{false};
    host.onNote = [&](const Note& note) {
        if (note.nCode == SB_ENDSCROLL)
            bEnded = true;
    };
    std::thread hand = ReleaseWhen([] { return false; }, pt, 600);
    PressAndTrack(pt);
    // The loop ended after its first message, without a step.
    EXPECT_TRUE(bEnded.load());
    hand.join();
    PumpFor(30);
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(SB_ENDSCROLL, host.notes[0].nCode);
    EXPECT_EQ(0, Pos(bar));
    host.onNote = nullptr;
}

TEST_F(ScrollBarHand, HoverMarksThePartUnderThePointerAndLeavingEndsIt)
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

TEST_F(ScrollBarHand, APressOnADisabledBarDoesNothing)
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

TEST_F(ScrollBarHand, UnderASkinWithAnimationsAHoverChangeFades)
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

TEST_F(ScrollBarHand, CancelModeAndALostCaptureEndTheHover)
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

// Records the bar's notifications without scrolling anything itself.
template <class TBase>
class CQuietScrollParent : public TBase {
public:
    std::vector<Note> notes;
    std::atomic<int> nNotes{0};
    CSize sizeLine{0, 0}, sizePage{0, 0};
    CSize& GetLineExtent(CSize& size, int) override { return size = sizeLine; }
    CSize& GetPageExtent(CSize& size, int) override { return size = sizePage; }

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if ((nMessage == WM_VSCROLL || nMessage == WM_HSCROLL) && lParam != 0) {
            Note note;
            note.nCode = LOWORD(wParam);
            note.nPos = HIWORD(wParam);
            notes.push_back(note);
            ++nNotes;
            return 0;
        }
        return TBase::WindowProc(nMessage, wParam, lParam);
    }
};

struct ParentCase {
    const char* name;
    int nPart;
    int nExpectedPos;
};

class ScrollWindowParent : public testing::TestWithParam<ParentCase> {};

// In a scroll window the arrows step by its line size and the page areas by
// its page size, along the bar's axis.
TEST_P(ScrollWindowParent, StepsBySizesOfTheParent)
{
    const ParentCase& c = GetParam();
    CQuietScrollParent<CExtScrollWnd> parent;
    parent.sizeLine = CSize(3, 7);
    parent.sizePage = CSize(30, 25);
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, NULL, L"", WS_POPUP | WS_VISIBLE, kHostRect.left,
                                kHostRect.top, kHostRect.Width(), kHostRect.Height(), NULL, NULL));
    CExtScrollBar bar;
    bar.m_bTakeLayoutSpace = false;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(20, 20, 37, 240), &parent, 1));
    SetInfo(bar, 0, 100, 10, 0);
    UpdateNow(parent.m_hWnd);
    BarRecord data(&bar);
    const CRect rcPart = data.GetPartRect(c.nPart);
    const CPoint pt = ScreenPoint(bar.m_hWnd, rcPart.CenterPoint().x, c.nPart == 5 ? rcPart.bottom - 3
                                                                                  : rcPart.CenterPoint().y);
    std::thread hand = ReleaseWhen([&] { return parent.nNotes.load() >= 1; }, pt, 3000, 50);
    PressAndTrack(pt);
    hand.join();
    PumpFor(30);
    ASSERT_GE(parent.notes.size(), 2u);
    EXPECT_EQ(c.nPart == 2 ? SB_LINEDOWN : SB_PAGEDOWN, parent.notes[0].nCode);
    EXPECT_EQ(SB_ENDSCROLL, parent.notes.back().nCode);
    EXPECT_EQ(c.nExpectedPos, Pos(bar));
    bar.DestroyWindow();
    parent.DestroyWindow();
}

const ParentCase kParentCases[] = {{"EndArrow", 2, 7}, {"PageAfter", 5, 25}};
INSTANTIATE_TEST_SUITE_P(Parts, ScrollWindowParent, testing::ValuesIn(kParentCases),
                         [](const testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// Over a virtual axis the item window moves itself on the codes: the bar
// leaves its position alone.
TEST(ScrollItemParent, AVirtualAxisKeepsTheBarsPosition)
{
    CQuietScrollParent<CExtScrollItemWnd> parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, NULL, L"", WS_POPUP | WS_VISIBLE, kHostRect.left,
                                kHostRect.top, kHostRect.Width(), kHostRect.Height(), NULL, NULL));
    parent.ModifyItemStyle(0x0C, 0x0F, false); // vertical: virtual; horizontal: none
    ASSERT_EQ(3, parent.GetScrollMode(false));
    CExtScrollBar bar;
    bar.m_bTakeLayoutSpace = false;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(20, 20, 37, 240), &parent, 1));
    SetInfo(bar, 0, 100, 10, 0);
    UpdateNow(parent.m_hWnd);
    BarRecord data(&bar);
    const CRect rcArrow = data.m_rcArrowEnd;
    const CPoint pt = ScreenPoint(bar.m_hWnd, rcArrow.CenterPoint().x, rcArrow.CenterPoint().y);
    std::thread hand = ReleaseWhen([&] { return parent.nNotes.load() >= 1; }, pt, 3000, 50);
    PressAndTrack(pt);
    hand.join();
    PumpFor(30);
    ASSERT_GE(parent.notes.size(), 2u);
    EXPECT_EQ(SB_LINEDOWN, parent.notes[0].nCode);
    EXPECT_EQ(SB_ENDSCROLL, parent.notes.back().nCode);
    EXPECT_EQ(0, Pos(bar));
    bar.DestroyWindow();
    parent.DestroyWindow();
}

struct DestroyCase {
    const char* name;
    WORD nCode; // the code on which the parent destroys the bar
};

class ScrollBarDestroyedWhileTracking : public testing::TestWithParam<DestroyCase> {};

// A parent that destroys an auto-deleting bar from a notification: the loop
// returns without touching the object again.
TEST_P(ScrollBarDestroyedWhileTracking, ReturnsQuietly)
{
    const DestroyCase& c = GetParam();
    CRecordingParent host;
    ASSERT_TRUE(CreateVisibleHost(host, kHostRect));
    CExtScrollBar* pBar = new CExtScrollBar;
    pBar->m_bAutoDelete = true;
    ASSERT_TRUE(pBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(20, 20, 37, 240), &host, 1));
    SetInfo(*pBar, 0, 100, 10, 0);
    UpdateNow(host.m_hWnd);
    const HWND hWndBar = pBar->m_hWnd;
    BarRecord data(pBar);
    const CPoint pt = ScreenPoint(hWndBar, 8, data.m_rcArrowEnd.top + 5);
    host.onNote = [&](const Note& note) {
        if (note.nCode == c.nCode && ::IsWindow(hWndBar))
            ::DestroyWindow(hWndBar);
    };
    std::thread hand = ReleaseWhen([&] { return host.nNotes.load() >= 1; }, pt, 3000, 150);
    PressAndTrack(pt);
    hand.join();
    PumpFor(30);
    EXPECT_FALSE(::IsWindow(hWndBar));
    ASSERT_FALSE(host.notes.empty());
    EXPECT_EQ(c.nCode, host.notes.back().nCode);
    EXPECT_NE(hWndBar, ::GetCapture());
    host.onNote = nullptr;
    host.DestroyWindow();
}

const DestroyCase kDestroyCases[] = {{"OnTheFirstStep", SB_LINEDOWN}, {"OnTheEnd", SB_ENDSCROLL}};
INSTANTIATE_TEST_SUITE_P(Codes, ScrollBarDestroyedWhileTracking, testing::ValuesIn(kDestroyCases),
                         [](const testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

} // namespace
