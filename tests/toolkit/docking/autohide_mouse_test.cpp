// Test runs alone: it moves and clicks the real pointer, presses keys and checks the focus.
// Test needs a quiet machine: it measures the slider's half-second close delay.
// Auto-hide by mouse: the pane's auto-hide caption button pins it away to
// its side's area; hovering the tab slides the content out; the slider
// closes half a second after the pointer left unless the focus is inside;
// its inner edge can be dragged within its bounds; Ctrl+PageDown wraps to
// the first tab; the pin in the slider docks the pane back and its close
// button hides it out of its area; an open popup menu keeps the slider
// open, while starting a drag closes it at once; destroying the
// frame while slid out leaves no hook behind. The frame is brought to the
// foreground first: hover tracking belongs to the active window, and keys
// reach only the foreground window's thread.
#include <gtest/gtest.h>

#include "AutoHideTestSupport.h"
#include "ExtPopupMenuWnd.h"

#include <atomic>
#include <thread>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kMouseTasksId = 0xE800 + 0x40;
const UINT kMouseLogId = 0xE800 + 0x41;

void MoveMouse(CPoint pt)
{
    SendMouseAt(0, pt);
    PumpFor(20);
}

void ClickAt(CPoint pt)
{
    MoveMouse(pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    PumpFor(20);
    SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    PumpFor(40);
}

void KeyEvent(WORD wVk, bool bUp)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = wVk;
    in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof(INPUT));
}

class AutoHideMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        MoveMouse(CPoint(1000, 700));
        pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        pFrame->SetForegroundWindow();
        pFrame->SetActiveWindow();
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        ASSERT_TRUE(tasks.CreatePane(pFrame, kMouseTasksId, L"Tasks"));
        pFrame->DockControlBar(&tasks, AFX_IDW_DOCKBAR_LEFT);
        pFrame->LayoutNow();
        PumpFor(30);
        pArea = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT);
        ASSERT_NE(nullptr, pArea);
        pSlider = pArea->GetSlider();
        ASSERT_NE(nullptr, pSlider);
    }
    void TearDown() override
    {
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(1000, 700));
        KeyEvent(VK_CONTROL, true);
        PumpFor(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    // Pins the pane away without sliding it out.
    void PinAway(CExtControlBar* pBar)
    {
        ASSERT_TRUE(pBar->SetAutoHideMode(true, false, true, true));
        pFrame->LayoutNow();
        PumpFor(30);
    }
    // The pointer rests on the bar's tab until the bar has slid out; the
    // time it took, in milliseconds.
    DWORD HoverTabUntilShown(CExtControlBar* pBar)
    {
        const DWORD dwStart = ::GetTickCount();
        MoveMouse(TabCentre(pArea, pBar));
        const bool bShown = PumpUntil([&] { return pSlider->IsShown() && pSlider->GetBar() == pBar; }, 3000);
        EXPECT_TRUE(bShown);
        return ::GetTickCount() - dwStart;
    }

    CDockingTestFrame* pFrame = NULL;
    CDockingTestPane tasks;
    CDockingTestPane log;
    CExtDynAutoHideArea* pArea = NULL;
    CExtDynAutoHideSlider* pSlider = NULL;
};

