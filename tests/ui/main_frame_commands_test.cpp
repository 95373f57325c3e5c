// The main window's commands: a new task from its dialog, the options with
// the autostart value (its real state stored, a registry failure shown),
// the tray menu, the running count with the busy tray icon, and closing to
// the tray or with every worker stopped first.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "LangStrings.h"
#include "MainFrameTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "TrayIconProbe.h"

namespace {

using namespace mainframetest;

// Sends commands and window messages to a main frame opened on a settings file of its own, and
// checks what reaches that file, the registry, the tray and the tabs. Most tests share a fixture
// that opens a fresh frame and empties the log the recording tabs write to. Dialogs are modal, so
// WithModal takes the answer as a callback that runs while the command that opened the dialog is
// still waiting for it. The Run value and the tab log outlive a frame, which is why the fixture
// clears them around each test. The last test destroys the frame itself and has to clear the
// fixture's pointer to it.
const wchar_t kRunKeyPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The autostart value's text; empty when there is none.
std::wstring RunValue()
{
    wchar_t szValue[4096] = {};
    DWORD dwSize = sizeof szValue;
    // The size is in bytes and covers the whole buffer; a missing value and one of another type
    // than REG_SZ both come back as empty text.
    if (::RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, L"Quillmere", RRF_RT_REG_SZ, nullptr, szValue, &dwSize) !=
        ERROR_SUCCESS)
        return L"";
    return szValue;
}

// Rows fill this by position: {true, false, false, true} is autostart and balloons on, tray icon
// and minimize to tray off.
struct SOptions {
    bool bAutoStart, bTrayIcon, bMinToTray, bShowBalloon;
};

void AnswerOptions(HWND hDialog, const SOptions& options)
{
    ::CheckDlgButton(hDialog, IDC_OPTIONS_AUTOSTART, options.bAutoStart);
    ::CheckDlgButton(hDialog, IDC_OPTIONS_TRAY_ICON, options.bTrayIcon);
    ::CheckDlgButton(hDialog, IDC_OPTIONS_MIN_TO_TRAY, options.bMinToTray);
    ::CheckDlgButton(hDialog, IDC_OPTIONS_BALLOONS, options.bShowBalloon);
    PressButton(hDialog, IDOK);
}

class MainFrameCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<OpenedFrame>(file.Path());
        ASSERT_NE(nullptr, frame->pFrame);
        // Cleared once the frame is open, so the log holds just what the test itself causes.
        CRecordingTab::Log().clear();
    }
    void TearDown() override
    {
        // The frame goes first, while its settings file still exists. The Run value lives in the
        // real registry of the user running the tests, so it is deleted here whether or not the
        // test wrote one.
        frame.reset();
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, L"Quillmere");
    }
    CTestFrame& Frame() { return *frame->pFrame; }

    SettingsFile file;
    std::unique_ptr<OpenedFrame> frame;
};

TEST_F(MainFrameCommands, ANewSyncTaskIsStoredSelectedAndPutUnderItsLabel)
{
    const bool bSeen = WithModal(L"New Task", [](HWND hDialog) {
        ::SetDlgItemTextW(hDialog, IDC_NEW_TASK_NAME, L"Documents");
        ::SetDlgItemTextW(hDialog, IDC_NEW_TASK_LABELS, L"Travel");
        PressButton(hDialog, IDOK);
    }, [&] { Frame().Command(ID_FILE_NEW_SYNC); });
    ASSERT_TRUE(bSeen);
    EXPECT_EQ("[('Back up - Untitled', 3, 'Back up'), ('Synchronize - Untitled2', 0, 'Synchronize'), "
              "('Documents', 0, 'Travel')]",
              file.Query("select k, n, lbl from a order by j"));
    EXPECT_EQ("[('Back up', 0), ('Synchronize', 1), ('Travel', 2)]", file.Query("select k, aq from labels order by j"));
    ASSERT_EQ(3, Frame().m_wndTabs.GetPageCount());
    EXPECT_EQ(2, Frame().m_wndTabs.GetCurPage()) << "the new tab is selected";
    EXPECT_EQ(CString(L"Documents"), Frame().m_wndTabs.GetPageText(2));
    CTreeCtrl& tree = Frame().Tree();
    HTREEITEM hLabel = FindChild(tree, Frame().m_dlgTree.m_hRootItem, L"Travel");
    ASSERT_NE((HTREEITEM)NULL, hLabel);
    EXPECT_EQ(hLabel, tree.GetSelectedItem());
    std::vector<SNode> nodes = Children(tree, hLabel);
    ASSERT_EQ(1u, nodes.size());
    EXPECT_EQ(L"Documents", nodes[0].text);
    EXPECT_EQ(1, nodes[0].nImage);
    // The tree node carries the tab's address as its data, so it has to be the very object in
    // m_tabs, not an equal one.
    EXPECT_EQ((DWORD_PTR)Frame().m_tabs[2], nodes[0].data);
    const SSyncTask& task = static_cast<const SSyncTask&>(*Frame().m_store.Tasks[2]);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2}),
              (std::vector<int>{task.RuleNewerLeft, task.RuleNewerRight, task.RuleOnlyLeft, task.RuleOnlyRight}));
}

