// The organize tab: a scan shows each file with its category, Organize asks
// first and then moves the files into their category folders on another
// drive, the source folder box's text is taken without trailing
// backslashes, a folder opened repaints from its row down, and Stop, closing
// and the main frame's stop end the worker quickly.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ColumnTreeCtrl.h"
#include "ExtCmdItem.h"
#include "ExtCmdProfile.h"
#include "FolderTree.h"
#include "FrameOrganize.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "LocalFileOps.h"
#include "MessageBoxAnswerer.h"
#include "OrganizeTabIds.h"
#include "ProgramWindowMessages.h"
#include "TaskTabTestSupport.h"
#include "TestSupport.h"
#include "WineDrive.h"
#include "WindowPicture.h"

namespace {

using tasktabtest::CRecordingMainFrame;
using tasktabtest::CTabHost;
using tasktabtest::LogPaneText;
using tasktabtest::PumpFor;
using tasktabtest::PumpPending;
using tasktabtest::PumpUntil;

// An organize tab whose scan can be held at its first entry: it waits there
// until the gate opens or the job is cancelled.
class CGatedOrganize : public CFrameOrganize {
public:
    // Both events are manual-reset. The gate starts signalled, so a scan passes straight through
    // unless a test closes it first; the arrival event starts unset.
    CGatedOrganize() : m_gate(::CreateEventW(nullptr, TRUE, TRUE, nullptr)), m_arrived(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CGatedOrganize() override
    {
        // The worker may be waiting on these two events and calls the overrides below, so it has
        // to end before the handles close and before this part of the object is gone.
        StopAndJoinWorker();
        ::CloseHandle(m_gate);
        ::CloseHandle(m_arrived);
    }
    // Runs on the worker while the test pumps messages. It reports the arrival first and waits
    // afterwards, so a test that sees Arrived() knows the worker is at the hold. The count is
    // ignored, which lets OnMoveFile reuse this with 0.
    bool OnItemCounted(int64_t count) override
    {
        ::SetEvent(m_arrived);
        // Either event ends the wait, so Stop gets through while the gate is still closed. The 30
        // second limit keeps a failed test from holding the worker for good.
        HANDLE handles[2] = {m_gate, CancelEvent().Handle()};
        ::WaitForMultipleObjects(2, handles, FALSE, 30000);
        // The result is the same after the gate, a cancel or the time limit; a cancelled job has
        // to notice that from its cancel event.
        return true;
    }
    // Holds the move at its file number n (from 1) the same way.
    void OnMoveFile(const wchar_t* source, const wchar_t* destination, bool done) override
    {
        // The base handler goes first, so its own handling of this file is complete before the
        // worker is held.
        CFrameOrganize::OnMoveFile(source, destination, done);
        // Only calls with done false are counted, because the short circuit skips the increment
        // for the others. With HoldAtMove(2), the first file makes m_moves 1 and passes, and the
        // second makes it 2 and waits before it is reported done.
        if (!done && ++m_moves == m_holdAtMove)
            OnItemCounted(0);
    }
    // Call this between the scan and the press that starts the move: a closed gate would hold the
    // scan as well, and the plain int is read by the worker.
    void HoldAtMove(int n)
    {
        // The scan before has already set the arrival event. Without the reset in CloseGate,
        // Arrived() would be true before the move reached file n.
        CloseGate();
        m_holdAtMove = n;
    }
    void CloseGate()
    {
        ::ResetEvent(m_gate);
        ::ResetEvent(m_arrived);
    }
    void OpenGate() { ::SetEvent(m_gate); }
    // Polls with a zero timeout, so the test's thread can go on pumping messages. The event is
    // manual-reset, so asking does not clear it.
    bool Arrived() const { return ::WaitForSingleObject(m_arrived, 0) == WAIT_OBJECT_0; }

private:
    HANDLE m_gate;
    HANDLE m_arrived;
    // Counts over the tab's whole life and is not reset between jobs.
    int m_moves = 0;
    // Zero means no hold, since the first counted file already makes m_moves 1.
    int m_holdAtMove = 0;
};

// Four files have a category and e.txt has none. The contents all differ, so a moved file can be
// told by what is in it.
const qlmtest::FolderTree kSource = {
    {L"a.cpp", "int main() {}"}, {L"b.mp3", "ID3"}, {L"c.jpg", "JFIF"}, {L"d.exe", "MZ"}, {L"e.txt", "text"},
};

// Gives each test a fresh source folder, a recording main frame and an open organize tab in the
// shared host window. Jobs run on a worker thread, so the tests press a command and then pump
// messages until the frame has recorded the finish.
class OrganizeTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qlmtest::WriteTree(source.Path(), kSource));
        tab = new CGatedOrganize;
        ASSERT_TRUE(tasktabtest::OpenTab(tab, host, &mainFrame, L"Organize"));
        hWnd = tab->GetSafeHwnd();
    }
    void TearDown() override
    {
        // The window deletes the tab object, so the saved handle is tested instead of the pointer.
        // It is still NULL when SetUp failed before the tab opened.
        if (::IsWindow(hWnd))
            tab->DestroyWindow();
        FreeLanguageTable();
    }

    void Type(const std::wstring& text) { tab->m_comboSource.SetWindowText(text.c_str()); }
    // SendMessage returns only after the command's handler has run, so a test can check labels and
    // the busy flag right after a press. The same command starts a job and, while that job runs,
    // stops it.
    void Press(UINT command) { tab->SendMessage(WM_COMMAND, command, 0); }
    // The count covers the whole test, not the latest job: after one scan, the finish of a
    // following move is number 2.
    bool WaitFinished(size_t count, DWORD timeout = 20000)
    {
        return PumpUntil([&] { return mainFrame.Count(WM_TASK_FINISHED) >= count; }, timeout);
    }
    std::wstring CommandText(UINT command)
    {
        CExtCmdItem* item = tab->m_pProfile->GetCommand(command);
        return item != nullptr ? std::wstring(item->m_sTipTool) : L"";
    }
    bool Enabled(int button) { return tab->IsToolbarButtonEnabled(tab->m_wndToolBar, button); }
    // Name -> Type column of the items under the results root.
    std::map<std::wstring, std::wstring> Types()
    {
        // Walks only the direct children of the root, so files inside folders do not appear. Being
        // keyed by name, the map would also hide a row shown twice.
        std::map<std::wstring, std::wstring> types;
        CDlgTreeCtrl& dlg = tab->m_pResults->m_dlgTree;
        CTreeCtrl& tree = dlg.Tree();
        for (HTREEITEM h = tree.GetChildItem(dlg.m_hRootItem); h != NULL; h = tree.GetNextSiblingItem(h)) {
            const CString text = tree.GetItemText(h);
            types[CColumnTreeCtrl::ItemField(text, 0)] = CColumnTreeCtrl::ItemField(text, 4);
        }
        return types;
    }
    void Scan()
    {
        // Read before the press, so that Scan works repeatedly: a second scan starts from 1 and
        // waits for 2. A failed assertion here ends Scan only, and the calling test goes on.
        const size_t finished = mainFrame.Count(WM_TASK_FINISHED);
        Type(source.Path());
        Press(ID_ORGANIZE_PROCESS);
        ASSERT_TRUE(WaitFinished(finished + 1));
    }

    qlmtest::TempDir source;
    CTabHost& host = tasktabtest::SharedTabHost();
    CRecordingMainFrame mainFrame;
    CGatedOrganize* tab = nullptr;  // deleted by its window
    HWND hWnd = NULL;
};

