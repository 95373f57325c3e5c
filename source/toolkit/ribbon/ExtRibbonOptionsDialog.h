// The ribbon's options dialog, opened by the ribbon bar from its file
// menu's Options button: a resizable dialog (template 30524) that shows the
// pages whose classes the bar registers. Only what the bar hands it is here
// so far: the page to show first, the bar it edits and the list of page
// classes; the dialog's pages, page list and layout complete it.
#pragma once
#include "AfxArray.h"
#include "ExtNCW.h"
#include "ExtResizableDialog.h"

class CExtRibbonBar;

class CExtRibbonOptionsDialog : public CExtNCW<CExtResizableDialog> {
    DECLARE_DYNCREATE(CExtRibbonOptionsDialog)
public:
    typedef CExtNCW<CExtResizableDialog> CBaseDialog;
    enum : UINT { kTemplateId = 30524 };

    // nInitialPageID: the dialog template id of the page to show first (0:
    // the quick access toolbar's page).
    explicit CExtRibbonOptionsDialog(UINT nInitialPageID = 0, CExtRibbonBar* pRibbonBar = NULL,
                                     CWnd* pParentWnd = NULL);

    UINT m_nInitialPageID;
    // The bar the dialog edits; not owned.
    CExtRibbonBar* m_pRibbonBar;
    // The classes of the pages to show, in order, filled by the bar.
    CArray<CRuntimeClass*, CRuntimeClass*> m_arrPageClasses;
};
