// The storage interface every access to the settings database goes through.
// Rows are written, read and found by naming their columns (SColumn); the
// operations return the codes of StorageResult. This base implements nothing:
// its operations fail with kStorageError.
#pragma once
#include <cstdint>

#include "Column.h"

enum StorageResult : int {
    kStorageOk = 0,                  // done; for a select: a row was read
    kStorageError = 2,
    kStorageCannotCompile = 3,       // also any step error of Step and SelectNext
    kStorageNoRow = 4,               // no row; for counted writes: nothing changed
    kStorageBusyRollbackFailed = 5,  // busy inside a transaction that could not be rolled back
    kStorageBusy = 7,                // the database is locked by another connection
};

class CStorage {
public:
    virtual ~CStorage() = default;

    virtual int Execute(const wchar_t* sql) { return kStorageError; }
    virtual int Finish() { return kStorageError; }
    virtual int ExecuteCounted(const wchar_t* sql) { return kStorageError; }
    virtual int FinishCounted() { return kStorageError; }
    virtual int Prepare(const wchar_t* sql) { return kStorageError; }
    virtual void ReadRow(ColumnList* columns) {}
    virtual int Open(const wchar_t* path) { return kStorageError; }
    virtual bool IsOpen() { return false; }
    virtual void Close() {}
    virtual void NoOperation() {}
    virtual int CreateIndex(const wchar_t* table, const wchar_t* spec, const wchar_t* indexName) { return kStorageError; }
    virtual int SelectFirst(const wchar_t* table, ColumnList* read, const ColumnList* where) { return kStorageError; }
    virtual int SelectNext(ColumnList* read) { return kStorageError; }
    virtual int SelectOne(const wchar_t* table, ColumnList* read, const ColumnList* where) { return kStorageError; }
    virtual bool HasStatement() { return false; }
    virtual int SelectWhere(const wchar_t* table, const ColumnList* columns, bool markedOnly) { return kStorageError; }
    virtual int SelectAll(const wchar_t* table) { return kStorageError; }
    virtual int Step() { return kStorageError; }
    virtual void ReadColumn(SColumn* column) {}
    virtual int Count(const wchar_t* table, const ColumnList* where, int64_t* count, const wchar_t* spec) { return 0; }
    virtual int BeginTransaction() { return kStorageError; }
    virtual int CommitTransaction() { return kStorageError; }
    virtual void FinalizeStatement() {}
    virtual int CreateTable(const wchar_t* table, const ColumnList* columns) { return kStorageError; }
    virtual int Insert(const wchar_t* table, const ColumnList* columns) { return kStorageError; }
    virtual int InsertBlobs(const wchar_t* table, const ColumnList* columns) { return kStorageError; }
    virtual int Update(const wchar_t* table, const ColumnList* set, const ColumnList* where) { return kStorageError; }
    virtual int UpdateBlobs(const wchar_t* table, const ColumnList* set, const ColumnList* where) { return kStorageError; }
    virtual void LastInsertId(int64_t* rowId) { if (rowId) *rowId = 0; }
    virtual int Delete(const wchar_t* table, const ColumnList* where) { return kStorageError; }
    virtual int DropTable(const wchar_t* table) { return kStorageError; }
    // Undoes the open transaction; done (0) also when none is open any more.
    virtual int RollbackTransaction() { return kStorageError; }
};
