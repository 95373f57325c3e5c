// The task tab base: its command profile, the folder check, the paths and
// the walk of results in the results tree, the real-time trigger's timer,
// progress handed to the results pane, and stopping the worker while it
// waits for the tab.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ExtCmdManager.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "LocalFileOps.h"
#include "MessageBoxAnswerer.h"
#include "TaskRecords.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"

namespace {

using tasktabtest::CRecordingMainFrame;
using tasktabtest::CTabHost;
using tasktabtest::CTestTaskTab;
using tasktabtest::LogFormatAt;
using tasktabtest::LogPaneText;
using tasktabtest::PumpFor;
using tasktabtest::PumpUntil;

// The text comes back as a string of its own, so it does not depend on the local buffer handed to
// FormatSystemError.
std::wstring SystemText(DWORD code)
{
    std::wstring text;
    return FormatSystemError(code, text);
}

// Strips the whole run of CR and LF at the end and leaves breaks inside the text alone: "Not
// found.\r\n" becomes "Not found.". The empty test comes first because back() on an empty string
// is undefined.
std::wstring WithoutLineEnd(std::wstring text)
{
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

// Tabs opened through Open() share one task record and one recording main frame, and hold pointers
// to both. TearDown runs before the members are destroyed, so the windows are gone before the
// things they point to.
class TaskTabBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        task.Name = L"Base task";
        tab = Open();
        ASSERT_NE(nullptr, tab);
    }
    void TearDown() override
    {
        // A test may have destroyed its tab already. The check goes through the stored handle, and
        // the pointer serves just as a map key until the window is known to exist.
        for (CTestTaskTab* t : opened)
            if (::IsWindow(windows[t]))
                t->DestroyWindow();
    }
    // Reports failure as null because the ASSERT macros cannot be used in a function that returns
    // a value; callers assert on the result. A tab opened here is also entered for TearDown, which
    // a tab created by hand has to do for itself.
    CTestTaskTab* Open()
    {
        CTestTaskTab* t = new CTestTaskTab;
        t->m_pTask = &task;
        if (!tasktabtest::OpenTab(t, host, &mainFrame, task.Name))
            return nullptr;
        opened.push_back(t);
        windows[t] = t->GetSafeHwnd();
        return t;
    }

    SSyncTask task;
    CTabHost& host = tasktabtest::SharedTabHost();
    CRecordingMainFrame mainFrame;
    CTestTaskTab* tab = nullptr;
    std::vector<CTestTaskTab*> opened;
    std::map<CTestTaskTab*, HWND> windows;
};

// ---- layout ----

// Where the tab's panes lie in its client area.
struct SPaneRects {
    CRect LogBar, Client, Results;
};
// A pane that is missing or has no window leaves its rectangle empty, which is what the
// IsRectEmpty checks rely on.
SPaneRects PaneRects(CFrameTab* t)
{
    SPaneRects rects;
    auto place = [t](CWnd* pane, CRect& rc) {
        if (pane == nullptr || pane->GetSafeHwnd() == NULL)
            return;
        // Screen coordinates are turned into the tab's client coordinates, so that tabs lying at
        // different places on the screen can be compared.
        pane->GetWindowRect(&rc);
        t->ScreenToClient(&rc);
    };
    place(&t->m_wndLogBar, rects.LogBar);
    place(&t->m_wndClient, rects.Client);
    place(t->m_pResults, rects.Results);
    return rects;
}

// Rectangles are compared as text so that a failed expectation prints both sets of coordinates.
// Four 32-bit numbers of up to 11 characters and 7 marks make 51 characters, well within the
// buffer.
std::string Text(const CRect& rc)
{
    char text[96];
    snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
    return text;
}

enum class EShow { ShowWindow, SetWindowPosShow, SizeAndShowInOneCall };

class HiddenTabLayout : public TaskTabBase, public ::testing::WithParamInterface<EShow> {};

