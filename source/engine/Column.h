// One column of a table, of a row to write or read, or of a condition: the
// storage layer turns vectors of these into SQL, so no caller writes SQL text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What SColumn::value points to, and how the column is declared and bound.
enum ColumnType : int32_t {
    kColumnWideString = 1,     // std::wstring                      STRING
    kColumnUtf8String = 2,     // std::string holding UTF-8          STRING
    kColumnBlob = 3,           // STextBufferA (bytes)               BLOB
    kColumnBlobBuffer = 4,     // STextBufferA, same as 3            BLOB
    kColumnWidePointer = 5,    // const wchar_t* (written only)      STRING
    kColumnWideChars = 6,      // wchar_t array (written only)       STRING
    kColumnUtf8Chars = 7,      // char array, UTF-8 (written only)   STRING
    kColumnBool = 8,           // bool, stored as 1 or 0             INTEGER
    kColumnInt16 = 9,          // int16_t                            INTEGER
    kColumnUInt16 = 10,        // uint16_t                           INTEGER
    kColumnInt8 = 11,          // int8_t                             INTEGER
    kColumnInt32 = 12,         // int32_t                            INTEGER
    kColumnInt64 = 13,         // int64_t                            INTEGER
    // std::string holding UTF-8 that is a secret: stored sealed for the
    // current Windows user as a BLOB value; a plain TEXT value (written by an
    // older program) still reads as the clear text.
    kColumnProtectedUtf8 = 14, //                                    STRING
};

struct SColumn {
    int32_t index = -1;  // position in a result row; only readers set it
    std::wstring spec;   // "name[,word...]", e.g. "j,key,auto" or "p,fk,TasksMain(No)"
    int32_t type = 0;    // a ColumnType
    void* value = nullptr;  // the caller's variable; null: the column has no value

    // Readers write through value, so it is only const for the caller's
    // convenience with keys and names that are written or compared.
    SColumn(std::wstring columnSpec, int32_t valueType, const void* target = nullptr)
        : spec(std::move(columnSpec)), type(valueType), value(const_cast<void*>(target)) {}
};

using ColumnList = std::vector<SColumn>;
