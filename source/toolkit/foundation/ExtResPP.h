// The toolkit's base of property pages: the page's module, caption and
// dialog-init data come through the resource manager, its template passes
// the adjustment hooks and the page font rule when a CExtResPS prepares it,
// and it is a paint-manager bridge for its whole life.
#pragma once
#include <afxwin.h>

#include <AfxPropertySheet.h>

#include "ExtPmBridge.h"

class CExtResPP : public CPropertyPage, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtResPP)
public:
    CExtResPP();
    explicit CExtResPP(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CExtResPP() override;

    BOOL OnInitDialog() override;
    // A replacement template, or null: the resource manager's hook, the
    // paint manager's hook, then the page font rule.
    virtual HGLOBAL AdjustPageTemplate(LPCDLGTEMPLATE lpDialogTemplate, bool bWizard);

    HWND GetBridgeWindow() const override { return m_hWnd; }

private:
    friend class CExtResPS;
    // Fills the sheet's record of this page with the template the toolkit's
    // rules give (sheet flags as the property-sheet header has them).
    void PrepareSheetRecord(PROPSHEETPAGEW_V2& record, DWORD dwSheetFlags);

    // The template whose dialog-init data OnInitDialog runs; 0 for none.
    UINT m_nInitTemplateID;
    // The adjusted template the sheet shows, owned (and kept locked) by the
    // page.
    HGLOBAL m_hAdjustedTemplate;
};
