// Test runs alone: reads the list's pixels from the screen.
// The task list: one row per task with its texts, "Nothing selected", the
// settings dialog opened at its Times page, and a changed run type that the
// scheduler follows at once, found through the tab's task pointer while a
// page without a task sits in front.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "DlgTaskList.h"
#include "DlgTaskSettings.h"
#include "LangStrings.h"
#include "MainFrameTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "MyTabCtrl.h"
#include "WindowPicture.h"
#include "ProgramResourceIds.h"
#include "ProgramServices.h"
#include "Scheduler.h"
#include "RealTimeMonitor.h"
#include "TextBuffer.h"
#include "TextConvert.h"
#include "TimeFormat.h"

#include <memory>

namespace {

using namespace mainframetest;

// The list dialog created hidden over a store; destroyed with the object.
template <class TDialog = CDlgTaskList>
struct OpenedList : TDialog {
    OpenedList(CTaskStore& store, CExtTabPageContainerWnd* pTabs)
    {
        this->m_pStore = &store;
        this->m_pTabs = pTabs;
        this->m_strCaption = GetLangString(4);
        bCreated = this->Create(IDD_TASK_LIST, nullptr) != FALSE;
    }
    ~OpenedList() override
    {
        if (this->GetSafeHwnd() != NULL)
            this->DestroyWindow();
    }
    std::wstring Cell(int nRow, int nColumn) { return settingstest::ListText(*this, IDC_TASK_LIST, nRow, nColumn); }
    void Select(int nRow)
    {
        this->m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        this->m_list.SetSelectionMark(nRow);
    }
    void PressChangeRunTimes() { this->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TASK_LIST_RUN_TIMES, BN_CLICKED), 0); }
    bool bCreated = false;
};

std::unique_ptr<STask> MakeTask(uint8_t nKind, uint8_t nTrigger, const wchar_t* pszName, const wchar_t* pszLeft,
                                const wchar_t* pszRight, int64_t nLastRun = 0)
{
    std::unique_ptr<STask> pTask;
    if (nKind == TASK_BACKUP)
        pTask = std::make_unique<SBackupTask>();
    else
        pTask = std::make_unique<SSyncTask>();
    pTask->TaskKind = nKind;
    pTask->Trigger = nTrigger;
    pTask->Name = pszName;
    pTask->LeftPath = pszLeft;
    pTask->RightPath = pszRight;
    pTask->LastRun = nLastRun;
    return pTask;
}

// Stores the tasks in a fresh settings file.
void StoreTasks(CTaskStore& store, std::vector<std::unique_ptr<STask>> tasks)
{
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    for (auto& pTask : tasks) {
        ASSERT_TRUE(store.InsertTask(*pTask));
        store.Tasks.push_back(std::move(pTask));
    }
}

struct RowCase {
    uint8_t nKind;
    uint8_t nTrigger;
    const wchar_t* pszLeft;
    const wchar_t* pszRight;
    int64_t nLastRun;
    const wchar_t* pszType;
    const wchar_t* pszRunType;
};

TEST(TaskList, EveryTaskHasOneRowWithItsTexts)
{
    const RowCase cases[] = {
        {TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"C:\\left", L"sftp://host/right", 0, L"2-Way Synchronization", L"Manual"},
        {TASK_SYNC_ONE_WAY, TRIGGER_REAL_TIME, L"C:\\a", L"D:\\b", 1767225600, L"1-Way Synchronization", L"Real Time"},
        {TASK_SYNC_CUSTOM, TRIGGER_SCHEDULED, L"C:\\c", L"D:\\d", 0, L"Custom", L"Times"},
        // Drive arrival has no run type of its own.
        {TASK_SYNC_TWO_WAY, TRIGGER_DRIVE_ARRIVAL, L"[BACKUP]\\src", L"C:\\dst", 0, L"2-Way Synchronization", L""},
        {TASK_BACKUP, TRIGGER_MANUAL, L"C:\\photos | C:\\music", L"E:\\backup", 0, L"Back up", L"Manual"},
    };
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    int n = 0;
    for (const RowCase& c : cases)
        tasks.push_back(MakeTask(c.nKind, c.nTrigger, (L"Task " + std::to_wstring(++n)).c_str(), c.pszLeft, c.pszRight,
                                 c.nLastRun));
    StoreTasks(store, std::move(tasks));

    OpenedList<> dlg(store, nullptr);
    ASSERT_TRUE(dlg.bCreated);
    CString strCaption;
    dlg.GetWindowText(strCaption);
    EXPECT_EQ(CString(L"Schedule"), strCaption);
    EXPECT_EQ(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
              dlg.m_list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER));
    const wchar_t* titles[] = {L"Task", L"Source", L"Destination", L"Last Run", L"Type", L"Run Type"};
    const int widths[] = {140, 140, 140, 120, 75, 70};
    CHeaderCtrl* pHeader = dlg.m_list.GetHeaderCtrl();
    ASSERT_EQ(6, pHeader->GetItemCount());
    for (int nColumn = 0; nColumn < 6; ++nColumn) {
        wchar_t szTitle[64] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = szTitle;
        item.cchTextMax = 64;
        pHeader->GetItem(nColumn, &item);
        EXPECT_STREQ(titles[nColumn], szTitle);
        EXPECT_EQ(widths[nColumn], dlg.m_list.GetColumnWidth(nColumn)) << nColumn;
    }
    ASSERT_EQ((int)(sizeof cases / sizeof cases[0]), dlg.m_list.GetItemCount());
    for (int nRow = 0; nRow < dlg.m_list.GetItemCount(); ++nRow) {
        const RowCase& c = cases[nRow];
        SCOPED_TRACE(nRow);
        EXPECT_EQ(L"Task " + std::to_wstring(nRow + 1), dlg.Cell(nRow, 0));
        EXPECT_EQ(c.pszLeft, dlg.Cell(nRow, 1));
        EXPECT_EQ(c.pszRight, dlg.Cell(nRow, 2));
        STextBuffer expected(128);
        EXPECT_EQ(std::wstring(FormatTime64(c.nLastRun, expected)), dlg.Cell(nRow, 3));
        if (c.nLastRun == 0)
            EXPECT_EQ(L"N/A", dlg.Cell(nRow, 3));
        else
            EXPECT_NE(L"N/A", dlg.Cell(nRow, 3));
        EXPECT_EQ(c.pszType, dlg.Cell(nRow, 4));
        EXPECT_EQ(c.pszRunType, dlg.Cell(nRow, 5));
    }
    dlg.ShowWindow(SW_SHOWNA);
    PumpPending();
    EXPECT_TRUE(uitest::WriteWindowPicture(dlg.m_hWnd, L"task-list.png", L"main"));
}

