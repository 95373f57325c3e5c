// Task records: their defaults and whole copies.
#include <gtest/gtest.h>

#include "TaskRecords.h"

namespace {

TEST(TaskRecords, NewTaskCarriesDefaults)
{
    STask task;
    EXPECT_TRUE(task.Name.empty());
    EXPECT_TRUE(task.LeftPath.empty());
    EXPECT_TRUE(task.RightCred2.empty());
    EXPECT_EQ(0, task.LeftKind);
    EXPECT_EQ(0, task.RightKind);
    EXPECT_EQ(0, task.Trigger);
    EXPECT_FALSE(task.CopyACL);
    EXPECT_EQ(0, task.Id);
    EXPECT_TRUE(task.EmptyFolders);
    EXPECT_EQ(0, task.LastRun);
    EXPECT_FALSE(task.UseLog);
    EXPECT_EQ(100, task.MaxLogSize);
    EXPECT_EQ(0, task.RealTimeDelay);
    EXPECT_TRUE(task.Exceptions.empty());
    EXPECT_TRUE(task.Schedule.IsEmpty());
}

TEST(TaskRecords, SyncTaskIsTwoWayWithItsRules)
{
    SSyncTask task;
    EXPECT_EQ(TASK_SYNC_TWO_WAY, task.TaskKind);
    EXPECT_TRUE(task.IsSync());
    EXPECT_EQ(0, task.DeleteType);
    EXPECT_EQ(1, task.RuleNewerLeft);
    EXPECT_EQ(2, task.RuleNewerRight);
    EXPECT_EQ(1, task.RuleOnlyLeft);
    EXPECT_EQ(2, task.RuleOnlyRight);
    EXPECT_FALSE(task.MoveToOld);
    EXPECT_FALSE(task.CompareCRC);
    EXPECT_FALSE(task.VerifyCRC);
    EXPECT_FALSE(task.TolerateTimeDiff);
    EXPECT_EQ(0, task.TimeTolerance);
    EXPECT_EQ(100, task.MaxLogSize);
    EXPECT_TRUE(task.EmptyFolders);
}

TEST(TaskRecords, BackupTaskKindAndOptions)
{
    SBackupTask task;
    EXPECT_EQ(TASK_BACKUP, task.TaskKind);
    EXPECT_TRUE(task.IsBackup());
    EXPECT_FALSE(task.IsSync());
    EXPECT_FALSE(task.Compress);
    EXPECT_FALSE(task.NewFolders);
}

TEST(TaskRecords, CustomKindRunsAsSync)
{
    SSyncTask task;
    task.TaskKind = TASK_SYNC_CUSTOM;
    EXPECT_TRUE(task.IsSync());
}

SSyncTask FilledSyncTask()
{
    SSyncTask task;
    task.Name = L"Photos";
    task.LeftPath = L"C:\\Photos";
    task.RightPath = L"sftp://host/photos";
    task.RightCred1 = "user";
    task.RightCred2 = "token";
    task.Id = 42;
    task.CmdBefore = L"mount.cmd";
    task.Schedule.Add(kEveryDay, SDurInter(9, 17, 0, 0, 3600));
    task.Exceptions.push_back(SException(L"~tmp", false));
    task.Exceptions.push_back(SException(L".*\\.bak", true));
    task.DeleteType = 1;
    task.TimeTolerance = 2;
    return task;
}

TEST(TaskRecords, CopySharesNothing)
{
    SSyncTask original = FilledSyncTask();
    SSyncTask copy = original;
    EXPECT_EQ(original.Name, copy.Name);
    EXPECT_EQ(original.Exceptions, copy.Exceptions);
    EXPECT_EQ(2, copy.TimeTolerance);

    copy.Name = L"changed";
    copy.RightCred2 = "other";
    copy.Exceptions[0].Pattern = L"changed";
    copy.Exceptions.push_back(SException(L"x", false));
    copy.Schedule.Days()[kEveryDay][0].Interval = 5;
    copy.Schedule.Add(static_cast<int8_t>(1), SDurInter());

    EXPECT_EQ(L"Photos", original.Name);
    EXPECT_EQ("token", original.RightCred2);
    EXPECT_EQ(L"~tmp", original.Exceptions[0].Pattern);
    EXPECT_EQ(2u, original.Exceptions.size());
    EXPECT_EQ(3600, original.Schedule.Days().at(kEveryDay)[0].Interval);
    EXPECT_EQ(1u, original.Schedule.Days().size());
}

TEST(TaskRecords, CloneKeepsDerivedType)
{
    SSyncTask original = FilledSyncTask();
    const STask& base = original;
    std::unique_ptr<STask> clone = base.Clone();
    SSyncTask* sync = dynamic_cast<SSyncTask*>(clone.get());
    ASSERT_NE(nullptr, sync);
    EXPECT_EQ(1, sync->DeleteType);
    EXPECT_EQ(L"mount.cmd", sync->CmdBefore);
    EXPECT_EQ(2u, sync->Exceptions.size());
    sync->Exceptions.clear();
    EXPECT_EQ(2u, original.Exceptions.size());

    SBackupTask backup;
    backup.Compress = true;
    std::unique_ptr<STask> backupClone = static_cast<const STask&>(backup).Clone();
    ASSERT_NE(nullptr, dynamic_cast<SBackupTask*>(backupClone.get()));
    EXPECT_TRUE(static_cast<SBackupTask*>(backupClone.get())->Compress);
    EXPECT_EQ(TASK_BACKUP, backupClone->TaskKind);
}

}  // namespace
