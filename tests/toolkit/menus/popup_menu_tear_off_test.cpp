// Test runs alone: presses the left button on a menu's tear-off caption and drags the pointer across the screen.
// Tearing a menu off: a press on the caption starts a drag that a scripted
// command receiver follows step by step. The receiver names a real toolbar
// (or pane) of a docking frame as the window that floats for the menu,
// records what each step of the drag sees and injects the next input from
// inside the drag, where the test thread runs.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AfxWndClass.h"
#include "ExtControlBar.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "MenuTestSupport.h"
#include "bars/ToolbarTestFrame.h"
#include "controls/WindowTestSupport.h"
#include "docking/DockingTestFrame.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

typedef CExtPopupMenuWnd::TEAROFFNOTIFICATON TearOff;

// What one step of the drag saw when it told the receiver.
struct StepView {
    CPoint ptCursor;
    bool bMenuVisible = false;
    bool bBarVisible = false;
    bool bBarFloating = false;
    bool bAutoHidden = false;
    CPoint ptFrame; // the bar's parent frame's top-left corner
    BYTE nFlags = 0;
};

// One action of a script: runs at a step of the drag and answers whether
// it is done (false: run it again at the next step).
typedef std::function<bool(TearOff&)> Action;

// The menu's command receiver: names the target in phase 0, records every
// notification and runs the script, one action after a few quiet steps.
class CScriptedReceiver : public CWnd {
public:
    HWND m_hWndTarget = NULL;
    bool m_bCancelWhenAsked = false;
    CExtControlBar* m_pBar = NULL;
    std::vector<Action> m_script;
    std::vector<int> m_phases;
    std::vector<StepView> m_steps;
    BYTE m_nEndFlags = 0;
    bool m_bStalled = false;
    bool m_bQuitQueuedAtEnd = false;
    WPARAM m_nQuitCode = 0;
    // Steps between two actions: the input an action queued is handled
    // before the next one runs.
    int m_nSettleSteps = 4;

    void Reset()
    {
        m_script.clear();
        m_phases.clear();
        m_steps.clear();
        m_nEndFlags = 0;
        m_bStalled = false;
        m_bQuitQueuedAtEnd = false;
        m_nQuitCode = 0;
        m_nNext = 0;
        m_nQuiet = 0;
        m_bCancelWhenAsked = false;
    }
    int CountPhase(int nPhase) const
    {
        int n = 0;
        for (int p : m_phases)
            n += p == nPhase ? 1 : 0;
        return n;
    }
    // The views of the steps taken with the cursor at the point.
    std::vector<StepView> StepsAt(CPoint pt) const
    {
        std::vector<StepView> views;
        for (const StepView& v : m_steps)
            if (v.ptCursor == pt)
                views.push_back(v);
        return views;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != CExtPopupMenuWnd::g_nMsgTearOff || message == 0)
            return CWnd::WindowProc(message, wParam, lParam);
        // The record is read through its address only from this thread.
        if (::InSendMessageEx(NULL) != ISMEX_NOSEND || wParam == 0)
            return 0;
        TearOff& drag = *reinterpret_cast<TearOff*>(wParam);
        m_phases.push_back(drag.m_nPhase);
        if (drag.m_nPhase == TearOff::phaseAsking) {
            drag.m_hWndTarget = m_hWndTarget;
            if (m_bCancelWhenAsked)
                drag.m_nFlags |= TearOff::flagCancelled;
        } else if (drag.m_nPhase == TearOff::phaseDragging) {
            m_steps.push_back(View(drag));
            RunScript(drag);
        } else {
            m_nEndFlags = drag.m_nFlags;
            MSG msg;
            if (::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
                m_bQuitQueuedAtEnd = true;
                m_nQuitCode = msg.wParam;
            }
        }
        return 0;
    }

