// The records that describe a task: what every task has (STask), and the
// options of a synchronization task (SSyncTask) or a backup task
// (SBackupTask). Records are plain values: copying one copies everything,
// schedule and exception list included, and shares nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScheduleWindows.h"

// One exception of a task: a plain text (matched as a lower-cased substring
// of an item's full path) or a regular expression.
struct SException {
    std::wstring Pattern;
    bool IsRegex = false;

    SException() = default;
    SException(const std::wstring& pattern, bool isRegex) : Pattern(pattern), IsRegex(isRegex) {}
    bool operator==(const SException& other) const { return Pattern == other.Pattern && IsRegex == other.IsRegex; }
};

// Location kinds of a task side.
enum ELocationKind : uint8_t {
    LOCATION_LOCAL = 0,
    LOCATION_SFTP = 1,
    LOCATION_FTP = 2,
    LOCATION_GDRIVE = 3,
    LOCATION_DROPBOX = 4,
    LOCATION_ONEDRIVE = 5,
};

// Task kinds. Kind 2 ("custom") runs as a sync task.
enum ETaskKind : uint8_t {
    TASK_SYNC_TWO_WAY = 0,
    TASK_SYNC_ONE_WAY = 1,
    TASK_SYNC_CUSTOM = 2,
    TASK_BACKUP = 3,
};

// What starts a task besides the user.
enum ETrigger : uint8_t {
    TRIGGER_MANUAL = 0,
    TRIGGER_REAL_TIME = 1,
    TRIGGER_SCHEDULED = 2,
    TRIGGER_DRIVE_ARRIVAL = 3,
};

struct STask {
    std::wstring Name;
    std::wstring LeftPath;   // local path or a remote location with its kind prefix
    std::wstring RightPath;  // a backup task keeps its destination folders here
    std::wstring LeftFolderId;
    std::wstring RightFolderId;
    std::string LeftCred1;
    std::string LeftCred2;
    std::string RightCred1;
    std::string RightCred2;
    std::wstring Label;
    uint8_t LeftKind = LOCATION_LOCAL;
    uint8_t RightKind = LOCATION_LOCAL;
    uint8_t TaskKind = TASK_SYNC_TWO_WAY;  // set by the derived record
    uint8_t Trigger = TRIGGER_MANUAL;
    bool CopyACL = false;
    int64_t Id = 0;  // row id in the settings database, 0 until stored
    bool EmptyFolders = true;
    int64_t LastRun = 0;  // seconds since 1970-01-01 UTC
    bool UseLog = false;
    int32_t MaxLogSize = 100;  // KB
    int32_t RealTimeDelay = 0;
    std::wstring LogPath;
    std::wstring CmdBefore;
    std::wstring CmdAfter;
    CTimeLimitsInter Schedule;
    std::vector<SException> Exceptions;  // in the order the user entered them

    STask() = default;
    virtual ~STask() = default;
    STask(const STask&) = default;
    STask& operator=(const STask&) = default;

    // A whole copy of the record with its own derived type.
    virtual std::unique_ptr<STask> Clone() const;

    bool IsBackup() const { return TaskKind == TASK_BACKUP; }
    // Kinds 0, 1 and 2 run as sync tasks.
    bool IsSync() const { return TaskKind != TASK_BACKUP; }
};

// Values of SSyncTask::DeleteType: 0 none, 1 recycle bin, any other final.
const uint8_t kDeleteNone = 0;
const uint8_t kDeleteToRecycleBin = 1;
const uint8_t kDeleteFinally = 2;

struct SSyncTask : STask {
    uint8_t DeleteType = kDeleteNone;
    // Rule values are item actions: 0 nothing, 1 copy to the right,
    // 2 copy to the left, 3 delete on the left, 4 delete on the right.
    uint8_t RuleNewerLeft = 1;
    uint8_t RuleNewerRight = 2;
    uint8_t RuleOnlyLeft = 1;
    uint8_t RuleOnlyRight = 2;
    bool MoveToOld = false;  // move a replaced file into "~fr_old" first
    bool CompareCRC = false;
    bool VerifyCRC = false;
    bool TolerateTimeDiff = false;
    int32_t TimeTolerance = 0;  // seconds

    SSyncTask() { TaskKind = TASK_SYNC_TWO_WAY; }
    std::unique_ptr<STask> Clone() const override;
};

struct SBackupTask : STask {
    bool Compress = false;    // back up into ZIP archives
    bool NewFolders = false;  // a new time-stamped folder or archive per run

    SBackupTask() { TaskKind = TASK_BACKUP; }
    std::unique_ptr<STask> Clone() const override;
};
