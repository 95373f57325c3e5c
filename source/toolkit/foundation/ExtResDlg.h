// The toolkit's base of every dialog: a CDialog whose template and
// dialog-init data are found through the resource manager, whose template
// passes the resource manager's, the paint manager's and the default font
// adjustments (and right-to-left layout) before the window is made, and
// which is a paint-manager bridge for its whole life.
#pragma once
#include <afxwin.h>

#include "ExtPmBridge.h"

class CExtResDlg : public CDialog, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtResDlg)
public:
    CExtResDlg();
    explicit CExtResDlg(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CExtResDlg() override;

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL) override;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL) override;
    BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL) override;
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // A replacement template, or null: the resource manager's hook, the
    // paint manager's hook, then the default dialog font rule.
    virtual HGLOBAL AdjustTemplateBeforeCreate(LPCDLGTEMPLATE lpDialogTemplate);
    // The modal sequence with the template found through the resource
    // manager; -1 when the template is missing (the parent stays enabled)
    // or the window cannot be made.
    virtual INT_PTR RunModalFromResource();
    // Whether a right-to-left resource language lays this dialog out right
    // to left.
    virtual bool AllowsRightToLeftLayout() const { return false; }

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    // Dialog units in pixels, from one measure of 1000 x 1000 units made on
    // first use.
    int DialogUnitsToPixelsX(int nUnits);
    int DialogUnitsToPixelsY(int nUnits);

protected:
    // Makes the window from a template: adjusted, right to left when asked,
    // then as CDialog makes it.
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    LPCDLGTEMPLATE FindModalTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst) override;
    BOOL CreateModalWindow(LPCDLGTEMPLATE lpTemplate, CWnd* pOwnerWnd, HINSTANCE hInst) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

    DECLARE_MESSAGE_MAP()

private:
    void MeasureDialogUnits();
    // Finds the named template through the resource manager.
    LPCDLGTEMPLATE FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst);

    int m_nPixelsPer1000UnitsX;
    int m_nPixelsPer1000UnitsY;
    // The template whose dialog-init data OnInitDialog runs (CDialog keeps
    // the name itself).
    LPCTSTR m_lpszInitTemplateName;
};

// Runs the dialog-init data named lpszTemplateName found through the
// resource manager, then the dialog's own initialisation with its template
// name and init data hidden, so that no data is run twice.
BOOL ExtRunDialogInit(CDialog* pDialog, LPCTSTR lpszTemplateName);
