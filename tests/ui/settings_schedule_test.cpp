// The Times page of the task settings: trigger radios, the real-time delay,
// and the schedule list whose new windows swallow the windows they touch.
#include "SettingsDialogTestSupport.h"

#include <memory>

#include "MessageBoxAnswerer.h"
#include "ScheduleMerge.h"

using namespace settingstest;

namespace {

// Takes each time as hour then minute, while SDurInter wants both hours before both minutes:
// Entry(1, 9, 0, 11, 30) becomes SDurInter(9, 11, 0, 30, 600). Swapping the middle arguments would
// still compile, as all are integers.
SScheduleEntry Entry(int nDay, int nFromHour, int nFromMinute, int nToHour, int nToMinute, int nInterval = 600)
{
    SScheduleEntry entry;
    entry.Day = (int8_t)nDay;
    entry.Window = SDurInter((int8_t)nFromHour, (int8_t)nToHour, (int8_t)nFromMinute, (int8_t)nToMinute, nInterval);
    return entry;
}

// "d hh:mm-hh:mm" of every entry.
std::vector<std::string> Describe(const std::vector<SScheduleEntry>& entries)
{
    std::vector<std::string> texts;
    for (const SScheduleEntry& e : entries) {
        char sz[64];
        // The interval is left out of the text, so the merge table says nothing about which
        // interval survives a merge.
        snprintf(sz, sizeof sz, "%d %02d:%02d-%02d:%02d", e.Day, e.Window.FromHour, e.Window.FromMinute,
                 e.Window.ToHour, e.Window.ToMinute);
        texts.push_back(sz);
    }
    return texts;
}

// Day numbers as the schedule stores them, with -1 for every day. The day combo box starts with
// Everyday at index 0, so its index is the day plus one: Monday is 2, Tuesday 3.
const int kMonday = 1, kTuesday = 2;

// One row of the merge table. The name becomes part of the test's name, so it must be unique and
// hold only characters GoogleTest allows there, which excludes spaces.
struct MergeCase {
    const char* name;
    std::vector<SScheduleEntry> existing;
    SScheduleEntry added;
    std::vector<std::string> expected;
};

class ScheduleMergeTable : public ::testing::TestWithParam<MergeCase> {};

// What Add does to the list: merge, then append the widened window.
TEST_P(ScheduleMergeTable, LeavesTheExpectedWindows)
{
    const MergeCase& c = GetParam();
    std::vector<SScheduleEntry> entries = c.existing;
    SScheduleEntry added = c.added;
    std::vector<size_t> removed;
    // Erases the absorbed entries from the vector, widens the added window in place and reports
    // each removal through the callback. In the Overlap case 10:00-12:00 goes and 9:00-11:00
    // becomes 9:00-12:00. Both arguments change, so the test works on copies of the const case.
    MergeScheduleWindow(entries, added.Day, added.Window, [&](size_t n) { removed.push_back(n); });
    // Has to come before the append, which would make the difference in size one too small.
    EXPECT_EQ(c.existing.size() - entries.size(), removed.size());
    entries.push_back(added);
    EXPECT_EQ(c.expected, Describe(entries));
}

// Windows of the same day join when they overlap or share an end: in Chain, 10:30-11:30 overlaps
// one and touches the other, giving 10:00-12:00, while a gap of one minute keeps them apart. An
// everyday window swallows a weekday's only if that lies wholly inside it: Tuesday 9:00-10:00
// vanishes into 8:00-18:00, but 7:00-9:00 stays. A weekday window added inside an everyday one
// remains separate.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleMergeTable,
    ::testing::Values(
        MergeCase{"Overlap", {Entry(kMonday, 10, 0, 12, 0)}, Entry(kMonday, 9, 0, 11, 0), {"1 09:00-12:00"}},
        MergeCase{"Touching", {Entry(kMonday, 10, 0, 12, 0)}, Entry(kMonday, 12, 0, 13, 0), {"1 10:00-13:00"}},
        MergeCase{"EverydayAbsorbs",
                  {Entry(kTuesday, 9, 0, 10, 0), Entry(-1, 17, 0, 20, 0)},
                  Entry(-1, 8, 0, 18, 0),
                  {"-1 08:00-20:00"}},
        MergeCase{"WeekdayNotIntoEveryday", {Entry(-1, 8, 0, 18, 0)}, Entry(kMonday, 9, 0, 10, 0),
                  {"-1 08:00-18:00", "1 09:00-10:00"}},
        MergeCase{"Chain",
                  {Entry(kMonday, 10, 0, 11, 0), Entry(kMonday, 11, 30, 12, 0)},
                  Entry(kMonday, 10, 30, 11, 30),
                  {"1 10:00-12:00"}},
        MergeCase{"OtherDayUntouched", {Entry(kTuesday, 10, 0, 12, 0)}, Entry(kMonday, 9, 0, 11, 0),
                  {"2 10:00-12:00", "1 09:00-11:00"}},
        MergeCase{"EverydayLeavesPartlyOutsideWeekday", {Entry(kTuesday, 7, 0, 9, 0)}, Entry(-1, 8, 0, 18, 0),
                  {"2 07:00-09:00", "-1 08:00-18:00"}},
        MergeCase{"ApartStaysApart", {Entry(kMonday, 10, 0, 11, 0)}, Entry(kMonday, 11, 1, 12, 0),
                  {"1 10:00-11:00", "1 11:01-12:00"}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

std::unique_ptr<SSyncTask> ScheduledTask()
{
    std::unique_ptr<SSyncTask> task(new SSyncTask());
    task->Name = L"Timed";
    task->Trigger = TRIGGER_SCHEDULED;
    task->RealTimeDelay = 30;
    SDurInter morning(10, 12, 0, 0, 3600);
    // A nonzero time lets the tests tell a window that kept its firing time from one that was
    // reset to 0.
    morning.LastFired = 1765500000;
    task->Schedule.Add(kMonday, morning);
    // Added second but listed first, since day -1 sorts before Monday's 1. Row 0 is therefore
    // 8:30-9:00 every day, and row 1 is Monday 10:00-12:00.
    task->Schedule.Add(-1, SDurInter(8, 9, 30, 0, 60));
    return task;
}

// Fills the editors and presses Add.
void AddWindow(CDlgTaskTimes& page, int nDayIndex, int nFromHour, int nFromMinute, int nToHour, int nToMinute,
               int nIntervalSeconds)
{
    ::SendMessageW(Item(page, IDC_TIMES_DAY), CB_SETCURSEL, nDayIndex, 0);
    SetPicker(page, IDC_TIMES_FROM, nFromHour, nFromMinute, 0);
    SetPicker(page, IDC_TIMES_TO, nToHour, nToMinute, 0);
    // Splits seconds into the picker's three fields: 120 gives 0, 2, 0 and 3600 gives 1, 0, 0. The
    // remainder on the minutes drops those already counted as hours.
    SetPicker(page, IDC_TIMES_INTERVAL, nIntervalSeconds / 3600, nIntervalSeconds / 60 % 60, nIntervalSeconds % 60);
    Click(page, IDC_TIMES_ADD);
}

}  // namespace

TEST(SettingsTimes, ListsTheScheduleInDayOrder)
{
    auto task = ScheduledTask();
    // With these arguments the page opens on the 24-hour clock; with the defaults, as in the next
    // test, the same row reads 8:30 AM.
    OpenedSettings opened(task.get(), true, true);
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    ASSERT_EQ(2, ListRows(page, IDC_TIMES_LIST));
    EXPECT_EQ(L"Everyday", ListText(page, IDC_TIMES_LIST, 0, 0));
    EXPECT_EQ(L"8:30", ListText(page, IDC_TIMES_LIST, 0, 1));
    EXPECT_EQ(L"9:00", ListText(page, IDC_TIMES_LIST, 0, 2));
    // The interval's format follows its size: 60 seconds appear as minutes and seconds, 3600 with
    // hours in front, and an interval under a minute as seconds alone.
    EXPECT_EQ(L"01:00 Mins", ListText(page, IDC_TIMES_LIST, 0, 3));
    EXPECT_EQ(L"Monday", ListText(page, IDC_TIMES_LIST, 1, 0));
    EXPECT_EQ(L"01:00:00 Hr", ListText(page, IDC_TIMES_LIST, 1, 3));
    EXPECT_EQ(L"30", TextOf(Item(page, IDC_TIMES_DELAY)));
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_TIMES_SCHEDULE));
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_TIMES_24_HOUR));
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_TIMES_ADD)));
    EXPECT_EQ(0, ComboIndex(page, IDC_TIMES_DAY));
}

