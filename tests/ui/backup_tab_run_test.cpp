// The backup tab on real folders: the scan of several sources and the copy
// into several destinations with the log in its order, the size required,
// exceptions, runs a trigger starts, locations that do not do, ZIP archives
// read back by Python's zipfile, and a picture of a scanned tab.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackupTabTestSupport.h"
#include "FormatSize.h"
#include "LangStrings.h"
#include "LinuxShell.h"
#include "MessageBoxAnswerer.h"
#include "ProgramMessages.h"
#include "TaskLog.h"
#include "TextConvert.h"
#include "WindowPicture.h"
#include "WineDrive.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::EndsWith;
using backuptabtest::LogLines;
using backuptabtest::PumpFor;
using backuptabtest::StartsWith;
using qlmtest::FolderTree;

// Runs whole scans and backups on small real folders and compares the tab's log, messages, tree
// and figures with what ends up on disk. The fixture sets up two sources of 3000 and 300 bytes and
// two destinations, and Expected gives the tree each destination must then hold. Tests either play
// the user, with Scan and then BackUp, or send WM_RUN_TASK_NOW as a trigger does. The order of
// messages the main frame got tells the two kinds of run apart. Changes to the task are made
// before Open, so the tab starts with them.
std::wstring SizeText(int64_t bytes)
{
    STextBuffer buffer(64);
    return FormatSize(&bytes, buffer);
}

std::wstring RequiredHint(int64_t bytes) { return L"Size Required: " + SizeText(bytes); }

class BackupTabRun : public BackupTabTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the folders and the task used below are its members.
        BackupTabTest::SetUp();
        src1 = MakeFolder(L"src1", {{L"a.txt", std::string(1000, 'a')},
                                    {L"sub\\", ""},
                                    {L"sub\\b.txt", std::string(2000, 'b')}});
        src2 = MakeFolder(L"src2", {{L"c.txt", std::string(300, 'c')}});
        dst1 = MakeFolder(L"dst1");
        dst2 = MakeFolder(L"dst2");
        task.LeftPath = src1 + L" | " + src2;
        task.RightPath = dst1 + L" | " + dst2;
    }

    // What every destination holds after a backup of both sources.
    FolderTree Expected() const
    {
        return {{L"src1\\", ""},
                {L"src1\\a.txt", std::string(1000, 'a')},
                {L"src1\\sub\\", ""},
                {L"src1\\sub\\b.txt", std::string(2000, 'b')},
                {L"src2\\", ""},
                {L"src2\\c.txt", std::string(300, 'c')}};
    }

    std::wstring src1, src2, dst1, dst2;
};

TEST_F(BackupTabRun, TwoSourcesIntoTwoDestinationsLogEachStepInOrderWithOneSummary)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(BackUp());

    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst1));
    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst2));
    // The first S F(0) belongs to the scan and the rest to the backup, which a user starts as a
    // run of its own.
    EXPECT_EQ(L"S F(0) S F(0) F(Backup task)", mainFrame.Sequence());

    const std::vector<std::wstring> lines = LogLines(tab);
    std::vector<size_t> processing, copying, summaries;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (StartsWith(lines[i], L"Processing folder "))
            processing.push_back(i);
        if (StartsWith(lines[i], L"Copying "))
            copying.push_back(i);
        if (StartsWith(lines[i], L"----- Completed, Total Time: "))
            summaries.push_back(i);
        EXPECT_EQ(std::wstring::npos, lines[i].find(L"cancelled")) << lines[i];
    }
    // Asserted and not just expected, since the lines below index into the vector.
    ASSERT_EQ(2u, processing.size());
    EXPECT_EQ(L"Processing folder \"" + src1 + L"\\\"......done", lines[processing[0]]);
    EXPECT_EQ(L"Processing folder \"" + src2 + L"\\\"......done", lines[processing[1]]);
    // Three files into the first destination, then three into the second.
    ASSERT_EQ(6u, copying.size());
    // The vectors hold line numbers in rising order, so this one comparison puts the whole scan
    // before the first copy.
    EXPECT_LT(processing[1], copying[0]);
    for (size_t i = 0; i < copying.size(); ++i) {
        const std::wstring& line = lines[copying[i]];
        EXPECT_TRUE(EndsWith(line, L"......done")) << line;
        EXPECT_NE(std::wstring::npos, line.find(L" to \"" + (i < 3 ? dst1 : dst2) + L"\\")) << line;
    }
    EXPECT_EQ(L"Copying \"" + src1 + L"\\a.txt\" to \"" + dst1 + L"\\src1\\a.txt\"......done", lines[copying[0]]);
    ASSERT_EQ(1u, summaries.size());
    // The single summary is the last line, so nothing is logged after it.
    EXPECT_EQ(lines.size() - 1, summaries[0]);
    EXPECT_TRUE(EndsWith(lines.back(), L" -----")) << lines.back();
    EXPECT_EQ(std::wstring::npos, lines.back().find(L"Errors"));
}