TEST_F(MainFrameCommands, OptionsStoreTheSettingsAndTheAutostartValue)
{
    wchar_t szExe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    struct SCase {
        SOptions options;
        const char* pszSettings;
        std::wstring strRunValue;
    };
    // The second row starts from what the first left behind, so autostart goes from on to off and
    // the Run value has to disappear. The path is quoted because it may hold spaces.
    const SCase cases[] = {
        {{true, false, false, true},
         "[('24h', 0), ('AutoStart', 1), ('Disp', 32821), ('Lang', 0), ('MinToTray', 0), ('ShowBalloon', 1), "
         "('TrayIcon', 0)]",
         L"\"" + std::wstring(szExe) + L"\" h"},
        {{false, true, true, false},
         "[('24h', 0), ('AutoStart', 0), ('Disp', 32821), ('Lang', 0), ('MinToTray', 1), ('ShowBalloon', 0), "
         "('TrayIcon', 1)]",
         L""},
    };
    for (const SCase& c : cases) {
        ASSERT_TRUE(WithModal(L"Options", [&](HWND hDialog) { AnswerOptions(hDialog, c.options); },
                              [&] { Frame().Command(ID_EDIT_OPTIONS); }));
        EXPECT_EQ(c.pszSettings, file.Query("select z, aq from e order by z"));
        EXPECT_EQ(c.strRunValue, RunValue());
        EXPECT_EQ(c.options.bTrayIcon, TrayIconExists(Frame().m_hWnd));
    }
}

// Disabled: Wine 8 lets a key opened for reading only, standing in for the
// user's root, create and write the Run key all the same (its server checks
// no access on a parent handle and enforces no ACL), so no registry write
// can be made to fail here.
TEST_F(MainFrameCommands, DISABLED_AnAutostartValueThatCannotBeWrittenIsShownAndStoredOff)
{
    // The user's registry root replaced, for this process, by a key opened
    // for reading only: the Run key can be neither made nor written.
    HKEY hEmpty = nullptr, hReadOnly = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QuillmereTestEmptyRoot", 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &hEmpty, nullptr));
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QuillmereTestEmptyRoot", 0, KEY_READ, &hReadOnly));
    // From here until the override is lifted, HKEY_CURRENT_USER in this process means the
    // read-only key. The results are therefore checked after the root is back, since an ASSERT
    // failing in between would leave the test with the override still in force.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOverridePredefKey(HKEY_CURRENT_USER, hReadOnly));
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    const bool bSeen = WithModal(L"Options", [](HWND hDialog) { AnswerOptions(hDialog, {true, true, true, true}); },
                                 [&] { Frame().Command(ID_EDIT_OPTIONS); });
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(hReadOnly);
    ::RegCloseKey(hEmpty);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuillmereTestEmptyRoot");
    ASSERT_TRUE(bSeen);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    EXPECT_FALSE(answerer.Box(0).text.empty());
    EXPECT_EQ("[(0,)]", file.Query("select aq from e where z = 'AutoStart'")) << "the value's real state is stored";
    EXPECT_FALSE(Frame().m_store.AutoStart);
}

TEST(MainFrameOrganize, CommandNineOpensAnOrganizeTabWithoutATask)
{
    SettingsFile file;
    OpenedFrame frame(file.Path(), true);
    ASSERT_NE(nullptr, frame.pFrame);
    frame->Command(9);
    ASSERT_EQ(3, frame->m_wndTabs.GetPageCount());
    EXPECT_EQ(CString(L"Organize"), frame->m_wndTabs.GetPageText(2));
    ASSERT_EQ(3u, frame->m_tabs.size());
    // This tab has no task behind it, so code that walks the tabs has to expect null from TabTask,
    // and the counts differ: 3 tabs, 2 tasks.
    EXPECT_EQ(nullptr, CMainFrame::TabTask(frame->m_tabs[2]));
    EXPECT_EQ(2u, frame->m_store.Tasks.size()) << "no task is made";
    EXPECT_EQ("[(2,)]", file.Query("select count(*) from a"));
    // Closing it deletes no task.
    frame->CloseTaskTab(2);
    frame->m_wndTabs.DeletePages(2, 1, true);
    EXPECT_EQ("[(2,)]", file.Query("select count(*) from a"));
    EXPECT_EQ(2u, frame->m_tabs.size());
}

TEST(MainFrameTrayMenu, AShownWindowOffersHideAndAHiddenOneShow)
{
    for (bool bVisible : {true, false}) {
        HMENU hMenu = CMainFrame::LoadTrayMenu(bVisible);
        ASSERT_NE(nullptr, hMenu);
        // GetMenuItemID gives 0 for a separator, so the zeros in the expected list pin down where
        // the separators stand.
        std::vector<UINT> ids;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            ids.push_back(::GetMenuItemID(hMenu, i));
        ::DestroyMenu(hMenu);
        const UINT nShowOrHide = bVisible ? ID_TRAY_HIDE : ID_TRAY_SHOW;
        EXPECT_EQ((std::vector<UINT>{nShowOrHide, 0, ID_TRAY_RUN_ALL, ID_TRAY_STOP_ALL, 0, ID_TRAY_ABOUT, ID_TRAY_EXIT}),
                  ids);
    }
}

