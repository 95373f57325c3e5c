// The date picker's model and month grid: dates exactly as the system's
// variant-time conversion gives them (a table of edge dates and random
// ones), the selection with its notifications, the current month, the
// style and grid setters, the 42 cells of a month with their weekdays and
// neighbouring days, the clamping at December 9999, the measuring and the
// layout of the window.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtDatePickerWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "PngWriter.h"
#include "controls/WindowTestSupport.h"

#include <memory>
#include <random>
#include <vector>

namespace {

using controlstest::PumpPending;

// A parent that records the picker's selection notifications.
class CPickerParent : public CWnd {
public:
    // The fields are copied by value inside the handler, so a test can look at them long after the
    // send has returned, whatever became of the picker's event data.
    struct Heard {
        double dBegin;
        double dEnd;
        int nBeginStatus;
        bool bFinal;
        bool bCloseHost;
        LPARAM lCookie;
    };
    std::vector<Heard> m_heard;

protected:
    // wParam carries a pointer to the event data and lParam the picker's cookie. The status of the
    // begin is stored next to its number, because a null date can't be told from its number alone.
    LRESULT OnSelection(WPARAM wParam, LPARAM lParam)
    {
        auto* p = reinterpret_cast<CExtDatePickerWnd::SELECTION_EVENT_DATA*>(wParam);
        m_heard.push_back({p->m_dtBegin.m_dt, p->m_dtEnd.m_dt, (int)p->m_dtBegin.GetStatus(), p->m_bFinal,
                           p->m_bCloseHost, lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The message number is given out at run time by RegisterWindowMessage, so the map needs the
// registered form of the entry, which reads the number from a variable. ON_MESSAGE is for numbers
// fixed in the source.
BEGIN_MESSAGE_MAP(CPickerParent, CWnd)
    ON_REGISTERED_MESSAGE(CExtDatePickerWnd::g_nMsgSelectionNotification, OnSelection)
END_MESSAGE_MAP()

// A picker whose week starts on a chosen day (0 Monday ... 6 Sunday).
class CWeekPicker : public CExtDatePickerWnd {
public:
    // A negative value leaves the answer to the base class. The field is plain data: a test that
    // changes it after the window exists calls UpdatePicker before it looks at the cells.
    int m_nFirstDay = -1;
    int GetFirstDayOfWeek() const override
    {
        return m_nFirstDay >= 0 ? m_nFirstDay : CExtDatePickerWnd::GetFirstDayOfWeek();
    }
};

// What the system answers for a date: its DATE, or false.
bool SystemDate(int nYear, int nMonth, int nDay, DATE& dt)
{
    // The zeroed structure leaves the time at midnight, so the resulting DATE is a whole number of
    // days and can be compared without a tolerance.
    SYSTEMTIME st = {};
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
    if (!::SystemTimeToVariantTime(&st, &dt))
        return false;
    // Success of the first conversion is not enough. The date counts only if it comes back with
    // the same year, month and day, so one that was moved to another day gives false.
    SYSTEMTIME back = {};
    return ::VariantTimeToSystemTime(dt, &back) && back.wYear == st.wYear && back.wMonth == st.wMonth
           && back.wDay == st.wDay;
}

// Checks one date against the system: equal DATE, same fields back.
void ExpectSystemExact(const COleDateTime& dt, int nYear, int nMonth, int nDay)
{
    DATE dtSystem = 0;
    // ASSERT returns from this helper only, not from the test that called it. A caller that should
    // stop after a bad date has to ask HasFailure itself.
    ASSERT_TRUE(SystemDate(nYear, nMonth, nDay, dtSystem)) << nYear << "-" << nMonth << "-" << nDay;
    ASSERT_EQ(COleDateTime::valid, dt.GetStatus());
    // The numbers must be identical, with no tolerance. A midnight that is off by a rounding error
    // would still convert back to the right fields, but it would fail here.
    EXPECT_EQ(dtSystem, dt.m_dt) << nYear << "-" << nMonth << "-" << nDay;
    SYSTEMTIME back = {};
    ASSERT_TRUE(::VariantTimeToSystemTime(dt.m_dt, &back));
    EXPECT_EQ(nYear, back.wYear);
    EXPECT_EQ(nMonth, back.wMonth);
    EXPECT_EQ(nDay, back.wDay);
    // The three fields are unsigned, so their sum is zero only when hour, minute and second are
    // all zero.
    EXPECT_EQ(0, back.wHour + back.wMinute + back.wSecond);
}

// The sign of the height matters to GDI: a positive value is the height of the whole character
// cell, a negative one the height of the characters without internal leading. The measuring test
// uses both, 3 and -40.
LOGFONTW TahomaOfHeight(int nHeight)
{
    LOGFONTW lf = {};
    lf.lfHeight = nHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpyW(lf.lfFaceName, L"Tahoma");
    return lf;
}

// The host window is shared by the whole suite, while each test gets a new picker. That picker has
// no window until the test calls Make, so defaults can be checked before creation.
class DatePickerModel : public ::testing::Test {
protected:
    static CPickerParent* s_pParent;
    std::unique_ptr<CWeekPicker> m_pPicker;

    static void SetUpTestSuite()
    {
        s_pParent = new CPickerParent;
        // The host is created without WS_VISIBLE. It is larger than the biggest picker used here,
        // 880 by 690, and clips its children.
        ASSERT_TRUE(s_pParent->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"Host",
                                        WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 900, 700), NULL, 0));
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    void SetUp() override
    {
        s_pParent->m_heard.clear();
        m_pPicker.reset(new CWeekPicker);
    }
    void TearDown() override
    {
        // The window is destroyed while the derived object is still complete. Left to CWnd's
        // destructor, its last messages would arrive after the derived parts are gone.
        if (m_pPicker && m_pPicker->GetSafeHwnd() != NULL)
            m_pPicker->DestroyWindow();
        m_pPicker.reset();
        PumpPending();
    }
    // An empty rectangle stands for 800 by 600 and a zero maximum for the grid size itself, so
    // neither can be requested as such. The picker must not have a window yet; a test that needs a
    // second one resets m_pPicker first.
    void Make(CSize sizeGrid = CSize(1, 1), DWORD dwStyle = CExtDatePickerWnd::styleDefault, CRect rc = CRect(0, 0, 0, 0),
              CSize sizeMax = CSize(0, 0))
    {
        if (rc.IsRectEmpty())
            rc = CRect(0, 0, 800, 600);
        if (sizeMax == CSize(0, 0))
            sizeMax = sizeGrid;
        ASSERT_TRUE(m_pPicker->Create(s_pParent, rc, 100, sizeGrid, sizeMax, WS_CHILD, dwStyle));
        // Anything heard during creation is dropped, so the counts in the tests start at zero with
        // the first call they make.
        s_pParent->m_heard.clear();
    }
    CExtDatePickerWnd::MONTH_INFO* Month(int nIndex) { return m_pPicker->GetMonth(nIndex); }
    // Checks the 42 cells of every month against the system and the week.
    void ExpectCellsExact()
    {
        // The weekday check below turns a column into wDayOfWeek. With nFirst 0, column 0 gives (0
        // + 0 + 1) % 7 = 1, a Monday, and column 6 gives 0, a Sunday. With nFirst 6, column 0
        // gives 0. The cells must have been built with the same first day.
        const int nFirst = m_pPicker->GetFirstDayOfWeek();
        for (INT_PTR m = 0; m < m_pPicker->GetMonthCount(); m++) {
            const auto* pMonth = Month((int)m);
            for (int i = 0; i < 42; i++) {
                const COleDateTime& dt = pMonth->GetCell(i)->m_dt;
                // Blank cells are skipped without a complaint, so a month with too many of them
                // would still pass. Tests that care about the number of days count them on their
                // own.
                if (dt.GetStatus() == COleDateTime::null)
                    continue;
                SYSTEMTIME st = {};
                // The expected fields are read from the cell's own number. This proves that the
                // number is an exact midnight, while the weekday and the distance to the previous
                // cell prove that it stands in the right place.
                ASSERT_TRUE(::VariantTimeToSystemTime(dt.m_dt, &st));
                ExpectSystemExact(dt, st.wYear, st.wMonth, st.wDay);
                // Column 0 holds the first weekday (0 Monday ... 6 Sunday);
                // wDayOfWeek counts from Sunday.
                EXPECT_EQ((i % 7 + nFirst + 1) % 7, st.wDayOfWeek) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
                // The first cell of a row is compared with the last of the row above too, so the
                // run of days is checked across weeks and month ends. A cell after a blank one has
                // nothing to be compared with.
                if (i > 0 && pMonth->GetCell(i - 1)->m_dt.GetStatus() == COleDateTime::valid) {
                    EXPECT_NEAR(1.0, (dt - pMonth->GetCell(i - 1)->m_dt).GetTotalDays(), 1e-9);
                }
            }
        }
    }
};
CPickerParent* DatePickerModel::s_pParent = nullptr;

TEST_F(DatePickerModel, WindowClassAndDefaults)
{
    // Written as a number, so that a change to any default bit shows up here. StyleAndGridSetters
    // expects the same value back as the old style of a new picker.
    EXPECT_EQ(0x1E17u, m_pPicker->GetPickerStyle());
    COleDateTime dtBegin, dtEnd;
    m_pPicker->GetSelection(dtBegin, dtEnd);
    // No selection is expressed by null dates, not by invalid ones. Invalid is the status of a
    // date that could not be formed, and the setters ignore it.
    EXPECT_EQ(COleDateTime::null, dtBegin.GetStatus());
    EXPECT_EQ(COleDateTime::null, dtEnd.GetStatus());
    COleDateTime dtCurrent;
    m_pPicker->GetCurrentDate(dtCurrent);
    const COleDateTime dtNow = COleDateTime::GetCurrentTime();
    EXPECT_EQ(dtNow.GetYear(), dtCurrent.GetYear());
    EXPECT_EQ(dtNow.GetMonth(), dtCurrent.GetMonth());
    EXPECT_EQ(0, dtCurrent.GetHour() + dtCurrent.GetMinute());
    WNDCLASSW wc = {};
    // This is asked before Make, so the class has to be registered without this test having
    // created a picker window.
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), L"DaraVUD-DatePickerWnd", &wc));
    EXPECT_EQ(UINT(CS_GLOBALCLASS | CS_DBLCLKS), wc.style);
    // Without a class brush the default erase paints nothing, so the background is left to the
    // picker's own painting.
    EXPECT_EQ(NULL, wc.hbrBackground);
    EXPECT_NE(0u, CExtDatePickerWnd::g_nMsgSelectionNotification);
    // Registering the same string gives the same number throughout the session. A listener can
    // therefore get the message number from the text alone, and the text must stay as it is.
    EXPECT_EQ(::RegisterWindowMessageW(L"CExtDatePickerWnd::g_nMsgSelectionNotification"),
              CExtDatePickerWnd::g_nMsgSelectionNotification);
    Make();
    EXPECT_EQ(1, m_pPicker->GetMonthCount());
    CSize sizeMin, sizeMax, sizeCur;
    m_pPicker->GetMonthGrid(&sizeMin, &sizeMax, &sizeCur);
    EXPECT_EQ(CSize(1, 1), sizeMin);
    EXPECT_EQ(CSize(1, 1), sizeCur);
}

TEST_F(DatePickerModel, ConversionTableIsExact)
{
    Make();
    struct Case {
        int y, m, d;
    };
    // The edges are the first and last years a DATE can hold, 100 and 9999, and 30 December 1899,
    // whose DATE is zero. The February dates cover 1900 and 100, which are not leap years, and
    // 2000 and 2024, which are.
    std::vector<Case> cases = {{100, 1, 1},  {1900, 2, 28}, {1900, 3, 1},  {1899, 12, 30}, {2000, 2, 29},
                               {2024, 2, 29}, {9999, 12, 31}, {100, 2, 28}, {100, 3, 1},    {9999, 1, 1},
                               {1, 1, 1} /* refused below */};
    cases.pop_back();
    // The seed is fixed, so a failure comes back with the same dates on the next run.
    std::mt19937 rng(34);
    std::uniform_int_distribution<int> year(100, 9999), month(1, 12), day(1, 31);
    // Ten edge dates are in the list at this point, so 310 random ones are added. Days are drawn
    // up to 31 for every month; a draw such as 31 April is refused by SystemDate and the loop
    // draws again.
    while (cases.size() < 320) {
        // A braced list is evaluated from left to right, so year, month and day take their numbers
        // from the generator in a fixed order. The arguments of a function call would not promise
        // that.
        const Case c{year(rng), month(rng), day(rng)};
        DATE dt;
        if (SystemDate(c.y, c.m, c.d, dt))
            cases.push_back(c);
    }
    for (const Case& c : cases) {
        m_pPicker->GoToMonth(c.y, c.m, c.d, false);
        COleDateTime dtCurrent;
        m_pPicker->GetCurrentDate(dtCurrent);
        ExpectSystemExact(dtCurrent, c.y, c.m, c.d);
        const COleDateTime dt(c.y, c.m, c.d, 0, 0, 0);
        m_pPicker->SetSelection(dt, dt, false, false);
        COleDateTime dtBegin, dtEnd;
        m_pPicker->GetSelection(dtBegin, dtEnd);
        ExpectSystemExact(dtBegin, c.y, c.m, c.d);
        ExpectSystemExact(dtEnd, c.y, c.m, c.d);
        EXPECT_TRUE(m_pPicker->IsDateSelected(dt));
        // The selection was set after the month was chosen. Month 0 must still show the month of c
        // here, or the count of own days below would come out too small.
        ExpectCellsExact();
        // The month's own days are all there.
        int nOwn = 0;
        for (int i = 0; i < 42; i++) {
            const COleDateTime& cell = Month(0)->GetCell(i)->m_dt;
            // Each comparison adds 0 or 1. The year is compared as well as the month, so a cell
            // with the right month in a wrong year is not counted.
            nOwn += cell.GetStatus() == COleDateTime::valid && cell.GetMonth() == c.m && cell.GetYear() == c.y;
        }
        // The shortest month has 28 days, so this bound holds for every case. It catches own days
        // left blank, which ExpectCellsExact passes over.
        EXPECT_GE(nOwn, 28);
        // One wrong date would probably bring many more, so the loop ends at the first. The check
        // also makes up for the ASSERTs in the helpers, which don't leave this loop.
        if (HasFailure())
            break;
    }
}

TEST_F(DatePickerModel, InvalidDatesChangeNothing)
{
    Make();
    // The current date and the selection are two different days, the 10th and the 12th, so a call
    // that changed the wrong one of them would be noticed.
    m_pPicker->GoToMonth(2024, 5, 10, false);
    const COleDateTime dtSel(2024, 5, 12, 0, 0, 0);
    m_pPicker->SetSelection(dtSel, dtSel, false, false);
    // Setting the selection above has sent a notification of its own. It is removed so that the
    // list can be required to be empty at the end.
    s_pParent->m_heard.clear();
    // The cases are a day past the month's end, 29 February outside a leap year, years on either
    // side of 100 to 9999, and the months 13 and 0.
    struct Case {
        int y, m, d;
    } bad[] = {{2024, 4, 31}, {2023, 2, 29}, {99, 12, 1}, {99, 12, 31}, {10000, 1, 1}, {2024, 13, 1}, {2024, 0, 1}};
    for (const Case& c : bad) {
        m_pPicker->GoToMonth(c.y, c.m, c.d, false);
        COleDateTime dtCurrent;
        m_pPicker->GetCurrentDate(dtCurrent);
        ExpectSystemExact(dtCurrent, 2024, 5, 10);
        const COleDateTime dt(c.y, c.m, c.d, 0, 0, 0);
        // The constructor reports such fields through the status instead of failing, so the date
        // can be handed on. The setters have to look at the status before they use the number.
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
        m_pPicker->SetSelection(dt, dt, false, false);
        m_pPicker->SetCurrentDate(dt, false);
        COleDateTime dtBegin, dtEnd;
        m_pPicker->GetSelection(dtBegin, dtEnd);
        ExpectSystemExact(dtBegin, 2024, 5, 12);
        ExpectSystemExact(dtEnd, 2024, 5, 12);
        EXPECT_FALSE(m_pPicker->EnsureVisible(dt, false));
    }
    COleDateTime dtNull;
    // SetCurrentDate ignores a null date just like an invalid one. SetSelection differs: there a
    // null end clears the selection, as SelectionNotifiesOnlyChanges checks.
    dtNull.SetStatus(COleDateTime::null);
    m_pPicker->SetCurrentDate(dtNull, false);
    COleDateTime dtCurrent;
    m_pPicker->GetCurrentDate(dtCurrent);
    ExpectSystemExact(dtCurrent, 2024, 5, 10);
    EXPECT_TRUE(s_pParent->m_heard.empty());
}

TEST_F(DatePickerModel, SelectionNotifiesOnlyChanges)
{
    Make();
    m_pPicker->SetCookie(77);
    // b has a time of 13:30, which must disappear on the way into the selection and into the
    // notification.
    const COleDateTime a(2024, 3, 5, 0, 0, 0), b(2024, 3, 9, 13, 30, 0);
    m_pPicker->SetSelection(a, b, false, false);
    ASSERT_EQ(1u, s_pParent->m_heard.size());
    EXPECT_FALSE(s_pParent->m_heard[0].bFinal);
    // The close-host flag is set although the notification isn't final, so a listener has to look
    // at both flags.
    EXPECT_TRUE(s_pParent->m_heard[0].bCloseHost);
    EXPECT_EQ(77, s_pParent->m_heard[0].lCookie);
    EXPECT_EQ(a.m_dt, s_pParent->m_heard[0].dBegin);
    // The time of day is dropped.
    EXPECT_EQ(COleDateTime(2024, 3, 9, 0, 0, 0).m_dt, s_pParent->m_heard[0].dEnd);
    // Only the time differs, 8:00 against 13:30. Both are cut to midnight of 9 March before the
    // comparison, so the selection is unchanged and the count stays at one.
    m_pPicker->SetSelection(a, COleDateTime(2024, 3, 9, 8, 0, 0), false, false);
    EXPECT_EQ(1u, s_pParent->m_heard.size());
    // Nothing selected: both ends null.
    COleDateTime dtNull;
    dtNull.SetStatus(COleDateTime::null);
    // One null end is enough to clear both, even though the begin given here is a valid date.
    m_pPicker->SetSelection(a, dtNull, false, false);
    ASSERT_EQ(2u, s_pParent->m_heard.size());
    EXPECT_EQ((int)COleDateTime::null, s_pParent->m_heard[1].nBeginStatus);
    COleDateTime dtBegin, dtEnd;
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(COleDateTime::null, dtBegin.GetStatus());
    EXPECT_EQ(COleDateTime::null, dtEnd.GetStatus());
    EXPECT_FALSE(m_pPicker->IsDateSelected(a));
    // An explicit notification window wins over the parent.
    CPickerParent other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    m_pPicker->SetNotificationWindow(other.m_hWnd);
    EXPECT_EQ(other.m_hWnd, m_pPicker->GetNotificationTarget());
    m_pPicker->SetSelection(a, a, false, false);
    EXPECT_EQ(1u, other.m_heard.size());
    EXPECT_EQ(2u, s_pParent->m_heard.size());
    // Once the chosen window is gone, its handle no longer counts and the target is the parent
    // again. The picker needs no call to reset it.
    other.DestroyWindow();
    EXPECT_EQ(s_pParent->m_hWnd, m_pPicker->GetNotificationTarget());
}

TEST_F(DatePickerModel, OrderingAndRanges)
{
    Make();
    const COleDateTime later(2024, 6, 20, 0, 0, 0), earlier(2024, 6, 10, 0, 0, 0), between(2024, 6, 15, 0, 0, 0);
    // With false as the third argument the ends are kept as given, even with the begin after the
    // end. Whoever reads the selection must be ready for either order, as IsDateSelected is.
    m_pPicker->SetSelection(later, earlier, false, false);
    COleDateTime dtBegin, dtEnd;
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(later.m_dt, dtBegin.m_dt);
    EXPECT_EQ(earlier.m_dt, dtEnd.m_dt);
    EXPECT_TRUE(m_pPicker->IsDateSelected(between));
    EXPECT_TRUE(m_pPicker->IsDateSelected(earlier));
    EXPECT_TRUE(m_pPicker->IsDateSelected(later));
    EXPECT_FALSE(m_pPicker->IsDateSelected(COleDateTime(2024, 6, 21, 0, 0, 0)));
    // With true as the third argument the ends are put in order, so the 20th and the 10th come
    // back as the 10th and the 20th.
    m_pPicker->SetSelection(COleDateTime(2024, 7, 20, 0, 0, 0), COleDateTime(2024, 7, 10, 0, 0, 0), true, false);
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(COleDateTime(2024, 7, 10, 0, 0, 0).m_dt, dtBegin.m_dt);
    EXPECT_EQ(COleDateTime(2024, 7, 20, 0, 0, 0).m_dt, dtEnd.m_dt);
    EXPECT_TRUE(m_pPicker->IsDateSelected(COleDateTime(2024, 7, 15, 0, 0, 0)));
    // Leaving range mode keeps the begin alone.
    m_pPicker->ModifyPickerStyle(0, CExtDatePickerWnd::styleMultipleSelection, false);
    // The first argument holds the bits to remove and the second those to add. The style is added
    // and then taken away, so the change out of range mode really happens, and the end is pulled
    // to the begin, 10 July.
    m_pPicker->ModifyPickerStyle(CExtDatePickerWnd::styleMultipleSelection, 0, false);
    m_pPicker->GetSelection(dtBegin, dtEnd);
    EXPECT_EQ(COleDateTime(2024, 7, 10, 0, 0, 0).m_dt, dtBegin.m_dt);
    EXPECT_EQ(dtBegin.m_dt, dtEnd.m_dt);
}

TEST_F(DatePickerModel, StyleAndGridSetters)
{
    CExtDatePickerWnd windowless;
    // The old style is returned. Removing all the bits before adding 0x8 replaces the style as a
    // whole: 0x1E17 loses everything and 0x8 is left.
    EXPECT_EQ(0x1E17u, windowless.ModifyPickerStyle(0xFFFFFFFF, 0x8, false));
    EXPECT_EQ(0x8u, windowless.GetPickerStyle());
    // Each side of the minimum is raised to at least 1, so (0, 0) becomes (1, 1). The negative
    // width in the next case ends the same way.
    windowless.SetMonthGrid(CSize(0, 0), CSize(3, 2), false);
    CSize sizeMin, sizeMax;
    windowless.GetMonthGrid(&sizeMin, &sizeMax);
    EXPECT_EQ(CSize(1, 1), sizeMin);
    EXPECT_EQ(CSize(3, 2), sizeMax);
    windowless.SetMonthGrid(CSize(-2, 0), CSize(1, 1), false);
    windowless.GetMonthGrid(&sizeMin, &sizeMax);
    EXPECT_EQ(CSize(1, 1), sizeMin);
    EXPECT_EQ(CSize(1, 1), sizeMax);
    // A maximum below the minimum is raised to it, so (1, 1) becomes (2, 3). The minimum wins.
    windowless.SetMonthGrid(CSize(2, 3), CSize(1, 1), false);
    windowless.GetMonthGrid(&sizeMin, &sizeMax);
    EXPECT_EQ(CSize(2, 3), sizeMin);
    EXPECT_EQ(CSize(2, 3), sizeMax);
}

TEST_F(DatePickerModel, GoToMonthAndEnsureVisible)
{
    Make(CSize(2, 1));
    m_pPicker->GoToMonth(2024, 3, 1, false);
    // Year 99 lies before the first valid year, so the call is ignored and the grid stays at March
    // and April 2024.
    m_pPicker->GoToMonth(99, 12, 1, false);
    COleDateTime dtFirst, dtLast;
    m_pPicker->GetDisplayedRange(dtFirst, dtLast);
    ExpectSystemExact(dtFirst, 2024, 3, 1);
    ExpectSystemExact(dtLast, 2024, 4, 30);
    // 15 April is already on show, so the call succeeds without moving the grid.
    EXPECT_TRUE(m_pPicker->EnsureVisible(COleDateTime(2024, 4, 15, 0, 0, 0), false));
    m_pPicker->GetDisplayedRange(dtFirst, dtLast);
    ExpectSystemExact(dtFirst, 2024, 3, 1);
    // A time on the last displayed day already lies after it.
    EXPECT_TRUE(m_pPicker->EnsureVisible(COleDateTime(2024, 4, 30, 12, 0, 0), false));
    // The last displayed day is held as midnight of 30 April, and noon of that day is greater. The
    // grid therefore moves on by one month, from March and April to April and May.
    m_pPicker->GetDisplayedRange(dtFirst, dtLast);
    ExpectSystemExact(dtFirst, 2024, 4, 1);
    // For a date before the grid, the first month becomes the month of that date.
    EXPECT_TRUE(m_pPicker->EnsureVisible(COleDateTime(2020, 1, 15, 0, 0, 0), false));
    m_pPicker->GetDisplayedRange(dtFirst, dtLast);
    ExpectSystemExact(dtFirst, 2020, 1, 1);
}

TEST_F(DatePickerModel, MondayFirstWeekOpensWithAWholeWeekBefore)
{
    m_pPicker->m_nFirstDay = 0;
    Make();
    // 1 January 2024 is a Monday.
    m_pPicker->GoToMonth(2024, 1, 1, false);
    const auto* pMonth = Month(0);
    // The 1st would fit into cell 0, but the grid keeps at least one day before it. With the
    // Monday in column 0 that makes a full week, so the 1st stands in cell 7.
    ExpectSystemExact(pMonth->GetCell(0)->m_dt, 2023, 12, 25);
    ExpectSystemExact(pMonth->GetCell(7)->m_dt, 2024, 1, 1);
    ExpectCellsExact();
    // With the locale's own first day the grid still lines up.
    m_pPicker->m_nFirstDay = -1;
    // Changing m_nFirstDay doesn't touch the cells, so they are rebuilt here before they are
    // compared with the new first day.
    m_pPicker->UpdatePicker(true, true, false);
    ExpectCellsExact();
    const int nFirst = m_pPicker->GetFirstDayOfWeek();
    EXPECT_GE(nFirst, 0);
    EXPECT_LE(nFirst, 6);
    for (int nDay = 0; nDay < 7; nDay++) {
        m_pPicker->m_nFirstDay = nDay;
        m_pPicker->UpdatePicker(true, true, false);
        ExpectCellsExact();
        // Counts the cells before 1 January, a Monday. A week from Monday gives 7, one from
        // Tuesday 6 and one from Sunday 1, so the count never reaches 0. The bound of 42 ends the
        // loop if January is missing.
        int nBefore = 0;
        while (nBefore < 42 && Month(0)->GetCell(nBefore)->m_dt.GetMonth() != 1)
            nBefore++;
        EXPECT_GE(nBefore, 1);
        EXPECT_LE(nBefore, 7);
    }
}

TEST_F(DatePickerModel, GridEndsAtDecember9999)
{
    Make(CSize(3, 1));
    // Starting at November, the third month would be January 10000, which no DATE can hold. The
    // grid is moved back to begin in October, so that it still shows three months.
    m_pPicker->GoToMonth(9999, 11, 15, false);
    ASSERT_EQ(3, m_pPicker->GetMonthCount());
    EXPECT_EQ(10, Month(0)->GetMonth());
    EXPECT_EQ(11, Month(1)->GetMonth());
    EXPECT_EQ(12, Month(2)->GetMonth());
    EXPECT_EQ(9999, Month(2)->GetYear());
    COleDateTime dtCurrent, dtFirst, dtLast;
    m_pPicker->GetCurrentDate(dtCurrent);
    // The current date follows the grid: the requested 15 November is given up for the first day
    // of the first month shown.
    ExpectSystemExact(dtCurrent, 9999, 10, 1);
    m_pPicker->GetDisplayedRange(dtFirst, dtLast);
    ExpectSystemExact(dtFirst, 9999, 10, 1);
    ExpectSystemExact(dtLast, 9999, 12, 31);
    ExpectCellsExact();
    // Nothing after 31 December 9999 is shown.
    int nAfter = 0;
    for (int i = 0; i < 42; i++) {
        const COleDateTime& dt = Month(2)->GetCell(i)->m_dt;
        nAfter += dt.GetStatus() == COleDateTime::valid && dt.GetYear() > 9999;
    }
    EXPECT_EQ(0, nAfter);
}

TEST_F(DatePickerModel, January100LeavesTheDaysBeforeBlank)
{
    Make();
    m_pPicker->GoToMonth(100, 1, 1, false);
    const auto* pMonth = Month(0);
    int nBlank = 0;
    // 1 January 100 is the first day a DATE can hold. The cells before it have no date to show and
    // stay null, and at least one of them exists because a month never starts in cell 0.
    while (nBlank < 42 && pMonth->GetCell(nBlank)->m_dt.GetStatus() == COleDateTime::null)
        nBlank++;
    EXPECT_GE(nBlank, 1);
    EXPECT_LE(nBlank, 7);
    ExpectSystemExact(pMonth->GetCell(nBlank)->m_dt, 100, 1, 1);
    ExpectCellsExact();
    m_pPicker->GoToMonth(100, 2, 1, false);
    ExpectCellsExact();
    int nFebruary = 0;
    for (int i = 0; i < 42; i++)
        nFebruary += Month(0)->GetCell(i)->m_dt.GetMonth() == 2;
    // Year 100 can be divided by 100 but not by 400, so it is no leap year and February has 28
    // days.
    EXPECT_EQ(28, nFebruary);
}

TEST_F(DatePickerModel, NeighbourDaysAtTheEndsOfTheGrid)
{
    const DWORD dwStyle = CExtDatePickerWnd::styleDefault;  // 0x400 on
    Make(CSize(2, 1), dwStyle);
    m_pPicker->GoToMonth(2024, 3, 1, false);
    auto count = [this](int nMonthIndex, bool bBefore) {
        const auto* pMonth = Month(nMonthIndex);
        int n = 0;
        for (int i = 0; i < 42; i++) {
            const COleDateTime& dt = pMonth->GetCell(i)->m_dt;
            if (dt.GetStatus() != COleDateTime::valid)
                continue;
            // Year and month are joined into one number, so the order holds across a new year:
            // December 2023 gives 24288 and January 2024 gives 24289. Comparing the months alone
            // would put December after January.
            const int nIndex = dt.GetYear() * 12 + dt.GetMonth();
            const int nOwn = pMonth->GetYear() * 12 + pMonth->GetMonth();
            n += bBefore ? nIndex < nOwn : nIndex > nOwn;
        }
        return n;
    };
    // With the style on, the days before appear in the first month only and the days after in the
    // last only. March shows no April days and April no March days, so no day is shown twice.
    EXPECT_GT(count(0, true), 0);
    EXPECT_EQ(0, count(0, false));
    EXPECT_EQ(0, count(1, true));
    EXPECT_GT(count(1, false), 0);
    // Without the bit each of the two months fills in the neighbouring days on both its sides.
    m_pPicker->ModifyPickerStyle(CExtDatePickerWnd::styleNeighbourDaysAtEnds, 0, false);
    EXPECT_GT(count(0, false), 0);
    EXPECT_GT(count(1, true), 0);
    // One month shows both sides whatever the bit says.
    m_pPicker->ModifyPickerStyle(0, CExtDatePickerWnd::styleNeighbourDaysAtEnds, false);
    m_pPicker->SetMonthGrid(CSize(1, 1), CSize(1, 1), false);
    EXPECT_GT(count(0, true), 0);
    EXPECT_GT(count(0, false), 0);
}

TEST_F(DatePickerModel, MeasuringKeepsAMonthAtLeast143By125)
{
    Make();
    CSize sizeMonth = m_pPicker->GetMonthSize();
    EXPECT_GE(sizeMonth.cx, 143);
    EXPECT_GE(sizeMonth.cy, 125);
    CFont fontTiny;
    const LOGFONTW lfTiny = TahomaOfHeight(3);
    fontTiny.CreateFontIndirect(&lfTiny);
    m_pPicker->SendMessage(WM_SETFONT, (WPARAM)fontTiny.GetSafeHandle(), 0);
    // A new font alone does not measure again.
    EXPECT_EQ(sizeMonth, m_pPicker->GetMonthSize());
    // Changing the style makes the picker measure again, and it is this call that brings the tiny
    // font into the sizes.
    m_pPicker->ModifyPickerStyle(0, CExtDatePickerWnd::styleBoldCaptions, false);
    const CSize sizeNormal = sizeMonth;
    sizeMonth = m_pPicker->GetMonthSize();
    // The text in the 3 pixel font needs less than the minimum, so the width is exactly 143. The
    // height is given only bounds: at least 125, and no more than with the normal font.
    EXPECT_EQ(143, sizeMonth.cx);
    EXPECT_GE(sizeMonth.cy, 125);
    EXPECT_LE(sizeMonth.cy, sizeNormal.cy);
    CFont fontHuge;
    const LOGFONTW lfHuge = TahomaOfHeight(-40);
    fontHuge.CreateFontIndirect(&lfHuge);
    m_pPicker->SendMessage(WM_SETFONT, (WPARAM)fontHuge.GetSafeHandle(), 0);
    m_pPicker->ModifyPickerStyle(CExtDatePickerWnd::styleBoldCaptions, 0, false);
    EXPECT_GT(m_pPicker->GetMonthSize().cx, 200);
    EXPECT_GT(m_pPicker->GetMonthSize().cy, 200);
    // Both CFont objects end with this body, before TearDown runs. The font is taken back and the
    // window destroyed while they still exist.
    m_pPicker->SendMessage(WM_SETFONT, 0, 0);
    m_pPicker->DestroyWindow();
}

TEST_F(DatePickerModel, WindowSizeWithoutAWindow)
{
    CExtDatePickerWnd windowless;
    windowless.ModifyPickerStyle(0xFFFFFFFF, CExtDatePickerWnd::styleDefault, false);
    CSize size;
    windowless.CalcWindowSize(size, CSize(2, 3));
    const CSize sizeMonth = windowless.GetMonthSize();
    EXPECT_GE(sizeMonth.cx, 143);
    // The border takes 4 pixels on each side, hence 8 in both directions. The buttons add to the
    // height only.
    EXPECT_EQ(2 * sizeMonth.cx + 8, size.cx);
    EXPECT_EQ(3 * sizeMonth.cy + 8 + windowless.GetButtonAreaHeight(), size.cy);
    windowless.ModifyPickerStyle(0xFFFFFFFF, 0, false);
    windowless.CalcWindowSize(size, CSize(1, 1));
    // With no style bits there is neither a border nor a button area, and the window is exactly
    // one month.
    EXPECT_EQ(windowless.GetMonthSize(), size);
    // The created window of that size holds the calendar exactly.
    CSize sizeWnd;
    CExtDatePickerWnd sized;
    // This picker still has the style it was constructed with, and the size fits the window below
    // because that is created with the default style too.
    sized.CalcWindowSize(sizeWnd, CSize(2, 2));
    Make(CSize(2, 2), CExtDatePickerWnd::styleDefault, CRect(0, 0, sizeWnd.cx, sizeWnd.cy));
    CRect rcClient;
    m_pPicker->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient, m_pPicker->GetCalendarRect());
}

