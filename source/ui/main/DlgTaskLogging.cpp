/*
 * Edits copies of a task's three log settings: the switch, the path and the size limit. LoadTask
 * has to come before the page's window is created, because OnInitDialog moves the copies into the
 * controls. SaveTask writes back what the last data exchange read, so the controls must be read
 * first.
 */
#include "DlgTaskLogging.h"

#include "BrowseForFolder.h"
#include "TaskRecords.h"
#include "TaskSettingsIds.h"

namespace {
const int kLogControls[] = {IDC_LOGGING_PATH_LABEL, IDC_LOGGING_PATH, IDC_LOGGING_BROWSE, IDC_LOGGING_MAX_SIZE_LABEL,
                            IDC_LOGGING_MAX_SIZE};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskLogging, CTaskSettingsPage)
    ON_BN_CLICKED(IDC_LOGGING_USE_LOG, OnUseLogCheck)
    ON_BN_CLICKED(IDC_LOGGING_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDlgTaskLogging::CDlgTaskLogging() : CTaskSettingsPage(IDD_TASK_LOGGING)
{
}

std::wstring CDlgTaskLogging::DefaultLogPath()
{
    wchar_t szPath[MAX_PATH] = {};
    DWORD nLength = ::GetModuleFileNameW(NULL, szPath, MAX_PATH);
    // A path that does not fit makes the call return the buffer size, MAX_PATH; the cut text is
    // then dropped and the result is the relative "Logs\".
    std::wstring strPath(szPath, nLength < MAX_PATH ? nLength : 0);
    size_t nSlash = strPath.rfind(L'\\');
    strPath = nSlash == std::wstring::npos ? std::wstring() : strPath.substr(0, nSlash + 1);
    return strPath + L"Logs\\";
}

void CDlgTaskLogging::LoadTask(STask* pTask)
{
    m_pTask = pTask;
    m_bUseLog = pTask->UseLog ? 1 : 0;
    m_strLogPath = pTask->LogPath.c_str();
    m_nMaxLogSize = pTask->MaxLogSize;
}

BOOL CDlgTaskLogging::OnInitDialog()
{
    // Must precede the base call, which fills the edit from this member. OK then stores the
    // default path in the task, even with logging off.
    if (m_strLogPath.IsEmpty())
        m_strLogPath = DefaultLogPath().c_str();
    CTaskSettingsPage::OnInitDialog();
    if (!m_bUseLog)
        EnableControls(kLogControls, 5, FALSE);
    return TRUE;
}

void CDlgTaskLogging::OnUseLogCheck()
{
    // Asks the button itself, since m_bUseLog changes only in a data exchange.
    EnableControls(kLogControls, 5, ::IsDlgButtonChecked(m_hWnd, IDC_LOGGING_USE_LOG) == BST_CHECKED);
}

void CDlgTaskLogging::OnBrowse()
{
    wchar_t szFolder[MAX_PATH] = {};
    if (BrowseForFolder(this, szFolder, nullptr))
        SetDlgItemText(IDC_LOGGING_PATH, szFolder);
}

void CDlgTaskLogging::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_LOGGING_USE_LOG, m_bUseLog);
    DDX_Text(pDX, IDC_LOGGING_PATH, m_strLogPath);
    // A whole number that fits the task's 32-bit field; anything else (an
    // empty edit, a number too large) gets the framework's number prompt.
    DDX_Text(pDX, IDC_LOGGING_MAX_SIZE, m_nMaxLogSize);
}

void CDlgTaskLogging::SaveTask()
{
    m_pTask->UseLog = m_bUseLog != 0;
    m_pTask->LogPath = (LPCWSTR)m_strLogPath;
    m_pTask->MaxLogSize = m_nMaxLogSize;
}