private:
    StepView View(const TearOff& drag) const
    {
        StepView v;
        ::GetCursorPos(&v.ptCursor);
        v.bMenuVisible = drag.m_hWndMenu != NULL && ::IsWindowVisible(drag.m_hWndMenu);
        v.nFlags = drag.m_nFlags;
        if (m_pBar != NULL && m_pBar->GetSafeHwnd() != NULL) {
            v.bBarVisible = m_pBar->IsWindowVisible() != FALSE;
            v.bBarFloating = m_pBar->IsFloating();
            v.bAutoHidden = m_pBar->IsAutoHideMode();
            if (CFrameWnd* pFrame = m_pBar->GetParentFrame()) {
                CRect rc;
                pFrame->GetWindowRect(&rc);
                v.ptFrame = rc.TopLeft();
            }
        }
        return v;
    }
    void RunScript(TearOff& drag)
    {
        // A script that never ends would hold the test: it is cancelled.
        if (m_steps.size() > 4000) {
            m_bStalled = true;
            drag.m_nFlags |= TearOff::flagCancelled;
            return;
        }
        if (m_nNext >= m_script.size() || ++m_nQuiet < m_nSettleSteps)
            return;
        if (m_script[m_nNext](drag)) {
            ++m_nNext;
            m_nQuiet = 0;
        }
    }
    size_t m_nNext = 0;
    int m_nQuiet = 0;
};

// ---- script actions ----

Action MoveAction(CPoint pt)
{
    return [pt](TearOff&) {
        SendMouseAt(0, pt);
        return true;
    };
}
Action MouseAction(DWORD dwFlags, CPoint pt, DWORD dwData = 0)
{
    return [=](TearOff&) {
        SendMouseAt(dwFlags, pt, dwData);
        return true;
    };
}
Action KeyAction(WORD wVk)
{
    return [wVk](TearOff&) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = wVk;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        return true;
    };
}
Action CheckAction(std::function<void(TearOff&)> check)
{
    return [check](TearOff& drag) {
        check(drag);
        return true;
    };
}

CPoint FloatPointFor(CPoint ptCursor) { return CPoint(ptCursor.x - 30, ptCursor.y - 10); }

// Records every press and wheel turn that any window of the thread takes
// from its queue while it lives.
class PressSpy {
public:
    PressSpy()
    {
        s_pSpy = this;
        m_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &PressSpy::Proc, NULL, ::GetCurrentThreadId());
    }
    ~PressSpy()
    {
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
        s_pSpy = NULL;
    }
    bool IsHooked() const { return m_hHook != NULL; }
    std::vector<UINT> m_messages;

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pSpy != NULL) {
            const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
            switch (pMsg->message) {
            case WM_MOUSEWHEEL:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
                s_pSpy->m_messages.push_back(pMsg->message);
                break;
            default:
                break;
            }
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    HHOOK m_hHook = NULL;
    inline static PressSpy* s_pSpy = NULL;
};

// ---- the fixture ----

class MenuTearOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pHost = bartest::NewToolbarHost(CRect(60, 40, 700, 360));
        ASSERT_NE(m_pHost, nullptr);
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 1260, 780, 10, 10,
                                       NULL, NULL));
        m_receiver.Reset();
        UseTarget(m_pHost->m_pToolBar);
        MoveTo(CPoint(20, 700));
        PumpFor(20);
    }
    void TearDown() override
    {
        // Whatever the test left pressed goes up before the menus close.
        SendMouseAt(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEUP, CPoint(20, 700));
        PumpFor(20);
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        EXPECT_EQ(CExtPopupMenuWnd::g_pTearOffNotification, nullptr);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
        m_receiver.DestroyWindow();
        bartest::HostHolder holder(m_pHost);
        m_pHost = NULL;
        holder.Reset();
        PumpPending();
    }
    void UseTarget(CExtControlBar* pBar)
    {
        m_receiver.m_pBar = pBar;
        m_receiver.m_hWndTarget = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    }
    // Opens a menu with a tear-off caption at the point; null on failure.
    CExtPopupMenuWnd* OpenMenu(CPoint pt = CPoint(200, 200))
    {
        QuietMenuOpening quiet;
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        pMenu->CreateRootMenu(m_receiver.m_hWnd);
        pMenu->InsertItem(101, -1, L"&First");
        pMenu->InsertItem(102, -1, L"&Second");
        pMenu->InsertItem(103, -1, L"&Third");
        if (!pMenu->TrackPopupMenu(CExtPopupMenuWnd::trackTearOff, pt.x, pt.y)) {
            delete pMenu;
            return NULL;
        }
        PumpFor(30);
        m_pMenu = pMenu;
        m_hWndMenu = pMenu->GetSafeHwnd();
        m_pMenu->GetWindowRect(&m_rcMenu);
        m_rcCaption = pMenu->GetItemRect(CExtPopupMenuWnd::areaTearOff);
        pMenu->ClientToScreen(&m_rcCaption);
        return pMenu;
    }
    CPoint CaptionPoint() const { return m_rcCaption.CenterPoint(); }
    // Presses the left button on the caption: the drag runs the script
    // before this returns. The press starts the drag from a posted message,
    // whose handling asks the receiver first and returns only once the
    // drag is over; a busy machine may take a while to get there.
    void PressOnCaptionAndDrag()
    {
        MoveTo(CaptionPoint());
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, CaptionPoint());
        EXPECT_TRUE(PumpUntil([this]() { return !m_receiver.m_phases.empty(); }, 10000));
        PumpFor(20);
    }
    bool MenuVisible() const { return ::IsWindow(m_hWndMenu) && ::IsWindowVisible(m_hWndMenu); }
    CPoint FrameTopLeft(CExtControlBar* pBar) const
    {
        CRect rc;
        pBar->GetParentFrame()->GetWindowRect(&rc);
        return rc.TopLeft();
    }
    CExtToolControlBar* Bar() const { return m_pHost->m_pToolBar; }

    bartest::CToolbarTestFrame* m_pHost = NULL;
    CScriptedReceiver m_receiver;
    CExtPopupMenuWnd* m_pMenu = NULL;
    HWND m_hWndMenu = NULL;
    CRect m_rcMenu, m_rcCaption;
};

