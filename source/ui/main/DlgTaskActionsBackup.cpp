/*
 * Edits the general options of a backup task. LoadTask copies them into members and keeps the
 * pointer, DoDataExchange exchanges them with the controls, and SaveTask writes them back to the
 * same task.
 */
#include "DlgTaskActionsBackup.h"

#include "TaskRecords.h"
#include "TaskSettingsIds.h"

CDlgTaskActionsBackup::CDlgTaskActionsBackup() : CTaskSettingsPage(IDD_TASK_ACTIONS_BACKUP)
{
}

void CDlgTaskActionsBackup::LoadTask(SBackupTask* pTask)
{
    m_pTask = pTask;
    m_strName = pTask->Name.c_str();
    m_bCompress = pTask->Compress ? 1 : 0;
    m_bCopyACL = pTask->CopyACL ? 1 : 0;
    m_bEmptyFolders = pTask->EmptyFolders ? 1 : 0;
}

BOOL CDlgTaskActionsBackup::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    // Without a task the page starts on the same-folder choice.
    bool bNewFolders = m_pTask != nullptr && m_pTask->NewFolders;
    ::CheckDlgButton(m_hWnd, bNewFolders ? IDC_BACKUP_NEW_FOLDERS : IDC_BACKUP_SAME_FOLDER, BST_CHECKED);
    return TRUE;
}

void CDlgTaskActionsBackup::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_GENERAL_NAME, m_strName);
    DDX_Check(pDX, IDC_BACKUP_COMPRESS, m_bCompress);
    DDX_Check(pDX, IDC_GENERAL_COPY_ACL, m_bCopyACL);
    DDX_Check(pDX, IDC_GENERAL_EMPTY_FOLDERS, m_bEmptyFolders);
    // LoadTask does not fill m_bNewFolders, so a saving exchange must run before SaveTask for the
    // task to get the user's choice.
    if (pDX->m_bSaveAndValidate)
        m_bNewFolders = ::IsDlgButtonChecked(m_hWnd, IDC_BACKUP_NEW_FOLDERS) == BST_CHECKED;
}

void CDlgTaskActionsBackup::SaveTask()
{
    m_pTask->Name = (LPCWSTR)m_strName;
    m_pTask->Compress = m_bCompress != 0;
    m_pTask->CopyACL = m_bCopyACL != 0;
    m_pTask->EmptyFolders = m_bEmptyFolders != 0;
    m_pTask->NewFolders = m_bNewFolders != 0;
}
