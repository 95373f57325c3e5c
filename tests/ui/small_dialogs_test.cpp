// The small dialogs: New Task (both kinds), label name, label chooser,
// language chooser, options, folder list and New Group; and their pictures.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "DlgChangeLabel.h"
#include "DlgChangeLang.h"
#include "DlgNewGroup.h"
#include "DlgNewLabel.h"
#include "DlgNewTask.h"
#include "DlgOptions.h"
#include "DlgPathes.h"
#include "LangStrings.h"
#include "LinuxShell.h"
#include "MessageBoxAnswerer.h"
#include "ProgramResourceIds.h"
#include "TaskStore.h"
#include "TestSupport.h"
#include "WindowPicture.h"
#include "WineDrive.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using controlstest::PumpPending;

// ---- running a dialog ----

std::function<bool()> g_step;

// Timer procedure behind RunModal. The timer belongs to no window, so its ticks are dispatched by
// whichever message loop runs on this thread, including the one inside DoModal. A step that
// returns false is put back and tried again on the next tick; one that returns true ends the
// timer.
void CALLBACK RunStep(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // The step may open nested modal loops (message boxes) in which this
    // timer fires again: it is taken out while it runs.
    if (!g_step)
        return;
    // The copy keeps the callable alive while it runs and lets it be put back afterwards. With
    // g_step empty, a tick that arrives during the call returns at once instead of starting the
    // step a second time.
    std::function<bool()> step = g_step;
    g_step = nullptr;
    if (step())
        ::KillTimer(nullptr, idEvent);
    else
        g_step = step;
}

// Runs the dialog modally; once its window is up, act runs inside the modal
// loop (and is expected to end the dialog).
INT_PTR RunModal(CDialog& dlg, const std::function<void()>& act)
{
    // dlg is held by reference, which is enough because RunModal does not return before DoModal
    // does. Until the window is visible the step answers false, so act waits for a later tick.
    g_step = [&dlg, act] {
        if (dlg.GetSafeHwnd() == NULL || !::IsWindowVisible(dlg.GetSafeHwnd()))
            return false;
        act();
        return true;
    };
    // This has to come before DoModal, which blocks until the dialog ends. For a timer without a
    // window the system picks the id, so the returned value is the one to kill.
    UINT_PTR idTimer = ::SetTimer(nullptr, 0, 20, RunStep);
    INT_PTR nResult = dlg.DoModal();
    ::KillTimer(nullptr, idTimer);
    // If the dialog ended before act could run, the step would still be stored here with its
    // reference to dlg. Clearing it keeps a later tick from using a dialog that is gone.
    g_step = nullptr;
    return nResult;
}

// SendMessage returns only when the handler has finished, so a test can check the dialog's members
// on the next line.
void Press(CDialog& dlg, int nId) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }

// The control must exist in the dialog: the pointer from GetDlgItem is used without a check. For a
// combo box this reads its edit part.
CString ItemText(CWnd& dlg, int nId)
{
    CString str;
    dlg.GetDlgItem(nId)->GetWindowText(str);
    return str;
}

// On a combo box this changes only the text of the edit part and picks no list row, so it stands
// for typing, even when the text equals a listed entry.
void SetText(CWnd& dlg, int nId, const wchar_t* psz) { dlg.GetDlgItem(nId)->SetWindowText(psz); }

// The dialog with its controls, into build/pictures/ui/<name>.
void WriteDialogPicture(CWnd& wnd, const wchar_t* pszName)
{
    // EXPECT rather than ASSERT: a picture that cannot be written fails the test but lets the
    // remaining steps run, which matters inside RunModal, where act must still end the dialog.
    EXPECT_TRUE(uitest::WriteWindowPicture(wnd.GetSafeHwnd(), pszName)) << pszName;
}

// A dialog created modeless (and hidden: the templates are not visible), so
// that a test can call its handlers directly; destroyed at the end.
template <class TDialog>
struct Modeless : TDialog {
    // The handle is null when Create failed or was not called, and then there is nothing to
    // destroy. The explicit this-> is needed because the base class depends on the template
    // parameter.
    ~Modeless() override
    {
        if (this->GetSafeHwnd() != NULL)
            this->DestroyWindow();
    }
};

