// Helpers of the backup tab tests: a backup tab opened the way the main frame
// opens it, over real folders in a temporary folder, with a settings file of
// its own, the toolbar commands a user presses, and the results tree read
// back.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FolderTree.h"
#include "FrameBackup.h"
#include "ListingAhead.h"
#include "TaskStore.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"

namespace backuptabtest {

using tasktabtest::CRecordingMainFrame;
using tasktabtest::CTabHost;
using tasktabtest::LogPaneText;
using tasktabtest::PumpFor;
using tasktabtest::PumpUntil;

const DWORD kRunTimeout = 30000;

// The log pane's lines, empty ones left out.
inline std::vector<std::wstring> LogLines(CFrameTab* pTab)
{
    std::vector<std::wstring> lines;
    const std::wstring text = LogPaneText(pTab);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline bool StartsWith(const std::wstring& text, const std::wstring& head)
{
    return text.compare(0, head.size(), head) == 0;
}

inline bool EndsWith(const std::wstring& text, const std::wstring& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A backup tab whose local listings a test may hold up or fail, folder by
// folder (all of them on the worker: nothing is listed ahead).
class CListingBackup : public CFrameBackup {
public:
    // Answers an error for the folder, or 0 to list it.
    std::function<DWORD(CListingBackup&, const std::wstring&)> BeforeListing;

protected:
    DWORD ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context) override
    {
        if (BeforeListing) {
            if (const DWORD error = BeforeListing(*this, folder))
                return error;
        }
        return CFrameBackup::ListLocalFolder(folder, callback, context);
    }
    std::unique_ptr<CListingAhead> MakeListingAhead(STaskJob* job) override { return nullptr; }
};

// Answers, from a thread of its own, the first dialog with the caption that
// the constructing thread shows (its modal loop runs meanwhile): the action
// gets the dialog's window. Gives up after the time given.
class CDialogAnswerer {
public:
    CDialogAnswerer(const std::wstring& caption, std::function<void(HWND)> action, DWORD timeout = 10000)
        : m_caption(caption), m_action(std::move(action)), m_threadId(::GetCurrentThreadId()), m_timeout(timeout)
    {
        m_thread = std::thread([this] { Watch(); });
    }
    ~CDialogAnswerer() { m_thread.join(); }
    bool Answered() const { return m_answered; }

private:
    struct SFind {
        const std::wstring* Caption;
        HWND Found;
    };
    static BOOL CALLBACK Match(HWND hWnd, LPARAM lParam)
    {
        SFind& find = *reinterpret_cast<SFind*>(lParam);
        wchar_t cls[32] = {}, text[256] = {};
        ::GetClassNameW(hWnd, cls, 32);
        ::InternalGetWindowText(hWnd, text, 256);
        if (::IsWindowVisible(hWnd) && wcscmp(cls, L"#32770") == 0 && *find.Caption == text) {
            find.Found = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    void Watch()
    {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < m_timeout) {
            SFind find{&m_caption, NULL};
            ::EnumThreadWindows(m_threadId, Match, reinterpret_cast<LPARAM>(&find));
            if (find.Found != NULL) {
                m_action(find.Found);
                m_answered = true;
                return;
            }
            ::Sleep(10);
        }
    }
    std::wstring m_caption;
    std::function<void(HWND)> m_action;
    DWORD m_threadId;
    DWORD m_timeout;
    std::atomic<bool> m_answered{false};
    std::thread m_thread;
};

// One shown host for every test of the program: under Wine, hiding or
// destroying a shown top-level window waits two seconds; the host goes with
// the process.
inline CTabHost& SharedHost()
{
    static CTabHost* shared = new CTabHost;
    return *shared;
}

class BackupTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.reset(new CTaskStore(temp / L"settings.dat"));
        task.Name = L"Backup task";
    }
    void TearDown() override { Close(); }

    // A folder below the test's temporary folder, made with its content.
    std::wstring MakeFolder(const std::wstring& name, const qlmtest::FolderTree& content = {})
    {
        const std::wstring path = temp / name;
        ::CreateDirectoryW(path.c_str(), nullptr);
        EXPECT_TRUE(qlmtest::WriteTree(path, content));
        return path;
    }

    // Opens the tab (a new one when none is given) over the task's current
    // paths.
    CFrameBackup* Open(CFrameBackup* pTab = nullptr)
    {
        tab = pTab != nullptr ? pTab : new CFrameBackup;
        tab->Task = &task;
        tab->m_pTask = &task;
        tab->m_pTaskStore = store.get();
        if (!tasktabtest::OpenTab(tab, host, &mainFrame, task.Name)) {
            tab = nullptr;
            return nullptr;
        }
        hTab = tab->GetSafeHwnd();
        return tab;
    }

    // Destroys the tab's window, which deletes the tab.
    void Close()
    {
        if (tab != nullptr && ::IsWindow(hTab))
            tab->DestroyWindow();
        tab = nullptr;
        hTab = NULL;
    }

    void Press(UINT nId) { tab->SendMessage(WM_COMMAND, nId, 0); }

    bool WaitForFinished(size_t count, DWORD timeout = kRunTimeout)
    {
        return PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) >= count && !tab->m_bBusy; }, timeout);
    }

    // Process, and the scan's end.
    bool Scan()
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Press(ID_BACKUP_PROCESS);
        return tab->m_bBusy && WaitForFinished(finished + 1);
    }

    // Back up, and the step's end (its two finish messages).
    bool BackUp()
    {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Press(ID_BACKUP_RUN);
        return tab->m_bBusy && WaitForFinished(finished + 2);
    }

    bool ButtonEnabled(int index) { return tab->IsToolbarButtonEnabled(tab->m_wndToolBar, index); }

    CTreeCtrl& Tree() { return tab->m_pResults->m_dlgTree.Tree(); }

    // The child of hParent (null: the results root) with the label, null
    // when there is none.
    HTREEITEM FindChild(HTREEITEM hParent, const std::wstring& label)
    {
        if (hParent == NULL)
            hParent = tab->m_pResults->m_dlgTree.m_hRootItem;
        for (HTREEITEM h = Tree().GetChildItem(hParent); h != NULL; h = Tree().GetNextSiblingItem(h))
            if (Column(h, 0) == label)
                return h;
        return NULL;
    }

    std::vector<std::wstring> ChildLabels(HTREEITEM hParent)
    {
        if (hParent == NULL)
            hParent = tab->m_pResults->m_dlgTree.m_hRootItem;
        std::vector<std::wstring> labels;
        for (HTREEITEM h = Tree().GetChildItem(hParent); h != NULL; h = Tree().GetNextSiblingItem(h))
            labels.push_back(Column(h, 0));
        return labels;
    }

    std::wstring Column(HTREEITEM hItem, int column)
    {
        const CString text = Tree().GetItemText(hItem);
        return CColumnTreeCtrl::ItemField(text, column);
    }

    // Expands the item as a click on its button does.
    void Expand(HTREEITEM hItem)
    {
        Tree().Expand(hItem, TVE_EXPAND);
        tasktabtest::PumpPending();
    }

    qlmtest::TempDir temp;
    std::unique_ptr<CTaskStore> store;
    SBackupTask task;
    CTabHost& host = SharedHost();
    CRecordingMainFrame mainFrame;
    CFrameBackup* tab = nullptr;
    HWND hTab = NULL;
};

}  // namespace backuptabtest
