// A second, independent connection to a database file, as another program
// would hold it: for looking at what the program stored and for holding locks.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>

class SqliteProbe {
public:
    explicit SqliteProbe(const std::wstring& path) { sqlite3_open16(path.c_str(), &m_db); }
    ~SqliteProbe() { sqlite3_close(m_db); }
    SqliteProbe(const SqliteProbe&) = delete;
    SqliteProbe& operator=(const SqliteProbe&) = delete;

    int Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // The first column of the first row as a number; -1 when there is none.
    int64_t Number(const std::string& sql)
    {
        int64_t value = -1;
        Query(sql, [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
        return value;
    }

    // The first column of the first row as UTF-8 text; empty when there is none.
    std::string Text(const std::string& sql)
    {
        std::string value;
        Query(sql, [&](sqlite3_stmt* row) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            value.assign(text ? text : "", sqlite3_column_bytes(row, 0));
        });
        return value;
    }

private:
    template <typename OnRow>
    void Query(const std::string& sql, OnRow onRow)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            onRow(statement);
        sqlite3_finalize(statement);
    }

    sqlite3* m_db = nullptr;
};
