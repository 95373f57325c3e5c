// Test runs alone: clicks, drags and holds with the real pointer and checks the mouse capture.
// The date picker under the pointer: a click selects a day with one final
// notification, range drags in both directions, releases away from the
// days, neighbouring days with and without their style, the arrows of a
// grid (only the corner months answer, January 100 refuses and stays grey),
// Today and None, hovering a button.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DatePickerTestSupport.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

#include <memory>

namespace {

using namespace controlstest;
using namespace datepickertest;

class DatePickerMouse : public HostFrameSuite {
protected:
    std::unique_ptr<CTimedPicker> m_pPicker;

    void TearDown() override
    {
        // A hovered button keeps the capture until the pointer leaves it, so the pointer is moved
        // away while the picker still exists to notice. The last check then makes sure that no
        // test leaves the capture behind.
        MoveTo(CPoint(5, 5));
        if (m_pPicker && m_pPicker->GetSafeHwnd() != NULL)
            m_pPicker->DestroyWindow();
        m_pPicker.reset();
        PumpPending();
        EXPECT_EQ(NULL, ::GetCapture());
    }
    void Make(CSize sizeGrid, DWORD dwStyle, int nYear, int nMonth)
    {
        m_pPicker.reset(new CTimedPicker);
        CSize size;
        // The size depends on the border and button bits, so the style is set before measuring.
        // The same style goes to Create, and the calendar then fills its window exactly.
        m_pPicker->ModifyPickerStyle(0xFFFFFFFF, dwStyle, false);
        m_pPicker->CalcWindowSize(size, sizeGrid);
        ASSERT_TRUE(m_pPicker->Create(s_pFrame, CRect(CPoint(10, 10), size), 100, sizeGrid, sizeGrid,
                                      WS_CHILD | WS_VISIBLE, dwStyle));
        m_pPicker->SetCookie(1234);
        m_pPicker->GoToMonth(nYear, nMonth, 1, true);
        UpdateNow(s_pFrame->m_hWnd);
        // Choosing the month and painting may leave traces of their own. Both records are emptied
        // last, so a test sees only what its own pointer actions cause.
        s_pFrame->Clear();
        m_pPicker->m_ticks.clear();
    }
    // A missing cell is reported with EXPECT because ASSERT can't be used in a function that
    // returns a value. The point (0, 0) then stands in, so that a null cell is not read.
    CPoint DayPoint(int nMonthIndex, int nYear, int nMonth, int nDay)
    {
        const auto* pCell = FindCell(*m_pPicker, nMonthIndex, nYear, nMonth, nDay);
        EXPECT_NE(nullptr, pCell);
        return pCell != nullptr ? CenterOnScreen(*m_pPicker, pCell->m_rcCell) : CPoint(0, 0);
    }
    // The ends are compared in the given order, not sorted, so a backward drag is expected with
    // the larger day first.
    void ExpectSelection(int nBeginDay, int nEndDay, int nYear = 2024, int nMonth = 5)
    {
        COleDateTime dtBegin, dtEnd;
        m_pPicker->GetSelection(dtBegin, dtEnd);
        EXPECT_EQ(COleDateTime(nYear, nMonth, nBeginDay, 0, 0, 0).m_dt, dtBegin.m_dt);
        EXPECT_EQ(COleDateTime(nYear, nMonth, nEndDay, 0, 0, 0).m_dt, dtEnd.m_dt);
    }
};

TEST_F(DatePickerMouse, ClickSelectsADayWithOneFinalNotification)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault, 2024, 5);
    Click(DayPoint(0, 2024, 5, 15));
    ExpectSelection(15, 15);
    // Only final notifications are counted here. Others may come before it while the button is
    // down, so the checks below look at the last one heard.
    ASSERT_EQ(1, s_pFrame->CountFinal());
    const auto& last = s_pFrame->m_heard.back();
    EXPECT_TRUE(last.bFinal);
    EXPECT_TRUE(last.bCloseHost);
    EXPECT_EQ(1234, last.lCookie);
    EXPECT_EQ(COleDateTime(2024, 5, 15, 0, 0, 0).m_dt, last.dtEnd.m_dt);
    // The final notification's close-host flag cancels the parent.
    EXPECT_EQ(1, s_pFrame->m_nCancelModes);
    EXPECT_EQ(CExtDatePickerWnd::trackNone, m_pPicker->GetTrackingState());
    EXPECT_EQ(NULL, ::GetCapture());
}

