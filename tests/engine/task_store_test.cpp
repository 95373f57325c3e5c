// The task repository over a real settings file: load of missing, empty,
// damaged, locked and older files; tasks, labels, settings and recent lists
// written and read back; busy writes; writers on several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>

#include "SqliteProbe.h"
#include "TaskSamples.h"
#include "TaskStore.h"
#include "TestSupport.h"
#include "TextConvert.h"

namespace {

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class TaskStoreTest : public ::testing::Test {
protected:
    std::wstring Path() const { return m_dir / L"settings.dat"; }

    // A fresh repository over the same file, loaded.
    std::unique_ptr<CTaskStore> Reload(std::vector<std::wstring>* labels = nullptr)
    {
        auto store = std::make_unique<CTaskStore>(Path());
        std::vector<std::wstring> ignored;
        EXPECT_TRUE(store->Load(labels ? *labels : ignored));
        return store;
    }

    // Stores a task in `store` and hands it over to its Tasks.
    STask& Add(CTaskStore& store, std::unique_ptr<STask> task)
    {
        EXPECT_TRUE(store.InsertTask(*task));
        store.Tasks.push_back(std::move(task));
        return *store.Tasks.back();
    }

    // A load that fails with the system error `error`, loading no task.
    void ExpectLoadFails(DWORD error)
    {
        CTaskStore store(Path());
        std::vector<std::wstring> labels;
        EXPECT_FALSE(store.Load(labels));
        EXPECT_EQ(error, GetLastError());
        EXPECT_TRUE(store.Tasks.empty());
    }

    void ExpectFileHolds(const std::string& bytes)
    {
        std::string now;
        ASSERT_TRUE(qlmtest::ReadFileBytes(Path(), now));
        EXPECT_TRUE(bytes == now) << "the settings file was changed";
    }

    int64_t Rows(const std::string& table, const std::string& where = "")
    {
        SqliteProbe probe(Path());
        return probe.Number("SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where));
    }

    qlmtest::TempDir m_dir;
};

const char* const kAllTables[] = {"a", "b", "af", "c", "d", "e", "f", "g", "h", "i", "labels"};

TEST_F(TaskStoreTest, MissingFileLoadsDefaultsAndLeavesNoFile)
{
    CTaskStore store(Path());
    std::vector<std::wstring> labels;
    ASSERT_TRUE(store.Load(labels));
    EXPECT_TRUE(store.Tasks.empty());
    EXPECT_TRUE(labels.empty());
    EXPECT_FALSE(store.AutoStart);
    EXPECT_TRUE(store.TrayIcon);
    EXPECT_TRUE(store.MinToTray);
    EXPECT_TRUE(store.ShowBalloon);
    EXPECT_FALSE(store.Clock24h);
    EXPECT_EQ(32821, store.Disp);
    EXPECT_EQ(0, store.Lang);
    EXPECT_FALSE(FileExists(Path()));

    // The first write creates the file with all eleven tables.
    ASSERT_TRUE(store.AddLabel(L"Home", 0));
    ASSERT_TRUE(FileExists(Path()));
    SqliteProbe probe(Path());
    EXPECT_EQ(11, probe.Number("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
    for (const char* table : kAllTables)
        EXPECT_EQ(1, probe.Number(std::string("SELECT COUNT(*) FROM sqlite_master WHERE name='") + table + "'")) << table;
    EXPECT_EQ("UTF-16le", probe.Text("PRAGMA encoding"));
}

TEST_F(TaskStoreTest, MissingFolderFailsWithTheSystemError)
{
    CTaskStore store(m_dir / L"no-such-folder\\settings.dat");
    std::vector<std::wstring> labels;
    EXPECT_FALSE(store.Load(labels));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST_F(TaskStoreTest, FirstTaskCreatesTheFileInOneTransaction)
{
    auto store = Reload();
    STask& task = Add(*store, SampleSyncTask(L"first"));
    EXPECT_EQ(1, task.Id);
    EXPECT_EQ(1, Rows("a"));
    EXPECT_EQ(16, Rows("b", "p=1"));
    EXPECT_EQ(3, Rows("af", "p=1"));
    EXPECT_EQ(3, Rows("d", "r=1"));
    EXPECT_EQ(4, Rows("c", "p=1"));
}

TEST_F(TaskStoreTest, EmptyFileIsReplacedByANewDatabase)
{
    ASSERT_TRUE(qlmtest::WriteFileBytes(Path(), ""));
    auto store = Reload();
    EXPECT_TRUE(store->Tasks.empty());
    Add(*store, SampleBackupTask(L"after empty"));
    auto reloaded = Reload();
    ASSERT_EQ(1u, reloaded->Tasks.size());
    EXPECT_EQ(L"after empty", reloaded->Tasks[0]->Name);
}

TEST_F(TaskStoreTest, FileThatIsNoDatabaseFailsAndStaysUntouched)
{
    std::string garbage(8192, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(i * 31 + 7);
    ASSERT_TRUE(qlmtest::WriteFileBytes(Path(), garbage));
    ExpectLoadFails(ERROR_FILE_CORRUPT);
    ExpectFileHolds(garbage);
}

TEST_F(TaskStoreTest, DamagedTableFailsTheLoadAndLeavesTheFile)
{
    {
        auto store = Reload();
        Add(*store, SampleSyncTask(L"one"));
        store->AutoStart = true;
        ASSERT_TRUE(store->SaveSettings());
    }
    // Page 1 (the schema) stays; every table page after it is overwritten.
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Path(), bytes));
    ASSERT_GT(bytes.size(), 4096u);
    const size_t pageSize = (uint8_t(bytes[16]) << 8) | uint8_t(bytes[17]);
    ASSERT_GE(pageSize, 512u);
    for (size_t i = pageSize; i < bytes.size(); ++i) bytes[i] = char(0xA5);
    ASSERT_TRUE(qlmtest::WriteFileBytes(Path(), bytes));

    ExpectLoadFails(ERROR_FILE_CORRUPT);
    ExpectFileHolds(bytes);
}

TEST_F(TaskStoreTest, LockedFileFailsTheLoadInsteadOfLoadingNothing)
{
    {
        auto store = Reload();
        Add(*store, SampleSyncTask(L"kept"));
    }
    SqliteProbe other(Path());
    ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN EXCLUSIVE;"));
    ExpectLoadFails(ERROR_SHARING_VIOLATION);
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT;"));
    auto store = Reload();
    ASSERT_EQ(1u, store->Tasks.size());
}

TEST_F(TaskStoreTest, TasksSurviveWriteCloseAndReload)
{
    std::vector<std::unique_ptr<STask>> expected;
    {
        auto store = Reload();
        Add(*store, SampleSyncTask(L"Bob's \"files\"; DROP TABLE a;--"));
        Add(*store, SampleBackupTask(L"backup \u00fc\u00df"));
        auto plain = std::make_unique<SSyncTask>();
        plain->Name = L"defaults";
        Add(*store, std::move(plain));
        for (auto& task : store->Tasks) expected.push_back(task->Clone());
    }
    auto store = Reload();
    ASSERT_EQ(expected.size(), store->Tasks.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameTask(*expected[i], *store->Tasks[i]);
    }
}

// Every task gets exactly its own option, schedule and exception rows, also
// when the rows of the tasks lie mixed in their tables (a rewritten task's
// rows come after the others').
TEST_F(TaskStoreTest, ManyTasksWithMixedRowsLoadEachItsOwn)
{
    std::vector<std::unique_ptr<STask>> expected;
    {
        auto store = Reload();
        for (int i = 0; i < 7; ++i) {
            const std::wstring number = std::to_wstring(i);
            std::unique_ptr<STask> task;
            if (i % 2 != 0)
                task = SampleBackupTask(L"backup " + number);
            else
                task = SampleSyncTask(L"sync " + number);
            task->MaxLogSize = 1000 + i;
            task->RealTimeDelay = i;
            task->UseLog = i % 3 == 0;
            task->LogPath = L"D:\\Logs\\" + number;
            task->CmdAfter = i % 2 != 0 ? L"" : L"after " + number;
            task->Schedule.Clear();
            for (int day = 0; day < i % 4; ++day)
                task->Schedule.Add(day + 1, SDurInter(day, 10 + i, i, 2 * day, 60 * (i + 1)));
            task->Exceptions.clear();
            for (int e = 0; e < i; ++e)
                task->Exceptions.emplace_back(L"*." + number + L"_" + std::to_wstring(e), e % 2 == 1);
            Add(*store, std::move(task));
        }
        for (int i : {0, 3, 1}) {
            STask& task = *store->Tasks[i];
            task.Schedule.Add(6, SDurInter(1, 2, 3, 4, 300 + i));
            task.Exceptions.emplace_back(L"rewritten " + std::to_wstring(i), false);
            task.CmdBefore = L"before " + std::to_wstring(i);
            ASSERT_TRUE(store->UpdateTask(task));
        }
        for (auto& task : store->Tasks) expected.push_back(task->Clone());
    }
    auto store = Reload();
    ASSERT_EQ(expected.size(), store->Tasks.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameTask(*expected[i], *store->Tasks[i]);
    }
}

// Rows a lookup of each task's own rows never took: a second row of one
// option (the first counts), a text option of NULL (the default stays), and
// rows of a task that is not there.
TEST_F(TaskStoreTest, RowsOfSeveralTasksThatAreDoubledNullOrOrphaned)
{
    int64_t first = 0, second = 0;
    {
        auto store = Reload();
        first = Add(*store, SampleSyncTask(L"first")).Id;
        second = Add(*store, SampleSyncTask(L"second")).Id;
    }
    {
        SqliteProbe probe(Path());
        const std::string a = std::to_string(first), b = std::to_string(second);
        ASSERT_EQ(SQLITE_OK, probe.Exec(std::string("INSERT INTO b (p, k, q) VALUES (" + a + ", 'MaxLogSize', 5);").c_str()));
        ASSERT_EQ(SQLITE_OK, probe.Exec(("INSERT INTO af (p, k, q) VALUES (" + a + ", 'LogPath', 'E:\\second');").c_str()));
        ASSERT_EQ(SQLITE_OK, probe.Exec(("UPDATE af SET q=NULL WHERE k='LogPath' AND p=" + b + ";").c_str()));
        ASSERT_EQ(SQLITE_OK, probe.Exec("INSERT INTO c (p, t, u, w, v, x, y) VALUES (999, 1, 2, 3, 4, 5, 6);"));
        ASSERT_EQ(SQLITE_OK, probe.Exec("INSERT INTO d (r, q, s) VALUES (999, 'orphan', 0);"));
        ASSERT_EQ(SQLITE_OK, probe.Exec("INSERT INTO b (p, k, q) VALUES (999, 'MaxLogSize', 9);"));
    }
    auto store = Reload();
    ASSERT_EQ(2u, store->Tasks.size());
    const auto sample = SampleSyncTask(L"sample");
    STask& one = *store->Tasks[0];
    STask& two = *store->Tasks[1];
    EXPECT_EQ(2048, one.MaxLogSize);
    EXPECT_EQ(L"D:\\Logs", one.LogPath);
    EXPECT_EQ(2048, two.MaxLogSize);
    EXPECT_EQ(L"", two.LogPath);
    for (STask* task : {&one, &two}) {
        ExpectSameSchedule(sample->Schedule, task->Schedule);
        EXPECT_EQ(sample->Exceptions.size(), task->Exceptions.size());
    }
}

TEST_F(TaskStoreTest, TaskKindChoosesTheRecord)
{
    {
        auto store = Reload();
        Add(*store, std::make_unique<SSyncTask>());
    }
    {
        SqliteProbe probe(Path());
        ASSERT_EQ(SQLITE_OK, probe.Exec("INSERT INTO a (k, n) VALUES ('one-way', 1), ('custom', 2), ('backup', 3), ('odd', 7);"));
    }
    auto store = Reload();
    ASSERT_EQ(5u, store->Tasks.size());
    const uint8_t kinds[] = {0, 1, 2, 3, 7};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kinds[i], store->Tasks[i]->TaskKind);
        EXPECT_EQ(kinds[i] == 3, dynamic_cast<SBackupTask*>(store->Tasks[i].get()) != nullptr) << i;
        EXPECT_EQ(kinds[i] != 3, dynamic_cast<SSyncTask*>(store->Tasks[i].get()) != nullptr) << i;
    }
}

TEST_F(TaskStoreTest, OptionRowsThatAreMissingOrOdd)
{
    int64_t id = 0;
    {
        auto store = Reload();
        id = Add(*store, SampleSyncTask(L"options")).Id;
    }
    {
        SqliteProbe probe(Path());
        // A file of an older program without "TimeTolerance"; a boolean of 2.
        ASSERT_EQ(SQLITE_OK, probe.Exec("DELETE FROM b WHERE k='TimeTolerance';"));
        ASSERT_EQ(SQLITE_OK, probe.Exec("UPDATE b SET q=2 WHERE k='CompareCRC';"));
    }
    auto store = Reload();
    auto& task = static_cast<SSyncTask&>(*store->Tasks.at(0));
    EXPECT_EQ(0, task.TimeTolerance);  // the default
    EXPECT_FALSE(task.CompareCRC);     // only 1 is true
    // The options after the missing one are still read.
    EXPECT_TRUE(task.UseLog);
    EXPECT_EQ(2048, task.MaxLogSize);
    EXPECT_EQ(L"D:\\Logs", task.LogPath);

    // Updating the task puts the missing row back.
    task.TimeTolerance = 77;
    ASSERT_TRUE(store->UpdateTask(task));
    EXPECT_EQ(1, Rows("b", "k='TimeTolerance' AND q=77 AND p=" + std::to_string(id)));
}

TEST_F(TaskStoreTest, OptionRowsEndingAfterUseLogKeepTheDefaults)
{
    {
        auto store = Reload();
        Add(*store, SampleSyncTask(L"short"));
    }
    {
        SqliteProbe probe(Path());
        ASSERT_EQ(SQLITE_OK, probe.Exec("DELETE FROM b WHERE k IN ('MaxLogSize','RealTimeDelay'); DELETE FROM af;"));
    }
    auto store = Reload();
    STask& task = *store->Tasks.at(0);
    EXPECT_TRUE(task.UseLog);
    EXPECT_EQ(100, task.MaxLogSize);
    EXPECT_EQ(0, task.RealTimeDelay);
    EXPECT_EQ(L"", task.LogPath);
    EXPECT_EQ(L"", task.CmdAfter);
    EXPECT_EQ(L"", task.CmdBefore);
}

TEST_F(TaskStoreTest, UpdateRewritesTheTaskButNotItsLastRun)
{
    auto store = Reload();
    STask& task = Add(*store, SampleSyncTask(L"before"));
    const int64_t storedRun = task.LastRun;
    task.Name = L"after";
    task.LastRun = 42;
    task.Exceptions = {SException(L"one", false), SException(L"two", true)};
    task.Schedule.Clear();
    task.Schedule.Add(3, SDurInter(8, 9, 0, 0, 120));
    ASSERT_TRUE(store->UpdateTask(task));
    ASSERT_TRUE(store->UpdateTask(task));  // twice: still exactly two exceptions
    EXPECT_EQ(2, Rows("d", "r=" + std::to_string(task.Id)));
    EXPECT_EQ(1, Rows("c", "p=" + std::to_string(task.Id)));

    auto reloaded = Reload();
    STask& back = *reloaded->Tasks.at(0);
    task.LastRun = storedRun;
    ExpectSameTask(task, back);
}

TEST_F(TaskStoreTest, UpdateOfATaskWithoutRowWritesNothing)
{
    auto store = Reload();
    Add(*store, SampleSyncTask(L"stored"));
    SSyncTask unstored;
    unstored.Name = L"never stored";
    EXPECT_TRUE(store->UpdateTask(unstored));
    EXPECT_EQ(1, Rows("a"));
    EXPECT_EQ(0, Rows("b", "p=0"));
}

TEST_F(TaskStoreTest, DeleteLeavesNoRowOfTheTask)
{
    auto store = Reload();
    Add(*store, SampleSyncTask(L"first"));
    const int64_t id = Add(*store, SampleSyncTask(L"second")).Id;
    Add(*store, SampleBackupTask(L"third"));
    EXPECT_FALSE(store->DeleteTask(3));
    EXPECT_EQ(3u, store->Tasks.size());

    ASSERT_TRUE(store->DeleteTask(1));
    ASSERT_EQ(2u, store->Tasks.size());
    EXPECT_EQ(L"third", store->Tasks[1]->Name);
    const std::string ids = std::to_string(id);
    EXPECT_EQ(0, Rows("a", "j=" + ids));
    EXPECT_EQ(0, Rows("b", "p=" + ids));
    EXPECT_EQ(0, Rows("af", "p=" + ids));
    EXPECT_EQ(0, Rows("c", "p=" + ids));
    EXPECT_EQ(0, Rows("d", "r=" + ids));
    EXPECT_EQ(2, Rows("a"));
    EXPECT_EQ(2u, Reload()->Tasks.size());
}

TEST_F(TaskStoreTest, DeleteOfAnUnstoredTaskWithoutFile)
{
    auto store = Reload();
    store->Tasks.push_back(std::make_unique<SSyncTask>());
    EXPECT_TRUE(store->DeleteTask(0));
    EXPECT_TRUE(store->Tasks.empty());
    EXPECT_FALSE(FileExists(Path()));
}

TEST_F(TaskStoreTest, SaveAfterRunStoresRunTimeCredentialsAndTrigger)
{
    auto store = Reload();
    STask& task = Add(*store, SampleSyncTask(L"run"));
    const std::string ids = std::to_string(task.Id);
    task.LastRun = 1800000000;
    task.RightCred1 = "renewed-access-token";
    task.Trigger = TRIGGER_REAL_TIME;
    ASSERT_TRUE(store->SaveAfterRun(task));
    EXPECT_EQ(1, Rows("b", "k='Trigger' AND q=1 AND p=" + ids));

    // A file without the "Trigger" row gets one.
    {
        SqliteProbe probe(Path());
        ASSERT_EQ(SQLITE_OK, probe.Exec("DELETE FROM b WHERE k='Trigger';"));
    }
    task.Trigger = TRIGGER_DRIVE_ARRIVAL;
    ASSERT_TRUE(store->SaveAfterRun(task));
    EXPECT_EQ(1, Rows("b", "k='Trigger' AND q=3 AND p=" + ids));

    auto reloaded = Reload();
    EXPECT_EQ(1800000000, reloaded->Tasks.at(0)->LastRun);
    EXPECT_EQ("renewed-access-token", reloaded->Tasks.at(0)->RightCred1);

    SSyncTask unstored;
    EXPECT_FALSE(store->SaveAfterRun(unstored));
}

TEST_F(TaskStoreTest, LabelsRoundTripAndDeleteEveryRowOfAName)
{
    auto store = Reload();
    const std::wstring quoted = L"Bob's \"labels\"; DROP TABLE labels;--";
    ASSERT_TRUE(store->AddLabel(L"Home", 0));
    ASSERT_TRUE(store->AddLabel(quoted, 1));
    ASSERT_TRUE(store->AddLabel(L"Work", 2));
    ASSERT_TRUE(store->AddLabel(quoted, 3));
    std::vector<std::wstring> labels{L"already there"};
    Reload(&labels);
    EXPECT_EQ((std::vector<std::wstring>{L"already there", L"Home", quoted, L"Work", quoted}), labels);

    ASSERT_TRUE(store->DeleteLabel(quoted));
    labels.clear();
    Reload(&labels);
    EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Work"}), labels);
}

TEST_F(TaskStoreTest, SettingsAndLanguage)
{
    auto store = Reload();
    store->AutoStart = true;
    store->TrayIcon = false;
    store->MinToTray = false;
    store->ShowBalloon = false;
    store->Clock24h = true;
    store->Disp = 32822;
    ASSERT_TRUE(store->SaveSettings());
    EXPECT_EQ(7, Rows("e"));
    store->Disp = 32823;
    ASSERT_TRUE(store->SaveSettings());  // existing keys are updated
    EXPECT_EQ(7, Rows("e"));
    ASSERT_TRUE(store->SaveLanguage(1031));
    EXPECT_EQ(1031, store->Lang);

    auto back = Reload();
    EXPECT_TRUE(back->AutoStart);
    EXPECT_FALSE(back->TrayIcon);
    EXPECT_FALSE(back->MinToTray);
    EXPECT_FALSE(back->ShowBalloon);
    EXPECT_TRUE(back->Clock24h);
    EXPECT_EQ(32823, back->Disp);
    EXPECT_EQ(1031, back->Lang);

    // A language chosen before anything else was stored creates the key alone.
    qlmtest::TempDir other;
    CTaskStore fresh(other / L"settings.dat");
    std::vector<std::wstring> labels;
    ASSERT_TRUE(fresh.Load(labels));
    ASSERT_TRUE(fresh.SaveLanguage(1036));
    SqliteProbe probe(other / L"settings.dat");
    EXPECT_EQ(1, probe.Number("SELECT COUNT(*) FROM e"));
    EXPECT_EQ(1036, probe.Number("SELECT aq FROM e WHERE z='Lang'"));
}

TEST_F(TaskStoreTest, RecentListsRoundTripAndShrink)
{
    auto store = Reload();
    store->RecentLeft = {L"C:\\a", L"C:\\b's", L"C:\\c"};
    store->RecentRight = {L"D:\\x"};
    store->RecentBackup1 = {};
    store->RecentBackup2 = {L"E:\\1", L"E:\\2"};
    ASSERT_TRUE(store->SaveRecentLists());
    store->RecentLeft = {L"C:\\new"};
    ASSERT_TRUE(store->SaveRecentLists());
    EXPECT_EQ(1, Rows("f"));
    EXPECT_EQ(1, Rows("f", "j=1"));

    store->RecentLeft = {L"C:\\new", L"C:\\second", L"C:\\third"};
    ASSERT_TRUE(store->SaveRecentLists());
    auto back = Reload();
    EXPECT_EQ(store->RecentLeft, back->RecentLeft);
    EXPECT_EQ(store->RecentRight, back->RecentRight);
    EXPECT_TRUE(back->RecentBackup1.empty());
    EXPECT_EQ(store->RecentBackup2, back->RecentBackup2);
    EXPECT_EQ(3, Rows("f", "j BETWEEN 1 AND 3"));
}

// A settings file of an older program: table a has only its first six columns.
void WriteOldLayoutFile(const std::wstring& path, bool withTasks)
{
    SqliteProbe probe(path);
    ASSERT_EQ(SQLITE_OK, probe.Exec("PRAGMA encoding='UTF-16le';"
                                    "CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING, n INTEGER, o INTEGER);"
                                    "CREATE TABLE b (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q INTEGER);"
                                    "CREATE TABLE af (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q STRING);"
                                    "CREATE TABLE labels (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, aq INTEGER);"
                                    "INSERT INTO labels (k, aq) VALUES ('Home', 0), ('Work', 1);"
                                    "CREATE TABLE e (z STRING PRIMARY KEY, aq INTEGER);"
                                    "INSERT INTO e VALUES ('24h', 1);"));
    if (withTasks) {
        ASSERT_EQ(SQLITE_OK, probe.Exec("INSERT INTO a (j, k, l, m, n, o) VALUES (5, 'old sync', 'C:\\l', 'D:\\r', 1, 1700000000);"
                                        "INSERT INTO a (j, k, l, m, n, o) VALUES (9, 'old backup', 'C:\\s', 'E:\\d', 3, 0);"
                                        "INSERT INTO b (p, k, q) VALUES (5, 'UseLog', 1), (5, 'TimeTolerance', 7), (9, 'Compress', 1), (77, 'UseLog', 1);"
                                        "INSERT INTO af (p, k, q) VALUES (5, 'LogPath', 'C:\\logs');"
                                        "CREATE TABLE d (j INTEGER PRIMARY KEY AUTOINCREMENT, r INTEGER, q BLOB, s INTEGER);"
                                        "INSERT INTO d (r, q, s) VALUES (5, x'2a002e00740078007400', 0), (77, x'7800', 1);"
                                        "CREATE TABLE c (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, t INTEGER, u INTEGER, w INTEGER, v INTEGER, x INTEGER, y INTEGER);"
                                        "INSERT INTO c (p, t, u, w, v, x, y) VALUES (5, 2, 8, 0, 18, 30, 600), (77, -1, -1, -1, -1, -1, 60);"));
    }
}

TEST_F(TaskStoreTest, OldLayoutIsRebuiltWithoutOrphansOrDoubleLabels)
{
    WriteOldLayoutFile(Path(), true);
    std::vector<std::wstring> labels;
    auto store = Reload(&labels);
    EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Work"}), labels);
    EXPECT_TRUE(store->Clock24h);
    ASSERT_EQ(2u, store->Tasks.size());
    auto& sync = dynamic_cast<SSyncTask&>(*store->Tasks[0]);
    auto& backup = dynamic_cast<SBackupTask&>(*store->Tasks[1]);
    EXPECT_EQ(L"old sync", sync.Name);
    EXPECT_EQ(TASK_SYNC_ONE_WAY, sync.TaskKind);
    EXPECT_EQ(1700000000, sync.LastRun);
    EXPECT_TRUE(sync.UseLog);
    EXPECT_EQ(7, sync.TimeTolerance);
    EXPECT_EQ(L"C:\\logs", sync.LogPath);
    EXPECT_EQ(LOCATION_LOCAL, sync.RightKind);
    EXPECT_EQ("", sync.LeftCred1);
    EXPECT_EQ((std::vector<SException>{SException(L"*.txt", false)}), sync.Exceptions);
    CTimeLimitsInter schedule;
    schedule.Add(2, SDurInter(8, 18, 0, 30, 600));
    ExpectSameSchedule(schedule, sync.Schedule);
    EXPECT_TRUE(backup.Compress);
    // New ids, and no rows of the old ids (or of tasks that no longer exist).
    EXPECT_NE(5, sync.Id);
    EXPECT_NE(9, backup.Id);

    SqliteProbe probe(Path());
    EXPECT_EQ(15, probe.Number("SELECT COUNT(*) FROM pragma_table_info('a')"));
    EXPECT_EQ(2, probe.Number("SELECT COUNT(*) FROM a"));
    EXPECT_EQ(2, probe.Number("SELECT COUNT(*) FROM labels"));
    EXPECT_EQ(1, probe.Number("SELECT COUNT(*) FROM d"));
    EXPECT_EQ(1, probe.Number("SELECT COUNT(*) FROM c"));
    for (const char* orphans : {"SELECT COUNT(*) FROM b WHERE p NOT IN (SELECT j FROM a)",
                                "SELECT COUNT(*) FROM af WHERE p NOT IN (SELECT j FROM a)",
                                "SELECT COUNT(*) FROM c WHERE p NOT IN (SELECT j FROM a)",
                                "SELECT COUNT(*) FROM d WHERE r NOT IN (SELECT j FROM a)"})
        EXPECT_EQ(0, probe.Number(orphans)) << orphans;
    EXPECT_EQ(1, probe.Number("SELECT q FROM b WHERE k='UseLog' AND p=" + std::to_string(sync.Id)));

    // The rebuilt file loads as it is.
    labels.clear();
    auto again = Reload(&labels);
    ASSERT_EQ(2u, again->Tasks.size());
    ExpectSameTask(sync, *again->Tasks[0]);
    EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Work"}), labels);
}

TEST_F(TaskStoreTest, EmptyOldLayoutTableIsRebuiltToo)
{
    WriteOldLayoutFile(Path(), false);
    auto store = Reload();
    EXPECT_TRUE(store->Tasks.empty());
    EXPECT_EQ(15, SqliteProbe(Path()).Number("SELECT COUNT(*) FROM pragma_table_info('a')"));
    Add(*store, SampleSyncTask(L"new"));
    EXPECT_EQ(1u, Reload()->Tasks.size());
}

TEST_F(TaskStoreTest, FailedRebuildLeavesTheOldFile)
{
    WriteOldLayoutFile(Path(), true);
    std::string before;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Path(), before));
    SqliteProbe other(Path());
    ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN IMMEDIATE;"));  // readers may go on, no one else may write
    ExpectLoadFails(ERROR_SHARING_VIOLATION);
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT;"));
    ExpectFileHolds(before);
}

