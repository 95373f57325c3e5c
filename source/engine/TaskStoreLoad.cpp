// Loading the settings database at start-up, and rebuilding a task table of
// an older layout.
#include <map>
#include <utility>

#include "LocationPassword.h"
#include "SettingsSchema.h"
#include "StorageTransaction.h"
#include "TaskStore.h"

namespace {

// Reads every row of a select into `read`, calling onRow after each. True when
// the rows simply ran out; false when reading failed.
template <typename OnRow>
bool ForEachRow(CStorage& storage, const wchar_t* table, ColumnList& read, const ColumnList* where, OnRow onRow)
{
    for (size_t i = 0; i < read.size(); ++i) read[i].index = int32_t(i);
    int rc = storage.SelectFirst(table, &read, where);
    while (rc == kStorageOk) {
        onRow();
        rc = storage.SelectNext(&read);
    }
    storage.FinalizeStatement();
    return rc == kStorageNoRow;
}

// The records by id: the rows of a task hang on its id.
using TasksById = std::map<int64_t, std::vector<STask*>>;

TasksById IndexTasks(const std::vector<std::unique_ptr<STask>>& tasks)
{
    TasksById byId;
    for (const auto& task : tasks) byId[task->Id].push_back(task.get());
    return byId;
}

// The first row of each task id and option name, as a lookup by task and
// name would find it; a null text keeps the option's default.
struct SOptionValue {
    int32_t number = 0;
    std::wstring text;
    bool isNull = false;
};
using OptionRows = std::map<std::pair<int64_t, std::wstring>, SOptionValue>;

bool ReadOptionRows(CStorage& storage, const wchar_t* table, bool text, OptionRows& rows)
{
    int64_t id = 0;
    std::wstring name;
    SOptionValue value;
    ColumnList read{{L"p", kColumnInt64, &id}, {L"k", kColumnWideString, &name}};
    if (text) {
        read.emplace_back(L"q", kColumnWideString, &value.text);
        read.emplace_back(L"q IS NULL", kColumnBool, &value.isNull);
    } else {
        read.emplace_back(L"q", kColumnInt32, &value.number);
    }
    return ForEachRow(storage, table, read, nullptr, [&] {
        rows.emplace(std::make_pair(id, name), value);
        name.clear();
        value = SOptionValue();
    });
}

}  // namespace

bool CTaskStore::Load(std::vector<std::wstring>& labels)
{
    CXSectionLock lock(m_lock);
    FreeTasks();
    if (!m_storage.IsOpen()) {
        switch (PrepareFile()) {
        case EFileState::kMissing: return true;  // the first write creates the file
        case EFileState::kFailed: return false;  // the system's error is set
        case EFileState::kPresent: break;
        }
        if (m_storage.Open(m_path.c_str()) != kStorageOk) {
            SetLastError(m_storage.LastSystemError());
            return false;
        }
    }
    if (LoadContents(labels)) return true;

    // A table that cannot be read is an error, never an empty table: the
    // caller must not go on and write defaults over the user's file.
    DWORD error = m_storage.LastSystemError();
    m_storage.FinalizeStatement();
    FreeTasks();
    SetLastError(error != ERROR_SUCCESS ? error : ERROR_INVALID_DATA);
    return false;
}

CTaskStore::EFileState CTaskStore::PrepareFile()
{
    if (GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            // Make sure the file could be created, but leave none behind.
            HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) return EFileState::kFailed;
            CloseHandle(file);
            DeleteFileW(m_path.c_str());
            return EFileState::kMissing;
        }
    }
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return EFileState::kFailed;
    LARGE_INTEGER size{};
    bool empty = GetFileSizeEx(file, &size) && size.QuadPart == 0;
    CloseHandle(file);
    if (empty) DeleteFileW(m_path.c_str());  // SQLite makes a fresh database in its place
    return EFileState::kPresent;
}

bool CTaskStore::LoadContents(std::vector<std::wstring>& labels)
{
    if (!ReadTableNames() || !LoadSettings() || !LoadRecentLists()) return false;

    bool oldLayout = false;
    m_storage.TakeClearProtectedRead();
    if (!LoadTasks(oldLayout)) return false;
    bool clearCredentials = m_storage.TakeClearProtectedRead();
    // An older file may hold passwords in its paths: they move to the
    // credentials and are sealed now.
    for (auto& task : Tasks)
        if (MoveLocationPasswords(*task))
            clearCredentials = true;
    if (!LoadOptions() || !LoadSchedules() || !LoadExceptions()) return false;

    std::vector<std::wstring> stored;
    if (!LoadLabels(stored)) return false;
    if (oldLayout && !RebuildDatabase(stored)) return false;
    if (clearCredentials) SealClearCredentials();
    if (m_recentPasswordsDropped && SaveRecentLists()) m_recentPasswordsDropped = false;
    labels.insert(labels.end(), stored.begin(), stored.end());
    return true;
}

