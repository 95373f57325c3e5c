// The Rules page of a sync task: the preset (two-way, one-way, custom) and
// the four rules a custom task follows.
#pragma once
#include "TaskSettingsPage.h"

struct SSyncTask;

class CDlgTaskRules : public CTaskSettingsPage {
public:
    CDlgTaskRules();

    // Combo index of a "file only on left/right" rule value, -1 when the
    // combo offers no such item; and the value of an index.
    static int OnlyLeftIndex(int nRule);
    static int OnlyRightIndex(int nRule);
    static int OnlyLeftRule(int nIndex);
    static int OnlyRightRule(int nIndex);

    void SaveTask();

    // Set by the settings dialog before the page is created.
    SSyncTask* m_pTask = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPresetChanged();
    // Puts the task's stored rules into the four combos.
    void ShowStoredRules();
    void SetRuleIndexes(int nNewerLeft, int nNewerRight, int nOnlyLeft, int nOnlyRight);
    void EnableRules(BOOL bEnable);

    int m_nPreset = -1;
    int m_nNewerLeft = -1;
    int m_nNewerRight = -1;
    int m_nOnlyLeft = -1;
    int m_nOnlyRight = -1;

    DECLARE_MESSAGE_MAP()
};
