// Memory of the item trees' child lists: a heap of their own. A scan keeps
// every folder's list for the whole run while listing folders makes and
// frees short-lived blocks all the time; in one heap the lists that stay
// pin the holes freed between them, and under Wine every later allocation
// searches past more of those holes (a run of a million entries spent
// seconds in that search).
#pragma once
#include <windows.h>

#include <cstddef>
#include <new>

// The heap the lists come from, made on first use.
HANDLE ItemListHeap();

template <typename T>
struct CItemListAllocator {
    using value_type = T;

    CItemListAllocator() = default;
    template <typename U>
    CItemListAllocator(const CItemListAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void* block = HeapAlloc(ItemListHeap(), 0, count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { HeapFree(ItemListHeap(), 0, block); }
};

template <typename T, typename U>
bool operator==(const CItemListAllocator<T>&, const CItemListAllocator<U>&) { return true; }
template <typename T, typename U>
bool operator!=(const CItemListAllocator<T>&, const CItemListAllocator<U>&) { return false; }