TEST_F(TaskStoreTest, BusyWritesFailWithNothingHalfWritten)
{
    auto store = Reload();
    STask& stored = Add(*store, SampleSyncTask(L"stored"));
    const int64_t rowsB = Rows("b");
    SqliteProbe other(Path());
    ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN IMMEDIATE;"));

    auto fresh = SampleSyncTask(L"blocked");
    EXPECT_FALSE(store->InsertTask(*fresh));
    EXPECT_EQ(0, fresh->Id);
    stored.Name = L"renamed";
    stored.Exceptions.clear();
    EXPECT_FALSE(store->UpdateTask(stored));
    EXPECT_FALSE(store->SaveAfterRun(stored));
    EXPECT_FALSE(store->SaveSettings());
    EXPECT_FALSE(store->AddLabel(L"blocked", 0));
    EXPECT_FALSE(store->SaveRecentLists());
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT;"));

    EXPECT_EQ(1, Rows("a"));
    EXPECT_EQ(rowsB, Rows("b"));
    EXPECT_EQ(3, Rows("d"));
    EXPECT_EQ(0, Rows("labels"));
    EXPECT_EQ("stored", SqliteProbe(Path()).Text("SELECT k FROM a"));
    // Once the other program is done, the same writes succeed.
    EXPECT_TRUE(store->UpdateTask(stored));
    EXPECT_TRUE(store->InsertTask(*fresh));
    EXPECT_EQ(0, Rows("d", "r=" + std::to_string(stored.Id)));
}

