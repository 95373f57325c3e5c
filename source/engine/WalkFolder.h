// Folder enumeration under local scans, folder moves and the search for
// language files.
#pragma once
#include <windows.h>

#include <string>

// Called for each entry with its full path and find data; false stops the
// whole walk.
using WalkFolderCallback = bool (*)(const std::wstring& path, const WIN32_FIND_DATAW& data, void* context);

// Lists folder\mask ("." and ".." skipped) in the system's order. With
// recursive, a folder is reported first and then walked with the same mask;
// folders that are reparse points (junctions, links) are reported but not
// entered, so a link loop cannot make the walk endless. A folder that cannot
// be listed counts as walked. False when the callback stopped the walk.
bool WalkFolder(WalkFolderCallback callback, void* context, const std::wstring& folder, const std::wstring& mask,
                bool recursive);

// Lists folder\mask one level deep ("." and ".." skipped) and tells a folder
// that cannot be listed apart from one without matching entries: error is 0
// when the folder was listed to its end, else the system error (a missing
// folder gives ERROR_PATH_NOT_FOUND). False when the callback stopped it.
bool ListFolderLevel(WalkFolderCallback callback, void* context, const std::wstring& folder, const std::wstring& mask,
                     DWORD& error);

// folder, a backslash unless folder already ends in one, and name.
std::wstring JoinLocalPath(const std::wstring& folder, const std::wstring& name);

// Like JoinLocalPath, but either part may be empty (a relative path at the
// top of a tree): then the other part alone.
std::wstring JoinPathParts(const std::wstring& first, const std::wstring& second);