// A tab sized while hidden (as the tab area sizes every page) shows the same
// layout as one sized while shown, however it is shown.
TEST_P(HiddenTabLayout, IsTheShownLayoutOnceShown)
{
    // The tab opened by SetUp is the reference; an empty pane here would make the comparison below
    // meaningless, hence the asserts.
    const SPaneRects shown = PaneRects(tab);
    ASSERT_FALSE(shown.Client.IsRectEmpty());
    ASSERT_FALSE(shown.LogBar.IsRectEmpty());
    CRect rcTab;
    tab->GetWindowRect(&rcTab);

    // Built by hand instead of through Open() because this tab has to start without WS_VISIBLE and
    // with no size.
    CTestTaskTab* hidden = new CTestTaskTab;
    hidden->m_pTask = &task;
    hidden->m_pMainFrame = &mainFrame;
    ASSERT_TRUE(hidden->Create(NULL, L"Hidden", WS_CHILD, CRect(0, 0, 0, 0), &host));
    // Entered at once, so that TearDown destroys the window even if a later assert leaves the test
    // early.
    opened.push_back(hidden);
    windows[hidden] = hidden->GetSafeHwnd();
    const UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE;
    if (GetParam() == EShow::SizeAndShowInOneCall) {
        hidden->SetWindowPos(NULL, 0, 0, rcTab.Width(), rcTab.Height(), quiet | SWP_SHOWWINDOW);
    } else {
        // Two sizes while hidden: a layout made for the half size and then kept would show up as
        // wrong panes after the tab is shown.
        hidden->SetWindowPos(NULL, 0, 0, rcTab.Width() / 2, rcTab.Height() / 2, quiet);
        hidden->SetWindowPos(NULL, 0, 0, rcTab.Width(), rcTab.Height(), quiet);
        // Both branches show a tab that already has its full size. The second passes SWP_NOMOVE
        // and SWP_NOSIZE, so its zeros for place and size are ignored and no new size helps the
        // layout along.
        if (GetParam() == EShow::ShowWindow)
            hidden->ShowWindow(SW_SHOW);
        else
            hidden->SetWindowPos(NULL, 0, 0, 0, 0, quiet | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    ASSERT_TRUE(hidden->IsWindowVisible());
    const SPaneRects after = PaneRects(hidden);
    EXPECT_EQ(Text(shown.LogBar), Text(after.LogBar));
    EXPECT_EQ(Text(shown.Client), Text(after.Client));
    EXPECT_EQ(Text(shown.Results), Text(after.Results));
    hidden->ShowWindow(SW_HIDE);
}

INSTANTIATE_TEST_SUITE_P(Shown, HiddenTabLayout,
                         ::testing::Values(EShow::ShowWindow, EShow::SetWindowPosShow, EShow::SizeAndShowInOneCall));

// A low tab gives the log pane less before the results lose their banner
// and first rows; given its height again, the log pane gets back what the
// user left it, and that is the height kept for the next run.
TEST_F(TaskTabBase, TheLogPaneGivesWayToTheResultsAndGetsItsHeightBack)
{
    const int chosen = 300;
    // Writing the docked height and recalculating stands in for the user dragging the pane's edge;
    // the end of the test does the same.
    tab->m_wndLogBar.m_sizeDockedH.cy = chosen;
    tab->RecalcLayout();
    CRect rcTab;
    tab->GetWindowRect(&rcTab);
    // Takes the height of the whole window, not of its client area, and keeps the width. Pending
    // messages are pumped before measuring, so layout work that was posted is included.
    auto sizeTo = [&](int height) {
        tab->SetWindowPos(NULL, 0, 0, rcTab.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        tasktabtest::PumpPending();
        return PaneRects(tab);
    };
    const SPaneRects tall = sizeTo(rcTab.Height());
    ASSERT_GE(tall.LogBar.Height(), chosen - 4) << Text(tall.LogBar);
    // The results must start above their least height, or the spare height worked out below would
    // not be positive.
    ASSERT_GT(tall.Client.Height(), CFrameTab::kResultsMinHeight) << Text(tall.Client);
    // Lower by more than the results have over their least: the results
    // keep their least, the log pane gives way.
    const int spare = tall.Client.Height() - CFrameTab::kResultsMinHeight;
    // With 40 pixels to spare, for example, the tab gets 140 lower: the results give up their 40
    // and the log pane the other 100. The bound of 98 below leaves 2 pixels of tolerance.
    const SPaneRects lowered = sizeTo(rcTab.Height() - spare - 100);
    EXPECT_GE(lowered.Client.Height(), CFrameTab::kResultsMinHeight - 2) << Text(lowered.Client);
    EXPECT_LE(lowered.LogBar.Height(), tall.LogBar.Height() - 98) << Text(lowered.LogBar);
    EXPECT_GE(lowered.LogBar.Height(), CFrameTab::kLogMinHeight - 4) << Text(lowered.LogBar);
    EXPECT_EQ(chosen, tab->LogPaneHeight()) << "the height kept is the chosen one";
    // Lower than both need: the log pane keeps its few lines.
    const SPaneRects lowest = sizeTo(CFrameTab::kResultsMinHeight);
    EXPECT_GE(lowest.LogBar.Height(), CFrameTab::kLogMinHeight - 4) << Text(lowest.LogBar);
    // Tall again: the chosen height comes back.
    const SPaneRects again = sizeTo(rcTab.Height());
    EXPECT_EQ(Text(tall.LogBar), Text(again.LogBar));
    EXPECT_EQ(Text(tall.Client), Text(again.Client));
    // At the tab's least (client) size both show their least.
    const CSize least = tab->MinimumSize();
    // The least size is a client size while sizeTo takes a window height, so the frame's share is
    // added. Both rectangles belong to the same tall window: with a least of 300, a window of 600
    // and a client area of 596, the height asked for is 304.
    CRect rcClient;
    tab->GetClientRect(&rcClient);
    const SPaneRects smallest = sizeTo(least.cy + rcTab.Height() - rcClient.Height());
    EXPECT_GE(smallest.Client.Height(), CFrameTab::kResultsMinHeight - 2) << Text(smallest.Client);
    EXPECT_GE(smallest.LogBar.Height(), CFrameTab::kLogMinHeight - 4) << Text(smallest.LogBar);
    // The user sizing the pane in a low tab: that is the new choice.
    tab->m_wndLogBar.m_sizeDockedH.cy = CFrameTab::kLogMinHeight + 5;
    // The pane is resized without a change of the tab's height, and this is what tells a new
    // choice from a pane that merely gave way.
    tab->RecalcLayout();
    EXPECT_EQ(CFrameTab::kLogMinHeight + 5, tab->LogPaneHeight());
    sizeTo(rcTab.Height());
}

// ---- command profiles ----

TEST_F(TaskTabBase, EachTabHasAProfileOfItsOwnThatGoesWithIt)
{
    CTestTaskTab* second = Open();
    ASSERT_NE(nullptr, second);
    // Copies, because the names are still looked up after the first tab has been destroyed.
    const std::wstring first = tab->m_strProfileName, other = second->m_strProfileName;
    for (const std::wstring& name : {first, other}) {
        ASSERT_EQ(0u, name.find(L"v2"));
        // At least one digit has to follow the prefix: the search for a non-digit starts at index
        // 2 and would find nothing wrong with a bare "v2".
        ASSERT_GT(name.size(), 2u);
        EXPECT_EQ(std::wstring::npos, name.find_first_not_of(L"0123456789", 2)) << "v2 and a decimal number";
    }
    EXPECT_NE(first, other);
    EXPECT_EQ(tab->m_pProfile, g_CmdManager->FindProfile(first.c_str()));
    EXPECT_EQ(first, std::wstring(g_CmdManager->GetProfileNameForWindow(tab->GetSafeHwnd())));

    tab->DestroyWindow();
    EXPECT_EQ(nullptr, g_CmdManager->FindProfile(first.c_str())) << "closing a tab removes its profile";
    EXPECT_NE(nullptr, g_CmdManager->FindProfile(other.c_str())) << "and only its own";

    // A tab opened after a close never takes a profile that is still in use.
    CTestTaskTab* third = Open();
    ASSERT_NE(nullptr, third);
    // The new name must differ from the one still in use and also from the one just released, so a
    // number is not handed out again after a close.
    EXPECT_NE(other, third->m_strProfileName);
    EXPECT_NE(first, third->m_strProfileName);
    EXPECT_NE(nullptr, g_CmdManager->FindProfile(other.c_str()));
}

// ---- the folder check ----

struct SFolderCase {
    // Also becomes the end of the test's name, once the characters other than letters and digits
    // are replaced.
    const char* name;
    const wchar_t* path;  // below the temporary folder; "file" is a file there
    bool isFolder;
    DWORD systemError;  // 0: "Path is not a folder"
};

// The two missing paths differ in the system's answer: a missing last part gives "file not found",
// a missing folder further up gives "path not found". The file exists, so there is no system error
// and the fixed text is expected.
const SFolderCase kFolderCases[] = {
    {"existing folder", L"", true, 0},
    {"file", L"\\file", false, 0},
    {"missing file in an existing folder", L"\\nothing", false, ERROR_FILE_NOT_FOUND},
    {"missing parent", L"\\no\\such\\folder", false, ERROR_PATH_NOT_FOUND},
};

class CheckFolder : public TaskTabBase, public ::testing::WithParamInterface<SFolderCase> {
protected:
    // Creates the file in all cases, though a single one points at it. The folder case adds
    // nothing to the temporary path and so names the folder itself.
    std::wstring Path()
    {
        qlmtest::WriteFileBytes(temp.Path() + L"\\file", "x");
        return temp.Path() + GetParam().path;
    }
    // Meaningful for the failing cases alone; for the existing folder it would give the fixed text
    // too, but both tests return before asking.
    std::wstring Reason()
    {
        return GetParam().systemError != 0 ? SystemText(GetParam().systemError) : L"Path is not a folder";
    }
    qlmtest::TempDir temp;
};

TEST_P(CheckFolder, InLogMode)
{
    const std::wstring path = Path();
    EXPECT_EQ(GetParam().isFolder, tab->CheckFolder(path.c_str(), true));
    if (GetParam().isFolder) {
        EXPECT_EQ(L"", LogPaneText(tab));
        return;
    }
    // The length of this head is also the position of the reason's first character, as a line
    // break counts as one character. A path of 10 characters gives 1 + 10 + 4 = 15, so the format
    // is read at 15.
    const std::wstring head = L"\n" + path + L"\n...";
    const std::wstring text = LogPaneText(tab);
    EXPECT_EQ(head + WithoutLineEnd(Reason()), text) << "path and dots on lines of their own, then the reason";
    EXPECT_EQ(RGB(255, 0, 0), LogFormatAt(tab, (long)head.size()).Colour);
    EXPECT_TRUE(LogFormatAt(tab, (long)head.size()).Bold);
    // Position 1 is the first character of the path, just after the leading line break; the bold
    // type must not reach back to it.
    EXPECT_FALSE(LogFormatAt(tab, 1).Bold);
}

TEST_P(CheckFolder, InBoxMode)
{
    const std::wstring path = Path();
    // Has to exist before the check, since a message box is modal and would hold up the test until
    // somebody answered it.
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    EXPECT_EQ(GetParam().isFolder, tab->CheckFolder(path.c_str(), false));
    if (GetParam().isFolder) {
        EXPECT_EQ(0u, answerer.Count());
        return;
    }
    ASSERT_EQ(1u, answerer.Count());
    // Unlike the log, the box keeps the line end of a system message, so Reason() is compared
    // without trimming.
    EXPECT_EQ(Reason() + path, answerer.Box(0).text) << "the reason immediately followed by the path";
    EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    EXPECT_EQ(L"", LogPaneText(tab)) << "nothing in the log";
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckFolder, ::testing::ValuesIn(kFolderCases),
                         [](const ::testing::TestParamInfo<SFolderCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold just letters, digits and underscores, so
                             // "missing parent" becomes "missing_parent". The names must stay
                             // distinct after the change. The cast is needed because isalnum is
                             // undefined for negative values.
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });

// ---- results ----

// The tab's show/hide panels menu item "Log View": a closed pane comes back.
TEST_F(TaskTabBase, TheLogViewItemClosesAndShowsThePaneAgain)
{
    ASSERT_TRUE(tab->m_wndLogBar.IsVisible());
    // A zero high word marks the command as coming from a menu. The same message is sent again
    // below, so the item works as a toggle.
    tab->SendMessage(WM_COMMAND, MAKEWPARAM(CFrameTab::kLogBarId, 0), 0);
    PumpFor(50);
    EXPECT_FALSE(tab->m_wndLogBar.IsVisible());
    // Records what the tab's update handler sets instead of changing a real menu, as there is none
    // here. The starting values, disabled and -1, cannot be mistaken for the handler's answer.
    struct CItemState : CCmdUI {
        bool bEnabled = false;
        int nCheck = -1;
        void Enable(BOOL bOn) override { bEnabled = bOn != FALSE; m_bEnableChanged = TRUE; }
        void SetCheck(int nCheck_) override { nCheck = nCheck_; }
    } item;
    item.m_nID = CFrameTab::kLogBarId;
    // FALSE keeps MFC from disabling an item that has no handler; as the item starts out disabled,
    // an enabled one shows that the tab's own handler ran.
    item.DoUpdate(tab, FALSE);
    EXPECT_TRUE(item.bEnabled) << "the item acts on a closed pane";
    EXPECT_EQ(0, item.nCheck);
    tab->SendMessage(WM_COMMAND, MAKEWPARAM(CFrameTab::kLogBarId, 0), 0);
    PumpFor(50);
    EXPECT_TRUE(tab->m_wndLogBar.IsVisible());
    item.DoUpdate(tab, FALSE);
    EXPECT_EQ(1, item.nCheck);
}

TEST_F(TaskTabBase, ResultPathsAreLabelsBelowTheRoot)
{
    ASSERT_NE(nullptr, tab->m_pResults);
    CDlgTreeCtrl& dlg = tab->m_pResults->m_dlgTree;
    const HTREEITEM root = dlg.InsertRootItem(L"C:\\data\\", 0);
    // A label carries its columns separated by tabs, with the name in front. The path must use the
    // name alone: "a", not "a\t1 KB\t".
    const HTREEITEM a = dlg.InsertItem(L"a\t1 KB\t", 0, root, NULL, 1);
    const HTREEITEM b = dlg.InsertItem(L"b.txt\t2 KB\t", 0, a, NULL, 2);
    // Filled beforehand to show that the root's empty path is really written and not just left
    // untouched.
    std::wstring path = L"stale";
    tab->GetResultItemPath(root, path);
    EXPECT_EQ(L"", path);
    tab->GetResultItemPath(a, path);
    EXPECT_EQ(L"a", path);
    // The parts are joined from the top down with a backslash between them; neither the root's
    // label nor a leading backslash is included.
    tab->GetResultItemPath(b, path);
    EXPECT_EQ(L"a\\b.txt", path);
}

// Shows every item but folders named "hidden", and records each visit.
class CFilteringTab : public CTestTaskTab {
public:
    struct SVisit {
        std::wstring path;
        SFileItem* parent;
        HTREEITEM parentTree;
    };
    std::vector<SVisit> visits;
    // The return value says whether the item counts as shown. No tree item is inserted here, so
    // the tree parent recorded is the one the walk itself passes on.
    bool VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem, HTREEITEM hParentTree,
                         HTREEITEM* pInsertAfter) override
    {
        visits.push_back(SVisit{path, parentItem, hParentTree});
        return item->Name != L"hidden";
    }
};

TEST_F(TaskTabBase, AHiddenFoldersChildrenGoUnderTheNearestShownAncestor)
{
    SFileItem hidden, x, sub, y, z;
    hidden.Name = L"hidden";
    hidden.Attributes = FILE_ATTRIBUTE_DIRECTORY;
    x.Name = L"x";
    sub.Name = L"sub";
    sub.Attributes = FILE_ATTRIBUTE_DIRECTORY;
    y.Name = L"y";
    z.Name = L"z";
    // The children lists live on the stack, and the items merely point to them.
    SFileItemVector hiddenChildren{&x, &sub}, subChildren{&y}, top{&hidden, &z};
    hidden.Children = &hiddenChildren;
    sub.Children = &subChildren;

    struct SCase {
        bool recursive;
        std::vector<std::wstring> paths;
    } cases[] = {{true, {L"\\hidden", L"\\x", L"\\sub", L"\\z"}}, {false, {L"\\hidden", L"\\z"}}};
    // The recursive walk goes into the hidden folder and reports its children as if they lay one
    // level higher: "\x", not "\hidden\x". It does not go into "sub", which is shown, so "\y" is
    // expected in neither case.
    for (const SCase& c : cases) {
        CFilteringTab* filtering = new CFilteringTab;
        filtering->m_pTask = &task;
        ASSERT_TRUE(tasktabtest::OpenTab(filtering, host, &mainFrame, L"filter"));
        CDlgTreeCtrl& dlg = filtering->m_pResults->m_dlgTree;
        const HTREEITEM root = dlg.InsertRootItem(L"C:\\data\\", 0);
        HTREEITEM after = NULL;
        filtering->ForEachResultItem(root, &after, nullptr, &top, c.recursive);
        std::vector<std::wstring> paths;
        for (const CFilteringTab::SVisit& v : filtering->visits) {
            paths.push_back(v.path);
            EXPECT_EQ(root, v.parentTree) << "every item under the root";
            // The tree parent skips the hidden folder, but the item parent does not: "x" and "sub"
            // still name it, while top items have none.
            EXPECT_EQ(v.path == L"\\x" || v.path == L"\\sub" ? &hidden : nullptr, v.parent) << v.path;
        }
        EXPECT_EQ(c.paths, paths) << (c.recursive ? "recursive" : "not recursive");
        // This tab is not in the fixture's list, so TearDown would not destroy it.
        filtering->DestroyWindow();
    }
    // The pointers are cleared before the stack lists they refer to go out of scope.
    hidden.Children = nullptr;
    sub.Children = nullptr;
}

TEST_F(TaskTabBase, ProgressStepsReachTheResultsPaneWithTheWorkersByteCounts)
{
    SProgressBytes seen;
    bool sent = false;
    tab->WorkerBody = [&](STaskJob*) {
        // The counts need more than 32 bits: 5,000,000,000 cut to 32 bits would arrive as
        // 705,032,704. They are set before the progress step that carries them.
        tab->m_workerBytes.FileSize = 5000000000LL;
        tab->m_workerBytes.FileDone = 4000000000LL;
        tab->m_workerBytes.JobTotal = 9000000000LL;
        tab->m_workerBytes.JobDone = 1;
        tab->SendProgress(60, nullptr);
        sent = true;
    };
    tab->m_pResults->ResetProgress(true, false);
    tab->QueueJob(QUEUE_REPLACE, new STaskJob(1));
    // Pumping keeps the tab's thread taking messages while the worker reports. The flag is set
    // after SendProgress has returned, and the pane's counts are read after that.
    ASSERT_TRUE(PumpUntil([&] { return sent; }, 5000));
    seen = tab->m_pResults->m_bytes;
    EXPECT_EQ(5000000000LL, seen.FileSize);
    EXPECT_EQ(4000000000LL, seen.FileDone);
    EXPECT_EQ(9000000000LL, seen.JobTotal);
    EXPECT_EQ(1, seen.JobDone);
}

TEST_F(TaskTabBase, CallsFromTheWorkerRunOnTheTabsThread)
{
    DWORD ranOn = 0;
    bool done = false;
    tab->WorkerBody = [&](STaskJob*) {
        // The worker sets its flag after this call, so the test reads the thread id when the
        // function has run. The tab was created on the test's thread, and that is the id expected.
        tab->CallOnTabThread([&] { ranOn = ::GetCurrentThreadId(); });
        done = true;
    };
    tab->QueueJob(QUEUE_REPLACE, new STaskJob(0));
    ASSERT_TRUE(PumpUntil([&] { return done; }, 5000));
    EXPECT_EQ(::GetCurrentThreadId(), ranOn);
}

// ---- triggers ----

TEST_F(TaskTabBase, ATimerOfAnyIdStartsOneRunAndIsKilled)
{
    for (UINT_PTR id : {UINT_PTR(42), UINT_PTR(7)}) {
        tab->RunRequests.clear();
        // A Windows timer repeats until it is killed. At 10 ms, the further 150 ms of pumping
        // would bring about 15 more runs if it were left alive.
        tab->SetTimer(id, 10, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !tab->RunRequests.empty(); }, 2000)) << id;
        PumpFor(150);
        ASSERT_EQ(1u, tab->RunRequests.size()) << "the timer fired once: " << id;
        EXPECT_EQ(0u, tab->RunRequests[0]);
    }
}