// ---- cases ----

TEST_F(MenuTearOff, ThePressOnTheCaptionStartsTheDragAndTheReceiverNamesTheBar)
{
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_FALSE(m_rcCaption.IsRectEmpty());
    m_receiver.m_script = {MouseAction(MOUSEEVENTF_LEFTUP, CaptionPoint())};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_phases.empty());
    EXPECT_EQ(m_receiver.m_phases.front(), TearOff::phaseAsking);
    EXPECT_EQ(m_receiver.m_phases.back(), TearOff::phaseEnded);
    EXPECT_EQ(m_receiver.CountPhase(TearOff::phaseEnded), 1);
    EXPECT_GE(m_receiver.CountPhase(TearOff::phaseDragging), 4);
    EXPECT_EQ(CExtPopupMenuWnd::g_pTearOffNotification, nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// Inside the start square or the caption band (15 pixels above and below,
// not sideways) nothing floats; the release ends the drag with 0x08.
TEST_F(MenuTearOff, MovesInsideTheTearOffAreaFloatNothing)
{
    struct Case {
        const char* name;
        int nWhere; // 0: offset from the press point; 1: caption's first column/row; 2: its last column/row
        int dx, dy;
        bool bFloats;
    };
    const Case cases[] = {
        {"press point", 0, 0, 0, false},
        {"start square, upper left", 0, -5, -5, false},
        {"start square, lower right", 0, 4, 4, false},
        {"band top edge", 1, 2, -15, false},
        {"band bottom edge", 2, -2, 15, false},
        {"along the caption to its left end", 1, 0, 0, false},
        {"above the band", 1, 2, -16, true},
        {"below the band", 2, -2, 16, true},
        {"beside the caption", 2, 40, -4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenMenu(), nullptr);
        m_receiver.Reset();
        const CPoint ptPress = CaptionPoint();
        const CPoint ptBase = c.nWhere == 0 ? ptPress
                              : c.nWhere == 1 ? CPoint(m_rcCaption.left, m_rcCaption.top)
                                              : CPoint(m_rcCaption.right - 1, m_rcCaption.bottom - 1);
        const CPoint pt(ptBase.x + c.dx, ptBase.y + c.dy);
        m_receiver.m_script = {MoveAction(pt), MouseAction(MOUSEEVENTF_LEFTUP, pt)};
        PressOnCaptionAndDrag();
        EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
        EXPECT_EQ(m_receiver.m_nEndFlags & TearOff::flagCancelled, 0);
        EXPECT_EQ(Bar()->IsFloating(), c.bFloats);
        EXPECT_EQ(MenuVisible(), !c.bFloats);
        EXPECT_EQ((m_receiver.m_nEndFlags & TearOff::flagTornOut) != 0, c.bFloats);
        if (c.bFloats) {
            EXPECT_EQ(FrameTopLeft(Bar()), FloatPointFor(pt));
        }
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        if (Bar()->IsFloating()) {
            m_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
            m_pHost->LayoutNow();
        }
    }
}

// Away the menu hides and the bar floats with its frame 30 pixels left of
// and 10 above the pointer; back over the caption the bar hides and the
// menu shows where it was; away again the bar floats at the new point.
TEST_F(MenuTearOff, TheBarFollowsThePointerAndTheMenuComesBackInPlace)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptA(m_rcMenu.right + 120, m_rcMenu.bottom + 60);
    const CPoint ptB(ptA.x + 37, ptA.y + 23);
    const CPoint ptBack(CaptionPoint().x + 20, CaptionPoint().y);
    const CPoint ptC(m_rcMenu.left + 10, m_rcMenu.bottom + 150);
    m_receiver.m_script = {MoveAction(ptA), MoveAction(ptB), MoveAction(ptBack), MoveAction(ptC),
                           MouseAction(MOUSEEVENTF_LEFTUP, ptC)};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    const struct {
        const char* name;
        CPoint pt;
        bool bMenuVisible, bBarVisible;
    } stops[] = {{"away", ptA, false, true}, {"further", ptB, false, true}, {"back", ptBack, true, false},
                 {"away again", ptC, false, true}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        const std::vector<StepView> views = m_receiver.StepsAt(stop.pt);
        ASSERT_GE(views.size(), 2u);
        // The last view shows what the steps at the point made.
        const StepView& v = views.back();
        EXPECT_EQ(v.bMenuVisible, stop.bMenuVisible);
        EXPECT_EQ(v.bBarVisible, stop.bBarVisible);
        EXPECT_TRUE(v.bBarFloating);
        EXPECT_NE(v.nFlags & TearOff::flagTornOut, 0);
        if (stop.bBarVisible) {
            EXPECT_EQ(v.ptFrame, FloatPointFor(stop.pt));
        }
    }
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
    EXPECT_TRUE(Bar()->IsFloating());
    EXPECT_TRUE(Bar()->IsWindowVisible());
    EXPECT_EQ(FrameTopLeft(Bar()), FloatPointFor(ptC));
    // The menu was shown again where it had been.
    CRect rcNow;
    ::GetWindowRect(m_hWndMenu, &rcNow);
    EXPECT_EQ(rcNow, m_rcMenu);
    EXPECT_FALSE(MenuVisible());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

// A release of any button or any key ends the drag where it is.
TEST_F(MenuTearOff, AnyReleaseOrKeyEndsTheDrag)
{
    struct Case {
        const char* name;
        DWORD dwDown, dwUp;
        WORD wVk;
    };
    const Case cases[] = {
        {"left release", 0, MOUSEEVENTF_LEFTUP, 0},
        {"right release", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0},
        {"middle release", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0},
        {"Esc", 0, 0, VK_ESCAPE},
        {"a letter", 0, 0, 'F'},
    };
    int nRound = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenMenu(), nullptr);
        m_receiver.Reset();
        const CPoint ptAway(m_rcMenu.right + 80 + 10 * nRound++, m_rcMenu.top + 40);
        m_receiver.m_script = {MoveAction(ptAway)};
        if (c.dwDown != 0)
            m_receiver.m_script.push_back(MouseAction(c.dwDown, ptAway));
        m_receiver.m_script.push_back(c.wVk != 0 ? KeyAction(c.wVk) : MouseAction(c.dwUp, ptAway));
        PressOnCaptionAndDrag();
        ASSERT_FALSE(m_receiver.m_bStalled);
        EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
        EXPECT_EQ(m_receiver.m_nEndFlags & TearOff::flagCancelled, 0);
        EXPECT_TRUE(Bar()->IsFloating());
        EXPECT_EQ(FrameTopLeft(Bar()), FloatPointFor(ptAway));
        // Still held buttons go up; the menu tree closes.
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptAway);
        PumpFor(20);
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        m_pHost->DockControlBar(Bar(), AFX_IDW_DOCKBAR_TOP);
        m_pHost->LayoutNow();
    }
}

