// The task list: one row per task with its locations, last run, kind and
// run type; "Change Run Times" opens a task's settings at its Times page and
// makes the change take effect at once.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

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
    // A column's width changed: the paths are shortened again for it.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // After the paint that fitted them: the whole list shows the new texts.
    LRESULT OnPathsRefitted(WPARAM wParam, LPARAM lParam);
    // The Source and Destination cells: each path whole when it fits its
    // column, else shortened in its middle.
    void FitPathColumns();
    // Runs the settings dialog of the task at its Times page; true on OK.
    virtual bool EditRunTimes(STask& task);

private:
    // Each row's whole Source and Destination paths.
    std::vector<std::wstring> m_sourcePaths;
    std::vector<std::wstring> m_destinationPaths;
    // The widths of the two columns the paths were last fitted to.
    int m_nFittedWidths[2] = {0, 0};

    DECLARE_MESSAGE_MAP()
};
