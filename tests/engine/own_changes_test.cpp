// A task's record of what its own runs change, judged against the changes a
// real folder watch reports: every kind of local write a run makes (copies,
// replacements that fail on a file another program holds, deletions,
// folders, moves, temporary files) asks for no run, during the run or after
// it; anyone else's change does, also to a file the run wrote; a run the
// user stopped asks for nothing; a change list that overflowed asks for one
// run, but not again from a run it started itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DirWatcher.h"
#include "FileItem.h"
#include "HeldFile.h"
#include "LocalFileOps.h"
#include "OwnChanges.h"
#include "TestSupport.h"

using qlmtest::TempDir;
using qlmtest::WriteFileBytes;

namespace {

// How long the watch must stay silent before a change is taken as all there is.
const DWORD kQuietMs = 400;

class OwnChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ownChanges.SetWatched(true);
        ASSERT_EQ(SDirWatcher::kDone, watcher.AddWatch(folder.Path(), 1));
        Collect();  // nothing yet; the watch is in place
    }
    void TearDown() override { SetThreadOwnChanges(nullptr); }

    // The changes the watch reports until it has been quiet for a while.
    std::vector<SDirEvent> Collect()
    {
        std::vector<SDirEvent> all, batch;
        DWORD quietSince = GetTickCount();
        while (GetTickCount() - quietSince < kQuietMs) {
            if (watcher.RunWatchLoop(batch) == SDirWatcher::kDone && !batch.empty()) {
                all.insert(all.end(), batch.begin(), batch.end());
                quietSince = GetTickCount();
            }
        }
        return all;
    }

    // Whether any of the changes reported now asks for a run.
    bool AnyAsksForRun()
    {
        bool asks = false;
        for (const SDirEvent& event : Collect()) asks = ownChanges.AsksForRun(event) || asks;
        return asks;
    }

    // What the run does, on this thread as the task's worker would.
    void AsTheRun(const std::function<void()>& work)
    {
        SetThreadOwnChanges(&ownChanges);
        work();
        SetThreadOwnChanges(nullptr);
    }

    std::wstring At(const std::wstring& name) const { return folder / name; }

    TempDir folder;
    TempDir elsewhere;
    SDirWatcher watcher;
    COwnChanges ownChanges;
};

}  // namespace

TEST_F(OwnChangesTest, EveryWriteOfARunIsItsOwnDuringTheRunAndAfterIt)
{
    ASSERT_TRUE(WriteFileBytes(elsewhere / L"source.txt", "new content"));
    ASSERT_TRUE(WriteFileBytes(At(L"old.txt"), "old"));
    ASSERT_TRUE(WriteFileBytes(At(L"gone.txt"), "to delete"));
    ASSERT_TRUE(WriteFileBytes(At(L"moved.txt"), "to move"));
    ASSERT_TRUE(WriteFileBytes(At(L"held.txt"), "held by another program"));
    ASSERT_TRUE(CreateDirectoryW(At(L"empty").c_str(), nullptr));
    Collect();  // the set-up's own changes

    struct SWrite {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a new file copied in", [&] { EXPECT_TRUE(CopyFileWithProgress(elsewhere / L"source.txt", At(L"new.txt"), nullptr, nullptr)); }},
        // The watched folder named in other letters, as a task may hold it.
        {"a file replaced", [&] {
             std::wstring upper = At(L"OLD.TXT");
             EXPECT_TRUE(CopyFileWithProgress(elsewhere / L"source.txt", upper, nullptr, nullptr));
         }},
        {"a file deleted", [&] { EXPECT_EQ(0u, DeleteLocalFile(At(L"gone.txt"), 2)); }},
        {"a folder tree made", [&] { EXPECT_TRUE(CreateFolderTree(At(L"made\\deeper\\deepest"))); }},
        {"a folder removed", [&] { EXPECT_EQ(0u, DeleteLocalFile(At(L"empty"), 2)); }},
        {"a file moved", [&] { EXPECT_TRUE(MoveFileOrCopy(At(L"moved.txt"), At(L"made\\moved.txt"), nullptr, nullptr)); }},
        {"times set", [&] { EXPECT_TRUE(CopyFileTimes(elsewhere / L"source.txt", At(L"new.txt"), false)); }},
    };
    for (const SWrite& write : writes) {
        ownChanges.BeginRun();
        AsTheRun(write.write);
        EXPECT_FALSE(AnyAsksForRun()) << write.what << ": reported during the run";
        EXPECT_FALSE(ownChanges.EndRun(false)) << write.what;
    }

    // A replacement that fails on a file another program holds (its
    // temporary file made and removed again), run after run.
    qlmtest::CHeldFile held(At(L"held.txt"));
    ASSERT_TRUE(held.IsHeld());
    SFileItem scanned;
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(At(L"held.txt").c_str(), GetFileExInfoStandard, &data));
    scanned.Attributes = data.dwFileAttributes;
    scanned.Size = data.nFileSizeLow;
    scanned.LastWrite = data.ftLastWriteTime;
    for (int run = 0; run < 3; ++run) {
        ownChanges.BeginRun();
        AsTheRun([&] {
            EXPECT_FALSE(CopyFileWithProgress(elsewhere / L"source.txt", At(L"held.txt"), nullptr, nullptr));
            NoteOwnAttempt(At(L"held.txt"), &scanned);
        });
        EXPECT_FALSE(ownChanges.EndRun(false)) << "failed run " << run;
        // What arrives after the run's end is judged at once.
        EXPECT_FALSE(AnyAsksForRun()) << "failed run " << run << ", after its end";
    }
}

