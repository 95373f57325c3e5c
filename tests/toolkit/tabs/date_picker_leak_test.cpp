// Test runs alone: drives month pick-list gestures with the real pointer.
// After a warm-up round, a hundred date pickers, each made, painted, dragged
// through its month pick list and destroyed, leave the GDI and USER object
// counts and the paint manager's bridge list where they were.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DatePickerTestSupport.h"

#include <atomic>
#include <thread>

namespace {

using namespace controlstest;
using namespace datepickertest;

// Runs on the helper thread and polls until the pick list is visible, or returns NULL after about
// three seconds. The unsigned tick subtraction stays right when the counter wraps.
HWND WaitForList()
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < 3000) {
        // The volatile read fetches the handle afresh on each pass, since another thread changes
        // it.
        HWND hWnd = *static_cast<HWND volatile*>(&CExtDatePickerHeaderPopupWnd::g_hWndTracking);
        if (hWnd != NULL && ::IsWindowVisible(hWnd))
            return hWnd;
        ::Sleep(2);
    }
    return NULL;
}

TEST(DatePickerLeaks, PickersWithPickListGesturesLeaveNoHandles)
{
    CRecordingParent frame;
    ASSERT_TRUE(CreateHostFrame(frame));
    int nRound = 0;
    auto round = [&] {
        CExtDatePickerWnd picker;
        const DWORD dwStyle = CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleNoneButton;
        ASSERT_TRUE(picker.Create(&frame, CRect(10, 10, 500, 400), 100, CSize(2, 1), CSize(2, 1),
                                  WS_CHILD | WS_VISIBLE, dwStyle));
        // Months cycle with the round: 0 gives January, 11 December and 12 January again.
        picker.GoToMonth(2024, 1 + nRound % 12, 1, true);
        picker.SetSelection(COleDateTime(2024, 1 + nRound % 12, 3, 0, 0, 0), COleDateTime(2024, 1 + nRound % 12, 9, 0, 0, 0));
        UpdateNow(frame.m_hWnd);
        const CPoint pt = CenterOnScreen(picker, picker.GetMonth(nRound % 2)->m_rcCaption);
        SendMouseAt(0, pt);
        PumpPending();
        std::atomic<bool> bDone{false};
        const int nRow = nRound % 7;
        std::thread hand([&] {
            HWND hWnd = WaitForList();
            if (hWnd != NULL) {
                CRect rc;
                ::GetClientRect(hWnd, &rc);
                // Aims at the middle of one of seven equal rows: with a height of 140, row 3 gives
                // 60 + 10 = 70.
                CPoint ptRow(rc.Width() / 2, nRow * (rc.Height() / 7) + rc.Height() / 14);
                ::ClientToScreen(hWnd, &ptRow);
                SendMouseAt(0, ptRow);
                ::Sleep(15);
                SendMouseAt(MOUSEEVENTF_LEFTUP, ptRow);
            } else {
                // The button is released even if no list appeared, or it would stay down for later
                // input.
                SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
            }
            bDone = true;
        });
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
        // Waits for both the release and the end of tracking. The limit exceeds the helper's
        // three-second wait.
        PumpUntil([&] { return bDone.load() && CExtDatePickerHeaderPopupWnd::g_hWndTracking == NULL; }, 4000);
        // The helper uses this round's locals by reference, so it must end before they go out of
        // scope.
        hand.join();
        PumpPending();
        EXPECT_EQ(HWND(NULL), CExtDatePickerHeaderPopupWnd::g_hWndTracking);
        EXPECT_EQ(HWND(NULL), ::GetCapture());
        picker.DestroyWindow();
        PumpPending();
        // The counter runs on through the warm-up, so the measured rounds start at 1.
        nRound++;
    };
    ExpectRoundsLeaveNothingBehind(round, 1, 100);
    frame.DestroyWindow();
}

}  // namespace
