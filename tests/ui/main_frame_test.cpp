// The main window's creation over stored states: default labels and tasks
// only where the Parts of a first start ask for them, one tab per task in
// the stored order, tree nodes only under labels of exactly that text, the
// status bar, and the limit of 80 tasks, which refuses a new task before
// storing it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "LangStrings.h"
#include "MainFrameTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "WindowPicture.h"

namespace {

using namespace mainframetest;

// The two strings are borrowed pointers, so their storage must live until Seed has copied them
// into a task. The label is plain text and need not match a seeded label.
struct SStoredTask {
    uint8_t nKind;
    const wchar_t* pszName;
    const wchar_t* pszLabel;
};

// Writes labels and tasks into a fresh settings file.
void Seed(const std::wstring& strPath, const std::vector<std::wstring>& labels, const std::vector<SStoredTask>& tasks)
{
    // The store lives only inside Seed, so it is destroyed before a caller opens its frame on the
    // same path.
    CTaskStore store(strPath);
    std::vector<std::wstring> loaded;
    // A failing ASSERT leaves Seed only, not the calling test, which goes on with whatever was
    // stored so far.
    ASSERT_TRUE(store.Load(loaded));
    // The index is stored as the label's order: {L"Work", L"back up"} becomes ('Work', 0), ('back
    // up', 1) in the labels table.
    for (size_t i = 0; i < labels.size(); ++i)
        ASSERT_TRUE(store.AddLabel(labels[i], (int32_t)i));
    for (const SStoredTask& t : tasks) {
        std::unique_ptr<STask> pTask;
        if (t.nKind == TASK_BACKUP)
            pTask = std::make_unique<SBackupTask>();
        else
            pTask = std::make_unique<SSyncTask>();
        // The three sync kinds share SSyncTask, so the class alone does not tell them apart and
        // the kind is set for each task.
        pTask->TaskKind = t.nKind;
        pTask->Name = t.pszName;
        pTask->Label = t.pszLabel;
        ASSERT_TRUE(store.InsertTask(*pTask));
    }
}

// One stored state and what the start must make of it, in the window and in the file. Empty labels
// and tasks together stand for a first start.
struct SStartCase {
    const char* what;
    std::vector<std::wstring> labels;
    std::vector<SStoredTask> tasks;
    // After the start:
    const char* pszLabelRows;  // labels as Python reads them
    // Compared as text, so spacing, quotes and order count. The kinds read as 0 two-way, 1
    // one-way, 2 custom and 3 backup.
    const char* pszTaskRows;   // (name, kind, label) of table a
    std::vector<std::wstring> tabTitles;
    // Label nodes under "All" with their task nodes (text, image).
    std::vector<std::pair<std::wstring, std::vector<std::pair<std::wstring, int>>>> tree;
};

TEST(MainFrame, StartsOverEveryStoredState)
{
    // The last case tells the rules apart: Docs and Code carry the label "Work" and get nodes with
    // image 2 (backup) and image 1 (sync), while Mail carries "work" and gets a tab but no node.
    const SStartCase cases[] = {
        {"first start",
         {},
         {},
         "[('Back up', 0), ('Synchronize', 1)]",
         "[('Back up - Untitled', 3, 'Back up'), ('Synchronize - Untitled2', 0, 'Synchronize')]",
         {L"Back up - Untitled", L"Synchronize - Untitled2"},
         {{L"Back up", {{L"Back up - Untitled", 2}}}, {L"Synchronize", {{L"Synchronize - Untitled2", 1}}}}},
        {"labels only: the two default tasks, a node only under a label of exactly that text",
         {L"Work", L"back up"},
         {},
         "[('Work', 0), ('back up', 1)]",
         "[('Back up - Untitled', 3, ''), ('Synchronize - Untitled2', 0, '')]",
         {L"Back up - Untitled", L"Synchronize - Untitled2"},
         {{L"Work", {}}, {L"back up", {}}}},
        {"tasks only: no labels are made, tabs without nodes",
         {},
         {{TASK_SYNC_ONE_WAY, L"Mirror", L"Work"}, {TASK_BACKUP, L"Photos", L"Home"}},
         "[]",
         "[('Mirror', 1, 'Work'), ('Photos', 3, 'Home')]",
         {L"Mirror", L"Photos"},
         {}},
        {"a label in another letter case gets no node; images by kind",
         {L"Work"},
         {{TASK_BACKUP, L"Docs", L"Work"}, {TASK_SYNC_TWO_WAY, L"Mail", L"work"}, {TASK_SYNC_CUSTOM, L"Code", L"Work"}},
         "[('Work', 0)]",
         "[('Docs', 3, 'Work'), ('Mail', 0, 'work'), ('Code', 2, 'Work')]",
         {L"Docs", L"Mail", L"Code"},
         {{L"Work", {{L"Docs", 2}, {L"Code", 1}}}}},
    };
    for (const SStartCase& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file;
        // With nothing to seed, Seed is skipped altogether, because its Load would already open a
        // store on the file before the frame does.
        if (!c.labels.empty() || !c.tasks.empty())
            Seed(file.Path(), c.labels, c.tasks);
        {
            // The frame has a scope of its own so that it is gone before the tables are queried
            // below: the rows are what remains after the program stops.
            OpenedFrame frame(file.Path());
            ASSERT_NE(nullptr, frame.pFrame);
            CString strTitle;
            frame->GetWindowText(strTitle);
            EXPECT_EQ(CString(L"Quillmere Portable"), strTitle);
            EXPECT_EQ(CString(L"Ready"), frame->StatusText(0));
            EXPECT_EQ(CString(L"Tasks: 0"), frame->StatusText(1));
            EXPECT_EQ(CString(), frame->StatusText(2)) << "\"Ready\" shows once, in the first pane";
            EXPECT_EQ(6, frame->m_wndStatusBar.GetPaneCount());

            // Both counts are fatal checks because the loop below uses one index for the strip's
            // pages, m_tabs and the store's tasks.
            ASSERT_EQ(c.tabTitles.size(), (size_t)frame->m_wndTabs.GetPageCount());
            ASSERT_EQ(c.tabTitles.size(), frame->m_tabs.size());
            for (size_t i = 0; i < c.tabTitles.size(); ++i) {
                EXPECT_EQ(CString(c.tabTitles[i].c_str()), frame->m_wndTabs.GetPageText((int)i));
                // Compares addresses, not names: the tab must refer to the very task object the
                // store owns, and an equal copy would fail.
                EXPECT_EQ(frame->m_store.Tasks[i].get(), CMainFrame::TabTask(frame->m_tabs[i])) << "tab i is task i";
            }

            CTreeCtrl& tree = frame->Tree();
            HTREEITEM hRoot = frame->m_dlgTree.m_hRootItem;
            EXPECT_EQ(CString(L"All"), tree.GetItemText(hRoot));
            EXPECT_EQ(hRoot, tree.GetSelectedItem()) << "All is selected";
            std::vector<SNode> labels = Children(tree, hRoot);
            std::vector<std::wstring> labelTexts;
            for (const SNode& n : labels)
                labelTexts.push_back(n.text);
            // Labels without tasks are expected as nodes too. In the tasks-only case the list
            // stays empty, so "All" must have no children; the loop over c.tree further down
            // checks nothing then.
            std::vector<std::wstring> expectedLabels;
            for (const auto& l : c.tree)
                expectedLabels.push_back(l.first);
            if (c.labels.empty() && c.tasks.empty())
                expectedLabels = {L"Back up", L"Synchronize"};
            EXPECT_EQ(expectedLabels, labelTexts);
            for (const auto& l : c.tree) {
                HTREEITEM hLabel = FindChild(tree, hRoot, l.first.c_str());
                ASSERT_NE((HTREEITEM)NULL, hLabel);
                std::vector<SNode> tasks = Children(tree, hLabel);
                // Besides guarding the index below, the size catches a node too many: "Work" in
                // the last case must have two children, not a third for Mail.
                ASSERT_EQ(l.second.size(), tasks.size()) << l.first.c_str();
                for (size_t i = 0; i < tasks.size(); ++i) {
                    EXPECT_EQ(l.second[i].first, tasks[i].text);
                    EXPECT_EQ(l.second[i].second, tasks[i].nImage);
                    CFrameTab* pTab = reinterpret_cast<CFrameTab*>(tasks[i].data);
                    // Fatal, so that the pointer kept in the node is known to be one of the
                    // frame's tabs before TabTask uses it.
                    ASSERT_GE(frame->TabIndex(pTab), 0) << "a node's data is its tab";
                    EXPECT_EQ(l.second[i].first, CMainFrame::TabTask(pTab)->Name);
                }
            }
        }
        EXPECT_EQ(c.pszLabelRows, file.Query("select k, aq from labels order by j"));
        EXPECT_EQ(c.pszTaskRows, file.Query("select k, n, lbl from a order by j"));
    }
}

TEST(MainFrame, EightyTasksOpenEightyTabsAndTheEightyFirstNewTaskIsRefusedUnstored)
{
    SettingsFile file;
    std::vector<SStoredTask> tasks;
    // All names are made before any c_str() is taken. Taking pointers while the vector still grows
    // would leave them dangling, since a reallocation moves the strings and short ones keep their
    // characters inside the object.
    std::vector<std::wstring> names;
    for (int i = 0; i < 80; ++i)
        names.push_back(L"Task " + std::to_wstring(i));
    // Even numbers become two-way syncs and odd ones backups, 40 of each, so the limit is met by
    // both kinds together and not by one alone.
    for (int i = 0; i < 80; ++i)
        tasks.push_back({i % 2 == 0 ? (uint8_t)TASK_SYNC_TWO_WAY : (uint8_t)TASK_BACKUP, names[i].c_str(), L""});
    Seed(file.Path(), {L"Label"}, tasks);
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    EXPECT_EQ(80, frame->m_wndTabs.GetPageCount());
    EXPECT_EQ(80u, frame->m_tabs.size());
    // Both commands are tried because each makes another kind of task. Every round has its own
    // answerer, so Count() starts from zero and Box(0) is that round's box.
    for (UINT nCommand : {(UINT)ID_FILE_NEW_SYNC, (UINT)ID_FILE_NEW_BACKUP}) {
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        frame->Command(nCommand);
        ASSERT_EQ(1u, answerer.Count()) << "no New Task dialog, only the refusal";
        EXPECT_EQ(L"Max number of tabs reached", answerer.Box(0).text);
        EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(0).icon);
    }
    // Memory and file are both checked while the frame is still open, so a task added to either
    // one before the refusal would show.
    EXPECT_EQ(80u, frame->m_store.Tasks.size());
    EXPECT_EQ("[(80,)]", file.Query("select count(*) from a"));
}