TEST_F(OwnChangesTest, SomeoneElsesChangeAsksForARunAlsoToAFileTheRunWrote)
{
    ASSERT_TRUE(WriteFileBytes(elsewhere / L"source.txt", "from the run"));

    // After the run.
    ownChanges.BeginRun();
    AsTheRun([&] { EXPECT_TRUE(CopyFileWithProgress(elsewhere / L"source.txt", At(L"a.txt"), nullptr, nullptr)); });
    EXPECT_FALSE(ownChanges.EndRun(false));
    EXPECT_FALSE(AnyAsksForRun());
    ASSERT_TRUE(WriteFileBytes(At(L"a.txt"), "someone else's, longer"));
    EXPECT_TRUE(AnyAsksForRun()) << "a file the run wrote, changed after the run";
    ASSERT_TRUE(WriteFileBytes(At(L"b.txt"), "someone else's"));
    EXPECT_TRUE(AnyAsksForRun()) << "a file no run wrote";

    // During the run: the change waits for the run's end.
    ownChanges.BeginRun();
    AsTheRun([&] { EXPECT_TRUE(CopyFileWithProgress(elsewhere / L"source.txt", At(L"c.txt"), nullptr, nullptr)); });
    ASSERT_TRUE(WriteFileBytes(At(L"c.txt"), "someone else's, after the run's copy"));
    EXPECT_FALSE(AnyAsksForRun()) << "while the run works";
    EXPECT_TRUE(ownChanges.EndRun(false)) << "judged at the run's end";
}

TEST_F(OwnChangesTest, ARunTheUserStoppedAsksForNothing)
{
    ownChanges.BeginRun();
    ASSERT_TRUE(WriteFileBytes(At(L"someone.txt"), "someone else's"));
    EXPECT_FALSE(AnyAsksForRun());
    EXPECT_FALSE(ownChanges.EndRun(true));
    EXPECT_FALSE(ownChanges.EndRun(false)) << "ended once";
    ASSERT_TRUE(WriteFileBytes(At(L"next.txt"), "the next change"));
    EXPECT_TRUE(AnyAsksForRun()) << "the next change starts the next run";
}

TEST_F(OwnChangesTest, AChangeListThatOverflowedAsksForOneRunButNotForASecond)
{
    const SDirEvent overflow{1, folder.Path(), 0, 0};
    EXPECT_TRUE(ownChanges.AsksForRun(overflow)) << "idle: it may be anyone's change";

    // The run it started overflows the list itself, during the run and
    // just after its end.
    ownChanges.BeginRun();
    EXPECT_FALSE(ownChanges.AsksForRun(overflow));
    EXPECT_FALSE(ownChanges.EndRun(false)) << "the run was started for nothing else";
    EXPECT_FALSE(ownChanges.AsksForRun(overflow)) << "just after its end";
    Sleep(2500);
    EXPECT_TRUE(ownChanges.AsksForRun(overflow)) << "later, it may be anyone's change again";

    // A run someone else's change started: one more run, once.
    ASSERT_TRUE(WriteFileBytes(At(L"someone.txt"), "someone else's"));
    EXPECT_TRUE(AnyAsksForRun());
    ownChanges.BeginRun();
    EXPECT_FALSE(ownChanges.AsksForRun(overflow));
    EXPECT_TRUE(ownChanges.EndRun(false)) << "the overflow may hide someone's change";
    ownChanges.BeginRun();
    EXPECT_FALSE(ownChanges.AsksForRun(overflow));
    EXPECT_FALSE(ownChanges.EndRun(false)) << "but not a second time";
}

TEST_F(OwnChangesTest, AnUnwatchedTaskNotesNothing)
{
    ownChanges.SetWatched(false);
    ASSERT_TRUE(WriteFileBytes(elsewhere / L"source.txt", "x"));
    AsTheRun([&] { EXPECT_TRUE(CopyFileWithProgress(elsewhere / L"source.txt", At(L"a.txt"), nullptr, nullptr)); });
    ownChanges.SetWatched(true);
    EXPECT_TRUE(AnyAsksForRun()) << "unknown to the record: someone else's";
}