TEST_F(OrganizeTab, AScanShowsEachFileWithItsCategory)
{
    EXPECT_FALSE(Enabled(CFrameOrganize::kButtonOrganize)) << "nothing to organize yet";
    Scan();
    const std::map<std::wstring, std::wstring> expected = {{L"a.cpp", L"Code"},     {L"b.mp3", L"Music"},
                                                           {L"c.jpg", L"Images"},   {L"d.exe", L"Programs"},
                                                           {L"e.txt", L"N/A"}};
    EXPECT_EQ(expected, Types());
    EXPECT_EQ(L"S F(0)", mainFrame.Sequence());
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonOrganize));
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonProcess));
    EXPECT_FALSE(Enabled(CFrameOrganize::kButtonSettings)) << "Settings stays off after the first run";
    EXPECT_FALSE(tab->m_bBusy);
    // The whole log is compared, so an extra line would fail too. The folder is logged with a
    // closing backslash although it was typed without one.
    EXPECT_EQ(L"\nProcessing folder \"" + source.Path() + L"\\\"......done", LogPaneText(tab));
    CDlgTreeCtrl& dlg = tab->m_pResults->m_dlgTree;
    EXPECT_EQ(source.Path() + L"\\", std::wstring(CColumnTreeCtrl::ItemField(dlg.Tree().GetItemText(dlg.m_hRootItem), 0)));
    uitest::WriteWindowPicture(host.GetSafeHwnd(), L"organize_scanned.png", L"tasktabs");
}

