/*
 * Runs the storage operations on one SQLite connection with at most one open statement. SqlText
 * builds the text, PrepareStatement compiles it and binds the values, a step runs it, and
 * ReadColumn moves results into the caller's columns. SelectFirst, SelectWhere and SelectAll leave
 * the statement open on a row, so the caller can go on with SelectNext or Step. Every Prepare
 * drops the open statement, so another operation that compiles one ends a select in progress.
 * Failure codes are kept in m_lastError for LastSystemError.
 */
#include "StorageSQLite.h"

#include <sqlite3.h>

#include "CredentialProtection.h"
#include "TextBuffer.h"

namespace {

// The cast is unchecked: T must match column.type and value must not be null. ReadColumn tests for
// null itself; for BindParameters the builders in SqlText have already left such columns out.
template <typename T>
T& ValueOf(const SColumn& column) { return *static_cast<T*>(column.value); }

}  // namespace

CStorageSQLite::~CStorageSQLite() { Close(); }

// Callers pass failures only, and a later success does not reset the code, so it is meaningful
// only right after an operation has failed.
int CStorageSQLite::Remember(int sqliteResult)
{
    m_lastError = sqliteResult;
    return sqliteResult;
}

// SQLite is asked instead of a flag being kept, because it can end a transaction by itself after
// some errors.
bool CStorageSQLite::InTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

int CStorageSQLite::Open(const wchar_t* path)
{
    Close();  // an open connection is replaced, never leaked
    sqlite3* db = nullptr;
    // A new file gets the UTF-16 text encoding of the wide open call.
    int rc = sqlite3_open16(path, &db);
    if (rc != SQLITE_OK) {
        Remember(rc);
        sqlite3_close(db);
        return kStorageError;
    }
    m_db = db;
    // With count_changes on, a write would return a row, and Finish and FinishCounted would take
    // that SQLITE_ROW for a failure.
    Execute(L"PRAGMA count_changes=OFF");
    return kStorageOk;
}

