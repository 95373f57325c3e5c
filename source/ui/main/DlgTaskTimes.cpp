/*
 * Edits when a task runs: its trigger, the real-time delay and a list of schedule windows. The
 * windows are edited in m_windows, and row n of the list shows m_windows[n], so whatever adds or
 * removes one has to do the same to the other. OnInitDialog loads both from the task, and the
 * buttons change them without touching it. On OK, DoDataExchange reads the trigger and the delay,
 * and SaveTask then writes them together with the rebuilt schedule.
 */
#include "DlgTaskTimes.h"

#include <commctrl.h>

#include "ExplorerTheme.h"
#include "LangStrings.h"
#include "TaskRecords.h"
#include "TaskSettingsIds.h"
#include "TextBuffer.h"
#include "TimeFormat.h"
#include "TimeOfDayPicker.h"

namespace {
// The controls that are usable only under the schedule trigger; the radios and the delay edit are
// left out and stay as they are.
const int kScheduleControls[] = {IDC_TIMES_LIST, IDC_TIMES_REMOVE, IDC_TIMES_CLEAR, IDC_TIMES_ADD, IDC_TIMES_DAY,
                                 IDC_TIMES_FROM, IDC_TIMES_TO, IDC_TIMES_INTERVAL, IDC_TIMES_24_HOUR};
// Trigger values of the radios 1056, 1057, 1029 and 2215, in that order.
const int kTriggerRadios[] = {IDC_TIMES_MANUAL, IDC_TIMES_REAL_TIME, IDC_TIMES_SCHEDULE, IDC_TIMES_DRIVES};
// The text ids run on from here: 103 is every day and 104 to 110 are the days from Sunday. A day
// number is its id minus 104, so every day is -1.
const int kTextEveryDay = 103;
const int kTextSunday = 104;

const wchar_t* HourMinuteFormat(BOOL b24Hour)
{
    return b24Hour ? L"HH:mm" : L"hh:mm tt";
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskTimes, CTaskSettingsPage)
    ON_BN_CLICKED(IDC_TIMES_ADD, OnAdd)
    ON_BN_CLICKED(IDC_TIMES_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_TIMES_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_TIMES_24_HOUR, On24HourCheck)
    ON_BN_CLICKED(IDC_TIMES_SCHEDULE, OnScheduleRadio)
    ON_BN_CLICKED(IDC_TIMES_MANUAL, OnOtherTriggerRadio)
    ON_BN_CLICKED(IDC_TIMES_REAL_TIME, OnOtherTriggerRadio)
    ON_BN_CLICKED(IDC_TIMES_DRIVES, OnOtherTriggerRadio)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TIMES_LIST, OnItemChanged)
END_MESSAGE_MAP()

CDlgTaskTimes::CDlgTaskTimes() : CTaskSettingsPage(IDD_TASK_TIMES)
{
}

void CDlgTaskTimes::InsertColumns()
{
    // Day, From, To and Every in the shares of 100, 120, 120 and 80, all in
    // the list beside a vertical scroll bar: an empty list showed a
    // horizontal one for columns wider than itself.
    const struct {
        int Text;
        int Share;
    } columns[] = {{102, 100}, {111, 120}, {112, 120}, {113, 80}};
    const int shares = 420;
    CRect client;
    m_list.GetClientRect(&client);
    // Room for the vertical scroll bar is set aside even while none shows, so its later appearance
    // does not push the columns out of view.
    const int room = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    int given = 0;
    for (int i = 0; i < 4; ++i) {
        // The last column takes what is left, which absorbs the rounding. A room of 400 gives 95,
        // 114 and 114, and 77 for the last, where its share alone would give 76.
        const int width = i < 3 ? room * columns[i].Share / shares : room - given;
        m_list.InsertColumn(i, GetLangString(columns[i].Text), LVCFMT_LEFT, width);
        given += width;
    }
}

