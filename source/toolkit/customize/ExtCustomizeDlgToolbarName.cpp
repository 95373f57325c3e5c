#include "ExtCustomizeDlgToolbarName.h"

#include "AfxDataExchange.h"
#include "ExtCustomizeQuestion.h"

IMPLEMENT_DYNCREATE(CExtCustomizeDlgToolbarName, CExtResDlg)

CExtCustomizeDlgToolbarName::CExtCustomizeDlgToolbarName(UINT nIDTemplate, CWnd* pParentWnd)
    : CExtResDlg(nIDTemplate, pParentWnd)
{
}

void CExtCustomizeDlgToolbarName::DoDataExchange(CDataExchange* pDX)
{
    CExtResDlg::DoDataExchange(pDX);
    DDX_Text(pDX, idToolbarName, m_strToolbarName);
}

BOOL CExtCustomizeDlgToolbarName::OnInitDialog()
{
    CExtResDlg::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CExtCustomizeDlgToolbarName::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Only spaces are cut: a tab is part of the name.
    m_strToolbarName.Trim(L' ');
    if (!m_strToolbarName.IsEmpty()) {
        // The framework's OK reads the edit again: it must hold the cut name.
        UpdateData(FALSE);
        CDialog::OnOK();
        return;
    }
    ShowBlankNameMessage();
    if (CWnd* pEdit = GetDlgItem(idToolbarName))
        pEdit->SetFocus();
}

void CExtCustomizeDlgToolbarName::ShowBlankNameMessage()
{
    ExtCustomizeShowMessage(m_hWnd, kStringBlankName, L"Toolbar name can not be blank. Type a name.", MB_OK);
}
