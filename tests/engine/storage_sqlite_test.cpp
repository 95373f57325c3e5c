// The storage layer over a real SQLite file: values of every type round-trip,
// values never change what a statement does, result codes, busy handling and
// sealed credentials.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StorageSQLite.h"
#include "TestSupport.h"
#include "TextBuffer.h"

namespace {

std::string Utf8(const std::wstring& path)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, &text[0], n, nullptr, nullptr);
    text.resize(n - 1);
    return text;
}

// A second connection to the same file, as another program would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const std::wstring& path) { sqlite3_open16(path.c_str(), &m_db); }
    ~OtherConnection() { sqlite3_close(m_db); }
    int Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Returns -1 when the statement does not compile or gives no row, which keeps a failure apart
    // from a real count of 0.
    int64_t Number(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        int64_t value = -1;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        // Finalizing a null statement does nothing, so this is also right after a failed prepare.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// Gives each test a new file in its own folder, already open and with an empty "people" table.
// Columns are numbered from 0 in table order: j, k, q.
class StorageSQLiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir / L"store.dat";
        ASSERT_EQ(kStorageOk, m_storage.Open(m_path.c_str()));
        ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"people", &m_schema));
    }

    int64_t Rows(const wchar_t* table = L"people")
    {
        // Starts at -1 so that a count that was never written cannot pass for an empty table.
        int64_t count = -1;
        EXPECT_EQ(kStorageOk, m_storage.Count(table, nullptr, &count, L"*"));
        return count;
    }

    // Declared before m_storage and therefore destroyed after it: the folder is removed only once
    // the storage object is gone, as Windows does not normally delete a file that is still open.
    qlmtest::TempDir m_dir;
    std::wstring m_path;
    CStorageSQLite m_storage;
    ColumnList m_schema{{L"j,key,auto", kColumnInt64}, {L"k", kColumnWideString}, {L"q", kColumnInt32}};
};

// Inserts a person named `name` with value `q`; returns its row id.
int64_t AddPerson(CStorage& storage, std::wstring name, int32_t q)
{
    // The row holds the addresses of the two by-value parameters, which stay valid until the
    // function returns. j is left out so that SQLite numbers the row.
    ColumnList row{{L"k", kColumnWideString, &name}, {L"q", kColumnInt32, &q}};
    EXPECT_EQ(kStorageOk, storage.Insert(L"people", &row));
    int64_t id = 0;
    storage.LastInsertId(&id);
    return id;
}

