// Which tasks an arriving drive starts: a folder on a removable drive is
// stored by its volume label in brackets ("[BACKUP]\photos"), or by its
// letter ("[E]") when it has no label; a backup task keeps further folders
// after " | " separators.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct STask;

// The tags of the drives in a unit mask (bit 0 = A: ... bit 25 = Z:): the
// label in brackets, or the letter in brackets when the volume has none.
// Drives whose volume cannot be read are left out.
std::vector<std::wstring> ArrivedDriveTags(DWORD dwUnitMask);

// True when one of the task's paths begins with the tag or holds it after a
// " | " separator; letter case does not matter.
bool TaskUsesDrive(const STask& task, const std::wstring& strTag);