class SmallDialogs : public ::testing::Test {
protected:
    // Loaded texts are shared by the whole process. Without this, German texts added by one test
    // would show up in later tests that expect the English captions. The fixtures derived from
    // this class inherit it.
    void TearDown() override { FreeLanguageTable(); }
};

// ---- New Task ----

struct NewTaskCase {
    bool bSync;
    // False leaves the radio button that the dialog preselects.
    bool bSecondRadio;
    const wchar_t* pszTypedLabel;  // null: keep what the caller gave
    const wchar_t* pszExpectedLabel;
    // The value does not follow the position of the button in the same way for both kinds: in the
    // sync dialog the first button gives 1 and the second 0, in the backup dialog the first gives
    // 0 and the second 1.
    int nExpectedChoice;
};

TEST_F(SmallDialogs, NewTaskDialogsHandBackNameKindAndLabel)
{
    // Deliberately out of alphabetical order: Archive comes last here and is expected at index 0
    // of the combo.
    const std::vector<std::wstring> labels = {L"Work", L"Home", L"Archive"};
    const NewTaskCase cases[] = {
        {true, false, nullptr, L"Home", 1},       // two-way
        {true, true, L"", L"N/A", 0},             // one-way, empty label
        {true, false, L"Travel", L"Travel", 1},   // a typed new label is kept
        {false, false, nullptr, L"Home", 0},      // normal backup
        {false, true, L"", L"N/A", 1},            // ZIP
    };
    for (const NewTaskCase& c : cases) {
        // Both objects are built for every case, but only the chosen one gets a window. The
        // destructor of the other finds a null handle.
        Modeless<CDlgNewTaskSync> sync;
        Modeless<CDlgNewTaskBackup> backup;
        // One operand needs the cast because the two dialog types have no common type for the
        // conditional operator; the other then converts to the base by itself.
        CDlgNewTaskBase& dlg = c.bSync ? static_cast<CDlgNewTaskBase&>(sync) : backup;
        // The members are filled before Create, as the checks right after it expect them in the
        // controls already. The dialog gets a pointer to the labels, so the vector has to outlive
        // it.
        dlg.m_pLabels = &labels;
        dlg.m_strLabel = L"Home";
        dlg.m_strName = L"Photos";
        ASSERT_TRUE(dlg.Create(c.bSync ? IDD_NEW_TASK_SYNC : IDD_NEW_TASK_BACKUP, nullptr));
        EXPECT_EQ(BST_CHECKED, dlg.m_firstRadio.GetCheck()) << "the first kind is preselected";
        EXPECT_EQ(3, dlg.m_labelCombo.GetCount());
        CString strFirst;
        dlg.m_labelCombo.GetLBText(0, strFirst);
        EXPECT_EQ(CString(L"Archive"), strFirst) << "the combo sorts";
        EXPECT_EQ(CString(L"Home"), ItemText(dlg, IDC_NEW_TASK_LABELS));
        EXPECT_EQ(CString(L"Photos"), ItemText(dlg, IDC_NEW_TASK_NAME));
        if (c.bSecondRadio) {
            const int nFirst = c.bSync ? IDC_NEW_TASK_TWO_WAY : IDC_NEW_TASK_NORMAL;
            // Relies on the two radio buttons having consecutive ids. The call sets the check
            // marks without a click, so the choice has to be right without any click handler
            // having run.
            dlg.CheckRadioButton(nFirst, nFirst + 1, nFirst + 1);
        }
        // Null and empty differ here: null leaves the preset Home in the combo, while an empty
        // string clears it and leads to N/A.
        if (c.pszTypedLabel != nullptr)
            SetText(dlg, IDC_NEW_TASK_LABELS, c.pszTypedLabel);
        SetText(dlg, IDC_NEW_TASK_NAME, L"");
        Press(dlg, IDOK);
        EXPECT_EQ(CString(c.pszExpectedLabel), dlg.m_strLabel);
        EXPECT_EQ(c.nExpectedChoice, dlg.m_nChoice);
        EXPECT_TRUE(dlg.m_strName.IsEmpty()) << "an empty name is taken as typed";
    }
}

