// The "Tasks" tree: selecting a node filters the pages, each kind of node
// has its menu, labels are created, renamed (stored before the old name
// goes, unchanged when the store fails) and deleted with their tasks, a
// task changes its label, and a tab is always found through its task
// pointer, also with a page without a task in front.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "../engine/SqliteProbe.h"
#include "LangStrings.h"
#include "MainFrameTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "ProgramWindowMessages.h"
#include "WindowPicture.h"

namespace {

using namespace mainframetest;

// One task to seed. The pointers are only borrowed, so they have to stay valid until SeedTasks has
// copied them into the store; kTasks gives string literals.
struct SLabelledTask {
    const wchar_t* pszName;
    const wchar_t* pszLabel;
};

// Fills the settings file through a store of its own, gone before any frame opens the file. Each
// label is stored with its index as order number (Work 0, Home 1), the value the tests read back
// as column aq. A failed ASSERT here leaves only this function; the caller goes on.
void SeedTasks(const std::wstring& strPath, const std::vector<std::wstring>& labels, const std::vector<SLabelledTask>& tasks)
{
    CTaskStore store(strPath);
    std::vector<std::wstring> loaded;
    ASSERT_TRUE(store.Load(loaded));
    for (size_t i = 0; i < labels.size(); ++i)
        ASSERT_TRUE(store.AddLabel(labels[i], (int32_t)i));
    for (const SLabelledTask& t : tasks) {
        SSyncTask task;
        task.Name = t.pszName;
        task.Label = t.pszLabel;
        ASSERT_TRUE(store.InsertTask(task));
    }
}

// Work: A, C, D (C stored as "work"); Home: B, E.
const std::vector<std::wstring> kLabels = {L"Work", L"Home"};
// The order matters: tests use it as an index (Tasks[1] is B, Tasks[2] is C), and while no other
// page is in front it is the page order too.
const std::vector<SLabelledTask> kTasks = {
    {L"A", L"Work"}, {L"B", L"Home"}, {L"C", L"work"}, {L"D", L"Work"}, {L"E", L"Home"}};

// Every test gets a freshly seeded file and a frame opened on it, so a test may delete or rename
// whatever it likes.
class TaskTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seeding comes before the frame, which makes its tabs and tree from what the file
        // holds.
        SeedTasks(file.Path(), kLabels, kTasks);
        frame = std::make_unique<OpenedFrame>(file.Path());
        ASSERT_NE(nullptr, frame->pFrame);
        // The log is shared by the recording tabs. Clearing it after the frame is open drops what
        // came earlier, so a test can compare the whole log with what its own command caused.
        CRecordingTab::Log().clear();
    }
    void TearDown() override { frame.reset(); }
    CTestFrame& Frame() { return *frame->pFrame; }
    CTreeCtrl& Tree() { return Frame().Tree(); }
    HTREEITEM Root() { return Frame().m_dlgTree.m_hRootItem; }
    HTREEITEM Label(const wchar_t* pszText) { return FindChild(Tree(), Root(), pszText); }
    // The pump after the selection lets posted messages run, so the pages read next are in their
    // settled state.
    void Select(HTREEITEM hNode)
    {
        Tree().SelectItem(hNode);
        PumpPending();
    }
    // The titles of the visible pages.
    std::vector<std::wstring> VisiblePages()
    {
        std::vector<std::wstring> titles;
        // The search comes back with index i only for a page it counts as visible, so the
        // comparison doubles as the visibility test.
        for (int i = 0; i < Frame().m_wndTabs.GetPageCount(); ++i)
            if (Frame().m_wndTabs.FindPageByHwnd(Frame().m_wndTabs.GetPageHwnd(i), -1, true, false) == i)
                titles.push_back((LPCWSTR)Frame().m_wndTabs.GetPageText(i));
        return titles;
    }
    std::wstring CurrentPage() { return (LPCWSTR)Frame().m_wndTabs.GetPageText(Frame().m_wndTabs.GetCurPage()); }
    // A page without a task (as an organize tab) put in front of the others.
    CRecordingTab* AddPageWithoutTask()
    {
        CRecordingTab* pTab = new CRecordingTab;
        pTab->m_strCaption = L"Organize";
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(pTab->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &Frame().m_wndTabs));
        EXPECT_TRUE(Frame().m_wndTabs.InsertPageWindow(pTab, L"Organize", NULL, false, 0, false));
        // Put first in m_tabs as well as among the pages, so both keep one order. From here on,
        // task and page indexes differ by one: A is task 0 on page 1.
        Frame().m_tabs.insert(Frame().m_tabs.begin(), pTab);
        return pTab;
    }
    // Every tab's page title equals its task's name, in the task list's order.
    void ExpectTabsMatchTasks()
    {
        // Comparing the two complete lists finds a missing tab, a leftover tab and a wrong order
        // alike.
        std::vector<std::wstring> taskNames, tabNames;
        for (const auto& pTask : Frame().m_store.Tasks)
            taskNames.push_back(pTask->Name);
        for (CFrameTab* pTab : Frame().m_tabs) {
            // A tab without a task gives null and is passed over, so the check also holds after
            // AddPageWithoutTask.
            if (STask* pTask = CMainFrame::TabTask(pTab)) {
                tabNames.push_back(pTask->Name);
                EXPECT_EQ(CString(pTask->Name.c_str()), Frame().m_wndTabs.GetPageText(Frame().PageOfTab(pTab)));
            }
        }
        EXPECT_EQ(taskNames, tabNames);
    }

    // Declared before the frame, so it is destroyed after it even if TearDown did not reset the
    // frame.
    SettingsFile file;
    std::unique_ptr<OpenedFrame> frame;
};

