// Helpers of the main window's tests: a task tab that runs nothing and
// records the run requests it gets, a settings file in a fresh Linux folder
// (read back with Python's sqlite3), and running a modal dialog or command
// with a step that acts once its window is up.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameTab.h"
#include "ProgramMessages.h"
#include "SettingsDialogTestSupport.h"
#include "Task.h"
#include "TaskStore.h"
#include "controls/WindowTestSupport.h"

namespace mainframetest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

// A task tab whose engine runs nothing: it counts WM_RUN_TASK_NOW,
// WM_TAB_START_STOP and WM_TAB_STOP_WORKER, and logs process-wide when its
// worker is stopped and when its window goes ("stop <caption>",
// "destroy <caption>").
class CRecordingTab : public CFrameTab, public CTask {
public:
    ~CRecordingTab() override { StopWorker(); }
    static std::vector<std::wstring>& Log()
    {
        static std::vector<std::wstring> s_log;
        return s_log;
    }
    void RunJob(STaskJob*) override {}
    int CreateContent(LPCREATESTRUCT) override { return 0; }
    CTask& TaskEngine() override { return *this; }

    int m_nRuns = 0;
    std::vector<WPARAM> m_startStops;
    int m_nStops = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_RUN_TASK_NOW: ++m_nRuns; return 0;
        case WM_TAB_START_STOP: m_startStops.push_back(wParam); return 0;
        case WM_TAB_STOP_WORKER:
            ++m_nStops;
            StopAndJoinWorker();
            Log().push_back(L"stop " + m_strCaption);
            return 0;
        case WM_DESTROY: Log().push_back(L"destroy " + m_strCaption); break;
        default: break;
        }
        return CFrameTab::WindowProc(message, wParam, lParam);
    }
};

// A settings file in a fresh Linux folder.
struct SettingsFile {
    settingstest::LinuxFolder folder;
    std::wstring Path() const { return folder.WindowsPath("settings.dat"); }
    std::string UnixPath() const { return folder.unixPath + "/settings.dat"; }
    std::string Query(const std::string& sql) const { return settingstest::QueryFromOutside(UnixPath(), sql); }
};

// Runs fn (which runs a modal loop: DoModal, a command); once a visible
// window of this thread with the caption appears, act runs in that loop.
// False when the window never appeared.
inline bool WithModal(const wchar_t* pszCaption, const std::function<void(HWND)>& act, const std::function<void()>& fn)
{
    struct SStep {
        std::wstring caption;
        std::function<void(HWND)> act;
        bool bDone = false;
    };
    static SStep* s_pStep = nullptr;
    SStep step{pszCaption, act};
    SStep* pOuter = s_pStep;
    s_pStep = &step;
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        if (s_pStep == nullptr || s_pStep->bDone)
            return;
        HWND hWnd = ::FindWindowW(nullptr, s_pStep->caption.c_str());
        if (hWnd == nullptr || !::IsWindowVisible(hWnd) ||
            ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
            return;
        s_pStep->bDone = true;
        s_pStep->act(hWnd);
    });
    fn();
    ::KillTimer(nullptr, idTimer);
    s_pStep = pOuter;
    return step.bDone;
}

// The command ids of the popup menu fn shows (a plain Windows menu of this
// thread), which is then closed unchosen.
inline std::vector<UINT> MenuShownBy(const std::function<void()>& fn)
{
    static std::vector<UINT>* s_pIds = nullptr;
    std::vector<UINT> ids;
    s_pIds = &ids;
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
        if (s_pIds == nullptr || hMenuWnd == nullptr || !::IsWindowVisible(hMenuWnd))
            return;
        HMENU hMenu = (HMENU)::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0);
        for (int i = 0; hMenu != nullptr && i < ::GetMenuItemCount(hMenu); ++i)
            s_pIds->push_back(::GetMenuItemID(hMenu, i));
        s_pIds = nullptr;
        ::EndMenu();
    });
    fn();
    ::KillTimer(nullptr, idTimer);
    s_pIds = nullptr;
    return ids;
}

inline void PressButton(HWND hDialog, int nId)
{
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)::GetDlgItem(hDialog, nId));
}

}  // namespace mainframetest

#include "MainFrame.h"
#include "ProgramResourceIds.h"

namespace mainframetest {

// The main frame with recording tabs in place of the task tabs (or the real
// ones with bRealTabs); tests reach its handlers through its window.
class CTestFrame : public CMainFrame {
public:
    CTestFrame(const std::wstring& strPath, bool bRealTabs) : CMainFrame(strPath), m_bRealTabs(bRealTabs) {}
    CRecordingTab* Tab(size_t nIndex) const
    {
        return nIndex < m_tabs.size() ? dynamic_cast<CRecordingTab*>(m_tabs[nIndex]) : nullptr;
    }
    CTreeCtrl& Tree() { return m_dlgTree.m_ctrlTree; }
    void Command(UINT nId) { SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0); }
    CString StatusText(int nPane) { return m_wndStatusBar.GetPaneText(nPane); }

protected:
    CFrameTab* NewTaskTab(STask* pTask) override
    {
        if (m_bRealTabs)
            return CMainFrame::NewTaskTab(pTask);
        CRecordingTab* pTab = new CRecordingTab;
        pTab->m_pTask = pTask;
        return pTab;
    }

private:
    bool m_bRealTabs;
};

// A created (hidden) main frame over a settings file; destroyed with the
// holder.
struct OpenedFrame {
    explicit OpenedFrame(const std::wstring& strPath, bool bRealTabs = false)
    {
        pFrame = new CTestFrame(strPath, bRealTabs);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
            pFrame = nullptr;  // a refused creation deletes the frame
        PumpPending();
    }
    ~OpenedFrame()
    {
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpPending();
    }
    CTestFrame* operator->() const { return pFrame; }
    CTestFrame* pFrame = nullptr;
};

// The children of a tree node: text, image and item data.
struct SNode {
    std::wstring text;
    int nImage = -1;
    DWORD_PTR data = 0;
    bool operator==(const SNode& other) const
    {
        return text == other.text && nImage == other.nImage && data == other.data;
    }
};
inline std::vector<SNode> Children(CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<SNode> nodes;
    for (HTREEITEM h = tree.GetChildItem(hParent); h != NULL; h = tree.GetNextSiblingItem(h)) {
        SNode node;
        node.text = (LPCWSTR)tree.GetItemText(h);
        TVITEMW item = {};
        item.mask = TVIF_IMAGE;
        item.hItem = h;
        ::SendMessageW(tree.m_hWnd, TVM_GETITEMW, 0, (LPARAM)&item);
        node.nImage = item.iImage;
        node.data = tree.GetItemData(h);
        nodes.push_back(node);
    }
    return nodes;
}
inline HTREEITEM FindChild(CTreeCtrl& tree, HTREEITEM hParent, const wchar_t* pszText)
{
    for (HTREEITEM h = tree.GetChildItem(hParent); h != NULL; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == pszText)
            return h;
    return NULL;
}

}  // namespace mainframetest
