// The task settings dialog and its simple pages, created without being
// shown: which pages a task gets, how each page reads and writes the task,
// that OK checks every page before any of them writes, and that what OK
// stores reaches the settings file.
#include "SettingsDialogTestSupport.h"

#include <memory>

#include "BrowseForFolder.h"
#include "MessageBoxAnswerer.h"
#include "TaskStore.h"

using namespace settingstest;

namespace {

// The basis for most cases. The four rules 2, 0, 3, 4 match neither of the fixed presets, so a
// preset that overwrites them can be told from one that doesn't. The dialog works on the raw
// pointer, so the task must outlive it; the cases declare it first for that reason.
std::unique_ptr<SSyncTask> MakeSyncTask()
{
    std::unique_ptr<SSyncTask> task(new SSyncTask());
    task->Name = L"Photos";
    task->LeftPath = L"C:\\Photos";
    task->RightPath = L"D:\\Photos";
    task->TaskKind = TASK_SYNC_CUSTOM;
    task->RuleNewerLeft = 2;
    task->RuleNewerRight = 0;
    task->RuleOnlyLeft = 3;
    task->RuleOnlyRight = 4;
    task->DeleteType = 1;
    task->MaxLogSize = 250;
    // The second value marks a regular expression; this one is a plain wildcard.
    task->Exceptions.emplace_back(L"*.tmp", false);
    return task;
}

// Walks siblings from the root item, so it lists the top level only, in display order. Each page
// is one such item.
std::vector<std::wstring> TreeTexts(CDlgTaskSettings& dlg)
{
    std::vector<std::wstring> texts;
    for (HTREEITEM hItem = dlg.m_wndTree.GetRootItem(); hItem != nullptr;
         hItem = dlg.m_wndTree.GetNextSiblingItem(hItem))
        texts.push_back((LPCWSTR)dlg.m_wndTree.GetItemText(hItem));
    return texts;
}

// Reads the page's own style bit. IsWindowVisible would also ask the parents, and as the dialog
// itself is not shown, it would say no for every page.
bool IsShown(CWnd& page)
{
    return (page.GetStyle() & WS_VISIBLE) != 0;
}

}  // namespace

TEST(SettingsPages, SyncTaskHasSevenPagesWithGeneralFirst)
{
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    // A dialog that failed to open has no tree or pages to look at, so the case stops here.
    ASSERT_TRUE(opened.bCreated);
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Rules", L"Exceptions", L"Times", L"Advanced", L"Commands",
                                         L"Logging"}),
              TreeTexts(opened.dlg));
    EXPECT_EQ(&opened.dlg.m_dlgActions, opened.dlg.CurrentPage());
    EXPECT_TRUE(IsShown(opened.dlg.m_dlgActions));
    EXPECT_FALSE(IsShown(opened.dlg.m_dlgTimes));
    EXPECT_EQ(L"General", TextOf(opened.dlg.m_wndTitle.m_hWnd));
    HTREEITEM hFirst = opened.dlg.m_wndTree.GetRootItem();
    // The bold state marks the current page's item in the tree.
    EXPECT_EQ((UINT)TVIS_BOLD, opened.dlg.m_wndTree.GetItemState(hFirst, TVIS_BOLD));
    // The shown page lies on the page area.
    CRect rcArea, rcPage;
    // Both rectangles are in screen coordinates, so they can be compared directly although the
    // windows may have different parents.
    opened.dlg.m_wndPageArea.GetWindowRect(&rcArea);
    opened.dlg.m_dlgActions.GetWindowRect(&rcPage);
    EXPECT_EQ(rcArea, rcPage);
}

// Rules and Advanced are left out for a backup task, and General is a different page class with
// its own fields, though it shares the name control's id.
TEST(SettingsPages, BackupTaskHasFivePages)
{
    SBackupTask task;
    task.Name = L"Archive";
    task.NewFolders = true;
    OpenedSettings opened(&task);
    ASSERT_TRUE(opened.bCreated);
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Exceptions", L"Times", L"Commands", L"Logging"}),
              TreeTexts(opened.dlg));
    EXPECT_EQ(&opened.dlg.m_dlgActionsBackup, opened.dlg.CurrentPage());
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(opened.dlg.m_dlgActionsBackup.m_hWnd, IDC_BACKUP_NEW_FOLDERS));
    EXPECT_EQ(L"Archive", TextOf(Item(opened.dlg.m_dlgActionsBackup, IDC_GENERAL_NAME)));
}

