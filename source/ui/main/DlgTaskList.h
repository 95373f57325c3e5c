// The task list: one row per task with its locations, last run, kind and
// run type; "Change Run Times" opens a task's settings at its Times page and
// makes the change take effect at once.
#pragma once
#include <afxwin.h>

class CExtTabPageContainerWnd;
class CTaskStore;
struct STask;

class CDlgTaskList : public CDialog {
public:
    explicit CDlgTaskList(CWnd* pParent = nullptr);

    CListCtrl m_list;
    CString m_strCaption;
    // Not owned: the repository's tasks in their order, and the tab area
    // whose tabs are found through their task pointers.
    CTaskStore* m_pStore = nullptr;
    CExtTabPageContainerWnd* m_pTabs = nullptr;

    // The six column texts of a task's row.
    static CString ColumnText(const STask& task, int nColumn);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnChangeRunTimes();
    // Runs the settings dialog of the task at its Times page; true on OK.
    virtual bool EditRunTimes(STask& task);

    DECLARE_MESSAGE_MAP()
};