TEST_F(TaskStoreTest, WorkersSavingWhileTheUserInterfaceWrites)
{
    auto store = Reload();
    for (int i = 0; i < 4; ++i) Add(*store, SampleSyncTask(L"task " + std::to_wstring(i)));
    // Each worker saves its own copy of a task, as a tab's worker does.
    std::vector<std::unique_ptr<STask>> copies;
    for (auto& task : store->Tasks) copies.push_back(task->Clone());

    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (size_t w = 0; w < copies.size(); ++w) {
        workers.emplace_back([&, w] {
            for (int run = 1; run <= 25; ++run) {
                copies[w]->LastRun = run;
                copies[w]->Trigger = uint8_t(run % 4);
                if (!store->SaveAfterRun(*copies[w])) ++failures;
            }
        });
    }
    for (int i = 0; i < 25; ++i) {
        STask& task = *store->Tasks[i % store->Tasks.size()];
        if (!store->UpdateTask(task)) ++failures;
        store->RecentLeft.assign(size_t(i % 5), L"C:\\path " + std::to_wstring(i));
        if (!store->SaveRecentLists()) ++failures;
        if (!store->AddLabel(L"label " + std::to_wstring(i), i)) ++failures;
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(0, failures.load());

    SqliteProbe probe(Path());
    EXPECT_EQ("ok", probe.Text("PRAGMA integrity_check"));
    EXPECT_EQ(4, probe.Number("SELECT COUNT(*) FROM a WHERE o=25"));
    // One trigger row per task: the worker's last value, or the user interface's
    // when its update of that task came last.
    EXPECT_EQ(4, probe.Number("SELECT COUNT(*) FROM b WHERE k='Trigger' AND q IN (1, 2)"));
    EXPECT_EQ(4, probe.Number("SELECT COUNT(*) FROM b WHERE k='Trigger'"));
    EXPECT_EQ(25, probe.Number("SELECT COUNT(*) FROM labels"));
}

TEST_F(TaskStoreTest, CredentialsAreSealedInTheFile)
{
    auto store = Reload();
    auto task = SampleSyncTask(L"secret");
    task->LeftCred2 = "Very-Secret-Password-123";
    task->RightCred2 = "1//refresh-token-abcdef";
    Add(*store, std::move(task));
    store.reset();

    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Path(), bytes));
    for (std::string secret : {"Very-Secret-Password-123", "1//refresh-token-abcdef"}) {
        EXPECT_EQ(std::string::npos, bytes.find(secret)) << secret;
        std::wstring wide(secret.begin(), secret.end());
        EXPECT_EQ(std::string::npos, bytes.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)));
    }
    EXPECT_EQ("blob", SqliteProbe(Path()).Text("SELECT typeof(t2l) FROM a"));
    EXPECT_EQ("Very-Secret-Password-123", Reload()->Tasks.at(0)->LeftCred2);
}

