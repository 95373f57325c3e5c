/*
 * Lists the tasks of a store in a report view and lets the user change the run times of one of
 * them. OnInitDialog fills the rows and keeps each whole path in a vector beside the list, because
 * the cells hold shortened texts. OnNotify watches the widths of the two path columns; when one
 * has changed, FitPathColumns shortens the paths anew and a posted message repaints the list
 * afterwards. A row number is also the index into both path vectors and into the store's tasks, so
 * the order of the tasks must not change while the dialog is open.
 */
#include "DlgTaskList.h"

#include <commctrl.h>

#include "DialogTranslation.h"
#include "DlgTaskSettings.h"
#include "ExplorerTheme.h"
#include "ExtTabPageContainerWnd.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"
#include "ProgramServices.h"
#include "ProgramWindowMessages.h"
#include "ShortenedPath.h"
#include "TaskPages.h"
#include "TaskStore.h"
#include "TimeFormat.h"

namespace {

struct SColumn {
    int nTitle;
    int nWidth;
};
// An entry's position is the column number that ColumnText switches on, and positions 1 and 2 are
// the path columns named below. A new or moved column has to be followed there and in the row loop
// of OnInitDialog, which ends at a literal 6.
const SColumn kColumns[] = {{125, 140}, {120, 140}, {119, 140}, {121, 120}, {32, 75}, {124, 70}};
const int kSourceColumn = 1;
const int kDestinationColumn = 2;
// The room a list view leaves beside the text of a cell.
const int kCellMargins = 12;
// Posted to the dialog itself: the list's paint that fitted the paths anew
// is over.
const UINT WM_PATHS_REFITTED = WM_APP + 1;

const wchar_t* KindText(uint8_t nKind)
{
    switch (nKind) {
    case TASK_SYNC_TWO_WAY: return GetLangString(139);
    case TASK_SYNC_ONE_WAY: return GetLangString(90);
    case TASK_SYNC_CUSTOM: return GetLangString(91);
    case TASK_BACKUP: return GetLangString(2);
    default: return L"";
    }
}

const wchar_t* TriggerText(uint8_t nTrigger)
{
    switch (nTrigger) {
    case TRIGGER_MANUAL: return GetLangString(122);
    case TRIGGER_REAL_TIME: return GetLangString(123);
    case TRIGGER_SCHEDULED: return GetLangString(88);
    default: return L"";  // drive arrival has no run type of its own
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskList, CDialog)
    ON_BN_CLICKED(IDC_TASK_LIST_RUN_TIMES, OnChangeRunTimes)
    ON_MESSAGE(WM_PATHS_REFITTED, OnPathsRefitted)
END_MESSAGE_MAP()

CDlgTaskList::CDlgTaskList(CWnd* pParent) : CDialog(IDD_TASK_LIST, pParent) {}

void CDlgTaskList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TASK_LIST, m_list);
}

// The CString returned is built before the local time buffer is destroyed, so the last-run text
// outlives the case block. A column outside 0 to 5 gives an empty text.
CString CDlgTaskList::ColumnText(const STask& task, int nColumn)
{
    switch (nColumn) {
    case 0: return task.Name.c_str();
    case 1: return task.LeftPath.c_str();
    case 2: return task.RightPath.c_str();
    case 3: {
        STextBuffer buffer(128);
        return FormatTime64(task.LastRun, buffer);
    }
    case 4: return KindText(task.TaskKind);
    case 5: return TriggerText(task.Trigger);
    default: return CString();
    }
}

BOOL CDlgTaskList::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    ApplyExplorerTheme(m_list.m_hWnd);
    for (int nColumn = 0; nColumn < (int)(sizeof kColumns / sizeof kColumns[0]); ++nColumn)
        m_list.InsertColumn(nColumn, GetLangString(kColumns[nColumn].nTitle), LVCFMT_LEFT, kColumns[nColumn].nWidth);
    if (m_pStore != nullptr) {
        int nRow = 0;
        for (const std::unique_ptr<STask>& pTask : m_pStore->Tasks) {
            m_list.InsertItem(nRow, ColumnText(*pTask, 0));
            // Column 0 got its text from InsertItem, so the loop starts at 1.
            for (int nColumn = 1; nColumn < 6; ++nColumn)
                m_list.SetItemText(nRow, nColumn, ColumnText(*pTask, nColumn));
            // ColumnText gave the cells whole paths; these copies are what every later fit starts
            // from.
            m_sourcePaths.push_back(pTask->LeftPath);
            m_destinationPaths.push_back(pTask->RightPath);
            ++nRow;
        }
    }
    // Runs even without a store: it also records the column widths, so the first paint finds
    // nothing to refit.
    FitPathColumns();
    TranslateDialog(*this);
    return TRUE;
}

