// The common part of the task settings pages: a modeless child dialog of the
// settings dialog that reads its controls when OK is pressed (checking them
// before any page writes into the task) and never ends the dialog by a key.
#pragma once
#include <afxwin.h>

class CTaskSettingsPage : public CDialog {
public:
    explicit CTaskSettingsPage(UINT nIDTemplate);

    // Creates the page, hidden, as a child of the settings dialog.
    BOOL CreatePage(CWnd* pParent) { return Create(m_nIDTemplate, pParent); }

    // Takes the controls' values into the page's members. On bad input the
    // user has been told; FailedControl() names the control to focus.
    virtual BOOL ReadControls();
    HWND FailedControl() const { return m_hWndFailed; }

    // Enter and Escape key-downs are swallowed, so neither key ends the
    // settings dialog from within a page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    static BOOL IsEnterOrEscapeKeyDown(const MSG* pMsg);

protected:
    // A page never ends itself, whatever sends it IDOK or IDCANCEL.
    void OnOK() override {}
    void OnCancel() override {}

    // Enables or disables the listed child controls.
    void EnableControls(const int* pIds, int nCount, BOOL bEnable);

    UINT m_nIDTemplate;
    HWND m_hWndFailed = NULL;
};