TEST_F(BackupTabRun, ProcessStopsAfterTheScanWithTheSizeRequiredAndBackUpEnabled)
{
    ASSERT_NE(nullptr, Open());
    // Back up waits for a finished scan.
    EXPECT_FALSE(ButtonEnabled(CFrameBackup::kButtonBackup));
    Press(ID_BACKUP_RUN);
    EXPECT_FALSE(tab->m_bBusy);

    ASSERT_TRUE(Scan());
    // Leaves time for a backup that should not follow to show up in the sequence.
    PumpFor(200);
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    // 1000 + 2000 + 300 bytes: each source file counts once, however many destinations there are.
    EXPECT_EQ(RequiredHint(3300), tab->m_wndClient.m_strText);
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonBackup));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonProcess));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonSettings));
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    EXPECT_EQ(0, tab->SendMessage(WM_QUERY_TASK_PENDING, 0, 0));
    // Nothing was copied.
    EXPECT_TRUE(qlmtest::ReadTree(dst1).empty());
    EXPECT_TRUE(qlmtest::ReadTree(dst2).empty());

    // The tree: both sources under the root, folders first, each folder
    // filled when it is first expanded.
    EXPECT_EQ((std::vector<std::wstring>{L"src1", L"src2"}), ChildLabels(NULL));
    const HTREEITEM hSrc1 = FindChild(NULL, L"src1");
    ASSERT_NE(nullptr, hSrc1);
    // The figures of a folder cover its subfolders: a.txt and sub\b.txt make 2 files and 3000
    // bytes.
    EXPECT_EQ(L"2", Column(hSrc1, CFrameBackup::kColumnFileCount));
    EXPECT_EQ(SizeText(3000), Column(hSrc1, CFrameBackup::kColumnSize));
    // Until it is expanded, a folder has one child named "." in place of its real entries.
    EXPECT_EQ((std::vector<std::wstring>{L"."}), ChildLabels(hSrc1));
    Expand(hSrc1);
    EXPECT_EQ((std::vector<std::wstring>{L"sub", L"a.txt"}), ChildLabels(hSrc1));
    const HTREEITEM hA = FindChild(hSrc1, L"a.txt");
    EXPECT_EQ(SizeText(1000), Column(hA, CFrameBackup::kColumnSize));
    EXPECT_EQ(L"", Column(hA, CFrameBackup::kColumnMoreInfo));
    EXPECT_FALSE(Column(hA, CFrameBackup::kColumnModified).empty());
    EXPECT_FALSE(Tree().ItemHasChildren(hA));
}

TEST_F(BackupTabRun, AnExcludedFileShowsExceptionAndIsLeftOutOfTheSizeAndTheBackup)
{
    // The folder exists from SetUp and keeps its files; this adds one more. Were it counted, the
    // size would be 8300 and not 3300.
    MakeFolder(L"src1", {{L"skip.me", std::string(5000, 's')}});
    task.Exceptions.push_back(SException(L"skip.me", false));
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    EXPECT_EQ(RequiredHint(3300), tab->m_wndClient.m_strText);

    const HTREEITEM hSrc1 = FindChild(NULL, L"src1");
    ASSERT_NE(nullptr, hSrc1);
    Expand(hSrc1);
    const HTREEITEM hSkipped = FindChild(hSrc1, L"skip.me");
    ASSERT_NE(nullptr, hSkipped);
    EXPECT_EQ(L"Exception", Column(hSkipped, CFrameBackup::kColumnMoreInfo));
    EXPECT_EQ(L"", Column(FindChild(hSrc1, L"a.txt"), CFrameBackup::kColumnMoreInfo));

    ASSERT_TRUE(BackUp());
    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst1));
    // The progress counted what was copied into both destinations: all of
    // it, and the excluded file nowhere.
    EXPECT_EQ(2 * 3300, tab->m_pResults->m_bytes.JobTotal);
    EXPECT_EQ(2 * 3300, tab->m_pResults->m_bytes.JobDone);
}