// Reads the encoding through a separate connection, so the answer comes from the file and not from
// a setting of the storage object. SQLite fixes the encoding once the database has content, which
// the fixture's table has already given it.
TEST_F(StorageSQLiteTest, NewFileIsUtf16)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open16(m_path.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_STREQ("UTF-16le", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(StorageSQLiteTest, EveryValueTypeRoundTrips)
{
    ColumnList schema{{L"a", kColumnWideString}, {L"b", kColumnUtf8String}, {L"c", kColumnBlob},
                      {L"d", kColumnBool},       {L"e", kColumnInt16},      {L"f", kColumnUInt16},
                      {L"g", kColumnInt8},       {L"h", kColumnInt32},      {L"i", kColumnInt64},
                      {L"p", kColumnProtectedUtf8}};
    ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"all_types", &schema));

    std::wstring wide = L"Fichiers \u00e0 garder \U0001F600 'quoted' \"double\"";
    std::string utf8 = "p\xC3\xA4ss\xE2\x82\xAC\xF0\x9F\x98\x80";  // "päss€😀"
    STextBufferA blob(64);
    // Zero bytes at the start and in the middle would cut the value short in code that treats it
    // as a C string.
    const char bytes[] = {'\0', 'x', '\'', '\0', '\xff'};
    blob.Assign(bytes, sizeof bytes);
    bool flag = true;
    int16_t s16 = -32768;
    uint16_t u16 = 65535;
    int8_t s8 = -128;
    // The smallest value is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied. The 64-bit value below is built the same way.
    int32_t s32 = -2147483647 - 1;
    int64_t s64 = -9223372036854775807LL - 1;
    std::string secret = "hunter2-\xC3\xA9";
    ColumnList row{{L"a", kColumnWideString, &wide}, {L"b", kColumnUtf8String, &utf8}, {L"c", kColumnBlob, &blob},
                   {L"d", kColumnBool, &flag},       {L"e", kColumnInt16, &s16},      {L"f", kColumnUInt16, &u16},
                   {L"g", kColumnInt8, &s8},         {L"h", kColumnInt32, &s32},      {L"i", kColumnInt64, &s64},
                   {L"p", kColumnProtectedUtf8, &secret}};
    ASSERT_EQ(kStorageOk, m_storage.InsertBlobs(L"all_types", &row));

    // Each target starts with a value different from the stored one, so a column that was never
    // read fails its comparison.
    std::wstring wideBack;
    std::string utf8Back, secretBack;
    STextBufferA blobBack(64);
    bool flagBack = false;
    int16_t s16Back = 0;
    uint16_t u16Back = 0;
    int8_t s8Back = 0;
    int32_t s32Back = 0;
    int64_t s64Back = 0;
    ColumnList read{{L"a", kColumnWideString, &wideBack}, {L"b", kColumnUtf8String, &utf8Back},
                    {L"c", kColumnBlob, &blobBack},       {L"d", kColumnBool, &flagBack},
                    {L"e", kColumnInt16, &s16Back},       {L"f", kColumnUInt16, &u16Back},
                    {L"g", kColumnInt8, &s8Back},         {L"h", kColumnInt32, &s32Back},
                    {L"i", kColumnInt64, &s64Back},       {L"p", kColumnProtectedUtf8, &secretBack}};
    // index is the position in the result, counted from 0, and is set by the caller. The read list
    // names the columns in SELECT order, so position and list index agree here.
    for (size_t i = 0; i < read.size(); ++i) read[i].index = int32_t(i);
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"all_types", &read, nullptr));
    // SelectFirst leaves its statement open so that SelectNext can go on; a caller that wants just
    // one row closes it here.
    m_storage.FinalizeStatement();

    EXPECT_EQ(wide, wideBack);
    EXPECT_EQ(utf8, utf8Back);
    EXPECT_EQ(std::string(bytes, sizeof bytes), std::string(blobBack.Text, blobBack.Length));
    EXPECT_TRUE(flagBack);
    EXPECT_EQ(s16, s16Back);
    EXPECT_EQ(u16, u16Back);
    EXPECT_EQ(s8, s8Back);
    EXPECT_EQ(s32, s32Back);
    EXPECT_EQ(s64, s64Back);
    EXPECT_EQ(secret, secretBack);
    // The credential was sealed when it was inserted, so reading it must not raise the flag for
    // credentials found in clear text.
    EXPECT_FALSE(m_storage.TakeClearProtectedRead());
}

