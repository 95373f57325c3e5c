// Task records with every field away from its default, and a field-by-field
// comparison, for the repository tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TaskRecords.h"

// Builds filled-in sync and backup tasks and checks that two tasks hold the same values. The
// shared filler sets the STask part, then a sample function sets the fields of its own kind; the
// backup sample also overrides shared values, so the filler has to run first. The comparison takes
// base references, checks the shared fields and the schedule, and uses dynamic_cast to reach those
// of the concrete kind. A new task field needs a value here and a line in the comparison, or its
// loss goes unnoticed.
inline void FillCommonFields(STask& task, const std::wstring& name)
{
    task.Name = name;
    task.LeftPath = L"C:\\Daten\\" + name;
    task.RightPath = L"sftp://example.invalid/home/\u00e9t\u00e9";
    task.LeftFolderId = L"left-id-\u65e5\u672c";
    task.RightFolderId = L"right 'id'";
    task.LeftCred1 = "user\xC3\xA9";
    // Both kinds of quote, a semicolon and the SQL comment mark: the value comes back unchanged
    // only if it is stored as data, not as statement text.
    task.LeftCred2 = "p@ss'word\"; --";
    task.RightCred1 = "ya29.access-token";
    task.RightCred2 = "1//refresh-token";
    task.Label = L"Work's \"label\"";
    task.LeftKind = LOCATION_LOCAL;
    task.RightKind = LOCATION_SFTP;
    task.Trigger = TRIGGER_SCHEDULED;
    task.CopyACL = true;
    task.EmptyFolders = false;
    task.LastRun = 1765400000;
    task.UseLog = true;
    task.MaxLogSize = 2048;
    task.RealTimeDelay = 15;
    task.LogPath = L"D:\\Logs";
    task.CmdBefore = L"\"C:\\Tools\\mount.exe\" /x";
    task.CmdAfter = L"cmd /c echo done";
    task.Schedule.Add(kEveryDay, SDurInter(-1, -1, -1, -1, 60));
    task.Schedule.Add(1, SDurInter(9, 17, 0, 30, 3600));
    // A second entry for the same day as the line above; the comparison goes by position, so the
    // order within a day counts too.
    task.Schedule.Add(1, SDurInter(20, 22, 15, 45, 900));
    task.Schedule.Add(5, SDurInter(0, 23, 0, 59, 86400));
    // U+1F600 takes two wchar_t units on Windows and four bytes in UTF-8, so a conversion that
    // works unit by unit would spoil it.
    task.Exceptions = {SException(L"*.tmp", false), SException(L".*\\.bak$", true),
                       SException(L"caf\u00e9 'quoted' \U0001F600", false)};
}

inline std::unique_ptr<SSyncTask> SampleSyncTask(const std::wstring& name)
{
    auto task = std::make_unique<SSyncTask>();
    FillCommonFields(*task, name);
    task->TaskKind = TASK_SYNC_ONE_WAY;
    task->DeleteType = kDeleteToRecycleBin;
    task->RuleNewerLeft = 1;
    task->RuleNewerRight = 1;
    task->RuleOnlyLeft = 1;
    // Differs from the three rules above, so that mixing it up with one of them shows.
    task->RuleOnlyRight = 4;
    task->MoveToOld = true;
    task->CompareCRC = true;
    task->VerifyCRC = true;
    task->TolerateTimeDiff = true;
    task->TimeTolerance = 3601;
    return task;
}

inline std::unique_ptr<SBackupTask> SampleBackupTask(const std::wstring& name)
{
    auto task = std::make_unique<SBackupTask>();
    FillCommonFields(*task, name);
    task->Trigger = TRIGGER_DRIVE_ARRIVAL;
    task->RightKind = LOCATION_ONEDRIVE;
    task->Compress = true;
    task->NewFolders = true;
    // With no days here, the schedule comparison passes only if the other task has none either.
    task->Schedule.Clear();
    task->Exceptions.pop_back();
    return task;
}

// Equal day counts and each expected day found in the other schedule mean the same set of days, so
// no search the other way is needed.
inline void ExpectSameSchedule(const CTimeLimitsInter& expected, const CTimeLimitsInter& actual)
{
    ASSERT_EQ(expected.Days().size(), actual.Days().size());
    for (const auto& day : expected.Days()) {
        auto found = actual.Days().find(day.first);
        ASSERT_NE(actual.Days().end(), found) << int(day.first);
        // Keeps the index below within both lists.
        ASSERT_EQ(day.second.size(), found->second.size()) << int(day.first);
        for (size_t i = 0; i < day.second.size(); ++i) {
            const SDurInter& a = day.second[i];
            const SDurInter& b = found->second[i];
            EXPECT_EQ(a.FromHour, b.FromHour);
            EXPECT_EQ(a.FromMinute, b.FromMinute);
            EXPECT_EQ(a.ToHour, b.ToHour);
            EXPECT_EQ(a.ToMinute, b.ToMinute);
            EXPECT_EQ(a.Interval, b.Interval);
        }
    }
}

