// The Times page: what starts a task (the user, its drives arriving, changes
// in its folders after a delay, or a weekly schedule of repeating windows).
// It edits a working copy of the schedule; OK writes it into the task.
#pragma once
#include <vector>

#include "ScheduleMerge.h"
#include "TaskSettingsPage.h"

struct STask;

class CDlgTaskTimes : public CTaskSettingsPage {
public:
    CDlgTaskTimes();

    void SaveTask();
    // Rebuilds the task's schedule from the window list.
    void SaveSchedule();

    // Set by the settings dialog before the page is created.
    STask* m_pTask = nullptr;
    // The 24-hour clock: set by the caller before the page starts, then
    // following the "24-Hour" check; read back by the caller after OK.
    BOOL m_b24Hour = FALSE;

    // The working copy of the schedule, in the list's row order.
    const std::vector<SScheduleEntry>& Windows() const { return m_windows; }

    void OnAdd();
    void OnRemove();
    void OnClear();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void On24HourCheck();
    void OnScheduleRadio();
    void OnOtherTriggerRadio();
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);

    void LoadTask();
    // The list's four columns, as wide together as the list.
    void InsertColumns();
    void EnableSchedule(BOOL bEnable);
    void AppendRow(const SScheduleEntry& entry);
    void SetTimeColumns(int nRow, const SDurInter& window);

    std::vector<SScheduleEntry> m_windows;
    CListCtrl m_list;
    // Read by ReadControls: -1 when no trigger radio is on.
    int m_nTrigger = -1;
    int m_nRealTimeDelay = 0;

    DECLARE_MESSAGE_MAP()
};