// Long paths give way in their middle: the drive and the last folder show,
// so that two tasks' alike paths stay apart; a wider column shows more.
TEST(TaskList, LongPathsAreShortenedInTheirMiddleToTheirColumn)
{
    const std::wstring left = L"D:\\Work\\Projects\\Reports\\Quarterly\\2026\\left";
    const std::wstring right = L"D:\\Work\\Projects\\Reports\\Quarterly\\2026\\right";
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"Reports", left.c_str(), right.c_str()));
    StoreTasks(store, std::move(tasks));
    OpenedList<> dlg(store, nullptr);
    ASSERT_TRUE(dlg.bCreated);
    const std::wstring source = dlg.Cell(0, 1);
    const std::wstring destination = dlg.Cell(0, 2);
    for (const std::wstring& shown : {source, destination}) {
        EXPECT_EQ(0u, shown.find(L"D:\\")) << WideToUtf8(shown);
        EXPECT_NE(std::wstring::npos, shown.find(L"\x2026")) << WideToUtf8(shown);
    }
    EXPECT_EQ(source.size() - 5, source.rfind(L"\\left")) << WideToUtf8(source);
    EXPECT_EQ(destination.size() - 6, destination.rfind(L"\\right")) << WideToUtf8(destination);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.m_list.SetColumnWidth(1, 600);
    dlg.m_list.UpdateWindow();
    PumpPending();
    EXPECT_EQ(left, dlg.Cell(0, 1)) << "room for the whole path";
}

// A path column made wider shows its paths fitted anew at once, with no
// fragments of the texts fitted to the old width (they stayed until a row
// was selected).
TEST(TaskList, AWidenedPathColumnIsDrawnWithoutOldFragments)
{
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    for (const wchar_t* name : {L"first", L"second", L"third"})
        tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, name,
                                 (std::wstring(L"D:\\Work\\Projects\\Reports\\Quarterly\\2026\\") + name).c_str(),
                                 L"E:\\Copies\\Projects\\Reports\\Quarterly\\2026\\right"));
    StoreTasks(store, std::move(tasks));
    OpenedList<> dlg(store, nullptr);
    ASSERT_TRUE(dlg.bCreated);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.UpdateWindow();
    PumpPending();
    for (int width : {200, 260, 170}) {
        SCOPED_TRACE(width);
        dlg.m_list.SetColumnWidth(1, width);
        dlg.m_list.UpdateWindow();
        PumpPending();
        const controlstest::WindowPixels shown(dlg.m_list.m_hWnd);
        dlg.m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        const controlstest::WindowPixels redrawn(dlg.m_list.m_hWnd);
        CRect client;
        dlg.m_list.GetClientRect(&client);
        int differing = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                differing += shown.Pixel(x, y) != redrawn.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing);
    }
}

TEST(TaskList, ChangeRunTimesWithoutASelectionSaysNothingSelected)
{
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"Only", L"C:\\a", L"C:\\b"));
    StoreTasks(store, std::move(tasks));
    OpenedList<> dlg(store, nullptr);
    ASSERT_TRUE(dlg.bCreated);
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    dlg.PressChangeRunTimes();
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(L"Nothing selected", answerer.Box(0).text);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, answerer.Box(0).icon);
}

