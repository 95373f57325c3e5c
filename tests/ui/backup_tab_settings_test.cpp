// The backup tab's Settings button: the task settings dialog titled with the
// task's name changes and stores the task on OK only, and the button is off
// while a step runs.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackupTabTestSupport.h"
#include "ProgramMessages.h"
#include "TaskSettingsIds.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::CDialogAnswerer;

// Checks the Settings button by answering the real dialog from a callback. CDialogAnswerer is set
// up before the button is pressed and hands the dialog to Rename, which finds the name field with
// MatchControl, fills it in and posts OK or Cancel. The outcome is then read twice, from the task
// in memory and from the settings file through StoredName.
struct SFindControl {
    int Id;
    HWND Found;
};

BOOL CALLBACK MatchControl(HWND hWnd, LPARAM lParam)
{
    // Enumeration stops at the first window with the wanted id; without a match Found keeps the
    // NULL it started with.
    SFindControl& find = *reinterpret_cast<SFindControl*>(lParam);
    if (::GetDlgCtrlID(hWnd) != find.Id)
        return TRUE;
    find.Found = hWnd;
    return FALSE;
}

// Types the name into the dialog's General page and presses OK or Cancel.
void Rename(HWND hDlg, const wchar_t* name, bool ok)
{
    // The name field is searched for among all descendants, since it sits on a page inside the
    // dialog and not directly on it.
    SFindControl find{IDC_GENERAL_NAME, NULL};
    ::EnumChildWindows(hDlg, MatchControl, reinterpret_cast<LPARAM>(&find));
    if (find.Found != NULL)
        ::SendMessageW(find.Found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    ::PostMessageW(hDlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
}

std::wstring StoredName(const std::wstring& settingsPath)
{
    CTaskStore reader(settingsPath);
    std::vector<std::wstring> labels;
    if (!reader.Load(labels) || reader.Tasks.size() != 1)
        return L"<none>";
    return reader.Tasks[0]->Name;
}

class BackupTabSettings : public BackupTabTest {};

TEST_F(BackupTabSettings, TheDialogChangesAndStoresTheTaskOnlyOnOk)
{
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store->Load(labels));
    // The task is stored before the tab opens, so StoredName finds one task even after Cancel.
    ASSERT_TRUE(store->InsertTask(task));
    ASSERT_NE(nullptr, Open());

    {
        CDialogAnswerer answerer(L"Settings (Backup task)", [](HWND hDlg) { Rename(hDlg, L"Not taken", false); });
        Press(ID_BACKUP_SETTINGS);
        EXPECT_TRUE(answerer.Answered());
    }
    EXPECT_EQ(L"Backup task", task.Name);
    EXPECT_EQ(L"Backup task", StoredName(store->SettingsPath()));

    {
        // The title still carries the old name because the cancelled dialog changed nothing.
        CDialogAnswerer answerer(L"Settings (Backup task)", [](HWND hDlg) { Rename(hDlg, L"Photos", true); });
        Press(ID_BACKUP_SETTINGS);
        EXPECT_TRUE(answerer.Answered());
    }
    EXPECT_EQ(L"Photos", task.Name);
    EXPECT_EQ(L"Photos", StoredName(store->SettingsPath()));
}

TEST_F(BackupTabSettings, TheButtonIsOffWhileAStepRuns)
{
    task.LeftPath = MakeFolder(L"src", {{L"a.txt", "a"}});
    task.RightPath = MakeFolder(L"dst");
    backuptabtest::CListingBackup* listing = new backuptabtest::CListingBackup;
    listing->BeforeListing = [](backuptabtest::CListingBackup& engine, const std::wstring&) -> DWORD {
        // Keeps the scan running until the second press of Process cancels it, so the button
        // checks cannot race with its end.
        engine.CancelEvent().Wait(10000);
        return 0;
    };
    ASSERT_NE(nullptr, Open(listing));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonSettings));
    Press(ID_BACKUP_PROCESS);
    ASSERT_TRUE(tab->m_bBusy);
    EXPECT_FALSE(ButtonEnabled(CFrameBackup::kButtonSettings));
    EXPECT_FALSE(ButtonEnabled(CFrameBackup::kButtonBackup));
    {
        // Pressed anyway (from a menu or a key): nothing opens.
        CDialogAnswerer answerer(L"Settings (Backup task)", [](HWND hDlg) { Rename(hDlg, L"", false); }, 500);
        Press(ID_BACKUP_SETTINGS);
        EXPECT_FALSE(answerer.Answered());
    }
    // Process acts as Stop while the scan runs, which releases the hook's wait.
    Press(ID_BACKUP_PROCESS);
    ASSERT_TRUE(backuptabtest::PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) == 1; }, 10000));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonSettings));
}

}  // namespace