TEST_F(AutoHideMouse, EmptyAreasStayHiddenAndTheSliderWaits)
{
    for (UINT nSide : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        CExtDynAutoHideArea* pSideArea = AreaOf(pFrame, nSide);
        ASSERT_NE(nullptr, pSideArea);
        EXPECT_FALSE(pSideArea->IsWindowVisible());
        EXPECT_EQ(pSlider, pSideArea->GetSlider());
    }
    wchar_t szClass[64] = {};
    ::GetClassNameW(pSlider->m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-AutohideSlider", szClass);
    EXPECT_EQ(0x7FFE, pSlider->GetDlgCtrlID());
    EXPECT_FALSE(pSlider->IsWindowVisible());
    EXPECT_EQ(pArea, DYNAMIC_DOWNCAST(CExtDockBar, tasks.m_pDockBar)->GetAutoHideArea());
}

TEST_F(AutoHideMouse, TheAutoHideButtonPinsThePaneAwayAndFreesItsRow)
{
    CExtBarNcAreaButton* pButton = CaptionButtonOf(&tasks, RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide));
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(pButton->OnQueryVisibility());
    ClickAt(ButtonCentre(pButton));
    PumpFor(150);
    pFrame->LayoutNow();
    EXPECT_TRUE(tasks.IsAutoHideMode());
    EXPECT_FALSE(tasks.IsWindowVisible());
    ASSERT_TRUE(pArea->IsWindowVisible());
    ASSERT_EQ(1, pArea->GetItemCount());
    EXPECT_EQ((LPARAM)&tasks, pArea->GetItemData(0));
    // The pinned pane shows at once, without animation, under the pointer.
    EXPECT_TRUE(pSlider->IsShown());
    EXPECT_EQ(&tasks, pSlider->GetBar());
    // The row is free: the area takes the left edge over the whole height
    // and nothing else sits beside it.
    const CRect rcArea = RectInFrame(pArea, pFrame);
    const CRect rcClient = FrameClient(pFrame);
    EXPECT_EQ(rcClient.left, rcArea.left);
    EXPECT_EQ(rcClient.top, rcArea.top);
    EXPECT_EQ(rcClient.bottom, rcArea.bottom);
    EXPECT_GT(rcArea.Width(), 10);
    CControlBar* pLeft = pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
    const CRect rcLeftDock = RectInFrame(pLeft, pFrame);
    EXPECT_TRUE(!pLeft->IsWindowVisible() || rcLeftDock.Width() == 0) << rcLeftDock.Width();
}

TEST_F(AutoHideMouse, HoverSlidesOutAndLeavingClosesAfterHalfASecond)
{
    PinAway(&tasks);
    // The strip selects a hovered tab after 200 ms.
    EXPECT_GE(HoverTabUntilShown(&tasks), 180u);
    ASSERT_TRUE(pSlider->IsShown());
    EXPECT_TRUE(pSlider->IsWindowVisible());
    EXPECT_EQ(0, pArea->GetCurSel());
    // The slider lies beside the area over the free height, as wide as the
    // docked pane.
    const CRect rcSlider = RectInFrame(pSlider, pFrame);
    const CRect rcArea = RectInFrame(pArea, pFrame);
    const CRect rcClient = FrameClient(pFrame);
    EXPECT_EQ(rcArea.right, rcSlider.left);
    EXPECT_EQ(rcClient.top, rcSlider.top);
    EXPECT_EQ(rcClient.bottom, rcSlider.bottom);
    EXPECT_EQ(tasks.m_sizeDockedV.cx, rcSlider.Width());
    CRect rcInBounds;
    rcInBounds.IntersectRect(&pSlider->GetBounds(), &rcSlider);
    EXPECT_EQ(rcSlider, rcInBounds);
    // The pane's content lives in the slider meanwhile.
    EXPECT_EQ(pSlider->m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_NE(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
    WriteDockingPicture(L"autohide-slid-out.png", pFrame);
    // The focus stays in the frame; the pointer leaves slider and area.
    pFrame->SetFocus();
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    MoveMouse(CPoint(rcFrame.right - 40, rcFrame.bottom - 40));
    const DWORD dwLeft = ::GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return !pSlider->IsShown(); }, 3000));
    const DWORD dwElapsed = ::GetTickCount() - dwLeft;
    EXPECT_GE(dwElapsed, 450u);
    EXPECT_LE(dwElapsed, 1200u);
    EXPECT_FALSE(pSlider->IsWindowVisible());
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_EQ(-1, pArea->GetCurSel());
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_pActiveAutoHideSlider);
}

TEST_F(AutoHideMouse, FocusInsideKeepsTheSliderOpen)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    tasks.m_wndEdit.SetFocus();
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    MoveMouse(CPoint(rcFrame.right - 40, rcFrame.bottom - 40));
    PumpFor(900);
    EXPECT_TRUE(pSlider->IsShown());
    EXPECT_TRUE(pSlider->IsFocusInside());
    pFrame->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return !pSlider->IsShown(); }, 3000));
}

