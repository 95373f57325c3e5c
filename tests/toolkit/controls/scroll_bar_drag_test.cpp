// Test runs alone: it drags and clicks with SendInput, checks the active window, and reads bars from the screen.
// The scroll bar's thumb under the user's hand, a bar in a popup that must
// not be activated, the system look of an unskinned bar, and the picture of
// every state.
#include <gtest/gtest.h>

#include "ScrollBarTrackingFixture.h"

#include <memory>
#include <thread>

using namespace controlstest;
using namespace scrollbartest;

namespace {

struct DragCase {
    const char* name;
    int nStartPos;
    bool bDown;
};

class ThumbDrag : public ScrollBarHand, public testing::WithParamInterface<DragCase> {};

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

class ThumbClick : public ScrollBarHand {};

TEST_F(ThumbClick, WithoutMovingStillReportsItsPosition)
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
    // Hover arrives through the hook, with a capture that is only simulated.
    MoveTo(pt);
    PumpFor(20);
    EXPECT_EQ(2, bar.m_nHotPart);
    EXPECT_TRUE(bar.m_bCaptured);
    EXPECT_EQ(bar.m_hWnd, bar.GetCaptureWnd());
    EXPECT_NE(bar.m_hWnd, ::GetCapture());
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