TEST_F(SmallDialogs, NewTaskDialogsTranslateWithALanguageFile)
{
    // The table has to be filled before the dialog is created. 136 replaces the caption and 138
    // the text for an empty label; the text of a control is stored under its id plus
    // kLangControlIdOffset.
    AddLoadedText(136, L"Neue Aufgabe");
    AddLoadedText(138, L"k. A.");
    AddLoadedText(IDC_NEW_TASK_TWO_WAY + kLangControlIdOffset, L"Zweiweg");
    Modeless<CDlgNewTaskSync> dlg;
    ASSERT_TRUE(dlg.Create(IDD_NEW_TASK_SYNC, nullptr));
    CString strCaption;
    dlg.GetWindowText(strCaption);
    EXPECT_EQ(CString(L"Neue Aufgabe"), strCaption);
    EXPECT_EQ(CString(L"Zweiweg"), ItemText(dlg, IDC_NEW_TASK_TWO_WAY));
    // No text was loaded for this control, so it keeps its English one.
    EXPECT_EQ(CString(L"One-Way Synchronization"), ItemText(dlg, IDC_NEW_TASK_ONE_WAY));
    // m_strLabel was left empty, so OK yields the loaded text in place of N/A.
    Press(dlg, IDOK);
    EXPECT_EQ(CString(L"k. A."), dlg.m_strLabel);
}

// ---- labels ----

TEST_F(SmallDialogs, LabelNameDialogCaptionsAndSelection)
{
    {
        Modeless<CDlgNewLabel> dlg;
        ASSERT_TRUE(dlg.Create(IDD_LABEL_NAME, nullptr));
        CString strCaption;
        dlg.GetWindowText(strCaption);
        EXPECT_EQ(CString(L"New Label"), strCaption);
    }
    {
        Modeless<CDlgNewLabel> dlg;
        dlg.m_strName = L"Work";
        dlg.m_strEditCaption = L"Edit Label";
        ASSERT_TRUE(dlg.Create(IDD_LABEL_NAME, nullptr));
        CString strCaption;
        dlg.GetWindowText(strCaption);
        EXPECT_EQ(CString(L"Edit Label"), strCaption);
        // EM_GETSEL packs the start of the selection into the low word and its end into the high
        // word. For the four letters of Work that is 0 and 4.
        DWORD dwSel = (DWORD)dlg.m_edit.SendMessage(EM_GETSEL);
        EXPECT_EQ(0u, LOWORD(dwSel));
        EXPECT_EQ(4u, HIWORD(dwSel)) << "the whole name is selected";
        SetText(dlg, IDC_LABEL_NAME, L"Office");
        Press(dlg, IDOK);
        EXPECT_EQ(CString(L"Office"), dlg.m_strName);
    }
    // With these texts loaded the caption depends on the name alone, as m_strEditCaption stays
    // unset below: a preset name gives text 173, an empty one text 177.
    AddLoadedText(173, L"Etikett bearbeiten");
    AddLoadedText(177, L"Neues Etikett");
    for (bool bEditing : {false, true}) {
        Modeless<CDlgNewLabel> dlg;
        dlg.m_strName = bEditing ? L"Work" : L"";
        ASSERT_TRUE(dlg.Create(IDD_LABEL_NAME, nullptr));
        CString strCaption;
        dlg.GetWindowText(strCaption);
        EXPECT_EQ(CString(bEditing ? L"Etikett bearbeiten" : L"Neues Etikett"), strCaption);
    }
}

TEST_F(SmallDialogs, LabelChooserTakesAListedOrATypedLabel)
{
    const std::vector<std::wstring> labels = {L"Work", L"Home"};
    // Home is in the list and Garden is not; both replace the preset Work through the edit part
    // and must come back unchanged.
    for (const wchar_t* pszTyped : {L"Home", L"Garden"}) {
        Modeless<CDlgChangeLabel> dlg;
        dlg.m_pLabels = &labels;
        dlg.m_strLabel = L"Work";
        ASSERT_TRUE(dlg.Create(IDD_CHANGE_LABEL, nullptr));
        EXPECT_EQ(2, dlg.m_combo.GetCount());
        EXPECT_EQ(CString(L"Work"), ItemText(dlg, IDC_CHANGE_LABEL_COMBO));
        SetText(dlg, IDC_CHANGE_LABEL_COMBO, pszTyped);
        Press(dlg, IDOK);
        EXPECT_EQ(CString(pszTyped), dlg.m_strLabel);
    }
}