TEST_F(TaskTree, SelectionFiltersThePages)
{
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}), VisiblePages());
    // C shows up here although it has no node under Work: the filter goes by the label text of the
    // tasks and not by the tree's nodes.
    Select(Label(L"Work"));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"C", L"D"}), VisiblePages()) << "labels match in any letter case";
    EXPECT_EQ(L"D", CurrentPage());
    Select(FindChild(Tree(), Label(L"Home"), L"B"));
    EXPECT_EQ((std::vector<std::wstring>{L"B"}), VisiblePages());
    EXPECT_EQ(L"B", CurrentPage());
    Select(Root());
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}), VisiblePages());
    EXPECT_EQ(L"E", CurrentPage()) << "the last page becomes current";
}

TEST_F(TaskTree, EachKindOfNodeHasItsMenu)
{
    struct SMenuCase {
        const char* what;
        HTREEITEM hNode;
        std::vector<UINT> ids;
    };
    const SMenuCase cases[] = {
        {"root", Root(), {ID_ROOT_NEW_LABEL, 0, ID_ROOT_RESUME_ALL, ID_ROOT_PAUSE_ALL}},
        {"no node", NULL, {ID_ROOT_NEW_LABEL, 0, ID_ROOT_RESUME_ALL, ID_ROOT_PAUSE_ALL}},
        {"label", Label(L"Home"), {ID_LABEL_EDIT, ID_LABEL_DELETE, 0, ID_LABEL_RESUME_ALL, ID_LABEL_PAUSE_ALL}},
        {"task", FindChild(Tree(), Label(L"Home"), L"E"), {ID_TASK_CHANGE_LABEL, ID_TASK_DELETE}},
    };
    for (const SMenuCase& c : cases) {
        // The clicked node travels in the message itself, so the menu depends on that node and
        // nothing has to be selected first.
        std::vector<UINT> shown = MenuShownBy([&] { Frame().SendMessage(WM_TREE_RCLICK, 0, (LPARAM)c.hNode); });
        EXPECT_EQ(c.ids, shown) << c.what;
    }
    // Shown without being activated, then pumped so that it paints before the picture is taken.
    Frame().ShowWindow(SW_SHOWNA);
    PumpPending();
    EXPECT_TRUE(uitest::WriteWindowPicture(Frame().m_dlgTree.m_hWnd, L"task-tree.png", L"main"));
}

