// Test runs alone: moves the keyboard focus in the main window and opens
// dialogs over it.
// The main window from the keyboard: the button that opened a dialog (the
// task's settings, the folder browser, a message box) has the focus again
// when the dialog closes; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp
// show the next and the previous of the task tabs the task tree shows, and
// take the focus along; F6 and Shift+F6 move it between the "Tasks" pane,
// the tab shown and its log; the arrow keys in the task tree choose the tabs
// shown and leave the focus in the tree.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExtBarButton.h"
#include "FrameLogView.h"
#include "FrameSync.h"
#include "MainFrameTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "SyncTabIds.h"
#include "TextConvert.h"

namespace {

using namespace mainframetest;

// Every waiting message as the program's loop hands it on: the window's
// own keys first, then the windows on the way.
void Pump(CMainFrame& frame)
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (frame.TranslateMenuBarKey(&msg) || frame.TranslateWindowKey(&msg))
            continue;
        if (CWnd::WalkPreTranslateTree(NULL, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void HoldKeys(bool ctrl, bool shift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A key pressed on the window with the focus, with Ctrl and Shift held or
// not.
void Key(CMainFrame& frame, WPARAM key, bool ctrl = false, bool shift = false)
{
    HoldKeys(ctrl, shift);
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
    Pump(frame);
    ::PostMessageW(::GetFocus(), WM_KEYUP, key, LPARAM(0xC0000001));
    Pump(frame);
    HoldKeys(false, false);
}

bool Within(HWND hArea, HWND hWnd) { return hArea != NULL && hWnd != NULL && (hWnd == hArea || ::IsChild(hArea, hWnd)); }

// A main window over a settings file holding three tasks: the sync tasks
// "A" and "C" labelled Work, the backup task "B" labelled Home, in that
// order.
class MainFrameKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            CTaskStore store(file.Path());
            std::vector<std::wstring> labels;
            ASSERT_TRUE(store.Load(labels));
            ASSERT_TRUE(store.AddLabel(L"Work", 0));
            ASSERT_TRUE(store.AddLabel(L"Home", 1));
            for (const auto& t : {std::make_pair(L"A", L"Work"), std::make_pair(L"B", L"Home"),
                                  std::make_pair(L"C", L"Work")}) {
                std::unique_ptr<STask> task;
                if (std::wstring(t.first) == L"B")
                    task = std::make_unique<SBackupTask>();
                else
                    task = std::make_unique<SSyncTask>();
                task->Name = t.first;
                task->Label = t.second;
                ASSERT_TRUE(store.InsertTask(*task));
            }
        }
        frame = std::make_unique<OpenedFrame>(file.Path(), true);
        ASSERT_NE(nullptr, frame->pFrame);
        ASSERT_EQ(3u, Frame().m_tabs.size());
        Frame().ShowWindow(SW_SHOW);
        Frame().SetForegroundWindow();
        ShowNode(Root());
    }
    void TearDown() override { frame.reset(); }

    CTestFrame& Frame() { return *frame->pFrame; }
    CTreeCtrl& Tree() { return Frame().Tree(); }
    HTREEITEM Root() { return Tree().GetRootItem(); }
    void ShowNode(HTREEITEM hNode)
    {
        Tree().SelectItem(hNode);
        Pump(Frame());
    }
    CFrameTab& Tab(const wchar_t* name)
    {
        for (CFrameTab* pTab : Frame().m_tabs)
            if (pTab->m_strCaption == name)
                return *pTab;
        ADD_FAILURE() << "no tab";
        return *Frame().m_tabs.front();
    }
    // The name of the tab shown.
    std::wstring Shown()
    {
        CFrameTab* pTab = Frame().ShownTab();
        return pTab != nullptr ? pTab->m_strCaption : L"none";
    }
    void Show(const wchar_t* name)
    {
        Frame().m_wndTabs.SetCurPage(Frame().PageOfTab(&Tab(name)));
        Pump(Frame());
    }
    // Where the focus is: "tree", "<tab> results", "<tab> log", "<tab> button
    // <command>", "<tab> other", "elsewhere".
    std::wstring Focus()
    {
        const HWND hFocus = ::GetFocus();
        if (hFocus == Tree().GetSafeHwnd())
            return L"tree";
        for (CFrameTab* pTab : Frame().m_tabs) {
            if (!Within(pTab->GetSafeHwnd(), hFocus))
                continue;
            const std::wstring name = pTab->m_strCaption;
            if (Within(pTab->m_wndLogBar.GetSafeHwnd(), hFocus))
                return name + L" log";
            if (pTab->m_pResults != nullptr && Within(pTab->m_pResults->GetSafeHwnd(), hFocus))
                return name + L" results";
            const int button = pTab->m_wndToolBar.GetKeyboardFocusButton();
            if (button >= 0)
                return name + L" button " + std::to_wstring(pTab->m_wndToolBar.GetButton(button)->GetCmdID(false));
            return name + L" other";
        }
        return L"elsewhere";
    }
    void FocusButton(const wchar_t* name, UINT command)
    {
        CFrameTab& tab = Tab(name);
        ASSERT_TRUE(tab.m_wndToolBar.SetKeyboardFocusButton(tab.m_wndToolBar.CommandToIndex(command)));
        Pump(Frame());
    }
    void FocusResults(const wchar_t* name)
    {
        Tab(name).m_pResults->m_dlgTree.Tree().SetFocus();
        Pump(Frame());
    }
    void FocusLog(const wchar_t* name)
    {
        ::SetFocus(Tab(name).m_pLogView->m_wndView.m_wndRichEdit.GetSafeHwnd());
        Pump(Frame());
    }
    static std::wstring Button(const wchar_t* name, UINT command)
    {
        return std::wstring(name) + L" button " + std::to_wstring(command);
    }

    SettingsFile file;
    std::unique_ptr<OpenedFrame> frame;
};

// Runs fn, which opens a modal window over the main window; once a window
// other than the main window is active, close runs in its loop.
bool WhileActive(CMainFrame& frame, const std::function<void(HWND)>& close, const std::function<void()>& fn)
{
    static const std::function<void(HWND)>* s_close = nullptr;
    static HWND s_main = NULL;
    static bool s_closed = false;
    s_close = &close;
    s_main = frame.GetSafeHwnd();
    s_closed = false;
    const UINT_PTR timer = ::SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND hActive = ::GetActiveWindow();
        if (s_closed || s_close == nullptr || hActive == NULL || hActive == s_main || !::IsWindowVisible(hActive))
            return;
        s_closed = true;
        (*s_close)(hActive);
    });
    fn();
    ::KillTimer(NULL, timer);
    s_close = nullptr;
    return s_closed;
}

