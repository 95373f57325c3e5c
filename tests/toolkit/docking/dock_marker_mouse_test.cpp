// Test runs alone: it drags a floating pane with the real pointer over dock markers.
// By mouse, in marker style: dragging a floating pane shows the four
// frame-edge markers and, over a docked pane, that pane's cross with its
// centre; the marker under the pointer is highlighted; releasing over one of
// the four arrows docks the pane on that side of the target in a container,
// over the centre as its tab; Escape leaves no marker, highlight or owner
// window behind; at 8 bits per pixel nothing is layered or fades, and the
// highlight still follows the pointer.
#include <gtest/gtest.h>

#include "DragTestSupport.h"
#include "ExtDynControlBar.h"
#include "ExtDynDockHighlightWnd.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtDynTabControlBar.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"
#include "TwoPaneDockFixture.h"
#include "paint/SwitchableTestSkin.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

class CMouseMarkerSkin : public painttest::CSwitchableTestSkin {
public:
    explicit CMouseMarkerSkin(int nStyle) { m_nTestDockMarkerStyle = nStyle; }
};

// What the markers looked like while the pointer rested before the end.
struct Observation {
    int nEdgeShown = 0;
    int nTargetMarkers = 0;
    HWND hWndTarget = NULL;
    bool bCentre = false;
    int nHighlights = 0;
    CRect rcHighlight{0, 0, 0, 0};
    bool bAnyLayered = false;
};

std::atomic<bool> g_bObserveNow(false);
std::atomic<bool> g_bObserved(false);
// While clear, the look is taken only once a marker is highlighted (the
// first highlight of a process can take a while to appear).
std::atomic<bool> g_bObserveAnyway(true);
Observation g_observation;
const wchar_t* g_pszPicture = NULL;

void CALLBACK ObserveMarkers(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_bObserveNow.load() || g_bObserved.load())
        return;
    Observation obs;
    CExtDynDockMarkerWnd::MarkerSet& edge = CExtDynDockMarkerWnd::FrameEdgeSet();
    for (INT_PTR i = 0; i < edge.GetSize(); i++)
        if (edge[i]->GetStyle() & WS_VISIBLE)
            obs.nEdgeShown++;
    CExtDynDockMarkerWnd::MarkerSet& target = CExtDynDockMarkerWnd::TargetSet();
    obs.nTargetMarkers = (int)target.GetSize();
    obs.hWndTarget = CExtDynDockMarkerWnd::GetCurrentTarget();
    for (int nSet = 0; nSet < 2; nSet++) {
        CExtDynDockMarkerWnd::MarkerSet& set = nSet == 0 ? edge : target;
        for (INT_PTR i = 0; i < set.GetSize(); i++) {
            if (set[i]->GetMarkerType() == dockMarkerTabCentre)
                obs.bCentre = true;
            if ((set[i]->GetExStyle() & WS_EX_LAYERED) != 0)
                obs.bAnyLayered = true;
            if (CExtDynDockHighlightWnd* pHighlight = set[i]->GetHighlight()) {
                obs.nHighlights++;
                pHighlight->GetWindowRect(&obs.rcHighlight);
                if ((pHighlight->GetExStyle() & WS_EX_LAYERED) != 0)
                    obs.bAnyLayered = true;
            }
        }
    }
    g_observation = obs;
    if (obs.nHighlights == 0 && !g_bObserveAnyway.load())
        return;
    if (g_pszPicture != NULL) {
        WriteDockingPicture(g_pszPicture, CRect(80, 60, 760, 580));
    }
    g_bObserved = true;
}