TEST_F(AutoHideMouse, AClickOnATabSlidesItsPaneOutAtOnce)
{
    PinAway(&tasks);
    const DWORD dwStart = ::GetTickCount();
    ClickAt(TabCentre(pArea, &tasks));
    // Well before the hover delay would have selected it.
    if (::GetTickCount() - dwStart < 180) {
        EXPECT_TRUE(pSlider->IsShown());
    }
    ASSERT_TRUE(PumpUntil([&] { return pSlider->IsShown(); }, 2000));
    EXPECT_EQ(&tasks, pSlider->GetBar());
    EXPECT_EQ(0, pArea->GetCurSel());
    EXPECT_EQ(pSlider->m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
}

TEST_F(AutoHideMouse, TheInnerEdgeStaysInsideItsBoundsAndIsRemembered)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    tasks.m_wndEdit.SetFocus();
    CRect rcSlider;
    pSlider->GetWindowRect(&rcSlider);
    const CRect rcBounds = pSlider->GetBounds();
    const CPoint ptEdge(rcSlider.right - 2, rcSlider.CenterPoint().y);
    MoveMouse(ptEdge);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptEdge);
    ASSERT_TRUE(PumpUntil([&] { return pSlider->GetResizeState() == HTRIGHT; }, 2000));
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    MoveMouse(CPoint(rcFrame.right + 50, ptEdge.y));
    SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(rcFrame.right + 50, ptEdge.y));
    ASSERT_TRUE(PumpUntil([&] { return pSlider->GetResizeState() == CExtDynAutoHideSlider::kResizeIdle; }, 2000));
    const CRect rcAfter = RectInFrame(pSlider, pFrame);
    EXPECT_EQ(rcBounds.right - 20, rcAfter.right);
    EXPECT_EQ(rcAfter.Width(), tasks.GetAutoHideWidth());
    // The next slide-out uses the new width.
    pSlider->Slide(&tasks, false, false);
    pSlider->Slide(&tasks, true, false);
    EXPECT_EQ(rcAfter.Width(), RectInFrame(pSlider, pFrame).Width());
}

TEST_F(AutoHideMouse, CtrlPageDownOnTheLastTabWrapsAndFocusesTheContent)
{
    ASSERT_TRUE(log.CreatePane(pFrame, kMouseLogId, L"Log"));
    pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_LEFT);
    pFrame->LayoutNow();
    PinAway(&tasks);
    PinAway(&log);
    ASSERT_EQ(2, pArea->GetItemCount());
    HoverTabUntilShown(&log);
    // The pointer rests in the slider, away from the tabs.
    CRect rcSlider;
    pSlider->GetWindowRect(&rcSlider);
    MoveMouse(rcSlider.CenterPoint());
    log.m_wndEdit.SetFocus();
    ASSERT_EQ(log.m_wndEdit.m_hWnd, ::GetFocus());
    KeyEvent(VK_CONTROL, false);
    KeyEvent(VK_NEXT, false);
    KeyEvent(VK_NEXT, true);
    KeyEvent(VK_CONTROL, true);
    ASSERT_TRUE(PumpUntil([&] { return pSlider->GetBar() == &tasks; }, 2000));
    EXPECT_EQ(0, pArea->GetCurSel());
    EXPECT_EQ(tasks.m_wndEdit.m_hWnd, ::GetFocus());
}