void Cancel(HWND hWnd) { ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

TEST_F(MainFrameKeys, TheButtonThatOpenedADialogHasTheFocusAgainWhenItCloses)
{
    Show(L"A");
    ASSERT_EQ(L"A", Shown());
    // Settings, pressed with Space; its dialog closed with Cancel.
    FocusButton(L"A", ID_SYNC_SETTINGS);
    EXPECT_TRUE(WhileActive(Frame(), Cancel, [&] { Key(Frame(), VK_SPACE); })) << "the settings opened";
    Pump(Frame());
    EXPECT_EQ(Button(L"A", ID_SYNC_SETTINGS), Focus()) << "after the settings";

    // Process with no folders: a message box says so.
    FocusButton(L"A", ID_SYNC_PROCESS);
    {
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        Key(Frame(), VK_SPACE);
        EXPECT_EQ(1u, answerer.Count()) << "a message box";
    }
    Pump(Frame());
    EXPECT_EQ(Button(L"A", ID_SYNC_PROCESS), Focus()) << "after the message box";

    // The folder browser of the left folder button's first kind, a local
    // folder (as its menu gives the command).
    FocusButton(L"A", ID_SYNC_LEFT_BROWSE);
    EXPECT_TRUE(WhileActive(Frame(), Cancel, [&] { Tab(L"A").SendMessage(WM_COMMAND, ID_LEFT_LOCAL, 0); }))
        << "the folder browser opened";
    Pump(Frame());
    EXPECT_EQ(Button(L"A", ID_SYNC_LEFT_BROWSE), Focus()) << "after the folder browser";
}

TEST_F(MainFrameKeys, CtrlTabAndCtrlPageKeysShowTheNextTabAndTakeTheFocusAlong)
{
    Show(L"A");
    FocusResults(L"A");
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"B", Shown());
    EXPECT_EQ(L"B results", Focus()) << "the focus went along";
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"C", Shown());
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"A", Shown()) << "round the end";
    EXPECT_EQ(L"A results", Focus());

    // A tab comes back to the control it had.
    FocusButton(L"A", ID_SYNC_PROCESS);
    Key(Frame(), VK_TAB, true, true);
    EXPECT_EQ(L"C", Shown()) << "Ctrl+Shift+Tab goes back, round the start";
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"A", Shown());
    EXPECT_EQ(Button(L"A", ID_SYNC_PROCESS), Focus());
    Key(Frame(), VK_NEXT, true);
    EXPECT_EQ(L"B", Shown()) << "Ctrl+PgDn";
    Key(Frame(), VK_PRIOR, true);
    EXPECT_EQ(L"A", Shown()) << "Ctrl+PgUp";
    EXPECT_EQ(Button(L"A", ID_SYNC_PROCESS), Focus());

    // From a log to the next tab's log (the log would type Ctrl+Tab).
    FocusLog(L"A");
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"B", Shown());
    EXPECT_EQ(L"B log", Focus());

    // The tabs the task tree shows only; from the tree the focus stays there.
    ShowNode(FindChild(Tree(), Root(), L"Work"));
    EXPECT_EQ(L"C", Shown());
    Tree().SetFocus();
    Pump(Frame());
    ASSERT_EQ(L"tree", Focus());
    Key(Frame(), VK_TAB, true);
    EXPECT_EQ(L"A", Shown());
    EXPECT_EQ(L"tree", Focus());
    Key(Frame(), VK_NEXT, true);
    EXPECT_EQ(L"C", Shown()) << "B, not shown by the tree, is passed over";
}