void CStorageSQLite::Close()
{
    // The statement goes first: sqlite3_close refuses a connection that still has one, which would
    // then stay open after m_db is cleared.
    FinalizeStatement();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

void CStorageSQLite::FinalizeStatement()
{
    if (m_statement) sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

int CStorageSQLite::Prepare(const wchar_t* sql)
{
    FinalizeStatement();
    if (!m_db) {
        Remember(SQLITE_MISUSE);
        return kStorageCannotCompile;
    }
    int rc = sqlite3_prepare16_v2(m_db, sql, -1, &m_statement, nullptr);
    // Text without a statement, such as an empty string, gives SQLITE_OK and a null statement; it
    // is reported as misuse.
    if (rc != SQLITE_OK || !m_statement) {
        Remember(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
        FinalizeStatement();
        return kStorageCannotCompile;
    }
    return kStorageOk;
}

int CStorageSQLite::PrepareStatement(const SSqlStatement& statement)
{
    int rc = Prepare(statement.text.c_str());
    if (rc != kStorageOk) return rc;
    if (!BindParameters(statement)) {
        FinalizeStatement();
        return kStorageError;
    }
    return kStorageOk;
}

bool CStorageSQLite::BindParameters(const SSqlStatement& statement)
{
    int position = 0;
    for (const SColumn* column : statement.parameters) {
        // Parameters are numbered from 1, the result columns in ReadColumn from 0.
        // SQLITE_TRANSIENT makes SQLite copy the value, so the caller's variables may change once
        // binding is done.
        ++position;
        int rc = SQLITE_OK;
        switch (column->type) {
        case kColumnWideString: {
            const std::wstring& text = ValueOf<std::wstring>(*column);
            rc = sqlite3_bind_text16(m_statement, position, text.data(), int(text.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
            break;
        }
        case kColumnUtf8String: {
            const std::string& text = ValueOf<std::string>(*column);
            rc = sqlite3_bind_text(m_statement, position, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case kColumnBlob:
        case kColumnBlobBuffer: {
            const STextBufferA& buffer = ValueOf<STextBufferA>(*column);
            // sqlite3_bind_blob with a null pointer would store NULL; the zero-length blob keeps
            // an empty buffer distinct from it.
            rc = buffer.Length && buffer.Text
                ? sqlite3_bind_blob(m_statement, position, buffer.Text, int(buffer.Length), SQLITE_TRANSIENT)
                : sqlite3_bind_zeroblob(m_statement, position, 0);
            break;
        }
        case kColumnWidePointer: {
            // Here value is the address of a pointer, while for kColumnWideChars and
            // kColumnUtf8Chars it is the address of the first character.
            const wchar_t* text = ValueOf<const wchar_t*>(*column);
            rc = text ? sqlite3_bind_text16(m_statement, position, text, -1, SQLITE_TRANSIENT)
                      : sqlite3_bind_null(m_statement, position);
            break;
        }
        case kColumnWideChars:
            rc = sqlite3_bind_text16(m_statement, position, static_cast<const wchar_t*>(column->value), -1, SQLITE_TRANSIENT);
            break;
        case kColumnUtf8Chars:
            rc = sqlite3_bind_text(m_statement, position, static_cast<const char*>(column->value), -1, SQLITE_TRANSIENT);
            break;
        case kColumnBool: rc = sqlite3_bind_int(m_statement, position, ValueOf<bool>(*column) ? 1 : 0); break;
        case kColumnInt16: rc = sqlite3_bind_int(m_statement, position, ValueOf<int16_t>(*column)); break;
        case kColumnUInt16: rc = sqlite3_bind_int(m_statement, position, ValueOf<uint16_t>(*column)); break;
        case kColumnInt8: rc = sqlite3_bind_int(m_statement, position, ValueOf<int8_t>(*column)); break;
        case kColumnInt32: rc = sqlite3_bind_int(m_statement, position, ValueOf<int32_t>(*column)); break;
        case kColumnInt64: rc = sqlite3_bind_int64(m_statement, position, ValueOf<int64_t>(*column)); break;
        case kColumnProtectedUtf8: {
            const std::string& clear = ValueOf<std::string>(*column);
            if (clear.empty()) {  // nothing secret to seal
                rc = sqlite3_bind_text(m_statement, position, "", 0, SQLITE_STATIC);
                break;
            }
            std::string sealed;
            if (!ProtectForCurrentUser(clear, sealed)) {
                // Never fall back to storing the secret in the clear.
                Remember(SQLITE_AUTH);
                return false;
            }
            // The stored type marks the value: ReadColumn unseals a blob and takes other non-NULL
            // values as clear text.
            rc = sqlite3_bind_blob(m_statement, position, sealed.data(), int(sealed.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            break;
        }
        if (rc != SQLITE_OK) {
            Remember(rc);
            return false;
        }
    }
    return true;
}

int CStorageSQLite::Execute(const wchar_t* sql)
{
    if (Prepare(sql) != kStorageOk) return kStorageCannotCompile;
    return Finish();
}

int CStorageSQLite::Finish()
{
    if (!m_statement) return kStorageError;
    int rc = sqlite3_step(m_statement);
    // Read before the statement is finalized, as further calls on the connection can replace it.
    int extended = sqlite3_extended_errcode(m_db);
    FinalizeStatement();
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return kStorageOk;
    Remember(rc);
    if (rc == SQLITE_BUSY) {
        // After the rollback below the connection is back in autocommit mode: earlier writes of
        // the transaction are gone, and a caller that simply goes on commits each further
        // statement on its own.
        if (!InTransaction()) return kStorageBusy;
        // A busy write inside a transaction: undo the whole transaction.
        return sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK ? kStorageBusy
                                                                                  : kStorageBusyRollbackFailed;
    }
    // rc holds only the general SQLITE_IOERR in this case, so the test needs the extended code.
    if (extended == SQLITE_IOERR_BLOCKED) return kStorageBusy;
    return kStorageError;
}

int CStorageSQLite::ExecuteCounted(const wchar_t* sql)
{
    if (Prepare(sql) != kStorageOk) return kStorageCannotCompile;
    return FinishCounted();
}

int CStorageSQLite::FinishCounted()
{
    if (!m_statement) return kStorageError;
    int rc = sqlite3_step(m_statement);
    // SQLite reports the count of the last completed insert, update or delete, so after other
    // statements it would be an old number. Three matched rows give kStorageOk, none gives
    // kStorageNoRow.
    int changed = sqlite3_changes(m_db);
    FinalizeStatement();
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return changed > 0 ? kStorageOk : kStorageNoRow;
    Remember(rc);
    // Unlike Finish, a busy result does not roll back here: an open transaction stays open.
    return rc == SQLITE_BUSY ? kStorageBusy : kStorageError;
}

void CStorageSQLite::ReadRow(ColumnList* columns)
{
    if (!columns) return;
    for (SColumn& column : *columns) ReadColumn(&column);
}

void CStorageSQLite::ReadColumn(SColumn* column)
{
    if (!m_statement || !column || !column->value) return;
    const int i = column->index;
    // Taken before any value is fetched, because the type is undefined once SQLite has converted
    // the value.
    const int storedType = sqlite3_column_type(m_statement, i);
    switch (column->type) {
    case kColumnWideString: {
        // NULL leaves the string as it was, so a default set by the caller survives; the integer
        // cases below turn NULL into 0.
        if (storedType == SQLITE_NULL) return;
        auto text = static_cast<const wchar_t*>(sqlite3_column_text16(m_statement, i));
        // The size is asked for after the text, so that it belongs to the UTF-16 form: 6 bytes
        // give 3 characters.
        ValueOf<std::wstring>(*column).assign(text ? text : L"", sqlite3_column_bytes16(m_statement, i) / sizeof(wchar_t));
        return;
    }
    case kColumnUtf8String: {
        if (storedType == SQLITE_NULL) return;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
        ValueOf<std::string>(*column).assign(text ? text : "", sqlite3_column_bytes(m_statement, i));
        return;
    }
    case kColumnBlob:
    case kColumnBlobBuffer: {
        auto bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
        ValueOf<STextBufferA>(*column).Assign(bytes, uint32_t(sqlite3_column_bytes(m_statement, i)));
        return;
    }
    case kColumnBool: ValueOf<bool>(*column) = sqlite3_column_int64(m_statement, i) == 1; return;
    // Values too large for the target lose their upper bits: a stored 70000 arrives in 16 bits as
    // 4464 (70000 - 65536).
    case kColumnInt16: ValueOf<int16_t>(*column) = int16_t(sqlite3_column_int(m_statement, i)); return;
    case kColumnUInt16: ValueOf<uint16_t>(*column) = uint16_t(sqlite3_column_int(m_statement, i)); return;
    case kColumnInt8: ValueOf<int8_t>(*column) = int8_t(sqlite3_column_int(m_statement, i)); return;
    case kColumnInt32: ValueOf<int32_t>(*column) = sqlite3_column_int(m_statement, i); return;
    case kColumnInt64: ValueOf<int64_t>(*column) = sqlite3_column_int64(m_statement, i); return;
    case kColumnProtectedUtf8: {
        std::string& target = ValueOf<std::string>(*column);
        if (storedType == SQLITE_NULL) return;
        if (storedType == SQLITE_BLOB) {
            auto bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
            std::string sealed(bytes ? bytes : "", sqlite3_column_bytes(m_statement, i));
            // Sealed by another user or damaged: the credential must be entered again.
            if (!UnprotectForCurrentUser(sealed, target)) target.clear();
            return;
        }
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
        target.assign(text ? text : "", sqlite3_column_bytes(m_statement, i));
        // Empty text is left out because BindParameters itself stores an empty value that way;
        // anything else was written unsealed.
        if (!target.empty()) m_clearProtectedRead = true;
        return;
    }
    default:
        // Pointers and character arrays carry no size: such columns are written only.
        return;
    }
}

int CStorageSQLite::SelectFirst(const wchar_t* table, ColumnList* read, const ColumnList* where)
{
    int rc = PrepareStatement(SqlText::Select(table, read, where));
    if (rc != kStorageOk) return rc;
    int step = sqlite3_step(m_statement);
    // The statement stays open on this row for SelectNext; the other outcomes close it.
    if (step == SQLITE_ROW) {
        ReadRow(read);
        return kStorageOk;
    }
    FinalizeStatement();
    if (step == SQLITE_DONE) return kStorageNoRow;
    Remember(step);
    return step == SQLITE_BUSY ? kStorageBusy : kStorageError;
}

int CStorageSQLite::SelectNext(ColumnList* read)
{
    if (!m_statement) return kStorageError;
    int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW) {
        ReadRow(read);
        return kStorageOk;
    }
    // Closed at the end of the rows, so one more call returns kStorageError, not kStorageNoRow.
    FinalizeStatement();
    if (step == SQLITE_DONE) return kStorageNoRow;
    Remember(step);
    return step == SQLITE_BUSY ? kStorageBusy : kStorageCannotCompile;
}

// Selects with "*", so index counts the columns of the table and not, as in a SelectFirst that
// names columns, the entries of read. The statement is closed after one row; further matches are
// ignored.
int CStorageSQLite::SelectOne(const wchar_t* table, ColumnList* read, const ColumnList* where)
{
    int rc = PrepareStatement(SqlText::SelectAll(table, where, false));
    if (rc != kStorageOk) return rc;
    int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW) {
        ReadRow(read);
        rc = kStorageOk;
    } else if (step == SQLITE_DONE) {
        rc = kStorageNoRow;
    } else {
        Remember(step);
        rc = kStorageError;
    }
    FinalizeStatement();
    return rc;
}

int CStorageSQLite::SelectWhere(const wchar_t* table, const ColumnList* columns, bool markedOnly)
{
    int rc = PrepareStatement(SqlText::SelectAll(table, columns, markedOnly));
    // Steps onto the first row without reading it; the caller fetches it with ReadRow or
    // ReadColumn and moves on with Step.
    return rc != kStorageOk ? rc : Step();
}

int CStorageSQLite::SelectAll(const wchar_t* table)
{
    int rc = PrepareStatement(SqlText::SelectAll(table, nullptr, false));
    return rc != kStorageOk ? rc : Step();
}

int CStorageSQLite::Step()
{
    if (!m_statement) return kStorageCannotCompile;
    int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW) return kStorageOk;
    // The statement is not closed here. The caller has to stop at this result, since another
    // sqlite3_step would start the query over.
    if (step == SQLITE_DONE) return kStorageNoRow;
    Remember(step);
    return kStorageCannotCompile;
}

int CStorageSQLite::Count(const wchar_t* table, const ColumnList* where, int64_t* count, const wchar_t* spec)
{
    if (count) *count = 0;
    int rc = PrepareStatement(SqlText::Count(table, where && !where->empty() ? where : nullptr, spec ? spec : L"*"));
    if (rc != kStorageOk) return rc;
    int step = sqlite3_step(m_statement);
    if (step == SQLITE_ROW && count) *count = sqlite3_column_int64(m_statement, 0);
    FinalizeStatement();
    if (step == SQLITE_ROW || step == SQLITE_DONE) return kStorageOk;
    Remember(step);
    return step == SQLITE_BUSY ? kStorageBusy : kStorageError;
}

int CStorageSQLite::BeginTransaction()
{
    // SQLite does not nest transactions, so a second BEGIN fails. This BEGIN takes no lock yet: a
    // busy database shows only at a later statement.
    return Execute(L"BEGIN TRANSACTION;") == kStorageOk ? kStorageOk : kStorageError;
}

int CStorageSQLite::CommitTransaction()
{
    // A commit that finds the database busy goes through the rollback in Finish, so after
    // kStorageError the transaction may already be gone.
    return Execute(L"COMMIT TRANSACTION;") == kStorageOk ? kStorageOk : kStorageError;
}

int CStorageSQLite::RollbackTransaction()
{
    if (!m_db) return kStorageError;
    FinalizeStatement();
    if (!InTransaction()) return kStorageOk;  // already undone (a busy write rolls back)
    int rc = sqlite3_exec(m_db, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return kStorageOk;
    Remember(rc);
    return kStorageError;
}

int CStorageSQLite::CreateIndex(const wchar_t* table, const wchar_t* spec, const wchar_t* indexName)
{
    return Execute(SqlText::CreateIndex(table, spec, indexName).c_str());
}

int CStorageSQLite::CreateTable(const wchar_t* table, const ColumnList* columns)
{
    return Execute(SqlText::CreateTable(table, columns).c_str());
}

int CStorageSQLite::DropTable(const wchar_t* table) { return Execute(SqlText::DropTable(table).c_str()); }

int CStorageSQLite::Insert(const wchar_t* table, const ColumnList* columns)
{
    int rc = PrepareStatement(SqlText::Insert(table, columns));
    return rc != kStorageOk ? rc : Finish();
}

// Every value is bound as a parameter, so blobs need nothing different.
int CStorageSQLite::InsertBlobs(const wchar_t* table, const ColumnList* columns) { return Insert(table, columns); }

int CStorageSQLite::Update(const wchar_t* table, const ColumnList* set, const ColumnList* where)
{
    SSqlStatement statement = SqlText::Update(table, set, where);
    // Also zero when where holds only blobs or columns without a value. The test comes before
    // Prepare, so a refused call leaves an open select untouched.
    if (statement.conditions == 0) {  // would change every row: refused
        Remember(SQLITE_MISUSE);
        return kStorageError;
    }
    int rc = PrepareStatement(statement);
    return rc != kStorageOk ? rc : FinishCounted();
}

int CStorageSQLite::UpdateBlobs(const wchar_t* table, const ColumnList* set, const ColumnList* where)
{
    return Update(table, set, where);
}

int CStorageSQLite::Delete(const wchar_t* table, const ColumnList* where)
{
    SSqlStatement statement = SqlText::Delete(table, where);
    if (statement.conditions == 0) {  // would delete every row: refused
        Remember(SQLITE_MISUSE);
        return kStorageError;
    }
    int rc = PrepareStatement(statement);
    // Not counted: a delete that matches no row still returns kStorageOk, where Update returns
    // kStorageNoRow.
    return rc != kStorageOk ? rc : Finish();
}

void CStorageSQLite::LastInsertId(int64_t* rowId)
{
    // SQLite keeps this number per connection until the next successful insert, so ask for it
    // right after Insert.
    if (rowId) *rowId = m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool CStorageSQLite::TakeClearProtectedRead()
{
    // One true covers all clear reads since the last call.
    bool seen = m_clearProtectedRead;
    m_clearProtectedRead = false;
    return seen;
}

DWORD CStorageSQLite::LastSystemError() const
{
    // The low byte holds the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10,
    // SQLITE_IOERR. SQLITE_MISUSE and SQLITE_AUTH, which this class also sets itself, end in the
    // default.
    switch (m_lastError & 0xff) {
    case SQLITE_OK: return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ERROR_SHARING_VIOLATION;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ERROR_FILE_CORRUPT;
    case SQLITE_CANTOPEN: return ERROR_OPEN_FAILED;
    case SQLITE_READONLY: return ERROR_WRITE_PROTECT;
    case SQLITE_PERM: return ERROR_ACCESS_DENIED;
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_IOERR: return ERROR_IO_DEVICE;
    default: return ERROR_INVALID_DATA;
    }
}