TEST_F(AutoHideMouse, ThePinInTheSliderDocksThePaneBack)
{
    const CSize sizeBefore = tasks.m_sizeDockedV;
    const CRect rcBefore = RectInFrame(&tasks, pFrame);
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    CExtBarNcAreaButton* pButton = CaptionButtonOf(&tasks, RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide));
    ASSERT_NE(nullptr, pButton);
    pSlider->SendMessage(WM_NCPAINT);
    ASSERT_EQ(pSlider, pButton->GetCaptionWindow());
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    ClickAt(ButtonCentre(pButton));
    PumpFor(100);
    tasks.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pFrame->LayoutNow();
    EXPECT_FALSE(tasks.IsAutoHideMode());
    EXPECT_TRUE(tasks.IsWindowVisible());
    EXPECT_EQ(0, pArea->GetItemCount());
    EXPECT_FALSE(pArea->IsWindowVisible());
    EXPECT_FALSE(pSlider->IsShown());
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_EQ(sizeBefore, tasks.m_sizeDockedV);
    EXPECT_EQ(rcBefore, RectInFrame(&tasks, pFrame));
}

TEST_F(AutoHideMouse, TheCloseButtonInTheSliderHidesThePaneOutOfItsArea)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    CExtBarNcAreaButton* pButton = CaptionButtonOf(&tasks, RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    ASSERT_NE(nullptr, pButton);
    pSlider->SendMessage(WM_NCPAINT);
    ASSERT_EQ(pSlider, pButton->GetCaptionWindow());
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    ClickAt(ButtonCentre(pButton));
    PumpFor(100);
    tasks.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pFrame->LayoutNow();
    // Unpinned first, then hidden: no tab, no area, no slider, and the
    // content is back in the hidden pane.
    EXPECT_FALSE(tasks.IsAutoHideMode());
    EXPECT_FALSE(tasks.IsWindowVisible());
    EXPECT_EQ(-1, pArea->FindItemByData((LPARAM)&tasks));
    EXPECT_EQ(0, pArea->GetItemCount());
    EXPECT_FALSE(pArea->IsWindowVisible());
    EXPECT_FALSE(pSlider->IsShown());
    EXPECT_FALSE(pSlider->IsWindowVisible());
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
    // Still docked on the left: shown again, it takes its row back.
    EXPECT_EQ(pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT), tasks.m_pDockBar);
    pFrame->ShowControlBar(&tasks, TRUE, FALSE);
    pFrame->LayoutNow();
    EXPECT_TRUE(tasks.IsWindowVisible());
    EXPECT_EQ(FrameClient(pFrame).left, RectInFrame(&tasks, pFrame).left);
}

TEST_F(AutoHideMouse, APopupMenuOpenFromTheSlidOutPaneKeepsItOpen)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    pFrame->SetFocus();
    CRect rcSlider;
    pSlider->GetWindowRect(&rcSlider);
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(tasks.m_wndEdit.m_hWnd));
    pMenu->InsertItemEx(101, -1, L"&Copy");
    pMenu->InsertItemEx(102, -1, L"&Paste");
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, rcSlider.left + 20, rcSlider.top + 40));
    ASSERT_TRUE(PumpUntil([&] { return CExtPopupMenuWnd::IsTrackingActive(); }, 2000));
    // The pointer leaves slider and area; the focus is not inside.
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    MoveMouse(CPoint(rcFrame.right - 40, rcFrame.bottom - 40));
    PumpFor(1200);
    EXPECT_FALSE(pSlider->IsFocusInside());
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(pSlider->IsShown());
    EXPECT_EQ(&tasks, pSlider->GetBar());
    // Once the menu is gone the slider closes on its own.
    CExtPopupMenuWnd::CloseTrackedMenus();
    EXPECT_TRUE(PumpUntil([&] { return !pSlider->IsShown(); }, 3000));
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
}

// What a drag of a pane did to the slider, seen from a thread timer (the
// drag runs its own message loop).
struct DragWatch {
    CExtControlBar* pDragged = NULL;
    CExtDynAutoHideSlider* pSlider = NULL;
    DWORD dwDragSeen = 0;
    DWORD dwClosedWhileDragging = 0;
    std::atomic<bool> bClosed{false};
};
DragWatch* g_pDragWatch = NULL;

void CALLBACK WatchDrag(HWND, UINT, UINT_PTR, DWORD)
{
    DragWatch& w = *g_pDragWatch;
    if (CExtControlBar::GetDraggedBar() != w.pDragged)
        return;
    if (w.dwDragSeen == 0)
        w.dwDragSeen = ::GetTickCount();
    if (!w.bClosed.load() && !w.pSlider->IsShown()) {
        w.dwClosedWhileDragging = ::GetTickCount();
        w.bClosed = true;
    }
}