// ---- options and New Group ----

TEST_F(SmallDialogs, OptionsExchangeTheFourBoxes)
{
    Modeless<CDlgOptions> dlg;
    // The values are chosen so that the four boxes go through all four outcomes: autostart goes
    // from 1 to 0, balloons from 0 to 1, the tray icon stays 0 and minimizing to the tray stays 1.
    // A mix-up between two boxes would show.
    dlg.m_bAutoStart = 1;
    dlg.m_bTrayIcon = 0;
    dlg.m_bMinToTray = 1;
    dlg.m_bShowBalloon = 0;
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS, nullptr));
    EXPECT_EQ(BST_CHECKED, (int)::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_OPTIONS_AUTOSTART));
    EXPECT_EQ(BST_CHECKED, (int)::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_OPTIONS_MIN_TO_TRAY));
    EXPECT_EQ(BST_UNCHECKED, (int)::IsDlgButtonChecked(dlg.GetSafeHwnd(), IDC_OPTIONS_BALLOONS));
    ::CheckDlgButton(dlg.GetSafeHwnd(), IDC_OPTIONS_AUTOSTART, BST_UNCHECKED);
    ::CheckDlgButton(dlg.GetSafeHwnd(), IDC_OPTIONS_BALLOONS, BST_CHECKED);
    Press(dlg, IDOK);
    EXPECT_EQ(0, dlg.m_bAutoStart);
    EXPECT_EQ(0, dlg.m_bTrayIcon);
    EXPECT_EQ(1, dlg.m_bMinToTray);
    EXPECT_EQ(1, dlg.m_bShowBalloon);
}

TEST_F(SmallDialogs, NewGroupHandsBackItsName)
{
    Modeless<CDlgNewGroup> dlg;
    ASSERT_TRUE(dlg.Create(IDD_NEW_GROUP, nullptr));
    EXPECT_EQ(CString(L"Group Name:"), ItemText(dlg, IDC_NEW_GROUP_LABEL));
    SetText(dlg, IDC_NEW_GROUP_NAME, L"Team");
    Press(dlg, IDOK);
    EXPECT_EQ(CString(L"Team"), dlg.m_strName);
}

// ---- folder list ----

class FolderList : public SmallDialogs {
protected:
    qlmtest::TempDir m_temp;
    std::wstring m_data, m_photos;

    void SetUp() override
    {
        // The outer folder has to be created first, since CreateDirectoryW makes only the last
        // part of a path.
        m_data = m_temp / L"Data";
        m_photos = m_data + L"\\photos";
        ::CreateDirectoryW(m_data.c_str(), nullptr);
        ::CreateDirectoryW(m_photos.c_str(), nullptr);
    }
    // Together with Lower this spells an existing folder in another case, so the tests show that
    // listed and typed folders are compared without regard to case.
    static std::wstring Upper(std::wstring s)
    {
        for (wchar_t& ch : s)
            ch = towupper(ch);
        return s;
    }
    static std::wstring Lower(std::wstring s)
    {
        for (wchar_t& ch : s)
            ch = towlower(ch);
        return s;
    }
};

TEST_F(FolderList, ParentsSubfoldersAndDuplicatesAreRefused)
{
    struct Case {
        std::wstring listed;
        std::wstring added;
        const wchar_t* pszMessage;  // null: no box
        bool bAdded;
    };
    const Case cases[] = {
        {m_data, Lower(m_photos), L"A parent folder is already in the list", false},
        {Lower(m_photos), m_data, L"A subfolder is already in the list", false},
        {m_data, Upper(m_data), nullptr, false},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const Case& c = cases[i];
        Modeless<CDlgPathes> dlg;
        dlg.m_arrFolders = {L"C:\\", c.listed};
        dlg.m_strCaption = L"Sources";
        ASSERT_TRUE(dlg.Create(IDD_FOLDER_LIST, nullptr));
        EXPECT_EQ(2, dlg.m_list.GetItemCount());
        dlg.m_edit.SetWindowText(c.added.c_str());
        // Created anew for each case, so Count covers only the boxes of this one OnAdd. The
        // duplicate case opens no box and leaves the answer unused.
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        dlg.OnAdd();
        EXPECT_EQ(2u, dlg.m_arrFolders.size()) << i;
        if (c.pszMessage != nullptr) {
            ASSERT_EQ(1u, answerer.Count()) << i;
            EXPECT_EQ(c.pszMessage, answerer.Box(0).text);
            EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(0).icon);
            EXPECT_EQ(1, dlg.m_list.GetSelectionMark()) << "the listed row is selected";
            EXPECT_NE(0u, dlg.m_list.GetItemState(1, LVIS_SELECTED));
            EXPECT_EQ(CString(c.added.c_str()), ItemText(dlg, IDC_FOLDERS_EDIT)) << "kept for correcting";
        } else {
            EXPECT_EQ(0u, answerer.Count()) << i;
            EXPECT_TRUE(ItemText(dlg, IDC_FOLDERS_EDIT).IsEmpty()) << "a listed folder only empties the edit";
        }
    }
}

