// The backup tab's folder lists: the texts of its path bars split into
// sources and destinations, the text of a list, the task taking a changed
// bar, and the recent lists keeping the texts just used.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackupTabTestSupport.h"
#include "FrameBackupFolderList.h"
#include "ProgramResourceIds.h"
#include "RecentPathList.h"

namespace {

using backuptabtest::BackupTabTest;
using Folders = std::vector<std::wstring>;

// Checks how folder texts are split, joined and remembered, first on the plain functions and then
// through an open tab. The split cases serve both: the function test passes the trim kind itself,
// while the tab test puts the same text into both bars and reads them back. The later tests follow
// a changed text from a bar or the folder dialog into the task, the recent lists and the settings
// file. The last ones look at the bars themselves, disabled while busy and sized with the tab.
struct SSplitCase {
    const wchar_t* Text;
    Folders Sources;       // the text in the source bar
    Folders Destinations;  // the same text in the destination bar
};

// A text of blanks only gives no folder at all, but an empty piece beside a bar counts as one: "a
// || b" gives three entries with an empty one in the middle.
const SSplitCase kSplitCases[] = {
    {L"", {}, {}},
    {L"   ", {}, {}},
    {L"C:\\a", {L"C:\\a"}, {L"C:\\a"}},
    {L"C:\\a | D:\\b", {L"C:\\a", L"D:\\b"}, {L"C:\\a", L"D:\\b"}},
    {L"a|b", {L"a", L"b"}, {L"a", L"b"}},
    // A list ending with a bar has an empty folder at its end.
    {L"a | b |", {L"a", L"b", L""}, {L"a", L"b", L""}},
    {L"a || b", {L"a", L"", L"b"}, {L"a", L"", L"b"}},
    // Sources lose every kind of white space, destinations only blanks;
    // after the last bar both lose blanks only.
    {L"D:\\x\t", {L"D:\\x"}, {L"D:\\x\t"}},
    {L"\ta\t | b\t", {L"a", L"b\t"}, {L"\ta\t", L"b\t"}},
    {L"  spaced name  |  other  ", {L"spaced name", L"other"}, {L"spaced name", L"other"}},
};

TEST(BackupFolderList, SplitsSourcesAndDestinations)
{
    for (const SSplitCase& c : kSplitCases) {
        EXPECT_EQ(c.Sources, SplitFolderList(c.Text, EFolderTrim::kWhiteSpace)) << c.Text;
        EXPECT_EQ(c.Destinations, SplitFolderList(c.Text, EFolderTrim::kBlanks)) << c.Text;
    }
}

TEST(BackupFolderList, JoinsWithSpacedBars)
{
    EXPECT_EQ(L"", JoinFolderList({}));
    EXPECT_EQ(L"C:\\a", JoinFolderList({L"C:\\a"}));
    EXPECT_EQ(L"C:\\a | D:\\b | E:\\", JoinFolderList({L"C:\\a", L"D:\\b", L"E:\\"}));
}

struct SRecentCase {
    const char* Name;
    Folders Before;
    const wchar_t* Used;
    Folders After;
};

// Numbered(6, 19) gives C:\old6 to C:\old24; a lower number stands for an older entry.
Folders Numbered(int from, int count)
{
    Folders folders;
    for (int i = from; i < from + count; ++i)
        folders.push_back(L"C:\\old" + std::to_wstring(i));
    return folders;
}

// The list is taken by value, so the caller's own list stays as it was.
Folders Plus(Folders folders, const std::wstring& last)
{
    folders.push_back(last);
    return folders;
}

TEST(RecentPathList, KeepsThePathJustUsed)
{
    // The list holds 20 entries at most, oldest first. With 25 held, old0 to old5 go, the 19 from
    // old6 to old24 stay and the new path makes 20. A path already known in another letter case
    // changes nothing: neither its spelling nor its place.
    const SRecentCase cases[] = {
        {"empty list", {}, L"C:\\new", {L"C:\\new"}},
        {"appended last", {L"C:\\a"}, L"C:\\new", {L"C:\\a", L"C:\\new"}},
        {"known in other case", {L"C:\\New", L"C:\\b"}, L"c:\\NEW", {L"C:\\New", L"C:\\b"}},
        {"nineteen", Numbered(0, 19), L"C:\\new", Plus(Numbered(0, 19), L"C:\\new")},
        {"full: the oldest goes", Numbered(0, 20), L"C:\\new", Plus(Numbered(1, 19), L"C:\\new")},
        {"over full: cut to 20", Numbered(0, 25), L"C:\\new", Plus(Numbered(6, 19), L"C:\\new")},
    };
    for (const SRecentCase& c : cases) {
        Folders list = c.Before;
        AddRecentPath(list, c.Used);
        EXPECT_EQ(c.After, list) << c.Name;
    }
}

class BackupTabFolders : public BackupTabTest {};

TEST_F(BackupTabFolders, ReadsBothBarsIntoTheFolderLists)
{
    ASSERT_NE(nullptr, Open());
    for (const SSplitCase& c : kSplitCases) {
        tab->m_dlgLeftPath.SetPath(c.Text);
        tab->m_dlgRightPath.SetPath(c.Text);
        tab->ReadSourcePaths();
        EXPECT_EQ(c.Sources, tab->m_sourceList) << c.Text;
        EXPECT_EQ(c.Destinations, tab->m_destList) << c.Text;
        // The two text members keep the bar's text as typed, blanks and tabs included; only the
        // lists are trimmed.
        EXPECT_EQ(c.Text, tab->m_strSourceText);
        EXPECT_EQ(c.Text, tab->m_strDestText);
    }
}

TEST_F(BackupTabFolders, ABarReportingAChangeGivesTheTaskItsText)
{
    task.LeftPath = L"C:\\one";
    task.RightPath = L"D:\\two";
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(CString(L"C:\\one"), tab->m_dlgLeftPath.m_path);
    EXPECT_EQ(CString(L"D:\\two"), tab->m_dlgRightPath.m_path);

    tab->m_dlgLeftPath.SetPath(L"C:\\one | C:\\three");
    // The test sends the notice itself, with the bar's ID in wParam. Each notice may change only
    // its own side of the task, which is why the other path is checked as well.
    tab->SendMessage(WM_PATH_BAR_CHANGED, ID_BACKUP_SOURCE_PATH, 0);
    EXPECT_EQ(L"C:\\one | C:\\three", task.LeftPath);
    EXPECT_EQ(L"D:\\two", task.RightPath);

    tab->m_dlgRightPath.SetPath(L"E:\\four");
    tab->SendMessage(WM_PATH_BAR_CHANGED, ID_BACKUP_DEST_PATH, 0);
    EXPECT_EQ(L"E:\\four", task.RightPath);
    EXPECT_EQ(L"C:\\one | C:\\three", task.LeftPath);
}

TEST_F(BackupTabFolders, AScanKeepsItsTextsInFullRecentLists)
{
    const std::wstring source = MakeFolder(L"src", {{L"f.txt", "f"}});
    const std::wstring dest = MakeFolder(L"dst");
    task.LeftPath = source;
    task.RightPath = dest;
    // Both lists start with 20 entries. The first lacks the source, so old0 has to make room for
    // it; the second already ends with the destination and must come out the same.
    store->RecentBackup1 = Numbered(0, 20);
    store->RecentBackup2 = Plus(Numbered(0, 19), dest);
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());

