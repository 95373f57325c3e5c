// The Commands page: the command lines run before and after applying.
#pragma once
#include "TaskSettingsPage.h"

struct STask;

class CDlgTaskCommands : public CTaskSettingsPage {
public:
    CDlgTaskCommands();

    void LoadTask(STask* pTask);
    void SaveTask();

    CString m_strBefore;
    CString m_strAfter;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    STask* m_pTask = nullptr;
};