TEST(SettingsTimes, TwelveHourClockAndBackFormatsTheRowsAgain)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    EXPECT_EQ(L"8:30 AM", ListText(page, IDC_TIMES_LIST, 0, 1));
    // Changing the box has to rewrite the existing rows at once, not just those added later.
    SetCheck(page, IDC_TIMES_24_HOUR, true);
    EXPECT_TRUE(page.m_b24Hour);
    EXPECT_EQ(L"8:30", ListText(page, IDC_TIMES_LIST, 0, 1));
    EXPECT_EQ(L"12:00", ListText(page, IDC_TIMES_LIST, 1, 2));
}

TEST(SettingsTimes, OtherTriggersDisableTheScheduleControls)
{
    auto task = ScheduledTask();
    task->Trigger = TRIGGER_DRIVE_ARRIVAL;
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_TIMES_DRIVES));
    for (int nId : {IDC_TIMES_LIST, IDC_TIMES_REMOVE, IDC_TIMES_CLEAR, IDC_TIMES_ADD, IDC_TIMES_DAY, IDC_TIMES_FROM,
                    IDC_TIMES_TO, IDC_TIMES_INTERVAL, IDC_TIMES_24_HOUR})
        EXPECT_FALSE(::IsWindowEnabled(Item(page, nId))) << nId;
    // Clicking the radios must switch the controls in both directions while the dialog is open,
    // not only when it loads. The interval picker stands for the group here.
    Click(page, IDC_TIMES_SCHEDULE);
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_TIMES_INTERVAL)));
    Click(page, IDC_TIMES_MANUAL);
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_TIMES_INTERVAL)));
    opened.PressOK();
    // The last radio clicked is what OK stores, neither the trigger the task came with nor the one
    // clicked in between.
    EXPECT_EQ(TRIGGER_MANUAL, task->Trigger);
}

