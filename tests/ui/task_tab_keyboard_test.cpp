// Test runs alone: the tab's controls take and lose the keyboard focus.
// A task tab from the keyboard: Tab and Shift+Tab walk its controls in the
// order they show (the path bars, the buttons beside them, the results, the
// log; the organize tab's source folder and buttons, the results, the log)
// and leave a path bar for the next control, what is typed lands where the
// focus went, Enter in a path bar still takes the path, Space or Enter
// presses a focused button, and Shift+F10 or the menu key opens the results'
// menu at the selected row.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackupTabIds.h"
#include "BackupTabTestSupport.h"
#include "ExtPopupMenuWnd.h"
#include "FrameOrganize.h"
#include "OrganizeTabIds.h"
#include "SyncTabTestSupport.h"
#include "../mfc/WindowTestSupport.h"

namespace {

using tasktabtest::PumpUntil;

// Every waiting message, seen first by the windows on the way.
void Pump() { mfctest::PumpPendingPreTranslated(); }

// The shift key as the thread reads it while the next keys are handled.
void HoldShift(bool down)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A key pressed (and released) on the window with the focus, as typed.
void Key(WPARAM key, bool shift = false)
{
    HoldShift(shift);
    const HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    Pump();
    ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000001);
    Pump();
    HoldShift(false);
}

// Characters typed on the window with the focus.
void Type(const std::wstring& text)
{
    for (wchar_t ch : text) {
        ::PostMessageW(::GetFocus(), WM_CHAR, ch, 1);
        Pump();
    }
}

// Where the keyboard focus is in a tab: a name for each of its stops
// ("left folder" is the button beside the left path), "elsewhere" otherwise.
struct SStopNames {
    UINT LeftBrowse, RightBrowse, Settings, Process, Run, View;
};

std::wstring FocusName(CFrameTab& tab, const SStopNames& ids)
{
    const HWND focus = ::GetFocus();
    auto within = [focus](HWND area) { return area != NULL && (focus == area || ::IsChild(area, focus)); };
    if (within(tab.m_dlgLeftPath.GetSafeHwnd()))
        return tab.m_dlgLeftPath.Editing() ? L"left path" : L"left bar";
    if (within(tab.m_dlgRightPath.GetSafeHwnd()))
        return tab.m_dlgRightPath.Editing() ? L"right path" : L"right bar";
    const std::pair<CMyToolBar*, std::vector<std::pair<UINT, const wchar_t*>>> bars[] = {
        {&tab.m_wndToolBar,
         {{ids.LeftBrowse, L"left folder"},
          {ids.RightBrowse, L"right folder"},
          {ids.Settings, L"settings"},
          {ids.Process, L"process"},
          {ids.Run, L"run"}}},
        {&tab.m_wndToolBar2, {{ids.View, L"view"}}},
    };
    for (const auto& bar : bars) {
        const int focused = bar.first->GetKeyboardFocusButton();
        for (const auto& button : bar.second)
            if (focused >= 0 && focused == bar.first->CommandToIndex(button.first))
                return button.second;
    }
    if (tab.m_pResults != nullptr && within(tab.m_pResults->GetSafeHwnd()))
        return L"results";
    if (within(tab.m_wndLogBar.GetSafeHwnd()))
        return L"log";
    return L"elsewhere";
}

// The stops one key after another reaches, starting from where the focus is.
std::vector<std::wstring> Walk(CFrameTab& tab, const SStopNames& ids, size_t steps, bool backwards)
{
    std::vector<std::wstring> seen;
    for (size_t i = 0; i < steps; i++) {
        Key(VK_TAB, backwards);
        seen.push_back(FocusName(tab, ids));
    }
    return seen;
}

const SStopNames kSyncIds = {ID_SYNC_LEFT_BROWSE, ID_SYNC_RIGHT_BROWSE, ID_SYNC_SETTINGS,
                             ID_SYNC_PROCESS,     ID_SYNC_APPLY,        ID_SYNC_VIEW};
const SStopNames kBackupIds = {ID_BACKUP_SOURCE_BROWSE, ID_BACKUP_DEST_BROWSE, ID_BACKUP_SETTINGS,
                               ID_BACKUP_PROCESS,       ID_BACKUP_RUN,         0};

class SyncTabKeyboard : public synctabtest::SyncTabTest {
protected:
    void OpenShown()
    {
        Open();
        ::SetForegroundWindow(host.m_hWnd);
        Pump();
    }
    // The left path opened for editing, as a click on it does.
    void EditLeft()
    {
        tab->m_dlgLeftPath.BeginEdit();
        Pump();
        ASSERT_EQ(L"left path", FocusName(*tab, kSyncIds));
    }
};