TEST_F(AutoHideMouse, StartingADragClosesTheSliderAtOnceEvenWithTheFocusInside)
{
    ASSERT_TRUE(log.CreatePane(pFrame, kMouseLogId, L"Log"));
    pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_RIGHT);
    pFrame->LayoutNow();
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    tasks.m_wndEdit.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return pSlider->IsFocusInside(); }, 1000));
    // The log pane is pressed on its caption and dragged toward the middle;
    // the hand holds the button until the slider closed (or a deadline).
    DragWatch watch;
    watch.pDragged = &log;
    watch.pSlider = pSlider;
    g_pDragWatch = &watch;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 10, WatchDrag);
    CRect rcLog;
    log.GetWindowRect(&rcLog);
    const CPoint ptFrom(rcLog.left + 20, rcLog.top + 8);
    const CPoint ptTo(rcLog.left - 150, rcLog.top + 120);
    MoveMouse(ptFrom);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
    std::atomic<bool> bDone(false);
    std::thread hand([&] {
        ::Sleep(80);
        for (int i = 1; i <= 10; i++) {
            SendMouseAt(0, CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y + (ptTo.y - ptFrom.y) * i / 10));
            ::Sleep(30);
        }
        for (int i = 0; i < 300 && !watch.bClosed.load(); i++)
            ::Sleep(10);
        SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        ::Sleep(50);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 8000);
    hand.join();
    PumpFor(80);
    ::KillTimer(NULL, nTimer);
    g_pDragWatch = NULL;
    ASSERT_NE(0u, watch.dwDragSeen);
    ASSERT_TRUE(watch.bClosed.load());
    // Within a tick or two of the slider's 100 ms watch, well before the
    // half-second close delay could have run.
    EXPECT_LT(watch.dwClosedWhileDragging - watch.dwDragSeen, 450u);
    EXPECT_EQ(tasks.m_hWnd, ::GetParent(tasks.m_wndEdit.m_hWnd));
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
    EXPECT_EQ(nullptr, CExtControlBar::GetDraggedBar());
}

// Counts left presses.
class CClickCounter : public CWnd {
public:
    int m_nPresses = 0;
    int m_nKeys = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            m_nPresses++;
        if (message == WM_KEYDOWN)
            m_nKeys++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(AutoHideMouse, DestroyingTheFrameWhileSlidOutLeavesNoHook)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    const HWND hWndSlider = pSlider->m_hWnd;
    pFrame->DestroyWindow();
    pFrame = NULL;
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndSlider));
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_pActiveAutoHideSlider);
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hMouseHook);
    EXPECT_EQ(nullptr, CExtDynAutoHideSlider::g_hKeyboardHook);
    CClickCounter wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                    (HBRUSH)(COLOR_WINDOW + 1)),
                             L"Other", WS_POPUP | WS_VISIBLE, CRect(150, 150, 350, 300), NULL, 0));
    PumpFor(30);
    ClickAt(CPoint(250, 220));
    wnd.SetFocus();
    KeyEvent('A', false);
    KeyEvent('A', true);
    PumpFor(50);
    EXPECT_EQ(1, wnd.m_nPresses);
    EXPECT_EQ(1, wnd.m_nKeys);
    wnd.DestroyWindow();
}

TEST_F(AutoHideMouse, AClickElsewhereAfterSlideInReachesItsWindow)
{
    PinAway(&tasks);
    HoverTabUntilShown(&tasks);
    pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pSlider->IsShown());
    CClickCounter wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                    (HBRUSH)(COLOR_WINDOW + 1)),
                             L"Other", WS_POPUP | WS_VISIBLE, CRect(800, 150, 1000, 300), NULL, 0));
    PumpFor(30);
    ClickAt(CPoint(900, 220));
    EXPECT_EQ(1, wnd.m_nPresses);
    wnd.DestroyWindow();
}

} // namespace