TEST_F(TaskTree, ResumeAndPauseReachTheTasksOfEveryLabel)
{
    // An empty label first in the map's order.
    ASSERT_NE((HTREEITEM)NULL, Frame().AddLabel(L"Archive"));
    Select(Root());
    Frame().Command(ID_ROOT_PAUSE_ALL);
    Select(Label(L"Home"));
    Frame().Command(ID_LABEL_RESUME_ALL);
    for (size_t i = 0; i < Frame().m_tabs.size(); ++i) {
        const std::wstring strName = CMainFrame::TabTask(Frame().m_tabs[i])->Name;
        // C's label "work" has no node: tasks without a node are not reached.
        std::vector<WPARAM> expected{0};
        // The root's pause gives every tab it reaches a 0, then Home's resume adds a 1 for its own
        // tasks: B and E end with {0, 1}, A and D with {0}.
        if (strName == L"B" || strName == L"E")
            expected = {0, 1};
        else if (strName == L"C")
            expected.clear();
        EXPECT_EQ(expected, Frame().Tab(i)->m_startStops) << strName.c_str();
    }
}

// The page in front shifts the pages against the tasks: D is task 3 but sits on page 4. Taking one
// index for the other would close a neighbour, which the log and the file would show.
TEST_F(TaskTree, DeleteLabelClosesItsTasksByPointerWithAPageWithoutTaskInFront)
{
    AddPageWithoutTask();
    Select(Label(L"Work"));
    // Has to exist before the command: the question is modal, and the command does not return
    // until it is answered.
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    Frame().Command(ID_LABEL_DELETE);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Are you sure you want to delete this label and all its tasks?", answerer.Box(0).text);
    PumpPending();
    // C is labelled "work": it has no node under "Work" and stays.
    EXPECT_EQ((std::vector<std::wstring>{L"stop A", L"destroy A", L"stop D", L"destroy D"}), CRecordingTab::Log());
    EXPECT_EQ("[('B', 'Home'), ('C', 'work'), ('E', 'Home')]", file.Query("select k, lbl from a order by j"));
    // Home keeps its order number 1; the numbers are not closed up after a deletion.
    EXPECT_EQ("[('Home', 1)]", file.Query("select k, aq from labels order by j"));
    // Organize, B, C and E are left.
    EXPECT_EQ(4, Frame().m_wndTabs.GetPageCount());
    EXPECT_EQ(CString(L"Organize"), Frame().m_wndTabs.GetPageText(0));
    ExpectTabsMatchTasks();
    EXPECT_EQ((HTREEITEM)NULL, Label(L"Work"));
    EXPECT_EQ(std::vector<std::wstring>{L"Home"}, Frame().m_labels);
}

// B is task 1 but on page 2 behind the added page, where page 1 is A; a mixed-up index would
// delete the wrong task.
TEST_F(TaskTree, DeleteTaskClosesThatTaskOnly)
{
    AddPageWithoutTask();
    Select(FindChild(Tree(), Label(L"Home"), L"B"));
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    Frame().Command(ID_TASK_DELETE);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Are you sure you want to delete this task?", answerer.Box(0).text);
    EXPECT_EQ("[('A',), ('C',), ('D',), ('E',)]", file.Query("select k from a order by j"));
    ExpectTabsMatchTasks();
}

// After a task goes, the pages shown are those of the label it was under,
// not whatever page the tab area makes current (a task of another label,
// whose buttons would answer).
TEST_F(TaskTree, DeleteTaskLeavesItsLabelSelectedAndOnlyItsTasksShown)
{
    Select(FindChild(Tree(), Label(L"Home"), L"B"));
    // Only B shows at first, so E appearing later proves that the filter ran again for the label.
    ASSERT_EQ((std::vector<std::wstring>{L"B"}), VisiblePages());
    qlmtest::MessageBoxAnswerer answerer({IDYES});
    Frame().Command(ID_TASK_DELETE);
    PumpPending();
    EXPECT_EQ(Label(L"Home"), Tree().GetSelectedItem());
    EXPECT_EQ((std::vector<std::wstring>{L"E"}), VisiblePages());
    EXPECT_EQ(L"E", CurrentPage());
}