TEST_F(FolderList, MissingPathsAndFilesAreRefusedWithTheSystemsText)
{
    const std::wstring strFile = m_temp / L"notes.txt";
    // The file must really exist, so that its refusal comes from its being no folder and not from
    // a missing path.
    ASSERT_TRUE(qlmtest::WriteFileBytes(strFile, "x"));
    Modeless<CDlgPathes> dlg;
    ASSERT_TRUE(dlg.Create(IDD_FOLDER_LIST, nullptr));
    for (const std::wstring& strPath : {m_temp / L"missing", strFile}) {
        dlg.m_edit.SetWindowText(strPath.c_str());
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        dlg.OnAdd();
        ASSERT_EQ(1u, answerer.Count());
        // Only checked for not being empty, because the system's wording depends on its version
        // and language.
        EXPECT_FALSE(answerer.Box(0).text.empty());
        EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
        EXPECT_TRUE(dlg.m_arrFolders.empty()) << "a file is not a folder";
    }
}

TEST_F(FolderList, EnterAddsAndNeverCloses)
{
    Modeless<CDlgPathes> dlg;
    dlg.m_arrFolders = {m_photos};
    ASSERT_TRUE(dlg.Create(IDD_FOLDER_LIST, nullptr));
    // The blanks around the path must be ignored for the folder to be recognized as the parent of
    // the listed one.
    dlg.m_edit.SetWindowText((L"  " + m_temp.Path() + L"  ").c_str());
    MSG msg = {};
    // No message loop feeds this modeless dialog, so the key press is built by hand, aimed at the
    // edit, and passed straight to PreTranslateMessage. The same message serves for both presses.
    msg.hwnd = dlg.m_edit.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    {
        // The listed photos lie below the typed folder.
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        // The call goes through CWnd, where the function is public, and is still dispatched
        // virtually. True means that the key was consumed and does not go on to a default button.
        EXPECT_TRUE(static_cast<CWnd&>(dlg).PreTranslateMessage(&msg));
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(L"A subfolder is already in the list", answerer.Box(0).text);
    }
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    EXPECT_EQ(1u, dlg.m_arrFolders.size());

    dlg.m_edit.SetWindowText(L"C:");
    qlmtest::MessageBoxAnswerer answerer({});
    EXPECT_TRUE(static_cast<CWnd&>(dlg).PreTranslateMessage(&msg));
    // An ASSERT, because the next line reads index 1, which does not exist if the folder was
    // refused.
    ASSERT_EQ(2u, dlg.m_arrFolders.size());
    EXPECT_EQ(L"C:\\", dlg.m_arrFolders[1]) << "a drive gets its backslash";
    EXPECT_EQ(2, dlg.m_list.GetItemCount());
    EXPECT_TRUE(ItemText(dlg, IDC_FOLDERS_EDIT).IsEmpty());
    EXPECT_EQ(0u, answerer.Count());
}