void CDlgTaskList::FitPathColumns()
{
    if (m_list.GetSafeHwnd() == NULL)
        return;
    // The widths are recorded before any text is set, so a paint notification arriving during the
    // loop sees equal widths and starts no second fit.
    m_nFittedWidths[0] = m_list.GetColumnWidth(kSourceColumn);
    m_nFittedWidths[1] = m_list.GetColumnWidth(kDestinationColumn);
    CClientDC dc(&m_list);
    // A new device context has the system font selected; the list's own font is needed for the
    // widths to match what the cells draw.
    CFont* pOldFont = dc.SelectObject(m_list.GetFont());
    for (int nColumn : {kSourceColumn, kDestinationColumn}) {
        const std::vector<std::wstring>& paths = nColumn == kSourceColumn ? m_sourcePaths : m_destinationPaths;
        // A column 140 wide leaves 128 for the path.
        const int nWidth = m_list.GetColumnWidth(nColumn) - kCellMargins;
        // Shortening starts from the stored whole path and not from the cell text, so a column
        // made wider again gets back the parts it had lost.
        for (int nRow = 0; nRow < (int)paths.size(); ++nRow)
            m_list.SetItemText(nRow, nColumn, ShortenPathToWidth(dc.m_hDC, paths[nRow], nWidth).c_str());
    }
    dc.SelectObject(pOldFont);
}

BOOL CDlgTaskList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Before the list paints, a column made wider or narrower since the
    // paths were fitted gets them fitted again.
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The code is tested before the cast, because only a custom-draw notification carries an
    // NMCUSTOMDRAW. CDDS_PREPAINT comes at the start of a paint cycle, so the stages of single
    // items do not repeat the width check.
    if (pHeader->hwndFrom == m_list.GetSafeHwnd() && pHeader->code == NM_CUSTOMDRAW &&
        reinterpret_cast<const NMCUSTOMDRAW*>(lParam)->dwDrawStage == CDDS_PREPAINT &&
        (m_list.GetColumnWidth(kSourceColumn) != m_nFittedWidths[0] ||
         m_list.GetColumnWidth(kDestinationColumn) != m_nFittedWidths[1])) {
        FitPathColumns();
        // Texts set while the list paints do not make it paint them again:
        // what this paint leaves out would keep the old ones.
        PostMessage(WM_PATHS_REFITTED);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CDlgTaskList::OnPathsRefitted(WPARAM, LPARAM)
{
    m_list.Invalidate(FALSE);
    return 0;
}

// Needs m_pStore for the clock setting; OnChangeRunTimes has checked it by then. The dialog works
// on the task itself and writes into it on OK, so false means an unchanged task.
bool CDlgTaskList::EditRunTimes(STask& task)
{
    CDlgTaskSettings dlg(&task, this);
    dlg.m_bOpenAtTimes = TRUE;
    dlg.m_dlgTimes.m_b24Hour = m_pStore->Clock24h;
    dlg.m_strCaption = GetLangString(24);
    dlg.m_strCaption += L" (";
    dlg.m_strCaption += task.Name.c_str();
    dlg.m_strCaption += L")";
    return dlg.DoModal() == IDOK;
}

void CDlgTaskList::OnChangeRunTimes()
{
    // The selection mark is -1 when the list has none, which the range check below turns into the
    // message.
    const int nRow = m_list.GetSelectionMark();
    if (m_pStore == nullptr || nRow < 0 || nRow >= (int)m_pStore->Tasks.size()) {
        AfxMessageBox(GetLangString(81), MB_ICONINFORMATION);
        return;
    }
    STask& task = *m_pStore->Tasks[nRow];
    if (!EditRunTimes(task))
        return;
    // The store is updated before the tab is looked up, so a task without an open tab is stored as
    // well.
    m_pStore->UpdateTask(task);
    // The task's own tab, found by its task pointer: page and task indexes
    // differ once an organize tab is open.
    if (m_pTabs == nullptr)
        return;
    const int nPage = FindTaskPage(*m_pTabs, &task);
    if (nPage < 0)
        return;
    m_pTabs->SetPageText(nPage, task.Name.c_str(), true);
    // The tab's banner and the task tree show the name too.
    const HWND hTab = m_pTabs->GetPageWnd(nPage)->GetSafeHwnd();
    ::SendMessageW(hTab, WM_TAB_TASK_RENAMED, 0, 0);
    UpdateTaskServices(task, hTab);
}
