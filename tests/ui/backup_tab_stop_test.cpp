// Test needs a quiet machine: stopping a backup in the middle of a copy must return within 2 s.
// Stopping a backup tab in the middle of copying large files: the stop
// message, destroying the tab and a stop while the worker waits for the
// tab's thread all return within two seconds with the worker ended, and no
// partly copied file stays behind; Skip gives up one file and the run goes
// on.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "BackupTabTestSupport.h"
#include "ProgramMessages.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::LogPaneText;
using backuptabtest::PumpUntil;

const DWORD kStopLimit = 2000;
const size_t kLargeFile = 48u << 20;

class BackupTabStop : public BackupTabTest {
protected:
    void SetUp() override
    {
        BackupTabTest::SetUp();
        std::string content(kLargeFile, 'x');
        source = MakeFolder(L"src", {{L"one.bin", content}, {L"two.bin", content}, {L"three.bin", content}});
        dest = MakeFolder(L"dst");
        task.LeftPath = source;
        task.RightPath = dest;
        ASSERT_NE(nullptr, Open());
        ASSERT_TRUE(Scan());
    }

    // Starts the backup and waits until the first copy has begun.
    void StartCopying()
    {
        Press(ID_BACKUP_RUN);
        ASSERT_TRUE(tab->m_bBusy);
        ASSERT_TRUE(PumpUntil([&] { return LogPaneText(tab).find(L"Copying ") != std::wstring::npos; }, 20000));
    }

    // The run was stopped before its end, and every file in the destination
    // is whole.
    void ExpectNoPartialFile() { EXPECT_LT(WholeFiles(), 3u); }

    // The files in the destination, each checked to be whole.
    size_t WholeFiles()
    {
        size_t files = 0;
        for (const auto& entry : qlmtest::ReadTree(dest)) {
            if (entry.first.back() != L'\\') {
                ++files;
                EXPECT_EQ(kLargeFile, entry.second.size()) << entry.first;
            }
        }
        return files;
    }

    // Runs the stop and answers how long it took.
    DWORD Timed(const std::function<void()>& stop)
    {
        const DWORD start = ::GetTickCount();
        stop();
        return ::GetTickCount() - start;
    }

    std::wstring source, dest;
};

TEST_F(BackupTabStop, TheStopMessageEndsTheWorkerMidCopy)
{
    StartCopying();
    const HANDLE worker = tab->WorkerThread();
    EXPECT_LT(Timed([&] { tab->SendMessage(WM_TAB_STOP_WORKER, 0, 0); }), kStopLimit);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, 0));
    EXPECT_EQ(NULL, tab->m_pResults->m_dlgTree.m_hRootItem);
    ExpectNoPartialFile();
}

TEST_F(BackupTabStop, DestroyingTheTabMidCopyEndsTheWorkerFirst)
{
    StartCopying();
    HANDLE worker = NULL;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), tab->WorkerThread(), ::GetCurrentProcess(), &worker, 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    EXPECT_LT(Timed([&] { Close(); }), kStopLimit);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, 0));
    ::CloseHandle(worker);
    ExpectNoPartialFile();
}

TEST_F(BackupTabStop, AStopWhileTheWorkerWaitsForTheTabReturns)
{
    StartCopying();
    // The tab's thread answers nothing for a while: the worker waits in a
    // send (a log line or a progress report) when the stop comes.
    ::Sleep(300);
    const HANDLE worker = tab->WorkerThread();
    EXPECT_LT(Timed([&] { tab->SendMessage(WM_TAB_STOP_WORKER, 0, 0); }), kStopLimit);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, 0));
    ExpectNoPartialFile();
}

TEST_F(BackupTabStop, StopDuringTheBackupStepLeavesBackUpEnabled)
{
    StartCopying();
    // The Back up button shows Stop while the step runs.
    Press(ID_BACKUP_RUN);
    EXPECT_FALSE(tab->m_bBusy);
    ASSERT_TRUE(PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) >= 2; }, 5000));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonBackup));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonProcess));
    EXPECT_EQ(L"Cancelled, to resume click Back up", tab->m_wndClient.m_strText);
    EXPECT_EQ(L"S F(0) S F(0)", mainFrame.Sequence());
    PumpUntil([&] { return !tab->IsBusy(); }, 5000);
    ExpectNoPartialFile();
}

TEST_F(BackupTabStop, SkipGivesUpTheFileBeingCopiedAndTheRunGoesOn)
{
    StartCopying();
    tab->SendMessage(WM_TAB_CANCEL, 0, 0);
    ASSERT_TRUE(WaitForFinished(3));
    EXPECT_EQ(L"S F(0) S F(0) F(Backup task)", mainFrame.Sequence());
    const std::vector<std::wstring> lines = backuptabtest::LogLines(tab);
    const auto skipped = std::count_if(lines.begin(), lines.end(), [](const std::wstring& line) {
        return backuptabtest::EndsWith(line, L"......skipped");
    });
    EXPECT_EQ(1, skipped);
    EXPECT_EQ(2u, WholeFiles());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(backuptabtest::StartsWith(lines.back(), L"----- Completed, Total Time: ")) << lines.back();
}

}  // namespace