TEST_F(DatePickerMouse, RangeDragsForwardAndBackward)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleMultipleSelection, 2024, 5);
    Drag(DayPoint(0, 2024, 5, 3), DayPoint(0, 2024, 5, 10), 6);
    ExpectSelection(3, 10);
    EXPECT_EQ(1, s_pFrame->CountFinal());
    s_pFrame->Clear();
    Drag(DayPoint(0, 2024, 5, 20), DayPoint(0, 2024, 5, 12), 6);
    // The begin is the day where the button went down and the end the day where it came up. A
    // backward drag keeps that order, and IsDateSelected must still find every day between them.
    ExpectSelection(20, 12);
    for (int nDay = 12; nDay <= 20; nDay++)
        EXPECT_TRUE(m_pPicker->IsDateSelected(COleDateTime(2024, 5, nDay, 0, 0, 0))) << nDay;
    EXPECT_FALSE(m_pPicker->IsDateSelected(COleDateTime(2024, 5, 21, 0, 0, 0)));
    EXPECT_EQ(1, s_pFrame->CountFinal());
    // The selected days are painted with the selection colour.
    const auto* pCell = FindCell(*m_pPicker, 0, 2024, 5, 16);
    ASSERT_NE(nullptr, pCell);
    WindowPixels pixels(m_pPicker->m_hWnd);
    const COLORREF clrSelected = g_PaintManagerHolder->GetColor(1001, m_pPicker.get());
    // The pixel just inside the cell's corner shows the fill and not the number. The 22nd, outside
    // the range, is the counterpart.
    EXPECT_EQ(clrSelected, pixels.Pixel(pCell->m_rcCell.left + 1, pCell->m_rcCell.top + 1));
    const auto* pOther = FindCell(*m_pPicker, 0, 2024, 5, 22);
    EXPECT_NE(clrSelected, pixels.Pixel(pOther->m_rcCell.left + 1, pOther->m_rcCell.top + 1));
}

TEST_F(DatePickerMouse, ReleaseAwayFromTheDaysSendsNoFinalNotification)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleMultipleSelection, 2024, 5);
    const CPoint ptCaption = CenterOnScreen(*m_pPicker, m_pPicker->GetMonth(0)->m_rcCaption);
    // An earlier, finished drag leaves another selection behind, so the 9th to 11th found at the
    // end can only come from the second one.
    Drag(DayPoint(0, 2024, 5, 6), DayPoint(0, 2024, 5, 8), 3);
    s_pFrame->Clear();
    MoveTo(DayPoint(0, 2024, 5, 9));
    LeftDown(DayPoint(0, 2024, 5, 9));
    MoveTo(DayPoint(0, 2024, 5, 11));
    MoveTo(ptCaption);
    LeftUp(ptCaption);
    // The caption has no day, so the end stays at the last day the pointer crossed, the 11th. The
    // changes on the way were notified, but without a day under the release there is no final
    // notification.
    ExpectSelection(9, 11);
    EXPECT_EQ(0, s_pFrame->CountFinal());
    EXPECT_FALSE(s_pFrame->m_heard.empty());
    EXPECT_EQ(NULL, ::GetCapture());
}