TEST_F(OrganizeTab, FoldersShowTheirCountAndCategoryAndFillOnTheirFirstExpansion)
{
    ASSERT_TRUE(qlmtest::WriteTree(source.Path(), {{L"album\\x.mp3", "x"}, {L"album\\y.mp3", "y"}, {L"album\\notes.txt", "n"}}));
    Scan();
    CDlgTreeCtrl& dlg = tab->m_pResults->m_dlgTree;
    CTreeCtrl& tree = dlg.Tree();
    // The album lies beside the five files from SetUp, so finding it as the first child shows that
    // folders are sorted before files.
    const HTREEITEM album = tree.GetChildItem(dlg.m_hRootItem);
    ASSERT_NE(nullptr, album);
    const CString text = tree.GetItemText(album);
    EXPECT_EQ(L"album", CColumnTreeCtrl::ItemField(text, 0)) << "folders come first";
    EXPECT_EQ(L"3", CColumnTreeCtrl::ItemField(text, 2));
    EXPECT_EQ(L"Music", CColumnTreeCtrl::ItemField(text, 4)) << "two thirds of its files are music";
    // Until its first expansion a folder holds a single child with the text ".", which lets the
    // tree show it as expandable without listing its files.
    const HTREEITEM placeholder = tree.GetChildItem(album);
    ASSERT_NE(nullptr, placeholder);
    EXPECT_EQ(L".", std::wstring(tree.GetItemText(placeholder)));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(placeholder));

    tree.Expand(album, TVE_EXPAND);
    std::map<std::wstring, std::wstring> children;
    for (HTREEITEM h = tree.GetChildItem(album); h != NULL; h = tree.GetNextSiblingItem(h))
        children[CColumnTreeCtrl::ItemField(tree.GetItemText(h), 0)] = CColumnTreeCtrl::ItemField(tree.GetItemText(h), 4);
    // The comparison also shows that the placeholder is gone, as a "." key would make the maps
    // differ.
    const std::map<std::wstring, std::wstring> expected = {{L"notes.txt", L"N/A"}, {L"x.mp3", L"Music"}, {L"y.mp3", L"Music"}};
    EXPECT_EQ(expected, children);
    tree.Expand(album, TVE_COLLAPSE);
    tree.Expand(album, TVE_EXPAND);
    // Counts the items themselves, because the map above would hide a second set of the same three
    // names.
    size_t count = 0;
    for (HTREEITEM h = tree.GetChildItem(album); h != NULL; h = tree.GetNextSiblingItem(h))
        ++count;
    EXPECT_EQ(3u, count) << "filled once";
}