    EXPECT_EQ(Plus(Numbered(1, 19), source), store->RecentBackup1);
    // A text the list holds already is not added again.
    EXPECT_EQ(Plus(Numbered(0, 19), dest), store->RecentBackup2);
}

TEST_F(BackupTabFolders, WhileBusyThePathBarsAreDisabled)
{
    ASSERT_NE(nullptr, Open());
    // Records what the tab's update handler asks for instead of passing it to a control, since
    // this object has none attached.
    struct SState : CCmdUI {
        BOOL Enabled = TRUE;
        void Enable(BOOL bOn = TRUE) override { Enabled = bOn; }
    };
    for (bool busy : {false, true}) {
        tab->m_bBusy = busy;
        for (UINT id : {ID_BACKUP_SOURCE_PATH, ID_BACKUP_DEST_PATH}) {
            SState ui;
            ui.m_nID = id;
            // FALSE keeps MFC from disabling a command that has no handler, so a disabled state
            // can only come from the tab's own handler.
            ui.DoUpdate(tab, FALSE);
            EXPECT_EQ(!busy, ui.Enabled != FALSE) << id;
        }
    }
    // The loop ends with the flag set although no run is going on, so it is cleared before the tab
    // is taken down.
    tab->m_bBusy = false;
}

// The task as the settings file holds it, read by a store of its own.
std::wstring StoredLeftPath(const std::wstring& settingsPath)
{
    // A second store reads the file afresh, so the tests compare what was saved and not what the
    // first store has in memory.
    CTaskStore reader(settingsPath);
    std::vector<std::wstring> labels;
    // Any number of tasks other than one gives a text that matches no path, and the comparison in
    // the test fails.
    if (!reader.Load(labels) || reader.Tasks.size() != 1)
        return L"<none>";
    return reader.Tasks[0]->LeftPath;
}

