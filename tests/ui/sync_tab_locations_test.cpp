// The sync tab's locations: the kind a path's prefix names, the same and
// nested locations it refuses, the drive usage, a location on a removable
// drive (kept by its volume label, and the offer to run on drive arrival),
// the reports of a start the user made and of one a trigger made, and the
// recent-path lists.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "BrowseForFolder.h"
#include "DlgBrowse.h"
#include "DlgTaskSettings.h"
#include "FrameSyncLocationRules.h"
#include "FrameSyncSeams.h"
#include "MessageBoxAnswerer.h"
#include "SyncTabTestSupport.h"
#include "WineDrive.h"

namespace {

using namespace synctabtest;

// The table pins the edges of the prefix match. One slash is enough for OneDrive:/x, but
// sftp:/host with one slash counts as a local path, as do a drive path, a share and an empty path.
TEST(SyncLocationRules, APathNamesItsKindByItsPrefixInAnyCase)
{
    const struct {
        const wchar_t* Path;
        uint8_t Kind;
    } cases[] = {
        {L"sftp://host/dir", LOCATION_SFTP},    {L"SFTP://Host/Dir", LOCATION_SFTP},
        {L"ftp://host/", LOCATION_FTP},         {L"Ftp://host", LOCATION_FTP},
        {L"gdrive://x", LOCATION_GDRIVE},       {L"dropbox://", LOCATION_DROPBOX},
        {L"onedrive://root", LOCATION_ONEDRIVE}, {L"OneDrive:/x", LOCATION_ONEDRIVE},
        {L"C:\\data", LOCATION_LOCAL},          {L"\\\\server\\share", LOCATION_LOCAL},
        {L"sftp:/host", LOCATION_LOCAL},        {L"", LOCATION_LOCAL},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Kind, LocationKindOfPath(c.Path)) << WideToUtf8(c.Path);
}

// Nesting is found whichever side holds the other, and case is ignored. A common start is not
// enough: C:\database begins with the text C:\data, yet the two are siblings because no backslash
// follows the shared part.
TEST(SyncLocationRules, SameAndNestedLocations)
{
    const struct {
        const wchar_t* Left;
        const wchar_t* Right;
        ELocationClash Clash;
    } cases[] = {
        {L"C:\\data", L"c:\\DATA", ELocationClash::kSame},
        {L"C:\\data", L"C:\\data\\sub", ELocationClash::kNested},
        {L"C:\\data\\sub\\deeper", L"C:\\DATA", ELocationClash::kNested},
        {L"C:\\data", L"C:\\database", ELocationClash::kNone},
        {L"C:\\database", L"C:\\data", ELocationClash::kNone},
        {L"C:\\a", L"D:\\a", ELocationClash::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Clash, CompareLocations(c.Left, c.Right)) << WideToUtf8(c.Left) << " " << WideToUtf8(c.Right);
}

// The answer stays within 0 to 100 and is cut, not rounded: 1 free of 3 leaves 2 of 3 used, 66.67,
// which gives 66. A total of 0 must not be divided by, and more free than total (200 of 100) gives
// 0 instead of a negative or wrapped unsigned value.
TEST(SyncLocationRules, UsedPercentNeverComesFromAFailedOrEmptyAnswer)
{
    const struct {
        uint64_t Free;
        uint64_t Total;
        int Percent;
    } cases[] = {{0, 0, 0}, {50, 100, 50}, {0, 100, 100}, {100, 100, 0}, {200, 100, 0}, {1, 3, 66}};
    for (const auto& c : cases) EXPECT_EQ(c.Percent, UsedPercent(c.Free, c.Total)) << c.Free << "/" << c.Total;
    // Neither a server address nor a lone letter without its colon names a drive to ask, so both
    // give 0.
    EXPECT_EQ(0, DriveUsedPercent(L"sftp://host/dir"));
    EXPECT_EQ(0, DriveUsedPercent(L"Q"));
}

class SyncTabLocations : public SyncTabTest {
protected:
    // Process with the given paths in the bars; the message boxes shown.
    std::vector<qlmtest::MessageBoxSeen> ProcessWith(const std::wstring& left, const std::wstring& right,
                                                     std::vector<int> answers = {IDOK})
    {
        tab->m_dlgLeftPath.SetPath(left.c_str());
        tab->m_dlgRightPath.SetPath(right.c_str());
        // Set up before the press, because a modal box opened by it would otherwise wait for a
        // user. The boxes are copied out below since the answerer ends with this call. The call
        // does not wait for a run that did start; the caller does that.
        qlmtest::MessageBoxAnswerer answerer(answers);
        Press(ID_SYNC_PROCESS);
        std::vector<qlmtest::MessageBoxSeen> boxes;
        for (size_t i = 0; i < answerer.Count(); ++i) boxes.push_back(answerer.Box(i));
        return boxes;
    }
};

TEST_F(SyncTabLocations, TheSameOrNestedFoldersAreRefusedButSiblingsWithACommonStartAreNot)
{
    // These folders really exist on disk, so a refusal below comes from how the two paths relate
    // and not from a missing folder.
    const std::wstring data = work.Path() + L"\\data";
    ::CreateDirectoryW(data.c_str(), nullptr);
    ::CreateDirectoryW((data + L"\\sub").c_str(), nullptr);
    ::CreateDirectoryW((work.Path() + L"\\database").c_str(), nullptr);
    Open();
    // The first right path differs from the left in case and in its trailing backslash, and still
    // counts as the same folder (text 150). The second lies inside the left one (text 129).
    const struct {
        std::wstring Right;
        int32_t Text;
    } cases[] = {
        {work.Path() + L"\\DATA\\", 150},
        {data + L"\\sub", 129},
    };
    for (const auto& c : cases) {
        const auto boxes = ProcessWith(data, c.Right);
        ASSERT_EQ(1u, boxes.size()) << WideToUtf8(c.Right);
        EXPECT_EQ(GetLangString(c.Text), boxes[0].text);
        EXPECT_EQ((UINT)MB_ICONINFORMATION, boxes[0].icon);
        EXPECT_FALSE(tab->m_bBusy) << "nothing started";
    }
    EXPECT_TRUE(ProcessWith(data, work.Path() + L"\\database").empty());
    ASSERT_TRUE(WaitFinished(1));
    // One start and one finish for the whole test: the two refused attempts before this run told
    // the main frame nothing.
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
}

// The same kind of problem, an empty or missing folder, takes two routes: a button press answers
// in a box, while WM_RUN_TASK_NOW writes to the log and opens none.
TEST_F(SyncTabLocations, ProblemsOfAUserStartAreShownAndThoseOfATriggerAreLogged)
{
    Open();
    auto boxes = ProcessWith(L"", Right());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(GetLangString(40), boxes[0].text);
    boxes = ProcessWith(Left(), work.Path() + L"\\missing\\folder");
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::wstring::npos, boxes[0].text.find(work.Path() + L"\\missing\\folder"));
    EXPECT_EQ((UINT)MB_ICONERROR, boxes[0].icon);

    tab->m_dlgRightPath.SetPath(L"");
    // The list of answers is empty because no box is expected; the count below proves that none
    // came.
    qlmtest::MessageBoxAnswerer none({});
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    EXPECT_EQ(0u, none.Count()) << "nobody is there to answer";
    EXPECT_NE(std::wstring::npos, LogPaneText(tab).find(GetLangString(41)));
    EXPECT_FALSE(tab->m_bBusy);

    // The refused trigger left no run behind: the user's next one reports its end.
    tab->m_dlgRightPath.SetPath(Right().c_str());
    Process();
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
}

TEST_F(SyncTabLocations, AFolderOnARemovableDriveIsKeptByItsLabelAndMayRunOnArrival)
{
    // Declared first so that it is released last: locals are destroyed in reverse order, so the
    // drive goes first, then the folder behind it, and the lock after both.
    qlmtest::DriveLettersLock lettersLock;
    qlmtest::TempDir stick;
    // The process id keeps the label apart from that of another test process running at the same
    // time.
    const std::wstring label = L"STICK" + std::to_wstring(::GetCurrentProcessId());
    // Wine reads a drive's volume label from this file in the drive's root, so it is written
    // before the drive is set up.
    ASSERT_TRUE(qlmtest::WriteFileBytes(stick.Path() + L"\\.windows-label", WideToUtf8(label)));
    ::CreateDirectoryW((stick.Path() + L"\\photos").c_str(), nullptr);
    qlmtest::TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, drive.Letter());
    Open();