TEST_F(DatePickerModel, LayoutOfTheWindow)
{
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleNoneButton);
    const CSize M = m_pPicker->GetMonthSize();
    const CRect rcCal = m_pPicker->GetCalendarRect();
    EXPECT_EQ(CRect(0, 0, M.cx + 8, M.cy + 8 + m_pPicker->GetButtonAreaHeight()), rcCal);
    EXPECT_EQ(CRect(4, 4, 4 + M.cx, 4 + M.cy), m_pPicker->GetMonthsAreaRect());
    const CRect rcToday = m_pPicker->GetTodayButtonRect(), rcNone = m_pPicker->GetNoneButtonRect();
    EXPECT_EQ(m_pPicker->GetButtonSize(), rcToday.Size());
    EXPECT_EQ(m_pPicker->GetButtonSize(), rcNone.Size());
    // The two buttons stand 10 pixels apart, and the middle of that gap lies on the middle of the
    // calendar, so the pair is centred as a whole.
    EXPECT_EQ(10, rcNone.left - rcToday.right);
    EXPECT_EQ(rcCal.CenterPoint().x, (rcToday.right + rcNone.left) / 2);
    // The month's parts.
    const auto* pMonth = Month(0);
    EXPECT_EQ(CRect(4, 4, 4 + M.cx, 4 + M.cy), pMonth->GetRect());
    // Header, day names and cells follow each other without a gap: the bottom of one part is the
    // top of the next. No point between them is left without an owner.
    EXPECT_EQ(m_pPicker->GetMonthHeaderHeight(), pMonth->m_rcHeader.Height());
    EXPECT_EQ(pMonth->m_rcHeader.bottom, pMonth->m_rcDayNames.top);
    EXPECT_EQ(pMonth->m_rcDayNames.bottom, pMonth->GetCell(0)->m_rcCell.top);
    EXPECT_EQ(m_pPicker->GetDayCellSize(), pMonth->GetCell(41)->m_rcCell.Size());
    EXPECT_EQ(pMonth->m_rcCaption.left, pMonth->m_rcPrevArrow.right);
    // Without the border and the buttons the months fill the corner.
    m_pPicker->ModifyPickerStyle(0xFFFFFFFF, 0, false);
    EXPECT_EQ(CRect(0, 0, M.cx, M.cy), m_pPicker->GetCalendarRect());
    EXPECT_TRUE(m_pPicker->GetTodayButtonRect().IsRectEmpty());
    EXPECT_TRUE(m_pPicker->GetNoneButtonRect().IsRectEmpty());
}

