// SQL statements assembled from column vectors. Every value becomes a "?"
// parameter that is bound afterwards, so no value can change what a statement
// does; table names and column specifications come from the program only.
#pragma once
#include <string>
#include <vector>

#include "Column.h"

struct SSqlStatement {
    std::wstring text;
    std::vector<const SColumn*> parameters;  // bound as ?1, ?2, ... in this order
    int conditions = 0;                      // terms of the WHERE clause
};

namespace SqlText {

// The column name: the column definition up to its first comma.
std::wstring ColumnName(const std::wstring& spec);

// "SELECT a, b FROM t WHERE ...;" ("* " when no column is named).
SSqlStatement Select(const wchar_t* table, const ColumnList* read, const ColumnList* where);
// "SELECT * FROM t WHERE ...;", with only ",c"-marked columns when markedOnly.
SSqlStatement SelectAll(const wchar_t* table, const ColumnList* where, bool markedOnly);
SSqlStatement Insert(const wchar_t* table, const ColumnList* columns);
SSqlStatement Update(const wchar_t* table, const ColumnList* set, const ColumnList* where);
SSqlStatement Delete(const wchar_t* table, const ColumnList* where);
SSqlStatement Count(const wchar_t* table, const ColumnList* where, const std::wstring& spec);

std::wstring CreateTable(const wchar_t* table, const ColumnList* columns);
std::wstring DropTable(const wchar_t* table);
std::wstring CreateIndex(const wchar_t* table, const std::wstring& spec, const wchar_t* indexName);

}  // namespace SqlText