// A folder filled as it opens leaves the rows above it as painted: only its
// own row and those below are repainted, nothing when it lies above the
// shown rows. (The backup tab opens its folders the same way.)
TEST_F(OrganizeTab, OpeningAFolderRepaintsItsRowAndThoseBelowOnly)
{
    qlmtest::FolderTree many;
    // The numbers run from 100 to 159, all with three digits, so sorting by name gives the same
    // order as sorting by number.
    for (int i = 0; i < 60; i++)
        many[L"folder " + std::to_wstring(100 + i) + L"\\song.mp3"] = "x";
    ASSERT_TRUE(qlmtest::WriteTree(source.Path(), many));
    Scan();
    CDlgTreeCtrl& dlg = tab->m_pResults->m_dlgTree;
    CTreeCtrl& tree = dlg.Tree();
    std::vector<HTREEITEM> folders;
    // An unopened folder has its placeholder child and a file has none, so this leaves out the
    // five files from SetUp.
    for (HTREEITEM h = tree.GetChildItem(dlg.m_hRootItem); h != NULL; h = tree.GetNextSiblingItem(h))
        if (tree.GetChildItem(h) != NULL)
            folders.push_back(h);
    ASSERT_EQ(60u, folders.size());
    const struct {
        const char* Name;
        int Folder;      // which folder opens
        int FirstShown;  // the folder shown at the top
        bool Repaints;
    } cases[] = {
        {"a shown folder", 3, 0, true},
        {"a shown folder lower down", 12, 5, true},
        {"a folder above the shown rows", 4, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TreeView_SelectSetFirstVisible(tree.GetSafeHwnd(), folders[c.FirstShown]);
        // Paints everything now, so the update region is empty before the folder opens and
        // whatever is found in it afterwards comes from the expansion.
        tree.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
        tree.Expand(folders[c.Folder], TVE_EXPAND);
        const HTREEITEM song = tree.GetChildItem(folders[c.Folder]);
        ASSERT_NE(nullptr, song);
        EXPECT_EQ(L"song.mp3", CColumnTreeCtrl::ItemField(tree.GetItemText(song), 0)) << "filled as it opened";
        CRect rcUpdate, rcRow;
        // Has to be read before messages are pumped, since the paint that follows empties the
        // region. FALSE asks for the rectangle without erasing the background.
        const bool bRepaints = ::GetUpdateRect(tree.GetSafeHwnd(), &rcUpdate, FALSE) != FALSE;
        EXPECT_EQ(c.Repaints, bRepaints);
        if (c.Repaints && bRepaints) {
            // FALSE gives the rectangle of the whole row, not of its text alone. It is asked for
            // after the expansion, so rows added by earlier cases do not matter.
            ASSERT_TRUE(tree.GetItemRect(folders[c.Folder], &rcRow, FALSE));
            EXPECT_EQ(rcRow.top, rcUpdate.top) << "the rows above stay as they are";
        }
        PumpPending();
    }
}

TEST_F(OrganizeTab, ProcessTwiceMakesNoSecondCategories)
{
    Scan();
    Scan();
    // These are the numbers for a single set; filling the lists again on the second scan would
    // give 8 and 34.
    EXPECT_EQ(4u, tab->Categories().size());
    EXPECT_EQ(17u, tab->Extensions().size());
    EXPECT_EQ(L"Images", Types()[L"c.jpg"]);
}

TEST_F(OrganizeTab, TrailingBackslashesAreLeftOut)
{
    Type(source.Path() + L"\\\\\\");
    Press(ID_ORGANIZE_PROCESS);
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_EQ(source.Path(), tab->m_strSourceFolder);
    EXPECT_EQ(5u, Types().size());
}

// One text for the source folder box that must be refused, with the message box expected for it.
struct SRefusedPath {
    const char* name;
    const wchar_t* text;  // "*" stands for the temporary folder
    const wchar_t* message;  // null: the system's text for error 3
    UINT icon;
};

// The second case becomes empty once its trailing backslashes are cut, so it gets the same message
// as the first.
const SRefusedPath kRefused[] = {
    {"empty", L"", L"Path is empty", MB_ICONINFORMATION},
    {"backslashes only", L"\\\\\\", L"Path is empty", MB_ICONINFORMATION},
    {"missing", L"*\\no\\such\\folder", nullptr, MB_ICONERROR},
};

class OrganizeRefusedPath : public OrganizeTab, public ::testing::WithParamInterface<SRefusedPath> {};

TEST_P(OrganizeRefusedPath, IsToldAndNothingStarts)
{
    std::wstring text = GetParam().text;
    if (!text.empty() && text[0] == L'*')
        text = source.Path() + text.substr(1);
    Type(text);
    // Must exist before the press, because the message box waits for an answer that the test's own
    // thread could not give while it is inside the command.
    qlmtest::MessageBoxAnswerer answerer({IDOK});
    Press(ID_ORGANIZE_PROCESS);
    // Leaves time for a second box or a start message to turn up, so the checks below also show
    // that nothing followed the refusal.
    PumpFor(200);
    ASSERT_EQ(1u, answerer.Count());
    // The text for a missing folder is fetched from the system at run time, as its wording depends
    // on the system and its language.
    std::wstring expected;
    if (GetParam().message != nullptr)
        expected = GetParam().message;
    else
        FormatSystemError(ERROR_PATH_NOT_FOUND, expected);
    EXPECT_EQ(expected, answerer.Box(0).text);
    EXPECT_EQ(GetParam().icon, answerer.Box(0).icon);
    EXPECT_EQ(0u, mainFrame.Messages.size());
    EXPECT_FALSE(tab->m_bBusy);
    EXPECT_EQ(L"Process", CommandText(ID_ORGANIZE_PROCESS));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrganizeRefusedPath, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<SRefusedPath>& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "backslashes only" becomes "backslashes_only".
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });

