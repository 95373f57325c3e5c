// The General page of a backup task: name, a new folder per run or the same
// one, ZIP archives, permissions and empty folders.
#pragma once
#include "TaskSettingsPage.h"

struct SBackupTask;

class CDlgTaskActionsBackup : public CTaskSettingsPage {
public:
    CDlgTaskActionsBackup();

    void LoadTask(SBackupTask* pTask);
    void SaveTask();

    CString m_strName;
    int m_bCompress = 0;
    int m_bCopyACL = 0;
    int m_bEmptyFolders = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    SBackupTask* m_pTask = nullptr;
    int m_bNewFolders = 0;
};
