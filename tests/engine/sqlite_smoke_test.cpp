// The SQLite library as the program builds it: UTF-16 databases under a
// non-ASCII file name, shared between threads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestSupport.h"

TEST(SqliteLibrary, Utf16DatabaseWithNonAsciiFileName)
{
    qlmtest::TempDir dir;
    std::wstring file = dir / L"r\u00e9glages-\u65e5\u672c.dat";
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open16(file.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "PRAGMA encoding='UTF-16le'; CREATE TABLE t(name TEXT);", nullptr, nullptr, nullptr));

    const std::wstring name = L"Fichiers \u00e0 garder \U0001F600";
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare16_v2(db, L"INSERT INTO t(name) VALUES(?)", -1, &insert, nullptr));
    sqlite3_bind_text16(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(SQLITE_DONE, sqlite3_step(insert));
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // Reopen: the file exists under its non-ASCII name and keeps UTF-16 text.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
    ASSERT_EQ(SQLITE_OK, sqlite3_open16(file.c_str(), &db));
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare16_v2(db, L"PRAGMA encoding", -1, &query, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(query));
    EXPECT_STREQ("UTF-16le", reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);

    ASSERT_EQ(SQLITE_OK, sqlite3_prepare16_v2(db, L"SELECT name FROM t", -1, &query, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(query));
    EXPECT_EQ(name, reinterpret_cast<const wchar_t*>(sqlite3_column_text16(query, 0)));
    sqlite3_finalize(query);
    sqlite3_close(db);
}

TEST(SqliteLibrary, BuiltThreadSafe)
{
    // The connection is used from the user-interface thread and from workers.
    EXPECT_EQ(1, sqlite3_threadsafe());
}
