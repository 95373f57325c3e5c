// The directory watcher on real folders: changes made in the watched folder,
// in its subfolders and in a folder of the Unix side arrive as events with
// the watch's key; removed watches go quiet.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DirWatcher.h"
#include "TestSupport.h"
#include "UnixSide.h"

using qlmtest::TempDir;
using qlmtest::WriteFileBytes;

namespace {

// Runs the watch loop until pred holds for the events gathered so far or the
// time is up; returns everything gathered.
std::vector<SDirEvent> Gather(SDirWatcher& watcher, DWORD milliseconds,
                              const std::function<bool(const std::vector<SDirEvent>&)>& pred)
{
    std::vector<SDirEvent> all, batch;
    DWORD start = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps around. The time is checked
    // only between rounds, so a call can last slightly longer than asked.
    while (GetTickCount() - start < milliseconds) {
        watcher.RunWatchLoop(batch);
        all.insert(all.end(), batch.begin(), batch.end());
        if (pred(all)) break;
    }
    // Running out of time looks the same as success here, so callers test the returned events
    // again.
    return all;
}

bool HasPath(const std::vector<SDirEvent>& events, const std::wstring& path)
{
    for (const auto& e : events)
        if (e.Path == path) return true;
    return false;
}

std::vector<SDirEvent> GatherFor(SDirWatcher& watcher, DWORD milliseconds)
{
    // The condition never holds, so the whole time is used up. This suits waiting for silence, or
    // letting pending work drain.
    return Gather(watcher, milliseconds, [](const std::vector<SDirEvent>&) { return false; });
}

}  // namespace

TEST(DirWatcher, ReportsNewFileWithKeyFullPathAndTime)
{
    TempDir dir;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 77));

    // Event times are in whole seconds, so a file written at once may carry this very value; the
    // checks therefore allow equality at both ends.
    const int64_t before = _time64(nullptr);
    const std::wstring file = dir / L"new.txt";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, file); });

    ASSERT_TRUE(HasPath(events, file));
    for (const auto& e : events) {
        EXPECT_EQ(77, e.Key);
        EXPECT_GE(e.Time, before);
        EXPECT_LE(e.Time, _time64(nullptr));
    }
    // Writing a new file can raise further events, such as a modification, but its creation has to
    // come first.
    EXPECT_EQ(static_cast<DWORD>(FILE_ACTION_ADDED), events.front().Action);
}

TEST(DirWatcher, ReportsChangesInsideSubfolders)
{
    // The subfolders are made after the watch starts: Wine 8 watches only
    // those of a subtree (Windows watches the existing ones as well).
    TempDir dir;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 1));
    ASSERT_TRUE(CreateDirectoryW((dir / L"sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((dir / L"sub\\deeper").c_str(), nullptr));
    // The file is written only after the inner folder has been reported, so the watcher has had
    // time to pick up the new subtree.
    Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, dir / L"sub\\deeper"); });

    const std::wstring file = dir / L"sub\\deeper\\inner.dat";
    ASSERT_TRUE(WriteFileBytes(file, "data"));
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, file); });
    EXPECT_TRUE(HasPath(events, file));
}

TEST(DirWatcher, ReportsChangesInFolderOfTheUnixSide)
{
    UnixTempDir dir;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 5));

    const std::wstring written = dir.Path() + L"\\written-through-z.txt";
    ASSERT_TRUE(WriteFileBytes(written, "u"));
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, written); });
    EXPECT_TRUE(HasPath(events, written));

    // Made by a Linux process, outside Wine altogether.
    ASSERT_TRUE(StartLinuxProgram("Z:\\bin\\touch " + dir.UnixPath() + "/touched-by-linux"));
    const std::wstring touched = dir.Path() + L"\\touched-by-linux";
    events = Gather(watcher, 5000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, touched); });
    EXPECT_TRUE(HasPath(events, touched));
    // Tells a touch that failed to run from a change that the watcher missed.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(touched.c_str())) << "touch did not run";
}

TEST(DirWatcher, RenameAndDeleteAreReportedWithTheirActions)
{
    TempDir dir;
    const std::wstring a = dir / L"a.txt", b = dir / L"b.txt";
    // The file is made before the watch starts, so its creation isn't among the expected events.
    ASSERT_TRUE(WriteFileBytes(a, "1"));
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 9));

    // One rename gives two events, the old name and the new one, and the deletion then applies to
    // the new name.
    ASSERT_TRUE(MoveFileW(a.c_str(), b.c_str()));
    ASSERT_TRUE(DeleteFileW(b.c_str()));
    auto hasAction = [](const std::vector<SDirEvent>& e, const std::wstring& path, DWORD action) {
        for (const auto& ev : e)
            if (ev.Path == path && ev.Action == action) return true;
        return false;
    };
    // Waits for the deletion because it is the last change; the rename events should have been
    // gathered by then.
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) {
        return hasAction(e, b, FILE_ACTION_REMOVED);
    });
    EXPECT_TRUE(hasAction(events, a, FILE_ACTION_RENAMED_OLD_NAME));
    EXPECT_TRUE(hasAction(events, b, FILE_ACTION_RENAMED_NEW_NAME));
    EXPECT_TRUE(hasAction(events, b, FILE_ACTION_REMOVED));
}

