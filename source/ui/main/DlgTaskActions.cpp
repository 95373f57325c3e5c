/*
 * Edits the general options of a sync task through copies held in members. LoadTask comes first,
 * filling them and keeping the task pointer; DoDataExchange moves them to and from the controls,
 * and SaveTask writes them back through that pointer.
 */
#include "DlgTaskActions.h"

#include "TaskRecords.h"
#include "TaskSettingsIds.h"

namespace {
// A radio's index is its DeleteType value, so this order must not change.
const int kDeleteRadios[] = {IDC_GENERAL_DELETE_NEVER, IDC_GENERAL_DELETE_RECYCLE, IDC_GENERAL_DELETE_FINAL};
}

CDlgTaskActions::CDlgTaskActions() : CTaskSettingsPage(IDD_TASK_ACTIONS)
{
}

void CDlgTaskActions::LoadTask(SSyncTask* pTask)
{
    m_pTask = pTask;
    m_strName = pTask->Name.c_str();
    m_bMoveToOld = pTask->MoveToOld ? 1 : 0;
    m_bCopyACL = pTask->CopyACL ? 1 : 0;
    m_bEmptyFolders = pTask->EmptyFolders ? 1 : 0;
}

BOOL CDlgTaskActions::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    if (m_pTask != nullptr && m_pTask->DeleteType <= 2)
        ::CheckDlgButton(m_hWnd, kDeleteRadios[m_pTask->DeleteType], BST_CHECKED);
    return TRUE;
}

void CDlgTaskActions::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_GENERAL_NAME, m_strName);
    DDX_Check(pDX, IDC_GENERAL_MOVE_TO_OLD, m_bMoveToOld);
    DDX_Check(pDX, IDC_GENERAL_COPY_ACL, m_bCopyACL);
    DDX_Check(pDX, IDC_GENERAL_EMPTY_FOLDERS, m_bEmptyFolders);
    if (pDX->m_bSaveAndValidate) {
        m_nDeleteType = -1;
        for (int i = 0; i < 3 && m_nDeleteType < 0; i++)
            if (::IsDlgButtonChecked(m_hWnd, kDeleteRadios[i]) == BST_CHECKED)
                m_nDeleteType = i;
    }
}

void CDlgTaskActions::SaveTask()
{
    m_pTask->Name = (LPCWSTR)m_strName;
    m_pTask->MoveToOld = m_bMoveToOld != 0;
    m_pTask->CopyACL = m_bCopyACL != 0;
    m_pTask->EmptyFolders = m_bEmptyFolders != 0;
    // A DeleteType above 2 checks no radio on opening; unless the user picks one, -1 arrives here
    // and the task keeps its value.
    if (m_nDeleteType >= 0)
        m_pTask->DeleteType = (uint8_t)m_nDeleteType;
}