TEST_F(DatePickerModel, CentringAndTheAdaptiveGrid)
{
    const DWORD dwCentred = CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleCenterHorizontally
                            | CExtDatePickerWnd::styleCenterVertically;
    Make(CSize(1, 1), dwCentred, CRect(0, 0, 600, 500));
    CRect rcCal = m_pPicker->GetCalendarRect();
    // The tolerance of one pixel allows for halves lost when the free space is divided.
    EXPECT_NEAR(300, rcCal.CenterPoint().x, 1);
    EXPECT_NEAR(250, rcCal.CenterPoint().y, 1);
    // The window is now smaller than the calendar. Centring would give a negative origin, so the
    // calendar is held at the corner and its top left part stays visible.
    m_pPicker->MoveWindow(0, 0, 50, 40, FALSE);
    rcCal = m_pPicker->GetCalendarRect();
    EXPECT_EQ(CPoint(0, 0), rcCal.TopLeft());
    m_pPicker->DestroyWindow();
    m_pPicker.reset(new CWeekPicker);

    // The grid may range from 1 by 1 to 3 by 2. A window too small for even one month still gets
    // the minimum.
    Make(CSize(1, 1), CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleAutoGrid, CRect(0, 0, 50, 40),
         CSize(3, 2));
    CSize sizeCur;
    m_pPicker->GetMonthGrid(NULL, NULL, &sizeCur);
    EXPECT_EQ(CSize(1, 1), sizeCur);
    m_pPicker->MoveWindow(0, 0, 880, 690, FALSE);
    m_pPicker->GetMonthGrid(NULL, NULL, &sizeCur);
    EXPECT_EQ(CSize(3, 2), sizeCur);
    EXPECT_EQ(6, m_pPicker->GetMonthCount());
    const CSize M = m_pPicker->GetMonthSize();
    // This is exactly the size of a grid of two months by one, computed as in
    // WindowSizeWithoutAWindow. The months must be allowed to fill the room to the last pixel.
    m_pPicker->MoveWindow(0, 0, 2 * M.cx + 8, M.cy + 8 + m_pPicker->GetButtonAreaHeight(), FALSE);
    m_pPicker->GetMonthGrid(NULL, NULL, &sizeCur);
    EXPECT_EQ(CSize(2, 1), sizeCur);
    // Leaving the adaptive grid returns to the minimum.
    m_pPicker->MoveWindow(0, 0, 880, 690, FALSE);
    m_pPicker->ModifyPickerStyle(CExtDatePickerWnd::styleAutoGrid, 0, false);
    m_pPicker->GetMonthGrid(NULL, NULL, &sizeCur);
    EXPECT_EQ(CSize(1, 1), sizeCur);
    EXPECT_EQ(1, m_pPicker->GetMonthCount());
}