TEST_F(BackupTabRun, TheTaskLogFileGetsTheSameSteps)
{
    task.UseLog = true;
    task.LogPath = temp / L"logs";
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(BackUp());
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(TaskLogFilePath(task.LogPath, task.Name), bytes));
    // Guards the lines below: with fewer than two bytes, the subtraction of the mark's length
    // would wrap around to a huge size.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    // The file is UTF-16 with its byte order mark first. The text starts after those two bytes,
    // and half of the remaining bytes is its length in wchar_t.
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // In the file a step and its "done" are separate lines, while the log pane adds "......done"
    // to the step's own line. Only the presence of these steps is checked, not their order.
    for (const std::wstring& step :
         {L" - Processing folder \"" + src1 + L"\\\"\r\n", L" - Processing folder \"" + src2 + L"\\\"\r\n",
          L" - Copying \"" + src1 + L"\\a.txt\" to \"" + dst2 + L"\\src1\\a.txt\"\r\n", std::wstring(L" - done\r\n"),
          std::wstring(L" - ----- Completed, Total Time: ")})
        EXPECT_NE(std::wstring::npos, text.find(step)) << WideToUtf8(step);
}

TEST_F(BackupTabRun, ARunATriggerStartsGoesOnWithTheBackupByItself)
{
    ASSERT_NE(nullptr, Open());
    // With 0 in wParam the tab scans and then backs up without a further request; the query below
    // answers 1 as long as that is going on.
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    EXPECT_TRUE(tab->m_bBusy);
    EXPECT_EQ(1, tab->SendMessage(WM_QUERY_TASK_PENDING, 0, 0));
    // Asked again while busy: ignored.
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    // One triggered run finishes twice, once for the scan and once for the backup.
    ASSERT_TRUE(WaitForFinished(2));
    PumpFor(200);

    // There is a single S, as the backup goes on within the started run. It also shows that the
    // second request was dropped and not kept for later.
    EXPECT_EQ(L"S F(0) F(Backup task)", mainFrame.Sequence());
    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst1));
    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst2));
    const std::vector<std::wstring> lines = LogLines(tab);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(L"Processing folder (Scheduled) \"" + src1 + L"\\\"......done", lines.front());
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                               [](const std::wstring& l) { return StartsWith(l, L"----- Completed"); }));
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    // The task remembers the run.
    EXPECT_NE(0, task.LastRun);
}

// A change the real-time monitor reports while the run works may have come
// after the scan: one more run follows when the backup has ended.
TEST_F(BackupTabRun, ARealTimeChangeSeenDuringARunStartsOneRunAfterIt)
{
    ASSERT_NE(nullptr, Open());
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    // Sent while the run is busy, and with 50 in place of 0. This is what books the second run;
    // the query with 0 in the test above leads to none.
    EXPECT_EQ(1, tab->SendMessage(WM_QUERY_TASK_PENDING, 50, 0));
    // Two runs with two finishes each. The pumping after it would let a third run appear, as the
    // booked run must not book another.
    ASSERT_TRUE(WaitForFinished(4));
    PumpFor(300);
    EXPECT_EQ(L"S F(0) F(Backup task) S F(0) F(Backup task)", mainFrame.Sequence());
    EXPECT_EQ(Expected(), qlmtest::ReadTree(dst1));
}

