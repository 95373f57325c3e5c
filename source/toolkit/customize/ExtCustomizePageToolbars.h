// The customize dialog's Toolbars page: the check list of the site's
// toolbars (a mark shows or hides the bar), New, Rename and Delete for
// user toolbars, Reset for the application's toolbars, and the choice of
// the command set whose menu the menu bar shows while customizing. Every
// change goes straight to the site and the bars.
#pragma once
#include <afxwin.h>

#include "AfxCtrlStd.h"
#include "ExtCustomizeToolbarsListBox.h"
#include "ExtResPP.h"

class CExtCustomizeSite;
class CExtToolControlBar;

class CExtCustomizePageToolbars : public CExtResPP {
    DECLARE_DYNCREATE(CExtCustomizePageToolbars)
public:
    enum : UINT {
        IDD = 30192,
        kStringCaption = 30196,
        kStringConfirmDelete = 30219,
        idToolbarList = 30201,
        idNew = 30202,
        idRename = 30203,
        idDelete = 30204,
        idReset = 30205,
        idCommandSet = 30206,
        idShowMenuLabel = 30214,
    };

    CExtCustomizePageToolbars();

    BOOL OnInitDialog() override;

    CExtCustomizeToolbarsListBox& GetToolbarList() { return m_wndToolbarList; }
    // The toolbar of the selected item, null when none can be used.
    CExtToolControlBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }
    const CString& GetSelectedName() const { return m_strSelectedName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The site of the customized window the page belongs to, or null.
    CExtCustomizeSite* GetSite();
    // Asks whether the user toolbar is to be deleted (the toolkit's
    // message box).
    virtual bool ConfirmToolbarDelete(CExtToolControlBar* pBar);

    LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    void OnToolbarSelChange();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void OnCommandSetChosen();
    DECLARE_MESSAGE_MAP()

    CButton m_btnReset;
    CButton m_btnRename;
    CButton m_btnDelete;
    CButton m_btnNew;
    CComboBox m_comboCommandSet;
    CExtCustomizeToolbarsListBox m_wndToolbarList;
    CString m_strSelectedName;
    DWORD m_dwSelectedIsUserToolbar = 0;
    CExtToolControlBar* m_pSelectedToolbar = NULL;
};
