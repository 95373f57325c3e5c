// Every change to stored state: tasks with their option, exception and
// schedule rows, labels, settings, the language and the recent path lists.
#include <algorithm>

#include "LocationPassword.h"
#include "SettingsSchema.h"
#include "StorageTransaction.h"
#include "TaskStore.h"
#include "TextBuffer.h"

namespace {

// Exception patterns are stored in at most 4095 bytes: whole UTF-16 units,
// and never half of a surrogate pair.
const size_t kPatternBytes = 4096;

// Gives the number of UTF-16 units to store. With 2-byte units the limit is 4095 / 2 = 2047, so a
// pattern of 3000 units is cut to 2047, or to 2046 when unit 2047 is the first half of a pair. A
// pattern that fits is never shortened, even if it ends in a lone high surrogate.
size_t StoredPatternLength(const std::wstring& pattern)
{
    size_t units = std::min(pattern.size(), (kPatternBytes - 1) / sizeof(wchar_t));
    if (units < pattern.size() && units > 0 && IS_HIGH_SURROGATE(pattern[units - 1])) --units;
    return units;
}

// Update of one row, or its insert when there is none yet.
int UpdateOrInsert(CStorage& storage, const wchar_t* table, const ColumnList& set, const ColumnList& where)
{
    // The where columns also become columns of the inserted row, so they must be plain column
    // names with the values the new row is to carry, not comparisons such as "j,>". An error other
    // than a missing row is returned without trying the insert.
    int rc = storage.Update(table, &set, &where);
    if (rc != kStorageNoRow) return rc;
    ColumnList row(where);
    row.insert(row.end(), set.begin(), set.end());
    return storage.Insert(table, &row);
}

}  // namespace

bool CTaskStore::InsertTask(STask& task, bool callerHasTransaction)
{
    MoveLocationPasswords(task);
    CXSectionLock lock(m_lock);
    // Declared after the lock, so it is destroyed before the lock is released, on the early
    // returns too.
    CStorageTransaction transaction(m_storage, callerHasTransaction);
    if (!StartWrite(transaction)) return false;
    // Kept because task.Id is overwritten before the dependent rows are written; a failure there
    // must not leave the task with the id of an insert that was never committed.
    const int64_t previousId = task.Id;
    ColumnList row = TaskRowColumnsWithout(task, {L"j"});
    if (m_storage.Insert(SettingsTables::kTasks, &row) != kStorageOk) return false;
    // The row was inserted without its key column j, so the id is read back here. It has to be in
    // task.Id before the three Save calls, which use it as the owner key of their rows.
    m_storage.LastInsertId(&task.Id);
    if (SaveOptions(task, false) && SaveExceptions(task, false) && SaveSchedule(task, false) && transaction.Commit())
        return true;
    task.Id = previousId;
    return false;
}

// Rewrites the task's own row first and touches the dependent rows only if that row exists, so a
// task that isn't stored gains no options, exceptions or schedule. Options are updated in place,
// while exceptions and schedule are deleted and written anew.
bool CTaskStore::UpdateTask(STask& task)
{
    MoveLocationPasswords(task);
    CXSectionLock lock(m_lock);
    CStorageTransaction transaction(m_storage, false);
    if (!StartWrite(transaction)) return false;
    ColumnList set = TaskRowColumnsWithout(task, {L"j", L"o"});  // the last-run time is the run's
    ColumnList where{{L"j", kColumnInt64, &task.Id}};
    int rc = m_storage.Update(SettingsTables::kTasks, &set, &where);
    if (rc == kStorageNoRow) return true;  // not stored: nothing to write
    return rc == kStorageOk && SaveOptions(task, true) && SaveExceptions(task, true) && SaveSchedule(task, true) &&
           transaction.Commit();
}

// Removes the task from both the storage and the list in memory. The list entry goes whatever the
// storage answered; the result tells whether the rows were deleted and committed as well.
bool CTaskStore::DeleteTask(size_t position)
{
    CXSectionLock lock(m_lock);
    if (position >= Tasks.size()) return false;
    STask& task = *Tasks[position];
    bool deleted = true;
    if (m_storage.IsOpen()) {  // without a file there are no rows to delete
        CStorageTransaction transaction(m_storage, false);
        deleted = StartWrite(transaction);
        // Each table paired with its column that holds the task's id: the key j in the task table,
        // the owner column in the others.
        const std::pair<const wchar_t*, const wchar_t*> rows[] = {{SettingsTables::kTasks, L"j"},
                                                                  {SettingsTables::kIntOptions, L"p"},
                                                                  {SettingsTables::kTextOptions, L"p"},
                                                                  {SettingsTables::kExceptions, L"r"},
                                                                  {SettingsTables::kSchedule, L"p"}};
        for (const auto& table : rows) {
            ColumnList where{{table.second, kColumnInt64, &task.Id}};
            // After the first failure the && skips the remaining deletes, and the commit below as
            // well.
            deleted = deleted && m_storage.Delete(table.first, &where) == kStorageOk;
        }
        deleted = deleted && transaction.Commit();
    }
    // Must come after the deletes, which read the id through the reference into this entry. Later
    // tasks move down one position, so positions a caller noted earlier no longer fit.
    Tasks.erase(Tasks.begin() + position);
    return deleted;
}

