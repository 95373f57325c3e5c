/*
 * Edits how a sync task compares files. The check boxes travel through DoDataExchange, but the
 * tolerance goes around it: OnInitDialog puts the task's seconds into a time picker and
 * ReadControls reads them back. SaveTask then stores what ReadControls read, the tolerance
 * included even when its box is off.
 */
#include "DlgTaskComparison.h"

#include <commctrl.h>

#include "TaskRecords.h"
#include "TaskSettingsIds.h"
#include "TimeOfDayPicker.h"

namespace {
const int kToleranceControls[] = {IDC_ADVANCED_TOLERANCE, IDC_ADVANCED_TOLERANCE_FORMAT};
}

BEGIN_MESSAGE_MAP(CDlgTaskComparison, CTaskSettingsPage)
    ON_BN_CLICKED(IDC_ADVANCED_TOLERATE, OnToleranceCheck)
END_MESSAGE_MAP()

CDlgTaskComparison::CDlgTaskComparison() : CTaskSettingsPage(IDD_TASK_COMPARISON)
{
}

BOOL CDlgTaskComparison::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    HWND hPicker = ::GetDlgItem(m_hWnd, IDC_ADVANCED_TOLERANCE);
    ::SendMessageW(hPicker, DTM_SETFORMATW, 0, (LPARAM)L"HH:mm:ss");
    int nSeconds = m_pTask != nullptr ? m_pTask->TimeTolerance : 0;
    // Splits the seconds into a time of day: 3725 becomes 1 hour, 2 minutes and 5 seconds.
    SetPickerTimeOfDay(hPicker, nSeconds / 3600, (nSeconds / 60) % 60, nSeconds % 60);
    // OnToleranceCheck runs only on a click, so the first state of the picker is set here.
    if (!m_bTolerate)
        EnableControls(kToleranceControls, 2, FALSE);
    return TRUE;
}

void CDlgTaskComparison::OnToleranceCheck()
{
    EnableControls(kToleranceControls, 2, ::IsDlgButtonChecked(m_hWnd, IDC_ADVANCED_TOLERATE) == BST_CHECKED);
}

void CDlgTaskComparison::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_ADVANCED_COMPARE_CRC, m_bCompareCRC);
    DDX_Check(pDX, IDC_ADVANCED_VERIFY_CRC, m_bVerifyCRC);
    DDX_Check(pDX, IDC_ADVANCED_TOLERATE, m_bTolerate);
}

BOOL CDlgTaskComparison::ReadControls()
{
    if (!CTaskSettingsPage::ReadControls())
        return FALSE;
    // An unreadable tolerance is refused rather than stored as a negative
    // number of seconds.
    m_nTolerance = GetPickerSeconds(::GetDlgItem(m_hWnd, IDC_ADVANCED_TOLERANCE));
    if (m_nTolerance < 0) {
        // Keeps the control that failed, and the member goes back to 0 so that no negative value
        // is left for SaveTask.
        m_hWndFailed = ::GetDlgItem(m_hWnd, IDC_ADVANCED_TOLERANCE);
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_ICONINFORMATION);
        m_nTolerance = 0;
        return FALSE;
    }
    return TRUE;
}

void CDlgTaskComparison::SaveTask()
{
    m_pTask->CompareCRC = m_bCompareCRC != 0;
    m_pTask->VerifyCRC = m_bVerifyCRC != 0;
    m_pTask->TolerateTimeDiff = m_bTolerate != 0;
    m_pTask->TimeTolerance = m_nTolerance;
}