    // IDYES accepts the offer to run on drive arrival, which is what sets the task's trigger
    // checked below.
    const auto boxes = ProcessWith(drive.Root() + L"photos", Right(), {IDYES});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(GetLangString(145), boxes[0].text);
    ASSERT_TRUE(WaitFinished(1));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(TRIGGER_DRIVE_ARRIVAL, task.Trigger);
    // The label in brackets takes the place of the drive letter: with the label STICK42, X:\photos
    // becomes [STICK42]:\photos. The path then still fits when the drive comes back under another
    // letter.
    EXPECT_EQ(L"[" + label + L"]:\\photos", tab->m_dlgLeftPath.m_pathW);
    EXPECT_EQ(L"[" + label + L"]:\\photos", task.LeftPath) << "stored in its label form";

    // Stored by its label now: the next start finds the drive and asks nothing.
    qlmtest::MessageBoxAnswerer none({});
    Process();
    EXPECT_EQ(0u, none.Count());
    EXPECT_EQ(L"S F(0) S F(0)", mainFrame.Sequence());
}

TEST_F(SyncTabLocations, TheRecentListsKeepTheNewestPath)
{
    // The list starts with 20 paths, old0 to old19. The run appends the left folder as the 21st,
    // so old0 is dropped from the front and the size is 20 again.
    for (int i = 0; i < 20; ++i) store->RecentLeft.push_back(L"C:\\old" + std::to_wstring(i));
    store->RecentRight.push_back(Right());
    Open();
    Process();
    ASSERT_EQ(20u, store->RecentLeft.size());
    EXPECT_EQ(Left(), store->RecentLeft.back()) << "the path just used is kept";
    EXPECT_EQ(L"C:\\old1", store->RecentLeft.front()) << "the oldest went";
    EXPECT_EQ(1u, store->RecentRight.size()) << "a path already listed is not added twice";
}