TEST_F(FolderList, RemoveAndClear)
{
    Modeless<CDlgPathes> dlg;
    dlg.m_arrFolders = {L"C:\\", m_data};
    ASSERT_TRUE(dlg.Create(IDD_FOLDER_LIST, nullptr));
    {
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        // The fresh list has no selection mark yet, so this must end in the message and leave both
        // folders in place.
        dlg.OnRemove();
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(L"Nothing selected", answerer.Box(0).text);
    }
    // Setting the mark alone, without the selected state, is enough for OnRemove to find its row.
    dlg.m_list.SetSelectionMark(0);
    dlg.OnRemove();
    ASSERT_EQ(1u, dlg.m_arrFolders.size());
    EXPECT_EQ(m_data, dlg.m_arrFolders[0]);
    EXPECT_EQ(1, dlg.m_list.GetItemCount());
    dlg.OnClear();
    EXPECT_TRUE(dlg.m_arrFolders.empty());
    EXPECT_EQ(0, dlg.m_list.GetItemCount());
}

// ---- language chooser ----

class LanguageChooser : public SmallDialogs {
protected:
    qlmtest::TempDir m_temp;
    std::wstring m_folder;

    void SetUp() override
    {
        m_folder = m_temp / L"Languages";
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        // Starts with a UTF-8 byte order mark, unlike the other files, so both forms have to be
        // read and the mark must not hide the first line.
        qlmtest::WriteFileBytes(m_folder + L"\\deutsch.lng", "\xEF\xBB\xBF#ID=1031\n#LanguageName=Deutsch\n5=Optionen\n");
        // The literal is split because the a that follows is a hexadecimal digit and would
        // otherwise be read as part of the escape before it.
        qlmtest::WriteFileBytes(m_folder + L"\\francais.lng", "#ID=1036\n#LanguageName=Fran\xC3\xA7" "ais\n");
        // Has an id but no language name, so it must not appear among the rows.
        qlmtest::WriteFileBytes(m_folder + L"\\nameless.lng", "#ID=1040\n7=Info\n");
        // Written last but first by name, so the order of the rows cannot come from the order of
        // creation.
        qlmtest::WriteFileBytes(m_folder + L"\\afrikaans.lng", "#ID=1078\n#LanguageName=Afrikaans\n");
    }
    std::vector<std::wstring> Rows(CDlgChangeLang& dlg)
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < dlg.m_list.GetItemCount(); i++)
            rows.push_back((LPCWSTR)dlg.m_list.GetItemText(i, 0));
        return rows;
    }
};

TEST_F(LanguageChooser, ListsEnglishAndTheNamedFilesSorted)
{
    Modeless<CDlgChangeLang> dlg;
    dlg.m_strLanguageFolder = m_folder;
    ASSERT_TRUE(dlg.Create(IDD_CHANGE_LANGUAGE, nullptr));
    EXPECT_EQ((std::vector<std::wstring>{L"Afrikaans", L"Deutsch", L"English", L"Fran\u00E7ais"}), Rows(dlg));
    EXPECT_EQ(2, dlg.m_nCurrent) << "English while no language file is loaded";
    // The item data of a row is its language id: the ID line of the file for Deutsch in row 1, and
    // 1033 for English, which has no file in this folder.
    EXPECT_EQ(1033u, dlg.m_list.GetItemData(2));
    EXPECT_EQ(1031u, dlg.m_list.GetItemData(1));
    EXPECT_EQ(2, dlg.m_list.GetSelectionMark());
}

TEST_F(LanguageChooser, TheCurrentLanguageEndsWithoutAQuestion)
{
    const std::wstring strSettings = m_temp / L"settings.dat";
    CTaskStore store(strSettings);
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    Modeless<CDlgChangeLang> dlg;
    dlg.m_strLanguageFolder = m_folder;
    dlg.m_pStore = &store;
    // A loaded text together with the language name makes Deutsch the current language, so row 1
    // is preselected and OK changes nothing. The id must still reach the store, although no
    // question is asked.
    AddLoadedText(5, L"Optionen");
    SetLoadedLanguageName(L"Deutsch");
    ASSERT_TRUE(dlg.Create(IDD_CHANGE_LANGUAGE, nullptr));
    EXPECT_EQ(1, dlg.m_nCurrent);
    qlmtest::MessageBoxAnswerer answerer({});
    Press(dlg, IDOK);
    EXPECT_EQ(0u, answerer.Count());
    EXPECT_EQ(1031, store.Lang);
}

