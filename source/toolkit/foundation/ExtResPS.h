// The toolkit's base of property sheets: the caption comes through the
// resource manager, its CExtResPP pages are prepared by the toolkit's page
// rules, the resource manager's dialog font reaches its children, and it is
// a paint-manager bridge for its whole life.
#pragma once
#include <afxwin.h>

#include <AfxPropertySheet.h>

#include "ExtPmBridge.h"

class CExtResPS : public CPropertySheet, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtResPS)
public:
    CExtResPS();
    explicit CExtResPS(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CExtResPS(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CExtResPS() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void BuildPropPageArray() override;
    // Called when the sheet's window exists (on WM_CREATE and again after
    // its initialisation); nothing here.
    virtual void OnSheetCreated() {}

    HWND GetBridgeWindow() const override { return m_hWnd; }
};