// What the user left is what the next start shows: the window's normal
// place, its maximized state, the log pane's height and the current page.
TEST(MainFrame, WindowStateIsKeptAcrossARestart)
{
    SettingsFile file;
    Seed(file.Path(), {L"Label"},
         {{TASK_SYNC_TWO_WAY, L"One", L"Label"}, {TASK_SYNC_TWO_WAY, L"Two", L"Label"},
          {TASK_BACKUP, L"Three", L"Label"}});
    // Right minus left is 900 and bottom minus top is 600, the WindowWidth and WindowHeight
    // expected in the file below.
    const CRect rcPlace(30, 40, 930, 640);
    {
        OpenedFrame frame(file.Path(), true);
        ASSERT_NE(nullptr, frame.pFrame);
        frame->MoveWindow(&rcPlace);
        frame->ShowWindow(SW_SHOWNA);
        // The middle one of three pages, so that a start which simply picks the first or the last
        // page cannot pass for a restored one.
        frame->m_wndTabs.SetCurPage(1);
        PumpFor(100);
        CFrameTab* pTab = frame->m_tabs[1];
        // Selecting the page has to come first: a tab never shown has no log bar window yet.
        ASSERT_NE((HWND)NULL, pTab->m_wndLogBar.GetSafeHwnd()) << "the current page has its panes";
        // Sets the docked height directly, in place of a user dragging the bar's edge. It must
        // happen before the frame is destroyed, as the value is looked for in the file after that.
        pTab->m_wndLogBar.m_sizeDockedH.cy = 150;
        // Maximizing comes after MoveWindow, so the window has a normal place to remember. The
        // rows below hold that 900 by 600 place, not the maximized size.
        frame->ShowWindow(SW_MAXIMIZE);
        PumpFor(100);
    }
    // Read between the two frames, which separates a fault in saving from one in restoring.
    EXPECT_EQ("[('WindowActivePage', 1), ('WindowHeight', 600), ('WindowLeft', 30), ('WindowLogHeight', 150), "
              "('WindowMaximized', 1), ('WindowTop', 40), ('WindowWidth', 900)]",
              file.Query("select z, aq from e where z like 'Window%' order by z"));

    OpenedFrame frame(file.Path(), true);
    ASSERT_NE(nullptr, frame.pFrame);
    // The normal rectangle is read through the placement because GetWindowRect would give the
    // maximized size once the window is zoomed. Windows requires length to be set before the call.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    ASSERT_TRUE(frame->GetWindowPlacement(&placement));
    EXPECT_EQ(rcPlace, CRect(placement.rcNormalPosition));
    EXPECT_EQ(1, frame->m_wndTabs.GetCurPage());
    // Asks for a normal show on purpose: the stored maximized state has to win over the command
    // given here.
    frame->ActivateFrame(SW_SHOWNORMAL);
    PumpFor(100);
    EXPECT_TRUE(frame->IsZoomed()) << "left maximized, shown maximized";
    CFrameTab* pTab = frame->m_tabs[1];
    ASSERT_NE((HWND)NULL, pTab->m_wndLogBar.GetSafeHwnd());
    EXPECT_EQ(150, pTab->m_wndLogBar.m_sizeDockedH.cy);
}

