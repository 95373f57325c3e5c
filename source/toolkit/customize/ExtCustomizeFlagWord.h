// The one rule by which the customize classes change their flag words.
#pragma once
#include <windows.h>

// New word = (old | add) & ~remove, so removing wins; returns the old word.
inline DWORD ModifyFlagWord(DWORD& dwWord, DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = dwWord;
    dwWord = (dwOld | dwAdd) & ~dwRemove;
    return dwOld;
}
