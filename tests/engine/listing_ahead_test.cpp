// Folders listed ahead of a scan on helper threads give what a plain listing
// gives: the same entries in the same order, the same errors, and a stop
// wherever the scan stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListingAhead.h"
#include "TestSupport.h"
#include "WalkFolder.h"
#include "XEvent.h"

namespace {

// Context shared by both callbacks: each entry becomes one line of text, so two listings can be
// compared as plain vectors, order included.
struct SSeen {
    std::vector<std::wstring> Lines;
    // The largest size_t, which the number of lines does not reach, so by default a listing runs
    // to its end.
    size_t StopAfter = static_cast<size_t>(-1);
};

// Turns an entry into a line with its path, attributes, size, write time and name. Of size and
// time only the low halves are used, enough to tell these small files apart.
bool Note(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context)
{
    SSeen& seen = *static_cast<SSeen*>(context);
    seen.Lines.push_back(path + L" " + std::to_wstring(data.dwFileAttributes) + L" " +
                         std::to_wstring(data.nFileSizeLow) + L" " + std::to_wstring(data.ftLastWriteTime.dwLowDateTime) +
                         L" " + data.cFileName);
    // The entry is recorded before the check, so StopAfter = 3 leaves exactly three lines: the
    // third call returns false.
    return seen.Lines.size() < seen.StopAfter;
}

// The same line from an entry handed over as the records hold it.
bool NoteListed(const std::wstring& prefix, const SListedEntry& entry, void* context)
{
    SSeen& seen = *static_cast<SSeen*>(context);
    // The name is taken by its length, so this does not rely on a terminating null.
    const std::wstring name(entry.Name, entry.NameLength);
    // The prefix comes before the bare name without a separator, so it has to end in a backslash
    // for the line to equal the one Note writes.
    seen.Lines.push_back(prefix + name + L" " + std::to_wstring(entry.Attributes) + L" " +
                         std::to_wstring(entry.SizeLow) + L" " + std::to_wstring(entry.LastWrite.dwLowDateTime) + L" " +
                         name);
    return seen.Lines.size() < seen.StopAfter;
}

// Builds a small tree in a temporary folder and walks it in the same order through a plain listing
// or through CListingAhead. Tests then compare the lines and the error of each folder, so the
// plain listing serves as the reference and no expected entries are written out.
class ListingAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Enough folders that the helpers run ahead of the test's own order.
        for (int i = 0; i < 6; ++i) {
            const std::wstring folder = dir / (L"folder " + std::to_wstring(i));
            CreateDirectoryW(folder.c_str(), nullptr);
            for (int j = 0; j < 4; ++j) {
                const std::wstring sub = folder + L"\\sub " + std::to_wstring(j);
                CreateDirectoryW(sub.c_str(), nullptr);
                // Sizes run from 0 to 8 bytes with i + j, so many of the files differ in their
                // lines by more than the path.
                qlmtest::WriteFileBytes(sub + L"\\file.txt", std::string(static_cast<size_t>(i + j), 'x'));
            }
            qlmtest::WriteFileBytes(folder + L"\\top.txt", "top");
        }
        qlmtest::WriteFileBytes(dir / L"root.txt", "root");
    }

    // Folder by folder depth first, as a scan takes them: every entry seen
    // through list, and the error of each folder.
    template <typename ListFunction>
    void Walk(const std::wstring& folder, ListFunction list, SSeen& seen, std::vector<DWORD>& errors)
    {
        // Each folder gets its own record, so StopAfter and the line count start fresh before the
        // lines are added to the whole.
        SSeen level;
        DWORD error = ERROR_SUCCESS;
        // A failed assertion leaves only this call of Walk. Callers further up go on with their
        // next folder.
        ASSERT_TRUE(list(folder, level, error));
        errors.push_back(error);
        for (const std::wstring& line : level.Lines)
            seen.Lines.push_back(line);
        // Sub-folders in listing order.
        std::vector<std::wstring> subs;
        struct SCollect {
            std::vector<std::wstring>* Subs;
        } collect{&subs};
        DWORD ignored = ERROR_SUCCESS;
        // Sub-folders are found by a plain listing, whichever way list works. All walks therefore
        // visit the same folders in the same order, and their results can be compared line by
        // line.
        ListFolderLevel(
            [](const std::wstring& path, const WIN32_FIND_DATAW& data, void* context) {
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    static_cast<SCollect*>(context)->Subs->push_back(path);
                return true;
            },
            &collect, folder, L"*.*", ignored);
        for (const std::wstring& sub : subs)
            Walk(sub, list, seen, errors);
    }

    // The whole tree, each folder through a plain listing.
    void WalkPlain(SSeen& seen, std::vector<DWORD>& errors)
    {
        // The lambda adapts the plain listing to the form Walk expects, with the folder's record
        // as the callback's context.
        Walk(dir.Path(),
             [](const std::wstring& folder, SSeen& level, DWORD& error) {
                 return ListFolderLevel(Note, &level, folder, L"*.*", error);
             },
             seen, errors);
    }

    // The whole tree, each folder through listing.
    void WalkAhead(CListingAhead& listing, SSeen& seen, std::vector<DWORD>& errors)
    {
        Walk(dir.Path(),
             [&listing](const std::wstring& folder, SSeen& level, DWORD& error) {
                 return listing.List(folder, Note, &level, error);
             },
             seen, errors);
    }

    // The whole tree, each folder's entries as the records hold them.
    void WalkListedEntries(CListingAhead& listing, SSeen& seen, std::vector<DWORD>& errors)
    {
        // Goes through ListEntries, which hands over a prefix and a record instead of find data.
        // NoteListed writes the same lines from them, so they can be compared with WalkPlain.
        Walk(dir.Path(),
             [&listing](const std::wstring& folder, SSeen& level, DWORD& error) {
                 return listing.ListEntries(folder, NoteListed, &level, error);
             },
             seen, errors);
    }

    qlmtest::TempDir dir;
};