TEST_F(MenuTearOff, WheelTurnsAndPressesReachNoWindow)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptAway(m_rcMenu.right + 100, m_rcMenu.top + 30);
    PressSpy spy;
    ASSERT_TRUE(spy.IsHooked());
    std::vector<UINT> seenDuringDrag;
    m_receiver.m_script = {MoveAction(ptAway),
                           MouseAction(MOUSEEVENTF_WHEEL, ptAway, (DWORD)WHEEL_DELTA),
                           MouseAction(MOUSEEVENTF_RIGHTDOWN, ptAway),
                           MouseAction(MOUSEEVENTF_MIDDLEDOWN, ptAway),
                           // Over the menu's own frame and the host as well.
                           MouseAction(MOUSEEVENTF_WHEEL, m_pHost->ButtonScreenRect(0).CenterPoint(),
                                       (DWORD)-WHEEL_DELTA),
                           CheckAction([&](TearOff& drag) {
                               seenDuringDrag = spy.m_messages;
                               EXPECT_EQ(drag.m_nFlags & (TearOff::flagEnded | TearOff::flagCancelled), 0);
                           }),
                           MouseAction(MOUSEEVENTF_MIDDLEUP, ptAway)};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    EXPECT_TRUE(seenDuringDrag.empty());
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
    SendMouseAt(MOUSEEVENTF_RIGHTUP, ptAway);
    PumpFor(20);
}

