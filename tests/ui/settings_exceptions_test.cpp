// The Exceptions page of the task settings: adding plain patterns and
// regular expressions, refusing duplicates and patterns that do not
// compile, removing rows, and Cancel leaving the task's list as it was.
#include "SettingsDialogTestSupport.h"

#include <memory>

#include "ExceptionMatcher.h"
#include "MessageBoxAnswerer.h"
#include "TaskStore.h"

using namespace settingstest;

namespace {

// The starting point for the tests here: a plain pattern in row 0 and a regular expression in row
// 1, so a later count of 2 means that nothing was added or removed. The caller owns the task and
// must keep it alive longer than the dialog, which is given only a raw pointer; hence each test
// declares the task first.
std::unique_ptr<SSyncTask> TaskWithExceptions()
{
    std::unique_ptr<SSyncTask> task(new SSyncTask());
    task->Name = L"Docs";
    task->Exceptions.emplace_back(L"*.tmp", false);
    task->Exceptions.emplace_back(L"^~.*$", true);
    return task;
}

// Goes through the controls as a user would. Text and check box are both set on each call, so
// nothing left by a selected row or an earlier add slips in, and Add comes last because it takes
// what the controls hold at that moment.
void AddPattern(CDlgTaskExceptions& page, const wchar_t* pszPattern, bool bRegex)
{
    SetText(page, IDC_EXCEPTIONS_PATTERN, pszPattern);
    SetCheck(page, IDC_EXCEPTIONS_REGEX, bRegex);
    Click(page, IDC_EXCEPTIONS_ADD);
}

}  // namespace

TEST(SettingsExceptions, ListsTheTasksExceptions)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    ASSERT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"*.tmp", ListText(page, IDC_EXCEPTIONS_LIST, 0, 0));
    EXPECT_EQ(L"No", ListText(page, IDC_EXCEPTIONS_LIST, 0, 1));
    EXPECT_EQ(L"^~.*$", ListText(page, IDC_EXCEPTIONS_LIST, 1, 0));
    EXPECT_EQ(L"Yes", ListText(page, IDC_EXCEPTIONS_LIST, 1, 1));
    DWORD dwExStyle = (DWORD)::SendMessageW(Item(page, IDC_EXCEPTIONS_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    // Comparing with the whole mask demands both of its bits; a test for nonzero would pass with
    // just one. Other extended styles are free to differ.
    EXPECT_EQ(0x10020u, dwExStyle & 0x10020u);
}

TEST(SettingsExceptions, DuplicateEmptiesTheEditAndAddsNothing)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    qlmtest::MessageBoxAnswerer answerer({});
    // The text equals row 0 but the flag differs, since row 0 is plain. It still counts as a
    // duplicate, so the pattern text alone decides, and it is dropped without a message.
    AddPattern(page, L"*.tmp", true);
    EXPECT_EQ(0u, answerer.Count());
    EXPECT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
    // Case counts: another case is another pattern.
    AddPattern(page, L"*.TMP", false);
    EXPECT_EQ(3, ListRows(page, IDC_EXCEPTIONS_LIST));
}

TEST(SettingsExceptions, UnclosedBracketIsRefusedAsRegexAndTakenAsPlainText)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    {
        // The block confines the answerer to the refused add, so its recorded box has to be
        // examined before the closing brace.
        qlmtest::MessageBoxAnswerer answerer({IDOK});
        AddPattern(page, L"[a", true);
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(L"Invalid Regex", answerer.Box(0).text);
        EXPECT_EQ((UINT)MB_ICONERROR, answerer.Box(0).icon);
    }
    EXPECT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    // A refused regular expression stays in the edit to be corrected, whereas a duplicate is wiped
    // from it.
    EXPECT_EQ(L"[a", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
    // The same text now goes in as row 2, because compiling is demanded only when the regex box is
    // checked.
    AddPattern(page, L"[a", false);
    ASSERT_EQ(3, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"[a", ListText(page, IDC_EXCEPTIONS_LIST, 2, 0));
    EXPECT_EQ(L"No", ListText(page, IDC_EXCEPTIONS_LIST, 2, 1));
    EXPECT_EQ(L"", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
}

TEST(SettingsExceptions, RegexThatFindsNothingIsAccepted)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    qlmtest::MessageBoxAnswerer answerer({});
    // The doubled backslash is C++ escaping; the page sees one, making the dot literal. A name
    // such as zzz12.log would match, but no such file is needed for the pattern to be accepted.
    AddPattern(page, L"^zzz[0-9]+\\.log$", true);
    EXPECT_EQ(0u, answerer.Count());
    ASSERT_EQ(3, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"Yes", ListText(page, IDC_EXCEPTIONS_LIST, 2, 1));
}