TEST_F(ListingAheadTest, GivesWhatAPlainListingGivesInTheSameOrder)
{
    SSeen plain, ahead;
    std::vector<DWORD> plainErrors, aheadErrors;
    WalkPlain(plain, plainErrors);
    // Declared before the listing and so destroyed after it: the event has to outlive the helpers
    // that work with it.
    CXEvent cancel(CXEvent::kKeptState);
    CListingAhead listing(dir.Path(), cancel, 3);
    WalkAhead(listing, ahead, aheadErrors);
    EXPECT_EQ(plain.Lines, ahead.Lines);
    EXPECT_EQ(plainErrors, aheadErrors);
    // 48 for the 24 sub-folders and their files, 12 for the six folders and their top.txt, and 1
    // for root.txt: 61 in all. Without this count, two walks that both found nothing would pass as
    // equal.
    EXPECT_EQ(6u * 4u * 2u + 6u * 2u + 1u, ahead.Lines.size());
}

TEST_F(ListingAheadTest, EntriesAsRecordedGiveWhatAPlainListingGives)
{
    SSeen plain;
    std::vector<DWORD> plainErrors;
    WalkPlain(plain, plainErrors);
    // With helpers listing ahead, and with none (every folder listed by the scan).
    for (const bool cancelled : {false, true}) {
        CXEvent cancel(CXEvent::kKeptState);
        // Set before the listing is made, so the helpers find the scan cancelled from the start.
        if (cancelled)
            cancel.Set();
        CListingAhead listing(dir.Path(), cancel, 3);
        SSeen seen;
        std::vector<DWORD> errors;
        WalkListedEntries(listing, seen, errors);
        EXPECT_EQ(plain.Lines, seen.Lines) << cancelled;
        EXPECT_EQ(plainErrors, errors) << cancelled;
    }
}

TEST_F(ListingAheadTest, EntriesAsRecordedStopWhereTheCallbackStopsAndTellAMissingFolder)
{
    CXEvent cancel(CXEvent::kKeptState);
    CListingAhead listing(dir.Path(), cancel, 3);
    SSeen seen;
    // The folder holds five entries, four sub-folders and top.txt, so stopping at two really cuts
    // the listing short.
    seen.StopAfter = 2;
    DWORD error = ERROR_SUCCESS;
    EXPECT_FALSE(listing.ListEntries(dir / L"folder 3", NoteListed, &seen, error));
    EXPECT_EQ(2u, seen.Lines.size());

    SSeen plain, missingSeen;
    DWORD plainError = ERROR_SUCCESS, missingError = ERROR_SUCCESS;
    const std::wstring missing = dir / L"no such folder";
    // The return value is compared with that of the plain listing, not with a fixed one. What
    // matters is that a scan cannot tell the two apart.
    EXPECT_EQ(ListFolderLevel(Note, &plain, missing, L"*.*", plainError),
              listing.ListEntries(missing, NoteListed, &missingSeen, missingError));
    EXPECT_EQ(plainError, missingError);
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), missingError);
    EXPECT_TRUE(missingSeen.Lines.empty());
}

TEST_F(ListingAheadTest, MissingFolderGivesThePlainListingsError)
{
    CXEvent cancel(CXEvent::kKeptState);
    CListingAhead listing(dir.Path(), cancel, 2);
    SSeen plain, ahead;
    DWORD plainError = ERROR_SUCCESS, aheadError = ERROR_SUCCESS;
    const std::wstring missing = dir / L"no such folder";
    EXPECT_EQ(ListFolderLevel(Note, &plain, missing, L"*.*", plainError),
              listing.List(missing, Note, &ahead, aheadError));
    // Two equal errors could both be success, so the error is also checked to be a real one.
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), aheadError);
    EXPECT_EQ(plainError, aheadError);
    EXPECT_TRUE(ahead.Lines.empty());
}