TEST(SettingsPages, OpensAtTimesWhenAsked)
{
    auto task = MakeSyncTask();
    // The second argument asks for the Times page instead of the first one.
    OpenedSettings opened(task.get(), true);
    EXPECT_EQ(&opened.dlg.m_dlgTimes, opened.dlg.CurrentPage());
    EXPECT_TRUE(IsShown(opened.dlg.m_dlgTimes));
    EXPECT_FALSE(IsShown(opened.dlg.m_dlgActions));
    EXPECT_EQ(L"Times", TextOf(opened.dlg.m_wndTitle.m_hWnd));
}

TEST(SettingsPages, SelectingAPageHidesTheOldOneAndMovesTheBoldState)
{
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    ASSERT_TRUE(opened.dlg.SelectPage(&opened.dlg.m_dlgLogging));
    EXPECT_TRUE(IsShown(opened.dlg.m_dlgLogging));
    EXPECT_FALSE(IsShown(opened.dlg.m_dlgActions));
    EXPECT_EQ(L"Logging", TextOf(opened.dlg.m_wndTitle.m_hWnd));
    // Only one item may be bold, so General has to lose the state when Logging is selected.
    EXPECT_EQ(0u, opened.dlg.m_wndTree.GetItemState(opened.dlg.m_wndTree.GetRootItem(), TVIS_BOLD));
}

TEST(SettingsGeneral, SyncPageReadsAndWritesTheTask)
{
    auto task = MakeSyncTask();
    // Set before the dialog opens, as the pages read the task while being created.
    task->MoveToOld = true;
    OpenedSettings opened(task.get());
    CDlgTaskActions& page = opened.dlg.m_dlgActions;
    EXPECT_EQ(L"Photos", TextOf(Item(page, IDC_GENERAL_NAME)));
    // Type 1 is the recycle radio and type 2 the final one, so the click below has to turn the
    // stored 1 into 2.
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_GENERAL_DELETE_RECYCLE));
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_GENERAL_MOVE_TO_OLD));
    SetText(page, IDC_GENERAL_NAME, L"Pictures");
    Click(page, IDC_GENERAL_DELETE_FINAL);
    SetCheck(page, IDC_GENERAL_MOVE_TO_OLD, false);
    SetCheck(page, IDC_GENERAL_COPY_ACL, true);
    SetCheck(page, IDC_GENERAL_EMPTY_FOLDERS, false);
    // The pages write to the task only now; up to here the changes live in the controls.
    opened.PressOK();
    EXPECT_TRUE(opened.Ended());
    EXPECT_EQ(IDOK, opened.Result());
    EXPECT_EQ(L"Pictures", task->Name);
    EXPECT_EQ(2, task->DeleteType);
    EXPECT_FALSE(task->MoveToOld);
    EXPECT_TRUE(task->CopyACL);
    EXPECT_FALSE(task->EmptyFolders);
}

TEST(SettingsGeneral, DeleteTypeOutsideTheRadiosStaysUnchanged)
{
    auto task = MakeSyncTask();
    // No radio stands for 7. The page then checks none of them, and on OK it has to tell "nothing
    // chosen" from a choice and leave the value alone.
    task->DeleteType = 7;
    OpenedSettings opened(task.get());
    for (int nId : {IDC_GENERAL_DELETE_NEVER, IDC_GENERAL_DELETE_RECYCLE, IDC_GENERAL_DELETE_FINAL})
        EXPECT_EQ((UINT)BST_UNCHECKED, ::IsDlgButtonChecked(opened.dlg.m_dlgActions.m_hWnd, nId));
    opened.PressOK();
    EXPECT_EQ(7, task->DeleteType);
}

TEST(SettingsGeneral, BackupPageWritesItsFields)
{
    SBackupTask task;
    OpenedSettings opened(&task);
    CDlgTaskActionsBackup& page = opened.dlg.m_dlgActionsBackup;
    // NewFolders is false in a fresh backup task, which the page shows as the other radio being
    // checked.
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_BACKUP_SAME_FOLDER));
    Click(page, IDC_BACKUP_NEW_FOLDERS);
    SetCheck(page, IDC_BACKUP_COMPRESS, true);
    SetText(page, IDC_GENERAL_NAME, L"Nightly");
    opened.PressOK();
    EXPECT_TRUE(task.NewFolders);
    EXPECT_TRUE(task.Compress);
    EXPECT_EQ(L"Nightly", task.Name);
}