// Destinations on a drive of the test's own, so the moves cross drives.
class OrganizeMoves : public OrganizeTab {
protected:
    void SetUp() override
    {
        OrganizeTab::SetUp();
        // Skipping returns from SetUp but TearDown still runs, with an empty drive pointer that
        // reset() accepts.
        if (qlmtest::UnixPathOf(L"C:\\").empty())
            GTEST_SKIP() << "needs Wine's mount manager";
        ASSERT_TRUE(letters.Held());
        drive.reset(new qlmtest::TestDrive(other.Path(), DRIVE_FIXED));
        ASSERT_NE(0, drive->Letter());
        destination = drive->Root() + L"dest";
        ASSERT_TRUE(::CreateDirectoryW(destination.c_str(), nullptr));
        tab->m_strDestinationRoot = destination;
    }
    void TearDown() override
    {
        // The tab's window goes first, which ends its worker, so no move is running when the drive
        // is taken away.
        OrganizeTab::TearDown();
        drive.reset();
    }

    // Declared before the folder and the drive, so it is destroyed after both and the lock
    // outlasts the test's use of a letter.
    qlmtest::DriveLettersLock letters;
    qlmtest::TempDir other;
    std::unique_ptr<qlmtest::TestDrive> drive;
    std::wstring destination;
};

TEST_F(OrganizeMoves, OrganizeMovesTheFourFilesOfKnownKinds)
{
    Scan();
    Press(ID_ORGANIZE_ORGANIZE);
    EXPECT_TRUE(tab->m_bBusy);
    EXPECT_EQ(L"Stop", CommandText(ID_ORGANIZE_ORGANIZE));
    EXPECT_FALSE(Enabled(CFrameOrganize::kButtonProcess));
    ASSERT_TRUE(WaitFinished(2));

    // Folders appear as entries ending in a backslash. Comparing the whole tree shows that the
    // four category folders were made and nothing else, so none for e.txt.
    const qlmtest::FolderTree moved = {
        {L"code\\", ""},   {L"code\\a.cpp", "int main() {}"}, {L"music\\", ""},    {L"music\\b.mp3", "ID3"},
        {L"images\\", ""}, {L"images\\c.jpg", "JFIF"},        {L"programs\\", ""}, {L"programs\\d.exe", "MZ"},
    };
    EXPECT_EQ(moved, qlmtest::ReadTree(destination));
    EXPECT_EQ((qlmtest::FolderTree{{L"e.txt", "text"}}), qlmtest::ReadTree(source.Path()));
    EXPECT_EQ(L"S F(0) S F(0)", mainFrame.Sequence()) << "each job raises and lowers the running count once";
    const std::wstring log = LogPaneText(tab);
    EXPECT_NE(std::wstring::npos, log.find(L"\nMoving \"" + source.Path() + L"\\a.cpp\" to \"" + destination +
                                           L"\\code\\a.cpp\"......done"))
        << log;
    // "Completed" has nine letters, as has "cancelled" in the stop tests, so the last nine
    // characters of the log tell how the job ended.
    EXPECT_EQ(L"Completed", log.substr(log.size() - 9));
    EXPECT_EQ(L"Organize", CommandText(ID_ORGANIZE_ORGANIZE));
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonProcess));
    EXPECT_FALSE(tab->m_bBusy);
    uitest::WriteWindowPicture(host.GetSafeHwnd(), L"organize_finished_log.png", L"tasktabs");
}

