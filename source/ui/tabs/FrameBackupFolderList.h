// The backup tab keeps all its sources in one text and all its destinations
// in another: folders joined by a vertical bar. These split such a text into
// its folders and join folders back into the text the path bar shows.
#pragma once
#include <string>
#include <vector>

// How much white space around each folder is removed.
enum class EFolderTrim {
    // Sources: a part before a bar, or a text without bars, loses white
    // space (blanks, tabs, line ends) at both ends; the part after the last
    // bar loses blanks only.
    kWhiteSpace,
    // Destinations: every part loses blanks (space characters) only.
    kBlanks,
};

// Splits the text at every "|". With at least one bar every part is kept,
// empty ones too (an empty folder then fails the folder check when a run
// starts); a text without a bar gives one folder, or none when nothing is
// left of it after trimming.
std::vector<std::wstring> SplitFolderList(const std::wstring& text, EFolderTrim trim);

// The folders joined with " | ".
std::wstring JoinFolderList(const std::vector<std::wstring>& folders);