// One choice in the preset combo and what OK must store for it: the kind, then the rules for newer
// left, newer right, only left and only right.
struct PresetCase {
    int nPreset;
    int nKind, nNewerLeft, nNewerRight, nOnlyLeft, nOnlyRight;
};

class SettingsRulesPreset : public ::testing::TestWithParam<PresetCase> {};

TEST_P(SettingsRulesPreset, StoresKindAndRules)
{
    const PresetCase& c = GetParam();
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    CDlgTaskRules& page = opened.dlg.m_dlgRules;
    ChooseComboItem(page, IDC_RULES_PRESET, c.nPreset);
    // The rule combos can be edited only under the custom preset. One from each pair is checked.
    bool bCustom = c.nPreset == TASK_SYNC_CUSTOM;
    EXPECT_EQ(bCustom, ::IsWindowEnabled(Item(page, IDC_RULES_NEWER_LEFT)) != FALSE);
    EXPECT_EQ(bCustom, ::IsWindowEnabled(Item(page, IDC_RULES_ONLY_RIGHT)) != FALSE);
    opened.PressOK();
    EXPECT_EQ(c.nKind, task->TaskKind);
    EXPECT_EQ(c.nNewerLeft, task->RuleNewerLeft);
    EXPECT_EQ(c.nNewerRight, task->RuleNewerRight);
    EXPECT_EQ(c.nOnlyLeft, task->RuleOnlyLeft);
    EXPECT_EQ(c.nOnlyRight, task->RuleOnlyRight);
}

// The first two rows replace the task's own 2, 0, 3, 4 with the preset's fixed rules. The last row
// is the custom preset, under which those four values come through unchanged.
INSTANTIATE_TEST_SUITE_P(Presets, SettingsRulesPreset,
                         ::testing::Values(PresetCase{1, 1, 1, 1, 1, 4}, PresetCase{0, 0, 1, 2, 1, 2},
                                           PresetCase{2, 2, 2, 0, 3, 4}));

TEST(SettingsRules, CustomBringsBackTheStoredRules)
{
    auto task = MakeSyncTask();
    // The kind is one-way although the four stored rules are not the one-way ones. They must
    // survive in the page while a fixed preset is shown.
    task->TaskKind = TASK_SYNC_ONE_WAY;
    OpenedSettings opened(task.get());
    CDlgTaskRules& page = opened.dlg.m_dlgRules;
    EXPECT_EQ(1, ComboIndex(page, IDC_RULES_PRESET));
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_RULES_NEWER_LEFT)));
    ChooseComboItem(page, IDC_RULES_PRESET, 0);
    // Preset 0 puts its own rule into the combo; choosing custom next has to bring back the stored
    // value and not keep this one.
    EXPECT_EQ(1, ComboIndex(page, IDC_RULES_NEWER_LEFT));
    ChooseComboItem(page, IDC_RULES_PRESET, 2);
    EXPECT_EQ(2, ComboIndex(page, IDC_RULES_NEWER_LEFT));
    EXPECT_EQ(0, ComboIndex(page, IDC_RULES_NEWER_RIGHT));
    // A combo index is not the rule's value here. The lists for files on one side only leave out
    // the rules that make no sense there, so rule 3 on the left and rule 4 on the right both sit
    // at index 2.
    EXPECT_EQ(2, ComboIndex(page, IDC_RULES_ONLY_LEFT));
    EXPECT_EQ(2, ComboIndex(page, IDC_RULES_ONLY_RIGHT));
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_RULES_ONLY_RIGHT)));
}

TEST(SettingsRules, RuleOutsideTheMappingShowsNothingAndStaysUnchanged)
{
    auto task = MakeSyncTask();
    task->RuleOnlyLeft = 2;   // "copy right to left" is not offered for files only on the left
    task->RuleOnlyRight = 1;  // nor "copy left to right" for files only on the right
    OpenedSettings opened(task.get());
    // -1 means no selection. On OK the page must take that as "leave the rule as it is" and not
    // store the -1 or a default.
    EXPECT_EQ(-1, ComboIndex(opened.dlg.m_dlgRules, IDC_RULES_ONLY_LEFT));
    EXPECT_EQ(-1, ComboIndex(opened.dlg.m_dlgRules, IDC_RULES_ONLY_RIGHT));
    opened.PressOK();
    EXPECT_EQ(2, task->RuleOnlyLeft);
    EXPECT_EQ(1, task->RuleOnlyRight);
}

