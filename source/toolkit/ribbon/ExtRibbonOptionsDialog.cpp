#include "ExtRibbonOptionsDialog.h"

CObject* PASCAL CExtRibbonOptionsDialog::CreateObject() { return new CExtRibbonOptionsDialog; }
IMPLEMENT_RUNTIMECLASS_EX(CExtRibbonOptionsDialog, classCExtRibbonOptionsDialog, "CExtRibbonOptionsDialog",
                          RUNTIME_CLASS(CExtResizableDialog), AFX_NO_SCHEMA, CExtRibbonOptionsDialog::CreateObject)

CExtRibbonOptionsDialog::CExtRibbonOptionsDialog(UINT nInitialPageID, CExtRibbonBar* pRibbonBar, CWnd* pParentWnd)
    : CBaseDialog(kTemplateId, pParentWnd), m_nInitialPageID(nInitialPageID), m_pRibbonBar(pRibbonBar)
{
}