// The thread's top-level marker, highlight and owner windows.
int CountMouseMarkerWindows()
{
    int n = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (wcscmp(szClass, L"DaraVUD-DynDockMarker") == 0 || wcscmp(szClass, L"DaraVUD-DynDockHighlightWnd") == 0)
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

// Every alpha a marker window is given, with the marker's target and type
// at that moment, in order.
struct AlphaStep {
    HWND hWndTarget;
    int nType;
    BYTE nAlpha;
};
std::vector<AlphaStep> g_alphaSteps;
decltype(g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes) g_pfnRealSetAlpha = NULL;

BOOL WINAPI RecordingSetAlpha(HWND hWnd, COLORREF clrKey, BYTE nAlpha, DWORD dwFlags)
{
    if (CExtDynDockMarkerWnd* pMarker = CExtDynDockMarkerWnd::FromHandleIfMarker(hWnd))
        g_alphaSteps.push_back({pMarker->GetTargetHwnd(), pMarker->GetMarkerType(), nAlpha});
    return g_pfnRealSetAlpha != NULL ? g_pfnRealSetAlpha(hWnd, clrKey, nAlpha, dwFlags) : FALSE;
}

// Positions in the log of one marker's steps (by target and type).
std::vector<size_t> StepsOf(HWND hWndTarget, int nType)
{
    std::vector<size_t> steps;
    for (size_t i = 0; i < g_alphaSteps.size(); i++)
        if (g_alphaSteps[i].hWndTarget == hWndTarget && g_alphaSteps[i].nType == nType)
            steps.push_back(i);
    return steps;
}

class DockMarkerMouse : public TwoPaneDockFixture<0xE800 + 0xA0, 220> {
protected:
    // The marker style of the skin the drags run in.
    virtual int MarkerStyle() const { return 1; }
    void SetUp() override
    {
        TwoPaneDockFixture::SetUp();
        CExtSystemColors::SetTestScreenColorDepth(32);
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CMouseMarkerSkin(MarkerStyle())));
        // B floats over the middle of the frame.
        b.FloatControlBar(CPoint(380, 200), CBRS_ALIGN_TOP);
        s_pFrame->LayoutNow();
        PumpFor(50);
        ASSERT_TRUE(b.IsFloating());
    }
    void TearDown() override
    {
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(5, 5));
        PumpFor(20);
        CExtDynDockMarkerWnd::DestroyDragMarkers();
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.InstallPaintManager(NULL);
        g_pszPicture = NULL;
        PumpPending();
        TwoPaneDockFixture::TearDown();
    }
    // Where the marker of a type of A's cross will stand.
    CPoint MarkerPointOnA(int nType)
    {
        CRect rcA;
        a.GetWindowRect(&rcA);
        CExtDynDockMarkerWnd::MarkerSet probe;
        g_PaintManagerHolder->CreateDockMarkerWindows(false, dockMarkerCompassWithTabs, rcA, probe, MarkerStyle(),
                                                      NULL);
        CPoint pt(-1, -1);
        for (INT_PTR i = 0; i < probe.GetSize(); i++)
            if (probe[i]->GetMarkerType() == nType)
                pt = probe[i]->GetMarkerRect().CenterPoint();
        CExtDynDockMarkerWnd::DestroyAllMarkers(probe, false);
        CExtDynDockMarkerWnd::DestroyDragMarkers();
        return pt;
    }
    // Drags B's floating frame by its caption to the point, looks at the
    // markers there, then releases (or presses Escape first).
    void DragBTo(CPoint ptTo, bool bEscape = false) { DragBAlong({ptTo}, bEscape, true); }
    // The same through resting points: the pointer rests at each until the
    // markers there are made; the markers are looked at on the last one.
    void DragBAlong(const std::vector<CPoint>& stops, bool bEscape = false, bool bAwaitHighlight = false)
    {
        g_bObserveAnyway = !bAwaitHighlight;
        CRect rcMini;
        b.GetParentFrame()->GetWindowRect(&rcMini);
        const CPoint ptStart(rcMini.left + 30, rcMini.top + 8);
        g_bObserveNow = false;
        g_bObserved = false;
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, ObserveMarkers);
        SendMouseAt(0, ptStart);
        PumpFor(30);
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptStart);
        std::atomic<bool> bDone(false);
        std::thread hand([&] {
            ::Sleep(100);
            CPoint ptFrom = ptStart;
            for (const CPoint& ptTo : stops) {
                for (int i = 1; i <= 10; i++) {
                    SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10,
                                          ptFrom.y + (ptTo.y - ptFrom.y) * i / 10));
                    ::Sleep(30);
                }
                // Rest until the cross is there, then move one pixel: the
                // drag recomputes its state only for a moved pointer.
                ::Sleep(250);
                SendMouseAt(0, CPoint(ptTo.x + 1, ptTo.y));
                ::Sleep(60);
                SendMouseAt(0, ptTo);
                ::Sleep(150);
                ptFrom = ptTo;
            }
            g_bObserveNow = true;
            for (int i = 0; i < 150 && !g_bObserved.load(); i++)
                ::Sleep(10);
            g_bObserveAnyway = true;
            for (int i = 0; i < 100 && !g_bObserved.load(); i++)
                ::Sleep(10);
            if (bEscape) {
                INPUT in[2] = {};
                in[0].type = in[1].type = INPUT_KEYBOARD;
                in[0].ki.wVk = in[1].ki.wVk = VK_ESCAPE;
                in[1].ki.dwFlags = KEYEVENTF_KEYUP;
                ::SendInput(2, in, sizeof(INPUT));
                ::Sleep(80);
            }
            SendMouseAt(MOUSEEVENTF_LEFTUP, stops.back());
            ::Sleep(60);
            bDone = true;
        });
        PumpUntil([&] { return bDone.load(); }, 4000 + 2000 * (DWORD)stops.size());
        hand.join();
        PumpFor(100);
        ::KillTimer(NULL, nTimer);
        s_pFrame->LayoutNow();
    }
};

