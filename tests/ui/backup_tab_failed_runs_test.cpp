// A backup tab whose folder goes away after a scan (renamed, a drive
// removed, a share offline): a Process that fails takes the scanned tree
// away, disables Back up and says why in the banner and the log; a Back up
// whose destination or source has gone since the scan stops before it
// writes anything, and the gone folder is never made again.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "BackupTabTestSupport.h"
#include "LangStrings.h"
#include "MessageBoxAnswerer.h"
#include "TextConvert.h"

namespace {

using backuptabtest::BackupTabTest;
using backuptabtest::LogPaneText;
using backuptabtest::PumpFor;
using backuptabtest::PumpUntil;

// Moves a scanned source or destination aside while the tab is open, asks for another run and
// checks how the tab stops. SetUp gives the task one source and two destinations, so a test can
// take one destination away and use the other to prove that nothing was written. Each test opens
// the tab, scans, renames a folder and presses a button. It then calls ExpectFailureShown for the
// visible state and ExpectBackUpRunsNothing for what can still start. Both read the live tab, so
// they have to run before Close.
class BackupTabFailedRuns : public BackupTabTest {
protected:
    void SetUp() override
    {
        BackupTabTest::SetUp();
        source = MakeFolder(L"source", {{L"a.txt", "a"}, {L"sub\\", ""}, {L"sub\\b.txt", "b"}});
        first = MakeFolder(L"first");
        second = MakeFolder(L"second");
        task.LeftPath = source;
        task.RightPath = first + L" | " + second;
    }
    std::wstring Hint() const { return tab->m_wndClient.m_strText; }
    std::wstring Alert() const { return tab->m_wndClient.m_strAlert; }
    bool Missing(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; }
    void ExpectFailureShown(const wchar_t* headline, const std::wstring& reasonStart, const char* when)
    {
        EXPECT_EQ(headline, Alert()) << when;
        // A result of 0 means the banner text begins with the reason; a reason found further along
        // would fail too.
        EXPECT_EQ(0u, Hint().find(reasonStart)) << when << ": " << WideToUtf8(Hint());
        EXPECT_EQ(0u, Tree().GetCount()) << when << ": the scanned tree is gone";
        EXPECT_FALSE(ButtonEnabled(CFrameBackup::kButtonBackup)) << when;
        EXPECT_TRUE(ButtonEnabled(CFrameBackup::kButtonProcess)) << when;
        EXPECT_NE(std::wstring::npos, LogPaneText(tab).find(Hint())) << when << ": " << WideToUtf8(LogPaneText(tab));
    }
    // Back up asked for after the failure: nothing starts.
    void ExpectBackUpRunsNothing()
    {
        // The scan before the failure has already been counted, so the check compares with this
        // number and not with zero.
        const size_t started = mainFrame.Count(WM_TASK_STARTED);
        Press(ID_BACKUP_RUN);
        // The same request again as a message, which does not depend on the button being enabled.
        tab->SendMessage(WM_RUN_TASK_NOW, ID_BACKUP_RUN, 0);
        PumpFor(300);
        EXPECT_FALSE(tab->m_bBusy);
        EXPECT_EQ(started, mainFrame.Count(WM_TASK_STARTED));
    }
    std::wstring source, first, second;
};

TEST_F(BackupTabFailedRuns, AProcessThatFailsTakesTheScanAwayAndSaysWhy)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(ButtonEnabled(CFrameBackup::kButtonBackup));
    ASSERT_TRUE(::MoveFileW(second.c_str(), (second + L"-moved").c_str()));
    {
        // The answerer has to exist before the press, because the failed Process puts up a message
        // box that needs its OK.
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        Press(ID_BACKUP_PROCESS);
        EXPECT_EQ(1u, answerer.Count());
    }
    ExpectFailureShown(L"Process failed", L"Destination: ", "Process");
    EXPECT_NE(std::wstring::npos, Hint().find(L"\"" + second + L"\""));
    ExpectBackUpRunsNothing();
    EXPECT_TRUE(Missing(second)) << "the destination is not made again";
    EXPECT_TRUE(Missing(first + L"\\source")) << "nor anything written into the other one";
}

TEST_F(BackupTabFailedRuns, ABackUpWhoseFolderWentSinceTheScanStopsBeforeWritingAnything)
{
    struct SCase {
        const char* What;
        bool Source;
        bool AnotherInPlace;
        const wchar_t* Named;
        const wchar_t* Says;
    };
    const SCase cases[] = {
        {"destination gone", false, false, L"The destination folder ", L"is gone since the scan"},
        {"destination replaced", false, true, L"The destination folder ", L"is not the folder the scan saw"},
        {"source gone", true, false, L"The source folder ", L"is gone since the scan"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_NE(nullptr, Open());
        ASSERT_TRUE(Scan());
        // Of the destinations it is the second that goes. The first is still there and writable,
        // so an untouched first folder shows that all folders are checked before any copying.
        const std::wstring gone = c.Source ? source : second;
        ASSERT_TRUE(::MoveFileW(gone.c_str(), (gone + L"-moved").c_str()));
        if (c.AnotherInPlace) {
            ASSERT_TRUE(::CreateDirectoryW(gone.c_str(), nullptr));
        }
        Press(ID_BACKUP_RUN);
        ASSERT_TRUE(PumpUntil([&] { return !tab->m_bBusy && !tab->IsBusy(); }, 30000));
        ExpectFailureShown(L"Back up stopped",
                           c.Named + std::wstring(c.Says) + L", nothing was backed up: \"" + gone + L"\"", "Back up");
        // In the replaced case the test itself made a new folder under the old name, so there the
        // path must exist; in the other two it must stay missing.
        EXPECT_EQ(!c.AnotherInPlace, Missing(gone)) << "the gone folder is not made again";
        EXPECT_TRUE(Missing(first + L"\\source")) << "nothing written into the other destination";
        EXPECT_EQ(std::wstring::npos, LogPaneText(tab).find(L"Copying"));
        ExpectBackUpRunsNothing();
        Close();
        // Puts the folders back for the next case. A replacement left under the old name would
        // make the rename below fail.
        qlmtest::RemoveTree(gone);
        ASSERT_TRUE(::MoveFileW((gone + L"-moved").c_str(), gone.c_str()));
    }
}

}  // namespace