TEST_F(TaskTabBase, TheRealTimeQueryArmsTheDelayOnTheTabsOwnThread)
{
    struct SCase {
        bool busy;
        WPARAM delay;
        LRESULT answer;
        size_t runs;
    } cases[] = {{false, 60, 0, 1}, {true, 60, 1, 0}, {false, 0, 0, 0}};
    // An idle tab answers 0 and runs once after the delay; a busy one answers 1 and does not run.
    // A delay of 0 merely asks and starts nothing.
    for (const SCase& c : cases) {
        tab->RunRequests.clear();
        tab->m_bBusy = c.busy;
        LRESULT answer = -1;
        // Asked from another thread, as the monitor does.
        std::thread monitor([&] { answer = ::SendMessageW(windows[tab], WM_QUERY_TASK_PENDING, c.delay, 0); });
        // A message sent from another thread is handled when this thread takes messages. Joining
        // without pumping first would leave both threads waiting for each other.
        PumpUntil([&] { return answer != -1; }, 2000);
        monitor.join();
        EXPECT_EQ(c.answer, answer) << "busy " << c.busy << ", delay " << c.delay;
        PumpFor(c.delay + 250);
        EXPECT_EQ(c.runs, tab->RunRequests.size()) << "busy " << c.busy << ", delay " << c.delay;
    }
    // The flag is reset directly and RunEnded is not called, so the change seen in the busy case
    // arms no delay and the last case can still expect no run.
    tab->m_bBusy = false;
}