// Every pattern the page accepts compiles for the run's matcher as well.
TEST(SettingsExceptions, AcceptedPatternsCompileForTheRunsMatcher)
{
    const wchar_t* patterns[] = {L"[a", L"(", L"a{2,1}", L"\\", L"*x", L"^ok$", L"(?:a|b)+", L"[[:alpha:]]", L"a++"};
    for (const wchar_t* pszPattern : patterns) {
        // Declared inside the loop so that one bad pattern does not mark those after it as bad.
        bool bInvalidSeen = false;
        std::vector<SException> exceptions{SException(pszPattern, true)};
        // The matcher reports a pattern it cannot compile through the callback while it is being
        // constructed, which is why the flag can be read straight afterwards. The lambda captures
        // nothing and reaches the flag through the pointer passed last.
        CExceptionMatcher matcher(
            exceptions, [](const SException&, void* pSeen) { *(bool*)pSeen = true; }, &bInvalidSeen);
        // Equality checks both directions: the page must not accept what the matcher rejects, nor
        // refuse what it would take. The table therefore needs no expected verdicts of its own.
        EXPECT_EQ(!bInvalidSeen, CDlgTaskExceptions::IsUsableRegex(pszPattern)) << std::wstring(pszPattern).size();
    }
}

TEST(SettingsExceptions, RemoveTakesThreeSelectedRowsAndTheirExceptions)
{
    auto task = TaskWithExceptions();
    task->Exceptions.emplace_back(L"a", false);
    task->Exceptions.emplace_back(L"b", false);
    task->Exceptions.emplace_back(L"c", false);
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    // The rows are *.tmp, ^~.*$, a, b, c. Deleting 1, 2, 3 in rising order without allowing for
    // the shift would take ^~.*$ and b, then find no row 3, leaving three rows; the right result
    // is rows 0 and 4.
    SelectRows(page, IDC_EXCEPTIONS_LIST, {1, 2, 3});
    Click(page, IDC_EXCEPTIONS_REMOVE);
    ASSERT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"*.tmp", ListText(page, IDC_EXCEPTIONS_LIST, 0, 0));
    EXPECT_EQ(L"c", ListText(page, IDC_EXCEPTIONS_LIST, 1, 0));
    opened.PressOK();
    // The rows prove only what the list control shows; the vector stored by OK proves that the
    // page's own entries were removed in step with it.
    EXPECT_EQ((std::vector<SException>{SException(L"*.tmp", false), SException(L"c", false)}), task->Exceptions);
}

TEST(SettingsExceptions, SelectingARowOffersItAgain)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    SelectRows(page, IDC_EXCEPTIONS_LIST, {1});
    EXPECT_EQ(L"^~.*$", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
    EXPECT_EQ((UINT)BST_CHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_EXCEPTIONS_REGEX));
    // Row 0 is plain, so selecting it has to clear the check left by row 1.
    SelectRows(page, IDC_EXCEPTIONS_LIST, {0});
    EXPECT_EQ((UINT)BST_UNCHECKED, ::IsDlgButtonChecked(page.m_hWnd, IDC_EXCEPTIONS_REGEX));
    // The edit still holds row 0's text, so this add is a duplicate: the count stays and the edit
    // empties.
    Click(page, IDC_EXCEPTIONS_ADD);
    EXPECT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
}