TEST(SettingsTimes, AddMergesAndOkWritesTheSchedule)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get(), true, true);
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    // 9:00-11:00 overlaps Monday's 10:00-12:00, so the count stays at two and row 1 becomes
    // 9:00-12:00. The merged row takes the new interval of 120 seconds, not the old 3600.
    AddWindow(page, kMonday + 1, 9, 0, 11, 0, 120);
    ASSERT_EQ(2, ListRows(page, IDC_TIMES_LIST));
    EXPECT_EQ(L"Monday", ListText(page, IDC_TIMES_LIST, 1, 0));
    EXPECT_EQ(L"9:00", ListText(page, IDC_TIMES_LIST, 1, 1));
    EXPECT_EQ(L"12:00", ListText(page, IDC_TIMES_LIST, 1, 2));
    EXPECT_EQ(L"02:00 Mins", ListText(page, IDC_TIMES_LIST, 1, 3));
    // Nothing reaches the task before OK.
    EXPECT_EQ(1u, task->Schedule.Days().at(kMonday).size());
    EXPECT_EQ(10, task->Schedule.Days().at(kMonday)[0].FromHour);
    opened.PressOK();
    ASSERT_EQ(2u, task->Schedule.Days().size());
    // Bound only after OK, because OK writes the schedule anew and a reference taken earlier might
    // no longer be valid.
    const SDurInter& monday = task->Schedule.Days().at(kMonday).at(0);
    EXPECT_EQ(9, monday.FromHour);
    EXPECT_EQ(12, monday.ToHour);
    EXPECT_EQ(120, monday.Interval);
    // The merged window descends from the added one, which has never fired, so the old window's
    // time is not carried over.
    EXPECT_EQ(0, monday.LastFired);
    // The untouched window keeps its last firing time... and the merged one starts afresh.
    EXPECT_EQ(60, task->Schedule.Days().at(-1).at(0).Interval);
}

TEST(SettingsTimes, UntouchedWindowsKeepTheirLastFiringTime)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    // OK stores the page's list even if nothing was edited. The firing time is not shown in a row,
    // so the page has to carry it along with each window.
    opened.PressOK();
    EXPECT_EQ(1765500000, task->Schedule.Days().at(kMonday).at(0).LastFired);
}

