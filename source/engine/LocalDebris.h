// What broken runs of the program leave in local folders: its own temporary
// files, which a run clears up from the folders it lists or writes into.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Removes one of the program's own files. False when it stays: error is 0
// when that is no failure (a running transfer still writes it and holds it
// open unshared, or it is gone meanwhile), else the system's error.
bool RemoveLocalOwnFile(const std::wstring& path, DWORD& error);

// Removes every temporary file of the program directly in folder that no
// transfer still writes; removed gets the path of each one removed, failed
// the path and error of each one that stays for another reason.
void RemoveLocalTemporaryFiles(const std::wstring& folder, const std::function<void(const std::wstring&)>& removed,
                               const std::function<void(const std::wstring&, DWORD)>& failed);
