// A task tab's panes and bars are made when the tab is first shown or first
// runs: the stored tasks' tabs open without them, every tab is in the strip
// with its title and known to the scheduler; a run on a tab nobody looked at
// (started by a trigger or by the scheduler) writes its log and results,
// which the tab shows when it is selected; a tab never shown closes, and the
// program stops, as any other.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ColumnTreeCtrl.h"
#include "FrameSync.h"
#include "MainFrameTestSupport.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"
#include "WindowPicture.h"

namespace {

using namespace mainframetest;

bool HasContent(CFrameTab* pTab) { return ::GetWindow(pTab->GetSafeHwnd(), GW_CHILD) != NULL; }
bool TabShown(CFrameTab* pTab) { return (pTab->GetStyle() & WS_VISIBLE) != 0; }

// Where the tab's bars and panes lie, in the tab's client coordinates.
std::vector<CRect> TabPaneRects(CFrameTab* pTab)
{
    std::vector<CRect> rects;
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&pTab->m_wndToolBar, &pTab->m_dlgLeftPath, &pTab->m_dlgRightPath,
                                                   &pTab->m_wndLogBar, &pTab->m_wndClient}) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pTab->ScreenToClient(&rc);
        rects.push_back(rc);
    }
    return rects;
}

// The first-column texts of the results tree's top rows.
std::vector<std::wstring> TopResultRows(CFrameTab* pTab)
{
    std::vector<std::wstring> rows;
    if (pTab->m_pResults == nullptr)
        return rows;
    CDlgTreeCtrl& dlg = pTab->m_pResults->m_dlgTree;
    CTreeCtrl& tree = dlg.Tree();
    for (HTREEITEM h = tree.GetChildItem(dlg.m_hRootItem); h != NULL; h = tree.GetNextSiblingItem(h))
        rows.push_back(CColumnTreeCtrl::ItemField(tree.GetItemText(h), 0));
    return rows;
}

// Two-way sync tasks (three by default) in a settings file of their own,
// each from a folder with one file into an empty one; the first task's
// trigger (and a schedule) as given.
struct SStoredTasks {
    explicit SStoredTasks(uint8_t nFirstTrigger, int nCount = 3)
    {
        CTaskStore store(file.Path());
        std::vector<std::wstring> labels;
        bSeeded = store.Load(labels);
        for (int i = 0; i < nCount && bSeeded; ++i) {
            const std::wstring strLeft = Left(i);
            const std::wstring strRight = Right(i);
            ::CreateDirectoryW(strLeft.c_str(), nullptr);
            ::CreateDirectoryW(strRight.c_str(), nullptr);
            SSyncTask task;
            task.Name = L"Task " + std::to_wstring(i);
            task.LeftPath = strLeft;
            task.RightPath = strRight;
            if (i == 0) {
                task.Trigger = nFirstTrigger;
                // Open all day, due two seconds after it is first seen.
                if (nFirstTrigger == TRIGGER_SCHEDULED)
                    task.Schedule.Add(-1, SDurInter(-1, -1, -1, -1, 2));
            }
            bSeeded = qlmtest::WriteFileBytes(strLeft + L"\\a.txt", "alpha") && store.InsertTask(task);
        }
    }
    std::wstring Left(int nTask) const { return work / (L"left" + std::to_wstring(nTask)); }
    std::wstring Right(int nTask) const { return work / (L"right" + std::to_wstring(nTask)); }
    bool Copied(int nTask) const
    {
        std::string bytes;
        return qlmtest::ReadFileBytes(Right(nTask) + L"\\a.txt", bytes) && bytes == "alpha";
    }

    qlmtest::TempDir work;
    SettingsFile file;
    bool bSeeded = false;
};

TEST(LazyTabs, OnlyTheSelectedTabHasItsPanesAndAnotherGetsThemWhenSelected)
{
    SStoredTasks tasks(TRIGGER_MANUAL);
    ASSERT_TRUE(tasks.bSeeded);
    OpenedFrame frame(tasks.file.Path(), true);
    ASSERT_NE(nullptr, frame.pFrame);
    ASSERT_EQ(3, frame->m_wndTabs.GetPageCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString((L"Task " + std::to_wstring(i)).c_str()), frame->m_wndTabs.GetPageText(i));
    EXPECT_EQ(2, frame->m_wndTabs.GetCurPage());
    EXPECT_FALSE(HasContent(frame->m_tabs[0]));
    EXPECT_FALSE(HasContent(frame->m_tabs[1]));
    EXPECT_EQ(nullptr, frame->m_tabs[0]->m_pLogView);
    EXPECT_EQ(nullptr, frame->m_tabs[0]->m_pResults);
    EXPECT_TRUE(HasContent(frame->m_tabs[2]));

    frame->m_wndTabs.SetCurPage(0);
    CFrameTab* pTab = frame->m_tabs[0];
    ASSERT_TRUE(TabShown(pTab));
    ASSERT_TRUE(HasContent(pTab));
    ASSERT_NE(nullptr, pTab->m_pLogView);
    ASSERT_NE(nullptr, pTab->m_pResults);
    EXPECT_EQ(CString(tasks.Left(0).c_str()), pTab->m_dlgLeftPath.m_path);
    EXPECT_EQ(CString(tasks.Right(0).c_str()), pTab->m_dlgRightPath.m_path);
    // Laid out as the tab shown at the start: its bars and panes have their places.
    CRect rcTab, rcBar, rcClient;
    pTab->GetClientRect(&rcTab);
    pTab->m_wndToolBar.GetWindowRect(&rcBar);
    pTab->m_wndClient.GetWindowRect(&rcClient);
    EXPECT_GT(rcTab.Width(), 0);
    EXPECT_GT(rcBar.Height(), 0);
    EXPECT_GT(rcClient.Height(), 0);
    EXPECT_GT(rcClient.Width(), rcTab.Width() / 2);
    const std::vector<CRect> selected = TabPaneRects(pTab);
    frame->m_wndTabs.SetCurPage(2);
    EXPECT_EQ(TabPaneRects(frame->m_tabs[2]), selected);
    frame->m_wndTabs.SetCurPage(0);
    EXPECT_FALSE(HasContent(frame->m_tabs[1])) << "selecting one tab makes no other's panes";
    frame->ShowWindow(SW_SHOWNA);
    frame->RecalcLayout();
    PumpFor(300);
    EXPECT_TRUE(uitest::WriteWindowPicture(frame->m_hWnd, L"tab-made-when-selected.png", L"main"));
}

