// The layout of the settings database: its eleven tables, the columns of the
// task table bound to a record, and the option rows of a task.
#pragma once
#include <vector>

#include "Column.h"
#include "TaskRecords.h"

namespace SettingsTables {
const wchar_t kTasks[] = L"a";
const wchar_t kIntOptions[] = L"b";
const wchar_t kTextOptions[] = L"af";
const wchar_t kSchedule[] = L"c";
const wchar_t kExceptions[] = L"d";
const wchar_t kSettings[] = L"e";
const wchar_t kRecentLeft[] = L"f";
const wchar_t kRecentRight[] = L"g";
const wchar_t kRecentBackup1[] = L"h";
const wchar_t kRecentBackup2[] = L"i";
const wchar_t kLabels[] = L"labels";
}  // namespace SettingsTables

struct STableLayout {
    const wchar_t* name;
    ColumnList columns;  // without values
};

// The eleven tables in the order they are created: a, b, af, d, c, e, f, g, h, i, labels.
const std::vector<STableLayout>& SettingsLayout();

// The fifteen columns of table a bound to the record's fields, at result
// positions 0 (j) to 14 (lbl). The four credential columns are sealed.
ColumnList TaskRowColumns(STask& task);

// The same without the columns named in `excluded` (e.g. {"j"} for an insert),
// or with only the columns named in `kept`.
ColumnList TaskRowColumnsWithout(STask& task, std::initializer_list<const wchar_t*> excluded);
ColumnList TaskRowColumnsOnly(STask& task, std::initializer_list<const wchar_t*> kept);

// How an option row's value maps to its record field.
enum EOptionValue { kOptionBool, kOptionByte, kOptionInt32, kOptionText };

struct STaskOption {
    const wchar_t* name;
    EOptionValue kind;
    void* field;  // bool, uint8_t, int32_t or std::wstring of the record

    bool IsText() const { return kind == kOptionText; }
    const wchar_t* Table() const { return IsText() ? SettingsTables::kTextOptions : SettingsTables::kIntOptions; }
    // Booleans as 1 or 0, bytes widened with their sign.
    int32_t StoredValue() const;
    // Booleans are true for 1 only, bytes take the low byte.
    void TakeStoredValue(int32_t value) const;
};

// The option rows of a task in the order they are written: the common three,
// those of its kind (sync or backup), the log options, then the text options.
std::vector<STaskOption> TaskOptions(STask& task);