TEST_F(SyncTabKeyboard, TabWalksTheControlsAsTheyShowAndShiftTabWalksBack)
{
    OpenShown();
    EditLeft();
    // Before a compare Sync and the view button are disabled: passed over.
    const std::vector<std::wstring> before = {L"left folder", L"right path", L"right folder", L"settings",
                                              L"process",     L"results",    L"log",          L"left path"};
    EXPECT_EQ(before, Walk(*tab, kSyncIds, before.size(), false));
    Process();
    EditLeft();
    const std::vector<std::wstring> after = {L"left folder", L"right path", L"right folder", L"settings", L"process",
                                             L"run",         L"results",    L"view",         L"log",      L"left path"};
    EXPECT_EQ(after, Walk(*tab, kSyncIds, after.size(), false));
    const std::vector<std::wstring> back = {L"log",      L"view",         L"results",    L"run",        L"process",
                                            L"settings", L"right folder", L"right path", L"left folder", L"left path"};
    EXPECT_EQ(back, Walk(*tab, kSyncIds, back.size(), true));
}

TEST_F(SyncTabKeyboard, TypedTextAfterTabLandsInTheNextControlAndEnterTakesAPath)
{
    OpenShown();
    EditLeft();
    Key(VK_TAB);
    Type(L"xyz");
    EXPECT_EQ(L"left folder", FocusName(*tab, kSyncIds));
    EXPECT_FALSE(tab->m_dlgLeftPath.Editing()) << "the left path was left";
    EXPECT_EQ(Left(), tab->m_dlgLeftPath.m_pathW) << "nothing typed reached the left path";
    EXPECT_EQ(Left(), task.LeftPath);

    // The next path takes what is typed, in place of its selected path.
    Key(VK_TAB);
    ASSERT_EQ(L"right path", FocusName(*tab, kSyncIds));
    const std::wstring other = work.Path() + L"\\other";
    ::CreateDirectoryW(other.c_str(), nullptr);
    Type(other);
    Key(VK_RETURN);
    EXPECT_EQ(other, tab->m_dlgRightPath.m_pathW);
    EXPECT_EQ(other, task.RightPath) << "the tab took the path";
    EXPECT_EQ(L"right bar", FocusName(*tab, kSyncIds));
    // From the bar itself Tab goes on as from its path.
    Key(VK_TAB);
    EXPECT_EQ(L"right folder", FocusName(*tab, kSyncIds));
}

TEST_F(SyncTabKeyboard, SpaceOrEnterPressesTheFocusedButton)
{
    OpenShown();
    EditLeft();
    // Tab to Process (left folder, right path, right folder, settings,
    // process), then Space: a compare runs.
    for (int i = 0; i < 5; i++)
        Key(VK_TAB);
    ASSERT_EQ(L"process", FocusName(*tab, kSyncIds));
    for (WPARAM key : {WPARAM(VK_SPACE), WPARAM(VK_RETURN)}) {
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Key(key);
        EXPECT_TRUE(WaitFinished(finished + 1)) << "key " << key << " ran no compare";
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(L"process", FocusName(*tab, kSyncIds)) << "the button keeps the focus";
    }
    // A folder button opens its menu of location kinds.
    for (int i = 0; i < 4; i++)
        Key(VK_TAB, true);
    ASSERT_EQ(L"left folder", FocusName(*tab, kSyncIds));
    Key(VK_SPACE);
    EXPECT_TRUE(PumpUntil([] { return CExtPopupMenuWnd::IsTrackingActive(); }, 5000)) << "no menu opened";
    CExtPopupMenuWnd::CloseTrackedMenus();
    Pump();
}

// The plain menu a key opened: its items and its place, read while it is
// open (then closed unchosen).
struct SOpenMenu {
    std::vector<UINT> Ids;
    RECT Place = {};
};

SOpenMenu* g_openMenu = nullptr;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND menuWindow = ::FindWindowW(L"#32768", NULL);
    if (menuWindow == NULL || !::IsWindowVisible(menuWindow) || g_openMenu == nullptr)
        return;
    ::KillTimer(NULL, id);
    const HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
    for (int i = 0; menu != NULL && i < ::GetMenuItemCount(menu); ++i)
        g_openMenu->Ids.push_back(::GetMenuItemID(menu, i));
    ::GetWindowRect(menuWindow, &g_openMenu->Place);
    ::EndMenu();
}