// A change the monitor reports during a run is remembered: when the run has
// ended the tab arms the delay once more, and only once.
TEST_F(TaskTabBase, ARealTimeChangeSeenWhileBusyArmsTheDelayOnceTheRunHasEnded)
{
    struct SCase {
        const char* what;
        std::function<void()> whileBusy;
        // Runs expected after the run has ended: 1 for the three ways a real-time change can come
        // in, 0 for a scheduled request or a query without a delay.
        size_t runs;
    } cases[] = {
        {"the monitor's query with a delay",
         [&] {
             LRESULT answer = -1;
             std::thread monitor([&] { answer = ::SendMessageW(windows[tab], WM_QUERY_TASK_PENDING, 60, 0); });
             PumpUntil([&] { return answer != -1; }, 2000);
             monitor.join();
             EXPECT_EQ(1, answer);
         },
         1},
        {"the delay running out", [&] { tab->SetTimer(TIMER_REALTIME_DELAY, 10, nullptr); }, 1},
        {"the monitor's request without delay", [&] { EXPECT_TRUE(tab->RunRequestWhileBusy(kRunForRealTimeChange)); },
         1},
        {"a scheduled request", [&] { EXPECT_TRUE(tab->RunRequestWhileBusy(0)); }, 0},
        {"the query alone", [&] { tab->SendMessage(WM_QUERY_TASK_PENDING, 0, 0); }, 0},
    };
    for (const SCase& c : cases) {
        tab->RunRequests.clear();
        tab->m_bBusy = true;
        c.whileBusy();
        // Longer than the 60 ms and 10 ms delays used above, so a run started in spite of the busy
        // flag would show up here.
        PumpFor(200);
        EXPECT_TRUE(tab->RunRequests.empty()) << "nothing runs while busy: " << c.what;
        // Cleared before RunEnded, so that a delay armed there runs out on an idle tab; on a busy
        // one it would count as another change to remember.
        tab->m_bBusy = false;
        tab->RunEnded();
        PumpFor(400);
        EXPECT_EQ(c.runs, tab->RunRequests.size()) << c.what;
        // A second end of a run without a new change must find nothing remembered, so the count
        // stays as it was.
        tab->RunEnded();
        PumpFor(200);
        EXPECT_EQ(c.runs, tab->RunRequests.size()) << "armed once: " << c.what;
    }
    EXPECT_FALSE(tab->RunRequestWhileBusy(kRunForRealTimeChange)) << "an idle tab runs at once";
}