TEST(TaskList, ChangeRunTimesOpensTheSettingsAtTheTimesPageAndCancelChangesNothing)
{
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"First", L"C:\\a", L"C:\\b"));
    tasks.push_back(MakeTask(TASK_BACKUP, TRIGGER_MANUAL, L"Photos", L"C:\\p", L"E:\\p"));
    StoreTasks(store, std::move(tasks));
    store.Clock24h = true;
    OpenedList<> dlg(store, nullptr);
    ASSERT_TRUE(dlg.bCreated);
    dlg.Select(1);
    bool bAtTimes = false, b24Hour = false;
    const bool bSeen = WithModal(L"Settings (Photos)", [&](HWND hSettings) {
        CDlgTaskSettings* pSettings = dynamic_cast<CDlgTaskSettings*>(CWnd::FromHandlePermanent(hSettings));
        if (pSettings != nullptr) {
            bAtTimes = pSettings->CurrentPage() == &pSettings->m_dlgTimes;
            b24Hour = pSettings->m_dlgTimes.m_b24Hour != FALSE;
        }
        PressButton(hSettings, IDCANCEL);
    }, [&] { dlg.PressChangeRunTimes(); });
    EXPECT_TRUE(bSeen) << "the settings dialog is captioned \"Settings (<task>)\"";
    EXPECT_TRUE(bAtTimes);
    EXPECT_TRUE(b24Hour) << "the 24h setting reaches the Times page";
    EXPECT_EQ(TRIGGER_MANUAL, store.Tasks[1]->Trigger);
}

// The settings dialog's OK after the user chose Times with a window open
// all day, firing every second.
struct CListChoosingTimes : CDlgTaskList {
    bool EditRunTimes(STask& task) override
    {
        task.Trigger = TRIGGER_SCHEDULED;
        task.Schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 1));
        return true;
    }
};

TEST(TaskList, ChangedRunTimesTakeEffectAtOnceOnTheTaskOwnTab)
{
    SettingsFile file;
    CTaskStore store(file.Path());
    std::vector<std::unique_ptr<STask>> tasks;
    tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"Left alone", L"C:\\a", L"C:\\b"));
    tasks.push_back(MakeTask(TASK_SYNC_TWO_WAY, TRIGGER_MANUAL, L"Timed", L"C:\\c", L"C:\\d"));
    StoreTasks(store, std::move(tasks));

    // The tab area: a page without a task first (as an organize tab), then
    // the tabs in the reverse of the tasks' order.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, 0, 0, 600, 400, NULL, NULL));
    CMyTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(&host, CRect(0, 0, 600, 400), 0x7FFE));
    CWnd* pPlain = new CWnd;
    ASSERT_TRUE(pPlain->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 1, 1), &tabs, 100));
    ASSERT_TRUE(tabs.AddTaskPage(pPlain, L"Organize"));
    CRecordingTab* pTabs[2] = {};
    for (int nTask : {1, 0}) {
        pTabs[nTask] = new CRecordingTab;
        pTabs[nTask]->m_pTask = store.Tasks[nTask].get();
        ASSERT_TRUE(pTabs[nTask]->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &tabs));
        ASSERT_TRUE(tabs.AddTaskPage(pTabs[nTask], L"old name"));
    }
    CScheduler scheduler;
    CRealTimeMonitor monitor;
    g_pScheduler = &scheduler;
    g_pRealTimeMonitor = &monitor;

    OpenedList<CListChoosingTimes> dlg(store, &tabs);
    ASSERT_TRUE(dlg.bCreated);
    dlg.Select(1);
    dlg.PressChangeRunTimes();
    EXPECT_TRUE(PumpUntil([&] { return pTabs[1]->m_nRuns > 0; }, 5000)) << "the scheduler runs the task at once";
    EXPECT_EQ(0, pTabs[0]->m_nRuns) << "the other task's tab is not run";
    EXPECT_EQ(CString(L"Timed"), tabs.GetPageText(1)) << "the task's own page is renamed";
    EXPECT_EQ(CString(L"old name"), tabs.GetPageText(2));
    EXPECT_EQ(CString(L"Organize"), tabs.GetPageText(0));
    EXPECT_EQ(L"Manual", dlg.Cell(1, 5)) << "the open list keeps its rows";
    const std::string strRows =
        file.Query("select k, q from b where p = " + std::to_string(store.Tasks[1]->Id) + " order by j");
    EXPECT_NE(std::string::npos, strRows.find("('Trigger', 2)")) << strRows;

    g_pScheduler = nullptr;
    g_pRealTimeMonitor = nullptr;
    scheduler.Stop();
    monitor.Stop();
    dlg.DestroyWindow();
    tabs.DeleteAllPages(true);
    host.DestroyWindow();
}

}  // namespace
