// The Logging page: whether a task writes a log file, where, and how large
// it may grow.
#pragma once
#include <string>

#include "TaskSettingsPage.h"

struct STask;

class CDlgTaskLogging : public CTaskSettingsPage {
public:
    CDlgTaskLogging();

    void LoadTask(STask* pTask);
    void SaveTask();

    // The program's folder followed by "Logs" and a backslash.
    static std::wstring DefaultLogPath();

    int m_bUseLog = 0;
    CString m_strLogPath;
    int m_nMaxLogSize = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUseLogCheck();
    void OnBrowse();

    STask* m_pTask = nullptr;

    DECLARE_MESSAGE_MAP()
};