BOOL CDlgTaskTimes::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TIMES_LIST, this);
    ApplyExplorerTheme(m_list.m_hWnd);

    HWND hDay = ::GetDlgItem(m_hWnd, IDC_TIMES_DAY);
    // Adds eight items, so item 0 is every day and item n is day n - 1.
    for (int nText = kTextEveryDay; nText <= 110; nText++)
        ::SendMessageW(hDay, CB_ADDSTRING, 0, (LPARAM)GetLangString(nText));
    ::SendMessageW(hDay, CB_SETCURSEL, 0, 0);

    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    InsertColumns();

    // The delay is put in by hand because DoDataExchange does nothing when loading. TRUE shows the
    // number as signed.
    if (m_pTask != nullptr)
        SetDlgItemInt(IDC_TIMES_DELAY, (UINT)m_pTask->RealTimeDelay, TRUE);

    SendDlgItemMessage(IDC_TIMES_FROM, DTM_SETFORMATW, 0, (LPARAM)HourMinuteFormat(m_b24Hour));
    SendDlgItemMessage(IDC_TIMES_TO, DTM_SETFORMATW, 0, (LPARAM)HourMinuteFormat(m_b24Hour));
    ::CheckDlgButton(m_hWnd, IDC_TIMES_24_HOUR, m_b24Hour ? BST_CHECKED : BST_UNCHECKED);
    // The whole day: pickers left alone both show the moment the page
    // opened, a window Add refuses.
    SetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_FROM), 0, 0, 0);
    // 23:59 is the latest end a window can have, as OnAdd wants the end later than the start
    // within one day.
    SetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_TO), 23, 59, 0);

    HWND hInterval = ::GetDlgItem(m_hWnd, IDC_TIMES_INTERVAL);
    ::SendMessageW(hInterval, DTM_SETFORMATW, 0, (LPARAM)L"HH:mm:ss");
    // Ten minutes is the interval offered at first.
    SetPickerTimeOfDay(hInterval, 0, 10, 0);

    // The trigger value is the index into kTriggerRadios. A value outside 0 to 3 checks no radio,
    // and if the user picks none either, SaveTask keeps the stored value.
    int nTrigger = m_pTask != nullptr ? m_pTask->Trigger : -1;
    if (nTrigger >= 0 && nTrigger <= 3) {
        ::CheckDlgButton(m_hWnd, kTriggerRadios[nTrigger], BST_CHECKED);
        EnableSchedule(nTrigger == TRIGGER_SCHEDULED);
    }
    // The rows need the columns inserted above and the clock setting, so loading comes last.
    LoadTask();
    return TRUE;
}

// Flattens the windows that the schedule groups by day into one row each. It appends without
// clearing, so a second call would list every window twice.
void CDlgTaskTimes::LoadTask()
{
    if (m_pTask == nullptr)
        return;
    for (const auto& day : m_pTask->Schedule.Days()) {
        for (const SDurInter& window : day.second) {
            SScheduleEntry entry;
            entry.Day = day.first;
            entry.Window = window;
            m_windows.push_back(entry);
            AppendRow(entry);
        }
    }
}

void CDlgTaskTimes::EnableSchedule(BOOL bEnable)
{
    EnableControls(kScheduleControls, (int)(sizeof kScheduleControls / sizeof kScheduleControls[0]), bEnable);
}

void CDlgTaskTimes::SetTimeColumns(int nRow, const SDurInter& window)
{
    STextBuffer text(64);
    m_list.SetItemText(nRow, 1, FormatHourMinute(window.FromHour, window.FromMinute, m_b24Hour != FALSE, text));
    STextBuffer text2(64);
    m_list.SetItemText(nRow, 2, FormatHourMinute(window.ToHour, window.ToMinute, m_b24Hour != FALSE, text2));
}

void CDlgTaskTimes::AppendRow(const SScheduleEntry& entry)
{
    // Day -1 picks text 103, every day, and day 6 picks 110.
    int nRow = m_list.InsertItem(m_list.GetItemCount(), GetLangString(entry.Day + kTextSunday));
    SetTimeColumns(nRow, entry.Window);
    STextBuffer every(64);
    m_list.SetItemText(nRow, 3, FormatDuration(entry.Window.Interval, every));
}

void CDlgTaskTimes::OnAdd()
{
    int nDayIndex = (int)SendDlgItemMessage(IDC_TIMES_DAY, CB_GETCURSEL, 0, 0);
    if (nDayIndex < 0)
        return;
    // The pickers also report seconds; both calls put them into the same variable, which is then
    // ignored because windows are kept to the minute.
    int nFromHour = 0, nFromMinute = 0, nToHour = 0, nToMinute = 0, nSecond = 0;
    if (!GetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_FROM), nFromHour, nFromMinute, nSecond) ||
        !GetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_TO), nToHour, nToMinute, nSecond))
        return;
    int nInterval = GetPickerSeconds(::GetDlgItem(m_hWnd, IDC_TIMES_INTERVAL));
    // Compared as minutes of the day: 08:30 to 17:00 is 510 against 1020 and passes. Equal times
    // are refused, and so is a window across midnight: 22:00 to 06:00 is 1320 against 360.
    if (nToHour * 60 + nToMinute <= nFromHour * 60 + nFromMinute) {
        AfxMessageBox(GetLangString(114), MB_ICONINFORMATION);
        return;
    }
    // Intervals of 0 and 1 second are refused; 2 is the shortest accepted.
    if (nInterval < 2) {
        AfxMessageBox(GetLangString(116), MB_ICONINFORMATION);
        return;
    }
    SScheduleEntry entry;
    // Item 0 becomes day -1, every day, and item 1 becomes day 0, Sunday.
    entry.Day = (int8_t)(nDayIndex - 1);
    // The constructor takes both hours first and then both minutes, not the start followed by the
    // end.
    entry.Window = SDurInter((int8_t)nFromHour, (int8_t)nToHour, (int8_t)nFromMinute, (int8_t)nToMinute, nInterval);
    // The callback deletes the list row of each index it is given, to keep the list in step with
    // m_windows. Rows go one at a time, so each index has to count the rows as the earlier
    // deletions left them. The merge precedes push_back, so the new entry is not yet among the
    // windows it works on.
    MergeScheduleWindow(m_windows, entry.Day, entry.Window, [this](size_t nRow) { m_list.DeleteItem((int)nRow); });
    m_windows.push_back(entry);
    AppendRow(entry);
}

