/*
 * Runs the settings of one task as a set of child pages chosen in a tree. OnInitDialog hands the
 * task to the pages, creates their windows and then enters them in the tree, where each item's
 * data points to its page. Selecting an item, by the user or through SelectPage, leads to
 * OnPageSelChanged, which swaps the visible page. OnOK first lets every listed page read its
 * controls and only then has them save, so a page that saves must also be in the tree list.
 */
#include "DlgTaskSettings.h"

#include <commctrl.h>

#include "ExplorerTheme.h"
#include "LangStrings.h"
#include "TaskRecords.h"
#include "TaskSettingsIds.h"

namespace {
const int kTextGeneral = 84;
const int kTextAdvanced = 85;
const int kTextRules = 86;
const int kTextExceptions = 87;
const int kTextTimes = 88;
const int kTextLogging = 89;
const int kTextCommands = 146;
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskSettings, CDialog)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_SETTINGS_PAGE_TREE, OnPageSelChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgTaskSettings::CDlgTaskSettings(STask* pTask, CWnd* pParent) : CDialog(IDD_TASK_SETTINGS, pParent), m_pTask(pTask)
{
    // The window classes of the date pickers, list views and trees have to be registered before
    // the dialog and its pages create such controls from their templates.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
}

bool CDlgTaskSettings::CreatePage(CTaskSettingsPage& page)
{
    return page.CreatePage(this) != FALSE;
}

// The item data is the address of a page that is a member of this dialog, so it stays valid as
// long as the tree. A sync task adds 7 pages, which fills m_pages exactly, and a backup task adds
// 5; one more sync page needs a larger array.
void CDlgTaskSettings::AddPage(CTaskSettingsPage& page, int nText)
{
    HTREEITEM hItem = m_wndTree.InsertItem(GetLangString(nText));
    m_wndTree.SetItemData(hItem, (DWORD_PTR)&page);
    m_pages[m_nPages++] = &page;
}

BOOL CDlgTaskSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);

    m_wndTitle.SubclassDlgItem(IDC_SETTINGS_TITLE, this);
    m_wndPageArea.SubclassDlgItem(IDC_SETTINGS_PAGE_AREA, this);
    m_wndTitle.CreateFontAndBrush();

    m_wndTree.SubclassDlgItem(IDC_SETTINGS_PAGE_TREE, this);
    ApplyExplorerTheme(m_wndTree.m_hWnd);
    m_wndTree.SetItemHeight(20);

    // IsBackup decides which record type m_pTask is cast to, so it has to agree with the object's
    // real type. Each page gets its task before CreatePage, because its OnInitDialog already shows
    // the values.
    if (m_pTask->IsBackup()) {
        m_dlgActionsBackup.LoadTask(static_cast<SBackupTask*>(m_pTask));
        CreatePage(m_dlgActionsBackup);
    } else {
        SSyncTask* pSync = static_cast<SSyncTask*>(m_pTask);
        m_dlgRules.m_pTask = pSync;
        CreatePage(m_dlgRules);
        m_dlgComparison.m_pTask = pSync;
        m_dlgComparison.m_bCompareCRC = pSync->CompareCRC;
        m_dlgComparison.m_bVerifyCRC = pSync->VerifyCRC;
        m_dlgComparison.m_bTolerate = pSync->TolerateTimeDiff;
        CreatePage(m_dlgComparison);
        m_dlgActions.LoadTask(pSync);
        CreatePage(m_dlgActions);
    }
    m_dlgExceptions.m_pTask = m_pTask;
    CreatePage(m_dlgExceptions);
    m_dlgTimes.m_pTask = m_pTask;
    CreatePage(m_dlgTimes);
    m_dlgCommands.LoadTask(m_pTask);
    CreatePage(m_dlgCommands);
    m_dlgLogging.LoadTask(m_pTask);
    CreatePage(m_dlgLogging);

    // The order of the AddPage calls is the order of the tree and of the checks in OnOK; it is
    // independent of the order of creation above.
    if (m_pTask->IsBackup()) {
        AddPage(m_dlgActionsBackup, kTextGeneral);
    } else {
        AddPage(m_dlgActions, kTextGeneral);
        AddPage(m_dlgRules, kTextRules);
    }
    AddPage(m_dlgExceptions, kTextExceptions);
    AddPage(m_dlgTimes, kTextTimes);
    if (!m_pTask->IsBackup())
        AddPage(m_dlgComparison, kTextAdvanced);
    AddPage(m_dlgCommands, kTextCommands);
    AddPage(m_dlgLogging, kTextLogging);

    // The first page added is the General one for both kinds of task. The selection notification
    // is what positions and shows the page, so the windows must exist by now.
    SelectPage(m_bOpenAtTimes ? static_cast<CTaskSettingsPage*>(&m_dlgTimes) : m_pages[0]);

    // Comes last because the enumeration also descends into the pages, whose controls exist only
    // after their creation.
    if (HasLoadedTexts())
        ::EnumChildWindows(m_hWnd, TranslateChildText, 0);
    return TRUE;
}

