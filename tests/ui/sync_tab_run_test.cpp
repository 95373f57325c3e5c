// The sync tab's run on real folders: Process compares and shows the
// results, Sync applies them, writes every step to the log pane and the
// log file and compares again; the main frame hears of each run; triggers
// run the whole sequence by themselves, and a real-time change seen during
// a run starts one more after it (not one the user stopped); Process and
// Sync cancel while busy;
// Skip gives up the file being copied; stopping and closing never wait for
// a copy to end.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "RealTimeMonitor.h"
#include "SyncTabTestSupport.h"
#include "TaskLog.h"

namespace {

using namespace synctabtest;

std::wstring ReadLogFile(const std::wstring& path)
{
    std::string bytes;
    if (!qlmtest::ReadFileBytes(path, bytes) || bytes.size() < 2)
        return L"";
    EXPECT_EQ(std::string("\xFF\xFE", 2), bytes.substr(0, 2)) << "UTF-16LE with its byte-order mark";
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
}

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class SyncTabRun : public SyncTabTest {
protected:
    // Left only, right only, newer on either side, and a folder on the left only.
    void WriteSides()
    {
        Put(Left() + L"\\new.txt", "left only");
        Put(Left() + L"\\both.txt", "newer left", kNewer);
        Put(Right() + L"\\both.txt", "older right");
        Put(Right() + L"\\right.txt", "right only");
        Put(Left() + L"\\older.txt", "older left");
        Put(Right() + L"\\older.txt", "newer right", kNewer);
        Put(Left() + L"\\sub\\deep.txt", "deep");
    }
    // A file large enough for a copy in many chunks.
    void WriteLargeFile(const std::wstring& path)
    {
        Put(path, std::string(12 * 1024 * 1024, 'x'));
    }
    // A tab on a gated sync whose Sync is held in the middle of copying a
    // large file of that name.
    void HoldACopy(CGatedSync*& gated, const wchar_t* largeName = L"large.bin")
    {
        WriteLargeFile(Left() + L"\\" + largeName);
        gated = new CGatedSync;
        Open(gated);
        Process();
        gated->CloseGate(EGate::kCopyProgress);
        Press(ID_SYNC_APPLY);
        ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000));
    }
};

TEST_F(SyncTabRun, ProcessShowsTheResultsAndSyncMakesBothSidesEqual)
{
    WriteSides();
    task.UseLog = true;
    Open();
    EXPECT_EQ(GetLangString(10), Hint());
    EXPECT_FALSE(Enabled(CFrameSync::kButtonApply)) << "nothing to apply before a compare";

    Process();
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    EXPECT_TRUE(Enabled(CFrameSync::kButtonApply));
    EXPECT_EQ(L"Process", CommandText(ID_SYNC_PROCESS));

    const SRow both = Find(L"both.txt");
    ASSERT_TRUE(both);
    EXPECT_EQ(L"Newer on left", both.Field(kColumnState));
    EXPECT_EQ(L"\x00BB | -", both.Field(kColumnAction));
    EXPECT_TRUE(both.Bold);
    const SRow right = Find(L"right.txt");
    ASSERT_TRUE(right);
    EXPECT_EQ(L"Right only", right.Field(kColumnState));
    EXPECT_EQ(0u, right.Field(kColumnSize).find(L"- | ")) << WideToUtf8(right.Field(kColumnSize));
    EXPECT_EQ(0u, right.Field(kColumnModified).find(L"- | "));
    EXPECT_EQ(L"- | \x00AB", right.Field(kColumnAction));
    EXPECT_EQ(L"Older on left", Find(L"older.txt").Field(kColumnState));
    EXPECT_EQ(L"Left only", Find(L"sub\\deep.txt").Field(kColumnState)) << "a folder fills on expansion";
    EXPECT_EQ(0u, Hint().find(L"Differences: ")) << WideToUtf8(Hint());

    Sync();
    EXPECT_EQ(L"S F(0) S F(Docs) F(0)", mainFrame.Sequence());
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
    std::string content;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Right() + L"\\both.txt", content));
    EXPECT_EQ("newer left", content);
    ASSERT_TRUE(qlmtest::ReadFileBytes(Left() + L"\\older.txt", content));
    EXPECT_EQ("newer right", content);

    const std::wstring log = LogPaneText(tab);
    EXPECT_NE(std::wstring::npos, log.find(L"Processing folder \"" + Left() + L"\"......done"));
    EXPECT_NE(std::wstring::npos, log.find(L"Analyzing...done"));
    EXPECT_NE(std::wstring::npos, log.find(L"Copying (Newer on left) \"" + Left() + L"\\both.txt\" to \""));
    EXPECT_EQ(5u, CountOf(log, L"Copying")) << WideToUtf8(log);
    EXPECT_NE(std::wstring::npos, log.find(L"----- Completed, Total Time: ")) << WideToUtf8(log);
    EXPECT_EQ(std::wstring::npos, log.find(L"Errors"));
    const long summary = static_cast<long>(log.find(L"----- Completed"));
    EXPECT_TRUE(tasktabtest::LogFormatAt(tab, summary).Bold);

    const std::wstring file = ReadLogFile(TaskLogFilePath(task.LogPath, task.Name));
    EXPECT_NE(std::wstring::npos, file.find(L"Analyzing...")) << WideToUtf8(file);
    EXPECT_EQ(5u, CountOf(file, L"Copying"));
    EXPECT_NE(std::wstring::npos, file.find(L"----- Completed, Total Time: "));
    EXPECT_GT(task.LastRun, 0) << "the record learns the run's start";
}