// ---- stopping ----

// A worker that writes log lines until it is cancelled: it is nearly always
// waiting for the tab to take a line.
void LogUntilCancelled(CTestTaskTab* t, HANDLE started)
{
    // Tab and event are captured by value, as the body runs on the worker after this function has
    // returned. The event is set first, so a test can tell that the job is under way.
    t->WorkerBody = [t, started](STaskJob*) {
        ::SetEvent(started);
        for (int i = 0; !t->IsCancelled(); ++i)
            t->LogText((L"line " + std::to_wstring(i)).c_str());
    };
}

TEST_F(TaskTabBase, StoppingReturnsSoonWhileTheWorkerWaitsInASend)
{
    // A manual-reset event stays set once signalled, so the repeated polling below cannot use up
    // the signal.
    HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LogUntilCancelled(tab, started);
    tab->QueueJob(QUEUE_REPLACE, new STaskJob(0));
    // Polls with a zero timeout between pumps. A blocking wait would stop this thread from taking
    // messages.
    ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(started, 0) == WAIT_OBJECT_0; }, 5000));
    PumpFor(50);
    const DWORD start = ::GetTickCount();
    // The thread that stops the worker is also the one that takes its lines. Merely waiting here
    // would deadlock with a worker caught in a send, so the time limit covers that case.
    tab->StopAndJoinWorker();
    // The unsigned difference stays right even if the tick count wraps round to zero in between.
    EXPECT_LT(::GetTickCount() - start, 2000u);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(tab->WorkerThread(), 0)) << "the worker has ended";
    tab->StopAndJoinWorker();  // a second stop is harmless
    ::CloseHandle(started);
}