HTREEITEM CDlgTaskSettings::FindItem(CTaskSettingsPage* pPage) const
{
    // Walking the root items and their siblings is enough, since AddPage inserts no item below
    // another.
    for (HTREEITEM hItem = m_wndTree.GetRootItem(); hItem != NULL; hItem = m_wndTree.GetNextSiblingItem(hItem))
        if ((CTaskSettingsPage*)m_wndTree.GetItemData(hItem) == pPage)
            return hItem;
    return NULL;
}

bool CDlgTaskSettings::SelectPage(CTaskSettingsPage* pPage)
{
    HTREEITEM hItem = FindItem(pPage);
    return hItem != NULL && m_wndTree.SelectItem(hItem);
}

CTaskSettingsPage* CDlgTaskSettings::CurrentPage() const
{
    HTREEITEM hItem = m_wndTree.GetSelectedItem();
    return hItem != NULL ? (CTaskSettingsPage*)m_wndTree.GetItemData(hItem) : NULL;
}

void CDlgTaskSettings::OnPageSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMTREEVIEWW* pTree = (NMTREEVIEWW*)pNMHDR;
    // There is no old item at the first selection, so nothing is hidden then.
    if (pTree->itemOld.hItem != NULL) {
        CTaskSettingsPage* pOld = (CTaskSettingsPage*)m_wndTree.GetItemData(pTree->itemOld.hItem);
        if (pOld != NULL && pOld->m_hWnd != NULL)
            pOld->ShowWindow(SW_HIDE);
        m_wndTree.SetItemState(pTree->itemOld.hItem, 0, TVIS_BOLD);
    }
    if (pTree->itemNew.hItem == NULL)
        return;
    m_wndTree.SetItemState(pTree->itemNew.hItem, TVIS_BOLD, TVIS_BOLD);
    CTaskSettingsPage* pNew = (CTaskSettingsPage*)m_wndTree.GetItemData(pTree->itemNew.hItem);
    m_wndTitle.SetWindowText(m_wndTree.GetItemText(pTree->itemNew.hItem));
    m_wndTitle.Invalidate();
    if (pNew == NULL || pNew->m_hWnd == NULL)
        return;
    // The placeholder's rectangle comes in screen coordinates, while a child window is positioned
    // in its parent's client coordinates. It is read at each switch, so the page takes the area's
    // current place and size.
    CRect rcArea;
    m_wndPageArea.GetWindowRect(&rcArea);
    ScreenToClient(&rcArea);
    pNew->SetWindowPos(NULL, rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    pNew->ShowWindow(SW_SHOW);
}

void CDlgTaskSettings::ShowFailure(CTaskSettingsPage* pPage)
{
    // The page has to be visible before its control can take the focus. Selecting the whole text
    // afterwards lets the user type over the refused value.
    SelectPage(pPage);
    HWND hFailed = pPage->FailedControl();
    if (hFailed != NULL) {
        ::SetFocus(hFailed);
        ::SendMessageW(hFailed, EM_SETSEL, 0, -1);
    }
}

void CDlgTaskSettings::OnOK()
{
    // Every page checks its values before any page writes into the task, so
    // a refused value leaves the whole record as it was.
    for (int i = 0; i < m_nPages; i++) {
        // Stops at the first page that refuses, so the user gets one prompt at a time.
        if (!m_pages[i]->ReadControls()) {
            ShowFailure(m_pages[i]);
            return;
        }
    }
    m_dlgTimes.SaveTask();
    m_dlgCommands.SaveTask();
    m_dlgLogging.SaveTask();
    if (m_pTask->IsBackup()) {
        m_dlgActionsBackup.SaveTask();
    } else {
        m_dlgComparison.SaveTask();
        m_dlgRules.SaveTask();
        m_dlgActions.SaveTask();
    }
    m_dlgExceptions.SaveTask();
    // Ends the dialog directly; the inherited OnOK would run a data exchange of its own first.
    EndDialog(IDOK);
}

void CDlgTaskSettings::OnDestroy()
{
    // Only the windows go here. The page objects are members and live on until the dialog object
    // is destroyed.
    for (int i = 0; i < m_nPages; i++)
        if (m_pages[i]->m_hWnd != NULL)
            m_pages[i]->DestroyWindow();
    CDialog::OnDestroy();
}