TEST_F(SyncTabRun, ARunWithUnwritableTargetsCountsItsErrors)
{
    const wchar_t* names[] = {L"a.txt", L"b.txt", L"c.txt"};
    std::vector<HANDLE> locks;
    for (const wchar_t* name : names) {
        Put(Left() + L"\\" + name, "newer", kNewer);
        Put(Right() + L"\\" + name, "older");
    }
    Put(Left() + L"\\fine.txt", "fine");
    Open();
    Process();
    // Held open without sharing: no copy can replace them.
    for (const wchar_t* name : names)
        locks.push_back(::CreateFileW((Right() + L"\\" + name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
    Sync();
    for (HANDLE h : locks) ::CloseHandle(h);
    const std::wstring log = LogPaneText(tab);
    EXPECT_NE(std::wstring::npos, log.find(L"----- Completed, Total Time: ")) << WideToUtf8(log);
    EXPECT_NE(std::wstring::npos, log.find(L", Errors: 3 -----")) << WideToUtf8(log);
    EXPECT_TRUE(qlmtest::ReadTree(Right()).count(L"fine.txt")) << "errors do not stop the run";
    // The compare after the run fills the banner and the end of the log: the
    // banner still says the run failed on some items, until the next run.
    EXPECT_EQ(L"Errors: 3", Alert());
    EXPECT_EQ(0u, Hint().find(L"Differences: 3")) << WideToUtf8(Hint());
    Process();
    EXPECT_EQ(L"", Alert());
    Sync();
    EXPECT_EQ(L"", Alert()) << "a run without errors shows none";
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
}

TEST_F(SyncTabRun, ATriggerRunsTheWholeSequenceByItself)
{
    WriteSides();
    Open();
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    ASSERT_TRUE(WaitFinished(2));
    ASSERT_TRUE(WaitIdle());
    PumpFor(300);
    EXPECT_EQ(L"S F(Docs) F(0)", mainFrame.Sequence()) << "one run, finished once after its sixth job";
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
    EXPECT_NE(std::wstring::npos, LogPaneText(tab).find(L"Processing folder (Scheduled)"));
}

TEST_F(SyncTabRun, ATriggerWhileBusyIsIgnored)
{
    WriteSides();
    auto* gated = new CGatedSync;
    Open(gated);
    gated->CloseGate(EGate::kScanEntry);
    Press(ID_SYNC_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000));
    EXPECT_EQ(1, tab->SendMessage(WM_QUERY_TASK_PENDING, 0, 0)) << "busy";
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    gated->OpenGate();
    ASSERT_TRUE(WaitFinished(1));
    ASSERT_TRUE(WaitIdle());
    PumpFor(300);
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence()) << "the trigger started nothing";
    EXPECT_FALSE(qlmtest::ReadTree(Right()).count(L"new.txt")) << "nothing was applied";
}

TEST_F(SyncTabRun, ARealTimeDelayArmedByTheTabStartsOneRun)
{
    WriteSides();
    Open();
    EXPECT_EQ(0, tab->SendMessage(WM_QUERY_TASK_PENDING, 150, 0)) << "idle";
    ASSERT_TRUE(WaitFinished(2));
    ASSERT_TRUE(WaitIdle());
    PumpFor(500);
    EXPECT_EQ(L"S F(Docs) F(0)", mainFrame.Sequence());
}

// What the real-time monitor reports while a run works may have come after
// the run read that side: the tab runs once more when the run has ended,
// unless the user stopped it (the next change starts the next run).
TEST_F(SyncTabRun, ARealTimeChangeSeenWhileBusyStartsOneRunAfterTheRun)
{
    struct SCase {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
        UINT message;
        bool stop;
        size_t finished;
        const wchar_t* sequence;
    } cases[] = {
        {"the query with a delay", 100, 0, WM_QUERY_TASK_PENDING, false, 3, L"S F(0) S F(Docs) F(0)"},
        {"a run request without delay", 0, kRunForRealTimeChange, WM_RUN_TASK_NOW, false, 3,
         L"S F(0) S F(Docs) F(0)"},
        {"a scheduled run request", 0, 0, WM_RUN_TASK_NOW, false, 1, L"S F(0)"},
        {"the query alone", 0, 0, WM_QUERY_TASK_PENDING, false, 1, L"S F(0)"},
        {"the query, then the run stopped", 100, 0, WM_QUERY_TASK_PENDING, true, 1, L"S F(0)"},
    };
    WriteSides();
    auto* gated = new CGatedSync;
    Open(gated);
    for (const SCase& c : cases) {
        mainFrame.Messages.clear();
        gated->CloseGate(EGate::kScanEntry);
        Press(ID_SYNC_PROCESS);
        ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000)) << c.what;
        tab->SendMessage(c.message, c.wParam, c.lParam);
        if (c.stop)
            Press(ID_SYNC_PROCESS);
        gated->OpenGate();
        ASSERT_TRUE(WaitFinished(c.finished)) << c.what;
        PumpFor(500);
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_EQ(c.sequence, mainFrame.Sequence()) << c.what;
    }
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
}