// A table that is missing (a file of an older program, or a fresh one) keeps
// the defaults of what it would hold; this tells missing from unreadable.
bool CTaskStore::ReadTableNames()
{
    m_tables.clear();
    std::wstring name;
    ColumnList read{{L"name", kColumnWideString, &name}};
    ColumnList where{{L"type", kColumnWideChars, L"table"}};
    return ForEachRow(m_storage, L"sqlite_master", read, &where, [&] { m_tables.insert(name); });
}

bool CTaskStore::LoadSettings()
{
    if (!HasTable(SettingsTables::kSettings)) return true;
    std::vector<SSettingField> settings = SettingFields();
    for (const SSettingField& setting : WindowStateFields()) settings.push_back(setting);
    for (const SSettingField& setting : settings) {
        ColumnList read{{L"aq", setting.type, setting.field}};
        read[0].index = 0;
        ColumnList where{{L"z", kColumnWideChars, setting.key}};
        int rc = m_storage.SelectFirst(SettingsTables::kSettings, &read, &where);
        m_storage.FinalizeStatement();
        if (rc != kStorageOk && rc != kStorageNoRow) return false;
    }
    return true;
}

bool CTaskStore::LoadRecentLists()
{
    m_recentPasswordsDropped = false;
    const std::pair<const wchar_t*, std::vector<std::wstring>*> lists[] = {
        {SettingsTables::kRecentLeft, &RecentLeft},
        {SettingsTables::kRecentRight, &RecentRight},
        {SettingsTables::kRecentBackup1, &RecentBackup1},
        {SettingsTables::kRecentBackup2, &RecentBackup2}};
    for (const auto& list : lists) {
        list.second->clear();
        if (!HasTable(list.first)) continue;
        std::wstring path;
        ColumnList read{{L"k", kColumnWideString, &path}};
        // A password an older program kept in an entry is dropped from it.
        auto add = [&] {
            list.second->push_back(WithoutLocationPassword(path));
            m_recentPasswordsDropped |= list.second->back() != path;
        };
        if (!ForEachRow(m_storage, list.first, read, nullptr, add)) return false;
    }
    return true;
}

bool CTaskStore::LoadTasks(bool& oldLayout)
{
    if (!HasTable(SettingsTables::kTasks)) return true;
    STask scratch;
    ColumnList read = TaskRowColumns(scratch);
    int rc = m_storage.SelectFirst(SettingsTables::kTasks, &read, nullptr);
    if (rc == kStorageCannotCompile) {
        // A task table of an older layout has only the first six columns.
        read.erase(read.begin() + 6, read.end());
        rc = m_storage.SelectFirst(SettingsTables::kTasks, &read, nullptr);
        if (rc != kStorageOk && rc != kStorageNoRow) return false;
        oldLayout = true;
    }
    while (rc == kStorageOk) {
        std::unique_ptr<STask> record;
        if (scratch.IsBackup())
            record = std::make_unique<SBackupTask>();
        else
            record = std::make_unique<SSyncTask>();
        static_cast<STask&>(*record) = scratch;  // the base part, stored kind included
        Tasks.push_back(std::move(record));
        scratch = STask();
        rc = m_storage.SelectNext(&read);
    }
    m_storage.FinalizeStatement();
    return rc == kStorageNoRow;
}

bool CTaskStore::LoadOptions()
{
    OptionRows numbers, texts;
    if (HasTable(SettingsTables::kIntOptions) &&
        !ReadOptionRows(m_storage, SettingsTables::kIntOptions, false, numbers))
        return false;
    if (HasTable(SettingsTables::kTextOptions) && !ReadOptionRows(m_storage, SettingsTables::kTextOptions, true, texts))
        return false;
    for (auto& task : Tasks) {
        for (const STaskOption& option : TaskOptions(*task)) {
            const OptionRows& rows = option.IsText() ? texts : numbers;
            auto row = rows.find(std::make_pair(task->Id, std::wstring(option.name)));
            // An option the file does not have yet keeps its default.
            if (row == rows.end()) continue;
            if (!option.IsText())
                option.TakeStoredValue(row->second.number);
            else if (!row->second.isNull)
                *static_cast<std::wstring*>(option.field) = row->second.text;
        }
    }
    return true;
}

