#include "ItemListAllocator.h"

HANDLE ItemListHeap()
{
    // Without a heap of its own the lists share the process heap: slower
    // under Wine, never wrong.
    static const HANDLE heap = [] {
        const HANDLE made = HeapCreate(0, 0, 0);
        return made ? made : GetProcessHeap();
    }();
    return heap;
}
