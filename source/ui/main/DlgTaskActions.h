// The General page of a sync task: name, what deleting does, moving a
// replaced file aside, permissions and empty folders.
#pragma once
#include "TaskSettingsPage.h"

struct SSyncTask;

class CDlgTaskActions : public CTaskSettingsPage {
public:
    CDlgTaskActions();

    void LoadTask(SSyncTask* pTask);
    // Writes the values read by ReadControls into the task.
    void SaveTask();

    CString m_strName;
    int m_bMoveToOld = 0;
    int m_bCopyACL = 0;
    int m_bEmptyFolders = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    SSyncTask* m_pTask = nullptr;
    // The first turned-on deletion radio when read, -1 for none.
    int m_nDeleteType = -1;
};