TEST_F(TaskStoreTest, ClearCredentialsOfAnOlderFileLoadAndAreSealed)
{
    {
        auto store = Reload();
        Add(*store, SampleSyncTask(L"old"));
    }
    {
        SqliteProbe probe(Path());
        ASSERT_EQ(SQLITE_OK, probe.Exec("UPDATE a SET t1l='olduser', t2l='Old-Clear-Password-987';"));
    }
    auto store = Reload();
    EXPECT_EQ("olduser", store->Tasks.at(0)->LeftCred1);
    EXPECT_EQ("Old-Clear-Password-987", store->Tasks.at(0)->LeftCred2);
    store.reset();

    SqliteProbe probe(Path());
    EXPECT_EQ("blob", probe.Text("SELECT typeof(t2l) FROM a"));
    probe.Exec("VACUUM;");  // no freed page may still hold the clear text
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(Path(), bytes));
    std::wstring wide(L"Old-Clear-Password-987");
    EXPECT_EQ(std::string::npos, bytes.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)));
    EXPECT_EQ("Old-Clear-Password-987", Reload()->Tasks.at(0)->LeftCred2);
}

// True when the settings file holds the text in neither UTF-8 nor UTF-16
// (after a VACUUM, so that no freed page still holds it).
bool FileLacks(const std::wstring& path, const std::string& text)
{
    SqliteProbe(path).Exec("VACUUM;");
    std::string bytes;
    EXPECT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    const std::wstring wide(text.begin(), text.end());
    return bytes.find(text) == std::string::npos &&
           bytes.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)) == std::string::npos;
}

