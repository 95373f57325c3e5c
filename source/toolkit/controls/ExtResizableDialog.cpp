#include "ExtResizableDialog.h"

IMPLEMENT_DYNCREATE(CExtResizableDialog, CExtResDlg)

CExtResizableDialog::CExtResizableDialog()
{
    m_nWsFlags |= wsGripperShown;
}

CExtResizableDialog::CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd) : CBaseChain(nIDTemplate, pParentWnd)
{
    m_nWsFlags |= wsGripperShown;
}
