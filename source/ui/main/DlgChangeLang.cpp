/*
 * Builds a list of language names whose rows carry the language id as item data. The folder walk
 * collects names and ids into a local vector first, and the rows are added from it after the fixed
 * English row. OK takes the id from the marked row and stores it. IDOK is returned only when
 * another row was picked and the question was answered with Yes.
 */
#include "DlgChangeLang.h"

#include "DialogTranslation.h"
#include "LangStrings.h"
#include "LanguageFile.h"
#include "ProgramResourceIds.h"
#include "TaskStore.h"
#include "WalkFolder.h"

namespace {

struct SLanguageFile {
    std::wstring name;
    int32_t id;
};

// Directories, unreadable headers and empty names add no entry, yet the result is still true.
bool CollectLanguageFile(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context)
{
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    int32_t id = 0;
    std::wstring name;
    if (ReadLanguageFileHeader(path, id, name) && !name.empty())
        static_cast<std::vector<SLanguageFile>*>(context)->push_back({name, id});
    return true;
}

}  // namespace

CDlgChangeLang::CDlgChangeLang(CWnd* pParent) : CDialog(IDD_CHANGE_LANGUAGE, pParent) {}

void CDlgChangeLang::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LANGUAGE_LIST, m_list);
}

std::wstring CDlgChangeLang::LanguageFolder() const
{
    if (!m_strLanguageFolder.empty())
        return m_strLanguageFolder;
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strFolder = szPath;
    // Keeps the last backslash: "C:\App\x.exe" becomes "C:\App\". Without a backslash, npos + 1
    // wraps to 0 and the whole text is erased, which leaves a relative folder.
    strFolder.erase(strFolder.find_last_of(L'\\') + 1);
    return strFolder + L"Languages";
}

void CDlgChangeLang::AddRow(const std::wstring& strName, DWORD_PTR nId)
{
    int nRow = m_list.InsertItem(m_list.GetItemCount(), strName.c_str());
    if (nRow >= 0)
        m_list.SetItemData(nRow, nId);
}

BOOL CDlgChangeLang::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 200);
    AddRow(L"English", 1033);
    std::vector<SLanguageFile> files;
    WalkFolder(CollectLanguageFile, &files, LanguageFolder(), L"*.lng", false);
    // The cast through uint32_t stops a negative id from being sign-extended in a 64-bit
    // DWORD_PTR; OnOK narrows it back to int32_t.
    for (const SLanguageFile& file : files)
        AddRow(file.name, (DWORD_PTR)(uint32_t)file.id);

    m_list.SetFocus();
    const std::wstring strCurrent = HasLoadedTexts() ? LoadedLanguageName() : std::wstring(L"English");
    m_nCurrent = -1;
    for (int i = 0; i < m_list.GetItemCount(); i++) {
        if (std::wstring((LPCWSTR)m_list.GetItemText(i, 0)) == strCurrent) {
            m_nCurrent = i;
            m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            // OnOK reads the selection mark, which is separate from the selected state set above,
            // so both are needed.
            m_list.SetSelectionMark(i);
            break;
        }
    }
    if (TranslateDialog(*this)) {
        if (const wchar_t* pszCaption = FindLoadedText(IDD_CHANGE_LANGUAGE + kLangControlIdOffset))
            SetWindowText(pszCaption);
    }
    // The focus stays on the list.
    return FALSE;
}

void CDlgChangeLang::OnOK()
{
    const int nRow = m_list.GetSelectionMark();
    if (nRow < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    // The choice takes effect at the next start in any case.
    if (m_pStore != nullptr)
        m_pStore->SaveLanguage((int32_t)m_list.GetItemData(nRow));
    // The id has been saved by now, so answering No below still keeps the choice.
    if (nRow == m_nCurrent) {
        EndDialog(IDCANCEL);
        return;
    }
    const int nAnswer = AfxMessageBox(GetLangString(137), MB_YESNO | MB_ICONQUESTION);
    EndDialog(nAnswer == IDYES ? IDOK : IDCANCEL);
}
