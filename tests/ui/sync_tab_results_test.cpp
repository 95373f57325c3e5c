// The sync tab's results commands: changing an item's action before the
// apply, deletions the task does not allow yet, the view filter's rebuild,
// Exclude All, and the items the compare held back (an unreadable folder, a
// folder link, a path too long), which show why and are never acted on.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LinuxShell.h"
#include "MessageBoxAnswerer.h"
#include "SyncTabTestSupport.h"
#include "TabMessages.h"
#include "WineDrive.h"

namespace {

using namespace synctabtest;

class SyncTabResults : public SyncTabTest {};

// The file exists on one side, so two commands cannot mean what they say: a copy to the right has
// no source and becomes no action, and a deletion on both sides shrinks to the right one. Action
// changes with each command while SavedAction keeps what the compare chose, and that is what
// ID_RESULT_USE_SETTINGS goes back to.
TEST_F(SyncTabResults, CopyToRightOnARightOnlyFileLeavesNothingAndDeleteBothMeansDeleteRight)
{
    Put(Right() + L"\\r.txt", "right only");
    // Set before the compare because deletions are then allowed by the task itself: the delete
    // command below must not ask, and no answerer stands ready here.
    task.DeleteType = kDeleteToRecycleBin;
    Open();
    Process();
    SRow row = Find(L"r.txt");
    ASSERT_TRUE(row);
    // The tree row's item data is the pointer to its SSyncItem. Commands change that item in
    // place, so the pointer can be kept from one command to the next, but not across another
    // Process, which makes the items anew.
    SSyncItem* item = reinterpret_cast<SSyncItem*>(Tree().GetItemData(row.Item));

    Command(row, ID_RESULT_COPY_TO_RIGHT);
    EXPECT_EQ(ACTION_NONE, item->Action);
    EXPECT_EQ(L"-", RowOf(row.Item).Field(kColumnAction));
    EXPECT_EQ(ACTION_COPY_TO_LEFT, item->SavedAction) << "the compare's choice is kept";

    Command(row, ID_RESULT_DELETE_BOTH);
    EXPECT_EQ(ACTION_DELETE_RIGHT, item->Action);
    // The action text has the left side before the bar and the right side after it: nothing
    // happens on the left, and the right file is deleted.
    EXPECT_EQ(L"- | x", RowOf(row.Item).Field(kColumnAction));
    EXPECT_TRUE(RowOf(row.Item).Bold);

    Command(row, ID_RESULT_USE_SETTINGS);
    EXPECT_EQ(ACTION_COPY_TO_LEFT, item->Action);
    // The arrow is the character 00AB, pointing left, and stands on the right side, where the copy
    // comes from.
    EXPECT_EQ(L"- | \x00AB", RowOf(row.Item).Field(kColumnAction));
}

// Permission to delete is asked for once and held in the tab's m_bDeleteEnabledForRun, not in the
// task's DeleteType. The test goes through No, then Yes, then a second file without a question,
// and checks after the sync that the permission is gone and the record unchanged.
TEST_F(SyncTabResults, DeletionAllowedForOneRunLeavesTheTaskAsItWas)
{
    Put(Left() + L"\\gone.txt", "left only");
    Put(Left() + L"\\kept.txt", "left only too");
    Open();
    Process();
    const SRow gone = Find(L"gone.txt");
    const SRow kept = Find(L"kept.txt");
    SSyncItem* item = reinterpret_cast<SSyncItem*>(Tree().GetItemData(gone.Item));
    {
        // Each answerer lives in its own block, so its count covers the one command sent inside
        // it.
        qlmtest::MessageBoxAnswerer answerer({IDNO});
        Command(gone, ID_RESULT_DELETE_LEFT);
        ASSERT_EQ(1u, answerer.Count());
        EXPECT_EQ(GetLangString(140), answerer.Box(0).text);
        EXPECT_EQ((UINT)MB_ICONQUESTION, answerer.Box(0).icon);
    }
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, item->Action) << "No changes nothing";
    {
        qlmtest::MessageBoxAnswerer answerer({IDYES});
        Command(gone, ID_RESULT_DELETE_LEFT);
        EXPECT_EQ(1u, answerer.Count());
    }
    EXPECT_EQ(ACTION_DELETE_LEFT, item->Action);
    EXPECT_EQ(L"x | -", RowOf(gone.Item).Field(kColumnAction));
    {
        // No box is expected, yet an answer is prepared: if one did appear it would be answered
        // with No and show up in the count, instead of leaving the test waiting for a click.
        qlmtest::MessageBoxAnswerer answerer({IDNO});
        Command(kept, ID_RESULT_DELETE_LEFT);
        EXPECT_EQ(0u, answerer.Count()) << "not asked again in this run";
    }
    // Takes back the deletion just chosen for kept.txt. Without this the sync would delete it on
    // the left, and the check for its copy on the right would fail.
    Command(kept, ID_RESULT_USE_SETTINGS);

