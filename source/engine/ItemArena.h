// Memory for the records of one run: taken in large chunks and handed out
// in order, so that a record costs no heap block of its own and the whole
// run's memory goes back at once. A mark and a rewind give back what was
// taken after the mark (scratch memory of nested steps, such as the
// compare's name index of each folder level).
#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

class CItemArena {
public:
    // Where the arena stood; Rewind gives back what came after it.
    struct SMark {
        size_t Chunk = 0;
        size_t Used = 0;
    };

    CItemArena() = default;
    ~CItemArena() { Release(); }
    CItemArena(const CItemArena&) = delete;
    CItemArena& operator=(const CItemArena&) = delete;

    // Null when no memory is left.
    void* Allocate(size_t bytes, size_t alignment = alignof(std::max_align_t));
    // An object built in the arena; null when no memory is left. The caller
    // runs its destructor where it owns other memory; the arena never does.
    template <typename T, typename... Args>
    T* New(Args&&... args)
    {
        void* place = Allocate(sizeof(T), alignof(T));
        return place ? new (place) T(std::forward<Args>(args)...) : nullptr;
    }
    // A copy of the characters (and a closing 0) in the arena.
    const wchar_t* CopyText(const wchar_t* text, size_t length);

    SMark Mark() const;
    void Rewind(const SMark& mark);
    // Frees every chunk; everything handed out so far is gone.
    void Release();

    // Bytes handed out and not given back, and bytes held from the system.
    size_t UsedBytes() const;
    size_t HeldBytes() const;

private:
    struct SChunk {
        char* Base;
        size_t Size;
        size_t Used;
    };
    std::vector<SChunk> m_chunks;
    size_t m_current = 0;  // the chunk being filled; later ones are empty
};