// A window that Add must refuse, with the number of the message expected. The text is looked up by
// that number rather than spelled out, so the test does not depend on the wording.
struct RefusedWindowCase {
    const char* name;
    int nFromHour, nFromMinute, nToHour, nToMinute, nInterval;
    int nText;
};

class SettingsTimesRefused : public ::testing::TestWithParam<RefusedWindowCase> {};

TEST_P(SettingsTimesRefused, ShowsItsMessageAndAddsNothing)
{
    const RefusedWindowCase& c = GetParam();
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    AddWindow(page, 0, c.nFromHour, c.nFromMinute, c.nToHour, c.nToMinute, c.nInterval);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(std::wstring(GetLangString(c.nText)), answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(0).icon);
    // The two rows are those the task began with; a refused window must neither appear nor merge
    // with them.
    EXPECT_EQ(2, ListRows(page, IDC_TIMES_LIST));
}

// The cases sit right at the limits: an end equal to the start, an end one minute before it, and
// an interval of one second. The first two share a message. Two seconds is the smallest interval
// accepted, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Windows, SettingsTimesRefused,
                         ::testing::Values(RefusedWindowCase{"ToEqualsFrom", 10, 0, 10, 0, 600, 114},
                                           RefusedWindowCase{"ToBeforeFrom", 10, 0, 9, 59, 600, 114},
                                           RefusedWindowCase{"OneSecondInterval", 10, 0, 11, 0, 1, 116}),
                         [](const ::testing::TestParamInfo<RefusedWindowCase>& info) { return info.param.name; });

TEST(SettingsTimes, TwoSecondIntervalIsAccepted)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    qlmtest::MessageBoxAnswerer answerer({});
    // 13:00-14:00 on Tuesday meets no existing window, so it becomes a row of its own, sorted
    // last.
    AddWindow(page, kTuesday + 1, 13, 0, 14, 0, 2);
    EXPECT_EQ(0u, answerer.Count());
    ASSERT_EQ(3, ListRows(page, IDC_TIMES_LIST));
    EXPECT_EQ(L"02 Secs", ListText(page, IDC_TIMES_LIST, 2, 3));
}

TEST(SettingsTimes, RemoveTakesEverySelectedRow)
{
    auto task = ScheduledTask();
    task->Schedule.Add(kTuesday, SDurInter(1, 2, 0, 0, 60));
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    ASSERT_EQ(3, ListRows(page, IDC_TIMES_LIST));
    // Everyday and Monday are selected. Deleting row 0 and then row 1 without allowing for the
    // shift would take Tuesday and leave Monday, so the survivor's name matters as much as the
    // count.
    SelectRows(page, IDC_TIMES_LIST, {0, 1});
    Click(page, IDC_TIMES_REMOVE);
    ASSERT_EQ(1, ListRows(page, IDC_TIMES_LIST));
    EXPECT_EQ(L"Tuesday", ListText(page, IDC_TIMES_LIST, 0, 0));
    // The page's own windows have to shrink together with the rows, as a later OK writes the task
    // from the page and not from the visible text.
    ASSERT_EQ(1u, page.Windows().size());
    EXPECT_EQ(kTuesday, page.Windows()[0].Day);
    Click(page, IDC_TIMES_CLEAR);
    EXPECT_EQ(0, ListRows(page, IDC_TIMES_LIST));
    opened.PressOK();
    EXPECT_TRUE(task->Schedule.IsEmpty());
}

TEST(SettingsTimes, SelectingARowShowsItInTheEditors)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    SelectRows(page, IDC_TIMES_LIST, {1});
    EXPECT_EQ(kMonday + 1, ComboIndex(page, IDC_TIMES_DAY));
    // Starting at -1, which is no valid time, keeps a value that was never filled in from passing
    // as a real one.
    int h = -1, m = -1, s = -1;
    ASSERT_TRUE(GetPickerTimeOfDay(Item(page, IDC_TIMES_TO), h, m, s));
    EXPECT_EQ(12, h);
    EXPECT_EQ(3600, GetPickerSeconds(Item(page, IDC_TIMES_INTERVAL)));
}