TEST(SettingsAdvanced, ToleranceShowsAsHoursMinutesSecondsAndStoresSeconds)
{
    auto task = MakeSyncTask();
    // 3725 = 1 * 3600 + 2 * 60 + 5, so the picker shows 1:02:05.
    task->TimeTolerance = 3725;
    task->TolerateTimeDiff = true;
    OpenedSettings opened(task.get());
    CDlgTaskComparison& page = opened.dlg.m_dlgComparison;
    // Starting at -1, which no time of day contains, shows a field the picker did not fill in.
    int h = -1, m = -1, s = -1;
    ASSERT_TRUE(GetPickerTimeOfDay(Item(page, IDC_ADVANCED_TOLERANCE), h, m, s));
    EXPECT_EQ(1, h);
    EXPECT_EQ(2, m);
    EXPECT_EQ(5, s);
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_ADVANCED_TOLERANCE)));
    SetPicker(page, IDC_ADVANCED_TOLERANCE, 0, 0, 30);
    SetCheck(page, IDC_ADVANCED_COMPARE_CRC, true);
    opened.PressOK();
    // The way back: 0:00:30 is stored as 30 seconds.
    EXPECT_EQ(30, task->TimeTolerance);
    EXPECT_TRUE(task->CompareCRC);
    EXPECT_TRUE(task->TolerateTimeDiff);
}

TEST(SettingsAdvanced, ToleranceCheckEnablesThePicker)
{
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    CDlgTaskComparison& page = opened.dlg.m_dlgComparison;
    // The task does not tolerate time differences by default, so the picker and its format label
    // start disabled.
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_ADVANCED_TOLERANCE)));
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_ADVANCED_TOLERANCE_FORMAT)));
    SetCheck(page, IDC_ADVANCED_TOLERATE, true);
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_ADVANCED_TOLERANCE)));
    EXPECT_TRUE(::IsWindowEnabled(Item(page, IDC_ADVANCED_TOLERANCE_FORMAT)));
}

TEST(SettingsCommands, CommandLinesGoBothWays)
{
    auto task = MakeSyncTask();
    task->CmdBefore = L"net use x: \\\\srv\\share";
    OpenedSettings opened(task.get());
    EXPECT_EQ(task->CmdBefore, TextOf(Item(opened.dlg.m_dlgCommands, IDC_COMMANDS_BEFORE)));
    // Percent signs, the redirection and spaces must be stored as typed; the page does not expand
    // %PATH%.
    SetText(opened.dlg.m_dlgCommands, IDC_COMMANDS_AFTER, L"cmd /c echo %PATH% > x.txt");
    opened.PressOK();
    EXPECT_EQ(L"cmd /c echo %PATH% > x.txt", task->CmdAfter);
}

TEST(SettingsLogging, EmptyLogPathBecomesTheProgramsLogsFolder)
{
    auto task = MakeSyncTask();
    task->UseLog = true;
    OpenedSettings opened(task.get());
    // The expected folder is worked out from the running program's own path, since the test can't
    // know where it is started.
    wchar_t szExe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    std::wstring strExpected(szExe);
    strExpected = strExpected.substr(0, strExpected.rfind(L'\\') + 1) + L"Logs\\";
    EXPECT_EQ(strExpected, TextOf(Item(opened.dlg.m_dlgLogging, IDC_LOGGING_PATH)));
    EXPECT_EQ(L"250", TextOf(Item(opened.dlg.m_dlgLogging, IDC_LOGGING_MAX_SIZE)));
    opened.PressOK();
    // The default is more than a display text: OK stores it in the task, although nobody typed it.
    EXPECT_EQ(strExpected, task->LogPath);
}

TEST(SettingsLogging, UseLogCheckEnablesThePathAndSize)
{
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    CDlgTaskLogging& page = opened.dlg.m_dlgLogging;
    // The labels and the Browse button follow the check together with the two fields they belong
    // to.
    const int ids[] = {IDC_LOGGING_PATH_LABEL, IDC_LOGGING_PATH, IDC_LOGGING_BROWSE, IDC_LOGGING_MAX_SIZE_LABEL,
                       IDC_LOGGING_MAX_SIZE};
    for (int nId : ids)
        EXPECT_FALSE(::IsWindowEnabled(Item(page, nId))) << nId;
    SetCheck(page, IDC_LOGGING_USE_LOG, true);
    for (int nId : ids)
        EXPECT_TRUE(::IsWindowEnabled(Item(page, nId))) << nId;
    SetCheck(page, IDC_LOGGING_USE_LOG, false);
    EXPECT_FALSE(::IsWindowEnabled(Item(page, IDC_LOGGING_BROWSE)));
}

