// The backup tab's scan cut short and what the scan could not take in whole:
// a cancelled scan leaves nothing to back up and a later scan starts afresh;
// an unreadable folder, a folder link and a path too long say why in the
// More Info column.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "BackupTabTestSupport.h"
#include "EnumFiles.h"
#include "FormatSize.h"
#include "LangStrings.h"
#include "LinuxShell.h"
#include "ProgramMessages.h"
#include "WineDrive.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::CListingBackup;
using backuptabtest::EndsWith;
using backuptabtest::LogLines;
using backuptabtest::PumpFor;
using backuptabtest::PumpUntil;
using backuptabtest::StartsWith;

// Drives the backup tab through scans that cannot finish or cannot take in every item. Each test
// fills in the task's paths and a listing engine's BeforeListing hook, opens the tab on that
// engine, and then scans. The hook is given the folder about to be listed, so one folder can be
// held up or refused while the others list as usual. The results are read from the tab itself: its
// tree, log lines, status text, buttons and the messages the main frame counted.
class BackupTabScan : public BackupTabTest {};

TEST_F(BackupTabScan, ACancelledScanLeavesNothingToBackUpAndTheNextScanStartsAfresh)
{
    // The two files hold 1000 and 2000 bytes, which give the 3000 bytes required that the second
    // scan must report.
    const std::wstring src1 = MakeFolder(L"src1", {{L"a.txt", std::string(1000, 'a')}});
    const std::wstring slow = MakeFolder(L"slow", {{L"b.txt", std::string(2000, 'b')}});
    const std::wstring dst = MakeFolder(L"dst");
    task.LeftPath = src1 + L" | " + slow;
    task.RightPath = dst;
    CListingBackup* listing = new CListingBackup;
    // Both flags are atomic because the hook runs on the scan's worker while the test's thread
    // polls held and later clears hold.
    std::atomic<bool> hold{true};
    std::atomic<bool> held{false};
    // The second source's listing waits for the cancel.
    listing->BeforeListing = [&](CListingBackup& engine, const std::wstring& folder) -> DWORD {
        if (hold && folder == slow) {
            held = true;
            // The wait is bounded, so a cancel that never comes cannot hang the test. Returning 0
            // afterwards reports no error, so the cancelled ending must come from the event and
            // not from a failed listing.
            engine.CancelEvent().Wait(10000);
        }
        return 0;
    };
    ASSERT_NE(nullptr, Open(listing));

    Press(ID_BACKUP_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return held.load(); }, 10000));
    // Process shows Stop while the scan runs.
    Press(ID_BACKUP_PROCESS);
    // Checked before any messages are pumped: the tab must already be idle when the press returns,
    // while the finish message is only waited for below.
    EXPECT_FALSE(tab->m_bBusy);
    EXPECT_EQ(GetLangString(10), tab->m_wndClient.m_strText);
    ASSERT_TRUE(PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) == 1; }, 10000));
    PumpFor(100);
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    EXPECT_FALSE(ButtonEnabled(CFrameBackup::kButtonBackup));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonProcess));
    EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonSettings));
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    ASSERT_FALSE(LogLines(tab).empty());
    EXPECT_TRUE(EndsWith(LogLines(tab).back(), L"......cancelled")) << LogLines(tab).back();

    // A run request for the backup step finds nothing to back up.
    tab->SendMessage(WM_RUN_TASK_NOW, ID_BACKUP_RUN, 0);
    EXPECT_FALSE(tab->m_bBusy);
    EXPECT_EQ(CFrameBackup::kRunIdle, tab->m_nRunMode);
    // Gives a run started by mistake time to report itself; the sequence must still be the one
    // from the cancelled scan.
    PumpFor(200);
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    EXPECT_TRUE(qlmtest::ReadTree(dst).empty());

    // The next scan starts from the first source with nothing left over.
    hold = false;
    // The log is added to and not cleared, so this count is also the index of the first line the
    // next scan writes.
    const size_t linesBefore = LogLines(tab).size();
    ASSERT_TRUE(Scan());
    // Anything kept from the cancelled scan would show here as a second src1.
    EXPECT_EQ((std::vector<std::wstring>{L"src1", L"slow"}), ChildLabels(NULL));
    int64_t required = 3000;
    STextBuffer size(64);
    EXPECT_EQ(std::wstring(L"Size Required: ") + FormatSize(&required, size), tab->m_wndClient.m_strText);
    const std::vector<std::wstring> lines = LogLines(tab);
    ASSERT_EQ(linesBefore + 2, lines.size());
    EXPECT_EQ(L"Processing folder \"" + src1 + L"\\\"......done", lines[linesBefore]);
    EXPECT_EQ(L"Processing folder \"" + slow + L"\\\"......done", lines[linesBefore + 1]);
    EXPECT_TRUE(EndsWith(lines[linesBefore - 1], L"......cancelled")) << lines[linesBefore - 1];

    ASSERT_TRUE(BackUp());
    EXPECT_EQ((qlmtest::FolderTree{{L"src1\\", ""},
                                   {L"src1\\a.txt", std::string(1000, 'a')},
                                   {L"slow\\", ""},
                                   {L"slow\\b.txt", std::string(2000, 'b')}}),
              qlmtest::ReadTree(dst));
}