// The monitor on the tab's folders: a file written while a run copies (after
// the run read the left side) reaches the right side by a run after it, and
// the runs end once both sides are equal (the last one writes nothing).
TEST_F(SyncTabRun, AChangeMadeDuringARunIsSyncedByARunAfterIt)
{
    task.Trigger = TRIGGER_REAL_TIME;
    task.RealTimeDelay = 1;
    WriteLargeFile(Left() + L"\\large.bin");
    auto* gated = new CGatedSync;
    Open(gated);
    gated->CloseGate(EGate::kCopyProgress);
    CRealTimeMonitor monitor;
    monitor.UpdateTask(task, hWnd);
    PumpFor(300);
    Put(Left() + L"\\first.txt", "first");
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 30000)) << "the change started no run";
    Put(Left() + L"\\late.txt", "late");
    // The monitor hears of it while the run is held.
    PumpFor(1500);
    gated->OpenGate();
    ASSERT_TRUE(PumpUntil([&] { return qlmtest::ReadTree(Right()).count(L"late.txt") != 0; }, 60000))
        << "the change made during the run was never synced";
    size_t started = mainFrame.Count(WM_TASK_STARTED);
    DWORD quietSince = ::GetTickCount();
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (mainFrame.Count(WM_TASK_STARTED) != started) {
                started = mainFrame.Count(WM_TASK_STARTED);
                quietSince = ::GetTickCount();
            }
            return ::GetTickCount() - quietSince > 4000 && !tab->m_bBusy && tab->QueuedJobCount() == 0;
        },
        90000))
        << "the runs went on: " << started;
    EXPECT_EQ(qlmtest::ReadTree(Left()), qlmtest::ReadTree(Right()));
    monitor.RemoveTask(task);
    EXPECT_TRUE(monitor.Stop());
}