TEST_F(DatePickerMouse, NeighbourDaysNeedTheirStyle)
{
    const DWORD dwStyle = CExtDatePickerWnd::styleDefault & ~CExtDatePickerWnd::styleNeighbourDays;
    Make(CSize(1, 1), dwStyle, 2024, 5);
    // 30 April 2024 stands in May's first row.
    const auto* pCell = FindCell(*m_pPicker, 0, 2024, 4, 30);
    ASSERT_NE(nullptr, pCell);
    Click(CenterOnScreen(*m_pPicker, pCell->m_rcCell));
    COleDateTime dtBegin, dtEnd;
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(COleDateTime::null, dtBegin.GetStatus());
    EXPECT_TRUE(s_pFrame->m_heard.empty());
    // Nothing is drawn in the cell: every pixel is the window colour.
    auto canvas = PrintClientCanvas(m_pPicker->m_hWnd);
    const COLORREF clrWindow = g_PaintManagerHolder->GetColor(COLOR_WINDOW, m_pPicker.get());
    int nOther = 0;
    for (int y = pCell->m_rcCell.top; y < pCell->m_rcCell.bottom; y++)
        for (int x = pCell->m_rcCell.left; x < pCell->m_rcCell.right; x++)
            nOther += canvas->Pixel(x, y) != clrWindow;
    EXPECT_EQ(0, nOther);
    // With the style the day is drawn and selectable.
    m_pPicker->ModifyPickerStyle(0, CExtDatePickerWnd::styleNeighbourDays, true);
    UpdateNow(s_pFrame->m_hWnd);
    // The cell is looked up again after the style change instead of relying on the earlier
    // pointer.
    pCell = FindCell(*m_pPicker, 0, 2024, 4, 30);
    Click(CenterOnScreen(*m_pPicker, pCell->m_rcCell));
    ExpectSelection(30, 30, 2024, 4);
}

TEST_F(DatePickerMouse, OnlyTheCornerMonthsAnswerTheArrows)
{
    Make(CSize(2, 2), CExtDatePickerWnd::styleDefault, 2024, 5);
    // The index counts months as year * 12 + month - 1, so May 2024 is 24292 and one step of an
    // arrow changes it by exactly 1, across a new year too.
    const int nStart = FirstMonthIndex(*m_pPicker);
    const auto* pTopRight = m_pPicker->GetMonth(1);
    const auto* pBottomLeft = m_pPicker->GetMonth(2);
    // These three arrow places belong to months that don't own them. All are clicked before the
    // one check, because none may move the grid.
    Click(CenterOnScreen(*m_pPicker, pTopRight->m_rcPrevArrow));
    Click(CenterOnScreen(*m_pPicker, pBottomLeft->m_rcPrevArrow));
    Click(CenterOnScreen(*m_pPicker, pBottomLeft->m_rcNextArrow));
    EXPECT_EQ(nStart, FirstMonthIndex(*m_pPicker));
    Click(CenterOnScreen(*m_pPicker, m_pPicker->GetMonth(0)->m_rcPrevArrow));
    EXPECT_EQ(nStart - 1, FirstMonthIndex(*m_pPicker));
    Click(CenterOnScreen(*m_pPicker, m_pPicker->GetMonth(1)->m_rcNextArrow));
    EXPECT_EQ(nStart, FirstMonthIndex(*m_pPicker));
    EXPECT_EQ(NULL, ::GetCapture());
}

TEST_F(DatePickerMouse, PreviousAtJanuary100IsGreyAndStartsNoTimer)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault, 100, 1);
    const CRect rcPrev = m_pPicker->GetMonth(0)->m_rcPrevArrow;
    const COLORREF clrGrey = g_PaintManagerHolder->GetColor(COLOR_BTNSHADOW, m_pPicker.get());
    const COLORREF clrText = g_PaintManagerHolder->GetColor(COLOR_BTNTEXT, m_pPicker.get());
    // Each call takes a new picture of the window, so a count shows the state at that moment.
    auto count = [&](COLORREF clr, const CRect& rc) {
        WindowPixels pixels(m_pPicker->m_hWnd);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += pixels.Pixel(x, y) == clr;
        return n;
    };
    EXPECT_GT(count(clrGrey, rcPrev), 0);
    EXPECT_EQ(0, count(clrText, rcPrev));
    const CPoint pt = CenterOnScreen(*m_pPicker, rcPrev);
    MoveTo(pt);
    LeftDown(pt);
    // The button is held long enough to show a repeat if a timer had been started; the picker
    // would then have recorded ticks.
    PumpFor(450);
    LeftUp(pt);
    // January has the month part 0, so January 100 is 100 * 12 and the grid has not moved.
    EXPECT_EQ(100 * 12, FirstMonthIndex(*m_pPicker));
    EXPECT_TRUE(m_pPicker->m_ticks.empty());
    // The next arrow of the same month is drawn in the text colour.
    EXPECT_GT(count(clrText, m_pPicker->GetMonth(0)->m_rcNextArrow), 0);
}

