// The small modal dialog in which the user names a new toolbar ("New
// Toolbar", 30217) or renames a user toolbar ("Rename Toolbar", 30218).
// IDOK leaves a non-blank name without leading or trailing spaces in
// m_strToolbarName; a blank name keeps the dialog open with a message.
#pragma once
#include <afxwin.h>

#include "ExtResDlg.h"

class CExtCustomizeDlgToolbarName : public CExtResDlg {
    DECLARE_DYNCREATE(CExtCustomizeDlgToolbarName)
public:
    enum : UINT {
        IDD_NEW_TOOLBAR = 30217,
        IDD_RENAME_TOOLBAR = 30218,
        idToolbarName = 30216,
        kStringBlankName = 30215,
    };

    explicit CExtCustomizeDlgToolbarName(UINT nIDTemplate = IDD_NEW_TOOLBAR, CWnd* pParentWnd = NULL);

    // The name; set it before the dialog runs to show a current name.
    CString m_strToolbarName;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Tells the user that a toolbar needs a name (the toolkit's message box).
    virtual void ShowBlankNameMessage();
};