TEST_F(SyncTabRun, ProcessWhileScanningCancelsAtOnce)
{
    WriteSides();
    auto* gated = new CGatedSync;
    Open(gated);
    gated->CloseGate(EGate::kScanEntry);
    Press(ID_SYNC_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000));
    EXPECT_EQ(L"Stop", CommandText(ID_SYNC_PROCESS));
    Press(ID_SYNC_PROCESS);
    EXPECT_EQ(GetLangString(10), Hint()) << "at once";
    EXPECT_FALSE(tab->m_bBusy);
    ASSERT_TRUE(WaitFinished(1));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(L"Process", CommandText(ID_SYNC_PROCESS)) << "idle buttons once the worker reported";
    EXPECT_TRUE(Enabled(CFrameSync::kButtonProcess));
    EXPECT_NE(std::wstring::npos, LogPaneText(tab).find(L"cancelled"));
    gated->OpenGate();
}

TEST_F(SyncTabRun, SyncWhileApplyingCancels)
{
    CGatedSync* gated = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldACopy(gated));
    EXPECT_EQ(L"Stop", CommandText(ID_SYNC_APPLY));
    Press(ID_SYNC_APPLY);
    EXPECT_EQ(GetLangString(11), Hint());
    ASSERT_TRUE(WaitFinished(2));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(L"Sync", CommandText(ID_SYNC_APPLY));
    EXPECT_FALSE(qlmtest::ReadTree(Right()).count(L"large.bin")) << "no partial file stays";
    gated->OpenGate();
}

TEST_F(SyncTabRun, SkipGivesUpTheFileBeingCopiedAndTheJobGoesOn)
{
    Put(Left() + L"\\z-small.txt", "small");
    CGatedSync* gated = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldACopy(gated, L"a-large.bin"));
    tab->SendMessage(WM_TAB_CANCEL, 0, 0);
    ASSERT_TRUE(WaitFinished(3));
    ASSERT_TRUE(WaitIdle());
    const qlmtest::FolderTree right = qlmtest::ReadTree(Right());
    EXPECT_FALSE(right.count(L"a-large.bin")) << "no partial file stays";
    EXPECT_TRUE(right.count(L"z-small.txt")) << "the job went on";
    EXPECT_NE(std::wstring::npos, LogPaneText(tab).find(L"......skipped")) << WideToUtf8(LogPaneText(tab));
    gated->OpenGate();
}

// Stopping the worker, or closing the tab, in the middle of a copy.
struct SStopCase {
    const char* Name;
    bool Destroy;
};

class SyncTabStop : public SyncTabRun, public ::testing::WithParamInterface<SStopCase> {};

TEST_P(SyncTabStop, ReturnsQuicklyWithTheWorkerEnded)
{
    CGatedSync* gated = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldACopy(gated));
    HANDLE thread = NULL;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), gated->WorkerThread(), ::GetCurrentProcess(), &thread, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    const DWORD start = ::GetTickCount();
    if (GetParam().Destroy)
        CloseTab();
    else
        tab->SendMessage(WM_TAB_STOP_WORKER, 0, 0);
    EXPECT_LT(::GetTickCount() - start, 2000u);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0)) << "the worker has ended";
    ::CloseHandle(thread);
}

INSTANTIATE_TEST_SUITE_P(Cases, SyncTabStop,
                         ::testing::Values(SStopCase{"StopWorker", false}, SStopCase{"Destroy", true}),
                         [](const ::testing::TestParamInfo<SStopCase>& info) { return info.param.Name; });

}  // namespace

namespace {

using namespace synctabtest;

class SyncTabTexts : public SyncTabTest {};

TEST_F(SyncTabTexts, LanguageTextsAreShownAsTheyAreNeverAsFormats)
{
    Put(Left() + L"\\a.txt", "a");
    AddLoadedText(13, L"Diff %s%n%d");
    AddLoadedText(142, L"%s%s");
    Open();
    Process();
    EXPECT_EQ(0u, Hint().find(L"Diff %s%n%d: 1  |  ")) << WideToUtf8(Hint());
    EXPECT_NE(std::wstring::npos, Hint().find(L" -- %s%s: all"));
}

TEST_F(SyncTabTexts, APasswordInALocationNeverReachesTheLog)
{
    Open();
    // Nothing listens on the discard port: the sign-in fails at once.
    tab->m_dlgLeftPath.SetPath(L"sftp://user:s3cret@127.0.0.1:9/data");
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    ASSERT_TRUE(WaitFinished(1, 60000));
    ASSERT_TRUE(WaitIdle());
    const std::wstring log = LogPaneText(tab);
    EXPECT_NE(std::wstring::npos, log.find(L"Connecting to")) << WideToUtf8(log);
    EXPECT_EQ(std::wstring::npos, log.find(L"s3cret")) << WideToUtf8(log);
    EXPECT_TRUE(Enabled(CFrameSync::kButtonProcess));
    EXPECT_FALSE(Enabled(CFrameSync::kButtonApply)) << "a failed connection leaves nothing to apply";
}

}  // namespace