TEST_F(DockMarkerMouse, ReleasingOverAnArrowOfAPanesCrossDocksBesideItOnThatSide)
{
    struct Case {
        int nType;
        const wchar_t* pszPicture;
    } cases[] = {{dockMarkerTop, L"marker-cross-top-highlight.png"}, {dockMarkerBottom, NULL}, {dockMarkerLeft, NULL},
                 {dockMarkerRight, NULL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        if (!b.IsFloating()) {
            b.FloatControlBar(CPoint(380, 200), CBRS_ALIGN_TOP);
            s_pFrame->LayoutNow();
            PumpFor(50);
        }
        ASSERT_TRUE(b.IsFloating());
        ASSERT_EQ(nullptr, a.GetContainerBar());
        const CPoint pt = MarkerPointOnA(c.nType);
        CRect rcA;
        a.GetWindowRect(&rcA);
        g_pszPicture = c.pszPicture;
        DragBTo(pt);
        ASSERT_TRUE(g_bObserved.load());
        EXPECT_EQ(4, g_observation.nEdgeShown);
        EXPECT_EQ(6, g_observation.nTargetMarkers);
        EXPECT_EQ(a.m_hWnd, g_observation.hWndTarget);
        EXPECT_TRUE(g_observation.bCentre);
        EXPECT_EQ(1, g_observation.nHighlights);
        CRect rcHalf = rcA;
        switch (c.nType) {
        case dockMarkerTop: rcHalf.bottom = rcA.top + rcA.Height() / 2; break;
        case dockMarkerBottom: rcHalf.top = rcA.bottom - rcA.Height() / 2; break;
        case dockMarkerLeft: rcHalf.right = rcA.left + rcA.Width() / 2; break;
        default: rcHalf.left = rcA.right - rcA.Width() / 2; break;
        }
        EXPECT_EQ(rcHalf, g_observation.rcHighlight);

        ExpectNoDragLeft();
        EXPECT_EQ(0, CountMouseMarkerWindows());
        ASSERT_FALSE(b.IsFloating());
        ASSERT_NE(nullptr, a.GetContainerBar());
        EXPECT_EQ(a.GetContainerBar(), b.GetContainerBar());
        const CRect rcNowA = RectInFrame(&a, s_pFrame), rcNowB = RectInFrame(&b, s_pFrame);
        switch (c.nType) {
        case dockMarkerTop: EXPECT_LE(rcNowB.bottom, rcNowA.top); break;
        case dockMarkerBottom: EXPECT_GE(rcNowB.top, rcNowA.bottom); break;
        case dockMarkerLeft: EXPECT_LE(rcNowB.right, rcNowA.left); break;
        default: EXPECT_GE(rcNowB.left, rcNowA.right); break;
        }
    }
}

TEST_F(DockMarkerMouse, ReleasingOverTheCentreMakesTheTargetsTabbedContainer)
{
    DragBTo(MarkerPointOnA(dockMarkerTabCentre));
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(1, g_observation.nHighlights);
    ExpectNoDragLeft();
    EXPECT_EQ(0, CountMouseMarkerWindows());
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, a.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(pTabs, b.GetTabbedContainer());
    EXPECT_EQ(2, pTabs->GetTabWndIfAny()->GetItemCount());
}

TEST_F(DockMarkerMouse, At8BitsPerPixelTheHighlightFollowsThePointerWithoutLayersOrFades)
{
    // The paint manager's seams: an 8-bit screen without layered windows.
    struct Seams {
        const bool bLayered = g_PaintManagerHolder.m_bLayeredWindows;
        Seams()
        {
            CExtSystemColors::SetTestScreenColorDepth(8);
            g_PaintManagerHolder.m_bLayeredWindows = false;
            g_alphaSteps.clear();
            g_pfnRealSetAlpha = g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes;
            g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = RecordingSetAlpha;
        }
        ~Seams()
        {
            g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = g_pfnRealSetAlpha;
            g_PaintManagerHolder.m_bLayeredWindows = bLayered;
            CExtSystemColors::SetTestScreenColorDepth(32);
        }
    } seams;
    CRect rcA;
    a.GetWindowRect(&rcA);
    g_pszPicture = L"marker-highlight-8bpp-by-mouse.png";
    DragBTo(MarkerPointOnA(dockMarkerLeft));
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(4, g_observation.nEdgeShown);
    EXPECT_EQ(a.m_hWnd, g_observation.hWndTarget);
    EXPECT_EQ(1, g_observation.nHighlights);
    EXPECT_FALSE(g_observation.bAnyLayered);
    EXPECT_TRUE(g_alphaSteps.empty()) << g_alphaSteps.size();
    CRect rcHalf = rcA;
    rcHalf.right = rcA.left + rcA.Width() / 2;
    EXPECT_EQ(rcHalf, g_observation.rcHighlight);
    ExpectNoDragLeft();
    EXPECT_EQ(0, CountMouseMarkerWindows());
    ASSERT_FALSE(b.IsFloating());
    EXPECT_EQ(a.GetContainerBar(), b.GetContainerBar());
    EXPECT_LE(RectInFrame(&b, s_pFrame).right, RectInFrame(&a, s_pFrame).left);
}

// (Where the pane ends is the drag's rule for a cancel in marker style;
// only what the markers leave is checked here.)
TEST_F(DockMarkerMouse, EscapeOverAHighlightedMarkerLeavesNoMarkerWindow)
{
    // The key reaches this thread only while a window of it is in front.
    ::SetForegroundWindow(b.GetParentFrame()->m_hWnd);
    PumpFor(30);
    DragBTo(MarkerPointOnA(dockMarkerLeft), true);
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(1, g_observation.nHighlights);
    ExpectNoDragLeft();
    EXPECT_EQ(0, CountMouseMarkerWindows());
    EXPECT_EQ(nullptr, CExtDynDockMarkerWnd::GetSharedOwner(false));
}

TEST_F(DockMarkerMouse, MovingFromAFloatingPanesCrossToTheViewFadesOneOutWhileTheOtherFadesIn)
{
    // A view fills the frame's client area beside A; C floats low on it.
    CWnd view;
    ASSERT_TRUE(view.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), s_pFrame,
                            AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(c.CreatePane(s_pFrame, kIdC, L"Gamma"));
    c.EnableDocking(CBRS_ALIGN_ANY);
    s_pFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_RIGHT);
    c.FloatControlBar(CPoint(360, 410), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    PumpFor(50);
    ASSERT_TRUE(c.IsFloating());
    CRect rcC;
    c.GetWindowRect(&rcC);
    const BYTE nFull = g_PaintManagerHolder->GetDockMarkerAlpha(false);

    g_alphaSteps.clear();
    g_pfnRealSetAlpha = g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes;
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = RecordingSetAlpha;
    DragBAlong({rcC.CenterPoint(), CPoint(650, 200)});
    g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes = g_pfnRealSetAlpha;
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(view.m_hWnd, g_observation.hWndTarget);
    EXPECT_FALSE(g_observation.bCentre);

    // One arrow of each cross: C's faded in by quarters and out again, the
    // view's faded in, and the view's began before C's had ended.
    const std::vector<size_t> stepsC = StepsOf(c.m_hWnd, dockMarkerLeft);
    const std::vector<size_t> stepsView = StepsOf(view.m_hWnd, dockMarkerLeft);
    ASSERT_FALSE(stepsC.empty());
    ASSERT_FALSE(stepsView.empty());
    std::vector<int> alphasC, alphasView;
    for (size_t i : stepsC)
        alphasC.push_back(g_alphaSteps[i].nAlpha);
    for (size_t i : stepsView)
        alphasView.push_back(g_alphaSteps[i].nAlpha);
    const int q1 = nFull * 25 / 100, q2 = nFull * 50 / 100, q3 = nFull * 75 / 100;
    auto contains = [](const std::vector<int>& v, const std::vector<int>& run) {
        return std::search(v.begin(), v.end(), run.begin(), run.end()) != v.end();
    };
    EXPECT_TRUE(contains(alphasC, {q1, q2, q3, nFull})) << ::testing::PrintToString(alphasC);
    EXPECT_TRUE(contains(alphasC, {q3, q2, q1})) << ::testing::PrintToString(alphasC);
    EXPECT_TRUE(contains(alphasView, {q1, q2, q3, nFull})) << ::testing::PrintToString(alphasView);
    EXPECT_LT(stepsView.front(), stepsC.back());
    ExpectNoDragLeft();
    EXPECT_EQ(0, CountMouseMarkerWindows());
    view.DestroyWindow();
}

TEST_F(DockMarkerMouse, MarkerDragsLeaveNoHandlesBehind)
{
    // Each round: B dragged over A's cross (the frame-edge markers and the
    // cross made and faded in), then released over the free client area,
    // where it stays floating (the cross fades out and every marker goes).
    CRect rcA;
    a.GetWindowRect(&rcA);
    auto round = [&] {
        b.FloatControlBar(CPoint(380, 200), CBRS_ALIGN_TOP);
        s_pFrame->LayoutNow();
        PumpFor(50);
        DragBAlong({rcA.CenterPoint() + CPoint(0, 120), CPoint(560, 250)});
        EXPECT_TRUE(b.IsFloating());
        PumpFor(50);
    };
    controlstest::ExpectRoundsLeaveNothingBehind(round, 1, 3);
    EXPECT_EQ(0, CountMouseMarkerWindows());
}

// The same drags with the skin at marker style 4.
class DockMarkerMouseStyle4 : public DockMarkerMouse {
protected:
    int MarkerStyle() const override { return 4; }
};

TEST_F(DockMarkerMouseStyle4, ReleasingOverAnArrowDocksBesideAndOverTheCentreTabs)
{
    DragBTo(MarkerPointOnA(dockMarkerLeft));
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(4, g_observation.nEdgeShown);
    EXPECT_EQ(a.m_hWnd, g_observation.hWndTarget);
    EXPECT_TRUE(g_observation.bCentre);
    EXPECT_EQ(1, g_observation.nHighlights);
    ExpectNoDragLeft();
    EXPECT_EQ(0, CountMouseMarkerWindows());
    ASSERT_FALSE(b.IsFloating());
    ASSERT_NE(nullptr, a.GetContainerBar());
    EXPECT_LE(RectInFrame(&b, s_pFrame).right, RectInFrame(&a, s_pFrame).left);

    b.FloatControlBar(CPoint(380, 200), CBRS_ALIGN_TOP);
    s_pFrame->LayoutNow();
    PumpFor(50);
    ASSERT_TRUE(b.IsFloating());
    DragBTo(MarkerPointOnA(dockMarkerTabCentre));
    ASSERT_TRUE(g_bObserved.load());
    EXPECT_EQ(1, g_observation.nHighlights);
    ExpectNoDragLeft();
    CExtDynTabControlBar* pTabs = DYNAMIC_DOWNCAST(CExtDynTabControlBar, a.GetTabbedContainer());
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(pTabs, b.GetTabbedContainer());
}

} // namespace
