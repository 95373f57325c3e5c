/*
 * Exchanges one name with its edit box: m_strName fills it at the start and receives the text on
 * OK.
 */
#include "DlgNewGroup.h"

#include "DialogTranslation.h"
#include "ProgramResourceIds.h"

CDlgNewGroup::CDlgNewGroup(CWnd* pParent) : CDialog(IDD_NEW_GROUP, pParent) {}

void CDlgNewGroup::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_GROUP_NAME, m_strName);
}

BOOL CDlgNewGroup::OnInitDialog()
{
    CDialog::OnInitDialog();
    TranslateDialog(*this);
    return TRUE;
}