TEST_F(OrganizeMoves, AStopDuringTheMoveLosesNoFile)
{
    Scan();
    // Set after the scan, which the closed gate would otherwise hold. Stopping at the second file
    // means the first has been dealt with and others are still waiting.
    tab->HoldAtMove(2);
    Press(ID_ORGANIZE_ORGANIZE);
    ASSERT_TRUE(PumpUntil([&] { return tab->Arrived(); }, 5000));
    Press(ID_ORGANIZE_ORGANIZE);  // Stop
    EXPECT_EQ(L"Organize", CommandText(ID_ORGANIZE_ORGANIZE)) << "at once";
    ASSERT_TRUE(WaitFinished(2));
    EXPECT_EQ(L"cancelled", LogPaneText(tab).substr(LogPaneText(tab).size() - 9));
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonProcess));

    // Every file is whole at its source or at its destination, never both, never neither.
    const qlmtest::FolderTree left = qlmtest::ReadTree(source.Path());
    const qlmtest::FolderTree there = qlmtest::ReadTree(destination);
    const std::map<std::wstring, std::wstring> folderOf = {
        {L"a.cpp", L"code"}, {L"b.mp3", L"music"}, {L"c.jpg", L"images"}, {L"d.exe", L"programs"}};
    size_t moved = 0;
    for (const auto& file : kSource) {
        const bool atSource = left.count(file.first) != 0;
        const auto folder = folderOf.find(file.first);
        // Stays empty for e.txt, which has no category folder, so the check below demands that it
        // is still at its source.
        const std::wstring target = folder != folderOf.end() ? folder->second + L"\\" + file.first : L"";
        const bool atTarget = !target.empty() && there.count(target) != 0;
        // Two bools that must differ: this fails when the file is in both places and also when it
        // is in neither.
        EXPECT_NE(atSource, atTarget) << file.first;
        EXPECT_EQ(file.second, atSource ? left.at(file.first) : there.count(target) ? there.at(target) : "")
            << file.first;
        moved += atTarget;
    }
    EXPECT_GE(moved, 1u) << "the first file moved before the stop";
    EXPECT_LE(moved, 3u) << "the stop ended the move";
}