bool CTaskStore::SaveAfterRun(STask& task)
{
    // Runs on worker threads; the lock keeps them and the user-interface
    // thread apart from before the transaction begins until after it ends.
    CXSectionLock lock(m_lock);
    MoveLocationPasswords(task);
    CStorageTransaction transaction(m_storage, false);
    if (!StartWrite(transaction)) return false;
    // Unlike UpdateTask, this leaves column o in the set, so the last-run time is written here.
    ColumnList set = TaskRowColumnsWithout(task, {L"j"});
    ColumnList where{{L"j", kColumnInt64, &task.Id}};
    // A missing row counts as failure here. Going on would let UpdateOrInsert below create a
    // Trigger option for a task that has no row.
    if (m_storage.Update(SettingsTables::kTasks, &set, &where) != kStorageOk) return false;

    // Only the low byte is kept, with its sign: a low byte of 0xFF is stored as -1. The column
    // list takes the address of this local, so it must outlive the storage call.
    int32_t trigger = int8_t(task.Trigger);
    ColumnList value{{L"q", kColumnInt32, &trigger}};
    ColumnList option{{L"p", kColumnInt64, &task.Id}, {L"k", kColumnWideChars, L"Trigger"}};
    return UpdateOrInsert(m_storage, SettingsTables::kIntOptions, value, option) == kStorageOk && transaction.Commit();
}

// Writes one row per option, keyed by task id and option name, into the table the option itself
// names. With update set, an option that has no row yet is inserted; without it every option is
// inserted directly, which suits a task just created. Callers hold the lock and the transaction,
// and must not commit when this returns false.
bool CTaskStore::SaveOptions(STask& task, bool update)
{
    for (const STaskOption& option : TaskOptions(task)) {
        int32_t number = option.StoredValue();
        // Text is bound through the option's own field, a number through the local copy above.
        ColumnList value{option.IsText() ? SColumn(L"q", kColumnWideString, option.field)
                                         : SColumn(L"q", kColumnInt32, &number)};
        ColumnList key{{L"p", kColumnInt64, &task.Id}, {L"k", kColumnWideChars, option.name}};
        int rc;
        if (update) {
            rc = UpdateOrInsert(m_storage, option.Table(), value, key);
        } else {
            ColumnList row(key);
            row.insert(row.end(), value.begin(), value.end());
            rc = m_storage.Insert(option.Table(), &row);
        }
        if (rc != kStorageOk) return false;
    }
    return true;
}

// Exceptions have no key of their own to update by, so a stored task's old rows are deleted first
// and the current list is inserted; removed exceptions vanish that way.
bool CTaskStore::SaveExceptions(STask& task, bool deleteOld)
{
    ColumnList owner{{L"r", kColumnInt64, &task.Id}};
    if (deleteOld && m_storage.Delete(SettingsTables::kExceptions, &owner) != kStorageOk) return false;
    STextBufferA pattern(kPatternBytes);
    for (SException& exception : task.Exceptions) {
        // The length is passed in bytes: at most 2047 * 2 = 4094, which fits the buffer's 4095, so
        // Assign never cuts inside a unit. Assign also clears the previous pattern, which lets one
        // buffer serve the whole loop.
        pattern.Assign(reinterpret_cast<const char*>(exception.Pattern.data()),
                       uint32_t(StoredPatternLength(exception.Pattern) * sizeof(wchar_t)));
        ColumnList row{{L"r", kColumnInt64, &task.Id}, {L"q", kColumnBlob, &pattern}, {L"s", kColumnBool, &exception.IsRegex}};
        if (m_storage.InsertBlobs(SettingsTables::kExceptions, &row) != kStorageOk) return false;
    }
    return true;
}

