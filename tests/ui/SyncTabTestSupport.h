// Helpers of the sync tab tests: a sync tab on two real folders of its own,
// with a task record and a settings file of its own, opened in a stand-in
// tab container and reporting to a recording main frame; reading the results
// tree back; and a tab whose worker can be held at a point of a run.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ColumnTreeCtrl.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "FolderTree.h"
#include "FrameSync.h"
#include "FrameSyncResultTexts.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "SyncTestTree.h"
#include "TaskStore.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"
#include "TextConvert.h"

namespace synctabtest {

using tasktabtest::CRecordingMainFrame;
using tasktabtest::CTabHost;
using tasktabtest::LogPaneText;
using tasktabtest::PumpFor;
using tasktabtest::PumpUntil;

// The time of a file an hour newer than the others.
const uint64_t kNewer = kBaseTime + kOneHour;

// Places in a run where a gated tab's worker waits until the gate opens or
// the job is cancelled.
enum class EGate { kNone, kScanEntry, kCopyProgress };

// A sync tab whose worker can be held: at the first entry of a scan, or at
// a copy's progress report.
class CGatedSync : public CFrameSync {
public:
    CGatedSync()
        : m_gate(::CreateEventW(nullptr, TRUE, TRUE, nullptr)), m_arrived(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~CGatedSync() override
    {
        StopAndJoinWorker();
        ::CloseHandle(m_gate);
        ::CloseHandle(m_arrived);
    }
    // Holds the worker at its next arrival at the place (once).
    void CloseGate(EGate where)
    {
        m_where = where;
        ::ResetEvent(m_arrived);
        ::ResetEvent(m_gate);
    }
    void OpenGate() { ::SetEvent(m_gate); }
    bool Arrived() const { return ::WaitForSingleObject(m_arrived, 0) == WAIT_OBJECT_0; }

    bool OnItemCounted(int64_t count) override
    {
        Wait(EGate::kScanEntry);
        return CFrameSync::OnItemCounted(count);
    }
    void OnCopyProgress(const int64_t* total, const int64_t* done) override
    {
        CFrameSync::OnCopyProgress(total, done);
        Wait(EGate::kCopyProgress);
    }

private:
    void Wait(EGate where)
    {
        if (m_where != where)
            return;
        m_where = EGate::kNone;  // once: later arrivals pass
        ::SetEvent(m_arrived);
        HANDLE handles[3] = {m_gate, CancelEvent().Handle(), SkipEvent().Handle()};
        ::WaitForMultipleObjects(3, handles, FALSE, 30000);
    }

    HANDLE m_gate;
    HANDLE m_arrived;
    volatile EGate m_where = EGate::kNone;
};

// The texts of one results row, by column.
struct SRow {
    HTREEITEM Item = NULL;
    std::wstring Text;
    bool Bold = false;
    std::wstring Field(int column) const { return CColumnTreeCtrl::ItemField(Text.c_str(), column); }
    explicit operator bool() const { return Item != NULL; }
};

class SyncTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        task.Name = L"Docs";
        task.LogPath = work.Path() + L"\\logs";
        store = std::make_unique<CTaskStore>(work.Path() + L"\\settings.dat");
        ::CreateDirectoryW(Left().c_str(), nullptr);
        ::CreateDirectoryW(Right().c_str(), nullptr);
    }
    void TearDown() override
    {
        CloseTab();
        FreeLanguageTable();
    }

    std::wstring Left() const { return work.Path() + L"\\left"; }
    std::wstring Right() const { return work.Path() + L"\\right"; }