TEST(SettingsLogging, BrowsePutsThePickedFolderIntoThePath)
{
    auto task = MakeSyncTask();
    task->UseLog = true;
    task->LogPath = L"C:\\Old\\";
    // The shell's picker answers with the Windows folder.
    BrowseForFolderShellFn pfnOld = SetBrowseForFolderShell(
        [](BROWSEINFOW*) -> PIDLIST_ABSOLUTE { return ::ILCreateFromPathW(L"C:\\windows"); });
    // The replacement picker is already in place here, so the click below opens no real window and
    // returns at once.
    OpenedSettings opened(task.get());
    Click(opened.dlg.m_dlgLogging, IDC_LOGGING_BROWSE);
    // The replacement is global, so the old function goes back before anything else runs.
    SetBrowseForFolderShell(pfnOld);
    opened.PressOK();
    // The shell may return the folder in the case the disk uses, so case is ignored. The rest has
    // to match exactly, which also shows that the old path was replaced and not extended.
    EXPECT_EQ(0, _wcsicmp(L"C:\\windows", task->LogPath.c_str())) << std::string(task->LogPath.begin(), task->LogPath.end());
}

// Everything the pages can change, to compare a record before and after.
void ExpectSameRecord(const SSyncTask& a, const SSyncTask& b)
{
    // Uses EXPECT throughout, so one run reports every field that differs and not just the first.
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.TaskKind, b.TaskKind);
    EXPECT_EQ(a.DeleteType, b.DeleteType);
    EXPECT_EQ(a.RuleNewerLeft, b.RuleNewerLeft);
    EXPECT_EQ(a.RuleOnlyRight, b.RuleOnlyRight);
    EXPECT_EQ(a.MoveToOld, b.MoveToOld);
    EXPECT_EQ(a.CopyACL, b.CopyACL);
    EXPECT_EQ(a.CompareCRC, b.CompareCRC);
    EXPECT_EQ(a.TimeTolerance, b.TimeTolerance);
    EXPECT_EQ(a.Trigger, b.Trigger);
    EXPECT_EQ(a.RealTimeDelay, b.RealTimeDelay);
    // Compares how many days the schedules have, not what is in them.
    EXPECT_EQ(a.Schedule.Days().size(), b.Schedule.Days().size());
    EXPECT_EQ(a.CmdBefore, b.CmdBefore);
    EXPECT_EQ(a.CmdAfter, b.CmdAfter);
    EXPECT_EQ(a.UseLog, b.UseLog);
    EXPECT_EQ(a.LogPath, b.LogPath);
    EXPECT_EQ(a.MaxLogSize, b.MaxLogSize);
    EXPECT_EQ(a.Exceptions, b.Exceptions);
}

// Changes a value on every page of a sync task's dialog.
void ChangeEveryPage(CDlgTaskSettings& dlg)
{
    SetText(dlg.m_dlgActions, IDC_GENERAL_NAME, L"Changed");
    SetCheck(dlg.m_dlgActions, IDC_GENERAL_COPY_ACL, true);
    // Preset 1 turns the kind from 2 into 1 and the newer-left rule from 2 into 1, so a write by
    // the Rules page shows up in the comparison.
    ChooseComboItem(dlg.m_dlgRules, IDC_RULES_PRESET, 1);
    SetCheck(dlg.m_dlgComparison, IDC_ADVANCED_COMPARE_CRC, true);
    // Real time is chosen before the delay is typed, as the delay belongs to that trigger.
    Click(dlg.m_dlgTimes, IDC_TIMES_REAL_TIME);
    SetText(dlg.m_dlgTimes, IDC_TIMES_DELAY, L"15");
    SetText(dlg.m_dlgCommands, IDC_COMMANDS_BEFORE, L"before.cmd");
    SetCheck(dlg.m_dlgLogging, IDC_LOGGING_USE_LOG, true);
    SetText(dlg.m_dlgExceptions, IDC_EXCEPTIONS_PATTERN, L"*.bak");
    // The typed pattern becomes part of the list only with Add; without the click the Exceptions
    // page would have nothing to write.
    Click(dlg.m_dlgExceptions, IDC_EXCEPTIONS_ADD);
}

