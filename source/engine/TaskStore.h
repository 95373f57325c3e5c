// The task repository: owns the task records and keeps them, the program
// settings, the recent path lists and the labels in the settings database
// "settings.dat" beside the executable.
//
// Every operation holds the repository lock for its whole run, so the
// user-interface thread and the workers' SaveAfterRun never use the one
// connection at the same time. Every writer runs in one transaction and
// reports whether it was stored: a failed write leaves the file as it was.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CriticalSection.h"
#include "StorageSQLite.h"
#include "TaskRecords.h"

class CStorageTransaction;

class CTaskStore {
public:
    // The settings file beside the executable; tests pass another path.
    explicit CTaskStore(std::wstring settingsPath = DefaultSettingsPath());
    ~CTaskStore();
    CTaskStore(const CTaskStore&) = delete;
    CTaskStore& operator=(const CTaskStore&) = delete;

    // The folder of the executable followed by "settings.dat"; the bare name
    // when the executable's path cannot be obtained.
    static std::wstring DefaultSettingsPath();

    // Loads tasks, settings, recent lists and appends the label names to
    // `labels`. No file: true with the defaults, and no file is made until
    // the first write. False (with the system's last error set) when the file
    // can neither be opened nor created, or when a table cannot be read
    // (locked, damaged): nothing is written to the file then.
    bool Load(std::vector<std::wstring>& labels);

    // True when the database is open afterwards.
    bool OpenDatabase();
    // Adds the tables that are missing; existing tables stay as they are.
    void CreateSchema();
    void FreeTasks();

    // Stores a new task and gives it its Id. With callerHasTransaction the
    // caller begins, commits or rolls back.
    bool InsertTask(STask& task, bool callerHasTransaction = false);
    // Rewrites a stored task (its last-run time excepted). True also when the
    // task has no row (nothing is written then).
    bool UpdateTask(STask& task);
    // Removes the task at `position` from the file and from Tasks; false when
    // the position is outside Tasks or its rows could not be deleted.
    bool DeleteTask(size_t position);
    // Called on a task's worker thread when a run starts: stores the task row
    // (last-run time and credentials included) and its trigger.
    bool SaveAfterRun(STask& task);
    bool SaveSettings(bool callerHasTransaction = false);
    bool SaveLanguage(int32_t languageId);
    // Stores the main window's state (the Window* settings) only.
    bool SaveWindowState();
    // Stores the four recent lists; rows beyond a list's length are removed.
    bool SaveRecentLists();
    bool AddLabel(const std::wstring& name, int32_t position);
    // Deletes every label row of that name.
    bool DeleteLabel(const std::wstring& name);

    const std::wstring& SettingsPath() const { return m_path; }

private:
    enum class EFileState { kMissing, kPresent, kFailed };
    EFileState PrepareFile();
    bool LoadContents(std::vector<std::wstring>& labels);
    bool ReadTableNames();
    bool LoadSettings();
    bool LoadRecentLists();
    bool LoadTasks(bool& oldLayout);
    // Each reads its table once for every task: a query per task made a
    // start with many tasks wait on thousands of statements.
    bool LoadOptions();
    bool LoadSchedules();
    bool LoadExceptions();
    bool LoadLabels(std::vector<std::wstring>& labels);
    bool RebuildDatabase(const std::vector<std::wstring>& labels);
    void SealClearCredentials();
    bool HasTable(const wchar_t* table) const { return m_tables.count(table) != 0; }

    // A setting of table e and the member that holds it.
    struct SSettingField {
        const wchar_t* key;
        void* field;
        int32_t type;
    };
    std::vector<SSettingField> SettingFields();
    // The main window's state: kept in the same table, written on its own.
    std::vector<SSettingField> WindowStateFields();

    bool StartWrite(CStorageTransaction& transaction);
    bool SaveOptions(STask& task, bool update);
    bool SaveExceptions(STask& task, bool deleteOld);
    bool SaveSchedule(STask& task, bool deleteOld);
    bool SetSetting(const wchar_t* key, const void* value, int32_t type);
    bool SaveFields(const std::vector<SSettingField>& fields, bool callerHasTransaction);

    CXCriticalSection m_lock;
    CStorageSQLite m_storage;
    std::wstring m_path;
    std::set<std::wstring> m_tables;  // tables found by the load
    bool m_recentPasswordsDropped = false;  // the loaded recent lists differ from the file

public:
    // Settings (keys of table e): their meaning is the user interface's.
    bool AutoStart = false;
    bool TrayIcon = true;
    bool MinToTray = true;
    bool ShowBalloon = true;
    bool Clock24h = false;
    int32_t Disp = 32821;
    int32_t Lang = 0;
    // The main window as it was left: its normal place (a width of 0: never
    // stored), whether it was maximized, the log pane's height in the tabs
    // (0: their own) and the page that was current (-1: none).
    int32_t WindowLeft = 0;
    int32_t WindowTop = 0;
    int32_t WindowWidth = 0;
    int32_t WindowHeight = 0;
    bool WindowMaximized = false;
    int32_t WindowLogHeight = 0;
    int32_t WindowActivePage = -1;

    // An SBackupTask for task kind 3, an SSyncTask otherwise.
    std::vector<std::unique_ptr<STask>> Tasks;

    // Recently used paths, in order (tables f, g, h and i).
    std::vector<std::wstring> RecentLeft;
    std::vector<std::wstring> RecentRight;
    std::vector<std::wstring> RecentBackup1;
    std::vector<std::wstring> RecentBackup2;
};