// A failed EXPECT_ lets the remaining fields be checked as well. A failed ASSERT_ returns from the
// helper it stands in, not from the test that called it.
inline void ExpectSameTask(const STask& expected, const STask& actual)
{
    EXPECT_EQ(expected.Name, actual.Name);
    EXPECT_EQ(expected.LeftPath, actual.LeftPath);
    EXPECT_EQ(expected.RightPath, actual.RightPath);
    EXPECT_EQ(expected.LeftFolderId, actual.LeftFolderId);
    EXPECT_EQ(expected.RightFolderId, actual.RightFolderId);
    EXPECT_EQ(expected.LeftCred1, actual.LeftCred1);
    EXPECT_EQ(expected.LeftCred2, actual.LeftCred2);
    EXPECT_EQ(expected.RightCred1, actual.RightCred1);
    EXPECT_EQ(expected.RightCred2, actual.RightCred2);
    EXPECT_EQ(expected.Label, actual.Label);
    EXPECT_EQ(expected.LeftKind, actual.LeftKind);
    EXPECT_EQ(expected.RightKind, actual.RightKind);
    EXPECT_EQ(expected.TaskKind, actual.TaskKind);
    EXPECT_EQ(expected.Trigger, actual.Trigger);
    EXPECT_EQ(expected.CopyACL, actual.CopyACL);
    // The samples leave Id alone, so the expected task needs the stored task's id before this
    // call.
    EXPECT_EQ(expected.Id, actual.Id);
    EXPECT_EQ(expected.EmptyFolders, actual.EmptyFolders);
    EXPECT_EQ(expected.LastRun, actual.LastRun);
    EXPECT_EQ(expected.UseLog, actual.UseLog);
    EXPECT_EQ(expected.MaxLogSize, actual.MaxLogSize);
    EXPECT_EQ(expected.RealTimeDelay, actual.RealTimeDelay);
    EXPECT_EQ(expected.LogPath, actual.LogPath);
    EXPECT_EQ(expected.CmdBefore, actual.CmdBefore);
    EXPECT_EQ(expected.CmdAfter, actual.CmdAfter);
    EXPECT_EQ(expected.Exceptions, actual.Exceptions);
    ExpectSameSchedule(expected.Schedule, actual.Schedule);

    auto expectedSync = dynamic_cast<const SSyncTask*>(&expected);
    auto actualSync = dynamic_cast<const SSyncTask*>(&actual);
    // Passes when both are null or both are set, so testing one pointer is enough to use the two.
    // A sync task held against a backup task stops here.
    ASSERT_EQ(expectedSync != nullptr, actualSync != nullptr);
    if (expectedSync) {
        EXPECT_EQ(expectedSync->DeleteType, actualSync->DeleteType);
        EXPECT_EQ(expectedSync->RuleNewerLeft, actualSync->RuleNewerLeft);
        EXPECT_EQ(expectedSync->RuleNewerRight, actualSync->RuleNewerRight);
        EXPECT_EQ(expectedSync->RuleOnlyLeft, actualSync->RuleOnlyLeft);
        EXPECT_EQ(expectedSync->RuleOnlyRight, actualSync->RuleOnlyRight);
        EXPECT_EQ(expectedSync->MoveToOld, actualSync->MoveToOld);
        EXPECT_EQ(expectedSync->CompareCRC, actualSync->CompareCRC);
        EXPECT_EQ(expectedSync->VerifyCRC, actualSync->VerifyCRC);
        EXPECT_EQ(expectedSync->TolerateTimeDiff, actualSync->TolerateTimeDiff);
        EXPECT_EQ(expectedSync->TimeTolerance, actualSync->TimeTolerance);
    }
    auto expectedBackup = dynamic_cast<const SBackupTask*>(&expected);
    auto actualBackup = dynamic_cast<const SBackupTask*>(&actual);
    ASSERT_EQ(expectedBackup != nullptr, actualBackup != nullptr);
    if (expectedBackup) {
        EXPECT_EQ(expectedBackup->Compress, actualBackup->Compress);
        EXPECT_EQ(expectedBackup->NewFolders, actualBackup->NewFolders);
    }
}