// The name becomes the end of the test's name, so it may hold only letters and digits and must be
// unique.
struct RefusedNumberCase {
    const char* name;
    bool bOnTimesPage;  // the real-time delay, else the log's max size
    const wchar_t* pszText;
};

class SettingsRefusedNumber : public ::testing::TestWithParam<RefusedNumberCase> {};

TEST_P(SettingsRefusedNumber, LeavesEveryPageUnwrittenAndTheDialogOpen)
{
    const RefusedNumberCase& c = GetParam();
    auto task = MakeSyncTask();
    SSyncTask before = *task;
    OpenedSettings opened(task.get());
    // With a change pending on every page, a page that wrote before the bad number was found would
    // show up in the comparison at the end.
    ChangeEveryPage(opened.dlg);
    CTaskSettingsPage& page = c.bOnTimesPage ? static_cast<CTaskSettingsPage&>(opened.dlg.m_dlgTimes)
                                             : opened.dlg.m_dlgLogging;
    // Comes after ChangeEveryPage because it has to replace the valid delay of 15 set there.
    SetText(page, c.bOnTimesPage ? IDC_TIMES_DELAY : IDC_LOGGING_MAX_SIZE, c.pszText);
    {
        // Answers the message box, which would otherwise wait for a user. The block keeps it in
        // force for this one press of OK.
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        opened.PressOK();
        // Exactly one box: checking stops at the first page that refuses. It also has to hold
        // before box 0 is read.
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(L"Please enter an integer.", answerer.Box(0).text);
    }
    EXPECT_FALSE(opened.Ended());
    // The dialog opened at General, so being here means it switched to the refusing page to show
    // the user where the number is.
    EXPECT_EQ(&page, opened.dlg.CurrentPage());
    ExpectSameRecord(before, *task);
}

// 2147483648 is one more than a signed 32-bit integer can hold, and 99999999999 doesn't fit an
// unsigned one either. Both must be refused, not wrapped or cut to the limit.
INSTANTIATE_TEST_SUITE_P(Numbers, SettingsRefusedNumber,
                         ::testing::Values(RefusedNumberCase{"EmptyMaxSize", false, L""},
                                           RefusedNumberCase{"MaxSizeBeyond32Bits", false, L"2147483648"},
                                           RefusedNumberCase{"EmptyDelay", true, L""},
                                           RefusedNumberCase{"DelayBeyond32Bits", true, L"99999999999"}),
                         [](const ::testing::TestParamInfo<RefusedNumberCase>& info) { return info.param.name; });

TEST(SettingsDialog, CancelWritesNothing)
{
    auto task = MakeSyncTask();
    SSyncTask before = *task;
    OpenedSettings opened(task.get());
    ChangeEveryPage(opened.dlg);
    // Cancel runs neither the checks nor the writes, so every change stays in the controls and
    // goes with them.
    opened.PressCancel();
    EXPECT_TRUE(opened.Ended());
    EXPECT_EQ(IDCANCEL, opened.Result());
    ExpectSameRecord(before, *task);
}

// The framework's pre-translation walk of a key-down: the control, its
// page, the dialog; true when one of them took it.
bool WalkKeyDown(HWND hTarget, WPARAM vk)
{
    MSG msg = {hTarget, WM_KEYDOWN, vk, 0, 0, {}};
    for (HWND hWnd = hTarget; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        // Only windows with a permanent MFC object are asked. A plain control without one is
        // passed over, and the walk goes on with its parent.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(&msg))
            return true;
    }
    return false;
}

