// Test runs alone: holds the real left button on the picker's arrow.
// Test needs a quiet machine: checks the arrow auto-repeat's delays of a few hundred milliseconds.
// Holding the date picker's next arrow scrolls one month at once, the next
// after 300 + 150 ms, then one every 150 ms, and stops where the grid ends
// in December 9999.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DatePickerTestSupport.h"

#include <memory>

namespace {

using namespace controlstest;
using namespace datepickertest;

using DatePickerRepeat = HostFrameSuite;

TEST_F(DatePickerRepeat, HeldNextArrowScrollsOnTheTimer)
{
    CTimedPicker picker;
    ASSERT_TRUE(picker.Create(s_pFrame, CRect(10, 10, 400, 400), 100, CSize(1, 1), CSize(1, 1), WS_CHILD | WS_VISIBLE));
    picker.GoToMonth(2024, 1, 1, true);
    UpdateNow(s_pFrame->m_hWnd);
    picker.m_ticks.clear();
    const CPoint pt = CenterOnScreen(picker, picker.GetMonth(0)->m_rcNextArrow);
    MoveTo(pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    PumpFor(830);
    LeftUp(pt);
    const int nAfterRelease = FirstMonthIndex(picker);
    PumpFor(400);
    EXPECT_EQ(nAfterRelease, FirstMonthIndex(picker));
    ASSERT_GE(picker.m_ticks.size(), 4u);
    const DWORD t0 = picker.m_ticks[0];
    const int expected[] = {450, 600, 750};
    for (int i = 0; i < 3; i++) {
        const int t = int(picker.m_ticks[i + 1] - t0);
        EXPECT_GE(t, expected[i] - 60) << i;
        EXPECT_LE(t, expected[i] + 120) << i;
    }
    EXPECT_EQ(2024 * 12 + (int)picker.m_ticks.size(), FirstMonthIndex(picker));
    EXPECT_EQ(NULL, ::GetCapture());
    picker.DestroyWindow();
}

TEST_F(DatePickerRepeat, HeldNextArrowStopsAtDecember9999)
{
    CTimedPicker picker;
    ASSERT_TRUE(picker.Create(s_pFrame, CRect(10, 10, 400, 400), 100, CSize(1, 1), CSize(1, 1), WS_CHILD | WS_VISIBLE));
    picker.GoToMonth(9999, 10, 1, true);
    UpdateNow(s_pFrame->m_hWnd);
    picker.m_ticks.clear();
    const CPoint pt = CenterOnScreen(picker, picker.GetMonth(0)->m_rcNextArrow);
    MoveTo(pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    PumpFor(900);
    LeftUp(pt);
    EXPECT_EQ(9999 * 12 + 11, FirstMonthIndex(picker));
    EXPECT_EQ(2u, picker.m_ticks.size());
    // The next arrow is grey now, and pressing it starts nothing.
    picker.m_ticks.clear();
    MoveTo(pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    PumpFor(200);
    LeftUp(pt);
    EXPECT_TRUE(picker.m_ticks.empty());
    picker.DestroyWindow();
}

}  // namespace