// A password typed into an FTP or SFTP path: the path is stored without it
// and the password sealed as the side's credentials (kept ones win); an
// older file holding such paths loads the same way and is rewritten.
TEST_F(TaskStoreTest, APasswordInALocationPathIsSealedAndThePathKeptWithoutIt)
{
    struct SCase {
        std::wstring Typed;
        std::string KeptUser, KeptPassword;
        std::wstring Stored;
        std::string User, Password;
    };
    const SCase cases[] = {
        {L"ftp://ann:Pw-In-Url-101@127.0.0.1:2121/dir/", "", "", L"ftp://ann@127.0.0.1:2121/dir/", "ann", "Pw-In-Url-101"},
        {L"sftp://bob:Pw-In-Url-102@host/~/x", "kept", "Kept-Pw", L"sftp://bob@host/~/x", "kept", "Kept-Pw"},
        {L"ftp://host/a:b@c", "", "", L"ftp://host/a:b@c", "", ""},  // the '@' is the path's
        {L"C:\\plain\\folder", "", "", L"C:\\plain\\folder", "", ""},
    };
    for (bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile ? "older file" : "saved now");
        DeleteFileW(Path().c_str());
        {
            auto store = Reload();
            for (const SCase& c : cases) {
                auto task = SampleSyncTask(L"url");
                task->LeftPath = olderFile ? L"C:\\before" : c.Typed;
                task->RightPath = olderFile ? L"C:\\before" : c.Typed;
                task->LeftCred1 = task->RightCred1 = c.KeptUser;
                task->LeftCred2 = task->RightCred2 = c.KeptPassword;
                Add(*store, std::move(task));
                if (!olderFile) {
                    STask& added = *store->Tasks.back();
                    EXPECT_EQ(c.Stored, added.LeftPath);  // the path bar shows this
                    EXPECT_EQ(c.Password, added.RightCred2);
                }
            }
        }
        if (olderFile) {
            SqliteProbe probe(Path());
            int64_t id = 0;
            for (const SCase& c : cases) {
                ++id;
                const std::string typed = WideToUtf8(c.Typed);
                const std::string sql =
                    "UPDATE a SET l='" + typed + "', m='" + typed + "' WHERE j=" + std::to_string(id) + ";";
                ASSERT_EQ(SQLITE_OK, probe.Exec(sql.c_str()));
            }
            const std::string recent = "INSERT INTO f (k) VALUES ('" + WideToUtf8(cases[0].Typed) + "');";
            ASSERT_EQ(SQLITE_OK, probe.Exec(recent.c_str()));
        }
        auto store = Reload();
        ASSERT_EQ(std::size(cases), store->Tasks.size());
        for (size_t i = 0; i < std::size(cases); ++i) {
            const SCase& c = cases[i];
            const STask& task = *store->Tasks[i];
            SCOPED_TRACE(WideToUtf8(c.Typed));
            EXPECT_EQ(c.Stored, task.LeftPath);
            EXPECT_EQ(c.Stored, task.RightPath);
            EXPECT_EQ(c.User, task.LeftCred1);
            EXPECT_EQ(c.Password, task.LeftCred2);
            EXPECT_EQ(c.User, task.RightCred1);
            EXPECT_EQ(c.Password, task.RightCred2);
        }
        if (olderFile) {
            EXPECT_EQ(std::vector<std::wstring>{cases[0].Stored}, store->RecentLeft);
        }
        store.reset();
        EXPECT_TRUE(FileLacks(Path(), "Pw-In-Url-101"));
        EXPECT_TRUE(FileLacks(Path(), "Pw-In-Url-102"));
        EXPECT_TRUE(FileLacks(Path(), "Kept-Pw"));
    }
}

TEST_F(TaskStoreTest, LongExceptionPatternsAreCutAtWholeCharacters)
{
    auto store = Reload();
    auto task = SampleSyncTask(L"patterns");
    std::wstring longPattern(2046, L'x');
    longPattern += L"\U0001F600";  // a surrogate pair across the limit
    longPattern += L"tail";
    task->Exceptions = {SException(longPattern, false), SException(std::wstring(2047, L'y'), true)};
    Add(*store, std::move(task));
    auto back = Reload();
    const auto& exceptions = back->Tasks.at(0)->Exceptions;
    ASSERT_EQ(2u, exceptions.size());
    EXPECT_EQ(std::wstring(2046, L'x'), exceptions[0].Pattern);
    EXPECT_EQ(std::wstring(2047, L'y'), exceptions[1].Pattern);
    EXPECT_TRUE(exceptions[1].IsRegex);
}

TEST_F(TaskStoreTest, DefaultPathIsBesideTheExecutable)
{
    wchar_t module[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring exe(module, length);
    EXPECT_EQ(exe.substr(0, exe.rfind(L'\\') + 1) + L"settings.dat", CTaskStore::DefaultSettingsPath());
}

}  // namespace