// The receiver may cancel at any step: no further step runs, and the bar
// and menu stay as the last step left them.
TEST_F(MenuTearOff, AReceiverCancellingEndsTheDragBeforeTheNextPass)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptAway(m_rcMenu.right + 90, m_rcMenu.top + 70);
    size_t nStepsWhenCancelled = 0;
    m_receiver.m_script = {MoveAction(ptAway), CheckAction([&](TearOff& drag) {
                               drag.m_nFlags |= TearOff::flagCancelled;
                               nStepsWhenCancelled = m_receiver.m_steps.size();
                           })};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    EXPECT_EQ(m_receiver.m_steps.size(), nStepsWhenCancelled);
    EXPECT_EQ(m_receiver.CountPhase(TearOff::phaseEnded), 1);
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagCancelled, 0);
    EXPECT_EQ(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
    EXPECT_TRUE(Bar()->IsFloating());
    EXPECT_EQ(FrameTopLeft(Bar()), FloatPointFor(ptAway));
    EXPECT_FALSE(MenuVisible());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A receiver that names no window, refuses, or names a window that is no
// control bar leaves the menu open and tracked and floats nothing.
TEST_F(MenuTearOff, RefusedTearOffsLeaveTheMenuOpen)
{
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    struct Case {
        const char* name;
        HWND hWndTarget;
        bool bCancel;
        int nStepsAtMost;
    };
    const Case cases[] = {
        {"no target", NULL, false, 0},
        {"refused in phase 0", Bar()->GetSafeHwnd(), true, 0},
        {"target is no control bar", plain.GetSafeHwnd(), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenMenu(), nullptr);
        m_receiver.Reset();
        m_receiver.m_hWndTarget = c.hWndTarget;
        m_receiver.m_bCancelWhenAsked = c.bCancel;
        PressOnCaptionAndDrag();
        EXPECT_EQ(m_receiver.CountPhase(TearOff::phaseAsking), 1);
        EXPECT_LE(m_receiver.CountPhase(TearOff::phaseDragging), c.nStepsAtMost);
        EXPECT_EQ(CExtPopupMenuWnd::g_pTearOffNotification, nullptr);
        EXPECT_TRUE(MenuVisible());
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_FALSE(Bar()->IsFloating());
        SendMouseAt(MOUSEEVENTF_LEFTUP, CaptionPoint());
        PumpFor(20);
        EXPECT_TRUE(MenuVisible());
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
    }
    UseTarget(Bar());
    plain.DestroyWindow();
}

// The loop waits for input when nothing is queued: an idle second of the
// drag costs the thread a small part of that second.
TEST_F(MenuTearOff, AnIdleDragLeavesTheProcessorAlone)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptAway(m_rcMenu.right + 60, m_rcMenu.top + 90);
    auto cpuMilliseconds = []() {
        FILETIME ftCreate, ftExit, ftKernel, ftUser;
        ::GetThreadTimes(::GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser);
        const ULONGLONG k = ((ULONGLONG)ftKernel.dwHighDateTime << 32) | ftKernel.dwLowDateTime;
        const ULONGLONG u = ((ULONGLONG)ftUser.dwHighDateTime << 32) | ftUser.dwLowDateTime;
        return (k + u) / 10000;
    };
    ULONGLONG nCpuStart = 0, nCpuUsed = 0;
    DWORD dwTickStart = 0, dwElapsed = 0;
    size_t nStepsStart = 0, nIdleSteps = 0;
    m_receiver.m_script = {MoveAction(ptAway),
                           CheckAction([&](TearOff&) {
                               nCpuStart = cpuMilliseconds();
                               dwTickStart = ::GetTickCount();
                               nStepsStart = m_receiver.m_steps.size();
                           }),
                           [&](TearOff&) {
                               dwElapsed = ::GetTickCount() - dwTickStart;
                               if (dwElapsed < 1000)
                                   return false;
                               nCpuUsed = cpuMilliseconds() - nCpuStart;
                               nIdleSteps = m_receiver.m_steps.size() - nStepsStart;
                               return true;
                           },
                           MouseAction(MOUSEEVENTF_LEFTUP, ptAway)};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    EXPECT_GE(dwElapsed, 1000u);
    EXPECT_LT(nCpuUsed, 300u) << "over " << dwElapsed << " ms";
    // The bar still follows: the steps go on while the thread waits.
    EXPECT_GE(nIdleSteps, 10u);
    EXPECT_TRUE(Bar()->IsFloating());
}

