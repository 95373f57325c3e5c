// What starts a backup besides the user's Process: the main frame's Run All
// and Stop All, the real-time delay the monitor asks the tab to arm (and
// never the backup's own doings: its log file kept in a source, a source
// file it cannot read), and a source on a removable drive, which is kept by
// its volume label and may make the task start when the drive comes.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackupTabTestSupport.h"
#include "HeldFile.h"
#include "LangStrings.h"
#include "MessageBoxAnswerer.h"
#include "ProgramMessages.h"
#include "RealTimeMonitor.h"
#include "WineDrive.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::LogLines;
using backuptabtest::PumpFor;
using backuptabtest::PumpUntil;
using backuptabtest::StartsWith;

// A removable drive over the folder. Wine's mount manager may still be
// starting when a test program begins: it is given a few seconds.
std::unique_ptr<qlmtest::TestDrive> RemovableDrive(const std::wstring& folder)
{
    std::unique_ptr<qlmtest::TestDrive> drive;
    for (int attempt = 0; attempt < 100; ++attempt) {
        drive.reset(new qlmtest::TestDrive(folder, DRIVE_REMOVABLE));
        if (drive->Letter() != 0)
            break;
        ::Sleep(100);
    }
    return drive;
}

class BackupTabTriggers : public BackupTabTest {
protected:
    void SetUp() override
    {
        BackupTabTest::SetUp();
        source = MakeFolder(L"src", {{L"a.txt", "a"}, {L"sub\\", ""}, {L"sub\\b.txt", "bb"}});
        dest = MakeFolder(L"dst");
        task.LeftPath = source;
        task.RightPath = dest;
    }
    const qlmtest::FolderTree kBackedUp = {
        {L"src\\", ""}, {L"src\\a.txt", "a"}, {L"src\\sub\\", ""}, {L"src\\sub\\b.txt", "bb"}};
    std::wstring source, dest;
};

TEST_F(BackupTabTriggers, RunAllBacksUpWithoutTheUser)
{
    ASSERT_NE(nullptr, Open());
    tab->SendMessage(WM_TAB_START_STOP, 1, 0);
    EXPECT_TRUE(tab->m_bBusy);
    ASSERT_TRUE(WaitForFinished(2));
    PumpFor(100);
    EXPECT_EQ(L"S F(0) F(Backup task)", mainFrame.Sequence());
    EXPECT_EQ(kBackedUp, qlmtest::ReadTree(dest));
    const std::vector<std::wstring> lines = LogLines(tab);
    ASSERT_FALSE(lines.empty());
    // Run All is not a schedule.
    EXPECT_EQ(L"Processing folder \"" + source + L"\\\"......done", lines.front());
}

TEST_F(BackupTabTriggers, StopAllCancelsTheRunningScan)
{
    backuptabtest::CListingBackup* listing = new backuptabtest::CListingBackup;
    listing->BeforeListing = [](backuptabtest::CListingBackup& engine, const std::wstring&) -> DWORD {
        engine.CancelEvent().Wait(10000);
        return 0;
    };
    ASSERT_NE(nullptr, Open(listing));
    tab->SendMessage(WM_TAB_START_STOP, 1, 0);
    ASSERT_TRUE(tab->m_bBusy);
    // Stop All; a second Stop All while idle does nothing.
    tab->SendMessage(WM_TAB_START_STOP, 0, 0);
    EXPECT_FALSE(tab->m_bBusy);
    ASSERT_TRUE(PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) == 1; }, 10000));
    tab->SendMessage(WM_TAB_START_STOP, 0, 0);
    PumpFor(200);
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    EXPECT_TRUE(qlmtest::ReadTree(dest).empty());
}

TEST_F(BackupTabTriggers, TheRealTimeDelayRunsTheTaskOnceWhenItEnds)
{
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(0, tab->SendMessage(WM_QUERY_TASK_PENDING, 100, 0));
    ASSERT_TRUE(WaitForFinished(2));
    PumpFor(300);
    EXPECT_EQ(L"S F(0) F(Backup task)", mainFrame.Sequence());
    EXPECT_EQ(kBackedUp, qlmtest::ReadTree(dest));
    const std::vector<std::wstring> lines = LogLines(tab);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(StartsWith(lines.front(), L"Processing folder (Scheduled) ")) << lines.front();
}

