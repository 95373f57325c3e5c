// The common part of the task settings pages: a modeless child dialog of the
// settings dialog that reads its controls when OK is pressed (checking them
// before any page writes into the task). Enter and Escape on a page are the
// settings dialog's: OK and Cancel, as in any dialog.
#pragma once
#include <afxwin.h>

#include "HostedDialog.h"

class CTaskSettingsPage : public CHostedDialog {
public:
    explicit CTaskSettingsPage(UINT nIDTemplate);

    // Creates the page, hidden, as a child of the settings dialog.
    BOOL CreatePage(CWnd* pParent) { return Create(m_nIDTemplate, pParent); }

    // Takes the controls' values into the page's members. On bad input the
    // user has been told; FailedControl() names the control to focus.
    virtual BOOL ReadControls();
    HWND FailedControl() const { return m_hWndFailed; }

    // Enter on a focused button presses it; otherwise Enter and Escape are
    // left to the settings dialog's own dialog keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Enables or disables the listed child controls.
    void EnableControls(const int* pIds, int nCount, BOOL bEnable);

    UINT m_nIDTemplate;
    HWND m_hWndFailed = NULL;
};
