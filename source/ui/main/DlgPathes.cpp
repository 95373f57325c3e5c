/*
 * Edits a list of folders that the caller puts into m_arrFolders and reads back after the dialog.
 * OnInitDialog shows them as rows, OnBrowse only fills the edit, and OnAdd, also reached by Enter,
 * checks the typed path before it joins the list. Row i of the list view and m_arrFolders[i] must
 * stay the same folder, so adding, removing and clearing change both. These changes go straight
 * into m_arrFolders, whichever button closes the dialog.
 */
#include "DlgPathes.h"

#include "BrowseForFolder.h"
#include "DialogKeys.h"
#include "DialogTranslation.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CDlgPathes, CDialog)
    ON_BN_CLICKED(IDC_FOLDERS_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_FOLDERS_ADD, OnAdd)
    ON_BN_CLICKED(IDC_FOLDERS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_FOLDERS_CLEAR, OnClear)
END_MESSAGE_MAP()

namespace {

// FormatMessageW allocates the buffer itself, so it is released with LocalFree once the CString
// holds its copy. If there is no text for the code, the pointer stays null and the result is
// empty.
CString SystemErrorText(DWORD dwError)
{
    wchar_t* pszText = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, 0, reinterpret_cast<wchar_t*>(&pszText), 0, nullptr);
    CString strText = pszText != nullptr ? pszText : L"";
    if (pszText != nullptr)
        ::LocalFree(pszText);
    return strText;
}

// Strips spaces only, not tabs. With two spaces before D:\A and one after it, nFirst is 2 and
// nLast is 5, so four characters are kept.
std::wstring Trimmed(const CString& str)
{
    std::wstring s = (LPCWSTR)str;
    const size_t nFirst = s.find_first_not_of(L' ');
    if (nFirst == std::wstring::npos)
        return std::wstring();
    const size_t nLast = s.find_last_not_of(L' ');
    return s.substr(nFirst, nLast - nFirst + 1);
}

}  // namespace

CDlgPathes::CDlgPathes(CWnd* pParent) : CDialog(IDD_FOLDER_LIST, pParent) {}

void CDlgPathes::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOLDERS_EDIT, m_edit);
    DDX_Control(pDX, IDC_FOLDERS_LIST, m_list);
}

BOOL CDlgPathes::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_edit and m_list; neither can be used
    // before it.
    CDialog::OnInitDialog();
    // The system's small-icon list, reached through a drive root's icon;
    // the list view shares it and never destroys it.
    SHFILEINFOW info = {};
    HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (hImages != nullptr)
        m_list.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(hImages));
    m_list.InsertColumn(0, GetLangString(20), LVCFMT_LEFT, 400);
    for (const std::wstring& strFolder : m_arrFolders)
        AddFolderItem(strFolder);
    SetWindowText(m_strCaption);
    TranslateDialog(*this);
    return TRUE;
}

BOOL CDlgPathes::PreTranslateMessage(MSG* pMsg)
{
    // Enter adds the typed folder; the dialog stays open. A focused button
    // takes Enter itself.
    if (PressFocusedButton(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnAdd();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// SHGFI_USEFILEATTRIBUTES gets a folder icon without looking at the disk, so a listed folder that
// is gone still has one. Only the row is added here; m_arrFolders is the caller's part.
void CDlgPathes::AddFolderItem(const std::wstring& strPath)
{
    SHFILEINFOW info = {};
    ::SHGetFileInfoW(strPath.c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    m_list.InsertItem(m_list.GetItemCount(), strPath.c_str(), info.iIcon);
}

void CDlgPathes::OnBrowse()
{
    wchar_t szPath[MAX_PATH] = {};
    if (BrowseForFolder(this, szPath, nullptr))
        m_edit.SetWindowText(szPath);
}

void CDlgPathes::OnAdd()
{
    CString strEdit;
    m_edit.GetWindowText(strEdit);
    std::wstring strPath = Trimmed(strEdit);
    const DWORD dwAttributes = ::GetFileAttributesW(strPath.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD dwError = ::GetLastError();
        // Only a path reported as not found is refused; another error, such as access denied, lets
        // the folder in unchecked.
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) {
            AfxMessageBox(SystemErrorText(dwError), MB_ICONERROR);
            return;
        }
    } else if ((dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // A file is not a folder: a run could never use it.
        AfxMessageBox(SystemErrorText(ERROR_DIRECTORY), MB_ICONERROR);
        return;
    }
    // Two characters are taken as a bare drive: D: alone would mean the current folder on that
    // drive, not its root.
    if (strPath.size() == 2)
        strPath += L'\\';
    for (size_t i = 0; i < m_arrFolders.size(); i++) {
        const std::wstring& strListed = m_arrFolders[i];
        // Comparing without case over the shorter length finds paths that begin alike. With
        // D:\Data listed, D:\Data\Old has a backslash at index 7 and gets text 130, while
        // D:\Database has a letter there and passes. The reverse case gets 131, and the same path
        // again just empties the edit.
        const size_t nShorter = strListed.size() < strPath.size() ? strListed.size() : strPath.size();
        if (_wcsnicmp(strListed.c_str(), strPath.c_str(), nShorter) != 0)
            continue;
        int nText = 0;
        if (strListed.size() == strPath.size()) {
            m_edit.SetWindowText(L"");
            return;
        }
        if (strListed.size() < strPath.size()) {
            if (strPath[strListed.size()] == L'\\')
                nText = 130;
        } else if (strListed[strPath.size()] == L'\\') {
            nText = 131;
        }
        if (nText == 0)
            continue;
        AfxMessageBox(GetLangString(nText), MB_ICONINFORMATION);
        m_list.SetSelectionMark((int)i);
        m_list.SetItemState((int)i, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    AddFolderItem(strPath);
    m_edit.SetWindowText(L"");
    m_arrFolders.push_back(strPath);
}

void CDlgPathes::OnRemove()
{
    // The row is the selection mark, which OnAdd also moves when it points out a conflicting
    // folder.
    const int nRow = m_list.GetSelectionMark();
    if (nRow < 0 || nRow >= (int)m_arrFolders.size()) {
        AfxMessageBox(GetLangString(81), MB_ICONINFORMATION);
        return;
    }
    m_arrFolders.erase(m_arrFolders.begin() + nRow);
    m_list.DeleteItem(nRow);
}

void CDlgPathes::OnClear()
{
    m_list.DeleteAllItems();
    m_arrFolders.clear();
}