// Left running on the real monitor: one change in a source makes one run,
// though the run writes its log into that source and fails on a source
// file another program holds open, every time.
TEST_F(BackupTabTriggers, ABackupsOwnLogAndItsFailureStartNoFurtherRun)
{
    task.Trigger = TRIGGER_REAL_TIME;
    task.RealTimeDelay = 1;
    task.UseLog = true;
    task.LogPath = source + L"\\logs";
    ASSERT_TRUE(qlmtest::WriteFileBytes(source + L"\\held.txt", "held by another program"));
    qlmtest::CHeldFile held(source + L"\\held.txt");
    ASSERT_TRUE(held.IsHeld());
    ASSERT_NE(nullptr, Open());
    CRealTimeMonitor monitor;
    monitor.UpdateTask(task, hTab);
    PumpFor(300);

    ASSERT_TRUE(qlmtest::WriteFileBytes(source + L"\\new.txt", "the one change"));
    ASSERT_TRUE(PumpUntil([&] { return ::GetFileAttributesW((dest + L"\\src\\new.txt").c_str()) != INVALID_FILE_ATTRIBUTES; },
                          30000))
        << "the change started no run";
    PumpFor(20000);
    EXPECT_LE(mainFrame.Count(WM_TASK_STARTED), 2u) << mainFrame.Sequence().c_str();
    monitor.RemoveTask(task);
    EXPECT_TRUE(monitor.Stop());
}

TEST_F(BackupTabTriggers, ASourceOnARemovableDriveIsKeptByItsLabel)
{
    qlmtest::TempDir stick;
    ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L".windows-label", "HOLIDAY"));
    ASSERT_TRUE(qlmtest::WriteTree(stick.Path(), {{L"photos\\", ""}, {L"photos\\p.jpg", "jpeg"}}));
    qlmtest::DriveLettersLock lettersLock;
    ASSERT_TRUE(lettersLock.Held());
    const std::unique_ptr<qlmtest::TestDrive> drive = RemovableDrive(stick.Path());
    ASSERT_NE(0, drive->Letter());
    task.LeftPath = drive->Root() + L"photos";
    ASSERT_NE(nullptr, Open());

    {
        qlmtest::MessageBoxAnswerer answerer({IDYES});
        ASSERT_TRUE(Scan());
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(GetLangString(145), answerer.Box(0).text);
        EXPECT_EQ((UINT)MB_ICONQUESTION, answerer.Box(0).icon);
    }
    EXPECT_EQ(TRIGGER_DRIVE_ARRIVAL, task.Trigger);
    EXPECT_EQ(CString(L"[HOLIDAY]:\\photos"), tab->m_dlgLeftPath.m_path);
    EXPECT_EQ(L"[HOLIDAY]:\\photos", task.LeftPath);
    EXPECT_EQ(L"[HOLIDAY]:\\photos", store->RecentBackup1.back());

    // Stored by its label, the source is found on the drive without asking
    // again.
    {
        qlmtest::MessageBoxAnswerer answerer({IDNO});
        ASSERT_TRUE(Scan());
        EXPECT_EQ(0u, answerer.Count());
    }
    ASSERT_TRUE(BackUp());
    EXPECT_EQ((qlmtest::FolderTree{{L"photos\\", ""}, {L"photos\\p.jpg", "jpeg"}}), qlmtest::ReadTree(dest));
}

TEST_F(BackupTabTriggers, NoToTheRemovableDriveQuestionLeavesTheTrigger)
{
    qlmtest::TempDir stick;
    ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L".windows-label", "WORK"));
    ASSERT_TRUE(qlmtest::WriteTree(stick.Path(), {{L"docs\\", ""}, {L"docs\\d.txt", "d"}}));
    qlmtest::DriveLettersLock lettersLock;
    ASSERT_TRUE(lettersLock.Held());
    const std::unique_ptr<qlmtest::TestDrive> drive = RemovableDrive(stick.Path());
    ASSERT_NE(0, drive->Letter());
    task.LeftPath = drive->Root() + L"docs";
    ASSERT_NE(nullptr, Open());
    qlmtest::MessageBoxAnswerer answerer({IDNO});
    ASSERT_TRUE(Scan());
    EXPECT_EQ(1u, answerer.Count());
    EXPECT_EQ(TRIGGER_MANUAL, task.Trigger);
    EXPECT_EQ(L"[WORK]:\\docs", task.LeftPath);
}

}  // namespace