TEST_F(DatePickerMouse, TodayAndNone)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleNoneButton, 2001, 1);
    Click(CenterOnScreen(*m_pPicker, m_pPicker->GetTodayButtonRect()));
    const COleDateTime dtNow = COleDateTime::GetCurrentTime();
    ExpectSelection(dtNow.GetDay(), dtNow.GetDay(), dtNow.GetYear(), dtNow.GetMonth());
    // The picker was opened at January 2001, so Today has to move the grid as well as select the
    // day.
    EXPECT_EQ(dtNow.GetYear() * 12 + dtNow.GetMonth() - 1, FirstMonthIndex(*m_pPicker));
    ASSERT_EQ(1, s_pFrame->CountFinal());
    EXPECT_TRUE(s_pFrame->m_heard.back().bFinal);
    s_pFrame->Clear();
    Click(CenterOnScreen(*m_pPicker, m_pPicker->GetNoneButtonRect()));
    COleDateTime dtBegin, dtEnd;
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(COleDateTime::null, dtBegin.GetStatus());
    EXPECT_EQ(COleDateTime::null, dtEnd.GetStatus());
    // Clearing with None counts as a choice like any other: there is one final notification, and
    // its dates are null.
    ASSERT_EQ(1, s_pFrame->CountFinal());
    EXPECT_EQ(COleDateTime::null, s_pFrame->m_heard.back().dtBegin.GetStatus());
    // A press on a button released elsewhere does nothing.
    s_pFrame->Clear();
    const CPoint ptToday = CenterOnScreen(*m_pPicker, m_pPicker->GetTodayButtonRect());
    MoveTo(ptToday);
    LeftDown(ptToday);
    EXPECT_EQ(CExtDatePickerWnd::trackTodayPressed, m_pPicker->GetTrackingState());
    EXPECT_EQ(m_pPicker->m_hWnd, ::GetCapture());
    // The release is placed on a day on purpose. The press belongs to the button, so the day under
    // the pointer must be neither selected nor notified.
    const CPoint ptAway = DayPoint(0, dtNow.GetYear(), dtNow.GetMonth(), dtNow.GetDay());
    MoveTo(ptAway);
    LeftUp(ptAway);
    EXPECT_TRUE(s_pFrame->m_heard.empty());
    EXPECT_EQ(CExtDatePickerWnd::trackNone, m_pPicker->GetTrackingState());
}

TEST_F(DatePickerMouse, HoveringAButtonTakesTheCaptureUntilThePointerLeaves)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleNoneButton, 2024, 5);
    MoveTo(CenterOnScreen(*m_pPicker, m_pPicker->GetNoneButtonRect()));
    EXPECT_EQ(CExtDatePickerWnd::trackNoneHover, m_pPicker->GetTrackingState());
    EXPECT_EQ(m_pPicker->m_hWnd, ::GetCapture());
    // The capture lets the picker follow the pointer from one button straight to the other, so the
    // state changes from None to Today. Over a day there is nothing to hover, and the capture is
    // given back.
    MoveTo(CenterOnScreen(*m_pPicker, m_pPicker->GetTodayButtonRect()));
    EXPECT_EQ(CExtDatePickerWnd::trackTodayHover, m_pPicker->GetTrackingState());
    MoveTo(DayPoint(0, 2024, 5, 15));
    EXPECT_EQ(CExtDatePickerWnd::trackNone, m_pPicker->GetTrackingState());
    EXPECT_EQ(NULL, ::GetCapture());
}

}  // namespace
