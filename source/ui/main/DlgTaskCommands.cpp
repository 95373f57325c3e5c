/*
 * Carries a task's two command lines from LoadTask through the edit controls back to SaveTask,
 * which writes to the task given to LoadTask and so needs that call first.
 */
#include "DlgTaskCommands.h"

#include "TaskRecords.h"
#include "TaskSettingsIds.h"

CDlgTaskCommands::CDlgTaskCommands() : CTaskSettingsPage(IDD_TASK_COMMANDS)
{
}

void CDlgTaskCommands::LoadTask(STask* pTask)
{
    m_pTask = pTask;
    m_strBefore = pTask->CmdBefore.c_str();
    m_strAfter = pTask->CmdAfter.c_str();
}

void CDlgTaskCommands::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_COMMANDS_BEFORE, m_strBefore);
    DDX_Text(pDX, IDC_COMMANDS_AFTER, m_strAfter);
}

void CDlgTaskCommands::SaveTask()
{
    m_pTask->CmdBefore = (LPCWSTR)m_strBefore;
    m_pTask->CmdAfter = (LPCWSTR)m_strAfter;
}