TEST_F(MainFrameCommands, OverlappingRunsAreCountedAndShowTheBusyIcon)
{
    // LoadIcon returns the same shared handle for the same resource each time, so handles can be
    // compared and need no DestroyIcon.
    HICON hBusy = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_BUSY));
    HICON hIdle = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_TRUE(TrayIconExists(Frame().m_hWnd)) << "the tray icon is on by default";
    struct SStep {
        UINT nMessage;
        const wchar_t* pszStatus;
        const wchar_t* pszCount;
        HICON hIcon;
    };
    // The steps build on each other: with two runs overlapping, the first finish leaves 1 and the
    // busy icon, and the second brings back Ready and the idle icon.
    const SStep steps[] = {
        {WM_TASK_STARTED, L"Working...", L"Tasks: 1", hBusy},
        {WM_TASK_STARTED, L"Working...", L"Tasks: 2", hBusy},
        {WM_TASK_FINISHED, L"Working...", L"Tasks: 1", hBusy},
        {WM_TASK_FINISHED, L"Ready", L"Tasks: 0", hIdle},
    };
    for (const SStep& s : steps) {
        Frame().SendMessage(s.nMessage, 0, 0);
        EXPECT_EQ(CString(s.pszStatus), Frame().StatusText(0));
        EXPECT_EQ(CString(s.pszCount), Frame().StatusText(1));
        EXPECT_EQ(s.hIcon, Frame().m_trayIcon.hIcon);
    }
    // A finished task's name only shows the balloon; the count stays.
    Frame().SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
    EXPECT_EQ(CString(L"Tasks: 0"), Frame().StatusText(1));
}

TEST_F(MainFrameCommands, TheCompletedBalloonNeedsBothSettingsAndAWindowInTheBackground)
{
    struct SCase {
        bool bShowBalloon, bTrayIcon, bShown;
    };
    const SCase cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const SCase& c : cases) {
        Frame().m_store.ShowBalloon = c.bShowBalloon;
        Frame().m_store.TrayIcon = c.bTrayIcon;
        // The text stays in the structure after a balloon, so without this the Photos of the first
        // row would make the later rows fail.
        Frame().m_trayIcon.szInfo[0] = 0;
        ASSERT_NE(Frame().m_hWnd, ::GetForegroundWindow());
        Frame().SendMessage(WM_TASK_FINISHED, 0, (LPARAM)L"Photos");
        EXPECT_EQ(std::wstring(c.bShown ? L"Photos" : L""), Frame().m_trayIcon.szInfo);
        if (c.bShown) {
            EXPECT_EQ(std::wstring(L"Completed"), Frame().m_trayIcon.szInfoTitle);
        }
    }
}

TEST_F(MainFrameCommands, ClosingWithMinimizeToTrayHidesAndKeepsTheWindowReachable)
{
    Frame().m_store.MinToTray = true;
    Frame().m_store.TrayIcon = false;
    // Opening the frame added an icon by default, so it is taken out and the structure's window
    // cleared by hand; the icon found at the end must then come from the close.
    RemoveTrayIcon(Frame().m_trayIcon);
    Frame().m_trayIcon.hWnd = NULL;
    ASSERT_FALSE(TrayIconExists(Frame().m_hWnd));
    // Shown without being activated; the window has to be visible first, or the later check that
    // it was hidden proves nothing.
    Frame().ShowWindow(SW_SHOWNA);
    Frame().SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(::IsWindow(Frame().m_hWnd));
    EXPECT_FALSE(Frame().IsWindowVisible());
    EXPECT_TRUE(TrayIconExists(Frame().m_hWnd)) << "a tray icon is added";
    EXPECT_FALSE(Frame().m_store.TrayIcon) << "the setting itself stays";
    EXPECT_TRUE(CRecordingTab::Log().empty());
}

TEST_F(MainFrameCommands, ClosingWithoutTrayStopsEveryWorkerBeforeAnyTabGoes)
{
    Frame().m_store.MinToTray = false;
    // Kept aside because the frame object is deleted during the close and cannot be asked
    // afterwards.
    HWND hFrame = Frame().m_hWnd;
    Frame().SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(hFrame));
    // TearDown resets the wrapper, which must not reach for the deleted frame; Frame() is unusable
    // from here on.
    frame->pFrame = nullptr;  // deleted with its window
    // Both stops come before the first destroy: stopping and destroying tab by tab would give the
    // same four entries in another order and fail.
    EXPECT_EQ((std::vector<std::wstring>{L"stop Back up - Untitled", L"stop Synchronize - Untitled2",
                                         L"destroy Back up - Untitled", L"destroy Synchronize - Untitled2"}),
              CRecordingTab::Log());
    EXPECT_EQ("[('Back up - Untitled',), ('Synchronize - Untitled2',)]", file.Query("select k from a order by j"));
}

}  // namespace