    // Opens the tab on the task, its paths already in the record.
    void Open(CFrameSync* pTab = nullptr)
    {
        if (task.LeftPath.empty())
            task.LeftPath = Left();
        if (task.RightPath.empty())
            task.RightPath = Right();
        tab = pTab != nullptr ? pTab : new CFrameSync;
        tab->Task = &task;
        tab->m_pTaskStore = store.get();
        ASSERT_TRUE(tasktabtest::OpenTab(tab, host, &mainFrame, task.Name));
        hWnd = tab->GetSafeHwnd();
    }
    void CloseTab()
    {
        if (hWnd != NULL && ::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
        hWnd = NULL;
        tab = nullptr;
    }

    void Press(UINT command) { tab->SendMessage(WM_COMMAND, command, 0); }
    bool WaitFinished(size_t count, DWORD timeout = 30000)
    {
        return PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) >= count; }, timeout);
    }
    // Waits until the tab is idle and its worker has nothing queued.
    bool WaitIdle(DWORD timeout = 30000)
    {
        return PumpUntil([&] { return !tab->m_bBusy && !tab->IsBusy() && tab->QueuedJobCount() == 0; }, timeout);
    }
    // Process, and the compare's end.
    void Process()
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Press(ID_SYNC_PROCESS);
        ASSERT_TRUE(WaitFinished(finished + 1)) << "the compare did not end";
        ASSERT_TRUE(WaitIdle());
    }
    // Sync, the second pass and the verification compare.
    void Sync()
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Press(ID_SYNC_APPLY);
        ASSERT_TRUE(WaitFinished(finished + 2)) << "the apply and its verification did not end";
        ASSERT_TRUE(WaitIdle());
    }
    // A job of the results view (filter or exclusions) and its end.
    void WaitViewJob(size_t finishedBefore)
    {
        ASSERT_TRUE(WaitFinished(finishedBefore + 1));
        ASSERT_TRUE(WaitIdle());
    }

    std::wstring CommandText(UINT command)
    {
        CExtCmdItem* item = tab->m_pProfile->GetCommand(command);
        return item != nullptr ? std::wstring(item->m_sTipTool) : L"";
    }
    bool Enabled(int button) { return tab->IsToolbarButtonEnabled(tab->m_wndToolBar, button); }
    std::wstring Hint() const { return tab->m_wndClient.m_strText; }
    std::wstring Alert() const { return tab->m_wndClient.m_strAlert; }

    CTreeCtrl& Tree() { return tab->m_pResults->m_dlgTree.Tree(); }
    HTREEITEM Root() { return tab->m_pResults->m_dlgTree.m_hRootItem; }
    SRow RowOf(HTREEITEM h)
    {
        SRow row;
        row.Item = h;
        row.Text = Tree().GetItemText(h).GetString();
        row.Bold = (Tree().GetItemState(h, TVIS_BOLD) & TVIS_BOLD) != 0;
        return row;
    }
    // The row shown for a path below the root ("a\b.txt"), expanding the
    // folders on the way; an empty row when it is not shown.
    SRow Find(const std::wstring& path)
    {
        HTREEITEM parent = Root();
        size_t start = 0;
        for (;;) {
            const size_t slash = path.find(L'\\', start);
            const std::wstring name = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
            HTREEITEM found = NULL;
            for (HTREEITEM h = Tree().GetChildItem(parent); h != NULL; h = Tree().GetNextSiblingItem(h)) {
                if (CColumnTreeCtrl::ItemField(Tree().GetItemText(h), 0) == name) {
                    found = h;
                    break;
                }
            }
            if (found == NULL)
                return SRow();
            if (slash == std::wstring::npos)
                return RowOf(found);
            Tree().Expand(found, TVE_EXPAND);
            tasktabtest::PumpPending();
            parent = found;
            start = slash + 1;
        }
    }
    // Names of the rows directly under a tree item (the root when null).
    std::vector<std::wstring> Children(HTREEITEM parent = NULL)
    {
        std::vector<std::wstring> names;
        for (HTREEITEM h = Tree().GetChildItem(parent ? parent : Root()); h != NULL; h = Tree().GetNextSiblingItem(h))
            names.push_back(CColumnTreeCtrl::ItemField(Tree().GetItemText(h), 0));
        return names;
    }
    // Right click on a row, then a command of the results menu.
    void Command(const SRow& row, UINT command)
    {
        ASSERT_TRUE(tab->SelectResultItem(row.Item));
        tab->SendMessage(WM_COMMAND, command, 0);
    }
    // The results menu's state of a command for a row (MF_DISABLED or 0).
    UINT MenuState(const SRow& row, UINT command)
    {
        EXPECT_TRUE(tab->SelectResultItem(row.Item));
        CMenu menu;
        menu.LoadMenu(IDR_SYNC_RESULTS_MENU);
        CMenu* popup = menu.GetSubMenu(0);
        tab->PrepareResultMenu(*popup);
        const UINT state = popup->GetMenuState(command, MF_BYCOMMAND) & MF_DISABLED;
        menu.DestroyMenu();
        return state;
    }

    qlmtest::TempDir work;
    SSyncTask task;
    std::unique_ptr<CTaskStore> store;
    CTabHost host{1100, 700};
    CRecordingMainFrame mainFrame;
    CFrameSync* tab = nullptr;  // deleted by its window
    HWND hWnd = NULL;
};

}  // namespace synctabtest