// A random tree of files (known and unknown kinds, nested folders, sizes up
// to several copy chunks), organized whole or stopped at a random file:
// afterwards every file's content exists exactly once, at the source or
// below the destination, and a file of no category never leaves its place.
TEST_F(OrganizeMoves, SeededRandomTreesLoseAndDuplicateNothing)
{
    const unsigned seed = static_cast<unsigned>(::GetTickCount());
    // A failure prints the seed; putting that number in place of the tick count gives the same
    // tree and the same stop.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const wchar_t* extensions[] = {L"cpp", L"h", L"mp3", L"jpg", L"png", L"exe", L"dll", L"txt", L"doc", L""};
    // The empty entry stands twice, so about a third of the files lie directly in the source
    // folder.
    const wchar_t* folders[] = {L"", L"", L"album\\", L"src\\", L"src\\lib\\", L"misc\\"};
    qlmtest::FolderTree tree;
    const int files = 12 + static_cast<int>(random() % 20);
    for (int i = 0; i < files; ++i) {
        const std::wstring extension = extensions[random() % (sizeof(extensions) / sizeof(extensions[0]))];
        // The running number makes each file name unique across all folders, so files gathered in
        // one category folder do not collide.
        const std::wstring name = folders[random() % (sizeof(folders) / sizeof(folders[0]))] + std::wstring(L"f") +
                                  std::to_wstring(i) + (extension.empty() ? L"" : L"." + extension);
        // The number at the front makes each content unique, although the fill letter repeats
        // after 26 files. Comparing contents alone can therefore find a lost or doubled file.
        std::string content = "file " + std::to_string(i) + ":";
        // About one file in three gets 300000 to 499999 extra bytes, the others fewer than 2000,
        // so a stop can meet large and small files.
        const size_t extra = random() % 3 == 0 ? 300000 + random() % 200000 : random() % 2000;
        content.resize(content.size() + extra, static_cast<char>('a' + i % 26));
        tree[name] = content;
    }
    qlmtest::RemoveTree(source.Path());
    ASSERT_TRUE(::CreateDirectoryW(source.Path().c_str(), nullptr));
    ASSERT_TRUE(qlmtest::WriteTree(source.Path(), tree));
    Scan();
    // With 12 files this gives 0 to 15: 0 sets no hold, and 13 to 15 are never reached. Files that
    // are not moved are not counted, so a smaller number may be missed too.
    const int stopAt = static_cast<int>(random() % (files + 4));  // past the last file: no stop
    if (stopAt > 0)
        tab->HoldAtMove(stopAt);
    Press(ID_ORGANIZE_ORGANIZE);
    // Also ends when the job finishes without reaching the held file, which saves the full
    // timeout. Arrived() is then asked again, so Stop is pressed only if the worker really was
    // held.
    if (stopAt > 0 && PumpUntil([&] { return tab->Arrived() || mainFrame.Count(WM_TASK_FINISHED) >= 2; }, 20000) &&
        tab->Arrived())
        Press(ID_ORGANIZE_ORGANIZE);  // Stop
    tab->OpenGate();
    ASSERT_TRUE(WaitFinished(2, 60000));

    // Multisets keep equal entries, so a file present at both ends would show as one too many.
    // Folder entries, which end in a backslash, are left out below.
    std::multiset<std::string> expected, found;
    for (const auto& file : tree)
        expected.insert(file.second);
    const qlmtest::FolderTree left = qlmtest::ReadTree(source.Path());
    const qlmtest::FolderTree there = qlmtest::ReadTree(destination);
    for (const qlmtest::FolderTree* side : {&left, &there})
        for (const auto& entry : *side)
            if (entry.first.back() != L'\\')
                found.insert(entry.second);
    EXPECT_EQ(expected.size(), found.size()) << "no file lost, none doubled";
    EXPECT_TRUE(expected == found) << "every content whole";
    for (const auto& file : tree) {
        // No folder name in the list has a dot, so the last dot in the path is the one before the
        // extension. Without a dot the extension is empty and counts as unknown.
        const size_t dot = file.first.rfind(L'.');
        const std::wstring extension = dot == std::wstring::npos ? L"" : file.first.substr(dot + 1);
        const bool known = extension == L"cpp" || extension == L"h" || extension == L"mp3" || extension == L"jpg" ||
                           extension == L"png" || extension == L"exe" || extension == L"dll";
        if (!known && file.first.find(L'\\') == std::wstring::npos) {
            EXPECT_EQ(1u, left.count(file.first)) << "a top-level file of no category stays: " << file.first;
        }
    }
}

// ---- stopping ----

