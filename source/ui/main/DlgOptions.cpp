/*
 * Moves four on/off settings between members and check boxes: the members fill the boxes at the
 * start and are written back on OK, while Cancel leaves them unchanged. Nothing is stored or
 * applied here.
 */
#include "DlgOptions.h"

#include "DialogTranslation.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"

CDlgOptions::CDlgOptions(CWnd* pParent) : CDialog(IDD_OPTIONS, pParent) {}

void CDlgOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_OPTIONS_AUTOSTART, m_bAutoStart);
    DDX_Check(pDX, IDC_OPTIONS_TRAY_ICON, m_bTrayIcon);
    DDX_Check(pDX, IDC_OPTIONS_MIN_TO_TRAY, m_bMinToTray);
    DDX_Check(pDX, IDC_OPTIONS_BALLOONS, m_bShowBalloon);
}

BOOL CDlgOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (TranslateDialog(*this))
        SetWindowText(GetLangString(5));
    return TRUE;
}
