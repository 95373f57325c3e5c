#include "EntryName.h"

#include <cwctype>

namespace {

bool EqualsNoCase(const std::wstring& text, const wchar_t* word)
{
    size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || std::towupper(text[i]) != static_cast<wint_t>(word[i]))
            return false;
    return i == text.size();
}

// Windows opens the device whatever follows the base name after a dot, and
// ignores trailing blanks: "con.txt" and "NUL " are devices too.
bool IsDeviceName(const std::wstring& name)
{
    size_t length = name.find(L'.');
    if (length == std::wstring::npos)
        length = name.size();
    while (length > 0 && name[length - 1] == L' ')
        --length;
    if (length != 3 && length != 4)
        return false;
    const std::wstring base = name.substr(0, length);
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* device : kDevices)
        if (EqualsNoCase(base, device))
            return true;
    if (length == 4 && base[3] >= L'1' && base[3] <= L'9')
        return EqualsNoCase(base.substr(0, 3), L"COM") || EqualsNoCase(base.substr(0, 3), L"LPT");
    return false;
}

}  // namespace

bool IsSafeEntryName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // Separators, the characters Windows refuses in a name, and controls.
    if (name.find_first_of(L"\\/:<>\"|?*") != std::wstring::npos)
        return false;
    for (wchar_t c : name)
        if (c < 32)
            return false;
    return !IsDeviceName(name);
}

bool IsSafeRemoteEntryName(const std::wstring& name)
{
    // Windows drops a trailing dot or blank, so the file would get another name.
    return IsSafeEntryName(name) && name.back() != L'.' && name.back() != L' ';
}
