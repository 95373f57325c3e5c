// A dialog that lives inside another window (a pane, a bar, a settings
// page). Enter and Escape reach it as IDOK and IDCANCEL like any dialog's,
// but it has nothing to end: ending it would only hide it and leave its
// host empty.
#pragma once
#include <afxwin.h>

class CHostedDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Set: Tab and Shift+Tab go on to the windows around the dialog (a task
    // tab, whose focus order reaches past it), instead of the dialog's own
    // walk over its controls, which would keep the focus inside it.
    bool m_bTabLeavesDialog = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_bTabLeavesDialog && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB)
            return CWnd::PreTranslateMessage(pMsg);
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