TEST_F(StorageSQLiteTest, ValuesNeverChangeWhatAStatementDoes)
{
    const std::wstring hostile = L"Bob's \"files\"; DROP TABLE people;--";
    // Pasted between quotes this would read k='x' OR '1'='1', which is true for every row.
    const std::wstring other = L"x' OR '1'='1";
    int64_t id = AddPerson(m_storage, hostile, 1);
    AddPerson(m_storage, L"Alice", 2);
    ASSERT_EQ(2, Rows());

    std::wstring name;
    int32_t q = 0;
    ColumnList read{{L"k", kColumnWideString, &name}, {L"q", kColumnInt32, &q}};
    read[0].index = 0;
    read[1].index = 1;
    // The hostile name also serves as a condition value, so binding is checked in WHERE as well as
    // in INSERT.
    ColumnList byName{{L"k", kColumnWideString, &hostile}};
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"people", &read, &byName));
    m_storage.FinalizeStatement();
    EXPECT_EQ(hostile, name);
    EXPECT_EQ(1, q);

    // A condition that would match every row if it were pasted into the text.
    ColumnList byOther{{L"k", kColumnWideString, &other}};
    EXPECT_EQ(kStorageNoRow, m_storage.SelectFirst(L"people", &read, &byOther));
    int32_t changed = 9;
    ColumnList set{{L"q", kColumnInt32, &changed}};
    // No name equals the bound text, so the update changes nothing and says so with kStorageNoRow.
    // Pasted text would have set q to 9 in both rows.
    EXPECT_EQ(kStorageNoRow, m_storage.Update(L"people", &set, &byOther));

    ColumnList byId{{L"j", kColumnInt64, &id}};
    // Must remove Bob's row alone: Alice's stays, the table still exists, and the lookup by Bob's
    // id finds nothing.
    EXPECT_EQ(kStorageOk, m_storage.Delete(L"people", &byName));
    EXPECT_EQ(1, Rows());
    EXPECT_EQ(kStorageNoRow, m_storage.SelectFirst(L"people", &read, &byId));
}

TEST_F(StorageSQLiteTest, VeryLongTextRoundTrips)
{
    std::wstring longText(300000, L'\'');
    // Every seventh character becomes a letter chosen by its position (a at 0, h at 7, o at 14),
    // so a lost or shifted piece shows among the quotes.
    for (size_t i = 0; i < longText.size(); i += 7) longText[i] = wchar_t(L'a' + i % 26);
    AddPerson(m_storage, longText, 5);
    std::wstring back;
    ColumnList read{{L"k", kColumnWideString, &back}};
    read[0].index = 0;
    // The long text is bound a second time as the condition, so it has to match the stored value
    // in full before it is read back.
    ColumnList where{{L"k", kColumnWideString, &longText}};
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"people", &read, &where));
    m_storage.FinalizeStatement();
    EXPECT_EQ(longText, back);
}

TEST_F(StorageSQLiteTest, UpdateAndDeleteWithoutConditionAreRefused)
{
    AddPerson(m_storage, L"one", 1);
    AddPerson(m_storage, L"two", 2);
    int32_t value = 0;
    ColumnList set{{L"q", kColumnInt32, &value}};
    STextBufferA blob(8);
    // These are the kinds of list that yield no WHERE clause. blobOnly does have a value, but a
    // blob never becomes a condition.
    ColumnList empty, noValue{{L"j", kColumnInt64}}, blobOnly{{L"q", kColumnBlob, &blob}};
    // Each of the three calls would otherwise affect the whole table, so they must fail before
    // anything is changed.
    for (const ColumnList* where : std::initializer_list<const ColumnList*>{nullptr, &empty, &noValue, &blobOnly}) {
        EXPECT_EQ(kStorageError, m_storage.Update(L"people", &set, where));
        EXPECT_EQ(kStorageError, m_storage.UpdateBlobs(L"people", &set, where));
        EXPECT_EQ(kStorageError, m_storage.Delete(L"people", where));
    }
    EXPECT_EQ(2, Rows());
    int64_t count = 0;
    // The refused updates would have set q to 0 while the rows hold 1 and 2, so finding no row
    // with q = 0 proves that neither was touched.
    ColumnList zero{{L"q", kColumnInt32, &value}};
    EXPECT_EQ(kStorageOk, m_storage.Count(L"people", &zero, &count, L"j"));
    EXPECT_EQ(0, count);
}

