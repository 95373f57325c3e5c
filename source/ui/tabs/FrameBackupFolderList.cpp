/*
 * Cuts a text at its bars into trimmed folders, and joins folders with a bar between blanks that
 * the trimming takes off again.
 */
#include "FrameBackupFolderList.h"

namespace {

const wchar_t kBlanks[] = L" ";
const wchar_t kWhiteSpace[] = L" \t\r\n\v\f";

std::wstring Trimmed(const std::wstring& text, const wchar_t* characters)
{
    const size_t first = text.find_first_not_of(characters);
    if (first == std::wstring::npos)
        return std::wstring();
    // Some character is kept here, so the search from the end succeeds too: " a b " gives first 1,
    // last 3, length 3.
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

std::vector<std::wstring> SplitFolderList(const std::wstring& text, EFolderTrim trim)
{
    const wchar_t* inner = trim == EFolderTrim::kWhiteSpace ? kWhiteSpace : kBlanks;
    std::vector<std::wstring> folders;
    size_t start = 0;
    for (size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', start)) {
        folders.push_back(Trimmed(text.substr(start, bar - start), inner));
        start = bar + 1;
    }
    // Every bar adds a part, so an empty list means there was no bar.
    if (folders.empty()) {
        std::wstring whole = Trimmed(text, inner);
        if (!whole.empty())
            folders.push_back(whole);
        return folders;
    }
    // For "a|" start is 2, the text's length, where substr still gives an empty part.
    folders.push_back(Trimmed(text.substr(start), kBlanks));
    return folders;
}

std::wstring JoinFolderList(const std::vector<std::wstring>& folders)
{
    std::wstring text;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i)
            text += L" | ";
        text += folders[i];
    }
    return text;
}