namespace {

using namespace synctabtest;

class SyncTabRandomTrees : public SyncTabTest {};

// Random pairs of trees, run by a trigger from scan to verification: both
// sides end with every file, the newer copy of each winning.
TEST_F(SyncTabRandomTrees, BothSidesEndWithTheNewerCopyOfEveryFile)
{
    const unsigned seed = 3607u;
    srand(seed);
    qlmtest::FolderTree expected;
    for (int i = 0; i < 40; ++i) {
        std::wstring path = L"f" + std::to_wstring(i) + L".txt";
        const int depth = rand() % 3;
        for (int d = 0; d < depth; ++d) path = L"d" + std::to_wstring(rand() % 3) + L"\\" + path;
        const std::string left = "left " + std::to_string(i), right = "right " + std::to_string(i);
        switch (rand() % 4) {
        case 0:
            Put(Left() + L"\\" + path, left);
            expected[path] = left;
            break;
        case 1:
            Put(Right() + L"\\" + path, right);
            expected[path] = right;
            break;
        case 2:
            Put(Left() + L"\\" + path, left, kNewer);
            Put(Right() + L"\\" + path, right);
            expected[path] = left;
            break;
        default:
            Put(Left() + L"\\" + path, left);
            Put(Right() + L"\\" + path, right, kNewer);
            expected[path] = right;
            break;
        }
    }
    Open();
    tab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    ASSERT_TRUE(WaitFinished(2, 60000)) << "seed " << seed;
    ASSERT_TRUE(WaitIdle());
    const qlmtest::FolderTree left = qlmtest::ReadTree(Left());
    EXPECT_EQ(left, qlmtest::ReadTree(Right())) << "seed " << seed;
    for (const auto& file : expected) {
        const auto found = left.find(file.first);
        ASSERT_NE(left.end(), found) << WideToUtf8(file.first) << " seed " << seed;
        EXPECT_EQ(file.second, found->second) << WideToUtf8(file.first) << " seed " << seed;
    }
    EXPECT_EQ(L"Differences: 0", Hint().substr(0, 14)) << "the verification compare finds nothing left";
}

}  // namespace

// The path bars take no input while a run goes and take it again once it is
// over, however it ended: the toolbar's idle update, which greys them
// while busy, gives them back.
struct SPathBarCase {
    const char* Name;
    bool StopTheCopy;  // Sync pressed again while it copies
};

class SyncTabPathBarsAfterARun : public SyncTabRun, public ::testing::WithParamInterface<SPathBarCase> {
protected:
    void IdleUpdate()
    {
        tab->m_wndToolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        PumpFor(50);
    }
};

TEST_P(SyncTabPathBarsAfterARun, TakeInputAgain)
{
    CGatedSync* gated = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoldACopy(gated));
    IdleUpdate();
    EXPECT_FALSE(tab->m_dlgLeftPath.IsWindowEnabled()) << "greyed while the copy goes";
    if (GetParam().StopTheCopy)
        Press(ID_SYNC_APPLY);
    gated->OpenGate();
    ASSERT_TRUE(WaitFinished(GetParam().StopTheCopy ? 2 : 3));
    ASSERT_TRUE(WaitIdle());
    IdleUpdate();
    EXPECT_TRUE(tab->m_dlgLeftPath.IsWindowEnabled());
    EXPECT_TRUE(tab->m_dlgRightPath.IsWindowEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, SyncTabPathBarsAfterARun,
                         ::testing::Values(SPathBarCase{"Finished", false}, SPathBarCase{"Stopped", true}),
                         [](const ::testing::TestParamInfo<SPathBarCase>& info) { return info.param.Name; });