// Wherever the focus is, Enter is OK and Escape is Cancel, as in any dialog.
TEST(SettingsDialog, EnterIsOkAndEscapeIsCancelOnEveryPage)
{
    struct SCase {
        const char* Where;
        CWnd& (*Page)(CDlgTaskSettings&);  // null: the dialog itself
        int Control;
    };
    // One control on each page, of different kinds: an edit, a combo, a check box, a list. None is
    // a push button, as Enter on one of those means something else. The lambdas let the table name
    // a page before any dialog exists.
    const SCase cases[] = {
        {"dialog", nullptr, 0},
        {"general", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgActions; }, IDC_GENERAL_NAME},
        {"rules", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgRules; }, IDC_RULES_PRESET},
        {"advanced", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgComparison; }, IDC_ADVANCED_TOLERATE},
        {"times", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgTimes; }, IDC_TIMES_DELAY},
        {"commands", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgCommands; }, IDC_COMMANDS_BEFORE},
        {"logging", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgLogging; }, IDC_LOGGING_USE_LOG},
        {"exceptions", [](CDlgTaskSettings& d) -> CWnd& { return d.m_dlgExceptions; }, IDC_EXCEPTIONS_LIST},
    };
    for (const SCase& c : cases) {
        for (WPARAM vk : {(WPARAM)VK_RETURN, (WPARAM)VK_ESCAPE}) {
            // Each key ends the dialog, so every round needs a new one, with a task of its own.
            auto task = MakeSyncTask();
            SSyncTask before = *task;
            OpenedSettings opened(task.get());
            CDlgTaskSettings& dlg = opened.dlg;
            // Only Escape needs something to discard. For Enter the untouched values are enough,
            // as they pass the pages' checks.
            if (vk == VK_ESCAPE)
                ChangeEveryPage(dlg);
            const HWND hTarget = c.Page == nullptr ? dlg.m_hWnd : Item(c.Page(dlg), c.Control);
            EXPECT_TRUE(WalkKeyDown(hTarget, vk)) << c.Where << " key " << vk;
            EXPECT_TRUE(opened.Ended()) << c.Where << " key " << vk;
            if (vk == VK_ESCAPE) {
                EXPECT_EQ(IDCANCEL, opened.Result()) << c.Where;
                ExpectSameRecord(before, *task);
            } else {
                EXPECT_EQ(IDOK, opened.Result()) << c.Where;
            }
        }
    }
}

// Enter on a focused button of a page presses that button, not OK.
TEST(SettingsDialog, EnterOnAPageButtonPressesIt)
{
    auto task = MakeSyncTask();
    OpenedSettings opened(task.get());
    CDlgTaskSettings& dlg = opened.dlg;
    // This case needs the real keyboard focus on a button, so the dialog is shown and the button's
    // page brought to the front.
    dlg.ShowWindow(SW_SHOW);
    dlg.SelectPage(&dlg.m_dlgExceptions);
    const int nRows = ListRows(dlg.m_dlgExceptions, IDC_EXCEPTIONS_LIST);
    SetText(dlg.m_dlgExceptions, IDC_EXCEPTIONS_PATTERN, L"*.part");
    const HWND hAdd = Item(dlg.m_dlgExceptions, IDC_EXCEPTIONS_ADD);
    ::SetFocus(hAdd);
    // Without the focus on Add the walk would test something else, so the case does not go on.
    ASSERT_EQ(hAdd, ::GetFocus());
    EXPECT_TRUE(WalkKeyDown(hAdd, VK_RETURN));
    EXPECT_FALSE(opened.Ended());
    // The dialog is still open and the list has one more row, so Enter reached Add and stopped
    // there.
    EXPECT_EQ(nRows + 1, ListRows(dlg.m_dlgExceptions, IDC_EXCEPTIONS_LIST));
}

