// The Advanced page of a sync task: CRC comparison and verification, and the
// tolerated difference of modification times.
#pragma once
#include "TaskSettingsPage.h"

struct SSyncTask;

class CDlgTaskComparison : public CTaskSettingsPage {
public:
    CDlgTaskComparison();

    BOOL ReadControls() override;
    void SaveTask();

    // Set by the settings dialog before the page is created.
    SSyncTask* m_pTask = nullptr;
    int m_bCompareCRC = 0;
    int m_bVerifyCRC = 0;
    int m_bTolerate = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnToleranceCheck();

    // Seconds read from the picker.
    int m_nTolerance = 0;

    DECLARE_MESSAGE_MAP()
};