TEST(SettingsTimes, TwentyFourHourOnWithAnEmptyListIsReadBack)
{
    SSyncTask task;
    OpenedSettings opened(&task);
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    EXPECT_EQ(0, ListRows(page, IDC_TIMES_LIST));
    Click(page, IDC_TIMES_SCHEDULE);
    SetCheck(page, IDC_TIMES_24_HOUR, true);
    opened.PressOK();
    EXPECT_EQ(IDOK, opened.Result());
    // Read from the page object after the dialog has ended, so the choice must have reached the
    // member and not just the check box, even with no rows to format.
    EXPECT_TRUE(opened.dlg.m_dlgTimes.m_b24Hour);
    EXPECT_EQ(TRIGGER_SCHEDULED, task.Trigger);
}

TEST(SettingsTimes, DelayIsStored)
{
    auto task = ScheduledTask();
    OpenedSettings opened(task.get());
    Click(opened.dlg.m_dlgTimes, IDC_TIMES_REAL_TIME);
    // Differs from the 30 the task starts with, so a delay that was not stored would be noticed.
    SetText(opened.dlg.m_dlgTimes, IDC_TIMES_DELAY, L"120");
    opened.PressOK();
    EXPECT_EQ(TRIGGER_REAL_TIME, task->Trigger);
    EXPECT_EQ(120, task->RealTimeDelay);
}

// The editors as the page opens take a window Add accepts: the whole day.
TEST(SettingsTimes, FirstAddWithTheEditorsAsTheyOpenAddsTheWholeDay)
{
    SSyncTask task;
    task.Trigger = TRIGGER_SCHEDULED;
    OpenedSettings opened(&task, true, true);
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    // Nothing is set beforehand. The end must come after the start, so the whole day opens as 0:00
    // to 23:59; an end of 0:00 would be refused as equal to the start.
    Click(page, IDC_TIMES_ADD);
    EXPECT_EQ(0u, answerer.Count());
    ASSERT_EQ(1, ListRows(page, IDC_TIMES_LIST));
    EXPECT_EQ(L"Everyday", ListText(page, IDC_TIMES_LIST, 0, 0));
    EXPECT_EQ(L"0:00", ListText(page, IDC_TIMES_LIST, 0, 1));
    EXPECT_EQ(L"23:59", ListText(page, IDC_TIMES_LIST, 0, 2));
}

// The list's columns stand inside it: empty, and with rows enough for a
// vertical scroll bar, it shows no horizontal one.
TEST(SettingsTimes, TheListsColumnsFitItWithoutAHorizontalScrollBar)
{
    SSyncTask task;
    task.Trigger = TRIGGER_SCHEDULED;
    OpenedSettings opened(&task, true, true);
    CDlgTaskTimes& page = opened.dlg.m_dlgTimes;
    const HWND list = Item(page, IDC_TIMES_LIST);
    // Reads the style afresh on each call, since Windows sets and clears this bit as the scroll
    // bar comes and goes.
    auto horizontalBar = [&] { return (::GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) != 0; };
    auto columnsWidth = [&] {
        int width = 0;
        for (int i = 0; i < 4; ++i) width += (int)::SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0);
        return width;
    };
    RECT client;
    ::GetClientRect(list, &client);
    EXPECT_FALSE(horizontalBar());
    // The list has no vertical bar yet, so its client area is still at full width. Columns filling
    // all of it would overflow once the bar takes its share, so that width must be kept free from
    // the start.
    EXPECT_LE(columnsWidth(), client.right - ::GetSystemMetrics(SM_CXVSCROLL));
    // The lower bound keeps the columns from being needlessly narrow. With a client width of 300
    // and a bar of 17, the sum has to lie between 280 and 283.
    EXPECT_GT(columnsWidth(), client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 4) << "the list's width is used";
    // Half-hour windows at 0:00, 2:00 and so on up to 22:00 leave gaps of an hour and a half, so
    // none merge and twelve rows result.
    for (int hour = 0; hour < 12; ++hour) AddWindow(page, 0, hour * 2, 0, hour * 2, 30, 600);
    ASSERT_EQ(12, ListRows(page, IDC_TIMES_LIST));
    EXPECT_NE(0, ::GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "rows beyond its height";
    EXPECT_FALSE(horizontalBar());
}
