/*
 * Loads the caller's labels into a combo box, shows m_strLabel in its text field and copies that
 * text back only on OK, so cancelling leaves m_strLabel unchanged.
 */
#include "DlgChangeLabel.h"

#include "DialogTranslation.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"

CDlgChangeLabel::CDlgChangeLabel(CWnd* pParent) : CDialog(IDD_CHANGE_LABEL, pParent) {}

void CDlgChangeLabel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHANGE_LABEL_COMBO, m_combo);
}

BOOL CDlgChangeLabel::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pLabels != nullptr)
        for (const std::wstring& strLabel : *m_pLabels)
            m_combo.AddString(strLabel.c_str());
    // Set as text rather than by selecting a row, so a label missing from the list still shows.
    m_combo.SetWindowText(m_strLabel);
    if (TranslateDialog(*this))
        SetWindowText(GetLangString(178));
    return TRUE;
}

void CDlgChangeLabel::OnOK()
{
    m_combo.GetWindowText(m_strLabel);
    CDialog::OnOK();
}