TEST_F(StorageSQLiteTest, ResultCodes)
{
    int64_t id = AddPerson(m_storage, L"one", 1);
    EXPECT_EQ(1, id);

    // Update of a row that does not exist: 4; of one that does: 0.
    int64_t missing = 99;
    int32_t value = 5;
    ColumnList set{{L"q", kColumnInt32, &value}};
    ColumnList whereMissing{{L"j", kColumnInt64, &missing}}, whereId{{L"j", kColumnInt64, &id}};
    EXPECT_EQ(kStorageNoRow, m_storage.Update(L"people", &set, &whereMissing));
    EXPECT_EQ(kStorageOk, m_storage.Update(L"people", &set, &whereId));

    // A second row with the same primary key: 2.
    std::wstring name = L"dup";
    // j is given a value this time, so the insert uses the existing key instead of a new number
    // and violates the primary key.
    ColumnList duplicate{{L"j", kColumnInt64, &id}, {L"k", kColumnWideString, &name}};
    EXPECT_EQ(kStorageError, m_storage.Insert(L"people", &duplicate));

    // A table that exists already or a statement that does not compile: 3.
    EXPECT_EQ(kStorageCannotCompile, m_storage.CreateTable(L"people", &m_schema));
    EXPECT_EQ(kStorageCannotCompile, m_storage.Execute(L"SELEKT nothing;"));
    // SQLite looks up table names while preparing a statement, so an unknown table counts as a
    // compile failure and not as a failed run.
    EXPECT_EQ(kStorageCannotCompile, m_storage.SelectFirst(L"nosuchtable", nullptr, nullptr));
    EXPECT_EQ(kStorageCannotCompile, m_storage.Insert(L"nosuchtable", &set));
    EXPECT_EQ(1, Rows());

    // A statement that returns a row does not "finish": 2.
    EXPECT_EQ(kStorageError, m_storage.Execute(L"SELECT * FROM people;"));

    // Delete of nothing is still done; DropTable of a missing table cannot compile.
    EXPECT_EQ(kStorageOk, m_storage.Delete(L"people", &whereMissing));
    EXPECT_EQ(kStorageCannotCompile, m_storage.DropTable(L"nosuchtable"));
    EXPECT_EQ(kStorageOk, m_storage.CreateIndex(L"people", L"q", L"people_q"));
}

TEST_F(StorageSQLiteTest, MultiRowReads)
{
    for (int i = 1; i <= 3; ++i) AddPerson(m_storage, L"p" + std::to_wstring(i), i * 10);
    std::wstring name;
    int32_t q = 0;
    ColumnList read{{L"k", kColumnWideString, &name}, {L"q", kColumnInt32, &q}};
    read[0].index = 0;
    read[1].index = 1;

    std::vector<int32_t> seen;
    // Each read overwrites the same name and q variables, so the loop has to copy q before it asks
    // for the next row. The values seen are 10, 20 and 30.
    int rc = m_storage.SelectFirst(L"people", &read, nullptr);
    while (rc == kStorageOk) {
        seen.push_back(q);
        rc = m_storage.SelectNext(&read);
    }
    EXPECT_EQ(kStorageNoRow, rc);
    EXPECT_EQ((std::vector<int32_t>{10, 20, 30}), seen);
    // Running off the end has already closed the statement, so no FinalizeStatement is needed
    // after this loop, and another SelectNext is an error rather than "no row".
    EXPECT_FALSE(m_storage.HasStatement());
    EXPECT_EQ(kStorageError, m_storage.SelectNext(&read));

    // SELECT * with ReadColumn and Step: column 1 is k.
    seen.clear();
    std::vector<std::wstring> names;
    SColumn k(L"k", kColumnWideString, &name);
    k.index = 1;
    // Step only moves to the next row; the target variable changes when ReadColumn is called, so
    // both are needed in each round.
    for (rc = m_storage.SelectAll(L"people"); rc == kStorageOk; rc = m_storage.Step()) {
        m_storage.ReadColumn(&k);
        names.push_back(name);
    }
    EXPECT_EQ(kStorageNoRow, rc);
    EXPECT_EQ((std::vector<std::wstring>{L"p1", L"p2", L"p3"}), names);
    m_storage.FinalizeStatement();

    // SelectWhere with marked columns only, and SelectOne.
    int32_t twenty = 20, thirty = 30;
    // With true as the last argument only the marked q counts, so the row with 20 is found. If k
    // took part as well, no row would match.
    ColumnList marked{{L"q,c", kColumnInt32, &twenty}, {L"k", kColumnWideString, L"nobody"}};
    ASSERT_EQ(kStorageOk, m_storage.SelectWhere(L"people", &marked, true));
    k.index = 1;
    m_storage.ReadColumn(&k);
    EXPECT_EQ(L"p2", name);
    EXPECT_EQ(kStorageNoRow, m_storage.Step());
    m_storage.FinalizeStatement();

    ColumnList byQ{{L"q", kColumnInt32, &thirty}};
    ColumnList star{{L"k", kColumnWideString, &name}};
    // The index is the column's place in the table row (j is 0, k is 1), not its place in this
    // one-element list.
    star[0].index = 1;
    EXPECT_EQ(kStorageOk, m_storage.SelectOne(L"people", &star, &byQ));
    EXPECT_EQ(L"p3", name);
    // Unlike SelectFirst, SelectOne closes its statement itself.
    EXPECT_FALSE(m_storage.HasStatement());

    int64_t count = 0;
    // "Greater than 20" matches only the row with 30, so the count is 1 and the delete leaves two
    // rows.
    ColumnList greater{{L"q,>", kColumnInt32, &twenty}};
    EXPECT_EQ(kStorageOk, m_storage.Count(L"people", &greater, &count, L"j"));
    EXPECT_EQ(1, count);
    EXPECT_EQ(kStorageOk, m_storage.Delete(L"people", &greater));
    EXPECT_EQ(2, Rows());
}