// Adds the folder to the list dialog's list and presses OK, or Cancel.
void AnswerFolderList(HWND hDlg, const std::wstring& folder, bool ok)
{
    ::SendMessageW(::GetDlgItem(hDlg, IDC_FOLDERS_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FOLDERS_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_FOLDERS_ADD)));
    ::PostMessageW(hDlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
}

TEST_F(BackupTabFolders, BrowsingTheSourcesChangesTheListOnlyOnOk)
{
    const std::wstring one = MakeFolder(L"one");
    const std::wstring two = MakeFolder(L"two");
    task.LeftPath = one;
    task.RightPath = MakeFolder(L"dst");
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store->Load(labels));
    // The task has to be in the store for its path to be found in the settings file later.
    ASSERT_TRUE(store->InsertTask(task));
    ASSERT_NE(nullptr, Open());

    {
        // Installed before the press, as the dialog opens during it. The answer adds the second
        // folder and then cancels, so there is a real change to throw away.
        backuptabtest::CDialogAnswerer answerer(L"Choose Source Folders:",
                                                [&](HWND hDlg) { AnswerFolderList(hDlg, two, false); });
        Press(ID_BACKUP_SOURCE_BROWSE);
        EXPECT_TRUE(answerer.Answered());
    }
    // After Cancel, the bar, the task and the saved file must all still have the single folder.
    EXPECT_EQ(CString(one.c_str()), tab->m_dlgLeftPath.m_path);
    EXPECT_EQ(one, task.LeftPath);
    EXPECT_EQ(one, StoredLeftPath(store->SettingsPath()));

    {
        backuptabtest::CDialogAnswerer answerer(L"Choose Source Folders:",
                                                [&](HWND hDlg) { AnswerFolderList(hDlg, two, true); });
        Press(ID_BACKUP_SOURCE_BROWSE);
        EXPECT_TRUE(answerer.Answered());
    }
    // The dialog starts from the folder in the bar and the added one goes to the end, so the
    // joined text is the first folder, a spaced bar and the second.
    const std::wstring both = one + L" | " + two;
    EXPECT_EQ(CString(both.c_str()), tab->m_dlgLeftPath.m_path);
    EXPECT_EQ(both, task.LeftPath);
    EXPECT_EQ(both, StoredLeftPath(store->SettingsPath()));
}

TEST_F(BackupTabFolders, BrowsingTheDestinationsGivesTheTaskItsRightPath)
{
    const std::wstring one = MakeFolder(L"one");
    const std::wstring two = MakeFolder(L"two");
    task.RightPath = one;
    ASSERT_NE(nullptr, Open());
    backuptabtest::CDialogAnswerer answerer(L"Choose Destination Folders:",
                                            [&](HWND hDlg) { AnswerFolderList(hDlg, two, true); });
    Press(ID_BACKUP_DEST_BROWSE);
    EXPECT_TRUE(answerer.Answered());
    EXPECT_EQ(one + L" | " + two, task.RightPath);
}

int BarWidth(CWnd& bar)
{
    CRect rc;
    bar.GetWindowRect(&rc);
    return rc.Width();
}

TEST_F(BackupTabFolders, ThePathBarsShareTheWidthLeftAndKeepItWhenTheTabIsTooNarrow)
{
    ASSERT_NE(nullptr, Open());
    // The toolbar parts other than the two bars take this width whatever the tab's size; each bar
    // gets half of the rest, and an odd pixel is dropped by the division.
    const int fixed = tab->CalcToolbarFixedWidth();
    tab->SetWindowPos(NULL, 0, 0, 800, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ((800 - fixed) / 2, BarWidth(tab->m_dlgLeftPath));
    EXPECT_EQ((800 - fixed) / 2, BarWidth(tab->m_dlgRightPath));
    // Ten pixels less than the fixed parts need would leave the bars a negative width. They keep
    // the one from the 800 pixel layout, so that resize has to come first.
    tab->SetWindowPos(NULL, 0, 0, fixed - 10, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ((800 - fixed) / 2, BarWidth(tab->m_dlgLeftPath));
    EXPECT_EQ((800 - fixed) / 2, BarWidth(tab->m_dlgRightPath));
}

}  // namespace
