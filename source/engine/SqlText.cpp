/*
 * Turns lists of column descriptions into SQL text plus, for statements that carry values, the
 * columns to bind. A builder adds each "?" and pushes the matching column in the same pass, so
 * parameters and marks keep the same order; AppendWhere does this for every WHERE clause. The
 * parameters are pointers into the caller's lists, which must stay alive and unmoved until the
 * values are bound. No state is kept between calls.
 */
#include "SqlText.h"

namespace SqlText {
namespace {

// Relies on the numeric order of the column types: a type outside this range is silently left out
// of conditions, inserts and updates.
bool HasValueType(int32_t type) { return type >= kColumnWideString && type <= kColumnProtectedUtf8; }

bool IsBlob(int32_t type) { return type == kColumnBlob || type == kColumnBlobBuffer; }

// The words of a specification count anywhere after its first comma.
bool HasWord(const std::wstring& spec, const wchar_t* word)
{
    size_t comma = spec.find(L',');
    return comma != std::wstring::npos && spec.find(word, comma + 1) != std::wstring::npos;
}

bool IsCondition(const std::wstring& spec) { return spec.find(L",c") != std::wstring::npos; }

const wchar_t* ComparisonOperator(const std::wstring& spec)
{
    // The two-character operators are tested first, as "<" is also found inside "<=": "time,c,<="
    // must give "<=". Without any operator the comparison is for equality.
    if (spec.find(L"<=") != std::wstring::npos) return L"<=";
    if (spec.find(L">=") != std::wstring::npos) return L">=";
    if (spec.find(L'<') != std::wstring::npos) return L"<";
    if (spec.find(L'>') != std::wstring::npos) return L">";
    if (spec.find(L"!=") != std::wstring::npos) return L"!=";
    return L"=";
}

const wchar_t* SqlType(int32_t type)
{
    switch (type) {
    case kColumnWideString: case kColumnUtf8String: case kColumnWidePointer:
    case kColumnWideChars: case kColumnUtf8Chars: case kColumnProtectedUtf8:
        return L" STRING";
    case kColumnBlob: case kColumnBlobBuffer:
        return L" BLOB";
    case kColumnBool: case kColumnInt16: case kColumnUInt16:
    case kColumnInt8: case kColumnInt32: case kColumnInt64:
        return L" INTEGER";
    default:
        return L"";
    }
}

void AppendWhere(SSqlStatement& statement, const ColumnList* where, bool markedOnly)
{
    if (!where) return;
    for (const SColumn& column : *where) {
        // A column without a value is left out, not compared with NULL, so a list of only such
        // columns yields no WHERE clause and the statement covers the whole table.
        if ((markedOnly && !IsCondition(column.spec)) || IsBlob(column.type) || !column.value ||
            !HasValueType(column.type))
            continue;
        // The counter picks the joining word: "id" and "time,c,<" give " WHERE id=? AND time<?"
        // and a count of 2.
        statement.text += statement.conditions == 0 ? L" WHERE " : L" AND ";
        statement.text += ColumnName(column.spec) + ComparisonOperator(column.spec) + L"?";
        statement.parameters.push_back(&column);
        ++statement.conditions;
    }
}

}  // namespace

std::wstring ColumnName(const std::wstring& spec) { return spec.substr(0, spec.find(L',')); }

SSqlStatement Select(const wchar_t* table, const ColumnList* read, const ColumnList* where)
{
    std::wstring names;
    if (read) {
        for (const SColumn& column : *read) {
            // An empty specification ends the list, so columns after it are not selected. A column
            // without a value is still named, which keeps the result positions in step with the
            // list.
            if (column.spec.empty()) break;
            if (!names.empty()) names += L", ";
            names += ColumnName(column.spec);
        }
    }
    SSqlStatement statement;
    statement.text = L"SELECT " + (names.empty() ? std::wstring(L"* ") : names) + L" FROM " + table;
    AppendWhere(statement, where, false);
    statement.text += L";";
    return statement;
}

SSqlStatement SelectAll(const wchar_t* table, const ColumnList* where, bool markedOnly)
{
    SSqlStatement statement;
    statement.text = std::wstring(L"SELECT * FROM ") + table;
    AppendWhere(statement, where, markedOnly);
    statement.text += L";";
    return statement;
}

SSqlStatement Insert(const wchar_t* table, const ColumnList* columns)
{
    SSqlStatement statement;
    std::wstring names, marks;
    if (columns) {
        for (const SColumn& column : *columns) {
            // Name and mark are added together or not at all. If no column qualifies, the text
            // holds "() VALUES ()", which SQLite refuses to compile.
            if (!column.value || !HasValueType(column.type)) continue;
            if (!names.empty()) {
                names += L", ";
                marks += L", ";
            }
            names += ColumnName(column.spec);
            marks += L"?";
            statement.parameters.push_back(&column);
        }
    }
    statement.text = std::wstring(L"INSERT INTO ") + table + L" (" + names + L") VALUES (" + marks + L");";
    return statement;
}

SSqlStatement Update(const wchar_t* table, const ColumnList* set, const ColumnList* where)
{
    SSqlStatement statement;
    std::wstring assignments;
    if (set) {
        for (const SColumn& column : *set) {
            // A column marked ",c" is not assigned; it restricts the rows only if where holds it
            // too.
            if (!column.value || !HasValueType(column.type) || IsCondition(column.spec)) continue;
            if (!assignments.empty()) assignments += L", ";
            assignments += ColumnName(column.spec) + L"=?";
            statement.parameters.push_back(&column);
        }
    }
    statement.text = std::wstring(L"UPDATE ") + table + L" SET " + assignments;
    // Must follow the assignments, as parameters are numbered from left to right: two assignments
    // take ?1 and ?2, the first condition ?3.
    AppendWhere(statement, where, false);
    statement.text += L";";
    return statement;
}

SSqlStatement Delete(const wchar_t* table, const ColumnList* where)
{
    SSqlStatement statement;
    statement.text = std::wstring(L"DELETE FROM ") + table;
    AppendWhere(statement, where, false);
    statement.text += L";";
    return statement;
}

SSqlStatement Count(const wchar_t* table, const ColumnList* where, const std::wstring& spec)
{
    SSqlStatement statement;
    statement.text = L"SELECT COUNT(" + ColumnName(spec) + L")  FROM " + table;
    AppendWhere(statement, where, false);
    statement.text += L";";
    return statement;
}

std::wstring CreateTable(const wchar_t* table, const ColumnList* columns)
{
    std::wstring definitions, foreignKeys;
    if (columns) {
        for (const SColumn& column : *columns) {
            std::wstring name = ColumnName(column.spec);
            if (!definitions.empty()) definitions += L", ";
            definitions += name + SqlType(column.type);
            // SQLite wants AUTOINCREMENT after PRIMARY KEY, so the order of these tests matters:
            // an integer column "id,key,auto" becomes "id INTEGER PRIMARY KEY AUTOINCREMENT".
            if (HasWord(column.spec, L"key")) definitions += L" PRIMARY KEY";
            if (HasWord(column.spec, L"auto")) definitions += L" AUTOINCREMENT";
            if (HasWord(column.spec, L"unique")) definitions += L" UNIQUE";
            // Everything after "fk," is the reference, so it must come last. For
            // "owner,fk,users(id)" fk is 6 and the text from 9 on is "users(id)". The second test
            // keeps a name that merely ends in fk from counting.
            size_t fk = column.spec.find(L"fk,");
            if (fk != std::wstring::npos && HasWord(column.spec, L"fk"))
                foreignKeys += L" FOREIGN KEY(" + name + L") REFERENCES " + column.spec.substr(fk + 3);
        }
    }
    // Table constraints may only follow the last column definition, hence the separate string.
    if (!foreignKeys.empty()) definitions += L"," + foreignKeys;
    return std::wstring(L"CREATE TABLE ") + table + L" (" + definitions + L");";
}

std::wstring DropTable(const wchar_t* table) { return std::wstring(L"DROP TABLE ") + table + L";"; }

std::wstring CreateIndex(const wchar_t* table, const std::wstring& spec, const wchar_t* indexName)
{
    // The statement is kept to 259 characters, as the index names are short.
    std::wstring text = std::wstring(L"CREATE INDEX ") + indexName + L" ON " + table + L"(" + ColumnName(spec) + L");";
    return text.substr(0, 259);
}

}  // namespace SqlText
