// A sync tab whose folder goes away after a compare (renamed, a drive
// removed, a share offline): a Process that fails takes the old results
// away, disables Sync and says why in the banner and the log; a Sync whose
// folder has gone since the compare stops before it does anything, and the
// gone folder is never made again.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "MessageBoxAnswerer.h"
#include "SyncTabTestSupport.h"

namespace {

using namespace synctabtest;

class SyncTabFailedRuns : public SyncTabTest {
protected:
    void WriteSides()
    {
        Put(Left() + L"\\new.txt", "left only");
        Put(Left() + L"\\sub\\deep.txt", "left only, in a folder");
        Put(Right() + L"\\right.txt", "right only");
    }
    // The right folder goes away (renamed, as a removed drive or an offline
    // share goes); with another, a new empty folder takes its name.
    void RightGoes(bool another = false)
    {
        ASSERT_TRUE(::MoveFileW(Right().c_str(), (Right() + L"-moved").c_str()));
        if (another) {
            ASSERT_TRUE(::CreateDirectoryW(Right().c_str(), nullptr));
        }
    }
    size_t RowCount() { return Tree().GetCount(); }
    bool LogHas(const std::wstring& text) { return LogPaneText(tab).find(text) != std::wstring::npos; }
    // The banner's line of a failed run: its red headline and its reason.
    void ExpectFailureShown(const wchar_t* headline, const std::wstring& reasonStart, const char* when)
    {
        EXPECT_EQ(headline, Alert()) << when;
        EXPECT_EQ(0u, Hint().find(reasonStart)) << when << ": " << WideToUtf8(Hint());
        EXPECT_NE(std::wstring::npos, Hint().find(L"\"" + Right() + L"\"")) << when << ": the folder is named";
        EXPECT_EQ(std::wstring::npos, Hint().find(GetLangString(10))) << when;
        EXPECT_EQ(0u, RowCount()) << when << ": the old results are gone";
        EXPECT_FALSE(Enabled(CFrameSync::kButtonApply)) << when << ": Sync has nothing to run";
        EXPECT_TRUE(Enabled(CFrameSync::kButtonProcess)) << when;
        EXPECT_TRUE(LogHas(Hint())) << when << ": the log says it too: " << WideToUtf8(LogPaneText(tab));
    }
    // Sync pressed (or asked for by a run request) after the failure: nothing
    // starts, nothing is written.
    void ExpectSyncRunsNothing()
    {
        const size_t started = mainFrame.Count(WM_TASK_STARTED);
        Press(ID_SYNC_APPLY);
        tab->SendMessage(WM_RUN_TASK_NOW, ID_SYNC_APPLY, 0);
        PumpFor(300);
        EXPECT_FALSE(tab->m_bBusy);
        EXPECT_EQ(CFrameSync::kOriginNone, tab->m_nRunOrigin) << "no run is left behind";
        EXPECT_EQ(started, mainFrame.Count(WM_TASK_STARTED));
        EXPECT_FALSE(qlmtest::ReadTree(Right()).count(L"new.txt")) << "the old plan never ran";
    }
};

TEST_F(SyncTabFailedRuns, AProcessThatFailsTakesTheOldResultsAwayAndSaysWhy)
{
    WriteSides();
    Open();
    Process();
    ASSERT_TRUE(Enabled(CFrameSync::kButtonApply));
    ASSERT_LT(0u, RowCount());
    RightGoes();
    {
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        Press(ID_SYNC_PROCESS);
        EXPECT_EQ(1u, answerer.Count()) << "the user's Process is answered in a box";
    }
    ExpectFailureShown(L"Process failed", L"Right Folder: ", "the user's Process");
    ExpectSyncRunsNothing();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(Right().c_str())) << "the right folder is not made again";

    // A trigger's run that finds it gone says so in the log alone.
    {
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
        PumpFor(200);
        EXPECT_EQ(0u, answerer.Count());
    }
    ExpectFailureShown(L"Process failed", L"Right Folder: ", "a trigger's run");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(Right().c_str()));

    // Back again: a Process compares and shows no failure.
    ASSERT_TRUE(::MoveFileW((Right() + L"-moved").c_str(), Right().c_str()));
    Process();
    EXPECT_EQ(L"", Alert());
    EXPECT_EQ(0u, Hint().find(L"Differences: 3 ")) << WideToUtf8(Hint());
    EXPECT_TRUE(Enabled(CFrameSync::kButtonApply));
}

TEST_F(SyncTabFailedRuns, ASyncWhoseFolderWentSinceTheCompareStopsBeforeAnything)
{
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another folder in its place" : "gone");
        WriteSides();
        Open();
        Process();
        RightGoes(another);
        Press(ID_SYNC_APPLY);
        ASSERT_TRUE(PumpUntil([&] { return !tab->m_bBusy && !tab->IsBusy(); }, 30000));
        ExpectFailureShown(L"Sync stopped",
                           std::wstring(another ? L"The right folder is not the folder the compare saw"
                                                : L"The right folder is gone since the compare") +
                               L", nothing was changed: \"" + Right() + L"\"",
                           "after Sync");
        EXPECT_EQ(another, ::GetFileAttributesW(Right().c_str()) != INVALID_FILE_ATTRIBUTES)
            << "the gone folder is not made again";
        if (another) {
            EXPECT_TRUE(qlmtest::ReadTree(Right()).empty());
        }
        EXPECT_FALSE(qlmtest::ReadTree(Left()).count(L"right.txt")) << "nothing copied the other way either";
        EXPECT_EQ(std::wstring::npos, LogPaneText(tab).find(L"Copying"));
        ExpectSyncRunsNothing();
        CloseTab();
        qlmtest::RemoveTree(Left());
        qlmtest::RemoveTree(Right());
        qlmtest::RemoveTree(Right() + L"-moved");
        ::CreateDirectoryW(Left().c_str(), nullptr);
        ::CreateDirectoryW(Right().c_str(), nullptr);
    }
}

}  // namespace