// A quit posted during the drag ends it and stays queued for the thread's
// own loop (the final notification finds it there and takes it out).
TEST_F(MenuTearOff, AQuitEndsTheDragAndStaysQueued)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptAway(m_rcMenu.right + 70, m_rcMenu.top + 50);
    m_receiver.m_script = {MoveAction(ptAway), CheckAction([](TearOff&) { ::PostQuitMessage(7); })};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    EXPECT_TRUE(m_receiver.m_bQuitQueuedAtEnd);
    EXPECT_EQ(m_receiver.m_nQuitCode, 7u);
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagCancelled, 0);
    EXPECT_EQ(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
}

// A pane pinned away in auto-hide mode leaves it at the first step away
// from the caption and floats.
TEST_F(MenuTearOff, AnAutoHiddenBarLeavesAutoHideAtTheFirstStepAway)
{
    dockingtest::CDockingTestPane pane;
    // The frame goes before the pane it holds.
    dockingtest::FrameHolder frame(dockingtest::NewTopLevelFrame(CRect(80, 60, 600, 500)));
    ASSERT_NE(frame.pFrame, nullptr);
    ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(frame.pFrame));
    ASSERT_TRUE(pane.CreatePane(frame.pFrame, 0xE800 + 0x40, L"Pinned"));
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    frame->LayoutNow();
    ASSERT_TRUE(pane.SetAutoHideMode(true, false, true, true));
    frame->LayoutNow();
    ASSERT_TRUE(pane.IsAutoHideMode());
    UseTarget(&pane);
    ASSERT_NE(OpenMenu(CPoint(360, 180)), nullptr);
    const CPoint ptAway(m_rcMenu.right + 60, m_rcMenu.bottom + 40);
    m_receiver.m_script = {MoveAction(ptAway), CheckAction([](TearOff&) {}), MouseAction(MOUSEEVENTF_LEFTUP, ptAway)};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    // The pane stays pinned away until the step that tears the menu out:
    // every step seen after it finds the pane out of auto-hide and floating.
    const std::vector<StepView>& steps = m_receiver.m_steps;
    size_t nFirstTornOut = 0;
    while (nFirstTornOut < steps.size() && (steps[nFirstTornOut].nFlags & TearOff::flagTornOut) == 0)
        ++nFirstTornOut;
    ASSERT_GE(nFirstTornOut, 1u);
    ASSERT_LT(nFirstTornOut, steps.size());
    EXPECT_TRUE(steps[nFirstTornOut - 1].bAutoHidden);
    for (size_t i = nFirstTornOut; i < steps.size(); ++i) {
        EXPECT_FALSE(steps[i].bAutoHidden) << "step " << i;
        EXPECT_TRUE(steps[i].bBarFloating) << "step " << i;
    }
    EXPECT_FALSE(pane.IsAutoHideMode());
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_EQ(FrameTopLeft(&pane), FloatPointFor(ptAway));
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    UseTarget(Bar());
}

