/*
 * Implements two task dialogs on one base, which sets up the title, radio buttons and labels for
 * both. Each derived constructor passes its template and control ids, and the base binds its
 * members through them. On OK the derived class turns the first radio button into m_nChoice,
 * stores the label, and lets CDialog::OnOK fetch the name.
 */
#include "DlgNewTask.h"

#include "DialogTranslation.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"

CDlgNewTaskBase::CDlgNewTaskBase(UINT nTemplateId, int nTitleId, int nFirstRadioId, CWnd* pParent)
    : CDialog(nTemplateId, pParent), m_nTitleId(nTitleId), m_nFirstRadioId(nFirstRadioId)
{
}

void CDlgNewTaskBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // These two ids differ between the templates, so the constructor must have stored them before
    // the dialog is created.
    DDX_Control(pDX, m_nTitleId, m_title);
    DDX_Control(pDX, m_nFirstRadioId, m_firstRadio);
    DDX_Control(pDX, IDC_NEW_TASK_LABELS, m_labelCombo);
    DDX_Text(pDX, IDC_NEW_TASK_NAME, m_strName);
}

BOOL CDlgNewTaskBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The header title: the dialog's font in bold, black, on the header's
    // picture (white where there is none).
    if (m_title.m_font.GetSafeHandle() == NULL) {
        LOGFONTW lf = {};
        CFont* pDialogFont = GetFont();
        if (pDialogFont != NULL && pDialogFont->GetLogFont(&lf)) {
            lf.lfWeight = FW_BOLD;
            m_title.m_font.CreateFontIndirect(&lf);
        }
        // The title's old brush is freed before its handle is overwritten; otherwise it would
        // leak.
        if (m_title.m_hBackgroundBrush != nullptr)
            ::DeleteObject(m_title.m_hBackgroundBrush);
        m_title.m_hBackgroundBrush = ::CreateSolidBrush(RGB(255, 255, 255));
        m_title.m_clrText = RGB(0, 0, 0);
    }
    m_title.ShowOver(::GetDlgItem(m_hWnd, IDC_NEW_TASK_HEADER));
    // The first button is the default: two-way for sync, normal for backup.
    m_firstRadio.SetCheck(BST_CHECKED);
    if (m_pLabels != nullptr)
        for (const std::wstring& strLabel : *m_pLabels)
            m_labelCombo.AddString(strLabel.c_str());
    m_labelCombo.SetWindowText(m_strLabel);
    if (TranslateDialog(*this))
        SetWindowText(GetLangString(136));
    return TRUE;
}

CString CDlgNewTaskBase::ChosenLabel() const
{
    CString strText;
    m_labelCombo.GetWindowText(strText);
    return strText.IsEmpty() ? CString(GetLangString(138)) : strText;
}

CDlgNewTaskSync::CDlgNewTaskSync(CWnd* pParent)
    : CDlgNewTaskBase(IDD_NEW_TASK_SYNC, IDC_NEW_TASK_SYNC_TITLE, IDC_NEW_TASK_TWO_WAY, pParent)
{
}

void CDlgNewTaskSync::OnOK()
{
    // Two-way is the first button here, so checked gives 1.
    m_nChoice = m_firstRadio.GetCheck() == BST_CHECKED ? 1 : 0;
    m_strLabel = ChosenLabel();
    CDialog::OnOK();
}

CDlgNewTaskBackup::CDlgNewTaskBackup(CWnd* pParent)
    : CDlgNewTaskBase(IDD_NEW_TASK_BACKUP, IDC_NEW_TASK_BACKUP_TITLE, IDC_NEW_TASK_NORMAL, pParent)
{
}

void CDlgNewTaskBackup::OnOK()
{
    // The values are reversed from the sync dialog: the first button is normal, so checked gives 0
    // and unchecked gives 1.
    m_nChoice = m_firstRadio.GetCheck() == BST_CHECKED ? 0 : 1;
    m_strLabel = ChosenLabel();
    CDialog::OnOK();
}