// The task tree covers the Tasks pane from the start (it kept its dialog's
// size, wider than the pane, which cut long task names off at the pane's
// edge) and never scrolls sideways: long names end in an ellipsis.
TEST(MainFrame, TheTaskTreeCoversTheTasksPane)
{
    SettingsFile file;
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    frame->ShowWindow(SW_SHOWNA);
    // Lets the messages of showing the window be handled, so that the rectangles are measured
    // after the layout.
    PumpFor(300);
    CRect pane, tree;
    frame->m_wndTasksPane.GetClientRect(&pane);
    // GetWindowRect gives screen coordinates, so the pane's client area is converted to them
    // before the two are compared.
    frame->m_wndTasksPane.ClientToScreen(&pane);
    frame->m_dlgTree.GetWindowRect(&tree);
    EXPECT_EQ(pane, tree);
    EXPECT_NE(0u, frame->m_dlgTree.m_ctrlTree.GetStyle() & TVS_NOHSCROLL);
}

// Leaves a picture for a person to look at. The test only requires that it is written; it is
// compared with nothing.
TEST(MainFrame, PictureOfTheMainWindow)
{
    SettingsFile file;
    OpenedFrame frame(file.Path());
    ASSERT_NE(nullptr, frame.pFrame);
    frame->ShowWindow(SW_SHOWNA);
    frame->RecalcLayout();
    PumpFor(300);
    EXPECT_TRUE(uitest::WriteWindowPicture(frame->m_hWnd, L"main-frame-in-process.png", L"main"));
}

}  // namespace