TEST_F(OrganizeTab, StopDuringAScanRestoresProcess)
{
    // Closed before the press, so the scan is certain to be running at its first entry when Stop
    // comes, however fast the machine is.
    tab->CloseGate();
    Type(source.Path());
    Press(ID_ORGANIZE_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return tab->Arrived(); }, 5000));
    EXPECT_TRUE(tab->m_bBusy);
    EXPECT_EQ(L"Stop", CommandText(ID_ORGANIZE_PROCESS));

    Press(ID_ORGANIZE_PROCESS);
    // The label is back before any message is pumped, so it does not wait for the worker to end.
    // The finish message still follows, once.
    EXPECT_EQ(L"Process", CommandText(ID_ORGANIZE_PROCESS)) << "at once";
    EXPECT_FALSE(tab->m_bBusy);
    ASSERT_TRUE(WaitFinished(1));
    EXPECT_EQ(L"cancelled", LogPaneText(tab).substr(LogPaneText(tab).size() - 9));
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonProcess));
    EXPECT_FALSE(Enabled(CFrameOrganize::kButtonOrganize));

    // A later Process scans afresh and is not cancelled at once.
    tab->OpenGate();
    // Needs the gate open: a held scan could wait 30 seconds, longer than the 20 that WaitFinished
    // allows. A cancel left over from the stopped scan would show as missing items.
    Scan();
    EXPECT_EQ(5u, Types().size());
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonOrganize));
}

TEST_F(OrganizeTab, AProcessRightAfterAStopScansAfresh)
{
    tab->CloseGate();
    Type(source.Path());
    Press(ID_ORGANIZE_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return tab->Arrived(); }, 5000));
    Press(ID_ORGANIZE_PROCESS);  // Stop
    tab->OpenGate();
    Press(ID_ORGANIZE_PROCESS);  // at once again, the stopped scan may still be ending
    EXPECT_TRUE(tab->m_bBusy);
    // The stopped scan and the new one each report a finish.
    ASSERT_TRUE(WaitFinished(2));
    // The frame's count and the tab's own flag need not change in the same moment, so the flag is
    // waited for separately.
    ASSERT_TRUE(PumpUntil([&] { return !tab->m_bBusy; }, 5000));
    EXPECT_EQ(5u, Types().size()) << "the second scan was not cancelled by the first one's stop";
    EXPECT_TRUE(Enabled(CFrameOrganize::kButtonOrganize));
    EXPECT_EQ(L"Process", CommandText(ID_ORGANIZE_PROCESS));
}

TEST_F(OrganizeTab, TheMainFramesStopAndClosingEndTheWorkerWithinTwoSeconds)
{
    struct SCase {
        const char* name;
        bool destroy;
    } cases[] = {{"stop", false}, {"close", true}};
    for (const SCase& c : cases) {
        // Each case opens a tab of its own beside the fixture's idle one, because the closing case
        // destroys it.
        CGatedOrganize* t = new CGatedOrganize;
        ASSERT_TRUE(tasktabtest::OpenTab(t, host, &mainFrame, L"Stopped"));
        t->CloseGate();
        t->m_comboSource.SetWindowText(source.Path().c_str());
        t->SendMessage(WM_COMMAND, ID_ORGANIZE_PROCESS, 0);
        ASSERT_TRUE(PumpUntil([&] { return t->Arrived(); }, 5000)) << c.name;
        // Destroying the window deletes the tab along with its thread handle. The duplicate keeps
        // the thread object available for the check afterwards.
        HANDLE thread = nullptr;
        ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), t->WorkerThread(), ::GetCurrentProcess(), &thread,
                                      SYNCHRONIZE, FALSE, 0));
        const DWORD start = ::GetTickCount();
        // The gate stays closed in both cases, so only the cancel event can free the worker in
        // time; waiting out the hold would take 30 seconds against the 2 allowed.
        if (c.destroy)
            t->DestroyWindow();
        else
            t->SendMessage(WM_TAB_STOP_WORKER, 0, 0);
        EXPECT_LT(::GetTickCount() - start, 2000u) << c.name;
        // A zero timeout asks whether the thread has already ended when the call returns, not
        // whether it ends soon after.
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0)) << c.name << ": the worker has ended";
        ::CloseHandle(thread);
        // In the closing case t has already been deleted and must not be touched; in the other the
        // tab is still open and is closed here.
        if (!c.destroy)
            t->DestroyWindow();
    }
}

}  // namespace
