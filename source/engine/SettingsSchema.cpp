/*
 * Describes the settings tables and ties a task record to its stored form. A task is spread over
 * one row of the task table, whose columns point at the record's fields, and one option row per
 * setting, each pairing a name with a pointer to a field. The same lists thus serve both
 * directions: values are taken from the record or put into it through those pointers. The record
 * must therefore outlive the lists made from it.
 */
#include "SettingsSchema.h"

#include <algorithm>
#include <cwchar>

#include "SqlText.h"

// Built on the first call and shared by all later ones, so the reference stays valid until the
// program ends.
const std::vector<STableLayout>& SettingsLayout()
{
    using namespace SettingsTables;
    static const ColumnList recentList{{L"j,key,auto", kColumnInt64}, {L"k", kColumnWideString}};
    // The columns of the first table repeat those in TaskRowColumns, in the same order and with
    // the same types; a column added to one belongs in the other too.
    static const std::vector<STableLayout> layout{
        {kTasks,
         {{L"j,key,auto", kColumnInt64}, {L"k", kColumnWideString}, {L"l", kColumnWideString},
          {L"m", kColumnWideString}, {L"n", kColumnInt8}, {L"o", kColumnInt64}, {L"ptl", kColumnInt8},
          {L"ptr", kColumnInt8}, {L"t1l", kColumnProtectedUtf8}, {L"t2l", kColumnProtectedUtf8},
          {L"t1r", kColumnProtectedUtf8}, {L"t2r", kColumnProtectedUtf8}, {L"fidl", kColumnWideString},
          {L"fidr", kColumnWideString}, {L"lbl", kColumnWideString}}},
        {kIntOptions,
         {{L"j,key,auto", kColumnInt64}, {L"p,fk,TasksMain(No)", kColumnInt64}, {L"k", kColumnWideString},
          {L"q", kColumnInt32}}},
        {kTextOptions,
         {{L"j,key,auto", kColumnInt64}, {L"p,fk,TasksMain(No)", kColumnInt64}, {L"k", kColumnWideString},
          {L"q", kColumnWideString}}},
        {kExceptions,
         {{L"j,key,auto", kColumnInt64}, {L"r,fk,TasksMain(No)", kColumnInt64}, {L"q", kColumnBlob},
          {L"s", kColumnBool}}},
        {kSchedule,
         {{L"j,key,auto", kColumnInt64}, {L"p,fk,TasksMain(No)", kColumnInt64}, {L"t", kColumnInt8},
          {L"u", kColumnInt8}, {L"w", kColumnInt8}, {L"v", kColumnInt8}, {L"x", kColumnInt8}, {L"y", kColumnInt32}}},
        {kSettings, {{L"z,key", kColumnWideString}, {L"aq", kColumnInt32}}},
        {kRecentLeft, recentList},
        {kRecentRight, recentList},
        {kRecentBackup1, recentList},
        {kRecentBackup2, recentList},
        {kLabels, {{L"j,key,auto", kColumnInt64}, {L"k", kColumnWideString}, {L"aq", kColumnInt32}}},
    };
    return layout;
}

// Binds addresses, not values: a field changed after this call is seen through the list, and the
// list is of no use once the record is gone.
ColumnList TaskRowColumns(STask& task)
{
    // The kinds are single bytes, stored and read as 8-bit values.
    ColumnList columns{
        {L"j,key,auto", kColumnInt64, &task.Id},        {L"k", kColumnWideString, &task.Name},
        {L"l", kColumnWideString, &task.LeftPath},      {L"m", kColumnWideString, &task.RightPath},
        {L"n", kColumnInt8, &task.TaskKind},            {L"o", kColumnInt64, &task.LastRun},
        {L"ptl", kColumnInt8, &task.LeftKind},          {L"ptr", kColumnInt8, &task.RightKind},
        {L"t1l", kColumnProtectedUtf8, &task.LeftCred1}, {L"t2l", kColumnProtectedUtf8, &task.LeftCred2},
        {L"t1r", kColumnProtectedUtf8, &task.RightCred1}, {L"t2r", kColumnProtectedUtf8, &task.RightCred2},
        {L"fidl", kColumnWideString, &task.LeftFolderId}, {L"fidr", kColumnWideString, &task.RightFolderId},
        {L"lbl", kColumnWideString, &task.Label},
    };
    // Numbered before any filtering, so a column keeps its position from the full list: lbl has 14
    // even when it is the only one kept.
    for (size_t i = 0; i < columns.size(); ++i) columns[i].index = int32_t(i);
    return columns;
}

