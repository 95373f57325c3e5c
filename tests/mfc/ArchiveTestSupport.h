// Helpers for the archive and file tests: stored bytes as hex text and back.
#pragma once
#include <afx.h>
#include <string>
#include <vector>

namespace mfctest {

inline std::string Hex(const void* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const BYTE* p = (const BYTE*)data;
    for (size_t i = 0; i < size; ++i) {
        text += digits[p[i] >> 4];
        text += digits[p[i] & 15];
    }
    return text;
}

// Hex text with optional spaces to bytes.
inline std::vector<BYTE> Bytes(const std::string& hex)
{
    std::vector<BYTE> bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back((BYTE)std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

inline std::string NoSpaces(const std::string& hex)
{
    std::string out;
    for (char c : hex)
        if (c != ' ')
            out += c;
    return out;
}

// Everything a file holds, as hex.
inline std::string FileHex(CFile& file)
{
    ULONGLONG length = file.GetLength();
    std::vector<BYTE> bytes((size_t)length);
    file.SeekToBegin();
    if (length > 0)
        file.Read(bytes.data(), (UINT)length);
    return Hex(bytes.data(), bytes.size());
}

// Stores with f(ar) into a memory file and answers the bytes as hex.
template <class F>
std::string Stored(F f)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f(ar);
    }
    return FileHex(file);
}

// Loads with f(ar) from the given hex bytes.
template <class F>
void Load(const std::string& hex, F f)
{
    std::vector<BYTE> bytes = Bytes(hex);
    bytes.push_back(0);  // never a zero-sized buffer
    CMemFile file(bytes.data(), (UINT)bytes.size() - 1);
    CArchive ar(&file, CArchive::load);
    f(ar);
}

// The cause of the CArchiveException f throws; -1 for none, -2 for another kind.
template <class F>
int ArchiveCause(F f)
{
    try {
        f();
    } catch (CException* e) {
        CArchiveException* archive = DYNAMIC_DOWNCAST(CArchiveException, e);
        int cause = archive != NULL ? archive->m_cause : -2;
        e->Delete();
        return cause;
    }
    return -1;
}

}  // namespace mfctest