TEST_F(DatePickerModel, HitTestsOfAGrid)
{
    Make(CSize(2, 2));
    m_pPicker->GoToMonth(2024, 1, 1, false);
    ASSERT_EQ(4, m_pPicker->GetMonthCount());
    // The months are numbered along the rows, so 0 is the top left and 1 the top right. Only these
    // two have a live arrow; the same places in the other months count as plain months area.
    for (int i = 0; i < 4; i++) {
        const auto* pMonth = Month(i);
        COleDateTime dt;
        const int nPrev = m_pPicker->HitTest(pMonth->m_rcPrevArrow.CenterPoint(), &dt);
        const int nNext = m_pPicker->HitTest(pMonth->m_rcNextArrow.CenterPoint(), &dt);
        EXPECT_EQ(i == 0 ? CExtDatePickerWnd::hitPrevArrow : CExtDatePickerWnd::hitMonthsArea, nPrev) << i;
        EXPECT_EQ(i == 1 ? CExtDatePickerWnd::hitNextArrow : CExtDatePickerWnd::hitMonthsArea, nNext) << i;
        EXPECT_EQ(CExtDatePickerWnd::hitCaption, m_pPicker->HitTest(pMonth->m_rcCaption.CenterPoint(), &dt));
        EXPECT_EQ(pMonth->GetMonth(), dt.GetMonth());
        // A caption hit gives a date in the caption's month with the hour set to 1, so it is not
        // equal to the midnight of any day cell.
        EXPECT_EQ(1, dt.GetHour());
        EXPECT_EQ(CExtDatePickerWnd::hitDayNames, m_pPicker->HitTest(pMonth->m_rcDayNames.CenterPoint(), &dt));
        // At most 7 cells come before the 1st, so cell 17 is a day between the 11th and the 17th
        // of the month itself, never a neighbouring or blank one.
        const auto* pCell = pMonth->GetCell(17);
        EXPECT_EQ(CExtDatePickerWnd::hitDays, m_pPicker->HitTest(pCell->m_rcCell.CenterPoint(), &dt));
        EXPECT_EQ(pCell->m_dt.m_dt, dt.m_dt);
        // Without a place for the date, the test does not go into the parts of a month and stops
        // at the months area.
        EXPECT_EQ(CExtDatePickerWnd::hitMonthsArea, m_pPicker->HitTest(pCell->m_rcCell.CenterPoint()));
    }
    EXPECT_EQ(CExtDatePickerWnd::hitTodayButton, m_pPicker->HitTest(m_pPicker->GetTodayButtonRect().CenterPoint()));
    EXPECT_EQ(CExtDatePickerWnd::hitNothing, m_pPicker->HitTest(CPoint(-5, 5)));
    // The point is inside the window but within the 4 pixels of the border, which belong to
    // nothing.
    EXPECT_EQ(CExtDatePickerWnd::hitNothing, m_pPicker->HitTest(CPoint(1, 1)));
}