TEST_F(SyncTabLocations, APathTypedIntoABarGoesIntoTheTask)
{
    Open();
    const std::wstring other = work.Path() + L"\\other";
    tab->m_dlgRightPath.SetPath(other.c_str());
    tab->SendMessage(WM_PATH_BAR_CHANGED, ID_SYNC_RIGHT_PATH, 0);
    EXPECT_EQ(other, task.RightPath);
    // The path text stays the same here; the bar's change message by itself is enough to clear the
    // folder id.
    task.RightKind = LOCATION_GDRIVE;
    task.RightFolderId = L"folder-id";
    tab->SendMessage(WM_PATH_BAR_CHANGED, ID_SYNC_RIGHT_PATH, 0);
    EXPECT_TRUE(task.RightFolderId.empty()) << "a path edited by hand forgets the chosen folder";
}

}  // namespace

namespace {

using namespace synctabtest;

// The shell callback is a plain function without a context argument, so the folder it returns is
// passed through this global, which must be set before the command is pressed.
std::wstring g_pickedFolder;

// Stands in for the shell's folder dialog and shows nothing. The returned id list is newly
// allocated, and as with the real call it belongs to the caller, who must free it.
PIDLIST_ABSOLUTE WINAPI PickFolder(BROWSEINFOW*) { return ::ILCreateFromPathW(g_pickedFolder.c_str()); }

// The browse dialog as a user who signs in and picks a server folder, or cancels.
INT_PTR PickServerFolder(CDlgBrowse& dialog)
{
    dialog.m_address = L"sftp://host/dir";
    dialog.m_first = "user";
    dialog.m_second = "password";
    return IDOK;
}
INT_PTR CancelBrowse(CDlgBrowse&) { return IDCANCEL; }

// Edits the task through the dialog's own pointer and returns IDOK, as if the user had typed a
// name and confirmed.
INT_PTR RenameInSettings(CDlgTaskSettings& dialog)
{
    dialog.m_pTask->Name = L"Renamed";
    return IDOK;
}

class SyncTabLocationCommands : public SyncTabTest {
protected:
    // The replacements are set through free functions and so outlive the fixture; they are cleared
    // here so that a later test does not run with them.
    void TearDown() override
    {
        SetBrowseForFolderShell(nullptr);
        SetBrowseDialogRunner(nullptr);
        SetSettingsDialogRunner(nullptr);
        SyncTabTest::TearDown();
    }
};

TEST_F(SyncTabLocationCommands, ALocalFolderPickedFromTheMenuGoesIntoTheTask)
{
    // The task starts as a cloud location with a folder id, so the checks below show that picking
    // a local folder resets both the kind and the id, not just the path.
    task.LeftKind = LOCATION_GDRIVE;
    task.LeftFolderId = L"id";
    Open();
    g_pickedFolder = work.Path() + L"\\picked";
    ::CreateDirectoryW(g_pickedFolder.c_str(), nullptr);
    SetBrowseForFolderShell(&PickFolder);
    Press(ID_LEFT_LOCAL);
    EXPECT_EQ(g_pickedFolder, task.LeftPath);
    EXPECT_EQ(LOCATION_LOCAL, task.LeftKind);
    EXPECT_TRUE(task.LeftFolderId.empty());
    EXPECT_EQ(g_pickedFolder, tab->m_dlgLeftPath.m_pathW);
}

TEST_F(SyncTabLocationCommands, AServerFolderChosenInTheBrowseDialogGoesIntoTheTaskAndACancelChangesNothing)
{
    Open();
    // The cancel comes first, while the task still holds its local folder, so a kind, path or
    // connection changed too early would show.
    SetBrowseDialogRunner(&CancelBrowse);
    Press(ID_RIGHT_SFTP);
    EXPECT_EQ(LOCATION_LOCAL, task.RightKind);
    EXPECT_EQ(nullptr, tab->RightConnection);
    EXPECT_EQ(Right(), task.RightPath);

    SetBrowseDialogRunner(&PickServerFolder);
    Press(ID_RIGHT_SFTP);
    EXPECT_EQ(LOCATION_SFTP, task.RightKind);
    EXPECT_EQ(L"sftp://host/dir", task.RightPath);
    EXPECT_EQ("user", task.RightCred1);
    EXPECT_EQ("password", task.RightCred2);
    EXPECT_NE(nullptr, tab->RightConnection) << "the signed-in connector is kept for the run";
}

TEST_F(SyncTabLocationCommands, SettingsRenameTheTaskAndAskForANewCompare)
{
    // A file on one side gives the compare a difference, so Sync is enabled before the settings
    // change and its disabling afterwards means something.
    Put(Left() + L"\\a.txt", "a");
    Open();
    Process();
    EXPECT_TRUE(Enabled(CFrameSync::kButtonApply));
    SetSettingsDialogRunner(&RenameInSettings);
    Press(ID_SYNC_SETTINGS);
    EXPECT_EQ(L"Renamed", task.Name);
    EXPECT_FALSE(Enabled(CFrameSync::kButtonApply)) << "the results no longer fit the settings";
}

}  // namespace