// A task moved to another label stays selected there: the pages shown are
// its own, whatever node the tree chose while its old node went.
TEST_F(TaskTree, ChangeLabelKeepsTheMovedTaskSelectedAndShown)
{
    Select(FindChild(Tree(), Label(L"Home"), L"E"));
    // The command blocks while its dialog is open, so the first callable works the dialog from
    // inside that call. A false result means that the dialog was not seen.
    const bool bSeen = WithModal(L"Change Label", [&](HWND hDialog) {
        ::SetDlgItemTextW(hDialog, IDC_CHANGE_LABEL_COMBO, L"Work");
        PressButton(hDialog, IDOK);
    }, [&] { Frame().Command(ID_TASK_CHANGE_LABEL); });
    ASSERT_TRUE(bSeen);
    PumpPending();
    // Looked up again, because the move removed the node under Home and its old handle with it.
    HTREEITEM hMoved = FindChild(Tree(), Label(L"Work"), L"E");
    ASSERT_NE((HTREEITEM)NULL, hMoved);
    EXPECT_EQ(hMoved, Tree().GetSelectedItem());
    EXPECT_EQ((std::vector<std::wstring>{L"E"}), VisiblePages());
    EXPECT_EQ(L"E", CurrentPage());
}

// A task renamed (its settings or the task list) shows the new name on its
// page and its tree node.
TEST_F(TaskTree, RenamedTaskShowsItsNameOnThePageAndTheNode)
{
    CFrameTab* pTab = Frame().FindTaskTab(Frame().m_store.Tasks[1].get());
    ASSERT_NE(nullptr, pTab);
    // The name is changed directly in the task; the message sent next is what makes the page, the
    // node and the captions follow.
    Frame().m_store.Tasks[1]->Name = L"Garden";
    pTab->SendMessage(WM_TAB_TASK_RENAMED);
    EXPECT_EQ(CString(L"Garden"), Frame().m_wndTabs.GetPageText(Frame().PageOfTab(pTab)));
    EXPECT_NE((HTREEITEM)NULL, FindChild(Tree(), Label(L"Home"), L"Garden"));
    // Without this check, a second node added beside the old one would pass.
    EXPECT_EQ((HTREEITEM)NULL, FindChild(Tree(), Label(L"Home"), L"B"));
    EXPECT_EQ(L"Garden", pTab->m_strCaption);
    EXPECT_EQ(L"Garden", pTab->m_wndClient.m_strTitle);
}

TEST_F(TaskTree, ClosingATabWhoseTaskHasNoNodeLeavesTheTreeAlone)
{
    // The first entry holds the labels, the following ones each label's tasks, so comparing two
    // snapshots finds a change at either level.
    auto snapshot = [&] {
        std::vector<std::vector<SNode>> nodes{Children(Tree(), Root())};
        for (const SNode& label : nodes[0])
            nodes.push_back(Children(Tree(), Label(label.text.c_str())));
        return nodes;
    };
    const auto before = snapshot();
    // C is labelled "work": no node of it exists.
    const int nPage = Frame().PageOfTab(Frame().FindTaskTab(Frame().m_store.Tasks[2].get()));
    ASSERT_EQ(2, nPage);
    // Closing the tab leaves its page in place, so nPage is still the right index for the deletion
    // that follows.
    Frame().CloseTaskTab(nPage);
    Frame().m_wndTabs.DeletePages(nPage, 1, true);
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ("[('A',), ('B',), ('D',), ('E',)]", file.Query("select k from a order by j"));
    ExpectTabsMatchTasks();
}