TEST_F(DatePickerModel, PaintsThroughThePaintManager)
{
    const DWORD dwStyle = CExtDatePickerWnd::styleDefault | CExtDatePickerWnd::styleNoneButton
                          | CExtDatePickerWnd::styleMultipleSelection;
    CSize size;
    {
        // A windowless picker with the same style gives the size, so the window below has no spare
        // room and the picture holds the calendar alone.
        CExtDatePickerWnd sizer;
        sizer.ModifyPickerStyle(0xFFFFFFFF, dwStyle, false);
        sizer.CalcWindowSize(size, CSize(2, 2));
    }
    Make(CSize(2, 2), dwStyle, CRect(0, 0, size.cx, size.cy));
    const COleDateTime dtNow = COleDateTime::GetCurrentTime();
    m_pPicker->GoToMonth(dtNow.GetYear(), dtNow.GetMonth(), 1, false);
    const COleDateTime dtBegin(dtNow.GetYear(), dtNow.GetMonth(), 3, 0, 0, 0);
    const COleDateTime dtEnd(dtNow.GetYear(), dtNow.GetMonth(), 9, 0, 0, 0);
    m_pPicker->SetSelection(dtBegin, dtEnd, false, false);
    auto canvas = controlstest::PrintClientCanvas(m_pPicker->m_hWnd);
    qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tabs", L"date-picker.png"), canvas->Handle(), size.cx, size.cy, 2);

    // The same slots drawn with the same rectangles in a second canvas.
    CExtPaintManager* pPM = m_pPicker->GetPaintManager();
    ASSERT_NE(nullptr, pPM);
    // The odd starting colour makes a place that the paint manager leaves untouched stand out in
    // the comparison.
    mfctest::Canvas expected(size.cx, size.cy, RGB(1, 2, 3));
    CDC* pDC = CDC::FromHandle(expected.Handle());
    const CRect rcClient(0, 0, size.cx, size.cy);
    // The order matters: the client area is the ground, and the frame and the month's header are
    // painted over it.
    pPM->PaintDatePickerClientArea(*pDC, rcClient, m_pPicker->GetCalendarRect(), m_pPicker.get(), 0);
    pPM->PaintDatePickerFrame(*pDC, m_pPicker->GetCalendarRect(), m_pPicker.get(), 0);
    const auto* pMonth = Month(0);
    pPM->PaintDatePickerCell(pMonth->GetYear(), pMonth->GetMonth(), 0, 0, *pDC, pMonth->m_rcHeader,
                             pMonth->m_rcHeaderInner, m_pPicker.get(), 0);
    const int yMid = size.cy / 2;
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(expected.Pixel(x, yMid), canvas->Pixel(x, yMid)) << x;
    EXPECT_EQ(expected.Pixel(pMonth->m_rcHeader.left, pMonth->m_rcHeader.CenterPoint().y),
              canvas->Pixel(pMonth->m_rcHeader.left, pMonth->m_rcHeader.CenterPoint().y));
    EXPECT_EQ(expected.Pixel(pMonth->m_rcHeaderInner.left + 1, pMonth->m_rcHeaderInner.bottom - 1),
              canvas->Pixel(pMonth->m_rcHeaderInner.left + 1, pMonth->m_rcHeaderInner.bottom - 1));
    // A selected day is filled with the selection colour, today is framed.
    const COLORREF clrSelected = pPM->GetColor(1001, m_pPicker.get());
    for (int i = 0; i < 42; i++) {
        const auto* pCell = pMonth->GetCell(i);
        // Only days of the current month are checked. That is why comparing the day number alone
        // is enough to find today further down.
        if (pCell->m_dt.GetStatus() != COleDateTime::valid || pCell->m_dt.GetMonth() != pMonth->GetMonth())
            continue;
        // The point lies close to the lower left corner of the cell, to keep clear of the number.
        // The bottom of a rectangle is not part of it, so bottom - 2 is the second row from below.
        const CPoint pt(pCell->m_rcCell.left + 1, pCell->m_rcCell.bottom - 2);
        const bool bToday = pCell->m_dt.GetDay() == dtNow.GetDay();
        // Today comes first because it can also fall within the selected 3rd to 9th. Its corner
        // pixel then belongs to the frame, whether the day is selected or not.
        if (bToday) {
            HDC hDC = ::GetDC(NULL);
            const COLORREF clrMark = ::GetNearestColor(hDC, RGB(128, 0, 0));
            ::ReleaseDC(NULL, hDC);
            EXPECT_EQ(clrMark, canvas->Pixel(pCell->m_rcCell.left, pCell->m_rcCell.top));
        } else if (m_pPicker->IsDateSelected(pCell->m_dt)) {
            EXPECT_EQ(clrSelected, canvas->Pixel(pt.x, pt.y)) << i;
        } else {
            EXPECT_NE(clrSelected, canvas->Pixel(pt.x, pt.y)) << i;
        }
    }
    // The separator above the buttons.
    const CRect rcMonths = m_pPicker->GetMonthsAreaRect();
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(rcMonths.CenterPoint().x, rcMonths.bottom + 1));
}