TEST(SettingsDialog, OkStoresTheTaskThatTheFileThenHolds)
{
    // The same folder under two names: the store opens the file by its Windows path, and the query
    // reads it by its Unix path, independently of the program's own code.
    LinuxFolder folder;
    ASSERT_FALSE(folder.unixPath.empty());
    CTaskStore store(folder.WindowsPath("settings.dat"));
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    auto task = MakeSyncTask();
    // The task goes into the file with its old values first, so the queries below can tell an
    // update from a first write.
    ASSERT_TRUE(store.InsertTask(*task));

    OpenedSettings opened(task.get());
    CDlgTaskSettings& dlg = opened.dlg;
    SetText(dlg.m_dlgActions, IDC_GENERAL_NAME, L"Stored name");
    ChooseComboItem(dlg.m_dlgRules, IDC_RULES_PRESET, 1);
    SetCheck(dlg.m_dlgComparison, IDC_ADVANCED_TOLERATE, true);
    // 1:02:05, which the file must hold as 3725 seconds.
    SetPicker(dlg.m_dlgComparison, IDC_ADVANCED_TOLERANCE, 1, 2, 5);
    Click(dlg.m_dlgTimes, IDC_TIMES_REAL_TIME);
    SetText(dlg.m_dlgTimes, IDC_TIMES_DELAY, L"42");
    SetText(dlg.m_dlgCommands, IDC_COMMANDS_AFTER, L"after.cmd");
    SetCheck(dlg.m_dlgLogging, IDC_LOGGING_USE_LOG, true);
    SetText(dlg.m_dlgLogging, IDC_LOGGING_MAX_SIZE, L"4096");
    SetText(dlg.m_dlgExceptions, IDC_EXCEPTIONS_PATTERN, L"^.*\\.bak$");
    // Set before Add, because the new row takes the state the check has at the click.
    SetCheck(dlg.m_dlgExceptions, IDC_EXCEPTIONS_REGEX, true);
    Click(dlg.m_dlgExceptions, IDC_EXCEPTIONS_ADD);
    opened.PressOK();
    ASSERT_EQ(IDOK, opened.Result());
    // OK changes the task in memory only; this call takes it to the file.
    ASSERT_TRUE(store.UpdateTask(*task));

    const std::string file = folder.unixPath + "/settings.dat";
    // A single row: the update replaced the stored record and did not add a second one under the
    // new name.
    EXPECT_EQ("[('Stored name', 1)]", QueryFromOutside(file, "SELECT k, n FROM a"));
    // Sorting by k keeps the text comparable. The rules read 1, 1, 1, 4, which are those of preset
    // 1 and not the task's original 2, 0, 3, 4.
    EXPECT_EQ("[('MaxLogSize', 4096), ('RealTimeDelay', 42), ('RuleNewerLeft', 1), ('RuleNewerRight', 1), "
              "('RuleOnlyLeft', 1), ('RuleOnlyRight', 4), ('TimeTolerance', 3725), ('TolerateTimeDiff', 1), "
              "('Trigger', 1), ('UseLog', 1)]",
              QueryFromOutside(file, "SELECT k, q FROM b WHERE k IN ('MaxLogSize', 'RealTimeDelay', 'RuleNewerLeft', "
                                     "'RuleNewerRight', 'RuleOnlyLeft', 'RuleOnlyRight', 'TimeTolerance', "
                                     "'TolerateTimeDiff', 'Trigger', 'UseLog') ORDER BY k"));
    EXPECT_EQ("[('CmdAfter', 'after.cmd')]", QueryFromOutside(file, "SELECT k, q FROM af WHERE k = 'CmdAfter'"));
    // The old exception stays first and the new one follows with its regular expression mark set.
    // The query's output doubles the backslash; the stored pattern has just one.
    EXPECT_EQ("[('*.tmp', 0), ('^.*\\\\.bak$', 1)]", QueryFromOutside(file, "SELECT q, s FROM d ORDER BY j"));
}

TEST(SettingsDialog, CancelLeavesTheFileByteIdentical)
{
    LinuxFolder folder;
    ASSERT_FALSE(folder.unixPath.empty());
    const std::wstring path = folder.WindowsPath("settings.dat");
    std::string before, after;
    auto task = MakeSyncTask();
    {
        // This store lives only inside the block, so the file is written and released before it is
        // opened again.
        CTaskStore store(path);
        std::vector<std::wstring> labels;
        ASSERT_TRUE(store.Load(labels));
        ASSERT_TRUE(store.InsertTask(*task));
    }
    CTaskStore store(path);
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    // Read after loading, so that anything opening the store does to the file is already part of
    // the picture taken before.
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, before));
    ASSERT_EQ(1u, store.Tasks.size());
    // The store keeps ownership. The dialog edits the store's own record, as the program would,
    // and not a copy.
    STask* pStored = store.Tasks[0].get();
    {
        OpenedSettings opened(pStored);
        ChangeEveryPage(opened.dlg);
        opened.PressCancel();
        // The caller stores only after OK.
        if (opened.Result() == IDOK)
            store.UpdateTask(*pStored);
    }
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, after));
    // Compared inside EXPECT_TRUE so that a failure does not print both binary files.
    EXPECT_TRUE(before == after);
    // The record in memory must be unchanged as well, or a later update would carry the cancelled
    // edits into the file.
    EXPECT_EQ(L"Photos", pStored->Name);
    // Still just "*.tmp"; the "*.bak" added in the dialog was dropped with it.
    EXPECT_EQ(1u, pStored->Exceptions.size());
}