TEST_F(BackupTabRun, BackUpAskedForWithoutAScanChangesNothing)
{
    ASSERT_NE(nullptr, Open());
    // With ID_BACKUP_RUN the request is for the backup alone, which needs a scanned tree; it does
    // not scan first as a request with 0 does.
    tab->SendMessage(WM_RUN_TASK_NOW, ID_BACKUP_RUN, 0);
    EXPECT_FALSE(tab->m_bBusy);
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    EXPECT_EQ(0, tab->SendMessage(WM_QUERY_TASK_PENDING, 0, 0));
    PumpFor(200);
    EXPECT_EQ(L"", mainFrame.Sequence());

    // A later scan by the user is the user's: it ends the run.
    ASSERT_TRUE(Scan());
    // Had the refused request left its run mode behind, this scan would go on into a backup and
    // add F(Backup task).
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
}

TEST_F(BackupTabRun, ATriggeredRunWithoutDestinationsIsLoggedAndLeavesTheTabIdle)
{
    task.RightPath.clear();
    ASSERT_NE(nullptr, Open());
    // No message box answerer is set up here: a run nobody is watching has to put the reason in
    // the log and return.
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    EXPECT_FALSE(tab->m_bBusy);
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    const std::vector<std::wstring> lines = LogLines(tab);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(L"Right folder is empty", lines.back());

    // The user's own Process with a destination is a user scan again.
    tab->m_dlgRightPath.SetPath(dst1.c_str());
    ASSERT_TRUE(Scan());
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
}

TEST_F(BackupTabRun, AFolderListEndingWithABarFailsTheFolderCheckInABox)
{
    // The bar at the end makes a second, empty source folder, which the check must refuse before
    // any run starts.
    task.LeftPath = src1 + L" |";
    ASSERT_NE(nullptr, Open());
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    Press(ID_BACKUP_PROCESS);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    EXPECT_FALSE(tab->m_bBusy);
    PumpFor(200);
    EXPECT_EQ(L"", mainFrame.Sequence());
}

TEST_F(BackupTabRun, BackupsIntoZipArchivesReadBackWithPython)
{
    task.Compress = true;
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(BackUp());
    const std::vector<std::wstring> lines = LogLines(tab);
    // Each archive stands beside its destination folder, under the folder's name with .zip added,
    // and not inside it.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), L"Creating ZIP file \"" + dst1 + L".zip\"......done"));
    // Three files into each archive.
    EXPECT_EQ(6, std::count_if(lines.begin(), lines.end(),
                               [](const std::wstring& l) { return StartsWith(l, L"Compressing file "); }));

    for (const std::wstring& archive : {dst1 + L".zip", dst2 + L".zip"}) {
        std::string output;
        // An independent reader checks the archive. testzip returns None only if every entry's
        // checksum is right. Each file is then printed as name, size and first byte, so a.txt
        // gives "src1/a.txt 1000 a". Folder entries print their name alone.
        ASSERT_TRUE(qlmtest::RunLinuxShell(
            "python3 -c 'import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "assert z.testzip() is None\n"
            "for i in sorted(z.infolist(), key=lambda i: i.filename):\n"
            "    first = z.read(i)[:1].decode()\n"
            "    print(i.filename if i.is_dir() else \"%s %d %s\" % (i.filename, i.file_size, first))' " +
                qlmtest::ShellQuote(qlmtest::UnixPathOf(archive)),
            &output))
            << output;
        const std::string files = output;
        // Names inside the archive use forward slashes and begin with the source folder's name, so
        // two sources can share one archive.
        EXPECT_NE(std::string::npos, files.find("src1/a.txt 1000 a\n")) << files;
        EXPECT_NE(std::string::npos, files.find("src1/sub/b.txt 2000 b\n")) << files;
        EXPECT_NE(std::string::npos, files.find("src2/c.txt 300 c\n")) << files;
    }
}

TEST_F(BackupTabRun, PictureOfAScannedTab)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    const HTREEITEM hSrc1 = FindChild(NULL, L"src1");
    ASSERT_NE(nullptr, hSrc1);
    Expand(hSrc1);
    Expand(FindChild(hSrc1, L"sub"));
    Tree().SelectItem(FindChild(hSrc1, L"a.txt"));
    // Paints the tab and its child windows before the call returns, so the picture shows the new
    // selection and the expanded folders.
    tab->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    // The test fails only if the picture cannot be written; how it looks is not compared here.
    EXPECT_TRUE(uitest::WriteWindowPicture(hTab, L"backup_scanned.png", L"tasktabs"));
}

}  // namespace