TEST_F(DatePickerModel, TheOperationsOtherSubsystemsCall)
{
    // The popup menus measure with a windowless picker and host a real one.
    CExtDatePickerWnd sizer;
    sizer.SetMonthGrid(CSize(2, 1), CSize(2, 1), false);
    sizer.ModifyPickerStyle(0xFFFFFFFF, CExtDatePickerWnd::styleDefault, false);
    CSize size;
    sizer.CalcWindowSize(size, CSize(2, 1));
    EXPECT_GT(size.cx, 2 * 143);
    // Creating through the runtime class works only while the class supports dynamic creation;
    // otherwise CreateObject returns null.
    CExtDatePickerWnd* pCreated = (CExtDatePickerWnd*)RUNTIME_CLASS(CExtDatePickerWnd)->CreateObject();
    ASSERT_NE(nullptr, pCreated);
    ASSERT_TRUE(pCreated->Create(s_pParent, CRect(0, 0, size.cx, size.cy), 0x7FFE, CSize(2, 1), CSize(2, 1),
                                 0x52000000, CExtDatePickerWnd::styleDefault));
    // The canvas is a temporary that lives until the end of the whole statement, so its device
    // context is still valid during the call.
    EXPECT_EQ(1, pCreated->WindowProc(WM_PRINTCLIENT, (WPARAM)controlstest::PrintClientCanvas(s_pParent->m_hWnd)->Handle(), 0));
    // From here on the object deletes itself along with its window. pCreated must not be used
    // after DestroyWindow, and no delete follows.
    pCreated->SetAutoDelete(true);
    pCreated->DestroyWindow();
    EXPECT_EQ(HWND(NULL), CExtDatePickerHeaderPopupWnd::g_hWndTracking);
    EXPECT_TRUE(RUNTIME_CLASS(CExtDatePickerHeaderPopupWnd) != nullptr);
}

}  // namespace
