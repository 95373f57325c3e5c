/*
 * Edits one name in m_strName, whose content at the start decides between the captions for
 * renaming and for a new label.
 */
#include "DlgNewLabel.h"

#include "DialogTranslation.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"

CDlgNewLabel::CDlgNewLabel(CWnd* pParent) : CDialog(IDD_LABEL_NAME, pParent) {}

void CDlgNewLabel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LABEL_NAME, m_edit);
    DDX_Text(pDX, IDC_LABEL_NAME, m_strName);
}

BOOL CDlgNewLabel::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool bEditing = !m_strName.IsEmpty();
    if (bEditing)
        SetWindowText(m_strEditCaption);
    m_edit.SetFocus();
    // Selects the whole name, so typing replaces it.
    m_edit.SetSel(0, -1);
    m_edit.SendMessage(EM_SCROLLCARET);
    // A true result replaces the caption set from m_strEditCaption.
    if (TranslateDialog(*this))
        SetWindowText(GetLangString(bEditing ? 173 : 177));
    // The focus stays on the edit.
    return FALSE;
}