bool CTaskStore::LoadSchedules()
{
    if (!HasTable(SettingsTables::kSchedule)) return true;
    const TasksById byId = IndexTasks(Tasks);
    int64_t id = 0;
    int8_t day = 0, fromHour = 0, fromMinute = 0, toHour = 0, toMinute = 0;
    int32_t interval = 0;
    ColumnList read{{L"p", kColumnInt64, &id},        {L"t", kColumnInt8, &day},
                    {L"u", kColumnInt8, &fromHour},   {L"w", kColumnInt8, &fromMinute},
                    {L"v", kColumnInt8, &toHour},     {L"x", kColumnInt8, &toMinute},
                    {L"y", kColumnInt32, &interval}};
    return ForEachRow(m_storage, SettingsTables::kSchedule, read, nullptr, [&] {
        auto tasks = byId.find(id);
        if (tasks == byId.end()) return;
        for (STask* task : tasks->second)
            task->Schedule.Add(day, SDurInter(fromHour, toHour, fromMinute, toMinute, interval));
    });
}

bool CTaskStore::LoadExceptions()
{
    for (auto& task : Tasks) task->Exceptions.clear();
    if (!HasTable(SettingsTables::kExceptions)) return true;
    const TasksById byId = IndexTasks(Tasks);
    int64_t id = 0;
    std::wstring pattern;  // the blob's bytes are the pattern's UTF-16 code units
    bool isRegex = false;
    ColumnList read{{L"r", kColumnInt64, &id}, {L"q", kColumnWideString, &pattern}, {L"s", kColumnBool, &isRegex}};
    return ForEachRow(m_storage, SettingsTables::kExceptions, read, nullptr, [&] {
        auto tasks = byId.find(id);
        if (tasks != byId.end())
            for (STask* task : tasks->second) task->Exceptions.emplace_back(pattern, isRegex);
        pattern.clear();
    });
}

bool CTaskStore::LoadLabels(std::vector<std::wstring>& labels)
{
    if (!HasTable(SettingsTables::kLabels)) return true;
    std::wstring name;
    int32_t position = 0;  // read, not kept: labels come in row order
    ColumnList read{{L"k", kColumnWideString, &name}, {L"aq", kColumnInt32, &position}};
    return ForEachRow(m_storage, SettingsTables::kLabels, read, nullptr, [&] { labels.push_back(name); });
}

// Rewrites the task table (and the rows that hang on task ids) from the
// records in memory, in one transaction: the tasks get new ids, rows of the
// old ids are not left behind, and a failure leaves the file as it was.
bool CTaskStore::RebuildDatabase(const std::vector<std::wstring>& labels)
{
    CXSectionLock lock(m_lock);
    if (!OpenDatabase()) return false;
    std::vector<int64_t> oldIds;
    for (auto& task : Tasks) oldIds.push_back(task->Id);

    bool rebuilt = [&] {
        CStorageTransaction transaction(m_storage, false);
        if (!transaction.Begin()) return false;
        CreateSchema();  // every table exists, so each can be dropped
        for (const wchar_t* table : {SettingsTables::kTasks, SettingsTables::kIntOptions, SettingsTables::kTextOptions,
                                     SettingsTables::kExceptions, SettingsTables::kSchedule, SettingsTables::kLabels})
            if (m_storage.DropTable(table) != kStorageOk) return false;
        CreateSchema();
        if (!SaveSettings(true)) return false;
        for (auto& task : Tasks)
            if (!InsertTask(*task, true)) return false;
        for (size_t i = 0; i < labels.size(); ++i) {
            int32_t position = int32_t(i);
            ColumnList row{{L"k", kColumnWideString, &labels[i]}, {L"aq", kColumnInt32, &position}};
            if (m_storage.Insert(SettingsTables::kLabels, &row) != kStorageOk) return false;
        }
        return transaction.Commit();
    }();
    if (!rebuilt)
        for (size_t i = 0; i < Tasks.size(); ++i) Tasks[i]->Id = oldIds[i];
    return rebuilt;
}

// Credentials that an older program stored in the clear (or in a path) are
// sealed now, not only when their task is next saved, and the paths are
// written without passwords. A failure leaves them as they were.
void CTaskStore::SealClearCredentials()
{
    CStorageTransaction transaction(m_storage, false);
    if (!transaction.Begin()) return;
    for (auto& task : Tasks) {
        ColumnList set = TaskRowColumnsOnly(*task, {L"l", L"m", L"t1l", L"t2l", L"t1r", L"t2r"});
        ColumnList where{{L"j", kColumnInt64, &task->Id}};
        int rc = m_storage.Update(SettingsTables::kTasks, &set, &where);
        if (rc != kStorageOk && rc != kStorageNoRow) return;
    }
    transaction.Commit();
}