TEST_F(LanguageChooser, AnotherLanguageAsksToRestartAndIsStored)
{
    const std::wstring strSettings = m_temp / L"settings.dat";
    CTaskStore store(strSettings);
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    // Not a Modeless one: RunModal calls DoModal, which creates the window itself.
    CDlgChangeLang dlg;
    dlg.m_strLanguageFolder = m_folder;
    dlg.m_pStore = &store;
    // Has to be in place before the modal loop starts, since the question opens inside the Press
    // call below.
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    INT_PTR nResult = RunModal(dlg, [&dlg] {
        WriteDialogPicture(dlg, L"change-language.png");
        // Both the selected state and the selection mark are set, as a click would do. Row 1 is
        // Deutsch while English is current, which is what brings up the question.
        dlg.m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dlg.m_list.SetSelectionMark(1);
        Press(dlg, IDOK);
    });
    EXPECT_EQ(IDOK, nResult) << "Yes: the caller restarts";
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Changes will be applied after Quillmere is restarted, restart now?", answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONQUESTION, answerer.Box(0).icon);
    // Read back from outside with Python's sqlite3.
    const std::string strUnix = qlmtest::UnixPathOf(strSettings);
    ASSERT_FALSE(strUnix.empty());
    std::string strOut;
    // The query passes through three levels of quoting: the C++ literal, the shell's double quotes
    // and the Python string. The path is handed over as an argument instead, so its characters
    // cannot disturb the script. A missing row makes the script fail on the index.
    ASSERT_TRUE(qlmtest::RunLinuxShell(
        "python3 -c \"import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("
        "\\\"select aq from e where z='Lang'\\\").fetchone()[0])\" " +
            qlmtest::ShellQuote(strUnix),
        &strOut));
    // Cuts the line end that print adds; without one, find_first_of gives npos and the whole
    // output is compared.
    EXPECT_EQ("1031", strOut.substr(0, strOut.find_first_of("\r\n")));
}

// ---- pictures ----

TEST_F(SmallDialogs, Pictures)
{
    const std::vector<std::wstring> labels = {L"Work", L"Home"};
    {
        // Each dialog has a block of its own, so its window is destroyed before the next one is
        // created.
        Modeless<CDlgNewTaskSync> dlg;
        dlg.m_pLabels = &labels;
        dlg.m_strLabel = L"Home";
        ASSERT_TRUE(dlg.Create(IDD_NEW_TASK_SYNC, nullptr));
        WriteDialogPicture(dlg, L"new-task-sync.png");
    }
    {
        Modeless<CDlgNewTaskBackup> dlg;
        dlg.m_pLabels = &labels;
        ASSERT_TRUE(dlg.Create(IDD_NEW_TASK_BACKUP, nullptr));
        WriteDialogPicture(dlg, L"new-task-backup.png");
    }
    {
        Modeless<CDlgNewLabel> dlg;
        ASSERT_TRUE(dlg.Create(IDD_LABEL_NAME, nullptr));
        WriteDialogPicture(dlg, L"new-label.png");
    }
    {
        Modeless<CDlgChangeLabel> dlg;
        dlg.m_pLabels = &labels;
        dlg.m_strLabel = L"Work";
        ASSERT_TRUE(dlg.Create(IDD_CHANGE_LABEL, nullptr));
        WriteDialogPicture(dlg, L"change-label.png");
    }
    {
        Modeless<CDlgOptions> dlg;
        dlg.m_bTrayIcon = 1;
        ASSERT_TRUE(dlg.Create(IDD_OPTIONS, nullptr));
        WriteDialogPicture(dlg, L"options.png");
    }
    {
        Modeless<CDlgPathes> dlg;
        // These two could not be entered through OnAdd, which refuses a folder below a listed one;
        // set directly, they give the picture two rows.
        dlg.m_arrFolders = {L"C:\\", L"C:\\windows"};
        dlg.m_strCaption = L"Sources";
        ASSERT_TRUE(dlg.Create(IDD_FOLDER_LIST, nullptr));
        WriteDialogPicture(dlg, L"folder-list.png");
    }
    {
        Modeless<CDlgNewGroup> dlg;
        ASSERT_TRUE(dlg.Create(IDD_NEW_GROUP, nullptr));
        WriteDialogPicture(dlg, L"new-group.png");
    }
}

}  // namespace