TEST(SettingsExceptions, ClearEmptiesListAndEditAndOkStoresNone)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    SetText(page, IDC_EXCEPTIONS_PATTERN, L"left over");
    Click(page, IDC_EXCEPTIONS_CLEAR);
    EXPECT_EQ(0, ListRows(page, IDC_EXCEPTIONS_LIST));
    EXPECT_EQ(L"", TextOf(Item(page, IDC_EXCEPTIONS_PATTERN)));
    // Clear touches only the page's working copy; the task keeps both entries until OK.
    EXPECT_EQ(2u, task->Exceptions.size());
    opened.PressOK();
    EXPECT_TRUE(task->Exceptions.empty());
}

TEST(SettingsExceptions, CancelAfterAddingLeavesTaskAndFileUnchanged)
{
    LinuxFolder folder;
    ASSERT_FALSE(folder.unixPath.empty());
    const std::wstring path = folder.WindowsPath("settings.dat");
    {
        // This store only seeds the file and is gone at the end of the block, so the task edited
        // below is one that was read back from disk.
        CTaskStore store(path);
        std::vector<std::wstring> labels;
        ASSERT_TRUE(store.Load(labels));
        auto task = TaskWithExceptions();
        ASSERT_TRUE(store.InsertTask(*task));
    }
    CTaskStore store(path);
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    ASSERT_EQ(1u, store.Tasks.size());
    std::string before, after;
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, before));
    STask* pTask = store.Tasks[0].get();
    // A copy, because the vector inside the task is the very thing that might change.
    std::vector<SException> exceptionsBefore = pTask->Exceptions;
    {
        OpenedSettings opened(pTask);
        // Adding new.* and then removing row 0 leaves two entries, as many as before, so only
        // comparing contents can reveal a change that leaked into the task.
        AddPattern(opened.dlg.m_dlgExceptions, L"new.*", false);
        SelectRows(opened.dlg.m_dlgExceptions, IDC_EXCEPTIONS_LIST, {0});
        Click(opened.dlg.m_dlgExceptions, IDC_EXCEPTIONS_REMOVE);
        opened.PressCancel();
        EXPECT_EQ(IDCANCEL, opened.Result());
    }
    EXPECT_EQ(exceptionsBefore, pTask->Exceptions);
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, after));
    EXPECT_TRUE(before == after);
    // A later store of the task (a path change in its tab) writes the old list.
    ASSERT_TRUE(store.UpdateTask(*pTask));
    // Reading the file with a separate query keeps an error shared by the store's own saving and
    // loading from going unnoticed.
    EXPECT_EQ("[('*.tmp', 0), ('^~.*$', 1)]",
              QueryFromOutside(folder.unixPath + "/settings.dat", "SELECT q, s FROM d ORDER BY j"));
    CTaskStore reread(path);
    std::vector<std::wstring> labels2;
    ASSERT_TRUE(reread.Load(labels2));
    ASSERT_EQ(1u, reread.Tasks.size());
    EXPECT_EQ(exceptionsBefore, reread.Tasks[0]->Exceptions);
}

TEST(SettingsExceptions, EnterOutsideThePatternAddsNothingAndIsTheDialogs)
{
    auto task = TaskWithExceptions();
    OpenedSettings opened(task.get());
    CDlgTaskExceptions& page = opened.dlg.m_dlgExceptions;
    // Text waits in the edit so that a mistaken add would show as a third row.
    SetText(page, IDC_EXCEPTIONS_PATTERN, L"*.log");
    // Not the page's: the settings dialog's own dialog keys make it OK.
    MSG msg = {Item(page, IDC_EXCEPTIONS_LIST), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_FALSE(page.PreTranslateMessage(&msg));
    EXPECT_EQ(2, ListRows(page, IDC_EXCEPTIONS_LIST));
    // Escape is aimed at the pattern edit itself, and even there the page must leave the key to
    // the dialog.
    MSG escape = {Item(page, IDC_EXCEPTIONS_PATTERN), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(page.PreTranslateMessage(&escape));
    EXPECT_FALSE(opened.Ended());
}
