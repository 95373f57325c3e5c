// A dialog that lives inside another window (a pane, a bar, a settings
// page). Enter and Escape reach it as IDOK and IDCANCEL like any dialog's,
// but it has nothing to end: ending it would only hide it and leave its
// host empty.
#pragma once
#include <afxwin.h>

class CHostedDialog : public CDialog {
public:
    using CDialog::CDialog;

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
