// The storage interface over one SQLite connection with one current prepared
// statement. Calls must not overlap: the owner serialises them (CTaskStore
// holds its lock around every use).
#pragma once
#include <windows.h>

#include "SqlText.h"
#include "Storage.h"

struct sqlite3;
struct sqlite3_stmt;

class CStorageSQLite : public CStorage {
public:
    CStorageSQLite() = default;
    ~CStorageSQLite() override;
    CStorageSQLite(const CStorageSQLite&) = delete;
    CStorageSQLite& operator=(const CStorageSQLite&) = delete;

    int Execute(const wchar_t* sql) override;
    int Finish() override;
    int ExecuteCounted(const wchar_t* sql) override;
    int FinishCounted() override;
    int Prepare(const wchar_t* sql) override;
    void ReadRow(ColumnList* columns) override;
    int Open(const wchar_t* path) override;
    bool IsOpen() override { return m_db != nullptr; }
    void Close() override;
    void NoOperation() override {}
    int CreateIndex(const wchar_t* table, const wchar_t* spec, const wchar_t* indexName) override;
    int SelectFirst(const wchar_t* table, ColumnList* read, const ColumnList* where) override;
    int SelectNext(ColumnList* read) override;
    int SelectOne(const wchar_t* table, ColumnList* read, const ColumnList* where) override;
    bool HasStatement() override { return m_statement != nullptr; }
    int SelectWhere(const wchar_t* table, const ColumnList* columns, bool markedOnly) override;
    int SelectAll(const wchar_t* table) override;
    int Step() override;
    void ReadColumn(SColumn* column) override;
    int Count(const wchar_t* table, const ColumnList* where, int64_t* count, const wchar_t* spec) override;
    int BeginTransaction() override;
    int CommitTransaction() override;
    void FinalizeStatement() override;
    int CreateTable(const wchar_t* table, const ColumnList* columns) override;
    int Insert(const wchar_t* table, const ColumnList* columns) override;
    int InsertBlobs(const wchar_t* table, const ColumnList* columns) override;
    int Update(const wchar_t* table, const ColumnList* set, const ColumnList* where) override;
    int UpdateBlobs(const wchar_t* table, const ColumnList* set, const ColumnList* where) override;
    void LastInsertId(int64_t* rowId) override;
    int Delete(const wchar_t* table, const ColumnList* where) override;
    int DropTable(const wchar_t* table) override;
    int RollbackTransaction() override;

    // The last failure as a system error code (locked, corrupt, full, ...), for
    // the message the user sees; ERROR_SUCCESS when nothing failed yet.
    DWORD LastSystemError() const;

    // True once a protected column was read that still held clear text (a file
    // written before credentials were sealed); reading the flag clears it.
    bool TakeClearProtectedRead();

private:
    int PrepareStatement(const SSqlStatement& statement);
    bool BindParameters(const SSqlStatement& statement);
    int Remember(int sqliteResult);
    bool InTransaction() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    int m_lastError = 0;  // SQLite's result code of the last failure
    bool m_clearProtectedRead = false;
};