struct SRunCase {
    const char* what;
    uint8_t nTrigger;
    bool bSendRunNow;  // else the scheduler starts it
};

TEST(LazyTabs, ARunOnANeverShownTabShowsItsLogAndResultsWhenSelected)
{
    const SRunCase cases[] = {
        {"started by a trigger (drive arrival, run all)", TRIGGER_MANUAL, true},
        {"started by the scheduler", TRIGGER_SCHEDULED, false},
    };
    for (const SRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        SStoredTasks tasks(c.nTrigger);
        ASSERT_TRUE(tasks.bSeeded);
        OpenedFrame frame(tasks.file.Path(), true);
        ASSERT_NE(nullptr, frame.pFrame);
        CFrameTab* pTab = frame->m_tabs[0];
        ASSERT_FALSE(HasContent(pTab));
        if (c.bSendRunNow)
            pTab->SendMessage(WM_RUN_TASK_NOW, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return tasks.Copied(0); }, 60000)) << "the run copies the file";
        // One scheduled run is enough: the next would clear the results.
        if (!c.bSendRunNow)
            frame->m_scheduler.RemoveTask(*frame->m_store.Tasks[0]);
        ASSERT_TRUE(PumpUntil([&] { return frame->m_nRunning == 0 && !pTab->m_bBusy; }, 30000));
        EXPECT_FALSE(TabShown(pTab)) << "the run does not bring the tab forward";
        EXPECT_EQ(2, frame->m_wndTabs.GetCurPage());

        frame->m_wndTabs.SetCurPage(0);
        ASSERT_TRUE(TabShown(pTab));
        const std::wstring strLog = tasktabtest::LogPaneText(pTab);
        EXPECT_NE(std::wstring::npos, strLog.find(L"a.txt")) << "the log names the copied file: " << strLog.c_str();
        const std::vector<std::wstring> rows = TopResultRows(pTab);
        EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), L"a.txt")) << "the results show the file";
        EXPECT_FALSE(tasks.Copied(1)) << "the other tasks did not run";
        EXPECT_FALSE(HasContent(frame->m_tabs[1]));
    }
}

TEST(LazyTabs, ANeverShownTabClosesAndTheProgramStopsWithNeverShownTabs)
{
    SStoredTasks tasks(TRIGGER_MANUAL, 4);
    ASSERT_TRUE(tasks.bSeeded);
    {
        OpenedFrame frame(tasks.file.Path(), true);
        ASSERT_NE(nullptr, frame.pFrame);
        const HWND hClosed = frame->m_tabs[1]->GetSafeHwnd();
        ASSERT_FALSE(HasContent(frame->m_tabs[1]));
        frame->CloseTaskTab(1);
        frame->m_wndTabs.DeletePages(1, 1, true);
        EXPECT_FALSE(::IsWindow(hClosed));
        ASSERT_EQ(3u, frame->m_tabs.size());
        EXPECT_EQ(CString(L"Task 2"), frame->m_wndTabs.GetPageText(1));
        EXPECT_EQ("[('Task 0',), ('Task 2',), ('Task 3',)]", tasks.file.Query("select k from a order by j"));
        // The page the strip shows next has its panes; the others not.
        const int nCurrent = frame->m_wndTabs.GetCurPage();
        ASSERT_NE(1, nCurrent);
        EXPECT_TRUE(HasContent(frame->m_tabs[nCurrent]));
        // A tab never shown runs while the program stops: its worker is
        // joined before the window goes.
        ASSERT_FALSE(HasContent(frame->m_tabs[1]));
        frame->m_tabs[1]->SendMessage(WM_RUN_TASK_NOW, 0, 0);
    }
    EXPECT_EQ("[('Task 0',), ('Task 2',), ('Task 3',)]", tasks.file.Query("select k from a order by j"))
        << "stopping keeps the tasks";
}

}  // namespace
