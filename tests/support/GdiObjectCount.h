// How many GDI objects this process holds, for tests that prove code frees
// what it creates: count, run the code many times, count again.
#pragma once
#include <windows.h>
#include <winternl.h>

namespace qlmtest {

namespace gdicount {

// Wine publishes its GDI handle table in the process environment block, at
// the place Windows keeps GdiSharedHandleTable: 16384 entries of 24 bytes,
// where a non-zero object type (byte 14) marks a live object.
constexpr size_t kPebHandleTableOffset = 0xF8;
constexpr int kHandleTableEntries = 16384;
constexpr size_t kHandleEntrySize = 24;
constexpr size_t kEntryTypeOffset = 14;

inline const BYTE* SharedHandleTable()
{
    const BYTE* peb = (const BYTE*)NtCurrentTeb()->ProcessEnvironmentBlock;
    if (peb == nullptr)
        return nullptr;
    return *(const BYTE* const*)(peb + kPebHandleTableOffset);
}

}  // namespace gdicount

// Live entries of the shared GDI handle table; -1 when there is no table.
inline int CountLiveGdiHandleTableEntries()
{
    const BYTE* table = gdicount::SharedHandleTable();
    if (table == nullptr)
        return -1;
    int live = 0;
    for (int i = 0; i < gdicount::kHandleTableEntries; ++i)
        live += table[i * gdicount::kHandleEntrySize + gdicount::kEntryTypeOffset] != 0;
    return live;
}

// The process's GDI objects: GetGuiResources where it answers (Windows),
// else the live entries of the handle table (Wine, whose GetGuiResources
// answers 0). -1 when neither can tell.
inline int CountGdiObjects()
{
    DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0)
        return (int)n;
    return CountLiveGdiHandleTableEntries();
}

}  // namespace qlmtest