// Replaces the rows like SaveExceptions, one row per time window. A day without windows leaves no
// row at all.
bool CTaskStore::SaveSchedule(STask& task, bool deleteOld)
{
    ColumnList owner{{L"p", kColumnInt64, &task.Id}};
    if (deleteOld && m_storage.Delete(SettingsTables::kSchedule, &owner) != kStorageOk) return false;
    for (auto& day : task.Schedule.Days()) {  // ascending day keys, every day (-1) first
        int8_t key = day.first;
        for (SDurInter& window : day.second) {
            ColumnList row{{L"p", kColumnInt64, &task.Id},          {L"t", kColumnInt8, &key},
                           {L"u", kColumnInt8, &window.FromHour},   {L"w", kColumnInt8, &window.FromMinute},
                           {L"v", kColumnInt8, &window.ToHour},     {L"x", kColumnInt8, &window.ToMinute},
                           {L"y", kColumnInt32, &window.Interval}};
            if (m_storage.Insert(SettingsTables::kSchedule, &row) != kStorageOk) return false;
        }
    }
    return true;
}

// Takes neither lock nor transaction; SaveFields and SaveLanguage do that around it. The type must
// describe what value points to, as the pointer itself carries no type.
bool CTaskStore::SetSetting(const wchar_t* key, const void* value, int32_t type)
{
    ColumnList set{{L"aq", type, value}};
    ColumnList where{{L"z", kColumnWideChars, key}};
    return UpdateOrInsert(m_storage, SettingsTables::kSettings, set, where) == kStorageOk;
}

bool CTaskStore::SaveFields(const std::vector<SSettingField>& fields, bool callerHasTransaction)
{
    CXSectionLock lock(m_lock);
    CStorageTransaction transaction(m_storage, callerHasTransaction);
    if (!StartWrite(transaction)) return false;
    // The first setting that fails ends the call before the commit, so the fields are meant to be
    // stored together or not at all.
    for (const SSettingField& setting : fields)
        if (!SetSetting(setting.key, setting.field, setting.type)) return false;
    return transaction.Commit();
}

bool CTaskStore::SaveSettings(bool callerHasTransaction) { return SaveFields(SettingFields(), callerHasTransaction); }

bool CTaskStore::SaveWindowState() { return SaveFields(WindowStateFields(), false); }

bool CTaskStore::SaveLanguage(int32_t languageId)
{
    CXSectionLock lock(m_lock);
    // Set before the write, so the new language stays in memory even when storing it fails.
    Lang = languageId;
    CStorageTransaction transaction(m_storage, false);
    return StartWrite(transaction) && SetSetting(L"Lang", &Lang, kColumnInt32) && transaction.Commit();
}

bool CTaskStore::SaveRecentLists()
{
    CXSectionLock lock(m_lock);
    CStorageTransaction transaction(m_storage, false);
    if (!StartWrite(transaction)) return false;
    // All four lists share one transaction, and a failure in one returns before the commit.
    const std::pair<const wchar_t*, std::vector<std::wstring>*> lists[] = {
        {SettingsTables::kRecentLeft, &RecentLeft},
        {SettingsTables::kRecentRight, &RecentRight},
        {SettingsTables::kRecentBackup1, &RecentBackup1},
        {SettingsTables::kRecentBackup2, &RecentBackup2}};
    for (const auto& list : lists) {
        // Row j holds entry j (from 1), so the load reads them back in order.
        int64_t position = 0;
        for (std::wstring& path : *list.second) {
            ++position;
            ColumnList set{{L"k", kColumnWideString, &path}};
            ColumnList where{{L"j", kColumnInt64, &position}};
            if (UpdateOrInsert(m_storage, list.first, set, where) != kStorageOk) return false;
        }
        // Position now equals the number of entries, so this drops rows left from a longer list:
        // with 7 entries where 10 were stored, rows 1 to 7 are overwritten and 8 to 10 deleted.
        // For an empty list it is 0, and every row from 1 on goes.
        ColumnList beyond{{L"j,>", kColumnInt64, &position}};
        if (m_storage.Delete(list.first, &beyond) != kStorageOk) return false;
    }
    return transaction.Commit();
}

// A plain insert, with no attempt to update a row of the same name first.
bool CTaskStore::AddLabel(const std::wstring& name, int32_t position)
{
    CXSectionLock lock(m_lock);
    CStorageTransaction transaction(m_storage, false);
    ColumnList row{{L"k", kColumnWideString, &name}, {L"aq", kColumnInt32, &position}};
    return StartWrite(transaction) && m_storage.Insert(SettingsTables::kLabels, &row) == kStorageOk &&
           transaction.Commit();
}

// Finds the label by name; the positions stored for the other labels are not renumbered.
bool CTaskStore::DeleteLabel(const std::wstring& name)
{
    CXSectionLock lock(m_lock);
    CStorageTransaction transaction(m_storage, false);
    ColumnList where{{L"k", kColumnWideString, &name}};
    return StartWrite(transaction) && m_storage.Delete(SettingsTables::kLabels, &where) == kStorageOk &&
           transaction.Commit();
}