TEST_F(TaskTree, ChangeLabelToTheSameTextChangesNothingAndToANewTextMakesTheLabel)
{
    HTREEITEM hNode = FindChild(Tree(), Label(L"Home"), L"E");
    struct SChange {
        const wchar_t* pszChosen;
        const char* pszLabels;
        const char* pszTaskLabel;
        const wchar_t* pszParent;
    };
    // The cases run in turn on one frame: the second starts from the tree and file the first left,
    // where E is still under Home.
    const SChange changes[] = {
        {L"Home", "[('Work', 0), ('Home', 1)]", "[('Home',)]", L"Home"},
        {L"Travel", "[('Work', 0), ('Home', 1), ('Travel', 2)]", "[('Travel',)]", L"Travel"},
    };
    for (const SChange& c : changes) {
        Select(hNode);
        const bool bSeen = WithModal(L"Change Label", [&](HWND hDialog) {
            ::SetDlgItemTextW(hDialog, IDC_CHANGE_LABEL_COMBO, c.pszChosen);
            PressButton(hDialog, IDOK);
        }, [&] { Frame().Command(ID_TASK_CHANGE_LABEL); });
        ASSERT_TRUE(bSeen);
        EXPECT_EQ(c.pszLabels, file.Query("select k, aq from labels order by j"));
        EXPECT_EQ(c.pszTaskLabel, file.Query("select lbl from a where k = 'E'"));
        HTREEITEM hLabel = Label(c.pszParent);
        ASSERT_NE((HTREEITEM)NULL, hLabel);
        // The node found here is the one the next case selects; a handle from before the move
        // could be stale.
        hNode = FindChild(Tree(), hLabel, L"E");
        ASSERT_NE((HTREEITEM)NULL, hNode) << "the task's node is under its label";
    }
    EXPECT_EQ(3u, Children(Tree(), Root()).size());
}

TEST_F(TaskTree, EditLabelRenamesTheLabelAndItsTasks)
{
    Select(Label(L"Home"));
    const bool bSeen = WithModal(L"Edit Label", [&](HWND hDialog) {
        ::SetDlgItemTextW(hDialog, IDC_LABEL_NAME, L"House");
        PressButton(hDialog, IDOK);
    }, [&] { Frame().Command(ID_LABEL_EDIT); });
    ASSERT_TRUE(bSeen);
    // House has 2 and not Home's 1: it is stored as a new label after the existing ones, before
    // the old row goes.
    EXPECT_EQ("[('Work', 0), ('House', 2)]", file.Query("select k, aq from labels order by j"));
    EXPECT_EQ("[('A', 'Work'), ('B', 'House'), ('C', 'work'), ('D', 'Work'), ('E', 'House')]",
              file.Query("select k, lbl from a order by j"));
    HTREEITEM hHouse = Label(L"House");
    ASSERT_NE((HTREEITEM)NULL, hHouse);
    EXPECT_EQ(2u, Children(Tree(), hHouse).size());
    EXPECT_EQ((std::vector<std::wstring>{L"Work", L"House"}), Frame().m_labels);
}

TEST_F(TaskTree, EditLabelWhoseStoreFailsChangesNothing)
{
    // Read before the lock is taken, as the state to compare with once it is released.
    const std::string strLabels = file.Query("select k, aq from labels order by j");
    const std::string strTasks = file.Query("select k, lbl from a order by j");
    SqliteProbe probe(file.Path());
    // A second connection holds the exclusive lock, so the frame's store cannot write while the
    // rename is tried.
    ASSERT_EQ(SQLITE_OK, probe.Exec("BEGIN EXCLUSIVE"));
    Select(Label(L"Home"));
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    const bool bSeen = WithModal(L"Edit Label", [&](HWND hDialog) {
        ::SetDlgItemTextW(hDialog, IDC_LABEL_NAME, L"House");
        PressButton(hDialog, IDOK);
    }, [&] { Frame().Command(ID_LABEL_EDIT); });
    ASSERT_TRUE(bSeen);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Unknown Error", answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    // Releases the lock before the file is queried again. The probe wrote nothing, so a difference
    // found below could only come from the rename.
    probe.Exec("ROLLBACK");
    EXPECT_EQ(strLabels, file.Query("select k, aq from labels order by j"));
    EXPECT_EQ(strTasks, file.Query("select k, lbl from a order by j"));
    EXPECT_NE((HTREEITEM)NULL, Label(L"Home"));
    EXPECT_EQ((HTREEITEM)NULL, Label(L"House"));
    // The copies in memory (label list, label map, tasks) have to keep the old name too, or the
    // frame would show a rename the file does not hold.
    EXPECT_EQ(kLabels, Frame().m_labels);
    EXPECT_EQ(1u, Frame().m_mapLabels.count(L"Home"));
    for (const auto& pTask : Frame().m_store.Tasks)
        EXPECT_NE(L"House", pTask->Label);
}

}  // namespace