// NULL and empty text are told apart: NULL leaves the target as it was, so a caller can preset a
// default, while empty text overwrites it.
TEST_F(StorageSQLiteTest, NullTextLeavesTargetAndBlobsAreCut)
{
    ColumnList schema{{L"t", kColumnWideString}, {L"u", kColumnUtf8String}, {L"b", kColumnBlob}};
    ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"odd", &schema));
    ASSERT_EQ(kStorageOk, m_storage.Execute(L"INSERT INTO odd (t, u, b) VALUES (NULL, NULL, x'0102030405060708');"));
    ASSERT_EQ(kStorageOk, m_storage.Execute(L"INSERT INTO odd (t, u, b) VALUES ('', '', x'');"));

    std::wstring wide = L"kept";
    std::string narrow = "kept";
    // With a capacity of 4, three of the eight stored bytes fit, as one place is kept free. The
    // read still reports success, so only the length hints at the cut.
    STextBufferA small(4);
    ColumnList read{{L"t", kColumnWideString, &wide}, {L"u", kColumnUtf8String, &narrow}, {L"b", kColumnBlob, &small}};
    for (int i = 0; i < 3; ++i) read[i].index = i;
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"odd", &read, nullptr));
    EXPECT_EQ(L"kept", wide);
    EXPECT_EQ("kept", narrow);
    EXPECT_EQ(3u, small.Length);  // capacity - 1
    EXPECT_EQ(std::string("\x01\x02\x03", 3), std::string(small.Text, small.Length));

    ASSERT_EQ(kStorageOk, m_storage.SelectNext(&read));
    EXPECT_EQ(L"", wide);
    EXPECT_EQ("", narrow);
    EXPECT_EQ(0u, small.Length);
    m_storage.FinalizeStatement();
}

TEST_F(StorageSQLiteTest, BusyWriteOutsideATransaction)
{
    OtherConnection other(m_path);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // insert below is certain to meet it.
    ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN IMMEDIATE;"));
    std::wstring name = L"blocked";
    ColumnList row{{L"k", kColumnWideString, &name}};
    EXPECT_EQ(kStorageBusy, m_storage.Insert(L"people", &row));
    // A locked database is reported to Windows-style callers as a sharing violation.
    EXPECT_EQ(ERROR_SHARING_VIOLATION, m_storage.LastSystemError());
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT;"));
    EXPECT_EQ(0, Rows());
    // The same insert succeeds once the lock is released, so a busy result leaves the connection
    // usable and the call can simply be repeated.
    EXPECT_EQ(kStorageOk, m_storage.Insert(L"people", &row));
}