TEST_F(SyncTabKeyboard, ShiftF10AndTheMenuKeyOpenTheResultsMenuAtTheSelectedRow)
{
    Put(Left() + L"\\a.txt", "a");
    Put(Right() + L"\\b.txt", "b");
    OpenShown();
    Process();
    const synctabtest::SRow row = Find(L"b.txt");
    ASSERT_TRUE(row);
    Tree().SelectItem(row.Item);
    Tree().SetFocus();
    Pump();
    ASSERT_EQ(L"results", FocusName(*tab, kSyncIds));
    CRect rcRow;
    Tree().GetItemRect(row.Item, &rcRow, TRUE);
    Tree().ClientToScreen(&rcRow);
    for (WPARAM key : {WPARAM(VK_F10), WPARAM(VK_APPS)}) {
        SOpenMenu menu;
        g_openMenu = &menu;
        const UINT_PTR timer = ::SetTimer(NULL, 0, 50, ReadOpenMenu);
        HoldShift(key == VK_F10);
        ::PostMessageW(::GetFocus(), key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
        Pump();
        HoldShift(false);
        ::KillTimer(NULL, timer);
        g_openMenu = nullptr;
        ASSERT_FALSE(menu.Ids.empty()) << "key " << key << " opened no menu";
        EXPECT_NE(menu.Ids.end(), std::find(menu.Ids.begin(), menu.Ids.end(), UINT(ID_RESULT_EXCLUDE)))
            << "the results menu, key " << key;
        EXPECT_EQ(rcRow.left, menu.Place.left) << "at the row's text, key " << key;
        EXPECT_EQ(rcRow.bottom, menu.Place.top) << "just under the row, key " << key;
        EXPECT_EQ(row.Item, Tree().GetSelectedItem()) << "for the row selected";
    }
}

class BackupTabKeyboard : public backuptabtest::BackupTabTest {};

TEST_F(BackupTabKeyboard, TabWalksTheLocationsAndButtonsAndLeavesThePaths)
{
    task.LeftPath = MakeFolder(L"source", {{L"a.txt", "a"}});
    task.RightPath = MakeFolder(L"target");
    ASSERT_NE(nullptr, Open());
    ::SetForegroundWindow(host.m_hWnd);
    tab->m_dlgLeftPath.BeginEdit();
    Pump();
    ASSERT_EQ(L"left path", FocusName(*tab, kBackupIds));
    Type(L"q");
    const std::vector<std::wstring> order = {L"left folder", L"right path", L"right folder", L"settings",
                                             L"process",     L"results",    L"log",          L"left path"};
    EXPECT_EQ(order, Walk(*tab, kBackupIds, order.size(), false));
    EXPECT_EQ(L"q", std::wstring(tab->m_dlgLeftPath.m_pathW)) << "Tab took what was typed, as leaving the field does";
}

// The organize tab: its source folder, the buttons beside it, the results
// and the log, as they show; Settings (no use after the first run) and
// Organize (nothing to move before a scan) are passed over while disabled.
std::wstring OrganizeFocusName(CFrameOrganize& tab)
{
    const HWND focus = ::GetFocus();
    if (focus != NULL && (focus == tab.m_comboSource.GetSafeHwnd() || ::IsChild(tab.m_comboSource.GetSafeHwnd(), focus)))
        return L"source";
    const std::pair<UINT, const wchar_t*> buttons[] = {{ID_ORGANIZE_BROWSE, L"browse"},
                                                       {ID_ORGANIZE_SETTINGS, L"settings"},
                                                       {ID_ORGANIZE_PROCESS, L"process"},
                                                       {ID_ORGANIZE_ORGANIZE, L"organize"}};
    const int focused = tab.m_wndToolBar.GetKeyboardFocusButton();
    for (const auto& button : buttons)
        if (focused >= 0 && focused == tab.m_wndToolBar.CommandToIndex(button.first))
            return button.second;
    auto within = [focus](HWND area) { return area != NULL && (focus == area || ::IsChild(area, focus)); };
    if (tab.m_pResults != nullptr && within(tab.m_pResults->GetSafeHwnd()))
        return L"results";
    if (within(tab.m_wndLogBar.GetSafeHwnd()))
        return L"log";
    return L"elsewhere";
}

class OrganizeTabKeyboard : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
    std::vector<std::wstring> Walk(size_t steps, bool backwards)
    {
        std::vector<std::wstring> seen;
        for (size_t i = 0; i < steps; i++) {
            Key(VK_TAB, backwards);
            seen.push_back(OrganizeFocusName(*tab));
        }
        return seen;
    }

    qlmtest::TempDir source;
    tasktabtest::CTabHost& host = tasktabtest::SharedTabHost();
    tasktabtest::CRecordingMainFrame mainFrame;
    CFrameOrganize* tab = nullptr;  // deleted by its window
    HWND hWnd = NULL;
};

TEST_F(OrganizeTabKeyboard, TabWalksTheSourceFolderTheButtonsTheResultsAndTheLog)
{
    tab = new CFrameOrganize;
    ASSERT_TRUE(tasktabtest::OpenTab(tab, host, &mainFrame, L"Organize"));
    hWnd = tab->GetSafeHwnd();
    ::SetForegroundWindow(host.m_hWnd);
    tab->m_comboSource.SetFocus();
    Pump();
    ASSERT_EQ(L"source", OrganizeFocusName(*tab));
    const std::vector<std::wstring> before = {L"browse", L"settings", L"process", L"results", L"log", L"source"};
    EXPECT_EQ(before, Walk(before.size(), false));
    const std::vector<std::wstring> back = {L"log", L"results", L"process", L"settings", L"browse", L"source"};
    EXPECT_EQ(back, Walk(back.size(), true));

    // After a scan: Settings is off, Organize on.
    const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    tab->m_comboSource.SetWindowText(source.Path().c_str());
    tab->SendMessage(WM_COMMAND, ID_ORGANIZE_PROCESS, 0);
    ASSERT_TRUE(PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) > finished; }, 20000));
    tab->m_comboSource.SetFocus();
    Pump();
    const std::vector<std::wstring> after = {L"browse", L"process", L"organize", L"results", L"log", L"source"};
    EXPECT_EQ(after, Walk(after.size(), false));
}

}  // namespace