namespace {

// Works on its own copy of the list and keeps the order of what remains. A name that matches no
// column has no effect.
ColumnList FilterColumns(ColumnList columns, std::initializer_list<const wchar_t*> names, bool keep)
{
    auto named = [&](const SColumn& column) {
        // The spec can carry more than the name, as in "j,key,auto", so the bare name is taken out
        // before comparing; callers pass just "j".
        std::wstring name = SqlText::ColumnName(column.spec);
        return std::any_of(names.begin(), names.end(), [&](const wchar_t* n) { return name == n; });
    };
    // One test serves both modes: with keep true the columns not named go, with keep false the
    // named ones go.
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](const SColumn& column) { return named(column) != keep; }),
                  columns.end());
    return columns;
}

}  // namespace

ColumnList TaskRowColumnsWithout(STask& task, std::initializer_list<const wchar_t*> excluded)
{
    return FilterColumns(TaskRowColumns(task), excluded, false);
}

ColumnList TaskRowColumnsOnly(STask& task, std::initializer_list<const wchar_t*> kept)
{
    return FilterColumns(TaskRowColumns(task), kept, true);
}

// Reads the record's field at the moment of the call. The kind must match the field's real type,
// since the pointer itself carries none. A text option gives 0 here; its value is in the string
// that field points to.
int32_t STaskOption::StoredValue() const
{
    switch (kind) {
    case kOptionBool: return *static_cast<bool*>(field) ? 1 : 0;
    // Read as signed, so a byte of 255 is stored as -1; TakeStoredValue masks -1 back to 255, and
    // the round trip keeps every byte value.
    case kOptionByte: return int32_t(*static_cast<int8_t*>(field));
    case kOptionInt32: return *static_cast<int32_t*>(field);
    default: return 0;
    }
}

// Const although it changes the record: only the field pointed to is written, not the option
// itself. A text option is left untouched.
void STaskOption::TakeStoredValue(int32_t value) const
{
    switch (kind) {
    // Any number but 1 gives false, so a stored 2 or -1 does not count as set.
    case kOptionBool: *static_cast<bool*>(field) = value == 1; break;
    // The mask drops the higher bits without a range check: 256 becomes 0 and 257 becomes 1.
    case kOptionByte: *static_cast<uint8_t*>(field) = uint8_t(value & 0xff); break;
    case kOptionInt32: *static_cast<int32_t*>(field) = value; break;
    default: break;
    }
}

// The kind given for each name must fit the field's type, because StoredValue and TakeStoredValue
// cast by it. It also selects the table: text options go to one, all others to the other.
std::vector<STaskOption> TaskOptions(STask& task)
{
    std::vector<STaskOption> options{
        {L"CopyACL", kOptionBool, &task.CopyACL},
        {L"Trigger", kOptionByte, &task.Trigger},
        {L"EmptyFolders", kOptionBool, &task.EmptyFolders},
    };
    // A record of the base type alone has no options of a kind.
    if (auto* backup = task.IsBackup() ? dynamic_cast<SBackupTask*>(&task) : nullptr) {
        // The cast has checked the record's real type, so these addresses lie in an actual backup
        // record; a failed cast adds no backup options.
        options.insert(options.end(), {{L"Compress", kOptionBool, &backup->Compress},
                                       {L"NewFolders", kOptionBool, &backup->NewFolders}});
    } else if (auto* sync = task.IsSync() ? dynamic_cast<SSyncTask*>(&task) : nullptr) {
        // Reached only when the backup test gave null; the same double check of kind and real type
        // applies to the sync fields.
        options.insert(options.end(), {{L"RuleNewerLeft", kOptionByte, &sync->RuleNewerLeft},
                                       {L"RuleNewerRight", kOptionByte, &sync->RuleNewerRight},
                                       {L"RuleOnlyLeft", kOptionByte, &sync->RuleOnlyLeft},
                                       {L"RuleOnlyRight", kOptionByte, &sync->RuleOnlyRight},
                                       {L"DeleteType", kOptionByte, &sync->DeleteType},
                                       {L"MoveToOld", kOptionBool, &sync->MoveToOld},
                                       {L"CompareCRC", kOptionBool, &sync->CompareCRC},
                                       {L"VerifyCRC", kOptionBool, &sync->VerifyCRC},
                                       {L"TolerateTimeDiff", kOptionBool, &sync->TolerateTimeDiff},
                                       {L"TimeTolerance", kOptionInt32, &sync->TimeTolerance}});
    }
    // Added for every task, whichever branch ran above, as these fields belong to the base record.
    options.insert(options.end(), {{L"UseLog", kOptionBool, &task.UseLog},
                                   {L"MaxLogSize", kOptionInt32, &task.MaxLogSize},
                                   {L"RealTimeDelay", kOptionInt32, &task.RealTimeDelay},
                                   {L"LogPath", kOptionText, &task.LogPath},
                                   {L"CmdAfter", kOptionText, &task.CmdAfter},
                                   {L"CmdBefore", kOptionText, &task.CmdBefore}});
    return options;
}