TEST_F(StorageSQLiteTest, BusyWriteInsideATransactionRollsItBack)
{
    AddPerson(m_storage, L"before", 1);
    OtherConnection other(m_path);
    ASSERT_EQ(kStorageOk, m_storage.BeginTransaction());
    // A read takes only a shared lock; the other program then starts writing.
    EXPECT_EQ(1, Rows());
    ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN IMMEDIATE;"));
    std::wstring name = L"half";
    ColumnList row{{L"k", kColumnWideString, &name}};
    // Within a transaction a busy write gives up the whole transaction, not just this insert. The
    // caller has to begin again and repeat every earlier step.
    EXPECT_EQ(kStorageBusy, m_storage.Insert(L"people", &row));
    EXPECT_EQ(kStorageError, m_storage.CommitTransaction());  // already rolled back
    EXPECT_EQ(kStorageOk, m_storage.RollbackTransaction());  // nothing left to undo
    ASSERT_EQ(SQLITE_OK, other.Exec("COMMIT;"));
    // Counted through the other connection, so it shows what is really in the file: the row added
    // before the transaction, without "half".
    EXPECT_EQ(1, other.Number("SELECT COUNT(*) FROM people"));
}

TEST_F(StorageSQLiteTest, RollbackUndoesTheTransaction)
{
    ASSERT_EQ(kStorageOk, m_storage.BeginTransaction());
    AddPerson(m_storage, L"temporary", 1);
    EXPECT_EQ(kStorageOk, m_storage.RollbackTransaction());
    EXPECT_EQ(0, Rows());
    // A second transaction right after the rollback shows that the first was fully ended, since
    // SQLite does not allow one to be started inside another.
    ASSERT_EQ(kStorageOk, m_storage.BeginTransaction());
    AddPerson(m_storage, L"kept", 1);
    EXPECT_EQ(kStorageOk, m_storage.CommitTransaction());
    EXPECT_EQ(1, Rows());
}

TEST_F(StorageSQLiteTest, SealedCredentialIsNotInTheFile)
{
    ColumnList schema{{L"j,key,auto", kColumnInt64}, {L"t", kColumnProtectedUtf8}};
    ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"secrets", &schema));
    std::string password = "Sup3rSecretPassw0rd";
    ColumnList row{{L"t", kColumnProtectedUtf8, &password}};
    ASSERT_EQ(kStorageOk, m_storage.Insert(L"secrets", &row));
    // Closed first, so that the bytes read next are those of a finished file and the later Open
    // has to read the credential from disk.
    m_storage.Close();

    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(m_path, bytes));
    EXPECT_EQ(std::string::npos, bytes.find(password));
    // The database stores text as UTF-16, so a search for the narrow bytes alone would miss a
    // clear password. Each wchar_t takes two bytes here, hence the size times 2.
    std::wstring widePassword(password.begin(), password.end());
    EXPECT_EQ(std::string::npos,
              bytes.find(std::string(reinterpret_cast<const char*>(widePassword.data()), widePassword.size() * 2)));
    OtherConnection other(m_path);
    // The column holds a blob although a credential is text. A clear one would be stored as text,
    // which is how the two can be told apart.
    EXPECT_EQ(1, other.Number("SELECT typeof(t)='blob' FROM secrets"));

    ASSERT_EQ(kStorageOk, m_storage.Open(m_path.c_str()));
    std::string back;
    ColumnList read{{L"t", kColumnProtectedUtf8, &back}};
    read[0].index = 0;
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"secrets", &read, nullptr));
    m_storage.FinalizeStatement();
    EXPECT_EQ(password, back);
    EXPECT_FALSE(m_storage.TakeClearProtectedRead());
}