TEST_F(TaskTabBase, DestroyingATabInTheMiddleOfARunEndsItsWorkerFirst)
{
    struct SCase {
        const char* name;
        bool sending;  // the worker waits in a send, else in a long wait
    } cases[] = {{"in a send", true}, {"waiting for the cancel", false}};
    for (const SCase& c : cases) {
        CTestTaskTab* t = Open();
        ASSERT_NE(nullptr, t);
        HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (c.sending) {
            LogUntilCancelled(t, started);
        } else {
            t->WorkerBody = [t, started](STaskJob*) {
                ::SetEvent(started);
                // Far longer than the 2 seconds allowed below, so the test passes just if
                // destroying the tab sets the cancel event.
                t->CancelEvent().Wait(30000);
            };
        }
        t->QueueJob(QUEUE_REPLACE, new STaskJob(0));
        ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(started, 0) == WAIT_OBJECT_0; }, 5000));
        HANDLE thread = nullptr;
        // A handle of the test's own, because the thread is still examined after the tab has been
        // destroyed. SYNCHRONIZE is enough for a wait.
        ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), t->WorkerThread(), ::GetCurrentProcess(), &thread,
                                      SYNCHRONIZE, FALSE, 0));
        const DWORD start = ::GetTickCount();
        t->DestroyWindow();
        EXPECT_LT(::GetTickCount() - start, 2000u) << c.name;
        // The zero timeout demands that the worker had already ended when DestroyWindow returned,
        // not some time later.
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0)) << c.name << ": the worker ended first";
        ::CloseHandle(thread);
        ::CloseHandle(started);
    }
}

}  // namespace