// A step that throws ends the drag as cancelled: the capture goes, the
// menu site keeps its hooks and its menu.
TEST_F(MenuTearOff, AStepThatThrowsCancelsTheDragOnly)
{
    class CThrowingPane : public dockingtest::CDockingTestPane {
    public:
        void FloatControlBar(CPoint, DWORD) override { throw std::runtime_error("cannot float"); }
    };
    CThrowingPane pane;
    dockingtest::FrameHolder frame(dockingtest::NewTopLevelFrame(CRect(80, 60, 600, 500)));
    ASSERT_NE(frame.pFrame, nullptr);
    ASSERT_TRUE(pane.CreatePane(frame.pFrame, 0xE800 + 0x41, L"Throwing"));
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    frame->LayoutNow();
    UseTarget(&pane);
    ASSERT_NE(OpenMenu(CPoint(360, 180)), nullptr);
    const CPoint ptAway(m_rcMenu.right + 60, m_rcMenu.bottom + 40);
    m_receiver.m_script = {MoveAction(ptAway), MouseAction(MOUSEEVENTF_LEFTUP, ptAway)};
    PressOnCaptionAndDrag();
    ASSERT_FALSE(m_receiver.m_bStalled);
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagCancelled, 0);
    EXPECT_EQ(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
    EXPECT_EQ(CExtPopupMenuWnd::g_pTearOffNotification, nullptr);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_NE(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    EXPECT_NE(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
    SendMouseAt(MOUSEEVENTF_LEFTUP, ptAway);
    PumpFor(20);
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(20);
    UseTarget(Bar());
}

// The floating frame's position announcement carries a rectangle by
// address: sent from another thread it is answered 0 and never read.
TEST_F(MenuTearOff, AnAnnouncementFromAnotherThreadIsNotRead)
{
    ASSERT_NE(OpenMenu(), nullptr);
    const CPoint ptAway(m_rcMenu.right + 110, m_rcMenu.top + 20);
    std::thread sender;
    std::atomic<bool> bSent(false);
    std::atomic<LRESULT> nResult(-1);
    HWND hWndWatched = NULL;
    bool bAnnouncedEmpty = false;
    m_receiver.m_script = {MoveAction(ptAway),
                           CheckAction([&](TearOff& drag) {
                               hWndWatched = drag.m_hWndWatched;
                               sender = std::thread([&, hWnd = drag.m_hWndWatched]() {
                                   nResult = ::SendMessageW(hWnd, CExtPopupMenuWnd::g_nMsgCustomFloatPos,
                                                            (WPARAM)hWnd, (LPARAM)0x10);
                                   bSent = true;
                               });
                           }),
                           [&](TearOff& drag) {
                               bAnnouncedEmpty = drag.m_rcAnnounced.IsRectEmpty() != FALSE;
                               return bSent.load();
                           },
                           MouseAction(MOUSEEVENTF_LEFTUP, ptAway)};
    PressOnCaptionAndDrag();
    if (sender.joinable())
        sender.join();
    ASSERT_FALSE(m_receiver.m_bStalled);
    ASSERT_TRUE(Bar()->IsFloating());
    EXPECT_EQ(hWndWatched, Bar()->GetParentFrame()->GetSafeHwnd());
    EXPECT_TRUE(bSent.load());
    EXPECT_EQ(nResult.load(), 0);
    EXPECT_TRUE(bAnnouncedEmpty);
    EXPECT_NE(m_receiver.m_nEndFlags & TearOff::flagEnded, 0);
}

// A picture of a menu with its tear-off caption beside the toolbar that
// was torn off another one.
TEST_F(MenuTearOff, Picture)
{
    ASSERT_NE(OpenMenu(CPoint(160, 420)), nullptr);
    const CPoint ptAway(m_rcMenu.right + 70, m_rcMenu.top + 30);
    m_receiver.m_script = {MoveAction(ptAway), MouseAction(MOUSEEVENTF_LEFTUP, ptAway)};
    PressOnCaptionAndDrag();
    ASSERT_TRUE(Bar()->IsFloating());
    CExtPopupMenuWnd::CloseTrackedMenus();
    PumpFor(30);
    UseTarget(NULL);
    ASSERT_NE(OpenMenu(CPoint(160, 420)), nullptr);
    MoveTo(CaptionPoint());
    PumpFor(100);
    CRect rcBar;
    Bar()->GetParentFrame()->GetWindowRect(&rcBar);
    CRect rcAll;
    rcAll.UnionRect(&rcBar, &m_rcMenu);
    rcAll.InflateRect(12, 12);
    m_pMenu->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Bar()->GetParentFrame()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW |
                                                           RDW_ALLCHILDREN);
    PumpFor(50);
    const int cx = rcAll.Width(), cy = rcAll.Height();
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcAll.left, rcAll.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"menus", L"tear-off-menu.png"), canvas.Handle(), cx, cy));
}

} // namespace