TEST_F(StorageSQLiteTest, ClearCredentialOfAnOlderFileStillReads)
{
    ColumnList schema{{L"t", kColumnProtectedUtf8}};
    ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"secrets", &schema));
    // Plain SQL bypasses the sealing and leaves a text value in the protected column, as in a file
    // that holds clear credentials.
    ASSERT_EQ(kStorageOk, m_storage.Execute(L"INSERT INTO secrets (t) VALUES ('old-clear-token');"));
    std::string back;
    ColumnList read{{L"t", kColumnProtectedUtf8, &back}};
    read[0].index = 0;
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"secrets", &read, nullptr));
    m_storage.FinalizeStatement();
    EXPECT_EQ("old-clear-token", back);
    // The flag tells a caller that a clear credential was read. Taking it also resets it, so the
    // second call returns false and each caller has to act on the first answer.
    EXPECT_TRUE(m_storage.TakeClearProtectedRead());
    EXPECT_FALSE(m_storage.TakeClearProtectedRead());
}

TEST_F(StorageSQLiteTest, DamagedSealedCredentialReadsEmpty)
{
    ColumnList schema{{L"t", kColumnProtectedUtf8}};
    ASSERT_EQ(kStorageOk, m_storage.CreateTable(L"secrets", &schema));
    // Five bytes stored as a blob are treated as a sealed value, but they cannot be opened.
    ASSERT_EQ(kStorageOk, m_storage.Execute(L"INSERT INTO secrets (t) VALUES (x'0102030405');"));
    std::string back = "previous";
    ColumnList read{{L"t", kColumnProtectedUtf8, &back}};
    read[0].index = 0;
    ASSERT_EQ(kStorageOk, m_storage.SelectFirst(L"secrets", &read, nullptr));
    m_storage.FinalizeStatement();
    // The read itself succeeds, so the result code does not show the damage. The target is
    // emptied, not left at "previous" as NULL text would leave it.
    EXPECT_EQ("", back);
}

TEST(StorageSQLiteClosed, OperationsFailWithoutAConnection)
{
    CStorageSQLite storage;
    EXPECT_FALSE(storage.IsOpen());
    // Without a connection nothing can be prepared, so statements report a compile failure, while
    // the transaction calls report a general error.
    EXPECT_EQ(kStorageCannotCompile, storage.Execute(L"SELECT 1;"));
    EXPECT_EQ(kStorageCannotCompile, storage.SelectFirst(L"a", nullptr, nullptr));
    EXPECT_EQ(kStorageError, storage.BeginTransaction());
    EXPECT_EQ(kStorageError, storage.RollbackTransaction());
    int64_t id = 5;
    storage.LastInsertId(&id);
    // LastInsertId has no result code; it overwrites the 5 with 0, so a caller never keeps a stale
    // id.
    EXPECT_EQ(0, id);
}

TEST(StorageSQLiteClosed, OpenFailsInAMissingFolder)
{
    qlmtest::TempDir dir;
    CStorageSQLite storage;
    // SQLite creates a missing file but not the folders above it, so this Open must fail and leave
    // the object closed.
    EXPECT_EQ(kStorageError, storage.Open((dir / L"no\\such\\folder\\x.dat").c_str()));
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(ERROR_OPEN_FAILED, storage.LastSystemError());
}

TEST(StorageBase, EveryOperationFails)
{
    CStorage storage;
    EXPECT_EQ(kStorageError, storage.Open(L"x"));
    EXPECT_EQ(kStorageError, storage.Execute(L"x"));
    EXPECT_EQ(kStorageError, storage.Insert(L"x", nullptr));
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_FALSE(storage.HasStatement());
    int64_t count = 42;
    // Count returns 0 and leaves the variable at 42, so a caller of the base class cannot rely on
    // the number having been written. LastInsertId below does write its 0.
    EXPECT_EQ(0, storage.Count(L"x", nullptr, &count, L"*"));
    EXPECT_EQ(42, count);
    storage.LastInsertId(&count);
    EXPECT_EQ(0, count);
}

}  // namespace
