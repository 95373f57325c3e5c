// The bytes the framework's archive stores, as hex text: numbers, a short
// text, a class record on its first appearance and an absent icon.
#pragma once
#include <afx.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "ArchiveTestSupport.h"

namespace archivedbytes {

inline std::string Dword(DWORD dw) { return mfctest::Hex(&dw, 4); }
inline std::string Word(WORD w) { return mfctest::Hex(&w, 2); }

inline std::string Text(const wchar_t* s)
{
    const BYTE length = (BYTE)wcslen(s);
    return "fffeff" + mfctest::Hex(&length, 1) + mfctest::Hex(s, length * 2);
}

inline std::string ClassRecord(const char* name)
{
    return Word(0xFFFF) + Word(1) + Word((WORD)strlen(name)) + mfctest::Hex(name, strlen(name));
}

const std::string kEmptyIcon = Dword(0) + Dword(1);

}  // namespace archivedbytes
