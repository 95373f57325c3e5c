// SQL text assembled from column vectors: table definitions as the settings
// file records them, and statements whose values are all parameters.
#include <gtest/gtest.h>

#include "SqlText.h"

namespace {

// A spec is a name followed by optional comma-separated words. One without a comma is all name,
// and an empty one gives an empty name.
TEST(SqlText, ColumnNameIsTheSpecUpToTheFirstComma)
{
    EXPECT_EQ(L"j", SqlText::ColumnName(L"j,key,auto"));
    EXPECT_EQ(L"p", SqlText::ColumnName(L"p,fk,TasksMain(No)"));
    EXPECT_EQ(L"lbl", SqlText::ColumnName(L"lbl"));
    EXPECT_EQ(L"", SqlText::ColumnName(L""));
}

// "key,auto" becomes PRIMARY KEY AUTOINCREMENT beside the column, while "fk" leaves a plain column
// and moves its reference to the end of the definition. The text is compared exactly because
// SQLite keeps the CREATE TABLE statement in the file as written.
TEST(SqlText, CreateTableWithKeyAutoincrementAndForeignKey)
{
    ColumnList b{{L"j,key,auto", kColumnInt64}, {L"p,fk,TasksMain(No)", kColumnInt64},
                 {L"k", kColumnWideString}, {L"q", kColumnInt32}};
    EXPECT_EQ(L"CREATE TABLE b (j INTEGER PRIMARY KEY AUTOINCREMENT, p INTEGER, k STRING, q INTEGER, "
              L"FOREIGN KEY(p) REFERENCES TasksMain(No));",
              SqlText::CreateTable(L"b", &b));

    ColumnList d{{L"j,key,auto", kColumnInt64}, {L"r,fk,TasksMain(No)", kColumnInt64},
                 {L"q", kColumnBlob}, {L"s", kColumnBool}};
    EXPECT_EQ(L"CREATE TABLE d (j INTEGER PRIMARY KEY AUTOINCREMENT, r INTEGER, q BLOB, s INTEGER, "
              L"FOREIGN KEY(r) REFERENCES TasksMain(No));",
              SqlText::CreateTable(L"d", &d));
}

// The declared type depends only on the type code: wide, UTF-8 and protected text become STRING,
// both blob kinds BLOB, booleans and integers of each width INTEGER. The unknown code 99 adds no
// type, so x stands alone.
TEST(SqlText, CreateTableDeclaresEveryTypeCodeAndWord)
{
    ColumnList columns{{L"a", kColumnWideString}, {L"b", kColumnUtf8String},    {L"c", kColumnBlob},
                       {L"d", kColumnBlobBuffer}, {L"e", kColumnWidePointer},   {L"f", kColumnWideChars},
                       {L"g", kColumnUtf8Chars},  {L"h", kColumnBool},          {L"i", kColumnInt16},
                       {L"k", kColumnUInt16},     {L"l", kColumnInt8},          {L"m", kColumnInt32},
                       {L"n", kColumnInt64},      {L"o", kColumnProtectedUtf8}, {L"z,key", kColumnWideString},
                       {L"u,unique", kColumnInt32}, {L"x", 99}};
    EXPECT_EQ(L"CREATE TABLE t (a STRING, b STRING, c BLOB, d BLOB, e STRING, f STRING, g STRING, h INTEGER, "
              L"i INTEGER, k INTEGER, l INTEGER, m INTEGER, n INTEGER, o STRING, z STRING PRIMARY KEY, "
              L"u INTEGER UNIQUE, x);",
              SqlText::CreateTable(L"t", &columns));
}

// A comma separates the columns from the first foreign key clause; further clauses follow after
// just a space.
TEST(SqlText, SeveralForeignKeysFollowOneAnother)
{
    ColumnList columns{{L"p,fk,A(x)", kColumnInt64}, {L"r,fk,B(y)", kColumnInt64}};
    EXPECT_EQ(L"CREATE TABLE t (p INTEGER, r INTEGER, FOREIGN KEY(p) REFERENCES A(x) FOREIGN KEY(r) REFERENCES B(y));",
              SqlText::CreateTable(L"t", &columns));
}

TEST(SqlText, InsertLeavesOutColumnsWithoutValueAndBindsTheRest)
{
    int64_t id = 7;
    std::wstring name = L"Bob's files";
    int32_t value = 1;
    // j has no value pointer and is left out of the statement, which lets SQLite assign the key.
    ColumnList columns{{L"j,key,auto", kColumnInt64}, {L"p", kColumnInt64, &id}, {L"k", kColumnWideString, &name},
                       {L"q", kColumnInt32, &value}};
    SSqlStatement statement = SqlText::Insert(L"b", &columns);
    EXPECT_EQ(L"INSERT INTO b (p, k, q) VALUES (?, ?, ?);", statement.text);
    ASSERT_EQ(3u, statement.parameters.size());
    // The parameters point at the caller's own columns and are no copies, so the column list must
    // outlive the statement and must not be resized before binding.
    EXPECT_EQ(&columns[1], statement.parameters[0]);
    EXPECT_EQ(&columns[3], statement.parameters[2]);
}

TEST(SqlText, UpdateSetsUnmarkedColumnsAndBindsSetThenWhere)
{
    int64_t id = 7;
    int32_t value = 1;
    const wchar_t key[] = L"CopyACL";
    // The "c" mark makes p a condition column, so it is kept out of SET even though it has a
    // value.
    ColumnList set{{L"q", kColumnInt32, &value}, {L"p,c", kColumnInt64, &id}};
    ColumnList where{{L"p", kColumnInt64, &id}, {L"k", kColumnWideChars, key}};
    SSqlStatement statement = SqlText::Update(L"b", &set, &where);
    EXPECT_EQ(L"UPDATE b SET q=? WHERE p=? AND k=?;", statement.text);
    // Only WHERE columns count as conditions. The three parameters are q from SET, then p and k
    // from WHERE, in the order of the question marks.
    EXPECT_EQ(2, statement.conditions);
    ASSERT_EQ(3u, statement.parameters.size());
    EXPECT_EQ(&set[0], statement.parameters[0]);
    EXPECT_EQ(&where[1], statement.parameters[2]);
}

// The word after the comma is used as the comparison operator, and a bare name means equality:
// "j,<=" gives j<=? and "j" gives j=?.
TEST(SqlText, WhereOperatorsComeFromTheSpec)
{
    int32_t v = 3;
    struct Case { const wchar_t* spec; const wchar_t* expected; };
    const Case cases[] = {
        {L"j", L"DELETE FROM t WHERE j=?;"},     {L"j,<", L"DELETE FROM t WHERE j<?;"},
        {L"j,>", L"DELETE FROM t WHERE j>?;"},   {L"j,<=", L"DELETE FROM t WHERE j<=?;"},
        {L"j,>=", L"DELETE FROM t WHERE j>=?;"}, {L"j,!=", L"DELETE FROM t WHERE j!=?;"},
    };
    for (const Case& c : cases) {
        ColumnList where{{c.spec, kColumnInt32, &v}};
        EXPECT_EQ(c.expected, SqlText::Delete(L"t", &where).text) << c.spec;
    }
}

// A null list, an empty list, a column without a value and a blob column all end in a statement
// without WHERE. A conditions count of 0 lets a caller notice that the statement would touch every
// row.
TEST(SqlText, ColumnsThatGiveNoCondition)
{
    int32_t v = 3;
    ColumnList noValue{{L"j", kColumnInt32}};
    ColumnList blob{{L"q", kColumnBlob, &v}};
    ColumnList empty;
    for (const ColumnList* where : std::initializer_list<const ColumnList*>{nullptr, &empty, &noValue, &blob}) {
        SSqlStatement statement = SqlText::Delete(L"t", where);
        EXPECT_EQ(L"DELETE FROM t;", statement.text);
        EXPECT_EQ(0, statement.conditions);
    }
}

// With true only columns marked "c" become conditions, here y; with false each column with a value
// does. The mark itself never appears in the text.
TEST(SqlText, MarkedOnlySelectUsesConditionColumns)
{
    int32_t a = 1, b = 2;
    ColumnList columns{{L"x", kColumnInt32, &a}, {L"y,c", kColumnInt32, &b}};
    EXPECT_EQ(L"SELECT * FROM t WHERE y=?;", SqlText::SelectAll(L"t", &columns, true).text);
    EXPECT_EQ(L"SELECT * FROM t WHERE x=? AND y=?;", SqlText::SelectAll(L"t", &columns, false).text);
}

// An empty spec ends the list, so zz is not selected although it follows. A null or empty list
// selects everything; the two spaces after the star are part of the expected text.
TEST(SqlText, SelectListStopsAtAnEmptySpecAndDefaultsToStar)
{
    ColumnList read{{L"k", kColumnWideString}, {L"aq", kColumnInt32}, {L"", kColumnInt32}, {L"zz", kColumnInt32}};
    EXPECT_EQ(L"SELECT k, aq FROM labels;", SqlText::Select(L"labels", &read, nullptr).text);
    ColumnList none;
    EXPECT_EQ(L"SELECT *  FROM labels;", SqlText::Select(L"labels", &none, nullptr).text);
    EXPECT_EQ(L"SELECT *  FROM labels;", SqlText::Select(L"labels", nullptr, nullptr).text);
}

TEST(SqlText, CountDropAndIndexTexts)
{
    int64_t id = 4;
    ColumnList where{{L"p", kColumnInt64, &id}};
    // Count and CreateIndex accept full specs and use just the name, so "j,key" is counted as j.
    EXPECT_EQ(L"SELECT COUNT(j)  FROM b WHERE p=?;", SqlText::Count(L"b", &where, L"j,key").text);
    EXPECT_EQ(L"SELECT COUNT(*)  FROM b;", SqlText::Count(L"b", nullptr, L"*").text);
    EXPECT_EQ(L"DROP TABLE a;", SqlText::DropTable(L"a"));
    EXPECT_EQ(L"CREATE INDEX ix ON b(p);", SqlText::CreateIndex(L"b", L"p,fk,TasksMain(No)", L"ix"));
}

}  // namespace