TEST_F(MainFrameKeys, F6MovesTheFocusBetweenTheTasksPaneTheTabAndItsLog)
{
    Show(L"A");
    Tree().SetFocus();
    Pump(Frame());
    const std::vector<std::wstring> forward = {L"A results", L"A log", L"tree", L"A results"};
    for (const std::wstring& expected : forward) {
        Key(Frame(), VK_F6);
        EXPECT_EQ(expected, Focus()) << "F6";
    }
    const std::vector<std::wstring> backward = {L"tree", L"A log", L"A results"};
    for (const std::wstring& expected : backward) {
        Key(Frame(), VK_F6, false, true);
        EXPECT_EQ(expected, Focus()) << "Shift+F6";
    }
    // The tab has the focus back where it left it.
    FocusButton(L"A", ID_SYNC_SETTINGS);
    Key(Frame(), VK_F6);
    EXPECT_EQ(L"A log", Focus());
    Key(Frame(), VK_F6);
    Key(Frame(), VK_F6);
    EXPECT_EQ(Button(L"A", ID_SYNC_SETTINGS), Focus());
}

TEST_F(MainFrameKeys, TheArrowKeysInTheTaskTreeChooseTheTabsAndTheFocusStaysInTheTree)
{
    for (const wchar_t* label : {L"Work", L"Home"})
        Tree().Expand(FindChild(Tree(), Root(), label), TVE_EXPAND);
    Tree().SetFocus();
    Pump(Frame());
    const std::vector<std::pair<std::wstring, std::wstring>> steps = {
        {L"Work", L"C"}, {L"A", L"A"}, {L"C", L"C"}, {L"Home", L"B"}, {L"B", L"B"}};
    for (const auto& step : steps) {
        Key(Frame(), VK_DOWN);
        EXPECT_EQ(step.first, std::wstring(Tree().GetItemText(Tree().GetSelectedItem()))) << "Down";
        EXPECT_EQ(step.second, Shown()) << "at " << WideToUtf8(step.first);
        EXPECT_EQ(L"tree", Focus()) << "at " << WideToUtf8(step.first);
    }
}

TEST_F(MainFrameKeys, ShiftF10InTheTaskTreeOpensTheMenuOfTheSelectedNode)
{
    Tree().SetFocus();
    Pump(Frame());
    const HWND hTree = Tree().GetSafeHwnd();
    const std::vector<UINT> shown = MenuShownBy([&] {
        HoldKeys(false, true);
        ::PostMessageW(hTree, WM_SYSKEYDOWN, VK_F10, 1);
        Pump(Frame());
        HoldKeys(false, false);
    });
    ASSERT_FALSE(shown.empty()) << "a menu opened";
    EXPECT_EQ(UINT(ID_ROOT_NEW_LABEL), shown.front()) << "the root's menu";
    EXPECT_EQ(Root(), Tree().GetSelectedItem());
}

}  // namespace