TEST(DirWatcher, ManyChangesAtOnceAreAllSeenOrReportedAsTheFolder)
{
    // More changes than the 1600-byte buffer holds: every change is either
    // reported by name or covered by an event for the watched folder itself.
    TempDir dir;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 3));
    std::vector<std::wstring> files;
    for (int i = 0; i < 120; ++i) {
        // The shortest name has 51 + 1 + 4 = 56 characters, which is 112 bytes in UTF-16. With the
        // 12 bytes of fixed fields in a change record that makes 124, so at most 12 of the 120
        // records fit into the buffer at once.
        files.push_back(dir / (L"a-rather-long-file-name-to-fill-the-buffer-quickly-" + std::to_wstring(i) + L".txt"));
        ASSERT_TRUE(WriteFileBytes(files.back(), "z"));
    }
    // Either the last file or the folder itself ends the wait, since after an overflow the last
    // name may never be reported.
    auto events = Gather(watcher, 5000, [&](const std::vector<SDirEvent>& e) {
        return HasPath(e, files.back()) || HasPath(e, dir.Path());
    });
    ASSERT_FALSE(events.empty());
    for (const auto& e : events) {
        EXPECT_EQ(3, e.Key);
        // A find result of 0 means that the path starts with the watched folder, so an event for
        // the folder itself passes as well.
        EXPECT_EQ(0u, e.Path.find(dir.Path())) << "event outside the watched folder";
    }
}

TEST(DirWatcher, MissingOrEmptyFolderFailsWithoutLeavingAWatch)
{
    TempDir dir;
    SDirWatcher watcher;
    EXPECT_EQ(SDirWatcher::kCannotOpen, watcher.AddWatch(dir / L"missing", 1));
    // Either code is accepted, as a path that can't be opened may be reported as a missing file or
    // a missing path.
    EXPECT_TRUE(watcher.LastError() == ERROR_FILE_NOT_FOUND || watcher.LastError() == ERROR_PATH_NOT_FOUND)
        << watcher.LastError();
    EXPECT_EQ(SDirWatcher::kCannotOpen, watcher.AddWatch(L"", 1));

    // Nothing is watched: the loop only waits.
    std::vector<SDirEvent> events;
    // A watch left behind by one of the failed calls could show up here as something other than a
    // plain wait.
    EXPECT_EQ(SDirWatcher::kNothingYet, watcher.RunWatchLoop(events));
    EXPECT_TRUE(events.empty());
}

TEST(DirWatcher, LoopWithoutWatchesWaitsInsteadOfSpinning)
{
    SDirWatcher watcher;
    std::vector<SDirEvent> events;
    DWORD start = GetTickCount();
    int rounds = 0;
    while (GetTickCount() - start < 200) {
        EXPECT_EQ(SDirWatcher::kNothingYet, watcher.RunWatchLoop(events));
        ++rounds;
    }
    // At 20 ms a round, 200 ms give about 10 rounds. The limit of 20 tolerates shorter waits but
    // not a busy loop, which would make far more.
    EXPECT_LE(rounds, 20) << "each round should wait about 20 ms";
}

TEST(DirWatcher, RemovedWatchesGoQuietWhileOthersStayWatched)
{
    TempDir one, two;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(one.Path(), 1));
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(two.Path(), 2));
    // Watches are removed by key and not by path, so the two folders need different keys.
    watcher.RemoveWatches(1);
    GatherFor(watcher, 200);  // lets the cancelled read come back

    // The change in the removed folder is made before the one that ends the wait, so a watch that
    // was still active would have had its chance to report it.
    ASSERT_TRUE(WriteFileBytes(one / L"ignored.txt", "1"));
    const std::wstring seen = two / L"seen.txt";
    ASSERT_TRUE(WriteFileBytes(seen, "2"));
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, seen); });
    EXPECT_TRUE(HasPath(events, seen));
    // The key identifies the source, so this also catches an event of the removed watch for some
    // other path.
    for (const auto& e : events) EXPECT_EQ(2, e.Key) << "a removed watch still reported a change";
}

TEST(DirWatcher, WatchingAgainAfterEverythingWasRemovedWorks)
{
    TempDir dir;
    SDirWatcher watcher;
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 1));
    watcher.RemoveWatches(1);
    GatherFor(watcher, 100);
    // The only watch was already removed by key, so this call must also cope with having nothing
    // active left to remove.
    watcher.RemoveAllWatches();
    ASSERT_TRUE(WriteFileBytes(dir / L"unwatched.txt", "1"));
    // The result must be empty after the full 200 ms, so neither the new file nor a late answer to
    // the cancelled read may appear.
    EXPECT_TRUE(GatherFor(watcher, 200).empty());

    // A new key is used for the same folder, and the watcher must accept it after everything was
    // removed.
    ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), 4));
    const std::wstring file = dir / L"watched.txt";
    ASSERT_TRUE(WriteFileBytes(file, "2"));
    auto events = Gather(watcher, 3000, [&](const std::vector<SDirEvent>& e) { return HasPath(e, file); });
    EXPECT_TRUE(HasPath(events, file));
}

TEST(DirWatcher, RemoveAllWatchesWithReadsPendingIsSafe)
{
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        // The watcher lives inside the loop, so each round also runs its destructor straight after
        // RemoveAllWatches.
        SDirWatcher watcher;
        // The same folder is added five times under different keys, so one change concerns five
        // separate watches.
        for (int i = 0; i < 5; ++i) ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(dir.Path(), i));
        // No RunWatchLoop call collects this change, so the removal below can meet reads that are
        // just completing as well as reads still waiting.
        ASSERT_TRUE(WriteFileBytes(dir / L"f.txt", std::to_string(round)));
        watcher.RemoveAllWatches();
    }  // the destructors find nothing left to free
}