TEST_F(ListingAheadTest, StopsWhereTheCallbackStops)
{
    CXEvent cancel(CXEvent::kKeptState);
    CListingAhead listing(dir.Path(), cancel, 3);
    SSeen seen;
    seen.StopAfter = 3;
    DWORD error = ERROR_SUCCESS;
    // False because the callback ended the listing at the third of five entries. The error stays
    // at success, as a stop by the callback is no failure.
    EXPECT_FALSE(listing.List(dir / L"folder 2", Note, &seen, error));
    EXPECT_EQ(3u, seen.Lines.size());
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), error);
}

TEST_F(ListingAheadTest, FolderChangedBeforeTheScanGetsThereIsStillListed)
{
    CXEvent cancel(CXEvent::kKeptState);
    CListingAhead listing(dir.Path(), cancel, 3);
    // A folder that appears after the helpers started: the scan lists it
    // itself unless a helper got there first. It appears whole (made beside
    // the tree, then moved in), so a helper that does see it sees its file.
    const std::wstring late = dir / L"folder 0\\late";
    // The name is the tree's own path with " late" added, so this folder lies next to the tree and
    // a helper listing the tree cannot come across it half made.
    const std::wstring making = dir.Path() + L" late";
    CreateDirectoryW(making.c_str(), nullptr);
    qlmtest::WriteFileBytes(making + L"\\new.txt", "new");
    ASSERT_TRUE(MoveFileW(making.c_str(), late.c_str()));
    SSeen seen;
    DWORD error = ERROR_SUCCESS;
    EXPECT_TRUE(listing.List(late, Note, &seen, error));
    ASSERT_EQ(1u, seen.Lines.size());
    // Position 0 means that the line starts with the full new path. The space behind it makes sure
    // that the file name ends there.
    EXPECT_EQ(0u, seen.Lines[0].find(late + L"\\new.txt "));
}

TEST_F(ListingAheadTest, CancelledHelpersLeaveTheScanToListOnItsOwnAndEndCleanly)
{
    CXEvent cancel(CXEvent::kKeptState);
    cancel.Set();
    SSeen plain, ahead;
    std::vector<DWORD> plainErrors, aheadErrors;
    {
        // The inner block destroys the listing before the plain walk, so its end with cancelled
        // helpers is part of what is tested.
        CListingAhead listing(dir.Path(), cancel, 3);
        WalkAhead(listing, ahead, aheadErrors);
    }
    WalkPlain(plain, plainErrors);
    EXPECT_EQ(plain.Lines, ahead.Lines);
}

TEST_F(ListingAheadTest, EndsCleanlyWhenTheScanStopsEarly)
{
    // Helpers still listing, and listings never taken, when it goes.
    for (int round = 0; round < 20; ++round) {
        CXEvent cancel(CXEvent::kKeptState);
        CListingAhead listing(dir.Path(), cancel, 3);
        SSeen seen;
        DWORD error = ERROR_SUCCESS;
        EXPECT_TRUE(listing.List(dir.Path(), Note, &seen, error));
    }
}

TEST(KeptStateEvent, AnswersFromItsStateAndStaysWaitable)
{
    CXEvent event(CXEvent::kKeptState);
    EXPECT_FALSE(event.IsSet());
    // A timeout of 0 returns at once and so only reads the state. The kept state and the Windows
    // event behind the handle have to agree after each change.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(event.Handle(), 0));
    EXPECT_TRUE(event.Reset());  // an unset event needs nothing
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.IsSet());
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(event.Handle(), 0));
    EXPECT_TRUE(event.Set());  // manual reset: stays set
    EXPECT_TRUE(event.IsSet());
    // Now the event really is set, so both the kept state and the handle have to go back to unset.
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.IsSet());
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(event.Handle(), 0));
}

TEST(KeptStateEvent, SetFromAnotherThreadWakesAWaiterAndIsSeen)
{
    CXEvent event(CXEvent::kKeptState);
    // The thread gets a pointer to an event on this function's stack, so the function must not
    // return before the thread has ended.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* context) -> DWORD {
            // Gives the test time to be waiting when Set comes. If the wait starts later it still
            // succeeds, because the event stays set.
            Sleep(20);
            static_cast<CXEvent*>(context)->Set();
            return 0;
        },
        &event, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // The limit of five seconds turns a lost wake-up into a failed test instead of a hang.
    EXPECT_TRUE(event.Wait(5000));
    EXPECT_TRUE(event.IsSet());
    // The waiter can wake while the other thread is still inside Set, so the thread has to end
    // before the event is destroyed.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

}  // namespace