TEST_F(BackupTabScan, ItemsTheScanCouldNotTakeInWholeSayWhyInMoreInfo)
{
    const std::wstring src = MakeFolder(L"src", {{L"locked\\", ""},
                                                 {L"locked\\a.txt", "unseen"},
                                                 {L"plain.txt", "plain"},
                                                 {L"elsewhere\\", ""},
                                                 {L"elsewhere\\target.txt", "target"}});
    const std::wstring dst = MakeFolder(L"dst");
    task.LeftPath = src;
    task.RightPath = dst;
    // A link to a folder, and a file whose full path is too long.
    const std::string unixSrc = qlmtest::UnixPathOf(src);
    ASSERT_FALSE(unixSrc.empty());
    // The same folder is tracked in two forms, a Unix path for the shell and a Windows path whose
    // length is measured.
    std::string longParent = unixSrc;
    std::vector<std::wstring> longChain;
    std::wstring longPath = src;
    // Each round adds a separator and 60 letters, and the loop ends when another 61 characters
    // would reach the limit. The folders themselves therefore stay below it.
    while (longPath.size() + 61 < kMaxLocalPathLength) {
        longParent += "/" + std::string(60, 'p');
        longChain.push_back(std::wstring(60, L'p'));
        longPath += L"\\" + longChain.back();
    }
    // Makes the full path exactly 5 characters longer than the limit. If longPath ends 30 short of
    // it, the name gets 34 letters, and 34 plus the separator is 35.
    const std::string longName(kMaxLocalPathLength + 5 - (longPath.size() + 1), 'n');
    ASSERT_TRUE(qlmtest::RunLinuxShell("ln -s " + qlmtest::ShellQuote(unixSrc + "/elsewhere") + " " +
                                       qlmtest::ShellQuote(unixSrc + "/link") + " && mkdir -p " +
                                       qlmtest::ShellQuote(longParent) + " && echo long > " +
                                       qlmtest::ShellQuote(longParent + "/" + longName)));
    CListingBackup* listing = new CListingBackup;
    listing->BeforeListing = [&](CListingBackup&, const std::wstring& folder) -> DWORD {
        // Only this exact path is refused; a.txt inside it exists but is never listed.
        return folder == src + L"\\locked" ? ERROR_ACCESS_DENIED : 0;
    };
    ASSERT_NE(nullptr, Open(listing));
    ASSERT_TRUE(Scan());

    const HTREEITEM hSrc = FindChild(NULL, L"src");
    ASSERT_NE(nullptr, hSrc);
    Expand(hSrc);
    struct SExpected {
        const wchar_t* Label;
        int32_t Text;  // -1: nothing to say
    };
    // The folder the link points to must stay without a text, so the reason belongs to the link
    // alone.
    const SExpected expected[] = {{L"locked", 180}, {L"link", 181}, {L"elsewhere", -1}, {L"plain.txt", -1}};
    for (const SExpected& e : expected) {
        const HTREEITEM hItem = FindChild(hSrc, e.Label);
        ASSERT_NE(nullptr, hItem) << e.Label;
        EXPECT_EQ(e.Text == -1 ? std::wstring() : std::wstring(GetLangString(e.Text)),
                  Column(hItem, CFrameBackup::kColumnMoreInfo))
            << e.Label;
    }
    HTREEITEM hFolder = hSrc;
    // Every folder in the chain has the same 60-letter name, so each search must start from the
    // folder found last.
    for (const std::wstring& part : longChain) {
        hFolder = FindChild(hFolder, part);
        ASSERT_NE(nullptr, hFolder);
        Expand(hFolder);
    }
    const HTREEITEM hLong = FindChild(hFolder, std::wstring(longName.begin(), longName.end()));
    ASSERT_NE(nullptr, hLong);
    EXPECT_EQ(GetLangString(182), Column(hLong, CFrameBackup::kColumnMoreInfo));
}

}  // namespace