void CDlgTaskTimes::OnRemove()
{
    // From the last selected row up, so no removal moves a row still to go.
    for (int nRow = m_list.GetItemCount() - 1; nRow >= 0; nRow--) {
        if ((m_list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        m_list.DeleteItem(nRow);
        if ((size_t)nRow < m_windows.size())
            m_windows.erase(m_windows.begin() + nRow);
    }
}

void CDlgTaskTimes::OnClear()
{
    m_list.DeleteAllItems();
    m_windows.clear();
}

void CDlgTaskTimes::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pItem = (NMLISTVIEW*)pNMHDR;
    // Reacts only when a row goes from unselected to selected; the notification also comes for
    // focus changes and for losing the selection.
    bool bSelected = (pItem->uNewState & LVIS_SELECTED) != 0 && (pItem->uOldState & LVIS_SELECTED) == 0;
    if (!bSelected || pItem->iItem < 0 || (size_t)pItem->iItem >= m_windows.size())
        return;
    const SScheduleEntry& entry = m_windows[pItem->iItem];
    // The reverse of OnAdd's step: day -1 selects item 0. The controls then hold the row's values,
    // so a variant of it can be added without typing it all again.
    SendDlgItemMessage(IDC_TIMES_DAY, CB_SETCURSEL, (WPARAM)(entry.Day + 1), 0);
    SetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_FROM), entry.Window.FromHour, entry.Window.FromMinute, 0);
    SetPickerTimeOfDay(::GetDlgItem(m_hWnd, IDC_TIMES_TO), entry.Window.ToHour, entry.Window.ToMinute, 0);
    SetPickerSeconds(::GetDlgItem(m_hWnd, IDC_TIMES_INTERVAL), entry.Window.Interval);
}

void CDlgTaskTimes::On24HourCheck()
{
    m_b24Hour = ::IsDlgButtonChecked(m_hWnd, IDC_TIMES_24_HOUR) == BST_CHECKED;
    SendDlgItemMessage(IDC_TIMES_FROM, DTM_SETFORMATW, 0, (LPARAM)HourMinuteFormat(m_b24Hour));
    SendDlgItemMessage(IDC_TIMES_TO, DTM_SETFORMATW, 0, (LPARAM)HourMinuteFormat(m_b24Hour));
    // Only the From and To cells depend on the clock setting; the interval text stays. The second
    // bound keeps the index inside m_windows.
    for (int nRow = 0; nRow < m_list.GetItemCount() && (size_t)nRow < m_windows.size(); nRow++)
        SetTimeColumns(nRow, m_windows[nRow].Window);
}

void CDlgTaskTimes::OnScheduleRadio()
{
    EnableSchedule(TRUE);
}

void CDlgTaskTimes::OnOtherTriggerRadio()
{
    EnableSchedule(FALSE);
}

void CDlgTaskTimes::DoDataExchange(CDataExchange* pDX)
{
    // Loading is done by OnInitDialog.
    if (!pDX->m_bSaveAndValidate)
        return;
    // Reset first, since the page may be read again after a refused OK, and the loop runs only
    // while no trigger is found.
    m_nTrigger = -1;
    for (int i = 0; i < 4 && m_nTrigger < 0; i++)
        if (::IsDlgButtonChecked(m_hWnd, kTriggerRadios[i]) == BST_CHECKED)
            m_nTrigger = i;
    // A whole number that fits 32 bits, else the framework's number prompt.
    DDX_Text(pDX, IDC_TIMES_DELAY, m_nRealTimeDelay);
}

void CDlgTaskTimes::SaveTask()
{
    // With no radio checked the task keeps its trigger.
    if (m_nTrigger >= 0)
        m_pTask->Trigger = (uint8_t)m_nTrigger;
    m_pTask->RealTimeDelay = m_nRealTimeDelay;
    SaveSchedule();
}

void CDlgTaskTimes::SaveSchedule()
{
    // The schedule is rebuilt from m_windows as a whole. Without the clearing, windows removed on
    // the page would stay in the task and the kept ones would be added a second time.
    m_pTask->Schedule.Clear();
    for (const SScheduleEntry& entry : m_windows)
        m_pTask->Schedule.Add(entry.Day, entry.Window);
}
