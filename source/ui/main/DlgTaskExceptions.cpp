/*
 * Edits the exception patterns of a task on a working copy, m_exceptions, which OnInitDialog takes
 * from the task and SaveTask writes back. The list view mirrors that copy: row i shows
 * m_exceptions[i], so adding, removing and clearing change both. Selecting a row copies its
 * pattern and kind back into the input controls.
 */
#include "DlgTaskExceptions.h"

#include <commctrl.h>

#include <regex>

#include "ExplorerTheme.h"
#include "LangStrings.h"
#include "TaskSettingsIds.h"

namespace {
const int kTextYes = 99;
const int kTextNo = 100;
const int kTextInvalidRegex = 158;
const int kMaxPatternLength = 4095;
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskExceptions, CTaskSettingsPage)
    ON_BN_CLICKED(IDC_EXCEPTIONS_ADD, OnAdd)
    ON_BN_CLICKED(IDC_EXCEPTIONS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_EXCEPTIONS_CLEAR, OnClear)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_EXCEPTIONS_LIST, OnItemChanged)
END_MESSAGE_MAP()

CDlgTaskExceptions::CDlgTaskExceptions() : CTaskSettingsPage(IDD_TASK_EXCEPTIONS)
{
}

// Compiling throws regex_error on a malformed pattern. The trial search is there because matching
// can throw as well, when a pattern grows too complex; whether the sample matches does not matter.
bool CDlgTaskExceptions::IsUsableRegex(const std::wstring& pattern)
{
    try {
        // The flags the run's exception matcher compiles with.
        std::wregex regex(pattern, std::regex::ECMAScript);
        std::wstring sample = L"kasldjf;la";
        std::regex_search(sample, regex);
        return true;
    } catch (const std::regex_error&) {
        return false;
    }
}

BOOL CDlgTaskExceptions::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    // The list must be attached before the calls below can reach it.
    m_list.SubclassDlgItem(IDC_EXCEPTIONS_LIST, this);
    ApplyExplorerTheme(m_list.m_hWnd);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    m_list.InsertColumn(0, GetLangString(78), LVCFMT_LEFT, 300);
    m_list.InsertColumn(1, GetLangString(101), LVCFMT_LEFT, 50);
    if (m_pTask != nullptr)
        m_exceptions = m_pTask->Exceptions;
    for (const SException& exception : m_exceptions)
        AppendRow(exception);
    return TRUE;
}

void CDlgTaskExceptions::AppendRow(const SException& exception)
{
    int nRow = m_list.InsertItem(m_list.GetItemCount(), exception.Pattern.c_str());
    m_list.SetItemText(nRow, 1, GetLangString(exception.IsRegex ? kTextYes : kTextNo));
}

void CDlgTaskExceptions::OnAdd()
{
    // Room for 4095 characters and the ending null; a longer text is cut to fit.
    wchar_t szPattern[kMaxPatternLength + 1] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_EXCEPTIONS_PATTERN, szPattern, kMaxPatternLength + 1);
    std::wstring pattern = szPattern;
    if (pattern.empty())
        return;
    for (const SException& exception : m_exceptions) {
        // Only the exact text is compared, not the kind, so one pattern cannot be listed both as a
        // regex and as plain text. To change its kind, the entry has to be removed first.
        if (exception.Pattern == pattern) {
            SetDlgItemText(IDC_EXCEPTIONS_PATTERN, L"");
            return;
        }
    }
    bool bRegex = ::IsDlgButtonChecked(m_hWnd, IDC_EXCEPTIONS_REGEX) == BST_CHECKED;
    // A refused pattern stays in the edit so that it can be corrected.
    if (bRegex && !IsUsableRegex(pattern)) {
        AfxMessageBox(GetLangString(kTextInvalidRegex), MB_ICONERROR);
        return;
    }
    m_exceptions.emplace_back(pattern, bRegex);
    AppendRow(m_exceptions.back());
    SetDlgItemText(IDC_EXCEPTIONS_PATTERN, L"");
    // The new entry leaves no marked row selected. Deselecting does not refill the edit just
    // emptied, since OnItemChanged acts only on a row becoming selected.
    int nMark = m_list.GetSelectionMark();
    if (nMark >= 0)
        m_list.SetItemState(nMark, 0, LVIS_SELECTED);
    m_list.SetSelectionMark(-1);
}

void CDlgTaskExceptions::OnRemove()
{
    // From the last selected row up, so no removal moves a row still to go.
    for (int nRow = m_list.GetItemCount() - 1; nRow >= 0; nRow--) {
        if ((m_list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        m_list.DeleteItem(nRow);
        if ((size_t)nRow < m_exceptions.size())
            m_exceptions.erase(m_exceptions.begin() + nRow);
    }
}

void CDlgTaskExceptions::OnClear()
{
    m_list.DeleteAllItems();
    m_exceptions.clear();
    SetDlgItemText(IDC_EXCEPTIONS_PATTERN, L"");
}

void CDlgTaskExceptions::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pItem = (NMLISTVIEW*)pNMHDR;
    // The notification also comes for focus changes and for deselection; only the step from
    // unselected to selected counts.
    bool bSelected = (pItem->uNewState & LVIS_SELECTED) != 0 && (pItem->uOldState & LVIS_SELECTED) == 0;
    if (!bSelected || pItem->iItem < 0)
        return;
    SetDlgItemText(IDC_EXCEPTIONS_PATTERN, m_list.GetItemText(pItem->iItem, 0));
    CString strRegex = m_list.GetItemText(pItem->iItem, 1);
    // The kind is read back from the column's text, so this must compare with the same string
    // AppendRow writes.
    bool bYes = ::lstrcmpiW(strRegex, GetLangString(kTextYes)) == 0;
    ::CheckDlgButton(m_hWnd, IDC_EXCEPTIONS_REGEX, bYes ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CDlgTaskExceptions::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the pattern adds it; the dialog stays open.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        ::GetFocus() == ::GetDlgItem(m_hWnd, IDC_EXCEPTIONS_PATTERN)) {
        OnAdd();
        return TRUE;
    }
    return CTaskSettingsPage::PreTranslateMessage(pMsg);
}

// Replaces the task's whole list, so OnInitDialog must have run first: there the task's existing
// patterns enter m_exceptions.
void CDlgTaskExceptions::SaveTask()
{
    m_pTask->Exceptions = m_exceptions;
}