    Sync();
    EXPECT_EQ(kDeleteNone, task.DeleteType) << "the record keeps its setting";
    const qlmtest::FolderTree left = qlmtest::ReadTree(Left());
    EXPECT_FALSE(left.count(L"gone.txt")) << "deleted in this run";
    EXPECT_TRUE(qlmtest::ReadTree(Right()).count(L"kept.txt"));
    EXPECT_FALSE(tab->m_bDeleteEnabledForRun) << "the run is over";
}

TEST_F(SyncTabResults, TheViewFilterShowsDeepFilesUnderTheNearestShownFolder)
{
    // Both files lie two folders deep, and neither folder is itself a copy to the right. The
    // filter therefore hides a and b, and deep.txt has to move up to the top level.
    Put(Left() + L"\\a\\b\\same.txt", "same");
    Put(Right() + L"\\a\\b\\same.txt", "same");
    Put(Left() + L"\\a\\b\\deep.txt", "newer", kNewer);
    Put(Right() + L"\\a\\b\\deep.txt", "older");
    Put(Left() + L"\\top.txt", "same");
    Put(Right() + L"\\top.txt", "same");
    Open();
    Process();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"top.txt"}), Children());

    // An out parameter that ViewFilterText sets along with the text. It starts as false, so the
    // first check shows that the call really turned it on.
    bool enabled = false;
    EXPECT_EQ(L"Copy &Left to Right (1)", tab->ViewFilterText(ID_VIEW_COPY_TO_RIGHT, enabled));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(L"Delete &Both (0)", tab->ViewFilterText(ID_VIEW_DELETE_BOTH, enabled));
    EXPECT_FALSE(enabled) << "an entry without items cannot be chosen";

    // Read before the command is sent, because WaitViewJob waits for a finish beyond this count.
    // Read afterwards, it could already include the job's own message, and the wait would look for
    // one more.
    const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    tab->SendMessage(WM_COMMAND, ID_VIEW_COPY_TO_RIGHT, 0);
    WaitViewJob(finished);
    EXPECT_EQ((std::vector<std::wstring>{L"deep.txt"}), Children()) << "under the nearest shown ancestor";
    const std::wstring hint = Hint();
    // Checks that the hint ends with this text: its last occurrence must start its own length
    // before the end. The text has 19 characters, so in a hint of 50 it must start at position 31.
    EXPECT_EQ(hint.size() - wcslen(L"View: copy to right"), hint.rfind(L"View: copy to right")) << WideToUtf8(hint);
    // The chosen filter is kept as its command ID, and the menu's check mark has to move along
    // with it from the entry for all items.
    EXPECT_EQ(ID_VIEW_COPY_TO_RIGHT, store->Disp);
    CMenu* popup = tab->m_menuView.GetSubMenu(0);
    EXPECT_EQ((UINT)MF_CHECKED, popup->GetMenuState(ID_VIEW_COPY_TO_RIGHT, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, popup->GetMenuState(ID_VIEW_ALL, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(SyncTabResults, ExcludeAllMarksEveryItemOfThatNameOnBothSides)
{
    // Two folders with the same pair of names, so that the command on one dup.txt has a namesake
    // elsewhere to reach and an other.txt beside each that it must leave alone.
    for (const wchar_t* folder : {L"x", L"y"}) {
        Put(Left() + L"\\" + folder + L"\\dup.txt", "newer", kNewer);
        Put(Right() + L"\\" + folder + L"\\dup.txt", "older");
        Put(Left() + L"\\" + folder + L"\\other.txt", "other", kNewer);
        Put(Right() + L"\\" + folder + L"\\other.txt", "older other");
    }
    Open();
    Process();
    const SRow dupX = Find(L"x\\dup.txt");
    const SRow dupY = Find(L"y\\dup.txt");
    ASSERT_TRUE(dupX && dupY);
    EXPECT_EQ(0, tab->m_counters.Excluded);

    const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    Command(dupX, ID_RESULT_EXCLUDE_ALL);
    // Exclude All runs as a job and reports through WM_TASK_FINISHED, so the items may be read
    // only after this wait. The plain Exclude used in other tests is checked straight after the
    // command.
    WaitViewJob(finished);
    for (const SRow& row : {dupX, dupY}) {
        const SSyncItem* item = reinterpret_cast<const SSyncItem*>(Tree().GetItemData(row.Item));
        EXPECT_EQ(ACTION_EXCLUDED, item->Action);
        // Match leads to the item of the same path on the other side. A null here has to end the
        // test, since the next line reads through it.
        ASSERT_NE(nullptr, item->Match);
        EXPECT_EQ(ACTION_EXCLUDED, item->Match->Action) << "and its match on the right";
        EXPECT_EQ(L"Exception", RowOf(row.Item).Field(kColumnAction));
        EXPECT_FALSE(RowOf(row.Item).Bold);
    }
    // A file of another name in the same folder keeps its copy to the right, so the exclusion went
    // by name and not by folder.
    EXPECT_EQ(L"\x00BB | -", Find(L"x\\other.txt").Field(kColumnAction));
    // The counter goes by pairs: four items were marked, dup.txt on both sides of x and of y, and
    // they count as two.
    EXPECT_EQ(2, tab->m_counters.Excluded);
    bool enabled = false;
    EXPECT_EQ(L"&Exceptions (2)", tab->ViewFilterText(ID_VIEW_EXCEPTIONS, enabled));
}

TEST_F(SyncTabResults, ARescanForgetsTheSelectionBeforeTheItemsGo)
{
    Put(Left() + L"\\dup.txt", "left");
    Open();
    Process();
    const SRow row = Find(L"dup.txt");
    // Gives the tab a selected item and tree row, both belonging to the first compare. The second
    // Process replaces them, so the tab has to let go of both or it would keep pointers to things
    // that no longer exist.
    ASSERT_TRUE(tab->SelectResultItem(row.Item));
    Process();
    EXPECT_EQ(nullptr, tab->m_pSelectedItem);
    EXPECT_EQ(NULL, tab->m_hSelectedTreeItem);
    // Exclusions reported done now find no selection and touch nothing.
    tab->SendMessage(WM_TAB_EXCLUSIONS_DONE, 0, 0);
    // With nothing selected this command has no item to work from. A short pump follows instead of
    // WaitViewJob, as no finished job is to be expected.
    tab->SendMessage(WM_COMMAND, ID_RESULT_EXCLUDE_ALL, 0);
    PumpFor(200);
    // The row is looked up again because the second compare built new rows; the handle from before
    // must not be used.
    const SSyncItem* item = reinterpret_cast<const SSyncItem*>(Tree().GetItemData(Find(L"dup.txt").Item));
    EXPECT_EQ(ACTION_COPY_TO_RIGHT, item->Action);
}

// A tab whose scan cannot list folders named "locked".
class CLockedFolderSync : public CFrameSync {
public:
    // The worker calls the ListLocalFolder override below, so it has to be stopped while this
    // class still exists. Left to the base destructor, a scan still under way could make the
    // virtual call on a half-destroyed object.
    ~CLockedFolderSync() override { StopAndJoinWorker(); }

protected:
    // Stands in for a folder without read permission by returning the error for it, so the test
    // needs no real access rights.
    DWORD ListLocalFolder(const std::wstring& folder, WalkFolderCallback callback, void* context) override
    {
        // The ending is 7 characters, the backslash and "locked", and the size test comes first so
        // that size minus 7 cannot wrap below zero. A path such as ...\left\top\locked is refused,
        // while the one under right is listed as usual, which makes the folder unreadable on one
        // side only.
        if (folder.size() >= 7 && folder.compare(folder.size() - 7, 7, L"\\locked") == 0 &&
            folder.find(L"\\left\\") != std::wstring::npos)
            return ERROR_ACCESS_DENIED;
        return CFrameSync::ListLocalFolder(folder, callback, context);
    }
};

TEST_F(SyncTabResults, HeldBackItemsShowWhyAndAreNeverActedOn)
{
    // top\locked: unreadable on the left; top\link: a link to a folder on
    // the left; top\p...\n...: a path too long on the left; top\Pair.txt and
    // top\pair.txt: names that differ only in case on the left (made from Linux).
    Put(Left() + L"\\top\\locked\\a.txt", "unseen");
    Put(Right() + L"\\top\\locked\\b.txt", "right only");
    Put(Right() + L"\\top\\link\\inside.txt", "right only");
    Put(Left() + L"\\elsewhere\\target.txt", "target");
    // The link, the overlong path and the two names differing in case are made through the Linux
    // shell, which needs the folder's path as Linux sees it.
    const std::string unixLeft = qlmtest::UnixPathOf(Left());
    // With an empty path the shell commands below would work on /top at the root of the Linux file
    // system, so the test must stop here.
    ASSERT_FALSE(unixLeft.empty());
    std::string longParent = unixLeft + "/top";
    std::wstring longRelative = L"top";
    // Each round adds a separator and 60 characters, 61 in all, and stops before the folders
    // themselves pass the limit. If the limit were 260 and Left() 40 long, the relative path would
    // grow 3, 64, 125, 186 and stop, since 40 + 186 + 61 is 287.
    while (Left().size() + longRelative.size() + 61 < kMaxLocalPathLength) {
        longParent += "/" + std::string(60, 'p');
        longRelative += L"\\" + std::wstring(60, L'p');
    }
    // Makes the file's full path 6 characters longer than the limit, however long Left() is. With
    // the same numbers the name gets 260 + 5 - 227 = 38 characters, and the whole path is 40 + 1 +
    // 186 + 1 + 38 = 266.
    const size_t nameLength = kMaxLocalPathLength + 5 - (Left().size() + longRelative.size() + 1);
    const std::string longName(nameLength, 'n');
    // The steps are joined with &&, so one failing step fails the assertion. The link can be made
    // first because the Put of locked\a.txt has already created top.
    ASSERT_TRUE(qlmtest::RunLinuxShell("ln -s " + qlmtest::ShellQuote(unixLeft + "/elsewhere") + " " +
                                       qlmtest::ShellQuote(unixLeft + "/top/link") + " && mkdir -p " +
                                       qlmtest::ShellQuote(longParent) + " && echo long > " +
                                       qlmtest::ShellQuote(longParent + "/" + longName) +
                                       // Names a Windows folder cannot tell apart.
                                       " && echo upper > " + qlmtest::ShellQuote(unixLeft + "/top/Pair.txt") +
                                       " && echo lower > " + qlmtest::ShellQuote(unixLeft + "/top/pair.txt")));
    // Widens the name character by character, which is correct because it consists of plain ASCII
    // letters.
    const std::wstring longPath = longRelative + L"\\" + std::wstring(longName.begin(), longName.end());

    Open(new CLockedFolderSync);
    Process();
    struct SHeld {
        std::wstring Path;
        int32_t Text;
    };
    // The numbers are the language strings for the reasons: 180 unreadable, 181 a link, 182 too
    // long, 183 names differing in case. The right-only files below a held-back folder carry that
    // folder's reason, because whether they exist on the left is not known.
    const SHeld held[] = {
        {L"top\\locked", 180}, {L"top\\locked\\b.txt", 180}, {L"top\\link", 181},
        {L"top\\link\\inside.txt", 181}, {longPath, 182}, {L"top\\Pair.txt", 183}, {L"top\\pair.txt", 183},
    };
    for (const SHeld& h : held) {
        const SRow row = Find(h.Path);
        ASSERT_TRUE(row) << WideToUtf8(h.Path);
        EXPECT_EQ(GetLangString(h.Text), row.Field(kColumnState)) << WideToUtf8(h.Path);
        EXPECT_EQ(L"-", row.Field(kColumnAction)) << WideToUtf8(h.Path);
        EXPECT_FALSE(row.Bold) << WideToUtf8(h.Path);
        // These are the commands that would change an item's action. All must be disabled, even
        // ID_RESULT_USE_SETTINGS, since a held-back item has no other action to return to.
        for (UINT command : {ID_RESULT_COPY_TO_LEFT, ID_RESULT_COPY_TO_RIGHT, ID_RESULT_DELETE_LEFT,
                             ID_RESULT_DELETE_RIGHT, ID_RESULT_DELETE_BOTH, ID_RESULT_USE_SETTINGS, ID_RESULT_EXCLUDE})
            EXPECT_EQ((UINT)MF_DISABLED, MenuState(row, command)) << WideToUtf8(h.Path) << " " << command;
    }
    // A command on the folder above them leaves them where they are.
    task.DeleteType = kDeleteFinally;
    // Sent to the parent, the commands reach the held-back items without passing their own
    // disabled menu entries. Copying to the left would write into the unread folder and through
    // the link; deleting on the right would remove files whose left side is unknown. Deletions are
    // allowed in the task so that the setting is not what protects them.
    Command(Find(L"top"), ID_RESULT_COPY_TO_LEFT);
    Command(Find(L"top"), ID_RESULT_DELETE_RIGHT);
    Sync();

    const qlmtest::FolderTree left = qlmtest::ReadTree(Left());
    const qlmtest::FolderTree right = qlmtest::ReadTree(Right());
    EXPECT_TRUE(right.count(L"top\\link\\inside.txt")) << "nothing deleted beside the link";
    EXPECT_TRUE(right.count(L"top\\locked\\b.txt")) << "nothing deleted beside the unread folder";
    EXPECT_FALSE(left.count(L"top\\locked\\b.txt")) << "nothing copied into the unread folder";
    EXPECT_FALSE(left.count(L"elsewhere\\inside.txt")) << "nothing copied through the link";
    EXPECT_FALSE(right.count(L"top\\locked\\a.txt"));
    EXPECT_FALSE(right.count(L"top\\Pair.txt") || right.count(L"top\\pair.txt")) << "neither copied over the other";
}

// A file under a path too long for the program is never copied: it is a
// difference left, in the banner and in every folder row above it.
TEST_F(SyncTabResults, AFileThatCannotBeSyncedCountsAsADifferenceAllTheWayUp)
{
    Put(Left() + L"\\top\\same.txt", "same");
    Put(Right() + L"\\top\\same.txt", "same");
    const std::string unixLeft = qlmtest::UnixPathOf(Left());
    const std::string unixRight = qlmtest::UnixPathOf(Right());
    // The path is built up to the limit as in the test before, but the folders will exist on both
    // sides. The overlong file is then the one difference, and each count above it must be exactly
    // 1.
    std::string deep = "top";
    std::wstring deepRelative = L"top";
    while (Left().size() + deepRelative.size() + 61 < kMaxLocalPathLength) {
        deep += "/" + std::string(60, 'p');
        deepRelative += L"\\" + std::wstring(60, L'p');
    }
    const std::string longName(kMaxLocalPathLength + 5 - (Left().size() + deepRelative.size() + 1), 'n');
    // The same folders on both sides: only the file is missing on the right.
    ASSERT_TRUE(qlmtest::RunLinuxShell("mkdir -p " + qlmtest::ShellQuote(unixLeft + "/" + deep) + " " +
                                       qlmtest::ShellQuote(unixRight + "/" + deep) + " && echo long > " +
                                       qlmtest::ShellQuote(unixLeft + "/" + deep + "/" + longName)));
    Open();
    Process();
    // Position 0 means the hint starts with this text, and the space after the number keeps 1 from
    // matching 10 or 12.
    EXPECT_EQ(0u, Hint().find(L"Differences: 1 ")) << WideToUtf8(Hint());
    const SRow top = Find(L"top");
    ASSERT_TRUE(top);
    EXPECT_EQ(L"Different", top.Field(kColumnState));
    EXPECT_EQ(L"1", top.Field(kColumnDiffs));
    const SRow parent = Find(deepRelative);
    ASSERT_TRUE(parent);
    EXPECT_EQ(L"Different", parent.Field(kColumnState)) << "not \"No change\" above a file left undone";
    const SRow file = Find(deepRelative + L"\\" + std::wstring(longName.begin(), longName.end()));
    ASSERT_TRUE(file);
    EXPECT_EQ(GetLangString(182), file.Field(kColumnState));

    // The differences view shows it, as a difference, not as an exception.
    const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    tab->SendMessage(WM_COMMAND, ID_VIEW_DIFFERENCES, 0);
    WaitViewJob(finished);
    EXPECT_TRUE(Find(deepRelative + L"\\" + std::wstring(longName.begin(), longName.end())));
    // An equal file is gone from the view, which shows that the filter took effect and the file
    // found above is not just a leftover row.
    EXPECT_FALSE(Find(L"top\\same.txt"));
}

// What one of the task's exceptions leaves out stays as it is: the banner,
// the folder rows and the differences view leave it out alike, before and
// after a sync.
TEST_F(SyncTabResults, WhatAnExceptionLeavesOutIsNoDifferenceAnywhere)
{
    // The exception goes by the end of the name and applies to folders too: only.tmp is left out
    // together with g.txt, whose own name does not match.
    task.Exceptions = {SException(L".tmp", false)};
    Put(Left() + L"\\a.txt", "left only");
    Put(Left() + L"\\b.tmp", "left out");
    Put(Left() + L"\\sub\\same.txt", "same");
    Put(Right() + L"\\sub\\same.txt", "same");
    Put(Left() + L"\\sub\\c.tmp", "left out, newer", kNewer);
    Put(Right() + L"\\sub\\c.tmp", "left out, older");
    Put(Right() + L"\\sub\\d.tmp", "left out");
    Put(Left() + L"\\new\\e.txt", "left only");
    Put(Left() + L"\\new\\f.tmp", "left out");
    Put(Left() + L"\\only.tmp\\g.txt", "in a folder left out");
    // The folder itself is not left out, only its file. The sync still makes an empty bare on the
    // right, so bare counts as one difference.
    Put(Left() + L"\\bare\\h.tmp", "the only file of a new folder");
    Open();
    Process();
    // a.txt, new with e.txt, and the folder bare, made on the right.
    EXPECT_EQ(0u, Hint().find(L"Differences: 3 ")) << WideToUtf8(Hint());
    bool enabled = false;
    EXPECT_EQ(L"&Differences (3)", tab->ViewFilterText(ID_VIEW_DIFFERENCES, enabled));
    // The state tells where a folder exists, the count what is left to do. So only.tmp is "Left
    // only" with 0 differences, and sub is "No change" although its c.tmp differs. new has 1 for
    // e.txt, with nothing added for the folder itself.
    const struct {
        const wchar_t* Path;
        const wchar_t* Diffs;
        const wchar_t* State;
    } folders[] = {{L"sub", L"0", L"No change"}, {L"new", L"1", L"Left only"}, {L"only.tmp", L"0", L"Left only"},
                   {L"bare", L"1", L"Left only"}};
    for (const auto& f : folders) {
        const SRow row = Find(f.Path);
        ASSERT_TRUE(row) << WideToUtf8(f.Path);
        EXPECT_EQ(f.Diffs, row.Field(kColumnDiffs)) << WideToUtf8(f.Path);
        EXPECT_EQ(f.State, row.Field(kColumnState)) << WideToUtf8(f.Path);
    }

    const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    tab->SendMessage(WM_COMMAND, ID_VIEW_DIFFERENCES, 0);
    WaitViewJob(finished);
    std::vector<std::wstring> shown = Children();
    // Sorted because this check is about which rows are shown, not their order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt", L"bare", L"new"}), shown);
    EXPECT_TRUE(Find(L"new\\e.txt"));
    EXPECT_FALSE(Find(L"new\\f.tmp"));
    ASSERT_TRUE(Find(L"bare"));
    EXPECT_FALSE(Find(L"bare\\h.tmp"));

    Sync();
    EXPECT_EQ(0u, Hint().find(L"Differences: 0 ")) << WideToUtf8(Hint());
    EXPECT_EQ(L"&Differences (0)", tab->ViewFilterText(ID_VIEW_DIFFERENCES, enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(Children().empty()) << "the differences view shows nothing either";
    const qlmtest::FolderTree right = qlmtest::ReadTree(Right());
    // ReadTree lists a folder with a backslash at the end, so "bare\" asks for the folder even
    // though it is empty.
    EXPECT_TRUE(right.count(L"a.txt") && right.count(L"new\\e.txt") && right.count(L"bare\\"));
    for (const wchar_t* path : {L"b.tmp", L"new\\f.tmp", L"only.tmp\\", L"bare\\h.tmp"})
        EXPECT_FALSE(right.count(path)) << WideToUtf8(path);
    std::string content;
    // c.tmp exists on both sides, so its presence proves nothing. Its content shows that the newer
    // left file was not copied over it.
    ASSERT_TRUE(qlmtest::ReadFileBytes(Right() + L"\\sub\\c.tmp", content));
    EXPECT_EQ("left out, older", content);
}

TEST_F(SyncTabResults, ExcludingAfterTheCompareTakesItOutOfEveryCount)
{
    Put(Left() + L"\\a.txt", "left only");
    Put(Left() + L"\\sub\\a.txt", "newer", kNewer);
    Put(Right() + L"\\sub\\a.txt", "older");
    Put(Left() + L"\\sub\\x.txt", "newer", kNewer);
    Put(Right() + L"\\sub\\x.txt", "older");
    Put(Left() + L"\\sub\\same.txt", "same");
    Put(Right() + L"\\sub\\same.txt", "same");
    Put(Left() + L"\\new\\e.txt", "left only");
    Put(Left() + L"\\new\\f.txt", "left only");
    Open();
    Process();
    bool enabled = false;
    // The banner, the Differences entry and the folder rows, read together.
    const auto expectCounts = [&](int diffs, const wchar_t* sub, const wchar_t* fresh, const char* when) {
        // Compares three sources that must agree after each step: the banner, the menu entry and
        // the folder rows. The label goes into each message because the same checks run for
        // several steps.
        EXPECT_EQ(0u, Hint().find(L"Differences: " + std::to_wstring(diffs) + L" ")) << when << ": " << WideToUtf8(Hint());
        EXPECT_EQ(L"&Differences (" + std::to_wstring(diffs) + L")", tab->ViewFilterText(ID_VIEW_DIFFERENCES, enabled))
            << when;
        EXPECT_EQ(sub, Find(L"sub").Field(kColumnDiffs)) << when;
        EXPECT_EQ(fresh, Find(L"new").Field(kColumnDiffs)) << when;
    };
    // One for a.txt on top, two pairs in sub and two files in new make 5. Equal files add nothing,
    // and neither does the new folder itself.
    expectCounts(5, L"2", L"2", "compared");

    Command(Find(L"sub\\x.txt"), ID_RESULT_EXCLUDE);
    // The pair in sub goes out as one difference although it is two files, so 5 becomes 4.
    expectCounts(4, L"1", L"2", "a pair excluded");
    Command(Find(L"new\\e.txt"), ID_RESULT_EXCLUDE);
    expectCounts(3, L"1", L"1", "a file of a new folder excluded");

    // Every a.txt: the one on top and the pair in sub.
    size_t finished = mainFrame.Count(WM_TASK_FINISHED);
    Command(Find(L"a.txt"), ID_RESULT_EXCLUDE_ALL);
    WaitViewJob(finished);
    // Both the top a.txt and the pair in sub leave the count, 3 - 2 = 1. What remains is
    // new\f.txt.
    expectCounts(1, L"0", L"1", "excluded by name");

    // The exclusion of e.txt was made by hand and not by the task's exceptions, so going back to
    // the settings brings its copy back and new counts 2 again.
    Command(Find(L"new\\e.txt"), ID_RESULT_USE_SETTINGS);
    expectCounts(2, L"0", L"2", "back to the task's settings");

    // Read again because the Exclude All job has raised the count since. With the old value the
    // wait would be satisfied at once, before the view is rebuilt.
    finished = mainFrame.Count(WM_TASK_FINISHED);
    tab->SendMessage(WM_COMMAND, ID_VIEW_DIFFERENCES, 0);
    WaitViewJob(finished);
    EXPECT_EQ((std::vector<std::wstring>{L"new"}), Children()) << "sub has nothing left to do";
    // Until now the counts were adjusted in existing rows; the new view builds its rows afresh,
    // and both ways must reach the same number.
    EXPECT_EQ(L"2", Find(L"new").Field(kColumnDiffs)) << "the same count when the rows are made again";
    EXPECT_TRUE(Find(L"new\\e.txt") && Find(L"new\\f.txt"));
    EXPECT_EQ(0u, Hint().find(L"Differences: 2 ")) << WideToUtf8(Hint());
}

}  // namespace

namespace {

using namespace synctabtest;

class SyncTabResultMenu : public SyncTabTest {};

TEST_F(SyncTabResultMenu, OneSidedItemsAndRemoteSidesDisableWhatCannotBeDone)
{
    Put(Right() + L"\\r.txt", "right only");
    Put(Left() + L"\\l.txt", "left only");
    Put(Left() + L"\\b.txt", "newer", kNewer);
    Put(Right() + L"\\b.txt", "older");
    Open();
    Process();
    // A State of 0 means enabled. Copying from the missing side and deleting both are disabled for
    // one-sided files, even though the same commands sent directly are narrowed down to what is
    // possible.
    const struct {
        const wchar_t* Path;
        UINT Command;
        UINT State;
    } cases[] = {
        {L"r.txt", ID_RESULT_OPEN_LEFT, MF_DISABLED},    {L"r.txt", ID_RESULT_DELETE_LEFT, MF_DISABLED},
        {L"r.txt", ID_RESULT_COPY_TO_RIGHT, MF_DISABLED}, {L"r.txt", ID_RESULT_DELETE_BOTH, MF_DISABLED},
        {L"r.txt", ID_RESULT_OPEN_RIGHT, 0},              {L"r.txt", ID_RESULT_COPY_TO_LEFT, 0},
        {L"l.txt", ID_RESULT_OPEN_RIGHT, MF_DISABLED},   {L"l.txt", ID_RESULT_DELETE_RIGHT, MF_DISABLED},
        {L"l.txt", ID_RESULT_COPY_TO_LEFT, MF_DISABLED},  {L"l.txt", ID_RESULT_DELETE_BOTH, MF_DISABLED},
        {L"l.txt", ID_RESULT_EXCLUDE, 0},                 {L"b.txt", ID_RESULT_DELETE_BOTH, 0},
        {L"b.txt", ID_RESULT_OPEN_LEFT, 0},               {L"b.txt", ID_RESULT_EXCLUDE_ALL, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.State, MenuState(Find(c.Path), c.Command)) << WideToUtf8(c.Path) << " " << c.Command;
    // Changes the task's record alone, after the compare: the rows stay, and the menu must take
    // the side's kind from the task each time it is asked. The next but one line puts the local
    // kind back.
    task.LeftKind = LOCATION_SFTP;
    EXPECT_EQ((UINT)MF_DISABLED, MenuState(Find(L"b.txt"), ID_RESULT_OPEN_LEFT)) << "a remote side is not opened";
    task.LeftKind = LOCATION_LOCAL;
}

// The folder holds a pair, a left-only file one level deeper and a right-only file. Without the
// exclusion the sync would overwrite, copy right and copy left, and each of the three is checked
// at the end.
TEST_F(SyncTabResultMenu, ExcludeOnAFolderKeepsEverythingUnderItOut)
{
    Put(Left() + L"\\f\\a.txt", "newer", kNewer);
    Put(Right() + L"\\f\\a.txt", "older");
    Put(Left() + L"\\f\\sub\\b.txt", "left only");
    Put(Right() + L"\\f\\c.txt", "right only");
    Open();
    Process();
    const SRow folder = Find(L"f");
    // Opened before the command, so that rows already on show below the folder have to change
    // their text as well.
    Tree().Expand(folder.Item, TVE_EXPAND);
    Command(folder, ID_RESULT_EXCLUDE);
    EXPECT_EQ(L"Exception", RowOf(folder.Item).Field(kColumnAction));
    // The list includes the subfolder and the right-only file, so the exclusion has to go down
    // through all levels and cover both sides.
    for (const wchar_t* path : {L"f\\a.txt", L"f\\c.txt", L"f\\sub", L"f\\sub\\b.txt"}) {
        const SRow row = Find(path);
        ASSERT_TRUE(row) << WideToUtf8(path);
        const SSyncItem* item = reinterpret_cast<const SSyncItem*>(Tree().GetItemData(row.Item));
        EXPECT_EQ(ACTION_EXCLUDED, item->Action) << WideToUtf8(path);
        EXPECT_EQ(L"Exception", row.Field(kColumnAction)) << WideToUtf8(path);
    }
    Sync();
    EXPECT_FALSE(qlmtest::ReadTree(Right()).count(L"f\\sub\\b.txt"));
    EXPECT_FALSE(qlmtest::ReadTree(Left()).count(L"f\\c.txt"));
    std::string content;
    // a.txt was on both sides from the start, so its old content is what proves that the newer
    // left file was not copied.
    ASSERT_TRUE(qlmtest::ReadFileBytes(Right() + L"\\f\\a.txt", content));
    EXPECT_EQ("older", content);
}

}  // namespace
