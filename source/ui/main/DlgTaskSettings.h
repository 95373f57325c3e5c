// The task settings dialog: a tree of page names on the left, the chosen
// page on the right under a title label. OK checks every page first and
// writes into the task only when all of them accept their values; Cancel
// writes nothing. The caller stores the task after OK.
#pragma once
#include <afxwin.h>

#include "DlgTaskActions.h"
#include "DlgTaskActionsBackup.h"
#include "DlgTaskCommands.h"
#include "DlgTaskComparison.h"
#include "DlgTaskExceptions.h"
#include "DlgTaskLogging.h"
#include "DlgTaskRules.h"
#include "DlgTaskTimes.h"
#include "ExtWFF.h"
#include "StaticTitle.h"

struct STask;

class CDlgTaskSettings : public CDialog {
public:
    explicit CDlgTaskSettings(STask* pTask, CWnd* pParent = NULL);

    // The page shown, or NULL.
    CTaskSettingsPage* CurrentPage() const;
    // Shows the page by selecting its tree item; false for a page not in the tree.
    bool SelectPage(CTaskSettingsPage* pPage);
    // The pages in tree order.
    int PageCount() const { return m_nPages; }
    CTaskSettingsPage* Page(int nIndex) const { return nIndex >= 0 && nIndex < m_nPages ? m_pages[nIndex] : NULL; }

    CExtWFF<CTreeCtrl> m_wndTree;
    CStaticTitle m_wndTitle;
    CStatic m_wndPageArea;
    CString m_strCaption;

    CDlgTaskRules m_dlgRules;
    CDlgTaskActions m_dlgActions;
    CDlgTaskExceptions m_dlgExceptions;
    CDlgTaskTimes m_dlgTimes;
    CDlgTaskActionsBackup m_dlgActionsBackup;
    CDlgTaskComparison m_dlgComparison;
    CDlgTaskCommands m_dlgCommands;
    CDlgTaskLogging m_dlgLogging;

    STask* m_pTask;
    // Opens at the Times page instead of General.
    BOOL m_bOpenAtTimes = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPageSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();

    bool CreatePage(CTaskSettingsPage& page);
    void AddPage(CTaskSettingsPage& page, int nText);
    HTREEITEM FindItem(CTaskSettingsPage* pPage) const;
    // Shows the page that failed its check and focuses its control.
    void ShowFailure(CTaskSettingsPage* pPage);

    CTaskSettingsPage* m_pages[7] = {};
    int m_nPages = 0;

    DECLARE_MESSAGE_MAP()
};
