#include "EntryName.h"

#include <cwctype>

namespace {

// The first length characters of text are word, in any case.
bool EqualsNoCase(const wchar_t* text, size_t length, const wchar_t* word)
{
    size_t i = 0;
    for (; word[i]; ++i)
        if (i >= length || std::towupper(text[i]) != static_cast<wint_t>(word[i]))
            return false;
    return i == length;
}

// Windows opens the device whatever follows the base name after a dot, and
// ignores trailing blanks: "con.txt" and "NUL " are devices too. baseEnd is
// where the name's first dot is, or its length.
bool IsDeviceName(const wchar_t* name, size_t baseEnd)
{
    size_t length = baseEnd;
    while (length > 0 && name[length - 1] == L' ')
        --length;
    if (length != 3 && length != 4)
        return false;
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* device : kDevices)
        if (EqualsNoCase(name, length, device))
            return true;
    if (length == 4 && name[3] >= L'1' && name[3] <= L'9')
        return EqualsNoCase(name, 3, L"COM") || EqualsNoCase(name, 3, L"LPT");
    return false;
}

// Separators, the characters Windows refuses in a name, and controls.
bool IsRefusedCharacter(wchar_t c)
{
    switch (c) {
    case L'\\':
    case L'/':
    case L':':
    case L'<':
    case L'>':
    case L'"':
    case L'|':
    case L'?':
    case L'*':
        return true;
    default:
        return c < 32;
    }
}

}  // namespace

bool IsSafeEntryName(const wchar_t* name, size_t length)
{
    if (length == 0 || (name[0] == L'.' && (length == 1 || (length == 2 && name[1] == L'.'))))
        return false;
    // One look at each character: every scanned entry comes through here.
    size_t firstDot = length;
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = name[i];
        if (IsRefusedCharacter(c))
            return false;
        if (c == L'.' && firstDot == length)
            firstDot = i;
    }
    return !IsDeviceName(name, firstDot);
}

bool IsSafeRemoteEntryName(const wchar_t* name, size_t length)
{
    // Windows drops a trailing dot or blank, so the file would get another name.
    return IsSafeEntryName(name, length) && name[length - 1] != L'.' && name[length - 1] != L' ';
}

bool IsSafeEntryName(const std::wstring& name) { return IsSafeEntryName(name.data(), name.size()); }

bool IsSafeRemoteEntryName(const std::wstring& name) { return IsSafeRemoteEntryName(name.data(), name.size()); }
