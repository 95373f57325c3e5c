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

    // The folder picker Browse opens: given the window that owns it and the
    // folder shown now, gives the chosen folder (false when none was chosen).
    using FolderPicker = bool (*)(HWND hOwner, const std::wstring& current, std::wstring& chosen);
    static FolderPicker s_pickFolder;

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
